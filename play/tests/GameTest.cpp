// SPDX-License-Identifier: GPL-3.0-or-later
// The game without a window: keys, notes, history, completion, input mode,
// peek and the solving clock, driven on a TGame alone (no application
// object, no widget).
#include "Game.h"
#include "GameTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::unique_ptr<TSudokuFeld> Empty(TSizeIndex size)
{
    auto doc = std::make_unique<TSudokuFeld>(size);
    doc->ClearAll();
    return doc;
}

class GameTest : public ::testing::Test
{
  protected:
    GameTest()
    {
        Game.NowMs = [this] { return Now; };
        QObject::connect(&Game, &TGame::Changed, [this] { ++Changes; });
        QObject::connect(&Game, &TGame::ValueRefused, [this] { ++Refusals; });
        QObject::connect(&Game, &TGame::ClockStarted, [this] { ++Starts; });
        QObject::connect(&Game, &TGame::ClockStopped, [this] { ++Stops; });
    }
    // The solved grid with (0, 0) and (1, 0) empty (solution 1 and 2).
    void StartTwoBlanks() { Game.NewGame(Puzzle({{0, 0}, {1, 0}}), 0); }

    TGame Game;
    std::int64_t Now = 1000;
    int Changes = 0;
    int Refusals = 0;
    int Starts = 0;
    int Stops = 0;
};
} // namespace

