#pragma once
#include <QElapsedTimer>
#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

// A short cheer for a right answer that needs no sound device: "真棒！" pops
// up in a burst of stars and fades away within a second. It floats over its
// screen in a rectangle the screen chooses (clear of what the child reads
// next), takes no clicks, keys or focus, and runs no timer when idle.
// Each frame is drawn for the time since play(), so a screen that repaints
// itself while it holds the event loop (a celebration) still shows it move.
class Cheer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 900;

    explicit Cheer(QWidget* screen);

    // Plays the cheer in area (the screen's coordinates); one still playing
    // starts again there.
    void play(const QRect& area);
    void stop();
    bool isPlaying() const { return m_animation.state() == QAbstractAnimation::Running; }

    // The picture at a moment of the cheer (0 .. kDurationMs), drawn into a
    // painter whose origin is the area's corner.
    void paintFrame(QPainter& p, int elapsedMs) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation m_animation; // asks for the frames while the event loop runs
    QElapsedTimer m_clock;
    QImage m_word; // pics::CheerPraiseWord
    QImage m_star; // pics::CheerStar
};
