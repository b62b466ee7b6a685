#pragma once
#include "platform/core/RandomSource.h"

#include <array>
#include <string>
#include <vector>

// The 24 card game: a shuffled deck dealt four cards at a time; the child
// carries the cards and operator tiles into eleven expression slots until the
// expression is worth 24, or claims that the deal has no solution.
//
// Item codes: 0-51 playing cards (value code / 4 + 1, suit code % 4),
// 60-65 operator tiles (+ - * / ( )), -1 nothing.
// Places: 0-3 card places, 4-14 expression slots, 15-20 operator tiles.

namespace cards {

constexpr int kNothing = -1;
constexpr int kProblemCount = 13;
constexpr int kDeckSize = 52;
constexpr int kCardPlaceCount = 4;
constexpr int kSlotCount = 11;
constexpr int kTileCount = 6;
constexpr int kFirstSlot = 4;
constexpr int kFirstTile = 15;
constexpr int kPlaceCount = 21;
constexpr int kFirstTileItem = 60;

constexpr int kClockTimer = 1;
constexpr int kCelebrationTimer = 2;
constexpr int kDealPromptTimer = 3;

constexpr bool IsCard(int item) { return item >= 0 && item <= 53; }
constexpr int CardValue(int card) { return card / 4 + 1; }
constexpr bool IsCardPlace(int place) { return place >= 0 && place < kFirstSlot; }
constexpr bool IsSlot(int place) { return place >= kFirstSlot && place < kFirstTile; }
constexpr bool IsTile(int place) { return place >= kFirstTile && place < kPlaceCount; }

// Sound files, in the program's own spelling.
namespace sound {
inline constexpr const wchar_t* kDeal = L".\\wav\\outcard.wav";
inline constexpr const wchar_t* kPickUp = L".\\wav\\down.wav";
inline constexpr const wchar_t* kDropRight = L".\\wav\\dropright.wav";
inline constexpr const wchar_t* kDropWrong = L".\\wav\\dropwrong.wav";
inline constexpr const wchar_t* kReturn = L".\\wav\\return.wav";
inline constexpr const wchar_t* kWrongClaim = L".\\wav\\wrong.wav";
} // namespace sound

// What the game asks of its screen.
class CardGameCallbacks {
public:
    virtual ~CardGameCallbacks() = default;
    // Six characters naming the regions to refresh: score, table, list,
    // expression band, help panel, and a place character for the highlight.
    virtual void Repaint(const std::string& mask) = 0;
    virtual void Play(const std::wstring& sound) = 0;
    virtual void StartTimer(int id, int milliseconds) = 0;
    virtual void StopTimer(int id) = 0;
    // "Restart while a game is running?" true for yes.
    virtual bool AskRestart() = 0;
    // A problem was judged right: hide the command buttons, start the show.
    virtual void BeginCelebration() = 0;
    // The demonstration has picked up the item of `source`; show it travel
    // to `destination` the way a mouse drag would. The game drops it after.
    virtual void AnimateCarry(int source, int destination) = 0;
    // The demonstration waits between two carries.
    virtual void Pause(int milliseconds) = 0;
    // A deal was judged: right (an expression worth the target, or a true
    // "no solution"), wrong (a false "no solution"), or solved by the demonstration.
    virtual void ProblemJudged(int /*index*/, bool /*demonstrated*/) {}
};

struct CardProblem {
    std::array<int, kCardPlaceCount> cards{kNothing, kNothing, kNothing, kNothing};
    std::array<int, kCardPlaceCount> values{};
    std::array<int, kSlotCount> expression{kNothing, kNothing, kNothing, kNothing, kNothing, kNothing,
                                           kNothing, kNothing, kNothing, kNothing, kNothing};
    int verdict = 0;      // 0 open, 1 right, -1 wrong
    int answerCount = -1; // -1 not worked out yet
    std::vector<std::wstring> answers; // display form, "8 ÷ ( 3 - 8 ÷ 3 ) = 24"

