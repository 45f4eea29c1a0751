// SPDX-License-Identifier: GPL-3.0-or-later
// The Sudoku pool: fifteen queues of ready-made puzzles (as puzzle texts), one
// per kind, so that a new puzzle and every print can be handed out at once.
// It is loaded from "Sudokus.sgp" in DataFolder at start (with the backup
// "Sudokus.~sgp" and the seed file "QRT1_Main.sgp" shipped with the program as
// fallbacks), filled by the background generator (SudokuGenerator.h), and
// written back after each completed fill pass, after every puzzle taken from
// a queue and when it is released.
//
// A pool has a flavour: which files it lives in and how its puzzles are made.
// The program keeps two pools, the plain one above and one of puzzles with
// exactly one solution in files of their own (UniquePoolFlavour); both follow
// the same rules of loading, saving and filling.
//
// Threads: the user-interface thread calls Take, TakeForPrint, StopFilling and
// releases the pool; the generator thread calls FillTo. Every look at a queue
// and the whole writing of the file happen under the one pool lock, which is
// never held while a puzzle is generated or rebuilt from its text.
#pragma once

#include "PoolFile.h"
#include "SudokuFeld.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Where Take announces a puzzle that has to be generated on the spot. The
// window layer installs its status window; with none installed nothing is
// shown (as for the main window's first puzzle, before any status window).
struct IStatusSink {
    virtual ~IStatusSink() = default;
    virtual void ShowStatus(const QString &message) = 0;
    virtual void HideStatus() = 0;
};
void SetStatusSink(IStatusSink *sink);
IStatusSink *StatusSink();

// Reports a failed final save of the pool (a German message). Called on the
// thread that releases the pool, i.e. the user-interface thread. With none
// installed the message goes to stderr.
using TPoolErrorReporter = std::function<void(const QString &message)>;
void SetPoolErrorReporter(TPoolErrorReporter reporter);

// Whether a take is generating a puzzle on the spot right now (its status
// message is shown).
bool ForegroundGenerationRunning();

// Message of the status window while a wanted puzzle is generated.
QString GeneratingStatusText();

// Generations tried on the spot for one puzzle of a level.
inline constexpr int ForegroundAttempts = 5;

// Every generation on the spot missed the level asked for: no puzzle of
// another level is handed out in its place. The message says so, in German.
class ELevelMissed : public std::runtime_error
{
  public:
    ELevelMissed(TSizeIndex size, int level);
};

struct TTechniqueOptions;
// A puzzle by technique generated on the spot, with the status message and
// the generator paused, as Take does for an empty queue: for puzzles that no
// pool keeps (symmetric givens). The caller owns it. Throws ELevelMissed
// when ForegroundAttempts generations all miss the level.
std::unique_ptr<TSudokuFeld> GenerateByTechniqueNow(TSizeIndex size, int level,
                                                    const TTechniqueOptions &options);

// Files and generation of one pool.
struct TPoolFlavour {
    const char *FileName;   // in DataFolder
    const char *BackupName; // in DataFolder
    const char *SeedName;   // in ExeFolder, shipped with the program
    // Givens of a level's caption, by size index then level index.
    const int (*GivenCounts)[LevelCount];
    // Generates a puzzle of the level into the document of its size.
    // srSolved when the puzzle may be stocked as that level.
    TSearchResult (*Generate)(TSudokuFeld &document, int level);
    // Whether every puzzle has exactly one solution.
    bool Unique;
    // The kind of its puzzles. A variant's entries are puzzle lines of
    // VariantEntry (VariantSupport.h): givens, a blank, the layout.
    TVariant Variant;
};

// "Sudokus.sgp": puzzles of the plain generator (Generate, GivenCounts).
extern const TPoolFlavour PlainPoolFlavour;
// "Eindeutige_Techniken.sgp": puzzles with exactly one solution whose level
// is the techniques they need (GenerateByTechnique). The files of the
// earlier pool of such puzzles, "Eindeutige.sgp", whose levels were given
// counts, are no longer read: their puzzles would be handed out under
// levels they do not keep.
extern const TPoolFlavour UniquePoolFlavour;
// "Sudokus_X.sgp", "Sudokus_Puzzle.sgp" and "Sudokus_Killer.sgp": X-Sudokus,
// Puzzle-Sudokus and Killer-Sudokus, each with exactly one solution under
// its rules, seeded from "QRT1_X.sgp", "QRT1_Puzzle.sgp" and
// "QRT1_Killer.sgp".
extern const TPoolFlavour XPoolFlavour;
extern const TPoolFlavour JigsawPoolFlavour;
extern const TPoolFlavour KillerPoolFlavour;
// The flavour of a variant's pool; nullptr for classic.
const TPoolFlavour *VariantPoolFlavour(TVariant variant);

// Raised by TakeForPrint when the taken puzzle's copy could not be written
// to PrintedFolder. It carries the puzzle with its ID, so that the print job
// can still print it and name it afterwards among the IDs not stored.
class EPrintedNotStored : public std::runtime_error
{
  public:
    EPrintedNotStored(const std::string &message, std::shared_ptr<TSudokuFeld> puzzle)
        : std::runtime_error(message), Puzzle(std::move(puzzle))
    {
    }
    std::shared_ptr<TSudokuFeld> Puzzle;
};

