/*
 * Lays out written problems on the grid and compares where the cells land, what is left to fill in
 * and where the score may go. layOut turns a text into a ColumnLayout, and runs folds its cells
 * into short strings that can be held against worked examples. Cell order matters throughout: the
 * answer string and the entries are indexed by position in the cell list, so a cell that moves in
 * the list shifts both. The score tests pass layouts to placeScore and workingBox and require the
 * two boxes to stay apart.
 */
#include "modules/column/model/ColumnLayout.h"
#include "modules/column/model/ColumnProblem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace column;

namespace {

// The cells as runs "row:column:characters:kind" in list order; a run holds
// neighbouring cells of one row and kind ('g' given, 'a' answer or line, 'b'
// the division bracket's top rule); the bracket '/' stands alone.
std::vector<std::string> runs(const ColumnLayout& layout)
{
    std::vector<std::string> runs;
    const Cell* previous = nullptr;
    for (const Cell& cell : layout.cells) {
        // bracketTop is asked first because such a cell has a kind as well, which would otherwise
        // turn it into 'g' or 'a'.
        const char kind = cell.bracketTop ? 'b' : cell.kind == Cell::Given ? 'g' : 'a';
        const bool joins = previous && previous->ch != L'/' && cell.ch != L'/' && previous->row == cell.row
            && previous->column + 1 == cell.column && runs.back().back() == kind;
        if (joins) {
            // Two from the end is just before the ":g": adding 2 to "6:6:35:g" gives "6:6:352:g".
            runs.back().insert(runs.back().size() - 2, 1, static_cast<char>(cell.ch));
        } else {
            runs.push_back(std::to_string(cell.row) + ":" + std::to_string(cell.column) + ":"
                           + static_cast<char>(cell.ch) + ":" + kind);
        }
        previous = &cell;
    }
    return runs;
}

// The settings and the random source are local, so whatever the layout writes back or draws is
// lost; the test of the written-back counts calls layoutColumnProblem directly.
ColumnLayout layOut(const std::wstring& problem, bool fillAll = true, int index = 0,
                    const std::wstring& entry = emptyEntries())
{
    ColumnSettings settings;
    settings.m_fillAll = fillAll;
    RandomSource random;
    return layoutColumnProblem(problem, index, settings, entry, random);
}

struct WorkedExample {
    const wchar_t* problem;
    std::vector<std::string> runs;
};

class WorkedExamples : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamples, CellsStandWhereTheWorkingPutsThem)
{
    EXPECT_EQ(runs(layOut(GetParam().problem)), GetParam().runs);
}

// '*' stands for the multiplication sign and each 'L' for one square of a rule. In 123 × 45 the
// right edge is column 8: 615 is 5 times 123 and ends there, 492 is 4 times 123 and ends one
// column further left. The 0 in 205 gets no row of its own, so 246 moves two columns. In 1234 ÷ 5
// the quotient starts above the 2, because 1 is less than 5; 12 - 10 leaves 2, the 3 comes down to
// make 23, and so on to the remainder 4.
INSTANTIATE_TEST_SUITE_P(
    Column, WorkedExamples,
    ::testing::Values(
        WorkedExample{L"352 + 1479 = ?", {"6:6:352:g", "7:4:+1479:g", "8:4:LLLLL:a", "9:5:1831:a"}},
        WorkedExample{L"47 - 47 = ?", {"6:6:47:g", "7:5:-47:g", "8:5:LLL:a", "9:7:0:a"}},
        WorkedExample{
            L"123 × 45 = ?",
            {"4:6:123:g", "5:5:*:g", "5:7:45:g", "6:5:LLLL:a", "7:6:615:a", "8:5:492:a", "9:5:LLLL:a", "10:5:5535:a"}},
        WorkedExample{
            L"123 × 205 = ?",
            {"4:6:123:g", "5:5:*205:g", "6:4:LLLLL:a", "7:6:615:a", "8:4:246:a", "9:4:LLLLL:a", "10:4:25215:a"}},
        WorkedExample{L"1234 ÷ 5 = ?",
                      {"2:5:246:a", "2:4:LLLL:b", "3:3:5:g", "3:3:/:g", "3:4:1234:g", "4:4:10:a", "5:4:LLLL:a",
                       "6:5:23:a", "7:5:20:a", "8:4:LLLL:a", "9:6:34:a", "10:6:30:a", "11:4:LLLL:a", "12:7:4:a"}},
        WorkedExample{L"1005 ÷ 5 = ?",
                      {"4:5:201:a", "4:4:LLLL:b", "5:3:5:g", "5:3:/:g", "5:4:1005:g", "6:4:10:a", "7:4:LLLL:a",
                       "8:7:5:a", "9:7:5:a", "10:4:LLLL:a", "11:7:0:a"}},
        WorkedExample{L"7 ÷ 7 = ?",
                      {"5:6:1:a", "5:6:L:b", "6:5:7:g", "6:5:/:g", "6:6:7:g", "7:6:7:a", "8:6:L:a", "9:6:0:a"}},
        // A product of one digit needs no partial products; the rule is as wide as the factor and its sign.
        WorkedExample{L"12 × 3 = ?", {"5:6:12:g", "6:5:*:g", "6:7:3:g", "7:5:LLL:a", "8:6:36:a"}},
        // A division that does not come out even ends on its remainder.
        WorkedExample{L"50 ÷ 12 = ?",
                      {"5:7:4:a", "5:6:LL:b", "6:4:12:g", "6:5:/:g", "6:6:50:g", "7:6:48:a", "8:6:LL:a", "9:7:2:a"}},
        WorkedExample{L"5 + 17 + 230 = ?", {"5:7:5:g", "6:6:17:g", "7:4:+230:g", "8:4:LLLL:a", "9:5:252:a"}}));

