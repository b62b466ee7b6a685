#pragma once
#include "platform/core/Flags.h"
#include "platform/core/RandomSource.h"
#include "platform/core/SoundId.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

// The multiplication block game: a 10 x 10 board of digit blocks in which the
// child clicks three to eight touching blocks whose digits, in click order,
// read as a multiplication equation (3 4 1 2 is 3×4 = 12). A right equation
// removes the blocks and earns life points, new blocks fall in from above;
// a wrong one costs life points. Target blocks (green digits) are the goal of
// each of the 20 levels. A hint, paid with 100 life points, picks an equation;
// submitted, it goes without any gain, and its target blocks come back with
// the new ones instead of counting for the level.
//
// Board coordinates: column 0-9 left to right; rows 10-19 are the visible
// rows (10 at the top), rows 0-9 a hidden staging area above the board where
// new blocks wait. Blocks are 60 pixels square; x and y are pixel offsets
// inside the board, whose top-left corner is at (8, 8) of the screen.

namespace mulblocks {

constexpr int kColumns = 10;
constexpr int kRows = 20;
constexpr int kFirstRow = 10; // first visible row
constexpr int kBlockCount = 100;
constexpr int kBlockSize = 60;
constexpr int kBoardEdge = 8; // left and top edge of the board on the screen
constexpr int kMaxSelection = 8;
constexpr int kLevelCount = 20;
constexpr int kEquationLines = 9;
constexpr int kStartLife = 200;
constexpr int kHintPrice = 100;

// The floating "+n" / "-n" of the life points after a miss goes on while the
// child plays: it runs on the game's one clock, a tick a frame.
enum class Clock {
    LifeChange
};
constexpr int kLifeChangeMs = 5;
constexpr int kLifeChangeFrames = 60;

// The animations of a move, frame by frame: nothing is taken meanwhile.
constexpr int kFrameMs = 10;  // a block vanishing, the blocks falling, the hint picking
constexpr int kSettleMs = 25; // between the last block vanishing and the fall
constexpr int kGameOverFrameMs = 15;
constexpr int kGameOverFrames = 30;
constexpr int kHintFrames = 20; // for each block the hint picks
constexpr int kShakeMs = 15;    // level complete: the blocks tremble
constexpr int kShakeFrames = 200;
constexpr int kHomingMs = 10; // level complete: the blocks go home
constexpr int kHistorySlideFrames = 16;

enum class BlockState {
    Gone,
    Normal,
    Selected,
    Falling,
    Vanishing
};
constexpr int kVanishSteps = 5; // the frames of disappearing

// What the game is busy with: it takes moves only while idle.
enum class Phase {
    Idle,
    Moving,
    Shaking,
    Homing
};

// The regions of the screen a repaint names.
enum class Part : unsigned {
    Board = 1u << 0,
    Status = 1u << 1,
    Equation = 1u << 2, // the selected digits and the equations found
    Message = 1u << 3,
};

using Parts = pebble::Flags<Part>;
constexpr Parts operator|(Part a, Part b) { return Parts(a) | Parts(b); }

inline constexpr Parts kAllParts = Part::Board | Part::Status | Part::Equation | Part::Message;

namespace message {
inline constexpr const wchar_t* kInstruction = L"请用鼠标左键单击方块，\n选择3-8个数字方块，\n组成一个乘法等式。";
inline constexpr const wchar_t* kTooMany = L"\n最多选择8个方块！";
inline constexpr const wchar_t* kFound = L"找到乘法等式!\n请点击“提交”按钮，\n或者单击鼠标右键。";
inline constexpr const wchar_t* kNotConnected = L"\n所选方块不连续。";
inline constexpr const wchar_t* kNoEquation = L"不能组成乘法等式。\n继续选择或者，\n点击右键取消选择。";
inline constexpr const wchar_t* kGain = L"\n每次消除的绿色目标数字越多，\n增加的生命值也越多！";
inline constexpr const wchar_t* kLoss = L"没有成功消除，\n生命值将减少！\n生命值小于0时游戏结束！";
inline constexpr const wchar_t* kGameOver = L"\n加油！\n再来一次吧！";
inline constexpr const wchar_t* kHintRefused = L"\n生命值未超过100，\n不能使用提示。";
inline constexpr const wchar_t* kHintPaid = L"\n每使用一次提示功能，\n生命值减少100点。";
inline constexpr const wchar_t* kHintFoundNothing = L"\n没有找到乘法等式，\n这次提示不扣生命值。";
} // namespace message

// How a submitted selection came out: an equation the hint picked is the
// hint's, not the child's.
enum class Judgement {
    Right,
    Wrong,
    Shown
};

// What the game asks of its screen.
class MulBlockCallbacks {
public:
    virtual ~MulBlockCallbacks() = default;
    // Redraws the whole picture; the parts named change on the screen.
    virtual void repaint(Parts parts) = 0;
    virtual void play(SoundId sound) = 0;
    // Leaves what was repainted on show for a while, then goes on with next.
    // The game changes nothing in between; the screen takes no moves then.
    virtual void pause(int milliseconds, std::function<void()> next) = 0;
    virtual void startClock(Clock clock, int milliseconds) = 0;
    virtual void stopClock(Clock clock) = 0;
    // "Restart while a game is running?" true for yes.
    virtual bool askRestart() = 0;
    // For the learning record: a submitted selection (its digits in click
    // order, the equation they read as, empty when none) and the game's end.
    virtual void equationJudged(const std::wstring& /*digits*/, const std::wstring& /*equation*/,
                                Judgement /*judgement*/)
    {}
    virtual void gameEnded(bool /*won*/) {}
};

struct MulBlock {
    int column = 0;
    int row = kFirstRow;
    int x = 0; // used only while the level-complete animation runs
    int y = 0; // (row - 10) * 60 at rest, negative while waiting above the board
    int value = 0;
    BlockState state = BlockState::Normal;
    int vanishStep = 0; // 0 .. kVanishSteps - 1 while vanishing
    bool target = false;
};

struct MulBlockLevel {
    int targetDigit; // -1: any digit
    int goal;        // target blocks to clear
    int initial;     // random blocks made targets when the level starts, -1 unused
    int frequency;   // 1-in-n chance at refills, -1 unused
};

const std::array<MulBlockLevel, kLevelCount>& levelTable();

// The score of removing n blocks of which g are targets: the elimination's
// gain and the hint's preference.
int equationScore(int n, int g);

// Reads digits as left factor × right factor = product by the templates of
// their length; "3×4 = 12", or empty when none gives a true equation.
std::wstring readDigitsAsEquation(const std::vector<int>& digits);

// A zero equation found by the hint may begin with two zeros (0 0 …), which
// reads as nothing; the second block changes place with the first later one
// whose digit is not 0, so it reads 0×… = 0.
void reorderZeroEquation(std::vector<int>& blocks, const std::array<MulBlock, kBlockCount>& board);

class MulBlockGame {
public:
    MulBlockGame(MulBlockCallbacks& callbacks, RandomSource& random);

