/*
 * Builds each reward picture in code: a scene function takes a blank square from canvas(), paints
 * it from back to front and returns it, and the table at the end runs the scenes in turn and
 * passes each result to the sink as a JPEG. The general helpers (pens, gradients, wavy ground,
 * faces, plants, stars) come first, and figures made for one world stand just before its scene,
 * though later scenes borrow some of them, such as leaf. Helpers share nothing but the painter,
 * and many leave their last pen and brush set on it, so code after a call must set its own.
 * Scattered details come from Scatter objects seeded with constants. Coordinates are pixels with y
 * growing downward, and Qt's arc angles are sixteenths of a degree, anticlockwise from the right.
 */
#include "ArtSink.h"
#include "ArtStyle.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <utility>

// The 21 pictures hidden under the elimination board (600 x 600): one is
// drawn faintly behind each game and shows in full once every digit block is
// gone. Each is its own little world in its own colours, picture-book style:
// brown outlines, soft gradients, round friendly shapes.
namespace {

using namespace art;

// The scenes write many positions as plain numbers for a 600 px square, so changing this constant
// alone would resize the canvas and the wave bands but not the drawings.
constexpr int kSide = 600;
const QRectF kAll(0, 0, kSide, kSide);

// A small fixed random sequence, so scattered stars and dots are the same on
// every build.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : m_state(seed) {}
    // A linear congruential step: the unsigned multiplication wraps modulo 2^32, which is well
    // defined. The shift drops the low 8 bits, the least random ones in such a generator, and
    // leaves a 24-bit number. Dividing by 2^24 gives a value from 0 up to but not including 1.
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / 16777216.0;
    }
    // Maps next() onto low (possible) to high (not reached). For in(90, 430), a next() of 0.5
    // gives 90 + 340 * 0.5 = 260. Each call advances the sequence by one step, so an added or
    // removed call shifts the values after it.
    double in(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t m_state;
};

// The colour comes in by value, so setting its opacity leaves the caller's palette colour as it
// was. a runs from 0 (clear) to 255 (solid).
QColor alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

// Overlapping shapes joined into one outline.
QPainterPath merged(QPainterPath path)
{
    // With winding fill, overlapping parts count as inside. Under the path's default odd-even
    // rule, two overlapping circles would leave a hole where they meet. simplified() then
    // dissolves the inner edges, so a pen follows just the outer contour.
    path.setFillRule(Qt::WindingFill);
    return path.simplified();
}

QPen inkPen(qreal width = 3) { return QPen(pal::ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QPen colourPen(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The stops are measured on the given rectangle, 0 at its top edge and 1 at its bottom, so sky and
// sea can have separate gradients. fillRect takes the gradient directly and leaves the painter's
// pen and brush alone.
void verticalFill(QPainter& p, const QRectF& r, std::initializer_list<std::pair<qreal, QColor>> stops)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    p.fillRect(r, g);
}

// A band from a gently waving top edge down to the bottom of the picture.
QPainterPath waveBand(qreal top, qreal amplitude, qreal waves, qreal phase, qreal bottom = kSide)
{
    QPainterPath path;
    // The band reaches 5 px past the left, right and bottom edges, so the outline that fillBand
    // may draw there falls outside the picture and just the wavy top edge shows.
    path.moveTo(-5, bottom + 5);
    // Samples the sine every 5 px, close enough to look smooth. top is the middle line of the wave
    // and waves the number of periods across the picture. For waveBand(500, 12, 1.5, 0.5) at x =
    // 300 the angle is 0.5 + 1.5 * pi = 5.21, its sine -0.88, and the edge lies at about y 489.5.
    // A positive sine pushes the edge down.
    for (int x = -5; x <= kSide + 5; x += 5)
        path.lineTo(x, top + amplitude * std::sin(phase + waves * 2 * M_PI * x / kSide));
    path.lineTo(kSide + 5, bottom + 5);
    path.closeSubpath();
    return path;
}

void fillBand(QPainter& p, const QPainterPath& band, const QColor& top, const QColor& bottom, qreal outline = 0)
{
    // The gradient starts at the highest crest of the band, not at a fixed height, so the top
    // colour stays on the edge wherever the wave lies.
    const QRectF b = band.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // An outline of 0 means no pen at all. A Qt pen of width 0 would still draw a hairline, hence
    // the explicit NoPen.
    p.setPen(outline > 0 ? colourPen(bottom.darker(130), outline) : QPen(Qt::NoPen));
    p.setBrush(g);
    p.drawPath(band);
}

void glow(QPainter& p, QPointF c, qreal r, const QColor& colour)
{
    QRadialGradient g(c, r);
    g.setColorAt(0, colour);
    // Fades to the same colour at zero opacity, so the hue holds to the rim and the disc has no
    // visible edge. The starting opacity is whatever colour carries.
    g.setColorAt(1, alpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// r is the disc alone. The rays run from 1.3r to 1.6r and the glow reaches 2.2r, so a sun of
// radius 50 has rays from 65 to 80 px and light out to 110 px. Scenes with a low or hazy sun turn
// the rays off.
void sun(QPainter& p, QPointF c, qreal r, const QColor& colour, bool rays = true)
{
    glow(p, c, r * 2.2, alpha(colour.lighter(120), 120));
    if (rays) {
        p.setPen(colourPen(colour.darker(115), r * 0.14));
        for (int i = 0; i < 12; ++i) {
            const qreal a = i * M_PI / 6;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 1.3,
                       c + QPointF(std::cos(a), std::sin(a)) * r * 1.6);
        }
    }
    // The gradient's centre is moved up and left, which puts the bright spot there and makes the
    // disc look round.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour);
    p.setPen(colourPen(colour.darker(135), 2.5));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Two shiny eyes and, when asked, pink cheeks and a smile: every animal here is friendly.
void face(QPainter& p, QPointF leftEye, QPointF rightEye, qreal r, bool smile = true, bool cheeks = true)
{
    // Eyes are a little taller than wide, with a white glint up and to the left. The pen is off
    // here, and it stays off for the cheeks below.
    for (QPointF e : {leftEye, rightEye}) {
        p.setPen(Qt::NoPen);
        p.setBrush(pal::ink);
        p.drawEllipse(e, r, r * 1.1);
        p.setBrush(Qt::white);
        p.drawEllipse(e + QPointF(-r * 0.3, -r * 0.4), r * 0.38, r * 0.38);
    }
    const QPointF mid = (leftEye + rightEye) / 2;
    // The distance between the eyes sets the width of the smile and how far out the cheeks sit, so
    // leftEye must have the smaller x. The height of both depends on r instead.
    const qreal span = rightEye.x() - leftEye.x();
    if (cheeks) {
        p.setBrush(alpha(pal::rose, 150));
        p.drawEllipse(leftEye + QPointF(-span * 0.2, r * 2.2), r * 1.2, r * 0.75);
        p.drawEllipse(rightEye + QPointF(span * 0.2, r * 2.2), r * 1.2, r * 0.75);
    }
    if (smile) {
        // The line thins with the eye but not below 1.5 px. Eyes of radius 6 give 2.7 px, while
        // radius 2.8 would give 1.26 px and is lifted to 1.5.
        p.setPen(inkPen(std::max(1.5, r * 0.45)));
        p.setBrush(Qt::NoBrush);
        // The lower part of an ellipse, from 200 to 340 degrees. For eyes at (455, 138) and (485,
        // 136) with r = 6, the middle is (470, 137) and the box starts at (463.4, 140.6), 13.2
        // wide and 14.4 high.
        p.drawArc(QRectF(mid.x() - span * 0.22, mid.y() + r * 0.6, span * 0.44, r * 2.4), 200 * 16, 140 * 16);
    }
}

// base is the foot of the trunk. The big crown circle is centred at 0.68 of the height with a
// radius of 0.32, so the tree ends exactly at height. The trunk goes up to half the height, inside
// the crown, which is painted later and hides the trunk's top.
void roundTree(QPainter& p, QPointF base, qreal height, const QColor& crown)
{
    const qreal w = height * 0.16;
    p.setPen(inkPen(2.5));
    p.setBrush(pal::wood);
    p.drawRoundedRect(QRectF(base.x() - w / 2, base.y() - height * 0.5, w, height * 0.5), w * 0.3, w * 0.3);
    const qreal r = height * 0.32;
    QPainterPath c;
    c.addEllipse(QPointF(base.x(), base.y() - height * 0.68), r, r);
    c.addEllipse(QPointF(base.x() - r * 0.6, base.y() - height * 0.55), r * 0.7, r * 0.7);
    c.addEllipse(QPointF(base.x() + r * 0.6, base.y() - height * 0.55), r * 0.7, r * 0.7);
    // Joined before drawing, so no outlines cross the foliage where the three circles overlap.
    c = merged(c);
    QRadialGradient g(QPointF(base.x() - r * 0.4, base.y() - height * 0.8), r * 1.6);
    g.setColorAt(0, crown.lighter(130));
    g.setColorAt(1, crown.darker(110));
    p.setBrush(g);
    p.drawPath(c);
}

void pineTree(QPainter& p, QPointF base, qreal height, const QColor& colour, bool snow = false)
{
    p.setPen(inkPen(2.5));
    p.setBrush(pal::woodDark);
    p.drawRect(QRectF(base.x() - height * 0.05, base.y() - height * 0.15, height * 0.1, height * 0.15));
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers run from the top down, each wider than the last, and a later tier covers the lower
        // edge of the one above. With height 200 and base y 380, tier 0 spans y 180 to 276 with a
        // half width of 40, and tier 1 spans 224 to 336 with a half width of 56.
        const qreal top = base.y() - height * (1.0 - tier * 0.22);
        const qreal bottom = base.y() - height * (0.12 + (2 - tier) * 0.2) + height * 0.1 * tier;
        const qreal half = height * (0.2 + tier * 0.08);
        QPolygonF tri{{base.x(), top}, {base.x() + half, bottom}, {base.x() - half, bottom}};
        // A factor of 100 leaves the colour as it is, so the top tier has the given colour and the
        // lower ones are 8 and 16 percent steps darker.
        p.setBrush(colour.darker(100 + tier * 8));
        p.drawPolygon(tri);
        if (snow) {
            // The cap takes the top 35 percent of the tier and 35 percent of its half width, so
            // its sides run exactly along the sides of the tier.
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF{{base.x(), top},
                                    {base.x() + half * 0.35, top + (bottom - top) * 0.35},
                                    {base.x() - half * 0.35, top + (bottom - top) * 0.35}});
        }
    }
}

// c is the middle of the blossom, not the foot: the stalk hangs 3.5r below it and is drawn first,
// so petals cover its upper end. The petals reach 1.3r. Leave room for both when placing one.
void flower(QPainter& p, QPointF c, qreal r, const QColor& petals, const QColor& centre = pal::sun)
{
    p.setPen(colourPen(pal::grassDark, r * 0.25));
    p.drawLine(c, c + QPointF(0, r * 3.5));
    p.setPen(inkPen(1.5));
    p.setBrush(petals);
    for (int i = 0; i < 5; ++i) {
        // Five petals 72 degrees apart, the first pointing straight up because of the quarter turn
        // taken off.
        const qreal a = i * 2 * M_PI / 5 - M_PI / 2;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.75, r * 0.55, r * 0.55);
    }
    p.setBrush(centre);
    p.drawEllipse(c, r * 0.45, r * 0.45);
}

// The area bounds the centres of the stars, so one near the border may stick out by its radius, up
// to 2.4 px. Radius and opacity vary as well, which gives the field some depth. A new seed gives a
// new arrangement.
void starField(QPainter& p, std::uint32_t seed, int count, const QRectF& area, const QColor& colour)
{
    Scatter s(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(s.in(area.left(), area.right()), s.in(area.top(), area.bottom()));
        const qreal r = s.in(0.8, 2.4);
        p.setBrush(alpha(colour, int(s.in(120, 255))));
        p.drawEllipse(at, r, r);
    }
}

void bubble(QPainter& p, QPointF c, qreal r)
{
    p.setPen(colourPen(alpha(Qt::white, 200), 1.6));
    p.setBrush(alpha(Qt::white, 50));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(Qt::white, 200));
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.35), r * 0.25, r * 0.25);
}

// Three full lines through the centre, 60 degrees apart, make the six arms. The pen is at least
// 1.2 px wide: a flake of radius 4 would otherwise get 0.64 px and almost vanish.
void snowflake(QPainter& p, QPointF c, qreal r, const QColor& colour = Qt::white)
{
    p.setPen(colourPen(colour, std::max(1.2, r * 0.16)));
    for (int i = 0; i < 3; ++i) {
        const qreal a = i * M_PI / 3;
        const QPointF d(std::cos(a) * r, std::sin(a) * r);
        p.drawLine(c - d, c + d);
    }
}

// The common start of the scenes: an opaque white square, which suits the JPEG output as that
// format holds no transparency.
QImage canvas() { return opaqueCanvas(QSize(kSide, kSide), Qt::white); }

// ------------------------------------------------------------ 0 coral reef

