#include "modules/mulblocks/ui/MulBlocksScreen.h"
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

using namespace mulblocks;
using pebble::test::waitFor;

namespace {

class MulBlockScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        dlg = new MulBlocksScreen(host.get());
        dlg->setUp();
        host->show();
    }

    // A release is what the game answers; the press only starts it.
    void click(QWidget* target, QPoint at, Qt::MouseButton button)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(target->mapToGlobal(at)), button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    void clickCell(int column, int row) { click(dlg, MulBlocksScreen::cellCentre(column, row), Qt::LeftButton); }
    QAbstractButton* commandButton(const char* name) const
    {
        return dlg->findChild<QAbstractButton*>(QLatin1String(name));
    }
    // Lets the blocks vanish and fall, the hint pick, the game-over text come down.
    bool settle() const
    {
        return waitFor([&] { return !dlg->animating(); }, 15000);
    }
    // The colour of a block's face, away from its digit.
    QColor faceAt(int column, int row) const
    {
        return dlg->backBuffer().pixelColor(MulBlocksScreen::cellCentre(column, row) - QPoint(24, 24));
    }
    // The keyboard on the board, as when the screen has just opened.
    void focusBoard()
    {
        host->activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == host.get(); }));
        dlg->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), dlg);
    }
    // Keys go where the keyboard is and on up to the screen, as typed.
    void press(std::initializer_list<int> keys)
    {
        for (int key : keys) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dlg;
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &down);
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(target, &up);
        }
    }
    QString focusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // 3 4 1 2 on row 14 from column 2, sevens elsewhere.
    void loadEquation()
    {
        std::array<int, kBlockCount> values;
        values.fill(7);
        const int digits[] = {3, 4, 1, 2};
        for (int i = 0; i < 4; ++i)
            values[2 + i + 10 * 4] = digits[i];
        dlg->game().loadBoard(values);
    }

    std::unique_ptr<QWidget> host;
    MulBlocksScreen* dlg = nullptr;
};

TEST_F(MulBlockScreenTest, OpensWithAFullBoardAndItsButtons)
{
    for (const char* name : {"back", "newGame", "hint", "submit"}) {
        ASSERT_NE(commandButton(name), nullptr) << name;
        EXPECT_TRUE(commandButton(name)->isVisible()) << name;
        EXPECT_GT(commandButton(name)->width(), 0) << name;
    }
    EXPECT_EQ(dlg->game().life(), 200);
    EXPECT_EQ(faceAt(0, 10), QColor(220, 220, 220));
    EXPECT_EQ(faceAt(9, 19), QColor(220, 220, 220));
}

TEST_F(MulBlockScreenTest, SelectingAndSubmittingReplacesTheBlocks)
{
    loadEquation();
    std::vector<int> chosen;
    for (int c = 2; c < 6; ++c) {
        chosen.push_back(dlg->game().blockAt(c, 14));
        clickCell(c, 14);
        // Gold while the digits are no equation yet, orange once they are.
        EXPECT_EQ(faceAt(c, 14), c < 5 ? QColor(220, 200, 0) : QColor(255, 89, 0));
    }
    ASSERT_EQ(dlg->game().equationLine(0), L"3×4 = 12");

    // A right click anywhere submits, here beside the board.
    click(dlg, QPoint(800, 400), Qt::RightButton);
    EXPECT_TRUE(dlg->animating()) << "the blocks vanish and fall first";
    ASSERT_TRUE(settle());
    EXPECT_EQ(dlg->game().life(), 207);
    EXPECT_EQ(dlg->game().equationLine(1), L"3×4 = 12");
    for (int c = 2; c < 6; ++c) {
        EXPECT_EQ(dlg->game().blockAt(c, 10), chosen[c - 2]) << "a new block on top of column " << c;
        EXPECT_EQ(dlg->game().blockAt(c, 14), c + 30) << "the block above fell into row 14";
        EXPECT_EQ(faceAt(c, 14), QColor(220, 220, 220));
    }
}

TEST_F(MulBlockScreenTest, ButtonsSubmitAndRightClicksOnThemToo)
{
    loadEquation();
    for (int c = 2; c < 6; ++c)
        clickCell(c, 14);
    commandButton("submit")->click();
    ASSERT_TRUE(settle());
    EXPECT_EQ(dlg->game().life(), 207);

    // Three sevens are no equation; a right click on the return button
    // submits them instead of closing the game.
    for (int c = 0; c < 3; ++c)
        clickCell(c, 19);
    click(commandButton("back"), QPoint(20, 15), Qt::RightButton);
    EXPECT_EQ(dlg->game().life(), 198);
    EXPECT_FALSE(dlg->isClosing());

    // The hint: 198 > 100, but a board of sevens holds no equation.
    std::array<int, kBlockCount> sevens;
    sevens.fill(7);
    dlg->game().loadBoard(sevens);
    commandButton("hint")->click();
    EXPECT_EQ(dlg->game().life(), 198);
    EXPECT_EQ(dlg->game().message(), message::kHintFoundNothing);
}

