/*
 * Drives the game with no window: a recording screen stands behind the callbacks and notes each
 * repaint, sound, clock and question, while pauses become queued steps. The fixture starts a game
 * before each of its tests; a test then usually lays a known board of sevens plus a few digits,
 * sets targets and life on it, clicks cells and submits or asks for a hint. By default the queue
 * drains inside the call that filled it, so animations have finished when submit returns. Plain
 * tests at the top check the reading, scoring and reordering functions without a game.
 */
#include "modules/mulblocks/model/MulBlockGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <utility>

using namespace mulblocks;

namespace {

// Records what the game asks of its screen. A pause's step runs in its
// turn, right away unless the test holds the steps to run them itself.
class RecordingScreen : public MulBlockCallbacks {
public:
    // The mask is stored before the hook runs, so masks.back() is the latest request even inside
    // onRepaint. The hook sees the blocks in the middle of an animation, which a check made after
    // submit cannot.
    void repaint(Parts parts) override
    {
        masks.push_back(parts);
        if (onRepaint)
            onRepaint();
    }
    void play(SoundId sound) override { sounds.push_back(sound); }
    // The length of the pause is ignored, so no test waits in real time. A step that pauses again
    // lands here while runSteps is already looping; it is only queued, and the outer loop picks it
    // up.
    void pause(int, std::function<void()> next) override
    {
        steps.push_back(std::move(next));
        if (!holding)
            runSteps();
    }
    // No timer is started: the clock is just marked as ticking with its interval, and a test has
    // to call game.tick itself to move it on.
    void startClock(Clock clock, int ms) override { clocks[clock] = ms; }
    void stopClock(Clock clock) override { clocks.erase(clock); }
    bool askRestart() override
    {
        ++questions;
        return answerYes;
    }
    void equationJudged(const std::wstring&, const std::wstring&, Judgement judgement) override
    {
        judgements.push_back(judgement);
    }

    // Runs the waiting steps, and those they add, until done() holds.
    void runSteps(const std::function<bool()>& done = {})
    {
        // A step may call pause, which calls back into here. Returning at once keeps the steps in
        // order, each finishing before the next begins, and stops a long animation from nesting
        // one call deeper per frame.
        if (running)
            return;
        running = true;
        // done() is asked before each step, so when it holds the next step is still waiting in the
        // queue and a later call carries on from there.
        while (!steps.empty() && !(done && done())) {
            // The step is moved out and its slot popped before it runs, because popping destroys
            // the stored function and the step may itself add to the queue.
            const std::function<void()> step = std::move(steps.front());
            steps.pop_front();
            step();
        }
        running = false;
    }

    // Counts since the sounds were last cleared, so a test that wants the sounds of one action
    // clears the list just before it.
    int countOf(SoundId sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
    bool ticking(Clock clock) const { return clocks.count(clock) > 0; }

    std::vector<Parts> masks;
    std::vector<SoundId> sounds;
    std::map<Clock, int> clocks;
    std::function<void()> onRepaint;
    std::deque<std::function<void()>> steps;
    // While true, pause only queues and the test must call runSteps itself; this is how a test
    // stops in the middle of an animation.
    bool holding = false;
    bool running = false;
    int questions = 0;
    bool answerYes = true;
    std::vector<Judgement> judgements;
};

using Cell = std::pair<int, int>; // column, row

// Index of a cell's block on a freshly loaded board, counted row by row from the top visible row,
// 10: {3, 14} gives 3 + 10 × 4 = 43. Once blocks have been removed and others have fallen, a cell
// may hold another block, so ask blockAt instead.
constexpr int blockNumber(Cell cell) { return cell.first + 10 * (cell.second - kFirstRow); }

// A board of sevens, on which no equation can be read (every product of
// sevens ends in 9), with the given digits placed on it.
std::array<int, kBlockCount> sevensWith(const std::vector<std::pair<Cell, int>>& digits)
{
    // Sevens are the background so that a test knows which equations exist: those made with the
    // digits it placed itself. If a cell is listed twice, the later digit stays.
    std::array<int, kBlockCount> values;
    values.fill(7);
    for (const auto& [cell, digit] : digits)
        values[blockNumber(cell)] = digit;
    return values;
}

// Each test gets its own screen, random source and running game, with the sounds and repaints of
// the first newGame already forgotten. The other records, such as questions, are not cleared, so a
// test can still check that starting the first game asked nothing.
class MulBlockGameTest : public ::testing::Test {
protected:
    MulBlockGameTest() : game(screen, random)
    {
        game.newGame();
        screen.sounds.clear();
        screen.masks.clear();
    }

