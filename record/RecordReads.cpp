/*
 * Reads the record back through SQL and turns its rows into the progress summary, the notebook
 * lists and the export rows. RecordQueries runs on the connection it was given and keeps a failure
 * in m_error; the RecordStore methods wrap a short-lived RecordQueries over db() and hand such an
 * error to fail(). The export has two ways to the same rows, straight through SQLite or through
 * QSqlQuery, and both share the SQL text, the order of bound values and readExportRow. The
 * functions at the end convert stored text to values and back, and hold the rules on modules and
 * verdicts that the reads and their callers go by.
 */
#include "RecordStore.h"
#include "record/LocalDays.h"
#include "record/RecordQueries.h"
#include "record/StoreText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace record {

// ---- reads ----

bool RecordQueries::exec(QSqlQuery& query)
{
    if (query.exec())
        return true;
    // Set on failure and left alone on success, so an earlier error stays until clearError().
    // ReaderThread::run looks at it after the job to decide whether to reopen the connection.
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
    // One row per session. The second sum counts items right at the first try: the verdict is
    // right and at most one answer was given. json_array_length raises an error on malformed JSON,
    // so json_valid is asked first and unreadable text counts as a single answer. The inner join
    // leaves out sessions without items, and an unknown profile gives no rows.
    sessions.prepare(
        QStringLiteral("SELECT s.module, s.started_at, s.ended_at, s.score, s.level, "
                       "SUM(i.verdict IN (?, ?, ?)), "
                       "SUM(i.verdict = ? AND (NOT json_valid(i.given) OR json_array_length(i.given) <= 1)), "
                       "SUM(CASE WHEN i.verdict IN (?, ?, ?) THEN i.seconds ELSE 0 END) "
                       "FROM sessions s JOIN items i ON i.session_id = s.id "
                       "WHERE s.profile_id = (SELECT id FROM profiles WHERE uuid = ?) GROUP BY s.id"));
    // Placeholders are filled by position, so these calls must follow the SQL: three verdicts, the
    // right one, three verdicts again, then the profile, eight values in all.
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
    // The window includes both its ends: with 7 chart days and today the 10th, it starts on the
    // 4th.
    const QDate firstChartDay = today.addDays(1 - chartDays);
    LocalDays local;
    int row = 0;
    while (sessions.next()) {
        // Asked at every 256th row, to keep the callback cheap. Stopping leaves the loop but still
        // builds the summary from the rows read so far.
        if (keepGoing && ++row % 256 == 0 && !keepGoing())
            break;
        const int answered = sessions.value(5).toInt();
        if (answered == 0)
            continue;
        const QString module = sessions.value(0).toString();
        // The entry is made at a module's first answered session. The session counts even when its
        // times turn out unreadable below.
        ModuleTotals& t = totals[module];
        t.module = module;
        ++t.sessions;
        const QDateTime start = fromIsoUtc(sessions.value(1).toString());
        const QDateTime end = fromIsoUtc(sessions.value(2).toString());
        // A session with no readable end, or one not after its start, adds no time. From
        // 10:00:00.000 to 10:01:30.500 adds 90.5 seconds.
        if (start.isValid() && end.isValid() && end > start)
            t.seconds += double(start.msecsTo(end)) / 1000.0;
        // A NULL would convert to 0 and pass for a real score, so it is skipped; the level below
        // is treated alike.
        if (!sessions.value(3).isNull())
            t.bestScore = std::max(t.bestScore, sessions.value(3).toInt());
        if (!sessions.value(4).isNull())
            t.highestLevel = std::max(t.highestLevel, sessions.value(4).toInt());
        // Without a start the session belongs to no day, but its share of the module totals above
        // is kept.
        if (!start.isValid())
            continue;
        const QDate day = local.day(start);
        // The day is entered before the practice test, so a day with only games, or one outside
        // the chart window, still appears in the summary with nothing added to its figures.
        DayFigures& d = days[day];
        d.day = day;
        if (isPractice(module) && day >= firstChartDay && day <= today) {
            d.items += answered;
            d.right += sessions.value(6).toInt();
            d.seconds += sessions.value(7).toDouble();
        }
    }
    // Modules come out in the order of moduleNames(), not of the map; a stored key that is not in
    // that list is left out.
    for (const ModuleName& m : moduleNames())
        if (auto it = totals.find(QString::fromLatin1(m.key)); it != totals.end())
            summary.modules.push_back(it->second);
    // The map is keyed by date, so the days come out oldest first.
    for (auto& [day, figures] : days)
        summary.days.push_back(figures);
    return summary;
}

