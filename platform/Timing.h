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

} // namespace pebble
