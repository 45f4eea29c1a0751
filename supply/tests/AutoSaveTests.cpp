// SPDX-License-Identifier: GPL-3.0-or-later
// The autosave files: the side file's checks, the pair written in two steps
// (every state a kill can leave), slots and their locks, and the background
// writer.
#include "AutoSave.h"
#include "SudokuFeld.h"
#include "SupplyTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sstream>

namespace
{
std::string PuzzleFile(const std::string &text)
{
    const TSudokuFeld doc = TSudokuFeld::CreateFromText(0, text);
    std::ostringstream image(std::ios::binary);
    image.put(0);
    doc.SaveToStream(image);
    return image.str();
}

class AutoSaveTest : public ::testing::Test
{
  protected:
    QString Folder() const { return Temp.Root() + QStringLiteral("/slots/"); }
    TAutoSaveRead ReadSlot(TAutoSaveGame &game)
    {
        auto slot = TAutoSaveSlot::Take(Folder(), true);
        EXPECT_NE(slot, nullptr);
        return slot ? slot->Read(game) : TAutoSaveRead::Missing;
    }

    TTempFolders Temp;
    const std::string First = PuzzleFile(PuzzleText(0, 1));
    const std::string Second = PuzzleFile(PuzzleText(0, 2));
    TAutoSaveInfo Info{0, 1, false, 65000, true};
};
} // namespace

TEST(AutoSaveInfo, RoundTripAndEveryFieldChecked)
{
    const TAutoSaveInfo info{2, -1, true, 123456789, false};
    const QByteArray hash = AutoSaveHash("x");
    const QByteArray text = FormatAutoSaveInfo(info, hash, {});
    TAutoSaveInfo back;
    QByteArray board, previous = "old";
    ASSERT_TRUE(ParseAutoSaveInfo(text, back, board, previous));
    EXPECT_EQ(back, info);
    EXPECT_EQ(board, hash);
    EXPECT_TRUE(previous.isEmpty());

    const struct {
        const char *From, *To;
    } damages[] = {
        {"QRT1-Spielstand=1", "QRT1-Spielstand=2"}, // a later format
        {"Groesse=2", "Groesse=3"},
        {"Stufe=-1", "Stufe=5"},
        {"Eindeutig=1", "Eindeutig=ja"},
        {"Zeit=123456789", "Zeit=-1"},
        {"Uhr=0\n", ""},           // a field missing
        {"Uhr=0", "Uhr=0\nUhr=1"}, // a field twice
        {"Brett=", "Brett=0"},     // a hash too long
        {"Vorher=", "Vorher=abc"}, // no hash
    };
    for (const auto &d : damages) {
        SCOPED_TRACE(d.To);
        QByteArray bad = text;
        bad.replace(d.From, d.To);
        EXPECT_FALSE(ParseAutoSaveInfo(bad, back, board, previous));
    }
    // Lines it does not know are passed over.
    EXPECT_TRUE(ParseAutoSaveInfo(text + "Neu=1\n", back, board, previous));
}

// The side file is written first, then the puzzle file: whichever step a
// kill interrupts, the slot reads as a whole board of the game.
TEST_F(AutoSaveTest, EveryStateOfATwoStepSaveReadsAsThisGame)
{
    const QString puzzle = TAutoSaveSlot::PuzzlePath(Folder(), 0);
    const QString side = TAutoSaveSlot::InfoPath(Folder(), 0);
    QDir().mkpath(Folder());
    ASSERT_TRUE(WriteAutoSave(puzzle, side, First, Info, {}));
    TAutoSaveGame game;
    ASSERT_EQ(ReadSlot(game), TAutoSaveRead::Ok);
    EXPECT_EQ(game.PuzzleFile, First);
    EXPECT_EQ(game.Info, Info);

    // Killed after the side file of the next save: the older board.
    TAutoSaveInfo later = Info;
    later.ElapsedMs = 66000;
    WriteAll(side, FormatAutoSaveInfo(later, AutoSaveHash(Second), AutoSaveHash(First)));
    ASSERT_EQ(ReadSlot(game), TAutoSaveRead::Ok);
    EXPECT_EQ(game.PuzzleFile, First);
    EXPECT_EQ(game.Info.ElapsedMs, 66000);

    // The whole save.
    ASSERT_TRUE(WriteAutoSave(puzzle, side, Second, later, AutoSaveHash(First)));
    ASSERT_EQ(ReadSlot(game), TAutoSaveRead::Ok);
    EXPECT_EQ(game.PuzzleFile, Second);

    // A side file that names neither board: damaged.
    WriteAll(side, FormatAutoSaveInfo(later, AutoSaveHash("a"), AutoSaveHash("b")));
    EXPECT_EQ(ReadSlot(game), TAutoSaveRead::Damaged);
    // Half a pair: nothing to offer.
    QFile::remove(side);
    EXPECT_EQ(ReadSlot(game), TAutoSaveRead::Missing);
}

