#pragma once
#include "platform/core/PracticeState.h"

#include <QString>

class QWidget;

namespace pebble {

// Tells assistive technology what a board shows now: the text becomes the
// widget's accessible description and a screen reader hears of the change.
// The same text again sends nothing.
void announce(QWidget* widget, const QString& text);

// A practice's problem in words: "第 3 题，共 10 题：25 + 17 =，答对了".
QString problemAnnouncement(int row, int rowCount, const QString& problem, practice::Verdict verdict);

} // namespace pebble
