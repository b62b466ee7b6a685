// The menu's side of the school: class and name from the server's lists,
// choosing a pupil, and the sign shown while the server cannot be reached.
#include "SchoolTest.h"

#include "app/PupilChoice.h"
#include "app/SchoolSign.h"
#include "record/Recorder.h"
#include "record/sync/ClassList.h"
#include "record/sync/SchoolSync.h"
#include "record/sync/SyncPass.h"

#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace schooltest {
namespace {

// Follows a pupil's choice from the server's class lists to a linked profile on this computer, and
// checks when the sign for an unreachable server shows. The menu and sign tests use the fixture's
// server and wait with the QTRY macros, which keep the event loop running while answers come in.
// The profile test needs only a Recorder on a temporary SQLite file. The texts helper flattens a
// menu to its action texts, so order and wording are compared together.
QStringList texts(const QMenu* menu)
{
    QStringList list;
    for (const QAction* action : menu->actions())
        list.append(action->text());
    return list;
}

using PupilMenuTest = SchoolTest;

TEST_F(PupilMenuTest, OffersClassesThenNamesFromTheServerAndSaysWhenItCannotReachIt)
{
    QString error;
    // An apostrophe, double quotes and a character outside the 16-bit range must come through SQL
    // and the menu unchanged.
    const QString hostile = QStringLiteral("O'Brien \"🐢\"");
    ASSERT_EQ(importClassList(teacher, QStringLiteral("一(1)班"), {QStringLiteral("李雷"), hostile}, &error), 2)
        << error.toStdString();
    ASSERT_EQ(importClassList(teacher, QStringLiteral("一(2)班"), {QStringLiteral("韩梅梅")}, &error), 1);

    QMenu menu;
    QString chosenClass, chosenPupil;
    QMenu* classes = addPupilChoice(&menu, server->pupilConfig(database), [&](const QString& c, const QString& p) {
        chosenClass = c;
        chosenPupil = p;
    });
    // The menu is there at once; the lists come when the server answers.
    EXPECT_EQ(texts(classes), QStringList{QStringLiteral("正在读取班级名单…")});
    QTRY_COMPARE_WITH_TIMEOUT(texts(classes), (QStringList{QStringLiteral("一(1)班"), QStringLiteral("一(2)班")}),
                              10000);
    QMenu* first = classes->actions().first()->menu();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(texts(first), (QStringList{hostile, QStringLiteral("李雷")})); // in the server's order
    // trigger() calls the connected slots before it returns, so the chosen class and name can be
    // checked at once.
    first->actions().first()->trigger();
    EXPECT_EQ(chosenClass, QStringLiteral("一(1)班"));
    EXPECT_EQ(chosenPupil, hostile);

    // Out of reach: said in the menu, with the names read before still offered.
    SchoolConfig unreachable = server->pupilConfig(database);
    // Normally nothing listens on port 1 of the local machine, so the connection is refused rather
    // than left hanging.
    unreachable.port = 1;
    unreachable.host = QStringLiteral("127.0.0.1");
    QMenu again;
    QMenu* offline = addPupilChoice(&again, unreachable, [](const QString&, const QString&) {});
    QTRY_COMPARE_WITH_TIMEOUT(offline->actions().first()->text(), QStringLiteral("连不上学校服务器，稍后再试"), 10000);
    EXPECT_FALSE(offline->actions().first()->isEnabled());
    EXPECT_FALSE(offline->actions().first()->toolTip().isEmpty());
    // mid(1) steps over the notice. This menu and its config are new, so the class names were kept
    // outside the first menu; the first half of the test has to run before this.
    EXPECT_EQ(texts(offline).mid(1), (QStringList{QStringLiteral("一(1)班"), QStringLiteral("一(2)班")}));
}

TEST(PupilChoice, FindsOrMakesTheProfileAndLinksIt)
{
    QTemporaryDir folder;
    // Declared after the folder, so the recorder is destroyed first and the database file is still
    // there while it closes.
    record::Recorder recorder(record::StoreConfig::sqliteFile(folder.filePath(QStringLiteral("record.sqlite"))));
    recorder.start();
    // A child already on this computer under the pupil's name keeps their records.
    const record::Profile local{0, QUuid::createUuid(), QStringLiteral("李雷")};
    recorder.setCurrentProfile(local);

    QString error;
    ASSERT_TRUE(choosePupil(recorder, nullptr, QStringLiteral("一(1)班"), QStringLiteral("李雷"), &error))
        << error.toStdString();
    EXPECT_EQ(recorder.currentProfile().uuid, local.uuid);
    // Another 李雷 in another class is someone else.
    ASSERT_TRUE(choosePupil(recorder, nullptr, QStringLiteral("一(2)班"), QStringLiteral("李雷"), &error));
    const QUuid other = recorder.currentProfile().uuid;
    // Matching by name alone would fail here: the first profile is already linked to 一(1)班 and
    // must not be taken for a pupil of 一(2)班.
    EXPECT_NE(other, local.uuid);
    // Choosing again finds each one by their link.
    ASSERT_TRUE(choosePupil(recorder, nullptr, QStringLiteral("一(1)班"), QStringLiteral("李雷"), &error));
    EXPECT_EQ(recorder.currentProfile().uuid, local.uuid);
    ASSERT_TRUE(choosePupil(recorder, nullptr, QStringLiteral("一(2)班"), QStringLiteral("李雷"), &error));
    EXPECT_EQ(recorder.currentProfile().uuid, other);

    QHash<QString, PupilLink> links;
    int named = 0;
    // Both results are captured by reference and read right after, so this relies on run()
    // finishing the work before it returns.
    recorder.run([&](record::RecordStore* store) {
        links = pupilLinks(store->connection());
        for (const record::Profile& p : store->profiles())
            named += p.name == QStringLiteral("李雷");
    });
    // Four choices made just one new profile: the local one was linked, 一(2)班 added the second,
    // and the two repeats added none.
    EXPECT_EQ(named, 2);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links.value(local.uuid.toString(QUuid::WithoutBraces)).className, QStringLiteral("一(1)班"));
    EXPECT_EQ(links.value(other.toString(QUuid::WithoutBraces)).className, QStringLiteral("一(2)班"));
}

