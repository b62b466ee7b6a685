/*
 * Paints the shared look of the generated pictures with QPainter: colour sets, outlined text, soft
 * shadows, buttons, icons, panels, backgrounds and ornaments. Sizes are given in units; the canvas
 * helpers allocate g_scale pixels per unit and set the device pixel ratio to match, so the same
 * coordinates serve every scale. setDrawingScale() therefore has to come before the first canvas,
 * and must stay put until the picture is finished. drawButton() brings most of the parts together,
 * from shaded hue and face to fitted label and sparkles, and addButtonSkins() passes the results
 * on to the ArtSink.
 */
#include "ArtStyle.h"

#include "ArtSink.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace art {

namespace hues {
// light, base, dark, label outline
const Hue orange{{0xFF, 0xC8, 0x6B}, {0xFF, 0x8F, 0x1F}, {0xC2, 0x5A, 0x00}, {0xA0, 0x44, 0x00}};
const Hue sky{{0x8E, 0xD8, 0xFF}, {0x2E, 0x9B, 0xEF}, {0x15, 0x63, 0xB0}, {0x0E, 0x4C, 0x8C}};
const Hue grass{{0xB4, 0xEE, 0x7A}, {0x5C, 0xC0, 0x2E}, {0x35, 0x85, 0x14}, {0x27, 0x6A, 0x0C}};
const Hue berry{{0xFF, 0xB3, 0xCB}, {0xF5, 0x5D, 0x8E}, {0xB8, 0x2F, 0x5E}, {0x96, 0x1E, 0x49}};
const Hue grape{{0xD4, 0xB5, 0xFF}, {0x9B, 0x6B, 0xE6}, {0x67, 0x3F, 0xAE}, {0x51, 0x2D, 0x8E}};
const Hue teal{{0x8C, 0xEE, 0xDF}, {0x1F, 0xBF, 0xAE}, {0x0B, 0x84, 0x77}, {0x06, 0x66, 0x5C}};
const Hue sun{{0xFF, 0xEC, 0x8A}, {0xFF, 0xC8, 0x1E}, {0xC8, 0x8E, 0x00}, {0x8A, 0x5A, 0x00}};
const Hue coral{{0xFF, 0xB8, 0xA0}, {0xFF, 0x73, 0x52}, {0xC2, 0x45, 0x2A}, {0x9E, 0x33, 0x1C}};
const Hue cherry{{0xFF, 0x9C, 0x9C}, {0xE8, 0x45, 0x45}, {0xA8, 0x22, 0x22}, {0x86, 0x16, 0x16}};
const Hue stone{{0xC8, 0xDC, 0xEE}, {0x7E, 0xA2, 0xC4}, {0x4B, 0x6B, 0x8C}, {0x38, 0x55, 0x73}};
// drawButton() puts this in place of a disabled button's own hue, so disabled buttons share one
// look whatever their colour.
const Hue gray{{0xE4, 0xE4, 0xE4}, {0xB8, 0xB8, 0xB8}, {0x8A, 0x8A, 0x8A}, {0x78, 0x78, 0x78}};
} // namespace hues

namespace {
// Blends each channel, alpha included, with t held to 0..1. A quarter of the way from orange's
// base to its dark takes red from 255 towards 194, to about 240.
QColor mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}
} // namespace

// A positive factor goes towards white, a negative one towards black. The dark colour moves only
// 60 percent as far, so the rim still stands out: 0.16 shifts light and base by 16 percent but
// dark by 9.6. The label outline stays as it is.
Hue shade(const Hue& hue, double factor)
{
    const QColor target = factor >= 0 ? QColor(Qt::white) : QColor(Qt::black);
    const double t = std::abs(factor);
    return {mix(hue.light, target, t), mix(hue.base, target, t), mix(hue.dark, target, t * 0.6), hue.textOutline};
}

// ---------------------------------------------------------------- canvas