void fish(QPainter& p, QPointF c, qreal size, const QColor& colour, bool right, bool stripes = false)
{
    p.save();
    p.translate(c);
    // The fish is built around the origin with its nose to the right. Mirroring the x axis turns
    // it to the left, so no number below needs a second version.
    if (!right)
        p.scale(-1, 1);
    p.setPen(inkPen(2.5));
    p.setBrush(colour.darker(110));
    p.drawPolygon(QPolygonF{{-size * 0.45, 0}, {-size * 0.85, -size * 0.32}, {-size * 0.85, size * 0.32}});
    QPainterPath body;
    body.addEllipse(QRectF(-size * 0.55, -size * 0.34, size * 1.1, size * 0.68));
    QLinearGradient g(0, -size * 0.34, 0, size * 0.34);
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.drawPath(body);
    if (stripes) {
        p.save();
        // The stripes are taller than the body and are cut to it. The inner save and restore keep
        // the clip away from the fins and eye drawn afterwards, without losing the outer
        // translation.
        p.setClipPath(body);
        p.setPen(QPen(pal::ink, 2));
        p.setBrush(Qt::white);
        for (qreal x : {-size * 0.2, size * 0.18})
            p.drawRect(QRectF(x - size * 0.06, -size * 0.4, size * 0.12, size * 0.8));
        p.restore();
        // The stripes painted over the inner half of the body's outline, so it is drawn once more
        // without a fill.
        p.setPen(inkPen(2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(body);
    }
    p.setBrush(colour.darker(115));
    // A chord from 0 to 180 degrees is the upper half of the ellipse. Its flat side lies 0.325 of
    // size above the middle, close to the top of the body at 0.34, so the fin seems to grow from
    // the back.
    p.drawChord(QRectF(-size * 0.15, -size * 0.6, size * 0.4, size * 0.55), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(size * 0.3, -size * 0.06), size * 0.11, size * 0.11);
    p.setBrush(pal::ink);
    // The pupil sits 0.03 of size ahead of the white's centre, so the fish looks where it swims.
    p.drawEllipse(QPointF(size * 0.33, -size * 0.06), size * 0.06, size * 0.06);
    p.restore();
}

void coral(QPainter& p, QPointF base, qreal height, const QColor& colour, qreal lean)
{
    // One path holds the stem and two side branches as separate strokes. lean bends the stem
    // sideways, to the left when negative, and the branches start at points shifted along with it.
    QPainterPath branches;
    branches.moveTo(base);
    branches.quadTo(base + QPointF(lean, -height * 0.5), base + QPointF(lean * 0.6, -height));
    branches.moveTo(base + QPointF(lean * 0.3, -height * 0.4));
    branches.quadTo(base + QPointF(-height * 0.3, -height * 0.55), base + QPointF(-height * 0.35, -height * 0.8));
    branches.moveTo(base + QPointF(lean * 0.5, -height * 0.55));
    branches.quadTo(base + QPointF(height * 0.35, -height * 0.6), base + QPointF(height * 0.38, -height * 0.9));
    p.setBrush(Qt::NoBrush);
    // Outline by double stroke: ink first, 5 px wider than the colour. For a height of 150 that is
    // 29 px under 24 px, a 2.5 px border. As the whole path is inked before the colour, no dark
    // line cuts through the forks.
    p.setPen(colourPen(pal::ink, height * 0.16 + 5));
    p.drawPath(branches);
    p.setPen(colourPen(colour, height * 0.16));
    p.drawPath(branches);
    p.setPen(colourPen(colour.lighter(130), height * 0.05));
    // A thin light stroke shifted slightly up and left reads as a highlight on round branches.
    p.drawPath(branches.translated(-height * 0.02, -height * 0.01));
}

void seaweed(QPainter& p, QPointF base, qreal height, const QColor& colour)
{
    QPainterPath weed;
    weed.moveTo(base);
    // Four equal pieces whose control points swing 22 px to alternate sides, while the joints stay
    // straight above base. For height 190 the first piece bends right around y -23.75 and ends at
    // y -47.5. The sway does not grow with height.
    for (int i = 1; i <= 4; ++i)
        weed.quadTo(base + QPointF((i % 2 ? 22 : -22), -height * (i - 0.5) / 4), base + QPointF(0, -height * i / 4));
    p.setBrush(Qt::NoBrush);
    // Ink 15 px wide under 11 px of colour leaves 2 px of outline on both sides.
    p.setPen(colourPen(pal::ink, 15));
    p.drawPath(weed);
    p.setPen(colourPen(colour, 11));
    p.drawPath(weed);
}

QImage coralReef()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll,
                 {{0, QColor(0x6F, 0xD6, 0xF5)}, {0.6, QColor(0x1E, 0x88, 0xC8)}, {1, QColor(0x0D, 0x47, 0x8A)}});
    // Light falling through the water.
    for (int i = 0; i < 5; ++i) {
        // A beam is 40 px wide at the surface and 70 px at y 420, slanting right, and its white
        // has faded to nothing by then, so the lower edge does not show.
        const qreal x = 60 + i * 120;
        QLinearGradient g(QPointF(x, 0), QPointF(x + 60, 420));
        g.setColorAt(0, alpha(Qt::white, 70));
        g.setColorAt(1, alpha(Qt::white, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(QPolygonF{{x, 0}, {x + 40, 0}, {x + 120, 420}, {x + 50, 420}});
    }
    // The sand goes down before the plants so they can root in it at y 515 to 525, and the fish
    // come after the plants so they swim in front.
    fillBand(p, waveBand(500, 12, 1.5, 0.5), QColor(0xFF, 0xE3, 0xA3), QColor(0xE8, 0xB8, 0x6A), 2);
    seaweed(p, {70, 520}, 190, QColor(0x3C, 0xB3, 0x4A));
    seaweed(p, {530, 515}, 230, QColor(0x2E, 0x9E, 0x5B));
    seaweed(p, {560, 525}, 150, QColor(0x5C, 0xC8, 0x4E));
    coral(p, {180, 520}, 150, QColor(0xFF, 0x6F, 0x91), 10);
    coral(p, {330, 515}, 120, QColor(0xFF, 0x9A, 0x3C), -12);
    coral(p, {440, 525}, 100, QColor(0xB0, 0x6C, 0xF0), 6);
    drawStar(p, {260, 560}, 24, QColor(0xFF, 0x8A, 0x3D), 15);
    drawStar(p, {480, 575}, 16, QColor(0xFF, 0x5E, 0x7E), -10);
    fish(p, {230, 200}, 110, QColor(0xFF, 0x8C, 0x1A), true, true);
    fish(p, {440, 300}, 80, QColor(0xFF, 0xD2, 0x3F), false);
    fish(p, {120, 360}, 60, QColor(0xB7, 0x7C, 0xF2), true);
    fish(p, {480, 130}, 50, QColor(0x4D, 0xE0, 0xC0), false);
    // Spelling out std::tuple in the first entry lets the compiler work out the list's type, and
    // the shorter entries after it convert to that type.
    for (auto [x, y, r] : {std::tuple{330.0, 150.0, 10.0},
                           {345.0, 115.0, 7.0},
                           {338.0, 85.0, 5.0},
                           {540.0, 230.0, 9.0},
                           {555.0, 200.0, 6.0},
                           {90.0, 250.0, 8.0}})
        bubble(p, {x, y}, r);
    return img;
}

// ------------------------------------------------------------ 1 space

QImage space()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll,
                 {{0, QColor(0x0B, 0x10, 0x33)}, {0.6, QColor(0x2A, 0x1B, 0x5C)}, {1, QColor(0x4A, 0x23, 0x70)}});
    glow(p, {420, 450}, 260, alpha(QColor(0xC0, 0x6C, 0xE0), 70));
    // Glow and small stars belong to the background and are painted before the planet, moon and
    // rocket, so no star shines through a body.
    starField(p, 11, 160, kAll, Qt::white);
    for (auto [x, y, r] : {std::tuple{80.0, 90.0, 9.0}, {520.0, 70.0, 7.0}, {300.0, 40.0, 6.0}, {560.0, 300.0, 8.0}})
        drawSparkle(p, {x, y}, r, QColor(0xFF, 0xF3, 0xB0));
    // A ringed planet: the back of the ring, the planet, the front of the ring.
    const QPointF planet(400, 400);
    const QRectF ring(planet.x() - 190, planet.y() - 45, 380, 90);
    p.save();
    // Moving to the planet, turning and moving back makes the planet the pivot, while the
    // coordinates below stay those of the scene. A negative angle lifts the right end of the ring.
    p.translate(planet);
    p.rotate(-18);
    p.translate(-planet);
    p.setPen(colourPen(QColor(0xFF, 0xD8, 0x8A), 14));
    p.setBrush(Qt::NoBrush);
    // The upper half of the ring is the far side, so it goes before the planet, whose disc of
    // radius 120 hides its middle. The ring is 190 px wide on both sides, which leaves 70 px
    // showing at either end.
    p.drawArc(ring, 0, 180 * 16);
    QRadialGradient g(planet - QPointF(40, 50), 170);
    g.setColorAt(0, QColor(0xFF, 0xB8, 0x7A));
    g.setColorAt(0.7, QColor(0xF0, 0x6E, 0x5A));
    g.setColorAt(1, QColor(0xB8, 0x3E, 0x52));
    p.setPen(inkPen(3));
    p.setBrush(g);
    p.drawEllipse(planet, 120, 120);
    p.setPen(colourPen(alpha(QColor(0xFF, 0xE0, 0xB0), 120), 12));
    p.drawArc(QRectF(planet.x() - 115, planet.y() - 40, 230, 50), 200 * 16, 140 * 16);
    p.drawArc(QRectF(planet.x() - 110, planet.y() + 10, 220, 50), 200 * 16, 140 * 16);
    p.setPen(colourPen(QColor(0xFF, 0xD8, 0x8A), 14));
    // The lower half, from 180 to 360 degrees, comes after the planet and crosses in front of it.
    // Together with the first arc it closes the ellipse.
    p.drawArc(ring, 180 * 16, 180 * 16);
    p.setPen(colourPen(QColor(0xFF, 0xF1, 0xC8), 4));
    p.drawArc(ring.adjusted(4, 4, -4, -4), 180 * 16, 180 * 16);
    p.restore();
    // A little grey moon.
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0xD8, 0xD8, 0xE8));
    p.drawEllipse(QPointF(110, 470), 48, 48);
    p.setBrush(QColor(0xB4, 0xB4, 0xCC));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(95, 455), 12, 10);
    p.drawEllipse(QPointF(128, 488), 9, 8);
    p.drawEllipse(QPointF(120, 445), 6, 5);
    // The rocket, flying up to the right.
    p.save();
    // The rocket is drawn upright around its own origin with the nose at y -95, and the 35 degree
    // turn then tips it clockwise, up and to the right.
    p.translate(190, 230);
    p.rotate(35);
    // The flame starts at y 70 and the hull, painted later, ends at y 75, so its upper edge is
    // tucked behind the hull. The fins are placed before the hull for the same reason.
    QPainterPath flame;
    flame.moveTo(-20, 70);
    flame.quadTo(0, 150, 20, 70);
    flame.closeSubpath();
    QLinearGradient fg(0, 70, 0, 150);
    fg.setColorAt(0, QColor(0xFF, 0xE0, 0x4A));
    fg.setColorAt(1, QColor(0xFF, 0x5A, 0x1E));
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawPath(flame);
    p.setPen(inkPen(3));
    p.setBrush(QColor(0xE8, 0x45, 0x45));
    p.drawPolygon(QPolygonF{{-28, 30}, {-52, 80}, {-24, 70}});
    p.drawPolygon(QPolygonF{{28, 30}, {52, 80}, {24, 70}});
    QPainterPath hull;
    hull.moveTo(0, -95);
    hull.cubicTo(45, -55, 34, 40, 26, 75);
    hull.lineTo(-26, 75);
    hull.cubicTo(-34, 40, -45, -55, 0, -95);
    QLinearGradient hg(-30, 0, 30, 0);
    hg.setColorAt(0, Qt::white);
    hg.setColorAt(1, QColor(0xC8, 0xD2, 0xE8));
    p.setBrush(hg);
    p.drawPath(hull);
    p.save();
    // The nose colour is a plain rectangle cut to the hull. It ends at y -55, and as the ink pen
    // is still set, its lower edge shows as a line across the hull.
    p.setClipPath(hull);
    p.setBrush(QColor(0xE8, 0x45, 0x45));
    p.drawRect(QRectF(-50, -100, 100, 45));
    p.restore();
    p.setBrush(Qt::NoBrush);
    // Draws the hull's outline again, because the red rectangle covered the inner half of it.
    p.drawPath(hull);
    p.setBrush(QColor(0x5C, 0xC8, 0xFF));
    p.drawEllipse(QPointF(0, -8), 17, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(Qt::white, 200));
    p.drawEllipse(QPointF(-6, -14), 5, 5);
    p.restore();
    return img;
}

// ------------------------------------------------------------ 2 farm

void sheep(QPainter& p, QPointF c, qreal s)
{
    p.setPen(inkPen(2.5));
    p.setBrush(pal::ink);
    // The legs come first so that the wool covers their upper ends. The uneven spacing keeps them
    // from looking like a table's.
    for (qreal dx : {-0.3, -0.1, 0.15, 0.32})
        p.drawRoundedRect(QRectF(c.x() + dx * s - s * 0.05, c.y() + s * 0.15, s * 0.1, s * 0.3), 3, 3);
    QPainterPath wool;
    // Eight circles on a flat oval ring make the fluffy edge, and the ellipse added after them
    // fills the middle, which the ring leaves open. merged() then gives the fleece a single
    // outline.
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        wool.addEllipse(c + QPointF(std::cos(a) * s * 0.33, std::sin(a) * s * 0.2), s * 0.2, s * 0.2);
    }
    wool.addEllipse(c, s * 0.35, s * 0.25);
    p.setBrush(Qt::white);
    p.drawPath(merged(wool));
    // The head sits right of the middle, so the sheep faces right.
    const QPointF head = c + QPointF(s * 0.45, -s * 0.12);
    p.setBrush(QColor(0x4A, 0x3A, 0x30));
    p.drawEllipse(head, s * 0.17, s * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(head + QPointF(s * 0.05, -s * 0.03), s * 0.035, s * 0.035);
}

QImage farm()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0x7C, 0xCB, 0xFF)}, {1, QColor(0xE0, 0xF6, 0xFF)}});
    sun(p, {480, 100}, 50, pal::sun);
    drawCloud(p, {140, 90}, 150);
    drawCloud(p, {330, 150}, 100);
    fillBand(p, waveBand(300, 18, 1, 0.8), QColor(0xA8, 0xE0, 0x6C), QColor(0x6E, 0xBE, 0x44), 2);
    // The barn.
    p.setPen(inkPen(3));
    p.setBrush(QColor(0xD8, 0x3A, 0x32));
    p.drawRect(QRectF(70, 250, 190, 150));
    p.setBrush(QColor(0x8E, 0x2A, 0x2A));
    // The roof sticks out 15 px past the walls on both sides and reaches 5 px below their top,
    // which hides the upper edge of the wall.
    p.drawPolygon(QPolygonF{{55, 255}, {165, 170}, {275, 255}});
    p.setBrush(Qt::white);
    p.drawRect(QRectF(125, 310, 80, 90));
    p.setPen(inkPen(4));
    p.drawLine(QPointF(125, 310), QPointF(205, 400));
    p.drawLine(QPointF(205, 310), QPointF(125, 400));
    p.setPen(inkPen(3));
    p.setBrush(QColor(0xFF, 0xE0, 0x8A));
    p.drawRect(QRectF(145, 215, 40, 30));
    // The silo.
    p.setBrush(QColor(0xC8, 0xCE, 0xD8));
    p.drawRect(QRectF(270, 215, 60, 185));
    p.setBrush(QColor(0x8E, 0x9A, 0xAE));
    // The upper half of a 60 px circle. Its flat side falls at 185 + 30 = y 215, exactly on the
    // top of the silo.
    p.drawChord(QRectF(270, 185, 60, 60), 0, 180 * 16);
    // Fields in rows and a fence.
    fillBand(p, waveBand(420, 8, 1, 2.2), QColor(0x8E, 0xD0, 0x52), QColor(0x58, 0xA8, 0x34), 2);
    p.setPen(colourPen(alpha(QColor(0x3E, 0x7E, 0x20), 150), 5));
    // The furrows begin 90 px apart at the bottom edge and end 10 px apart at y 440, so they draw
    // together with distance. The last one runs from x 560 to x 360.
    for (int i = 0; i < 7; ++i)
        p.drawLine(QPointF(20 + i * 90, 600), QPointF(300 + i * 10, 440));
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0xFF, 0xF2, 0xDA));
    // Seven posts, from x 360 to x 588. The rails follow in a second step so they pass in front,
    // and the sheep come after the fence.
    for (int x = 360; x <= 590; x += 38)
        p.drawRoundedRect(QRectF(x, 355, 14, 70), 4, 4);
    p.drawRect(QRectF(350, 370, 250, 9));
    p.drawRect(QRectF(350, 398, 250, 9));
    sheep(p, {420, 470}, 110);
    sheep(p, {180, 500}, 90);
    for (int i = 0; i < 5; ++i)
        flower(p, {40.0 + i * 130, 565.0 + (i % 2) * 10}, 9, i % 2 ? pal::rose : Qt::white);
    return img;
}

// ------------------------------------------------------------ 3 winter

