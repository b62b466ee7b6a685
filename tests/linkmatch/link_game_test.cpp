/*
 * Plays the line-matching game without a window: a recording screen takes the game's callbacks,
 * and a seeded random source fixes its draws. The first tests check the level table, item texts
 * and row layout on their own; the rest use a fixture whose helpers turn row numbers into presses
 * and releases at dot positions. A test typically deals a board, sets score or seconds directly,
 * acts, then compares the game's state with what the screen recorded. Partners and lines are both
 * looked up by right row and give a left row.
 */
#include "modules/linkmatch/model/LinkGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace linkmatch;

namespace {

// Records what the game asks of its screen.
class RecordingScreen : public LinkGameCallbacks {
public:
    void Repaint(bool statusOnly) override { statusOnly ? ++statusRepaints : ++boardRepaints; }
    void Play(const std::wstring& sound, bool loop) override
    {
        sounds.push_back(sound);
        // Only a looping sound is remembered here, so an empty string means that StopSound came
        // after the last loop began.
        if (loop)
            looping = sound;
    }
    void StopSound() override { looping.clear(); }
    void Pause(int) override {}
    void StartCountdown() override { countdown = true; }
    void StopCountdown() override { countdown = false; }
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
    bool AskRestart() override
    {
        ++questions;
        return answerYes;
    }
    void EnableHint(bool enable) override { hintEnabled = enable; }
    void SetNextLook(bool next) override { nextLook = next; }
    void FillReference(const std::vector<ReferenceRow>& rows) override { reference = rows; }
    void ClearReference() override { reference.clear(); }
    // Records the glide and returns at once, so a hint or a whole review finishes inside the call
    // that caused it.
    void GlidePointer(Point to, int stepMs) override { glides.push_back({to, stepMs}); }
    void EndGlide() override {}
    void ClearHover() override {}
    void Celebrate() override { ++celebrations; }
    // The value is compared before it is lowered: set to 1, the first call gives false and the
    // second gives true.
    bool ReviewInterrupted() override { return reviewAnswersBeforeKey-- <= 0; }

    int CountOf(const wchar_t* sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    struct Glide {
        Point to;
        int stepMs;
    };
    int statusRepaints = 0;
    int boardRepaints = 0;
    std::vector<std::wstring> sounds;
    std::wstring looping;
    bool countdown = false;
    std::vector<std::wstring> messages;
    int questions = 0;
    bool answerYes = true;
    bool hintEnabled = false;
    bool nextLook = false;
    std::vector<ReferenceRow> reference;
    std::vector<Glide> glides;
    int celebrations = 0;
    int reviewAnswersBeforeKey = 1000;
};

class LinkGameTest : public ::testing::Test {
protected:
    // The seed has to come before the draws. Start already deals a board, so NewBoard deals again
    // once the level is set. Clearing the sounds lets a test count just its own; the other records
    // are kept.
    void StartAtLevel(int level, int seed = 7)
    {
        random.seed(seed);
        game.Start();
        game.SetLevel(level);
        game.NewBoard();
        screen.sounds.clear();
    }
    void Drag(Point from, Point to)
    {
        game.StartDrag(from);
        game.EndDrag(to);
    }
    // Joins right row r to its partner, or to `left` when given.
    void Join(int r, int left = kNone) { Drag(game.LeftDot(left == kNone ? game.Key(r) : left), game.RightDot(r)); }
    // A left row that is not the partner of right row r.
    int WrongLeftFor(int r) const { return (game.Key(r) + 1) % game.Pairs(); }

