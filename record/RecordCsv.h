#pragma once
#include "platform/core/SafeFile.h"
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

// A CSV file written row by row as the rows come into a new file beside the
// old one, which commit() puts in its place (platform/core/SafeFile: the old
// file is replaced in one step, or left as it was when anything failed or
// the export was cancelled; nothing half written is ever left). A field
// is quoted when it holds a comma, a quote or a line break; times are the
// local clock's.
class CsvFileWriter {
public:
    explicit CsvFileWriter(const QString& path) : m_path(path) {}
    // Begins the new file with the byte-order mark and the header; false when
    // it cannot be saved (no such folder, a read-only file, a folder in the way).
    bool open();
    void add(const ExportRow& row);
    bool commit();
    void cancel(); // the old file stays
    int rowCount() const { return m_rows; }
    QString errorString() const { return m_error; }

private:
    void writeOut();

    QString m_path;
    pebble::SafeFileWriter m_file;
    QByteArray m_bytes; // rows not yet written out
    QString m_error;
    LocalDays m_local;
    int m_rows = 0;
};

// The store's items of profile (null: every child) since a time, streamed
// from the query into path. rowCount (optional) gets the number of items.
bool exportCsvFile(RecordStore& store, const QString& path, const QUuid& profile, const QDateTime& since,
                   int* rowCount = nullptr, QString* error = nullptr);

class RecordQueries;

// How an export on a reader's connection ended.
struct CsvExport {
    bool ok = false;
    bool cancelled = false;
    bool recordFailed = false; // the record could not be read (else the file could not be written)
    int rows = 0;
    QString error; // in Chinese, for a parent
};

// The same on a reader's connection, for a screen that shows how far it has
// come: progress(done, total) is called now and then (total -1 while
// unknown) and returning false from it cancels the export, leaving the old
// file as it was.
CsvExport exportCsvFile(RecordQueries& queries, const QString& path, const QUuid& profile, const QDateTime& since,
                        const std::function<bool(int done, int total)>& progress);

} // namespace record
