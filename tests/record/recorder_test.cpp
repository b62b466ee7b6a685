/*
 * Tests the recorder from the report to the row in the file, including a file that is locked, too
 * new, or left by a killed program. Reports are queued and written by a writer apart from the
 * caller, so the tests either wait for a condition or look at the store through run. A second
 * store or a plain SQLite connection plays the other program. One test starts this program again
 * as a child process, which ends up in writeUntilKilled.
 */
#include "RecordFixture.h"
#include "record/Recorder.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

using namespace record;

namespace {

using pebble::test::waitFor;

// Makes one report for the start, one for each problem and one for the end, so two problems make
// four. The given "0" is wrong for all of them, as the answers start at 1, and each goes to the
// notebook.
void playSet(SessionReport& report, int items)
{
    report.begin(QStringLiteral("10 题"));
    for (int i = 0; i < items; ++i)
        report.item(QStringLiteral("%1+1=").arg(i), QString::number(i + 1), {QStringLiteral("0")}, kWrong, false, true);
    report.end(QStringLiteral("finished"), 0);
}

} // namespace

// Never returns: the loop has no end, and the parent test stops the process from outside.
int writeUntilKilled(const QString& path)
{
    Recorder recorder(StoreConfig::sqliteFile(path));
    recorder.start();
    SessionReport report(kMixed);
    report.begin(QStringLiteral("kill test"));
    for (int i = 0;; ++i) {
        report.item(QStringLiteral("%1+1=").arg(i), QString::number(i + 1), {QString::number(i + 1)}, kRight);
        QThread::usleep(200);
        // By now 21 problems, 0 to 20, have been reported, and the parent may kill at any time
        // after this line.
        if (i == 20) {
            std::printf("writing\n");
            // Output to a pipe is held back in a buffer, so without the flush the parent would
            // wait for a line that never comes.
            std::fflush(stdout);
        }
    }
}

TEST_F(RecordFile, ReportsReachTheFileAndTheFirstChildIsMade)
{
    Recorder recorder(config());
    recorder.start();
    EXPECT_EQ(recorder.currentProfile().name, QStringLiteral("小朋友"));
    SessionReport report(kColumn);
    playSet(report, 3);
    int items = 0, notebook = 0;
    // Runs with the writer's store after the reports queued before it. The results come back
    // through locals, which are read once run has returned.
    recorder.run([&](RecordStore* store) {
        ASSERT_TRUE(store);
        items = store->itemCount(recorder.currentProfile().uuid);
        notebook = store->notebookCount(recorder.currentProfile().uuid, QLatin1String(kColumn));
    });
    EXPECT_EQ(items, 3);
    EXPECT_EQ(notebook, 3);
}

TEST_F(RecordFile, TheLastChildIsTheOneAtStart)
{
    // This child is not in the file yet; making it the current one has to store it as well.
    Profile hong{0, QUuid::createUuid(), QStringLiteral("小红")};
    {
        // The block ends the first recorder, so the second can know the child only from the file.
        Recorder recorder(config());
        recorder.start();
        recorder.setCurrentProfile(hong);
    }
    Recorder again(config());
    again.start();
    EXPECT_EQ(again.currentProfile().uuid, hong.uuid);
    EXPECT_EQ(again.currentProfile().name, hong.name);
}