// Entries not yet learnt for one module, the latest missed first, with the higher id first on
// equal times. An empty list can also mean a failed query, which only lastError() tells apart.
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
    // The braces fill NotebookEntry by position, so the selected columns must stay in the order of
    // its fields.
    while (query.next())
        list.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                        fromJsonList(query.value(3).toString()), fromIsoUtc(query.value(4).toString())});
    return list;
}

// An empty or null module counts the entries of all modules. A failed query gives 0 as well, with
// lastError() set.
int RecordQueries::notebookCount(const QUuid& profile, const QString& module)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM notebook n JOIN profiles p ON p.id = n.profile_id "
                                 "WHERE p.uuid = ? AND n.learnt_at IS NULL AND (? = '' OR n.module = ?)"));
    query.addBindValue(uuidText(profile));
    // A null QString would be bound as SQL NULL, and NULL = '' is not true, so no row would match.
    // An empty but non-null string makes the "all modules" test work.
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

// Fills the three placeholders of kExportSessions: the profile twice, for the "every child" test
// and the comparison, then the start time.
void bindExportFilter(QSqlQuery& query, const QUuid& profile, const QDateTime& since)
{
    const QString who = profile.isNull() ? QStringLiteral("") : uuidText(profile);
    query.addBindValue(who);
    query.addBindValue(who);
    // Empty text sorts before any stored time, so an invalid since lets every session with a start
    // through.
    query.addBindValue(since.isValid() ? isoUtc(since) : QStringLiteral(""));
}

} // namespace

// Uses the same source and filter as the rows themselves, so it counts items, not sessions.
int RecordQueries::exportRowCount(const QUuid& profile, const QDateTime& since)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(kExportSessions));
    bindExportFilter(query, profile, since);
    return exec(query) && query.next() ? query.value(0).toInt() : -1;
}

namespace {

// readExportRow reads these by index, so a column added or moved here must be changed there too.
// The session's nine are 0 to 8, the item's 9 to 17, and the session id comes last at 18,
// kSessionColumn.
const char* const kExportColumns
    = "SELECT s.name, s.module, s.uuid, s.started_at, s.ended_at, s.settings, s.outcome, s.score, s.level, i.seq, "
      "i.problem, i.answer, i.given, i.verdict, i.shown, i.seconds, i.answered_at, i.number, s.id FROM ";
constexpr int kSessionColumn = 18;

// The row's columns from a source that gives a column as text, as a double
// and as a whole number, the session's nine read once per session: its
// rows come together, and turning every column into text was most of a big
// export's time.
template <typename Source> void readExportRow(const Source& source, qint64& session, ExportRow& row)
{
    // The caller starts session at -1, and the test for a negative value forces the first read.
    // With ids 4, 4, 7 the session columns are read at the first and third rows; the second keeps
    // what row already holds. This needs the same row object passed each time.
    const qint64 id = source.whole(kSessionColumn);
    if (id != session || session < 0) {
        session = id;
        row.profile = source.text(0);
        row.module = source.text(1);
        row.sessionUuid = source.text(2);
        row.startedAt = source.text(3);
        row.endedAt = source.text(4);
        row.settings = source.text(5);
        row.outcome = source.text(6);
        row.score = source.text(7);
        row.level = source.text(8);
    }
    row.seq = source.text(9);
    row.problem = source.text(10);
    row.answer = source.text(11);
    row.given = source.text(12);
    row.verdict = source.text(13);
    row.shown = source.text(14);
    // Always one decimal and a point, whatever the locale: 12.34 becomes "12.3".
    row.seconds = QString::number(source.number(15), 'f', 1);
    row.answeredAt = source.text(16);
    row.number = source.text(17);
}

struct QueryColumns {
    QSqlQuery& query;
    QString text(int column) const { return query.value(column).toString(); }
    double number(int column) const { return query.value(column).toDouble(); }
    qint64 whole(int column) const { return query.value(column).toLongLong(); }
};

// The columns straight from SQLite, as Qt's driver would hand them out
// (text as UTF-16, whole numbers as qint64, others as doubles) and then
// QVariant would turn them into text, without a QVariant a column.
struct SqliteColumns {
    // Borrowed: the caller finalizes it, and the columns are those of the row last stepped to.
    sqlite3_stmt* statement;

