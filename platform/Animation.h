#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

namespace pebble {

// Plays a screen's animations (a demonstration, a celebration, falling
// blocks, a slide) from the event loop, one step after another, so the window
// keeps painting and other events are never held up for more than a frame.
//
// Steps run in the order they are added. A step added from inside a running
// step (a move that starts another move) runs right after the current one,
// before the steps queued behind it, as a nested call would.
//
// While steps remain, clicks, keys, wheel and touch aimed at the screen are
// swallowed: they were aimed at frames that are gone. Pointer moves still
// arrive, so cursors follow. Escape cuts the animation short: every frame
// sequence jumps to its last frame, waits end at once and actions still run,
// so the screen lands where the whole animation would have left it.
class Animation : public QObject {
    Q_OBJECT
public:
    explicit Animation(QWidget* screen);
    ~Animation() override;

    // Shows frames 0 .. count - 1, frame i at i * frameMs from the step's
    // start, and ends at count * frameMs. A frame that comes too late gives
    // way to the one the clock has reached; the last is always shown.
    void frames(int count, int frameMs, std::function<void(int frame)> show);
    // Holds the sequence for a while.
    void wait(int ms);
    // Runs once, in its turn.
    void then(std::function<void()> action);

    bool running() const { return !m_steps.empty(); }
    // Brings every remaining step to its end now (what Escape does).
    void finish();
    // Drops the remaining steps without running them (the screen closes).
    void stop();

signals:
    // The last step has ended (also after finish(); not after stop()).
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class StepKind {
        Frames,
        Wait,
        Action
    };
    struct Step {
        StepKind kind;
        int count = 0;
        int durationMs = 0;
        std::function<void(int)> show;
        std::function<void()> action;
    };

    void add(Step step);
    void scheduleAdvance();
    void advance();
    // Runs one step or one frame; false when the sequence must wait for the clock.
    bool advanceFront();
    bool advanceFrames();
    bool advanceWait();
    void runInside(int insertAt, const std::function<void()>& call);
    void beginStep();
    void waitFor(qint64 ms);
    void setInputBlocked(bool blocked);
    bool isForScreen(QObject* watched) const;

    QWidget* m_screen;
    std::deque<Step> m_steps;
    QTimer m_timer;
    QElapsedTimer m_stepClock;
    bool m_stepStarted = false;
    int m_shownFrame = -1;
    int m_insertAt = -1; // where added steps go while a step runs; -1: at the end
    bool m_advancing = false;
    bool m_finishing = false;
    bool m_inputBlocked = false;
};

} // namespace pebble
