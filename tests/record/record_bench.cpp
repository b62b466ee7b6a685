/*
 * Measures what recording costs: handing over one result on the screen's thread, writing one
 * result to the file, and reading or exporting a record of 100,000 items. The first two start from
 * an empty file of their own. The last two share one big file, built when it is first asked for
 * and kept until the program ends.
 */
#include "record/RecordCsv.h"
#include "record/RecordStore.h"
#include "record/Recorder.h"
#include "tests/record/BigRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace record;

namespace {

// Qt keeps a reference to argc and the pointer to argv, so both must live as long as the
// application; hence the statics.
QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "record_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Static so that the directory, and the big file in it, outlasts the single benchmark. It is
// deleted at exit.
QTemporaryDir& bigDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The build runs once, on the first call. Both callers call it before their timed loop, so it
// stays out of the figures.
const QString& bigFile()
{
    static const QString path = benchdata::bigRecord(bigDir(), 100000);
    return path;
}

} // namespace

// The cost on the screen's thread of one problem's result.
static void BM_RecordOneResult(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    Recorder recorder(StoreConfig::sqliteFile(dir.filePath(QStringLiteral("r.sqlite"))));
    recorder.start();
    SessionReport report(kMixed);
    report.begin(QStringLiteral("bench"));
    int n = 0;
    for (auto _ : state) {
        report.item(QStringLiteral("12+%1=").arg(n), QString::number(12 + n), {QStringLiteral("3")}, kWrong, false,
                    true);
        ++n;
        // Comes round once in 200 results, with the clock stopped. Without it the loop would
        // outrun the writer and reports would pile up in memory.
        if (n % 200 == 0) {
            state.PauseTiming();
            recorder.run([](RecordStore*) {}); // let the writer catch up, as a child's pace would
            state.ResumeTiming();
        }
    }
    report.end(QStringLiteral("finished"), 0);
}
BENCHMARK(BM_RecordOneResult)->Unit(benchmark::kMicrosecond);

// The writer's own time per result (off the screen's thread).
static void BM_WriteOneResult(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    RecordStore store(StoreConfig::sqliteFile(dir.filePath(QStringLiteral("w.sqlite"))));
    store.open();
    SessionStart start{QUuid::createUuid(),
                       QUuid::createUuid(),
                       QStringLiteral("x"),
                       QString::fromLatin1(kMixed),
                       {},
                       QDateTime::currentDateTimeUtc()};
    // An item needs its session in the file first, so this comes before the loop.
    store.beginSession(start);
    int n = 0;
    for (auto _ : state) {
        ItemResult item;
        item.uuid = QUuid::createUuid();
        item.sessionUuid = start.uuid;
        // A new uuid and the next number make each round a new row, not a later try at an old one.
        item.seq = ++n;
        item.problem = QStringLiteral("12+%1=").arg(n);
        item.answer = QString::number(12 + n);
        item.given = {QStringLiteral("3")};
        item.verdict = QString::fromLatin1(kWrong);
        item.answeredAt = QDateTime::currentDateTimeUtc();
        item.notebook = true;
        store.addItem(item);
    }
}
BENCHMARK(BM_WriteOneResult)->Unit(benchmark::kMicrosecond);

// The progress screen's query on 100,000 items.
static void BM_ProgressOf100kItems(benchmark::State& state)
{
    app();
    RecordStore store(StoreConfig::sqliteFile(bigFile()));
    store.open();
    const QUuid child = store.profiles().at(0).uuid;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.progress(child, QDate::currentDate()));
    // The file holds ten times 10,000 items, hence the division by 10: a file of 30 MB would show
    // as 3.
    state.counters["MB per 10k items"] = double(QFileInfo(bigFile()).size()) / 1e6 / 10.0;
}
BENCHMARK(BM_ProgressOf100kItems)->Unit(benchmark::kMillisecond);

// The CSV export of all 100,000 items, as the progress screen and the
// companion do it: streamed from the query into the file.
static void BM_CsvExportOf100kItems(benchmark::State& state)
{
    app();
    RecordStore store(StoreConfig::sqliteFile(bigFile()));
    store.open();
    // Lies in the shared directory and so goes away with it. The rounds all write to this one
    // path.
    const QString out = bigDir().filePath(QStringLiteral("all.csv"));
    for (auto _ : state)
        exportCsvFile(store, out, QUuid(), {});
}
BENCHMARK(BM_CsvExportOf100kItems)->Unit(benchmark::kMillisecond);