TEST_F(GameTest, ValueKeys)
{
    struct TCase {
        const char *Name;
        TSizeIndex Size;
        bool Letters;
        std::string Keys; // typed one after the other at cell (0, 0)
        int Value;
        bool LastChanged;
    };
    const TCase cases[] = {
        {"digit", 0, false, "5", 5, true},
        {"letter", 0, false, "e", 5, true},
        {"space clears", 0, false, "5 ", 0, true},
        {"no value", 0, false, "5x", 5, false},
        {"zero is no value", 0, false, "0", 0, false},
        {"second digit 12 x 12", 1, false, "12", 12, true},
        {"no 13 on 12 x 12", 1, false, "13", 3, true},
        {"second digit 16 x 16", 2, false, "16", 16, true},
        {"letters take no second digit", 1, true, "12", 2, true},
        {"ten by letter", 1, false, "J", 10, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Game.SetLetters(c.Letters);
        Game.NewGame(Empty(c.Size), c.Size);
        TGame::TKeyResult r;
        for (char k : c.Keys)
            r = Game.ValueKey(0, 0, k);
        EXPECT_TRUE(r.Recorded);
        EXPECT_EQ(r.Changed, c.LastChanged);
        EXPECT_EQ(Game.Sudoku().GetValue(0, 0), c.Value);
        EXPECT_EQ(Game.UndoList().SnapshotCount(), static_cast<int>(c.Keys.size()));
    }
}

TEST_F(GameTest, ValueOnAGivenIsNotRecordedAndAValueClearsPeerNotes)
{
    StartTwoBlanks();
    const int changes = Changes;
    EXPECT_FALSE(Game.ValueKey(4, 4, '1').Recorded);
    EXPECT_EQ(Game.Sudoku().GetValue(4, 4), Solved(4, 4));
    EXPECT_TRUE(Game.UndoList().IsEmpty());
    EXPECT_EQ(Changes, changes);

    Game.NewGame(Empty(0), 0);
    Game.SetNotesAllowed(true);
    ASSERT_TRUE(Game.NoteKey(1, 0, '1', true));
    ASSERT_TRUE(Game.NoteKey(8, 8, '1', true));
    EXPECT_FALSE(Game.Modified());
    EXPECT_TRUE(Game.ValueKey(0, 0, '1').Changed);
    EXPECT_TRUE(Game.Modified());
    EXPECT_EQ(Game.Sudoku().GetNotes(1, 0), 0u); // the same row
    EXPECT_NE(Game.Sudoku().GetNotes(8, 8), 0u); // no peer
    EXPECT_GT(Changes, changes);
}

TEST_F(GameTest, NoteKeys)
{
    struct TCase {
        const char *Name;
        bool Allowed;
        int X;
        int Code;
        bool Control;
        bool Toggled;
    };
    const TCase cases[] = {
        {"note 1", true, 0, '1', true, true},
        {"lower-case code folds", true, 0, 'a', true, true},
        {"keypad 1", true, 0, 97, true, true},
        {"without Ctrl", true, 0, '1', false, false},
        {"notes not allowed", false, 0, '1', true, false},
        {"on a given", true, 4, '1', true, false},
        {"value of the row", true, 0, '5', true, false},
        {"no value on 9 x 9", true, 0, 'J', true, false},
        {"control code", true, 0, 17, true, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        StartTwoBlanks();
        Game.SetNotesAllowed(c.Allowed);
        EXPECT_EQ(Game.NoteKey(c.X, 0, c.Code, c.Control), c.Toggled);
        EXPECT_EQ(Game.Sudoku().GetNotes(c.X, 0) != 0, c.Toggled);
        EXPECT_EQ(Game.UndoList().SnapshotCount(), c.Toggled ? 1 : 0);
    }
    // A second stroke takes the note away; notes are no values.
    StartTwoBlanks();
    Game.SetNotesAllowed(true);
    Game.NoteKey(0, 0, '1', true);
    Game.NoteKey(0, 0, '1', true);
    EXPECT_EQ(Game.Sudoku().GetNotes(0, 0), 0u);
    EXPECT_EQ(Game.Sudoku().GetValue(0, 0), 0);
    EXPECT_FALSE(Game.Modified());
}

TEST_F(GameTest, UndoRedoAndBookmarks)
{
    Game.NewGame(Empty(0), 0);
    auto row = [this] {
        std::string s;
        for (int x = 0; x < 4; ++x)
            s += static_cast<char>('0' + Game.Sudoku().GetValue(x, 0));
        return s;
    };
    Game.ValueKey(0, 0, '1');
    Game.AddBookmark();
    Game.ValueKey(1, 0, '2');
    Game.ValueKey(2, 0, '3');
    EXPECT_EQ(row(), "1230");
    Game.Undo();
    EXPECT_EQ(row(), "1200");
    EXPECT_TRUE(Game.Redo());
    EXPECT_EQ(row(), "1230");
    EXPECT_FALSE(Game.Redo());
    Game.GoToBookmark();
    EXPECT_EQ(row(), "1000");
    EXPECT_FALSE(Game.UndoList().HasBookmarks());
    EXPECT_FALSE(Game.UndoList().CanRedo());
    // A new key forgets what could be redone.
    Game.Undo();
    EXPECT_EQ(row(), "0000");
    Game.ValueKey(3, 0, '4');
    EXPECT_FALSE(Game.Redo());
    EXPECT_EQ(row(), "0004");
    // Restart goes back to the givens and forgets the history.
    Game.Restart();
    EXPECT_EQ(row(), "0000");
    EXPECT_TRUE(Game.UndoList().IsEmpty());
}

TEST_F(GameTest, Completion)
{
    struct TCase {
        const char *Name;
        std::string Keys; // at (0, 0), then (1, 0)
        bool ShowSolutionFirst;
        TGame::TCompletion Result;
    };
    const TCase cases[] = {
        {"right", "12", false, TGame::cpSolved},
        {"wrong", "21", false, TGame::cpWrong},
        {"right after Loesen", "12", true, TGame::cpShown},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        StartTwoBlanks();
        Game.SetModified(true);
        if (c.ShowSolutionFirst) {
            Game.ShowSolution();
            Game.ValueKey(0, 0, ' ');
            Game.ValueKey(1, 0, ' ');
        }
        Game.ValueKey(0, 0, c.Keys[0]);
        EXPECT_EQ(Game.CheckCompletion(), TGame::cpNone); // not yet full
        EXPECT_EQ(Game.ClockRunning(), !c.ShowSolutionFirst);
        Game.ValueKey(1, 0, c.Keys[1]);
        Now += 5000;
        EXPECT_EQ(Game.CheckCompletion(), c.Result);
        EXPECT_FALSE(Game.ClockRunning());
        EXPECT_FALSE(Game.Modified());
        // A right board becomes the solution that errors are compared with.
        EXPECT_EQ(Game.Sudoku().GetSolutionValue(0, 0),
                  c.Result == TGame::cpWrong ? 1 : c.Keys[0] - '0');
    }
}

TEST_F(GameTest, InputMode)
{
    Game.BeginInput(0);
    EXPECT_TRUE(Game.InputMode());
    EXPECT_EQ(Game.Sudoku().FilledCount(), 0);
    EXPECT_FALSE(Game.ClockRunning());
    // A value the board does not allow is refused with a sound.
    EXPECT_TRUE(Game.ValueKey(0, 0, '5').Changed);
    EXPECT_FALSE(Game.ValueKey(1, 0, '5').Changed);
    EXPECT_EQ(Refusals, 1);
    EXPECT_EQ(Game.UndoList().SnapshotCount(), 2);
    // No notes while entering.
    Game.SetNotesAllowed(true);
    EXPECT_FALSE(Game.NoteKey(2, 0, '1', true));
    EXPECT_FALSE(Game.Modified());

    // "Nein" at the end: the values stay changeable, not givens.
    Game.SetInputMode(false);
    TGame::TInputBackup before = Game.InputBackup();
    Game.CheckInput();
    Game.FinishInput(false, before);
    EXPECT_TRUE(Game.InputMode());
    EXPECT_FALSE(Game.Sudoku().IsGiven(0, 0));
    EXPECT_EQ(Game.Sudoku().GetValue(0, 0), 5);

    // Accepted: the values are givens and the game starts.
    Now = 4000;
    Game.SetInputMode(false);
    before = Game.InputBackup();
    EXPECT_EQ(Game.CheckInput(), srSolved);
    Game.FinishInput(true, before);
    EXPECT_FALSE(Game.InputMode());
    EXPECT_TRUE(Game.Sudoku().IsGiven(0, 0));
    EXPECT_TRUE(Game.UndoList().IsEmpty());
    EXPECT_TRUE(Game.Modified());
    EXPECT_TRUE(Game.ClockRunning());
    EXPECT_EQ(Game.StartTimeMs(), 4000);

    // Givens that repeat a value have no solution. A 1 is always taken on
    // 12 x 12, as the start of 10 to 12.
    Game.BeginInput(1);
    EXPECT_TRUE(Game.ValueKey(0, 0, '1').Changed);
    EXPECT_TRUE(Game.ValueKey(1, 0, '1').Changed);
    EXPECT_EQ(Game.CheckInput(), srNoSolution);
}

TEST_F(GameTest, FullBoardInInputModeIsNoCompletion)
{
    Game.BeginInput(0);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            Game.ValueKey(x, y, static_cast<char>('0' + Solved(x, y)));
    EXPECT_EQ(Game.Sudoku().FilledCount(), 81);
    EXPECT_EQ(Game.CheckCompletion(), TGame::cpNone);
}

TEST_F(GameTest, Peek)
{
    StartTwoBlanks();
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(Game.StartPeek());
        EXPECT_EQ(Game.PeekRow(), 0);
        ASSERT_LT(Game.PeekCol(), 2);
        EXPECT_EQ(Game.PeekValue(), Game.PeekCol() + 1);
        EXPECT_EQ(Game.PeekCountdown(), 7);
    }
    for (int step = 6; step >= 1; --step) {
        EXPECT_TRUE(Game.PeekStep());
        EXPECT_EQ(Game.PeekCountdown(), step);
    }
    EXPECT_FALSE(Game.PeekStep());
    EXPECT_EQ(Game.PeekCountdown(), 0);
    EXPECT_FALSE(Game.PeekStep());
    // A full board has no cell to peek at.
    Game.ShowSolution();
    EXPECT_FALSE(Game.StartPeek());
    EXPECT_EQ(Game.PeekCountdown(), 0);
}

TEST_F(GameTest, Clock)
{
    StartTwoBlanks();
    EXPECT_EQ(Starts, 1);
    EXPECT_TRUE(Game.ClockRunning());
    EXPECT_EQ(Game.StartTimeMs(), 1000);
    Now = 6000;
    EXPECT_EQ(Game.ElapsedMs(), 5000);
    // "Lösen" stops it; the time stands still.
    Game.ShowSolution();
    EXPECT_EQ(Stops, 1);
    Now = 20000;
    EXPECT_EQ(Game.ElapsedMs(), 5000);
    // "Neustart" counts from now on, and leaves a stopped clock stopped.
    Game.Restart();
    EXPECT_EQ(Game.StartTimeMs(), 20000);
    EXPECT_FALSE(Game.ClockRunning());
    Now = 30000;
    EXPECT_EQ(Game.ElapsedMs(), 0);
    // A running clock after "Neustart" goes on.
    StartTwoBlanks();
    Now = 31000;
    Game.Restart();
    Now = 33000;
    EXPECT_TRUE(Game.ClockRunning());
    EXPECT_EQ(Game.ElapsedMs(), 2000);
}

TEST_F(GameTest, SaveAndLoad)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string name = dir.filePath(QStringLiteral("a.qrt")).toStdString();
    StartTwoBlanks();
    Game.SetNotesAllowed(true);
    Game.NoteKey(1, 0, '2', true);
    Game.ValueKey(0, 0, '1');
    ASSERT_TRUE(Game.Modified());
    ASSERT_TRUE(Game.SaveFile(name));
    EXPECT_FALSE(Game.Modified());

    Game.NewGame(Empty(2), 2);
    Game.ValueKey(0, 0, '3');
    Game.SetModified(true);
    // A failed load changes nothing.
    EXPECT_FALSE(Game.LoadFile(dir.filePath(QStringLiteral("none.qrt")).toStdString()));
    EXPECT_EQ(Game.SizeIndex(), 2);
    EXPECT_TRUE(Game.Modified());
    EXPECT_EQ(Game.UndoList().SnapshotCount(), 1);

    Now = 7000;
    ASSERT_TRUE(Game.LoadFile(name));
    EXPECT_EQ(Game.SizeIndex(), 0);
    EXPECT_EQ(Game.CellCount(), 81);
    EXPECT_EQ(Game.Sudoku().GetValue(0, 0), 1);
    EXPECT_NE(Game.Sudoku().GetNotes(1, 0), 0u);
    EXPECT_TRUE(Game.UndoList().IsEmpty());
    EXPECT_FALSE(Game.Modified());
    EXPECT_EQ(Game.StartTimeMs(), 7000);
}