    void load(const std::vector<std::pair<Cell, int>>& digits) { game.loadBoard(sevensWith(digits)); }
    void click(Cell cell)
    {
        // Turns a cell into the pixel position the game expects: the board's edge, whole blocks,
        // then 30 pixels into the block so that the click falls inside it and not on its border.
        // Staging rows are not drawn, hence the subtraction of kFirstRow.
        game.clickBlock(kBoardEdge + cell.first * kBlockSize + 30,
                        kBoardEdge + (cell.second - kFirstRow) * kBlockSize + 30);
    }
    void clickAll(const std::vector<Cell>& cells)
    {
        for (Cell cell : cells)
            click(cell);
    }
    // Plays the level-complete animation to its end: the game takes input again.
    void runLevelComplete()
    {
        // Needed when the test holds the steps; otherwise the queue is already empty and this
        // changes nothing. A failed ASSERT leaves only this helper, and the calling test goes on.
        screen.runSteps();
        ASSERT_TRUE(game.isIdle());
    }
    // Counts the marks on the blocks themselves, as a check independent of the game's own
    // targetsPlaced().
    int targetCount() const
    {
        return static_cast<int>(
            std::count_if(game.blocks().begin(), game.blocks().end(), [](const MulBlock& b) { return b.target; }));
    }
    // Every visible cell holds a resting block drawn on its row; the staging rows are empty.
    void expectBoardAtRest() const
    {
        // Collects the block numbers met: 100 different ones over the 100 visible cells show that
        // no block sits in two cells and none is lost.
        std::set<int> seen;
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                const int k = game.blockAt(c, r);
                if (r < kFirstRow) {
                    EXPECT_EQ(k, -1) << "staging cell " << c << "," << r;
                    continue;
                }
                // An ASSERT and not an EXPECT, since an empty cell gives -1, which must not be
                // used as a block number below.
                ASSERT_GE(k, 0) << "empty cell " << c << "," << r;
                const MulBlock& block = game.block(k);
                EXPECT_EQ(block.column, c);
                EXPECT_EQ(block.row, r);
                EXPECT_EQ(block.y, (r - kFirstRow) * kBlockSize) << "block " << k;
                EXPECT_EQ(block.state, BlockState::Normal);
                seen.insert(k);
            }
        }
        EXPECT_EQ(seen.size(), 100u);
    }

    // The screen and the random source are declared before the game because members are built in
    // that order and the game's constructor is given both.
    RecordingScreen screen;
    // A fixed seed makes the random boards and new blocks the same on every run.
    RandomSource random{7};
    MulBlockGame game;
};

TEST(MulBlockEquations, TemplatesReadInTheirOrderAndSkipLeadingZeros)
{
    // Digits are split, in click order, into two factors and a product; the first split that is
    // true and has no leading zero wins, and an empty text means none. With 1 2 3 4, the splits
    // 1×2 = 34, 1×23 = 4 and 12×3 = 4 are all false. Two digits can never fill three numbers.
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
        {{1, 0, 2, 0}, L""}, // 10×2 = 0 is false, 1×02 has a leading zero
        {{2, 2, 5, 5, 0}, L"2×25 = 50"},
        {{1, 2, 1, 2, 1, 4, 4}, L"12×12 = 144"},
        {{1, 2, 3, 4, 5, 6, 0, 0}, L"123456×0 = 0"},
        {{2, 5, 4, 0, 1, 0, 0, 0}, L"254010×0 = 0"}, // the first template wins over 25×40 = 1000
        {{9, 9, 9, 9, 9, 9, 9, 9}, L""},
        {{1, 1}, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readDigitsAsEquation(c.digits), c.equation);
}

