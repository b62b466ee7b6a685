// The column practice screen driven as a child drives it: keypad, keys and clicks.
#include "app/ModuleRecord.h"
#include "app/PebblecountApp.h"
#include "modules/column/ui/ColumnPracticeScreen.h"
#include "modules/column/ui/ColumnSettingsDialog.h"
#include "platform/Cheer.h"
#include "platform/ProblemList.h"
#include "platform/SkinButton.h"
#include "platform/Sound.h"
#include "platform/core/PlayArea.h"
#include "tests/column_ui/PracticeControls.h"
#include "tests/support/ModalDialogWait.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace column;
using column::test::press;
using column::test::pressDigit;
using pebble::test::waitFor;
using practice::SetState;
using practice::Verdict;

namespace {

constexpr int kMarkColumn = ColumnPracticeScreen::kMarkColumn;
constexpr int kNumberColumn = ColumnPracticeScreen::kNumberColumn;
constexpr int kProblemColumn = ColumnPracticeScreen::kProblemColumn;

// A practice screen with its set already running, so that a test can begin with the first working.
// The helpers read the practice's state directly, while work() goes through real clicks and keypad
// presses.
struct Screen {
    QTemporaryDir config;
    QWidget host;
    ColumnPracticeScreen* dlg;

    // The settings are changed after setUp(), which reads the stored ones, and before the press on
    // start, which makes the set from them. The set is either divisions alone or every other kind
    // without division.
    explicit Screen(int count, bool onlyDivision = false)
    {
        setConfigDir(config.path() + QLatin1Char('/'));
        host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        host.show();
        dlg = new ColumnPracticeScreen(&host);
        // Has to come before setUp(), or the screen would ask for its settings and no set would be
        // started here.
        dlg->setOpensSettingsOnStart(false);
        dlg->setUp();
        ColumnSettings& s = dlg->settings();
        s.m_count = count;
        s.m_fillAll = true;
        s.m_add = s.m_subtract = s.m_multiply = s.m_chain = !onlyDivision;
        s.m_divide = onlyDivision;
        press(dlg, QStringLiteral("start"));
    }
    QString cell(int row, int column) const { return dlg->list()->cellText(row, column); }
    Verdict verdict(int row) const { return dlg->practice().rows()[row].verdict; }
    // Indices into the layout's cells, in layout order. The same index finds a cell's character in
    // the problem's answer and entry texts, so it must not be replaced by a count of answer cells.
    std::vector<int> answerCells() const
    {
        std::vector<int> cells;
        for (int i = 0; i < static_cast<int>(dlg->practice().layout().cells.size()); ++i)
            if (dlg->practice().layout().cells[i].isAnswer())
                cells.push_back(i);
        return cells;
    }
    // Clicks each answer cell and presses its digit on the keypad.
    void work(bool right)
    {
        // Taken once, as the problem stays the same until the working is checked.
        const std::wstring answer = dlg->practice().current()->answer;
        bool first = true;
        for (int i : answerCells()) {
            const Cell& c = dlg->practice().layout().cells[i];
            // Three pixels in from the corner, so the click falls inside the cell and not on its
            // edge.
            QTest::mouseClick(dlg, Qt::LeftButton, {}, QPoint(c.left + 3, c.top + 3));
            int digit = answer[i] - L'0';
            // One wrong digit is enough to spoil a working. The remainder turns a 9 into 0, so
            // there is still one key to press.
            if (!right && first)
                digit = (digit + 1) % 10;
            first = false;
            pressDigit(dlg, digit);
        }
    }
};

// Looks through a square of 2 * radius + 1 pixels a side, so radius 3 covers 7 by 7. Only pure red
// counts; a blended shade at a stroke's edge does not.
bool hasRedNear(const QImage& image, QPoint at, int radius)
{
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (image.pixelColor(x, y) == QColor(255, 0, 0))
                return true;
    return false;
}

// The three problems take the three ways a set can go: the first is worked right, the second
// wrong, and the third is never answered before the set is ended.
TEST(ColumnScreen, RightAndWrongWorkingsAreMarkedCountedAndScored)
{
    Screen s(3);
    ASSERT_EQ(s.dlg->list()->rowCount(), 3);
    EXPECT_EQ(s.cell(0, kNumberColumn), QStringLiteral("1"));
    EXPECT_TRUE(s.cell(0, kProblemColumn).endsWith(QStringLiteral(" = ?")));
    EXPECT_TRUE(s.dlg->editBox()->isVisible());
    EXPECT_FALSE(s.dlg->editBox()->isReadOnly());

    s.work(true);
    // The edit box holds the digit of the selected cell, not the whole working.
    EXPECT_EQ(s.dlg->editBox()->text().size(), 1);
    press(s.dlg, QStringLiteral("check"));
    EXPECT_EQ(s.cell(0, kMarkColumn), QStringLiteral("√"));
    EXPECT_EQ(s.verdict(0), Verdict::Right);
    // A marked working can no longer be typed into.
    EXPECT_FALSE(s.dlg->editBox()->isVisible());
    EXPECT_TRUE(hasRedNear(s.dlg->picture(), {200, 419}, 3)); // on the tick's stroke
    EXPECT_TRUE(pebble::playingSound().contains(QStringLiteral("/wav/voice/"))) << "a praise voice";
    // ... and praise to see, for a computer without sound, beside the working.
    ASSERT_TRUE(s.dlg->cheerWidget()->isPlaying());
    // The cheer must not cover any part of the working, which stays on the screen while it plays.
    const PaperBox working = workingBox(s.dlg->practice().layout());
    EXPECT_FALSE(s.dlg->cheerWidget()->geometry().intersects(
        QRect(working.left, working.top, working.width(), working.height())));

    // The second after a right verdict.
    ASSERT_TRUE(waitFor([&s] { return s.dlg->practice().currentProblem() == 1; }));
    EXPECT_EQ(s.dlg->list()->firstSelectedRow(), 1);
    EXPECT_FALSE(s.dlg->cheerWidget()->isPlaying()) << "the praise leaves with its problem";
    s.work(false);
    QTest::keyClick(s.dlg->editBox(), Qt::Key_Return); // Enter checks as the button does
    EXPECT_FALSE(s.dlg->cheerWidget()->isPlaying()) << "no cheer for a wrong working";
    EXPECT_EQ(s.cell(1, kMarkColumn), QStringLiteral("×"));
    EXPECT_EQ(s.verdict(1), Verdict::Wrong);
    EXPECT_TRUE(hasRedNear(s.dlg->picture(), {150, 490}, 3)); // where the cross starts
    EXPECT_EQ(s.dlg->practice().rightCount(), 1);
    EXPECT_EQ(s.dlg->practice().wrongCount(), 1);

    press(s.dlg, QStringLiteral("start")); // end the set: the two open problems are given up
    EXPECT_EQ(s.dlg->practice().wrongCount(), 1) << "the miss is not counted again";
    // Giving up marks the untouched problem as shown, while the missed one keeps its cross.
    EXPECT_EQ(s.verdict(2), Verdict::Shown);
    EXPECT_EQ(s.cell(1, kMarkColumn), QStringLiteral("×"));
    EXPECT_EQ(s.cell(2, kMarkColumn), QString()) << "never answered: no cross";
    // All three problems count in the divisor, including those given up: 100 / 3 with the fraction
    // dropped.
    EXPECT_EQ(s.dlg->practice().score(), 33); // one of the three right at the first try
    EXPECT_EQ(s.dlg->practice().state(), SetState::Over);
    EXPECT_FALSE(s.dlg->editBox()->isVisible());
}

TEST(ColumnScreen, KeyboardMovesBetweenCellsAndDigitsReplaceTheEntry)
{
    // Divisions only, because the test relies on a working with several answer cells that begins
    // with the quotient.
    Screen s(2, true);
    QLineEdit* edit = s.dlg->editBox();
    edit->setFocus();
    const std::vector<int> cells = s.answerCells();
    // With three or more cells the first, the second and the last are all different, which the
    // moves below depend on.
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(s.dlg->practice().currentCell(), cells.front()); // a division starts at the quotient
    QTest::keyClick(edit, Qt::Key_7);
    QTest::keyClick(edit, Qt::Key_4); // replaces the 7
    EXPECT_EQ(edit->text(), QStringLiteral("4"));
    // The entry text runs parallel to the cells, so the typed digit is found at the cell's own
    // index.
    EXPECT_EQ(s.dlg->practice().current()->entry[cells.front()], L'4');

    QTest::keyClick(edit, Qt::Key_Left); // wraps to the last answer cell
    EXPECT_EQ(s.dlg->practice().currentCell(), cells.back());
    EXPECT_EQ(edit->text(), QString());
    const Cell& last = s.dlg->practice().layout().cells[cells.back()];
    // The edit box lies inside the cell's lines. QRect includes both corner points, so a cell from
    // left 100 to right 120 and top 50 to bottom 70 gives 102 to 117 across and 51 to 68 down.
    EXPECT_EQ(edit->geometry(), QRect(QPoint(last.left + 2, last.top + 1), QPoint(last.right - 3, last.bottom - 2)));
    // Right from the last answer cell wraps to the first, where the 4 typed earlier is still kept.
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->text(), QStringLiteral("4"));

