#include "SkinButton.h"

#include "PictureIds.h"
#include "Resources.h"

#include <QKeyEvent>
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
    setCursor(pebble::programCursor(pics::CursorPointingHand));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void SkinButton::setSkin(const ButtonSkin& skin)
{
    auto load = [](int id) { return id ? pebble::loadBitmap(id) : QImage(); };
    // The other looks are loaded when first shown: a screen's first frame
    // needs the normal one only.
    setSkinImages(load(skin.normal), QImage(), QImage(), QImage(), load(skin.mask));
    m_ids = {0, skin.down, skin.over, skin.disabled};
    const QString caption = skin.caption ? QString::fromUtf8(skin.caption) : pebble::skinCaption(skin.normal);
    if (!caption.isEmpty())
        setAccessibleName(caption);
}

namespace {
// The skin cut out along the mask at the screen's own resolution: a widget
// mask only follows whole 1024 x 768 units, which shows as steps on the
// button's curved edge once the program is scaled up.
QImage cutAlong(const QImage& picture, const QImage& mask)
{
    if (picture.isNull() || mask.isNull() || mask.size() != picture.size())
        return picture;
    // Pixel for pixel at a ratio of 1: setAlphaChannel paints the mask in
    // device-independent units, and at a fractional ratio its rounding shifts
    // and clips the cut (the round ends of a button become wedges).
    QImage cut = picture.convertToFormat(QImage::Format_ARGB32);
    cut.setDevicePixelRatio(1.0);
    QImage alpha = mask.convertToFormat(QImage::Format_Grayscale8);
    alpha.setDevicePixelRatio(1.0);
    cut.setAlphaChannel(alpha);
    cut.setDevicePixelRatio(picture.devicePixelRatio());
    return cut.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// One unit more all round: the widget mask must not clip the finer cut.
QRegion grownByOneUnit(const QRegion& region)
{
    return region + region.translated(1, 0) + region.translated(-1, 0) + region.translated(0, 1)
        + region.translated(0, -1);
}
} // namespace

void SkinButton::setSkinImages(const QImage& normal, const QImage& down, const QImage& over, const QImage& disabled,
                               const QImage& mask)
{
    const bool fineCut = !mask.isNull() && mask.devicePixelRatio() > 1.0;
    m_pictures = {normal, down, over, disabled};
    m_ids = {};
    m_cut = {};
    m_fineMask = fineCut ? mask : QImage();

    const QImage& sizeSource = mask.isNull() ? normal : mask;
    if (!sizeSource.isNull())
        resize(pebble::unitSize(sizeSource));
    // Clicks are judged in units, on the mask brought to one pixel per unit.
    m_maskOutline = pebble::regionFromMask(
        fineCut ? mask.scaled(pebble::unitSize(mask), Qt::IgnoreAspectRatio, Qt::FastTransformation) : mask);
    m_hasMask = !mask.isNull();
    m_fineCut = fineCut;
    // Outside the outline the button is not there at all: the mouse reaches
    // whatever lies below it and the parent's picture shows through.
    if (m_hasMask && m_maskOutline.isEmpty())
        setMask(QRegion(0, 0, 1, 1));
    else if (m_hasMask)
        setMask(fineCut ? grownByOneUnit(m_maskOutline) : m_maskOutline);
    else
        clearMask();
    update();
}

QSize SkinButton::sizeHint() const { return m_pictures[Normal].isNull() ? QSize(40, 20) : size(); }

QRegion SkinButton::outline() const { return m_hasMask ? m_maskOutline : QRegion(rect()); }

bool SkinButton::hitButton(const QPoint& pos) const { return outline().contains(pos); }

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
        return picture(picture(Disabled).isNull() ? Normal : Disabled);
    if (isDown() && !picture(Down).isNull())
        return picture(Down);
    if (m_hovered && !picture(Over).isNull())
        return picture(Over);
    return picture(Normal);
}

const QImage& SkinButton::picture(Look look) const
{
    if (m_ids[look] != 0) {
        m_pictures[look] = pebble::loadBitmap(m_ids[look]);
        m_ids[look] = 0; // looked up once, found or not
    }
    if (!m_fineCut)
        return m_pictures[look];
    QImage& cut = m_cut[look];
    if (cut.isNull() && !m_pictures[look].isNull())
        cut = cutAlong(m_pictures[look], m_fineMask);
    return cut;
}

void SkinButton::paintEvent(QPaintEvent*)
{
    const QImage& picture = currentPicture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    if (!m_fineCut)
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

void SkinButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || event->isAutoRepeat()) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    event->accept();
    click();
}
