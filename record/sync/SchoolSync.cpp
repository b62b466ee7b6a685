/*
 * Sends the local learning records to the school server in rounds on a thread of its own. A
 * single-shot timer starts a round; the round opens the local file, makes a pass for each profile
 * with work, publishes the outcome and sets the timer again, sooner or later depending on the
 * result. The owner's object and the worker meet in Shared: texts, state, the stop flag and the
 * means to cut a connection. A watchdog on the owner's thread cuts a statement that takes too
 * long, and the destructor cuts the connection so that closing the program does not hang.
 */
#include "SchoolSync.h"

#include "SyncPass.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QRandomGenerator>
#include <QSqlError>
#include <QThread>
#include <QTimer>

// Held by shared pointer on both sides, because the worker may still be running after the
// SchoolSync object is gone.
struct SchoolSync::Shared {
    std::atomic<SyncState> state{SyncState::NotConfigured};
    // Guards error and detail, which the worker writes and the owner's thread reads.
    QMutex textMutex;
    QString error;
    QString detail;
    ConnectionCutter cutter;
    // When the current connection attempt or stretch of server work began, in milliseconds since
    // the epoch; 0 while there is none.
    std::atomic<qint64> busySince{0};
    // Set under signalMutex: after it, nothing is emitted on the owner.
    QMutex signalMutex;
    bool stopping = false;

    // Asked between steps of a round, so a long one ends early once the owner is being destroyed.
    bool stopped()
    {
        QMutexLocker lock(&signalMutex);
        return stopping;
    }
};

namespace {
// The defaults describe a round with nothing to do: Ok, with no texts and nothing sent.
struct RoundOutcome {
    SyncState state = SyncState::Ok;
    QString error;  // Chinese
    QString detail; // the server's words
    int sessions = 0;
    int items = 0;
};

QString pupilLabel(const PupilCredential& credential)
{
    return QStringLiteral("%1（%2）").arg(credential.pupilName, credential.className);
}
} // namespace

// Lives on the synchroniser's thread; everything it touches is made there.
class SchoolSync::Worker : public QObject {
public:
    // Runs on the owner's thread, so it just stores values; the timer is made later in start.
    Worker(SchoolSync* owner, std::shared_ptr<Shared> shared, SchoolConfig config, QString localFile,
           QString credentialFile, Timing timing)
        : m_owner(owner), m_shared(std::move(shared)), m_config(std::move(config)), m_localFile(std::move(localFile)),
          m_credentialFile(std::move(credentialFile)), m_timing(timing)
    {}

    // Has to run on the worker's thread, since a QTimer belongs to the thread that makes it. Being
    // single-shot, it cannot fire for a new round until finishRound sets it again.
    void start()
    {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, [this] { runRound(); });
        m_timer->start(0);
    }

    // Brings the next round forward. After a failure the request is ignored and the back-off runs
    // its course, except when a missing sign-in was the reason, since that can be put right at any
    // moment.
    void soon()
    {
        if (m_timer && (m_failures == 0 || m_waitsForSignIn))
            m_timer->start(0);
    }

    // Runs on the worker's thread, where the timer has to be deleted. The null pointer afterwards
    // makes soon and finishRound do nothing.
    void stop()
    {
        delete m_timer;
        m_timer = nullptr;
    }

