/*
 * Takes the results of a child's sets from the calling thread and writes them to the learning
 * record on a thread of its own. A SessionReport turns each answer into a report and hands it to
 * the Recorder, which appends it to the journal and then queues it for RecordWriter, the one
 * object here that uses the store. The writer works through its queue strictly in order, since an
 * item refers to a session that must be written before it. When the file cannot be written the
 * queue stands still and a timer tries again. Reports already written are remembered for the run,
 * so a replaced file can be filled again.
 */
#include "Recorder.h"
#include "record/RecordJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTimer>
#include <deque>

namespace record {

namespace {
Recorder* g_instance = nullptr;

// The kinds are the keys of Recorder::m_told: a parent is told of each kind once, however often it
// happens again.
enum TroubleKind {
    kOpenTrouble = 1,
    kWriteTrouble = 2,
    kJournalTrouble = 3,
    kSetAside = 4,
    kReplaced = 5,
    kLeftOver = 6,
};

const QString kDefaultName = QStringLiteral("小朋友");
// A locked file must not hold up the start or a screen waiting in run().
constexpr int kShortBusyMs = 100;
// A write failing for what the file holds is tried this often, then set aside.
constexpr int kMaxTries = 3;
// The reports of this run kept for a file deleted or replaced meanwhile.
constexpr std::size_t kRunKept = 50000;

QString childFile(const QString& folder, const QString& recordPath)
{
    return QDir(folder).filePath(QFileInfo(recordPath).fileName() + QStringLiteral(".child"));
}

} // namespace

// Lives on the writer thread with the store; holds what is not written yet.
class RecordWriter : public QObject {
    Q_OBJECT
public:
    // One queued report with what the writer needs to know about it. Reports queued again by
    // requeueRun() carry number 0, so finishing them does not move m_doneUpTo.
    struct Waiting {
        Report report;
        qint64 number = 0; // in the journal; 0 when not there
        QUuid profile;     // whose report it is
        int tries = 0;
    };

    // Runs on the Recorder's thread, so it only stores its arguments. The journal stays owned by
    // the Recorder, whose destructor waits for the writer thread to end before the journal goes.
    RecordWriter(StoreConfig config, int retryMs, RecordJournal* journal)
        : m_config(std::move(config)), m_retryMs(retryMs), m_journal(journal)
    {}

    // Makes the store and the timer on the writer thread: Qt allows an SQL connection to be used
    // only in the thread that created it, and a timer to be started only from the thread it lives
    // in.
    void setUp()
    {
        m_store = std::make_unique<RecordStore>(m_config);
        m_store->setWriter(m_journal->id());
        m_retry = new QTimer(this);
        m_retry->setSingleShot(true);
        connect(m_retry, &QTimer::timeout, this, [this] { drain(true); });
        openStore();
    }
    // The last attempt to empty the queue, with the full busy timeout. The journal learns whether
    // anything is left before the store goes, and the store is destroyed here because its
    // connection belongs to this thread.
    void tearDown()
    {
        m_store->setBusyTimeout(m_config.busyTimeoutMs);
        drain(true);
        const bool everything = m_waiting.empty();
        m_journal->finish(everything);
        if (!everything)
            qWarning("%s",
                     qPrintable(QStringLiteral("学习记录：还有 %1 条成绩没能写入，已保存在 %2，下次启动时写入。")
                                    .arg(m_waiting.size())
                                    .arg(QDir::toNativeSeparators(m_journal->path()))));
        // A retry due between here and the thread's end must find nothing to do.
        m_retry->stop();
        m_store.reset();
    }

