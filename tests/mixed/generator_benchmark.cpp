// The largest problem sets: 100 problems of 100 steps with brackets two deep,
// each number of decimals at its largest range.
#include "modules/mixed/model/ProblemGenerator.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

static void largestSet(benchmark::State& state)
{
    mixed::MixedSettings settings;
    settings.m_count = 100;
    settings.m_steps = 100;
    settings.m_decimals = static_cast<int>(state.range(0));
    settings.m_range = mixed::MixedSettings::maxRange(settings.m_decimals);
    settings.m_bracketLevels = 2;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        RandomSource random(seed++);
        benchmark::DoNotOptimize(mixed::makeProblemSet(settings, random));
    }
}
BENCHMARK(largestSet)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// Once the slowest settings: one operation whose expansions mostly need
// brackets that are not allowed (with "-" alone only the first number of a
// chain can grow), and large numbers of which many are drawn and dropped.
static void oneOperationFewBrackets(benchmark::State& state)
{
    mixed::MixedSettings settings;
    settings.m_count = 100;
    settings.m_steps = 100;
    settings.m_decimals = 1;
    settings.m_range = 33333333;
    settings.m_bracketLevels = static_cast<int>(state.range(1));
    const bool subtract = state.range(0) == 0;
    settings.m_add = settings.m_multiply = false;
    settings.m_subtract = subtract;
    settings.m_divide = !subtract;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        RandomSource random(seed++);
        benchmark::DoNotOptimize(mixed::makeProblemSet(settings, random));
    }
}
// {0 subtraction | 1 division, bracket levels}
BENCHMARK(oneOperationFewBrackets)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// The slowest settings a sweep of every setting finds (tools/perf's
// generator_sweep mixed): division alone, or with subtraction, where most
// divisors that fit are 1 and most candidates are dropped.
struct SlowSetting {
    const char* ops;
    int decimals, range, brackets;
    bool computeMode;
};
constexpr SlowSetting kSlowSettings[] = {
    {"/", 8, 10, 0, false}, {"/", 0, 1000, 1, false}, {"/", 3, 1000000, 0, true},
    {"/", 7, 100, 1, true}, {"-/", 7, 100, 0, true},
};

static void slowestSettings(benchmark::State& state)
{
    const SlowSetting& slow = kSlowSettings[state.range(0)];
    mixed::MixedSettings settings;
    settings.m_count = 100;
    settings.m_steps = 100;
    settings.m_decimals = slow.decimals;
    settings.m_range = slow.range;
    settings.m_bracketLevels = slow.brackets;
    settings.m_computeMode = slow.computeMode;
    const std::string ops = slow.ops;
    settings.m_add = ops.find('+') != std::string::npos;
    settings.m_subtract = ops.find('-') != std::string::npos;
    settings.m_multiply = ops.find('*') != std::string::npos;
    settings.m_divide = ops.find('/') != std::string::npos;
    state.SetLabel(std::string("--ops ") + slow.ops + " --decimals " + std::to_string(slow.decimals) + " --range "
                   + std::to_string(slow.range) + " --brackets " + std::to_string(slow.brackets)
                   + (slow.computeMode ? "" : " --equations"));
    std::uint32_t seed = 1;
    for (auto _ : state) {
        RandomSource random(seed++);
        benchmark::DoNotOptimize(mixed::makeProblemSet(settings, random));
    }
}
BENCHMARK(slowestSettings)->DenseRange(0, std::size(kSlowSettings) - 1)->Unit(benchmark::kMillisecond);