TEST_F(AutoSaveTest, SlotsSkipHeldLocksAndPreferAGameLeftBehind)
{
    auto first = TAutoSaveSlot::Take(Folder(), true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Index(), 0);
    EXPECT_FALSE(first->HasGame());
    auto second = TAutoSaveSlot::Take(Folder(), true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Index(), 1);
    // Slot 1 left with a game, slot 0 still held: the game is found.
    ASSERT_TRUE(WriteAutoSave(second->PuzzlePath(), second->InfoPath(), First, Info, {}));
    second.reset();
    auto left = TAutoSaveSlot::Take(Folder(), true);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->Index(), 1);
    EXPECT_TRUE(left->HasGame());
    // Without TakeLeft it is passed over.
    left.reset();
    auto fresh = TAutoSaveSlot::Take(Folder(), false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Index(), 2);
    EXPECT_TRUE(fresh->Remove());
}

TEST_F(AutoSaveTest, WriterKeepsTheNewestStateAndOrdersRemovals)
{
    auto slot = TAutoSaveSlot::Take(Folder(), false);
    ASSERT_NE(slot, nullptr);
    {
        TAutoSaveWriter writer(slot->PuzzlePath(), slot->InfoPath(), {});
        for (int i = 0; i < 50; ++i)
            writer.Write(i % 2 ? Second : First, Info);
        writer.Flush();
        EXPECT_GE(writer.Writes(), 1);
        EXPECT_EQ(writer.Failures(), 0);
        TAutoSaveGame game;
        ASSERT_EQ(slot->Read(game), TAutoSaveRead::Ok);
        EXPECT_EQ(game.PuzzleFile, Second);

        writer.Write(First, Info);
        writer.Remove();
        writer.Flush();
        EXPECT_FALSE(slot->HasGame());
        writer.Remove();
        writer.Write(Second, Info);
        // The destructor writes what is still pending.
    }
    TAutoSaveGame game;
    ASSERT_EQ(slot->Read(game), TAutoSaveRead::Ok);
    EXPECT_EQ(game.PuzzleFile, Second);
}

TEST_F(AutoSaveTest, AFailedWriteIsCountedAndTheNextOneRepairsTheSlot)
{
    auto slot = TAutoSaveSlot::Take(Folder(), false);
    ASSERT_NE(slot, nullptr);
    TAutoSaveWriter writer(slot->PuzzlePath(), slot->InfoPath(), {});
    writer.Write(First, Info);
    writer.Flush();
    // A folder under the puzzle file's name: its replacement fails after
    // the side file was written.
    QFile::remove(slot->PuzzlePath());
    ASSERT_TRUE(QDir().mkpath(slot->PuzzlePath()));
    writer.Write(Second, Info);
    writer.Flush();
    EXPECT_EQ(writer.Failures(), 1);
    TAutoSaveGame game;
    EXPECT_EQ(slot->Read(game), TAutoSaveRead::Damaged);
    ASSERT_TRUE(QDir().rmdir(slot->PuzzlePath()));
    writer.Write(Second, Info);
    writer.Flush();
    EXPECT_EQ(writer.Failures(), 1);
    ASSERT_EQ(slot->Read(game), TAutoSaveRead::Ok);
    EXPECT_EQ(game.PuzzleFile, Second);
}

namespace
{
// The puzzle file of Text with one change of the player's (Change gets the
// document and the first empty cell).
std::string Played(const std::string &text,
                   const std::function<void(TSudokuFeld &, int, int)> &change)
{
    TSudokuFeld doc = TSudokuFeld::CreateFromText(0, text);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (doc.GetValue(x, y) == 0) {
                change(doc, x, y);
                std::ostringstream image(std::ios::binary);
                image.put(0);
                doc.SaveToStream(image);
                return image.str();
            }
    return {};
}
} // namespace

