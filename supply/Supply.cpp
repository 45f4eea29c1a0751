// SPDX-License-Identifier: GPL-3.0-or-later
// Start and end of the puzzle supply.
#include "Supply.h"

#include "Folders.h"

std::unique_ptr<TSudokuPool> Pool;
std::unique_ptr<TSudokuPool> UniquePool;

void InitSupply()
{
    InitDataFolder();
    Pool = std::make_unique<TSudokuPool>();
    UniquePool = std::make_unique<TSudokuPool>(UniquePoolFlavour);
    // A take from either pool starts a generator that fills both, the plain
    // pool first.
    const std::vector<TSudokuPool *> both{Pool.get(), UniquePool.get()};
    for (TSudokuPool *pool : both) {
        pool->SetBackgroundFill(true);
        pool->SetFillGroup(both);
    }
    StartGenerator(both);
}

void StopSupply()
{
    if (Pool)
        Pool->StopFilling();
    if (UniquePool)
        UniquePool->StopFilling();
    StopGenerator();
}

void DoneSupply()
{
    StopSupply();
    delete Generator.data(); // normally none is left
    Generator = nullptr;
    UniquePool.reset(); // writes its pool file
    Pool.reset();       // writes the pool file
}
