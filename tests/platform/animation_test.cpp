#include "platform/Animation.h"

#include "tests/support/WaitFor.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using pebble::Animation;
using pebble::test::waitFor;

namespace {

class Target : public QWidget {
public:
    int presses = 0;
    int keys = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

void press(QWidget* on)
{
    const QPointF at(5, 5);
    QMouseEvent event(QEvent::MouseButtonPress, at, on->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(on, &event);
}

void key(QWidget* on, int code)
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &event);
}

} // namespace

// Steps run in order, and a step added by a running step runs next, before
// those queued behind it, as a nested call would.
TEST(Animation, RunsStepsInOrderWithNestedStepsFirst)
{
    QWidget screen;
    Animation animation(&screen);
    std::string trace;
    animation.then([&] {
        trace += 'a';
        animation.frames(2, 1, [&](int frame) { trace += char('0' + frame); });
        animation.then([&] { trace += 'n'; });
    });
    animation.wait(5);
    animation.then([&] { trace += 'z'; });
    EXPECT_TRUE(trace.empty()) << "steps wait for the event loop";
    ASSERT_TRUE(waitFor([&] { return !animation.running(); }));
    EXPECT_EQ(trace, "a01nz");
}

// Frames the clock has passed are left out but the last one is always
// shown; the sequence returns to the event loop between frames, so a timer
// due meanwhile is not held up by the whole animation.
TEST(Animation, LeavesOutLateFramesAndKeepsTheEventLoopRunning)
{
    QWidget screen;
    Animation animation(&screen);
    std::vector<int> shown;
    animation.frames(40, 5, [&](int frame) {
        shown.push_back(frame);
        if (frame == 0)
            QThread::msleep(30); // a slow first frame
    });
    QElapsedTimer clock;
    clock.start();
    qint64 timerAt = -1;
    QTimer::singleShot(20, [&] { timerAt = clock.elapsed(); });
    ASSERT_TRUE(waitFor([&] { return !animation.running(); }));
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), 39);
    EXPECT_GT(shown[1], 1) << "the frames the slow one overran are left out";
    EXPECT_GE(timerAt, 0);
    EXPECT_LT(timerAt, clock.elapsed()) << "the timer ran before the animation ended";
}

// Clicks and keys on the screen are swallowed while it plays, other windows
// keep theirs; Escape lands every step at its end at once.
TEST(Animation, SwallowsInputAndEscapeFinishesIt)
{
    QWidget window;
    auto* screen = new Target;
    screen->setParent(&window);
    Target other;
    Animation animation(screen);
    int lastFrame = -1;
    bool actionRan = false;
    animation.frames(1000, 100, [&](int frame) { lastFrame = frame; });
    animation.wait(100'000);
    animation.then([&] { actionRan = true; });
    ASSERT_TRUE(waitFor([&] { return lastFrame == 0; }));

    press(screen);
    key(screen, Qt::Key_Space);
    press(&other);
    EXPECT_EQ(screen->presses + screen->keys, 0);
    EXPECT_EQ(other.presses, 1);

    int finished = 0;
    QObject::connect(&animation, &Animation::finished, [&] { ++finished; });
    key(screen, Qt::Key_Escape);
    EXPECT_EQ(lastFrame, 999);
    EXPECT_TRUE(actionRan);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(animation.running());
    press(screen);
    EXPECT_EQ(screen->presses, 1) << "input arrives again once it is over";
}

// A screen that closes mid-animation drops the rest; a step may stop the
// sequence and start a new one from inside.
TEST(Animation, StopDropsTheRestAndMayRestartFromInside)
{
    QWidget screen;
    Animation animation(&screen);
    std::string trace;
    animation.then([&] {
        trace += 's';
        animation.stop();
        animation.then([&] { trace += 'r'; });
    });
    animation.then([&] { trace += 'x'; });
    ASSERT_TRUE(waitFor([&] { return !animation.running(); }));
    EXPECT_EQ(trace, "sr");

    animation.wait(100'000);
    animation.then([&] { trace += 'x'; });
    animation.stop();
    EXPECT_FALSE(animation.running());
    press(&screen);
    QCoreApplication::processEvents();
    EXPECT_EQ(trace, "sr");
}