class TSudokuPool
{
  public:
    // Create: fifteen empty queues, then LoadPool.
    explicit TSudokuPool(const TPoolFlavour &flavour = PlainPoolFlavour);
    // Only the empty queues; no file is read (tools and tests).
    struct TEmpty {
    };
    explicit TSudokuPool(TEmpty, const TPoolFlavour &flavour = PlainPoolFlavour);
    // Destroy: SavePool. A failure is handed to the error reporter, never
    // raised. A generator still filling this pool is stopped first.
    ~TSudokuPool();

    TSudokuPool(const TSudokuPool &) = delete;
    TSudokuPool &operator=(const TSudokuPool &) = delete;

    static int QueueIndex(TSizeIndex size, int level) { return size * LevelCount + level; }

    void ClearQueues();
    // Reads DataFolder + "Sudokus.sgp" and appends its entries (see DecodePool).
    bool ReadPoolFile();
    // Start-up load: the pool file, else its backup, else the seed file.
    void LoadPool();
    // Writes the queues to a new file and, once it is complete on the disk,
    // turns the old pool file into the backup and the new file into the pool
    // file. Raises EPoolWrite on failure; pool file and backup then stay as
    // they were. Does nothing while saving is off.
    void SavePool();
    // Whether SavePool writes the pool files (on by default). A running copy
    // of the program that does not own the pool files switches it off and
    // works from memory (see InstanceLock.h).
    void SetSaving(bool on)
    {
        std::lock_guard lock(FLock);
        FSaving = on;
    }
    bool Saving() const
    {
        std::lock_guard lock(FLock);
        return FSaving;
    }
    // Brings every queue (9 x 9 very easy first) up to Target entries, one
    // generated puzzle at a time, then saves. Returns without saving as soon
    // as StopFilling was called.
    void FillTo(int target);
    // A puzzle of that kind; the caller owns it. From the queue when it has
    // one (then the pool file is saved at once without it, and the
    // generator is started or resumed), else generated on the spot with the
    // generator paused. May run on a thread other than the user-interface
    // thread: the status window and the generator are then looked after on
    // the user-interface thread (queued). StopFilling cancels a take in
    // progress; it then returns nullptr and leaves the queue as it was.
    // When ForegroundAttempts generations on the spot all miss the level,
    // ELevelMissed: nothing of another level is handed out.
    std::unique_ptr<TSudokuFeld> Take(TSizeIndex size, int level);
    // Take, then SaveAsPrinted: the puzzle gets its printed-puzzle ID and a
    // stored copy in PrintedFolder. When the copy cannot be written,
    // EPrintedNotStored hands the puzzle over all the same.
    std::unique_ptr<TSudokuFeld> TakeForPrint(TSizeIndex size, int level);
    // Ends filling for good: the generation in progress is cancelled.
    void StopFilling();
    bool Stopped() const { return FStopped.load(); }

    // Whether Take may start a generator thread for this pool. Off for a pool
    // made by tests and tools unless they switch it on.
    void SetBackgroundFill(bool on) { FBackgroundFill = on; }
    // The pools a generator started by Take fills, in this order; this pool
    // alone when none are set. The pools must outlive each other's use.
    void SetFillGroup(std::vector<TSudokuPool *> pools) { FFillGroup = std::move(pools); }

    const TPoolFlavour &Flavour() const { return FFlavour; }
    // Givens of a level's caption (for puzzles by technique only the
    // least of "Sehr leicht").
    int GivenCount(TSizeIndex size, int level) const { return FFlavour.GivenCounts[size][level]; }

    // Looks at the queues under the pool lock.
    int Count(int queue) const;
    std::vector<std::string> Entries(int queue) const;
    TPoolQueues Snapshot() const;
    void Append(int queue, std::string entry);
    // Size index of the puzzle the fill is generating right now, or -1.
    int InProgressSize() const;
    // Number of completed SavePool calls.
    int SaveCount() const { return FSaveCount.load(); }

    // The three files of a flavour, from DataFolder and ShareFolder.
    static QString PoolFilePath(const TPoolFlavour &flavour = PlainPoolFlavour);
    static QString BackupFilePath(const TPoolFlavour &flavour = PlainPoolFlavour);
    static QString SeedFilePath(const TPoolFlavour &flavour = PlainPoolFlavour);

  private:
    // SavePool after an entry was taken; a failure is left to the release.
    void SaveAfterTake();
    // Document rebuilt from a queue entry; false for a variant entry that
    // does not make a puzzle with one solution.
    bool FromEntry(TSizeIndex size, const std::string &entry, TSudokuFeld &document) const;
    // Runs Work on Document as the take's work in progress, which
    // StopFilling cancels.
    bool Foreground(TSudokuFeld &document, const std::function<bool()> &work);

    const TPoolFlavour &FFlavour;
    std::vector<TSudokuPool *> FFillGroup;
    mutable std::mutex FLock;
    TPoolQueues FQueues;
    // The puzzle the fill is generating; owned by FillTo, only referenced here.
    TSudokuFeld *FInProgress = nullptr;
    // The puzzle a take is rebuilding or generating; owned by Take.
    TSudokuFeld *FForeground = nullptr;
    std::atomic<bool> FStopped{false};
    bool FBackgroundFill = false;
    bool FSaving = true;
    std::atomic<int> FSaveCount{0};
};
