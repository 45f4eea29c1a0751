// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the core's hot paths: the solution count and counting to two on
// public puzzle sets and on generated sparse puzzles, generation of each kind
// (described and unique), and CreateFromText. The random seed is fixed so
// that runs compare.
//
// Unique generation reports, per kind, the median, 95th percentile and
// maximum CPU time of one generation and the histogram of given counts as
// counters (g<count> = share of puzzles with that many givens).
//
// Generation by technique (the unique levels) reports the same times, the
// least, median and largest given count, the share of puzzles whose hardest
// step is of each tier (t<tier>) and the share that missed the level within
// the budget (missed).
//
// The other kinds (X-Sudoku, Puzzle-Sudoku) report the same by size and
// level, and the share of each hardest technique (h_<key>).
#include "LogicSolver.h"
#include "Random.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"
#include "TechniqueGenerator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

std::vector<std::string> LoadSet(const std::string &name, std::size_t limit = 1u << 30)
{
    std::vector<std::string> lines;
    // QRT_BENCH_DATA names another folder of the sets (the full public sets
    // where the build found only the test copies).
    const char *folder = std::getenv("QRT_BENCH_DATA");
    std::ifstream in(std::string(folder ? folder : QRT_BENCH_PUZZLE_DATA) + "/" + name);
    std::string line;
    while (lines.size() < limit && std::getline(in, line))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// CountSolutions over a whole set, the way CreateFromText runs it.
void CountSet(benchmark::State &state, TSizeIndex size, const std::vector<std::string> &set)
{
    if (set.empty()) {
        state.SkipWithError("puzzle set not found");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        TSudokuFeld doc(size);
        doc.SetFromText(set[i]);
        doc.TakeCurrentAsGivens();
        benchmark::DoNotOptimize(doc.CountSolutions());
        i = (i + 1) % set.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Counting to two over a whole set; the grids are read before timing.
void CountToTwoSet(benchmark::State &state, TSizeIndex size, const std::vector<std::string> &set)
{
    if (set.empty()) {
        state.SkipWithError("puzzle set not found");
        return;
    }
    std::vector<std::array<std::int8_t, MaxSize * MaxSize>> grids;
    for (const auto &text : set) {
        TSudokuFeld doc(size);
        doc.SetFromText(text);
        auto &cells = grids.emplace_back();
        cells.fill(0);
        for (int x = 0; x < doc.FSize; ++x)
            for (int y = 0; y < doc.FSize; ++y)
                cells[static_cast<std::size_t>(x * MaxSize + y)] =
                    static_cast<std::int8_t>(doc.GetValue(x, y));
    }
    TSolutionCounter counter(size);
    std::size_t i = 0;
    long long nodes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(counter.CountCells(grids[i].data()));
        nodes += counter.NodeCount();
        i = (i + 1) % grids.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
}

// Generated puzzles of one kind, made once with a fixed seed.
const std::vector<std::string> &Generated(TSizeIndex size, int level, std::uint64_t seed)
{
    static std::vector<std::string> sets[SizeCount][LevelCount];
    auto &set = sets[size][level];
    if (set.empty()) {
        SetRandomSeed(seed);
        for (int i = 0; i < 20; ++i) {
            TSudokuFeld doc(size);
            doc.Generate(GivenCounts[size][level]);
            set.push_back(doc.GetAsText());
        }
        ClearRandomSeed();
    }
    return set;
}

void BM_Count_GeneratedSparse(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    CountSet(s, size, Generated(size, LevelCount - 1, 20061));
}

void BM_Generate(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    const int level = static_cast<int>(s.range(1));
    SetRandomSeed(7);
    for (auto _ : s) {
        TSudokuFeld doc(size);
        benchmark::DoNotOptimize(doc.Generate(GivenCounts[size][level]));
    }
    ClearRandomSeed();
}

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Median, 95th percentile and maximum of Times (seconds), in milliseconds.
void SetTimeCounters(benchmark::State &s, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(q * times.size()))];
    };
    s.counters["median_ms"] = at(0.5) * 1e3;
    s.counters["p95_ms"] = at(0.95) * 1e3;
    s.counters["max_ms"] = times.back() * 1e3;
}

