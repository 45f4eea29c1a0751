// SPDX-License-Identifier: GPL-3.0-or-later
// The pool on disk and in the hand-out: load with its fallbacks, save with
// its backup, fill, Take and TakeForPrint, the final save.
#include "AppInfo.h"
#include "SudokuGenerator.h"
#include "SudokuPool.h"
#include "SupplyTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Each test gets its own TTempFolders; PoolFile, BackupFile and SeedFile name the files that the
// pools of the test read and write.
class TPoolTest : public ::testing::Test
{
  protected:
    TTempFolders Folders;

    // Queues with one entry in one kind and the rest empty, so comparing against a Snapshot checks
    // both that entry and that nothing else is present.
    static TPoolQueues OneEntry(int queue, const std::string &entry)
    {
        TPoolQueues queues;
        queues[std::size_t(queue)] = {entry};
        return queues;
    }
    // Creates the parent folder before writing the encoded image, since the data folder need not
    // exist yet.
    void PutFile(const QString &fileName, const TPoolQueues &queues)
    {
        QDir().mkpath(QFileInfo(fileName).path());
        WriteAll(fileName, EncodePool(queues));
    }
};

// Records each call as text in call order, so a test can compare the whole show-then-hide sequence
// as one vector.
struct TRecordingSink : IStatusSink {
    std::vector<QString> Calls;
    void ShowStatus(const QString &message) override { Calls.push_back("show " + message); }
    void HideStatus() override { Calls.push_back("hide"); }
};

} // namespace

// A pool built without TEmpty loads from disk: the pool file if it reads whole, else the backup,
// else the seed. A pool or backup file that fails part-way counts as failed, and its partial
// entries are not used.
TEST_F(TPoolTest, LoadPrefersPoolFileThenBackupThenSeed)
{
    const TPoolQueues pool = OneEntry(0, "pool"), backup = OneEntry(1, "backup"),
                      seed = OneEntry(2, "seed");
    // Dropping the last byte makes the pool file fail to read while its start stays valid.
    const QByteArray damaged = EncodePool(pool).chopped(1);
    struct TCase {
        const char *Name;
        std::optional<QByteArray> Pool, Backup, Seed;
        TPoolQueues Expected;
    };
    // In the last case a foreign magic decodes successfully as empty, so it is taken as the pool
    // and neither backup nor seed is consulted.
    const TCase cases[] = {
        {"all present", EncodePool(pool), EncodePool(backup), EncodePool(seed), pool},
        {"pool cut", damaged, EncodePool(backup), EncodePool(seed), backup},
        {"pool missing", std::nullopt, EncodePool(backup), EncodePool(seed), backup},
        {"pool and backup cut", damaged, EncodePool(backup).left(20), EncodePool(seed), seed},
        {"only seed", std::nullopt, std::nullopt, EncodePool(seed), seed},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, TPoolQueues{}},
        {"foreign pool file", QByteArray("\x06\x03XYZ\x02\x01", 7), EncodePool(backup),
         EncodePool(seed), TPoolQueues{}},
    };
    for (const auto &c : cases) {
        // A fresh TTempFolders per case, so that no file of an earlier case is left for the pool
        // built below.
        TTempFolders folders;
        QDir().mkpath(QFileInfo(folders.PoolFile()).path());
        if (c.Pool)
            WriteAll(folders.PoolFile(), *c.Pool);
        if (c.Backup)
            WriteAll(folders.BackupFile(), *c.Backup);
        if (c.Seed)
            WriteAll(folders.SeedFile(), *c.Seed);
        TSudokuPool loaded;
        EXPECT_EQ(loaded.Snapshot(), c.Expected) << c.Name;
        // A fallback leaves its copy as the pool file.
        if (c.Expected != TPoolQueues{}) {
            // An empty result is not checked on disk, since there is no content a fallback would
            // have copied.
            EXPECT_EQ(ReadAll(folders.PoolFile()), EncodePool(c.Expected)) << c.Name;
        }
    }
}

