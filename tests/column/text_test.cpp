// The column working as the learning record keeps it: written as a person
// writes it, and the cell code older records hold rewritten into that.
#include "modules/column/model/ColumnLayout.h"
#include "modules/column/model/ColumnText.h"

#include <gtest/gtest.h>

using namespace column;

namespace {

// An old record's cell code: the digits in working order ('.' an empty cell)
// at the indexes of the problem's answer cells, 'N' everywhere else.
std::wstring cellCode(const std::wstring& problem, const std::wstring& digits)
{
    ColumnSettings settings;
    settings.m_fillAll = true;
    RandomSource random(1);
    const ColumnLayout layout = layoutColumnProblem(problem, 0, settings, emptyEntries(), random);
    std::wstring code = emptyEntries();
    std::size_t next = 0;
    for (std::size_t i = 0; i < layout.cells.size() && next < digits.size(); ++i)
        if (layout.cells[i].isAnswer()) {
            code[i] = digits[next] == L'.' ? kNoEntry : digits[next];
            ++next;
        }
    return code;
}

struct OldRow {
    const char* name;
    std::wstring problem;
    std::wstring asked; // the answer cells left to the child, in working order ('.' printed for the child)
    std::vector<std::wstring> given;
    std::wstring writtenProblem, writtenAnswer;
    std::vector<std::wstring> writtenGiven;
};

class OldCodes : public ::testing::TestWithParam<OldRow> {};

TEST_P(OldCodes, AreRewrittenAsAPersonWritesThem)
{
    const OldRow& c = GetParam();
    std::wstring problem = c.problem, answer = cellCode(c.problem, c.asked);
    std::vector<std::wstring> given;
    for (const std::wstring& g : c.given)
        given.push_back(cellCode(c.problem, g));
    ASSERT_TRUE(convertCodedTexts(problem, answer, given));
    EXPECT_EQ(problem, c.writtenProblem);
    EXPECT_EQ(answer, c.writtenAnswer);
    EXPECT_EQ(given, c.writtenGiven);
    // What it wrote it knows, and leaves alone.
    EXPECT_FALSE(convertCodedTexts(problem, answer, given));
    EXPECT_EQ(answer, c.writtenAnswer);
}

// 100 ÷ 7: quotient 14, then 7, 30, 28 and the remainder 2.
// 123 × 45: 615, 492, then the product 5535.
INSTANTIATE_TEST_SUITE_P(
    ColumnText, OldCodes,
    ::testing::Values(
        OldRow{"ChainedAddition",
               L"123 + 597 + 733 = ?",
               L"1453",
               {L"1443", L"1453"},
               L"123 + 597 + 733",
               L"1453",
               {L"1443", L"1453"}},
        OldRow{"EmptyCells", L"352 + 1479 = ?", L"1831", {L"1.3."}, L"352 + 1479", L"1831", {L"1?3?"}},
        OldRow{"DivisionWithARemainder",
               L"100 ÷ 7 = ?",
               L"14730282",
               {L"14730283", L"14730282"},
               L"100 ÷ 7",
               L"14……2",
               {L"14……3", L"14……2"}},
        OldRow{"DivisionWithoutARemainder", L"10 ÷ 5 = ?", L"2100", {L"3100", L".100"}, L"10 ÷ 5", L"2", {L"3", L"?"}},
        OldRow{"WrongRowAboveARightResult",
               L"100 ÷ 7 = ?",
               L"14730282",
               {L"14730292"},
               L"100 ÷ 7",
               L"14……2",
               {L"14……2（竖式 7 30 29）"}},
        OldRow{"Multiplication",
               L"123 × 45 = ?",
               L"6154925535",
               {L"6154825435"},
               L"123 × 45",
               L"5535",
               {L"5435（竖式 615 482）"}},
        // Part mode: the cells printed for the child stand in the child's working.
        OldRow{"PrintedCells",
               L"123 × 45 = ?",
               L"6.54.2553.",
               {L"7.54.2553."},
               L"123 × 45",
               L"5535",
               {L"5535（竖式 715 492）"}},
        OldRow{"Subtraction", L"47 - 18 = ?", L"29", {L"31"}, L"47 - 18", L"29", {L"31"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnText, TextsThatAreWrittenOrNoColumnProblemAreLeftAlone)
{
    std::wstring problem = L"47 - 18", answer = L"29";
    std::vector<std::wstring> given{L"31"};
    EXPECT_FALSE(convertCodedTexts(problem, answer, given));
    problem = L"not a problem";
    answer = emptyEntries();
    EXPECT_FALSE(convertCodedTexts(problem, answer, given));
    EXPECT_EQ(problem, L"not a problem");
}

// The notebook reads a written working back to the cells it stands for and
// finds the ones missed.
TEST(ColumnText, AWrittenWorkingNamesItsMissedCells)
{
    struct Case {
        std::wstring problem, written, missedInOrder; // '.' right, else the right digit of a missed cell
    } const cases[] = {
        {L"10 ÷ 5", L"3", L"2.."},           {L"10 ÷ 5", L"2", L"..."},
        {L"100 ÷ 7", L"14……3", L".......2"}, {L"100 ÷ 7", L"14……2（竖式 7 30 29）", L"......8."},
        {L"352 + 1479", L"1?3?", L".8.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(missedCells(c.problem, c.written), cellCode(c.problem, c.missedInOrder));
    }
    // A text that does not fit the working says nothing.
    EXPECT_EQ(missedCells(L"10 ÷ 5", L"22"), std::wstring());
    EXPECT_EQ(missedCells(L"10 ÷ 5", L"y"), std::wstring());
    EXPECT_EQ(missedCells(L"10 ÷ 5", L""), std::wstring());
}

TEST(ColumnText, ProblemsReadTheSameInTheListAndTheRecord)
{
    EXPECT_EQ(writtenProblem(L"123 + 597 + 733 = ?"), L"123 + 597 + 733");
    EXPECT_EQ(listProblem(L"123 + 597 + 733"), L"123 + 597 + 733 = ?");
    EXPECT_EQ(listProblem(L"47 - 18 = ?"), L"47 - 18 = ?");
    EXPECT_EQ(writtenAnswer(L"100 ÷ 7 = ?"), L"14……2");
    EXPECT_EQ(writtenAnswer(L"100 ÷ 7"), L"14……2");
}

} // namespace
