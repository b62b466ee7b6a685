#include "modules/matchstick/ui/MatchstickScreen.h"
#include "platform/Cheer.h"

#include "tests/support/WaitFor.h"
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace matchstick;

namespace {

class MatchScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        dlg = new MatchstickScreen(host.get());
        dlg->setUp();
        host->show();
        // "6+3=9" with the middle stick of the 6 moved up: cells at 244, 349, 454, 664.
        game().setPuzzle("0+3=9", "6+3=9", 1);
    }

    MatchPuzzle& game() { return dlg->puzzle(); }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(dlg->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(dlg, &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, at, button, button);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void move(QPoint at, Qt::MouseButtons held = Qt::LeftButton) { send(QEvent::MouseMove, at, Qt::NoButton, held); }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        move((from + to) / 2);
        move(to);
        release(to);
    }
    QAbstractButton* button(const char* name) const { return dlg->findChild<QAbstractButton*>(QLatin1String(name)); }
    void tap(QPoint at)
    {
        press(at);
        release(at);
    }
    // The left button pressed (down) or let go on a button of the screen.
    void push(const char* name, bool down)
    {
        QAbstractButton* target = button(name);
        const QPoint at = target->rect().center();
        QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, QPointF(at),
                          QPointF(target->mapToGlobal(at)), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void clickButton(const char* name)
    {
        push(name, true);
        push(name, false);
    }
    // A key as the keyboard gives it: to whatever has the focus.
    void type(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QEvent::Type type = QEvent::KeyPress)
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QKeyEvent event(type, code, modifiers);
        QApplication::sendEvent(to, &event);
    }
    void tabTo(const char* name)
    {
        for (int i = 0; i < 10 && QApplication::focusWidget() != button(name); ++i)
            type(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button(name));
    }
    // The arrows towards a place, the one that closes the larger gap first.
    void cursorTo(StickRef place)
    {
        if (dlg->keyCursor().isNone())
            type(Qt::Key_Right);
        for (int i = 0; i < 20 && dlg->keyCursor() != place; ++i) {
            const QPoint gap = dlg->placeTarget(place) - dlg->placeTarget(dlg->keyCursor());
            if (std::abs(gap.x()) >= std::abs(gap.y()))
                type(gap.x() < 0 ? Qt::Key_Left : Qt::Key_Right);
            else
                type(gap.y() < 0 ? Qt::Key_Up : Qt::Key_Down);
        }
        ASSERT_EQ(dlg->keyCursor(), place);
    }
    static constexpr QPoint kSixUpperRight{316, 296};  // cell 0, place 2
    static constexpr QPoint kSixMiddle{259, 332};      // cell 0, place 3, left of the centre
    static constexpr QPoint kSixTop{280, 260};         // cell 0, place 0
    static constexpr QPoint kThreeUpperLeft{454, 296}; // cell 2, place 1 (empty)
    static constexpr QPoint kNineLowerLeft{664, 368};  // cell 3, place 7 (empty)

    std::unique_ptr<QWidget> host;
    MatchstickScreen* dlg = nullptr;
};

} // namespace

TEST_F(MatchScreenTest, OpensWithAPuzzleFromTheShippedLevels)
{
    MatchstickScreen fresh(host.get());
    fresh.setUp();
    EXPECT_GE(fresh.puzzle().cellCount(), 4);
    EXPECT_EQ(fresh.puzzle().movesAllowed(), 1);
    EXPECT_TRUE(button("demonstrate")->isEnabled());
    EXPECT_FALSE(button("undo")->isEnabled());
    EXPECT_EQ(button("undo")->toolTip(), QStringLiteral("撤销"));
    EXPECT_EQ(button("redo")->toolTip(), QStringLiteral("重做"));
}

TEST_F(MatchScreenTest, DraggingAStickIntoItsPlaceSolvesThePuzzle)
{
    drag(kSixUpperRight, kSixMiddle);
    EXPECT_EQ(game().shownEquation(), "6+3=9");
    EXPECT_TRUE(game().isSolved());
    EXPECT_TRUE(button("undo")->isEnabled());
    EXPECT_FALSE(button("demonstrate")->isEnabled());
    // Praise to see without sound, above the sticks and the equation written below them.
    ASSERT_TRUE(dlg->cheerWidget()->isPlaying());
    EXPECT_LT(dlg->cheerWidget()->geometry().bottom(), kCellTop);
    EXPECT_FALSE(dlg->cheerWidget()->geometry().intersects(button("restart")->geometry()));
}

