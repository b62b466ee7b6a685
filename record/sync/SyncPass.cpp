/*
 * Sends finished or abandoned sessions and their items from the local SQLite record to the server
 * in batches, and notes locally what was sent or set aside. run() sends sessions first, since an
 * item is picked only once its session is marked sent. Each batch goes from a local query through
 * JSON to a server function, and its rows get synced_at after the server has accepted them. A stop
 * between those two steps sends the batch again later, so the server must cope with rows it
 * already has. Refused rows are found by halving and kept in school_set_aside, which the queries
 * skip.
 */
#include "SyncPass.h"

#include "ServerConnection.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {
const QString kLinkTable = QStringLiteral("school_pupils");

QString nowUtc() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

// A local time the server reads, or null for text that is no time at all
// (a set then takes its other time), so one damaged row cannot hold back
// every row after it.
QJsonValue timeValue(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QJsonValue::Null;
    // A time without a zone is read as this computer's local time and sent as UTC: at UTC+8, a
    // stored 08:30 goes out as 00:30Z of the same day. A text that carries its own zone keeps its
    // moment.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    return time.isValid() ? QJsonValue(time.toUTC().toString(Qt::ISODateWithMs)) : QJsonValue(QJsonValue::Null);
}

QJsonValue textValue(const QVariant& value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
}

// SQLite can hold text in a number column. A value that does not convert becomes null and not 0,
// which would look like a real measurement.
QJsonValue numberValue(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return value.isNull() || !ok ? QJsonValue(QJsonValue::Null) : QJsonValue(number);
}

// Kept as a 64-bit integer, so large values are not rounded as a double would be. Text such as
// "3.5" is not a whole number and gives null.
QJsonValue wholeValue(const QVariant& value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return value.isNull() || !ok ? QJsonValue(QJsonValue::Null) : QJsonValue(number);
}

// The child's answers: a JSON array in the local file; anything else is kept
// as one text so it still reaches the teacher.
QJsonValue answersValue(const QVariant& value)
{
    // Whatever the column holds, the server gets an array. Null gives an empty one, the text [3,5]
    // goes as it is, and a bare 7 or a broken "[3," becomes an array holding that one text.
    if (value.isNull())
        return QJsonArray();
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
    if (document.isArray())
        return document.array();
    return QJsonArray{value.toString()};
}

QString abandonedBefore()
{
    // A session without an end that started before this moment is sent unfinished; a younger one
    // may still be going on and waits. SQL compares the two times as text, which follows the order
    // of time as long as both have the same ISO form and zone.
    return QDateTime::currentDateTimeUtc().addSecs(-3600 * SyncPass::kAbandonedAfterHours).toString(Qt::ISODate);
}

// Rows the server refused, kept apart so the queue behind them moves on.
void ensureSetAsideTable(QSqlDatabase local)
{
    // The queries for waiting rows name this table, so it has to exist before they are prepared.
    // Creating it again does no harm, and the primary key allows one entry for each row of each
    // table.
    QSqlQuery query(local);
    query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS school_set_aside (row_table TEXT NOT NULL,"
                              " row_id INTEGER NOT NULL, reason TEXT, set_aside_at TEXT,"
                              " PRIMARY KEY (row_table, row_id))"));
}

QString batchText(const QJsonArray& batch)
{
    return QString::fromUtf8(QJsonDocument(batch).toJson(QJsonDocument::Compact));
}
} // namespace

SyncPass::SyncPass(QSqlDatabase local, QSqlDatabase server) : m_local(std::move(local)), m_server(std::move(server)) {}

void SyncPass::setBatchSizes(int sessions, int items)
{
    // A LIMIT of 0 would return no rows, and the pass would take the queue for empty; a negative
    // one means no limit in SQLite. Both sizes are therefore at least 1.
    m_sessionBatch = std::max(1, sessions);
    m_itemBatch = std::max(1, items);
}

void SyncPass::setAfterServerCommit(std::function<bool()> keepGoing) { m_afterServerCommit = std::move(keepGoing); }

void SyncPass::setProfile(const QString& profileUuid) { m_profile = profileUuid; }

// The text brings one placeholder or none, so a query that uses it must bind m_profile exactly
// when it is not empty, and in the place where the filter stands among the other placeholders.
QString SyncPass::profileFilter() const { return m_profile.isEmpty() ? QString() : QStringLiteral(" AND p.uuid = ?"); }

