// Sending local records to the school server: exactly once, whatever breaks.
#include "LocalStore.h"
#include "SchoolTest.h"

#include "record/sync/ClassList.h"
#include "record/sync/SchoolSync.h"
#include "record/sync/SyncPass.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace schooltest {
namespace {

const QDateTime kMonday = QDateTime(QDate(2026, 12, 7), QTime(8, 0), Qt::UTC);

class SyncTest : public SchoolTest {
protected:
    void SetUp() override
    {
        SchoolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString error;
        ASSERT_EQ(importClassList(teacher, QStringLiteral("一(1)班"),
                                  {QStringLiteral("李雷"), QStringLiteral("韩梅梅")}, &error),
                  2);
    }

    // One pass from a local store through a fresh pupil connection.
    SyncPass::Result sync(LocalStore& store, int sessionBatch = 100, int itemBatch = 500,
                          std::function<bool()> afterCommit = {})
    {
        SyncPass::Result result;
        {
            QString error;
            QSqlDatabase server = openServer(this->server->pupilConfig(database), QStringLiteral("sync"), 5, &error);
            if (!server.isValid()) {
                result.ok = false;
                result.error = error;
                return result;
            }
            SyncPass pass(store.db(), server);
            pass.setBatchSizes(sessionBatch, itemBatch);
            pass.setAfterServerCommit(std::move(afterCommit));
            result = pass.run();
        }
        closeConnection(QStringLiteral("sync"));
        return result;
    }

    // Every local uuid of the table is on the server exactly once.
    void expectAllOnServerOnce(const QList<LocalStore*>& stores)
    {
        for (const char* table : {"sessions", "items"}) {
            QStringList local;
            for (LocalStore* store : stores)
                local += store->column(QStringLiteral("SELECT uuid FROM %1 ORDER BY uuid").arg(QLatin1String(table)));
            local.sort();
            EXPECT_EQ(
                teacherColumn(QStringLiteral("SELECT uuid FROM school.%1 ORDER BY uuid").arg(QLatin1String(table))),
                local)
                << table;
        }
    }

    QTemporaryDir folder;
};

TEST_F(SyncTest, TwoComputersSendEverythingOnceUnderTheirPupils)
{
    LocalStore first(folder.filePath(QStringLiteral("a.sqlite")), QStringLiteral("a"));
    LocalStore second(folder.filePath(QStringLiteral("b.sqlite")), QStringLiteral("b"));
    QString li, han, unlinked;
    const qint64 liOnFirst = first.addProfile(QStringLiteral("李雷"), &li);
    const qint64 notLinked = first.addProfile(QStringLiteral("小朋友"), &unlinked);
    const qint64 hanOnSecond = second.addProfile(QStringLiteral("韩梅梅"), &han);
    ASSERT_TRUE(linkProfileToPupil(first.db(), li, QStringLiteral("一(1)班"), QStringLiteral("李雷")));
    ASSERT_TRUE(linkProfileToPupil(second.db(), han, QStringLiteral("一(1)班"), QStringLiteral("韩梅梅")));
    for (int i = 0; i < 3; ++i) {
        first.addSession(liOnFirst, QStringLiteral("mixed"), 7, kMonday.addSecs(600 * i));
        second.addSession(hanOnSecond, QStringLiteral("column"), 5, kMonday.addSecs(600 * i));
    }
    first.addSession(notLinked, QStringLiteral("mixed"), 4, kMonday);
    // A set still being played waits until it has ended.
    const qint64 running
        = second.addSession(hanOnSecond, QStringLiteral("mixed"), 2, QDateTime::currentDateTimeUtc(), false);

    const SyncPass::Result a = sync(first, 2, 4);
    const SyncPass::Result b = sync(second, 2, 4);
    ASSERT_TRUE(a.ok && b.ok) << a.error.toStdString() << b.error.toStdString();
    EXPECT_EQ(a.sessionsSent, 3);
    EXPECT_EQ(a.itemsSent, 21);
    EXPECT_EQ(b.sessionsSent, 3);
    EXPECT_EQ(b.itemsSent, 15);

    // Another pass has nothing to send.
    const SyncPass::Result again = sync(first);
    EXPECT_EQ(again.sessionsSent + again.itemsSent, 0);

    EXPECT_EQ(
        teacherColumn(QStringLiteral("SELECT p.name || ' ' || count(*) FROM school.sessions s"
                                     " JOIN school.pupils p ON p.id = s.pupil_id GROUP BY p.name ORDER BY p.name")),
        (QStringList{QStringLiteral("李雷 3"), QStringLiteral("韩梅梅 3")}));
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 36);
    // Items keep their order, answers and verdicts.
    EXPECT_EQ(
        teacherColumn(QStringLiteral("SELECT given::text || ' ' || verdict FROM school.items i JOIN school.sessions s"
                                     " ON s.id = i.session_id WHERE s.module = 'column' AND i.seq = 2 LIMIT 1")),
        QStringList{QStringLiteral("[\"0\", \"3\"] wrong")});
    EXPECT_EQ(first.count(QStringLiteral("SELECT count(*) FROM sessions WHERE synced_at IS NULL")), 1); // 小朋友's
    EXPECT_EQ(
        second.count(QStringLiteral("SELECT count(*) FROM sessions WHERE synced_at IS NULL AND id = %1").arg(running)),
        1);
}

