// Times the two problem generators over every setting's worst case and
// prints the slowest calls, one line each, and how many are over the limit.
//
//   generator_sweep mixed [--seeds N] [--limit MS] [--top K]
//       a set of 100 problems of 100 steps (the most the settings dialog
//       allows) for each operation choice, decimals, bracket depth, mode and
//       a range of 10, 100, ... up to the decimals' largest, and 33333333
//   generator_sweep matchsticks LEVEL_FILE [--seeds N] [--limit MS] [--top K]
//       one puzzle (a call of PuzzleMaker::make) and 50 in a row (what
//       `pebblecount-cli matchsticks --count 50` makes) for each level
//
// Each setting's figure is its slowest seed, each seed's time the best of two
// runs, to keep out the other programs sharing the machine.
#include "modules/matchstick/model/MatchLevels.h"
#include "modules/matchstick/model/PuzzleMaker.h"
#include "modules/mixed/model/ProblemGenerator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The limit is in milliseconds and only affects the count in the summary; top only affects how
// many lines are printed. Neither changes what is measured.
struct Options {
    int seeds = 5;
    double limit = 50;
    int top = 15;
};

// The slowest run of one setting. The text is written as command line options, so that a slow case
// can be made again with the seed beside it.
struct Figure {
    std::string setting;
    double slowest = 0; // ms
    std::uint32_t seed = 0;
};

// Runs the call twice and returns the shorter time in milliseconds. The call must set up its own
// state, the random source above all, or the second round would time different work.
double bestOfTwo(const std::function<void()>& call)
{
    using Clock = std::chrono::steady_clock;
    // Larger than any real time, so the first round always replaces it.
    double best = 1e12;
    for (int round = 0; round < 2; ++round) {
        const auto start = Clock::now();
        call();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// Takes the figures by value because it sorts them, slowest first; the caller's list keeps its
// order.
void report(std::vector<Figure> figures, const Options& options, const char* what)
{
    std::sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) { return a.slowest > b.slowest; });
    // Counts over all figures, not just the printed ones. A time equal to the limit is not over
    // it.
    const auto over
        = std::count_if(figures.begin(), figures.end(), [&](const Figure& f) { return f.slowest > options.limit; });
    // The comparison is signed, so a top of zero or less prints no lines and leaves just the
    // summary.
    for (std::size_t k = 0; k < figures.size() && static_cast<int>(k) < options.top; ++k)
        std::printf("%8.2f ms  seed %-4u %s\n", figures[k].slowest, figures[k].seed, figures[k].setting.c_str());
    std::printf("%s: %zu settings, %ld over %.0f ms, slowest %.2f ms\n", what, figures.size(), static_cast<long>(over),
                options.limit, figures.empty() ? 0.0 : figures.front().slowest);
}

std::string opsText(int mask)
{
    std::string text;
    for (int k = 0; k < 4; ++k)
        if (mask & (1 << k))
            text += "+-*/"[k];
    return text;
}

// Powers of ten up to the largest range of these decimals, plus one range that is not a power of
// ten where it fits. With a largest range of 1000000 that gives six ranges, 10 to 1000000, and
// 33333333 is left out.
std::vector<int> rangesFor(int decimals)
{
    const int most = mixed::MixedSettings::maxRange(decimals);
    std::vector<int> ranges;
    for (long long r = 10; r <= most; r *= 10)
        ranges.push_back(static_cast<int>(r));
    if (33333333 <= most)
        ranges.push_back(33333333);
    return ranges;
}