TEST_F(TPoolTest, StartFallsBackAtOnceFromAFifoOrAnOversizedPoolFile)
{
    const TPoolQueues backup = OneEntry(1, "backup");
    for (const bool fifo : {true, false}) {
        TTempFolders folders;
        QDir().mkpath(QFileInfo(folders.PoolFile()).path());
        WriteAll(folders.BackupFile(), EncodePool(backup));
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(folders.PoolFile()).constData(), 0600), 0);
        } else {
            QFile big(folders.PoolFile());
            ASSERT_TRUE(big.open(QIODevice::WriteOnly));
            big.write(EncodePool(OneEntry(0, "gross")));
            ASSERT_TRUE(big.resize(qint64(PoolFileMaxBytes) + 1)); // sparse
        }
        // The load runs on another thread with a ten-second limit, so a start that blocks on the
        // FIFO fails the test; opening it read-write frees the waiting open. The oversized file is
        // refused by its size, so both cases must end at the backup.
        auto load = std::async(std::launch::async, [] { return TSudokuPool().Snapshot(); });
        if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the start waited on the pool file";
            ::close(::open(QFile::encodeName(folders.PoolFile()).constData(), O_RDWR));
        }
        EXPECT_EQ(load.get(), backup) << (fifo ? "FIFO" : "oversized");
    }
}

TEST_F(TPoolTest, SeedThatFailsToReadKeepsWhatItGave)
{
    TPoolQueues seed;
    seed[0] = {"a", "b"};
    seed[1] = {"c"};
    PutFile(Folders.SeedFile(), seed);
    // Cut inside the entry of kind 1.
    const QByteArray image = EncodePool(seed);
    // The cut falls at the first 'c', the text of kind 1's only entry, so kind 0 stays whole.
    // Unlike a damaged pool file, a seed that fails part-way keeps what it read before the
    // failure.
    WriteAll(Folders.SeedFile(), image.left(image.indexOf('c')));
    TSudokuPool loaded;
    EXPECT_EQ(loaded.Entries(0), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(loaded.Entries(1).empty());
}

TEST_F(TPoolTest, LoadCreatesTheDataFolder)
{
    TSudokuPool pool;
    EXPECT_TRUE(QDir(QFileInfo(Folders.PoolFile()).path()).exists());
    EXPECT_TRUE(QFileInfo(Folders.PoolFile()).path().endsWith("/data/K+T Kvell/QTR"));
}

// Worked: the first save finds no earlier file, so no backup is made. Each later save keeps the
// file already on disk as the backup, so after three saves the backup holds the second state, and
// SaveCount counts the three successful saves.
TEST_F(TPoolTest, SaveKeepsThePreviousFileAsBackup)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    pool.SavePool();
    EXPECT_EQ(ReadAll(Folders.PoolFile()).size(), 41);
    EXPECT_FALSE(QFile::exists(Folders.BackupFile()));

    pool.Append(3, "eins");
    pool.SavePool();
    EXPECT_EQ(ReadAll(Folders.BackupFile()), EncodePool(TPoolQueues{}));
    EXPECT_EQ(ReadAll(Folders.PoolFile()), EncodePool(pool.Snapshot()));

    pool.Append(3, "zwei");
    pool.SavePool();
    EXPECT_EQ(ReadAll(Folders.BackupFile()), EncodePool(OneEntry(3, "eins")));
    EXPECT_EQ(pool.SaveCount(), 3);
}