bool SyncPass::hasWork()
{
    if (!m_local.tables().contains(kLinkTable))
        return false;
    ensureSetAsideTable(m_local);
    QSqlQuery query(m_local);
    // True for a session ready to go, or for an unsent item of a session already sent. Items of an
    // unsent session do not count by themselves, as they wait for it. The conditions on items
    // stand in the LEFT JOIN and not in the WHERE, so that a session without unsent items still
    // gives a row.
    query.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sessions s JOIN profiles p ON p.id = s.profile_id"
                                 " JOIN school_pupils l ON l.profile_uuid = p.uuid"
                                 " LEFT JOIN items i ON i.session_id = s.id AND i.synced_at IS NULL"
                                 "  AND i.id NOT IN (SELECT row_id FROM school_set_aside WHERE row_table = 'items')"
                                 " WHERE (s.synced_at IS NULL AND (s.ended_at IS NOT NULL OR s.started_at < ?)"
                                 "        AND s.id NOT IN (SELECT row_id FROM school_set_aside"
                                 "                         WHERE row_table = 'sessions')"
                                 "    OR s.synced_at IS NOT NULL AND i.id IS NOT NULL)%1)")
                      .arg(profileFilter()));
    query.addBindValue(abandonedBefore());
    if (!m_profile.isEmpty())
        query.addBindValue(m_profile);
    // A file that cannot be read is the pass's to report.
    return !query.exec() || !query.next() || query.value(0).toBool();
}

SyncPass::Result SyncPass::run()
{
    Result result;
    // Without a linked profile there is nothing that may go to the server.
    if (!m_local.tables().contains(kLinkTable))
        return result;
    ensureSetAsideTable(m_local);
    // When the items table has no answered_at, sendItems selects NULL in its place, so the column
    // numbers stay the same.
    m_itemsHaveTime = m_local.record(QStringLiteral("items")).contains(QStringLiteral("answered_at"));
    // Each ParentsResent adds at least one session to this set, and a session in it is not reset a
    // second time in the pass. That is what makes the loop below come to an end.
    m_resentParents.clear();
    // Items whose session had to be sent again go after it.
    for (Sent items = Sent::ParentsResent; items == Sent::ParentsResent;) {
        // Each call sends one batch. Sent means that more may be waiting, Nothing ends the inner
        // loop, and Failed ends the pass with the reason in result. A failure among the items
        // leaves the outer loop as well, since only ParentsResent repeats it.
        Sent sessions = Sent::Sent;
        while (sessions == Sent::Sent)
            sessions = sendSessions(result);
        if (sessions == Sent::Failed)
            return result;
        do
            items = sendItems(result);
        while (items == Sent::Sent);
    }
    return result;
}

SyncPass::Sent SyncPass::fail(Result& result, const QSqlError& error)
{
    return fail(result, describeError(error), classifyError(error));
}

// Returns Failed so that a caller can report and leave in one statement. The counts in result are
// left alone, because the batches before the failure were sent and marked.
SyncPass::Sent SyncPass::fail(Result& result, const QString& error, ServerProblem problem)
{
    result.ok = false;
    result.error = error;
    result.problem = problem;
    return Sent::Failed;
}

