#pragma once
#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace pebble {

// Makes a command button (one that starts, restarts or ends a deal, a round or
// a game) take one press per gesture: a second press of the mouse or of
// Return, Enter or Space within the double-click interval of the last one it
// took is dropped with its release, and a held key's repeats are dropped
// (they would reach the screen below). A quick second click would otherwise
// run the command again on what the first one left, a new game asking
// whether to give itself up, or a second deal.
// Programmatic clicks are not held back.
class PressGuard : public QObject {
public:
    // Guards button for as long as it lives.
    static void install(QWidget* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PressGuard(QWidget* button);
    // True when a press now comes too soon after the last one taken.
    bool tooSoon();

    QElapsedTimer m_lastPress;
    bool m_droppingRelease = false;
};

// True when since was started less than the double-click interval ago (never
// for a timer not started): for places that take presses but are no button.
bool withinDoubleClick(const QElapsedTimer& since);

} // namespace pebble
