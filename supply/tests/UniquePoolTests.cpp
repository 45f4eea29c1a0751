// SPDX-License-Identifier: GPL-3.0-or-later
// The pool of puzzles with exactly one solution: its own files with the same
// load, backup and save rules as the plain pool, puzzles that really have one
// solution, and the settings file of the program's choices.
#include "AppInfo.h"
#include "LogicSolver.h"
#include "Settings.h"
#include "SolutionCounter.h"
#include "SudokuPool.h"
#include "SupplyTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

class TUniquePoolTest : public ::testing::Test
{
  protected:
    TTempFolders Folders;

    QString UniqueFile() const { return TSudokuPool::PoolFilePath(UniquePoolFlavour); }
    QString UniqueBackup() const { return TSudokuPool::BackupFilePath(UniquePoolFlavour); }
    QString UniqueSeed() const { return TSudokuPool::SeedFilePath(UniquePoolFlavour); }

    static TPoolQueues OneEntry(int queue, const std::string &entry)
    {
        TPoolQueues queues;
        queues[std::size_t(queue)] = {entry};
        return queues;
    }
};

// Exactly one solution, its givens are cells of its solution, and the
// techniques it needs are those of its level.
void ExpectUniquePuzzle(const TSudokuFeld &document, int level)
{
    const TSizeIndex size = document.FSizeIndex;
    EXPECT_EQ(CountToTwo(size, document.Givens()), unOne);
    TSudokuFeld givens = TSudokuFeld::CreateCopy(document);
    givens.Restart();
    const TRating rating = RateText(size, givens.GetAsText());
    EXPECT_EQ(rating.Kind, TRating::TKind::Rated);
    EXPECT_EQ(rating.Level, level);
    ASSERT_TRUE(document.Solution().IsFull());
    EXPECT_TRUE(document.Solution().IsConsistent());
    for (int x = 0; x < document.FSize; ++x)
        for (int y = 0; y < document.FSize; ++y)
            if (document.IsGiven(x, y)) {
                EXPECT_EQ(document.Givens().GetValue(x, y), document.Solution().GetValue(x, y));
            }
    EXPECT_TRUE(document.Current().SameValues(document.Givens()));
}

} // namespace

TEST_F(TUniquePoolTest, FilesLieBesideThePlainPool)
{
    EXPECT_EQ(QFileInfo(UniqueFile()).fileName(), "Eindeutige_Techniken.sgp");
    EXPECT_EQ(QFileInfo(UniqueBackup()).fileName(), "Eindeutige_Techniken.~sgp");
    EXPECT_EQ(QFileInfo(UniqueSeed()).fileName(), "QRT1_Eindeutige_Techniken.sgp");
    EXPECT_EQ(QFileInfo(UniqueFile()).path(), QFileInfo(Folders.PoolFile()).path());
    EXPECT_EQ(QFileInfo(UniqueSeed()).path(), QFileInfo(Folders.SeedFile()).path());
}

TEST_F(TUniquePoolTest, SavesWithBackupAndLoadsBackWithoutTouchingThePlainPool)
{
    {
        TSudokuPool pool{TSudokuPool::TEmpty{}, UniquePoolFlavour};
        pool.SavePool();
        pool.Append(4, "eins");
        pool.SavePool();
        EXPECT_EQ(ReadAll(UniqueBackup()), EncodePool(TPoolQueues{}));
        EXPECT_EQ(ReadAll(UniqueFile()), EncodePool(OneEntry(4, "eins")));
        pool.Append(14, "zwei");
    } // the release saves
    EXPECT_FALSE(QFile::exists(Folders.PoolFile()));
    EXPECT_FALSE(QFile::exists(Folders.BackupFile()));

    TSudokuPool loaded{UniquePoolFlavour};
    EXPECT_EQ(loaded.Entries(4), std::vector<std::string>{"eins"});
    EXPECT_EQ(loaded.Entries(14), std::vector<std::string>{"zwei"});
    EXPECT_EQ(ReadAll(UniqueBackup()), EncodePool(OneEntry(4, "eins")));
}

