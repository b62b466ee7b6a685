// Every problem the generator makes, over a grid of settings, is checked
// exactly: a computing problem's answer is the value of its expression; an
// equation with its answer in place of "?" has two sides of equal value.
// Exact rationals check them all. The calculator checks the whole-number
// problems up to a range of 100000 as well: it works in doubles, so decimal
// differences such as 7.72 - 7.65 and products of large numbers leave the
// values it holds exactly.
// Every number stays within the range and the decimals.
#include "engine/Calculator.h"
#include "modules/mixed/model/ProblemGenerator.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using namespace mixed;

namespace {

std::string narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c == L'×' ? "×" : c == L'÷' ? "÷" : std::string(1, static_cast<char>(c));
    return out;
}

std::wstring calculatorValue(std::wstring expression)
{
    std::replace(expression.begin(), expression.end(), L'[', L'(');
    std::replace(expression.begin(), expression.end(), L']', L')');
    return Calculator::calculate(expression);
}

// Exact rational value of a problem side.
class RationalValue {
public:
    explicit RationalValue(const std::wstring& text) : m_text(text) {}

    mpq_class evaluate()
    {
        mpq_class value = sum();
        skipSpaces();
        if (m_at != m_text.size())
            throw std::runtime_error("unexpected text");
        return value;
    }

private:
    void skipSpaces()
    {
        while (m_at < m_text.size() && m_text[m_at] == L' ')
            ++m_at;
    }

    wchar_t peek()
    {
        skipSpaces();
        return m_at < m_text.size() ? m_text[m_at] : 0;
    }

    static mpq_class seen(mpq_class v)
    {
        v.canonicalize();
        return v;
    }

    mpq_class sum()
    {
        mpq_class value = product();
        for (wchar_t op = peek(); op == L'+' || op == L'-'; op = peek()) {
            ++m_at;
            const mpq_class right = product();
            value = seen(op == L'+' ? mpq_class(value + right) : mpq_class(value - right));
        }
        return value;
    }

    mpq_class product()
    {
        mpq_class value = factor();
        for (wchar_t op = peek(); op == L'×' || op == L'÷'; op = peek()) {
            ++m_at;
            const mpq_class right = factor();
            if (op == L'÷' && right == 0)
                throw std::runtime_error("divides by 0");
            value = seen(op == L'×' ? mpq_class(value * right) : mpq_class(value / right));
        }
        return value;
    }

    mpq_class factor()
    {
        const wchar_t c = peek();
        if (c == L'(' || c == L'[') {
            ++m_at;
            mpq_class value = sum();
            if (peek() != (c == L'(' ? L')' : L']'))
                throw std::runtime_error("unbalanced brackets");
            ++m_at;
            return value;
        }
        std::string digits;
        int decimals = -1;
        for (; m_at < m_text.size() && (iswdigit(m_text[m_at]) || m_text[m_at] == L'.'); ++m_at) {
            if (m_text[m_at] == L'.')
                decimals = 0;
            else {
                digits += static_cast<char>(m_text[m_at]);
                decimals += decimals >= 0;
            }
        }
        if (digits.empty())
            throw std::runtime_error("number expected");
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, std::max(decimals, 0));
        return seen(mpq_class(mpz_class(digits, 10), scale));
    }

    const std::wstring& m_text;
    std::size_t m_at = 0;
};

struct Settings {
    int steps, range, decimals, levels;
    const char* ops;
    bool compute;
};

std::string describe(const Settings& s)
{
    return "steps " + std::to_string(s.steps) + ", range " + std::to_string(s.range) + ", decimals "
        + std::to_string(s.decimals) + ", brackets " + std::to_string(s.levels) + ", ops " + s.ops
        + (s.compute ? ", computing" : ", equations");
}

// Numbers: at most range, at most the decimals, written without trailing
// zeros. Brackets: nested no deeper than allowed, "[ ]" exactly around pairs
// that hold another pair.
void checkForm(const Problem& p, const Settings& s, const std::string& where)
{
    const std::wstring& text = p.m_problem;
    ASSERT_EQ(std::count(text.begin(), text.end(), L'?'), 1) << where;
    ASSERT_EQ(std::count(text.begin(), text.end(), L'='), 1) << where;
    ASSERT_EQ(text.back(), L' ') << where;
    ASSERT_EQ(text.find(L"  "), std::wstring::npos) << where;

    std::wstring numbers = text + p.m_answer + L" ";
    for (std::size_t i = 0; i < numbers.size();) {
        if (!iswdigit(numbers[i]) && numbers[i] != L'.') {
            ++i;
            continue;
        }
        const std::size_t end = numbers.find_first_not_of(L"0123456789.", i);
        const std::wstring number = numbers.substr(i, end - i);
        const std::size_t point = number.find(L'.');
        ASSERT_LE(std::stod(narrow(number)), s.range) << where;
        if (point != std::wstring::npos) {
            ASSERT_LE(static_cast<int>(number.size() - point - 1), s.decimals) << where;
            ASSERT_NE(number.back(), L'0') << where;
        }
        i = end;
    }

    int depth = 0, deepest = 0;
    std::vector<wchar_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'(' || c == L'[') {
            open.push_back(c);
            deepest = std::max(deepest, static_cast<int>(open.size()));
        } else if (c == L')' || c == L']') {
            ASSERT_FALSE(open.empty()) << where;
            ASSERT_EQ(open.back(), c == L')' ? L'(' : L'[') << where;
            open.pop_back();
        }
        // A square pair is outermost and holds a round one; a round pair at
        // the outside holds none when brackets nest two deep.
        if (c == L'[') {
            ASSERT_TRUE(open.size() == 1) << where;
        }
        if (c == L'(' && open.size() == 2) {
            ASSERT_EQ(open.front(), L'[') << where;
        }
        depth = static_cast<int>(open.size());
    }
    ASSERT_EQ(depth, 0) << where;
    ASSERT_LE(deepest, s.levels) << where;
}

