/*
 * Runs RecordStore against real SQLite files at paths the fixture hands out, then checks both what
 * its calls return and what is left in the file. Rows go in through addSession, addItem or raw SQL
 * on the store's own connection, and come back through counts, notebook, progress or a plain
 * SELECT. Where a test needs a file in a certain state, it prepares it in an inner scope, so that
 * the handle is gone before the file is read as bytes, altered or opened again. Children are told
 * apart by fresh random uuids, never by name.
 */
#include "RecordFixture.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <unistd.h>

using namespace record;

namespace {

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return.
void setUserVersion(const QString& path, int version)
{
    {
        // The handle lives in its own block: removeDatabase below expects that no QSqlDatabase or
        // query still uses the connection.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

} // namespace

TEST_F(RecordFile, EmptyFileGetsTheWholeSchemaInWalMode)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok) << store.lastError().toStdString();
    EXPECT_EQ(store.schemaVersion(), RecordStore::latestVersion(QStringLiteral("QSQLITE")));
    // At least 2, or the migration test below, which counts from 1 up to but not including the
    // latest version, would loop zero times and pass without testing anything.
    EXPECT_GE(RecordStore::latestVersion(QStringLiteral("QSQLITE")), 2);
    // Checked while the store is still open, since SQLite normally deletes the -wal file when the
    // last connection closes.
    EXPECT_TRUE(QFile::exists(path() + QStringLiteral("-wal")));
}

// Every earlier version is brought up with its rows kept.
TEST_F(RecordFile, EachEarlierVersionIsMigratedKeepingRows)
{
    const int latest = RecordStore::latestVersion(QStringLiteral("QSQLITE"));
    for (int from = 1; from < latest; ++from) {
        SCOPED_TRACE(from);
        // Each version gets a file of its own, so no round meets tables that an earlier one has
        // already migrated.
        const QString file = path(QStringLiteral("v%1.sqlite").arg(from));
        const QUuid child = QUuid::createUuid();
        QUuid session;
        {
            // open(from) stops the schema at that version. The scope ends before the second store
            // opens the same file, so the migration starts from a closed database.
            RecordStore old(StoreConfig::sqliteFile(file));
            ASSERT_EQ(old.open(from), OpenResult::Ok);
            ASSERT_EQ(old.schemaVersion(), from);
            // Written as that version's program did: only the columns of version 1.
            QSqlQuery write(old.connection());
            write.prepare(
                QStringLiteral("INSERT INTO profiles (uuid, name, created_at) VALUES (?, '小明', '2026-01-01')"));
            write.addBindValue(child.toString(QUuid::WithoutBraces));
            ASSERT_TRUE(write.exec());
            session = QUuid::createUuid();
            // The literal 1 is the id of the first profile row in a fresh file; the item below
            // names its session the same way.
            write.prepare(QStringLiteral("INSERT INTO sessions (uuid, profile_id, module, started_at) "
                                         "VALUES (?, 1, 'mixed', '2026-01-01T10:00:00Z')"));
            write.addBindValue(session.toString(QUuid::WithoutBraces));
            ASSERT_TRUE(write.exec());
            ASSERT_TRUE(write.exec(QStringLiteral("INSERT INTO items (uuid, session_id, seq, problem, verdict, "
                                                  "answered_at) VALUES ('i1', 1, 1, '1+1=', 'right', "
                                                  "'2026-01-01T10:00:05Z')")));
        }
        RecordStore now(StoreConfig::sqliteFile(file));
        ASSERT_EQ(now.open(), OpenResult::Ok) << now.lastError().toStdString();
        EXPECT_EQ(now.schemaVersion(), latest);
        // The item row was given only a session id, so a count by the child's uuid finds it only
        // if the links from item to session to profile survived the migration.
        EXPECT_EQ(now.itemCount(child), 1);
        EXPECT_EQ(now.sessionCount(child), 1);
    }
}

TEST_F(RecordFile, NewerFileIsLeftUntouched)
{
    {
        RecordStore store(config());
        ASSERT_EQ(store.open(), OpenResult::Ok);
        addSession(store, QUuid::createUuid(), QLatin1String(kColumn), {{"12+9", "21", kWrong}});
    }
    // 99 stands for a version above the latest one this program knows.
    setUserVersion(path(), 99);
    // Read after the version is raised, because that write changes the file too.
    const QByteArray before = bytesOf(path());
    RecordStore store(config());
    EXPECT_EQ(store.open(), OpenResult::Newer);
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(bytesOf(path()), before);
}