TEST_F(TUniquePoolTest, LoadFallsBackToItsOwnBackupThenItsOwnSeed)
{
    QDir().mkpath(QFileInfo(UniqueFile()).path());
    // The plain pool's files must never stand in for the unique ones.
    WriteAll(Folders.PoolFile(), EncodePool(OneEntry(0, "plain")));
    WriteAll(Folders.SeedFile(), EncodePool(OneEntry(0, "plain seed")));

    WriteAll(UniqueFile(), EncodePool(OneEntry(1, "pool")).chopped(1));
    WriteAll(UniqueBackup(), EncodePool(OneEntry(2, "backup")));
    WriteAll(UniqueSeed(), EncodePool(OneEntry(3, "seed")));
    {
        TSudokuPool pool{UniquePoolFlavour};
        EXPECT_EQ(pool.Snapshot(), OneEntry(2, "backup"));
        pool.StopFilling();
    }
    QFile::remove(UniqueFile());
    QFile::remove(UniqueBackup());
    TSudokuPool fromSeed{UniquePoolFlavour};
    EXPECT_EQ(fromSeed.Snapshot(), OneEntry(3, "seed"));
    EXPECT_EQ(ReadAll(UniqueFile()), EncodePool(OneEntry(3, "seed")));
}

// The pool whose unique levels were given counts lived in "Eindeutige.sgp"
// (seeded from "QRT1_Eindeutige.sgp"): its puzzles are never handed out
// under the levels by technique, and its files stay as they are.
TEST_F(TUniquePoolTest, FilesOfTheEarlierUniquePoolAreNotRead)
{
    const QString data = QFileInfo(UniqueFile()).path() + "/";
    const QString seeds = QFileInfo(UniqueSeed()).path() + "/";
    QDir().mkpath(data);
    QDir().mkpath(seeds);
    const QByteArray old = EncodePool(OneEntry(2, "alt"));
    WriteAll(data + "Eindeutige.sgp", old);
    WriteAll(data + "Eindeutige.~sgp", old);
    WriteAll(seeds + "QRT1_Eindeutige.sgp", old);
    {
        TSudokuPool pool{UniquePoolFlavour};
        EXPECT_EQ(pool.Snapshot(), TPoolQueues{});
        pool.StopFilling();
    }
    EXPECT_EQ(ReadAll(data + "Eindeutige.sgp"), old);
    EXPECT_EQ(ReadAll(data + "Eindeutige.~sgp"), old);
    EXPECT_EQ(ReadAll(UniqueFile()), EncodePool(TPoolQueues{}));
}

TEST_F(TUniquePoolTest, TakeHandsOutPuzzlesWithOneSolution)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}, UniquePoolFlavour};
    EXPECT_EQ(pool.GivenCount(0, 4), UniqueGivenCounts[0][4]);
    for (int size = 0; size < SizeCount; ++size) {
        // From an empty queue: generated on the spot.
        auto made = pool.Take(TSizeIndex(size), 4);
        ASSERT_TRUE(made);
        ExpectUniquePuzzle(*made, 4);
        // Through the queue: rebuilt with its one solution.
        pool.Append(TSudokuPool::QueueIndex(TSizeIndex(size), 4), made->GetAsText());
        auto taken = pool.Take(TSizeIndex(size), 4);
        ExpectUniquePuzzle(*taken, 4);
        EXPECT_TRUE(taken->Solution().SameValues(made->Solution()));
    }
    EXPECT_EQ(pool.Snapshot(), TPoolQueues{});
}

// A generation on the spot that misses its level every time hands out
// nothing of another level: the take says so and leaves the queue as it was.
TEST_F(TUniquePoolTest, TakeThatMissesTheLevelHandsOutNothing)
{
    static int generations = 0;
    TPoolFlavour missing = UniquePoolFlavour;
    missing.Generate = [](TSudokuFeld &document, int level) {
        ++generations;
        // The nearest puzzle a spent budget leaves: of an easier level.
        document.GenerateByTechnique(level - 1);
        return srNoSolution;
    };
    TSudokuPool pool{TSudokuPool::TEmpty{}, missing};
    generations = 0;
    try {
        pool.Take(TSizeIndex(0), 3);
        ADD_FAILURE() << "a puzzle of another level was handed out";
    } catch (const ELevelMissed &e) {
        EXPECT_STREQ(e.what(), "Kein Sudoku der Stufe \"Schwer\" (9 × 9) in 5 Versuchen "
                               "gefunden; das bisherige Sudoku bleibt.");
    }
    EXPECT_EQ(generations, ForegroundAttempts);
    EXPECT_EQ(pool.Snapshot(), TPoolQueues{});
    // The next take that hits its level hands out as ever.
    TSudokuPool hitting{TSudokuPool::TEmpty{}, UniquePoolFlavour};
    auto made = hitting.Take(TSizeIndex(0), 3);
    ASSERT_TRUE(made);
    ExpectUniquePuzzle(*made, 3);
}

