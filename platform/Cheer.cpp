/*
 * Plays a short celebration on a see-through widget laid over the screen. play places and shows
 * the widget and starts both a clock and an animation; the animation's ticks merely request
 * repaints, while paintEvent takes the time from the clock. At the end stop hides the widget
 * again. paintFrame depends on nothing but the elapsed time, the widget's size and the two
 * pictures.
 */
#include "platform/Cheer.h"

#include "PictureIds.h"
#include "platform/Resources.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kStars = 10;
constexpr double kPopEnd = 0.22;  // the word has grown to its size
constexpr double kFadeFrom = 0.5; // then everything fades out

double easeOut(double t) { return 1.0 - (1.0 - t) * (1.0 - t); }

// Opaque up to the halfway point, then linear: 0.5 at t = 0.75 and 0 at the end.
double fade(double t) { return t < kFadeFrom ? 1.0 : 1.0 - (t - kFadeFrom) / (1.0 - kFadeFrom); }

// The word overshoots a little as it pops in, then settles.
double wordScale(double t)
{
    if (t >= kPopEnd)
        return 1.0;
    const double u = t / kPopEnd;
    // Starts at 0.4, peaks near 1.025 at five sixths of the pop and lands on exactly 1.0, so there
    // is no jump when the constant size takes over.
    return 0.4 + 0.75 * easeOut(u) - 0.15 * u * u;
}

} // namespace

Cheer::Cheer(QWidget* screen) : QWidget(screen)
{
    // Clicks pass through to the screen below, and the keyboard focus stays where it was.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    m_word = pebble::loadAlphaPng(pics::CheerPraiseWord);
    m_star = pebble::loadAlphaPng(pics::CheerStar);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(kDurationMs);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&m_animation, &QVariantAnimation::finished, this, &Cheer::stop);
    hide();
}

void Cheer::play(const QRect& area)
{
    m_animation.stop();
    setGeometry(area);
    // Siblings created later would otherwise cover it.
    raise();
    show();
    m_clock.start();
    m_animation.start();
}

void Cheer::stop()
{
    m_animation.stop();
    m_clock.invalidate();
    hide();
}

void Cheer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_clock.isValid())
        paintFrame(p, static_cast<int>(std::min<qint64>(m_clock.elapsed(), kDurationMs)));
}

void Cheer::paintFrame(QPainter& p, int elapsedMs) const
{
    const double t = std::clamp(elapsedMs / double(kDurationMs), 0.0, 1.0);
    if (t >= 1.0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double reach = std::min(width(), height()) / 2.0;
    p.setOpacity(fade(t));

    // Stars fly out from behind the word, turning as they go.
    if (!m_star.isNull()) {
        const double out = easeOut(t);
        // No larger than the picture or 45 % of the shorter half side, shrinking to 65 % of that
        // by the end.
        const double starSize = std::min<double>(m_star.width(), reach * 0.45) * (1.0 - 0.35 * t);
        for (int i = 0; i < kStars; ++i) {
            const double angle = qDegreesToRadians(i * 360.0 / kStars + 12.0);
            // Flattened sideways: areas are wider than tall.
            const double distance = (0.25 + 0.75 * out) * (i % 2 ? 0.78 : 1.0);
            // Taking off half a star keeps the outermost ones from sliding past the edge.
            const QPointF at(centre.x() + std::cos(angle) * distance * (width() / 2.0 - starSize / 2),
                             centre.y() + std::sin(angle) * distance * (height() / 2.0 - starSize / 2));
            p.save();
            p.translate(at);
            p.rotate(180.0 * t * (i % 2 ? -1 : 1));
            p.drawImage(QRectF(-starSize / 2, -starSize / 2, starSize, starSize), m_star);
            p.restore();
        }
    }

    if (!m_word.isNull()) {
        // As wide as the area allows, never larger than drawn.
        const double fit = std::min({1.0, width() * 0.8 / m_word.width(), height() * 0.8 / m_word.height()});
        const double scale = fit * wordScale(t);
        const QSizeF size(m_word.width() * scale, m_word.height() * scale);
        p.drawImage(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size), m_word);
    }
    p.restore();
}
