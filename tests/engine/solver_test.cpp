/*
 * Checks which answers the four-card solver gives, in which order, and how it treats the size of
 * the caller's list. Most tests go through solve(), which wraps the fixed array and the returned
 * count in a vector that can be compared whole. Hand-written cases pin exact texts, a sweep over
 * the ascending sets pins totals, and the calculator serves as a second opinion on the value of an
 * answer. findReachingAnswers() is held against findSolutions() as the longer list from which the
 * answers are drawn.
 */
#include "modules/cards/model/Solver.h"

#include "engine/Calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Copies just the first count strings, the ones findSolutions() reports as filled; the unused rest
// of the array never reaches the comparison.
std::vector<std::wstring> solve(std::array<int, 4> values, double target = 24)
{
    std::wstring answers[kSolverListSize];
    const int count = findSolutions(values.data(), target, answers, kSolverListSize);
    return {answers, answers + count};
}

std::string describe(const std::array<int, 4>& values)
{
    return std::to_string(values[0]) + ", " + std::to_string(values[1]) + ", " + std::to_string(values[2]) + ", "
        + std::to_string(values[3]);
}

// Calls fn(values) for every ascending set of four values from 1 to 13.
template <class Fn> void forEveryAscendingSet(Fn fn)
{
    for (int a = 1; a <= 13; ++a)
        for (int b = a; b <= 13; ++b)
            for (int c = b; c <= 13; ++c)
                for (int d = c; d <= 13; ++d)
                    fn(std::array<int, 4>{a, b, c, d});
}

