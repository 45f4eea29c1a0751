// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle document: play operations, notes, and the text, stream and file
// forms.
#include "AppInfo.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

TSudokuFeld SamplePuzzle(TSizeIndex size)
{
    const char *files[] = {"9x9-top95.txt", "12x12-solo-basic.txt", "16x16-solo-basic.txt"};
    // Takes the first line of the sample file for the size; at(0) throws if the file gives no
    // line.
    return TSudokuFeld::CreateFromText(size, ReadLines(files[size], 1).at(0));
}

// Supplies dir, File, Read and Write from TTempDirTest for the file tests.
class TempDir : public TTempDirTest
{
};

} // namespace

TEST(Document, CreateFromTextAndCopy)
{
    TSudokuFeld doc = SamplePuzzle(1);
    EXPECT_TRUE(doc.Current().SameValues(doc.Givens()));
    EXPECT_TRUE(IsValidSolution(doc.Solution()));
    doc.ToggleNote(3, 3, 2);
    doc.FID = "ABC";
    // The copy keeps givens, solution, size and box shape but not the notes or FID. A 12 x 12
    // puzzle has boxes 3 across and 4 down.
    TSudokuFeld copy = TSudokuFeld::CreateCopy(doc);
    EXPECT_TRUE(copy.Givens().SameValues(doc.Givens()));
    EXPECT_TRUE(copy.Solution().SameValues(doc.Solution()));
    EXPECT_FALSE(copy.HasNotes());
    EXPECT_TRUE(copy.FID.empty());
    EXPECT_EQ(copy.FSize, 12);
    EXPECT_EQ(copy.FBoxesAcross, 3);
    EXPECT_EQ(copy.FBoxesDown, 4);
}

TEST(Document, WrongSolvedAndRestart)
{
    TSudokuFeld doc = SamplePuzzle(0);
    // Finds the first non-given cell, scanning column by column.
    int ex = -1, ey = -1;
    for (int x = 0; x < 9 && ex < 0; ++x)
        for (int y = 0; y < 9 && ex < 0; ++y)
            if (!doc.IsGiven(x, y)) {
                ex = x;
                ey = y;
            }
    EXPECT_FALSE(doc.IsWrong(ex, ey));
    const int right = doc.GetSolutionValue(ex, ey);
    // right % 9 + 1 always differs from right: 9 becomes 1 and 4 becomes 5.
    doc.SetValue(ex, ey, right % 9 + 1);
    EXPECT_TRUE(doc.IsWrong(ex, ey));
    doc.SetValue(ex, ey, right);
    EXPECT_FALSE(doc.IsWrong(ex, ey));
    EXPECT_FALSE(doc.IsSolved());
    doc.ShowSolution();
    EXPECT_TRUE(doc.IsSolved());
    doc.Restart();
    EXPECT_TRUE(doc.Current().SameValues(doc.Givens()));
}

TEST(Document, Notes)
{
    TSudokuFeld doc(0);
    doc.ClearAll();
    doc.ToggleNote(4, 4, 3);
    // Toggling the same note twice removes it, so the document has no notes again.
    doc.ToggleNote(4, 4, 3);
    EXPECT_FALSE(doc.HasNotes());
    doc.ToggleNote(4, 4, 3);
    doc.ToggleNote(4, 4, 7);
    doc.ToggleNote(5, 5, 1);
    // Notes 3 and 7 read as the letters C and G; toggling value 0 clears every note in the cell.
    EXPECT_EQ(doc.GetNotesText(4, 4), "CG");
    doc.ToggleNote(4, 4, 0);
    EXPECT_EQ(doc.GetNotesText(4, 4), "");
    EXPECT_EQ(doc.GetNotesText(5, 5), "A");

    // RemoveNoteFromPeers touches the 21 cells of row, column and box only.
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            doc.ToggleNote(x, y, 5);
            doc.ToggleNote(x, y, 6);
        }
    doc.RemoveNoteFromPeers(4, 4, 5);
    int without = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            // Counts the cells that lost note 5. The 21 are the cell itself, 8 others in its row,
            // 8 in its column and the 4 box cells outside both. Note 6 must survive everywhere.
            without += !(doc.GetNotes(x, y) & Bits({5}));
            EXPECT_TRUE(doc.GetNotes(x, y) & Bits({6}));
        }
    EXPECT_EQ(without, 21);

    int column, row;
    TSudokuFeld d12(1);
    // The expected positions fit notes laid out row by row, four across at 12 x 12 and three
    // across at 9 x 9: L is value 12, index 11, giving (3, 2); E is value 5, index 4, giving (1,
    // 1).
    d12.GetNotePosition("L", column, row);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 2);
    doc.GetNotePosition("E", column, row);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 1);
}

