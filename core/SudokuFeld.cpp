// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle document: play operations, notes, the solution search, puzzle
// generation and the text, stream and file forms.
#include "SudokuFeld.h"

#include "AppInfo.h"
#include "FileAccess.h"
#include "ProcessHook.h"
#include "Random.h"

#include "SolutionCounter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

// The modulo keeps an out-of-range size index inside 0 ... 2 before the box tables are read (4
// becomes 1). The given and solution grids start as copies of the freshly built current grid.
TSudokuFeld::TSudokuFeld(TSizeIndex sizeIndex)
    : FCurrent(BoxWidths[sizeIndex % SizeCount], BoxHeights[sizeIndex % SizeCount]),
      FGivens(FCurrent), FSolution(FCurrent)
{
    SetSizeIndex(sizeIndex % SizeCount);
}

// Members that are not listed, such as FPrevSolution and FBackups, are default-constructed, so a
// copy starts with no previous solution and no search backups.
TSudokuFeld::TSudokuFeld(const TSudokuFeld &source)
    : FSizeIndex(source.FSizeIndex), FBoxWidth(source.FBoxWidth), FBoxHeight(source.FBoxHeight),
      FBoxesAcross(source.FBoxesAcross), FBoxesDown(source.FBoxesDown), FSize(source.FSize),
      FID(source.FID), FRules(source.FRules), FCurrent(source.FCurrent), FGivens(source.FGivens),
      FSolution(source.FSolution), FNodeCount(source.FNodeCount), FNodeLimit(source.FNodeLimit)
{
    std::copy(std::begin(source.FNotes), std::end(source.FNotes), std::begin(FNotes));
}

// Mirrors the copy constructor, and also drops the previous solution and the search backups, so a
// document assigned over another keeps nothing of its old search.
TSudokuFeld &TSudokuFeld::operator=(const TSudokuFeld &source)
{
    if (this == &source)
        return *this;
    FSizeIndex = source.FSizeIndex;
    FBoxWidth = source.FBoxWidth;
    FBoxHeight = source.FBoxHeight;
    FBoxesAcross = source.FBoxesAcross;
    FBoxesDown = source.FBoxesDown;
    FSize = source.FSize;
    FID = source.FID;
    FRules = source.FRules;
    FCurrent = source.FCurrent;
    FGivens = source.FGivens;
    FSolution = source.FSolution;
    FPrevSolution.reset();
    std::copy(std::begin(source.FNotes), std::end(source.FNotes), std::begin(FNotes));
    FNodeCount = source.FNodeCount;
    FNodeLimit = source.FNodeLimit;
    FBackups.clear();
    return *this;
}

// Keeps the grids and rules but starts with no notes and an empty ID.
TSudokuFeld TSudokuFeld::CreateCopy(const TSudokuFeld &source)
{
    TSudokuFeld copy(source);
    copy.ClearNotes();
    copy.FID.clear();
    return copy;
}

// The text becomes the givens, and CountSolutions fills FSolution. The current grid is then reset
// to the givens, because a successful search leaves its filled grid in FCurrent. The search result
// is not kept.
TSudokuFeld TSudokuFeld::CreateFromText(const TRules &rules, const std::string &text)
{
    TSudokuFeld doc(rules.SizeIndex());
    // SetRules ignores rules of another size. Here it cannot, because the document was built with
    // the rules' own size index.
    doc.SetRules(rules);
    doc.SetFromText(text);
    doc.FGivens = doc.FCurrent;
    doc.CountSolutions();
    doc.FCurrent = doc.FGivens;
    return doc;
}

// Rules of another size are ignored without notice. Classic rules reach the grids as a null
// pointer; other rules are shared by the three grids as one immutable copy.
void TSudokuFeld::SetRules(const TRules &rules)
{
    if (rules.SizeIndex() != FSizeIndex)
        return;
    FRules = rules;
    std::shared_ptr<const TRules> shared;
    if (!rules.IsClassic())
        shared = std::make_shared<const TRules>(rules);
    FCurrent.SetRules(shared);
    FGivens.SetRules(shared);
    FSolution.SetRules(shared);
}

TSudokuFeld TSudokuFeld::CreateFromText(TSizeIndex sizeIndex, const std::string &text)
{
    TSudokuFeld doc(sizeIndex);
    doc.SetFromText(text);
    doc.FGivens = doc.FCurrent;
    doc.CountSolutions();
    doc.FCurrent = doc.FGivens;
    return doc;
}

// For the classic layout, the number of boxes across equals the box height. For 12 × 12, boxes are
// 4 wide, so 12 / 4 = 3 boxes across, which is the box height 3. The rules are replaced by TRules
// built from the size index alone.
void TSudokuFeld::SetSizeIndex(TSizeIndex sizeIndex)
{
    FSizeIndex = sizeIndex;
    FBoxWidth = BoxWidths[sizeIndex];
    FBoxHeight = BoxHeights[sizeIndex];
    FBoxesAcross = FBoxHeight;
    FBoxesDown = FBoxWidth;
    FSize = FBoxWidth * FBoxHeight;
    FRules = TRules(sizeIndex);
}

