#include "ArtSink.h"
#include "ArtStyle.h"
#include "platform/core/PlayArea.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cstdint>

// The 24 card game: a green felt card table with a wooden rim, cream panels
// for the texts the screen writes, its four own command buttons and the
// right / wrong marks, the keyboard's ring. Panel rectangles are the screen's own layout.
namespace {

using namespace art;

const QSize kScreenSize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
const QSize kCardSize(71, 96);

const QRectF kTitlePanel(5, 5, 230, 94);
// The score texts run from the panel's top nearly to its bottom, so the cream
// reaches a little past the panel and the band below starts a little lower.
const QRectF kScorePanel(5, 103, 230, 198);
const QRectF kTablePanel(245, 5, 420, 280);
const QRectF kListPanel(675, 5, 300, 280);
const QRectF kExpressionBand(5, 302, 970, 213);
const QRectF kExpressionLine(16, 409, 949, 99); // the texts under the row of slots
const QRectF kHelpPanel(5, 525, 230, 120);
const QRectF kTileTray(244, 529, 447, 112);
const qreal kRailTop = 650; // the wooden edge the buttons sit on

const QColor kFeltDark(0x15, 0x5A, 0x34);
const QColor kFelt(0x1E, 0x74, 0x44);
const QColor kFeltLight(0x2C, 0x8C, 0x55);
const QColor kRightGreen(0x3C, 0xB0, 0x4A);
const QColor kWrongRed(0xE5, 0x3B, 0x35);

// Felt: a soft light in the middle and a fine fixed speckle, so it reads as
// cloth and not as a flat fill.
void drawFelt(QPainter& p, const QPainterPath& area, const QColor& middle, const QColor& edge, quint32 seed)
{
    p.save();
    const QRectF r = area.boundingRect();
    QRadialGradient light(r.center(), std::max(r.width(), r.height()) * 0.65);
    light.setColorAt(0, middle);
    light.setColorAt(1, edge);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(area);
    p.setClipPath(area);
    std::uint32_t state = seed;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const int dots = int(r.width() * r.height() / 18);
    for (int i = 0; i < dots; ++i) {
        const qreal x = r.left() + (next() % 10000) / 10000.0 * r.width();
        const qreal y = r.top() + (next() % 10000) / 10000.0 * r.height();
        const bool light = next() % 2;
        p.setBrush(light ? QColor(255, 255, 255, 14) : QColor(0, 0, 0, 18));
        p.drawRect(QRectF(x, y, 1, 1));
    }
    p.restore();
}

QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A felt area framed by polished wood, like the top of a card table.
void drawFeltTable(QPainter& p, const QRectF& outer, qreal rim, quint32 seed)
{
    const QPainterPath frame = rounded(outer, 14);
    drawSoftShadow(p, frame, {0, 4}, 6);
    QLinearGradient wood(outer.topLeft(), outer.bottomLeft());
    wood.setColorAt(0, pal::wood.lighter(118));
    wood.setColorAt(1, pal::wood.darker(112));
    p.setPen(QPen(pal::woodDark, 1.5));
    p.setBrush(wood);
    p.drawPath(frame);
    const QRectF inner = outer.adjusted(rim, rim, -rim, -rim);
    const QPainterPath cloth = rounded(inner, 14 - rim / 2);
    drawFelt(p, cloth, kFeltLight, kFelt, seed);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1.5));
    p.drawPath(cloth);
}

void drawTitle(QPainter& p)
{
    drawPanel(p, kTitlePanel.adjusted(1, 1, -1, -2), hues::sky, 16);
    TextStyle title;
    title.fill = pal::titleRed;
    title.outline = Qt::white;
    title.outlineWidth = 4;
    drawFittedText(p, kTitlePanel.adjusted(14, 8, -14, -34), QStringLiteral("算 24 点"), labelFont(44), 44, title);

    // A row of the four suits under the title.
    const QString suits[] = {QStringLiteral("♠"), QStringLiteral("♥"), QStringLiteral("♣"), QStringLiteral("♦")};
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    for (int i = 0; i < 4; ++i) {
        TextStyle suit;
        suit.fill = (i % 2) ? QColor(0xD0, 0x1E, 0x2A) : pal::ink;
        suit.outlineWidth = 0;
        suit.shadow = Qt::transparent;
        drawText(p, QRectF(kTitlePanel.center().x() - 64 + i * 32, kTitlePanel.bottom() - 36, 32, 26), Qt::AlignCenter,
                 suits[i], font, suit);
    }
}