TEST_F(TUniquePoolTest, FillToGeneratesPuzzlesWithOneSolution)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}, UniquePoolFlavour};
    const TPoolQueues full = FullQueues(2);
    for (int q = 0; q < PoolKindCount; ++q)
        if (q != 3 && q != 7)
            for (const auto &entry : full[q])
                pool.Append(q, entry);
    pool.FillTo(2);
    EXPECT_EQ(pool.SaveCount(), 1);
    EXPECT_EQ(ReadAll(UniqueFile()), EncodePool(pool.Snapshot()));
    for (int q : {3, 7}) {
        const TSizeIndex size = TSizeIndex(q / LevelCount);
        ASSERT_EQ(pool.Count(q), 2);
        for (const auto &entry : pool.Entries(q))
            ExpectUniquePuzzle(TSudokuFeld::CreateFromText(size, entry), q % LevelCount);
    }
}

// The settings file.

TEST_F(TUniquePoolTest, SettingsRoundTripAndKeepForeignLines)
{
    EXPECT_EQ(LoadSettings(), TSettings{}); // no file: defaults
    EXPECT_FALSE(TSettings{}.UniquePuzzles);
    ASSERT_TRUE(SaveSettings(TSettings{true}));
    EXPECT_EQ(QFileInfo(SettingsFilePath()).path(), QFileInfo(Folders.PoolFile()).path());
    EXPECT_EQ(ReadAll(SettingsFilePath()), QByteArray("Eindeutig=1\n"));
    EXPECT_TRUE(LoadSettings().UniquePuzzles);

    // A line of some later version stays when the choice is written again.
    WriteAll(SettingsFilePath(), "Farbe=blau\r\nEindeutig=1\r\n");
    EXPECT_TRUE(LoadSettings().UniquePuzzles);
    ASSERT_TRUE(SaveSettings(TSettings{false}));
    EXPECT_EQ(ReadAll(SettingsFilePath()), QByteArray("Eindeutig=0\nFarbe=blau\n"));
    EXPECT_FALSE(LoadSettings().UniquePuzzles);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(QFileInfo(SettingsFilePath()).path()).entryList(QDir::Files),
              QStringList{"Einstellungen.ini"});
}

// The board options beside the choice: written only when on, read back, and
// each on its own; a value other than 0 or 1 keeps the default.
TEST(SettingsFile, BoardOptions)
{
    struct TCase {
        TSettings Settings;
        QByteArray Bytes;
    };
    const TCase cases[] = {
        {{false, false, false}, "Eindeutig=0\n"},
        {{true, true, false}, "Eindeutig=1\nBereich=1\n"},
        {{false, false, true}, "Eindeutig=0\nGleicheWerte=1\n"},
        {{true, true, true}, "Eindeutig=1\nBereich=1\nGleicheWerte=1\n"},
        {{true, false, false, true}, "Eindeutig=1\nSymmetrisch=1\n"},
        {{false, true, true, true}, "Eindeutig=0\nBereich=1\nGleicheWerte=1\nSymmetrisch=1\n"},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(FormatSettings(c.Settings), c.Bytes);
        EXPECT_EQ(ParseSettings(c.Bytes), c.Settings) << c.Bytes.toStdString();
    }
    // Switched off, the option's old line goes; foreign lines stay.
    EXPECT_EQ(FormatSettings(TSettings{}, "Bereich=1\nFarbe=blau\nGleicheWerte=1\nSymmetrisch=1\n"),
              QByteArray("Eindeutig=0\nFarbe=blau\n"));
    EXPECT_EQ(ParseSettings("Bereich=ja\nGleicheWerte=2\n"), TSettings{});
    EXPECT_EQ(ParseSettings("GleicheWerte=1\n"), (TSettings{false, false, true}));
}

