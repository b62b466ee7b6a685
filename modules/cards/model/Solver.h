#pragma once
#include <string>
#include <vector>

// Four-number solver of the card game: lists the essentially different ways of
// combining four values with + - * / and brackets into a target number.
//
// It works from a fixed table of 93 expression templates over the operand
// letters A, B, C and D, tried with every ordering of the four values.
// Operands that commute inside a template are tried in dealt order only (swap
// mask), tuples already tried with a template are skipped, and answers that
// multiply or divide by a lone 1 are filtered out. The order of the values is
// significant: it decides which of two interchangeable operands comes first.
// The filter only tidies: when it would leave nothing, the answers it dropped
// are listed instead, so an empty list always means "no solution".
//
// Answer texts are tokens separated by one blank and use "*" and "/", e.g.
// "( 1 + 2 + 3 ) * 4"; the game turns them into "×" and "÷" for display.

// One row of the template table.
struct SolverTemplate {
    const wchar_t* text;  // e.g. L"( A + B ) * C + D"
    const char* swapMask; // pairs AB AC AD BC BD CD; '1': the pair commutes
};

// Room the card game gives the answer list of one problem.
constexpr int kSolverListSize = 15;
// No call can find more answers than this: one per template and ordering.
constexpr int kSolverMaxAnswers = 93 * 24;

// Stores the answers of values (in dealt order) that reach target into
// answers[0], answers[1], ... in the order found and returns their count.
// A value matches when it lies within 1e-8 of target. At most capacity answers
// are stored; the search ends when the list is full (with card values 1 to 13
// and the target 24 no call finds more than 11). Entries beyond the count are
// left as they were. With room for one, the count is 0 only when nothing
// reaches target.
int findSolutions(const int values[4], double target, std::wstring answers[], int capacity);

// Every text that reaches target, in the order found: the same templates,
// orderings, tried list and special rules as findSolutions, but without the
// trivial-answer filter.
std::vector<std::wstring> findReachingAnswers(const int values[4], double target);
