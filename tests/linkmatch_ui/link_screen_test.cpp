#include "modules/linkmatch/ui/LinkMatchScreen.h"
#include "platform/Cheer.h"
#include "platform/ProblemList.h"
#include "platform/Resources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace linkmatch;

namespace {

class LinkScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(LinkMatchScreen::kWidth, LinkMatchScreen::kHeight);
        dlg = new LinkMatchScreen(host.get());
        dlg->setUp();
        host->show();
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(dlg->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(dlg, &event);
    }
    void Drag(QPoint from, QPoint to)
    {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Right row r joined to left row l with the mouse.
    void Join(int r, int l) { Drag(dlg->Dot(true, l), dlg->Dot(false, r)); }
    // A board of three pairs.
    void ThreePairs()
    {
        Game().SetLevel(4);
        Game().NewBoard();
        ASSERT_EQ(Game().Pairs(), 3);
    }
    // A point on the line from left dot a to right dot b, near b, where no
    // other line of a small board crosses it.
    QRgb PixelBetween(QPoint a, QPoint b) const { return dlg->BackBuffer().pixel(a + (b - a) * 0.85); }
    QAbstractButton* Button(int id) const { return dlg->findChild<QAbstractButton*>(QString::number(id)); }
    LinkGame& Game() const { return dlg->Game(); }

    std::unique_ptr<QWidget> host;
    LinkMatchScreen* dlg = nullptr;
};

// One right line, one wrong one, the last free: the wrong line comes off, the
// two missing answers are shown in red, and the one right pair scores.
TEST_F(LinkScreenTest, ARightAndAWrongLineEndInAReview)
{
    ThreePairs();
    Join(0, Game().Key(0));
    ASSERT_EQ(Game().Connection(0), Game().Key(0));
    EXPECT_EQ(PixelBetween(dlg->Dot(true, Game().Key(0)), dlg->Dot(false, 0)), qRgb(0, 0, 255));

    Join(1, Game().Key(2));
    ASSERT_EQ(Game().Connection(1), Game().Key(2));
    EXPECT_TRUE(dlg->ReferenceList()->GetItemCount() == 0) << "the facts show only between boards";

    // The clock ends the board; closing, tried while the answers are being
    // shown, is refused.
    Game().SetSecondsLeft(0);
    QTimer::singleShot(0, dlg, [this] {
        QTimer::singleShot(0, dlg, [this] { dlg->returnToMenu(); });
        Game().Tick();
    });
    while (Game().GameMode() == Mode::Playing)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    EXPECT_FALSE(dlg->isClosing());
    EXPECT_EQ(Game().GameMode(), Mode::Over);
    EXPECT_EQ(dlg->LinesDemonstrated(), 2);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Game().Connection(r), Game().Key(r));
    EXPECT_EQ(PixelBetween(dlg->Dot(true, Game().Key(0)), dlg->Dot(false, 0)), qRgb(0, 0, 255));
    EXPECT_EQ(PixelBetween(dlg->Dot(true, Game().Key(1)), dlg->Dot(false, 1)), qRgb(255, 0, 0));
    EXPECT_EQ(Game().Score(), kStartScore + 100);
    EXPECT_EQ(Game().Level(), 4);

    ProblemList* list = dlg->ReferenceList();
    ASSERT_EQ(list->GetItemCount(), 57);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("乘法表"));
    EXPECT_EQ(list->GetItemText(1, 0), QStringLiteral("1×1=1 一一得一"));
    EXPECT_EQ(list->GetItemText(56, 0), QStringLiteral("81π ≈ 254.34"));
}

TEST_F(LinkScreenTest, AKeyShowsAllAnswersAtOnce)
{
    ThreePairs();
    Join(0, Game().Key(1));
    Join(1, Game().Key(2));
    QCoreApplication::postEvent(dlg, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    Join(2, Game().Key(0)); // the last line ends the board
    EXPECT_EQ(Game().GameMode(), Mode::Over);
    EXPECT_EQ(dlg->LinesDemonstrated(), 0);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Game().Connection(r), Game().Key(r));
    EXPECT_EQ(Game().Score(), kStartScore);
}

TEST_F(LinkScreenTest, HintDrawsOneLineForAHundredPoints)
{
    QAbstractButton* hint = Button(1150);
    ASSERT_TRUE(hint->isEnabled());
    hint->click();
    EXPECT_EQ(Game().Score(), kStartScore - 100);
    EXPECT_FALSE(hint->isEnabled());
    EXPECT_EQ(Game().Connection(0), Game().Key(0));
    EXPECT_EQ(dlg->LinesDemonstrated(), 1);
    EXPECT_EQ(Game().GameMode(), Mode::Playing);
}

TEST_F(LinkScreenTest, APerfectBoardTurnsTheRestartButtonIntoNext)
{
    const QImage before = Button(1153)->grab().toImage();
    Game().SetSecondsLeft(3);
    Join(0, Game().Key(0));
    Join(1, Game().Key(1));
    EXPECT_EQ(Game().GameMode(), Mode::Over);
    EXPECT_EQ(Game().Level(), 1);
    EXPECT_EQ(Game().Score(), kStartScore + 2 * 100 + 100 + 3 * 5);
    EXPECT_NE(Button(1153)->grab().toImage(), before);
    // The cheer a won board gets stands between the columns, over lines only.
    const QRect cheer = dlg->CheerWidget()->geometry();
    EXPECT_TRUE(LinkMatchScreen::kPlayArea.contains(cheer));
    for (int row = 0; row < Game().Pairs(); ++row) {
        EXPECT_LT(dlg->Dot(true, row).x(), cheer.left());
        EXPECT_GT(dlg->Dot(false, row).x(), cheer.right());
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
    QAbstractButton* next = Button(1153);
    const QPoint at = next->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(at), QPointF(next->mapToGlobal(at)), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(next, &event);
    }
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(Game().GameMode(), Mode::Playing);
    EXPECT_EQ(dlg->ReferenceList()->GetItemCount(), 0);
    EXPECT_EQ(Button(1153)->grab().toImage(), before);
    EXPECT_TRUE(Button(1150)->isEnabled());
}

// The screen copies its background whole; a picture of another size would
// leave stripes or shift the captions off the places the status is written.
TEST(LinkScreenArt, BackgroundCoversTheScreen)
{
    const QImage background = pebble::loadBitmap(1251);
    ASSERT_FALSE(background.isNull());
    EXPECT_EQ(background.size(), QSize(LinkMatchScreen::kWidth, LinkMatchScreen::kHeight));
    EXPECT_FALSE(background.hasAlphaChannel());
}

} // namespace
