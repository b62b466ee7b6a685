#include "ArtSink.h"
#include "ArtStyle.h"
#include "platform/core/PlayArea.h"

#include <QPainterPath>

// The link-matching memory game: its background with the playing card on the
// left, the title, the frame of the status line with its captions, and the
// frame around the reference list. The screen writes the items, the seconds,
// level and score, and puts the list and buttons on top.
namespace {

using namespace art;

constexpr QSize kScreen{pebble::kPlayAreaWidth, pebble::kPlayAreaHeight};

// Where the screen draws and puts its controls (pixels).
// The status panel reaches further left and up than the list frame, so the
// level and score line (written from x 560, y 168 to 205) keeps clear of its rim.
// Twenty pairs fill the play panel from y 10 to 690, fractions a little more.
const QRectF kPlayPanel(2, 1, 530, 697);
const QRectF kTitleArea(560, 8, 414, 96);
const QRectF kStatusPanel(538, 100, 440, 111);
constexpr qreal kStatusRadius = 14;
constexpr qreal kScoreBandTop = 165;
const QRectF kSecondsWell(738, 116, 56, 32);
const QRectF kListFrame(538, 211, 440, 437);

// Two pebbles joined by a line, the game in one picture.
void drawJoinedPebbles(QPainter& p, QPointF left, QPointF right)
{
    p.save();
    smooth(p);
    p.setPen(QPen(QColor(0x2F, 0x6F, 0xE0), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(left, right);
    p.restore();
    drawPebble(p, QRectF(left.x() - 14, left.y() - 11, 28, 22), QColor(0x8F, 0xC9, 0xF2));
    drawPebble(p, QRectF(right.x() - 14, right.y() - 11, 28, 22), QColor(0xF6, 0xB7, 0x7A));
}

void drawTitle(QPainter& p)
{
    TextStyle style;
    style.fill = Qt::white;
    style.outline = pal::titleRed;
    style.outlineWidth = 5;
    drawFittedText(p, QRectF(kTitleArea.left() + 70, kTitleArea.top() + 4, kTitleArea.width() - 140, 54),
                   QStringLiteral("记忆连连看"), friendlyFont(42), 42, style);
    TextStyle small;
    small.fill = pal::inkSoft;
    small.outlineWidth = 0;
    small.shadow = Qt::transparent;
    drawText(p, QRectF(kTitleArea.left(), kTitleArea.top() + 60, kTitleArea.width(), 26), Qt::AlignCenter,
             QStringLiteral("找一找，连一连，记一记"), friendlyFont(18), small);
    drawJoinedPebbles(p, {kTitleArea.left() + 16, kTitleArea.top() + 22},
                      {kTitleArea.left() + 52, kTitleArea.top() + 42});
    drawJoinedPebbles(p, {kTitleArea.right() - 52, kTitleArea.top() + 42},
                      {kTitleArea.right() - 16, kTitleArea.top() + 22});
    drawSparkle(p, {kTitleArea.left() + 60, kTitleArea.top() + 12}, 6, pal::sunDark);
    drawStar(p, {kTitleArea.right() - 64, kTitleArea.top() + 12}, 8, pal::sun, 12);
}

// Captions around the seconds ("剩余时间 __ 秒") and a light strip under the
// level and score line.
void drawStatusPanel(QPainter& p)
{
    drawPanel(p, kStatusPanel, hues::orange, kStatusRadius);
    p.save();
    smooth(p);
    p.setPen(QPen(pal::paperEdge, 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(kSecondsWell, 8, 8);
    // The lower band of the panel, inside its rim, holds the level and score.
    const qreal border = 5;
    QPainterPath inside;
    inside.addRoundedRect(kStatusPanel.adjusted(border, border, -border, -border), kStatusRadius - 3,
                          kStatusRadius - 3);
    QPainterPath band;
    band.addRect(
        QRectF(kStatusPanel.left(), kScoreBandTop, kStatusPanel.width(), kStatusPanel.bottom() - kScoreBandTop));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE3, 0xF3, 0xFF));
    p.drawPath(inside.intersected(band));
    p.setPen(QPen(QColor(0xC9, 0xE2, 0xF5), 1));
    p.drawLine(QPointF(kStatusPanel.left() + border, kScoreBandTop),
               QPointF(kStatusPanel.right() - border, kScoreBandTop));
    p.restore();

    TextStyle caption;
    caption.fill = pal::ink;
    caption.outlineWidth = 0;
    caption.shadow = Qt::transparent;
    drawText(p, QRectF(630, 113, 102, 37), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("剩余时间"),
             friendlyFont(24), caption);
    drawText(p, QRectF(800, 113, 40, 37), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("秒"), friendlyFont(24),
             caption);
    // A little clock in front of the caption.
    p.save();
    smooth(p);
    const QPointF clock(612, 132);
    p.setPen(QPen(pal::ink, 2));
    p.setBrush(QColor(0xFF, 0xF4, 0xC2));
    p.drawEllipse(clock, 13, 13);
    p.setPen(QPen(pal::ink, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(clock, clock + QPointF(0, -8));
    p.drawLine(clock, clock + QPointF(6, 3));
    p.restore();
}

// The list frame is a little notebook: rings down the margin left of the list.
void drawNotebookRings(QPainter& p)
{
    p.save();
    smooth(p);
    const qreal x = kListFrame.left() + 11;
    for (qreal y = kListFrame.top() + 26; y < kListFrame.bottom() - 16; y += 30) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5E, 0x4B, 0x3A, 150));
        p.drawEllipse(QPointF(x + 2, y), 3, 3);
        QLinearGradient metal(0, y - 4, 0, y + 4);
        metal.setColorAt(0, QColor(0xF4, 0xF6, 0xF8));
        metal.setColorAt(1, QColor(0x9A, 0xA3, 0xAD));
        p.setPen(QPen(QColor(0x6F, 0x78, 0x82), 1));
        p.setBrush(metal);
        p.drawRoundedRect(QRectF(x - 9, y - 2.5, 13, 5), 2.5, 2.5);
    }
    p.restore();
}

void drawBackground(ArtSink& sink)
{
    QImage bg = opaqueCanvas(kScreen, pal::paper);
    QPainter p(&bg);
    smooth(p);
    drawPaperBackground(p, area(bg));
    drawPanel(p, kPlayPanel, hues::sky, 18);
    drawTitle(p);
    drawStatusPanel(p);
    drawPanel(p, kListFrame, hues::grass, 14);
    drawNotebookRings(p);
    drawStar(p, {kPlayPanel.right() - 16, 22}, 7, pal::sun, 10);
    drawSparkle(p, {22, 678}, 6, pal::sunDark);
    p.end();
    sink.bitmap(pics::LinkMatchBackground, bg);
}

} // namespace

PEBBLE_ART(drawLinkMatchArt) { drawBackground(sink); }
