// The "problems" and "worksheet" subcommands, run as a user runs them.
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using clitest::runCli;
namespace fs = std::filesystem;

namespace {

struct Problem {
    std::string text, answer;
};

// Cuts each line at its first tab. A line without one records a failure but parsing goes on: npos
// + 1 wraps to 0, so text and answer both become the whole line and nothing throws.
std::vector<Problem> Parse(const std::string& out)
{
    std::vector<Problem> problems;
    for (const std::string& line : clitest::lines(out)) {
        const std::size_t tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        problems.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return problems;
}

// Gives each test an empty directory and deletes it afterwards. The path holds the process id, so
// test processes running at the same time do not share it; tests in one process reuse it one after
// another.
class Folder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("pebble_cli_mixed_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left; the is_empty and
        // entry-count checks below depend on starting from nothing.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    fs::path m_folder;
};

TEST(ProblemsCommand, DefaultsMakeTenComputingProblems)
{
    const clitest::CliResult r = runCli({"problems", "--seed", "1"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<Problem> problems = Parse(r.out);
    ASSERT_EQ(problems.size(), 10u);
    for (const Problem& p : problems) {
        EXPECT_TRUE(p.text.ends_with(" = ? ")) << p.text;
        EXPECT_EQ(p.text.find('('), std::string::npos) << p.text;
        EXPECT_LE(std::stoi(p.answer), 50);
    }
}

TEST(ProblemsCommand, SameSeedSameProblems)
{
    const std::vector<std::string> args
        = {"problems",   "--seed", "77",      "--count", "30",         "--steps", "5",
           "--decimals", "2",      "--range", "5000",    "--brackets", "2",       "--equations"};
    const clitest::CliResult a = runCli(args), b = runCli(args);
    ASSERT_EQ(a.exitStatus, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    std::vector<std::string> other = args;
    // Index 2 is the value after "--seed"; reordering the list above would make this change some
    // other argument.
    other[2] = "78";
    EXPECT_NE(runCli(other).out, a.out);
    for (const Problem& p : Parse(a.out))
        EXPECT_NE(p.text.find('?'), std::string::npos);
}

TEST(ProblemsCommand, TheLimitsAreAccepted)
{
    // Each pair sits where the range times ten to the power of the decimals is 1000000000: 10 with
    // 8 decimals, 100000000 with 1, 100 with 7. One step more is too much, as the next test shows
    // with 11 and 8 decimals. The last entry also covers the --name=value spelling.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--decimals", "8", "--range", "10"},
             {"--decimals", "1", "--range", "100000000", "--count", "100"},
             {"--decimals=7", "--range=100", "--ops=*/", "--steps=100", "--count=1"},
         }) {
        std::vector<std::string> full = {"problems", "--seed", "5"};
        full.insert(full.end(), args.begin(), args.end());
        const clitest::CliResult r = runCli(full);
        EXPECT_EQ(r.exitStatus, 0) << args[0] << ": " << r.err;
        EXPECT_FALSE(r.out.empty());
    }
}

TEST(ProblemsCommand, BadOptionsGiveOneLineAndStatusTwo)
{
    // Values just past a limit stand beside malformed ones: 501 for the count, 9 for the range, 11
    // with 8 decimals, then "--seed" with no value after it and "5x", which starts as a number but
    // does not end as one.
    const std::vector<std::vector<std::string>> cases = {
        {"--count", "0"},
        {"--count", "501"},
        {"--steps", "abc"},
        {"--range", "9"},
        {"--decimals", "8", "--range", "11"},
        {"--decimals", "2", "--range", "10000001"},
        {"--decimals", "9"},
        {"--brackets", "3"},
        {"--ops", "x"},
        {"--ops", ""},
        {"--seed", "-1"},
        {"--seed"},
        {"--bogus"},
        {"--count", "5x"},
    };
    for (const std::vector<std::string>& args : cases) {
        std::vector<std::string> full = {"problems"};
        full.insert(full.end(), args.begin(), args.end());
        const clitest::CliResult r = runCli(full);
        EXPECT_EQ(r.exitStatus, 2) << args[0];
        // Bad options have to be found before the first problem is printed.
        EXPECT_TRUE(r.out.empty()) << args[0];
        EXPECT_EQ(clitest::lines(r.err).size(), 1u) << args[0] << ": " << r.err;
    }
}

TEST_F(Folder, WorksheetHoldsTheProblemsOfTheSameSeed)
{
    // Both subcommands get this list; the test holds only if the same seed and settings yield the
    // same seven problems in each.
    const std::vector<std::string> problemArgs = {"--seed", "31", "--count", "7", "--steps", "3", "--brackets", "1"};
    std::vector<std::string> args = {"problems"};
    args.insert(args.end(), problemArgs.begin(), problemArgs.end());
    const std::vector<Problem> problems = Parse(runCli(args).out);
    ASSERT_EQ(problems.size(), 7u);

    const fs::path text = m_folder / "sheet.txt";
    args = {"worksheet", "--numbering", "0", "--blank", "0", "--answers", "1", "--per-line", "1", "-o", text.string()};
    args.insert(args.end(), problemArgs.begin(), problemArgs.end());
    const clitest::CliResult r = runCli(args);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::string sheet = clitest::readWholeFile(text.string());
    std::string answers;
    for (const Problem& p : problems) {
        std::string line = p.text;
        // A text ending in "= ? " ends in "=" and seven spaces after this: the two around the '?'
        // and the five put in its place.
        line.replace(line.find('?'), 1, std::string(5, ' ')); // the blank for range 50
        // The line breaks on both sides make this a whole-line match, so a number printed in front
        // of the problem would fail it.
        EXPECT_NE(sheet.find("\r\n" + line + "\r\n"), std::string::npos) << line;
        answers += p.answer + ";    ";
    }
    // Answers 12 and 7 would have to close the file as "12;    7;    ", with no line break after
    // them.
    EXPECT_TRUE(sheet.ends_with("\r\n" + answers)) << sheet;

    // An extension in capitals must still select the document format; zip_open would fail on plain
    // text.
    const fs::path document = m_folder / "sheet.DOCX";
    args = {"worksheet", "-o", document.string()};
    args.insert(args.end(), problemArgs.begin(), problemArgs.end());
    ASSERT_EQ(runCli(args).exitStatus, 0);
    int error = 0;
    zip_t* zip = zip_open(document.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat(zip, "word/document.xml", 0, &stat), 0);
    std::string xml(stat.size, '\0');
    zip_file_t* entry = zip_fopen(zip, "word/document.xml", 0);
    zip_fread(entry, xml.data(), stat.size);
    zip_fclose(entry);
    zip_close(zip);
    // Only the part before the '?' is compared, because the sheet puts a blank in its place. That
    // part has to stand unbroken in the XML.
    for (const Problem& p : problems)
        EXPECT_NE(xml.find(p.text.substr(0, p.text.find('?'))), std::string::npos) << p.text;
}

TEST_F(Folder, WorksheetRefusesBadOptionsAndReportsWriteFailures)
{
    const std::string txt = (m_folder / "w.txt").string();
    const std::vector<std::vector<std::string>> bad = {
        {"--seed", "1"}, // no -o
        {"-o", (m_folder / "w.ps").string()},
        {"-o", (m_folder / "w").string()},
        {"--numbering", "5", "-o", txt},
        {"--blank", "3", "-o", txt},
        {"--answers", "-1", "-o", txt},
        {"--per-line", "0", "-o", txt},
        {"--per-line", "11", "-o", txt},
        {"--range", "5", "-o", txt},
        {"-o"},
    };
    for (const std::vector<std::string>& args : bad) {
        std::vector<std::string> full = {"worksheet"};
        full.insert(full.end(), args.begin(), args.end());
        const clitest::CliResult r = runCli(full);
        EXPECT_EQ(r.exitStatus, 2) << args[0];
        EXPECT_EQ(clitest::lines(r.err).size(), 1u) << args[0] << ": " << r.err;
    }
    // Several of the refused calls named a usable path, so this shows that the options are checked
    // before the output file is created.
    EXPECT_TRUE(fs::is_empty(m_folder));

    // The options are fine here and only the folder is missing, hence status 1 rather than 2.
    const clitest::CliResult r = runCli({"worksheet", "-o", (m_folder / "missing" / "w.docx").string()});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.err.find("文件夹不存在"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(m_folder));
}

// What the user typed is what the message is about.
TEST(ProblemsCommand, MessagesNameWhatWasWrong)
{
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string said; // in standard error, or standard output for status 0
    };
    // 99999999999 does not fit into 32 bits, yet the message has to repeat it digit for digit. The
    // limit of 10000000 with 2 decimals comes from the same product, 1000000000. An option counts
    // as repeated even when it is spelled once as "--count 3" and once as "--count=4".
    const std::vector<Case> cases = {
        {{"--range", "abc"}, 2, "--range must be a whole number from 10 to 100000000, not 'abc'"},
        {{"--range=99999999999"}, 2, "from 10 to 100000000, not '99999999999'"},
        {{"--decimals", "2", "--range", "10000001"}, 2, "from 10 to 10000000 with 2 decimals, not 10000001"},
        {{"--decimals", "8", "--seed", "3"}, 0, " = ? "}, // the default range comes down to 10
        {{"--count", "3", "--count=4"}, 2, "--count is given more than once"},
        {{"--equations", "--equations"}, 2, "--equations is given more than once"},
        {{"-h"}, 0, "problems [OPTIONS]"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> full = {"problems"};
        full.insert(full.end(), c.args.begin(), c.args.end());
        const clitest::CliResult r = runCli(full);
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(r.exitStatus, c.status) << r.err;
        const std::string& said = c.status == 0 ? r.out : r.err;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        if (c.status != 0) {
            EXPECT_EQ(clitest::lines(r.err).size(), 1u) << r.err;
        }
    }
    const clitest::CliResult help = runCli({"--help"});
    EXPECT_NE(help.out.find("exit status: 0 done, 1 a file or standard output could not be written, 2 bad input"),
              std::string::npos);
}

// A worksheet that cannot be written is told in Chinese with its Chinese
// path, gives status 1, and leaves every existing file as it was.
TEST_F(Folder, WorksheetWriteFailuresWithChineseNames)
{
    const fs::path readOnly = m_folder / "只读的试题.txt";
    // The temporary stream is closed at the end of this statement, so "old" is written before the
    // file loses its write permission.
    std::ofstream(readOnly) << "old";
    fs::permissions(readOnly, fs::perms(0444));
    struct Case {
        fs::path file;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {m_folder / "不存在" / "练习.txt", "文件夹不存在"},
        {m_folder / "不存在" / "四则混合运算试题.docx", "文件夹不存在"},
        {readOnly, "文件是只读的"},
    };
    for (const Case& c : cases) {
        const clitest::CliResult r = runCli({"worksheet", "--seed", "2", "-o", c.file.string()});
        EXPECT_EQ(r.exitStatus, 1) << c.file;
        // The whole of standard error is compared, so an extra line or a path printed differently
        // fails the test.
        EXPECT_EQ(r.err, "pebblecount-cli worksheet: 无法保存文件“" + c.file.string() + "”：" + c.reason + "。\n");
    }
    EXPECT_EQ(clitest::readWholeFile(readOnly.string()), "old");
    // One entry, the read-only file, may remain: neither the missing folder nor a leftover of a
    // failed save.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);

    // Two outputs are refused before anything is written.
    const clitest::CliResult twice
        = runCli({"worksheet", "-o", (m_folder / "a.txt").string(), "--output=" + (m_folder / "b.txt").string()});
    EXPECT_EQ(twice.exitStatus, 2);
    // The message says "-o" although the second output was given as "--output=", since both spell
    // one option.
    EXPECT_NE(twice.err.find("-o is given more than once"), std::string::npos) << twice.err;
    EXPECT_FALSE(fs::exists(m_folder / "a.txt") || fs::exists(m_folder / "b.txt"));
}

} // namespace
