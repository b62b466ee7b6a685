#include "app/PebblecountApp.h"
#include "modules/mixed/ui/MixedPracticeScreen.h"
#include "platform/ProblemList.h"
#include "record/Recorder.h"
#include "tests/support/RecordFolder.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mixed;

// A set played through the screen reaches the record item by item, with
// every answer given, and its misses wait in the notebook.
TEST(PracticeRecord, SetPlayedOnTheScreenIsReadBackFromTheFile)
{
    pebble::test::RecordFolder folder;
    record::Recorder& recorder = folder.recorder();
    {
        QWidget host;
        host.resize(981, 699);
        auto* dlg = new MixedPracticeScreen(&host);
        dlg->setOpensSettingsOnStart(false);
        dlg->setUp();
        MixedSettings& s = dlg->settings();
        s.m_count = 4;
        s.m_steps = 1;
        s.m_range = 20;
        s.m_subtract = s.m_multiply = s.m_divide = false;
        dlg->startNewSetFromSettings();
        const auto answer = [&](const QString& text) {
            dlg->OnKeypadClear();
            for (QChar c : text)
                dlg->OnKeypadChar(c);
            dlg->OnSubmit();
        };
        const auto cell = [&](int row, int column) { return dlg->list()->GetItemText(row, column); };
        answer(cell(0, kAnswer));             // right
        dlg->OnAdvanceTimer();
        answer(QStringLiteral("99"));         // wrong, then right
        answer(cell(1, kAnswer));
        dlg->OnAdvanceTimer();
        dlg->OnShowAnswer();                  // shown
        dlg->OnPageKey(1);
        answer(QStringLiteral("98"));         // wrong, then the set is ended
        dlg->OnStartEnd();
        delete dlg;
    }
    std::vector<record::ExportRow> rows;
    int waiting = 0;
    recorder.run([&](record::RecordStore* store) {
        ASSERT_TRUE(store);
        rows = store->exportRows(recorder.currentProfile().uuid);
        waiting = store->notebookCount(recorder.currentProfile().uuid, QLatin1String(record::kMixed));
    });
    ASSERT_EQ(rows.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"right", nullptr}, {"right", "99"}, {"shown", nullptr}, {"wrong", "98"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].seq, QString::number(i + 1));
        EXPECT_EQ(rows[i].verdict, QLatin1String(expected[i].first));
        const QStringList given = record::fromJsonList(rows[i].given);
        if (expected[i].second)
            EXPECT_EQ(given.value(0), QLatin1String(expected[i].second));
        if (rows[i].verdict == QLatin1String("right"))
            EXPECT_EQ(given.last(), rows[i].answer);
    }
    EXPECT_EQ(rows[0].outcome, QStringLiteral("ended"));
    EXPECT_EQ(rows[0].score, QStringLiteral("50"));
    EXPECT_EQ(rows[0].module, QStringLiteral("mixed"));
    // The one put right at the second try stays too. A small range may draw
    // the same problem twice in a set: the notebook keeps a problem once.
    const QSet<QString> missed{rows[1].problem, rows[2].problem, rows[3].problem};
    EXPECT_EQ(waiting, missed.size());
}
