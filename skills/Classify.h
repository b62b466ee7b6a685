#pragma once
#include "skills/SkillMap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which skills and basic facts a problem exercises, read from the texts the
// record keeps (UTF-8): mixed practice rows ("( 16 + 1 ) × 2 = ? ",
// "? × 3 + 6 = 27 "), column problems ("123 + 597 + 733", "952 − 38",
// "100 ÷ 7" with the answer "14……2"), card deals ("12 9 8 6" with its
// answer), matchstick puzzles ("第1关 0+3=9（移动1根）" with the true
// equation), multiplication blocks ("3412" with "3×4 = 12"), elimination
// equations ("3+4 = 2*(1+2)") and link-game pairs ("4 × 25" / "100").
namespace skills {

struct RecordedProblem {
    std::string_view module; // the record's module name: "mixed", "column", "cards", ...
    std::string_view problem;
    std::string_view answer;
};

struct Features {
    bool carry = false;     // an addition carries in some column
    bool borrow = false;    // a subtraction borrows in some column
    bool remainder = false; // a division leaves a remainder
    bool decimals = false;
    bool brackets = false;       // （） anywhere
    bool squareBrackets = false; // [] or brackets inside brackets
    bool blank = false;          // the unknown stands among the operands
    int maxDigits = 0;           // of the whole part of the longest number
    int operations = 0;
};

struct Classification {
    std::vector<SkillId> skills;    // distinct, in teaching order
    std::vector<std::string> facts; // basic facts recalled, e.g. "add:7+8", "mul:6x7"
    std::vector<std::string> items; // the memory items an answer updates: facts and skill keys
    Features features;
    bool empty() const { return skills.empty(); }
};

// Never throws; a text it cannot read gives an empty classification.
Classification classify(const RecordedProblem& problem);

// A basic fact's item key, or nothing when a op b is not one: single-digit
// addition ("add:7+8"), subtraction back from those sums ("sub:15-8"), the
// 81 products of 1-9 ("mul:6x7") and the divisions back from them
// ("div:42/6"). op is one of + - × ÷ given as '+', '-', '*', '/'.
std::optional<std::string> factKey(char op, int a, int b);

struct Fact {
    char op; // '+', '-', '*', '/'
    int a;
    int b;
    int result;
};
std::optional<Fact> parseFactKey(std::string_view key);

// The skill an item key belongs to: a fact's skill, or the skill the key names.
std::optional<SkillId> skillOfItem(std::string_view item);

// Every fact item of a fact skill, in teaching order (empty for other skills).
std::vector<std::string> factsOf(SkillId id);

} // namespace skills
