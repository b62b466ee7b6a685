// One whole set of the mixed practice by the keyboard alone, and one by left
// clicks alone: settings, answers, 看答案, 结束, the export dialog and leaving.
#include "app/PebblecountApp.h"
#include "modules/mixed/ui/MixedPracticeScreen.h"
#include "modules/mixed/ui/MixedSettingsDialog.h"
#include "modules/mixed/ui/WorksheetExportDialog.h"
#include "platform/ProblemList.h"
#include "platform/SkinButton.h"
#include "platform/core/PlayArea.h"
#include "tests/support/PracticeKeyboard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mixed;
using namespace pebble::test;
using practice::SetState;
using practice::Verdict;

namespace {

// The screen as a child meets it: it asks for its settings on arrival. Small
// quick problems, three to a set once the dialog is confirmed.
struct ArrivingScreen {
    // Declared first and so destroyed last: the folder outlives the host window and the screen
    // that use it as configuration folder.
    QTemporaryDir config;
    QWidget host;
    // Turns null when the screen is deleted. Leaving the practice may do that during a test, so
    // the tests look at the pointer before using it.
    QPointer<MixedPracticeScreen> dlg;

    ArrivingScreen()
    {
        // Set before the screen exists, so it reads its settings from the empty temporary folder
        // and not from the user's own.
        setConfigDir(config.path() + QLatin1Char('/'));
        host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        host.show();
        host.activateWindow();
        // Keys go to the active window, and activation arrives later from the window system, so it
        // has to be waited for.
        EXPECT_TRUE(waitFor([this] { return QApplication::activeWindow() == &host; }));
        dlg = new MixedPracticeScreen(&host);
        dlg->setUp();
        // Changed after setUp(), as the screen loads its stored settings when it opens and would
        // overwrite earlier values. The reference leads to the screen's own record.
        MixedSettings& s = dlg->settings();
        s.m_count = 3;
        s.m_steps = 1;
        s.m_range = 20;
        s.m_decimals = 0;
        s.m_bracketLevels = 0;
        s.m_computeMode = true;
        // Leaves addition as the one operation.
        s.m_subtract = s.m_multiply = s.m_divide = false;
    }
    // Deletes the screen while its parent host still stands; if it is gone already, the pointer is
    // null and delete does nothing.
    ~ArrivingScreen() { delete dlg; }
    QString answer(int row) const { return QString::fromStdWString(dlg->rules().rows()[row].answer); }
    Verdict verdict(int row) const { return dlg->rules().rows()[row].verdict; }
    bool advancesTo(int row) const
    {
        return waitFor([this, row] { return dlg->rules().currentRow() == row; });
    }
    // Where the keyboard is once the window has it again.
    QWidget* focus() const
    {
        // The result is ignored: after a second without focus the function returns null and the
        // caller's comparison fails.
        waitFor([] { return QApplication::focusWidget() != nullptr; }, 1000);
        return QApplication::focusWidget();
    }
};

} // namespace