// What is offered is what resuming loads: givens without a solution are
// damaged although both hashes agree, and a board without a value or note of
// the player is marked as such.
TEST_F(AutoSaveTest, ReadChecksTheBoardAsResumingLoadsItAndSeesThePlayersMarks)
{
    const QString puzzle = TAutoSaveSlot::PuzzlePath(Folder(), 0);
    const QString side = TAutoSaveSlot::InfoPath(Folder(), 0);
    QDir().mkpath(Folder());
    TAutoSaveGame game;

    ASSERT_TRUE(WriteAutoSave(puzzle, side, First, Info, {}));
    ASSERT_EQ(ReadSlot(game), TAutoSaveRead::Ok);
    EXPECT_FALSE(game.PlayerMarks);

    const std::string value = Played(PuzzleText(0, 1), [](TSudokuFeld &doc, int x, int y) {
        doc.SetValue(x, y, doc.GetSolutionValue(x, y));
    });
    const std::string note = Played(PuzzleText(0, 1), [](TSudokuFeld &doc, int x, int y) {
        doc.ToggleNote(x, y, doc.GetSolutionValue(x, y));
    });
    for (const std::string &image : {value, note}) {
        ASSERT_TRUE(WriteAutoSave(puzzle, side, image, Info, {}));
        ASSERT_EQ(ReadSlot(game), TAutoSaveRead::Ok);
        EXPECT_TRUE(game.PlayerMarks);
    }

    // Two givens of the same value in one column: no solution, nothing to
    // resume, whatever the hashes say.
    const std::string broken = Played(PuzzleText(0, 1), [](TSudokuFeld &doc, int x, int y) {
        const int other = y == 0 ? 1 : 0;
        int v = doc.GetValue(x, other);
        if (v == 0)
            v = doc.GetSolutionValue(x, other);
        doc.Givens().SetValue(x, y, v);
        doc.Givens().SetValue(x, other, v);
        doc.SetValue(x, y, v);
        doc.SetValue(x, other, v);
    });
    ASSERT_TRUE(IsValidPuzzleFileImage(broken));
    ASSERT_TRUE(WriteAutoSave(puzzle, side, broken, Info, {}));
    EXPECT_EQ(ReadSlot(game), TAutoSaveRead::Damaged);
}

// Links under a slot's names: the writer replaces them with files and never
// writes through them; the reader follows none out of the slot's folder.
TEST_F(AutoSaveTest, LinksAreReplacedNeverWrittenThroughAndNotReadOutOfTheFolder)
{
    const QString puzzle = TAutoSaveSlot::PuzzlePath(Folder(), 0);
    const QString side = TAutoSaveSlot::InfoPath(Folder(), 0);
    const QString outside = Temp.Root() + QStringLiteral("/aussen/");
    QDir().mkpath(Folder());
    QDir().mkpath(outside);

    // A valid pair outside, linked in under the slot's names: not read.
    ASSERT_TRUE(WriteAutoSave(outside + "x.qrt", outside + "x.ini", First, Info, {}));
    ASSERT_TRUE(QFile::link(outside + "x.qrt", puzzle));
    ASSERT_TRUE(QFile::link(outside + "x.ini", side));
    TAutoSaveGame game;
    EXPECT_EQ(ReadSlot(game), TAutoSaveRead::Damaged);
    const QByteArray outsidePuzzle = ReadAll(outside + "x.qrt");
    const QByteArray outsideSide = ReadAll(outside + "x.ini");

    // Written over: the links become files, the files outside stay.
    ASSERT_TRUE(WriteAutoSave(puzzle, side, Second, Info, {}));
    EXPECT_FALSE(QFileInfo(puzzle).isSymLink());
    EXPECT_FALSE(QFileInfo(side).isSymLink());
    EXPECT_EQ(ReadAll(outside + "x.qrt"), outsidePuzzle);
    EXPECT_EQ(ReadAll(outside + "x.ini"), outsideSide);
    ASSERT_EQ(ReadSlot(game), TAutoSaveRead::Ok);
    EXPECT_EQ(game.PuzzleFile, Second);

    // A link to a file in the same folder is read.
    ASSERT_TRUE(QFile::rename(puzzle, Folder() + "anders.qrt"));
    ASSERT_TRUE(QFile::link(Folder() + "anders.qrt", puzzle));
    ASSERT_EQ(ReadSlot(game), TAutoSaveRead::Ok);
    EXPECT_EQ(game.PuzzleFile, Second);
}

// Something else under a slot's names: an empty folder is cleared away, one
// with content blocks the slot, which is passed over and named.
TEST_F(AutoSaveTest, AFolderUnderASlotsNameIsClearedOrPassedOverAndNamed)
{
    const QString side = TAutoSaveSlot::InfoPath(Folder(), 0);
    ASSERT_TRUE(QDir().mkpath(side));
    QStringList blocked;
    auto slot = TAutoSaveSlot::Take(Folder(), true, &blocked);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Index(), 0);
    EXPECT_TRUE(blocked.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(side));
    slot.reset();

    ASSERT_TRUE(QDir().mkpath(side));
    WriteAll(side + "/fremd.txt", "nicht von uns");
    for (bool takeLeft : {true, false}) {
        blocked.clear();
        slot = TAutoSaveSlot::Take(Folder(), takeLeft, &blocked);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->Index(), 1);
        EXPECT_FALSE(slot->HasGame());
        EXPECT_EQ(blocked, QStringList{side});
        // The other slot saves.
        TAutoSaveWriter writer(slot->PuzzlePath(), slot->InfoPath(), {});
        writer.Write(First, Info);
        writer.Flush();
        EXPECT_EQ(writer.Failures(), 0);
        EXPECT_TRUE(slot->Remove());
        slot.reset();
    }
    EXPECT_EQ(ReadAll(side + "/fremd.txt"), "nicht von uns");
}
