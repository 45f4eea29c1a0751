// SPDX-License-Identifier: GPL-3.0-or-later
// The background generator: one thread of idle scheduling priority that fills
// the pool in six passes of growing targets (5, 10, 12, 16, 25, 50), so that
// every kind reaches 5 puzzles before any kind gets a sixth, and so on. It
// ends by itself when the pool is full; a Take that removes a puzzle starts a
// new one. Given several pools (the plain pool and the pool of puzzles with
// one solution), it runs the six passes over the first pool, then over the
// next.
//
// `Generator` is the running generator thread or null. It is read and written
// on the user-interface thread only: set when a generator is started, cleared
// by the end handler, which runs on the user-interface thread through a queued
// call once the thread body has ended; it joins the thread and deletes the
// thread object (deleteLater).
//
// Pause: a foreground generation pauses the generator. The generator stops at
// its next pause point, where it holds no lock: a node of its solution search
// (its own process hook, ProcessHook.h) or the gap between two puzzles. A stop
// request always wins over a pause.
#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

class TSudokuPool;

// The thread object lives on the user-interface thread; its body runs on a
// std::thread of its own at idle scheduling priority (SCHED_IDLE).
class TSudokuGenerator : public QObject
{
    Q_OBJECT
  public:
    static constexpr std::array<int, 6> Targets{5, 10, 12, 16, 25, 50};

    explicit TSudokuGenerator(TSudokuPool &pool);
    // Fills the pools one after the other; none may be null.
    explicit TSudokuGenerator(std::vector<TSudokuPool *> pools);
    // Requests the end and waits for it; for a generator that is released
    // before its end handler ran (program end).
    ~TSudokuGenerator() override;

    // The first pool it fills.
    TSudokuPool &Pool() const { return *FPools.front(); }
    bool Fills(const TSudokuPool &pool) const;

    // Starts the body; once only.
    void Start();
    // Called on the user-interface thread.
    void Pause();
    void Resume();
    bool IsPaused() const { return FPauseRequested.load(); }
    // Requests termination (looked at between passes) and wakes a paused
    // generator. Together with the pool's StopFilling the body ends promptly.
    void RequestStop();
    // Waits for the end of the body (never from the body itself).
    void Wait();
    bool IsFinished() const { return FFinished.load(); }
    // Whether the body got idle scheduling priority.
    bool RunsAtIdlePriority() const { return FIdlePriority.load(); }
    // True while the body sits at a pause point. Waits up to TimeoutMs for it.
    bool WaitUntilParked(int timeoutMs);
    bool IsParked() const;

  signals:
    // Emitted by the generator thread as its last act; connected (queued)
    // to the end handler on the user-interface thread.
    void Ended();

  private:
    // Execute: FillTo for each target until the end or a stop request.
    void Execute();
    static void PauseHook();
    void PausePoint();

    std::vector<TSudokuPool *> FPools;
    std::thread FThread;
    std::atomic<bool> FPauseRequested{false};
    std::atomic<bool> FStopRequested{false};
    std::atomic<bool> FFinished{false};
    std::atomic<bool> FIdlePriority{false};
    mutable std::mutex FGateLock;
    std::condition_variable FGateChanged;
    bool FParked = false; // guarded by FGateLock
};

// The generator thread, or null. User-interface thread only.
extern QPointer<TSudokuGenerator> Generator;

// Starts a generator for Pool when none exists: idle priority, end handler
// GeneratorTerminated on the user-interface thread.
void StartGenerator(TSudokuPool &pool);
// The same for several pools, filled in this order.
void StartGenerator(std::vector<TSudokuPool *> pools);
// Pause and resume the generator, if one exists.
void PauseGenerator();
void ResumeGenerator();
// Close handler: requests the generator's end and waits for it. Call the
// pool's StopFilling first, so that a generation in progress is cancelled.
void StopGenerator();