TEST(MixedByKeyboard, OneWholeSetWithKeysAlone)
{
    ArrivingScreen s;
    // The dialog asked for on arrival: Escape closes it, and only it.
    auto closed = whenDialogOpens([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("四则混合运算-出题"));
        pressKey(Qt::Key_Escape);
    });
    // This dialog opens by itself some time after arrival, so its closing is waited for. The later
    // ones open on a key press and are checked directly.
    ASSERT_TRUE(waitFor(closed));
    // Escape must have closed the dialog without also reaching the screen, where the same key
    // leaves the practice.
    ASSERT_TRUE(s.dlg && s.dlg->isInPlace());
    EXPECT_EQ(s.focus(), s.dlg->answerEdit());

    // From the answer edit Tab visits every control once, commands first.
    EXPECT_EQ(tabRound(21),
              std::string("submit back showAnswer start settings export problemList keyDelete keyClear key7 key8 "
                          "key9 key4 key5 key6 key1 key2 key3 key0 keyPoint answerEdit"));

    ASSERT_TRUE(tabTo(QStringLiteral("settings")));
    EXPECT_NE(qobject_cast<SkinButton*>(s.focus()), nullptr);
    // Arranged before the key that opens the dialog, because the test gets control back from that
    // key press after the dialog is closed.
    auto confirmed = whenDialogOpens([](QDialog* d) {
        auto* settings = qobject_cast<MixedSettingsDialog*>(d);
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(tabUntil([settings](QWidget* w) { return w == settings->countSlider(); }));
        // Home moves the slider to its lowest value; two steps to the right must then give 3.
        pressKey(Qt::Key_Home);
        pressKey(Qt::Key_Right);
        pressKey(Qt::Key_Right);
        EXPECT_EQ(settings->countSlider()->value(), 3);
        pressKey(Qt::Key_Return); // the default button, 确定
    });
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(confirmed());
    ASSERT_EQ(s.dlg->rules().rowCount(), 3);
    EXPECT_EQ(s.dlg->rules().state(), SetState::Running);
    EXPECT_EQ(s.focus(), s.dlg->answerEdit());

    for (int row = 0; row < 2; ++row) {
        // No Tab is needed: the keyboard is in the answer edit after the dialog and stays there
        // from row to row.
        typeText(s.answer(row));
        pressKey(Qt::Key_Return);
        EXPECT_EQ(s.verdict(row), Verdict::Right) << row;
        // Waits out the moment after a right answer. The next answer is read from row + 1, which
        // has to be current before it is submitted.
        ASSERT_TRUE(s.advancesTo(row + 1));
    }
    // A wrong try, taken back with Backspace while a button has the keyboard.
    typeText(QStringLiteral("99"));
    ASSERT_TRUE(tabTo(QStringLiteral("showAnswer")));
    pressKey(Qt::Key_Backspace);
    pressKey(Qt::Key_Backspace);
    EXPECT_EQ(s.dlg->answerEdit()->text(), QString());
    // Space presses the button that has the keyboard, so the focus is brought back to showAnswer
    // after the Backspaces.
    ASSERT_TRUE(tabTo(QStringLiteral("showAnswer")));
    pressKey(Qt::Key_Space);
    EXPECT_EQ(s.verdict(2), Verdict::Shown);
    ASSERT_TRUE(tabTo(QStringLiteral("start")));
    pressKey(Qt::Key_Return); // 结束
    EXPECT_EQ(s.dlg->rules().state(), SetState::Over);
    // Two of three right at the first answer: 200 / 3 cut to 66. The shown problem scores nothing.
    EXPECT_EQ(s.dlg->rules().score(), 66);

    ASSERT_TRUE(tabTo(QStringLiteral("export")));
    // Kept so that the test can tell, after the dialog, that its changed choice was thrown away.
    const int numbering = s.dlg->settings().m_numbering;
    auto cancelled = whenDialogOpens([numbering](QDialog* d) {
        auto* dialog = qobject_cast<WorksheetExportDialog*>(d);
        ASSERT_NE(dialog, nullptr);
        // Tab meets each group at its chosen style; the arrows pick another.
        EXPECT_EQ(QApplication::focusWidget(), dialog->numberingGroup()->checkedButton());
        // In a group of radio buttons an arrow key moves both the focus and the choice, so the
        // checked id goes up by one.
        pressKey(Qt::Key_Down);
        EXPECT_EQ(dialog->numberingGroup()->checkedId(), numbering + 1);
        EXPECT_EQ(QApplication::focusWidget(), dialog->numberingGroup()->checkedButton());
        // The expected Tab order. A radio group is one stop, at its checked button, so each group
        // appears once however many styles it has.
        const QWidget* stops[] = {dialog->blankGroup()->checkedButton(),
                                  dialog->answerGroup()->checkedButton(),
                                  dialog->perLineSlider(),
                                  dialog->titleEdit(),
                                  dialog->subtitleEdit(),
                                  dialog->countSpin(),
                                  dialog->perPageSpin(),
                                  dialog->columnsSpin(),
                                  dialog->cardCheck(),
                                  dialog->signatureCheck(),
                                  dialog->classCheck(),
                                  dialog->openCheck()};
        for (const QWidget* stop : stops) {
            pressKey(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), stop);
        }
        // The three push buttons are recognised by their captions and come last in the Tab order.
        for (const QString& caption : {QStringLiteral("导出"), QStringLiteral("打印"), QStringLiteral("取消")}) {
            pressKey(Qt::Key_Tab);
            auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            EXPECT_TRUE(button && button->text() == caption) << caption.toStdString();
        }
        pressKey(Qt::Key_Escape);
    });
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(cancelled());
    ASSERT_TRUE(s.dlg && s.dlg->isInPlace());
    EXPECT_EQ(s.dlg->settings().m_numbering, numbering) << "cancelled, nothing kept";

    // Escape leaves from anywhere, the list too.
    ASSERT_TRUE(tabTo(QStringLiteral("problemList")));
    pressKey(Qt::Key_Escape);
    // The screen may already be deleted or still be on its way out; both count as having left.
    EXPECT_TRUE(!s.dlg || s.dlg->isClosing());
}

