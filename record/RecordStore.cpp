/*
 * Keeps learning records (profiles, sessions, answered items and a notebook of missed problems) in
 * an SQL database, with special care for SQLite files. open() checks the place and the existing
 * file, connects, tries a write, switches to WAL and then brings the schema up step by step; a
 * damaged file is renamed and a new one begun. Session, item and end reports run inside
 * runInTransaction(), where a worker returning false rolls the whole report back. Failures leave
 * their cause in m_lastError, m_lastNativeCode and m_refusedReport, which the result and reason
 * methods read afterwards. Converters have to be registered before open(), and a session has to be
 * written before its items and its end.
 */
#include "RecordStore.h"
#include "record/StoreText.h"

#include <QAtomicInt>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace record {

namespace {

// SQLite result codes the store tells apart (primary codes).
constexpr int kSqlitePerm = 3;
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
// Too big, constraint, mismatch and range are about the values being written, so
// lastWriteRefused() counts them as a refusal. The other codes of this list are the ones
// lastErrorIsTheFiles() puts down to the file.
constexpr int kSqliteTooBig = 18;
constexpr int kSqliteConstraint = 19;
constexpr int kSqliteMismatch = 20;
constexpr int kSqliteNoLfs = 22;
constexpr int kSqliteAuth = 23;
constexpr int kSqliteRange = 25;
constexpr int kSqliteNotADb = 26;

// Gives the resource folder of a driver's schema scripts: QSQLITE has the short name sqlite, while
// another driver's name is just lower-cased, so QPSQL leads to :/record/sql/qpsql/.
QString schemaFolder(const QString& driver)
{
    return QStringLiteral(":/record/sql/%1/")
        .arg(driver == QLatin1String("QSQLITE") ? QStringLiteral("sqlite") : driver.toLower());
}

// The schema steps of a driver, by number: 001_x.sql is version 1.
std::map<int, QString> schemaSteps(const QString& driver)
{
    // The map is ordered by number, which latestVersion() relies on to find the highest step and
    // expectedColumns() to replay the steps in sequence.
    std::map<int, QString> steps;
    const QDir folder(schemaFolder(driver));
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        // The part before the first underscore is read as a decimal number, so 012_x.sql is step
        // 12. Names without a positive number are passed over: 0 is the version of a database with
        // no step applied. Of two files with one number, the later name wins.
        bool ok = false;
        const int number = name.section(QLatin1Char('_'), 0, 0).toInt(&ok);
        if (ok && number > 0)
            steps[number] = folder.filePath(name);
    }
    return steps;
}

// Statements of a schema file: comment lines dropped, split at semicolons
// (the schema files keep semicolons out of their texts).
QStringList statementsOf(const QString& script)
{
    // Whole lines starting with two dashes are dropped before the split. A comment behind code on
    // the same line stays in the statement, so a semicolon in it would cut the statement in two.
    QStringList lines;
    for (const QString& line : script.split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines << line;
    // The SQLite driver runs one statement per exec(), hence the split. The empty piece behind the
    // last semicolon is left out.
    QStringList statements;
    for (const QString& part : lines.join(QLatin1Char('\n')).split(QLatin1Char(';')))
        if (!part.trimmed().isEmpty())
            statements << part.trimmed();
    return statements;
}

// No write permission bit at all, or no write access: read-only, also to the
// superuser.
bool readOnlyByMode(const QString& path)
{
    // A path that stat() cannot find gives false, so a file or folder still to be made is not
    // taken for read-only. The mode bits are looked at apart from access() because access() grants
    // the superuser a 0444 file.
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    return ::stat(name.constData(), &info) == 0
        && ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.constData(), W_OK) != 0);
}

// A WAL database nobody has open and nothing waits in: it can be read as it
// lies, without the -shm file a reader would otherwise make.
bool walWithoutSideFiles(const QString& path)
{
    // Bytes 18 and 19 of an SQLite header are the write and read format versions, and 2 in both
    // means WAL. A file shorter than 20 bytes, or one that cannot be opened, gives false.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    const QFileInfo wal(path + QStringLiteral("-wal"));
    // A missing and an empty -wal both mean nothing is waiting. With content in it the answer must
    // be false, since an immutable reader ignores the -wal and would miss those commits.
    return header.size() == 20 && header[18] == 2 && header[19] == 2
        && !QFileInfo::exists(path + QStringLiteral("-shm")) && (!wal.exists() || wal.size() == 0);
}

using TableColumns = std::map<QString, QStringList>;

// Every table's column names, in order.
TableColumns tableColumns(const QSqlDatabase& connection)
{
    // A failed list of names gives an empty map, the same as a database without tables.
    TableColumns tables;
    QSqlQuery names(connection);
    if (!names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                   "AND name NOT LIKE 'sqlite_%'")))
        return tables;
    // The names are collected first, so the walk over sqlite_master has ended before the first
    // table_info query starts.
    QStringList list;
    while (names.next())
        list << names.value(0).toString();
    for (const QString& table : list) {
        QSqlQuery info(connection);
        // The entry is made before its columns are asked for, so a table whose table_info fails is
        // still listed, with no columns, and judge() sees a difference instead of a missing table.
        QStringList& columns = tables[table];
        if (!info.exec(QStringLiteral("PRAGMA table_info(\"%1\")")
                           .arg(QString(table).replace(QLatin1Char('"'), QLatin1String("\"\"")))))
            continue;
        while (info.next())
            columns << info.value(1).toString();
    }
    return tables;
}

