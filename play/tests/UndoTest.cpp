// SPDX-License-Identifier: GPL-3.0-or-later
// History and bookmark sequences of TUndoList, checked after every step.
#include "Undo.h"
#include "SudokuFeld.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A change of the player: one value in the first row, cell k.
void Change(TUndoList &list, TSudokuFeld &doc, int k)
{
    // The snapshot is taken before the value goes in, so one Undo after Change(k) returns to the
    // board with cells 0 ... k-1 filled. Cell (k, 0) gets k + 1, which is never 0, so State counts
    // it as filled.
    list.SaveState(doc);
    doc.SetValue(k, 0, k + 1);
}

// How many cells of the first row are filled: the state number after
// changes 1 ... k made by Change.
int State(const TSudokuFeld &doc)
{
    // Counts from the left and stops at the first empty cell or at FSize. The result equals the
    // state number only if the changes were made in order 0, 1, 2 and so on. For example, after
    // Change(0) and Change(1), cells 0 and 1 hold 1 and 2, cell 2 holds 0, and the result is 2.
    int n = 0;
    while (n < doc.FSize && doc.GetValue(n, 0) != 0)
        ++n;
    return n;
}

// In the expectations below, a bookmark set after k snapshots reads k - 1, so one set on an empty
// history reads -1.
struct Expected {
    int State;
    int Snapshots;
    std::vector<std::int32_t> Bookmarks;
};

// Ties IsEmpty to a snapshot count of zero and HasBookmarks to a non-empty list, so every step
// checks all five views of the list at once.
void Check(const TUndoList &list, const TSudokuFeld &doc, const Expected &e)
{
    EXPECT_EQ(State(doc), e.State);
    EXPECT_EQ(list.SnapshotCount(), e.Snapshots);
    EXPECT_EQ(list.IsEmpty(), e.Snapshots == 0);
    EXPECT_EQ(list.Bookmarks(), e.Bookmarks);
    EXPECT_EQ(list.HasBookmarks(), !e.Bookmarks.empty());
}

class UndoListTest : public ::testing::Test
{
  protected:
    // Each test starts from an empty board of size index 0 and a fresh list with no snapshots or
    // bookmarks.
    void SetUp() override { doc.ClearAll(); }
    TSudokuFeld doc{0};
    TUndoList list;
};
} // namespace

TEST_F(UndoListTest, UndoOnEmptyHistoryDoesNothing)
{
    list.Undo(doc);
    list.GoToBookmark(doc);
    // Neither call may throw or invent a snapshot: state 0, no snapshots, no bookmarks.
    Check(list, doc, {0, 0, {}});
}

