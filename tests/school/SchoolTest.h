#pragma once
// A fresh school database on the test program's server for each test, with a
// teacher's and a pupil's connection.
#include "PostgresServer.h"

#include "record/sync/ServerConnection.h"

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
        pupil = connect(server->pupilConfig(database), QStringLiteral("pupil"));
        ASSERT_TRUE(teacher.isOpen() && pupil.isOpen());
    }

    void TearDown() override
    {
        teacher = {};
        pupil = {};
        closeConnection(QStringLiteral("teacher"));
        closeConnection(QStringLiteral("pupil"));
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
    QSqlDatabase pupil;
};

} // namespace schooltest
