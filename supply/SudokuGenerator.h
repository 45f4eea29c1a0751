// The background generator: one thread of idle scheduling priority that fills
// the pool in six passes of growing targets (5, 10, 12, 16, 25, 50), so that
// every kind reaches 5 puzzles before any kind gets a sixth, and so on. It
// ends by itself when the pool is full; a Take that removes a puzzle starts a
// new one.
//
// `Generator` is the running generator thread or null. It is read and written
// on the user-interface thread only: set when a generator is started, cleared
// by the end handler, which runs on the user-interface thread through a queued
// connection once the thread body has ended; the thread object then deletes
// itself (deleteLater).
//
// Pause: a foreground generation pauses the generator. The generator stops at
// its next pause point, where it holds no lock: a node of its solution search
// (its own process hook, ProcessHook.h) or the gap between two puzzles. A stop
// request always wins over a pause.
#pragma once

#include <QPointer>
#include <QThread>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>

class TSudokuPool;

class TSudokuGenerator : public QThread
{
    Q_OBJECT
  public:
    static constexpr std::array<int, 6> Targets{5, 10, 12, 16, 25, 50};

    explicit TSudokuGenerator(TSudokuPool &pool);
    // Requests the end and waits for it; for a generator that is released
    // before its end handler ran (program end).
    ~TSudokuGenerator() override;

    TSudokuPool &Pool() const { return FPool; }

    // Called on the user-interface thread.
    void Pause();
    void Resume();
    bool IsPaused() const { return FPauseRequested.load(); }
    // Requests termination (looked at between passes) and wakes a paused
    // generator. Together with the pool's StopFilling the body ends promptly.
    void RequestStop();
    // True while the thread sits at a pause point. Waits up to TimeoutMs for it.
    bool WaitUntilParked(int timeoutMs);
    bool IsParked() const;

  protected:
    // Execute: FillTo for each target until the end or a stop request.
    void run() override;

  private:
    static void PauseHook();
    void PausePoint();

    TSudokuPool &FPool;
    std::atomic<bool> FPauseRequested{false};
    std::atomic<bool> FStopRequested{false};
    mutable std::mutex FGateLock;
    std::condition_variable FGateChanged;
    bool FParked = false; // guarded by FGateLock
};

// The generator thread, or null. User-interface thread only.
extern QPointer<TSudokuGenerator> Generator;

// Starts a generator for Pool when none exists: idle priority, end handler
// GeneratorTerminated on the user-interface thread.
void StartGenerator(TSudokuPool &pool);
// Pause and resume the generator, if one exists.
void PauseGenerator();
void ResumeGenerator();
// Close handler: requests the generator's end and waits for it. Call the
// pool's StopFilling first, so that a generation in progress is cancelled.
void StopGenerator();
