#include "PictureIds.h"
#include "modules/elimination/ui/EliminationScreen.h"
#include "platform/Resources.h"
#include "platform/core/PlayArea.h"
#include "platform/core/RandomSource.h"
#include "tests/support/WaitFor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace elimination;
using pebble::test::waitFor;

namespace {

class EliminationScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        dlg = new EliminationScreen(host.get());
        dlg->setUp();
        // The screen seeds from the clock; the hint's search draws from it,
        // so a test may not depend on the second it runs in.
        processRandom().seed(1);
        host->show();
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(dlg->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(dlg, &event);
    }
    void click(QPoint at, Qt::MouseButton button)
    {
        send(QEvent::MouseButtonPress, at, button, button);
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // Press, release, double click and release, as a quick double click arrives.
    void doubleClick(QPoint at, Qt::MouseButton button)
    {
        click(at, button);
        send(QEvent::MouseButtonDblClick, at, button, button);
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void move(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    // Clicks, for each character, the first free block that carries it.
    void build(const std::string& expression, Qt::MouseButton button)
    {
        for (char block : expression) {
            const QPoint at = freeBlock(block);
            ASSERT_NE(at, QPoint()) << "no free block " << block;
            click(at, button);
        }
    }
    QPoint freeBlock(char block) const
    {
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                if (game().block(c, r) == block && game().mark(c, r) == Mark::Free)
                    return EliminationScreen::cellRect(c, r).center();
        return {};
    }
    QRgb pixelAt(QPoint at) const { return dlg->backBuffer().pixel(at); }
    QAbstractButton* commandButton(const char* name) const
    {
        return dlg->findChild<QAbstractButton*>(QLatin1String(name));
    }
    // Lets the pause before an elimination and the hint's clicks play out.
    bool settle() const
    {
        return waitFor([&] { return !dlg->animating(); }, 15000);
    }
    // The keyboard on the board, as when the screen has just opened.
    void focusBoard()
    {
        host->activateWindow();
        ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == host.get(); }));
        dlg->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), dlg);
    }
    // A key goes where the keyboard is and on up to the screen, as typed.
    void press(int key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dlg;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    }
    void press(std::initializer_list<int> keys)
    {
        for (int key : keys)
            press(key);
    }
    QString focusName() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    void pressEscape()
    {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dlg, &escape);
    }
    EliminationGame& game() const { return dlg->game(); }

    std::unique_ptr<QWidget> host;
    EliminationScreen* dlg = nullptr;
};

// One string per row from the top, the position in it being the column; the rest of a short row
// stays empty. Tests rely on a block at (0, 0) and an empty cell at (5, 5).
const std::array<std::string, kRows> kBoard = {"6/43/2", "12*34", "0+5-7", "", "9", "", "", "", "", "88"};

TEST_F(EliminationScreenTest, LeftAndRightClicksBuildAnEquationThatIsEliminated)
{
    game().newGame(kBoard);
    build("6/4", Qt::LeftButton);
    EXPECT_EQ(game().text(Side::Upper), L"6/4");
    // The upper blocks are red, the last one lettered in white.
    EXPECT_EQ(QColor(pixelAt(EliminationScreen::cellRect(0, 0).topLeft() + QPoint(8, 8))), QColor(220, 0, 0));

    build("3/", Qt::RightButton);
    EXPECT_EQ(game().text(Side::Lower), L"3/");
    EXPECT_EQ(QColor(pixelAt(EliminationScreen::cellRect(3, 0).topLeft() + QPoint(8, 8))), QColor(220, 200, 0));
    build("2", Qt::RightButton);
    EXPECT_EQ(game().eliminated(), 0) << "the equation stays on show a moment";
    ASSERT_TRUE(settle());

    EXPECT_EQ(game().eliminated(), 6);
    EXPECT_EQ(game().score(), -6 + 85);
    EXPECT_EQ(game().lastEquation(), L"6/4 = 3/2");
    EXPECT_TRUE(game().text(Side::Upper).empty());
    EXPECT_TRUE(game().text(Side::Lower).empty());
    const QColor emptied(pixelAt(EliminationScreen::cellRect(0, 0).topLeft() + QPoint(8, 8)));
    for (const QColor& block : {QColor(220, 0, 0), QColor(220, 200, 0), QColor(220, 220, 220)})
        EXPECT_NE(emptied, block) << "no block is drawn where the 6 was";
}

