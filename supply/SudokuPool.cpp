// SPDX-License-Identifier: GPL-3.0-or-later
// The Sudoku pool: queues, pool file with backup and seed, fill and hand-out.
#include "SudokuPool.h"

#include "VariantSupport.h"

#include "AppInfo.h"
#include "FileAccess.h"
#include "ProcessHook.h"
#include "Random.h"
#include "SolutionCounter.h"
#include "SudokuGenerator.h"
#include "TechniqueGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace
{

IStatusSink *gStatusSink = nullptr;
TPoolErrorReporter gErrorReporter;

QString DataPath(const char *name)
{
    return QString::fromStdString(AppFolders().DataFolder) + QString::fromLatin1(name);
}

void MakeDataFolder()
{
    QDir().mkpath(QString::fromStdString(AppFolders().DataFolder));
}

// Copies Source over Target when Source exists; failures are left to the
// read that follows.
void CopyOver(const QString &source, const QString &target)
{
    if (!QFile::exists(source))
        return;
    QFile::remove(target);
    QFile::copy(source, target);
}

void CheckKind(TSizeIndex size, int level)
{
    if (size >= SizeCount || level < 0 || level >= LevelCount)
        throw std::out_of_range("Unbekannte Sudoku-Art");
}

// Runs Call on the user-interface thread: at once when this is it (or there
// is no application object), else queued to it. The status window and the
// generator thread are the user-interface thread's, also when a take runs on
// a thread of the window's own.
void OnUiThread(std::function<void()> call)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}

std::atomic<int> gForegroundGenerations{0};

// Shows the status message for a foreground generation and pauses the
// generator; undoes both on every way out.
class TForegroundGeneration
{
  public:
    TForegroundGeneration()
    {
        gForegroundGenerations.fetch_add(1);
        OnUiThread([] {
            if (gStatusSink)
                gStatusSink->ShowStatus(GeneratingStatusText());
            PauseGenerator();
        });
    }
    ~TForegroundGeneration()
    {
        OnUiThread([] {
            ResumeGenerator();
            if (gStatusSink)
                gStatusSink->HideStatus();
        });
        gForegroundGenerations.fetch_sub(1);
    }
    TForegroundGeneration(const TForegroundGeneration &) = delete;
    TForegroundGeneration &operator=(const TForegroundGeneration &) = delete;
};

} // namespace

void SetStatusSink(IStatusSink *sink)
{
    gStatusSink = sink;
}
IStatusSink *StatusSink()
{
    return gStatusSink;
}
void SetPoolErrorReporter(TPoolErrorReporter reporter)
{
    gErrorReporter = std::move(reporter);
}

ELevelMissed::ELevelMissed(TSizeIndex size, int level)
    : std::runtime_error("Kein Sudoku der Stufe \"" + LevelNames[static_cast<std::size_t>(level)] +
                         "\" (" + SizeNames[size] + ") in " + std::to_string(ForegroundAttempts) +
                         " Versuchen gefunden; das bisherige Sudoku bleibt.")
{
}

bool ForegroundGenerationRunning()
{
    return gForegroundGenerations.load() > 0;
}

QString GeneratingStatusText()
{
    return QStringLiteral("Gewünschtes Sudoku wird erzeugt ...");
}

std::unique_ptr<TSudokuFeld> GenerateByTechniqueNow(TSizeIndex size, int level,
                                                    const TTechniqueOptions &options)
{
    TForegroundGeneration foreground;
    auto document = std::make_unique<TSudokuFeld>(size);
    // A spent budget leaves the nearest puzzle found, of another level:
    // another generation is tried, a few at most, and none of another
    // level is handed out.
    for (int attempt = 0; attempt < ForegroundAttempts; ++attempt)
        if (document->GenerateByTechnique(level, options) != srNoSolution)
            return document;
    throw ELevelMissed(size, level);
}

namespace
{
TSearchResult GeneratePlain(TSudokuFeld &document, int level)
{
    return document.Generate(GivenCounts[document.FSizeIndex][level]);
}
} // namespace

const TPoolFlavour PlainPoolFlavour{PoolFileName,  PoolBackupName, PoolSeedName,     GivenCounts,
                                    GeneratePlain, false,          TVariant::Classic};
