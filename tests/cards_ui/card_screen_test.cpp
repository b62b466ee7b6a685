#include "app/PebblecountApp.h"
#include "modules/cards/ui/CardGameScreen.h"
#include "platform/DemoPointer.h"
#include "platform/core/PlayArea.h"

#include "tests/support/WaitFor.h"
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace cards;

namespace {

using pebble::test::waitFor;

QPoint centre(const QRect& r) { return {r.left() + r.width() / 2, r.top() + r.height() / 2}; }

// The command buttons by their object names.
constexpr const char* kReturnButton = "back";
constexpr const char* kNoSolutionButton = "noSolution";
constexpr const char* kDemonstrateButton = "demonstrate";
constexpr const char* kNewGameButton = "newGame";
constexpr const char* kRestoreButton = "restore";

void sendMouse(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(to->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

class CardScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The faces stand for the fonts they stand for in the program.
        substituteFaces(QString(), QString());
        host = std::make_unique<QWidget>();
        host->resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        dlg = new CardGameScreen(host.get());
        dlg->setUp();
        host->show();
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        sendMouse(dlg, type, at, button, held);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, at, button, button);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void move(QPoint at, Qt::MouseButtons held = Qt::NoButton) { send(QEvent::MouseMove, at, Qt::NoButton, held); }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        press(at, button);
        release(at, button);
    }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        move((from + to) / 2, Qt::LeftButton);
        move(to, Qt::LeftButton);
        release(to);
    }
    QPoint at(int place) const { return centre(dlg->placeRect(place)); }
    QAbstractButton* button(const char* name) const { return dlg->findChild<QAbstractButton*>(QLatin1String(name)); }

    // Deals until the problem on show can reach 24 (not by clicking the deck,
    // which takes one click per double-click interval).
    void dealASolvableProblem()
    {
        while (CardGame::solverAnswers(game().current().values, 24).empty()) {
            ASSERT_GT(game().cardsLeft(), 0);
            game().deal();
        }
    }
    // The first answer of the problem, as the places to take its items from.
    std::vector<std::wstring> answerTokens() const
    {
        std::wistringstream in(CardGame::solverAnswers(game().current().values, 24).front());
        std::vector<std::wstring> list;
        for (std::wstring token; in >> token;)
            list.push_back(token);
        return list;
    }
    bool buttonsShown() const
    {
        for (const char* name : {kReturnButton, kNoSolutionButton, kDemonstrateButton, kNewGameButton})
            if (button(name)->isHidden())
                return false;
        return true;
    }
    void escape()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dlg, &key);
    }
    // Starts the demonstration of a solvable problem after a quick move,
    // which the demonstration takes back.
    void startDemonstration()
    {
        dealASolvableProblem();
        click(at(3), Qt::RightButton);
        button(kDemonstrateButton)->click();
    }
    // What the whole demonstration leaves: the first answer built and judged
    // shown (no 答对, no points, no celebration), the carried item and the
    // hand gone.
    void expectDemonstrationEnd() const
    {
        std::wstring compact;
        for (const auto& token : answerTokens())
            compact += token;
        EXPECT_FALSE(dlg->isDemonstrating());
        EXPECT_EQ(game().expressionText(), compact);
        EXPECT_EQ(game().current().verdict, Verdict::Shown);
        EXPECT_EQ(game().correct(), 0);
        EXPECT_EQ(game().moves(), 2) << "the quick move and its restore; the carries are not the child's";
        EXPECT_EQ(game().score(), -2);
        EXPECT_FALSE(game().isCarrying());
        EXPECT_FALSE(dlg->carriedPicture()->isVisible());
        EXPECT_FALSE(dlg->findChild<DemoPointer*>()->isVisible());
        EXPECT_TRUE(buttonsShown()) << "no celebration";
        EXPECT_EQ(dlg->bounceCount(), 0);
    }

    CardGame& game() const { return dlg->game(); }

    std::unique_ptr<QWidget> host;
    // Not deleted by the fixture: it is created with host as its parent, and a Qt parent deletes
    // its children.
    CardGameScreen* dlg = nullptr;
};

