/*
 * Tests the mixed practice's widgets: the practice screen, the board layout, the settings dialog
 * and the export dialog with its PDF and print output. Screen opens a practice on a host window
 * and presses the real buttons, then compares the list, the edit and the picture with the rules
 * underneath. The dialogs are tested on their own through subclasses that answer file and printer
 * questions from fields and collect messages, since a modal box would hold up the run. Each dialog
 * works on a MixedSettings record owned by the test, which shows what was stored. Where a real
 * modal dialog opens, a timer must be set beforehand to close it.
 */
#include "app/PebblecountApp.h"
#include "modules/mixed/model/PracticeRules.h"
#include "modules/mixed/ui/BoardLayout.h"
#include "modules/mixed/ui/MixedPracticeScreen.h"
#include "modules/mixed/ui/MixedSettingsDialog.h"
#include "modules/mixed/ui/WorksheetExportDialog.h"
#include "platform/ProblemList.h"
#include "platform/Units.h"
#include "platform/core/PlayArea.h"
#include "tests/mixed_ui/PracticeControls.h"
#include "tests/support/ModalDialogWait.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <zip.h>

using namespace mixed;
using mixed::test::press;
using mixed::test::typeOnKeypad;
using pebble::test::waitFor;
using practice::SetState;
using practice::Verdict;
using Column = MixedPracticeScreen::ListColumn;

namespace {

// A practice screen on its own host with small, quick settings and no
// settings file of its own, its set started with the start button.
struct Screen {
    // Declared first so that the folder is removed last, after the host and the screen in it.
    QTemporaryDir config;
    QWidget host;
    // A plain pointer: the screen is a child of host, which deletes it.
    MixedPracticeScreen* dlg;

    explicit Screen(int count)
    {
        setConfigDir(config.path() + QLatin1Char('/'));
        host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        host.show();
        dlg = new MixedPracticeScreen(&host);
        // Without this the screen would ask for its settings on arrival and a modal dialog would
        // stand in the way of the test.
        dlg->setOpensSettingsOnStart(false);
        dlg->setUp();
        // Written after setUp(), which loads the stored settings, and before the start button
        // makes a set from them.
        MixedSettings& s = dlg->settings();
        s.m_count = count;
        s.m_steps = 1;
        s.m_range = 20;
        s.m_subtract = s.m_multiply = s.m_divide = false;
        press(dlg, "start");
    }
    QString cell(int row, int column) const { return dlg->list()->cellText(row, column); }
    QString answer(int row) const { return QString::fromStdWString(dlg->rules().rows()[row].answer); }
    Verdict verdict(int row) const { return dlg->rules().rows()[row].verdict; }
    void type(const QString& text) { typeOnKeypad(dlg, text); }
    // The second after a right answer, until the list moves on.
    bool advancesTo(int row) const
    {
        // Runs the event loop while waiting, which the screen's timer needs in order to fire.
        return waitFor([this, row] { return dlg->rules().currentRow() == row; });
    }
};

// Looks at a square of 2 * radius + 1 pixels a side, 7 by 7 for radius 3, for one pixel of pure
// red. Blended edge pixels do not match, and the square must lie inside the image. The margin
// allows for small shifts of a stroke.
bool hasRedNear(const QImage& image, QPoint at, int radius)
{
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (image.pixelColor(x, y) == QColor(255, 0, 0))
                return true;
    return false;
}

} // namespace

TEST(PracticeScreen, AnswersThroughKeypadMarkTheListAndScore)
{
    Screen s(3);
    ASSERT_EQ(s.dlg->list()->rowCount(), 3);
    EXPECT_EQ(s.cell(0, Column::kNumberColumn), QStringLiteral("1"));
    EXPECT_TRUE(s.cell(0, Column::kProblemColumn).endsWith(QStringLiteral("= ? ")));
    EXPECT_EQ(s.dlg->list()->columnCount(), 3) << "the list shows no answers";
    EXPECT_EQ(s.dlg->list()->firstSelectedRow(), 0);

    const QString answer = s.answer(0);
    s.type(answer);
    EXPECT_EQ(s.dlg->answerEdit()->text(), answer);
    // The board's blank must follow the keypad as well as the edit does, before anything is
    // submitted.
    EXPECT_EQ(QString::fromStdWString(s.dlg->rules().blankText()), answer);
    press(s.dlg, "submit");
    EXPECT_EQ(s.cell(0, Column::kMarkColumn), QStringLiteral("√"));
    EXPECT_EQ(QString::fromStdWString(s.dlg->rules().rows()[0].typed), answer);
    EXPECT_EQ(s.verdict(0), Verdict::Right);
    EXPECT_EQ(s.dlg->answerLabel()->text(), answer);
    // A point in the board's picture, checked while the tick is still on show and before the list
    // moves on.
    EXPECT_TRUE(hasRedNear(s.dlg->picture(), {200, 563}, 3)); // on the tick

    ASSERT_TRUE(s.advancesTo(1));
    EXPECT_EQ(s.dlg->list()->firstSelectedRow(), 1);
    EXPECT_EQ(s.dlg->answerEdit()->text(), QString());

    // Makes a wrong answer whatever the problem and tries the delete key as well. With the answer
    // "12" the edit goes "121", "12", "129".
    s.type(s.answer(1) + QStringLiteral("1"));
    press(s.dlg, "keyDelete");
    press(s.dlg, "key9");
    press(s.dlg, "submit");
    EXPECT_EQ(s.cell(1, Column::kMarkColumn), QStringLiteral("×"));
    EXPECT_EQ(s.verdict(1), Verdict::Wrong);
    EXPECT_TRUE(hasRedNear(s.dlg->picture(), {300, 590}, 3)); // where the cross starts
    // Row 0 was right at its first answer and row 1 wrong; row 2 has not been touched.
    EXPECT_EQ(s.dlg->rules().rightCount(), 1);
    EXPECT_EQ(s.dlg->rules().wrongCount(), 1);

    press(s.dlg, "start"); // end: rows 1 and 2 are given up
    // Row 1 was counted when it was answered; row 2 is given up without an answer and adds
    // nothing.
    EXPECT_EQ(s.dlg->rules().wrongCount(), 1) << "the miss is not counted again";
    EXPECT_EQ(s.verdict(2), Verdict::Shown);
    EXPECT_EQ(s.cell(1, Column::kMarkColumn), QStringLiteral("×"));
    EXPECT_EQ(s.cell(2, Column::kMarkColumn), QString()) << "never answered: no cross";
    EXPECT_EQ(s.dlg->rules().score(), 33); // one of the three right at the first try
    EXPECT_EQ(s.dlg->rules().state(), SetState::Over);
}

