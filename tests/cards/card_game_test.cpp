/*
 * Checks the rules of a card game in which four dealt values have to be combined into 24, with a
 * recording view in place of a window. A test fixes the deal by handing over a prepared deck, then
 * acts as the player through pick-up and drop, quick moves, claims and demonstrations. The game
 * answers through the view's callbacks, so sounds, timers and judgements are read from the
 * recorder while cards, moves and score are read from the game. Time passes just when a test calls
 * timerFired, so nothing here waits for a real clock.
 */
#include "modules/cards/model/CardGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

using namespace cards;

namespace {

// Records what the game asks of its screen.
class RecordingScreen : public CardGameView {
public:
    // Kept in call order, so that changes.back() is the latest redraw request and a test can check
    // exactly which panels it named.
    void showChanges(Panels panels) override { changes.push_back(panels); }
    void play(SoundId sound) override { sounds.push_back(sound); }
    // Starting a timer that already runs replaces its interval, and stopping one erases its entry.
    // The map therefore holds the running timers with their intervals in milliseconds.
    void startGameTimer(GameTimer timer, int ms) override { timers[timer] = ms; }
    void stopGameTimer(GameTimer timer) override { timers.erase(timer); }
    bool askRestart() override
    {
        // Counted before the answer is given, so a refused restart shows up here as well as an
        // accepted one.
        ++questions;
        return answerYes;
    }
    void beginCelebration() override { ++celebrations; }
    // The index is that of the problem and the flag tells a demonstrated result from one the
    // player earned. The pairs stay in the order in which the judgements came.
    void problemJudged(int index, bool demonstrated) override { judged.emplace_back(index, demonstrated); }

    int countOf(SoundId sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
    bool running(GameTimer timer) const { return timers.count(timer) > 0; }

    std::vector<Panels> changes;
    std::vector<SoundId> sounds;
    std::map<GameTimer, int> timers;
    int questions = 0;
    // Yes by default, so that a test can call startWith repeatedly on the same game without a
    // restart question keeping the old deal.
    bool answerYes = true;
    int celebrations = 0;
    std::vector<std::pair<int, bool>> judged; // problem, by the demonstration
};

// A deck whose first deal is the given cards; the rest in code order.
std::array<int, kDeckSize> deckDealing(std::vector<int> first)
{
    // Cards are dealt from the high end of the array, so first[0] belongs at index 51, first[1] at
    // 50 and so on. More than four cards fix the following deals too: the fifth to eighth land at
    // 47 down to 44 and form the second problem.
    std::array<int, kDeckSize> deck{};
    std::vector<int> rest;
    for (int c = 0; c < kDeckSize; ++c)
        if (std::find(first.begin(), first.end(), c) == first.end())
            rest.push_back(c);
    for (size_t i = 0; i < first.size(); ++i)
        deck[kDeckSize - 1 - i] = first[i];
    // Fills the low end with the cards not named in first. The given codes must be distinct: with
    // one repeated among four, rest would hold 49 cards instead of 48 and overwrite index 48,
    // where the fourth given card lies.
    std::copy(rest.begin(), rest.end(), deck.begin());
    return deck;
}

// Codes run through the four suits of one value before the next value begins. card(3) is (3 - 1) *
// 4 = 8 and card(8, 1) is 7 * 4 + 1 = 29.
constexpr int card(int value, int suit = 0) { return (value - 1) * 4 + suit; }
// This is a place in the tray, to be passed to pickUp or quickMove. What lies in a slot afterwards
// is an item code, kFirstTileItem + l, so the two must not be mixed up in comparisons.
constexpr int tile(int l) { return kFirstTile + l; }
constexpr int slotPlace(int k) { return kFirstSlot + k; }
// The order has to follow the tray, since these numbers are added both to kFirstTile for a place
// and to kFirstTileItem for an item.
enum {
    kPlus,
    kMinus,
    kTimes,
    kDivide,
    kOpen,
    kClose
};

// Gives each test a fresh game and recorder, and helpers that act through the same calls a screen
// would make.
class CardGameTest : public ::testing::Test {
protected:
    void startWith(std::vector<int> firstCards)
    {
        // Goes through newGame like a real start, then drops the sounds and redraws of the start
        // itself. Timers, judgements and the celebration count are left standing, so a test that
        // starts twice sees them add up.
        game.newGame(deckDealing(std::move(firstCards)));
        screen.sounds.clear();
        screen.changes.clear();
    }
    void carry(int from, int to)
    {
        game.pickUp(from);
        game.drop(to);
    }
    // Puts the given places' items into the expression, slot by slot.
    void build(std::initializer_list<int> sources)
    {
        // The position in the list decides the slot, so build({2, tile(kPlus), 0}) leads to slots
        // 0, 1 and 2. A source must still hold its item when its turn comes.
        int slot = 0;
        for (int source : sources)
            carry(source, slotPlace(slot++));
    }
    // The demonstration as the screen plays it: each carry made in turn.
    std::vector<Carry> demonstrate()
    {
        // startDemonstration hands back the steps without making them; the caller has to carry
        // them out. For an unsolvable problem the list is empty and the loop does nothing.
        const std::vector<Carry> carries = game.startDemonstration();
        for (const Carry& step : carries)
            carry(step.source, step.destination);
        // Must follow the last carry. Until then a completed expression is judged as shown, and
        // afterwards the next judgement counts as the player's own again.
        game.endDemonstration();
        return carries;
    }

