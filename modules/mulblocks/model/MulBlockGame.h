#pragma once
#include "platform/core/RandomSource.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// The multiplication block game: a 10 x 10 board of digit blocks in which the
// child clicks three to eight touching blocks whose digits, in click order,
// read as a multiplication equation (3 4 1 2 is 3×4 = 12). A right equation
// removes the blocks and earns life points, new blocks fall in from above;
// a wrong one costs life points. Target blocks (green digits) are the goal of
// each of the 20 levels. A hint, paid with 100 life points, picks an equation.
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

// Animation timers and their intervals.
constexpr int kLifeChangeTimer = 0; // the floating "+n" / "-n" text
constexpr int kShakeTimer = 1;      // level complete: the blocks tremble
constexpr int kHomingTimer = 2;     // level complete: the blocks go home
constexpr int kLifeChangeMs = 5;
constexpr int kShakeMs = 15;
constexpr int kHomingMs = 10;
constexpr int kLifeChangeFrames = 60;
constexpr int kShakeFrames = 200;
constexpr int kGameOverFrames = 30;
constexpr int kHistorySlideFrames = 16;

// Block states.
enum BlockState : int {
    kGone = 0,
    kNormal = 1,
    kSelected = 2,
    kFalling = 3,
    kVanishFirst = 4, // 4-8: the five frames of disappearing
    kVanishLast = 8,
};

// Areas of a repaint request, in the order of the four mask characters.
namespace area {
inline const std::string kAll = "1111";
inline const std::string kBoardEquationMessage = "1011";
inline const std::string kBoardStatusEquation = "1110";
inline const std::string kStatusEquation = "0110";
inline const std::string kBoardEquation = "1010";
inline const std::string kStatus = "0100";
inline const std::string kBoard = "1000";
inline const std::string kBoardStatus = "1100";
inline const std::string kMessage = "0001";
} // namespace area

namespace sound {
inline constexpr const wchar_t* kSelect = L".\\wav\\select.wav";
inline constexpr const wchar_t* kEquationReady = L".\\wav\\exp_ready.wav";
inline constexpr const wchar_t* kError = L".\\wav\\error.wav";
inline constexpr const wchar_t* kNoEquation = L".\\wav\\hover.wav";
inline constexpr const wchar_t* kLifeRunOut = L".\\wav\\wrong.wav";
inline constexpr const wchar_t* kVanish = L".\\wav\\clear2.wav";
inline constexpr const wchar_t* kHit1 = L".\\wav\\hit1.wav";
inline constexpr const wchar_t* kHit2 = L".\\wav\\hit2.wav";
inline constexpr const wchar_t* kLevelComplete = L".\\wav\\win.wav";
} // namespace sound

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

// What the game asks of its screen.
class MulBlockCallbacks {
public:
    virtual ~MulBlockCallbacks() = default;
    // Redraw the whole picture and show at once the areas the four "0"/"1"
    // characters name: board, status panel, equation panel, message panel.
    virtual void Repaint(const std::string& areas) = 0;
    virtual void Play(const std::wstring& sound) = 0;
    virtual void Pause(int milliseconds) = 0;
    virtual void StartTimer(int id, int milliseconds) = 0;
    virtual void StopTimer(int id) = 0;
    // "Restart while a game is running?" true for yes.
    virtual bool AskRestart() = 0;
    // For the learning record: a submitted selection (its digits in click
    // order, the equation they read as, empty when none) and the game's end.
    virtual void EquationJudged(const std::wstring& /*digits*/, const std::wstring& /*equation*/, bool /*right*/) {}
    virtual void GameEnded(bool /*won*/) {}
};

struct MulBlock {
    int column = 0;
    int row = kFirstRow;
    int x = 0; // used only while the level-complete animation runs
    int y = 0; // (row - 10) * 60 at rest, negative while waiting above the board
    int value = 0;
    int state = kNormal;
    bool target = false;
};

struct MulBlockLevel {
    int targetDigit; // -1: any digit
    int goal;        // target blocks to clear
    int initial;     // random blocks made targets when the level starts, -1 unused
    int frequency;   // 1-in-n chance at refills, -1 unused
};

const std::array<MulBlockLevel, kLevelCount>& LevelTable();

// The score of removing n blocks of which g are targets: the elimination's
// gain and the hint's preference.
int EquationScore(int n, int g);

// Reads digits as left factor × right factor = product by the templates of
// their length; "3×4 = 12", or empty when none gives a true equation.
std::wstring ReadDigitsAsEquation(const std::vector<int>& digits);

// A zero equation found by the hint may begin with two zeros (0 0 …), which
// reads as nothing; the second block changes place with the first later one
// whose digit is not 0, so it reads 0×… = 0.
void ReorderZeroEquation(std::vector<int>& blocks, const std::array<MulBlock, kBlockCount>& board);

class MulBlockGame {
public:
    MulBlockGame(MulBlockCallbacks& callbacks, RandomSource& random);

