#pragma once
#include <QString>

class QWidget;

// Timings for measuring the program from outside (tools/perf/): nothing
// happens unless PEBBLE_TIMING is set in the environment.
namespace pebble {

// One line on standard error, when PEBBLE_TIMING is set.
void reportTiming(const QString& line);

// With PEBBLE_TIMING=first-frame, the application quits once window has
// been put on the screen whole for the first time (its first expose is
// painted and flushed); it reports the time since the process started.
void quitAfterFirstFrameIfAsked(QWidget* window);

// With PEBBLE_TIMING=event-gaps, a timer ticking every millisecond measures
// how long the event loop was held between two of its turns (a blocking
// animation shows as one long gap). SIGUSR1 starts a new measurement,
// SIGUSR2 reports the longest gap since, and so does the end of the program.
void watchEventGapsIfAsked();

} // namespace pebble
