/*
 * Paints one 719 by 475 hover picture for each menu module and hands the finished images to an
 * ArtSink. drawMenuPictures is the only way in to the scenes: it calls one scene function per
 * module and passes the returned image on under that module's picture id. Each scene works on its
 * own canvas and paints from back to front: background, then props, then the caption card last, so
 * the order of the drawing calls decides what covers what. Small helpers for ticks, cards, tiles,
 * matches and the like are shared between scenes, and those that change the pen, brush or
 * transform restore the painter before returning. The sums shown are worked examples that must
 * stay true, since text, colours and highlights in a scene refer to each other.
 */
#include "ArtSink.h"
#include "MenuArt.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>
#include <cstring>

// The menu's hover pictures: one scene per module that shows what the module
// is about, with a caption card at the bottom.

using namespace art;

// Returns a reference into the shared hues, so nothing is copied and a palette change reaches the
// captions at once. The switch has no default, which lets a compiler warn when a new enumerator is
// left out; the return after it covers a value that matches no case and gives orange.
const Hue& menuHue(MenuPicture picture)
{
    switch (picture) {
    case MenuPicture::Column:
        return hues::coral;
    case MenuPicture::Mixed:
        return hues::orange;
    case MenuPicture::Cards:
        return hues::sun;
    case MenuPicture::MulBlocks:
        return hues::grass;
    case MenuPicture::Elimination:
        return hues::teal;
    case MenuPicture::Memory:
        return hues::sky;
    case MenuPicture::Matchstick:
        return hues::grape;
    case MenuPicture::Web:
        return hues::berry;
    }
    return hues::orange;
}

namespace {

// The scenes place most props with literal coordinates chosen for this size. Changing it alone
// would move only what is computed from width() and height(), such as the glow's centre and the
// caption's width, and leave the rest where it is.
constexpr QSize kPicture{719, 475};
// The caption card is 70 high, so it runs from 392 to 462 and leaves 13 px below it. Boards and
// frames have to end above this line; the lowest, the wooden frame of the multiplication scene,
// ends at 380.
constexpr qreal kCaptionTop = 392;

// Takes the colour by value, so a shared palette entry passed in keeps its own opacity. The value
// a runs from 0, clear, to 255, solid.
QColor alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

// A soft vertical gradient with a glow in the middle of the scene.
void drawSceneBackground(QPainter& p, const QColor& top, const QColor& bottom)
{
    // The gradient's coordinates are canvas pixels, from the top edge to the bottom edge, so the
    // two colours are reached exactly at the picture's borders.
    QLinearGradient g(0, 0, 0, kPicture.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRect(QPoint(0, 0), kPicture), g);
    // White at opacity 90 in the centre fades to nothing 380 px away. At the caption's top edge,
    // 202 px below the centre, about 42 is left; the corners lie beyond the radius and keep the
    // plain gradient.
    QRadialGradient glow(QPointF(kPicture.width() / 2.0, 190), 380);
    glow.setColorAt(0, QColor(255, 255, 255, 90));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(QPoint(0, 0), kPicture), glow);
}

// The module's name and a one-line invitation on a card at the bottom.
void drawCaption(QPainter& p, MenuPicture picture, const QString& title, const QString& line)
{
    // The picture value is used only to choose the hue, so the card's panel, the title's outline
    // and its shadow share one colour family.
    const Hue& hue = menuHue(picture);
    const QRectF card(70, kCaptionTop, kPicture.width() - 140, 70);
    drawPanel(p, card, hue, 20);
    TextStyle titleStyle;
    titleStyle.fill = Qt::white;
    titleStyle.outline = hue.dark;
    titleStyle.outlineWidth = 3.5;
    titleStyle.shadow = alpha(hue.dark, 90);
    titleStyle.shadowOffset = {0, 2};
    QFont titleFont = labelFont(30, QFont::Black);
    // The title gets a fixed box 220 px wide, starting 24 px inside the card. It is not fitted to
    // that box, unlike the invitation beside it, so a longer title needs a smaller font or a new
    // split of the card.
    drawText(p, QRectF(card.left() + 24, card.top(), 220, card.height()), Qt::AlignLeft | Qt::AlignVCenter, title,
             titleFont, titleStyle);
    TextStyle lineStyle;
    lineStyle.fill = pal::ink;
    lineStyle.outlineWidth = 0;
    lineStyle.shadow = Qt::transparent;
    // Starts at 250, 6 px after the title's box ends at 244, and stops 20 px before the card's
    // right edge. With the card 579 px wide that leaves 309 px for the invitation.
    const QRectF lineBox(card.left() + 250, card.top(), card.width() - 270, card.height());
    QFont lineFont = friendlyFont(22);
    // The font is first made at 22 px so that the fitting measures the right typeface; the result
    // is rounded because setPixelSize takes a whole number.
    lineFont.setPixelSize(qRound(fitPixelSize(line, lineFont, lineBox.size(), 22)));
    drawText(p, lineBox, Qt::AlignLeft | Qt::AlignVCenter, line, lineFont, lineStyle);
}

