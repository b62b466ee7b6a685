#include "RecordStore.h"
#include "record/LocalDays.h"
#include "record/RecordQueries.h"
#include "record/StoreText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <map>

namespace record {

// ---- reads ----

bool RecordQueries::exec(QSqlQuery& query)
{
    if (query.exec())
        return true;
    m_error = query.lastError();
    return false;
}

// Per set: its figures and how many of its items were answered (a set of
// skipped items only, a visit left at once, is no practice). The charts are
// about practice problems: a game's deals, puzzles and rounds take thinking
// time of another kind and would blur both figures.
ProgressSummary RecordQueries::progress(const QUuid& profile, const QDate& today, int chartDays,
                                        const std::function<bool()>& keepGoing)
{
    ProgressSummary summary;
    QSqlQuery sessions(m_db);
    sessions.setForwardOnly(true);
    sessions.prepare(
        QStringLiteral("SELECT s.module, s.started_at, s.ended_at, s.score, s.level, "
                       "SUM(i.verdict IN (?, ?, ?)), "
                       "SUM(i.verdict = ? AND (NOT json_valid(i.given) OR json_array_length(i.given) <= 1)), "
                       "SUM(CASE WHEN i.verdict IN (?, ?, ?) THEN i.seconds ELSE 0 END) "
                       "FROM sessions s JOIN items i ON i.session_id = s.id "
                       "WHERE s.profile_id = (SELECT id FROM profiles WHERE uuid = ?) GROUP BY s.id"));
    const auto bindAnswered = [&] {
        for (const char* verdict : {kRight, kWrong, kShown})
            sessions.addBindValue(QString::fromLatin1(verdict));
    };
    bindAnswered();
    sessions.addBindValue(QString::fromLatin1(kRight));
    bindAnswered();
    sessions.addBindValue(uuidText(profile));
    if (!exec(sessions))
        return summary;
    std::map<QString, ModuleTotals> totals;
    std::map<QDate, DayFigures> days;
    const QDate firstChartDay = today.addDays(1 - chartDays);
    LocalDays local;
    int row = 0;
    while (sessions.next()) {
        if (keepGoing && ++row % 256 == 0 && !keepGoing())
            break;
        const int answered = sessions.value(5).toInt();
        if (answered == 0)
            continue;
        const QString module = sessions.value(0).toString();
        ModuleTotals& t = totals[module];
        t.module = module;
        ++t.sessions;
        const QDateTime start = fromIsoUtc(sessions.value(1).toString());
        const QDateTime end = fromIsoUtc(sessions.value(2).toString());
        if (start.isValid() && end.isValid() && end > start)
            t.seconds += double(start.msecsTo(end)) / 1000.0;
        if (!sessions.value(3).isNull())
            t.bestScore = std::max(t.bestScore, sessions.value(3).toInt());
        if (!sessions.value(4).isNull())
            t.highestLevel = std::max(t.highestLevel, sessions.value(4).toInt());
        if (!start.isValid())
            continue;
        const QDate day = local.day(start);
        DayFigures& d = days[day];
        d.day = day;
        if (isPractice(module) && day >= firstChartDay && day <= today) {
            d.items += answered;
            d.right += sessions.value(6).toInt();
            d.seconds += sessions.value(7).toDouble();
        }
    }
    for (const ModuleName& m : moduleNames())
        if (auto it = totals.find(QString::fromLatin1(m.key)); it != totals.end())
            summary.modules.push_back(it->second);
    for (auto& [day, figures] : days)
        summary.days.push_back(figures);
    return summary;
}

std::vector<NotebookEntry> RecordQueries::notebook(const QUuid& profile, const QString& module, int limit)
{
    std::vector<NotebookEntry> list;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT n.module, n.problem, n.answer, n.wrong_answers, n.missed_at FROM notebook n "
                                 "JOIN profiles p ON p.id = n.profile_id WHERE p.uuid = ? AND n.module = ? "
                                 "AND n.learnt_at IS NULL ORDER BY n.missed_at DESC, n.id DESC LIMIT ?"));
    query.addBindValue(uuidText(profile));
    query.addBindValue(module);
    query.addBindValue(limit);
    if (!exec(query))
        return list;
    while (query.next())
        list.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        fromJsonList(query.value(3).toString()), fromIsoUtc(query.value(4).toString())});
    return list;
}

int RecordQueries::notebookCount(const QUuid& profile, const QString& module)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM notebook n JOIN profiles p ON p.id = n.profile_id "
                                 "WHERE p.uuid = ? AND n.learnt_at IS NULL AND (? = '' OR n.module = ?)"));
    query.addBindValue(uuidText(profile));
    query.addBindValue(module.isNull() ? QStringLiteral("") : module);
    query.addBindValue(module.isNull() ? QStringLiteral("") : module);
    return exec(query) && query.next() ? query.value(0).toInt() : 0;
}

namespace {

// The sessions of the export in their order, each then with its items by
// the index on (session_id, seq): only the sessions are sorted, never the
// items (a sort of a million rows was most of an export's time). The
// subquery stays a subquery (LIMIT -1) and CROSS JOIN keeps it the outer
// loop, so the rows come in the sessions' order, each session's items by seq.
const char* const kExportSessions
    = "(SELECT s.id, s.module, s.uuid, s.started_at, s.ended_at, s.settings, s.outcome, s.score, s.level, "
      "p.name FROM sessions s JOIN profiles p ON p.id = s.profile_id WHERE (? = '' OR p.uuid = ?) "
      "AND s.started_at >= ? ORDER BY s.started_at, s.id LIMIT -1) s CROSS JOIN items i ON i.session_id = s.id";

void bindExportFilter(QSqlQuery& query, const QUuid& profile, const QDateTime& since)
{
    const QString who = profile.isNull() ? QStringLiteral("") : uuidText(profile);
    query.addBindValue(who);
    query.addBindValue(who);
    query.addBindValue(since.isValid() ? isoUtc(since) : QStringLiteral(""));
}

} // namespace

