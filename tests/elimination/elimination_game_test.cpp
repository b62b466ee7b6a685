/*
 * Plays the elimination game without a window: the tests click blocks through EliminationGame and
 * read back its state, while RecordingScreen notes the repaints, sounds, clocks, pauses and
 * messages it asks for. Clicks add blocks to an upper or a lower expression, and two expressions
 * of equal value vanish from the board. Pauses continue at once inside the call, so a whole
 * elimination or hint is over when the call returns. Clocks do not run by themselves; the tests
 * send the ticks. Boards are mostly given as rows of text, and a seeded random source makes each
 * run repeatable.
 */
#include "modules/elimination/model/EliminationGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace elimination;

namespace {

using Rows = std::array<std::string, kRows>;

// Records what the game asks of its screen; hint clicks go straight back
// into the game, as the screen's click handling would send them, and a
// pause goes on at once, as a screen's pause does in its turn.
class RecordingScreen : public EliminationCallbacks {
public:
    void repaint(Parts parts) override { masks.push_back(parts); }
    void play(SoundId sound) override { sounds.push_back(sound); }
    // A clock is in the map exactly while it runs; starting it again just replaces its interval.
    void startClock(Clock clock, int ms) override { timers[clock] = ms; }
    void stopClock(Clock clock) override { timers.erase(clock); }
    void pause(int ms, std::function<void()> next) override
    {
        pauses.push_back(ms);
        // The rest of the game's work runs before pause returns, so checks right after a click see
        // the finished state.
        next();
    }
    bool askRestart() override
    {
        ++questions;
        return answerYes;
    }
    void message(const std::wstring& text, const std::wstring& caption) override
    {
        messages.push_back(text);
        captions.push_back(caption);
    }
    void click(int column, int row, Side side) override
    {
        clicks.push_back({column, row, side});
        // The click goes back into the game while the game is still inside its own call to the
        // screen, so selectBlock has to cope with being entered from a hint.
        game->selectBlock(column, row, side);
    }

    int countOf(SoundId sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
    bool running(Clock clock) const { return timers.count(clock) > 0; }
    // Drops the recorded events but keeps the timers, which mirror what is running now, and the
    // count of questions, which covers the whole test.
    void forget()
    {
        masks.clear();
        sounds.clear();
        pauses.clear();
        messages.clear();
        captions.clear();
        clicks.clear();
    }

    struct Clicked {
        int column, row;
        Side side;
    };
    // Set in SetUp, since the screen has to exist before the game that is built with it.
    EliminationGame* game = nullptr;
    std::vector<Parts> masks;
    std::vector<SoundId> sounds;
    std::map<Clock, int> timers;
    std::vector<int> pauses;
    std::vector<std::wstring> messages;
    std::vector<std::wstring> captions;
    std::vector<Clicked> clicks;
    int questions = 0;
    bool answerYes = true;
};

// Every character several times over, brackets included.
const Rows kRichBoard = {"0123456789", "0123456789", "0123456789", "+-*/()+-*/", "0123456789",
                         "0123456789", "+-*/()+-*/", "1111122222", "3333344444", "+++++-----"};

class EliminationTest : public ::testing::Test {
protected:
    void SetUp() override { screen.game = &game; }

    void start(const Rows& rows)
    {
        // The new game asks for repaints and sounds of its own; forgetting them leaves the test
        // with the effects of its own clicks.
        game.newGame(rows);
        screen.forget();
    }
    // Clicks, for each character, the first free block that carries it.
    void build(const std::string& expression, Side side)
    {
        for (char block : expression) {
            // Looked up again for each character, because the click before has marked a block or
            // even removed several.
            const auto [c, r] = freeBlock(block);
            // ASSERT leaves build only, not the calling test, so further checks there may fail as
            // a consequence.
            ASSERT_GE(c, 0) << "no free block " << block;
            game.selectBlock(c, r, side);
        }
    }
    std::pair<int, int> freeBlock(char block) const
    {
        // Goes down each column in turn, so on kRichBoard the first '1' is at column 0, row 7, not
        // in the top row.
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                if (game.block(c, r) == block && game.mark(c, r) == Mark::Free)
                    return {c, r};
        // Stands for "none"; callers test the column for it before they click.
        return {-1, -1};
    }
    int blocksOnBoard() const
    {
        int blocks = 0;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                blocks += game.block(c, r) != 0;
        return blocks;
    }
    // The counts shown beside the board must always tally the board.
    void expectCountsMatchBoard() const
    {
        // An empty cell reads as 0 and has no place in the tally, so it is left out before
        // charIndex is asked.
        EliminationGame::Counts tally{};
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                if (game.block(c, r) != 0)
                    ++tally[charIndex(game.block(c, r))];
        EXPECT_EQ(game.blockCounts(), tally);
    }

