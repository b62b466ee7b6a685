/*
 * Builds one arithmetic problem with its answer, starting from a skill or an item key. A skill id
 * indexes a table of maker functions; each maker draws operands within ranges that enforce the
 * skill's condition (a carry, a borrow, a remainder) and passes text and answer to mental() or
 * column(). A fact key skips the makers and is written out directly. The generator is the only
 * state carried between calls, so adding, dropping or reordering a draw changes what a seed gives
 * from there on. Ranges passed to pick() must not be empty: with high one below low it would take
 * a modulo by zero.
 */
#include "skills/ProblemMaker.h"

#include "skills/Classify.h"

#include <array>
#include <cstdint>

namespace skills {
namespace {

// Own draws rather than the standard distributions, whose results differ
// between libraries: a seed must give the same set everywhere.
int pick(std::mt19937& random, int low, int high) { return low + int(random() % std::uint32_t(high - low + 1)); }

bool chance(std::mt19937& random, int inHundred) { return pick(random, 1, 100) <= inHundred; }

std::string num(long long n) { return std::to_string(n); }

// A value in hundredths written as a decimal: 325 → "3.25", 250 → "2.5", 300 → "3".
std::string hundredths(long long n)
{
    // Expects n of 0 or more. The tens digit is written even when it is 0, so 305 gives "3.05";
    // only a last 0 is dropped.
    std::string text = num(n / 100);
    const long long cents = n % 100;
    if (cents != 0) {
        text += '.';
        text += char('0' + cents / 10);
        if (cents % 10 != 0)
            text += char('0' + cents % 10);
    }
    return text;
}

// Adds the " = ? " ending itself, so callers pass the bare expression. The item starts as the
// skill's key; factProblem() and makeProblem() replace it where the item is a single fact.
MadeProblem mental(std::string expression, long long answer, SkillId id)
{
    return {ProblemForm::Mental, expression + " = ? ", num(answer), id, std::string(skill(id).key)};
}

MadeProblem column(std::string expression, std::string answer, SkillId id)
{
    return {ProblemForm::Column, std::move(expression), std::move(answer), id, std::string(skill(id).key)};
}

std::string op(long long a, const char* sign, long long b) { return num(a) + " " + sign + " " + num(b); }

MadeProblem factProblem(const Fact& f, SkillId id, std::string key)
{
    const char* sign = f.op == '+' ? "+" : f.op == '-' ? "-" : f.op == '*' ? "×" : "÷";
    MadeProblem made = mental(op(f.a, sign, f.b), f.result, id);
    made.item = std::move(key);
    return made;
}

// Both forms share one draw: sum 8 and a 3 give 3 + 5 or 8 - 3. As a stays between 1 and sum - 1,
// neither operand nor the answer can be 0.
MadeProblem addSub10(std::mt19937& r)
{
    const int sum = pick(r, 3, 10);
    const int a = pick(r, 1, sum - 1);
    if (chance(r, 50))
        return mental(op(a, "+", sum - a), sum, SkillId::AddSub10);
    return mental(op(sum, "-", a), sum - a, SkillId::AddSub10);
}

MadeProblem addSub20Simple(std::mt19937& r)
{
    const int units = pick(r, 1, 8);
    // Units and b together reach at most 9, so the addition never carries, and taking b off again
    // never borrows: units 6 allows b up to 3, as in 16 + 3 or 19 - 3.
    const int b = pick(r, 1, 9 - units);
    if (chance(r, 50))
        return mental(op(10 + units, "+", b), 10 + units + b, SkillId::AddSub20Simple);
    return mental(op(10 + units + b, "-", b), 10 + units, SkillId::AddSub20Simple);
}

MadeProblem add20Carry(std::mt19937& r)
{
    const int a = pick(r, 2, 9);
    // The lower bound forces a sum of at least 11: a = 2 leaves only 9, a = 9 allows 2 to 9.
    const int b = pick(r, 11 - a, 9);
    return mental(op(a, "+", b), a + b, SkillId::Add20Carry);
}

MadeProblem sub20Borrow(std::mt19937& r)
{
    const int a = pick(r, 11, 18);
    // a - 9 is one more than the units of a, so the units always fall short and a borrow is
    // needed. For a = 13, b runs from 4 to 9 and the answer stays a single digit.
    const int b = pick(r, a - 9, 9);
    return mental(op(a, "-", b), a - b, SkillId::Sub20Borrow);
}

MadeProblem addSub100Simple(std::mt19937& r)
{
    const int tens = pick(r, 2, 8), units = pick(r, 0, 8);
    const int a = tens * 10 + units;
    switch (pick(r, 0, 2)) {
    case 0: {
        const int b = pick(r, 1, 9 - units);
        return mental(op(a, "+", b), a + b, SkillId::AddSub100Simple);
    }
    case 1: {
        const int b = pick(r, 1, 9 - tens) * 10;
        return mental(op(a, "+", b), a + b, SkillId::AddSub100Simple);
    }
    default: {
        // For a round a there are no units to take away, and max() keeps the range from being
        // empty; the drawn b is then ignored and a ten is subtracted instead, so a = 40 becomes 50
        // - 10.
        const int b = pick(r, 1, std::max(1, units));
        return units == 0 ? mental(op(a + 10, "-", 10), a, SkillId::AddSub100Simple)
                          : mental(op(a, "-", b), a - b, SkillId::AddSub100Simple);
    }
    }
}

MadeProblem addSub100Carry(std::mt19937& r)
{
    if (chance(r, 50)) {
        const int a = pick(r, 2, 7) * 10 + pick(r, 2, 9);
        // The tens add up to at most 8, leaving room for the carry, and the units to at least 11.
        // With a = 47, b has 1 to 4 tens and 4 to 9 units, so the largest sum is 47 + 49 = 96.
        const int b = pick(r, 1, 8 - a / 10) * 10 + pick(r, 11 - a % 10, 9);
        return mental(op(a, "+", b), a + b, SkillId::AddSub100Carry);
    }
    const int a = pick(r, 3, 9) * 10 + pick(r, 0, 7);
    // The units of b exceed those of a, which forces the borrow. Its tens stay at least two below,
    // so one ten is left after borrowing and the smallest answer is 30 - 19 = 11.
    const int b = pick(r, 0, a / 10 - 2) * 10 + pick(r, a % 10 + 1, 9);
    return mental(op(a, "-", b), a - b, SkillId::AddSub100Carry);
}

MadeProblem mulTable(std::mt19937& r)
{
    const int a = pick(r, 2, 9), b = pick(r, 2, 9);
    return mental(op(a, "×", b), a * b, SkillId::MulTable);
}

MadeProblem divTable(std::mt19937& r)
{
    const int b = pick(r, 2, 9), q = pick(r, 2, 9);
    return mental(op(b * q, "÷", b), q, SkillId::DivTable);
}

MadeProblem divRemainder(std::mt19937& r)
{
    // The dividend is built from the quotient and a remainder of 1 to b - 1, so there is always a
    // remainder smaller than the divisor: b = 7, q = 4, rest = 3 gives 31 ÷ 7 and "4……3".
    const int b = pick(r, 3, 9), q = pick(r, 2, 9), rest = pick(r, 1, b - 1);
    return column(op(b * q + rest, "÷", b), num(q) + "……" + num(rest), SkillId::DivRemainder);
}

MadeProblem mixedParen(std::mt19937& r)
{
    const int a = pick(r, 2, 9), b = pick(r, 2, 9), c = pick(r, 2, 9);
    switch (pick(r, 0, 3)) {
    case 0: {
        const int d = pick(r, 2, 30);
        return mental(num(d) + " + " + op(a, "×", b), d + a * b, SkillId::MixedParen);
    }
    case 1: // ( a + b ) × c, the sum kept within the tables
        return mental("( " + op(a, "+", b) + " ) × " + num(c), (a + b) * c, SkillId::MixedParen);
    case 2: {
        // Stops one short of the product, so the answer is at least 1.
        const int d = pick(r, 1, a * b - 1);
        return mental(op(a, "×", b) + " - " + num(d), a * b - d, SkillId::MixedParen);
    }
    default: {
        const int d = pick(r, 2, 40);
        return mental(op(a * b, "÷", b) + " + " + num(d), a + d, SkillId::MixedParen);
    }
    }
}

MadeProblem addSubMulti(std::mt19937& r)
{
    const int a = pick(r, 150, 899);
    if (chance(r, 50)) { // with a carry from the units, which is what the skill is about
        // For a = 347 the units run from 3 to 9, enough to carry. An a ending in 0 cannot carry
        // from the units, and 10 - 0 would start the range above 9, so there any unit but 0 is
        // taken.
        const int units = a % 10 == 0 ? pick(r, 1, 9) : pick(r, 10 - a % 10, 9);
        const int b = pick(r, 10, 89) * 10 + units;
        return column(op(a, "+", b), num(a + b), SkillId::AddSubMulti);
    }
    // a is at least 150, so the range is never empty, and the difference is at least 11.
    const int b = pick(r, 101, a - 11);
    return column(op(a, "-", b), num(a - b), SkillId::AddSubMulti);
}

MadeProblem mulBy1Digit(std::mt19937& r)
{
    const int a = chance(r, 50) ? pick(r, 12, 99) : pick(r, 102, 999);
    const int b = pick(r, 2, 9);
    return column(op(a, "×", b), num(a * b), SkillId::MulBy1Digit);
}

MadeProblem divBy1Digit(std::mt19937& r)
{
    const int b = pick(r, 2, 9);
    const int q = pick(r, 11, 999 / b);
    const int rest = chance(r, 50) ? 0 : pick(r, 1, b - 1);
    const long long a = (long long)b * q + rest;
    // The remainder can push the dividend past three digits: b = 9, q = 111, rest = 4 makes 1003.
    // The remainder is then dropped, giving 999 ÷ 9 = 111, which fits because q is at most 999 /
    // b.
    if (a > 999)
        return column(op(b * q, "÷", b), num(q), SkillId::DivBy1Digit);
    return column(op(a, "÷", b), rest == 0 ? num(q) : num(q) + "……" + num(rest), SkillId::DivBy1Digit);
}

// Moves a multiple of ten up by one, so high must not itself end in 0 or the result could pass it;
// the callers use 98 and 998.
int notRound(std::mt19937& r, int low, int high)
{
    int n = pick(r, low, high);
    return n % 10 == 0 ? n + 1 : n;
}

MadeProblem mul2By2(std::mt19937& r)
{
    const int a = notRound(r, 12, 98), b = notRound(r, 12, 98);
    return column(op(a, "×", b), num(a * b), SkillId::Mul2By2);
}

MadeProblem mul3By2(std::mt19937& r)
{
    const int a = notRound(r, 102, 998), b = notRound(r, 12, 98);
    return column(op(a, "×", b), num((long long)a * b), SkillId::Mul3By2);
}

MadeProblem divBy2Digit(std::mt19937& r)
{
    const int b = notRound(r, 12, 98);
    // The quotient has at most two digits, so the largest dividend is 98 × 99 + 97 = 9799.
    const int q = pick(r, 2, std::min(99, 9999 / b - 1));
    const int rest = chance(r, 50) ? 0 : pick(r, 1, b - 1);
    const int a = b * q + rest;
    return column(op(a, "÷", b), rest == 0 ? num(q) : num(q) + "……" + num(rest), SkillId::DivBy2Digit);
}

MadeProblem mixedBrackets(std::mt19937& r)
{
    const int a = pick(r, 2, 9), b = pick(r, 2, 9);
    if (chance(r, 50)) { // a × [ ( b + c ) - d ]
        // d stays below b + c, so the bracket is at least 1 and the answer at least a.
        const int c = pick(r, 2, 20), d = pick(r, 1, b + c - 1);
        return mental(num(a) + " × [ ( " + op(b, "+", c) + " ) - " + num(d) + " ]", a * (b + c - d),
                      SkillId::MixedBrackets);
    }
    // [ e - ( c - d ) ] ÷ b, made to come out: the bracket is b × q
    const int q = pick(r, 2, 9), d = pick(r, 1, 9), c = d + pick(r, 2, 9);
    // Adding c - d back cancels the subtraction inside the bracket. With b = 4, q = 5, d = 3, c =
    // 9, e is 26 and [ 26 - ( 9 - 3 ) ] ÷ 4 is 20 ÷ 4 = 5.
    const int e = b * q + (c - d);
    return mental("[ " + num(e) + " - ( " + op(c, "-", d) + " ) ] ÷ " + num(b), q, SkillId::MixedBrackets);
}

MadeProblem decimalAddSub(std::mt19937& r)
{
    // Times 10 leaves one decimal at most, so 325 becomes 32.5 instead of 3.25 and operands of
    // different lengths can meet.
    const long long a = pick(r, 11, 999) * (chance(r, 50) ? 10 : 1); // in hundredths
    long long b = pick(r, 11, 999) * (chance(r, 50) ? 10 : 1);
    // Two whole numbers would leave no decimal to practise, so 3 and 4 become 3 and 4.05.
    if (a % 100 == 0 && b % 100 == 0)
        b += 5;
    MadeProblem made = mental("", 0, SkillId::DecimalAddSub);
    // Equal values are always added, as their difference would be 0; otherwise the larger goes
    // first to keep the answer positive.
    if (chance(r, 50) || a == b) {
        made.problem = hundredths(a) + " + " + hundredths(b) + " = ? ";
        made.answer = hundredths(a + b);
    } else {
        made.problem = hundredths(std::max(a, b)) + " - " + hundredths(std::min(a, b)) + " = ? ";
        made.answer = hundredths(std::max(a, b) - std::min(a, b));
    }
    return made;
}

// A value in ten-thousandths written as a decimal.
std::string tenThousandths(long long n)
{
    std::string text = num(n / 10000);
    if (n % 10000 != 0) {
        // The added 10000 keeps leading zeros and substr(1) removes its 1 again: 12050 leaves
        // 2050, digits "2050", then "205", and the text is "1.205". The remainder is not 0, so the
        // loop below stops at a digit.
        std::string digits = std::to_string(10000 + n % 10000).substr(1);
        while (digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return text;
}

MadeProblem decimalMulDiv(std::mt19937& r)
{
    // Tenths by a whole number or by tenths, or the division back from it;
    // all values in hundredths, so products come in ten-thousandths.
    int tenths = pick(r, 2, 99);
    if (tenths % 10 == 0)
        tenths += 3;
    const long long a = tenths * 10;
    const long long b = chance(r, 50) ? pick(r, 2, 9) * 100 : pick(r, 2, 9) * 10;
    MadeProblem made = mental("", 0, SkillId::DecimalMulDiv);
    if (chance(r, 50)) {
        // Times 100 turns hundredths into ten-thousandths, the unit a * b already has. For a = 250
        // and b = 30 this reads 2.5 × 0.3 with 7500, or 0.75, as the answer; the other branch asks
        // 0.75 ÷ 0.3.
        made.problem = tenThousandths(a * 100) + " × " + tenThousandths(b * 100) + " = ? ";
        made.answer = tenThousandths(a * b);
    } else {
        made.problem = tenThousandths(a * b) + " ÷ " + tenThousandths(b * 100) + " = ? ";
        made.answer = tenThousandths(a * 100);
    }
    return made;
}

MadeProblem simpleEquation(std::mt19937& r)
{
    // x is drawn first and the right-hand side computed from it, so the solution is always whole.
    // The minus form needs x * a above b; with x = 2, a = 3, b = 10 it falls back to 3 × ? + 10 =
    // 16.
    const int x = pick(r, 2, 15), a = pick(r, 2, 9), b = pick(r, 2, 30);
    MadeProblem made = mental("", x, SkillId::SimpleEquation);
    if (chance(r, 50))
        made.problem = "? × " + num(a) + " + " + num(b) + " = " + num(x * a + b) + " ";
    else if (x * a > b)
        made.problem = num(a) + " × ? - " + num(b) + " = " + num(x * a - b) + " ";
    else
        made.problem = num(a) + " × ? + " + num(b) + " = " + num(x * a + b) + " ";
    return made;
}

using Maker = MadeProblem (*)(std::mt19937&);
// Indexed by SkillId, so the order must match the enum. A swapped pair still compiles but yields
// problems of the wrong skill, and a missing entry leaves a null pointer at the end.
constexpr std::array<Maker, kSkillCount> kMakers = {
    addSub10, addSub20Simple, add20Carry,    sub20Borrow,   addSub100Simple, addSub100Carry, mulTable,
    divTable, divRemainder,   mixedParen,    addSubMulti,   mulBy1Digit,     divBy1Digit,    mul2By2,
    mul3By2,  divBy2Digit,    mixedBrackets, decimalAddSub, decimalMulDiv,   simpleEquation,
};

} // namespace

MadeProblem makeProblem(SkillId id, std::mt19937& random)
{
    MadeProblem made = kMakers[std::size_t(id)](random);
    if (skill(id).byFacts) { // the item is the fact itself
        // The maker knows only its skill, so the fact's key is read back from the finished text.
        // If classify() finds no fact, the item stays the skill's key.
        const Classification c = classify({made.module(), made.problem, made.answer});
        if (!c.facts.empty())
            made.item = c.facts.front();
    }
    return made;
}

// A fact key uses no draws and gives the same problem each time, filed under the very key passed
// in. A skill key gives a fresh random problem, which for a skill practised by facts carries the
// key of the fact drawn.
std::optional<MadeProblem> makeItemProblem(std::string_view item, std::mt19937& random)
{
    if (const auto fact = parseFactKey(item))
        return factProblem(*fact, *skillOfItem(item), std::string(item));
    if (const auto id = skillByKey(item))
        return makeProblem(*id, random);
    return std::nullopt;
}

} // namespace skills