const TPoolFlavour UniquePoolFlavour{
    UniquePoolFileName,
    UniquePoolBackupName,
    UniquePoolSeedName,
    UniqueGivenCounts,
    [](TSudokuFeld &document, int level) { return document.GenerateByTechnique(level); },
    true,
    TVariant::Classic};

const TPoolFlavour XPoolFlavour{XPoolFileName,
                                XPoolBackupName,
                                XPoolSeedName,
                                UniqueGivenCounts,
                                [](TSudokuFeld &document, int level) {
                                    return document.GenerateVariantByTechnique(TVariant::X, level);
                                },
                                true,
                                TVariant::X};
const TPoolFlavour JigsawPoolFlavour{JigsawPoolFileName,
                                     JigsawPoolBackupName,
                                     JigsawPoolSeedName,
                                     UniqueGivenCounts,
                                     [](TSudokuFeld &document, int level) {
                                         return document.GenerateVariantByTechnique(
                                             TVariant::Jigsaw, level);
                                     },
                                     true,
                                     TVariant::Jigsaw};
const TPoolFlavour KillerPoolFlavour{KillerPoolFileName,
                                     KillerPoolBackupName,
                                     KillerPoolSeedName,
                                     UniqueGivenCounts,
                                     [](TSudokuFeld &document, int level) {
                                         return document.GenerateVariantByTechnique(
                                             TVariant::Killer, level);
                                     },
                                     true,
                                     TVariant::Killer};

const TPoolFlavour *VariantPoolFlavour(TVariant variant)
{
    switch (variant) {
    case TVariant::X:
        return &XPoolFlavour;
    case TVariant::Jigsaw:
        return &JigsawPoolFlavour;
    case TVariant::Killer:
        return &KillerPoolFlavour;
    case TVariant::Classic:
        break;
    }
    return nullptr;
}

QString TSudokuPool::PoolFilePath(const TPoolFlavour &flavour)
{
    return DataPath(flavour.FileName);
}
QString TSudokuPool::BackupFilePath(const TPoolFlavour &flavour)
{
    return DataPath(flavour.BackupName);
}
QString TSudokuPool::SeedFilePath(const TPoolFlavour &flavour)
{
    return QString::fromStdString(AppFolders().ShareFolder) + QString::fromLatin1(flavour.SeedName);
}

TSudokuPool::TSudokuPool(const TPoolFlavour &flavour) : FFlavour(flavour)
{
    LoadPool();
}

TSudokuPool::TSudokuPool(TEmpty, const TPoolFlavour &flavour) : FFlavour(flavour) {}

TSudokuPool::~TSudokuPool()
{
    // A generator must never outlive a pool it fills.
    if (Generator && Generator->Fills(*this)) {
        StopFilling();
        StopGenerator();
    }
    try {
        SavePool();
    } catch (const std::exception &e) {
        const QString message =
            QStringLiteral("Der Sudoku-Vorrat konnte nicht gespeichert werden.\n") +
            QString::fromUtf8(e.what());
        try {
            if (gErrorReporter)
                gErrorReporter(message);
            else
                std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        } catch (...) {
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        }
    } catch (...) {
        std::fprintf(stderr, "Der Sudoku-Vorrat konnte nicht gespeichert werden.\n");
    }
}

void TSudokuPool::ClearQueues()
{
    std::lock_guard lock(FLock);
    for (auto &queue : FQueues)
        queue.clear();
}

bool TSudokuPool::ReadPoolFile()
{
    std::lock_guard lock(FLock);
    return ReadPoolFileInto(PoolFilePath(FFlavour), FQueues);
}

void TSudokuPool::LoadPool()
{
    MakeDataFolder();
    if (ReadPoolFile())
        return;
    const QString poolFile = PoolFilePath(FFlavour);
    if (QFile::exists(BackupFilePath(FFlavour))) {
        CopyOver(BackupFilePath(FFlavour), poolFile);
        ClearQueues();
        if (ReadPoolFile())
            return;
    }
    CopyOver(SeedFilePath(FFlavour), poolFile);
    ClearQueues();
    ReadPoolFile(); // what it appended before a read error stays
}

