/*
 * Paints the menu's artwork with QPainter and hands each finished picture to the sink under its
 * resource id. The entry point at the end first stores the full background, then one shared mask
 * and three skins for each row of the button table, then the child's badge and the progress
 * button, and last calls the separate picture drawing. Helpers paint onto a caller's painter or
 * return an image, and only the entry point and the record-button step write to the sink. Painting
 * runs back to front, so the order of the calls decides what covers what.
 */
#include "ArtSink.h"
#include "ArtStyle.h"
#include "MenuArt.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

// The menu: its background with the framed picture area, and the eight
// module buttons on the left.

namespace {
using namespace art;

constexpr QSize kMenuBackground{982, 700};
// The title, the subtitle and the orange frame are all placed from this rectangle, so moving it
// moves them too. The stars, sparkles and sun have fixed coordinates and stay behind.
constexpr QRect kPictureRect{229, 187, 719, 475};
constexpr int kButtonLeft = 10; // 7 dialog units
// The glass panel adds 14 pixels above and below these limits, so it runs from y 172 to 626.
constexpr int kColumnTop = 186, kColumnBottom = 612;

struct MenuButton {
    // The table fills these by position, and being plain ints they would compile in the wrong
    // order. Keep normal, pressed, hover, the order in which they reach addButtonSkins.
    int normal, pressed, hover;
    const char16_t* label;
    // Not owned: it holds the address of the hue that menuHue refers to.
    const Hue* hue;
};

// Top to bottom as the buttons stand in the column, in rainbow order.
const MenuButton kButtons[] = {
    {pics::MenuButtonColumnNormal, pics::MenuButtonColumnDown, pics::MenuButtonColumnOver, u"列竖式计算",
     &menuHue(MenuPicture::Column)},
    {pics::MenuButtonMixedNormal, pics::MenuButtonMixedDown, pics::MenuButtonMixedOver, u"四则混合运算",
     &menuHue(MenuPicture::Mixed)},
    {pics::MenuButtonCardsNormal, pics::MenuButtonCardsDown, pics::MenuButtonCardsOver, u"24点扑克牌",
     &menuHue(MenuPicture::Cards)},
    {pics::MenuButtonMulBlocksNormal, pics::MenuButtonMulBlocksDown, pics::MenuButtonMulBlocksOver, u"乘法方块",
     &menuHue(MenuPicture::MulBlocks)},
    {pics::MenuButtonEliminationNormal, pics::MenuButtonEliminationDown, pics::MenuButtonEliminationOver, u"等式消除",
     &menuHue(MenuPicture::Elimination)},
    {pics::MenuButtonLinkMatchNormal, pics::MenuButtonLinkMatchDown, pics::MenuButtonLinkMatchOver, u"记忆连连看",
     &menuHue(MenuPicture::Memory)},
    {pics::MenuButtonMatchstickNormal, pics::MenuButtonMatchstickDown, pics::MenuButtonMatchstickOver, u"火柴棒游戏",
     &menuHue(MenuPicture::Matchstick)},
    {pics::MenuButtonWebNormal, pics::MenuButtonWebDown, pics::MenuButtonWebOver, u"访问网站",
     &menuHue(MenuPicture::Web)},
};

// Each character a sticker of its own colour.
void drawTitle(QPainter& p, const QRectF& box)
{
    const QString title = QStringLiteral("卵石算盘");
    // One colour for each character, indexed without a check: a title longer than four characters
    // needs more entries here.
    const Hue* colours[] = {&hues::coral, &hues::orange, &hues::grass, &hues::sky};
    QFont font = labelFont(76, QFont::Black);
    const qreal step = 92;
    // Centres the row of 92 pixel cells. The menu passes a box from x 229 to 858 with its middle
    // at 543.5, so four characters start at 359.5 and end at 727.5.
    const qreal left = box.center().x() - step * title.size() / 2;
    for (int i = 0; i < title.size(); ++i) {
        // Odd characters sit 8 pixels lower than even ones, which makes the title bounce.
        const QRectF cell(left + i * step, box.top() + (i % 2 ? 6 : -2), step, box.height());
        TextStyle outer;
        outer.fill = colours[i]->base;
        outer.outline = colours[i]->dark;
        outer.outlineWidth = 8;
        outer.shadowOffset = {0, 5};
        drawText(p, cell, Qt::AlignCenter, title.mid(i, 1), font, outer);
        // The same character again with a thinner white outline, so the wider dark outline stays
        // visible around it. The shadow is transparent here because the first pass has already
        // drawn it.
        TextStyle inner;
        inner.fill = colours[i]->base;
        inner.outline = Qt::white;
        inner.outlineWidth = 4;
        inner.shadow = Qt::transparent;
        drawText(p, cell, Qt::AlignCenter, title.mid(i, 1), font, inner);
        // A gloss on the upper half of each character.
        p.save();
        // The clip must stay between save and restore, or the next character would be cut to this
        // cell.
        p.setClipRect(QRectF(cell.left(), cell.top(), cell.width(), cell.height() * 0.45));
        TextStyle shine = inner;
        shine.fill = colours[i]->light;
        shine.outlineWidth = 0;
        drawText(p, cell, Qt::AlignCenter, title.mid(i, 1), font, shine);
        p.restore();
    }
}

void drawSun(QPainter& p, QPointF c, qreal r)
{
    p.save();
    smooth(p);
    // The gradient fades to full transparency at exactly the radius of the ellipse below, so the
    // glow has no hard edge.
    QRadialGradient glow(c, r * 2.2);
    glow.setColorAt(0, QColor(255, 240, 150, 160));
    glow.setColorAt(1, QColor(255, 240, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 2.2, r * 2.2);
    p.setPen(QPen(pal::sun, r * 0.14, Qt::SolidLine, Qt::RoundCap));
    // Twelve rays, 30 degrees apart, alternate in length. With r 38 they start 49.4 from the
    // centre and end at 66.5 or 58.9, inside the glow's 83.6.
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 30);
        p.drawLine(QPointF(0, -r * 1.3), QPointF(0, -r * (i % 2 ? 1.55 : 1.75)));
        p.restore();
    }
    drawBead(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), pal::sun);
    // A friendly face.
    p.setPen(Qt::NoPen);
    p.setBrush(pal::ink);
    p.drawEllipse(c + QPointF(-r * 0.33, -r * 0.12), r * 0.09, r * 0.13);
    p.drawEllipse(c + QPointF(r * 0.33, -r * 0.12), r * 0.09, r * 0.13);
    p.setBrush(QColor(0xFF, 0x8A, 0x80, 150));
    p.drawEllipse(c + QPointF(-r * 0.55, r * 0.22), r * 0.15, r * 0.09);
    p.drawEllipse(c + QPointF(r * 0.55, r * 0.22), r * 0.15, r * 0.09);
    p.setPen(QPen(pal::ink, r * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. From
    // 200 degrees over 140 more is the lower part of the ellipse, a smile.
    p.drawArc(QRectF(c.x() - r * 0.3, c.y() - r * 0.05, r * 0.6, r * 0.45), 200 * 16, 140 * 16);
    p.restore();
}

void drawFlower(QPainter& p, QPointF c, qreal r, const QColor& petal)
{
    p.save();
    smooth(p);
    p.setPen(QPen(pal::grassDark, r * 0.25, Qt::SolidLine, Qt::RoundCap));
    // The stem starts at the flower's centre and is drawn first, so that the petals and the yellow
    // middle cover its upper end.
    p.drawLine(c, c + QPointF(0, r * 2.4));
    p.setPen(QPen(petal.darker(130), 1));
    p.setBrush(petal);
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(c);
        p.rotate(i * 72);
        p.drawEllipse(QRectF(-r * 0.42, -r * 1.05, r * 0.84, r * 0.95));
        p.restore();
    }
    p.setBrush(pal::sun);
    p.drawEllipse(c, r * 0.42, r * 0.42);
    p.restore();
}

