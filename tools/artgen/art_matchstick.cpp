#include "ArtSink.h"
#include "ArtStyle.h"
#include "platform/core/PlayArea.h"

#include "modules/matchstick/model/MatchGrid.h"

#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <utility>

// The matchstick puzzles: the background with its counters and labels, the
// four matchsticks, the backdrop of empty places, the level-rise banner, the
// undo, redo and peek buttons and the cursors of a held stick.
namespace {

using namespace art;

constexpr QSize kScreen{pebble::kPlayAreaWidth, pebble::kPlayAreaHeight};
constexpr int kSupersample = 4;
constexpr qreal kStickLength = 68;
constexpr qreal kStickThickness = matchstick::kStickThickness;
const QColor kLcd(0xE6, 0xF0, 0xD2);
const QColor kLcdEdge(0x9F, 0xB8, 0x7E);

// Where the screen writes its counters (left, top, right, bottom).
const QRectF kPuzzleNumber(455, 32, 100, 35);
const QRectF kLevel(635, 32, 100, 35);
const QRectF kScore(815, 32, 156, 35);
const QRectF kMovesAllowed(366, 111, 46, 38);
const QRectF kMovesMade(435, 571, 90, 40);
const QRectF kTokens(835, 571, 100, 40);
// The round undo, redo and peek buttons (their left edges, 48 wide from y
// 567) and the words under them, so a child needs no tooltip to know them.
constexpr qreal kRoundButtonTop = 567;
constexpr qreal kUndoLeft = 548, kRedoLeft = 604, kPeekLeft = 668;
// The longest equation (eleven characters) spreads its sticks from x 17 to
// 965: the board reaches almost from edge to edge, with narrow wooden sides.
const QRectF kStickBoard(1, 226, 979, 212);
constexpr qreal kBoardSideWood = 8;
constexpr qreal kBoardEndWood = 18;
const QRectF kCharacterStrip(1, 468, 979, 96);

// A match lying along +x from (0,0), `length` long, its red head at the far end.
void drawMatch(QPainter& p, qreal length, qreal thickness)
{
    const qreal half = thickness / 2;
    const qreal headLength = thickness * 1.9;
    QPainterPath body;
    body.addRoundedRect(QRectF(0, -half * 0.78, length - headLength * 0.6, half * 1.56), 1.2, 1.2);
    QLinearGradient wood(0, -half, 0, half);
    wood.setColorAt(0, QColor(0xF7, 0xE0, 0xB0));
    wood.setColorAt(0.5, QColor(0xE6, 0xC0, 0x84));
    wood.setColorAt(1, QColor(0xC4, 0x93, 0x52));
    p.setPen(QPen(QColor(0x8A, 0x5A, 0x2A), 0.5));
    p.setBrush(wood);
    p.drawPath(body);
    // A darker burnt ring where wood meets the head.
    const QRectF head(length - headLength, -half, headLength, thickness);
    QRadialGradient red(head.center() + QPointF(-headLength * 0.1, -half * 0.35), headLength * 0.7);
    red.setColorAt(0, QColor(0xFF, 0x6B, 0x55));
    red.setColorAt(0.55, QColor(0xD9, 0x2B, 0x1C));
    red.setColorAt(1, QColor(0x8E, 0x14, 0x0C));
    p.setPen(QPen(QColor(0x6E, 0x10, 0x08), 0.5));
    p.setBrush(red);
    p.drawEllipse(head);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(head.left() + headLength * 0.30, -half * 0.75, headLength * 0.32, half * 0.6));
}

// A match from `from` to `to` (head at `to`) in a transparent picture.
QImage matchPicture(QSize size, QPointF from, QPointF to, qreal thickness = kStickThickness)
{
    QImage big = clearCanvas(size * kSupersample);
    {
        QPainter p(&big);
        smooth(p);
        p.scale(kSupersample, kSupersample);
        p.translate(from);
        const QLineF line(from, to);
        p.rotate(-line.angle());
        drawMatch(p, line.length(), thickness);
    }
    return reduced(big, size);
}