TEST_F(EliminationScreenTest, DoubleClicksCancelOnlyAwayFromBlocks)
{
    game().newGame(kBoard);
    build("12", Qt::LeftButton);
    build("5", Qt::RightButton);

    // On a block the two releases select and take it back again.
    const QPoint seven = freeBlock('7');
    doubleClick(seven, Qt::LeftButton);
    EXPECT_EQ(game().text(Side::Upper), L"12");

    // On an empty cell or beside the board a side lets go of its expression.
    doubleClick(EliminationScreen::cellRect(5, 5).center(), Qt::RightButton);
    EXPECT_TRUE(game().text(Side::Lower).empty());
    EXPECT_EQ(game().text(Side::Upper), L"12");
    doubleClick(QPoint(800, 660), Qt::LeftButton);
    EXPECT_TRUE(game().text(Side::Upper).empty());
}

TEST_F(EliminationScreenTest, HelpFollowsTheMouse)
{
    game().newGame(kBoard);
    struct Case {
        QPoint at;
        int topic;
        const char* starts;
    };
    const Case cases[] = {
        {EliminationScreen::cellRect(0, 0).center(), 0, "\r\n单击鼠标左键"},
        {EliminationScreen::cellRect(5, 5).center(), 1, "\r\n在没有方块的地方"},
        {QPoint(700, 150), 2, "积分规则"},
        {QPoint(700, 220), 3, "剩余数字方块"},
        {QPoint(700, 270), 4, "剩余符号方块"},
        {QPoint(700, 370), 5, "\r\n\r\n上次被消除"},
        {QPoint(700, 480), 6, "上侧表达式"},
        {QPoint(700, 570), 7, "下侧表达式"},
        {QPoint(700, 650), 8, "消除条件"},
        {QPoint(970, 10), -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        move(c.at);
        EXPECT_EQ(dlg->helpTopic(), c.topic);
        if (c.topic == -1)
            EXPECT_TRUE(dlg->helpText().isEmpty());
        else
            EXPECT_TRUE(dlg->helpText().startsWith(QString::fromUtf8(c.starts)));
    }
}

// The whole game by keyboard: the cursor picks the blocks, PageDown turns
// the switch to the lower expression, Escape lands the elimination's pause,
// Tab walks the switch and the buttons, Return presses one, Escape leaves.
TEST_F(EliminationScreenTest, TheKeyboardAloneMakesAndClearsAnEquation)
{
    processRandom().seed(5);
    game().newGame(kBoard);
    focusBoard();
    EXPECT_FALSE(dlg->cursorShown());
    press(Qt::Key_Return);
    EXPECT_TRUE(dlg->cursorShown()) << "the first key shows where the cursor is";
    EXPECT_TRUE(game().text(Side::Upper).empty());

    press({Qt::Key_Return, Qt::Key_Right, Qt::Key_Space, Qt::Key_Right, Qt::Key_Return});
    EXPECT_EQ(game().text(Side::Upper), L"6/4");
    EXPECT_EQ(dlg->helpTopic(), 0) << "the help follows the cursor";
    press(Qt::Key_PageDown);
    EXPECT_EQ(dlg->chosenSide(), Side::Lower);
    press({Qt::Key_Right, Qt::Key_Return, Qt::Key_Right, Qt::Key_Return, Qt::Key_Backspace});
    EXPECT_TRUE(game().text(Side::Lower).empty()) << "Backspace lets go of the chosen expression";
    EXPECT_EQ(game().text(Side::Upper), L"6/4");
    press({Qt::Key_Left, Qt::Key_Return, Qt::Key_Right, Qt::Key_Return, Qt::Key_Right, Qt::Key_Return});
    EXPECT_EQ(dlg->cursorCell(), QPoint(5, 0));
    ASSERT_TRUE(dlg->animating()) << "6/4 = 3/2 stays on show a moment";
    press(Qt::Key_Escape);
    EXPECT_FALSE(dlg->animating());
    EXPECT_FALSE(dlg->isClosing());
    EXPECT_EQ(game().eliminated(), 6);
    EXPECT_EQ(game().lastEquation(), L"6/4 = 3/2");
    EXPECT_EQ(dlg->chosenSide(), Side::Upper) << "the next equation starts on top";

    // The cursor is drawn on the screen in the colour of the chosen side.
    const QRect cell = EliminationScreen::cellRect(5, 0);
    QApplication::processEvents();
    EXPECT_EQ(dlg->grab(cell).toImage().pixelColor(1, cell.height() / 2), QColor(0xF0, 0x3C, 0x3C));
    press(Qt::Key_Down);
    EXPECT_EQ(dlg->cursorCell(), QPoint(5, 1));
    for (int i = 0; i < 12; ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(dlg->cursorCell(), QPoint(9, 1)) << "the cursor stays on the board";

    // Tab: the switch, then the buttons left to right, then the board again.
    for (const char* name : {"upperSide", "lowerSide", "back", "newGame", "addBlocks", "hint"}) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focusName(), QLatin1String(name));
        EXPECT_FALSE(dlg->cursorShown()) << name;
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dlg);
    EXPECT_TRUE(dlg->cursorShown());
    press({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space});
    EXPECT_EQ(dlg->chosenSide(), Side::Lower) << "Space on the switch";
    press({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
    ASSERT_EQ(focusName(), QLatin1String("addBlocks"));
    const int score = game().score();
    press(Qt::Key_Return);
    EXPECT_EQ(game().score(), score - 100) << "Return presses the button with the keyboard";

    press(Qt::Key_Escape);
    EXPECT_TRUE(dlg->isClosing()) << "Escape leaves, from a button too";
}

// A finger has the left button only: the switch chooses what it builds.
TEST_F(EliminationScreenTest, LeftClicksAloneMakeAndClearAnEquation)
{
    processRandom().seed(5);
    game().newGame(kBoard);
    auto tap = [&](const char* name) {
        QAbstractButton* button = commandButton(name);
        const QPoint centre = button->rect().center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(centre), QPointF(button->mapToGlobal(centre)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &event);
        }
    };
    for (const char* name : {"upperSide", "lowerSide"}) {
        ASSERT_NE(commandButton(name), nullptr) << name;
        EXPECT_TRUE(commandButton(name)->isVisible()) << name;
        EXPECT_GE(commandButton(name)->width(), 115) << name;
        EXPECT_GE(commandButton(name)->height(), 34) << name;
    }
    EXPECT_EQ(dlg->chosenSide(), Side::Upper);
    build("6/4", Qt::LeftButton);
    tap("lowerSide");
    EXPECT_EQ(dlg->chosenSide(), Side::Lower);
    build("3/", Qt::LeftButton);
    EXPECT_EQ(game().text(Side::Lower), L"3/");
    EXPECT_EQ(game().text(Side::Upper), L"6/4");

    // A double tap beside the blocks lets go of the chosen expression only.
    doubleClick(EliminationScreen::cellRect(5, 5).center(), Qt::LeftButton);
    EXPECT_TRUE(game().text(Side::Lower).empty());
    EXPECT_EQ(game().text(Side::Upper), L"6/4");

    tap("upperSide");
    click(EliminationScreen::cellRect(2, 0).center(), Qt::LeftButton); // the 4 last picked: taken back
    EXPECT_EQ(game().text(Side::Upper), L"6/");
    build("4", Qt::LeftButton);
    tap("lowerSide");
    build("3/2", Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(game().eliminated(), 6);
    EXPECT_EQ(game().lastEquation(), L"6/4 = 3/2");
    EXPECT_EQ(dlg->chosenSide(), Side::Upper);
    build("5", Qt::LeftButton);
    EXPECT_EQ(game().text(Side::Upper), L"5") << "the next tap builds on top again";
}

const std::array<std::string, kRows> kHintBoard = {"1234567890", "1234567890", "+-*+-*+-*+"}; // always a pair

TEST_F(EliminationScreenTest, HintClicksThroughTheScreenAndEliminates)
{
    game().newGame(kHintBoard);
    build("9", Qt::RightButton);
    commandButton("hint")->click();
    EXPECT_TRUE(game().hintActive());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(game().hintActive());
    EXPECT_GT(game().eliminated(), 0);
    EXPECT_TRUE(game().text(Side::Upper).empty());
    EXPECT_TRUE(game().text(Side::Lower).empty());
    EXPECT_EQ(game().score(), -1 - 1 - 100) << "the hint's equation earns nothing";
}

// While the hint clicks, the screen's clock and other timers keep running,
// and the child's own clicks go nowhere.
TEST_F(EliminationScreenTest, TheEventLoopRunsWhileTheHintClicks)
{
    game().newGame(kHintBoard);
    const int seconds = game().seconds();
    commandButton("hint")->click();
    QElapsedTimer clock;
    clock.start();
    qint64 timerAt = -1;
    QTimer::singleShot(50, [&] { timerAt = clock.elapsed(); });
    ASSERT_TRUE(waitFor([&] { return timerAt >= 0; }, 1000));
    EXPECT_LT(timerAt, 150);

    const std::wstring upper = game().text(Side::Upper);
    click(freeBlock('5'), Qt::LeftButton);
    click(freeBlock('5'), Qt::RightButton);
    EXPECT_EQ(game().text(Side::Upper), upper);
    EXPECT_TRUE(game().text(Side::Lower).empty());

    ASSERT_TRUE(waitFor([&] { return game().seconds() >= seconds + 2; }));
    EXPECT_TRUE(dlg->animating()) << "the clock went on during the hint";
}

// A hint that lets go of the child's selection and then finds nothing says
// so after its pause; the message is answered and the board takes clicks again.
TEST_F(EliminationScreenTest, AHintThatGivesUpAfterItsPauseSaysSo)
{
    game().newGame({"0000000000", "+-*("});
    build("(", Qt::LeftButton);
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    closer.start(20);
    commandButton("hint")->click();
    EXPECT_TRUE(game().text(Side::Upper).empty()) << "let go at once";
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("自动搜索能力有限"))) << shown.toStdString();
    EXPECT_FALSE(game().hintActive());
    build("0", Qt::LeftButton);
    EXPECT_EQ(game().text(Side::Upper), L"0");
}