TEST_F(TPoolTest, FailedSaveRaisesAndPutsThePreviousFileBack)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    pool.Append(0, "alt");
    pool.SavePool();
    pool.SavePool(); // pool file and backup both hold "alt"
    for (int i = 0; i < 10; ++i)
        pool.Append(14, FakeText(2));

    // A full disk: files of this process may not grow beyond 1000 bytes.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so that writing past the limit fails the write with an error instead of
    // ending the process. The limit and the handler are both restored right after the call.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Ten entries of 256 characters take 261 bytes each in the image, so the save must pass 1000
    // bytes and fail.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(pool.SavePool(), EPoolWrite);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    TPoolQueues after;
    EXPECT_TRUE(ReadPoolFileInto(Folders.PoolFile(), after));
    // A failed save leaves the old pool file in place and does not raise SaveCount.
    EXPECT_EQ(after, OneEntry(0, "alt"));
    EXPECT_EQ(pool.Count(14), 10); // the entries stay in memory
    EXPECT_EQ(pool.SaveCount(), 2);

    // The next save that succeeds still writes them.
    pool.SavePool();
    EXPECT_EQ(ReadAll(Folders.PoolFile()), EncodePool(pool.Snapshot()));
    // The failed attempt did not touch the backup; this successful save turns the previous "alt"
    // file into it.
    EXPECT_EQ(ReadAll(Folders.BackupFile()), EncodePool(OneEntry(0, "alt")));
}

TEST_F(TPoolTest, SaveIntoAFolderThatCannotBeMadeRaises)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    const QString data = QFileInfo(Folders.PoolFile()).path();
    QDir().mkpath(QFileInfo(data).path());
    // A plain file at the data folder's path keeps the folder from being made, so SavePool raises
    // EPoolWrite.
    WriteAll(data, "im Weg");
    EXPECT_THROW(pool.SavePool(), EPoolWrite);
}

TEST_F(TPoolTest, FillToGeneratesOnlyWhatIsMissingThenSavesOnce)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    const TPoolQueues full = FullQueues(5);
    for (int q = 0; q < PoolKindCount; ++q)
        for (const auto &entry : full[q])
            if (q != 3 && q != 6)
                pool.Append(q, entry);
    // Kinds 3 and 6 are short: kind 3 has no entries and kind 6 holds two copies of one text.
    // FillTo must therefore make five and three puzzles, which shows that equal texts are counted,
    // not merged.
    pool.Append(6, full[6][0]);
    pool.Append(6, full[6][0]);
    pool.FillTo(5);
    EXPECT_EQ(pool.SaveCount(), 1);
    for (int q = 0; q < PoolKindCount; ++q)
        EXPECT_EQ(pool.Count(q), 5) << q;
    // The generated entries are real puzzles of their kind.
    for (int q : {3, 6}) {
        const auto entries = pool.Entries(q);
        // In kind 6 the first two entries are the appended copies, so only the generated ones are
        // checked.
        for (std::size_t i = q == 6 ? 2 : 0; i < entries.size(); ++i) {
            const TSizeIndex size = TSizeIndex(q / LevelCount);
            ASSERT_EQ(int(entries[i].size()), CellCounts[size]);
            const auto document = TSudokuFeld::CreateFromText(size, entries[i]);
            // q / LevelCount gives the size of kind q and q % LevelCount its level, so the givens
            // must match that level's count.
            EXPECT_EQ(document.Givens().FilledCount(), GivenCounts[size][q % LevelCount]);
            EXPECT_TRUE(document.Solution().IsFull());
        }
    }
    EXPECT_EQ(ReadAll(Folders.PoolFile()), EncodePool(pool.Snapshot()));

    // A pass over a full pool only saves.
    pool.FillTo(5);
    EXPECT_EQ(pool.SaveCount(), 2);
}

// After StopFilling, FillTo does nothing, not even its save, and InProgressSize reports -1.
TEST_F(TPoolTest, FillToAfterStopGeneratesAndSavesNothing)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    pool.StopFilling();
    pool.FillTo(5);
    EXPECT_EQ(pool.SaveCount(), 0);
    EXPECT_EQ(pool.Count(0), 0);
    EXPECT_EQ(pool.InProgressSize(), -1);
}

// Take takes size and level, while Append and Count take the kind index from QueueIndex. The sink
// is set around Take to show that an entry already in the pool brings no status message.
TEST_F(TPoolTest, TakeHandsOutTheOnlyEntryAndRemovesIt)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    const std::string text = PuzzleText(1, 2);
    pool.Append(TSudokuPool::QueueIndex(1, 2), text);
    TRecordingSink sink;
    SetStatusSink(&sink);
    auto document = pool.Take(1, 2);
    SetStatusSink(nullptr);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->FSizeIndex, 1);
    EXPECT_EQ(document->GetAsText(), text);
    EXPECT_TRUE(document->Solution().IsFull());
    EXPECT_EQ(pool.Count(TSudokuPool::QueueIndex(1, 2)), 0);
    EXPECT_TRUE(sink.Calls.empty());
    EXPECT_FALSE(Generator); // background fill is off for this pool
}

