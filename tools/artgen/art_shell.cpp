#include "ArtSink.h"
#include "ArtStyle.h"

#include <QLinearGradient>
#include <QtMath>
#include <cmath>

// The main window's pictures: the full-screen background tile, the title
// strip of window mode and the three caption buttons with their shared mask.

namespace {
using namespace art;

constexpr QSize kTile{100, 100};
constexpr QSize kTitleStrip{981, 28};
// Each caption button is a 34 x 26 cell; the visible button leaves a small gap
// on each side so the three read as separate buttons.
constexpr QSize kCaptionCell{34, 26};
constexpr QRect kCaptionFace{2, 1, 30, 23};
constexpr qreal kCaptionRadius = 8;

// Draws `draw` at every copy of the tile that can touch it, so shapes that
// cross an edge come back on the other side and the tile repeats seamlessly.
template <typename Draw> void wrapped(QPainter& p, Draw draw)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            p.save();
            p.translate(dx * kTile.width(), dy * kTile.height());
            draw();
            p.restore();
        }
}

void drawSymbol(QPainter& p, QPointF c, qreal s, QChar kind, const QColor& colour)
{
    p.save();
    p.setPen(QPen(colour, s * 0.26, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(colour);
    const qreal h = s / 2;
    if (kind == u'+' || kind == u'-') {
        p.drawLine(QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y()));
        if (kind == u'+')
            p.drawLine(QPointF(c.x(), c.y() - h), QPointF(c.x(), c.y() + h));
    } else if (kind == u'x') {
        const qreal d = h * 0.8;
        p.drawLine(QPointF(c.x() - d, c.y() - d), QPointF(c.x() + d, c.y() + d));
        p.drawLine(QPointF(c.x() - d, c.y() + d), QPointF(c.x() + d, c.y() - d));
    } else { // division sign
        p.drawLine(QPointF(c.x() - h, c.y()), QPointF(c.x() + h, c.y()));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(c.x(), c.y() - h * 0.75), s * 0.14, s * 0.14);
        p.drawEllipse(QPointF(c.x(), c.y() + h * 0.75), s * 0.14, s * 0.14);
    }
    p.restore();
}

QImage backgroundTile()
{
    QImage tile = opaqueCanvas(kTile, QColor(0x9C, 0xD8, 0xF6));
    QPainter p(&tile);
    smooth(p);
    const QColor light(255, 255, 255, 70);
    const QColor pebble(0xFF, 0xFF, 0xFF, 45);
    wrapped(p, [&] {
        // Pebbles and the four operation signs, faint enough to stay calm.
        p.setPen(Qt::NoPen);
        p.setBrush(pebble);
        p.drawEllipse(QRectF(8, 62, 22, 15));
        p.drawEllipse(QRectF(62, 14, 18, 13));
        p.drawEllipse(QRectF(84, 80, 14, 10));
        drawSymbol(p, QPointF(25, 22), 13, u'+', light);
        drawSymbol(p, QPointF(75, 55), 12, u'x', light);
        drawSymbol(p, QPointF(48, 85), 12, u'-', light);
        drawSymbol(p, QPointF(95, 30), 11, u'/', light);
        drawSparkle(p, QPointF(48, 42), 4.5, QColor(255, 255, 255, 150));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawEllipse(QPointF(12, 96), 1.8, 1.8);
        p.drawEllipse(QPointF(70, 96), 1.5, 1.5);
    });
    return tile;
}

