#pragma once
#include "record/RecordStore.h"
#include "record/RecordTypes.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QThread>
#include <functional>
#include <memory>

// The front the screens report to. Each report is first appended to this
// copy's journal file (RecordJournal) and then queued to a writer thread, so
// neither a kill nor a quit while the file cannot be written loses one: the
// writer writes each in its own transaction as it comes and empties the
// journal when everything in it is in the record; what is left at quit is
// written by the next start, exactly once (rows are keyed by uuid). While the
// file cannot be written the reports wait, are tried again from time to time,
// and the trouble is told once per kind.
namespace record {

class RecordWriter;
class RecordJournal;
struct Report;

class Recorder : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMs = 5000; // how often a file in trouble is tried again

    // retryMs: shorter in the tests, which wait for the retries.
    explicit Recorder(StoreConfig config, int retryMs = kRetryMs, QObject* parent = nullptr);
    ~Recorder() override; // writes what waits (as far as it can) and stops the writer

    // The program's recorder, when there is one; reports go nowhere without it.
    static Recorder* instance();

    // Opens the store and picks the child to start with (the last one used,
    // else the first, else a new "小朋友"). While the file cannot be read it
    // is the child shown last (kept in a small file beside the record), whose
    // sets are filed under that child when the file can be written again.
    // Waits for the writer.
    void start();

    Profile currentProfile() const { return m_profile; }
    void setCurrentProfile(const Profile& profile);

    // Reports; cheap on the calling thread.
    QUuid beginSession(const QString& module, const QString& settings,
                       const QDateTime& startedAt = QDateTime::currentDateTimeUtc());
    void recordItem(ItemResult item);
    void endSession(SessionEnd end);

    // Runs f on the writer after everything queued before it; waits for it.
    // f gets nullptr while the store is not open.
    void run(const std::function<void(RecordStore* store)>& f);

    // Reports waiting in memory because the store could not take them; the
    // tests watch the queue drain with it. Waits for the writer.
    int waiting();

    // The recent trouble with the record, newest last, each with its time,
    // in Chinese: the detail for a parent.
    QStringList troubleDetails() const { return m_details; }

signals:
    // Something is wrong with the record file: told once per kind of trouble.
    void trouble(const QString& message);
    // A session's end is in the file (sent from the writer's thread): the
    // moment to send the record on, when it goes anywhere.
    void sessionWritten();
    // A report was refused because its child has been removed from the
    // record (by another copy of the program); sent from the writer's thread.
    void profileRemoved(const QUuid& uuid);

private:
    void post(const Report& report);
    void tellTroubleOnce(int kind, const QString& message);
    void addDetail(const QString& detail);
    Profile lastChild() const;
    void keepLastChild(const Profile& child) const;

    QString m_recordPath;
    std::unique_ptr<RecordJournal> m_journal;
    QMutex m_posting; // journal order is queue order
    QThread m_thread;
    RecordWriter* m_writer = nullptr;
    Profile m_profile;
    QSet<int> m_told;
    QStringList m_details;
};

// A module's report of the set or game running on its screen: begin, the
// problems one by one (their time counted from the one before), end. The set
// is written with its first problem: one ended before anything was judged
// is no set at all. A report still open when the screen goes is ended as
// "left".
class SessionReport {
public:
    explicit SessionReport(const char* module) : m_module(QString::fromLatin1(module)) {}
    ~SessionReport();
    SessionReport(const SessionReport&) = delete;
    SessionReport& operator=(const SessionReport&) = delete;

    void begin(const QString& settings);
    // verdict: kRight, kWrong, kShown or kSkipped. Returns the problem's id;
    // handing it back as `again` reports a later try at the same problem
    // (all its answers so far in given), which replaces the earlier report.
    // number: the problem's own number in the set, where it has one.
    QUuid item(const QString& problem, const QString& answer, const QStringList& given, const char* verdict,
               bool shown = false, bool notebook = false, const QUuid& again = {}, int number = 0);
    void end(const QString& outcome, int score = -1, int level = -1);
    bool active() const { return m_active; }
    // Something of this set is in the record.
    bool written() const { return !m_session.isNull(); }
    // Restarts the time of the next item (e.g. after a pause).
    void restartClock() { m_lastMark = m_clock.elapsed(); }

private:
    struct Reported {
        int seq = 0;
        double seconds = 0;
    };

    QString m_module;
    bool m_active = false;
    QString m_settings;
    QDateTime m_startedAt;
    QUuid m_session; // null until the first item is reported
    int m_seq = 0;
    QHash<QUuid, Reported> m_reported;
    QElapsedTimer m_clock;
    qint64 m_lastMark = 0;
};

} // namespace record
