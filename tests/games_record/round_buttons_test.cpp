/*
 * Opens a game screen in a known state, sends one of four press patterns to its start button, and
 * compares the number of questions asked with what one press should ask. An opener function
 * returns a Screen, which bundles the widget, its button and closures that query or animate that
 * board, so one loop can treat the three games alike. The fixture's timer answers modal boxes
 * while a press is still blocked in them and counts the questions, and the loop resets that count
 * before pressing. A screen serves one pattern and is deleted before the next one opens.
 */
#include "modules/elimination/ui/EliminationScreen.h"
#include "modules/linkmatch/ui/LinkMatchScreen.h"
#include "modules/mulblocks/ui/MulBlocksScreen.h"
#include "platform/SkinButton.h"
#include "platform/core/PlayArea.h"

#include "tests/support/WaitFor.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The buttons that start or restart a round of the three games, pressed the
// ways a child presses twice without meaning to: each press pattern runs the
// command once. Where a running round is restarted, the question comes once
// (answered no, so that a second run would ask again); "next" brings one
// board and asks nothing.
namespace {

using pebble::test::waitFor;

// A screen in the state its button is pressed in.
struct Screen {
    ModuleScreen* screen = nullptr;
    QAbstractButton* button = nullptr;
    int questions = 0;                // what one press asks
    std::function<bool()> boardTaken; // the board took a pick
    std::function<bool()> animate;    // starts an animation; false when it could not
    std::function<bool()> animating;
};

struct Row {
    const char* name;
    std::function<Screen(QWidget* host)> open;
};

// Searches the screen's child widgets by object name and gives null when there is no match; the
// test asserts that the button under test was found before it presses it.
QAbstractButton* buttonOf(QWidget* screen, const char* name)
{
    return screen->findChild<QAbstractButton*>(QLatin1String(name));
}

Screen eliminationRestart(QWidget* host)
{
    auto* dlg = new EliminationScreen(host);
    dlg->setUp();
    dlg->game().newGame({"1234567890", "1234567890", "+-*+-*+-*+"});
    dlg->game().selectBlock(5, 0, elimination::Side::Upper); // a game under way
    return {dlg,
            buttonOf(dlg, "newGame"),
            1,
            [dlg] { return dlg->cursorShown(); },
            [dlg] {
                buttonOf(dlg, "hint")->click();
                return dlg->animating();
            },
            [dlg] { return dlg->animating(); }};
}

Screen mulBlocksRestart(QWidget* host)
{
    auto* dlg = new MulBlocksScreen(host);
    dlg->setUp();
    std::array<int, mulblocks::kBlockCount> values;
    // Blocks 42 to 45 get 3, 4, 1 and 2 and the rest stay 7, so the hint and the restart meet the
    // same position on each run.
    values.fill(7);
    const int digits[] = {3, 4, 1, 2};
    for (int i = 0; i < 4; ++i)
        values[42 + i] = digits[i];
    dlg->game().loadBoard(values);
    dlg->game().setLife(250);
    return {dlg,
            buttonOf(dlg, "newGame"),
            1,
            [dlg] { return dlg->cursorShown(); },
            [dlg] {
                buttonOf(dlg, "hint")->click();
                return dlg->animating();
            },
            [dlg] { return dlg->animating(); }};
}

Screen linkRestart(QWidget* host)
{
    auto* dlg = new LinkMatchScreen(host);
    dlg->setUp();
    return {dlg,
            buttonOf(dlg, "restart"),
            1,
            [dlg] { return dlg->game().isDragging(); },
            [dlg] {
                buttonOf(dlg, "hint")->click();
                return dlg->isAnimating();
            },
            [dlg] { return dlg->isAnimating(); }};
}

// A won board: the button shows "next".
Screen linkNext(QWidget* host)
{
    auto* dlg = new LinkMatchScreen(host);
    dlg->setUp();
    linkmatch::LinkGame& game = dlg->game();
    // With one second left, little time goes into turning the remaining seconds into points after
    // the last line.
    game.setSecondsLeft(1);
    for (int r = 0; r < game.pairs(); ++r) {
        // key(r) is the left row that matches right row r, so each drag joins a true pair and the
        // board ends as won.
        game.startDrag(game.leftDot(game.key(r)));
        game.endDrag(game.rightDot(r));
    }
    // On a real screen the steps that end a board take time, so the mode may reach Over well after
    // the last endDrag has returned; the wait allows 20 seconds.
    waitFor([&] { return game.mode() == linkmatch::Mode::Over; }, 20000);
    // Expects no question, and leaves both animation functions empty, which tells the loop to skip
    // the animation pattern for this row.
    return {dlg, buttonOf(dlg, "restart"), 0, [dlg] { return dlg->game().isDragging(); }, {}, {}};
}

class RoundButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        host.show();
        // Every question is answered no as soon as it is up.
        QObject::connect(&answer, &QTimer::timeout, [this] {
            // A modal box runs its own event loop inside the press that opened it. The timer still
            // fires in that loop and can close the box; otherwise the call that sent the press
            // would not return.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (QAbstractButton* no = box->button(QMessageBox::No)) {
                ++questions;
                no->click();
            } else {
                box->accept(); // a message, not the question
            }
        });
        answer.start(20);
    }

    void mouse(QWidget* to, QEvent::Type type)
    {
        // The cast is unchecked, so the target must be a SkinButton. The event lands in the middle
        // of the button's outline, not of its widget rectangle.
        const QPoint at = static_cast<SkinButton*>(to)->outline().boundingRect().center();
        // The second press of a double click has its own event type, so whatever is not a release
        // counts as down and carries the left button in its button state.
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), Qt::LeftButton,
                          down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    void click(QWidget* to)
    {
        mouse(to, QEvent::MouseButtonPress);
        mouse(to, QEvent::MouseButtonRelease);
    }
    void key(QWidget* to, QEvent::Type type, bool repeat)
    {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(to, &event);
    }

    QWidget host;
    QTimer answer;
    int questions = 0;
};

} // namespace