void TSudokuFeld::ClearAll()
{
    FCurrent.Clear();
    FGivens.Clear();
    FSolution.Clear();
    ClearNotes();
}

// An empty cell is never wrong. A filled cell is wrong when it differs from the stored solution,
// even if it breaks no rule.
bool TSudokuFeld::IsWrong(int x, int y) const
{
    const int v = FCurrent.GetValue(x, y);
    return v != 0 && v != FSolution.GetValue(x, y);
}

// Every cell must be filled and equal to FSolution. A grid that obeys the rules but differs from
// the stored solution counts as unsolved.
bool TSudokuFeld::IsSolved() const
{
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            const int v = FCurrent.GetValue(x, y);
            if (v == 0 || v != FSolution.GetValue(x, y))
                return false;
        }
    return true;
}

std::string TSudokuFeld::ValueText(bool letters, int v) const
{
    return v == 0 ? std::string("_") : ValueToText(FSizeIndex, letters, v);
}

// Candidates are a bit set with bit v for value v (bit 0 unused), listed here in ascending value.
std::string TSudokuFeld::GetPossibleText(bool letters, int x, int y) const
{
    std::string text;
    const std::uint32_t set = FCurrent.GetCandidates(x, y);
    for (int v = 1; v <= FSize; ++v)
        if (set & (1u << v))
            text += ValueText(letters, v);
    return text;
}

// The text is "!" for a given cell or "?" otherwise, then the letter of the current value ("_"
// when empty), then the letters of the candidates. An empty cell with candidates 1, 4 and 7 gives
// "?_ADG".
std::string TSudokuFeld::GetCellText(int x, int y) const
{
    std::string text = FGivens.GetValue(x, y) > 0 ? "!" : "?";
    text += ValueText(true, FCurrent.GetValue(x, y));
    text += GetPossibleText(true, x, y);
    return text;
}

// Candidates are recomputed on the givens, and play restarts from a copy of them, so any value set
// in the current grid is dropped.
void TSudokuFeld::FinishInput()
{
    FGivens.RecomputeCandidates();
    FCurrent = FGivens;
}

// ---------------------------------------------------------------------------
// Notes

void TSudokuFeld::ToggleNote(int x, int y, int v)
{
    // Notes sit at x * MaxSize + y whatever N is, so one array fits every size. v = 0 clears the
    // cell's notes; values outside 1 ... N are ignored.
    std::uint32_t &notes = FNotes[x * MaxSize + y];
    if (v == 0)
        notes = 0;
    else if (v > 0 && v <= FSize)
        notes ^= 1u << v;
}

// Clears bit v in the notes of every cell that shares a house with (x, y), the cell itself
// included. Values outside 1 ... N do nothing.
void TSudokuFeld::RemoveNoteFromPeers(int x, int y, int v)
{
    if (v <= 0 || v > FSize)
        return;
    const std::uint32_t mask = ~(1u << v);
    // Variant rules list the cell's houses explicitly, at most five fitting the buffer. Each
    // house's N cell indices are used directly as indices into FNotes.
    if (!FRules.IsClassic()) {
        std::array<std::uint8_t, 5> houses{};
        const int count = FRules.HousesOf(x, y, houses);
        for (int h = 0; h < count; ++h)
            for (int i = 0; i < FSize; ++i)
                FNotes[FRules.HouseCells(
                    houses[static_cast<std::size_t>(h)])[static_cast<std::size_t>(i)]] &= mask;
        return;
    }
    // Classic rules: row y and column x are cleared in one loop, then the box from its starting
    // corner.
    for (int i = 0; i < FSize; ++i) {
        FNotes[i * MaxSize + y] &= mask;
        FNotes[x * MaxSize + i] &= mask;
    }
    const int x0 = FCurrent.BoxStartX(x), y0 = FCurrent.BoxStartY(y);
    for (int bx = x0; bx < x0 + FBoxWidth; ++bx)
        for (int by = y0; by < y0 + FBoxHeight; ++by)
            FNotes[bx * MaxSize + by] &= mask;
}

std::string TSudokuFeld::GetNotesText(int x, int y) const
{
    std::string text;
    const std::uint32_t notes = FNotes[x * MaxSize + y];
    for (int v = 1; v <= FSize; ++v)
        if (notes & (1u << v))
            text += ValueText(true, v);
    return text;
}

// Places a note value inside a note pad shaped like a box, filled row by row. With 4-wide boxes,
// value 6 gives (6 - 1) % 4 = 1 for the column and (6 - 1) / 4 = 1 for the row.
void TSudokuFeld::GetNotePosition(std::string_view text, int &column, int &row) const
{
    const int v = TextToValue(text);
    column = (v - 1) % FBoxWidth;
    row = (v - 1) / FBoxWidth;
}

// Only the N × N cells in use are scanned, not the whole MaxSize-strided array.
bool TSudokuFeld::HasNotes() const
{
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (FNotes[x * MaxSize + y] != 0)
                return true;
    return false;
}

void TSudokuFeld::ClearNotes()
{
    std::fill(std::begin(FNotes), std::end(FNotes), 0u);
}

// ---------------------------------------------------------------------------
// Deduction loop and solution search