TEST_F(CardScreenTest, DraggingBuildsARightExpression)
{
    ASSERT_EQ(game().lastProblem(), 0) << "the screen deals the first problem when it opens";
    dealASolvableProblem();
    const int firstProblem = game().currentProblemIndex();

    // The carried card's picture follows the mouse.
    QLabel* picture = dlg->carriedPicture();
    press(at(0));
    ASSERT_TRUE(game().isCarrying());
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->geometry(), dlg->placeRect(0).translated(2, 2));
    move(at(0) + QPoint(40, 90), Qt::LeftButton);
    EXPECT_EQ(picture->pos(), dlg->placeRect(0).topLeft() + QPoint(42, 92));
    release(at(0) + QPoint(40, 90));
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(game().itemAt(0), game().deck()[51 - 4 * firstProblem]) << "released over no place: back home";
    EXPECT_EQ(game().moves(), 0);

    const std::vector<std::wstring> tokens = answerTokens();
    for (size_t i = 0; i < tokens.size(); ++i) {
        const int source = game().demonstrationSource(tokens[i]);
        ASSERT_NE(source, kNothing);
        drag(at(source), at(kFirstSlot + static_cast<int>(i)));
    }
    EXPECT_EQ(game().resultText(), L"24");
    EXPECT_EQ(game().current().verdict, Verdict::Right);
    EXPECT_EQ(game().correct(), 1);
    EXPECT_EQ(game().moves(), static_cast<int>(tokens.size()));
    EXPECT_GT(game().current().answerCount, 0);
    EXPECT_FALSE(buttonsShown()) << "the celebration hides the buttons";

    // A click before the first bounce leaves the celebration running.
    click(QPoint(100, 680));
    EXPECT_FALSE(buttonsShown());
    ASSERT_TRUE(pebble::test::waitFor([&] { return dlg->bounceCount() > 2; }, 20000));
    move(QPoint(120, 680));
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(dlg->bounceCount(), 0);
}

TEST_F(CardScreenTest, MovingOverAButtonWhileCarryingPutsTheCardBack)
{
    const int card = game().itemAt(1);
    press(at(1));
    move(centre(button(kNoSolutionButton)->geometry()), Qt::LeftButton);
    EXPECT_FALSE(game().isCarrying());
    EXPECT_FALSE(dlg->carriedPicture()->isVisible());
    EXPECT_EQ(game().itemAt(1), card);
    release(centre(button(kNoSolutionButton)->geometry()));
    EXPECT_EQ(game().moves(), 0);
}