// A child's double click on a button is one click: undo takes back one move,
// and a double click on "next" cannot turn into a restart of the game.
TEST_F(MatchScreenTest, ADoubleClickOnAButtonCountsOnce)
{
    game().setPuzzle("0+3=0", "6+3=9", 2);
    drag(kSixUpperRight, kSixMiddle);
    drag(kSixTop, kThreeUpperLeft);
    ASSERT_EQ(game().movesMade(), 2);
    QAbstractButton* undo = button("undo");
    const QPoint at = undo->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(at), QPointF(undo->mapToGlobal(at)), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(undo, &event);
    }
    EXPECT_EQ(game().movesMade(), 1);
}

TEST_F(MatchScreenTest, AHeldStickTakesTheKindOfTheEmptyPlaceUnderThePointer)
{
    press(kSixTop);
    ASSERT_TRUE(game().isHolding());
    EXPECT_EQ(game().heldKind(), kHorizontal);
    move(kThreeUpperLeft);
    EXPECT_EQ(game().heldKind(), kVertical);
    ASSERT_TRUE(dlg->previewLine().has_value());
    EXPECT_EQ(*dlg->previewLine(), QLine(454, 263, 454, 329));
    move({600, 200}); // off every place: the preview goes
    EXPECT_FALSE(dlg->previewLine().has_value());
    release(kThreeUpperLeft);
    EXPECT_TRUE(game().cell(2).hasStick(1));
    EXPECT_EQ(game().shownEquation(), " +9=9");
}

TEST_F(MatchScreenTest, TheCentreCircleStandsForTheCrossingPlace)
{
    press({385, 333}); // where the sticks of the "+" cross: two sticks, neither taken
    EXPECT_FALSE(game().isHolding());
    release({385, 333});

    game().setPuzzle("0-0=0", "0-0=0", 1);
    press({385, 333}); // the centre of a lone "-" takes its bar
    ASSERT_TRUE(game().isHolding());
    EXPECT_EQ(game().heldSource(), (StickRef{1, 3}));
    move({280, 333});
    release({280, 333}); // the centre of a "0": the bar goes to its middle place
    EXPECT_EQ(game().shownEquation(), "8 0=0");
}

TEST_F(MatchScreenTest, ARightButtonHeldShowsTheStartAndTakesNoStick)
{
    game().setPuzzle("0+3=9", "6+3=9", 2); // room for a second move
    drag(kSixTop, kNineLowerLeft);
    ASSERT_EQ(game().shownEquation(), " +3=8");
    press({500, 200}, Qt::RightButton);
    EXPECT_EQ(game().shownEquation(), "0+3=9");
    press(kSixUpperRight);
    EXPECT_FALSE(game().isHolding());
    release({500, 200}, Qt::RightButton);
    EXPECT_EQ(game().shownEquation(), " +3=8");
    press(kSixUpperRight);
    EXPECT_TRUE(game().isHolding());
}

TEST_F(MatchScreenTest, TheDemonstrationTakesBackMovesSolvesAndIgnoresTheChild)
{
    drag(kSixTop, kNineLowerLeft); // " +3=8": a wrong move
    ASSERT_EQ(game().movesMade(), 1);
    ASSERT_FALSE(game().isSolved());
    // A click in the middle of the demonstration must not reach the puzzle;
    // the timer that makes it comes on time, the demonstration playing from
    // the event loop.
    QElapsedTimer clock;
    clock.start();
    qint64 clickedAt = -1;
    QTimer::singleShot(300, [&] {
        clickedAt = clock.elapsed();
        EXPECT_TRUE(dlg->isDemonstrating());
        press({500, 200}, Qt::RightButton);
    });
    dlg->showDemonstration();
    ASSERT_TRUE(pebble::test::waitFor([&] { return !dlg->isDemonstrating(); }, 10000));
    EXPECT_GE(clickedAt, 0);
    EXPECT_LT(clickedAt, 300 + 250) << "a frame or two late at most";
    EXPECT_FALSE(game().isPeeking());
    EXPECT_TRUE(game().isSolved());
    EXPECT_EQ(game().shownEquation(), "6+3=9");
    EXPECT_EQ(game().score(), -1) << "the child's wrong move; the shown solve earns nothing";
    EXPECT_EQ(game().tokens(), kStartTokens - 1);
    EXPECT_EQ(game().solvedCount(), 0);
    EXPECT_FALSE(dlg->cheerWidget()->isPlaying()) << "no 真棒 for a shown solution";
    EXPECT_TRUE(dlg->accessibleDescription().startsWith(QStringLiteral("演示的答案：")));
}