SyncPass::Sent SyncPass::sendSessions(Result& result)
{
    // The query needs no offset: sent rows get their synced_at and refused ones enter
    // school_set_aside, so running it again gives the next batch. A row that got neither would
    // come back on every call.
    QSqlQuery rows(m_local);
    rows.setForwardOnly(true);
    // The columns are read by position below. The last one is where sendRows expects the parent
    // session; a session has none, so NULL stands there and reads as 0, which is never used
    // because sendBatch looks at parents for items only.
    rows.prepare(
        QStringLiteral("SELECT s.id, s.uuid, p.uuid, l.class_name, l.pupil_name, s.module, s.started_at, s.ended_at,"
                       "       s.settings, s.outcome, s.score, s.level, NULL"
                       " FROM sessions s JOIN profiles p ON p.id = s.profile_id"
                       " JOIN school_pupils l ON l.profile_uuid = p.uuid"
                       " WHERE s.synced_at IS NULL AND (s.ended_at IS NOT NULL OR s.started_at < ?)"
                       " AND s.id NOT IN (SELECT row_id FROM school_set_aside WHERE row_table = 'sessions')%1"
                       " ORDER BY s.id LIMIT ?")
            .arg(profileFilter()));
    rows.addBindValue(abandonedBefore());
    if (!m_profile.isEmpty())
        rows.addBindValue(m_profile);
    rows.addBindValue(m_sessionBatch);
    return sendRows(rows, "add_sessions", "sessions", result, result.sessionsSent, [](const QSqlQuery& rows) {
        // The server takes no set without a start: a damaged one starts at its end.
        const QJsonValue ended = timeValue(rows.value(7));
        const QJsonValue started = timeValue(rows.value(6));
        return QJsonObject{
            {QStringLiteral("uuid"), rows.value(1).toString()},
            {QStringLiteral("profile_uuid"), textValue(rows.value(2))},
            {QStringLiteral("class_name"), rows.value(3).toString()},
            {QStringLiteral("pupil_name"), rows.value(4).toString()},
            {QStringLiteral("module"), rows.value(5).toString()},
            {QStringLiteral("started_at"), started.isNull() ? ended : started},
            {QStringLiteral("ended_at"), ended},
            {QStringLiteral("settings"), textValue(rows.value(8))},
            {QStringLiteral("outcome"), textValue(rows.value(9))},
            {QStringLiteral("score"), wholeValue(rows.value(10))},
            {QStringLiteral("level"), wholeValue(rows.value(11))},
        };
    });
}

SyncPass::Sent SyncPass::sendItems(Result& result)
{
    QSqlQuery rows(m_local);
    rows.setForwardOnly(true);
    // %1 is the time column or NULL, and %2 the profile filter. The link to a pupil is not checked
    // again, because sendSessions marks only sessions of linked profiles. s.id has to stay last,
    // as sendRows takes the last column for the parent session.
    rows.prepare(
        QStringLiteral(
            "SELECT i.id, i.uuid, s.uuid, i.seq, i.problem, i.answer, i.given, i.verdict, i.shown, i.seconds, %1, s.id"
            " FROM items i JOIN sessions s ON s.id = i.session_id JOIN profiles p ON p.id = s.profile_id"
            " WHERE i.synced_at IS NULL AND s.synced_at IS NOT NULL"
            " AND i.id NOT IN (SELECT row_id FROM school_set_aside WHERE row_table = 'items')%2"
            " ORDER BY i.id LIMIT ?")
            .arg(m_itemsHaveTime ? QStringLiteral("i.answered_at") : QStringLiteral("NULL"), profileFilter()));
    if (!m_profile.isEmpty())
        rows.addBindValue(m_profile);
    rows.addBindValue(m_itemBatch);
    return sendRows(rows, "add_items", "items", result, result.itemsSent, [](const QSqlQuery& rows) {
        return QJsonObject{
            {QStringLiteral("uuid"), rows.value(1).toString()},
            {QStringLiteral("session_uuid"), rows.value(2).toString()},
            {QStringLiteral("seq"), wholeValue(rows.value(3))},
            {QStringLiteral("problem"), rows.value(4).toString()},
            {QStringLiteral("answer"), textValue(rows.value(5))},
            {QStringLiteral("given"), answersValue(rows.value(6))},
            {QStringLiteral("verdict"), textValue(rows.value(7))},
            {QStringLiteral("shown"), rows.value(8).toBool()},
            {QStringLiteral("seconds"), numberValue(rows.value(9))},
            {QStringLiteral("answered_at"), timeValue(rows.value(10))},
        };
    });
}

// Runs the query of rows waiting to be sent (their local id first, their
// session's id last) and sends them as one batch.
SyncPass::Sent SyncPass::sendRows(QSqlQuery& rows, const char* function, const char* table, Result& result,
                                  int& sentCount, const std::function<QJsonObject(const QSqlQuery&)>& toJson)
{
    if (!rows.exec())
        return fail(result, rows.lastError());
    Batch batch;
    while (rows.next()) {
        batch.ids.append(rows.value(0).toLongLong());
        // Counting from the end lets the two queries have different numbers of columns.
        batch.parents.append(rows.value(rows.record().count() - 1).toLongLong());
        batch.rows.append(toJson(rows));
    }
    // An unfinished SELECT would keep a read open on the local file while the server is waited for
    // and while markSent writes to the same file.
    rows.finish();
    if (batch.ids.isEmpty())
        return Sent::Nothing;
    return sendBatch(function, table, batch, result, sentCount);
}

