/*
 * Plays five games through their real screens and then checks what the recorder stored. A test
 * creates a screen on the shared host widget, drives it with mouse events, button clicks and
 * direct calls on its game object, and deletes it. Deleting the screen ends the visit and brings
 * in the item still open, so the full set of rows is read after that. Rows come back in the order
 * in which they were kept, and the fields of the whole visit, such as outcome, level and score,
 * are read off the first row.
 */
#include "app/PebblecountApp.h"
#include "modules/cards/ui/CardGameScreen.h"
#include "modules/elimination/ui/EliminationScreen.h"
#include "modules/linkmatch/ui/LinkMatchScreen.h"
#include "modules/matchstick/ui/MatchstickScreen.h"
#include "modules/mulblocks/ui/MulBlocksScreen.h"
#include "platform/core/PlayArea.h"
#include "record/Recorder.h"

#include "tests/support/RecordFolder.h"
#include "tests/support/WaitFor.h"
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <sstream>

// The games played through their screens reach a real record file: one
// session per visit, one item per deal, puzzle, equation or round.
namespace {

// The members depend on their order: recorder points into folder, so folder comes first. host
// comes last and is destroyed first, so a screen that a failed assertion leaves behind is deleted
// as its child while the recorder still exists.
class GamesRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no game is played without a
        // usable folder.
        ASSERT_TRUE(folder.isValid());
        host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        host.show();
    }

    // Returns the rows of the current profile. The lambda fills rows by reference and the method
    // returns them straight afterwards, so it relies on run() finishing the work before it
    // returns.
    std::vector<record::ExportRow> exportedRows()
    {
        std::vector<record::ExportRow> rows;
        recorder->run([&](record::RecordStore* store) {
            // Leaves just the lambda on failure; the caller then gets an empty list and fails on
            // its own size check.
            ASSERT_TRUE(store);
            rows = store->exportRows(recorder->currentProfile().uuid);
        });
        return rows;
    }

    // Takes the position in the widget's own coordinates and derives the global one. held is the
    // state after the event, so a press includes its button and a release doesn't. sendEvent()
    // delivers at once, so the screen has handled the event when this returns.
    void send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    // Sends one move halfway and one at the target before the release. From (316, 296) to (259,
    // 332) the first move is at (288, 314). As Qt expects of moves, they name no button as the
    // cause and report the left one as held.
    void drag(QWidget* to, QPoint from, QPoint at)
    {
        send(to, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(to, QEvent::MouseMove, (from + at) / 2, Qt::NoButton, Qt::LeftButton);
        send(to, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        send(to, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    pebble::test::RecordFolder folder;
    record::Recorder* recorder = &folder.recorder();
    QWidget host;
};

// Writes the cards in deal order with single spaces, such as "3 3 8 8", the form the record's
// problem column is compared with.
QString dealValues(const cards::CardProblem& problem)
{
    QStringList values;
    for (int value : problem.values)
        values << QString::number(value);
    return values.join(QLatin1Char(' '));
}

struct ExpectedItem {
    const char* verdict;
    const char* shown;
};

} // namespace

// A wrong claim, a demonstration, a deal solved by hand and one left open.
TEST_F(GamesRecordTest, CardDealsAreKeptWithTheChildsExpression)
{
    // Filled by dealSolvable() in playing order, so entry i belongs to the i-th judged row.
    QStringList problems;
    int bestScore = 0;
    {
        auto* dlg = new CardGameScreen(&host);
        dlg->setUp();
        cards::CardGame& game = dlg->game();
        // Looks the button up by object name and returns null if there is none, so the names below
        // must match those the screen sets.
        const auto button = [&](const char* name) { return dlg->findChild<QAbstractButton*>(QLatin1String(name)); };
        // A solved deal bounces a card until the child clicks (after its first bounce).
        const auto buttonsBack = [&] {
            // Every evaluation of this condition clicks once more, 40 pixels below the first slot,
            // before it looks at the button. That is why it can be waited on: a click that comes
            // too early is followed by another.
            const QPoint aside = dlg->placeRect(cards::kFirstSlot).bottomLeft() + QPoint(0, 40);
            send(dlg, QEvent::MouseButtonPress, aside, Qt::LeftButton, Qt::LeftButton);
            send(dlg, QEvent::MouseButtonRelease, aside, Qt::LeftButton, Qt::NoButton);
            return !button("newGame")->isHidden();
        };
        const auto at = [&](int place) { return dlg->placeRect(place).center(); };
        // Turns over deals until one is open and has an answer for 24, then notes its values. A
        // deal already judged is no longer open, so each call moves on to a fresh one. The loop
        // also ends when the deck has run out.
        const auto dealSolvable = [&] {
            const auto solvable = [&] {
                return game.isCurrentOpen() && !cards::CardGame::solverAnswers(game.current().values, 24).empty();
            };
            while (!solvable() && game.cardsLeft() > 0) {
                const QPoint deck = dlg->deckTopRect().center();
                send(dlg, QEvent::MouseButtonPress, deck, Qt::LeftButton, Qt::LeftButton);
                send(dlg, QEvent::MouseButtonRelease, deck, Qt::LeftButton, Qt::NoButton);
            }
            problems << dealValues(game.current());
        };
        // Deals skipped on the way stay open: they are kept as skipped at the end.
        dealSolvable();
        // Certain to be judged wrong, because dealSolvable() has just made sure that the solver
        // finds an answer.
        button("noSolution")->click(); // "no solution" for a deal that has one
        dealSolvable();
        button("demonstrate")->click(); // the demonstration solves it
        // Two waits in a row: first the demonstration must end, then the bouncing card must be
        // clicked away, before the next deal can be drawn.
        ASSERT_TRUE(pebble::test::waitFor([&] { return !dlg->isDemonstrating(); }, 20000));
        ASSERT_TRUE(pebble::test::waitFor(buttonsBack, 20000));
        dealSolvable();
        // The solver puts spaces between all tokens, so reading by whitespace splits the text into
        // cards and signs: "8 / ( 3 - 8 / 3 )" gives nine tokens for nine consecutive slots.
        std::wistringstream tokens(cards::CardGame::solverAnswers(game.current().values, 24).front());
        int slot = cards::kFirstSlot;
        // The source place is asked for anew for each token, after the earlier ones have been
        // dragged into their slots.
        for (std::wstring token; tokens >> token; ++slot)
            drag(dlg, at(game.demonstrationSource(token)), at(slot));
        // No button is pressed to hand the expression in; the last drag completes it and gets it
        // judged.
        ASSERT_EQ(game.current().verdict, cards::Verdict::Right);
        ASSERT_TRUE(pebble::test::waitFor(buttonsBack, 20000));
        // Has to be read before the delete, since the game belongs to the screen.
        bestScore = game.score();
        delete dlg;
    }
    const std::vector<record::ExportRow> rows = exportedRows();
    // How many deals were skipped depends on the cards drawn, so those rows are set apart and the
    // three judged ones can be checked by position.
    std::vector<record::ExportRow> judged, skipped;
    for (const record::ExportRow& row : rows)
        (row.verdict == QLatin1String(record::kSkipped) ? skipped : judged).push_back(row);
    ASSERT_EQ(judged.size(), 3u);
    const ExpectedItem expected[] = {{"wrong", "0"}, {"shown", "1"}, {"right", "0"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(judged[i].module, QStringLiteral("cards"));
        EXPECT_EQ(judged[i].problem, problems[int(i)]);
        EXPECT_EQ(judged[i].verdict, QLatin1String(expected[i].verdict));
        EXPECT_EQ(judged[i].shown, QLatin1String(expected[i].shown));
        // The stored answer is a solution for every judged deal, also for the one the child got
        // wrong.
        EXPECT_TRUE(judged[i].answer.endsWith(QStringLiteral(" = 24"))) << judged[i].answer.toStdString();
    }
    // The claim itself is kept as what the child gave, in the words "无解", no solution.
    EXPECT_EQ(record::fromJsonList(judged[0].given), QStringList{QStringLiteral("无解")});
    // A single entry: the finished expression is kept as one text, not token by token.
    const QStringList expression = record::fromJsonList(judged[2].given);
    ASSERT_EQ(expression.size(), 1);
    EXPECT_TRUE(expression[0].endsWith(QStringLiteral(" = 24")));
    for (const record::ExportRow& row : skipped)
        EXPECT_EQ(record::fromJsonList(row.given), QStringList());
    EXPECT_EQ(rows.front().outcome, QStringLiteral("played"));
    // The shown deal earns nothing: one right, one wrong and the moves leave
    // the score below zero, which the record keeps as none.
    EXPECT_LT(bestScore, 0);
    EXPECT_EQ(rows.front().score, QString());
    EXPECT_FALSE(rows.front().endedAt.isEmpty());
}

// Solved by a move, peeked at and passed over, shown by a token, and the one
// on the table when the screen closes.
TEST_F(GamesRecordTest, MatchstickPuzzlesKeepMovesPeeksAndShownSolutions)
{
    // "6+3=9" with the middle stick of the 6 moved up: cells at 244, 349, 454, 664.
    const QPoint sixUpperRight{316, 296}, sixMiddle{259, 332}, sixTop{280, 260}, nineLowerLeft{664, 368};
    {
        auto* dlg = new MatchstickScreen(&host);
        dlg->setUp();
        matchstick::MatchPuzzle& puzzle = dlg->puzzle();
        // Moves on to another puzzle, whatever state the present one is in.
        const auto next = [&] { dlg->findChild<QAbstractButton*>(QStringLiteral("restart"))->click(); };
        // A press and release of the right button; the record notes it as a look at the opening
        // position.
        const auto peek = [&] {
            send(dlg, QEvent::MouseButtonPress, {500, 200}, Qt::RightButton, Qt::RightButton);
            send(dlg, QEvent::MouseButtonRelease, {500, 200}, Qt::RightButton, Qt::NoButton);
        };
        next(); // the opening puzzle, passed over untouched
        puzzle.setPuzzle("0+3=9", "6+3=9", 1);
        // A 0 has all strokes but the middle one. Moving its upper right stick there makes it a 6,
        // so 6+3=9 is solved in the one move allowed.
        drag(dlg, sixUpperRight, sixMiddle);
        ASSERT_TRUE(puzzle.isSolved());
        next();
        puzzle.setPuzzle("0+3=9", "6+3=9", 1);
        // Takes the top off the 0, which then reads as no digit, and turns the 9 into an 8.
        drag(dlg, sixTop, nineLowerLeft); // a wrong move
        peek();
        dlg->showDemonstration();
        // Both conditions are needed: the puzzle must have reached its solution and the
        // demonstration must have ended before the next puzzle is asked for.
        ASSERT_TRUE(pebble::test::waitFor([&] { return puzzle.isSolved() && !dlg->isDemonstrating(); }, 10000));
        next();
        puzzle.setPuzzle("0+3=9", "6+3=9", 1);
        // The wrong move is left standing, so closing the screen has to keep a skipped puzzle
        // together with what was tried.
        drag(dlg, sixTop, nineLowerLeft);
        delete dlg;
    }
    const std::vector<record::ExportRow> rows = exportedRows();
    ASSERT_EQ(rows.size(), 4u);
    struct Expected {
        const char* verdict;
        QStringList given;
    };
    // The blank stands for the broken 0, which can't be read as a digit any more.
    const QString wrongMove = QStringLiteral(" +3=8");
    // In playing order: the opening puzzle, the one solved by hand, the one demonstrated after a
    // wrong move and a peek, and the one open at closing. The peek is an entry of its own behind
    // the move it followed.
    const Expected expected[] = {
        {"skipped", {}},
        {"right", {QStringLiteral("6+3=9")}},
        {"shown", {wrongMove, QStringLiteral("（看过开头）")}},
        {"skipped", {wrongMove}},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].module, QStringLiteral("matchstick"));
        EXPECT_EQ(rows[i].verdict, QLatin1String(expected[i].verdict));
        EXPECT_EQ(record::fromJsonList(rows[i].given), expected[i].given);
        EXPECT_TRUE(rows[i].problem.startsWith(QStringLiteral("第1关 ")));
        EXPECT_TRUE(rows[i].problem.contains(QStringLiteral("移动1根")));
    }
    // The problem text holds the level, the starting equation and the number of moves; the target
    // equation stands apart as the answer.
    EXPECT_EQ(rows[1].problem, QStringLiteral("第1关 0+3=9（移动1根）"));
    EXPECT_EQ(rows[1].answer, QStringLiteral("6+3=9"));
    EXPECT_EQ(rows[2].shown, QStringLiteral("1"));
    EXPECT_EQ(rows.front().outcome, QStringLiteral("played"));
    EXPECT_EQ(rows.front().level, QStringLiteral("1"));
}

// A miss, a right equation and the miss that ends the game are items; the
// game is a lost round; a new game untouched at closing adds nothing.
TEST_F(GamesRecordTest, MultiplicationBlocksKeepEachEquationAndTheLostGame)
{
    {
        auto* dlg = new MulBlocksScreen(&host);
        dlg->setUp();
        mulblocks::MulBlockGame& game = dlg->game();
        std::array<int, mulblocks::kBlockCount> values{};
        const int firstRow[] = {3, 4, 1, 2, 7, 5, 5, 9, 8, 6};
        // The first row is chosen by hand, the rest is a fixed pattern that makes each run alike:
        // blocks 10, 11 and 12 get 0, 7 and 4.
        for (int k = 0; k < mulblocks::kBlockCount; ++k)
            values[k] = k < 10 ? firstRow[k] : (k * 7) % 10;
        game.loadBoard(values);
        // Clicks blocks of the first row, 30 pixels inside their left and upper edges, so a column
        // number is also the index into firstRow.
        const auto click = [&](std::initializer_list<int> columns) {
            for (int column : columns)
                game.clickBlock(mulblocks::kBoardEdge + column * mulblocks::kBlockSize + 30,
                                mulblocks::kBoardEdge + 30);
        };
        // Columns 5 and 6 both hold a 5, so the record names this miss "55".
        click({5, 6});
        game.submit(); // two blocks: a miss
        click({0, 1, 2, 3});
        game.submit();                                                     // 3×4 = 12
        // The cleared blocks have to be replaced before the board takes the next clicks.
        ASSERT_TRUE(pebble::test::waitFor([&] { return game.isIdle(); })); // the blocks fall in
        // With a single life left, the next miss is certain to end the game.
        game.setLife(1);
        click({5, 6});
        game.submit(); // the miss that ends the game
        ASSERT_TRUE(game.isGameOver());
        // The game is over at once, but its animation still has to finish before a new game is
        // started.
        ASSERT_TRUE(pebble::test::waitFor([&] { return game.isIdle(); }));
        dlg->findChild<QAbstractButton*>(QStringLiteral("newGame"))->click(); // a new game, left untouched
        delete dlg;
    }
    const std::vector<record::ExportRow> rows = exportedRows();
    ASSERT_EQ(rows.size(), 4u);
    // A null problem isn't compared: the second miss is checked by its verdict alone, and the text
    // of the round is examined further down.
    const std::pair<const char*, const char*> expected[]
        = {{"wrong", "55"}, {"right", "3412"}, {"wrong", nullptr}, {"wrong", nullptr}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].module, QStringLiteral("mulblocks"));
        EXPECT_EQ(rows[i].verdict, QLatin1String(expected[i].first));
        if (expected[i].second) {
            EXPECT_EQ(rows[i].problem, QLatin1String(expected[i].second));
        }
    }
    EXPECT_EQ(rows[1].answer, QStringLiteral("3×4 = 12"));
    // The last row stands for the whole game instead of an equation: it names the round, its score
    // and the level reached.
    EXPECT_TRUE(rows[3].problem.startsWith(QStringLiteral("第1局 得分"))) << rows[3].problem.toStdString();
    EXPECT_TRUE(rows[3].problem.contains(QStringLiteral("第1关")));
    EXPECT_EQ(rows.front().outcome, QStringLiteral("lost"));
    EXPECT_EQ(rows.front().level, QStringLiteral("1"));
}

