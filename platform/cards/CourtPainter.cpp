/*
 * Paints the portrait panel of a court card in layers: paper, the figure's upper half, the same
 * half turned by 180 degrees, then the frame. Each half goes from back to front, robe first, then
 * head with hair and headgear, then the held item, so a later shape hides the edges of an earlier
 * one and the order of calls matters. The drawing helpers set the pen and brush they need and
 * leave them changed; the callers at panel level save and restore the painter around them.
 */
#include "platform/cards/CardArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

// The jack, queen and king: a half-length figure drawn in the upper half of
// the portrait panel, then the same figure turned half round into the lower
// half, as on a real court card. Coordinates below are panel pixels with the
// figure's axis at x = 20 and the mirror line at the panel's middle.
namespace cards::detail {

namespace {

const QColor kSkin(0xFB, 0xDB, 0xBE);
const QColor kSkinLine(0x9A, 0x62, 0x3E);
const QColor kGold(0xF4, 0xC0, 0x2E);
const QColor kGoldLine(0x9C, 0x6A, 0x0C);
const QColor kPanelPaper(0xFF, 0xF7, 0xE4);
const QColor kOutline(0x2A, 0x22, 0x20);
constexpr qreal kAxis = 20;
// With the axis at 20, a shape is symmetric when its left and right x add up to 40, as 1 and 39 do
// in the robe. Keep to this when moving a point.
constexpr qreal kFigureWidth = 40; // the figure is drawn this wide and fitted to the panel

// Main robe colour: the suit's own red, or a deep royal blue for the black
// suits (a near-black robe would swallow the drawing at this size).
QColor robeColour(Suit suit) { return isRedSuit(suit) ? QColor(0xCC, 0x1E, 0x28) : QColor(0x24, 0x44, 0x8A); }
// The robe's two colours swapped, so that sleeves, crown jewels and robe stay distinct for either
// suit colour.
QColor trimColour(Suit suit) { return isRedSuit(suit) ? QColor(0x24, 0x44, 0x8A) : QColor(0xCC, 0x1E, 0x28); }

QPen outlinePen(QColor colour = kOutline, qreal width = 0.8)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    // addPolygon() leaves the shape open; without closing it the outline would lack its last edge.
    path.closeSubpath();
    return path;
}

// The bottom edge is given by the caller and lies beyond the cut between the halves, so the robe's
// lower outline does not show.
void drawRobe(QPainter& p, Suit suit, qreal bottom)
{
    QPainterPath robe;
    robe.moveTo(1, bottom);
    robe.lineTo(1, 31);
    robe.cubicTo(1, 27, 6, 25, 13, 24.3);
    robe.lineTo(27, 24.3);
    robe.cubicTo(34, 25, 39, 27, 39, 31);
    robe.lineTo(39, bottom);
    robe.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(robeColour(suit));
    p.drawPath(robe);

    // Sleeves in the second colour, edged in gold.
    p.setPen(outlinePen(kGoldLine, 0.7));
    p.setBrush(trimColour(suit));
    p.drawPath(polygonPath({{1.4, 31}, {4.5, 27}, {9.5, 29.5}, {9.5, bottom}, {1.4, bottom}}));
    p.drawPath(polygonPath({{38.6, 31}, {35.5, 27}, {30.5, 29.5}, {30.5, bottom}, {38.6, bottom}}));

    // Gold front panel carrying the suit.
    p.setBrush(kGold);
    p.drawPath(polygonPath({{15, 25}, {25, 25}, {27, bottom}, {13, bottom}}));
    drawSuit(p, suit, {kAxis, 33.5}, 7.5);
}

void drawKingCollar(QPainter& p)
{
    // Ermine: a white band over the shoulders with small black tails.
    QPainterPath collar;
    // Two curves between the same end points enclose the band. The lower one sags to y 28.8 at the
    // axis and the upper one to 26.4, so the band is 2.4 thick there and runs out to nothing at
    // the shoulders.
    collar.moveTo(8, 25.6);
    collar.quadTo(kAxis, 32, 32, 25.6);
    collar.quadTo(kAxis, 27.2, 8, 25.6);
    p.setPen(outlinePen(kOutline, 0.7));
    p.setBrush(Qt::white);
    p.drawPath(collar);
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    // The inner two tails sit 1 lower (y 28.3 against 27.3) to follow the sag of the band.
    for (qreal x : {11.5, 15.5, 24.5, 28.5})
        p.drawEllipse(QPointF(x, 27.3 + (x > 14 && x < 26 ? 1.0 : 0)), 0.6, 0.9);
}

void drawFace(QPainter& p, int value)
{
    p.setPen(outlinePen(kSkinLine, 0.7));
    p.setBrush(kSkin);
    // Drawn before the head, whose ellipse reaches down to y 22 and so covers the top of the neck.
    p.drawRect(QRectF(17.5, 20, 5, 5)); // neck
    p.drawEllipse(QPointF(kAxis, 15), 6.0, 7.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x22, 0x1A));
    p.drawEllipse(QPointF(17.7, 14.4), 0.9, 1.0);
    p.drawEllipse(QPointF(22.3, 14.4), 0.9, 1.0);
    // Partly transparent, so the cheeks blend with the skin below.
    p.setBrush(QColor(0xF4, 0x8A, 0x8A, 140));
    p.drawEllipse(QPointF(16.2, 17.4), 1.4, 0.9);
    p.drawEllipse(QPointF(23.8, 17.4), 1.4, 0.9);
    if (value != 13) { // the king's mouth hides in his beard
        p.setPen(outlinePen(QColor(0xC0, 0x30, 0x30), 0.9));
        p.setBrush(Qt::NoBrush);
        QPainterPath smile;
        smile.moveTo(18.5, 18.6);
        smile.quadTo(kAxis, 20, 21.5, 18.6);
        p.drawPath(smile);
    }
}

