#pragma once
#include <functional>

class QWidget;

namespace pebble {

// Runs a move that blocks while it animates (a hint, an elimination, falling
// blocks), then drops the clicks and keys the child made on the screen's
// window meanwhile: they were aimed at frames long gone, and would otherwise
// run a second hint or pick a block that has since moved. Pointer moves still
// arrive, so cursors follow. Moves started inside a move are run at once and
// the outermost drains; a move asked for while draining is ignored.
void runBlockingMove(QWidget* screen, const std::function<void()>& move);

} // namespace pebble
