/*
 * Draws column problems and checks them by reading their text back. Parse turns a text into its
 * operator, numbers and digit counts, and the tests hold these against the settings that were
 * asked for. In random mode MakeColumnProblem also writes the drawn counts into the settings
 * passed to it, so the tests look at the settings after a draw as well as at the text.
 */
#include "modules/column/model/ColumnProblem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

using namespace column;

namespace {

// What Parse read from a text. numbers and digits run in parallel, an entry in each for every
// operand.
struct Parsed {
    wchar_t op = 0;
    std::vector<long long> numbers;
    std::vector<int> digits;
};

// Reads "a op b [op c ...] = ?", failing the test on any other form.
Parsed Parse(const std::wstring& text)
{
    // A number is a lone 0 or has one to nine digits with no leading zero, so a digit count taken
    // from the text is the operand's true length.
    static const std::wregex form(LR"(^([1-9][0-9]{0,8}|0)( ([-+×÷]) ([1-9][0-9]{0,8}|0))+ = \?$)");
    EXPECT_TRUE(std::regex_match(text, form)) << std::string(text.begin(), text.end());
    Parsed p;
    std::wstring number;
    // The added space ends a number that stands last, which can happen when the text does not have
    // the expected form.
    for (wchar_t c : text + L" ") {
        if (c >= L'0' && c <= L'9') {
            number += c;
        } else if (!number.empty()) {
            p.numbers.push_back(std::stoll(number));
            p.digits.push_back(static_cast<int>(number.size()));
            number.clear();
        }
        if (c == L'+' || c == L'-' || c == L'×' || c == L'÷')
            p.op = c;
    }
    return p;
}

// Switches on a single kind. A chain is printed with plus signs like an addition, so it needs a
// letter of its own, 'c'.
ColumnSettings Only(wchar_t kind)
{
    ColumnSettings s;
    s.m_bAdd = kind == L'+';
    s.m_bSubtract = kind == L'-';
    s.m_bMultiply = kind == L'×';
    s.m_bDivide = kind == L'÷';
    s.m_bChain = kind == L'c';
    return s;
}

TEST(MakeColumnProblem, TextsAreExact)
{
    RandomSource random(1);
    ColumnSettings s = Only(L'×');
    const std::wstring text = MakeColumnProblem(s, random);
    // Escapes name the exact characters, so a look-alike such as the letter x would not pass.
    EXPECT_NE(text.find(L" \u00D7 "), std::wstring::npos);
    s = Only(L'÷');
    EXPECT_NE(MakeColumnProblem(s, random).find(L" \u00F7 "), std::wstring::npos);
    s = Only(L'c');
    const std::wstring chain = MakeColumnProblem(s, random);
    // Two plus signs mean three addends, the chain length of the default settings.
    EXPECT_EQ(std::count(chain.begin(), chain.end(), L'+'), 2);
    EXPECT_TRUE(chain.ends_with(L" = ?"));
}

TEST(MakeColumnProblem, FixedDigitCountsPerKind)
{
    RandomSource random(4242);
    for (wchar_t kind : {L'+', L'-', L'×', L'÷', L'c'}) {
        ColumnSettings s = Only(kind);
        // The counts of all kinds are set together, so a kind that took another's counts would
        // show up as wrong lengths.
        s.m_nAddend1Digits = 3;
        s.m_nAddend2Digits = 5;
        s.m_nMinuendDigits = 4;
        s.m_nSubtrahendDigits = 4;
        s.m_nMultiplicandDigits = 5;
        s.m_nMultiplierDigits = 5;
        s.m_nDividendDigits = 3;
        s.m_nDivisorDigits = 3;
        s.m_nChainCount = 4;
        s.m_nChainDigits = 6;
        const ColumnSettings before = s;
        for (int i = 0; i < 2000; ++i) {
            const Parsed p = Parse(MakeColumnProblem(s, random));
            ASSERT_EQ(p.op, kind == L'c' ? L'+' : kind);
            switch (kind) {
            case L'+': EXPECT_EQ(p.digits, (std::vector<int>{3, 5})); break;
            case L'-':
                EXPECT_EQ(p.digits, (std::vector<int>{4, 4}));
                // Both numbers have four digits here, so equal lengths alone would not keep the
                // difference from going below zero.
                EXPECT_GE(p.numbers[0], p.numbers[1]);
                break;
            case L'×':
                EXPECT_EQ(p.digits, (std::vector<int>{5, 5}));
                EXPECT_NE(p.numbers[0] % 10, 0);
                EXPECT_NE(p.numbers[1] % 10, 0);
                break;
            case L'÷':
                EXPECT_EQ(p.digits, (std::vector<int>{3, 3}));
                EXPECT_GE(p.numbers[0], p.numbers[1]);
                break;
            // Four addends of six digits each.
            default: EXPECT_EQ(p.digits, std::vector<int>(4, 6));
            }
        }
        EXPECT_EQ(s, before) << "fixed counts are not rewritten";
    }
}

TEST(MakeColumnProblem, EqualDigitSubtractionCanComeOutZero)
{
    ColumnSettings s = Only(L'-');
    // With one digit on both sides, equal numbers turn up soon enough for 500 draws; the loop ends
    // at the first pair.
    s.m_nMinuendDigits = s.m_nSubtrahendDigits = 1;
    RandomSource random(3);
    bool zero = false;
    for (int i = 0; i < 500 && !zero; ++i) {
        const Parsed p = Parse(MakeColumnProblem(s, random));
        zero = p.numbers[0] == p.numbers[1];
    }
    EXPECT_TRUE(zero);
}

TEST(MakeColumnProblem, RandomModeDrawsCountsWithinTheRulesAndWritesThemBack)
{
    RandomSource random(99);
    // The same settings go through all the draws, so each draw starts from the counts that the one
    // before wrote back.
    ColumnSettings s;
    s.m_bRandomDigits = true;
    std::map<wchar_t, int> seen;
    bool mixedChain = false;
    for (int i = 0; i < 5000; ++i) {
        const Parsed p = Parse(MakeColumnProblem(s, random));
        const int a = p.digits[0], b = p.digits.size() > 1 ? p.digits[1] : 0;
        ++seen[p.op];
        // Additions and chains both print plus signs. The number of operands tells them apart,
        // since a chain has at least three.
        if (p.op == L'+' && p.numbers.size() == 2) {
            EXPECT_LE(a, b);
            EXPECT_LE(b - a, 2);
            EXPECT_EQ(s.m_nAddend1Digits, a);
            EXPECT_EQ(s.m_nAddend2Digits, b);
        } else if (p.op == L'+') {
            EXPECT_TRUE(std::is_sorted(p.numbers.begin(), p.numbers.end()));
            EXPECT_EQ(s.m_nChainCount, static_cast<int>(p.numbers.size()));
            EXPECT_GE(p.numbers.size(), 3u);
            EXPECT_LE(p.numbers.size(), 9u);
            const auto [shortest, longest] = std::minmax_element(p.digits.begin(), p.digits.end());
            // Becomes true once a single chain holds both a 1-digit and a 9-digit addend, which
            // shows that the addends' lengths are drawn separately.
            mixedChain |= *shortest == 1 && *longest == 9;
        } else if (p.op == L'-') {
            EXPECT_GE(a, b);
            EXPECT_LE(a - b, 2);
            EXPECT_GE(p.numbers[0], p.numbers[1]);
            EXPECT_EQ(s.m_nMinuendDigits, a);
        } else if (p.op == L'×') {
            EXPECT_LE(b, a);
            EXPECT_LE(a + b, 10);
            EXPECT_EQ(s.m_nMultiplicandDigits, a);
            EXPECT_EQ(s.m_nMultiplierDigits, b);
        } else {
            EXPECT_LE(a, 5);
            EXPECT_LE(b, a);
            EXPECT_GE(p.numbers[0], p.numbers[1]);
            EXPECT_EQ(s.m_nDividendDigits, a);
        }
        // Validated changes counts that break a rule, so equality means there was nothing to
        // change.
        EXPECT_EQ(s, s.Validated()) << "written counts keep the pair rules";
    }
    EXPECT_EQ(seen.size(), 4u); // + (both kinds), -, ×, ÷
    EXPECT_TRUE(mixedChain);
    EXPECT_TRUE(s.m_bRandomDigits);
}

TEST(MakeColumnProblem, DamagedSettingsNeverHang)
{
    ColumnSettings s;
    s.m_bAdd = s.m_bSubtract = s.m_bMultiply = s.m_bDivide = s.m_bChain = false;
    // No 1-digit dividend reaches a 4-digit divisor, so drawing again until one does would not end
    // with these counts.
    s.m_nDividendDigits = 1;
    s.m_nDivisorDigits = 4;
    RandomSource random;
    // The result is dropped, but Parse still fails the test on a text of the wrong form.
    for (int i = 0; i < 200; ++i)
        Parse(MakeColumnProblem(s, random));
}

} // namespace