// Which games are autosaved, and a game put back with its time.
TEST_F(GameTest, InProgressAndResume)
{
    EXPECT_FALSE(Game.InProgress()); // no puzzle yet
    StartTwoBlanks();
    const int first = Game.GameNumber();
    EXPECT_TRUE(Game.InProgress());
    Game.ValueKey(0, 0, '1');
    Game.ValueKey(1, 0, '2');
    ASSERT_EQ(Game.CheckCompletion(), TGame::cpSolved);
    EXPECT_FALSE(Game.InProgress());

    StartTwoBlanks();
    EXPECT_GT(Game.GameNumber(), first);
    Game.ValueKey(0, 0, '9'); // a wrong full board can still be mended
    Game.ValueKey(1, 0, '2');
    ASSERT_EQ(Game.CheckCompletion(), TGame::cpWrong);
    EXPECT_TRUE(Game.InProgress());
    Game.ShowSolution();
    EXPECT_FALSE(Game.InProgress());
    Game.BeginInput(0);
    EXPECT_FALSE(Game.InProgress());

    // Running clock: it goes on from the time it had.
    const int before = Game.GameNumber();
    Now = 50000;
    Game.ResumeGame(Puzzle({{0, 0}}), 65000, true, {3, true});
    EXPECT_GT(Game.GameNumber(), before);
    EXPECT_TRUE(Game.InProgress());
    EXPECT_TRUE(Game.ClockRunning());
    EXPECT_EQ(Game.ElapsedMs(), 65000);
    Now += 1000;
    EXPECT_EQ(Game.ElapsedMs(), 66000);
    EXPECT_TRUE(Game.Modified());
    EXPECT_TRUE(Game.UndoList().IsEmpty());
    EXPECT_EQ(Game.Kind().Level, 3);
    EXPECT_TRUE(Game.Kind().Unique);

    // Stopped clock: the time stands.
    Game.ResumeGame(Puzzle({{0, 0}}), 4000, false, {});
    EXPECT_FALSE(Game.ClockRunning());
    Now += 5000;
    EXPECT_EQ(Game.ElapsedMs(), 4000);
    EXPECT_EQ(Game.Kind().Level, -1);
}

