#include "modules/matchstick/ui/MatchHitAreas.h"

#include <gtest/gtest.h>

using namespace matchstick;

namespace {

// The areas of a cell at X = 100 that contain a point, as a list of numbers.
std::vector<int> AreasAt(const MatchGrid& cell, MPoint point)
{
    std::vector<int> areas;
    for (int area = 0; area < kAreaCount; ++area)
        if (cell.areaContains(area, point))
            areas.push_back(area);
    return areas;
}

} // namespace

TEST(MatchHitAreas, PointsFallIntoTheirStickPlaces)
{
    MatchGrid cell;
    cell.attachHitAreas(MatchHitAreas::make());
    cell.layOut(100);
    const struct {
        MPoint point;
        std::vector<int> areas;
    } table[] = {
        {{136, 326}, {kCentreArea}}, // where the sticks of a "+" cross
        {{136, 332}, {kCentreArea}},
        {{110, 332}, {3}}, // the middle bar, clear of the centre
        {{136, 305}, {4}},
        {{146, 321}, {5}}, // a quarter along the rising diagonal
        {{124, 321}, {6}},
        {{98, 340}, {7}}, // lower left, inside its strip
        {{103, 340}, {}}, // just right of it
        {{102, 340}, {7}},
        {{103, 260}, {0}},
        {{169, 260}, {}}, // right edge excluded
        {{170, 300}, {2}},
        {{136, 404}, {9}},
    };
    for (const auto& row : table)
        EXPECT_EQ(AreasAt(cell, row.point), row.areas) << row.point.x << "," << row.point.y;
}

TEST(MatchHitAreas, TheCatchRectangleGrowsTheCellByThree)
{
    MatchGrid cell;
    cell.layOut(100);
    EXPECT_TRUE(cell.catches({98, 340}));
    EXPECT_TRUE(cell.catches({97, 257}));
    EXPECT_FALSE(cell.catches({96, 340}));
    EXPECT_FALSE(cell.catches({175, 340}));
    // Laid out elsewhere, the regions move along.
    cell.attachHitAreas(MatchHitAreas::make());
    cell.layOut(300);
    EXPECT_FALSE(cell.areaContains(7, {98, 340}));
    EXPECT_TRUE(cell.areaContains(7, {298, 340}));
}
