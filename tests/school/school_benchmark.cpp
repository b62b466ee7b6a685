// The school server with a real PostgreSQL (started in a temporary folder):
//   a room of 40 computers sending 200 sets of 20 problems each at once,
//   a class report over 2,000 pupils and 1,000,000 items,
//   the screen thread's longest stall while the server cannot be reached.
#include "LocalStore.h"
#include "PostgresServer.h"

#include "record/sync/ClassList.h"
#include "record/sync/ClassReport.h"
#include "record/sync/SchoolSync.h"
#include "record/sync/ServerConnection.h"
#include "record/sync/SyncPass.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace {

using schooltest::LocalStore;
using schooltest::PostgresServer;

// Measures sending, reporting and screen stalls, with one PostgreSQL server shared by the
// benchmarks that need it. It sits in a static handed out by reference, so startServer can fill it
// on first use and main can drop it at the end. The room benchmark makes a database of its own in
// it, the report runs share the one bigSchool fills, and the stall benchmark needs no server.
// Helpers report trouble through SkipWithError and return null, false or an empty name; since
// SkipWithError does not leave the function, their callers must return themselves.
std::unique_ptr<PostgresServer>& server()
{
    static std::unique_ptr<PostgresServer> instance;
    return instance;
}

// The benchmark's server, started once; null (with the reason) when it cannot.
PostgresServer* startServer(benchmark::State& state)
{
    if (!PostgresServer::binariesPresent()) {
        state.SkipWithError("PostgreSQL 15 is not installed");
        return nullptr;
    }
    QString error;
    if (!server())
        server() = std::make_unique<PostgresServer>();
    // Called for a server made earlier too: the object stays after a failed start, so the next
    // benchmark tries again with the same one.
    if (!server()->start(&error)) {
        state.SkipWithError(error.toStdString().c_str());
        return nullptr;
    }
    return server().get();
}

// Runs one statement and marks the benchmark as failed if it is refused. The handle is passed by
// value, which shares the connection; it is gone again when the call returns.
bool exec(QSqlDatabase db, const QString& sql, benchmark::State& state)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    state.SkipWithError(describeError(query.lastError()).toStdString().c_str());
    return false;
}

// First column of the first row as a number. A failed query or an empty result gives -1, which no
// count can equal, so the comparison after the room benchmark fails instead of passing on missing
// data.
qint64 scalar(QSqlDatabase db, const QString& sql)
{
    QSqlQuery query(db);
    return query.exec(sql) && query.next() ? query.value(0).toLongLong() : -1;
}

constexpr int kComputers = 40;
constexpr int kSessions = 200;
constexpr int kItems = 20;

