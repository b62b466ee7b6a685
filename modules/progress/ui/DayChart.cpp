/*
 * Paints a bar chart of daily values into a given rectangle: title, value axis with grid lines,
 * then one bar and now and then a date per day. The axis ends at the first round step at or above
 * the requested top, and bars are scaled to that end. The widget merely calls the free function
 * with its stored data.
 */
#include "DayChart.h"

#include <QPainter>
#include <cmath>

namespace {

// A round step for the value axis: 1, 2 or 5 times a power of ten.
double niceStep(double top)
{
    // Aims at about four steps. For a top of 100, rough is 25 and power 10, so 50 is the first
    // fit; for 7 it is 1.75 and 1, giving 2. The 1e-9 keeps log10 away from zero.
    const double rough = top / 4;
    const double power = std::pow(10.0, std::floor(std::log10(std::max(rough, 1e-9))));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= rough)
            return m * power;
    return 10 * power;
}

} // namespace

void paintDayChart(QPainter& p, const QRectF& area, const DayChartData& data)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(area, 10, 10);

    QFont font = p.font();
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x55, 0x44, 0x33));
    const QRectF titleBox(area.left(), area.top() + 4, area.width(), 24);
    p.drawText(titleBox, Qt::AlignCenter, data.title);

    font.setPixelSize(11);
    font.setBold(false);
    p.setFont(font);
    const QRectF plot = area.adjusted(40, 34, -12, -26);
    // A top of zero would make the axis division below fail.
    const double top = data.top > 0 ? data.top : 1;
    const double step = niceStep(top);
    // Rounded up to a whole step: a top of 7 with step 2 ends at 8.
    const double axisTop = std::ceil(top / step) * step;
    // The small tolerance keeps the top line when repeated adding overshoots slightly.
    for (double v = 0; v <= axisTop + 1e-9; v += step) {
        const double y = plot.bottom() - v / axisTop * plot.height();
        p.setPen(QPen(QColor(0xE6, 0xDD, 0xCC), 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(QColor(0x88, 0x77, 0x66));
        p.drawText(QRectF(area.left(), y - 8, 34, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    const int count = int(data.values.size());
    // Grid and title stay; the slot division needs at least one value.
    if (count == 0) {
        p.restore();
        return;
    }
    const double slot = plot.width() / count;
    for (int i = 0; i < count; ++i) {
        const QDate day = data.lastDay.addDays(i - count + 1);
        // A day without a value gets no bar, and a value above the axis is cut at its end.
        if (const auto& v = data.values[std::size_t(i)]) {
            const double h = std::clamp(*v / axisTop, 0.0, 1.0) * plot.height();
            p.setPen(Qt::NoPen);
            p.setBrush(data.colour);
            p.drawRoundedRect(QRectF(plot.left() + i * slot + slot * 0.15, plot.bottom() - h, slot * 0.7, h), 2, 2);
        }
        // A date under every fifth day, counted back from the last.
        if ((count - 1 - i) % 5 == 0) {
            p.setPen(QColor(0x88, 0x77, 0x66));
            p.drawText(QRectF(plot.left() + i * slot - 20, plot.bottom() + 4, slot + 40, 16), Qt::AlignCenter,
                       day.toString(QStringLiteral("M/d")));
        }
    }
    p.restore();
}

void DayChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintDayChart(p, QRectF(rect()).adjusted(1, 1, -1, -1), m_data);
}
