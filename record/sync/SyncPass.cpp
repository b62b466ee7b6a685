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
// (the server then keeps the session's other time), so one damaged row
// cannot hold back every row after it.
QJsonValue timeValue(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QJsonValue::Null;
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    return time.isValid() ? QJsonValue(time.toUTC().toString(Qt::ISODateWithMs)) : QJsonValue(QJsonValue::Null);
}

QJsonValue textValue(const QVariant& value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
}

QJsonValue numberValue(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return value.isNull() || !ok ? QJsonValue(QJsonValue::Null) : QJsonValue(number);
}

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
    if (value.isNull())
        return QJsonArray();
    const QJsonDocument document = QJsonDocument::fromJson(value.toString().toUtf8());
    if (document.isArray())
        return document.array();
    return QJsonArray{value.toString()};
}

QString batchText(const QJsonArray& batch)
{
    return QString::fromUtf8(QJsonDocument(batch).toJson(QJsonDocument::Compact));
}
} // namespace

SyncPass::SyncPass(QSqlDatabase local, QSqlDatabase server) : m_local(std::move(local)), m_server(std::move(server)) {}

void SyncPass::setBatchSizes(int sessions, int items)
{
    m_sessionBatch = std::max(1, sessions);
    m_itemBatch = std::max(1, items);
}

void SyncPass::setAfterServerCommit(std::function<bool()> keepGoing) { m_afterServerCommit = std::move(keepGoing); }

SyncPass::Result SyncPass::run()
{
    Result result;
    // Without a linked profile there is nothing that may go to the server.
    if (!m_local.tables().contains(kLinkTable))
        return result;
    m_itemsHaveTime = m_local.record(QStringLiteral("items")).contains(QStringLiteral("answered_at"));
    while (sendSessions(result)) {}
    if (!result.ok)
        return result;
    while (sendItems(result)) {}
    return result;
}

bool SyncPass::fail(Result& result, const QString& error)
{
    result.ok = false;
    result.error = error;
    return false;
}

bool SyncPass::sendSessions(Result& result)
{
    QSqlQuery rows(m_local);
    rows.setForwardOnly(true);
    rows.prepare(
        QStringLiteral("SELECT s.id, s.uuid, p.uuid, l.class_name, l.pupil_name, s.module, s.started_at, s.ended_at,"
                       "       s.settings, s.outcome, s.score, s.level"
                       " FROM sessions s JOIN profiles p ON p.id = s.profile_id"
                       " JOIN school_pupils l ON l.profile_uuid = p.uuid"
                       " WHERE s.synced_at IS NULL AND (s.ended_at IS NOT NULL OR s.started_at < ?)"
                       " ORDER BY s.id LIMIT ?"));
    rows.addBindValue(QDateTime::currentDateTimeUtc().addSecs(-3600 * kAbandonedAfterHours).toString(Qt::ISODate));
    rows.addBindValue(m_sessionBatch);
    return sendRows(rows, "add_sessions", "sessions", result, result.sessionsSent, [](const QSqlQuery& rows) {
        return QJsonObject{
            {QStringLiteral("uuid"), rows.value(1).toString()},
            {QStringLiteral("profile_uuid"), textValue(rows.value(2))},
            {QStringLiteral("class_name"), rows.value(3).toString()},
            {QStringLiteral("pupil_name"), rows.value(4).toString()},
            {QStringLiteral("module"), rows.value(5).toString()},
            {QStringLiteral("started_at"), timeValue(rows.value(6))},
            {QStringLiteral("ended_at"), timeValue(rows.value(7))},
            {QStringLiteral("settings"), textValue(rows.value(8))},
            {QStringLiteral("outcome"), textValue(rows.value(9))},
            {QStringLiteral("score"), wholeValue(rows.value(10))},
            {QStringLiteral("level"), wholeValue(rows.value(11))},
        };
    });
}

bool SyncPass::sendItems(Result& result)
{
    QSqlQuery rows(m_local);
    rows.setForwardOnly(true);
    rows.prepare(
        QStringLiteral(
            "SELECT i.id, i.uuid, s.uuid, i.seq, i.problem, i.answer, i.given, i.verdict, i.shown, i.seconds, %1"
            " FROM items i JOIN sessions s ON s.id = i.session_id"
            " WHERE i.synced_at IS NULL AND s.synced_at IS NOT NULL"
            " ORDER BY i.id LIMIT ?")
            .arg(m_itemsHaveTime ? QStringLiteral("i.answered_at") : QStringLiteral("NULL")));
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

// Runs the query of rows waiting to be sent (their local id first) and sends
// them as one batch.
bool SyncPass::sendRows(QSqlQuery& rows, const char* function, const char* table, Result& result, int& sentCount,
                        const std::function<QJsonObject(const QSqlQuery&)>& toJson)
{
    if (!rows.exec())
        return fail(result, describeError(rows.lastError()));
    QList<qint64> ids;
    QJsonArray batch;
    while (rows.next()) {
        ids.append(rows.value(0).toLongLong());
        batch.append(toJson(rows));
    }
    rows.finish();
    return sendBatch(function, table, ids, batch, result, sentCount);
}

// Sends one batch through the server's function and marks its rows sent only
// once the server has committed them; false when there was nothing to send.
bool SyncPass::sendBatch(const char* function, const char* table, const QList<qint64>& ids, const QJsonArray& batch,
                         Result& result, int& sentCount)
{
    if (ids.isEmpty())
        return false;
    QSqlQuery send(m_server);
    send.prepare(QStringLiteral("SELECT school.%1(CAST(? AS jsonb))").arg(QLatin1String(function)));
    send.addBindValue(batchText(batch));
    if (!send.exec())
        return fail(result, describeError(send.lastError()));
    if (m_afterServerCommit && !m_afterServerCommit())
        return fail(result, QStringLiteral("stopped"));
    if (!markSent(table, ids))
        return fail(result, describeError(m_local.lastError()));
    sentCount += int(ids.size());
    return true;
}

bool SyncPass::markSent(const char* table, const QList<qint64>& ids)
{
    if (!m_local.transaction())
        return false;
    QSqlQuery mark(m_local);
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

bool linkProfileToPupil(QSqlDatabase local, const QString& profileUuid, const QString& className,
                        const QString& pupilName, QString* error)
{
    QSqlQuery query(local);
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
    QHash<QString, PupilLink> links;
    QSqlQuery query(local);
    // Before the first link the table does not exist: no links.
    if (!query.exec(QStringLiteral("SELECT profile_uuid, class_name, pupil_name FROM school_pupils")))
        return links;
    while (query.next())
        links.insert(query.value(0).toString(), {query.value(1).toString(), query.value(2).toString()});
    return links;
}