// Unique generation of one kind: every iteration is one puzzle; the counters
// give the distribution of CPU time per puzzle and of the given counts.
void BM_GenerateUnique(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    const int level = static_cast<int>(s.range(1));
    SetRandomSeed(2026);
    std::vector<double> times;
    std::map<int, int> givens;
    for (auto _ : s) {
        TSudokuFeld doc(size);
        const double start = ThreadCpuSeconds();
        benchmark::DoNotOptimize(doc.GenerateUnique(UniqueGivenCounts[size][level]));
        times.push_back(ThreadCpuSeconds() - start);
        ++givens[doc.Givens().FilledCount()];
    }
    ClearRandomSeed();
    SetTimeCounters(s, times);
    s.counters["table"] = UniqueGivenCounts[size][level];
    for (const auto &[count, puzzles] : givens)
        s.counters["g" + std::to_string(count)] =
            static_cast<double>(puzzles) / static_cast<double>(times.size());
}

// Time from Cancel to the end of a running generation of a 16 x 16 puzzle
// (Generate), cancelled from another thread after a delay of up to
// MaxDelayUs that differs from iteration to iteration.
void MeasureCancelLatency(benchmark::State &s, int maxDelayUs,
                          const std::function<TSearchResult(TSudokuFeld &)> &generate)
{
    std::vector<double> latencies;
    int seed = 0;
    for (auto _ : s) {
        SetRandomSeed(static_cast<std::uint64_t>(++seed));
        TSudokuFeld doc(2);
        const int delayUs = (seed * 7919) % maxDelayUs;
        std::atomic<long long> cancelledAt{0};
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
            cancelledAt = std::chrono::steady_clock::now().time_since_epoch().count();
            doc.Cancel();
        });
        const TSearchResult r = generate(doc);
        const long long end = std::chrono::steady_clock::now().time_since_epoch().count();
        stopper.join();
        if (r == srAborted)
            latencies.push_back(static_cast<double>(end - cancelledAt.load()) * 1e-6);
    }
    ClearRandomSeed();
    std::sort(latencies.begin(), latencies.end());
    s.counters["aborted"] = static_cast<double>(latencies.size());
    if (!latencies.empty()) {
        s.counters["median_latency_ms"] = latencies[latencies.size() / 2];
        s.counters["max_latency_ms"] = latencies.back();
    }
}

// The hardest unique 16 x 16 level by given count.
void BM_GenerateUniqueCancelLatency(benchmark::State &s)
{
    MeasureCancelLatency(s, 20000, [](TSudokuFeld &doc) {
        return doc.GenerateUnique(UniqueGivenCounts[2][LevelCount - 1]);
    });
}

// Generation by technique of one kind: every iteration is one puzzle. A
// third argument 1 asks for symmetric givens.
void BM_GenerateByTechnique(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    const int level = static_cast<int>(s.range(1));
    TTechniqueOptions options;
    options.Symmetric = s.range(2) != 0;
    SetRandomSeed(2026);
    std::vector<double> times;
    std::vector<int> givens;
    std::map<int, int> tiers;
    int missed = 0;
    int asymmetric = 0;
    for (auto _ : s) {
        TSudokuFeld doc(size);
        TTechniqueGeneration info;
        const double start = ThreadCpuSeconds();
        const TSearchResult r = doc.GenerateByTechnique(level, options, &info);
        times.push_back(ThreadCpuSeconds() - start);
        missed += r != srSolved;
        asymmetric += options.Symmetric && !HasSymmetricGivens(doc.Givens());
        givens.push_back(doc.Givens().FilledCount());
        ++tiers[info.HardestTier];
    }
    ClearRandomSeed();
    std::sort(givens.begin(), givens.end());
    const double total = static_cast<double>(times.size());
    SetTimeCounters(s, times);
    s.counters["givens_min"] = givens.front();
    s.counters["givens_median"] = givens[givens.size() / 2];
    s.counters["givens_max"] = givens.back();
    s.counters["missed"] = missed / total;
    if (options.Symmetric)
        s.counters["asymmetric"] = asymmetric / total;
    for (const auto &[tier, puzzles] : tiers)
        s.counters["t" + std::to_string(tier)] = puzzles / total;
}

