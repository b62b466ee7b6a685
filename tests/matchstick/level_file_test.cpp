#include "FakeScreen.h"
#include "modules/matchstick/model/MatchLevels.h"
#include "modules/matchstick/model/PuzzleMaker.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace matchstick;

namespace {

LevelFile Levels(const std::string& lines)
{
    return LevelFile::FromText("[OTHER]\n1=999\n[LEVEL]\n" + lines, "Game4Level.ini");
}

} // namespace

TEST(LevelFile, ReadsTheValuesOfTheLevelSection)
{
    const LevelFile levels = Levels("1=110M\n 2 = 121MAS \n");
    LevelRules rules;
    std::wstring error;
    ASSERT_TRUE(levels.Read(2, rules, error)) << std::string(error.begin(), error.end());
    EXPECT_EQ(rules.operators, 1);
    EXPECT_EQ(rules.numberSize, 2);
    EXPECT_TRUE(rules.allOperators);
    EXPECT_EQ(rules.letters, "MAS");
    EXPECT_EQ(rules.MovesAllowed(), 2);
    ASSERT_TRUE(levels.Read(1, rules, error));
    EXPECT_FALSE(rules.allOperators);
}

TEST(LevelFile, LevelsAboveTheLastKeyUseIt)
{
    const LevelFile levels = Levels("67=110M\n68=220AS\n");
    for (int level : {68, 69, 200}) {
        LevelRules rules;
        std::wstring error;
        ASSERT_TRUE(levels.Read(level, rules, error)) << level;
        EXPECT_EQ(rules.operators, 2);
        EXPECT_EQ(rules.letters, "AS");
    }
}

// Each bad file is reported as unusable, naming the file and the level, and
// nothing loops: the maker gives up after its bounded tries.
TEST(LevelFile, UnusableLevelsAreReportedNotLoopedOn)
{
    const struct {
        const char* name;
        const char* value; // nullptr: the key is missing
    } table[] = {
        {"missing key", nullptr},
        {"short value", "11"},
        {"four moves", "110MMAAS"},
        {"more adds than takes", "110AAS"},
        {"unknown letter", "110MX"},
        {"no stick to move", "110"},
        {"not a number of operators", "x10M"},
        {"three moves with no room", "000MMM"},
        {"three operators on two-digit numbers", "320M"},
        {"nine operators", "910AS"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const LevelFile levels = Levels(row.value ? std::string("3=") + row.value + "\n" : std::string("1=110M\n"));
        RandomSource random(7);
        PuzzleMaker maker(random);
        LevelRules rules;
        std::wstring error;
        MadePuzzle made;
        const bool usable = levels.Read(3, rules, error) && maker.Make(rules, made);
        EXPECT_FALSE(usable) << made.puzzle;
        if (error.empty()) // read fine, made nothing
            error = UnusableLevelMessage(levels.Name(), 3, L"");
        EXPECT_NE(error.find(L"Game4Level.ini"), std::wstring::npos);
        EXPECT_NE(error.find(L"第 3 关"), std::wstring::npos);
    }
}

TEST(LevelFile, AMissingFileReadsAsNoLevels)
{
    const LevelFile levels = LevelFile::Load("/nonexistent/Game4Level.ini");
    LevelRules rules;
    std::wstring error;
    EXPECT_FALSE(levels.Read(1, rules, error));
    EXPECT_NE(error.find(L"/nonexistent/Game4Level.ini"), std::wstring::npos);
    EXPECT_NE(error.find(L"找不到"), std::wstring::npos);
}

// Every shipped level makes puzzles: false, well-formed equations as long as
// the true ones they came from, which their solution moves turn true again.
TEST(ShippedLevels, EveryLevelMakesSolvablePuzzles)
{
    const LevelFile levels = LevelFile::Load(PEBBLE_SHIPPED_LEVELS);
    RandomSource random(2024);
    PuzzleMaker maker(random);
    FakeScreen screen;
    MatchPuzzle game(screen, random, levels);
    int previousMoves = 1;
    for (int level = 1; level <= kHighestLevelKey; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelRules rules;
        std::wstring error;
        ASSERT_TRUE(levels.Read(level, rules, error));
        EXPECT_GE(rules.MovesAllowed(), previousMoves) << "levels never get easier in sticks to move";
        previousMoves = rules.MovesAllowed();
        for (int n = 0; n < 8; ++n) {
            MadePuzzle made;
            ASSERT_TRUE(maker.Make(rules, made));
            EXPECT_TRUE(PuzzleMaker::IsGoodCandidate(made.puzzle)) << made.puzzle;
            ASSERT_EQ(made.puzzle.size(), made.truth.size());
            EXPECT_LE(made.truth.size(), std::size_t(kMaxEquationLength));
            const auto equals = made.truth.find('=');
            EXPECT_TRUE(IsTrueEquation(made.truth.substr(0, equals), made.truth.substr(equals + 1))) << made.truth;
            game.SetPuzzle(made.puzzle, made.truth, made.moves);
            PlaySolution(game);
            EXPECT_TRUE(game.IsSolved()) << made.puzzle << " from " << made.truth;
        }
    }
}