// Here at is the top left corner of the tick's box, not its centre. The three points scale with s:
// for s = 44 the stroke runs from (0, 22) down to (15.4, 37.4) and up to (44, 0), about 8 px
// thick. The round caps reach slightly outside that box.
void drawTick(QPainter& p, QPointF at, qreal s, const QColor& colour)
{
    p.save();
    smooth(p);
    p.setPen(QPen(colour, s * 0.18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({at + QPointF(0, s * 0.5), at + QPointF(s * 0.35, s * 0.85), at + QPointF(s, 0)}));
    p.restore();
}

// ------------------------------------------------------------ mixed practice

QImage mixedPicture()
{
    QImage img = opaqueCanvas(kPicture, pal::paper);
    QPainter p(&img);
    smooth(p);
    drawSceneBackground(p, QColor(0xFF, 0xE9, 0xC2), QColor(0xFF, 0xD8, 0xA8));
    // drawBoard returns the writing area inside the board's border, and the sums and ticks are
    // placed relative to it, so they move with the board if its rectangle changes.
    const QRectF inner = drawBoard(p, QRectF(60, 24, 600, 346));
    TextStyle chalk;
    chalk.fill = pal::chalk;
    chalk.outlineWidth = 0;
    chalk.shadow = QColor(255, 255, 255, 40);
    chalk.shadowOffset = {1, 1};
    const QFont font = friendlyFont(44);
    // Each line carries a tick, so each must be correct: 4 × 5 is done before adding 3, the
    // bracket gives 12 ÷ 4, and 2.5 × 4 is 10 before 1 is taken off.
    const QString lines[]
        = {QStringLiteral("3 + 4 × 5 = 23"), QStringLiteral("(18 − 6) ÷ 4 = 3"), QStringLiteral("2.5 × 4 − 1 = 9")};
    for (int i = 0; i < 3; ++i) {
        // Rows are 80 high at a step of 92, leaving 12 px between them. A row ends 110 px before
        // the inner right edge and the tick starts 88 px before it, so text that fits its row
        // keeps 22 px clear of the tick.
        const QRectF row(inner.left() + 40, inner.top() + 18 + i * 92, inner.width() - 150, 80);
        drawText(p, row, Qt::AlignLeft | Qt::AlignVCenter, lines[i], font, chalk);
        drawTick(p, QPointF(inner.right() - 88, row.top() + 20), 44, QColor(0xFF, 0xE0, 0x6A));
    }
    // A piece of chalk and a sponge on the ledge.
    p.setPen(Qt::NoPen);
    // The pen was switched off just before, so the chalk and the sponge are plain filled shapes
    // without an outline. Both lie within the board's lowest 20 px, which ends at y = 370.
    p.setBrush(pal::chalk);
    p.drawRoundedRect(QRectF(470, 356, 46, 10), 4, 4);
    p.setBrush(QColor(0xFF, 0xC8, 0xD8));
    p.drawRoundedRect(QRectF(530, 353, 42, 14), 4, 4);
    drawStar(p, QPointF(628, 58), 22, pal::sun, 12);
    drawStar(p, QPointF(596, 86), 12, pal::sun, -8);
    drawCaption(p, MenuPicture::Mixed, QStringLiteral("四则混合运算"), QStringLiteral("加减乘除一起练，又快又准！"));
    return img;
}

// ------------------------------------------------------------ cards

enum class Suit {
    Spade,
    Heart,
    Club,
    Diamond
};

// Builds one closed shape around the centre c, with s as its nominal full height, and fills it in
// the suit's colour. All points are multiples of h, half of s, so the same code serves the small
// corner sign at 22 and the large one at 68.
void drawSuit(QPainter& p, QPointF c, qreal s, Suit suit)
{
    p.save();
    smooth(p);
    // drawCard repeats this test and both colours for the rank. Change them together, or the
    // number and its suit sign will differ in colour.
    const bool red = suit == Suit::Heart || suit == Suit::Diamond;
    const QColor colour = red ? QColor(0xE0, 0x2E, 0x3C) : QColor(0x22, 0x22, 0x30);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal h = s / 2;
    QPainterPath path;
    switch (suit) {
    case Suit::Heart:
        // Two mirrored curves that meet at the bottom point and at the dip between the lobes. The
        // dip lies at half of h above the centre.
        path.moveTo(c.x(), c.y() + h * 0.95);
        path.cubicTo(c.x() - h * 1.5, c.y() - h * 0.1, c.x() - h * 0.9, c.y() - h * 1.2, c.x(), c.y() - h * 0.5);
        path.cubicTo(c.x() + h * 0.9, c.y() - h * 1.2, c.x() + h * 1.5, c.y() - h * 0.1, c.x(), c.y() + h * 0.95);
        break;
    case Suit::Diamond:
        path.moveTo(c.x(), c.y() - h);
        // The control point lies inside the straight edge between two corners, (0.35, 0.35)
        // against an edge midpoint of (0.375, 0.5), in units of h. That bends all four sides
        // slightly inwards.
        path.quadTo(c.x() + h * 0.35, c.y() - h * 0.35, c.x() + h * 0.75, c.y());
        path.quadTo(c.x() + h * 0.35, c.y() + h * 0.35, c.x(), c.y() + h);
        path.quadTo(c.x() - h * 0.35, c.y() + h * 0.35, c.x() - h * 0.75, c.y());
        path.quadTo(c.x() - h * 0.35, c.y() - h * 0.35, c.x(), c.y() - h);
        break;
    case Suit::Spade:
        path.moveTo(c.x(), c.y() - h);
        path.cubicTo(c.x() + h * 1.5, c.y() - h * 0.0, c.x() + h * 0.9, c.y() + h * 1.0, c.x(), c.y() + h * 0.35);
        path.cubicTo(c.x() - h * 0.9, c.y() + h * 1.0, c.x() - h * 1.5, c.y() - h * 0.0, c.x(), c.y() - h);
        // The stem is a second subpath that starts inside the body, at 0.2 h, above the body's
        // lower notch at 0.35 h. The overlap avoids a gap between them. It is traced in the same
        // turning direction as the body, so the winding counts add up where they meet.
        path.moveTo(c.x(), c.y() + h * 0.2);
        path.lineTo(c.x() + h * 0.35, c.y() + h);
        path.lineTo(c.x() - h * 0.35, c.y() + h);
        path.closeSubpath();
        break;
    case Suit::Club:
        // Three circles and a stem that overlap each other near the centre. The stem starts at c
        // itself, so it joins the leaves without a seam.
        path.addEllipse(QPointF(c.x(), c.y() - h * 0.45), h * 0.42, h * 0.42);
        path.addEllipse(QPointF(c.x() - h * 0.45, c.y() + h * 0.15), h * 0.42, h * 0.42);
        path.addEllipse(QPointF(c.x() + h * 0.45, c.y() + h * 0.15), h * 0.42, h * 0.42);
        path.moveTo(c.x(), c.y());
        path.lineTo(c.x() + h * 0.3, c.y() + h);
        path.lineTo(c.x() - h * 0.3, c.y() + h);
        path.closeSubpath();
        break;
    }
    // A painter path fills by the odd-even rule unless told otherwise, and that would leave holes
    // where the club's leaves or a stem overlap. The winding rule fills the overlaps as well.
    path.setFillRule(Qt::WindingFill);
    p.drawPath(path);
    p.restore();
}

// Draws the card around the origin after moving the painter to centre and turning it by angle
// degrees, so all parts tilt as one. Positive angles turn clockwise on the screen. The painter is
// restored at the end, so the next card starts from the untilted canvas.
void drawCard(QPainter& p, QPointF centre, qreal angle, const QString& rank, Suit suit)
{
    const QSizeF size(128, 178);
    p.save();
    smooth(p);
    p.translate(centre);
    p.rotate(angle);
    // Centred on the origin, which makes the half turn further down map this rectangle onto
    // itself.
    const QRectF r(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    QPainterPath card;
    card.addRoundedRect(r, 12, 12);
    drawSoftShadow(p, card, {3, 6}, 7);
    p.setPen(QPen(QColor(0xB8, 0xB0, 0xA0), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(card);
    const bool red = suit == Suit::Heart || suit == Suit::Diamond;
    TextStyle rankStyle;
    rankStyle.fill = red ? QColor(0xE0, 0x2E, 0x3C) : QColor(0x22, 0x22, 0x30);
    rankStyle.outlineWidth = 0;
    rankStyle.shadow = Qt::transparent;
    drawText(p, QRectF(r.left() + 10, r.top() + 8, 40, 36), Qt::AlignHCenter | Qt::AlignTop, rank, labelFont(32),
             rankStyle);
    // The rank's box spans 10 to 50 px from the left edge, so its centre is at 30; the small suit
    // sign uses the same 30 and stands straight below the number.
    drawSuit(p, QPointF(r.left() + 30, r.top() + 62), 22, suit);
    // Shifted 6 px right and 14 px down from the card's middle, away from the rank and small sign
    // in the upper left corner.
    drawSuit(p, QPointF(6, 14), 68, suit);
    // After half a turn the same rectangle lands in the opposite corner, so the second rank
    // appears upside down at the lower right without coordinates of its own.
    p.rotate(180);
    drawText(p, QRectF(r.left() + 10, r.top() + 8, 40, 36), Qt::AlignHCenter | Qt::AlignTop, rank, labelFont(32),
             rankStyle);
    p.restore();
}

void drawBurst(QPainter& p, QPointF c, qreal r, const QColor& colour)
{
    p.save();
    smooth(p);
    QPainterPath burst;
    for (int i = 0; i < 32; ++i) {
        const qreal a = qDegreesToRadians(i * 360.0 / 32);
        const qreal rr = (i % 2) ? r * 0.82 : r;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        // The first point must open the path with moveTo. A lineTo there would start from the
        // path's default origin and drag a line across the picture.
        i == 0 ? burst.moveTo(pt) : burst.lineTo(pt);
    }
    burst.closeSubpath();
    drawSoftShadow(p, burst, {0, 4}, 6);
    // The light centre is moved up and to the left, which makes the flat badge look rounded. The
    // gradient's radius of 1.2 r keeps the full colour near the lower right rim.
    QRadialGradient g(c - QPointF(r * 0.2, r * 0.3), r * 1.2);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(140), 2.5));
    p.setBrush(g);
    p.drawPath(burst);
    p.restore();
}

QImage cardsPicture()
{
    QImage img = opaqueCanvas(kPicture, QColor(0x2E, 0x8B, 0x57));
    QPainter p(&img);
    smooth(p);
    QRadialGradient felt(QPointF(360, 190), 460);
    felt.setColorAt(0, QColor(0x4C, 0xB8, 0x7A));
    felt.setColorAt(1, QColor(0x1F, 0x6E, 0x45));
    p.fillRect(area(img), felt);
    // The table's rounded border line.
    p.setPen(QPen(QColor(255, 255, 255, 60), 3, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(18, 16, 683, 360), 30, 30);

    // The four ranks must be the numbers used in the answer below: 8 − 6 = 2, then 2 × 3 × 4 = 24.
    // The outer cards sit 20 px lower and tilt more than the inner ones, which spreads the hand
    // like a fan.
    drawCard(p, QPointF(200, 206), -16, QStringLiteral("3"), Suit::Heart);
    drawCard(p, QPointF(300, 186), -5, QStringLiteral("4"), Suit::Spade);
    drawCard(p, QPointF(400, 186), 5, QStringLiteral("6"), Suit::Diamond);
    drawCard(p, QPointF(500, 206), 16, QStringLiteral("8"), Suit::Club);

    drawBurst(p, QPointF(612, 84), 62, pal::sun);
    TextStyle big;
    big.fill = QColor(0xE8, 0x3A, 0x2A);
    big.outline = Qt::white;
    big.outlineWidth = 4;
    // The text box is centred on (612, 84), the same point as the badge. Move both together.
    drawText(p, QRectF(552, 40, 120, 88), Qt::AlignCenter, QStringLiteral("24"), labelFont(54, QFont::Black), big);

    // The answer on a white slip.
    const QRectF slip(190, 318, 340, 52);
    QPainterPath slipPath;
    slipPath.addRoundedRect(slip, 26, 26);
    drawSoftShadow(p, slipPath, {0, 3}, 5);
    p.setPen(QPen(hues::sun.dark, 2));
    p.setBrush(QColor(0xFF, 0xFB, 0xEA));
    p.drawPath(slipPath);
    TextStyle answer;
    answer.fill = pal::ink;
    answer.outlineWidth = 0;
    answer.shadow = Qt::transparent;
    drawText(p, slip, Qt::AlignCenter, QStringLiteral("(8 − 6) × 3 × 4 = 24"), labelFont(28), answer);
    drawSparkle(p, QPointF(96, 70), 12);
    drawSparkle(p, QPointF(660, 300), 9);
    drawCaption(p, MenuPicture::Cards, QStringLiteral("24点扑克牌"), QStringLiteral("四张牌，加减乘除凑出 24！"));
    return img;
}

// ------------------------------------------------------------ shared blocks

// A rounded candy tile with a character on it.
void drawTile(QPainter& p, const QRectF& r, const QString& text, const Hue& hue, qreal fontPx, bool glow = false)
{
    p.save();
    smooth(p);
    QPainterPath tile;
    tile.addRoundedRect(r, r.width() * 0.2, r.width() * 0.2);
    // The halo has no offset, so it spreads evenly on all sides, and it is painted before the body
    // so that only the part outside the tile shows.
    if (glow)
        drawSoftShadow(p, tile.translated(0, 0), {0, 0}, 10, QColor(255, 250, 180, 255));
    drawSoftShadow(p, tile, {0, 3}, 3, QColor(0, 0, 0, 60));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, hue.light);
    g.setColorAt(1, hue.base);
    p.setPen(QPen(hue.dark, 2));
    p.setBrush(g);
    p.drawPath(tile);
    drawGloss(p, tile, 0.45);
    TextStyle style;
    style.outline = hue.textOutline;
    style.outlineWidth = fontPx / 10;
    style.shadowOffset = {0, 1.5};
    drawText(p, r, Qt::AlignCenter, text, labelFont(fontPx), style);
    // The rim comes last because it has to cover the tile's dark outline. Painted earlier, it
    // would be hidden by the body or dulled by the gloss.
    if (glow) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xFF, 0xF2, 0x7A), 4));
        p.drawPath(tile);
    }
    p.restore();
}

