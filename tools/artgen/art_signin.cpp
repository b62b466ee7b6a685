/*
 * Paints the pictures on square canvases with a clear background and hands each one to the sink as
 * a PNG under its own id. The entry point pairs ids with drawing functions, and add() does the
 * common work around them: canvas, painter, drawing, handing over. The drawing functions work back
 * to front, so the order of calls decides what covers what. They share one painter state with the
 * small helpers, which change pen and brush and do not put them back.
 */
#include "ArtSink.h"
#include "ArtStyle.h"

#include <QPainterPath>
#include <QtMath>

// The nine pictures of a picture password (app/PupilSignIn): things a child
// of six names at a glance, each in its own colour and outline, so no two
// are mistaken for each other on a small button.
namespace {

using namespace art;

// The drawing functions use fixed coordinates laid out for a 96-unit square, so changing this
// number alone resizes the canvas and leaves the shapes where they are.
constexpr int kSize = 96;
const QColor kOutline(0x3B, 0x2A, 0x1E);

QPen outline(qreal width = 3) { return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Leaves the painter without a pen and with the dark brush, so a caller must set both again before
// it draws outlined shapes.
void eyes(QPainter& p, QPointF left, QPointF right, qreal r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kOutline);
    p.drawEllipse(left, r, r);
    p.drawEllipse(right, r, r);
}

void smile(QPainter& p, const QRectF& box)
{
    p.setPen(outline(2.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This one
    // runs clockwise from -20 to -160 degrees, through the bottom of the ellipse that fills the
    // box, so only the lower part of the box shows a line.
    p.drawArc(box, -20 * 16, -140 * 16);
}

void apple(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(QColor(0x8B, 0x5A, 0x2B));
    p.drawRoundedRect(QRectF(45, 12, 6, 20), 3, 3);
    p.setBrush(QColor(0x5C, 0xB8, 0x4A));
    QPainterPath leaf;
    leaf.moveTo(50, 24);
    leaf.quadTo(62, 8, 76, 14);
    leaf.quadTo(66, 28, 50, 24);
    p.drawPath(leaf);
    QPainterPath body;
    // The two halves mirror each other about x = 48: 20 pairs with 76, 4 with 92, 24 with 72. Move
    // a point on one side and its partner must move too.
    body.moveTo(48, 30);
    body.cubicTo(20, 16, 4, 50, 24, 76);
    body.cubicTo(34, 90, 44, 86, 48, 82);
    body.cubicTo(52, 86, 62, 90, 72, 76);
    body.cubicTo(92, 50, 76, 16, 48, 30);
    p.setBrush(QColor(0xE5, 0x39, 0x35));
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QRectF(26, 40, 10, 18));
}

void cat(QPainter& p)
{
    const QColor fur(0xF5, 0xA6, 0x23);
    p.setPen(outline());
    p.setBrush(fur);
    // The ears come before the head, whose ellipse then hides their lower edges.
    p.drawPolygon(QPolygonF({QPointF(16, 40), QPointF(20, 8), QPointF(42, 26)}));
    p.drawPolygon(QPolygonF({QPointF(80, 40), QPointF(76, 8), QPointF(54, 26)}));
    p.drawEllipse(QRectF(12, 20, 72, 64));
    eyes(p, {36, 48}, {60, 48}, 5);
    p.setBrush(QColor(0xF0, 0x6C, 0x8C));
    // Has no outline because eyes() has switched the pen off.
    p.drawPolygon(QPolygonF({QPointF(44, 58), QPointF(52, 58), QPointF(48, 63)}));
    p.setPen(outline(2));
    for (int side : {-1, 1}) {
        p.drawLine(QPointF(48 + side * 12, 64), QPointF(48 + side * 34, 60));
        p.drawLine(QPointF(48 + side * 12, 68), QPointF(48 + side * 34, 72));
    }
}

void sun(QPainter& p)
{
    p.setPen(QPen(QColor(0xF5, 0x9E, 0x0B), 6, Qt::SolidLine, Qt::RoundCap));
    // Each ray runs from radius 32 to 43. The round caps add 3 at both ends, so rays start at 29,
    // just outside the disc's outline at 28.5, and end at 46, inside the canvas.
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(i * 30.0);
        p.drawLine(QPointF(48 + 32 * qCos(a), 48 + 32 * qSin(a)), QPointF(48 + 43 * qCos(a), 48 + 43 * qSin(a)));
    }
    p.setPen(outline());
    p.setBrush(QColor(0xFF, 0xD5, 0x4F));
    p.drawEllipse(QPointF(48, 48), 27, 27);
    eyes(p, {39, 43}, {57, 43}, 3.5);
    smile(p, QRectF(36, 42, 24, 18));
}

void fish(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(QColor(0x1E, 0x88, 0xE5));
    // The tail's tip lies inside the body's ellipse, which is drawn over it and joins the two.
    p.drawPolygon(QPolygonF({QPointF(66, 48), QPointF(90, 28), QPointF(90, 68)}));
    p.setBrush(QColor(0x42, 0xA5, 0xF5));
    p.drawEllipse(QRectF(6, 24, 68, 48));
    // Seen from the side the fish has one eye, so both positions are the same point.
    eyes(p, {24, 44}, {24, 44}, 5);
    p.setPen(outline(2.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(34, 34, 20, 28), 60 * 16, -120 * 16);
}

void star(QPainter& p) { drawStar(p, {48, 50}, 42, QColor(0xFF, 0xCA, 0x28), 0); }

void tree(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(QColor(0x8D, 0x5B, 0x34));
    // The crown hides the trunk's top edge at y 58: even where the two lower circles meet, at x
    // 48, they reach down to about y 60.
    p.drawRect(QRectF(40, 58, 16, 32));
    p.setBrush(QColor(0x43, 0xA0, 0x47));
    p.drawEllipse(QRectF(14, 26, 40, 40));
    p.drawEllipse(QRectF(42, 26, 40, 40));
    p.drawEllipse(QRectF(26, 6, 44, 44));
}

void car(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(QColor(0xD3, 0x2F, 0x2F));
    QPainterPath body;
    body.moveTo(6, 66);
    body.lineTo(6, 48);
    body.lineTo(24, 46);
    body.lineTo(34, 26);
    body.lineTo(64, 26);
    body.lineTo(76, 46);
    body.lineTo(90, 50);
    body.lineTo(90, 66);
    // Filling would close the shape by itself, but the outline along the bottom needs this call.
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(0xB3, 0xE5, 0xFC));
    p.drawPolygon(QPolygonF({QPointF(30, 46), QPointF(38, 32), QPointF(47, 32), QPointF(47, 46)}));
    p.drawPolygon(QPolygonF({QPointF(53, 46), QPointF(53, 32), QPointF(61, 32), QPointF(68, 46)}));
    p.setBrush(QColor(0x42, 0x42, 0x42));
    p.drawEllipse(QPointF(26, 68), 11, 11);
    p.drawEllipse(QPointF(70, 68), 11, 11);
}

void ball(QPainter& p)
{
    const QRectF round(10, 10, 76, 76);
    QPainterPath clip;
    clip.addEllipse(round);
    p.save();
    p.setClipPath(clip);
    const QColor stripes[] = {QColor(0x29, 0x79, 0xFF), QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0x52, 0x52)};
    // Each stripe is one unit taller than a third of the ball, so the next one overlaps it and no
    // seam shows between them; the clip cuts off what the last one has too much.
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(10, 10 + i * 76 / 3.0, 76, 76 / 3.0 + 1), stripes[i]);
    // The clip must go before the outline is drawn, or it would cut away the outer half of the
    // line.
    p.restore();
    p.setPen(outline());
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(round);
}

