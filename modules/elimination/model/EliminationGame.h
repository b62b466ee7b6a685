#pragma once
#include "platform/core/RandomSource.h"

#include <array>
#include <string>

// The equation elimination game: a board of 10 x 10 blocks, each a digit or
// one of + - * / ( ). Left clicks build the upper expression, right clicks the
// lower one; when both have the same exact value, differ in text and are not
// zero, their blocks leave the board and score. Clearing every digit block
// wins the game.
//
// Cells are addressed by column c and row r (0-9); wherever the game walks
// the board it goes column by column, each from the top down.

namespace elimination {

constexpr int kColumns = 10;
constexpr int kRows = 10;
constexpr int kMaxBlocks = 20;       // blocks in one expression
constexpr int kMaxDigits = 5;        // digits in one number of an expression
constexpr int kAddedAtOnce = 10;     // blocks one press of "add blocks" places at most
constexpr int kPictureCount = 21;    // board pictures, one chosen per game
constexpr int kLastSecond = 5999;    // 99:59, where the clock stops

constexpr int kClockTimer = 1;
constexpr int kEndTimer = 2;

// Block characters in the order of the counts; 0 is an empty cell.
inline constexpr char kBlockChars[] = "0123456789+-*/()";
constexpr int kCharCount = 16;
constexpr int kDigitKinds = 10;

constexpr bool IsDigit(char block) { return block >= '0' && block <= '9'; }
// Index of a block character in the counts; -1 for anything else.
int CharIndex(char block);

enum class Side { Upper = 1, Lower = 2 };

namespace sound {
inline constexpr const wchar_t* kSelect = L".\\wav\\select.wav";
inline constexpr const wchar_t* kAdd = L".\\wav\\add.wav";
inline constexpr const wchar_t* kClear = L".\\wav\\clear.wav";
inline constexpr const wchar_t* kReturn = L".\\wav\\return.wav";
inline constexpr const wchar_t* kWin = L".\\wav\\win.wav";
} // namespace sound

namespace text {
inline constexpr const wchar_t* kWon = L"恭喜你完成了！";
inline constexpr const wchar_t* kWonCaption = L"庆祝";
inline constexpr const wchar_t* kHintFailed =
    L"自动搜索能力有限，无法寻找等式，看你的了！\n\r你可以适当增加方块以便继续游戏。";
inline constexpr const wchar_t* kHintCaption = L"提示";
} // namespace text

// What the game asks of its screen.
class EliminationCallbacks {
public:
    virtual ~EliminationCallbacks() = default;
    // Nine characters, "1" for each region to refresh: board, (unused),
    // status, digit counts, symbol counts, last equation, upper expression,
    // lower expression, help.
    virtual void Repaint(const std::string& mask) = 0;
    virtual void Play(const std::wstring& sound) = 0;
    virtual void StartTimer(int id, int milliseconds) = 0;
    virtual void StopTimer(int id) = 0;
    // A blocking pause; what was repainted before it stays on show.
    virtual void Sleep(int milliseconds) = 0;
    // "Restart while a game is running?" true for yes.
    virtual bool AskRestart() = 0;
    virtual void Message(const std::wstring& text, const std::wstring& caption) = 0;
    // A click of the hint on the centre of a cell, handled exactly like the
    // child's own (left button for the upper side, right for the lower).
    virtual void Click(int column, int row, Side side) = 0;
    // For the learning record: an equation left the board; every digit is gone.
    virtual void EquationCleared(const std::wstring& /*equation*/, bool /*byHint*/) {}
    virtual void GameWon() {}
};

class EliminationGame {
public:
    using Counts = std::array<int, kCharCount>;

    EliminationGame(EliminationCallbacks& callbacks, RandomSource& random);

    void NewGame();
    // The same with known blocks, one text per row, "." for an empty cell
    // (a text shorter than ten leaves the rest of its row empty).
    void NewGame(const std::array<std::string, kRows>& rows);
    void AddBlocks();
    void SelectBlock(int column, int row, Side side);
    void ClearSide(Side side);
    bool TryEliminate();
    void Hint();
    void OnTimer(int id);

    // A random block drawn from the 1-in-28 table.
    char RandomBlock();

    // What the screen shows.
    char Block(int column, int row) const { return m_board[column][row]; }
    // 0 free, 1 in the upper expression, 2 in the lower one.
    int Mark(int column, int row) const { return m_mark[column][row]; }
    // Position of the block in its expression, -1 when free.
    int Order(int column, int row) const;
    // Whether the block is the last one added to its expression.
    bool IsLastOfSide(int column, int row) const;
    const std::wstring& Text(Side side) const { return Of(side).text; }
    int Count(Side side) const { return Of(side).count; }
    const std::wstring& LastEquation() const { return m_strLastEquation; }
    const Counts& BlockCounts() const { return m_counts; }
    int DigitTotal() const;
    int Score() const { return m_nScore; }
    int Seconds() const { return m_nSeconds; }
    int Operations() const { return m_nOperations; }
    int Eliminated() const { return m_nEliminated; }
    int DigitBlocksLeft() const { return m_nDigitBlocksLeft; }
    int Background() const { return m_nBackground; }
    bool HintActive() const { return m_bHintActive; }

private:
    // One of the two expressions: its text in clicking order, the number of
    // its blocks and each cell's position in it (-1 when not in it).
    struct Selection {
        std::wstring text;
        int count = 0;
        std::array<std::array<int, kRows>, kColumns> order{};
    };
    Selection& Of(Side side) { return side == Side::Upper ? m_upper : m_lower; }
    const Selection& Of(Side side) const { return side == Side::Upper ? m_upper : m_lower; }

    void StartGame();
    void ForgetSelections();
    void Eliminate();
    void EndGame();
    // Releases every block of one side; the number released.
    int Release(Side side);
    void PlaceBlock(int column, int row, char block);
    int Draw(int n) { return m_random.next() % n; }

    // The hint's steps; false when the hint has to give up.
    bool HintFirstExpression(Counts& copy, std::string& first);
    bool HintSecondExpression(const Counts& copy, const std::string& first, std::string& second);
    // Clicks the blocks of an expression on one side; false once the
    // expressions were eliminated on the way.
    bool HintClick(const std::string& expression, Side side);
    void HintFailed();

    EliminationCallbacks& m_callbacks;
    RandomSource& m_random;

    std::array<std::array<char, kRows>, kColumns> m_board{};
    std::array<std::array<int, kRows>, kColumns> m_mark{};
    Selection m_upper;
    Selection m_lower;
    std::wstring m_strLastEquation;
    Counts m_counts{};
    int m_nScore = 0;
    int m_nSeconds = 0;
    int m_nOperations = 0;
    int m_nEliminated = 0;
    int m_nDigitBlocksLeft = 100;
    int m_nBackground = 0;
    bool m_bHintActive = false;
};

} // namespace elimination