// Every pair of a board as the child left it, then the board: lost with two
// values swapped.
TEST_F(GamesRecordTest, LinkMatchingKeepsEachPairAndTheBoard)
{
    QStringList expressions, values;
    {
        auto* dlg = new LinkMatchScreen(&host);
        dlg->setUp();
        linkmatch::LinkGame& game = dlg->game();
        game.setLevel(4);
        game.newBoard();
        ASSERT_EQ(game.pairs(), 3);
        for (int r = 0; r < 3; ++r) {
            // key(r) is the left row that belongs to right row r, so expressions[r] and values[r]
            // form a pair whatever the shuffling on the board.
            expressions << QString::fromStdWString(game.leftText(game.key(r)));
            values << QString::fromStdWString(game.rightText(r));
        }
        // Takes the right row first, but drags from the left dot to the right one; the flag of
        // dot() chooses the left column.
        const auto join = [&](int right, int left) { drag(dlg, dlg->dot(true, left), dlg->dot(false, right)); };
        join(0, game.key(0));
        // Right rows 1 and 2 get each other's partner, so two of the three lines are wrong.
        join(1, game.key(2));
        join(2, game.key(1)); // the last line ends the board
        ASSERT_TRUE(pebble::test::waitFor([&] { return game.mode() == linkmatch::Mode::Over; }, 20000));
        delete dlg;
    }
    const std::vector<record::ExportRow> rows = exportedRows();
    ASSERT_EQ(rows.size(), 4u);
    struct Expected {
        const char* verdict;
        QString given;
    };
    // Follows from the swap: expression 1 was joined to right row 2 and so has values[2] as given,
    // expression 2 has values[1].
    const Expected expected[] = {{"right", values[0]}, {"wrong", values[2]}, {"wrong", values[1]}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].module, QStringLiteral("linkmatch"));
        EXPECT_EQ(rows[i].problem, expressions[i]);
        EXPECT_EQ(rows[i].answer, values[i]);
        EXPECT_EQ(rows[i].verdict, QLatin1String(expected[i].verdict));
        EXPECT_EQ(record::fromJsonList(rows[i].given), QStringList{expected[i].given});
    }
    // Behind the three pairs comes the board itself, wrong as soon as not all its lines are right.
    EXPECT_EQ(rows[3].verdict, QStringLiteral("wrong"));
    EXPECT_TRUE(rows[3].problem.contains(QStringLiteral("第5关"))) << rows[3].problem.toStdString();
    EXPECT_EQ(rows.front().outcome, QStringLiteral("lost"));
    EXPECT_EQ(rows.front().level, QStringLiteral("5"));
}