TEST_F(CardScreenTest, RightClicksMoveQuicklyAndARightDoubleClickRestores)
{
    click(at(2), Qt::RightButton);
    click(at(kFirstTile + 0), Qt::RightButton);
    EXPECT_TRUE(isCard(game().itemAt(kFirstSlot)));
    EXPECT_EQ(game().itemAt(kFirstSlot + 1), kFirstTileItem);
    EXPECT_EQ(game().moves(), 2);

    // A double click on a card place is not a restore...
    send(QEvent::MouseButtonDblClick, at(0), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(game().itemAt(2), kNothing);
    // ...on the blank table it is.
    send(QEvent::MouseButtonDblClick, QPoint(150, 60), Qt::RightButton, Qt::RightButton);
    EXPECT_NE(game().itemAt(2), kNothing);
    EXPECT_EQ(game().itemAt(kFirstSlot), kNothing);
    EXPECT_EQ(game().moves(), 4);
}

TEST_F(CardScreenTest, WrongClaimCountsAndShowsTheAnswers)
{
    dealASolvableProblem();
    button(kNoSolutionButton)->click();
    EXPECT_EQ(game().current().verdict, Verdict::Wrong);
    EXPECT_EQ(game().wrong(), 1);
    EXPECT_EQ(game().score(), -100);
    EXPECT_FALSE(game().current().answers.empty());
    EXPECT_TRUE(buttonsShown());

    // A judged problem cannot be picked up any more.
    press(at(0));
    EXPECT_FALSE(game().isCarrying());
    release(at(0));
}

// The clock's tick redraws its figures alone; what it draws is what a whole
// redraw of the same moment draws (also on a scaled screen, where the
// background's pixels are not its units: see the scaled run of these tests).
TEST_F(CardScreenTest, ClockTickDrawsWhatAWholeRedrawDraws)
{
    move(QPoint(150, 60)); // a help topic the tick does not change
    const QImage beforeTick = dlg->grab().toImage();
    game().timerFired(GameTimer::Clock);
    const QImage afterTick = dlg->grab().toImage();
    EXPECT_NE(afterTick, beforeTick);      // the clock moved on
    move(centre(QRect(5, 105, 230, 190))); // another help topic: everything is drawn again
    const QImage whole = dlg->grab().toImage();
    const qreal ratio = whole.devicePixelRatio();
    const QRect scorePanel(QPoint(5, 105) * ratio, QSize(230, 190) * ratio);
    EXPECT_EQ(afterTick.copy(scorePanel), whole.copy(scorePanel));
}

TEST_F(CardScreenTest, HelpTextFollowsTheMouse)
{
    move(centre(QRect(5, 105, 230, 190)));
    EXPECT_TRUE(dlg->helpText().contains(QStringLiteral("积分规则")));
    move(at(kFirstTile + 3));
    EXPECT_TRUE(dlg->helpText().contains(QStringLiteral("拖动纸牌到上面的区域")));
    move(centre(dlg->deckTopRect()));
    EXPECT_EQ(dlg->helpText(), QStringLiteral("点击此处发4张牌，产生1道题目。"));
    move(QPoint(150, 60));
    EXPECT_TRUE(dlg->helpText().contains(QStringLiteral("双击鼠标右键")));
}

// Every help text, the longest included, keeps the panel's inner margin:
// no ink of the help colour near the frame.
TEST_F(CardScreenTest, HelpTextsKeepClearOfTheFrame)
{
    dealASolvableProblem();
    const std::wstring first = answerTokens().front();
    drag(at(game().demonstrationSource(first)), at(kFirstSlot + 1)); // an expression slot holding a card
    const QPoint spots[] = {centre(QRect(5, 105, 230, 190)),
                            at(0),
                            centre(QRect(800, 15, 170, 260)),
                            at(kFirstSlot + 1),
                            at(kFirstTile),
                            centre(dlg->problemRowRect(0)),
                            at(CardGameScreen::kTargetSlot),
                            QPoint(150, 60)};
    const QRect help = dlg->helpRect();
    for (const QPoint& spot : spots) {
        move(spot);
        ASSERT_FALSE(dlg->helpText().isEmpty());
        const QImage& picture = dlg->backBuffer();
        // In the picture's own pixels: on a scaled screen more than one per unit.
        const qreal ratio = picture.devicePixelRatio();
        const int left = qRound(help.left() * ratio), right = qRound((help.right() + 1) * ratio) - 1;
        const int margin = qRound((CardGameScreen::kHelpMargin - 1) * ratio);
        int inside = 0, nearFrame = 0;
        for (int y = qRound(help.top() * ratio); y < qRound((help.bottom() + 1) * ratio); ++y)
            for (int x = left; x <= right; ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.red() < 90 || c.red() > 170 || c.green() > 50 || c.blue() > 50)
                    continue; // not the help text's dark red
                (x < left + margin || x > right - margin ? nearFrame : inside)++;
            }
        EXPECT_GT(inside, 30) << dlg->helpText().toStdString();
        EXPECT_EQ(nearFrame, 0) << dlg->helpText().toStdString();
    }
}

// The widest answer of every one of the 13^4 deals fits the answers panel
// inside its margins (the panel sets a problem's answers smaller when needed).
TEST_F(CardScreenTest, AnswersOfEveryDealFitThePanel)
{
    const int width = dlg->answerLineRect(0).width();
    EXPECT_EQ(dlg->answerLineRect(0).left(), 800 + CardGameScreen::kAnswerMarginLeft);
    std::array<int, kCardPlaceCount> values{};
    int checked = 0;
    for (values[0] = 1; values[0] <= 13; ++values[0])
        for (values[1] = 1; values[1] <= 13; ++values[1])
            for (values[2] = 1; values[2] <= 13; ++values[2])
                for (values[3] = 1; values[3] <= 13; ++values[3]) {
                    QStringList answers;
                    for (const std::wstring& answer : CardGame::answersFor(values, 24))
                        answers << QString::fromStdWString(answer);
                    if (answers.size() > kProblemCount)
                        answers.erase(answers.begin() + kProblemCount, answers.end());
                    const QFont font = CardGameScreen::fontToFit(dlg->listFont(), answers, width);
                    const QFontMetrics metrics(font);
                    // Right-aligned: the ink starts where the advance leaves room.
                    for (const QString& answer : answers)
                        ASSERT_GE(width - metrics.horizontalAdvance(answer) + metrics.boundingRect(answer).left(), 0)
                            << answer.toStdString();
                    ASSERT_GE(font.pixelSize(), 11) << answers.join(QStringLiteral("; ")).toStdString();
                    ++checked;
                }
    EXPECT_EQ(checked, 28561);
}

