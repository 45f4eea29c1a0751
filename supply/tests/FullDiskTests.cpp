// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk never costs a good file: the settings file, the pool files,
// puzzle files and printed puzzles keep their old content when a save cannot
// be completed, and no temporary file stays behind. Once with the write
// budget of FileAccess.h (runs everywhere), once on a real tmpfs filled to
// the last byte (root only).
#include "AppInfo.h"
#include "FileAccess.h"
#include "Settings.h"
#include "SmallDisk.h"
#include "SudokuFeld.h"
#include "SudokuPool.h"
#include "SupplyTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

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
