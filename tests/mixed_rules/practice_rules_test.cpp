/*
 * Drives PracticeRules without a window or a real timer. FakeView records what the rules ask of
 * their PracticeView, FakeSource hands out numbered problems, and Practice joins both to a rules
 * object whose set has already been started. The tests then play the screen's part: they send
 * edits, submissions, row choices and timer ticks, and compare the rules' own state with what
 * reached the view. Since nothing fires by itself, a pending advance or a second of the clock
 * happens just when a test calls advance() or clockTick().
 */
#include "modules/mixed/model/PracticeRules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace mixed;
using practice::Timer;

namespace {

// Records what the rules ask of the screen.
struct FakeView : PracticeView {
    // Timers started and not yet stopped. As a set it ignores a second start, so count() answers
    // whether a timer is running, not how often it was started.
    std::set<Timer> timers;
    std::vector<SoundId> sounds;
    std::vector<std::wstring> messages;
    // Each holds the last text the rules set, not what a test typed: editChanged() goes to the
    // rules and does not touch edit.
    std::wstring edit, label;
    SetState state = SetState::NotStarted;
    // -1 until the rules first show a row, so a check for row 0 cannot pass by accident.
    int selectedRow = -1;
    int redraws = 0;

    void redraw(Redraw) override { ++redraws; }
    void playSound(SoundId sound) override { sounds.push_back(sound); }
    // The interval is dropped and nothing is scheduled; a test makes the tick itself by calling
    // the rules.
    void startTimer(Timer timer, int) override { timers.insert(timer); }
    void stopTimer(Timer timer) override { timers.erase(timer); }
    void showMessage(const std::wstring& text) override { messages.push_back(text); }
    void rowsReset() override {}
    void rowChanged(int) override {}
    void showSelectedRow(int row) override { selectedRow = row; }
    void setAnswerEdit(const std::wstring& text) override { edit = text; }
    void setAnswerLabel(const std::wstring& text) override { label = text; }
    void focusAnswerEdit() override {}
    void stateChanged(SetState changed) override { state = changed; }
};

// Problem i has the answer "<i+1>0" ("10", "20", ...).
struct FakeSource : ProblemSource {
    // beginSet() does not reset made, so the numbering runs on from one set to the next. After a
    // set of two problems the following set begins with the answer "30".
    int made = 0, sets = 0;
    void beginSet() override { ++sets; }
    std::pair<std::wstring, std::wstring> makeProblem() override
    {
        // Counted up before use: the first call turns made into 1, giving the answer "10" and the
        // text "1 + 10 - 1 = ? ".
        ++made;
        auto answer = std::to_wstring(made) + L"0";
        return {L"1 + " + answer + L" - 1 = ? ", answer};
    }
};

// A started set with its fakes. Members are built in the order declared, so view and random must
// stay above rules, which is constructed from them.
struct Practice {
    FakeView view;
    FakeSource source;
    // The fixed seed makes the choice of voices repeatable; VoicesFollowTheRandomSource builds a
    // second source from the same number.
    RandomSource random{7};
    PracticeRules rules{view, random};

    // startEnd() starts the first set here. The same call on a running set ends it, and on a
    // finished set does it again.
    explicit Practice(int count) { rules.startEnd(source, count); }
    const ProblemRow& row(int i) const { return rules.rows()[i]; }
    // Choosing the row first makes it the current one even while an advance from an earlier right
    // answer is pending. Without that, the typing would be kept for the next problem.
    void answer(int row, const std::wstring& text)
    {
        rules.selectRow(row);
        rules.editChanged(text);
        rules.submit(text);
    }
    void answerRight(int i) { answer(i, row(i).answer); }
};

} // namespace

TEST(PracticeRules, NewSetFillsRowsAndStartsClock)
{
    Practice p(3);
    // An assertion that stops the test, because the check of rows()[1] below needs the rows to
    // exist.
    ASSERT_EQ(p.rules.rowCount(), 3);
    EXPECT_EQ(p.source.sets, 1);
    EXPECT_EQ(p.rules.rows()[1], (ProblemRow{L"1 + 20 - 1 = ? ", L"20", L"", Verdict::Open}));
    EXPECT_EQ(p.rules.state(), SetState::Running);
    EXPECT_EQ(p.view.state, SetState::Running);
    EXPECT_EQ(p.rules.currentRow(), 0);
    EXPECT_EQ(p.view.selectedRow, 0);
    // -1 means there is no score yet. It differs from 0, the score of a set that was answered but
    // had nothing right at the first try.
    EXPECT_EQ(p.rules.score(), -1);
    EXPECT_TRUE(p.view.timers.count(Timer::Clock));
}