bool TSudokuFeld::Propagate()
{
    // Singles are applied until exhausted, then locked candidates. Naked pairs run only when
    // locked candidates changed nothing, and any change starts the round again with singles. The
    // loop returns false as soon as a cell has no candidates left, and true after a round with no
    // change.
    for (;;) {
        while (FCurrent.ApplySingles())
            if (FCurrent.HasDeadCell())
                return false;
        bool changed = FCurrent.ApplyLockedCandidates();
        if (FCurrent.HasDeadCell())
            return false;
        if (!changed) {
            changed = FCurrent.ApplyNakedPairs();
            if (FCurrent.HasDeadCell())
                return false;
        }
        if (!changed)
            return true;
    }
}

// Puzzles with cages are solved by TSolutionCounter, which honours the cage sums. unUnknown (for
// instance after cancelling) becomes srAborted and unNone becomes srNoSolution. Otherwise the
// counter's first solution is written into FCurrent and copied to FSolution.
TSearchResult TSudokuFeld::CountSolutions()
{
    if (FRules.HasCages()) {
        // The grid's deduction knows houses only; the counter knows cages.
        FCurrent.RecomputeCandidates();
        FNodeCount = 0;
        FNodeLimit = 0;
        FPrevSolution.reset();
        TSolutionCounter counter(FRules);
        counter.SetCancelFlag(&FCancelled);
        const TUniqueness found = counter.Count(FCurrent);
        // The counter's count is capped at 2^30 so it fits the int node count.
        FNodeCount = static_cast<int>(std::min<long long>(counter.NodeCount(), 1 << 30));
        if (found == unUnknown)
            return srAborted;
        if (found == unNone)
            return srNoSolution;
        for (int x = 0; x < FSize; ++x)
            for (int y = 0; y < FSize; ++y)
                FCurrent.SetValue(x, y, counter.FirstValue(x, y));
        FCurrent.RecomputeCandidates();
        FSolution = FCurrent;
        return srSolved;
    }
    FCurrent.RecomputeCandidates();
    FNodeCount = 0;
    // Without cages, the search is capped at 10 N² branching nodes, 810 for 9 × 9. Beyond that,
    // Search reports srAborted.
    FNodeLimit = 10 * FSize * FSize;
    const TSearchResult result = Search(1);
    // Search moves the replaced solution into FPrevSolution. It is dropped here, so after a count
    // FPrevSolution is empty.
    FPrevSolution.reset();
    return result;
}

// Depth-first search over the candidates of the cell with the fewest
// candidates, deduction at every node; ends at the first complete grid.
TSearchResult TSudokuFeld::Search(int depth)
{
    // Calls the installed process hook, if any, at every node.
    if (const TProcessHook hook = GetProcessHook())
        hook();

    if (!Propagate())
        return srNoSolution;

    // The first full grid ends the search and becomes FSolution. FCurrent stays filled, which is
    // why callers copy the givens back afterwards.
    if (FCurrent.IsFull()) {
        FPrevSolution.reset();
        FPrevSolution.emplace(std::move(FSolution));
        FSolution = FCurrent;
        return srSolved;
    }

    // Only branching nodes are counted. Reaching the limit returns srAborted, and every level
    // passes it straight up.
    if (++FNodeCount >= FNodeLimit)
        return srAborted;

    int x, y;
    FCurrent.FindFewestCandidates(x, y);
    const std::uint32_t candidates = FCurrent.GetCandidates(x, y);

    // Backup of this node's grid; slots are reused, so a search allocates
    // only when it first reaches a depth.
    const std::size_t slot = static_cast<std::size_t>(depth - 1);
    // Depth starts at 1, so slot 0 belongs to the root. Because each recursion goes one level
    // deeper, the vector grows by one exactly when a new depth is first reached.
    if (FBackups.size() <= slot)
        FBackups.push_back(FCurrent);

    for (int v = 1; v <= FSize; ++v) {
        if (!(candidates & (1u << v)))
            continue;
        if (Cancelled())
            return srAborted;
        // The grid is saved before each trial and restored after a failed one, so every candidate
        // is tried from the same grid. Deeper calls use higher slots and never overwrite this one.
        FBackups[slot] = FCurrent;
        FCurrent.SetValue(x, y, v);
        const TSearchResult r = Search(depth + 1);
        // Both srSolved and srAborted end the loop at once; only srNoSolution moves on to the next
        // candidate.
        if (r != srNoSolution)
            return r;
        FCurrent = FBackups[slot];
    }
    return srNoSolution;
}

// ---------------------------------------------------------------------------
// Generation

void TSudokuFeld::PlaceRandomSeeds(TSudokuField &grid, int count) const
{
    // A negative count means 2N + 2 seeds, which is 20 for 9 × 9. Random cells and values are
    // tried until that many placements pass IsAllowed. Seeds that obey the rules can still leave
    // no solution, which the caller's count then shows.
    const int seeds = count >= 0 ? count : 2 * FSize + 2;
    for (int placed = 0; placed < seeds;) {
        const int x = Random(FSize);
        const int y = Random(FSize);
        const int v = Random(FSize) + 1;
        if (grid.GetValue(x, y) == 0 && grid.IsAllowed(x, y, v)) {
            grid.SetValue(x, y, v);
            ++placed;
        }
    }
}

