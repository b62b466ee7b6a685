// What the record keeps of a column practice's sets.
#include "modules/column/ui/ColumnPracticeScreen.h"
#include "platform/SkinButton.h"
#include "platform/core/PlayArea.h"
#include "record/Recorder.h"
#include "tests/column_ui/PracticeControls.h"
#include "tests/support/RecordFolder.h"

#include <QMap>
#include <gtest/gtest.h>

using column::test::press;

namespace {

// The start button worded otherwise, as a new caption would have it.
struct RewordedScreen : ColumnPracticeScreen {
    using ColumnPracticeScreen::ColumnPracticeScreen;
    QString startCaption(practice::SetState state) const override
    {
        return QStringLiteral("%1练习").arg(ColumnPracticeScreen::startCaption(state));
    }
};

} // namespace

// The record follows the set, not the start button's words: with every
// caption changed, a set begun, ended and done again is still two sessions of
// four problems each, the answer asked for stored as shown.
TEST(ColumnRecord, TheStartButtonsCaptionDoesNotChangeWhatIsStored)
{
    pebble::test::RecordFolder folder;
    record::Recorder& recorder = folder.recorder();
    {
        QWidget host;
        host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
        auto* dlg = new RewordedScreen(&host);
        dlg->setOpensSettingsOnStart(false);
        dlg->setUp();
        dlg->settings().m_count = 4;
        SkinButton* start = dlg->startButton();
        EXPECT_EQ(start->text(), QStringLiteral("开始练习"));
        press(dlg, QStringLiteral("start"));
        EXPECT_EQ(start->text(), QStringLiteral("结束练习"));
        press(dlg, QStringLiteral("showAnswer"));
        press(dlg, QStringLiteral("start")); // ended
        EXPECT_EQ(start->text(), QStringLiteral("再做一遍练习"));
        press(dlg, QStringLiteral("start")); // the same problems again
        press(dlg, QStringLiteral("showAnswer"));
        press(dlg, QStringLiteral("start")); // ended
        delete dlg;
    }
    std::vector<record::ExportRow> rows;
    recorder.run([&](record::RecordStore* store) {
        ASSERT_TRUE(store);
        rows = store->exportRows(recorder.currentProfile().uuid);
    });
    QMap<QString, int> rowsPerSession;
    for (const record::ExportRow& row : rows)
        ++rowsPerSession[row.sessionUuid];
    ASSERT_EQ(rowsPerSession.size(), 2);
    for (int count : rowsPerSession)
        EXPECT_EQ(count, 4);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().verdict, QLatin1String(record::kShown));
}
