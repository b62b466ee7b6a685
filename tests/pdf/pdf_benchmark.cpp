// Writing the three printable sheets at their largest usual sizes: a
// 100-problem mixed sheet with its key, 60 column problems and 50 matchstick
// puzzles, each with its key. The "bytes" counter is the PDF's size.
#include "modules/column/model/ColumnProblem.h"
#include "modules/matchstick/model/PuzzleMaker.h"
#include "modules/mixed/model/ProblemGenerator.h"
#include "pdf/PageWriter.h"
#include "pdf/Sheets.h"
#include "platform/core/RandomSource.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

const QString kHomepage = QStringLiteral("https://www.pebblecount.com/Pebblecount/pebblecount.html");

// Written to a file as the companion writes it, through the safe writer.
void writeSheet(benchmark::State& state, const std::function<pdfsheet::Sheet()>& make)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pebble-pdf-benchmark.pdf";
    for (auto _ : state) {
        const std::wstring error = pdfsheet::writePdf(make(), file);
        if (!error.empty())
            state.SkipWithError("the sheet could not be written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}

void BM_MixedHundredWithKey(benchmark::State& state)
{
    mixed::MixedSettings settings;
    settings.m_count = 100;
    RandomSource random(1);
    const std::vector<mixed::Problem> problems = mixed::makeProblemSet(settings, random);
    writeSheet(state, [&] { return pdfsheet::mixedSheet(problems, mixed::WorksheetOptions{}, kHomepage); });
}

void BM_ColumnsSixty(benchmark::State& state)
{
    column::ColumnSettings settings;
    RandomSource random(1);
    std::vector<std::wstring> problems;
    for (int i = 0; i < 60; ++i)
        problems.push_back(column::makeColumnProblem(settings, random));
    writeSheet(state, [&] {
        column::ColumnSettings full = settings;
        full.m_fillAll = true;
        std::vector<column::ColumnLayout> layouts;
        for (int i = 0; i < 60; ++i)
            layouts.push_back(column::layoutColumnProblem(problems[i], i, full, column::emptyEntries(), random));
        return pdfsheet::columnSheet(problems, layouts, true, kHomepage);
    });
}

void BM_MatchsticksFifty(benchmark::State& state)
{
    // Long equations of every kind of character, as the later levels make.
    const char* const equations[][2] = {{"58+47=115", "58+47=105"},
                                        {"9*8=72", "9*8=12"},
                                        {"96/8=12", "98/8=12"},
                                        {"123-45=78", "128-45=78"},
                                        {"7+1=8", "7+7=8"}};
    std::vector<matchstick::MadePuzzle> puzzles;
    for (int i = 0; i < 50; ++i)
        puzzles.push_back({equations[i % 5][1], equations[i % 5][0], 1 + i % 3});
    writeSheet(state, [&] { return pdfsheet::matchstickSheet(puzzles, true, kHomepage); });
}

BENCHMARK(BM_MixedHundredWithKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnsSixty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchsticksFifty)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const pdfsheet::GuiSession gui; // fonts need the application object, offscreen
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
