/*
 * Paints marks, counters and the score from values the caller passes in, and keeps nothing between
 * calls. Each drawing function saves the painter before changing it and restores it after, so the
 * caller's pen, brush and font survive.
 */
#include "PracticeDrawing.h"

namespace pebble {

namespace {

// The casts drop the fraction: x at 10.0, 10.3, 10.6 and 10.9 all land in column 10, so
// neighbouring dots overlap into a line.
void dot(QPainter& p, float x, float y) { p.drawEllipse(static_cast<int>(x), static_cast<int>(y), 2, 2); }

} // namespace

void drawVerdictMark(QPainter& p, Verdict verdict, const TickCurve& tick, const CrossCurves& cross, int penWidth)
{
    if (verdict == Verdict::None)
        return;
    p.save();
    p.setPen(QPen(QColor(255, 0, 0), penWidth));
    p.setBrush(Qt::NoBrush);
    if (verdict == Verdict::Right) {
        for (float x = tick.xFrom; x < tick.xTo; x += 0.3f) {
            const float t = tick.tScale * x - tick.tShift;
            dot(p, x, tick.a * t * t * t + tick.b * t * t + tick.c * t + tick.d);
        }
    } else {
        // Near t = 0 the strokes have slopes of about -3 and 3.2, so a step of 0.3 in x moves y by
        // less than one pixel and leaves no gaps.
        for (float x = cross.firstFrom; x < cross.firstTo; x += 0.3f) {
            const float t = x - cross.shift;
            dot(p, x, 0.004f * t * t - 3 * t + cross.firstLift);
        }
        for (float x = cross.secondFrom; x < cross.secondTo; x += 0.3f) {
            const float t = x - cross.shift;
            dot(p, x, 3.2f * t - 0.005f * t * t + cross.secondLift);
        }
    }
    p.restore();
}

void drawStatusPanel(QPainter& p, const QRect& firstRow, int rowStep, const std::array<StatusLine, 3>& lines,
                     const QFont& labelFont, const QFont& valueFont)
{
    // An offset from the row's left edge: label widths 40, 64 and 52 give 64 + 16 = 80 for all
    // three values.
    int valueLeft = 0;
    const QFontMetrics metrics(labelFont);
    for (const StatusLine& line : lines)
        valueLeft = std::max(valueLeft, metrics.horizontalAdvance(line.label) + 16);
    p.save();
    p.setPen(Qt::black);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    for (int i = 0; i < 3; ++i) {
        const QRect rc = firstRow.translated(0, rowStep * i);
        p.setFont(labelFont);
        p.drawText(rc, flags, lines[i].label);
        p.setFont(valueFont);
        p.drawText(rc.adjusted(valueLeft, 0, 0, 0), flags, lines[i].value);
    }
    p.restore();
}

QString clockText(int seconds)
{
    // 125 seconds give "02:05"; from 6000 seconds on the minutes take three digits, "100:00".
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void drawScore(QPainter& p, const QRect& rect, int score, const QFont& font, const QImage& picture,
               const QPoint& picturePos)
{
    // Zero is a score like another and is drawn.
    if (score < 0)
        return;
    p.save();
    p.setFont(font);
    p.setPen(QColor(255, 0, 0));
    p.drawText(rect, Qt::AlignCenter, QString::number(score));
    if (!picture.isNull())
        p.drawImage(picturePos, picture);
    p.restore();
}

} // namespace pebble
