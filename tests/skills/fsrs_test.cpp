#include "skills/Fsrs.h"
#include "skills/ItemState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace skills;
using namespace std::chrono;

namespace {

// Expected values worked out from the formulas with the default parameters
// (by hand in Python, independently of this code).
TEST(Fsrs, CurveAndIntervalFollowTheFormulas)
{
    EXPECT_NEAR(retrievability(0, 3), 1.0, 1e-12);
    EXPECT_NEAR(retrievability(5, 5), 0.9, 1e-12); // stability is the 90 % point
    EXPECT_NEAR(retrievability(3, 3.173), 0.904698210889, 1e-9);
    EXPECT_NEAR(retrievability(10, 5), 0.825028647325, 1e-9);
    EXPECT_NEAR(intervalDays(5, 0.9), 5.0, 1e-9);
    EXPECT_NEAR(intervalDays(5, 0.8), 11.990131578947, 1e-9);
}

struct Step {
    Rating rating;
    double elapsedDays;
    double difficulty;
    double stability;
};

TEST(Fsrs, SequencesOfRatingsGiveTheWorkedStates)
{
    const std::vector<std::vector<Step>> sequences = {
        // first answers of each rating
        {{Rating::Again, 0, 7.1949, 0.40255}},
        {{Rating::Hard, 0, 6.488305268471, 1.18385}},
        {{Rating::Good, 0, 5.282434422319, 3.173}},
        {{Rating::Easy, 0, 3.224501589371, 15.69105}},
        // good, good three days later, good eight days later
        {{Rating::Good, 0, 5.282434422319, 3.173},
         {Rating::Good, 3, 5.272968, 10.738926},
         {Rating::Good, 8, 5.263545, 28.578575}},
        // missed twice the same day, right the next day
        {{Rating::Again, 0, 7.1949, 0.40255},
         {Rating::Again, 0, 8.082797, 0.201689},
         {Rating::Good, 1, 8.060449, 1.490286}},
        // easy, then hard ten days later (the hard penalty)
        {{Rating::Easy, 0, 3.224502, 15.69105}, {Rating::Hard, 10, 4.318882, 22.466261}},
        // forgotten after five days: the forgetting stability
        {{Rating::Good, 0, 5.282434, 3.173},
         {Rating::Again, 5, 6.796933, 1.183025},
         {Rating::Good, 1, 6.780499, 3.289774}},
        // missed twice, then again ten days later: the cap S/e^(w17·w18) binds
        {{Rating::Again, 0, 7.1949, 0.40255},
         {Rating::Again, 0, 8.082797, 0.201689},
         {Rating::Again, 10, 8.679783, 0.143268}},
        // hard, good the same day, easy two days later
        {{Rating::Hard, 0, 6.488305, 1.18385},
         {Rating::Good, 0, 6.473292, 1.666590},
         {Rating::Easy, 2, 5.888713, 14.235288}},
    };
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        Memory m;
        for (std::size_t k = 0; k < sequences[i].size(); ++k) {
            const Step& s = sequences[i][k];
            m = k == 0 ? initialMemory(s.rating) : nextMemory(m, s.elapsedDays, s.rating);
            EXPECT_NEAR(m.difficulty, s.difficulty, 1e-5) << "sequence " << i << " step " << k;
            EXPECT_NEAR(m.stability, s.stability, 1e-5) << "sequence " << i << " step " << k;
        }
    }
}

TEST(Rating, FollowsVerdictTriesAndTime)
{
    const SpeedLimits limits{3, 8};
    struct Case {
        Verdict verdict;
        int tries;
        double seconds;
        Rating rating;
    };
    const Case cases[] = {
        {Verdict::Wrong, 1, 2, Rating::Again},  {Verdict::Shown, 0, 2, Rating::Again},
        {Verdict::Right, 2, 2, Rating::Again}, // right only after a wrong try
        {Verdict::Right, 1, 9, Rating::Hard},   {Verdict::Right, 1, 8, Rating::Good},
        {Verdict::Right, 1, 3.5, Rating::Good}, {Verdict::Right, 1, 3, Rating::Easy},
        {Verdict::Right, 1, 0, Rating::Good}, // time unknown
    };
    for (const Case& c : cases)
        EXPECT_EQ(ratingFor(c.verdict, c.tries, c.seconds, limits), c.rating)
            << int(c.verdict) << " " << c.tries << " " << c.seconds;
}

