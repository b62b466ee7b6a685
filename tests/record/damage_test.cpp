/*
 * Damages, locks down or abandons record files and checks what RecordStore makes of them. The
 * tests on a single file start from a filled record, change it through its bytes, a plain SQLite
 * connection or its mode bits, and keep a copy of the bytes before a store opens it. The result of
 * the open, the bytes afterwards and often the list of files in the folder are then compared. The
 * last two tests turn to copies of the program: two threads opening the same new file, and sets
 * whose writer no longer runs.
 */
#include "RecordFixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

using namespace record;

// What the open check finds, what it leaves for a parent, and that reading
// for a report never changes the file.
namespace {

// An unreadable file and an empty one both give an empty array here.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns nothing because ASSERT needs a void function. A failed ASSERT ends this helper only; the
// calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs statements on the file with a plain connection of its own.
QStringList raw(const QString& path, const QStringList& statements, bool readOnly = false)
{
    QStringList rows;
    {
        // The name keeps this connection apart from the default one. db and the queries live
        // inside this block because removeDatabase below must find no copy of the connection still
        // in use.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open())
            for (const QString& statement : statements) {
                QSqlQuery query(db);
                // A failed statement leaves a row starting with "error: " and the loop goes on
                // with the next one.
                if (!query.exec(statement))
                    rows << QStringLiteral("error: ") + query.lastError().text();
                while (query.next())
                    rows << query.value(0).toString();
            }
        else
            rows << QStringLiteral("error: cannot open");
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return rows;
}

bool passesQuickCheck(const QString& path)
{
    // Passing means exactly one row, ok. A list of problems, a failed statement or a file that
    // cannot be opened all count as not passing.
    return raw(path, {QStringLiteral("PRAGMA quick_check")}, true) == QStringList{QStringLiteral("ok")};
}

int pageOf(const QString& path, const QString& table)
{
    const QStringList rows
        = raw(path, {QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table)}, true);
    // 0 means no such table; an error row turns into 0 as well, since it is not a number. Real
    // pages count from 1.
    return rows.isEmpty() ? 0 : rows.first().toInt();
}

} // namespace

// Damage the driver would not report before it was written over: each file
// is renamed aside exactly as it was and a new one begun, with a message in
// Chinese only.
TEST_F(RecordFile, DamageIsFoundBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
    };
    const Case cases[] = {
        {"three zero bytes in the items table's page",
         [](const QString& file) {
             QByteArray bytes = bytesOf(file);
             // Pages are numbered from 1 and taken as 4096 bytes long: page 5 would start at 4 *
             // 4096 = 16384. A page of 0 gives -4096, which the check below stops.
             const int offset = (pageOf(file, QStringLiteral("items")) - 1) * 4096;
             ASSERT_GT(offset, 0);
             // Bytes 3 and 4 of an SQLite table page hold its number of cells, so the page now
             // claims to have none. That is why a plain query need not report an error.
             bytes.replace(offset + 3, 3, QByteArray(3, '\0'));
             writeBytes(file, bytes);
         }},
        {"a damaged column name in the schema text",
         [](const QString& file) {
             // writable_schema lets a statement change sqlite_master. The stored rows are left
             // alone; only the column's name in the schema text turns from given into giveX.
             raw(file,
                 {QStringLiteral("PRAGMA writable_schema = ON"),
                  QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'given ', 'giveX ') "
                                 "WHERE name = 'items'")});
         }},
        {"not a database at all", [](const QString& file) { writeBytes(file, QByteArray(8192, 'x')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        const QUuid child = fillRecord();
        c.damage(path());
        // Taken before the store opens, since open renames the file.
        const QByteArray damaged = bytesOf(path());
        RecordStore store(config());
        EXPECT_EQ(store.open(), OpenResult::SetAside) << store.lastError().toStdString();
        EXPECT_EQ(bytesOf(store.setAsidePath()), damaged);
        // The record had items of this child, so 0 shows that the store now works on the new file.
        // The next line shows that it can be written.
        EXPECT_EQ(store.itemCount(child), 0);
        EXPECT_TRUE(store.ensureProfile(child, QStringLiteral("小明")).has_value());
        const QString message = describe(OpenResult::SetAside, store);
        EXPECT_TRUE(message.contains(QStringLiteral("已损坏")));
        EXPECT_FALSE(message.contains(QStringLiteral("database")));
    }
}

// 36 copies with 1 to 8 random bytes changed: a file that fails quick_check is never written,
// one that passes it may be.
TEST_F(RecordFile, RandomDamageIsNeverWrittenInto)
{
    fillRecord();
    const QByteArray good = bytesOf(path());
    // The fixed seed repeats the same draws in each run of the test, so a failing copy can be
    // found again by its number.
    QRandomGenerator random(2930);
    int failing = 0, setAside = 0, opened = 0;
    for (int run = 0; run < 36; ++run) {
        SCOPED_TRACE(run);
        QByteArray bytes = good;
        int at = 0;
        // Run 0 draws one byte, run 7 eight, and run 8 starts again with one.
        for (int n = 0; n <= run % 8; ++n) {
            // Keeps the offset drawn last, which the failure message below prints.
            at = int(random.bounded(qint64(bytes.size())));
            bytes[at] = char(random.bounded(256));
        }
        // Clears what the run before left, also files set aside. A leftover -wal file would
        // otherwise be read by SQLite together with the new bytes.
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(name));
        writeBytes(path(), bytes);
        // Asked before the store opens, because afterwards another file may lie at this path. The
        // connection is read-only, so the check itself does not change the bytes.
        const bool fails = !passesQuickCheck(path());
        failing += fails ? 1 : 0;
        RecordStore store(config());
        const OpenResult result = store.open();
        // The write is the actual trial: had the store opened the damaged file itself, the
        // comparison below would find changed bytes.
        if (store.isOpen())
            addSession(store, QUuid::createUuid(), QLatin1String(kMixed), {{"1+1=", "2", kRight}});
        // A failing file has two allowed ends: renamed aside with its bytes kept, or left in place
        // unchanged without the store opening it normally.
        if (fails) {
            EXPECT_NE(result, OpenResult::Ok) << "byte " << at;
            if (result == OpenResult::SetAside) {
                EXPECT_EQ(bytesOf(store.setAsidePath()), bytes);
            } else {
                EXPECT_EQ(bytesOf(path()), bytes);
            }
        }
        // The two counts are only printed; no expectation rests on them.
        setAside += result == OpenResult::SetAside ? 1 : 0;
        opened += result == OpenResult::Ok ? 1 : 0;
    }
    std::printf("36 damaged copies: %d failed quick_check, %d set aside, %d opened and written\n", failing, setAside,
                opened);
}

