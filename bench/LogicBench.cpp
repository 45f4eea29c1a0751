// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the logical solver on the public puzzle sets: the rating of a
// puzzle text (counting to two, then the solve with every tier), and the
// solve alone (Load + Solve) with every tier and with tiers up to 3, the
// inner loop of a generation by technique. Items are puzzles.
#include "LogicSolver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Size is passed unchanged to RateText, ValuesFromText and the solver, and File is looked up in
// the data folder.
struct TBenchSet {
    TSizeIndex Size;
    const char *File;
};

// Each entry gives three benchmarks in main. Files named 9x9, 12x12 and 16x16 use size 0, 1 and 2.
const TBenchSet Sets[] = {
    {0, "9x9-easy50.txt"},         {0, "9x9-top95.txt"},
    {0, "9x9-hardest1106.txt"},    {0, "9x9-sudokuexchange-diabolical.txt"},
    {1, "12x12-solo-basic.txt"},   {1, "12x12-solo-advanced.txt"},
    {1, "12x12-solo-extreme.txt"}, {1, "12x12-solo-unreasonable.txt"},
    {2, "16x16-solo-basic.txt"},   {2, "16x16-solo-advanced.txt"},
    {2, "16x16-solo-extreme.txt"}, {2, "16x16-vu100.txt"},
};

std::vector<std::string> LoadSet(const std::string &name)
{
    std::vector<std::string> lines;
    // QRT_BENCH_DATA names another folder of the sets.
    const char *folder = std::getenv("QRT_BENCH_DATA");
    // If QRT_BENCH_DATA is unset, the built-in folder is used. A missing file leaves the stream
    // failed, so nothing is read and an empty vector comes back.
    std::ifstream in(std::string(folder ? folder : QRT_BENCH_PUZZLE_DATA) + "/" + name);
    std::string line;
    // Blank lines are dropped, so each element is taken as one puzzle text.
    while (std::getline(in, line))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

void Rate(benchmark::State &state, const TBenchSet &set)
{
    const auto lines = LoadSet(set.File);
    // An empty set marks the benchmark as skipped instead of indexing an empty vector.
    if (lines.empty()) {
        state.SkipWithError("puzzle set not found");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RateText(set.Size, lines[i]));
        i = (i + 1) % lines.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void Solve(benchmark::State &state, const TBenchSet &set, int maxTier)
{
    const auto lines = LoadSet(set.File);
    if (lines.empty()) {
        state.SkipWithError("puzzle set not found");
        return;
    }
    std::vector<std::vector<std::uint8_t>> puzzles;
    for (const std::string &line : lines) {
        // 256 values hold a 16 x 16 board, the largest size here. Lines that ValuesFromText
        // rejects are left out.
        std::vector<std::uint8_t> values(256);
        if (ValuesFromText(set.Size, line, values.data()))
            puzzles.push_back(values);
    }
    // The solver is built once, outside the timed loop, so only Load and Solve are measured.
    const auto solver = std::make_unique<TLogicSolver>(set.Size);
    std::size_t i = 0;
    long solved = 0;
    for (auto _ : state) {
        solver->Load(puzzles[i].data());
        solved += solver->Solve(maxTier).Solved;
        i = (i + 1) % puzzles.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // The counter gives solved results per iteration: 3 solved of 4 iterations gives 0.75.
    state.counters["solved"] =
        static_cast<double>(solved) / static_cast<double>(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    for (const TBenchSet &set : Sets) {
        // This drops the last four characters: "9x9-top95.txt" becomes "9x9-top95".
        const std::string name = std::string(set.File).substr(0, std::string(set.File).size() - 4);
        // The lambda captures set by reference, which stays valid because each element lives in
        // the namespace-scope Sets array for the whole run.
        benchmark::RegisterBenchmark(("BM_Rate/" + name).c_str(), [&set](benchmark::State &s) {
            Rate(s, set);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LogicSolve/" + name).c_str(), [&set](
                                                                            benchmark::State &s) {
            Solve(s, set, MaxTier);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_LogicSolveTier3/" + name).c_str(),
                                     [&set](benchmark::State &s) { Solve(s, set, 3); })
            ->Unit(benchmark::kMicrosecond);
    }
    // Registration comes before Initialize. Unrecognized arguments end the program with status 1
    // before anything runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