    // Restarts; asks first while a game is running. A new game object counts
    // as not running (life -1), so the first call asks nothing. False when
    // it did not start one (declined, or an animation running).
    bool newGame();
    // Left-button release at client pixel (x, y).
    void clickBlock(int x, int y);
    // The submit button or a right-button release: a right equation vanishes
    // and new blocks fall in, frame by frame.
    void submit();
    // Pays 100 life points and picks an equation for the child, block by block.
    void useHint();
    void tick(Clock clock);

    std::wstring readEquation() const;
    bool isSelectionConnected() const;
    void placeTargets();

    // Board set-up for tests and tools: the blocks in their starting places
    // with these digits (block k in column k % 10, row 10 + k / 10), nothing
    // selected, no targets.
    void loadBoard(const std::array<int, kBlockCount>& values);
    void setTarget(int block, bool target) { m_blocks[block].target = target; }
    void setLife(int life) { m_life = life; }
    void setLevel(int level) { m_level = level; }
    void setTargetsCleared(int cleared) { m_targetsCleared = cleared; }

    // What the screen shows.
    const MulBlock& block(int k) const { return m_blocks[k]; }
    const std::array<MulBlock, kBlockCount>& blocks() const { return m_blocks; }
    int blockAt(int column, int row) const { return m_grid[column][row]; }
    int selectedCount() const { return m_selectedCount; }
    int selected(int i) const { return m_selection[i]; }
    const std::wstring& selectedDigits() const { return m_digits; }
    const std::wstring& equationLine(int i) const { return m_lines[i]; }
    const std::wstring& lifeChange() const { return m_lifeChange; }
    const std::wstring& message() const { return m_message; }
    int level() const { return m_level; }
    // Level number and goal shown in the status panel; once every level is
    // cleared they stay those of the last level.
    int shownLevelNumber() const;
    int goal() const;
    int life() const { return m_life; }
    int targetsPlaced() const { return m_targetsPlaced; }
    int targetsCleared() const { return m_targetsCleared; }
    Phase phase() const { return m_phase; }
    int levelCompleteFrame() const { return m_levelFrame; }
    int historyScroll() const { return m_historyScroll; }
    int lifeChangeFrame() const { return m_lifeFrame; }
    int gameOverFrame() const { return m_gameOverFrame; }
    bool isIdle() const { return m_phase == Phase::Idle; }
    // The selection is the one the hint picked (perhaps grown by the child).
    bool isHintPicked() const { return m_hintPicked; }
    bool isGameOver() const { return m_life <= 0; }
    bool allLevelsCleared() const { return m_level >= kLevelCount; }

private:
    const MulBlockLevel& currentLevel() const { return levelTable()[std::min(m_level, kLevelCount - 1)]; }
    bool acceptsMoves() const { return m_life > 0 && m_level < kLevelCount && m_phase == Phase::Idle; }
    int draw(int n) { return m_random.next() % n; }
    std::vector<int> selectionDigits() const;
    int selectedTargets() const;
    void clearSelection(); // selected blocks back to normal, nothing selected
    void select(int block);
    void deselectLast();

