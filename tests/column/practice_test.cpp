#include "modules/column/model/ColumnPractice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace column;
using practice::Timer;

namespace {

struct FakeView : PracticeView {
    std::map<Timer, int> timers; // running timers and their intervals
    std::vector<SoundId> sounds;
    std::vector<std::wstring> messages;
    int resets = 0;
    void redraw(Redraw) override {}
    void playSound(SoundId sound) override { sounds.push_back(sound); }
    void startTimer(Timer timer, int ms) override { timers[timer] = ms; }
    void stopTimer(Timer timer) override { timers.erase(timer); }
    void showMessage(const std::wstring& text) override { messages.push_back(text); }
    void rowsReset() override { ++resets; }
    void rowChanged(int) override {}
    void showSelectedRow(int) override {}
    void stateChanged(SetState) override {}
    void editBoxChanged() override {}
    void focusEditBox() override {}
};

// A running set of additions worked in full.
struct Practice {
    FakeView view;
    RandomSource random;
    ColumnSettings settings;
    // Declared after the three objects it is given, since members are built in this order. The
    // constructor changes settings after this point and the set still follows them, so the
    // practice must refer to settings, not copy it.
    ColumnPractice practice{view, random, settings};

    explicit Practice(int count)
    {
        settings.m_count = count;
        settings.m_fillAll = true;
        settings.m_subtract = settings.m_multiply = settings.m_divide = settings.m_chain = false;
        practice.startEnd();
    }
    const PracticeRow& row(int i) const { return practice.rows()[i]; }
    // Types digits into the current problem's answer cells, in list order.
    void fill(const std::wstring& digits)
    {
        std::size_t next = 0;
        const auto& cells = practice.layout().cells;
        for (const Cell& cell : cells) {
            if (!cell.isAnswer() || next >= digits.size())
                continue;
            practice.clickAt(cell.left + 5, cell.top + 5);
            practice.typed(std::wstring(1, digits[next++]));
        }
    }
    std::wstring rightDigits() const
    {
        std::wstring digits;
        for (wchar_t c : row(practice.currentProblem()).answer)
            if (c != kNoEntry)
                digits += c;
        return digits;
    }
    std::wstring wrongDigits() const
    {
        std::wstring digits = rightDigits();
        digits[0] = digits[0] == L'9' ? L'1' : digits[0] + 1;
        return digits;
    }
};

TEST(ColumnPractice, NothingIsJudgedOutsideARunningSet)
{
    FakeView view;
    RandomSource random;
    ColumnSettings settings;
    ColumnPractice practice(view, random, settings);
    practice.check();
    practice.showAnswer();
    practice.arrow(Arrow::Left);
    practice.pageStep(1);
    EXPECT_EQ(practice.rightCount() + practice.wrongCount(), 0);

    Practice p(2);
    p.practice.startEnd(); // end the set
    EXPECT_EQ(p.practice.state(), SetState::Over);
    const int wrong = p.practice.wrongCount();
    p.practice.check();
    p.practice.showAnswer();
    EXPECT_EQ(p.practice.wrongCount(), wrong);
    EXPECT_TRUE(p.view.sounds.empty());
}

// A prepared set (the notebook's problems) leaves out texts that are no
// column problem: with no working to fill, showing the answer counted as right.
TEST(ColumnPractice, PreparedSetLeavesOutTextsThatAreNoColumnProblem)
{
    FakeView view;
    RandomSource random;
    ColumnSettings settings;
    ColumnPractice practice(view, random, settings);
    practice.startPreparedSet({L"47 - 18 = ?", L"not a problem", L"", L"12 × 34 = ?"});
    // The set's length comes from the usable texts and not from the settings, whose default count
    // is 10.
    ASSERT_EQ(practice.rowCount(), 2);
    EXPECT_EQ(practice.rows()[0].problem, L"47 - 18 = ?");
    EXPECT_EQ(practice.rows()[1].problem, L"12 × 34 = ?");
}

TEST(ColumnPractice, SameWrongWorkingCountsOnceAndAChangeClearsTheCross)
{
    Practice p(3);
    p.fill(p.wrongDigits());
    p.practice.check();
    p.practice.check();
    EXPECT_EQ(p.practice.wrongCount(), 1);
    EXPECT_EQ(p.row(0).verdict, Verdict::Wrong);
    ASSERT_EQ(p.view.sounds.size(), 1u);
    EXPECT_NE(std::find(kEncouragements.begin(), kEncouragements.end(), p.view.sounds[0]), kEncouragements.end());

    p.fill(p.rightDigits());
    EXPECT_EQ(p.row(0).verdict, Verdict::Open);
    p.practice.check();
    EXPECT_EQ(p.row(0).verdict, Verdict::Right);
    EXPECT_EQ(p.practice.rightCount(), 0) << "right only at the first working";
    EXPECT_EQ(p.practice.wrongCount(), 1);
    EXPECT_FALSE(p.practice.editVisible());
    EXPECT_EQ(p.view.timers.count(Timer::Advance), 1u);
}

TEST(ColumnPractice, AWrongWorkingCheckedAgainAfterVisitingAnotherProblemCountsOnce)
{
    Practice p(2);
    p.fill(p.wrongDigits());
    p.practice.check();
    p.practice.pageStep(1);
    p.fill(p.wrongDigits());
    p.practice.check();
    p.practice.pageStep(-1); // back to the first, its working untouched
    // The judged working has to be remembered per problem. If only the last checked one were kept,
    // this call would bring the count to 3.
    p.practice.check();
    EXPECT_EQ(p.practice.wrongCount(), 2);
    EXPECT_EQ(p.view.sounds.size(), 2u);
}

TEST(ColumnPractice, EmptyWorkingIsNotChecked)
{
    Practice p(1);
    p.practice.check();
    EXPECT_EQ(p.practice.wrongCount(), 0);
    EXPECT_EQ(p.row(0).verdict, Verdict::Open);
}

TEST(ColumnPractice, RightOnTheLastOpenProblemFinishesTheSet)
{
    for (int lastRow : {0, 1}) {
        Practice p(2);
        p.practice.pageStep(1 - lastRow); // work the other row first
        p.fill(p.rightDigits());
        p.practice.check();
        p.practice.advance();
        EXPECT_EQ(p.practice.currentProblem(), lastRow);
        p.fill(p.rightDigits());
        p.practice.check();
        EXPECT_EQ(p.practice.state(), SetState::Running) << "a second passes first";
        p.practice.advance();
        EXPECT_EQ(p.practice.state(), SetState::Over);
        EXPECT_EQ(p.practice.score(), 100);
        EXPECT_EQ(p.view.timers.count(Timer::Clock), 0u);
    }
}

TEST(ColumnPractice, AProblemChosenDuringTheAdvancePauseStaysCurrent)
{
    Practice p(4);
    p.fill(p.rightDigits());
    p.practice.check();
    p.practice.selectProblem(2); // the child picks a problem before the second is up
    // Row 2 is still open, so the late advance has nothing to leave and must not move on to row 1.
    p.practice.advance();
    EXPECT_EQ(p.practice.currentProblem(), 2);
    EXPECT_TRUE(p.practice.editVisible());

    p.practice.selectProblem(0); // a solved one: the advance moves on from there
    p.practice.advance();
    EXPECT_EQ(p.practice.currentProblem(), 1);
}

TEST(ColumnPractice, EndingTheSetGivesUpOpenProblemsAndScores)
{
    Practice p(10);
    for (int i = 0; i < 7; ++i) {
        p.fill(p.rightDigits());
        p.practice.check();
        p.practice.advance();
    }
    p.fill(p.wrongDigits());
    p.practice.check(); // wrong, and still open
    p.practice.startEnd();
    // Seven of the ten right at the first try; the two never answered score nothing.
    EXPECT_EQ(p.practice.score(), 70);
    EXPECT_EQ(p.practice.wrongCount(), 1);
    for (int i = 7; i < 10; ++i) {
        EXPECT_EQ(p.row(i).verdict, Verdict::Shown);
        EXPECT_EQ(p.row(i).skipped(), i > 7) << i;
    }
    EXPECT_FALSE(p.practice.editVisible());

    // A given-up problem cannot be checked again, and says why.
    p.practice.selectProblem(8);
    p.practice.startEnd(); // again: everything open once more
    EXPECT_EQ(p.row(8).verdict, Verdict::Open);
    EXPECT_EQ(p.row(8).entry, emptyEntries());
    EXPECT_EQ(p.practice.score(), -1);
    EXPECT_EQ(p.practice.currentProblem(), 0);
    p.practice.showAnswer(); // nothing entered: shown as wrong
    EXPECT_EQ(p.row(0).verdict, Verdict::Shown);
    p.practice.check();
    EXPECT_EQ(p.view.messages, std::vector<std::wstring>{practice::kMsgAnswerSeen});
}

TEST(ColumnPractice, ClockCountsWhileTheSetRunsAndStopsAt9959)
{
    Practice p(1);
    for (int i = 0; i < 65; ++i)
        p.practice.clockTick();
    EXPECT_EQ(p.practice.seconds(), 65);
    for (int i = 65; i < practice::kClockLimit; ++i)
        p.practice.clockTick();
    EXPECT_EQ(p.practice.seconds(), 5999);
    EXPECT_EQ(p.view.timers.count(Timer::Clock), 0u);
}

TEST(ColumnPractice, KeysWrapAroundProblemsAndCells)
{
    Practice p(3);
    p.practice.pageStep(-1);
    EXPECT_EQ(p.practice.currentProblem(), 2);
    p.practice.pageStep(1);
    EXPECT_EQ(p.practice.currentProblem(), 0);

    // currentCell() is an index into all cells, given ones included, so the answer cells' indexes
    // are gathered first.
    std::vector<int> answers;
    for (int i = 0; i < static_cast<int>(p.practice.layout().cells.size()); ++i)
        if (p.practice.layout().cells[i].isAnswer())
            answers.push_back(i);
    ASSERT_GE(answers.size(), 2u);
    EXPECT_EQ(p.practice.currentCell(), answers.back()); // additions start at the units
    p.practice.arrow(Arrow::Right);
    EXPECT_EQ(p.practice.currentCell(), answers.front());
    p.practice.arrow(Arrow::Left);
    EXPECT_EQ(p.practice.currentCell(), answers.back());
    p.practice.arrow(Arrow::Up); // a single answer row: no other cell in this column
    EXPECT_EQ(p.practice.currentCell(), answers.back());
}

TEST(ColumnPractice, UpAndDownFindTheSameColumn)
{
    Practice p(1);
    p.settings.m_add = false;
    p.settings.m_multiply = true;
    p.settings.m_multiplicandDigits = 3;
    p.settings.m_multiplierDigits = 2;
    p.practice.settingsAccepted();
    const auto& cells = p.practice.layout().cells;
    const int start = p.practice.currentCell(); // the first partial product's first digit
    p.practice.arrow(Arrow::Down);
    EXPECT_EQ(cells[p.practice.currentCell()].left, cells[start].left);
    EXPECT_GT(cells[p.practice.currentCell()].top, cells[start].top);
    p.practice.arrow(Arrow::Up);
    EXPECT_EQ(p.practice.currentCell(), start);
}

TEST(ColumnPractice, ClicksOutsideAnswerCellsKeepTheCell)
{
    Practice p(1);
    const int cell = p.practice.currentCell();
    p.practice.clickAt(5, 5);     // outside the paper
    p.practice.clickAt(700, 300); // right of the paper
    const Cell& given = p.practice.layout().cells[0];
    p.practice.clickAt(given.left + 3, given.top + 3);
    EXPECT_EQ(p.practice.currentCell(), cell);
}

} // namespace

