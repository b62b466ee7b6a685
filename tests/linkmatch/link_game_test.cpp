/*
 * Drives the rules of the link game without a window: levels, item texts, row positions, board
 * making, dragging, scoring, hints, the review of wrong answers and restarts. The game reports to
 * a recording screen whose deferred steps run at once, so a whole end of board has finished when
 * the call that caused it returns, and the tests can check straight after it. Boards come from a
 * seeded random source. In the tests, connection and key take a right row and give a left row: the
 * one it is joined to and the one it belongs with.
 */
#include "modules/linkmatch/model/LinkGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

using namespace linkmatch;

namespace {

// Records what the game asks of its screen; its steps run at once.
class RecordingScreen : public LinkGameCallbacks {
public:
    // Whatever is not a status redraw counts as a redraw of the board.
    void redraw(Redraw what) override { what == Redraw::Status ? ++statusRedraws : ++boardRedraws; }
    void play(SoundId sound, bool loop) override
    {
        sounds.push_back(sound);
        // Only a looping sound is remembered, and one-shot sounds leave it in place, so a value
        // still here at the end means that nothing called stopSound.
        if (loop)
            looping = sound;
    }
    void stopSound() override { looping.reset(); }
    void startCountdown() override { countdown = true; }
    void stopCountdown() override { countdown = false; }
    void showMessage(const std::wstring& text) override { messages.push_back(text); }
    bool askRestart() override
    {
        ++questions;
        return answerYes;
    }
    void enableHint(bool enable) override { hintEnabled = enable; }
    void showNextLook(bool next) override { nextLook = next; }
    void fillReference(const std::vector<ReferenceRow>& rows) override { reference = rows; }
    void clearReference() override { reference.clear(); }
    void clearHover() override {}
    void endGlide() override {}
    // Compares first and counts down afterwards: with 1, the first call answers no and the second
    // yes. The default of 1000 lets a review in these tests run to its end.
    bool reviewInterrupted() override { return reviewAnswersBeforeKey-- <= 0; }
    // Running the step inside the call removes the waiting a real screen would do, so chains of
    // steps unfold as nested calls.
    void then(std::function<void()> step) override { step(); }
    void pause(int) override {}
    void glidePointer(Point to, int stepMs) override { glides.push_back({to, stepMs}); }
    void celebrate() override { ++celebrations; }
    void lineTakenOff(int leftRow, int rightRow) override { takenOff.push_back({leftRow, rightRow}); }

    int countOf(SoundId sound) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound)); }

    struct Glide {
        Point to;
        int stepMs;
    };
    int statusRedraws = 0;
    int boardRedraws = 0;
    std::vector<SoundId> sounds;
    std::optional<SoundId> looping;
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
    std::vector<std::pair<int, int>> takenOff; // left row, right row
};

class LinkGameTest : public ::testing::Test {
protected:
    // start puts the score back to its first value and makes a board of its own; newBoard is then
    // needed to get one for the level just set. The draws used by start come first, so a seed
    // gives another board here than it does right after start. The sounds are cleared so that
    // counts begin with this board; the other records of the screen stay.
    void startAtLevel(int level, int seed = 7)
    {
        random.seed(seed);
        game.start();
        game.setLevel(level);
        game.newBoard();
        screen.sounds.clear();
    }
    void drag(Point from, Point to)
    {
        game.startDrag(from);
        game.endDrag(to);
    }
    // Joins right row r to its partner, or to `left` when given.
    void join(int r, int left = kNone) { drag(game.leftDot(left == kNone ? game.key(r) : left), game.rightDot(r)); }
    // A left row that is not the partner of right row r.
    int wrongLeftFor(int r) const { return (game.key(r) + 1) % game.pairs(); }

    // The game works on this screen and this random source, so both are declared before it: they
    // are built first and destroyed last.
    RecordingScreen screen;
    RandomSource random;
    LinkGame game{screen, random};
};

