#include "app/ModuleHost.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

// Runs of equal steps, and ramps of steps growing or shrinking by one.
class Steps {
public:
    Steps& run(int value, int count)
    {
        m_steps.insert(m_steps.end(), std::size_t(count), value);
        return *this;
    }
    Steps& each(std::initializer_list<int> values)
    {
        m_steps.insert(m_steps.end(), values);
        return *this;
    }
    // Both ends are included: the loop stops before the last value, which is pushed after it, so
    // ramp(2, 19) gives 18 steps adding up to 189. With equal ends the loop does not run and one
    // step is added.
    Steps& ramp(int from, int to)
    {
        for (int v = from; v != to; v += (to > from ? 1 : -1))
            m_steps.push_back(v);
        m_steps.push_back(to);
        return *this;
    }
    // Hands out a copy, so a chain begun on a temporary Steps() can initialise a vector that
    // outlives it. Being implicit, it also lets chains stand directly in a ScheduleCase or in the
    // list given to join.
    operator std::vector<int>() const { return m_steps; }

private:
    std::vector<int> m_steps;
};

struct ScheduleCase {
    const char* name;
    SlideSchedule schedule;
    int distance;
    std::vector<int> steps;
};

// These ten ones and eight growing steps cover 138 pixels, and the five slowing steps below cover
// 100. For 699 the table adds nine steps of 46 (414) and 47 single pixels: 138 + 414 + 100 + 47 =
// 699.
const std::vector<int> kAccelerate = Steps().run(1, 10).each({2, 4, 7, 11, 16, 22, 29, 37});
const std::vector<int> kDecelerate = Steps().each({36, 27, 19, 12, 6});

std::vector<int> join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScheduleCase. Failures then show the case's name.
void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class SlideScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(SlideScheduleTest, MakesTheWholeSequenceAndEndsExactlyAtTheDistance)
{
    const ScheduleCase& c = GetParam();
    const std::vector<int> steps = slideSteps(c.schedule, c.distance);
    EXPECT_EQ(steps, c.steps);
    // Also guards the table itself: a mistyped row whose steps miss its distance fails here even
    // if the lists agree.
    EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, SlideScheduleTest,
    ::testing::Values(ScheduleCase{"Accelerating699", SlideSchedule::Accelerating, 699,
                                   join({kAccelerate, Steps().run(46, 9), kDecelerate, Steps().run(1, 47)})},
                      ScheduleCase{"Accelerating1003", SlideSchedule::Accelerating, 1003,
                                   join({kAccelerate, Steps().run(46, 16), kDecelerate, Steps().run(1, 29)})},
                      ScheduleCase{"Linear210_699", SlideSchedule::Linear210, 699,
                                   Steps().run(1, 10).ramp(2, 19).run(20, 15).ramp(19, 2).run(1, 11)},
                      ScheduleCase{"Linear210_1003", SlideSchedule::Linear210, 1003,
                                   Steps().run(1, 10).ramp(2, 19).run(20, 30).ramp(19, 2).run(1, 15)},
                      ScheduleCase{"Linear230_699", SlideSchedule::Linear230, 699,
                                   Steps().run(1, 15).ramp(2, 20).run(21, 12).ramp(20, 2).run(1, 14)},
                      ScheduleCase{"Linear230_1003", SlideSchedule::Linear230, 1003,
                                   Steps().run(1, 15).ramp(2, 20).run(21, 27).ramp(20, 2).run(1, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlideSchedule, EveryDistanceInUseEndsExactly)
{
    // From the shortest travel (a 699-pixel content height) to wide screens,
    // and down to the shortest distance each schedule can end exactly.
    for (SlideSchedule schedule : {SlideSchedule::Accelerating, SlideSchedule::Linear210, SlideSchedule::Linear230})
        for (int distance : {284, 408, 454, 699, 700, 727, 981, 982, 1003, 1366, 1920}) {
            const auto steps = slideSteps(schedule, distance);
            EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), distance) << distance;
            // A zero step would be a frame without movement and a negative one would move
            // backwards; the sum alone would not reveal either.
            for (int s : steps)
                EXPECT_GT(s, 0) << distance;
        }
}

TEST(SlideSchedule, ShortDistancesNeverOvershootOrStall)
{
    for (SlideSchedule schedule : {SlideSchedule::Accelerating, SlideSchedule::Linear210, SlideSchedule::Linear230})
        for (int distance : {1, 9, 150, 280, 404, 450}) {
            const auto steps = slideSteps(schedule, distance);
            EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), distance) << distance;
        }
    // Nothing to travel means no steps at all, not a single step of zero.
    EXPECT_TRUE(slideSteps(SlideSchedule::Accelerating, 0).empty());
}