    QString text(int column) const
    {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_TEXT:
            return utf16(column);
        case SQLITE_INTEGER:
            return QString::number(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            // Through QVariant, so that a double gets the same text here as it does in
            // QueryColumns.
            return QVariant(sqlite3_column_double(statement, column)).toString();
        case SQLITE_NULL:
            return QString();
        default:
            return QVariant(blob(column)).toString();
        }
    }
    double number(int column) const
    {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return double(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_NULL:
            return 0;
        case SQLITE_TEXT:
            // Text that is no number gives 0, as in QueryColumns.
            return QVariant(utf16(column)).toDouble();
        default:
            return QVariant(blob(column)).toDouble();
        }
    }
    qint64 whole(int column) const { return sqlite3_column_int64(statement, column); }

private:
    QString utf16(int column) const
    {
        // The text must be fetched before its size: this call converts it to UTF-16, and the size
        // is then in bytes, so "abc" is 6 bytes and 3 characters. QString copies it, since
        // SQLite's buffer does not outlive the next step.
        const auto* chars = static_cast<const QChar*>(sqlite3_column_text16(statement, column));
        return QString(chars, sqlite3_column_bytes16(statement, column) / int(sizeof(QChar)));
    }
    QByteArray blob(int column) const
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(statement, column));
    }
};

// The SQLite connection under a QSQLITE database, or nullptr.
sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (db.driverName() != QLatin1String("QSQLITE") || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The type name is checked before the cast below, which would otherwise read some other type
    // as a pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The variant stores the pointer itself, so its data is a pointer to that pointer. The
    // connection still belongs to Qt's driver and must not be closed through it.
    return *static_cast<sqlite3* const*>(handle.constData());
}

// SQLite describes the latest failed call on the connection, so this must run before any further
// call on it.
QSqlError sqliteError(sqlite3* db, const QString& what)
{
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(db)), QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(db)));
}

} // namespace

bool RecordQueries::forEachExportRow(const QUuid& profile, const QDateTime& since,
                                     const std::function<bool(const ExportRow&)>& f)
{
    // A null handle, as for another driver, falls through to QSqlQuery, which gives the same rows
    // more slowly.
    if (sqlite3* db = sqliteHandle(m_db))
        return forEachSqliteExportRow(db, profile, since, f);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QLatin1String(kExportColumns) + QLatin1String(kExportSessions));
    bindExportFilter(query, profile, since);
    if (!exec(query))
        return false;
    ExportRow row; // reused: its strings keep their buffers from row to row
    qint64 session = -1;
    const QueryColumns columns{query};
    while (query.next()) {
        readExportRow(columns, session, row);
        // Being stopped by f is no failure, so the result is still true.
        if (!f(row))
            return true;
    }
    // next() returns false both at the end and on an error in mid-read; only the error tells them
    // apart.
    if (query.lastError().type() != QSqlError::NoError) {
        m_error = query.lastError();
        return false;
    }
    return true;
}

