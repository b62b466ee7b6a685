#pragma once
#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

class SvgEngine;

// A paint device that records what a QPainter draws as SVG text, so a
// picture drawn for pixels (the program's icon) also exists scalable, from
// the same drawing code. Paths, pens, solid and gradient brushes, clipping
// and transforms become vector elements; drawn images (soft shadows) are
// embedded as PNG.
class SvgCanvas : public QPaintDevice {
public:
    explicit SvgCanvas(QSize size);
    ~SvgCanvas() override;

    QPaintEngine* paintEngine() const override;
    // The whole document, once painting has ended.
    QString svg() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<SvgEngine> m_engine;
};
