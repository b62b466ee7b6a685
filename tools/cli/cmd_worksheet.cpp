/*
 * Makes mixed arithmetic problems and writes them as text, a document or a PDF, chosen by the
 * output file's extension. The option callbacks fill shared settings, a PDF layout and a few local
 * variables. Options may come in any order, so whatever depends on more than one of them is
 * settled only after parsing: the card's defaults, the answer style and the options meant for
 * PDFs. The class list is read after those checks, and problems are made last. Text and document
 * files get one list of problems, while a PDF can hold a sheet for each pupil.
 */
#include "CliCommand.h"
#include "mixed_options.h"

#include "modules/mixed/model/Worksheet.h"
#include "modules/mixed/model/WorksheetFile.h"
#include "pdf/MixedSheet.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"
#include "record/sync/ClassList.h"

#include <QFile>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

// The ranges and defaults in this text are written by hand. The limits passed to the options in
// runWorksheet must be kept in step with them.
const std::string kHelp = std::string("worksheet [OPTIONS] -o FILE\n"
                                      "  Makes a set of mixed arithmetic problems and writes it as a worksheet:\n"
                                      "  a text file (FILE.txt), a document (FILE.docx) or a printable PDF\n"
                                      "  (FILE.pdf: up to four columns by the problems' length, a name line, and\n"
                                      "  the answer key on pages of its own). With the same --seed it holds exactly\n"
                                      "  the problems that 'problems' prints.\n")
    + kMixedProblemOptionsHelp
    + "  --numbering N  0 none, 1 \"1、\", 2 \"1.\", 3 \"(1)\", 4 \"<1>\" (1)\n"
      "  --blank N      blank for the answer: 0 spaces, 1 underscores, 2 \"(  )\" (2)\n"
      "  --answers N    0 no answers, 1 answers only, 2 answers filled in (2)\n"
      "  --answers, --no-answers\n"
      "                 with or without the answers (with)\n"
      "  --per-line N   problems per line, 1..10 (2; in a PDF a new row after\n"
      "                 every N problems, and no more columns, only when given)\n"
      "  A PDF lays the problems out itself: as many columns as their length\n"
      "  allows, one size for all (a little smaller where some are long), a\n"
      "  problem too long for its column on a line of its own, never broken\n"
      "  inside a number or a blank. The key follows on pages of its own, laid\n"
      "  out as the sheet and numbered apart. For a PDF only:\n"
      "  --columns N    columns of problems, 1..6 (by their length)\n"
      "  --per-page N   problems on a page, 1..500 (as many as fit)\n"
      "  --card         a 口算 card: one-step problems, 100 to a page in four or\n"
      "                 five columns (sets --steps 1 and --count 100 unless given)\n"
      "  --title TEXT   the title (口算练习 for one-step problems, 解方程 for\n"
      "                 equations, else 四则混合运算试题)\n"
      "  --subtitle TEXT\n"
      "                 a line under the title on the problem pages\n"
      "  --parent-signature\n"
      "                 a 家长签字 field on the name line\n"
      "  --class-list FILE.csv\n"
      "                 a sheet for every pupil of the list (UTF-8, the name in\n"
      "                 the first column, a heading 姓名 or name allowed, as\n"
      "                 'school import' reads it) with the name filled in and\n"
      "                 problems of its own (pupil n, from 0, gets seed --seed +\n"
      "                 n), then the keys in the same order, each headed by the\n"
      "                 pupil's name\n"
      "  -o FILE        the worksheet to write; an existing file is replaced only\n"
      "                 when the new one is complete, and keeps its permissions\n"
      "  Exit status 1 when the worksheet cannot be written (the reason is on\n"
      "  standard error), 2 for bad options; each option may be given once.\n";

// "--answers" alone switches the answers on; with a value it is the style.
bool answersWithoutValue(const std::vector<std::string>& args, std::size_t i)
{
    if (args[i] != "--answers")
        return false;
    // As the last argument it has nothing after it that could be a value.
    if (i + 1 >= args.size())
        return true;
    const std::string& next = args[i + 1];
    // A value starts with a digit, or with a minus and then a digit. "--answers 1" and "--answers
    // -1" therefore keep their value, the second to be refused later, while in "--answers -o" the
    // 'o' is no digit and the option is bare.
    const std::size_t digit = next.size() > 1 && next[0] == '-' ? 1 : 0; // "-1" is a bad value, not an option
    // The size test comes first because next may be empty. The cast is needed because isdigit is
    // undefined for a negative char.
    return next.size() <= digit || !std::isdigit(static_cast<unsigned char>(next[digit]));
}

