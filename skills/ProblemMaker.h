#pragma once
#include "skills/SkillMap.h"

#include <optional>
#include <random>
#include <string>
#include <string_view>

// Problems a teacher would set for a skill: no × 1, ÷ 1, 1 ×, n ÷ n, 0 ×,
// + 0 or − 0 and no answer 0, unless a fact asked for by name is one.
// Texts are in the record's form: mental problems as the mixed practice
// writes them ("7 + 8 = ? ", "( 12 + 6 ) ÷ 3 = ? ", "? × 3 + 6 = 27 "),
// written ones as the column practice does ("46 × 23", "100 ÷ 7" with the
// answer "14……2"). The same seed gives the same problems.
namespace skills {

enum class ProblemForm {
    Mental, // module "mixed"
    Column  // module "column"
};

struct MadeProblem {
    ProblemForm form = ProblemForm::Mental;
    std::string problem;
    std::string answer;
    SkillId skill = SkillId::AddSub10;
    std::string item; // the item it was made for: a fact key or the skill's key
    std::string_view module() const { return form == ProblemForm::Column ? "column" : "mixed"; }
};

MadeProblem makeProblem(SkillId id, std::mt19937& random);
// A problem for one item: the fact itself, or a problem of the skill the key
// names; nothing for an unknown key.
std::optional<MadeProblem> makeItemProblem(std::string_view item, std::mt19937& random);

} // namespace skills
