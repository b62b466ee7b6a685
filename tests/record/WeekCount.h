/*
 * Works out the expected figures straight from the week's lists, so a test can hold them against
 * what the store and the screen report. Sets with nothing answered are dropped first; the rest
 * count towards days, sets and best scores, and only the practices feed the chart figures.
 */
#pragma once
// What the scripted week should show, counted from its own lists.
#include "WeekFixture.h"

#include <map>
#include <set>

namespace weekfixture {

inline bool skipped(const Item& item) { return QLatin1String(item.verdict) == QLatin1String(record::kSkipped); }
inline bool rightAtOnce(const Item& item)
{
    // 5 × 6 answered 36 and then 30 has the verdict right but two answers, so it doesn't count.
    return QLatin1String(item.verdict) == QLatin1String(record::kRight) && item.given.size() <= 1;
}
inline bool practice(const Set& set)
{
    return QLatin1String(set.module) == QLatin1String(record::kMixed)
        || QLatin1String(set.module) == QLatin1String(record::kColumn);
}
inline bool answeredSomething(const Set& set)
{
    for (const Item& item : set.items)
        if (!skipped(item))
            return true;
    return false;
}

struct Day {
    int answered = 0; // practice problems
    int right = 0;    // right at the first try
    double seconds = 0;
};

struct Expected {
    std::set<int> practisedDaysAgo;
    std::map<int, Day> charts;   // days ago -> the practices' figures
    std::map<QString, int> sets; // module -> sets with something answered
    std::map<QString, int> best; // module -> best score of those sets
};

inline Expected expectedFor(int child)
{
    Expected e;
    for (const Set& set : week()) {
        if (set.child != child || !answeredSomething(set))
            continue;
        e.practisedDaysAgo.insert(set.daysAgo);
        ++e.sets[QString::fromLatin1(set.module)];
        // Starts at -1, so a module whose sets carry no score stays at -1, while a real score of 0
        // replaces it.
        int& best = e.best.try_emplace(QString::fromLatin1(set.module), -1).first->second;
        best = std::max(best, set.score);
        if (!practice(set))
            continue;
        Day& day = e.charts[set.daysAgo];
        for (const Item& item : set.items) {
            if (skipped(item))
                continue;
            ++day.answered;
            day.right += rightAtOnce(item) ? 1 : 0;
            day.seconds += item.seconds;
        }
    }
    return e;
}

inline int streak(const Expected& e)
{
    // A day without practice today doesn't break the streak; counting then starts from yesterday.
    // The first child practised 0, 1, 2, 5 and 6 days ago, which gives 3.
    int start = e.practisedDaysAgo.count(0) ? 0 : 1;
    int n = 0;
    while (e.practisedDaysAgo.count(start + n))
        ++n;
    return n;
}

} // namespace weekfixture