// Escape in the middle lands where the whole demonstration would have; a
// screen closed in the middle stops it, and nothing of it runs afterwards.
TEST_F(MatchScreenTest, EscapeOrClosingEndsTheDemonstrationAtOnce)
{
    drag(kSixTop, kNineLowerLeft);
    dlg->showDemonstration();
    pebble::test::waitFor([] { return false; }, 200);
    ASSERT_TRUE(dlg->isDemonstrating());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dlg, &escape);
    EXPECT_FALSE(dlg->isDemonstrating());
    EXPECT_FALSE(dlg->isClosing());
    EXPECT_TRUE(game().isSolved());
    EXPECT_EQ(game().shownEquation(), "6+3=9");
    EXPECT_EQ(game().score(), -1);

    game().setPuzzle("0+3=9", "6+3=9", 1);
    dlg->showDemonstration();
    pebble::test::waitFor([] { return false; }, 200);
    ASSERT_TRUE(dlg->isDemonstrating());
    QPointer<MatchstickScreen> screen(dlg);
    dlg->returnToMenu();
    EXPECT_FALSE(dlg->isDemonstrating());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
    pebble::test::waitFor([] { return false; }, 500); // no step of it is left to run
}

// A puzzle by keys alone: arrows to a stick, Return takes it, arrows to an
// empty place, Space puts it down; Ctrl+Z and Ctrl+Y; the peek button held
// with Space; Tab and Return reach "next", Escape leaves.
TEST_F(MatchScreenTest, APuzzlePlaysByTheKeyboardAlone)
{
    host->activateWindow();
    QApplication::setActiveWindow(host.get());
    ASSERT_EQ(QApplication::focusWidget(), dlg) << "the board has the keyboard from the start";
    cursorTo({0, 2});
    type(Qt::Key_Return);
    ASSERT_TRUE(game().isHolding());
    cursorTo({0, 3});
    ASSERT_TRUE(dlg->previewLine().has_value());
    type(Qt::Key_Space);
    EXPECT_EQ(game().shownEquation(), "6+3=9");
    EXPECT_TRUE(game().isSolved());

    type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game().shownEquation(), "0+3=9");
    type(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(game().shownEquation(), "6+3=9");

    tabTo("peek");
    type(Qt::Key_Space);
    EXPECT_TRUE(game().isPeeking());
    EXPECT_EQ(game().shownEquation(), "0+3=9");
    type(Qt::Key_Space, Qt::NoModifier, QEvent::KeyRelease);
    EXPECT_FALSE(game().isPeeking());
    EXPECT_EQ(game().shownEquation(), "6+3=9");

    tabTo("restart");
    type(Qt::Key_Return);
    EXPECT_EQ(game().puzzleNumber(), 2);
    EXPECT_FALSE(game().isSolved());
    type(Qt::Key_Escape);
    EXPECT_TRUE(dlg->isClosing());
}

// The same with left clicks only: a tap takes a stick, a tap on an empty
// place puts it down (a second tap on its own place puts it back, no move);
// the undo and redo buttons; the peek button held down; "next" and "return".
TEST_F(MatchScreenTest, APuzzlePlaysByLeftClicksAlone)
{
    tap(kSixUpperRight);
    ASSERT_TRUE(game().isHolding());
    tap(kSixUpperRight);
    EXPECT_FALSE(game().isHolding());
    EXPECT_EQ(game().movesMade(), 0);
    tap(kSixUpperRight);
    tap(kSixMiddle);
    EXPECT_EQ(game().shownEquation(), "6+3=9");
    EXPECT_TRUE(game().isSolved());

    clickButton("undo");
    EXPECT_EQ(game().shownEquation(), "0+3=9");
    clickButton("redo");
    EXPECT_EQ(game().shownEquation(), "6+3=9");
    push("peek", true);
    EXPECT_EQ(game().shownEquation(), "0+3=9");
    push("peek", false);
    EXPECT_EQ(game().shownEquation(), "6+3=9");

    clickButton("restart");
    EXPECT_EQ(game().puzzleNumber(), 2);
    clickButton("return");
    EXPECT_TRUE(dlg->isClosing());
}