QImage menuBackground()
{
    QImage bg = opaqueCanvas(kMenuBackground, pal::skyBottom);
    QPainter p(&bg);
    smooth(p);
    const QRectF all(QPointF(0, 0), QSizeF(kMenuBackground));
    drawSkyBackground(p, all);
    drawHill(p, all, 600, pal::grass);
    drawHill(p, all.adjusted(-200, 0, 0, 0), 650, pal::grassDark.lighter(125));
    drawSun(p, QPointF(905, 70), 38);

    // The programme's mark and title above the picture.
    drawAbacus(p, QRectF(30, 34, 150, 112));
    // The 90 pixels taken off the width end the box at x 858, before the sun's disc, which begins
    // at 867. The subtitle uses the same width to share the title's centre.
    drawTitle(p, QRectF(kPictureRect.left(), 22, kPictureRect.width() - 90, 110));
    TextStyle sub;
    sub.fill = pal::inkSoft;
    sub.outline = Qt::white;
    sub.outlineWidth = 3;
    sub.shadow = Qt::transparent;
    drawText(p, QRectF(kPictureRect.left(), 128, kPictureRect.width() - 90, 40), Qt::AlignCenter,
             QStringLiteral("快乐学数学，动手又动脑"), friendlyFont(26), sub);
    drawStar(p, QPointF(250, 50), 14, pal::sun, -12);
    drawStar(p, QPointF(800, 130), 11, hues::berry.base, 10);
    drawSparkle(p, QPointF(226, 120), 8);
    drawSparkle(p, QPointF(812, 40), 9);

    // A soft glass panel behind the button column.
    QPainterPath column;
    column.addRoundedRect(QRectF(2, kColumnTop - 14, 202, kColumnBottom - kColumnTop + 28), 22, 22);
    drawSoftShadow(p, column, {0, 4}, 8, QColor(0x20, 0x50, 0x80, 60));
    p.setPen(QPen(QColor(255, 255, 255, 220), 2));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawPath(column);

    // The frame of the picture area; the picture itself covers the inside.
    drawPanel(p, QRectF(kPictureRect).adjusted(-14, -14, 14, 14), hues::orange, 24);
    // Has to follow the panel, which covers this area as well.
    p.fillRect(kPictureRect, QColor(0xFF, 0xF3, 0xD6));

    // Pebbles and flowers on the grass.
    drawPebble(p, QRectF(22, 640, 40, 26), QColor(0xB0, 0xA8, 0xE8));
    drawPebble(p, QRectF(70, 652, 30, 20), QColor(0xFF, 0xB8, 0x8A));
    drawPebble(p, QRectF(150, 644, 36, 24), QColor(0x8E, 0xD8, 0xC8));
    drawFlower(p, QPointF(120, 636), 7, hues::berry.light);
    drawFlower(p, QPointF(198, 650), 6, QColor(0xFF, 0xF4, 0xA0));
    drawFlower(p, QPointF(968, 640), 6, hues::berry.light);
    return bg;
}