TEST_F(SyncTest, ServerStoppedInTheMiddleLosesNothingAndDoublesNothing)
{
    LocalStore store(folder.filePath(QStringLiteral("a.sqlite")), QStringLiteral("a"));
    QString li;
    const qint64 profile = store.addProfile(QStringLiteral("李雷"), &li);
    ASSERT_TRUE(linkProfileToPupil(store.db(), li, QStringLiteral("一(1)班"), QStringLiteral("李雷")));
    for (int i = 0; i < 6; ++i)
        store.addSession(profile, QStringLiteral("mixed"), 10, kMonday.addSecs(600 * i));

    // The program dies after the server took a batch but before it was marked
    // here: the next pass sends that batch again.
    int batches = 0;
    SyncPass::Result result = sync(store, 2, 8, [&] { return ++batches < 5; });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 16);
    EXPECT_EQ(store.count(QStringLiteral("SELECT count(*) FROM items WHERE synced_at IS NOT NULL")), 8);

    // The server goes away after the next batch it took.
    batches = 0;
    result = sync(store, 2, 8, [&] {
        if (++batches == 2) {
            EXPECT_TRUE(server->stop(true));
        }
        return true;
    });
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_GT(store.count(QStringLiteral("SELECT count(*) FROM items WHERE synced_at IS NULL")), 0);

    // Records made while it is down follow when it is back.
    store.addSession(profile, QStringLiteral("column"), 3, kMonday.addSecs(7200));
    QString error;
    ASSERT_TRUE(server->start(&error)) << error.toStdString();
    TearDown(); // the old connections died with the server
    teacher = connect(server->teacherConfig(database), QStringLiteral("teacher"));
    result = sync(store, 2, 8);
    EXPECT_TRUE(result.ok) << result.error.toStdString();

    EXPECT_EQ(store.count(QStringLiteral("SELECT count(*) FROM sessions WHERE synced_at IS NULL")), 0);
    EXPECT_EQ(store.count(QStringLiteral("SELECT count(*) FROM items WHERE synced_at IS NULL")), 0);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 63);
    expectAllOnServerOnce({&store});
}

// Damaged local rows reach the server as far as they can and never hold
// back the rows after them.
TEST_F(SyncTest, DamagedLocalRowsDoNotBlockTheRest)
{
    LocalStore store(folder.filePath(QStringLiteral("a.sqlite")), QStringLiteral("a"));
    QString li;
    const qint64 profile = store.addProfile(QStringLiteral("李雷"), &li);
    ASSERT_TRUE(linkProfileToPupil(store.db(), li, QStringLiteral("一(1)班"), QStringLiteral("李雷")));
    const qint64 session = store.addSession(profile, QStringLiteral("mixed"), 3, kMonday);
    store.addSession(profile, QStringLiteral("mixed"), 2, kMonday.addSecs(600));
    QSqlQuery damage(store.db());
    ASSERT_TRUE(damage.exec(
        QStringLiteral("UPDATE sessions SET started_at = 'yesterday', score = 'lots' WHERE id = %1").arg(session)));
    ASSERT_TRUE(damage.exec(
        QStringLiteral("UPDATE items SET given = 'not json', seconds = 'slow' WHERE session_id = %1").arg(session)));

    const SyncPass::Result result = sync(store);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 5);
    EXPECT_EQ(teacherColumn(QStringLiteral("SELECT DISTINCT given::text FROM school.items WHERE seconds IS NULL")),
              QStringList{QStringLiteral("[\"not json\"]")});
}

TEST_F(SyncTest, BackgroundSynchroniserShowsItsState)
{
    // Without a school nothing runs.
    EXPECT_EQ(SchoolSync(std::nullopt, QString()).state(), SyncState::NotConfigured);

    LocalStore store(folder.filePath(QStringLiteral("a.sqlite")), QStringLiteral("a"));
    QString li;
    const qint64 profile = store.addProfile(QStringLiteral("李雷"), &li);
    ASSERT_TRUE(linkProfileToPupil(store.db(), li, QStringLiteral("一(1)班"), QStringLiteral("李雷")));
    store.addSession(profile, QStringLiteral("mixed"), 4, kMonday);

    SchoolSync::Timing quick;
    quick.intervalMs = 100;
    quick.firstRetryMs = 50;
    quick.longestRetryMs = 200;
    quick.connectTimeoutSeconds = 2;
    SchoolConfig wrongPassword = server->pupilConfig(database);
    wrongPassword.password = QStringLiteral("guess");
    {
        SchoolSync failing(wrongPassword, store.file(), quick);
        QSignalSpy changes(&failing, &SchoolSync::stateChanged);
        ASSERT_TRUE(changes.wait(10'000));
        EXPECT_EQ(failing.state(), SyncState::Failing);
        EXPECT_FALSE(failing.lastError().isEmpty());
    }
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 0);

    SchoolSync working(server->pupilConfig(database), store.file(), quick);
    QSignalSpy rounds(&working, &SchoolSync::roundFinished);
    while (store.count(QStringLiteral("SELECT count(*) FROM items WHERE synced_at IS NULL")) > 0)
        ASSERT_TRUE(rounds.wait(10'000));
    EXPECT_EQ(working.state(), SyncState::Ok);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 4);
}

} // namespace
} // namespace schooltest
