/*
 * Plays the elimination game without a window. RecordingScreen stands in for the screen: it stores
 * repaints, sounds, timers, pauses and messages, and passes hint clicks back into the game. The
 * fixture starts a known board, picks free blocks by their character and checks score, selection
 * and counts. Time is driven by hand through OnTimer, so nothing waits. The tests cover the rules
 * for equal expressions, limits on length, taking blocks back, refilling, winning, the clock, and
 * the hint with its ways of giving up.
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
// into the game, as the screen's click handling would send them.
class RecordingScreen : public EliminationCallbacks {
public:
    void Repaint(const std::string& mask) override { masks.push_back(mask); }
    void Play(const std::wstring& name) override { sounds.push_back(name); }
    // A timer is in the map exactly while it runs; starting it again replaces the interval.
    void StartTimer(int id, int ms) override { timers[id] = ms; }
    void StopTimer(int id) override { timers.erase(id); }
    // Returns at once, so a hint with its pauses runs to its end inside a single call.
    void Sleep(int ms) override { pauses.push_back(ms); }
    bool AskRestart() override
    {
        ++questions;
        return answerYes;
    }
    void Message(const std::wstring& text, const std::wstring& caption) override
    {
        messages.push_back(text);
        captions.push_back(caption);
    }
    void Click(int column, int row, Side side) override
    {
        // Recorded before it is passed on, because SelectBlock runs while Hint is still at work
        // and may eliminate the pair at once.
        clicks.push_back({column, row, side});
        game->SelectBlock(column, row, side);
    }

    int CountOf(const wchar_t* sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
    bool Running(int id) const { return timers.count(id) > 0; }
    // Leaves the running timers, the number of questions and the prepared answer alone, so a test
    // can still see the clock that Start set going.
    void Forget()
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
    EliminationGame* game = nullptr;
    std::vector<std::string> masks;
    std::vector<std::wstring> sounds;
    std::map<int, int> timers;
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

// Start lays out a given board and forgets the calls this made, so a test sees just what its own
// moves cause. Build relies on FreeBlock to find blocks that are not selected yet; clicking a
// selected one could take it back. The screen is a member before the game because the game is
// constructed with a reference to it, and SetUp then closes the circle with the pointer back.
class EliminationTest : public ::testing::Test {
protected:
    void SetUp() override { screen.game = &game; }

    void Start(const Rows& rows)
    {
        game.NewGame(rows);
        screen.Forget();
    }
    // Clicks, for each character, the first free block that carries it.
    void Build(const std::string& expression, Side side)
    {
        for (char block : expression) {
            const auto [c, r] = FreeBlock(block);
            // A failed ASSERT leaves Build but not the calling test, which goes on with a shorter
            // expression.
            ASSERT_GE(c, 0) << "no free block " << block;
            game.SelectBlock(c, r, side);
        }
    }
    // Searches column by column, each from row 0. Mark is 0 for a block on neither side; the pair
    // -1, -1 means that no such block is left.
    std::pair<int, int> FreeBlock(char block) const
    {
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                if (game.Block(c, r) == block && game.Mark(c, r) == 0)
                    return {c, r};
        return {-1, -1};
    }
    int BlocksOnBoard() const
    {
        int blocks = 0;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                blocks += game.Block(c, r) != 0;
        return blocks;
    }
    // The counts shown beside the board must always tally the board.
    void ExpectCountsMatchBoard() const
    {
        // Selected blocks are tallied too, since they stay on the board until they are eliminated.
        EliminationGame::Counts tally{};
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                if (game.Block(c, r) != 0)
                    ++tally[CharIndex(game.Block(c, r))];
        EXPECT_EQ(game.BlockCounts(), tally);
    }

    RecordingScreen screen;
    RandomSource random{1};
    EliminationGame game{screen, random};
};

TEST_F(EliminationTest, NewGameFillsTheBoardAndStartsTheClock)
{
    game.NewGame();
    EXPECT_EQ(screen.questions, 0) << "nothing was clicked yet";
    EXPECT_EQ(BlocksOnBoard(), 100);
    ExpectCountsMatchBoard();
    EXPECT_EQ(game.DigitBlocksLeft(), 100);
    EXPECT_GE(game.Background(), 0);
    EXPECT_LT(game.Background(), kPictureCount);
    EXPECT_EQ(screen.timers[kClockTimer], 1000);
    EXPECT_EQ(screen.masks.back(), "101111110");

    // Over many games every character turns up, nothing else does, and
    // 0, 1 and the brackets are half as common as the rest.
    EliminationGame::Counts total{};
    // Four characters of weight 1 and twelve of weight 2 make 28 shares. Over 100 boards of 100
    // blocks that is about 357 for a single share and 714 for a double one. The margins of 80 and
    // 110 are a little over four standard deviations, and the fixed seed makes the totals the same
    // on each run.
    for (int g = 0; g < 100; ++g) {
        game.NewGame();
        for (int i = 0; i < kCharCount; ++i)
            total[i] += game.BlockCounts()[i];
    }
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
    // The sides are compared after each click, so the lower text of a case must not equal the
    // upper one before it is complete. "3*4" against "12" passes through "3", which is not 12, and
    // "3*", which has no value.
    const Case cases[] = {
        {"6/4", "3/2", true},    // both three halves
        {"3-3", "0", false},     // zero never counts
        {"2+3", "2+3", false},   // the same text
        {"2+3", "3+2", true},
        {"12", "3*4", true},     // a plain number is an expression
        {"3-5", "0-2", true},    // negative values are fine
        {"(1+2)*3", "9", true},
        {"5/0", "5", false},     // no value at all
        {"2+", "2", false},      // unfinished
        {"4", "04", true},       // a leading zero is another text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.upper) + " = " + c.lower);
        Start(kRichBoard);
        Build(c.upper, Side::Upper);
        Build(c.lower, Side::Lower);
        const int clicks = static_cast<int>(strlen(c.upper) + strlen(c.lower));
        const int blocks = clicks;
        if (c.eliminated) {
            EXPECT_EQ(game.Eliminated(), blocks);
            // Each click costs a point; an elimination gives ten per block plus the square of one
            // less than their number. For "6/4" and "3/2" that is -6 + 60 + 25 = 79.
            EXPECT_EQ(game.Score(), -clicks + 10 * blocks + (blocks - 1) * (blocks - 1));
            EXPECT_EQ(BlocksOnBoard(), 100 - blocks);
            EXPECT_TRUE(game.Text(Side::Upper).empty());
            EXPECT_TRUE(game.Text(Side::Lower).empty());
            EXPECT_EQ(game.LastEquation(), std::wstring(c.upper, c.upper + strlen(c.upper)) + L" = "
                                               + std::wstring(c.lower, c.lower + strlen(c.lower)));
            EXPECT_EQ(screen.CountOf(sound::kClear), 1);
            // The single pause belongs to the elimination; ordinary clicks ask for none.
            EXPECT_EQ(screen.pauses, std::vector<int>{300});
            EXPECT_EQ(screen.masks.back(), "101111110");
        } else {
            EXPECT_EQ(game.Eliminated(), 0);
            EXPECT_EQ(game.Score(), -clicks);
            EXPECT_EQ(game.Count(Side::Upper), static_cast<int>(strlen(c.upper)));
            EXPECT_EQ(screen.CountOf(sound::kClear), 0);
        }
        EXPECT_EQ(game.Operations(), clicks);
        ExpectCountsMatchBoard();
    }
}

TEST_F(EliminationTest, SixFourthsAgainstThreeHalvesScoresEightyFive)
{
    Start(kRichBoard);
    Build("6/4", Side::Upper);
    Build("3/", Side::Lower);
    // Read one click early, at -5, to separate the last click from the rest: it costs 1 and
    // removes six blocks, worth 60 + 25 = 85.
    const int before = game.Score();
    Build("2", Side::Lower);
    EXPECT_EQ(game.Score() - before, -1 + 85);
    EXPECT_EQ(game.Eliminated(), 6);
}

TEST_F(EliminationTest, NumbersStopAtFiveDigitsAndExpressionsAtTwentyBlocks)
{
    Start(kRichBoard);
    Build("12345", Side::Upper);
    screen.Forget();
    // The sixth digit in a row is dropped before it counts as an operation, so its block stays
    // free and can be used after the "+".
    Build("6", Side::Upper);
    EXPECT_EQ(game.Text(Side::Upper), L"12345");
    EXPECT_TRUE(screen.sounds.empty()) << "an ignored digit is not even heard";
    EXPECT_TRUE(screen.masks.empty());
    EXPECT_EQ(game.Operations(), 5);
    Build("+6", Side::Upper);
    EXPECT_EQ(game.Text(Side::Upper), L"12345+6") << "a new number may start";

    Start(kRichBoard);
    // This takes all ten "1" blocks of the rich board, so a change to that board can break the
    // test. It ends in a sign so that the "2" would be a fair start of a number and just the
    // length stands in its way.
    Build("1+1-1+1-1+1-1+1-1+1-", Side::Lower);
    ASSERT_EQ(game.Count(Side::Lower), 20);
    screen.Forget();
    Build("2", Side::Lower);
    EXPECT_EQ(game.Count(Side::Lower), 20);
    EXPECT_EQ(game.Operations(), 20);
    EXPECT_EQ(screen.sounds, std::vector<std::wstring>{sound::kSelect}) << "a full side still answers the click";
}

TEST_F(EliminationTest, OnlyTheLastBlockOfASideCanBeTakenBack)
{
    Start(kRichBoard);
    const auto first = FreeBlock('1');
    game.SelectBlock(first.first, first.second, Side::Upper);
    const auto last = FreeBlock('2');
    game.SelectBlock(last.first, last.second, Side::Upper);
    const auto lowerBlock = FreeBlock('3');
    game.SelectBlock(lowerBlock.first, lowerBlock.second, Side::Lower);

    // A selected block reacts just when it is the last of its side and is clicked for that side.
    // The other clicks are heard and repainted but cost nothing, and the repaint follows the side
    // clicked with, not the side that holds the block.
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
        screen.Forget();
        game.SelectBlock(c.cell.first, c.cell.second, c.side);
        EXPECT_EQ(game.Text(Side::Upper), L"12");
        EXPECT_EQ(game.Text(Side::Lower), L"3");
        EXPECT_EQ(game.Operations(), 3);
        EXPECT_EQ(game.Score(), -3);
        EXPECT_EQ(screen.sounds, std::vector<std::wstring>{sound::kSelect});
        EXPECT_EQ(screen.masks, std::vector<std::string>{c.side == Side::Upper ? "101000100" : "101000010"});
    }

    // Taking back is an operation like selecting: the count goes from 3 to 4 and the score from -3
    // to -4. The block before it becomes the last of its side again.
    game.SelectBlock(last.first, last.second, Side::Upper);
    EXPECT_EQ(game.Text(Side::Upper), L"1");
    EXPECT_EQ(game.Mark(last.first, last.second), 0);
    EXPECT_EQ(game.Order(last.first, last.second), -1);
    EXPECT_TRUE(game.IsLastOfSide(first.first, first.second));
    EXPECT_EQ(game.Operations(), 4);
    EXPECT_EQ(game.Score(), -4);
}

TEST_F(EliminationTest, ClearSideReleasesOneExpression)
{
    Start(kRichBoard);
    Build("1+2", Side::Upper);
    Build("4", Side::Lower);
    screen.Forget();
    game.ClearSide(Side::Upper);
    EXPECT_TRUE(game.Text(Side::Upper).empty());
    EXPECT_EQ(game.Count(Side::Upper), 0);
    EXPECT_EQ(game.Text(Side::Lower), L"4");
    // Four blocks were selected and three released, and each release costs a point and an
    // operation just as a click does. The sound and the repaint come once for the whole side.
    EXPECT_EQ(game.Operations(), 4 + 3);
    EXPECT_EQ(game.Score(), -4 - 3);
    EXPECT_EQ(screen.sounds, std::vector<std::wstring>{sound::kReturn});
    EXPECT_EQ(screen.masks, std::vector<std::string>{"101000100"});
    // Mark 1 stands for the upper side, so no block may carry it any more.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            EXPECT_NE(game.Mark(c, r), 1);

    screen.Forget();
    game.ClearSide(Side::Upper);
    EXPECT_TRUE(screen.sounds.empty()) << "nothing to release";
    EXPECT_EQ(screen.masks, std::vector<std::string>{"101000100"});
}

TEST_F(EliminationTest, AddBlocksFillsEmptyCells)
{
    struct Case {
        const char* what;
        int emptyCells;
        int added;
    };
    // One call adds ten blocks at most, fewer if the board has less room, and each costs ten
    // points: 25 empty cells still give 10 blocks and -100.
    const Case cases[] = {{"three empty cells", 3, 3}, {"twenty-five empty cells", 25, 10}, {"a full board", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows = kRichBoard;
        // A dot is an empty cell. Cells are emptied row by row, so 25 of them take the first two
        // rows and half of the third. The strings are indexed by row and then column, while Block
        // takes the column first.
        for (int i = 0; i < c.emptyCells; ++i)
            rows[i / kColumns][i % kColumns] = '.';
        Start(rows);
        game.AddBlocks();
        EXPECT_EQ(BlocksOnBoard(), 100 - c.emptyCells + c.added);
        EXPECT_EQ(game.Score(), -10 * c.added);
        EXPECT_EQ(screen.CountOf(sound::kAdd), c.emptyCells > 0 ? 1 : 0);
        EXPECT_EQ(screen.masks, std::vector<std::string>{"101110000"});
        ExpectCountsMatchBoard();
        // The new blocks may land in any of the emptied cells, so just the cells after those are
        // compared.
        for (int i = c.emptyCells; i < 100; ++i)
            EXPECT_EQ(game.Block(i % kColumns, i / kColumns), kRichBoard[i / kColumns][i % kColumns])
                << "blocks already there stay";
    }
}

// One equation clears every digit: "1+2" against "3"; the symbols stay
// for half a second, then vanish and the game is won.
TEST_F(EliminationTest, TheLastDigitsWinTheGameHalfASecondLater)
{
    // Short and absent rows leave their cells empty, so this board has eight blocks: the four of
    // the equation and four symbols that remain after it.
    Start({"1+2(", "3*", ")-"});
    Build("1+2", Side::Upper);
    Build("3", Side::Lower);
    EXPECT_EQ(game.DigitBlocksLeft(), 0);
    EXPECT_EQ(screen.timers[kEndTimer], 500);
    EXPECT_EQ(BlocksOnBoard(), 4) << "the symbols wait for the end";
    EXPECT_TRUE(screen.messages.empty());

    // Nothing but a new game changes a finished board.
    screen.Forget();
    game.AddBlocks();
    game.Hint();
    EXPECT_EQ(BlocksOnBoard(), 4);
    EXPECT_TRUE(screen.messages.empty()) << "the hint ends at once without a message";
    EXPECT_FALSE(game.HintActive());
    Build("(", Side::Upper); // a symbol clicked in the last half second

    // Calling the timer by hand stands for the half second passing. It must also drop the bracket
    // selected just before, or a side would keep a block that is gone from the board.
    game.OnTimer(kEndTimer);
    EXPECT_EQ(BlocksOnBoard(), 0);
    EXPECT_TRUE(game.Text(Side::Upper).empty());
    ExpectCountsMatchBoard();
    EXPECT_FALSE(screen.Running(kEndTimer));
    EXPECT_FALSE(screen.Running(kClockTimer));
    EXPECT_EQ(screen.CountOf(sound::kWin), 1);
    EXPECT_EQ(screen.messages, std::vector<std::wstring>{L"恭喜你完成了！"});
    EXPECT_EQ(screen.captions, std::vector<std::wstring>{L"庆祝"});
    EXPECT_EQ(screen.masks.back(), "101111110");
}

TEST_F(EliminationTest, NewGameRightAfterTheWinKeepsItsBoard)
{
    Start({"1+2", "3"});
    Build("1+2", Side::Upper);
    Build("3", Side::Lower);
    ASSERT_TRUE(screen.Running(kEndTimer));
    // The end timer is still pending here. If the new game left it running, it would fire later
    // and empty the fresh board.
    game.NewGame();
    EXPECT_EQ(screen.questions, 1) << "asked after anything was clicked, also after a win";
    EXPECT_FALSE(screen.Running(kEndTimer));
    EXPECT_EQ(BlocksOnBoard(), 100);
    EXPECT_EQ(game.Score(), 0);
    EXPECT_EQ(game.Operations(), 0);
    EXPECT_EQ(game.DigitBlocksLeft(), 100);
    EXPECT_TRUE(game.LastEquation().empty());
}

TEST_F(EliminationTest, RestartAnsweredNoKeepsTheGame)
{
    Start(kRichBoard);
    Build("7", Side::Upper);
    // Refusing has to leave the selection and the operations untouched, so the question must come
    // before anything is reset.
    screen.answerYes = false;
    game.NewGame();
    EXPECT_EQ(screen.questions, 1);
    EXPECT_EQ(game.Text(Side::Upper), L"7");
    EXPECT_EQ(game.Operations(), 1);
}

TEST_F(EliminationTest, ClockStopsAtNinetyNineFiftyNine)
{
    Start(kRichBoard);
    // One tick short of the limit the clock still runs; the next tick reaches 5999 seconds, which
    // is 99 * 60 + 59, and stops it. A tick that arrives after that changes nothing.
    for (int s = 0; s < kLastSecond - 1; ++s)
        game.OnTimer(kClockTimer);
    EXPECT_TRUE(screen.Running(kClockTimer));
    game.OnTimer(kClockTimer);
    EXPECT_EQ(game.Seconds(), 5999);
    EXPECT_FALSE(screen.Running(kClockTimer));
    game.OnTimer(kClockTimer);
    EXPECT_EQ(game.Seconds(), 5999);
    EXPECT_EQ(screen.masks.back(), "001000000");
}

// ---------------------------------------------------------------- hint

TEST_F(EliminationTest, HintClicksTwoEqualExpressions)
{
    // Different seeds lead the hint to different pairs, so the checks hold for the shape of a hint
    // and not for one equation.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        Start(kRichBoard);
        Build("12", Side::Upper); // the hint lets these go first
        Build("3", Side::Lower);
        screen.Forget();
        game.Hint();
        EXPECT_FALSE(game.HintActive());
        EXPECT_TRUE(screen.messages.empty());
        ASSERT_GE(screen.clicks.size(), 4u);
        // The first expression has three blocks and goes to the upper side; the clicks after it
        // are all for the lower side.
        const size_t upperClicks = 3;
        for (size_t i = 0; i < screen.clicks.size(); ++i)
            EXPECT_EQ(screen.clicks[i].side, i < upperClicks ? Side::Upper : Side::Lower);
        EXPECT_EQ(game.Eliminated(), static_cast<int>(screen.clicks.size()));
        EXPECT_EQ(game.Count(Side::Upper) + game.Count(Side::Lower), 0);
        EXPECT_EQ(screen.CountOf(sound::kReturn), 1);
        // One pause of 800 goes with each hint click; the pause of 300 at the elimination is not
        // counted here.
        EXPECT_EQ(std::count(screen.pauses.begin(), screen.pauses.end(), 800),
                  static_cast<long>(screen.clicks.size()));
        const int n = static_cast<int>(screen.clicks.size());
        // Three points for selecting, three for releasing, 100 for the hint, then the usual
        // reckoning for n clicks. With six blocks: -3 - 3 - 100 - 6 + 60 + 25 = -27.
        EXPECT_EQ(game.Score(), -3 - 3 - 100 - n + 10 * n + (n - 1) * (n - 1));
        ExpectCountsMatchBoard();
    }
}

TEST_F(EliminationTest, HintGivesUpWhenTheBoardLacksWhatItNeeds)
{
    struct Case {
        const char* what;
        Rows rows;
        bool cancels; // whether the selection was let go before giving up
    };
    // The first two boards fail a check made before the selection is touched. The others have ten
    // digits and at least one of plus, minus and times, so they get past it, lose the selection
    // and fail in the search. Fives can just give 5-5 = 0, which never counts.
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
        Start(c.rows);
        // The lone bracket costs one point and shows how far the hint got: still selected at -1,
        // or released for one more point at -2.
        Build("(", Side::Upper);
        screen.Forget();
        game.Hint();
        EXPECT_EQ(screen.messages,
                  std::vector<std::wstring>{L"自动搜索能力有限，无法寻找等式，看你的了！\n\r你可以适当增加方块以便继续游戏。"});
        EXPECT_EQ(screen.captions, std::vector<std::wstring>{L"提示"});
        EXPECT_TRUE(screen.clicks.empty());
        EXPECT_FALSE(game.HintActive());
        EXPECT_EQ(game.Count(Side::Upper), c.cancels ? 0 : 1);
        EXPECT_EQ(game.Score(), c.cancels ? -2 : -1) << "a failed hint costs nothing";
    }
}

// With only "-" to write with, "2-1" may be answered by "10-9", whose first
// block already equals it: the pair goes at once and the hint stops there.
TEST_F(EliminationTest, HintStopsOnceItsPairIsEliminatedEarly)
{
    // There is a single 0 and a single 9, so finding both free afterwards proves that "10-9" was
    // not clicked to its end.
    const Rows rows = {"2222211111", "2222211111", "09--------"};
    bool early = false;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        random.seed(seed);
        Start(rows);
        game.Hint();
        if (!screen.messages.empty())
            continue; // 9-2 has no second expression here
        EXPECT_EQ(game.Count(Side::Upper) + game.Count(Side::Lower), 0) << "no stray selection";
        EXPECT_EQ(game.Eliminated(), static_cast<int>(screen.clicks.size()));
        if (game.LastEquation() == L"2-1 = 1") {
            early = true;
            // Three clicks for "2-1" and one for the "1" that already equals it. Going on to click
            // "0" would leave a stray block selected on the lower side.
            EXPECT_EQ(screen.clicks.size(), 4u);
            EXPECT_NE(FreeBlock('0').first, -1);
            EXPECT_NE(FreeBlock('9').first, -1);
        }
    }
    // Without this the test could pass without meeting the early elimination at all, since seeds
    // that end in a message or another equation are accepted too.
    EXPECT_TRUE(early) << "no seed led to 10-9";
}

} // namespace