TEST(ColumnLayout, CellRectanglesFollowTheGrid)
{
    const ColumnLayout layout = layOut(L"7 ÷ 7 = ?");
    ASSERT_EQ(layout.cells.size(), 8u);
    auto rect = [&](int i) {
        const Cell& c = layout.cells[i];
        return std::vector<int>{c.left, c.top, c.right - c.left, c.bottom - c.top};
    };
    // Squares are 40 pixels wide. An answer cell is one pixel smaller on each side than a given
    // one: it starts at 251, 210 and is 38 wide, where a given cell in that square would start at
    // 250, 209 and be 40 wide.
    EXPECT_EQ(rect(0), (std::vector<int>{40 * 6 + 11, 40 * 5 + 10, 38, 38})); // answer
    EXPECT_EQ(rect(1), (std::vector<int>{40 * 6 + 10, 40 * 5 + 52, 41, 1}));  // bracket top
    EXPECT_EQ(rect(2), (std::vector<int>{40 * 5 + 10, 40 * 6 + 9, 40, 40}));  // given
    // The bracket shares column 5 with the divisor but stands 10 pixels further right, at 230
    // instead of 210.
    EXPECT_EQ(rect(3), (std::vector<int>{40 * 5 + 20, 40 * 6 + 9, 40, 40}));  // bracket
    EXPECT_EQ(rect(6), (std::vector<int>{40 * 6 + 10, 40 * 8 + 29, 41, 1}));  // rule
}

TEST(ColumnLayout, AnswerStringHoldsEachAnswerDigitAtItsIndex)
{
    const ColumnLayout layout = layOut(L"352 + 1479 = ?");
    ASSERT_EQ(layout.answer.size(), 128u);
    std::wstring expected = emptyEntries();
    // The list has 17 cells: 3 for 352, 5 for +1479, 5 for the rule and 4 for the sum, so the sum
    // fills places 13 to 16.
    expected.replace(layout.cells.size() - 4, 4, L"1831");
    EXPECT_EQ(layout.answer, expected);
}

TEST(ColumnLayout, NineNineDigitAddendsFitTheCellList)
{
    std::wstring problem;
    for (int i = 0; i < 9; ++i)
        problem += (i ? L" + " : L"") + std::wstring(L"999999999");
    const ColumnLayout layout = layOut(problem + L" = ?");
    // 81 digits, one plus sign, a rule of 10 and a sum of 10 make 102, which fits the 128 places
    // of the answer string. The sum, 9 times 999999999, therefore starts at place 92.
    EXPECT_EQ(layout.cells.size(), 102u);
    EXPECT_EQ(layout.answer.substr(92, 10), L"8999999991");
}

TEST(ColumnLayout, StartingCellIsTheFirstEmptyOneInWorkingOrder)
{
    // Additions are worked from the units up: the last empty answer cell.
    ColumnLayout add = layOut(L"352 + 1479 = ?");
    const int units = static_cast<int>(add.cells.size()) - 1;
    EXPECT_EQ(add.startCell, units);
    std::wstring entry = emptyEntries();
    entry[units] = L'1';
    EXPECT_EQ(layOut(L"352 + 1479 = ?", true, 0, entry).startCell, units - 1);

    // Divisions start at the quotient's first digit, then the next empty one.
    EXPECT_EQ(layOut(L"1234 ÷ 5 = ?").startCell, 0);
    entry = emptyEntries();
    entry[0] = L'2';
    EXPECT_EQ(layOut(L"1234 ÷ 5 = ?", true, 0, entry).startCell, 1);

    // Everything filled in: the first (division) or last (addition) answer cell.
    const ColumnLayout full = layOut(L"7 ÷ 7 = ?");
    EXPECT_EQ(layOut(L"7 ÷ 7 = ?", true, 0, full.answer).startCell, 0);
    EXPECT_EQ(layOut(L"352 + 1479 = ?", true, 0, add.answer).startCell, units);
}

