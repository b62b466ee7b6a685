/*
 * Paints the pictures of one practice screen and passes each to the sink under its pics id. The
 * entry point at the end runs four independent steps: the full background, the command buttons,
 * the keypad keys and the score ribbon. The background is one image built back to front, so the
 * order of its draw calls decides what covers what. Buttons start as a ButtonSpec, which
 * addButtonSkins takes with three ids, while the matching masks are drawn from the same size and
 * radius. Positions are absolute pixels on the 981 x 699 screen, some taken from the shared
 * rectangles and some written out as numbers.
 */
#include "ArtSink.h"
#include "ArtStyle.h"

#include <QPainterPath>

// The mixed arithmetic practice: its background with the exercise board, its
// command buttons, the submit button, the keypad and the picture under the score.
namespace {

using namespace art;

constexpr QSize kScreen{981, 699};
// Used by the seven module buttons only; the submit check is drawn at 22 and the backspace at 24.
constexpr int kIconSide = 18;

// Where the screen puts its controls and draws its texts (pixels).
const QRectF kTitleArea(14, 10, 252, 100);
const QRectF kStatusPanel(16, 112, 248, 140);
const QRectF kListPanel(270, 9, 692, 245);
// The board ends at x 794 and y 610, just short of the keypad panel at x 800 and the answer strip
// at y 611. Growing it means moving those two as well.
const QRectF kBoardFrame(18, 262, 776, 348);
const QRectF kKeypadPanel(800, 352, 140, 238);
const QRectF kAnswerStrip(16, 611, 760, 42);

// A light ruled exercise page in a wooden frame: the problem is written on it
// in dark ink, so it must stay pale.
void drawExerciseBoard(QPainter& p, const QRectF& r)
{
    drawWoodFrame(p, r, 16);
    p.save();
    smooth(p);
    // The 10 pixel inset turns the 776 x 348 frame into a 756 x 328 page, from (28, 272) to (784,
    // 600).
    const QRectF page = r.adjusted(10, 10, -10, -10);
    QPainterPath sheet;
    sheet.addRoundedRect(page, 8, 8);
    QLinearGradient g(page.topLeft(), page.bottomLeft());
    g.setColorAt(0, QColor(0xFF, 0xFE, 0xF8));
    g.setColorAt(1, QColor(0xFB, 0xF6, 0xE6));
    p.setPen(QPen(pal::woodDark, 1.2));
    p.setBrush(g);
    p.drawPath(sheet);
    // Faint squared paper, like a maths exercise book.
    p.setClipPath(sheet);
    p.setPen(QPen(QColor(0x9C, 0xC8, 0xE8, 70), 1));
    // Starts one step inside the page and stops before its edge, so no rule falls on the outline:
    // 14 lines, from y 294 to y 580.
    for (qreal y = page.top() + 22; y < page.bottom(); y += 22)
        p.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    // The same step makes the squares: 34 lines, from x 50 to x 776.
    for (qreal x = page.left() + 22; x < page.right(); x += 22)
        p.drawLine(QPointF(x, page.top()), QPointF(x, page.bottom()));
    p.setPen(QPen(QColor(0xF0, 0x8A, 0x8A, 110), 1.5)); // the margin line
    // At 6 pixels from the edge this line runs through the 8 pixel corner rounding, so the clip is
    // what trims its ends to the sheet.
    p.drawLine(QPointF(page.left() + 6, page.top()), QPointF(page.left() + 6, page.bottom()));
    // The pencil lies mostly below the page, which ends at y 600, so with the clip still set it
    // would be cut away.
    p.setClipping(false);
    // A pencil resting on the frame.
    p.translate(r.right() - 150, r.bottom() - 3);
    // The origin is now (644, 607), and a negative angle turns counter-clockwise, so the point at
    // local x 112 rises to about y 599. All pencil parts below use these local coordinates, with
    // the axis at y 0.
    p.rotate(-4);
    p.setPen(QPen(pal::ink, 1.2));
    p.setBrush(pal::sun);
    p.drawRoundedRect(QRectF(0, -5, 96, 10), 2, 2);
    p.setBrush(QColor(0xF4, 0xD3, 0xA0));
    QPolygonF tip{{96, -5}, {112, 0}, {96, 5}};
    p.drawPolygon(tip);
    p.setBrush(pal::ink);
    // The lead repeats the last 5 pixels of the wooden tip. The tip narrows from 5 to 0 over 16
    // pixels, so its half height at x 107 is about 1.6.
    p.drawPolygon(QPolygonF{{107, -1.6}, {112, 0}, {107, 1.6}});
    p.setBrush(pal::rose);
    // The eraser reaches 2 pixels over the barrel and is drawn later, which hides the barrel's
    // rounded end.
    p.drawRoundedRect(QRectF(-10, -5, 12, 10), 3, 3);
    // Undoes the shift and the rotation too; without it everything drawn next on the shared
    // painter would be displaced and tilted.
    p.restore();
}

void drawTitle(QPainter& p)
{
    TextStyle style;
    style.fill = Qt::white;
    style.outline = pal::titleRed;
    style.outlineWidth = 5;
    // The heading gets y 14 to 70, and the line of signs below it starts at y 72, so the two boxes
    // stay apart.
    drawFittedText(p, kTitleArea.adjusted(8, 4, -8, -40), QStringLiteral("四则混合运算"), friendlyFont(40), 40, style);
    TextStyle small;
    small.fill = pal::inkSoft;
    small.outlineWidth = 0;
    small.shadow = Qt::transparent;
    drawText(p, QRectF(kTitleArea.left(), kTitleArea.bottom() - 38, kTitleArea.width(), 24), Qt::AlignCenter,
             QStringLiteral("＋  －  ×  ÷  算一算"), friendlyFont(17), small);
    drawStar(p, {kTitleArea.left() + 12, kTitleArea.top() + 14}, 9, pal::sun, 10);
    drawStar(p, {kTitleArea.right() - 10, kTitleArea.top() + 56}, 7, pal::sun, -12);
    drawSparkle(p, {kTitleArea.right() - 24, kTitleArea.top() + 12}, 6, pal::sunDark);
}

// The frames behind the status lines the screen writes (time, right, wrong).
void drawStatusPanel(QPainter& p)
{
    drawPanel(p, kStatusPanel, hues::orange, 16);
    // The rectangle leaves 10 pixels of the panel on either side. It is written as numbers, so it
    // does not follow a change to kStatusPanel.
    drawStatusWells(p, QRectF(26, 121, 228, 36), 40);
}

void drawKeypadPanel(QPainter& p) { drawPanel(p, kKeypadPanel, hues::sky, 16); }

// Captions in front of the answer label and the answer edit.
void drawAnswerStrip(QPainter& p)
{
    drawPanel(p, kAnswerStrip, hues::grass, 14);
    TextStyle caption;
    caption.fill = pal::ink;
    caption.outlineWidth = 0;
    caption.shadow = Qt::transparent;
    // Each caption ends well before its field, so the colon is not hidden under the well or the edit.
    drawText(p, QRectF(22, 617, 116, 30), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("正确答案："),
             friendlyFont(19), caption);
    // Begins 7 pixels after the white well ends at x 389 and closes at x 512. The first caption
    // keeps the same 7 pixels, from x 138 to the well at x 145.
    drawText(p, QRectF(396, 617, 116, 30), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("我的答案："),
             friendlyFont(19), caption);
    // Light wells behind the two fields.
    p.save();
    smooth(p);
    p.setPen(QPen(pal::paperEdge, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(145, 618, 244, 28), 6, 6);
    p.restore();
}

void drawBackground(ArtSink& sink)
{
    QImage bg = opaqueCanvas(kScreen, pal::paper);
    QPainter p(&bg);
    smooth(p);
    // Must come first, because it covers the whole canvas and the panels are painted over it.
    drawPaperBackground(p, area(bg));
    drawTitle(p);
    drawStatusPanel(p);
    drawPanel(p, kListPanel, hues::orange, 16);
    drawExerciseBoard(p, kBoardFrame);
    drawKeypadPanel(p);
    drawAnswerStrip(p);
    drawStar(p, {960, 620}, 10, pal::sun, 15);
    drawStar(p, {945, 660}, 6, pal::sun, -8);
    drawSparkle(p, {968, 330}, 7, pal::sunDark);
    // Closes the painter before the image is handed on, so the sink gets a finished picture.
    p.end();
    sink.bitmap(pics::MixedBackground, bg);
}

// A white glyph for the keypad's delete key: a key-shaped arrow pointing left.
QImage iconBackspace(int s)
{
    QImage img = clearCanvas({s, s});
    QPainter p(&img);
    smooth(p);
    QPainterPath shape;
    shape.moveTo(s * 0.05, s * 0.5);
    shape.lineTo(s * 0.32, s * 0.2);
    shape.lineTo(s * 0.95, s * 0.2);
    shape.lineTo(s * 0.95, s * 0.8);
    shape.lineTo(s * 0.32, s * 0.8);
    shape.closeSubpath();
    // Half the pen is 0.05 of the side, the same as the margin left by the outline, so the stroke
    // just reaches the image edge. A thicker pen would be cut off.
    p.setPen(QPen(Qt::white, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.drawLine(QPointF(s * 0.47, s * 0.36), QPointF(s * 0.75, s * 0.64));
    p.drawLine(QPointF(s * 0.75, s * 0.36), QPointF(s * 0.47, s * 0.64));
    return img;
}

// A white check mark for the submit button.
QImage iconCheck(int s)
{
    QImage img = clearCanvas({s, s});
    QPainter p(&img);
    smooth(p);
    p.setPen(QPen(Qt::white, s * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{{s * 0.12, s * 0.52}, {s * 0.4, s * 0.8}, {s * 0.9, s * 0.2}});
    return img;
}

// A white gear for the settings button.
QImage iconGear(int s)
{
    QImage img = clearCanvas({s, s});
    QPainter p(&img);
    smooth(p);
    // Puts the origin at the centre, so the teeth can be made by turning the painter.
    p.translate(s / 2.0, s / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 8; ++i) {
        // Each tooth spans 0.18 to 0.48 of the side from the centre. The disc of radius 0.32 drawn
        // afterwards hides the inner end; at side 18 about 2.9 pixels stick out.
        p.drawRoundedRect(QRectF(-s * 0.09, -s * 0.48, s * 0.18, s * 0.3), 1, 1);
        // Eight turns of 45 degrees make the full circle, so the tooth count and the angle must
        // change together.
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), s * 0.32, s * 0.32);
    // Clear mode erases to transparent whatever the brush colour, which makes the hub a real hole
    // instead of a painted dot. It has to follow the disc.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QPointF(0, 0), s * 0.13, s * 0.13);
    return img;
}

// A white sheet with an arrow: the worksheet leaving the program.
QImage iconExport(int s)
{
    QImage img = clearCanvas({s, s});
    QPainter p(&img);
    smooth(p);
    p.setPen(QPen(Qt::white, s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(s * 0.12, s * 0.08, s * 0.55, s * 0.84), 2, 2);
    p.drawLine(QPointF(s * 0.24, s * 0.32), QPointF(s * 0.52, s * 0.32));
    p.drawLine(QPointF(s * 0.24, s * 0.5), QPointF(s * 0.45, s * 0.5));
    // The shaft starts inside the sheet and crosses its right edge, at 0.67 of the side, to end at
    // 0.92.
    p.drawLine(QPointF(s * 0.5, s * 0.7), QPointF(s * 0.92, s * 0.7));
    p.drawPolyline(QPolygonF{{s * 0.78, s * 0.56}, {s * 0.92, s * 0.7}, {s * 0.78, s * 0.84}});
    return img;
}

// A white triangle for "start".
QImage iconPlay(int s)
{
    QImage img = clearCanvas({s, s});
    QPainter p(&img);
    smooth(p);
    // The outline has the fill's colour, so its round joins soften the corners of the triangle.
    p.setPen(QPen(Qt::white, s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{{s * 0.25, s * 0.15}, {s * 0.85, s * 0.5}, {s * 0.25, s * 0.85}});
    return img;
}

// A white square for "end".
QImage iconStop(int s)
{
    QImage img = clearCanvas({s, s});
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(s * 0.2, s * 0.2, s * 0.6, s * 0.6), s * 0.1, s * 0.1);
    return img;
}

void addCommandButtons(ArtSink& sink)
{
    // Every call lists its ids in the order normal, down, over.
    addButtonSkins(sink, moduleButton(QStringLiteral("返回"), hues::sky, iconArrowBack(kIconSide)),
                   pics::MixedBackNormal, pics::MixedBackDown, pics::MixedBackOver);
    addButtonSkins(sink, moduleButton(QStringLiteral("开始"), hues::orange, iconPlay(kIconSide)),
                   pics::MixedStartNormal, pics::MixedStartDown, pics::MixedStartOver);
    addButtonSkins(sink, moduleButton(QStringLiteral("结束"), hues::cherry, iconStop(kIconSide)), pics::MixedStopNormal,
                   pics::MixedStopDown, pics::MixedStopOver);
    addButtonSkins(sink, moduleButton(QStringLiteral("再做一遍"), hues::orange, iconRestart(kIconSide)),
                   pics::MixedAgainNormal, pics::MixedAgainDown, pics::MixedAgainOver);
    addButtonSkins(sink, moduleButton(QStringLiteral("出题"), hues::grape, iconGear(kIconSide)),
                   pics::MixedSettingsNormal, pics::MixedSettingsDown, pics::MixedSettingsOver);
    addButtonSkins(sink, moduleButton(QStringLiteral("看答案"), hues::grass, iconBulb(kIconSide)),
                   pics::MixedShowAnswersNormal, pics::MixedShowAnswersDown, pics::MixedShowAnswersOver);
    addButtonSkins(sink, moduleButton(QStringLiteral("导出"), hues::teal, iconExport(kIconSide)),
                   pics::MixedExportNormal, pics::MixedExportDown, pics::MixedExportOver);

    ButtonSpec submit;
    submit.size = QSize(169, 39); // 113 x 24 dialog units
    submit.label = QStringLiteral("提交答案");
    submit.hue = hues::orange;
    submit.icon = iconCheck(22);
    submit.radius = 16;
    submit.maxFontPx = 20;
    addButtonSkins(sink, submit, pics::MixedSubmitNormal, pics::MixedSubmitDown, pics::MixedSubmitOver);
    // Reads size and radius back from the spec, so a change to either reaches both the skins and
    // the mask.
    sink.bitmap(pics::MixedSubmitMask, drawButtonMask(submit.size, submit.radius));
}

// Keypad keys: 25 x 25 dialog units, a little lower so neighbouring rows never touch.
void addKeypad(ArtSink& sink)
{
    // The zero key is as wide as two ordinary keys plus 2 pixels: 37 + 37 + 2 = 76.
    const QSize key(37, 38), zero(76, 38), wide(57, 38);
    const qreal radius = 10;
    // Masks are made per size, not per key: one for 1 to 9 and the point, one for zero, one for
    // delete and clear. A key with a new size needs its own mask.
    sink.bitmap(pics::MixedKeyMask, drawButtonMask(key, radius));
    sink.bitmap(pics::MixedKey0Mask, drawButtonMask(zero, radius));
    sink.bitmap(pics::MixedKeyWideMask, drawButtonMask(wide, radius));
    // Takes the radius from the same constant as the masks, which keeps the key faces and their
    // masks in the same shape.
    auto keySpec = [&](QSize size, const QString& label, const Hue& hue) {
        ButtonSpec button;
        button.size = size;
        button.label = label;
        button.hue = hue;
        button.radius = radius;
        button.maxFontPx = 22;
        return button;
    };
    // The row number is the digit, since the loop below indexes the table with it; reordering rows
    // would put a digit's picture under another key's ids.
    const SkinIds digitKeys[10] = {
        {pics::MixedKey0Normal, pics::MixedKey0Down, pics::MixedKey0Over},
        {pics::MixedKey1Normal, pics::MixedKey1Down, pics::MixedKey1Over},
        {pics::MixedKey2Normal, pics::MixedKey2Down, pics::MixedKey2Over},
        {pics::MixedKey3Normal, pics::MixedKey3Down, pics::MixedKey3Over},
        {pics::MixedKey4Normal, pics::MixedKey4Down, pics::MixedKey4Over},
        {pics::MixedKey5Normal, pics::MixedKey5Down, pics::MixedKey5Over},
        {pics::MixedKey6Normal, pics::MixedKey6Down, pics::MixedKey6Over},
        {pics::MixedKey7Normal, pics::MixedKey7Down, pics::MixedKey7Over},
        {pics::MixedKey8Normal, pics::MixedKey8Down, pics::MixedKey8Over},
        {pics::MixedKey9Normal, pics::MixedKey9Down, pics::MixedKey9Over},
    };
    for (int digit = 0; digit < 10; ++digit)
        addButtonSkins(sink, keySpec(digit == 0 ? zero : key, QString::number(digit), hues::sky), digitKeys[digit]);
    addButtonSkins(sink, keySpec(key, QStringLiteral("."), hues::sky), pics::MixedKeyPointNormal,
                   pics::MixedKeyPointDown, pics::MixedKeyPointOver);
    ButtonSpec del = keySpec(wide, QString(), hues::coral);
    // keySpec sets no icon, so it is added here before the skins are made.
    del.icon = iconBackspace(24);
    addButtonSkins(sink, del, pics::MixedKeyDeleteNormal, pics::MixedKeyDeleteDown, pics::MixedKeyDeleteOver);
    ButtonSpec clear = keySpec(wide, QStringLiteral("清除"), hues::cherry);
    // Replaces the 22 set by keySpec, so a change in the lambda does not reach this key.
    clear.maxFontPx = 17;
    addButtonSkins(sink, clear, pics::MixedKeyClearNormal, pics::MixedKeyClearDown, pics::MixedKeyClearOver);
}

// The ribbon under the score: a rosette banner with "分" and three stars.
void addScorePicture(ArtSink& sink)
{
    QImage img = clearCanvas({150, 58});
    QPainter p(&img);
    smooth(p);
    QPainterPath ribbon;
    ribbon.moveTo(6, 22);
    // The two end notches are 10 pixels deep, at x 134 and x 16, on the ribbon's middle line y 36.
    ribbon.lineTo(144, 22);
    ribbon.lineTo(134, 36);
    ribbon.lineTo(144, 50);
    ribbon.lineTo(6, 50);
    ribbon.lineTo(16, 36);
    ribbon.closeSubpath();
    drawSoftShadow(p, ribbon, {0, 3}, 4);
    // Runs exactly over the ribbon's height, y 22 to 50, so both end colours show.
    QLinearGradient g(0, 22, 0, 50);
    g.setColorAt(0, hues::cherry.light);
    g.setColorAt(1, hues::cherry.base);
    p.setPen(QPen(hues::cherry.dark, 1.5));
    p.setBrush(g);
    p.drawPath(ribbon);
    TextStyle style;
    style.outline = hues::cherry.dark;
    style.outlineWidth = 3;
    // The box is centred on (75, 36), the middle of the ribbon.
    drawText(p, QRectF(40, 21, 70, 30), Qt::AlignCenter, QStringLiteral("分"), labelFont(22), style);
    // The outer stars mirror each other around x 75: 47 pixels to either side, with opposite
    // tilts.
    drawStar(p, {28, 14}, 9, pal::sun, -15);
    drawStar(p, {75, 11}, 11, pal::sun, 0);
    drawStar(p, {122, 14}, 9, pal::sun, 15);
    p.end();
    sink.png(pics::MixedScoreRibbon, img);
}

} // namespace

PEBBLE_ART(drawMixedPracticeArt)
{
    drawBackground(sink);
    addCommandButtons(sink);
    addKeypad(sink);
    addScorePicture(sink);
}
