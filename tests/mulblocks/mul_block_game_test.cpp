/*
 * Checks the multiplication block game without a window: a recording screen takes its repaints,
 * sounds and timers, and the tests fire the timers by hand. The first three tests call the
 * equation functions directly, while the rest share a fixture that starts a game and can load a
 * board of known digits. A typical test loads a board, sets life or targets, clicks blocks or asks
 * for a hint, submits, and compares the game's state with what the screen recorded. Loading comes
 * before the clicks, because it drops the selection and makes block numbers match their cells.
 */
#include "modules/mulblocks/model/MulBlockGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

using namespace mulblocks;

namespace {

// Records what the game asks of its screen.
class RecordingScreen : public MulBlockCallbacks {
public:
    // The mask is stored before the hook runs, so a hook can already see it in masks.back(). The
    // hook is called from inside the game's own call, which is how a test can look at blocks
    // halfway through a fall.
    void Repaint(const std::string& areas) override
    {
        masks.push_back(areas);
        if (onRepaint)
            onRepaint();
    }
    void Play(const std::wstring& name) override { sounds.push_back(name); }
    // Returns at once, so the waits the game asks for take no time in a test.
    void Pause(int) override {}
    // Nothing fires by itself: an entry only says that the timer is on, and a test has to call
    // game.Tick(id). Starting a running timer again just replaces its interval.
    void StartTimer(int id, int ms) override { timers[id] = ms; }
    void StopTimer(int id) override { timers.erase(id); }
    // Counting the calls lets a test tell a restart that went ahead unasked from one that was
    // agreed to.
    bool AskRestart() override
    {
        ++questions;
        return answerYes;
    }

    // Names are compared by their text, not by pointer, and the count covers what was played since
    // the last sounds.clear().
    int CountOf(const wchar_t* sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
    bool Running(int id) const { return timers.count(id) > 0; }

    std::vector<std::string> masks;
    std::vector<std::wstring> sounds;
    std::map<int, int> timers;
    std::function<void()> onRepaint;
    int questions = 0;
    bool answerYes = true;
};

using Cell = std::pair<int, int>; // column, row

// The number a block has right after LoadBoard, counted row by row from the top visible row: {3,
// 14} gives 3 + 10 × (14 - 10) = 43. After an elimination the cell may hold another block, and
// then BlockAt has to be asked.
constexpr int BlockNumber(Cell cell) { return cell.first + 10 * (cell.second - kFirstRow); }

// A board of sevens, on which no equation can be read (every product of
// sevens ends in 9), with the given digits placed on it.
std::array<int, kBlockCount> SevensWith(const std::vector<std::pair<Cell, int>>& digits)
{
    std::array<int, kBlockCount> values;
    // The array starts without defined values, and the fill has to come before the given digits or
    // it would overwrite them.
    values.fill(7);
    for (const auto& [cell, digit] : digits)
        values[BlockNumber(cell)] = digit;
    return values;
}

class MulBlockGameTest : public ::testing::Test {
protected:
    // NewGame's own sounds and repaints are wiped, so the counts in a test start from zero. The
    // question count is kept, which lets a test check that the first game started unasked.
    MulBlockGameTest() : game(screen, random)
    {
        game.NewGame();
        screen.sounds.clear();
        screen.masks.clear();
    }

