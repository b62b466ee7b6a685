/*
 * Steps a whole-number count along the longer axis, taking each step's size from stepFor and the
 * straight-line distance covered so far. The other coordinate is worked out afresh from the start
 * each time, so rounding errors do not add up.
 */
#include "platform/core/Glide.h"

#include <cmath>
#include <cstdlib>

namespace pebble {

namespace {
int stepFor(double covered, double whole)
{
    int step;
    if (covered < whole / 3)
        step = static_cast<int>(covered / 10) + 1;
    else if (covered < 2 * whole / 3)
        step = static_cast<int>(whole / 30) + 1;
    else
        step = static_cast<int>((whole - covered) / 10) + 1;
    return step < 1 ? 1 : step;
}
} // namespace

std::vector<GlidePoint> glidePath(int fromX, int fromY, int toX, int toY)
{
    const int dx = toX - fromX;
    const int dy = toY - fromY;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int span = alongX ? std::abs(dx) : std::abs(dy);
    const int direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    const double whole = std::hypot(dx, dy);

    std::vector<GlidePoint> path;
    int travelled = 0; // along the longer axis
    GlidePoint current{fromX, fromY};
    // Equal ends give a span of 0 and skip the loop, so the division by span is never by zero.
    while (travelled < span) {
        const double covered = std::hypot(current.x - fromX, current.y - fromY);
        travelled += stepFor(covered, whole);
        // A step that reaches or passes the target is dropped, as the target is added below: a
        // glide of 10 along x gives 1 to 9, then 10.
        if (travelled >= span)
            break;
        const double t = static_cast<double>(travelled) / span;
        if (alongX)
            current = {fromX + direction * travelled, fromY + static_cast<int>(std::lround(dy * t))};
        else
            current = {fromX + static_cast<int>(std::lround(dx * t)), fromY + direction * travelled};
        path.push_back(current);
    }
    path.push_back({toX, toY});
    return path;
}

} // namespace pebble
