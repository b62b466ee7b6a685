#pragma once
#include <QSqlDatabase>
#include <QString>

struct SchoolConfig;

// Opens a PostgreSQL connection under the given name in the calling thread
// (Qt's connections belong to the thread that made them). Empty fields are
// left to libpq, which then reads PGHOST, PGPORT, PGUSER, PGDATABASE and
// ~/.pgpass. A dead network gives up after connectTimeout seconds instead of
// the system's minutes. On failure the connection is removed again and
// error says why.
QSqlDatabase openServer(const SchoolConfig& config, const QString& connectionName, int connectTimeout, QString* error);

// Closes and forgets a named connection made by openServer or openLocalStore.
void closeConnection(const QString& connectionName);

// Opens the local record file for the synchroniser, never creating it.
QSqlDatabase openLocalStore(const QString& file, const QString& connectionName, QString* error);

// A short reason for a failed statement, for standard error or the log.
QString describeError(const class QSqlError& error);