// An unreadable script comes back as an empty string and so as no statements. applyStep() opens
// its file itself because there an unreadable script has to fail the step.
QString readStep(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The tables the schema steps up to version make, from an empty database in
// memory: what a file of that version must have, whatever the steps say.
TableColumns expectedColumns(const QString& driver, int version)
{
    // The lock covers both the cache and the building of a missing entry, so two threads asking
    // for one version do not build it twice. The cache is keyed by version alone, which holds
    // because judge() is reached for SQLite stores only.
    static QMutex mutex;
    static std::map<int, TableColumns> known;
    const QMutexLocker lock(&mutex);
    if (const auto it = known.find(version); it != known.end())
        return it->second;
    static QAtomicInt counter;
    // Connection names are global to the process, and adding a name again would replace the
    // connection already using it, so each build gets a number of its own.
    const QString name = QStringLiteral("pebble-record-schema-%1").arg(counter.fetchAndAddRelaxed(1));
    TableColumns tables;
    {
        QSqlDatabase memory = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        memory.setDatabaseName(QStringLiteral(":memory:"));
        if (memory.open()) {
            // The results of the statements are not looked at; the columns found at the end are
            // what counts. Converters are not run here, since they change rows and this database
            // has none that matter to the comparison.
            for (const auto& [number, path] : schemaSteps(driver))
                if (number <= version)
                    for (const QString& statement : statementsOf(readStep(path)))
                        QSqlQuery(memory).exec(statement);
            tables = tableColumns(memory);
        }
        memory.close();
    }
    // The block above ends the memory handle first: Qt wants no QSqlDatabase object left on a
    // connection when it is removed.
    QSqlDatabase::removeDatabase(name);
    known[version] = tables;
    return tables;
}

// A negative number stands for "no value" and is stored as a typed NULL, while 0 is a real value:
// a score of -1 becomes NULL, a score of 0 stays 0.
QVariant orNull(int value) { return value < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(value); }

// The steps that rewrite stored texts, with the module whose converter they need.
const std::map<int, QString>& conversionSteps()
{
    // A step listed here does two things: reachableVersion() stops below it while the module has
    // no converter, and applyStep() runs convertStoredTexts() after its script.
    static const std::map<int, QString> steps = {{4, QString::fromLatin1(kColumn)}};
    return steps;
}

// A static inside a function is made at first use, so a registration from another static's
// constructor finds the map ready. The map has no lock, so registration must not run alongside an
// open() in another thread.
std::map<QString, StoredTextConverter>& converters()
{
    static std::map<QString, StoredTextConverter> registered;
    return registered;
}

// Every store gets its own connection name, so several stores, even on one file, live side by side
// without taking over each other's connection.
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("pebble-record-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

void registerStoredTextConverter(const QString& module, StoredTextConverter converter)
{
    // Registering a module a second time replaces its converter.
    converters()[module] = std::move(converter);
}

void registerStoredTextConverter(const QString& module, PlainTextConverter converter)
{
    // Wraps a converter for wide strings as one for StoredTexts: the texts are copied out,
    // converted, and copied back only after success, so a false answer leaves the caller's texts
    // as they were.
    registerStoredTextConverter(module, [convert = std::move(converter)](StoredTexts& texts) {
        std::wstring problem = texts.problem.toStdWString(), answer = texts.answer.toStdWString();
        std::vector<std::wstring> given;
        for (const QString& g : texts.given)
            given.push_back(g.toStdWString());
        if (!convert(problem, answer, given))
            return false;
        // The list of given answers is emptied and refilled from the converted one, so its length
        // may differ from before.
        texts = {QString::fromStdWString(problem), QString::fromStdWString(answer), {}};
        for (const std::wstring& g : given)
            texts.given << QString::fromStdWString(g);
        return true;
    });
}

StoreConfig StoreConfig::sqliteFile(const QString& path)
{
    StoreConfig config;
    config.database = path;
    return config;
}

// Only picks a connection name; nothing is opened until open() or openForReading() is called.
RecordStore::RecordStore(StoreConfig config) : m_config(std::move(config)), m_connection(nextConnectionName()) {}

RecordStore::~RecordStore() { close(); }

// The false keeps Qt from opening a closed connection as a side effect of looking it up, so
// isOpen() on the result tells the true state.
QSqlDatabase RecordStore::db() const { return QSqlDatabase::database(m_connection, false); }

// Can be called at any time, also on a store that was never opened. The last error and the
// set-aside path are kept, so a caller can close first and still report why.
void RecordStore::close()
{
    m_version = 0;
    if (QSqlDatabase::contains(m_connection)) {
        db().close();
        // Queries on the connection have to be gone or reset by now, which is why
        // openMigratedCopy() empties its query before it calls close().
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_open = false;
}

// SQLite may report an extended code whose low byte is the primary one: 2067, a broken UNIQUE
// rule, gives 2067 & 0xFF = 19, the constraint code. An error without a numeric code is kept as 0.
void RecordStore::fail(const QSqlError& error)
{
    m_lastError = error.text();
    m_lastNativeCode = error.nativeErrorCode().toInt() & 0xFF;
}

bool RecordStore::exec(QSqlQuery& query)
{
    if (query.exec())
        return true;
    fail(query.lastError());
    return false;
}

bool RecordStore::execScript(const QString& script)
{
    // Stops at the first failing statement and undoes nothing itself. The schema steps are whole
    // or absent because migrateTo() calls this inside a transaction.
    for (const QString& statement : statementsOf(script)) {
        QSqlQuery query(db());
        if (!query.exec(statement)) {
            fail(query.lastError());
            return false;
        }
    }
    return true;
}

// Runs work between a begin and a commit, and rolls back when work returns false or the commit
// fails. Work must not call a method that uses runInTransaction() itself, because SQLite refuses a
// BEGIN inside an open transaction; that is why the write... helpers are separate from the public
// methods.
bool RecordStore::runInTransaction(const std::function<bool()>& work)
{
    // The marks of an earlier report are wiped first, so that what lastWriteRefused() and the
    // others say afterwards is about this run.
    m_lastError.clear();
    m_lastNativeCode = 0;
    m_refusedReport = false;
    m_removedProfile = false;
    QSqlQuery begin(db());
    // IMMEDIATE takes the write lock first, so two programs on one file wait
    // for each other (busy timeout) instead of failing half-way.
    const bool begun = m_config.isSqlite() ? begin.exec(QStringLiteral("BEGIN IMMEDIATE")) : db().transaction();
    if (!begun) {
        fail(m_config.isSqlite() ? begin.lastError() : db().lastError());
        return false;
    }
    if (work() && db().commit())
        return true;
    // A commit error is noted only where work left no message, so the first cause is not covered
    // by a later one. It has to be read before the rollback, which may change the connection's
    // last error.
    if (db().lastError().isValid() && m_lastError.isEmpty())
        fail(db().lastError());
    db().rollback();
    return false;
}

// A write that changes nothing, rolled back: the driver opens a file it may
// not write without complaint, so trying is the one sure way to know.
bool RecordStore::writable(int version)
{
    QSqlQuery begin(db());
    // Another program holding the write lock fails here with busy once the timeout is over, and
    // closeFailing() then turns that into Locked.
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        fail(begin.lastError());
        return false;
    }
    // The file gets the number it already has, so a version 3 file is written as 3 again. The
    // rollback follows whether or not this worked, so no transaction stays open.
    const bool ok = writeVersion(version);
    QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
    return ok;
}

bool RecordStore::configureConnection()
{
    if (!m_config.isSqlite())
        return true;
    // These settings belong to the connection and not to the file, so each new connection needs
    // them. They must be made outside a transaction, because SQLite ignores foreign_keys inside
    // one. With WAL, NORMAL may lose the last commits in a power cut but keeps the file
    // consistent.
    return execScript(QStringLiteral("PRAGMA busy_timeout = %1;"
                                     "PRAGMA foreign_keys = ON;"
                                     "PRAGMA synchronous = NORMAL")
                          .arg(m_config.busyTimeoutMs));
}

int RecordStore::latestVersion(const QString& driver)
{
    // The highest number found counts, and a driver without scripts gives 0.
    const auto steps = schemaSteps(driver);
    return steps.empty() ? 0 : steps.rbegin()->first;
}

// Returns -1 when an SQLite file cannot be asked, which open() treats as a failure to classify. A
// new SQLite file reads 0. On a server a missing schema_version table or an empty one also reads
// 0, so migration starts from step 1 there.
int RecordStore::schemaVersion()
{
    QSqlQuery query(db());
    if (m_config.isSqlite()) {
        if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
            fail(query.lastError());
            return -1;
        }
        return query.value(0).toInt();
    }
    // Server databases keep the number in a table of their own.
    if (!query.exec(QStringLiteral("SELECT version FROM schema_version")))
        return 0;
    return query.next() ? query.value(0).toInt() : 0;
}

bool RecordStore::writeVersion(int version)
{
    QSqlQuery query(db());
    if (m_config.isSqlite())
        return query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)) || (fail(query.lastError()), false);
    query.prepare(QStringLiteral("UPDATE schema_version SET version = ?"));
    query.addBindValue(version);
    return exec(query);
}

