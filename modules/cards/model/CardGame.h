#pragma once
#include "platform/cards/CardCodes.h"
#include "platform/core/Flags.h"
#include "platform/core/RandomSource.h"
#include "platform/core/SoundId.h"

#include <array>
#include <string>
#include <vector>

// The 24 card game: a shuffled deck dealt four cards at a time; the child
// carries the cards and operator tiles into eleven expression slots until the
// expression is worth 24, or claims that the deal has no solution.
//
// Item codes: 0-51 playing cards (see CardCodes.h), 60-65 operator tiles
// (+ - * / ( )), -1 nothing.
// Places: 0-3 card places, 4-14 expression slots, 15-20 operator tiles.

namespace cards {

constexpr int kNothing = -1;
constexpr int kProblemCount = 13;
constexpr int kDeckSize = kCardCount;
constexpr int kCardPlaceCount = 4;
constexpr int kSlotCount = 11;
constexpr int kTileCount = 6;
constexpr int kFirstSlot = 4;
constexpr int kFirstTile = 15;
constexpr int kPlaceCount = 21;
constexpr int kFirstTileItem = 60;

constexpr bool isCard(int item) { return item >= 0 && item <= 53; }
constexpr bool isCardPlace(int place) { return place >= 0 && place < kFirstSlot; }
constexpr bool isSlot(int place) { return place >= kFirstSlot && place < kFirstTile; }
constexpr bool isTile(int place) { return place >= kFirstTile && place < kPlaceCount; }

// The timers the game asks its screen to run.
enum class GameTimer {
    Clock,
    Celebration,
    DealPrompt
};

// The panels of the screen.
enum class Panel : unsigned {
    Score = 1,
    Table = 2,
    List = 4,
    Band = 8,
    Help = 16
};

// A set of panels: those a change shows in.
using Panels = pebble::Flags<Panel>;

constexpr Panels operator|(Panel a, Panel b) { return Panels(a) | b; }

// What the game asks of its screen.
class CardGameView {
public:
    virtual ~CardGameView() = default;
    // Brings the panels named up to date on the screen.
    virtual void showChanges(Panels panels) = 0;
    virtual void play(SoundId sound) = 0;
    virtual void startGameTimer(GameTimer timer, int milliseconds) = 0;
    virtual void stopGameTimer(GameTimer timer) = 0;
    // "Restart while a game is running?" true for yes.
    virtual bool askRestart() = 0;
    // A problem was judged right: hide the command buttons, start the show.
    virtual void beginCelebration() = 0;
    // A deal was judged: right (an expression worth the target, or a true
    // "no solution"), wrong (a false "no solution"), or shown by the demonstration.
    virtual void problemJudged(int /*index*/, bool /*demonstrated*/) {}
};

enum class Verdict {
    Open,
    Right,
    Wrong,
    Shown // the demonstration showed the answer: neither right nor wrong
};

struct CardProblem {
    std::array<int, kCardPlaceCount> cards{kNothing, kNothing, kNothing, kNothing};
    std::array<int, kCardPlaceCount> values{};
    std::array<int, kSlotCount> expression{kNothing, kNothing, kNothing, kNothing, kNothing, kNothing,
                                           kNothing, kNothing, kNothing, kNothing, kNothing};
    Verdict verdict = Verdict::Open;
    int answerCount = -1;              // -1 not worked out yet
    std::vector<std::wstring> answers; // display form, "8 ÷ ( 3 - 8 ÷ 3 ) = 24"

    bool isOpen() const { return verdict == Verdict::Open; }
};

// One step of the demonstration: the item of `source` carried into `destination`.
struct Carry {
    int source = kNothing;
    int destination = kNothing;

    bool operator==(const Carry&) const = default;
};

class CardGame {
public:
    CardGame(CardGameView& view, RandomSource& random);