// The three lists run in step: the same index means the same row in each, so they are cut at the
// same places.
SyncPass::Batch SyncPass::Batch::slice(qsizetype from, qsizetype count) const
{
    Batch part;
    part.ids = ids.mid(from, count);
    part.parents = parents.mid(from, count);
    for (qsizetype i = from; i < from + count; ++i)
        part.rows.append(rows.at(i));
    return part;
}

// Sends one batch through the server's function and marks its rows sent only
// once the server has committed them. A refused batch is halved until the
// rows at fault are found and set aside.
SyncPass::Sent SyncPass::sendBatch(const char* function, const char* table, const Batch& batch, Result& result,
                                   int& sentCount)
{
    QSqlQuery send(m_server);
    // A function name cannot be bound as a value, so it goes into the text and must stay a fixed
    // name from the code. The rows travel as one bound value. As the statement is its own
    // transaction, a refused batch leaves none of its rows on the server, and its halves can be
    // sent afresh.
    send.prepare(QStringLiteral("SELECT school.%1(CAST(? AS jsonb))").arg(QLatin1String(function)));
    send.addBindValue(batchText(batch.rows));
    if (!send.exec()) {
        const QSqlError error = send.lastError();
        const bool items = qstrcmp(table, "items") == 0;
        // 23503 is a foreign key violation: the server has no session for one of these items.
        const bool missingParent = error.nativeErrorCode() == QLatin1String("23503");
        // Other errors, such as a lost connection or a timeout, say nothing about the rows. They
        // end the pass and leave the rows waiting, so that good records are not set aside for a
        // fault of the network.
        if (!isRefusal(error) && !missingParent)
            return fail(result, error);
        send.finish();
        // resendParents returns true whenever it had sessions to reset, even if the local write
        // failed, so result.ok has to tell the two cases apart.
        if (items && resendParents(batch, result))
            return result.ok ? Sent::ParentsResent : Sent::Failed;
        if (batch.ids.size() > 1) {
            // Take five sessions with the fourth at fault. They split into 1-2, which is accepted,
            // and 3-5, which is refused and splits into 3 and 4-5; that pair splits into 4 and 5.
            // Session 4 is refused alone and set aside, the other four are sent, and it took seven
            // calls.
            const qsizetype half = batch.ids.size() / 2;
            for (const Batch& part : {batch.slice(0, half), batch.slice(half, batch.ids.size() - half)}) {
                const Sent sent = sendBatch(function, table, part, result, sentCount);
                // A failure stops the batch at once. What an earlier half sent is already marked
                // and stays so.
                if (sent == Sent::Failed || sent == Sent::ParentsResent)
                    return sent;
            }
            return Sent::Sent;
        }
        // A single refused row is not a failure of the pass: result.ok stays true, and Sent tells
        // the caller that the queue has moved on. The row is counted in setAside and not in
        // sentCount.
        result.refusal = describeError(error);
        ++result.setAside;
        if (!setAside(table, batch.ids.first(), result.refusal))
            return fail(result, m_local.lastError());
        return Sent::Sent;
    }
    // The server has the rows by now but the local file does not know it yet. When the callback
    // returns false they stay unmarked, and the next pass sends them again.
    if (m_afterServerCommit && !m_afterServerCommit())
        return fail(result, QStringLiteral("stopped"), ServerProblem::Other);
    if (!markSent(table, batch.ids))
        return fail(result, m_local.lastError());
    sentCount += int(batch.ids.size());
    return Sent::Sent;
}

// The server may lack the sessions of refused items (deleted there, or a
// server restored from an older copy): they are sent again with all their
// items, once a pass. False when every one of them was sent again already.
bool SyncPass::resendParents(const Batch& batch, Result& result)
{
    QList<qint64> fresh;
    for (qint64 session : batch.parents)
        if (!m_resentParents.contains(session) && !fresh.contains(session))
            fresh.append(session);
    if (fresh.isEmpty())
        return false;
    // One transaction for all the sessions, so that none is left waiting while its items still
    // count as sent.
    if (!m_local.transaction()) {
        fail(result, m_local.lastError());
        return true;
    }
    QSqlQuery reset(m_local);
    for (qint64 session : fresh) {
        m_resentParents.insert(session);
        // The session waits again, and so do all its items, including those sent earlier, as the
        // server may have lost them too. Items set aside before get another chance, since the
        // missing session may have been the reason for their refusal.
        for (const char* statement : {"UPDATE sessions SET synced_at = NULL WHERE id = ?",
                                      "UPDATE items SET synced_at = NULL WHERE session_id = ?",
                                      "DELETE FROM school_set_aside WHERE row_table = 'items'"
                                      " AND row_id IN (SELECT id FROM items WHERE session_id = ?)"}) {
            reset.prepare(QString::fromLatin1(statement));
            reset.addBindValue(session);
            if (!reset.exec()) {
                m_local.rollback();
                fail(result, reset.lastError());
                return true;
            }
        }
    }
    if (!m_local.commit())
        fail(result, m_local.lastError());
    result.sessionsResent += int(fresh.size());
    return true;
}