TEST(PracticeScreen, EnterAndPageKeysDriveTheList)
{
    Screen s(2);
    s.dlg->answerEdit()->setFocus();
    // Activation is asked for here and granted later by the window system, so the next line waits
    // for it.
    s.host.activateWindow(); // the page keys work within the active window
    ASSERT_TRUE(waitFor([&s] { return QApplication::activeWindow() == &s.host; }));
    s.type(s.answer(0));
    QTest::keyClick(s.dlg->answerEdit(), Qt::Key_Return);
    EXPECT_EQ(s.verdict(0), Verdict::Right);
    // The tick for row 0 is still standing; the page key moves on at once without waiting for it.
    QTest::keyClick(s.dlg->answerEdit(), Qt::Key_PageDown);
    EXPECT_EQ(s.dlg->list()->firstSelectedRow(), 1);
    // From the last of two rows the key wraps round to row 0, which is already right, so its
    // answer appears in the label.
    QTest::keyClick(s.dlg->answerEdit(), Qt::Key_PageDown);
    EXPECT_EQ(s.dlg->list()->firstSelectedRow(), 0);
    EXPECT_EQ(s.dlg->answerEdit()->text(), QString()) << "a problem chosen again starts an empty answer";
    EXPECT_EQ(s.dlg->answerLabel()->text(), s.answer(0));
    s.dlg->list()->selectRow(1); // a click on the list
    EXPECT_EQ(s.dlg->rules().currentRow(), 1);
}

// A child who picked a problem in the list types its answer straight away.
TEST(PracticeScreen, DigitsTypedInTheListGoToTheAnswer)
{
    Screen s(2);
    // Not the row the set starts on, so the check below shows that typing keeps the chosen
    // problem.
    s.dlg->list()->selectRow(1);
    s.dlg->list()->setFocus();
    for (QChar c : QStringLiteral("1.5")) {
        // Builds the key press by hand: for '5' the offset from '0' is 5, so the key is Key_5. The
        // text has to be given too, as it carries the character typed.
        QKeyEvent press(QEvent::KeyPress, c == u'.' ? Qt::Key_Period : Qt::Key_0 + (c.unicode() - u'0'), Qt::NoModifier,
                        QString(c));
        // Delivered straight to the list and handled before the call returns, so the window need
        // not be active.
        QApplication::sendEvent(s.dlg->list(), &press);
    }
    EXPECT_EQ(s.dlg->answerEdit()->text(), QStringLiteral("1.5"));
    EXPECT_EQ(s.dlg->rules().currentRow(), 1);
    // Asks the window and not the application, because the window remembers its focus widget even
    // while it is inactive.
    EXPECT_EQ(s.host.focusWidget(), s.dlg->answerEdit());
}

TEST(PracticeScreen, SettingsDialogWaitsWhileTheWindowIsMinimised)
{
    Screen s(2);
    ExpectModalDialogWaitsWhileMinimised(s.host, [&] {
        // Not deleted here: it is a child of the host and goes with it. It keeps the default of
        // asking for settings, which is what makes the dialog appear.
        auto* opened = new MixedPracticeScreen(&s.host); // asks for its settings once it is in
        opened->setUp();
    });
}

TEST(PracticeScreen, AnswerEditTakesFifteenCharacters)
{
    Screen s(1);
    // Five keys more than the edit holds; the extra ones are dropped and the first fifteen stay.
    s.type(QString(20, u'7'));
    EXPECT_EQ(s.dlg->answerEdit()->text(), QString(15, u'7'));
}

TEST(PracticeScreen, ExportTakesCountRowsEvenBeforeASet)
{
    Screen s(2);
    // Two problems, in the order of the list and with their answers, although the child has
    // answered none.
    auto problems = s.dlg->problemsForExport();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(QString::fromStdWString(problems[1].m_answer), s.answer(1));
    // Raises the count without making a new set. The export then has four entries: the two
    // problems, and empty ones for the rows that do not exist.
    s.dlg->settings().m_count = 4; // as if the list were shorter than the count
    problems = s.dlg->problemsForExport();
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_TRUE(problems[3].m_problem.empty());
}

TEST(PracticeScreen, SettingsAreReadOnOpenAndWrittenOnClose)
{
    QTemporaryDir config;
    setConfigDir(config.path() + QLatin1Char('/'));
    QWidget host;
    // Opens both screens in the same way, so a difference in their settings can only come from
    // what was stored between them.
    auto open = [&host] {
        auto* dlg = new MixedPracticeScreen(&host);
        dlg->setOpensSettingsOnStart(false);
        dlg->setUp();
        return dlg;
    };
    MixedPracticeScreen* first = open();
    // The folder is new and holds no settings, so the screen and loadSettings() must both arrive
    // at the defaults.
    EXPECT_EQ(first->settings(), MixedPracticeScreen::loadSettings()); // defaults, desktop folder
    EXPECT_FALSE(first->settings().m_folder.empty());
    first->settings().m_count = 7;
    first->settings().m_fileName = L"周末练习";
    // Leaving is what writes the settings; changing the record above did not.
    first->returnToMenu();
    // Carries out pending deletions now and not at some later turn of the event loop, so the first
    // screen is gone before the second one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    MixedPracticeScreen* second = open();
    EXPECT_EQ(second->settings().m_count, 7);
    EXPECT_EQ(second->settings().m_fileName, L"周末练习");
    // The settings come back, the problems do not: the new screen has no current row until a set
    // is started.
    EXPECT_FALSE(second->rules().hasCurrentRow()); // no set survives closing
    delete second;
}