TEST(PracticeRules, ActionsOutsideARunningSetDoNothing)
{
    FakeView view;
    RandomSource random;
    PracticeRules rules(view, random);
    // startEnd() was not called, so there is no current row. Each of these calls must return
    // without counting, ticking or playing a sound.
    rules.submit(L"5");
    rules.showAnswer();
    rules.clockTick();
    rules.advance();
    rules.stepRow(1);
    EXPECT_EQ(rules.state(), SetState::NotStarted);
    EXPECT_EQ(rules.wrongCount(), 0);
    EXPECT_EQ(rules.elapsedSeconds(), 0);
    EXPECT_FALSE(rules.hasCurrentRow());
    EXPECT_TRUE(view.sounds.empty());
}

// A sequence of submissions on row 0 of a two-problem set and what it leaves.
struct SubmitCase {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // characters GoogleTest accepts there.
    const char* name;
    std::vector<std::wstring> texts;
    // Totals of the whole set after the last submission, not the number of tries.
    int right, wrong;
    Verdict verdict;
    std::wstring typed;
};

class SubmitSequence : public ::testing::TestWithParam<SubmitCase> {};

// Row 0 stays current through the whole sequence because advance() is not called between the
// submissions.
TEST_P(SubmitSequence, CountsAndMarks)
{
    const SubmitCase& c = GetParam();
    Practice p(2);
    for (const auto& text : c.texts) {
        p.rules.editChanged(text);
        p.rules.submit(text);
    }
    EXPECT_EQ(p.rules.rightCount(), c.right);
    EXPECT_EQ(p.rules.wrongCount(), c.wrong);
    EXPECT_EQ(p.row(0).verdict, c.verdict);
    EXPECT_EQ(p.row(0).typed, c.typed);
}

