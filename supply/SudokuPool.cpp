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

#include <QDir>
#include <QFile>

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

// Shows the status message for a foreground generation and pauses the
// generator; undoes both on every way out.
class TForegroundGeneration
{
  public:
    TForegroundGeneration()
    {
        if (gStatusSink)
            gStatusSink->ShowStatus(GeneratingStatusText());
        PauseGenerator();
    }
    ~TForegroundGeneration()
    {
        ResumeGenerator();
        if (gStatusSink)
            gStatusSink->HideStatus();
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

namespace
{
// Generations tried on the spot for one puzzle of a level.
constexpr int ForegroundAttempts = 5;
} // namespace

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
    // another generation is tried, a few at most (the last one's nearest
    // puzzle stays, with one solution, when all of them miss).
    for (int attempt = 0; attempt < ForegroundAttempts; ++attempt)
        if (document->GenerateByTechnique(level, options) != srNoSolution)
            break;
    return document;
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
        const auto &queue = FQueues[index];
        if (!queue.empty()) {
            drawn = Random(int(queue.size()));
            entry = queue[std::size_t(drawn)];
        }
    }
    if (drawn >= 0) {
        // Outside the lock: rebuilding includes a solution search. The drawn
        // index stays valid, because only this thread removes entries and the
        // generator only appends.
        auto document = FromEntry(size, entry);
        {
            std::lock_guard lock(FLock);
            auto &queue = FQueues[index];
            queue.erase(queue.begin() + drawn);
        }
        SaveAfterTake();
        // A damaged variant entry is dropped; the puzzle is made here.
        if (!document)
            return Take(size, level);
        if (FBackgroundFill && !FStopped.load() && !Generator) {
            if (FFillGroup.empty())
                StartGenerator(*this);
            else
                StartGenerator(FFillGroup);
        } else
            ResumeGenerator();
        return document;
    }

    TForegroundGeneration foreground;
    auto document = std::make_unique<TSudokuFeld>(size);
    // A generation by technique that missed its level within its budget
    // leaves a puzzle of another level: another one is tried, a few at most
    // (the last one's puzzle, with one solution, stays when all miss).
    for (int attempt = 0; attempt < ForegroundAttempts; ++attempt)
        if (FFlavour.Generate(*document, level) != srNoSolution)
            break;
    return document;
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

std::unique_ptr<TSudokuFeld> TSudokuPool::FromEntry(TSizeIndex size, const std::string &entry) const
{
    if (FFlavour.Variant != TVariant::Classic) {
        auto document = std::make_unique<TSudokuFeld>(size);
        if (!FromVariantEntry(size, entry, *document) ||
            document->Rules().Variant() != FFlavour.Variant)
            return nullptr;
        return document;
    }
    auto document = std::make_unique<TSudokuFeld>(TSudokuFeld::CreateFromText(size, entry));
    if (!FFlavour.Unique || document->Solution().IsFull())
        return document;
    // The plain search gives up on a few hard puzzles; the counter finds the
    // one solution of a puzzle with one solution.
    TSolutionCounter counter(size);
    if (counter.Count(document->Givens()) == unOne) {
        TSudokuField solution(document->FBoxWidth, document->FBoxHeight);
        solution.Clear();
        for (int x = 0; x < document->FSize; ++x)
            for (int y = 0; y < document->FSize; ++y)
                solution.SetValue(x, y, counter.FirstValue(x, y));
        document->Solution() = solution;
    }
    return document;
}

std::unique_ptr<TSudokuFeld> TSudokuPool::TakeForPrint(TSizeIndex size, int level)
{
    auto document = Take(size, level);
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
