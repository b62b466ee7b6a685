#include "modules/mulblocks/ui/MulBlocksScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace mulblocks;

namespace {

class MulBlockScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(MulBlocksScreen::kWidth, MulBlocksScreen::kHeight);
        dlg = new MulBlocksScreen(host.get());
        dlg->setUp();
        host->show();
    }

    // A release is what the game answers; the press only starts it.
    void Click(QWidget* target, QPoint at, Qt::MouseButton button)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(target->mapToGlobal(at)), button,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    void ClickCell(int column, int row) { Click(dlg, MulBlocksScreen::CellCentre(column, row), Qt::LeftButton); }
    QAbstractButton* Button(int id) const { return dlg->findChild<QAbstractButton*>(QString::number(id)); }
    // The colour of a block's face, away from its digit.
    QColor FaceAt(int column, int row) const
    {
        return dlg->BackBuffer().pixelColor(MulBlocksScreen::CellCentre(column, row) - QPoint(24, 24));
    }
    // 3 4 1 2 on row 14 from column 2, sevens elsewhere.
    void LoadEquation()
    {
        std::array<int, kBlockCount> values;
        values.fill(7);
        const int digits[] = {3, 4, 1, 2};
        for (int i = 0; i < 4; ++i)
            values[2 + i + 10 * 4] = digits[i];
        dlg->Game().LoadBoard(values);
    }

    std::unique_ptr<QWidget> host;
    MulBlocksScreen* dlg = nullptr;
};

TEST_F(MulBlockScreenTest, OpensWithAFullBoardAndItsButtons)
{
    for (int id : {1143, 1144, 1145, 1146}) {
        ASSERT_NE(Button(id), nullptr) << id;
        EXPECT_TRUE(Button(id)->isVisible()) << id;
        EXPECT_GT(Button(id)->width(), 0) << id;
    }
    EXPECT_EQ(dlg->Game().Life(), 200);
    EXPECT_EQ(FaceAt(0, 10), QColor(220, 220, 220));
    EXPECT_EQ(FaceAt(9, 19), QColor(220, 220, 220));
}

TEST_F(MulBlockScreenTest, SelectingAndSubmittingReplacesTheBlocks)
{
    LoadEquation();
    std::vector<int> chosen;
    for (int c = 2; c < 6; ++c) {
        chosen.push_back(dlg->Game().BlockAt(c, 14));
        ClickCell(c, 14);
        // Gold while the digits are no equation yet, orange once they are.
        EXPECT_EQ(FaceAt(c, 14), c < 5 ? QColor(220, 200, 0) : QColor(255, 89, 0));
    }
    ASSERT_EQ(dlg->Game().EquationLine(0), L"3×4 = 12");

    // A right click anywhere submits, here beside the board.
    Click(dlg, QPoint(800, 400), Qt::RightButton);
    EXPECT_EQ(dlg->Game().Life(), 207);
    EXPECT_EQ(dlg->Game().EquationLine(1), L"3×4 = 12");
    for (int c = 2; c < 6; ++c) {
        EXPECT_EQ(dlg->Game().BlockAt(c, 10), chosen[c - 2]) << "a new block on top of column " << c;
        EXPECT_EQ(dlg->Game().BlockAt(c, 14), c + 30) << "the block above fell into row 14";
        EXPECT_EQ(FaceAt(c, 14), QColor(220, 220, 220));
    }
}

