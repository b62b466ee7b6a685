#include "ArtSink.h"
#include "ArtStyle.h"
#include "platform/core/PlayArea.h"

#include "modules/column/model/ColumnGeometry.h"

#include <QPainterPath>

// The column arithmetic practice: its background with the squared exercise
// page the working is written on, the keypad with its four arrows, and the
// bracket of a long division.
namespace {

using namespace art;

constexpr QSize kScreen{pebble::kPlayAreaWidth, pebble::kPlayAreaHeight};

// Where the screen draws and puts its controls (pixels).
const QRectF kPage(column::kGridLeft, column::kGridTop, 535, 679); // the cells' grid
const QRectF kTitleArea(560, 14, 176, 128);
const QRectF kStatusPanel(738, 14, 240, 136); // rows 25-60, 65-100, 105-140 from x 750
const QRectF kListPanel(549, 154, 427, 233);  // around the problem list
const QRectF kKeypadPanel(582, 404, 136, 216);
const QRectF kButtonPanel(793, 420, 150, 272);

const QColor kSquare(0x8C, 0xBE, 0xE6);

QColor faint(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// An exercise book opened at a squared page: the working's cells fall on its
// squares. The page stays pale, since digits are written on it in ink.
void drawExercisePage(QPainter& p)
{
    p.save();
    smooth(p);
    const QRectF cover = kPage.adjusted(-6, -5, 4, 6);
    QPainterPath coverPath;
    coverPath.addRoundedRect(cover, 10, 10);
    drawSoftShadow(p, coverPath, {2, 4}, 6);
    p.setPen(QPen(hues::grass.dark, 1.5));
    p.setBrush(hues::grass.base);
    p.drawPath(coverPath);

    QPainterPath page;
    page.addRoundedRect(kPage, 6, 6);
    QLinearGradient paper(kPage.topLeft(), kPage.bottomRight());
    paper.setColorAt(0, QColor(0xFF, 0xFF, 0xFB));
    paper.setColorAt(1, QColor(0xFA, 0xF6, 0xEA));
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawPath(page);

    p.setClipPath(page);
    p.setPen(QPen(faint(kSquare, 55), 1)); // half squares, very faint
    for (qreal x = kPage.left() + column::kGridPitch / 2; x < kPage.right(); x += column::kGridPitch)
        p.drawLine(QPointF(x + 0.5, kPage.top()), QPointF(x + 0.5, kPage.bottom()));
    for (qreal y = kPage.top() + column::kGridPitch / 2; y < kPage.bottom(); y += column::kGridPitch)
        p.drawLine(QPointF(kPage.left(), y + 0.5), QPointF(kPage.right(), y + 0.5));
    p.setPen(QPen(faint(kSquare, 140), 1)); // the squares of the cells
    for (qreal x = kPage.left() + column::kGridPitch; x < kPage.right(); x += column::kGridPitch)
        p.drawLine(QPointF(x + 0.5, kPage.top()), QPointF(x + 0.5, kPage.bottom()));
    for (qreal y = kPage.top() + column::kGridPitch; y < kPage.bottom(); y += column::kGridPitch)
        p.drawLine(QPointF(kPage.left(), y + 0.5), QPointF(kPage.right(), y + 0.5));
    p.setClipping(false);

    // A paper clip holding the page at the top.
    p.translate(kPage.right() - 70, kPage.top() - 8);
    p.setPen(QPen(QColor(0x9A, 0xA7, 0xB4), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0, 0, 16, 46), 8, 8);
    p.drawRoundedRect(QRectF(4, 6, 8, 30), 4, 4);
    p.restore();
}

void drawTitle(QPainter& p)
{
    TextStyle style;
    style.outline = hues::grass.dark;
    style.outlineWidth = 5;
    drawFittedText(p, QRectF(kTitleArea.left(), kTitleArea.top() + 8, kTitleArea.width(), 56),
                   QStringLiteral("竖式计算"), friendlyFont(44), 44, style);
    // A little written sum under the title, the way it is worked on the page.
    p.save();
    smooth(p);
    const QFont digits = labelFont(19);
    p.setFont(digits);
    p.setPen(pal::inkSoft);
    const qreal right = kTitleArea.center().x() + 34;
    p.drawText(QRectF(right - 80, kTitleArea.top() + 64, 80, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("2 7"));
    p.drawText(QRectF(right - 80, kTitleArea.top() + 84, 80, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("+ 1 5"));
    p.setPen(QPen(pal::inkSoft, 2));
    p.drawLine(QPointF(right - 58, kTitleArea.top() + 108), QPointF(right + 2, kTitleArea.top() + 108));
    p.setPen(hues::cherry.base);
    p.drawText(QRectF(right - 80, kTitleArea.top() + 108, 80, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("4 2"));
    p.restore();
    drawStar(p, {kTitleArea.left() + 16, kTitleArea.top() + 86}, 9, pal::sun, 12);
    drawStar(p, {kTitleArea.right() - 14, kTitleArea.top() + 92}, 7, pal::sun, -10);
    drawSparkle(p, {kTitleArea.right() - 8, kTitleArea.top() + 10}, 6, pal::sunDark);
}

// The wells behind the time and counters the screen writes.
void drawStatusPanel(QPainter& p)
{
    drawPanel(p, kStatusPanel, hues::grass, 16);
    drawStatusWells(p, QRectF(746, 24, 224, 38), 40);
}

void drawBackground(ArtSink& sink)
{
    QImage bg = opaqueCanvas(kScreen, pal::paper);
    QPainter p(&bg);
    smooth(p);
    drawPaperBackground(p, area(bg));
    drawExercisePage(p);
    drawTitle(p);
    drawStatusPanel(p);
    drawPanel(p, kListPanel, hues::grass, 16);
    drawPanel(p, kKeypadPanel, hues::sky, 16);
    drawPanel(p, kButtonPanel, hues::orange, 16);
    drawStar(p, {760, 650}, 9, pal::sun, 15);
    drawStar(p, {745, 412}, 6, pal::sun, -8);
    drawSparkle(p, {962, 404}, 7, pal::sunDark);
    drawSparkle(p, {770, 585}, 5, pal::sunDark);
    p.end();
    sink.bitmap(pics::ColumnBackground, bg);
}

// A white arrow pointing up, turned for the other directions.
QImage iconArrow(int s, int quarterTurns)
{
    QImage img = clearCanvas({s, s});
    QPainter p(&img);
    smooth(p);
    p.translate(s / 2.0, s / 2.0);
    p.rotate(90.0 * quarterTurns);
    p.setPen(QPen(Qt::white, s * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    QPainterPath arrow;
    arrow.moveTo(0, -s * 0.42);
    arrow.lineTo(s * 0.38, -s * 0.02);
    arrow.lineTo(s * 0.14, -s * 0.02);
    arrow.lineTo(s * 0.14, s * 0.40);
    arrow.lineTo(-s * 0.14, s * 0.40);
    arrow.lineTo(-s * 0.14, -s * 0.02);
    arrow.lineTo(-s * 0.38, -s * 0.02);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return img;
}

// Keys of 25 x 25 dialog units, a little lower so neighbouring rows never touch.
void addKeypad(ArtSink& sink)
{
    const QSize key(37, 38);
    const qreal radius = 10;
    sink.bitmap(pics::ColumnKeyMask, drawButtonMask(key, radius));
    auto keySpec = [&](const QString& label, const Hue& hue) {
        ButtonSpec button;
        button.size = key;
        button.label = label;
        button.hue = hue;
        button.radius = radius;
        button.maxFontPx = 22;
        return button;
    };
    const SkinIds digitKeys[10] = {
        {pics::ColumnKey0Normal, pics::ColumnKey0Down, pics::ColumnKey0Over},
        {pics::ColumnKey1Normal, pics::ColumnKey1Down, pics::ColumnKey1Over},
        {pics::ColumnKey2Normal, pics::ColumnKey2Down, pics::ColumnKey2Over},
        {pics::ColumnKey3Normal, pics::ColumnKey3Down, pics::ColumnKey3Over},
        {pics::ColumnKey4Normal, pics::ColumnKey4Down, pics::ColumnKey4Over},
        {pics::ColumnKey5Normal, pics::ColumnKey5Down, pics::ColumnKey5Over},
        {pics::ColumnKey6Normal, pics::ColumnKey6Down, pics::ColumnKey6Over},
        {pics::ColumnKey7Normal, pics::ColumnKey7Down, pics::ColumnKey7Over},
        {pics::ColumnKey8Normal, pics::ColumnKey8Down, pics::ColumnKey8Over},
        {pics::ColumnKey9Normal, pics::ColumnKey9Down, pics::ColumnKey9Over},
    };
    for (int digit = 0; digit < 10; ++digit)
        addButtonSkins(sink, keySpec(QString::number(digit), hues::sky), digitKeys[digit]);
    const struct {
        SkinIds ids;
        int quarterTurns;
    } arrows[] = {
        {{pics::ColumnArrowDownNormal, pics::ColumnArrowDownDown, pics::ColumnArrowDownOver}, 2},
        {{pics::ColumnArrowLeftNormal, pics::ColumnArrowLeftDown, pics::ColumnArrowLeftOver}, 3},
        {{pics::ColumnArrowRightNormal, pics::ColumnArrowRightDown, pics::ColumnArrowRightOver}, 1},
        {{pics::ColumnArrowUpNormal, pics::ColumnArrowUpDown, pics::ColumnArrowUpOver}, 0},
    };
    for (const auto& a : arrows) {
        ButtonSpec button = keySpec(QString(), hues::grass);
        button.icon = iconArrow(22, a.quarterTurns);
        addButtonSkins(sink, button, a.ids);
    }
}

// The long division's bracket: the curved stroke that joins the rule over the
// dividend, drawn from the rule's left end down beside the dividend's first digit.
void addBracket(ArtSink& sink)
{
    const column::BracketCurve& b = column::kBracket;
    QImage img = clearCanvas({static_cast<int>(b.width), static_cast<int>(b.height)});
    QPainter p(&img);
    smooth(p);
    p.setPen(QPen(Qt::black, b.pen, Qt::SolidLine, Qt::RoundCap));
    QPainterPath stroke; // narrow, so it clears the digit centred in the same square
    stroke.moveTo(b.fromX, b.fromY);
    stroke.cubicTo(b.c1X, b.c1Y, b.c2X, b.c2Y, b.toX, b.toY);
    p.drawPath(stroke);
    p.end();
    sink.png(pics::ColumnDivisionBracket, img);
}

} // namespace

PEBBLE_ART(drawColumnPracticeArt)
{
    drawBackground(sink);
    addKeypad(sink);
    addBracket(sink);
}