TEST(LinkLevels, PairsSecondsAndKindsFollowTheTable)
{
    struct Case {
        int level, pairs, seconds, kinds;
    };
    // Holds the steps of the table and its end: level 400 gives the same 20 pairs, 60 seconds and
    // 7 kinds as level 57, so high levels stay on the last row.
    const Case cases[] = {
        {0, 2, 60, 1},   {1, 2, 60, 1},   {2, 2, 50, 1},   {7, 3, 50, 1},   {8, 4, 60, 2},
        {18, 6, 50, 3},  {19, 6, 50, 3},  {20, 6, 50, 3},  {21, 7, 50, 3},  {41, 13, 45, 6},
        {49, 17, 55, 7}, {55, 20, 65, 7}, {56, 20, 65, 7}, {57, 20, 60, 7}, {400, 20, 60, 7},
    };
    for (const Case& c : cases) {
        const LevelRow row = levelFor(c.level);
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
    // The length with the first and last entry fixes the range of a kind: 25 products run from 1 ×
    // 1 to 5 × 5, and 16 from 6 × 6 to 9 × 9.
    const Case cases[] = {
        {0, 25, {L"1 × 1", L"1"}, {L"5 × 5", L"25"}},         {1, 16, {L"6 × 6", L"36"}, {L"9 × 9", L"81"}},
        {2, 5, {L"4 × 25", L"100"}, {L"16 × 625", L"10000"}}, {3, 9, {L"11^2", L"121"}, {L"19^2", L"361"}},
        {4, 13, {L"1/2", L"0.5"}, {L"7/8", L"0.875"}},        {5, 9, {L"2^2", L"4"}, {L"2^10", L"1024"}},
        {6, 15, {L"π", L"3.14"}, {L"81π", L"254.34"}},
    };
    for (const Case& c : cases) {
        const std::vector<Item> items = itemsOfKind(c.kind);
        ASSERT_EQ(items.size(), c.count) << "kind " << c.kind;
        EXPECT_EQ(items.front(), c.first) << "kind " << c.kind;
        EXPECT_EQ(items.back(), c.last) << "kind " << c.kind;
    }
    // Repeating decimals are cut and marked, so 2/3 ends in 666 and not in 667.
    const std::vector<Item> fractions = itemsOfKind(4);
    EXPECT_EQ(fractions[1], (Item{L"1/3", L"0.333\u2026"}));
    EXPECT_EQ(fractions[2], (Item{L"2/3", L"0.666\u2026"}));
    const std::vector<Item> pi = itemsOfKind(6);
    // A closing zero is dropped: 5 × 3.14 = 15.70 is written as 15.7, while 50.24 keeps both
    // decimals.
    EXPECT_EQ(pi[4], (Item{L"5π", L"15.7"}));
    EXPECT_EQ(pi[9], (Item{L"16π", L"50.24"}));
    EXPECT_EQ(pi[10], (Item{L"25π", L"78.5"}));
}

TEST(LinkRows, PitchAndDotsUseWholeNumbers)
{
    struct Case {
        int pairs, row, pitch, y;
    };
    // Rows lie one pitch apart: with two pairs 252 + 196 = 448, and with twenty 27 + 19 × 34 =
    // 673.
    const Case cases[] = {{2, 0, 196, 252}, {2, 1, 196, 448}, {7, 0, 67, 147}, {20, 0, 34, 27}, {20, 19, 34, 673}};
    for (const Case& c : cases) {
        EXPECT_EQ(rowPitch(c.pairs), c.pitch) << c.pairs << " pairs";
        EXPECT_EQ(rowY(c.pairs, c.row), c.y) << c.pairs << " pairs, row " << c.row;
    }
}

TEST_F(LinkGameTest, SeededFirstBoardIsPinned)
{
    // Seeding before start makes the draws below the very first ones. An extra draw, or a change
    // in their order, would alter the texts expected here.
    random.seed(1);
    game.start();
    ASSERT_EQ(game.pairs(), 2);
    EXPECT_EQ(game.secondsLeft(), 60);
    // Draws 41, 18467 | 6334, 26500 make 2 × 3 and 5 × 1; 19169 is odd and
    // puts the first value on the left; the row swaps all draw equal rows.
    EXPECT_EQ(game.leftText(0), L"6");
    EXPECT_EQ(game.leftText(1), L"5 × 1");
    EXPECT_EQ(game.rightText(0), L"2 × 3");
    EXPECT_EQ(game.rightText(1), L"5");
    // Right row 0 shows "2 × 3" and left row 0 shows "6", so the key of right row 0 is 0.
    EXPECT_EQ(game.key(0), 0);
    EXPECT_EQ(game.key(1), 1);
    EXPECT_EQ(game.leftDot(1), (Point{kLeftDotX, 448}));
    EXPECT_EQ(game.rightDot(0), (Point{kRightDotX, 252}));
    EXPECT_EQ(game.mode(), Mode::Playing);
    EXPECT_TRUE(screen.countdown);
    EXPECT_TRUE(screen.hintEnabled);
}

// Whatever the draws, a board is a set of true pairs with distinct values,
// each split across the columns as the key says. The fullest boards test that
// the re-draw of a repeated value always finds a new one.
TEST_F(LinkGameTest, BoardsPairTrueItemsWithDistinctValues)
{
    std::set<std::pair<std::wstring, std::wstring>> known;
    for (int kind = 0; kind < kKindCount; ++kind)
        for (const Item& item : itemsOfKind(kind))
            known.insert({item.expression, item.value});
    // These levels run from 2 pairs of one kind to 20 pairs of all seven; with 60 seeds each, 300
    // boards are checked.
    for (int level : {0, 8, 19, 41, 57}) {
        for (int seed = 1; seed <= 60; ++seed) {
            startAtLevel(level, seed);
            std::set<int> partners;
            std::set<std::wstring> values;
            for (int r = 0; r < game.pairs(); ++r) {
                const std::wstring& left = game.leftText(game.key(r));
                const std::wstring& right = game.rightText(r);
                // The value may stand in either column, so the pair is looked up both ways round,
                // and the side that holds the value goes into the set.
                const bool valueRight = known.count({left, right}) > 0;
                ASSERT_TRUE(valueRight || known.count({right, left}) > 0)
                    << "level " << level << " seed " << seed << " row " << r;
                values.insert(valueRight ? right : left);
                partners.insert(game.key(r));
            }
            // As many different values as pairs means that no item fits two partners: 1 × 4 and 2
            // × 2 cannot share a board, since both are 4.
            EXPECT_EQ(static_cast<int>(values.size()), game.pairs()) << "level " << level << " seed " << seed;
            // As many different partners as rows means that the key gives each left row to exactly
            // one right row.
            EXPECT_EQ(static_cast<int>(partners.size()), game.pairs());
        }
    }
}

TEST_F(LinkGameTest, LinesJoinFromEitherColumnAndOnlyOntoFreeDots)
{
    startAtLevel(4); // three pairs
    drag(game.rightDot(0), game.leftDot(2));
    EXPECT_EQ(game.connection(0), 2);
    EXPECT_EQ(screen.countOf(SoundId::LineDrop), 1);

    // Left 2 is taken, and right 0 too: both drops fail and cost 10 each.
    drag(game.rightDot(1), game.leftDot(2));
    drag(game.leftDot(1), game.rightDot(0));
    EXPECT_EQ(game.connection(1), kNone);
    EXPECT_EQ(game.score(), kStartScore - 20);
    EXPECT_EQ(screen.countOf(SoundId::LineCancel), 2);
    EXPECT_FALSE(game.isDragging());

    // A press off every dot starts nothing.
    EXPECT_FALSE(game.startDrag({kLeftDotX + 6, game.leftDot(0).y}));
    // A press 5 pixels beside the centre of a dot still takes hold of it, and one at 6 does not.
    EXPECT_TRUE(game.startDrag({kLeftDotX + 5, game.leftDot(0).y}));
}

TEST_F(LinkGameTest, GrabbingALineEndTakesTheLineOff)
{
    startAtLevel(4);
    join(0, 1);
    // Grabbed at its left end, the line hangs from its right end.
    ASSERT_TRUE(game.startDrag(game.leftDot(1)));
    // The line comes off as soon as it is grabbed, not when it is dropped. The end that was not
    // grabbed becomes the start of the new drag.
    EXPECT_EQ(game.connection(0), kNone);
    EXPECT_FALSE(game.dragFromLeft());
    EXPECT_EQ(game.dragRow(), 0);
    // This point is on no dot, so the drop fails and costs 10 like any other failed drop.
    game.endDrag({500, 20});
    EXPECT_EQ(game.score(), kStartScore - 10);
    EXPECT_FALSE(game.isLeftJoined(1));

    // Grabbed at its right end, it hangs from the left and can go elsewhere.
    join(0, 1);
    ASSERT_TRUE(game.startDrag(game.rightDot(0)));
    EXPECT_TRUE(game.dragFromLeft());
    EXPECT_EQ(game.dragRow(), 1);
    game.endDrag(game.rightDot(2));
    EXPECT_EQ(game.connection(2), 1);
    EXPECT_EQ(game.connection(0), kNone);
    // Each time the screen hears which link came off, for the record.
    const std::vector<std::pair<int, int>> takenOff{{1, 0}, {1, 0}};
    EXPECT_EQ(screen.takenOff, takenOff);
}

// Every pair joined right, once all by the child and once with a line the
// hint drew: the hint's pair scores nothing, and its board gets no bonus and
// no cheer, though it goes on to the next level.
TEST_F(LinkGameTest, ALineTheHintDrewEarnsNothing)
{
    // With three pairs and 30 seconds left, the child earns 300 for the pairs, 100 for the full
    // board and 30 × 5 = 150 for the time. With a hint, 100 is paid, the two pairs joined by hand
    // earn 200, and neither bonus comes.
    const struct {
        const char* name;
        bool hint;
        int score;
        int cheers;
    } cases[] = {
        {"the child's board", false, kStartScore + 3 * 100 + 100 + 30 * 5, 1},
        {"a board the hint helped", true, kStartScore - 100 + 2 * 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAtLevel(4); // three pairs
        // The screen is shared by both cases and startAtLevel clears only the sounds, so the
        // cheers have to be reset by hand.
        screen.celebrations = 0;
        game.setSecondsLeft(30);
        if (c.hint)
            game.hint();
        EXPECT_EQ(game.hinted(0), c.hint);
        // The hint joins the first open row, which is row 0 on a new board, so the child's own
        // lines start at row 1.
        for (int r = c.hint ? 1 : 0; r < 3; ++r)
            join(r);
        EXPECT_EQ(game.mode(), Mode::Over);
        EXPECT_EQ(game.score(), c.score);
        EXPECT_EQ(screen.celebrations, c.cheers);
        EXPECT_EQ(screen.countOf(SoundId::Win), c.cheers);
        EXPECT_EQ(game.level(), 5);
        EXPECT_TRUE(screen.nextLook);
    }
}

TEST_F(LinkGameTest, PerfectBoardCountsPairsBonusAndSeconds)
{
    startAtLevel(12); // five pairs
    ASSERT_EQ(game.pairs(), 5);
    game.setSecondsLeft(30);
    for (int r = 0; r < 5; ++r)
        join(r);
    // 500 for the pairs, 100 for the board and 150 for the seconds add 750 to the starting score.
    // The seconds are used up in the counting, which is why none are left afterwards.
    EXPECT_EQ(game.score(), kStartScore + 5 * 100 + 100 + 30 * 5);
    EXPECT_EQ(game.secondsLeft(), 0);
    EXPECT_EQ(game.level(), 13);
    EXPECT_EQ(game.mode(), Mode::Over);
    EXPECT_TRUE(screen.nextLook);
    EXPECT_EQ(screen.celebrations, 1);
    EXPECT_EQ(screen.countOf(SoundId::Win), 1);
    EXPECT_FALSE(screen.looping) << "the counting sound is stopped";
    EXPECT_FALSE(screen.countdown);
    EXPECT_EQ(screen.reference.size(), 57u);
    // rightCorrect takes a right row but leftCorrect takes a left row, so the second index goes
    // through the key.
    EXPECT_TRUE(game.rightCorrect(0) && game.leftCorrect(game.key(0)));
}

TEST_F(LinkGameTest, HintNeedsAHundredPoints)
{
    startAtLevel(4);
    // One point short of the price: the hint is refused with a message, and score, lines and
    // button stay as they are. At exactly 100 it is given and the score falls to 0.
    game.setScore(99);
    game.hint();
    EXPECT_EQ(screen.messages, std::vector<std::wstring>{kNoHintMessage});
    EXPECT_EQ(game.score(), 99);
    EXPECT_TRUE(screen.glides.empty());
    EXPECT_TRUE(screen.hintEnabled);
    EXPECT_TRUE(screen.countdown) << "the countdown goes on after the message";

    game.setScore(100);
    game.hint();
    EXPECT_EQ(game.score(), 0);
    EXPECT_FALSE(screen.hintEnabled);
    // The pointer first travels to the left dot at 10 ms a step, then to the matching right dot at
    // 20 ms a step.
    ASSERT_EQ(screen.glides.size(), 2u);
    EXPECT_EQ(screen.glides[0].to, game.leftDot(game.key(0)));
    EXPECT_EQ(screen.glides[0].stepMs, 10);
    EXPECT_EQ(screen.glides[1].to, game.rightDot(0));
    EXPECT_EQ(screen.glides[1].stepMs, 20);
    EXPECT_EQ(game.connection(0), game.key(0));
}

TEST_F(LinkGameTest, HintSkipsRowsWhosePartnerIsTaken)
{
    startAtLevel(4);
    // Row 0 is now joined itself and row 1 has lost its partner, so row 2 is the first one the
    // hint can still show.
    join(0, game.key(1)); // row 1's partner is used by row 0
    game.hint();
    EXPECT_EQ(game.connection(2), game.key(2));
    EXPECT_EQ(game.mode(), Mode::Playing);
    // Nothing left to show: no charge.
    drag(game.rightDot(0), game.rightDot(0));
    join(1, game.key(0));
    EXPECT_EQ(game.mode(), Mode::Over);
}

TEST_F(LinkGameTest, ReviewRemovesWrongLinesAndShowsTheAnswers)
{
    startAtLevel(4); // three pairs, 60 seconds
    join(0, wrongLeftFor(0));
    join(1, game.key(0));
    // Takes the left row that is still free. If row 0 took row 2's partner, only row 1's is left
    // and all three lines are wrong; otherwise row 2 gets its own partner and two are wrong. Hence
    // at least two misses below.
    join(2, game.key(2) == wrongLeftFor(0) || game.key(2) == game.key(0) ? game.key(1) : game.key(2));
    ASSERT_EQ(game.mode(), Mode::Over);

    int correct = 0;
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(game.connection(r), game.key(r)) << "the answer is shown for row " << r;
        // The lines now show the answers, but rightCorrect still tells which rows were right
        // before the review.
        correct += game.rightCorrect(r);
    }
    const int misses = 3 - correct;
    EXPECT_GE(misses, 2);
    // Showing an answer takes two glides, one to each of its dots. Wrong lines cost nothing here,
    // so the score grows by 100 for each right one.
    EXPECT_EQ(static_cast<int>(screen.glides.size()), 2 * misses);
    EXPECT_EQ(game.score(), kStartScore + 100 * correct);
    EXPECT_EQ(game.level(), 4);
    EXPECT_FALSE(screen.nextLook);
    EXPECT_EQ(screen.celebrations, 0);
    EXPECT_EQ(game.secondsLeft(), 60) << "no time bonus";
}

TEST_F(LinkGameTest, AKeyCutsTheReviewShort)
{
    startAtLevel(6); // three pairs, none joined when time runs out
    // The first check of the review lets one answer be shown and the second reports the key. The
    // remaining answers are then filled in without a glide.
    screen.reviewAnswersBeforeKey = 1;
    game.setSecondsLeft(0);
    game.tick();
    ASSERT_EQ(game.mode(), Mode::Over);
    EXPECT_EQ(screen.glides.size(), 2u) << "one answer shown, then the key";
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(game.connection(r), game.key(r));
        EXPECT_FALSE(game.rightCorrect(r));
    }
    EXPECT_EQ(game.score(), kStartScore);
}