TEST_F(CardScreenTest, NewGameAsksOnlyWhileAGameIsInProgress)
{
    click(centre(dlg->deckTopRect()));
    ASSERT_EQ(game().lastProblem(), 1);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = true;
        EXPECT_EQ(box->text(), QStringLiteral("游戏正在进行中，真的要重新开始吗？"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("重新开始"));
        box->button(QMessageBox::No)->click();
    });
    button(kNewGameButton)->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(game().lastProblem(), 1) << "answering no keeps the game";
}

TEST_F(CardScreenTest, DemonstrationBuildsTheFirstAnswer)
{
    startDemonstration();
    ASSERT_TRUE(waitFor([&] { return !dlg->isDemonstrating(); }, 20000));
    expectDemonstrationEnd();
}

// Escape after the first carry lands the demonstration where playing it to
// the end would have, and leaves the screen open.
TEST_F(CardScreenTest, EscapeLandsTheDemonstrationAtItsEnd)
{
    startDemonstration();
    ASSERT_TRUE(waitFor([&] { return !game().expressionText().empty() && !game().isCarrying(); }));
    ASSERT_TRUE(dlg->isDemonstrating());
    escape();
    expectDemonstrationEnd();
    EXPECT_FALSE(dlg->isClosing());
}

// The click returns before the first carry; the carries play from the event
// loop, so a timer never waits long, and the real mouse and clicks on the
// screen meanwhile change nothing.
TEST_F(CardScreenTest, DemonstrationLeavesTheEventLoopRunning)
{
    dealASolvableProblem();
    const int dealt = game().lastProblem();
    button(kDemonstrateButton)->click();
    ASSERT_TRUE(dlg->isDemonstrating());
    EXPECT_TRUE(game().expressionText().empty()) << "nothing is carried before the click returns";

    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0, longestGap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    ticker.start(5);

    ASSERT_TRUE(waitFor([&] { return game().isCarrying(); }));
    QWidget* noSolution = button(kNoSolutionButton);
    move(noSolution->geometry().center());
    EXPECT_TRUE(game().isCarrying()) << "the real mouse over a button does not drop the demonstration's item";
    sendMouse(noSolution, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(noSolution, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    click(centre(dlg->deckTopRect()));
    EXPECT_EQ(game().current().verdict, Verdict::Open);
    EXPECT_EQ(game().lastProblem(), dealt);

    ASSERT_TRUE(waitFor([&] { return !dlg->isDemonstrating(); }, 20000));
    ticker.stop();
    EXPECT_LT(longestGap, 250) << "ms between two ticks of a 5 ms timer";
    EXPECT_EQ(game().current().verdict, Verdict::Shown);
}

// Leaving mid-demonstration drops the rest: nothing of it runs on a screen
// that has gone.
TEST_F(CardScreenTest, LeavingMidDemonstrationIsSafe)
{
    startDemonstration();
    ASSERT_TRUE(waitFor([&] { return game().isCarrying(); }));
    QPointer<CardGameScreen> screen(dlg);
    dlg->returnToMenu();
    EXPECT_FALSE(dlg->isDemonstrating());
    EXPECT_FALSE(dlg->carriedPicture()->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
    dlg = nullptr;
    waitFor([] { return false; }, 600); // past the next carry's frames and pause
}

// ---------------------------------------------------------------- whole plays by keyboard or finger

// A deck whose first deal is the given cards; the rest in code order.
std::array<int, kDeckSize> deckDealing(const std::vector<int>& first)
{
    std::array<int, kDeckSize> deck{};
    std::vector<int> rest;
    for (int c = 0; c < kDeckSize; ++c)
        if (std::find(first.begin(), first.end(), c) == first.end())
            rest.push_back(c);
    for (size_t i = 0; i < first.size(); ++i)
        deck[kDeckSize - 1 - i] = first[i];
    std::copy(rest.begin(), rest.end(), deck.begin());
    return deck;
}

constexpr int card(int value, int suit = 0) { return (value - 1) * 4 + suit; }

// The screen in an active window, as the keyboard needs it, playing a known deal.
class CardPlayTest : public CardScreenTest {
protected:
    void SetUp() override
    {
        CardScreenTest::SetUp();
        // The game the screen opened with is running: its restart question answered yes.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        game().newGame(deckDealing({card(3), card(8, 1), card(3, 2), card(8, 3)}));
        ASSERT_EQ(game().current().values, (std::array<int, 4>{3, 8, 3, 8}));
        host->activateWindow(); // after the question's box has gone
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(waitFor([] { return QApplication::focusWidget() != nullptr; }));
    }

    void key(int code)
    {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(to, &release);
    }
    // Arrow keys until the keyboard's cursor is on stop.
    void keyTo(int stop)
    {
        auto row = [](int s) { return isSlot(s) ? 1 : isTile(s) ? 2 : 0; };
        for (int tries = 0; dlg->keyCursor() != stop && tries < 30; ++tries) {
            const int here = dlg->keyCursor();
            if (row(here) != row(stop))
                key(row(here) < row(stop) ? Qt::Key_Down : Qt::Key_Up);
            else
                key(dlg->placeRect(here).x() < dlg->placeRect(stop).x() || stop == CardGameScreen::kDeckStop
                        ? Qt::Key_Right
                        : Qt::Key_Left);
        }
        ASSERT_EQ(dlg->keyCursor(), stop);
    }
    void tap(QPoint at) { click(at); }
    void expectSolved()
    {
        EXPECT_EQ(game().resultText(), L"24");
        EXPECT_EQ(game().current().verdict, Verdict::Right);
        EXPECT_EQ(game().correct(), 1);
    }
};

// One deal from the first key to the right answer, and on to the next deal,
// with the keyboard alone: cards carried to their slots, tiles moved into the
// next free slot, a wrong tile taken back, the show ended by a key.
TEST_F(CardPlayTest, KeyboardAlonePlaysADealToTheRightAnswer)
{
    EXPECT_EQ(QApplication::focusWidget(), dlg) << "the board has the keyboard when the screen opens";
    const QImage hidden = dlg->grab(dlg->keyCursorRect()).toImage();
    key(Qt::Key_Right);
    key(Qt::Key_Left);
    EXPECT_EQ(dlg->keyCursor(), 0);
    EXPECT_NE(dlg->grab(dlg->keyCursorRect()).toImage(), hidden) << "the cursor is drawn from the first key on";

    // A tile put in by mistake and taken back.
    keyTo(kFirstTile + 2);
    key(Qt::Key_Return);
    key(Qt::Key_Space);
    EXPECT_EQ(game().itemAt(kFirstSlot), kFirstTileItem + 2);
    key(Qt::Key_Backspace);
    EXPECT_EQ(game().itemAt(kFirstSlot), kNothing);
    EXPECT_EQ(game().moves(), 2);

    const std::vector<std::wstring> tokens = answerTokens();
    for (size_t i = 0; i < tokens.size(); ++i) {
        SCOPED_TRACE(i);
        const int source = game().demonstrationSource(tokens[i]);
        const int slot = kFirstSlot + static_cast<int>(i);
        keyTo(source);
        key(Qt::Key_Return);
        if (isTile(source)) {
            key(Qt::Key_Return); // put down where it was taken: into the next free slot
        } else {
            ASSERT_TRUE(game().isCarrying());
            EXPECT_TRUE(dlg->carriedPicture()->isVisible());
            keyTo(slot);
            EXPECT_TRUE(game().isCarrying()) << "the carried card goes along with the cursor";
            key(Qt::Key_Space);
        }
        ASSERT_NE(game().itemAt(slot), kNothing);
    }
    expectSolved();
    EXPECT_EQ(game().moves(), 2 + static_cast<int>(tokens.size()));
    EXPECT_FALSE(buttonsShown()) << "the celebration hides the buttons";

    ASSERT_TRUE(waitFor([&] { return dlg->bounceCount() > 0; }, 20000));
    key(Qt::Key_Down);
    EXPECT_TRUE(buttonsShown()) << "a key ends the show";

    keyTo(CardGameScreen::kDeckStop);
    EXPECT_EQ(dlg->helpText(), QStringLiteral("点击此处发4张牌，产生1道题目。"));
    key(Qt::Key_Return);
    EXPECT_EQ(game().lastProblem(), 1);
    key(Qt::Key_PageUp);
    EXPECT_EQ(game().currentProblemIndex(), 0);

    key(Qt::Key_Escape);
    EXPECT_TRUE(dlg->isClosing());
}

// Tab goes from the board through the command buttons along the bottom and
// back; Return presses the button that has the keyboard.
TEST_F(CardPlayTest, TabReachesEveryCommandButton)
{
    const char* const order[] = {kReturnButton, kRestoreButton, kNewGameButton, kDemonstrateButton, kNoSolutionButton};
    for (const char* name : order) {
        key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button(name)) << name;
    }
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dlg);

    // A card carried by the keyboard goes back when the keyboard leaves the board.
    key(Qt::Key_Return);
    ASSERT_TRUE(game().isCarrying());
    key(Qt::Key_Tab);
    EXPECT_FALSE(game().isCarrying());
    EXPECT_FALSE(dlg->carriedPicture()->isVisible());
    EXPECT_EQ(game().itemAt(0), card(3));
    key(Qt::Key_Backtab);

    keyTo(1);
    key(Qt::Key_Return);
    key(Qt::Key_Return); // the 8 into the first slot
    ASSERT_EQ(game().itemAt(1), kNothing);
    key(Qt::Key_Backtab);
    key(Qt::Key_Backtab);
    key(Qt::Key_Backtab);
    key(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), button(kRestoreButton));
    key(Qt::Key_Return);
    EXPECT_EQ(game().itemAt(1), card(8, 1)) << "还原 puts the card back";

    // 提示 by the keyboard; Escape lands the demonstration, a second leaves.
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button(kDemonstrateButton));
    key(Qt::Key_Space);
    ASSERT_TRUE(dlg->isDemonstrating());
    key(Qt::Key_Escape);
    EXPECT_FALSE(dlg->isDemonstrating());
    EXPECT_EQ(game().current().verdict, Verdict::Shown);
    EXPECT_FALSE(dlg->isClosing());
    key(Qt::Key_Escape);
    EXPECT_TRUE(dlg->isClosing());
}