namespace {

// Rejects the next modal dialog or message box once it shows; what it said
// ends up in *seen (its caption and, for a message box, its text).
void closeNextModal(QString* seen)
{
    // Due at once, but it runs when an event loop does, which is the one the modal dialog starts.
    // The caller is held up inside that dialog meanwhile.
    QTimer::singleShot(0, [seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // With no dialog open the string stays empty, and the caller's check of the caption fails.
        if (!dialog)
            return;
        // A message box is a dialog too, so this second cast decides whether there is a text to
        // add after the bar.
        auto* box = qobject_cast<QMessageBox*>(dialog);
        *seen = dialog->windowTitle() + QLatin1Char('|') + (box ? box->text() : QString());
        // Ends the dialog's own event loop, which lets the caller's button press return.
        dialog->reject();
    });
}

} // namespace

// After every dialog and message box the keyboard is back in the answer edit.
TEST(PracticeScreen, AnswerEditHasTheKeyboardAfterEveryDialog)
{
    Screen s(2);
    s.host.activateWindow();
    // One way to open a modal window, with the caption it must carry; the caption makes sure the
    // intended window was the one closed.
    struct Case {
        const char* what;
        std::function<void(MixedPracticeScreen*)> open;
        QString caption;
    };
    const Case cases[] = {
        {"settings", [](MixedPracticeScreen* dlg) { press(dlg, "settings"); }, QStringLiteral("四则混合运算-出题")},
        {"export", [](MixedPracticeScreen* dlg) { press(dlg, "export"); }, QStringLiteral("四则混合运算-导出题目")},
        {"message box",
         [](MixedPracticeScreen* dlg) {
             // An answer submitted to a row whose answer was shown is refused with a message,
             // which is the box wanted here.
             press(dlg, "showAnswer");
             press(dlg, "submit"); // "answer seen" message
         },
         QStringLiteral("消息")},
    };
    for (const Case& c : cases) {
        // The focus is put on the list both before and after typing, so it can be in the answer
        // edit at the end only if the screen brought it back. The "1" makes sure there is an
        // answer to submit, as an empty one is ignored.
        s.dlg->list()->setFocus();
        s.type(QStringLiteral("1"));
        s.dlg->list()->setFocus();
        QString seen;
        closeNextModal(&seen);
        c.open(s.dlg);
        EXPECT_TRUE(seen.startsWith(c.caption + QLatin1Char('|'))) << c.what << ": " << seen.toStdString();
        // The window's focus widget: it takes the keyboard when the window is active again.
        EXPECT_EQ(s.host.focusWidget(), s.dlg->answerEdit()) << c.what;
    }
}

TEST(PracticeScreen, ExportWithoutProblemsTellsTheChildInstead)
{
    // A count of 0 gives a set without rows, even though the start button was pressed.
    Screen s(0);
    ASSERT_EQ(s.dlg->rules().rowCount(), 0);
    QString seen;
    closeNextModal(&seen);
    press(s.dlg, "export");
    // The message box takes the place of the export dialog, whose caption would fail this check.
    EXPECT_TRUE(seen.startsWith(QStringLiteral("消息|还没有出题"))) << seen.toStdString();
}

// ---- board layout ----------------------------------------------------------

TEST(BoardLayout, ShortProblemIsOneCentredLineInTheLargeFont)
{
    // The second argument is the length of the answer; for 2 the blank takes four cells, as the
    // text below shows.
    BoardLayout layout = layoutBoard(QStringLiteral("2 × 23 ÷ 2 = ? "), 2);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.fontTenths, 220);
    // The board writes * and / for the printed signs and puts underscores in place of the question
    // mark.
    EXPECT_EQ(layout.lines[0].text, QStringLiteral("2 * 23 / 2 = ____ "));
    // The single line stands four line heights of 32 below 300, at y = 428.
    EXPECT_EQ(layout.lines[0].y, 4 * 32 + 300);
    // The text has 18 characters in a row of 48 cells, so 15 cells are left free before it: 15 *
    // 15 + 45 = 270.
    EXPECT_EQ(layout.lines[0].x, (48 - 18) / 2 * 15 + 45);
    // Thirteen characters, up to and including the space after "=", come before the blank: 270 +
    // 195 = 465.
    EXPECT_EQ(layout.blankLine.left(), layout.lines[0].x + 13 * 15);
    EXPECT_EQ(layout.blankLine.width(), 4 * 15);
    // The rule lies 30 below the top of a line that is 32 high, so it stays inside its own line.
    EXPECT_EQ(layout.blankRule.top(), layout.lines[0].y + 30);
}

TEST(BoardLayout, NumbersAndTheBlankAreNeverSplit)
{
    struct Case {
        QString problem;
        int answerLength;
    };
    // In the first problem 45 characters come before 123456, so a plain cut after 48 would leave
    // "123" and "456". In the second the blank begins at character 47 and would be cut after two
    // underscores.
    const Case cases[] = {
        // a 50-character problem whose 48th and 49th characters are one number
        {QStringLiteral("11 + 22 + 33 + 44 + 55 + 66 + 77 + 88 + 99 + 123456 = ? "), 4},
        // the blank straddles the 48th character
        {QStringLiteral("1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11 = ? "), 6},
    };
    for (const Case& c : cases) {
        BoardLayout layout = layoutBoard(c.problem, c.answerLength);
        EXPECT_EQ(layout.fontTenths, 220);
        // Stops the test if there is no second line, because both lines are read below.
        ASSERT_EQ(layout.lines.size(), 2u) << c.problem.toStdString();
        const QString& first = layout.lines[0].text;
        const QString& second = layout.lines[1].text;
        EXPECT_LE(first.size(), 48);
        // A cut through a number leaves a digit on both sides of the break, a cut through the
        // blank an underscore on both sides. Looking at the two characters next to the break is
        // therefore enough.
        QChar end = first.back(), start = second.front();
        EXPECT_FALSE(end.isDigit() && start.isDigit()) << first.toStdString();
        EXPECT_FALSE(end == u'_' && start == u'_') << first.toStdString();
        EXPECT_EQ(layout.lines[1].y, layout.lines[0].y + 32);
    }
}