TEST(MixedByClicks, OneWholeSetWithLeftClicksAlone)
{
    ArrivingScreen s;
    // The dialog asked for on arrival, this time dismissed with the mouse.
    auto cancelled = whenDialogOpens([](QDialog* d) { leftClickButton(d, QStringLiteral("取消")); });
    ASSERT_TRUE(waitFor(cancelled));

    // Confirmed unchanged, so the set takes the count of 3 written by ArrivingScreen.
    auto confirmed = whenDialogOpens([](QDialog* d) { leftClickButton(d, QStringLiteral("确定")); });
    leftClick(s.dlg, QStringLiteral("settings"));
    ASSERT_TRUE(confirmed());
    ASSERT_EQ(s.dlg->rules().rowCount(), 3);

    for (int row = 0; row < 2; ++row) {
        leftClick(s.dlg, QStringLiteral("keyClear"));
        // Clicks one key per character: a digit c has the button "key" + c, the decimal point has
        // "keyPoint".
        for (QChar c : s.answer(row))
            leftClick(s.dlg, c == u'.' ? QStringLiteral("keyPoint") : QStringLiteral("key") + c);
        leftClick(s.dlg, QStringLiteral("submit"));
        EXPECT_EQ(s.verdict(row), Verdict::Right) << row;
        // A click leaves no ring on the button: the keyboard stays in the answer.
        EXPECT_EQ(s.focus(), s.dlg->answerEdit());
        // The click on submit does not move the list at once; the tick has to pass before the next
        // row is current.
        ASSERT_TRUE(s.advancesTo(row + 1));
    }
    leftClick(s.dlg, QStringLiteral("showAnswer"));
    EXPECT_EQ(s.verdict(2), Verdict::Shown);
    leftClick(s.dlg, QStringLiteral("start"));
    EXPECT_EQ(s.dlg->rules().state(), SetState::Over);
    // The same answers as in the keyboard test give the same score, 66.
    EXPECT_EQ(s.dlg->rules().score(), 66);

    auto closed = whenDialogOpens([](QDialog* d) { leftClickButton(d, QStringLiteral("取消")); });
    leftClick(s.dlg, QStringLiteral("export"));
    ASSERT_TRUE(closed());
    // Cancelling the export must leave the practice open, so that the back button below is what
    // ends it.
    ASSERT_TRUE(s.dlg && s.dlg->isInPlace());

    leftClick(s.dlg, QStringLiteral("back"));
    EXPECT_TRUE(!s.dlg || s.dlg->isClosing());
}
