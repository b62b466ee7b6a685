// One whole set of the column practice by the keyboard alone, and one by left
// clicks alone: settings, workings, 看答案, 结束 and leaving.
#include "app/PebblecountApp.h"
#include "modules/column/ui/ColumnPracticeScreen.h"
#include "modules/column/ui/ColumnSettingsDialog.h"
#include "platform/ProblemList.h"
#include "platform/SkinButton.h"
#include "platform/core/PlayArea.h"
#include "tests/support/PracticeKeyboard.h"

#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace column;
using namespace pebble::test;
using practice::SetState;
using practice::Verdict;

namespace {

// The screen as a child meets it: it asks for its settings on arrival.
struct ArrivingScreen {
    QTemporaryDir config;
    QWidget host;
    // A guarded pointer, because leaving the screen can delete it during a test. It then reads as
    // null, which the final checks accept and the destructor's delete ignores.
    QPointer<ColumnPracticeScreen> dlg;

    // Puts the screen into a shown and active host with an empty config folder, then overwrites
    // the settings after setUp(). The settings dialog opens later, from the event loop, so it
    // already shows three problems.
    ArrivingScreen()
    {
        setConfigDir(config.path() + QLatin1Char('/'));
        host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        host.show();
        host.activateWindow();
        // Keys go to the focus widget, and Qt reports none until the window is active, so the
        // screen is not built before that.
        EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == &host; }));
        dlg = new ColumnPracticeScreen(&host);
        dlg->setUp();
        ColumnSettings& s = dlg->settings();
        s.m_count = 3;
        s.m_fillAll = true;
    }
    ~ArrivingScreen() { delete dlg; }
    Verdict verdict(int row) const { return dlg->practice().rows()[row].verdict; }
    int answerCellCount() const
    {
        const auto& cells = dlg->practice().layout().cells;
        return int(std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return c.isAnswer(); }));
    }
    // The expected digit for the selected cell, L'7' giving 7. It needs a current problem and a
    // selected answer cell, since the cell's index is also the index into the answer text.
    int digitHere() const { return dlg->practice().current()->answer[dlg->practice().currentCell()] - L'0'; }
    // Polls, because the move to the next problem comes some time after a right verdict and not
    // within the check itself.
    bool advancesTo(int row) const
    {
        return waitFor([this, row] { return dlg->practice().currentProblem() == row; });
    }
    QWidget* focus() const
    {
        // The result of the wait is dropped on purpose: on a timeout the caller gets null and its
        // own comparison fails.
        waitFor([] { return QApplication::focusWidget() != nullptr; }, 1000);
        return QApplication::focusWidget();
    }
};

} // namespace

