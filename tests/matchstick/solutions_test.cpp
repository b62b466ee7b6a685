// A key must list every answer a child may find: the solver's list against
// a search that really moves the sticks, one at a time, as the game does.
#include "modules/matchstick/model/MatchGrid.h"
#include "modules/matchstick/model/MatchSolutions.h"
#include "modules/matchstick/model/PuzzleMaker.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace matchstick;

namespace {

// Every equation `moves` or fewer single stick moves make of puzzle that the
// game takes as solved and a child writes (well-formed).
std::set<std::string> bySearch(const std::string& puzzle, int moves)
{
    const std::size_t equals = puzzle.find('=');
    std::string sticks; // the cells' patterns one after another, the equals sign left out
    for (std::size_t slot = 0; slot < puzzle.size(); ++slot)
        if (slot != equals)
            sticks += MatchGrid::patternOf(puzzle[slot]);
    auto spelt = [&](const std::string& state) {
        std::string text;
        for (std::size_t cell = 0; cell * kPlaceCount < state.size(); ++cell) {
            if (text.size() == equals)
                text += '=';
            text += MatchGrid::charOf(state.substr(cell * kPlaceCount, kPlaceCount));
        }
        return text;
    };
    std::set<std::string> found, seen{sticks}, level{sticks};
    for (int move = 0; move < moves; ++move) {
        std::set<std::string> next;
        for (const std::string& state : level)
            for (std::size_t from = 0; from < state.size(); ++from)
                for (std::size_t to = 0; state[from] == '1' && to < state.size(); ++to) {
                    if (state[to] != '0')
                        continue;
                    std::string moved = state;
                    std::swap(moved[from], moved[to]);
                    if (!seen.insert(moved).second)
                        continue;
                    next.insert(moved);
                    const std::string text = spelt(moved);
                    if (text.find(' ') == std::string::npos && isWellFormedEquation(text)
                        && isTrueEquation(text.substr(0, equals), text.substr(equals + 1)))
                        found.insert(text);
                }
        level = std::move(next);
    }
    return found;
}

} // namespace

TEST(MatchSolutions, EverySolutionWithinTheMovesAndNoOther)
{
    struct Case {
        std::string letters;
        int operators, numberSize;
        bool allOperators;
        int puzzles;
    };
    // One and two moves, with the operators and number sizes of the levels.
    const Case cases[] = {
        {"M", 1, 1, false, 25}, {"AS", 1, 1, false, 25}, {"M", 1, 1, true, 20},  {"AS", 2, 1, true, 15},
        {"M", 1, 2, false, 10}, {"MM", 1, 1, false, 6},  {"MAS", 1, 1, true, 4}, {"MM", 1, 2, false, 3},
    };
    RandomSource random(9);
    PuzzleMaker maker(random);
    int withOthers = 0, made = 0;
    for (const Case& c : cases) {
        LevelRules rules{c.operators, c.numberSize, c.allOperators, c.letters};
        for (int k = 0; k < c.puzzles; ++k) {
            MadePuzzle puzzle;
            ASSERT_TRUE(maker.make(rules, puzzle));
            SCOPED_TRACE(puzzle.puzzle + " " + puzzle.truth);
            const std::vector<std::string> listed = solutionsWithin(puzzle.puzzle, puzzle.moves);
            EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), bySearch(puzzle.puzzle, puzzle.moves));
            EXPECT_NE(std::find(listed.begin(), listed.end(), puzzle.truth), listed.end());
            EXPECT_EQ(movesBetween(puzzle.puzzle, puzzle.truth), puzzle.moves);
            // Fewest moves first.
            for (std::size_t i = 1; i < listed.size(); ++i)
                EXPECT_LE(movesBetween(puzzle.puzzle, listed[i - 1]), movesBetween(puzzle.puzzle, listed[i]));
            withOthers += listed.size() > 1 ? 1 : 0;
            ++made;
        }
    }
    EXPECT_GT(withOthers, 0) << "of " << made; // keys that showed one answer were wrong this often
}

TEST(MatchSolutions, KnownPuzzles)
{
    EXPECT_EQ(movesBetween("5+4=6", "5+1=6"), -1); // two taken, none put: no moves make it
    EXPECT_EQ(movesBetween("0+3=9", "6+3=9"), 1);
    EXPECT_EQ(movesBetween("0+3=0", "6+3=9"), 2);
    EXPECT_EQ(solutionsWithin("0+3=0", 0), std::vector<std::string>{});
    EXPECT_EQ(solutionsWithin("5+4", 1), std::vector<std::string>{}); // no equals sign
    const std::vector<std::string> one = solutionsWithin("0+3=9", 1);
    EXPECT_NE(std::find(one.begin(), one.end(), "6+3=9"), one.end());
    for (const std::string& s : one)
        EXPECT_EQ(movesBetween("0+3=9", s), 1) << s;
}