// What a hint finds is kept as shown, with nothing of the child's given, and
// earns nothing; the child's own equation after it is right.
TEST_F(GamesRecordTest, EliminationKeepsTheHintsEquationAsShown)
{
    // Stays 0, as the starting score of the new game; the check after the visit therefore expects
    // exactly -100.
    int scoreBeforeHint = 0;
    int scoreAfterHint = 0;
    {
        auto* dlg = new EliminationScreen(&host);
        dlg->setUp();
        elimination::EliminationGame& game = dlg->game();
        // Every block many times over: the hint always finds a pair, and
        // the child's 1+1 = 2 is still there after it.
        game.newGame({"0123456789", "0123456789", "0123456789", "+-*/()+-*/", "0123456789", "0123456789", "+-*/()+-*/",
                      "1111122222", "3333344444", "+++++-----"});
        // Returns false on a timeout, so each use is asserted; going on in the middle of an
        // animation would act on a board still in motion.
        const auto settle = [&] { return pebble::test::waitFor([&] { return !dlg->animating(); }, 20000); };
        dlg->findChild<QAbstractButton*>(QStringLiteral("hint"))->click();
        ASSERT_TRUE(settle());
        // Makes sure that the hint really produced an equation, before its cost and its row are
        // checked.
        ASSERT_FALSE(game.lastEquation().empty());
        scoreAfterHint = game.score();
        // Selects the first matching block, column by column. Skipping blocks that aren't free
        // makes the second request for '1' take another block than the first.
        const auto pick = [&](char block, elimination::Side side) {
            for (int c = 0; c < elimination::kColumns; ++c)
                for (int r = 0; r < elimination::kRows; ++r)
                    if (game.block(c, r) == block && game.mark(c, r) == elimination::Mark::Free)
                        return game.selectBlock(c, r, side);
        };
        pick('1', elimination::Side::Upper);
        pick('+', elimination::Side::Upper);
        pick('1', elimination::Side::Upper);
        // The result block completes the equation, with no submit step in between.
        pick('2', elimination::Side::Lower);
        ASSERT_TRUE(settle());
        ASSERT_EQ(game.lastEquation(), L"1+1 = 2");
        delete dlg;
    }
    EXPECT_EQ(scoreAfterHint, scoreBeforeHint - 100);
    const std::vector<record::ExportRow> rows = exportedRows();
    // The hint's equation, the child's equation and the unfinished game, in that order.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].verdict, QStringLiteral("shown"));
    EXPECT_EQ(rows[0].shown, QStringLiteral("1"));
    EXPECT_EQ(record::fromJsonList(rows[0].given), QStringList());
    EXPECT_EQ(rows[1].verdict, QStringLiteral("right"));
    EXPECT_EQ(record::fromJsonList(rows[1].given), QStringList{QStringLiteral("1+1 = 2")});
    EXPECT_EQ(rows[2].verdict, QStringLiteral("skipped")) << "the game left unfinished";
}