// The first of names given among args ("--name" or "--name=VALUE"), or "".
std::string givenOption(const std::vector<std::string>& args, std::initializer_list<const char*> names)
{
    // The arguments are the outer loop, so the result is the option that comes first on the
    // command line, not the first in names. Requiring the '=' means that "--steps=3" matches
    // "--steps", but a longer option that merely begins with a name does not.
    for (const std::string& arg : args)
        for (const std::string name : names)
            if (arg == name || arg.rfind(name + "=", 0) == 0)
                return name;
    return {};
}

QString titleFor(const mixed::MixedSettings& s)
{
    // Equations are tested first, so a one-step equation sheet is still titled 解方程.
    if (!s.m_computeMode)
        return QStringLiteral("解方程");
    if (s.m_steps == 1)
        return QStringLiteral("口算练习");
    return QString::fromStdWString(mixed::detail::kTitle);
}

// The class list as 'school import' reads it; nothing, after telling what is
// wrong on standard error.
std::optional<QStringList> readClassList(const std::string& path)
{
    // Returns nullopt so that a caller can report and give up in one statement.
    auto complain = [&](const std::string& text) {
        std::fprintf(stderr, "pebblecount-cli worksheet: %s\n", text.c_str());
        return std::nullopt;
    };
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return complain("cannot read " + path + ": " + file.errorString().toStdString());
    constexpr qint64 kLargestList = 1 << 20; // a class, not a school's archive
    // Asks for one byte more than allowed. A file of exactly 1048576 bytes passes, one byte more
    // shows that it is too large, and a huge file is never read whole.
    const QByteArray bytes = file.read(kLargestList + 1);
    if (bytes.size() > kLargestList)
        return complain(path + " is larger than 1 MB: not a class list");
    const PupilList list = parsePupilCsv(bytes);
    // All the problems are printed before giving up, so the list can be corrected in one go.
    for (const PupilListProblem& problem : list.problems)
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), problem.line, problem.text.toUtf8().constData());
    if (!list.problems.isEmpty())
        return complain("no worksheet written: fix the lines above");
    // An empty list is refused here, so a caller that gets a result has at least one name.
    if (list.names.isEmpty())
        return complain(path + " holds no names");
    return list.names;
}

bool hasExtension(const std::filesystem::path& file, const char* extension)
{
    // The extension comes with its dot and is lowered first, so "Sheet.PDF" matches ".pdf". The
    // extension passed in must be written in that form. A name without an extension gives an empty
    // text and matches none.
    std::string ext = file.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == extension;
}

