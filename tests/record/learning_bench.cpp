// The memory states' costs on the writer's thread: a day's plan read from a
// big record, one answer written with its states, every state rebuilt.
#include "record/RecordStore.h"
#include "tests/record/BigRecord.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace record;

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "learning_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    // The schema steps past 3 wait for the column module's converter; these rows need none.
    [[maybe_unused]] static const bool registered = [] {
        registerStoredTextConverter(QString::fromLatin1(kColumn), [](StoredTexts&) { return false; });
        return true;
    }();
    return instance;
}

QUuid firstChild(RecordStore& store) { return store.profiles().front().uuid; }

// The big record's problems ("12+3×4=") as the mixed practice asks them, so
// that every answer exercises facts and skills.
void addBlanks(RecordStore& store)
{
    QSqlQuery(store.connection()).exec(QStringLiteral("UPDATE items SET problem = problem || ' ? '"));
}

} // namespace

// 今日练习 of a child of a record of 100,000 items (its states read from the file).
static void BM_PlanOfABigRecord(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    RecordStore store(StoreConfig::sqliteFile(benchdata::bigRecord(dir, 100000)));
    store.open();
    addBlanks(store);
    store.rebuildItemStates();
    const QUuid child = firstChild(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.todaysPlan(child, QDate::currentDate(), {2, skills::Term::First}));
    state.counters["states"] = double(store.itemStates(child)->size());
}
BENCHMARK(BM_PlanOfABigRecord)->Unit(benchmark::kMillisecond);

// One answer as the writer writes it: the item, its states and the notebook, one transaction.
static void BM_OneAnswerWithItsStates(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    RecordStore store(StoreConfig::sqliteFile(dir.filePath(QStringLiteral("r.sqlite"))));
    store.open();
    const SessionStart start{QUuid::createUuid(),
                             QUuid::createUuid(),
                             QStringLiteral("小明"),
                             QLatin1String(kMixed),
                             {},
                             QDateTime::currentDateTimeUtc()};
    store.beginSession(start);
    int n = 0;
    for (auto _ : state) {
        ItemResult item;
        item.uuid = QUuid::createUuid();
        item.sessionUuid = start.uuid;
        item.seq = ++n;
        const int a = 1 + n % 9, b = 1 + n / 9 % 9;
        item.problem = QStringLiteral("( %1 + %2 ) × %3 = ? ").arg(a).arg(b).arg(a);
        item.answer = QString::number((a + b) * a);
        item.given = {n % 3 ? item.answer : QStringLiteral("0")};
        item.verdict = QLatin1String(n % 3 ? kRight : kWrong);
        item.seconds = 4;
        item.answeredAt = QDateTime::currentDateTimeUtc();
        item.notebook = true;
        store.addItem(item);
    }
}
BENCHMARK(BM_OneAnswerWithItsStates)->Unit(benchmark::kMicrosecond);

// Every state rebuilt from 1,000,000 items (what opening an older file does once).
static void BM_RebuildFromAMillionItems(benchmark::State& state)
{
    app();
    QTemporaryDir dir;
    RecordStore store(StoreConfig::sqliteFile(benchdata::bigRecord(dir, 1000000)));
    store.open();
    addBlanks(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.rebuildItemStates());
    state.counters["states"] = double(store.itemStates(firstChild(store))->size());
}
BENCHMARK(BM_RebuildFromAMillionItems)->Unit(benchmark::kMillisecond)->Iterations(1);