    press(s.dlg, QStringLiteral("arrowRight"));
    EXPECT_EQ(s.dlg->practice().currentCell(), cells[1]);

    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(s.dlg->list()->firstSelectedRow(), 1);
    // With two problems the second Page Down wraps from the last back to the first.
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(s.dlg->practice().currentProblem(), 0);
    EXPECT_EQ(s.dlg->practice().current()->entry[cells.front()], L'4'); // entries kept per problem
}

TEST(ColumnScreen, DigitsTypedAfterPickingAProblemInTheListGoIntoTheWorking)
{
    Screen s(3);
    ProblemList* list = s.dlg->list();
    // visualRect() gives viewport coordinates, so the click below goes to the viewport and not to
    // the list itself.
    const QRect row = list->visualRect(list->model()->index(2, kProblemColumn));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_EQ(s.dlg->practice().currentProblem(), 2);
    // The list is given the focus so that the digit really starts there. The screen has to pass it
    // on to the edit box and move the focus along with it.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_5);
    EXPECT_EQ(s.dlg->editBox()->text(), QStringLiteral("5"));
    EXPECT_EQ(s.dlg->practice().current()->entry[s.dlg->practice().currentCell()], L'5');
    // Asks the window and not the application, so the answer does not depend on the window being
    // active.
    EXPECT_EQ(s.dlg->window()->focusWidget(), s.dlg->editBox());
}

