// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppInfo.h"
#include "SudokuBasics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The cases show that ValueToText gives empty text for a value outside 1 to the size (0, -1, 13 at
// size index 1, 10 at size index 0), and otherwise a number or, with Letters, a letter counted
// from A.
TEST(ValueTexts, ValueToText)
{
    struct Case {
        int size;
        bool letters;
        int value;
        const char *text;
    } cases[] = {
        {0, false, 10, ""}, {1, false, 10, "10"}, {1, true, 10, "J"},   {2, true, 16, "P"},
        {0, true, 1, "A"},  {0, false, 9, "9"},   {2, false, 16, "16"}, {0, false, 0, ""},
        {1, true, 0, ""},   {2, false, -1, ""},   {1, true, 13, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValueToText(c.size, c.letters, c.value), c.text)
            << c.size << " " << c.letters << " " << c.value;
}

// TextToValue gives 0 for any text it rejects: a value above the size, a leading zero such as
// "01", a lowercase letter, two letters, or a letter past the size.
TEST(ValueTexts, TextToValue)
{
    struct Case {
        int size;
        const char *text;
        int value;
    } cases[] = {
        {1, "10", 10}, {0, "10", 0}, {1, "1", 1},  {2, "P", 16}, {0, "J", 0},
        {0, "a", 0},   {0, "I", 9},  {1, "L", 12}, {1, "M", 0},  {2, "16", 16},
        {2, "17", 0},  {2, "01", 0}, {2, "AB", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToValue(c.size, c.text), c.value) << c.size << " " << c.text;
    // The empty mark, "0" and empty text all read as 0 at every size index.
    for (int s = 0; s < SizeCount; ++s) {
        EXPECT_EQ(TextToValue(s, "_"), 0);
        EXPECT_EQ(TextToValue(s, "0"), 0);
        EXPECT_EQ(TextToValue(s, ""), 0);
    }
}

TEST(Sizes, TablesAndNames)
{
    TSizeList list{{"x", 7}};
    // The entry already in the list is gone afterwards, so FillSizeList replaces the contents
    // rather than appending.
    FillSizeList(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (std::pair<std::string, int>{"9 \u00d7 9", 0}));
    EXPECT_EQ(list[1], (std::pair<std::string, int>{"12 \u00d7 12", 1}));
    EXPECT_EQ(list[2], (std::pair<std::string, int>{"16 \u00d7 16", 2}));
    EXPECT_EQ(LevelCaption(0, 2), "27 Felder (Mittel)");
    EXPECT_EQ(LevelCaption(2, 4), "67 Felder (Sehr schwer)");
    for (int s = 0; s < SizeCount; ++s)
        EXPECT_EQ(CellCounts[s], SizeOf(s) * SizeOf(s));
}

TEST(AppInfo, TitleAndHelpers)
{
    EXPECT_EQ(AppVersion, "1.01");
    EXPECT_EQ(AppTitle, "Kvell`s Sudoku-Generator 1.01");
    EXPECT_EQ(ZeroPad(1, 2), "01");
    EXPECT_EQ(ZeroPad(123, 2), "123");
    EXPECT_EQ(CharAt("", 1), '\0');
    EXPECT_EQ(CharAt("abc", 0), '\0');
    EXPECT_EQ(CharAt("abc", 3), 'c');
    EXPECT_EQ(CharAt("abc", 4), '\0');
    EXPECT_EQ(IncludeBackslash(""), "/");
    EXPECT_EQ(IncludeBackslash("/home/a/"), "/home/a/");
    EXPECT_EQ(IncludeBackslash("/home/a"), "/home/a/");
}

// Each test gets its own empty temporary folder, named from the run's random seed and the test
// name so that runs do not collide; remove_all first clears anything left behind by an earlier
// run.
class PrintedIdTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("qrt-id-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        folder = dir.string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A file named after an id marks that id as taken, and NewPrintedId then skips it.
    void Touch(const std::string &id) { std::ofstream(folder + id + ".qrt") << "x"; }

    std::filesystem::path dir;
    std::string folder;
};

TEST_F(PrintedIdTest, Examples)
{
    // The clock is passed in, so the id depends only on the returned time and on the files already
    // in the folder; the last character starts at 0.
    EXPECT_EQ(NewPrintedId(folder, [] { return TLocalDateTime{2006, 1, 2, 0, 0, 10}; }),
              "002000A0");
    EXPECT_EQ(NewPrintedId(folder, [] { return TLocalDateTime{2007, 3, 15, 14, 30, 5}; }),
              "36CCBED0");
    // From 11 August 2011 on the base has eight digits.
    EXPECT_EQ(NewPrintedId(folder, [] { return TLocalDateTime{2011, 8, 11, 0, 0, 0}; }).size(), 9u);
    EXPECT_EQ(NewPrintedId(folder, [] { return TLocalDateTime{2011, 8, 10, 23, 59, 59}; }).size(),
              8u);
}

TEST_F(PrintedIdTest, SameSecondCountsUpThenWaitsForNextSecond)
{
    int calls = 0;
    auto clock = [&] {
        ++calls;
        // The first two calls report one second and every later call the next, so the test can see
        // whether NewPrintedId asks the clock again.
        return TLocalDateTime{2006, 1, 2, 0, 0, calls <= 2 ? 10 : 11};
    };
    for (const char *last : {"0", "1", "2", "3"}) {
        // Reset so that each id is drawn within the same second; each taken id moves the last
        // digit up by one.
        calls = 0;
        const std::string id = NewPrintedId(folder, clock);
        EXPECT_EQ(id, std::string("002000A") + last);
        Touch(id);
    }
    // With all sixteen last digits taken, the only way out is the next second, which gives a new
    // base ending in 0 and needs at least a second clock call.
    for (int d = 4; d < 16; ++d)
        Touch(std::string("002000A") + "0123456789ABCDEF"[d]);
    calls = 0;
    EXPECT_EQ(NewPrintedId(folder, clock), "002000B0");
    EXPECT_GE(calls, 2);
}

TEST_F(PrintedIdTest, InitFoldersCreatesPrintedFolder)
{
    // Both folders get a trailing slash, Sudokus and Gedruckte are placed under the documents
    // folder, and the printed folder exists on disk afterwards.
    InitAppFolders(folder + "exe", folder + "Docs");
    EXPECT_EQ(AppFolders().ExeFolder, folder + "exe/");
    EXPECT_EQ(AppFolders().SudokusFolder, folder + "Docs/Sudokus/");
    EXPECT_EQ(AppFolders().PrintedFolder, folder + "Docs/Sudokus/Gedruckte/");
    EXPECT_TRUE(std::filesystem::is_directory(AppFolders().PrintedFolder));
    SetDataFolder(folder + "share/K+T Kvell", "QTR");
    EXPECT_EQ(AppFolders().DataFolder, folder + "share/K+T Kvell/QTR/");
}
