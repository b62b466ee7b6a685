// 今日练习: the set the record plans, asked by the practice and answered
// back into the record; the grade kept per child; what a set changed.
#include "app/DailyPractice.h"
#include "app/MainWindow.h"
#include "app/MenuScreen.h"
#include "app/ModuleRegistry.h"
#include "app/NameBadge.h"
#include "app/ProfileMenu.h"
#include "modules/mixed/ui/MixedPracticeScreen.h"
#include "platform/SkinButton.h"
#include "record/Recorder.h"
#include "tests/mixed_ui/PracticeControls.h"
#include "tests/support/RecordFolder.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using pebble::test::waitFor;

// The reason, skill and item key are the same for each problem built here, so a difference in
// where a problem ends up can only come from its form and its texts.
skills::PlannedProblem planned(skills::ProblemForm form, const char* problem, const char* answer)
{
    return {skills::PlanReason::Weakest, {form, problem, answer, skills::SkillId::AddSub10, "x"}};
}

// The practice is the one most of the set belongs to; the others go over in
// its form when they can and are left out when they cannot.
TEST(DailyPractice, TheSetGoesToThePracticeMostOfItBelongsTo)
{
    using skills::ProblemForm;
    // A mental text ends in "= ? " with a space behind it, a written one has neither. Going over
    // to the other form therefore changes the text: "46 × 23" is asked as "46 × 23 = ? " in the
    // mixed practice, and "7 + 8 = ? " as "7 + 8" in the column practice.
    const auto mental = planned(ProblemForm::Mental, "7 + 8 = ? ", "15");
    const auto bracketed = planned(ProblemForm::Mental, "( 2 + 3 ) × 4 = ? ", "20");
    const auto written = planned(ProblemForm::Column, "46 × 23", "1058");
    const auto remainder = planned(ProblemForm::Column, "100 ÷ 7", "14……2");
    struct Case {
        const char* what;
        std::vector<skills::PlannedProblem> plan;
        ModuleId practice;
        notebook::Problems expected;
    };
    // One mental and one written problem are a tie, which the second case expects to go to the
    // mixed practice. In the fourth, written and remainder outnumber mental two to one, so the
    // column practice gets the set. The problems that are kept stay in the order of the plan, and
    // repeated ones are not merged.
    const Case cases[] = {
        {"mental", {mental, bracketed}, ModuleId::Mixed, {{"7 + 8 = ? ", "15"}, {"( 2 + 3 ) × 4 = ? ", "20"}}},
        {"a written one asked mentally",
         {mental, written},
         ModuleId::Mixed,
         {{"7 + 8 = ? ", "15"}, {"46 × 23 = ? ", "1058"}}},
        {"a remainder is left out of the mixed practice",
         {mental, mental, remainder},
         ModuleId::Mixed,
         {{"7 + 8 = ? ", "15"}, {"7 + 8 = ? ", "15"}}},
        {"written",
         {written, remainder, mental},
         ModuleId::Column,
         {{"46 × 23", "1058"}, {"100 ÷ 7", "14……2"}, {"7 + 8", "15"}}},
        {"a mental one with brackets is left out of the column practice",
         {written, written, bracketed},
         ModuleId::Column,
         {{"46 × 23", "1058"}, {"46 × 23", "1058"}}},
    };
    for (const Case& c : cases) {
        skills::Plan plan;
        plan.problems = c.plan;
        const daily::PreparedSet set = daily::prepare(plan);
        EXPECT_EQ(set.practice, c.practice) << c.what;
        EXPECT_EQ(set.problems, c.expected) << c.what;
    }
}

