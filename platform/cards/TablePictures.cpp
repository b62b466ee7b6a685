/*
 * Builds each picture on a fresh blankPicture by layering translucent or solid fills and strokes,
 * later ones over earlier ones. Outlines come from cardOutline at different insets, which keeps
 * the frames concentric. Both kinds of tile share paintTileFace; operator tiles then get a symbol
 * from drawSymbol, while the equals back stays plain. Pen and brush stay set from one step to the
 * next, so the order of those calls matters.
 */
#include "platform/cards/CardArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

// The pictures that are not playing cards: places, back, tiles, highlight.
namespace cards::detail {

namespace {

const QColor kSymbolInk(0x1D, 0x4E, 0x9E);

QPainter& antialiased(QPainter& painter)
{
    // The hint belongs to one painter, so every new painter needs it before its first shape.
    painter.setRenderHint(QPainter::Antialiasing);
    return painter;
}

// A tile face: a soft vertical gradient, a darker rim and a light bevel line
// inside it, so the tile reads as a thing that can be picked up.
void paintTileFace(QPainter& painter, QColor top, QColor bottom, QColor rim)
{
    QLinearGradient face(0, 0, 0, kCardHeight);
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    // Half the pen's width equals the 0.75 inset, so the rim fills the outer 1.5 units without
    // being cut off.
    painter.setPen(QPen(rim, 1.5));
    painter.setBrush(face);
    painter.drawPath(cardOutline(0.75, 7));
    // This line covers 2 to 3 units from the edge, leaving half a unit of face between it and the
    // rim.
    painter.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cardOutline(2.5, 5));
}

// Round caps add half the width to each end: an arm of 17 drawn 7 wide reaches 20.5 from the
// centre.
QPen symbolPen(qreal width)
{
    QPen pen(kSymbolInk, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void drawSymbol(QPainter& painter, int code)
{
    const QPointF c(kCardWidth / 2.0, kCardHeight / 2.0);
    constexpr qreal arm = 17;
    painter.setPen(symbolPen(7));
    painter.setBrush(Qt::NoBrush);
    switch (code) {
    case kTilePlus:
        painter.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
        painter.drawLine(c - QPointF(0, arm), c + QPointF(0, arm));
        break;
    case kTileMinus:
        painter.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
        break;
    case kTileTimes: {
        // Measured along the diagonal this is about 18.4, close to the straight arm of 17, so the
        // signs look alike in size.
        constexpr qreal d = 13;
        painter.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
        painter.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
        break;
    }
    case kTileDivide:
        painter.drawLine(c - QPointF(arm, 0), c + QPointF(arm, 0));
        // The dots are filled without a stroke, so they keep a radius of 4.5 and stay 5 units
        // clear of the bar.
        painter.setPen(Qt::NoPen);
        painter.setBrush(kSymbolInk);
        painter.drawEllipse(c + QPointF(0, -13), 4.5, 4.5);
        painter.drawEllipse(c + QPointF(0, 13), 4.5, 4.5);
        break;
    case kTileOpen:
    case kTileClose: {
        // A bracket is a slice of a tall ellipse whose centre lies on the
        // far side of the tile's middle.
        painter.setPen(symbolPen(6.5));
        // For the opening bracket the ellipse runs from 10 left of the middle to 30 right of it,
        // and its left edge is the part drawn; the closing one mirrors this.
        const qreal centreX = c.x() + (code == kTileOpen ? 10 : -10);
        const QRectF ellipse(centreX - 20, c.y() - 28, 40, 56);
        QPainterPath arc;
        // Qt counts these degrees anticlockwise from three o'clock: 128 to 232 is centred on the
        // left edge, -52 to 52 on the right.
        const qreal start = code == kTileOpen ? 128 : -52;
        // Without this move the path would begin with a line from the origin to the arc.
        arc.arcMoveTo(ellipse, start);
        arc.arcTo(ellipse, start, 104);
        painter.drawPath(arc);
        break;
    }
    // An unknown code leaves the tile without a symbol.
    default:
        break;
    }
}

} // namespace

QImage paintEmptyPlace()
{
    QImage image = blankPicture();
    QPainter painter(&image);
    antialiased(painter);
    // Low alpha, about 12 percent for the fill and 47 for the rim, lets what lies behind show
    // through.
    painter.setBrush(QColor(255, 255, 255, 30));
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
    painter.drawPath(cardOutline(1.5, 6));
    return image;
}

QImage paintDeckBack()
{
    QImage image = blankPicture();
    QPainter painter(&image);
    antialiased(painter);
    painter.setPen(QPen(QColor(0x86, 0x86, 0x8C), 1.0));
    painter.setBrush(Qt::white);
    painter.drawPath(cardOutline());

    // Inner field: deep blue with a lattice of fine light lines.
    const QPainterPath field = cardOutline(4.5, 4);
    QLinearGradient blue(0, 0, kCardWidth, kCardHeight);
    blue.setColorAt(0, QColor(0x2C, 0x6B, 0xD0));
    blue.setColorAt(1, QColor(0x18, 0x3F, 0x94));
    painter.setBrush(blue);
    painter.setPen(Qt::NoPen);
    painter.drawPath(field);
    painter.save();
    // The lattice lines run well past the field; the clip trims them, and the restore below lifts
    // it again.
    painter.setClipPath(field);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1.0));
    // Lines leave the top edge at 45 degrees both ways. Those leaning right must start as far left
    // as -kCardHeight to reach the lower left corner, those leaning left as far right as
    // kCardWidth + kCardHeight.
    for (int k = -kCardHeight; k < kCardWidth + kCardHeight; k += 8) {
        painter.drawLine(QPointF(k, 0), QPointF(k + kCardHeight, kCardHeight));
        painter.drawLine(QPointF(k, 0), QPointF(k - kCardHeight, kCardHeight));
    }
    painter.restore();
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cardOutline(6.5, 3));

    // Medallion: an oval holding the four suits in gold.
    const QPointF c(kCardWidth / 2.0, kCardHeight / 2.0);
    painter.setPen(QPen(Qt::white, 1.0));
    painter.setBrush(QColor(0x14, 0x34, 0x7C));
    painter.drawEllipse(c, 16, 22);
    painter.setPen(QPen(QColor(0xF4, 0xC0, 0x2E), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, 13.5, 19.5);
    const QColor gold(0xF8, 0xCC, 0x46);
    const std::pair<Suit, QPointF> suits[]
        = {{Suit::Spades, {0, -9}}, {Suit::Hearts, {7.5, 0}}, {Suit::Clubs, {0, 9}}, {Suit::Diamonds, {-7.5, 0}}};
    for (const auto& [suit, offset] : suits) {
        // Placed by hand because drawSuit would fill with the suit's own ink.
        QTransform place;
        place.translate(c.x() + offset.x(), c.y() + offset.y());
        place.scale(8, 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gold);
        painter.drawPath(place.map(suitShape(suit)));
    }
    // Uses the gold brush and absent pen left by the last turn of the loop.
    painter.drawEllipse(c, 1.5, 1.5);
    return image;
}

