#include "modules/mixed/model/ProblemGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

using namespace mixed;

namespace {

struct FormatCase {
    double value;
    const wchar_t* text;
};

TEST(formatNumber, WritesEightSignificantDigitsInPlainNotation)
{
    const FormatCase cases[] = {
        {0, L"0"},
        {5, L"5"},
        {10, L"10"},
        {0.25, L"0.25"},
        {12.5, L"12.5"},
        {57.6, L"57.6"},
        {1000.5, L"1000.5"},
        {0.19999999999999998, L"0.2"}, // noise of 0.3 - 0.1
        {0.3 - 0.1, L"0.2"},
        {100000000, L"100000000"},
        {12345678, L"12345678"},
        {123456789, L"123456790"},   // ninth digit rounded half up
        {1234567891, L"1234567900"}, // zeros after the eighth digit
        {99999999.6, L"100000000"},  // a run of nines carries into a new digit
        {0.999999996, L"1"},
        {9.999999996, L"10"},
        {0.12345678, L"0.12345678"},
        {0.00000001, L"0.00000001"},
        {0.000000004, L"0"}, // below half of the eighth decimal
        {4877.2409, L"4877.2409"},
        {0.0049999999973806553, L"0.005"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
}

struct BoundsCase {
    double low, high;
    int decimals, kind;
    double smallest, largest; // what the results must stay within
};

int decimalPlaces(double x)
{
    for (int d = 0; d <= 9; ++d)
        if (std::fabs(x * std::pow(10, d) - std::round(x * std::pow(10, d))) < 1e-6)
            return d;
    return 99;
}

TEST(randomNumber, StaysWithinItsBoundsAndDecimals)
{
    const BoundsCase cases[] = {
        {0, 10, 0, 3, 0, 10},
        {0, 50, 0, 2, 1, 50}, // kind 2 without decimals never gives the low bound
        {3, 7, 0, 3, 3, 7},
        {0.5, 2.5, 1, 3, 0.5, 2.5},
        {0, 50, 2, 2, 0, 50}, // fewer decimals can round a kind 2 number down to 0
        {12.34, 99.99, 2, 3, 12.34, 99.99},
        {0, 1000, 6, 3, 0, 1000},
        {0, 100000000, 0, 3, 0, 100000000},
        // At the largest range for the decimals the numbers come out at a tenth of it.
        {0, 10, 8, 3, 0, 1},
        {0, 100000000, 1, 3, 0, 10000000},
        {0, 100, 7, 2, 0, 10},
    };
    for (const BoundsCase& c : cases) {
        RandomSource random(17);
        bool fewerDecimals = false;
        for (int i = 0; i < 2000; ++i) {
            const double x = randomNumber(c.low, c.high, c.decimals, c.kind, random);
            ASSERT_GE(x, c.smallest) << c.low << ".." << c.high << " d" << c.decimals;
            ASSERT_LE(x, c.largest) << c.low << ".." << c.high << " d" << c.decimals;
            ASSERT_LE(decimalPlaces(x), c.decimals) << x;
            fewerDecimals = fewerDecimals || decimalPlaces(x) < c.decimals;
        }
        if (c.decimals > 0) {
            EXPECT_TRUE(fewerDecimals) << "one draw in five keeps fewer decimals";
        }
    }
}

TEST(randomNumber, GivesTheHighBoundWithoutDrawingWhenThereIsNoRoom)
{
    RandomSource random(5), untouched(5);
    EXPECT_EQ(randomNumber(7, 7, 0, 3, random), 7);
    EXPECT_EQ(randomNumber(2.55, 2.56, 1, 3, random), 2.56);
    EXPECT_EQ(random.next(), untouched.next());
}

// A seed whose first draw lands on position i of a text of length n.
std::uint32_t seedLandingOn(std::size_t i, std::size_t n)
{
    for (std::uint32_t seed = 1;; ++seed)
        if (static_cast<std::size_t>(RandomSource(seed).next()) % n == i)
            return seed;
}

TEST(findRandomNumber, TakesTheNumberAtOrLeftOfTheDrawnPositionElseTheNextOne)
{
    struct Case {
        const wchar_t* text;
        std::size_t position, first, last;
    };
    const Case cases[] = {
        {L"12 + 3.5 ", 0, 0, 1},                          // inside the first number
        {L"12 + 3.5 ", 1, 0, 1}, {L"12 + 3.5 ", 3, 0, 1}, // on "+": the number ending to its left
        {L"12 + 3.5 ", 6, 5, 7},                          // on the point, inside 3.5
        {L"12 + 3.5 ", 8, 5, 7},                          // trailing space
        {L"( 4 ) ", 0, 2, 2},                             // nothing to the left: the first to the right
        {L"( 4 ) ", 5, 2, 2},    {L"( 1 + 22 ) ", 1, 2, 2}, {L"+ - ", 2, 0, 0}, // no number at all
    };
    for (const Case& c : cases) {
        const std::wstring text = c.text;
        RandomSource random(seedLandingOn(c.position, text.size()));
        const auto [first, last] = findRandomNumber(text, random);
        EXPECT_EQ(first, c.first) << "'" << std::string(text.begin(), text.end()) << "' at " << c.position;
        EXPECT_EQ(last, c.last) << "'" << std::string(text.begin(), text.end()) << "' at " << c.position;
    }
}

// The places a step can take are found without drawing: each number must
// weigh exactly the positions that lead findRandomNumber to it, or the
// chances of the problems would shift.
TEST(expansionChoices, EachNumberWeighsThePositionsThatLeadFindRandomNumberToIt)
{
    for (const wchar_t* text : {L"42 ", L"12 + 3.5 ", L"( 4 ) ", L"( 1 + 22 ) * [ 3 ", L"8 - 3 - 2.25 - 7 "}) {
        const std::wstring t = text;
        std::map<std::size_t, int> reached; // first character -> positions
        for (std::size_t i = 0; i < t.size(); ++i) {
            RandomSource random(seedLandingOn(i, t.size()));
            ++reached[findRandomNumber(t, random).first];
        }
        std::map<std::size_t, int> weighed;
        for (const ExpansionChoice& c : expansionChoices(t, 2, Operations{}))
            weighed[c.first] = c.positions;
        EXPECT_EQ(weighed, reached) << std::string(t.begin(), t.end());
    }
}

// "8 - ( 5 - 2 )": what would need brackets is offered only where brackets may go.
TEST(expansionChoices, OffersWhatNeedsBracketsOnlyWithinTheBracketLevels)
{
    using Ops = std::array<bool, 4>; // + - × ÷
    struct Case {
        const wchar_t* text;
        int levels;
        Operations enabled;
        std::vector<Ops> expected; // per number, left to right
    };
    const Operations all{}, minus{false, true, false, false};
    const Case cases[] = {
        {L"8 - 3 - 2 ", 0, minus, {{0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {L"8 - 3 - 2 ", 1, minus, {{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}}},
        {L"6 / 3 * 2 ", 0, all, {{0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 1, 1}}},
        {L"( 8 - 3 ) * 2 ", 1, all, {{1, 1, 1, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}},
        {L"( 8 - 3 ) * 2 ", 2, all, {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}},
        {L"9 + 1 ", 0, Operations{false, false, false, false}, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<Ops> offered;
        for (const ExpansionChoice& choice : expansionChoices(c.text, c.levels, c.enabled))
            offered.push_back(choice.operations);
        const std::wstring text = c.text;
        EXPECT_EQ(offered, c.expected) << std::string(text.begin(), text.end()) << " levels " << c.levels;
    }
}

// A chain that only one number can lengthen still grows by every step.
TEST(expandExpression, LengthensASubtractionChainWithoutBrackets)
{
    RandomSource random(8);
    const std::wstring text
        = expandExpression(L"5000 ", 60, 33333333, 1, 0, Operations{false, true, false, false}, random);
    EXPECT_EQ(std::count(text.begin(), text.end(), L'-'), 60);
    EXPECT_EQ(text.find(L'('), std::wstring::npos);
}

// Nothing can grow within the rules: the text comes back instead of a hang.
TEST(expandExpression, GivesBackWhatCannotGrowWithinTheBracketLevels)
{
    RandomSource random(4);
    EXPECT_EQ(expandExpression(L"2 * 3 ", 3, 50, 0, 0, Operations{false, true, false, false}, random), L"2 * 3 ");
}

TEST(expandExpression, KeepsTheTextWithoutStepsOrOperations)
{
    RandomSource random(3);
    EXPECT_EQ(expandExpression(L"42 ", 0, 50, 0, 2, Operations{}, random), L"42 ");
    EXPECT_EQ(expandExpression(L"42 ", 5, 50, 0, 2, Operations{false, false, false, false}, random), L"42 ");
    EXPECT_EQ(expandExpression(L"", 5, 50, 0, 2, Operations{}, random), L"");
    EXPECT_EQ(expandExpression(L"( ) ", 5, 50, 0, 2, Operations{}, random), L"( ) ");
}

TEST(expandExpression, AddsOneOperationPerStepWithSingleSpaces)
{
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        RandomSource random(seed);
        const std::wstring text = expandExpression(L"30 ", 4, 50, 0, 2, Operations{}, random);
        int operators = 0;
        for (wchar_t c : text)
            operators += c == L'+' || c == L'-' || c == L'*' || c == L'/';
        EXPECT_EQ(operators, 4) << seed;
        EXPECT_EQ(text.find(L"  "), std::wstring::npos);
        EXPECT_EQ(text.back(), L' ');
    }
}

TEST(makeProblem, OneStepAdditionUpToTen)
{
    MixedSettings s;
    s.m_steps = 1;
    s.m_range = 10;
    s.m_subtract = s.m_multiply = s.m_divide = false;
    RandomSource random(11);
    for (int i = 0; i < 300; ++i) {
        const Problem p = makeProblem(s, random);
        int a, b;
        wchar_t tail[8];
        ASSERT_EQ(std::swscanf(p.m_problem.c_str(), L"%d + %d = %ls", &a, &b, tail), 3) << p.m_problem.size();
        EXPECT_EQ(p.m_problem, std::to_wstring(a) + L" + " + std::to_wstring(b) + L" = ? ");
        EXPECT_EQ(p.m_answer, std::to_wstring(a + b));
        EXPECT_LE(a + b, 10);
    }
}

TEST(makeProblem, MultiplicationAndDivisionAloneNeverAskForZeroWithoutDecimals)
{
    MixedSettings s;
    s.m_add = s.m_subtract = false;
    RandomSource random(23);
    for (int i = 0; i < 500; ++i)
        EXPECT_NE(makeProblem(s, random).m_answer, L"0");
}

TEST(makeProblem, SameSeedSameSet)
{
    MixedSettings s;
    s.m_count = 20;
    s.m_steps = 6;
    s.m_decimals = 2;
    s.m_bracketLevels = 2;
    s.m_computeMode = false;
    RandomSource a(99), b(99), c(100);
    EXPECT_EQ(makeProblemSet(s, a), makeProblemSet(s, b));
    RandomSource d(99);
    EXPECT_NE(makeProblemSet(s, d), makeProblemSet(s, c));
}

TEST(makeProblem, DamagedSettingsNeitherHangNorBreakTheRules)
{
    MixedSettings s;
    s.m_count = -5;
    s.m_steps = 100000;
    s.m_range = 2000000000;
    s.m_decimals = 42;
    s.m_bracketLevels = 9;
    s.m_add = s.m_subtract = s.m_multiply = s.m_divide = false;
    RandomSource random(1);
    const std::vector<Problem> set = makeProblemSet(s, random);
    EXPECT_EQ(set.size(), 10u); // the default count
    for (const Problem& p : set) {
        EXPECT_EQ(p.m_problem.find(L'('), std::wstring::npos) << "default bracket levels are 0";
        EXPECT_LE(std::stod(std::string(p.m_answer.begin(), p.m_answer.end())), 50);
    }
}

} // namespace
