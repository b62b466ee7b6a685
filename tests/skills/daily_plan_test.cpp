#include "skills/DailyPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace skills;
using namespace std::chrono;

namespace {

const Day kToday = Day(days(20100));

int count(const Plan& plan, PlanReason reason)
{
    return int(std::count_if(plan.problems.begin(), plan.problems.end(),
                             [&](const PlannedProblem& p) { return p.reason == reason; }));
}

// An item answered on a day with a rating, as many times as given (a day apart).
void practise(ItemStates& states, const std::string& item, Rating rating, int times, int lastDaysAgo)
{
    const ItemState* previous = nullptr;
    ItemState s;
    for (int i = times - 1; i >= 0; --i) {
        s = nextState(previous, kToday - days(lastDaysAgo + i * 3), rating);
        previous = &s;
    }
    states[item] = s;
}

void expectWellFormed(const Plan& plan)
{
    std::set<std::string> facts;
    for (const PlannedProblem& p : plan.problems) {
        const Classification c = classify({p.made.module(), p.made.problem, p.made.answer});
        EXPECT_NE(std::find(c.items.begin(), c.items.end(), p.made.item), c.items.end()) << p.made.problem;
        if (parseFactKey(p.made.item)) {
            EXPECT_TRUE(facts.insert(p.made.item).second) << "asked twice: " << p.made.item;
        }
    }
}

TEST(DailyPlan, AChildWithoutARecordStartsAtTheBeginningOfTheGrade)
{
    struct Case {
        int grade;
        Term term;
        SkillId weakest;
        std::optional<SkillId> next; // none while nothing is known
    };
    const Case cases[] = {{1, Term::First, SkillId::AddSub10, std::nullopt},
                          {2, Term::First, SkillId::AddSub100Carry, SkillId::MulTable},
                          {2, Term::Second, SkillId::AddSub100Carry, SkillId::MulTable},
                          {4, Term::First, SkillId::Mul3By2, SkillId::DivBy2Digit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        const Plan plan = planToday({}, {kToday, c.grade, c.term, 1});
        EXPECT_EQ(plan.weakest, c.weakest);
        EXPECT_EQ(plan.next, c.next);
        EXPECT_EQ(int(plan.problems.size()), setSizeForGrade(c.grade));
        EXPECT_EQ(count(plan, PlanReason::Review), 0);
        EXPECT_GE(count(plan, PlanReason::Next), c.next ? 2 : 0);
        EXPECT_GT(count(plan, PlanReason::Weakest), count(plan, PlanReason::Next));
        EXPECT_EQ(plan.problems.front().made.skill, c.weakest);
        expectWellFormed(plan);
    }
    // The earlier skills the first one builds on are tried once each.
    const Plan second = planToday({}, {kToday, 2, Term::First, 1});
    EXPECT_EQ(count(second, PlanReason::Probe), 2);
    const Plan first = planToday({}, {kToday, 1, Term::First, 1});
    EXPECT_EQ(count(first, PlanReason::Probe), 0);
    EXPECT_EQ(first.problems.front().made.problem, "1 + 1 = ? ");
}

TEST(DailyPlan, DueItemsComeFirstMostForgottenFirstAndLeaveRoomToLearn)
{
    ItemStates states;
    practise(states, "mul:2x3", Rating::Good, 1, 10); // S 3.2, ten days ago: most forgotten
    practise(states, "mul:2x4", Rating::Good, 1, 4);
    practise(states, "mul:2x5", Rating::Easy, 3, 1);    // not due
    practise(states, "mul_2_by_2", Rating::Good, 1, 5); // a grade-3 skill: not for a grade-2 child
    const Plan plan = planToday(states, {kToday, 2, Term::First, 1});
    ASSERT_GE(plan.problems.size(), 2u);
    EXPECT_EQ(plan.problems[0].made.item, "mul:2x3");
    EXPECT_EQ(plan.problems[1].made.item, "mul:2x4");
    EXPECT_EQ(count(plan, PlanReason::Review), 2);
    expectWellFormed(plan);

    // A backlog takes at most two thirds of the set.
    for (int a = 3; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b)
            practise(states, *factKey('*', a, b), Rating::Good, 1, 4);
    const Plan busy = planToday(states, {kToday, 2, Term::First, 1});
    const int size = setSizeForGrade(2);
    EXPECT_EQ(int(busy.problems.size()), size);
    EXPECT_EQ(count(busy, PlanReason::Review), size - size / 3);
    EXPECT_EQ(busy.problems[0].made.item, "mul:2x3"); // still the most forgotten
    expectWellFormed(busy);
}

TEST(DailyPlan, TheWeakestSkillIsLearntFromItsUnknownItems)
{
    ItemStates states;
    for (int b = 1; b <= 9; ++b) { // the 2s known, reviewed yesterday
        practise(states, *factKey('*', 2, b), Rating::Easy, 3, 1);
        practise(states, *factKey('*', b, 2), Rating::Easy, 3, 1);
    }
    states["add_sub_100_carry"] = nextState(nullptr, kToday - days(1), Rating::Easy);
    const Plan plan = planToday(states, {kToday, 2, Term::First, 3});
    EXPECT_EQ(plan.weakest, SkillId::MulTable);
    for (const PlannedProblem& p : plan.problems) {
        const auto found = states.find(p.made.item);
        if (p.reason == PlanReason::Weakest) {
            EXPECT_TRUE(found == states.end() || !isKnown(found->second, kToday)) << "known: " << p.made.item;
        }
    }
    // Next to learn is not division: its multiplication is not known yet.
    EXPECT_NE(plan.next, SkillId::DivTable);
    expectWellFormed(plan);
}

// Placement: a grade-3 child who misses the grade-2 skill its first skill
// builds on is given that skill first.
TEST(DailyPlan, AWeakEarlierSkillIsTakenFirst)
{
    ItemStates states;
    practise(states, "add_sub_100_carry", Rating::Again, 2, 0);
    const Plan plan = planToday(states, {kToday, 3, Term::First, 1});
    EXPECT_EQ(plan.weakest, SkillId::AddSub100Carry);
    const Plan placed = planToday({}, {kToday, 3, Term::First, 1});
    EXPECT_EQ(placed.weakest, SkillId::AddSubMulti);
}

TEST(DailyPlan, IsAPureFunctionOfStatesAndRequest)
{
    ItemStates states;
    practise(states, "mul:6x7", Rating::Hard, 1, 3);
    const PlanRequest request{kToday, 3, Term::Second, 42, 25};
    const Plan a = planToday(states, request), b = planToday(states, request);
    ASSERT_EQ(a.problems.size(), 25u);
    for (std::size_t i = 0; i < a.problems.size(); ++i)
        EXPECT_EQ(a.problems[i].made.problem, b.problems[i].made.problem);
    // A grade out of range is read as the nearest one.
    EXPECT_EQ(planToday(states, {kToday, 0, Term::First, 1}).weakest, SkillId::AddSub10);
    const Plan sixth = planToday(states, {kToday, 9, Term::Second, 1});
    EXPECT_EQ(int(sixth.problems.size()), setSizeForGrade(6));
    EXPECT_EQ(sixth.weakest, SkillId::DecimalMulDiv);
}

} // namespace
