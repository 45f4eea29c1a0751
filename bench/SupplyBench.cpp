// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of reading the pool file, which the program does at every start: a
// full-size file of the program's own entries and a file of many tiny
// entries, both at growing sizes, so that the time per byte can be seen to
// stay flat (the reader is linear). Also the refusal of a file above the
// size limit, which must cost nothing however large the file is. And the
// autosave of a 16 x 16 game: the copy on the user-interface thread and the
// write on the writer thread.
#include "AutoSave.h"
#include "PoolFile.h"
#include "SudokuBasics.h"
#include "SudokuFeld.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

const fs::path &BenchFolder()
{
    static const fs::path folder = [] {
        auto path = fs::temp_directory_path() / ("qrt-pool-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

// A pool file with PerKind entries in every kind, written once and kept for
// the run. Tiny entries are empty strings (two bytes each in the file).
const std::string &PoolFile(int perKind, bool tiny)
{
    static std::map<std::pair<int, bool>, std::string> files;
    auto &name = files[{perKind, tiny}];
    if (name.empty()) {
        TPoolQueues queues;
        for (int q = 0; q < PoolKindCount; ++q)
            queues[std::size_t(q)].assign(
                std::size_t(perKind),
                tiny ? std::string() : std::string(std::size_t(CellCounts[q / LevelCount]), 'A'));
        const QByteArray image = EncodePool(queues);
        name = (BenchFolder() / ((tiny ? "tiny-" : "full-") + std::to_string(perKind) + ".sgp"))
                   .string();
        std::ofstream(name, std::ios::binary).write(image.constData(), image.size());
    }
    return name;
}

void ReadPool(benchmark::State &state, bool tiny)
{
    const std::string &file = PoolFile(int(state.range(0)), tiny);
    const auto bytes = std::int64_t(fs::file_size(file));
    for (auto _ : state) {
        TPoolQueues queues;
        if (ReadPoolFromFile(file, queues) != TPoolRead::Ok)
            state.SkipWithError("pool file not read");
        benchmark::DoNotOptimize(queues);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(bytes);
    state.counters["file_bytes"] = double(bytes);
}

// The program's own entries, up to the largest seed file make-seed writes.
void BM_ReadPool_OwnEntries(benchmark::State &state)
{
    ReadPool(state, false);
}

// Empty entries up to the most a kind may hold: the file the reader used to
// take 1.8 s per MiB for.
void BM_ReadPool_TinyEntries(benchmark::State &state)
{
    ReadPool(state, true);
}

// A file of 64 MiB (sparse) is refused before it is read.
void BM_ReadPool_RefuseTooLarge(benchmark::State &state)
{
    const std::string file = (BenchFolder() / "too-large.sgp").string();
    {
        std::ofstream out(file, std::ios::binary);
    }
    fs::resize_file(file, 64u << 20);
    for (auto _ : state) {
        TPoolQueues queues;
        if (ReadPoolFromFile(file, queues) != TPoolRead::TooLarge)
            state.SkipWithError("not refused");
    }
}

// The autosave of a 16 x 16 game with a note in every empty cell. What the
// user-interface thread does: the board copied into a puzzle file image.
const TSudokuFeld &Game16()
{
    static const TSudokuFeld doc = [] {
        // A solved grid by pattern with 95 givens left.
        std::string text;
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y)
                text += (x * 16 + y) % 8 < 3 ? char('A' + (y * 4 + y / 4 + x) % 16) : '_';
        TSudokuFeld d = TSudokuFeld::CreateFromText(2, text);
        for (int x = 0; x < d.FSize; ++x)
            for (int y = 0; y < d.FSize; ++y)
                if (d.GetValue(x, y) == 0)
                    d.ToggleNote(x, y, 1 + (x + y) % 16);
        return d;
    }();
    return doc;
}

std::string Image16()
{
    std::ostringstream image(std::ios::binary);
    image.put(2);
    Game16().SaveToStream(image);
    return image.str();
}

void BM_AutoSave16_Snapshot(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Image16());
}

// What the writer thread does: side file and puzzle file, each through a
// temporary file that is synced to the disk, then renamed.
void BM_AutoSave16_Write(benchmark::State &state)
{
    const std::string image = Image16();
    const QString folder = QString::fromStdString((BenchFolder() / "").string());
    const TAutoSaveInfo info{2, 1, false, 600000, true};
    QByteArray previous;
    for (auto _ : state) {
        if (!WriteAutoSave(TAutoSaveSlot::PuzzlePath(folder, 0), TAutoSaveSlot::InfoPath(folder, 0),
                           image, info, previous))
            state.SkipWithError("write failed");
        previous = AutoSaveHash(image);
    }
}

} // namespace

BENCHMARK(BM_AutoSave16_Snapshot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoSave16_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPool_OwnEntries)
    ->RangeMultiplier(10)
    ->Range(10, PoolSeedMaxPerKind)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPool_TinyEntries)
    ->RangeMultiplier(10)
    ->Range(100, PoolMaxEntriesPerKind)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPool_RefuseTooLarge)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(BenchFolder(), ignored);
    return 0;
}