private:
    // Connection names are shared by the whole process; the worker's address keeps those of two
    // synchronisers apart.
    QString serverName() const { return QStringLiteral("pebble-school-server-%1").arg(quintptr(this)); }
    QString localName() const { return QStringLiteral("pebble-school-local-%1").arg(quintptr(this)); }

    void runRound()
    {
        RoundOutcome outcome;
        // No file yet means nothing recorded yet, which is no failure: the outcome stays Ok.
        if (QFileInfo(m_localFile).isFile()) {
            QString error;
            if (openLocalStore(m_localFile, localName(), &error).isValid())
                outcome = sendAll(QSqlDatabase::database(localName(), false));
            else
                outcome = {SyncState::Failing, QStringLiteral("这台电脑上的学习记录文件打不开。"), error};
            // The local file may be renamed aside between rounds: open it afresh.
            closeConnection(localName());
        }
        finishRound(outcome);
    }

    // One pass for each pupil with something to send, each under its own
    // login and its own connection, closed right after.
    RoundOutcome sendAll(QSqlDatabase local)
    {
        // Once in the worker's life. Doing it every round would send the same refused records
        // again and again.
        if (!m_retriedSetAside) {
            SyncPass::retrySetAside(local); // refused by an older server, perhaps taken by this one
            m_retriedSetAside = true;
        }
        RoundOutcome outcome;
        // Cleared for each round and set again below if a sign-in is still what is missing.
        m_waitsForSignIn = false;
        const QHash<QString, PupilLink> links = pupilLinks(local);
        const QHash<QString, PupilCredential> credentials
            = m_credentialFile.isEmpty() ? QHash<QString, PupilCredential>() : readPupilCredentials(m_credentialFile);
        QStringList needSignIn;
        // Without a credential file there is one pass with an empty profile, under the
        // configuration's own login.
        const QStringList profiles = m_credentialFile.isEmpty() ? QStringList{QString()} : links.keys();
        for (const QString& profile : profiles) {
            if (m_shared->stopped())
                break;
            // Made with an empty server connection, just to ask whether anything waits; a profile
            // without work costs no connection.
            SyncPass waiting(local, {});
            waiting.setProfile(profile);
            if (!waiting.hasWork())
                continue;
            // A pupil with no stored login is noted, and the loop goes on to the others.
            if (!profile.isEmpty() && !credentials.contains(profile)) {
                needSignIn.append(QStringLiteral("%1（%2）").arg(links[profile].pupilName, links[profile].className));
                continue;
            }
            const SchoolConfig login = profile.isEmpty()
                ? m_config
                : asLogin(m_config, credentials[profile].role, credentials[profile].password);
            const SyncPass::Result result = sendOne(local, profile, login);
            outcome.sessions += result.sessionsSent;
            outcome.items += result.itemsSent;
            // Whether the loop goes on depends on the problem. A refused password or missing
            // rights concern one login, so the next pupil is tried; a server out of reach would
            // fail for the rest too, so the loop ends.
            if (!result.ok) {
                const QString who = profile.isEmpty() ? QString() : pupilLabel(credentials[profile]);
                outcome.state = SyncState::Failing;
                outcome.detail = result.error;
                outcome.error = result.problem == ServerProblem::WrongPassword && !who.isEmpty()
                    ? QStringLiteral(
                          "%1的账号或密码学校服务器不接受（可能老师重设了密码）。请点名字，用“我是…”重新登录。")
                          .arg(who)
                    : problemText(result.problem);
                // A login of one pupil refused: the others may still go.
                if (result.problem != ServerProblem::WrongPassword && result.problem != ServerProblem::NoRights)
                    break;
                continue;
            }
            // A failure of an earlier pupil is not lowered to SetAside by a later one.
            if (result.setAside > 0 && outcome.state == SyncState::Ok) {
                outcome.state = SyncState::SetAside;
                outcome.detail = result.refusal;
            }
        }
        // Records set aside in earlier rounds still count, so the state stays SetAside even when
        // this round had nothing refused.
        if (outcome.state == SyncState::SetAside
            || (outcome.state == SyncState::Ok && SyncPass::setAsideCount(local) > 0)) {
            outcome.state = SyncState::SetAside;
            outcome.error = QStringLiteral("学校服务器拒收了%1条记录，这些记录先放在一边，其余的照常发送；"
                                           "下次打开程序时会再试一次。")
                                .arg(SyncPass::setAsideCount(local));
        }
        // A real failure keeps its own message. The flag is therefore set just when the missing
        // sign-in alone makes the round fail, and then soon may skip the back-off.
        if (!needSignIn.isEmpty() && outcome.state != SyncState::Failing) {
            m_waitsForSignIn = true;
            outcome.state = SyncState::Failing;
            outcome.error = QStringLiteral("%1还没有在这台电脑上登录学校账号，记录先保存在这台电脑上。"
                                           "请点名字，用“我是…”登录。")
                                .arg(needSignIn.join(QStringLiteral("、")));
        }
        return outcome;
    }

    SyncPass::Result sendOne(QSqlDatabase local, const QString& profile, const SchoolConfig& login)
    {
        SyncPass::Result result;
        // Set before connecting, so the watchdog's clock covers the connection attempt as well.
        m_shared->busySince = QDateTime::currentMSecsSinceEpoch();
        QString error;
        {
            // The inner block ends the life of this connection object and of the pass before
            // closeConnection is called for its name.
            QSqlDatabase server = openServer(login, serverName(), m_timing.connectTimeoutSeconds, &error);
            if (server.isValid() && !m_shared->stopped()) {
                // The cutter has to know the connection before the pass starts, or a hung first
                // statement could not be cut; it is told to forget it before the connection is
                // closed.
                m_shared->cutter.watch(server);
                SyncPass pass(local, server);
                pass.setProfile(profile);
                // A long catch-up is many statements: each one may take its time.
                pass.setAfterServerCommit([this] {
                    // The clock starts afresh after each commit, so the limit applies to the
                    // stretch between two commits and not to the whole pass: forty commits of two
                    // seconds each do not trip a limit of ten.
                    m_shared->busySince = QDateTime::currentMSecsSinceEpoch();
                    return !m_shared->stopped();
                });
                result = pass.run();
                m_shared->cutter.forget();
            } else {
                result.ok = false;
                result.error = error;
                // A valid connection here means that the stop came while connecting; otherwise the
                // text of the failed attempt is classified.
                result.problem = server.isValid() ? ServerProblem::Other : classifyError(error);
            }
        }
        m_shared->busySince = 0;
        // A cut statement fails with whatever the driver says, so the cause is set to Timeout
        // here. A refusal by the server keeps its own cause.
        if (!result.ok && result.problem != ServerProblem::Refused && m_shared->cutter.wasCut())
            result.problem = ServerProblem::Timeout;
        closeConnection(serverName());
        return result;
    }

    void finishRound(const RoundOutcome& outcome)
    {
        if (!m_timer)
            return;
        publish(outcome);
        if (outcome.state != SyncState::Failing) {
            // SetAside counts as success here, so the next failure starts the back-off from its
            // shortest wait.
            m_failures = 0;
            // A long record goes on at once; otherwise wait for the next sets.
            m_timer->start(outcome.sessions + outcome.items > 0 ? 0 : m_timing.intervalMs);
            return;
        }
        // Counted before the delay is worked out, so the first failure is number 1.
        ++m_failures;
        m_timer->start(retryDelay());
    }

    // The texts are stored before the state and the signals, so whoever reacts to a signal reads
    // the texts of this round or a later one.
    void publish(const RoundOutcome& outcome)
    {
        {
            QMutexLocker lock(&m_shared->textMutex);
            m_shared->error = outcome.state == SyncState::Ok ? QString() : outcome.error;
            m_shared->detail = outcome.detail;
        }
        // Held while emitting: the destructor needs the same mutex to set the flag, so the owner
        // cannot vanish in the middle of a signal.
        QMutexLocker lock(&m_shared->signalMutex);
        if (m_shared->stopping)
            return;
        // exchange gives the old state, so stateChanged is sent on a change alone, while attempted
        // follows every published round, good or bad.
        if (m_shared->state.exchange(outcome.state) != outcome.state)
            emit m_owner->stateChanged(outcome.state);
        if (outcome.state != SyncState::Failing)
            emit m_owner->roundFinished(outcome.sessions, outcome.items);
        emit m_owner->attempted();
    }

    // Doubles the first wait for each further failure, up to the longest. With 1000 and 10000 ms,
    // five failures in a row give 1000, 2000, 4000, 8000 and 10000, each before the random extra;
    // the last can thus reach 12500.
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
    std::shared_ptr<Shared> m_shared;
    SchoolConfig m_config;
    QString m_localFile;
    QString m_credentialFile;
    Timing m_timing;
    QTimer* m_timer = nullptr;
    int m_failures = 0;
    bool m_waitsForSignIn = false; // a sign-in should be tried at once, not after the back-off
    bool m_retriedSetAside = false;
};

