// pebble-learnsim: simulated children practise for 30 days, one set a day,
// with three ways of choosing the problems, and the tool reports how many
// problems each needed until 90 % of the 81 multiplication facts are
// answered right within 3 s a week after the last practice.
//
//   (a) 今日练习: skills::planToday on the child's item states;
//   (b) the same number of random problems of the grade (the skills of
//       grade 2, first term, drawn evenly);
//   (c) the notebook rule: as (b), but each day's set starts with the
//       problems missed earlier, each coming back until answered right on
//       two different days.
//
// The children (a model of their own, not the scheduler's FSRS):
//   Every item (a fact such as "mul:6x7", or a skill key) has a half-life h
//   in days, 0 while never learnt, and the time it was last met. The chance
//   to recall it t days later is p = 2^(-t/h).
//   - Recalled: right; within 1.5-3 s once h is at least 2 days (fluent),
//     in 3.5-7 s before. The memory grows the more, the harder the recall
//     was (the spacing effect): h ← h·(1 + g·max(0.05, 1 - p)·a/d).
//   - Not recalled: the child works it out (right, 10-20 s) with chance w
//     (0.6 for a fact, 0.85 for a written skill), else answers wrong; the
//     right answer is seen either way, which lays a fresh trace:
//     h ← max(h/2, h0·a/d).
//   a is the child's learning rate (log-normal, median 1, σ 0.35), d the
//   item's difficulty (0.6 + 0.08·(x + y) for a fact x op y, 1 for a skill),
//   g = 4 and h0 = 0.6 day. A problem of several items is right when each
//   item is. Grade-1 skills are known (h = 60 days); half of the children
//   also half-know the 2s and 5s (h = 1-3 days).
//   The measure at the end of each day: a fact counts with the chance of a
//   fluent recall a week later, [h ≥ 2]·2^(-(t+7)/h); the child is there
//   when the mean over the 81 facts reaches 0.9.
//
// Usage: pebble-learnsim [children=200] [days=30] [seed=1]
// LEARNSIM_TRACE=1 prints each day of each child (for looking into one).
#include "skills/DailyPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace skills;
using namespace std::chrono;

namespace {

constexpr int kGrade = 2;
constexpr Term kTerm = Term::First;
constexpr double kGrowth = 8;
constexpr double kFreshTrace = 1;
constexpr double kFluentHalfLife = 2;
constexpr double kKnownHalfLife = 60;
constexpr double kTarget = 0.9;
const Day kFirstDay = Day(days(20000));

double uniform(std::mt19937& r, double low, double high)
{
    return low + (high - low) * (double(r()) / double(std::mt19937::max()));
}

struct Trace {
    double halfLife = 0;
    double last = 0; // days since the first day
};

class Child {
public:
    Child(std::mt19937& random) : m_random(random)
    {
        std::normal_distribution<double> normal(0, 0.35);
        m_rate = std::exp(normal(m_random));
        for (const Skill& s : skillMap())
            if (s.grade < kGrade) {
                m_traces[std::string(s.key)] = {kKnownHalfLife, -1};
                for (const std::string& f : factsOf(s.id))
                    m_traces[f] = {kKnownHalfLife, -1};
            }
        if (m_random() % 2 == 0)
            for (int table : {2, 5})
                for (int b = 1; b <= 9; ++b) {
                    m_traces[*factKey('*', table, b)] = {uniform(m_random, 1, 3), -3};
                    m_traces[*factKey('*', b, table)] = {uniform(m_random, 1, 3), -3};
                }
    }

    struct Outcome {
        bool right;
        double seconds;
    };

    Outcome answer(const Classification& problem, double now)
    {
        Outcome outcome{!problem.items.empty(), 0};
        for (const std::string& item : problem.items) {
            const Outcome part = answerItem(item, now);
            outcome.right = outcome.right && part.right;
            outcome.seconds += part.seconds;
        }
        return outcome;
    }

    // The mean chance, over the 81 facts, of a fluent recall a week later.
    double multiplicationReadiness(double now) const
    {
        double sum = 0;
        for (int a = 1; a <= 9; ++a)
            for (int b = 1; b <= 9; ++b) {
                const auto found = m_traces.find(*factKey('*', a, b));
                if (found == m_traces.end() || found->second.halfLife < kFluentHalfLife)
                    continue;
                sum += std::exp2(-(now - found->second.last + 7) / found->second.halfLife);
            }
        return sum / 81;
    }

private:
    static double difficulty(const std::string& item)
    {
        const auto fact = parseFactKey(item);
        return fact ? 0.7 + 0.04 * (fact->a + fact->b) : 1.0;
    }

    Outcome answerItem(const std::string& item, double now)
    {
        Trace& trace = m_traces[item];
        const double d = difficulty(item);
        const double p = trace.halfLife > 0 ? std::exp2(-(now - trace.last) / trace.halfLife) : 0;
        trace.last = now;
        if (uniform(m_random, 0, 1) < p) {
            const double seconds
                = trace.halfLife >= kFluentHalfLife ? uniform(m_random, 1.5, 3) : uniform(m_random, 3.5, 7);
            trace.halfLife *= 1 + kGrowth * std::sqrt(1 - p) * m_rate / d;
            return {true, seconds};
        }
        const double workOut = parseFactKey(item) ? 0.6 : 0.85;
        const bool right = uniform(m_random, 0, 1) < workOut;
        trace.halfLife = std::max(trace.halfLife / 2, kFreshTrace * m_rate / d);
        return {right, right ? uniform(m_random, 10, 20) : uniform(m_random, 4, 12)};
    }