QImage winter()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0x9C, 0xC8, 0xF0)}, {1, QColor(0xE8, 0xF2, 0xFF)}});
    pineTree(p, {80, 380}, 200, QColor(0x2E, 0x8B, 0x57), true);
    pineTree(p, {520, 360}, 230, QColor(0x26, 0x7A, 0x4E), true);
    pineTree(p, {450, 390}, 140, QColor(0x3A, 0x9A, 0x62), true);
    fillBand(p, waveBand(380, 14, 1, 1.5), Qt::white, QColor(0xD6, 0xE6, 0xF6), 2);
    // The snowman.
    p.setPen(inkPen(3));
    // One gradient in scene coordinates serves the three balls, so the light falls on the snowman
    // as on one body instead of starting anew in each ball.
    QRadialGradient snow(QPointF(280, 380), 160);
    snow.setColorAt(0, Qt::white);
    snow.setColorAt(1, QColor(0xD8, 0xE6, 0xF4));
    p.setBrush(snow);
    // Built from the ground up: each smaller ball overlaps the one below it and covers that ball's
    // top edge.
    p.drawEllipse(QPointF(300, 470), 95, 85);
    p.drawEllipse(QPointF(300, 345), 70, 62);
    p.drawEllipse(QPointF(300, 240), 55, 50);
    p.setPen(colourPen(pal::woodDark, 6));
    p.drawLine(QPointF(238, 335), QPointF(170, 290));
    p.drawLine(QPointF(185, 300), QPointF(172, 275));
    p.drawLine(QPointF(362, 335), QPointF(430, 290));
    p.drawLine(QPointF(415, 300), QPointF(430, 275));
    p.setPen(inkPen(3));
    p.setBrush(QColor(0x2E, 0x2E, 0x3A));
    p.drawRect(QRectF(265, 150, 70, 50));
    p.drawRoundedRect(QRectF(245, 195, 110, 12), 5, 5);
    p.setBrush(QColor(0xE8, 0x45, 0x45));
    p.drawRect(QRectF(265, 182, 70, 10));
    // Scarf.
    p.drawRoundedRect(QRectF(250, 278, 100, 20), 9, 9);
    p.drawRoundedRect(QRectF(318, 285, 20, 60), 8, 8);
    p.setBrush(QColor(0xFF, 0x8A, 0x1E));
    p.drawPolygon(QPolygonF{{300, 238}, {348, 250}, {300, 252}});
    // Without the smile, as the row of coal dots further down makes the mouth.
    face(p, {282, 225}, {318, 225}, 5, false);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::ink);
    for (qreal y : {330.0, 355.0, 380.0})
        p.drawEllipse(QPointF(300, y), 6, 6);
    // The dots get higher away from the middle one: i = 2 lies at y 266, while i = 0 and i = 4 lie
    // at y 261, so the row curves up into a smile. Pen and brush still come from the buttons.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(282 + i * 9, 262 + std::abs(i - 2) * -2.5 + 4), 2.5, 2.5);
    Scatter s(3);
    // Snow is painted last, so flakes also fall in front of the snowman.
    for (int i = 0; i < 40; ++i)
        snowflake(p, {s.in(0, 600), s.in(0, 600)}, s.in(4, 11));
    return img;
}

// ------------------------------------------------------------ 4 autumn

void leaf(QPainter& p, QPointF c, qreal s, qreal angle, const QColor& colour)
{
    // c is the middle of the blade and the turning point. Unturned, the leaf hangs with its tip at
    // -s and its stalk going down to 1.2s. save and restore keep the caller's pen and brush, so
    // this can be called in the middle of other drawing. Other scenes use it for petals, fern
    // fronds and bamboo.
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath shape;
    shape.moveTo(0, -s);
    shape.quadTo(s * 0.8, -s * 0.2, 0, s);
    shape.quadTo(-s * 0.8, -s * 0.2, 0, -s);
    p.setPen(colourPen(colour.darker(150), 1.5));
    p.setBrush(colour);
    p.drawPath(shape);
    p.drawLine(QPointF(0, -s * 0.8), QPointF(0, s * 1.2));
    p.restore();
}

void mushroom(QPainter& p, QPointF base, qreal s, const QColor& cap)
{
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0xFF, 0xF3, 0xDC));
    p.drawRoundedRect(QRectF(base.x() - s * 0.18, base.y() - s * 0.55, s * 0.36, s * 0.55), s * 0.12, s * 0.12);
    p.setBrush(cap);
    // The upper half of the ellipse. Its flat side lies at s - 0.45s = 0.55s above base, which is
    // just the height of the stem, so cap and stem meet without a gap.
    p.drawChord(QRectF(base.x() - s * 0.5, base.y() - s, s, s * 0.9), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(base.x() - s * 0.2, base.y() - s * 0.75), s * 0.08, s * 0.08);
    p.drawEllipse(QPointF(base.x() + s * 0.15, base.y() - s * 0.82), s * 0.1, s * 0.1);
}

void hedgehog(QPainter& p, QPointF c, qreal s)
{
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0x5A, 0x3A, 0x22));
    for (qreal dx : {-0.25, 0.2})
        p.drawEllipse(c + QPointF(dx * s, s * 0.3), s * 0.1, s * 0.06);
    // Spikes all round the back, from the tail to behind the head.
    QPainterPath spikes;
    const int n = 18;
    for (int i = 0; i <= n; ++i) {
        // The spikes run from 170 to 340 degrees. With y pointing down this goes from the left
        // over the top to the right, leaving the belly and the face free.
        const qreal a = qDegreesToRadians(170.0 + i * 170.0 / n);
        // Even steps are tips at 0.62s and odd steps notches at 0.5s: 86.8 and 70 px for s = 140.
        // As n is even, the row begins and ends with a tip. An odd n would end in a notch behind
        // the head.
        const qreal r = (i % 2) ? s * 0.5 : s * 0.62;
        const QPointF pt = c + QPointF(std::cos(a) * r * 1.05, std::sin(a) * r * 0.85);
        // The first point must open the path, otherwise a line from the origin would be added.
        i == 0 ? spikes.moveTo(pt) : spikes.lineTo(pt);
    }
    // Returns under the belly to the tail side in one soft curve, and closeSubpath bridges the
    // short rest to the first tip.
    spikes.quadTo(c + QPointF(0, s * 0.5), c + QPointF(-s * 0.52, s * 0.08));
    spikes.closeSubpath();
    QRadialGradient g(c - QPointF(s * 0.15, s * 0.2), s * 0.7);
    g.setColorAt(0, QColor(0xA8, 0x74, 0x48));
    g.setColorAt(1, QColor(0x70, 0x46, 0x28));
    p.setBrush(g);
    p.drawPath(spikes);
    // The face, a round snout pointing right.
    QPainterPath head;
    head.moveTo(c + QPointF(s * 0.2, -s * 0.25));
    head.cubicTo(c + QPointF(s * 0.5, -s * 0.28), c + QPointF(s * 0.72, -s * 0.05), c + QPointF(s * 0.78, s * 0.05));
    head.cubicTo(c + QPointF(s * 0.7, s * 0.25), c + QPointF(s * 0.35, s * 0.32), c + QPointF(s * 0.15, s * 0.22));
    head.cubicTo(c + QPointF(s * 0.05, s * 0.1), c + QPointF(s * 0.08, -s * 0.2), c + QPointF(s * 0.2, -s * 0.25));
    p.setBrush(QColor(0xF4, 0xD8, 0xB0));
    p.drawPath(head);
    p.setBrush(pal::ink);
    p.drawEllipse(c + QPointF(s * 0.78, s * 0.04), s * 0.05, s * 0.045);
    face(p, c + QPointF(s * 0.38, -s * 0.06), c + QPointF(s * 0.56, -s * 0.07), s * 0.035);
}

QImage autumn()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0xFF, 0xD9, 0x9A)}, {1, QColor(0xFF, 0xEF, 0xD2)}});
    sun(p, {110, 110}, 45, QColor(0xFF, 0xB3, 0x3A), false);
    fillBand(p, waveBand(360, 15, 1.2, 0), QColor(0xE0, 0xA0, 0x50), QColor(0xC0, 0x78, 0x30), 2);
    roundTree(p, {110, 400}, 280, QColor(0xF2, 0x6A, 0x2A));
    roundTree(p, {300, 380}, 240, QColor(0xFF, 0xB8, 0x2E));
    roundTree(p, {490, 410}, 300, QColor(0xD8, 0x3C, 0x2C));
    // The nearer ground is painted after the trees and before the mushrooms and the hedgehog,
    // which puts those two in the foreground.
    fillBand(p, waveBand(450, 10, 1, 2), QColor(0xC8, 0x8A, 0x40), QColor(0x9A, 0x62, 0x2A), 2);
    mushroom(p, {430, 545}, 70, QColor(0xE8, 0x45, 0x45));
    mushroom(p, {480, 555}, 45, QColor(0xFF, 0x8A, 0x3D));
    hedgehog(p, {230, 530}, 140);
    Scatter s(4);
    const QColor colours[]
        = {QColor(0xF2, 0x6A, 0x2A), QColor(0xFF, 0xC8, 0x2E), QColor(0xD8, 0x3C, 0x2C), QColor(0xB8, 0x6A, 0x28)};
    // The leaves are the last layer, so some drift in front of the trees and animals. The colours
    // cycle with i, so the four shades come in nearly equal numbers.
    for (int i = 0; i < 22; ++i)
        leaf(p, {s.in(10, 590), s.in(60, 590)}, s.in(8, 15), s.in(0, 360), colours[i % 4]);
    return img;
}

// ------------------------------------------------------------ 5 spring

void butterfly(QPainter& p, QPointF c, qreal s, const QColor& colour)
{
    p.setPen(inkPen(2));
    p.setBrush(colour);
    p.drawEllipse(c + QPointF(-s * 0.35, -s * 0.25), s * 0.35, s * 0.3);
    p.drawEllipse(c + QPointF(s * 0.35, -s * 0.25), s * 0.35, s * 0.3);
    p.setBrush(colour.lighter(130));
    p.drawEllipse(c + QPointF(-s * 0.25, s * 0.2), s * 0.22, s * 0.2);
    p.drawEllipse(c + QPointF(s * 0.25, s * 0.2), s * 0.22, s * 0.2);
    p.setBrush(pal::ink);
    // The body goes over the wings, hiding the place where left and right overlap.
    p.drawRoundedRect(QRectF(c.x() - s * 0.06, c.y() - s * 0.4, s * 0.12, s * 0.8), s * 0.06, s * 0.06);
    p.setBrush(Qt::NoBrush);
    p.drawLine(c + QPointF(0, -s * 0.4), c + QPointF(-s * 0.15, -s * 0.6));
    p.drawLine(c + QPointF(0, -s * 0.4), c + QPointF(s * 0.15, -s * 0.6));
}

void tulip(QPainter& p, QPointF base, qreal s, const QColor& colour)
{
    p.setPen(colourPen(pal::grassDark, 4));
    p.drawLine(base, base - QPointF(0, s));
    p.setPen(inkPen(2));
    p.setBrush(colour);
    QPainterPath cup;
    // base is the foot of the stalk and top the point where the blossom sits on it. The middle
    // petal rises another 0.38s, so a tulip with s = 100 stands 138 px high.
    const QPointF top = base - QPointF(0, s);
    // The rim zigzags over three petal tips, and the two curves then swing down to the stalk and
    // back up to the first tip, which closes the cup.
    cup.moveTo(top + QPointF(-s * 0.2, -s * 0.35));
    cup.lineTo(top + QPointF(-s * 0.07, -s * 0.2));
    cup.lineTo(top + QPointF(0, -s * 0.38));
    cup.lineTo(top + QPointF(s * 0.07, -s * 0.2));
    cup.lineTo(top + QPointF(s * 0.2, -s * 0.35));
    cup.quadTo(top + QPointF(s * 0.22, 0), top);
    cup.quadTo(top + QPointF(-s * 0.22, 0), top + QPointF(-s * 0.2, -s * 0.35));
    p.drawPath(cup);
}

QImage spring()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0xFF, 0xE4, 0xEE)}, {1, QColor(0xE6, 0xF7, 0xFF)}});
    fillBand(p, waveBand(430, 14, 1, 1), QColor(0xB4, 0xEE, 0x7A), QColor(0x6C, 0xC0, 0x44), 2);
    // The cherry tree: a curving trunk under a cloud of blossom.
    QPainterPath trunk;
    trunk.moveTo(210, 470);
    trunk.cubicTo(230, 380, 200, 320, 240, 250);
    trunk.lineTo(270, 255);
    trunk.cubicTo(245, 320, 275, 390, 260, 470);
    trunk.closeSubpath();
    p.setPen(inkPen(3));
    p.setBrush(QColor(0x8A, 0x56, 0x3A));
    p.drawPath(trunk);
    // The two branches use ink under colour, 11 px under 6 px, for a border of 2.5 px. They are
    // drawn before the crown so the blossom hides their outer ends.
    p.setPen(colourPen(pal::ink, 11));
    p.drawLine(QPointF(245, 300), QPointF(160, 240));
    p.drawLine(QPointF(250, 280), QPointF(350, 220));
    p.setPen(colourPen(QColor(0x8A, 0x56, 0x3A), 6));
    p.drawLine(QPointF(245, 300), QPointF(160, 240));
    p.drawLine(QPointF(250, 280), QPointF(350, 220));
    QPainterPath crown;
    for (auto [x, y, r] : {std::tuple{250.0, 160.0, 95.0},
                           {150.0, 200.0, 70.0},
                           {350.0, 190.0, 75.0},
                           {200.0, 110.0, 60.0},
                           {310.0, 110.0, 60.0},
                           {400.0, 240.0, 50.0},
                           {110.0, 250.0, 45.0}})
        crown.addEllipse(QPointF(x, y), r, r);
    // Needed for the look and for the test below: the seven circles become one cloud with one
    // outline, and contains() asks about that same shape.
    crown = merged(crown);
    QRadialGradient g(QPointF(230, 130), 230);
    g.setColorAt(0, QColor(0xFF, 0xD6, 0xE6));
    g.setColorAt(1, QColor(0xF5, 0x8E, 0xB8));
    p.setPen(inkPen(3));
    p.setBrush(g);
    p.drawPath(crown);
    Scatter s(5);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const QPointF at(s.in(90, 430), s.in(70, 280));
        // Points are drawn from a rectangle around the crown and thrown away outside it, so fewer
        // than 60 blossoms may appear. The position is drawn before the test, so a rejected point
        // uses up its two random values too.
        if (!crown.contains(at))
            continue;
        // Every third try is deep pink and the others are white, counted over the tries and not
        // over the blossoms that are kept.
        p.setBrush(i % 3 ? Qt::white : QColor(0xE8, 0x5A, 0x8E));
        p.drawEllipse(at, 5, 5);
    }
    // Falling petals are small pink leaves. They spread from the crown's height down over the
    // grass.
    for (int i = 0; i < 18; ++i)
        leaf(p, {s.in(20, 580), s.in(250, 520)}, 6, s.in(0, 360), QColor(0xFF, 0xB8, 0xD2));
    butterfly(p, {470, 140}, 60, QColor(0x8E, 0xD8, 0xFF));
    butterfly(p, {520, 320}, 40, QColor(0xFF, 0xD2, 0x3F));
    const QColor tulips[]
        = {QColor(0xE8, 0x45, 0x45), QColor(0xFF, 0xC8, 0x1E), QColor(0xB0, 0x6C, 0xF0), QColor(0xFF, 0x7E, 0x9D)};
    // Both height and foot vary in short cycles, 80 or 100 px high and rooted at y 590, 578 or
    // 566, so the row does not look like a fence.
    for (int i = 0; i < 8; ++i)
        tulip(p, {40.0 + i * 72, 590.0 - (i % 3) * 12}, 80 + (i % 2) * 20, tulips[i % 4]);
    return img;
}

// ------------------------------------------------------------ 6 balloons