// Returns false for a number that has no script. Since migrateTo() asks for the current version
// plus one, the scripts must be numbered without gaps: with only 001 and 003 a file would stop at
// 1.
bool RecordStore::applyStep(int version)
{
    const auto steps = schemaSteps(m_config.driver);
    const auto step = steps.find(version);
    if (step == steps.end())
        return false;
    QFile file(step->second);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString script = QString::fromUtf8(file.readAll());
    const bool converts = conversionSteps().count(version) > 0;
    // The order counts: the script shapes the tables, then texts are converted, then learning
    // states are rebuilt from them, and the version is written last. All of it lies in
    // migrateTo()'s transaction, so a failure on the way leaves the old tables with the old
    // number.
    return execScript(script) && (!converts || convertStoredTexts())
        && (version != kLearningVersion || rebuildStatesOf(std::nullopt)) && writeVersion(version);
}

// Every row of the modules that have a converter, items and notebook alike.
bool RecordStore::convertStoredTexts()
{
    // Every registered converter runs, not just the one named for the step in conversionSteps().
    for (const auto& [module, convert] : converters()) {
        QSqlQuery items(db());
        items.prepare(QStringLiteral("SELECT i.id, i.problem, i.answer, i.given FROM items i "
                                     "JOIN sessions s ON s.id = i.session_id WHERE s.module = ?"));
        items.addBindValue(module);
        QSqlQuery notes(db());
        notes.prepare(QStringLiteral("SELECT id, problem, answer, wrong_answers FROM notebook WHERE module = ?"));
        notes.addBindValue(module);
        if (!exec(items) || !exec(notes))
            return false;
        // Both result sets have the order id, problem, answer, list, and both updates bind
        // problem, answer, list, id. A changed SELECT or UPDATE has to keep to this.
        const auto rewrite = [&](QSqlQuery& rows, const QString& update) {
            while (rows.next()) {
                StoredTexts texts{rows.value(1).toString(), rows.value(2).toString(),
                                  fromJsonList(rows.value(3).toString())};
                // False from a converter means the row stays as it is; it is not an error and the
                // walk goes on.
                if (!convert(texts))
                    continue;
                QSqlQuery query(db());
                query.prepare(update);
                query.addBindValue(texts.problem);
                query.addBindValue(texts.answer);
                query.addBindValue(jsonList(texts.given));
                query.addBindValue(rows.value(0));
                if (!exec(query))
                    return false;
            }
            return true;
        };
        // Two notebook rows may now read the same: the newer miss is kept.
        if (!rewrite(items, QStringLiteral("UPDATE items SET problem = ?, answer = ?, given = ? WHERE id = ?"))
            || !rewrite(notes,
                        QStringLiteral("UPDATE OR REPLACE notebook SET problem = ?, answer = ?, "
                                       "wrong_answers = ? WHERE id = ?")))
            return false;
    }
    return true;
}

// The newest version this program can bring the file to now: a step that
// rewrites a module's texts waits for the module's converter.
int RecordStore::reachableVersion(int wanted) const
{
    // The map runs upwards, so the lowest blocked step decides. Without the converter for step 4,
    // a wanted 5 gives 3, while a wanted 3 is returned as it is.
    for (const auto& [version, module] : conversionSteps())
        if (version <= wanted && !converters().count(module))
            return version - 1;
    return wanted;
}

// Each step in a transaction that holds the write lock before it reads the
// version: two copies starting together on a new file take turns.
bool RecordStore::migrateTo(int version)
{
    // Each pass applies at most one step, and the last one just finds the version reached: going
    // from 0 to 2 takes three transactions. If a step fails, the ones before it stay committed and
    // the next open() goes on from there.
    for (;;) {
        bool done = false;
        const bool ok = runInTransaction([&] {
            // The version is read anew in each pass, as another copy may have applied a step in
            // between. A file already past the wanted version counts as done and is not taken
            // back.
            const int current = schemaVersion();
            if (current < 0)
                return false;
            done = current >= version;
            return done || applyStep(current + 1);
        });
        if (!ok)
            return false;
        if (done)
            return true;
    }
}

// Tells a report whose content was turned down from one that could not reach the file. The store's
// own refusals, such as an item without its session, come first because they apply to server
// databases too, where the SQLite codes mean nothing.
bool RecordStore::lastWriteRefused() const
{
    if (m_refusedReport)
        return true;
    if (!m_config.isSqlite())
        return false;
    switch (m_lastNativeCode) {
    case kSqliteTooBig:
    case kSqliteConstraint:
    case kSqliteMismatch:
    case kSqliteRange:
        return true;
    default:
        return false;
    }
}

bool RecordStore::lastErrorIsTheFiles() const
{
    // Error numbers of other databases are not interpreted; there a connection that is no longer
    // open is the one sign used.
    if (!m_config.isSqlite())
        return !db().isOpen();
    switch (m_lastNativeCode) {
    case kSqlitePerm:
    case kSqliteBusy:
    case kSqliteLocked:
    case kSqliteReadOnly:
    case kSqliteIoErr:
    case kSqliteCorrupt:
    case kSqliteFull:
    case kSqliteCantOpen:
    case kSqliteNoLfs:
    case kSqliteAuth:
    case kSqliteNotADb:
        return true;
    default:
        // A code not listed above is put down to the file only while the store is not open; on an
        // open store it is taken for a fault of the statement or its data.
        return !m_open || !db().isOpen();
    }
}

bool RecordStore::lastErrorIsDamage() const
{
    // These are the same two codes that classifyFailure() answers with SetAside.
    return m_lastNativeCode == kSqliteCorrupt || m_lastNativeCode == kSqliteNotADb;
}

QString RecordStore::lastReason() const
{
    // Asked before the code, because checkPlace() reports a folder or a FIFO with the "cannot
    // open" code, whose text would be less exact.
    if (m_notAFile)
        return QStringLiteral("它不是一个普通文件");
    return describeSqliteCode(m_lastNativeCode);
}

QString describeSqliteCode(int primaryCode)
{
    switch (primaryCode) {
    case kSqliteBusy:
    case kSqliteLocked:
        return QStringLiteral("文件正被另一个程序占用");
    case kSqliteReadOnly:
        return QStringLiteral("文件或它所在的文件夹是只读的");
    case kSqlitePerm:
    case kSqliteAuth:
        return QStringLiteral("没有读写这个文件的权限");
    case kSqliteFull:
        return QStringLiteral("磁盘已满");
    case kSqliteIoErr:
        return QStringLiteral("读写磁盘时出错");
    case kSqliteCorrupt:
    case kSqliteNotADb:
        return QStringLiteral("文件已损坏");
    case kSqliteCantOpen:
        return QStringLiteral("无法打开文件");
    case kSqliteNoLfs:
    case kSqliteTooBig:
        return QStringLiteral("文件太大");
    // The code is still 0 when the store itself turned a report down without SQLite failing, for
    // example an item whose session is not there.
    case 0:
        return QStringLiteral("写入的内容与文件里的表格不符");
    default:
        // Constraint, mismatch and range errors end up here, so a broken constraint is shown with
        // the number 19.
        return QStringLiteral("数据库出错（代码 %1）").arg(primaryCode);
    }
}

// Turns the last code into a result. SetAside is only a proposal here, and each caller settles it:
// open() renames the file, checkFailure() makes it Damaged and closeFailing() makes it Failed.
OpenResult RecordStore::classifyFailure() const
{
    switch (m_lastNativeCode) {
    case kSqliteBusy:
    case kSqliteLocked:
        return OpenResult::Locked;
    case kSqliteReadOnly:
    case kSqlitePerm:
        return OpenResult::ReadOnly;
    case kSqliteCorrupt:
    case kSqliteNotADb:
        return OpenResult::SetAside;
    case kSqliteCantOpen:
    default:
        return OpenResult::Failed;
    }
}