TEST_F(MatchScreenTest, TheLevelRiseBannerCrossesOnceAndComesToRest)
{
    for (int solve = 0; solve < 5; ++solve) {
        game().setPuzzle("0+3=9", "6+3=9", 1);
        drag(kSixUpperRight, kSixMiddle);
        ASSERT_TRUE(game().isSolved());
    }
    EXPECT_EQ(game().level(), 2);
    ASSERT_TRUE(pebble::test::waitFor([&] { return dlg->bannerX() < 500; }));
    ASSERT_TRUE(pebble::test::waitFor([&] { return dlg->bannerX() == MatchstickScreen::kBannerRest; }));
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(dlg->bannerX(), MatchstickScreen::kBannerRest);
}

// ---------------------------------------------------------------- one press per gesture

namespace {

enum class Gesture {
    DoubleClick,
    TwoClicks100MsApart,
    HeldReturn, // with the keyboard's auto-repeat
    PressDuringAnimation
};

// The gesture on a button (its left button, or Return) as the window system
// delivers it; for PressDuringAnimation the animation is running already and
// the gesture is one plain click.
void perform(Gesture gesture, QAbstractButton* target)
{
    const QPoint at = target->rect().center();
    const auto mouse = [&](QEvent::Type type) {
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton),
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    const auto key = [&](QEvent::Type type, bool repeated) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QString(), repeated);
        QApplication::sendEvent(target, &event);
    };
    switch (gesture) {
    case Gesture::DoubleClick: // the second press comes as the double click
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
        mouse(QEvent::MouseButtonDblClick);
        mouse(QEvent::MouseButtonRelease);
        break;
    case Gesture::TwoClicks100MsApart:
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
        pebble::test::waitFor([] { return false; }, 100);
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
        break;
    case Gesture::HeldReturn:
        key(QEvent::KeyPress, false);
        for (int repeat = 0; repeat < 3; ++repeat) {
            key(QEvent::KeyRelease, true);
            key(QEvent::KeyPress, true);
        }
        key(QEvent::KeyRelease, false);
        break;
    case Gesture::PressDuringAnimation:
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
        break;
    }
}

} // namespace

// A quick second click, a held Return or a press during the demonstration
// never brings two puzzles (the second asking whether to give up the first)
// nor spends two tokens.
TEST_F(MatchScreenTest, CommandsTakeOnePressPerGesture)
{
    struct Case {
        const char* button; // "restart" is 下一题 after a solve
        Gesture gesture;
    };
    const Case cases[] = {
        {"restart", Gesture::DoubleClick},     {"restart", Gesture::TwoClicks100MsApart},
        {"restart", Gesture::HeldReturn},      {"restart", Gesture::PressDuringAnimation},
        {"demonstrate", Gesture::DoubleClick}, {"demonstrate", Gesture::TwoClicks100MsApart},
        {"demonstrate", Gesture::HeldReturn},
    };
    for (const Case& c : cases) {
        const char* const gestures[]
            = {"double click", "two clicks 100 ms apart", "held Return", "a press during the demonstration"};
        SCOPED_TRACE(testing::Message() << c.button << ": " << gestures[int(c.gesture)]);
        SetUp(); // a screen of its own
        int questions = 0;
        QTimer answerNo;
        answerNo.callOnTimeout([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++questions;
                box->button(QMessageBox::No)->click();
            }
        });
        answerNo.start(5);
        drag(kSixUpperRight, kSixMiddle); // solved: "restart" now brings the next puzzle
        ASSERT_TRUE(game().isSolved());
        if (c.gesture == Gesture::PressDuringAnimation || std::string(c.button) == "demonstrate") {
            button("restart")->click();
            game().setPuzzle("0+3=9", "6+3=9", 1);
            drag(kSixTop, kNineLowerLeft); // a wrong move for the demonstration to take back
        }
        if (c.gesture == Gesture::PressDuringAnimation) {
            dlg->showDemonstration();
            ASSERT_TRUE(dlg->isDemonstrating());
        }
        const int tokens = game().tokens();
        perform(c.gesture, button(c.button));
        if (dlg->isDemonstrating()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); // lands it at its end
            QApplication::sendEvent(dlg, &escape);
        }

        EXPECT_EQ(questions, 0) << "a question whether to give up the puzzle just brought";
        if (std::string(c.button) == "restart" && c.gesture != Gesture::PressDuringAnimation) {
            EXPECT_FALSE(game().isSolved()) << "the next puzzle";
        } else {
            EXPECT_TRUE(game().isSolved() && game().isShown()) << "the puzzle shown, not left for another";
            EXPECT_EQ(game().solvedCount(), 1);
        }
        if (std::string(c.button) == "demonstrate") {
            EXPECT_EQ(game().tokens(), tokens - 1);
        }
    }
}