TEST(MulBlockEquations, ScoreRewardsTargets)
{
    // Without targets the scores follow n² - 9, so 3 blocks earn 0 and 8 earn 64 - 9 = 55. With g
    // targets they follow (n - g)² + 10 × g²: 5 blocks with 2 targets give 9 + 40 = 49, and 3
    // blocks that are all targets give 0 + 90.
    const struct {
        int n, g, score;
    } cases[] = {{5, 2, 49}, {3, 0, 0}, {8, 0, 55}, {4, 1, 19}, {3, 3, 90}};
    for (const auto& c : cases)
        EXPECT_EQ(equationScore(c.n, c.g), c.score) << c.n << " blocks, " << c.g << " targets";
}

TEST(MulBlockEquations, ZeroEquationGetsANonZeroDigitSecond)
{
    // Blocks 0 to 5 hold 0 0 0 5 0 3. A zero in second place would start the second factor with a
    // zero, so the first non-zero block, number 3, changes places with block 1; the others keep
    // their positions.
    std::array<MulBlock, kBlockCount> board{};
    const int values[] = {0, 0, 0, 5, 0, 3};
    for (int k = 0; k < 6; ++k)
        board[k].value = values[k];
    std::vector<int> blocks{0, 1, 2, 3, 4, 5};
    reorderZeroEquation(blocks, board);
    EXPECT_EQ(blocks, (std::vector<int>{0, 3, 2, 1, 4, 5}));

    // Here the second block already holds 5, so 0 5 0 reads as 0×5 = 0 and the order must stay
    // untouched.
    std::vector<int> readable{0, 3, 1};
    reorderZeroEquation(readable, board);
    EXPECT_EQ(readable, (std::vector<int>{0, 3, 1}));
}

