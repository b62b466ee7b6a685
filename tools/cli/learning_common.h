#pragma once
#include "record/RecordStore.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <string>

// What the companion's learning commands (skills, plan, record add) share:
// where the record is, opening it, and finding a child by name.
namespace cli {

// record.sqlite in the settings folder the program uses.
QString defaultRecordPath();

// The SQL drivers are plugins: a command that opens the record needs this.
std::unique_ptr<QCoreApplication> sqlApplication();

// Opens the record read-only (never created, migrated or written); 0, or the
// exit status after one line on standard error.
int openForReading(const std::string& command, const QString& path, record::RecordStore& store);

// The first child of that name; none after one line on standard error.
std::optional<record::Profile> childNamed(const std::string& command, record::RecordStore& store, const QString& name);

// YYYY-MM-DD, nothing for anything else.
std::optional<QDate> dayFrom(const std::string& text);

// Local text for messages.
inline std::string local(const QString& text) { return text.toLocal8Bit().toStdString(); }

} // namespace cli
