// Speed of the core's hot paths: the solution count on public puzzle sets and
// on generated sparse puzzles, generation of each kind, and CreateFromText.
// The random seed is fixed so that runs compare.
#include "Random.h"
#include "SudokuFeld.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> LoadSet(const std::string &name, std::size_t limit = 1u << 30)
{
    std::vector<std::string> lines;
    std::ifstream in(std::string(QRT_BENCH_PUZZLE_DATA) + "/" + name);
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

void BM_Count_17clue(benchmark::State &s)
{
    static const auto set = LoadSet("9x9-17clue.txt", 5000);
    CountSet(s, 0, set);
}
void BM_Count_top1465(benchmark::State &s)
{
    static const auto set = LoadSet("9x9-top1465.txt");
    CountSet(s, 0, set);
}
void BM_Count_hardest1106(benchmark::State &s)
{
    static const auto set = LoadSet("9x9-hardest1106.txt");
    CountSet(s, 0, set);
}
void BM_Count_12x12_extreme(benchmark::State &s)
{
    static const auto set = LoadSet("12x12-solo-extreme.txt");
    CountSet(s, 1, set);
}
void BM_Count_16x16_extreme(benchmark::State &s)
{
    static const auto set = LoadSet("16x16-solo-extreme.txt");
    CountSet(s, 2, set);
}
void BM_Count_16x16_vu100(benchmark::State &s)
{
    static const auto set = LoadSet("16x16-vu100.txt");
    CountSet(s, 2, set);
}

// Generated puzzles of the sparsest level, made once with a fixed seed.
std::vector<std::string> Sparse(TSizeIndex size)
{
    SetRandomSeed(20061);
    std::vector<std::string> set;
    for (int i = 0; i < 20; ++i) {
        TSudokuFeld doc(size);
        doc.Generate(GivenCounts[size][4]);
        set.push_back(doc.GetAsText());
    }
    ClearRandomSeed();
    return set;
}

void BM_Count_GeneratedSparse(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    static std::vector<std::string> sets[SizeCount];
    if (sets[size].empty())
        sets[size] = Sparse(size);
    CountSet(s, size, sets[size]);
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

void BM_CreateFromText(benchmark::State &s)
{
    const auto size = static_cast<TSizeIndex>(s.range(0));
    static std::vector<std::string> sets[SizeCount];
    if (sets[size].empty()) {
        SetRandomSeed(99);
        for (int i = 0; i < 20; ++i) {
            TSudokuFeld doc(size);
            doc.Generate(GivenCounts[size][2]);
            sets[size].push_back(doc.GetAsText());
        }
        ClearRandomSeed();
    }
    std::size_t i = 0;
    for (auto _ : s) {
        benchmark::DoNotOptimize(TSudokuFeld::CreateFromText(size, sets[size][i]));
        i = (i + 1) % sets[size].size();
    }
}

} // namespace

BENCHMARK(BM_Count_17clue);
BENCHMARK(BM_Count_top1465);
BENCHMARK(BM_Count_hardest1106);
BENCHMARK(BM_Count_12x12_extreme);
BENCHMARK(BM_Count_16x16_extreme);
BENCHMARK(BM_Count_16x16_vu100);
BENCHMARK(BM_Count_GeneratedSparse)->DenseRange(0, 2);
BENCHMARK(BM_Generate)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateFromText)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