TEST_F(MulBlockGameTest, NewGameFillsTheBoardWithTheFirstLevelsTarget)
{
    // The fixture's constructor has already called newGame, so this looks at the very first game,
    // which starts without a restart question.
    expectBoardAtRest();
    EXPECT_EQ(game.life(), 200);
    EXPECT_EQ(game.level(), 0);
    EXPECT_EQ(targetCount(), 1);
    EXPECT_EQ(game.targetsPlaced(), 1);
    EXPECT_EQ(game.message(), message::kInstruction);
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
        {{{{2, 14}, 3}, {{3, 14}, 4}, {{4, 14}, 1}, {{5, 14}, 2}},
         {{2, 14}, {3, 14}, {4, 14}, {5, 14}},
         L"3×4 = 12",
         message::kFound},
        // The same blocks clicked as 1 2 3 4 read nothing.
        {{{{2, 14}, 1}, {{3, 14}, 2}, {{4, 14}, 3}, {{5, 14}, 4}},
         {{2, 14}, {3, 14}, {4, 14}, {5, 14}},
         L"",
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
    // The cases share one game. Loading a board must drop the selection left by the case before,
    // or the counts below would include its blocks.
    for (const auto& c : cases) {
        load(c.board);
        screen.sounds.clear();
        clickAll(c.clicks);
        EXPECT_EQ(game.equationLine(0), c.line);
        EXPECT_EQ(game.message(), c.message);
        EXPECT_EQ(game.selectedCount(), static_cast<int>(c.clicks.size()));
        EXPECT_EQ(game.selectedDigits().size(), c.clicks.size());
        EXPECT_EQ(screen.countOf(SoundId::BlockSelect), static_cast<int>(c.clicks.size()));
        // The sound goes with a line that is shown: a true equation whose blocks do not touch
        // leaves the line empty and stays silent, like one that is false.
        EXPECT_EQ(screen.countOf(SoundId::EquationReady), *c.line ? 1 : 0);
        EXPECT_EQ(screen.masks.back(), Part::Board | Part::Equation | Part::Message);
    }
}

TEST_F(MulBlockGameTest, ClicksThatCannotSelect)
{
    load({});
    click({0, 10});
    click({0, 10}); // already selected
    EXPECT_EQ(game.selectedCount(), 1);
    EXPECT_EQ(screen.countOf(SoundId::BlockError), 1);

    // Seven more blocks after {0, 10} fill the selection to its limit of eight. The ninth click is
    // refused with the second error sound, the first having come from clicking a selected block
    // again.
    clickAll({{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}});
    ASSERT_EQ(game.selectedCount(), 8);
    click({8, 10});
    EXPECT_EQ(game.selectedCount(), 8);
    EXPECT_EQ(game.message(), message::kTooMany);
    EXPECT_EQ(screen.countOf(SoundId::BlockError), 2);

    // Beside the board and on its edge: only a repaint.
    const size_t sounds = screen.sounds.size();
    for (auto [x, y] : {std::pair{3, 300}, std::pair{300, 3}, std::pair{700, 300}, std::pair{300, 620}}) {
        game.clickBlock(x, y);
        EXPECT_EQ(screen.masks.back(), Part::Board | Part::Equation | Part::Message);
    }
    EXPECT_EQ(screen.sounds.size(), sounds);
}

TEST_F(MulBlockGameTest, WrongSubmissionCostsTheSquareAndCanEndTheGame)
{
    // Eight sevens read as nothing, and a wrong submission costs the square of its size: 8² = 64,
    // leaving 136 of 200. The selection is dropped and its blocks go back to normal.
    load({});
    clickAll({{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}});
    game.submit();
    EXPECT_EQ(game.life(), 200 - 64);
    EXPECT_EQ(game.lifeChange(), L"-64");
    EXPECT_EQ(game.message(), message::kLoss);
    EXPECT_EQ(game.selectedCount(), 0);
    EXPECT_EQ(game.block(0).state, BlockState::Normal);
    EXPECT_TRUE(screen.ticking(Clock::LifeChange));
    EXPECT_EQ(screen.countOf(SoundId::NoEquation), 1);
    EXPECT_EQ(game.gameOverFrame(), 0);

    // The floating text goes after 60 ticks.
    for (int tick = 0; tick < kLifeChangeFrames; ++tick)
        game.tick(Clock::LifeChange);
    EXPECT_EQ(game.lifeChange(), L"");
    EXPECT_FALSE(screen.ticking(Clock::LifeChange));

    // One less than needed to survive would do, but 60 also shows that life is not held at zero:
    // 60 - 64 = -4, and a negative life ends the game.
    game.setLife(60);
    clickAll({{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}});
    game.submit();
    EXPECT_EQ(game.life(), -4);
    EXPECT_TRUE(game.isGameOver());
    // No clock is ticked between submit and this check, so the closing animation has already
    // reached its last frame by the time submit returns.
    EXPECT_EQ(game.gameOverFrame(), kGameOverFrames);
    EXPECT_EQ(game.message(), message::kGameOver);
    EXPECT_EQ(screen.countOf(SoundId::WrongClaim), 1);

    // Only restart works now, and it asks nothing.
    click({0, 12});
    EXPECT_EQ(game.selectedCount(), 0);
    screen.sounds.clear();
    game.useHint();
    EXPECT_EQ(game.life(), -4);
    EXPECT_EQ(game.message(), message::kGameOver); // the encouragement stays
    EXPECT_TRUE(screen.sounds.empty());
    game.newGame();
    EXPECT_EQ(screen.questions, 0);
    EXPECT_EQ(game.life(), 200);
    EXPECT_EQ(game.gameOverFrame(), 0);
}

TEST_F(MulBlockGameTest, SubmitWithNothingSelectedDoesNothing)
{
    game.submit();
    EXPECT_EQ(game.life(), 200);
    EXPECT_TRUE(screen.sounds.empty());
}

TEST_F(MulBlockGameTest, RestartAsksWhileAGameRuns)
{
    load({});
    click({0, 10});
    // The selected block tells whether a restart took place: it survives a no and is gone after a
    // yes.
    screen.answerYes = false;
    game.newGame();
    EXPECT_EQ(screen.questions, 1);
    EXPECT_EQ(game.selectedCount(), 1);
    screen.answerYes = true;
    game.newGame();
    EXPECT_EQ(game.selectedCount(), 0);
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
         {{{9, 10}, 1},
          {{9, 11}, 2},
          {{9, 12}, 3},
          {{9, 13}, 4},
          {{9, 14}, 5},
          {{9, 15}, 6},
          {{9, 16}, 0},
          {{9, 17}, 0}},
         {{9, 10}, {9, 11}, {9, 12}, {9, 13}, {9, 14}, {9, 15}, {9, 16}, {9, 17}},
         L"123456×0 = 0"},
        {"across four columns",
         {{{4, 15}, 3}, {{5, 16}, 4}, {{6, 16}, 1}, {{7, 17}, 2}},
         {{4, 15}, {5, 16}, {6, 16}, {7, 17}},
         L"3×4 = 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.board);
        // Set again for every case, because the gain of the case before has changed it and the sum
        // below starts from 150.
        game.setLife(150);
        clickAll(c.clicks);
        ASSERT_EQ(game.equationLine(0), c.equation);
        // Block numbers are noted before submitting, since the same numbers are used again for the
        // new blocks, which end up in other cells.
        std::vector<int> removed;
        for (Cell cell : c.clicks)
            removed.push_back(game.blockAt(cell.first, cell.second));

        // No falling block ever passes its row, nor the block below it.
        int overshoot = 0;
        screen.onRepaint = [&] {
            for (const MulBlock& b : game.blocks())
                if (b.state == BlockState::Falling && b.y > (b.row - kFirstRow) * kBlockSize)
                    ++overshoot;
        };
        screen.sounds.clear();
        game.submit();
        // The hook holds a reference to overshoot, which ends with this round of the loop, so it
        // must be taken off before another repaint can call it.
        screen.onRepaint = nullptr;

        EXPECT_EQ(overshoot, 0);
        expectBoardAtRest();
        const int n = static_cast<int>(c.clicks.size());
        // None of the clicked blocks is a target, so the gain is n² - 9: nothing for three blocks,
        // 7 for four and 55 for eight. Three blocks still show a change, written +0.
        EXPECT_EQ(game.life(), 150 + n * n - 9);
        EXPECT_EQ(game.lifeChange(), L"+" + std::to_wstring(n * n - 9));
        EXPECT_EQ(game.lifeChangeFrame(), 0);
        // The hidden gain is wiped from the status and the equation panel alike.
        EXPECT_EQ(screen.masks.back(), Part::Status | Part::Equation);
        EXPECT_EQ(game.selectedCount(), 0);
        EXPECT_EQ(game.selectedDigits(), L"");
        EXPECT_EQ(game.equationLine(0), L"");
        EXPECT_EQ(game.equationLine(1), c.equation);
        EXPECT_EQ(game.historyScroll(), 0);
        EXPECT_EQ(screen.countOf(SoundId::BlocksVanish), n);
        // Only a minimum is asked for, as the number of landing sounds depends on how the blocks
        // fall and need not match the number of blocks.
        EXPECT_GE(screen.countOf(SoundId::BlockLands) + screen.countOf(SoundId::BlockLandsHard), 1);
        // The removed blocks came back as new blocks at the top of their columns.
        for (int k : removed)
            EXPECT_LT(game.block(k).row, kFirstRow + n);
    }
}