// ------------------------------------------------------------ elimination

QImage eliminationPicture()
{
    QImage img = opaqueCanvas(kPicture, pal::paper);
    QPainter p(&img);
    smooth(p);
    drawSceneBackground(p, QColor(0xD4, 0xF5, 0xEF), QColor(0xB0, 0xE8, 0xDE));
    // Each row must hold exactly six UTF-16 units, one per column, because the loop cuts out one
    // unit for each tile and then looks at its first character. A shorter row would give an empty
    // string there.
    const char16_t* rows[] = {u"7+2×36", u"3×4-15", u"8÷29+1", u"6+6×57"};
    // Six columns and four rows at a step of 72, plus 28 for the border: 460 by 316. Tiles are 64
    // px wide, which leaves gaps of 8.
    const QRectF board(106, 28, 6 * 72 + 28, 4 * 72 + 28);
    drawPanel(p, board, hues::teal, 22);
    const Hue* digitHue = &hues::sky;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) {
            QString ch = QString::fromUtf16(rows[row]).mid(col, 1);
            // The hyphen in the second row is swapped for the proper minus sign, which matches the
            // width and height of the other operators better. It still counts as an operator
            // afterwards, since it is not a digit.
            if (ch == u"-")
                ch = QStringLiteral("−");
            const bool op = !ch[0].isDigit();
            // 3×4 on the second row and 6+6 on the last are the pair picked.
            const bool picked = (row == 1 && col < 3) || (row == 3 && col < 3);
            // Being picked outranks the kind of character, so the × in 3×4 turns orange like its
            // digits instead of grape. The bubble writes 3×4 in orange and 6+6 in berry as well;
            // those colours tie each expression to its tiles.
            const Hue& hue = picked ? (row == 1 ? hues::orange : hues::berry) : (op ? hues::grape : *digitHue);
            drawTile(p, QRectF(board.left() + 16 + col * 72, board.top() + 16 + row * 72, 64, 64), ch, hue, 36, picked);
        }
    // The pair's equal value.
    const QRectF bubble(572, 120, 126, 130);
    QPainterPath b;
    b.addRoundedRect(bubble, 26, 26);
    // The tail begins 4 px and ends 6 px inside the bubble's left edge, so it overlaps the body
    // instead of merely touching it. simplified() then returns a path without crossing edges, used
    // for both the shadow and the outline.
    b.moveTo(bubble.left() + 4, bubble.top() + 60);
    b.lineTo(bubble.left() - 18, bubble.top() + 74);
    b.lineTo(bubble.left() + 6, bubble.top() + 84);
    drawSoftShadow(p, b.simplified(), {0, 4}, 6);
    p.setPen(QPen(hues::teal.dark, 2.5));
    p.setBrush(Qt::white);
    p.drawPath(b.simplified());
    TextStyle s;
    s.fill = hues::orange.base;
    s.outline = hues::orange.dark;
    s.outlineWidth = 2;
    s.shadow = Qt::transparent;
    drawText(p, QRectF(bubble.left(), bubble.top() + 10, bubble.width(), 36), Qt::AlignCenter, QStringLiteral("3×4"),
             labelFont(30), s);
    // One style object serves all three lines, so each line has to set again what the one before
    // changed. The equals sign drops the outline, and the last line needs its width put back to 2.
    s.fill = pal::ink;
    s.outlineWidth = 0;
    drawText(p, QRectF(bubble.left(), bubble.top() + 46, bubble.width(), 36), Qt::AlignCenter, QStringLiteral("="),
             labelFont(30), s);
    s.fill = hues::berry.base;
    s.outline = hues::berry.dark;
    s.outlineWidth = 2;
    drawText(p, QRectF(bubble.left(), bubble.top() + 82, bubble.width(), 36), Qt::AlignCenter, QStringLiteral("6+6"),
             labelFont(30), s);
    drawStar(p, QPointF(60, 70), 18, pal::sun, -10);
    drawSparkle(p, QPointF(660, 300), 12);
    drawCaption(p, MenuPicture::Elimination, QStringLiteral("等式消除"),
                QStringLiteral("找出相等的两个算式，消掉它们！"));
    return img;
}

