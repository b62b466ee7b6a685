/*
 * Turns the text of a column problem into the cells of its written working, and finds room for the
 * score beside it. layoutColumnProblem() works out the result, splits the text into numbers and
 * one operator, and lets the matching layOut function fill a Grid from the top row down. Only then
 * does it reseed the random source, give some answer cells away and collect the expected digits by
 * cell index. A text that fails any of these checks comes back without cells, which is what
 * isColumnProblem() tests. workingBox() and placeScore() work from the finished cells alone.
 */
#include "modules/column/model/ColumnLayout.h"

#include "engine/Calculator.h"
#include "modules/column/model/ColumnGeometry.h"

#include <algorithm>
#include <cstdio>

namespace column {
namespace {

// Builds the cell list row by row.
class Grid {
public:
    // A given cell fills its square; an answer cell sits one pixel inside.
    void given(int column, int row, wchar_t ch)
    {
        add({xOf(column), yOf(row), xOf(column + 1), yOf(row + 1), ch, Cell::Given, column, row});
    }
    void answer(int column, int row, wchar_t ch)
    {
        add({xOf(column) + 1, yOf(row) + 1, xOf(column + 1) - 1, yOf(row + 1) - 1, ch, Cell::Answer, column, row});
    }
    // Line cells from column first to last, reaching a pixel into the next square.
    void rule(int first, int last, int row, int topOffset = kRuleOffset)
    {
        // With the default offset a rule in row r has its top at 40 * r + 29, 20 pixels below the
        // row's own top. With kBracketTopOffset it is at 40 * r + 52, which is 3 pixels into row r
        // + 1, where the dividend stands.
        for (int c = first; c <= last; ++c) {
            Cell cell{xOf(c),
                      yOf(row) - kGridTop + topOffset,
                      xOf(c + 1) + 1,
                      yOf(row) - kGridTop + topOffset + 1,
                      L'L',
                      Cell::Answer,
                      c,
                      row};
            cell.bracketTop = topOffset != kRuleOffset;
            add(cell);
        }
    }
    // The division bracket, in the divisor's last square moved half a square right.
    void bracket(int column, int row)
    {
        // Both edges move by 10 pixels, so the cell keeps its 40-pixel width and reaches 10 pixels
        // into the dividend's first square.
        add({xOf(column) + kGridPitch / 4, yOf(row), xOf(column + 1) + kGridPitch / 4, yOf(row + 1), L'/', Cell::Given,
             column, row});
    }
    // A number with its last digit in column units.
    void givenNumber(const std::wstring& digits, int units, int row) { number(digits, units, row, Cell::Given); }
    void answerNumber(const std::wstring& digits, int units, int row) { number(digits, units, row, Cell::Answer); }
    void add(const Cell& cell)
    {
        // Further cells are dropped without a word, so a cell's index is at most 126 and fits the
        // kMaxCells characters of the answer and entry strings.
        if (static_cast<int>(m_cells.size()) < kMaxCells - 1) // room for the terminator
            m_cells.push_back(cell);
    }
    std::vector<Cell>& cells() { return m_cells; }

private:
    static int xOf(int column) { return kGridPitch * column + kGridLeft; }
    static int yOf(int row) { return kGridPitch * row + kGridTop; }
    void number(const std::wstring& digits, int units, int row, Cell::Kind kind)
    {
        // Numbers are right-aligned on units: "352" with units 8 starts at column 6 and fills
        // columns 6 to 8.
        const int first = units - static_cast<int>(digits.size()) + 1;
        for (std::size_t i = 0; i < digits.size(); ++i)
            kind == Cell::Given ? given(first + static_cast<int>(i), row, digits[i])
                                : answer(first + static_cast<int>(i), row, digits[i]);
    }
    std::vector<Cell> m_cells;
};

int digitCount(const std::wstring& number) { return static_cast<int>(number.size()); }

// The exact product of a number and one digit, as the calculator gives it.
std::wstring partialProduct(const std::wstring& number, wchar_t digit)
{
    return Calculator::calculate(number + L"*" + digit);
}

// Centres the block on the widest addend and puts the last addend beside the sign. For 352 + 1479,
// az is 4, f is 5, units is 8 and r0 is 6: the addends stand in rows 6 and 7, the sign in column
// 4, the rule in row 8 and 1831 in row 9. A sum one digit longer than the widest addend starts in
// the sign's column, which the rule covers too.
void layOutAddition(Grid& grid, const std::vector<std::wstring>& addends, const std::wstring& sum)
{
    const int n = static_cast<int>(addends.size());
    int az = 0;
    for (const std::wstring& a : addends)
        az = std::max(az, digitCount(a));
    const int f = (10 - az) / 2 + 2;
    const int units = f + az - 1;
    const int r0 = (14 - n) / 2;
    for (int i = 0; i < n - 1; ++i)
        grid.givenNumber(addends[i], units, r0 + i);
    grid.given(f - 1, r0 + n - 1, L'+');
    grid.givenNumber(addends.back(), units, r0 + n - 1);
    grid.rule(f - 1, units, r0 + n);
    grid.answerNumber(sum, units, r0 + n + 1);
}

// The rows are fixed and match an addition of two numbers. The minuend sets the width, since
// layoutColumnProblem() has already turned away negative results and the difference can't be
// longer.
void layOutSubtraction(Grid& grid, const std::wstring& m, const std::wstring& s, const std::wstring& difference)
{
    const int c = (10 - digitCount(m)) / 2 + 2;
    const int units = c + digitCount(m) - 1;
    grid.givenNumber(m, units, 6);
    grid.given(c - 1, 7, L'-');
    grid.givenNumber(s, units, 7);
    grid.rule(c - 1, units, 8);
    grid.answerNumber(difference, units, 9);
}

// Centres on the product, the widest number for factors other than 0. For 352 * 104 = 36608, d is
// 4, units is 8 and z is 2, so the factors stand in rows 4 and 5, the partial products in rows 7
// and 8 and the product in row 10.
void layOutMultiplication(Grid& grid, const std::wstring& x, const std::wstring& y, const std::wstring& product)
{
    const int d = (10 - digitCount(product)) / 2 + 2;
    const int units = d + digitCount(product) - 1;
    const int z = static_cast<int>(std::count_if(y.begin(), y.end(), [](wchar_t c) { return c != L'0'; }));
    int row = (11 - z) / 2;
    grid.givenNumber(x, units, row);
    ++row;
    grid.given(units - digitCount(x), row, L'*');
    grid.givenNumber(y, units, row);
    // The rule has to cover both the sign's column and the product's first digit, whichever lies
    // further left.
    const int ruleFrom = std::min(units - digitCount(x), d);
    grid.rule(ruleFrom, units, ++row);
    if (y.size() > 1) {
        // Goes through y from its units. A zero digit takes no row, but e still counts it, so the
        // next partial product keeps its place value: in 352 * 104 the 352 for the hundreds ends
        // two columns left of 1408. With a one-digit y the product follows the first rule
        // directly.
        for (int e = 0; e < digitCount(y); ++e) {
            const wchar_t digit = y[y.size() - 1 - e];
            if (digit != L'0')
                grid.answerNumber(partialProduct(x, digit), units - e, ++row);
        }
        grid.rule(ruleFrom, units, ++row);
    }
    grid.answerNumber(product, units, ++row);
}

// Each quotient digit that isn't 0 takes three rows: its partial product, a rule and what is left
// with the next digits brought down. For 864 / 24 = 36, e is 3, so 24 stands in columns 3 and 4
// and 864 in columns 5 to 7; r is 4, so the quotient is in row 4 and the dividend in row 5.
void layOutDivision(Grid& grid, const std::wstring& x, const std::wstring& y, const std::wstring& q)
{
    const int xd = digitCount(x), yd = digitCount(y), k = digitCount(q);
    const int z = static_cast<int>(std::count(q.begin(), q.end(), L'0'));
    const int e = (10 - xd - yd) / 2 + 1;
    // The column of dividend digit i, counted from 0 at the left; the digits follow the divisor
    // without a gap.
    auto D = [&](int i) { return e + yd + i; };
    const int r = ((z - k) * 3 + 14) / 2;
    grid.answerNumber(q, D(xd - 1), r);
    grid.rule(D(0), D(xd - 1), r, kBracketTopOffset);
    int row = r + 1;
    grid.givenNumber(y, e + yd - 1, row);
    grid.bracket(e + yd - 1, row);
    grid.givenNumber(x, D(xd - 1), row);

    const long long divisor = std::stoll(y);
    auto prefix = [&](int j) { return std::stoll(x.substr(0, j + 1)); };
    int j = xd - k; // the dividend digit under the first quotient digit
    // Traced for 864 / 24 = 36: j starts at 1, and 72 is written under 86. 86 % 24 leaves 14, and
    // bringing down the 4 gives 144. The next round writes 144 under it, then the remainder 0, and
    // ends.
    for (;;) {
        // The quotient digit that stands above dividend digit j. Because it follows j, zeros in
        // the quotient are passed over: in 816 / 8 = 102 two digits come down at once, and the
        // digit after 1 is 2.
        const int at = k - xd + j;
        if (at < 0 || at >= k)
            break; // not the quotient of this division
        grid.answerNumber(partialProduct(y, q[at]), D(j), ++row);
        grid.rule(D(0), D(xd - 1), ++row);
        long long rest = prefix(j) % divisor;
        bool finished = j == xd - 1;
        while (!finished && rest < divisor) { // bring digits down
            ++j;
            rest = 10 * rest + (x[j] - L'0');
            // Running out of digits ends the division only if the divisor no longer fits;
            // otherwise one more quotient digit is due.
            finished = j == xd - 1 && rest < divisor;
        }
        grid.answerNumber(std::to_wstring(rest), D(j), ++row);
        if (finished)
            break;
    }
}

// The whole part of expression's value: the exact text when it is whole,
// otherwise the value cut before its decimal point.
std::wstring wholeResult(const std::wstring& expression)
{
    std::wstring result = Calculator::calculate(expression);
    // A slash in the result means a fraction. For 100/7 the value prints as 14.285714 and is cut
    // to "14", the quotient without its remainder.
    if (result.find(L'/') == std::wstring::npos)
        return result;
    char text[64];
    std::snprintf(text, sizeof text, "%lf", Calculator::calculateValue(expression));
    std::string whole(text);
    whole = whole.substr(0, whole.find('.'));
    return std::wstring(whole.begin(), whole.end());
}

// The numbers of an expression like "352 + 1479" and its one operator.
bool split(const std::wstring& expression, std::vector<std::wstring>& numbers, wchar_t& op)
{
    op = 0;
    std::wstring current;
    for (wchar_t c : expression) {
        if (c >= L'0' && c <= L'9') {
            current += c;
        } else if (c == L'+' || c == L'-' || c == L'*' || c == L'/') {
            if (current.empty() || (op && op != c))
                return false;
            op = c;
            numbers.push_back(current);
            current.clear();
        } else if (c != L' ') {
            return false;
        }
    }
    if (current.empty() || !op)
        return false;
    numbers.push_back(current);
    if (op != L'+' && numbers.size() != 2)
        return false;
    return numbers.size() <= 9 && std::all_of(numbers.begin(), numbers.end(), [](const std::wstring& n) {
               return n.size() <= 9 && (n.size() == 1 || n[0] != L'0');
           });
}

// In part mode each answer cell is given away on an even draw; the last one
// stays to be filled in when every draw would give a cell away. Cells marked
// in mustAsk stay whatever the draw.
void giveAwaySome(std::vector<Cell>& cells, RandomSource& random, const std::wstring& mustAsk)
{
    std::vector<Cell*> answers;
    std::vector<bool> kept;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].isAnswer()) {
            answers.push_back(&cells[i]);
            kept.push_back(i < mustAsk.size() && mustAsk[i] != kNoEntry);
        }
    std::vector<bool> away;
    // One draw is made for each answer cell, marked or not, so mustAsk doesn't shift the draws of
    // the cells after it.
    for (std::size_t i = 0; i < answers.size(); ++i)
        away.push_back(random.next() % 2 == 0);
    if (!answers.empty() && std::all_of(away.begin(), away.end(), [](bool b) { return b; }))
        away.back() = false;
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (away[i] && !kept[i])
            answers[i]->kind = Cell::Given;
}