// A negative upToVersion means the newest schema; a number from 0 up limits the migration to that
// version. The store is usable after Ok and also after SetAside, when a new file has been begun in
// place of the damaged one.
OpenResult RecordStore::open(int upToVersion)
{
    close();
    m_lastError.clear();
    m_lastNativeCode = 0;
    if (!QSqlDatabase::isDriverAvailable(m_config.driver)) {
        m_lastError = QStringLiteral("no %1 driver").arg(m_config.driver);
        return OpenResult::Failed;
    }
    if (m_config.isSqlite()) {
        const QFileInfo file(m_config.database);
        if (const OpenResult usable = checkPlace(file); usable != OpenResult::Ok)
            return usable;
        // A missing or empty file has nothing to judge: SQLite takes it as a new database of
        // version 0.
        if (file.exists() && file.size() > 0) {
            const OpenResult checked = checkExisting();
            if (checked == OpenResult::Damaged)
                return setAside(upToVersion);
            if (checked != OpenResult::Ok)
                return checked;
        }
        if (const OpenResult refused = refuseWhenReadOnlyByMode(); refused != OpenResult::Ok)
            return refused;
        // SQLite makes a missing file but not a missing folder. The result is not checked here,
        // since a folder that could not be made shows as a failure to open the connection.
        QDir().mkpath(file.absolutePath());
    }
    const QString options = m_config.isSqlite() ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_config.busyTimeoutMs)
                                                : m_config.options;
    if (!openConnection(m_connection, m_config.database, options))
        return OpenResult::Failed;
    // A failed setup of the connection and an unreadable version are handled alike, through -1.
    const int version = configureConnection() ? schemaVersion() : -1;
    if (version < 0) {
        const OpenResult why = classifyFailure();
        close();
        // Damage can still come to light here after checkExisting() passed the file. The
        // connection has been closed by now, so the file can be renamed.
        return why == OpenResult::SetAside ? setAside(upToVersion) : why;
    }
    const int latest = upToVersion >= 0 ? upToVersion : latestVersion(m_config.driver);
    // Compared with the newest known step and not with upToVersion: with steps up to 6, a version
    // 5 file opened with a limit of 3 is not Newer and simply stays at 5.
    if (version > latestVersion(m_config.driver)) {
        m_lastError = QStringLiteral("schema version %1 is newer than %2").arg(version).arg(latest);
        close();
        return OpenResult::Newer;
    }
    // The trial write comes before the switch to WAL, because that switch is the first lasting
    // change to an existing file.
    if (m_config.isSqlite() && !writable(version))
        return closeFailing();
    if (m_config.isSqlite() && !switchToWal())
        return closeFailing();
    // The larger number wins, so a file is not asked to go below its own version: a version 4 file
    // whose reachable version is 3 stays at 4.
    if (!migrateTo(std::max(version, reachableVersion(latest))))
        return closeFailing();
    // Read back from the file, since a step may have waited for its converter or another copy may
    // have gone further.
    m_version = schemaVersion();
    rememberFile();
    m_open = true;
    return OpenResult::Ok;
}

// Two copies opening a new file together both ask for WAL; the one asking
// second may be told "busy" at once, without the busy timeout.
bool RecordStore::switchToWal()
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QSqlQuery wal(db());
        if (wal.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            return true;
        fail(wal.lastError());
        // Only "busy" is worth another try; every other error ends the wait at once. The time is
        // counted from the first try, so the whole wait is about one busy timeout, taken in pauses
        // of 5 ms.
        if (m_lastNativeCode != kSqliteBusy || waited.elapsed() > m_config.busyTimeoutMs)
            return false;
        QThread::msleep(5);
    }
}

OpenResult RecordStore::closeFailing()
{
    // Damage met this late, after the file was judged sound and its version read, is not answered
    // by renaming; it is reported as Failed and the file stays where it is.
    const OpenResult why = classifyFailure();
    close();
    return why == OpenResult::SetAside ? OpenResult::Failed : why;
}