namespace {
// One value for the whole process, read each time a canvas, a reduction or a shadow is made;
// changing it halfway through a picture would mix two pixel densities.
int g_scale = 1;

QImage scaledCanvas(QSize units)
{
    // At scale 2, 100 by 40 units become 200 by 80 pixels, yet a painter still works in 100 by 40.
    // A new QImage holds undefined pixels, so both callers fill it at once.
    QImage image(units * g_scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(g_scale);
    return image;
}
} // namespace

void setDrawingScale(int scale) { g_scale = std::max(1, scale); }

int drawingScale() { return g_scale; }

// The size in units, not pixels, which is what painting and layout need; image.size() would be too
// large at scale 2.
QRectF area(const QImage& canvas) { return QRectF(QPointF(0, 0), canvas.deviceIndependentSize()); }

QImage reduced(const QImage& canvas, QSize units)
{
    // The target is counted in pixels, so units times scale. Proportions are not kept: a canvas of
    // another shape is stretched to fit.
    QImage small = canvas.scaled(units * g_scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    small.setDevicePixelRatio(g_scale);
    return small;
}

QImage opaqueCanvas(QSize size, const QColor& fill)
{
    QImage image = scaledCanvas(size);
    // rgb() drops the alpha, so even a translucent fill colour gives a fully opaque canvas.
    image.fill(fill.rgb());
    return image;
}

QImage clearCanvas(QSize size)
{
    QImage image = scaledCanvas(size);
    image.fill(Qt::transparent);
    return image;
}

void smooth(QPainter& p)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// ---------------------------------------------------------------- fonts

QFont labelFont(qreal pixelSize, int weight)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    // A pixel size has to be above zero for Qt to accept it, so tiny requests are raised to 1.
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont friendlyFont(qreal pixelSize, int weight)
{
    QFont f(QStringLiteral("LXGW WenKai"));
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont digitFont(qreal pixelSize)
{
    QFont f(QStringLiteral("DSEG7 Classic"));
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    f.setWeight(QFont::Bold);
    return f;
}

namespace {
QPainterPath textPath(const QString& text, const QFont& font)
{
    // The baseline starts at (0, 0), so most of the path lies above it at negative y. Callers
    // place the text by the path's bounding box, not by its origin.
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}
} // namespace

// Steps down by half a pixel until the glyphs' ink fits the box; the outline is not counted, so
// callers take it off the box first. Each step is measured at its rounded size, and callers round
// the result the same way: 16.5 is tested and used as 17. If nothing above 6 fits, 6 comes back
// unmeasured, and the text may then spill over.
qreal fitPixelSize(const QString& text, QFont f, QSizeF box, qreal maxPx)
{
    for (qreal px = maxPx; px > 6; px -= 0.5) {
        f.setPixelSize(qRound(px));
        const QRectF bounds = textPath(text, f).boundingRect();
        if (bounds.width() <= box.width() && bounds.height() <= box.height())
            return px;
    }
    return 6;
}

// ---------------------------------------------------------------- text

void drawText(QPainter& p, const QRectF& box, int alignFlags, const QString& text, const QFont& font,
              const TextStyle& style)
{
    QPainterPath path = textPath(text, font);
    const QRectF ink = path.boundingRect();
    // Place by the glyphs' visible extent: CJK faces carry tall line boxes that
    // would push text off-centre.
    qreal x = box.left() - ink.left();
    // Left and vertically centred are the defaults when no flag says otherwise. Centring moves ink
    // to box: ink running from 2 to 22 in a box centred on 50 is shifted by 50 - 12 = 38.
    if (alignFlags & Qt::AlignHCenter)
        x = box.center().x() - ink.center().x();
    else if (alignFlags & Qt::AlignRight)
        x = box.right() - ink.right();
    qreal y = box.center().y() - ink.center().y();
    if (alignFlags & Qt::AlignTop)
        y = box.top() - ink.top();
    else if (alignFlags & Qt::AlignBottom)
        y = box.bottom() - ink.bottom();
    path.translate(x, y);

    p.save();
    smooth(p);
    // A stroke lies half on each side of the contour, and the fill drawn last covers the inner
    // half. So an outline of 2 units needs a pen of 4.
    const QPen outlinePen(style.outline, style.outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (style.shadow.alpha() > 0) {
        const QPainterPath shadowPath = path.translated(style.shadowOffset);
        // The shadow gets the same stroke as the outline, or it would be thinner than the text it
        // belongs to.
        p.setPen(style.outlineWidth > 0
                     ? QPen(style.shadow, style.outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                     : Qt::NoPen);
        p.setBrush(style.shadow);
        p.drawPath(shadowPath);
    }
    if (style.outlineWidth > 0) {
        p.setPen(outlinePen);
        p.setBrush(style.outline);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(style.fill);
    p.drawPath(path);
    p.restore();
}

void drawFittedText(QPainter& p, const QRectF& box, const QString& text, QFont font, qreal maxPx,
                    const TextStyle& style)
{
    // The outline sticks out by its width on both sides: a box 100 wide with an outline of 2
    // leaves 96 for the glyphs.
    const qreal margin = style.outlineWidth * 2;
    const QSizeF room(box.width() - margin, box.height() - margin);
    font.setPixelSize(qRound(fitPixelSize(text, font, room, maxPx)));
    drawText(p, box, Qt::AlignCenter, text, font, style);
}

// ---------------------------------------------------------------- shadows

namespace {
// One pass of a box blur along rows (horizontal) or columns.
void boxBlurPass(QImage& img, int radius, bool horizontal)
{
    const int w = img.width(), h = img.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    std::vector<int> acc(static_cast<size_t>(length) * 4);
    // Each line is averaged with a sliding window: the sums take in one pixel and let one go per
    // step, so the cost does not grow with the radius. The pixels must be premultiplied, or the
    // colour hidden in transparent ones would bleed into the result.
    for (int line = 0; line < lines; ++line) {
        auto px = [&](int i) -> QRgb& {
            return horizontal ? reinterpret_cast<QRgb*>(img.scanLine(line))[i]
                              : reinterpret_cast<QRgb*>(img.scanLine(i))[line];
        };
        // The line is overwritten as it is read, and the window still needs the old values behind
        // it, so it works from a copy.
        std::vector<QRgb> src(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i)
            src[size_t(i)] = px(i);
        int sa = 0, sr = 0, sg = 0, sb = 0;
        // Radius 1 averages three pixels: a single 90 among zeros turns into 30, 30, 30.
        const int window = 2 * radius + 1;
        // Pixels beyond the ends count as transparent, so a shape touching the border fades there.
        auto at = [&](int i) { return (i < 0 || i >= length) ? QRgb(0) : src[size_t(i)]; };
        for (int i = -radius; i <= radius; ++i) {
            const QRgb c = at(i);
            sa += qAlpha(c), sr += qRed(c), sg += qGreen(c), sb += qBlue(c);
        }
        for (int i = 0; i < length; ++i) {
            px(i) = qRgba(sr / window, sg / window, sb / window, sa / window);
            // Makes the sums ready for i + 1. With radius 1 at i = 4 the window covers 3 to 5, so
            // pixel 3 leaves and pixel 6 enters.
            const QRgb out = at(i - radius), in = at(i + radius + 1);
            sa += qAlpha(in) - qAlpha(out);
            sr += qRed(in) - qRed(out);
            sg += qGreen(in) - qGreen(out);
            sb += qBlue(in) - qBlue(out);
        }
    }
}
} // namespace

QImage blurred(const QImage& image, int radius)
{
    QImage img = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1)
        return img;
    // Three box passes in each direction come close to a Gaussian blur. Each uses half the radius,
    // so a radius of 8 gives passes of 4 and spreads a pixel by at most 12.
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(img, r, true);
        boxBlurPass(img, r, false);
    }
    return img;
}

void drawSoftShadow(QPainter& p, const QPainterPath& path, QPointF offset, qreal blur, const QColor& colour)
{
    // Room for the spread, or the shadow would end in a hard edge: a blur of 8 reaches about 12
    // units and the margin is 18.
    const int margin = int(std::ceil(blur * 2)) + 2;
    const QRectF bounds = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    // The extra unit makes up for toSize() rounding a fractional size down.
    QImage layer = clearCanvas(bounds.size().toSize() + QSize(1, 1));
    {
        // The inner block ends this painter before the layer is read for blurring.
        QPainter lp(&layer);
        smooth(lp);
        // Moves the top left of the shape's enlarged bounds to the layer's origin; the drawImage()
        // below puts it back and adds the offset.
        lp.translate(-bounds.topLeft());
        lp.setPen(Qt::NoPen);
        lp.setBrush(colour);
        lp.drawPath(path);
    }
    // The blur is measured in units; the layer holds drawingScale() pixels per unit.
    p.drawImage(bounds.topLeft() + offset, blurred(layer, int(blur * g_scale)));
}

// ---------------------------------------------------------------- buttons

QPainterPath buttonShape(QSize size, qreal radius)
{
    const QRectF r(0, 0, size.width(), size.height());
    // A negative radius asks for fully round ends: a button 40 high gets 20. drawButton() and
    // drawButtonMask() share this outline, so equal size and radius make the picture and its mask
    // agree.
    const qreal rad = radius < 0 ? r.height() / 2 : radius;
    QPainterPath path;
    path.addRoundedRect(r, rad, rad);
    return path;
}

QImage drawButtonMask(QSize size, qreal radius)
{
    QImage mask = opaqueCanvas(size, Qt::black);
    QPainter p(&mask);
    // Without antialiasing each pixel is purely black or white, in or out, with no grey edge for a
    // mask to misread.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(buttonShape(size, radius));
    return mask;
}

namespace {
// A copy of a white glyph picture in another colour, keeping its alpha.
QImage tinted(const QImage& glyph, const QColor& colour)
{
    QImage out = glyph.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    // SourceIn takes the colour from the fill and the coverage from the glyph, so soft edges stay
    // soft.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(area(out), colour);
    return out;
}

void drawOutlinedIcon(QPainter& p, const QImage& icon, QPointF at, const QColor& outline)
{
    const QImage rim = tinted(icon, outline);
    // Stamps the tinted copy at 21 offsets around the icon to make a rim 2 units wide. The limit
    // of 5 lets (2, 1) in and keeps the corner (2, 2) out, which rounds the rim.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (dx * dx + dy * dy <= 5)
                p.drawImage(at + QPointF(dx, dy), rim);
    p.drawImage(at, icon);
}

// Painted in layers from the bottom up: the face, the pressed shade, the gloss, then the edge
// line. Pen and brush are left changed, so the caller sets its own before it paints on.
void drawButtonFace(QPainter& p, const QRectF& face, qreal radius, const Hue& h, ButtonState state)
{
    QPainterPath facePath;
    facePath.addRoundedRect(face, radius, radius);
    QLinearGradient g(face.topLeft(), face.bottomLeft());
    g.setColorAt(0, h.light);
    g.setColorAt(0.55, h.base);
    g.setColorAt(1, mix(h.base, h.dark, 0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(facePath);

    if (state == ButtonState::Pressed) {
        // A little inner shade at the top: the face sits lower in its socket.
        QLinearGradient in(face.topLeft(), face.topLeft() + QPointF(0, face.height() * 0.35));
        in.setColorAt(0, QColor(0, 0, 0, 60));
        in.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(in);
        p.drawPath(facePath);
    }
    // The glossy band over the upper half.
    const QRectF glossRect(face.left() + radius * 0.45, face.top() + 1.5, face.width() - radius * 0.9,
                           face.height() * 0.46);
    QPainterPath gloss;
    // The radius is held to half the band's height, since the band is less than half as tall as
    // the face and can't carry the face's corners.
    gloss.addRoundedRect(glossRect, std::min(radius, glossRect.height() / 2), std::min(radius, glossRect.height() / 2));
    QLinearGradient gg(glossRect.topLeft(), glossRect.bottomLeft());
    const int top = state == ButtonState::Pressed ? 90 : 150;
    gg.setColorAt(0, QColor(255, 255, 255, top));
    gg.setColorAt(1, QColor(255, 255, 255, 10));
    p.setBrush(gg);
    p.drawPath(gloss);

    // A thin light line just inside the face edge.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, state == ButtonState::Disabled ? 60 : 110), 1.2));
    p.drawPath(facePath);
}
} // namespace

QImage drawButton(const ButtonSpec& button, ButtonState state)
{
    const QSize size = button.size;
    const qreal W = size.width(), H = size.height();
    const qreal radius = button.radius < 0 ? H / 2 : button.radius;
    // A copy that takes on the state; the colours below are read from it and not from button.hue,
    // or hover, pressed and disabled would not show.
    Hue h = button.hue;
    if (state == ButtonState::Hover)
        h = shade(h, 0.16);
    else if (state == ButtonState::Pressed)
        h = shade(h, -0.08);
    else if (state == ButtonState::Disabled)
        h = hues::gray;

    // The canvas starts in the rim colour so antialiased edge pixels that the
    // mask keeps blend into the rim rather than into a foreign colour.
    QImage img = opaqueCanvas(size, h.dark);
    QPainter p(&img);
    smooth(p);
    const QPainterPath shape = buttonShape(size, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(h.dark);
    p.drawPath(shape);

    // The lip is the dark strip left showing below the face. A button 40 high has a lip of 4 and a
    // face from 1.5 to 34.5; pressing drops the face by 3, to 4.5 to 37.5, without changing its
    // size.
    const qreal lip = std::max(3.0, std::round(H * 0.10));
    const qreal inset = 1.5;
    const qreal drop = state == ButtonState::Pressed ? lip - 1 : 0;
    const QRectF face(inset, inset + drop, W - 2 * inset, H - 2 * inset - lip);
    // Less than the outer radius by the inset, so that the two curves run side by side, and at
    // most half the face's height. With H = 40 and round ends that is min(18.5, 16.5) = 16.5.
    const qreal faceRadius = std::max(2.0, std::min(radius - inset, face.height() / 2));
    drawButtonFace(p, face, faceRadius, h, state);

    // Icon and label, centred on the face.
    const QRectF content = face.adjusted(faceRadius * 0.5 + 4, 1, -faceRadius * 0.5 - 4, -1);
    // Without a limit from the spec, the label may take 55 percent of the face's height: 33 units
    // give about 18 pixels.
    const qreal maxPx = button.maxFontPx > 0 ? button.maxFontPx : face.height() * 0.55;
    TextStyle style;
    style.fill = state == ButtonState::Disabled ? QColor(0xF4, 0xF4, 0xF4) : QColor(Qt::white);
    style.outline = h.textOutline;
    // Taken from the largest size, not the fitted one, so buttons with the same limit share one
    // outline however long their labels are. A limit of 17 gives about 1.9.
    style.outlineWidth = std::max(1.5, maxPx / 9);
    style.shadow = withAlpha(h.textOutline, 90);
    style.shadowOffset = {0, 1.5};

    QFont font = labelFont(maxPx);
    const bool hasIcon = !button.icon.isNull();
    const qreal iconW = hasIcon ? area(button.icon).width() : 0;
    const qreal gap = hasIcon && !button.label.isEmpty() ? face.height() * 0.15 : 0;
    qreal textW = 0;
    if (!button.label.isEmpty()) {
        const QSizeF room(content.width() - iconW - gap - style.outlineWidth * 2,
                          content.height() - style.outlineWidth * 2);
        font.setPixelSize(qRound(fitPixelSize(button.label, font, room, maxPx)));
        // Measured as ink, just as drawText() places it, so the label's box below is neither wider
        // nor narrower than what is drawn.
        textW = textPath(button.label, font).boundingRect().width();
    }
    const qreal total = iconW + gap + textW;
    // Icon, gap and label are centred as one group. With the content centred on 80 and widths of
    // 20, 5 and 55, the icon starts at 40 and the label at 65.
    qreal x = content.center().x() - total / 2;
    if (hasIcon) {
        QImage icon = button.icon;
        // A disabled button's icon takes the label's colour, so a coloured icon doesn't stay
        // bright on the grey face.
        if (state == ButtonState::Disabled)
            icon = tinted(icon, style.fill);
        drawOutlinedIcon(p, icon, QPointF(x, face.center().y() - area(button.icon).height() / 2.0), style.outline);
        x += iconW + gap;
    }
    if (!button.label.isEmpty())
        drawText(p, QRectF(x, content.top(), textW, content.height()), Qt::AlignCenter, button.label, font, style);

    if (state == ButtonState::Hover) {
        // Twinkles in the corners, clear of the label.
        const qreal s = std::max(3.0, face.height() * 0.16);
        drawSparkle(p, QPointF(W - faceRadius * 0.55 - 3, face.top() + s + 1), s);
        drawSparkle(p, QPointF(faceRadius * 0.55 + 3, face.bottom() - s * 0.8 - 1), s * 0.7);
    }
    // The outer rim over everything, so the button reads as one object.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(h.dark, 1.5));
    p.drawPath(shape);
    return img;
}

ButtonSpec moduleButton(const QString& label, const Hue& hue, const QImage& icon)
{
    ButtonSpec button;
    button.size = kModuleButtonSize;
    button.label = label;
    button.hue = hue;
    button.icon = icon;
    button.radius = kModuleButtonRadius;
    // Holds short labels to a common size; longer ones still shrink until they fit.
    button.maxFontPx = 17;
    return button;
}

void addButtonSkins(ArtSink& sink, const ButtonSpec& button, int normal, int pressed, int hover, int disabled)
{
    sink.bitmap(normal, drawButton(button, ButtonState::Normal));
    sink.bitmap(pressed, drawButton(button, ButtonState::Pressed));
    sink.bitmap(hover, drawButton(button, ButtonState::Hover));
    // An id of 0 means the button has no disabled picture. The other three are saved without a
    // check, and each needs an id of its own, or ArtSink counts it as drawn twice.
    if (disabled)
        sink.bitmap(disabled, drawButton(button, ButtonState::Disabled));
}

// ---------------------------------------------------------------- icons

namespace {
// The stroke grows with the icon: side 50 gives a pen of 8.
QPen glyphPen(int s) { return QPen(Qt::white, s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }
} // namespace

QImage iconArrowBack(int s)
{
    QImage img = clearCanvas(QSize(s, s));
    QPainter p(&img);
    smooth(p);
    p.setPen(glyphPen(s));
    QPainterPath curve;
    curve.moveTo(s * 0.30, s * 0.36);
    curve.lineTo(s * 0.62, s * 0.36);
    curve.cubicTo(s * 0.95, s * 0.36, s * 0.95, s * 0.84, s * 0.62, s * 0.84);
    curve.lineTo(s * 0.40, s * 0.84);
    p.drawPath(curve);
    // The head is filled without the round pen, which would blunt and thicken it. Its base at 0.38
    // s lies beyond the shaft's start at 0.30 s, so the two overlap and no gap shows.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath head;
    head.moveTo(s * 0.06, s * 0.36);
    head.lineTo(s * 0.38, s * 0.10);
    head.lineTo(s * 0.38, s * 0.62);
    head.closeSubpath();
    p.drawPath(head);
    return img;
}

QImage iconRestart(int s)
{
    QImage img = clearCanvas(QSize(s, s));
    QPainter p(&img);
    smooth(p);
    p.setPen(glyphPen(s));
    const QPointF c(s * 0.5, s * 0.54);
    const qreal r = s * 0.32;
    // Three quarters of a circle, open at the upper right, where the arrow
    // head points on clockwise: "round again".
    const qreal startDeg = 60;
    // drawArc() counts in sixteenths of a degree, counterclockwise from three o'clock. From 60 the
    // arc runs 265 degrees to 325, which leaves 95 open on the right.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(startDeg * 16), 265 * 16);
    const qreal a = qDegreesToRadians(startDeg);
    // The sine is negated because y grows downwards on the canvas: with r = 16 the arc's start
    // lies 8 right of the centre and about 14 above it.
    const QPointF at = c + QPointF(r * std::cos(a), -r * std::sin(a));
    const QPointF along(std::sin(a), std::cos(a)); // clockwise tangent
    const QPointF out(std::cos(a), -std::sin(a));  // away from the centre
    QPainterPath head;
    // The tip goes 0.20 s ahead along the tangent and the base 0.08 s behind the arc's end, so the
    // head covers the stroke's round cap.
    head.moveTo(at + along * (s * 0.20));
    head.lineTo(at - along * (s * 0.08) + out * (s * 0.20));
    head.lineTo(at - along * (s * 0.08) - out * (s * 0.20));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(head);
    return img;
}

QImage iconBulb(int s)
{
    QImage img = clearCanvas(QSize(s, s));
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(s * 0.22, s * 0.04, s * 0.56, s * 0.56));
    // The neck begins at 0.48 s, above the bulb's lower edge at 0.60 s, so both merge into one
    // silhouette. The two bars below keep clear gaps, from 0.70 to 0.74 and from 0.83 to 0.86.
    QPainterPath neck;
    neck.moveTo(s * 0.30, s * 0.48);
    neck.lineTo(s * 0.70, s * 0.48);
    neck.lineTo(s * 0.62, s * 0.70);
    neck.lineTo(s * 0.38, s * 0.70);
    neck.closeSubpath();
    p.drawPath(neck);
    p.drawRoundedRect(QRectF(s * 0.36, s * 0.74, s * 0.28, s * 0.09), s * 0.04, s * 0.04);
    p.drawRoundedRect(QRectF(s * 0.40, s * 0.86, s * 0.20, s * 0.09), s * 0.04, s * 0.04);
    return img;
}

QImage iconStar(int s)
{
    QImage img = clearCanvas(QSize(s, s));
    QPainter p(&img);
    smooth(p);
    // The centre sits below the middle because a star's lower points reach down only 0.81 of its
    // radius. At 0.53 it spans about 0.05 s to 0.92 s, nearly even margins.
    drawStar(p, QPointF(s / 2.0, s * 0.53), s * 0.48, Qt::white);
    return img;
}

// ---------------------------------------------------------------- panels and backgrounds

void drawPanel(QPainter& p, const QRectF& r, const Hue& rim, qreal radius)
{
    p.save();
    smooth(p);
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    // Painted before the panel, which then covers all but the shadow's edge.
    drawSoftShadow(p, path, {0, 5}, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(rim.base);
    p.drawPath(path);
    // A radius of 20 gives a rim of 7 and an inner corner of 20 - 4.2 = 15.8. The inner radius
    // shrinks by less than the rim, so the paper keeps visibly round corners.
    const qreal border = std::max(4.0, radius * 0.35);
    QPainterPath inner;
    inner.addRoundedRect(r.adjusted(border, border, -border, -border), radius - border * 0.6, radius - border * 0.6);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xFD, 0xF5));
    g.setColorAt(1, pal::paper);
    p.setBrush(g);
    p.drawPath(inner);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rim.dark, 1.5));
    p.drawPath(path);
    p.setPen(QPen(withAlpha(rim.dark, 120), 1));
    p.drawPath(inner);
    p.restore();
}

void drawWoodFrame(QPainter& p, const QRectF& r, qreal radius)
{
    p.save();
    smooth(p);
    QPainterPath frame;
    frame.addRoundedRect(r, radius, radius);
    drawSoftShadow(p, frame, {0, 6}, 8);
    QLinearGradient wood(r.topLeft(), r.bottomLeft());
    wood.setColorAt(0, pal::wood.lighter(115));
    wood.setColorAt(1, pal::wood.darker(110));
    p.setPen(QPen(pal::woodDark, 2));
    p.setBrush(wood);
    // The whole rectangle is filled with wood, not only a rim; drawBoard() lays its board over the
    // middle afterwards.
    p.drawPath(frame);
    // Wood grain: a few faint lines along the top and bottom of the frame.
    p.setPen(QPen(withAlpha(pal::woodDark, 60), 1.2));
    for (int i = 0; i < 3; ++i) {
        // The lines lie 4, 7.5 and 11 units in from each edge, so a board with a narrow border
        // covers the innermost.
        const qreal y = r.top() + 4 + i * 3.5;
        p.drawLine(QPointF(r.left() + 16, y), QPointF(r.right() - 16, y));
        const qreal yb = r.bottom() - 4 - i * 3.5;
        p.drawLine(QPointF(r.left() + 16, yb), QPointF(r.right() - 16, yb));
    }
    p.restore();
}

void drawStatusWells(QPainter& p, const QRectF& firstWell, qreal pitch)
{
    const QColor wells[3] = {QColor(0xE3, 0xF3, 0xFF), QColor(0xE6, 0xF7, 0xDC), QColor(0xFF, 0xE6, 0xE6)};
    p.save();
    smooth(p);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(wells[i]);
        // The pitch runs from top to top, not from gap to gap: 60 puts the wells 0, 60 and 120
        // below the first, so it must exceed their height to leave space between them.
        p.drawRoundedRect(firstWell.translated(0, pitch * i), 8, 8);
    }
    p.restore();
}

QRectF drawBoard(QPainter& p, const QRectF& r)
{
    // The border is 3.5 percent of the width: 14 for a board of 400. Below about 286 it stays at
    // 10 and above about 514 at 18.
    const qreal border = std::clamp(r.width() * 0.035, 10.0, 18.0);
    return drawBoard(p, r, border, border);
}

QRectF drawBoard(QPainter& p, const QRectF& r, qreal sideWood, qreal endWood)
{
    drawWoodFrame(p, r, 14);
    p.save();
    smooth(p);
    const QRectF inner = r.adjusted(sideWood, endWood, -sideWood, -endWood);
    QPainterPath board;
    board.addRoundedRect(inner, 6, 6);
    QRadialGradient g(inner.center(), inner.width() * 0.7);
    g.setColorAt(0, pal::chalkboard.lighter(112));
    g.setColorAt(1, pal::chalkboard.darker(112));
    p.setPen(QPen(pal::woodDark, 2));
    p.setBrush(g);
    p.drawPath(board);
    // Old chalk smudges.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        // Fixed places instead of random ones, so a board comes out the same each time: from 15 to
        // 83 percent across, by turns low and high.
        const qreal fx = 0.15 + 0.17 * i, fy = (i % 2) ? 0.3 : 0.7;
        QRadialGradient s(QPointF(inner.left() + inner.width() * fx, inner.top() + inner.height() * fy),
                          inner.height() * 0.22);
        s.setColorAt(0, QColor(255, 255, 255, 22));
        s.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(s);
        // Past its radius the gradient stays fully transparent, so filling the whole board leaves
        // only the round smudge.
        p.drawRect(inner);
    }
    p.restore();
    // The part to write on, 8 units in from the board's edge; callers should lay out their content
    // in this and not in r.
    return inner.adjusted(8, 8, -8, -8);
}

void drawCloud(QPainter& p, QPointF c, qreal w, const QColor& colour)
{
    p.save();
    smooth(p);
    const qreal h = w * 0.42;
    QPainterPath cloud;
    // The shapes are placed around c and together span w across and 0.42 w down, so c is the
    // middle of the whole cloud.
    cloud.addEllipse(QRectF(c.x() - w * 0.50, c.y() - h * 0.05, w * 0.42, h * 0.55));
    cloud.addEllipse(QRectF(c.x() - w * 0.30, c.y() - h * 0.50, w * 0.42, h * 0.95));
    cloud.addEllipse(QRectF(c.x() - w * 0.02, c.y() - h * 0.38, w * 0.34, h * 0.80));
    cloud.addEllipse(QRectF(c.x() + w * 0.12, c.y() - h * 0.08, w * 0.38, h * 0.55));
    cloud.addRoundedRect(QRectF(c.x() - w * 0.46, c.y() + h * 0.05, w * 0.92, h * 0.42), h * 0.2, h * 0.2);
    // Winding fill, or where two puffs overlap the cloud has a hole.
    cloud.setFillRule(Qt::WindingFill);
    // Joins the five shapes into one outline, so the fill runs over them as a single body.
    cloud = cloud.simplified();
    QLinearGradient g(QPointF(c.x(), c.y() - h * 0.5), QPointF(c.x(), c.y() + h * 0.5));
    g.setColorAt(0, colour);
    // The shaded end is opaque, so mixing raises the alpha too: a cloud at 230 reaches 245 at its
    // foot and shows less sky there.
    g.setColorAt(1, mix(colour, QColor(0xC6, 0xDD, 0xF0), 0.6));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cloud);
    p.restore();
}

void drawSkyBackground(QPainter& p, const QRectF& r)
{
    p.save();
    smooth(p);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pal::skyTop);
    g.setColorAt(1, pal::skyBottom);
    p.fillRect(r, g);
    const qreal w = r.width();
    // Places follow the background's size, but a cloud's height comes from its width alone: at
    // 1000 wide this one is 160 by about 67, however tall the background is.
    drawCloud(p, r.topLeft() + QPointF(w * 0.18, r.height() * 0.16), w * 0.16, withAlpha(Qt::white, 230));
    drawCloud(p, r.topLeft() + QPointF(w * 0.62, r.height() * 0.10), w * 0.12, withAlpha(Qt::white, 210));
    drawCloud(p, r.topLeft() + QPointF(w * 0.86, r.height() * 0.24), w * 0.14, withAlpha(Qt::white, 220));
    p.restore();
}

