#pragma once
#include "MatchGrid.h"
#include "MatchLevels.h"
#include "PuzzleMaker.h"
#include "platform/core/RandomSource.h"
#include "platform/core/SoundId.h"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The matchstick puzzle game: a false equation of sticks, made from the
// level's settings, to be made true by moving a given number of sticks one at
// a time. Five solves raise the level; moves can be undone and redone, the
// start peeked at, and a token spent to have the solution shown (a shown
// solution scores nothing and is no solve).
namespace matchstick {

constexpr int kMaxCells = 10;
constexpr int kScratchCell = kMaxCells; // working out the answer patterns
constexpr int kStartTokens = 3;

// A stick place of a cell; cell -1 is none.
struct StickRef {
    int cell = -1;
    int place = -1;
    bool isNone() const { return cell < 0; }
    bool operator==(const StickRef&) const = default;
};

struct MoveRecord {
    StickRef source;
    StickRef target;
    bool isEmpty() const { return source.isNone(); }
};

// The stick-to-place pairs that turn the starting position into the answer.
struct SolutionMove {
    StickRef from;
    StickRef to;
};

// How one puzzle ended, for the learning record.
struct PuzzleOutcome {
    int level = 1;
    std::string puzzle;                 // the false equation it started as
    std::string truth;                  // a true equation it can become
    std::vector<std::string> equations; // what the sticks spelt after each move
    int movesAllowed = 0;
    int moves = 0; // moves standing at the end
    bool solved = false;
    bool peeked = false; // looked back at the start
    bool shown = false;  // a token was spent on the solution
};

// What the game asks of its screen.
class MatchPuzzleCallbacks {
public:
    virtual ~MatchPuzzleCallbacks() = default;
    virtual void redraw() = 0;
    virtual void enableUndo(bool enable) = 0;
    virtual void enableRedo(bool enable) = 0;
    virtual void enableDemonstration(bool enable) = 0;
    // The restart button's look: "next" after a solve, "restart" otherwise.
    virtual void showNextLook(bool next) = 0;
    virtual bool askRestart() = 0;
    virtual void play(SoundId sound) = 0;
    virtual void startLevelRise() = 0;
    // A puzzle solved without a level rise (whose banner is its praise):
    // praise the child can see without sound.
    virtual void celebrateSolve() {}
    // A level of the file makes no puzzle; the message names file and level.
    virtual void reportUnusableLevel(const std::wstring& message) = 0;
    // A puzzle was solved, or left unsolved for another one.
    virtual void puzzleFinished(const PuzzleOutcome& /*outcome*/) {}
};

class MatchPuzzle {
public:
    MatchPuzzle(MatchPuzzleCallbacks& callbacks, RandomSource& random, LevelFile levels);

    // Every cell gets hit areas from the factory (the screen's).
    void setHitAreaFactory(const std::function<std::unique_ptr<CellHitAreas>()>& factory);
    void setLevels(LevelFile levels) { m_levels = std::move(levels); }

    void newGame();
    // Makes and lays out a puzzle for the current level; false (after the
    // report) when no level gives one.
    bool loadPuzzle();
    // Shows a given puzzle made from a given true equation (same length).
    void setPuzzle(const std::string& puzzle, const std::string& truth, int movesAllowed);

    bool pickStick(StickRef stick);
    void dropStick(StickRef target);
    void undo();
    void redo();
    void peekStart();
    void peekEnd();
    void nextPuzzle();
    // Spends a demonstration token; false when none is left. The moves that
    // follow are the demonstration's: they cost nothing and their solve earns
    // nothing.
    bool useDemonstration();
    std::vector<SolutionMove> solutionMoves() const;
    // Tells puzzleFinished of a puzzle still open (the screen is closing).
    void leaveOpenPuzzle();

    // Pointer rules over the laid-out cells.
    StickRef stickToTakeAt(MPoint point) const;
    StickRef emptyPlaceAt(MPoint point) const; // takes the held kind for the centre circle
    // While a stick is held: an empty place under the pointer gives the held
    // stick its kind. Returns that place, or none.
    StickRef hoverWhileHolding(MPoint point);
    // Whether the mouse may pick, hover or drop now.
    bool acceptsSticks() const { return !m_peeking && m_movesMade < m_movesAllowed && !m_solved; }

    int cellCount() const { return m_cellCount; }
    MatchGrid& cell(int index) { return m_cells[index]; }
    const MatchGrid& cell(int index) const { return m_cells[index]; }
    int equalsIndex() const { return m_equalsIndex; }
    MPoint equalsPosition() const { return m_equals; }
    const std::string& answerPattern(int cell) const { return m_answerPatterns[cell]; }

    int level() const { return m_level; }
    int solvedCount() const { return m_solvedCount; }
    int puzzleNumber() const { return m_solvedCount + 1; }
    int score() const { return m_score; }
    int tokens() const { return m_tokens; }
    int movesAllowed() const { return m_movesAllowed; }
    int movesMade() const { return m_movesMade; }
    const MoveRecord& moveRecord(int index) const { return m_records[index]; }
    bool isSolved() const { return m_solved; }
    // A token was spent on the puzzle on the table.
    bool isShown() const { return m_outcome.shown; }
    bool isHolding() const { return !m_held.isNone(); }
    int heldKind() const { return m_heldKind; }
    StickRef heldSource() const { return m_held; }
    bool isPeeking() const { return m_peeking; }
    // The equation the sticks spell now ("5+4=6"; a blank for a cell that spells nothing).
    std::string shownEquation() const;

private:
    void resetGame();
    bool makePuzzleAt(int level, std::wstring& error);
    void layOut(const std::string& puzzle);
    void returnHeldStick();
    void checkSuccess();
    void finishPuzzle(bool solved);
    void setStick(StickRef stick, bool present) { m_cells[stick.cell].setStick(stick.place, present); }

    MatchPuzzleCallbacks& m_callbacks;
    RandomSource& m_random;
    LevelFile m_levels;
    PuzzleMaker m_maker;

    std::array<MatchGrid, kMaxCells + 1> m_cells;
    int m_cellCount = 0;
    int m_equalsIndex = 0;
    MPoint m_equals;
    std::array<std::string, kMaxCells> m_answerPatterns;

    int m_level = 1;
    int m_lastGoodLevel = 0; // 0 while no level has made a puzzle
    int m_solvedCount = 0;
    int m_score = 0;
    int m_tokens = kStartTokens;
    int m_movesAllowed = 0;
    int m_movesMade = 0;
    std::array<MoveRecord, kMostMoves> m_records;
    StickRef m_held;
    int m_heldKind = -1;
    bool m_solved = false;
    bool m_peeking = false;
    int m_peeked = 0;                  // moves taken back by the peek in progress
    std::set<std::wstring> m_reported; // unusable levels already told
    PuzzleOutcome m_outcome;           // of the puzzle on the table
    bool m_finishTold = true;
};

} // namespace matchstick