void BM_RoomOfFortySyncsAtOnce(benchmark::State& state)
{
    PostgresServer* pg = startServer(state);
    if (!pg)
        return;
    QString error;
    const QString database = pg->makeSchoolDatabase(&error);
    if (database.isEmpty())
        return state.SkipWithError(error.toStdString().c_str());
    QTemporaryDir folder;
    // Each child's login; a day of 200 sets is beyond a school's limits.
    QList<PupilLogin> logins;
    {
        // The settings are changed as superuser, the class is imported as teacher. Both handles
        // live in this block, so they are gone before the two connections are closed by name below
        // it.
        QSqlDatabase admin = schooltest::connect(pg->superConfig(database), QStringLiteral("admin"));
        if (!exec(admin,
                  QStringLiteral("UPDATE school.settings SET value = 10000000"
                                 " WHERE name IN ('sets_per_day', 'items_per_day', 'rows_received_per_day')"),
                  state))
            return;
        QSqlDatabase teacher = schooltest::connect(pg->teacherConfig(database), QStringLiteral("teacher"));
        QStringList names;
        for (int c = 1; c <= kComputers; ++c)
            names.append(QStringLiteral("pupil %1").arg(c));
        // The order matters: computer c signs in with logins[c] and its file is linked to pupil c
        // + 1, so the logins must match the names position by position.
        if (importClassList(teacher, QStringLiteral("四(1)班"), names, &error, &logins) != kComputers)
            return state.SkipWithError(error.toStdString().c_str());
    }
    closeConnection(QStringLiteral("admin"));
    closeConnection(QStringLiteral("teacher"));
    // Each computer's local file: one child, 200 finished sets of 20 problems.
    QStringList files;
    for (int c = 0; c < kComputers; ++c) {
        const QString file = folder.filePath(QStringLiteral("computer%1.sqlite").arg(c));
        LocalStore store(file, QStringLiteral("fill"));
        QString uuid;
        const qint64 profile = store.addProfile(QStringLiteral("pupil %1").arg(c + 1), &uuid);
        linkProfileToPupil(store.db(), uuid, QStringLiteral("四(1)班"), QStringLiteral("pupil %1").arg(c + 1));
        const QDateTime start(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
        // Sets start two minutes apart. The last, s = 199, starts at 14:38, so all 200 fall on the
        // same day and need the raised daily limits.
        for (int s = 0; s < kSessions; ++s)
            store.addSession(profile, QStringLiteral("mixed"), kItems, start.addSecs(120 * s));
        files.append(file);
    }

    // Atomic because the threads of all 40 computers may add to it.
    std::atomic<int> failures{0};
    for (auto _ : state) {
        std::vector<std::unique_ptr<QThread>> computers;
        for (int c = 0; c < kComputers; ++c) {
            // c is captured by value, since the loop moves on before the thread reads it. The rest
            // is captured by reference and outlives the threads, which are waited for below.
            computers.emplace_back(QThread::create([&, c] {
                // Qt keeps connection names for the whole process, and a connection belongs to the
                // thread that opened it, so each thread opens, uses and closes its own pair under
                // names made from c.
                const QString local = QStringLiteral("local%1").arg(c), remote = QStringLiteral("server%1").arg(c);
                QString why;
                {
                    QSqlDatabase localDb = openLocalStore(files[c], local, &why);
                    QSqlDatabase serverDb
                        = openServer(pg->config(database, logins[c].login, logins[c].password), remote, 5, &why);
                    // A computer retries until its round goes through, as the synchroniser does.
                    SyncPass::Result result;
                    for (int attempt = 0; attempt < 5 && localDb.isValid() && serverDb.isValid(); ++attempt)
                        if ((result = SyncPass(localDb, serverDb).run()).ok)
                            break;
                    // With a connection that did not open, the loop above does not run and result
                    // stays as constructed. Its ok says nothing then, so both connections are
                    // checked again.
                    if (!result.ok || !localDb.isValid() || !serverDb.isValid())
                        ++failures;
                }
                // Closed only after the block above has ended and both handles and the passes
                // using them are gone.
                closeConnection(local);
                closeConnection(remote);
            }));
            computers.back()->start();
        }
        // Waiting belongs to the measured time: the round is over when the slowest computer is
        // done. A QThread must not be destroyed while it still runs either.
        for (auto& computer : computers)
            computer->wait();
    }
    // One row per set and one per problem: 40 * 200 * 21 = 168,000. This is the number that should
    // arrive; the check at the end marks the run as failed if it did not.
    const qint64 rows = qint64(kComputers) * kSessions * (1 + kItems);
    state.counters["rows_per_second"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
    QSqlDatabase teacher = schooltest::connect(pg->teacherConfig(database), QStringLiteral("teacher"));
    const qint64 sessions = scalar(teacher, QStringLiteral("SELECT count(DISTINCT uuid) FROM school.sessions"));
    const qint64 items = scalar(teacher, QStringLiteral("SELECT count(DISTINCT uuid) FROM school.items"));
    // Compared with the distinct uuids below: the two are equal only if no item is stored twice.
    const qint64 itemRows = scalar(teacher, QStringLiteral("SELECT count(*) FROM school.items"));
    teacher = {};
    closeConnection(QStringLiteral("teacher"));
    // The computers' own view: rows not marked as sent, sets and items together, added up over all
    // files. A row can be on the server and still lack its mark here, so both sides are checked.
    int unsent = 0;
    for (const QString& file : files) {
        LocalStore store(file, QStringLiteral("check"));
        unsent += store.count(QStringLiteral("SELECT (SELECT count(*) FROM sessions WHERE synced_at IS NULL)"
                                             " + (SELECT count(*) FROM items WHERE synced_at IS NULL)"));
    }
    state.counters["sessions_on_server"] = double(sessions);
    state.counters["items_on_server"] = double(items);
    if (failures > 0 || unsent > 0 || sessions != kComputers * kSessions || items != itemRows
        || items != qint64(kComputers) * kSessions * kItems)
        state.SkipWithError("not every row arrived exactly once");
}
// One iteration only, because the local files are filled before the loop and a second round would
// find everything sent. Real time, because the work is done in other threads and the server while
// this thread waits.
BENCHMARK(BM_RoomOfFortySyncsAtOnce)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The big school's database, filled once for every report benchmark: 2,000
// pupils, 25 sets each from 2026-09-02 on, 20 problems per set: 1,000,000
// items. Empty (with the reason in error) when it cannot be made.
QString bigSchool(PostgresServer* pg, benchmark::State& state)
{
    // Keeps the name between the report runs. It is set only after the whole fill has succeeded,
    // so a half-filled database is not taken for the finished one.
    static QString database;
    if (!database.isEmpty())
        return database;
    QString error;
    const QString name = pg->makeSchoolDatabase(&error);
    if (name.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return {};
    }
    {
        QSqlDatabase admin = schooltest::connect(pg->superConfig(name), QStringLiteral("admin"));
        // Each statement reads the table filled before it, so the order is fixed. Day s is s days
        // after 1 September, so s = 1 to 25 gives 2 to 26 September, and p.id % 300 spreads the
        // starts over five hours. SQL arrays count from 1: s = 4 picks 'mixed', s = 1 'column'.
        // For n = 1 the problem is "7 - 2". As n runs through 20 values in a row, (s.id + n) % 5
        // is 0 for four of them, so each set has 4 wrong and 16 right.
        const char* const fill[] = {
            "INSERT INTO school.classes (name) VALUES ('全校')",
            "INSERT INTO school.pupils (class_id, name) SELECT id, '学生' || g FROM school.classes, generate_series(1, "
            "2000) g",
            "INSERT INTO school.sessions (uuid, pupil_id, class_name, pupil_name, module, started_at, ended_at)"
            " SELECT gen_random_uuid(), p.id, '全校', p.name, (ARRAY['mixed','column','cards','elimination'])[1 + s % "
            "4],"
            "        t, t + interval '7 minutes'"
            " FROM school.pupils p, generate_series(1, 25) s,"
            "      LATERAL (SELECT timestamptz '2026-09-01 08:00+00' + s * interval '1 day' + (p.id % 300) * interval "
            "'1 minute') AS at(t)",
            "INSERT INTO school.items (uuid, session_id, seq, problem, answer, verdict, seconds, answered_at)"
            " SELECT gen_random_uuid(), s.id, n, (n * 7 % 50) || (ARRAY[' + ', ' - ', ' × ', ' ÷ '])[1 + n % 4] || (n "
            "% 9 + 1),"
            "        '0', CASE WHEN (s.id + n) % 5 = 0 THEN 'wrong' ELSE 'right' END, 4.5, s.started_at + n * interval "
            "'20 seconds'"
            " FROM school.sessions s, generate_series(1, 20) n",
        };
        for (const char* statement : fill)
            if (!exec(admin, QString::fromUtf8(statement), state))
                return {};
        // Filled past add_items, as a server made before the report's
        // summaries: the schema script counts them once (timed).
        QElapsedTimer backfill;
        backfill.start();
        // The summaries come first so that VACUUM ANALYZE covers them too. It is sent as a
        // statement of its own because PostgreSQL refuses VACUUM inside a transaction. The time
        // below includes both.
        if (!exec(admin, QStringLiteral("SELECT school.rebuild_summaries()"), state)
            || !exec(admin, QStringLiteral("VACUUM ANALYZE"), state))
            return {};
        // Appears only on the run that fills the database; later runs return the stored name
        // before they get here.
        state.counters["backfill_ms"] = double(backfill.elapsed());
    }
    closeConnection(QStringLiteral("admin"));
    database = name;
    return database;
}

// 0: every record; 1: --since 2026-09-14, the later half of the sets.
void BM_ClassReport2000Pupils1MItems(benchmark::State& state)
{
    PostgresServer* pg = startServer(state);
    if (!pg)
        return;
    const QString database = bigSchool(pg, state);
    if (database.isEmpty())
        return;
    // The fill puts set s on day s + 1 of September in UTC, so from the 14th on there are s = 13
    // to 25, which is 13 of the 25 sets of each pupil.
    const std::optional<QDate> since = state.range(0) == 1 ? std::optional(QDate(2026, 9, 14)) : std::nullopt;
    QSqlDatabase teacher = schooltest::connect(pg->teacherConfig(database), QStringLiteral("teacher"));
    QString error;
    int pupils = 0;
    for (auto _ : state) {
        const auto report = readClassReport(teacher, QStringLiteral("全校"), since, &error);
        if (!report)
            return state.SkipWithError(error.toStdString().c_str());
        pupils = int(report->size());
        // The CSV text is part of what is measured; DoNotOptimize keeps the compiler from dropping
        // a result nobody reads.
        benchmark::DoNotOptimize(classReportCsv(*report));
    }
    state.counters["pupils"] = pupils;
    teacher = {};
    closeConnection(QStringLiteral("teacher"));
}
// Real time, because most of the work happens in the server's process, which this program's CPU
// time leaves out. Filling and connecting come before the timed loop.
BENCHMARK(BM_ClassReport2000Pupils1MItems)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The longest gap between 1 ms ticks of the screen thread's event loop over
// four seconds, with the synchroniser knocking at a server that is not there:
// 0 none running (the machine's own noise), 1 a refused port, 2 an address
// that never answers (the connect timeout).
void BM_ScreenThreadStallServerUnreachable(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("record.sqlite"));
    {
        // The block ends the store's use of the file before a synchroniser opens it. 50 sets of 20
        // problems wait in it.
        LocalStore store(file, QStringLiteral("fill"));
        QString uuid;
        const qint64 profile = store.addProfile(QStringLiteral("小朋友"), &uuid);
        linkProfileToPupil(store.db(), uuid, QStringLiteral("一(1)班"), QStringLiteral("小朋友"));
        for (int s = 0; s < 50; ++s)
            store.addSession(profile, QStringLiteral("mixed"), 20,
                             QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC).addSecs(60 * s));
    }
    SchoolConfig config;
    // With 0 the second choice is taken here and for the port, but no synchroniser is made then,
    // so the values go unused.
    config.host = state.range(0) == 1 ? QStringLiteral("127.0.0.1") : QStringLiteral("10.255.255.1");
    config.port = state.range(0) == 1 ? 1 : 5432;
    config.database = QStringLiteral("pebblecount");
    config.user = QStringLiteral("room");
    SchoolSync::Timing timing;
    timing.firstRetryMs = 20; // retry far more often than a school would, to load the test
    timing.longestRetryMs = 100;
    // Shorter than the four seconds measured, so an attempt at the silent address can run out, and
    // another begin, within the window.
    timing.connectTimeoutSeconds = 2;
    double longest = 0;
    for (auto _ : state) {
        std::unique_ptr<SchoolSync> sync;
        // Made before the clock starts, so the constructor's own time is not counted as a stall.
        if (state.range(0) != 0)
            sync = std::make_unique<SchoolSync>(config, file, timing);
        QEventLoop loop;
        QTimer tick;
        // Qt's default coarse timer may shift its ticks to save wake-ups, which would show up as
        // gaps here.
        tick.setTimerType(Qt::PreciseTimer);
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            // Nanoseconds to milliseconds, less the 1 ms that was planned: ticks 7 ms apart count
            // as a stall of 6. longest starts at 0, so a tick that comes early changes nothing.
            longest = std::max(longest, (now - last) / 1e6 - 1.0);
            last = now;
            if (now > 4'000'000'000LL)
                loop.quit();
        });
        tick.start(1);
        loop.exec();
        // Read while the synchroniser still exists. A 1 shows that it had really met the failure
        // the run is about; without a synchroniser it is 0.
        state.counters["failing"] = sync && sync->state() == SyncState::Failing ? 1 : 0;
        QElapsedTimer stopping;
        stopping.start();
        // Destroying the synchroniser is what closing the program does; its time is reported apart
        // from the stalls, as the event loop has already ended.
        sync.reset();
        state.counters["stop_ms"] = double(stopping.elapsed());
    }
    state.counters["longest_stall_ms"] = longest;
}
// The time column shows little more than the fixed four seconds; the results are in the counters.
BENCHMARK(BM_ScreenThreadStallServerUnreachable)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv); // Qt loads its database drivers through it
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Left to the static's own end, the server would be destroyed after main has returned and the
    // application object is gone.
    server().reset(); // stops the server
    return 0;
}