TEST_F(RoundButtonsTest, EachPressPatternRunsTheCommandOnce)
{
    enum class Press {
        DoubleClick,
        TwoClicksApart,
        ReturnHeld,
        DuringAnimation
    };
    const struct {
        const char* name;
        Press press;
    } presses[] = {
        {"a double click", Press::DoubleClick},
        {"two clicks 100 ms apart", Press::TwoClicksApart},
        {"Return held down", Press::ReturnHeld},
        {"a press during an animation", Press::DuringAnimation},
    };
    const Row rows[] = {
        {"elimination: 重新开始", eliminationRestart},
        {"multiplication blocks: 重新开始", mulBlocksRestart},
        {"link game: 开始", linkRestart},
        {"link game: 下一关", linkNext},
    };
    for (const Row& row : rows) {
        for (const auto& press : presses) {
            SCOPED_TRACE(std::string(row.name) + ", " + press.name);
            Screen s = row.open(&host);
            ASSERT_NE(s.button, nullptr);
            const int levelBefore = [&] {
                auto* link = qobject_cast<LinkMatchScreen*>(s.screen);
                return link ? link->game().level() : 0;
            }();
            // Reset after the screen has opened, so that only questions caused by the presses
            // below are counted.
            questions = 0;
            int expected = s.questions;
            switch (press.press) {
            case Press::DoubleClick:
                mouse(s.button, QEvent::MouseButtonPress);
                mouse(s.button, QEvent::MouseButtonRelease);
                // Qt reports the second press of a quick pair as a double click event in place of
                // a press, so the sequence is press, release, double click, release.
                mouse(s.button, QEvent::MouseButtonDblClick);
                mouse(s.button, QEvent::MouseButtonRelease);
                break;
            case Press::TwoClicksApart:
                click(s.button);
                // The condition is never true, which makes this a plain wait of 100 ms between the
                // two clicks.
                waitFor([] { return false; }, 100);
                click(s.button);
                break;
            case Press::ReturnHeld:
                // One real press, four auto-repeats and one release, as a held key delivers them.
                // If the focus moved to the board after the first press, the repeats could pick
                // there.
                key(s.button, QEvent::KeyPress, false);
                for (int i = 0; i < 4; ++i)
                    key(s.button, QEvent::KeyPress, true);
                key(s.button, QEvent::KeyRelease, false);
                EXPECT_FALSE(s.boardTaken()) << "the key's repeats picked on the board";
                break;
            case Press::DuringAnimation:
                if (!s.animate) {
                    // The continue goes on with the next pattern and passes over the delete at the
                    // end of the loop, so the screen has to be deleted here.
                    delete s.screen;
                    continue; // nothing of the board plays once it is won
                }
                ASSERT_TRUE(s.animate());
                click(s.button);
                // A press while the board is animating must be ignored, so not even the usual
                // single question may come.
                expected = 0;
                EXPECT_TRUE(waitFor([&] { return !s.animating(); }, 20000));
                break;
            }
            // Lets events that are still queued run first, so that a late second run of the
            // command shows in the count.
            QCoreApplication::processEvents();
            EXPECT_EQ(questions, expected);
            // Only the "next" row expects no question. Its level already went up when the board
            // was won, so starting the new board must leave it at levelBefore; a second run would
            // meet a board in play and ask.
            if (auto* link = qobject_cast<LinkMatchScreen*>(s.screen); link && s.questions == 0) {
                EXPECT_EQ(link->game().mode(), linkmatch::Mode::Playing) << "one new board";
                EXPECT_EQ(link->game().level(), levelBefore);
            }
            delete s.screen;
        }
    }
}