// The combination the hint picks, handed in, is the hint's: shown, and no
// life gained for it.
TEST_F(GamesRecordTest, MultiplicationBlocksKeepTheHintsEquationAsShown)
{
    int life = 0;
    {
        auto* dlg = new MulBlocksScreen(&host);
        dlg->setUp();
        mulblocks::MulBlockGame& game = dlg->game();
        std::array<int, mulblocks::kBlockCount> values;
        // With this filling, the four digits set below are the one place where the hint can find
        // an equation.
        values.fill(7); // no product of sevens is read as an equation
        const int digits[] = {3, 4, 1, 2};
        // With ten blocks to a row, indexes 42 to 45 lie side by side in one row, so the digits
        // read 3412.
        for (int i = 0; i < 4; ++i)
            values[42 + i] = digits[i];
        game.loadBoard(values);
        // The hint costs 100, so 150 must be left at the end. A life gained for the equation would
        // show up as a higher number.
        game.setLife(250);
        const auto settle = [&] { return pebble::test::waitFor([&] { return !dlg->animating(); }, 20000); };
        dlg->findChild<QAbstractButton*>(QStringLiteral("hint"))->click();
        ASSERT_TRUE(settle());
        // The hint has selected the blocks but not handed them in; that takes the click on submit
        // below.
        ASSERT_EQ(game.equationLine(0), L"3×4 = 12");
        dlg->findChild<QAbstractButton*>(QStringLiteral("submit"))->click();
        ASSERT_TRUE(settle());
        life = game.life();
        delete dlg;
    }
    EXPECT_EQ(life, 150);
    const std::vector<record::ExportRow> rows = exportedRows();
    // The equation and the game left unfinished; the hint adds no row of its own.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].problem, QStringLiteral("3412"));
    EXPECT_EQ(rows[0].answer, QStringLiteral("3×4 = 12"));
    EXPECT_EQ(rows[0].verdict, QStringLiteral("shown"));
    EXPECT_EQ(rows[0].shown, QStringLiteral("1"));
    EXPECT_EQ(record::fromJsonList(rows[0].given), QStringList());
    EXPECT_EQ(rows[1].verdict, QStringLiteral("skipped"));
}

