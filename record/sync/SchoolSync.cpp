#include "SchoolSync.h"

#include "ServerConnection.h"
#include "SyncPass.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

// Lives on the synchroniser's thread; everything it touches is made there.
class SchoolSync::Worker : public QObject {
public:
    Worker(SchoolSync* owner, SchoolConfig config, QString localFile, Timing timing)
        : m_owner(owner), m_config(std::move(config)), m_localFile(std::move(localFile)), m_timing(timing)
    {}

    void start()
    {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, [this] { runRound(); });
        m_timer->start(0);
    }

    void soon()
    {
        if (m_timer && m_failures == 0)
            m_timer->start(0);
    }

    void stop()
    {
        delete m_timer;
        m_timer = nullptr;
        closeConnection(serverName());
        closeConnection(localName());
    }

private:
    QString serverName() const { return QStringLiteral("pebble-school-server-%1").arg(quintptr(this)); }
    QString localName() const { return QStringLiteral("pebble-school-local-%1").arg(quintptr(this)); }

    void runRound()
    {
        QString error;
        if (!QFileInfo(m_localFile).isFile()) {
            // No record on this computer yet: nothing to send, nothing wrong.
            finishRound({});
            return;
        }
        SyncPass::Result result;
        if (openConnections(error)) {
            SyncPass pass(QSqlDatabase::database(localName(), false), QSqlDatabase::database(serverName(), false));
            result = pass.run();
        } else {
            result.ok = false;
            result.error = error;
        }
        // The local file may be renamed aside between rounds: open it afresh.
        closeConnection(localName());
        if (!result.ok)
            closeConnection(serverName()); // a connection that failed once is not trusted again
        finishRound(result);
    }

    void finishRound(const SyncPass::Result& result)
    {
        if (result.ok) {
            m_failures = 0;
            m_owner->setState(SyncState::Ok, {});
            emit m_owner->roundFinished(result.sessionsSent, result.itemsSent);
            // A long record goes on at once; otherwise wait for the next sets.
            m_timer->start(result.sessionsSent + result.itemsSent > 0 ? 0 : m_timing.intervalMs);
            return;
        }
        ++m_failures;
        m_owner->setState(SyncState::Failing, result.error);
        m_timer->start(retryDelay());
    }

    bool openConnections(QString& error)
    {
        if (!openLocalStore(m_localFile, localName(), &error).isValid())
            return false;
        if (QSqlDatabase::database(serverName(), false).isOpen())
            return true;
        return openServer(m_config, serverName(), m_timing.connectTimeoutSeconds, &error).isValid();
    }

    int retryDelay() const
    {
        qint64 delay = m_timing.firstRetryMs;
        for (int i = 1; i < m_failures && delay < m_timing.longestRetryMs; ++i)
            delay *= 2;
        delay = std::min<qint64>(delay, m_timing.longestRetryMs);
        // Up to a quarter more, so thirty computers do not retry in step.
        return int(delay + QRandomGenerator::global()->bounded(int(delay / 4) + 1));
    }

    SchoolSync* m_owner;
    SchoolConfig m_config;
    QString m_localFile;
    Timing m_timing;
    QTimer* m_timer = nullptr;
    int m_failures = 0;
};

SchoolSync::SchoolSync(std::optional<SchoolConfig> config, QString localFile, Timing timing, QObject* parent)
    : QObject(parent)
{
    if (!config)
        return;
    m_state = SyncState::Ok;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("school sync"));
    m_worker = new Worker(this, *config, std::move(localFile), timing);
    m_worker->moveToThread(m_thread);
    m_thread->start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->start(); });
}

SchoolSync::~SchoolSync()
{
    if (!m_thread)
        return;
    QMetaObject::invokeMethod(m_worker, [w = m_worker] {
        w->stop();
        delete w;
    });
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

QString SchoolSync::lastError() const
{
    QMutexLocker lock(&m_errorMutex);
    return m_lastError;
}

void SchoolSync::syncSoon()
{
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->soon(); });
}

void SchoolSync::setState(SyncState state, const QString& error)
{
    {
        QMutexLocker lock(&m_errorMutex);
        m_lastError = error;
    }
    if (m_state.exchange(state) != state)
        emit stateChanged(state);
}
