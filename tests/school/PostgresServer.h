#pragma once
// A real PostgreSQL server for the tests, in a temporary folder, listening
// on a Unix socket in that folder (and, with TLS, on 127.0.0.1 at a free
// port, TLS only). As root the server runs as the postgres system user
// (PostgreSQL refuses to run as root). Its pg_hba.conf keeps the pupils' and
// rooms' logins out of the postgres database, as docs/school-server.md says.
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
    // The room's listing login; it lists the classes imported through
    // SchoolTest::importClass and can add no record.
    static constexpr const char* kRoomLogin = "pebblecount_room_test";
    static constexpr const char* kRoomPassword = "the room's pass";
    static constexpr const char* kTeacherLogin = "teacher_wang";
    static constexpr const char* kTeacherPassword = "teacher pass";

    static bool binariesPresent();

    PostgresServer() = default;
    ~PostgresServer();

    // Before the first start: TLS with this certificate and key (PEM files),
    // for connections to 127.0.0.1 at port().
    void useTls(const QString& certificate, const QString& key);

    bool start(QString* error); // initdb the first time, then pg_ctl start
    bool stop(bool immediate = false);
    bool running() const { return m_running; }

    QString socketFolder() const { return m_dir ? m_dir->path() : QString(); }
    int port() const { return m_tcpPort > 0 ? m_tcpPort : 5432; }

    // A fresh database with the school schema (the compiled-in script), the
    // teacher's login and the room's; returns its name, or an empty one on
    // failure.
    QString makeSchoolDatabase(QString* error);

    SchoolConfig config(const QString& database, const QString& user, const QString& password) const;
    SchoolConfig roomConfig(const QString& database) const { return config(database, kRoomLogin, kRoomPassword); }
    // Before every pupil had a login the room's was the pupils'; it lists names only now.
    SchoolConfig pupilConfig(const QString& database) const { return roomConfig(database); }
    SchoolConfig teacherConfig(const QString& database) const
    {
        return config(database, kTeacherLogin, kTeacherPassword);
    }
    SchoolConfig superConfig(const QString& database) const { return config(database, "postgres", kSuperPassword); }

private:
    bool runAsServerUser(const QString& program, const QStringList& arguments, QString* error) const;

    bool writeAccessRules(QString* error) const;
    bool copyTlsFiles(QString* error) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_certificate, m_key;
    int m_tcpPort = 0;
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
