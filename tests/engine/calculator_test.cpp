#include "engine/Calculator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// What Calculate / CalculateValue gave: the result or the thrown message.
std::wstring exactOrMessage(const std::wstring& expression)
{
    try {
        return Calculator::calculate(expression);
    } catch (const CalcError& error) {
        return error.message();
    }
}

struct ValueOutcome {
    double value = 0.0;
    std::wstring message;
};

ValueOutcome valueOrMessage(const std::wstring& expression)
{
    try {
        return {Calculator::calculateValue(expression), L""};
    } catch (const CalcError& error) {
        return {0.0, error.message()};
    }
}

// The code of the CalcError that run throws; nothing when it throws none.
template <typename Run> std::optional<CalcErrorCode> thrownCode(Run&& run)
{
    try {
        run();
    } catch (const CalcError& error) {
        return error.code();
    }
    return std::nullopt;
}

const std::wstring kBad = L"Bad expression.";
const std::wstring kZero = L"Error: Divide by 0.";
const std::wstring kRange = L"Error: Out of range.";

struct Case {
    std::wstring expression;
    std::wstring exact; // value text, or the failure message
    double value;       // ignored when exact is a failure message
};

void expectCase(const Case& c)
{
    SCOPED_TRACE(testing::Message() << "expression: \"" << std::string(c.expression.begin(), c.expression.end())
                                    << '"');
    EXPECT_EQ(exactOrMessage(c.expression), c.exact);
    const ValueOutcome outcome = valueOrMessage(c.expression);
    if (c.exact == kBad || c.exact == kZero) {
        EXPECT_EQ(outcome.message, c.exact);
    } else {
        EXPECT_EQ(outcome.message, L"");
        EXPECT_EQ(outcome.value, c.value);
        if (c.value == 0) {
            EXPECT_FALSE(std::signbit(outcome.value)) << "a zero value must not be negative";
        }
    }
}

TEST(Calculator, WorkedResults)
{
    const std::vector<Case> cases = {
        {L"3+4×2", L"11", 11},
        {L"(3+4)×2", L"14", 14},
        {L"8÷3", L"8/3", 2.6666666666666665},
        {L"1÷2+1÷3", L"5/6", 0.8333333333333333},
        {L"1/2-1/3", L"1/6", 0.16666666666666669},
        {L"0.1+0.2", L"3/10", 0.30000000000000004},
        {L"0.5+0.25", L"3/4", 0.75},
        {L"3.5", L"7/2", 3.5},
        {L"2.5*0.4", L"1", 1},
        {L"1-2-3", L"-4", -4},
        {L"8/4/2", L"1", 1},
        {L"2*3/4", L"3/2", 1.5},
        {L"1/3*3", L"1", 1},
        {L"-3*2", L"-6", -6},
        {L"(-2)*(-3)", L"6", 6},
        {L"-(3)", L"-3", -3},
        {L"(1-1)/(2-5)", L"0", 0},
        {L"", L"0", 0},
        {L"6/(3-3)", kZero, 0},
        {L"2*-3", kBad, 0},
        {L"3(4)", kBad, 0},
        {L"1.2.3", kBad, 0},
    };
    for (const Case& c : cases)
        expectCase(c);
}

// Each failure is told by its code; what it shows is its message, and what()
// gives the same text to code that knows only std::exception.
TEST(Calculator, FailuresCarryTheirCodeAndMessage)
{
    struct Failure {
        std::wstring expression;
        CalcErrorCode code;
        std::wstring message;
    };
    const std::vector<Failure> failures = {
        {L"3+", CalcErrorCode::BadExpression, kBad},
        {L"6/(3-3)", CalcErrorCode::DivideByZero, kZero},
        {L"100000000000000", CalcErrorCode::OutOfRange, kRange},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(std::string(f.expression.begin(), f.expression.end()));
        try {
            Calculator::calculate(f.expression);
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            const auto* error = dynamic_cast<const CalcError*>(&e);
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->code(), f.code);
            EXPECT_EQ(std::wstring(error->message()), f.message);
            EXPECT_EQ(std::string(e.what()), std::string(f.message.begin(), f.message.end()));
        }
    }
}