int runWorksheet(const std::vector<std::string>& args)
{
    CliOptions options("worksheet");
    MixedProblemOptions problemOptions(options);
    // A reference, not a copy: the callbacks and the changes after parsing alter the settings that
    // problemOptions hands out.
    mixed::MixedSettings& s = problemOptions.settings();
    std::string output, pdfOnly, classFile;
    pdfsheet::MixedLayout layout;
    // A copy, because bare "--answers" arguments are rewritten below. The later givenOption calls
    // look at this copy too.
    std::vector<std::string> given = args;
    bool answersGiven = false, noAnswersGiven = false;
    // A bare "--answers" switches the key on; "--answers N" still sets its style.
    for (std::size_t i = 0; i < given.size(); ++i)
        if (answersWithoutValue(given, i))
            given[i] = "--answers=on";
    options.wholeNumber({"--numbering"}, 0, 4, s.m_numbering)
        .wholeNumber({"--blank"}, 0, 2, s.m_blankStyle)
        .value({"--answers"},
               [&](const std::string& text) {
                   answersGiven = true;
                   // "on" is the marker put in above for a bare "--answers". It keeps a style of 1
                   // or 2 and only turns 0 into 2, so it never takes away answers that are already
                   // on.
                   if (text != "on") {
                       // A value that is refused leaves the style as it was.
                       if (const std::optional<long long> style = options.parseWholeNumber("--answers", text, 0, 2))
                           s.m_answerStyle = static_cast<int>(*style);
                   } else if (s.m_answerStyle == 0) {
                       s.m_answerStyle = 2;
                   }
               })
        .flag({"--no-answers"}, [&] { noAnswersGiven = true; })
        .wholeNumber({"--per-line"}, 1, 10, s.m_perLine)
        .value({"-o", "--output"}, [&](const std::string& file) { output = file; })
        .wholeNumber({"--columns"}, 1, 6, layout.columns)
        .wholeNumber({"--per-page"}, 1, MixedProblemOptions::kMostProblems, layout.perPage)
        .flag({"--card"}, [&] { layout.card = true; })
        .value({"--title"}, [&](const std::string& text) { layout.title = QString::fromUtf8(text); })
        .value({"--subtitle"}, [&](const std::string& text) { layout.subtitle = QString::fromUtf8(text); })
        .flag({"--parent-signature"}, [&] { layout.parentSignature = true; })
        .value({"--class-list"}, [&](const std::string& file) { classFile = file; });
    if (!options.parse(given))
        return kCliBadInput;
    // Only remembered here, as the output's type is not known yet. The name is kept so that the
    // message can say which option does not fit.
    pdfOnly = givenOption(
        given, {"--columns", "--per-page", "--card", "--title", "--subtitle", "--parent-signature", "--class-list"});
    // The setting has a value even when the option is absent, so the layout gets it only when it
    // was typed. Copying it always would force rows on every PDF.
    if (!givenOption(given, {"--per-line"}).empty())
        layout.perLine = s.m_perLine;
    // These are only defaults: with "--card --count 50" the count stays 50 while the steps become
    // 1.
    if (layout.card) { // a card is one-step problems, a page of them
        if (givenOption(given, {"--steps"}).empty())
            s.m_steps = 1;
        if (givenOption(given, {"--count"}).empty())
            problemOptions.setCount(100);
    }
    if (answersGiven && noAnswersGiven)
        options.fail("--answers and --no-answers cannot both be given");
    // Applied after parsing, so it overrides the style the settings start with.
    if (noAnswersGiven)
        s.m_answerStyle = 0;
    // From here on each check is skipped once something has failed, so a missing file name is not
    // reported a second time as a wrong extension.
    if (!options.failed() && output.empty())
        options.fail("-o FILE is required");
    const std::filesystem::path file(output);
    const bool document = hasExtension(file, ".docx");
    const bool pdf = hasExtension(file, ".pdf");
    if (!options.failed() && !document && !pdf && !hasExtension(file, ".txt"))
        options.fail("the worksheet must end in .txt, .docx or .pdf, not '" + output + "'");
    if (!options.failed() && !pdf && !pdfOnly.empty())
        options.fail(pdfOnly + " is for a .pdf worksheet only");
    // The checks above do not return themselves. Bad options found after parsing end the command
    // here, before any file is opened.
    if (!problemOptions.finish())
        return kCliBadInput;
    std::optional<QStringList> pupils;
    // The assignment inside the condition is intended. An empty result means readClassList has
    // already told why. Without a class list pupils stays empty, which later selects the single
    // sheet.
    if (!classFile.empty() && !(pupils = readClassList(classFile)))
        return kCliBadInput;

    // Must come after the changes for --card and --no-answers, since it is built from the settings
    // as they stand now.
    const mixed::WorksheetOptions sheet = mixed::WorksheetOptions::fromSettings(s);
    if (pdf) {
        // Declared first in this block so that it exists while the pages are laid out and written.
        const pdfsheet::GuiSession gui;
        // An empty title counts as not given, so --title "" also gets the default one.
        if (layout.title.isEmpty())
            layout.title = titleFor(s);
        const QString homepage = QString::fromStdWString(mixed::kDefaultWebAddress);
        // With a class list, classSheet calls back for the problems by pupil number. Otherwise a
        // single set is made and laid out.
        const pdfsheet::Sheet pages = pupils
            ? pdfsheet::classSheet(
                *pupils, [&](int pupil) { return problemOptions.makeProblemsFor(static_cast<std::uint32_t>(pupil)); },
                sheet, homepage, layout)
            : pdfsheet::mixedSheet(problemOptions.makeProblems(), sheet, homepage, layout);
        const std::wstring error = pdfsheet::writePdf(pages, file);
        // Here an empty error text means success, unlike the exporters below, which return a flag.
        if (error.empty())
            return 0;
        std::fprintf(stderr, "pebblecount-cli worksheet: %s\n", mixedUtf8(error).c_str());
        return kCliWriteFailure;
    }
    // The extension check above leaves only .docx and .txt at this point, so whatever is not a
    // document is written as text.
    const std::vector<mixed::Problem> problems = problemOptions.makeProblems();
    const mixed::ExportResult result
        = document ? mixed::exportDocument(problems, sheet, file) : mixed::exportText(problems, sheet, file);
    if (!result.m_ok) {
        std::fprintf(stderr, "pebblecount-cli worksheet: %s\n", mixedUtf8(result.m_error).c_str());
        return kCliWriteFailure;
    }
    return 0;
}

// Takes a pointer into kHelp, so kHelp must stay defined above it: objects in one source file are
// initialised in the order they are written.
const CliRegistration registration({"worksheet", 40, "write a mixed arithmetic worksheet (.txt, .docx or .pdf)",
                                    kHelp.c_str(), runWorksheet});

} // namespace