    // The game is built with references to the screen and the random source. Members are
    // constructed in the order written, so both must stay above it.
    RecordingScreen screen;
    RandomSource random{1};
    EliminationGame game{screen, random};
};

TEST_F(EliminationTest, NewGameFillsTheBoardAndStartsTheClock)
{
    game.newGame();
    EXPECT_EQ(screen.questions, 0) << "nothing was clicked yet";
    EXPECT_EQ(blocksOnBoard(), 100);
    expectCountsMatchBoard();
    EXPECT_EQ(game.digitBlocksLeft(), 100);
    EXPECT_GE(game.background(), 0);
    EXPECT_LT(game.background(), kPictureCount);
    EXPECT_EQ(screen.timers[Clock::Seconds], 1000);
    EXPECT_EQ(screen.masks.back(), kGameParts);

    // Over many games every character turns up, nothing else does, and
    // 0, 1 and the brackets are half as common as the rest.
    EliminationGame::Counts total{};
    // A hundred games of 100 blocks give 10000 draws. Four characters of weight 1 and twelve of
    // weight 2 add up to 28 shares, so about 357 blocks are expected of each rare character and
    // 714 of each common one. Nothing is clicked, so no game asks before restarting.
    for (int g = 0; g < 100; ++g) {
        game.newGame();
        for (int i = 0; i < kCharCount; ++i)
            total[i] += game.blockCounts()[i];
    }
    // The tolerances are a little over four standard deviations wide, and the fixed seed makes the
    // result the same in each run.
    for (int i : {0, 1, 14, 15})
        EXPECT_NEAR(total[i], 10000 / 28, 80) << kBlockChars[i];
    for (int i = 2; i < 14; ++i)
        EXPECT_NEAR(total[i], 20000 / 28, 110) << kBlockChars[i];
}

TEST_F(EliminationTest, EqualValuesEliminateOnlyWhenTheRulesAllow)
{
    struct Case {
        const char* upper;
        const char* lower;
        bool eliminated;
    };
    const Case cases[] = {
        {"6/4", "3/2", true},                        // both three halves
        {"3-3", "0", false},                         // zero never counts
        {"2+3", "2+3", false},                       // the same text
        {"2+3", "3+2", true},   {"12", "3*4", true}, // a plain number is an expression
        {"3-5", "0-2", true},                        // negative values are fine
        {"(1+2)*3", "9", true}, {"5/0", "5", false}, // no value at all
        {"2+", "2", false},                          // unfinished
        {"4", "04", true},                           // a leading zero is another text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.upper) + " = " + c.lower);
        start(kRichBoard);
        // The upper side is complete before the lower one grows, and the pair goes as soon as the
        // values agree. In the cases to be eliminated no shorter start of the lower text may have
        // the upper value already: "3*4" passes 3 on its way to 12.
        build(c.upper, Side::Upper);
        build(c.lower, Side::Lower);
        const int clicks = static_cast<int>(strlen(c.upper) + strlen(c.lower));
        // Each character is one block and takes one click.
        const int blocks = clicks;
        if (c.eliminated) {
            EXPECT_EQ(game.eliminated(), blocks);
            // Each click costs a point; an elimination pays 10 per block plus the square of one
            // less than their number. For "6/4" and "3/2" that is -6 + 60 + 25 = 79.
            EXPECT_EQ(game.score(), -clicks + 10 * blocks + (blocks - 1) * (blocks - 1));
            EXPECT_EQ(blocksOnBoard(), 100 - blocks);
            EXPECT_TRUE(game.text(Side::Upper).empty());
            EXPECT_TRUE(game.text(Side::Lower).empty());
            EXPECT_EQ(game.lastEquation(),
                      std::wstring(c.upper, c.upper + strlen(c.upper)) + L" = "
                          + std::wstring(c.lower, c.lower + strlen(c.lower)));
            EXPECT_EQ(screen.countOf(SoundId::BlockClear), 1);
            EXPECT_EQ(screen.pauses, std::vector<int>{300});
            EXPECT_EQ(screen.masks.back(), kGameParts);
        } else {
            EXPECT_EQ(game.eliminated(), 0);
            // The clicks stay paid for although nothing was eliminated.
            EXPECT_EQ(game.score(), -clicks);
            EXPECT_EQ(game.count(Side::Upper), static_cast<int>(strlen(c.upper)));
            EXPECT_EQ(screen.countOf(SoundId::BlockClear), 0);
        }
        EXPECT_EQ(game.operations(), clicks);
        expectCountsMatchBoard();
    }
}

TEST_F(EliminationTest, SixFourthsAgainstThreeHalvesScoresEightyFive)
{
    start(kRichBoard);
    build("6/4", Side::Upper);
    build("3/", Side::Lower);
    // Taken before the last click, so the difference holds that click's cost and the reward: 6
    // blocks give 10 * 6 + 5 * 5 = 85.
    const int before = game.score();
    build("2", Side::Lower);
    EXPECT_EQ(game.score() - before, -1 + 85);
    EXPECT_EQ(game.eliminated(), 6);
}

TEST_F(EliminationTest, NumbersStopAtFiveDigitsAndExpressionsAtTwentyBlocks)
{
    start(kRichBoard);
    build("12345", Side::Upper);
    screen.forget();
    build("6", Side::Upper);
    EXPECT_EQ(game.text(Side::Upper), L"12345");
    EXPECT_TRUE(screen.sounds.empty()) << "an ignored digit is not even heard";
    EXPECT_TRUE(screen.masks.empty());
    // The ignored sixth digit is not counted as an operation, so it costs nothing either.
    EXPECT_EQ(game.operations(), 5);
    build("+6", Side::Upper);
    EXPECT_EQ(game.text(Side::Upper), L"12345+6") << "a new number may start";

    start(kRichBoard);
    // Twenty blocks that use all ten '1' blocks of the board. The text ends in "-", so the digit
    // tried next would start a new number and only the limit of twenty can stop it.
    build("1+1-1+1-1+1-1+1-1+1-", Side::Lower);
    ASSERT_EQ(game.count(Side::Lower), 20);
    screen.forget();
    build("2", Side::Lower);
    EXPECT_EQ(game.count(Side::Lower), 20);
    EXPECT_EQ(game.operations(), 20);
    EXPECT_EQ(screen.sounds, std::vector<SoundId>{SoundId::BlockSelect}) << "a full side still answers the click";
}

TEST_F(EliminationTest, OnlyTheLastBlockOfASideCanBeTakenBack)
{
    start(kRichBoard);
    const auto first = freeBlock('1');
    game.selectBlock(first.first, first.second, Side::Upper);
    // Searched after the first click; the order of the clicks decides which block counts as the
    // last of its side.
    const auto last = freeBlock('2');
    game.selectBlock(last.first, last.second, Side::Upper);
    const auto lowerBlock = freeBlock('3');
    game.selectBlock(lowerBlock.first, lowerBlock.second, Side::Lower);

    struct Case {
        const char* what;
        std::pair<int, int> cell;
        Side side;
    };
    const Case unchanged[] = {
        {"an earlier upper block", first, Side::Upper},
        {"the upper block clicked with the right button", last, Side::Lower},
        {"a lower block clicked with the left button", lowerBlock, Side::Upper},
    };
    for (const Case& c : unchanged) {
        SCOPED_TRACE(c.what);
        screen.forget();
        game.selectBlock(c.cell.first, c.cell.second, c.side);
        EXPECT_EQ(game.text(Side::Upper), L"12");
        EXPECT_EQ(game.text(Side::Lower), L"3");
        // A refused click is free: the three clicks of the set-up remain the only ones counted.
        EXPECT_EQ(game.operations(), 3);
        EXPECT_EQ(game.score(), -3);
        EXPECT_EQ(screen.sounds, std::vector<SoundId>{SoundId::BlockSelect});
        // The side repainted is that of the button, not of the block: an upper block clicked with
        // the right button repaints the lower expression.
        EXPECT_EQ(screen.masks,
                  std::vector<Parts>{Part::Board | Part::Status | (c.side == Side::Upper ? Part::Upper : Part::Lower)});
    }

    game.selectBlock(last.first, last.second, Side::Upper);
    EXPECT_EQ(game.text(Side::Upper), L"1");
    EXPECT_EQ(game.mark(last.first, last.second), Mark::Free);
    EXPECT_EQ(game.order(last.first, last.second), -1);
    // The block before becomes the last one again, so an expression can be taken back step by step
    // from its end.
    EXPECT_TRUE(game.isLastOfSide(first.first, first.second));
    // Taking a block back is an operation like selecting it; the point paid for selecting it is
    // not returned.
    EXPECT_EQ(game.operations(), 4);
    EXPECT_EQ(game.score(), -4);
}

TEST_F(EliminationTest, ClearSideReleasesOneExpression)
{
    start(kRichBoard);
    build("1+2", Side::Upper);
    build("4", Side::Lower);
    screen.forget();
    game.clearSide(Side::Upper);
    EXPECT_TRUE(game.text(Side::Upper).empty());
    EXPECT_EQ(game.count(Side::Upper), 0);
    EXPECT_EQ(game.text(Side::Lower), L"4");
    // Four clicks to build, then one operation for each of the three blocks released, and the
    // score falls by the same amount.
    EXPECT_EQ(game.operations(), 4 + 3);
    EXPECT_EQ(game.score(), -4 - 3);
    EXPECT_EQ(screen.sounds, std::vector<SoundId>{SoundId::Return});
    EXPECT_EQ(screen.masks, std::vector<Parts>{Part::Board | Part::Status | Part::Upper});
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            EXPECT_NE(game.mark(c, r), Mark::Upper);

    screen.forget();
    game.clearSide(Side::Upper);
    EXPECT_TRUE(screen.sounds.empty()) << "nothing to release";
    // The repaint is asked for even when the side was empty; the sound is not.
    EXPECT_EQ(screen.masks, std::vector<Parts>{Part::Board | Part::Status | Part::Upper});
}

TEST_F(EliminationTest, AddBlocksFillsEmptyCells)
{
    struct Case {
        const char* what;
        int emptyCells;
        int added;
    };
    // One call adds at most ten blocks: 25 empty cells get 10 and keep 15.
    const Case cases[] = {{"three empty cells", 3, 3}, {"twenty-five empty cells", 25, 10}, {"a full board", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows = kRichBoard;
        // Empties cells row by row from the top left; 25 of them clear rows 0 and 1 and half of
        // row 2. A '.' stands for an empty cell.
        for (int i = 0; i < c.emptyCells; ++i)
            rows[i / kColumns][i % kColumns] = '.';
        start(rows);
        game.addBlocks();
        EXPECT_EQ(blocksOnBoard(), 100 - c.emptyCells + c.added);
        EXPECT_EQ(game.score(), -10 * c.added);
        // The sound comes once for the call, however many blocks are added.
        EXPECT_EQ(screen.countOf(SoundId::BlockAdd), c.emptyCells > 0 ? 1 : 0);
        EXPECT_EQ(screen.masks,
                  std::vector<Parts>{Part::Board | Part::Status | Part::DigitCounts | Part::SymbolCounts});
        expectCountsMatchBoard();
        // The cells before this index were emptied and now hold random blocks or nothing, so only
        // the rest can be compared.
        for (int i = c.emptyCells; i < 100; ++i)
            EXPECT_EQ(game.block(i % kColumns, i / kColumns), kRichBoard[i / kColumns][i % kColumns])
                << "blocks already there stay";
    }
}

// One equation clears every digit: "1+2" against "3"; the symbols stay
// for half a second, then vanish and the game is won.
TEST_F(EliminationTest, TheLastDigitsWinTheGameHalfASecondLater)
{
    // Cells the rows don't give stay empty, so the board has eight blocks. The equation takes "1",
    // "+", "2" and "3", which leaves "(", "*", ")" and "-".
    start({"1+2(", "3*", ")-"});
    build("1+2", Side::Upper);
    build("3", Side::Lower);
    EXPECT_EQ(game.digitBlocksLeft(), 0);
    EXPECT_EQ(screen.timers[Clock::GameEnd], 500);
    EXPECT_EQ(blocksOnBoard(), 4) << "the symbols wait for the end";
    EXPECT_TRUE(screen.messages.empty());

    // Nothing but a new game changes a finished board.
    screen.forget();
    game.addBlocks();
    game.hint();
    EXPECT_EQ(blocksOnBoard(), 4);
    EXPECT_TRUE(screen.messages.empty()) << "the hint ends at once without a message";
    EXPECT_FALSE(game.hintActive());
    // Leaves a selected block behind, so that the checks below show the end of the game emptying
    // the expression as well as the board.
    build("(", Side::Upper); // a symbol clicked in the last half second

    // Stands in for the half second running out.
    game.tick(Clock::GameEnd);
    EXPECT_EQ(blocksOnBoard(), 0);
    EXPECT_TRUE(game.text(Side::Upper).empty());
    expectCountsMatchBoard();
    EXPECT_FALSE(screen.running(Clock::GameEnd));
    EXPECT_FALSE(screen.running(Clock::Seconds));
    EXPECT_EQ(screen.countOf(SoundId::Win), 1);
    EXPECT_EQ(screen.messages, std::vector<std::wstring>{L"恭喜你完成了！"});
    EXPECT_EQ(screen.captions, std::vector<std::wstring>{L"庆祝"});
    EXPECT_EQ(screen.masks.back(), kGameParts);
}

TEST_F(EliminationTest, NewGameRightAfterTheWinKeepsItsBoard)
{
    start({"1+2", "3"});
    build("1+2", Side::Upper);
    build("3", Side::Lower);
    // The end of the game is still pending here, which is the state this test needs.
    ASSERT_TRUE(screen.running(Clock::GameEnd));
    game.newGame();
    EXPECT_EQ(screen.questions, 1) << "asked after anything was clicked, also after a win";
    // A clock left running would send its tick into the new game and clear the fresh board.
    EXPECT_FALSE(screen.running(Clock::GameEnd));
    EXPECT_EQ(blocksOnBoard(), 100);
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.operations(), 0);
    EXPECT_EQ(game.digitBlocksLeft(), 100);
    EXPECT_TRUE(game.lastEquation().empty());
}

TEST_F(EliminationTest, RestartAnsweredNoKeepsTheGame)
{
    start(kRichBoard);
    build("7", Side::Upper);
    screen.answerYes = false;
    game.newGame();
    EXPECT_EQ(screen.questions, 1);
    EXPECT_EQ(game.text(Side::Upper), L"7");
    EXPECT_EQ(game.operations(), 1);
}

TEST_F(EliminationTest, ClockStopsAtNinetyNineFiftyNine)
{
    start(kRichBoard);
    // One tick short of the last second, 99 * 60 + 59 = 5999, so the clock must still run after
    // the loop.
    for (int s = 0; s < kLastSecond - 1; ++s)
        game.tick(Clock::Seconds);
    EXPECT_TRUE(screen.running(Clock::Seconds));
    game.tick(Clock::Seconds);
    EXPECT_EQ(game.seconds(), 5999);
    EXPECT_FALSE(screen.running(Clock::Seconds));
    // A tick that arrives after the clock was stopped must not push the time past 99:59.
    game.tick(Clock::Seconds);
    EXPECT_EQ(game.seconds(), 5999);
    EXPECT_EQ(screen.masks.back(), Parts(Part::Status));
}

// ---------------------------------------------------------------- hint

TEST_F(EliminationTest, HintClicksTwoEqualExpressions)
{
    // Different seeds lead the hint to different equations, so the checks hold for what they share
    // and not for one particular pair.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        start(kRichBoard);
        build("12", Side::Upper); // the hint lets these go first
        build("3", Side::Lower);
        screen.forget();
        game.hint();
        EXPECT_FALSE(game.hintActive());
        EXPECT_TRUE(screen.messages.empty());
        // The first expression takes three clicks and the second at least one. ASSERT is needed
        // because the checks below would say little about a hint that clicked nothing.
        ASSERT_GE(screen.clicks.size(), 4u);
        const size_t upperClicks = 3;
        for (size_t i = 0; i < screen.clicks.size(); ++i)
            EXPECT_EQ(screen.clicks[i].side, i < upperClicks ? Side::Upper : Side::Lower);
        // Every block the hint clicks must vanish with the pair, so no click is wasted on this
        // board.
        EXPECT_EQ(game.eliminated(), static_cast<int>(screen.clicks.size()));
        EXPECT_EQ(game.count(Side::Upper) + game.count(Side::Lower), 0);
        // Both sides had blocks to let go, yet the sound comes only once.
        EXPECT_EQ(screen.countOf(SoundId::Return), 1);
        // One pause of 800 ms belongs to each click; the elimination's own pause of 300 ms is not
        // counted here.
        EXPECT_EQ(std::count(screen.pauses.begin(), screen.pauses.end(), 800), static_cast<long>(screen.clicks.size()));
        // Building and letting go cost the child 3 + 3; the hint costs its
        // price alone, and what it finds earns nothing.
        EXPECT_EQ(game.score(), -3 - 3 - 100);
        expectCountsMatchBoard();
    }
}

TEST_F(EliminationTest, HintGivesUpWhenTheBoardLacksWhatItNeeds)
{
    struct Case {
        const char* what;
        Rows rows;
        bool cancels; // whether the selection was let go before giving up
    };
    // The first two boards are turned down before the selection is touched, the others only after
    // it was let go. The second has ten digit blocks, so only its symbols can be the reason. With
    // only fives and "-", a difference is 5-5 = 0, and zero never counts.
    const Case cases[] = {
        {"nine digit blocks", {"123456789+", "+-*("}, false},
        {"no plus, minus or times", {"1234567891", "//(())"}, false},
        {"only zeros", {"0000000000", "+-*("}, true},
        {"one digit besides zeros", {"0000000007", "+*("}, true},
        {"only fives to subtract", {"5555555555", "-("}, true},
        {"nothing to write the second expression with", {"1111111111", "*("}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.rows);
        // Each board has a "(" for this, so that a selection exists and its release can be seen.
        build("(", Side::Upper);
        screen.forget();
        game.hint();
        EXPECT_EQ(screen.messages,
                  std::vector<std::wstring>{
                      L"自动搜索能力有限，无法寻找等式，看你的了！\n\r你可以适当增加方块以便继续游戏。"});
        EXPECT_EQ(screen.captions, std::vector<std::wstring>{L"提示"});
        EXPECT_TRUE(screen.clicks.empty());
        EXPECT_FALSE(game.hintActive());
        EXPECT_EQ(game.count(Side::Upper), c.cancels ? 0 : 1);
        // Selecting "(" costs 1 and letting it go costs another 1, which gives -2 where the hint
        // got that far; the hint's price of 100 is not taken.
        EXPECT_EQ(game.score(), c.cancels ? -2 : -1) << "a failed hint costs nothing";
    }
}

// With only "-" to write with, "2-1" may be answered by "10-9", whose first
// block already equals it: the pair goes at once and the hint stops there.
TEST_F(EliminationTest, HintStopsOnceItsPairIsEliminatedEarly)
{
    // The single 0 and the single 9 let the checks below tell whether "10-9" was clicked to its
    // end.
    const Rows rows = {"2222211111", "2222211111", "09--------"};
    bool early = false;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        start(rows);
        game.hint();
        if (!screen.messages.empty())
            continue; // 9-2 has no second expression here
        EXPECT_EQ(game.count(Side::Upper) + game.count(Side::Lower), 0) << "no stray selection";
        EXPECT_EQ(game.eliminated(), static_cast<int>(screen.clicks.size()));
        if (game.lastEquation() == L"2-1 = 1") {
            early = true;
            // Three clicks for "2-1" and one for the "1" that starts "10-9"; a fifth would start a
            // new expression on an empty side.
            EXPECT_EQ(screen.clicks.size(), 4u);
            // Both blocks are still on the board and unselected, so the rest of "10-9" was never
            // clicked.
            EXPECT_NE(freeBlock('0').first, -1);
            EXPECT_NE(freeBlock('9').first, -1);
        }
    }
    // Without this the test would pass even if none of the 60 seeds reached the case it is about.
    EXPECT_TRUE(early) << "no seed led to 10-9";
}

} // namespace