void balloon(QPainter& p, QPointF c, qreal r, const QColor& a, const QColor& b)
{
    QPainterPath envelope;
    // The envelope starts at its mouth, 1.25r below c, and runs up the left side, over the top and
    // down the right. c is the middle of the wide part, and with the basket the balloon reaches
    // 1.85r below it.
    envelope.moveTo(c.x(), c.y() + r * 1.25);
    envelope.cubicTo(c.x() - r * 0.5, c.y() + r * 0.9, c.x() - r * 1.1, c.y() + r * 0.3, c.x() - r, c.y() - r * 0.2);
    envelope.cubicTo(c.x() - r * 0.9, c.y() - r * 1.2, c.x() + r * 0.9, c.y() - r * 1.2, c.x() + r, c.y() - r * 0.2);
    envelope.cubicTo(c.x() + r * 1.1, c.y() + r * 0.3, c.x() + r * 0.5, c.y() + r * 0.9, c.x(), c.y() + r * 1.25);
    p.setPen(inkPen(2));
    // Ropes and basket go first so that the envelope covers the places where the ropes are tied
    // on.
    p.drawLine(c + QPointF(-r * 0.3, r * 1.1), c + QPointF(-r * 0.2, r * 1.55));
    p.drawLine(c + QPointF(r * 0.3, r * 1.1), c + QPointF(r * 0.2, r * 1.55));
    p.setBrush(QColor(0xB0, 0x78, 0x40));
    p.drawRoundedRect(QRectF(c.x() - r * 0.25, c.y() + r * 1.5, r * 0.5, r * 0.35), 3, 3);
    p.setBrush(a);
    p.drawPath(envelope);
    p.save();
    // The stripes are ellipses taller than the envelope, from 1.3r above c to 1.4r below it, and
    // the clip trims them to its shape. The pen is off so the stripes get no ink lines.
    p.setClipPath(envelope);
    p.setPen(Qt::NoPen);
    p.setBrush(b);
    for (int i = -2; i <= 2; i += 2) {
        QPainterPath stripe;
        stripe.addEllipse(
            QRectF(c.x() - r * 0.18 * std::abs(i) - r * 0.22 + i * r * 0.42, c.y() - r * 1.3, r * 0.44, r * 2.7));
        p.drawPath(stripe);
    }
    p.restore();
    // The outline is repeated after the clip is lifted, since the stripes ran over it.
    p.setPen(inkPen(2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(envelope);
    drawGloss(p, envelope, 0.35);
}

QImage balloons()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll,
                 {{0, QColor(0x6E, 0xC6, 0xFF)}, {0.7, QColor(0xC8, 0xEA, 0xFF)}, {1, QColor(0xFF, 0xE6, 0xC8)}});
    drawCloud(p, {120, 120}, 170);
    drawCloud(p, {470, 70}, 130);
    drawCloud(p, {520, 330}, 150, alpha(Qt::white, 220));
    fillBand(p, waveBand(500, 20, 1.3, 0.3), QColor(0x9C, 0xD8, 0x6E), QColor(0x5E, 0xA8, 0x40), 2);
    // The second hill starts about 40 px lower and is darker, which sets it in front of the first.
    // The balloons come after both and may hang in front of the land.
    fillBand(p, waveBand(540, 12, 0.8, 2.5), QColor(0x7C, 0xC4, 0x54), QColor(0x4A, 0x92, 0x30), 2);
    balloon(p, {360, 200}, 95, QColor(0xE8, 0x45, 0x45), QColor(0xFF, 0xD2, 0x3F));
    balloon(p, {150, 330}, 60, QColor(0x2E, 0x9B, 0xEF), Qt::white);
    balloon(p, {500, 420}, 42, QColor(0x9B, 0x6B, 0xE6), QColor(0x8C, 0xEE, 0xDF));
    balloon(p, {80, 130}, 28, QColor(0xFF, 0x8F, 0x1F), QColor(0xFF, 0xEC, 0x8A));
    return img;
}

// ------------------------------------------------------------ 7 moon and owl

QImage nightOwl()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0x10, 0x1E, 0x50)}, {1, QColor(0x2C, 0x4E, 0x8E)}});
    // The stars stop at y 420, above the highest crest of the dark hill at y 500.
    starField(p, 7, 120, QRectF(0, 0, 600, 420), QColor(0xFF, 0xF6, 0xC8));
    for (auto [x, y] : {std::pair{90.0, 80.0}, {250.0, 50.0}, {200.0, 200.0}})
        drawStar(p, {x, y}, 10, pal::sun, x);
    // The glow has twice the radius of the moon and goes under it, so a ring of light 95 px wide
    // is left around the disc.
    glow(p, {430, 150}, 190, alpha(QColor(0xFF, 0xF0, 0xB0), 110));
    p.setPen(inkPen(3));
    p.setBrush(QColor(0xFF, 0xF0, 0xB4));
    p.drawEllipse(QPointF(430, 150), 95, 95);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0xDC, 0x90));
    p.drawEllipse(QPointF(400, 120), 18, 16);
    p.drawEllipse(QPointF(465, 185), 22, 18);
    p.drawEllipse(QPointF(455, 110), 10, 9);
    fillBand(p, waveBand(520, 20, 1, 1.2), QColor(0x1E, 0x3A, 0x5E), QColor(0x12, 0x26, 0x42));
    // The branch, from the left edge.
    QPainterPath branch;
    // The branch begins 10 px outside the picture, so it seems to grow in from a tree beyond the
    // left edge.
    branch.moveTo(-10, 410);
    branch.cubicTo(150, 390, 300, 420, 470, 380);
    branch.lineTo(475, 395);
    branch.cubicTo(300, 440, 150, 412, -10, 440);
    branch.closeSubpath();
    p.setPen(inkPen(3));
    p.setBrush(QColor(0x6A, 0x44, 0x2C));
    p.drawPath(branch);
    for (auto [x, y, a] : {std::tuple{400.0, 370.0, 40.0}, {430.0, 360.0, 70.0}, {80.0, 395.0, -20.0}})
        leaf(p, {x, y}, 16, a, QColor(0x4E, 0xA0, 0x4A));
    // The owl.
    const QPointF c(250, 310);
    p.setPen(inkPen(3));
    p.setBrush(QColor(0x9A, 0x6A, 0x44));
    // The ear tufts go before the body, whose round outline then covers their lower edges.
    p.drawPolygon(QPolygonF{{c.x() - 70, c.y() - 80}, {c.x() - 45, c.y() - 135}, {c.x() - 25, c.y() - 90}});
    p.drawPolygon(QPolygonF{{c.x() + 70, c.y() - 80}, {c.x() + 45, c.y() - 135}, {c.x() + 25, c.y() - 90}});
    QRadialGradient body(c - QPointF(20, 30), 140);
    body.setColorAt(0, QColor(0xC0, 0x8A, 0x5A));
    body.setColorAt(1, QColor(0x8A, 0x5A, 0x38));
    p.setBrush(body);
    p.drawEllipse(c, 85, 105);
    p.setBrush(QColor(0xF2, 0xDE, 0xC0));
    p.drawEllipse(c + QPointF(0, 40), 52, 55);
    p.setPen(colourPen(QColor(0xC8, 0xA8, 0x80), 2.5));
    for (int row = 0; row < 3; ++row)
        for (int i = -1; i <= 1; ++i)
            p.drawArc(QRectF(c.x() + i * 24 - 10, c.y() + 20 + row * 22, 20, 14), 200 * 16, 140 * 16);
    p.setPen(inkPen(3));
    p.setBrush(QColor(0x7A, 0x4E, 0x30));
    // A chord from 90 degrees through 180 is the left half of the ellipse, and the one from 270
    // the right half. Their flat sides lie 75 px from the middle and the curves face outward like
    // folded wings.
    p.drawChord(QRectF(c.x() - 100, c.y() - 30, 50, 120), 90 * 16, 180 * 16);
    p.drawChord(QRectF(c.x() + 50, c.y() - 30, 50, 120), 270 * 16, 180 * 16);
    // An eye is a stack of shrinking discs, 32, 19 and 10 px, so the order matters. The glint is
    // moved left in both eyes, as if from one light.
    for (qreal dx : {-34.0, 34.0}) {
        p.setPen(inkPen(3));
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPointF(dx, -40), 32, 32);
        p.setBrush(QColor(0xFF, 0xC8, 0x1E));
        p.drawEllipse(c + QPointF(dx, -40), 19, 19);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::ink);
        p.drawEllipse(c + QPointF(dx, -40), 10, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPointF(dx - 5, -46), 4, 4);
    }
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0xFF, 0x9A, 0x2E));
    p.drawPolygon(QPolygonF{{c.x() - 10, c.y() - 18}, {c.x() + 10, c.y() - 18}, {c.x(), c.y() + 2}});
    p.setBrush(QColor(0xFF, 0x9A, 0x2E));
    for (qreal dx : {-30.0, 30.0})
        p.drawRoundedRect(QRectF(c.x() + dx - 14, c.y() + 95, 28, 14), 6, 6);
    return img;
}

// ------------------------------------------------------------ 8 desert

void cactus(QPainter& p, QPointF base, qreal h)
{
    // The arms are measured in trunk widths. For h = 200, w is 40: the trunk covers x -20 to 20,
    // the left arm -64 to -36, and the crosspiece -64 to -12. That 8 px overlap with the trunk is
    // what lets merged() join them into one plant.
    const qreal w = h * 0.2;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(base.x() - w / 2, base.y() - h, w, h), w / 2, w / 2);
    shape.addRoundedRect(QRectF(base.x() - w * 1.6, base.y() - h * 0.75, w * 0.7, h * 0.4), w * 0.35, w * 0.35);
    shape.addRoundedRect(QRectF(base.x() - w * 1.6, base.y() - h * 0.45, w * 1.3, w * 0.6), w * 0.3, w * 0.3);
    shape.addRoundedRect(QRectF(base.x() + w * 0.9, base.y() - h * 0.85, w * 0.7, h * 0.45), w * 0.35, w * 0.35);
    shape.addRoundedRect(QRectF(base.x() + w * 0.3, base.y() - h * 0.5, w * 1.3, w * 0.6), w * 0.3, w * 0.3);
    shape = merged(shape);
    // The gradient runs sideways from light to dark across twice the trunk's width. The arms lie
    // partly outside that range and take its end colours.
    QLinearGradient g(base.x() - w, 0, base.x() + w, 0);
    g.setColorAt(0, QColor(0x7C, 0xCC, 0x5A));
    g.setColorAt(1, QColor(0x3E, 0x94, 0x3A));
    p.setPen(inkPen(3));
    p.setBrush(g);
    p.drawPath(shape);
    p.setPen(colourPen(alpha(QColor(0x2A, 0x6A, 0x28), 160), 2));
    p.drawLine(QPointF(base.x(), base.y() - h + w * 0.5), QPointF(base.x(), base.y() - 4));
    // The blossom's stalk is 28 px long and so runs down into the top of the trunk.
    flower(p, {base.x(), base.y() - h - 4}, 8, pal::rose);
}

QImage desert()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll,
                 {{0, QColor(0xFF, 0x9E, 0x6E)}, {0.45, QColor(0xFF, 0xC8, 0x6A)}, {1, QColor(0xFF, 0xE8, 0xA8)}});
    sun(p, {300, 250}, 80, QColor(0xFF, 0xE0, 0x6A), false);
    // Pyramids far away.
    p.setPen(inkPen(2.5));
    for (auto [x, w, h] : {std::tuple{430.0, 150.0, 110.0}, {520.0, 100.0, 75.0}}) {
        p.setBrush(QColor(0xE8, 0xB0, 0x60));
        p.drawPolygon(QPolygonF{{x - w / 2, 340}, {x, 340 - h}, {x + w / 2, 340}});
        p.setBrush(QColor(0xC8, 0x8E, 0x48));
        // The shaded side shares the top and the right foot with the pyramid. Its third corner is
        // a little right of the middle: for x = 430 and w = 150 the ridge meets the ground at x
        // 445.
        p.drawPolygon(QPolygonF{{x, 340 - h}, {x + w / 2, 340}, {x + w * 0.1, 340}});
    }
    // Three dunes from far to near, each lower in the picture and darker than the last. Different
    // wave counts and phases keep their crests from running parallel.
    fillBand(p, waveBand(340, 14, 1.2, 0.5), QColor(0xF5, 0xC8, 0x7A), QColor(0xE8, 0xA8, 0x58), 2);
    fillBand(p, waveBand(430, 22, 0.9, 2.2), QColor(0xF0, 0xB4, 0x62), QColor(0xD8, 0x90, 0x48), 2);
    fillBand(p, waveBand(520, 16, 1.1, 4.0), QColor(0xE6, 0xA0, 0x52), QColor(0xC8, 0x7C, 0x3A), 2);
    cactus(p, {130, 520}, 200);
    cactus(p, {480, 560}, 150);
    // Sand ripples.
    p.setPen(colourPen(alpha(QColor(0xA8, 0x68, 0x2A), 120), 2.5));
    for (int i = 0; i < 6; ++i)
        p.drawArc(QRectF(230 + (i % 3) * 60, 460 + i * 20, 80, 18), 20 * 16, 140 * 16);
    // Two birds.
    p.setPen(inkPen(2.5));
    for (auto [x, y] : {std::pair{120.0, 110.0}, {170.0, 140.0}}) {
        // Two half arcs side by side, meeting at x, make the simple bird shape.
        p.drawArc(QRectF(x - 16, y, 16, 12), 0, 180 * 16);
        p.drawArc(QRectF(x, y, 16, 12), 0, 180 * 16);
    }
    return img;
}

// ------------------------------------------------------------ 9 train

void wheel(QPainter& p, QPointF c, qreal r)
{
    p.setPen(inkPen(3));
    p.setBrush(QColor(0x4A, 0x4A, 0x58));
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(0xFF, 0xC8, 0x1E));
    p.drawEllipse(c, r * 0.4, r * 0.4);
}

QImage train()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0x8E, 0xD3, 0xFF)}, {1, QColor(0xE6, 0xF6, 0xFF)}});
    drawCloud(p, {460, 90}, 160);
    fillBand(p, waveBand(250, 40, 0.8, 0.5), QColor(0x9E, 0xD8, 0x6A), QColor(0x6C, 0xB8, 0x48), 2);
    roundTree(p, {80, 300}, 120, QColor(0x5C, 0xB8, 0x3C));
    roundTree(p, {520, 290}, 100, QColor(0x4E, 0xA8, 0x34));
    fillBand(p, waveBand(340, 10, 1, 1.4), QColor(0x8A, 0xCC, 0x5A), QColor(0x5E, 0xA8, 0x3C), 2);
    // The track.
    p.setPen(inkPen(2));
    p.setBrush(QColor(0x9A, 0x6A, 0x40));
    // Sleepers every 34 px, starting outside the left edge so the track has no visible beginning.
    // The rails are drawn later, on top of them.
    for (int x = -10; x < 620; x += 34)
        p.drawRect(QRectF(x, 455, 20, 16));
    p.setPen(colourPen(QColor(0x7A, 0x7A, 0x88), 5));
    p.drawLine(QPointF(0, 458), QPointF(600, 458));
    p.drawLine(QPointF(0, 468), QPointF(600, 468));
    // Smoke.
    for (auto [x, y, w] : {std::tuple{420.0, 215.0, 60.0}, {380.0, 170.0, 80.0}, {320.0, 120.0, 100.0}})
        drawCloud(p, {x, y}, w, QColor(0xF4, 0xF4, 0xF8));
    // Two carriages with coloured blocks, then the engine.
    const QColor carriages[] = {QColor(0x2E, 0x9B, 0xEF), QColor(0x5C, 0xC0, 0x2E)};
    for (int i = 0; i < 2; ++i) {
        // A step of 135 px is the 120 px carriage plus the 15 px coupling drawn at its right end.
        // The second carriage's coupling therefore ends at x 310, just short of the engine at 320.
        const qreal x = 40 + i * 135;
        p.setPen(inkPen(3));
        p.setBrush(carriages[i]);
        p.drawRoundedRect(QRectF(x, 370, 120, 65), 8, 8);
        const QColor blocks[] = {QColor(0xFF, 0xC8, 0x1E), QColor(0xE8, 0x45, 0x45), QColor(0x9B, 0x6B, 0xE6)};
        for (int b = 0; b < 3; ++b) {
            // Adding i shifts the colours by one, so the second carriage starts with red where the
            // first starts with yellow. The blocks end at y 370, the top edge of the carriage.
            p.setBrush(blocks[(b + i) % 3]);
            p.drawRoundedRect(QRectF(x + 8 + b * 36, 338, 32, 32), 5, 5);
        }
        wheel(p, {x + 28, 440}, 15);
        wheel(p, {x + 92, 440}, 15);
        p.setPen(inkPen(4));
        p.drawLine(QPointF(x + 120, 420), QPointF(x + 135, 420));
    }
    // The left edge of the engine, to which its parts are tied. The wheels are centred so that
    // they touch down between y 455 and y 460, on the upper rail, which is why the small front
    // wheel lies lower than the two big ones.
    const qreal e = 320;
    p.setPen(inkPen(3));
    p.setBrush(QColor(0xE8, 0x45, 0x45));
    p.drawRoundedRect(QRectF(e, 360, 200, 80), 10, 10);
    p.setBrush(QColor(0xFF, 0xC8, 0x1E));
    p.drawRoundedRect(QRectF(e, 290, 80, 80), 6, 6);
    p.setBrush(QColor(0x8E, 0xD8, 0xFF));
    p.drawRoundedRect(QRectF(e + 15, 305, 50, 35), 5, 5);
    p.setBrush(QColor(0x9B, 0x2A, 0x2A));
    p.drawRoundedRect(QRectF(e - 8, 280, 96, 16), 5, 5);
    p.setBrush(QColor(0x3A, 0x3A, 0x48));
    p.drawRect(QRectF(e + 150, 300, 30, 60));
    p.drawRoundedRect(QRectF(e + 142, 290, 46, 16), 4, 4);
    p.setBrush(QColor(0xFF, 0xF2, 0x9A));
    p.drawEllipse(QPointF(e + 205, 385), 10, 10);
    p.setBrush(QColor(0x3A, 0x3A, 0x48));
    p.drawPolygon(QPolygonF{{e + 200, 440}, {e + 235, 455}, {e + 200, 455}});
    wheel(p, {e + 40, 436}, 24);
    wheel(p, {e + 110, 436}, 24);
    wheel(p, {e + 170, 442}, 16);
    for (int i = 0; i < 4; ++i)
        flower(p, {60.0 + i * 150, 530.0 + (i % 2) * 25}, 10, i % 2 ? QColor(0xFF, 0xC8, 0x1E) : pal::rose);
    return img;
}

