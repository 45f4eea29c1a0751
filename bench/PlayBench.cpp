// SPDX-License-Identifier: GPL-3.0-or-later
// Help at the board: how long the hint keeps the window waiting. The first
// hint of a puzzle counts the solutions of its givens; every hint then walks
// the logical solver from the board's values to the step it shows.
#include "Hint.h"
#include "Random.h"

#include <benchmark/benchmark.h>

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
    const char *names[] = {"step",    "wrong", "solved",  "stuck",
                           "several", "none",  "unknown", "input"};
    s.SetLabel(names[static_cast<int>(kind)]);
}
} // namespace

BENCHMARK(BM_HintHardSet)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintGivensCount)->ArgsProduct({{0, 1, 2}, {0, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HintStep)->ArgsProduct({{0, 1, 2}, {0, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