SchoolSync::SchoolSync(std::optional<SchoolConfig> config, QString localFile, QString credentialFile, Timing timing,
                       QObject* parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    // Without a configuration there is no thread, timer or worker, and the state stays
    // NotConfigured.
    if (!config)
        return;
    // Ok is assumed before the first round, so a first round that ends Ok sends no stateChanged.
    m_shared->state = SyncState::Ok;
    m_hungStatementMs = timing.hungStatementMs;
    m_watchdog = new QTimer(this);
    connect(m_watchdog, &QTimer::timeout, this, &SchoolSync::watchHungStatement);
    // Looks four times within the limit, but at least 100 ms and at most 1000 ms apart: a limit of
    // 2000 gives 500, one of 60000 gives 1000.
    m_watchdog->start(std::clamp(m_hungStatementMs / 4, 100, 1000));
    // Has no parent, because it may have to outlive this object.
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("school sync"));
    m_worker = new Worker(this, m_shared, *config, std::move(localFile), std::move(credentialFile), timing);
    m_worker->moveToThread(m_thread);
    // The direct connection deletes the worker on its own thread as that thread ends, even if this
    // object is already gone.
    connect(
        m_thread, &QThread::finished, m_worker, [w = m_worker] { delete w; }, Qt::DirectConnection);
    m_thread->start(QThread::LowPriority);
    // Queued to the worker's thread, so start runs there and not here.
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->start(); });
}

