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

// A division's whole result as pupils write it under the working:
// "6547 ÷ 36 = 181……31", or "6552 ÷ 36 = 182" when nothing is left. Empty
// for a problem that is no division.
std::wstring divisionResultLine(const std::wstring& problem);

// The small marks a teacher writes into a worked problem: a carry's digit
// over the rule in the column it goes to, and a borrow's dot over the
// minuend's digit that lent. Column and row are the layout's grid squares.
struct WorkingMark {
    enum class Kind {
        Carry,
        Borrow
    };
    Kind kind = Kind::Carry;
    int column = 0;
    int row = 0;
    int digit = 0; // a carry's amount; 0 for a borrow
    bool operator==(const WorkingMark&) const = default;
};

// The marks of a laid-out addition (its carries), subtraction (its
// borrows) or multiplication (the carries of a one-digit multiplier, else of
// the partial products' sum). Marks only go over columns that hold a digit
// of what is added or multiplied; a division has none.
std::vector<WorkingMark> workingMarks(const ColumnLayout& layout);

} // namespace column
