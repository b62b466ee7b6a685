/*
 * Opens and closes the named Qt connections to the PostgreSQL server and the local SQLite file,
 * and sorts their errors into a small set of problems with a Chinese text for each. A server
 * connection is registered with its options, then opened, then given a bound on its statement
 * time; a failure at one of these steps removes the name again and returns an invalid
 * QSqlDatabase. Errors are judged by their SQLSTATE code first and by their wording after that.
 * ConnectionCutter keeps one watched connection's socket number behind a mutex, so that another
 * thread can shut the socket while a statement waits.
 */
#include "ServerConnection.h"

#include "SchoolConfig.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <dlfcn.h>
#include <sys/socket.h>

namespace {
// A connection that did not open is given up at once: its name is free again
// and the reason goes to the caller.
bool opened(const QString& connectionName, QString* error)
{
    {
        // The false keeps database() from opening the connection itself, so open() below is the
        // one attempt and its error is the one reported. The block ends the handle's life before
        // removeDatabase, which Qt wants called with no handle left in use.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.open())
            return true;
        if (error)
            *error = describeError(db.lastError());
    }
    QSqlDatabase::removeDatabase(connectionName);
    return false;
}

// A value of libpq's connection string; the driver turns ';' into spaces.
QString quoted(QString value)
{
    // Backslashes are doubled before the quotes are escaped; the other way round, the backslashes
    // just added would be doubled too. So a'b\c becomes 'a\'b\\c'.
    value.remove(QLatin1Char(';'));
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Taken alone, the keepalive settings give up on a silent peer after about 10 + 3 × 5 = 25
// seconds. They are in seconds, as is connect_timeout, but tcp_user_timeout is in milliseconds and
// bounds unacknowledged data at 20 seconds.
QString connectOptions(const SchoolConfig& config, int connectTimeout)
{
    // Keepalives notice a network that went away in the middle of a statement.
    QString options = QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=10;keepalives_interval=5;"
                                     "keepalives_count=3;tcp_user_timeout=20000;application_name=pebblecount")
                          .arg(connectTimeout);
    if (!config.sslMode.isEmpty())
        options += QStringLiteral(";sslmode=") + quoted(config.sslMode);
    if (!config.sslRootCert.isEmpty())
        options += QStringLiteral(";sslrootcert=") + quoted(config.sslRootCert);
    return options;
}

// The computer's own statement timeout, unless the login's (set by the
// school on the server) is shorter: a startup option would override the
// school's bound, so the lower of the two is set once connected.
bool boundStatements(const QSqlDatabase& db, QString* error)
{
    QSqlQuery query(db);
    // The setting is in milliseconds, with 0 for no limit. A login's 5000 lies between 1 and 20000
    // and stays; 0 or 60000 falls to the ELSE and becomes 20000. The final false makes the value
    // hold for the whole session and not just the current transaction.
    const bool ok
        = query.exec(QStringLiteral("SELECT pg_catalog.set_config('statement_timeout', CAST(CASE"
                                    " WHEN CAST(setting AS bigint) BETWEEN 1 AND %1 THEN CAST(setting AS bigint)"
                                    " ELSE %1 END AS text), false)"
                                    " FROM pg_catalog.pg_settings WHERE name = 'statement_timeout'")
                         .arg(kStatementTimeoutMs));
    if (!ok && error)
        *error = describeError(query.lastError());
    return ok;
}

// libpq is loaded with Qt's driver; its socket call is looked up there, so
// the program needs no libpq of its own.
int socketOf(const QSqlDatabase& db)
{
    using SocketCall = int (*)(const void*);
    // RTLD_NOLOAD gives a handle only when the library is already in the process, so no second
    // copy is loaded. The lookup runs once and its result is kept, null included, so the first
    // call has to come after the driver has been loaded.
    static const SocketCall call = [] {
        void* library = ::dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<SocketCall>(::dlsym(library, "PQsocket")) : nullptr;
    }();
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // PQsocket may only be given a PGconn. The type name is checked because another driver's
    // handle, SQLite's for one, is a pointer to something else. The -1 means no socket, and cut()
    // then does nothing.
    if (!call || !handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return -1;
    // constData() points at the pointer stored in the QVariant, so it takes one more step to reach
    // the connection itself.
    const void* connection = *static_cast<void* const*>(handle.constData());
    return connection ? call(connection) : -1;
}
} // namespace

QSqlDatabase openServer(const SchoolConfig& config, const QString& connectionName, int connectTimeout, QString* error)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        if (!db.isValid()) {
            // This text names the package libqt6sql6-psql, so classifyError(const QString&) turns
            // it back into DriverMissing.
            if (error)
                *error = problemText(ServerProblem::DriverMissing);
        } else {
            db.setHostName(config.host);
            if (config.port > 0)
                db.setPort(config.port);
            db.setDatabaseName(config.database);
            db.setUserName(config.user);
            db.setPassword(config.password);
            db.setConnectOptions(connectOptions(config, connectTimeout));
        }
    }
    // Without the driver the name is registered all the same, with an invalid handle. It is
    // removed here, after the block has let go of its own handle, so that a later attempt can use
    // the name again.
    if (!QSqlDatabase::database(connectionName, false).isValid()) {
        QSqlDatabase::removeDatabase(connectionName);
        return {};
    }
    if (!opened(connectionName, error))
        return {};
    // A connection whose bound could not be set is closed and not handed out, since its statements
    // might then run without this limit.
    if (!boundStatements(QSqlDatabase::database(connectionName, false), error)) {
        closeConnection(connectionName);
        return {};
    }
    return QSqlDatabase::database(connectionName, false);
}

