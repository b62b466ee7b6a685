#pragma once
#include <QMutex>
#include <QSqlDatabase>
#include <QString>

struct SchoolConfig;
class QSqlError;

// Opens a PostgreSQL connection under the given name in the calling thread
// (Qt's connections belong to the thread that made them). Empty fields are
// left to libpq, which then reads PGHOST, PGPORT, PGUSER, PGDATABASE,
// PGSSLMODE, PGSSLROOTCERT and ~/.pgpass. A dead network gives up after
// connectTimeout seconds instead of the system's minutes, and every statement
// is stopped by the server after kStatementTimeoutMs, or sooner when the
// login's own statement_timeout (the school's, set on the server) is shorter.
// TLS as the config's sslmode and sslrootcert say. On failure the connection
// is removed again and error says why.
QSqlDatabase openServer(const SchoolConfig& config, const QString& connectionName, int connectTimeout, QString* error);

constexpr int kStatementTimeoutMs = 20'000;

// Closes and forgets a named connection made by openServer or openLocalStore.
void closeConnection(const QString& connectionName);

// Opens the local record file for the synchroniser, never creating it.
QSqlDatabase openLocalStore(const QString& file, const QString& connectionName, QString* error);

// A short reason for a failed statement, for standard error or the log.
QString describeError(const QSqlError& error);

// What went wrong with the server, as far as a computer can tell.
enum class ServerProblem {
    None,
    DriverMissing, // Qt's PostgreSQL driver is not installed
    Unreachable,   // no answer, refused, or the network went away
    Timeout,       // the server took too long (or hangs)
    Certificate,   // TLS: the server's certificate could not be verified
    NoTls,         // the server offers no TLS, the computer requires it
    WrongPassword, // the login or its password is not (or no longer) valid
    NoRights,      // logged in, but not allowed to do this
    Busy,          // too many connections
    Refused,       // the server refused a batch for its content
    Other,
};

ServerProblem classifyError(const QSqlError& error);
ServerProblem classifyError(const QString& text);
// The problem in Chinese, for the teacher reading the sign's tooltip.
QString problemText(ServerProblem problem);
// "pebblecount: refused:" errors, the server's word for a batch it will
// never take as it is.
bool isRefusal(const QSqlError& error);

// Stops a statement that waits on a server from another thread: the
// connection's socket is shut, so the waiting call returns at once with an
// error (the connection is then useless and is closed by its thread).
class ConnectionCutter {
public:
    void watch(const QSqlDatabase& db); // in the connection's thread, after it opened
    void forget();                      // before that thread closes it
    void cut();                         // from any thread
    bool wasCut() const;

private:
    mutable QMutex m_mutex;
    int m_socket = -1;
    bool m_cut = false;
};