// A won game keeps its board until a new game, "Neustart", undo or loading.
TEST_F(GameTest, WonBoardTakesNoKeys)
{
    struct TCase {
        const char *Name;
        void (*Reopen)(TGame &);
    };
    const TCase cases[] = {
        {"Neustart", [](TGame &g) { g.Restart(); }},
        {"undo", [](TGame &g) { g.Undo(); }},
        {"new game",
         [](TGame &g) {
             g.NewGame(Puzzle({{0, 0}, {1, 0}}), 0);
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        StartTwoBlanks();
        Game.SetNotesAllowed(true);
        Game.ValueKey(0, 0, '1');
        Game.ValueKey(1, 0, '2');
        ASSERT_EQ(Game.CheckCompletion(), TGame::cpSolved);
        EXPECT_TRUE(Game.Finished());
        const int snapshots = Game.UndoList().SnapshotCount();
        for (char key : {' ', '3', '1'}) {
            const auto r = Game.ValueKey(1, 0, key);
            EXPECT_FALSE(r.Recorded);
            EXPECT_FALSE(r.Changed);
        }
        EXPECT_FALSE(Game.NoteKey(1, 0, ' ', true));
        EXPECT_EQ(Game.Sudoku().GetValue(1, 0), 2);
        EXPECT_EQ(Game.UndoList().SnapshotCount(), snapshots);
        EXPECT_EQ(Game.CheckCompletion(), TGame::cpSolved); // still the same board
        c.Reopen(Game);
        EXPECT_FALSE(Game.Finished());
        EXPECT_TRUE(Game.ValueKey(1, 0, ' ').Recorded);
        EXPECT_EQ(Game.Sudoku().GetValue(1, 0), 0);
    }
    // Redo brings the won board back: finished again.
    StartTwoBlanks();
    Game.ValueKey(0, 0, '1');
    Game.ValueKey(1, 0, '2');
    ASSERT_EQ(Game.CheckCompletion(), TGame::cpSolved);
    Game.Undo();
    EXPECT_FALSE(Game.Finished());
    ASSERT_TRUE(Game.Redo());
    EXPECT_TRUE(Game.Finished());
}

// A clock stopped by a wrong full board runs again when the board changes,
// counting from the same start; a right board stops it for good.
TEST_F(GameTest, ClockHeldByAWrongBoard)
{
    struct TCase {
        const char *Name;
        void (*GoOn)(TGame &);
        std::int64_t Start; // start of the clock afterwards, 0: unchanged
    };
    const TCase cases[] = {
        {"cleared", [](TGame &g) { g.ValueKey(1, 0, ' '); }, 0},
        {"changed", [](TGame &g) { g.ValueKey(1, 0, '2'); }, 0},
        {"undo", [](TGame &g) { g.Undo(); }, 0},
        {"Neustart", [](TGame &g) { g.Restart(); }, 11000},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Now = 1000;
        StartTwoBlanks();
        Game.ValueKey(0, 0, '1');
        Game.ValueKey(1, 0, '1');
        Now = 6000;
        ASSERT_EQ(Game.CheckCompletion(), TGame::cpWrong);
        EXPECT_FALSE(Game.ClockRunning());
        EXPECT_TRUE(Game.ClockHeldByWrongBoard());
        EXPECT_FALSE(Game.Finished());
        Now = 11000;
        EXPECT_EQ(Game.ElapsedMs(), 5000);
        // Notes change nothing that is seen: the clock stays stopped.
        Game.SetNotesAllowed(true);
        Game.NoteKey(1, 0, ' ', true);
        EXPECT_FALSE(Game.ClockRunning());
        const int starts = Starts;
        c.GoOn(Game);
        EXPECT_TRUE(Game.ClockRunning());
        EXPECT_EQ(Starts, starts + 1);
        EXPECT_FALSE(Game.ClockHeldByWrongBoard());
        EXPECT_EQ(Game.StartTimeMs(), c.Start ? c.Start : 1000);
        Now = 20000;
        EXPECT_EQ(Game.ElapsedMs(), 20000 - (c.Start ? c.Start : 1000));
    }
    // "Lösen" after a wrong board leaves the clock stopped for good.
    StartTwoBlanks();
    Game.ValueKey(0, 0, '1');
    Game.ValueKey(1, 0, '1');
    ASSERT_EQ(Game.CheckCompletion(), TGame::cpWrong);
    Game.ShowSolution();
    Game.ValueKey(1, 0, ' ');
    EXPECT_FALSE(Game.ClockRunning());
    // A right board after a wrong one stops the clock and holds it no more.
    StartTwoBlanks();
    Game.ValueKey(0, 0, '1');
    Game.ValueKey(1, 0, '1');
    ASSERT_EQ(Game.CheckCompletion(), TGame::cpWrong);
    Game.ValueKey(1, 0, '2');
    EXPECT_EQ(Game.CheckCompletion(), TGame::cpSolved);
    EXPECT_FALSE(Game.ClockRunning());
    EXPECT_FALSE(Game.ClockHeldByWrongBoard());
}
