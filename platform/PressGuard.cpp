#include "PressGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace pebble {

namespace {

bool isPressKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

} // namespace

bool withinDoubleClick(const QElapsedTimer& since)
{
    return since.isValid() && since.elapsed() < QApplication::doubleClickInterval();
}

PressGuard::PressGuard(QWidget* button) : QObject(button) { button->installEventFilter(this); }

void PressGuard::install(QWidget* button) { new PressGuard(button); }

bool PressGuard::tooSoon()
{
    if (withinDoubleClick(m_lastPress))
        return true;
    m_lastPress.start();
    return false;
}

bool PressGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        m_droppingRelease = tooSoon();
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
        if (key->isAutoRepeat())
            return true;
        if (event->type() == QEvent::KeyPress)
            return tooSoon();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pebble
