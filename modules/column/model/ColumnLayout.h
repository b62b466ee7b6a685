#pragma once
#include "modules/column/model/ColumnSettings.h"
#include "platform/core/RandomSource.h"

#include <cstdint>
#include <string>
#include <vector>

namespace column {

// The column working of one problem: cells on a grid of 40-pixel squares.
// Given cells show the problem's digits and signs, line cells are the rules
// under which results are written, answer cells are where the child writes
// one digit each.
struct Cell {
    enum Kind : std::uint8_t { Given = 0, Answer = 1 }; // line cells are of kind Answer too

    int left = 0, top = 0, right = 0, bottom = 0; // pixels in the practice screen
    wchar_t ch = 0;   // '0'..'9', '+', '-', '*' (shown as "×"), '/' (the division bracket), 'L' (a line)
    Kind kind = Given;
    int column = 0;   // grid column and row the cell was laid out in
    int row = 0;
    bool bracketTop = false; // the division bracket's top rule, drawn lower than a line of its row

    bool isLine() const { return ch == L'L'; }
    bool isAnswer() const { return kind == Answer && !isLine(); }
};

constexpr int kMaxCells = 128;
constexpr wchar_t kNoEntry = L'N';
// Answer and entry strings: one character per cell index, 'N' where there is nothing.
inline std::wstring EmptyEntries() { return std::wstring(kMaxCells, kNoEntry); }

enum class Operation { None, Add, Subtract, Multiply, Divide };

struct ColumnLayout {
    std::vector<Cell> cells;   // at most kMaxCells - 1; the list's end stands for the terminator
    std::wstring answer;       // kMaxCells characters: each answer cell's digit at its index, 'N' elsewhere
    int startCell = 0;         // where typing starts
    Operation operation = Operation::None;
};

// Lays out problem (a text made by MakeColumnProblem) for the problem's index
// in its set. In part mode (settings.m_bFillAll off) some answer cells are
// given away: random is reseeded with cells × index first, so the same
// problem gives away the same cells every time. entry (the child's digits so
// far) chooses the starting cell. In random-digit mode a subtraction,
// multiplication or division writes its two digit counts into settings. A
// text that is not a column problem lays out no cells.
ColumnLayout LayoutColumnProblem(const std::wstring& problem, int index, ColumnSettings& settings,
                                 const std::wstring& entry, RandomSource& random);

} // namespace column
