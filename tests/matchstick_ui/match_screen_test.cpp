#include "modules/matchstick/ui/MatchstickScreen.h"
#include "platform/Cheer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include "tests/support/WaitFor.h"
#include <gtest/gtest.h>

#include <memory>

using namespace matchstick;

namespace {

class MatchScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(MatchstickScreen::kWidth, MatchstickScreen::kHeight);
        dlg = new MatchstickScreen(host.get());
        dlg->setUp();
        host->show();
        // "6+3=9" with the middle stick of the 6 moved up: cells at 244, 349, 454, 664.
        Game().SetPuzzle("0+3=9", "6+3=9", 1);
    }

    MatchPuzzle& Game() { return dlg->Puzzle(); }
    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(dlg->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(dlg, &event);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { Send(QEvent::MouseButtonPress, at, button, button); }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void Move(QPoint at, Qt::MouseButtons held = Qt::LeftButton) { Send(QEvent::MouseMove, at, Qt::NoButton, held); }
    void Drag(QPoint from, QPoint to)
    {
        Press(from);
        Move((from + to) / 2);
        Move(to);
        Release(to);
    }
    QAbstractButton* Button(int id) const { return dlg->findChild<QAbstractButton*>(QString::number(id)); }
    static constexpr QPoint kSixUpperRight{316, 296}; // cell 0, place 2
    static constexpr QPoint kSixMiddle{259, 332};     // cell 0, place 3, left of the centre
    static constexpr QPoint kSixTop{280, 260};        // cell 0, place 0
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
    EXPECT_GE(fresh.Puzzle().CellCount(), 4);
    EXPECT_EQ(fresh.Puzzle().MovesAllowed(), 1);
    EXPECT_TRUE(Button(1159)->isEnabled());
    EXPECT_FALSE(Button(1148)->isEnabled());
    EXPECT_EQ(Button(1148)->toolTip(), QStringLiteral("撤销"));
    EXPECT_EQ(Button(1152)->toolTip(), QStringLiteral("重做"));
}

TEST_F(MatchScreenTest, DraggingAStickIntoItsPlaceSolvesThePuzzle)
{
    Drag(kSixUpperRight, kSixMiddle);
    EXPECT_EQ(Game().ShownEquation(), "6+3=9");
    EXPECT_TRUE(Game().IsSolved());
    EXPECT_TRUE(Button(1148)->isEnabled());
    EXPECT_FALSE(Button(1159)->isEnabled());
    // Praise to see without sound, above the sticks and the equation written below them.
    ASSERT_TRUE(dlg->CheerWidget()->isPlaying());
    EXPECT_LT(dlg->CheerWidget()->geometry().bottom(), kCellTop);
    EXPECT_FALSE(dlg->CheerWidget()->geometry().intersects(Button(1158)->geometry()));
}

// A child's double click on a button is one click: undo takes back one move,
// and a double click on "next" cannot turn into a restart of the game.
TEST_F(MatchScreenTest, ADoubleClickOnAButtonCountsOnce)
{
    Game().SetPuzzle("0+3=0", "6+3=9", 2);
    Drag(kSixUpperRight, kSixMiddle);
    Drag(kSixTop, kThreeUpperLeft);
    ASSERT_EQ(Game().MovesMade(), 2);
    QAbstractButton* undo = Button(1148);
    const QPoint at = undo->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(at), QPointF(undo->mapToGlobal(at)), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(undo, &event);
    }
    EXPECT_EQ(Game().MovesMade(), 1);
}

TEST_F(MatchScreenTest, AHeldStickTakesTheKindOfTheEmptyPlaceUnderThePointer)
{
    Press(kSixTop);
    ASSERT_TRUE(Game().IsHolding());
    EXPECT_EQ(Game().HeldKind(), kHorizontal);
    Move(kThreeUpperLeft);
    EXPECT_EQ(Game().HeldKind(), kVertical);
    ASSERT_TRUE(dlg->PreviewLine().has_value());
    EXPECT_EQ(*dlg->PreviewLine(), QLine(454, 263, 454, 329));
    Move({600, 200}); // off every place: the preview goes
    EXPECT_FALSE(dlg->PreviewLine().has_value());
    Release(kThreeUpperLeft);
    EXPECT_TRUE(Game().Cell(2).HasStick(1));
    EXPECT_EQ(Game().ShownEquation(), " +9=9");
}

TEST_F(MatchScreenTest, TheCentreCircleStandsForTheCrossingPlace)
{
    Press({385, 333}); // where the sticks of the "+" cross: two sticks, neither taken
    EXPECT_FALSE(Game().IsHolding());
    Release({385, 333});

    Game().SetPuzzle("0-0=0", "0-0=0", 1);
    Press({385, 333}); // the centre of a lone "-" takes its bar
    ASSERT_TRUE(Game().IsHolding());
    EXPECT_EQ(Game().HeldSource(), (StickRef{1, 3}));
    Move({280, 333});
    Release({280, 333}); // the centre of a "0": the bar goes to its middle place
    EXPECT_EQ(Game().ShownEquation(), "8 0=0");
}

TEST_F(MatchScreenTest, ARightButtonHeldShowsTheStartAndTakesNoStick)
{
    Game().SetPuzzle("0+3=9", "6+3=9", 2); // room for a second move
    Drag(kSixTop, kNineLowerLeft);
    ASSERT_EQ(Game().ShownEquation(), " +3=8");
    Press({500, 200}, Qt::RightButton);
    EXPECT_EQ(Game().ShownEquation(), "0+3=9");
    Press(kSixUpperRight);
    EXPECT_FALSE(Game().IsHolding());
    Release({500, 200}, Qt::RightButton);
    EXPECT_EQ(Game().ShownEquation(), " +3=8");
    Press(kSixUpperRight);
    EXPECT_TRUE(Game().IsHolding());
}

TEST_F(MatchScreenTest, TheDemonstrationTakesBackMovesSolvesAndIgnoresTheChild)
{
    Drag(kSixTop, kNineLowerLeft); // " +3=8": a wrong move
    ASSERT_EQ(Game().MovesMade(), 1);
    ASSERT_FALSE(Game().IsSolved());
    // A click in the middle of the demonstration must not reach the puzzle.
    bool clicked = false;
    QTimer::singleShot(300, [&] {
        clicked = true;
        Press({500, 200}, Qt::RightButton);
    });
    dlg->OnDemonstration();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(dlg->IsDemonstrating());
    EXPECT_FALSE(Game().IsPeeking());
    EXPECT_TRUE(Game().IsSolved());
    EXPECT_EQ(Game().ShownEquation(), "6+3=9");
    EXPECT_EQ(Game().Score(), -2 + 10);
    EXPECT_EQ(Game().Tokens(), kStartTokens - 1);
    EXPECT_EQ(Game().SolvedCount(), 1);
}

TEST_F(MatchScreenTest, TheLevelRiseBannerCrossesOnceAndComesToRest)
{
    for (int solve = 0; solve < 5; ++solve) {
        Game().SetPuzzle("0+3=9", "6+3=9", 1);
        Drag(kSixUpperRight, kSixMiddle);
        ASSERT_TRUE(Game().IsSolved());
    }
    EXPECT_EQ(Game().Level(), 2);
    ASSERT_TRUE(pebble::test::waitFor([&] { return dlg->BannerX() < 500; }));
    ASSERT_TRUE(pebble::test::waitFor([&] { return dlg->BannerX() == MatchstickScreen::kBannerRest; }));
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(dlg->BannerX(), MatchstickScreen::kBannerRest);
}
