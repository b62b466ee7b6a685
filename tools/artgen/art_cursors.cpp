#include "ArtSink.h"
#include "ArtStyle.h"
#include "SvgCanvas.h"

#include <QPainterPathStroker>

// The program's own cursors and icon: a pointing hand over buttons, an open
// and a closed hand for dragging, and the abacus icon of the window.

namespace {
using namespace art;

constexpr int kCursorSide = 32;
constexpr int kSupersample = 4; // drawn large, then scaled down for soft edges

// A finger: a capsule from a to b of width w.
QPainterPath capsule(QPointF a, QPointF b, qreal w)
{
    QPainterPath line(a);
    line.lineTo(b);
    QPainterPathStroker stroker;
    stroker.setWidth(w);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

QPainterPath roundedBox(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

struct HandShape {
    QPainterPath glove;          // the white glove, one outline
    QPainterPath extra;          // a part outlined on its own (the fist's thumb)
    std::vector<QLineF> creases; // lines between fingers
    QRectF cuff;
};

// Draws a hand given in 32-unit coordinates as a side x side picture
// (a cursor is 32 x 32).
QImage renderHand(const HandShape& hand, int side = kCursorSide)
{
    const int big = side * kSupersample;
    QImage canvas = clearCanvas(QSize(big, big));
    {
        QPainter p(&canvas);
        smooth(p);
        p.scale(qreal(big) / kCursorSide, qreal(big) / kCursorSide);
        QPainterPath whole = hand.glove.united(hand.extra);
        QPainterPath cuff;
        cuff.addRoundedRect(hand.cuff, 1.5, 1.5);
        drawSoftShadow(p, whole.united(cuff), {0.8, 1.0}, 1.0, QColor(0, 0, 0, 90));
        const QPen outline(pal::ink, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(outline);
        p.setBrush(hues::sky.base);
        p.drawPath(cuff);
        QLinearGradient g(0, 0, 0, kCursorSide);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, QColor(0xEE, 0xEA, 0xE2));
        p.setBrush(g);
        p.drawPath(hand.glove);
        if (!hand.extra.isEmpty())
            p.drawPath(hand.extra);
        p.setPen(QPen(QColor(0x9A, 0x8C, 0x7C), 0.9, Qt::SolidLine, Qt::RoundCap));
        for (const QLineF& l : hand.creases)
            p.drawLine(l);
    }
    return reduced(canvas, QSize(side, side));
}

HandShape pointingHand()
{
    HandShape h;
    h.glove = capsule({11.5, 3}, {11.5, 16}, 5)
                  .united(capsule({16.2, 12.8}, {16.2, 18}, 4.6))
                  .united(capsule({20.6, 13.8}, {20.6, 19}, 4.4))
                  .united(capsule({24.4, 15.8}, {24.4, 20}, 4.0))
                  .united(roundedBox(9, 14.5, 17.6, 12.5, 5))
                  .united(capsule({10, 21.5}, {4.8, 16.8}, 5))
                  .simplified();
    h.creases = {{{13.9, 14.2}, {13.9, 18}}, {{18.4, 15}, {18.4, 19}}, {{22.6, 16.5}, {22.6, 20}}};
    h.cuff = QRectF(10.5, 26, 14, 4.8);
    return h;
}

HandShape openHand()
{
    HandShape h;
    h.glove = capsule({11.6, 15}, {10.4, 5.2}, 4.6)
                  .united(capsule({15.8, 14}, {15.8, 3.4}, 4.6))
                  .united(capsule({19.8, 14.5}, {20.8, 5}, 4.4))
                  .united(capsule({23.2, 16.5}, {25.4, 9.2}, 4.0))
                  .united(roundedBox(8.8, 12.5, 17, 13.5, 5.5))
                  .united(capsule({9.6, 20}, {4.4, 14.2}, 4.8))
                  .simplified();
    h.creases = {{{13.7, 12.5}, {13.7, 15}}, {{17.9, 12.5}, {17.9, 15}}, {{21.7, 13.5}, {21.7, 16}}};
    h.cuff = QRectF(10.2, 25.3, 13.8, 4.8);
    return h;
}

HandShape closedHand()
{
    HandShape h;
    QPainterPath knuckles;
    const QPointF bumps[] = {{11.2, 12.4}, {15.3, 11.4}, {19.4, 11.6}, {23.2, 12.9}};
    for (QPointF c : bumps)
        knuckles.addEllipse(c, 2.6, 2.6);
    h.glove = knuckles.united(roundedBox(8, 12, 18, 13, 5)).simplified();
    h.extra = capsule({8.6, 19.5}, {15, 17.6}, 4.4);
    h.creases = {{{13.3, 10.5}, {13.3, 13.5}}, {{17.4, 10.2}, {17.4, 13.2}}, {{21.4, 10.8}, {21.4, 13.8}}};
    h.cuff = QRectF(10, 24.3, 14, 4.8);
    return h;
}

// The window icon: an abacus on a sky-blue rounded square, with a sparkle,
// drawn in a 256 x 256 square.
constexpr int kIconSide = 256;

void paintProgramIcon(QPainter& p)
{
    smooth(p);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(10, 10, 236, 236), 56, 56);
    drawSoftShadow(p, tile, {0, 5}, 6, QColor(0x10, 0x30, 0x60, 110));
    QLinearGradient sky(0, 10, 0, 246);
    sky.setColorAt(0, QColor(0x8E, 0xDA, 0xFF));
    sky.setColorAt(1, QColor(0x2C, 0x8E, 0xE8));
    p.setPen(QPen(QColor(0x1A, 0x6A, 0xC0), 3));
    p.setBrush(sky);
    p.drawPath(tile);
    drawGloss(p, tile, 0.35);
    // A green hill under the abacus.
    p.save();
    p.setClipPath(tile);
    drawHill(p, QRectF(10, 10, 236, 236), 196, pal::grass);
    p.restore();
    drawAbacus(p, QRectF(34, 58, 188, 150));
    drawStar(p, QPointF(206, 52), 22, pal::sun, 12);
    drawSparkle(p, QPointF(52, 44), 11);
}

QImage programIcon()
{
    QImage icon = clearCanvas(QSize(kIconSide, kIconSide));
    QPainter p(&icon);
    paintProgramIcon(p);
    return icon;
}

QString scalableProgramIcon()
{
    SvgCanvas canvas(QSize(kIconSide, kIconSide));
    {
        QPainter p(&canvas);
        paintProgramIcon(p);
    }
    return canvas.svg();
}
} // namespace

QImage art::pointingHandPicture(int side) { return renderHand(pointingHand(), side); }

PEBBLE_ART(drawCursorsAndIcon)
{
    // Hot spots: the fingertip for pointing, the middle of the palm for dragging.
    sink.cursor(pics::CursorPointingHand, renderHand(pointingHand()), QPoint(11, 1));
    sink.cursor(pics::CursorClosedHand, renderHand(closedHand()), QPoint(16, 17));
    sink.cursor(pics::CursorOpenHand, renderHand(openHand()), QPoint(16, 16));
    const QImage icon = programIcon();
    sink.icon(pics::ProgramIcon, icon);
    sink.desktopIcon(icon, scalableProgramIcon());
}