// Escape lands the hint at once where it would have ended by itself; the
// same game (one seed) played both ways.
TEST_F(EliminationScreenTest, EscapeLandsTheHintAtItsEnd)
{
    struct End {
        std::array<std::array<char, kRows>, kColumns> board;
        int score, eliminated;
        std::wstring equation;
    };
    auto play = [&](bool cutShort) {
        processRandom().seed(17);
        game().newGame(kHintBoard);
        build("9", Qt::RightButton);
        commandButton("hint")->click();
        if (cutShort) {
            EXPECT_TRUE(waitFor([&] { return game().count(Side::Upper) > 0; }));
            pressEscape();
            EXPECT_FALSE(dlg->animating());
        } else {
            EXPECT_TRUE(settle());
        }
        End end{{}, game().score(), game().eliminated(), game().lastEquation()};
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                end.board[c][r] = game().block(c, r);
        return end;
    };
    const End waited = play(false);
    delete dlg; // a fresh screen: a new game on this one would ask first
    dlg = new EliminationScreen(host.get());
    dlg->setUp();
    const End cut = play(true);
    EXPECT_GT(waited.eliminated, 0);
    EXPECT_EQ(cut.board, waited.board);
    EXPECT_EQ(cut.score, waited.score);
    EXPECT_EQ(cut.eliminated, waited.eliminated);
    EXPECT_EQ(cut.equation, waited.equation);
    EXPECT_FALSE(game().hintActive());
    EXPECT_FALSE(dlg->isClosing()) << "Escape ended the hint, not the game";
}

