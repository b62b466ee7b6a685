#pragma once
// Pupils' own logins made by hand on the test server, as `school import`
// makes them, and a class listing that names each pupil's id.
#include "PostgresServer.h"

#include "record/sync/SchoolConfig.h"
#include "record/sync/ServerConnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <gtest/gtest.h>

namespace schooltest {

// Runs statements as the server's superuser in the test's database.
inline void asSuperuser(PostgresServer* server, const QString& database, const QStringList& statements)
{
    const QString name = QStringLiteral("superuser");
    {
        QSqlDatabase db = connect(server->superConfig(database), name);
        QSqlQuery query(db);
        for (const QString& statement : statements)
            EXPECT_TRUE(query.exec(statement))
                << describeError(query.lastError()).toStdString() << " in " << statement.toStdString();
    }
    closeConnection(name);
}

// The login of a pupil already on a class list; returns its role.
inline QString makePupilLogin(PostgresServer* server, const QString& database, const QString& className,
                              const QString& pupil, const QString& password)
{
    const QString name = QStringLiteral("superuser");
    qint64 id = 0;
    {
        QSqlDatabase db = connect(server->superConfig(database), name);
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT p.id FROM school.pupils p JOIN school.classes c ON c.id = p.class_id"
                                     " WHERE c.name = ? AND p.name = ?"));
        query.addBindValue(className);
        query.addBindValue(pupil);
        EXPECT_TRUE(query.exec() && query.next()) << describeError(query.lastError()).toStdString();
        id = query.value(0).toLongLong();
    }
    closeConnection(name);
    const QString role = pupilRole(id);
    QString quoted = password;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // Roles belong to the whole server: one of an earlier test's database goes first.
    asSuperuser(server, database,
                {QStringLiteral("DROP ROLE IF EXISTS %1").arg(role),
                 QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE pebblecount_pupil").arg(role, quoted)});
    return role;
}

// A listing that gives each pupil's id beside the name, where the server's
// does not yet.
inline void listPupilIds(PostgresServer* server, const QString& database)
{
    const QString name = QStringLiteral("superuser");
    int columns = 0;
    {
        QSqlDatabase db = connect(server->superConfig(database), name);
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT * FROM school.pupil_names('') LIMIT 0")))
            columns = query.record().count();
    }
    closeConnection(name);
    if (columns > 1)
        return;
    asSuperuser(server, database,
                {QStringLiteral("DROP FUNCTION school.pupil_names(text)"),
                 QStringLiteral("CREATE FUNCTION school.pupil_names(class text) RETURNS TABLE (name text, id bigint)"
                                " LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$"
                                " SELECT p.name, p.id FROM school.pupils p JOIN school.classes c ON c.id = p.class_id"
                                " WHERE c.name = class ORDER BY p.name $$"),
                 QStringLiteral("GRANT EXECUTE ON FUNCTION school.pupil_names(text) TO pebblecount_pupil")});
}

} // namespace schooltest