TEST(ColumnScreen, SettingsDialogWaitsWhileTheWindowIsMinimised)
{
    Screen s(2);
    ExpectModalDialogWaitsWhileMinimised(s.host, [&] {
        // The running screen only lends its host. This second one is not told to keep its settings
        // dialog closed, so it is the one that asks.
        auto* opened = new ColumnPracticeScreen(&s.host); // asks for its settings once it is in
        opened->setUp();
    });
}

TEST(ColumnScreen, ADoubleClickOnTheStartButtonStartsTheSetOnce)
{
    Screen s(3);
    press(s.dlg, QStringLiteral("start")); // end the running set: the button now runs it again
    ASSERT_EQ(s.dlg->practice().state(), SetState::Over);
    QTest::qWait(QApplication::doubleClickInterval() + 50); // a press just after the change would not count
    QWidget* start = s.dlg->startButton();
    const QPoint centre = start->rect().center();
    // What the mouse sends for a double click: press, release, press, double click, release.
    QTest::mouseClick(start, Qt::LeftButton, {}, centre);
    // This second press comes within the double click time of the first, which has just started
    // the set. If it counted, it would end the set again.
    QTest::mousePress(start, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(start, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(start, Qt::LeftButton, {}, centre);
    EXPECT_EQ(s.dlg->practice().state(), SetState::Running) << "the set runs, not given up at once";
    // Giving up the set would have left this verdict as shown, so an open one proves that the set
    // was not ended in between.
    EXPECT_EQ(s.verdict(0), Verdict::Open);

    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(start, Qt::LeftButton, {}, centre); // a later single click still ends it
    EXPECT_EQ(s.dlg->practice().state(), SetState::Over);
}

TEST(ColumnScreen, SettingsAreStoredOnCloseAndReadOnOpen)
{
    QTemporaryDir config;
    setConfigDir(config.path() + QLatin1Char('/'));
    QWidget host;
    // Each call builds a new screen on the same host and config folder, so the second can only
    // know what the first one stored.
    auto open = [&host] {
        auto* dlg = new ColumnPracticeScreen(&host);
        dlg->setOpensSettingsOnStart(false);
        dlg->setUp();
        return dlg;
    };
    ColumnPracticeScreen* first = open();
    // Nothing is stored in the new folder yet, so the screen starts from the defaults.
    EXPECT_EQ(first->settings(), ColumnSettings());
    first->settings().m_count = 42;
    first->settings().m_randomDigits = true;
    first->returnToMenu();
    // The closed screen is deleted by a deferred event, and no event loop runs here to deliver it.
    // After this line the first pointer must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ColumnPracticeScreen* second = open();
    EXPECT_EQ(second->settings().m_count, 42);
    EXPECT_TRUE(second->settings().m_randomDigits);
    EXPECT_EQ(second->practice().rowCount(), 0); // no set survives closing
    delete second;
}

TEST(ColumnSettingsDialog, CouplesPairsGraysInRandomModeAndKeepsAKind)
{
    ColumnSettings settings;
    ColumnSettingsDialog dlg(&settings);
    QSlider* multiplicand = dlg.digitSlider(DigitSlider::Multiplicand);
    QSlider* multiplier = dlg.digitSlider(DigitSlider::Multiplier);
    // The multiplicand may not have fewer digits than the multiplier, so raising the multiplier to
    // 4 pulls it up to 4 as well.
    multiplier->setValue(4);
    EXPECT_EQ(multiplicand->value(), 4);
    // The pair is also limited from above: a multiplicand of 8 digits pushes the multiplier down
    // from 4 to 2, and its label follows.
    multiplicand->setValue(8);
    EXPECT_EQ(multiplier->value(), 2);
    EXPECT_EQ(dlg.valueLabel(multiplier)->text(), QStringLiteral("2"));
    dlg.digitSlider(DigitSlider::Addend1)->setValue(6);
    EXPECT_EQ(dlg.digitSlider(DigitSlider::Addend2)->value(), 6);

    // In random mode the digit sliders and their labels have no say and are grayed, but the number
    // of problems can still be chosen.
    dlg.randomCheck()->click();
    EXPECT_FALSE(multiplier->isEnabled());
    EXPECT_FALSE(dlg.valueLabel(multiplier)->isEnabled());
    EXPECT_TRUE(dlg.countSlider()->isEnabled());
    dlg.randomCheck()->click();
    EXPECT_TRUE(multiplier->isEnabled());

    // Clicks the five kinds off one after another. A set needs at least one kind, so the fifth
    // click cannot leave all of them off.
    for (int i = 0; i < 5; ++i)
        dlg.kindCheck(i)->click();
    EXPECT_TRUE(dlg.kindCheck(4)->isChecked()) << "the last kind clicked off comes back";

    EXPECT_EQ(settings, ColumnSettings()) << "nothing is written before OK";
    dlg.accept();
    // accept() writes the values as the coupling left them, not as they were first set: the
    // multiplier was moved to 4 but is stored as 2.
    EXPECT_EQ(settings.m_multiplicandDigits, 8);
    EXPECT_EQ(settings.m_multiplierDigits, 2);
    EXPECT_EQ(settings.m_addend2Digits, 6);
    EXPECT_FALSE(settings.m_add);
    EXPECT_TRUE(settings.m_chain);
}

TEST(ColumnSettingsDialog, CancelLeavesTheRecord)
{
    ColumnSettings settings;
    ColumnSettingsDialog dlg(&settings);
    dlg.countSlider()->setValue(77);
    // The slider was moved, but rejecting the dialog drops its values without touching the
    // caller's settings.
    dlg.reject();
    EXPECT_EQ(settings, ColumnSettings());
}

} // namespace
