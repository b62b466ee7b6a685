#pragma once
#include "MatchLevels.h"
#include "platform/core/RandomSource.h"

#include <string>
#include <vector>

// Makes matchstick puzzles: a true equation from a level's settings, spoilt
// by the stick changes of the level's letters into a false one that is still
// a well-formed equation.
namespace matchstick {

struct StickLetters; // a level's letters as counts

constexpr int kMaxCandidates = 50;
constexpr int kMaxEquationLength = 11;

struct MadePuzzle {
    std::string puzzle; // the false equation shown, e.g. "5+4=6"
    std::string truth;  // the true equation it was made from, e.g. "5+1=6"
    int moves = 0;
};

class PuzzleMaker {
public:
    // How many equations are tried before a level counts as unusable, and how
    // many stick changes one equation may try while looking for candidates.
    static constexpr int kEquationTries = 400;
    static constexpr int kChangeBudget = 4000;

    explicit PuzzleMaker(RandomSource& random) : m_random(random) {}

    // False when the settings yield no puzzle within the tries.
    bool make(const LevelRules& rules, MadePuzzle& made);

    // A true equation for the settings ("3+4=7"); empty when the one drawn is
    // not usable (a negative or fractional result, or 12 characters or more).
    std::string drawEquation(const LevelRules& rules);
    // The spoilt equations found for an equation and letters (at most 50).
    std::vector<std::string> candidates(const std::string& equation, const std::string& letters);
    // A well-formed, false equation (see IsWellFormedEquation).
    static bool isGoodCandidate(const std::string& text);

private:
    void makeCandidates(std::string& text, std::vector<bool>& changed, const StickLetters& letters);
    int drawNumber(int size, bool allOperators);

    RandomSource& m_random;
    std::vector<std::string> m_candidates;
    int m_changesLeft = 0;
};

// Whether text reads as an equation to a child: numbers without leading
// zeros joined by single operators, and one "=" with a number or more on
// each side ("12+3=15", "4*5=2+9"; not "45+71=+19", "40-09=31", "5+=3").
bool isWellFormedEquation(const std::string& text);

// Whether the left side's value is the right side (texts compared, as the
// calculator writes values); false for anything the calculator rejects.
bool isTrueEquation(const std::string& left, const std::string& right);

} // namespace matchstick
