/*
 * Makes the program's fonts from a face, a size in tenths of a point and a style, sizing them in
 * pixels so the screen's DPI plays no part.
 */
#include "Units.h"

namespace pebble {

QString faceFamily(Face face)
{
    switch (face) {
    case Face::Text:
        return QStringLiteral("Pebble Text");
    case Face::Sans:
        return QStringLiteral("Pebble Sans");
    case Face::Serif:
        return QStringLiteral("Pebble Serif");
    case Face::Digits:
        return QStringLiteral("Pebble Digits");
    case Face::Cartoon:
        return QStringLiteral("Pebble Cartoon");
    }
    return {};
}

QFont makeFont(Face face, int tenthsOfPoint, int weight, bool italic)
{
    QFont font(faceFamily(face));
    // 120 tenths give 16 pixels; below 8 the division gives 0, which setPixelSize() does not
    // accept, hence the minimum of 1.
    font.setPixelSize(qMax(1, tenthsToPixels(tenthsOfPoint)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    return font;
}

} // namespace pebble
