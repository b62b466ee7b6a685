#pragma once
#include "SchoolConfig.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

// What the menu shows about the school server.
enum class SyncState {
    NotConfigured, // no school/ group: the record stays on this computer
    Ok,            // the last attempt reached the server (or none was needed yet)
    Failing,       // the server could not be reached or refused; retrying
};

// The background synchroniser: sends the local record to the school server
// on a thread of its own with its own connections, so the screen's thread
// never waits on the network. It tries at once, then every interval while
// things go well, and after a failure backs off (doubling up to a few
// minutes, with some jitter so a room of computers does not knock at once).
class SchoolSync : public QObject {
    Q_OBJECT
public:
    // The round's pace; the tests make it short.
    struct Timing {
        int intervalMs = 30'000;
        int firstRetryMs = 2'000;
        int longestRetryMs = 300'000;
        int connectTimeoutSeconds = 5;
    };

    // Without a config the synchroniser stays NotConfigured and starts nothing.
    SchoolSync(std::optional<SchoolConfig> config, QString localFile, Timing timing, QObject* parent = nullptr);
    SchoolSync(std::optional<SchoolConfig> config, QString localFile, QObject* parent = nullptr)
        : SchoolSync(std::move(config), std::move(localFile), Timing(), parent)
    {}
    ~SchoolSync() override; // waits for a running round (at most the connect timeout)

    SyncState state() const { return m_state.load(); }
    QString lastError() const;

    // Starts a round soon, for example when a set has just ended.
    void syncSoon();

signals:
    void stateChanged(SyncState state);
    // After each round: rows sent in it.
    void roundFinished(int sessions, int items);

private:
    class Worker;
    void setState(SyncState state, const QString& error);

    std::atomic<SyncState> m_state{SyncState::NotConfigured};
    mutable QMutex m_errorMutex; // m_lastError is written on the synchroniser's thread
    QString m_lastError;
    QThread* m_thread = nullptr;
    Worker* m_worker = nullptr;
};
