// SPDX-License-Identifier: GPL-3.0-or-later
// The pools of X-Sudokus, Puzzle-Sudokus and Killer-Sudokus: files of their
// own beside the others, entries that carry the layout, puzzles with one solution under
// their rules, damaged entries dropped; and the kind in the settings file.
#include "Random.h"
#include "Settings.h"
#include "SolutionCounter.h"
#include "SudokuPool.h"
#include "SupplyTestSupport.h"
#include "VariantSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <thread>

namespace
{

// One solution under the rules (counted afresh), givens taken from the
// solution, the solution a full grid by the rules, the current grid the
// givens.
void ExpectVariantPuzzle(const TSudokuFeld &doc, TVariant variant)
{
    EXPECT_EQ(doc.Rules().Variant(), variant);
    EXPECT_EQ(CountToTwo(doc.Rules(), doc.Givens()), unOne);
    ASSERT_TRUE(doc.Solution().IsFull());
    std::array<std::int8_t, MaxSize * MaxSize> solution{};
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y)
            solution[std::size_t(x * MaxSize + y)] = std::int8_t(doc.Solution().GetValue(x, y));
    EXPECT_TRUE(doc.Rules().IsSolutionGrid(solution.data()));
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y)
            if (doc.IsGiven(x, y)) {
                EXPECT_EQ(doc.Givens().GetValue(x, y), doc.Solution().GetValue(x, y));
            }
    EXPECT_TRUE(doc.Current().SameValues(doc.Givens()));
}

} // namespace

TEST(VariantPool, FilesLieBesideTheOthers)
{
    TTempFolders folders;
    EXPECT_EQ(QFileInfo(TSudokuPool::PoolFilePath(XPoolFlavour)).fileName(), "Sudokus_X.sgp");
    EXPECT_EQ(QFileInfo(TSudokuPool::BackupFilePath(XPoolFlavour)).fileName(), "Sudokus_X.~sgp");
    EXPECT_EQ(QFileInfo(TSudokuPool::SeedFilePath(XPoolFlavour)).fileName(), "QRT1_X.sgp");
    EXPECT_EQ(QFileInfo(TSudokuPool::PoolFilePath(JigsawPoolFlavour)).fileName(),
              "Sudokus_Puzzle.sgp");
    EXPECT_EQ(QFileInfo(TSudokuPool::SeedFilePath(JigsawPoolFlavour)).fileName(),
              "QRT1_Puzzle.sgp");
    EXPECT_EQ(QFileInfo(TSudokuPool::PoolFilePath(JigsawPoolFlavour)).path(),
              QFileInfo(folders.PoolFile()).path());
    EXPECT_EQ(QFileInfo(TSudokuPool::PoolFilePath(KillerPoolFlavour)).fileName(),
              "Sudokus_Killer.sgp");
    EXPECT_EQ(QFileInfo(TSudokuPool::BackupFilePath(KillerPoolFlavour)).fileName(),
              "Sudokus_Killer.~sgp");
    EXPECT_EQ(QFileInfo(TSudokuPool::SeedFilePath(KillerPoolFlavour)).fileName(),
              "QRT1_Killer.sgp");
    EXPECT_EQ(VariantPoolFlavour(TVariant::Killer), &KillerPoolFlavour);
    EXPECT_EQ(VariantPoolFlavour(TVariant::X), &XPoolFlavour);
    EXPECT_EQ(VariantPoolFlavour(TVariant::Jigsaw), &JigsawPoolFlavour);
    EXPECT_EQ(VariantPoolFlavour(TVariant::Classic), nullptr);
}

TEST(VariantPool, FillSaveLoadAndTake)
{
    TTempFolders folders;
    for (const TPoolFlavour *flavour : {&XPoolFlavour, &JigsawPoolFlavour, &KillerPoolFlavour}) {
        SCOPED_TRACE(flavour->FileName);
        {
            TSudokuPool pool{TSudokuPool::TEmpty{}, *flavour};
            // Only the 9 x 9 kinds are filled here; the rest stand full.
            for (int q = LevelCount; q < PoolKindCount; ++q)
                pool.Append(q, "x");
            pool.FillTo(1);
            EXPECT_EQ(pool.SaveCount(), 1);
            for (int level = 0; level < LevelCount; ++level) {
                const auto entries = pool.Entries(level);
                ASSERT_EQ(entries.size(), 1u);
                // Givens, a blank, the layout.
                EXPECT_EQ(entries[0].find(' '), 81u);
                const std::string layout = entries[0].substr(82);
                if (flavour->Variant == TVariant::X)
                    EXPECT_EQ(layout, "x");
                else if (flavour->Variant == TVariant::Killer)
                    EXPECT_EQ(layout.substr(0, 2), "k:");
                else
                    EXPECT_EQ(layout.substr(0, 2), "j:");
            }
        } // the release saves the file
        EXPECT_FALSE(QFile::exists(folders.PoolFile()));
        TSudokuPool loaded{*flavour};
        for (int level = 0; level < LevelCount; ++level) {
            auto doc = loaded.Take(0, level);
            ASSERT_TRUE(doc);
            ExpectVariantPuzzle(*doc, flavour->Variant);
            EXPECT_EQ(loaded.Count(level), 0);
        }
        // A damaged entry is dropped, and the puzzle made on the spot.
        loaded.Append(0, "kaputt");
        loaded.Append(0, std::string(81, '_') + " j:AAA");
        // Cages of one cell whose sums no value reaches.
        std::string badCages = std::string(81, '_') + " k:";
        for (int c = 1; c <= 81; ++c)
            badCages += std::to_string(c) + (c < 81 ? "," : "/");
        for (int c = 1; c <= 81; ++c)
            badCages += std::string(c == 1 ? "" : ",") + "10";
        loaded.Append(0, badCages);
        for (int i = 0; i < 3; ++i) {
            auto doc = loaded.Take(0, 0);
            ASSERT_TRUE(doc);
            ExpectVariantPuzzle(*doc, flavour->Variant);
        }
        EXPECT_EQ(loaded.Count(0), 0);
        loaded.StopFilling();
    }
}