// ------------------------------------------------------------ web page

QImage webPicture()
{
    QImage img = opaqueCanvas(kPicture, pal::skyBottom);
    QPainter p(&img);
    smooth(p);
    drawSkyBackground(p, QRectF(0, 0, kPicture.width(), kPicture.height()));
    // A browser window.
    const QRectF win(70, 40, 440, 320);
    QPainterPath frame;
    frame.addRoundedRect(win, 16, 16);
    drawSoftShadow(p, frame, {0, 6}, 9);
    p.setPen(QPen(hues::berry.dark, 2));
    p.setBrush(hues::berry.base);
    p.drawPath(frame);
    const QColor dots[] = {hues::cherry.base, pal::sun, hues::grass.base};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(dots[i]);
        p.drawEllipse(QPointF(win.left() + 22 + i * 20, win.top() + 18), 6, 6);
    }
    // The three buttons end 68 px from the window's left edge and the address bar starts at 90. It
    // has no border because the loop above leaves the pen switched off.
    const QRectF address(win.left() + 90, win.top() + 7, win.width() - 106, 22);
    p.setBrush(Qt::white);
    p.drawRoundedRect(address, 11, 11);
    TextStyle small;
    small.fill = pal::inkSoft;
    small.outlineWidth = 0;
    small.shadow = Qt::transparent;
    drawText(p, address.adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("卵石算盘 · 官方网站"),
             friendlyFont(15), small);
    // Leaves 8 px of the berry frame visible at the sides and the bottom, and 36 px at the top as
    // the title strip with the buttons and address bar.
    const QRectF page(win.left() + 8, win.top() + 36, win.width() - 16, win.height() - 44);
    p.setBrush(QColor(0xFF, 0xFB, 0xF2));
    p.drawRoundedRect(page, 10, 10);
    // The page: a banner and a few cards.
    QLinearGradient banner(page.topLeft(), page.topRight());
    banner.setColorAt(0, hues::sky.light);
    banner.setColorAt(1, hues::grass.light);
    p.setBrush(banner);
    p.drawRoundedRect(QRectF(page.left() + 14, page.top() + 14, page.width() - 28, 92), 10, 10);
    drawAbacus(p, QRectF(page.left() + 28, page.top() + 26, 80, 66));
    TextStyle head;
    head.fill = Qt::white;
    head.outline = hues::sky.textOutline;
    head.outlineWidth = 3;
    drawText(p, QRectF(page.left() + 120, page.top() + 14, page.width() - 140, 92), Qt::AlignCenter,
             QStringLiteral("卵石算盘"), labelFont(40, QFont::Black), head);
    const Hue* cards[] = {&hues::orange, &hues::teal, &hues::grape};
    for (int i = 0; i < 3; ++i) {
        // Cards are 124 wide at a step of 136, so the gaps are 12. The third ends at 14 + 272 +
        // 124 = 410 of the page's 424 px, which gives the same margin of 14 on both sides.
        const QRectF c(page.left() + 14 + i * 136, page.top() + 120, 124, 136);
        p.setPen(QPen(cards[i]->dark, 1.5));
        p.setBrush(cards[i]->light);
        p.drawRoundedRect(c, 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        for (int l = 0; l < 3; ++l)
            p.drawRoundedRect(QRectF(c.left() + 14, c.top() + 72 + l * 18, c.width() - 28 - l * 18, 8), 4, 4);
        drawStar(p, QPointF(c.center().x(), c.top() + 38), 22, pal::sun, i * 8);
    }
    // A globe beside the window.
    const QPointF gc(575, 240);
    const qreal gr = 100;
    QPainterPath globe;
    globe.addEllipse(gc, gr, gr);
    drawSoftShadow(p, globe, {0, 8}, 10);
    QRadialGradient sea(gc - QPointF(30, 40), gr * 1.4);
    sea.setColorAt(0, QColor(0x7F, 0xD0, 0xFF));
    sea.setColorAt(1, QColor(0x1C, 0x7C, 0xD0));
    p.setPen(QPen(QColor(0x12, 0x5A, 0xA0), 3));
    p.setBrush(sea);
    p.drawPath(globe);
    p.save();
    // The clip cuts land and grid lines off at the globe's edge. The two side parallels rely on
    // it: they run 90 px each way, while the disc is only about 89.3 px wide each way at 45 px
    // from its centre. restore() below lifts the clip again before the gloss and sparkles.
    p.setClipPath(globe);
    p.setPen(QPen(QColor(0x3C, 0x9A, 0x30), 2));
    p.setBrush(QColor(0x7E, 0xD0, 0x5A));
    QPainterPath land;
    land.moveTo(gc + QPointF(-70, -60));
    land.cubicTo(gc + QPointF(-20, -95), gc + QPointF(20, -50), gc + QPointF(-10, -20));
    land.cubicTo(gc + QPointF(-30, 10), gc + QPointF(-5, 40), gc + QPointF(-40, 60));
    land.cubicTo(gc + QPointF(-90, 40), gc + QPointF(-110, -20), gc + QPointF(-70, -60));
    p.drawPath(land);
    QPainterPath land2;
    land2.moveTo(gc + QPointF(30, -30));
    land2.cubicTo(gc + QPointF(80, -50), gc + QPointF(110, 10), gc + QPointF(70, 40));
    land2.cubicTo(gc + QPointF(50, 70), gc + QPointF(20, 30), gc + QPointF(30, -30));
    p.drawPath(land2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    // A narrow ellipse of full height suggests two meridians on the round surface, while the
    // straight lines below stand for the equator and a parallel on either side.
    p.drawEllipse(gc, gr * 0.45, gr);
    p.drawLine(gc + QPointF(-gr, 0), gc + QPointF(gr, 0));
    p.drawLine(gc + QPointF(-gr * 0.9, -gr * 0.45), gc + QPointF(gr * 0.9, -gr * 0.45));
    p.drawLine(gc + QPointF(-gr * 0.9, gr * 0.45), gc + QPointF(gr * 0.9, gr * 0.45));
    p.restore();
    drawGloss(p, globe, 0.4);
    drawSparkle(p, QPointF(660, 120), 12);
    drawSparkle(p, QPointF(520, 60), 8);
    drawCaption(p, MenuPicture::Web, QStringLiteral("访问网站"), QStringLiteral("去我们的网站看看更多好玩的！"));
    return img;
}

// ------------------------------------------------------------ column practice

QImage columnPicture()
{
    QImage img = opaqueCanvas(kPicture, pal::paper);
    QPainter p(&img);
    smooth(p);
    drawSceneBackground(p, QColor(0xFF, 0xE0, 0xD4), QColor(0xFF, 0xCB, 0xB8));
    // A page of squared exercise paper.
    const QRectF sheet(150, 22, 380, 348);
    QPainterPath sheetPath;
    sheetPath.addRoundedRect(sheet, 10, 10);
    drawSoftShadow(p, sheetPath, {4, 6}, 8);
    p.setPen(QPen(pal::paperEdge, 2));
    p.setBrush(QColor(0xFF, 0xFE, 0xF8));
    p.drawPath(sheetPath);
    const qreal cell = 60;
    const QPointF origin(sheet.left() + 40, sheet.top() + 34);
    p.setPen(QPen(QColor(0xB8, 0xD8, 0xF0), 1.2));
    // Six lines in each direction enclose five cells, hence the <= in the loop.
    for (int i = 0; i <= 5; ++i) {
        p.drawLine(QPointF(origin.x(), origin.y() + i * cell), QPointF(origin.x() + 5 * cell, origin.y() + i * cell));
        p.drawLine(QPointF(origin.x() + i * cell, origin.y()), QPointF(origin.x() + i * cell, origin.y() + 5 * cell));
    }
    TextStyle digit;
    digit.fill = pal::ink;
    digit.outlineWidth = 0;
    digit.shadow = Qt::transparent;
    // Centres a text in one grid cell, with column and row counted from 0 at the top left. It
    // captures the style by reference and overwrites its fill on each call, so a colour never
    // carries over to the next sign.
    auto put = [&](int col, int row, const QString& text, const QColor& colour, qreal px) {
        digit.fill = colour;
        drawText(p, QRectF(origin.x() + col * cell, origin.y() + row * cell, cell, cell), Qt::AlignCenter, text,
                 labelFont(px), digit);
    };
    // Carries above, the two numbers, the rule, the sum.
    put(2, 0, QStringLiteral("1"), hues::cherry.base, 24);
    put(3, 0, QStringLiteral("1"), hues::cherry.base, 24);
    const char* top = "357";
    const char* bottom = "268";
    const char* sum = "625";
    for (int i = 0; i < 3; ++i) {
        put(2 + i, 1, QString(QLatin1Char(top[i])), pal::ink, 42);
        put(2 + i, 2, QString(QLatin1Char(bottom[i])), pal::ink, 42);
        put(2 + i, 3, QString(QLatin1Char(sum[i])), hues::sky.dark, 42);
    }
    put(1, 2, QStringLiteral("+"), pal::ink, 42);
    p.setPen(QPen(pal::ink, 4, Qt::SolidLine, Qt::RoundCap));
    // Lies on the grid line between the second number and the sum. It starts just left of column
    // 1, so it passes under the plus sign too.
    p.drawLine(QPointF(origin.x() + cell * 0.9, origin.y() + 3 * cell),
               QPointF(origin.x() + 5 * cell - 6, origin.y() + 3 * cell));
    // A red circle of praise around the answer.
    p.setPen(QPen(alpha(hues::cherry.base, 200), 3.5));
    p.setBrush(Qt::NoBrush);
    // Surrounds the three digits of the sum: 10 px wider than columns 2 to 4 on each side, and
    // kept 4 px inside row 3 above and below so that it stays off the rule.
    p.drawEllipse(QRectF(origin.x() + 2 * cell - 10, origin.y() + 3 * cell + 4, 3 * cell + 20, cell - 8));

    // A yellow pencil lying across the corner.
    p.save();
    // The pencil is drawn lying along the x axis around this point, with its tip at x = 124. The
    // turn of -62 degrees goes counter-clockwise on the screen, so the tip ends up at the upper
    // right, near (648, 111).
    p.translate(590, 220);
    p.rotate(-62);
    QPainterPath body;
    body.addRect(QRectF(-110, -14, 190, 28));
    drawSoftShadow(p, body, {6, 4}, 6);
    QLinearGradient wood(0, -14, 0, 14);
    wood.setColorAt(0, pal::sun.lighter(120));
    wood.setColorAt(0.5, pal::sun);
    wood.setColorAt(1, pal::sunDark);
    p.setPen(QPen(pal::sunDark.darker(130), 1.5));
    p.setBrush(wood);
    p.drawPath(body);
    p.setBrush(QColor(0xF2, 0xC9, 0x9A));
    QPainterPath cone;
    cone.moveTo(80, -14);
    cone.lineTo(124, 0);
    cone.lineTo(80, 14);
    cone.closeSubpath();
    p.drawPath(cone);
    p.setBrush(pal::ink);
    QPainterPath lead;
    // The lead follows the slope of the wooden cone: 14 px before the tip, the cone's half width
    // is 14 × 14 / 44, about 4.5, which is the value used here.
    lead.moveTo(110, -4.5);
    lead.lineTo(124, 0);
    lead.lineTo(110, 4.5);
    lead.closeSubpath();
    p.drawPath(lead);
    p.setBrush(QColor(0xC8, 0xC8, 0xD0));
    p.drawRect(QRectF(-130, -14, 20, 28));
    p.setBrush(QColor(0xFF, 0x9A, 0xB0));
    // The rubber reaches to -128, 2 px over the metal band that starts at -130, so its rounded
    // corners leave no gap between the two.
    p.drawRoundedRect(QRectF(-152, -14, 24, 28), 6, 6);
    p.restore();
    drawStar(p, QPointF(100, 80), 26, pal::sun, -10);
    drawStar(p, QPointF(80, 140), 14, hues::berry.base, 12);
    drawCaption(p, MenuPicture::Column, QStringLiteral("列竖式计算"), QStringLiteral("一位一位算，进位借位都不怕！"));
    return img;
}

// ------------------------------------------------------------ shared pointer

// The program's pointing hand with its fingertip on tip, as if clicking.
void drawPointer(QPainter& p, QPointF tip, int side)
{
    const QImage hand = pointingHandPicture(side);
    p.drawImage(tip - QPointF(side * 11.0 / 32, side * 1.0 / 32), hand);
}

// ------------------------------------------------------------ multiplication blocks

// A square of the digit grid: cream with a dark digit, the way the game
// shows it, or sun yellow once the child has clicked it.
void drawDigitSquare(QPainter& p, const QRectF& r, QChar digit, bool picked)
{
    p.save();
    smooth(p);
    QPainterPath square;
    square.addRoundedRect(r, 9, 9);
    // The halo is centred and painted under the square, so it shows as a yellow ring around it and
    // does not tint the face.
    if (picked)
        drawSoftShadow(p, square, {0, 0}, 8, QColor(0xFF, 0xE8, 0x60, 230));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, picked ? hues::sun.light : QColor(0xFF, 0xFD, 0xF6));
    g.setColorAt(1, picked ? hues::sun.base : QColor(0xF1, 0xEA, 0xDA));
    p.setPen(QPen(picked ? hues::sun.dark : pal::paperEdge, 2));
    p.setBrush(g);
    p.drawPath(square);
    TextStyle ink;
    ink.fill = pal::ink;
    ink.outlineWidth = 0;
    ink.shadow = Qt::transparent;
    // The digit's size follows the square: the 48 px squares of the grid get a font of about 27
    // px.
    drawText(p, r, Qt::AlignCenter, QString(digit), labelFont(r.height() * 0.56), ink);
    p.restore();
}

