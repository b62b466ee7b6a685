#include "modules/cards/ui/CardGameScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include "tests/support/WaitFor.h"
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

using namespace cards;

namespace {

QPoint Centre(const QRect& r) { return {r.left() + r.width() / 2, r.top() + r.height() / 2}; }

class CardScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        host->resize(CardGameScreen::kWidth, CardGameScreen::kHeight);
        dlg = new CardGameScreen(host.get());
        dlg->setUp();
        host->show();
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(dlg->mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(dlg, &event);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { Send(QEvent::MouseButtonPress, at, button, button); }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void Move(QPoint at, Qt::MouseButtons held = Qt::NoButton) { Send(QEvent::MouseMove, at, Qt::NoButton, held); }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Press(at, button);
        Release(at, button);
    }
    void Drag(QPoint from, QPoint to)
    {
        Press(from);
        Move((from + to) / 2, Qt::LeftButton);
        Move(to, Qt::LeftButton);
        Release(to);
    }
    QPoint At(int place) const { return Centre(dlg->PlaceRect(place)); }
    QAbstractButton* Button(int id) const { return dlg->findChild<QAbstractButton*>(QString::number(id)); }

    // Deals by clicking the deck until the problem on show can reach 24.
    void DealASolvableProblem()
    {
        while (CardGame::SolverAnswers(Game().Current().values, 24).empty()) {
            ASSERT_GT(Game().CardsLeft(), 0);
            Click(Centre(dlg->DeckTopRect()));
        }
    }
    // The first answer of the problem, as the places to take its items from.
    std::vector<std::wstring> Tokens() const
    {
        std::wistringstream in(CardGame::SolverAnswers(Game().Current().values, 24).front());
        std::vector<std::wstring> tokens;
        for (std::wstring token; in >> token;)
            tokens.push_back(token);
        return tokens;
    }
    bool ButtonsShown() const
    {
        for (int id : {1060, 1061, 1063, 1064})
            if (Button(id)->isHidden())
                return false;
        return true;
    }

    CardGame& Game() const { return dlg->Game(); }

    std::unique_ptr<QWidget> host;
    CardGameScreen* dlg = nullptr;
};

TEST_F(CardScreenTest, DraggingBuildsARightExpression)
{
    ASSERT_EQ(Game().LastProblem(), 0) << "the screen deals the first problem when it opens";
    DealASolvableProblem();
    const int firstProblem = Game().CurrentProblemIndex();

    // The carried card's picture follows the mouse.
    QLabel* picture = dlg->CarriedPicture();
    Press(At(0));
    ASSERT_TRUE(Game().IsCarrying());
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->geometry(), dlg->PlaceRect(0).translated(2, 2));
    Move(At(0) + QPoint(40, 90), Qt::LeftButton);
    EXPECT_EQ(picture->pos(), dlg->PlaceRect(0).topLeft() + QPoint(42, 92));
    Release(At(0) + QPoint(40, 90));
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(Game().ItemAt(0), Game().Deck()[51 - 4 * firstProblem]) << "released over no place: back home";
    EXPECT_EQ(Game().Moves(), 0);

    const std::vector<std::wstring> tokens = Tokens();
    for (size_t i = 0; i < tokens.size(); ++i) {
        const int source = Game().DemonstrationSource(tokens[i]);
        ASSERT_NE(source, kNothing);
        Drag(At(source), At(kFirstSlot + static_cast<int>(i)));
    }
    EXPECT_EQ(Game().ResultText(), L"24");
    EXPECT_EQ(Game().Current().verdict, 1);
    EXPECT_EQ(Game().Correct(), 1);
    EXPECT_EQ(Game().Moves(), static_cast<int>(tokens.size()));
    EXPECT_GT(Game().Current().answerCount, 0);
    EXPECT_FALSE(ButtonsShown()) << "the celebration hides the buttons";

    // A click before the first bounce leaves the celebration running.
    Click(QPoint(100, 680));
    EXPECT_FALSE(ButtonsShown());
    ASSERT_TRUE(pebble::test::waitFor([&] { return dlg->BounceCount() > 2; }, 20000));
    Move(QPoint(120, 680));
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(dlg->BounceCount(), 0);
}

TEST_F(CardScreenTest, MovingOverAButtonWhileCarryingPutsTheCardBack)
{
    const int card = Game().ItemAt(1);
    Press(At(1));
    Move(Centre(Button(1061)->geometry()), Qt::LeftButton);
    EXPECT_FALSE(Game().IsCarrying());
    EXPECT_FALSE(dlg->CarriedPicture()->isVisible());
    EXPECT_EQ(Game().ItemAt(1), card);
    Release(Centre(Button(1061)->geometry()));
    EXPECT_EQ(Game().Moves(), 0);
}