// The same deal with left clicks only, as a finger on a whiteboard plays it:
// a tap moves an item quickly, a tap on a slot takes it back, 还原 puts all back.
TEST_F(CardPlayTest, LeftTapsAlonePlayADealToTheRightAnswer)
{
    tap(centre(QRect(5, 105, 230, 190)));
    EXPECT_TRUE(dlg->helpText().contains(QStringLiteral("积分规则"))) << "a tap shows the help a hover shows";
    tap(at(0));
    tap(at(kFirstTile + 1));
    EXPECT_EQ(game().itemAt(kFirstSlot), card(3));
    EXPECT_EQ(game().itemAt(kFirstSlot + 1), kFirstTileItem + 1);
    EXPECT_FALSE(dlg->carriedPicture()->isVisible());
    tap(at(kFirstSlot + 1));
    EXPECT_EQ(game().itemAt(kFirstSlot + 1), kNothing) << "a tap on a slot takes its item back";
    button(kRestoreButton)->click();
    EXPECT_EQ(game().itemAt(0), card(3)) << "还原 puts the card back";
    EXPECT_EQ(game().itemAt(kFirstSlot), kNothing);
    const int before = game().moves();

    const std::vector<std::wstring> tokens = answerTokens();
    for (const std::wstring& token : tokens)
        tap(at(game().demonstrationSource(token)));
    expectSolved();
    EXPECT_EQ(game().moves(), before + static_cast<int>(tokens.size()));

    ASSERT_TRUE(waitFor([&] { return dlg->bounceCount() > 0; }, 20000));
    tap(QPoint(100, 60));
    EXPECT_TRUE(buttonsShown()) << "a tap ends the show";
    tap(centre(dlg->deckTopRect()));
    EXPECT_EQ(game().lastProblem(), 1);
    tap(centre(dlg->problemRowRect(0)));
    EXPECT_EQ(game().currentProblemIndex(), 0);
    QAbstractButton* back = button(kReturnButton);
    sendMouse(back, QEvent::MouseButtonPress, QPoint(50, 17), Qt::LeftButton, Qt::LeftButton);
    sendMouse(back, QEvent::MouseButtonRelease, QPoint(50, 17), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(dlg->isClosing());
}

// A screen reader hears the deal, the cards left on the table and the
// expression as it grows.
TEST_F(CardScreenTest, TheTableIsDescribedInWords)
{
    dealASolvableProblem();
    const cards::CardProblem& deal = game().current();
    const QString values
        = QStringLiteral("%1 %2 %3 %4").arg(deal.values[0]).arg(deal.values[1]).arg(deal.values[2]).arg(deal.values[3]);
    EXPECT_EQ(dlg->accessibleDescription(),
              QStringLiteral("四张牌：%1。桌上：%1。算式：空，得 0。要凑成 24。").arg(values));

    drag(at(0), at(kFirstSlot));
    const QString first = QString::number(deal.values[0]);
    const QString description = dlg->accessibleDescription();
    EXPECT_TRUE(description.contains(QStringLiteral("算式：%1，").arg(first))) << qPrintable(description);
    EXPECT_FALSE(description.contains(QStringLiteral("桌上：%1。").arg(values))) << qPrintable(description);
}

} // namespace