    // A right equation: the blocks vanish one after the other, new ones
    // wait above the board, everything falls into place.
    void submitEquation(bool shown);
    void vanish(int i, int step); // the i-th selected block's step of vanishing
    void refillAndFall();
    void fall(int frame);
    void endElimination();
    void submitWrong();
    void showGameOver(int frame);
    void payGainPoint();
    std::vector<int> landingList(std::array<bool, kColumns>& topRowEmptied) const;
    void refill();
    std::vector<int> applyGravity();
    bool moveFallingBlocks();
    void slideHistory();
    void beginLevelComplete();
    void shake();
    void goHome(bool homeAlready);
    void endLevel();

    // The hint picking its equation, kHintFrames a block.
    void pickHintBlock(size_t i);
    void showHintPick(size_t i, int frame);

    // Hint search.
    void runHintSearch();
    void searchZeroEquation();
    void searchSingleDigitFactors(int firstColumn, int lastColumn, int firstRow, int lastRow);
    void searchTwoDigitFactors();
    void matchAround(int block, const std::wstring& pattern);
    void match(int depth, int column, int row);
    bool windowCanHold(int depth, int firstColumn, int lastColumn, int firstRow, int lastRow) const;
    bool neighbourSelected(int column, int row) const;
    void scoreCandidate();

    MulBlockCallbacks& m_callbacks;
    RandomSource& m_random;

    std::array<MulBlock, kBlockCount> m_blocks{};
    std::array<std::array<int, kRows>, kColumns> m_grid{}; // [column][row], -1 empty
    std::array<int, kMaxSelection> m_selection{};
    int m_selectedCount = 0;

    std::wstring m_digits;
    std::array<std::wstring, kEquationLines> m_lines;
    std::wstring m_lifeChange;
    std::wstring m_message;

    int m_level = 0;
    int m_life = -1; // a new object is no running game
    int m_targetsPlaced = 0;
    int m_targetsCleared = 0;
    std::array<int, kColumns> m_removed{};
    Phase m_phase = Phase::Idle;
    int m_levelFrame = 0;
    int m_historyScroll = 0;
    int m_lifeFrame = 0;
    int m_gameOverFrame = 0;
    int m_gainLeft = 0;
    bool m_hintPicked = false;
    bool m_shownVanishing = false; // the equation going is the hint's
    int m_targetsOwed = 0;         // the hint's targets, for the refill to put back

    // The blocks of the fall under way: each one's speed and frames of
    // speeding up, and the blocks whose landing is heard.
    struct Fall {
        std::vector<int> blocks;
        std::vector<int> speed;
        std::vector<int> steps;
        std::vector<int> landing;
    };
    Fall m_fall;

    // Hint search state.
    std::wstring m_pattern;
    int m_bestScore = -10000;
    std::vector<int> m_best;
};

} // namespace mulblocks
