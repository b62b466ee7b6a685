// The largest problem sets: 100 problems of 100 steps with brackets two deep,
// each number of decimals at its largest range.
#include "modules/mixed/model/ProblemGenerator.h"

#include <benchmark/benchmark.h>

static void LargestSet(benchmark::State& state)
{
    mixed::Prac4Settings settings;
    settings.m_nCount = 100;
    settings.m_nSteps = 100;
    settings.m_nDecimals = static_cast<int>(state.range(0));
    settings.m_nRange = mixed::Prac4Settings::MaxRange(settings.m_nDecimals);
    settings.m_nBracketLevels = 2;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        RandomSource random(seed++);
        benchmark::DoNotOptimize(mixed::MakeProblemSet(settings, random));
    }
}
BENCHMARK(LargestSet)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
