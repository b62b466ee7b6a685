/*
 * Plays the card game's model without a window and compares its state and its requests to the
 * screen with known outcomes. A recording screen stands in for the real one: it notes sounds,
 * timers, repaints and animations, and answers the restart question as the test has set it. Tests
 * usually deal chosen cards first, so that each card's place is known, then carry items between
 * card places, tile tray and expression slots. Time passes only when a test calls the timer
 * handler itself, so results don't depend on the machine's speed.
 */
#include "modules/cards/model/CardGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace cards;

namespace {

// Records what the game asks of its screen.
class RecordingScreen : public CardGameCallbacks {
public:
    void Repaint(const std::string& mask) override { masks.push_back(mask); }
    void Play(const std::wstring& name) override { sounds.push_back(name); }
    // Starting a timer that already runs just replaces its interval, and stopping one that doesn't
    // run has no effect. No recorded timer ever fires by itself.
    void StartTimer(int id, int ms) override { timers[id] = ms; }
    void StopTimer(int id) override { timers.erase(id); }
    bool AskRestart() override
    {
        ++questions;
        return answerYes;
    }
    void BeginCelebration() override { ++celebrations; }
    // This only notes the carry. The expression is still filled after a demonstration, so the
    // model moves the items itself and doesn't rely on the animation.
    void AnimateCarry(int source, int destination) override { carries.emplace_back(source, destination); }
    // Returning at once lets a whole demonstration run within a single call.
    void Pause(int) override {}

    int CountOf(const wchar_t* sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }
    bool Running(int id) const { return timers.count(id) > 0; }

    std::vector<std::string> masks;
    std::vector<std::wstring> sounds;
    // Maps each running timer's id to its interval in milliseconds. Reading a missing id with []
    // would add it with 0 and make Running report true, so ask Running first when the timer may be
    // stopped.
    std::map<int, int> timers;
    std::vector<std::pair<int, int>> carries;
    int questions = 0;
    bool answerYes = true;
    int celebrations = 0;
};

// A deck whose first deal is the given cards; the rest in code order.
std::array<int, kDeckSize> DeckDealing(std::vector<int> first)
{
    // The cards given must be different codes from 0 to 51. With four of them the rest fills
    // indices 0 to 47; a duplicate would make the rest one longer and overwrite the last card
    // given.
    std::array<int, kDeckSize> deck{};
    std::vector<int> rest;
    for (int c = 0; c < kDeckSize; ++c)
        if (std::find(first.begin(), first.end(), c) == first.end())
            rest.push_back(c);
    // Dealing starts at the end of the deck, so the first card goes to index 51, the second to 50,
    // and so on. It ends up on card place 0.
    for (size_t i = 0; i < first.size(); ++i)
        deck[kDeckSize - 1 - i] = first[i];
    std::copy(rest.begin(), rest.end(), deck.begin());
    return deck;
}

// Values run from 1 to 13 and suits from 0 to 3: Card(3) is code 8 and Card(12) is code 44.
constexpr int Card(int value, int suit = 0) { return (value - 1) * 4 + suit; }
// This is a place in the tray, not the item lying there. The item found after a carry is
// kFirstTileItem plus the same offset, so the two must not be mixed up in comparisons.
constexpr int Tile(int l) { return kFirstTile + l; }
constexpr int SlotPlace(int k) { return kFirstSlot + k; }
enum { kPlus, kMinus, kTimes, kDivide, kOpen, kClose };

class CardGameTest : public ::testing::Test {
protected:
    void StartWith(std::vector<int> firstCards)
    {
        // Sounds and repaints of the deal are cleared so that tests see their own moves only.
        // Carries, celebrations and questions are not reset, which matters to a test that starts
        // twice.
        game.NewGame(DeckDealing(std::move(firstCards)));
        screen.sounds.clear();
        screen.masks.clear();
    }
    void Carry(int from, int to)
    {
        game.PickUp(from);
        game.Drop(to);
    }
    // Puts the given places' items into the expression, slot by slot.
    void Build(std::initializer_list<int> sources)
    {
        // The numbers are places, not card values: {2, Tile(kPlus), 0} puts the third dealt card,
        // a plus and the first dealt card into slots 0 to 2. A card place is empty once used, so
        // it can appear only once.
        int slot = 0;
        for (int source : sources)
            Carry(source, SlotPlace(slot++));
    }

