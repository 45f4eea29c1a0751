// SPDX-License-Identifier: GPL-3.0-or-later
// Start and end of the puzzle supply.
#include "Supply.h"

#include "AppInfo.h"
#include "Folders.h"
#include "Settings.h"

std::unique_ptr<TSudokuPool> Pool;
std::unique_ptr<TSudokuPool> UniquePool;

namespace
{
std::unique_ptr<TInstanceLock> gInstanceLock;

// What InitSupply(AfterFirstPaint) left for CompleteSupplyStart.
bool UniqueLoadPending = false;
bool FillPending = false;

std::vector<TSudokuPool *> BothPools()
{
    return {Pool.get(), UniquePool.get()};
}

} // namespace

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

void InitSupply(TSupplyStart start)
{
    InitDataFolder();
    gInstanceLock =
        std::make_unique<TInstanceLock>(QString::fromStdString(AppFolders().DataFolder));
    const bool owner = gInstanceLock->IsPrimary();
    const bool now = start == TSupplyStart::Now;
    Pool = MakePool(PlainPoolFlavour, owner);
    // A copy that does not own the files has nothing to load later.
    UniqueLoadPending = owner && !now && !LoadSettings().UniquePuzzles;
    UniquePool = UniqueLoadPending
                     ? std::make_unique<TSudokuPool>(TSudokuPool::TEmpty{}, UniquePoolFlavour)
                     : MakePool(UniquePoolFlavour, owner);
    // A take from either pool starts a generator that fills both, the plain
    // pool first.
    for (TSudokuPool *pool : BothPools()) {
        pool->SetBackgroundFill(now);
        pool->SetFillGroup(BothPools());
    }
    FillPending = !now;
    if (now)
        StartGenerator(BothPools());
}

void CompleteSupplyStart()
{
    if (UniqueLoadPending && UniquePool) {
        UniqueLoadPending = false;
        UniquePool->LoadPool();
    }
    if (!FillPending || !Pool || !UniquePool)
        return;
    FillPending = false;
    if (Pool->Stopped() || UniquePool->Stopped())
        return;
    for (TSudokuPool *pool : BothPools())
        pool->SetBackgroundFill(true);
    StartGenerator(BothPools());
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
    // A pool file never read is read now, so that the release writes back
    // what it held.
    if (UniqueLoadPending && UniquePool)
        UniquePool->LoadPool();
    UniqueLoadPending = false;
    FillPending = false;
    UniquePool.reset(); // writes its pool file
    Pool.reset();       // writes the pool file
    gInstanceLock.reset();
}