bool SyncPass::setAside(const char* table, qint64 id, const QString& reason)
{
    QSqlQuery query(m_local);
    // With OR REPLACE, a row set aside again keeps one entry with the newest reason. A plain
    // INSERT would break the primary key, and the caller would end the pass.
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO school_set_aside (row_table, row_id, reason, set_aside_at)"
                                 " VALUES (?, ?, ?, ?)"));
    query.addBindValue(QLatin1String(table));
    query.addBindValue(id);
    query.addBindValue(reason.left(500));
    query.addBindValue(nowUtc());
    return query.exec();
}

bool SyncPass::markSent(const char* table, const QList<qint64>& ids)
{
    // Either the whole batch is marked or none of it, and SQLite commits once and not for every
    // row. After a rollback the rows still count as unsent and go out again in a later pass.
    if (!m_local.transaction())
        return false;
    QSqlQuery mark(m_local);
    // Prepared once and bound anew for each id; after an exec, addBindValue starts again at the
    // first placeholder.
    mark.prepare(QStringLiteral("UPDATE %1 SET synced_at = ? WHERE id = ?").arg(QLatin1String(table)));
    const QString now = nowUtc();
    for (qint64 id : ids) {
        mark.addBindValue(now);
        mark.addBindValue(id);
        if (!mark.exec()) {
            m_local.rollback();
            return false;
        }
    }
    return m_local.commit();
}

int SyncPass::setAsideCount(QSqlDatabase local)
{
    QSqlQuery query(local);
    // The table may not exist before the first pass. The query then fails, and the count is 0.
    return query.exec(QStringLiteral("SELECT count(*) FROM school_set_aside")) && query.next() ? query.value(0).toInt()
                                                                                               : 0;
}

void SyncPass::retrySetAside(QSqlDatabase local)
{
    QSqlQuery query(local);
    // Rows set aside never got a synced_at, so with their entries gone the next pass picks them up
    // again like any unsent row.
    query.exec(QStringLiteral("DELETE FROM school_set_aside"));
}

bool linkProfileToPupil(QSqlDatabase local, const QString& profileUuid, const QString& className,
                        const QString& pupilName, QString* error)
{
    QSqlQuery query(local);
    // The table is created before the INSERT is prepared, because SQLite checks a statement's
    // tables when it prepares it. Its existence is also what lets hasWork() and run() go past
    // their first check. Linking a profile again replaces its class and name; sessions not yet
    // sent then go out under the new ones, since sendSessions reads the link when it sends.
    const bool ok = query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS school_pupils ("
                                              " profile_uuid TEXT PRIMARY KEY, class_name TEXT NOT NULL,"
                                              " pupil_name TEXT NOT NULL)"))
        && query.prepare(QStringLiteral("INSERT INTO school_pupils (profile_uuid, class_name, pupil_name)"
                                        " VALUES (?, ?, ?) ON CONFLICT (profile_uuid) DO UPDATE"
                                        " SET class_name = excluded.class_name, pupil_name = excluded.pupil_name"));
    if (ok) {
        query.addBindValue(profileUuid);
        query.addBindValue(className);
        query.addBindValue(pupilName);
    }
    if (!ok || !query.exec()) {
        if (error)
            *error = describeError(query.lastError());
        return false;
    }
    return true;
}

QHash<QString, PupilLink> pupilLinks(QSqlDatabase local)
{
    // Keyed by the profile's uuid, which is the table's primary key, so no link can overwrite
    // another here.
    QHash<QString, PupilLink> links;
    QSqlQuery query(local);
    // Before the first link the table does not exist: no links.
    if (!query.exec(QStringLiteral("SELECT profile_uuid, class_name, pupil_name FROM school_pupils")))
        return links;
    while (query.next())
        links.insert(query.value(0).toString(), {query.value(1).toString(), query.value(2).toString()});
    return links;
}
