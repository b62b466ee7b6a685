// Sending local records to the school server: exactly once, whatever breaks.
#include "LocalStore.h"
#include "Superuser.h"
#include "SchoolTest.h"

#include "record/sync/ClassList.h"
#include "record/sync/SchoolSync.h"
#include "record/sync/SyncPass.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace schooltest {
namespace {

// Local records are sent to a real server here, and both sides are then compared. Most tests fill
// a LocalStore, link its profile to an imported pupil and call the fixture's sync, which runs one
// SyncPass over a new connection; the last test lets SchoolSync do this in the background. A row
// counts as sent when its local synced_at is set, which happens after the server's commit. The
// time between the two is where a break can make a batch go twice, so the tests stop there and
// check that uuids stay unique.
const QDateTime kMonday = QDateTime(QDate(2026, 12, 7), QTime(8, 0), Qt::UTC);

class SyncTest : public SchoolTest {
protected:
    void SetUp() override
    {
        SchoolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(importClass(QStringLiteral("一(1)班"), {QStringLiteral("李雷"), QStringLiteral("韩梅梅")}).size(), 2);
    }

    // One pass from a local store as the program makes it: each linked child
    // under its pupil's own login, through a fresh connection of its own.
    SyncPass::Result sync(LocalStore& store, int sessionBatch = 100, int itemBatch = 500,
                          std::function<bool()> afterCommit = {})
    {
        SyncPass::Result total;
        const QHash<QString, PupilLink> links = pupilLinks(store.db());
        for (auto link = links.cbegin(); link != links.cend() && total.ok; ++link) {
            SyncPass::Result result;
            {
                QString error;
                QSqlDatabase server
                    = openServer(pupilConfig(link->className, link->pupilName), QStringLiteral("sync"), 5, &error);
                if (!server.isValid()) {
                    total.ok = false;
                    total.error = error;
                    total.problem = classifyError(error);
                    return total;
                }
                SyncPass pass(store.db(), server);
                pass.setProfile(link.key());
                pass.setBatchSizes(sessionBatch, itemBatch);
                pass.setAfterServerCommit(afterCommit);
                result = pass.run();
            }
            closeConnection(QStringLiteral("sync"));
            total.ok = result.ok;
            total.error = result.error;
            total.problem = result.problem;
            total.sessionsSent += result.sessionsSent;
            total.itemsSent += result.itemsSent;
            total.setAside += result.setAside;
            total.sessionsResent += result.sessionsResent;
            if (!result.refusal.isEmpty())
                total.refusal = result.refusal;
        }
        return total;
    }

    // 李雷's login kept on the computer, as 我是… keeps it.
    QString credentialsFor(const QString& profile, const QString& password = {})
    {
        const PupilLogin login = loginOf(QStringLiteral("一(1)班"), QStringLiteral("李雷"));
        const QString file = folder.filePath(QStringLiteral("school-pupils.ini"));
        EXPECT_TRUE(savePupilCredential(file, profile,
                                        {QStringLiteral("一(1)班"), QStringLiteral("李雷"), login.login,
                                         password.isEmpty() ? login.password : password}));
        return file;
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

    // Being a member, the folder outlives the stores declared inside a test, so they are gone
    // before their files are removed.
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
    // Commits 1 to 3 take the 6 sessions in pairs, commits 4 and 5 take 8 items each. The hook
    // returns false on the fifth, so the server has 16 items while only the first 8 are marked
    // here.
    SyncPass::Result result = sync(store, 2, 8, [&] { return ++batches < 5; });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 16);
    EXPECT_EQ(store.count(QStringLiteral("SELECT count(*) FROM items WHERE synced_at IS NOT NULL")), 8);

    // The server goes away after the next batch it took.
    batches = 0;
    // The server is stopped from within the hook, right after its second commit of this pass.
    // Returning true lets the pass go on, so it meets the dead connection by itself and has to
    // report the error.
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
    // The counts below need the teacher's connection again. No pupil connection is reopened,
    // because sync makes its own.
    teacher = connect(server->teacherConfig(database), QStringLiteral("teacher"));
    result = sync(store, 2, 8);
    EXPECT_TRUE(result.ok) << result.error.toStdString();