void drawPaperBackground(QPainter& p, const QRectF& r)
{
    p.save();
    smooth(p);
    p.fillRect(r, pal::paper);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(pal::paperEdge, 160));
    // The dots start half a pitch in, so a width of 240 puts them at 12 to 228 with 12 left over,
    // and such pictures join without a break in the grid.
    for (qreal y = r.top() + 12; y < r.bottom(); y += 24)
        for (qreal x = r.left() + 12; x < r.right(); x += 24)
            p.drawEllipse(QPointF(x, y), 1.3, 1.3);
    p.restore();
}

void drawHill(QPainter& p, const QRectF& r, qreal top, const QColor& colour)
{
    p.save();
    smooth(p);
    QPainterPath hill;
    // top is the level the ridge waves around, not its highest point: the left end starts 30 below
    // it and the right one ends 14 below. The body is filled down to the bottom of r.
    hill.moveTo(r.left(), top + 30);
    hill.cubicTo(r.left() + r.width() * 0.25, top - 25, r.left() + r.width() * 0.55, top + 40,
                 r.left() + r.width() * 0.75, top + 5);
    hill.cubicTo(r.left() + r.width() * 0.88, top - 12, r.right(), top + 10, r.right(), top + 14);
    hill.lineTo(r.bottomRight());
    hill.lineTo(r.bottomLeft());
    hill.closeSubpath();
    QLinearGradient g(QPointF(0, top - 20), QPointF(0, r.bottom()));
    g.setColorAt(0, colour.lighter(115));
    g.setColorAt(1, colour.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(hill);
    p.restore();
}

// ---------------------------------------------------------------- decorations

void drawStar(QPainter& p, QPointF c, qreal radius, const QColor& colour, qreal rotationDeg)
{
    p.save();
    smooth(p);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up at -90. Even ones are tips, odd ones
        // lie at 0.48 of the radius; a positive rotation turns the star clockwise, as y grows
        // downwards.
        const qreal a = qDegreesToRadians(rotationDeg - 90 + i * 36.0);
        const qreal rr = (i % 2) ? radius * 0.48 : radius;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    // Plain white is the case of glyphs such as iconStar(), which stay flat because shading would
    // give them a grey edge. The match is exact: a translucent white is shaded like other colours.
    const bool white = colour == QColor(Qt::white);
    if (white) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(star);
    } else {
        QRadialGradient g(c - QPointF(radius * 0.2, radius * 0.3), radius * 1.2);
        g.setColorAt(0, colour.lighter(135));
        g.setColorAt(1, colour);
        p.setPen(QPen(colour.darker(140), std::max(1.0, radius * 0.08), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(star);
    }
    p.restore();
}

void drawSparkle(QPainter& p, QPointF c, qreal r, const QColor& colour)
{
    p.save();
    smooth(p);
    // The glow reaches 1.3 r, so a sparkle near an edge needs more room than its points alone.
    QRadialGradient glow(c, r * 1.3);
    glow.setColorAt(0, withAlpha(colour, 150));
    glow.setColorAt(1, withAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 1.3, r * 1.3);
    QPainterPath s;
    // The control points lie close to the centre and pull the sides inwards, which makes four thin
    // points. For r = 10 they are 1.8 away on each axis; a larger share would fatten the star.
    const qreal k = r * 0.18;
    s.moveTo(c.x(), c.y() - r);
    s.quadTo(c.x() + k, c.y() - k, c.x() + r, c.y());
    s.quadTo(c.x() + k, c.y() + k, c.x(), c.y() + r);
    s.quadTo(c.x() - k, c.y() + k, c.x() - r, c.y());
    s.quadTo(c.x() - k, c.y() - k, c.x(), c.y() - r);
    p.setBrush(colour);
    p.drawPath(s);
    p.restore();
}

void drawHeart(QPainter& p, QPointF c, qreal size, const QColor& colour)
{
    p.save();
    smooth(p);
    const qreal s = size / 2;
    QPainterPath h;
    // From the lower tip up the left side to the notch, then back down the mirrored right side. At
    // size 40 the tip lies 18 below c and the notch 9 above it.
    h.moveTo(c.x(), c.y() + s * 0.9);
    h.cubicTo(c.x() - s * 1.3, c.y() + s * 0.0, c.x() - s * 0.9, c.y() - s * 1.1, c.x(), c.y() - s * 0.45);
    h.cubicTo(c.x() + s * 0.9, c.y() - s * 1.1, c.x() + s * 1.3, c.y() + s * 0.0, c.x(), c.y() + s * 0.9);
    QRadialGradient g(c - QPointF(s * 0.3, s * 0.4), size);
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(140), std::max(1.0, size * 0.05)));
    p.setBrush(g);
    p.drawPath(h);
    p.restore();
}

