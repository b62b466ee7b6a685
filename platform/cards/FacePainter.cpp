/*
 * Paints a playing card's face into an image, and holds the suit shapes, inks, blank image and
 * card outline that the other card pictures build on. paintFace splits the code into value and
 * suit, lays down the paper, then pips or a court panel, then the corner indices, each over what
 * came before. Suit shapes are drawn about the origin in a box one unit high and wide, y pointing
 * down; drawSuit sizes, turns and moves them into place.
 */
#include "platform/cards/CardArt.h"

#include "platform/Resources.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace cards::detail {

namespace {

// The lower index is turned about this point, and pips below its height stand upside down.
constexpr QPointF kCardCentre(kCardWidth / 2.0, kCardHeight / 2.0);

// Corner index: the value's cap height, its centre line, baseline, and the
// small suit under it.
constexpr qreal kIndexCapHeight = 13.0;
constexpr qreal kIndexCentreX = 8.5;
constexpr qreal kIndexBaseline = 16.0;
// With the centre line at 8.5, the widest value runs from x = 2 to x = 15.
constexpr qreal kIndexMaxWidth = 13.0;
constexpr qreal kIndexSuitSize = 9.0;
// The suit's middle: at size 9 it spans y = 20 to 29, 4 units clear of the value's baseline.
constexpr qreal kIndexSuitY = 24.5;

const QColor kRedInk(0xCC, 0x14, 0x1E);
const QColor kBlackInk(0x16, 0x16, 0x1A);
const QColor kFaceWhite(0xFF, 0xFF, 0xFE);
const QColor kEdgeGrey(0x86, 0x86, 0x8C);

QString valueText(int value)
{
    switch (value) {
    case 1:
        return QStringLiteral("A");
    case 11:
        return QStringLiteral("J");
    case 12:
        return QStringLiteral("Q");
    case 13:
        return QStringLiteral("K");
    default:
        return QString::number(value);
    }
}

QFont indexFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setBold(true);
    font.setStretch(QFont::SemiCondensed); // picks the condensed face where there is one
    // This size cancels out, since indexGlyphs divides by the cap height measured in the same
    // font.
    font.setPixelSize(40);
    return font;
}

// The value as an outline whose capitals are kIndexCapHeight high, centred on
// x = 0 with the baseline at y = 0; "10" is squeezed to fit the corner.
QPainterPath indexGlyphs(int value)
{
    const QFont font = indexFont();
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, valueText(value));
    const qreal scale = kIndexCapHeight / QFontMetricsF(font).capHeight();
    const QRectF box = glyphs.boundingRect();
    // Only the width is squeezed, so all values keep the same height. A box 40 wide at scale 0.5
    // would be 20 across, and 13 / 20 narrows it by 0.65; a narrower value keeps the factor 1.
    const qreal squeeze = qMin(1.0, kIndexMaxWidth / (box.width() * scale));
    QTransform toCorner;
    // The transform called last acts first: the outline is centred in font units, then scaled, so
    // the box centre needs no scaling of its own.
    toCorner.scale(scale * squeeze, scale);
    toCorner.translate(-box.center().x(), 0);
    return toCorner.map(glyphs);
}

void drawIndex(QPainter& painter, int value, Suit suit)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(suitInk(suit));
    painter.drawPath(indexGlyphs(value).translated(kIndexCentreX, kIndexBaseline));
    painter.restore();
    drawSuit(painter, suit, {kIndexCentreX, kIndexSuitY}, kIndexSuitSize);
}

// Both corners: the lower one is the upper one turned half round.
void drawIndices(QPainter& painter, int value, Suit suit)
{
    drawIndex(painter, value, suit);
    painter.save();
    // A point meets these three calls in reverse order: centre to the origin, half turn, and back,
    // so (x, y) lands on (kCardWidth - x, kCardHeight - y).
    painter.translate(kCardCentre);
    painter.rotate(180);
    painter.translate(-kCardCentre);
    drawIndex(painter, value, suit);
    painter.restore();
}

void drawPips(QPainter& painter, int value, Suit suit)
{
    const qreal size = pipSize(value);
    // The half unit of slack keeps a pip on the middle line upright even if its centre is slightly
    // off.
    for (const QPointF& centre : pipCentres(value))
        drawSuit(painter, suit, centre, size, centre.y() > kCardCentre.y() + 0.5);
}

void fillFace(QPainter& painter)
{
    QLinearGradient paper(0, 0, 0, kCardHeight);
    paper.setColorAt(0, kFaceWhite);
    paper.setColorAt(1, QColor(0xF6, 0xF5, 0xF0));
    painter.setPen(QPen(kEdgeGrey, 1.0));
    painter.setBrush(paper);
    painter.drawPath(cardOutline());
}

