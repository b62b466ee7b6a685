/*
 * Turns the command line into a worksheet file. The shared problem options and the layout options
 * added here fill one settings object, from which first the problems and then the sheet layout are
 * made. All option checks come before the export, so bad input ends the command with no file
 * written. The file's extension picks the exporter.
 */
#include "CliCommand.h"
#include "mixed_options.h"

#include "modules/mixed/model/Worksheet.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The leading std::string makes the + signs string concatenation; two plain character pointers
// could not be added. The shared option text is a constexpr pointer, so it is ready when this is
// built.
const std::string kHelp = std::string(
    "worksheet [OPTIONS] -o FILE\n"
    "  Makes a set of mixed arithmetic problems and writes it as a worksheet:\n"
    "  a text file (FILE.txt) or a document (FILE.docx). With the same --seed it\n"
    "  holds exactly the problems that 'problems' prints.\n") + kMixedProblemOptionsHelp +
    "  --numbering N  0 none, 1 \"1、\", 2 \"1.\", 3 \"(1)\", 4 \"<1>\" (1)\n"
    "  --blank N      blank for the answer: 0 spaces, 1 underscores, 2 \"(  )\" (2)\n"
    "  --answers N    0 no answers, 1 answers only, 2 answers filled in (2)\n"
    "  --per-line N   problems per line, 1..10 (2)\n"
    "  -o FILE        the worksheet to write; an existing file is replaced only\n"
    "                 when the new one is complete, and keeps its permissions\n"
    "  Exit status 1 when the worksheet cannot be written (the reason is on\n"
    "  standard error), 2 for bad options; each option may be given once.\n";

// extension must be given in lower case with its dot; the file's own may be in any case, so
// "A.DOCX" matches ".docx". A file named just ".txt" has no extension for std::filesystem and does
// not match.
bool hasExtension(const std::filesystem::path& file, const char* extension)
{
    std::string ext = file.extension().string();
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == extension;
}

int runWorksheet(const std::vector<std::string>& args)
{
    CliOptions options("worksheet");
    // Must come after options, to which it keeps a reference, and before parse, because its
    // constructor adds the shared options.
    MixedProblemOptions problemOptions(options);
    mixed::MixedSettings& s = problemOptions.m_settings;
    std::string output;
    options.wholeNumber({"--numbering"}, 0, 4, s.m_nNumbering)
        .wholeNumber({"--blank"}, 0, 2, s.m_nBlankStyle)
        .wholeNumber({"--answers"}, 0, 2, s.m_nAnswerStyle)
        .wholeNumber({"--per-line"}, 1, 10, s.m_nPerLine)
        .value({"-o", "--output"}, [&](const std::string& file) { output = file; });
    if (!options.parse(args))
        return kCliBadInput;
    // There is no return here: the failure is recorded in options, the extension check is then
    // skipped, and finish() returns false.
    if (output.empty())
        options.fail("-o FILE is required");
    const std::filesystem::path file(output);
    const bool document = hasExtension(file, ".docx");
    if (!options.failed() && !document && !hasExtension(file, ".txt"))
        options.fail("the worksheet must end in .txt or .docx, not '" + output + "'");
    if (!problemOptions.finish())
        return kCliBadInput;

    const std::vector<mixed::Problem> problems = problemOptions.makeProblems();
    const mixed::WorksheetOptions sheet = mixed::WorksheetOptions::FromSettings(s);
    // ExportText is reached only for ".txt", since other endings were turned down above.
    const mixed::ExportResult result =
        document ? mixed::ExportDocument(problems, sheet, file) : mixed::ExportText(problems, sheet, file);
    if (!result.m_bOk) {
        std::fprintf(stderr, "pebblecount-cli worksheet: %s\n", mixedUtf8(result.m_strError).c_str());
        return kCliWriteFailure;
    }
    return 0;
}

// Must stay below kHelp: objects in one file are constructed in order, and the pointer handed over
// here points into that string.
const CliRegistration reg({"worksheet", 40, "write a mixed arithmetic worksheet (.txt or .docx)", kHelp.c_str(),
                           runWorksheet});

} // namespace
