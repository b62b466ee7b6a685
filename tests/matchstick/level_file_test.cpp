#include "FakeScreen.h"
#include "modules/matchstick/model/MatchLevels.h"
#include "modules/matchstick/model/PuzzleMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

using namespace matchstick;

namespace {

LevelFile Levels(const std::string& lines)
{
    return LevelFile::fromText("[OTHER]\n1=999\n[LEVEL]\n" + lines, "Game4Level.ini");
}

} // namespace

TEST(LevelFile, ReadsTheValuesOfTheLevelSection)
{
    const LevelFile levels = Levels("1=110M\n 2 = 121MAS \n");
    LevelRules rules;
    std::wstring error;
    ASSERT_TRUE(levels.read(2, rules, error)) << std::string(error.begin(), error.end());
    EXPECT_EQ(rules.operators, 1);
    EXPECT_EQ(rules.numberSize, 2);
    EXPECT_TRUE(rules.allOperators);
    EXPECT_EQ(rules.letters, "MAS");
    EXPECT_EQ(rules.movesAllowed(), 2);
    ASSERT_TRUE(levels.read(1, rules, error));
    EXPECT_FALSE(rules.allOperators);
}

TEST(LevelFile, LevelsAboveTheLastKeyUseIt)
{
    const LevelFile levels = Levels("67=110M\n68=220AS\n");
    for (int level : {68, 69, 200}) {
        LevelRules rules;
        std::wstring error;
        ASSERT_TRUE(levels.read(level, rules, error)) << level;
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
        const bool usable = levels.read(3, rules, error) && maker.make(rules, made);
        EXPECT_FALSE(usable) << made.puzzle;
        if (error.empty()) // read fine, made nothing
            error = unusableLevelMessage(levels.name(), 3, L"");
        EXPECT_NE(error.find(L"Game4Level.ini"), std::wstring::npos);
        EXPECT_NE(error.find(L"第 3 关"), std::wstring::npos);
    }
}

// A missing file, and anything that is no level file, read as no levels;
// the message names the file and says which. A pipe must not block the game
// and a device must not be read into memory.
TEST(LevelFile, MissingOrDamagedFilesReadAsNoLevels)
{
    const std::string folder = ::testing::TempDir() + "level_file_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    const std::string pipe = folder + "/Game4Level.ini";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const std::string huge = folder + "/huge.ini";
    std::ofstream(huge) << "[LEVEL]\n1=110M\n";
    std::filesystem::resize_file(huge, 2u << 20);
    const struct {
        std::string path;
        const wchar_t* reason;
    } table[] = {
        {"/nonexistent/Game4Level.ini", L"找不到关卡文件"},
        {pipe, L"文件已损坏（不是普通文件）"},
        {"/dev/zero", L"文件已损坏（不是普通文件）"},
        {folder, L"文件已损坏（不是普通文件）"},
        {huge, L"文件已损坏（大于 1 MB）"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.path);
        const LevelFile levels = LevelFile::load(row.path);
        EXPECT_FALSE(levels.found());
        LevelRules rules;
        std::wstring error;
        EXPECT_FALSE(levels.read(1, rules, error));
        EXPECT_EQ(error, unusableLevelMessage(row.path, 1, row.reason));
        EXPECT_NE(error.find(widen(row.path)), std::wstring::npos);
    }
    std::filesystem::remove_all(folder);
}

// Every shipped level makes puzzles: false, well-formed equations as long as
// the true ones they came from, which their solution moves turn true again.
TEST(ShippedLevels, EveryLevelMakesSolvablePuzzles)
{
    const LevelFile levels = LevelFile::load(PEBBLE_SHIPPED_LEVELS);
    RandomSource random(2024);
    PuzzleMaker maker(random);
    FakeScreen screen;
    MatchPuzzle game(screen, random, levels);
    int previousMoves = 1;
    for (int level = 1; level <= kHighestLevelKey; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelRules rules;
        std::wstring error;
        ASSERT_TRUE(levels.read(level, rules, error));
        EXPECT_GE(rules.movesAllowed(), previousMoves) << "levels never get easier in sticks to move";
        previousMoves = rules.movesAllowed();
        for (int n = 0; n < 8; ++n) {
            MadePuzzle made;
            ASSERT_TRUE(maker.make(rules, made));
            EXPECT_TRUE(PuzzleMaker::isGoodCandidate(made.puzzle)) << made.puzzle;
            ASSERT_EQ(made.puzzle.size(), made.truth.size());
            EXPECT_LE(made.truth.size(), std::size_t(kMaxEquationLength));
            const auto equals = made.truth.find('=');
            EXPECT_TRUE(isTrueEquation(made.truth.substr(0, equals), made.truth.substr(equals + 1))) << made.truth;
            game.setPuzzle(made.puzzle, made.truth, made.moves);
            playSolution(game);
            EXPECT_TRUE(game.isSolved()) << made.puzzle << " from " << made.truth;
        }
    }
}

