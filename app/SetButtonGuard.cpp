/*
 * Filters the events of a button and swallows mouse and key presses that come while busy or too
 * soon after setChanged(). A swallowed press never reaches the button; releases and other keys go
 * through.
 */
#include "SetButtonGuard.h"

#include "platform/SkinButton.h"

#include <QApplication>
#include <QKeyEvent>

SetButtonGuard::SetButtonGuard(SkinButton* button, std::function<bool()> busy)
    : QObject(button), m_busy(std::move(busy))
{
    button->setDoubleClickIsOneClick(true);
    button->installEventFilter(this);
}

bool SetButtonGuard::holdsOff() const
{
    if (m_busy && m_busy())
        return true;
    // The timer is invalid until the first setChanged(), so a new guard holds nothing off on
    // account of time.
    return m_changed.isValid() && m_changed.elapsed() < QApplication::doubleClickInterval();
}

bool SetButtonGuard::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return holdsOff();
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool presses = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space
            || key->key() == Qt::Key_Select;
        // A held key's repeats are swallowed, not handed on as Return to the screen.
        return presses && (key->isAutoRepeat() || holdsOff());
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
