/*
 * Paints the pictures of the daily exercise with QPainter and hands them to the sink. drawGrowth
 * composes stem, leaf, flower and pot into one plant for a stage number, and both the five growth
 * pictures and the wide menu picture go through it, so a change there shows in both. Positions are
 * pixels with y growing downward, so growing upward means a negative offset from the pot's base.
 * The helpers choose their own pen and brush before drawing, and apart from leaf they leave them
 * changed on the painter.
 */
#include "ArtSink.h"
#include "ArtStyle.h"
#include "MenuArt.h"

#include <QPainterPath>
#include <QtMath>

// 今日练习: its menu button and picture, the star a finished day earns and
// the plant that grows with the stars (seed, sprout, plant, bud, flower).
namespace {

using namespace art;

constexpr QSize kGrowth{160, 160};
const QColor kOutline(0x5A, 0x3A, 0x22);
const QColor kLeaf(0x5C, 0xB8, 0x4A), kLeafDark(0x3E, 0x8E, 0x32);

QPen outline(qreal width = 3) { return QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// base is the middle of the pot's bottom edge. The shape follows scale, while outline width and
// rim corners stay fixed in pixels. The earth lies 49 to 58 units above base, around the height of
// 56 where drawGrowth roots the plant.
void pot(QPainter& p, QPointF base, qreal scale)
{
    QPainterPath body;
    body.moveTo(base + QPointF(-34 * scale, -44 * scale));
    body.lineTo(base + QPointF(34 * scale, -44 * scale));
    body.lineTo(base + QPointF(26 * scale, 0));
    body.lineTo(base + QPointF(-26 * scale, 0));
    body.closeSubpath();
    p.setPen(outline());
    p.setBrush(QColor(0xE0, 0x7A, 0x4F));
    p.drawPath(body);
    p.setBrush(QColor(0xF0, 0x92, 0x66));
    p.drawRoundedRect(QRectF(base + QPointF(-40 * scale, -54 * scale), QSizeF(80 * scale, 14 * scale)), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7A, 0x4E, 0x2E));
    p.drawEllipse(QRectF(base + QPointF(-34 * scale, -58 * scale), QSizeF(68 * scale, 9 * scale)));
}

// The blade is drawn along the positive x axis and then turned about its stalk. Positive angles
// turn clockwise on screen, so -30 points up to the right and -150 up to the left.
void leaf(QPainter& p, QPointF from, qreal angleDeg, qreal length)
{
    p.save();
    p.translate(from);
    p.rotate(angleDeg);
    QPainterPath shape;
    shape.moveTo(0, 0);
    shape.quadTo(length * 0.5, -length * 0.38, length, 0);
    shape.quadTo(length * 0.5, length * 0.38, 0, 0);
    p.setPen(outline(2.5));
    p.setBrush(kLeaf);
    p.drawPath(shape);
    p.setPen(QPen(kLeafDark, 1.5));
    p.drawLine(QPointF(length * 0.1, 0), QPointF(length * 0.85, 0));
    p.restore();
}

// A 7 px brown line under a 4 px green one leaves a 1.5 px outline on both sides.
void stem(QPainter& p, QPointF from, QPointF to)
{
    p.setPen(QPen(kOutline, 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(kLeaf, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

// r is a unit, not the outer radius: petals of 0.62r centred 0.95r out reach 1.57r.
void flower(QPainter& p, QPointF centre, qreal r, bool open)
{
    p.setPen(outline(2.5));
    if (!open) {
        QPainterPath bud;
        bud.moveTo(centre + QPointF(0, r));
        bud.cubicTo(centre + QPointF(-r, r * 0.4), centre + QPointF(-r * 0.5, -r), centre + QPointF(0, -r * 1.2));
        bud.cubicTo(centre + QPointF(r * 0.5, -r), centre + QPointF(r, r * 0.4), centre + QPointF(0, r));
        p.setBrush(QColor(0xF0, 0x62, 0x92));
        p.drawPath(bud);
        return;
    }
    p.setBrush(QColor(0xF0, 0x62, 0x92));
    for (int i = 0; i < 6; ++i) {
        // Starting at -90 degrees puts the first petal straight up.
        const qreal a = qDegreesToRadians(i * 60.0 - 90);
        p.drawEllipse(centre + QPointF(r * 0.95 * qCos(a), r * 0.95 * qSin(a)), r * 0.62, r * 0.62);
    }
    p.setBrush(pal::sun);
    p.drawEllipse(centre, r * 0.6, r * 0.6);
    // A smile: the plant is glad.
    p.setBrush(kOutline);
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre + QPointF(-r * 0.22, -r * 0.1), r * 0.08, r * 0.1);
    p.drawEllipse(centre + QPointF(r * 0.22, -r * 0.1), r * 0.08, r * 0.1);
    p.setPen(outline(1.8));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so 200 to 340
    // degrees is the lower curve, a smile.
    p.drawArc(QRectF(centre.x() - r * 0.25, centre.y() - r * 0.1, r * 0.5, r * 0.36), 200 * 16, 140 * 16);
}

// stage 0-4: the stem and its leaves grow, then a bud, then the flower.
void drawGrowth(QPainter& p, int stage, QPointF base, qreal scale)
{
    const QPointF soil = base + QPointF(0, -56 * scale);
    if (stage == 0) {
        p.setPen(outline(2.5));
        p.setBrush(QColor(0xB0, 0x7A, 0x44));
        p.drawEllipse(QRectF(soil + QPointF(-9 * scale, -12 * scale), QSizeF(18 * scale, 13 * scale)));
    } else {
        // Indexed by stage, which must be 0 to 4. The leading 0 just keeps the indexes aligned, as
        // the seed takes the other branch.
        const qreal heights[] = {0, 26, 56, 74, 84};
        const QPointF top = soil + QPointF(0, -heights[stage] * scale);
        stem(p, soil, top);
        leaf(p, soil + QPointF(0, -heights[stage] * 0.45 * scale), -150, 26 * scale);
        leaf(p, soil + QPointF(0, -heights[stage] * 0.55 * scale), -30, 26 * scale);
        if (stage >= 2) {
            leaf(p, soil + QPointF(0, -heights[stage] * 0.8 * scale), -160, 22 * scale);
            leaf(p, soil + QPointF(0, -heights[stage] * 0.85 * scale), -20, 22 * scale);
        }
        if (stage >= 3)
            flower(p, top + QPointF(0, -8 * scale), (stage == 4 ? 15 : 10) * scale, stage == 4);
    }
    // The pot comes last so that its earth covers the foot of the stem or the underside of the
    // seed.
    pot(p, base, scale);
}

QImage growthPicture(int stage)
{
    QImage img = clearCanvas(kGrowth);
    QPainter p(&img);
    smooth(p);
    // The decorations go first, so the plant covers them where they overlap.
    if (stage == 4) {
        drawSparkle(p, {26, 30}, 8);
        drawSparkle(p, {136, 44}, 7);
        drawStar(p, {130, 18}, 9);
    }
    drawGrowth(p, stage, {80, 154}, 1.0);
    return img;
}

QImage dayStar()
{
    QImage img = clearCanvas({40, 40});
    QPainter p(&img);
    smooth(p);
    drawStar(p, {20, 21}, 18);
    return img;
}

// The menu's picture: the plant at each stage on a sunny window sill, a
// row of stars above them.
QImage menuPicture()
{
    QImage img = opaqueCanvas({719, 475}, pal::paper);
    QPainter p(&img);
    smooth(p);
    drawSkyBackground(p, area(img));
    drawCloud(p, {120, 70}, 120);
    drawCloud(p, {560, 90}, 150);
    drawHill(p, area(img), 330, pal::grass);
    for (int i = 0; i < 5; ++i)
        drawStar(p, {170.0 + i * 95, 150}, 26, pal::sun, i * 8);
    for (int stage = 0; stage < 5; ++stage)
        drawGrowth(p, stage, {110.0 + stage * 125, 430}, 1.05);
    TextStyle style;
    style.fill = Qt::white;
    style.outline = hues::coral.dark;
    style.outlineWidth = 6;
    drawText(p, QRectF(0, 14, 719, 80), Qt::AlignCenter, QStringLiteral("每天一颗星，小苗长成花"), friendlyFont(46),
             style);
    return img;
}

} // namespace

PEBBLE_ART(drawDailyArt)
{
    ButtonSpec button;
    button.size = kMenuButtonSize;
    button.radius = kMenuButtonRadius;
    button.label = QStringLiteral("今日练习");
    button.hue = hues::coral;
    button.icon = iconStar(24);
    button.maxFontPx = 24;
    addButtonSkins(sink, button, pics::MenuButtonDailyNormal, pics::MenuButtonDailyDown, pics::MenuButtonDailyOver);
    sink.bitmap(pics::MenuPictureDaily, menuPicture());
    sink.png(pics::DailyStar, dayStar());
    // The position in this array is the stage number given to growthPicture, so the order must
    // follow the growth.
    const int stages[] = {pics::DailyGrowthSeed, pics::DailyGrowthSprout, pics::DailyGrowthPlant, pics::DailyGrowthBud,
                          pics::DailyGrowthFlower};
    for (int stage = 0; stage < 5; ++stage)
        sink.png(stages[stage], growthPicture(stage));
}
