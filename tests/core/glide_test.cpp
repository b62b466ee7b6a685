/*
 * Checks the points a glide passes on its way from one place to another. Straight moves along one
 * axis are compared point by point with a fixed table of distances. Slanting moves are checked by
 * rule instead: steady progress along the longer axis, closeness to the straight line, and slow
 * ends.
 */
#include "platform/core/Glide.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using pebble::glidePath;
using pebble::GlidePoint;

namespace {

// Over 30 pixels: single steps through the first third (D / 10 + 1 = 1),
// steps of 30 / 30 + 1 = 2 through the middle third, then (30 - D) / 10 + 1
// (2 once, then 1) into the target.
const int kThirtyAlong[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30};

// Turns the distances into points, with dx and dy as a unit direction: from (130, 7) with dx -1
// they run from (129, 7) to (100, 7).
std::vector<GlidePoint> Along(int fromX, int fromY, int dx, int dy)
{
    std::vector<GlidePoint> points;
    for (int a : kThirtyAlong)
        points.push_back({fromX + dx * a, fromY + dy * a});
    return points;
}

} // namespace

TEST(GlidePath, EasesInCruisesAndEasesOutAlongEitherAxis)
{
    const struct {
        const char* name;
        int fromX, fromY, toX, toY;
        std::vector<GlidePoint> expected;
    } table[] = {
        {"rightwards", 0, 0, 30, 0, Along(0, 0, 1, 0)},  {"leftwards", 130, 7, 100, 7, Along(130, 7, -1, 0)},
        {"downwards", 5, 10, 5, 40, Along(5, 10, 0, 1)}, {"upwards", 5, 40, 5, 10, Along(5, 40, 0, -1)},
        {"onto the start", 8, 9, 8, 9, {{8, 9}}},        {"one pixel", 8, 9, 9, 9, {{9, 9}}},
    };
    for (const auto& row : table)
        EXPECT_EQ(glidePath(row.fromX, row.fromY, row.toX, row.toY), row.expected) << row.name;
}

TEST(GlidePath, TheOtherCoordinateFollowsTheStraightLine)
{
    for (auto [toX, toY] : {std::pair{400, 100}, std::pair{-90, 300}, std::pair{250, -250}}) {
        SCOPED_TRACE(std::to_string(toX) + "," + std::to_string(toY));
        const auto path = glidePath(0, 0, toX, toY);
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), (GlidePoint{toX, toY}));
        // On a tie, as with (250, -250), x counts as the longer axis.
        const bool alongX = std::abs(toX) >= std::abs(toY);
        int previous = 0;
        for (const GlidePoint& p : path) {
            const int along = alongX ? p.x : p.y;
            const int across = alongX ? p.y : p.x;
            const int span = alongX ? toX : toY;
            const int other = alongX ? toY : toX;
            EXPECT_GT(std::abs(along), std::abs(previous)) << "always forwards";
            // The line's equation multiplied by span to stay in whole numbers. For (400, 100) at
            // along 200 the line is at 50: across 51 gives 400 and passes, 52 gives 800 and fails.
            EXPECT_LE(std::abs(across * span - other * along), std::abs(span)) << "within a pixel of the line";
            previous = along;
        }
        // Slow at both ends, fastest in the middle.
        const auto step = [&](std::size_t i) {
            // The path leaves out its start, so the first step is measured from the origin.
            const GlidePoint& a = i == 0 ? GlidePoint{0, 0} : path[i - 1];
            return std::abs(alongX ? path[i].x - a.x : path[i].y - a.y);
        };
        EXPECT_EQ(step(0), 1);
        EXPECT_GT(step(path.size() / 2), 3);
        EXPECT_LE(step(path.size() - 1), 2);
    }
}