// A file that cannot be written stays as it is, also for root: no write
// bit on the file or on its folder.
TEST_F(RecordFile, ReadOnlyByItsModeStaysReadOnly)
{
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        fillRecord();
        const QByteArray before = bytesOf(path());
        const QByteArray place = QFile::encodeName(folder ? m_dir.path() : path());
        ::chmod(place.constData(), folder ? 0555 : 0444);
        // Declared outside the block so that the store is closed before the mode is put back and
        // the bytes are compared.
        OpenResult result;
        {
            RecordStore store(config());
            result = store.open();
        }
        ::chmod(place.constData(), folder ? 0755 : 0644);
        EXPECT_EQ(result, OpenResult::ReadOnly);
        EXPECT_EQ(bytesOf(path()), before);
        // The list must hold the record alone: no -wal, -shm or journal file beside it and no
        // renamed copy.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("record.sqlite")});
    }
}

// Reading for a report never renames, creates, migrates or writes.
TEST_F(RecordFile, ReadingLeavesTheFileAsItIs)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> prepare;
        OpenResult expected;
        int items; // read back, -1 none
    };
    // The first two cases prepare nothing. The older file differs by the argument given to
    // fillRecord in the loop.
    const Case cases[] = {
        {"a current file", [](const QString&) {}, OpenResult::Ok, 20},
        {"an older file", [](const QString&) {}, OpenResult::Ok, 20},
        {"a damaged file",
         [](const QString& file) {
             QByteArray bytes = bytesOf(file);
             bytes.replace((pageOf(file, QStringLiteral("items")) - 1) * 4096 + 3, 3, QByteArray(3, '\0'));
             writeBytes(file, bytes);
         },
         OpenResult::Damaged, -1},
        {"a read-only folder with a WAL file",
         [](const QString& file) {
             // WAL mode is kept in the file's header after this connection closes. With -shm gone
             // and a folder mode that forbids making one, SQLite cannot open such a file in the
             // ordinary way, yet the 20 items must be read.
             raw(file, {QStringLiteral("PRAGMA journal_mode = WAL")});
             QFile::remove(file + QStringLiteral("-shm"));
             ::chmod(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), 0555);
         },
         OpenResult::Ok, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        const QUuid child = fillRecord(QLatin1String(c.name) == QLatin1String("an older file") ? 3 : -1);
        c.prepare(path());
        // Both are taken after prepare, so they hold the damage and the WAL mode, and what differs
        // later comes from the reading.
        const QByteArray before = bytesOf(path());
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files);
        {
            RecordStore store(config());
            // The same damage that makes open() set the file aside gives Damaged here, and the
            // older file reads as Ok without being migrated.
            EXPECT_EQ(store.openForReading(), c.expected) << store.lastError().toStdString();
            if (c.items >= 0) {
                EXPECT_EQ(store.itemCount(child), c.items);
            }
        }
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        EXPECT_EQ(bytesOf(path()), before);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), files);
    }
}