// The whole game by keyboard: the cursor picks 3 4 1 2, "=" submits and
// Escape lands the elimination; Tab walks the buttons, Space on submit hands
// in a wrong selection; Escape leaves.
TEST_F(MulBlockScreenTest, TheKeyboardAloneFindsAndSubmitsAnEquation)
{
    processRandom().seed(11);
    loadEquation();
    focusBoard();
    EXPECT_FALSE(dlg->cursorShown());
    press({Qt::Key_Space});
    EXPECT_TRUE(dlg->cursorShown()) << "the first key shows where the cursor is";
    EXPECT_EQ(dlg->cursorCell(), QPoint(0, kFirstRow));
    EXPECT_EQ(dlg->game().selectedCount(), 0);

    press({Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
    EXPECT_EQ(dlg->cursorCell(), QPoint(2, 14));
    press({Qt::Key_Return, Qt::Key_Right, Qt::Key_Space, Qt::Key_Right, Qt::Key_Return, Qt::Key_Right, Qt::Key_Return});
    ASSERT_EQ(dlg->game().equationLine(0), L"3×4 = 12");
    QApplication::processEvents();
    const QRect cell(MulBlocksScreen::cellCentre(5, 14) - QPoint(30, 30), QSize(60, 60));
    EXPECT_EQ(dlg->grab(cell).toImage().pixelColor(1, 30), QColor(0x2E, 0x9B, 0xF0)) << "the cursor is drawn";

    press({Qt::Key_Equal});
    ASSERT_TRUE(dlg->animating()) << "the blocks vanish and fall";
    press({Qt::Key_Escape});
    EXPECT_FALSE(dlg->animating());
    EXPECT_FALSE(dlg->isClosing());
    EXPECT_EQ(dlg->game().life(), 207);
    EXPECT_EQ(dlg->game().equationLine(1), L"3×4 = 12");

    // The cursor stays on the board's visible rows.
    for (int i = 0; i < 12; ++i)
        press({Qt::Key_Down, Qt::Key_Left});
    EXPECT_EQ(dlg->cursorCell(), QPoint(0, kRows - 1));
    press({Qt::Key_Return, Qt::Key_Right, Qt::Key_Return, Qt::Key_Right, Qt::Key_Return});
    EXPECT_EQ(dlg->game().selectedCount(), 3);

    // Tab: submit first, then the row under the board, then the board again.
    for (const char* name : {"submit", "back", "newGame", "hint"}) {
        press({Qt::Key_Tab});
        EXPECT_EQ(focusName(), QLatin1String(name));
        EXPECT_FALSE(dlg->cursorShown()) << name;
    }
    press({Qt::Key_Tab});
    EXPECT_EQ(QApplication::focusWidget(), dlg);
    EXPECT_TRUE(dlg->cursorShown());
    press({Qt::Key_Tab, Qt::Key_Space});
    EXPECT_EQ(dlg->game().life(), 198) << "777 is no equation";
    EXPECT_EQ(dlg->game().selectedCount(), 0);

    press({Qt::Key_Escape});
    EXPECT_TRUE(dlg->isClosing()) << "Escape leaves, from a button too";
}

// A finger has the left button only: blocks and the submit button.
TEST_F(MulBlockScreenTest, LeftClicksAloneFindAndSubmitAnEquation)
{
    processRandom().seed(11);
    loadEquation();
    QAbstractButton* submit = commandButton("submit");
    const QPoint onSubmit = submit->rect().center();
    for (int c = 2; c < 6; ++c)
        clickCell(c, 14);
    ASSERT_EQ(dlg->game().equationLine(0), L"3×4 = 12");
    click(submit, onSubmit, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(dlg->game().life(), 207);
    EXPECT_EQ(dlg->game().equationLine(1), L"3×4 = 12");
    for (int c = 0; c < 3; ++c)
        clickCell(c, 19);
    click(submit, onSubmit, Qt::LeftButton);
    EXPECT_EQ(dlg->game().life(), 198);
    EXPECT_EQ(dlg->game().selectedCount(), 0);
}

// A child who clicks again while the hint or an elimination runs cannot
// see what the click will hit: such clicks are dropped, not paid for.
TEST_F(MulBlockScreenTest, ClicksMadeDuringAnAnimationAreDropped)
{
    auto post = [](QWidget* target, QPoint at, QEvent::Type type, Qt::MouseButton button) {
        QCoreApplication::postEvent(target,
                                    new QMouseEvent(type, QPointF(at), QPointF(target->mapToGlobal(at)), button,
                                                    type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                                                    Qt::NoModifier));
    };
    loadEquation();
    dlg->game().setLife(250);
    QAbstractButton* hint = commandButton("hint");
    post(hint, hint->rect().center(), QEvent::MouseButtonPress, Qt::LeftButton);
    post(hint, hint->rect().center(), QEvent::MouseButtonRelease, Qt::LeftButton);
    post(dlg, MulBlocksScreen::cellCentre(0, 10), QEvent::MouseButtonRelease, Qt::LeftButton);
    hint->click();
    ASSERT_TRUE(settle());
    EXPECT_EQ(dlg->game().life(), 150);
    EXPECT_EQ(dlg->game().selectedCount(), 4);

    // A right click queued behind a submission does not submit the next selection.
    post(dlg, QPoint(800, 400), QEvent::MouseButtonRelease, Qt::RightButton);
    commandButton("submit")->click();
    ASSERT_TRUE(settle());
    clickCell(0, 19);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->game().life(), 150) << "the hint's equation earns nothing";
    EXPECT_EQ(dlg->game().selectedCount(), 1);
}

// A double click on the hint is one click, however fast the hint runs.
TEST_F(MulBlockScreenTest, ADoubleClickOnAButtonCountsOnce)
{
    loadEquation();
    dlg->game().setLife(350);
    QAbstractButton* hint = commandButton("hint");
    const QPoint at = hint->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(at), QPointF(hint->mapToGlobal(at)), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(hint, &event);
    }
    EXPECT_EQ(dlg->game().life(), 250);
    EXPECT_TRUE(settle());
}

TEST_F(MulBlockScreenTest, GameOverGreysTheDigits)
{
    loadEquation();
    dlg->game().setLife(9);
    for (int c = 0; c < 3; ++c)
        clickCell(c, 19);
    click(dlg, QPoint(300, 300), Qt::RightButton);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(dlg->game().isGameOver());
    EXPECT_EQ(dlg->game().gameOverFrame(), kGameOverFrames);
    // The digit of a block below the game-over text is drawn in grey.
    const QImage& picture = dlg->backBuffer();
    const QPoint centre = MulBlocksScreen::cellCentre(5, 18);
    int grey = 0, black = 0;
    for (int y = centre.y() - 20; y < centre.y() + 20; ++y) {
        for (int x = centre.x() - 20; x < centre.x() + 20; ++x) {
            const QColor c = picture.pixelColor(x, y);
            grey += c == QColor(200, 200, 200);
            black += c == Qt::black;
        }
    }
    EXPECT_GT(grey, 20);
    EXPECT_EQ(black, 0);

    commandButton("newGame")->click(); // restart without a question
    EXPECT_EQ(dlg->game().life(), 200);
}

TEST_F(MulBlockScreenTest, CongratulationStaysOnceEveryLevelIsCleared)
{
    auto redPixels = [&] {
        dlg->game().tick(Clock::LifeChange); // any tick redraws the picture
        int red = 0;
        const QImage& picture = dlg->backBuffer();
        for (int y = 8; y < 608; y += 2)
            for (int x = 8; x < 608; x += 2)
                red += picture.pixelColor(x, y) == QColor(250, 0, 0);
        return red;
    };
    EXPECT_EQ(redPixels(), 0);
    dlg->game().setLevel(kLevelCount);
    EXPECT_GT(redPixels(), 100);
}

// While the level complete plays, the event loop runs on (a timer is not
// held up); Escape lands it and the elimination before it at once, as if
// waited for: the next level with its targets.
TEST_F(MulBlockScreenTest, EscapeLandsTheEliminationAndTheLevelComplete)
{
    loadEquation();
    dlg->game().setTarget(dlg->game().blockAt(3, 14), true);
    for (int c = 2; c < 6; ++c)
        clickCell(c, 14);
    commandButton("submit")->click();
    ASSERT_TRUE(waitFor([&] { return dlg->game().phase() == Phase::Shaking; }));

    QElapsedTimer clock;
    clock.start();
    qint64 timerAt = -1;
    QTimer::singleShot(30, [&] { timerAt = clock.elapsed(); });
    ASSERT_TRUE(waitFor([&] { return timerAt >= 0; }, 1000));
    EXPECT_LT(timerAt, 130);
    EXPECT_TRUE(dlg->animating()) << "the blocks still tremble";

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dlg, &escape);
    EXPECT_FALSE(dlg->animating());
    EXPECT_FALSE(dlg->isClosing()) << "Escape ended the animation, not the game";
    EXPECT_TRUE(dlg->game().isIdle());
    EXPECT_EQ(dlg->game().level(), 1);
    EXPECT_EQ(dlg->game().levelCompleteFrame(), 0);
    EXPECT_EQ(dlg->game().targetsPlaced(), 3);
    for (const MulBlock& block : dlg->game().blocks()) {
        EXPECT_EQ(block.x, block.column * kBlockSize);
        EXPECT_EQ(block.y, (block.row - kFirstRow) * kBlockSize);
    }
}

// Leaving while the blocks fall drops the rest of the animation.
TEST_F(MulBlockScreenTest, LeavingDuringAnEliminationStopsIt)
{
    loadEquation();
    for (int c = 2; c < 6; ++c)
        clickCell(c, 14);
    commandButton("submit")->click();
    ASSERT_TRUE(dlg->animating());
    dlg->returnToMenu();
    EXPECT_FALSE(dlg->animating());
    const int life = dlg->game().life();
    waitFor([] { return false; }, 300);
    EXPECT_EQ(dlg->game().life(), life) << "no more frames paid the gain";

    const QPointer<MulBlocksScreen> screen(dlg);
    dlg = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

} // namespace
