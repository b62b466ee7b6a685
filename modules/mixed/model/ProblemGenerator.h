#pragma once
#include "modules/mixed/model/MixedSettings.h"
#include "platform/core/RandomSource.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace mixed {

// One problem of a set.
//   m_problem: tokens separated by single spaces, with a trailing space,
//                 e.g. L"( 16 + 1 ) × ( 8 - 6 ) = ? " or L"? × 3 + 6 + 2 = 23 ";
//                 operators "+ - × ÷", brackets "( )" and, around an inner
//                 pair, "[ ]"; exactly one "?".
//   m_answer:  the number that belongs in place of "?", e.g. L"34", L"66.2".
// The answer is always exactly the value the problem stands for.
struct Problem {
    std::wstring m_problem;
    std::wstring m_answer;
    bool operator==(const Problem&) const = default;
};

// The four operations a problem may use.
struct Operations {
    bool m_add = true;
    bool m_subtract = true;
    bool m_multiply = true;
    bool m_divide = true;
};

// Makes one problem from the settings. Settings outside their ranges are
// treated as MixedSettings::validated() would (so they never hang).
// All randomness comes from random: the same seed gives the same problems.
Problem makeProblem(const MixedSettings& settings, RandomSource& random);

// A whole set: settings.m_count problems made one after another with
// makeProblem (the caller seeds random first, e.g. random.seedWithTime()).
std::vector<Problem> makeProblemSet(const MixedSettings& settings, RandomSource& random);

// The building blocks of makeProblem, exposed for tests and tools.

// A number of an expression that expandExpression may replace: where it is
// (first and last character), how many positions of the text lead
// findRandomNumber to it, and which operations (+ - × ÷) may replace it
// without brackets deeper than bracketLevels.
struct ExpansionChoice {
    std::size_t first = 0;
    std::size_t last = 0;
    int positions = 0;
    std::array<bool, 4> operations{};
};
std::vector<ExpansionChoice> expansionChoices(const std::wstring& text, int bracketLevels,
                                              const Operations& operations);

// Replaces numbers of expression (numbers, "+ - * / ( )" and spaces, in the
// working form with "*" and "/") by operations of the same value, steps
// times; bracket nesting never passes bracketLevels. Where no number can
// take an enabled operation (no operation enabled, no number in expression)
// it returns what it has so far.
std::wstring expandExpression(const std::wstring& expression, int steps, int range, int decimals, int bracketLevels,
                              const Operations& operations, RandomSource& random);

// A random number from low to high with at most decimals places, one time
// in five with fewer. kind 2 excludes low, kind 3 includes both bounds.
double randomNumber(double low, double high, int decimals, int kind, RandomSource& random);

// Picks one number (a run of digits and points) of text at random and
// returns the positions of its first and last character; (0, 0) when text
// holds no number.
std::pair<std::size_t, std::size_t> findRandomNumber(const std::wstring& text, RandomSource& random);

// x (0 or more) rounded half up to eight significant digits and at most
// eight decimals, in plain notation: 0.19999999999999998 gives "0.2".
std::wstring formatNumber(double x);

} // namespace mixed