    EXPECT_EQ(store.count(QStringLiteral("SELECT count(*) FROM sessions WHERE synced_at IS NULL")), 0);
    EXPECT_EQ(store.count(QStringLiteral("SELECT count(*) FROM items WHERE synced_at IS NULL")), 0);
    // 6 × 10 items from before and 3 made during the break. The 8 items sent twice are counted
    // once.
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
    {
        SchoolSync failing(server->roomConfig(database), store.file(), credentialsFor(li, QStringLiteral("guess")),
                           quick);
        QSignalSpy changes(&failing, &SchoolSync::stateChanged);
        ASSERT_TRUE(changes.wait(10'000));
        EXPECT_EQ(failing.state(), SyncState::Failing);
        EXPECT_FALSE(failing.lastError().isEmpty());
    }
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 0);

    SchoolSync working(server->roomConfig(database), store.file(), credentialsFor(li), quick);
    QSignalSpy rounds(&working, &SchoolSync::roundFinished);
    while (store.count(QStringLiteral("SELECT count(*) FROM items WHERE synced_at IS NULL")) > 0)
        ASSERT_TRUE(rounds.wait(10'000));
    EXPECT_EQ(working.state(), SyncState::Ok);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 4);
}

// Runs the event loop until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, int ms = 10'000)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > ms)
            return false;
        QTest::qWait(20);
    }
    return true;
}

SchoolSync::Timing quickTiming()
{
    SchoolSync::Timing quick;
    quick.intervalMs = 100;
    quick.firstRetryMs = 50;
    quick.longestRetryMs = 200;
    quick.connectTimeoutSeconds = 2;
    return quick;
}

TEST_F(SyncTest, EachPupilSendsUnderTheirOwnLoginAndNoConnectionStaysOpen)
{
    LocalStore store(folder.filePath(QStringLiteral("a.sqlite")), QStringLiteral("a"));
    QString li, han, unsigned_;
    const qint64 liProfile = store.addProfile(QStringLiteral("李雷"), &li);
    const qint64 hanProfile = store.addProfile(QStringLiteral("韩梅梅"), &han);
    ASSERT_TRUE(importClassList(teacher, QStringLiteral("一(2)班"), {QStringLiteral("小明")}, nullptr) == 1);
    const qint64 otherProfile = store.addProfile(QStringLiteral("小明"), &unsigned_);
    ASSERT_TRUE(linkProfileToPupil(store.db(), li, QStringLiteral("一(1)班"), QStringLiteral("李雷")));
    ASSERT_TRUE(linkProfileToPupil(store.db(), han, QStringLiteral("一(1)班"), QStringLiteral("韩梅梅")));
    ASSERT_TRUE(linkProfileToPupil(store.db(), unsigned_, QStringLiteral("一(2)班"), QStringLiteral("小明")));
    store.addSession(liProfile, QStringLiteral("mixed"), 3, kMonday);
    store.addSession(hanProfile, QStringLiteral("column"), 2, kMonday);
    store.addSession(otherProfile, QStringLiteral("column"), 2, kMonday);
    const QString liRole = loginOf(QStringLiteral("一(1)班"), QStringLiteral("李雷")).login;
    const PupilLogin hanLogin = loginOf(QStringLiteral("一(1)班"), QStringLiteral("韩梅梅"));
    const QString hanRole = hanLogin.login;
    const QString credentials = credentialsFor(li);
    // 韩梅梅's password was reset by the teacher since she signed in here.
    ASSERT_TRUE(savePupilCredential(
        credentials, han, {QStringLiteral("一(1)班"), QStringLiteral("韩梅梅"), hanRole, QStringLiteral("old")}));
    // The room's listing login sends nothing.
    SchoolConfig roomLogin = server->roomConfig(database);
    roomLogin.password = QStringLiteral("not used");

    SchoolSync sync(roomLogin, store.file(), credentials, quickTiming());
    QSignalSpy attempts(&sync, &SchoolSync::attempted);
    ASSERT_TRUE(waitFor([&] { return teacherCount(QStringLiteral("SELECT count(*) FROM school.items")) == 3; }));
    ASSERT_TRUE(attempts.wait(10'000));
    EXPECT_EQ(sync.state(), SyncState::Failing);
    EXPECT_TRUE(sync.lastError().contains(QStringLiteral("韩梅梅（一(1)班）"))) << sync.lastError().toStdString();
    EXPECT_TRUE(sync.lastError().contains(QStringLiteral("我是…"))) << sync.lastError().toStdString();
    EXPECT_EQ(teacherColumn(QStringLiteral("SELECT DISTINCT pupil_name FROM school.sessions")),
              QStringList{QStringLiteral("李雷")});

    // Signed in again with the new password: her records follow at once; 小明,
    // who never signed in on this computer, is named on the sign.
    ASSERT_TRUE(savePupilCredential(credentials, han,
                                    {QStringLiteral("一(1)班"), QStringLiteral("韩梅梅"), hanRole, hanLogin.password}));
    sync.syncSoon();
    ASSERT_TRUE(waitFor([&] { return teacherCount(QStringLiteral("SELECT count(*) FROM school.items")) == 5; }));
    EXPECT_TRUE(waitFor([&] { return sync.lastError().contains(QStringLiteral("小明（一(2)班）还没有")); }))
        << sync.lastError().toStdString();
    // Between passes no pupil holds a connection.
    EXPECT_EQ(
        teacherCount(
            QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename IN ('%1', '%2')").arg(liRole, hanRole)),
        0);
}

// A batch the server refuses for its content is split until the refused row
// is found; that row waits aside and the rest goes on. Items whose session
// the server lost bring the session and all its items again.
TEST_F(SyncTest, RefusedRowsAreSetAsideAndLostSessionsAreSentAgain)
{
    LocalStore store(folder.filePath(QStringLiteral("a.sqlite")), QStringLiteral("a"));
    QString li;
    const qint64 profile = store.addProfile(QStringLiteral("李雷"), &li);
    ASSERT_TRUE(linkProfileToPupil(store.db(), li, QStringLiteral("一(1)班"), QStringLiteral("李雷")));
    const qint64 first = store.addSession(profile, QStringLiteral("mixed"), 6, kMonday);
    store.addSession(profile, QStringLiteral("mixed"), 4, kMonday.addSecs(600));
    QSqlQuery local(store.db());
    ASSERT_TRUE(local.exec(
        QStringLiteral("UPDATE items SET problem = 'too long' WHERE session_id = %1 AND seq = 4").arg(first)));
    asSuperuser(server, database,
                {QStringLiteral(
                     "CREATE FUNCTION school.test_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                     " IF NEW.problem = 'too long' THEN RAISE EXCEPTION 'pebblecount: refused: problem text too long';"
                     " END IF; RETURN NEW; END $$"),
                 QStringLiteral("CREATE TRIGGER test_refuse BEFORE INSERT ON school.items FOR EACH ROW"
                                " EXECUTE FUNCTION school.test_refuse()")});

    SyncPass::Result result = sync(store, 10, 4);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.setAside, 1);
    EXPECT_TRUE(result.refusal.contains(QStringLiteral("problem text too long")));
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 9);
    EXPECT_EQ(SyncPass::setAsideCount(store.db()), 1);
    // The next pass does not knock with it again.
    result = sync(store);
    EXPECT_EQ(result.setAside + result.itemsSent, 0);

    // The teacher deletes the first set on the server; the child then tries a
    // problem of it again.
    asSuperuser(
        server, database,
        {QStringLiteral("DELETE FROM school.sessions WHERE started_at = '%1'").arg(kMonday.toString(Qt::ISODate))});
    ASSERT_TRUE(local.exec(
        QStringLiteral("UPDATE items SET synced_at = NULL, verdict = 'right' WHERE session_id = %1 AND seq = 2")
            .arg(first)));
    result = sync(store);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.sessionsResent, 1);
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.sessions")), 2);
    // All of its items are back but the refused one.
    EXPECT_EQ(teacherCount(QStringLiteral("SELECT count(*) FROM school.items")), 9);
    EXPECT_EQ(store.count(QStringLiteral("SELECT count(*) FROM items WHERE synced_at IS NULL")), 1);

    // Once the server takes it (a newer server, the next start), it goes too.
    asSuperuser(server, database, {QStringLiteral("DROP TRIGGER test_refuse ON school.items")});
    SyncPass::retrySetAside(store.db());
    result = sync(store);
    EXPECT_EQ(result.itemsSent, 1);
    expectAllOnServerOnce({&store});
}

// Closing the program never waits for a server that hangs: neither for a
// statement it does not answer nor for a server that accepts the connection
// and then says nothing (a stopped postgres).
TEST_F(SyncTest, ClosesWithinTwoSecondsWhateverTheServerDoes)
{
    LocalStore store(folder.filePath(QStringLiteral("a.sqlite")), QStringLiteral("a"));
    QString li;
    const qint64 profile = store.addProfile(QStringLiteral("李雷"), &li);
    ASSERT_TRUE(linkProfileToPupil(store.db(), li, QStringLiteral("一(1)班"), QStringLiteral("李雷")));
    store.addSession(profile, QStringLiteral("mixed"), 3, kMonday);
    asSuperuser(server, database,
                {QStringLiteral("CREATE FUNCTION school.test_hang() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                                " PERFORM pg_sleep(60); RETURN NEW; END $$"),
                 QStringLiteral("CREATE TRIGGER test_hang BEFORE INSERT ON school.sessions FOR EACH ROW"
                                " EXECUTE FUNCTION school.test_hang()")});
    QFile pidFile(server->socketFolder() + QStringLiteral("/data/postmaster.pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t postmaster = pid_t(pidFile.readLine().trimmed().toInt());
    ASSERT_GT(postmaster, 0);

    const auto closingTime = [](std::unique_ptr<SchoolSync>& sync) {
        QElapsedTimer closing;
        closing.start();
        sync.reset();
        return closing.elapsed();
    };

    // A statement that hangs is cut off after its time, and said so.
    SchoolSync::Timing quick = quickTiming();
    quick.hungStatementMs = 800;
    const QString credentials = credentialsFor(li);
    auto sync = std::make_unique<SchoolSync>(server->roomConfig(database), store.file(), credentials, quick);
    ASSERT_TRUE(waitFor([&] { return sync->state() == SyncState::Failing; }));
    EXPECT_EQ(sync->lastError(), problemText(ServerProblem::Timeout));
    // Closing in the middle of the hanging statement.
    sync->syncSoon();
    QTest::qWait(300);
    EXPECT_LT(closingTime(sync), 2000);

    // Closing while connecting to a server that accepts and then says nothing.
    sync = std::make_unique<SchoolSync>(server->roomConfig(database), store.file(), credentials, quickTiming());
    QTest::qWait(200);
    ASSERT_EQ(::kill(postmaster, SIGSTOP), 0);
    sync->syncSoon();
    QTest::qWait(300);
    const qint64 stoppedServer = closingTime(sync);
    ::kill(postmaster, SIGCONT);
    EXPECT_LT(stoppedServer, 2000);
}

} // namespace
} // namespace schooltest
