// SPDX-License-Identifier: GPL-3.0-or-later
// Two running copies on one data folder: the first owns the pool files, the
// second works from memory and never writes them; a lock left by a copy that
// has ended is taken over.
#include "AppInfo.h"
#include "InstanceLock.h"
#include "Supply.h"
#include "SupplyTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

class TTwoCopies : public ::testing::Test
{
  protected:
    QString Data() const { return QString::fromStdString(AppFolders().DataFolder); }
    TTempFolders Folders;
};

} // namespace

TEST_F(TTwoCopies, TheFirstOwnsThePoolFilesTheSecondNeverWritesThem)
{
    const std::string a = PuzzleText(0, 0), b = PuzzleText(0, 1);
    TPoolQueues stored;
    stored[0] = {a, b};
    QDir().mkpath(Data());
    WriteAll(Folders.PoolFile(), EncodePool(stored));

    auto first = std::make_unique<TInstanceLock>(Data());
    TInstanceLock second(Data());
    ASSERT_TRUE(first->IsPrimary());
    EXPECT_FALSE(second.IsPrimary());
    EXPECT_TRUE(QFile::exists(first->FileName()));

    auto firstPool = MakePool(PlainPoolFlavour, first->IsPrimary());
    auto secondPool = MakePool(PlainPoolFlavour, second.IsPrimary());
    EXPECT_EQ(firstPool->Count(0), 2);
    // The second copy deals none of the first copy's puzzles.
    EXPECT_EQ(secondPool->Count(0), 0);
    EXPECT_FALSE(secondPool->Saving());

    // The first copy hands out a puzzle, and its file knows it at once;
    // the second fills its memory and ends first. Its end writes nothing.
    const auto taken = firstPool->Take(0, 0);
    const QByteArray afterTake = ReadAll(Folders.PoolFile());
    EXPECT_EQ(afterTake, EncodePool(firstPool->Snapshot()));
    secondPool->Append(0, PuzzleText(0, 2));
    secondPool->SavePool();
    secondPool.reset();
    EXPECT_EQ(ReadAll(Folders.PoolFile()), afterTake);

    // The first copy's end saves without the puzzle it has handed out, so
    // it cannot come back.
    firstPool.reset();
    TPoolQueues after;
    ASSERT_TRUE(ReadPoolFileInto(Folders.PoolFile(), after));
    ASSERT_EQ(after[0].size(), 1u);
    EXPECT_EQ(taken->GetAsText() == a ? b : a, after[0][0]);

    // Once the owner has ended, the next copy owns the files.
    first.reset();
    EXPECT_TRUE(TInstanceLock(Data()).IsPrimary());
}

TEST_F(TTwoCopies, ALockOfACopyThatEndedIsTakenOver)
{
    // A copy that takes the lock and is gone without giving it up.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TInstanceLock lock(Data());
        ::_exit(lock.IsPrimary() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(Data() + QLatin1String(InstanceLockName)));

    TInstanceLock next(Data());
    EXPECT_TRUE(next.IsPrimary());
}