// The tip is at (0, 0.5) and the notch at (0, -0.3); the last three curves mirror the first three,
// so a change to one side needs the same on the other.
QPainterPath heartShape()
{
    QPainterPath p;
    p.moveTo(0, 0.5);
    p.cubicTo(-0.16, 0.3, -0.5, 0.08, -0.5, -0.2);
    p.cubicTo(-0.5, -0.4, -0.36, -0.5, -0.24, -0.5);
    p.cubicTo(-0.1, -0.5, -0.02, -0.42, 0, -0.3);
    p.cubicTo(0.02, -0.42, 0.1, -0.5, 0.24, -0.5);
    p.cubicTo(0.36, -0.5, 0.5, -0.4, 0.5, -0.2);
    p.cubicTo(0.5, 0.08, 0.16, 0.3, 0, 0.5);
    p.closeSubpath();
    return p;
}

QPainterPath diamondShape()
{
    QPainterPath p;
    p.moveTo(0, -0.5);
    // The control points lie just inside the straight edges, which makes the sides curve in a
    // little.
    p.quadTo(0.16, -0.2, 0.4, 0);
    p.quadTo(0.16, 0.2, 0, 0.5);
    p.quadTo(-0.16, 0.2, -0.4, 0);
    p.quadTo(-0.16, -0.2, 0, -0.5);
    p.closeSubpath();
    return p;
}

// The flared stem shared by spades and clubs.
void addStem(QPainterPath& p)
{
    p.moveTo(-0.04, 0.1);
    p.quadTo(-0.04, 0.4, -0.2, 0.5);
    p.lineTo(0.2, 0.5);
    p.quadTo(0.04, 0.4, 0.04, 0.1);
    p.closeSubpath();
}

QPainterPath spadeShape()
{
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.cubicTo(0.12, -0.3, 0.5, -0.1, 0.5, 0.14);
    p.cubicTo(0.5, 0.3, 0.38, 0.38, 0.26, 0.38);
    p.cubicTo(0.14, 0.38, 0.05, 0.32, 0, 0.24);
    p.cubicTo(-0.05, 0.32, -0.14, 0.38, -0.26, 0.38);
    p.cubicTo(-0.38, 0.38, -0.5, 0.3, -0.5, 0.14);
    p.cubicTo(-0.5, -0.1, -0.12, -0.3, 0, -0.5);
    p.closeSubpath();
    addStem(p);
    return p;
}

QPainterPath clubShape()
{
    QPainterPath p;
    // With centres 0.265 out, this radius brings the top and side circles exactly to the 0.5 edge
    // of the unit box.
    constexpr qreal r = 0.235;
    p.addEllipse(QPointF(0, -0.265), r, r);
    p.addEllipse(QPointF(-0.265, 0.1), r, r);
    p.addEllipse(QPointF(0.265, 0.1), r, r);
    // The side circles each stop 0.03 short of the middle line; this disc bridges them.
    p.addEllipse(QPointF(0, 0.0), 0.12, 0.12);
    addStem(p);
    return p;
}

} // namespace

QColor suitInk(Suit suit) { return isRedSuit(suit) ? kRedInk : kBlackInk; }

// Carries no colour, so paintDeckBack can fill the same shapes with gold.
QPainterPath suitShape(Suit suit)
{
    QPainterPath shape;
    switch (suit) {
    case Suit::Clubs:
        shape = clubShape();
        break;
    case Suit::Diamonds:
        shape = diamondShape();
        break;
    case Suit::Hearts:
        shape = heartShape();
        break;
    case Suit::Spades:
        shape = spadeShape();
        break;
    }
    shape.setFillRule(Qt::WindingFill);
    return shape;
}

void drawSuit(QPainter& painter, Suit suit, QPointF centre, qreal size, bool upsideDown)
{
    // Points are scaled, then turned, then moved. At size 10 and centre (20, 30) a heart's tip
    // lands on (20, 35), or on (20, 25) upside down.
    QTransform place;
    place.translate(centre.x(), centre.y());
    place.rotate(upsideDown ? 180 : 0);
    place.scale(size, size);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(suitInk(suit));
    painter.drawPath(place.map(suitShape(suit)));
    painter.restore();
}

QImage blankPicture()
{
    // At the screen's pixels: cards are painted once and shown scaled with the program.
    QImage image = pebble::screenImage(QSize(kCardWidth, kCardHeight), QImage::Format_ARGB32_Premultiplied);
    // What no painter covers, such as the corners outside the rounded outline, stays see-through.
    image.fill(Qt::transparent);
    return image;
}

// The inset is taken off all four sides, so 4.5 makes the outline 9 units narrower and lower. A
// stroke straddles the outline by half its width, so an inset of at least that half keeps it
// inside the picture.
QPainterPath cardOutline(qreal inset, qreal radius)
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(inset, inset, kCardWidth - 2 * inset, kCardHeight - 2 * inset), radius, radius);
    return outline;
}

QImage paintFace(int code)
{
    const int value = cardValue(code);
    const Suit suit = cardSuit(code);
    QImage image = blankPicture();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    fillFace(painter);
    // Aces count as 1 and take the pip branch with the number cards.
    if (value > 10)
        paintCourtPanel(painter, QRectF(17.5, 8.5, 36, 79), value, suit);
    else
        drawPips(painter, value, suit);
    drawIndices(painter, value, suit);
    return image;
}

} // namespace cards::detail
