#include "CliCommand.h"
#include "mixed_options.h"

#include "modules/column/model/ColumnLayout.h"
#include "modules/column/model/ColumnProblem.h"
#include "modules/column/model/ColumnWorksheet.h"
#include "modules/mixed/model/WorksheetFile.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"
#include "platform/core/RandomSource.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

using column::ColumnSettings;

const char* const kHelp =
    "columns [OPTIONS] [-o FILE]\n"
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
    "  --seed N         seed of the random source (default: the time)\n"
    "  -o FILE          write the text to FILE instead of printing it; FILE.pdf\n"
    "                   is a printable sheet, each working drawn on squared\n"
    "                   paper with its answer cells empty, then the answer key\n";

// Reads "A,B" into two whole numbers.
bool takePair(MixedOptionParser& parser, const std::vector<std::string>& args, std::size_t& i, const char* name,
              int& first, int& second)
{
    const std::optional<std::string> text = parser.takeValue(args, i, name);
    if (!text)
        return false;
    std::istringstream in(*text);
    char comma = 0;
    int a = 0, b = 0;
    if (!(in >> a >> comma >> b) || comma != ',' || in.peek() != EOF) {
        parser.fail(std::string(name) + " takes two whole numbers like 3,2, not '" + *text + "'");
        return false;
    }
    first = a;
    second = b;
    return true;
}

void checkPair(MixedOptionParser& parser, const char* name, bool ok, const char* rule)
{
    if (!ok)
        parser.fail(std::string(name) + ": " + rule);
}

bool takeKinds(MixedOptionParser& parser, const std::string& list, ColumnSettings& s)
{
    s.m_bAdd = s.m_bSubtract = s.m_bMultiply = s.m_bDivide = s.m_bChain = false;
    std::istringstream in(list);
    for (std::string kind; std::getline(in, kind, ',');) {
        if (kind == "add") s.m_bAdd = true;
        else if (kind == "sub") s.m_bSubtract = true;
        else if (kind == "mul") s.m_bMultiply = true;
        else if (kind == "div") s.m_bDivide = true;
        else if (kind == "chain") s.m_bChain = true;
        else {
            parser.fail("--kinds takes some of add,sub,mul,div,chain, not '" + kind + "'");
            return false;
        }
    }
    if (!s.AnyKind())
        parser.fail("--kinds needs at least one of add,sub,mul,div,chain");
    return s.AnyKind();
}

int runColumns(const std::vector<std::string>& args)
{
    MixedOptionParser parser("columns");
    ColumnSettings s;
    bool blank = false;
    std::string output;
    for (std::size_t i = 0; i < args.size() && !parser.failed(); ++i) {
        const std::string& arg = args[i];
        int a = 0, b = 0;
        if (parser.matches(arg, "--count")) {
            parser.takeInt(args, i, "--count", 1, 100, s.m_nCount);
        } else if (parser.matches(arg, "--kinds")) {
            if (const auto list = parser.takeValue(args, i, "--kinds"))
                takeKinds(parser, *list, s);
        } else if (parser.matches(arg, "--add")) {
            if (takePair(parser, args, i, "--add", a, b)) {
                checkPair(parser, "--add", a >= 1 && b <= 9 && a <= b, "digits from 1 to 9, the first no more than the second");
                s.m_nAddend1Digits = a, s.m_nAddend2Digits = b;
            }
        } else if (parser.matches(arg, "--sub")) {
            if (takePair(parser, args, i, "--sub", a, b)) {
                checkPair(parser, "--sub", b >= 1 && a <= 9 && b <= a, "digits from 1 to 9, the subtrahend no longer than the minuend");
                s.m_nMinuendDigits = a, s.m_nSubtrahendDigits = b;
            }
        } else if (parser.matches(arg, "--mul")) {
            if (takePair(parser, args, i, "--mul", a, b)) {
                checkPair(parser, "--mul", b >= 1 && b <= 5 && a <= 9 && b <= a && a + b <= 10,
                          "multiplicand 1 to 9 digits, multiplier 1 to 5 and no longer, together at most 10");
                s.m_nMultiplicandDigits = a, s.m_nMultiplierDigits = b;
            }
        } else if (parser.matches(arg, "--div")) {
            if (takePair(parser, args, i, "--div", a, b)) {
                checkPair(parser, "--div", b >= 1 && a <= 5 && b <= a, "digits from 1 to 5, the divisor no longer than the dividend");
                s.m_nDividendDigits = a, s.m_nDivisorDigits = b;
            }
        } else if (parser.matches(arg, "--chain")) {
            if (takePair(parser, args, i, "--chain", a, b)) {
                checkPair(parser, "--chain", a >= 3 && a <= 9 && b >= 1 && b <= 9, "3 to 9 numbers of 1 to 9 digits");
                s.m_nChainCount = a, s.m_nChainDigits = b;
            }
        } else if (arg == "--random") {
            s.m_bRandomDigits = true;
        } else if (arg == "--blank") {
            blank = true;
        } else if (parser.matches(arg, "--seed")) {
            parser.takeProblemOption(args, i); // the mixed commands' --seed
        } else if (arg == "-o" || parser.matches(arg, "--output")) {
            output = parser.takeValue(args, i, arg == "-o" ? "-o" : "--output").value_or("");
            if (!parser.failed() && output.empty())
                parser.fail("-o needs a file name");
        } else {
            parser.fail("unknown option '" + arg + "' (try --help)");
        }
    }
    if (parser.failed())
        return kCliBadInput;

    RandomSource random;
    if (parser.m_seed)
        random.seed(*parser.m_seed);
    else
        random.seedWithTime();
    // The whole set first, then each working, as the practice does.
    std::vector<std::wstring> problems;
    for (int i = 0; i < s.m_nCount; ++i)
        problems.push_back(column::MakeColumnProblem(s, random));
    ColumnSettings full = s;
    full.m_bFillAll = true;
    const std::filesystem::path file(output);
    std::string extension = file.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".pdf") {
        std::vector<column::ColumnLayout> layouts;
        for (int i = 0; i < s.m_nCount; ++i)
            layouts.push_back(column::LayoutColumnProblem(problems[i], i, full, column::EmptyEntries(), random));
        const pdfsheet::GuiSession gui;
        const std::wstring error = pdfsheet::writePdf(
            pdfsheet::columnSheet(problems, layouts, !blank, QString::fromStdWString(mixed::kDefaultWebAddress)), file);
        if (error.empty())
            return 0;
        std::fprintf(stderr, "pebblecount-cli columns: %s\n", mixedUtf8(error).c_str());
        return kCliWriteFailure;
    }
    const wchar_t* const newline = output.empty() ? L"\n" : L"\r\n"; // files as the worksheets write them
    std::wstring text;
    for (int i = 0; i < s.m_nCount; ++i) {
        text += std::to_wstring(i + 1) + L". " + problems[i] + newline;
        const column::ColumnLayout layout =
            column::LayoutColumnProblem(problems[i], i, full, column::EmptyEntries(), random);
        for (const std::wstring& line : column::ColumnWorkingText(layout, blank))
            text += line + newline;
        text += newline;
    }
    const std::string bytes = mixed::detail::ToUtf8(text);
    if (output.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return 0;
    }
    const mixed::ExportResult result = mixed::detail::WriteFileAtomically(output, bytes);
    if (!result.m_bOk) {
        std::fprintf(stderr, "pebblecount-cli columns: %s\n", mixedUtf8(result.m_strError).c_str());
        return 1;
    }
    return 0;
}

const CliRegistration reg({"columns", 50, "make column arithmetic problems with their working", kHelp, runColumns});

} // namespace
