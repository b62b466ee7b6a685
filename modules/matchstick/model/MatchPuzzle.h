#pragma once
#include "MatchGrid.h"
#include "MatchLevels.h"
#include "PuzzleMaker.h"
#include "platform/core/RandomSource.h"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

// The matchstick puzzle game: a false equation of sticks, made from the
// level's settings, to be made true by moving a given number of sticks one at
// a time. Five solves raise the level; moves can be undone and redone, the
// start peeked at, and a token spent to have the solution shown.
namespace matchstick {

constexpr int kMaxCells = 10;
constexpr int kScratchCell = kMaxCells; // working out the answer patterns
constexpr int kStartTokens = 3;

namespace sound {
inline constexpr const wchar_t* kPickUp = L".\\wav\\pickup.wav";
inline constexpr const wchar_t* kDrop = L".\\wav\\dropdown.wav";
inline constexpr const wchar_t* kLevelRise = L".\\wav\\tada.wav";
inline constexpr const wchar_t* kPraise[6] = {
    L".\\wav\\voice\\good.wav",  L".\\wav\\voice\\goodjob.wav",   L".\\wav\\voice\\verygood.wav",
    L".\\wav\\voice\\great.wav", L".\\wav\\voice\\excellent.wav", L".\\wav\\voice\\zhenbang.wav",
};
} // namespace sound

// A stick place of a cell; cell -1 is none.
struct StickRef {
    int cell = -1;
    int place = -1;
    bool IsNone() const { return cell < 0; }
    bool operator==(const StickRef&) const = default;
};

struct MoveRecord {
    StickRef source;
    StickRef target;
    bool IsEmpty() const { return source.IsNone(); }
};

// The stick-to-place pairs that turn the starting position into the answer.
struct SolutionMove {
    StickRef from;
    StickRef to;
};

// How one puzzle ended, for the learning record.
struct PuzzleOutcome {
    int level = 1;
    std::string puzzle; // the false equation it started as
    std::string truth;  // a true equation it can become
    std::vector<std::string> equations; // what the sticks spelt after each move
    int movesAllowed = 0;
    int moves = 0;      // moves standing at the end
    bool solved = false;
    bool peeked = false; // looked back at the start
    bool shown = false;  // a token was spent on the solution
};

// What the game asks of its screen.
class MatchPuzzleCallbacks {
public:
    virtual ~MatchPuzzleCallbacks() = default;
    virtual void Repaint() = 0;
    virtual void EnableUndo(bool enable) = 0;
    virtual void EnableRedo(bool enable) = 0;
    virtual void EnableDemonstration(bool enable) = 0;
    // The restart button's look: "next" after a solve, "restart" otherwise.
    virtual void ShowNextLook(bool next) = 0;
    virtual bool AskRestart() = 0;
    virtual void Play(const std::wstring& sound) = 0;
    virtual void StartLevelRise() = 0;
    // A puzzle solved without a level rise (whose banner is its praise):
    // praise the child can see without sound.
    virtual void CelebrateSolve() {}
    // A level of the file makes no puzzle; the message names file and level.
    virtual void ReportUnusableLevel(const std::wstring& message) = 0;
    // A puzzle was solved, or left unsolved for another one.
    virtual void PuzzleFinished(const PuzzleOutcome& /*outcome*/) {}
};

class MatchPuzzle {
public:
    MatchPuzzle(MatchPuzzleCallbacks& callbacks, RandomSource& random, LevelFile levels);

    // Every cell gets hit areas from the factory (the screen's).
    void SetHitAreaFactory(const std::function<std::unique_ptr<CellHitAreas>()>& factory);
    void SetLevels(LevelFile levels) { m_levels = std::move(levels); }

    void NewGame();
    // Makes and lays out a puzzle for the current level; false (after the
    // report) when no level gives one.
    bool LoadPuzzle();
    // Shows a given puzzle made from a given true equation (same length).
    void SetPuzzle(const std::string& puzzle, const std::string& truth, int movesAllowed);

