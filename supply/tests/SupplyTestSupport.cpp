// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the supply tests.
#include "SupplyTestSupport.h"

#include "Folders.h"
#include "SudokuFeld.h"
#include "SudokuPool.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <map>

TTempFolders::TTempFolders()
{
    // EXPECT rather than ASSERT, because a constructor cannot return early; the test goes on even
    // if the folder could not be made.
    EXPECT_TRUE(FDir.isValid());
    InitFoldersForTest(FDir.path().toStdString());
}

// These ask TSudokuPool for the paths at call time rather than deriving them from FDir.
QString TTempFolders::PoolFile() const
{
    return TSudokuPool::PoolFilePath();
}
QString TTempFolders::BackupFile() const
{
    return TSudokuPool::BackupFilePath();
}
QString TTempFolders::SeedFile() const
{
    return TSudokuPool::SeedFilePath();
}

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // In a void helper, a failed ASSERT only returns from this function; the calling test keeps
    // running.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << fileName.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

std::string PuzzleText(TSizeIndex size, int level)
{
    // This cache is static and so shared by every test in the process. Each size and level pair is
    // generated once; later calls return copies.
    static std::map<int, std::string> cache;
    const int key = size * LevelCount + level;
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    TSudokuFeld document(size);
    EXPECT_EQ(document.Generate(GivenCounts[size][level]), srSolved);
    return cache[key] = document.GetAsText();
}

std::string FakeText(TSizeIndex size, char fill)
{
    return std::string(std::size_t(CellCounts[size]), fill);
}

TPoolQueues FullQueues(int count)
{
    TPoolQueues queues;
    for (int q = 0; q < PoolKindCount; ++q)
        queues[q].assign(std::size_t(count), FakeText(TSizeIndex(q / LevelCount)));
    return queues;
}

bool WaitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the clock, so a condition that already holds returns true at
    // once. False comes only once more than timeoutMs has passed.
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Objects given to deleteLater are deleted here, which processEvents alone does not do.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return true;
}