void TSudokuPool::SavePool()
{
    std::lock_guard lock(FLock);
    // A copy that does not own the pool files works from memory only.
    if (!FSaving)
        return;
    MakeDataFolder();
    const QString poolFile = PoolFilePath(FFlavour);
    const QString backup = BackupFilePath(FFlavour);
    // The new file is complete on the disk before anything is renamed: when
    // it cannot be written (a full disk), the pool file and its backup stay
    // as they were.
    const std::string temp = WritePoolTemporary(poolFile, FQueues);
    bool madeBackup = false;
    if (QFile::exists(poolFile)) {
        QFile::remove(backup);
        madeBackup = QFile::rename(poolFile, backup);
    }
    const std::string target = QFile::encodeName(poolFile).toStdString();
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        if (madeBackup)
            QFile::rename(backup, poolFile);
        throw EPoolWrite("Die Sudoku-Vorratsdatei \"" + poolFile.toStdString() +
                         "\" konnte nicht angelegt werden.");
    }
    RemoveStaleTemporaries(target);
    FSaveCount.fetch_add(1);
}

void TSudokuPool::FillTo(int target)
{
    for (int size = 0; size < SizeCount; ++size) {
        for (int level = 0; level < LevelCount; ++level) {
            const int index = QueueIndex(TSizeIndex(size), level);
            while (true) {
                TSudokuFeld document{TSizeIndex(size)};
                {
                    std::lock_guard lock(FLock);
                    if (int(FQueues[index].size()) >= target)
                        break;
                    // Checked under the lock: StopFilling either sees this
                    // document and cancels it, or it is never generated.
                    if (FStopped.load())
                        return;
                    FInProgress = &document;
                }
                TSearchResult result = srAborted;
                try {
                    result = FFlavour.Generate(document, level);
                } catch (...) {
                    std::lock_guard lock(FLock);
                    FInProgress = nullptr;
                    throw;
                }
                {
                    std::lock_guard lock(FLock);
                    FInProgress = nullptr;
                    if (result == srSolved)
                        FQueues[index].push_back(FFlavour.Variant == TVariant::Classic
                                                     ? document.GetAsText()
                                                     : VariantEntry(document));
                }
                if (FStopped.load())
                    return;
                // Between two puzzles: the generator's pause point.
                if (TProcessHook hook = GetProcessHook())
                    hook();
            }
        }
    }
    SavePool();
}

std::unique_ptr<TSudokuFeld> TSudokuPool::Take(TSizeIndex size, int level)
{
    CheckKind(size, level);
    const int index = QueueIndex(size, level);
    std::string entry;
    int drawn = -1;
    {
        std::lock_guard lock(FLock);
        if (FStopped.load())
            return nullptr;
        const auto &queue = FQueues[index];
        if (!queue.empty()) {
            drawn = Random(int(queue.size()));
            entry = queue[std::size_t(drawn)];
        }
    }
    if (drawn >= 0) {
        // Outside the lock: rebuilding includes a solution search.
        auto document = std::make_unique<TSudokuFeld>(size);
        const bool made = Foreground(*document, [&] { return FromEntry(size, entry, *document); });
        // Closing cancelled the rebuild: the entry stays for the next run.
        if (document->Cancelled() || FStopped.load())
            return nullptr;
        {
            std::lock_guard lock(FLock);
            auto &queue = FQueues[index];
            // Where the entry is now: only takes remove entries, and the
            // generator only appends, so normally where it was drawn.
            if (drawn < int(queue.size()) && queue[std::size_t(drawn)] == entry)
                queue.erase(queue.begin() + drawn);
            else if (auto it = std::find(queue.begin(), queue.end(), entry); it != queue.end())
                queue.erase(it);
        }
        SaveAfterTake();
        // A damaged variant entry is dropped; the puzzle is made here.
        if (!made)
            return Take(size, level);
        OnUiThread([this] {
            if (FBackgroundFill && !FStopped.load() && !Generator) {
                if (FFillGroup.empty())
                    StartGenerator(*this);
                else
                    StartGenerator(FFillGroup);
            } else
                ResumeGenerator();
        });
        return document;
    }

    TForegroundGeneration foreground;
    auto document = std::make_unique<TSudokuFeld>(size);
    // A generation by technique that missed its level within its budget
    // leaves a puzzle of another level: another one is tried, a few at
    // most, and none of another level is handed out.
    const bool hit = Foreground(*document, [&] {
        for (int attempt = 0; attempt < ForegroundAttempts; ++attempt) {
            if (document->Cancelled() || FStopped.load())
                return false;
            if (FFlavour.Generate(*document, level) != srNoSolution)
                return true;
        }
        return false;
    });
    if (document->Cancelled() || FStopped.load())
        return nullptr;
    if (!hit)
        throw ELevelMissed(size, level);
    return document;
}