    bool PickStick(StickRef stick);
    void DropStick(StickRef target);
    void Undo();
    void Redo();
    void PeekStart();
    void PeekEnd();
    void NextPuzzle();
    // Spends a demonstration token; false when none is left.
    bool UseDemonstration();
    std::vector<SolutionMove> SolutionMoves() const;
    // Tells PuzzleFinished of a puzzle still open (the screen is closing).
    void LeaveOpenPuzzle();

    // Pointer rules over the laid-out cells.
    StickRef StickToTakeAt(MPoint point) const;
    StickRef EmptyPlaceAt(MPoint point) const; // takes the held kind for the centre circle
    // While a stick is held: an empty place under the pointer gives the held
    // stick its kind. Returns that place, or none.
    StickRef HoverWhileHolding(MPoint point);
    // Whether the mouse may pick, hover or drop now.
    bool AcceptsSticks() const { return !m_bRightDown && m_nMovesMade < m_nMovesAllowed && !m_bSolved; }

    int CellCount() const { return m_nCellCount; }
    MatchGrid& Cell(int index) { return m_cells[index]; }
    const MatchGrid& Cell(int index) const { return m_cells[index]; }
    int EqualsIndex() const { return m_nEqualsIndex; }
    MPoint EqualsPosition() const { return m_ptEquals; }
    const std::string& AnswerPattern(int cell) const { return m_answerPatterns[cell]; }
    const std::string& TrueEquation() const { return m_strTruth; }

    int Level() const { return m_nLevel; }
    int SolvedCount() const { return m_nSolvedCount; }
    int PuzzleNumber() const { return m_nSolvedCount + 1; }
    int Score() const { return m_nScore; }
    int Tokens() const { return m_nTokens; }
    int MovesAllowed() const { return m_nMovesAllowed; }
    int MovesMade() const { return m_nMovesMade; }
    const MoveRecord& Record(int index) const { return m_records[index]; }
    bool IsSolved() const { return m_bSolved; }
    bool IsHolding() const { return !m_held.IsNone(); }
    int HeldKind() const { return m_nHeldKind; }
    StickRef HeldSource() const { return m_held; }
    bool IsPeeking() const { return m_bRightDown; }
    // The equation the sticks spell now ("5+4=6"; a blank for a cell that spells nothing).
    std::string ShownEquation() const;

private:
    void ResetGame();
    bool MakePuzzleAt(int level, std::wstring& error);
    void LayOut(const std::string& puzzle);
    void ReturnHeldStick();
    void CheckSuccess();
    void FinishPuzzle(bool solved);
    void SetStick(StickRef stick, bool present) { m_cells[stick.cell].SetStick(stick.place, present); }

    MatchPuzzleCallbacks& m_callbacks;
    RandomSource& m_random;
    LevelFile m_levels;
    PuzzleMaker m_maker;

    std::array<MatchGrid, kMaxCells + 1> m_cells;
    int m_nCellCount = 0;
    int m_nEqualsIndex = 0;
    MPoint m_ptEquals;
    std::array<std::string, kMaxCells> m_answerPatterns;
    std::string m_strTruth;

    int m_nLevel = 1;
    int m_nLastGoodLevel = 0; // 0 while no level has made a puzzle
    int m_nSolvedCount = 0;
    int m_nScore = 0;
    int m_nTokens = kStartTokens;
    int m_nMovesAllowed = 0;
    int m_nMovesMade = 0;
    std::array<MoveRecord, kMostMoves> m_records;
    StickRef m_held;
    int m_nHeldKind = -1;
    bool m_bSolved = false;
    bool m_bRightDown = false;
    int m_nPeeked = 0; // moves taken back by the peek in progress
    std::set<std::wstring> m_reported; // unusable levels already told
    PuzzleOutcome m_outcome;           // of the puzzle on the table
    bool m_bFinishTold = true;
};

} // namespace matchstick
