// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk never costs a good file: the settings file, the pool files,
// puzzle files and printed puzzles keep their old content when a save cannot
// be completed, and no temporary file stays behind. Once with the write
// budget of FileAccess.h (runs everywhere), once on a real tmpfs filled to
// the last byte (root only).
#include "AppInfo.h"
#include "AutoSave.h"
#include "FileAccess.h"
#include "Settings.h"
#include "SmallDisk.h"
#include "SudokuFeld.h"
#include "SudokuPool.h"
#include "SupplyTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sstream>

namespace
{

class TFullDisk : public ::testing::Test
{
  protected:
    void TearDown() override { SetWriteBudgetForTests(-1); }

    QString Data() const { return QString::fromStdString(AppFolders().DataFolder); }
    QString Printed() const { return QString::fromStdString(AppFolders().PrintedFolder); }
    // The files of Folder but the one that fills a small disk.
    static QStringList Names(const QString &folder)
    {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        names.removeAll(QStringLiteral("Fueller"));
        return names;
    }

    // Settings, pool file and backup, a puzzle file: all good, in DataFolder.
    void WriteGoodFiles()
    {
        QDir().mkpath(Data());
        WriteAll(SettingsFilePath(), "Eindeutig=1\nFremd=ja\n");
        {
            TSudokuPool pool{TSudokuPool::TEmpty{}};
            pool.Append(0, "alt");
            pool.SavePool();
            pool.Append(1, "neuer");
        } // its release saves once more
        ASSERT_TRUE(Puzzle.SaveToFile(PuzzleFile()));
        GoodPool = ReadAll(Folders.PoolFile());
        GoodBackup = ReadAll(Folders.BackupFile());
        GoodSettings = ReadAll(SettingsFilePath());
        GoodPuzzle = ReadAll(QString::fromStdString(PuzzleFile()));
        GoodNames = Names(Data());
    }

    // Every save fails and every file is as it was.
    void ExpectSavesFailAndFilesStay()
    {
        EXPECT_FALSE(SaveSettings(TSettings{false}));
        TSudokuPool pool{TSudokuPool::TEmpty{}};
        for (int i = 0; i < 30; ++i)
            pool.Append(14, FakeText(2));
        EXPECT_THROW(pool.SavePool(), EPoolWrite);
        EXPECT_EQ(pool.SaveCount(), 0);
        pool.SetSaving(false); // no second attempt at its release
        TSudokuFeld bigger = TSudokuFeld::CreateFromText(2, "ABCD");
        EXPECT_FALSE(bigger.SaveToFile(PuzzleFile()));
        EXPECT_FALSE(bigger.SaveAsPrinted());

        EXPECT_EQ(ReadAll(SettingsFilePath()), GoodSettings);
        EXPECT_EQ(ReadAll(Folders.PoolFile()), GoodPool);
        EXPECT_EQ(ReadAll(Folders.BackupFile()), GoodBackup);
        EXPECT_EQ(ReadAll(QString::fromStdString(PuzzleFile())), GoodPuzzle);
        EXPECT_EQ(Names(Data()), GoodNames); // no temporary file left behind
        EXPECT_TRUE(Names(Printed()).isEmpty()) << Names(Printed()).join(' ').toStdString();
        EXPECT_TRUE(LoadSettings().UniquePuzzles);
    }

    std::string PuzzleFile() const { return AppFolders().DataFolder + "Mein Sudoku.qrt"; }

    TTempFolders Folders;
    TSudokuFeld Puzzle = TSudokuFeld::CreateFromText(0, "ABC");
    QByteArray GoodPool, GoodBackup, GoodSettings, GoodPuzzle;
    QStringList GoodNames;
};

} // namespace

TEST_F(TFullDisk, AFailedWriteKeepsEveryOldFile)
{
    WriteGoodFiles();
    // The disk fills at once, after a few bytes, or one byte before the end
    // of the smallest file (the settings).
    for (long long budget : {0LL, 7LL, 20LL}) {
        SCOPED_TRACE(budget);
        QDir().mkpath(Printed());
        for (int i = 0; i < 5; ++i) {
            SetWriteBudgetForTests(budget);
            ExpectSavesFailAndFilesStay();
        }
    }
    // With room again every save goes through.
    SetWriteBudgetForTests(-1);
    EXPECT_TRUE(SaveSettings(TSettings{false}));
    EXPECT_EQ(ReadAll(SettingsFilePath()), "Eindeutig=0\nFremd=ja\n");
}

