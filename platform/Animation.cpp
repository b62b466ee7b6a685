/*
 * Runs a queue of timed steps from a single-shot timer and filters the screen's input meanwhile.
 * Adding to an empty queue arms the timer; advance then works through the front steps until one
 * has to wait for the clock, which re-arms the timer. Draining the queue lifts the input block and
 * emits finished. Callbacks may add steps or stop the sequence, so the code around them re-reads
 * the queue afterwards.
 */
#include "platform/Animation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace pebble {

namespace {

bool isSwallowedInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

} // namespace

Animation::Animation(QWidget* screen) : QObject(screen), m_screen(screen)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Animation::advance);
}

Animation::~Animation() { setInputBlocked(false); }

void Animation::frames(int count, int frameMs, std::function<void(int frame)> show)
{
    if (count <= 0)
        return;
    // The duration is at least 1 because advanceFrames divides by it.
    add({StepKind::Frames, count, std::max(frameMs, 1), std::move(show), {}});
}

void Animation::wait(int ms) { add({StepKind::Wait, 0, std::max(ms, 0), {}, {}}); }

void Animation::then(std::function<void()> action) { add({StepKind::Action, 0, 0, {}, std::move(action)}); }

void Animation::add(Step step)
{
    if (m_insertAt >= 0) {
        m_insertAt = std::min(m_insertAt, int(m_steps.size())); // the sequence may have been stopped meanwhile
        m_steps.insert(m_steps.begin() + m_insertAt, std::move(step));
        // Moving the index on keeps several steps added by one callback in their order.
        ++m_insertAt;
        return;
    }
    m_steps.push_back(std::move(step));
    if (m_steps.size() == 1)
        scheduleAdvance();
}

void Animation::scheduleAdvance()
{
    // Input is blocked at once, but the first step waits for the event loop, so the caller can
    // queue the rest first.
    setInputBlocked(true);
    if (!m_advancing)
        m_timer.start(0);
}

void Animation::finish()
{
    if (m_steps.empty())
        return;
    // Stays set until the queue is empty, so steps added by the remaining actions are cut short
    // too.
    m_finishing = true;
    m_timer.stop();
    advance();
}

void Animation::stop()
{
    m_timer.stop();
    m_steps.clear();
    m_stepStarted = false;
    m_finishing = false;
    setInputBlocked(false);
}

void Animation::advance()
{
    if (m_advancing)
        return; // the running loop below picks up what changed
    m_advancing = true;
    while (!m_steps.empty() && advanceFront()) {}
    m_advancing = false;
    if (!m_steps.empty())
        return;
    // State is reset before the signal, so a handler can start a new sequence without having its
    // input block lifted again.
    m_finishing = false;
    setInputBlocked(false);
    emit finished();
}

bool Animation::advanceFront()
{
    switch (m_steps.front().kind) {
    case StepKind::Action: {
        // Taken out of the queue before it runs: the action may clear the queue, and steps it adds
        // belong at index 0.
        const std::function<void()> action = std::move(m_steps.front().action);
        m_steps.pop_front();
        m_stepStarted = false;
        runInside(0, action);
        return true;
    }
    case StepKind::Wait:
        return advanceWait();
    case StepKind::Frames:
        return advanceFrames();
    }
    return true;
}

bool Animation::advanceWait()
{
    beginStep();
    const qint64 left = m_steps.front().durationMs - m_stepClock.elapsed();
    if (left > 0 && !m_finishing) {
        waitFor(left);
        return false;
    }
    m_steps.pop_front();
    m_stepStarted = false;
    return true;
}

bool Animation::advanceFrames()
{
    beginStep();
    const Step& step = m_steps.front();
    const int last = step.count - 1;
    const qint64 elapsed = m_stepClock.elapsed();
    // Picks the frame by the clock: at 130 ms with 40 ms frames, frame 3 is due, even if 1 and 2
    // were never shown.
    const int due = m_finishing ? last : int(std::min<qint64>(elapsed / step.durationMs, last));
    if (due > m_shownFrame) {
        m_shownFrame = due;
        const std::function<void(int)> show = step.show; // the step may go while it shows
        // Index 1, since the running step is still at the front.
        runInside(1, [&show, due] { show(due); });
        if (m_steps.empty() || !m_stepStarted)
            return true; // stopped from inside
    }
    // Read from the front again: an insertion during the callback may have invalidated the
    // reference above.
    const int durationMs = m_steps.front().durationMs;
    // The last frame is held for its full time: five frames of 40 ms end at 200, not at 160.
    const qint64 end = qint64(last + 1) * durationMs;
    if (m_shownFrame == last && (m_finishing || m_stepClock.elapsed() >= end)) {
        m_steps.pop_front();
        m_stepStarted = false;
        return true;
    }
    const qint64 next = m_shownFrame == last ? end : qint64(m_shownFrame + 1) * durationMs;
    waitFor(next - m_stepClock.elapsed());
    return false;
}

void Animation::runInside(int insertAt, const std::function<void()>& call)
{
    const int outer = m_insertAt;
    m_insertAt = insertAt;
    call();
    m_insertAt = outer;
}

void Animation::beginStep()
{
    if (m_stepStarted)
        return;
    m_stepStarted = true;
    m_shownFrame = -1;
    m_stepClock.start();
}

// Waking early is harmless, as the caller measures the clock again; a wait of 150 s wakes after
// 60, 120 and 150.
void Animation::waitFor(qint64 ms) { m_timer.start(int(std::clamp<qint64>(ms, 0, 60'000))); }

void Animation::setInputBlocked(bool blocked)
{
    if (blocked == m_inputBlocked || !QCoreApplication::instance())
        return;
    m_inputBlocked = blocked;
    // The filter sits on the application because input goes to child widgets; isForScreen narrows
    // it down.
    if (blocked)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool Animation::isForScreen(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    // isAncestorOf stops at window borders, so a dialog opened over the screen still gets its
    // input.
    return widget && (widget == m_screen || m_screen->isAncestorOf(widget));
}

bool Animation::eventFilter(QObject* watched, QEvent* event)
{
    if (!isSwallowedInput(event->type()) || !isForScreen(watched))
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        finish();
    return true;
}

} // namespace pebble