    void add(Waiting waiting)
    {
        m_waiting.push_back(std::move(waiting));
        drain(false);
    }
    // The store for a caller waiting in run(), or null. While a retry is pending it does not try
    // to open the file, so repeated calls during trouble return at once.
    RecordStore* openStoreOrNull()
    {
        if (!m_store->isOpen() && !m_retry->isActive())
            openStore();
        if (m_store->isOpen() && m_store->fileReplaced())
            reopenReplaced();
        return m_store->isOpen() ? m_store.get() : nullptr;
    }
    int waiting() const { return int(m_waiting.size()); }

signals:
    void trouble(int kind, const QString& message);
    void detail(const QString& message);
    void profileRemoved(const QUuid& uuid);
    void sessionWritten();

private:
    // Opens the file, replays what gone copies left behind and closes their unfinished sets; false
    // means that the file is not open and a retry is due. It may put reports at the front of
    // m_waiting, so a caller must read the front again afterwards.
    bool openStore()
    {
        m_store->setBusyTimeout(kShortBusyMs);
        const OpenResult result = m_store->open();
        if (result == OpenResult::SetAside) {
            tell(kSetAside, describe(result, *m_store));
            requeueRun();
        } else if (result != OpenResult::Ok) {
            tell(kOpenTrouble, describe(result, *m_store));
        }
        // The store's state decides, not the result: after SetAside a new file has been begun and
        // work goes on.
        if (!m_store->isOpen()) {
            m_retry->start(m_retryMs);
            return false;
        }
        // Replay comes before closeInterrupted(), so that a replayed set whose end never reached
        // the journal is closed in the same pass.
        replayOrphans();
        m_store->closeInterrupted([this](const QString& writer) {
            // Our own id counts as running, because the file can be reopened in the middle of a
            // set that is still being worked on.
            return writer == m_journal->id() || RecordJournal::stillRunning(m_config.database, writer);
        });
        m_store->setBusyTimeout(m_config.busyTimeoutMs);
        return true;
    }

    void tell(int kind, const QString& message)
    {
        emit detail(message);
        emit trouble(kind, message);
    }

    // Deleted, renamed or replaced under us: a new file gets this run's
    // reports again (they are keyed by uuid) before the waiting ones.
    void reopenReplaced()
    {
        tell(kReplaced,
             QStringLiteral("学习记录文件 %1 被删除或替换了。已重新建立它，并写入这次的成绩。")
                 .arg(QDir::toNativeSeparators(m_config.database)));
        m_store->close();
        requeueRun();
        openStore();
    }

    // Walks backwards because each report goes to the front: with A, B written and C waiting, B is
    // pushed first and then A, which gives A, B, C.
    void requeueRun()
    {
        for (auto it = m_run.rbegin(); it != m_run.rend(); ++it)
            m_waiting.push_front({*it, 0, {}, 0});
        // Each report comes back through keep() when it is written again; left in the list, it
        // would be there twice.
        m_run.clear();
    }

    // Journals of copies that are gone, oldest first, before anything of ours.
    void replayOrphans()
    {
        for (const QString& path : RecordJournal::orphans(m_config.database)) {
            JournalClaim claim(path);
            if (!claim.held())
                continue;
            const std::vector<Report> reports = RecordJournal::read(path);
            // Replayed sessions are begun under the id of the copy that made them. Under ours,
            // closeInterrupted() would take them for running sets and leave them open.
            m_store->setWriter(RecordJournal::idOf(path));
            bool whole = true;
            for (const Report& report : reports) {
                if (write(report)) {
                    keep(report);
                } else if (!m_store->lastErrorIsTheFiles()) {
                    setAsideReport(report);
                } else {
                    // Trouble with the file ends the whole replay and leaves this journal in
                    // place. The reports already written come again next time, under the same
                    // uuids.
                    whole = false;
                    break;
                }
            }
            m_store->setWriter(m_journal->id());
            if (!whole)
                return;
            // Reached only when each report has been either written or set aside, so removing the
            // journal loses none that still waits.
            claim.remove();
            if (!reports.empty())
                emit detail(QStringLiteral("上次没能写入的 %1 条成绩已写入学习记录。").arg(reports.size()));
        }
    }

    // Gives no reason for a failure; the callers ask the store about its last error, so no other
    // store call that could change it may come between.
    bool write(const Report& report)
    {
        switch (report.kind) {
        case Report::Kind::Child:
            return m_store->ensureProfile(report.child.uuid, report.child.name)
                && m_store->setLastProfile(report.child.uuid);
        case Report::Kind::Session:
            return m_store->beginSession(report.start);
        case Report::Kind::Item:
            return m_store->addItem(report.item);
        case Report::Kind::End:
            if (!m_store->endSession(report.end))
                return false;
            // Also emitted for the ends of replayed journals, not just for sets of this run.
            emit sessionWritten();
            return true;
        }
        return false;
    }

    // Once the limit is reached later reports are not kept; the earliest ones stay.
    void keep(const Report& report)
    {
        if (m_run.size() < kRunKept)
            m_run.push_back(report);
    }