// Sticks of the four kinds, their centre lines where the cell expects them.
QImage horizontalStick() { return matchPicture({68, 6}, {0.5, 2.5}, {67.5, 2.5}); }
QImage verticalStick() { return matchPicture({6, 68}, {2.5, 67.5}, {2.5, 0.5}); }
QImage risingStick() { return matchPicture({50, 50}, {3, 46}, {47, 2}); }
QImage fallingStick() { return matchPicture({50, 50}, {47, 46}, {3, 2}); }

// `leftRoom` widens the frame to the left: a number written flush left in r
// must not touch the frame.
void drawLcd(QPainter& p, const QRectF& r, qreal leftRoom = 4)
{
    p.save();
    smooth(p);
    QPainterPath box;
    box.addRoundedRect(r.adjusted(-leftRoom, -2, 4, 2), 7, 7);
    drawSoftShadow(p, box, {0, 2}, 3);
    p.setPen(QPen(kLcdEdge, 2));
    p.setBrush(kLcd);
    p.drawPath(box);
    p.restore();
}

void label(QPainter& p, const QRectF& box, int align, const QString& text, qreal px = 24)
{
    drawText(p, box, align | Qt::AlignVCenter, text, labelFont(px), TextStyle{Qt::white, hues::sun.textOutline, 3.5});
}

QImage background()
{
    QImage bg = opaqueCanvas(kScreen, pal::paper);
    QPainter p(&bg);
    smooth(p);
    drawPaperBackground(p, area(bg));

    // Title with a little box of matches.
    drawText(p, QRectF(24, 18, 300, 56), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("火柴棒游戏"),
             friendlyFont(40), TextStyle{Qt::white, pal::titleRed, 4});
    p.save();
    p.translate(250, 74);
    p.rotate(-8);
    p.setPen(QPen(pal::ink, 1.5));
    p.setBrush(QColor(0x3F, 0x8F, 0xD8));
    p.drawRoundedRect(QRectF(0, 0, 64, 30), 4, 4);
    p.setBrush(pal::sun);
    p.drawRoundedRect(QRectF(6, 6, 52, 18), 3, 3);
    drawStar(p, QPointF(32, 15), 7, pal::titleRed);
    p.restore();
    for (int k = 0; k < 3; ++k) {
        p.save();
        p.translate(248 + k * 14, 70 - k * 4);
        p.rotate(-70 + k * 12);
        drawMatch(p, 42, 5);
        p.restore();
    }

    // Counters along the top, each with its label before it.
    constexpr qreal kFlushLeftRoom = 10;
    for (const QRectF& r : {kPuzzleNumber, kLevel, kScore})
        drawLcd(p, r, kFlushLeftRoom);
    for (const QRectF& r : {kMovesAllowed, kMovesMade, kTokens})
        drawLcd(p, r);
    label(p, QRectF(kPuzzleNumber.left() - 84, 30, 68, 40), Qt::AlignRight, QStringLiteral("题号"));
    label(p, QRectF(kLevel.left() - 84, 30, 68, 40), Qt::AlignRight, QStringLiteral("等级"));
    label(p, QRectF(kScore.left() - 84, 30, 68, 40), Qt::AlignRight, QStringLiteral("得分"));

    // The task, around the number of sticks to move.
    label(p, QRectF(kMovesAllowed.left() - 96, 110, 84, 40), Qt::AlignRight, QStringLiteral("移动"), 28);
    label(p, QRectF(kMovesAllowed.right() + 12, 110, 400, 40), Qt::AlignLeft, QStringLiteral("根火柴，使等式成立"), 28);

    // The sticks lie on a green board; what they spell is written below.
    // Narrower wood at the sides than the kit's, so an 11-character equation fits.
    drawBoard(p, kStickBoard, kBoardSideWood, kBoardEndWood);
    drawPanel(p, kCharacterStrip, hues::sun, 16);

    label(p, QRectF(kMovesMade.left() - 82, 571, 68, 40), Qt::AlignRight, QStringLiteral("步数"));
    label(p, QRectF(kTokens.left() - 82, 571, 68, 40), Qt::AlignRight, QStringLiteral("演示"));
    const std::pair<qreal, QString> captions[] = {{kUndoLeft, QStringLiteral("撤销")},
                                                  {kRedoLeft, QStringLiteral("重做")},
                                                  {kPeekLeft, QStringLiteral("看开头")}};
    for (const auto& [left, caption] : captions)
        label(p, QRectF(left - 12, kRoundButtonTop + 48, 72, 22), Qt::AlignHCenter, caption, 15);

    // A few stars for cheer.
    drawStar(p, QPointF(955, 118), 11, pal::sun, 12);
    drawStar(p, QPointF(930, 142), 7, pal::sun, -8);
    drawSparkle(p, QPointF(700, 132), 6, pal::sunDark);
    drawStar(p, QPointF(30, 600), 9, pal::sun, 20);
    return bg;
}