// Sums and products of decimals are worked in doubles; the exact text must
// still be the decimal result, never a neighbour of it.
TEST(Calculator, DecimalArithmeticStaysExact)
{
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        {L"7.72-7.65", L"7/100"},     {L"5310635.7-5301785.4", L"88503/10"},
        {L"7.72-7.65+1", L"107/100"}, {L"0.1*0.2", L"1/50"},
        {L"1.1*1.1", L"121/100"},     {L"4.35*100", L"435"},
        {L"0.3-0.1", L"1/5"},         {L"123456.789+0.001", L"12345679/100"},
        {L"2.675*3", L"321/40"},
    };
    for (const auto& [expression, exact] : cases)
        EXPECT_EQ(exactOrMessage(expression), exact) << std::string(expression.begin(), expression.end());
}

TEST(Calculator, EdgeCases)
{
    const std::vector<Case> cases = {
        // Blanks carry no meaning; other white space is not allowed.
        {L"   ", L"0", 0},
        {L" 3 × ( 4 ÷ 2 ) ", L"6", 6},
        {L"3\t+4", kBad, 0},
        // Leading signs only at the start and right after "(".
        {L"+3", L"3", 3},
        {L"2*(+3)", L"6", 6},
        {L"3+-2", kBad, 0},
        {L"--3", kBad, 0},
        // Numbers with the point first or last; malformed points.
        {L"5.", L"5", 5},
        {L".5", L"1/2", 0.5},
        {L"5.+.5", L"11/2", 5.5},
        {L".", kBad, 0},
        {L"1..5", kBad, 0},
        {L"(2).5", kBad, 0},
        {L"2.(3)", kBad, 0},
        {L"1e5", kBad, 0},
        // Brackets: redundant ones, empty, unbalanced, implied products.
        {L"((2))", L"2", 2},
        {L"((1+2))*((3))", L"9", 9},
        {L"()", kBad, 0},
        {L"(3+4", kBad, 0},
        {L"3+4)", kBad, 0},
        {L")3(", kBad, 0},
        {L"(3)4", kBad, 0},
        {L"(3)(4)", kBad, 0},
        {L"(*3)", kBad, 0},
        {L"*3", kBad, 0},
        {L"3+", kBad, 0},
        {L"3x", kBad, 0},
        // A zero is "0", whatever the signs that produced it.
        {L"0*(-3)", L"0", 0},
        {L"(-3)*0", L"0", 0},
        {L"0/(-3)", L"0", 0},
        {L"(1-1)/(0-4)", L"0", 0},
        {L"-0", L"0", 0},
        {L"1/2-1/2", L"0", 0},
        {L"-(1/2)+(1/2)", L"0", 0},
        // Division by zero, also by a sub-expression worth zero.
        {L"0/0", kZero, 0},
        {L"1/(1/2-1/2)", kZero, 0},
        {L"5÷(2×3-6)", kZero, 0},
        {L"(1/0)*0", kZero, 0},
        // Fractions stay exact and reduced, the sign on the numerator.
        {L"2/4", L"1/2", 0.5},
        {L"-8/6", L"-4/3", -8.0 / 6},
        {L"1/(-2)", L"-1/2", -0.5},
        {L"(-8)/(-6)", L"4/3", 8.0 / 6},
        {L"1/3+1/3+1/3", L"1", 1},
        {L"8÷(3-8÷3)", L"24", 8 / (3 - 8.0 / 3)},
        {L"(1/2)*(2/3)/(1/4)", L"4/3", 1.0 / 2 * (2.0 / 3) / (1.0 / 4)},
        {L"1/2*3-1/4", L"5/4", 1.25},
        {L"0.5+1/3", L"5/6", 0.5 + 1.0 / 3},
        {L"-0.125", L"-1/8", -0.125},
        {L"1.25*4", L"5", 5},
        {L"0.1*3", L"3/10", 0.1 * 3},
        // Left grouping of equal precedence.
        {L"12/3/2*3", L"6", 6},
        {L"10-4+3", L"9", 9},
        {L"99999999999999+0", L"99999999999999", 99999999999999.0},
    };
    for (const Case& c : cases)
        expectCase(c);
}

