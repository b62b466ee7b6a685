/*
 * Runs a throwaway PostgreSQL cluster through initdb and pg_ctl as child processes and fills it
 * with numbered school databases. The first start builds the cluster; a start after a stop reuses
 * its folder, so the databases made before are still there. useTls has to come before the first
 * start, because the access rules, the copied key and the TCP port are settled there.
 * makeSchoolDatabase needs a running server, and since roles belong to the whole cluster it makes
 * the teacher's login once but sets the room's password again for each database. The shared
 * instance lives in a gtest environment, which stops it after the last test.
 */
#include "PostgresServer.h"

#include "record/sync/SchoolSchema.h"
#include "record/sync/ServerConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace schooltest {

namespace {
bool runningAsRoot() { return geteuid() == 0; }

QString binary(const char* name)
{
    return QString::fromLatin1(PostgresServer::kBinaries) + QLatin1Char('/') + QLatin1String(name);
}

// Without root the server runs as the user who made the file, so there is nothing to hand over. As
// root it returns false when there is no postgres user or chown fails, and the callers turn that
// into their error.
bool giveToServerUser(const QString& path)
{
    if (!runningAsRoot())
        return true;
    const passwd* user = getpwnam("postgres");
    return user && chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) == 0;
}

// A TCP port nothing listens on now (the kernel's choice).
int freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    // Port 0 in the zeroed address asks the kernel to choose, and getsockname tells which port it
    // gave. On failure the result stays 0, which port() takes as no TCP port and answers with
    // 5432.
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0
        && getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    // Closed before returning, so that the server can bind the same port.
    if (fd >= 0)
        close(fd);
    return port;
}

// The handle comes by value: copies of a QSqlDatabase share one connection, so the statement runs
// on the caller's.
bool exec(QSqlDatabase db, const QString& statement, QString* error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    if (error)
        *error = describeError(query.lastError()) + QStringLiteral(" in: ") + statement.left(200);
    return false;
}
} // namespace

bool PostgresServer::binariesPresent()
{
    return QFileInfo(binary("initdb")).isExecutable() && QFileInfo(binary("pg_ctl")).isExecutable();
}

void PostgresServer::useTls(const QString& certificate, const QString& key)
{
    m_certificate = certificate;
    m_key = key;
}

// The pupils' and rooms' logins reach the school databases only; with TLS,
// TCP connections are TLS or nothing.
bool PostgresServer::writeAccessRules(QString* error) const
{
    QFile rules(m_dir->filePath(QStringLiteral("data/pg_hba.conf")));
    // The server goes by the first line that matches, so the reject has to stand above the line
    // that admits every login by password. The plus sign matches members of the role, which the
    // pupils' and rooms' logins are.
    QByteArray text = "local postgres,template0,template1 +pebblecount_pupil,+pebblecount_room reject\n"
                      "local all all scram-sha-256\n";
    // A host line matches TLS and plain connections alike. TLS ones have already matched hostssl
    // above it, so the reject is left for the plain ones.
    if (!m_certificate.isEmpty())
        text += "hostssl all all 127.0.0.1/32 scram-sha-256\n"
                "host all all 127.0.0.1/32 reject\n";
    // Truncating the file initdb made keeps its owner, so the server's user can still read it when
    // the tests run as root.
    if (!rules.open(QIODevice::WriteOnly | QIODevice::Truncate) || rules.write(text) != text.size()) {
        if (error)
            *error = QStringLiteral("cannot write pg_hba.conf: ") + rules.errorString();
        return false;
    }
    return true;
}

// The server reads its key only when the key is its user's and no one else's.
bool PostgresServer::copyTlsFiles(QString* error) const
{
    for (const auto& [from, to] : {std::pair{m_certificate, QStringLiteral("data/server.crt")},
                                   std::pair{m_key, QStringLiteral("data/server.key")}}) {
        const QString target = m_dir->filePath(to);
        // QFile::copy does not overwrite, so a target already there would make it fail.
        QFile::remove(target);
        if (!QFile::copy(from, target) || !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner)
            || !giveToServerUser(target)) {
            if (error)
                *error = QStringLiteral("cannot copy ") + from + QStringLiteral(" for the server");
            return false;
        }
    }
    return true;
}

