// SPDX-License-Identifier: GPL-3.0-or-later
// TUndoList: the history of the puzzle on the board and the stack of
// remembered positions ("Merkliste").
//
// Before every recorded key stroke the whole document is copied into a
// snapshot (its document stream). Snapshot i holds the puzzle as it was just
// before change i+1; the puzzle on the board is never in the list. A bookmark
// b was set while the list held b+1 snapshots (b = -1 on an empty history).
//
// Beside the history the list keeps what "Rückgängig" took back, so that
// Redo can bring it back step by step. Each undo step remembers the state it
// left and the bookmark it dropped; a redo step is the exact inverse of its
// undo step. A new snapshot, Clear and a jump to a bookmark forget them.
//
// Beside the document a snapshot may carry a side state of the game (bytes
// that the game alone reads, such as the candidates that hints have struck):
// it is saved, restored and brought back together with the document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TSudokuFeld;

class TUndoList
{
  public:
    TUndoList() = default;
    TUndoList(const TUndoList &) = delete;
    TUndoList &operator=(const TUndoList &) = delete;

    // Appends a snapshot of Doc with the game's side state; nothing can be
    // redone afterwards.
    void SaveState(const TSudokuFeld &doc, const std::string &side = {});
    // Frees every snapshot, every bookmark and every redo step.
    void Clear();
    bool IsEmpty() const { return FSnapshots.empty(); }
    bool HasBookmarks() const { return !FBookmarks.empty(); }
    // Restores the newest snapshot into Doc and drops it; a bookmark whose
    // state has just been stepped back over goes with it. Side, when given,
    // holds the side state of the board now and receives the snapshot's.
    void Undo(TSudokuFeld &doc, std::string *side = nullptr);
    void AddBookmark();
    // Returns Doc to the newest bookmark and removes that bookmark; nothing
    // can be redone afterwards. Side as with Undo.
    void GoToBookmark(TSudokuFeld &doc, std::string *side = nullptr);

    bool CanRedo() const { return !FRedo.empty(); }
    // Takes back the newest undo step: Doc returns to the state that step
    // left, its snapshot and the bookmark it dropped come back. False when
    // nothing can be redone. Side as with Undo.
    bool Redo(TSudokuFeld &doc, std::string *side = nullptr);
    // Forgets what could be redone (the board changed otherwise).
    void ClearRedo() { FRedo.clear(); }
    int RedoCount() const { return static_cast<int>(FRedo.size()); }

    int SnapshotCount() const { return static_cast<int>(FSnapshots.size()); }
    const std::vector<std::int32_t> &Bookmarks() const { return FBookmarks; }
    // The document streams of the snapshots, oldest first.
    const std::vector<std::string> &Snapshots() const { return FSnapshots; }
    // Bytes held by all snapshots.
    std::size_t ByteCount() const;

  private:
    // What one undo step took back.
    struct TRedoStep {
        std::string State;                   // the document before the undo step
        std::string Side;                    // and the game's side state
        std::optional<std::int32_t> Dropped; // the bookmark it dropped
    };
    void UndoStep(TSudokuFeld &doc, std::string *side, bool keepRedo);

    std::vector<std::string> FSnapshots;
    std::vector<std::string> FSides; // one per snapshot
    std::vector<std::int32_t> FBookmarks;
    std::vector<TRedoStep> FRedo; // newest last
};