void drawKingBeard(QPainter& p)
{
    const QColor line(0x5A, 0x34, 0x16);
    QPainterPath beard;
    // The outline runs down the left cheek to the chin at y 27.5, up the right one, and back
    // across at about y 18.6, which leaves the eyes and cheeks above it free.
    beard.moveTo(14.2, 14.5);
    beard.cubicTo(14, 21.5, 16.5, 26, kAxis, 27.5);
    beard.cubicTo(23.5, 26, 26, 21.5, 25.8, 14.5);
    beard.cubicTo(24.8, 19.5, 22.5, 18.8, kAxis, 18.6);
    beard.cubicTo(17.5, 18.8, 15.2, 19.5, 14.2, 14.5);
    p.setPen(outlinePen(line, 0.6));
    p.setBrush(QColor(0x8B, 0x55, 0x2A));
    p.drawPath(beard);
    p.setPen(outlinePen(line, 1.0));
    // Two strokes for the moustache, rising towards the axis over the beard's upper edge.
    p.drawLine(QPointF(17.2, 18.4), QPointF(19.6, 17.8));
    p.drawLine(QPointF(20.4, 17.8), QPointF(22.8, 18.4));
}

void drawQueenHair(QPainter& p)
{
    QPainterPath hair;
    // One closed outline: down the outer left side to y 26, up the inner side to y 10.8, across,
    // and the same on the right. The gap between the strands is where drawFace() puts the face
    // afterwards.
    hair.moveTo(kAxis, 7.4);
    hair.cubicTo(11, 7.4, 12, 16, 10.6, 26);
    hair.lineTo(15.6, 26);
    hair.cubicTo(14, 20, 14, 14, 16.4, 10.8);
    hair.lineTo(23.6, 10.8);
    hair.cubicTo(26, 14, 26, 20, 24.4, 26);
    hair.lineTo(29.4, 26);
    hair.cubicTo(28, 16, 29, 7.4, kAxis, 7.4);
    p.setPen(outlinePen(QColor(0x6E, 0x3A, 0x10), 0.6));
    p.setBrush(QColor(0xD0, 0x82, 0x30));
    p.drawPath(hair);
}

void drawJackHair(QPainter& p)
{
    QPainterPath hair;
    // Two separate locks in one path; the moveTo() after the first closeSubpath() keeps them from
    // being joined across the face.
    hair.moveTo(13.8, 10);
    hair.quadTo(12.6, 17, 14.8, 21);
    hair.quadTo(15.6, 15.5, 16.2, 11);
    hair.closeSubpath();
    hair.moveTo(26.2, 10);
    hair.quadTo(27.4, 17, 25.2, 21);
    hair.quadTo(24.4, 15.5, 23.8, 11);
    hair.closeSubpath();
    p.setPen(outlinePen(QColor(0x5A, 0x34, 0x16), 0.6));
    p.setBrush(QColor(0x7A, 0x4A, 0x22));
    p.drawPath(hair);
}

void drawJewel(QPainter& p, QPointF centre, QColor colour, qreal r = 1.1)
{
    p.setPen(outlinePen(kGoldLine, 0.5));
    p.setBrush(colour);
    p.drawEllipse(centre, r, r);
}

