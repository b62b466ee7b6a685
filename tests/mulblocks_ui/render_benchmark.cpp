#include "modules/mulblocks/ui/MulBlockPicture.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

using namespace mulblocks;

namespace {

// The game as the screen drives it, drawing every frame it asks for but
// without the pauses between frames, so only the drawing is measured.
class DrawingScreen : public MulBlockCallbacks {
public:
    void repaint(Parts) override
    {
        if (game)
            picture.draw(*game);
        ++frames;
    }
    void play(SoundId) override {}
    void pause(int, std::function<void()> next) override { next(); }
    void startClock(Clock, int) override {}
    void stopClock(Clock) override {}
    bool askRestart() override { return true; }

    MulBlockPicture picture;
    const MulBlockGame* game = nullptr;
    long frames = 0;
};

// One full picture: background, 100 blocks and the panels.
void BM_FullRender(benchmark::State& state)
{
    DrawingScreen screen;
    RandomSource random(3);
    MulBlockGame game(screen, random);
    screen.game = &game;
    game.newGame();
    for (auto _ : state)
        screen.picture.draw(game);
}
BENCHMARK(BM_FullRender)->Unit(benchmark::kMicrosecond);

// Eight blocks of one column vanish, new ones fall in: every frame drawn.
void BM_EliminationAnimation(benchmark::State& state)
{
    DrawingScreen screen;
    RandomSource random(3);
    MulBlockGame game(screen, random);
    screen.game = &game;
    game.newGame();
    std::array<int, kBlockCount> values;
    values.fill(7);
    const int digits[] = {1, 2, 3, 4, 5, 6, 0, 0};
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 8; ++i)
            values[9 + 10 * i] = digits[i];
        game.loadBoard(values);
        game.setLife(150);
        for (int i = 0; i < 8; ++i)
            game.clickBlock(kBoardEdge + 9 * kBlockSize + 30, kBoardEdge + i * kBlockSize + 30);
        screen.frames = 0;
        state.ResumeTiming();
        game.submit();
        frames += screen.frames;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / state.iterations());
}
BENCHMARK(BM_EliminationAnimation)->Unit(benchmark::kMillisecond);

// The costliest hint: two zeros three columns apart in the middle of the
// board, so the zero pattern tries every path of free digits between them.
void BM_HintZeroEquation(benchmark::State& state)
{
    DrawingScreen screen;
    RandomSource random(5);
    MulBlockGame game(screen, random);
    game.newGame();
    std::array<int, kBlockCount> values{};
    for (int k = 0; k < kBlockCount; ++k)
        values[k] = 1 + (k * 7) % 9;
    values[3 + 10 * 5] = 0;
    values[6 + 10 * 4] = 0;
    for (auto _ : state) {
        game.loadBoard(values);
        game.setLife(150);
        game.useHint();
    }
}
BENCHMARK(BM_HintZeroEquation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Benchmarks live beside the build's program folder.
    for (const QString& library : {pebble::programFile(QStringLiteral("pictures.rcc")),
                                   pebble::programFile(QStringLiteral("../bin/pictures.rcc"))})
        if (pebble::loadResourceLibrary(library))
            break;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
