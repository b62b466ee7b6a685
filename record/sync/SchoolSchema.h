#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The school schema script (tools/school-server.sql) run one statement at a
// time, so that a failure anywhere is seen: the driver reports only the
// first statement of a text of several.

// The statements of an SQL script, split at semicolons outside quotes,
// dollar-quoted bodies and comments; each with the line it starts on.
struct ScriptStatement {
    QString text;
    int line = 0;
};
QList<ScriptStatement> splitSqlScript(const QString& script);

// Runs the compiled-in script on the database; false with the failed
// statement's line and the server's reason in error (its transaction is
// rolled back, so nothing of it stays).
bool runSchoolScript(QSqlDatabase db, QString* error);
