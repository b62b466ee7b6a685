/*
 * Plays MatchPuzzle against a FakeScreen and checks the rules of moves, score, tokens and levels.
 * A test sets a known equation with setPuzzle(), takes and drops sticks, then reads the result
 * from the game and from what the fake screen recorded. Score, solve count and tokens outlive a
 * puzzle and setPuzzle() leaves them alone, so a test can repeat one equation until the level
 * rises. StickRef{c, p} names cell c and place p; the equals sign takes up no cell number.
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
    void oneMovePuzzle() { game.setPuzzle("0+3=9", "6+3=9", 1); }
    // "0+3=0": the 9 on the right lost its middle stick to its lower left too.
    void twoMovePuzzle() { game.setPuzzle("0+3=0", "6+3=9", 2); }
    // An ASSERT in a helper returns from the helper only: after a refused pick the drop is
    // skipped, but the calling test goes on.
    void move(StickRef from, StickRef to)
    {
        ASSERT_TRUE(game.pickStick(from));
        game.dropStick(to);
    }

    // The game is built from screen and random, so both must stay declared above it: members are
    // constructed in declaration order and destroyed in reverse.
    FakeScreen screen;
    RandomSource random{11};
    MatchPuzzle game{screen, random, LevelFile::fromText("[LEVEL]\n1=110M\n2=110AS\n")};
};

} // namespace

TEST_F(PuzzleRules, LayoutCentresTheRowAndPlacesTheEqualsSign)
{
    oneMovePuzzle();
    // Five characters: gap 33, pitch 105, first x (33 - 525 + 981) / 2 = 244.
    ASSERT_EQ(game.cellCount(), 4);
    EXPECT_EQ(game.equalsIndex(), 3);
    // 489 / 2 drops the half. The slots follow 105 apart: 244, 349, 454, then 559 for the sign and
    // 664 for the last cell.
    EXPECT_EQ(game.cell(0).left(), 244);
    EXPECT_EQ(game.cell(2).left(), 454);
    EXPECT_EQ(game.cell(3).left(), 664); // after the sign's slot
    EXPECT_EQ(game.equalsPosition(), (MPoint{557, 320}));
    EXPECT_EQ(game.shownEquation(), "0+3=9");
    EXPECT_EQ(game.answerPattern(0), MatchGrid::patternOf('6'));
}

TEST_F(PuzzleRules, DroppingBackWhereItCameFromIsNoMove)
{
    oneMovePuzzle();
    // The cell ends each round as it began, so the next target can be tried without a new
    // setPuzzle().
    for (StickRef target : {StickRef{0, 2}, kNone, StickRef{0, 0} /* taken */}) {
        move({0, 2}, target);
        EXPECT_EQ(game.movesMade(), 0);
        EXPECT_EQ(game.score(), 0);
        EXPECT_TRUE(game.moveRecord(0).isEmpty());
        EXPECT_TRUE(game.cell(0).hasStick(2));
        EXPECT_FALSE(game.isHolding());
    }
    EXPECT_EQ(screen.sounds.back(), SoundId::StickDrop);
    EXPECT_FALSE(screen.undo);
}

TEST_F(PuzzleRules, AMoveThatMakesTheEquationTrueSolvesIt)
{
    oneMovePuzzle();
    move({0, 2}, {0, 3});
    EXPECT_TRUE(game.isSolved());
    // A move costs 1 point and a solve earns 10, so a one-move solve is worth 9.
    EXPECT_EQ(game.score(), -1 + 10);
    EXPECT_EQ(game.solvedCount(), 1);
    EXPECT_EQ(game.puzzleNumber(), 2);
    EXPECT_TRUE(screen.nextLook);
    EXPECT_FALSE(screen.demonstration);
    EXPECT_NE(std::find(kPraises.begin(), kPraises.end(), screen.sounds.back()), kPraises.end());
    // A solved puzzle takes no more sticks.
    EXPECT_FALSE(game.pickStick({0, 0}));
}

TEST_F(PuzzleRules, ACellThatSpellsNothingDropsOutOfTheLeftSide)
{
    // Taking the bar of the "+" leaves "7 1", read as 71; the bar makes 11 a 71.
    game.setPuzzle("7+1=11", "7+1=11", 1);
    // The start is already true, yet a stick can be taken. The bar turns 0010000010 into
    // 1010000010, a 7; the "+" keeps only place 4, which spells nothing, and 71=71 holds.
    move({1, 3}, {3, 0});
    EXPECT_EQ(game.shownEquation(), "7 1=71");
    EXPECT_TRUE(game.isSolved());
}

TEST_F(PuzzleRules, AllMovesUsedTakesNoMoreSticksUntilAnUndo)
{
    game.setPuzzle("0+3=0", "6+3=9", 3);
    move({0, 0}, {0, 3});
    // Putting the stick back in a later pick is a move of its own: it restores the start, but uses
    // up the second of three moves and costs a point.
    move({0, 3}, {0, 0});
    move({0, 1}, {0, 3});
    ASSERT_FALSE(game.isSolved());
    EXPECT_EQ(game.movesMade(), 3);
    EXPECT_FALSE(game.acceptsSticks());
    EXPECT_FALSE(game.pickStick({0, 0}));
    game.undo();
    EXPECT_TRUE(game.pickStick({0, 0}));
    EXPECT_EQ(game.score(), -3); // undo gives nothing back
}