int RecordQueries::exportRowCount(const QUuid& profile, const QDateTime& since)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(kExportSessions));
    bindExportFilter(query, profile, since);
    return exec(query) && query.next() ? query.value(0).toInt() : -1;
}

bool RecordQueries::forEachExportRow(const QUuid& profile, const QDateTime& since,
                                     const std::function<bool(const ExportRow&)>& f)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT s.name, s.module, s.uuid, s.started_at, s.ended_at, s.settings, s.outcome, "
                                 "s.score, s.level, i.seq, i.problem, i.answer, i.given, i.verdict, i.shown, "
                                 "i.seconds, i.answered_at, i.number FROM ")
                  + QLatin1String(kExportSessions));
    bindExportFilter(query, profile, since);
    if (!exec(query))
        return false;
    const auto text = [&](int column) { return query.value(column).toString(); };
    ExportRow row; // reused: its strings keep their buffers from row to row
    while (query.next()) {
        row.profile = text(0);
        row.module = text(1);
        row.sessionUuid = text(2);
        row.startedAt = text(3);
        row.endedAt = text(4);
        row.settings = text(5);
        row.outcome = text(6);
        row.score = text(7);
        row.level = text(8);
        row.seq = text(9);
        row.problem = text(10);
        row.answer = text(11);
        row.given = text(12);
        row.verdict = text(13);
        row.shown = text(14);
        row.seconds = QString::number(query.value(15).toDouble(), 'f', 1);
        row.answeredAt = text(16);
        row.number = text(17);
        if (!f(row))
            return true;
    }
    if (query.lastError().type() != QSqlError::NoError) {
        m_error = query.lastError();
        return false;
    }
    return true;
}

// The store's own reads, on its connection.

ProgressSummary RecordStore::progress(const QUuid& profile, const QDate& today, int chartDays)
{
    RecordQueries queries(db());
    ProgressSummary summary = queries.progress(profile, today, chartDays);
    if (queries.lastError().isValid())
        fail(queries.lastError());
    return summary;
}

std::vector<NotebookEntry> RecordStore::notebook(const QUuid& profile, const QString& module, int limit)
{
    RecordQueries queries(db());
    auto list = queries.notebook(profile, module, limit);
    if (queries.lastError().isValid())
        fail(queries.lastError());
    return list;
}

int RecordStore::notebookCount(const QUuid& profile, const QString& module)
{
    RecordQueries queries(db());
    const int count = queries.notebookCount(profile, module);
    if (queries.lastError().isValid())
        fail(queries.lastError());
    return count;
}

std::vector<ExportRow> RecordStore::exportRows(const QUuid& profile, const QDateTime& since)
{
    std::vector<ExportRow> rows;
    forEachExportRow(profile, since, [&](const ExportRow& row) { rows.push_back(row); });
    return rows;
}

bool RecordStore::forEachExportRow(const QUuid& profile, const QDateTime& since,
                                   const std::function<void(const ExportRow&)>& f)
{
    RecordQueries queries(db());
    const bool read = queries.forEachExportRow(profile, since, [&](const ExportRow& row) {
        f(row);
        return true;
    });
    if (!read)
        fail(queries.lastError());
    return read;
}

// ---- values ----

QString isoUtc(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

QDateTime fromIsoUtc(const QString& text)
{
    qint64 msecs = 0;
    return storedUtcMsecs(text, msecs) ? QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC) : QDateTime();
}

QString jsonList(const QStringList& list)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

int answerCount(const QString& givenJson)
{
    if (givenJson.isEmpty() || givenJson == QLatin1String("[]"))
        return 0;
    if (givenJson.startsWith(QLatin1String("[\"")) && givenJson.endsWith(QLatin1String("\"]"))
        && !givenJson.contains(QLatin1Char('\\')))
        return int(givenJson.count(QLatin1String("\",\""))) + 1;
    return int(fromJsonList(givenJson).size());
}

QStringList fromJsonList(const QString& text)
{
    QStringList list;
    for (const QJsonValue& value : QJsonDocument::fromJson(text.toUtf8()).array())
        list << value.toString();
    return list;
}

// The menu's captions, top to bottom.
const std::vector<ModuleName>& moduleNames()
{
    static const std::vector<ModuleName> names = {
        {kColumn, "列竖式计算"},    {kMixed, "四则混合运算"},   {kCards, "24点扑克牌"},      {kMulBlocks, "乘法方块"},
        {kElimination, "等式消除"}, {kLinkMatch, "记忆连连看"}, {kMatchstick, "火柴棒游戏"},
    };
    return names;
}

bool isPractice(const QString& module) { return module == QLatin1String(kMixed) || module == QLatin1String(kColumn); }

bool isAnswered(const QString& verdict)
{
    return verdict == QLatin1String(kRight) || verdict == QLatin1String(kWrong) || verdict == QLatin1String(kShown);
}

bool isRightFirstTry(const QString& verdict, int answers) { return verdict == QLatin1String(kRight) && answers <= 1; }

bool isGameRound(const QString& problem, const QString& answer, const QString& givenJson)
{
    static const QRegularExpression round(QStringLiteral("^第\\d+局"));
    return answer.isEmpty() && (givenJson.isEmpty() || givenJson == QLatin1String("[]"))
        && round.match(problem).hasMatch();
}

QString moduleTitle(const QString& key)
{
    for (const ModuleName& m : moduleNames())
        if (key == QLatin1String(m.key))
            return QString::fromUtf8(m.title);
    return key;
}

} // namespace record
