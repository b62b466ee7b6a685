/*
 * Builds one day's practice set from the stored item states. planToday first works out mastery and
 * evidence for the skills into a Context, which the choosers of the weakest and the next skill
 * then read. A Builder collects the problems in stages: due reviews, the weakest skill, the next
 * skill, probes, then fillers for the room left. The stages share its set of used items and its
 * random generator, so changing their order changes both which items are still free and the set a
 * seed gives.
 */
#include "skills/DailyPlan.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace skills {
namespace {

constexpr int kMaxProbes = 2;

// Holds references, so the states and the request must outlive it. The arrays are indexed by
// SkillId and have to be filled for the whole skill map before ready, weakestSkill or nextSkill
// reads them.
struct Context {
    const ItemStates& states;
    const PlanRequest& request;
    std::array<double, kSkillCount> mastery{};
    std::array<bool, kSkillCount> seen{};
    std::array<bool, kSkillCount> weak{};
};

// A skill not learnt by facts has a single item, its own key, so callers can treat both kinds
// alike.
std::vector<std::string> itemsOf(SkillId id)
{
    if (skill(id).byFacts)
        return factsOf(id);
    return {std::string(skill(id).key)};
}

// Seen, and at least half of its items seen were last missed or slow.
void judgeEvidence(Context& c, SkillId id)
{
    int seen = 0, poor = 0;
    for (const std::string& item : itemsOf(id)) {
        const auto found = c.states.find(item);
        if (found == c.states.end())
            continue;
        ++seen;
        poor += found->second.lastRating <= Rating::Hard ? 1 : 0;
    }
    c.seen[std::size_t(id)] = seen > 0;
    // Without the test for seen, 0 of 0 would pass as half. With 3 items seen, 2 poor ones make
    // the skill weak (4 >= 3) and 1 does not (2 < 3).
    c.weak[std::size_t(id)] = seen > 0 && 2 * poor >= seen;
}

// Mastery falls as recall fades, so a known skill can stop being known without a new answer.
bool known(const Context& c, SkillId id) { return c.mastery[std::size_t(id)] >= kKnownMastery; }

// Known, or taught in an earlier grade and not shown to be weak.
bool ready(const Context& c, SkillId id)
{
    // An earlier skill never practised counts as ready, because weak needs evidence; one of the
    // child's own grade has to be known.
    return known(c, id) || (skill(id).grade < c.request.grade && !c.weak[std::size_t(id)]);
}

bool prerequisitesReady(const Context& c, SkillId id)
{
    const auto& pre = skill(id).prerequisites;
    return std::all_of(pre.begin(), pre.end(), [&](SkillId p) { return ready(c, p); });
}

// Takes the lowest mastery among the grade's reachable skills not yet known. The strict comparison
// keeps the earlier skill on a tie, so without a record the first reachable one wins. The walk
// back then moves to the least mastered weak prerequisite until there is none, and its step limit
// ends it even if prerequisites formed a circle.
std::optional<SkillId> weakestSkill(const Context& c)
{
    std::optional<SkillId> weakest;
    for (SkillId id : gradeSkills(c.request.grade, c.request.term)) {
        // A prerequisite shown to be weak does not hold the skill back: the
        // walk below takes the child to it.
        const auto& pre = skill(id).prerequisites;
        const bool reachable
            = std::all_of(pre.begin(), pre.end(), [&](SkillId p) { return ready(c, p) || c.weak[std::size_t(p)]; });
        if (known(c, id) || !reachable)
            continue;
        if (!weakest || c.mastery[std::size_t(id)] < c.mastery[std::size_t(*weakest)])
            weakest = id;
    }
    // A prerequisite shown to be weak is learnt first, however far back.
    for (int guard = 0; weakest && guard < kSkillCount; ++guard) {
        std::optional<SkillId> back;
        for (SkillId p : skill(*weakest).prerequisites)
            if (c.weak[std::size_t(p)] && !known(c, p)
                && (!back || c.mastery[std::size_t(p)] < c.mastery[std::size_t(*back)]))
                back = p;
        if (!back)
            break;
        weakest = back;
    }
    return weakest;
}

// Relies on the skill map being sorted by grade, for the early break, and on ids rising in
// teaching order, for passing over everything up to the weakest skill. Here a weak prerequisite
// does rule a skill out, unlike in weakestSkill.
std::optional<SkillId> nextSkill(const Context& c, std::optional<SkillId> weakest)
{
    const int lastGrade = std::min(6, c.request.grade + 1);
    for (const Skill& s : skillMap()) {
        if (s.grade > lastGrade)
            break;
        if (weakest && s.id <= *weakest)
            continue;
        if (!known(c, s.id) && !ready(c, s.id) && prerequisitesReady(c, s.id))
            return s.id;
    }
    return std::nullopt;
}

struct Builder {
    Plan plan;
    std::unordered_set<std::string> used;
    std::mt19937 random;