    std::mt19937& m_random;
    double m_rate = 1;
    std::map<std::string, Trace> m_traces;
};

enum class Way {
    Plan,
    Random,
    Notebook
};

struct Missed {
    MadeProblem problem;
    std::vector<int> rightDays;
};

// A random problem of a skill as a practice generator gives it: a fact
// skill's facts drawn evenly from all of them, the 1s included.
MadeProblem randomProblem(SkillId id, std::mt19937& random)
{
    if (!skill(id).byFacts)
        return makeProblem(id, random);
    const std::vector<std::string> facts = factsOf(id);
    return *makeItemProblem(facts[random() % facts.size()], random);
}

struct Course {
    std::optional<int> problemsNeeded; // until the child was there, if ever
    double readiness = 0;              // at the end of the last day
};

Course practise(Way way, int days, std::uint32_t seed)
{
    Course course;
    std::mt19937 random(seed);
    Child child(random);
    std::mt19937 problems(seed ^ 0x9e3779b9u);
    ItemStates states;
    std::vector<Missed> notebook;
    const std::vector<SkillId> grade = gradeSkills(kGrade, kTerm);
    const int size = setSizeForGrade(kGrade);
    int asked = 0;
    for (int day = 0; day < days; ++day) {
        const Day today = kFirstDay + std::chrono::days(day);
        std::vector<MadeProblem> set;
        if (way == Way::Plan) {
            for (PlannedProblem& p : planToday(states, {today, kGrade, kTerm, seed + std::uint32_t(day)}).problems)
                set.push_back(std::move(p.made));
        } else {
            if (way == Way::Notebook)
                for (std::size_t i = 0; i < notebook.size() && int(set.size()) < size; ++i)
                    set.push_back(notebook[i].problem);
            while (int(set.size()) < size)
                set.push_back(randomProblem(grade[problems() % grade.size()], problems));
        }
        for (std::size_t k = 0; k < set.size(); ++k) {
            const MadeProblem& made = set[k];
            const Classification c = classify({made.module(), made.problem, made.answer});
            const Child::Outcome outcome = child.answer(c, day + 0.001 * double(k));
            ++asked;
            const AnswerRecord record{{made.module(), made.problem, made.answer},
                                      outcome.right ? Verdict::Right : Verdict::Wrong,
                                      1,
                                      outcome.seconds,
                                      today,
                                      kGrade};
            applyAnswer(states, record, c);
            if (way != Way::Notebook)
                continue;
            auto entry = std::find_if(notebook.begin(), notebook.end(),
                                      [&](const Missed& m) { return m.problem.problem == made.problem; });
            if (!outcome.right && entry == notebook.end())
                notebook.push_back({made, {}});
            else if (outcome.right && entry != notebook.end()) {
                if (std::find(entry->rightDays.begin(), entry->rightDays.end(), day) == entry->rightDays.end())
                    entry->rightDays.push_back(day);
                if (entry->rightDays.size() >= 2)
                    notebook.erase(entry);
            }
        }
        if (std::getenv("LEARNSIM_TRACE")) {
            int mul = 0;
            for (const MadeProblem& m : set)
                mul += m.item.starts_with("mul:") ? 1 : 0;
            std::printf("day %d way %d: %zu problems, %d facts of multiplication, readiness %.3f, first %s\n", day,
                        int(way), set.size(), mul, child.multiplicationReadiness(day + 1), set.front().problem.c_str());
        }
        course.readiness = child.multiplicationReadiness(day + 1);
        if (!course.problemsNeeded && course.readiness >= kTarget)
            course.problemsNeeded = asked;
    }
    return course;
}

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[std::size_t(std::lround(q * double(values.size() - 1)))];
}

// A count of problems, or "-" for a child who did not get there.
std::string problemsText(double n, int most) { return n > most ? std::string("-") : std::to_string(int(n)); }

} // namespace

int main(int argc, char** argv)
{
    const int children = argc > 1 ? std::atoi(argv[1]) : 200;
    const int days = argc > 2 ? std::atoi(argv[2]) : 30;
    const std::uint32_t seed = argc > 3 ? std::uint32_t(std::atoi(argv[3])) : 1;
    const char* names[] = {"(a) daily plan", "(b) random problems of the grade", "(c) notebook rule"};
    std::printf(
        "%d simulated grade-%d children, %d days, one set of %d problems a day (今日练习 or its rivals);\n"
        "problems until 90 %% of the 81 multiplication facts are right within 3 s a week after the last practice:\n",
        children, kGrade, days, setSizeForGrade(kGrade));
    const int most = days * setSizeForGrade(kGrade);
    std::printf("  %-34s %9s  %14s  %6s  %6s  %s\n", "", "reached", "first quartile", "median", "third",
                "ready at end");
    for (Way way : {Way::Plan, Way::Random, Way::Notebook}) {
        std::vector<double> needed, ready;
        int reached = 0;
        for (int c = 0; c < children; ++c) {
            // Child c is the same child (same seed) under the three ways.
            const Course course = practise(way, days, seed * 7919u + std::uint32_t(c));
            reached += course.problemsNeeded ? 1 : 0;
            // One who did not get there needed more than all the problems.
            needed.push_back(course.problemsNeeded ? *course.problemsNeeded : most + 1);
            ready.push_back(course.readiness);
        }
        std::printf("  %-34s %4d/%-4d  %14s  %6s  %6s  %5.0f %%\n", names[int(way)], reached, children,
                    problemsText(quantile(needed, 0.25), most).c_str(),
                    problemsText(quantile(needed, 0.5), most).c_str(),
                    problemsText(quantile(needed, 0.75), most).c_str(), 100 * quantile(ready, 0.5));
    }
    std::printf(
        "  (\"-\": not within the %d days; ready: the median share of the facts right within 3 s a week later)\n",
        days);
    return 0;
}