    // Writes what waits, in order. A failure of the file (locked, read-only,
    // full) stops the queue until the retry; a failure for what a report
    // carries sets that one report aside after a few tries.
    void drain(bool retrying)
    {
        if (m_waiting.empty() || !m_store)
            return;
        // A set retry timer means the file failed a moment ago. The timer and tearDown() pass true
        // to get past this, and tearDown() needs it because the timer may still be running then.
        if (m_retry->isActive() && !retrying)
            return; // the file is in trouble: keep the order, wait for the retry
        if (m_store->isOpen() && m_store->fileReplaced())
            reopenReplaced();
        if (!m_store->isOpen() && !openStore())
            return;
        while (!m_waiting.empty()) {
            Waiting& front = m_waiting.front();
            if (write(front.report)) {
                done(front, true);
                continue;
            }
            // Asked before the file is blamed: a report refused for what it carries would fail
            // again on each retry, so it leaves the queue at once.
            if (setAsideRefused(front.profile)) {
                done(front, false);
                continue;
            }
            // Damage is left out here, since waiting does not mend it; it falls through to the
            // close and reopen below, where open() checks the file.
            if (m_store->lastErrorIsTheFiles() && !m_store->lastErrorIsDamage()) {
                tell(kWriteTrouble,
                     QStringLiteral("学习记录暂时不能写入（%1）。这次的成绩先另存在一旁，一个也不会丢，能写入时再写进去。")
                         .arg(m_store->lastReason()));
                // The report stays at the front, so nothing behind it can overtake it, and add()
                // only queues until the timer fires.
                m_store->setBusyTimeout(kShortBusyMs);
                m_retry->start(m_retryMs);
                return;
            }
            // The file's content is at fault: check it again (a damaged one
            // is set aside and begun anew), and give up on this one report
            // after a few tries.
            if (++front.tries >= kMaxTries) {
                setAsideReport(front.report);
                done(front, false);
                continue;
            }
            m_store->close();
            if (!openStore())
                return;
        }
        // Reached only with an empty queue. After an early return m_doneUpTo keeps its value, and
        // the journal hears of it at the end of a later drain.
        m_journal->written(m_doneUpTo);
    }

    void done(const Waiting& waiting, bool written)
    {
        if (written)
            keep(waiting.report);
        m_doneUpTo = std::max(m_doneUpTo, waiting.number);
        // Must come last: the argument refers to the front entry itself, which is destroyed here.
        m_waiting.pop_front();
    }

    // A report the file refuses for its content would hold every later one
    // for ever; it is kept aside and the queue goes on.
    bool setAsideRefused(const QUuid& profile)
    {
        if (!m_store->lastWriteRefused())
            return false;
        // The child is the one stored with the report when it was posted; the current child may be
        // another by now.
        if (m_store->lastWriteForRemovedProfile())
            emit profileRemoved(profile);
        qWarning("learning record: a report was refused and set aside: %s", qPrintable(m_store->lastError()));
        return true;
    }

    // Kept in a file beside the journals with the reason, for whoever looks.
    void setAsideReport(const Report& report)
    {
        const QString reason = m_store->lastReason();
        qWarning("learning record: a report kept failing and was set aside: %s", qPrintable(m_store->lastError()));
        emit detail(QStringLiteral("有一条成绩多次写入失败（%1），已另存，其余成绩照常写入。").arg(reason));
        // The first folder that takes the line ends the search. Each report is one JSON line
        // appended to the file, so earlier ones stay.
        for (const QString& folder : RecordJournal::foldersFor(m_config.database)) {
            QFile file(QDir(folder).filePath(QFileInfo(m_config.database).fileName() + QStringLiteral(".refused")));
            if (file.open(QIODevice::Append) && file.write(toJsonLine(report) + '\n') > 0)
                return;
        }
    }