void checkValue(const Problem& p, bool withCalculator, const std::string& where)
{
    std::wstring filled = p.m_problem;
    filled.replace(filled.find(L'?'), 1, p.m_answer);
    const std::size_t equals = filled.find(L'=');
    const std::wstring left = filled.substr(0, equals), right = filled.substr(equals + 1);
    RationalValue exactLeft(left), exactRight(right);
    try {
        EXPECT_EQ(exactLeft.evaluate(), exactRight.evaluate()) << where;
    } catch (const std::exception& e) {
        ADD_FAILURE() << where << ": " << e.what();
        return;
    }
    if (!withCalculator)
        return;
    try {
        EXPECT_EQ(calculatorValue(left), calculatorValue(right)) << where;
    } catch (const CalcError& error) {
        ADD_FAILURE() << where << ": " << error.what();
    }
    // The answer is the only one: "0 + 0 ÷ ? = 0" would take any number.
    std::wstring other = p.m_problem;
    other.replace(other.find(L'?'), 1, L"(" + p.m_answer + L" + 1)");
    const std::size_t at = other.find(L'=');
    try {
        EXPECT_NE(calculatorValue(other.substr(0, at)), calculatorValue(other.substr(at + 1))) << where;
    } catch (const CalcError&) {
        // another number divides by zero: not an answer either
    }
}

TEST(ExactAnswers, EveryProblemIsExactlyItsAnswerOverTheSettingsGrid)
{
    std::vector<Settings> grid;
    for (int decimals = 0; decimals <= 8; ++decimals) {
        const int largest = MixedSettings::maxRange(decimals);
        // The smallest range, one where ten to the decimals times the range
        // lies between 10^8 and 10^9 (nine-digit numbers could be drawn), and
        // the largest.
        for (int range : {10, std::max(10, largest / 3), largest})
            for (int steps : {1, 4, 12})
                for (int levels : {0, 1, 2})
                    for (const char* ops : {"+-*/", "+", "-", "*", "/"})
                        for (bool compute : {true, false})
                            grid.push_back({steps, range, decimals, levels, ops, compute});
    }
    std::uint32_t seed = 1;
    for (const Settings& s : grid) {
        MixedSettings settings;
        settings.m_count = 8;
        settings.m_steps = s.steps;
        settings.m_range = s.range;
        settings.m_decimals = s.decimals;
        settings.m_bracketLevels = s.levels;
        const std::string ops = s.ops;
        settings.m_add = ops.find('+') != std::string::npos;
        settings.m_subtract = ops.find('-') != std::string::npos;
        settings.m_multiply = ops.find('*') != std::string::npos;
        settings.m_divide = ops.find('/') != std::string::npos;
        settings.m_computeMode = s.compute;
        RandomSource random(seed++);
        for (const Problem& p : makeProblemSet(settings, random)) {
            const std::string where = describe(s) + ": " + narrow(p.m_problem) + " -> " + narrow(p.m_answer);
            checkForm(p, s, where);
            checkValue(p, s.decimals == 0 && s.range <= 100000, where);
            if (HasFatalFailure() || HasNonfatalFailure())
                return; // one clear report is enough
        }
    }
}

// Small whole numbers make zeros often: no equation may take any answer
// ("0 + 0 ÷ ? = 0"), over 12,000 of them.
TEST(ExactAnswers, EquationsHaveOneAnswer)
{
    for (int steps : {1, 2, 3, 4})
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            MixedSettings settings;
            settings.m_count = 100;
            settings.m_steps = steps;
            settings.m_computeMode = false;
            RandomSource random(seed);
            const Settings s{steps, settings.m_range, 0, 0, "+-*/", false};
            for (const Problem& p : makeProblemSet(settings, random)) {
                checkValue(p, true, describe(s) + ": " + narrow(p.m_problem) + " -> " + narrow(p.m_answer));
                if (HasFatalFailure() || HasNonfatalFailure())
                    return;
            }
        }
}

// The largest sets, where long chains of large numbers meet.
TEST(ExactAnswers, LargestSetsStayExact)
{
    for (int decimals : {0, 1, 3, 8}) {
        MixedSettings settings;
        settings.m_count = 100;
        settings.m_steps = 40;
        settings.m_decimals = decimals;
        settings.m_range = MixedSettings::maxRange(decimals) / 2 + (decimals == 8 ? 5 : 0);
        settings.m_bracketLevels = 2;
        RandomSource random(2024 + decimals);
        const Settings s{40, settings.m_range, decimals, 2, "+-*/", true};
        for (const Problem& p : makeProblemSet(settings, random)) {
            const std::string where = describe(s) + ": " + narrow(p.m_problem) + " -> " + narrow(p.m_answer);
            checkForm(p, s, where);
            checkValue(p, false, where);
            if (HasFatalFailure() || HasNonfatalFailure())
                return;
        }
    }
}

} // namespace
