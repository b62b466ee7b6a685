#pragma once
#include "modules/column/model/ColumnSettings.h"
#include "platform/core/RandomSource.h"

#include <string>

namespace column {

// One problem of the column practice, as one line of text: "352 + 1479 = ?",
// "47 - 47 = ?", "123 × 45 = ?", "1234 ÷ 5 = ?" or a chained addition of three
// to nine numbers "12 + 305 + 4711 = ?" with its addends in ascending order.
// The kind is picked among those switched on; numbers have no leading zeros
// and the digit counts of the settings (a subtraction's minuend is at least
// its subtrahend, a division's dividend at least its divisor, factors never
// end in 0). In random mode the digit counts drawn are written back into the
// settings. Settings the generator cannot use are taken as validated() would.
std::wstring makeColumnProblem(ColumnSettings& settings, RandomSource& random);

} // namespace column
