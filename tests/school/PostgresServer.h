#pragma once
// A real PostgreSQL server for the tests, in a temporary folder, listening
// only on a Unix socket in that folder. As root the server runs as the
// postgres system user (PostgreSQL refuses to run as root).
#include "record/sync/SchoolConfig.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace schooltest {

class PostgresServer {
public:
    static constexpr const char* kBinaries = "/usr/lib/postgresql/15/bin";
    static constexpr const char* kSuperPassword = "postgres-test";
    static constexpr const char* kPupilLogin = "room_computer";
    static constexpr const char* kPupilPassword = "pupil'pass";
    static constexpr const char* kTeacherLogin = "teacher_wang";
    static constexpr const char* kTeacherPassword = "teacher pass";

    static bool binariesPresent();

    PostgresServer() = default;
    ~PostgresServer();

    bool start(QString* error); // initdb the first time, then pg_ctl start
    bool stop(bool immediate = false);
    bool running() const { return m_running; }

    QString socketFolder() const { return m_dir ? m_dir->path() : QString(); }
    int port() const { return 5432; }

    // A fresh database with the school schema (the compiled-in script) and
    // the two logins above; returns its name, or an empty one on failure.
    QString makeSchoolDatabase(QString* error);

    SchoolConfig config(const QString& database, const QString& user, const QString& password) const;
    SchoolConfig pupilConfig(const QString& database) const { return config(database, kPupilLogin, kPupilPassword); }
    SchoolConfig teacherConfig(const QString& database) const
    {
        return config(database, kTeacherLogin, kTeacherPassword);
    }
    SchoolConfig superConfig(const QString& database) const { return config(database, "postgres", kSuperPassword); }

private:
    bool runAsServerUser(const QString& program, const QStringList& arguments, QString* error) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_running = false;
    bool m_loginsMade = false;
    int m_databases = 0;
};

// The one server of a test program, started on first use and stopped when the
// program ends. Null with the reason in error when it cannot start.
PostgresServer* sharedServer(QString* error);

// Opens a named connection as the given config (asserting on failure).
QSqlDatabase connect(const SchoolConfig& config, const QString& name);

} // namespace schooltest

// Skips the test when this machine has no PostgreSQL 15 server binaries.
#define PEBBLE_REQUIRE_POSTGRES(serverVar)                                                                             \
    if (!schooltest::PostgresServer::binariesPresent())                                                                \
        GTEST_SKIP() << "PostgreSQL 15 is not installed (" << schooltest::PostgresServer::kBinaries                    \
                     << "); scripts/install-deps.sh installs it";                                                      \
    QString serverVar##Error;                                                                                          \
    schooltest::PostgresServer* serverVar = schooltest::sharedServer(&serverVar##Error);                               \
    ASSERT_NE(serverVar, nullptr) << serverVar##Error.toStdString()