// The child's badge and the 成长记录 button share one size and mask; the
// program writes the child's name on the badge itself (MenuScreen.cpp keeps
// the numbers: the face icon takes the left 40 units, the face's middle is
// 19 units down and a pressed face sits 3 lower).
constexpr QSize kRecordButtonSize{164, 42};

// A smiling child's face, the badge's sign for "who is learning".
void drawChildFace(QPainter& p, QPointF c, qreal r, const Hue& hue)
{
    p.save();
    smooth(p);
    p.setPen(QPen(hue.textOutline, 2));
    p.setBrush(QColor(0xFF, 0xF1, 0xDC));
    p.drawEllipse(c, r, r);
    // A fringe of hair over the forehead.
    QPainterPath hair;
    // One closed outline: the first curve arches over the head from left to right, peaking at
    // 0.975 r, just inside the face's circle. The other two come back as an uneven fringe.
    hair.moveTo(c + QPointF(-r * 0.95, -r * 0.15));
    hair.cubicTo(c + QPointF(-r * 0.9, -r * 1.25), c + QPointF(r * 0.9, -r * 1.25), c + QPointF(r * 0.95, -r * 0.15));
    hair.cubicTo(c + QPointF(r * 0.5, -r * 0.55), c + QPointF(0, -r * 0.35), c + QPointF(-r * 0.2, -r * 0.62));
    hair.cubicTo(c + QPointF(-r * 0.45, -r * 0.3), c + QPointF(-r * 0.75, -r * 0.4), c + QPointF(-r * 0.95, -r * 0.15));
    p.setBrush(pal::ink);
    p.setPen(Qt::NoPen);
    p.drawPath(hair);
    p.drawEllipse(c + QPointF(-r * 0.36, r * 0.02), r * 0.1, r * 0.14);
    p.drawEllipse(c + QPointF(r * 0.36, r * 0.02), r * 0.1, r * 0.14);
    p.setBrush(QColor(0xFF, 0x8A, 0x80, 150));
    p.drawEllipse(c + QPointF(-r * 0.58, r * 0.34), r * 0.16, r * 0.1);
    p.drawEllipse(c + QPointF(r * 0.58, r * 0.34), r * 0.16, r * 0.1);
    // The lower limit keeps the mouth visible on small faces; it takes over when r is below 10.
    p.setPen(QPen(pal::ink, std::max(1.2, r * 0.12), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - r * 0.3, c.y() + r * 0.02, r * 0.6, r * 0.5), 200 * 16, 140 * 16);
    p.restore();
}