// Leaving while the hint clicks drops the rest of it.
TEST_F(EliminationScreenTest, LeavingDuringTheHintStopsIt)
{
    game().newGame(kHintBoard);
    commandButton("hint")->click();
    ASSERT_TRUE(waitFor([&] { return game().count(Side::Upper) > 0; }));
    dlg->returnToMenu();
    EXPECT_FALSE(dlg->animating());
    const int clicked = game().count(Side::Upper) + game().count(Side::Lower);
    waitFor([] { return false; }, 1000);
    EXPECT_EQ(game().count(Side::Upper) + game().count(Side::Lower), clicked) << "the rest of the hint is dropped";

    const QPointer<EliminationScreen> screen(dlg);
    dlg = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
}

TEST_F(EliminationScreenTest, ClearingTheBoardShowsThePictureInFull)
{
    game().newGame({"1+2", "3("});
    const QPoint corner = EliminationScreen::cellRect(9, 9).center();
    const QRgb faint = pixelAt(corner);
    build("1+2", Qt::LeftButton);
    build("3", Qt::RightButton);
    ASSERT_TRUE(settle());
    ASSERT_EQ(game().digitBlocksLeft(), 0);
    EXPECT_NE(pixelAt(corner), faint) << "the picture shows at full strength";

    // The end of the game comes by the window timer, with its message.
    QTimer::singleShot(1500, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(2500);
    while (wait.isActive() && game().block(1, 1) != 0)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(game().block(1, 1), 0) << "the symbol blocks vanish";
}

TEST_F(EliminationScreenTest, AddBlocksButtonFillsEmptyCells)
{
    game().newGame(kBoard);
    int empty = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            empty += game().block(c, r) == 0;
    commandButton("addBlocks")->click();
    int emptyAfter = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            emptyAfter += game().block(c, r) == 0;
    EXPECT_EQ(emptyAfter, empty - 10);
    EXPECT_EQ(game().score(), -100);
}

// Each press of these buttons costs points; a child's double click means one.
TEST_F(EliminationScreenTest, ADoubleClickOnAddBlocksOrHintActsOnce)
{
    const struct {
        const char* name;
        std::array<std::string, kRows> board;
    } cases[] = {
        {"addBlocks", kBoard},
        {"hint", kHintBoard},
    };
    for (const auto& c : cases) {
        game().newGame(c.board);
        QAbstractButton* button = commandButton(c.name);
        const QPoint centre = button->rect().center();
        auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(centre), QPointF(button->mapToGlobal(centre)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(button, &event);
        };
        const int before = game().score();
        // Press, release, then the press, double click and release of the second half.
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        const int afterOne = game().score();
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        EXPECT_NE(afterOne, before) << c.name;
        EXPECT_EQ(game().score(), afterOne) << c.name;
        ASSERT_TRUE(settle());
    }
    const int score = game().score();
    commandButton("addBlocks")->click(); // a later single click acts again
    EXPECT_EQ(game().score(), score - 100);
}

// The screen blits its pictures at fixed places, so each must exist at its
// size; and no two games may hide the same picture.
TEST(EliminationPictures, EveryPictureExistsAtItsSizeAndTheRewardsDiffer)
{
    ASSERT_TRUE(pebble::resourceLibraryLoaded());
    EXPECT_EQ(pebble::loadBitmap(pics::EliminationBackground).size(),
              QSize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight));
    for (int id : {pics::EliminationAddBlocksNormal, pics::EliminationAddBlocksDown, pics::EliminationAddBlocksOver})
        EXPECT_EQ(pebble::loadBitmap(id).size(), QSize(115, 34)) << id;
    for (int id : {pics::EliminationHintPointerUpper, pics::EliminationHintPointerLower}) {
        const QImage pointer = pebble::loadImage(id, "PNG");
        ASSERT_FALSE(pointer.isNull()) << id;
        EXPECT_EQ(qAlpha(pointer.pixel(0, pointer.height() - 1)), 0) << "a pointer is see-through around its shape";
    }
    std::vector<QImage> rewards;
    for (int id = pics::EliminationSceneCoralReef; id <= pics::EliminationSceneBirthday; ++id) {
        const QImage picture = pebble::loadImage(id, "JPG");
        ASSERT_EQ(picture.size(), QSize(600, 600)) << id;
        rewards.push_back(picture.scaled(8, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Compared as 8 x 8 thumbnails: clearly different pictures differ a lot.
    for (size_t a = 0; a < rewards.size(); ++a)
        for (size_t b = a + 1; b < rewards.size(); ++b) {
            long difference = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const QRgb pa = rewards[a].pixel(x, y);
                    const QRgb pb = rewards[b].pixel(x, y);
                    difference += std::abs(qRed(pa) - qRed(pb)) + std::abs(qGreen(pa) - qGreen(pb))
                        + std::abs(qBlue(pa) - qBlue(pb));
                }
            EXPECT_GT(difference / 64, 30) << pics::EliminationSceneCoralReef + a << " and "
                                           << pics::EliminationSceneCoralReef + b << " look alike";
        }
}

} // namespace