TEST(Rating, LimitsGrowWithTheProblemAndShrinkWithTheGrade)
{
    const Classification fact = classify({"mixed", "6 × 7 = ? ", "42"});
    EXPECT_GT(speedLimits(fact, 1).fastSeconds, speedLimits(fact, 4).fastSeconds);
    const Classification written = classify({"column", "46 × 23", "1058"});
    EXPECT_GT(speedLimits(written, 3).slowSeconds, 10 * speedLimits(fact, 3).slowSeconds);
    const Classification both = classify({"mixed", "3 + 5 × 2 = ? ", "13"});
    EXPECT_GT(speedLimits(both, 2).fastSeconds, speedLimits(fact, 2).fastSeconds);
}

Day day(int n) { return Day(days(20000 + n)); }

AnswerRecord answer(const char* problem, const char* result, Verdict verdict, double seconds, int dayNumber,
                    int tries = 1)
{
    return {{"mixed", problem, result}, verdict, tries, seconds, day(dayNumber), 2};
}

TEST(ItemStates, AreAFoldOfTheAnswers)
{
    const std::vector<AnswerRecord> answers = {
        answer("6 × 7 = ? ", "42", Verdict::Wrong, 6, 0),      answer("6 × 7 = ? ", "42", Verdict::Right, 5, 0),
        answer("3 + 5 × 2 = ? ", "13", Verdict::Right, 12, 1), answer("6 × 7 = ? ", "42", Verdict::Right, 2, 1),
        answer("6 × 7 = ? ", "42", Verdict::Skipped, 0, 2), // tells nothing
        answer("第1局 得分199", "", Verdict::Right, 0, 2),  // no skills
    };
    const ItemStates states = rebuildStates(answers);
    ASSERT_EQ(states.size(), 4u); // mul:6x7, mul:5x2, add_sub_20_simple, mixed_paren
    const ItemState& fact = states.at("mul:6x7");
    EXPECT_EQ(fact.reps, 3);
    EXPECT_EQ(fact.lapses, 0); // the first answer is no lapse
    EXPECT_EQ(fact.last, day(1));
    EXPECT_EQ(fact.lastRating, Rating::Easy);
    // Again, Good the same day, Easy a day later, by the formulas.
    Memory m = initialMemory(Rating::Again);
    m = nextMemory(m, 0, Rating::Good);
    m = nextMemory(m, 1, Rating::Easy);
    EXPECT_EQ(fact.memory, m);
    EXPECT_EQ(fact.due, day(1) + days(int(std::lround(m.stability))));

    // Folding the same answers one at a time gives the same states.
    ItemStates oneByOne;
    for (const AnswerRecord& a : answers)
        applyAnswer(oneByOne, a);
    EXPECT_EQ(oneByOne.size(), states.size());
    for (const auto& [key, s] : states)
        EXPECT_EQ(oneByOne.at(key).memory, s.memory) << key;
}

TEST(ItemStates, DueDateIsAtLeastTheNextDayAndCapped)
{
    const ItemState missed = nextState(nullptr, day(0), Rating::Again);
    EXPECT_EQ(missed.due, day(1));
    ItemState strong = nextState(nullptr, day(0), Rating::Easy);
    for (int i = 1; i < 12; ++i)
        strong = nextState(&strong, strong.due, Rating::Easy);
    EXPECT_LE(strong.due - strong.last, days(365));
}

// The notebook lets a problem go once it is known: a week's stability, not
// forgotten since, every item of it.
TEST(ItemStates, KnownNeedsAWeeksStabilityOnEveryItem)
{
    ItemStates states;
    const RecordedProblem problem{"mixed", "6 × 7 = ? ", "42"};
    applyAnswer(states, answer("6 × 7 = ? ", "42", Verdict::Wrong, 6, 0));
    EXPECT_FALSE(isProblemKnown(states, problem, day(0)));
    applyAnswer(states, answer("6 × 7 = ? ", "42", Verdict::Right, 2, 0));
    EXPECT_FALSE(isProblemKnown(states, problem, day(0))) << "right the same day is not yet known";
    applyAnswer(states, answer("6 × 7 = ? ", "42", Verdict::Right, 2, 2));
    applyAnswer(states, answer("6 × 7 = ? ", "42", Verdict::Right, 2, 6));
    EXPECT_GE(states.at("mul:6x7").memory.stability, kKnownStability);
    EXPECT_TRUE(isProblemKnown(states, problem, day(6)));
    EXPECT_FALSE(isProblemKnown(states, problem, day(400))) << "forgotten again after a long time";

    const RecordedProblem mixed{"mixed", "3 + 6 × 7 = ? ", "45"};
    EXPECT_FALSE(isProblemKnown(states, mixed, day(6))) << "its other items are new";
    EXPECT_FALSE(isProblemKnown(states, {"mixed", "第1局", ""}, day(6)));
}

} // namespace