TEST_F(MulBlockGameTest, EarlierEquationsSlideDownTheHistory)
{
    for (int round = 0; round < 10; ++round) {
        const int product = round < 5 ? 8 : 6;
        load({{{0, 17}, 2}, {{0, 18}, product / 2}, {{0, 19}, product}});
        // The equation earns 0 and the wrong submission costs 9, so life is put back each round to
        // keep the game running.
        game.setLife(150);
        clickAll({{0, 17}, {0, 18}, {0, 19}});
        game.submit();
        // A wrong submission in between leaves the history alone.
        clickAll({{5, 10}, {5, 11}, {5, 12}});
        game.submit();
    }
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(game.equationLine(i), L"2×3 = 6") << i;
    for (int i = 6; i <= 8; ++i)
        EXPECT_EQ(game.equationLine(i), L"2×4 = 8") << i;
}

TEST_F(MulBlockGameTest, TargetsRaiseTheGainAndCompleteTheLevel)
{
    load({{{2, 14}, 3}, {{3, 14}, 4}, {{4, 14}, 1}, {{5, 14}, 2}});
    // Keeps the digits as loaded, indexed by block number, to compare with the board after the
    // level is complete.
    const std::array<int, kBlockCount> before = [&] {
        std::array<int, kBlockCount> values{};
        for (int k = 0; k < kBlockCount; ++k)
            values[k] = game.block(k).value;
        return values;
    }();
    game.setTarget(blockNumber({3, 14}), true);
    clickAll({{2, 14}, {3, 14}, {4, 14}, {5, 14}});
    screen.holding = true; // the frames one by one
    game.submit();
    // Stops at the first moment the phase is Shaking, with the blocks landed and the gain paid but
    // the level not yet raised.
    screen.runSteps([&] { return game.phase() == Phase::Shaking; });
    EXPECT_EQ(game.life(), 200 + 9 + 10); // (4 - 1)² + 10 × 1²
    EXPECT_EQ(game.targetsCleared(), 1);
    EXPECT_EQ(screen.countOf(SoundId::Win), 1);
    EXPECT_EQ(screen.steps.size(), 1u) << "the first trembling waits";

    // While the blocks tremble and go home nothing is accepted.
    screen.runSteps([&] { return game.levelCompleteFrame() == 1; });
    click({0, 10});
    game.useHint();
    game.submit();
    // During the animation a restart is refused before the question is asked, which is why the
    // count of questions stays at 0.
    game.newGame();
    EXPECT_EQ(game.selectedCount(), 0);
    EXPECT_EQ(screen.questions, 0);
    EXPECT_EQ(game.levelCompleteFrame(), 1);

    runLevelComplete();
    EXPECT_TRUE(screen.steps.empty());
    EXPECT_EQ(game.level(), 1);
    // Levels count from 0 inside the game and from 1 on the screen.
    EXPECT_EQ(game.shownLevelNumber(), 2);
    EXPECT_EQ(game.levelCompleteFrame(), 0);
    EXPECT_EQ(game.targetsCleared(), 0);
    EXPECT_EQ(game.targetsPlaced(), 3);
    EXPECT_EQ(targetCount(), 3);
    expectBoardAtRest();
    // Trembling moves blocks sideways, so each must be back on its column's x once the game takes
    // input.
    for (const MulBlock& b : game.blocks())
        EXPECT_EQ(b.x, b.column * kBlockSize);
    // The same board: only the four removed blocks were replaced.
    int changed = 0;
    // The four blocks came from columns 2 to 5, where the blocks above moved down and new ones
    // came in. The other columns must still hold their old digits cell by cell.
    for (int c = 0; c < kColumns; ++c)
        if (c < 2 || c > 5)
            for (int r = kFirstRow; r < kRows; ++r)
                changed += game.block(game.blockAt(c, r)).value != before[blockNumber({c, r})];
    EXPECT_EQ(changed, 0);
}

