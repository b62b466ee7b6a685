/*
 * Shows a cursor's picture as a label and places it by the hot spot; setCursorId() changes
 * picture, size and hot spot but does not move the label, so pointAt() must follow to realign it.
 */
#include "platform/DemoPointer.h"

#include "platform/Resources.h"

DemoPointer::DemoPointer(QWidget* parent, int cursorId) : QLabel(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursorId(cursorId);
    hide();
}

void DemoPointer::setCursorId(int cursorId)
{
    const QCursor cursor = pebble::programCursor(cursorId);
    const QPixmap picture = cursor.pixmap();
    setPixmap(picture);
    resize(picture.isNull() ? QSize(32, 32) : picture.deviceIndependentSize().toSize());
    // The cursor's hot spot is in its picture's pixels; the pointer moves in units.
    m_hotSpot
        = picture.isNull() ? cursor.hotSpot() : (QPointF(cursor.hotSpot()) / picture.devicePixelRatio()).toPoint();
}

void DemoPointer::pointAt(QPoint point)
{
    // With hot spot (5, 3), point (100, 50) puts the corner at (95, 47).
    move(point - m_hotSpot);
    if (isHidden())
        show();
    raise();
}