TEST(BoardLayout, LongProblemsUseSmallerGrids)
{
    // Too long for the large font's cells of 15, so the layout goes down to a smaller grid.
    EXPECT_EQ(layoutBoard(QString(400, u'1') + QStringLiteral(" = ? "), 1).cellWidth, 12);
    BoardLayout small = layoutBoard(QString(700, u'+') + QStringLiteral(" = ? "), 1);
    EXPECT_EQ(small.cellWidth, 10);
    // A line may break between plus signs, so the first line is filled to the last cell. 72 cells
    // of 10 are as wide as 48 cells of 15: 720.
    EXPECT_EQ(small.lines[0].text.size(), 72);
}

// Faces the board's text face may turn into, the tall serif one first: with each, every
// character of a problem drawn at every board size keeps all its ink inside
// its own cell, and the typed answer keeps clear of the blank's rule.
TEST(BoardLayout, NoGlyphInkLeavesItsCellInAnyFace)
{
    // Chosen by length to reach different grids: one short problem, one of about 400 characters
    // and one of about 700. Brackets and signs are included because their ink is shaped
    // differently from that of digits.
    const QString problems[] = {
        QStringLiteral("[ ( 12.5 + 7 ) × 3 - 4 ] ÷ 2 = ? "),
        QString(400 - 40, u'1') + QStringLiteral(" + [ ( 9 - 8 ) × 7 ] ÷ 6 = ? "),
        QString(700 - 40, u'8') + QStringLiteral(" + [ ( 9 - 8 ) × 7 ] ÷ 6 = ? "),
    };
    // The letters g, j and p reach below the baseline, which makes them the hardest case for the
    // gap above the rule.
    const QString typed = QStringLiteral("0.9gjp");
    for (const char* family : {"Noto Serif CJK SC", "Noto Sans CJK SC", "LXGW WenKai", "DejaVu Serif"}) {
        for (const QString& problem : problems) {
            // Used for measuring and for drawing alike. If the two used different fonts, the
            // layout would be checked against glyphs it was not made for.
            auto fontFor = [family](int tenths) {
                QFont font(QString::fromLatin1(family));
                // Sizes are in tenths and become pixels here, so the result does not depend on the
                // screen's resolution.
                font.setPixelSize(pebble::tenthsToPixels(tenths));
                return fitBoardFont(font, boardCellWidth(tenths));
            };
            // The layout calls back with the size it is trying, so the glyphs are measured afresh
            // for each size before it settles on one.
            const BoardLayout layout = layoutBoard(
                problem, 4, [&](int tenths) { return measureBoardGlyphs(QFontMetrics(fontFor(tenths))); });
            const QFont font = fontFor(layout.fontTenths);
            const QFontMetrics metrics(font);
            const QString where = QStringLiteral("%1 at %2").arg(QString::fromLatin1(family)).arg(layout.fontTenths);
            for (const BoardGlyph& glyph : placeBoardGlyphs(layout, metrics)) {
                // The metrics give the ink relative to the glyph's origin on the baseline; moving
                // it to that origin puts it in the same coordinates as the cell.
                const QRect ink = metrics.boundingRect(glyph.ch).translated(glyph.origin);
                EXPECT_TRUE(glyph.cell.contains(ink))
                    << where.toStdString() << " '" << QString(glyph.ch).toStdString() << "' ink leaves its cell";
            }
            const QRect typedInk = metrics.tightBoundingRect(typed).translated(blankTextOrigin(layout, metrics, typed));
            // bottom() of a QRect is its last pixel row, so a strict comparison keeps the ink from
            // sharing a row with the rule.
            EXPECT_LT(typedInk.bottom(), layout.blankRule.top()) << where.toStdString();
            EXPECT_GE(typedInk.top(), layout.blankLine.top()) << where.toStdString();
        }
    }
}

// On the screen itself: the typed answer stands on the rule's line, in blue,
// with no blue on the rule or in the pixel row just above it.
TEST(PracticeScreen, TypedAnswerStaysAboveTheBlanksRule)
{
    Screen s(1);
    // Wide round digits, so there is plenty of blue to find; the text is typed but not submitted.
    s.type(QStringLiteral("8888"));
    const ProblemRow* row = s.dlg->rules().current();
    ASSERT_NE(row, nullptr);
    // Works out the layout again with the same face and fitting as the board, since the rectangles
    // must match the picture to the pixel.
    const BoardLayout layout
        = layoutBoard(QString::fromStdWString(row->problem), int(row->answer.size()), [](int tenths) {
              const QFont font = pebble::makeFont(pebble::Face::Text, tenths);
              return measureBoardGlyphs(QFontMetrics(fitBoardFont(font, boardCellWidth(tenths))));
          });
    const QImage& picture = s.dlg->picture();
    // Counts the blue pixels across the blank's width, with the rows top and bottom both included.
    auto bluePixels = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = layout.blankLine.left(); x <= layout.blankLine.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // The comparison gives 0 or 1, so adding it counts the pixel. The limits let in
                // softened edges of the text but not black or white.
                count += c.blue() > 150 && c.red() < 100 && c.green() < 100;
            }
        return count;
    };
    // The two ranges meet without overlapping: down to two rows above the rule there must be text,
    // and from the row just above the rule to the end of the blank none. The first check keeps the
    // second from passing on an empty blank.
    EXPECT_GT(bluePixels(layout.blankLine.top(), layout.blankRule.top() - 2), 20);
    EXPECT_EQ(bluePixels(layout.blankRule.top() - 1, layout.blankLine.bottom()), 0);
}

