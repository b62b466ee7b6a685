#include "Recorder.h"

#include <QSet>
#include <QTimer>
#include <deque>

namespace record {

namespace {
Recorder* g_instance = nullptr;

enum TroubleKind {
    kOpenTrouble = 1,
    kWriteTrouble = 2
};

const QString kDefaultName = QStringLiteral("小朋友");
} // namespace

// Lives on the writer thread with the store; holds what could not be written.
class RecordWriter : public QObject {
    Q_OBJECT
public:
    RecordWriter(StoreConfig config, int retryMs) : m_config(std::move(config)), m_retryMs(retryMs) {}

    void setUp()
    {
        m_store = std::make_unique<RecordStore>(m_config);
        m_retry = new QTimer(this);
        m_retry->setSingleShot(true);
        connect(m_retry, &QTimer::timeout, this, [this] { drain(true); });
        openStore();
    }
    void tearDown()
    {
        drain(true);
        m_store.reset();
    }

    void add(std::function<bool(RecordStore&)> write, const QUuid& profile)
    {
        m_waiting.push_back({std::move(write), profile});
        drain(false);
    }
    RecordStore* openStoreOrNull()
    {
        if (!m_store->isOpen() && !m_retry->isActive())
            openStore();
        return m_store->isOpen() ? m_store.get() : nullptr;
    }
    int waiting() const { return int(m_waiting.size()); }

signals:
    void trouble(int kind, const QString& message);
    void profileRemoved(const QUuid& uuid);

private:
    bool openStore()
    {
        const OpenResult result = m_store->open();
        if (result != OpenResult::Ok)
            emit trouble(kOpenTrouble, describe(result, *m_store));
        if (!m_store->isOpen())
            m_retry->start(m_retryMs);
        return m_store->isOpen();
    }

    // Writes what waits, in order, up to the first that fails; tries again later.
    void drain(bool retrying)
    {
        if (m_waiting.empty())
            return;
        if (m_retry->isActive() && !retrying)
            return; // the file is in trouble: keep the order, wait for the retry
        if (!m_store->isOpen() && !openStore())
            return;
        while (!m_waiting.empty()) {
            if (!m_waiting.front().write(*m_store) && !setAsideRefused(m_waiting.front().profile)) {
                emit trouble(kWriteTrouble,
                             QStringLiteral("学习记录暂时不能写入（%1）。这次的成绩先保存在内存中，能写入时再写入。")
                                 .arg(m_store->lastError()));
                m_retry->start(m_retryMs);
                return;
            }
            m_waiting.pop_front();
        }
    }

    // A report the file refuses for its content would hold every later one
    // in memory for ever; it is logged and dropped, the queue goes on.
    bool setAsideRefused(const QUuid& profile)
    {
        if (!m_store->lastWriteRefused())
            return false;
        if (m_store->lastWriteForRemovedProfile())
            emit profileRemoved(profile);
        qWarning("learning record: a report was refused and set aside: %s", qPrintable(m_store->lastError()));
        return true;
    }

