#pragma once
#include "tests/support/WaitFor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A screen driven as a child at a keyboard drives it: every key goes where a
// real keyboard would send it (the focus widget, else the active window), and
// by a child with a mouse or a finger: left clicks only.
namespace pebble::test {

// A window manager gives the keyboard back to the window below a closed
// dialog a moment later; the offscreen platform needs the tests to ask.
inline QWidget* keyboardTarget()
{
    waitFor([] { return QApplication::activeWindow() != nullptr; }, 1000);
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

inline void pressKey(Qt::Key key)
{
    QWidget* target = keyboardTarget();
    ASSERT_NE(target, nullptr) << "no widget takes the keyboard";
    QTest::keyClick(target, key);
}

inline void typeText(const QString& text)
{
    for (QChar c : text) {
        QWidget* target = keyboardTarget();
        ASSERT_NE(target, nullptr) << "no widget takes the keyboard";
        QTest::keyClick(target, c.toLatin1());
    }
}

inline QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// Tab until the keyboard is on what found says; false when a whole round of
// the window's tab stops never got there.
inline bool tabUntil(const std::function<bool(QWidget*)>& found, int limit = 40)
{
    for (int i = 0; i < limit; ++i) {
        if (QWidget* focus = QApplication::focusWidget(); focus && found(focus))
            return true;
        QTest::keyClick(keyboardTarget(), Qt::Key_Tab);
    }
    return false;
}

inline bool tabTo(const QString& name)
{
    return tabUntil([&name](QWidget* w) { return w->objectName() == name; });
}

// The names of the next count tab stops, from where the keyboard is, a space between.
inline std::string tabRound(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(keyboardTarget(), Qt::Key_Tab);
        names << focusName();
    }
    return names.join(u' ').toStdString();
}

// Runs action on the next modal dialog once it stands and has the keyboard
// (from within its exec()); true once the action has run.
inline std::function<bool()> whenDialogOpens(std::function<void(QDialog*)> action)
{
    auto done = std::make_shared<bool>(false);
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, done, action = std::move(action)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || QApplication::activeWindow() != dialog)
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<QWidget> below = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        action(dialog);
        *done = true;
        QPointer<QDialog> closing = dialog;
        auto* back = new QTimer;
        QObject::connect(back, &QTimer::timeout, back, [back, closing, below] {
            if (closing && closing->isVisible())
                return;
            back->deleteLater();
            // Not from under the next dialog, opened in the meantime.
            if (below && !QApplication::activeModalWidget())
                below->activateWindow();
        });
        back->start(5);
    });
    poll->start(10);
    return [done] { return *done; };
}

// A left click in the middle of a skinned button's outline, as a finger gives it.
inline void leftClick(QWidget* screen, const QString& name)
{
    auto* button = screen->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The dialog's push button with this caption, left-clicked.
inline void leftClickButton(QDialog* dialog, const QString& caption)
{
    for (auto* button : dialog->findChildren<QAbstractButton*>())
        if (button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

} // namespace pebble::test
