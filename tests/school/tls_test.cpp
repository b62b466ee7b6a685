// TLS end to end: the certificates `school init --tls` makes, a server that
// takes TCP connections with TLS only, and libpq's verify-full against them.
#include "PostgresServer.h"

#include "record/sync/ClassList.h"
#include "record/sync/SchoolConfig.h"
#include "record/sync/ServerConnection.h"
#include "tests/cli/CliRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace schooltest {
namespace {

// libpq reads these by itself for whatever a connection leaves out. TearDown and the case loop
// clear by this list, so a variable that a test newly sets belongs here too, or it stays in the
// process for the tests that follow.
const char* const kTlsVariables[]
    = {"PGSSLMODE", "PGSSLROOTCERT", "PGHOST", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD"};

class TlsTest : public ::testing::Test {
protected:
    // Runs also when an ASSERT has left the test early, so a failure halfway does not hand its
    // environment on.
    void TearDown() override
    {
        for (const char* name : kTlsVariables)
            qunsetenv(name);
    }

    // libpq's view through the environment, as the teacher's commands give
    // it; an empty value is not set at all.
    void useEnvironment(const QString& mode, const QString& rootCertificate, const QString& host)
    {
        const auto put = [](const char* name, const QString& value) {
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, value.toUtf8());
        };
        // An empty argument also removes what an earlier call had set, so no case inherits the
        // mode of the one before it.
        put("PGSSLMODE", mode);
        put("PGSSLROOTCERT", rootCertificate);
        put("PGHOST", host);
        qputenv("PGPORT", QByteArray::number(server.port()));
    }

    // Whether the connection opens, and then whether it is TLS.
    std::optional<bool> overTls(const SchoolConfig& config, QString* error)
    {
        // Three outcomes: empty when the connection or the query failed, false for a plain
        // connection, true for TLS. Callers check has_value() first, then the value.
        std::optional<bool> tls;
        {
            // The inner scope ends the query and the database handle before closeConnection, since
            // Qt wants no live object on a connection that is being removed. pg_stat_ssl has a row
            // per server process; pg_backend_pid() picks the one serving this session.
            QSqlDatabase db = openServer(config, QStringLiteral("tls"), 5, error);
            QSqlQuery query(db);
            if (db.isValid() && query.exec(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()"))
                && query.next())
                tls = query.value(0).toBool();
        }
        // Also reached after a failed open, because the next call uses the same connection name
        // again.
        closeConnection(QStringLiteral("tls"));
        return tls;
    }

    // The teacher's commands: libpq's environment, verify-full without PGSSLMODE.
    SchoolConfig teacherThroughEnvironment() const
    {
        // Starts from a complete configuration and blanks only what the environment is to supply,
        // so useEnvironment has to be called first.
        SchoolConfig teacher = server.teacherConfig(database);
        teacher.host.clear(); // PGHOST
        teacher.port = -1;
        // With PGSSLMODE set, the field is emptied so that the variable decides. Without it the
        // configuration keeps its own mode, which is what the cases with an empty mode exercise.
        if (!qEnvironmentVariableIsEmpty("PGSSLMODE"))
            teacher.sslMode.clear();
        return teacher;
    }

    // A computer: the room's login in the ini's school group, keys as given.
    std::optional<SchoolConfig> computerThroughIni(const QString& file, const QString& mode,
                                                   const QString& rootCertificate, const QString& host) const
    {
        {
            // QSettings writes the file at the latest when it is destroyed, so this scope must
            // close before readSchoolConfig reads it.
            QSettings ini(file, QSettings::IniFormat);
            // The cases share one file. Without this, the sslmode=verify-full of "another
            // authority" would still be there for the next case, which means to give none.
            ini.clear();
            ini.beginGroup(QStringLiteral("school"));
            ini.setValue(QStringLiteral("host"), host);
            ini.setValue(QStringLiteral("port"), server.port());
            ini.setValue(QStringLiteral("database"), database);
            ini.setValue(QStringLiteral("user"), QLatin1String(PostgresServer::kRoomLogin));
            ini.setValue(QStringLiteral("password"), QLatin1String(PostgresServer::kRoomPassword));
            if (!mode.isEmpty())
                ini.setValue(QStringLiteral("sslmode"), mode);
            if (!rootCertificate.isEmpty())
                ini.setValue(QStringLiteral("sslrootcert"), rootCertificate);
        }
        return readSchoolConfig({file});
    }

    PostgresServer server;
    // Empty until the test has made the database; both configuration builders read it, so they
    // come after that.
    QString database;
};

TEST_F(TlsTest, VerifyFullAgainstTheCertificatesInitMakes)
{
    if (!PostgresServer::binariesPresent())
        GTEST_SKIP() << "PostgreSQL 15 is not installed";
    QTemporaryDir folder, stranger;
    const std::string certificates = folder.filePath(QStringLiteral("tls")).toStdString();
    clitest::CliResult made = clitest::runCli({"school", "init", "--tls", certificates, "--host", "localhost"});
    ASSERT_EQ(made.exitStatus, 0) << made.err;
    EXPECT_NE(made.out.find("sslmode=verify-full"), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("PGSSLMODE=verify-full"), std::string::npos) << made.out;
    const QDir tls(QString::fromStdString(certificates));
    // The mask keeps the read bits of group and others: 0600 gives 0 and passes, 0640 leaves
    // ReadGroup and fails. PostgreSQL itself refuses a server key with loose permissions.
    for (const char* secret : {"ca.key", "server.key"})
        EXPECT_EQ(QFileInfo(tls.filePath(QLatin1String(secret))).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                  0)
            << secret;
    // A school that has certificates keeps them.
    made = clitest::runCli({"school", "init", "--tls", certificates, "--host", "localhost"});
    EXPECT_EQ(made.exitStatus, 2);
    EXPECT_NE(made.err.find("exists already"), std::string::npos) << made.err;
    // Another school's authority, to be refused.
    const std::string other = stranger.filePath(QStringLiteral("tls")).toStdString();
    // Made for the same host name, so the signing authority is the only reason for a refusal.
    ASSERT_EQ(clitest::runCli({"school", "init", "--tls", other, "--host", "localhost"}).exitStatus, 0);

    server.useTls(tls.filePath(QStringLiteral("server.crt")), tls.filePath(QStringLiteral("server.key")));
    QString error;
    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    database = server.makeSchoolDatabase(&error);
    ASSERT_FALSE(database.isEmpty()) << error.toStdString();

    const QString ca = tls.filePath(QStringLiteral("ca.crt"));
    const QString strangerCa = QDir(QString::fromStdString(other)).filePath(QStringLiteral("ca.crt"));
    const QString ini = folder.filePath(QStringLiteral("pebblecount.ini"));
    const QString nowhere = folder.filePath(QStringLiteral("no-such-ca.crt"));
    // An empty mode is not given: both ways then check as verify-full.
    const struct {
        const char* what;
        QString mode, rootCertificate, host;
        // Compared only for the computer; for the teacher the loop checks just whether the
        // connection opens.
        ServerProblem problem; // None: it opens, over TLS
    } cases[] = {
        {"the school's authority and name", QString(), ca, QStringLiteral("localhost"), ServerProblem::None},
        {"said so", QStringLiteral("verify-full"), ca, QStringLiteral("localhost"), ServerProblem::None},
        {"another authority", QStringLiteral("verify-full"), strangerCa, QStringLiteral("localhost"),
         ServerProblem::Certificate},
        {"a name the certificate lacks", QString(), ca, QStringLiteral("127.0.0.1"), ServerProblem::Certificate},
        {"no authority file", QString(), nowhere, QStringLiteral("localhost"), ServerProblem::Certificate},
        {"no TLS", QStringLiteral("disable"), ca, QStringLiteral("localhost"), ServerProblem::NoTls},
    };
    for (const auto& c : cases) {
        const bool opens = c.problem == ServerProblem::None;
        useEnvironment(c.mode, c.rootCertificate, c.host);
        QString why;
        std::optional<bool> tlsUsed = overTls(teacherThroughEnvironment(), &why);
        EXPECT_EQ(tlsUsed.has_value(), opens) << "teacher, " << c.what << ": " << why.toStdString();
        if (tlsUsed) {
            EXPECT_TRUE(*tlsUsed) << c.what;
        }
        // Cleared before the computer's turn: libpq would otherwise fill in an sslmode or
        // sslrootcert missing from the ini, and the case would test the teacher's settings again.
        for (const char* name : kTlsVariables)
            qunsetenv(name);

        const std::optional<SchoolConfig> computer = computerThroughIni(ini, c.mode, c.rootCertificate, c.host);
        ASSERT_TRUE(computer.has_value());
        // Drops the teacher's message, so that classifyError judges this attempt alone.
        why.clear();
        tlsUsed = overTls(*computer, &why);
        EXPECT_EQ(tlsUsed.has_value(), opens) << "computer, " << c.what << ": " << why.toStdString();
        if (tlsUsed) {
            EXPECT_TRUE(*tlsUsed) << c.what;
        } else {
            EXPECT_EQ(classifyError(why), c.problem) << c.what << ": " << why.toStdString();
        }
    }

    // The teacher's commands with PGSSLMODE, as the guide gives them.
    useEnvironment(QStringLiteral("verify-full"), ca, QStringLiteral("localhost"));
    // The loop has cleared these, and the commands below are given no database or login as
    // arguments.
    qputenv("PGDATABASE", database.toUtf8());
    qputenv("PGUSER", PostgresServer::kTeacherLogin);
    qputenv("PGPASSWORD", PostgresServer::kTeacherPassword);
    const std::string list = folder.filePath(QStringLiteral("class.csv")).toStdString();
    {
        // The scope closes the file, which flushes the name to disk before the import reads it.
        QFile file(QString::fromStdString(list));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("李雷\n") > 0);
    }
    const clitest::CliResult imported = clitest::runCli({"school", "import", "--class", "一(1)班", "--csv", list});
    EXPECT_EQ(imported.exitStatus, 0) << imported.err;
    const clitest::CliResult report = clitest::runCli({"school", "report", "--class", "一(1)班"});
    EXPECT_EQ(report.exitStatus, 0) << report.err;
    EXPECT_NE(report.out.find("李雷"), std::string::npos) << report.out;
    // Only the authority changes from the report that just succeeded, so the exit status of 1
    // comes from the certificate check.
    qputenv("PGSSLROOTCERT", strangerCa.toUtf8());
    EXPECT_EQ(clitest::runCli({"school", "report", "--class", "一(1)班"}).exitStatus, 1);
    // Without PGSSLMODE they check the certificate all the same (libpq alone would not).
    qunsetenv("PGSSLMODE");
    EXPECT_EQ(clitest::runCli({"school", "report", "--class", "一(1)班"}).exitStatus, 1);
    qputenv("PGSSLROOTCERT", ca.toUtf8());
    // The counterpart of the refusal above: PGSSLMODE is still unset, and the right authority
    // alone makes the report work again.
    EXPECT_EQ(clitest::runCli({"school", "report", "--class", "一(1)班"}).exitStatus, 0);
}

} // namespace
} // namespace schooltest
