/*
 * Measures start-up time or event-loop delays, as PEBBLE_TIMING selects, and writes the results to
 * standard error. One object filters the window's events for its first expose, then reports and
 * quits; the other is a timer that measures the time between its own ticks and keeps the longest.
 * Signal handlers only leave a request in s_gapRequest, which the next tick carries out in the
 * event loop.
 */
#include "Timing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace pebble {
namespace {

// Milliseconds of the process so far, by the clock the kernel started it on.
double processMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    FILE* stat = std::fopen("/proc/self/stat", "r");
    unsigned long long startTicks = 0;
    if (stat) {
        // Field 22 is the start time in clock ticks since boot; field 2 may hold spaces.
        char line[1024] = {};
        // The name in field 2 may itself hold a ')', so the last one on the line ends it. Two
        // characters on is field 3, and skipping 19 fields (3 to 21) leaves field 22.
        if (std::fgets(line, sizeof line, stat))
            if (const char* after = std::strrchr(line, ')'))
                std::sscanf(after + 2,
                            "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                            &startTicks);
        std::fclose(stat);
    }
    // At 100 ticks a second, a start at tick 5000 is 50000 ms. If the file can't be read,
    // startTicks stays 0 and the whole clock reading is returned.
    return (now.tv_sec + now.tv_nsec / 1e9) * 1000.0 - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

class FirstFrameWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An expose event also arrives when a window stops being visible, hence the isExposed()
        // test. The cast holds because the filter is installed only on a QWindow.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // The expose is painted and flushed before the queue comes round.
            QTimer::singleShot(0, qApp, [] {
                reportTiming(QStringLiteral("first frame: %1 ms after the process started")
                                 .arg(processMilliseconds(), 0, 'f', 1));
                QCoreApplication::exit(0);
            });
            watched->removeEventFilter(this);
        }
        return false;
    }
};

// Of two signals between two ticks, the later overwrites the earlier.
volatile std::sig_atomic_t s_gapRequest = 0; // 1: start anew, 2: report

class EventGapWatch : public QObject {
public:
    explicit EventGapWatch(QObject* parent) : QObject(parent)
    {
        m_since.start();
        m_last.start();
        startTimer(1, Qt::PreciseTimer);
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { report(); });
    }

protected:
    void timerEvent(QTimerEvent*) override
    {
        // A loop held for 40 ms delays this tick, so about 40 ms is seen here. The clock restarts
        // at once, so time spent on a request below counts towards the next gap.
        m_longest = std::max(m_longest, m_last.nsecsElapsed());
        m_last.start();
        const std::sig_atomic_t request = s_gapRequest;
        s_gapRequest = 0;
        if (request == 1)
            restart();
        else if (request == 2)
            report();
    }

private:
    void restart()
    {
        m_longest = 0;
        m_since.start();
    }
    void report() const
    {
        reportTiming(QStringLiteral("longest event-loop gap: %1 ms in %2 ms")
                         .arg(m_longest / 1e6, 0, 'f', 1)
                         .arg(m_since.elapsed()));
    }

    QElapsedTimer m_since;
    QElapsedTimer m_last;
    qint64 m_longest = 0;
};

} // namespace

void watchEventGapsIfAsked()
{
    if (qgetenv("PEBBLE_TIMING") != "event-gaps" || !qApp)
        return;
    std::signal(SIGUSR1, [](int) { s_gapRequest = 1; });
    std::signal(SIGUSR2, [](int) { s_gapRequest = 2; });
    new EventGapWatch(qApp);
}

void reportTiming(const QString& line)
{
    if (qEnvironmentVariableIsSet("PEBBLE_TIMING"))
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

void quitAfterFirstFrameIfAsked(QWidget* window)
{
    if (qgetenv("PEBBLE_TIMING") != "first-frame")
        return;
    window->winId(); // makes the native window to watch
    if (QWindow* handle = window->windowHandle())
        handle->installEventFilter(new FirstFrameWatch(window));
}

} // namespace pebble