using SchoolSignTest = SchoolTest;

TEST_F(SchoolSignTest, ShowsOnlyWhileTheServerCannotBeReached)
{
    QWidget menu;
    SchoolSign none(&menu, nullptr);
    // isHidden() is asked instead of isVisible() because the parent is never shown, which would
    // make every child count as not visible.
    EXPECT_TRUE(none.isHidden());

    QTemporaryDir folder;
    SchoolSync::Timing quick;
    // Short intervals let several passes and retries fall within the waits below.
    quick.intervalMs = 200;
    quick.firstRetryMs = 200;
    quick.longestRetryMs = 400;
    quick.connectTimeoutSeconds = 2;
    SchoolSync sync(server->pupilConfig(database), folder.filePath(QStringLiteral("record.sqlite")), quick);
    SchoolSign sign(&menu, &sync);
    // Waiting for Ok first makes the next check speak of a sync that has reached the server, not
    // of one still starting.
    QTRY_COMPARE_WITH_TIMEOUT(sync.state(), SyncState::Ok, 10000);
    EXPECT_TRUE(sign.isHidden());

    // The fixture's own handles to the server are let go before it is stopped.
    teacher = {};
    pupil = {};
    ASSERT_TRUE(server->stop(true));
    QTRY_COMPARE_WITH_TIMEOUT(sign.isHidden(), false, 15000);
    // simplified() folds line breaks and runs of spaces into single spaces, so a database error of
    // several lines is looked for as one line.
    EXPECT_TRUE(sign.toolTip().contains(sync.lastError().simplified())) << sign.toolTip().toStdString();
    // Every tooltip contains an empty text, so the check above means something only with an error
    // present.
    EXPECT_FALSE(sync.lastError().isEmpty());

    QString error;
    ASSERT_TRUE(server->start(&error)) << error.toStdString();
    // The same sync and sign are still in use: the sync has to find the server again by its own
    // retries.
    QTRY_COMPARE_WITH_TIMEOUT(sign.isHidden(), true, 15000);
}

} // namespace
} // namespace schooltest
