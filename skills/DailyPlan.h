#pragma once
#include "skills/ItemState.h"
#include "skills/ProblemMaker.h"

#include <cstdint>
#include <vector>

// The plan of 今日练习: one short set (about five minutes) made from the
// child's item states. Items due for review come first, then the weakest
// skill of the child's grade, then a few problems of the next skill whose
// prerequisites are known. A child without a record starts at the beginning
// of the grade; the first sets also try a few earlier skills that the
// grade's first skill builds on, so that a weak one is found and taken first.
namespace skills {

enum class PlanReason {
    Review,  // due today or earlier
    Weakest, // the skill being learnt
    Next,    // the next skill, a first taste
    Probe    // an earlier skill nothing is known of yet
};

struct PlannedProblem {
    PlanReason reason = PlanReason::Weakest;
    MadeProblem made; // made.item is the item it is for
};

struct PlanRequest {
    Day today{};
    int grade = 1; // 1-6
    Term term = Term::First;
    std::uint32_t seed = 1; // the same request and seed give the same set
    int size = 0;           // problems; 0 for the grade's own (15 in grade 1 … 30 in grade 6)
};

struct Plan {
    std::vector<PlannedProblem> problems;
    std::optional<SkillId> weakest;
    std::optional<SkillId> next;
};

int setSizeForGrade(int grade);

// The skills of a grade up to its term, in teaching order (for grade 6,
// which learns no new skill of these: grade 5's).
std::vector<SkillId> gradeSkills(int grade, Term term);

// Whether a skill counts as learnt (mastery of at least kKnownMastery).
inline constexpr double kKnownMastery = 0.9;
bool isSkillKnown(const ItemStates& states, SkillId id, Day day);

Plan planToday(const ItemStates& states, const PlanRequest& request);

} // namespace skills