    void newGame();
    // The same with a deck in a known order (the next card dealt is the last).
    void newGame(const std::array<int, kDeckSize>& deck);
    void deal();
    void selectProblem(int index);
    void pickUp(int place);
    void drop(int place); // kNothing when released over no place
    void quickMove(int place);
    // A tap: the carried item, picked up and put down where it was, moves
    // quickly from there instead (as quickMove of its place does).
    void quickMoveCarried();
    // Takes back the item in the last filled expression slot.
    void takeBackLast();
    void restore();
    void claimNoSolution();
    void checkExpression();
    void timerFired(GameTimer timer);
    bool isGameInProgress() const { return m_correct + m_wrong + m_shown < kProblemCount; }

    // The demonstration puts the cards back and builds the problem's first
    // answer item by item. The screen shows each carry and makes it with
    // pickUp and drop, then calls endDemonstration. Its carries cost no moves
    // and the expression they build is judged shown: no point, no
    // celebration. A problem that cannot reach the target is shown at once
    // and has no carries.
    std::vector<Carry> startDemonstration();
    void endDemonstration() { m_demonstrating = false; }

    // The answers of a problem (the solver's list); empty only when the
    // target is out of reach.
    static std::vector<std::wstring> solverAnswers(const std::array<int, kCardPlaceCount>& values, int target);
    // The same in display form.
    static std::vector<std::wstring> answersFor(const std::array<int, kCardPlaceCount>& values, int target);
    static std::wstring displayForm(const std::wstring& answer, int target);
    // The place a demonstration takes the item for one token of an answer.
    int demonstrationSource(const std::wstring& token) const;

    // What the screen shows.
    const std::array<int, kDeckSize>& deck() const { return m_deck; }
    int cardsLeft() const { return m_cardsLeft; }
    int lastProblem() const { return m_lastProblem; }
    int currentProblemIndex() const { return m_currentProblem; }
    const CardProblem& problem(int index) const { return m_problems[index]; }
    bool hasCurrentProblem() const { return m_currentProblem >= 0; }
    bool isCurrentOpen() const { return hasCurrentProblem() && current().isOpen(); }
    const CardProblem& current() const { return m_problems[m_currentProblem]; }
    int itemAt(int place) const; // kNothing when there is no current problem
    int target() const { return m_target; }
    const std::wstring& expressionText() const { return m_expression; }
    const std::wstring& resultText() const { return m_result; }
    int seconds() const { return m_seconds; }
    int moves() const { return m_moves; }
    int correct() const { return m_correct; }
    int wrong() const { return m_wrong; }
    int shown() const { return m_shown; }
    int score() const { return (m_correct - m_wrong) * 100 - m_moves; }
    bool isCarrying() const { return m_dragSource != kNothing; }
    int dragSource() const { return m_dragSource; }
    int dragItem() const { return m_dragItem; }

private:
    CardProblem& mutableCurrent() { return m_problems[m_currentProblem]; }
    int& holder(int place);
    int dealtCard(int problem, int i) const { return m_deck[kDeckSize - 1 - 4 * problem - i]; }
    int firstEmptySlot() const;
    int firstEmptyCardPlace() const;
    void shuffle();
    void startGame();
    void judgeRight(); // counts the answer and starts the celebration
    void judgeShown(); // the demonstration's answer: counted apart, no celebration
    void putDown(int place);
    void returnCarried();
    std::vector<Carry> carriesFor(const std::wstring& answer) const;
    int randomBelow(int n) { return m_random.next() % n; }

    CardGameView& m_view;
    RandomSource& m_random;

    std::array<int, kDeckSize> m_deck{};
    int m_cardsLeft = kDeckSize;
    int m_lastProblem = kNothing;
    int m_currentProblem = kNothing;
    std::array<CardProblem, kProblemCount> m_problems{};
    int m_target = 24;
    std::wstring m_expression;
    std::wstring m_result = L"0";
    int m_seconds = 0;
    int m_moves = 0;
    // A new game object counts as a finished game, so the first newGame asks nothing.
    int m_correct = kProblemCount;
    int m_wrong = 0;
    int m_shown = 0;
    int m_dragSource = kNothing;
    int m_dragItem = kNothing;
    bool m_demonstrating = false;
};

} // namespace cards