// "练错题" in part mode: the cell missed before is always the child's to fill,
// wherever the problem stands in the set, though the draw alone would print
// it at some places.
TEST(ColumnPractice, ANotebookProblemAsksTheCellMissedBefore)
{
    const std::wstring problem = L"10 ÷ 5 = ?"; // the quotient (the first answer cell) was missed: "3"
    constexpr int kPlaces = 12;
    int printedByTheDraw = 0;
    for (int i = 0; i < kPlaces; ++i) {
        ColumnSettings partMode;
        RandomSource draw;
        printedByTheDraw += layoutColumnProblem(problem, i, partMode, emptyEntries(), draw).answer[0] == kNoEntry;
    }
    ASSERT_GT(printedByTheDraw, 0);

    FakeView view;
    RandomSource random;
    ColumnSettings settings; // part mode
    ColumnPractice practice(view, random, settings);
    practice.startPreparedSet(std::vector<std::wstring>(kPlaces, problem), std::vector<std::wstring>(kPlaces, L"3"));
    for (int i = 0; i < kPlaces; ++i) {
        practice.selectProblem(i);
        EXPECT_EQ(practice.layout().answer[0], L'2') << i;
        EXPECT_EQ(practice.rows()[std::size_t(i)].earlier, L"3");
    }
}

TEST(ColumnPractice, ADigitTypedDuringTheTickGoesToTheNextProblem)
{
    Practice p(3);
    p.fill(p.rightDigits());
    p.practice.check();
    ASSERT_TRUE(p.practice.advancing());
    p.practice.typedAhead(L'4');
    p.practice.typedAhead(L'7'); // the box holds one digit: the last one stands
    p.practice.advance();
    ASSERT_EQ(p.practice.currentProblem(), 1);
    EXPECT_EQ(p.row(1).entry[std::size_t(p.practice.currentCell())], L'7');
    EXPECT_EQ(p.practice.editText(), L"7");
    EXPECT_FALSE(p.practice.advancing());
    p.practice.typedAhead(L'5'); // no tick: nothing waits
    p.practice.pageStep(1);
    EXPECT_EQ(p.row(2).entry, emptyEntries());
}
