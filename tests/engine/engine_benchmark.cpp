/*
 * Times the four-card solver and the expression calculator with Google Benchmark. The solver
 * benchmarks build the same list of card sets before their timed loop and go through the whole
 * list in each iteration, so one reported time covers 1820 sets. The calculator benchmarks share
 * one table of expression texts, once with calculate() and once with calculateValue(), which makes
 * their two figures comparable. Results pass through DoNotOptimize, so the compiler can't drop the
 * calls as unused.
 */
#include "engine/Calculator.h"
#include "modules/cards/model/Solver.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace {

// Each inner loop starts at the value of the loop around it, so a set appears once whatever the
// order of its cards: {1, 1, 1, 2} is listed, {1, 1, 2, 1} is not.
std::vector<std::array<int, 4>> everyAscendingSet()
{
    std::vector<std::array<int, 4>> sets;
    for (int a = 1; a <= 13; ++a)
        for (int b = a; b <= 13; ++b)
            for (int c = b; c <= 13; ++c)
                for (int d = c; d <= 13; ++d)
                    sets.push_back({a, b, c, d});
    return sets;
}

// All 1820 sets of card values, one after another.
void BM_FindSolutionsAllSets(benchmark::State& state)
{
    const auto sets = everyAscendingSet();
    // Constructed outside the timed loop, so that setting up the strings doesn't count.
    std::wstring answers[kSolverListSize];
    for (auto _ : state) {
        for (const auto& values : sets)
            benchmark::DoNotOptimize(findSolutions(values.data(), 24, answers, kSolverListSize));
    }
    // Counts sets, not rounds: ten iterations report 18200 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sets.size()));
}
BENCHMARK(BM_FindSolutionsAllSets)->Unit(benchmark::kMillisecond);

// The slowest single call among the 1820 sets, timed call by call (the best
// of a few rounds, to keep out the other programs sharing the machine).
void BM_FindSolutionsSlowestSet(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto sets = everyAscendingSet();
    std::wstring answers[kSolverListSize];
    // 1e9 microseconds is about 17 minutes, so the first round's timings replace these start
    // values.
    std::vector<double> best(sets.size(), 1e9);
    for (auto _ : state) {
        for (std::size_t i = 0; i < sets.size(); ++i) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(findSolutions(sets[i].data(), 24, answers, kSolverListSize));
            const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            best[i] = std::min(best[i], micros);
        }
    }
    std::size_t slowest = 0;
    // The strict comparison keeps the earlier set on a tie.
    for (std::size_t i = 1; i < sets.size(); ++i)
        slowest = best[i] > best[slowest] ? i : slowest;
    const auto& v = sets[slowest];
    state.counters["slowest_us"] = best[slowest];
    state.SetLabel("slowest set: " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2])
                   + " " + std::to_string(v[3]));
}
// The fixed count gives each set five timings to take its best from.
BENCHMARK(BM_FindSolutionsSlowestSet)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindReachingAnswersAllSets(benchmark::State& state)
{
    const auto sets = everyAscendingSet();
    for (auto _ : state) {
        for (const auto& values : sets)
            benchmark::DoNotOptimize(findReachingAnswers(values.data(), 24));
    }
}
BENCHMARK(BM_FindReachingAnswersAllSets)->Unit(benchmark::kMillisecond);

// Expressions of the kind the games build from cards and blocks.
const std::vector<std::wstring> kGameExpressions = {
    L"8÷(3-8÷3)", L"(13-11)×12×1", L"(1+2+3)×4", L"12÷(1-1÷2)", L"(10×10-4)÷4", L"6×6-6-6",    L"2×12+1-1",  L"36÷4+15",
    L"7×8-56",    L"(8÷4+10)×2",   L"1÷2+1÷3",   L"0.5+0.25",   L"125×8-999",   L"(2×8-10)×4", L"9-3×(2+1)",
};

void BM_Calculate(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::wstring& expression : kGameExpressions) {
            // The try sits inside the loop, so an expression that throws ends just its own call
            // and the rest of the table still runs.
            try {
                benchmark::DoNotOptimize(Calculator::calculate(expression));
            } catch (const CalcError&) {}
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kGameExpressions.size()));
}
BENCHMARK(BM_Calculate);

void BM_CalculateValue(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::wstring& expression : kGameExpressions) {
            try {
                benchmark::DoNotOptimize(Calculator::calculateValue(expression));
            } catch (const CalcError&) {}
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kGameExpressions.size()));
}
BENCHMARK(BM_CalculateValue);

} // namespace