void flower(QPainter& p)
{
    p.setPen(QPen(QColor(0x43, 0xA0, 0x47), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(48, 52), QPointF(48, 92));
    p.setPen(outline());
    p.setBrush(QColor(0xF0, 0x62, 0x92));
    for (int i = 0; i < 6; ++i) {
        // The -90 puts the first petal straight up, at (48, 16). Neighbouring centres are 20 apart
        // and the radius is 13, so the petals overlap into a closed ring.
        const qreal a = qDegreesToRadians(i * 60.0 - 90);
        p.drawEllipse(QPointF(48 + 20 * qCos(a), 36 + 20 * qSin(a)), 13, 13);
    }
    p.setBrush(QColor(0xFF, 0xD5, 0x4F));
    p.drawEllipse(QPointF(48, 36), 12, 12);
}

void add(ArtSink& sink, int id, void (*draw)(QPainter&))
{
    QImage img = clearCanvas({kSize, kSize});
    QPainter p(&img);
    smooth(p);
    draw(p);
    // Painting has to be finished before the image is passed on.
    p.end();
    sink.png(id, img);
}

} // namespace

PEBBLE_ART(drawSignInArt)
{
    add(sink, pics::SignInApple, apple);
    add(sink, pics::SignInCat, cat);
    add(sink, pics::SignInSun, sun);
    add(sink, pics::SignInFish, fish);
    add(sink, pics::SignInStar, star);
    add(sink, pics::SignInTree, tree);
    add(sink, pics::SignInCar, car);
    add(sink, pics::SignInBall, ball);
    add(sink, pics::SignInFlower, flower);
}