TEST(ColumnLayout, PartModeGivesAwayTheSameCellsEveryTimeAndNeverAll)
{
    ColumnSettings settings; // part mode
    RandomSource random(12345);
    for (int index = 0; index < 200; ++index) {
        const std::wstring problem = makeColumnProblem(settings, random);
        const ColumnLayout first = layOut(problem, false, index);
        random.seed(777); // whatever the generator did meanwhile
        const ColumnLayout again = layOut(problem, false, index);
        EXPECT_EQ(runs(first), runs(again)) << index;
        EXPECT_EQ(first.answer, again.answer);
        EXPECT_NE(first.answer, emptyEntries()) << "nothing left to fill in: " << index;
        // A given-away cell keeps its digit but leaves the answer string.
        const ColumnLayout all = layOut(problem, true, index);
        // A difference stops the test here, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(all.cells.size(), first.cells.size());
        for (std::size_t i = 0; i < all.cells.size(); ++i) {
            EXPECT_EQ(all.cells[i].ch, first.cells[i].ch);
            // 'N' marks a place with nothing to fill in, which takes in rules and printed digits
            // as well as cells given away.
            if (first.cells[i].isAnswer())
                EXPECT_EQ(first.answer[i], first.cells[i].ch);
            else
                EXPECT_EQ(first.answer[i], L'N');
        }
    }
}

// The only answer digit is the 0 of the difference; giving it away would leave nothing to fill in.
TEST(ColumnLayout, PartModeKeepsASingleAnswerCell)
{
    for (int index = 0; index < 20; ++index) {
        const ColumnLayout layout = layOut(L"47 - 47 = ?", false, index);
        EXPECT_TRUE(layout.cells.back().isAnswer()) << index;
        EXPECT_EQ(layout.answer[layout.cells.size() - 1], L'0');
    }
}

TEST(ColumnLayout, RandomModeWritesTheShownDigitCountsBack)
{
    ColumnSettings settings;
    settings.m_randomDigits = true;
    RandomSource random;
    // The counts are read off the text, here five and two digits. Each kind writes only its own
    // pair, so three calls on one settings object can be checked together afterwards.
    layoutColumnProblem(L"12345 ÷ 67 = ?", 0, settings, emptyEntries(), random);
    layoutColumnProblem(L"1234567 × 89 = ?", 0, settings, emptyEntries(), random);
    layoutColumnProblem(L"987 - 6 = ?", 0, settings, emptyEntries(), random);
    EXPECT_EQ(settings.m_dividendDigits, 5);
    EXPECT_EQ(settings.m_divisorDigits, 2);
    EXPECT_EQ(settings.m_multiplicandDigits, 7);
    EXPECT_EQ(settings.m_multiplierDigits, 2);
    EXPECT_EQ(settings.m_minuendDigits, 3);
    EXPECT_EQ(settings.m_subtrahendDigits, 1);

    ColumnSettings fixed; // outside random mode the settings stay
    layoutColumnProblem(L"12345 ÷ 67 = ?", 0, fixed, emptyEntries(), random);
    EXPECT_EQ(fixed, ColumnSettings());
}

TEST(ColumnLayout, TextsThatAreNoColumnProblemLayOutNothing)
{
    // In turn: no text, no numbers, a missing number, a division by zero, a negative difference,
    // mixed operators, letters, and a number of ten digits, one more than the nine a problem may
    // have.
    for (const wchar_t* text :
         {L"", L"= ?", L"12 + = ?", L"5 ÷ 0 = ?", L"3 - 5 = ?", L"1 + 2 × 3 = ?", L"abc = ?", L"1234567890 + 1 = ?"}) {
        const ColumnLayout layout = layOut(text);
        EXPECT_TRUE(layout.cells.empty()) << std::wstring(text).size();
        EXPECT_EQ(layout.answer, emptyEntries());
        // startCell is 0 although there is no cell 0, so cells has to be checked before this is
        // used as an index.
        EXPECT_EQ(layout.startCell, 0);
    }
}

// ---------------------------------------------------------------- the score's place