// ---- settings dialog ---------------------------------------------------------

namespace {
// Collects what the dialog would say in a message box, which would otherwise wait for a click.
struct QuietSetDlg : MixedSettingsDialog {
    using MixedSettingsDialog::MixedSettingsDialog;
    QStringList told;
    void tell(const QString& text) override { told << text; }
};
} // namespace

TEST(SettingsDialog, OpensWithTheRecordAndLabelsFollowTrackbars)
{
    MixedSettings s;
    s.m_count = 20;
    s.m_decimals = 2;
    s.m_computeMode = false;
    // The dialog gets a pointer to the record: it fills its controls from it now and writes back
    // when OK is accepted.
    QuietSetDlg dlg(&s);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("四则混合运算-出题"));
    EXPECT_EQ(dlg.valueLabel(dlg.countSlider())->text(), QStringLiteral("20"));
    // The upper limit shrinks as decimals are added. At 2 places it is 10,000,000, a tenth of the
    // 100,000,000 allowed at 0 or 1.
    EXPECT_EQ(dlg.limitLabel()->text(), QStringLiteral("（10 - 10,000,000）"));
    EXPECT_FALSE(dlg.modeCheck()->isChecked());
    // Set from code and not dragged; the label must follow the value either way.
    dlg.stepsSlider()->setValue(7);
    EXPECT_EQ(dlg.valueLabel(dlg.stepsSlider())->text(), QStringLiteral("7"));
    EXPECT_EQ(dlg.bracketsSlider()->maximum(), 2);
}

TEST(SettingsDialog, DecimalsKeepTheRangeInBounds)
{
    struct Step {
        int decimals;
        QString rangeAfter, label;
    };
    MixedSettings s;
    s.m_decimals = 1;
    // Within the limit for one decimal, and too large as soon as there are five.
    s.m_range = 50000;
    QuietSetDlg dlg(&s);
    // The steps run on one dialog, so each starts from the range the one before left. 50000 is cut
    // to 10000 at five decimals, stays there when the limit rises again, is cut to 10 at eight,
    // and stays 10 at none.
    const Step steps[] = {
        {5, QStringLiteral("10000"), QStringLiteral("（10 - 10,000）")},
        {1, QStringLiteral("10000"), QStringLiteral("（10 - 100,000,000）")}, // never raised again
        {8, QStringLiteral("10"), QStringLiteral("（10）")},
        {0, QStringLiteral("10"), QStringLiteral("（10 - 100,000,000）")},
    };
    for (const Step& step : steps) {
        dlg.decimalsSlider()->setValue(step.decimals);
        EXPECT_EQ(dlg.rangeEdit()->text(), step.rangeAfter) << step.decimals;
        EXPECT_EQ(dlg.limitLabel()->text(), step.label) << step.decimals;
    }
}

TEST(SettingsDialog, LastOperationCannotBeCleared)
{
    MixedSettings s;
    QuietSetDlg dlg(&s);
    // Clicks the four boxes in turn. The first three go off; the fourth is then the last one left
    // and must stay on, or no problem could be made.
    for (int i = 0; i < 4; ++i)
        dlg.operationCheck(i)->click();
    EXPECT_TRUE(dlg.operationCheck(3)->isChecked());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(dlg.operationCheck(i)->isChecked());
}

TEST(SettingsDialog, OkRefusesBadRangesAndKeepsTheRecord)
{
    struct Case {
        int decimals;
        QString range, message, rangeAfter;
    };
    // The field usually keeps the refused text so that it can be corrected. Eight decimals allow
    // the single value 10, so there the dialog puts it in itself.
    const Case cases[] = {
        {0, QStringLiteral("abc"), QStringLiteral("请输入一个整数。"), QStringLiteral("abc")},
        {0, QStringLiteral("9"), QStringLiteral("请输入10 - 100,000,000之间的整数!"), QStringLiteral("9")},
        {1, QStringLiteral("100000001"), QStringLiteral("请输入10 - 100,000,000之间的整数!"),
         QStringLiteral("100000001")},
        {6, QStringLiteral("1001"), QStringLiteral("请输入10 - 1000之间的整数!"), QStringLiteral("1001")},
        {8, QStringLiteral("11"), QStringLiteral("请输入10!"), QStringLiteral("10")},
    };
    for (const Case& c : cases) {
        MixedSettings s;
        s.m_decimals = c.decimals;
        s.m_range = 10;
        QuietSetDlg dlg(&s);
        // Entered through the edit after the dialog was filled, so the record still holds 10 and a
        // refusal must leave it so.
        dlg.rangeEdit()->setText(c.range);
        dlg.accept();
        // Rejected is also the result a new dialog starts with, so this says that it was not
        // accepted, and not that it was closed.
        EXPECT_EQ(dlg.result(), QDialog::Rejected) << c.range.toStdString();
        EXPECT_EQ(dlg.told, QStringList{c.message});
        EXPECT_EQ(dlg.rangeEdit()->text(), c.rangeAfter);
        // Compares the whole record with a new one given the same two values, so a stray write to
        // some other field would show too.
        EXPECT_EQ(s, [&] {
            MixedSettings d;
            d.m_decimals = c.decimals;
            d.m_range = 10;
            return d;
        }());
    }
}

TEST(SettingsDialog, OkWritesTheRecord)
{
    MixedSettings s;
    QuietSetDlg dlg(&s);
    dlg.countSlider()->setValue(30);
    dlg.stepsSlider()->setValue(4);
    // Before the range is typed, because moving this slider may lower the range. With two decimals
    // 1000 is well within the limit.
    dlg.decimalsSlider()->setValue(2);
    dlg.bracketsSlider()->setValue(2);
    dlg.rangeEdit()->setText(QStringLiteral("1000"));
    dlg.modeCheck()->setChecked(false);
    // Box 1 is subtraction. A click unticks it, which is allowed while other operations remain.
    dlg.operationCheck(1)->click();
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(s.m_count, 30);
    EXPECT_EQ(s.m_steps, 4);
    EXPECT_EQ(s.m_decimals, 2);
    EXPECT_EQ(s.m_bracketLevels, 2);
    EXPECT_EQ(s.m_range, 1000);
    EXPECT_FALSE(s.m_computeMode);
    EXPECT_FALSE(s.m_subtract);
    EXPECT_TRUE(s.m_add && s.m_multiply && s.m_divide);
}