// Starts again from an empty grid until a seeded grid has a solution and Reduce reaches the count.
// Cancelling ends the loop with srAborted. At the end, play starts from the givens with fresh
// candidates.
TSearchResult TSudokuFeld::Generate(int givenCount)
{
    for (;;) {
        ClearAll();
        Randomize();
        PlaceRandomSeeds(FCurrent);
        FGivens = FCurrent;
        TSearchResult r = CountSolutions();
        if (Cancelled())
            return srAborted;
        if (r == srSolved)
            r = Reduce(givenCount);
        if (r == srSolved)
            break;
    }
    FGivens.RecomputeCandidates();
    FCurrent = FGivens;
    return srSolved;
}

// Each attempt starts from the seeded givens. If there are fewer than givenCount, random cells of
// the stored solution are added up to the count; otherwise the givens are rebuilt from scratch
// with givenCount solution cells. After 10 × givenCount failed attempts (270 for 27 givens) the
// method gives up with srAborted.
TSearchResult TSudokuFeld::Reduce(int givenCount)
{
    const TSudokuField savedSolution = FSolution;
    const TSudokuField savedGivens = FGivens;
    for (int attempt = 1;; ++attempt) {
        if (attempt > givenCount * 10)
            return srAborted;
        FGivens = savedGivens;
        if (FGivens.FilledCount() < givenCount) {
            while (FGivens.FilledCount() < givenCount)
                AddRandomGiven();
        } else {
            FGivens.Clear();
            for (int i = 0; i < givenCount; ++i)
                AddRandomGiven();
        }
        FCurrent = FGivens;
        if (CountSolutions() == srSolved)
            return srSolved;
        // The search may have written another solution into FSolution. Restoring it keeps later
        // givens drawn from the same solution.
        FSolution = savedSolution;
    }
}

void TSudokuFeld::AddRandomGiven()
{
    int x, y;
    do {
        x = Random(FSize);
        y = Random(FSize);
    } while (FGivens.GetValue(x, y) != 0);
    // The given copies the stored solution's value, so each given agrees with FSolution.
    FGivens.SetValue(x, y, FSolution.GetValue(x, y));
}

// ---------------------------------------------------------------------------
// Puzzle text

std::string TSudokuFeld::GetAsText() const
{
    // Cells are written column by column (x outer), always as letters, with "_" for an empty cell,
    // because ValueToText gives no text for 0. The result has N² characters, 81 for 9 × 9.
    std::string text;
    text.reserve(static_cast<std::size_t>(FSize * FSize));
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            const int v = FCurrent.GetValue(x, y);
            const std::string letter = ValueToText(FSizeIndex, true, v);
            text += letter.empty() ? "_" : letter;
        }
    return text;
}

// Reads one character per cell, in the same column-by-column order as GetAsText. Past the end of
// the text an empty view is passed, and characters beyond N² are not read.
void TSudokuFeld::SetFromText(std::string_view text)
{
    FCurrent.Clear();
    std::size_t p = 0;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y, ++p) {
            const std::string_view ch = p < text.size() ? text.substr(p, 1) : std::string_view();
            FCurrent.SetValue(x, y, TextToValue(ch));
        }
}

// ---------------------------------------------------------------------------
// Document stream and puzzle file