TEST(Document, CellTexts)
{
    TSudokuFeld doc(0);
    doc.ClearAll();
    doc.Givens().SetValue(0, 0, 5);
    doc.SetValue(0, 0, 5);
    // A given cell reads "!" followed by its letter, so 5 is "!E".
    EXPECT_EQ(doc.GetCellText(0, 0), "!E");
    // An empty cell with candidates 1, 4, 7.
    TSudokuFeld e(0);
    e.ClearAll();
    int column = 3;
    for (int v : {2, 3, 5, 6, 8, 9})
        e.SetValue(column++, 1, v); // row 1 holds them
    // (0,0) is not in row 1 and its box shares no filled cell, so only the "?_" prefix is fixed.
    EXPECT_EQ(e.GetCellText(0, 0).substr(0, 2), "?_");
    EXPECT_EQ(e.GetPossibleText(true, 0, 1), "ADG");
    EXPECT_EQ(e.GetPossibleText(false, 0, 1), "147");
    EXPECT_EQ(e.GetCellText(0, 1), "?_ADG");
    EXPECT_EQ(e.GetPossibleText(true, 8, 1), "");
    // A filled cell that is not a given reads "?" and its letter, and has no possible text.
    EXPECT_EQ(e.GetCellText(8, 1), "?I");

    TSudokuFeld d16(2);
    d16.ClearAll();
    d16.Givens().SetValue(3, 3, 16);
    d16.SetValue(3, 3, 16);
    d16.SetValue(4, 4, 12);
    // At 16 x 16 the letters run to P for 16; L is 12.
    EXPECT_EQ(d16.GetCellText(3, 3), "!P");
    EXPECT_EQ(d16.GetCellText(4, 4), "?L");
    EXPECT_EQ(d16.ValueText(false, 12), "12");
    EXPECT_EQ(d16.ValueText(false, 0), "_");
}

TEST(Document, FinishInputRebuildsCandidates)
{
    TSudokuFeld doc(0);
    doc.ClearAll();
    doc.SetValue(0, 0, 1);
    doc.SetValue(1, 1, 2);
    doc.TakeCurrentAsGivens();
    doc.CountSolutions();
    doc.FinishInput();
    EXPECT_TRUE(doc.Current().SameValues(doc.Givens()));
    EXPECT_EQ(doc.Current().FilledCount(), 2);
    // After FinishInput the candidates at (2,2) come from the two values in its box, 1 and 2,
    // leaving 3 to 9.
    EXPECT_EQ(doc.GetPossibleText(false, 2, 2), "3456789");
}

TEST(PuzzleText, GetAndSet)
{
    TSudokuFeld doc(0);
    doc.ClearAll();
    doc.SetValue(1, 0, 3);
    const std::string text = doc.GetAsText();
    EXPECT_EQ(text.size(), 81u);
    // SetValue(1, 0, 3) lands at index 1 * 9 + 0 = 9 in the column-ordered text, as C.
    EXPECT_EQ(text[9], 'C');
    EXPECT_EQ(std::count(text.begin(), text.end(), '_'), 80);

    std::string t80(80, '_');
    t80[0] = 'A';
    // An 80-character text fills from the start and leaves the last cell empty.
    doc.SetFromText(t80 + "");
    EXPECT_EQ(doc.GetValue(0, 0), 1);
    EXPECT_EQ(doc.GetValue(8, 8), 0);
    std::string t82 = std::string(81, 'A') + "B";
    // The 82nd character is not used; (8,8) holds A, which is 1.
    doc.SetFromText(t82);
    EXPECT_EQ(doc.GetValue(8, 8), 1);
    doc.SetFromText("a5");
    // Lowercase 'a' sets nothing, so (0,0) stays empty while '5' fills the second cell.
    EXPECT_EQ(doc.GetValue(0, 0), 0);
    EXPECT_EQ(doc.GetValue(0, 1), 5); // digits 1-9 are accepted
    EXPECT_EQ(doc.FilledCount(), 1);

    const TSudokuFeld p = SamplePuzzle(2);
    TSudokuFeld back = TSudokuFeld::CreateFromText(2, p.GetAsText());
    EXPECT_TRUE(back.Givens().SameValues(p.Givens()));
    EXPECT_TRUE(back.Solution().SameValues(p.Solution()));
}