// The player's window: its size and maximized state written only when
// chosen, read back, and anything that is no sane size ignored.
TEST(SettingsFile, WindowSizeAndMaximized)
{
    struct TCase {
        TSettings Settings;
        QByteArray Bytes;
    };
    const TCase cases[] = {
        {{false, false, false, false, 1200, 1000, false}, "Eindeutig=0\nFenster=1200x1000\n"},
        {{true, false, true, false, 0, 0, true}, "Eindeutig=1\nGleicheWerte=1\nMaximiert=1\n"},
        {{false, false, false, false, 900, 700, true},
         "Eindeutig=0\nFenster=900x700\nMaximiert=1\n"},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(FormatSettings(c.Settings), c.Bytes);
        EXPECT_EQ(ParseSettings(c.Bytes), c.Settings) << c.Bytes.toStdString();
    }
    // Back at the board's size and not maximized, the lines go; foreign
    // lines stay.
    EXPECT_EQ(FormatSettings(TSettings{}, "Fenster=900x700\nFarbe=blau\nMaximiert=1\n"),
              QByteArray("Eindeutig=0\nFarbe=blau\n"));
    for (const char *bad :
         {"Fenster=abc", "Fenster=1200x", "Fenster=x700", "Fenster=-5x700", "Fenster=50x50",
          "Fenster=1200x1000x3", "Fenster=999999x700", "Maximiert=ja"})
        EXPECT_EQ(ParseSettings(bad), TSettings{}) << bad;
    EXPECT_EQ(ParseSettings("Fenster = 1024 x 768\r\n").WindowWidth, 1024);
}

TEST_F(TUniquePoolTest, DamagedSettingsGiveDefaults)
{
    QDir().mkpath(QFileInfo(SettingsFilePath()).path());
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("Eindeutig=ja\n"),
        QByteArray("Eindeutig\n"),
        QByteArray("=1\n"),
        QByteArray("Eindeutig=1\0\xff\xfe", 15),
        QByteArray(20000, 'x') + "\nEindeutig=1\n",
        QByteArray("\x06\x07@@QRT@@\x02\x01", 11),
    };
    for (const QByteArray &bytes : cases) {
        WriteAll(SettingsFilePath(), bytes);
        EXPECT_EQ(LoadSettings(), TSettings{}) << bytes.left(40).toStdString();
    }
    // A folder in place of the file: defaults, and saving fails without
    // harming the folder or the pool beside it.
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    pool.Append(0, "bleibt");
    pool.SavePool();
    QFile::remove(SettingsFilePath());
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    EXPECT_EQ(LoadSettings(), TSettings{});
    EXPECT_FALSE(SaveSettings(TSettings{true}));
    EXPECT_TRUE(QFileInfo(SettingsFilePath()).isDir());
    EXPECT_EQ(ReadAll(Folders.PoolFile()), EncodePool(OneEntry(0, "bleibt")));
}

// The menu bar is written only when hidden; a missing or unreadable line
// means shown.
TEST(SettingsFile, MenuBar)
{
    TSettings hidden;
    hidden.MenuBar = false;
    EXPECT_EQ(FormatSettings(TSettings{}), QByteArray("Eindeutig=0\n"));
    EXPECT_EQ(FormatSettings(hidden), QByteArray("Eindeutig=0\nMenüleiste=0\n"));
    EXPECT_EQ(ParseSettings("Eindeutig=0\nMenüleiste=0\n"), hidden);
    EXPECT_TRUE(ParseSettings("Menüleiste=nein\n").MenuBar);
    EXPECT_TRUE(ParseSettings("Menüleiste=1\n").MenuBar);
    // Shown again: the line goes, foreign lines stay.
    EXPECT_EQ(FormatSettings(TSettings{}, "Menüleiste=0\nFarbe=blau\n"),
              QByteArray("Eindeutig=0\nFarbe=blau\n"));
}