// Faint slots for all ten places, drawn at the cell's top-left corner.
QImage backdrop()
{
    const QSize size(76, 148);
    QImage big = clearCanvas(size * kSupersample);
    {
        QPainter p(&big);
        smooth(p);
        p.scale(kSupersample, kSupersample);
        const QLineF lines[] = {
            {3, 2.5, 69, 2.5}, {2.5, 3, 2.5, 69}, {72, 3, 72, 69},     {3, 72, 69, 72},   {36, 39, 36, 105},
            {57, 50, 13, 94},  {13, 50, 57, 94},  {2.5, 75, 2.5, 141}, {72, 75, 72, 141}, {3, 144, 69, 144},
        };
        p.setPen(QPen(QColor(255, 255, 255, 70), 5, Qt::SolidLine, Qt::RoundCap));
        for (const QLineF& l : lines)
            p.drawLine(l);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1, Qt::DashLine, Qt::RoundCap));
        for (const QLineF& l : lines)
            p.drawLine(l);
    }
    return reduced(big, size);
}

QImage banner()
{
    const QSize size(228, 64);
    QImage img = clearCanvas(size);
    QPainter p(&img);
    smooth(p);
    QPainterPath ribbon;
    ribbon.moveTo(4, 10);
    ribbon.lineTo(224, 10);
    ribbon.lineTo(210, 34);
    ribbon.lineTo(224, 58);
    ribbon.lineTo(4, 58);
    ribbon.lineTo(18, 34);
    ribbon.closeSubpath();
    drawSoftShadow(p, ribbon, {0, 3}, 4);
    QLinearGradient g(0, 10, 0, 58);
    g.setColorAt(0, shade(hues::cherry, 0.25).base);
    g.setColorAt(1, hues::cherry.dark);
    p.setPen(QPen(pal::ink, 2));
    p.setBrush(g);
    p.drawPath(ribbon);
    drawText(p, QRectF(24, 10, 180, 48), Qt::AlignCenter, QStringLiteral("升级了！"), labelFont(30),
             TextStyle{Qt::white, pal::ink, 3.5});
    drawStar(p, QPointF(22, 12), 10, pal::sun, 10);
    drawStar(p, QPointF(208, 54), 9, pal::sun, -12);
    drawSparkle(p, QPointF(196, 14), 5);
    return img;
}

// A round button on black: the normal picture is also the button's mask.
QImage roundButton(const QImage& icon, ButtonState state)
{
    const QSize size(48, 48);
    ButtonSpec button{size, QString(), hues::sun, icon, -1, 0};
    const QImage face = drawButton(button, state);
    QImage out = opaqueCanvas(size, Qt::black);
    QPainter p(&out);
    p.setClipPath(buttonShape(size, -1));
    p.drawImage(0, 0, face);
    return out;
}

