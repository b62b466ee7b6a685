/*
 * Times the whole life of the screen except its deletion, over one record file that is filled
 * before the loop and so stays out of the figures.
 */
#include "modules/progress/ui/ProgressScreen.h"
#include "platform/core/PlayArea.h"
#include "record/Recorder.h"
#include "tests/record/BigRecord.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The progress screen opened on 100,000 items across 3 children and 12
// months: built, read, laid out and painted whole into an image.
static void BM_ProgressScreenOn100kItems(benchmark::State& state)
{
    // QApplication keeps references to argc and argv, so they must live as long as it does; static
    // also keeps a single application when the benchmark function is entered again.
    static int argc = 1;
    static char name[] = "progress_bench";
    static char* argv[] = {name, nullptr};
    // Read when the application is constructed, so it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = benchdata::bigRecord(dir, 100000);
    record::Recorder recorder(record::StoreConfig::sqliteFile(file));
    recorder.start();
    QWidget host;
    host.resize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    for (auto _ : state) {
        auto* screen = new ProgressScreen(&host);
        screen->setUp();
        QImage frame(screen->size(), QImage::Format_RGB32);
        screen->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        state.PauseTiming();
        delete screen;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgressScreenOn100kItems)->Unit(benchmark::kMillisecond);