// Two traces. "10.0" and then "010" both equal 10 as numbers but differ from the text "10", so the
// row is Wrong, missed once, and keeps "010". "7" and then "10" leaves the row Right, yet the
// counts stay at 0 right and 1 wrong, because the first answer decides them.
INSTANTIATE_TEST_SUITE_P(PracticeRules, SubmitSequence,
                         ::testing::Values(SubmitCase{"Empty", {L""}, 0, 0, Verdict::Open, L""},
                                           SubmitCase{"Right", {L"10"}, 1, 0, Verdict::Right, L"10"},
                                           SubmitCase{
                                               "ComparedAsText", {L"10.0", L"010"}, 0, 1, Verdict::Wrong, L"010"},
                                           SubmitCase{"SameWrongTwice", {L"7", L"7"}, 0, 1, Verdict::Wrong, L"7"},
                                           // One problem missed, however many tries.
                                           SubmitCase{"TwoDifferentWrong", {L"7", L"8"}, 0, 1, Verdict::Wrong, L"8"},
                                           // Right only at the first answer.
                                           SubmitCase{"WrongThenRight", {L"7", L"10"}, 0, 1, Verdict::Right, L"10"},
                                           SubmitCase{"NothingAfterRight", {L"10", L"7"}, 1, 0, Verdict::Right, L"10"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PracticeRules, RightAnswerShowsAnswerAndSchedulesAdvance)
{
    Practice p(3);
    p.answerRight(0);
    EXPECT_EQ(p.view.label, L"10");
    EXPECT_EQ(p.rules.blankText(), L"10");
    EXPECT_TRUE(p.view.timers.count(Timer::Advance));
    // Stands for the Advance timer firing. The rules must stop that timer themselves, or it would
    // go on moving the list.
    p.rules.advance();
    EXPECT_FALSE(p.view.timers.count(Timer::Advance));
    EXPECT_EQ(p.rules.currentRow(), 1);
    EXPECT_EQ(p.view.selectedRow, 1);
    EXPECT_EQ(p.view.edit, L"");
    EXPECT_EQ(p.view.label, L"");
}

TEST(PracticeRules, AdvanceWrapsToEarlierOpenRowsIncludingWrongOnes)
{
    // Rows 2 and 3 are right, 0 is wrong and 1 is untouched. From row 3 the search runs past the
    // end to row 0, as a wrong row still counts as open; once row 0 is right, the next open row is
    // 1.
    Practice p(4);
    p.answer(0, L"bad"); // wrong: still open
    p.answerRight(2);
    p.answerRight(3);
    p.rules.advance();
    EXPECT_EQ(p.rules.currentRow(), 0);
    p.answerRight(0);
    p.rules.advance();
    EXPECT_EQ(p.rules.currentRow(), 1);
    EXPECT_EQ(p.rules.state(), SetState::Running);
}

TEST(PracticeRules, SingleProblemPutRightAfterWrongTriesScoresNothing)
{
    // Three submissions, one miss: "1" counts it, "2" does not add to it, and the right answer
    // does not take it back.
    Practice p(1);
    p.answer(0, L"1");
    p.answer(0, L"2");
    p.answerRight(0);
    // No open row is left, so this tick ends the set instead of moving on, and stops the clock.
    p.rules.advance();
    EXPECT_EQ(p.rules.state(), SetState::Over);
    EXPECT_EQ(p.view.state, SetState::Over);
    // 0 and not -1, since the problem was answered, though not rightly at first.
    EXPECT_EQ(p.rules.score(), 0);
    EXPECT_EQ(p.rules.rightCount(), 0);
    EXPECT_EQ(p.rules.wrongCount(), 1);
    EXPECT_FALSE(p.view.timers.count(Timer::Clock));
}

TEST(PracticeRules, AdvanceDoesNotFinishWhileTheChosenRowIsOpen)
{
    Practice p(2);
    p.answerRight(0);
    p.rules.selectRow(1); // picked before the pending advance fired
    // Row 1 is already current and open when the tick arrives. The tick must keep the child's
    // choice and must not take the set for finished.
    p.rules.advance();
    EXPECT_EQ(p.rules.state(), SetState::Running);
    EXPECT_EQ(p.rules.currentRow(), 1);
}

// The score is the share of the set right at the first answer: a problem
// put right later or never answered scores nothing.
TEST(PracticeRules, ScoreCountsProblemsRightAtTheFirstAnswer)
{
    // Nine rows, four outcomes: 0 to 5 right at once, 6 put right after a miss, 7 left wrong, 8
    // not touched.
    Practice p(9);
    for (int i = 0; i < 6; ++i)
        p.answerRight(i);
    p.answer(6, L"0");
    p.answerRight(6);
    p.answer(7, L"0");
    p.rules.startEnd(p.source, 9); // end the set: row 8 never answered
    // Integer division: 600 / 9 gives 66, the fraction is cut off and not rounded to 67.
    EXPECT_EQ(p.rules.score(), 6 * 100 / 9);
    EXPECT_EQ(p.rules.rightCount(), 6);
    // Rows 6 and 7. Row 8 is given up when the set ends but does not count as wrong.
    EXPECT_EQ(p.rules.wrongCount(), 2);
    // skipped() tells a row that had no answer from one answered wrongly, although ending the set
    // gives up both.
    EXPECT_TRUE(p.row(8).skipped());
    EXPECT_FALSE(p.row(7).skipped());
}

TEST(PracticeRules, ASetEndedBeforeAnyAnswerHasNoScore)
{
    Practice p(10);
    // The set is running, so this second call ends it; the count passed does not start a new one.
    p.rules.startEnd(p.source, 10);
    EXPECT_EQ(p.rules.state(), SetState::Over);
    // Ten given-up rows without an answer make neither a score of 0 nor ten misses.
    EXPECT_EQ(p.rules.score(), -1);
    EXPECT_EQ(p.rules.wrongCount(), 0);
}

TEST(PracticeRules, EndingGivesUpOpenRowsWithoutCountingThemAgain)
{
    Practice p(5);
    p.answerRight(0);
    p.answer(1, L"0"); // wrong: counted now, not again when given up
    // Puts the right row back in view before the end, so the label check below shows that its
    // answer stays on display.
    p.rules.selectRow(0);
    p.rules.startEnd(p.source, 5);
    EXPECT_EQ(p.rules.wrongCount(), 1);
    // Row 1, wrong before, turns to Shown like the untouched rows 2 to 4. Its miss lives on in
    // wrongCount(), not in the verdict.
    for (int row = 1; row < 5; ++row) {
        EXPECT_EQ(p.row(row).verdict, Verdict::Shown) << row;
    }
    EXPECT_EQ(p.row(0).verdict, Verdict::Right);
    EXPECT_EQ(p.view.label, L"10");
    // One of five right at the first answer: 100 / 5 = 20.
    EXPECT_EQ(p.rules.score(), 20);
    EXPECT_EQ(p.rules.state(), SetState::Over);
    // Both the clock and the advance pending from row 0 must be gone, or a late tick would reach a
    // finished set.
    EXPECT_TRUE(p.view.timers.empty());
}

TEST(PracticeRules, ShownAnswerCannotBeAnswered)
{
    Practice p(2);
    p.rules.showAnswer();
    p.rules.showAnswer(); // one problem missed, not two
    EXPECT_EQ(p.rules.wrongCount(), 1);
    EXPECT_EQ(p.row(0).verdict, Verdict::Shown);
    EXPECT_EQ(p.view.label, L"10");
    // Even the right text is refused once the answer was shown. It brings one message, adds
    // nothing to the right count and is not stored in the row.
    p.rules.editChanged(L"10");
    p.rules.submit(L"10");
    EXPECT_EQ(p.view.messages, std::vector<std::wstring>{practice::kMsgAnswerSeen});
    EXPECT_EQ(p.rules.rightCount(), 0);
    EXPECT_EQ(p.row(0).typed, L"");
}

TEST(PracticeRules, ShowAnswerLeavesRightRowsAlone)
{
    Practice p(2);
    // The advance is still pending, so row 0 is current and showAnswer() meets a row that is
    // already right.
    p.answerRight(0);
    p.rules.showAnswer();
    EXPECT_EQ(p.rules.wrongCount(), 0);
    EXPECT_EQ(p.row(0).verdict, Verdict::Right);
}

TEST(PracticeRules, EmptyingTheEditReopensAWrongProblemOnly)
{
    Practice p(3);
    p.answer(0, L"3");
    // An empty edit takes the wrong answer back: the verdict returns to Open and the typed text
    // goes, but the miss stays counted.
    p.rules.editChanged(L"");
    EXPECT_EQ(p.row(0).verdict, Verdict::Open);
    EXPECT_EQ(p.row(0).typed, L"");
    EXPECT_EQ(p.rules.wrongCount(), 1);
    // the same wrong text may now be judged again; the problem was missed once
    p.rules.editChanged(L"3");
    p.rules.submit(L"3");
    EXPECT_EQ(p.row(0).verdict, Verdict::Wrong);
    EXPECT_EQ(p.rules.wrongCount(), 1);

    p.answerRight(1);
    // Row 1 is right and its tick is still standing, so emptying the edit must not reopen it.
    p.rules.editChanged(L"");
    EXPECT_EQ(p.row(1).verdict, Verdict::Right);
}

// Back on a problem the answer edit starts empty, so a new answer is not
// typed onto the old one ("25" then "26" is "26", not "2526").
TEST(PracticeRules, SelectingARowEmptiesTheEditAndShowsItsKnownAnswer)
{
    Practice p(3);
    p.answer(0, L"25");
    p.answerRight(1);
    p.rules.selectRow(0);
    EXPECT_EQ(p.view.edit, L"");
    // A wrong row does not give its answer away; the label is filled for row 1 below, whose answer
    // is known.
    EXPECT_EQ(p.view.label, L"");
    EXPECT_EQ(p.row(0).verdict, Verdict::Wrong); // shown again, not reopened
    p.rules.editChanged(L"26");
    p.rules.submit(L"26");
    EXPECT_EQ(p.row(0).typed, L"26");
    p.rules.selectRow(1);
    EXPECT_EQ(p.view.edit, L"");
    EXPECT_EQ(p.view.label, L"20");
    EXPECT_EQ(p.rules.blankText(), L"20");
}

// What is typed while a right answer's tick stands is the next problem's.
TEST(PracticeRules, TypingDuringTheTickGoesToTheNextProblem)
{
    Practice p(3);
    p.answerRight(0);
    EXPECT_TRUE(p.rules.advancing());
    // The edit is emptied as soon as the answer is judged right, ready for the next problem, while
    // the board keeps the old one.
    EXPECT_EQ(p.view.edit, L"");
    EXPECT_EQ(p.rules.blankText(), L"10"); // the board still shows the right answer
    // Each call passes the whole text of the edit after a key, not the new character alone. The
    // last one, "20", is what the next problem receives.
    p.rules.editChanged(L"2");
    p.rules.editChanged(L"20");
    p.rules.advance();
    EXPECT_EQ(p.rules.currentRow(), 1);
    EXPECT_EQ(p.view.edit, L"20");
    EXPECT_EQ(p.rules.blankText(), L"20");
    EXPECT_FALSE(p.rules.advancing());
}

TEST(PracticeRules, BlankShowsTypingUntilJudged)
{
    Practice p(2);
    p.rules.editChanged(L"1");
    EXPECT_EQ(p.rules.blankText(), L"1");
    // "1" is judged wrong here and stored as the row's typed text, which the last check finds
    // again.
    p.rules.submit(L"1");
    p.rules.editChanged(L"15");
    EXPECT_EQ(p.rules.blankText(), L"15"); // a wrong row keeps taking input
    // Once the answer is shown the row takes no more input, so "99" must not reach the blank.
    p.rules.showAnswer();
    p.rules.editChanged(L"99");
    EXPECT_EQ(p.rules.blankText(), L"1"); // the last submitted text
}

TEST(PracticeRules, RedoKeepsProblemsAndClearsEverything)
{
    Practice p(3);
    p.answerRight(0);
    p.answer(1, L"5");
    // More than a minute on the clock, so that its return to zero can be seen.
    for (int i = 0; i < 65; ++i)
        p.rules.clockTick();
    p.rules.startEnd(p.source, 3); // end
    // auto makes a copy. The redo clears the rows, and the old problems are needed afterwards for
    // comparison.
    auto problems = p.rules.rows();
    p.rules.startEnd(p.source, 3); // redo
    // beginSet() ran for the first set and not for the redo, which reuses its problems.
    EXPECT_EQ(p.source.sets, 1);
    EXPECT_EQ(p.rules.state(), SetState::Running);
    EXPECT_EQ(p.rules.elapsedSeconds(), 0);
    EXPECT_EQ(p.rules.rightCount() + p.rules.wrongCount(), 0);
    EXPECT_EQ(p.rules.score(), -1);
    EXPECT_EQ(p.rules.currentRow(), 0);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(p.row(row).problem, problems[row].problem);
        EXPECT_EQ(p.row(row).typed, L"");
        EXPECT_EQ(p.row(row).verdict, Verdict::Open);
    }
}

TEST(PracticeRules, RestartCancelsAPendingAdvance)
{
    Practice p(2);
    p.answerRight(0);
    p.rules.startEnd(p.source, 2); // end
    EXPECT_FALSE(p.view.timers.count(Timer::Advance));
    // A tick already on its way when the timer was stopped must find nothing to do.
    p.rules.advance(); // a late tick changes nothing
    EXPECT_EQ(p.rules.state(), SetState::Over);
}

TEST(PracticeRules, SettingsAcceptedMakesANewSetFromAnyState)
{
    Practice p(2);
    p.answerRight(0);
    // A new set although one is running and an advance is pending. The source has made two
    // problems, so the new first row is the third, with the answer "30".
    p.rules.settingsAccepted(p.source, 4);
    EXPECT_EQ(p.source.sets, 2);
    EXPECT_EQ(p.rules.rowCount(), 4);
    EXPECT_EQ(p.row(0).problem, L"1 + 30 - 1 = ? ");
    EXPECT_EQ(p.rules.state(), SetState::Running);
    EXPECT_EQ(p.rules.rightCount(), 0);
}

TEST(PracticeRules, ClockStopsAt9959)
{
    Practice p(1);
    // 545 seconds are 9 * 60 + 5, hence "09:05".
    for (int i = 0; i < 545; ++i)
        p.rules.clockTick();
    EXPECT_EQ(formatClock(p.rules.elapsedSeconds()), L"09:05");
    // Goes on from 545, so the ticks add up to kClockLimit. The rules then stop the clock's timer
    // themselves; 99:59 is 5999 seconds.
    for (int i = 545; i < practice::kClockLimit; ++i)
        p.rules.clockTick();
    EXPECT_EQ(formatClock(p.rules.elapsedSeconds()), L"99:59");
    EXPECT_FALSE(p.view.timers.count(Timer::Clock));
}

TEST(PracticeRules, PageKeysWrapAround)
{
    Practice p(3);
    // One step back from row 0 lands on the last row, 2, and one step forward from there on row 0.
    p.rules.stepRow(-1);
    EXPECT_EQ(p.rules.currentRow(), 2);
    EXPECT_EQ(p.view.selectedRow, 2);
    p.rules.stepRow(1);
    EXPECT_EQ(p.rules.currentRow(), 0);
}

TEST(PracticeRules, VoicesFollowTheRandomSource)
{
    Practice p(2);
    // Must be seeded like Practice's own source. It gives the same numbers as long as the rules
    // draw one per judged answer and none before.
    RandomSource expected(7);
    // The order matters, because the drawn number modulo the length of the list is the index.
    const char* wrong[] = {"comeon", "jiayou", "oh", "zuocuola"};
    const char* right[] = {"good", "goodjob", "verygood", "great", "excellent", "zhenbang"};
    p.answer(0, L"x");
    p.answerRight(0);
    ASSERT_EQ(p.view.sounds.size(), 2u);
    // The wrong answer came first, so it uses the first draw with four voices; the right one uses
    // the second draw with six. Swapping these two checks would change the expected files.
    EXPECT_EQ(soundFile(p.view.sounds[0]), std::string("voice/") + wrong[expected.next() % 4] + ".wav");
    EXPECT_EQ(soundFile(p.view.sounds[1]), std::string("voice/") + right[expected.next() % 6] + ".wav");
}