SchoolSync::~SchoolSync()
{
    if (!m_thread)
        return;
    {
        // Waits for a signal being sent to finish; from then on publish returns before touching
        // the owner. This comes before the cut, so the worker finds the flag set when its
        // statement fails.
        QMutexLocker lock(&m_shared->signalMutex);
        m_shared->stopping = true;
    }
    // A statement waiting on the server returns at once; a connection being
    // made gives up after its timeout.
    m_shared->cutter.cut();
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->stop(); });
    m_thread->quit();
    // False when the thread has not ended within kLongestStopMs; it must not be deleted while it
    // runs.
    if (m_thread->wait(kLongestStopMs)) {
        delete m_thread;
        return;
    }
    // Still connecting to a server that does not answer: the thread is left
    // to end by itself (it touches nothing of this object), so closing the
    // program never waits for the network.
    m_shared->cutter.cut();
    QObject::connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
}

QString SchoolSync::lastError() const
{
    QMutexLocker lock(&m_shared->textMutex);
    return m_shared->error;
}

QString SchoolSync::lastDetail() const
{
    QMutexLocker lock(&m_shared->textMutex);
    return m_shared->detail;
}

SyncState SchoolSync::state() const { return m_shared->state.load(); }

// Returns at once. The request waits in the worker's event queue, so one made during a round is
// looked at after that round.
void SchoolSync::syncSoon()
{
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->soon(); });
}

// Runs on the owner's thread, because the worker's is blocked in the very statement to be cut. The
// pass then fails, and sendOne turns the cut into a Timeout.
void SchoolSync::watchHungStatement()
{
    const qint64 since = m_shared->busySince.load();
    if (since > 0 && QDateTime::currentMSecsSinceEpoch() - since > m_hungStatementMs)
        m_shared->cutter.cut();
}