TEST_F(RecordFile, DamagedFileIsRenamedAsideAndANewOneBegun)
{
    // A SQLite file starts with a fixed header text, and these bytes start with something else, so
    // the file cannot be taken for a database.
    QByteArray garbage(8192, 'x');
    garbage.prepend("not a database at all ");
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    RecordStore store(config());
    EXPECT_EQ(store.open(), OpenResult::SetAside);
    EXPECT_TRUE(store.isOpen());
    // The renamed file must hold the very same bytes: nothing may be written to it before it is
    // moved away.
    EXPECT_EQ(bytesOf(store.setAsidePath()), garbage);
    // A successful write shows that the new file has its tables and is not merely open.
    EXPECT_TRUE(store.ensureProfile(QUuid::createUuid(), QStringLiteral("小红")).has_value());
}

TEST_F(RecordFile, ReadOnlyFileIsLeftAlone)
{
    {
        RecordStore store(config());
        ASSERT_EQ(store.open(), OpenResult::Ok);
    }
    // QFile::remove only returns false for a missing file, so it does not matter whether the
    // closed store left these two behind.
    QFile::remove(path() + QStringLiteral("-wal"));
    QFile::remove(path() + QStringLiteral("-shm"));
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Permissions do not stop root; an immutable file does.
    const bool root = geteuid() == 0;
    // For an ordinary user the && stops before chattr is run. execute() also returns a non-zero
    // value when the program cannot be started, so a system without chattr skips the test as well.
    if (root && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path()}) != 0)
        GTEST_SKIP() << "running as root where chattr +i is not possible";
    const QByteArray before = bytesOf(path());
    // Declared outside the scope so that the store is closed, and the immutable flag taken off,
    // before the result is judged.
    OpenResult result;
    {
        RecordStore store(config());
        result = store.open();
    }
    // The flag has to come off again whatever open() returned: not even root can delete an
    // immutable file.
    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path()});
    EXPECT_EQ(result, OpenResult::ReadOnly);
    EXPECT_EQ(bytesOf(path()), before);
}

// Names go in as values: quotes, SQL, emoji and long names come back as given.
TEST_F(RecordFile, ProfileNamesAreStoredAsGiven)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    // Pasted into the statement, the second name would close the string and drop the table. The
    // last one is 200 copies of one character.
    const QStringList names = {QStringLiteral("O'Brien \"小\" 明"), QStringLiteral("x'); DROP TABLE profiles; --"),
                               QStringLiteral("🐼小熊猫🎈"), QString(200, QChar(0x5B66))};
    for (const QString& name : names)
        ASSERT_TRUE(store.ensureProfile(QUuid::createUuid(), name).has_value()) << store.lastError().toStdString();
    std::vector<Profile> stored = store.profiles();
    // An ASSERT, because the loop below indexes stored by the positions in names. It also relies
    // on profiles() giving the children in the order they were made.
    ASSERT_EQ(stored.size(), std::size_t(names.size()));
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(stored[std::size_t(i)].name, names[i]);
    // The new name already belongs to the second child, so this also shows that two profiles may
    // share a name.
    EXPECT_TRUE(store.renameProfile(stored[0].uuid, names[1]));
    EXPECT_EQ(store.profiles()[0].name, names[1]);
}

TEST_F(RecordFile, RemovingAProfileTakesItsRecordsOnly)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid ming = QUuid::createUuid(), hong = QUuid::createUuid();
    // One of these two items is a miss, so removal has a notebook entry to take along as well as
    // the items.
    addSession(store, ming, QLatin1String(kMixed), {{"3+4=", "7", kWrong}, {"5+5=", "10", kRight}});
    addSession(store, hong, QLatin1String(kMixed), {{"6+1=", "7", kRight}});
    EXPECT_EQ(store.itemCount(ming), 2);
    EXPECT_TRUE(store.removeProfile(ming));
    EXPECT_EQ(store.itemCount(ming), 0);
    EXPECT_EQ(store.notebookCount(ming), 0);
    EXPECT_EQ(store.itemCount(hong), 1);
}

