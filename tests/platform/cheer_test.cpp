#include "platform/Cheer.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts the clicks that reach the screen under the cheer.
class Screen : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

int paintedPixels(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

QImage frame(const Cheer& cheer, int elapsedMs)
{
    QImage image(cheer.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    cheer.paintFrame(p, elapsedMs);
    return image;
}

void runEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

// The child goes on clicking and typing while the cheer plays over the screen.
TEST(Cheer, LetsClicksThroughAndTakesNoFocus)
{
    Screen screen;
    screen.resize(400, 300);
    screen.setFocusPolicy(Qt::StrongFocus);
    screen.show();
    screen.setFocus();
    Cheer cheer(&screen);
    const QRect area(100, 50, 200, 160);
    cheer.play(area);
    ASSERT_TRUE(cheer.isVisible());
    EXPECT_EQ(cheer.geometry(), area);
    EXPECT_EQ(screen.childAt(area.center()), nullptr) << "the cheer is no target for the mouse";
    EXPECT_EQ(cheer.focusPolicy(), Qt::NoFocus);
    EXPECT_NE(QApplication::focusWidget(), &cheer);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(area.center()), screen.mapToGlobal(QPointF(area.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QWidget* target = screen.childAt(area.center());
    QApplication::sendEvent(target ? target : &screen, &press);
    EXPECT_EQ(screen.presses, 1);
}

// Pops in, shows at its fullest mid-way and has faded to nothing at the end.
TEST(Cheer, FadesAwayWithinASecond)
{
    if (!pebble::resourceLibraryLoaded()) { // another test may have unloaded it
        ASSERT_TRUE(pebble::loadResourceLibrary(pebble::programFile(QStringLiteral("pictures.rcc"))));
    }
    QWidget screen;
    screen.resize(400, 300);
    Cheer cheer(&screen);
    cheer.setGeometry(0, 0, 220, 170);
    EXPECT_LE(Cheer::kDurationMs, 1000);
    const int early = paintedPixels(frame(cheer, 60));
    const int middle = paintedPixels(frame(cheer, Cheer::kDurationMs / 3));
    EXPECT_GT(early, 0);
    EXPECT_GT(middle, early) << "the word grows and the stars spread";
    EXPECT_EQ(paintedPixels(frame(cheer, Cheer::kDurationMs)), 0);
    // Everything stays inside the area the screen gave it.
    const QImage mid = frame(cheer, Cheer::kDurationMs / 2);
    EXPECT_EQ(qAlpha(mid.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(mid.pixel(mid.width() - 1, mid.height() - 1)), 0);
}

// Once over it hides, and nothing keeps ticking for it.
TEST(Cheer, HidesAndStopsWhenOver)
{
    QWidget screen;
    screen.resize(400, 300);
    screen.show();
    Cheer cheer(&screen);
    EXPECT_FALSE(cheer.isVisible()) << "hidden until played";
    cheer.play(QRect(10, 10, 200, 150));
    EXPECT_TRUE(cheer.isPlaying());
    runEventsFor(Cheer::kDurationMs + 300);
    EXPECT_FALSE(cheer.isPlaying());
    EXPECT_FALSE(cheer.isVisible());
    EXPECT_TRUE(cheer.findChildren<QTimer*>().isEmpty());

    cheer.play(QRect(10, 10, 200, 150));
    cheer.stop(); // the screen closing
    EXPECT_FALSE(cheer.isPlaying());
    EXPECT_FALSE(cheer.isVisible());
}
