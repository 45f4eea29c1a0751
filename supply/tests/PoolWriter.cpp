// Helper of the kill-safety test: saves a pool under Root (first argument),
// prints the file size, then saves a pool with one more entry per kind over
// and over until it is killed.
#include "Folders.h"
#include "SudokuPool.h"

#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 1;
    InitFoldersForTest(argv[1]);
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    for (int q = 0; q < PoolKindCount; ++q)
        for (int i = 0; i < 2000; ++i)
            pool.Append(q, std::string(std::size_t(CellCounts[q / LevelCount]), 'A' + i % 16));
    pool.SavePool();
    for (int q = 0; q < PoolKindCount; ++q)
        pool.Append(q, std::string(std::size_t(CellCounts[q / LevelCount]), '_'));
    std::printf("%lld\n", static_cast<long long>(QFileInfo(TSudokuPool::PoolFilePath()).size()));
    std::fflush(stdout);
    for (;;)
        pool.SavePool();
}