QImage badgeSkin(const ButtonSpec& button, ButtonState state)
{
    QImage skin = drawButton(button, state);
    // For the 42 high badge, 4.2 rounds to a lip of 4, so a pressed face drops by 3. If the lip in
    // drawButton changes, this must change with it, or the face no longer moves with the button.
    const qreal lip = std::max(3.0, std::round(button.size.height() * 0.10)); // as drawButton
    const qreal drop = state == ButtonState::Pressed ? lip - 1 : 0;
    QPainter p(&skin);
    // Radius 12.5 around x 23 spans 10.5 to 35.5, within the 40 units kept for the icon.
    drawChildFace(p, QPointF(23, 19 + drop), 12.5, button.hue);
    return skin;
}

// Three rising bars: the record growing.
QImage iconGrowth(int s)
{
    QImage img = clearCanvas(QSize(s, s));
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Three bars, two gaps and the 0.04 left margin add up to 0.96 of s, leaving the same margin
    // on the right.
    const qreal bar = s * 0.24, gap = s * 0.1, base = s * 0.92;
    const qreal heights[] = {0.34, 0.56, 0.82};
    for (int i = 0; i < 3; ++i) {
        const qreal h = s * heights[i];
        // Bars stand on a common base and grow upwards. At s 20 the base is y 18.4 and the tallest
        // bar, 16.4 high, starts at y 2.
        p.drawRoundedRect(QRectF(s * 0.04 + i * (bar + gap), base - h, bar, h), bar * 0.3, bar * 0.3);
    }
    return img;
}

void drawRecordButtons(ArtSink& sink)
{
    // One mask serves the badge and the progress button, so both must keep this size. Neither spec
    // sets a radius, and the mask call passes none either.
    sink.bitmap(pics::MenuRecordButtonMask, drawButtonMask(kRecordButtonSize));
    ButtonSpec badge;
    badge.size = kRecordButtonSize;
    badge.hue = hues::orange;
    sink.bitmap(pics::MenuBadgeNormal, badgeSkin(badge, ButtonState::Normal));
    sink.bitmap(pics::MenuBadgeDown, badgeSkin(badge, ButtonState::Pressed));
    sink.bitmap(pics::MenuBadgeOver, badgeSkin(badge, ButtonState::Hover));

    ButtonSpec progress;
    progress.size = kRecordButtonSize;
    progress.label = QStringLiteral("成长记录");
    progress.hue = hues::grass;
    progress.icon = iconGrowth(20);
    progress.maxFontPx = 21;
    addButtonSkins(sink, progress, pics::MenuProgressNormal, pics::MenuProgressDown, pics::MenuProgressOver);
}
} // namespace

PEBBLE_ART(drawMenuArt)
{
    sink.bitmap(pics::MenuBackground, menuBackground());
    // Uses the same size and radius as the specs in the loop, so this one mask fits every module
    // button.
    sink.bitmap(pics::MenuButtonMask, drawButtonMask(kMenuButtonSize, kMenuButtonRadius));
    for (const MenuButton& b : kButtons) {
        ButtonSpec button;
        button.size = kMenuButtonSize;
        button.radius = kMenuButtonRadius;
        // Reads up to the terminating zero, which the u"" literals in the table supply.
        button.label = QString::fromUtf16(b.label);
        button.hue = *b.hue;
        button.maxFontPx = 24;
        addButtonSkins(sink, button, b.normal, b.pressed, b.hover);
    }
    drawRecordButtons(sink);
    drawMenuPictures(sink);
}
