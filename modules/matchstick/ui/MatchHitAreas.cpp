/*
 * Turns each area outline into a QRegion once, in build(), so that contains() is a single region
 * test per point.
 */
#include "MatchHitAreas.h"

#include <QPainterPath>
#include <QPolygon>

using namespace matchstick;

namespace {

// Right and bottom are exclusive: left 10 and right 30 give a width of 20, the columns 10 to 29.
QRect ToRect(const MRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

QRegion regionOf(const AreaOutline& outline)
{
    switch (outline.shape) {
    case AreaOutline::Shape::Rectangle:
        return QRegion(ToRect(outline.box));
    case AreaOutline::Shape::Ellipse:
        return QRegion(ToRect(outline.box), QRegion::Ellipse);
    case AreaOutline::Shape::Quadrilateral: {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        QPolygon polygon;
        for (const MPoint& corner : outline.corners)
            polygon << QPoint(corner.x, corner.y);
        path.addPolygon(polygon);
        path.closeSubpath();
        return QRegion(path.toFillPolygon().toPolygon(), Qt::OddEvenFill);
    }
    }
    return {};
}

} // namespace

void MatchHitAreas::build(const AreaOutlines& outlines)
{
    // The centre must be built first, because the loop subtracts it from the areas marked
    // withoutCentre.
    m_regions[kCentreArea] = regionOf(outlines[kCentreArea]);
    for (int area = 0; area < kPlaceCount; ++area) {
        m_regions[area] = regionOf(outlines[area]);
        if (outlines[area].withoutCentre)
            m_regions[area] -= m_regions[kCentreArea];
    }
}

// An area outside 0 to kAreaCount - 1 counts as not hit, and the range test comes before the array
// is indexed.
bool MatchHitAreas::contains(int area, MPoint point) const
{
    return area >= 0 && area < kAreaCount && m_regions[area].contains(QPoint(point.x, point.y));
}
