/*
 * Holds the fixed table of skills and answers lookups in it by id, by key and by teaching order.
 * Rows stand in the order of the SkillId values, which lets skill() index directly and
 * taughtBefore() compare ids without reading grade or term. A new skill therefore needs its enum
 * value and its row at the same position. Nothing here changes at run time, so the spans and
 * references handed out stay valid while the program runs.
 */
#include "skills/SkillMap.h"

#include <array>

namespace skills {
namespace {

using enum SkillId;

// Each Skill holds only a span of its prerequisites, so the lists need to be named arrays that
// live as long as the table.
constexpr SkillId kAfterAddSub10[] = {AddSub10};
constexpr SkillId kAfterAdd20Carry[] = {Add20Carry};
constexpr SkillId kAfterAddSub20Simple[] = {AddSub20Simple};
constexpr SkillId kAfterAddSub100Simple[] = {AddSub100Simple};
// Only direct prerequisites are listed; AddSub10, for example, is reached through Add20Carry.
constexpr SkillId kAfter100Carry[] = {AddSub100Simple, Add20Carry, Sub20Borrow};
constexpr SkillId kAfterMulTable[] = {MulTable};
constexpr SkillId kAfterDivTable[] = {DivTable};
constexpr SkillId kAfterMixedParen[] = {AddSub100Carry, DivTable};
constexpr SkillId kAfterAddSubMulti[] = {AddSub100Carry};
constexpr SkillId kAfterMulBy1Digit[] = {MulTable, AddSub100Carry};
constexpr SkillId kAfterDivBy1Digit[] = {DivRemainder, MulBy1Digit};
constexpr SkillId kAfterMul2By2[] = {MulBy1Digit, AddSubMulti};
constexpr SkillId kAfterMul3By2[] = {Mul2By2};
constexpr SkillId kAfterDivBy2Digit[] = {DivBy1Digit, Mul2By2};
constexpr SkillId kAfterMixedBrackets[] = {MixedParen, Mul3By2, DivBy2Digit};
constexpr SkillId kAfterDecimalAddSub[] = {AddSubMulti};
constexpr SkillId kAfterDecimalMulDiv[] = {DecimalAddSub, Mul3By2, DivBy2Digit};
constexpr SkillId kAfterSimpleEquation[] = {MixedBrackets, DecimalMulDiv};

// Every prerequisite stands in an earlier row, so one pass from the top meets each skill after
// those it builds on. Grade and term never go down from row to row either, and a row moved against
// that would make taughtBefore() wrong.
const std::array<Skill, kSkillCount> kSkills = {{
    {AddSub10, "add_sub_10", "10以内加减", 1, Term::First, {}, true, 3},
    {AddSub20Simple, "add_sub_20_simple", "20以内不进位加法、不退位减法", 1, Term::First, kAfterAddSub10, false, 4},
    {Add20Carry, "add_20_carry", "20以内进位加法", 1, Term::First, kAfterAddSub10, true, 3},
    {Sub20Borrow, "sub_20_borrow", "20以内退位减法", 1, Term::Second, kAfterAdd20Carry, true, 3},
    {AddSub100Simple, "add_sub_100_simple", "100以内加减（不进位/不退位）", 1, Term::Second, kAfterAddSub20Simple,
     false, 6},
    {AddSub100Carry, "add_sub_100_carry", "100以内加减（进位/退位）", 2, Term::First, kAfter100Carry, false, 10},
    {MulTable, "mul_table", "表内乘法", 2, Term::First, kAfterAddSub100Simple, true, 3},
    {DivTable, "div_table", "表内除法", 2, Term::Second, kAfterMulTable, true, 3},
    {DivRemainder, "div_remainder", "有余数除法", 2, Term::Second, kAfterDivTable, false, 8},
    {MixedParen, "mixed_paren", "混合运算（含小括号）", 2, Term::Second, kAfterMixedParen, false, 20},
    {AddSubMulti, "add_sub_multi", "万以内加减", 3, Term::First, kAfterAddSubMulti, false, 30},
    {MulBy1Digit, "mul_by_1_digit", "多位数乘一位数", 3, Term::First, kAfterMulBy1Digit, false, 25},
    {DivBy1Digit, "div_by_1_digit", "除数是一位数的除法", 3, Term::Second, kAfterDivBy1Digit, false, 40},
    {Mul2By2, "mul_2_by_2", "两位数乘两位数", 3, Term::Second, kAfterMul2By2, false, 45},
    {Mul3By2, "mul_3_by_2", "三位数乘两位数", 4, Term::First, kAfterMul3By2, false, 60},
    {DivBy2Digit, "div_by_2_digit", "除数是两位数的除法", 4, Term::First, kAfterDivBy2Digit, false, 60},
    {MixedBrackets, "mixed_brackets", "四则混合运算（含中括号）", 4, Term::Second, kAfterMixedBrackets, false, 60},
    {DecimalAddSub, "decimal_add_sub", "小数加减", 4, Term::Second, kAfterDecimalAddSub, false, 25},
    {DecimalMulDiv, "decimal_mul_div", "小数乘除", 5, Term::First, kAfterDecimalMulDiv, false, 50},
    {SimpleEquation, "simple_equation", "简易方程", 5, Term::First, kAfterSimpleEquation, false, 45},
}};

} // namespace

std::span<const Skill> skillMap() { return kSkills; }

// No range check: the id must be one of the enum's values, not a number cast from elsewhere.
const Skill& skill(SkillId id) { return kSkills[std::size_t(id)]; }

// Compares the whole key exactly, case included; an unknown or empty key gives nullopt.
std::optional<SkillId> skillByKey(std::string_view key)
{
    for (const Skill& s : kSkills)
        if (s.key == key)
            return s.id;
    return std::nullopt;
}

bool taughtBefore(SkillId a, SkillId b) { return a < b; }

} // namespace skills
