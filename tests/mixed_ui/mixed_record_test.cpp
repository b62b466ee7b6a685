#include "app/PebblecountApp.h"
#include "modules/mixed/ui/MixedPracticeScreen.h"
#include "platform/ProblemList.h"
#include "platform/core/PlayArea.h"
#include "record/Recorder.h"
#include "tests/mixed_ui/PracticeControls.h"
#include "tests/support/RecordFolder.h"
#include "tests/support/WaitFor.h"

#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mixed;
using mixed::test::press;
using mixed::test::typeOnKeypad;
using pebble::test::waitFor;

namespace {

// A practice of four one-step additions up to 20, on a host of its own.
MixedPracticeScreen* openFourAdditions(QWidget& host, MixedPracticeScreen* dlg)
{
    host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    dlg->setOpensSettingsOnStart(false);
    dlg->setUp();
    MixedSettings& s = dlg->settings();
    s.m_count = 4;
    s.m_steps = 1;
    s.m_range = 20;
    s.m_subtract = s.m_multiply = s.m_divide = false;
    return dlg;
}

void answer(MixedPracticeScreen* dlg, const QString& text)
{
    typeOnKeypad(dlg, text);
    press(dlg, "submit");
}

QString answerOf(MixedPracticeScreen* dlg, int row) { return QString::fromStdWString(dlg->rules().rows()[row].answer); }

std::vector<record::ExportRow> storedRows(record::Recorder& recorder)
{
    std::vector<record::ExportRow> rows;
    recorder.run([&](record::RecordStore* store) {
        ASSERT_TRUE(store);
        rows = store->exportRows(recorder.currentProfile().uuid);
    });
    return rows;
}

} // namespace

// A set played through the screen reaches the record item by item, with
// every answer given, and its misses wait in the notebook.
TEST(PracticeRecord, SetPlayedOnTheScreenIsReadBackFromTheFile)
{
    pebble::test::RecordFolder folder;
    record::Recorder& recorder = folder.recorder();
    {
        QWidget host;
        auto* dlg = openFourAdditions(host, new MixedPracticeScreen(&host));
        press(dlg, "start");
        answer(dlg, answerOf(dlg, 0)); // right
        ASSERT_TRUE(waitFor([dlg] { return dlg->rules().currentRow() == 1; }));
        answer(dlg, QStringLiteral("99")); // wrong, then right
        answer(dlg, answerOf(dlg, 1));
        ASSERT_TRUE(waitFor([dlg] { return dlg->rules().currentRow() == 2; }));
        press(dlg, "showAnswer"); // shown
        dlg->list()->selectRow(3);
        answer(dlg, QStringLiteral("98")); // wrong, then the set is ended
        press(dlg, "start");
        delete dlg;
    }
    const std::vector<record::ExportRow> rows = storedRows(recorder);
    int waiting = 0;
    recorder.run([&](record::RecordStore* store) {
        ASSERT_TRUE(store);
        waiting = store->notebookCount(recorder.currentProfile().uuid, QLatin1String(record::kMixed));
    });
    ASSERT_EQ(rows.size(), 4u);
    const std::pair<const char*, const char*> expected[]
        = {{"right", nullptr}, {"right", "99"}, {"shown", nullptr}, {"wrong", "98"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].seq, QString::number(i + 1));
        EXPECT_EQ(rows[i].verdict, QLatin1String(expected[i].first));
        const QStringList given = record::fromJsonList(rows[i].given);
        if (expected[i].second) {
            EXPECT_EQ(given.value(0), QLatin1String(expected[i].second));
        }
        if (rows[i].verdict == QLatin1String("right")) {
            EXPECT_EQ(given.last(), rows[i].answer);
        }
    }
    EXPECT_EQ(rows[0].outcome, QStringLiteral("ended"));
    EXPECT_EQ(rows[0].score, QStringLiteral("25")) << "right at the first answer: one of four";
    EXPECT_EQ(rows[0].module, QStringLiteral("mixed"));
    // The one put right at the second try stays too. A small range may draw
    // the same problem twice in a set: the notebook keeps a problem once.
    const QSet<QString> missed{rows[1].problem, rows[2].problem, rows[3].problem};
    EXPECT_EQ(waiting, missed.size());
}

namespace {

// The start button worded otherwise, as a new caption would have it.
struct RewordedScreen : MixedPracticeScreen {
    using MixedPracticeScreen::MixedPracticeScreen;
    QString startCaption(practice::SetState state) const override
    {
        return QStringLiteral("%1练习").arg(MixedPracticeScreen::startCaption(state));
    }
};

} // namespace

// What the record keeps of a set follows the set, not the start button's
// words: with every caption changed, a set begun, answered, ended and done
// again is still two sessions of four problems each.
TEST(PracticeRecord, TheStartButtonsCaptionDoesNotChangeWhatIsStored)
{
    pebble::test::RecordFolder folder;
    record::Recorder& recorder = folder.recorder();
    {
        QWidget host;
        auto* dlg = openFourAdditions(host, new RewordedScreen(&host));
        auto* start = dlg->findChild<QAbstractButton*>(QStringLiteral("start"));
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->text(), QStringLiteral("开始练习"));
        press(dlg, "start");
        EXPECT_EQ(start->text(), QStringLiteral("结束练习"));
        answer(dlg, answerOf(dlg, 0)); // right
        dlg->list()->selectRow(1);
        answer(dlg, QStringLiteral("99")); // wrong
        press(dlg, "start");               // ended
        EXPECT_EQ(start->text(), QStringLiteral("再做一遍练习"));
        press(dlg, "start"); // the same problems again
        EXPECT_EQ(start->text(), QStringLiteral("结束练习"));
        press(dlg, "showAnswer");
        press(dlg, "start"); // ended
        delete dlg;
    }
    QMap<QString, int> rowsPerSession;
    for (const record::ExportRow& row : storedRows(recorder))
        ++rowsPerSession[row.sessionUuid];
    ASSERT_EQ(rowsPerSession.size(), 2);
    for (int rows : rowsPerSession)
        EXPECT_EQ(rows, 4);
}
