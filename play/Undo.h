// TUndoList: the history of the puzzle on the board and the stack of
// remembered positions ("Merkliste").
//
// Before every recorded key stroke the whole document is copied into a
// snapshot (its document stream). Snapshot i holds the puzzle as it was just
// before change i+1; the puzzle on the board is never in the list. A bookmark
// b was set while the list held b+1 snapshots (b = -1 on an empty history).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TSudokuFeld;

class TUndoList
{
  public:
    TUndoList() = default;
    TUndoList(const TUndoList &) = delete;
    TUndoList &operator=(const TUndoList &) = delete;

    // Appends a snapshot of Doc.
    void SaveState(const TSudokuFeld &doc);
    // Frees every snapshot and every bookmark.
    void Clear();
    bool IsEmpty() const { return FSnapshots.empty(); }
    bool HasBookmarks() const { return !FBookmarks.empty(); }
    // Restores the newest snapshot into Doc and drops it; a bookmark whose
    // state has just been stepped back over goes with it.
    void Undo(TSudokuFeld &doc);
    void AddBookmark();
    // Returns Doc to the newest bookmark and removes that bookmark.
    void GoToBookmark(TSudokuFeld &doc);

    int SnapshotCount() const { return static_cast<int>(FSnapshots.size()); }
    const std::vector<std::int32_t> &Bookmarks() const { return FBookmarks; }
    // Bytes held by all snapshots.
    std::size_t ByteCount() const;

  private:
    std::vector<std::string> FSnapshots;
    std::vector<std::int32_t> FBookmarks;
};