TEST_F(TPoolTest, TakeDrawsEveryEntryOfAQueue)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    std::set<std::string> texts;
    for (int i = 0; i < 4; ++i) {
        TSudokuFeld document(0);
        ASSERT_EQ(document.Generate(GivenCounts[0][0]), srSolved);
        texts.insert(document.GetAsText());
        pool.Append(0, document.GetAsText());
    }
    std::set<std::string> handedOut;
    // Four generated puzzles are taken four times; the set of handed-out texts must equal the set
    // put in, so no entry comes out twice while another stays.
    for (int i = 0; i < 4; ++i)
        handedOut.insert(pool.Take(0, 0)->GetAsText());
    EXPECT_EQ(handedOut, texts);
}

TEST_F(TPoolTest, TakeFromAnEmptyQueueGeneratesUnderTheStatusMessage)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    TRecordingSink sink;
    SetStatusSink(&sink);
    auto document = pool.Take(2, 4);
    SetStatusSink(nullptr);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->FSizeIndex, 2);
    // Worked: size 2 at level 4 has 67 givens. FilledCount being equal to the givens shows that
    // nothing beyond them is filled in; later, size 0 at level 4 gives 21.
    EXPECT_EQ(document->Givens().FilledCount(), 67);
    EXPECT_EQ(document->FilledCount(), 67);
    EXPECT_EQ(sink.Calls,
              (std::vector<QString>{QStringLiteral("show Gewünschtes Sudoku wird erzeugt ..."),
                                    QStringLiteral("hide")}));
    // Never through the pool.
    EXPECT_EQ(pool.Snapshot(), TPoolQueues{});
    EXPECT_FALSE(Generator);

    // Without a status window nothing is shown.
    EXPECT_EQ(pool.Take(0, 4)->Givens().FilledCount(), 21);
}

// A run killed right after a puzzle was dealt must not deal it again: the
// pool file knows of the take before the puzzle is handed out. A copy that
// does not own the pool files writes nothing.
TEST_F(TPoolTest, ATakenPuzzleIsGoneFromThePoolFileAtOnce)
{
    TPoolQueues queues;
    queues[1] = {PuzzleText(0, 1), PuzzleText(0, 2)};
    QDir().mkpath(QFileInfo(Folders.PoolFile()).path());
    WriteAll(Folders.PoolFile(), EncodePool(queues));
    // std::optional lets the test end the pool at a chosen point with reset and then read what its
    // destructor left on disk.
    std::optional<TSudokuPool> pool(std::in_place);
    ASSERT_EQ(pool->Count(1), 2);
    const std::string dealt = pool->Take(0, 1)->GetAsText();
    // Read while the pool still lives: what a restart after a kill finds.
    TPoolQueues onDisk;
    ASSERT_TRUE(ReadPoolFileInto(Folders.PoolFile(), onDisk));
    ASSERT_EQ(onDisk[1].size(), 1u);
    EXPECT_NE(onDisk[1][0], dealt);
    EXPECT_EQ(onDisk, pool->Snapshot());
    const QByteArray written = ReadAll(Folders.PoolFile());

    // With saving off, neither the Take below nor the destructor may write the file.
    pool->SetSaving(false);
    pool->Take(0, 1);
    EXPECT_EQ(ReadAll(Folders.PoolFile()), written);
    pool.reset();
    EXPECT_EQ(ReadAll(Folders.PoolFile()), written);
}

TEST_F(TPoolTest, TakeOfAnUnknownKindIsRefused)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    // Size 3, level 5 and level -1 each lie outside the kinds, and each raises std::out_of_range.
    EXPECT_THROW(pool.Take(3, 0), std::out_of_range);
    EXPECT_THROW(pool.Take(0, 5), std::out_of_range);
    EXPECT_THROW(pool.Take(0, -1), std::out_of_range);
}