// ------------------------------------------------------------ 10 sailing at sunset

QImage sailing()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, QRectF(0, 0, 600, 360),
                 {{0, QColor(0x6A, 0x4C, 0xB8)}, {0.5, QColor(0xF0, 0x7C, 0x8A)}, {1, QColor(0xFF, 0xC4, 0x6E)}});
    sun(p, {300, 340}, 90, QColor(0xFF, 0xD0, 0x50), false);
    // Order makes the sunset: the sun is centred at y 340, and the sea, starting at that height,
    // is painted over its lower half. The sky runs on to y 360, so no white gap can show between
    // them.
    verticalFill(p, QRectF(0, 340, 600, 260), {{0, QColor(0x5A, 0x4E, 0xA8)}, {1, QColor(0x24, 0x2C, 0x70)}});
    // The sun's reflection.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        // The strips of light get narrower and fainter towards the viewer, from 160 px wide at
        // opacity 200 to 52 px at opacity 80.
        const qreal w = 160 - i * 18;
        p.setBrush(alpha(QColor(0xFF, 0xD0, 0x6A), 200 - i * 20));
        p.drawRoundedRect(QRectF(300 - w / 2, 352 + i * 22, w, 8), 4, 4);
    }
    p.setPen(colourPen(alpha(Qt::white, 90), 3));
    for (int i = 0; i < 14; ++i) {
        // Multiplying by numbers that share no factor with the range spreads the waves without a
        // random sequence. For i = 6, x is 582 % 560 + 10 = 32 and y is 380 + 318 % 200 = 498.
        const qreal x = (i * 97) % 560 + 10, y = 380 + (i * 53) % 200;
        p.drawArc(QRectF(x, y, 40, 12), 20 * 16, 140 * 16);
    }
    // The boat.
    const QPointF b(190, 470);
    p.setPen(inkPen(3));
    p.setBrush(QColor(0xB0, 0x6A, 0x38));
    p.drawPolygon(QPolygonF{
        {b.x() - 120, b.y() - 30}, {b.x() + 120, b.y() - 30}, {b.x() + 85, b.y() + 25}, {b.x() - 85, b.y() + 25}});
    p.setBrush(QColor(0xFF, 0xF6, 0xE6));
    p.drawRect(QRectF(b.x() - 120, b.y() - 34, 240, 10));
    p.setPen(colourPen(pal::ink, 7));
    p.drawLine(QPointF(b.x(), b.y() - 34), QPointF(b.x(), b.y() - 270));
    p.setPen(inkPen(3));
    // The shading starts at the mast and runs outward, in scene coordinates, so it has to follow b
    // if the boat moves.
    QLinearGradient sail(QPointF(b.x(), 0), QPointF(b.x() + 110, 0));
    sail.setColorAt(0, Qt::white);
    sail.setColorAt(1, QColor(0xF0, 0xE8, 0xFF));
    p.setBrush(sail);
    p.drawPolygon(QPolygonF{{b.x() + 6, b.y() - 265}, {b.x() + 115, b.y() - 50}, {b.x() + 6, b.y() - 50}});
    p.setBrush(QColor(0xE8, 0x45, 0x45));
    p.drawPolygon(QPolygonF{{b.x() - 6, b.y() - 230}, {b.x() - 90, b.y() - 50}, {b.x() - 6, b.y() - 50}});
    p.setBrush(QColor(0xFF, 0xC8, 0x1E));
    p.drawPolygon(QPolygonF{{b.x(), b.y() - 270}, {b.x() + 40, b.y() - 258}, {b.x(), b.y() - 246}});
    // Gulls.
    p.setPen(inkPen(3));
    for (auto [x, y, s] : {std::tuple{420.0, 110.0, 24.0}, {480.0, 150.0, 18.0}, {380.0, 170.0, 14.0}}) {
        // The left wing leaves out the last 20 degrees and the right wing the first 20, which are
        // the outer ends. Both arcs stay whole where they meet at x.
        p.drawArc(QRectF(x - s, y, s, s * 0.8), 0, 160 * 16);
        p.drawArc(QRectF(x, y, s, s * 0.8), 20 * 16, 160 * 16);
    }
    starField(p, 10, 25, QRectF(0, 0, 600, 120), Qt::white);
    return img;
}

// ------------------------------------------------------------ 11 tropical island

void palm(QPainter& p, QPointF base, qreal h)
{
    // The trunk bends to the right as it climbs, its top edge running from 40 to 54 px beside the
    // foot, and narrows on the way. Just the height scales with h, not the lean or the fronds, so
    // a small palm looks bushier.
    QPainterPath trunk;
    trunk.moveTo(base + QPointF(-14, 0));
    trunk.cubicTo(base + QPointF(-10, -h * 0.5), base + QPointF(20, -h * 0.8), base + QPointF(40, -h));
    trunk.lineTo(base + QPointF(54, -h + 8));
    trunk.cubicTo(base + QPointF(36, -h * 0.75), base + QPointF(8, -h * 0.5), base + QPointF(14, 0));
    trunk.closeSubpath();
    p.setPen(inkPen(3));
    p.setBrush(QColor(0xC0, 0x84, 0x4A));
    p.drawPath(trunk);
    p.setPen(colourPen(alpha(pal::woodDark, 150), 2));
    for (int i = 1; i < 8; ++i) {
        const qreal t = i / 8.0;
        // The square makes the rings follow the bend: halfway up, at t = 0.5, a ring has moved 10
        // px of the 40.
        const QPointF at = base + QPointF(40 * t * t, -h * t);
        p.drawLine(at + QPointF(-11, 0), at + QPointF(11, -3));
    }
    const QPointF top = base + QPointF(47, -h);
    for (int i = 0; i < 6; ++i) {
        // The fronds fan out at -160, -130, -100, -50, -20 and 10 degrees. The extra 20 from the
        // fourth one on widens the gap at the top and lets the right side droop.
        const qreal a = -160 + i * 30 + (i > 2 ? 20 : 0);
        p.save();
        p.translate(top);
        p.rotate(a);
        QPainterPath frond;
        frond.moveTo(0, 0);
        frond.quadTo(60, -30, 120, 10);
        frond.quadTo(60, 0, 0, 0);
        p.setPen(inkPen(2.5));
        p.setBrush(i % 2 ? QColor(0x3E, 0xA8, 0x3A) : QColor(0x5C, 0xC4, 0x4A));
        p.drawPath(frond);
        p.restore();
    }
    // The coconuts come last and cover the point where the fronds meet.
    p.setPen(inkPen(2));
    p.setBrush(QColor(0x7A, 0x4E, 0x2A));
    p.drawEllipse(top + QPointF(-8, 10), 9, 9);
    p.drawEllipse(top + QPointF(8, 12), 9, 9);
}

void turtle(QPainter& p, QPointF c, qreal s)
{
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0x9C, 0xD8, 0x6E));
    // Flippers and head go before the shell, which then hides their inner ends. The turtle faces
    // right.
    for (auto [dx, dy] : {std::pair{-0.45, 0.2}, {0.4, 0.22}})
        p.drawEllipse(c + QPointF(dx * s, dy * s), s * 0.16, s * 0.1);
    p.drawEllipse(c + QPointF(s * 0.62, -s * 0.05), s * 0.18, s * 0.15);
    // Eyes alone: with the two so close together there is hardly room for a smile or cheeks.
    face(p, c + QPointF(s * 0.6, -s * 0.08), c + QPointF(s * 0.7, -s * 0.08), s * 0.025, false, false);
    QPainterPath shell;
    shell.addEllipse(QRectF(c.x() - s * 0.5, c.y() - s * 0.35, s, s * 0.6));
    p.setBrush(QColor(0x3E, 0x94, 0x5A));
    p.drawPath(shell);
    p.setPen(colourPen(QColor(0xA8, 0xE0, 0x7A), 2.5));
    p.setBrush(QColor(0x5C, 0xB0, 0x6A));
    p.drawEllipse(c + QPointF(0, -s * 0.05), s * 0.16, s * 0.12);
    p.drawEllipse(c + QPointF(-s * 0.28, -s * 0.02), s * 0.1, s * 0.1);
    p.drawEllipse(c + QPointF(s * 0.28, -s * 0.02), s * 0.1, s * 0.1);
}

QImage island()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0x4F, 0xC8, 0xF5)}, {0.5, QColor(0xBC, 0xEE, 0xFF)}, {1, Qt::white}});
    sun(p, {500, 90}, 45, pal::sun);
    drawCloud(p, {150, 100}, 140);
    // The sea covers the lower half of a sky that was painted over the full height, so y 300
    // becomes the horizon. The sand comes next and stands in the water.
    verticalFill(p, QRectF(0, 300, 600, 300), {{0, QColor(0x2F, 0xD2, 0xC8)}, {1, QColor(0x0E, 0x8C, 0xB8)}});
    // The island.
    QPainterPath sand;
    sand.moveTo(40, 470);
    sand.cubicTo(120, 360, 440, 350, 560, 470);
    sand.closeSubpath();
    p.setPen(inkPen(3));
    QLinearGradient sg(0, 380, 0, 470);
    sg.setColorAt(0, QColor(0xFF, 0xEC, 0xB0));
    sg.setColorAt(1, QColor(0xF0, 0xC8, 0x78));
    p.setBrush(sg);
    p.drawPath(sand);
    palm(p, {240, 420}, 250);
    palm(p, {400, 430}, 170);
    turtle(p, {150, 440}, 90);
    // Surf and waves.
    p.setPen(colourPen(alpha(Qt::white, 200), 4));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 10; ++i) {
        // Spreads the ten waves by the same remainder trick as in sailing(). They start at y 490,
        // below the flat edge of the sand at y 470.
        const qreal x = (i * 131) % 560, y = 490 + (i * 37) % 100;
        p.drawArc(QRectF(x, y, 50, 16), 20 * 16, 140 * 16);
    }
    // A little sailing ship far out.
    p.setPen(inkPen(2));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{{520, 260}, {520, 310}, {555, 310}});
    p.setBrush(QColor(0xE8, 0x45, 0x45));
    p.drawPolygon(QPolygonF{{495, 315}, {565, 315}, {555, 328}, {505, 328}});
    return img;
}

// ------------------------------------------------------------ 12 fairy castle

void tower(QPainter& p, qreal x, qreal top, qreal width, qreal bottom, const QColor& roof)
{
    // x is the middle line, top and bottom are the wall. The roof and flag come on top of that:
    // for width 70 and top 230 the roof peak is at 230 - 91 = y 139 and the pole ends at y 109.
    p.setPen(inkPen(3));
    QLinearGradient g(x - width / 2, 0, x + width / 2, 0);
    g.setColorAt(0, QColor(0xFF, 0xE0, 0xEC));
    g.setColorAt(1, QColor(0xF2, 0xB8, 0xD2));
    p.setBrush(g);
    p.drawRect(QRectF(x - width / 2, top, width, bottom - top));
    p.setBrush(roof);
    // The eaves stand out 10 px past the wall and hang 2 px below its top, so they cover the
    // wall's upper line.
    p.drawPolygon(QPolygonF{{x - width / 2 - 10, top + 2}, {x, top - width * 1.3}, {x + width / 2 + 10, top + 2}});
    p.drawLine(QPointF(x, top - width * 1.3), QPointF(x, top - width * 1.3 - 30));
    p.setBrush(QColor(0xFF, 0xC8, 0x1E));
    p.drawPolygon(
        QPolygonF{{x, top - width * 1.3 - 30}, {x + 26, top - width * 1.3 - 22}, {x, top - width * 1.3 - 14}});
    p.setBrush(QColor(0x8E, 0x6C, 0xE0));
    p.drawRoundedRect(QRectF(x - width * 0.15, top + 25, width * 0.3, 34), width * 0.15, width * 0.15);
}

QImage castle()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll,
                 {{0, QColor(0xB8, 0x9C, 0xF0)}, {0.6, QColor(0xFF, 0xCC, 0xE6)}, {1, QColor(0xFF, 0xEE, 0xF4)}});
    starField(p, 12, 40, QRectF(0, 0, 600, 200), Qt::white);
    drawStar(p, {90, 70}, 14, pal::sun, 10);
    drawStar(p, {520, 110}, 10, pal::sun, -10);
    drawCloud(p, {480, 200}, 140, alpha(Qt::white, 220));
    fillBand(p, waveBand(440, 18, 1, 0.9), QColor(0xC8, 0xB4, 0xF4), QColor(0x9C, 0x84, 0xDC), 2);
    tower(p, 150, 230, 70, 470, QColor(0x9B, 0x6B, 0xE6));
    tower(p, 450, 230, 70, 470, QColor(0x9B, 0x6B, 0xE6));
    // The main hall and its big tower.
    p.setPen(inkPen(3));
    QLinearGradient wall(185, 0, 415, 0);
    wall.setColorAt(0, QColor(0xFF, 0xE8, 0xF0));
    wall.setColorAt(1, QColor(0xF5, 0xC4, 0xDA));
    p.setBrush(wall);
    QPainterPath hall;
    hall.moveTo(185, 470);
    hall.lineTo(185, 300);
    // The wall is 230 px wide and gets six battlements, one per 38.3 px. Each takes half a step up
    // at y 285 and half a step down at y 300, so the row starts with a raised part and ends with a
    // gap.
    const qreal step = (415 - 185) / 6.0;
    for (int i = 0; i < 6; ++i) {
        const qreal x = 185 + i * step;
        hall.lineTo(x, 285);
        hall.lineTo(x + step / 2, 285);
        hall.lineTo(x + step / 2, 300);
        hall.lineTo(x + step, 300);
    }
    hall.lineTo(415, 470);
    hall.closeSubpath();
    p.drawPath(hall);
    // The big tower comes after the hall. Its wall ends at y 300, the foot of the battlements, and
    // hides the ones behind it.
    tower(p, 300, 180, 90, 300, QColor(0xE0, 0x5A, 0x9A));
    p.setBrush(QColor(0x8A, 0x56, 0x3A));
    // The gate is the upper half of an ellipse, flat at y 430, set on a rectangle that starts
    // there.
    p.drawChord(QRectF(255, 370, 90, 120), 0, 180 * 16);
    p.drawRect(QRectF(255, 430, 90, 40));
    p.setPen(Qt::NoPen);
    // Wipes out the ink line between arch and rectangle. The strip has no outline and is 2 px
    // narrower on both sides, so the gate's own side lines are mostly kept.
    p.drawRect(QRectF(257, 425, 86, 10));
    p.setPen(inkPen(2));
    p.drawLine(QPointF(300, 370), QPointF(300, 470));
    // A path, flowers and hearts.
    QPainterPath path;
    path.moveTo(255, 470);
    path.cubicTo(240, 520, 170, 560, 150, 610);
    path.lineTo(360, 610);
    path.cubicTo(360, 560, 340, 520, 345, 470);
    path.closeSubpath();
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0xFF, 0xE6, 0xA8));
    p.drawPath(path);
    for (int i = 0; i < 6; ++i)
        flower(p, {40.0 + i * 105 + (i > 2 ? 60 : 0), 530.0 + (i % 2) * 25}, 10,
               i % 2 ? QColor(0xFF, 0x7E, 0x9D) : Qt::white);
    drawHeart(p, {520, 300}, 26, pal::rose);
    drawHeart(p, {70, 320}, 20, QColor(0xFF, 0x9A, 0xC0));
    return img;
}