// An open eye, for the button that shows the puzzle as it started.
QImage iconEye(int s)
{
    QImage img = clearCanvas(QSize(s, s));
    QPainter p(&img);
    smooth(p);
    p.setPen(QPen(Qt::white, s * 0.13, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath lids;
    lids.moveTo(s * 0.04, s * 0.5);
    lids.quadTo(s * 0.5, s * 0.02, s * 0.96, s * 0.5);
    lids.quadTo(s * 0.5, s * 0.98, s * 0.04, s * 0.5);
    p.drawPath(lids);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.19, s * 0.19);
    return img;
}

void addRoundButton(ArtSink& sink, const QImage& icon, int normal, int disabled, int hover)
{
    sink.bitmap(normal, roundButton(icon, ButtonState::Normal));
    sink.bitmap(disabled, roundButton(icon, ButtonState::Disabled));
    sink.bitmap(hover, roundButton(icon, ButtonState::Hover));
}

// A held stick: the match lifted off the board with two fingertips pinching
// it in the middle, where the pointer's hot spot is.
QImage heldStick(QPointF from, QPointF to)
{
    const QSize size(96, 96);
    QImage big = clearCanvas(size * kSupersample);
    {
        QPainter p(&big);
        smooth(p);
        p.scale(kSupersample, kSupersample);
        const QLineF line(from, to);
        QPainterPath shadowPath;
        shadowPath.moveTo(from + QPointF(3, 5));
        shadowPath.lineTo(to + QPointF(3, 5));
        p.setPen(QPen(QColor(0, 0, 0, 60), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(shadowPath);
        p.save();
        p.translate(from);
        p.rotate(-line.angle());
        drawMatch(p, line.length(), kStickThickness);
        p.restore();
        const QPointF centre(48, 48);
        const QLineF normal = line.normalVector().unitVector();
        const QPointF across = (normal.p2() - normal.p1()) * 6.5;
        p.setPen(QPen(pal::ink, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(centre + across, 5, 5);
        p.drawEllipse(centre - across, 5, 5);
    }
    return reduced(big, size);
}

} // namespace

PEBBLE_ART(drawMatchstickArt)
{
    sink.bitmap(pics::MatchstickBackground, background());
    sink.png(pics::MatchstickCellSlots, backdrop());
    sink.png(pics::MatchstickHorizontalStick, horizontalStick());
    sink.png(pics::MatchstickVerticalStick, verticalStick());
    sink.png(pics::MatchstickRisingStick, risingStick());
    sink.png(pics::MatchstickFallingStick, fallingStick());
    sink.png(pics::MatchstickLevelBanner, banner());

    // Each normal picture is also its button's pressed look and mask.
    const QImage undo = iconArrowBack(22);
    const QImage redo = undo.mirrored(true, false);
    addRoundButton(sink, redo, pics::MatchstickRedoNormal, pics::MatchstickRedoDisabled, pics::MatchstickRedoOver);
    addRoundButton(sink, undo, pics::MatchstickUndoNormal, pics::MatchstickUndoDisabled, pics::MatchstickUndoOver);
    addRoundButton(sink, iconEye(22), pics::MatchstickPeekNormal, pics::MatchstickPeekDisabled,
                   pics::MatchstickPeekOver);

    const QPoint centre(48, 48);
    sink.cursor(pics::MatchstickHeldHorizontal, heldStick({14, 48}, {82, 48}), centre);
    sink.cursor(pics::MatchstickHeldVertical, heldStick({48, 82}, {48, 14}), centre);
    sink.cursor(pics::MatchstickHeldRising, heldStick({24, 72}, {72, 24}), centre);
    sink.cursor(pics::MatchstickHeldFalling, heldStick({72, 72}, {24, 24}), centre);
}