TEST_F(TPoolTest, TakeForPrintStoresThePuzzleUnderItsId)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    pool.Append(0, PuzzleText(0, 1));
    auto first = pool.TakeForPrint(0, 1);
    auto second = pool.TakeForPrint(0, 1); // generated on the spot
    ASSERT_FALSE(first->FID.empty());
    ASSERT_NE(first->FID, second->FID);
    for (const auto *document : {first.get(), second.get()}) {
        // Each printed puzzle is written into PrintedFolder under its FID plus ".qrt" and compared
        // after loading. The second came from an empty queue and still has its own ID.
        const std::string file = AppFolders().PrintedFolder + document->FID + ".qrt";
        TSudokuFeld stored(0);
        ASSERT_TRUE(stored.LoadFromFile(file)) << file;
        EXPECT_EQ(stored.GetAsText(), document->GetAsText());
    }
}

TEST_F(TPoolTest, TakeForPrintReportsAFailedStore)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    pool.Append(0, PuzzleText(0, 0));
    ASSERT_TRUE(QDir(QString::fromStdString(AppFolders().PrintedFolder)).removeRecursively());
    // The printed folder is removed and a file is put at its path without the trailing separator,
    // so the store cannot make the folder.
    WriteAll(QString::fromStdString(AppFolders().PrintedFolder).chopped(1), "kein Ordner");
    EXPECT_THROW(pool.TakeForPrint(0, 0), std::runtime_error);
}

// The error of a failed store hands over the taken puzzle with its ID, so
// that the print job can print it all the same.
TEST_F(TPoolTest, AFailedStoreHandsOverThePuzzle)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    pool.Append(0, PuzzleText(0, 0));
    ASSERT_TRUE(QDir(QString::fromStdString(AppFolders().PrintedFolder)).removeRecursively());
    WriteAll(QString::fromStdString(AppFolders().PrintedFolder).chopped(1), "kein Ordner");
    try {
        pool.TakeForPrint(0, 0);
        ADD_FAILURE() << "stored";
    } catch (const EPrintedNotStored &e) {
        ASSERT_NE(e.Puzzle, nullptr);
        EXPECT_FALSE(e.Puzzle->FID.empty());
        EXPECT_EQ(e.Puzzle->GetAsText(), PuzzleText(0, 0));
    }
    // The taken puzzle is not returned to the pool after the failed store.
    EXPECT_EQ(pool.Count(0), 0);
}

// Destroying a pool loaded from disk writes it, and a second pool then loads the entry back.
TEST_F(TPoolTest, ReleaseWritesThePool)
{
    {
        TSudokuPool pool;
        pool.Append(14, "letzte");
    }
    EXPECT_EQ(ReadAll(Folders.PoolFile()), EncodePool(OneEntry(14, "letzte")));
    TSudokuPool again;
    EXPECT_EQ(again.Entries(14), std::vector<std::string>{"letzte"});
}

TEST_F(TPoolTest, FailedFinalSaveIsReportedNotRaised)
{
    std::vector<QString> reports;
    SetPoolErrorReporter([&](const QString &message) { reports.push_back(message); });
    {
        // The folder is blocked after the pool exists, so only the save in the destructor meets
        // it. The failure must come once through the reporter, not as an exception.
        TSudokuPool pool{TSudokuPool::TEmpty{}};
        // The data folder cannot be created: a file stands in its way.
        const QString data = QFileInfo(Folders.PoolFile()).path();
        QDir().mkpath(QFileInfo(data).path());
        WriteAll(data, "im Weg");
    }
    // The reporter holds reports by reference, so it is reset before the vector goes out of scope
    // and no later pool destructor calls into it.
    SetPoolErrorReporter(nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].startsWith("Der Sudoku-Vorrat konnte nicht gespeichert werden."));
}