TEST(DailyPractice, ItemTextsAndTheGrowingPicture)
{
    // The ASCII sign of the key is replaced for display: the hyphen in "sub:15-8" becomes the true
    // minus sign −, so a comparison with a typed hyphen would fail. A key without a colon gives
    // the name of a whole skill.
    EXPECT_EQ(daily::itemText("add:7+8"), QStringLiteral("7 + 8"));
    EXPECT_EQ(daily::itemText("sub:15-8"), QStringLiteral("15 − 8"));
    EXPECT_EQ(daily::itemText("mul:7x8"), QStringLiteral("7 × 8"));
    EXPECT_EQ(daily::itemText("div:56/8"), QStringLiteral("56 ÷ 8"));
    EXPECT_EQ(daily::itemText("mul_table"), QStringLiteral("表内乘法"));
    // The pairs sit close to the steps: one star still shows stage 0 and two show stage 1, nine
    // give 2 and ten give 3. 20 and 400 stars both give 4, so the stage doesn't grow with the
    // stars without end.
    const std::pair<int, int> stages[] = {{0, 0}, {1, 0}, {2, 1}, {9, 2}, {10, 3}, {20, 4}, {400, 4}};
    for (const auto& [stars, stage] : stages)
        EXPECT_EQ(daily::growthStage(stars), stage) << stars;
    // Half of 15 is 7.5, so 8 is the smallest count above it and 7 falls short. An empty set, 0 of
    // 0, earns nothing.
    EXPECT_TRUE(daily::earnsStar(8, 15));
    EXPECT_FALSE(daily::earnsStar(7, 15));
    EXPECT_FALSE(daily::earnsStar(0, 0));
}

// A fact answered right today is stronger; one never answered is not listed;
// the skill's mastery rose with it.
TEST(DailyPractice, ChangeListsTheFactsAndSkillsThatGotStronger)
{
    const skills::Day day = record::dayOf(QDate(2026, 3, 2));
    skills::ItemStates before;
    before["add:3+5"] = skills::nextState(nullptr, day - std::chrono::days(3), skills::Rating::Good);
    skills::ItemStates after = before;
    // The new state is worked out from the one in before and stored in the copy, so before keeps
    // the state from three days ago for changeBetween to compare with.
    after["add:3+5"] = skills::nextState(&before["add:3+5"], day, skills::Rating::Good);
    // This key is in after alone: a fact with no earlier state also counts as stronger once it is
    // answered.
    after["add:7+8"] = skills::nextState(nullptr, day, skills::Rating::Easy);
    const daily::Change change = daily::changeBetween(before, after, day);
    ASSERT_EQ(change.strongerFacts.size(), 2);
    EXPECT_TRUE(change.strongerFacts.contains(QStringLiteral("3 + 5")));
    EXPECT_TRUE(change.strongerFacts.contains(QStringLiteral("7 + 8")));
    ASSERT_FALSE(change.skills.empty());
    EXPECT_EQ(change.skills.front().name, QStringLiteral("10以内加减"));
    EXPECT_LT(change.skills.front().before, change.skills.front().after);
    EXPECT_TRUE(daily::changeBetween(after, after, day).strongerFacts.isEmpty());
}

// Gives each case its own record folder and a child with a new uuid. A MainWindow made in a test
// body is destroyed before the fixture's members, so the folder outlives the window.
class DailyMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The column module registers its texts' converter, which the record
        // waits for before it takes the grades and states.
        registerAllModules();
        // The folder must exist before setCurrentProfile is reached, because recorder()
        // dereferences m_folder.
        m_folder = std::make_unique<pebble::test::RecordFolder>();
        m_child = {0, QUuid::createUuid(), QStringLiteral("小红")};
        recorder().setCurrentProfile(m_child);
    }
    record::Recorder& recorder() { return m_folder->recorder(); }

    std::unique_ptr<pebble::test::RecordFolder> m_folder;
    record::Profile m_child;
};

// Each child keeps the grade set for them; the badge tells it.
TEST_F(DailyMenuTest, TheGradeIsKeptPerChild)
{
    // Both profiles have 0 as their first field; childGrade is asked by uuid, which is what tells
    // the two children apart.
    const record::Profile brother{0, QUuid::createUuid(), QStringLiteral("小明")};
    ASSERT_TRUE(keepGrade(recorder(), m_child, {1, skills::Term::Second}));
    ASSERT_TRUE(keepGrade(recorder(), brother, {3, skills::Term::First}));
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(childGrade(recorder(), m_child.uuid), (record::Grade{1, skills::Term::Second}));
    EXPECT_EQ(childGrade(recorder(), brother.uuid), (record::Grade{3, skills::Term::First}));
    ASSERT_TRUE(keepGrade(recorder(), m_child, {2, skills::Term::First}));
    EXPECT_EQ(childGrade(recorder(), m_child.uuid), (record::Grade{2, skills::Term::First}));
    EXPECT_EQ(childGrade(recorder(), brother.uuid), (record::Grade{3, skills::Term::First}));
    EXPECT_EQ(childGrade(recorder(), QUuid::createUuid()), std::nullopt);

    MainWindow window;
    window.setUp();
    window.menu()->refreshBadge();
    EXPECT_TRUE(window.menu()->badge()->toolTip().contains(QStringLiteral("二年级上")));
    // The badge follows the recorder's current profile, but it is read here only after
    // refreshBadge has been called again.
    recorder().setCurrentProfile(brother);
    window.menu()->refreshBadge();
    EXPECT_TRUE(window.menu()->badge()->toolTip().contains(QStringLiteral("三年级上")));
}

