// History and bookmarks of the puzzle on the board.
#include "Undo.h"

#include "SudokuFeld.h"

#include <sstream>

void TUndoList::SaveState(const TSudokuFeld &doc)
{
    std::ostringstream stream(std::ios::binary);
    doc.SaveToStream(stream);
    FSnapshots.push_back(std::move(stream).str());
}

void TUndoList::Clear()
{
    FSnapshots.clear();
    FBookmarks.clear();
}

void TUndoList::Undo(TSudokuFeld &doc)
{
    if (FSnapshots.empty())
        return;
    const auto i = static_cast<std::int32_t>(FSnapshots.size()) - 1;
    std::istringstream stream(FSnapshots.back(), std::ios::binary);
    // A snapshot always has the document's size; should it ever fail to read,
    // the document stays as it was and the step is still used up.
    doc.LoadFromStream(stream);
    FSnapshots.pop_back();
    if (!FBookmarks.empty() && FBookmarks.back() >= i)
        FBookmarks.pop_back();
}

void TUndoList::AddBookmark()
{
    FBookmarks.push_back(static_cast<std::int32_t>(FSnapshots.size()) - 1);
}

void TUndoList::GoToBookmark(TSudokuFeld &doc)
{
    if (FBookmarks.empty())
        return;
    const std::int32_t t = FBookmarks.back() + 1;
    FBookmarks.pop_back();
    while (static_cast<std::int32_t>(FSnapshots.size()) - 1 > t)
        FSnapshots.pop_back();
    if (static_cast<std::int32_t>(FSnapshots.size()) - 1 == t)
        Undo(doc);
}

std::size_t TUndoList::ByteCount() const
{
    std::size_t n = 0;
    for (const auto &s : FSnapshots)
        n += s.size();
    return n;
}