TEST_F(MulBlockScreenTest, ButtonsSubmitAndRightClicksOnThemToo)
{
    LoadEquation();
    for (int c = 2; c < 6; ++c)
        ClickCell(c, 14);
    Button(1146)->click();
    EXPECT_EQ(dlg->Game().Life(), 207);

    // Three sevens are no equation; a right click on the return button
    // submits them instead of closing the game.
    for (int c = 0; c < 3; ++c)
        ClickCell(c, 19);
    Click(Button(1143), QPoint(20, 15), Qt::RightButton);
    EXPECT_EQ(dlg->Game().Life(), 198);
    EXPECT_FALSE(dlg->isClosing());

    // The hint: 198 > 100, but a board of sevens holds no equation.
    std::array<int, kBlockCount> sevens;
    sevens.fill(7);
    dlg->Game().LoadBoard(sevens);
    Button(1145)->click();
    EXPECT_EQ(dlg->Game().Life(), 198);
    EXPECT_EQ(dlg->Game().Message(), message::kHintFoundNothing);
}

// A child who clicks again while the hint or an elimination runs cannot
// see what the click will hit: such clicks are dropped, not paid for.
TEST_F(MulBlockScreenTest, ClicksMadeDuringAnAnimationAreDropped)
{
    auto post = [](QWidget* target, QPoint at, QEvent::Type type, Qt::MouseButton button) {
        QCoreApplication::postEvent(target, new QMouseEvent(type, QPointF(at), QPointF(target->mapToGlobal(at)), button,
                                                            type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                                                            Qt::NoModifier));
    };
    LoadEquation();
    dlg->Game().SetLife(250);
    QAbstractButton* hint = Button(1145);
    post(hint, hint->rect().center(), QEvent::MouseButtonPress, Qt::LeftButton);
    post(hint, hint->rect().center(), QEvent::MouseButtonRelease, Qt::LeftButton);
    post(dlg, MulBlocksScreen::CellCentre(0, 10), QEvent::MouseButtonRelease, Qt::LeftButton);
    hint->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->Game().Life(), 150);
    EXPECT_EQ(dlg->Game().SelectedCount(), 4);

    // A right click queued behind a submission does not submit the next selection.
    post(dlg, QPoint(800, 400), QEvent::MouseButtonRelease, Qt::RightButton);
    Button(1146)->click();
    ClickCell(0, 19);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg->Game().Life(), 157);
    EXPECT_EQ(dlg->Game().SelectedCount(), 1);
}

// A double click on the hint is one click, however fast the hint runs.
TEST_F(MulBlockScreenTest, ADoubleClickOnAButtonCountsOnce)
{
    LoadEquation();
    dlg->Game().SetLife(350);
    QAbstractButton* hint = Button(1145);
    const QPoint at = hint->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(at), QPointF(hint->mapToGlobal(at)), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(hint, &event);
    }
    EXPECT_EQ(dlg->Game().Life(), 250);
}

TEST_F(MulBlockScreenTest, GameOverGreysTheDigits)
{
    LoadEquation();
    dlg->Game().SetLife(9);
    for (int c = 0; c < 3; ++c)
        ClickCell(c, 19);
    Click(dlg, QPoint(300, 300), Qt::RightButton);
    ASSERT_TRUE(dlg->Game().IsGameOver());
    EXPECT_EQ(dlg->Game().GameOverFrame(), kGameOverFrames);
    // The digit of a block below the game-over text is drawn in grey.
    const QImage& picture = dlg->BackBuffer();
    const QPoint centre = MulBlocksScreen::CellCentre(5, 18);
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

    Button(1144)->click(); // restart without a question
    EXPECT_EQ(dlg->Game().Life(), 200);
}

TEST_F(MulBlockScreenTest, CongratulationStaysOnceEveryLevelIsCleared)
{
    auto redPixels = [&] {
        dlg->Game().Tick(kLifeChangeTimer); // any tick redraws the picture
        int red = 0;
        const QImage& picture = dlg->BackBuffer();
        for (int y = 8; y < 608; y += 2)
            for (int x = 8; x < 608; x += 2)
                red += picture.pixelColor(x, y) == QColor(250, 0, 0);
        return red;
    };
    EXPECT_EQ(redPixels(), 0);
    dlg->Game().SetLevel(kLevelCount);
    EXPECT_GT(redPixels(), 100);
}

} // namespace
