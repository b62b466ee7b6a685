#include "RecordReader.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlQuery>

namespace record {

// Lives on the reader's thread with its connection, opened at the first read
// and again after a failed one.
class ReaderThread : public QObject {
public:
    ReaderThread(StoreConfig config, const std::atomic_bool& stopping)
        : m_config(std::move(config)), m_stopping(stopping), m_name(nextName())
    {}

    void run(const std::function<void(RecordQueries*)>& job)
    {
        if (m_stopping.load() || !open()) {
            job(nullptr);
            return;
        }
        RecordQueries queries(QSqlDatabase::database(m_name, false));
        job(&queries);
        if (queries.lastError().isValid())
            close(); // the file may have been set aside or replaced: open it afresh next time
    }

    void close()
    {
        if (!QSqlDatabase::contains(m_name))
            return;
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

private:
    static QString nextName()
    {
        static QAtomicInt counter;
        return QStringLiteral("pebble-record-reader-%1").arg(counter.fetchAndAddRelaxed(1));
    }

    bool open()
    {
        if (QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen())
            return true;
        close();
        // Never make the file: that is the writer's business.
        if (m_config.isSqlite() && !QFileInfo(m_config.database).isFile())
            return false;
        QSqlDatabase db = QSqlDatabase::addDatabase(m_config.driver, m_name);
        db.setDatabaseName(m_config.database);
        db.setHostName(m_config.host);
        db.setPort(m_config.port);
        db.setUserName(m_config.user);
        db.setPassword(m_config.password);
        db.setConnectOptions(m_config.isSqlite() ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_config.busyTimeoutMs)
                                                 : m_config.options);
        if (!db.open()) {
            close();
            return false;
        }
        // Read-write opening keeps WAL working without the writer's side
        // files in place; query_only makes sure nothing is written here.
        if (m_config.isSqlite())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA query_only = 1"));
        return true;
    }

    StoreConfig m_config;
    const std::atomic_bool& m_stopping;
    QString m_name;
};

RecordReader::RecordReader(StoreConfig config, QObject* parent) : QObject(parent), m_config(std::move(config))
{
    m_worker = new ReaderThread(m_config, m_stopping);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("record reader"));
    m_thread.start();
}

RecordReader::~RecordReader()
{
    m_stopping = true;
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker] { w->close(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void RecordReader::post(std::function<void(RecordQueries*)> job)
{
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, job = std::move(job)] { w->run(job); }, Qt::QueuedConnection);
}

} // namespace record