namespace
{

// Little-endian, low byte first: 0x0102 is written as 02 01 00 00.
void PutWord(std::string &out, std::uint32_t w)
{
    for (int b = 0; b < 4; ++b)
        out.push_back(static_cast<char>((w >> (8 * b)) & 0xFF));
}

std::uint32_t GetWord(const unsigned char *p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Three grids and the notes, each N² words of 4 bytes, as IsValidStream and LoadFromStream read
// them: 16 N² bytes, which is 1296 for 9 × 9.
std::size_t StreamBytes(int n)
{
    return static_cast<std::size_t>(16 * n * n);
}

// A puzzle file of other rules than the classic ones: the marker byte (never
// a size index, so a reader of classic files refuses it), the size index,
// the kind (1 X-Sudoku, 2 Puzzle-Sudoku, 3 Killer-Sudoku), for a
// Puzzle-Sudoku the block of every cell (0 ... N-1, column by column), for
// a Killer-Sudoku the cage of every cell (0 ... C-1, column by column), the
// number of cages C (two bytes, little-endian) and the sum of every cage
// (one byte each), then the document stream.
constexpr unsigned char VariantFileMarker = 'V';
// Header: marker byte, size index, kind.
constexpr std::size_t VariantHeaderBytes = 3;

std::size_t VariantFileBytes(int n, bool blocks)
{
    // For example, a 9 × 9 Puzzle-Sudoku is 3 + 81 + 1296 = 1380 bytes, and an X-Sudoku of that
    // size is 1299.
    return VariantHeaderBytes + (blocks ? static_cast<std::size_t>(n * n) : 0) + StreamBytes(n);
}

std::size_t KillerFileBytes(int n, int cageCount)
{
    // A 9 × 9 file with 30 cages is 3 + 81 + 2 + 30 + 1296 = 1412 bytes.
    return VariantHeaderBytes + static_cast<std::size_t>(n * n) + 2 +
           static_cast<std::size_t>(cageCount) + StreamBytes(n);
}

// The largest file of any kind: a Killer-Sudoku of 16 x 16 single cells.
constexpr std::size_t LargestFileBytes =
    VariantHeaderBytes + 2 * MaxSize * MaxSize + 2 + 16 * MaxSize * MaxSize;

// Checks a document stream of size N: values 0 ... N in the three grids, note
// bits 1 ... N only.
bool IsValidStream(const unsigned char *p, int n)
{
    // The first 3N² words are the cell values of the three grids, each at most N. The last N²
    // words are note sets.
    const int cells = n * n;
    for (int i = 0; i < 3 * cells; ++i)
        if (GetWord(p + 4 * i) > static_cast<std::uint32_t>(n))
            return false;
    // For N = 9, (1 << 10) - 1 without bit 0 keeps bits 1 ... 9. Any other bit in a note word
    // rejects the stream.
    const std::uint32_t noteMask = ((1u << (n + 1)) - 1u) & ~1u;
    for (int i = 3 * cells; i < 4 * cells; ++i)
        if (GetWord(p + 4 * i) & ~noteMask)
            return false;
    return true;
}

} // namespace

// Givens, current grid and solution first, then the notes column by column as little-endian words.
// LoadFromStream reads them in this order.
void TSudokuFeld::SaveToStream(std::ostream &stream) const
{
    FGivens.SaveToStream(stream);
    FCurrent.SaveToStream(stream);
    FSolution.SaveToStream(stream);
    std::string notes;
    notes.reserve(static_cast<std::size_t>(4 * FSize * FSize));
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            PutWord(notes, FNotes[x * MaxSize + y]);
    stream.write(notes.data(), static_cast<std::streamsize>(notes.size()));
}

// Reads exactly 16 N² bytes for this document's current size, so the document must already have
// the file's size. Every byte is checked before anything changes, and the grids load into copies,
// so a failing load leaves the document as it was.
bool TSudokuFeld::LoadFromStream(std::istream &stream)
{
    const std::size_t size = StreamBytes(FSize);
    std::string bytes(size, '\0');
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(size)))
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    if (!IsValidStream(p, FSize))
        return false;

    // Only the first 12 N² bytes go to the grid loaders. The notes are decoded directly from the
    // raw bytes after them.
    std::istringstream grids(bytes.substr(0, 12 * static_cast<std::size_t>(FSize * FSize)));
    TSudokuField givens = FGivens, current = FCurrent, solution = FSolution;
    if (!givens.LoadFromStream(grids) || !current.LoadFromStream(grids) ||
        !solution.LoadFromStream(grids))
        return false;
    FGivens = givens;
    FCurrent = current;
    FSolution = solution;
    const unsigned char *notes = p + 12 * FSize * FSize;
    for (int x = 0, i = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y, ++i)
            FNotes[x * MaxSize + y] = GetWord(notes + 4 * i);
    return true;
}

