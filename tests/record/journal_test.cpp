#include "RecordFixture.h"
#include "record/RecordJournal.h"
#include "record/Recorder.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <sys/stat.h>
#include <unistd.h>

using namespace record;
using pebble::test::waitFor;

// Reports that could not be written when they were made: kept in the
// journal through a quit or a kill, written once by the next start.
namespace {

// A set of one wrong answer tried again and one right answer; returns the
// uuid of the item with two tries.
QUuid playTries(SessionReport& report)
{
    report.begin(QStringLiteral("10 题"));
    const QUuid tried
        = report.item(QStringLiteral("7+8="), QStringLiteral("15"), {QStringLiteral("14")}, kWrong, false, true);
    report.item(QStringLiteral("7+8="), QStringLiteral("15"), {QStringLiteral("14"), QStringLiteral("15")}, kRight,
                false, true, tried);
    report.item(QStringLiteral("1+1="), QStringLiteral("2"), {QStringLiteral("2")}, kRight, false, true);
    report.end(QStringLiteral("finished"), 50);
    return tried;
}

QStringList rowsOf(Recorder& recorder, const QString& sql)
{
    QStringList rows;
    recorder.run([&](RecordStore* store) {
        if (!store)
            return;
        QSqlQuery query(store->connection());
        query.exec(sql);
        while (query.next())
            rows << query.value(0).toString();
    });
    return rows;
}

// The journals of a record, beside it and in the data folder.
QStringList journalsOf(const QString& record)
{
    QStringList found;
    for (const QString& folder : RecordJournal::foldersFor(record))
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.pending-*")}, QDir::Files))
            found << name;
    return found;
}

class Holder {
public:
    explicit Holder(const QString& path)
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~Holder()
    {
        {
            auto db = QSqlDatabase::database(QStringLiteral("holder"));
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }
};

void setVersion(const QString& path, int version)
{
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version"));
}

} // namespace

// A quit while the file cannot be written drops nothing: the next start
// writes the set (every try, the child's uuid) once, and the journal goes.
TEST_F(RecordFile, ResultsLeftAtQuitAreWrittenByTheNextStart)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>(const QString& file, const QString& folder)> block;
    };
    const auto chmodBack = [](const QString& place, mode_t mode) {
        return std::shared_ptr<void>(nullptr, [place, mode](void*) { ::chmod(QFile::encodeName(place), mode); });
    };
    const Case cases[] = {
        {"locked", [](const QString& file, const QString&) { return std::make_shared<Holder>(file); }},
        {"read-only file",
         [&](const QString& file, const QString&) {
             ::chmod(QFile::encodeName(file), 0444);
             return chmodBack(file, 0644);
         }},
        {"read-only folder",
         [&](const QString&, const QString& folder) {
             ::chmod(QFile::encodeName(folder), 0555);
             return chmodBack(folder, 0755);
         }},
        {"newer version",
         [](const QString& file, const QString&) {
             setVersion(file, 99);
             return std::shared_ptr<void>(
                 nullptr, [file](void*) { setVersion(file, RecordStore::latestVersion(QStringLiteral("QSQLITE"))); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        Profile ming{0, QUuid::createUuid(), QStringLiteral("小明")};
        {
            Recorder first(config(), 50);
            first.start();
            first.setCurrentProfile(ming);
        }
        QUuid tried;
        {
            std::shared_ptr<void> blocked = c.block(path(), m_dir.path());
            Recorder quitting(config(), 50);
            quitting.start();
            EXPECT_EQ(quitting.currentProfile().uuid, ming.uuid);
            SessionReport report(kMixed);
            tried = playTries(report);
            EXPECT_GT(quitting.waiting(), 0);
        }
        EXPECT_EQ(journalsOf(path()).size(), 1);
        {
            Recorder next(config(), 50);
            next.start();
            EXPECT_TRUE(waitFor([&] { return next.waiting() == 0; }));
            EXPECT_EQ(next.currentProfile().uuid, ming.uuid);
            int items = 0;
            next.run([&](RecordStore* store) { items = store ? store->itemCount(ming.uuid) : -1; });
            EXPECT_EQ(items, 2);
            EXPECT_EQ(rowsOf(next,
                             QStringLiteral("SELECT given FROM items WHERE uuid = '%1'")
                                 .arg(tried.toString(QUuid::WithoutBraces))),
                      QStringList{QStringLiteral(R"(["14","15"])")});
            EXPECT_EQ(rowsOf(next, QStringLiteral("SELECT outcome FROM sessions")), QStringList{"finished"});
            // The first start's child and 小明, no other.
            EXPECT_EQ(rowsOf(next, QStringLiteral("SELECT name FROM profiles ORDER BY id")),
                      (QStringList{"小朋友", "小明"}));
        }
        EXPECT_TRUE(journalsOf(path()).isEmpty());
    }
}

// A copy killed while the file was locked: what it reported is in its
// journal, written by the next start, the set closed as interrupted at its
// last answer's time.
TEST_F(RecordFile, AKilledCopysJournalIsWrittenByTheNextStart)
{
    {
        RecordStore make(config());
        ASSERT_EQ(make.open(), OpenResult::Ok);
    }
    {
        Holder holder(path());
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-until-killed"), path()});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return child.canReadLine() || child.waitForReadyRead(50); }, 20000));
        child.kill();
        child.waitForFinished();
    }
    EXPECT_EQ(journalsOf(path()).size(), 1);
    {
        Recorder next(config(), 50);
        next.start();
        EXPECT_TRUE(waitFor([&] { return next.waiting() == 0; }));
        const QStringList seqs = rowsOf(next, QStringLiteral("SELECT seq FROM items ORDER BY seq"));
        ASSERT_GE(seqs.size(), 21);
        for (int i = 0; i < seqs.size(); ++i)
            EXPECT_EQ(seqs[i].toInt(), i + 1);
        EXPECT_EQ(rowsOf(next,
                         QStringLiteral("SELECT outcome || ' ' || (ended_at = (SELECT MAX(answered_at) "
                                        "FROM items)) FROM sessions")),
                  QStringList{QStringLiteral("interrupted 1")});
    }
    EXPECT_TRUE(journalsOf(path()).isEmpty());
}

// A record that cannot be read at start: the child shown last is shown,
// twice over, and gets the sets when the file is back; no child is made up.
TEST_F(RecordFile, AnUnreadableRecordKeepsTheLastChild)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> block;
    };
    const Case cases[] = {{"a FIFO in its place", [](const QString& file) { ::mkfifo(QFile::encodeName(file), 0644); }},
                          {"a folder in its place", [](const QString& file) { QDir().mkpath(file); }},
                          {"a newer version", [](const QString& file) {
                               {
                                   RecordStore make(StoreConfig::sqliteFile(file));
                                   make.open();
                               }
                               setVersion(file, 99);
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Profile ming{0, QUuid::createUuid(), QStringLiteral("小明")};
        {
            Recorder first(config());
            first.start();
            first.setCurrentProfile(ming);
        }
        QFile::remove(path());
        c.block(path());
        for (int copy = 0; copy < 2; ++copy) {
            Recorder blocked(config(), 50);
            blocked.start();
            EXPECT_EQ(blocked.currentProfile().uuid, ming.uuid);
            EXPECT_EQ(blocked.currentProfile().name, ming.name);
            SessionReport report(kColumn);
            playTries(report);
        }
        QDir(path()).removeRecursively();
        QFile::remove(path());
        Recorder back(config(), 50);
        back.start();
        EXPECT_TRUE(waitFor([&] { return back.waiting() == 0; }));
        EXPECT_EQ(rowsOf(back, QStringLiteral("SELECT name || ' ' || (SELECT COUNT(*) FROM sessions) FROM profiles")),
                  QStringList{QStringLiteral("小明 2")});
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }
}

// A statement that fails for what the file holds (a trigger of another
// program on a missing table) is tried a few times and set aside; the next
// set is written all the same.
TEST_F(RecordFile, AWriteThatAlwaysFailsDoesNotHoldUpTheRest)
{
    Recorder recorder(config(), 20);
    recorder.start();
    recorder.run([](RecordStore* store) {
        ASSERT_TRUE(store);
        ASSERT_TRUE(QSqlQuery(store->connection())
                        .exec(QStringLiteral("CREATE TRIGGER broken AFTER UPDATE OF outcome ON sessions "
                                             "BEGIN INSERT INTO nowhere VALUES (1); END")));
    });
    SessionReport report(kMixed);
    playTries(report);
    playTries(report);
    EXPECT_TRUE(waitFor([&] { return recorder.waiting() == 0; }));
    EXPECT_EQ(rowsOf(recorder, QStringLiteral("SELECT COUNT(*) FROM items")), QStringList{"4"});
    EXPECT_TRUE(QFile::exists(path() + QStringLiteral(".refused")));
    EXPECT_TRUE(waitFor([&] { return !recorder.troubleDetails().isEmpty(); }));
}

// The file deleted under a running copy is made again with this run's sets.
TEST_F(RecordFile, ADeletedRecordIsMadeAgainWithThisRun)
{
    Recorder recorder(config());
    QStringList told;
    QObject::connect(&recorder, &Recorder::trouble, [&](const QString& m) { told << m; });
    recorder.start();
    SessionReport report(kMixed);
    playTries(report);
    ASSERT_TRUE(waitFor([&] { return recorder.waiting() == 0; }));
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path() + QLatin1String(suffix));
    playTries(report);
    EXPECT_TRUE(waitFor([&] { return recorder.waiting() == 0; }));
    EXPECT_EQ(rowsOf(recorder, QStringLiteral("SELECT COUNT(*) FROM items")), QStringList{"4"});
    EXPECT_TRUE(waitFor([&] { return !told.isEmpty(); }));
    EXPECT_TRUE(QFile::exists(path()));
}

// A locked record at start: the start goes on with a child (the time it
// takes is measured by tools/perf, not here).
TEST_F(RecordFile, ALockedRecordAtStartStillGivesAChild)
{
    {
        RecordStore make(config());
        ASSERT_EQ(make.open(), OpenResult::Ok);
    }
    Holder holder(path());
    auto slow = config();
    slow.busyTimeoutMs = 3000;
    Recorder recorder(slow, 50);
    recorder.start();
    EXPECT_FALSE(recorder.currentProfile().uuid.isNull());
}
