/*
 * Turns a laid-out column problem into plain text lines, a one-line division result, and the small
 * carry and borrow marks that go with the working. The text and the marks are both derived from
 * the layout's cells: the text places each character by row and column, while the marks first
 * gather the digits by row and use the ruled lines to find which rows belong to a calculation.
 * Marks are computed from the right digits in the layout, not from what a child typed.
 */
#include "modules/column/model/ColumnWorksheet.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

namespace column {

std::vector<std::wstring> columnWorkingText(const ColumnLayout& layout, bool blank)
{
    if (layout.cells.empty())
        return {};
    int leftmost = INT_MAX;
    int dividendColumn = INT_MAX; // columns from here move right to make room for ")"
    for (const Cell& cell : layout.cells) {
        leftmost = std::min(leftmost, cell.column);
        if (cell.ch == L'/')
            dividendColumn = cell.column + 1;
    }
    // Lines keyed by (row, 0) for the row itself and (row, 1) for the bracket's top rule under it.
    std::map<std::pair<int, int>, std::wstring> lines;
    // Cells may arrive in any column order: a line grows with spaces up to the position needed,
    // and a later cell can still fill a gap.
    auto put = [&](std::pair<int, int> line, int position, wchar_t ch) {
        std::wstring& text = lines[line];
        if (static_cast<int>(text.size()) <= position)
            text.resize(position + 1, L' ');
        text[position] = ch;
    };
    for (const Cell& cell : layout.cells) {
        // Makes room for the bracket. With the leftmost column 2 and the "/" in column 3,
        // dividendColumn is 4: the ")" goes to position 2 and a digit in column 4 moves from
        // position 2 to 3. Without a "/" dividendColumn stays INT_MAX and nothing shifts.
        const int shift = cell.column >= dividendColumn ? 1 : 0;
        int position = cell.column - leftmost + shift;
        wchar_t ch = cell.ch;
        if (cell.isLine())
            ch = L'-';
        else if (ch == L'*')
            ch = L'×';
        else if (ch == L'/') {
            ch = L')';
            position = dividendColumn - leftmost;
        } else if (blank && cell.isAnswer())
            ch = L' ';
        put({cell.row, cell.bracketTop ? 1 : 0}, position, ch);
    }
    std::vector<std::wstring> text;
    for (auto& [key, line] : lines) {
        // On a line of spaces only, find_last_not_of() gives npos, and npos + 1 wraps to 0, so the
        // whole line is erased. The empty line is still added, which keeps the rows below it in
        // place on a blank sheet.
        line.erase(line.find_last_not_of(L' ') + 1);
        text.push_back(line);
    }
    return text;
}

namespace {

// The digits of the working, by row and then column.
using DigitRows = std::map<int, std::map<int, int>>;

DigitRows digitRows(const ColumnLayout& layout)
{
    DigitRows rows;
    for (const Cell& cell : layout.cells)
        if (cell.ch >= L'0' && cell.ch <= L'9')
            rows[cell.row][cell.column] = cell.ch - L'0';
    return rows;
}

std::vector<int> ruleRows(const ColumnLayout& layout)
{
    // A rule is made of cells, so the set reduces it to one row number and also puts the rules in
    // order from top to bottom.
    std::set<int> rows;
    for (const Cell& cell : layout.cells)
        if (cell.isLine() && !cell.bracketTop)
            rows.insert(cell.row);
    return {rows.begin(), rows.end()};
}

// Carries of adding the rows from..to (before to), marked in ruleRow.
void addCarries(const DigitRows& digits, int from, int to, int ruleRow, std::vector<WorkingMark>& marks)
{
    std::map<int, int> sums; // by column
    for (auto it = digits.lower_bound(from); it != digits.end() && it->first < to; ++it)
        for (auto [column, digit] : it->second)
            sums[column] += digit;
    int carry = 0;
    // Goes from the rightmost column to the left. For 58 + 67 the units make 15 and mark a 1 over
    // the tens; the tens make 12, but no addend has a column further left, so that carry gets no
    // mark. Several addends can carry more than 1: 9 + 9 + 9 carries 2.
    for (auto it = sums.rbegin(); it != sums.rend(); ++it) {
        carry = (it->second + carry) / 10;
        if (carry > 0 && sums.count(it->first - 1))
            marks.push_back({WorkingMark::Kind::Carry, it->first - 1, ruleRow, carry});
    }
}

} // namespace

std::wstring divisionResultLine(const std::wstring& problem)
{
    const std::size_t sign = problem.find(L'÷');
    if (sign == std::wstring::npos)
        return {};
    try {
        // stoll() skips leading spaces and stops at the first character that is no digit, so a
        // trailing " = ?" does no harm: "1234 ÷ 5 = ?" gives "1234 ÷ 5 = 246……4". Text without a
        // number, or one too large, throws and ends in the empty result.
        const long long dividend = std::stoll(problem.substr(0, sign));
        const long long divisor = std::stoll(problem.substr(sign + 1));
        if (divisor <= 0 || dividend < 0)
            return {};
        std::wstring line = std::to_wstring(dividend) + L" ÷ " + std::to_wstring(divisor) + L" = "
            + std::to_wstring(dividend / divisor);
        if (dividend % divisor != 0)
            line += L"……" + std::to_wstring(dividend % divisor);
        return line;
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<WorkingMark> workingMarks(const ColumnLayout& layout)
{
    std::vector<WorkingMark> marks;
    const DigitRows digits = digitRows(layout);
    const std::vector<int> rules = ruleRows(layout);
    if (digits.empty() || rules.empty())
        return marks;
    switch (layout.operation) {
    case Operation::Add:
        addCarries(digits, digits.begin()->first, rules[0], rules[0], marks);
        break;
    case Operation::Subtract: {
        if (digits.size() < 2)
            break;
        const auto& minuend = digits.begin()->second;
        const auto& subtrahend = std::next(digits.begin())->second;
        const int minuendRow = digits.begin()->first;
        int borrow = 0;
        for (auto it = minuend.rbegin(); it != minuend.rend(); ++it) {
            const auto s = subtrahend.find(it->first);
            // Borrows when the digit, less what the column to its right took, is smaller than the
            // one below. For 52 - 37, 2 - 7 is negative and marks the 5; then 5 - 1 - 3 = 1 needs
            // no borrow. A column the subtrahend lacks counts as 0.
            borrow = it->second - borrow - (s == subtrahend.end() ? 0 : s->second) < 0 ? 1 : 0;
            if (borrow && minuend.count(it->first - 1))
                marks.push_back({WorkingMark::Kind::Borrow, it->first - 1, minuendRow, 0});
        }
        break;
    }
    case Operation::Multiply: {
        if (rules.size() > 1) {
            // With a second rule the partial products stand between the two, and the marks are the
            // carries of adding them up, not those of each multiplication.
            addCarries(digits, rules[0] + 1, rules[1], rules[1], marks);
            break;
        }
        if (digits.size() < 2 || std::next(digits.begin())->second.size() != 1)
            break;
        const auto& multiplicand = digits.begin()->second;
        const int digit = std::next(digits.begin())->second.begin()->second;
        int carry = 0;
        for (auto it = multiplicand.rbegin(); it != multiplicand.rend(); ++it) {
            // For 47 × 6, 7 × 6 = 42 marks a 4 at the tens; 4 × 6 + 4 = 28 carries 2, which gets
            // no mark because the multiplicand has no digit further left.
            carry = (it->second * digit + carry) / 10;
            if (carry > 0 && multiplicand.count(it->first - 1))
                marks.push_back({WorkingMark::Kind::Carry, it->first - 1, rules[0], carry});
        }
        break;
    }
    // Other operations, division among them, get no marks.
    default:
        break;
    }
    return marks;
}

} // namespace column