// Additions and subtractions are filled from the end of the list, so typing starts at the units of
// the result; multiplications and divisions start at the first answer cell. Cells that already
// hold a digit are passed over, and when all are filled the first in that order is taken. Returns
// 0 when there is no answer cell.
int startCellFor(const ColumnLayout& layout, const std::wstring& entry)
{
    std::vector<int> answers;
    for (int i = 0; i < static_cast<int>(layout.cells.size()); ++i)
        if (layout.cells[i].isAnswer())
            answers.push_back(i);
    if (answers.empty())
        return 0;
    const bool fromEnd = layout.operation == Operation::Add || layout.operation == Operation::Subtract;
    if (fromEnd)
        std::reverse(answers.begin(), answers.end());
    for (int i : answers)
        if (i >= static_cast<int>(entry.size()) || entry[i] == kNoEntry)
            return i;
    return answers.front();
}

} // namespace

ColumnLayout layoutColumnProblem(const std::wstring& problem, int index, ColumnSettings& settings,
                                 const std::wstring& entry, RandomSource& random, const std::wstring& mustAsk)
{
    ColumnLayout layout;
    // Set before the first early return, so a failed layout still has an answer of kMaxCells
    // characters.
    layout.answer = emptyEntries();
    // Without " =" the whole text is taken as the expression.
    std::wstring expression = problem.substr(0, problem.find(L" ="));
    std::vector<std::wstring> numbers;
    wchar_t op = 0;
    std::wstring result;
    try {
        result = wholeResult(expression);
    } catch (const CalcError&) {
        return layout; // not something the calculator can work out
    }
    std::replace(expression.begin(), expression.end(), L'×', L'*');
    std::replace(expression.begin(), expression.end(), L'÷', L'/');
    if (!split(expression, numbers, op) || result.empty() || result[0] == L'-')
        return layout;

    Grid grid;
    try {
        switch (op) {
        case L'+':
            layout.operation = Operation::Add;
            layOutAddition(grid, numbers, result);
            break;
        case L'-':
            layout.operation = Operation::Subtract;
            layOutSubtraction(grid, numbers[0], numbers[1], result);
            break;
        case L'*':
            layout.operation = Operation::Multiply;
            layOutMultiplication(grid, numbers[0], numbers[1], result);
            break;
        case L'/':
            layout.operation = Operation::Divide;
            layOutDivision(grid, numbers[0], numbers[1], result);
            break;
        }
    } catch (const CalcError&) {
        layout.operation = Operation::None;
        return layout;
    }
    // Reached only after a successful layout, so a rejected text leaves the settings alone.
    if (settings.m_randomDigits && op != L'+') {
        const int first = digitCount(numbers[0]), second = digitCount(numbers[1]);
        if (op == L'-') {
            settings.m_minuendDigits = first;
            settings.m_subtrahendDigits = second;
        } else if (op == L'*') {
            settings.m_multiplicandDigits = first;
            settings.m_multiplierDigits = second;
        } else {
            settings.m_dividendDigits = first;
            settings.m_divisorDigits = second;
        }
    }
    layout.cells = std::move(grid.cells());

    // This happens in fill-all mode too, so a caller's random source continues from this seed
    // after each layout.
    random.seed(static_cast<std::uint32_t>(layout.cells.size()) * static_cast<std::uint32_t>(index));
    if (!settings.m_fillAll)
        giveAwaySome(layout.cells, random, mustAsk);
    // Must come after giveAwaySome(): a cell given away keeps 'N' here, just as it does in the
    // child's entry, and the two strings can be compared whole.
    for (std::size_t i = 0; i < layout.cells.size(); ++i)
        if (layout.cells[i].isAnswer())
            layout.answer[i] = layout.cells[i].ch;
    layout.startCell = startCellFor(layout, entry);
    return layout;
}