    // Members are built in this order, and the game needs both the screen and the random source
    // when it is constructed. Each test gets a new set of all three.
    RecordingScreen screen;
    RandomSource random{1};
    CardGame game{screen, random};
};

TEST(CardGameShuffle, SeededDeckIsTheKnownOrder)
{
    RecordingScreen screen;
    RandomSource random(1);
    CardGame game(screen, random);
    game.NewGame();
    const std::array<int, kDeckSize> expected{50, 6,  4,  32, 43, 18, 38, 39, 29, 19, 13, 34, 25, 31, 26, 40, 46, 10,
                                             7,  44, 23, 49, 22, 2,  5,  41, 42, 17, 0,  11, 48, 24, 12, 37, 14, 1,
                                             20, 36, 3,  9,  33, 45, 28, 8,  51, 21, 47, 35, 16, 15, 30, 27};
    // The whole order is pinned, so any change to the random source or to how the shuffle uses it
    // fails here.
    EXPECT_EQ(game.Deck(), expected);
    // The last four codes, read from the end, are 27, 30, 15 and 16. Dividing by 4 and adding 1
    // gives the values 7, 8, 4 and 5.
    EXPECT_EQ(game.Current().values, (std::array<int, 4>{7, 8, 4, 5}));
    EXPECT_EQ(game.CardsLeft(), 48);
}

TEST_F(CardGameTest, DealingTakesCardsFromTheTopAndStopsAfterThirteen)
{
    game.NewGame();
    EXPECT_EQ(screen.CountOf(sound::kDeal), 0) << "the first deal of a game is silent";
    EXPECT_TRUE(screen.Running(kClockTimer));
    game.Deal();
    EXPECT_GT(screen.CountOf(sound::kDeal), 0);
    // The new game dealt problem 0 and the call above problem 1, so the loop starts at 2 and takes
    // the total to 13 deals of four cards, the whole deck.
    for (int p = 2; p < kProblemCount; ++p)
        game.Deal();
    EXPECT_EQ(game.CardsLeft(), 0);
    // Problem p takes four cards downwards from index 51 - 4 * p; the last card of problem 12 is
    // index 0.
    for (int p = 0; p < kProblemCount; ++p)
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(game.Problem(p).cards[i], game.Deck()[51 - 4 * p - i]);
    // With no cards left, a further deal must not add a problem or read past the deck.
    game.Deal();
    EXPECT_EQ(game.LastProblem(), 12);
    game.SelectProblem(3);
    EXPECT_EQ(game.CurrentProblemIndex(), 3);
}

TEST_F(CardGameTest, RestartQuestionOnlyWhileAGameIsInProgress)
{
    game.NewGame();
    EXPECT_EQ(screen.questions, 0) << "a fresh game object is not in progress";

    // The second deal puts the game in progress, so from here on a new game has to ask first.
    game.Deal();
    screen.answerYes = false;
    game.NewGame();
    EXPECT_EQ(screen.questions, 1);
    EXPECT_EQ(game.LastProblem(), 1) << "answering no keeps the game";

    screen.answerYes = true;
    game.NewGame();
    EXPECT_EQ(screen.questions, 2);
    EXPECT_EQ(game.LastProblem(), 0);
    EXPECT_EQ(game.CardsLeft(), 48);
}

TEST_F(CardGameTest, MovesCountedByWhereACarriedItemEndsUp)
{
    struct Case {
        const char* what;
        int pickFrom;          // after the cards of places 0 and 1 went into slots 0 and 1
        int dropOn;
        int moves;             // moves added by this carry
        const wchar_t* sound;  // sound of the release, nullptr for none
    };
    // A move counts when the item ends up somewhere new. A refused card returns to where it came
    // from with the wrong-drop sound and costs nothing, while a tray tile that misses the slots
    // just vanishes, with no sound, even over an empty card place.
    const Case cases[] = {
        {"card back onto a different card place", SlotPlace(0), 1, 1, sound::kDropRight},
        {"card back onto the slot it came from", SlotPlace(0), SlotPlace(0), 0, sound::kDropRight},
        {"card released over no place", SlotPlace(0), kNothing, 0, sound::kDropWrong},
        {"card onto a full card place", SlotPlace(0), 2, 0, sound::kDropWrong},
        {"tile taken from the tray onto a card place", Tile(kPlus), 0, 0, nullptr},
        {"tile taken from the tray onto a slot", Tile(kPlus), SlotPlace(2), 1, sound::kDropRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith({Card(3), Card(5), Card(6), Card(8)});
        Carry(0, SlotPlace(0));
        Carry(1, SlotPlace(1));
        ASSERT_EQ(game.Moves(), 2);
        screen.sounds.clear();
        game.PickUp(c.pickFrom);
        ASSERT_TRUE(game.IsCarrying());
        game.Drop(c.dropOn);
        EXPECT_FALSE(game.IsCarrying());
        EXPECT_EQ(game.Moves(), 2 + c.moves);
        // The complete list is compared, so an extra sound fails as well as a missing one.
        const std::vector<std::wstring> expected =
            c.sound ? std::vector<std::wstring>{sound::kPickUp, c.sound} : std::vector<std::wstring>{sound::kPickUp};
        EXPECT_EQ(screen.sounds, expected);
        int cards = 0;
        // Card places and slots are numbered below the tray, so this loop sees each place a card
        // can lie in.
        for (int place = 0; place < kFirstTile; ++place)
            cards += IsCard(game.ItemAt(place));
        EXPECT_EQ(cards, 4) << "no card is ever lost or doubled";
    }
}

TEST_F(CardGameTest, TileTakenOutOfTheExpressionAndReleasedNowhereIsThrownAway)
{
    StartWith({Card(3), Card(5), Card(6), Card(8)});
    Carry(Tile(kTimes), SlotPlace(4));
    ASSERT_EQ(game.ItemAt(SlotPlace(4)), kFirstTileItem + kTimes);
    screen.sounds.clear();
    game.PickUp(SlotPlace(4));
    game.Drop(kNothing);
    EXPECT_EQ(game.ItemAt(SlotPlace(4)), kNothing);
    // One move for putting the tile in and one for throwing it away. A card released the same way
    // would go back to its slot for free.
    EXPECT_EQ(game.Moves(), 2);
    EXPECT_EQ(screen.sounds, std::vector<std::wstring>{sound::kPickUp}) << "thrown away silently";
}

TEST_F(CardGameTest, QuickMoves)
{
    StartWith({Card(3), Card(5), Card(6), Card(8)});
    game.QuickMove(Tile(kOpen));   // tile to the first empty slot
    game.QuickMove(2);             // card 6 to the next slot
    EXPECT_EQ(game.ItemAt(SlotPlace(0)), kFirstTileItem + kOpen);
    EXPECT_EQ(game.ItemAt(SlotPlace(1)), Card(6));
    EXPECT_EQ(game.ItemAt(2), kNothing);

    game.QuickMove(SlotPlace(0));  // a tile in the expression goes away
    game.QuickMove(SlotPlace(1));  // a card goes back to the first empty card place
    EXPECT_EQ(game.ItemAt(SlotPlace(0)), kNothing);
    EXPECT_EQ(game.ItemAt(2), Card(6));
    EXPECT_EQ(game.Moves(), 4);
    // Three sounds for four moves: removing the tile is counted but silent.
    EXPECT_EQ(screen.CountOf(sound::kDropRight), 3);

    game.QuickMove(SlotPlace(5));  // an empty place: nothing at all
    EXPECT_EQ(game.Moves(), 4);
}

TEST_F(CardGameTest, QuickMoveWithEveryExpressionSlotFullStillCostsAMove)
{
    StartWith({Card(3), Card(5), Card(6), Card(8)});
    // The tray doesn't run out, so the same plus tile can fill all eleven slots.
    for (int k = 0; k < kSlotCount; ++k)
        game.QuickMove(Tile(kPlus));
    ASSERT_EQ(game.Moves(), 11);
    screen.sounds.clear();
    // Neither the card nor the tile finds an empty slot. Both stay where they are without a sound,
    // yet each attempt adds a move: 11 + 2 = 13.
    game.QuickMove(0);
    game.QuickMove(Tile(kMinus));
    EXPECT_EQ(game.ItemAt(0), Card(3));
    EXPECT_EQ(game.Moves(), 13);
    EXPECT_TRUE(screen.sounds.empty());
}

TEST_F(CardGameTest, NothingElseMovesWhileAnItemIsCarried)
{
    StartWith({Card(3), Card(5), Card(6), Card(8)});
    Carry(1, SlotPlace(0));
    game.PickUp(0);
    game.QuickMove(SlotPlace(0)); // would move the 5 onto the carried card's empty place
    game.Restore();               // would put the carried card back as well
    // Releasing over nothing puts the 3 back on place 0. The 5 still in its slot and place 1 still
    // empty then show that both calls in between were ignored.
    game.Drop(kNothing);
    EXPECT_EQ(game.ItemAt(0), Card(3));
    EXPECT_EQ(game.ItemAt(SlotPlace(0)), Card(5));
    EXPECT_EQ(game.ItemAt(1), kNothing);
}

TEST_F(CardGameTest, ExpressionTextAndResult)
{
    struct Case {
        std::vector<int> sources; // places carried into slots 0, 1, ...
        std::wstring expression;
        std::wstring result;
    };
    // Cards 3, 3, 8, 8 on places 0-3.
    const Case cases[] = {
        {{}, L"", L"0"},
        {{0, 1}, L"3_3", L"?"},
        {{2, Tile(kDivide), 0}, L"8/3", L"8/3"},
        {{0, Tile(kMinus), Tile(kOpen), 2}, L"3-(8", L"?"},
        {{2, Tile(kDivide), Tile(kOpen), 0, Tile(kMinus), 1, Tile(kClose)}, L"8/(3-3)", L"?"},
    };
    for (const Case& c : cases) {
        StartWith({Card(3, 0), Card(3, 1), Card(8, 0), Card(8, 1)});
        int slot = 0;
        for (int source : c.sources)
            Carry(source, SlotPlace(slot++));
        EXPECT_EQ(game.ExpressionText(), c.expression);
        EXPECT_EQ(game.ResultText(), c.result);
        // None of these expressions uses all four cards and reaches 24, so the problem stays open.
        EXPECT_EQ(game.Current().verdict, 0);
    }
}

TEST_F(CardGameTest, RightExpressionIsJudgedAndCelebrated)
{
    StartWith({Card(3, 0), Card(3, 1), Card(8, 0), Card(8, 1)});
    // 8 / ( 3 - 8 / 3 )
    Build({2, Tile(kDivide), Tile(kOpen), 0, Tile(kMinus), 3, Tile(kDivide), 1, Tile(kClose)});
    // No call submits the expression: the last carry completes it and the judgement follows at
    // once. The value is 8 / (1/3), so it is exactly 24 only when fractions are kept exact.
    EXPECT_EQ(game.ResultText(), L"24");
    EXPECT_EQ(game.Current().verdict, 1);
    EXPECT_EQ(game.Correct(), 1);
    EXPECT_EQ(screen.celebrations, 1);
    EXPECT_FALSE(screen.Running(kClockTimer));
    EXPECT_EQ(screen.timers[kCelebrationTimer], 10);
    EXPECT_EQ(game.Current().answers, std::vector<std::wstring>{L"8 ÷ ( 3 - 8 ÷ 3 ) = 24"});
    // A solved problem brings 100 points and each move costs one; nine carries leave 91.
    EXPECT_EQ(game.Score(), 100 - 9);

    // A judged problem takes no more moves; dealing and switching still work.
    game.PickUp(SlotPlace(0));
    game.QuickMove(SlotPlace(0));
    game.Restore();
    game.ClaimNoSolution();
    EXPECT_FALSE(game.IsCarrying());
    EXPECT_EQ(game.Moves(), 9);
    game.Deal();
    game.SelectProblem(0);
    EXPECT_EQ(game.Current().verdict, 1);
    EXPECT_EQ(game.Correct(), 1) << "showing a solved problem again judges nothing";
}

TEST_F(CardGameTest, WrongClaimAndNegativeScore)
{
    StartWith({Card(6, 0), Card(6, 1), Card(6, 2), Card(6, 3)});
    game.QuickMove(0);
    game.QuickMove(Tile(kPlus));
    game.QuickMove(1);
    game.ClaimNoSolution();
    EXPECT_EQ(game.Current().verdict, -1);
    EXPECT_EQ(game.Wrong(), 1);
    // A wrong claim costs 100 points, and the three quick moves before it take off another 3.
    EXPECT_EQ(game.Score(), -103);
    EXPECT_EQ(screen.CountOf(sound::kWrongClaim), 1);
    // The answers are filled in after a wrong claim too, so the player can see what was possible.
    EXPECT_EQ(game.Current().answers,
              (std::vector<std::wstring>{L"6 + 6 + 6 + 6 = 24", L"6 × 6 - 6 - 6 = 24"}));
    EXPECT_TRUE(screen.Running(kClockTimer)) << "a wrong claim leaves the clock running";
    EXPECT_EQ(screen.timers[kDealPromptTimer], 500);
    EXPECT_EQ(screen.masks.back(), "111000");
}

TEST_F(CardGameTest, ClaimIsRightOnlyWhenTheTargetCannotBeReached)
{
    // Four ones reach at most (1 + 1) * (1 + 1) = 4, so 24 is out of reach and the claim is right.
    StartWith({Card(1, 0), Card(1, 1), Card(1, 2), Card(1, 3)});
    game.QuickMove(2);
    game.ClaimNoSolution();
    EXPECT_EQ(game.Current().verdict, 1);
    EXPECT_EQ(game.Current().answerCount, 0);
    EXPECT_EQ(game.ItemAt(2), Card(1, 2)) << "the cards go back to their places";
    EXPECT_EQ(screen.celebrations, 1);

    // 1, 1, 1, 12 reaches 24 although every reaching text is one the answer
    // list leaves out as trivial: claiming "no solution" is wrong.
    StartWith({Card(1, 0), Card(1, 1), Card(1, 2), Card(12)});
    // 12 * (1 + 1) * 1 makes 24, so the claim has to be judged by what can be reached and not by
    // the filtered answer list, which must not be left empty either.
    game.ClaimNoSolution();
    EXPECT_EQ(game.Current().verdict, -1);
    EXPECT_EQ(game.Wrong(), 1);
    ASSERT_GT(game.Current().answerCount, 0);
    for (const auto& answer : game.Current().answers)
        EXPECT_TRUE(answer.ends_with(L" = 24")) << answer;
}

TEST_F(CardGameTest, DemonstrationCarriesTheFirstAnswerIntoTheExpression)
{
    StartWith({Card(3, 0), Card(8, 0), Card(3, 1), Card(8, 1)});
    // This puts an 8 into slot 0, where the demonstration needs to start, so it has to restore the
    // cards before its first carry.
    game.QuickMove(3);
    game.PlayDemonstration();
    // 8 / ( 3 - 8 / 3 ): equal values come from the first card place holding one.
    const std::vector<std::pair<int, int>> expected{
        {1, SlotPlace(0)},        {Tile(kDivide), SlotPlace(1)}, {Tile(kOpen), SlotPlace(2)},
        {0, SlotPlace(3)},        {Tile(kMinus), SlotPlace(4)},  {3, SlotPlace(5)},
        {Tile(kDivide), SlotPlace(6)}, {2, SlotPlace(7)},        {Tile(kClose), SlotPlace(8)}};
    EXPECT_EQ(screen.carries, expected);
    EXPECT_EQ(game.ExpressionText(), L"8/(3-8/3)");
    // A demonstrated solution goes through the same judgement as the player's own and counts as
    // correct.
    EXPECT_EQ(game.Current().verdict, 1);
    EXPECT_EQ(game.Correct(), 1);
    EXPECT_EQ(game.Moves(), 2 + 9) << "the quick move, its restore, and one per carry";
    EXPECT_EQ(screen.CountOf(sound::kReturn), 1);
}

TEST_F(CardGameTest, DemonstrationOfAProblemWhoseAnswersAreAllTrivial)
{
    StartWith({Card(1, 0), Card(1, 1), Card(1, 2), Card(12)});
    game.PlayDemonstration();
    EXPECT_FALSE(screen.carries.empty()) << "it must show how to reach 24, not pretend there is no way";
    EXPECT_EQ(game.ResultText(), L"24");
    EXPECT_EQ(game.Current().verdict, 1);
    const std::wstring first = CardGame::SolverAnswers(game.Current().values, 24).front();
    std::wstring compact = first;
    // The solver's texts have spaces between their parts and the expression text has none, so they
    // are removed before comparing.
    std::erase(compact, L' ');
    EXPECT_EQ(game.ExpressionText(), compact) << "the first of the reaching answers is played";
    ASSERT_GT(game.Current().answerCount, 0);
    EXPECT_EQ(game.Current().answers.front(), CardGame::DisplayForm(first, 24));
}

TEST_F(CardGameTest, DemonstrationOfAnUnsolvableProblemMovesNothing)
{
    StartWith({Card(1, 0), Card(1, 1), Card(1, 2), Card(1, 3)});
    game.PlayDemonstration();
    EXPECT_TRUE(screen.carries.empty());
    // Showing that there is no solution settles the problem as solved, with an empty answer list
    // and the usual celebration.
    EXPECT_EQ(game.Current().verdict, 1);
    EXPECT_EQ(game.Current().answerCount, 0);
    EXPECT_EQ(screen.celebrations, 1);
}

TEST_F(CardGameTest, RestorePutsTheDealtCardsBack)
{
    StartWith({Card(3), Card(5), Card(6), Card(8)});
    Build({2, Tile(kPlus), 0});
    // Now the 6 lies on place 0, place 2 is empty, and the slots hold the plus and the 3.
    Carry(SlotPlace(0), 0); // the 6 onto the 3's empty place
    game.Restore();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game.ItemAt(i), game.Deck()[51 - i]);
    for (int k = 0; k < kSlotCount; ++k)
        EXPECT_EQ(game.ItemAt(SlotPlace(k)), kNothing);
    // The 6 also returns from the wrong card place to its own, but that costs no move because it
    // wasn't in the expression. The single return sound covers everything put back.
    EXPECT_EQ(game.Moves(), 4 + 2) << "four carries, then one per item taken out of the expression";
    EXPECT_EQ(screen.CountOf(sound::kReturn), 1);
    EXPECT_EQ(game.ResultText(), L"0");

    screen.sounds.clear();
    game.Restore();
    EXPECT_EQ(screen.CountOf(sound::kReturn), 0) << "nothing to put back, no sound";
}

TEST_F(CardGameTest, ClockStopsAt99Minutes59)
{
    game.NewGame();
    // Each call is one second. 99 minutes 59 seconds are 99 * 60 + 59 = 5999, so after 5998 calls
    // the clock still has one second to go, and the next call must stop its timer.
    for (int s = 0; s < 5998; ++s)
        game.OnTimer(kClockTimer);
    EXPECT_TRUE(screen.Running(kClockTimer));
    game.OnTimer(kClockTimer);
    EXPECT_EQ(game.Seconds(), 5999);
    EXPECT_FALSE(screen.Running(kClockTimer));
    game.OnTimer(kCelebrationTimer);
    EXPECT_EQ(game.Seconds(), 5999) << "the other timers belong to the screen";
}

} // namespace