struct DistanceCase {
    SlideFrom from;
    int slideIn;
    int slideOut;
};

TEST(SlideDistance, FullScreen1024x768)
{
    // The menu at its first place (21, 49, 982 x 700); the module slides out
    // from where the menu stood.
    const QRect menu(21, 49, 982, 700);
    const QRect host(0, 0, 1024, 768);
    // Each distance takes the rectangle just past one edge of the host: left 21 + 982 = 1003,
    // right 1024 - 21 = 1003, below 768 - 49 = 719, above 49 + 700 = 749.
    const DistanceCase cases[] = {
        {SlideFrom::Left, 1003, 1003},
        {SlideFrom::Right, 1003, 1003},
        {SlideFrom::Below, 719, 719},
        {SlideFrom::Above, 749, 749},
    };
    for (const DistanceCase& c : cases) {
        EXPECT_EQ(slideInDistance(c.from, menu, host), c.slideIn) << int(c.from);
        EXPECT_EQ(slideOutDistance(c.from, menu, host), c.slideOut) << int(c.from);
    }
}

TEST(SlideDistance, WindowModeOnAWiderScreen)
{
    // A 981 x 727 window centred on 1280 x 800; the content sits at 0, 28 in it.
    const QRect host(149, 36, 981, 727);
    // The host does not start at zero here, so its origin has to be subtracted: below is 36 + 727
    // - 64 = 699 and above is 64 + 699 - 36 = 727.
    const QRect module(149, 64, 981, 699);
    const DistanceCase cases[] = {
        {SlideFrom::Left, 981, 981},
        {SlideFrom::Right, 981, 981},
        {SlideFrom::Below, 699, 699},
        {SlideFrom::Above, 727, 727},
    };
    for (const DistanceCase& c : cases) {
        EXPECT_EQ(slideInDistance(c.from, module, host), c.slideIn) << int(c.from);
        EXPECT_EQ(slideOutDistance(c.from, module, host), c.slideOut) << int(c.from);
    }
}

} // namespace

namespace {

// A slide that begins late (its module took long to set up) leaves out the
// frames already due and still ends at its designed time; one that begins
// early waits for its second frame.
TEST(SlideStart, LeavesOutTheFramesAlreadyDue)
{
    constexpr int kFrames = 61;
    struct Case {
        qint64 lateMs;
        int firstFrame;
        qint64 waitMs;
    };
    const Case cases[] = {
        {-5, 0, 15}, {0, 0, 10}, {3, 0, 7}, {10, 1, 10}, {25, 2, 5}, {609, 60, 1}, {610, 60, 0}, {900, 60, 0},
    };
    for (const Case& c : cases) {
        const SlideStart start = slideStart(kFrames, c.lateMs);
        EXPECT_EQ(start.firstFrame, c.firstFrame) << c.lateMs;
        EXPECT_EQ(start.waitMs, c.waitMs) << c.lateMs;
    }
    for (qint64 late = -10; late <= 700; ++late) {
        const SlideStart start = slideStart(kFrames, late);
        // The frame shown at once is the one due, never a later one ...
        EXPECT_LE(start.firstFrame * kSlideStepMs, std::max<qint64>(late, 0)) << late;
        // ... the next comes at its own time, and the whole ends as designed.
        if (start.firstFrame < kFrames - 1) {
            EXPECT_EQ(late + start.waitMs, (start.firstFrame + 1) * kSlideStepMs) << late;
        }
        const qint64 end = late + start.waitMs + qint64(kFrames - start.firstFrame - 1) * kSlideStepMs;
        EXPECT_EQ(end, std::max<qint64>(kFrames * kSlideStepMs, late)) << late;
    }
}

} // namespace
