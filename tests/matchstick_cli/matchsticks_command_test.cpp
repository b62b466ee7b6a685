#include "tests/cli/CliRunner.h"

#include "modules/matchstick/model/PuzzleMaker.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using clitest::lines;
using clitest::runCli;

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
    const auto result = runCli({"matchsticks", "--level", "53", "--count", "6", "--seed", "5", "--levels",
                                PEBBLE_SHIPPED_LEVELS});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const auto printed = lines(result.out);
    ASSERT_EQ(printed.size(), 6u);
    for (const std::string& line : printed) {
        const auto fields = Fields(line);
        ASSERT_EQ(fields.size(), 3u) << line;
        EXPECT_EQ(fields[0].find_first_not_of("0123456789+-*/="), std::string::npos) << line;
        EXPECT_TRUE(matchstick::PuzzleMaker::IsGoodCandidate(fields[0])) << line;
        EXPECT_EQ(fields[1], "3");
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