// Never let the driver make a file where one cannot be read, nor open a
// FIFO or a folder (reading one would wait for ever).
OpenResult RecordStore::checkPlace(const QFileInfo& file)
{
    // A path with nothing there passes, since open() may create the file. The codes are set by
    // hand because no driver has been asked yet, and lastReason() needs them for its text.
    if (file.exists() && !file.isFile()) {
        m_lastError = QStringLiteral("not a regular file");
        m_lastNativeCode = kSqliteCantOpen;
        m_notAFile = true;
        return OpenResult::Failed;
    }
    m_notAFile = false;
    if (file.exists() && !file.isReadable()) {
        m_lastError = QStringLiteral("the file cannot be read");
        m_lastNativeCode = kSqlitePerm;
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

bool RecordStore::openConnection(const QString& name, const QString& database, const QString& options)
{
    QSqlDatabase connection = QSqlDatabase::addDatabase(m_config.driver, name);
    connection.setDatabaseName(database);
    connection.setHostName(m_config.host);
    connection.setPort(m_config.port);
    connection.setUserName(m_config.user);
    connection.setPassword(m_config.password);
    connection.setConnectOptions(options);
    if (connection.open())
        return true;
    // The error is taken while the connection still exists. The handle is then replaced by an
    // empty one, so that no object uses the connection when it is removed.
    fail(connection.lastError());
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    return false;
}

// Judges an existing file on a connection of its own that cannot write, so
// a damaged file is set aside exactly as it was found.
OpenResult RecordStore::checkExisting()
{
    struct stat info {};
    // The inode is noted before the file is looked at, so setAside() can tell whether the judged
    // file is still the one lying there. 0 means it could not be read, and the comparison is then
    // left out.
    m_checkedInode = ::stat(QFile::encodeName(m_config.database).constData(), &info) == 0 ? quint64(info.st_ino) : 0;
    const QString name = m_connection + QStringLiteral("-check");
    if (!openConnection(name, m_config.database,
                        QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(m_config.busyTimeoutMs)))
        return checkFailure();
    // The result is declared outside the block, while the handle given to judge() ends with it, so
    // the check connection is free when it is removed.
    OpenResult result;
    {
        int version = 0;
        result = judge(QSqlDatabase::database(name, false), version);
        if (result == OpenResult::Newer)
            result = OpenResult::Ok; // told by the writing connection, which reads the same number
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

OpenResult RecordStore::checkFailure()
{
    // Nothing has been renamed at this point, so the proposal to set the file aside is handed on
    // as plain Damaged, which open() then acts on and openForReading() just returns.
    const OpenResult why = classifyFailure();
    return why == OpenResult::SetAside ? OpenResult::Damaged : why;
}

// The version, quick_check and every table's columns against what the schema
// steps up to that version make.
OpenResult RecordStore::judge(QSqlDatabase connection, int& version)
{
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        fail(query.lastError());
        return checkFailure();
    }
    version = query.value(0).toInt();
    // Checked before the columns, as there are no steps here from which the tables of a later
    // version could be worked out.
    if (version > latestVersion(m_config.driver))
        return OpenResult::Newer;
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        fail(query.lastError());
        return checkFailure();
    }
    QStringList problems;
    while (query.next())
        problems << query.value(0).toString();
    // A sound file gives exactly one row, "ok", and anything else, even no row at all, counts as
    // damage. The query itself succeeded, so the code for a corrupt file is set by hand.
    if (problems != QStringList{QStringLiteral("ok")}) {
        m_lastError = QStringLiteral("quick_check: %1").arg(problems.join(QLatin1String("; ")));
        m_lastNativeCode = kSqliteCorrupt;
        return OpenResult::Damaged;
    }
    query.finish();
    const auto expected = expectedColumns(m_config.driver, version);
    const auto found = tableColumns(connection);
    // Names and order of the columns must match for each expected table; additional tables in the
    // file are not looked at. For version 0 nothing is expected.
    for (const auto& [table, columns] : expected) {
        const auto it = found.find(table);
        if (it == found.end() || it->second != columns) {
            m_lastError = QStringLiteral("table %1 has columns (%2), expected (%3)")
                              .arg(table, it == found.end() ? QString() : it->second.join(QLatin1Char(',')),
                                   columns.join(QLatin1Char(',')));
            m_lastNativeCode = kSqliteCorrupt;
            return OpenResult::Damaged;
        }
    }
    return OpenResult::Ok;
}

// No write permission bit at all means read-only, also to the superuser;
// the same for the folder, where the journal files would be made.
OpenResult RecordStore::refuseWhenReadOnlyByMode()
{
    const QFileInfo file(m_config.database);
    // For a file that does not exist yet the folder alone decides, and a folder still to be made
    // passes, since mkpath() follows in open().
    if ((file.exists() && readOnlyByMode(file.filePath())) || readOnlyByMode(file.absolutePath())) {
        m_lastError = QStringLiteral("attempt to write a readonly database");
        m_lastNativeCode = kSqliteReadOnly;
        return OpenResult::ReadOnly;
    }
    return OpenResult::Ok;
}

// Unreadable as a database: kept for whoever can rescue it (with its journal
// files, byte for byte), and a new one begun. A file another copy has set
// aside and begun anew meanwhile is not touched.
OpenResult RecordStore::setAside(int upToVersion)
{
    close();
    const quint64 checked = m_checkedInode;
    struct stat info {};
    const QByteArray name = QFile::encodeName(m_config.database);
    // A vanished file or another inode means the damaged file is no longer at this path, so
    // whatever lies there now is opened from the start and judged by itself.
    if (::stat(name.constData(), &info) != 0 || (checked != 0 && quint64(info.st_ino) != checked))
        return open(upToVersion);
    m_setAside = m_config.database + QStringLiteral(".damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The name is exact to the second, so a second damaged file within the same second gets the
    // milliseconds added.
    if (QFileInfo::exists(m_setAside))
        m_setAside += QStringLiteral("-%1").arg(QDateTime::currentMSecsSinceEpoch() % 1000);
    if (!QFile::rename(m_config.database, m_setAside)) {
        m_lastError = QStringLiteral("the damaged file could not be renamed");
        m_lastNativeCode = kSqliteReadOnly;
        m_setAside.clear();
        return OpenResult::ReadOnly;
    }
    // The journal files go along under matching names, as a -wal left behind would lie beside a
    // new database it does not belong to. Either may be absent, so the results are not checked.
    for (const char* side : {"-wal", "-shm"})
        QFile::rename(m_config.database + QLatin1String(side), m_setAside + QLatin1String(side));
    // Opening the new file may itself run into setAside() and put another path in the member; the
    // path of this file is the one to be reported.
    const QString setAsidePath = m_setAside;
    const OpenResult fresh = open(upToVersion);
    m_setAside = setAsidePath;
    // A good open is reported as SetAside so that the caller can tell the user, but the store is
    // open and can be written.
    return fresh == OpenResult::Ok ? OpenResult::SetAside : fresh;
}

void RecordStore::rememberFile()
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(m_config.database);
    if (m_config.isSqlite() && ::stat(name.constData(), &info) == 0) {
        m_device = quint64(info.st_dev);
        m_inode = quint64(info.st_ino);
    }
}

bool RecordStore::fileReplaced() const
{
    // Nothing to compare on a server or while closed.
    if (!m_config.isSqlite() || !m_open)
        return false;
    struct stat info {};
    const QByteArray name = QFile::encodeName(m_config.database);
    // An inode number is unique only within its device, so both are compared. A file deleted or
    // moved away also counts as replaced: the open connection would go on writing to a file no
    // longer found under this path.
    return ::stat(name.constData(), &info) != 0 || quint64(info.st_dev) != m_device || quint64(info.st_ino) != m_inode;
}

void RecordStore::setBusyTimeout(int ms)
{
    // Kept in the configuration for later opens and for the wait in switchToWal(); a connection
    // already open is told at once.
    m_config.busyTimeoutMs = ms;
    if (m_open && m_config.isSqlite())
        QSqlQuery(db()).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

OpenResult RecordStore::openForReading()
{
    close();
    m_lastError.clear();
    m_lastNativeCode = 0;
    // Server databases have no reading mode of their own here, and for a missing driver open()
    // gives the proper message.
    if (!m_config.isSqlite() || !QSqlDatabase::isDriverAvailable(m_config.driver))
        return open();
    const QFileInfo file(m_config.database);
    // Reading must not create anything, so a missing file is an error here, unlike in open().
    if (!file.exists()) {
        m_lastError = QStringLiteral("no such file");
        m_lastNativeCode = kSqliteCantOpen;
        return OpenResult::Failed;
    }
    if (const OpenResult usable = checkPlace(file); usable != OpenResult::Ok)
        return usable;
    // mode=ro still needs the -shm file of a WAL database; on read-only media
    // there is none and nobody else writes, so the file is read as it lies.
    const QString uri = QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded);
    // The path in the URI is fully encoded, so a question mark or hash in a file name is not taken
    // for the start of the query part that the mode below adds.
    const QString options
        = QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(m_config.busyTimeoutMs);
    OpenResult result = OpenResult::Failed;
    int version = 0;
    // In both cases the file is read as immutable, without locks and without side files: a folder
    // that cannot be written has no place for a -shm, and a WAL file at rest needs none.
    const bool asItLies = readOnlyByMode(file.absolutePath()) || walWithoutSideFiles(file.absoluteFilePath());
    const QStringList modes = asItLies ? QStringList{QStringLiteral("?immutable=1")}
                                       : QStringList{QStringLiteral("?mode=ro"), QStringLiteral("?immutable=1")};
    for (const QString& mode : modes) {
        if (!openConnection(m_connection, uri + mode, options))
            continue;
        result = judge(db(), version);
        // These three are verdicts on the content, which another mode would not change. Any other
        // failure, such as a lock or a file that cannot be opened, closes the connection and lets
        // the next mode try.
        if (result == OpenResult::Ok || result == OpenResult::Damaged || result == OpenResult::Newer)
            break;
        close();
    }
    if (result != OpenResult::Ok) {
        close();
        return result;
    }
    // Compared with what can be reached now, so a file held back by a missing converter is read
    // directly instead of being copied for nothing.
    if (version < reachableVersion(latestVersion(m_config.driver)))
        return openMigratedCopy();
    m_version = version;
    m_open = true;
    return OpenResult::Ok;
}

// An older file is read through a copy brought up to date in a temporary
// folder; the file itself stays as it is.
OpenResult RecordStore::openMigratedCopy()
{
    // Held in a member because QTemporaryDir deletes its folder when destroyed, and the copy must
    // last as long as the store reads from it.
    m_copyFolder = std::make_unique<QTemporaryDir>();
    const QString copy = m_copyFolder->filePath(QStringLiteral("record.sqlite"));
    QSqlQuery vacuum(db());
    vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
    vacuum.addBindValue(copy);
    if (!m_copyFolder->isValid() || !exec(vacuum)) {
        vacuum = QSqlQuery();
        close();
        return OpenResult::Failed;
    }
    // The query still holds the connection, so it is emptied before close() removes it; the
    // failing branch does the same.
    vacuum = QSqlQuery();
    close();
    const QString file = m_config.database;
    // The configuration points at the copy just while open() runs, so checks, migration and writes
    // all fall on the copy. Afterwards config() names the user's own file again.
    m_config.database = copy;
    const OpenResult result = open();
    m_config.database = file;
    return result;
}

// ---- profiles ----

std::vector<Profile> RecordStore::profiles()
{
    // A failed query gives the same empty list as a database without profiles. The order by id
    // makes the first entry the one startingProfile() falls back on.
    std::vector<Profile> list;
    QSqlQuery query(db());
    query.prepare(QStringLiteral("SELECT id, uuid, name FROM profiles ORDER BY id"));
    if (!exec(query))
        return list;
    while (query.next())
        list.push_back({query.value(0).toLongLong(), QUuid(query.value(1).toString()), query.value(2).toString()});
    return list;
}

// Empty both for an unknown uuid and for a failed query; only the latter leaves an error text.
std::optional<qint64> RecordStore::profileId(const QUuid& uuid)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("SELECT id FROM profiles WHERE uuid = ?"));
    query.addBindValue(uuidText(uuid));
    if (exec(query) && query.next())
        return query.value(0).toLongLong();
    return std::nullopt;
}