    StoreConfig m_config;
    int m_retryMs;
    RecordJournal* m_journal;
    std::unique_ptr<RecordStore> m_store;
    std::deque<Waiting> m_waiting;
    std::vector<Report> m_run; // written this run, oldest first
    // The highest journal number written or given up so far.
    qint64 m_doneUpTo = 0;
    QTimer* m_retry = nullptr;
};

// Returns only after the writer has made its first attempt to open the file, replay included. The
// journal is opened before the thread starts because setUp() already uses its id.
Recorder::Recorder(StoreConfig config, int retryMs, QObject* parent)
    : QObject(parent), m_recordPath(config.database), m_journal(std::make_unique<RecordJournal>(config.database))
{
    if (config.isSqlite() && !m_journal->open())
        addDetail(QStringLiteral("无法建立学习记录的暂存文件，程序被关闭或中断时，还没写入的成绩会丢失。"));
    m_writer = new RecordWriter(std::move(config), retryMs, m_journal.get());
    m_writer->moveToThread(&m_thread);
    // Qt still carries out deferred deletions when a thread finishes, so the writer is deleted
    // although its event loop has ended.
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    // Queued, so that m_told and m_details are touched only on the Recorder's thread; messages
    // from setUp() arrive once that thread's event loop runs.
    connect(m_writer, &RecordWriter::trouble, this, &Recorder::tellTroubleOnce, Qt::QueuedConnection);
    connect(m_writer, &RecordWriter::detail, this, &Recorder::addDetail, Qt::QueuedConnection);
    connect(m_writer, &RecordWriter::profileRemoved, this, &Recorder::profileRemoved, Qt::QueuedConnection);
    // Passed on directly, so this signal is emitted on the writer thread. A slot connected
    // directly to it, or a lambda without a context object, runs there too.
    connect(m_writer, &RecordWriter::sessionWritten, this, &Recorder::sessionWritten, Qt::DirectConnection);
    m_thread.setObjectName(QStringLiteral("record writer"));
    m_thread.start();
    QMetaObject::invokeMethod(
        m_writer, [w = m_writer] { w->setUp(); }, Qt::BlockingQueuedConnection);
    if (!g_instance)
        g_instance = this;
}

// The instance is cleared first, so a SessionReport that ends later finds no Recorder. tearDown()
// runs after the reports queued before it, and needs the event loop that quit() then stops.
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

// Settles which child is current: the store's choice if the file can be opened, otherwise the
// child remembered beside it, otherwise a new one with a fresh uuid. Needed before the first
// session, which takes its profile from here.
void Recorder::start()
{
    const Profile known = lastChild();
    std::optional<Profile> chosen;
    run([&](RecordStore* store) {
        if (store)
            chosen = store->startingProfile(known, kDefaultName);
    });
    // Made in the file with the child's first set once it can be written.
    if (!chosen)
        chosen = known.uuid.isNull() ? Profile{0, QUuid::createUuid(), kDefaultName} : known;
    m_profile = *chosen;
    keepLastChild(m_profile);
}

void Recorder::setCurrentProfile(const Profile& profile)
{
    // Set before post(), which stamps the queued report with the current child.
    m_profile = profile;
    keepLastChild(profile);
    Report report;
    report.kind = Report::Kind::Child;
    report.child = profile;
    post(report);
}

// Beside the record, or with the journals in the data folder when the
// settings folder cannot be written; the newer one counts.
Profile Recorder::lastChild() const
{
    Profile child;
    QDateTime newest;
    for (const QString& folder : RecordJournal::foldersFor(m_recordPath)) {
        const QString path = childFile(folder, m_recordPath);
        if (!QFileInfo::exists(path))
            continue;
        const QSettings settings(path, QSettings::IniFormat);
        const QUuid uuid(settings.value(QStringLiteral("child/uuid")).toString());
        const QDateTime saved = QFileInfo(path).lastModified();
        // A file without a readable uuid is passed over however new it is; among the others the
        // latest modification time wins.
        if (!uuid.isNull() && (newest.isNull() || saved > newest)) {
            child = {0, uuid, settings.value(QStringLiteral("child/name")).toString()};
            newest = saved;
        }
    }
    // The name is filled in even when no child was found; a null uuid is what tells start() so.
    if (child.name.isEmpty())
        child.name = kDefaultName;
    return child;
}

void Recorder::keepLastChild(const Profile& child) const
{
    if (m_recordPath.isEmpty() || child.uuid.isNull())
        return;
    for (const QString& folder : RecordJournal::foldersFor(m_recordPath)) {
        if (!RecordJournal::makeFolder(folder, m_recordPath))
            continue;
        QSettings settings(childFile(folder, m_recordPath), QSettings::IniFormat);
        if (settings.value(QStringLiteral("child/uuid")).toString() == child.uuid.toString()
            && settings.value(QStringLiteral("child/name")).toString() == child.name)
            return;
        settings.setValue(QStringLiteral("child/uuid"), child.uuid.toString());
        settings.setValue(QStringLiteral("child/name"), child.name);
        // QSettings writes lazily, so only after a sync does status() show whether this folder
        // took the file. On failure the next folder is tried.
        settings.sync();
        if (settings.status() == QSettings::NoError)
            return;
    }
}

// The uuid is made here and returned at once, without waiting for the database, so items can name
// their session before it has been written.
QUuid Recorder::beginSession(const QString& module, const QString& settings, const QDateTime& startedAt)
{
    Report report;
    report.kind = Report::Kind::Session;
    report.start = {QUuid::createUuid(), m_profile.uuid, m_profile.name, module, settings, startedAt};
    post(report);
    return report.start.uuid;
}

void Recorder::recordItem(ItemResult item)
{
    // A uuid that is already set is kept: it marks a later try at an item reported before.
    if (item.uuid.isNull())
        item.uuid = QUuid::createUuid();
    if (!item.answeredAt.isValid())
        item.answeredAt = QDateTime::currentDateTimeUtc();
    Report report;
    report.kind = Report::Kind::Item;
    report.item = std::move(item);
    post(report);
}

void Recorder::endSession(SessionEnd end)
{
    if (!end.endedAt.isValid())
        end.endedAt = QDateTime::currentDateTimeUtc();
    Report report;
    report.kind = Report::Kind::End;
    report.end = end;
    post(report);
}

void Recorder::post(const Report& report)
{
    // Keeps journal numbers and queue order the same. Without it, a thread holding number 8 could
    // queue ahead of the one holding 7, and the writer could report 8 as done with 7 still to
    // come.
    const QMutexLocker lock(&m_posting);
    const qint64 number = m_journal->append(report);
    // Number 0 means the report is not in the journal and lives in memory alone. A journal that is
    // not open brings no message here; the constructor has dealt with that case.
    if (number == 0 && m_journal->isOpen())
        QMetaObject::invokeMethod(
            this,
            [this] {
                tellTroubleOnce(
                    kJournalTrouble,
                    QStringLiteral("学习记录的暂存文件无法写入，这次的成绩先保存在内存中，能写入时再写入。"));
            },
            Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        m_writer,
        [w = m_writer, waiting = RecordWriter::Waiting{report, number, m_profile.uuid, 0}]() mutable {
            w->add(std::move(waiting));
        },
        Qt::QueuedConnection);
}

// Runs f on the writer thread, after the reports queued so far, and blocks until it returns; that
// is why f may capture the caller's locals by reference. It must accept a null store, and must not
// call run() or waiting() itself, since blocking on one's own thread deadlocks.
void Recorder::run(const std::function<void(RecordStore* store)>& f)
{
    QMetaObject::invokeMethod(
        m_writer, [&] { f(m_writer->openStoreOrNull()); }, Qt::BlockingQueuedConnection);
}

// Counts what is left after the writer has handled the reports queued before this call, so 0 means
// that none of those is waiting.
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

void Recorder::addDetail(const QString& detail)
{
    constexpr int kDetailsKept = 20;
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss  ")) + detail;
    // Compares only the end of the line because the time in front differs. Just the last line is
    // checked, so two troubles taking turns are both listed each time.
    if (!m_details.isEmpty() && m_details.last().endsWith(detail))
        return; // the same trouble again on the next retry
    m_details << line;
    while (m_details.size() > kDetailsKept)
        m_details.removeFirst();
}

// ---- SessionReport ----

SessionReport::~SessionReport()
{
    if (active())
        end(QStringLiteral("left"));
}

// Writes nothing yet: the session is posted with the first item, under the start time noted here,
// so a set opened and left without an answer leaves no trace.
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

// Reports an answer and returns its uuid, which the caller passes as `again` for a later try at
// the same problem. Returns a null uuid, with nothing recorded, when no set is active or there is
// no Recorder.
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
    // An `again` that this set has not reported, a null one included, counts as a new item.
    result.uuid = m_reported.contains(again) ? again : QUuid::createUuid();
    Reported& reported = m_reported[result.uuid];
    if (reported.seq == 0)
        reported.seq = ++m_seq;
    // Time since the last report goes to this item, on top of its earlier tries. Reports at 4 s
    // for A, 7 s for B and 9 s for A again give B 3 s and A 4 + 2 = 6 s, with A keeping seq 1.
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
    // Copied out first, because the result is moved away on the next line.
    const QUuid uuid = result.uuid;
    recorder->recordItem(std::move(result));
    return uuid;
}

void SessionReport::end(const QString& outcome, int score, int level)
{
    Recorder* recorder = Recorder::instance();
    // The empty end time is filled in with the present by Recorder::endSession().
    if (written() && recorder)
        recorder->endSession({m_session, {}, outcome, score, level});
    m_active = false;
    m_session = QUuid();
}

} // namespace record

#include "Recorder.moc"
