#pragma once
#include "modules/linkmatch/model/FactsFile.h"
#include "platform/core/RandomSource.h"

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

enum class Mode { Playing = 0, Reviewing = 1, Over = 2 };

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
LevelRow LevelFor(int level);

// Every item kind k can make, in the order of its draws.
std::vector<Item> ItemsOfKind(int kind);
// One item of kind k, drawn as the game draws it.
Item DrawItem(int kind, RandomSource& random);

// Row pitch and the y of row i's dots for a board of n pairs.
int RowPitch(int pairs);
int RowY(int pairs, int row);

namespace sound {
inline constexpr const wchar_t* kDrop = L".\\wav\\dropline.wav";
inline constexpr const wchar_t* kCancel = L".\\wav\\cancelline.wav";
inline constexpr const wchar_t* kWin = L".\\wav\\win.wav";
inline constexpr const wchar_t* kCount = L".\\wav\\di.wav";
} // namespace sound

inline constexpr const wchar_t* kNoHintMessage = L"分数不足，无法提示！";

// What the game asks of its screen.
class LinkGameCallbacks {
public:
    virtual ~LinkGameCallbacks() = default;
    // Redraws the board and the status line, or the status line only.
    virtual void Repaint(bool statusOnly) = 0;
    virtual void Play(const std::wstring& sound, bool loop) = 0;
    virtual void StopSound() = 0;
    virtual void Pause(int milliseconds) = 0;
    virtual void StartCountdown() = 0; // one tick a second
    virtual void StopCountdown() = 0;
    virtual void ShowMessage(const std::wstring& text) = 0;
    virtual bool AskRestart() = 0;
    virtual void EnableHint(bool enable) = 0;
    virtual void SetNextLook(bool next) = 0;
    virtual void FillReference(const std::vector<ReferenceRow>& rows) = 0;
    virtual void ClearReference() = 0;
    // Carries the demonstration pointer to a point, one eased step every
    // stepMs; while a line hangs from a dot it follows the pointer.
    virtual void GlidePointer(Point to, int stepMs) = 0;
    // The demonstration is over: its pointer goes away.
    virtual void EndGlide() = 0;
    // No dot marked, the ordinary arrow.
    virtual void ClearHover() = 0;
    // The swing of a perfect board.
    virtual void Celebrate() = 0;
    // Asked between the answers of a review: true once the child pressed a
    // key or left the program, and the remaining answers show at once.
    virtual bool ReviewInterrupted() = 0;
    // For the learning record: a board was laid out; its time is up or every
    // pair is joined, with the child's lines still standing; its count is done.
    virtual void BoardStarted() {}
    virtual void BoardEnding() {}
    virtual void BoardEnded(bool /*perfect*/) {}
};

class LinkGame {
public:
    LinkGame(LinkGameCallbacks& callbacks, RandomSource& random);

    // A fresh game: level 1, 200 points, the first board.
    void Start();
    void NewBoard();
    // Left button down and up; StartDrag says whether a dot was hit.
    bool StartDrag(Point point);
    void EndDrag(Point point);
    void CancelDrag();
    void Tick();
    // The hint button; the review runs its own hints.
    void Hint();
    void EndBoard();
    // The restart / next button.
    void Restart();

    // Dots: the row under a point, or kNone.
    int LeftDotAt(Point point) const;
    int RightDotAt(Point point) const;
    Point LeftDot(int row) const { return m_leftDots[row]; }
    Point RightDot(int row) const { return m_rightDots[row]; }
    // The celebration swings the dots; they stay put until the next board.
    void MoveLeftDot(int row, Point at) { m_leftDots[row] = at; }
    void MoveRightDot(int row, Point at) { m_rightDots[row] = at; }

    int Level() const { return m_nLevel; }
    int Score() const { return m_nScore; }
    int SecondsLeft() const { return m_nSeconds; }
    int Pairs() const { return m_nPairs; }
    int Pitch() const { return RowPitch(m_nPairs); }
    Mode GameMode() const { return m_mode; }
    const std::wstring& LeftText(int row) const { return m_leftTexts[row]; }
    const std::wstring& RightText(int row) const { return m_rightTexts[row]; }
    int Key(int rightRow) const { return m_key[rightRow]; }
    int Connection(int rightRow) const { return m_connections[rightRow]; }
    bool RightCorrect(int row) const { return m_rightCorrect[row]; }
    bool LeftCorrect(int row) const { return m_leftCorrect[row]; }
    bool HintUsed() const { return m_bHintUsed; }
    bool IsDragging() const { return m_nDragRow != kNone; }
    bool DragFromLeft() const { return m_bDragFromLeft; }
    int DragRow() const { return m_nDragRow; }
    Point DragDot() const;
    // The line hanging from the dragged dot is red in the review.
    bool DragIsCorrect() const;
    bool IsLeftJoined(int row) const;
    bool AllJoined() const;

    // Test seams.
    void SetLevel(int level) { m_nLevel = level; }
    void SetScore(int score) { m_nScore = score; }
    void SetSecondsLeft(int seconds) { m_nSeconds = seconds; }
    void SetFactsPath(const std::string& path) { m_strFactsPath = path; }

private:
    Item MakeItem(int kind, const std::vector<std::wstring>& takenValues);
    void Shuffle();
    void LayOutDots();
    void EndDragHere(int leftRow, int rightRow, int pauseMs);
    int NextHintRow() const;
    void RunHint(int rightRow);
    void Review(int misses);
    void CountUp(int times, int points, bool secondsToo, int pauseMs);
    int Draw(int n) { return m_random.next() % n; }

    LinkGameCallbacks& m_callbacks;
    RandomSource& m_random;
    std::string m_strFactsPath = "memorylink.ini";

    int m_nLevel = 0;
    int m_nScore = kStartScore;
    int m_nSeconds = 0;
    int m_nPairs = 0;
    Mode m_mode = Mode::Over;
    std::vector<std::wstring> m_leftTexts, m_rightTexts;
    std::vector<int> m_key, m_connections;
    std::vector<bool> m_rightCorrect, m_leftCorrect;
    std::vector<Point> m_leftDots, m_rightDots;
    int m_nDragRow = kNone;
    bool m_bDragFromLeft = false;
    bool m_bHintUsed = false;
};

} // namespace linkmatch
