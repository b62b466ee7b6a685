/*
 * Turns the command's options into one set of column settings, makes the problems from them, and
 * writes each with its working as text or as a PDF sheet. The option handlers store values or
 * report a failure while the arguments are parsed, and the making starts after that. One random
 * source is seeded once and used first for the whole set, then for the layouts, so the order of
 * these calls decides what a given seed yields. The extension of the output name picks the PDF
 * branch or the text branch.
 */
#include "CliCommand.h"
#include "CliOptions.h"

#include "modules/column/model/ColumnLayout.h"
#include "modules/column/model/ColumnProblem.h"
#include "modules/column/model/ColumnWorksheet.h"
#include "modules/mixed/model/WorksheetFile.h"
#include "pdf/ColumnSheet.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"
#include "platform/core/RandomSource.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

namespace {

using column::ColumnSettings;

// The ranges and defaults told here are also held elsewhere: the ranges in the option rules of
// runColumns, the defaults in ColumnSettings. Change them together.
const char* const kHelp = "columns [OPTIONS] [-o FILE]\n"
                          "  Makes a set of column arithmetic problems as the column practice does and\n"
                          "  prints each one followed by its whole working in columns, ready to print.\n"
                          "  --count N        problems in the set, 1..100 (10)\n"
                          "  --kinds LIST     some of add,sub,mul,div,chain (all five)\n"
                          "  --add A,B        digits of the two addends, 1..9, A <= B (2,2)\n"
                          "  --sub M,S        digits of minuend and subtrahend, 1..9, S <= M (2,2)\n"
                          "  --mul X,Y        digits of the factors, X 1..9, Y 1..5, Y <= X, X + Y <= 10 (2,1)\n"
                          "  --div X,Y        digits of dividend and divisor, 1..5, Y <= X (2,1)\n"
                          "  --chain N,D      a chained addition of N numbers (3..9) of D digits (1..9) (3,3)\n"
                          "  --random         draw the digit counts at random, as the practice can\n"
                          "  --blank          leave the answer cells empty: a sheet to fill in\n"
                          "                   (in a PDF: the sheet without its answer key)\n"
                          "  --plain          (PDF only) plain squared paper under each heading, no\n"
                          "                   answer boxes: the pupil writes the operands aligned; the\n"
                          "                   key shows the carries and borrows as small marks\n"
                          "  --seed N         seed of the random source (default: the time)\n"
                          "  -o FILE          write the text to FILE instead of printing it; FILE.pdf\n"
                          "                   is a printable sheet, each working drawn on squared\n"
                          "                   paper with its answer cells empty, then the answer key\n"
                          "                   with the carries and borrows marked small;\n"
                          "                   6 to 12 problems a page by their size, a division's key\n"
                          "                   ending with its result line \"6547 ÷ 36 = 181……31\"\n";

// "A,B": two whole numbers.
bool readPair(const std::string& text, int& first, int& second)
{
    // Reading with >> skips blanks before each part, so "3, 2" is taken. The peek at the end wants
    // nothing left over: "3,2x" and "3,2.5" both read 3 and 2 but are refused for what follows.
    std::istringstream in(text);
    char comma = 0;
    return static_cast<bool>(in >> first >> comma >> second) && comma == ',' && in.peek() == EOF;
}

// An option "NAME A,B" whose two numbers must keep rule.
void addPair(CliOptions& options, const char* name, const char* rule, bool (*allowed)(int, int), int& first,
             int& second)
{
    // The handler runs later, during parse, so first and second must still exist then; runColumns
    // passes members of its own settings. They are written only when both numbers pass, so a
    // refused pair leaves the old values.
    options.value({name}, [&options, name, rule, allowed, &first, &second](const std::string& text) {
        int a = 0, b = 0;
        if (!readPair(text, a, b))
            options.fail(std::string(name) + " takes two whole numbers like 3,2, not '" + text + "'");
        else if (!allowed(a, b))
            options.fail(std::string(name) + ": " + rule);
        else
            first = a, second = b;
    });
}

// Replaces the kinds in s by those in list, and stops at the first unknown name.
void takeKinds(CliOptions& options, const std::string& list, ColumnSettings& s)
{
    // Cleared first so that the list replaces the defaults instead of adding to them: "add,mul"
    // leaves the other three off.
    s.m_add = s.m_subtract = s.m_multiply = s.m_divide = s.m_chain = false;
    std::istringstream in(list);
    // An empty piece between commas, as in "add,,sub", is refused below like an unknown name. A
    // comma at the very end gives no further piece, so "add," means just add.
    for (std::string kind; std::getline(in, kind, ',');) {
        if (kind == "add")
            s.m_add = true;
        else if (kind == "sub")
            s.m_subtract = true;
        else if (kind == "mul")
            s.m_multiply = true;
        else if (kind == "div")
            s.m_divide = true;
        else if (kind == "chain")
            s.m_chain = true;
        else {
            options.fail("--kinds takes some of add,sub,mul,div,chain, not '" + kind + "'");
            return;
        }
    }
    // An empty list never enters the loop and leaves all five kinds off, which is caught here.
    if (!s.anyKind())
        options.fail("--kinds needs at least one of add,sub,mul,div,chain");
}

// Returns 0 when the output was written and a nonzero status otherwise. Messages go to standard
// error, so they never mix with problems printed on standard output.
int runColumns(const std::vector<std::string>& args)
{
    CliOptions options("columns");
    ColumnSettings s;
    bool blank = false, plain = false;
    std::string output;
    std::optional<std::uint32_t> seed;
    // The handlers hold references to these locals, so they have to be declared before the options
    // are set up and live until parse is done.
    options.wholeNumber({"--count"}, 1, 100, s.m_count)
        .value({"--kinds"}, [&](const std::string& list) { takeKinds(options, list, s); })
        .flag({"--random"}, [&] { s.m_randomDigits = true; })
        .flag({"--blank"}, [&] { blank = true; })
        .flag({"--plain"}, [&] { plain = true; })
        .seed(seed)
        .value({"-o", "--output"}, [&](const std::string& file) {
            // An empty output name means standard output further down, so an empty -o value has to
            // be refused here.
            if (file.empty())
                options.fail("-o needs a file name");
            output = file;
        });
    // With a >= 1, b <= 9 and a <= b, both numbers lie in 1..9 without two more tests: 2,3 passes,
    // 3,2 does not.
    addPair(
        options, "--add", "digits from 1 to 9, the first no more than the second",
        [](int a, int b) { return a >= 1 && b <= 9 && a <= b; }, s.m_addend1Digits, s.m_addend2Digits);
    addPair(
        options, "--sub", "digits from 1 to 9, the subtrahend no longer than the minuend",
        [](int a, int b) { return b >= 1 && a <= 9 && b <= a; }, s.m_minuendDigits, s.m_subtrahendDigits);
    // The sum has its own limit besides the two ranges: 5,5 makes 10 and passes, while 6,5 makes
    // 11 and is refused.
    addPair(
        options, "--mul", "multiplicand 1 to 9 digits, multiplier 1 to 5 and no longer, together at most 10",
        [](int a, int b) { return b >= 1 && b <= 5 && a <= 9 && b <= a && a + b <= 10; }, s.m_multiplicandDigits,
        s.m_multiplierDigits);
    addPair(
        options, "--div", "digits from 1 to 5, the divisor no longer than the dividend",
        [](int a, int b) { return b >= 1 && a <= 5 && b <= a; }, s.m_dividendDigits, s.m_divisorDigits);
    // The two numbers mean different things here, how many numbers and how many digits, so each
    // has its own range and they are not compared.
    addPair(
        options, "--chain", "3 to 9 numbers of 1 to 9 digits",
        [](int a, int b) { return a >= 3 && a <= 9 && b >= 1 && b <= 9; }, s.m_chainCount, s.m_chainDigits);
    if (!options.parse(args))
        return kCliBadInput;

    // This source serves both the problems and the layouts. With --seed its start is fixed;
    // without, it comes from the time.
    RandomSource random;
    if (seed)
        random.seed(*seed);
    else
        random.seedWithTime();
    // The whole set first, then each working, as the practice does.
    std::vector<std::wstring> problems;
    // All problems are drawn before the first layout because layoutColumnProblem takes the same
    // random source: a draw made there must not shift the problems that follow.
    for (int i = 0; i < s.m_count; ++i)
        problems.push_back(column::makeColumnProblem(s, random));
    // The layouts use a copy with m_fillAll set, so the settings the problems were made from stay
    // as they were.
    ColumnSettings full = s;
    full.m_fillAll = true;
    const std::filesystem::path file(output);
    std::string extension = file.extension().string();
    // Lower-cased so that "Set.PDF" is also taken as a PDF. The cast to unsigned char is needed
    // because std::tolower is undefined for negative values, which a plain char outside ASCII can
    // have.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".pdf") {
        std::vector<column::ColumnLayout> layouts;
        // The sheet takes the whole set at once, so the layouts are collected first; layouts[i]
        // belongs to problems[i].
        for (int i = 0; i < s.m_count; ++i)
            layouts.push_back(column::layoutColumnProblem(problems[i], i, full, column::emptyEntries(), random));
        // A named object lasts until the end of this block, so the session covers both building
        // the sheet and writing it.
        const pdfsheet::GuiSession gui;
        // The first sheet option is the reverse of --blank, since in a PDF that flag drops the
        // answer key. An empty error text means the file was written.
        const std::wstring error
            = pdfsheet::writePdf(pdfsheet::columnSheet(problems, layouts, pdfsheet::ColumnSheetOptions{!blank, plain},
                                                       QString::fromStdWString(mixed::kDefaultWebAddress)),
                                 file);
        if (error.empty())
            return 0;
        std::fprintf(stderr, "pebblecount-cli columns: %s\n", mixed::detail::toUtf8(error).c_str());
        return kCliWriteFailure;
    }
    // Reached only when the output is not a PDF, so --plain is refused for printed text and text
    // files before anything is written.
    if (plain) {
        std::fprintf(stderr, "pebblecount-cli columns: --plain makes a PDF sheet: give -o FILE.pdf\n");
        return kCliBadInput;
    }
    const wchar_t* const newline = output.empty() ? L"\n" : L"\r\n"; // files as the worksheets write them
    std::wstring text;
    // Numbers shown start at 1, while the layout gets the index from 0, as in the PDF branch. A
    // blank line closes each problem.
    for (int i = 0; i < s.m_count; ++i) {
        text += std::to_wstring(i + 1) + L". " + problems[i] + newline;
        const column::ColumnLayout layout
            = column::layoutColumnProblem(problems[i], i, full, column::emptyEntries(), random);
        for (const std::wstring& line : column::columnWorkingText(layout, blank))
            text += line + newline;
        text += newline;
    }
    // The whole text is built and converted before the first byte goes out, for the screen and the
    // file alike.
    const std::string bytes = mixed::detail::toUtf8(text);
    if (output.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return 0;
    }
    const mixed::ExportResult result = mixed::detail::writeFileAtomically(output, bytes);
    if (!result.m_ok) {
        std::fprintf(stderr, "pebblecount-cli columns: %s\n", mixed::detail::toUtf8(result.m_error).c_str());
        return 1;
    }
    return 0;
}

const CliRegistration registration({"columns", 50, "make column arithmetic problems with their working", kHelp,
                                    runColumns});

} // namespace