TEST(Calculator, ValidationRules)
{
    const std::vector<std::pair<std::wstring, bool>> cases = {
        {L"", true},
        {L"1+2*(3-4)/5", true},
        {L"-(-(-1))", true},
        {L"1 + 2", false}, // blanks are removed before validation
        {L"2+×3", true},   // the display signs have no position rules
        {L"3÷", true},
        {L"3*", false},
        {L"(.5)", true},
        {L"(5.)", true},
        {L"(1)-(.5)", true},
        {L"(.)", false},
        {L"1.5.", false},
        {L"1.5+2.5", true},
        {L"((1)", false},
        {L"(1))", false},
        // Each operator and bracket at the start, the end and beside another.
        {L"/3", false},
        {L"(/3)", false},
        {L"(3*)", false},
        {L"(3+)", false},
        {L"3+(", false},
        {L"(-3)", true},
        // A point after a sign, a display sign or a bracket starts a new number.
        {L"-.5", true},
        {L"(-.5)", true},
        {L"1.5×.5", true},
        {L"5.÷2", true},
        {L"(1.5)-.5", true},
        {L".5.5", false},
        {std::wstring(L"1\0+2", 4), false}, // a terminator inside the text
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(Calculator::isValid(text), valid) << std::string(text.begin(), text.end());
}

TEST(Calculator, NormalizeRemovesBlanksAndDisplaySigns)
{
    std::wstring text = L" 8 ÷ ( 3 - 8 ÷ 3 ) × 1 \t";
    Calculator::normalize(text);
    EXPECT_EQ(text, L"8/(3-8/3)*1\t");
}

TEST(Calculator, StripBracketsAndIsNumber)
{
    const std::vector<std::pair<std::wstring, std::wstring>> strips = {
        {L"((2))", L"2"}, {L"(1)+(2)", L"(1)+(2)"}, {L"((1+2)*3)", L"(1+2)*3"}, {L"(", L"("}, {L"", L""},
    };
    for (auto [text, stripped] : strips) {
        Calculator::stripBrackets(text);
        EXPECT_EQ(text, stripped);
    }

    const std::vector<std::pair<std::wstring, bool>> numbers = {
        {L"-3", true}, {L"4.5", true}, {L"7", true}, {L"-(3)", false}, {L"1/2", false}, {L"+3", false}, {L"3-1", false},
    };
    for (const auto& [text, isNumber] : numbers)
        EXPECT_EQ(Calculator::isNumber(text), isNumber) << std::string(text.begin(), text.end());
}

TEST(Calculator, FractionSteps)
{
    struct Reduction {
        std::wstring numerator, denominator, reducedNumerator, reducedDenominator;
    };
    const std::vector<Reduction> reductions = {
        {L"6", L"4", L"3", L"2"},   {L"0.5", L"1", L"1", L"2"}, {L"3", L"-6", L"-1", L"2"},
        {L"0", L"-3", L"0", L"1"},  {L"-0", L"1", L"0", L"1"},  {L"1.5", L"0.25", L"6", L"1"},
        {L"abc", L"7", L"0", L"1"}, {L"12", L"18", L"2", L"3"}, {L"-4", L"-10", L"2", L"5"},
    };
    for (Reduction r : reductions) {
        std::wstring numerator = r.numerator, denominator = r.denominator;
        Calculator::reduceFraction(numerator, denominator);
        EXPECT_EQ(numerator + L'/' + denominator, r.reducedNumerator + L'/' + r.reducedDenominator)
            << std::string(r.numerator.begin(), r.numerator.end()) << '/'
            << std::string(r.denominator.begin(), r.denominator.end());
    }
    std::wstring six = L"6", zero = L"0.0";
    EXPECT_EQ(thrownCode([&] { Calculator::reduceFraction(six, zero); }), CalcErrorCode::DivideByZero);

    EXPECT_EQ(Calculator::remainder(7, 3), 1);
    EXPECT_EQ(Calculator::remainder(-7, 3), 1);
    EXPECT_EQ(Calculator::remainder(7, -3), -1);
    EXPECT_EQ(Calculator::remainder(0, -5), 0);
    try {
        Calculator::remainder(1, 0);
        ADD_FAILURE() << "no failure for a zero divisor";
    } catch (const CalcError& error) {
        EXPECT_EQ(error.code(), CalcErrorCode::DivideByZero);
        EXPECT_EQ(std::wstring(error.message()), kZero);
    }

    EXPECT_EQ(Calculator::addFractions(L"1/2", L"1/3", L'+'), L"(1*3+(1*2))/6");
    EXPECT_EQ(Calculator::addFractions(L"-1/4", L"5/6", L'-'), L"(-1*3-(5*2))/12");
    EXPECT_EQ(Calculator::multiplyFractions(L"1/3", L"3", L'*'), L"1*(3)/(3*1)");
    EXPECT_EQ(Calculator::multiplyFractions(L"1/3", L"2/5", L'/'), L"1*(5)/(2*3)");
    EXPECT_EQ(Calculator::multiplyFractions(L"1/3", L"2/5", L'+'), L"");
}

// ReduceFraction reads signs, points and exponents ("%.14g" writes "1e-05")
// exactly, and any other text as far as the C library reads it.
TEST(Calculator, ReduceFractionReadsEveryNumberForm)
{
    const std::vector<std::pair<std::wstring, std::wstring>> reads = {
        {L"+2", L"2/1"},
        {L"-0.5", L"-1/2"},
        {L"000.500", L"1/2"},
        {L"0.050", L"1/20"},
        {L"100", L"100/1"},
        {L"1e3", L"1000/1"},
        {L"1E+2", L"100/1"},
        {L"25e-1", L"5/2"},
        {L"1e-05", L"1/100000"},
        {L"5.e1", L"50/1"},
        {L".5e1", L"5/1"},
        {L"0e-99999", L"0/1"},
        {L"100000000000000000000e-20", L"1/1"},
        // Not decimals.
        {L"1e", L"1/1"},
        {L"1e+", L"1/1"},
        {L"1.2.3", L"6/5"},
        {L"e5", L"0/1"},
        {L"-", L"0/1"},
        {L".", L"0/1"},
    };
    for (const auto& [text, reduced] : reads) {
        std::wstring numerator = text, denominator = L"1";
        Calculator::reduceFraction(numerator, denominator);
        EXPECT_EQ(numerator + L'/' + denominator, reduced) << std::string(text.begin(), text.end());
    }
    // Beyond 10^38 in digits or scale, whatever the value comes to.
    const std::wstring beyond[] = {L"1e99999", L"1e-99999", L"1" + std::wstring(39, L'0') + L"e-39"};
    for (const std::wstring& text : beyond) {
        std::wstring numerator = text, denominator = L"1";
        EXPECT_EQ(thrownCode([&] { Calculator::reduceFraction(numerator, denominator); }), CalcErrorCode::OutOfRange)
            << std::string(text.begin(), text.end());
    }
}

// The program may run under a locale whose decimal separator is a comma;
// the value texts must not change with it.
TEST(Calculator, IgnoresTheProcessLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    const char* commaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE.utf8"};
    bool switched = false;
    for (const char* name : commaLocales)
        switched = switched || std::setlocale(LC_ALL, name) != nullptr;
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(Calculator::calculate(L"0.5+0.25"), L"3/4");
    EXPECT_EQ(Calculator::calculate(L"0.1*3"), L"3/10");
    EXPECT_EQ(Calculator::calculateValue(L"2.5"), 2.5);
    std::setlocale(LC_ALL, saved.c_str());
}

// Long and deeply nested texts must neither hang nor crash.
TEST(Calculator, LongAndDeepExpressions)
{
    std::wstring sum = L"1";
    for (int i = 0; i < 400; ++i)
        sum += L"+1";
    EXPECT_EQ(Calculator::calculate(sum), L"401");

    std::wstring nested = std::wstring(300, L'(') + L"1/2" + std::wstring(300, L')') + L"+1/2";
    EXPECT_EQ(Calculator::calculate(nested), L"1");

    // Beyond the range of a double: refused, no hang.
    EXPECT_EQ(exactOrMessage(std::wstring(400, L'9')), kRange);
    EXPECT_EQ(exactOrMessage(std::wstring(400, L'9') + L"/7"), kRange);
}

// Every entry refuses a text beyond the length or nesting it accepts, at
// once and without exhausting the stack.
TEST(Calculator, RefusesOverlongAndOverdeepTexts)
{
    std::wstring sum = L"1";
    for (int i = 1; i < 100000; ++i)
        sum += L"+1";
    const std::wstring brackets = std::wstring(100000, L'(') + L"1" + std::wstring(100000, L')');
    const std::wstring deep
        = std::wstring(Calculator::kMaxDepth + 1, L'(') + L"1" + std::wstring(Calculator::kMaxDepth + 1, L')');
    const std::wstring longest = L"1" + std::wstring(Calculator::kMaxLength - 1, L'0'); // a number: out of range
    for (const std::wstring& text : {sum, brackets, deep, longest + L"0"}) {
        SCOPED_TRACE(text.size());
        EXPECT_FALSE(Calculator::isValid(text));
        EXPECT_EQ(exactOrMessage(text), kBad);
        EXPECT_EQ(valueOrMessage(text).message, kBad);
        EXPECT_EQ(thrownCode([&] { Calculator::evaluateExact(text); }), CalcErrorCode::BadExpression);
        EXPECT_EQ(thrownCode([&] { Calculator::evaluateValue(text); }), CalcErrorCode::BadExpression);
        double value = 0;
        EXPECT_FALSE(Calculator::tryEvaluateValue(text, value));
    }
    // Blanks do not count: the limit applies to the normalised text.
    EXPECT_EQ(exactOrMessage(std::wstring(5000, L' ') + L"1+1"), L"2");
    EXPECT_EQ(exactOrMessage(longest), kRange);
    EXPECT_EQ(
        exactOrMessage(std::wstring(Calculator::kMaxDepth, L'(') + L"7" + std::wstring(Calculator::kMaxDepth, L')')),
        L"7");
}

// The exact form holds numerators and denominators below 10^14. Beyond that
// every entry to it fails with its own message instead of a rounded or
// malformed text, so two different values can never compare equal.
TEST(Calculator, ExactValuesOutOfRangeFail)
{
    const std::vector<std::pair<std::wstring, std::wstring>> cases = {
        // Just below the limit: exact as ever.
        {L"99999999999999", L"99999999999999"},
        {L"-99999999999999", L"-99999999999999"},
        {L"1/99999999999999", L"1/99999999999999"},
        {L"99999×99999×9", L"89998200009"},
        {L"9999999.9999999", L"99999999999999/10000000"},
        {L"0.0000000000001", L"1/10000000000000"},
        {L"0.00001*3", L"3/100000"},
        // A part beyond it whose true value is small again: reduced, exact.
        {L"(99999999/10000000)*(10000000/99999999)", L"1"},
        // Reaching 10^14, in a number, a sum, a product or a quotient.
        {L"100000000000000", kRange},
        {L"99999999999999+1", kRange},
        {L"-99999999999999-1", kRange},
        {L"99999×99999×99999", kRange},
        {L"1/100000000000000", kRange},
        {L"0.00000000000001", kRange},
        {L"1/99999999999999+1/99999999999998", kRange},
        {L"-(96.43*21.13*72.65*89.91)", kRange},
        // Formerly a false division by zero, and a text that is no value.
        {L"-(81.22-19/61.79+57.72/74.29/98.89)", kRange},
        {L"56.33*65.86-18/16.27-44.98/81.66", kRange},
        // Out of range in a part: the whole has no value either.
        {L"99999×99999×99999-99999×99999×99999", kRange},
        {L"1+99999999999999*10/10", kRange},
        {L"0*(99999×99999×99999)", kRange},
    };
    for (const auto& [expression, exact] : cases)
        EXPECT_EQ(exactOrMessage(expression), exact) << std::string(expression.begin(), expression.end());

    // The value as a double is not limited by the exact form.
    EXPECT_EQ(Calculator::calculateValue(L"99999*99999*99999"), 99999.0 * 99999.0 * 99999.0);

    std::wstring numerator = L"100000000000000", denominator = L"3";
    try {
        Calculator::reduceFraction(numerator, denominator);
        ADD_FAILURE() << "no failure for a numerator of 10^14";
    } catch (const CalcError& error) {
        EXPECT_EQ(error.code(), CalcErrorCode::OutOfRange);
        EXPECT_EQ(std::wstring(error.message()), kRange);
    }
    numerator = L"0.00001";
    denominator = L"1";
    Calculator::reduceFraction(numerator, denominator);
    EXPECT_EQ(numerator + L'/' + denominator, L"1/100000");
}

} // namespace