void drawBead(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.save();
    smooth(p);
    // The light comes from the upper left, as does the highlight below. The gradient is sized by
    // the width, while the bead itself fills r, even when r isn't square.
    QRadialGradient g(r.center() - QPointF(r.width() * 0.18, r.height() * 0.22), r.width() * 0.7);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(135));
    p.setPen(QPen(colour.darker(160), std::max(1.0, r.width() * 0.03)));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(
        QRectF(r.left() + r.width() * 0.22, r.top() + r.height() * 0.14, r.width() * 0.26, r.height() * 0.18));
    p.restore();
}

void drawPebble(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.save();
    smooth(p);
    QPainterPath pebble;
    const qreal w = r.width(), h = r.height();
    // The last curve ends on this same point, so the outline closes itself. Some control points
    // lie just outside r, such as 1.05 h, but the curve only bends towards them and stays within
    // it.
    pebble.moveTo(r.left() + w * 0.08, r.top() + h * 0.55);
    pebble.cubicTo(r.left() + w * 0.0, r.top() + h * 0.15, r.left() + w * 0.45, r.top() - h * 0.02, r.left() + w * 0.70,
                   r.top() + h * 0.06);
    pebble.cubicTo(r.left() + w * 1.02, r.top() + h * 0.15, r.left() + w * 1.02, r.top() + h * 0.75,
                   r.left() + w * 0.78, r.top() + h * 0.92);
    pebble.cubicTo(r.left() + w * 0.52, r.top() + h * 1.05, r.left() + w * 0.14, r.top() + h * 0.98,
                   r.left() + w * 0.08, r.top() + h * 0.55);
    // The shadow falls below and around r, so the caller has to leave space for it on the canvas.
    drawSoftShadow(p, pebble, {0, h * 0.06}, std::max(2.0, h * 0.06));
    QRadialGradient g(r.center() - QPointF(w * 0.15, h * 0.2), w * 0.7);
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(0.6, colour);
    g.setColorAt(1, colour.darker(130));
    p.setPen(QPen(colour.darker(150), std::max(1.0, w * 0.02)));
    p.setBrush(g);
    p.drawPath(pebble);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 140));
    p.drawEllipse(QRectF(r.left() + w * 0.24, r.top() + h * 0.16, w * 0.28, h * 0.16));
    p.restore();
}