void drawKingCrown(QPainter& p, Suit suit)
{
    p.setPen(outlinePen(kGoldLine, 0.8));
    p.setBrush(kGold);
    p.drawPath(polygonPath({{13, 10}, {12.4, 2.6}, {16.4, 6}, {kAxis, 1.2}, {23.6, 6}, {27.6, 2.6}, {27, 10}}));
    // The band spans y 7.6 to 10.4 and so covers the lower edge of the zigzag at y 10.
    p.drawRect(QRectF(12.8, 7.6, 14.4, 2.8));
    for (const QPointF& tip : {QPointF(12.4, 2.4), QPointF(kAxis, 1.2), QPointF(27.6, 2.4)})
        drawJewel(p, tip, kGold, 1.0);
    drawJewel(p, {kAxis, 9}, trimColour(suit), 1.2);
    drawJewel(p, {15.4, 9}, Qt::white, 0.7);
    drawJewel(p, {24.6, 9}, Qt::white, 0.7);
}

void drawQueenCrown(QPainter& p, Suit suit)
{
    QPainterPath crown;
    crown.moveTo(14, 9.6);
    crown.lineTo(14, 5.6);
    crown.quadTo(15.8, 7.4, 17.2, 3.8);
    crown.quadTo(kAxis, 6, 22.8, 3.8);
    crown.quadTo(24.2, 7.4, 26, 5.6);
    crown.lineTo(26, 9.6);
    crown.closeSubpath();
    p.setPen(outlinePen(kGoldLine, 0.8));
    p.setBrush(kGold);
    p.drawPath(crown);
    // Each pearl is centred slightly above its point of the crown: 5 over 5.6 at the sides, 3 over
    // 3.8 further in.
    for (const QPointF& pearl : {QPointF(14, 5), QPointF(17.2, 3), QPointF(22.8, 3), QPointF(26, 5)})
        drawJewel(p, pearl, Qt::white, 0.95);
    drawJewel(p, {kAxis, 7.8}, trimColour(suit), 1.2);
}

void drawJackCap(QPainter& p, Suit suit)
{
    // A soft cap with a gold band and a feather curling up and back.
    QPainterPath feather;
    // Drawn before the cap, which then hides the feather's root around x 24 to 25.5.
    feather.moveTo(24, 7);
    feather.cubicTo(27.5, 3, 31.5, 1.2, 35, 1.8);
    feather.cubicTo(32, 3.6, 29, 6.4, 25.5, 9);
    feather.closeSubpath();
    p.setPen(outlinePen(kGoldLine, 0.6));
    p.setBrush(QColor(0xFF, 0xF2, 0xB0));
    p.drawPath(feather);

    QPainterPath cap;
    cap.moveTo(12.6, 10.2);
    // The control points at y 1.8 only pull the curve: its top lies at y 3.9, well above the
    // head's top at y 8.
    cap.cubicTo(12, 1.8, 28, 1.8, 27.4, 10.2);
    cap.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(robeColour(suit));
    p.drawPath(cap);
    p.setPen(outlinePen(kGoldLine, 0.7));
    p.setBrush(kGold);
    p.drawRect(QRectF(12.6, 8.4, 14.8, 2.2));
}

void drawHand(QPainter& p, QPointF centre)
{
    p.setPen(outlinePen(kSkinLine, 0.6));
    p.setBrush(kSkin);
    p.drawEllipse(centre, 2.3, 2.0);
}

// What each figure holds: the king a sword, the queen a flower, the jack a
// staff, each in a hand at the side of the robe.
void drawEmblem(QPainter& p, int value, Suit suit)
{
    // Tests for 13 and 12 only; any other value gets the staff, so callers must keep to 11-13.
    if (value == 13) {
        p.setPen(outlinePen(QColor(0x55, 0x5A, 0x66), 0.6));
        p.setBrush(QColor(0xE4, 0xE8, 0xEF));
        p.drawPath(polygonPath({{4.6, 30}, {4.6, 6}, {5.8, 3.6}, {7, 6}, {7, 30}}));
        p.setPen(outlinePen(kGoldLine, 0.6));
        p.setBrush(kGold);
        // The guard spans y 29.4 to 31.2 and covers the blade's lower end at y 30.
        p.drawRect(QRectF(2.4, 29.4, 7, 1.8));
        drawHand(p, {5.8, 33});
    } else if (value == 12) {
        p.setPen(outlinePen(QColor(0x2E, 0x7D, 0x32), 1.0));
        p.drawLine(QPointF(34, 33), QPointF(34, 13.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x43, 0xA0, 0x47));
        p.drawEllipse(QPointF(32.3, 22), 1.8, 0.9);
        p.drawEllipse(QPointF(35.7, 26), 1.8, 0.9);
        const QColor petal = isRedSuit(suit) ? QColor(0xF5, 0x6E, 0x92) : QColor(0x74, 0x94, 0xF0);
        for (int k = 0; k < 5; ++k) {
            // Steps of 72 degrees, clockwise from the top: k = 0 gives (34, 9), k = 1 about (35.9,
            // 10.4). The minus before the cosine is needed because y grows downwards.
            const qreal angle = k * 72.0 * M_PI / 180.0;
            drawJewel(p, QPointF(34 + 2 * std::sin(angle), 11 - 2 * std::cos(angle)), petal, 1.5);
        }
        // Comes after the petals to cover the place where they overlap.
        drawJewel(p, {34, 11}, kGold, 1.1);
        drawHand(p, {34, 33.5});
    } else {
        p.setPen(outlinePen(QColor(0x6B, 0x44, 0x1E), 1.4));
        p.drawLine(QPointF(5.8, 36), QPointF(5.8, 7));
        p.setPen(outlinePen(kGoldLine, 0.6));
        p.setBrush(kGold);
        // The head's lower tip at y 8 overlaps the staff's upper end at y 7, so no gap shows.
        p.drawPath(polygonPath({{5.8, 2}, {8.2, 6.6}, {5.8, 8}, {3.4, 6.6}}));
        drawHand(p, {5.8, 33});
    }
}