namespace {

// Numbers without leading zeros joined by single operators, "=" between two such sides.
bool readsAsAnEquation(const std::string& text)
{
    static const std::regex equation(
        R"(^(0|[1-9][0-9]*)([-+*/](0|[1-9][0-9]*))*=(0|[1-9][0-9]*)([-+*/](0|[1-9][0-9]*))*$)");
    return std::regex_match(text, equation);
}

// Sticks in a pattern that another lacks.
int sticksOnlyIn(const std::string& a, const std::string& b)
{
    int count = 0;
    for (int place = 0; place < kPlaceCount; ++place)
        count += a[place] == '1' && b[place] == '0';
    return count;
}

// Solves a puzzle from its sticks alone: some characters changed so that
// at most `moves` sticks leave their places and as many fill empty ones,
// giving an equation the game accepts and a child can read.
class StickSolver {
public:
    StickSolver(const std::string& puzzle, int moves) : m_puzzle(puzzle), m_moves(moves) {}
    bool solve()
    {
        std::string text = m_puzzle;
        return tryFrom(0, 0, 0, text);
    }

private:
    bool tryFrom(std::size_t at, int taken, int placed, std::string& text)
    {
        if (at == text.size()) {
            const auto equals = text.find('=');
            return taken == placed && taken > 0 && readsAsAnEquation(text)
                && isTrueEquation(text.substr(0, equals), text.substr(equals + 1));
        }
        if (text[at] == '=')
            return tryFrom(at + 1, taken, placed, text);
        const std::string from = MatchGrid::patternOf(m_puzzle[at]);
        for (char to : std::string("0123456789+-*/")) {
            const std::string pattern = MatchGrid::patternOf(to);
            const int take = sticksOnlyIn(from, pattern), place = sticksOnlyIn(pattern, from);
            if (taken + take > m_moves || placed + place > m_moves)
                continue;
            text[at] = to;
            if (tryFrom(at + 1, taken + take, placed + place, text))
                return true;
        }
        text[at] = m_puzzle[at];
        return false;
    }

    const std::string m_puzzle;
    const int m_moves;
};

} // namespace

// Puzzles a child can read: no operator after "=" or before it, no number
// with a leading zero, and never an equation that is already true.
TEST(PuzzleMaker, RefusesCandidatesThatDoNotReadAsAFalseEquation)
{
    const struct {
        const char* text;
        bool good;
    } table[] = {
        {"5+4=6", true},   {"0*9=8", true},        {"74+43=1+7", true}, {"10-0=1", true},   {"45+71=+19", false},
        {"0*9=/8", false}, {"40-09+76=53", false}, {"5+4=06", false},   {"00+1=2", false},  {"5+=3", false},
        {"+5=3", false},   {"5=3-", false},        {"5+-4=1", false},   {"5+4=6=1", false}, {"54", false},
        {"8=3+5", false},  {"5+4=9", false},       {"7/0=1", false},
    };
    for (const auto& row : table)
        EXPECT_EQ(PuzzleMaker::isGoodCandidate(row.text), row.good) << row.text;
}

// Every level of the shipped file makes puzzles that read as false
// equations and that the sticks alone can solve within the level's moves.
TEST(ShippedLevels, EveryPuzzleReadsAsAnEquationAndCanBeSolved)
{
    const LevelFile levels = LevelFile::load(PEBBLE_SHIPPED_LEVELS);
    RandomSource random(7);
    PuzzleMaker maker(random);
    for (int level = 1; level <= kHighestLevelKey; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelRules rules;
        std::wstring error;
        ASSERT_TRUE(levels.read(level, rules, error));
        for (int n = 0; n < 60; ++n) {
            MadePuzzle made;
            ASSERT_TRUE(maker.make(rules, made));
            const auto equals = made.puzzle.find('=');
            EXPECT_TRUE(readsAsAnEquation(made.puzzle)) << made.puzzle;
            EXPECT_FALSE(isTrueEquation(made.puzzle.substr(0, equals), made.puzzle.substr(equals + 1))) << made.puzzle;
            EXPECT_TRUE(StickSolver(made.puzzle, rules.movesAllowed()).solve()) << made.puzzle;
        }
    }
}
