/*
 * Runs the matchsticks command through runCli() and checks its exit status, output and error text.
 * A good call ends with status 0 and prints one tab-separated line per puzzle: the puzzle, its
 * number of moves and the true equation. Bad options and unusable level files end with status 2
 * and a reason in the error text. Where the told file name matters the whole message is compared,
 * elsewhere only a part of it.
 */
#include "tests/cli/CliRunner.h"

#include "modules/matchstick/model/PuzzleMaker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using clitest::lines;
using clitest::runCli;

// An empty field between two tabs is kept, but a tab at the end of the line adds no field, so a
// count of 3 would not notice one.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

} // namespace

TEST(MatchsticksCommand, PrintsPuzzleMovesAndTrueEquationPerLine)
{
    const auto result
        = runCli({"matchsticks", "--level", "53", "--count", "6", "--seed", "5", "--levels", PEBBLE_SHIPPED_LEVELS});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const auto printed = lines(result.out);
    ASSERT_EQ(printed.size(), 6u);
    for (const std::string& line : printed) {
        const auto fields = Fields(line);
        ASSERT_EQ(fields.size(), 3u) << line;
        EXPECT_EQ(fields[0].find_first_not_of("0123456789+-*/="), std::string::npos) << line;
        EXPECT_TRUE(matchstick::PuzzleMaker::isGoodCandidate(fields[0])) << line;
        EXPECT_EQ(fields[1], "3");
        // Moves shift sticks between existing cells, so puzzle and answer have equally many
        // characters.
        EXPECT_EQ(fields[0].size(), fields[2].size());
    }
    // The same seed makes the same puzzles.
    EXPECT_EQ(runCli({"matchsticks", "--level=53", "--count=6", "--seed=5", "--levels=" PEBBLE_SHIPPED_LEVELS}).out,
              result.out);
}

TEST(MatchsticksCommand, BadInputEndsWithStatusTwo)
{
    clitest::TempFile noRoom("[LEVEL]\n1=320M\n");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } table[] = {
        {{"matchsticks", "--levels", noRoom.path()}, "第 1 关不能用"},
        {{"matchsticks", "--levels", "/nonexistent/levels.ini"}, "找不到关卡文件"},
        {{"matchsticks", "--count", "0"}, "--count"},
        {{"matchsticks", "--level", "x"}, "--level"},
        {{"matchsticks", "--sticks", "2"}, "unknown option"},
        {{"matchsticks", "--seed"}, "needs a value"},
    };
    for (const auto& row : table) {
        const auto result = runCli(row.args);
        EXPECT_EQ(result.exitStatus, 2) << row.message;
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
    }
}

// A level file name is told with the bytes the user gave, an emoji included;
// a byte that is no UTF-8 becomes one U+FFFD and takes nothing after it.
TEST(MatchsticksCommand, TellsFileNamesAsGiven)
{
    // In the second path C3 is a lead byte with no follower, FF never occurs in UTF-8, and E4 B8
    // is a three-byte character cut short: four bad bytes give four U+FFFD, while "(", "b" and
    // ".ini" stay.
    const struct {
        std::string path;
        std::string told;
    } table[] = {
        {"/nonexistent/关卡\xF0\x9F\x98\x80.ini", "/nonexistent/关卡\xF0\x9F\x98\x80.ini"},
        {"/nonexistent/a\xC3(b\xFF\xE4\xB8.ini",
         "/nonexistent/a\xEF\xBF\xBD(b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.ini"},
    };
    for (const auto& row : table) {
        const auto result = runCli({"matchsticks", "--levels", row.path});
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.err,
                  "pebblecount-cli matchsticks: 关卡文件“" + row.told + "”的第 1 关不能用：找不到关卡文件。\n");
    }
}

// What is no level file is told as damaged at once: a pipe does not wait for
// a writer, /dev/zero is not read.
TEST(MatchsticksCommand, RefusesLevelFilesThatAreNoFiles)
{
    // mkfifo() fails when the path exists, so the process id keeps test runs at the same time
    // apart.
    const std::string pipe = ::testing::TempDir() + "levels_pipe_" + std::to_string(::getpid()) + ".ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        const auto result = runCli({"matchsticks", "--levels", path});
        // EXPECT rather than ASSERT in this loop: after a mismatch the test still reaches the
        // remove() that deletes the pipe.
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.err,
                  "pebblecount-cli matchsticks: 关卡文件“" + path + "”的第 1 关不能用：文件已损坏（不是普通文件）。\n");
    }
    std::remove(pipe.c_str());
}