TEST(ColumnByKeyboard, OneWholeSetWithKeysAlone)
{
    ArrivingScreen s;
    // The dialog asked for on arrival: Escape closes it, and only it; the
    // keyboard then waits on 开始.
    auto closed = whenDialogOpens([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("竖式运算-出题"));
        pressKey(Qt::Key_Escape);
    });
    // This dialog comes from the event loop, so its handler has to be waited for. The later
    // dialogs open inside a key press and are asked about directly afterwards.
    ASSERT_TRUE(waitFor(closed));
    ASSERT_TRUE(s.dlg && s.dlg->isInPlace());
    EXPECT_EQ(s.focus(), s.dlg->startButton());

    ASSERT_TRUE(tabTo(QStringLiteral("settings")));
    // The handler must be in place before Return is pressed below, since the dialog has come and
    // gone by the time that key press returns.
    auto confirmed = whenDialogOpens([](QDialog* d) {
        auto* settings = qobject_cast<ColumnSettingsDialog*>(d);
        ASSERT_NE(settings, nullptr);
        QSlider* count = settings->countSlider();
        EXPECT_EQ(QApplication::focusWidget(), count) << "出题数量 is the dialog's first stop";
        // Home goes to the slider's minimum, so the two steps right end at 3 whatever value the
        // dialog opened with.
        pressKey(Qt::Key_Home);
        pressKey(Qt::Key_Right);
        pressKey(Qt::Key_Right);
        EXPECT_EQ(count->value(), 3);
        pressKey(Qt::Key_Return); // the default button, 确定
    });
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(confirmed());
    ASSERT_EQ(s.dlg->practice().rowCount(), 3);
    EXPECT_EQ(s.dlg->practice().state(), SetState::Running);
    EXPECT_EQ(s.focus(), s.dlg->editBox());

    // From the edit box Tab visits every control once, commands first.
    EXPECT_EQ(tabRound(21),
              std::string("check settings start showAnswer back problemList key7 key8 key9 key4 key5 "
                          "key6 key1 key2 key3 key0 arrowUp arrowLeft arrowDown arrowRight editBox"));

    // Only the first two of the three problems are worked; the last is kept for 看答案.
    for (int row = 0; row < 2; ++row) {
        // Each answer cell's digit, the right arrow on to the next cell.
        for (int i = s.answerCellCount(); i > 0; --i) {
            typeText(QString::number(s.digitHere()));
            // The right arrow wraps after the last answer cell, so the loop counts cells instead
            // of looking for an end.
            pressKey(Qt::Key_Right);
        }
        pressKey(Qt::Key_Return);
        EXPECT_EQ(s.verdict(row), Verdict::Right) << row;
        // Without this wait the next round would read and type digits for the problem just
        // finished.
        ASSERT_TRUE(s.advancesTo(row + 1));
        EXPECT_EQ(s.focus(), s.dlg->editBox());
    }
    ASSERT_TRUE(tabTo(QStringLiteral("showAnswer")));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(s.verdict(2), Verdict::Shown);
    ASSERT_TRUE(tabTo(QStringLiteral("start")));
    pressKey(Qt::Key_Space); // 结束
    EXPECT_EQ(s.dlg->practice().state(), SetState::Over);
    // Two of three right is 200 / 3, with the fraction dropped.
    EXPECT_EQ(s.dlg->practice().score(), 66);

    // The settings once more, cancelled from its own 取消.
    ASSERT_TRUE(tabTo(QStringLiteral("settings")));
    auto cancelled = whenDialogOpens([](QDialog* d) {
        EXPECT_TRUE(tabUntil([](QWidget* w) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            return b && b->text() == QStringLiteral("取消");
        }));
        pressKey(Qt::Key_Space);
        EXPECT_FALSE(d->isVisible());
    });
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(cancelled());
    EXPECT_EQ(s.dlg->practice().state(), SetState::Over) << "the set stays";

    ASSERT_TRUE(tabTo(QStringLiteral("problemList")));
    pressKey(Qt::Key_Escape);
    // Leaving may have deleted the screen already or only begun to close it, and either will do.
    EXPECT_TRUE(!s.dlg || s.dlg->isClosing());
}

TEST(ColumnByClicks, OneWholeSetWithLeftClicksAlone)
{
    ArrivingScreen s;
    auto cancelled = whenDialogOpens([](QDialog* d) { leftClickButton(d, QStringLiteral("取消")); });
    ASSERT_TRUE(waitFor(cancelled));
    auto confirmed = whenDialogOpens([](QDialog* d) { leftClickButton(d, QStringLiteral("确定")); });
    leftClick(s.dlg, QStringLiteral("settings"));
    ASSERT_TRUE(confirmed());
    ASSERT_EQ(s.dlg->practice().rowCount(), 3);

    for (int row = 0; row < 2; ++row) {
        const auto& cells = s.dlg->practice().layout().cells;
        for (int i = 0; i < int(cells.size()); ++i) {
            if (!cells[i].isAnswer())
                continue;
            QTest::mouseClick(s.dlg, Qt::LeftButton, {}, QPoint(cells[i].left + 3, cells[i].top + 3));
            // digitHere() reads the selected cell, so the click must have selected cell i before
            // the key is chosen.
            ASSERT_EQ(s.dlg->practice().currentCell(), i);
            leftClick(s.dlg, QStringLiteral("key%1").arg(s.digitHere()));
        }
        leftClick(s.dlg, QStringLiteral("check"));
        EXPECT_EQ(s.verdict(row), Verdict::Right) << row;
        ASSERT_TRUE(s.advancesTo(row + 1));
    }
    leftClick(s.dlg, QStringLiteral("showAnswer"));
    EXPECT_EQ(s.verdict(2), Verdict::Shown);
    leftClick(s.dlg, QStringLiteral("start"));
    EXPECT_EQ(s.dlg->practice().state(), SetState::Over);
    EXPECT_EQ(s.dlg->practice().score(), 66);
    // No click left a ring behind: no command button took the keyboard.
    EXPECT_EQ(qobject_cast<SkinButton*>(QApplication::focusWidget()), nullptr);

    leftClick(s.dlg, QStringLiteral("back"));
    EXPECT_TRUE(!s.dlg || s.dlg->isClosing());
}