    // Restarts; asks first while a game is running. A new game object counts
    // as not running (life -1), so the first call asks nothing.
    void NewGame();
    // Left-button release at client pixel (x, y).
    void ClickBlock(int x, int y);
    // The submit button or a right-button release.
    void Submit();
    // Pays 100 life points and selects an equation for the child.
    void UseHint();
    void Tick(int timerId);

    std::wstring ReadEquation() const;
    bool IsSelectionConnected() const;
    void PlaceTargets();

    // Board set-up for tests and tools: the blocks in their starting places
    // with these digits (block k in column k % 10, row 10 + k / 10), nothing
    // selected, no targets.
    void LoadBoard(const std::array<int, kBlockCount>& values);
    void SetTarget(int block, bool target) { m_blocks[block].target = target; }
    void SetLife(int life) { m_nLife = life; }
    void SetLevel(int level) { m_nLevel = level; }
    void SetTargetsCleared(int cleared) { m_nTargetsCleared = cleared; }

    // What the screen shows.
    const MulBlock& Block(int k) const { return m_blocks[k]; }
    const std::array<MulBlock, kBlockCount>& Blocks() const { return m_blocks; }
    int BlockAt(int column, int row) const { return m_grid[column][row]; }
    int SelectedCount() const { return m_nSelected; }
    int Selected(int i) const { return m_selection[i]; }
    const std::wstring& SelectedDigits() const { return m_strDigits; }
    const std::wstring& EquationLine(int i) const { return m_lines[i]; }
    const std::wstring& LifeChange() const { return m_strLifeChange; }
    const std::wstring& Message() const { return m_strMessage; }
    int Level() const { return m_nLevel; }
    // Level number and goal shown in the status panel; once every level is
    // cleared they stay those of the last level.
    int ShownLevelNumber() const;
    int Goal() const;
    int Life() const { return m_nLife; }
    int TargetsPlaced() const { return m_nTargetsPlaced; }
    int TargetsCleared() const { return m_nTargetsCleared; }
    int Phase() const { return m_nPhase; }
    int LevelCompleteFrame() const { return m_nLevelFrame; }
    int HistoryScroll() const { return m_nHistoryScroll; }
    int LifeChangeFrame() const { return m_nLifeFrame; }
    int GameOverFrame() const { return m_nGameOverFrame; }
    bool IsIdle() const { return m_nPhase == -1; }
    bool IsGameOver() const { return m_nLife <= 0; }
    bool AllLevelsCleared() const { return m_nLevel >= kLevelCount; }

private:
    const MulBlockLevel& CurrentLevel() const { return LevelTable()[std::min(m_nLevel, kLevelCount - 1)]; }
    bool AcceptsMoves() const { return m_nLife > 0 && m_nLevel < kLevelCount && m_nPhase == -1; }
    int Draw(int n) { return m_random.next() % n; }
    std::vector<int> SelectionDigits() const;
    int SelectedTargets() const;
    void ClearSelection(); // selected blocks back to normal, nothing selected
    void Select(int block);
    void DeselectLast();

    void SubmitEquation();
    void SubmitWrong();
    void PayGainPoint();
    void VanishSelection();
    std::vector<int> LandingList(std::array<bool, kColumns>& topRowEmptied) const;
    void Refill();
    std::vector<int> ApplyGravity();
    void AnimateFall(const std::vector<int>& falling, const std::vector<int>& landing);
    bool MoveFallingBlocks(const std::vector<int>& falling, std::vector<int>& speed, std::vector<int>& steps);
    void SlideHistory();
    void BeginLevelComplete();
    void ShakeStep();
    void HomingStep();

    // Hint search.
    void RunHintSearch();
    void SearchZeroEquation();
    void SearchSingleDigitFactors(int firstColumn, int lastColumn, int firstRow, int lastRow);
    void SearchTwoDigitFactors();
    void MatchAround(int block, const std::wstring& pattern);
    void Match(int depth, int column, int row);
    bool WindowCanHold(int depth, int firstColumn, int lastColumn, int firstRow, int lastRow) const;
    bool NeighbourSelected(int column, int row) const;
    void ScoreCandidate();

    MulBlockCallbacks& m_callbacks;
    RandomSource& m_random;

    std::array<MulBlock, kBlockCount> m_blocks{};
    std::array<std::array<int, kRows>, kColumns> m_grid{}; // [column][row], -1 empty
    std::array<int, kMaxSelection> m_selection{};
    int m_nSelected = 0;

    std::wstring m_strDigits;
    std::array<std::wstring, kEquationLines> m_lines;
    std::wstring m_strLifeChange;
    std::wstring m_strMessage;

    int m_nLevel = 0;
    int m_nLife = -1; // a new object is no running game
    int m_nTargetsPlaced = 0;
    int m_nTargetsCleared = 0;
    std::array<int, kColumns> m_removed{};
    int m_nPhase = -1;
    int m_nLevelFrame = 0;
    int m_nHistoryScroll = 0;
    int m_nLifeFrame = 0;
    int m_nGameOverFrame = 0;
    int m_nGainLeft = 0;

    // Hint search state.
    std::wstring m_strPattern;
    int m_nBestScore = -10000;
    std::vector<int> m_best;
};

} // namespace mulblocks