TEST(DocumentStream, SizesAndRoundTrip)
{
    // 16 bytes per cell: 81, 144 and 256 cells.
    const std::size_t sizes[] = {1296, 2304, 4096};
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        TSudokuFeld doc = SamplePuzzle(s);
        doc.SetValue(0, 0, doc.GetSolutionValue(0, 0));
        // A note of value FSize sets bit FSize of the notes mask, checked below as 1u << FSize.
        doc.ToggleNote(1, 1, doc.FSize);
        const std::string bytes = StreamOf(doc);
        EXPECT_EQ(bytes.size(), sizes[s]);
        TSudokuFeld back(s);
        std::istringstream in(bytes);
        ASSERT_TRUE(back.LoadFromStream(in));
        EXPECT_EQ(StreamOf(back), bytes);
        EXPECT_EQ(back.GetNotes(1, 1), 1u << doc.FSize);
        // Candidates come out rebuilt from the values.
        TSudokuField rebuilt = back.Current();
        rebuilt.RecomputeCandidates();
        EXPECT_EQ(rebuilt.GetCandidates(5, 5), back.Current().GetCandidates(5, 5));

        // A short stream changes nothing.
        std::istringstream cut(bytes.substr(0, bytes.size() - 1));
        TSudokuFeld other = SamplePuzzle(s);
        const std::string before = StreamOf(other);
        EXPECT_FALSE(other.LoadFromStream(cut));
        EXPECT_EQ(StreamOf(other), before);
    }
}