namespace
{

// The cages of a Killer-Sudoku file after its three header bytes.
TPuzzleLoad ReadKillerHeader(const std::string &bytes, TSizeIndex size, TRules &rules,
                             std::size_t &streamAt)
{
    const int n = SizeOf(size);
    // The cage count follows the three header bytes and the N² cage bytes, as two bytes with the
    // low byte first.
    const std::size_t countAt = VariantHeaderBytes + static_cast<std::size_t>(n * n);
    if (bytes.size() < countAt + 2)
        return TPuzzleLoad::NotPuzzleFile;
    const int cageCount = static_cast<unsigned char>(bytes[countAt]) |
                          static_cast<unsigned char>(bytes[countAt + 1]) << 8;
    // The length is checked against the count just read, so a count that does not match the file
    // size gives NotPuzzleFile rather than BadCages.
    if (bytes.size() != KillerFileBytes(n, cageCount))
        return TPuzzleLoad::NotPuzzleFile;
    // Zero cages, or more cages than cells, give BadCages.
    if (cageCount < 1 || cageCount > n * n)
        return TPuzzleLoad::BadCages;
    std::array<std::uint8_t, MaxSize * MaxSize> cages{};
    for (int x = 0, i = 0; x < n; ++x)
        for (int y = 0; y < n; ++y, ++i) {
            const auto k =
                static_cast<unsigned char>(bytes[VariantHeaderBytes + static_cast<std::size_t>(i)]);
            // Every cell's cage index must be below the cage count.
            if (k >= cageCount)
                return TPuzzleLoad::BadCages;
            cages[static_cast<std::size_t>(x * MaxSize + y)] = k;
        }
    std::array<int, MaxCages> sums{};
    for (int k = 0; k < cageCount; ++k)
        sums[static_cast<std::size_t>(k)] =
            static_cast<unsigned char>(bytes[countAt + 2 + static_cast<std::size_t>(k)]);
    streamAt = countAt + 2 + static_cast<std::size_t>(cageCount);
    std::string reason;
    // TRules::Killer makes the remaining checks. Its reason text is discarded, so any failure
    // there becomes BadCages.
    return TRules::Killer(size, cages, sums, cageCount, rules, reason) ? TPuzzleLoad::Ok
                                                                       : TPuzzleLoad::BadCages;
}

// The rules and the stream of a variant file image; NotPuzzleFile when its
// header or length is wrong, BadRules when its blocks break the rules,
// Ok otherwise.
TPuzzleLoad ReadVariantHeader(const std::string &bytes, TRules &rules, std::size_t &streamAt)
{
    if (bytes.size() < VariantHeaderBytes ||
        static_cast<unsigned char>(bytes[0]) != VariantFileMarker)
        return TPuzzleLoad::NotPuzzleFile;
    const auto sizeByte = static_cast<unsigned char>(bytes[1]);
    const auto kind = static_cast<unsigned char>(bytes[2]);
    if (sizeByte >= SizeCount)
        return TPuzzleLoad::NotPuzzleFile;
    // Any kind byte other than the three TVariant values gives UnknownKind, whatever the file's
    // length.
    if (kind != static_cast<unsigned char>(TVariant::X) &&
        kind != static_cast<unsigned char>(TVariant::Jigsaw) &&
        kind != static_cast<unsigned char>(TVariant::Killer))
        return TPuzzleLoad::UnknownKind;
    const auto size = static_cast<TSizeIndex>(sizeByte);
    const int n = SizeOf(size);
    if (kind == static_cast<unsigned char>(TVariant::Killer))
        return ReadKillerHeader(bytes, size, rules, streamAt);
    const bool jigsaw = kind == static_cast<unsigned char>(TVariant::Jigsaw);
    // X-Sudoku files carry no block table, so their length must match VariantFileBytes without
    // one.
    if (bytes.size() != VariantFileBytes(n, jigsaw))
        return TPuzzleLoad::NotPuzzleFile;
    streamAt = VariantHeaderBytes;
    if (!jigsaw) {
        rules = TRules::XSudoku(size);
        return TPuzzleLoad::Ok;
    }
    // The block bytes are read column by column into the MaxSize-strided layout. TRules::Jigsaw
    // decides whether they form valid blocks, and BadRules follows if not.
    std::array<std::uint8_t, MaxSize * MaxSize> blocks{};
    for (int x = 0, i = 0; x < n; ++x)
        for (int y = 0; y < n; ++y, ++i)
            blocks[static_cast<std::size_t>(x * MaxSize + y)] =
                static_cast<std::uint8_t>(bytes[VariantHeaderBytes + static_cast<std::size_t>(i)]);
    streamAt += static_cast<std::size_t>(n * n);
    return TRules::Jigsaw(size, blocks, rules) ? TPuzzleLoad::Ok : TPuzzleLoad::BadRules;
}

} // namespace

std::size_t MaxPuzzleFileBytes()
{
    return LargestFileBytes;
}

// Checks only structure: header, exact length and value ranges, with no solution search. A classic
// file is its size index byte followed by the stream, 1297 bytes for 9 × 9. The variant marker is
// never below SizeCount, so the first byte tells the two apart.
bool IsValidPuzzleFileImage(const std::string &bytes)
{
    if (bytes.empty())
        return false;
    if (static_cast<unsigned char>(bytes[0]) == VariantFileMarker) {
        TRules rules;
        std::size_t at = 0;
        return ReadVariantHeader(bytes, rules, at) == TPuzzleLoad::Ok &&
               IsValidStream(reinterpret_cast<const unsigned char *>(bytes.data()) + at,
                             rules.Size());
    }
    const auto sizeByte = static_cast<unsigned char>(bytes[0]);
    if (sizeByte >= SizeCount)
        return false;
    const int n = SizeOf(sizeByte);
    if (bytes.size() != 1 + StreamBytes(n))
        return false;
    return IsValidStream(reinterpret_cast<const unsigned char *>(bytes.data()) + 1, n);
}

// Classic rules write the size index and then the stream. Other rules write marker, size index and
// kind, then the block table or the cage table with its count and sums, then the stream, in the
// order ReadVariantHeader reads it back.
std::string TSudokuFeld::FileImage() const
{
    std::ostringstream image;
    if (FRules.IsClassic()) {
        image.put(static_cast<char>(FSizeIndex));
    } else {
        image.put(static_cast<char>(VariantFileMarker));
        image.put(static_cast<char>(FSizeIndex));
        image.put(static_cast<char>(FRules.Variant()));
        if (FRules.HasIrregularBlocks())
            for (int x = 0; x < FSize; ++x)
                for (int y = 0; y < FSize; ++y)
                    image.put(static_cast<char>(FRules.BlockOf(x, y)));
        if (FRules.HasCages()) {
            for (int x = 0; x < FSize; ++x)
                for (int y = 0; y < FSize; ++y)
                    image.put(static_cast<char>(FRules.CageOf(x, y)));
            // The cage count is written low byte first, matching ReadKillerHeader.
            image.put(static_cast<char>(FRules.CageCount() & 0xff));
            image.put(static_cast<char>(FRules.CageCount() >> 8));
            for (int k = 0; k < FRules.CageCount(); ++k)
                image.put(static_cast<char>(FRules.CageSum(k)));
        }
    }
    SaveToStream(image);
    return image.str();
}

