#include "ArtSink.h"
#include "ArtStyle.h"

#include <QLinearGradient>
#include <QRadialGradient>

// The multiplication block game: a wooden tray holding the 10 x 10 board of
// blocks, a title, the status card with its three labels, the equation card
// and the message card. The rectangles are the screen's own layout: the board
// at 8-608, the numbers of the status card from x 760,
// equations in 618-973 x 213-493, messages in 618-973 x 500-608.
namespace {

using namespace art;

const QSize kScreenSize(981, 699);
const QRectF kBoard(8, 8, 600, 600);
const QRectF kTitlePanel(620, 6, 351, 80);
const QRectF kStatusPanel(620, 90, 351, 120);
const QRectF kEquationPanel(620, 213, 351, 279);
const QRectF kMessagePanel(620, 497, 351, 113);
const QRectF kButtonShelf(14, 624, 957, 60);
const QColor kTray(0x2F, 0x7F, 0x86);
const QColor kTrayLight(0x4A, 0x9F, 0xA5);

QPainterPath rounded(const QRectF& r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// The tray: a wooden frame round a deep teal floor with a faint slot for
// every cell, which shows while blocks vanish and fall.
void drawBoardTray(QPainter& p)
{
    drawWoodFrame(p, kBoard.adjusted(-7, -7, 7, 7), 12);
    p.save();
    smooth(p);
    QRadialGradient floor(kBoard.center(), kBoard.width() * 0.75);
    floor.setColorAt(0, kTrayLight);
    floor.setColorAt(1, kTray);
    p.setPen(QPen(pal::woodDark, 1.5));
    p.setBrush(floor);
    p.drawPath(rounded(kBoard.adjusted(-1, -1, 1, 1), 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r)
            p.drawRoundedRect(QRectF(kBoard.left() + c * 60 + 4, kBoard.top() + r * 60 + 4, 52, 52), 6, 6);
    p.restore();
}

void drawTitle(QPainter& p)
{
    drawPanel(p, kTitlePanel, hues::teal, 16);
    TextStyle title;
    title.fill = pal::titleRed;
    title.outline = Qt::white;
    title.outlineWidth = 4;
    drawFittedText(p, kTitlePanel.adjusted(92, 8, -14, -8), QStringLiteral("乘法方块"), labelFont(42), 42, title);

    // Three little blocks reading 3 × 4 beside the title.
    const QString digits[] = {QStringLiteral("3"), QStringLiteral("×"), QStringLiteral("4")};
    const QColor faces[] = {QColor(220, 220, 220), pal::sun, QColor(220, 220, 220)};
    for (int i = 0; i < 3; ++i) {
        const QRectF block(kTitlePanel.left() + 14 + i * 25, kTitlePanel.top() + 20 + (i == 1 ? 8 : 0), 24, 24);
        p.save();
        smooth(p);
        p.setPen(QPen(pal::ink, 1.2));
        p.setBrush(faces[i]);
        p.drawRoundedRect(block, 4, 4);
        p.restore();
        TextStyle digit;
        digit.fill = i == 1 ? pal::ink : QColor(0, 150, 0);
        digit.outlineWidth = 0;
        digit.shadow = Qt::transparent;
        drawText(p, block, Qt::AlignCenter, digits[i], labelFont(17), digit);
    }
    drawStar(p, QPointF(kTitlePanel.right() - 16, kTitlePanel.top() + 16), 8, pal::sun, 12);
    drawSparkle(p, QPointF(kTitlePanel.left() + 88, kTitlePanel.bottom() - 14), 5, pal::sun);
}

// A target: the green digit blocks the levels ask for.
void drawTarget(QPainter& p, QPointF centre, qreal radius)
{
    p.save();
    smooth(p);
    p.setPen(QPen(pal::ink, 1.2));
    const QColor rings[] = {QColor(0x3C, 0xB0, 0x4A), Qt::white, QColor(0x3C, 0xB0, 0x4A)};
    for (int i = 0; i < 3; ++i) {
        const qreal r = radius * (1.0 - i * 0.32);
        p.setBrush(rings[i]);
        p.drawEllipse(centre, r, r);
    }
    p.restore();
}

void drawStatus(QPainter& p)
{
    drawPanel(p, kStatusPanel, hues::teal, 16);
    TextStyle label;
    label.fill = pal::ink;
    label.outline = Qt::white;
    label.outlineWidth = 3;
    const QFont font = friendlyFont(22);
    // Lines centred where the screen writes the level, life and targets.
    const qreal levelY = 110.5, lifeY = 147, targetY = 182;
    drawStar(p, QPointF(646, levelY), 11, pal::sun, 0);
    drawText(p, QRectF(664, levelY - 16, 92, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("关卡"), font,
             label);
    drawHeart(p, QPointF(646, lifeY + 1), 20, pal::rose);
    drawText(p, QRectF(664, lifeY - 16, 92, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("生命值"), font,
             label);
    drawTarget(p, QPointF(646, targetY), 10);
    drawText(p, QRectF(664, targetY - 16, 92, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("目标"), font,
             label);
}

void drawEquationPanel(QPainter& p)
{
    drawPanel(p, kEquationPanel, hues::orange, 16);
    p.save();
    smooth(p);
    // A strip for the digits being selected, and faint ruled lines for the equations.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE2, 0xB0, 150));
    p.drawRoundedRect(QRectF(632, 216, 323, 24), 8, 8);
    p.setPen(QPen(QColor(0xE8, 0xC2, 0x8A, 120), 1));
    for (int i = 1; i < 9; ++i) {
        const qreal y = 241 + 28 * i + 0.5;
        p.drawLine(QPointF(640, y), QPointF(951, y));
    }
    p.restore();
}

void drawMessagePanel(QPainter& p) { drawPanel(p, kMessagePanel, hues::grass, 16); }

// A long wooden shelf the command buttons stand on.
void drawShelf(QPainter& p)
{
    p.save();
    smooth(p);
    const QPainterPath shelf = rounded(kButtonShelf, 14);
    drawSoftShadow(p, shelf, {0, 4}, 6);
    QLinearGradient wood(kButtonShelf.topLeft(), kButtonShelf.bottomLeft());
    wood.setColorAt(0, pal::paperEdge.lighter(106));
    wood.setColorAt(1, pal::paperEdge.darker(106));
    p.setPen(QPen(pal::inkSoft, 1.2));
    p.setBrush(wood);
    p.drawPath(shelf);
    p.restore();
    drawStar(p, QPointF(935, 654), 10, pal::sun, 10);
    drawSparkle(p, QPointF(905, 640), 5, Qt::white);
}

QImage drawBackground()
{
    QImage bg = opaqueCanvas(kScreenSize, pal::paper);
    QPainter p(&bg);
    smooth(p);
    drawPaperBackground(p, area(bg));
    drawShelf(p);
    drawBoardTray(p);
    drawTitle(p);
    drawStatus(p);
    drawEquationPanel(p);
    drawMessagePanel(p);
    p.end();
    return bg;
}

} // namespace

PEBBLE_ART(drawMulBlocksBackground) { sink.bitmap(pics::MulBlocksBackground, drawBackground()); }
