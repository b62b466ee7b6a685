// The "columns" subcommand, run as a teacher runs it.
#include "tests/cli/CliRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using clitest::runCli;
namespace fs = std::filesystem;

namespace {

// One printed problem: its numbered title and the lines of its column working, with their leading
// blanks kept because the layout is part of what is tested.
struct Problem {
    std::string title;
    std::vector<std::string> working;
};

// Problems are a title line, working lines, then an empty line.
std::vector<Problem> Parse(const std::string& out)
{
    // Switches between waiting for a title and collecting working. An empty line ends a problem
    // only once it has some working, and the last problem needs no empty line after it.
    std::vector<Problem> problems;
    bool inProblem = false;
    for (const std::string& line : clitest::lines(out)) {
        if (!inProblem) {
            problems.push_back({line, {}});
            inProblem = true;
        } else if (line.empty() && !problems.back().working.empty()) {
            inProblem = false;
        } else {
            problems.back().working.push_back(line);
        }
    }
    return problems;
}

// Drops leading blanks only, so a right-aligned number can be compared with its digits. A line of
// nothing but blanks becomes empty.
std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first);
}

TEST(ColumnsCommand, PrintsNumberedProblemsWithTheirWorking)
{
    // The fixed seed makes the problems repeatable, which is what allows whole workings to be
    // compared below.
    const clitest::CliResult r = runCli({"columns", "--seed", "5", "--count", "6"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const std::vector<Problem> problems = Parse(r.out);
    ASSERT_EQ(problems.size(), 6u);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].title.rfind(std::to_string(i + 1) + ". ", 0), 0u) << problems[i].title;
        EXPECT_TRUE(problems[i].title.ends_with(" = ?"));
    }
    // A division: quotient, the bracket's rule, divisor ")" dividend, steps, remainder.
    EXPECT_EQ(problems[5].title, "6. 75 ÷ 8 = ?");
    // 75 ÷ 8 is 9 remainder 3: 9 × 8 = 72 is written under the dividend, and 75 - 72 leaves the 3
    // on the last line.
    EXPECT_EQ(problems[5].working, (std::vector<std::string>{"   9", "  --", "8)75", "  72", "  --", "   3"}));
    EXPECT_EQ(problems[2].title, "3. 94 × 6 = ?");
    EXPECT_EQ(problems[2].working, (std::vector<std::string>{" 94", "× 6", "---", "564"}));
}

