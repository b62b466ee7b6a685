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
    enum Kind : std::uint8_t {
        Given = 0,
        Answer = 1
    }; // line cells are of kind Answer too

    int left = 0, top = 0, right = 0, bottom = 0; // pixels in the practice screen
    wchar_t ch = 0; // '0'..'9', '+', '-', '*' (shown as "×"), '/' (the division bracket), 'L' (a line)
    Kind kind = Given;
    int column = 0; // grid column and row the cell was laid out in
    int row = 0;
    bool bracketTop = false; // the division bracket's top rule, drawn lower than a line of its row

    bool isLine() const { return ch == L'L'; }
    bool isAnswer() const { return kind == Answer && !isLine(); }
};

constexpr int kMaxCells = 128;
constexpr wchar_t kNoEntry = L'N';
// Answer and entry strings: one character per cell index, 'N' where there is nothing.
inline std::wstring emptyEntries() { return std::wstring(kMaxCells, kNoEntry); }

enum class Operation {
    None,
    Add,
    Subtract,
    Multiply,
    Divide
};

struct ColumnLayout {
    std::vector<Cell> cells; // at most kMaxCells - 1; the list's end stands for the terminator
    std::wstring answer;     // kMaxCells characters: each answer cell's digit at its index, 'N' elsewhere
    int startCell = 0;       // where typing starts
    Operation operation = Operation::None;
};

// Lays out problem (a text made by makeColumnProblem) for the problem's index
// in its set. In part mode (settings.m_fillAll off) some answer cells are
// given away: random is reseeded with cells × index first, so the same
// problem gives away the same cells every time. entry (the child's digits so
// far) chooses the starting cell; the cells marked in mustAsk (a character
// other than kNoEntry at their index) are never given away. In random-digit mode a subtraction,
// multiplication or division writes its two digit counts into settings. A
// text that is not a column problem lays out no cells.
ColumnLayout layoutColumnProblem(const std::wstring& problem, int index, ColumnSettings& settings,
                                 const std::wstring& entry, RandomSource& random, const std::wstring& mustAsk = {});

// Whether the text is a column problem at all (it lays out cells): a
// damaged record's text is not.
bool isColumnProblem(const std::wstring& problem);

// Where the paper ends: clicks outside it choose no cell.
constexpr int kPaperLeft = 10, kPaperTop = 9, kPaperRight = 545, kPaperBottom = 688;

// A rectangle in practice-screen pixels; right and bottom lie outside it.
struct PaperBox {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool intersects(const PaperBox& other) const
    {
        return !empty() && !other.empty() && left < other.right && other.left < right && top < other.bottom
            && other.top < bottom;
    }
    bool contains(const PaperBox& other) const
    {
        return left <= other.left && top <= other.top && other.right <= right && other.bottom <= bottom;
    }
    bool operator==(const PaperBox&) const = default;
};

inline constexpr PaperBox kPaper{kPaperLeft, kPaperTop, kPaperRight, kPaperBottom};

// Everything the working puts on the paper: its digits, signs, rules and
// bracket. Empty when the layout has no cells.
PaperBox workingBox(const ColumnLayout& layout);

// The score as designed: the big number over its ribbon, in the paper's top
// left corner.
inline constexpr PaperBox kScoreDesign{40, 9, 230, 167};

// Where the score goes for a layout: the design's size (percent 100) nearest
// its designed corner, else a smaller size, always on the paper and clear of
// the working. percent is 0 (and the box empty) when no size finds room.
struct ScorePlace {
    PaperBox box;
    int percent = 0;
};
ScorePlace placeScore(const ColumnLayout& layout);

} // namespace column
