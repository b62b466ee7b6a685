/*
 * Drives a puzzle without a window through moves, undo, peeking, demonstrations, level changes and
 * unusable level files. Tests set a known equation or start a game, pick and drop sticks by cell
 * and place, then check the puzzle's state and what it told the fake screen, such as button
 * states, sounds, questions and reports. Expected scores rest on two amounts: a move costs 1 and a
 * solve gives 10.
 */
#include "FakeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace matchstick;

namespace {

constexpr StickRef kNone{};

class PuzzleRules : public ::testing::Test {
protected:
    // "0+3=9" is "6+3=9" with the middle stick of the 6 moved up right.
    void OneMovePuzzle() { game.SetPuzzle("0+3=9", "6+3=9", 1); }
    // "0+3=0": the 9 on the right lost its middle stick to its lower left too.
    void TwoMovePuzzle() { game.SetPuzzle("0+3=0", "6+3=9", 2); }
    // A refused pick is a fatal failure, but it leaves only this helper: the drop is skipped and
    // the calling test runs on.
    void Move(StickRef from, StickRef to)
    {
        ASSERT_TRUE(game.PickStick(from));
        game.DropStick(to);
    }
    bool Played(const std::wstring& sound) const
    {
        return std::find(screen.sounds.begin(), screen.sounds.end(), sound) != screen.sounds.end();
    }

    // Declared before game, so screen and random are built before the puzzle that takes them and
    // destroyed after it.
    FakeScreen screen;
    RandomSource random{11};
    MatchPuzzle game{screen, random, LevelFile::FromText("[LEVEL]\n1=110M\n2=110AS\n")};
};

} // namespace

TEST_F(PuzzleRules, LayoutCentresTheRowAndPlacesTheEqualsSign)
{
    OneMovePuzzle();
    // Five characters: gap 33, pitch 105, first x (33 - 525 + 981) / 2 = 244.
    ASSERT_EQ(game.CellCount(), 4);
    EXPECT_EQ(game.EqualsIndex(), 3);
    EXPECT_EQ(game.Cell(0).Left(), 244);
    EXPECT_EQ(game.Cell(2).Left(), 454);
    EXPECT_EQ(game.Cell(3).Left(), 664); // after the sign's slot
    // The sign takes slot 3, at 244 + 3 × 105 = 559, and is drawn 2 to the left of that; cell 3
    // therefore stands in slot 4, at 664.
    EXPECT_EQ(game.EqualsPosition(), (MPoint{557, 320}));
    EXPECT_EQ(game.ShownEquation(), "0+3=9");
    EXPECT_EQ(game.AnswerPattern(0), MatchGrid::PatternOf('6'));
}

TEST_F(PuzzleRules, DroppingBackWhereItCameFromIsNoMove)
{
    OneMovePuzzle();
    // Its own place, no place and an occupied place all send the stick home, so each round starts
    // from the same sticks and one puzzle serves all three.
    for (StickRef target : {StickRef{0, 2}, kNone, StickRef{0, 0} /* taken */}) {
        Move({0, 2}, target);
        EXPECT_EQ(game.MovesMade(), 0);
        EXPECT_EQ(game.Score(), 0);
        EXPECT_TRUE(game.Record(0).IsEmpty());
        EXPECT_TRUE(game.Cell(0).HasStick(2));
        EXPECT_FALSE(game.IsHolding());
    }
    EXPECT_EQ(screen.sounds.back(), sound::kDrop);
    EXPECT_FALSE(screen.undo);
}

TEST_F(PuzzleRules, AMoveThatMakesTheEquationTrueSolvesIt)
{
    OneMovePuzzle();
    Move({0, 2}, {0, 3});
    EXPECT_TRUE(game.IsSolved());
    EXPECT_EQ(game.Score(), -1 + 10);
    EXPECT_EQ(game.SolvedCount(), 1);
    EXPECT_EQ(game.PuzzleNumber(), 2);
    EXPECT_TRUE(screen.nextLook);
    EXPECT_FALSE(screen.demonstration);
    EXPECT_NE(screen.sounds.back().find(L"voice"), std::wstring::npos);
    // A solved puzzle takes no more sticks.
    EXPECT_FALSE(game.PickStick({0, 0}));
}

TEST_F(PuzzleRules, ACellThatSpellsNothingDropsOutOfTheLeftSide)
{
    // Taking the bar of the "+" leaves "7 1", read as 71; the bar makes 11 a 71.
    game.SetPuzzle("7+1=11", "7+1=11", 1);
    // Cells are numbered without the equals sign, so cell 3 is the first 1 of the right side;
    // place 0 is empty in a 1 and, once filled, makes it a 7.
    Move({1, 3}, {3, 0});
    EXPECT_EQ(game.ShownEquation(), "7 1=71");
    EXPECT_TRUE(game.IsSolved());
}

