// The budgets of adaptive practice: a plan over 100,000 item states within
// 50 ms, one answer's update within 1 ms, every state rebuilt from 1,000,000
// answers within 10 s.
#include "skills/DailyPlan.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace skills;
using namespace std::chrono;

namespace {

// A fixed day instead of the clock's, so every run builds the same states and the same amount of
// work.
const Day kToday = Day(days(20100));

// Every real item, then made-up keys (as a record from a later version
// might hold) up to the count, spread over the last months; half are due.
ItemStates manyStates(int count)
{
    ItemStates states;
    std::vector<std::string> keys;
    for (const Skill& s : skillMap()) {
        keys.emplace_back(s.key);
        for (std::string& f : factsOf(s.id))
            keys.push_back(std::move(f));
    }
    // The real keys are never cut off, so count is a minimum: if they already reach it, this loop
    // adds nothing.
    for (int i = 0; int(keys.size()) < count; ++i)
        keys.push_back("item:" + std::to_string(i));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Rating rating = Rating(1 + int(i % 4));
        // The first review lies 10 to 99 days back and the second 1 to 7, so the second always
        // comes later. Item 95 is reviewed 15 days ago (95 % 90 + 10) and again 5 days ago (95 % 7
        // + 1).
        ItemState s = nextState(nullptr, kToday - days(int(i % 90) + 10), rating);
        s = nextState(&s, kToday - days(int(i % 7) + 1), i % 2 == 0 ? Rating::Again : Rating::Good); // half due
        states.emplace(keys[i], s);
    }
    return states;
}

void planOnManyItems(benchmark::State& state)
{
    const ItemStates states = manyStates(int(state.range(0)));
    std::uint32_t seed = 1;
    for (auto _ : state) {
        // The states are built before the timed loop, so only planning is measured. The seed moves
        // on with each pass, so the timing does not rest on one draw.
        Plan plan = planToday(states, {kToday, 3, Term::Second, seed++});
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(planOnManyItems)->Arg(100'000)->Unit(benchmark::kMillisecond);

std::vector<MadeProblem> mixOfProblems(int count)
{
    // The fixed seed gives the same problems in every run; the skills are taken in turn, starting
    // over after the last.
    std::mt19937 random(11);
    std::vector<MadeProblem> made;
    for (int i = 0; i < count; ++i)
        made.push_back(makeProblem(skillMap()[std::size_t(i) % skillMap().size()].id, random));
    return made;
}

void oneAnswer(benchmark::State& state)
{
    ItemStates states = manyStates(1000);
    const std::vector<MadeProblem> made = mixOfProblems(200);
    std::size_t i = 0;
    for (auto _ : state) {
        const MadeProblem& p = made[i++ % made.size()];
        const AnswerRecord answer{{p.module(), p.problem, p.answer}, Verdict::Right, 1, 4, kToday, 3};
        benchmark::DoNotOptimize(applyAnswer(states, answer));
    }
}
// Reported in microseconds, so the budget of 1 ms reads as 1000.
BENCHMARK(oneAnswer)->Unit(benchmark::kMicrosecond);

void rebuildFromAnswers(benchmark::State& state)
{
    const std::vector<MadeProblem> made = mixOfProblems(5000);
    // Module, problem and answer, in the order the record's first braces take them below.
    const char* games[][3] = {{"cards", "12 9 8 6", "9 × 8 ÷ 6 + 12 = 24"},
                              {"matchstick", "第1关 0+3=9（移动1根）", "6+3=9"},
                              {"mulblocks", "3412", "3×4 = 12"},
                              {"elimination", "第1局 得分-1 用时5秒", ""}};
    std::vector<AnswerRecord> answers;
    answers.reserve(std::size_t(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) {
        // 2500 answers to a day: a million run in date order from 400 days before kToday (i = 0)
        // to 1 day before it (i / 2500 = 399).
        const Day day = kToday - days(400) + days(i / 2500);
        const Verdict verdict = i % 5 == 0 ? Verdict::Wrong : Verdict::Right;
        if (i % 10 == 0) {
            // Every tenth answer is a game and the four rows take turns: i = 0, 10, 20 and 30 use
            // rows 0 to 3, and 40 starts again.
            const auto& g = games[std::size_t(i / 10) % 4];
            answers.push_back({{g[0], g[1], g[2]}, verdict, 1, 30, day, 3});
            continue;
        }
        const MadeProblem& p = made[std::size_t(i) % made.size()];
        answers.push_back({{p.module(), p.problem, p.answer}, verdict, 1, double(i % 13), day, 3});
    }
    for (auto _ : state) {
        ItemStates states = rebuildStates(answers);
        benchmark::DoNotOptimize(states);
    }
}
// A single pass over the million answers is timed, so the figure is the cost of one whole rebuild.
BENCHMARK(rebuildFromAnswers)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
