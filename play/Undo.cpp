// SPDX-License-Identifier: GPL-3.0-or-later
// History and bookmarks of the puzzle on the board.
#include "Undo.h"

#include "SudokuFeld.h"

#include <sstream>

namespace
{
std::string StreamOf(const TSudokuFeld &doc)
{
    // Binary mode keeps the bytes that SaveToStream writes unchanged for LoadFromStream.
    std::ostringstream stream(std::ios::binary);
    doc.SaveToStream(stream);
    // Calling str() on an rvalue stream moves its buffer out instead of copying it.
    return std::move(stream).str();
}

// A stored state always has the document's size; should it ever fail to
// read, the document stays as it was and the step is still used up.
void Restore(TSudokuFeld &doc, const std::string &state)
{
    std::istringstream stream(state, std::ios::binary);
    doc.LoadFromStream(stream);
}
} // namespace

void TUndoList::SaveState(const TSudokuFeld &doc, const std::string &side)
{
    // Each new saved state empties the redo list, since those steps no longer follow from it.
    FSnapshots.push_back(StreamOf(doc));
    FSides.push_back(side);
    FRedo.clear();
}

void TUndoList::Clear()
{
    FSnapshots.clear();
    FSides.clear();
    FBookmarks.clear();
    FRedo.clear();
}

void TUndoList::Undo(TSudokuFeld &doc, std::string *side)
{
    UndoStep(doc, side, true);
}

void TUndoList::UndoStep(TSudokuFeld &doc, std::string *side, bool keepRedo)
{
    if (FSnapshots.empty())
        return;
    const auto i = static_cast<std::int32_t>(FSnapshots.size()) - 1;
    TRedoStep step;
    if (keepRedo) {
        // Only a kept redo step needs the current state; GoToBookmark passes false and skips
        // saving it.
        step.State = StreamOf(doc);
        if (side)
            step.Side = *side;
    }
    Restore(doc, FSnapshots.back());
    FSnapshots.pop_back();
    if (side)
        *side = std::move(FSides.back());
    FSides.pop_back();
    if (!FBookmarks.empty() && FBookmarks.back() >= i) {
        step.Dropped = FBookmarks.back();
        FBookmarks.pop_back();
    }
    if (keepRedo)
        FRedo.push_back(std::move(step));
}

bool TUndoList::Redo(TSudokuFeld &doc, std::string *side)
{
    if (FRedo.empty())
        return false;
    TRedoStep step = std::move(FRedo.back());
    FRedo.pop_back();
    FSnapshots.push_back(StreamOf(doc));
    // With no SIDE given, an empty string is stored for this step.
    FSides.push_back(side ? *side : std::string());
    Restore(doc, step.State);
    if (side)
        *side = std::move(step.Side);
    if (step.Dropped)
        FBookmarks.push_back(*step.Dropped);
    return true;
}

void TUndoList::AddBookmark()
{
    // Records the index of the latest snapshot, or -1 when there is none.
    FBookmarks.push_back(static_cast<std::int32_t>(FSnapshots.size()) - 1);
}

void TUndoList::GoToBookmark(TSudokuFeld &doc, std::string *side)
{
    if (FBookmarks.empty())
        return;
    // Example: a bookmark set with 3 snapshots holds 2; later, with 6, t = 3, so snapshots 5 and 4
    // are dropped and UndoStep restores 3, the state when the bookmark was set. With no snapshot
    // after the bookmark, nothing is restored.
    const std::int32_t t = FBookmarks.back() + 1;
    FBookmarks.pop_back();
    while (static_cast<std::int32_t>(FSnapshots.size()) - 1 > t) {
        FSnapshots.pop_back();
        FSides.pop_back();
    }
    if (static_cast<std::int32_t>(FSnapshots.size()) - 1 == t)
        UndoStep(doc, side, false);
    // The snapshots passed over are gone, so no redo step may remain.
    FRedo.clear();
}

std::size_t TUndoList::ByteCount() const
{
    // Only the stored snapshots are counted, not sides or redo steps.
    std::size_t n = 0;
    for (const auto &s : FSnapshots)
        n += s.size();
    return n;
}
