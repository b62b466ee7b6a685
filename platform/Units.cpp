/*
 * Builds fonts sized in whole pixels, never below one: 90 tenths give 90 * 96 / 720 = 12.
 */
#include "Units.h"

namespace pebble {

QFont makeFont(const QString& face, int tenthsOfPoint, int weight, bool italic)
{
    QFont font(face);
    font.setPixelSize(qMax(1, tenthsToPixels(tenthsOfPoint)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    return font;
}

} // namespace pebble
