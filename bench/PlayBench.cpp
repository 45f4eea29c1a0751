// SPDX-License-Identifier: GPL-3.0-or-later
// Help at the board: how long the hint keeps the window waiting. The first
// hint of a puzzle counts the solutions of its givens; every hint then walks
// the logical solver from the board's values to the step it shows.
#include "Hint.h"
#include "Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int Puzzles = 8;

// Puzzles of the described mode (size, level from the arguments).
std::vector<std::unique_ptr<TSudokuFeld>> Generated(TSizeIndex size, int level, bool unique)
{
    SetRandomSeed(4711);
    std::vector<std::unique_ptr<TSudokuFeld>> docs;
    for (int i = 0; i < Puzzles; ++i) {
        auto doc = std::make_unique<TSudokuFeld>(size);
        if (unique)
            doc->GenerateUnique(UniqueGivenCounts[size][level]);
        else
            doc->Generate(GivenCounts[size][level]);
        docs.push_back(std::move(doc));
    }
    ClearRandomSeed();
    return docs;
}

void BM_HintGivensCount(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    const auto docs = Generated(size, static_cast<int>(s.range(1)), false);
    std::size_t i = 0;
    for (auto _ : s)
        benchmark::DoNotOptimize(GivensUniqueness(*docs[i++ % docs.size()]));
}

void BM_HintStep(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    const auto docs = Generated(size, static_cast<int>(s.range(1)), true);
    const TStruckMasks none{};
    std::size_t i = 0;
    for (auto _ : s) {
        const THint hint = FindHint(*docs[i++ % docs.size()], unOne, false, none);
        benchmark::DoNotOptimize(hint.Kind);
    }
}
// The first hint on the first puzzle of a hard public set: the solver tries
// every technique, chains included, before it finds a step or gives up.
void BM_HintHardSet(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    const char *files[] = {"9x9-hardest1106.txt", "12x12-solo-extreme.txt",
                           "16x16-solo-extreme.txt"};
    std::ifstream in(std::string(QRT_BENCH_PUZZLE_DATA) + "/" + files[size]);
    std::string text;
    std::getline(in, text);
    if (text.empty()) {
        s.SkipWithError("puzzle set not found");
        return;
    }
    const TSudokuFeld doc = TSudokuFeld::CreateFromText(size, text);
    const TStruckMasks none{};
    THint::TKind kind = THint::TKind::NotPlaying;
    for (auto _ : s) {
        const THint hint = FindHint(doc, unOne, false, none);
        kind = hint.Kind;
        benchmark::DoNotOptimize(kind);
    }
    const char *names[] = {"step",     "wrong", "solved",  "stuck",
                           "solution", "none",  "unknown", "input"};
    s.SetLabel(names[static_cast<int>(kind)]);
}

// A hint at points of play on the hardest public sets: each puzzle with a
// quarter, a half and three quarters of its empty cells filled from its
// solution (cells drawn at random, seeded). One iteration hints at every
// point; the counters give the median and the longest time per hint.
void BM_HintAnyPoint(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    std::vector<std::pair<const char *, std::size_t>> files;
    if (size == 0)
        files = {{"9x9-top95.txt", 30},
                 {"9x9-sudokuexchange-diabolical.txt", 30},
                 {"9x9-hardest1106.txt", 10}};
    else
        files = {{"16x16-solo-extreme.txt", 40}};
    std::vector<TSudokuFeld> docs;
    SetRandomSeed(4711);
    for (const auto &[file, count] : files) {
        std::ifstream in(std::string(QRT_BENCH_PUZZLE_DATA) + "/" + file);
        std::string text;
        for (std::size_t i = 0; i < count && std::getline(in, text); ++i) {
            const TSudokuFeld doc = TSudokuFeld::CreateFromText(size, text);
            const int n = doc.FSize;
            std::vector<std::pair<int, int>> empty;
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y)
                    if (doc.GetValue(x, y) == 0)
                        empty.push_back({x, y});
            for (int quarter = 1; quarter <= 3; ++quarter) {
                TSudokuFeld point = doc;
                auto cells = empty;
                for (std::size_t k = 0; k < cells.size() * static_cast<std::size_t>(quarter) / 4;
                     ++k) {
                    const std::size_t j =
                        k + static_cast<std::size_t>(Random(static_cast<int>(cells.size() - k)));
                    std::swap(cells[k], cells[j]);
                    point.SetValue(cells[k].first, cells[k].second,
                                   doc.Solution().GetValue(cells[k].first, cells[k].second));
                }
                docs.push_back(point);
            }
        }
    }
    ClearRandomSeed();
    if (docs.empty()) {
        s.SkipWithError("puzzle set not found");
        return;
    }
    const TStruckMasks none{};
    std::vector<double> times;
    for (auto _ : s) {
        times.clear();
        for (const TSudokuFeld &doc : docs) {
            const auto start = std::chrono::steady_clock::now();
            const THint hint = FindHint(doc, unOne, false, none);
            benchmark::DoNotOptimize(hint.Kind);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    std::sort(times.begin(), times.end());
    s.counters["median_ms"] = times[times.size() / 2];
    s.counters["max_ms"] = times.back();
    s.counters["points"] = static_cast<double>(times.size());
}
} // namespace

BENCHMARK(BM_HintAnyPoint)->Arg(0)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintHardSet)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintGivensCount)->ArgsProduct({{0, 1, 2}, {0, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintStep)->ArgsProduct({{0, 1, 2}, {0, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