TEST_F(MulBlockGameTest, TargetDigitLevelsMarkBlocksOfThatDigit)
{
    game.setLevel(5); // level 6: ten blocks holding 1
    // The board holds just three ones, fewer than the ten the level wants, so all three are marked
    // and targetsPlaced gives the number really marked.
    load({{{0, 10}, 1}, {{5, 15}, 1}, {{9, 19}, 1}});
    game.placeTargets();
    EXPECT_EQ(game.targetsPlaced(), 3);
    for (const MulBlock& b : game.blocks())
        EXPECT_EQ(b.target, b.value == 1);
}

TEST_F(MulBlockGameTest, ClearingTheLastLevelLeavesOnlyRestart)
{
    // Level 19 is the last, shown as 20, and its goal is 200. With 199 already cleared, the single
    // target in the next equation completes it.
    game.setLevel(19);
    game.setTargetsCleared(199);
    load({{{0, 17}, 2}, {{0, 18}, 3}, {{0, 19}, 6}});
    game.setTarget(blockNumber({0, 18}), true);
    clickAll({{0, 17}, {0, 18}, {0, 19}});
    game.submit();
    runLevelComplete();
    // The level now stands one past the last, which is what allLevelsCleared reports, while the
    // number and goal shown stay those of the last level.
    EXPECT_EQ(game.level(), 20);
    EXPECT_TRUE(game.allLevelsCleared());
    EXPECT_EQ(game.shownLevelNumber(), 20);
    EXPECT_EQ(game.goal(), 200);

    const int life = game.life();
    click({0, 10});
    game.submit();
    game.useHint();
    EXPECT_EQ(game.selectedCount(), 0);
    EXPECT_EQ(game.life(), life);
    game.newGame();
    EXPECT_EQ(screen.questions, 0);
    EXPECT_EQ(game.level(), 0);
    EXPECT_EQ(game.life(), 200);
}