TEST_F(PuzzleRules, AllMovesUsedTakesNoMoreSticksUntilAnUndo)
{
    game.SetPuzzle("0+3=0", "6+3=9", 3);
    Move({0, 0}, {0, 3});
    // Putting the stick back by hand is a move of its own, so it uses up the allowance and costs a
    // point.
    Move({0, 3}, {0, 0});
    Move({0, 1}, {0, 3});
    ASSERT_FALSE(game.IsSolved());
    EXPECT_EQ(game.MovesMade(), 3);
    EXPECT_FALSE(game.AcceptsSticks());
    EXPECT_FALSE(game.PickStick({0, 0}));
    game.Undo();
    EXPECT_TRUE(game.PickStick({0, 0}));
    EXPECT_EQ(game.Score(), -3); // undo gives nothing back
}

TEST_F(PuzzleRules, UndoAndRedoStepThroughTheRecords)
{
    game.SetPuzzle("0+3=0", "6+3=9", 3);
    Move({0, 0}, {0, 3});
    Move({3, 0}, {3, 3});
    game.Undo();
    game.Undo();
    EXPECT_FALSE(screen.undo);
    EXPECT_TRUE(screen.redo);
    EXPECT_EQ(game.ShownEquation(), "0+3=0");
    game.Redo();
    EXPECT_TRUE(screen.undo);
    EXPECT_TRUE(game.Cell(0).HasStick(3));
    EXPECT_FALSE(game.Cell(0).HasStick(0));

    // A new move after undos cuts the records off: redo stays off until an undo.
    game.Undo();
    // After the undo the 0 in cell 0 is whole again, so place 1 has a stick to take.
    Move({0, 1}, {0, 3});
    EXPECT_FALSE(screen.redo);
    game.Redo();
    EXPECT_EQ(game.MovesMade(), 1);
    EXPECT_FALSE(game.Cell(3).HasStick(3)); // the cut-off move stays undone
    game.Undo();
    EXPECT_TRUE(screen.redo);
}

TEST_F(PuzzleRules, PeekShowsTheStartAndRefusesSticksUntilReleased)
{
    TwoMovePuzzle();
    Move({0, 0}, {0, 3});
    const std::string afterMove = game.Cell(0).Pattern();
    game.PeekStart();
    EXPECT_EQ(game.ShownEquation(), "0+3=0");
    EXPECT_FALSE(game.PickStick({3, 0}));
    game.Undo(); // ignored while peeking
    EXPECT_EQ(game.MovesMade(), 1);
    game.PeekEnd();
    EXPECT_EQ(game.Cell(0).Pattern(), afterMove);
    EXPECT_TRUE(game.PickStick({3, 0}));
}

TEST_F(PuzzleRules, PeekWhileHoldingPutsTheStickHomeFirst)
{
    TwoMovePuzzle();
    Move({0, 0}, {0, 3});
    ASSERT_TRUE(game.PickStick({0, 3})); // the stick just moved
    game.PeekStart();
    game.PeekEnd();
    // Counts the sticks over all cells: 0, +, 3 and 0 hold 6, 2, 5 and 6, which is 19. Fewer would
    // mean that the held stick was lost, more that it was put back twice.
    int sticks = 0;
    for (int c = 0; c < game.CellCount(); ++c)
        sticks += static_cast<int>(std::count(game.Cell(c).Pattern().begin(), game.Cell(c).Pattern().end(), '1'));
    EXPECT_EQ(sticks, 6 + 2 + 5 + 6);
    EXPECT_FALSE(game.IsHolding());

    // Before any move there is nothing to peek at, but the stick in the
    // hand still goes home, and the screen must show it there.
    TwoMovePuzzle();
    ASSERT_TRUE(game.PickStick({0, 0}));
    const int repaints = screen.repaints;
    game.PeekStart();
    EXPECT_TRUE(game.Cell(0).HasStick(0));
    EXPECT_GT(screen.repaints, repaints);
    game.PeekEnd();
}

TEST_F(PuzzleRules, SolutionMovesPairNearestPlacesFirst)
{
    TwoMovePuzzle();
    // Each stick stays in its own cell: 0 to 6 loses place 2 and gains 3, 0 to 9 loses place 7 and
    // gains 3. Pairing across the two cells would reach the same equation by longer ways.
    const auto moves = game.SolutionMoves();
    EXPECT_EQ(moves[0].from, (StickRef{0, 2}));
    EXPECT_EQ(moves[0].to, (StickRef{0, 3}));
    EXPECT_EQ(moves[1].from, (StickRef{3, 7}));
    EXPECT_EQ(moves[1].to, (StickRef{3, 3}));
}

