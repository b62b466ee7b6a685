#pragma once
#include "record/RecordTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QSaveFile>
#include <QUuid>

// The record as a spreadsheet: UTF-8 with a byte-order mark (so spreadsheet
// programs read the Chinese), one row per item with its session repeated.
namespace record {

class RecordStore;

// A CSV file written row by row as the rows come; the file is replaced whole
// by commit() and left as it was when anything failed. A field is quoted
// when it holds a comma, a quote or a line break.
class CsvFileWriter {
public:
    explicit CsvFileWriter(const QString& path) : m_file(path) {}
    bool open(); // and writes the byte-order mark and the header
    void add(const ExportRow& row);
    bool commit();
    void cancel() { m_file.cancelWriting(); } // the old file stays
    int rowCount() const { return m_rows; }
    QString errorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }

private:
    void flush();

    QSaveFile m_file;
    QByteArray m_buffer;
    QString m_error; // the first failure's
    int m_rows = 0;
    bool m_failed = false;
};

// The store's items of profile (null: every child) since a time, streamed
// from the query into path. rowCount (optional) gets the number of items.
bool exportCsvFile(RecordStore& store, const QString& path, const QUuid& profile, const QDateTime& since,
                   int* rowCount = nullptr, QString* error = nullptr);

} // namespace record