std::optional<qint64> RecordStore::sessionId(const QUuid& uuid)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("SELECT id FROM sessions WHERE uuid = ?"));
    query.addBindValue(uuidText(uuid));
    if (exec(query) && query.next())
        return query.value(0).toLongLong();
    return std::nullopt;
}

std::optional<Profile> RecordStore::ensureProfile(const QUuid& uuid, const QString& name)
{
    m_removedProfile = false;
    // A profile already stored is returned with the name passed in; the stored name is neither
    // read nor changed.
    if (auto id = profileId(uuid))
        return Profile{*id, uuid, name};
    // A late report for a removed profile must not bring it back, so it is refused, and
    // m_removedProfile tells this case from other refusals.
    if (isRemoved(uuid)) {
        m_lastError = QStringLiteral("profile %1 has been removed").arg(uuidText(uuid));
        m_refusedReport = true;
        m_removedProfile = true;
        return std::nullopt;
    }
    QSqlQuery query(db());
    query.prepare(QStringLiteral("INSERT INTO profiles (uuid, name, created_at) VALUES (?, ?, ?)"));
    query.addBindValue(uuidText(uuid));
    query.addBindValue(name);
    query.addBindValue(isoUtc(QDateTime::currentDateTimeUtc()));
    if (!exec(query))
        return std::nullopt;
    return Profile{query.lastInsertId().toLongLong(), uuid, name};
}

// Picks the profile to start with: the last used, else the one the caller knows, else the one with
// the lowest id, else a new one. Choice and creation share one transaction, so two copies starting
// on a new file do not each create a profile.
std::optional<Profile> RecordStore::startingProfile(const Profile& known, const QString& defaultName)
{
    std::optional<Profile> chosen;
    const bool ok = runInTransaction([&] {
        const auto all = profiles();
        const auto find = [&](const QUuid& uuid) -> std::optional<Profile> {
            // A null uuid matches nothing, which covers lastProfile() finding no entry.
            for (const Profile& p : all)
                if (p.uuid == uuid && !uuid.isNull())
                    return p;
            return std::nullopt;
        };
        chosen = find(lastProfile());
        if (!chosen)
            chosen = find(known.uuid);
        if (!chosen && !all.empty())
            chosen = all.front();
        if (chosen)
            return true;
        // The caller's own profile is created anew under its uuid, unless that uuid was removed
        // earlier; then a fresh uuid and the default name are used.
        const bool keepKnown = !known.uuid.isNull() && !isRemoved(known.uuid);
        chosen = keepKnown ? ensureProfile(known.uuid, known.name) : ensureProfile(QUuid::createUuid(), defaultName);
        return chosen && setLastProfile(chosen->uuid);
    });
    return ok ? chosen : std::nullopt;
}

// The copy writing a session is kept in meta ("open_session:<uuid>") from
// its first report to its end.
int RecordStore::closeInterrupted(const std::function<bool(const QString& writer)>& stillWriting)
{
    int closed = 0;
    runInTransaction([&] {
        // The outer join keeps sessions that have no writer mark; their value is NULL and they are
        // closed without asking stillWriting.
        QSqlQuery open(db());
        if (!open.exec(QStringLiteral("SELECT s.id, m.value FROM sessions s LEFT JOIN meta m "
                                      "ON m.key = 'open_session:' || s.uuid WHERE s.ended_at IS NULL"))) {
            fail(open.lastError());
            return false;
        }
        // The ids are gathered and the query finished before the updates touch the same table.
        // stillWriting is called with the write lock held, so it should answer quickly and not
        // write through this store.
        std::vector<qint64> gone;
        while (open.next())
            if (open.value(1).isNull() || !stillWriting(open.value(1).toString()))
                gone.push_back(open.value(0).toLongLong());
        open.finish();
        for (const qint64 id : gone) {
            QSqlQuery end(db());
            // The end is set to the time of the last answer, or to the start for a session without
            // items, and not to the present, which may be much later.
            end.prepare(QStringLiteral("UPDATE sessions SET outcome = 'interrupted', ended_at = "
                                       "COALESCE((SELECT MAX(answered_at) FROM items WHERE session_id = ?), "
                                       "started_at) WHERE id = ? AND ended_at IS NULL"));
            end.addBindValue(id);
            end.addBindValue(id);
            if (!exec(end))
                return false;
            closed += end.numRowsAffected();
        }
        QSqlQuery clean(db());
        // The prefix open_session: has 13 characters and substr() counts from 1, so the uuid
        // starts at 14. The underscore is escaped because LIKE would take it for any character.
        // Marks of sessions that have ended or are gone are removed.
        clean.prepare(QStringLiteral("DELETE FROM meta WHERE key LIKE 'open\\_session:%' ESCAPE '\\' AND "
                                     "substr(key, 14) NOT IN (SELECT uuid FROM sessions WHERE ended_at IS NULL)"));
        return exec(clean);
    });
    return closed;
}

bool RecordStore::renameProfile(const QUuid& uuid, const QString& name)
{
    QSqlQuery query(db());
    // Clearing synced_at marks the row as changed since it was last sent, as writeItem() does for
    // a changed item.
    query.prepare(QStringLiteral("UPDATE profiles SET name = ?, synced_at = NULL WHERE uuid = ?"));
    query.addBindValue(name);
    query.addBindValue(uuidText(uuid));
    return exec(query) && query.numRowsAffected() == 1;
}

