#include "platform/cards/CardPainter.h"

#include <QPainter>

namespace cards::detail {

void paintCourtPanel(QPainter& painter, const QRectF& panel, int value, Suit suit)
{
    painter.save();
    painter.setPen(QPen(suitInk(suit), 1.0));
    painter.setBrush(QColor(0xFF, 0xF6, 0xDC));
    painter.drawRect(panel);
    painter.restore();
}

} // namespace cards::detail