TEST_F(CardScreenTest, RightClicksMoveQuicklyAndARightDoubleClickRestores)
{
    Click(At(2), Qt::RightButton);
    Click(At(kFirstTile + 0), Qt::RightButton);
    EXPECT_TRUE(IsCard(Game().ItemAt(kFirstSlot)));
    EXPECT_EQ(Game().ItemAt(kFirstSlot + 1), kFirstTileItem);
    EXPECT_EQ(Game().Moves(), 2);

    // A double click on a card place is not a restore...
    Send(QEvent::MouseButtonDblClick, At(0), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(Game().ItemAt(2), kNothing);
    // ...on the blank table it is.
    Send(QEvent::MouseButtonDblClick, QPoint(150, 60), Qt::RightButton, Qt::RightButton);
    EXPECT_NE(Game().ItemAt(2), kNothing);
    EXPECT_EQ(Game().ItemAt(kFirstSlot), kNothing);
    EXPECT_EQ(Game().Moves(), 4);
}

TEST_F(CardScreenTest, WrongClaimCountsAndShowsTheAnswers)
{
    DealASolvableProblem();
    Button(1061)->click();
    EXPECT_EQ(Game().Current().verdict, -1);
    EXPECT_EQ(Game().Wrong(), 1);
    EXPECT_EQ(Game().Score(), -100);
    EXPECT_FALSE(Game().Current().answers.empty());
    EXPECT_TRUE(ButtonsShown());

    // A judged problem cannot be picked up any more.
    Press(At(0));
    EXPECT_FALSE(Game().IsCarrying());
    Release(At(0));
}

// The clock's tick redraws its figures alone; what it draws is what a whole
// redraw of the same moment draws (also on a scaled screen, where the
// background's pixels are not its units: see the scaled run of these tests).
TEST_F(CardScreenTest, ClockTickDrawsWhatAWholeRedrawDraws)
{
    Move(QPoint(150, 60)); // a help topic the tick does not change
    const QImage beforeTick = dlg->grab().toImage();
    Game().OnTimer(kClockTimer);
    const QImage afterTick = dlg->grab().toImage();
    EXPECT_NE(afterTick, beforeTick); // the clock moved on
    Move(Centre(QRect(5, 105, 230, 190))); // another help topic: everything is drawn again
    const QImage whole = dlg->grab().toImage();
    const qreal ratio = whole.devicePixelRatio();
    const QRect scorePanel(QPoint(5, 105) * ratio, QSize(230, 190) * ratio);
    EXPECT_EQ(afterTick.copy(scorePanel), whole.copy(scorePanel));
}

TEST_F(CardScreenTest, HelpTextFollowsTheMouse)
{
    Move(Centre(QRect(5, 105, 230, 190)));
    EXPECT_TRUE(dlg->HelpText().contains(QStringLiteral("积分规则")));
    Move(At(kFirstTile + 3));
    EXPECT_TRUE(dlg->HelpText().contains(QStringLiteral("拖动纸牌到上面的区域")));
    Move(Centre(dlg->DeckTopRect()));
    EXPECT_EQ(dlg->HelpText(), QStringLiteral("点击此处发4张牌，产生1道题目。"));
    Move(QPoint(150, 60));
    EXPECT_TRUE(dlg->HelpText().contains(QStringLiteral("双击鼠标右键")));
}

// Every help text, the longest included, keeps the panel's inner margin:
// no ink of the help colour near the frame.
TEST_F(CardScreenTest, HelpTextsKeepClearOfTheFrame)
{
    DealASolvableProblem();
    const std::wstring first = Tokens().front();
    Drag(At(Game().DemonstrationSource(first)), At(kFirstSlot + 1)); // an expression slot holding a card
    const QPoint spots[] = {Centre(QRect(5, 105, 230, 190)), At(0), Centre(QRect(800, 15, 170, 260)),
                            At(kFirstSlot + 1), At(kFirstTile), Centre(dlg->ProblemRowRect(0)),
                            At(CardGameScreen::kTargetSlot), QPoint(150, 60)};
    const QRect help = dlg->HelpRect();
    for (const QPoint& spot : spots) {
        Move(spot);
        ASSERT_FALSE(dlg->HelpText().isEmpty());
        const QImage& picture = dlg->BackBuffer();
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
        EXPECT_GT(inside, 30) << dlg->HelpText().toStdString();
        EXPECT_EQ(nearFrame, 0) << dlg->HelpText().toStdString();
    }
}

// The widest answer of every one of the 13^4 deals fits the answers panel
// inside its margins (the panel sets a problem's answers smaller when needed).
TEST_F(CardScreenTest, AnswersOfEveryDealFitThePanel)
{
    const int width = dlg->AnswerLineRect(0).width();
    EXPECT_EQ(dlg->AnswerLineRect(0).left(), 800 + CardGameScreen::kAnswerMarginLeft);
    std::array<int, kCardPlaceCount> values{};
    int checked = 0;
    for (values[0] = 1; values[0] <= 13; ++values[0])
        for (values[1] = 1; values[1] <= 13; ++values[1])
            for (values[2] = 1; values[2] <= 13; ++values[2])
                for (values[3] = 1; values[3] <= 13; ++values[3]) {
                    QStringList answers;
                    for (const std::wstring& answer : CardGame::AnswersFor(values, 24))
                        answers << QString::fromStdWString(answer);
                    if (answers.size() > kProblemCount)
                        answers.erase(answers.begin() + kProblemCount, answers.end());
                    const QFont font = CardGameScreen::FontToFit(dlg->ListFont(), answers, width);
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
    Click(Centre(dlg->DeckTopRect()));
    ASSERT_EQ(Game().LastProblem(), 1);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = true;
        EXPECT_EQ(box->text(), QStringLiteral("游戏正在进行中，真的要重新开始吗？"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("重新开始"));
        box->button(QMessageBox::No)->click();
    });
    Button(1064)->click();
    EXPECT_TRUE(asked);
    EXPECT_EQ(Game().LastProblem(), 1) << "answering no keeps the game";
}

TEST_F(CardScreenTest, DemonstrationBuildsTheFirstAnswer)
{
    DealASolvableProblem();
    Click(At(3), Qt::RightButton);
    Button(1063)->click();
    std::wstring compact;
    for (const auto& token : Tokens())
        compact += token;
    EXPECT_EQ(Game().ExpressionText(), compact);
    EXPECT_EQ(Game().Current().verdict, 1);
    EXPECT_FALSE(dlg->CarriedPicture()->isVisible());
}

} // namespace