// One press on 今日练习 opens the mixed practice with the set todaysPlan
// makes; every answer reaches the record under that set, and the end
// screen gives the day's star.
TEST_F(DailyMenuTest, ThePressRunsTodaysPlanAndItsAnswersReachTheRecord)
{
    // This grade must equal the one handed to todaysPlan below, or the set behind the button could
    // differ from the expected one.
    ASSERT_TRUE(keepGrade(recorder(), m_child, {1, skills::Term::First}));
    std::optional<skills::Plan> plan;
    // The lambda fills plan by reference and plan is checked on the next statement, so the test
    // relies on run having finished the work when it returns.
    recorder().run([&](record::RecordStore* store) {
        plan = store->todaysPlan(m_child.uuid, QDate::currentDate(), {1, skills::Term::First});
    });
    ASSERT_TRUE(plan);
    const daily::PreparedSet expected = daily::prepare(*plan);
    ASSERT_EQ(expected.practice, ModuleId::Mixed);
    ASSERT_EQ(expected.problems.size(), 15u);

    MainWindow window;
    window.setUp();
    SkinButton* daily = window.menu()->dailyButton();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->accessibleName(), QStringLiteral("今日练习"));
    daily->click();
    // The screen may not be ready when click returns. The cast gives null while no module or a
    // different one is open, so the wait goes on until the practice is in place and has its rows.
    ASSERT_TRUE(waitFor([&] {
        auto* practice = qobject_cast<MixedPracticeScreen*>(window.openModule());
        return practice && practice->isInPlace() && practice->rules().rowCount() > 0;
    }));
    auto* practice = qobject_cast<MixedPracticeScreen*>(window.openModule());
    ASSERT_EQ(practice->rules().rowCount(), int(expected.problems.size()));

    QString endText;
    QTimer closer;
    // The dialog is modal, so a timer looks for it from within the event loop, takes its text and
    // then closes it, even if the last press has not returned yet. The timer is declared after
    // endText and so destroyed first, which keeps the lambda from writing to a dead string.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* end = qobject_cast<daily::EndDialog*>(QApplication::activeModalWidget())) {
            endText = end->summary();
            end->accept();
        }
    });
    closer.start(20);
    for (int row = 0; row < practice->rules().rowCount(); ++row) {
        // Typing before the practice has moved on would put the answer in the previous row, so
        // each round waits for its own row to be current.
        ASSERT_TRUE(waitFor([&] { return practice->rules().currentRow() == row; })) << row;
        EXPECT_EQ(QString::fromStdWString(practice->rules().rows()[std::size_t(row)].problem).trimmed(),
                  expected.problems[std::size_t(row)].first.trimmed());
        mixed::test::typeOnKeypad(practice, expected.problems[std::size_t(row)].second);
        mixed::test::press(practice, "submit");
    }
    ASSERT_TRUE(waitFor([&] { return !endText.isEmpty(); }));
    // The child is new to this record, so the star just earned is also the whole total: 1.
    EXPECT_TRUE(endText.contains(QStringLiteral("今天的星星得到了")));
    EXPECT_TRUE(endText.contains(QStringLiteral("一共 1 颗星星")));

    std::vector<record::ExportRow> rows;
    recorder().run([&](record::RecordStore* store) { rows = store->exportRows(m_child.uuid); });
    // The sizes must match before the loop, which uses one index for both lists and so also checks
    // that the rows come in the order asked.
    ASSERT_EQ(rows.size(), expected.problems.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].settings, daily::caption(15));
        EXPECT_EQ(rows[i].problem.trimmed(), expected.problems[i].first.trimmed());
        EXPECT_EQ(rows[i].verdict, QStringLiteral("right"));
    }
}

} // namespace