// Generation by technique of an X-Sudoku (variant 1), a Puzzle-Sudoku
// (variant 2) or a Killer-Sudoku (variant 3) of one size and level: the
// same counters as for the classic kind, the share of each hardest
// technique (h_<key>) and, for a Killer-Sudoku, of each cage size
// (cage<cells>).
void BM_GenerateVariant(benchmark::State &s)
{
    const auto variant = static_cast<TVariant>(s.range(0));
    const auto size = static_cast<TSizeIndex>(s.range(1));
    const int level = static_cast<int>(s.range(2));
    SetRandomSeed(2026);
    std::vector<double> times;
    std::vector<int> givens;
    std::map<int, int> tiers;
    std::map<std::string, int> hardest;
    std::map<int, int> cageSizes;
    int cages = 0;
    int missed = 0;
    for (auto _ : s) {
        TSudokuFeld doc(size);
        TTechniqueGeneration info;
        const double start = ThreadCpuSeconds();
        const TSearchResult r = doc.GenerateVariantByTechnique(variant, level, &info);
        for (int k = 0; k < doc.Rules().CageCount(); ++k, ++cages)
            ++cageSizes[doc.Rules().CageSize(k)];
        times.push_back(ThreadCpuSeconds() - start);
        missed += r != srSolved;
        givens.push_back(doc.Givens().FilledCount());
        ++tiers[info.HardestTier];
        // The hardest technique of the easiest-first solve.
        s.PauseTiming();
        TLogicSolver solver(doc.Rules());
        solver.Load(doc.Givens());
        TLogicStep step;
        TTechnique top = TTechnique::FullHouse;
        while (solver.FindStep(MaxTier, step)) {
            if (TierOf(step.Technique) > TierOf(top) ||
                (TierOf(step.Technique) == TierOf(top) && step.Technique > top))
                top = step.Technique;
            solver.Apply(step);
        }
        ++hardest[TechniqueKey(top)];
        s.ResumeTiming();
    }
    ClearRandomSeed();
    std::sort(givens.begin(), givens.end());
    const double total = static_cast<double>(times.size());
    SetTimeCounters(s, times);
    s.counters["givens_min"] = givens.front();
    s.counters["givens_median"] = givens[givens.size() / 2];
    s.counters["givens_max"] = givens.back();
    s.counters["missed"] = missed / total;
    for (const auto &[tier, puzzles] : tiers)
        s.counters["t" + std::to_string(tier)] = puzzles / total;
    for (const auto &[key, puzzles] : hardest)
        s.counters["h_" + key] = puzzles / total;
    // A Killer-Sudoku's cages: the share of each size (cells).
    for (const auto &[cells, count] : cageSizes)
        s.counters["cage" + std::to_string(cells)] = count / static_cast<double>(cages);
}

// Counting to two on Killer-Sudokus of one size and level, from the fixed
// set of generated killers (tests/data/puzzles/killer-<size>.txt: level,
// givens, solution, layout). Every iteration counts one puzzle at the
// tool's bound; the counters give the median and largest time and the
// share of counts that reached the bound (stopped).
constexpr long long KillerCountNodes = 200000;

void BM_CountKiller(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    const int level = static_cast<int>(s.range(1));
    static const char *const Files[SizeCount] = {"killer-9x9.txt", "killer-12x12.txt",
                                                 "killer-16x16.txt"};
    std::vector<std::pair<TRules, TSudokuField>> puzzles;
    std::ifstream in(std::string(QRT_KILLER_DATA) + "/" + Files[size]);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        int l = -1;
        std::string givens, solution, layout;
        if (!(fields >> l >> givens >> solution >> layout) || l != level)
            continue;
        TRules rules(size);
        std::string reason;
        if (!TRules::FromLayoutText(size, layout, rules, reason))
            continue;
        TSudokuFeld doc(size);
        doc.SetFromText(givens);
        puzzles.emplace_back(rules, doc.Current());
    }
    if (puzzles.empty()) {
        s.SkipWithError("killer set not found");
        return;
    }
    std::vector<double> times;
    int stopped = 0;
    std::size_t i = 0;
    for (auto _ : s) {
        const auto &[rules, grid] = puzzles[i];
        i = (i + 1) % puzzles.size();
        const double start = ThreadCpuSeconds();
        TSolutionCounter counter(rules);
        counter.SetNodeLimit(KillerCountNodes);
        const TUniqueness u = counter.Count(grid);
        times.push_back(ThreadCpuSeconds() - start);
        stopped += u == unUnknown;
        benchmark::DoNotOptimize(u);
    }
    SetTimeCounters(s, times);
    s.counters["stopped"] = stopped / static_cast<double>(times.size());
    s.counters["puzzles"] = static_cast<double>(puzzles.size());
}

// The hardest 16 x 16 level by technique.
void BM_GenerateByTechniqueCancelLatency(benchmark::State &s)
{
    MeasureCancelLatency(s, 200000,
                         [](TSudokuFeld &doc) { return doc.GenerateByTechnique(LevelCount - 1); });
}