// ---- export dialog ------------------------------------------------------------

namespace {
// Answers the dialog's questions from its fields, so an export runs without a save dialog, a
// message box or another program. A test sets chosen and chosenType before accept() and reads told
// and opened afterwards.
struct ScriptedExportDlg : WorksheetExportDialog {
    using WorksheetExportDialog::WorksheetExportDialog;
    QString chosen;
    // The tests use 1 for a document, 2 for plain text and 3 for PDF.
    int chosenType = 2;
    int asked = 0; // save dialogs shown
    QStringList told, opened;
    QString chooseFile(int* fileType) override
    {
        ++asked;
        *fileType = chosenType;
        // An empty name is how a cancelled save dialog reports itself.
        return chosen;
    }
    void tell(const QString& text) override { told << text; }
    void openExported(const QString& path) override { opened << path; }
};

std::vector<Problem> twoProblems() { return {{L"1 + 2 = ? ", L"3"}, {L"7 - 5 = ? ", L"2"}}; }

// "导出", then the moment "导出完成！" stands: true once the dialog closed accepted.
bool exportsAndCloses(WorksheetExportDialog& dlg)
{
    // Returns while the message still stands, with the dialog not yet accepted; the wait below
    // lets the event loop finish the closing.
    dlg.accept();
    return waitFor([&dlg] { return dlg.result() == QDialog::Accepted; });
}
} // namespace

TEST(ExportDialog, OpensWithTheRecordsChoices)
{
    // Values picked for the test, so the controls can only show them if they were read from the
    // record.
    MixedSettings s;
    s.m_numbering = 3;
    s.m_blankStyle = 1;
    s.m_answerStyle = 0;
    s.m_perLine = 4;
    s.m_openAfterExport = false;
    ScriptedExportDlg dlg(&s, twoProblems());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("四则混合运算-导出题目"));
    EXPECT_EQ(dlg.numberingGroup()->checkedId(), 3);
    EXPECT_EQ(dlg.blankGroup()->checkedId(), 1);
    EXPECT_EQ(dlg.answerGroup()->checkedId(), 0);
    EXPECT_EQ(dlg.perLineLabel()->text(), QStringLiteral("4"));
    EXPECT_FALSE(dlg.openCheck()->isChecked());
    // Nothing has been exported yet, so the bar is at zero and there is no status text.
    EXPECT_EQ(dlg.progressBar()->value(), 0);
    EXPECT_TRUE(dlg.statusLabel()->text().isEmpty());
}

TEST(ExportDialog, ExportStoresChoicesAndFileThenOpensIt)
{
    QTemporaryDir dir;
    MixedSettings s;
    ScriptedExportDlg dlg(&s, twoProblems());
    // Choices are made on the controls; the record takes them over when the export runs.
    dlg.numberingGroup()->button(0)->setChecked(true);
    dlg.perLineSlider()->setValue(1);
    dlg.chosen = dir.filePath(QStringLiteral("练习.txt"));
    EXPECT_TRUE(exportsAndCloses(dlg));
    EXPECT_TRUE(QFile::exists(dlg.chosen));
    EXPECT_EQ(dlg.opened, QStringList{dlg.chosen});
    EXPECT_EQ(dlg.progressBar()->value(), 100);
    // The text is set behind 50 spaces, which belong to the label and must be part of the
    // comparison. It differs from the plain done message because the file is opened afterwards.
    EXPECT_EQ(dlg.statusLabel()->text(), QString(50, u' ') + QStringLiteral("正在打开文档"));
    EXPECT_EQ(s.m_numbering, 0);
    EXPECT_EQ(s.m_perLine, 1);
    // The path is stored in two parts and without the extension: the name here, the folder below,
    // and the kind of file as a number.
    EXPECT_EQ(QString::fromStdWString(s.m_fileName), QStringLiteral("练习"));
    EXPECT_EQ(QString::fromStdWString(s.m_folder), dir.path());
    EXPECT_EQ(s.m_fileType, 2);
}

