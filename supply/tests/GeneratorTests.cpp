// SPDX-License-Identifier: GPL-3.0-or-later
// The background generator against a real pool: passes, end handler, restart
// by Take, pause by a foreground generation, stop during a 16 x 16 puzzle.
// These tests also run under ThreadSanitizer (label "thread").
#include "Folders.h"
#include "ProcessHook.h"
#include "Settings.h"
#include "SolutionCounter.h"
#include "Supply.h"
#include "SupplyTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace
{

constexpr int LongWait = 300000; // ms; only reached when something hangs

class TGeneratorTest : public ::testing::Test
{
  protected:
    TTempFolders Folders;
    std::unique_ptr<TSudokuPool> FPool = std::make_unique<TSudokuPool>(TSudokuPool::TEmpty{});

    void TearDown() override
    {
        if (FPool)
            FPool->StopFilling();
        StopGenerator();
        EXPECT_TRUE(WaitFor([] { return Generator.isNull(); }, LongWait));
        FPool.reset();
    }

    // Every kind holds Count fake entries, except the kinds listed.
    void FillExcept(int count, std::initializer_list<int> emptyKinds)
    {
        const TPoolQueues full = FullQueues(count);
        for (int q = 0; q < PoolKindCount; ++q)
            if (std::find(emptyKinds.begin(), emptyKinds.end(), q) == emptyKinds.end())
                for (const auto &entry : full[q])
                    FPool->Append(q, entry);
    }

    std::vector<int> Counts() const
    {
        std::vector<int> counts;
        for (int q = 0; q < PoolKindCount; ++q)
            counts.push_back(FPool->Count(q));
        return counts;
    }

    bool WaitForEnd()
    {
        return WaitFor([] { return Generator.isNull(); }, LongWait);
    }
    // Starts the generator on a pool whose 16 x 16 kinds are empty and waits
    // until it generates a 16 x 16 puzzle.
    void StartOn16x16()
    {
        FillExcept(50, {10, 11, 12, 13, 14});
        StartGenerator(*FPool);
        ASSERT_TRUE(WaitFor([this] { return FPool->InProgressSize() == 2; }, LongWait));
    }
};

} // namespace

TEST_F(TGeneratorTest, FillsPassByPassSavesSixTimesAndEnds)
{
    FillExcept(50, {0, 1});
    StartGenerator(*FPool);
    ASSERT_TRUE(Generator);
    bool idle = false;
    WaitFor(
        [&] {
            idle = idle || (Generator && Generator->RunsAtIdlePriority());
            return idle || !Generator;
        },
        LongWait);
    EXPECT_TRUE(idle);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(FPool->Count(0), 50);
    EXPECT_EQ(FPool->Count(1), 50);
    EXPECT_EQ(FPool->SaveCount(), 6);
    EXPECT_EQ(ReadAll(Folders.PoolFile()), EncodePool(FPool->Snapshot()));
    // The backup is the fifth pass: both kinds reached 25 before either got more.
    TPoolQueues fifth;
    ASSERT_TRUE(ReadPoolFileInto(Folders.BackupFile(), fifth));
    EXPECT_EQ(fifth[0].size(), 25u);
    EXPECT_EQ(fifth[1].size(), 25u);
}

TEST_F(TGeneratorTest, FullPoolOnlySavesSixTimes)
{
    FillExcept(50, {});
    const auto before = FPool->Snapshot();
    StartGenerator(*FPool);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(FPool->SaveCount(), 6);
    EXPECT_EQ(FPool->Snapshot(), before);
}

TEST_F(TGeneratorTest, TakeFromAFullPoolRestartsTheGenerator)
{
    FillExcept(50, {0});
    for (int i = 0; i < 50; ++i)
        FPool->Append(0, PuzzleText(0, 0));
    FPool->SetBackgroundFill(true);
    ASSERT_FALSE(Generator);
    auto document = FPool->Take(0, 0);
    EXPECT_EQ(document->GetAsText(), PuzzleText(0, 0));
    ASSERT_TRUE(Generator); // started by the Take
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(FPool->Count(0), 50);
    EXPECT_EQ(FPool->Entries(0).back().size(), 81u);
    EXPECT_NE(FPool->Entries(0).back(), PuzzleText(0, 0));
    EXPECT_EQ(FPool->SaveCount(), 1 + 6); // the take's own save, then the passes
}

TEST_F(TGeneratorTest, PausedGeneratorMakesNoProgressUntilResumed)
{
    StartOn16x16();
    Generator->Pause();
    ASSERT_TRUE(Generator->WaitUntilParked(LongWait));
    const auto counts = Counts();
    QThread::msleep(300);
    EXPECT_EQ(Counts(), counts);
    EXPECT_TRUE(Generator->IsParked());
    EXPECT_EQ(FPool->InProgressSize(), 2); // the same puzzle waits, unreleased
    Generator->Resume();
    EXPECT_TRUE(WaitFor([&] { return FPool->Count(10) > counts[10]; }, LongWait));
}