PostgresServer::~PostgresServer()
{
    // An immediate stop will do, as the data goes too: m_dir is destroyed after this body and
    // deletes the folder, so the server has to be down by then.
    if (m_running)
        stop(true);
}

bool PostgresServer::runAsServerUser(const QString& program, const QStringList& arguments, QString* error) const
{
    QProcess process;
    // Error output joins the normal output, so readAll below puts both into the message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The postgres user may have no access to the folder the tests were started in, but the
    // temporary folder is its own by now.
    process.setWorkingDirectory(m_dir->path());
    if (runningAsRoot())
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program}
                          + arguments);
    else
        process.start(program, arguments);
    // A program that cannot start, runs longer than two minutes, crashes or exits with another
    // code than 0 counts as failed.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = QFileInfo(program).fileName() + QStringLiteral(" failed: ")
                + QString::fromLocal8Bit(process.readAll()) + process.errorString();
        return false;
    }
    return true;
}

bool PostgresServer::start(QString* error)
{
    if (m_running)
        return true;
    // m_dir marks the cluster as made: a start after stop() skips this block and keeps the data,
    // the rules and the port.
    if (!m_dir) {
        // The socket file lies in this folder, and the path of a Unix socket may hold only about a
        // hundred characters, so the path has to be short.
        m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/pebble-pg-XXXXXX"));
        const QString passwordFile = m_dir->filePath(QStringLiteral("password"));
        QFile file(passwordFile);
        if (!m_dir->isValid() || !file.open(QIODevice::WriteOnly) || file.write(kSuperPassword) < 0) {
            if (error)
                *error = QStringLiteral("cannot make a temporary folder for the server");
            return false;
        }
        // Closing writes out the buffered password, which initdb reads from the file.
        file.close();
        if (!giveToServerUser(m_dir->path()) || !giveToServerUser(passwordFile)) {
            if (error)
                *error = QStringLiteral("cannot give the temporary folder to the postgres user");
            return false;
        }
        // Passwords on the socket too, so the pupil's login is checked as in a school.
        if (!runAsServerUser(binary("initdb"),
                             {QStringLiteral("-D"), m_dir->filePath(QStringLiteral("data")), QStringLiteral("-U"),
                              QStringLiteral("postgres"), QStringLiteral("--pwfile=") + passwordFile,
                              QStringLiteral("--auth=scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                              QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")},
                             error))
            return false;
        // This comes after initdb, which makes the data folder with its own pg_hba.conf, and
        // before the server starts and reads the rules.
        if (!writeAccessRules(error) || (!m_certificate.isEmpty() && !copyTlsFiles(error)))
            return false;
        if (!m_certificate.isEmpty())
            m_tcpPort = freePort();
    }
    // The port names the socket file too.
    QString options = QStringLiteral("-k %1 -p %2 -c fsync=off -c max_connections=120").arg(m_dir->path()).arg(port());
    // An empty listen_addresses turns TCP off and leaves the socket alone. The two file names are
    // relative to the data folder, where copyTlsFiles put them.
    options += m_certificate.isEmpty() ? QStringLiteral(" -c listen_addresses=")
                                       : QStringLiteral(" -c listen_addresses=127.0.0.1 -c ssl=on"
                                                        " -c ssl_cert_file=server.crt -c ssl_key_file=server.key");
    // With -w pg_ctl returns once the server accepts connections, so callers can connect right
    // after a true result.
    m_running = runAsServerUser(binary("pg_ctl"),
                                {QStringLiteral("-D"), m_dir->filePath(QStringLiteral("data")), QStringLiteral("-l"),
                                 m_dir->filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
                                 QStringLiteral("-o"), options, QStringLiteral("start")},
                                error);
    return m_running;
}

// A fast stop ends the sessions and shuts down in order; an immediate one quits at once and leaves
// recovery to the next start. A server that is not running counts as stopped.
bool PostgresServer::stop(bool immediate)
{
    if (!m_running)
        return true;
    QString error;
    const bool stopped = runAsServerUser(
        binary("pg_ctl"),
        {QStringLiteral("-D"), m_dir->filePath(QStringLiteral("data")), QStringLiteral("-w"), QStringLiteral("-m"),
         immediate ? QStringLiteral("immediate") : QStringLiteral("fast"), QStringLiteral("stop")},
        &error);
    // A failed stop leaves m_running set, so the destructor tries again.
    m_running = !stopped;
    return stopped;
}

