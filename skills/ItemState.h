#pragma once
#include "skills/Classify.h"
#include "skills/Fsrs.h"

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

// What the record's answers say about each item: a memory state per fact and
// per skill, rebuilt from the answers in order (a pure fold) or kept up to
// date one answer at a time.
namespace skills {

using Day = std::chrono::sys_days; // the child's own calendar day

enum class Verdict {
    Right,
    Wrong,
    Shown,  // a hint, a demonstration, the answer shown
    Skipped // not answered: tells nothing
};
// "right", "wrong", "shown", "skipped" as the record stores them; anything
// else is Skipped.
Verdict verdictFromText(std::string_view text);

// One answer as the record holds it.
struct AnswerRecord {
    RecordedProblem problem;
    Verdict verdict = Verdict::Skipped;
    int tries = 1;      // answers given; right after a wrong try is not known yet
    double seconds = 0; // time to the (last) answer; 0 or less when unknown
    Day day{};          // the child's calendar day of the answer
    int grade = 1;      // the child's grade then, 1-6
};

// Answer-time limits of a problem for a grade: at most fastSeconds is easy,
// more than slowSeconds is hard.
struct SpeedLimits {
    double fastSeconds = 0;
    double slowSeconds = 0;
};
SpeedLimits speedLimits(const Classification& problem, int grade);

// Wrong or shown → again; right after wrong tries → again; right but slow →
// hard; right → good; right and fast → easy. An unknown time rates good.
Rating ratingFor(Verdict verdict, int tries, double seconds, const SpeedLimits& limits);

struct ItemState {
    Memory memory;
    Day last{}; // the day of the last answer
    Day due{};  // when it should be asked again
    int reps = 0;
    int lapses = 0; // answers rated again after the first
    Rating lastRating = Rating::Again;
};

// An item's state after one more rating (first is true for a new item).
ItemState nextState(const ItemState* previous, Day day, Rating rating, const FsrsParameters& p = {});

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using ItemStates = std::unordered_map<std::string, ItemState, StringHash, std::equal_to<>>;

// Updates every item the answer's problem exercises; returns how many (0 for
// a skipped answer or a problem without skills).
int applyAnswer(ItemStates& states, const AnswerRecord& answer, const FsrsParameters& p = {});
// The same with the classification already at hand.
int applyAnswer(ItemStates& states, const AnswerRecord& answer, const Classification& problem,
                const FsrsParameters& p = {});

// Every state from the answers, oldest first.
ItemStates rebuildStates(std::span<const AnswerRecord> answers, const FsrsParameters& p = {});

inline constexpr double kKnownStability = 7; // days: still recalled a week later
inline constexpr double kKnownRetrievability = 0.85;

double retrievabilityOn(const ItemState& state, Day day);
// Known: a week's stability and not forgotten since. The notebook lets a
// problem go once every item of it is known.
bool isKnown(const ItemState& state, Day day);
bool isProblemKnown(const ItemStates& states, const RecordedProblem& problem, Day day);
bool isDue(const ItemState& state, Day day);

// How far a skill is learnt on a day, 0 (nothing seen) to 1 (all known):
// the mean over its items (a fact skill's facts, or its one item) of
// R·min(1, S/kKnownStability).
double mastery(const ItemStates& states, SkillId id, Day day);

} // namespace skills
