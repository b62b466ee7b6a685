// What a worked problem's key adds to the cells: the carries and borrows a
// teacher marks, and a division's result line.
#include "modules/column/model/ColumnLayout.h"
#include "modules/column/model/ColumnWorksheet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace column;

namespace {

ColumnLayout laidOut(const std::wstring& problem)
{
    ColumnSettings settings;
    settings.m_fillAll = true;
    RandomSource random(1);
    return layoutColumnProblem(problem, 0, settings, emptyEntries(), random);
}

// The digit of the layout's cell at a grid square, or 0.
wchar_t digitAt(const ColumnLayout& layout, int column, int row)
{
    for (const Cell& cell : layout.cells)
        if (cell.column == column && cell.row == row && !cell.isLine())
            return cell.ch;
    return 0;
}

int ruleRowOf(const ColumnLayout& layout, int which)
{
    std::vector<int> rows;
    for (const Cell& cell : layout.cells)
        if (cell.isLine() && !cell.bracketTop && (rows.empty() || rows.back() != cell.row))
            rows.push_back(cell.row);
    return rows.at(static_cast<std::size_t>(which));
}

} // namespace

// Carries as "digit over the column of the first addend's digit", read off
// the grid: the mark's column holds that digit of the top operand row.
TEST(WorkingMarks, CarriesAndBorrowsStandOverTheRightDigits)
{
    struct Case {
        std::wstring problem;
        WorkingMark::Kind kind;
        std::wstring over; // the top operand's digits the marks stand in the columns of, left to right
        std::vector<int> amounts;
        int rule; // the rule the carries sit on (0 the first)
    };
    const Case cases[] = {
        {L"38 + 25 = ?", WorkingMark::Kind::Carry, L"3", {1}, 0},
        {L"58 + 65 + 73 + 99 = ?", WorkingMark::Kind::Carry, L"5", {2}, 0},
        {L"999 + 1 = ?", WorkingMark::Kind::Carry, L"99", {1, 1}, 0}, // none beyond the widest addend
        {L"12 + 34 = ?", WorkingMark::Kind::Carry, L"", {}, 0},
        {L"52 - 27 = ?", WorkingMark::Kind::Borrow, L"5", {0}, 0},
        {L"300 - 1 = ?", WorkingMark::Kind::Borrow, L"30", {0, 0}, 0}, // through the zero
        {L"6052 - 526 = ?", WorkingMark::Kind::Borrow, L"65", {0, 0}, 0},
        {L"788 × 7 = ?", WorkingMark::Kind::Carry, L"78", {6, 5}, 0},
        {L"629 × 71 = ?", WorkingMark::Kind::Carry, L"", {}, 1},
        {L"56 × 78 = ?", WorkingMark::Kind::Carry, L"", {1}, 1}, // 448 + 3920: the carry of the sum
        {L"6547 ÷ 36 = ?", WorkingMark::Kind::Carry, L"", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.problem.begin(), c.problem.end()));
        const ColumnLayout layout = laidOut(c.problem);
        ASSERT_FALSE(layout.cells.empty());
        const std::vector<WorkingMark> marks = workingMarks(layout);
        ASSERT_EQ(marks.size(), c.amounts.size());
        int topRow = 1000;
        for (const Cell& cell : layout.cells)
            if (cell.ch >= L'0' && cell.ch <= L'9')
                topRow = std::min(topRow, cell.row);
        std::map<int, WorkingMark> byColumn;
        for (const WorkingMark& mark : marks) {
            EXPECT_EQ(mark.kind, c.kind);
            byColumn[mark.column] = mark;
        }
        std::wstring over;
        std::vector<int> amounts;
        for (const auto& [column, mark] : byColumn) {
            if (c.kind == WorkingMark::Kind::Borrow)
                EXPECT_EQ(mark.row, topRow); // over the minuend
            else
                EXPECT_EQ(mark.row, ruleRowOf(layout, c.rule));
            if (!c.over.empty())
                over += digitAt(layout, column, topRow);
            amounts.push_back(mark.digit);
        }
        EXPECT_EQ(over, c.over);
        EXPECT_EQ(amounts, c.amounts);
    }
}

TEST(WorkingMarks, DivisionResultLine)
{
    EXPECT_EQ(divisionResultLine(L"6547 ÷ 36 = ?"), L"6547 ÷ 36 = 181……31");
    EXPECT_EQ(divisionResultLine(L"6552 ÷ 36 = ?"), L"6552 ÷ 36 = 182");
    EXPECT_EQ(divisionResultLine(L"7 ÷ 9 = ?"), L"7 ÷ 9 = 0……7");
    EXPECT_EQ(divisionResultLine(L"352 + 1479 = ?"), L"");
    EXPECT_EQ(divisionResultLine(L"5 ÷ 0 = ?"), L"");
}