TEST_F(MulBlockGameTest, HintCostsAHundredAndNeedsMoreThanThat)
{
    // The limit is strict: 101 pays and leaves 1, while 100 is refused, so a hint never brings
    // life down to zero and ends the game.
    const struct {
        int life;
        bool allowed;
    } cases[] = {{100, false}, {101, true}, {40, false}};
    for (const auto& c : cases) {
        load({{{4, 15}, 2}, {{5, 14}, 3}, {{5, 16}, 6}});
        game.setLife(c.life);
        screen.sounds.clear();
        game.useHint();
        EXPECT_EQ(game.life(), c.allowed ? c.life - 100 : c.life) << c.life;
        EXPECT_EQ(game.message(), c.allowed ? message::kHintPaid : message::kHintRefused);
        EXPECT_EQ(screen.countOf(SoundId::BlockError), c.allowed ? 0 : 1);
        EXPECT_EQ(game.selectedCount(), c.allowed ? 3 : 0);
    }
}

TEST_F(MulBlockGameTest, HintSelectsTheOnlyEquationInItsOrder)
{
    // The 3 and the 6 do not touch each other; both touch the 2 at a corner, and that is enough to
    // connect the three blocks.
    load({{{4, 15}, 2}, {{5, 14}, 3}, {{5, 16}, 6}});
    game.setLife(150);
    click({0, 10}); // a selection of the child's own is dropped
    game.useHint();
    ASSERT_EQ(game.selectedCount(), 3);
    EXPECT_EQ(game.selected(0), blockNumber({4, 15}));
    EXPECT_EQ(game.selected(1), blockNumber({5, 14}));
    EXPECT_EQ(game.selected(2), blockNumber({5, 16}));
    EXPECT_EQ(game.block(blockNumber({0, 10})).state, BlockState::Normal);
    EXPECT_EQ(game.selectedDigits(), L"236");
    EXPECT_EQ(game.equationLine(0), L"2×3 = 6");
    EXPECT_EQ(game.lifeChange(), L"-100");
    // One sound from the child's own click and one for each of the three blocks the hint selects.
    EXPECT_EQ(screen.countOf(SoundId::BlockSelect), 1 + 3);
    EXPECT_EQ(screen.countOf(SoundId::EquationReady), 1);

    game.submit();
    EXPECT_EQ(game.equationLine(1), L"2×3 = 6");
}

TEST_F(MulBlockGameTest, HintPrefersEquationsWithTargets)
{
    // 2 3 6 far away, 1 4 4 on a target: 14 beats 0.
    load({{{0, 10}, 2}, {{1, 10}, 3}, {{2, 10}, 6}, {{7, 17}, 1}, {{8, 17}, 4}, {{9, 17}, 4}});
    game.setTarget(blockNumber({8, 17}), true);
    game.setLife(150);
    game.useHint();
    ASSERT_EQ(game.selectedCount(), 3);
    EXPECT_EQ(game.equationLine(0), L"1×4 = 4");
}