TEST_F(TempDir, FileRoundTripIntoOtherSize)
{
    TSudokuFeld doc = SamplePuzzle(0);
    doc.ToggleNote(2, 3, 4);
    ASSERT_TRUE(doc.SaveToFile(File("a.qrt")));
    const std::string bytes = Read(File("a.qrt"));
    // One size byte, 0 for 9 x 9, followed by the 1296-byte stream.
    ASSERT_EQ(bytes.size(), 1297u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes.substr(1), StreamOf(doc));

    TSudokuFeld loaded = SamplePuzzle(2);
    loaded.FID = "KEEP";
    // Loading into a 16 x 16 document switches it to 9 x 9 but keeps its FID.
    ASSERT_TRUE(loaded.LoadFromFile(File("a.qrt")));
    EXPECT_EQ(loaded.FSizeIndex, 0);
    EXPECT_EQ(loaded.FSize, 9);
    EXPECT_EQ(loaded.FID, "KEEP");
    EXPECT_EQ(StreamOf(loaded), StreamOf(doc));
    EXPECT_EQ(loaded.GetNotesText(2, 3), "D");
    // No stray temporary files are left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TempDir, DamagedFilesAreRefusedAndChangeNothing)
{
    TSudokuFeld good = SamplePuzzle(1);
    ASSERT_TRUE(good.SaveToFile(File("good.qrt")));
    const std::string bytes = Read(File("good.qrt"));

    std::vector<std::pair<std::string, std::string>> damaged = {
        {"empty", ""},
        {"size byte 3", std::string(1, '\3') + bytes.substr(1)},
        {"size byte says 9x9", std::string(1, '\0') + bytes.substr(1)},
        {"one byte more", bytes + "x"},
        {"huge", bytes + std::string(1 << 20, '\0')},
    };
    std::string value = bytes;
    // Offset 1 + 4 * 5 is the fifth word of the givens, cell (0,5); 13 is beyond a 12 x 12 puzzle.
    value[1 + 4 * 5] = 13; // a given of 13 in a 12 x 12 puzzle
    damaged.emplace_back("value 13", value);
    std::string negative = bytes;
    // Sets the fourth byte of the first word of the current grid; the words are written low byte
    // first, as in PutCell, so this word reads as negative.
    negative[1 + 4 * 144 + 3] = '\xff'; // a negative value in the current grid
    damaged.emplace_back("negative", negative);
    std::string note = bytes;
    // The notes begin after three grids of 4-byte words (12 * 144 bytes). Byte 1 sets bit 0, and
    // 0x20 in the second byte sets bit 8 + 5 = 13; a 12 x 12 note uses bits 1 to 12.
    note[1 + 12 * 144] = 1; // note bit 0
    damaged.emplace_back("note bit 0", note);
    std::string highNote = bytes;
    highNote[1 + 12 * 144 + 1] = 0x20; // note bit 13
    damaged.emplace_back("note bit 13", highNote);
    // Truncations every 37 bytes, from the empty file upward.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 37)
        damaged.emplace_back("cut at " + std::to_string(cut), bytes.substr(0, cut));

    for (const auto &[what, content] : damaged) {
        Write(File("bad.qrt"), content);
        TSudokuFeld doc = SamplePuzzle(2);
        // The note makes the state before the failed load distinct, so any partial change shows in
        // the stream.
        doc.ToggleNote(1, 1, 1);
        const std::string before = StreamOf(doc);
        EXPECT_FALSE(doc.LoadFromFile(File("bad.qrt"))) << what;
        EXPECT_EQ(doc.FSizeIndex, 2) << what;
        EXPECT_EQ(StreamOf(doc), before) << what;
    }
    TSudokuFeld doc(0);
    EXPECT_FALSE(doc.LoadFromFile(File("missing.qrt")));
    EXPECT_FALSE(doc.LoadFromFile(dir.string())); // a folder
}

TEST_F(TempDir, FailedSaveKeepsExistingFile)
{
    TSudokuFeld doc = SamplePuzzle(0);
    // The folder does not exist, so the save must fail.
    EXPECT_FALSE(doc.SaveToFile(File("no/such/folder/x.qrt")));
    ASSERT_TRUE(doc.SaveToFile(File("keep.qrt")));
    const std::string before = Read(File("keep.qrt"));
    // Writing over a folder fails; an existing file beside it is untouched.
    fs::create_directories(dir / "folder.qrt");
    // A folder stands where the file would go, so the save fails and keep.qrt must keep its bytes.
    EXPECT_FALSE(SamplePuzzle(1).SaveToFile(File("folder.qrt")));
    EXPECT_EQ(Read(File("keep.qrt")), before);
}

TEST_F(TempDir, SaveAsPrintedStoresUnderNewId)
{
    // Both folders point into the temporary directory, so the printed file is written there.
    InitAppFolders(dir.string(), dir.string());
    TSudokuFeld doc = SamplePuzzle(0);
    ASSERT_TRUE(doc.SaveAsPrinted());
    ASSERT_FALSE(doc.FID.empty());
    const std::string file = AppFolders().PrintedFolder + doc.FID + ".qrt";
    ASSERT_TRUE(fs::exists(file));
    TSudokuFeld second = SamplePuzzle(0);
    second.SaveAsPrinted();
    // Each save as printed gets a fresh FID.
    EXPECT_NE(second.FID, doc.FID);
    TSudokuFeld back(1);
    ASSERT_TRUE(back.LoadFromFile(file));
    EXPECT_EQ(StreamOf(back), StreamOf(doc));
}

namespace
{

// Word I (X * N + Y) of part Part (0 givens, 1 current, 2 solution) of a
// puzzle file image.
void PutCell(std::string &image, int n, int part, int x, int y, int v)
{
    // Skips the size byte, then 4 bytes per word, with word index part * n * n + x * n + y. For n
    // = 12, part 2, x = 1, y = 0 that gives 1 + 4 * 300 = 1201. The value goes in the low byte and
    // the other three bytes are zeroed.
    const std::size_t at = 1 + 4 * std::size_t(part * n * n + x * n + y);
    image[at] = char(v);
    image[at + 1] = image[at + 2] = image[at + 3] = 0;
}

// Any given cell and an empty one.
void FindCells(const TSudokuFeld &doc, int &gx, int &gy, int &ex, int &ey)
{
    // -1 remains where no such cell exists; the scan keeps the first given and the first non-given
    // in column order.
    gx = gy = ex = ey = -1;
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y) {
            if (doc.IsGiven(x, y) && gx < 0)
                gx = x, gy = y;
            if (!doc.IsGiven(x, y) && ex < 0)
                ex = x, ey = y;
        }
}

} // namespace

