#pragma once
#include "record/LocalDays.h"
#include "record/RecordTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QUuid>
#include <functional>

// The record as a spreadsheet: UTF-8 with a byte-order mark (so spreadsheet
// programs read the Chinese), one row per item with its session repeated.
namespace record {

class RecordStore;

// A CSV file made row by row as the rows come and saved whole by commit()
// (platform/core/SafeFile: the old file is replaced in one step, or left as
// it was when anything failed; nothing half written is ever left). A field
// is quoted when it holds a comma, a quote or a line break; times are the
// local clock's.
class CsvFileWriter {
public:
    explicit CsvFileWriter(const QString& path) : m_path(path) {}
    // Writes the byte-order mark and the header; false when the file could
    // surely not be saved (no such folder, a read-only file, a folder in the way).
    bool open();
    // expectedRows: room made for them at once.
    void reserve(qsizetype expectedRows);
    void add(const ExportRow& row);
    bool commit();
    void cancel() { m_bytes = QByteArray(); } // the old file stays
    int rowCount() const { return m_rows; }
    QString errorString() const { return m_error; }

private:
    QString m_path;
    QByteArray m_bytes;
    QString m_error;
    LocalDays m_local;
    int m_rows = 0;
};

// The store's items of profile (null: every child) since a time, streamed
// from the query into path. rowCount (optional) gets the number of items.
bool exportCsvFile(RecordStore& store, const QString& path, const QUuid& profile, const QDateTime& since,
                   int* rowCount = nullptr, QString* error = nullptr);

class RecordQueries;

// The same on a reader's connection, for a screen that shows how far it has
// come: progress(done, total) is called now and then (total -1 while
// unknown) and returning false from it cancels the export, leaving the old
// file as it was (cancelled, when given, is then set).
bool exportCsvFile(RecordQueries& queries, const QString& path, const QUuid& profile, const QDateTime& since,
                   const std::function<bool(int done, int total)>& progress, int* rowCount, QString* error,
                   bool* cancelled = nullptr);

} // namespace record
