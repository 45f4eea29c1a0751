// SPDX-License-Identifier: GPL-3.0-or-later
// Start and end of the puzzle supply.
#include "Supply.h"

#include "AppInfo.h"
#include "Folders.h"
#include "Settings.h"

std::unique_ptr<TSudokuPool> Pool;
std::unique_ptr<TSudokuPool> UniquePool;
std::unique_ptr<TSudokuPool> XPool;
std::unique_ptr<TSudokuPool> JigsawPool;
std::unique_ptr<TSudokuPool> KillerPool;

namespace
{
std::unique_ptr<TInstanceLock> gInstanceLock;

// What InitSupply(AfterFirstPaint) left for CompleteSupplyStart.
bool UniqueLoadPending = false;
bool VariantLoadPending = false;
bool FillPending = false;

// Every pool, in the order the generator fills them.
std::vector<TSudokuPool *> BothPools()
{
    return {Pool.get(), UniquePool.get(), XPool.get(), JigsawPool.get(), KillerPool.get()};
}

void LoadVariantPools()
{
    if (!VariantLoadPending)
        return;
    VariantLoadPending = false;
    for (TSudokuPool *pool : {XPool.get(), JigsawPool.get(), KillerPool.get()})
        if (pool)
            pool->LoadPool();
}

} // namespace

TSudokuPool *VariantPool(TVariant variant)
{
    switch (variant) {
    case TVariant::X:
        return XPool.get();
    case TVariant::Jigsaw:
        return JigsawPool.get();
    case TVariant::Killer:
        return KillerPool.get();
    case TVariant::Classic:
        break;
    }
    return nullptr;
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

void InitSupply(TSupplyStart start)
{
    InitDataFolder();
    gInstanceLock =
        std::make_unique<TInstanceLock>(QString::fromStdString(AppFolders().DataFolder));
    const bool owner = gInstanceLock->IsPrimary();
    const bool now = start == TSupplyStart::Now;
    Pool = MakePool(PlainPoolFlavour, owner);
    // A copy that does not own the files has nothing to load later.
    const TSettings settings = LoadSettings();
    UniqueLoadPending = owner && !now && !settings.UniquePuzzles;
    UniquePool = UniqueLoadPending
                     ? std::make_unique<TSudokuPool>(TSudokuPool::TEmpty{}, UniquePoolFlavour)
                     : MakePool(UniquePoolFlavour, owner);
    // The pools of the variants, the same way: read now only when a variant
    // is the kept choice.
    VariantLoadPending = owner && !now && settings.Variant == 0;
    for (auto [pool, flavour] :
         {std::pair{&XPool, &XPoolFlavour}, std::pair{&JigsawPool, &JigsawPoolFlavour},
          std::pair{&KillerPool, &KillerPoolFlavour}})
        *pool = VariantLoadPending ? std::make_unique<TSudokuPool>(TSudokuPool::TEmpty{}, *flavour)
                                   : MakePool(*flavour, owner);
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
    LoadVariantPools();
    if (!FillPending || !Pool || !UniquePool)
        return;
    FillPending = false;
    for (TSudokuPool *pool : BothPools())
        if (pool->Stopped())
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
    for (TSudokuPool *pool : {XPool.get(), JigsawPool.get(), KillerPool.get()})
        if (pool)
            pool->StopFilling();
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
    LoadVariantPools();
    FillPending = false;
    KillerPool.reset(); // each writes its pool file
    JigsawPool.reset();
    XPool.reset();
    UniquePool.reset(); // writes its pool file
    Pool.reset();       // writes the pool file
    gInstanceLock.reset();
}
