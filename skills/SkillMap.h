#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The arithmetic skills of the primary curriculum that the modules practise,
// in teaching order, with the grade and term where each is taught and the
// skills it builds on.
namespace skills {

enum class Term : std::uint8_t {
    First, // 上
    Second // 下
};

// In teaching order; the order is also the order of skillMap().
enum class SkillId : std::uint8_t {
    AddSub10,        // 10以内加减
    AddSub20Simple,  // 20以内不进位加法、不退位减法
    Add20Carry,      // 20以内进位加法
    Sub20Borrow,     // 20以内退位减法
    AddSub100Simple, // 100以内加减（不进位/不退位）
    AddSub100Carry,  // 100以内加减（进位/退位）
    MulTable,        // 表内乘法
    DivTable,        // 表内除法
    DivRemainder,    // 有余数除法
    MixedParen,      // 混合运算（含小括号）
    AddSubMulti,     // 万以内加减
    MulBy1Digit,     // 多位数乘一位数
    DivBy1Digit,     // 除数是一位数的除法
    Mul2By2,         // 两位数乘两位数
    Mul3By2,         // 三位数乘两位数
    DivBy2Digit,     // 除数是两位数的除法
    MixedBrackets,   // 四则混合运算（含中括号）
    DecimalAddSub,   // 小数加减
    DecimalMulDiv,   // 小数乘除
    SimpleEquation,  // 简易方程
};
inline constexpr int kSkillCount = int(SkillId::SimpleEquation) + 1;

struct Skill {
    SkillId id;
    std::string_view key;  // stable ASCII name, stored in files
    std::string_view name; // as a teacher names it (UTF-8)
    int grade;             // 1-6
    Term term;
    std::span<const SkillId> prerequisites;
    // Practised fact by fact (each basic fact is an item of its own); every
    // other skill is one item, named by its key.
    bool byFacts;
    // Seconds a child of that grade takes for one problem of the skill, which
    // the answer-time thresholds scale from.
    double typicalSeconds;
};

// Every skill, in teaching order (grade, term, then the order of SkillId).
std::span<const Skill> skillMap();
const Skill& skill(SkillId id);
std::optional<SkillId> skillByKey(std::string_view key);

// Whether a is taught before b (earlier grade or term, or earlier in the
// same term).
bool taughtBefore(SkillId a, SkillId b);

} // namespace skills
