/*
 * Maps key presses to cursor moves or a pick through the caller's callbacks.
 */
#include "BoardKeys.h"

#include <QKeyEvent>

namespace pebble {

bool boardKey(const QKeyEvent* event, const std::function<void(int columns, int rows)>& move,
              const std::function<void()>& pick)
{
    switch (event->key()) {
    case Qt::Key_Left:
        move(-1, 0);
        return true;
    case Qt::Key_Right:
        move(1, 0);
        return true;
    case Qt::Key_Up:
        move(0, -1);
        return true;
    case Qt::Key_Down:
        move(0, 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A repeat is still reported as handled, so the caller does not treat it as some other
        // key; arrows, in contrast, do repeat.
        if (!event->isAutoRepeat())
            pick();
        return true;
    default:
        return false;
    }
}

} // namespace pebble