QImage titleStrip()
{
    QImage strip = opaqueCanvas(kTitleStrip, hues::sky.base);
    QPainter p(&strip);
    smooth(p);
    QLinearGradient g(0, 0, 0, kTitleStrip.height());
    g.setColorAt(0, QColor(0x7C, 0xCB, 0xFF));
    g.setColorAt(0.5, QColor(0x3D, 0xA5, 0xF0));
    g.setColorAt(1, QColor(0x23, 0x86, 0xD6));
    p.fillRect(area(strip), g);
    p.fillRect(QRectF(0, 0, kTitleStrip.width(), 1), QColor(255, 255, 255, 120));
    p.fillRect(QRectF(0, kTitleStrip.height() - 1, kTitleStrip.width(), 1), QColor(0x15, 0x63, 0xB0));
    // A few bubbles drift along the strip, clear of the caption buttons.
    for (int i = 0; i < 9; ++i) {
        const qreal x = 260 + i * 70 + (i % 3) * 9;
        const qreal r = 3 + (i * 7 % 5);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        p.setBrush(QColor(255, 255, 255, 35));
        p.drawEllipse(QPointF(x, 8 + (i * 5 % 13)), r, r);
    }
    drawAbacus(p, QRectF(6, 4, 26, 20));
    TextStyle style;
    style.outline = hues::sky.textOutline;
    style.outlineWidth = 2;
    style.shadowOffset = {0, 1};
    drawText(p, QRectF(40, 0, 200, kTitleStrip.height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("卵石算盘"),
             labelFont(17), style);
    return strip;
}

enum class CaptionGlyph {
    Minimise,
    Toggle,
    Close
};

QImage captionGlyph(CaptionGlyph kind, int s)
{
    QImage img = clearCanvas(QSize(s, s));
    QPainter p(&img);
    smooth(p);
    const QPen pen(Qt::white, s * 0.17, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (kind) {
    case CaptionGlyph::Minimise:
        p.drawLine(QPointF(s * 0.2, s * 0.75), QPointF(s * 0.8, s * 0.75));
        break;
    case CaptionGlyph::Toggle: // two overlapping windows: full screen or window
        p.drawRoundedRect(QRectF(s * 0.14, s * 0.34, s * 0.5, s * 0.5), s * 0.08, s * 0.08);
        p.drawPolyline(
            QPolygonF({QPointF(s * 0.38, s * 0.16), QPointF(s * 0.86, s * 0.16), QPointF(s * 0.86, s * 0.62)}));
        break;
    case CaptionGlyph::Close:
        p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
        p.drawLine(QPointF(s * 0.22, s * 0.78), QPointF(s * 0.78, s * 0.22));
        break;
    }
    return img;
}

QImage captionButton(CaptionGlyph kind, const Hue& hue, ButtonState state)
{
    ButtonSpec button;
    button.size = kCaptionFace.size();
    button.hue = hue;
    button.radius = kCaptionRadius;
    button.icon = captionGlyph(kind, 13);
    const QImage face = drawButton(button, state);
    // Outside the face the mask hides the cell; fill it in the face's rim
    // colour anyway so nothing odd shows if a screen draws the cell whole.
    QImage cell = opaqueCanvas(kCaptionCell, face.pixelColor(0, 0));
    QPainter p(&cell);
    p.drawImage(kCaptionFace.topLeft(), face);
    return cell;
}

QImage captionMask()
{
    QImage mask = opaqueCanvas(kCaptionCell, Qt::black);
    QPainter p(&mask);
    p.drawImage(kCaptionFace.topLeft(), drawButtonMask(kCaptionFace.size(), kCaptionRadius));
    return mask;
}

void addCaptionButton(ArtSink& sink, CaptionGlyph kind, const Hue& hue, int normal, int pressed, int hover)
{
    sink.bitmap(normal, captionButton(kind, hue, ButtonState::Normal));
    sink.bitmap(pressed, captionButton(kind, hue, ButtonState::Pressed));
    sink.bitmap(hover, captionButton(kind, hue, ButtonState::Hover));
}
} // namespace

PEBBLE_ART(drawMainWindowArt)
{
    sink.bitmap(pics::WindowBackgroundTile, backgroundTile());
    sink.bitmap(pics::WindowTitleStrip, titleStrip());
    sink.bitmap(pics::WindowCaptionButtonMask, captionMask());
    addCaptionButton(sink, CaptionGlyph::Minimise, hues::stone, pics::WindowMinimiseNormal, pics::WindowMinimiseDown,
                     pics::WindowMinimiseOver);
    addCaptionButton(sink, CaptionGlyph::Toggle, hues::stone, pics::WindowToggleNormal, pics::WindowToggleDown,
                     pics::WindowToggleOver);
    addCaptionButton(sink, CaptionGlyph::Close, hues::cherry, pics::WindowCloseNormal, pics::WindowCloseDown,
                     pics::WindowCloseOver);
}