namespace
{
// At the first node of the foreground search, waits until the generator sits
// at its pause point; at every later node checks that it still sits there and
// that its pool has not changed.
struct TForegroundProbe {
    static inline TSudokuPool *Watched = nullptr;
    static inline bool Parked = false;
    static inline bool LeftPausePoint = false;
    static inline int Nodes = 0;
    static inline TPoolQueues ParkedState;
    static void Hook()
    {
        ++Nodes;
        if (!Generator)
            return;
        if (!Parked) {
            Parked = Generator->WaitUntilParked(LongWait);
            ParkedState = Watched->Snapshot();
        } else if (!Generator->IsParked() || Watched->Snapshot() != ParkedState) {
            LeftPausePoint = true;
        }
    }
};
} // namespace

TEST_F(TGeneratorTest, ForegroundTakePausesTheGeneratorWhichThenContinues)
{
    StartOn16x16();
    TSudokuPool other{TSudokuPool::TEmpty{}};
    TForegroundProbe::Watched = FPool.get();
    SetProcessHook(&TForegroundProbe::Hook);
    auto document = other.Take(2, 4); // empty queue: generated here
    SetProcessHook(nullptr);
    EXPECT_EQ(document->Givens().FilledCount(), 67);
    EXPECT_TRUE(TForegroundProbe::Parked);
    EXPECT_GT(TForegroundProbe::Nodes, 1);
    EXPECT_FALSE(TForegroundProbe::LeftPausePoint);
    EXPECT_EQ(FPool->InProgressSize(), 2); // still the puzzle it stopped in
    ASSERT_TRUE(Generator);
    EXPECT_FALSE(Generator->IsPaused());
    const int before = FPool->Count(10) + FPool->Count(11);
    EXPECT_TRUE(WaitFor([&] { return FPool->Count(10) + FPool->Count(11) > before; }, LongWait));
}

TEST_F(TGeneratorTest, StopDuringA16x16PuzzleEndsPromptlyWithoutSaving)
{
    StartOn16x16();
    ASSERT_TRUE(WaitFor([this] { return FPool->Count(10) >= 1 && FPool->InProgressSize() == 2; },
                        LongWait));
    FPool->StopFilling();
    QElapsedTimer timer;
    timer.start();
    StopGenerator();
    std::printf("generator ended %lld ms after the stop\n",
                static_cast<long long>(timer.elapsed()));
    EXPECT_TRUE(Generator->IsFinished());
    EXPECT_EQ(FPool->SaveCount(), 0);
    EXPECT_FALSE(QFile::exists(Folders.PoolFile()));
    EXPECT_EQ(FPool->InProgressSize(), -1);

    // The final save writes what the pass had appended.
    ASSERT_TRUE(WaitForEnd());
    const auto appended = FPool->Snapshot();
    FPool.reset();
    TPoolQueues saved;
    ASSERT_TRUE(ReadPoolFileInto(Folders.PoolFile(), saved));
    EXPECT_EQ(saved, appended);
    EXPECT_GE(saved[10].size(), 1u);
}

TEST_F(TGeneratorTest, StopWinsOverPause)
{
    StartOn16x16();
    Generator->Pause();
    ASSERT_TRUE(Generator->WaitUntilParked(LongWait));
    FPool->StopFilling();
    StopGenerator(); // returns although nobody resumes
    EXPECT_TRUE(Generator->IsFinished());
    EXPECT_TRUE(WaitForEnd());
}

TEST(Supply, FirstStartWithoutAnyFileFillsEveryKindAndSavesAtTheEnd)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");
    InitFoldersForTest(home.path().toStdString());

    InitSupply();
    ASSERT_TRUE(Pool);
    ASSERT_TRUE(Generator);
    ASSERT_TRUE(WaitFor([] { return Pool->SaveCount() >= 1; }, LongWait));
    const QString poolFile = home.path() + "/.local/share/K+T Kvell/QTR/Sudokus.sgp";
    EXPECT_TRUE(QFile::exists(poolFile));
    for (int q = 0; q < PoolKindCount; ++q)
        EXPECT_GE(Pool->Count(q), 5) << q;

    StopSupply();
    const auto last = Pool->Snapshot();
    DoneSupply();
    EXPECT_FALSE(Pool);
    EXPECT_FALSE(Generator);
    TPoolQueues saved;
    ASSERT_TRUE(ReadPoolFileInto(poolFile, saved));
    EXPECT_EQ(saved, last);

    qputenv("HOME", oldHome);
    if (!oldXdg.isNull())
        qputenv("XDG_DATA_HOME", oldXdg);
}