void drawHead(QPainter& p, int value, Suit suit)
{
    // Hair goes under the face and headgear over both: the face hides the hair's inner edges, and
    // the crown or cap hides the top of the head.
    if (value == 12)
        drawQueenHair(p);
    if (value == 11)
        drawJackHair(p);
    drawFace(p, value);
    if (value == 13) {
        drawKingBeard(p);
        drawKingCrown(p, suit);
    } else if (value == 12) {
        drawQueenCrown(p, suit);
    } else {
        drawJackCap(p, suit);
    }
}

// The upper half of the panel, cut from its lower half by a slanting line as
// on real court cards; turned half round it is exactly the lower half.
QPainterPath upperHalf(const QRectF& panel)
{
    // In a panel 40 wide and 70 high the cut runs from (0, 40) to (40, 30). A half turn about the
    // centre (20, 35) swaps these two points, so the halves meet along one line without gap or
    // overlap.
    constexpr qreal slant = 5;
    const qreal middle = panel.center().y();
    return polygonPath(
        {panel.topLeft(), panel.topRight(), {panel.right(), middle - slant}, {panel.left(), middle + slant}});
}

void drawHalfFigure(QPainter& p, const QRectF& panel, int value, Suit suit)
{
    p.save();
    // Set before the translate and scale because the path is in the panel's own coordinates. The
    // painter's transform applies to it, so on the turned pass the clip falls on the lower half.
    p.setClipPath(upperHalf(panel));
    p.translate(panel.topLeft());
    // Only the width is fitted: a panel 36 wide gives 0.9 and puts the axis at 18, its middle.
    // Heights stay as drawn, so the panel must be tall enough for the figure.
    p.scale(panel.width() / kFigureWidth, 1);
    // At the left edge the clip reaches 5 below the middle, so the robe must go further than that;
    // 6 leaves 1 to spare. A larger slant needs a larger value here.
    drawRobe(p, suit, panel.height() / 2 + 6);
    if (value == 13)
        drawKingCollar(p);
    drawHead(p, value, suit);
    drawEmblem(p, value, suit);
    p.restore();
}

void drawPanelFrame(QPainter& p, const QRectF& panel, Suit suit)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen(suitInk(suit), 0.9));
    const qreal middle = panel.center().y();
    // Follows the cut between the halves, so the 5 must stay equal to the slant in upperHalf().
    p.drawLine(QPointF(panel.left(), middle + 5), QPointF(panel.right(), middle - 5));
    // The gold line lies 1.5 inside the panel's edge, and the suit-coloured one on the edge
    // itself.
    p.setPen(outlinePen(kGold, 1.0));
    p.drawRect(panel.adjusted(1.5, 1.5, -1.5, -1.5));
    p.setPen(outlinePen(suitInk(suit), 1.0));
    p.drawRect(panel);
}

} // namespace

void paintCourtPanel(QPainter& painter, const QRectF& panel, int value, Suit suit)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelPaper);
    // Fills both halves at once; filling again before the second pass would wipe out the first
    // figure.
    painter.drawRect(panel);
    drawHalfFigure(painter, panel, value, suit);
    // Transforms act on a point in reverse order of these calls: it is moved so the centre is at
    // the origin, turned, and moved back. The same call with the same panel then draws the lower
    // half.
    painter.translate(panel.center());
    painter.rotate(180);
    painter.translate(-panel.center());
    drawHalfFigure(painter, panel, value, suit);
    painter.restore();
    painter.save();
    // Drawn after the turn is undone and over both halves, so the frame and slanting line cover
    // the clipped edges of the figures.
    drawPanelFrame(painter, panel, suit);
    painter.restore();
}

} // namespace cards::detail