// Faint ruled lines behind the problem rows, one per row of 20 pixels.
void drawListPanel(QPainter& p)
{
    drawPanel(p, kListPanel.adjusted(0, 0, 0, -2), hues::sky, 14);
    p.save();
    p.setPen(QPen(QColor(0x8F, 0xB8, 0xD8, 90), 1));
    for (int row = 1; row <= 13; ++row) {
        const qreal y = 15 + 20 * row + 0.5;
        p.drawLine(QPointF(684, y), QPointF(796, y));
    }
    p.restore();
}

void drawExpressionBand(QPainter& p)
{
    drawFeltTable(p, kExpressionBand, 6, 0x2477);
    // A cream paper strip under the slots, where the expression is written.
    const QPainterPath strip = rounded(kExpressionLine, 10);
    QLinearGradient paper(kExpressionLine.topLeft(), kExpressionLine.bottomLeft());
    paper.setColorAt(0, QColor(0xFF, 0xFD, 0xF4));
    paper.setColorAt(1, pal::paper);
    p.setPen(QPen(pal::paperEdge.darker(115), 1.5));
    p.setBrush(paper);
    p.drawPath(strip);
}

void drawBottomRail(QPainter& p)
{
    const QRectF rail(0, kRailTop, kScreenSize.width(), kScreenSize.height() - kRailTop);
    QLinearGradient wood(rail.topLeft(), rail.bottomLeft());
    wood.setColorAt(0, pal::wood.lighter(120));
    wood.setColorAt(0.15, pal::wood);
    wood.setColorAt(1, pal::woodDark);
    p.setPen(Qt::NoPen);
    p.setBrush(wood);
    p.drawRect(rail);
    p.setPen(QPen(QColor(0xFF, 0xE4, 0xB8, 110), 1));
    p.drawLine(QPointF(0, kRailTop + 0.5), QPointF(kScreenSize.width(), kRailTop + 0.5));
    p.setPen(QPen(QColor(pal::woodDark.red(), pal::woodDark.green(), pal::woodDark.blue(), 70), 1.2));
    for (int i = 0; i < 4; ++i) {
        const qreal y = kRailTop + 12 + i * 10;
        p.drawLine(QPointF(0, y), QPointF(kScreenSize.width(), y + (i % 2 ? 2 : -2)));
    }
}

QImage drawBackground()
{
    QImage image = opaqueCanvas(kScreenSize, kFeltDark);
    QPainter p(&image);
    smooth(p);
    drawFelt(p, rounded(QRectF(QPointF(0, 0), QSizeF(kScreenSize)), 0), kFelt, kFeltDark, 0x0981);
    drawBottomRail(p);
    drawTitle(p);
    drawPanel(p, kScorePanel, hues::orange, 12);
    drawFeltTable(p, kTablePanel.adjusted(-4, -2, 4, 4), 5, 0x0024);
    drawListPanel(p);
    drawExpressionBand(p);
    drawPanel(p, kHelpPanel, hues::grass, 12);
    drawFeltTable(p, kTileTray, 5, 0x0060);
    drawSparkle(p, {940, 560}, 9);
    drawStar(p, {915, 600}, 8, pal::sun, 12);
    drawSparkle(p, {752, 548}, 6);
    return image;
}

// The canvas behind a carried card: the table's felt, so its rounded corners
// blend in wherever it is carried.
QImage drawDragCanvas() { return opaqueCanvas(kCardSize, kFeltLight); }