// ------------------------------------------------------------ 13 rainbow

void bunny(QPainter& p, QPointF c, qreal s)
{
    p.setPen(inkPen(2.5));
    p.setBrush(Qt::white);
    for (qreal dx : {-0.15, 0.15}) {
        p.save();
        p.translate(c + QPointF(dx * s, -s * 0.45));
        // Turns the left ear by -9 degrees and the right by 9, so they spread apart at the top.
        // The pink inner ear is drawn in the same turned frame and needs no angle of its own.
        p.rotate(dx * 60);
        p.drawEllipse(QPointF(0, -s * 0.25), s * 0.1, s * 0.28);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xB8, 0xCC));
        p.drawEllipse(QPointF(0, -s * 0.25), s * 0.05, s * 0.2);
        p.restore();
        p.setPen(inkPen(2.5));
        p.setBrush(Qt::white);
    }
    p.drawEllipse(c + QPointF(0, s * 0.2), s * 0.32, s * 0.28);
    p.drawEllipse(c + QPointF(0, -s * 0.18), s * 0.26, s * 0.22);
    face(p, c + QPointF(-s * 0.1, -s * 0.2), c + QPointF(s * 0.1, -s * 0.2), s * 0.035);
}

QImage rainbow()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0x62, 0xC2, 0xFF)}, {1, QColor(0xD6, 0xF2, 0xFF)}});
    const QColor bands[]
        = {QColor(0xE8, 0x45, 0x45), QColor(0xFF, 0x8F, 0x1F), QColor(0xFF, 0xD2, 0x3F), QColor(0x5C, 0xC0, 0x2E),
           QColor(0x2E, 0x9B, 0xEF), QColor(0x5B, 0x5B, 0xD6), QColor(0x9B, 0x6B, 0xE6)};
    const QPointF centre(300, 470);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 7; ++i) {
        // The radii shrink by 22 px from 280 to 148 while the pen is 23 px wide. The 1 px overlap
        // prevents thin gaps of sky between the bands.
        const qreal r = 280 - i * 22;
        // Flat caps end the bands level at y 470, where round ones would bulge. The clouds and the
        // hill painted next cover the ends.
        p.setPen(QPen(bands[i], 23, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    }
    drawCloud(p, {60, 450}, 170);
    drawCloud(p, {545, 450}, 170);
    drawCloud(p, {300, 90}, 120, alpha(Qt::white, 220));
    sun(p, {520, 80}, 38, pal::sun);
    fillBand(p, waveBand(470, 14, 1.3, 0.2), QColor(0xA8, 0xE6, 0x6E), QColor(0x62, 0xB8, 0x40), 2);
    Scatter s(13);
    const QColor petals[] = {Qt::white, pal::rose, QColor(0xFF, 0xD2, 0x3F), QColor(0xB0, 0x8C, 0xF0)};
    for (int i = 0; i < 12; ++i)
        flower(p, {s.in(20, 580), s.in(500, 575)}, s.in(7, 12), petals[i % 4]);
    bunny(p, {200, 520}, 110);
    bunny(p, {420, 540}, 80);
    return img;
}

// ------------------------------------------------------------ 14 panda

void bamboo(QPainter& p, qreal x, qreal top, qreal width, const QColor& colour)
{
    p.setPen(inkPen(2.5));
    // Segments are 86 px high at steps of 90, which leaves a 4 px joint. top may be negative, and
    // then the cane enters from above the picture.
    for (qreal y = top; y < 600; y += 90) {
        QLinearGradient g(x, 0, x + width, 0);
        g.setColorAt(0, colour.lighter(125));
        g.setColorAt(1, colour.darker(110));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(x, y, width, 86), 6, 6);
    }
    // A leaf on the right and, 50 px lower, one on the left, repeated every second segment. The
    // angles of 70 and -70 turn them to opposite sides.
    for (qreal y = top + 40; y < 600; y += 180) {
        leaf(p, {x + width + 22, y}, 20, 70, colour.darker(105));
        leaf(p, {x - 20, y + 50}, 18, -70, colour);
    }
}

QImage panda()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0xE8, 0xF8, 0xD6)}, {1, QColor(0xC2, 0xEA, 0xA0)}});
    glow(p, {300, 260}, 260, alpha(Qt::white, 160));
    bamboo(p, 40, -20, 34, QColor(0x6C, 0xC0, 0x44));
    bamboo(p, 110, 40, 26, QColor(0x8C, 0xD0, 0x54));
    bamboo(p, 500, -40, 36, QColor(0x5C, 0xB0, 0x3A));
    fillBand(p, waveBand(470, 10, 1, 1), QColor(0x9C, 0xD8, 0x6A), QColor(0x6A, 0xB0, 0x44), 2);
    // The panda's parts are placed from this point, which lies between head and belly. They go
    // from back to front: feet, belly, ears, head, face, bamboo and then the arms.
    const QPointF c(300, 380);
    const QColor black(0x2E, 0x2A, 0x30);
    p.setPen(inkPen(3));
    p.setBrush(black);
    p.drawEllipse(c + QPointF(-90, 130), 50, 38);
    p.drawEllipse(c + QPointF(90, 130), 50, 38);
    p.setBrush(Qt::white);
    p.drawEllipse(c + QPointF(0, 60), 120, 110);
    p.setBrush(QColor(0xF2, 0xC8, 0xD0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c + QPointF(-90, 135), 22, 16);
    p.drawEllipse(c + QPointF(90, 135), 22, 16);
    // Head.
    p.setPen(inkPen(3));
    p.setBrush(black);
    p.drawEllipse(c + QPointF(-75, -160), 36, 36);
    p.drawEllipse(c + QPointF(75, -160), 36, 36);
    p.setBrush(Qt::white);
    p.drawEllipse(c + QPointF(0, -90), 110, 95);
    p.setBrush(black);
    for (qreal dx : {-40.0, 40.0}) {
        p.save();
        p.translate(c + QPointF(dx, -95));
        // Opposite turns bring the upper ends of the patches together and send the lower ends
        // outward, the drooping look of a panda. One shared angle would tilt both the same way.
        p.rotate(dx > 0 ? -30 : 30);
        p.drawEllipse(QPointF(0, 0), 24, 32);
        p.restore();
    }
    // The smile is left out because the two small arcs under the nose form the mouth.
    face(p, c + QPointF(-38, -98), c + QPointF(38, -98), 8, false);
    p.setBrush(black);
    p.setPen(inkPen(2));
    p.drawEllipse(c + QPointF(0, -60), 12, 8);
    p.setPen(inkPen(3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - 16, c.y() - 62, 16, 16), 200 * 16, 140 * 16);
    p.drawArc(QRectF(c.x(), c.y() - 62, 16, 16), 200 * 16, 140 * 16);
    // A bamboo shoot held up beside the head, one paw resting.
    p.setPen(inkPen(3));
    p.setBrush(QColor(0x8C, 0xD0, 0x54));
    p.save();
    // The shoot is drawn upright and then tipped by 10 degrees, its joint lines with it.
    p.translate(c + QPointF(125, 10));
    p.rotate(10);
    p.drawRoundedRect(QRectF(-12, -160, 24, 210), 8, 8);
    p.setPen(colourPen(QColor(0x5A, 0x9A, 0x34), 2));
    p.drawLine(QPointF(-10, -90), QPointF(10, -90));
    p.drawLine(QPointF(-10, -20), QPointF(10, -20));
    p.restore();
    leaf(p, c + QPointF(165, -150), 22, 50, QColor(0x6C, 0xC0, 0x44));
    leaf(p, c + QPointF(140, -165), 18, -30, QColor(0x5C, 0xB0, 0x3A));
    p.setPen(inkPen(3));
    // The arms come last so that one holds the shoot: turned by -55 degrees, the right arm's lower
    // end points right and lands near (433, 410), on the cane.
    p.setBrush(black);
    p.drawEllipse(c + QPointF(-70, 50), 34, 50);
    p.save();
    p.translate(c + QPointF(90, 0));
    p.rotate(-55);
    p.drawEllipse(QPointF(0, 0), 30, 52);
    p.restore();
    return img;
}

// ------------------------------------------------------------ 15 penguins

void penguin(QPainter& p, QPointF c, qreal s, const QColor& scarf)
{
    const QColor body(0x2A, 0x34, 0x4A);
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0xFF, 0x9A, 0x2E));
    p.drawEllipse(c + QPointF(-s * 0.18, s * 0.55), s * 0.16, s * 0.07);
    p.drawEllipse(c + QPointF(s * 0.18, s * 0.55), s * 0.16, s * 0.07);
    p.setBrush(body);
    p.drawEllipse(c, s * 0.42, s * 0.58);
    p.save();
    p.translate(c + QPointF(-s * 0.4, s * 0.05));
    // The flippers are turned by 20 and -20 degrees about their middles, which swings the lower
    // ends away from the body. They go before the white belly, so it stays unbroken.
    p.rotate(20);
    p.drawEllipse(QPointF(0, 0), s * 0.1, s * 0.28);
    p.restore();
    p.save();
    p.translate(c + QPointF(s * 0.4, s * 0.05));
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), s * 0.1, s * 0.28);
    p.restore();
    p.setBrush(Qt::white);
    p.drawEllipse(c + QPointF(0, s * 0.12), s * 0.3, s * 0.42);
    p.drawEllipse(c + QPointF(-s * 0.12, -s * 0.28), s * 0.14, s * 0.15);
    p.drawEllipse(c + QPointF(s * 0.12, -s * 0.28), s * 0.14, s * 0.15);
    // No smile here, as the beak drawn right after it takes that place. The scarf follows last,
    // over the throat.
    face(p, c + QPointF(-s * 0.12, -s * 0.28), c + QPointF(s * 0.12, -s * 0.28), s * 0.045, false);
    p.setBrush(QColor(0xFF, 0x9A, 0x2E));
    p.drawPolygon(
        QPolygonF{c + QPointF(-s * 0.07, -s * 0.16), c + QPointF(s * 0.07, -s * 0.16), c + QPointF(0, -s * 0.06)});
    p.setBrush(scarf);
    p.drawRoundedRect(QRectF(c.x() - s * 0.32, c.y() - s * 0.05, s * 0.64, s * 0.12), s * 0.05, s * 0.05);
}

QImage penguins()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll,
                 {{0, QColor(0x1E, 0x3C, 0x72)}, {0.55, QColor(0x4A, 0x9C, 0xD8)}, {1, QColor(0xA8, 0xE0, 0xFF)}});
    // Northern lights.
    for (int i = 0; i < 3; ++i) {
        QPainterPath ribbon;
        ribbon.moveTo(-20, 120 + i * 30);
        ribbon.cubicTo(150, 40 + i * 40, 380, 200 + i * 20, 620, 90 + i * 30);
        const QColor colours[] = {QColor(0x7C, 0xFF, 0xC0), QColor(0x8E, 0xD8, 0xFF), QColor(0xD4, 0xA0, 0xFF)};
        // Wide, half clear strokes without an outline let the bands shine through one another. The
        // stars are added afterwards and show in front of them.
        p.setPen(QPen(alpha(colours[i], 90), 26, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ribbon);
    }
    starField(p, 15, 50, QRectF(0, 0, 600, 180), Qt::white);
    // Icebergs and the floe.
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0xE6, 0xF6, 0xFF));
    p.drawPolygon(QPolygonF{{380, 360}, {430, 250}, {470, 290}, {520, 220}, {580, 360}});
    p.setBrush(QColor(0xC6, 0xE6, 0xFA));
    // The dark side reuses two corners of the iceberg, (470, 290) and (520, 220), so its edge fits
    // the outline. The two shapes must be changed together.
    p.drawPolygon(QPolygonF{{470, 290}, {520, 220}, {505, 360}, {470, 360}});
    verticalFill(p, QRectF(0, 360, 600, 240), {{0, QColor(0x2E, 0x8C, 0xC8)}, {1, QColor(0x15, 0x5A, 0x98)}});
    QPainterPath floe;
    floe.moveTo(20, 430);
    floe.lineTo(560, 410);
    floe.lineTo(590, 460);
    floe.lineTo(540, 520);
    floe.lineTo(60, 530);
    floe.lineTo(10, 480);
    floe.closeSubpath();
    QLinearGradient fg(0, 410, 0, 530);
    fg.setColorAt(0, Qt::white);
    fg.setColorAt(1, QColor(0xC8, 0xE4, 0xF6));
    p.setPen(inkPen(3));
    p.setBrush(fg);
    p.drawPath(floe);
    // A penguin's feet lie 0.55 of its size below its middle. The three therefore stand at about y
    // 462, 460 and 454, nearly one line on the floe, though their middles differ by 30 px.
    penguin(p, {170, 380}, 150, QColor(0xE8, 0x45, 0x45));
    penguin(p, {330, 400}, 110, QColor(0x5C, 0xC0, 0x2E));
    penguin(p, {450, 410}, 80, QColor(0xFF, 0xC8, 0x1E));
    p.setPen(colourPen(alpha(Qt::white, 160), 3));
    for (int i = 0; i < 8; ++i)
        p.drawArc(QRectF((i * 83) % 560, 545 + (i % 3) * 15, 40, 12), 20 * 16, 140 * 16);
    Scatter s(16);
    for (int i = 0; i < 20; ++i)
        snowflake(p, {s.in(0, 600), s.in(0, 400)}, s.in(3, 7));
    return img;
}

// ------------------------------------------------------------ 16 savannah