// While another program holds the file, results wait in memory; the trouble is
// told once, and everything is written when the file is free again.
TEST_F(RecordFile, LockedFileKeepsResultsInMemoryAndWritesThemLater)
{
    {
        // Makes the file with its tables beforehand, so that the lock below is what the recorder
        // runs into, not a missing schema.
        RecordStore make(config());
        ASSERT_EQ(make.open(), OpenResult::Ok);
    }
    Recorder recorder(config(), 100);
    recorder.start();
    QStringList told;
    QObject::connect(&recorder, &Recorder::trouble, [&](const QString& m) { told << m; });

    auto holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    holder.setDatabaseName(path());
    ASSERT_TRUE(holder.open());
    // Holds the file against other writers until the COMMIT below.
    ASSERT_TRUE(QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE")));

    SessionReport report(kMixed);
    playSet(report, 4);
    playSet(report, 2);
    EXPECT_TRUE(waitFor([&] { return !told.isEmpty(); }));
    EXPECT_GT(recorder.waiting(), 0);

    QSqlQuery(holder).exec(QStringLiteral("COMMIT"));
    holder.close();
    // Qt wants no handle left on a connection when it is removed, so the variable is emptied
    // first.
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    EXPECT_TRUE(waitFor([&] { return recorder.waiting() == 0; }));
    int items = 0;
    // Without a store the count is -1, which cannot be taken for an empty record.
    recorder.run([&](RecordStore* store) { items = store ? store->itemCount(recorder.currentProfile().uuid) : -1; });
    // Four and two problems, both sets played while the file was locked.
    EXPECT_EQ(items, 6);
    EXPECT_EQ(told.size(), 1);
}

// A report the file refuses for what it carries is set aside; the reports
// after it are still written, none waits in memory for ever.
TEST_F(RecordFile, RefusedReportDoesNotHoldUpTheOthers)
{
    struct Case {
        const char* name;
        bool unknownSession; // else: a report without a verdict
    };
    for (const Case c : {Case{"item of a session never begun", true}, Case{"item without verdict", false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new file, or the items of the first would be counted in the
        // second.
        QFile::remove(path());
        Recorder recorder(config(), 50);
        recorder.start();
        // The recorder is called directly here, because the test needs to build an item by hand
        // that does not fit.
        const QUuid first = recorder.beginSession(QLatin1String(kMixed), QStringLiteral("10 题"));
        ItemResult bad;
        bad.sessionUuid = c.unknownSession ? QUuid::createUuid() : first;
        bad.problem = QStringLiteral("1+1=");
        bad.verdict = c.unknownSession ? QString::fromLatin1(kRight) : QString();
        bad.answeredAt = QDateTime::currentDateTimeUtc();
        recorder.recordItem(bad);
        SessionReport second(kMixed);
        playSet(second, 3);
        EXPECT_TRUE(waitFor([&] { return recorder.waiting() == 0; }));
        int items = 0;
        recorder.run(
            [&](RecordStore* store) { items = store ? store->itemCount(recorder.currentProfile().uuid) : -1; });
        // Just the second set's three problems; the refused item must not be among them.
        EXPECT_EQ(items, 3);
    }
}

// A newer file is never written; the results stay in memory.
TEST_F(RecordFile, NewerFileIsNotWrittenAndResultsWait)
{
    {
        RecordStore make(config());
        ASSERT_EQ(make.open(), OpenResult::Ok);
    }
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bump"));
        db.setDatabaseName(path());
        ASSERT_TRUE(db.open());
        // A version number above any this program knows marks the file as newer.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 50"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bump"));
    Recorder recorder(config(), 50);
    QStringList told;
    // Connected before start, since the file is already too new by then and the trouble may be
    // told at once.
    QObject::connect(&recorder, &Recorder::trouble, [&](const QString& m) { told << m; });
    recorder.start();
    EXPECT_EQ(recorder.currentProfile().name, QStringLiteral("小朋友"));
    SessionReport report(kMixed);
    playSet(report, 2);
    EXPECT_TRUE(waitFor([&] { return !told.isEmpty(); }));
    // The start, two problems and the end: nothing was written and nothing was dropped.
    EXPECT_EQ(recorder.waiting(), 4);
    EXPECT_TRUE(told.first().contains(QStringLiteral("更新版本")));
}

// A child process recording a set is killed; the file opens whole and holds
// every problem up to the last one or two.
TEST_F(RecordFile, KilledProgramLeavesAWholeFile)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-until-killed"), path()});
    ASSERT_TRUE(child.waitForStarted());
    // Waits for the child's line, in steps of 50 ms, so the kill cannot come before it has begun
    // to write.
    ASSERT_TRUE(waitFor([&] { return child.canReadLine() || child.waitForReadyRead(50); }, 20000));
    // Gives the child time to go on, so that the kill lands in the middle of its writing.
    QThread::msleep(100);
    child.kill();
    // The process must be gone before its file is opened, or it could still hold it.
    child.waitForFinished();

    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok) << store.lastError().toStdString();
    QSqlQuery check(store.connection());
    // SQLite goes through the whole file and answers with the single row "ok" if it finds nothing
    // wrong.
    ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
    EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
    const auto profiles = store.profiles();
    ASSERT_EQ(profiles.size(), 1u);
    const int items = store.itemCount(profiles[0].uuid);
    // Of the 21 problems reported before the child's line, at most the last may be lost.
    EXPECT_GE(items, 20);
    // The items are 1..n without a gap.
    const auto rows = store.exportRows(profiles[0].uuid);
    ASSERT_EQ(int(rows.size()), items);
    for (int i = 0; i < items; ++i)
        EXPECT_EQ(rows[std::size_t(i)].seq, QString::number(i + 1));
}

// A set is written with its first judged problem: one ended or left before
// that is no set; tries at one problem stay one item with their time added.
TEST_F(RecordFile, ASetIsWrittenWithItsFirstProblem)
{
    Recorder recorder(config());
    recorder.start();
    SessionReport report(kMixed);
    report.begin(QStringLiteral("10 题"));
    // Ended without a problem, so this set must leave no row: the session count below is 1, not 2.
    report.end(QStringLiteral("ended"), 0);
    report.begin(QStringLiteral("10 题"));
    // The returned uuid is handed back with the next try, which ties the two together as one item.
    const QUuid first = report.item(QStringLiteral("7+8="), QStringLiteral("15"), {QStringLiteral("14")}, kWrong);
    report.item(QStringLiteral("7+8="), QStringLiteral("15"), {QStringLiteral("14"), QStringLiteral("15")}, kRight,
                false, false, first);
    // Reported without an uuid, this is a new item and gets number 2, although it is the third
    // report.
    report.item(QStringLiteral("1+1="), QStringLiteral("2"), {QStringLiteral("2")}, kRight);
    report.end(QStringLiteral("finished"), 50);
    int sessions = 0, items = 0;
    QList<int> seqs;
    recorder.run([&](RecordStore* store) {
        ASSERT_TRUE(store);
        sessions = store->sessionCount(recorder.currentProfile().uuid);
        items = store->itemCount(recorder.currentProfile().uuid);
        QSqlQuery rows(store->connection());
        rows.exec(QStringLiteral("SELECT seq FROM items ORDER BY seq"));
        while (rows.next())
            seqs << rows.value(0).toInt();
    });
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(items, 2);
    EXPECT_EQ(seqs, (QList<int>{1, 2}));
}

// Another copy removed the child this one shows: its next report says so.
TEST_F(RecordFile, ARemovedChildIsToldNotMadeAgain)
{
    Recorder recorder(config());
    recorder.start();
    const QUuid child = recorder.currentProfile().uuid;
    {
        // Removes the child behind the recorder's back, which still has it as the current one.
        RecordStore other(config());
        ASSERT_EQ(other.open(), OpenResult::Ok);
        ASSERT_TRUE(other.removeProfile(child));
    }
    QUuid told;
    QObject::connect(&recorder, &Recorder::profileRemoved, [&](const QUuid& uuid) { told = uuid; });
    SessionReport report(kMixed);
    playSet(report, 1);
    EXPECT_TRUE(waitFor([&] { return !told.isNull(); }));
    EXPECT_EQ(told, child);
    // The reports for the removed child are let go. Kept for another try, they would wait for
    // ever.
    EXPECT_EQ(recorder.waiting(), 0);
    recorder.run([&](RecordStore* store) { EXPECT_TRUE(store->profiles().empty()); });
}
