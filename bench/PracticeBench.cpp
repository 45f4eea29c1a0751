// SPDX-License-Identifier: GPL-3.0-or-later
// Practice puzzles and the solution path (build/bench/qrt_practice_bench):
// one practice puzzle of 9 x 9 per technique, with a new seed every
// iteration (median over the repetitions); the path of a hard 9 x 9 and of a
// 16 x 16 puzzle.
//
// Targets, median of a 9 x 9 classic practice puzzle: singles to subsets
// 20 ms, fish and wings 100 ms, chains 500 ms.
#include "PracticeGenerator.h"
#include "Random.h"
#include "SolutionPath.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace
{

void BM_Practice(benchmark::State &state)
{
    const auto t = static_cast<TTechnique>(state.range(0));
    state.SetLabel(TechniqueKey(t));
    std::uint64_t seed = 1;
    int found = 0;
    int made = 0;
    TPracticeOptions options;
    options.TimeBoundMs = 2000;
    for (auto _ : state) {
        SetRandomSeed(seed++);
        const TPracticePuzzle p = GeneratePractice(TVariant::Classic, 0, t, options);
        benchmark::DoNotOptimize(p.Givens.data());
        found += p.Found;
        ++made;
    }
    ClearRandomSeed();
    state.counters["found"] = made > 0 ? double(found) / made : 0.0;
}

void PracticeArgs(benchmark::internal::Benchmark *b)
{
    for (const TTechnique t : PracticeTechniques(false))
        b->Arg(static_cast<int>(t));
}

std::string FirstLine(const std::string &name)
{
    std::ifstream in(std::string(QRT_BENCH_PUZZLE_DATA) + "/" + name);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            return line;
    return {};
}

void BM_Path(benchmark::State &state)
{
    const auto size = static_cast<TSizeIndex>(state.range(0));
    const std::string text = FirstLine(size == 0 ? "9x9-top95.txt" : "16x16-solo-basic.txt");
    std::vector<std::uint8_t> values(static_cast<std::size_t>(SizeOf(size) * SizeOf(size)));
    if (!ValuesFromText(size, text, values.data())) {
        state.SkipWithError("no puzzle");
        return;
    }
    const TRules rules(size);
    for (auto _ : state) {
        const TSolutionPath path = FindSolutionPath(rules, values.data(), true, nullptr);
        benchmark::DoNotOptimize(path.Entries.data());
    }
}

} // namespace

BENCHMARK(BM_Practice)
    ->Apply(PracticeArgs)
    ->Iterations(4)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Path)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