// "No solution": a white card with a cross.
QImage iconNoSolution(int s)
{
    QImage icon = clearCanvas({s, s});
    QPainter p(&icon);
    smooth(p);
    const QRectF card(s * 0.2, s * 0.05, s * 0.6, s * 0.9);
    p.setPen(QPen(Qt::white, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card, s * 0.1, s * 0.1);
    const QPointF c = card.center();
    const qreal d = s * 0.14;
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    return icon;
}

// "Restore": a card with an arrow curving back into it.
QImage iconPutBack(int s)
{
    QImage icon = clearCanvas({s, s});
    QPainter p(&icon);
    smooth(p);
    QPen pen(Qt::white, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF card(s * 0.46, s * 0.06, s * 0.46, s * 0.66);
    p.drawRoundedRect(card, s * 0.08, s * 0.08);
    QPainterPath arrow;
    arrow.moveTo(s * 0.16, s * 0.94);
    arrow.quadTo(s * 0.08, s * 0.42, s * 0.40, s * 0.40);
    p.drawPath(arrow);
    QPainterPath head;
    head.moveTo(s * 0.54, s * 0.40);
    head.lineTo(s * 0.32, s * 0.24);
    head.lineTo(s * 0.32, s * 0.56);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(head);
    return icon;
}

// The keyboard's place on the table: a golden ring just round a card, with a
// dark edge on either side so it shows on the felt, on white cards and on the
// cream paper alike, and a sparkle on its corner.
QImage drawKeyCursor()
{
    const qreal margin = 4;
    QImage image = clearCanvas(kCardSize + QSize(2 * margin, 2 * margin));
    QPainter p(&image);
    smooth(p);
    const QRectF ring = QRectF(QPointF(0, 0), QSizeF(image.size())).adjusted(3.5, 3.5, -3.5, -3.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pal::ink, 7));
    p.drawRoundedRect(ring, 8, 8);
    p.setPen(QPen(pal::sun, 4.5));
    p.drawRoundedRect(ring, 8, 8);
    drawSparkle(p, {image.width() - 8.0, 8.0}, 6);
    return image;
}

// A round badge with a white outline and a soft shadow, the mark inside drawn
// by `glyph` as a path in the unit box.
QImage drawBadge(int side, const QColor& colour, const QPainterPath& glyph, qreal strokeFraction)
{
    QImage image = clearCanvas({side, side});
    QPainter p(&image);
    smooth(p);
    const qreal margin = side * 0.08;
    const QRectF disc(margin, margin * 0.7, side - 2 * margin, side - 2 * margin);
    QPainterPath circle;
    circle.addEllipse(disc);
    if (side >= 40)
        drawSoftShadow(p, circle, {0, side * 0.03}, side * 0.04);
    QRadialGradient fill(disc.center() - QPointF(disc.width() * 0.2, disc.height() * 0.25), disc.width() * 0.8);
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour.darker(110));
    p.setPen(QPen(Qt::white, std::max(1.5, side * 0.045)));
    p.setBrush(fill);
    p.drawEllipse(disc);
    if (side >= 40)
        drawGloss(p, circle, 0.4);
    QTransform toDisc;
    toDisc.translate(disc.left(), disc.top());
    toDisc.scale(disc.width(), disc.height());
    QPen pen(Qt::white, disc.width() * strokeFraction, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(toDisc.map(glyph));
    return image;
}

QPainterPath checkGlyph()
{
    QPainterPath tick;
    tick.moveTo(0.27, 0.52);
    tick.lineTo(0.44, 0.69);
    tick.lineTo(0.74, 0.33);
    return tick;
}

QPainterPath crossGlyph()
{
    QPainterPath cross;
    cross.moveTo(0.32, 0.32);
    cross.lineTo(0.68, 0.68);
    cross.moveTo(0.68, 0.32);
    cross.lineTo(0.32, 0.68);
    return cross;
}

QImage drawLargeMark(const QColor& colour, const QPainterPath& glyph, bool withStars)
{
    QImage mark = drawBadge(120, colour, glyph, 0.13);
    if (withStars) {
        QPainter p(&mark);
        smooth(p);
        drawStar(p, {104, 16}, 10, pal::sun, 15);
        drawSparkle(p, {14, 100}, 7);
    }
    return mark;
}

} // namespace

PEBBLE_ART(drawCardGameTable)
{
    sink.bitmap(pics::CardsBackground, drawBackground());
    sink.bitmap(pics::CardsDragCanvas, drawDragCanvas());
}

PEBBLE_ART(drawCardGameButtons)
{
    constexpr int iconSide = 18;
    addButtonSkins(sink, moduleButton(QStringLiteral("返回"), hues::sky, iconArrowBack(iconSide)),
                   pics::CardsBackNormal, pics::CardsBackDown, pics::CardsBackOver);
    addButtonSkins(sink, moduleButton(QStringLiteral("新游戏"), hues::orange, iconRestart(iconSide)),
                   pics::CardsNewGameNormal, pics::CardsNewGameDown, pics::CardsNewGameOver);
    addButtonSkins(sink, moduleButton(QStringLiteral("无解"), hues::grape, iconNoSolution(iconSide)),
                   pics::CardsNoSolutionNormal, pics::CardsNoSolutionDown, pics::CardsNoSolutionOver);
    addButtonSkins(sink, moduleButton(QStringLiteral("还原"), hues::teal, iconPutBack(iconSide)),
                   pics::CardsRestoreNormal, pics::CardsRestoreDown, pics::CardsRestoreOver);
}

PEBBLE_ART(drawCardGameMarks)
{
    sink.png(pics::CardsKeyCursor, drawKeyCursor());
    sink.png(pics::CardsRightMark, drawLargeMark(kRightGreen, checkGlyph(), true));
    sink.png(pics::CardsWrongMark, drawLargeMark(kWrongRed, crossGlyph(), false));
    sink.png(pics::CardsListRightMark, drawBadge(20, kRightGreen, checkGlyph(), 0.15));
    sink.png(pics::CardsListWrongMark, drawBadge(20, kWrongRed, crossGlyph(), 0.15));
}
