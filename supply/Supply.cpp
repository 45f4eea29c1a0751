// SPDX-License-Identifier: GPL-3.0-or-later
// Start and end of the puzzle supply.
#include "Supply.h"

#include "AppInfo.h"
#include "Folders.h"

std::unique_ptr<TSudokuPool> Pool;
std::unique_ptr<TSudokuPool> UniquePool;

namespace
{
std::unique_ptr<TInstanceLock> gInstanceLock;
}

bool IsPrimaryInstance()
{
    return !gInstanceLock || gInstanceLock->IsPrimary();
}

std::unique_ptr<TSudokuPool> MakePool(const TPoolFlavour &flavour, bool ownsFiles)
{
    if (ownsFiles)
        return std::make_unique<TSudokuPool>(flavour);
    auto pool = std::make_unique<TSudokuPool>(TSudokuPool::TEmpty{}, flavour);
    pool->SetSaving(false);
    return pool;
}

void InitSupply()
{
    InitDataFolder();
    gInstanceLock =
        std::make_unique<TInstanceLock>(QString::fromStdString(AppFolders().DataFolder));
    const bool owner = gInstanceLock->IsPrimary();
    Pool = MakePool(PlainPoolFlavour, owner);
    UniquePool = MakePool(UniquePoolFlavour, owner);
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
    gInstanceLock.reset();
}