    // Gives false and leaves the plan as it was when the item is already used or no problem can be
    // made for it. The item is marked as used only after its problem exists.
    bool add(PlanReason reason, std::string_view item)
    {
        if (used.contains(std::string(item)))
            return false;
        auto made = makeItemProblem(item, random);
        if (!made)
            return false;
        used.emplace(item);
        plan.problems.push_back({reason, std::move(*made)});
        return true;
    }
    // Bypasses the used set: a skill without facts has one key, yet may fill many places in a set.
    void addSkillProblem(PlanReason reason, SkillId id) { plan.problems.push_back({reason, makeProblem(id, random)}); }
};

// The items of a skill in the order it is learnt from: those seen but not
// yet known (weakest first), then new ones in teaching order, then known ones.
std::vector<std::string> learningOrder(const Context& c, SkillId id)
{
    // Groups are 0 for items in progress, 1 for new ones and 2 for known ones; order is the place
    // in teaching order.
    struct Ranked {
        int group;
        double strength;
        std::size_t order;
        std::string item;
    };
    std::vector<Ranked> ranked;
    std::size_t order = 0;
    for (std::string& item : itemsOf(id)) {
        const auto found = c.states.find(item);
        if (found == c.states.end()) {
            ranked.push_back({1, 0, order++, std::move(item)});
            continue;
        }
        const ItemState& s = found->second;
        const bool isKnownNow = isKnown(s, c.request.today);
        ranked.push_back(
            {isKnownNow ? 2 : 0, s.memory.stability * retrievabilityOn(s, c.request.today), order++, std::move(item)});
    }
    // std::sort is not stable, so the final comparison by order is what keeps ties, and all new
    // items, in teaching order. Within groups 0 and 2, stability 2 at recall 0.9 (1.8) comes
    // before stability 5 at 0.8 (4).
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.group != 1 && a.strength != b.strength)
            return a.strength < b.strength;
        return a.order < b.order;
    });
    std::vector<std::string> items;
    for (Ranked& r : ranked)
        items.push_back(std::move(r.item));
    return items;
}

// The limit is a total size of the plan, not a number to add. A skill without facts always reaches
// it; a fact skill can stop short when its unused facts run out, which the later stages of
// planToday make up for.
void fillFromSkill(Builder& b, const Context& c, PlanReason reason, SkillId id, std::size_t until)
{
    if (!skill(id).byFacts) {
        while (b.plan.problems.size() < until)
            b.addSkillProblem(reason, id);
        return;
    }
    for (const std::string& item : learningOrder(c, id)) {
        if (b.plan.problems.size() >= until)
            break;
        b.add(reason, item);
    }
}

// Points at the key inside the states map, so the map must not change while these are in use.
struct Due {
    double retrievability;
    const std::string* item;
};

std::vector<Due> dueItems(const Context& c)
{
    std::vector<Due> due;
    for (const auto& [item, state] : c.states) {
        if (!isDue(state, c.request.today))
            continue;
        // Items that belong to no skill, or to a skill above the child's grade, are left out even
        // when due.
        const auto id = skillOfItem(item);
        if (!id || skill(*id).grade > c.request.grade)
            continue;
        due.push_back({retrievabilityOn(state, c.request.today), &item});
    }
    return due;
}

} // namespace

int setSizeForGrade(int grade)
{
    constexpr int kSizes[] = {15, 18, 20, 24, 27, 30};
    return kSizes[std::clamp(grade, 1, 6) - 1];
}

std::vector<SkillId> gradeSkills(int grade, Term term)
{
    // Grade 6 learns no new arithmetic of these skills: it keeps up grade 5's.
    if (grade >= 6) {
        grade = 5;
        term = Term::Second;
    }
    std::vector<SkillId> ids;
    for (const Skill& s : skillMap())
        if (s.grade == grade && s.term <= term)
            ids.push_back(s.id);
    if (ids.empty()) // the first term of a grade that starts with a second-term skill
        for (const Skill& s : skillMap())
            if (s.grade == grade)
                ids.push_back(s.id);
    return ids;
}