bool RecordStore::removeProfile(const QUuid& uuid)
{
    // Deletion and the entry in removed_profiles go together, because ensureProfile() relies on
    // that entry to refuse later reports. An unknown uuid gives false and leaves no entry.
    return runInTransaction([&] {
        QSqlQuery query(db());
        query.prepare(QStringLiteral("DELETE FROM profiles WHERE uuid = ?"));
        query.addBindValue(uuidText(uuid));
        if (!exec(query) || query.numRowsAffected() != 1)
            return false;
        QSqlQuery mark(db());
        mark.prepare(QStringLiteral("INSERT OR REPLACE INTO removed_profiles (uuid, removed_at) VALUES (?, ?)"));
        mark.addBindValue(uuidText(uuid));
        mark.addBindValue(isoUtc(QDateTime::currentDateTimeUtc()));
        return exec(mark);
    });
}

bool RecordStore::isRemoved(const QUuid& uuid)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("SELECT 1 FROM removed_profiles WHERE uuid = ?"));
    query.addBindValue(uuidText(uuid));
    return exec(query) && query.next();
}

std::optional<QByteArray> RecordStore::moduleSettings(const QUuid& profile, int module)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("SELECT ps.block FROM profile_settings ps JOIN profiles p ON p.id = ps.profile_id "
                                 "WHERE p.uuid = ? AND ps.module = ?"));
    query.addBindValue(uuidText(profile));
    query.addBindValue(module);
    if (exec(query) && query.next())
        return query.value(0).toByteArray();
    return std::nullopt;
}

bool RecordStore::setModuleSettings(const QUuid& profile, int module, const QByteArray& block)
{
    return runInTransaction([&] {
        // Settings do not create a profile, unlike a session report: an unknown uuid is refused,
        // and m_removedProfile says whether it had been removed.
        const auto id = profileId(profile);
        if (!id) {
            m_lastError = QStringLiteral("no profile %1").arg(uuidText(profile));
            m_refusedReport = true;
            m_removedProfile = isRemoved(profile);
            return false;
        }
        QSqlQuery query(db());
        // One row is kept for each profile and module; saving again overwrites the block and its
        // time.
        query.prepare(QStringLiteral("INSERT INTO profile_settings (profile_id, module, block, saved_at) "
                                     "VALUES (?, ?, ?, ?) ON CONFLICT (profile_id, module) DO UPDATE SET "
                                     "block = excluded.block, saved_at = excluded.saved_at"));
        query.addBindValue(*id);
        query.addBindValue(module);
        query.addBindValue(block);
        query.addBindValue(isoUtc(QDateTime::currentDateTimeUtc()));
        return exec(query);
    });
}

// Gives 0 for an unknown profile and for a failed query alike, as sessionCount() does.
int RecordStore::itemCount(const QUuid& profile)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM items i JOIN sessions s ON s.id = i.session_id "
                                 "JOIN profiles p ON p.id = s.profile_id WHERE p.uuid = ?"));
    query.addBindValue(uuidText(profile));
    return exec(query) && query.next() ? query.value(0).toInt() : 0;
}

int RecordStore::sessionCount(const QUuid& profile)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM sessions s JOIN profiles p ON p.id = s.profile_id "
                                 "WHERE p.uuid = ?"));
    query.addBindValue(uuidText(profile));
    return exec(query) && query.next() ? query.value(0).toInt() : 0;
}

QUuid RecordStore::lastProfile()
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("SELECT value FROM meta WHERE key = 'last_profile'"));
    // A null uuid means that no profile was noted or the query failed.
    return exec(query) && query.next() ? QUuid(query.value(0).toString()) : QUuid();
}

bool RecordStore::setLastProfile(const QUuid& uuid)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("INSERT INTO meta (key, value) VALUES ('last_profile', ?) "
                                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value"));
    query.addBindValue(uuidText(uuid));
    return exec(query);
}

// ---- writes ----

bool RecordStore::beginSession(const SessionStart& start)
{
    return runInTransaction([&] { return writeSession(start); });
}

bool RecordStore::addItem(const ItemResult& item)
{
    return runInTransaction([&] { return writeItem(item); });
}

bool RecordStore::endSession(const SessionEnd& end)
{
    return runInTransaction([&] { return writeEnd(end); });
}

bool RecordStore::recordSet(const SessionStart& start, const std::vector<ItemResult>& items, const SessionEnd& end)
{
    // The whole set is stored or nothing of it. The session comes first because items and end look
    // it up. Sending the same set again does no harm: the session is found, the items update their
    // own rows and the end is written anew.
    return runInTransaction([&] {
        return writeSession(start)
            && std::all_of(items.begin(), items.end(), [&](const ItemResult& item) { return writeItem(item); })
            && writeEnd(end);
    });
}

