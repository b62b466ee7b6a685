#pragma once
// A fresh school database on the test program's server for each test, with a
// teacher's and the room's connection; pupils sign in with the logins their
// class's import gave them.
#include "PostgresServer.h"

#include "record/sync/ClassList.h"
#include "record/sync/ServerConnection.h"

#include <QHash>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace schooltest {

class SchoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PEBBLE_REQUIRE_POSTGRES(started);
        server = started;
        QString error;
        database = server->makeSchoolDatabase(&error);
        ASSERT_FALSE(database.isEmpty()) << error.toStdString();
        teacher = connect(server->teacherConfig(database), QStringLiteral("teacher"));
        room = connect(server->roomConfig(database), QStringLiteral("room"));
        ASSERT_TRUE(teacher.isOpen() && room.isOpen());
    }

    void TearDown() override
    {
        teacher = {};
        room = {};
        closeConnection(QStringLiteral("teacher"));
        closeConnection(QStringLiteral("room"));
        for (const QString& name : std::as_const(m_signedIn))
            closeConnection(name);
        m_signedIn.clear();
    }

    // Imports a class list as the teacher (asserting) and keeps the new
    // passwords for pupilConfig and signIn.
    QList<PupilLogin> importClass(const QString& className, const QStringList& names, ImportOptions options = {})
    {
        QString error;
        QList<PupilLogin> logins;
        EXPECT_GE(importClassList(teacher, className, names, &error, &logins, options), 0) << error.toStdString();
        for (const PupilLogin& login : logins)
            if (!login.password.isEmpty())
                m_logins.insert(className + QLatin1Char('/') + login.name, login);
        return logins;
    }

    PupilLogin loginOf(const QString& className, const QString& name) const
    {
        return m_logins.value(className + QLatin1Char('/') + name);
    }

    SchoolConfig pupilConfig(const QString& className, const QString& name) const
    {
        const PupilLogin login = loginOf(className, name);
        return server->config(database, login.login, login.password);
    }

    // The pupil's own connection, open until the test ends.
    QSqlDatabase signIn(const QString& className, const QString& name)
    {
        const QString connection = QStringLiteral("pupil ") + loginOf(className, name).login;
        if (QSqlDatabase::contains(connection))
            return QSqlDatabase::database(connection);
        m_signedIn.append(connection);
        return connect(pupilConfig(className, name), connection);
    }

    // The first column of every row of a teacher's query.
    QStringList teacherColumn(const QString& sql)
    {
        QSqlQuery query(teacher);
        EXPECT_TRUE(query.exec(sql)) << describeError(query.lastError()).toStdString();
        QStringList values;
        while (query.next())
            values.append(query.value(0).toString());
        return values;
    }

    int teacherCount(const QString& sql)
    {
        const QStringList values = teacherColumn(sql);
        return values.isEmpty() ? -1 : values.first().toInt();
    }

    PostgresServer* server = nullptr;
    QString database;
    QSqlDatabase teacher;
    QSqlDatabase room;          // the room's listing login: lists every class imported
    QSqlDatabase& pupil = room; // the name the older tests use

private:
    QHash<QString, PupilLogin> m_logins; // by "class/name"
    QStringList m_signedIn;
};

} // namespace schooltest