bool TSudokuFeld::SaveToFile(const std::string &fileName) const
{
    // Written beside the target and renamed over it only when every byte is
    // out, so a failed or killed save never destroys an existing file.
    return WriteFileReplacing(fileName, FileImage());
}

// Ok and Repaired both mean success and give an empty text. Unreadable leaves the switch for the
// generic message.
std::string PuzzleLoadProblem(TPuzzleLoad outcome)
{
    switch (outcome) {
    case TPuzzleLoad::Ok:
    case TPuzzleLoad::Repaired:
        return {};
    case TPuzzleLoad::NotPuzzleFile:
        return "Die Datei ist keine Sudoku-Datei.";
    case TPuzzleLoad::NotFound:
        return "Die Datei gibt es nicht.";
    case TPuzzleLoad::Folder:
        return "Das ist ein Ordner.";
    case TPuzzleLoad::NotRegular:
        return "Das ist keine gewöhnliche Datei.";
    case TPuzzleLoad::TooLarge:
        return "Die Datei ist zu groß.";
    case TPuzzleLoad::NoPermission:
        return "Keine Berechtigung zum Lesen.";
    case TPuzzleLoad::UnknownKind:
        return "Die Datei enthält eine unbekannte Sudoku-Art.";
    case TPuzzleLoad::BadRules:
        return "Die Blöcke der Datei sind ungültig: Jeder Block muss aus so vielen "
               "zusammenhängenden Feldern bestehen, wie eine Zeile hat.";
    case TPuzzleLoad::BadCages:
        return "Die Käfige der Datei sind ungültig: Jeder Käfig muss zusammenhängen, darf "
               "höchstens so viele Felder haben, wie eine Zeile hat, und braucht eine Summe, die "
               "so viele verschiedene Werte ergeben können; die Käfige müssen alle Felder genau "
               "einmal bedecken.";
    case TPuzzleLoad::Unreadable:
        break;
    }
    return "Die Datei kann nicht gelesen werden.";
}

namespace
{

// The solution of Givens found afresh: the document's search first, the
// counter for the few puzzles at which that search gives up. False when
// the givens have no solution (or none is found within the bounds).
bool SolveGivens(const TRules &rules, const TSudokuField &givens, TSudokuField &solution)
{
    // Inconsistent givens fail at once. The document search runs first, on a scratch document. If
    // it does not return a full, consistent solution (for instance when the node limit aborts it),
    // TSolutionCounter is used, and its first solution is taken when it reports one or several.
    if (!givens.IsConsistent())
        return false;
    TSudokuFeld scratch(rules.SizeIndex());
    scratch.SetRules(rules);
    scratch.Current() = givens;
    if (scratch.CountSolutions() == srSolved && scratch.Solution().IsFull() &&
        scratch.Solution().IsConsistent()) {
        solution = scratch.Solution();
        return true;
    }
    TSolutionCounter counter(rules);
    const TUniqueness found = counter.Count(givens);
    if (found != unOne && found != unSeveral)
        return false;
    // The solution starts as a copy of the givens, so it has their shape, and then every cell is
    // cleared and overwritten.
    solution = givens;
    solution.Clear();
    for (int x = 0; x < givens.Size(); ++x)
        for (int y = 0; y < givens.Size(); ++y)
            solution.SetValue(x, y, counter.FirstValue(x, y));
    return true;
}

// Makes the three grids of a freshly read document agree (see LoadFromFile):
// Ok when they did already, Repaired when something was mended,
// NotPuzzleFile when the givens have no solution.
TPuzzleLoad Reconcile(TSudokuFeld &doc)
{
    // The document is left untouched, and Ok returned, when every given appears in both the
    // current grid and the solution, and the solution is full and consistent with consistent
    // givens.
    const TSudokuField &givens = doc.Givens();
    const int n = doc.FSize;
    bool currentKeepsGivens = true, solutionFits = doc.Solution().IsFull() &&
                                                   doc.Solution().IsConsistent() &&
                                                   givens.IsConsistent();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int g = givens.GetValue(x, y);
            if (g == 0)
                continue;
            currentKeepsGivens = currentKeepsGivens && doc.Current().GetValue(x, y) == g;
            solutionFits = solutionFits && doc.Solution().GetValue(x, y) == g;
        }
    if (currentKeepsGivens && solutionFits)
        return TPuzzleLoad::Ok;
    // A solution that does not fit is recomputed from the givens. Givens with no solution make the
    // image NotPuzzleFile.
    if (!solutionFits) {
        TSudokuField solution = doc.Solution();
        if (!SolveGivens(doc.Rules(), givens, solution))
            return TPuzzleLoad::NotPuzzleFile;
        doc.Solution() = solution;
    }
    // Only the cells of givens are forced back in the current grid; values the player set
    // elsewhere stay. Candidates are then recomputed.
    if (!currentKeepsGivens) {
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if (const int g = givens.GetValue(x, y); g != 0)
                    doc.Current().SetValue(x, y, g);
        doc.Current().RecomputeCandidates();
    }
    return TPuzzleLoad::Repaired;
}

