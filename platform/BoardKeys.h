#pragma once
#include <functional>

class QKeyEvent;

namespace pebble {

// The keys every game board shares: an arrow moves the cursor one cell, and
// Return, Enter or Space picks at it once. A held key's repeats are dropped:
// they would take back what the first press picked, and those of a focused
// button's Return land on the board too. True when the key was one of them.
bool boardKey(const QKeyEvent* event, const std::function<void(int columns, int rows)>& move,
              const std::function<void()>& pick);

} // namespace pebble