TEST_F(TGeneratorTest, FillsThePlainPoolFirstThenTheUniquePool)
{
    // The plain pool misses one kind, the unique pool another: the plain
    // pool's six passes come first, then the unique pool's six.
    TSudokuPool unique{TSudokuPool::TEmpty{}, UniquePoolFlavour};
    FillExcept(50, {0});
    const TPoolQueues full = FullQueues(50);
    for (int q = 0; q < PoolKindCount; ++q)
        if (q != 1)
            for (const auto &entry : full[q])
                unique.Append(q, entry);
    StartGenerator({FPool.get(), &unique});
    ASSERT_TRUE(Generator);
    EXPECT_TRUE(Generator->Fills(unique));
    bool sawPlainFullFirst = true;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (unique.Count(1) > 0 && FPool->Count(0) < 50)
                sawPlainFullFirst = false;
            return Generator.isNull();
        },
        LongWait));
    EXPECT_TRUE(sawPlainFullFirst);
    EXPECT_EQ(FPool->Count(0), 50);
    EXPECT_EQ(unique.Count(1), 50);
    EXPECT_EQ(FPool->SaveCount(), 6);
    EXPECT_EQ(unique.SaveCount(), 6);
    EXPECT_EQ(ReadAll(TSudokuPool::PoolFilePath(UniquePoolFlavour)), EncodePool(unique.Snapshot()));
    for (const auto &entry : unique.Entries(1))
        EXPECT_EQ(CountToTwo(0, TSudokuFeld::CreateFromText(0, entry).Givens()), unOne);
}

TEST_F(TGeneratorTest, TakeFromTheUniquePoolStartsAGeneratorForTheWholeGroup)
{
    TSudokuPool unique{TSudokuPool::TEmpty{}, UniquePoolFlavour};
    const std::vector<TSudokuPool *> both{FPool.get(), &unique};
    for (TSudokuPool *pool : both) {
        pool->SetBackgroundFill(true);
        pool->SetFillGroup(both);
    }
    FillExcept(50, {});
    const TPoolQueues full = FullQueues(50);
    for (int q = 0; q < PoolKindCount; ++q)
        for (const auto &entry : full[q])
            unique.Append(q, entry);
    unique.Append(0, PuzzleText(0, 0));
    ASSERT_FALSE(Generator);
    unique.Take(0, 0); // takes one of the 51: back to 50 or below
    ASSERT_TRUE(Generator);
    EXPECT_TRUE(Generator->Fills(*FPool));
    EXPECT_TRUE(Generator->Fills(unique));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(FPool->SaveCount(), 6);
    EXPECT_EQ(unique.SaveCount(), 1 + 6); // the take's own save, then the passes
}

// A window that shows first: the plain pool is there at once; the pool of
// unique puzzles (unless it is the kept choice) and the generator come with
// CompleteSupplyStart. A program that ends before it writes the unique pool
// file back whole.
TEST(Supply, StartAfterFirstPaintLeavesTheUniquePoolAndTheGeneratorForLater)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldXdg = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");
    InitFoldersForTest(home.path().toStdString());
    InitDataFolder(); // the one InitSupply takes
    const QString uniqueFile = TSudokuPool::PoolFilePath(UniquePoolFlavour);
    ASSERT_TRUE(uniqueFile.startsWith(home.path()));
    {
        TSudokuPool unique(TSudokuPool::TEmpty{}, UniquePoolFlavour);
        TSudokuFeld puzzle(0);
        puzzle.GenerateUnique(UniqueGivenCounts[0][0]);
        unique.Append(0, puzzle.GetAsText());
    } // saved
    TPoolQueues before;
    ASSERT_TRUE(ReadPoolFileInto(uniqueFile, before));
    ASSERT_EQ(before[0].size(), 1u);

    InitSupply(TSupplyStart::AfterFirstPaint);
    ASSERT_TRUE(Pool && UniquePool);
    EXPECT_FALSE(Generator);
    EXPECT_EQ(UniquePool->Count(0), 0);
    DoneSupply(); // ended before the first paint
    TPoolQueues after;
    ASSERT_TRUE(ReadPoolFileInto(uniqueFile, after));
    EXPECT_EQ(after, before);

    InitSupply(TSupplyStart::AfterFirstPaint);
    CompleteSupplyStart();
    EXPECT_EQ(UniquePool->Count(0), 1);
    EXPECT_TRUE(Generator);
    CompleteSupplyStart(); // nothing a second time
    EXPECT_EQ(UniquePool->Count(0), 1);
    StopSupply();
    DoneSupply();

    // With "Eindeutig lösbar" kept, the unique pool is there at once.
    ASSERT_TRUE(SaveSettings(TSettings{true}));
    InitSupply(TSupplyStart::AfterFirstPaint);
    EXPECT_GE(UniquePool->Count(0), 1);
    EXPECT_FALSE(Generator);
    StopSupply();
    CompleteSupplyStart(); // stopped first: no generator
    EXPECT_FALSE(Generator);
    DoneSupply();

    qputenv("HOME", oldHome);
    if (!oldXdg.isNull())
        qputenv("XDG_DATA_HOME", oldXdg);
}
