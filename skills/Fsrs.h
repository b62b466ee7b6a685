#pragma once
#include <array>

// The memory model of one item: FSRS-5 (difficulty D in [1, 10], stability
// S in days, retrievability R), from its published formulas and default
// parameters:
//   R(t, S)  = (1 + F·t/S)^C, C = -0.5, F = 0.9^(1/C) - 1 = 19/81 (R(S, S) = 0.9)
//   I(r, S)  = S/F·(r^(1/C) - 1)                         the interval for retention r
//   S0(G)    = w[G-1]
//   D0(G)    = w4 - e^(w5·(G-1)) + 1
//   D'       = w7·D0(4) + (1-w7)·(D + ΔD·(10-D)/9), ΔD = -w6·(G-3)
//   S'r      = S·(e^w8·(11-D)·S^-w9·(e^(w10·(1-R)) - 1)·(w15 if G=2)·(w16 if G=4) + 1)
//   S'f      = min(w11·D^-w12·((S+1)^w13 - 1)·e^(w14·(1-R)), S/e^(w17·w18))
//   S'same   = S·e^(w17·(G - 3 + w18))                   a second answer the same day
namespace skills {

enum class Rating {
    Again = 1,
    Hard = 2,
    Good = 3,
    Easy = 4
};

struct FsrsParameters {
    std::array<double, 19> w = {0.40255, 1.18385, 3.173, 15.69105, 7.1949, 0.5345, 1.4604, 0.0046,  1.54575, 0.1192,
                                1.01925, 1.9395,  0.11,  0.29605,  2.2698, 0.2315, 2.9898, 0.51655, 0.6621};
    double desiredRetention = 0.9;
    double maximumInterval = 365; // days
};

struct Memory {
    double difficulty = 0;
    double stability = 0;
    bool operator==(const Memory&) const = default;
};

inline constexpr double kDecay = -0.5;
inline constexpr double kFactor = 19.0 / 81.0;

double retrievability(double elapsedDays, double stability);
// Days until R falls to the retention (not rounded, not capped).
double intervalDays(double stability, double retention);

Memory initialMemory(Rating rating, const FsrsParameters& p = {});
// elapsedDays below 1 is a second answer the same day.
Memory nextMemory(const Memory& memory, double elapsedDays, Rating rating, const FsrsParameters& p = {});

} // namespace skills
