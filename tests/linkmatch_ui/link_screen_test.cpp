#include "PictureIds.h"
#include "modules/linkmatch/ui/LinkMatchScreen.h"
#include "platform/Cheer.h"
#include "platform/ProblemList.h"
#include "platform/Resources.h"
#include "platform/core/PlayArea.h"
#include "tests/support/WaitFor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace linkmatch;
using pebble::test::waitFor;

namespace {

constexpr int kBoardEndMs = 20000; // a whole review, answer by answer

class LinkScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        dlg = new LinkMatchScreen(host.get());
        dlg->setUp();
        host->show();
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
    }

    void send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    void drag(QPoint from, QPoint to)
    {
        send(dlg, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(dlg, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(dlg, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void click(QWidget* on)
    {
        const QPoint at = on->rect().center();
        send(on, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(on, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void key(int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(dlg, &event);
    }
    // A key as the keyboard gives it: to whatever has the focus.
    void type(int code)
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    // The arrows that bring the keyboard's cursor from one dot to another.
    void cursorTo(bool& left, int& row, bool toLeft, int toRow)
    {
        if (left != toLeft)
            type(toLeft ? Qt::Key_Left : Qt::Key_Right);
        for (; row < toRow; ++row)
            type(Qt::Key_Down);
        for (; row > toRow; --row)
            type(Qt::Key_Up);
        left = toLeft;
    }
    void tap(QPoint at)
    {
        send(dlg, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(dlg, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void tabTo(QWidget* target)
    {
        for (int i = 0; i < 8 && QApplication::focusWidget() != target; ++i)
            type(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target);
    }
    // Right row r joined to left row l with the mouse.
    void join(int r, int l) { drag(dlg->dot(true, l), dlg->dot(false, r)); }
    // A board of three pairs.
    void threePairs()
    {
        game().setLevel(4);
        game().newBoard();
        ASSERT_EQ(game().pairs(), 3);
    }
    // Two pairs joined right with three seconds left: the board ends won.
    void winTheBoard()
    {
        game().setSecondsLeft(3);
        join(0, game().key(0));
        join(1, game().key(1));
    }
    bool boardOver() const { return dlg->game().mode() == Mode::Over; }
    // A point on the line from left dot a to right dot b, near b, where no
    // other line of a small board crosses it.
    QRgb pixelBetween(QPoint a, QPoint b) const { return dlg->backBuffer().pixel(a + (b - a) * 0.85); }
    QAbstractButton* button(const char* name) const { return dlg->findChild<QAbstractButton*>(QLatin1String(name)); }
    LinkGame& game() const { return dlg->game(); }

    std::unique_ptr<QWidget> host;
    LinkMatchScreen* dlg = nullptr;
};

// One right line, one wrong one, the last free: the wrong line comes off, the
// two missing answers are shown in red, and the one right pair scores.
TEST_F(LinkScreenTest, ARightAndAWrongLineEndInAReview)
{
    threePairs();
    join(0, game().key(0));
    ASSERT_EQ(game().connection(0), game().key(0));
    EXPECT_EQ(pixelBetween(dlg->dot(true, game().key(0)), dlg->dot(false, 0)), qRgb(0, 0, 255));

    join(1, game().key(2));
    ASSERT_EQ(game().connection(1), game().key(2));
    EXPECT_TRUE(dlg->referenceList()->rowCount() == 0) << "the facts show only between boards";

    // The clock ends the board; closing, tried while the answers are being
    // shown, is refused.
    game().setSecondsLeft(0);
    QTimer::singleShot(0, dlg, [this] {
        QTimer::singleShot(0, dlg, [this] { dlg->returnToMenu(); });
        game().tick();
    });
    ASSERT_TRUE(waitFor([this] { return boardOver(); }, kBoardEndMs));

    EXPECT_FALSE(dlg->isClosing());
    EXPECT_EQ(dlg->linesDemonstrated(), 2);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(game().connection(r), game().key(r));
    EXPECT_EQ(pixelBetween(dlg->dot(true, game().key(0)), dlg->dot(false, 0)), qRgb(0, 0, 255));
    EXPECT_EQ(pixelBetween(dlg->dot(true, game().key(1)), dlg->dot(false, 1)), qRgb(255, 0, 0));
    EXPECT_EQ(game().score(), kStartScore + 100);
    EXPECT_EQ(game().level(), 4);

    ProblemList* list = dlg->referenceList();
    ASSERT_EQ(list->rowCount(), 57);
    EXPECT_EQ(list->cellText(0, 0), QStringLiteral("乘法表"));
    EXPECT_EQ(list->cellText(1, 0), QStringLiteral("1×1=1 一一得一"));
    EXPECT_EQ(list->cellText(56, 0), QStringLiteral("81π ≈ 254.34"));
}

// A key pressed once the board is over (here: before its end has played a
// step) cuts the review short; so does Escape in the middle of an answer,
// once that answer is drawn.
TEST_F(LinkScreenTest, AKeyShowsAllAnswersAtOnce)
{
    struct Case {
        const char* name;
        bool escapeDuringTheReview;
        int linesDemonstrated;
    };
    const Case cases[] = {{"a key queued before the end", false, 0}, {"Escape during an answer", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        threePairs();
        join(0, game().key(1));
        join(1, game().key(2));
        if (!c.escapeDuringTheReview)
            QCoreApplication::postEvent(dlg, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
        join(2, game().key(0)); // the last line ends the board
        if (c.escapeDuringTheReview) {
            ASSERT_TRUE(waitFor([this] { return game().mode() == Mode::Reviewing; }, kBoardEndMs));
            key(Qt::Key_Escape);
            EXPECT_TRUE(boardOver()) << "Escape lands at the end at once";
            EXPECT_FALSE(dlg->isClosing());
        }
        ASSERT_TRUE(waitFor([this] { return boardOver(); }, kBoardEndMs));
        EXPECT_EQ(dlg->linesDemonstrated(), c.linesDemonstrated);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(game().connection(r), game().key(r));
        EXPECT_EQ(game().score(), kStartScore);
    }
}

TEST_F(LinkScreenTest, HintDrawsOneLineForAHundredPoints)
{
    QAbstractButton* hint = button("hint");
    ASSERT_TRUE(hint->isEnabled());
    hint->click();
    EXPECT_EQ(game().score(), kStartScore - 100);
    EXPECT_FALSE(hint->isEnabled());
    ASSERT_TRUE(waitFor([this] { return !dlg->isAnimating(); }));
    EXPECT_EQ(game().connection(0), game().key(0));
    EXPECT_EQ(dlg->linesDemonstrated(), 1);
    EXPECT_EQ(game().mode(), Mode::Playing);
}

TEST_F(LinkScreenTest, APerfectBoardTurnsTheRestartButtonIntoNext)
{
    const QImage before = button("restart")->grab().toImage();
    winTheBoard();
    ASSERT_TRUE(waitFor([this] { return boardOver(); }, kBoardEndMs));
    EXPECT_EQ(game().level(), 1);
    EXPECT_EQ(game().score(), kStartScore + 2 * 100 + 100 + 3 * 5);
    EXPECT_NE(button("restart")->grab().toImage(), before);
    // The cheer a won board gets stands between the columns, over lines only.
    const QRect cheer = dlg->cheerWidget()->geometry();
    EXPECT_TRUE(LinkMatchScreen::kPlayArea.contains(cheer));
    for (int row = 0; row < game().pairs(); ++row) {
        EXPECT_LT(dlg->dot(true, row).x(), cheer.left());
        EXPECT_GT(dlg->dot(false, row).x(), cheer.right());
    }

    // A double click on "next" is one click: the new board is not at once
    // asked to be restarted.
    int questions = 0;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            ++questions;
            box->close();
        }
    });
    guard.start(50);
    QAbstractButton* next = button("restart");
    const QPoint at = next->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        send(next, type, at, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton);
    }
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(game().mode(), Mode::Playing);
    EXPECT_EQ(dlg->referenceList()->rowCount(), 0);
    EXPECT_EQ(button("restart")->grab().toImage(), before);
    EXPECT_TRUE(button("hint")->isEnabled());
}

// The swing of a won board plays from the event loop: a timer due in the
// middle of it comes on time, and the clicks and keys of the child go nowhere.
TEST_F(LinkScreenTest, TheCelebrationLeavesTheEventLoopFree)
{
    const Point rest = game().leftDot(0);
    winTheBoard();
    ASSERT_TRUE(waitFor([this] { return dlg->cheerWidget()->isPlaying(); }, kBoardEndMs));
    QElapsedTimer clock;
    clock.start();
    qint64 late = -1;
    QTimer::singleShot(30, [&] { late = clock.elapsed() - 30; });
    ASSERT_TRUE(waitFor([&] { return late >= 0; }));
    EXPECT_LT(late, 250) << "a frame or two at most";
    EXPECT_TRUE(dlg->isAnimating());
    EXPECT_NE(game().leftDot(0), rest) << "the dots swing meanwhile";

    click(button("restart"));
    key(Qt::Key_Space);
    ASSERT_TRUE(waitFor([this] { return boardOver(); }, kBoardEndMs));
    EXPECT_EQ(game().level(), 1) << "no new board was asked for";
    EXPECT_EQ(dlg->referenceList()->rowCount(), 57);
}

// Escape in the middle of the swing lands where the whole end of the board
// would have: counted, next level, "next" on the button; the screen stays.
TEST_F(LinkScreenTest, EscapeLandsTheCelebrationAtTheEndOfTheBoard)
{
    const QImage restart = button("restart")->grab().toImage();
    winTheBoard();
    ASSERT_TRUE(waitFor([this] { return dlg->cheerWidget()->isPlaying(); }, kBoardEndMs));
    key(Qt::Key_Escape);
    EXPECT_FALSE(dlg->isAnimating());
    EXPECT_TRUE(boardOver());
    EXPECT_EQ(game().level(), 1);
    EXPECT_EQ(game().score(), kStartScore + 2 * 100 + 100 + 3 * 5);
    EXPECT_EQ(game().secondsLeft(), 0);
    EXPECT_NE(button("restart")->grab().toImage(), restart);
    EXPECT_FALSE(dlg->isClosing());
}

// Closing in the middle of a hint stops it: nothing of it runs afterwards.
TEST_F(LinkScreenTest, ClosingDuringAHintStopsIt)
{
    button("hint")->click();
    ASSERT_TRUE(dlg->isAnimating());
    waitFor([] { return false; }, 300); // the pointer on its way
    ASSERT_TRUE(dlg->isAnimating());
    QPointer<LinkMatchScreen> screen(dlg);
    dlg->returnToMenu();
    EXPECT_TRUE(dlg->isClosing());
    EXPECT_FALSE(dlg->isAnimating());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull()) << "the screen goes away";
    waitFor([] { return false; }, 500); // no step of the hint is left to run
}

// A whole board by keys alone: arrows walk the dots of both columns, Return
// takes a line and puts it down, twice on the same dot takes it back for
// nothing; Tab and Return reach "next", Escape leaves.
TEST_F(LinkScreenTest, ABoardPlaysByTheKeyboardAlone)
{
    threePairs();
    ASSERT_EQ(QApplication::focusWidget(), dlg) << "the board has the keyboard from the start";
    type(Qt::Key_Left); // the cursor shows on the first dot on the left
    bool left = true;
    int row = 0;
    type(Qt::Key_Return);
    ASSERT_TRUE(game().isDragging());
    type(Qt::Key_Space);
    EXPECT_FALSE(game().isDragging());
    EXPECT_EQ(game().score(), kStartScore);

    for (int r = 0; r < game().pairs(); ++r) {
        cursorTo(left, row, true, game().key(r));
        type(Qt::Key_Return);
        cursorTo(left, row, false, r);
        type(Qt::Key_Return);
        EXPECT_EQ(game().connection(r), game().key(r));
    }
    ASSERT_TRUE(waitFor([this] { return boardOver(); }, kBoardEndMs));
    EXPECT_EQ(game().level(), 5) << "a perfect board";

    tabTo(button("restart"));
    type(Qt::Key_Return);
    EXPECT_EQ(game().mode(), Mode::Playing);
    EXPECT_EQ(game().connection(0), kNone);
    type(Qt::Key_Escape);
    EXPECT_TRUE(dlg->isClosing());
}

// The same with left clicks only: a tap on a dot, then a tap on its partner
// (a second tap on the same dot takes the line back for nothing); the
// buttons' taps go on to the next board and leave.
TEST_F(LinkScreenTest, ABoardPlaysByTapsAlone)
{
    threePairs();
    tap(dlg->dot(false, 0));
    ASSERT_TRUE(game().isDragging());
    tap(dlg->dot(false, 0));
    EXPECT_FALSE(game().isDragging());
    EXPECT_EQ(game().score(), kStartScore);

    for (int r = 0; r < game().pairs(); ++r) {
        tap(dlg->dot(false, r));
        tap(dlg->dot(true, game().key(r)));
        EXPECT_EQ(game().connection(r), game().key(r));
    }
    ASSERT_TRUE(waitFor([this] { return boardOver(); }, kBoardEndMs));
    EXPECT_EQ(game().level(), 5);
    click(button("restart"));
    EXPECT_EQ(game().mode(), Mode::Playing);
    click(button("return"));
    EXPECT_TRUE(dlg->isClosing());
}

// The screen copies its background whole; a picture of another size would
// leave stripes or shift the captions off the places the status is written.
TEST(LinkScreenArt, BackgroundCoversTheScreen)
{
    const QImage background = pebble::loadBitmap(pics::LinkMatchBackground);
    ASSERT_FALSE(background.isNull());
    EXPECT_EQ(background.size(), QSize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight));
    EXPECT_FALSE(background.hasAlphaChannel());
}

} // namespace
