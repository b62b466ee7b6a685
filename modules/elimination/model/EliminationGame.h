#pragma once
#include "platform/core/Flags.h"
#include "platform/core/RandomSource.h"
#include "platform/core/SoundId.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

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
constexpr int kMaxBlocks = 20;    // blocks in one expression
constexpr int kMaxDigits = 5;     // digits in one number of an expression
constexpr int kAddedAtOnce = 10;  // blocks one press of "add blocks" places at most
constexpr int kPictureCount = 21; // board pictures, one chosen per game
constexpr int kLastSecond = 5999; // 99:59, where the clock stops

// The game's clocks: the time it shows, and the short wait between the last
// digit leaving the board and the end of the game.
enum class Clock {
    Seconds,
    GameEnd
};

// Block characters in the order of the counts; 0 is an empty cell.
inline constexpr char kBlockChars[] = "0123456789+-*/()";
constexpr int kCharCount = 16;
constexpr int kDigitKinds = 10;

constexpr bool isDigit(char block) { return block >= '0' && block <= '9'; }
// Index of a block character in the counts; -1 for anything else.
int charIndex(char block);

enum class Side {
    Upper,
    Lower
};
// Which expression a block is in.
enum class Mark {
    Free,
    Upper,
    Lower
};
constexpr Mark markOf(Side side) { return side == Side::Upper ? Mark::Upper : Mark::Lower; }

// The regions of the screen a repaint names.
enum class Part : unsigned {
    Board = 1u << 0, // with the hint pointers over its first row
    Status = 1u << 1,
    DigitCounts = 1u << 2,
    SymbolCounts = 1u << 3,
    LastEquation = 1u << 4,
    Upper = 1u << 5, // the upper expression
    Lower = 1u << 6,
    Help = 1u << 7,
};

using Parts = pebble::Flags<Part>;
constexpr Parts operator|(Part a, Part b) { return Parts(a) | Parts(b); }

// The board and every panel the game changes (all but the help).
inline constexpr Parts kGameParts = Part::Board | Part::Status | Part::DigitCounts | Part::SymbolCounts
    | Part::LastEquation | Part::Upper | Part::Lower;

namespace text {
inline constexpr const wchar_t* kWon = L"恭喜你完成了！";
inline constexpr const wchar_t* kWonCaption = L"庆祝";
inline constexpr const wchar_t* kHintFailed
    = L"自动搜索能力有限，无法寻找等式，看你的了！\n\r你可以适当增加方块以便继续游戏。";
inline constexpr const wchar_t* kHintCaption = L"提示";
} // namespace text

// What the game asks of its screen.
class EliminationCallbacks {
public:
    virtual ~EliminationCallbacks() = default;
    virtual void repaint(Parts parts) = 0;
    virtual void play(SoundId sound) = 0;
    virtual void startClock(Clock clock, int milliseconds) = 0;
    virtual void stopClock(Clock clock) = 0;
    // Leaves what was repainted on show for a while, then goes on with next.
    // The game changes nothing in between; the screen takes no moves then.
    virtual void pause(int milliseconds, std::function<void()> next) = 0;
    // "Restart while a game is running?" true for yes.
    virtual bool askRestart() = 0;
    virtual void message(const std::wstring& text, const std::wstring& caption) = 0;
    // A click of the hint on a cell, handled exactly like the child's own
    // (left button for the upper side, right for the lower).
    virtual void click(int column, int row, Side side) = 0;
    // For the learning record: an equation left the board (byHint: the
    // hint's, which scores nothing); every digit is gone.
    virtual void equationCleared(const std::wstring& /*equation*/, bool /*byHint*/) {}
    virtual void gameWon() {}
};

class EliminationGame {
public:
    using Counts = std::array<int, kCharCount>;

    EliminationGame(EliminationCallbacks& callbacks, RandomSource& random);

    void newGame();
    // The same with known blocks, one text per row, "." for an empty cell
    // (a text shorter than ten leaves the rest of its row empty).
    void newGame(const std::array<std::string, kRows>& rows);
    void addBlocks();
    void selectBlock(int column, int row, Side side);
    void clearSide(Side side);
    // Clicks an equation for the child, a pause after each block: 100 points,
    // and neither its clicks nor its equation count for the score.
    void hint();
    void tick(Clock clock);

    // A random block drawn from the 1-in-28 table.
    char randomBlock();

    // What the screen shows.
    char block(int column, int row) const { return m_board[column][row]; }
    Mark mark(int column, int row) const { return m_mark[column][row]; }
    // Position of the block in its expression, -1 when free.
    int order(int column, int row) const;
    // Whether the block is the last one added to its expression.
    bool isLastOfSide(int column, int row) const;
    const std::wstring& text(Side side) const { return of(side).text; }
    int count(Side side) const { return of(side).count; }
    const std::wstring& lastEquation() const { return m_lastEquation; }
    const Counts& blockCounts() const { return m_counts; }
    int digitTotal() const;
    int score() const { return m_score; }
    int seconds() const { return m_seconds; }
    int operations() const { return m_operations; }
    int eliminated() const { return m_eliminated; }
    int digitBlocksLeft() const { return m_digitBlocksLeft; }
    int background() const { return m_background; }
    bool hintActive() const { return m_hintActive; }
    // Every digit is gone; the game ends when its short wait is over.
    bool isEnding() const { return m_ending; }

private:
    // One of the two expressions: its text in clicking order, the number of
    // its blocks and each cell's position in it (-1 when not in it).
    struct Selection {
        std::wstring text;
        int count = 0;
        std::array<std::array<int, kRows>, kColumns> order{};
    };
    Selection& of(Side side) { return side == Side::Upper ? m_upper : m_lower; }
    const Selection& of(Side side) const { return side == Side::Upper ? m_upper : m_lower; }

    void startGame();
    void forgetSelections();
    // Whether the expressions make an equation; if so it leaves after a pause.
    bool tryEliminate();
    void eliminate();
    void endGame();
    // Releases every block of one side; the number released.
    int release(Side side);
    void countClick();
    void placeBlock(int column, int row, char block);
    int draw(int n) { return m_random.next() % n; }

    // After letting go of the selections: looks for an equation and clicks it.
    void findHint();
    // The two expressions; false when the hint has to give up.
    bool hintFirstExpression(Counts& copy, std::string& first);
    bool hintSecondExpression(const Counts& copy, const std::string& first, std::string& second);
    // Clicks the blocks of an expression on one side from the at-th on, then
    // goes on with next; ends the hint instead once a block is missing or the
    // expressions were eliminated on the way.
    void hintClick(std::string expression, Side side, size_t at, int eliminatedBefore, std::function<void()> next);
    // The first block of that character in no expression; -1, -1 when none.
    std::pair<int, int> firstFreeBlock(char block) const;
    void hintFailed();
    void endHint() { m_hintActive = false; }

    EliminationCallbacks& m_callbacks;
    RandomSource& m_random;

    std::array<std::array<char, kRows>, kColumns> m_board{};
    std::array<std::array<Mark, kRows>, kColumns> m_mark{};
    Selection m_upper;
    Selection m_lower;
    std::wstring m_lastEquation;
    Counts m_counts{};
    int m_score = 0;
    int m_seconds = 0;
    int m_operations = 0;
    int m_eliminated = 0;
    int m_digitBlocksLeft = 100;
    int m_background = 0;
    bool m_hintActive = false;
    bool m_ending = false;
};

} // namespace elimination
