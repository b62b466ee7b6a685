#pragma once
#include "modules/column/model/ColumnLayout.h"

#include <string>
#include <vector>

namespace column {

// The working of a laid-out problem as lines of text, one per grid row that
// holds a cell: the character at position c is the cell in grid column c
// counted from the problem's leftmost cell; given and answer cells print
// their digit or sign ("×" for multiplication), line cells print "-". In a
// division the bracket's top rule gets its own line under the quotient and
// the bracket prints ")" before the dividend, which moves one place right.
// blank prints answer cells as spaces, for a sheet to fill in. Trailing
// spaces are trimmed.
std::vector<std::wstring> columnWorkingText(const ColumnLayout& layout, bool blank);

} // namespace column
