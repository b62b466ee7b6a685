#pragma once
#include <QDateTime>
#include <QString>
#include <QUuid>

// How the store writes values into its text columns.
namespace record {

// A null QString binds as SQL NULL; the text columns are NOT NULL, and a
// report without settings or answer is still a report.
inline QString notNullText(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }

inline QString localDay(const QDateTime& utc) { return utc.toLocalTime().date().toString(Qt::ISODate); }

inline QString uuidText(const QUuid& uuid) { return uuid.toString(QUuid::WithoutBraces); }

} // namespace record