    bool IsOpen() const { return verdict == 0; }
};

class CardGame {
public:
    CardGame(CardGameCallbacks& callbacks, RandomSource& random);

    void NewGame();
    // The same with a deck in a known order (the next card dealt is the last).
    void NewGame(const std::array<int, kDeckSize>& deck);
    void Deal();
    void SelectProblem(int index);
    void PickUp(int place);
    void Drop(int place); // kNothing when released over no place
    void QuickMove(int place);
    void Restore();
    void ClaimNoSolution();
    void PlayDemonstration();
    void CheckExpression();
    void OnTimer(int id);
    bool IsGameInProgress() const { return m_nCorrect + m_nWrong < kProblemCount; }

    // The answers of a problem: the solver's list or, when its filter left
    // nothing although the target can be reached, the reaching expressions it
    // dropped, in the order found. Empty only when the target is out of reach.
    static std::vector<std::wstring> SolverAnswers(const std::array<int, kCardPlaceCount>& values, int target);
    // The same in display form.
    static std::vector<std::wstring> AnswersFor(const std::array<int, kCardPlaceCount>& values, int target);
    static std::wstring DisplayForm(const std::wstring& answer, int target);
    // The place a demonstration takes the item for one token of an answer.
    int DemonstrationSource(const std::wstring& token) const;

    // What the screen shows.
    const std::array<int, kDeckSize>& Deck() const { return m_deck; }
    int CardsLeft() const { return m_nCardsLeft; }
    int LastProblem() const { return m_nLastProblem; }
    int CurrentProblemIndex() const { return m_nCurrentProblem; }
    const CardProblem& Problem(int index) const { return m_problems[index]; }
    bool HasCurrentProblem() const { return m_nCurrentProblem >= 0; }
    bool IsCurrentOpen() const { return HasCurrentProblem() && Current().IsOpen(); }
    const CardProblem& Current() const { return m_problems[m_nCurrentProblem]; }
    int ItemAt(int place) const; // kNothing when there is no current problem
    int Target() const { return m_nTarget; }
    const std::wstring& ExpressionText() const { return m_strExpression; }
    const std::wstring& ResultText() const { return m_strResult; }
    int Seconds() const { return m_nSeconds; }
    int Moves() const { return m_nMoves; }
    int Correct() const { return m_nCorrect; }
    int Wrong() const { return m_nWrong; }
    int Score() const { return (m_nCorrect - m_nWrong) * 100 - m_nMoves; }
    bool IsCarrying() const { return m_nDragSource != kNothing; }
    int DragSource() const { return m_nDragSource; }
    int DragItem() const { return m_nDragItem; }

private:
    CardProblem& Cur() { return m_problems[m_nCurrentProblem]; }
    int& Slot(int place);
    int DealtCard(int problem, int i) const { return m_deck[kDeckSize - 1 - 4 * problem - i]; }
    int FirstEmptySlot() const;
    int FirstEmptyCardPlace() const;
    void Shuffle();
    void StartGame();
    void JudgeRight(); // counts the answer and starts the celebration
    void PutDown(int place);
    void ReturnCarried();
    int Draw(int n) { return m_random.next() % n; }

    CardGameCallbacks& m_callbacks;
    RandomSource& m_random;

    std::array<int, kDeckSize> m_deck{};
    int m_nCardsLeft = kDeckSize;
    int m_nLastProblem = kNothing;
    int m_nCurrentProblem = kNothing;
    std::array<CardProblem, kProblemCount> m_problems{};
    int m_nTarget = 24;
    std::wstring m_strExpression;
    std::wstring m_strResult = L"0";
    int m_nSeconds = 0;
    int m_nMoves = 0;
    // A new game object counts as a finished game, so the first NewGame asks nothing.
    int m_nCorrect = kProblemCount;
    int m_nWrong = 0;
    int m_nDragSource = kNothing;
    int m_nDragItem = kNothing;
    bool m_bDemonstrating = false;
};

} // namespace cards
