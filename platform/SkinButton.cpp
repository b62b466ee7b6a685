#include "SkinButton.h"

#include "Resources.h"

#include <QBitmap>
#include <QPainter>

CxSkinButton::CxSkinButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(pebble::programCursor(154));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void CxSkinButton::SetSkin(int normal, int down, int over, int disabled, int, int mask, int, int, int)
{
    m_normal = pebble::loadBitmap(normal);
    m_down = down ? pebble::loadBitmap(down) : QImage();
    m_over = over ? pebble::loadBitmap(over) : QImage();
    m_disabled = disabled ? pebble::loadBitmap(disabled) : QImage();

    const QImage maskImage = mask ? pebble::loadBitmap(mask) : QImage();
    const QImage& sizeSource = maskImage.isNull() ? m_normal : maskImage;
    if (!sizeSource.isNull())
        resize(sizeSource.size());
    if (maskImage.isNull()) {
        m_outline = QRegion(rect());
    } else {
        // Black in the mask is outside the button.
        const QImage mono = maskImage.convertToFormat(QImage::Format_RGB32);
        QImage alpha(mono.size(), QImage::Format_Mono);
        alpha.fill(0);
        for (int y = 0; y < mono.height(); ++y)
            for (int x = 0; x < mono.width(); ++x)
                if ((mono.pixel(x, y) & 0xFFFFFF) != 0)
                    alpha.setPixel(x, y, 1);
        m_outline = QRegion(QBitmap::fromImage(alpha));
    }
    update();
}

QSize CxSkinButton::sizeHint() const
{
    return m_normal.isNull() ? QSize(40, 20) : size();
}

bool CxSkinButton::hitButton(const QPoint& pos) const
{
    return m_outline.isEmpty() ? rect().contains(pos) : m_outline.contains(pos);
}

void CxSkinButton::enterEvent(QEnterEvent* e)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(e);
}

void CxSkinButton::leaveEvent(QEvent* e)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void CxSkinButton::paintEvent(QPaintEvent*)
{
    const QImage* picture = &m_normal;
    if (!isEnabled() && !m_disabled.isNull())
        picture = &m_disabled;
    else if (isDown() && !m_down.isNull())
        picture = &m_down;
    else if (m_hovered && isEnabled() && !m_over.isNull())
        picture = &m_over;
    if (picture->isNull())
        return;
    QPainter painter(this);
    if (!m_outline.isEmpty())
        painter.setClipRegion(m_outline);
    painter.drawImage(0, 0, *picture);
}
