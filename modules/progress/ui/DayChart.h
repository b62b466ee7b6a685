#pragma once
#include <QColor>
#include <QDate>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

// A bar for each of a run of days, drawn with QPainter alone so the same
// drawing serves the screen and a printed page.
struct DayChartData {
    QString title;
    QDate lastDay;
    std::vector<std::optional<double>> values; // oldest first; none: no practice that day
    double top = 100;                          // the value axis' end
    QColor colour;
};

void paintDayChart(QPainter& p, const QRectF& area, const DayChartData& data);

class DayChart : public QWidget {
public:
    using QWidget::QWidget;
    void setData(DayChartData data)
    {
        m_data = std::move(data);
        update();
    }
    const DayChartData& data() const { return m_data; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    DayChartData m_data;
};
