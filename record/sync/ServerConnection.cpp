#include "ServerConnection.h"

#include "SchoolConfig.h"

#include <QFileInfo>
#include <QSqlError>

namespace {
// A connection that did not open is given up at once: its name is free again
// and the reason goes to the caller.
QSqlDatabase openedOrNothing(QSqlDatabase db, const QString& connectionName, QString* error)
{
    if (db.open())
        return db;
    if (error)
        *error = describeError(db.lastError());
    db = {};
    QSqlDatabase::removeDatabase(connectionName);
    return {};
}
} // namespace

QSqlDatabase openServer(const SchoolConfig& config, const QString& connectionName, int connectTimeout, QString* error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    if (!db.isValid()) {
        if (error)
            *error = QStringLiteral("the PostgreSQL driver of Qt (QPSQL, package libqt6sql6-psql) is missing");
        db = {};
        QSqlDatabase::removeDatabase(connectionName);
        return {};
    }
    db.setHostName(config.host);
    if (config.port > 0)
        db.setPort(config.port);
    db.setDatabaseName(config.database);
    db.setUserName(config.user);
    db.setPassword(config.password);
    // Keepalives notice a network that went away in the middle of a statement.
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=10;"
                                        "keepalives_interval=5;keepalives_count=3;tcp_user_timeout=20000;"
                                        "application_name=pebblecount")
                             .arg(connectTimeout));
    return openedOrNothing(std::move(db), connectionName, error);
}

void closeConnection(const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlDatabase openLocalStore(const QString& file, const QString& connectionName, QString* error)
{
    if (!QFileInfo(file).isFile()) {
        if (error)
            *error = QStringLiteral("no local record yet");
        return {};
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(file);
    // The program writes the same file: wait for its short writes.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    return openedOrNothing(std::move(db), connectionName, error);
}

QString describeError(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}