void BM_CreateFromText(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    const auto &set = Generated(size, 2, 99);
    std::size_t i = 0;
    for (auto _ : s) {
        benchmark::DoNotOptimize(TSudokuFeld::CreateFromText(size, set[i]));
        i = (i + 1) % set.size();
    }
}

// The public sets: benchmark name, file, size index, lines used.
struct TPublicSet {
    const char *Name;
    const char *File;
    TSizeIndex Size;
    std::size_t Limit;
};
const TPublicSet PublicSets[] = {
    {"BM_Count_17clue", "9x9-17clue.txt", 0, 5000},
    {"BM_Count_top1465", "9x9-top1465.txt", 0, 1u << 30},
    {"BM_Count_hardest1106", "9x9-hardest1106.txt", 0, 1u << 30},
    {"BM_Count_12x12_basic", "12x12-solo-basic.txt", 1, 1u << 30},
    {"BM_Count_16x16_basic", "16x16-solo-basic.txt", 2, 1u << 30},
    {"BM_Count_12x12_extreme", "12x12-solo-extreme.txt", 1, 1u << 30},
    {"BM_Count_16x16_extreme", "16x16-solo-extreme.txt", 2, 1u << 30},
    {"BM_Count_16x16_vu100", "16x16-vu100.txt", 2, 1u << 30},
};

} // namespace

BENCHMARK(BM_Count_GeneratedSparse)->DenseRange(0, 2);
BENCHMARK(BM_Generate)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateFromText)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerateUnique)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(300);
BENCHMARK(BM_GenerateUnique)
    ->ArgsProduct({{2}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(100);
BENCHMARK(BM_GenerateUniqueCancelLatency)->Iterations(100)->Unit(benchmark::kMillisecond);
// Without (0) and with (1) symmetric givens.
BENCHMARK(BM_GenerateByTechnique)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(100);
BENCHMARK(BM_GenerateByTechnique)
    ->ArgsProduct({{2}, {0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(30);
BENCHMARK(BM_GenerateByTechniqueCancelLatency)->Iterations(30)->Unit(benchmark::kMillisecond);
// X-Sudoku (1) and Puzzle-Sudoku (2) by size and level; fewer puzzles at the
// larger sizes.
BENCHMARK(BM_GenerateVariant)
    ->ArgsProduct({{1, 2}, {0}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_GenerateVariant)
    ->ArgsProduct({{1, 2}, {1}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);
BENCHMARK(BM_GenerateVariant)
    ->ArgsProduct({{1, 2}, {2}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// Killer-Sudoku (3), 9 x 9, by level.
BENCHMARK(BM_GenerateVariant)
    ->ArgsProduct({{3}, {0}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

// Killer-Sudoku (3), 12 x 12 and 16 x 16, by level: fewer puzzles.
BENCHMARK(BM_GenerateVariant)
    ->ArgsProduct({{3}, {1}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK(BM_GenerateVariant)
    ->ArgsProduct({{3}, {2}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
// Counting killers: every puzzle of the set once (10 a level at 9 x 9 and
// 12 x 12, 4 at 16 x 16).
BENCHMARK(BM_CountKiller)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_CountKiller)
    ->ArgsProduct({{2}, {0, 1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

int main(int argc, char **argv)
{
    // CountSolutions and counting to two over each public set, loaded once
    // when first run.
    static std::vector<std::string> lines[std::size(PublicSets)];
    const auto load = [](std::size_t i) -> const std::vector<std::string> & {
        if (lines[i].empty())
            lines[i] = LoadSet(PublicSets[i].File, PublicSets[i].Limit);
        return lines[i];
    };
    for (std::size_t i = 0; i < std::size(PublicSets); ++i)
        benchmark::RegisterBenchmark(PublicSets[i].Name, [i, load](benchmark::State &s) {
            CountSet(s, PublicSets[i].Size, load(i));
        });
    for (std::size_t i = 0; i < std::size(PublicSets); ++i) {
        // BM_Count_17clue -> BM_CountToTwo_17clue
        const std::string name = "BM_CountToTwo" + std::string(PublicSets[i].Name + 8);
        benchmark::RegisterBenchmark(name.c_str(), [i, load](benchmark::State &s) {
            CountToTwoSet(s, PublicSets[i].Size, load(i));
        });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