// The window takes its puzzles on a thread of its own; closing ends the
// filling, which cancels a take in progress without losing its entry.
TEST(VariantPool, TakeOnAnotherThreadAndItsCancel)
{
    TTempFolders folders;
    TSudokuPool pool{TSudokuPool::TEmpty{}, XPoolFlavour};
    pool.SetSaving(false);
    TSudokuFeld made(0);
    ASSERT_EQ(made.GenerateVariantByTechnique(TVariant::X, 1), srSolved);
    pool.Append(1, VariantEntry(made));
    std::unique_ptr<TSudokuFeld> taken;
    std::thread([&] { taken = pool.Take(0, 1); }).join();
    // What the take leaves to this thread (the generator) is done here.
    QCoreApplication::processEvents();
    ASSERT_TRUE(taken);
    ExpectVariantPuzzle(*taken, TVariant::X);
    EXPECT_EQ(taken->Givens().FilledCount(), made.Givens().FilledCount());
    EXPECT_EQ(pool.Count(1), 0);
    pool.Append(1, VariantEntry(made));
    pool.StopFilling();
    EXPECT_EQ(pool.Take(0, 1), nullptr);
    EXPECT_EQ(pool.Count(1), 1);
    EXPECT_EQ(pool.Take(0, 2), nullptr); // nor made on the spot
}

TEST(VariantPool, KillerEntriesCarryTheCages)
{
    SetRandomSeed(12);
    TSudokuFeld made(0);
    ASSERT_EQ(made.GenerateVariantByTechnique(TVariant::Killer, 2), srSolved);
    ClearRandomSeed();
    ExpectVariantPuzzle(made, TVariant::Killer);
    const std::string entry = VariantEntry(made);
    EXPECT_EQ(entry.substr(0, 84), std::string(81, '_') + " k:");
    TSudokuFeld back(0);
    ASSERT_TRUE(FromVariantEntry(0, entry, back));
    EXPECT_EQ(back.Rules(), made.Rules());
    EXPECT_TRUE(back.Solution().SameValues(made.Solution()));
}

TEST(VariantPool, EntriesReadBackExactly)
{
    for (const TRules &rules : {TRules::XSudoku(1), RandomJigsaw(0, 99), RandomJigsaw(1, 4)}) {
        SCOPED_TRACE(rules.LayoutText());
        TSudokuFeld made(rules.SizeIndex());
        made.SetRules(rules);
        SetRandomSeed(8);
        ASSERT_EQ(made.GenerateByTechnique(1), srSolved);
        ClearRandomSeed();
        ExpectVariantPuzzle(made, rules.Variant());
        const std::string entry = VariantEntry(made);
        TSudokuFeld back(rules.SizeIndex());
        ASSERT_TRUE(FromVariantEntry(rules.SizeIndex(), entry, back));
        EXPECT_EQ(back.Rules(), rules);
        EXPECT_TRUE(back.Givens().SameValues(made.Givens()));
        EXPECT_TRUE(back.Solution().SameValues(made.Solution()));
        // Wrong size, wrong layout, givens with two solutions: refused, the
        // document untouched.
        const TSizeIndex other = rules.SizeIndex() == 0 ? 1 : 0;
        TSudokuFeld untouched(other);
        EXPECT_FALSE(FromVariantEntry(other, entry, untouched));
        EXPECT_FALSE(FromVariantEntry(rules.SizeIndex(), entry + "A", back));
        std::string few = entry;
        few.replace(0, 40, std::string(40, '_'));
        EXPECT_FALSE(FromVariantEntry(rules.SizeIndex(), few, back));
        EXPECT_TRUE(back.Givens().SameValues(made.Givens()));
    }
}

// The kind is written only when it is not "Klassisch".
TEST(SettingsFile, Variant)
{
    TSettings x;
    x.Variant = 1;
    TSettings jigsaw;
    jigsaw.Variant = 2;
    TSettings killer;
    killer.Variant = 3;
    EXPECT_EQ(FormatSettings(TSettings{}), QByteArray("Eindeutig=0\n"));
    EXPECT_EQ(FormatSettings(x), QByteArray("Eindeutig=0\nVariante=x\n"));
    EXPECT_EQ(FormatSettings(jigsaw), QByteArray("Eindeutig=0\nVariante=puzzle\n"));
    EXPECT_EQ(ParseSettings("Eindeutig=0\nVariante=x\n"), x);
    EXPECT_EQ(ParseSettings("Variante=puzzle\n"), jigsaw);
    EXPECT_EQ(FormatSettings(killer), QByteArray("Eindeutig=0\nVariante=killer\n"));
    EXPECT_EQ(ParseSettings("Variante=killer\n"), killer);
    // Unknown kinds keep the default; back to classic, the line goes.
    EXPECT_EQ(ParseSettings("Variante=samurai\n"), TSettings{});
    EXPECT_EQ(FormatSettings(TSettings{}, "Variante=x\nFarbe=blau\n"),
              QByteArray("Eindeutig=0\nFarbe=blau\n"));
}
