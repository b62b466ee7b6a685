#pragma once
#include "SchoolConfig.h"
#include "ServerConnection.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;
class QTimer;

// What the menu shows about the school server.
enum class SyncState {
    NotConfigured, // no school/ group: the record stays on this computer
    Ok,            // the last attempt reached the server (or none was needed yet)
    Failing,       // the server could not be reached or refused the login; retrying
    SetAside,      // the rest was sent, but the server refused some records
};

// The background synchroniser: sends the local record to the school server
// on a thread of its own, so the screen's thread never waits on the network.
// Each pupil's records go under that pupil's own login (school-pupils.ini,
// see PupilCredential), through a connection opened for the pass and closed
// after it: an idle computer holds no connection. It tries at once, then
// every interval while things go well, and after a failure backs off
// (doubling up to a few minutes, with some jitter so a room of computers
// does not knock at once). A statement the server does not answer is cut
// off, and closing never waits long for a server that hangs.
class SchoolSync : public QObject {
    Q_OBJECT
public:
    // The round's pace; the tests make it short.
    struct Timing {
        int intervalMs = 30'000;
        int firstRetryMs = 2'000;
        int longestRetryMs = 300'000;
        int connectTimeoutSeconds = 5;
        int hungStatementMs = kStatementTimeoutMs + 10'000; // then the connection is cut
    };

    // Without a config the synchroniser stays NotConfigured and starts nothing.
    // credentialFile: the pupils' logins; without one (an empty name) every
    // linked profile is sent under the config's own login.
    SchoolSync(std::optional<SchoolConfig> config, QString localFile, QString credentialFile, Timing timing,
               QObject* parent = nullptr);
    SchoolSync(std::optional<SchoolConfig> config, QString localFile, Timing timing, QObject* parent = nullptr)
        : SchoolSync(std::move(config), std::move(localFile), QString(), timing, parent)
    {}
    SchoolSync(std::optional<SchoolConfig> config, QString localFile, QObject* parent = nullptr)
        : SchoolSync(std::move(config), std::move(localFile), QString(), Timing(), parent)
    {}
    // Returns within kLongestStopMs: a round still waiting on the server is
    // cut off, or left to end on its own when the process exits.
    ~SchoolSync() override;
    static constexpr int kLongestStopMs = 1'500;

    SyncState state() const;
    // In Chinese: what is wrong, for the sign's tooltip (empty when nothing is).
    QString lastError() const;
    // The server's or the driver's own words for the last failure.
    QString lastDetail() const;

    // Starts a round soon, for example when a set has just ended or a pupil
    // has signed in.
    void syncSoon();

signals:
    void stateChanged(SyncState state);
    // After each round: rows sent in it.
    void roundFinished(int sessions, int items);
    // After each round, good or not (the sign reads the state and error again).
    void attempted();

private:
    class Worker;
    struct Shared;
    void watchHungStatement();

    // Shared with the worker, which may outlive this object by a moment when
    // the server hangs at closing time.
    std::shared_ptr<Shared> m_shared;
    QThread* m_thread = nullptr;
    Worker* m_worker = nullptr;
    QTimer* m_watchdog = nullptr;
    int m_hungStatementMs = 0;
};