bool RecordStore::writeSession(const SessionStart& start)
{
    if (sessionId(start.uuid))
        return true; // already written before a retry
    // The profile is created on the way if it is new; a removed one makes the whole report fail.
    const auto profile = ensureProfile(start.profileUuid, start.profileName);
    if (!profile)
        return false;
    QSqlQuery query(db());
    query.prepare(QStringLiteral("INSERT INTO sessions (uuid, profile_id, module, started_at, settings) "
                                 "VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(uuidText(start.uuid));
    query.addBindValue(profile->id);
    query.addBindValue(start.module);
    query.addBindValue(isoUtc(start.startedAt));
    query.addBindValue(notNullText(start.settings));
    if (!exec(query))
        return false;
    // Without a writer name no mark is made, and closeInterrupted() will then take the session for
    // an abandoned one as long as it has no end.
    if (m_writer.isEmpty())
        return true;
    QSqlQuery mark(db());
    mark.prepare(QStringLiteral("INSERT OR REPLACE INTO meta (key, value) VALUES (?, ?)"));
    mark.addBindValue(QStringLiteral("open_session:") + uuidText(start.uuid));
    mark.addBindValue(m_writer);
    return exec(mark);
}

// A later try at a problem comes with the same uuid and replaces the row's
// answers and verdict (and is sent to the school again).
bool RecordStore::writeItem(const ItemResult& item)
{
    // Items are not held back for a session that comes later: without its session an item is
    // refused.
    const auto session = sessionId(item.sessionUuid);
    if (!session) {
        m_lastError = QStringLiteral("no session %1").arg(uuidText(item.sessionUuid));
        m_refusedReport = true;
        return false;
    }
    // On a repeated uuid the seq, number, problem and answer of the first report stay. The last
    // condition leaves the row alone when the uuid already belongs to another session; this is not
    // an error.
    QSqlQuery query(db());
    query.prepare(QStringLiteral("INSERT INTO items (uuid, session_id, seq, number, problem, answer, given, "
                                 "verdict, shown, seconds, answered_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                 "ON CONFLICT (uuid) DO UPDATE SET given = excluded.given, "
                                 "verdict = excluded.verdict, shown = excluded.shown, seconds = excluded.seconds, "
                                 "answered_at = excluded.answered_at, synced_at = NULL "
                                 "WHERE items.session_id = excluded.session_id"));
    query.addBindValue(uuidText(item.uuid));
    query.addBindValue(*session);
    query.addBindValue(item.seq);
    query.addBindValue(item.number);
    query.addBindValue(notNullText(item.problem));
    query.addBindValue(notNullText(item.answer));
    query.addBindValue(jsonList(item.given));
    query.addBindValue(item.verdict);
    query.addBindValue(item.shown ? 1 : 0);
    query.addBindValue(item.seconds);
    query.addBindValue(isoUtc(item.answeredAt));
    // Has to be read before the query runs, because the upsert overwrites the earlier answer.
    const auto previous = previousAnswer(item, *session);
    std::optional<bool> known;
    // The states are updated before the notebook, since updateNotebook() decides by the value of
    // known that updateItemStates() is given to fill. Items with the notebook flag off still count
    // for the states.
    return exec(query) && updateItemStates(item, *session, previous, known)
        && (!item.notebook || updateNotebook(item, *session, known));
}

// A miss (a wrong answer, also one put right later, or a shown answer) puts the problem in (or back to the start of)
// the notebook; a right answer marks its day and takes it out once the problem is known (known), or, for a
// problem the skills cannot read (no known), when right on a second, different day.
bool RecordStore::updateNotebook(const ItemResult& item, qint64 sessionId, std::optional<bool> known)
{
    const QString now = isoUtc(item.answeredAt);
    // Each placeholder is used once: the driver binds names by position.
    const QString module = QStringLiteral("(SELECT module FROM sessions WHERE id = :sm)");
    const QString profile = QStringLiteral("(SELECT profile_id FROM sessions WHERE id = :sp)");
    const auto bindSession = [&](QSqlQuery& q) {
        q.bindValue(QStringLiteral(":sm"), sessionId);
        q.bindValue(QStringLiteral(":sp"), sessionId);
    };
    QSqlQuery query(db());
    QStringList wrongs;
    // Compared as exact text. With the answer 8 and the given answers 7 and 8, wrongs holds 7, and
    // the item is a miss even though its verdict is right.
    for (const QString& given : item.given)
        if (given != item.answer)
            wrongs << given;
    // Right at the second try is still a miss.
    if (item.verdict == QLatin1String(kWrong) || item.verdict == QLatin1String(kShown) || !wrongs.isEmpty()) {
        // One row is kept for each profile, module and problem. A new miss clears the right day
        // and the learnt mark, so the way out of the notebook starts over.
        query.prepare(QStringLiteral("INSERT INTO notebook (profile_id, module, problem, answer, wrong_answers, "
                                     "missed_at) VALUES (%1, %2, :p, :a, :w, :t) "
                                     "ON CONFLICT (profile_id, module, problem) DO UPDATE SET "
                                     "answer = excluded.answer, wrong_answers = excluded.wrong_answers, "
                                     "missed_at = excluded.missed_at, right_day = NULL, learnt_at = NULL")
                          .arg(profile, module));
        bindSession(query);
        query.bindValue(QStringLiteral(":p"), item.problem);
        query.bindValue(QStringLiteral(":a"), item.answer);
        query.bindValue(QStringLiteral(":w"), jsonList(wrongs));
        query.bindValue(QStringLiteral(":t"), now);
        return exec(query);
    }
    // Any other verdict is neither a miss nor a success and leaves the notebook as it is.
    if (item.verdict != QLatin1String(kRight))
        return true;
    // The learnt mark first (for a problem read by its right day marked on
    // an earlier day), then this right answer's day where none is marked.
    const QString where = QStringLiteral(" WHERE profile_id = %1 AND module = %2 AND problem = :p "
                                         "AND learnt_at IS NULL")
                              .arg(profile, module);
    // known has three states, and an empty optional also differs from false. True marks the
    // problem learnt at once, empty applies the rule of two days, and false skips the learnt mark
    // so that just the day is noted below.
    if (known != false) {
        // A value here can only be true, so testing for its presence is enough. Under the day
        // rule, right on Monday sets right_day, right again on Monday changes nothing, and right
        // on Tuesday marks it learnt. Days are local days, while learnt_at is in UTC.
        const QString rule = known ? QString() : QStringLiteral(" AND right_day IS NOT NULL AND right_day <> :d");
        query.prepare(QStringLiteral("UPDATE notebook SET learnt_at = :t") + where + rule);
        bindSession(query);
        query.bindValue(QStringLiteral(":p"), item.problem);
        query.bindValue(QStringLiteral(":t"), now);
        if (!known)
            query.bindValue(QStringLiteral(":d"), localDay(item.answeredAt));
        if (!exec(query))
            return false;
    }
    // Rows just marked learnt no longer match, and a day already set is kept, so right_day stays
    // the first right day since the last miss. A problem not in the notebook matches no row, which
    // is fine.
    QSqlQuery mark(db());
    mark.prepare(QStringLiteral("UPDATE notebook SET right_day = :d") + where
                 + QStringLiteral(" AND right_day IS NULL"));
    bindSession(mark);
    mark.bindValue(QStringLiteral(":p"), item.problem);
    mark.bindValue(QStringLiteral(":d"), localDay(item.answeredAt));
    return exec(mark);
}

bool RecordStore::writeEnd(const SessionEnd& end)
{
    QSqlQuery query(db());
    query.prepare(QStringLiteral("UPDATE sessions SET ended_at = ?, outcome = ?, score = ?, level = ? WHERE uuid = ?"));
    query.addBindValue(isoUtc(end.endedAt));
    query.addBindValue(end.outcome);
    query.addBindValue(orNull(end.score));
    query.addBindValue(orNull(end.level));
    query.addBindValue(uuidText(end.sessionUuid));
    if (!exec(query))
        return false;
    // An UPDATE that finds no row is no SQL error, so the missing session is recognised by the
    // count and refused.
    if (query.numRowsAffected() != 1) {
        m_lastError = QStringLiteral("no session %1").arg(uuidText(end.sessionUuid));
        m_refusedReport = true;
        return false;
    }
    // The session has ended, so its writer mark goes in the same transaction; deleting nothing is
    // fine for a session begun without a writer.
    QSqlQuery unmark(db());
    unmark.prepare(QStringLiteral("DELETE FROM meta WHERE key = ?"));
    unmark.addBindValue(QStringLiteral("open_session:") + uuidText(end.sessionUuid));
    return exec(unmark);
}

// Puts a result into words for the user, with an empty text for Ok. Call it before the store is
// used again, since the reason for Failed is read from the store's last error.
QString describe(OpenResult result, const RecordStore& store)
{
    const QString file = QDir::toNativeSeparators(store.config().database);
    const QString kept = QStringLiteral("这次的成绩先另存在一旁，一个也不会丢，能写入时再写进去。");
    switch (result) {
    case OpenResult::Ok:
        return {};
    case OpenResult::SetAside:
        return QStringLiteral("学习记录文件已损坏，无法读取。它已改名保存为 %1，新的记录从现在开始。")
            .arg(QDir::toNativeSeparators(store.setAsidePath()));
    case OpenResult::Damaged:
        return QStringLiteral("学习记录文件 %1 已损坏，无法读取。").arg(file);
    case OpenResult::Newer:
        return QStringLiteral("学习记录文件 %1 来自更新版本的程序，本程序不会改动它。这次的成绩先另存在一旁，一个也不会丢。")
            .arg(file);
    case OpenResult::ReadOnly:
        return QStringLiteral("学习记录文件 %1 是只读的，暂时不能保存成绩。").arg(file) + kept;
    case OpenResult::Locked:
        return QStringLiteral("学习记录文件 %1 正被另一个程序占用，暂时不能保存成绩。").arg(file) + kept;
    // Failed leaves the switch for the general text at the end, which adds the reason. Without a
    // default branch a compiler can warn when a new result has no text.
    case OpenResult::Failed:
        break;
    }
    return QStringLiteral("无法打开学习记录文件 %1（%2），暂时不能保存成绩。").arg(file, store.lastReason()) + kept;
}

} // namespace record