TEST(PuzzleFileCheck, GridsThatDisagreeAreMendedOrRefused)
{
    // A 12 x 12 puzzle with one solution, an entry of the player and a note.
    TSudokuFeld good = SamplePuzzle(1);
    ASSERT_TRUE(IsValidSolution(good.Solution()));
    int gx, gy, ex, ey;
    FindCells(good, gx, gy, ex, ey);
    good.SetValue(ex, ey, good.GetSolutionValue(ex, ey));
    // The note goes in row 0 in a column other than ex, so it never sits in the cell of the entry.
    good.ToggleNote(ex == 0 ? 1 : 0, 0, 3);
    const int n = good.FSize;
    std::string image(1, char(good.FSizeIndex));
    image += StreamOf(good);
    // given % n + 1 never equals given.
    const int given = good.GetSolutionValue(gx, gy), other = given % n + 1;
    // A value of the solution moved to another place of its row: the grid
    // stays complete but breaks the rules.
    const int ox = (ex + 1) % n;

    struct TCase {
        const char *What;
        std::function<void(std::string &)> Damage;
        TPuzzleLoad Outcome;
    };
    const TCase cases[] = {
        {"as saved", [](std::string &) {}, TPuzzleLoad::Ok},
        {"solution all empty",
         [&](std::string &b) {
             for (int x = 0; x < n; ++x)
                 for (int y = 0; y < n; ++y)
                     PutCell(b, n, 2, x, y, 0);
         },
         TPuzzleLoad::Repaired},
        {"solution differs at a given", [&](std::string &b) { PutCell(b, n, 2, gx, gy, other); },
         TPuzzleLoad::Repaired},
        {"solution breaks the rules",
         [&](std::string &b) { PutCell(b, n, 2, ox, ey, good.GetSolutionValue(ex, ey)); },
         TPuzzleLoad::Repaired},
        {"solution with a hole", [&](std::string &b) { PutCell(b, n, 2, ex, ey, 0); },
         TPuzzleLoad::Repaired},
        {"current lost a given", [&](std::string &b) { PutCell(b, n, 1, gx, gy, 0); },
         TPuzzleLoad::Repaired},
        {"current overwrote a given", [&](std::string &b) { PutCell(b, n, 1, gx, gy, other); },
         TPuzzleLoad::Repaired},
        {"givens clash",
         [&](std::string &b) {
             // The given's value once more in its column, as a given.
             const int y = (gy + 1) % n;
             PutCell(b, n, 0, gx, y, given);
             PutCell(b, n, 1, gx, y, given);
         },
         TPuzzleLoad::NotPuzzleFile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        std::string bytes = image;
        c.Damage(bytes);
        // The in-memory classification and the load must agree on every damaged image.
        EXPECT_EQ(ClassifyPuzzleFileImage(bytes), c.Outcome);
        // Loads into a 9 x 9 document; a refused image must leave it unchanged.
        TSudokuFeld doc = SamplePuzzle(0);
        const std::string before = StreamOf(doc);
        TPuzzleLoad outcome = TPuzzleLoad::Unreadable;
        EXPECT_EQ(doc.LoadFromFileImage(bytes, outcome), PuzzleLoaded(c.Outcome));
        EXPECT_EQ(outcome, c.Outcome);
        if (!PuzzleLoaded(outcome)) {
            EXPECT_EQ(StreamOf(doc), before);
            continue;
        }
        if (outcome == TPuzzleLoad::Ok) {
            // An Ok load must write back exactly the bytes it read.
            EXPECT_EQ(std::string(1, char(doc.FSizeIndex)) + StreamOf(doc), bytes);
        }
        // Givens, the player's entry and the notes as stored; the solution is
        // the puzzle's one solution; "Lösen" keeps every given.
        EXPECT_TRUE(doc.Givens().SameValues(good.Givens()));
        EXPECT_TRUE(doc.Solution().SameValues(good.Solution()));
        EXPECT_EQ(doc.GetValue(ex, ey), good.GetValue(ex, ey));
        EXPECT_EQ(doc.GetNotes(ex == 0 ? 1 : 0, 0), 1u << 3);
        EXPECT_EQ(doc.GetValue(gx, gy), given);
        EXPECT_FALSE(doc.IsWrong(gx, gy));
        doc.ShowSolution();
        EXPECT_TRUE(doc.IsSolved());
        EXPECT_EQ(doc.GetValue(gx, gy), given);
    }

    // Givens with several solutions: one of them becomes the solution.
    TSudokuFeld few = TSudokuFeld::CreateFromText(2, "ABC");
    few.Solution().Clear();
    std::string fewImage(1, char(2));
    fewImage += StreamOf(few);
    TSudokuFeld loaded(0);
    TPuzzleLoad outcome;
    ASSERT_TRUE(loaded.LoadFromFileImage(fewImage, outcome));
    EXPECT_EQ(outcome, TPuzzleLoad::Repaired);
    EXPECT_TRUE(IsValidSolution(loaded.Solution()));
    EXPECT_EQ(loaded.GetSolutionValue(0, 2), 3);
}

TEST_F(TempDir, AFailedLoadSaysWhy)
{
    TSudokuFeld good = SamplePuzzle(0);
    ASSERT_TRUE(good.SaveToFile(File("good.qrt")));
    // A size byte of 1 and four more bytes, too short for any puzzle.
    Write(File("short.qrt"), "\1kurz");
    // 5000 bytes is more than the largest image, 1 + 4096 bytes, so this file counts as too large.
    Write(File("large.qrt"), std::string(5000, '\0'));
    // A named pipe, which the loader must report as not a regular file.
    ASSERT_EQ(::mkfifo(File("fifo.qrt").c_str(), 0600), 0);
    fs::create_directories(dir / "Ordner.qrt");

    struct TCase {
        std::string Name;
        TPuzzleLoad Outcome;
        const char *Text;
    };
    std::vector<TCase> cases = {
        {"good.qrt", TPuzzleLoad::Ok, ""},
        {"short.qrt", TPuzzleLoad::NotPuzzleFile, "Die Datei ist keine Sudoku-Datei."},
        {"large.qrt", TPuzzleLoad::TooLarge, "Die Datei ist zu groß."},
        {"Ordner.qrt", TPuzzleLoad::Folder, "Das ist ein Ordner."},
        {"fifo.qrt", TPuzzleLoad::NotRegular, "Das ist keine gewöhnliche Datei."},
        {"missing.qrt", TPuzzleLoad::NotFound, "Die Datei gibt es nicht."},
    };
    // Root reads every file: the permission case needs another user.
    if (::geteuid() != 0) {
        Write(File("secret.qrt"), Read(File("good.qrt")));
        fs::permissions(File("secret.qrt"), fs::perms::none);
        cases.push_back({"secret.qrt", TPuzzleLoad::NoPermission, "Keine Berechtigung zum Lesen."});
    }
    for (const auto &c : cases) {
        TSudokuFeld doc(1);
        TPuzzleLoad outcome = TPuzzleLoad::Unreadable;
        // The return value is true only for Ok; the outcome and its message must also match.
        EXPECT_EQ(doc.LoadFromFile(File(c.Name), outcome), c.Outcome == TPuzzleLoad::Ok) << c.Name;
        EXPECT_EQ(outcome, c.Outcome) << c.Name;
        EXPECT_EQ(PuzzleLoadProblem(outcome), c.Text) << c.Name;
        // The same bytes in memory give the same answer as the file.
        if (c.Outcome == TPuzzleLoad::Ok || c.Outcome == TPuzzleLoad::NotPuzzleFile ||
            c.Outcome == TPuzzleLoad::TooLarge) {
            TPuzzleLoad fromImage = TPuzzleLoad::Unreadable;
            doc.LoadFromFileImage(Read(File(c.Name)), fromImage);
            EXPECT_EQ(fromImage, c.Outcome) << c.Name;
        }
    }
    // Repaired loads give no problem text.
    EXPECT_EQ(PuzzleLoadProblem(TPuzzleLoad::Repaired), "");
    EXPECT_EQ(PuzzleLoadProblem(TPuzzleLoad::Unreadable), "Die Datei kann nicht gelesen werden.");
}