// The writer saves a large first state, then saves a second state over and
// over. It is killed at a moment when the pool file is only partly written;
// the next start must then find one complete state.
static void ExpectKillSafe(const QString &root, const TPoolFlavour &flavour,
                           const QStringList &writerArgs)
{
    const QString data = QString::fromStdString(AppFolders().DataFolder);
    const QString poolPath = TSudokuPool::PoolFilePath(flavour);
    int cutShort = 0;
    // Catching the writer mid-write depends on timing, so up to 60 attempts are made, stopping
    // after three part-way kills.
    for (int attempt = 0; attempt < 60 && cutShort < 3; ++attempt) {
        // Each attempt starts with no files, so the writer's first state is written into an empty
        // folder.
        QDir(data).removeRecursively();
        QProcess writer;
        // The writer runs as its own process with the temporary root and the flavour arguments, so
        // SIGKILL can stop it at any instant.
        writer.start(QStringLiteral(QRT_POOL_WRITER), QStringList{root} + writerArgs);
        ASSERT_TRUE(writer.waitForStarted());
        // The writer prints the size of its first saved pool file. That line shows the first state
        // is on disk and gives the size of a whole file.
        ASSERT_TRUE(writer.waitForReadyRead(20000)); // first state saved
        const qint64 fullSize = writer.readAll().trimmed().toLongLong();
        ASSERT_GT(fullSize, 0);
        // Wait until the next pool file is part-way through being written:
        // it is written beside the pool file under a temporary name, and
        // the pool file itself is never cut short.
        const QString tempPattern = QFileInfo(poolPath).fileName() + QStringLiteral(".~*.tmp");
        bool killed = false;
        QElapsedTimer waited;
        waited.start();
        // Polls the temporary files without pause for up to five seconds. A size above zero but
        // below half of fullSize marks a write caught part-way, and that is when the kill is sent.
        while (!killed && waited.elapsed() < 5000) {
            for (const QFileInfo &temp : QDir(data).entryInfoList({tempPattern}, QDir::Files)) {
                const qint64 size = temp.size();
                if (size > 0 && size < fullSize / 2) {
                    ::kill(pid_t(writer.processId()), SIGKILL);
                    killed = true;
                    break;
                }
            }
        }
        // If no part-way file was seen, the writer is still stopped, but the attempt is not
        // counted.
        if (!killed)
            writer.kill();
        writer.waitForFinished();
        if (killed)
            ++cutShort;
        // Whatever moment the kill hit, a pool file that is there is whole.
        if (QFileInfo::exists(poolPath)) {
            // The second state has one more entry per kind, so any whole pool file is at least as
            // large as the first.
            EXPECT_GE(QFileInfo(poolPath).size(), fullSize);
        }

        TSudokuPool next{flavour};
        const auto loaded = next.Snapshot();
        // Either state is complete: 2000 entries per kind, or 2001 after the
        // second state.
        for (int q = 0; q < PoolKindCount; ++q) {
            // Every kind must hold the same count, since a mix of 2000 and 2001 would mean parts
            // of two states were read together.
            ASSERT_TRUE(loaded[q].size() == 2000 || loaded[q].size() == 2001)
                << "kind " << q << ": " << loaded[q].size();
            ASSERT_EQ(loaded[q].size(), loaded[0].size());
        }
    }
    std::printf("writer killed part-way %d times\n", cutShort);
    // If no attempt caught a write part-way, the loop proved nothing, so the test fails.
    EXPECT_GE(cutShort, 1) << "the writer was never caught part-way";
}

TEST_F(TPoolTest, KilledWhileWritingTheNextStartReadsTheBackup)
{
    ExpectKillSafe(Folders.Root(), PlainPoolFlavour, {});
}

TEST_F(TPoolTest, UniquePoolKilledWhileWritingTheNextStartReadsItsBackup)
{
    ExpectKillSafe(Folders.Root(), UniquePoolFlavour, {QStringLiteral("eindeutig")});
    // The unique flavour writes only its own pool file, so the plain pool file must stay absent.
    EXPECT_FALSE(QFile::exists(Folders.PoolFile())); // the plain pool is not touched
}
