#pragma once
#include <vector>

// The eased path along which a demonstration carries the pointer: slow to
// start, a steady cruise through the middle third, slowing into the target.
namespace pebble {

struct GlidePoint {
    int x;
    int y;
    bool operator==(const GlidePoint&) const = default;
};

// The points of a glide from (fromX, fromY) to (toX, toY), the start left out
// and the target always last (a glide onto the start is just the target).
// The pointer advances along the longer axis, the other coordinate following
// the straight line; with D0 the whole distance and D the distance covered, a
// step is D / 10 + 1 in the first third, D0 / 30 + 1 in the middle third and
// (D0 - D) / 10 + 1 in the last, never less than 1.
std::vector<GlidePoint> glidePath(int fromX, int fromY, int toX, int toY);

} // namespace pebble
