#pragma once
#include "modules/linkmatch/model/FactsFile.h"
#include "platform/core/RandomSource.h"
#include "platform/core/SoundId.h"

#include <functional>
#include <string>
#include <vector>

// The link-matching memory game: two columns of items, every item on the left
// has one partner on the right (an expression and its value), and the child
// joins partners with lines before the countdown runs out.
namespace linkmatch {

constexpr int kNone = -1;
constexpr int kLeftDotX = 163;
constexpr int kRightDotX = 387;
constexpr int kDotHitRadius = 6; // a dot is hit closer than this
constexpr int kStartScore = 200;
constexpr int kKindCount = 7;

// Ending: the board is over and its end plays, the lines still as the child
// left them; Reviewing: the answers the child missed are being shown.
enum class Mode {
    Playing,
    Ending,
    Reviewing,
    Over
};

// What a redraw covers: the status line alone, or the board with it.
enum class Redraw {
    Status,
    All
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Item {
    std::wstring expression;
    std::wstring value;
    bool operator==(const Item&) const = default;
};

struct LevelRow {
    int pairs;
    int seconds;
    int kinds; // the kind of each pair is rand() % kinds; 1 means always kind 0, without a draw
};

// The row of the level table for a level index (beyond the table: its last row).
LevelRow levelFor(int level);

// Every item kind k can make, in the order of its draws.
std::vector<Item> itemsOfKind(int kind);
// One item of kind k, drawn as the game draws it.
Item drawItem(int kind, RandomSource& random);

// Row pitch and the y of row i's dots for a board of n pairs.
int rowPitch(int pairs);
int rowY(int pairs, int row);

inline constexpr const wchar_t* kNoHintMessage = L"分数不足，无法提示！";

// What the game asks of its screen.
//
// The game's timed moves (a hint, the end of a board) are written as steps:
// then(), pause(), glidePointer() and celebrate() queue in order and the
// screen plays them one after another from its event loop. A step queued
// from inside a running step runs next, before those queued behind it, as a
// nested call would. The game changes its state only inside its steps, so
// the state always matches what the child sees; a screen without time (a
// test) runs each step at once.
class LinkGameCallbacks {
public:
    virtual ~LinkGameCallbacks() = default;
    virtual void redraw(Redraw what) = 0;
    virtual void play(SoundId sound, bool loop) = 0;
    virtual void stopSound() = 0;
    virtual void startCountdown() = 0; // one tick a second
    virtual void stopCountdown() = 0;
    virtual void showMessage(const std::wstring& text) = 0;
    virtual bool askRestart() = 0;
    virtual void enableHint(bool enable) = 0;
    // The restart button's look: "next" once a board is won.
    virtual void showNextLook(bool next) = 0;
    virtual void fillReference(const std::vector<ReferenceRow>& rows) = 0;
    virtual void clearReference() = 0;
    // No dot marked, the ordinary arrow.
    virtual void clearHover() = 0;
    // The demonstration is over: its pointer goes away.
    virtual void endGlide() = 0;
    // Asked between the answers of a review: true once the child pressed a
    // key or left the program since the board ended, and the remaining
    // answers show at once.
    virtual bool reviewInterrupted() = 0;

    virtual void then(std::function<void()> step) = 0;
    virtual void pause(int milliseconds) = 0;
    // Carries the demonstration pointer to a point, one eased step every
    // stepMs; while a line hangs from a dot it follows the pointer.
    virtual void glidePointer(Point to, int stepMs) = 0;
    // The swing of a perfect board.
    virtual void celebrate() = 0;

    // For the learning record: a board was laid out; its time is up or every
    // pair is joined, with the child's lines still standing; its count is done.
    // A line the child joined came off again (picked up at either end).
    virtual void lineTakenOff(int /*leftRow*/, int /*rightRow*/) {}
    virtual void boardStarted() {}
    virtual void boardEnding() {}
    virtual void boardEnded(bool /*perfect*/) {}
};

class LinkGame {
public:
    LinkGame(LinkGameCallbacks& callbacks, RandomSource& random);

    // A fresh game: level 1, 200 points, the first board.
    void start();
    void newBoard();
    // Left button down and up; startDrag says whether a dot was hit.
    bool startDrag(Point point);
    void endDrag(Point point);
    void cancelDrag();
    void tick();
    // The hint button; the review runs its own hints.
    void hint();
    // The restart / next button.
    void restart();

    // Dots: the row under a point, or kNone.
    int leftDotAt(Point point) const;
    int rightDotAt(Point point) const;
    Point leftDot(int row) const { return m_leftDots[row]; }
    Point rightDot(int row) const { return m_rightDots[row]; }
    // The celebration swings the dots; they stay put until the next board.
    void moveLeftDot(int row, Point at) { m_leftDots[row] = at; }
    void moveRightDot(int row, Point at) { m_rightDots[row] = at; }

    int level() const { return m_level; }
    int score() const { return m_score; }
    int secondsLeft() const { return m_seconds; }
    int pairs() const { return m_pairs; }
    int pitch() const { return rowPitch(m_pairs); }
    Mode mode() const { return m_mode; }
    const std::wstring& leftText(int row) const { return m_leftTexts[row]; }
    const std::wstring& rightText(int row) const { return m_rightTexts[row]; }
    int key(int rightRow) const { return m_key[rightRow]; }
    int connection(int rightRow) const { return m_connections[rightRow]; }
    // The line at right row r was drawn by a hint (it earns nothing).
    bool hinted(int rightRow) const { return m_hinted[rightRow]; }
    // Some line of the board standing right was the hint's.
    bool anyHinted() const;
    bool rightCorrect(int row) const { return m_rightCorrect[row]; }
    bool leftCorrect(int row) const { return m_leftCorrect[row]; }
    bool isDragging() const { return m_dragRow != kNone; }
    bool dragFromLeft() const { return m_dragFromLeft; }
    int dragRow() const { return m_dragRow; }
    Point dragDot() const;
    // The line hanging from the dragged dot is red in the review.
    bool dragIsCorrect() const;
    bool isLeftJoined(int row) const;
    bool allJoined() const;

    // Test seams.
    void setLevel(int level) { m_level = level; }
    void setScore(int score) { m_score = score; }
    void setSecondsLeft(int seconds) { m_seconds = seconds; }
    void setFactsPath(const std::string& path) { m_factsPath = path; }

private:
    Item makeItem(int kind, const std::vector<std::wstring>& takenValues);
    void shuffle();
    void layOutDots();
    void dropLine(int leftRow, int rightRow);
    int nextHintRow() const;
    void demonstrate(int rightRow, bool byHint);
    void endBoard(int lingerMs);
    void showBoardResult();
    void takeOffWrongLines();
    void reviewFrom(int shown, int misses);
    void countScore(bool perfect, bool helped, int misses);
    void countUp(int times, int points, bool secondsToo, int pauseMs);
    void finishBoard(bool perfect);
    int draw(int n) { return m_random.next() % n; }

    LinkGameCallbacks& m_callbacks;
    RandomSource& m_random;
    std::string m_factsPath = "memorylink.ini";

    int m_level = 0;
    int m_score = kStartScore;
    int m_seconds = 0;
    int m_pairs = 0;
    Mode m_mode = Mode::Over;
    std::vector<std::wstring> m_leftTexts, m_rightTexts;
    std::vector<int> m_key, m_connections;
    std::vector<bool> m_rightCorrect, m_leftCorrect;
    std::vector<bool> m_hinted; // by right row
    std::vector<Point> m_leftDots, m_rightDots;
    int m_dragRow = kNone;
    bool m_dragFromLeft = false;
};

} // namespace linkmatch