bool isSkillKnown(const ItemStates& states, SkillId id, Day day) { return mastery(states, id, day) >= kKnownMastery; }

Plan planToday(const ItemStates& states, const PlanRequest& asked)
{
    // The grade is clamped in a copy, and the Context refers to that copy rather than to the
    // caller's request.
    PlanRequest request = asked;
    request.grade = std::clamp(request.grade, 1, 6);
    Context c{states, request};
    for (const Skill& s : skillMap()) {
        c.mastery[std::size_t(s.id)] = mastery(states, s.id, request.today);
        judgeEvidence(c, s.id);
    }
    const std::size_t size = std::size_t(request.size > 0 ? request.size : setSizeForGrade(request.grade));
    Builder b{{}, {}, std::mt19937(request.seed)};
    // The weakest skill comes first because the search for the next one starts after it.
    b.plan.weakest = weakestSkill(c);
    b.plan.next = nextSkill(c, b.plan.weakest);
    const bool learning = b.plan.weakest || b.plan.next;

    // Reviews, the most forgotten first; a third of the set stays for learning.
    std::vector<Due> due = dueItems(c);
    // A set of 20 keeps 6 places for learning and takes at most 14 reviews; with nothing to learn,
    // reviews may take all 20.
    const std::size_t reviewCap = learning ? size - size / 3 : size;
    const std::size_t reviews = std::min(due.size(), reviewCap);
    // The tie on equal recall is settled by item key, so the choice does not depend on the order
    // in which the map is walked.
    const auto byForgetting = [](const Due& a, const Due& x) {
        return a.retrievability != x.retrievability ? a.retrievability < x.retrievability : *a.item < *x.item;
    };
    std::partial_sort(due.begin(), due.begin() + std::ptrdiff_t(reviews), due.end(), byForgetting);
    for (std::size_t i = 0; i < reviews; ++i)
        b.add(PlanReason::Review, *due[i].item);

    // Earlier skills the target builds on that nothing is known of yet.
    std::vector<SkillId> probes;
    if (b.plan.weakest)
        for (SkillId p : skill(*b.plan.weakest).prerequisites)
            if (!c.seen[std::size_t(p)] && skill(p).grade < request.grade && int(probes.size()) < kMaxProbes)
                probes.push_back(p);
    // A set of 15 gives the next skill 2 places and one of 30 gives it 5.
    const std::size_t nextCount = b.plan.next ? std::max<std::size_t>(2, size / 6) : 0;
    // With size 15, 2 next problems and 1 probe, the weakest skill fills up to 12. The comparison
    // comes first because the unsigned subtraction would wrap round for a small set.
    const std::size_t weakestUntil = size > nextCount + probes.size() ? size - nextCount - probes.size() : 0;
    if (b.plan.weakest)
        fillFromSkill(b, c, PlanReason::Weakest, *b.plan.weakest, std::max(weakestUntil, b.plan.problems.size()));
    if (b.plan.next)
        fillFromSkill(b, c, PlanReason::Next, *b.plan.next, b.plan.problems.size() + nextCount);
    for (SkillId p : probes)
        fillFromSkill(b, c, PlanReason::Probe, p, b.plan.problems.size() + 1);
    // Room left (a skill with few items, or nothing to learn): more reviews,
    // then the grade's skills again.
    for (std::size_t i = reviews; i < due.size() && b.plan.problems.size() < size; ++i) {
        // The earlier partial sort left the rest of the list unordered. Each step brings only the
        // next most forgotten item to place i, so no more is ordered than is used.
        std::nth_element(due.begin() + std::ptrdiff_t(i), due.begin() + std::ptrdiff_t(i), due.end(), byForgetting);
        b.add(PlanReason::Review, *due[i].item);
    }
    const std::vector<SkillId> grade = gradeSkills(request.grade, request.term);
    // Goes round the skills one problem at a time. The bound on i ends the loop when fact skills
    // have no unused facts left, in which case the set may stay shorter; with 15 problems and 4
    // skills it makes at most 60 tries.
    for (std::size_t i = 0; b.plan.problems.size() < size && i < size * grade.size(); ++i)
        fillFromSkill(b, c, PlanReason::Review, grade[i % grade.size()], b.plan.problems.size() + 1);
    return b.plan;
}

} // namespace skills
