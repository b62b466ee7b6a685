#include "SkinButton.h"

#include "Resources.h"

#include <QMouseEvent>
#include <QPainter>

namespace pebble {

QRegion regionFromMask(const QImage& mask)
{
    if (mask.isNull())
        return {};
    // Row by row, each run of non-black pixels is one rectangle of the region.
    const QImage rgb = mask.convertToFormat(QImage::Format_RGB32);
    QRegion region;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width();) {
            if ((line[x] & 0xFFFFFF) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < rgb.width() && (line[x] & 0xFFFFFF) != 0)
                ++x;
            region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

} // namespace pebble

SkinButton::SkinButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(pebble::programCursor(154));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void SkinButton::SetSkin(int normal, int down, int over, int disabled, int, int mask, int, int, int)
{
    auto load = [](int id) { return id ? pebble::loadBitmap(id) : QImage(); };
    setSkinImages(load(normal), load(down), load(over), load(disabled), load(mask));
}

void SkinButton::setSkinImages(const QImage& normal, const QImage& down, const QImage& over,
                                 const QImage& disabled, const QImage& mask)
{
    m_normal = normal;
    m_down = down;
    m_over = over;
    m_disabled = disabled;

    const QImage& sizeSource = mask.isNull() ? m_normal : mask;
    if (!sizeSource.isNull())
        resize(sizeSource.size());
    m_maskOutline = pebble::regionFromMask(mask);
    m_hasMask = !mask.isNull();
    // Outside the outline the button is not there at all: the mouse reaches
    // whatever lies below it and the parent's picture shows through.
    if (m_hasMask)
        setMask(m_maskOutline.isEmpty() ? QRegion(0, 0, 1, 1) : m_maskOutline);
    else
        clearMask();
    update();
}

QSize SkinButton::sizeHint() const
{
    return m_normal.isNull() ? QSize(40, 20) : size();
}

QRegion SkinButton::outline() const
{
    return m_hasMask ? m_maskOutline : QRegion(rect());
}

bool SkinButton::hitButton(const QPoint& pos) const
{
    return outline().contains(pos);
}

// A double click arrives as press, release, press, double click, release: the
// second press goes down as usual and its release is let go without a click.
void SkinButton::mousePressEvent(QMouseEvent* e)
{
    m_secondHalfOfDoubleClick = false;
    QAbstractButton::mousePressEvent(e);
}

void SkinButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (m_doubleClickIsOneClick) {
        m_secondHalfOfDoubleClick = true;
        e->accept();
        return;
    }
    QAbstractButton::mouseDoubleClickEvent(e);
}

void SkinButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_secondHalfOfDoubleClick) {
        m_secondHalfOfDoubleClick = false;
        setDown(false);
        e->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(e);
}

void SkinButton::enterEvent(QEnterEvent* e)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(e);
}

void SkinButton::leaveEvent(QEvent* e)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(e);
}

const QImage& SkinButton::currentPicture() const
{
    if (!isEnabled())
        return m_disabled.isNull() ? m_normal : m_disabled;
    if (isDown() && !m_down.isNull())
        return m_down;
    if (m_hovered && !m_over.isNull())
        return m_over;
    return m_normal;
}

void SkinButton::paintEvent(QPaintEvent*)
{
    const QImage& picture = currentPicture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(outline());
    painter.drawImage(0, 0, picture);
    if (hasFocus())
        paintFocusMark(painter);
}

void SkinButton::paintFocusMark(QPainter& painter) const
{
    // A white ring on a dark halo just inside the outline: seen on light and
    // dark skins alike, and never over the neighbours.
    const QRectF ring = QRectF(outline().boundingRect()).adjusted(4.5, 4.5, -4.5, -4.5);
    const qreal radius = std::min(ring.width(), ring.height()) * 0.4;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(20, 40, 90, 150), 4.5));
    painter.drawRoundedRect(ring, radius, radius);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRoundedRect(ring, radius, radius);
}
