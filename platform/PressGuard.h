#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QWidget;

namespace pebble {

// Makes a command button (one that starts, restarts or ends a deal, a round or
// a game) take one press per gesture: a second press of the mouse or of
// Return, Enter or Space within the double-click interval of the last one it
// took is dropped with its release, and a held key's repeats are dropped
// (they would reach the screen below). A quick second click would otherwise
// run the command again on what the first one left, a new game asking
// whether to give itself up, or a second deal.
// Programmatic clicks (and a screen reader's press action) are not held back.
class PressGuard : public QObject {
public:
    // Guards button for as long as it lives. While busy() is true (e.g. a
    // right answer's tick plays and the set is about to move on) every press
    // is dropped.
    static PressGuard* install(QWidget* button, std::function<bool()> busy = {});

    // The button means something else from now on (开始 became 结束): a press
    // within the double-click interval was aimed at what it said before.
    void meaningChanged() { m_changed.start(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PressGuard(QWidget* button, std::function<bool()> busy);
    // True when a press now is to be dropped; otherwise it is taken.
    bool holdsOff();

    std::function<bool()> m_busy;
    QElapsedTimer m_lastPress;
    QElapsedTimer m_changed;
    bool m_droppingRelease = false;
};

// The same for a command reached in several ways (a button, a key, a menu):
// a run within the double-click interval after the last one ended is dropped.
// The interval counts from the end, as the command may ask a question first.
class CommandGuard {
public:
    void run(const std::function<void()>& command);

private:
    QElapsedTimer m_sinceLast;
};

// True when since was started less than the double-click interval ago (never
// for a timer not started): for places that take presses but are no button.
bool withinDoubleClick(const QElapsedTimer& since);

} // namespace pebble
