// The background generator thread and its pause gate.
#include "SudokuGenerator.h"

#include "ProcessHook.h"
#include "SudokuPool.h"

QPointer<TSudokuGenerator> Generator;

namespace
{

// The generator whose body runs on this thread; read by its pause hook.
thread_local TSudokuGenerator *tCurrentGenerator = nullptr;

// End handler, on the user-interface thread.
void GeneratorTerminated(TSudokuGenerator *generator)
{
    if (Generator == generator)
        Generator = nullptr;
    generator->deleteLater();
}

} // namespace

TSudokuGenerator::TSudokuGenerator(TSudokuPool &pool) : FPool(pool) {}

TSudokuGenerator::~TSudokuGenerator()
{
    RequestStop();
    wait();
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
    requestInterruption();
    std::lock_guard lock(FGateLock);
    FStopRequested.store(true);
    FGateChanged.notify_all();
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

void TSudokuGenerator::run()
{
    tCurrentGenerator = this;
    SetProcessHook(&TSudokuGenerator::PauseHook);
    try {
        for (int target : Targets) {
            if (isInterruptionRequested() || FStopRequested.load())
                break;
            FPool.FillTo(target);
        }
    } catch (...) {
        // A failed save or generation ends this run silently; the next Take
        // that removes a puzzle starts a new generator.
    }
    SetProcessHook(nullptr);
    tCurrentGenerator = nullptr;
}

void StartGenerator(TSudokuPool &pool)
{
    if (Generator)
        return;
    auto *generator = new TSudokuGenerator(pool);
    // Queued to the user-interface thread, where the generator object lives.
    QObject::connect(
        generator, &QThread::finished, generator, [generator] { GeneratorTerminated(generator); },
        Qt::QueuedConnection);
    Generator = generator;
    // The priority only takes effect when given to start() (SCHED_IDLE).
    generator->start(QThread::IdlePriority);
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
    Generator->wait();
}
