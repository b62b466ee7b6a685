// "练错题" in the column practice: the set is the notebook's problems, and
// they leave the notebook by the notebook's own rules.
#include "app/NotebookPractice.h"
#include "app/PebblecountApp.h"
#include "modules/column/ui/ColumnPracticeScreen.h"
#include "platform/ProblemList.h"
#include "platform/core/PlayArea.h"
#include "record/Recorder.h"
#include "tests/column_ui/PracticeControls.h"
#include "tests/support/RecordFolder.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace column;
using column::test::press;
using column::test::pressDigit;

namespace {

// One column session at a given time, each problem with its verdict.
void addColumnSession(record::RecordStore& store, const QUuid& child,
                      const std::vector<std::pair<QString, const char*>>& items, const QDateTime& at)
{
    const record::SessionStart start{QUuid::createUuid(),      child,
                                     QStringLiteral("小朋友"), QLatin1String(record::kColumn),
                                     QStringLiteral("2题"),    at};
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(store.beginSession(start));
    int seq = 0;
    for (const auto& [problem, verdict] : items) {
        record::ItemResult item;
        item.uuid = QUuid::createUuid();
        item.sessionUuid = start.uuid;
        // Items are numbered from 1 in the order given.
        item.seq = ++seq;
        item.problem = problem;
        item.answer = QStringLiteral("x");
        item.verdict = verdict;
        // The given answer is made to agree with the verdict: the stored answer "x" for a right
        // item, "y" for anything else.
        item.given = {verdict == QLatin1String(record::kRight) ? item.answer : QStringLiteral("y")};
        item.answeredAt = at;
        item.notebook = true;
        ASSERT_TRUE(store.addItem(item));
    }
    ASSERT_TRUE(store.endSession({start.uuid, at.addSecs(60), QStringLiteral("finished"), 0, -1}));
}

} // namespace

// Missed days ago and put right yesterday: a right working today takes a
// problem out, a wrong one keeps it (and starts its count again).
TEST(ColumnNotebook, SetOfNotebookProblemsAsksExactlyThemAndRightOnTwoDaysTakesThemOut)
{
    // The names tell which was missed longer ago: this one three days back, the other two.
    const QString older = QStringLiteral("352 + 1479");
    const QString newer = QStringLiteral("47 - 18");
    pebble::test::RecordFolder folder;
    record::Recorder& recorder = folder.recorder();
    const QUuid child = recorder.currentProfile().uuid;
    // Every session time is counted from this one moment, so the sessions lie whole days apart.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    notebook::Problems waiting;
    recorder.run([&](record::RecordStore* store) {
        ASSERT_TRUE(store);
        addColumnSession(*store, child, {{older, record::kWrong}}, now.addDays(-3));
        addColumnSession(*store, child, {{newer, record::kWrong}}, now.addDays(-2));
        // This is the first right day for both problems. One more right day takes a problem out,
        // and a wrong answer today keeps it in.
        addColumnSession(*store, child, {{older, record::kRight}, {newer, record::kRight}}, now.addDays(-1));
        for (const auto& entry : store->notebook(child, QLatin1String(record::kColumn)))
            waiting.emplace_back(entry.problem, entry.answer);
    });
    // One right day is not enough, so both problems are still waiting.
    ASSERT_EQ(waiting.size(), 2u);
    // The request has to be made before setUp(), which picks it up and starts the set instead of
    // asking for settings.
    notebook::request(QLatin1String(record::kColumn), waiting);

    QWidget host;
    host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    host.show();
    auto* dlg = new ColumnPracticeScreen(&host);
    dlg->setUp(); // no settings dialog: the notebook's set starts at once
    ASSERT_EQ(dlg->list()->rowCount(), 2);
    // The notebook stores the bare problem and the list shows it with the question added: "47 -
    // 18" becomes "47 - 18 = ?".
    EXPECT_EQ(dlg->list()->cellText(0, 2), newer + QStringLiteral(" = ?")) << "most recent miss first";
    EXPECT_EQ(dlg->list()->cellText(1, 2), older + QStringLiteral(" = ?"));
    EXPECT_EQ(dlg->practice().state(), practice::SetState::Running);

    // Types the working, cell by cell; a wrong first digit when asked.
    const auto work = [&](bool right) {
        const std::wstring answer = dlg->practice().current()->answer;
        bool first = true;
        for (int i = 0; i < int(dlg->practice().layout().cells.size()); ++i) {
            const Cell& c = dlg->practice().layout().cells[i];
            if (!c.isAnswer())
                continue;
            QTest::mouseClick(dlg, Qt::LeftButton, {}, QPoint(c.left + 3, c.top + 3));
            // A wrong working differs in its first digit only. The remainder keeps that a single
            // key: an 8 is entered as 9, and a 9 as 0.
            pressDigit(dlg, (answer[i] - L'0' + (right || !first ? 0 : 1)) % 10);
            first = false;
        }
        press(dlg, QStringLiteral("check"));
    };
    work(true);
    EXPECT_EQ(dlg->practice().rightCount(), 1);
    // The second working must not start before the screen has moved on, or its clicks would land
    // on the problem already marked.
    ASSERT_TRUE(pebble::test::waitFor([dlg] { return dlg->practice().currentProblem() == 1; }));
    work(false);
    EXPECT_EQ(dlg->practice().wrongCount(), 1);
    // The set is running, so this press ends it.
    press(dlg, QStringLiteral("start"));
    delete dlg;

    std::vector<record::NotebookEntry> left;
    std::vector<record::ExportRow> rows;
    recorder.run([&](record::RecordStore* store) {
        ASSERT_TRUE(store);
        left = store->notebook(child, QLatin1String(record::kColumn));
        rows = store->exportRows(child);
    });
    // The newer problem was right yesterday and today and is gone; the older one was missed today
    // and stays.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].problem, older);
    ASSERT_FALSE(rows.empty());
    // The last exported row belongs to today's set, whose settings text names the notebook and its
    // two problems.
    EXPECT_EQ(rows.back().settings, QStringLiteral("错题本 2题"));
}

// Once the notebook's set is done, a set from the settings is random again.
TEST(ColumnNotebook, NextSetFromTheSettingsIsMadeAgain)
{
    // Declared before the host, so the folder is removed only after the host and whatever it owns
    // are gone.
    QTemporaryDir config;
    setConfigDir(config.path() + QLatin1Char('/'));
    // The problem already ends in " = ?" here, and the list must still show that ending just once.
    notebook::request(QLatin1String(record::kColumn), {{QStringLiteral("47 - 18 = ?"), QStringLiteral("x")}});
    QWidget host;
    host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    auto* dlg = new ColumnPracticeScreen(&host);
    dlg->setUp();
    ASSERT_EQ(dlg->list()->rowCount(), 1);
    // setUp() has already started the notebook's set, so this press ends it and the next one
    // begins it again.
    press(dlg, QStringLiteral("start"));
    press(dlg, QStringLiteral("start")); // again: the same problem
    EXPECT_EQ(dlg->list()->cellText(0, 2), QStringLiteral("47 - 18 = ?"));
    // Three differs from the notebook's single problem, so the row count tells which kind of set
    // was made.
    dlg->settings().m_count = 3;
    // Queued before the press below, because the modal dialog holds that press until it is closed.
    // The timer fires in the dialog's own event loop.
    QTimer::singleShot(0, [] { // the settings dialog, accepted as it stands
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    press(dlg, QStringLiteral("settings"));
    EXPECT_EQ(dlg->list()->rowCount(), 3);
}
