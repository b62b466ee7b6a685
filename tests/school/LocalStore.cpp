/*
 * Builds a small SQLite file of profiles, sessions and items and fills it with predictable rows.
 * The constructor registers a named connection and creates the tables, every other method fetches
 * that connection again through db(), and the destructor removes it. The row id returned by
 * addProfile is what addSession takes as its profile. Neither sets synced_at, so new rows start
 * with it null. SQL failures are reported with EXPECT, which marks the test as failed but lets the
 * calling code run on.
 */
#include "LocalStore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

namespace schooltest {

namespace {
QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
// One fixed format in UTC, so that comparing two of these texts also compares the times.
QString iso(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

void mustExec(QSqlQuery& query)
{
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString() << " in " << query.lastQuery().toStdString();
}
} // namespace

// The connection name must be unique in the process, since Qt replaces a connection that is added
// again under the same name.
LocalStore::LocalStore(const QString& file, const QString& connectionName) : m_file(file), m_name(connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(file);
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    QSqlQuery query(db);
    // IF NOT EXISTS lets the constructor open a file that already has these tables and keep its
    // rows. WAL mode is stored in the file and so holds for later connections too.
    for (const char* statement : {
             "PRAGMA journal_mode=WAL",
             "CREATE TABLE IF NOT EXISTS profiles (id INTEGER PRIMARY KEY, uuid TEXT NOT NULL UNIQUE, name TEXT NOT "
             "NULL,"
             " created_at TEXT NOT NULL DEFAULT '2026-01-01T00:00:00Z', synced_at TEXT)",
             "CREATE TABLE IF NOT EXISTS sessions (id INTEGER PRIMARY KEY, uuid TEXT NOT NULL UNIQUE,"
             " profile_id INTEGER NOT NULL REFERENCES profiles(id), module TEXT NOT NULL, started_at TEXT NOT NULL,"
             " ended_at TEXT, settings TEXT, outcome TEXT, score INTEGER, level INTEGER, synced_at TEXT)",
             "CREATE TABLE IF NOT EXISTS items (id INTEGER PRIMARY KEY, uuid TEXT NOT NULL UNIQUE,"
             " session_id INTEGER NOT NULL REFERENCES sessions(id), seq INTEGER NOT NULL, problem TEXT NOT NULL,"
             " answer TEXT NOT NULL DEFAULT '', given TEXT NOT NULL DEFAULT '[]', verdict TEXT NOT NULL,"
             " shown INTEGER NOT NULL DEFAULT 0, seconds REAL, answered_at TEXT NOT NULL, synced_at TEXT)",
         })
        EXPECT_TRUE(query.exec(QString::fromLatin1(statement))) << query.lastError().text().toStdString();
}

LocalStore::~LocalStore()
{
    {
        // The false keeps Qt from opening a closed connection just to close it. The block ends the
        // handle's life before removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase LocalStore::db() const { return QSqlDatabase::database(m_name, false); }

// Returns the row id that addSession needs; the uuid is handed out only if the caller passes a
// place for it.
qint64 LocalStore::addProfile(const QString& name, QString* uuid)
{
    const QString id = newUuid();
    if (uuid)
        *uuid = id;
    QSqlQuery query(db());
    query.prepare(QStringLiteral("INSERT INTO profiles (uuid, name) VALUES (?, ?)"));
    query.addBindValue(id);
    query.addBindValue(name);
    mustExec(query);
    return query.lastInsertId().toLongLong();
}

qint64 LocalStore::addSession(qint64 profile, const QString& module, int items, const QDateTime& start, bool ended)
{
    QSqlDatabase database = db();
    // The session and its items are committed together, so another connection never sees a
    // half-filled session, and the file is not synced for each row.
    database.transaction();
    QSqlQuery query(database);
    query.prepare(QStringLiteral(
        "INSERT INTO sessions (uuid, profile_id, module, started_at, ended_at, settings, outcome, score, level)"
        " VALUES (?, ?, ?, ?, ?, 'count=20', 'finished', 90, 2)"));
    query.addBindValue(newUuid());
    query.addBindValue(profile);
    query.addBindValue(module);
    query.addBindValue(iso(start));
    // A session that has not ended gets NULL here, though outcome, score and level are filled in
    // either way.
    query.addBindValue(ended ? QVariant(iso(start.addSecs(60))) : QVariant());
    mustExec(query);
    const qint64 session = query.lastInsertId().toLongLong();
    // Prepared once and run for each item. After an exec addBindValue starts again at the first
    // placeholder, so all eight values are bound in every round.
    query.prepare(QStringLiteral(
        "INSERT INTO items (uuid, session_id, seq, problem, answer, given, verdict, shown, seconds, answered_at)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, 0, 2.5, ?)"));
    for (int i = 0; i < items; ++i) {
        // Items alternate, beginning with a right one. For i = 1 the problem is "1 + 2", the
        // answer 3, the verdict wrong and the given list ["0","3"]: a miss, then the correction.
        // For i = 2 it is "2 + 3" with just ["5"].
        const bool right = i % 2 == 0;
        query.addBindValue(newUuid());
        query.addBindValue(session);
        query.addBindValue(i + 1);
        query.addBindValue(QStringLiteral("%1 + %2").arg(i).arg(i + 1));
        query.addBindValue(QString::number(2 * i + 1));
        query.addBindValue(right ? QStringLiteral("[\"%1\"]").arg(2 * i + 1)
                                 : QStringLiteral("[\"0\",\"%1\"]").arg(2 * i + 1));
        query.addBindValue(right ? QStringLiteral("right") : QStringLiteral("wrong"));
        // Answers come three seconds apart, so the twentieth falls exactly on the end time of 60
        // seconds.
        query.addBindValue(iso(start.addSecs(3 * (i + 1))));
        mustExec(query);
    }
    database.commit();
    return session;
}

int LocalStore::count(const QString& sql) const
{
    QSqlQuery query(db());
    // The query must give at least one row; a SELECT without any fails the test just as an SQL
    // error does.
    EXPECT_TRUE(query.exec(sql) && query.next()) << query.lastError().text().toStdString();
    return query.value(0).toInt();
}

QStringList LocalStore::column(const QString& sql) const
{
    QSqlQuery query(db());
    EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    QStringList values;
    // Takes the first column only. A NULL becomes an empty string, and a query without rows gives
    // an empty list.
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

} // namespace schooltest