QImage mulBlocksPicture()
{
    QImage img = opaqueCanvas(kPicture, pal::paper);
    QPainter p(&img);
    smooth(p);
    drawSceneBackground(p, QColor(0xE2, 0xF7, 0xC8), QColor(0xC4, 0xEB, 0xA0));
    // The still grid of digits in its wooden frame.
    const qreal cell = 54;
    // These must agree with the strings of digits below: six strings of seven characters. The
    // frame's size and both loops are computed from them.
    const int columns = 7, rows = 6;
    const QRectF frame(40, 20, columns * cell + 36, rows * cell + 36);
    drawWoodFrame(p, frame, 18);
    const QRectF inside = frame.adjusted(14, 14, -14, -14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD9, 0xC9, 0xA8));
    p.drawRoundedRect(inside.adjusted(-4, -4, 4, 4), 10, 10);
    const char* digits[] = {"2634913", "7522374", "1034128", "8551691", "9896499", "9189174"};
    // 3 4 1 2 on the third row, read left to right: 3 × 4 = 12.
    auto picked = [](int row, int col) { return row == 2 && col >= 2 && col <= 5; };
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            drawDigitSquare(p,
                            QRectF(inside.left() + col * cell + 3, inside.top() + row * cell + 3, cell - 6, cell - 6),
                            QChar::fromLatin1(digits[row][col]), picked(row, col));
    // The hand clicks the last digit of the equation.
    const QPointF lastDigit(inside.left() + 5 * cell + cell * 0.55, inside.top() + 2 * cell + cell * 0.62);
    drawPointer(p, lastDigit, 64);

    // The equation found, in a bubble beside the grid, with its tick.
    const QRectF bubble(468, 96, 218, 150);
    QPainterPath bp;
    bp.addRoundedRect(bubble, 26, 26);
    QPainterPath tail;
    tail.addPolygon(
        QPolygonF({QPointF(bubble.left() + 6, bubble.top() + 60), QPointF(bubble.left() - 20, bubble.top() + 80),
                   QPointF(bubble.left() + 6, bubble.top() + 94)}));
    tail.closeSubpath();
    // Uniting body and tail gives a single outline, so the border does not run across the place
    // where they join. The tail's base lies 6 px inside the bubble, and its tip is at y = 176,
    // level with the row of picked digits.
    const QPainterPath bubbleShape = bp.united(tail);
    drawSoftShadow(p, bubbleShape, {0, 4}, 6);
    p.setPen(QPen(hues::grass.dark, 2.5));
    p.setBrush(Qt::white);
    p.drawPath(bubbleShape);
    TextStyle eq;
    eq.fill = hues::orange.base;
    eq.outline = hues::orange.dark;
    eq.outlineWidth = 2;
    eq.shadow = Qt::transparent;
    drawText(p, QRectF(bubble.left(), bubble.top() + 14, bubble.width(), 60), Qt::AlignCenter,
             QStringLiteral("3 4 1 2"), labelFont(34), eq);
    eq.fill = hues::grass.dark;
    eq.outline = Qt::white;
    eq.outlineWidth = 0;
    // The box is 40 px narrower than the bubble, which moves the centred text 20 px to the left
    // and makes room for the tick at the right.
    drawText(p, QRectF(bubble.left(), bubble.top() + 74, bubble.width() - 40, 60), Qt::AlignCenter,
             QStringLiteral("3×4=12"), labelFont(32), eq);
    drawTick(p, QPointF(bubble.right() - 56, bubble.top() + 90), 32, hues::grass.base);
    drawStar(p, QPointF(640, 300), 22, pal::sun, 8);
    drawStar(p, QPointF(520, 320), 13, pal::sun, -12);
    drawSparkle(p, QPointF(690, 60), 10);
    drawCaption(p, MenuPicture::MulBlocks, QStringLiteral("乘法方块"),
                QStringLiteral("点出连着的数字，组成乘法算式！"));
    return img;
}