void giraffe(QPainter& p, QPointF hoof, qreal s)
{
    // hoof is the point on the ground midway between the legs, and lengths are shares of s. The
    // middle of the head lies 1.95s above it: for s = 170 and a hoof at y 560 that is about y 228.
    const QColor coat(0xFF, 0xC8, 0x4A);
    const QColor patch(0xC8, 0x7A, 0x2E);
    p.setPen(inkPen(3));
    p.setBrush(coat);
    for (qreal dx : {-0.45, -0.25, 0.25, 0.45})
        p.drawRoundedRect(QRectF(hoof.x() + dx * s - s * 0.05, hoof.y() - s * 0.7, s * 0.1, s * 0.7), 5, 5);
    QPainterPath body;
    body.addRoundedRect(QRectF(hoof.x() - s * 0.55, hoof.y() - s * 0.95, s * 1.1, s * 0.4), s * 0.2, s * 0.2);
    QPainterPath neck;
    neck.moveTo(hoof.x() + s * 0.12, hoof.y() - s * 0.85);
    neck.cubicTo(hoof.x() + s * 0.35, hoof.y() - s * 1.1, hoof.x() + s * 0.42, hoof.y() - s * 1.5, hoof.x() + s * 0.47,
                 hoof.y() - s * 1.9);
    neck.lineTo(hoof.x() + s * 0.66, hoof.y() - s * 1.86);
    neck.cubicTo(hoof.x() + s * 0.62, hoof.y() - s * 1.4, hoof.x() + s * 0.6, hoof.y() - s * 1.1, hoof.x() + s * 0.58,
                 hoof.y() - s * 0.8);
    neck.closeSubpath();
    // Tail and mane go behind.
    p.setPen(inkPen(3));
    p.drawLine(QPointF(hoof.x() - s * 0.52, hoof.y() - s * 0.85), QPointF(hoof.x() - s * 0.68, hoof.y() - s * 0.55));
    p.setBrush(patch);
    p.drawEllipse(QPointF(hoof.x() - s * 0.68, hoof.y() - s * 0.52), s * 0.04, s * 0.06);
    p.setPen(colourPen(patch.darker(115), s * 0.07));
    QPainterPath mane;
    mane.moveTo(hoof.x() + s * 0.2, hoof.y() - s * 0.95);
    mane.cubicTo(hoof.x() + s * 0.36, hoof.y() - s * 1.15, hoof.x() + s * 0.4, hoof.y() - s * 1.5, hoof.x() + s * 0.45,
                 hoof.y() - s * 1.85);
    p.setBrush(Qt::NoBrush);
    p.drawPath(mane);
    p.setPen(inkPen(3));
    p.setBrush(coat);
    // Body and neck become one shape, so there is no line at the shoulder, and the same shape
    // serves as fill, as clip and as final outline.
    QPainterPath all = body.united(neck);
    p.drawPath(all);
    p.save();
    p.setClipPath(all);
    p.setPen(Qt::NoPen);
    p.setBrush(patch);
    // The seed is fixed inside the function and the ranges follow hoof and s, so a giraffe of
    // another size keeps its pattern. Patches that miss the animal are cut away by the clip.
    Scatter sc(17);
    for (int i = 0; i < 26; ++i) {
        const QPointF at(sc.in(hoof.x() - s * 0.55, hoof.x() + s * 0.7),
                         sc.in(hoof.y() - s * 1.9, hoof.y() - s * 0.55));
        p.drawRoundedRect(QRectF(at.x(), at.y(), s * 0.12, s * 0.1), 4, 4);
    }
    p.restore();
    p.setPen(inkPen(3));
    p.setBrush(Qt::NoBrush);
    // The outline again, after the patches painted across it.
    p.drawPath(all);
    // Head, horns, ear.
    const QPointF head(hoof.x() + s * 0.68, hoof.y() - s * 1.95);
    // Enlarges the head by 1.3 around its own middle, so it stays on the neck. The scale also
    // applies to the pen, and a 3 px line comes out 3.9 px wide here.
    p.save();
    p.translate(head);
    p.scale(1.3, 1.3);
    p.translate(-head);
    p.setBrush(coat);
    p.drawLine(head + QPointF(-s * 0.08, -s * 0.1), head + QPointF(-s * 0.1, -s * 0.25));
    p.drawLine(head + QPointF(s * 0.04, -s * 0.1), head + QPointF(s * 0.04, -s * 0.25));
    p.setBrush(patch);
    p.drawEllipse(head + QPointF(-s * 0.1, -s * 0.26), s * 0.035, s * 0.035);
    p.drawEllipse(head + QPointF(s * 0.04, -s * 0.26), s * 0.035, s * 0.035);
    p.setBrush(coat);
    p.drawEllipse(head + QPointF(-s * 0.2, -s * 0.05), s * 0.1, s * 0.05);
    p.drawEllipse(head, s * 0.17, s * 0.13);
    p.setBrush(QColor(0xF2, 0xA8, 0x60));
    p.drawEllipse(head + QPointF(s * 0.13, s * 0.03), s * 0.1, s * 0.08);
    face(p, head + QPointF(-s * 0.05, -s * 0.03), head + QPointF(s * 0.06, -s * 0.04), s * 0.025, false);
    p.restore();
}

QImage savannah()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll,
                 {{0, QColor(0xFF, 0xB0, 0x4A)}, {0.55, QColor(0xFF, 0xDC, 0x7A)}, {1, QColor(0xFF, 0xF0, 0xC0)}});
    sun(p, {170, 230}, 90, QColor(0xFF, 0xE6, 0x80), false);
    fillBand(p, waveBand(400, 10, 1, 0.7), QColor(0xE8, 0xC0, 0x5A), QColor(0xC8, 0x98, 0x3C), 2);
    // The acacia tree.
    p.setPen(inkPen(3));
    p.setBrush(QColor(0x7A, 0x4E, 0x2A));
    QPainterPath trunk;
    // One closed contour for a forked trunk: up the left side to the first limb, down into the
    // fork and up to the second, then back to the ground. The crown is painted over both limb
    // ends.
    trunk.moveTo(440, 420);
    trunk.cubicTo(450, 330, 430, 280, 400, 240);
    trunk.lineTo(420, 235);
    trunk.cubicTo(445, 270, 455, 290, 470, 240);
    trunk.lineTo(488, 245);
    trunk.cubicTo(470, 300, 465, 340, 470, 420);
    trunk.closeSubpath();
    p.drawPath(trunk);
    QPainterPath crown;
    crown.addEllipse(QRectF(320, 180, 260, 70));
    crown.addEllipse(QRectF(360, 160, 170, 50));
    QLinearGradient cg(0, 160, 0, 250);
    cg.setColorAt(0, QColor(0x8C, 0xC0, 0x4A));
    cg.setColorAt(1, QColor(0x5A, 0x8E, 0x2E));
    p.setBrush(cg);
    p.drawPath(merged(crown));
    fillBand(p, waveBand(470, 8, 1.5, 2), QColor(0xDC, 0xB0, 0x4C), QColor(0xB8, 0x86, 0x34), 2);
    giraffe(p, {220, 560}, 170);
    // Grass tufts.
    p.setPen(colourPen(QColor(0x9A, 0x7A, 0x2A), 3));
    for (int i = 0; i < 10; ++i) {
        // The tufts stand in three rows at y 500, 530 and 560, each with three blades from a
        // common foot.
        const qreal x = 20 + i * 62, y = 500 + (i % 3) * 30;
        p.drawLine(QPointF(x, y), QPointF(x - 6, y - 18));
        p.drawLine(QPointF(x, y), QPointF(x, y - 22));
        p.drawLine(QPointF(x, y), QPointF(x + 6, y - 18));
    }
    p.setPen(inkPen(2.5));
    for (auto [x, y] : {std::pair{480.0, 90.0}, {530.0, 120.0}}) {
        p.drawArc(QRectF(x - 14, y, 14, 10), 0, 180 * 16);
        p.drawArc(QRectF(x, y, 14, 10), 0, 180 * 16);
    }
    return img;
}

// ------------------------------------------------------------ 17 dinosaur

QImage dinosaur()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0xB8, 0xF0, 0xE0)}, {1, QColor(0xF0, 0xFF, 0xD8)}});
    // The volcano, puffing.
    p.setPen(inkPen(3));
    p.setBrush(QColor(0x9A, 0x7A, 0x6A));
    p.drawPolygon(QPolygonF{{330, 360}, {440, 150}, {500, 150}, {620, 360}});
    p.setBrush(QColor(0xFF, 0x7A, 0x3A));
    // The lava hangs from the rim: its two outer corners are those of the crater at (440, 150) and
    // (500, 150).
    p.drawPolygon(QPolygonF{{440, 150}, {455, 185}, {470, 160}, {485, 190}, {500, 150}});
    for (auto [x, y, w] : {std::tuple{470.0, 120.0, 70.0}, {500.0, 80.0, 90.0}, {540.0, 40.0, 110.0}})
        drawCloud(p, {x, y}, w, QColor(0xE8, 0xE4, 0xEC));
    fillBand(p, waveBand(360, 16, 1, 0.3), QColor(0x9C, 0xDC, 0x6A), QColor(0x5E, 0xAE, 0x3E), 2);
    // Ferns.
    for (auto [x, y, h, a] :
         {std::tuple{40.0, 420.0, 150.0, -20.0}, {90.0, 430.0, 120.0, 15.0}, {560.0, 440.0, 140.0, 10.0}}) {
        p.save();
        // A fern is drawn upright from its foot and leaned as a whole by a.
        p.translate(x, y);
        p.rotate(a);
        p.setPen(colourPen(QColor(0x2E, 0x7A, 0x2E), 4));
        p.drawLine(QPointF(0, 0), QPointF(0, -h));
        // Seven pairs of leaflets at eighths of the height. Their size falls from 13 to 7 on the
        // way up, which tapers the frond, and side mirrors both position and angle.
        for (int i = 1; i < 8; ++i)
            for (int side : {-1, 1})
                leaf(p, QPointF(side * 14, -h * i / 8.0), 14 - i, side * 70, QColor(0x4E, 0xA8, 0x3A));
        p.restore();
    }
    // The long-necked dinosaur.
    const QColor skin(0x7C, 0xCF, 0x6A);
    p.setPen(inkPen(3));
    p.setBrush(skin.darker(110));
    // The legs are drawn first and darker, so the body covers their upper ends and they read as
    // lying in its shade.
    for (qreal dx : {-90.0, -40.0, 40.0, 90.0})
        p.drawRoundedRect(QRectF(300 + dx - 20, 430, 40, 90), 14, 14);
    QPainterPath dino;
    dino.addEllipse(QRectF(170, 340, 260, 130));
    QPainterPath neck;
    neck.moveTo(360, 370);
    neck.cubicTo(420, 320, 420, 200, 440, 150);
    neck.lineTo(480, 160);
    neck.cubicTo(460, 230, 460, 330, 410, 420);
    neck.closeSubpath();
    QPainterPath tail;
    tail.moveTo(190, 380);
    tail.cubicTo(120, 400, 80, 460, 30, 440);
    tail.cubicTo(90, 480, 150, 460, 200, 440);
    tail.closeSubpath();
    // united() is enough for neck and tail, but addEllipse just appends the head as a further
    // overlapping figure. The merged() call then joins it, so no line separates head and neck.
    dino = dino.united(neck).united(tail);
    dino.addEllipse(QRectF(420, 115, 90, 60));
    dino = merged(dino);
    QLinearGradient dg(0, 110, 0, 470);
    dg.setColorAt(0, skin.lighter(115));
    dg.setColorAt(1, skin.darker(105));
    p.setBrush(dg);
    p.drawPath(dino);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD2, 0x3F));
    for (auto [x, y, r] : {std::tuple{250.0, 380.0, 14.0},
                           {300.0, 370.0, 10.0},
                           {340.0, 395.0, 12.0},
                           {220.0, 420.0, 9.0},
                           {290.0, 415.0, 8.0}})
        p.drawEllipse(QPointF(x, y), r, r * 0.8);
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0xFF, 0x8A, 0x3D));
    // Plates along the back, lower towards its ends.
    for (int i = 0; i < 5; ++i) {
        const qreal x = 200 + i * 40;
        // The outer plates are lowered by 8 px, their neighbours by 4 and the middle one not at
        // all, so the tips lie at y 330, 326 and 322.
        const qreal drop = std::abs(2 - i) * 4.0;
        p.drawPolygon(QPolygonF{{x, 348 + drop}, {x + 14, 322 + drop}, {x + 28, 350}});
    }
    face(p, {455, 138}, {485, 136}, 6);
    // Eggs in a nest.
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0xB0, 0x84, 0x4A));
    // The chord starting at 180 degrees is the lower half, a bowl with its flat side at y 535. The
    // eggs follow and stand out above it.
    p.drawChord(QRectF(430, 500, 140, 70), 180 * 16, 180 * 16);
    p.setBrush(QColor(0xFF, 0xF6, 0xE6));
    p.drawEllipse(QPointF(470, 525), 20, 26);
    p.setBrush(QColor(0xE6, 0xF6, 0xFF));
    p.drawEllipse(QPointF(515, 522), 20, 26);
    return img;
}

// ------------------------------------------------------------ 18 city fireworks

void firework(QPainter& p, QPointF c, qreal r, const QColor& colour)
{
    glow(p, c, r * 1.2, alpha(colour, 70));
    // Sixteen rays, 22.5 degrees apart, running from 0.3r to 0.85r with a dot at r. For r = 90
    // that is 27 to 76.5 px and a dot at 90. The pen is set anew in each round because the dot
    // switches it off.
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * M_PI / 8;
        const QPointF d(std::cos(a), std::sin(a));
        p.setPen(colourPen(colour, 4));
        p.drawLine(c + d * r * 0.3, c + d * r * 0.85);
        p.setPen(Qt::NoPen);
        p.setBrush(colour.lighter(140));
        p.drawEllipse(c + d * r, 4, 4);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(c, 5, 5);
}

QImage cityFireworks()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll,
                 {{0, QColor(0x0E, 0x12, 0x38)}, {0.7, QColor(0x2E, 0x2A, 0x6E)}, {1, QColor(0x5A, 0x3A, 0x82)}});
    starField(p, 18, 70, QRectF(0, 0, 600, 300), Qt::white);
    firework(p, {160, 140}, 90, QColor(0xFF, 0x6F, 0xB0));
    firework(p, {420, 110}, 75, QColor(0xFF, 0xD2, 0x3F));
    firework(p, {320, 250}, 60, QColor(0x5C, 0xE8, 0xFF));
    firework(p, {520, 260}, 45, QColor(0x8C, 0xF0, 0x6A));
    firework(p, {70, 300}, 40, QColor(0xC8, 0x8E, 0xFF));
    // Skyline.
    struct Building {
        // x is the left edge, w the width and h the height above the bottom of the picture.
        // Neighbours overlap a little, and the later entry stands in front.
        qreal x, w, h;
        QColor colour;
    };
    const Building buildings[] = {{0, 80, 190, QColor(0x3E, 0x3A, 0x78)},    {70, 70, 260, QColor(0x4A, 0x44, 0x8A)},
                                  {135, 90, 150, QColor(0x36, 0x32, 0x6A)},  {220, 60, 300, QColor(0x52, 0x4A, 0x96)},
                                  {275, 100, 210, QColor(0x40, 0x3C, 0x7E)}, {370, 70, 280, QColor(0x4A, 0x44, 0x8A)},
                                  {435, 80, 180, QColor(0x38, 0x34, 0x70)},  {510, 95, 240, QColor(0x46, 0x40, 0x84)}};
    Scatter s(19);
    for (const Building& b : buildings) {
        // Goes 5 px below the picture so that the bottom outline stays out of sight.
        const QRectF r(b.x, 600 - b.h, b.w, b.h + 5);
        p.setPen(inkPen(2.5));
        p.setBrush(b.colour);
        p.drawRect(r);
        p.setPen(Qt::NoPen);
        // Rows are 26 px apart, starting 14 px below the roof. The first house, 190 high, has its
        // roof at y 410 and gets seven rows, from y 424 to y 580.
        for (qreal y = r.top() + 14; y < 590; y += 26)
            for (qreal x = r.left() + 10; x + 12 < r.right(); x += 22) {
                // About 55 of 100 windows are lit. The one sequence runs on through the houses, so
                // their patterns differ, and changing a house's size changes the lights of those
                // after it.
                const bool lit = s.next() < 0.55;
                p.setBrush(lit ? QColor(0xFF, 0xE0, 0x7A) : QColor(0x2A, 0x28, 0x58));
                p.drawRoundedRect(QRectF(x, y, 12, 14), 2, 2);
            }
    }
    // A spire with a blinking light.
    p.setPen(inkPen(2.5));
    p.setBrush(QColor(0x52, 0x4A, 0x96));
    // Stands in the middle of the fourth house, whose roof is at 600 - 300 = y 300. The red glow
    // is centred just above the tip.
    p.drawPolygon(QPolygonF{{240, 300}, {250, 240}, {260, 300}});
    glow(p, {250, 238}, 12, QColor(0xFF, 0x4A, 0x4A));
    return img;
}