TEST_F(MulBlockGameTest, HintZeroEquationNeedsZerosApartAlongTheColumns)
{
    // Zeros in columns 1 and 8 have six sevens between them, which makes eight blocks in all and
    // reads 0×777777 = 0. The zeros two columns apart would read 0×7 = 0 if clicked, yet the hint
    // does not offer it, nor zeros seven rows apart in one column.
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
        load({{c.first, 0}, {c.second, 0}});
        game.setLife(150);
        screen.sounds.clear();
        game.useHint();
        EXPECT_EQ(game.equationLine(0), c.equation);
        if (*c.equation) {
            EXPECT_EQ(game.selectedCount(), 8);
            EXPECT_EQ(game.selected(0), blockNumber(c.first));
            // The zeros stand at both ends: the left one is the first factor and the right one the
            // product, with the sevens between as the second factor.
            EXPECT_EQ(game.selected(7), blockNumber(c.second));
            EXPECT_EQ(game.life(), 50);
        } else {
            // Nothing found: the hint is free and says so.
            EXPECT_EQ(game.selectedCount(), 0);
            EXPECT_EQ(game.life(), 150);
            EXPECT_EQ(game.message(), message::kHintFoundNothing);
            EXPECT_EQ(screen.countOf(SoundId::BlockError), 1);
        }
    }
}

// The same equation on a target, found by the child or picked by the hint:
// only the child's earns life, clears the target and completes the level.
TEST_F(MulBlockGameTest, AnEquationTheHintPickedEarnsNothing)
{
    const struct {
        const char* name;
        bool byHint;
        Judgement judgement;
        int life;
        int targetsCleared;
        int wins;
    } cases[] = {
        {"the child's own", false, Judgement::Right, 150 + 4 + 10, 1, 1}, // (3 - 1)² + 10 × 1²
        {"the hint's", true, Judgement::Shown, 150 - 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.setLife(-1);
        // Starts again from level 0, because the child's case completes a level and the hint's
        // case must not begin on the next one.
        game.newGame();
        load({{{4, 15}, 2}, {{5, 14}, 3}, {{5, 16}, 6}});
        // The first level needs one target, so clearing this one completes it at once.
        game.setTarget(blockNumber({5, 14}), true);
        game.setTargetsCleared(0);
        game.setLife(150);
        screen.sounds.clear();
        screen.judgements.clear();
        if (c.byHint)
            game.useHint();
        else
            clickAll({{4, 15}, {5, 14}, {5, 16}});
        ASSERT_EQ(game.equationLine(0), L"2×3 = 6");
        EXPECT_EQ(game.isHintPicked(), c.byHint);
        game.submit();
        screen.runSteps();
        EXPECT_EQ(screen.judgements, std::vector<Judgement>{c.judgement});
        EXPECT_EQ(game.life(), c.life);
        EXPECT_EQ(screen.countOf(SoundId::Win), c.wins);
        EXPECT_EQ(game.level(), c.wins);
        // Checked for the hint alone: in the child's case the completed level has already reset
        // the cleared count and placed new targets.
        if (c.byHint) {
            EXPECT_EQ(game.targetsCleared(), 0);
            EXPECT_EQ(targetCount(), 1) << "the target comes back with the new blocks";
            EXPECT_EQ(game.lifeChange(), L"") << "no gain floats up";
        }
        // The mark of a hint must go with the submitted selection, or the child's next equation
        // would earn nothing either.
        EXPECT_FALSE(game.isHintPicked());
    }
}

TEST_F(MulBlockGameTest, HintLeavesNoSearchMarksBehind)
{
    // A busy random board: whatever the hint picks is a true, connected equation.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // The game draws from this same source, so seeding before newGame fixes the board, and a
        // failure can be repeated from the seed it prints.
        random.seed(seed);
        game.setLife(-1);
        game.newGame();
        game.setLife(500);
        game.useHint();
        // Counts Selected blocks on the board itself, since a block left marked by the search
        // would not show in the game's own selection count.
        int selected = 0;
        for (const MulBlock& b : game.blocks())
            selected += b.state == BlockState::Selected;
        EXPECT_EQ(selected, game.selectedCount()) << seed;
        // A random board may offer the hint nothing, and then there is no equation to check.
        if (game.selectedCount() > 0) {
            EXPECT_TRUE(game.isSelectionConnected()) << seed;
            EXPECT_NE(game.equationLine(0), L"") << seed;
        }
    }
}

} // namespace