bool TSudokuPool::Foreground(TSudokuFeld &document, const std::function<bool()> &work)
{
    {
        std::lock_guard lock(FLock);
        // Checked under the lock: StopFilling either sees this document and
        // cancels it, or it is cancelled here.
        if (FStopped.load())
            document.Cancel();
        FForeground = &document;
    }
    struct TDone {
        TSudokuPool &Pool;
        ~TDone()
        {
            std::lock_guard lock(Pool.FLock);
            Pool.FForeground = nullptr;
        }
    } done{*this};
    if (document.Cancelled())
        return false;
    return work();
}

void TSudokuPool::SaveAfterTake()
{
    // The file learns at once that the entry is gone, before the player
    // sees the puzzle: a run killed afterwards never deals it again. The
    // save is the same complete replacement as every other one; when it
    // fails the entry may come back once, and the release reports it.
    try {
        SavePool();
    } catch (const EPoolWrite &) {
    }
}

bool TSudokuPool::FromEntry(TSizeIndex size, const std::string &entry, TSudokuFeld &document) const
{
    if (FFlavour.Variant != TVariant::Classic)
        return FromVariantEntry(size, entry, document, &FStopped) &&
               document.Rules().Variant() == FFlavour.Variant;
    document = TSudokuFeld::CreateFromText(size, entry);
    if (!FFlavour.Unique || document.Solution().IsFull())
        return true;
    // The plain search gives up on a few hard puzzles; the counter finds the
    // one solution of a puzzle with one solution.
    TSolutionCounter counter(size);
    if (counter.Count(document.Givens()) == unOne) {
        TSudokuField solution(document.FBoxWidth, document.FBoxHeight);
        solution.Clear();
        for (int x = 0; x < document.FSize; ++x)
            for (int y = 0; y < document.FSize; ++y)
                solution.SetValue(x, y, counter.FirstValue(x, y));
        document.Solution() = solution;
    }
    return true;
}

std::unique_ptr<TSudokuFeld> TSudokuPool::TakeForPrint(TSizeIndex size, int level)
{
    auto document = Take(size, level);
    if (!document)
        throw std::runtime_error("Das Sudoku wurde nicht fertig: das Programm wird beendet.");
    if (!document->SaveAsPrinted())
        throw EPrintedNotStored("Das gedruckte Sudoku konnte nicht unter \"" +
                                    AppFolders().PrintedFolder + "\" gespeichert werden.",
                                std::shared_ptr<TSudokuFeld>(std::move(document)));
    return document;
}

void TSudokuPool::StopFilling()
{
    std::lock_guard lock(FLock);
    FStopped.store(true);
    if (FInProgress)
        FInProgress->Cancel();
    if (FForeground)
        FForeground->Cancel();
}

int TSudokuPool::Count(int queue) const
{
    std::lock_guard lock(FLock);
    return int(FQueues.at(std::size_t(queue)).size());
}

std::vector<std::string> TSudokuPool::Entries(int queue) const
{
    std::lock_guard lock(FLock);
    return FQueues.at(std::size_t(queue));
}

TPoolQueues TSudokuPool::Snapshot() const
{
    std::lock_guard lock(FLock);
    return FQueues;
}

void TSudokuPool::Append(int queue, std::string entry)
{
    std::lock_guard lock(FLock);
    FQueues.at(std::size_t(queue)).push_back(std::move(entry));
}

int TSudokuPool::InProgressSize() const
{
    std::lock_guard lock(FLock);
    return FInProgress ? FInProgress->FSizeIndex : -1;
}