// ---------------------------------------------------------------- one press per gesture

namespace {

enum class Gesture {
    DoubleClick,
    TwoClicks100MsApart,
    HeldReturn, // with the keyboard's auto-repeat
    PressDuringAnimation
};

// The gesture on target (the left button at `at`, or Return), as the
// window system delivers it; an animation has to be running already for
// PressDuringAnimation, which is one plain click.
void perform(Gesture gesture, QWidget* target, QPoint at)
{
    const auto mouse = [&](QEvent::Type type) {
        sendMouse(target, type, at, Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton));
    };
    const auto key = [&](QEvent::Type type, bool repeated) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QString(), repeated);
        QApplication::sendEvent(target, &event);
    };
    switch (gesture) {
    case Gesture::DoubleClick: // the second press comes as the double click
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
        mouse(QEvent::MouseButtonDblClick);
        mouse(QEvent::MouseButtonRelease);
        break;
    case Gesture::TwoClicks100MsApart:
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
        waitFor([] { return false; }, 100);
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
        break;
    case Gesture::HeldReturn:
        key(QEvent::KeyPress, false);
        for (int repeat = 0; repeat < 3; ++repeat) {
            key(QEvent::KeyRelease, true);
            key(QEvent::KeyPress, true);
        }
        key(QEvent::KeyRelease, false);
        break;
    case Gesture::PressDuringAnimation:
        mouse(QEvent::MouseButtonPress);
        mouse(QEvent::MouseButtonRelease);
        break;
    }
}