TEST_F(UndoListTest, UndoRestoresNotesTogetherWithValues)
{
    list.SaveState(doc);
    doc.ToggleNote(4, 4, 7);
    doc.SetValue(1, 1, 3);
    list.Undo(doc);
    EXPECT_EQ(doc.GetNotes(4, 4), 0u);
    EXPECT_EQ(doc.GetValue(1, 1), 0);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(UndoListTest, BookmarkOnEmptyHistoryReturnsToStart)
{
    list.AddBookmark();
    // The bookmark on an empty history reads -1. The jump undoes all three changes and uses up
    // that bookmark.
    Check(list, doc, {0, 0, {-1}});
    for (int k = 0; k < 3; ++k)
        Change(list, doc, k);
    list.GoToBookmark(doc);
    Check(list, doc, {0, 0, {}});
}

TEST_F(UndoListTest, TwoBookmarksAreVisitedNewestFirst)
{
    list.AddBookmark();
    Change(list, doc, 0);
    Change(list, doc, 1);
    list.AddBookmark();
    // The first bookmark reads -1 and the second reads 1, the snapshot count minus one when each
    // was set.
    Check(list, doc, {2, 2, {-1, 1}});
    Change(list, doc, 2);
    list.GoToBookmark(doc);
    // The newest bookmark is reached first. The third change is dropped, and the bookmark reached
    // is removed.
    Check(list, doc, {2, 2, {-1}});
    list.GoToBookmark(doc);
    Check(list, doc, {0, 0, {}});
}

TEST_F(UndoListTest, BookmarkFollowedAtOnceByZurueckChangesNothing)
{
    Change(list, doc, 0);
    list.AddBookmark();
    list.GoToBookmark(doc);
    // The bookmarked state is already the current one, so the jump takes no snapshot away and only
    // uses up the bookmark.
    Check(list, doc, {1, 1, {}});
}

TEST_F(UndoListTest, UndoKeepsBookmarkOfReachedStateAndDropsItOneStepFurther)
{
    Change(list, doc, 0);
    list.AddBookmark();
    Change(list, doc, 1);
    list.Undo(doc);
    // Undo back to the bookmarked state keeps bookmark 0. The next Undo goes below it and drops
    // it.
    Check(list, doc, {1, 1, {0}});
    list.Undo(doc);
    Check(list, doc, {0, 0, {}});
}

TEST_F(UndoListTest, EqualBookmarksAreDroppedOneUndoStepEach)
{
    Change(list, doc, 0);
    list.AddBookmark();
    list.AddBookmark();
    Change(list, doc, 1);
    list.Undo(doc);
    // Two equal bookmarks are both still there at state 1. Each later undo step below that state
    // drops only one copy.
    Check(list, doc, {1, 1, {0, 0}});
    list.Undo(doc);
    Check(list, doc, {0, 0, {0}});
    Change(list, doc, 0);
    list.Undo(doc);
    Check(list, doc, {0, 0, {}});
}

TEST(UndoListSize, SnapshotsOf16x16GrowBy4096BytesWithoutLimit)
{
    TSudokuFeld doc(2);
    doc.ClearAll();
    TUndoList list;
    for (int i = 0; i < 300; ++i)
        list.SaveState(doc);
    EXPECT_EQ(list.SnapshotCount(), 300);
    // Each snapshot of a 16 x 16 board counts 4096 bytes. After 300 saves nothing has been
    // discarded.
    EXPECT_EQ(list.ByteCount(), 300u * 4096u);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_FALSE(list.HasBookmarks());
}

// ---------------------------------------------------------------------------
// Redo: the exact inverse of each undo step, until the next change.

TEST_F(UndoListTest, RedoStepsForwardAndBringsBackDroppedBookmarks)
{
    Change(list, doc, 0);
    list.AddBookmark(); // 0: the state after change 1
    Change(list, doc, 1);
    Change(list, doc, 2);
    // Without an undone step there is nothing to redo, and Redo reports that by returning false.
    EXPECT_FALSE(list.Redo(doc)); // nothing undone yet
    Check(list, doc, {3, 3, {0}});

    list.Undo(doc);
    list.Undo(doc); // back at the bookmarked state, bookmark kept
    list.Undo(doc); // steps before it: the bookmark goes
    Check(list, doc, {0, 0, {}});
    EXPECT_EQ(list.RedoCount(), 3);

    // Each redo step brings back one state. Bookmark 0, which the third Undo dropped, comes back
    // at state 1 and stays afterwards.
    const Expected forward[] = {{1, 1, {0}}, {2, 2, {0}}, {3, 3, {0}}};
    for (const auto &e : forward) {
        EXPECT_TRUE(list.Redo(doc));
        Check(list, doc, e);
    }
    // After the last step Redo returns false and leaves state, snapshots and bookmarks as they
    // were.
    EXPECT_FALSE(list.Redo(doc));
    Check(list, doc, {3, 3, {0}});
    // Undo after redo walks the same way back.
    list.Undo(doc);
    Check(list, doc, {2, 2, {0}});
}

TEST_F(UndoListTest, RedoKeepsNotesAndABookmarkSetMeanwhile)
{
    list.SaveState(doc);
    doc.ToggleNote(4, 4, 7);
    list.Undo(doc);
    // This bookmark reads -1 because the only snapshot has been undone. Redo keeps it and restores
    // the note as well as the snapshot.
    list.AddBookmark(); // -1, set while the undone step waits
    EXPECT_TRUE(list.Redo(doc));
    EXPECT_EQ(doc.GetNotesText(4, 4), "G");
    Check(list, doc, {0, 1, {-1}});
}

TEST_F(UndoListTest, ChangeClearAndBookmarkJumpForgetWhatCouldBeRedone)
{
    // Each action runs on the same history: a bookmark at -1, two changes and one undone step.
    // Every action must clear the pending redo.
    const std::function<void()> forget[] = {
        [&] { Change(list, doc, 1); },
        [&] { list.Clear(); },
        [&] { list.GoToBookmark(doc); },
    };
    for (const auto &act : forget) {
        // Clear and ClearAll make each round independent of the action that ran before it.
        list.Clear();
        doc.ClearAll();
        list.AddBookmark();
        Change(list, doc, 0);
        Change(list, doc, 1);
        list.Undo(doc);
        ASSERT_TRUE(list.CanRedo());
        act();
        EXPECT_FALSE(list.CanRedo());
        EXPECT_FALSE(list.Redo(doc));
    }
}
