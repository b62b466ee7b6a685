#pragma once
#include "record/RecordTypes.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <functional>
#include <vector>

// What the progress screen, the notebook and the export read back, on any
// connection to the record: the store's own or a reader's (RecordReader).
// Nothing here writes.
struct sqlite3;

namespace record {

class RecordQueries {
public:
    explicit RecordQueries(QSqlDatabase db) : m_db(std::move(db)) {}

    // keepGoing (optional) is asked between rows; false stops the read,
    // which then returns what it has.
    ProgressSummary progress(const QUuid& profile, const QDate& today, int chartDays,
                             const std::function<bool()>& keepGoing = {});
    std::vector<NotebookEntry> notebook(const QUuid& profile, const QString& module, int limit);
    int notebookCount(const QUuid& profile, const QString& module);
    // Items with their sessions, oldest first; a null profile means every
    // child. f returning false stops the rows; false when the query failed.
    bool forEachExportRow(const QUuid& profile, const QDateTime& since, const std::function<bool(const ExportRow&)>& f);
    // How many rows forEachExportRow would hand out; -1 when the query failed.
    int exportRowCount(const QUuid& profile, const QDateTime& since);

    QSqlError lastError() const { return m_error; }
    void clearError() { m_error = QSqlError(); }

private:
    bool exec(QSqlQuery& query);
    bool forEachSqliteExportRow(sqlite3* db, const QUuid& profile, const QDateTime& since,
                                const std::function<bool(const ExportRow&)>& f);

    QSqlDatabase m_db;
    QSqlError m_error;
};

// How many answers a stored list of the child's answers (compact JSON)
// holds, without parsing the plain ones.
int answerCount(const QString& givenJson);

} // namespace record
