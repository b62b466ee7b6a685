#pragma once
#include "record/RecordTypes.h"

#include <QByteArray>
#include <QIODevice>
#include <vector>

// The record as a spreadsheet: UTF-8 with a byte-order mark (so spreadsheet
// programs read the Chinese), one row per item with its session repeated.
namespace record {

// One field, quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& text);
QByteArray csvHeader();
QByteArray csvRow(const ExportRow& row);
// Writes the byte-order mark, the header and the rows.
bool writeCsv(QIODevice& out, const std::vector<ExportRow>& rows);
// The same into a file, replaced whole or left as it was.
bool writeCsvFile(const QString& path, const std::vector<ExportRow>& rows, QString* error = nullptr);

} // namespace record