TEST(Solver, AnswersInStoredOrder)
{
    struct Case {
        std::array<int, 4> values;
        std::vector<std::wstring> answers;
    };
    // The order of the input counts, not just its values: {1, 2, 3, 4} has three answers and {4,
    // 3, 2, 1} two. Some cases need exact fractions on the way: for {3, 3, 8, 8}, 3 - 8 / 3 is
    // 1/3, and 8 divided by that is 24.
    const std::vector<Case> cases = {
        {{1, 1, 1, 1}, {}},
        {{3, 3, 8, 8}, {L"8 / ( 3 - 8 / 3 )"}},
        {{3, 8, 3, 8}, {L"8 / ( 3 - 8 / 3 )"}},
        {{1, 2, 3, 4}, {L"1 * 2 * 3 * 4", L"( 1 + 2 + 3 ) * 4", L"( 1 + 3 ) * ( 2 + 4 )"}},
        {{4, 3, 2, 1}, {L"( 3 + 2 + 1 ) * 4", L"( 4 + 2 ) * ( 3 + 1 )"}},
        {{6, 6, 6, 6}, {L"6 + 6 + 6 + 6", L"6 * 6 - 6 - 6"}},
        {{4, 4, 10, 10}, {L"( 10 * 10 - 4 ) / 4"}},
        {{1, 1, 2, 12}, {L"2 * 12 + 1 - 1", L"( 1 + 2 - 1 ) * 12", L"( 1 + 12 - 1 ) * 2", L"12 / ( 1 - 1 / 2 )"}},
        {{13, 11, 12, 1}, {L"( 13 - 11 ) * 12 * 1"}},
        // Every answer divides or multiplies by a lone 1: listed all the same.
        {{1, 1, 1, 12}, {L"( 1 + 1 ) * 1 * 12", L"( 1 + 1 ) * 12 / 1", L"( 1 * 1 + 1 ) * 12", L"( 1 / 1 + 1 ) * 12"}},
        {{12, 1, 1, 1}, {L"( 1 + 1 ) * 12 * 1"}},
        {{2, 4, 8, 10},
         {L"2 + 4 + 8 + 10", L"2 * 10 + 8 - 4", L"4 * 8 + 2 - 10", L"4 * 10 - 2 * 8", L"( 2 + 10 ) * 8 / 4",
          L"( 10 - 2 ) * 4 - 8", L"( 10 - 4 ) * 8 / 2", L"( 10 - 8 / 2 ) * 4", L"( 4 * 10 + 8 ) / 2",
          L"( 2 * 8 - 10 ) * 4", L"( 8 / 4 + 10 ) * 2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(solve(c.values), c.answers) << describe(c.values);
}

// Every answer for another target, also a fractional one, is worth it exactly.
TEST(Solver, OtherTargets)
{
    EXPECT_EQ(solve({1, 2, 3, 4}, 10).front(), L"1 + 2 + 3 + 4");
    for (const auto& [target, valueText] : {std::pair{10.0, L"10"}, std::pair{0.5, L"1/2"}, std::pair{-7.0, L"-7"}}) {
        const std::vector<std::wstring> answers = solve({1, 2, 3, 4}, target);
        // Without this check an empty list would pass, since the loop below would have nothing to
        // compare.
        EXPECT_FALSE(answers.empty()) << target;
        for (const std::wstring& answer : answers)
            EXPECT_EQ(Calculator::calculate(answer), valueText) << std::string(answer.begin(), answer.end());
    }
}

TEST(Solver, EveryAscendingSetOfCardValues)
{
    int withoutAnswer = 0;
    int most = 0;
    forEveryAscendingSet([&](const std::array<int, 4>& values) {
        const int count = static_cast<int>(solve(values).size());
        withoutAnswer += count == 0;
        most = std::max(most, count);
    });
    // The other 1362 of the 1820 sets have an answer. The maximum of 11 is the length of the list
    // for {2, 4, 8, 10} above.
    EXPECT_EQ(withoutAnswer, 458);
    EXPECT_EQ(most, 11);
}

// The answers of findSolutions are the reaching texts minus the trivial ones,
// in the same order; a set nothing reaches has no answer either.
TEST(Solver, ReachingAnswersKeepWhatTheFilterDrops)
{
    // The temporary array lives until the end of the full expression, so its data() pointer stays
    // valid during the call.
    EXPECT_EQ(findReachingAnswers(std::array{1, 1, 1, 1}.data(), 24), std::vector<std::wstring>{});
    const std::vector<std::wstring> unfiltered = findReachingAnswers(std::array{1, 1, 1, 12}.data(), 24);
    EXPECT_FALSE(unfiltered.empty());
    EXPECT_NE(std::find(unfiltered.begin(), unfiltered.end(), L"( 1 + 1 ) * 1 * 12"), unfiltered.end());
    // A text the filter drops: it reaches 24, yet AnswersInStoredOrder doesn't list it for {4, 3,
    // 2, 1}.
    const std::vector<std::wstring> descending = findReachingAnswers(std::array{4, 3, 2, 1}.data(), 24);
    EXPECT_NE(std::find(descending.begin(), descending.end(), L"4 * 3 * 2 * 1"), descending.end());

    forEveryAscendingSet([](const std::array<int, 4>& values) {
        const std::vector<std::wstring> answers = solve(values);
        const std::vector<std::wstring> reaching = findReachingAnswers(values.data(), 24);
        auto next = reaching.begin();
        for (const std::wstring& answer : answers) {
            // Each search starts behind the previous match, so the answers must form a subsequence
            // of the reaching texts. An answer that exists but stands too early counts as missing,
            // and one text can't match two answers.
            next = std::find(next, reaching.end(), answer);
            ASSERT_NE(next, reaching.end()) << describe(values) << ": answer missing or out of order";
            ++next;
        }
    });
}

// A list smaller than the number of answers is filled and never overrun.
TEST(Solver, StopsWhenTheListIsFull)
{
    const std::array<int, 4> values{2, 4, 8, 10};
    // The call below is told of two slots, so the third one shows whether anything is written past
    // the limit.
    std::wstring answers[3] = {L"", L"", L"untouched"};
    EXPECT_EQ(findSolutions(values.data(), 24, answers, 2), 2);
    EXPECT_EQ(answers[0], L"2 + 4 + 8 + 10");
    EXPECT_EQ(answers[1], L"2 * 10 + 8 - 4");
    EXPECT_EQ(answers[2], L"untouched");

    // Four zeros reach 0 through far more templates than the game's list holds.
    std::wstring many[kSolverListSize + 1];
    many[kSolverListSize] = L"untouched";
    EXPECT_EQ(findSolutions(std::array{0, 0, 0, 0}.data(), 0, many, kSolverListSize), kSolverListSize);
    EXPECT_EQ(many[kSolverListSize], L"untouched");
    // A capacity of zero is a valid request and reports no answers, although this set has eleven.
    EXPECT_EQ(findSolutions(values.data(), 24, answers, 0), 0);
}

} // namespace