TEST_F(PuzzleRules, ADemonstrationTakesBackTheChildsMovesAndItsSolveCounts)
{
    TwoMovePuzzle();
    Move({0, 0}, {0, 3});
    ASSERT_TRUE(game.UseDemonstration());
    EXPECT_EQ(game.Tokens(), 2);
    // Undo takes back the sticks but not the point, so the final score still counts three moves,
    // one of the child's and two of the solution.
    while (game.MovesMade() > 0)
        game.Undo();
    PlaySolution(game);
    EXPECT_TRUE(game.IsSolved());
    EXPECT_EQ(game.Score(), -3 + 10);
    EXPECT_EQ(game.SolvedCount(), 1);
}

TEST_F(PuzzleRules, EveryFifthSolveRaisesTheLevelAndGivesAToken)
{
    game.NewGame();
    // Setting a puzzle keeps score, solve count and tokens, so the five rounds add up, and the
    // fifth solve adds one token to the starting three.
    for (int solve = 1; solve <= 5; ++solve) {
        OneMovePuzzle();
        Move({0, 2}, {0, 3});
    }
    EXPECT_EQ(game.Level(), 2);
    EXPECT_EQ(game.Tokens(), 4);
    EXPECT_EQ(screen.levelRises, 1);
    EXPECT_EQ(screen.cheers, 4) << "each other solve gets the cheer; the fifth its banner";
    EXPECT_EQ(screen.sounds.back(), sound::kLevelRise);
    EXPECT_EQ(game.Score(), 5 * 9);
    game.NextPuzzle(); // after a solve: no question, a level-2 puzzle
    EXPECT_EQ(screen.restartQuestions, 0);
    EXPECT_EQ(game.Level(), 2);
    EXPECT_EQ(game.MovesAllowed(), 1);
    EXPECT_TRUE(screen.demonstration);
    EXPECT_FALSE(screen.nextLook);
}

TEST_F(PuzzleRules, RestartingAnUnsolvedPuzzleAfterASolveAsksFirst)
{
    game.NewGame();
    OneMovePuzzle();
    Move({0, 2}, {0, 3});
    game.NextPuzzle();
    ASSERT_FALSE(game.IsSolved());

    screen.answerRestart = false;
    const std::string shown = game.ShownEquation();
    // This puzzle is unsolved while a solve is already counted, so going on would start the game
    // over: the screen is asked, and a no keeps puzzle and count.
    game.NextPuzzle();
    EXPECT_EQ(screen.restartQuestions, 1);
    EXPECT_EQ(game.ShownEquation(), shown);
    EXPECT_EQ(game.SolvedCount(), 1);

    screen.answerRestart = true;
    game.NextPuzzle();
    EXPECT_EQ(game.SolvedCount(), 0);
    EXPECT_EQ(game.Score(), 0);
    EXPECT_EQ(game.Tokens(), kStartTokens);
}

TEST_F(PuzzleRules, TheLastTokenDisablesTheDemonstrationUntilALevelRise)
{
    game.NewGame();
    for (int k = 0; k < kStartTokens; ++k)
        ASSERT_TRUE(game.UseDemonstration());
    EXPECT_FALSE(screen.demonstration);
    EXPECT_FALSE(game.UseDemonstration());
    game.NextPuzzle();
    EXPECT_FALSE(screen.demonstration);
}

TEST_F(PuzzleRules, AnUnusableLevelIsReportedOnceAndTheLastGoodOneUsed)
{
    game.SetLevels(LevelFile::FromText("[LEVEL]\n1=110M\n2=320M\n"));
    game.NewGame();
    for (int solve = 1; solve <= 5; ++solve) {
        OneMovePuzzle();
        Move({0, 2}, {0, 3});
    }
    ASSERT_EQ(game.Level(), 2);
    game.NextPuzzle();
    ASSERT_EQ(screen.reports.size(), 1u);
    EXPECT_NE(screen.reports[0].find(L"第 2 关"), std::wstring::npos);
    EXPECT_GE(game.CellCount(), 4); // a puzzle with level 1's settings
    EXPECT_EQ(game.MovesAllowed(), 1);
    EXPECT_EQ(game.Level(), 2);
    // Both arguments are read before the move changes any stick. Solving the puzzle lets the next
    // one come without a restart, which shows that falling back to level 1 again is silent.
    Move(game.SolutionMoves()[0].from, game.SolutionMoves()[0].to);
    game.NextPuzzle();
    EXPECT_EQ(screen.reports.size(), 1u);
}

TEST_F(PuzzleRules, WithoutAnyUsableLevelThereIsNoPuzzleAndNothingBreaks)
{
    game.SetLevels(LevelFile::Load("/nonexistent/Game4Level.ini"));
    game.NewGame();
    // A file that cannot be loaded is reported too; the puzzle then stays empty and refuses sticks
    // and demonstrations.
    EXPECT_EQ(screen.reports.size(), 1u);
    EXPECT_EQ(game.CellCount(), 0);
    EXPECT_FALSE(screen.demonstration);
    EXPECT_FALSE(game.UseDemonstration());
    EXPECT_FALSE(game.PickStick({0, 0}));
    game.NextPuzzle();
    EXPECT_EQ(game.CellCount(), 0);
}
