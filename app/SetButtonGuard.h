#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class SkinButton;

// Keeps a practice's start / end / again button from acting on presses the
// child did not mean for what it now says: the second half of a double
// click, a held key's repeats, a second press within a double-click interval
// of the set's last change (the button changed its meaning under the
// pointer), and any press while busy() (a right answer's tick is playing
// and the set is about to move on). Clicks made by the program or a screen
// reader's press action are not presses and pass.
class SetButtonGuard : public QObject {
public:
    SetButtonGuard(SkinButton* button, std::function<bool()> busy);

    // The set's state changed: the button means something else from now on.
    void setChanged() { m_changed.start(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool holdsOff() const;

    std::function<bool()> m_busy;
    QElapsedTimer m_changed;
};
