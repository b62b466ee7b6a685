#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

// What the two practice screens draw alike: the red tick and cross over a
// judged problem, the panel of time and counters, and the final score.
namespace pebble {

// The tick: dots along y = a t³ + b t² + c t + d with t = tScale x − tShift,
// for x from xFrom up to (not including) xTo in steps of 0.3.
struct TickCurve {
    float xFrom, xTo;
    float tScale, tShift;
    float a, b, c, d;
};

// The cross: two strokes with t = x − shift,
//   first  y = 0.004 t² − 3 t + firstLift   for x in [firstFrom, firstTo),
//   second y = 3.2 t − 0.005 t² + secondLift for x in [secondFrom, secondTo).
struct CrossCurves {
    float firstFrom, firstTo;
    float secondFrom, secondTo;
    float shift;
    float firstLift, secondLift;
};

enum class Verdict {
    None,
    Right,
    Wrong
};

// Draws the verdict as a chain of 2 × 2 red ellipses (x and y truncated to
// whole pixels) with a pen of penWidth pixels; Verdict::None draws nothing.
void drawVerdictMark(QPainter& p, Verdict verdict, const TickCurve& tick, const CrossCurves& cross, int penWidth);

// One line of the status panel: a label and its value.
struct StatusLine {
    QString label;
    QString value;
};

// Three lines in black, the first in firstRow, each next one rowStep lower;
// every value stands at the same place right of the widest label.
void drawStatusPanel(QPainter& p, const QRect& firstRow, int rowStep, const std::array<StatusLine, 3>& lines,
                     const QFont& labelFont, const QFont& valueFont);

// "mm:ss", both at least two digits.
QString clockText(int seconds);

// The score in red, centred in rect, with its picture (if any) at picturePos.
// A negative score means there is none yet: nothing is drawn.
void drawScore(QPainter& p, const QRect& rect, int score, const QFont& font, const QImage& picture,
               const QPoint& picturePos);

} // namespace pebble
