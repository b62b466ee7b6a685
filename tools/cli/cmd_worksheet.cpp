#include "CliCommand.h"
#include "mixed_options.h"

#include "modules/mixed/model/Worksheet.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

const std::string kHelp = std::string("worksheet [OPTIONS] -o FILE\n"
                                      "  Makes a set of mixed arithmetic problems and writes it as a worksheet:\n"
                                      "  a text file (FILE.txt), a document (FILE.docx) or a printable PDF\n"
                                      "  (FILE.pdf: two or three columns by the problems' length, a name line, and\n"
                                      "  the answer key on pages of its own). With the same --seed it holds exactly\n"
                                      "  the problems that 'problems' prints.\n")
    + kMixedProblemOptionsHelp
    + "  --numbering N  0 none, 1 \"1、\", 2 \"1.\", 3 \"(1)\", 4 \"<1>\" (1)\n"
      "  --blank N      blank for the answer: 0 spaces, 1 underscores, 2 \"(  )\" (2)\n"
      "  --answers N    0 no answers, 1 answers only, 2 answers filled in (2)\n"
      "  --answers, --no-answers\n"
      "                 with or without the answers (with)\n"
      "  --per-line N   problems per line, 1..10 (2; a PDF sets its columns itself)\n"
      "  -o FILE        the worksheet to write; an existing file is replaced only\n"
      "                 when the new one is complete, and keeps its permissions\n"
      "  Exit status 1 when the worksheet cannot be written (the reason is on\n"
      "  standard error), 2 for bad options; each option may be given once.\n";

// "--answers" alone switches the answers on; with a value it is the style.
bool answersWithoutValue(const std::vector<std::string>& args, std::size_t i)
{
    if (args[i] != "--answers")
        return false;
    if (i + 1 >= args.size())
        return true;
    const std::string& next = args[i + 1];
    const std::size_t digit = next.size() > 1 && next[0] == '-' ? 1 : 0; // "-1" is a bad value, not an option
    return next.size() <= digit || !std::isdigit(static_cast<unsigned char>(next[digit]));
}

bool hasExtension(const std::filesystem::path& file, const char* extension)
{
    std::string ext = file.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == extension;
}

int runWorksheet(const std::vector<std::string>& args)
{
    CliOptions options("worksheet");
    MixedProblemOptions problemOptions(options);
    mixed::MixedSettings& s = problemOptions.settings();
    std::string output;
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
                   if (text != "on") {
                       if (const std::optional<long long> style = options.parseWholeNumber("--answers", text, 0, 2))
                           s.m_answerStyle = static_cast<int>(*style);
                   } else if (s.m_answerStyle == 0) {
                       s.m_answerStyle = 2;
                   }
               })
        .flag({"--no-answers"}, [&] { noAnswersGiven = true; })
        .wholeNumber({"--per-line"}, 1, 10, s.m_perLine)
        .value({"-o", "--output"}, [&](const std::string& file) { output = file; });
    if (!options.parse(given))
        return kCliBadInput;
    if (answersGiven && noAnswersGiven)
        options.fail("--answers and --no-answers cannot both be given");
    if (noAnswersGiven)
        s.m_answerStyle = 0;
    if (!options.failed() && output.empty())
        options.fail("-o FILE is required");
    const std::filesystem::path file(output);
    const bool document = hasExtension(file, ".docx");
    const bool pdf = hasExtension(file, ".pdf");
    if (!options.failed() && !document && !pdf && !hasExtension(file, ".txt"))
        options.fail("the worksheet must end in .txt, .docx or .pdf, not '" + output + "'");
    if (!problemOptions.finish())
        return kCliBadInput;

    const std::vector<mixed::Problem> problems = problemOptions.makeProblems();
    const mixed::WorksheetOptions sheet = mixed::WorksheetOptions::fromSettings(s);
    if (pdf) {
        const pdfsheet::GuiSession gui;
        const std::wstring error = pdfsheet::writePdf(
            pdfsheet::mixedSheet(problems, sheet, QString::fromStdWString(mixed::kDefaultWebAddress)), file);
        if (error.empty())
            return 0;
        std::fprintf(stderr, "pebblecount-cli worksheet: %s\n", mixedUtf8(error).c_str());
        return kCliWriteFailure;
    }
    const mixed::ExportResult result
        = document ? mixed::exportDocument(problems, sheet, file) : mixed::exportText(problems, sheet, file);
    if (!result.m_ok) {
        std::fprintf(stderr, "pebblecount-cli worksheet: %s\n", mixedUtf8(result.m_error).c_str());
        return kCliWriteFailure;
    }
    return 0;
}

const CliRegistration registration({"worksheet", 40, "write a mixed arithmetic worksheet (.txt, .docx or .pdf)",
                                    kHelp.c_str(), runWorksheet});

} // namespace