// Two programs on one file: both write, each sees the other's rows.
TEST_F(RecordFile, TwoConnectionsShareTheFile)
{
    RecordStore first(config()), second(config());
    ASSERT_EQ(first.open(), OpenResult::Ok);
    ASSERT_EQ(second.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    // The stores take turns, so each write follows one made over the other connection. Five rounds
    // of two sessions with one item each make 10 sessions and 10 items, all under the same child.
    for (int i = 0; i < 5; ++i) {
        addSession(first, child, QLatin1String(kMixed), {{"1+1=", "2", kRight}});
        addSession(second, child, QLatin1String(kColumn), {{"2+2", "4", kRight}});
    }
    EXPECT_EQ(first.sessionCount(child), 10);
    EXPECT_EQ(second.itemCount(child), 10);
}

TEST_F(RecordFile, ProgressSumsModulesAndDays)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    // Taken once, so that the three dates derived from it keep their distance even if the test
    // runs past midnight.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    addSession(store, child, QLatin1String(kMixed), {{"1+1=", "2", kRight}, {"2+2=", "4", kWrong}}, now);
    addSession(store, child, QLatin1String(kMixed), {{"3+3=", "6", kRight}}, now.addDays(-1));
    addSession(store, child, QLatin1String(kColumn), {{"9+9", "18", kRight}}, now.addDays(-40));
    // A game's deals count as a day and a module row, not in the practice charts.
    addSession(store, child, QLatin1String(kCards), {{"3 8 8 3", "8÷(3-8÷3) = 24", kRight}}, now, false);
    // now is in UTC, but the day asked for is the local one, which can differ from it.
    const ProgressSummary summary = store.progress(child, now.toLocalTime().date());
    ASSERT_EQ(summary.modules.size(), 3u);
    EXPECT_EQ(summary.modules[0].module, QLatin1String(kColumn)); // menu order
    EXPECT_EQ(summary.modules[1].module, QLatin1String(kMixed));
    EXPECT_EQ(summary.modules[1].sessions, 2);
    EXPECT_EQ(summary.modules[1].bestScore, 80);
    EXPECT_NEAR(summary.modules[1].seconds, 120, 1);
    // The three days are today, yesterday and 40 days ago, oldest first, so back() is today and
    // front() the old column day.
    ASSERT_EQ(summary.days.size(), 3u); // the old column day counts as a practice day
    // Only the two mixed items of today count. With the card deal there would be 3 items, 2 of
    // them right.
    EXPECT_EQ(summary.days.back().items, 2);
    EXPECT_EQ(summary.days.back().right, 1);
    EXPECT_EQ(summary.days.front().items, 0); // outside the charts' 30 days
    // 2+2= is the single miss among the five items.
    EXPECT_EQ(store.notebookCount(child), 1);
    // A child without records gives an empty summary rather than an error.
    EXPECT_TRUE(store.progress(QUuid::createUuid(), now.date()).empty());
}

// A game reports no settings and a left deal no answer: null texts are kept
// as empty ones, not refused (a refused report would hold up every later one).
TEST_F(RecordFile, ReportsWithoutSettingsOrAnswerAreKept)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    // Qt binds a null QString as SQL NULL, which a NOT NULL column refuses. The settings here are
    // such a string, and so is the answer of the item below, which is never set.
    record::SessionStart start{QUuid::createUuid(),   child,     QStringLiteral("小明"),
                               QLatin1String(kCards), QString(), QDateTime::currentDateTimeUtc()};
    ASSERT_TRUE(store.beginSession(start)) << store.lastError().toStdString();
    record::ItemResult item;
    item.uuid = QUuid::createUuid();
    item.sessionUuid = start.uuid;
    item.seq = 1;
    item.problem = QStringLiteral("1 1 1 1");
    item.verdict = QLatin1String(kSkipped);
    item.answeredAt = start.startedAt;
    ASSERT_TRUE(store.addItem(item)) << store.lastError().toStdString();
    EXPECT_EQ(store.itemCount(child), 1);
}

// Rows a module stored in its own code are rewritten once, by the module's
// converter; other modules' rows and text already readable stay as they are.
TEST_F(RecordFile, OldCodedTextsAreRewrittenByTheModulesConverter)
{
    const QUuid child = QUuid::createUuid();
    {
        RecordStore old(config());
        // Stops the file at version 3, so the plain open() further down has the conversion still
        // to do.
        ASSERT_EQ(old.open(3), OpenResult::Ok);
        // The same miss once coded and once readable, then a coded right answer. The mixed row
        // after them carries the same prefix but belongs to a module whose text must not be
        // touched.
        addSession(old, child, QLatin1String(kColumn),
                   {{"code:12+9", "code:21", kWrong}, {"12+9", "21", kWrong}, {"code:5+5", "code:10", kRight}});
        addSession(old, child, QLatin1String(kMixed), {{"code:1+1=", "2", kWrong}});
    }
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok) << store.lastError().toStdString();
    QStringList problems;
    QSqlQuery rows(store.connection());
    // Joins the two columns with an equals sign, so "code:12+9" and "code:21" read "12+9=21" once
    // converted. The mixed problem already ends in one, hence the double sign in "code:1+1==2".
    // Ordering by id keeps the order of insertion.
    ASSERT_TRUE(rows.exec(QStringLiteral("SELECT problem || '=' || answer FROM items ORDER BY id")));
    while (rows.next())
        problems << rows.value(0).toString();
    EXPECT_EQ(problems, (QStringList{"12+9=21", "12+9=21", "5+5=10", "code:1+1==2"}));
    // The two misses of 12+9 are one notebook entry now.
    const auto notes = store.notebook(child, QLatin1String(kColumn));
    // Before the rewrite the two misses had different problem texts. 5+5 was answered right and so
    // has no entry.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].problem, QStringLiteral("12+9"));
    EXPECT_EQ(store.notebook(child, QLatin1String(kMixed))[0].problem, QStringLiteral("code:1+1="));
}