TEST_F(PuzzleRules, UndoAndRedoStepThroughTheRecords)
{
    game.setPuzzle("0+3=0", "6+3=9", 3);
    move({0, 0}, {0, 3});
    move({3, 0}, {3, 3});
    game.undo();
    game.undo();
    EXPECT_FALSE(screen.undo);
    EXPECT_TRUE(screen.redo);
    EXPECT_EQ(game.shownEquation(), "0+3=0");
    game.redo();
    EXPECT_TRUE(screen.undo);
    EXPECT_TRUE(game.cell(0).hasStick(3));
    EXPECT_FALSE(game.cell(0).hasStick(0));

    // A new move after undos cuts the records off: redo stays off until an undo.
    game.undo();
    move({0, 1}, {0, 3});
    EXPECT_FALSE(screen.redo);
    // Called although the screen shows redo as off: the game itself must ignore it.
    game.redo();
    EXPECT_EQ(game.movesMade(), 1);
    EXPECT_FALSE(game.cell(3).hasStick(3)); // the cut-off move stays undone
    game.undo();
    EXPECT_TRUE(screen.redo);
}

TEST_F(PuzzleRules, PeekShowsTheStartAndRefusesSticksUntilReleased)
{
    twoMovePuzzle();
    move({0, 0}, {0, 3});
    const std::string afterMove = game.cell(0).pattern();
    game.peekStart();
    EXPECT_EQ(game.shownEquation(), "0+3=0");
    EXPECT_FALSE(game.pickStick({3, 0}));
    game.undo(); // ignored while peeking
    EXPECT_EQ(game.movesMade(), 1);
    game.peekEnd();
    EXPECT_EQ(game.cell(0).pattern(), afterMove);
    EXPECT_TRUE(game.pickStick({3, 0}));
}

TEST_F(PuzzleRules, PeekWhileHoldingPutsTheStickHomeFirst)
{
    twoMovePuzzle();
    move({0, 0}, {0, 3});
    ASSERT_TRUE(game.pickStick({0, 3})); // the stick just moved
    game.peekStart();
    game.peekEnd();
    int sticks = 0;
    // Taking begin() and end() from separate calls works only while pattern() returns a reference
    // to one string; returned by value, the iterators would belong to two temporaries.
    for (int c = 0; c < game.cellCount(); ++c)
        sticks += static_cast<int>(std::count(game.cell(c).pattern().begin(), game.cell(c).pattern().end(), '1'));
    // The sticks of "0", "+", "3" and "0", 19 together: a lost stick would give 18, a doubled one
    // 20.
    EXPECT_EQ(sticks, 6 + 2 + 5 + 6);
    EXPECT_FALSE(game.isHolding());

    // Before any move there is nothing to peek at, but the stick in the
    // hand still goes home, and the screen must show it there.
    twoMovePuzzle();
    ASSERT_TRUE(game.pickStick({0, 0}));
    const int redraws = screen.redraws;
    game.peekStart();
    EXPECT_TRUE(game.cell(0).hasStick(0));
    EXPECT_GT(screen.redraws, redraws);
    game.peekEnd();
}

TEST_F(PuzzleRules, SolutionMovesPairNearestPlacesFirst)
{
    twoMovePuzzle();
    const auto moves = game.solutionMoves();
    // Cell 0 has place 2 to spare and lacks 3; cell 3 has 7 to spare and lacks 3. Pairing within a
    // cell gives these moves, where the other pairing would carry sticks across the equation.
    EXPECT_EQ(moves[0].from, (StickRef{0, 2}));
    EXPECT_EQ(moves[0].to, (StickRef{0, 3}));
    EXPECT_EQ(moves[1].from, (StickRef{3, 7}));
    EXPECT_EQ(moves[1].to, (StickRef{3, 3}));
}

// The shown solution ends the puzzle but is no solve of the child's: no
// points, no praise, no step towards the next level.
TEST_F(PuzzleRules, ADemonstrationTakesBackTheChildsMovesAndEarnsNothing)
{
    twoMovePuzzle();
    move({0, 0}, {0, 3});
    ASSERT_TRUE(game.useDemonstration());
    EXPECT_EQ(game.tokens(), 2);
    // The solution starts from the puzzle's first position and needs both allowed moves, so the
    // child's move must be undone first; its point stays lost.
    while (game.movesMade() > 0)
        game.undo();
    screen.sounds.clear();
    playSolution(game);
    EXPECT_TRUE(game.isSolved());
    EXPECT_TRUE(game.isShown());
    EXPECT_EQ(game.score(), -1) << "the child's own move only";
    EXPECT_EQ(game.solvedCount(), 0);
    EXPECT_EQ(game.puzzleNumber(), 1);
    EXPECT_EQ(screen.cheers, 0);
    EXPECT_EQ(screen.levelRises, 0);
    EXPECT_TRUE(std::all_of(screen.sounds.begin(), screen.sounds.end(), [](SoundId sound) {
        return sound == SoundId::StickPickUp || sound == SoundId::StickDrop;
    })) << "no praise";
    EXPECT_TRUE(screen.nextLook);
    EXPECT_FALSE(screen.demonstration);

    // However many are shown, the level stays and the score with it.
    game.newGame();
    for (int k = 0; k < kStartTokens; ++k) {
        oneMovePuzzle();
        ASSERT_TRUE(game.useDemonstration());
        playSolution(game);
        ASSERT_TRUE(game.isSolved());
        game.nextPuzzle();
    }
    EXPECT_EQ(game.level(), 1);
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.solvedCount(), 0);
}