// A wrong line taken back is kept the moment it comes off, and the pair's
// later right line is a second try of the same item; the hint's line is
// shown, and the board it helped with is no win of the child's.
TEST_F(GamesRecordTest, LinkMatchingKeepsATakenBackLineAndTheHintsLine)
{
    QStringList expressions, values;
    // A value no count can have, so the check below can't pass if the body ends early.
    int rowsWhenTakenBack = -1;
    {
        auto* dlg = new LinkMatchScreen(&host);
        dlg->setUp();
        linkmatch::LinkGame& game = dlg->game();
        game.setLevel(4);
        game.newBoard();
        ASSERT_EQ(game.pairs(), 3);
        for (int r = 0; r < 3; ++r) {
            expressions << QString::fromStdWString(game.leftText(game.key(r)));
            values << QString::fromStdWString(game.rightText(r));
        }
        dlg->findChild<QAbstractButton*>(QStringLiteral("hint"))->click(); // draws the line of right row 0
        ASSERT_TRUE(pebble::test::waitFor([&] { return !dlg->isAnimating(); }, 20000));
        ASSERT_TRUE(game.hinted(0));
        drag(dlg, dlg->dot(true, game.key(2)), dlg->dot(false, 1));          // wrong
        // Dragging from one left dot to another moves the line's left end: right row 1 loses the
        // wrong expression 2 and gets its own partner, expression 1.
        drag(dlg, dlg->dot(true, game.key(2)), dlg->dot(true, game.key(1))); // taken back onto its partner
        ASSERT_EQ(game.connection(1), game.key(1));
        // Lets queued events run first, so that whatever the screen has put off is done before the
        // rows are counted.
        QCoreApplication::processEvents();
        // Read while the screen is still open, to show that the wrong line isn't held back until
        // the board ends.
        rowsWhenTakenBack = int(exportedRows().size());
        // Joins expression 2 to its own value. This is the third line, so it also ends the board.
        drag(dlg, dlg->dot(true, game.key(2)), dlg->dot(false, 2));
        ASSERT_TRUE(pebble::test::waitFor([&] { return game.mode() == linkmatch::Mode::Over; }, 20000));
        EXPECT_EQ(game.level(), 5) << "a board joined right goes on";
        delete dlg;
    }
    EXPECT_EQ(rowsWhenTakenBack, 1) << "the wrong line is kept when it comes off";
    const std::vector<record::ExportRow> rows = exportedRows();
    ASSERT_EQ(rows.size(), 4u);
    struct Expected {
        QString problem;
        const char* verdict;
        QStringList given;
    };
    // Expression 2 comes first because its row was written when the wrong line came off. The later
    // right line updates that row: the verdict becomes right, and both tries stay in given, in
    // order.
    const Expected expected[] = {
        {expressions[2], "right", {values[1], values[2]}},
        {expressions[0], "shown", {}},
        {expressions[1], "right", {values[1]}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].problem, expected[i].problem);
        EXPECT_EQ(rows[i].verdict, QLatin1String(expected[i].verdict));
        EXPECT_EQ(record::fromJsonList(rows[i].given), expected[i].given);
    }
    // One hinted line is enough to mark the whole board as shown, while the outcome of the visit
    // is still a win.
    EXPECT_EQ(rows[3].verdict, QStringLiteral("shown")) << rows[3].problem.toStdString();
    EXPECT_EQ(rows.front().outcome, QStringLiteral("won"));
}