// Answers every restart question with no, counting them.
class RestartQuestions {
public:
    RestartQuestions()
    {
        m_timer.callOnTimeout([this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++asked;
                box->button(QMessageBox::No)->click();
            }
        });
        m_timer.start(5);
    }
    int asked = 0;

private:
    QTimer m_timer;
};

} // namespace

class CardGestureTest : public CardScreenTest {
protected:
    // Every deal judged without a celebration: the game is over, 新游戏 asks nothing.
    void finishTheGame()
    {
        for (int deal = 0; deal < kProblemCount; ++deal) {
            if (deal > 0)
                game().deal();
            if (CardGame::solverAnswers(game().current().values, 24).empty())
                game().startDemonstration(); // shown at once
            else
                game().claimNoSolution();
        }
        ASSERT_FALSE(game().isGameInProgress());
        ASSERT_TRUE(buttonsShown());
    }
    // A right answer by the child's own moves; the celebration starts.
    void solveByHand()
    {
        dealASolvableProblem();
        int slot = kFirstSlot;
        for (const std::wstring& token : answerTokens()) {
            game().pickUp(game().demonstrationSource(token));
            game().drop(slot++);
        }
        ASSERT_EQ(game().current().verdict, Verdict::Right);
        ASSERT_FALSE(buttonsShown());
    }
    void startTheDemonstration()
    {
        startDemonstration();
        ASSERT_TRUE(waitFor([&] { return game().isCarrying(); }));
    }
    void putKeyCursorOnDeck()
    {
        for (int step = 0; step < kCardPlaceCount; ++step) {
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QApplication::sendEvent(dlg, &right);
        }
        ASSERT_EQ(dlg->keyCursor(), CardGameScreen::kDeckStop);
    }
};

