/*
 * Filters a button's left presses and press keys before the button sees them, dropping those that
 * come too soon or while busy() is true. A press that is taken restarts m_lastPress and a dropped
 * one does not, so the interval runs from the last press let through. CommandGuard applies the
 * same interval to a function call.
 */
#include "PressGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace pebble {

namespace {

bool isPressKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select;
}

} // namespace

bool withinDoubleClick(const QElapsedTimer& since)
{
    // isValid() must come first, as elapsed() is undefined for a timer never started.
    return since.isValid() && since.elapsed() < QApplication::doubleClickInterval();
}

PressGuard::PressGuard(QWidget* button, std::function<bool()> busy) : QObject(button), m_busy(std::move(busy))
{
    button->installEventFilter(this);
}

PressGuard* PressGuard::install(QWidget* button, std::function<bool()> busy)
{
    return new PressGuard(button, std::move(busy));
}

bool PressGuard::holdsOff()
{
    if ((m_busy && m_busy()) || withinDoubleClick(m_lastPress) || withinDoubleClick(m_changed))
        return true;
    m_lastPress.start();
    return false;
}

void CommandGuard::run(const std::function<void()>& command)
{
    if (withinDoubleClick(m_sinceLast))
        return;
    command();
    m_sinceLast.start();
}

bool PressGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt delivers the second press of a quick pair as a double click, so both types must be judged
    // as presses.
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        // Remembered until the release, so that the button gets neither half of a dropped click.
        m_droppingRelease = holdsOff();
        return m_droppingRelease;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_droppingRelease) {
            m_droppingRelease = false;
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isPressKey(key->key()))
            break;
        // Repeated presses and repeated releases both stop here; the final release is no repeat
        // and still reaches the button.
        if (key->isAutoRepeat())
            return true;
        if (event->type() == QEvent::KeyPress)
            return holdsOff();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pebble
