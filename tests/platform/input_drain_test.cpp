#include "platform/InputDrain.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Counts what reaches it.
class Target : public QWidget {
public:
    int presses = 0;
    int moves = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

void post(QWidget* to, QEvent::Type type)
{
    const QPointF at(5, 5);
    QCoreApplication::postEvent(to, new QMouseEvent(type, at, to->mapToGlobal(at), Qt::LeftButton,
                                                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                                                    Qt::NoModifier));
}

} // namespace

// Clicks queued on the screen's window while a move blocks are dropped; moves,
// other windows and later clicks are not touched.
TEST(RunBlockingMove, DropsTheClicksQueuedOnItsWindowMeanwhile)
{
    QWidget window;
    auto* screen = new Target;
    screen->setParent(&window);
    screen->setMouseTracking(true);
    Target other;
    other.setMouseTracking(true);

    pebble::runBlockingMove(screen, [&] {
        post(screen, QEvent::MouseButtonPress);
        post(screen, QEvent::MouseMove);
        post(&other, QEvent::MouseButtonPress);
    });
    EXPECT_EQ(screen->presses, 0);
    EXPECT_EQ(screen->moves, 1);
    EXPECT_EQ(other.presses, 1);

    post(screen, QEvent::MouseButtonPress);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->presses, 1);
}

// A move inside a move runs at once; only the outermost drains, so nothing is
// dispatched halfway through the outer move.
TEST(RunBlockingMove, NestedMovesRunOnceAndTheOutermostDrains)
{
    QWidget window;
    auto* screen = new Target;
    screen->setParent(&window);
    screen->setMouseTracking(true);
    int runs = 0;
    int movesSeenInside = -1;
    pebble::runBlockingMove(screen, [&] {
        ++runs;
        post(screen, QEvent::MouseMove);
        pebble::runBlockingMove(screen, [&] { ++runs; });
        movesSeenInside = screen->moves;
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(movesSeenInside, 0);
    EXPECT_EQ(screen->moves, 1);
}