    void Load(const std::vector<std::pair<Cell, int>>& digits) { game.LoadBoard(SevensWith(digits)); }
    void Click(Cell cell)
    {
        // Turns a cell into window pixels. The extra 30 puts the point inside the block instead of
        // on its corner; {2, 14} lies two blocks right and four blocks down from the board's edge.
        game.ClickBlock(kBoardEdge + cell.first * kBlockSize + 30, kBoardEdge + (cell.second - kFirstRow) * kBlockSize + 30);
    }
    void ClickAll(const std::vector<Cell>& cells)
    {
        for (Cell cell : cells)
            Click(cell);
    }
    // Runs the level-complete timers until the game takes input again.
    void RunLevelComplete()
    {
        // The shake timer is ticked for as long as it runs and the homing timer after that, as the
        // game switches from one to the other. The limit of 5000 turns an animation that never
        // ends into a failure instead of a hang.
        for (int tick = 0; tick < 5000 && !game.IsIdle(); ++tick)
            game.Tick(screen.Running(kShakeTimer) ? kShakeTimer : kHomingTimer);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(game.IsIdle());
    }
    int TargetCount() const
    {
        return static_cast<int>(std::count_if(game.Blocks().begin(), game.Blocks().end(),
                                              [](const MulBlock& b) { return b.target; }));
    }
    // Every visible cell holds a resting block drawn on its row; the staging rows are empty.
    void ExpectBoardAtRest() const
    {
        // Collects block numbers, so that one block listed in two cells shows up as a total below
        // 100.
        std::set<int> seen;
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                const int k = game.BlockAt(c, r);
                if (r < kFirstRow) {
                    EXPECT_EQ(k, -1) << "staging cell " << c << "," << r;
                    continue;
                }
                ASSERT_GE(k, 0) << "empty cell " << c << "," << r;
                const MulBlock& block = game.Block(k);
                EXPECT_EQ(block.column, c);
                EXPECT_EQ(block.row, r);
                // y is measured from the top of the visible board, so row 10 rests at 0 and the
                // staging rows would lie at negative heights.
                EXPECT_EQ(block.y, (r - kFirstRow) * kBlockSize) << "block " << k;
                EXPECT_EQ(block.state, kNormal);
                seen.insert(k);
            }
        }
        EXPECT_EQ(seen.size(), 100u);
    }

    // Members are built in the order they are declared, and game is constructed from screen and
    // random, so both have to stand before it.
    RecordingScreen screen;
    // A fixed seed gives the same boards and refills on every run.
    RandomSource random{7};
    MulBlockGame game;
};