// Opening a game and leaving, clicking without handing anything in, or a
// board whose time runs out untouched: no session, no practice day.
TEST_F(GamesRecordTest, AVisitWithNothingJudgedLeavesNothing)
{
    // The lambdas run one after another against the same record, so a session left by one visit
    // would also fail the cases after it.
    const struct {
        const char* name;
        std::function<void()> visit;
    } cases[] = {
        {"elimination opened and left",
         [&] {
             auto* dlg = new EliminationScreen(&host);
             dlg->setUp();
             delete dlg;
         }},
        {"blocks clicked, nothing handed in",
         [&] {
             auto* dlg = new MulBlocksScreen(&host);
             dlg->setUp();
             // The release alone selects the block; the count below confirms that the click took
             // effect, so the visit isn't empty by accident.
             send(dlg, QEvent::MouseButtonRelease, MulBlocksScreen::cellCentre(0, 10), Qt::LeftButton, Qt::NoButton);
             ASSERT_EQ(dlg->game().selectedCount(), 1);
             delete dlg;
         }},
        {"a link board untouched until its time ran out",
         [&] {
             auto* dlg = new LinkMatchScreen(&host);
             dlg->setUp();
             linkmatch::LinkGame& game = dlg->game();
             // With no seconds left, a single tick ends the game, without waiting for a real
             // clock.
             game.setSecondsLeft(0);
             game.tick();
             ASSERT_TRUE(pebble::test::waitFor([&] { return game.mode() == linkmatch::Mode::Over; }, 20000));
             delete dlg;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An assertion that fails inside a visit leaves just its lambda; the session check below
        // still runs.
        c.visit();
        // Starts at -1, so a callback that never ran isn't mistaken for a record without sessions.
        int sessions = -1;
        recorder->run(
            [&](record::RecordStore* store) { sessions = store->sessionCount(recorder->currentProfile().uuid); });
        EXPECT_EQ(sessions, 0);
    }
}
