#include "modules/elimination/ui/EliminationScreen.h"
#include "platform/Resources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace elimination;

namespace {

class EliminationScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(EliminationScreen::kWidth, EliminationScreen::kHeight);
        dlg = new EliminationScreen(host.get());
        dlg->setUp();
        host->show();
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(dlg->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(dlg, &event);
    }
    void Click(QPoint at, Qt::MouseButton button)
    {
        Send(QEvent::MouseButtonPress, at, button, button);
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // Press, release, double click and release, as a quick double click arrives.
    void DoubleClick(QPoint at, Qt::MouseButton button)
    {
        Click(at, button);
        Send(QEvent::MouseButtonDblClick, at, button, button);
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void Move(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    // Clicks, for each character, the first free block that carries it.
    void Build(const std::string& expression, Qt::MouseButton button)
    {
        for (char block : expression) {
            const QPoint at = FreeBlock(block);
            ASSERT_NE(at, QPoint()) << "no free block " << block;
            Click(at, button);
        }
    }
    QPoint FreeBlock(char block) const
    {
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                if (Game().Block(c, r) == block && Game().Mark(c, r) == 0)
                    return EliminationScreen::CellRect(c, r).center();
        return {};
    }
    QRgb PixelAt(QPoint at) const { return dlg->BackBuffer().pixel(at); }
    QAbstractButton* Button(int id) const { return dlg->findChild<QAbstractButton*>(QString::number(id)); }
    EliminationGame& Game() const { return dlg->Game(); }

    std::unique_ptr<QWidget> host;
    EliminationScreen* dlg = nullptr;
};

const std::array<std::string, kRows> kBoard = {"6/43/2", "12*34", "0+5-7", "", "9", "", "", "", "", "88"};

TEST_F(EliminationScreenTest, LeftAndRightClicksBuildAnEquationThatIsEliminated)
{
    Game().NewGame(kBoard);
    Build("6/4", Qt::LeftButton);
    EXPECT_EQ(Game().Text(Side::Upper), L"6/4");
    // The upper blocks are red, the last one lettered in white.
    EXPECT_EQ(QColor(PixelAt(EliminationScreen::CellRect(0, 0).topLeft() + QPoint(8, 8))), QColor(220, 0, 0));

    Build("3/", Qt::RightButton);
    EXPECT_EQ(Game().Text(Side::Lower), L"3/");
    EXPECT_EQ(QColor(PixelAt(EliminationScreen::CellRect(3, 0).topLeft() + QPoint(8, 8))), QColor(220, 200, 0));
    Build("2", Qt::RightButton);

    EXPECT_EQ(Game().Eliminated(), 6);
    EXPECT_EQ(Game().Score(), -6 + 85);
    EXPECT_EQ(Game().LastEquation(), L"6/4 = 3/2");
    EXPECT_TRUE(Game().Text(Side::Upper).empty());
    EXPECT_TRUE(Game().Text(Side::Lower).empty());
    const QColor emptied(PixelAt(EliminationScreen::CellRect(0, 0).topLeft() + QPoint(8, 8)));
    for (const QColor& block : {QColor(220, 0, 0), QColor(220, 200, 0), QColor(220, 220, 220)})
        EXPECT_NE(emptied, block) << "no block is drawn where the 6 was";
}

TEST_F(EliminationScreenTest, DoubleClicksCancelOnlyAwayFromBlocks)
{
    Game().NewGame(kBoard);
    Build("12", Qt::LeftButton);
    Build("5", Qt::RightButton);

    // On a block the two releases select and take it back again.
    const QPoint seven = FreeBlock('7');
    DoubleClick(seven, Qt::LeftButton);
    EXPECT_EQ(Game().Text(Side::Upper), L"12");

    // On an empty cell or beside the board a side lets go of its expression.
    DoubleClick(EliminationScreen::CellRect(5, 5).center(), Qt::RightButton);
    EXPECT_TRUE(Game().Text(Side::Lower).empty());
    EXPECT_EQ(Game().Text(Side::Upper), L"12");
    DoubleClick(QPoint(800, 660), Qt::LeftButton);
    EXPECT_TRUE(Game().Text(Side::Upper).empty());
}

TEST_F(EliminationScreenTest, HelpFollowsTheMouse)
{
    Game().NewGame(kBoard);
    struct Case {
        QPoint at;
        int topic;
        const char* starts;
    };
    const Case cases[] = {
        {EliminationScreen::CellRect(0, 0).center(), 0, "\r\n单击鼠标左键"},
        {EliminationScreen::CellRect(5, 5).center(), 1, "\r\n在没有方块的地方"},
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
        Move(c.at);
        EXPECT_EQ(dlg->HelpTopic(), c.topic);
        if (c.topic == -1)
            EXPECT_TRUE(dlg->HelpText().isEmpty());
        else
            EXPECT_TRUE(dlg->HelpText().startsWith(QString::fromUtf8(c.starts)));
    }
}

TEST_F(EliminationScreenTest, HintClicksThroughTheScreenAndEliminates)
{
    Game().NewGame({"1234567890", "1234567890", "+-*+-*+-*+"});
    Build("9", Qt::RightButton);
    Button(1067)->click();
    EXPECT_FALSE(Game().HintActive());
    EXPECT_GT(Game().Eliminated(), 0);
    EXPECT_TRUE(Game().Text(Side::Upper).empty());
    EXPECT_TRUE(Game().Text(Side::Lower).empty());
    const int n = Game().Eliminated();
    EXPECT_EQ(Game().Score(), -1 - 1 - 100 - n + 10 * n + (n - 1) * (n - 1));
}

TEST_F(EliminationScreenTest, ClearingTheBoardShowsThePictureInFull)
{
    Game().NewGame({"1+2", "3("});
    const QPoint corner = EliminationScreen::CellRect(9, 9).center();
    const QRgb faint = PixelAt(corner);
    Build("1+2", Qt::LeftButton);
    Build("3", Qt::RightButton);
    ASSERT_EQ(Game().DigitBlocksLeft(), 0);
    EXPECT_NE(PixelAt(corner), faint) << "the picture shows at full strength";

    // The end of the game comes by the window timer, with its message.
    QTimer::singleShot(1500, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(2500);
    while (wait.isActive() && Game().Block(1, 1) != 0)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Game().Block(1, 1), 0) << "the symbol blocks vanish";
}

TEST_F(EliminationScreenTest, AddBlocksButtonFillsEmptyCells)
{
    Game().NewGame(kBoard);
    int empty = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            empty += Game().Block(c, r) == 0;
    Button(1066)->click();
    int emptyAfter = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            emptyAfter += Game().Block(c, r) == 0;
    EXPECT_EQ(emptyAfter, empty - 10);
    EXPECT_EQ(Game().Score(), -100);
}

// Each press of these buttons costs points; a child's double click means one.
TEST_F(EliminationScreenTest, ADoubleClickOnAddBlocksOrHintActsOnce)
{
    const struct {
        int id;
        std::array<std::string, kRows> board;
    } cases[] = {
        {1066, kBoard},
        {1067, {"1234567890", "1234567890", "+-*+-*+-*+"}}, // a board the hint always finds a pair on
    };
    for (const auto& c : cases) {
        Game().NewGame(c.board);
        QAbstractButton* button = Button(c.id);
        const QPoint centre = button->rect().center();
        auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(centre), QPointF(button->mapToGlobal(centre)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(button, &event);
        };
        const int before = Game().Score();
        // Press, release, then the press, double click and release of the second half.
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        const int afterOne = Game().Score();
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        EXPECT_NE(afterOne, before) << c.id;
        EXPECT_EQ(Game().Score(), afterOne) << c.id;
    }
    const int score = Game().Score();
    Button(1066)->click(); // a later single click acts again
    EXPECT_EQ(Game().Score(), score - 100);
}

// The screen blits its pictures at fixed places, so each must exist at its
// size; and no two games may hide the same picture.
TEST(EliminationPictures, EveryPictureExistsAtItsSizeAndTheRewardsDiffer)
{
    ASSERT_TRUE(pebble::resourceLibraryLoaded());
    EXPECT_EQ(pebble::loadBitmap(1071).size(), QSize(981, 699));
    for (int id : {1079, 1080, 1072})
        EXPECT_EQ(pebble::loadBitmap(id).size(), QSize(115, 34)) << id;
    for (int id : {1247, 1248}) {
        const QImage pointer = pebble::loadImage(id, "PNG");
        ASSERT_FALSE(pointer.isNull()) << id;
        EXPECT_EQ(qAlpha(pointer.pixel(0, pointer.height() - 1)), 0) << "a pointer is see-through around its shape";
    }
    std::vector<QImage> rewards;
    for (int id = 1000; id <= 1020; ++id) {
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
            EXPECT_GT(difference / 64, 30) << 1000 + a << " and " << 1000 + b << " look alike";
        }
}

} // namespace
