// SPDX-License-Identifier: GPL-3.0-or-later
// The background generator thread and its pause gate.
#include "SudokuGenerator.h"

#include "ProcessHook.h"
#include "SudokuPool.h"

#include <pthread.h>
#include <sched.h>

QPointer<TSudokuGenerator> Generator;

namespace
{

// The generator whose body runs on this thread; read by its pause hook.
thread_local TSudokuGenerator *tCurrentGenerator = nullptr;

// End handler, on the user-interface thread.
void GeneratorTerminated(TSudokuGenerator *generator)
{
    generator->Wait(); // the body has ended; this only joins
    if (Generator == generator)
        Generator = nullptr;
    generator->deleteLater();
}

} // namespace

TSudokuGenerator::TSudokuGenerator(TSudokuPool &pool)
    : TSudokuGenerator(std::vector<TSudokuPool *>{&pool})
{
}

TSudokuGenerator::TSudokuGenerator(std::vector<TSudokuPool *> pools) : FPools(std::move(pools))
{
    // The end handler runs on the user-interface thread, where this object
    // lives. The connection is made here, on that thread, so the generator
    // thread hands over nothing but the signal itself.
    connect(
        this, &TSudokuGenerator::Ended, this, [this] { GeneratorTerminated(this); },
        Qt::QueuedConnection);
}

bool TSudokuGenerator::Fills(const TSudokuPool &pool) const
{
    for (const TSudokuPool *p : FPools)
        if (p == &pool)
            return true;
    return false;
}

TSudokuGenerator::~TSudokuGenerator()
{
    RequestStop();
    Wait();
}

void TSudokuGenerator::Start()
{
    if (!FThread.joinable() && !FFinished.load())
        FThread = std::thread([this] { Execute(); });
}

void TSudokuGenerator::Pause()
{
    FPauseRequested.store(true);
}

void TSudokuGenerator::Resume()
{
    std::lock_guard lock(FGateLock);
    FPauseRequested.store(false);
    FGateChanged.notify_all();
}

void TSudokuGenerator::RequestStop()
{
    std::lock_guard lock(FGateLock);
    FStopRequested.store(true);
    FGateChanged.notify_all();
}

void TSudokuGenerator::Wait()
{
    if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id())
        FThread.join();
}

bool TSudokuGenerator::WaitUntilParked(int timeoutMs)
{
    std::unique_lock lock(FGateLock);
    return FGateChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [this] { return FParked; });
}

bool TSudokuGenerator::IsParked() const
{
    std::lock_guard lock(FGateLock);
    return FParked;
}

void TSudokuGenerator::PauseHook()
{
    if (tCurrentGenerator)
        tCurrentGenerator->PausePoint();
}

void TSudokuGenerator::PausePoint()
{
    if (!FPauseRequested.load())
        return;
    std::unique_lock lock(FGateLock);
    while (FPauseRequested.load() && !FStopRequested.load()) {
        FParked = true;
        FGateChanged.notify_all();
        FGateChanged.wait(lock);
    }
    FParked = false;
}

void TSudokuGenerator::Execute()
{
    // The lowest priority there is: the thread only gets a processor that
    // nothing else wants.
    sched_param param{};
    FIdlePriority.store(pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0);
    tCurrentGenerator = this;
    SetProcessHook(&TSudokuGenerator::PauseHook);
    try {
        for (TSudokuPool *pool : FPools) {
            for (int target : Targets) {
                if (FStopRequested.load())
                    break;
                pool->FillTo(target);
            }
        }
    } catch (...) {
        // A failed save or generation ends this run silently; the next Take
        // that removes a puzzle starts a new generator.
    }
    SetProcessHook(nullptr);
    tCurrentGenerator = nullptr;
    FFinished.store(true);
    // A release of the object before the handler runs removes the call.
    emit Ended();
}

void StartGenerator(TSudokuPool &pool)
{
    StartGenerator(std::vector<TSudokuPool *>{&pool});
}

void StartGenerator(std::vector<TSudokuPool *> pools)
{
    if (Generator || pools.empty())
        return;
    auto *generator = new TSudokuGenerator(std::move(pools));
    Generator = generator;
    generator->Start();
}

void PauseGenerator()
{
    if (Generator)
        Generator->Pause();
}

void ResumeGenerator()
{
    if (Generator)
        Generator->Resume();
}

void StopGenerator()
{
    if (!Generator)
        return;
    Generator->RequestStop();
    Generator->Wait();
}