    // The game is constructed from the screen and the random source, and members are initialised
    // in the order of their declaration, so both have to stand before it.
    RecordingScreen screen;
    RandomSource random{1};
    CardGame game{screen, random};
};

TEST(CardGameShuffle, SeededDeckIsTheKnownOrder)
{
    RecordingScreen screen;
    RandomSource random(1);
    CardGame game(screen, random);
    game.newGame();
    // Pins the shuffle for seed 1 card by card. A change in how random numbers are drawn or used
    // fails here, even if the result is still a proper deck.
    const std::array<int, kDeckSize> expected{50, 6,  4,  32, 43, 18, 38, 39, 29, 19, 13, 34, 25, 31, 26, 40, 46, 10,
                                              7,  44, 23, 49, 22, 2,  5,  41, 42, 17, 0,  11, 48, 24, 12, 37, 14, 1,
                                              20, 36, 3,  9,  33, 45, 28, 8,  51, 21, 47, 35, 16, 15, 30, 27};
    EXPECT_EQ(game.deck(), expected);
    // The top four cards are the last entries read backwards: 27, 30, 15, 16. Dividing by 4 and
    // adding 1 gives the values 7, 8, 4, 5.
    EXPECT_EQ(game.current().values, (std::array<int, 4>{7, 8, 4, 5}));
    EXPECT_EQ(game.cardsLeft(), 48);
}

TEST_F(CardGameTest, DealingTakesCardsFromTheTopAndStopsAfterThirteen)
{
    game.newGame();
    EXPECT_EQ(screen.countOf(SoundId::Deal), 0) << "the first deal of a game is silent";
    EXPECT_TRUE(screen.running(GameTimer::Clock));
    game.deal();
    EXPECT_GT(screen.countOf(SoundId::Deal), 0);
    // newGame dealt problem 0 and the call above problem 1, so counting starts at 2 and eleven
    // more deals use up the deck.
    for (int p = 2; p < kProblemCount; ++p)
        game.deal();
    EXPECT_EQ(game.cardsLeft(), 0);
    for (int p = 0; p < kProblemCount; ++p)
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(game.problem(p).cards[i], game.deck()[51 - 4 * p - i]);
    // A fourteenth deal on an empty deck has to be ignored: the last problem stays 12, and the
    // earlier ones can still be selected.
    game.deal();
    EXPECT_EQ(game.lastProblem(), 12);
    game.selectProblem(3);
    EXPECT_EQ(game.currentProblemIndex(), 3);
}

TEST_F(CardGameTest, RestartQuestionOnlyWhileAGameIsInProgress)
{
    game.newGame();
    EXPECT_EQ(screen.questions, 0) << "a fresh game object is not in progress";

    // A second deal puts the game in progress, which makes the next newGame ask. Refusing must
    // leave both problems in place; accepting goes back to problem 0 with 52 - 4 = 48 cards left.
    game.deal();
    screen.answerYes = false;
    game.newGame();
    EXPECT_EQ(screen.questions, 1);
    EXPECT_EQ(game.lastProblem(), 1) << "answering no keeps the game";

    screen.answerYes = true;
    game.newGame();
    EXPECT_EQ(screen.questions, 2);
    EXPECT_EQ(game.lastProblem(), 0);
    EXPECT_EQ(game.cardsLeft(), 48);
}

TEST_F(CardGameTest, MovesCountedByWhereACarriedItemEndsUp)
{
    // A move depends on where the item comes to rest compared with where it was taken, not on the
    // pick-up. A return to its own slot costs nothing, while another card place costs one.
    struct Case {
        const char* what;
        int pickFrom; // after the cards of places 0 and 1 went into slots 0 and 1
        int dropOn;
        int moves;                    // moves added by this carry
        std::optional<SoundId> sound; // of the release, none for silence
    };
    const Case cases[] = {
        {"card back onto a different card place", slotPlace(0), 1, 1, SoundId::CardDropRight},
        {"card back onto the slot it came from", slotPlace(0), slotPlace(0), 0, SoundId::CardDropRight},
        {"card released over no place", slotPlace(0), kNothing, 0, SoundId::CardDropWrong},
        {"card onto a full card place", slotPlace(0), 2, 0, SoundId::CardDropWrong},
        {"tile taken from the tray onto a card place", tile(kPlus), 0, 0, std::nullopt},
        {"tile taken from the tray onto a slot", tile(kPlus), slotPlace(2), 1, SoundId::CardDropRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new deal, so the two carries below account for exactly two moves
        // and the rest of the total belongs to the case.
        startWith({card(3), card(5), card(6), card(8)});
        carry(0, slotPlace(0));
        carry(1, slotPlace(1));
        ASSERT_EQ(game.moves(), 2);
        screen.sounds.clear();
        game.pickUp(c.pickFrom);
        ASSERT_TRUE(game.isCarrying());
        game.drop(c.dropOn);
        EXPECT_FALSE(game.isCarrying());
        EXPECT_EQ(game.moves(), 2 + c.moves);
        // The pick-up sounds in each case; the release adds its own sound or, for a tile put down
        // on a card place, none.
        const std::vector<SoundId> expected
            = c.sound ? std::vector<SoundId>{SoundId::CardPickUp, *c.sound} : std::vector<SoundId>{SoundId::CardPickUp};
        EXPECT_EQ(screen.sounds, expected);
        int cards = 0;
        // Places below kFirstTile are the card places and the slots, which together must still
        // hold the four dealt cards. The tray is left out because its tiles are not cards.
        for (int place = 0; place < kFirstTile; ++place)
            cards += isCard(game.itemAt(place));
        EXPECT_EQ(cards, 4) << "no card is ever lost or doubled";
    }
}

TEST_F(CardGameTest, TileTakenOutOfTheExpressionAndReleasedNowhereIsThrownAway)
{
    startWith({card(3), card(5), card(6), card(8)});
    carry(tile(kTimes), slotPlace(4));
    ASSERT_EQ(game.itemAt(slotPlace(4)), kFirstTileItem + kTimes);
    screen.sounds.clear();
    game.pickUp(slotPlace(4));
    game.drop(kNothing);
    EXPECT_EQ(game.itemAt(slotPlace(4)), kNothing);
    // One move for putting the tile in and one for throwing it away. A card released over no place
    // costs nothing instead, because it returns to where it was.
    EXPECT_EQ(game.moves(), 2);
    EXPECT_EQ(screen.sounds, std::vector<SoundId>{SoundId::CardPickUp}) << "thrown away silently";
}

TEST_F(CardGameTest, QuickMoves)
{
    startWith({card(3), card(5), card(6), card(8)});
    game.quickMove(tile(kOpen)); // tile to the first empty slot
    game.quickMove(2);           // card 6 to the next slot
    EXPECT_EQ(game.itemAt(slotPlace(0)), kFirstTileItem + kOpen);
    EXPECT_EQ(game.itemAt(slotPlace(1)), card(6));
    EXPECT_EQ(game.itemAt(2), kNothing);

    // Emptying slot 0 does not shift the expression: the 6 is still in slot 1 for the next call.
    game.quickMove(slotPlace(0)); // a tile in the expression goes away
    game.quickMove(slotPlace(1)); // a card goes back to the first empty card place
    EXPECT_EQ(game.itemAt(slotPlace(0)), kNothing);
    EXPECT_EQ(game.itemAt(2), card(6));
    EXPECT_EQ(game.moves(), 4);
    // Four moves but three sounds, since the tile that goes away makes none.
    EXPECT_EQ(screen.countOf(SoundId::CardDropRight), 3);

    game.quickMove(slotPlace(5)); // an empty place: nothing at all
    EXPECT_EQ(game.moves(), 4);
}

// A tap (picked up and put down where it was) moves the item as quickMove of
// its place does: the same places, the same moves, the tap's own pick-up aside.
TEST_F(CardGameTest, TapMovesTheCarriedItemQuickly)
{
    struct Case {
        const char* what;
        int tapped; // after card 3 went into slot 0 and + into slot 1
        int slot0, slot1, slot2;
        int place0; // what card place 0 then holds
    };
    const Case cases[] = {
        {"card to the first empty slot", 2, card(3), kFirstTileItem + kPlus, card(6), kNothing},
        {"tile to the first empty slot", tile(kTimes), card(3), kFirstTileItem + kPlus, kFirstTileItem + kTimes,
         kNothing},
        {"card in the expression back to the card places", slotPlace(0), kNothing, kFirstTileItem + kPlus, kNothing,
         card(3)},
        {"tile in the expression thrown away", slotPlace(1), card(3), kNothing, kNothing, kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startWith({card(3), card(5), card(6), card(8)});
        // Two moves before the tap, with slot 2 the first empty one. The tap adds a single move in
        // each case, which gives the 3 checked at the end.
        build({0, tile(kPlus)});
        game.pickUp(c.tapped);
        ASSERT_TRUE(game.isCarrying());
        game.quickMoveCarried();
        EXPECT_FALSE(game.isCarrying());
        EXPECT_EQ(game.itemAt(slotPlace(0)), c.slot0);
        EXPECT_EQ(game.itemAt(slotPlace(1)), c.slot1);
        EXPECT_EQ(game.itemAt(slotPlace(2)), c.slot2);
        EXPECT_EQ(game.itemAt(0), c.place0);
        EXPECT_EQ(game.moves(), 3);
    }
}

TEST_F(CardGameTest, TakeBackLastEmptiesTheLastFilledSlot)
{
    startWith({card(3), card(5), card(6), card(8)});
    build({0, tile(kPlus), 1});
    // This is the fourth move, after the three of build. It leaves slots 0 and 2 filled, so taking
    // back must look for the last filled slot and not count items.
    game.quickMove(slotPlace(1)); // a gap before the last filled slot
    game.takeBackLast();
    EXPECT_EQ(game.itemAt(slotPlace(2)), kNothing);
    // Places 0 and 1 are both empty here, so the 5 lands on place 0 although it was dealt to place
    // 1.
    EXPECT_EQ(game.itemAt(0), card(5)) << "the card goes back to the first empty card place";
    game.takeBackLast();
    EXPECT_EQ(game.itemAt(slotPlace(0)), kNothing);
    EXPECT_EQ(game.moves(), 6);
    game.takeBackLast(); // nothing left: nothing moves
    EXPECT_EQ(game.moves(), 6);
}

TEST_F(CardGameTest, QuickMoveWithEveryExpressionSlotFullStillCostsAMove)
{
    startWith({card(3), card(5), card(6), card(8)});
    // Tiles can be taken from the tray repeatedly, so one kind is enough to fill the whole
    // expression, at one move per slot.
    for (int k = 0; k < kSlotCount; ++k)
        game.quickMove(tile(kPlus));
    ASSERT_EQ(game.moves(), 11);
    screen.sounds.clear();
    game.quickMove(0);
    game.quickMove(tile(kMinus));
    EXPECT_EQ(game.itemAt(0), card(3));
    // Two quick moves with no free slot raise the count from 11 to 13, yet the card stays on its
    // place and no sound is played.
    EXPECT_EQ(game.moves(), 13);
    EXPECT_TRUE(screen.sounds.empty());
}

TEST_F(CardGameTest, NothingElseMovesWhileAnItemIsCarried)
{
    startWith({card(3), card(5), card(6), card(8)});
    carry(1, slotPlace(0));
    // The carried 3 leaves place 0 looking empty. If the next two calls were not ignored, another
    // card could take that place before the drop brings the 3 home.
    game.pickUp(0);
    game.quickMove(slotPlace(0)); // would move the 5 onto the carried card's empty place
    game.restore();               // would put the carried card back as well
    game.drop(kNothing);
    EXPECT_EQ(game.itemAt(0), card(3));
    EXPECT_EQ(game.itemAt(slotPlace(0)), card(5));
    EXPECT_EQ(game.itemAt(1), kNothing);
}

TEST_F(CardGameTest, ExpressionTextAndResult)
{
    // An empty expression reads as 0, and an unfinished one or a division by zero as a question
    // mark. Two neighbouring numbers are joined by an underscore, so 3 and 3 cannot pass for 33. A
    // fraction stays exact: 8/3 is not rounded.
    struct Case {
        std::vector<int> sources; // places carried into slots 0, 1, ...
        std::wstring expression;
        std::wstring result;
    };
    // Cards 3, 3, 8, 8 on places 0-3.
    const Case cases[] = {
        {{}, L"", L"0"},
        {{0, 1}, L"3_3", L"?"},
        {{2, tile(kDivide), 0}, L"8/3", L"8/3"},
        {{0, tile(kMinus), tile(kOpen), 2}, L"3-(8", L"?"},
        {{2, tile(kDivide), tile(kOpen), 0, tile(kMinus), 1, tile(kClose)}, L"8/(3-3)", L"?"},
    };
    for (const Case& c : cases) {
        startWith({card(3, 0), card(3, 1), card(8, 0), card(8, 1)});
        int slot = 0;
        for (int source : c.sources)
            carry(source, slotPlace(slot++));
        EXPECT_EQ(game.expressionText(), c.expression);
        EXPECT_EQ(game.resultText(), c.result);
        EXPECT_EQ(game.current().verdict, Verdict::Open);
    }
}

TEST_F(CardGameTest, RightExpressionIsJudgedAndCelebrated)
{
    startWith({card(3, 0), card(3, 1), card(8, 0), card(8, 1)});
    // 8 / ( 3 - 8 / 3 )
    build({2, tile(kDivide), tile(kOpen), 0, tile(kMinus), 3, tile(kDivide), 1, tile(kClose)});
    // 8 / 3 taken from 3 leaves 1/3, and 8 divided by 1/3 is 24. The last carry brings the
    // verdict; no separate call hands the answer in.
    EXPECT_EQ(game.resultText(), L"24");
    EXPECT_EQ(game.current().verdict, Verdict::Right);
    EXPECT_EQ(game.correct(), 1);
    EXPECT_EQ(screen.celebrations, 1);
    EXPECT_FALSE(screen.running(GameTimer::Clock));
    // Reading the map with brackets inserts 0 for a timer that does not run. The comparison would
    // still fail, but running() would be true from then on, so ask running() first where both
    // matter.
    EXPECT_EQ(screen.timers[GameTimer::Celebration], 10);
    EXPECT_EQ(game.current().answers, std::vector<std::wstring>{L"8 ÷ ( 3 - 8 ÷ 3 ) = 24"});
    // 100 points for the right answer, less one for each of the nine carries.
    EXPECT_EQ(game.score(), 100 - 9);

    // A judged problem takes no more moves; dealing and switching still work.
    game.pickUp(slotPlace(0));
    game.quickMove(slotPlace(0));
    game.restore();
    game.claimNoSolution();
    EXPECT_FALSE(game.isCarrying());
    EXPECT_EQ(game.moves(), 9);
    game.deal();
    game.selectProblem(0);
    EXPECT_EQ(game.current().verdict, Verdict::Right);
    EXPECT_EQ(game.correct(), 1) << "showing a solved problem again judges nothing";
}

TEST_F(CardGameTest, WrongClaimAndNegativeScore)
{
    startWith({card(6, 0), card(6, 1), card(6, 2), card(6, 3)});
    game.quickMove(0);
    game.quickMove(tile(kPlus));
    game.quickMove(1);
    game.claimNoSolution();
    EXPECT_EQ(game.current().verdict, Verdict::Wrong);
    EXPECT_EQ(game.wrong(), 1);
    // The claim takes 100 points and the three quick moves one each. The claim itself adds no
    // move.
    EXPECT_EQ(game.score(), -103);
    EXPECT_EQ(screen.countOf(SoundId::WrongClaim), 1);
    EXPECT_EQ(game.current().answers, (std::vector<std::wstring>{L"6 + 6 + 6 + 6 = 24", L"6 × 6 - 6 - 6 = 24"}));
    EXPECT_TRUE(screen.running(GameTimer::Clock)) << "a wrong claim leaves the clock running";
    EXPECT_EQ(screen.timers[GameTimer::DealPrompt], 500);
    // The latest request names the score, the table and the list together; a later redraw of
    // another panel would make this fail.
    EXPECT_EQ(screen.changes.back(), Panel::Score | Panel::Table | Panel::List);
}

TEST_F(CardGameTest, ClaimIsRightOnlyWhenTheTargetCannotBeReached)
{
    startWith({card(1, 0), card(1, 1), card(1, 2), card(1, 3)});
    game.quickMove(2);
    game.claimNoSolution();
    EXPECT_EQ(game.current().verdict, Verdict::Right);
    EXPECT_EQ(game.current().answerCount, 0);
    EXPECT_EQ(game.itemAt(2), card(1, 2)) << "the cards go back to their places";
    EXPECT_EQ(screen.celebrations, 1);

    // 1, 1, 1, 12 reaches 24 although every reaching text is one the answer
    // list leaves out as trivial: claiming "no solution" is wrong.
    startWith({card(1, 0), card(1, 1), card(1, 2), card(12)});
    // 24 is reached by ( 1 + 1 ) × 1 × 12, for example. The claim has to be judged by whether 24
    // can be reached, and the player still gets answers to look at.
    game.claimNoSolution();
    EXPECT_EQ(game.current().verdict, Verdict::Wrong);
    EXPECT_EQ(game.wrong(), 1);
    ASSERT_GT(game.current().answerCount, 0);
    for (const auto& answer : game.current().answers)
        EXPECT_TRUE(answer.ends_with(L" = 24")) << answer;
}

TEST_F(CardGameTest, DemonstrationCarriesTheFirstAnswerIntoTheExpression)
{
    // The second deal, four aces, has no solution.
    startWith({card(3, 0), card(8, 0), card(3, 1), card(8, 1), card(1, 0), card(1, 1), card(1, 2), card(1, 3)});
    // Leaves an 8 in slot 0, so the demonstration must first put it back. That gives the second
    // move and the one Return sound checked below.
    game.quickMove(3);
    const std::vector<Carry> carries = demonstrate();
    // 8 / ( 3 - 8 / 3 ): equal values come from the first card place holding one.
    const std::vector<Carry> expected{{1, slotPlace(0)},
                                      {tile(kDivide), slotPlace(1)},
                                      {tile(kOpen), slotPlace(2)},
                                      {0, slotPlace(3)},
                                      {tile(kMinus), slotPlace(4)},
                                      {3, slotPlace(5)},
                                      {tile(kDivide), slotPlace(6)},
                                      {2, slotPlace(7)},
                                      {tile(kClose), slotPlace(8)}};
    EXPECT_EQ(carries, expected);
    EXPECT_EQ(game.expressionText(), L"8/(3-8/3)");
    // Shown, not solved: no tick, no 答对, no points, no celebration.
    EXPECT_EQ(game.current().verdict, Verdict::Shown);
    EXPECT_FALSE(game.current().isOpen());
    EXPECT_EQ(game.correct(), 0);
    EXPECT_EQ(game.shown(), 1);
    EXPECT_EQ(game.moves(), 2) << "the quick move and its restore; the carries are not the child's";
    EXPECT_EQ(game.score(), -2);
    EXPECT_EQ(screen.celebrations, 0);
    EXPECT_FALSE(screen.running(GameTimer::Celebration));
    EXPECT_TRUE(screen.running(GameTimer::Clock));
    EXPECT_EQ(screen.timers[GameTimer::DealPrompt], 500) << "the next deal is prompted as after a wrong claim";
    EXPECT_EQ(game.current().answers, std::vector<std::wstring>{L"8 ÷ ( 3 - 8 ÷ 3 ) = 24"});
    EXPECT_EQ(screen.countOf(SoundId::Return), 1);

    // Once it is over, a right judgement is the child's own again.
    game.deal();
    game.claimNoSolution();
    // Problem 0 was judged by the demonstration and problem 1 by a claim. The false in the second
    // pair shows that the demonstration does not colour later judgements.
    EXPECT_EQ(screen.judged, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}}));
}

TEST_F(CardGameTest, DemonstrationOfAProblemWhoseAnswersAreAllTrivial)
{
    startWith({card(1, 0), card(1, 1), card(1, 2), card(12)});
    EXPECT_FALSE(demonstrate().empty()) << "it must show how to reach 24, not pretend there is no way";
    EXPECT_EQ(game.resultText(), L"24");
    EXPECT_EQ(game.current().verdict, Verdict::Shown);
    // The solver's text has spaces between its tokens and the expression on the table has none, so
    // they are removed before the comparison. The answer list holds the same solution in its
    // display form.
    const std::wstring first = CardGame::solverAnswers(game.current().values, 24).front();
    std::wstring compact = first;
    std::erase(compact, L' ');
    EXPECT_EQ(game.expressionText(), compact) << "the first of the reaching answers is played";
    ASSERT_GT(game.current().answerCount, 0);
    EXPECT_EQ(game.current().answers.front(), CardGame::displayForm(first, 24));
}

TEST_F(CardGameTest, DemonstrationOfAnUnsolvableProblemMovesNothing)
{
    startWith({card(1, 0), card(1, 1), card(1, 2), card(1, 3)});
    // With nothing to carry, the problem is judged by this call alone, without waiting for
    // endDemonstration.
    EXPECT_TRUE(game.startDemonstration().empty());
    EXPECT_EQ(game.current().verdict, Verdict::Shown);
    EXPECT_EQ(game.current().answerCount, 0);
    EXPECT_EQ(game.correct(), 0);
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(screen.celebrations, 0);
    EXPECT_EQ(screen.judged, (std::vector<std::pair<int, bool>>{{0, true}}));
}

// Thirteen deals shown by the demonstration end the game with nothing earned.
TEST_F(CardGameTest, AGameOfDemonstrationsEndsWithoutPoints)
{
    game.newGame();
    for (int deal = 0; deal < kProblemCount; ++deal) {
        // newGame has already dealt the first problem; dealing here as well would skip it.
        if (deal > 0)
            game.deal();
        demonstrate();
        ASSERT_EQ(game.current().verdict, Verdict::Shown) << deal;
    }
    EXPECT_FALSE(game.isGameInProgress());
    EXPECT_EQ(game.shown(), kProblemCount);
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.correct() + game.wrong(), 0);
    EXPECT_EQ(screen.celebrations, 0);
}

