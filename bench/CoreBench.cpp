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
    {"BM_Count_12x12_extreme", "12x12-solo-extreme.txt", 1, 1u << 30},
    {"BM_Count_16x16_extreme", "16x16-solo-extreme.txt", 2, 1u << 30},
    {"BM_Count_16x16_vu100", "16x16-vu100.txt", 2, 1u << 30},
};

} // namespace

BENCHMARK(BM_Count_GeneratedSparse)->DenseRange(0, 2);
BENCHMARK(BM_Generate)->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateFromText)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // CountSolutions over each public set, loaded once when first run.
    static std::vector<std::string> lines[std::size(PublicSets)];
    for (std::size_t i = 0; i < std::size(PublicSets); ++i)
        benchmark::RegisterBenchmark(PublicSets[i].Name, [i](benchmark::State &s) {
            const TPublicSet &set = PublicSets[i];
            if (lines[i].empty())
                lines[i] = LoadSet(set.File, set.Limit);
            CountSet(s, set.Size, lines[i]);
        });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
