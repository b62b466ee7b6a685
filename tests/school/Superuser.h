#pragma once
// Statements as the test server's superuser: triggers that refuse or hang,
// sets deleted by hand.
#include "PostgresServer.h"

#include "record/sync/SchoolConfig.h"
#include "record/sync/ServerConnection.h"

#include <QSqlError>
#include <QSqlQuery>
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

} // namespace schooltest