// Goes through every combination, so the cost multiplies. With the limits in the options' help
// text there are 46 pairs of decimals and range; times 15 operation choices, 3 bracket depths and
// 2 modes, that is 4140 settings. Five seeds run twice each make 41400 sets.
void sweepMixed(const Options& options)
{
    std::vector<Figure> figures;
    // Starts at 1 because mask 0 would leave no operation to make problems with.
    for (int mask = 1; mask < 16; ++mask)
        for (int decimals = 0; decimals <= 8; ++decimals)
            for (int range : rangesFor(decimals))
                for (int brackets = 0; brackets <= 2; ++brackets)
                    for (bool compute : {true, false}) {
                        mixed::MixedSettings s;
                        s.m_count = 100;
                        s.m_steps = 100;
                        s.m_decimals = decimals;
                        s.m_range = range;
                        s.m_bracketLevels = brackets;
                        s.m_add = mask & 1;
                        s.m_subtract = mask & 2;
                        s.m_multiply = mask & 4;
                        s.m_divide = mask & 8;
                        s.m_computeMode = compute;
                        Figure figure;
                        // Count and steps are missing from the text because they are 100 in every
                        // setting; to repeat a case, give them too.
                        figure.setting = "--ops " + opsText(mask) + " --decimals " + std::to_string(decimals)
                            + " --range " + std::to_string(range) + " --brackets " + std::to_string(brackets)
                            + (compute ? "" : " --equations");
                        for (std::uint32_t seed = 1; seed <= static_cast<std::uint32_t>(options.seeds); ++seed) {
                            const double ms = bestOfTwo([&] {
                                // Seeded inside the call, so both rounds make the same set.
                                RandomSource random(seed);
                                const auto set = mixed::makeProblemSet(s, random);
                                // The time of an empty set would say nothing about the generator,
                                // so the whole sweep stops here.
                                if (set.empty())
                                    std::abort();
                            });
                            // On a tie the earlier seed stays. The new Figure is complete before
                            // it is assigned, so it can take its text from the old one.
                            if (ms > figure.slowest)
                                figure = {figure.setting, ms, seed};
                        }
                        figures.push_back(figure);
                    }
    report(figures, options, "mixed, a set of 100 problems of 100 steps");
}

// Takes two figures from the same runs: bestOfTwo times all 50 puzzles, while the clock inside
// times each make call. A level that cannot be read ends the sweep with 1 before either report is
// printed, so there are no partial tables.
int sweepMatchsticks(const std::string& levelFile, const Options& options)
{
    const matchstick::LevelFile levels = matchstick::LevelFile::load(levelFile);
    std::vector<Figure> single, fifty;
    for (int level = 1; level <= matchstick::kHighestLevelKey; ++level) {
        matchstick::LevelRules rules;
        std::wstring error;
        if (!levels.read(level, rules, error)) {
            std::fprintf(stderr, "level %d cannot be read\n", level);
            return 1;
        }
        const std::string name = "--level " + std::to_string(level);
        Figure one{name}, many{name};
        for (std::uint32_t seed = 1; seed <= static_cast<std::uint32_t>(options.seeds); ++seed) {
            double slowestCall = 0;
            const double all = bestOfTwo([&] {
                RandomSource random(seed);
                // One maker and one random source serve all 50 puzzles, as in a single long
                // command, so a later puzzle depends on the draws of those before it. Both are new
                // in each round, which makes the rounds repeat the same work.
                matchstick::PuzzleMaker maker(random);
                for (int k = 0; k < 50; ++k) {
                    matchstick::MadePuzzle made;
                    const auto start = std::chrono::steady_clock::now();
                    maker.make(rules, made);
                    slowestCall = std::max(
                        slowestCall,
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
            });
            if (all > many.slowest)
                many = {name, all, seed};
            if (slowestCall > one.slowest)
                one = {name, slowestCall, seed};
        }
        // Kept in two lists because each is ranked on its own: the level with the slowest single
        // puzzle need not be the slowest over 50.
        single.push_back(one);
        fifty.push_back(many);
    }
    report(single, options, "matchsticks, one puzzle");
    report(fifty, options, "matchsticks, 50 puzzles in a row");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "mixed") != 0 && std::strcmp(argv[1], "matchsticks") != 0)) {
        std::fprintf(stderr, "usage: %s mixed|matchsticks [LEVEL_FILE] [--seeds N] [--limit MS] [--top K]\n", argv[0]);
        return 2;
    }
    const bool matchsticks = std::strcmp(argv[1], "matchsticks") == 0;
    if (matchsticks && argc < 3) {
        std::fprintf(stderr, "matchsticks needs the level file\n");
        return 2;
    }
    Options options;
    // Options are read as pairs of name and value, starting after the level file for matchsticks
    // and after the mode for mixed. The seeds are raised to at least 1, so "--seeds 0" still
    // measures one seed and no figure is left without a time.
    for (int k = matchsticks ? 3 : 2; k + 1 < argc; k += 2) {
        const std::string option = argv[k];
        if (option == "--seeds")
            options.seeds = std::max(1, std::atoi(argv[k + 1]));
        else if (option == "--limit")
            options.limit = std::atof(argv[k + 1]);
        else if (option == "--top")
            options.top = std::atoi(argv[k + 1]);
    }
    if (matchsticks)
        return sweepMatchsticks(argv[2], options);
    // Settings over the limit show only in the report; the exit status stays 0.
    sweepMixed(options);
    return 0;
}
