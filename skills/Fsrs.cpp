/*
 * Computes how difficulty and stability change with each answer, and turns stability into recall
 * and intervals. initialMemory serves an item's first answer and nextMemory later ones, choosing
 * between the same-day, recall and forgetting formulas. All functions are pure; the caller keeps
 * the Memory.
 */
#include "skills/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace skills {
namespace {

// Keeps stability above zero, which retrievability divides by and recallStability raises to a
// negative power.
constexpr double kMinStability = 0.01;

double clampDifficulty(double d) { return std::clamp(d, 1.0, 10.0); }

// Left unclamped: initialMemory clamps the result, while nextDifficulty uses the raw value for
// Easy as its target.
double initialDifficulty(int g, const FsrsParameters& p) { return p.w[4] - std::exp(p.w[5] * (g - 1)) + 1; }

// The step shrinks as d nears 10. With default weights, Again at d = 5 adds 2.92 * 5 / 9, giving
// 6.62, and the slight pull towards D0(4) makes it 6.61.
double nextDifficulty(double d, int g, const FsrsParameters& p)
{
    const double delta = -p.w[6] * (g - 3);
    const double damped = d + delta * (10 - d) / 9;
    return clampDifficulty(p.w[7] * initialDifficulty(4, p) + (1 - p.w[7]) * damped);
}

double recallStability(double d, double s, double r, int g, const FsrsParameters& p)
{
    const double hardPenalty = g == 2 ? p.w[15] : 1;
    const double easyBonus = g == 4 ? p.w[16] : 1;
    return s
        * (std::exp(p.w[8]) * (11 - d) * std::pow(s, -p.w[9]) * (std::exp(p.w[10] * (1 - r)) - 1) * hardPenalty
               * easyBonus
           + 1);
}

double forgetStability(double d, double s, double r, const FsrsParameters& p)
{
    const double longTerm
        = p.w[11] * std::pow(d, -p.w[12]) * (std::pow(s + 1, p.w[13]) - 1) * std::exp(p.w[14] * (1 - r));
    // The cap makes sure a lapse lowers stability, by default to at most 0.71 of s.
    return std::min(longTerm, s / std::exp(p.w[17] * p.w[18]));
}

} // namespace

double retrievability(double elapsedDays, double stability)
{
    return std::pow(1 + kFactor * std::max(0.0, elapsedDays) / std::max(stability, kMinStability), kDecay);
}

// Inverse of retrievability: for stability 10, retention 0.9 gives 10 days and 0.8 about 24.
double intervalDays(double stability, double retention)
{
    return stability / kFactor * (std::pow(retention, 1 / kDecay) - 1);
}

Memory initialMemory(Rating rating, const FsrsParameters& p)
{
    const int g = int(rating);
    return {clampDifficulty(initialDifficulty(g, p)), std::max(p.w[std::size_t(g - 1)], kMinStability)};
}

Memory nextMemory(const Memory& m, double elapsedDays, Rating rating, const FsrsParameters& p)
{
    const int g = int(rating);
    Memory next;
    next.difficulty = nextDifficulty(m.difficulty, g, p);
    if (elapsedDays < 1) {
        next.stability = m.stability * std::exp(p.w[17] * (g - 3 + p.w[18]));
    } else {
        // Recall is taken from the old stability, before this answer changes it.
        const double r = retrievability(elapsedDays, m.stability);
        next.stability = rating == Rating::Again ? forgetStability(m.difficulty, m.stability, r, p)
                                                 : recallStability(m.difficulty, m.stability, r, g, p);
    }
    next.stability = std::max(next.stability, kMinStability);
    return next;
}

} // namespace skills