TEST(ExportDialog, DocumentExportWritesADocx)
{
    QTemporaryDir dir;
    MixedSettings s;
    s.m_openAfterExport = false;
    ScriptedExportDlg dlg(&s, twoProblems());
    dlg.chosen = dir.filePath(QStringLiteral("sheet.docx"));
    dlg.chosenType = 1;
    EXPECT_TRUE(exportsAndCloses(dlg));
    QFile file(dlg.chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A docx is a ZIP archive, and those begin with the letters PK. This tells it from a text file
    // that merely has the extension.
    EXPECT_TRUE(file.read(2) == "PK");
    // Opening is switched off in the record, so nothing was opened and the status stays at the
    // plain done message.
    EXPECT_TRUE(dlg.opened.isEmpty());
    EXPECT_EQ(dlg.statusLabel()->text(), QString(50, u' ') + QStringLiteral("导出完成！"));
}

// The page header carries the address the menu's web page button opens.
TEST(ExportDialog, DocumentHeaderTakesTheConfiguredHomepage)
{
    QTemporaryDir config;
    // The configuration folder is global to the program, which is why it is put back at the end of
    // the test.
    setConfigDir(config.path() + QLatin1Char('/'));
    QFile ini(config.filePath(QStringLiteral("pebblecount.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[web]\nhomepage=https://school.example.org/maths.html\n");
    // Closed before the export so that the text is in the file when the setting is read.
    ini.close();

    MixedSettings s;
    s.m_openAfterExport = false;
    ScriptedExportDlg dlg(&s, twoProblems());
    dlg.chosen = config.filePath(QStringLiteral("sheet.docx"));
    dlg.chosenType = 1;
    // The file is complete when this returns; the closing of the dialog need not be waited for to
    // read it.
    dlg.accept();
    int error = 0;
    zip_t* zip = zip_open(dlg.chosen.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    zip_stat_t stat;
    // Gives the unpacked size of the header part, needed to make the buffer below large enough,
    // and fails if the document has no such part.
    ASSERT_EQ(zip_stat(zip, "word/header1.xml", 0, &stat), 0);
    std::string header(stat.size, '\0');
    zip_file_t* entry = zip_fopen(zip, "word/header1.xml", 0);
    zip_fread(entry, header.data(), stat.size);
    zip_fclose(entry);
    zip_close(zip);
    EXPECT_NE(header.find("https://school.example.org/maths.html"), std::string::npos) << header;
    // The temporary folder is about to be deleted, and later tests must not go on using it.
    setConfigDir({});
}

// With no desktop folder the save dialog starts in the documents folder, and
// without that in the home folder, never in the program's working folder.
TEST(ExportDialog, DefaultFolderFallsBackToDocumentsThenHome)
{
    // Both are saved because the environment belongs to the whole test program, not to this test.
    const QByteArray home = qgetenv("HOME"), xdgConfig = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir dir;
    // The two variables are what Qt looks at on Linux to find the user's folders. Both must lead
    // into the empty directory, or the real user's desktop would be found.
    qputenv("HOME", dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral(".config")).toLocal8Bit());
    // The fallbacks are tried from the last to the first: nothing exists yet, so the home folder
    // itself is the answer. Each folder made below then takes over from the one before.
    EXPECT_EQ(defaultExportFolder(), dir.path());
    QDir(dir.path()).mkdir(QStringLiteral("Documents"));
    EXPECT_EQ(defaultExportFolder(), dir.filePath(QStringLiteral("Documents")));
    QDir(dir.path()).mkdir(QStringLiteral("Desktop"));
    EXPECT_EQ(defaultExportFolder(), dir.filePath(QStringLiteral("Desktop")));
    qputenv("HOME", home);
    // A variable that was not set is different from one set to nothing, so it is removed again and
    // not written back empty.
    if (xdgConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgConfig);
}

// With no program to open the worksheet, the child is told which file could
// not be opened, over the practice screen (the export dialog is gone by then).
TEST(ExportDialog, OpeningWithNoProgramForTheFileIsReported)
{
    QTemporaryDir dir;
    // A script in place of the desktop's own opener, which lets the test decide how opening ends
    // without starting a program.
    QFile opener(dir.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nexit 3\n"); // what xdg-open says when nothing can open the file
    opener.close();
    // Without the right to execute, the script could not be started at all, which would be another
    // kind of failure.
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The search path holds just this folder, so the script is the opener that is found. It names
    // its shell by full path and so still runs.
    qputenv("PATH", dir.path().toLocal8Bit());

    QWidget screen;
    MixedSettings s;
    s.m_openAfterExport = true;
    QString told;
    {
        // Leaves openExported() as it is, unlike ScriptedExportDlg, because the real opening is
        // what is tested. Only the choice of file is answered here.
        struct RealOpen : WorksheetExportDialog {
            using WorksheetExportDialog::WorksheetExportDialog;
            QString file;
            QString chooseFile(int* fileType) override
            {
                *fileType = 2;
                return file;
            }
        } dlg(&s, twoProblems(), &screen);
        // A space and Chinese characters, so the name has to pass to the opener and into the
        // message unharmed.
        dlg.file = dir.filePath(QStringLiteral("周末 练习.txt"));
        EXPECT_TRUE(exportsAndCloses(dlg));
    }
    QTimer closer;
    // Looks again every 20 ms for the message box, as the failure is known only after the script
    // has ended. The dialog has left its scope by then, so the box cannot depend on it.
    QObject::connect(&closer, &QTimer::timeout, [&told] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->windowTitle() + QLatin1Char('|') + box->text();
            box->reject();
        }
    });
    closer.start(20);
    // On a loaded machine the opener may take seconds: a box that came after
    // the wait would stand unanswered in the next test.
    pebble::test::waitFor([&told] { return !told.isEmpty(); }, 60000);
    // Put back after the wait and not before, so the script is still the opener that is found when
    // the program gets round to starting it.
    qputenv("PATH", path);
    EXPECT_TRUE(told.startsWith(QStringLiteral("消息|无法打开文件"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("周末 练习.txt"))) << told.toStdString();
}

// While "导出完成！" stands the program runs on (a timer due at once fires
// before the dialog closes); Escape or a second "导出" in that moment change
// nothing, and the dialog then closes accepted.
TEST(ExportDialog, TheDoneMessageStandsWithoutHoldingTheProgram)
{
    QTemporaryDir dir;
    MixedSettings s;
    s.m_openAfterExport = false;
    ScriptedExportDlg dlg(&s, twoProblems());
    dlg.chosen = dir.filePath(QStringLiteral("sheet.txt"));
    bool ranBeforeClosing = false;
    // Queued before the export, so it fires at the first turn of the event loop. It notes whether
    // the dialog was still open then.
    QTimer::singleShot(0, [&] { ranBeforeClosing = dlg.result() != QDialog::Accepted; });
    dlg.accept();
    EXPECT_TRUE(QFile::exists(dlg.chosen));
    EXPECT_EQ(dlg.statusLabel()->text(), QString(50, u' ') + QStringLiteral("导出完成！"));
    // Neither call may have an effect while the message stands: the first would turn the result
    // into a cancel, the second would export again.
    dlg.reject();
    dlg.accept();
    ASSERT_TRUE(waitFor([&dlg] { return dlg.result() == QDialog::Accepted; }));
    EXPECT_TRUE(ranBeforeClosing);
    // The second accept() did not ask for a file, so there was one export and not two.
    EXPECT_EQ(dlg.asked, 1);
}

TEST(ExportDialog, UnwritableFileIsReportedAndTheDialogStays)
{
    MixedSettings s;
    ScriptedExportDlg dlg(&s, twoProblems());
    // The folder does not exist, so the file cannot be created whatever the user's rights.
    dlg.chosen = QStringLiteral("/nonexistent-folder/sheet.txt");
    dlg.accept();
    // The failure is told once and the dialog is not accepted, so the child can choose another
    // file.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    ASSERT_EQ(dlg.told.size(), 1);
    EXPECT_FALSE(dlg.told[0].isEmpty());
    EXPECT_TRUE(dlg.opened.isEmpty());
    EXPECT_EQ(dlg.progressBar()->value(), 0);
}

// The default file name is Chinese: a failed write must be told with it, in
// Chinese, and must not end the program or change the file.
TEST(ExportDialog, FailedWritesWithChineseNamesAreToldAndKeepTheFile)
{
    QTemporaryDir dir;
    const QString readOnly = dir.filePath(QStringLiteral("只读.txt"));
    {
        // In a block of its own so that the file is closed, and its text written out, before it is
        // made read-only.
        QFile file(readOnly);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    struct Case {
        QString path, reason;
        int fileType;
    };
    // The missing folder is tried as text and as a document, since each kind is written
    // differently. The read-only file shows that another cause gets its own reason.
    const std::vector<Case> cases = {
        {dir.filePath(QStringLiteral("不存在/四则混合运算试题.txt")), QStringLiteral("文件夹不存在"), 2},
        {dir.filePath(QStringLiteral("不存在/四则混合运算试题.docx")), QStringLiteral("文件夹不存在"), 1},
        {readOnly, QStringLiteral("文件是只读的"), 2},
    };
    for (const Case& c : cases) {
        MixedSettings s;
        ScriptedExportDlg dlg(&s, twoProblems());
        dlg.chosen = c.path;
        dlg.chosenType = c.fileType;
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        // Both values go into one call of arg(), so a percent sign in a path would not be taken
        // for another place to fill.
        EXPECT_EQ(dlg.told, QStringList{QStringLiteral("无法保存文件“%1”：%2。").arg(c.path, c.reason)});
        EXPECT_TRUE(dlg.opened.isEmpty());
    }
    // Opened again after the failed export: it must not have been emptied in the attempt.
    QFile file(readOnly);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}

TEST(ExportDialog, CancelledSaveChangesNothingButTheChoices)
{
    MixedSettings s;
    // A copy taken before the dialog gets the record, to compare every field afterwards.
    const MixedSettings before = s;
    ScriptedExportDlg dlg(&s, twoProblems());
    dlg.chosen.clear();
    // No choice was changed in the dialog, so after the cancelled save the record must equal the
    // copy, file name and folder included.
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(s, before);
}

// ---- PDF and printing ----------------------------------------------------------

namespace {
// A printer that writes to a PDF file stands in for the real one.
struct PrintingExportDlg : ScriptedExportDlg {
    using ScriptedExportDlg::ScriptedExportDlg;
    // Both are true by default so that printing works; a test switches one off to play a missing
    // printer or a cancelled print dialog.
    bool printerThere = true;
    bool printerChosen = true;
    QString printFile;
    bool hasPrinter() const override { return printerThere; }
    bool choosePrinter(QPrinter& printer) override
    {
        // Turns the printer the dialog passed in into one that writes a PDF, so the pages can be
        // counted afterwards.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        return printerChosen;
    }
};

// Counts pages with the pdfinfo program, which must be installed. A line such as "Pages: 2" is cut
// after the colon and at its end, leaving 2. Without such a line, as when the file is missing, the
// result is -1.
int pdfPages(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished();
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? -1 : out.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}
} // namespace

// The PDF export and the printer get the same pages: the sheet, then its key.
TEST(ExportDialog, PdfExportAndPrintingGiveTheSamePages)
{
    QTemporaryDir dir;
    MixedSettings s;
    s.m_openAfterExport = false;
    PrintingExportDlg dlg(&s, twoProblems());
    dlg.chosen = dir.filePath(QStringLiteral("试题.pdf"));
    dlg.chosenType = 3;
    EXPECT_TRUE(exportsAndCloses(dlg));
    EXPECT_EQ(s.m_fileType, 3);
    // Two problems fit on one page, and the answers take a page of their own.
    EXPECT_EQ(pdfPages(dlg.chosen), 2);

    dlg.printFile = dir.filePath(QStringLiteral("printed.pdf"));
    // Called on the dialog after its export; it needs no save dialog and writes to printFile.
    EXPECT_TRUE(dlg.print());
    EXPECT_EQ(pdfPages(dlg.printFile), 2);
    EXPECT_TRUE(dlg.told.isEmpty());

    // Style 0 leaves the answer page out, so the second printing has one page. It goes to the same
    // file and replaces the first.
    dlg.answerGroup()->button(0)->setChecked(true); // printing takes the dialog's choices too
    EXPECT_TRUE(dlg.print());
    EXPECT_EQ(pdfPages(dlg.printFile), 1);
}

TEST(ExportDialog, PrintingWithoutAPrinterSaysSo)
{
    QTemporaryDir dir;
    MixedSettings s;
    PrintingExportDlg dlg(&s, twoProblems());
    dlg.printFile = dir.filePath(QStringLiteral("printed.pdf"));
    // Played first, with a printer that would otherwise have been chosen, so the missing printer
    // alone must stop the printing.
    dlg.printerThere = false;
    EXPECT_FALSE(dlg.print());
    ASSERT_EQ(dlg.told.size(), 1);
    EXPECT_TRUE(dlg.told[0].contains(QStringLiteral("没有可用的打印机"))) << dlg.told[0].toStdString();
    dlg.printerThere = true;
    dlg.printerChosen = false; // cancelled in the print dialog: nothing printed, nothing said
    EXPECT_FALSE(dlg.print());
    // Still the one message from before: cancelling is the user's own wish and needs no report.
    EXPECT_EQ(dlg.told.size(), 1);
    EXPECT_FALSE(QFile::exists(dlg.printFile));
}
