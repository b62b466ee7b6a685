#pragma once
// A local record file as the program writes it (profiles, sessions, items with
// uuids and synced_at), filled by the tests.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace schooltest {

class LocalStore {
public:
    LocalStore(const QString& file, const QString& connectionName);
    ~LocalStore();

    QSqlDatabase db() const;
    const QString& file() const { return m_file; }

    qint64 addProfile(const QString& name, QString* uuid = nullptr);
    // A finished session (ended one minute after it started) of count items,
    // answers alternating right and wrong.
    qint64 addSession(qint64 profile, const QString& module, int items, const QDateTime& start, bool ended = true);

    int count(const QString& sql) const; // the first column of a query
    QStringList column(const QString& sql) const;

private:
    QString m_file;
    QString m_name;
};

} // namespace schooltest