TEST_F(TFullDisk, AFullFileSystemKeepsEveryOldFile)
{
    const QString data = Data();
    QDir().mkpath(data);
    TSmallDisk disk(data.toStdString(), 64);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs (needs root and mount)";
    // The printed puzzles on the same small disk.
    TSmallDisk printedDisk(Printed().toStdString(), 16);
    ASSERT_TRUE(printedDisk.Mounted());
    WriteGoodFiles();
    ASSERT_TRUE(disk.Fill());
    ASSERT_TRUE(printedDisk.Fill());
    ExpectSavesFailAndFilesStay();
}

namespace
{
std::string AutoSaveImage(int level)
{
    const TSudokuFeld doc = TSudokuFeld::CreateFromText(0, PuzzleText(0, level));
    std::ostringstream image(std::ios::binary);
    image.put(0);
    doc.SaveToStream(image);
    return image.str();
}

// The game in progress on a disk that fills up: every failed save keeps the
// last good pair as it was, the writer says that it failed (once per
// save), and the next save with room again goes through.
void ExpectAutoSaveSurvives(const QString &folder, const std::function<void()> &fill,
                            const std::function<void()> &free)
{
    const std::string first = AutoSaveImage(1), second = AutoSaveImage(2);
    auto slot = TAutoSaveSlot::Take(folder, false);
    ASSERT_NE(slot, nullptr);
    std::vector<bool> results;
    std::mutex mutex;
    {
        TAutoSaveWriter writer(slot->PuzzlePath(), slot->InfoPath(), {});
        writer.SetResultHandler([&](bool ok) {
            std::lock_guard lock(mutex);
            results.push_back(ok);
        });
        const TAutoSaveInfo info{0, 1, false, 13000, true};
        writer.Write(first, info);
        writer.Flush();
        const QByteArray goodPuzzle = ReadAll(slot->PuzzlePath());
        const QByteArray goodSide = ReadAll(slot->InfoPath());
        fill();
        for (int i = 0; i < 3; ++i) {
            TAutoSaveInfo later = info;
            later.ElapsedMs += 1000 * (i + 1);
            writer.Write(second, later);
            writer.Flush();
        }
        EXPECT_EQ(writer.Failures(), 3);
        EXPECT_EQ(ReadAll(slot->PuzzlePath()), goodPuzzle);
        EXPECT_EQ(ReadAll(slot->InfoPath()), goodSide);
        TAutoSaveGame game;
        ASSERT_EQ(slot->Read(game), TAutoSaveRead::Ok);
        EXPECT_EQ(game.PuzzleFile, first);
        EXPECT_EQ(game.Info.ElapsedMs, 13000);
        // No temporary file stays behind.
        const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
        for (const QString &name : names)
            EXPECT_FALSE(name.contains(QStringLiteral(".tmp"))) << name.toStdString();

        free();
        writer.Write(second, info);
        writer.Flush();
        ASSERT_EQ(slot->Read(game), TAutoSaveRead::Ok);
        EXPECT_EQ(game.PuzzleFile, second);
    }
    std::lock_guard lock(mutex);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, false, true}));
    slot->Remove();
}
} // namespace

TEST_F(TFullDisk, AFailedAutoSaveKeepsThePreviousGame)
{
    const QString folder = Data() + QStringLiteral("Spiel/");
    // The side file fits or does not: the disk fills at once, within the
    // side file, or within the puzzle file.
    for (long long budget : {0LL, 40LL, 300LL}) {
        SCOPED_TRACE(budget);
        ExpectAutoSaveSurvives(
            folder, [budget] { SetWriteBudgetForTests(budget); },
            [] { SetWriteBudgetForTests(-1); });
    }
}

TEST_F(TFullDisk, AFullFileSystemKeepsThePreviousGame)
{
    const QString folder = Data() + QStringLiteral("Spiel/");
    QDir().mkpath(folder);
    TSmallDisk disk(folder.toStdString(), 64);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs (needs root and mount)";
    ExpectAutoSaveSurvives(
        folder, [&] { ASSERT_TRUE(disk.Fill()); },
        [&] { QFile::remove(folder + QStringLiteral("Fueller")); });
}