// A quick second click, a held Return or a press while something plays never
// starts, deals or shows twice.
TEST_F(CardGestureTest, CommandsTakeOnePressPerGesture)
{
    enum class Command {
        NewGame,
        Deal,
        Demonstrate
    };
    enum class Playing {
        Nothing,
        Demonstration,
        Celebration
    };
    struct Case {
        Command command;
        Gesture gesture;
        Playing playing = Playing::Nothing;
    };
    const Case cases[] = {
        {Command::NewGame, Gesture::DoubleClick},
        {Command::NewGame, Gesture::TwoClicks100MsApart},
        {Command::NewGame, Gesture::HeldReturn},
        {Command::NewGame, Gesture::PressDuringAnimation, Playing::Demonstration},
        {Command::Deal, Gesture::DoubleClick},
        {Command::Deal, Gesture::TwoClicks100MsApart},
        {Command::Deal, Gesture::HeldReturn},
        {Command::Deal, Gesture::PressDuringAnimation, Playing::Demonstration},
        {Command::Deal, Gesture::PressDuringAnimation, Playing::Celebration},
        {Command::Demonstrate, Gesture::DoubleClick},
        {Command::Demonstrate, Gesture::TwoClicks100MsApart},
        {Command::Demonstrate, Gesture::HeldReturn},
    };
    for (const Case& c : cases) {
        const char* const commands[] = {"新游戏", "发牌", "提示"};
        const char* const gestures[] = {"double click", "two clicks 100 ms apart", "held Return", "a press"};
        const char* const playing[] = {"", " during the demonstration", " during the celebration"};
        SCOPED_TRACE(testing::Message() << commands[int(c.command)] << ": " << gestures[int(c.gesture)]
                                        << playing[int(c.playing)]);
        SetUp(); // a screen of its own
        if (c.command == Command::NewGame && c.playing == Playing::Nothing)
            finishTheGame();
        if (c.playing == Playing::Demonstration)
            startTheDemonstration();
        if (c.playing == Playing::Celebration)
            solveByHand();
        if (c.command == Command::Demonstrate) {
            dealASolvableProblem();
            click(at(3), Qt::RightButton); // a move for the demonstration to take back
        }
        const int dealt = game().lastProblem();
        RestartQuestions questions;

        QWidget* target = dlg;
        QPoint where = centre(dlg->deckTopRect());
        if (c.command == Command::NewGame)
            target = button(kNewGameButton);
        else if (c.command == Command::Demonstrate)
            target = button(kDemonstrateButton);
        if (target != dlg)
            where = target->rect().center();
        else if (c.gesture == Gesture::HeldReturn)
            putKeyCursorOnDeck();
        perform(c.gesture, target, where);

        EXPECT_EQ(questions.asked, 0) << "a restart question for the game just begun";
        switch (c.command) {
        case Command::NewGame:
            if (c.playing == Playing::Nothing) {
                EXPECT_EQ(game().lastProblem(), 0) << "a new game";
                EXPECT_TRUE(game().isGameInProgress());
            } else {
                EXPECT_TRUE(dlg->isDemonstrating()) << "the game goes on";
            }
            break;
        case Command::Deal:
            EXPECT_EQ(game().lastProblem(), dealt + (c.playing == Playing::Nothing ? 1 : 0));
            if (c.playing == Playing::Celebration) {
                ASSERT_TRUE(waitFor([&] { return dlg->bounceCount() > 0; }, 20000));
                perform(Gesture::PressDuringAnimation, target, where);
                EXPECT_TRUE(buttonsShown()) << "the press ends the show";
                EXPECT_EQ(game().lastProblem(), dealt) << "and does nothing else";
            }
            break;
        case Command::Demonstrate:
            break;
        }
        if (dlg->isDemonstrating()) {
            escape(); // the demonstration lands where it would have ended
            expectDemonstrationEnd();
        }
    }
}