void drawAbacus(QPainter& p, const QRectF& r)
{
    p.save();
    smooth(p);
    QPainterPath frame;
    frame.addRoundedRect(r, r.height() * 0.16, r.height() * 0.16);
    drawSoftShadow(p, frame, {0, r.height() * 0.04}, std::max(1.0, r.height() * 0.05));
    QLinearGradient wood(r.topLeft(), r.bottomLeft());
    wood.setColorAt(0, pal::wood.lighter(115));
    wood.setColorAt(1, pal::wood.darker(110));
    p.setPen(QPen(pal::woodDark, std::max(1.0, r.height() * 0.035)));
    p.setBrush(wood);
    p.drawPath(frame);
    const qreal b = r.height() * 0.13;
    const QRectF in = r.adjusted(b, b, -b, -b);
    p.setBrush(pal::paper);
    p.drawRoundedRect(in, b * 0.3, b * 0.3);
    // Three rods; on each, some beads pushed left and the rest right.
    const int rods = 3, beadsPerRod = 5;
    const int pushedLeft[rods] = {2, 4, 1};
    const QColor colours[rods] = {hues::cherry.base, hues::sun.base, hues::sky.base};
    const qreal rowH = in.height() / rods;
    // The divisor leaves at least 1.6 bead widths of bare rod, so the pushed groups stay apart:
    // 132 units allow beads of 20, five of which take 100 and leave 32.
    const qreal beadH = rowH * 0.86, beadW = std::min(beadH * 1.25, in.width() / (beadsPerRod + 1.6));
    for (int row = 0; row < rods; ++row) {
        const qreal y = in.top() + rowH * (row + 0.5);
        p.setPen(QPen(pal::woodDark, std::max(0.8, r.height() * 0.03)));
        p.drawLine(QPointF(in.left(), y), QPointF(in.right(), y));
        for (int i = 0; i < beadsPerRod; ++i) {
            const bool left = i < pushedLeft[row];
            // The left group is counted from the left end and the rest from the right one. On the
            // first rod, 132 long with beads of 20, they start at 0 and 20, then at 72, 92 and
            // 112.
            const qreal x = left ? in.left() + i * beadW : in.right() - (beadsPerRod - i) * beadW;
            drawBead(p, QRectF(x, y - beadH / 2, beadW, beadH), colours[row]);
        }
    }
    p.restore();
}

void drawGloss(QPainter& p, const QPainterPath& shape, qreal strength)
{
    p.save();
    smooth(p);
    // The ellipse below is wider than the shape and starts above it; the clip trims it to the
    // outline, and restore() lifts the clip again.
    p.setClipPath(shape);
    const QRectF b = shape.boundingRect();
    QLinearGradient g(b.topLeft(), QPointF(b.left(), b.top() + b.height() * 0.5));
    // strength belongs in 0 to 1, since it becomes the alpha: 0.5 gives 127. The light fades to
    // nothing halfway down, just where the ellipse ends, so no lower edge shows.
    g.setColorAt(0, QColor(255, 255, 255, int(255 * strength)));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(b.left() - b.width() * 0.1, b.top() - b.height() * 0.45, b.width() * 1.2, b.height() * 0.95));
    p.restore();
}

} // namespace art