// Every layout the generator can make, at its fullest: each kind at every
// digit count the settings allow, several problems each.
std::vector<std::wstring> generatedProblems()
{
    std::vector<std::wstring> problems;
    RandomSource random(7);
    auto make = [&](ColumnSettings s) {
        for (int i = 0; i < 12; ++i)
            problems.push_back(makeColumnProblem(s, random));
    };
    ColumnSettings only;
    only.m_add = only.m_subtract = only.m_multiply = only.m_divide = only.m_chain = false;
    for (int longer = 1; longer <= 9; ++longer)
        for (int shorter = 1; shorter <= longer; ++shorter) {
            ColumnSettings s = only;
            s.m_add = true;
            s.m_addend1Digits = shorter;
            s.m_addend2Digits = longer;
            make(s);
            s = only;
            s.m_subtract = true;
            s.m_minuendDigits = longer;
            s.m_subtrahendDigits = shorter;
            make(s);
            // 9 by 1 and 5 by 5 digits pass, 6 by 5 does not.
            if (longer + shorter <= 10 && shorter <= 5) {
                s = only;
                s.m_multiply = true;
                s.m_multiplicandDigits = longer;
                s.m_multiplierDigits = shorter;
                make(s);
            }
            if (longer <= 5) {
                s = only;
                s.m_divide = true;
                s.m_dividendDigits = longer;
                s.m_divisorDigits = shorter;
                make(s);
            }
        }
    for (int count = 3; count <= 9; ++count)
        for (int digits = 1; digits <= 9; ++digits) {
            ColumnSettings s = only;
            s.m_chain = true;
            s.m_chainCount = count;
            s.m_chainDigits = digits;
            make(s);
        }
    // 45 additions, 45 subtractions, 25 multiplications, 15 divisions and 63 chains make 193
    // settings, and at 12 problems each 2316 texts.
    return problems;
}

// The score at the end of a set must leave the working readable: the
// divisor and bracket of a long division, the top addends of a long chain.
TEST(ScorePlace, NeverCoversTheWorking)
{
    // Extremes that random draws may miss: a five-digit quotient with a step for each digit, zeros
    // inside a quotient or multiplier, five partial products, and the longest numbers in the
    // longest chain.
    std::vector<std::wstring> problems = {
        L"3387 ÷ 5 = ?",
        L"999 ÷ 1 = ?",
        L"99999 ÷ 1 = ?",
        L"10001 ÷ 1 = ?",
        L"50005 ÷ 5 = ?",
        L"99999 ÷ 99999 = ?",
        L"99999 × 99999 = ?",
        L"99999 × 10101 = ?",
        L"999999999 × 9 = ?",
        L"999999999 - 1 = ?",
        L"999999999 + 999999999 = ?",
        L"999999999 + 999999999 + 999999999 + 999999999 + 999999999 + 999999999 + 999999999 + 999999999 + "
        L"999999999 = ?",
    };
    const std::vector<std::wstring> generated = generatedProblems();
    problems.insert(problems.end(), generated.begin(), generated.end());
    for (const std::wstring& problem : problems) {
        const ColumnLayout layout = layOut(problem);
        // An empty layout has an empty working box, which would leave the score nothing to collide
        // with.
        ASSERT_FALSE(layout.cells.empty()) << std::string(problem.begin(), problem.end());
        const ScorePlace place = placeScore(layout);
        const PaperBox working = workingBox(layout);
        SCOPED_TRACE(std::string(problem.begin(), problem.end()));
        ASSERT_GE(place.percent, 50);
        EXPECT_TRUE(kPaper.contains(place.box));
        EXPECT_TRUE(kPaper.contains(working));
        EXPECT_FALSE(place.box.intersects(working));
        // The score may shrink to half its designed size but no further, and whole-number division
        // rounds its width down.
        EXPECT_EQ(place.box.width(), kScoreDesign.width() * place.percent / 100);
    }
}

TEST(ScorePlace, KeepsItsDesignedCornerWhenTheWorkingLeavesItFree)
{
    const ScorePlace place = placeScore(layOut(L"352 + 1479 = ?"));
    EXPECT_EQ(place.percent, 100);
    EXPECT_EQ(place.box, kScoreDesign);
    EXPECT_EQ(placeScore(layOut(L"not a problem")).box, kScoreDesign) << "a blank paper keeps the corner";
}

// The box takes in the rules' three painted pixels and the bracket.
TEST(ScorePlace, WorkingBoxHoldsEveryCell)
{
    const ColumnLayout layout = layOut(L"3387 ÷ 5 = ?");
    const PaperBox box = workingBox(layout);
    for (const Cell& cell : layout.cells) {
        // A rule's cell is one pixel high but its paint takes three rows: with its top at 349 the
        // box must reach from 348 to 351.
        EXPECT_TRUE(box.contains({cell.left, cell.isLine() ? cell.top - 1 : cell.top, cell.right,
                                  cell.isLine() ? cell.top + 2 : cell.bottom}));
    }
    EXPECT_TRUE(workingBox(layOut(L"")).empty());
}

} // namespace