TEST_F(CardGameTest, RestorePutsTheDealtCardsBack)
{
    startWith({card(3), card(5), card(6), card(8)});
    build({2, tile(kPlus), 0});
    // The fourth carry leaves the 6 on place 0 instead of place 2, so restore has to sort the card
    // places too and not just empty the slots.
    carry(slotPlace(0), 0); // the 6 onto the 3's empty place
    game.restore();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game.itemAt(i), game.deck()[51 - i]);
    for (int k = 0; k < kSlotCount; ++k)
        EXPECT_EQ(game.itemAt(slotPlace(k)), kNothing);
    // The plus tile and the 3 come out of the expression for two moves. Bringing the 6 from place
    // 0 back to place 2 is not counted.
    EXPECT_EQ(game.moves(), 4 + 2) << "four carries, then one per item taken out of the expression";
    EXPECT_EQ(screen.countOf(SoundId::Return), 1);
    EXPECT_EQ(game.resultText(), L"0");

    screen.sounds.clear();
    game.restore();
    EXPECT_EQ(screen.countOf(SoundId::Return), 0) << "nothing to put back, no sound";
}

TEST_F(CardGameTest, ClockStopsAt99Minutes59)
{
    game.newGame();
    // One tick is one second. After 5998 ticks the clock still runs; the next one makes 5999,
    // which is 99 * 60 + 59, and stops it.
    for (int s = 0; s < 5998; ++s)
        game.timerFired(GameTimer::Clock);
    EXPECT_TRUE(screen.running(GameTimer::Clock));
    game.timerFired(GameTimer::Clock);
    EXPECT_EQ(game.seconds(), 5999);
    EXPECT_FALSE(screen.running(GameTimer::Clock));
    game.timerFired(GameTimer::Celebration);
    EXPECT_EQ(game.seconds(), 5999) << "the other timers belong to the screen";
}

} // namespace