SchoolConfig PostgresServer::config(const QString& database, const QString& user, const QString& password) const
{
    SchoolConfig config;
    // libpq takes a host that begins with a slash as a socket folder, so this config goes over the
    // socket even when TLS is on.
    config.host = socketFolder();
    config.port = port();
    config.database = database;
    config.user = user;
    config.password = password;
    return config;
}

QString PostgresServer::makeSchoolDatabase(QString* error)
{
    // The number goes up even when a later step fails, so a name is not used twice: school_1, then
    // school_2.
    const QString name = QStringLiteral("school_%1").arg(++m_databases);
    const QString admin = QStringLiteral("test-admin");
    bool ok = false;
    {
        // A database is created from a connection to another one. The inner block drops the handle
        // before closeConnection removes the connection, whose name is used again below.
        QSqlDatabase postgres = openServer(superConfig(QStringLiteral("postgres")), admin, 5, error);
        ok = postgres.isValid() && exec(postgres, QStringLiteral("CREATE DATABASE %1").arg(name), error);
    }
    closeConnection(admin);
    if (!ok)
        return {};
    {
        QSqlDatabase db = openServer(superConfig(name), admin, 5, error);
        ok = db.isValid() && runSchoolScript(db, error);
        // Quotes and a space in the passwords: they pass through as given.
        if (ok && !m_loginsMade) {
            // Made after the script, since the role it joins has to exist, and once per server: a
            // second CREATE ROLE of the same name would fail.
            ok = exec(db,
                      QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'teacher pass' IN ROLE pebblecount_teacher")
                          .arg(kTeacherLogin),
                      error);
            m_loginsMade = ok;
        }
        // The room's login as the teacher makes it, its password then made known.
        ok = ok && exec(db, QStringLiteral("SET ROLE %1").arg(kTeacherLogin), error)
            && exec(db, QStringLiteral("SELECT school.set_room('test', '{}')"), error)
            && exec(db, QStringLiteral("RESET ROLE"), error)
            && exec(db, QStringLiteral("ALTER ROLE %1 PASSWORD 'the room''s pass'").arg(kRoomLogin), error)
            // The test room offers every class imported.
            && exec(db,
                    QStringLiteral("CREATE FUNCTION school.test_room_offers_all() RETURNS trigger LANGUAGE plpgsql"
                                   " SECURITY DEFINER SET search_path = pg_catalog AS $$ BEGIN"
                                   " INSERT INTO school.room_classes VALUES ('%1', NEW.name) ON CONFLICT DO NOTHING;"
                                   " RETURN NULL; END $$")
                        .arg(kRoomLogin),
                    error)
            && exec(db,
                    QStringLiteral("CREATE TRIGGER test_room_offers_all AFTER INSERT ON school.classes"
                                   " FOR EACH ROW EXECUTE FUNCTION school.test_room_offers_all()"),
                    error);
    }
    closeConnection(admin);
    return ok ? name : QString();
}

namespace {
// Stops the shared server when the test program ends.
class ServerEnvironment : public ::testing::Environment {
public:
    // Stops the server while the program is still whole, not during the destruction of static
    // objects.
    void TearDown() override { server.reset(); }
    std::unique_ptr<PostgresServer> server;
};
// Registered while static objects are set up, before the tests run. gtest takes ownership and
// deletes it.
ServerEnvironment* environment
    = static_cast<ServerEnvironment*>(::testing::AddGlobalTestEnvironment(new ServerEnvironment));
} // namespace

PostgresServer* sharedServer(QString* error)
{
    // The object stays when start fails, so the next test tries again; when the server runs
    // already, start returns at once.
    if (!environment->server)
        environment->server = std::make_unique<PostgresServer>();
    if (!environment->server->start(error))
        return nullptr;
    return environment->server.get();
}

QSqlDatabase connect(const SchoolConfig& config, const QString& name)
{
    QString error;
    QSqlDatabase db = openServer(config, name, 5, &error);
    // An ASSERT cannot stand in a function that returns a value, so after a failure the caller
    // goes on with an invalid handle.
    EXPECT_TRUE(db.isValid()) << error.toStdString();
    return db;
}

} // namespace schooltest
