// record-kill-player play RECORD LOG [--quit-after N]: plays mixed sets
// (right answers, wrong ones, later tries, shown answers) into RECORD and
// appends "uuid answers" to LOG once each answer has been reported.
// record-kill-player check RECORD LOG: starts as the program does (which
// writes what earlier runs left), then compares the record with LOG.
#include "record/Recorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace record;

namespace {

// Runs until killed unless quitAfter is positive, since only that branch leaves the loop. Returns
// 2 when the log cannot be opened, and the process exits with 3 when a log line cannot be written
// whole.
int play(const QString& path, const QString& logPath, int quitAfter)
{
    // O_APPEND keeps the lines of earlier runs, so one log can cover several kills. Raw writes
    // hold nothing in a user-space buffer that a kill would lose.
    const int log = ::open(QFile::encodeName(logPath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0)
        return 2;
    Recorder recorder(StoreConfig::sqliteFile(path));
    recorder.start();
    QRandomGenerator& random = *QRandomGenerator::global();
    // Must be called only after report.item has returned: a logged line then means the answer was
    // already reported. A kill between the two leaves an answer without its line, which check does
    // not count.
    const auto judged = [&](const QUuid& uuid, int answers) {
        const QByteArray line = uuid.toByteArray(QUuid::WithoutBraces) + ' ' + QByteArray::number(answers) + '\n';
        if (::write(log, line.constData(), std::size_t(line.size())) != line.size())
            std::_Exit(3);
    };
    int reported = 0;
    SessionReport report(kMixed);
    for (;;) {
        report.begin(QStringLiteral("kill run"));
        const int problems = random.bounded(3, 12);
        for (int i = 0; i < problems; ++i) {
            const QString problem = QStringLiteral("%1+%2=").arg(random.bounded(100)).arg(random.bounded(100));
            QStringList given{QString::number(random.bounded(200))};
            const bool right = random.bounded(3) == 0;
            QUuid uuid = report.item(problem, QStringLiteral("x"), given, right ? kRight : kWrong, false, true);
            judged(uuid, int(given.size()));
            // Later tries at a wrong one, reported at once as the practices do.
            for (int again = right ? 0 : random.bounded(3); again > 0; --again) {
                given << QString::number(random.bounded(200));
                // Passing the uuid back ties the try to the first answer, and given holds all
                // tries so far. With again starting at 2, the log gets counts 1, 2 and 3 for one
                // uuid, and only the last try is right.
                report.item(problem, QStringLiteral("x"), given, again == 1 ? kRight : kWrong, false, true, uuid);
                judged(uuid, int(given.size()));
            }
            // Counts problems, not tries. The increment comes first so that it happens even when
            // quitAfter is 0.
            if (++reported >= quitAfter && quitAfter > 0) {
                report.end(QStringLiteral("ended"), 0);
                return 0; // a quit: the recorder goes with everything it holds
            }
            QThread::usleep(random.bounded(3000));
        }
        report.end(QStringLiteral("finished"), 50);
    }
}

int check(const QString& path, const QString& logPath)
{
    QHash<QString, int> expected;
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return 2;
    qint64 judgments = 0;
    while (!log.atEnd()) {
        const QList<QByteArray> parts = log.readLine().trimmed().split(' ');
        if (parts.size() == 2) {
            // A later line for the same uuid replaces the earlier count, so "U 1" then "U 2"
            // expects 2 answers while judgments grows by 2.
            expected[QString::fromLatin1(parts[0])] = parts[1].toInt();
            ++judgments;
        }
    }
    Recorder recorder(StoreConfig::sqliteFile(path));
    recorder.start();
    // Waits at most about 5 seconds (500 times 10 ms) for the recorder's backlog to empty before
    // reading.
    for (int i = 0; i < 500 && recorder.waiting() > 0; ++i)
        QThread::msleep(10);
    QHash<QString, int> rows, answers;
    int open = 0, interrupted = 0;
    recorder.run([&](RecordStore* store) {
        // Without a store the counts stay zero, so each logged answer is reported missing.
        if (!store)
            return;
        QSqlQuery query(store->connection());
        query.exec(QStringLiteral("SELECT uuid, given FROM items"));
        while (query.next()) {
            const QString uuid = query.value(0).toString();
            ++rows[uuid];
            answers[uuid] = int(fromJsonList(query.value(1).toString()).size());
        }
        query.exec(QStringLiteral("SELECT COUNT(*) FILTER (WHERE ended_at IS NULL), "
                                  "COUNT(*) FILTER (WHERE outcome = 'interrupted') FROM sessions"));
        if (query.next()) {
            open = query.value(0).toInt();
            interrupted = query.value(1).toInt();
        }
    });
    int found = 0, missing = 0, duplicates = 0, stale = 0;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // value() gives 0 for a uuid with no row. Three rows for one uuid make found 1 and
        // duplicates 2.
        const int n = rows.value(it.key());
        found += n > 0 ? 1 : 0;
        missing += n == 0 ? 1 : 0;
        duplicates += n > 1 ? n - 1 : 0;
        // Compared only when a row exists, so a missing answer is not also counted as stale.
        stale += n > 0 && answers.value(it.key()) != it.value() ? 1 : 0;
    }
    std::printf("judgments %lld, answers judged %lld, answers found %d, missing %d, duplicates %d, "
                "last try not stored %d, sets left open %d, sets closed as interrupted %d\n",
                judgments, qlonglong(expected.size()), found, missing, duplicates, stale, open, interrupted);
    // Sets closed as interrupted are printed but do not fail the check.
    return missing == 0 && duplicates == 0 && stale == 0 && open == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("play"))
        return play(args[2], args[3],
                    args.size() == 6 && args[4] == QLatin1String("--quit-after") ? args[5].toInt() : 0);
    if (args.size() == 4 && args[1] == QLatin1String("check"))
        return check(args[2], args[3]);
    std::fprintf(stderr, "usage: record-kill-player play RECORD LOG [--quit-after N] | check RECORD LOG\n");
    return 2;
}