    RecordingScreen screen;
    RandomSource random;
    // Declared last so that the screen and the random source exist before the game is built on
    // them.
    LinkGame game{screen, random};
};

TEST(LinkLevels, PairsSecondsAndKindsFollowTheTable)
{
    struct Case {
        int level, pairs, seconds, kinds;
    };
    // The rows sit around places where a value changes: 56 and 57 both have 20 pairs, but the
    // seconds fall from 65 to 60. Level 400 must match 57, so a level far up the scale still gets
    // a row.
    const Case cases[] = {
        {0, 2, 60, 1},   {1, 2, 60, 1},   {2, 2, 50, 1},   {7, 3, 50, 1},   {8, 4, 60, 2},
        {18, 6, 50, 3},  {19, 6, 50, 3},  {20, 6, 50, 3},  {21, 7, 50, 3},  {41, 13, 45, 6},
        {49, 17, 55, 7}, {55, 20, 65, 7}, {56, 20, 65, 7}, {57, 20, 60, 7}, {400, 20, 60, 7},
    };
    for (const Case& c : cases) {
        const LevelRow row = LevelFor(c.level);
        EXPECT_EQ(row.pairs, c.pairs) << "level " << c.level;
        EXPECT_EQ(row.seconds, c.seconds) << "level " << c.level;
        EXPECT_EQ(row.kinds, c.kinds) << "level " << c.level;
    }
}

TEST(LinkItems, EveryKindWritesItsTexts)
{
    struct Case {
        int kind;
        std::size_t count;
        Item first, last;
    };
    const Case cases[] = {
        {0, 25, {L"1 × 1", L"1"}, {L"5 × 5", L"25"}},
        {1, 16, {L"6 × 6", L"36"}, {L"9 × 9", L"81"}},
        {2, 5, {L"4 × 25", L"100"}, {L"16 × 625", L"10000"}},
        {3, 9, {L"11^2", L"121"}, {L"19^2", L"361"}},
        {4, 13, {L"1/2", L"0.5"}, {L"7/8", L"0.875"}},
        {5, 9, {L"2^2", L"4"}, {L"2^10", L"1024"}},
        {6, 15, {L"π", L"3.14"}, {L"81π", L"254.34"}},
    };
    for (const Case& c : cases) {
        const std::vector<Item> items = ItemsOfKind(c.kind);
        ASSERT_EQ(items.size(), c.count) << "kind " << c.kind;
        EXPECT_EQ(items.front(), c.first) << "kind " << c.kind;
        EXPECT_EQ(items.back(), c.last) << "kind " << c.kind;
    }
    // Endless decimals are cut, not rounded: 2/3 reads 0.666… and not 0.667.
    const std::vector<Item> fractions = ItemsOfKind(4);
    EXPECT_EQ(fractions[1], (Item{L"1/3", L"0.333\u2026"}));
    EXPECT_EQ(fractions[2], (Item{L"2/3", L"0.666\u2026"}));
    // Values use 3.14 and drop trailing zeros: 5 × 3.14 is written 15.7, and 25 × 3.14 is 78.5.
    const std::vector<Item> pi = ItemsOfKind(6);
    EXPECT_EQ(pi[4], (Item{L"5π", L"15.7"}));
    EXPECT_EQ(pi[9], (Item{L"16π", L"50.24"}));
    EXPECT_EQ(pi[10], (Item{L"25π", L"78.5"}));
}

TEST(LinkRows, PitchAndDotsUseWholeNumbers)
{
    struct Case {
        int pairs, row, pitch, y;
    };
    // Rows lie a whole pitch apart, so the last of 20 is at 27 + 19 × 34 = 673.
    const Case cases[] = {{2, 0, 196, 252}, {2, 1, 196, 448}, {7, 0, 67, 147}, {20, 0, 34, 27}, {20, 19, 34, 673}};
    for (const Case& c : cases) {
        EXPECT_EQ(RowPitch(c.pairs), c.pitch) << c.pairs << " pairs";
        EXPECT_EQ(RowY(c.pairs, c.row), c.y) << c.pairs << " pairs, row " << c.row;
    }
}

TEST_F(LinkGameTest, SeededFirstBoardIsPinned)
{
    // Calls Start directly, because StartAtLevel would deal a second board and move past the draws
    // pinned below.
    random.seed(1);
    game.Start();
    ASSERT_EQ(game.Pairs(), 2);
    EXPECT_EQ(game.SecondsLeft(), 60);
    // Draws 41, 18467 | 6334, 26500 make 2 × 3 and 5 × 1; 19169 is odd and
    // puts the first value on the left; the row swaps all draw equal rows.
    EXPECT_EQ(game.LeftText(0), L"6");
    EXPECT_EQ(game.LeftText(1), L"5 × 1");
    EXPECT_EQ(game.RightText(0), L"2 × 3");
    EXPECT_EQ(game.RightText(1), L"5");
    // Key takes a right row and gives the left row of its partner. Here both pairs lie straight
    // across.
    EXPECT_EQ(game.Key(0), 0);
    EXPECT_EQ(game.Key(1), 1);
    EXPECT_EQ(game.LeftDot(1), (Point{kLeftDotX, 448}));
    EXPECT_EQ(game.RightDot(0), (Point{kRightDotX, 252}));
    EXPECT_EQ(game.GameMode(), Mode::Playing);
    EXPECT_TRUE(screen.countdown);
    EXPECT_TRUE(screen.hintEnabled);
}

// Whatever the draws, a board is a set of true pairs with distinct values,
// each split across the columns as the key says. The fullest boards test that
// the re-draw of a repeated value always finds a new one.
TEST_F(LinkGameTest, BoardsPairTrueItemsWithDistinctValues)
{
    // Built from every kind, so the check does not depend on which kinds a level draws from.
    std::set<std::pair<std::wstring, std::wstring>> known;
    for (int kind = 0; kind < kKindCount; ++kind)
        for (const Item& item : ItemsOfKind(kind))
            known.insert({item.expression, item.value});
    for (int level : {0, 8, 19, 41, 57}) {
        for (int seed = 1; seed <= 60; ++seed) {
            StartAtLevel(level, seed);
            std::set<int> partners;
            std::set<std::wstring> values;
            for (int r = 0; r < game.Pairs(); ++r) {
                const std::wstring& left = game.LeftText(game.Key(r));
                const std::wstring& right = game.RightText(r);
                // An item may be split either way round, so both orders are looked up; this flag
                // tells which side holds the value.
                const bool valueRight = known.count({left, right}) > 0;
                ASSERT_TRUE(valueRight || known.count({right, left}) > 0)
                    << "level " << level << " seed " << seed << " row " << r;
                // Values are collected rather than expressions, since 2 × 3 and 3 × 2 would both
                // fit a 6 and leave the board with two answers. The sets drop repeats, so a size
                // equal to the number of pairs proves that none occurred.
                values.insert(valueRight ? right : left);
                partners.insert(game.Key(r));
            }
            EXPECT_EQ(static_cast<int>(values.size()), game.Pairs()) << "level " << level << " seed " << seed;
            EXPECT_EQ(static_cast<int>(partners.size()), game.Pairs());
        }
    }
}

TEST_F(LinkGameTest, LinesJoinFromEitherColumnAndOnlyOntoFreeDots)
{
    StartAtLevel(4); // three pairs
    Drag(game.RightDot(0), game.LeftDot(2));
    // The line is stored under its right row even though the drag began there and ended on the
    // left.
    EXPECT_EQ(game.Connection(0), 2);
    EXPECT_EQ(screen.CountOf(sound::kDrop), 1);

    // Left 2 is taken, and right 0 too: both drops fail and cost 10 each.
    Drag(game.RightDot(1), game.LeftDot(2));
    Drag(game.LeftDot(1), game.RightDot(0));
    EXPECT_EQ(game.Connection(1), kNone);
    EXPECT_EQ(game.Score(), kStartScore - 20);
    EXPECT_EQ(screen.CountOf(sound::kCancel), 2);
    EXPECT_FALSE(game.IsDragging());

    // A press off every dot starts nothing.
    EXPECT_FALSE(game.StartDrag({kLeftDotX + 6, game.LeftDot(0).y}));
    // The reach of a dot ends between 5 and 6 pixels sideways from its position.
    EXPECT_TRUE(game.StartDrag({kLeftDotX + 5, game.LeftDot(0).y}));
}

TEST_F(LinkGameTest, GrabbingALineEndTakesTheLineOff)
{
    StartAtLevel(4);
    Join(0, 1);
    // Grabbed at its left end, the line hangs from its right end.
    ASSERT_TRUE(game.StartDrag(game.LeftDot(1)));
    EXPECT_EQ(game.Connection(0), kNone);
    EXPECT_FALSE(game.DragFromLeft());
    EXPECT_EQ(game.DragRow(), 0);
    game.EndDrag({500, 20});
    // Lifting the line is free; the 10 points are for the drop on no dot, which also leaves the
    // line off instead of putting it back.
    EXPECT_EQ(game.Score(), kStartScore - 10);
    EXPECT_FALSE(game.IsLeftJoined(1));

    // Grabbed at its right end, it hangs from the left and can go elsewhere.
    Join(0, 1);
    ASSERT_TRUE(game.StartDrag(game.RightDot(0)));
    EXPECT_TRUE(game.DragFromLeft());
    EXPECT_EQ(game.DragRow(), 1);
    game.EndDrag(game.RightDot(2));
    EXPECT_EQ(game.Connection(2), 1);
    EXPECT_EQ(game.Connection(0), kNone);
}

TEST_F(LinkGameTest, PerfectBoardCountsPairsBonusAndSeconds)
{
    StartAtLevel(12); // five pairs
    ASSERT_EQ(game.Pairs(), 5);
    // Has to be set before the joins, because the fifth line ends the board and scores it within
    // that same call.
    game.SetSecondsLeft(30);
    for (int r = 0; r < 5; ++r)
        Join(r);
    // Each right pair gives 100, a perfect board 100 more, and each second left 5: 500 + 100 + 150
    // = 750 for this board.
    EXPECT_EQ(game.Score(), kStartScore + 5 * 100 + 100 + 30 * 5);
    EXPECT_EQ(game.SecondsLeft(), 0);
    EXPECT_EQ(game.Level(), 13);
    EXPECT_EQ(game.GameMode(), Mode::Over);
    EXPECT_TRUE(screen.nextLook);
    EXPECT_EQ(screen.celebrations, 1);
    EXPECT_EQ(screen.CountOf(sound::kWin), 1);
    EXPECT_TRUE(screen.looping.empty()) << "the counting sound is stopped";
    EXPECT_FALSE(screen.countdown);
    EXPECT_EQ(screen.reference.size(), 57u);
    EXPECT_TRUE(game.RightCorrect(0) && game.LeftCorrect(game.Key(0)));
}

TEST_F(LinkGameTest, HintNeedsAHundredPoints)
{
    StartAtLevel(4);
    game.SetScore(99);
    game.Hint();
    EXPECT_EQ(screen.messages, std::vector<std::wstring>{kNoHintMessage});
    EXPECT_EQ(game.Score(), 99);
    EXPECT_TRUE(screen.glides.empty());
    EXPECT_TRUE(screen.hintEnabled);
    EXPECT_TRUE(screen.countdown) << "the countdown goes on after the message";

    // Exactly 100 is enough and leaves 0, while 99 above brought only the message.
    game.SetScore(100);
    game.Hint();
    EXPECT_EQ(game.Score(), 0);
    EXPECT_FALSE(screen.hintEnabled);
    // One shown line takes two glides: first to the partner's left dot, then across to the right
    // dot at the slower step.
    ASSERT_EQ(screen.glides.size(), 2u);
    EXPECT_EQ(screen.glides[0].to, game.LeftDot(game.Key(0)));
    EXPECT_EQ(screen.glides[0].stepMs, 10);
    EXPECT_EQ(screen.glides[1].to, game.RightDot(0));
    EXPECT_EQ(screen.glides[1].stepMs, 20);
    EXPECT_EQ(game.Connection(0), game.Key(0));
}

TEST_F(LinkGameTest, HintSkipsRowsWhosePartnerIsTaken)
{
    StartAtLevel(4);
    // Row 0 now has a line and row 1 cannot get its own partner, so row 2 is the first one the
    // hint can serve.
    Join(0, game.Key(1)); // row 1's partner is used by row 0
    game.Hint();
    EXPECT_EQ(game.Connection(2), game.Key(2));
    EXPECT_EQ(game.GameMode(), Mode::Playing);
    // Nothing left to show: no charge.
    Drag(game.RightDot(0), game.RightDot(0));
    // The drag above lifts row 0's line and drops it back on the same dot. The left row given here
    // is the last free one, so this third line ends the board.
    Join(1, game.Key(0));
    EXPECT_EQ(game.GameMode(), Mode::Over);
}

TEST_F(LinkGameTest, ReviewRemovesWrongLinesAndShowsTheAnswers)
{
    StartAtLevel(4); // three pairs, 60 seconds
    Join(0, WrongLeftFor(0));
    Join(1, game.Key(0));
    // Picks the left row still free. With keys 0, 1, 2, row 0 took 1 and row 1 took 0, so row 2
    // gets its own partner: two misses, four glides, 100 points. If row 0 took row 2's partner
    // instead, Key(1) is left and all three are wrong.
    Join(2, game.Key(2) == WrongLeftFor(0) || game.Key(2) == game.Key(0) ? game.Key(1) : game.Key(2));
    ASSERT_EQ(game.GameMode(), Mode::Over);

    int correct = 0;
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(game.Connection(r), game.Key(r)) << "the answer is shown for row " << r;
        // Right answers must be counted from RightCorrect, because after the review the
        // connections equal the key for missed rows too.
        correct += game.RightCorrect(r);
    }
    const int misses = 3 - correct;
    EXPECT_GE(misses, 2);
    EXPECT_EQ(static_cast<int>(screen.glides.size()), 2 * misses);
    EXPECT_EQ(game.Score(), kStartScore + 100 * correct);
    EXPECT_EQ(game.Level(), 4);
    EXPECT_FALSE(screen.nextLook);
    EXPECT_EQ(screen.celebrations, 0);
    EXPECT_EQ(game.SecondsLeft(), 60) << "no time bonus";
}

TEST_F(LinkGameTest, AKeyCutsTheReviewShort)
{
    StartAtLevel(6); // three pairs, none joined when time runs out
    // The first poll lets one answer glide and the second stops the review; the other two lines
    // then appear without a glide.
    screen.reviewAnswersBeforeKey = 1;
    game.SetSecondsLeft(0);
    game.Tick();
    ASSERT_EQ(game.GameMode(), Mode::Over);
    EXPECT_EQ(screen.glides.size(), 2u) << "one answer shown, then the key";
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(game.Connection(r), game.Key(r));
        // Lines filled in by the review do not count as the player's, so the score stays as it
        // was.
        EXPECT_FALSE(game.RightCorrect(r));
    }
    EXPECT_EQ(game.Score(), kStartScore);
}