TEST_F(PuzzleRules, EveryFifthSolveRaisesTheLevelAndGivesAToken)
{
    game.newGame();
    for (int solve = 1; solve <= 5; ++solve) {
        oneMovePuzzle();
        move({0, 2}, {0, 3});
    }
    EXPECT_EQ(game.level(), 2);
    EXPECT_EQ(game.tokens(), 4);
    EXPECT_EQ(screen.levelRises, 1);
    EXPECT_EQ(screen.cheers, 4) << "each other solve gets the cheer; the fifth its banner";
    EXPECT_EQ(screen.sounds.back(), SoundId::LevelRise);
    EXPECT_EQ(game.score(), 5 * 9);
    game.nextPuzzle(); // after a solve: no question, a level-2 puzzle
    EXPECT_EQ(screen.restartQuestions, 0);
    EXPECT_EQ(game.level(), 2);
    EXPECT_EQ(game.movesAllowed(), 1);
    EXPECT_TRUE(screen.demonstration);
    EXPECT_FALSE(screen.nextLook);
}

TEST_F(PuzzleRules, RestartingAnUnsolvedPuzzleAfterASolveAsksFirst)
{
    game.newGame();
    oneMovePuzzle();
    move({0, 2}, {0, 3});
    game.nextPuzzle();
    ASSERT_FALSE(game.isSolved());

    screen.answerRestart = false;
    const std::string shown = game.shownEquation();
    game.nextPuzzle();
    EXPECT_EQ(screen.restartQuestions, 1);
    EXPECT_EQ(game.shownEquation(), shown);
    EXPECT_EQ(game.solvedCount(), 1);

    // A yes starts the whole game over, not just this puzzle: the earlier solve and its 9 points
    // go too.
    screen.answerRestart = true;
    game.nextPuzzle();
    EXPECT_EQ(game.solvedCount(), 0);
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.tokens(), kStartTokens);
}

TEST_F(PuzzleRules, TheLastTokenDisablesTheDemonstrationUntilALevelRise)
{
    game.newGame();
    for (int k = 0; k < kStartTokens; ++k)
        ASSERT_TRUE(game.useDemonstration());
    EXPECT_FALSE(screen.demonstration);
    EXPECT_FALSE(game.useDemonstration());
    game.nextPuzzle();
    EXPECT_FALSE(screen.demonstration);
}

TEST_F(PuzzleRules, AnUnusableLevelIsReportedOnceAndTheLastGoodOneUsed)
{
    game.setLevels(LevelFile::fromText("[LEVEL]\n1=110M\n2=320M\n"));
    game.newGame();
    for (int solve = 1; solve <= 5; ++solve) {
        oneMovePuzzle();
        move({0, 2}, {0, 3});
    }
    ASSERT_EQ(game.level(), 2);
    game.nextPuzzle();
    ASSERT_EQ(screen.reports.size(), 1u);
    EXPECT_NE(screen.reports[0].find(L"第 2 关"), std::wstring::npos);
    EXPECT_GE(game.cellCount(), 4); // a puzzle with level 1's settings
    EXPECT_EQ(game.movesAllowed(), 1);
    EXPECT_EQ(game.level(), 2);
    // One move is allowed, so the first solution move is the whole solution. With the puzzle
    // solved, the next call goes on without a restart, and the bad level must not be reported
    // again.
    move(game.solutionMoves()[0].from, game.solutionMoves()[0].to);
    game.nextPuzzle();
    EXPECT_EQ(screen.reports.size(), 1u);
}

TEST_F(PuzzleRules, WithoutAnyUsableLevelThereIsNoPuzzleAndNothingBreaks)
{
    game.setLevels(LevelFile::load("/nonexistent/Game4Level.ini"));
    game.newGame();
    EXPECT_EQ(screen.reports.size(), 1u);
    EXPECT_EQ(game.cellCount(), 0);
    EXPECT_FALSE(screen.demonstration);
    EXPECT_FALSE(game.useDemonstration());
    // There is no cell 0 now, so the pick has to be refused before any cell is looked up.
    EXPECT_FALSE(game.pickStick({0, 0}));
    game.nextPuzzle();
    EXPECT_EQ(game.cellCount(), 0);
}
