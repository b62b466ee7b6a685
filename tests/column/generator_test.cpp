/*
 * Draws problems from makeColumnProblem by the thousand and checks the texts against the settings
 * they came from. parse turns a text back into numbers, digit counts and an operator, and onlyKind
 * leaves one kind of problem enabled, so that a test knows what to expect. The settings are passed
 * by reference and matter after the call too: with fixed counts they must come back unchanged, in
 * random mode they must carry the counts just drawn. Seeds are fixed wherever an expectation
 * depends on the draws.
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

struct Parsed {
    wchar_t op = 0;
    std::vector<long long> numbers;
    std::vector<int> digits;
};

// Reads "a op b [op c ...] = ?", failing the test on any other form.
Parsed parse(const std::wstring& text)
{
    // A number is 0 or has up to nine digits with no leading zero. The '-' comes first in its
    // brackets so that it is taken literally.
    static const std::wregex form(LR"(^([1-9][0-9]{0,8}|0)( ([-+×÷]) ([1-9][0-9]{0,8}|0))+ = \?$)");
    EXPECT_TRUE(std::regex_match(text, form)) << std::string(text.begin(), text.end());
    Parsed p;
    std::wstring number;
    // The added space ends a number that stands last in the text. "352 + 1479 = ?" gives the
    // numbers {352, 1479} and the digits {3, 4}.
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

// 'c' picks the chain, which needs a letter of its own because its text uses '+' like a plain
// addition. An unlisted character switches every kind off.
ColumnSettings onlyKind(wchar_t kind)
{
    ColumnSettings s;
    s.m_add = kind == L'+';
    s.m_subtract = kind == L'-';
    s.m_multiply = kind == L'×';
    s.m_divide = kind == L'÷';
    s.m_chain = kind == L'c';
    return s;
}

TEST(makeColumnProblem, TextsAreExact)
{
    RandomSource random(1);
    ColumnSettings s = onlyKind(L'×');
    const std::wstring text = makeColumnProblem(s, random);
    EXPECT_NE(text.find(L" \u00D7 "), std::wstring::npos);
    s = onlyKind(L'÷');
    EXPECT_NE(makeColumnProblem(s, random).find(L" \u00F7 "), std::wstring::npos);
    s = onlyKind(L'c');
    const std::wstring chain = makeColumnProblem(s, random);
    // Two plus signs mean that a chain has three addends by default.
    EXPECT_EQ(std::count(chain.begin(), chain.end(), L'+'), 2);
    EXPECT_TRUE(chain.ends_with(L" = ?"));
}

TEST(makeColumnProblem, FixedDigitCountsPerKind)
{
    RandomSource random(4242);
    for (wchar_t kind : {L'+', L'-', L'×', L'÷', L'c'}) {
        ColumnSettings s = onlyKind(kind);
        s.m_addend1Digits = 3;
        s.m_addend2Digits = 5;
        s.m_minuendDigits = 4;
        s.m_subtrahendDigits = 4;
        s.m_multiplicandDigits = 5;
        s.m_multiplierDigits = 5;
        s.m_dividendDigits = 3;
        s.m_divisorDigits = 3;
        s.m_chainCount = 4;
        s.m_chainDigits = 6;
        const ColumnSettings before = s;
        for (int i = 0; i < 2000; ++i) {
            const Parsed p = parse(makeColumnProblem(s, random));
            ASSERT_EQ(p.op, kind == L'c' ? L'+' : kind);
            switch (kind) {
            case L'+':
                EXPECT_EQ(p.digits, (std::vector<int>{3, 5}));
                break;
            case L'-':
                EXPECT_EQ(p.digits, (std::vector<int>{4, 4}));
                EXPECT_GE(p.numbers[0], p.numbers[1]);
                break;
            case L'×':
                EXPECT_EQ(p.digits, (std::vector<int>{5, 5}));
                // No factor may end in 0, so 12340 would not do as a five-digit one.
                EXPECT_NE(p.numbers[0] % 10, 0);
                EXPECT_NE(p.numbers[1] % 10, 0);
                break;
            case L'÷':
                EXPECT_EQ(p.digits, (std::vector<int>{3, 3}));
                EXPECT_GE(p.numbers[0], p.numbers[1]);
                break;
            default:
                // Round brackets make this four sixes, {6, 6, 6, 6}; braces would make it {4, 6}.
                EXPECT_EQ(p.digits, std::vector<int>(4, 6));
            }
        }
        EXPECT_EQ(s, before) << "fixed counts are not rewritten";
    }
}

// Equal operands must be possible: a generator that insisted on a strictly larger minuend would
// run through all 500 draws and fail.
TEST(makeColumnProblem, EqualDigitSubtractionCanComeOutZero)
{
    ColumnSettings s = onlyKind(L'-');
    s.m_minuendDigits = s.m_subtrahendDigits = 1;
    RandomSource random(3);
    bool zero = false;
    for (int i = 0; i < 500 && !zero; ++i) {
        const Parsed p = parse(makeColumnProblem(s, random));
        zero = p.numbers[0] == p.numbers[1];
    }
    EXPECT_TRUE(zero);
}

TEST(makeColumnProblem, RandomModeDrawsCountsWithinTheRulesAndWritesThemBack)
{
    RandomSource random(99);
    // The same settings go through all 5000 calls, so each draw starts from the counts the
    // previous ones wrote back.
    ColumnSettings s;
    s.m_randomDigits = true;
    std::map<wchar_t, int> seen;
    bool mixedChain = false;
    for (int i = 0; i < 5000; ++i) {
        const Parsed p = parse(makeColumnProblem(s, random));
        const int a = p.digits[0], b = p.digits.size() > 1 ? p.digits[1] : 0;
        ++seen[p.op];
        if (p.op == L'+' && p.numbers.size() == 2) {
            EXPECT_LE(a, b);
            EXPECT_LE(b - a, 2);
            EXPECT_EQ(s.m_addend1Digits, a);
            EXPECT_EQ(s.m_addend2Digits, b);
        } else if (p.op == L'+') {
            EXPECT_TRUE(std::is_sorted(p.numbers.begin(), p.numbers.end()));
            EXPECT_EQ(s.m_chainCount, static_cast<int>(p.numbers.size()));
            EXPECT_GE(p.numbers.size(), 3u);
            EXPECT_LE(p.numbers.size(), 9u);
            const auto [shortest, longest] = std::minmax_element(p.digits.begin(), p.digits.end());
            // A single chain holding both a one-digit and a nine-digit addend is enough to set
            // this.
            mixedChain |= *shortest == 1 && *longest == 9;
        } else if (p.op == L'-') {
            EXPECT_GE(a, b);
            EXPECT_LE(a - b, 2);
            EXPECT_GE(p.numbers[0], p.numbers[1]);
            EXPECT_EQ(s.m_minuendDigits, a);
        } else if (p.op == L'×') {
            EXPECT_LE(b, a);
            EXPECT_LE(a + b, 10);
            EXPECT_EQ(s.m_multiplicandDigits, a);
            EXPECT_EQ(s.m_multiplierDigits, b);
        } else {
            EXPECT_LE(a, 5);
            EXPECT_LE(b, a);
            EXPECT_GE(p.numbers[0], p.numbers[1]);
            EXPECT_EQ(s.m_dividendDigits, a);
        }
        // Equality shows that validated() finds nothing to correct in the stored counts.
        EXPECT_EQ(s, s.validated()) << "written counts keep the pair rules";
    }
    EXPECT_EQ(seen.size(), 4u); // + (both kinds), -, ×, ÷
    EXPECT_TRUE(mixedChain);
    EXPECT_TRUE(s.m_randomDigits);
}

// With no kind enabled and a divisor longer than its dividend, each call must still return, and
// with a well-formed text, since parse checks the form.
TEST(makeColumnProblem, DamagedSettingsNeverHang)
{
    ColumnSettings s;
    s.m_add = s.m_subtract = s.m_multiply = s.m_divide = s.m_chain = false;
    s.m_dividendDigits = 1;
    s.m_divisorDigits = 4;
    RandomSource random;
    for (int i = 0; i < 200; ++i)
        parse(makeColumnProblem(s, random));
}

} // namespace