    StoreConfig m_config;
    std::unique_ptr<RecordStore> m_store;
    struct Waiting {
        std::function<bool(RecordStore&)> write;
        QUuid profile; // whose report it is
    };
    std::deque<Waiting> m_waiting;
    QTimer* m_retry = nullptr;
    int m_retryMs;
};

Recorder::Recorder(StoreConfig config, int retryMs, QObject* parent) : QObject(parent)
{
    m_writer = new RecordWriter(std::move(config), retryMs);
    m_writer->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    connect(m_writer, &RecordWriter::trouble, this, &Recorder::tellTroubleOnce, Qt::QueuedConnection);
    connect(m_writer, &RecordWriter::profileRemoved, this, &Recorder::profileRemoved, Qt::QueuedConnection);
    m_thread.setObjectName(QStringLiteral("record writer"));
    m_thread.start();
    QMetaObject::invokeMethod(
        m_writer, [w = m_writer] { w->setUp(); }, Qt::BlockingQueuedConnection);
    if (!g_instance)
        g_instance = this;
}

Recorder::~Recorder()
{
    if (g_instance == this)
        g_instance = nullptr;
    QMetaObject::invokeMethod(
        m_writer, [w = m_writer] { w->tearDown(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

Recorder* Recorder::instance() { return g_instance; }

void Recorder::start()
{
    Profile chosen;
    run([&](RecordStore* store) {
        if (!store)
            return;
        const auto all = store->profiles();
        const QUuid last = store->lastProfile();
        for (const Profile& p : all)
            if (p.uuid == last || chosen.uuid.isNull())
                chosen = p;
        if (chosen.uuid.isNull()) {
            if (auto made = store->ensureProfile(QUuid::createUuid(), kDefaultName))
                chosen = *made;
        }
    });
    if (chosen.uuid.isNull())
        chosen = {0, QUuid::createUuid(), kDefaultName}; // made in the file once it can be written
    m_profile = chosen;
}

void Recorder::setCurrentProfile(const Profile& profile)
{
    m_profile = profile;
    post([profile](RecordStore& store) {
        return store.ensureProfile(profile.uuid, profile.name) && store.setLastProfile(profile.uuid);
    });
}

QUuid Recorder::beginSession(const QString& module, const QString& settings, const QDateTime& startedAt)
{
    SessionStart start{QUuid::createUuid(), m_profile.uuid, m_profile.name, module, settings, startedAt};
    post([start](RecordStore& store) { return store.beginSession(start); });
    return start.uuid;
}

void Recorder::recordItem(ItemResult item)
{
    if (item.uuid.isNull())
        item.uuid = QUuid::createUuid();
    if (!item.answeredAt.isValid())
        item.answeredAt = QDateTime::currentDateTimeUtc();
    post([item = std::move(item)](RecordStore& store) { return store.addItem(item); });
}

void Recorder::endSession(SessionEnd end)
{
    if (!end.endedAt.isValid())
        end.endedAt = QDateTime::currentDateTimeUtc();
    post([this, end](RecordStore& store) {
        if (!store.endSession(end))
            return false;
        emit sessionWritten();
        return true;
    });
}

void Recorder::post(std::function<bool(RecordStore&)> write)
{
    QMetaObject::invokeMethod(
        m_writer,
        [w = m_writer, write = std::move(write), profile = m_profile.uuid]() mutable {
            w->add(std::move(write), profile);
        },
        Qt::QueuedConnection);
}

void Recorder::run(const std::function<void(RecordStore* store)>& f)
{
    QMetaObject::invokeMethod(
        m_writer, [&] { f(m_writer->openStoreOrNull()); }, Qt::BlockingQueuedConnection);
}

int Recorder::waiting()
{
    int count = 0;
    QMetaObject::invokeMethod(
        m_writer, [&] { count = m_writer->waiting(); }, Qt::BlockingQueuedConnection);
    return count;
}

void Recorder::tellTroubleOnce(int kind, const QString& message)
{
    if (m_told.contains(kind))
        return;
    m_told.insert(kind);
    emit trouble(message);
}

// ---- SessionReport ----

SessionReport::~SessionReport()
{
    if (active())
        end(QStringLiteral("left"));
}

void SessionReport::begin(const QString& settings)
{
    if (active())
        end(QStringLiteral("left"));
    m_active = true;
    m_settings = settings;
    m_startedAt = QDateTime::currentDateTimeUtc();
    m_session = QUuid();
    m_seq = 0;
    m_reported.clear();
    m_clock.start();
    m_lastMark = 0;
}

QUuid SessionReport::item(const QString& problem, const QString& answer, const QStringList& given, const char* verdict,
                          bool shown, bool notebook, const QUuid& again, int number)
{
    Recorder* recorder = Recorder::instance();
    if (!active() || !recorder)
        return {};
    if (m_session.isNull())
        m_session = recorder->beginSession(m_module, m_settings, m_startedAt);
    const qint64 now = m_clock.elapsed();
    ItemResult result;
    result.uuid = m_reported.contains(again) ? again : QUuid::createUuid();
    Reported& reported = m_reported[result.uuid];
    if (reported.seq == 0)
        reported.seq = ++m_seq;
    reported.seconds += double(now - m_lastMark) / 1000.0;
    m_lastMark = now;
    result.sessionUuid = m_session;
    result.seq = reported.seq;
    result.number = number;
    result.problem = problem;
    result.answer = answer;
    result.given = given;
    result.verdict = QString::fromLatin1(verdict);
    result.shown = shown;
    result.seconds = reported.seconds;
    result.notebook = notebook;
    const QUuid uuid = result.uuid;
    recorder->recordItem(std::move(result));
    return uuid;
}

void SessionReport::end(const QString& outcome, int score, int level)
{
    Recorder* recorder = Recorder::instance();
    if (written() && recorder)
        recorder->endSession({m_session, {}, outcome, score, level});
    m_active = false;
    m_session = QUuid();
}

} // namespace record

#include "Recorder.moc"