QImage paintEqualsBack()
{
    QImage image = blankPicture();
    QPainter painter(&image);
    antialiased(painter);
    paintTileFace(painter, QColor(0xFF, 0xFC, 0xEE), QColor(0xFF, 0xEF, 0xC4), QColor(0xC9, 0x9A, 0x3C));
    return image;
}

QImage paintOperatorTile(int code)
{
    QImage image = blankPicture();
    QPainter painter(&image);
    antialiased(painter);
    // Brackets get the blue face, every other code the amber one.
    if (code == kTileOpen || code == kTileClose)
        paintTileFace(painter, QColor(0xEC, 0xF7, 0xFF), QColor(0xC6, 0xE4, 0xFF), QColor(0x4A, 0x8C, 0xCB));
    else
        paintTileFace(painter, QColor(0xFF, 0xF6, 0xDD), QColor(0xFF, 0xDE, 0x9C), QColor(0xD9, 0x8E, 0x1E));
    drawSymbol(painter, code);
    return image;
}

QImage paintHighlight()
{
    QImage image = blankPicture();
    QPainter painter(&image);
    antialiased(painter);
    painter.setBrush(QColor(0xFF, 0xF6, 0xC8, 70));
    // The wide pen glows over the outer 5 units; the solid 2-unit line drawn later on the same
    // outline leaves 1.5 units of glow on either side.
    painter.setPen(QPen(QColor(0xFF, 0xD2, 0x30, 110), 5));
    painter.drawPath(cardOutline(2.5, 6));
    // With the brush still set, the second outline would tint the middle twice.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xFF, 0xC4, 0x00), 2));
    painter.drawPath(cardOutline(2.5, 6));
    return image;
}

} // namespace cards::detail