TEST(ColumnsCommand, WorkingEndsOnTheResultForEveryKind)
{
    // 100 is the most that --count accepts, and --random mixes the kinds, so the branches below
    // sort the problems by their sign.
    const clitest::CliResult r = runCli({"columns", "--seed", "11", "--count", "100", "--random"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    for (const Problem& p : Parse(r.out)) {
        // Also guards the indexes 0 and 2 used for divisions.
        ASSERT_GE(p.working.size(), 4u) << p.title;
        // Cuts off the number: "12. 75 ÷ 8 = ?" becomes "75 ÷ 8 = ?".
        const std::string expression = p.title.substr(p.title.find(". ") + 2);
        const std::string last = Trimmed(p.working.back());
        if (expression.find("÷") != std::string::npos) {
            // stoll stops at the first character that is not a digit, so it reads the left number
            // from the whole text. The 3 skips the sign and the blank after it: ÷ and × take two
            // bytes each in UTF-8.
            const long long x = std::stoll(expression), y = std::stoll(expression.substr(expression.find("÷") + 3));
            EXPECT_EQ(Trimmed(p.working[0]), std::to_string(x / y)) << p.title;
            EXPECT_EQ(last, std::to_string(x % y)) << p.title;
            EXPECT_NE(p.working[2].find(std::to_string(y) + ")" + std::to_string(x)), std::string::npos) << p.title;
        } else if (expression.find("×") != std::string::npos) {
            const long long x = std::stoll(expression), y = std::stoll(expression.substr(expression.find("×") + 3));
            EXPECT_EQ(last, std::to_string(x * y)) << p.title;
        } else if (expression.find(" - ") != std::string::npos) {
            const long long m = std::stoll(expression), s = std::stoll(expression.substr(expression.find(" - ") + 3));
            EXPECT_EQ(last, std::to_string(m - s)) << p.title;
        } else {
            // Adds up any number of addends. For "12 + 30 + 5 = ?" it reads 12, moves past " + ",
            // reads 30, then 5, and stops when no further plus is found.
            long long sum = 0;
            for (std::size_t at = 0; at != std::string::npos;) {
                sum += std::stoll(expression.substr(at));
                at = expression.find(" + ", at);
                at = at == std::string::npos ? at : at + 3;
            }
            EXPECT_EQ(last, std::to_string(sum)) << p.title;
        }
    }
}

TEST(ColumnsCommand, BlankLeavesAnswerCellsEmpty)
{
    // The same seed and options with and without --blank give the same problem, so the two outputs
    // can be compared line by line.
    const clitest::CliResult full
        = runCli({"columns", "--seed", "3", "--count", "1", "--kinds", "add", "--add", "3,4"});
    const clitest::CliResult blank
        = runCli({"columns", "--seed", "3", "--count", "1", "--kinds", "add", "--add", "3,4", "--blank"});
    ASSERT_EQ(blank.exitStatus, 0) << blank.err;
    const std::vector<std::string> f = clitest::lines(full.out), b = clitest::lines(blank.out);
    // The problem, two addends, the rule, the sum and the closing empty line.
    ASSERT_EQ(f.size(), 6u);
    ASSERT_EQ(b.size(), f.size());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b[i], f[i]); // problem, addends and rule stay
    EXPECT_EQ(f[4].size(), 5u);
    // The row is still there but holds no characters, not even blanks, so the line count stays the
    // same.
    EXPECT_EQ(b[4], ""); // the sum's cells are left to fill in
}

TEST(ColumnsCommand, RefusesOptionsOutsideTheDialogsRules)
{
    // Includes values just outside a limit, such as 0 and 101 for --count, lists with too few or
    // too many numbers, an unknown kind and an empty list, and -o without a file name.
    const std::vector<std::vector<std::string>> bad = {
        {"--div", "6,1"},       {"--div", "2,3"}, {"--mul", "9,2"},
        {"--mul", "3,6"},       {"--count", "0"}, {"--count", "101"},
        {"--kinds", "add,pow"}, {"--kinds", ""},  {"--add", "3,2"},
        {"--add", "0,2"},       {"--sub", "2,3"}, {"--chain", "2,3"},
        {"--chain", "3,10"},    {"--add", "3"},   {"--add", "3,4,5"},
        {"--seed", "x"},        {"--frobnicate"}, {"-o"},
    };
    for (const std::vector<std::string>& options : bad) {
        std::vector<std::string> args{"columns"};
        args.insert(args.end(), options.begin(), options.end());
        const clitest::CliResult r = runCli(args);
        EXPECT_EQ(r.exitStatus, 2) << options[0] << " " << (options.size() > 1 ? options[1] : "");
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("pebblecount-cli columns: "), std::string::npos) << r.err;
    }
}

TEST(ColumnsCommand, WritesTheFileWithWindowsLineEnds)
{
    const fs::path folder = fs::temp_directory_path() / ("pebble_cli_column_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The name is not plain ASCII, so this also covers passing such a path on the command line and
    // creating the file.
    const fs::path file = folder / "竖式.txt";
    const clitest::CliResult r = runCli({"columns", "--seed", "5", "--count", "6", "-o", file.string()});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    // Prints the same problems again and turns each line feed into carriage return and line feed;
    // the file must match byte for byte, so it differs from the printed text in nothing else.
    std::string printed = runCli({"columns", "--seed", "5", "--count", "6"}).out, withCrLf;
    for (char c : printed)
        withCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(clitest::readWholeFile(file.string()), withCrLf);

    const clitest::CliResult missing = runCli({"columns", "-o", (folder / "no" / "such.txt").string()});
    // A file that cannot be created, here because its folder does not exist, gives status 1,
    // unlike the 2 for a bad option.
    EXPECT_EQ(missing.exitStatus, 1);
    EXPECT_FALSE(missing.err.empty());
    fs::remove_all(folder);
}

} // namespace