// ------------------------------------------------------------ 19 sunflowers and bees

void sunflower(QPainter& p, QPointF c, qreal r)
{
    // c is the middle of the flower head. The stalk goes on to y 620, past the bottom edge,
    // whatever the height of the head. Stalk and leaves come first, behind the petals.
    p.setPen(colourPen(QColor(0x3E, 0x8E, 0x2E), r * 0.16));
    p.drawLine(c, QPointF(c.x(), 620));
    leaf(p, QPointF(c.x() - r * 0.55, c.y() + r * 2.2), r * 0.4, -60, QColor(0x5C, 0xB0, 0x3A));
    leaf(p, QPointF(c.x() + r * 0.55, c.y() + r * 3.0), r * 0.4, 60, QColor(0x5C, 0xB0, 0x3A));
    p.setPen(inkPen(2));
    for (int i = 0; i < 16; ++i) {
        p.save();
        p.translate(c);
        // Sixteen steps of 22.5 degrees make a full turn. The petal and its gradient are defined
        // pointing up in the turned frame, so each is dark near the middle and light at its tip.
        p.rotate(i * 22.5);
        QLinearGradient g(0, -r * 0.4, 0, -r);
        g.setColorAt(0, QColor(0xFF, 0xB8, 0x1E));
        g.setColorAt(1, QColor(0xFF, 0xE0, 0x4A));
        p.setBrush(g);
        p.drawEllipse(QRectF(-r * 0.16, -r, r * 0.32, r * 0.62));
        p.restore();
    }
    // The disc of radius 0.45r covers the inner ends of the petals, which start at 0.38r.
    QRadialGradient centre(c, r * 0.45);
    centre.setColorAt(0, QColor(0x8A, 0x56, 0x2A));
    centre.setColorAt(1, QColor(0x5A, 0x36, 0x1A));
    p.setBrush(centre);
    p.drawEllipse(c, r * 0.45, r * 0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x22, 0x10));
    for (int i = 0; i < 20; ++i) {
        const qreal a = i * 2.4;
        // A turn of 2.4 radians is close to the golden angle, which gives the spiral of a real
        // sunflower. The square root spaces the seeds evenly over the area instead of crowding the
        // middle. They lie from 0.06r to 0.375r, inside the disc.
        const qreal d = r * 0.38 * std::sqrt((i + 0.5) / 20.0);
        p.drawEllipse(c + QPointF(std::cos(a) * d, std::sin(a) * d), r * 0.035, r * 0.035);
    }
}

void bee(QPainter& p, QPointF c, qreal s)
{
    p.setPen(inkPen(2));
    p.setBrush(alpha(Qt::white, 200));
    // The wings are slightly clear and go before the body, which hides where they join it.
    p.drawEllipse(c + QPointF(-s * 0.1, -s * 0.38), s * 0.2, s * 0.26);
    p.drawEllipse(c + QPointF(s * 0.15, -s * 0.35), s * 0.17, s * 0.22);
    QPainterPath body;
    body.addEllipse(QRectF(c.x() - s * 0.45, c.y() - s * 0.3, s * 0.9, s * 0.6));
    p.setBrush(QColor(0xFF, 0xD2, 0x3F));
    p.drawPath(body);
    p.save();
    // Two tall bars cut to the body make the stripes. restore() also gives back the ink pen that
    // was switched off for them.
    p.setClipPath(body);
    p.setBrush(pal::ink);
    p.setPen(Qt::NoPen);
    for (qreal x : {-0.2, 0.05})
        p.drawRect(QRectF(c.x() + x * s, c.y() - s * 0.4, s * 0.12, s * 0.8));
    p.restore();
    face(p, c + QPointF(s * 0.22, -s * 0.05), c + QPointF(s * 0.36, -s * 0.05), s * 0.04, true, false);
    // The outline comes last to mend the edge the stripes ran over. face() has changed pen and
    // brush by then, so both are set again.
    p.setPen(inkPen(2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
}

void ladybird(QPainter& p, QPointF c, qreal s)
{
    p.setPen(inkPen(2));
    p.setBrush(pal::ink);
    // The head is drawn first and pokes out on the right from under the wing case.
    p.drawEllipse(c + QPointF(s * 0.42, 0), s * 0.2, s * 0.18);
    p.setBrush(QColor(0xE8, 0x35, 0x35));
    p.drawEllipse(c, s * 0.45, s * 0.38);
    p.drawLine(c + QPointF(0, -s * 0.38), c + QPointF(0, s * 0.38));
    p.setPen(Qt::NoPen);
    p.setBrush(pal::ink);
    for (auto [dx, dy] : {std::pair{-0.22, -0.15}, {0.2, -0.18}, {-0.2, 0.16}, {0.22, 0.14}})
        p.drawEllipse(c + QPointF(dx * s, dy * s), s * 0.08, s * 0.08);
}

QImage sunflowers()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0x7A, 0xD0, 0xFF)}, {1, QColor(0xE8, 0xF8, 0xFF)}});
    drawCloud(p, {120, 80}, 130);
    drawCloud(p, {450, 60}, 160);
    fillBand(p, waveBand(470, 12, 1, 1.8), QColor(0x8E, 0xD8, 0x5A), QColor(0x4E, 0xA8, 0x34), 2);
    sunflower(p, {140, 260}, 95);
    sunflower(p, {330, 330}, 75);
    sunflower(p, {500, 230}, 85);
    bee(p, {260, 160}, 60);
    bee(p, {430, 400}, 45);
    p.setPen(QPen(alpha(pal::ink, 120), 2, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath trail;
    // The dashed flight path starts just left of the first bee's body and trails away behind it,
    // as the bee faces right.
    trail.moveTo(225, 170);
    trail.cubicTo(180, 200, 150, 120, 100, 150);
    p.drawPath(trail);
    // The leaf must come before the ladybird, which sits on it.
    leaf(p, {80, 520}, 40, 70, QColor(0x6C, 0xC0, 0x44));
    ladybird(p, {85, 515}, 34);
    for (int i = 0; i < 5; ++i)
        flower(p, {230.0 + i * 80, 540.0 + (i % 2) * 20}, 9, i % 2 ? Qt::white : QColor(0xB0, 0x8C, 0xF0));
    return img;
}

// ------------------------------------------------------------ 20 birthday party

void partyBalloon(QPainter& p, QPointF c, qreal r, const QColor& colour)
{
    p.setPen(colourPen(alpha(pal::ink, 180), 1.5));
    QPainterPath string;
    // The string hangs from the bottom of the balloon at 1.2r down to 3.6r, 180 px for r = 50,
    // with one bend to each side. The balloon and its knot are painted over the upper end.
    string.moveTo(c + QPointF(0, r * 1.2));
    string.cubicTo(c + QPointF(-15, r * 2), c + QPointF(15, r * 2.6), c + QPointF(0, r * 3.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(string);
    QPainterPath shape;
    shape.addEllipse(QRectF(c.x() - r, c.y() - r * 1.2, r * 2, r * 2.4));
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.5), r * 1.6);
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(1, colour);
    p.setPen(inkPen(2.5));
    p.setBrush(g);
    p.drawPath(shape);
    p.drawPolygon(QPolygonF{c + QPointF(-6, r * 1.3), c + QPointF(6, r * 1.3), c + QPointF(0, r * 1.18)});
    p.setPen(Qt::NoPen);
    p.setBrush(alpha(Qt::white, 170));
    p.drawEllipse(c + QPointF(-r * 0.4, -r * 0.5), r * 0.2, r * 0.3);
}

QImage birthday()
{
    QImage img = canvas();
    QPainter p(&img);
    smooth(p);
    verticalFill(p, kAll, {{0, QColor(0xFF, 0xD6, 0xEC)}, {1, QColor(0xFF, 0xF0, 0xF6)}});
    // Bunting across the top.
    const QColor flags[] = {QColor(0xE8, 0x45, 0x45), QColor(0xFF, 0xC8, 0x1E), QColor(0x5C, 0xC0, 0x2E),
                            QColor(0x2E, 0x9B, 0xEF), QColor(0x9B, 0x6B, 0xE6)};
    p.setPen(inkPen(2));
    p.drawLine(QPointF(0, 40), QPointF(600, 40));
    // Twelve flags every 50 px, each 40 px wide, hang from the line at y 40. The five colours
    // repeat, and dots, candles and confetti below use the same array.
    for (int i = 0; i < 12; ++i) {
        p.setBrush(flags[i % 5]);
        const qreal x = 8 + i * 50;
        p.drawPolygon(QPolygonF{{x, 40}, {x + 40, 40}, {x + 20, 85}});
    }
    partyBalloon(p, {90, 200}, 50, QColor(0xE8, 0x45, 0x45));
    partyBalloon(p, {510, 180}, 55, QColor(0x2E, 0x9B, 0xEF));
    partyBalloon(p, {560, 300}, 38, QColor(0xFF, 0xC8, 0x1E));
    // Table.
    p.setPen(inkPen(3));
    p.setBrush(QColor(0xB0, 0x78, 0x48));
    p.drawRect(QRectF(-5, 520, 610, 90));
    // The cake: three tiers with icing drips, candles on top.
    struct Tier {
        // w is the width, top the upper edge and h the height. The tiers are centred on x 300, so
        // no left edge is stored.
        qreal w, top, h;
        QColor colour;
    };
    // From the bottom up. Each tier must end where the one before it begins: 420 + 100 = 520 is
    // the table, 340 + 80 = 420 and 275 + 65 = 340. A changed height has to be carried through.
    const Tier tiers[] = {{340, 420, 100, QColor(0xFF, 0x9A, 0xC0)},
                          {250, 340, 80, QColor(0xB8, 0xE6, 0xFF)},
                          {160, 275, 65, QColor(0xFF, 0xE6, 0x8A)}};
    for (const Tier& t : tiers) {
        const QRectF r(300 - t.w / 2, t.top, t.w, t.h);
        p.setPen(inkPen(3));
        p.setBrush(t.colour);
        p.drawRoundedRect(r, 10, 10);
        QPainterPath icing;
        icing.moveTo(r.left(), r.top() + 10);
        // About one drip per 40 px, rounded down: 8, 6 and 4. The width is then divided by that
        // number, so the drips of the widest tier are 42.5 px wide and fill it to the edge.
        const int drips = int(t.w / 40);
        for (int i = 0; i < drips; ++i) {
            const qreal x0 = r.left() + i * t.w / drips;
            const qreal x1 = x0 + t.w / drips;
            icing.cubicTo(x0, r.top() + 30, (x0 + x1) / 2, r.top() + 36, x1, r.top() + 16);
        }
        // Goes up the right side and back along the top, rounding both corners by 10 px to match
        // the rounded rectangle beneath.
        icing.lineTo(r.right(), r.top() + 10);
        icing.quadTo(r.right(), r.top(), r.right() - 10, r.top());
        icing.lineTo(r.left() + 10, r.top());
        icing.quadTo(r.left(), r.top(), r.left(), r.top() + 10);
        p.setBrush(Qt::white);
        p.drawPath(icing);
        p.setPen(Qt::NoPen);
        // Dots every 30 px from 18 px inside the left edge. The widest tier gets 11, the last at
        // 318 of 340 px, so the row stays on the cake.
        for (int i = 0; i < int(t.w / 30); ++i) {
            p.setBrush(flags[i % 5]);
            p.drawEllipse(QPointF(r.left() + 18 + i * 30, r.bottom() - 22), 5, 5);
        }
    }
    // The candles span x 250 to 350 and end at y 275, on the top tier. There are as many as there
    // are colours, so flags can be indexed without a remainder.
    for (int i = 0; i < 5; ++i) {
        const qreal x = 250 + i * 25;
        p.setPen(inkPen(2));
        p.setBrush(flags[i]);
        p.drawRoundedRect(QRectF(x - 5, 230, 10, 45), 3, 3);
        // The glow goes before the flame, so it lights the air around it without washing out its
        // outline.
        glow(p, {x, 218}, 16, alpha(QColor(0xFF, 0xE0, 0x6A), 160));
        QPainterPath flame;
        flame.moveTo(x, 205);
        flame.quadTo(x + 9, 220, x, 228);
        flame.quadTo(x - 9, 220, x, 205);
        p.setPen(colourPen(QColor(0xE0, 0x7A, 0x10), 1.5));
        p.setBrush(QColor(0xFF, 0xC8, 0x2E));
        p.drawPath(flame);
    }
    // A present.
    p.setPen(inkPen(3));
    p.setBrush(QColor(0x9B, 0x6B, 0xE6));
    p.drawRect(QRectF(490, 450, 80, 70));
    p.setBrush(QColor(0xFF, 0xD2, 0x3F));
    p.drawRect(QRectF(522, 450, 16, 70));
    p.drawEllipse(QPointF(518, 442), 16, 10);
    p.drawEllipse(QPointF(542, 442), 16, 10);
    // Confetti.
    Scatter s(20);
    p.setPen(Qt::NoPen);
    // Confetti is the front layer and may lie over anything between y 90 and y 510. Half a turn is
    // enough range, since a strip looks the same after 180 degrees. save and restore stop the
    // moves from adding up.
    for (int i = 0; i < 60; ++i) {
        p.save();
        p.translate(s.in(0, 600), s.in(90, 510));
        p.rotate(s.in(0, 180));
        p.setBrush(flags[i % 5]);
        p.drawRoundedRect(QRectF(-5, -2, 10, 4), 1, 1);
        p.restore();
    }
    return img;
}

} // namespace

PEBBLE_ART(drawEliminationRewards)
{
    // In the order of the game's scene numbers: the screen shows 1000 + the number.
    const struct {
        // Keeps each picture id beside the function that paints it. The scenes take no arguments
        // and share no state, so the list could be painted in another order without changing a
        // picture.
        int id;
        QImage (*draw)();
    } scenes[] = {
        {pics::EliminationSceneCoralReef, coralReef},
        {pics::EliminationSceneSpace, space},
        {pics::EliminationSceneFarm, farm},
        {pics::EliminationSceneWinter, winter},
        {pics::EliminationSceneAutumn, autumn},
        {pics::EliminationSceneSpring, spring},
        {pics::EliminationSceneBalloons, balloons},
        {pics::EliminationSceneNightOwl, nightOwl},
        {pics::EliminationSceneDesert, desert},
        {pics::EliminationSceneTrain, train},
        {pics::EliminationSceneSailing, sailing},
        {pics::EliminationSceneIsland, island},
        {pics::EliminationSceneCastle, castle},
        {pics::EliminationSceneRainbow, rainbow},
        {pics::EliminationScenePanda, panda},
        {pics::EliminationScenePenguins, penguins},
        {pics::EliminationSceneSavannah, savannah},
        {pics::EliminationSceneDinosaur, dinosaur},
        {pics::EliminationSceneCityFireworks, cityFireworks},
        {pics::EliminationSceneSunflowers, sunflowers},
        {pics::EliminationSceneBirthday, birthday},
    };
    // Stops the build if an entry is added or lost. It checks the count, not that ids and
    // functions are paired rightly.
    static_assert(std::size(scenes) == 21);
    for (const auto& scene : scenes)
        sink.jpg(scene.id, scene.draw());
}
