#pragma once
#include "platform/cards/CardLibrary.h"

#include <QImage>
#include <QPainterPath>

class QPainter;

// Drawing of the single pictures; CardPainter keeps what these return.
namespace cards::detail {

// Ink colours of the two suit colours.
QColor suitInk(Suit suit);

// The suit symbol filling the unit box (-0.5..0.5 on both axes), upright.
QPainterPath suitShape(Suit suit);

// Fills the suit symbol `size` pixels high centred on `centre`.
void drawSuit(QPainter& painter, Suit suit, QPointF centre, qreal size, bool upsideDown = false);

// An empty, antialiased 71 x 96 picture and the card outline it is drawn in.
QImage blankPicture();
QPainterPath cardOutline(qreal inset = 0.5, qreal radius = 6.0);

QImage paintFace(int code);

// The framed portrait of a jack, queen or king (value 11-13), drawn into the
// card's centre panel, its two halves mirrored like a real court card.
void paintCourtPanel(QPainter& painter, const QRectF& panel, int value, Suit suit);

QImage paintEmptyPlace();
QImage paintDeckBack();
QImage paintEqualsBack();
QImage paintOperatorTile(int code);
QImage paintHighlight();

} // namespace cards::detail