// ------------------------------------------------------------ memory game

// An item of the board on a little tag, with its dot on the inner side.
void drawLinkItem(QPainter& p, QPointF dot, const QString& text, bool leftColumn, const Hue& hue)
{
    p.save();
    smooth(p);
    const QRectF tag
        = leftColumn ? QRectF(dot.x() - 152, dot.y() - 27, 134, 54) : QRectF(dot.x() + 18, dot.y() - 27, 134, 54);
    QPainterPath shape;
    shape.addRoundedRect(tag, 16, 16);
    drawSoftShadow(p, shape, {0, 3}, 4);
    p.setPen(QPen(hue.dark, 2.5));
    p.setBrush(Qt::white);
    p.drawPath(shape);
    TextStyle t;
    t.fill = hue.dark;
    t.outlineWidth = 0;
    t.shadow = Qt::transparent;
    drawText(p, tag, Qt::AlignCenter, text, labelFont(30), t);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(hues::sky.dark);
    p.drawEllipse(dot, 7.5, 7.5);
    p.restore();
}

QImage memoryPicture()
{
    QImage img = opaqueCanvas(kPicture, pal::paper);
    QPainter p(&img);
    smooth(p);
    drawSceneBackground(p, QColor(0xDD, 0xF0, 0xFF), QColor(0xC0, 0xE2, 0xFF));
    // The board: a cream card with a blue rim, as in the game.
    const QRectF board(96, 18, 420, 358);
    drawPanel(p, board, hues::sky, 22);
    // The tags reach 152 px outwards from the dots, so the columns span 110 to 244 and 368 to 502.
    // That leaves 14 px to the board's edge on either side.
    const qreal leftDot = 262, rightDot = 350;
    const qreal rowY[] = {66, 148, 230, 312};
    const char16_t* left[] = {u"6 × 7", u"3/4", u"2⁵", u"5π"};
    const char16_t* right[] = {u"32", u"42", u"15.7", u"0.75"};
    const Hue* hue[] = {&hues::orange, &hues::teal, &hues::grape, &hues::berry};
    // For each item on the right, the index of its partner on the left: 32 belongs to 2⁵ (2), 42
    // to 6 × 7 (0), 15.7 to 5π (3) and 0.75 to 3/4 (1). Matching items so get the same colour.
    // Reordering either column means working this out again.
    const int rightHue[] = {2, 0, 3, 1};
    // Two pairs already joined; the child is drawing the third.
    auto line = [&](QPointF a, QPointF b, const QColor& colour) {
        p.setPen(QPen(QColor(255, 255, 255, 220), 9, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(colour, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    };
    // The right-hand index is the row of the partner, not the same row: 6 × 7 goes to 42 in row 1,
    // and 3/4 to 0.75 in row 3. All lines are painted before the items, so the dots cover their
    // ends.
    line({leftDot, rowY[0]}, {rightDot, rowY[1]}, QColor(0x1E, 0x5B, 0xE8));
    line({leftDot, rowY[1]}, {rightDot, rowY[3]}, QColor(0x1E, 0x5B, 0xE8));
    // Stops 6 px left of and 10 px below the dot of 32, the partner of 2⁵, so the third line looks
    // almost finished. The same point places the hand, which keeps the line's end under the
    // fingertip.
    const QPointF pointer(rightDot - 6, rowY[0] + 10);
    line({leftDot, rowY[2]}, pointer, QColor(0x1E, 0x5B, 0xE8, 200));
    for (int i = 0; i < 4; ++i) {
        drawLinkItem(p, {leftDot, rowY[i]}, QString::fromUtf16(left[i]), true, *hue[i]);
        drawLinkItem(p, {rightDot, rowY[i]}, QString::fromUtf16(right[i]), false, *hue[rightHue[i]]);
    }
    drawPointer(p, pointer, 60);
    // The countdown beside the board, and the facts to remember after it.
    const QRectF clock(548, 26, 140, 60);
    drawPanel(p, clock, hues::orange, 18);
    TextStyle ink;
    ink.fill = pal::ink;
    ink.outlineWidth = 0;
    ink.shadow = Qt::transparent;
    drawText(p, clock, Qt::AlignCenter, QStringLiteral("58 秒"), labelFont(28), ink);
    const QRectF facts(548, 110, 140, 200);
    drawPanel(p, facts, hues::grass, 18);
    ink.fill = hues::grass.dark;
    drawText(p, QRectF(facts.left(), facts.top() + 10, facts.width(), 40), Qt::AlignCenter, QStringLiteral("记一记"),
             friendlyFont(26), ink);
    ink.fill = pal::ink;
    // Lists the two joined pairs and the one being drawn. The fourth, 5π with 15.7, is a rounded
    // value and does not appear here.
    const char16_t* lines[] = {u"6×7=42", u"2⁵=32", u"3/4=0.75"};
    for (int i = 0; i < 3; ++i) {
        const qreal y = facts.top() + 58 + i * 44;
        p.setPen(QPen(alpha(hues::grass.base, 120), 1.5));
        p.drawLine(QPointF(facts.left() + 14, y + 38), QPointF(facts.right() - 14, y + 38));
        drawText(p, QRectF(facts.left(), y, facts.width(), 38), Qt::AlignCenter, QString::fromUtf16(lines[i]),
                 labelFont(22), ink);
    }
    drawStar(p, QPointF(560, 350), 18, pal::sun, 10);
    drawSparkle(p, QPointF(36, 350), 10);
    drawSparkle(p, QPointF(690, 20), 9);
    drawCaption(p, MenuPicture::Memory, QStringLiteral("记忆连连看"), QStringLiteral("把相等的两边连起来，再记一记！"));
    return img;
}

// ------------------------------------------------------------ matchsticks

void drawMatch(QPainter& p, QPointF a, QPointF b, qreal opacity = 1.0)
{
    p.save();
    smooth(p);
    p.setOpacity(opacity);
    const QLineF line(a, b);
    p.translate(a);
    // QLineF measures angles counter-clockwise and the painter turns clockwise, hence the minus
    // sign. A line straight down has an angle of 270, and turning by -270 points the x axis down
    // as wanted.
    p.rotate(-line.angle());
    const qreal len = line.length();
    // The wood ends 10 px short of b and the head covers the last 17, so they overlap by 7 px. The
    // head is painted second and hides the end of the stick.
    const QRectF stick(0, -4.5, len - 10, 9);
    QLinearGradient wood(0, -4.5, 0, 4.5);
    wood.setColorAt(0, QColor(0xFF, 0xE8, 0xB8));
    wood.setColorAt(1, QColor(0xD8, 0xA8, 0x62));
    p.setPen(QPen(QColor(0xA0, 0x70, 0x38), 1.2));
    p.setBrush(wood);
    p.drawRoundedRect(stick, 3, 3);
    QRadialGradient head(QPointF(len - 9, -2.5), 10);
    head.setColorAt(0, QColor(0xFF, 0x7A, 0x5A));
    head.setColorAt(1, QColor(0xC8, 0x22, 0x18));
    p.setPen(QPen(QColor(0x8A, 0x14, 0x0E), 1.2));
    p.setBrush(head);
    p.drawEllipse(QRectF(len - 17, -7.5, 17, 15));
    p.restore();
}

// The seven segments of a digit cell, as (from, to) in a 0..1 x 0..2 frame.
struct MatchSegment {
    char name;
    QPointF a, b;
};

// Looks a segment up by its letter, a to g, and gives null for any other. The table is static, so
// the pointer stays valid after the return. All segments run left to right or top to bottom, which
// puts the match heads at the right or lower end.
const MatchSegment* matchSegment(char name)
{
    static const MatchSegment all[]
        = {{'a', {0, 0}, {1, 0}}, {'b', {1, 0}, {1, 1}}, {'c', {1, 1}, {1, 2}}, {'d', {0, 2}, {1, 2}},
           {'e', {0, 1}, {0, 2}}, {'f', {0, 0}, {0, 1}}, {'g', {0, 1}, {1, 1}}};
    for (const MatchSegment& seg : all)
        if (seg.name == name)
            return &seg;
    return nullptr;
}

// Ends of a segment's stick in a cell at `at` of size s; a small gap at each
// end keeps neighbouring sticks apart.
QLineF matchStick(QPointF at, qreal s, char name)
{
    const MatchSegment* seg = matchSegment(name);
    // The gap of 4 px goes along the stick: sideways if both ends have the same height, otherwise
    // up and down. With s = 82, segment b of a digit at (70, 110) runs from (152, 114) to (152,
    // 188).
    const QPointF gap = seg->a.y() == seg->b.y() ? QPointF(4, 0) : QPointF(0, 4);
    return {at + seg->a * s + gap, at + seg->b * s - gap};
}

// A seven-segment digit of sticks; the `glowing` stick is the one to move.
void drawMatchDigit(QPainter& p, QPointF at, qreal s, const char* segments, char glowing = 0)
{
    for (const char* name = segments; *name; ++name) {
        const QLineF stick = matchStick(at, s, *name);
        if (*name == glowing) {
            QPainterPath glow;
            glow.moveTo(stick.p1());
            glow.lineTo(stick.p2());
            // A bare line encloses no area, so it is first widened into a round-capped shape 20 px
            // across, and the glow is made from that. It is painted just before its own stick,
            // which therefore stays clear on top.
            drawSoftShadow(p, QPainterPathStroker(QPen(Qt::black, 20, Qt::SolidLine, Qt::RoundCap)).createStroke(glow),
                           {0, 0}, 10, QColor(0xFF, 0xE8, 0x60, 220));
        }
        drawMatch(p, stick.p1(), stick.p2());
    }
}

QImage matchstickPicture()
{
    QImage img = opaqueCanvas(kPicture, pal::woodDark);
    QPainter p(&img);
    smooth(p);
    // A dark slate for the sticks to stand out on.
    QRadialGradient slate(QPointF(360, 190), 430);
    slate.setColorAt(0, QColor(0x4A, 0x3C, 0x6E));
    slate.setColorAt(1, QColor(0x2A, 0x20, 0x46));
    p.fillRect(area(img), slate);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        // The remainders scatter the specks without a random generator, so each run paints the
        // same picture. Speck 1, for example, gets opacity 67, centre (173, 97) and radius 2.5.
        // Heights stay below 380, clear of the caption.
        p.setBrush(QColor(255, 255, 255, 30 + (i * 37) % 60));
        p.drawEllipse(QPointF((i * 173) % 719, (i * 97) % 380), 1.5 + (i % 3), 1.5 + (i % 3));
    }
    const qreal s = 82;
    const qreal y = 110;
    // The puzzle 6 + 4 = 4: moving the 6's middle stick up to its right turns
    // the 6 into 0, and 0 + 4 = 4 holds.
    const QPointF six(70, y);
    // Without b the six sticks make a 6; taking away g and adding b leaves a, b, c, d, e and f, a
    // 0. The g comes last in the string so that its glow lies over the neighbouring sticks.
    drawMatchDigit(p, six, s, "acdefg", 'g');
    // Where the stick goes: the empty upper right place, dashed.
    const QLineF place = matchStick(six, s, 'b');
    p.setPen(QPen(QColor(0xFF, 0xF0, 0x90), 3, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(place.p1().x() - 6, place.p1().y(), 12, place.length()), 6, 6);
    // A curved arrow from the glowing stick, out round the right, to its new place.
    p.setPen(QPen(QColor(0xFF, 0xF0, 0x90), 3, Qt::SolidLine, Qt::RoundCap));
    // Starts just beyond the head of the glowing stick, at (158, 202), swings out towards (200,
    // 188) and ends beside the dashed place at (164, 145). The bend stays left of x = 210, where
    // the plus sign begins.
    const QPointF from(place.p2().x() + 6, y + s + 10);
    const QPointF bend(place.p2().x() + 48, y + s - 4);
    const QPointF to(place.p1().x() + 12, place.center().y() - 6);
    QPainterPath arrow(from);
    arrow.quadTo(bend, to);
    p.drawPath(arrow);
    // A quadratic curve arrives at its end along the line from its control point. The line back to
    // bend therefore gives the arrow's direction, and turning it 28 degrees either way gives the
    // two barbs.
    const QLineF back(to, bend);
    for (qreal turn : {-28.0, 28.0}) {
        QLineF barb = back;
        // Changing the length or the angle of a QLineF keeps its first point, so both barbs stay
        // attached to the arrow's tip.
        barb.setLength(13);
        barb.setAngle(back.angle() + turn);
        p.drawLine(barb);
    }

    // The plus sign, the 4, the equals sign and the 4.
    drawMatch(p, QPointF(210, y + s), QPointF(290, y + s));
    drawMatch(p, QPointF(250, y + s - 40), QPointF(250, y + s + 40));
    // The second number and the result use the same segments, which is what makes 0 + 4 = 4 hold
    // once the stick has moved.
    drawMatchDigit(p, QPointF(320, y), s, "bcfg");
    drawMatch(p, QPointF(440, y + s - 16), QPointF(520, y + s - 16));
    drawMatch(p, QPointF(440, y + s + 16), QPointF(520, y + s + 16));
    drawMatchDigit(p, QPointF(560, y), s, "bcfg");

    TextStyle note;
    note.fill = QColor(0xFF, 0xF0, 0x90);
    note.outline = QColor(0x2A, 0x20, 0x46);
    note.outlineWidth = 3;
    drawText(p, QRectF(250, 20, 440, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("移动一根，等式成立！"),
             friendlyFont(30), note);
    drawStar(p, QPointF(660, 340), 18, pal::sun, 8);
    drawSparkle(p, QPointF(40, 340), 10);
    drawCaption(p, MenuPicture::Matchstick, QStringLiteral("火柴棒游戏"), QStringLiteral("动动小火柴，错的变成对的！"));
    return img;
}

} // namespace

// Paints and delivers the pictures one after another, each image being built in the call that
// passes it on. A new picture needs a scene function and a line here, and its enumerator needs a
// case in menuHue to get a caption colour of its own.
void drawMenuPictures(ArtSink& sink)
{
    sink.bitmap(pics::MenuPictureMixed, mixedPicture());
    sink.bitmap(pics::MenuPictureCards, cardsPicture());
    sink.bitmap(pics::MenuPictureElimination, eliminationPicture());
    sink.bitmap(pics::MenuPictureWeb, webPicture());
    sink.bitmap(pics::MenuPictureColumn, columnPicture());
    sink.bitmap(pics::MenuPictureMulBlocks, mulBlocksPicture());
    // The picture id says LinkMatch where the enumerator and the scene function say Memory; all
    // three belong to the same module.
    sink.bitmap(pics::MenuPictureLinkMatch, memoryPicture());
    sink.bitmap(pics::MenuPictureMatchstick, matchstickPicture());
}
