#include "ArtSink.h"
#include "ArtStyle.h"
#include "platform/core/PlayArea.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

// The equation elimination game: its background with the board tray and the
// frames of the panels the screen writes into, the "add blocks" button and
// the two hint pointers.
namespace {

using namespace art;

constexpr QSize kScreen{pebble::kPlayAreaWidth, pebble::kPlayAreaHeight};
constexpr int kIconSide = 18;

// Where the screen draws (pixels, as x, y, width, height).
const QRectF kBoard(15, 15, 600, 600);
const QRectF kStatus(640, 120, 310, 60);
const QRectF kDigits(640, 200, 310, 40);
const QRectF kSymbols(640, 250, 310, 40);
const QRectF kLast(640, 320, 310, 100);
const QRectF kUpper(645, 465, 310, 30);
const QRectF kLower(645, 555, 310, 30);
const QRectF kHelp(640, 625, 310, 60);

// The block colours of the two expressions, for the frames that go with them.
const QColor kUpperRed(220, 0, 0);
const QColor kLowerYellow(220, 200, 0);

QColor alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

TextStyle captionStyle(const QColor& fill)
{
    TextStyle style;
    style.fill = fill;
    style.outlineWidth = 0;
    style.shadow = Qt::transparent;
    return style;
}

// The tray the blocks lie in: a wooden frame around pale sockets, one per
// cell, so empty cells read as places where a block was.
void drawBoardTray(QPainter& p)
{
    drawWoodFrame(p, kBoard.adjusted(-11, -11, 11, 11), 16);
    p.save();
    smooth(p);
    QLinearGradient g(kBoard.topLeft(), kBoard.bottomRight());
    g.setColorAt(0, QColor(0xFF, 0xFD, 0xF4));
    g.setColorAt(1, QColor(0xF6, 0xEC, 0xD4));
    p.setPen(QPen(pal::woodDark, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(kBoard.adjusted(-2, -2, 2, 2), 5, 5);
    p.setPen(QPen(alpha(pal::paperEdge, 200), 1));
    p.setBrush(alpha(Qt::white, 120));
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r)
            p.drawRoundedRect(QRectF(kBoard.left() + 60 * c + 4, kBoard.top() + 60 * r + 4, 52, 52), 9, 9);
    p.restore();
}

// A few blocks of the game spelling its name's idea: 3×4 = 12.
void drawMiniBlock(QPainter& p, const QRectF& r, const QString& text, const Hue& hue)
{
    QPainterPath shape;
    shape.addRoundedRect(r, 7, 7);
    drawSoftShadow(p, shape, {0, 2}, 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, hue.light);
    g.setColorAt(1, hue.base);
    p.setPen(QPen(hue.dark, 1.5));
    p.setBrush(g);
    p.drawPath(shape);
    drawGloss(p, shape, 0.45);
    TextStyle style;
    style.outline = hue.textOutline;
    style.outlineWidth = 2.5;
    drawText(p, r, Qt::AlignCenter, text, labelFont(r.height() * 0.62), style);
}

void drawTitle(QPainter& p)
{
    TextStyle title;
    title.fill = Qt::white;
    title.outline = hues::teal.textOutline;
    title.outlineWidth = 5;
    drawFittedText(p, QRectF(640, 8, 310, 52), QStringLiteral("等式消除"), friendlyFont(44), 44, title);
    const QString blocks[] = {QStringLiteral("3"), QStringLiteral("×"), QStringLiteral("4"),
                              QStringLiteral("="), QStringLiteral("1"), QStringLiteral("2")};
    const Hue* hueOf[] = {&hues::cherry, &hues::cherry, &hues::cherry, nullptr, &hues::sun, &hues::sun};
    qreal x = 683;
    for (int i = 0; i < 6; ++i) {
        if (!hueOf[i]) {
            drawText(p, QRectF(x, 64, 30, 34), Qt::AlignCenter, blocks[i], labelFont(26), captionStyle(pal::ink));
        } else {
            drawMiniBlock(p, QRectF(x, 64, 34, 34), blocks[i], *hueOf[i]);
        }
        x += hueOf[i] ? 38 : 30;
    }
    drawStar(p, QPointF(655, 26), 10, pal::sun, 10);
    drawStar(p, QPointF(942, 78), 8, pal::sun, -14);
    drawSparkle(p, QPointF(930, 20), 7, pal::sunDark);
}

// A panel frame around a text area, with an optional caption tab on top.
void drawFrame(QPainter& p, const QRectF& area, const Hue& rim, qreal grow)
{
    drawPanel(p, area.adjusted(-grow, -grow, grow, grow), rim, 12);
}

void drawCaption(QPainter& p, const QRectF& box, const QString& text, const QColor& colour)
{
    drawText(p, box, Qt::AlignCenter, text, friendlyFont(18), captionStyle(colour));
}

// A small mouse showing which button builds an expression.
void drawMouseIcon(QPainter& p, QPointF centre, bool leftButton, const QColor& lit)
{
    p.save();
    smooth(p);
    const QRectF body(centre.x() - 9, centre.y() - 12, 18, 24);
    p.setPen(QPen(pal::ink, 1.4));
    p.setBrush(Qt::white);
    p.drawRoundedRect(body, 9, 9);
    QPainterPath button;
    const qreal half = body.width() / 2;
    const QRectF top(leftButton ? body.left() : body.left() + half, body.top(), half, body.height() * 0.42);
    button.addRoundedRect(top.adjusted(1, 1, -1, 0), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(lit);
    p.drawPath(button);
    p.setPen(QPen(pal::ink, 1.2));
    p.drawLine(QPointF(body.center().x(), body.top()), QPointF(body.center().x(), body.top() + body.height() * 0.42));
    p.drawLine(QPointF(body.left(), body.top() + body.height() * 0.42),
               QPointF(body.right(), body.top() + body.height() * 0.42));
    p.restore();
}

// Two rounded teal bars between the expressions: they must come out equal.
void drawEqualsSign(QPainter& p, QPointF centre)
{
    p.save();
    smooth(p);
    for (qreal dy : {-9.0, 9.0}) {
        QPainterPath bar;
        bar.addRoundedRect(QRectF(centre.x() - 24, centre.y() + dy - 5, 48, 10), 5, 5);
        drawSoftShadow(p, bar, {0, 2}, 2);
        QLinearGradient g(bar.boundingRect().topLeft(), bar.boundingRect().bottomLeft());
        g.setColorAt(0, hues::teal.light);
        g.setColorAt(1, hues::teal.base);
        p.setPen(QPen(hues::teal.dark, 1.5));
        p.setBrush(g);
        p.drawPath(bar);
    }
    p.restore();
}

QImage drawBackground()
{
    QImage bg = opaqueCanvas(kScreen, pal::paper);
    QPainter p(&bg);
    smooth(p);
    drawPaperBackground(p, area(bg));
    // A soft teal wash behind the right-hand column ties it to the menu button.
    QLinearGradient wash(QPointF(630, 0), QPointF(kScreen.width(), 0));
    wash.setColorAt(0, alpha(hues::teal.light, 0));
    wash.setColorAt(0.15, alpha(hues::teal.light, 70));
    wash.setColorAt(1, alpha(hues::teal.light, 110));
    p.fillRect(QRectF(630, 0, kScreen.width() - 630, kScreen.height()), wash);

    drawBoardTray(p);
    drawTitle(p);

    drawFrame(p, kStatus, hues::teal, 6);
    // Digits and symbols share one card, split by a dotted line.
    drawPanel(p, QRectF(634, 194, 322, 102), hues::sky, 12);
    p.setPen(QPen(alpha(hues::sky.dark, 120), 1.2, Qt::DotLine));
    p.drawLine(QPointF(648, 245), QPointF(942, 245));

    drawPanel(p, QRectF(634, 298, 322, 128), hues::grape, 12);
    drawCaption(p, QRectF(640, 304, 310, 22), QStringLiteral("上次消除的等式"), hues::grape.dark); // clear of the rim

    // The two expressions in the colours of their blocks, an "=" between them.
    const Hue upperHue{kUpperRed.lighter(160), kUpperRed, kUpperRed.darker(130), kUpperRed.darker(160)};
    const Hue lowerHue{kLowerYellow.lighter(150), kLowerYellow, kLowerYellow.darker(130), kLowerYellow.darker(170)};
    drawPanel(p, QRectF(639, 434, 322, 67), upperHue, 12);
    drawCaption(p, QRectF(665, 437, 280, 24), QStringLiteral("上侧表达式（左键）"), kUpperRed.darker(140));
    drawMouseIcon(p, QPointF(660, 449), true, kUpperRed);
    drawEqualsSign(p, QPointF(925, 526)); // beside the 上侧/下侧 switch
    drawPanel(p, QRectF(639, 549, 322, 67), lowerHue, 12);
    drawCaption(p, QRectF(665, 588, 280, 24), QStringLiteral("下侧表达式（右键）"), kLowerYellow.darker(170));
    drawMouseIcon(p, QPointF(660, 600), false, kLowerYellow);

    drawFrame(p, kHelp, hues::grass, 6);
    p.end();
    return bg;
}

// A white "block with a plus" for the add-blocks button.
QImage iconAddBlock(int s)
{
    QImage img = clearCanvas(QSize(s, s));
    QPainter p(&img);
    smooth(p);
    p.setPen(QPen(Qt::white, s * 0.12));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84), s * 0.2, s * 0.2);
    p.setPen(QPen(Qt::white, s * 0.16, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s * 0.5, s * 0.28), QPointF(s * 0.5, s * 0.72));
    p.drawLine(QPointF(s * 0.28, s * 0.5), QPointF(s * 0.72, s * 0.5));
    return img;
}

// A hint pointer: a little mouse with the button of its side lit, above a
// bouncing arrow that points down at the last block of the expression.
QImage drawHintPointer(bool upper)
{
    const QColor colour = upper ? QColor(0xF0, 0x3C, 0x3C) : QColor(0xFF, 0xC8, 0x1E);
    QImage img = clearCanvas(QSize(50, 84));
    QPainter p(&img);
    smooth(p);
    // The arrow.
    QPainterPath arrow;
    arrow.moveTo(17, 40);
    arrow.lineTo(33, 40);
    arrow.lineTo(33, 62);
    arrow.lineTo(44, 62);
    arrow.lineTo(25, 83);
    arrow.lineTo(6, 62);
    arrow.lineTo(17, 62);
    arrow.closeSubpath();
    QLinearGradient g(QPointF(0, 40), QPointF(0, 83));
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour);
    p.setPen(QPen(pal::ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(arrow);
    drawGloss(p, arrow, 0.4);
    // The mouse, its lit button on the side it builds.
    const QRectF body(11, 2, 28, 36);
    p.setPen(QPen(pal::ink, 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(body, 14, 14);
    const qreal split = body.top() + 15;
    QPainterPath shell;
    shell.addRoundedRect(body.adjusted(1, 1, -1, -1), 13, 13);
    p.save();
    p.setClipPath(shell);
    p.fillRect(QRectF(upper ? body.left() : body.center().x(), body.top(), body.width() / 2, split - body.top()),
               colour);
    p.restore();
    p.setPen(QPen(pal::ink, 1.6));
    p.drawLine(QPointF(body.center().x(), body.top()), QPointF(body.center().x(), split));
    p.drawLine(QPointF(body.left() + 1, split), QPointF(body.right() - 1, split));
    p.end();
    return img;
}

// The 上侧/下侧 switch: the half in use lit in its expression's colour with a
// star, the other a quiet grey-blue the child taps to change over.
void addSideSwitch(ArtSink& sink, const QString& label, const Hue& chosen, int normal, int down, int over, int chosenId)
{
    addButtonSkins(sink, moduleButton(label, hues::stone), normal, down, over);
    sink.bitmap(chosenId, drawButton(moduleButton(label, chosen, iconStar(kIconSide)), ButtonState::Normal));
}

} // namespace

PEBBLE_ART(drawEliminationScreen)
{
    sink.bitmap(pics::EliminationBackground, drawBackground());
    addButtonSkins(sink, moduleButton(QStringLiteral("加方块"), hues::teal, iconAddBlock(kIconSide)),
                   pics::EliminationAddBlocksNormal, pics::EliminationAddBlocksDown, pics::EliminationAddBlocksOver);
    sink.png(pics::EliminationHintPointerUpper, drawHintPointer(true));
    sink.png(pics::EliminationHintPointerLower, drawHintPointer(false));
    const Hue upperHue{kUpperRed.lighter(150), kUpperRed, kUpperRed.darker(130), kUpperRed.darker(170)};
    const Hue lowerHue{kLowerYellow.lighter(130), kLowerYellow.darker(105), kLowerYellow.darker(135),
                       kLowerYellow.darker(190)};
    addSideSwitch(sink, QStringLiteral("上侧"), upperHue, pics::EliminationSideUpperNormal,
                  pics::EliminationSideUpperDown, pics::EliminationSideUpperOver, pics::EliminationSideUpperChosen);
    addSideSwitch(sink, QStringLiteral("下侧"), lowerHue, pics::EliminationSideLowerNormal,
                  pics::EliminationSideLowerDown, pics::EliminationSideLowerOver, pics::EliminationSideLowerChosen);
}