TEST_F(LinkGameTest, TimeRunningOutDuringADragCancelsItFirst)
{
    StartAtLevel(0);
    game.SetSecondsLeft(1);
    game.Tick();
    EXPECT_EQ(game.SecondsLeft(), 0);
    game.StartDrag(game.LeftDot(0));
    // Reaching zero does not end the board. This tick finds zero with a drag in hand and only
    // cancels the drag; the next one ends the board.
    game.Tick();
    EXPECT_FALSE(game.IsDragging());
    EXPECT_EQ(game.GameMode(), Mode::Playing);
    EXPECT_EQ(screen.CountOf(sound::kCancel), 1);
    EXPECT_EQ(game.Score(), kStartScore) << "a drag the clock ends costs nothing";
    game.Tick();
    EXPECT_EQ(game.GameMode(), Mode::Over);
    EXPECT_FALSE(screen.countdown);
}

TEST_F(LinkGameTest, RestartAsksOnlyDuringABoard)
{
    StartAtLevel(4);
    game.SetScore(350);
    screen.answerYes = false;
    game.Restart();
    EXPECT_EQ(screen.questions, 1);
    EXPECT_EQ(game.Score(), 350);
    EXPECT_TRUE(screen.countdown);

    screen.answerYes = true;
    game.Restart();
    // A restart that is agreed to resets the score but keeps the level.
    EXPECT_EQ(game.Score(), kStartScore);
    EXPECT_EQ(game.Level(), 4);

    for (int r = 0; r < game.Pairs(); ++r)
        Join(r);
    ASSERT_EQ(game.Level(), 5);
    ASSERT_FALSE(screen.reference.empty());
    // The perfect board has raised the level, so Restart now works as "next": it keeps this score,
    // clears the facts and deals a board without asking.
    const int score = game.Score();
    game.Restart();
    EXPECT_EQ(screen.questions, 2) << "no question after the board";
    EXPECT_EQ(game.Score(), score);
    EXPECT_TRUE(screen.reference.empty());
    EXPECT_FALSE(screen.nextLook);
    EXPECT_EQ(game.GameMode(), Mode::Playing);
    EXPECT_EQ(game.Connection(0), kNone);
}

TEST_F(LinkGameTest, NothingMovesOnceTheBoardIsOver)
{
    StartAtLevel(0);
    Join(0);
    Join(1);
    ASSERT_EQ(game.GameMode(), Mode::Over);
    const int score = game.Score();
    EXPECT_FALSE(game.StartDrag(game.LeftDot(0)));
    game.EndDrag(game.RightDot(1));
    // The finished board added well over 100 points, so the hint is refused because the board is
    // over, not for lack of score.
    game.Hint();
    game.Tick();
    EXPECT_EQ(game.Score(), score);
    EXPECT_EQ(game.Connection(0), game.Key(0));
}

} // namespace
