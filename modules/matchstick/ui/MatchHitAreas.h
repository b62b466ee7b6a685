#pragma once
#include "modules/matchstick/model/MatchGrid.h"

#include <QRegion>
#include <array>
#include <memory>

// A cell's hit areas as window-system regions: rectangles, the two diagonal
// quadrilaterals and the centre circle, the circle cut out of the middle sticks.
class MatchHitAreas : public matchstick::CellHitAreas {
public:
    void build(const matchstick::AreaOutlines& outlines) override;
    bool contains(int area, matchstick::MPoint point) const override;

    const QRegion& region(int area) const { return m_regions[area]; }

    static std::unique_ptr<matchstick::CellHitAreas> make() { return std::make_unique<MatchHitAreas>(); }

private:
    std::array<QRegion, matchstick::kAreaCount> m_regions;
};
