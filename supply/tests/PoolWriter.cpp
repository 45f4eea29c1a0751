// SPDX-License-Identifier: GPL-3.0-or-later
// Helper of the kill-safety test: saves a pool under Root (first argument),
// prints the file size, then saves a pool with one more entry per kind over
// and over until it is killed. A second argument "eindeutig" writes the pool
// of puzzles with one solution instead of the plain one.
#include "Folders.h"
#include "SudokuPool.h"

#include <QFileInfo>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 1;
    InitFoldersForTest(argv[1]);
    const bool unique = argc > 2 && std::strcmp(argv[2], "eindeutig") == 0;
    const TPoolFlavour &flavour = unique ? UniquePoolFlavour : PlainPoolFlavour;
    TSudokuPool pool{TSudokuPool::TEmpty{}, flavour};
    for (int q = 0; q < PoolKindCount; ++q)
        for (int i = 0; i < 2000; ++i)
            pool.Append(q, std::string(std::size_t(CellCounts[q / LevelCount]), 'A' + i % 16));
    pool.SavePool();
    for (int q = 0; q < PoolKindCount; ++q)
        pool.Append(q, std::string(std::size_t(CellCounts[q / LevelCount]), '_'));
    std::printf("%lld\n",
                static_cast<long long>(QFileInfo(TSudokuPool::PoolFilePath(flavour)).size()));
    std::fflush(stdout);
    for (;;)
        pool.SavePool();
}