// Other copies of the handle should be gone by now, for the same reason as the inner block here.
// For an unknown name the handle is invalid and both steps do nothing.
void closeConnection(const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlDatabase openLocalStore(const QString& file, const QString& connectionName, QString* error)
{
    // SQLite would create a missing file on opening it, so the check comes first. Nothing is
    // registered under the name yet, so there is nothing to remove.
    if (!QFileInfo(file).isFile()) {
        if (error)
            *error = QStringLiteral("no local record yet");
        return {};
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(file);
        // The program writes the same file: wait for its short writes.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    return opened(connectionName, error) ? QSqlDatabase::database(connectionName, false) : QSqlDatabase();
}

// The database's own words are preferred to the driver's, and the fixed text at the end keeps the
// result from being empty.
QString describeError(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text.isEmpty() ? QStringLiteral("unknown database error") : text;
}

bool isRefusal(const QSqlError& error)
{
    // P0001 is the default code of RAISE EXCEPTION in PL/pgSQL, which other functions on the
    // server may raise as well, so the marker in the text has to match too.
    return error.nativeErrorCode() == QLatin1String("P0001")
        && error.databaseText().contains(QLatin1String("pebblecount: refused:"));
}

ServerProblem classifyError(const QSqlError& error)
{
    // SQLSTATE codes do not change with the server's language, so they are tried before the
    // wording. 57014 means a cancelled query: a statement timeout raises it, but so does a cancel
    // request.
    const QString code = error.nativeErrorCode();
    if (isRefusal(error))
        return ServerProblem::Refused;
    if (code == QLatin1String("42501"))
        return ServerProblem::NoRights;
    if (code == QLatin1String("28P01") || code == QLatin1String("28000"))
        return ServerProblem::WrongPassword;
    if (code == QLatin1String("53300"))
        return ServerProblem::Busy;
    if (code == QLatin1String("57014"))
        return ServerProblem::Timeout;
    // Errors of the connection itself come as libpq's text only, English or
    // in the computer's language.
    return classifyError(error.databaseText() + QLatin1Char(' ') + error.driverText());
}

ServerProblem classifyError(const QString& text)
{
    // The first group that matches wins, so the order of the tests matters. A text with both
    // "connection to server" and "password authentication failed" gives WrongPassword, because the
    // broad connection wording is tested last. A new phrase belongs before any broader one that
    // could also match.
    const auto has = [&text](std::initializer_list<const char*> parts) {
        for (const char* part : parts)
            if (text.contains(QString::fromUtf8(part), Qt::CaseInsensitive))
                return true;
        return false;
    };
    if (has({"QPSQL", "libqt6sql6-psql", "Driver not loaded"}))
        return ServerProblem::DriverMissing;
    if (has({"certificate", "证书", "SSL error", "sslrootcert"}))
        return ServerProblem::Certificate;
    if (has({"does not support SSL", "不支持 SSL", "no pg_hba.conf entry", "no encryption"}))
        return ServerProblem::NoTls;
    if (has({"password authentication failed", "authentication failed", "no password supplied", "role \"",
             "password must be"}))
        return ServerProblem::WrongPassword;
    if (has({"permission denied", "must be owner", "not allowed"}))
        return ServerProblem::NoRights;
    if (has({"too many clients", "too many connections", "remaining connection slots"}))
        return ServerProblem::Busy;
    if (has({"statement timeout", "canceling statement", "timeout expired", "超时", "timed out"}))
        return ServerProblem::Timeout;
    if (has({"pebblecount: refused:"}))
        return ServerProblem::Refused;
    if (has({"could not connect", "connection to server", "Connection refused", "No route", "server closed",
             "could not translate host", "Network is unreachable", "no connection", "连接", "could not receive",
             "could not send", "terminating connection", "the database system is", "Broken pipe", "Connection reset"}))
        return ServerProblem::Unreachable;
    return ServerProblem::Other;
}

QString problemText(ServerProblem problem)
{
    // There is no default case, so the compiler can warn when a new problem has no text. The
    // return after the switch covers a value outside the enumerators.
    switch (problem) {
    case ServerProblem::None:
        return {};
    case ServerProblem::DriverMissing:
        return QStringLiteral("这台电脑缺少连接学校服务器的组件（软件包 libqt6sql6-psql），请老师安装。");
    case ServerProblem::Unreachable:
        return QStringLiteral("连不上学校服务器：服务器没有开机、网络断了，或者地址设置不对。");
    case ServerProblem::Timeout:
        return QStringLiteral("学校服务器太久没有回答，可能太忙或者停住了。");
    case ServerProblem::Certificate:
        return QStringLiteral("学校服务器的证书验证没有通过：这台电脑上的证书（sslrootcert）缺少、过期，"
                              "或者与服务器的名字不符。为了安全，记录先不发送，请老师检查证书。");
    case ServerProblem::NoTls:
        return QStringLiteral(
            "学校服务器没有打开加密连接（TLS），这台电脑要求加密，所以先不发送。请老师检查服务器设置。");
    case ServerProblem::WrongPassword:
        return QStringLiteral("学校服务器不接受这个账号或密码（可能老师重设了密码）。请点名字，用“我是…”重新登录。");
    case ServerProblem::NoRights:
        return QStringLiteral("学校服务器不允许这个账号发送记录，请老师检查账号。");
    case ServerProblem::Busy:
        return QStringLiteral("学校服务器现在连接太多，稍后会自动再试。");
    case ServerProblem::Refused:
        return QStringLiteral("学校服务器拒收了一部分记录，这些记录先放在一边，其余的照常发送。");
    case ServerProblem::Other:
        return QStringLiteral("学校服务器出了问题。");
    }
    return {};
}

void ConnectionCutter::watch(const QSqlDatabase& db)
{
    // Clearing the flag makes wasCut() speak of this connection and not of an earlier one.
    QMutexLocker lock(&m_mutex);
    m_socket = socketOf(db);
    m_cut = false;
}

void ConnectionCutter::forget()
{
    // Since cut() holds the same mutex, no cut can use the number once this returns. The thread
    // may then close the socket, after which the system can give its number to another file. The
    // cut flag stays, so wasCut() still answers afterwards.
    QMutexLocker lock(&m_mutex);
    m_socket = -1;
}

void ConnectionCutter::cut()
{
    QMutexLocker lock(&m_mutex);
    // The socket stays open (its thread closes it), so the number cannot be
    // another file's meanwhile.
    if (m_socket >= 0) {
        ::shutdown(m_socket, SHUT_RDWR);
        // Set only when a socket was being watched, so the connection's thread can tell a
        // statement ended by a cut from one that failed by itself.
        m_cut = true;
    }
}

bool ConnectionCutter::wasCut() const
{
    QMutexLocker lock(&m_mutex);
    return m_cut;
}
