// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness count on a thread of its own.
#include "UniquenessCheck.h"

#include <array>
#include <memory>

TUniquenessCheck::TUniquenessCheck(QObject *parent) : QObject(parent)
{
    // Made here, on the owner's thread: the counting thread only emits, and
    // hands over nothing but the signal's two numbers. A queued call still
    // waiting when this object is released is dropped with it.
    connect(
        this, &TUniquenessCheck::Counted, this,
        [this](int ticket, int result) {
            if (ticket == FLatest)
                emit Finished(ticket, static_cast<TUniqueness>(result));
        },
        Qt::QueuedConnection);
    FThread = std::thread([this] { Run(); });
}

TUniquenessCheck::~TUniquenessCheck()
{
    {
        std::lock_guard lock(FLock);
        FStop = true;
        FCancel.store(true);
    }
    FWake.notify_all();
    FThread.join();
}

int TUniquenessCheck::Check(TSizeIndex size, const TSudokuField &grid)
{
    const int ticket = ++FLatest;
    {
        std::lock_guard lock(FLock);
        FPending.emplace(TJob{ticket, size, grid});
        // The count in progress, if any, is for an older grid.
        FCancel.store(true);
    }
    FWake.notify_all();
    return ticket;
}

void TUniquenessCheck::Run()
{
    // One counter per size, made when first needed and then reused.
    std::array<std::unique_ptr<TSolutionCounter>, SizeCount> counters;
    for (;;) {
        std::optional<TJob> job;
        {
            std::unique_lock lock(FLock);
            FWake.wait(lock, [this] { return FStop || FPending.has_value(); });
            if (FStop)
                return;
            job.swap(FPending);
            // Cleared under the lock: a later Check sets it again.
            FCancel.store(false);
        }
        TUniqueness result = unUnknown;
        if (job->Size < SizeCount) {
            auto &counter = counters[job->Size];
            if (!counter) {
                counter = std::make_unique<TSolutionCounter>(job->Size);
                counter->SetCancelFlag(&FCancel);
            }
            counter->SetNodeLimit(FNodeLimit.load());
            result = counter->Count(job->Grid);
        }
        // Reported only if no newer grid came meanwhile (see the constructor).
        emit Counted(job->Ticket, int(result));
    }
}

QString UniquenessText(TUniqueness result)
{
    switch (result) {
    case unOne:
        return QStringLiteral("Eindeutig lösbar");
    case unSeveral:
        return QStringLiteral("Mehrere Lösungen");
    case unNone:
        return QStringLiteral("Keine Lösung");
    default:
        return QStringLiteral("Eindeutigkeit unbekannt");
    }
}

QString UniquenessPendingText()
{
    return QStringLiteral("Prüfe Eindeutigkeit ...");
}