// Two copies starting together on a new file: both open, one first child.
TEST_F(RecordFile, TwoCopiesStartingTogetherAgree)
{
    // A clash in timing need not show at once, so ten rounds each race for a file of their own.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const QString file = path(QStringLiteral("race%1.sqlite").arg(round));
        auto config = StoreConfig::sqliteFile(file);
        std::optional<Profile> chosen[2];
        OpenResult results[2];
        QString errors[2];
        std::unique_ptr<QThread> threads[2];
        for (int i = 0; i < 2; ++i)
            threads[i].reset(QThread::create([&, i] {
                // The store is made inside the thread because a Qt SQL connection may be used only
                // in the thread that created it. i is captured by value and each thread writes
                // only its own slots, so the arrays need no lock.
                RecordStore store(config);
                results[i] = store.open();
                errors[i] = store.lastError();
                if (store.isOpen())
                    chosen[i] = store.startingProfile({}, QStringLiteral("小朋友"));
            }));
        for (auto& t : threads)
            t->start();
        // Both threads have to end before the results are read and before the arrays they refer to
        // go away.
        for (auto& t : threads)
            t->wait();
        ASSERT_EQ(results[0], OpenResult::Ok) << errors[0].toStdString();
        ASSERT_EQ(results[1], OpenResult::Ok) << errors[1].toStdString();
        ASSERT_TRUE(chosen[0] && chosen[1]);
        // Equal uuids show that one thread took the child the other had made.
        EXPECT_EQ(chosen[0]->uuid, chosen[1]->uuid);
    }
}

// A set left without an end is closed as interrupted at its last answer's
// time, unless the copy writing it still runs.
TEST_F(RecordFile, SetsOfCopiesThatAreGoneAreClosedAsInterrupted)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    // Ten minutes back, so the expected end times cannot be mistaken for the moment of closing.
    const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-600);
    struct Set {
        QString writer;
        int items;
        QUuid uuid;
    };
    // Four sets: a writer that is gone with two answers, one still running, one gone without an
    // answer, and one with no writer recorded, which counts as gone.
    std::vector<Set> sets = {{QStringLiteral("gone"), 2, {}},
                             {QStringLiteral("running"), 1, {}},
                             {QStringLiteral("gone"), 0, {}},
                             {QString(), 1, {}}};
    for (Set& set : sets) {
        store.setWriter(set.writer);
        set.uuid = QUuid::createUuid();
        ASSERT_TRUE(store.beginSession({set.uuid, child, QStringLiteral("小明"), QLatin1String(kMixed), {}, start}));
        for (int i = 1; i <= set.items; ++i) {
            ItemResult item;
            item.uuid = QUuid::createUuid();
            item.sessionUuid = set.uuid;
            item.seq = i;
            item.problem = QStringLiteral("1+1=");
            item.verdict = QLatin1String(kWrong);
            item.answeredAt = start.addSecs(30 * i);
            ASSERT_TRUE(store.addItem(item));
        }
    }
    // The function passed in tells whether a writer still runs. It spares one set of four, so 3
    // are closed.
    EXPECT_EQ(store.closeInterrupted([](const QString& writer) { return writer == QLatin1String("running"); }), 3);
    // In the order of the sets: the last of two answers is at 30 * 2 = 60 seconds, the running set
    // has neither outcome nor end and leaves the bare blank, the set without answers ends at its
    // start, and the last one at 30 seconds.
    const QStringList expected
        = {QStringLiteral("interrupted ") + isoUtc(start.addSecs(60)), QStringLiteral(" "),
           QStringLiteral("interrupted ") + isoUtc(start), QStringLiteral("interrupted ") + isoUtc(start.addSecs(30))};
    for (std::size_t i = 0; i < sets.size(); ++i) {
        QSqlQuery row(store.connection());
        // COALESCE is needed because joining with NULL gives NULL in SQL, and the untouched set
        // would lose its blank.
        row.prepare(QStringLiteral("SELECT COALESCE(outcome, '') || ' ' || COALESCE(ended_at, '') FROM sessions "
                                   "WHERE uuid = ?"));
        row.addBindValue(sets[i].uuid.toString(QUuid::WithoutBraces));
        ASSERT_TRUE(row.exec() && row.next());
        EXPECT_EQ(row.value(0).toString(), expected[int(i)]) << i;
    }
}