// A later try at a problem replaces its row: one item, all answers, the last verdict.
TEST_F(RecordFile, ALaterTryReplacesTheItemAndIsSentAgain)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    // An empty item list makes just the session, whose uuid the item below needs.
    const QUuid session = addSession(store, child, QLatin1String(kMixed), {});
    ItemResult item;
    item.uuid = QUuid::createUuid();
    item.sessionUuid = session;
    item.seq = 1;
    item.problem = QStringLiteral("7+8=");
    item.answer = QStringLiteral("15");
    item.given = {QStringLiteral("14")};
    item.verdict = QLatin1String(kWrong);
    item.answeredAt = QDateTime::currentDateTimeUtc();
    item.notebook = true;
    ASSERT_TRUE(store.addItem(item));
    // Any non-null value marks the row as sent. Without this the IS NULL check below would hold
    // even if the second addItem left the column alone.
    QSqlQuery(store.connection()).exec(QStringLiteral("UPDATE items SET synced_at = 'x'"));
    // The uuid and seq stay the same, which is what makes the next addItem a later try and not a
    // second item. The list carries the earlier answer too.
    item.given << QStringLiteral("15");
    item.verdict = QLatin1String(kRight);
    ASSERT_TRUE(store.addItem(item)) << store.lastError().toStdString();
    QSqlQuery rows(store.connection());
    ASSERT_TRUE(rows.exec(QStringLiteral("SELECT given, verdict, synced_at IS NULL FROM items")));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toString(), QStringLiteral(R"(["14","15"])"));
    EXPECT_EQ(rows.value(1).toString(), QLatin1String(kRight));
    EXPECT_TRUE(rows.value(2).toBool());
    // No second row: the try was written over the first one.
    EXPECT_FALSE(rows.next());
    EXPECT_EQ(store.notebookCount(child), 1); // right only after a miss: still to learn
}

// A removed child stays removed: nothing written for it brings it back.
TEST_F(RecordFile, ARemovedChildIsNotMadeAgain)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid child = QUuid::createUuid();
    addSession(store, child, QLatin1String(kMixed), {{"1+1=", "2", kRight}});
    ASSERT_TRUE(store.setModuleSettings(child, 1, QByteArray("block")));
    ASSERT_TRUE(store.removeProfile(child));
    // This call carries the child's name, and for an unknown child such a call succeeds, as the
    // card report above shows. It is the earlier removal that makes it fail here.
    EXPECT_FALSE(store.beginSession({QUuid::createUuid(),
                                     child,
                                     QStringLiteral("小明"),
                                     QLatin1String(kMixed),
                                     {},
                                     QDateTime::currentDateTimeUtc()}));
    // Both flags speak of the last write, so they are read before setModuleSettings below makes
    // another.
    EXPECT_TRUE(store.lastWriteRefused());
    EXPECT_TRUE(store.lastWriteForRemovedProfile());
    EXPECT_FALSE(store.setModuleSettings(child, 1, QByteArray("block")));
    EXPECT_TRUE(store.profiles().empty());
    // Another child is unaffected.
    EXPECT_TRUE(store.ensureProfile(QUuid::createUuid(), QStringLiteral("小红")).has_value());
}

// Each child keeps its own block of a module's settings.
TEST_F(RecordFile, SettingsAreKeptPerChildAndModule)
{
    RecordStore store(config());
    ASSERT_EQ(store.open(), OpenResult::Ok);
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
    ASSERT_TRUE(store.ensureProfile(a, QStringLiteral("小明")));
    ASSERT_TRUE(store.ensureProfile(b, QStringLiteral("小红")));
    // Both children use module 1, so a block stored by module alone would be overwritten by the
    // other child's.
    ASSERT_TRUE(store.setModuleSettings(a, 1, QByteArray("grade 1")));
    ASSERT_TRUE(store.setModuleSettings(b, 1, QByteArray("grade 4")));
    // A second write for the same child and module replaces the first; only the newer block is
    // read back.
    ASSERT_TRUE(store.setModuleSettings(a, 1, QByteArray("grade 2")));
    EXPECT_EQ(store.moduleSettings(a, 1), QByteArray("grade 2"));
    EXPECT_EQ(store.moduleSettings(b, 1), QByteArray("grade 4"));
    // A module never written gives no value at all, which differs from an empty block.
    EXPECT_FALSE(store.moduleSettings(a, 4).has_value());
}
