/*
 * Finds the true equations that can be reached from a puzzle by moving sticks, and counts the
 * moves between two equations. Both work on stick patterns: costOf compares two characters, and
 * the sums over all slots decide, since a stick may leave one character and join another. The
 * search tries characters slot by slot and drops a branch once its sums pass the limit.
 */
#include "MatchSolutions.h"

#include "MatchGrid.h"
#include "PuzzleMaker.h"

#include <algorithm>

namespace matchstick {
namespace {

constexpr char kCharacters[] = "0123456789+-*/";

struct Cost {
    int taken = 0; // sticks of the puzzle the character has not
    int put = 0;   // sticks the character has that the puzzle has not
};

// Walks the length of `was`, so `now` must be at least as long.
Cost costOf(const std::string& was, const std::string& now)
{
    Cost cost;
    for (std::size_t place = 0; place < was.size(); ++place) {
        cost.taken += was[place] == '1' && now[place] == '0' ? 1 : 0;
        cost.put += was[place] == '0' && now[place] == '1' ? 1 : 0;
    }
    return cost;
}

struct Search {
    const std::string& puzzle;
    int moves;
    std::size_t equals;
    std::string current;
    std::vector<std::pair<int, std::string>> found;

    void from(std::size_t slot, Cost spent)
    {
        // Both sums can only grow from slot to slot, so a branch over the limit cannot recover.
        if (spent.taken > moves || spent.put > moves)
            return;
        if (slot == puzzle.size()) {
            // Equal sums mean every stick taken is put down again, and a sum above zero leaves out
            // the unchanged puzzle. The form is checked because the search puts operators and
            // digits in any slot.
            if (spent.taken == spent.put && spent.taken > 0 && isWellFormedEquation(current)
                && isTrueEquation(current.substr(0, equals), current.substr(equals + 1)))
                found.emplace_back(spent.taken, current);
            return;
        }
        if (slot == equals) {
            from(slot + 1, spent);
            return;
        }
        const std::string was = MatchGrid::patternOf(puzzle[slot]);
        for (const char* c = kCharacters; *c; ++c) {
            const Cost cost = costOf(was, MatchGrid::patternOf(*c));
            current[slot] = *c;
            from(slot + 1, {spent.taken + cost.taken, spent.put + cost.put});
        }
        current[slot] = puzzle[slot];
    }
};

} // namespace

std::vector<std::string> solutionsWithin(const std::string& puzzle, int moves)
{
    const std::size_t equals = puzzle.find('=');
    if (equals == std::string::npos || moves <= 0)
        return {};
    // A character without a pattern has no sticks to compare, so such a puzzle gives no solutions.
    for (std::size_t slot = 0; slot < puzzle.size(); ++slot)
        if (slot != equals && MatchGrid::patternOf(puzzle[slot]).empty())
            return {};
    Search search{puzzle, moves, equals, puzzle, {}};
    search.from(0, {});
    std::sort(search.found.begin(), search.found.end());
    std::vector<std::string> solutions;
    for (auto& [count, equation] : search.found)
        solutions.push_back(std::move(equation));
    return solutions;
}

int movesBetween(const std::string& from, const std::string& to)
{
    if (from.size() != to.size())
        return -1;
    Cost total;
    for (std::size_t slot = 0; slot < from.size(); ++slot) {
        if (from[slot] == '=' || to[slot] == '=') {
            if (from[slot] != to[slot])
                return -1;
            continue;
        }
        const Cost cost = costOf(MatchGrid::patternOf(from[slot]), MatchGrid::patternOf(to[slot]));
        total.taken += cost.taken;
        total.put += cost.put;
    }
    // "6+1" to "5+7" takes one stick from the 6 and adds one to the 1, which is one move. "6" to
    // "5" alone leaves a stick over and gives -1.
    return total.taken == total.put ? total.taken : -1;
}

} // namespace matchstick