// Digits keep the order they are given in, and only the places of × and = are tried: 3 4 1 2 can
// be cut into 3×4 = 12, while 1 2 3 4 has no cut that is true. A number of several digits may not
// start with 0.
TEST(MulBlockEquations, TemplatesReadInTheirOrderAndSkipLeadingZeros)
{
    const struct {
        std::vector<int> digits;
        const wchar_t* equation;
    } cases[] = {
        {{3, 4, 1, 2}, L"3×4 = 12"},
        {{1, 2, 3, 4}, L""},
        {{0, 5, 0}, L"0×5 = 0"},
        {{8, 0, 0}, L"8×0 = 0"},
        {{0, 5, 2, 0}, L"0×52 = 0"}, // 05×2 = 0 is skipped, and is false anyway
        {{0, 0, 5, 0}, L""},         // 00×5 and 0×05 skipped; 0×0 is not 50
        {{0, 5, 2, 1, 0}, L"0×521 = 0"},
        {{1, 0, 2, 0}, L""},         // 10×2 = 0 is false, 1×02 has a leading zero
        {{2, 2, 5, 5, 0}, L"2×25 = 50"},
        {{1, 2, 1, 2, 1, 4, 4}, L"12×12 = 144"},
        {{1, 2, 3, 4, 5, 6, 0, 0}, L"123456×0 = 0"},
        {{2, 5, 4, 0, 1, 0, 0, 0}, L"254010×0 = 0"}, // the first template wins over 25×40 = 1000
        {{9, 9, 9, 9, 9, 9, 9, 9}, L""},
        {{1, 1}, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadDigitsAsEquation(c.digits), c.equation);
}

// With no target the score is n² - 9, so 8 blocks give 64 - 9 = 55 and the shortest equation, 3
// blocks, gives 0. With g targets it is (n - g)² + 10 × g², so 5 blocks with 2 targets give 9 + 40
// = 49.
TEST(MulBlockEquations, ScoreRewardsTargets)
{
    const struct {
        int n, g, score;
    } cases[] = {{5, 2, 49}, {3, 0, 0}, {8, 0, 55}, {4, 1, 19}, {3, 3, 90}};
    for (const auto& c : cases)
        EXPECT_EQ(EquationScore(c.n, c.g), c.score) << c.n << " blocks, " << c.g << " targets";
}

// A second digit of 0 makes the line unreadable, as 0 0 5 0 shows above, whereas 0 5 0 0 can be
// read as 0×50 = 0.
TEST(MulBlockEquations, ZeroEquationGetsANonZeroDigitSecond)
{
    std::array<MulBlock, kBlockCount> board{};
    const int values[] = {0, 0, 0, 5, 0, 3};
    for (int k = 0; k < 6; ++k)
        board[k].value = values[k];
    std::vector<int> blocks{0, 1, 2, 3, 4, 5};
    ReorderZeroEquation(blocks, board);
    // Block 3, holding the 5, is the first non-zero one and changes places with block 1. It is a
    // swap, not an insertion, so block 2 stays where it was.
    EXPECT_EQ(blocks, (std::vector<int>{0, 3, 2, 1, 4, 5}));

    // The digits are 0 5 0 here; the second is already non-zero, so the order must not change.
    std::vector<int> readable{0, 3, 1};
    ReorderZeroEquation(readable, board);
    EXPECT_EQ(readable, (std::vector<int>{0, 3, 1}));
}

TEST_F(MulBlockGameTest, NewGameFillsTheBoardWithTheFirstLevelsTarget)
{
    ExpectBoardAtRest();
    EXPECT_EQ(game.Life(), 200);
    EXPECT_EQ(game.Level(), 0);
    EXPECT_EQ(TargetCount(), 1);
    EXPECT_EQ(game.TargetsPlaced(), 1);
    EXPECT_EQ(game.Message(), message::kInstruction);
    EXPECT_EQ(screen.questions, 0);
}

TEST_F(MulBlockGameTest, ClickingReadsTheSelectionAndSaysWhatItFound)
{
    const struct {
        std::vector<std::pair<Cell, int>> board;
        std::vector<Cell> clicks;
        const wchar_t* line;
        const wchar_t* message;
    } cases[] = {
        // 3 4 1 2 clicked on a row: 3×4 = 12.
        {{{{2, 14}, 3}, {{3, 14}, 4}, {{4, 14}, 1}, {{5, 14}, 2}}, {{2, 14}, {3, 14}, {4, 14}, {5, 14}}, L"3×4 = 12",
         message::kFound},
        // The same blocks clicked as 1 2 3 4 read nothing.
        {{{{2, 14}, 1}, {{3, 14}, 2}, {{4, 14}, 3}, {{5, 14}, 4}}, {{2, 14}, {3, 14}, {4, 14}, {5, 14}}, L"",
         message::kNoEquation},
        // A diagonal line touches.
        {{{{0, 10}, 2}, {{1, 11}, 3}, {{2, 12}, 6}}, {{0, 10}, {1, 11}, {2, 12}}, L"2×3 = 6", message::kFound},
        // Click order does not matter for touching: 6 between 2 and 3.
        {{{{0, 10}, 2}, {{2, 12}, 3}, {{1, 11}, 6}}, {{0, 10}, {2, 12}, {1, 11}}, L"2×3 = 6", message::kFound},
        // A gap between blocks: a true equation that does not count.
        {{{{0, 10}, 2}, {{2, 10}, 3}, {{3, 10}, 6}}, {{0, 10}, {2, 10}, {3, 10}}, L"", message::kNotConnected},
        // Fewer than three: keep going.
        {{{{0, 10}, 2}, {{1, 10}, 3}}, {{0, 10}, {1, 10}}, L"", message::kInstruction},
    };
    for (const auto& c : cases) {
        // Loading also drops the selection of the case before, or the counts below would add up
        // over the cases.
        Load(c.board);
        screen.sounds.clear();
        ClickAll(c.clicks);
        EXPECT_EQ(game.EquationLine(0), c.line);
        EXPECT_EQ(game.Message(), c.message);
        EXPECT_EQ(game.SelectedCount(), static_cast<int>(c.clicks.size()));
        EXPECT_EQ(game.SelectedDigits().size(), c.clicks.size());
        EXPECT_EQ(screen.CountOf(sound::kSelect), static_cast<int>(c.clicks.size()));
        // The ready sound has to be heard once when a line is shown and not at all when the line
        // is empty; *c.line is the first character, which is 0 for an empty text.
        EXPECT_EQ(screen.CountOf(sound::kEquationReady), *c.line ? 1 : 0);
        EXPECT_EQ(screen.masks.back(), area::kBoardEquationMessage);
    }
}

TEST_F(MulBlockGameTest, ClicksThatCannotSelect)
{
    Load({});
    Click({0, 10});
    // A second click does not take the block out of the selection; it only plays the error sound.
    Click({0, 10}); // already selected
    EXPECT_EQ(game.SelectedCount(), 1);
    EXPECT_EQ(screen.CountOf(sound::kError), 1);

    // Seven more blocks bring the selection to eight, the most it takes. The ninth click leaves it
    // as it is and adds the second error sound.
    ClickAll({{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}});
    ASSERT_EQ(game.SelectedCount(), 8);
    Click({8, 10});
    EXPECT_EQ(game.SelectedCount(), 8);
    EXPECT_EQ(game.Message(), message::kTooMany);
    EXPECT_EQ(screen.CountOf(sound::kError), 2);

    // Beside the board and on its edge: only a repaint.
    const size_t sounds = screen.sounds.size();
    // One point for each side: left, top, right and bottom.
    for (auto [x, y] : {std::pair{3, 300}, std::pair{300, 3}, std::pair{700, 300}, std::pair{300, 620}}) {
        game.ClickBlock(x, y);
        EXPECT_EQ(screen.masks.back(), area::kBoardEquationMessage);
    }
    EXPECT_EQ(screen.sounds.size(), sounds);
}

// A submission that is no equation costs the square of the number of blocks selected: eight sevens
// cost 8² = 64, which takes life from 200 to 136.
TEST_F(MulBlockGameTest, WrongSubmissionCostsTheSquareAndCanEndTheGame)
{
    Load({});
    ClickAll({{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}});
    game.Submit();
    EXPECT_EQ(game.Life(), 200 - 64);
    EXPECT_EQ(game.LifeChange(), L"-64");
    EXPECT_EQ(game.Message(), message::kLoss);
    EXPECT_EQ(game.SelectedCount(), 0);
    EXPECT_EQ(game.Block(0).state, kNormal);
    EXPECT_TRUE(screen.Running(kLifeChangeTimer));
    EXPECT_EQ(screen.CountOf(sound::kNoEquation), 1);
    EXPECT_EQ(game.GameOverFrame(), 0);

    // The floating text goes after 60 ticks.
    for (int tick = 0; tick < kLifeChangeFrames; ++tick)
        game.Tick(kLifeChangeTimer);
    EXPECT_EQ(game.LifeChange(), L"");
    EXPECT_FALSE(screen.Running(kLifeChangeTimer));

    // 60 - 64 = -4: life is not held at zero. The game-over animation runs to its last frame
    // inside Submit, without a tick from the test.
    game.SetLife(60);
    ClickAll({{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}});
    game.Submit();
    EXPECT_EQ(game.Life(), -4);
    EXPECT_TRUE(game.IsGameOver());
    EXPECT_EQ(game.GameOverFrame(), kGameOverFrames);
    EXPECT_EQ(game.Message(), message::kGameOver);
    EXPECT_EQ(screen.CountOf(sound::kLifeRunOut), 1);

    // Only restart works now, and it asks nothing.
    Click({0, 12});
    EXPECT_EQ(game.SelectedCount(), 0);
    // Cleared here so that the check for silence below covers the hint alone.
    screen.sounds.clear();
    game.UseHint();
    EXPECT_EQ(game.Life(), -4);
    EXPECT_EQ(game.Message(), message::kGameOver); // the encouragement stays
    EXPECT_TRUE(screen.sounds.empty());
    game.NewGame();
    EXPECT_EQ(screen.questions, 0);
    EXPECT_EQ(game.Life(), 200);
    EXPECT_EQ(game.GameOverFrame(), 0);
}

TEST_F(MulBlockGameTest, SubmitWithNothingSelectedDoesNothing)
{
    game.Submit();
    EXPECT_EQ(game.Life(), 200);
    EXPECT_TRUE(screen.sounds.empty());
}

TEST_F(MulBlockGameTest, RestartAsksWhileAGameRuns)
{
    Load({});
    Click({0, 10});
    // With a no, NewGame has to return before it touches anything, and the block selected above
    // shows that it did.
    screen.answerYes = false;
    game.NewGame();
    EXPECT_EQ(screen.questions, 1);
    EXPECT_EQ(game.SelectedCount(), 1);
    screen.answerYes = true;
    game.NewGame();
    EXPECT_EQ(game.SelectedCount(), 0);
}

// Eliminations in several shapes: each pays its gain, replaces its blocks and
// lets every block fall exactly onto its row.
TEST_F(MulBlockGameTest, EliminationRefillsAndEveryBlockLandsOnItsRow)
{
    const struct {
        const char* name;
        std::vector<std::pair<Cell, int>> board;
        std::vector<Cell> clicks;
        const wchar_t* equation;
    } cases[] = {
        {"bottom of a column", {{{0, 17}, 2}, {{0, 18}, 3}, {{0, 19}, 6}}, {{0, 17}, {0, 18}, {0, 19}}, L"2×3 = 6"},
        {"top row", {{{3, 10}, 2}, {{4, 10}, 3}, {{5, 10}, 6}}, {{3, 10}, {4, 10}, {5, 10}}, L"2×3 = 6"},
        {"two gaps in one column", {{{0, 12}, 2}, {{1, 13}, 3}, {{0, 14}, 6}}, {{0, 12}, {1, 13}, {0, 14}}, L"2×3 = 6"},
        {"eight in one column",
         {{{9, 10}, 1}, {{9, 11}, 2}, {{9, 12}, 3}, {{9, 13}, 4}, {{9, 14}, 5}, {{9, 15}, 6}, {{9, 16}, 0}, {{9, 17}, 0}},
         {{9, 10}, {9, 11}, {9, 12}, {9, 13}, {9, 14}, {9, 15}, {9, 16}, {9, 17}},
         L"123456×0 = 0"},
        {"across four columns",
         {{{4, 15}, 3}, {{5, 16}, 4}, {{6, 16}, 1}, {{7, 17}, 2}},
         {{4, 15}, {5, 16}, {6, 16}, {7, 17}},
         L"3×4 = 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.board);
        // Life is set afresh for each case, so the sum below does not depend on the cases before
        // it.
        game.SetLife(150);
        ClickAll(c.clicks);
        ASSERT_EQ(game.EquationLine(0), c.equation);
        // The numbers have to be noted before Submit, since afterwards other blocks have moved
        // into these cells.
        std::vector<int> removed;
        for (Cell cell : c.clicks)
            removed.push_back(game.BlockAt(cell.first, cell.second));

        // No falling block ever passes its row, nor the block below it.
        int overshoot = 0;
        // The lambda refers to the local counter overshoot, so it has to be taken off the screen
        // again before this round of the loop ends. Otherwise the next repaint would write to a
        // variable that is gone.
        screen.onRepaint = [&] {
            for (const MulBlock& b : game.Blocks())
                if (b.state == kFalling && b.y > (b.row - kFirstRow) * kBlockSize)
                    ++overshoot;
        };
        screen.sounds.clear();
        game.Submit();
        screen.onRepaint = nullptr;

        EXPECT_EQ(overshoot, 0);
        ExpectBoardAtRest();
        const int n = static_cast<int>(c.clicks.size());
        // No targets are set, so the gain is n² - 9: three blocks give 0, shown as \"+0\", four
        // give 7 and eight give 55, which takes life to 205.
        EXPECT_EQ(game.Life(), 150 + n * n - 9);
        EXPECT_EQ(game.LifeChange(), L"+" + std::to_wstring(n * n - 9));
        EXPECT_EQ(game.LifeChangeFrame(), 0);
        // The hidden gain is wiped from the status and the equation panel alike.
        EXPECT_EQ(screen.masks.back(), area::kStatusEquation);
        EXPECT_EQ(game.SelectedCount(), 0);
        EXPECT_EQ(game.SelectedDigits(), L"");
        EXPECT_EQ(game.EquationLine(0), L"");
        EXPECT_EQ(game.EquationLine(1), c.equation);
        EXPECT_EQ(game.HistoryScroll(), 0);
        EXPECT_EQ(screen.CountOf(sound::kVanish), n);
        EXPECT_GE(screen.CountOf(sound::kHit1) + screen.CountOf(sound::kHit2), 1);
        // The removed blocks came back as new blocks at the top of their columns.
        for (int k : removed)
            EXPECT_LT(game.Block(k).row, kFirstRow + n);
    }
}

TEST_F(MulBlockGameTest, EarlierEquationsSlideDownTheHistory)
{
    for (int round = 0; round < 10; ++round) {
        const int product = round < 5 ? 8 : 6;
        Load({{{0, 17}, 2}, {{0, 18}, product / 2}, {{0, 19}, product}});
        // Each round gains 3² - 9 = 0 and then loses 9 for the three sevens; setting life again
        // keeps ten rounds from wearing it down.
        game.SetLife(150);
        ClickAll({{0, 17}, {0, 18}, {0, 19}});
        game.Submit();
        // A wrong submission in between leaves the history alone.
        ClickAll({{5, 10}, {5, 11}, {5, 12}});
        game.Submit();
    }
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(game.EquationLine(i), L"2×3 = 6") << i;
    for (int i = 6; i <= 8; ++i)
        EXPECT_EQ(game.EquationLine(i), L"2×4 = 8") << i;
}

TEST_F(MulBlockGameTest, TargetsRaiseTheGainAndCompleteTheLevel)
{
    Load({{{2, 14}, 3}, {{3, 14}, 4}, {{4, 14}, 1}, {{5, 14}, 2}});
    // Values are copied while each block still sits in its loaded cell, so the copy can be indexed
    // by BlockNumber once the blocks have moved.
    const std::array<int, kBlockCount> before = [&] {
        std::array<int, kBlockCount> values{};
        for (int k = 0; k < kBlockCount; ++k)
            values[k] = game.Block(k).value;
        return values;
    }();
    game.SetTarget(BlockNumber({3, 14}), true);
    ClickAll({{2, 14}, {3, 14}, {4, 14}, {5, 14}});
    game.Submit();
    EXPECT_EQ(game.Life(), 200 + 9 + 10); // (4 - 1)² + 10 × 1²
    EXPECT_EQ(game.TargetsCleared(), 1);
    EXPECT_EQ(screen.CountOf(sound::kLevelComplete), 1);
    EXPECT_EQ(game.Phase(), 0);
    EXPECT_TRUE(screen.Running(kShakeTimer));

    // While the blocks tremble and go home nothing is accepted.
    game.Tick(kShakeTimer);
    Click({0, 10});
    game.UseHint();
    game.Submit();
    game.NewGame();
    EXPECT_EQ(game.SelectedCount(), 0);
    EXPECT_EQ(screen.questions, 0);
    EXPECT_EQ(game.LevelCompleteFrame(), 1);

    RunLevelComplete();
    EXPECT_FALSE(screen.Running(kShakeTimer));
    EXPECT_FALSE(screen.Running(kHomingTimer));
    EXPECT_EQ(game.Level(), 1);
    EXPECT_EQ(game.ShownLevelNumber(), 2);
    EXPECT_EQ(game.LevelCompleteFrame(), 0);
    EXPECT_EQ(game.TargetsCleared(), 0);
    EXPECT_EQ(game.TargetsPlaced(), 3);
    EXPECT_EQ(TargetCount(), 3);
    ExpectBoardAtRest();
    // The trembling must leave no offset: x has to be exactly the column's position, measured from
    // the board without its edge.
    for (const MulBlock& b : game.Blocks())
        EXPECT_EQ(b.x, b.column * kBlockSize);
    // The same board: only the four removed blocks were replaced.
    int changed = 0;
    // Columns 2 to 5 lost a block each and were refilled, so only the other six are compared, cell
    // by cell.
    for (int c = 0; c < kColumns; ++c)
        if (c < 2 || c > 5)
            for (int r = kFirstRow; r < kRows; ++r)
                changed += game.Block(game.BlockAt(c, r)).value != before[BlockNumber({c, r})];
    EXPECT_EQ(changed, 0);
}

// The level wants ten blocks but the board holds only three 1s, so all three are marked and no
// other digit is used to make up the number. The board has to be loaded before PlaceTargets, which
// picks from what is there.
TEST_F(MulBlockGameTest, TargetDigitLevelsMarkBlocksOfThatDigit)
{
    game.SetLevel(5); // level 6: ten blocks holding 1
    Load({{{0, 10}, 1}, {{5, 15}, 1}, {{9, 19}, 1}});
    game.PlaceTargets();
    EXPECT_EQ(game.TargetsPlaced(), 3);
    for (const MulBlock& b : game.Blocks())
        EXPECT_EQ(b.target, b.value == 1);
}

TEST_F(MulBlockGameTest, ClearingTheLastLevelLeavesOnlyRestart)
{
    // One short of the goal: 199 cleared targets plus the one in this equation make 200 and finish
    // the last level.
    game.SetLevel(19);
    game.SetTargetsCleared(199);
    Load({{{0, 17}, 2}, {{0, 18}, 3}, {{0, 19}, 6}});
    game.SetTarget(BlockNumber({0, 18}), true);
    ClickAll({{0, 17}, {0, 18}, {0, 19}});
    game.Submit();
    RunLevelComplete();
    EXPECT_EQ(game.Level(), 20);
    EXPECT_TRUE(game.AllLevelsCleared());
    // The number shown is normally the level plus one, as level 1 is shown as 2, but after the
    // last level it stays at 20.
    EXPECT_EQ(game.ShownLevelNumber(), 20);
    EXPECT_EQ(game.Goal(), 200);

    const int life = game.Life();
    Click({0, 10});
    game.Submit();
    game.UseHint();
    EXPECT_EQ(game.SelectedCount(), 0);
    EXPECT_EQ(game.Life(), life);
    game.NewGame();
    EXPECT_EQ(screen.questions, 0);
    EXPECT_EQ(game.Level(), 0);
    EXPECT_EQ(game.Life(), 200);
}

// Life must be above 100, not just equal to it, so a paid hint leaves at least 1. A refused hint
// costs nothing, selects nothing and plays the error sound.
TEST_F(MulBlockGameTest, HintCostsAHundredAndNeedsMoreThanThat)
{
    const struct {
        int life;
        bool allowed;
    } cases[] = {{100, false}, {101, true}, {40, false}};
    for (const auto& c : cases) {
        Load({{{4, 15}, 2}, {{5, 14}, 3}, {{5, 16}, 6}});
        game.SetLife(c.life);
        screen.sounds.clear();
        game.UseHint();
        EXPECT_EQ(game.Life(), c.allowed ? c.life - 100 : c.life) << c.life;
        EXPECT_EQ(game.Message(), c.allowed ? message::kHintPaid : message::kHintRefused);
        EXPECT_EQ(screen.CountOf(sound::kError), c.allowed ? 0 : 1);
        EXPECT_EQ(game.SelectedCount(), c.allowed ? 3 : 0);
    }
}

TEST_F(MulBlockGameTest, HintSelectsTheOnlyEquationInItsOrder)
{
    // The 2 touches the 3 and the 6 diagonally, while those two do not touch each other. The same
    // blocks could also be read as 3×2 = 6, but the hint is expected to pick 2×3 = 6.
    Load({{{4, 15}, 2}, {{5, 14}, 3}, {{5, 16}, 6}});
    game.SetLife(150);
    Click({0, 10}); // a selection of the child's own is dropped
    game.UseHint();
    ASSERT_EQ(game.SelectedCount(), 3);
    EXPECT_EQ(game.Selected(0), BlockNumber({4, 15}));
    EXPECT_EQ(game.Selected(1), BlockNumber({5, 14}));
    EXPECT_EQ(game.Selected(2), BlockNumber({5, 16}));
    EXPECT_EQ(game.Block(BlockNumber({0, 10})).state, kNormal);
    EXPECT_EQ(game.SelectedDigits(), L"236");
    EXPECT_EQ(game.EquationLine(0), L"2×3 = 6");
    EXPECT_EQ(game.LifeChange(), L"-100");
    // One sound for the test's own click and one for each of the three blocks the hint selects.
    EXPECT_EQ(screen.CountOf(sound::kSelect), 1 + 3);
    EXPECT_EQ(screen.CountOf(sound::kEquationReady), 1);

    game.Submit();
    EXPECT_EQ(game.EquationLine(1), L"2×3 = 6");
}

TEST_F(MulBlockGameTest, HintPrefersEquationsWithTargets)
{
    // 2 3 6 far away, 1 4 4 on a target: 14 beats 0.
    Load({{{0, 10}, 2}, {{1, 10}, 3}, {{2, 10}, 6}, {{7, 17}, 1}, {{8, 17}, 4}, {{9, 17}, 4}});
    // With the target, 1×4 = 4 scores (3 - 1)² + 10 × 1² = 14, against 3² - 9 = 0 for 2×3 = 6.
    game.SetTarget(BlockNumber({8, 17}), true);
    game.SetLife(150);
    game.UseHint();
    ASSERT_EQ(game.SelectedCount(), 3);
    EXPECT_EQ(game.EquationLine(0), L"1×4 = 4");
}

// Zeros seven columns apart with six sevens between them make exactly eight blocks, the longest
// selection. Two columns apart, 0 7 0 would read as 0×7 = 0, yet the hint is expected to pass it
// by, just as it does for zeros in the same column.
TEST_F(MulBlockGameTest, HintZeroEquationNeedsZerosApartAlongTheColumns)
{
    const struct {
        const char* name;
        Cell first, second;
        const wchar_t* equation;
    } cases[] = {
        {"same row, seven apart", {1, 12}, {8, 12}, L"0×777777 = 0"},
        {"same column", {0, 11}, {0, 18}, L""},
        {"too close", {2, 12}, {4, 12}, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load({{c.first, 0}, {c.second, 0}});
        game.SetLife(150);
        screen.sounds.clear();
        game.UseHint();
        EXPECT_EQ(game.EquationLine(0), c.equation);
        if (*c.equation) {
            EXPECT_EQ(game.SelectedCount(), 8);
            EXPECT_EQ(game.Selected(0), BlockNumber(c.first));
            EXPECT_EQ(game.Selected(7), BlockNumber(c.second));
            EXPECT_EQ(game.Life(), 50);
        } else {
            // Nothing found: the hint is free and says so.
            EXPECT_EQ(game.SelectedCount(), 0);
            EXPECT_EQ(game.Life(), 150);
            EXPECT_EQ(game.Message(), message::kHintFoundNothing);
            EXPECT_EQ(screen.CountOf(sound::kError), 1);
        }
    }
}

TEST_F(MulBlockGameTest, HintLeavesNoSearchMarksBehind)
{
    // A busy random board: whatever the hint picks is a true, connected equation.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // The seed has to be set before NewGame, which fills the board from it; the number printed
        // on a failure is enough to get the same board again.
        random.seed(seed);
        game.SetLife(-1);
        game.NewGame();
        game.SetLife(500);
        game.UseHint();
        // Counts the blocks marked as selected and compares them with the selection list, so a
        // mark left over from the search would make the two differ.
        int selected = 0;
        for (const MulBlock& b : game.Blocks())
            selected += b.state == kSelected;
        EXPECT_EQ(selected, game.SelectedCount()) << seed;
        // A random board may offer the hint nothing, and then there is no equation to check.
        if (game.SelectedCount() > 0) {
            EXPECT_TRUE(game.IsSelectionConnected()) << seed;
            EXPECT_NE(game.EquationLine(0), L"") << seed;
        }
    }
}

} // namespace