TEST_F(LinkGameTest, TimeRunningOutDuringADragCancelsItFirst)
{
    startAtLevel(0);
    game.setSecondsLeft(1);
    // The tick that brings the clock to 0 does not end the board. The next one finds a drag and
    // only cancels it, without the usual loss of 10, and the one after that ends the board.
    game.tick();
    EXPECT_EQ(game.secondsLeft(), 0);
    game.startDrag(game.leftDot(0));
    game.tick();
    EXPECT_FALSE(game.isDragging());
    EXPECT_EQ(game.mode(), Mode::Playing);
    EXPECT_EQ(screen.countOf(SoundId::LineCancel), 1);
    EXPECT_EQ(game.score(), kStartScore) << "a drag the clock ends costs nothing";
    game.tick();
    EXPECT_EQ(game.mode(), Mode::Over);
    EXPECT_FALSE(screen.countdown);
}

TEST_F(LinkGameTest, RestartAsksOnlyDuringABoard)
{
    startAtLevel(4);
    game.setScore(350);
    // A no must leave everything as it was, with the score kept and the countdown running.
    screen.answerYes = false;
    game.restart();
    EXPECT_EQ(screen.questions, 1);
    EXPECT_EQ(game.score(), 350);
    EXPECT_TRUE(screen.countdown);

    screen.answerYes = true;
    game.restart();
    // A yes takes the score back to its starting value but keeps the level.
    EXPECT_EQ(game.score(), kStartScore);
    EXPECT_EQ(game.level(), 4);

    for (int r = 0; r < game.pairs(); ++r)
        join(r);
    ASSERT_EQ(game.level(), 5);
    ASSERT_FALSE(screen.reference.empty());
    const int score = game.score();
    // After a won board the same call goes on instead: it keeps the score, clears the reference
    // list and deals a new board.
    game.restart();
    EXPECT_EQ(screen.questions, 2) << "no question after the board";
    EXPECT_EQ(game.score(), score);
    EXPECT_TRUE(screen.reference.empty());
    EXPECT_FALSE(screen.nextLook);
    EXPECT_EQ(game.mode(), Mode::Playing);
    EXPECT_EQ(game.connection(0), kNone);
}

TEST_F(LinkGameTest, NothingMovesOnceTheBoardIsOver)
{
    startAtLevel(0);
    join(0);
    join(1);
    ASSERT_EQ(game.mode(), Mode::Over);
    const int score = game.score();
    EXPECT_FALSE(game.startDrag(game.leftDot(0)));
    // The refused startDrag left no drag open, so this drop, the hint and the tick must all pass
    // without touching score or lines.
    game.endDrag(game.rightDot(1));
    game.hint();
    game.tick();
    EXPECT_EQ(game.score(), score);
    EXPECT_EQ(game.connection(0), game.key(0));
}

} // namespace
