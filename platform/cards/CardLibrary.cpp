/*
 * Lays out the pips of the number cards and keeps one ready picture for each code that has one.
 * The constructor paints them all through the detail functions, and draw() then only looks one up
 * by code and side and copies it. A code without a picture leaves a null image in the array, which
 * the lookup treats like a code out of range.
 */
#include "platform/cards/CardLibrary.h"

#include "platform/cards/CardArt.h"

#include <QPainter>
#include <array>

namespace cards {

namespace {

// Pip rows run from the top row to the bottom row of the card's middle; the
// classic layouts put pips on fractions of that span.
constexpr qreal kTopRow = 16.0;
// Rows run from y 16 to y 80, so fraction 0.5 is y 48, the middle of the 96 pixel card.
constexpr qreal kRowSpan = 64.0;
constexpr qreal kLeftColumn = 23.0;
// Half the card's width of 71. The side columns stand 12.5 to either side of it, the narrow ones
// 11; moving one side alone would put the pips off centre.
constexpr qreal kCentreColumn = 35.5;
constexpr qreal kRightColumn = 48.0;

// Nine and ten have four pips a side: their side columns stand further in,
// so the top pips leave the wide corner index ("10") room.
constexpr qreal kNarrowLeftColumn = 24.5;
constexpr qreal kNarrowRightColumn = 46.5;

QPointF at(qreal column, qreal rowFraction) { return {column, kTopRow + kRowSpan * rowFraction}; }

void addSidePairs(std::vector<QPointF>& pips, std::initializer_list<qreal> rows, bool narrow = false)
{
    for (qreal row : rows) {
        pips.push_back(at(narrow ? kNarrowLeftColumn : kLeftColumn, row));
        pips.push_back(at(narrow ? kNarrowRightColumn : kRightColumn, row));
    }
}

void addCentres(std::vector<QPointF>& pips, std::initializer_list<qreal> rows)
{
    for (qreal row : rows)
        pips.push_back(at(kCentreColumn, row));
}

} // namespace

std::vector<QPointF> pipCentres(int value)
{
    std::vector<QPointF> pips;
    switch (value) {
    case 1:
        addCentres(pips, {0.5});
        break;
    case 2:
        addCentres(pips, {0.0, 1.0});
        break;
    case 3:
        addCentres(pips, {0.0, 0.5, 1.0});
        break;
    case 4:
        addSidePairs(pips, {0.0, 1.0});
        break;
    case 5:
        addSidePairs(pips, {0.0, 1.0});
        addCentres(pips, {0.5});
        break;
    case 6:
        addSidePairs(pips, {0.0, 0.5, 1.0});
        break;
    case 7:
        addSidePairs(pips, {0.0, 0.5, 1.0});
        // The odd pip stands at y 32, halfway between the top row (16) and the middle row (48).
        addCentres(pips, {0.25});
        break;
    case 8:
        addSidePairs(pips, {0.0, 0.5, 1.0});
        addCentres(pips, {0.25, 0.75});
        break;
    case 9:
        addSidePairs(pips, {0.0, 1.0 / 3, 2.0 / 3, 1.0}, true);
        addCentres(pips, {0.5});
        break;
    case 10:
        addSidePairs(pips, {0.0, 1.0 / 3, 2.0 / 3, 1.0}, true);
        // These fall midway between the outer side rows: 1/6 is y 26.7, between 16 and 37.3, and
        // 5/6 is y 69.3.
        addCentres(pips, {1.0 / 6, 5.0 / 6});
        break;
    default:
        break;
    }
    return pips;
}

qreal pipSize(int value)
{
    if (value == 1)
        return 34.0;
    return value >= 9 ? 12.0 : 13.0;
}

namespace {

QImage paintPicture(int code)
{
    // Expects a code of 0 or more, which the constructor's loop ensures.
    if (code < kCardCount)
        return detail::paintFace(code);
    switch (code) {
    case kEmptyPlace:
        return detail::paintEmptyPlace();
    case kDeckBack:
        return detail::paintDeckBack();
    case kEqualsBack:
        return detail::paintEqualsBack();
    case kTilePlus:
    case kTileMinus:
    case kTileTimes:
    case kTileDivide:
    case kTileOpen:
    case kTileClose:
        return detail::paintOperatorTile(code);
    case kHighlight:
        return detail::paintHighlight();
    default:
        return {};
    }
}

} // namespace

CardPainter::CardPainter()
{
    for (int code = 0; code < int(m_pictures.size()); ++code)
        m_pictures[code] = paintPicture(code);
}

const QImage* CardPainter::pictureFor(int code, Side side) const
{
    if (code < 0 || code >= int(m_pictures.size()))
        return nullptr;
    const QImage* picture = nullptr;
    // Face up ends at the empty place, so a deck back (57) asked for face up gives nullptr. Face
    // down, card 30 becomes picture 57, while 60 stays itself.
    if (side == Side::FaceUp && code <= kEmptyPlace)
        picture = &m_pictures[code];
    else if (side == Side::FaceDown)
        picture = &m_pictures[code < kCardCount ? kDeckBack : code];
    // Codes 53 to 56 are within the array but have a null image, so they are refused here.
    return picture && !picture->isNull() ? picture : nullptr;
}

bool CardPainter::draw(QPainter& painter, QPoint at, int code, Side side, QColor background) const
{
    const QImage* picture = pictureFor(code, side);
    if (!picture)
        return false;
    // Must come before the picture, which would otherwise be painted over. A half-transparent
    // background is not filled at all.
    if (background.isValid() && background.alpha() == 255)
        painter.fillRect(QRect(at, cardSize()), background);
    painter.drawImage(at, *picture);
    return true;
}

} // namespace cards
