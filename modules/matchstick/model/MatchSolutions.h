#pragma once
#include <string>
#include <vector>

namespace matchstick {

// Every true equation a puzzle's sticks make in one to `moves` moves, as the
// game judges a move's result (each cell spells a character, the left side's
// value is the right side's text) and as a child writes one (well-formed: no
// "071=71"); the equals sign stays. Sorted by the moves they take, then as
// text. A key that shows one of several solutions would mark a child's other
// right answer wrong.
std::vector<std::string> solutionsWithin(const std::string& puzzle, int moves);

// The moves that turn `from` into `to` (same length): the sticks taken away,
// which are as many as those put down; -1 when the counts differ.
int movesBetween(const std::string& from, const std::string& to);

} // namespace matchstick
