// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the puzzle on the board has exactly one solution, counted on a
// thread of its own so that painting and typing never wait for it.
//
// Check hands over a copy of a grid and returns at once; a count still
// running for an earlier grid is cancelled. When the count of the latest grid
// ends, Finished is emitted on the thread that owns this object (the
// user-interface thread). A count stops at the counter's node limit and then
// answers unUnknown; results of superseded grids are never reported.
#pragma once

#include "SolutionCounter.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

class TUniquenessCheck : public QObject
{
    Q_OBJECT
  public:
    explicit TUniquenessCheck(QObject *parent = nullptr);
    // Cancels a running count and waits for the thread.
    ~TUniquenessCheck() override;

    // Starts counting the values of Grid (a grid of size index Size) and
    // returns the ticket that Finished will carry.
    int Check(TSizeIndex size, const TSudokuField &grid);
    // The ticket of the latest Check; 0 before the first.
    int Latest() const { return FLatest; }
    // Nodes after which a count answers unUnknown; <= 0: the counter's
    // default bound.
    void SetNodeLimit(long long limit) { FNodeLimit.store(limit); }

  signals:
    void Finished(int ticket, TUniqueness result);
    // Emitted by the counting thread; connected (queued) on the owner's
    // thread, where it becomes Finished for the latest grid only.
    void Counted(int ticket, int result);

  private:
    struct TJob {
        int Ticket;
        TSizeIndex Size;
        TSudokuField Grid;
    };
    void Run();

    std::mutex FLock;
    std::condition_variable FWake;
    std::optional<TJob> FPending; // guarded by FLock
    bool FStop = false;           // guarded by FLock
    std::atomic<bool> FCancel{false};
    std::atomic<long long> FNodeLimit{0};
    int FLatest = 0; // owner's thread only
    std::thread FThread;
};

// The status text of a result: "Eindeutig lösbar", "Mehrere Lösungen",
// "Keine Lösung", "Eindeutigkeit unbekannt"; "Prüfe Eindeutigkeit ..." while a count
// runs.
QString UniquenessText(TUniqueness result);
QString UniquenessPendingText();