// Reads an image into a document of its size; NotPuzzleFile when it is none.
TPuzzleLoad ReadImage(const std::string &bytes, std::optional<TSudokuFeld> &staged)
{
    // Longer than the largest puzzle file: the same answer as for a file on
    // the disk, which is refused unread.
    const bool variant =
        !bytes.empty() && static_cast<unsigned char>(bytes[0]) == VariantFileMarker;
    // Size is checked before any parsing: a variant image may be up to LargestFileBytes, a classic
    // one up to 1 + 16 × 256 = 4097 bytes.
    if (bytes.size() > (variant ? LargestFileBytes : 1 + StreamBytes(MaxSize)))
        return TPuzzleLoad::TooLarge;
    TRules rules;
    // In a classic image the stream starts right after the size byte.
    std::size_t streamAt = 1;
    if (variant) {
        // Header outcomes such as UnknownKind, BadRules or BadCages are returned as they are. The
        // general check below would report them only as NotPuzzleFile.
        const TPuzzleLoad header = ReadVariantHeader(bytes, rules, streamAt);
        if (header != TPuzzleLoad::Ok)
            return header;
    }
    if (!IsValidPuzzleFileImage(bytes))
        return TPuzzleLoad::NotPuzzleFile;
    // The document is built at the image's size before LoadFromStream, which reads N from it. For
    // classic images the first byte has already passed the size check.
    staged.emplace(variant ? rules.SizeIndex() : static_cast<TSizeIndex>(bytes[0]));
    if (variant)
        staged->SetRules(rules);
    std::istringstream stream(bytes.substr(streamAt));
    if (!staged->LoadFromStream(stream))
        return TPuzzleLoad::NotPuzzleFile;
    return Reconcile(*staged);
}

TPuzzleLoad FromFileRead(TFileRead result, const std::string &fileName)
{
    switch (result) {
    case TFileRead::Ok:
        return TPuzzleLoad::Ok;
    case TFileRead::NotFound:
        return TPuzzleLoad::NotFound;
    case TFileRead::NotRegular: {
        std::error_code ec;
        // The error_code overload does not throw. An error counts as "not a folder" and gives
        // NotRegular.
        return std::filesystem::is_directory(fileName, ec) ? TPuzzleLoad::Folder
                                                           : TPuzzleLoad::NotRegular;
    }
    case TFileRead::TooLarge:
        return TPuzzleLoad::TooLarge;
    case TFileRead::NoPermission:
        return TPuzzleLoad::NoPermission;
    case TFileRead::Failed:
        break;
    }
    return TPuzzleLoad::Unreadable;
}

} // namespace

// Runs the full read and repair on a throwaway document and returns only the outcome.
TPuzzleLoad ClassifyPuzzleFileImage(const std::string &bytes)
{
    std::optional<TSudokuFeld> staged;
    return ReadImage(bytes, staged);
}

bool TSudokuFeld::LoadFromFile(const std::string &fileName)
{
    TPuzzleLoad outcome;
    return LoadFromFile(fileName, outcome);
}

bool TSudokuFeld::LoadFromFile(const std::string &fileName, TPuzzleLoad &outcome)
{
    // Regular files only (a FIFO would block the read), and at most the
    // largest valid file: anything longer is refused unread.
    std::string bytes;
    // The size limit passed is LargestFileBytes, so a longer file comes back as TooLarge without
    // its content being used.
    const TFileRead read = ReadRegularFile(fileName, LargestFileBytes, bytes);
    if (read != TFileRead::Ok) {
        outcome = FromFileRead(read, fileName);
        return false;
    }
    return LoadFromFileImage(bytes, outcome);
}

bool TSudokuFeld::LoadFromFileImage(const std::string &bytes)
{
    TPuzzleLoad outcome;
    return LoadFromFileImage(bytes, outcome);
}

bool TSudokuFeld::LoadFromFileImage(const std::string &bytes, TPuzzleLoad &outcome)
{
    // The image is parsed and reconciled into a staged document. This document is overwritten only
    // when PuzzleLoaded accepts the outcome. Its own ID survives the assignment, which also drops
    // the old backups and previous solution.
    std::optional<TSudokuFeld> staged;
    outcome = ReadImage(bytes, staged);
    if (!PuzzleLoaded(outcome))
        return false;
    const std::string id = FID;
    *this = *staged;
    FID = id;
    return true;
}

bool TSudokuFeld::SaveAsPrinted()
{
    // The name is claimed (created exclusively) before the puzzle is written
    // over it: another running copy that prints in the same second then
    // finds it taken and uses the next one instead of overwriting it.
    for (int attempt = 0; attempt < 256; ++attempt) {
        // A new ID is drawn for each attempt, up to 256. A taken name moves on to the next ID, and
        // a failed claim stops at once. FID keeps the last ID drawn, even when the save fails.
        FID = NewPrintedId();
        const std::string file = AppFolders().PrintedFolder + FID + ".qrt";
        const TClaim claim = ClaimNewFile(file);
        if (claim == TClaim::Taken)
            continue;
        if (claim == TClaim::Failed)
            return false;
        if (SaveToFile(file))
            return true;
        // The claimed file is removed when writing into it fails.
        std::remove(file.c_str()); // no empty file under a printed ID
        return false;
    }
    return false;
}
