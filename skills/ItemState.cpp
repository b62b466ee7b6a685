/*
 * Turns recorded answers into a memory state per item, and reads those states back as due, known
 * or mastered. An answer is classified into items, its time is compared with limits summed over
 * them, and the one resulting rating moves each item's state through the memory model. Answers
 * must be applied oldest first, because a day before the last one counts as no time passed.
 */
#include "skills/ItemState.h"

#include <algorithm>
#include <cmath>

namespace skills {
namespace {

struct FactLimits {
    double fast;
    double slow;
};
// Recall of a basic fact by grade: younger children write more slowly.
constexpr FactLimits kFactLimits[] = {{3, 10}, {2.5, 8}, {2, 6}, {1.5, 5}, {1.5, 5}, {1.5, 5}};

// Negative when the second day is earlier; callers raise that to 0.
int days(Day from, Day to) { return int((to - from).count()); }

} // namespace

// Unrecognised text becomes Skipped, which applyAnswer ignores, so it changes no state.
Verdict verdictFromText(std::string_view text)
{
    if (text == "right")
        return Verdict::Right;
    if (text == "wrong")
        return Verdict::Wrong;
    if (text == "shown")
        return Verdict::Shown;
    return Verdict::Skipped;
}

// Limits add up over the items, as a problem takes time for each of them. An item that is neither
// a fact nor a skill key adds nothing.
SpeedLimits speedLimits(const Classification& problem, int grade)
{
    grade = std::clamp(grade, 1, 6);
    SpeedLimits limits;
    for (const std::string& item : problem.items) {
        if (parseFactKey(item)) {
            limits.fastSeconds += kFactLimits[grade - 1].fast;
            limits.slowSeconds += kFactLimits[grade - 1].slow;
            continue;
        }
        const auto id = skillByKey(item);
        if (!id)
            continue;
        const Skill& s = skill(*id);
        // A tenth less time for each grade past the skill's own, down to 0.6. A skill of 20
        // typical seconds, two grades later, gets 8 fast and 24 slow seconds.
        const double later = std::max(0.6, 1 - 0.1 * std::max(0, grade - s.grade));
        limits.fastSeconds += 0.5 * s.typicalSeconds * later;
        limits.slowSeconds += 1.5 * s.typicalSeconds * later;
    }
    return limits;
}

// A shown answer or a second try rates as Again whatever the time. Zero or negative seconds say
// nothing about speed, so a right answer then stays Good.
Rating ratingFor(Verdict verdict, int tries, double seconds, const SpeedLimits& limits)
{
    if (verdict != Verdict::Right || tries > 1)
        return Rating::Again;
    if (seconds <= 0)
        return Rating::Good;
    if (seconds <= limits.fastSeconds)
        return Rating::Easy;
    if (seconds > limits.slowSeconds)
        return Rating::Hard;
    return Rating::Good;
}

ItemState nextState(const ItemState* previous, Day day, Rating rating, const FsrsParameters& p)
{
    ItemState state;
    if (previous) {
        state = *previous;
        state.memory = nextMemory(previous->memory, std::max(0, days(previous->last, day)), rating, p);
        // Only an item with an earlier state can lapse; a miss on the first answer is not counted.
        state.lapses += rating == Rating::Again ? 1 : 0;
    } else {
        state.memory = initialMemory(rating, p);
    }
    state.reps += 1;
    state.last = day;
    state.lastRating = rating;
    const double interval = std::min(p.maximumInterval, intervalDays(state.memory.stability, p.desiredRetention));
    // At least one day, so an item missed today is due tomorrow. With default parameters, a first
    // Good (stability 3.173) is due in 3 days and a first Easy (15.69) in 16.
    state.due = day + std::chrono::days(std::max(1, int(std::lround(interval))));
    return state;
}

// Returns how many items were updated, 0 when the answer is ignored. All items of the problem
// share one rating, so a single miss marks each of them as Again.
int applyAnswer(ItemStates& states, const AnswerRecord& answer, const Classification& problem, const FsrsParameters& p)
{
    if (answer.verdict == Verdict::Skipped || problem.items.empty())
        return 0;
    const Rating rating = ratingFor(answer.verdict, answer.tries, answer.seconds, speedLimits(problem, answer.grade));
    for (const std::string& item : problem.items) {
        auto found = states.find(item);
        if (found == states.end())
            states.emplace(item, nextState(nullptr, answer.day, rating, p));
        else
            found->second = nextState(&found->second, answer.day, rating, p);
    }
    return int(problem.items.size());
}

int applyAnswer(ItemStates& states, const AnswerRecord& answer, const FsrsParameters& p)
{
    if (answer.verdict == Verdict::Skipped)
        return 0;
    return applyAnswer(states, answer, classify(answer.problem), p);
}

ItemStates rebuildStates(std::span<const AnswerRecord> answers, const FsrsParameters& p)
{
    ItemStates states;
    for (const AnswerRecord& answer : answers)
        applyAnswer(states, answer, p);
    return states;
}

double retrievabilityOn(const ItemState& state, Day day)
{
    return retrievability(std::max(0, days(state.last, day)), state.memory.stability);
}

// Needs both a stable memory and good recall on the given day, so an item left alone long enough
// stops being known.
bool isKnown(const ItemState& state, Day day)
{
    return state.reps > 0 && state.lastRating != Rating::Again && state.memory.stability >= kKnownStability
        && retrievabilityOn(state, day) >= kKnownRetrievability;
}

bool isProblemKnown(const ItemStates& states, const RecordedProblem& problem, Day day)
{
    const Classification c = classify(problem);
    // Without this test all_of would call a problem with no items known.
    if (c.items.empty())
        return false;
    return std::all_of(c.items.begin(), c.items.end(), [&](const std::string& item) {
        const auto found = states.find(item);
        return found != states.end() && isKnown(found->second, day);
    });
}

bool isDue(const ItemState& state, Day day) { return state.due <= day; }

namespace {

// Between 0 and 1: an item at half of kKnownStability with recall 0.9 counts 0.45, and one never
// seen counts 0.
double strength(const ItemStates& states, std::string_view item, Day day)
{
    const auto found = states.find(item);
    if (found == states.end())
        return 0;
    const ItemState& s = found->second;
    return retrievabilityOn(s, day) * std::min(1.0, s.memory.stability / kKnownStability);
}

} // namespace

// Unseen facts count as 0 in the average, so 10 perfect facts out of 40 give 0.25.
double mastery(const ItemStates& states, SkillId id, Day day)
{
    if (!skill(id).byFacts)
        return strength(states, skill(id).key, day);
    const std::vector<std::string> facts = factsOf(id);
    double sum = 0;
    for (const std::string& f : facts)
        sum += strength(states, f, day);
    return facts.empty() ? 0 : sum / double(facts.size());
}

} // namespace skills