// A million rows through Qt's driver cost more than SQLite's reading them:
// the driver turns every column of a row into a QVariant first.
bool RecordQueries::forEachSqliteExportRow(sqlite3* db, const QUuid& profile, const QDateTime& since,
                                           const std::function<bool(const ExportRow&)>& f)
{
    const QByteArray sql = QByteArray(kExportColumns) + kExportSessions;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        m_error = sqliteError(db, QStringLiteral("Unable to execute statement"));
        sqlite3_finalize(statement);
        return false;
    }
    // From here on the statement is finalized on every way out, including a stop asked by f.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);
    const QString who = profile.isNull() ? QStringLiteral("") : uuidText(profile);
    const QString from = since.isValid() ? isoUtc(since) : QStringLiteral("");
    int parameter = 0;
    // SQLite numbers parameters from 1, so who goes to 1 and 2 and from to 3, the order of
    // bindExportFilter. The length is in bytes, and SQLITE_TRANSIENT makes SQLite take its own
    // copy.
    for (const QString* value : {&who, &who, &from})
        sqlite3_bind_text16(statement, ++parameter, value->utf16(), int(value->size() * sizeof(QChar)),
                            SQLITE_TRANSIENT);
    ExportRow row;
    qint64 session = -1;
    const SqliteColumns columns{statement};
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        readExportRow(columns, session, row);
        if (!f(row))
            return true;
    }
    // Anything but SQLITE_DONE ended the loop early. Rows already handed to f stay handed out, so
    // a caller that gets false has to treat them as incomplete.
    if (step != SQLITE_DONE) {
        m_error = sqliteError(db, QStringLiteral("Unable to fetch row"));
        return false;
    }
    return true;
}

// The store's own reads, on its connection.

ProgressSummary RecordStore::progress(const QUuid& profile, const QDate& today, int chartDays)
{
    // A new object starts without an error, so a valid one afterwards comes from this read. The
    // other store reads below rely on the same.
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

// Holds the whole export in memory; forEachExportRow hands rows out one at a time. After a failure
// the list has the rows read before it.
std::vector<ExportRow> RecordStore::exportRows(const QUuid& profile, const QDateTime& since)
{
    std::vector<ExportRow> rows;
    forEachExportRow(profile, since, [&](const ExportRow& row) { rows.push_back(row); });
    return rows;
}

// f has no say in stopping here, so the wrapper returns true for each row and the read runs to its
// end or to an error.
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

// Text that cannot be read gives an invalid QDateTime, which callers such as progress() test with
// isValid().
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
    // In compact form a list of plain strings has "," between neighbours, so ["12","15"] has one
    // separator and two answers. A backslash rules this out, since an escaped quote can look like
    // a separator: ["a\",","b"] would count as three.
    if (givenJson.startsWith(QLatin1String("[\"")) && givenJson.endsWith(QLatin1String("\"]"))
        && !givenJson.contains(QLatin1Char('\\')))
        return int(givenJson.count(QLatin1String("\",\""))) + 1;
    return int(fromJsonList(givenJson).size());
}

// Text that is not a JSON array gives an empty list. An element that is not a string becomes an
// empty string, so the size still matches the array.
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
    // Built once and shared by reference. The order matters beyond the menu: progress() lists its
    // modules by it.
    static const std::vector<ModuleName> names = {
        {kColumn, "列竖式计算"},    {kMixed, "四则混合运算"},   {kCards, "24点扑克牌"},      {kMulBlocks, "乘法方块"},
        {kElimination, "等式消除"}, {kLinkMatch, "记忆连连看"}, {kMatchstick, "火柴棒游戏"},
    };
    return names;
}

bool isPractice(const QString& module) { return module == QLatin1String(kMixed) || module == QLatin1String(kColumn); }

// The same three verdicts that progress() binds into its SQL; the two must be changed together.
bool isAnswered(const QString& verdict)
{
    return verdict == QLatin1String(kRight) || verdict == QLatin1String(kWrong) || verdict == QLatin1String(kShown);
}

// Matches the second sum in the SQL of progress(): a right verdict after several answers is not a
// first try.
bool isRightFirstTry(const QString& verdict, int answers) { return verdict == QLatin1String(kRight) && answers <= 1; }

bool isGameRound(const QString& problem, const QString& answer, const QString& givenJson)
{
    // Anchored at the start only, so "第3局" matches with or without text after it, while "第局" lacks
    // the number and does not.
    static const QRegularExpression round(QStringLiteral("^第\\d+局"));
    return answer.isEmpty() && (givenJson.isEmpty() || givenJson == QLatin1String("[]"))
        && round.match(problem).hasMatch();
}

// A key that is not in the list is shown as it is.
QString moduleTitle(const QString& key)
{
    for (const ModuleName& m : moduleNames())
        if (key == QLatin1String(m.key))
            return QString::fromUtf8(m.title);
    return key;
}

} // namespace record