PaperBox workingBox(const ColumnLayout& layout)
{
    if (layout.cells.empty())
        return {};
    // Starts from the first cell, because a box at 0, 0 would pull the left and top edges to the
    // screen's corner.
    PaperBox box{layout.cells[0].left, layout.cells[0].top, layout.cells[0].right, layout.cells[0].bottom};
    for (const Cell& cell : layout.cells) {
        // A rule is painted three pixels high around its top.
        const int top = cell.isLine() ? cell.top - 1 : cell.top;
        const int bottom = cell.isLine() ? cell.top + 2 : cell.bottom;
        box.left = std::min(box.left, cell.left);
        box.top = std::min(box.top, top);
        box.right = std::max(box.right, cell.right);
        box.bottom = std::max(box.bottom, bottom);
    }
    return box;
}

// Tries sizes from 100 down to 50 percent and scans the paper in 5-pixel steps at each. The first
// size with any free spot wins, even if a smaller one would come nearer the designed corner. At
// full size, 190 by 158, that corner itself is on the scan, so it is chosen when it is clear.
ScorePlace placeScore(const ColumnLayout& layout)
{
    constexpr int kClearance = 6; // between the score and the nearest digit
    constexpr int kStep = 5;
    const PaperBox working = workingBox(layout);
    // For a layout without cells this box ends at 6, left of the paper's edge at 10, so it blocks
    // nothing.
    const PaperBox keepOut{working.left - kClearance, working.top - kClearance, working.right + kClearance,
                           working.bottom + kClearance};
    for (int percent = 100; percent >= 50; percent -= 10) {
        const int width = kScoreDesign.width() * percent / 100;
        const int height = kScoreDesign.height() * percent / 100;
        ScorePlace best;
        long long bestDistance = 0;
        for (int top = kPaperTop; top + height <= kPaperBottom; top += kStep)
            for (int left = kPaperLeft; left + width <= kPaperRight; left += kStep) {
                const PaperBox box{left, top, left + width, top + height};
                if (box.intersects(keepOut))
                    continue;
                const long long dx = left - kScoreDesign.left, dy = top - kScoreDesign.top;
                const long long distance = dx * dx + dy * dy;
                // percent 0 means no spot has been found yet. On equal distances the earlier one
                // stays, the higher and then the one further left.
                if (best.percent == 0 || distance < bestDistance) {
                    best = {box, percent};
                    bestDistance = distance;
                }
            }
        if (best.percent != 0)
            return best;
    }
    return {};
}

bool isColumnProblem(const std::wstring& problem)
{
    // Throwaway settings and random source, since a layout may write to the first and reseeds the
    // second.
    ColumnSettings settings;
    RandomSource random(1);
    return !layoutColumnProblem(problem, 0, settings, emptyEntries(), random).cells.empty();
}

} // namespace column
