// SPDX-License-Identifier: GPL-3.0-or-later
// The cell grid with its candidate bookkeeping, and the deduction steps.
//
// Loop orders matter: they decide which cell a step fills first and so which
// solution the search reaches first. Everything here follows a scan with X in
// the outer loop and Y in the inner loop unless a comment says otherwise.
// Where a step reads a unit from the value masks, it acts on the cells in the
// order the scan would meet them.
#include "SudokuField.h"

#include "Rules.h"

#include <bit>
#include <cstring>

// Box counts follow from N = BoxWidth * BoxHeight: N / BoxWidth boxes fit across, which is
// BoxHeight. FAll holds bits 1 ... N with bit 0 clear, so value v is bit v; for 3 x 3 boxes it is
// (1 << 10) - 1 with bit 0 cleared, 1022. Every cell starts empty with no candidates, so all N * N
// cells count as dead until Clear or RecomputeCandidates runs.
TSudokuField::TSudokuField(int boxWidth, int boxHeight)
    : FSize(boxWidth * boxHeight), FBoxWidth(boxWidth), FBoxHeight(boxHeight),
      FBoxesAcross(boxHeight), FBoxesDown(boxWidth),
      FAll(((1u << (boxWidth * boxHeight + 1)) - 1u) & ~1u), FEmptyCount(FSize * FSize),
      FDeadCount(FSize * FSize)
{
    std::memset(FValues, 0, sizeof FValues);
    std::memset(FCandidates, 0, sizeof FCandidates);
    std::memset(FCandidateCounts, 0, sizeof FCandidateCounts);
    std::memset(FColumnMasks, 0, sizeof FColumnMasks);
    std::memset(FRowMasks, 0, sizeof FRowMasks);
}

void TSudokuField::Clear()
{
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            FValues[Idx(x, y)] = 0;
            FCandidates[Idx(x, y)] = FAll;
            FCandidateCounts[Idx(x, y)] = static_cast<std::uint8_t>(FSize);
        }
    // Line masks have one bit per cell of a column or row, bits 0 ... N-1; with N = 16 the mask (1
    // << 16) - 1 still fits the 16-bit type.
    const auto line = static_cast<std::uint16_t>((1u << FSize) - 1u);
    for (int v = 1; v <= FSize; ++v)
        for (int i = 0; i < FSize; ++i) {
            FColumnMasks[v][i] = line;
            FRowMasks[v][i] = line;
        }
    FEmptyCount = FSize * FSize;
    // Every empty cell now holds all N candidates, so none is dead.
    FDeadCount = 0;
}

int TSudokuField::FilledCount() const
{
    int count = 0;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (FValues[Idx(x, y)] > 0)
                ++count;
    return count;
}

bool TSudokuField::IsAllowed(int x, int y, int v) const
{
    // Out-of-range values are never allowed, which also makes IsConsistent reject a stored value
    // outside 1 ... N.
    if (v <= 0 || v > FSize)
        return false;
    // SetRules stores classic rules as none, so the row, column and box scan below is the classic
    // case.
    if (FRules)
        return HouseIsAllowed(x, y, v);
    for (int i = 0; i < FSize; ++i) {
        if (i != x && FValues[Idx(i, y)] == v)
            return false;
        if (i != y && FValues[Idx(x, i)] == v)
            return false;
    }
    // Box cells that share the row or column of (X, Y) were already checked by the line loop, so
    // only the other box cells are compared here.
    const int x0 = BoxStartX(x), y0 = BoxStartY(y);
    for (int bx = x0; bx < x0 + FBoxWidth; ++bx)
        for (int by = y0; by < y0 + FBoxHeight; ++by)
            if (bx != x && by != y && FValues[Idx(bx, by)] == v)
                return false;
    return true;
}

void TSudokuField::FindFewestCandidates(int &x, int &y) const
{
    // Starts above any possible count. The strict comparison keeps the first cell in scan order
    // among equals, which fixes the branch the search takes. X and Y stay -1 when no cell is
    // empty. An empty cell with no candidates has count 0 and is picked before any cell with more.
    int best = 2147483647;
    x = -1;
    y = -1;
    for (int cx = 0; cx < FSize; ++cx)
        for (int cy = 0; cy < FSize; ++cy)
            if (FValues[Idx(cx, cy)] == 0 && FCandidateCounts[Idx(cx, cy)] < best) {
                best = FCandidateCounts[Idx(cx, cy)];
                x = cx;
                y = cy;
            }
}

bool TSudokuField::StrikeBits(int x, int y, std::uint32_t bits)
{
    const int i = Idx(x, y);
    // Only bits the cell still holds are acted on, so a repeated strike, or bits outside 1 ... N,
    // changes nothing and returns false.
    std::uint32_t removed = FCandidates[i] & bits;
    if (!removed)
        return false;
    FCandidates[i] &= ~removed;
    // Mostly a single bit; avoid a library popcount call for it.
    const int lost = (removed & (removed - 1)) == 0 ? 1 : std::popcount(removed);
    FCandidateCounts[i] = static_cast<std::uint8_t>(FCandidateCounts[i] - lost);
    // A filled cell that loses its candidates is not dead; PlaceValue relies on this by writing
    // the value before it strikes the cell's own set.
    if (FCandidates[i] == 0 && FValues[i] == 0)
        ++FDeadCount;
    // The cell leaves the column mask of each removed value at bit Y and the row mask at bit X.
    // Example: removing {2, 5} from (3, 4) clears bit 4 of FColumnMasks[2][3] and
    // FColumnMasks[5][3], and bit 3 of FRowMasks[2][4] and FRowMasks[5][4].
    const auto rowBit = static_cast<std::uint16_t>(~(1u << y));
    const auto columnBit = static_cast<std::uint16_t>(~(1u << x));
    for (; removed; removed &= removed - 1) {
        const int v = std::countr_zero(removed);
        FColumnMasks[v][x] &= rowBit;
        FRowMasks[v][y] &= columnBit;
    }
    return true;
}

bool TSudokuField::StrikeInColumn(int x, std::uint32_t rows, int v)
{
    // Hit is taken before the loop because every StrikeBits clears the struck bit from the mask
    // read here. Returns true when any selected cell of column X still held V.
    std::uint32_t hit = FColumnMasks[v][x] & rows;
    const bool any = hit != 0;
    for (; hit; hit &= hit - 1)
        StrikeBits(x, std::countr_zero(hit), 1u << v);
    return any;
}

bool TSudokuField::StrikeInRow(int y, std::uint32_t columns, int v)
{
    // The same along row Y, with Columns selecting cells by their X bit.
    std::uint32_t hit = FRowMasks[v][y] & columns;
    const bool any = hit != 0;
    for (; hit; hit &= hit - 1)
        StrikeBits(std::countr_zero(hit), y, 1u << v);
    return any;
}

void TSudokuField::SetValue(int x, int y, int v)
{
    // Clearing first rebuilds every candidate without the old value, so a changed value does not
    // leave peers struck by the value it replaces; V of 0 just empties the cell.
    if (FValues[Idx(x, y)] != 0)
        ClearValue(x, y);
    if (v != 0)
        PlaceValue(x, y, v);
}

void TSudokuField::PlaceValue(int x, int y, int v)
{
    const int i = Idx(x, y);
    if (v == 0)
        return; // writes nothing new and strikes nothing
    // Counts are adjusted only for a cell that was empty: it leaves the empty count, and if it had
    // no candidates it also stops being dead. SetValue clears a filled cell before calling this.
    if (FValues[i] == 0) {
        --FEmptyCount;
        if (FCandidates[i] == 0)
            --FDeadCount;
    }
    // The value is written before the cell's own candidates are struck, so StrikeBits sees a
    // filled cell and does not count it as dead.
    FValues[i] = v;
    // A filled cell has no candidates.
    StrikeBits(x, y, FCandidates[i]);
    if (v < 1 || v > FSize)
        return; // no candidate bit matches it
    if (FRules) {
        HouseStrikePeers(x, y, v);
        return;
    }
    // Strikes V from the whole row, the whole column, and each column of the box limited to the
    // box's rows; the placed cell has no candidates left, so striking it again does nothing.
    const std::uint32_t all = LineBits(0, FSize);
    StrikeInRow(y, all, v);
    StrikeInColumn(x, all, v);
    const int x0 = BoxStartX(x), y0 = BoxStartY(y);
    const std::uint32_t boxRows = LineBits(y0, FBoxHeight);
    for (int bx = x0; bx < x0 + FBoxWidth; ++bx)
        StrikeInColumn(bx, boxRows, v);
}

void TSudokuField::RemoveCandidate(int x, int y, int v)
{
    // The bound keeps the shift defined; values of 0 or above N match no candidate bit and strike
    // nothing.
    if (v >= 0 && v <= 31)
        StrikeBits(x, y, 1u << v);
}

void TSudokuField::ClearValue(int x, int y)
{
    // Peers' candidates cannot be given back one by one, since the old value may still be excluded
    // by another peer. The whole grid is rebuilt from the values, which also drops every candidate
    // removed by a deduction step.
    FValues[Idx(x, y)] = 0;
    RecomputeCandidates();
}

// The candidates that placing every value from full sets would leave: each
// empty cell keeps {1 ... N} less the values of its peers.
void TSudokuField::RecomputeCandidates()
{
    if (FRules) {
        HouseRecompute();
        return;
    }
    // Stride entries are enough because N is at most 16. Boxes are numbered row of boxes by row of
    // boxes: with 3 x 3 boxes, cell (4, 7) is in box (7 / 3) * 3 + 4 / 3 = 7.
    std::uint32_t usedInColumn[Stride] = {}, usedInRow[Stride] = {}, usedInBox[Stride] = {};
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            const int v = FValues[Idx(x, y)];
            // Out-of-range values still fill their cell but exclude nothing.
            if (v >= 1 && v <= FSize) {
                const std::uint32_t bit = 1u << v;
                usedInColumn[x] |= bit;
                usedInRow[y] |= bit;
                usedInBox[(y / FBoxHeight) * FBoxesAcross + x / FBoxWidth] |= bit;
            }
        }
    // Masks are rebuilt from scratch so that filled cells keep no bits in them.
    std::memset(FColumnMasks, 0, sizeof FColumnMasks);
    std::memset(FRowMasks, 0, sizeof FRowMasks);
    FEmptyCount = 0;
    FDeadCount = 0;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            const int i = Idx(x, y);
            std::uint32_t set = 0;
            if (FValues[i] == 0) {
                ++FEmptyCount;
                set = FAll & ~(usedInColumn[x] | usedInRow[y] |
                               usedInBox[(y / FBoxHeight) * FBoxesAcross + x / FBoxWidth]);
                // An empty cell whose peers use every value is dead.
                if (set == 0)
                    ++FDeadCount;
                for (std::uint32_t b = set; b; b &= b - 1) {
                    const int v = std::countr_zero(b);
                    FColumnMasks[v][x] |= static_cast<std::uint16_t>(1u << y);
                    FRowMasks[v][y] |= static_cast<std::uint16_t>(1u << x);
                }
            }
            FCandidates[i] = set;
            FCandidateCounts[i] = static_cast<std::uint8_t>(std::popcount(set));
        }
}

void TSudokuField::RecountCandidates(int x, int y)
{
    // Counts only bits 1 ... N; the masks and the dead count are not touched here.
    FCandidateCounts[Idx(x, y)] =
        static_cast<std::uint8_t>(std::popcount(FCandidates[Idx(x, y)] & FAll));
}

// ---------------------------------------------------------------------------
// Deduction. A value is a candidate of a cell only when GetCandidates has it,
// which is never the case for a filled cell.

bool TSudokuField::FillNakedSingle()
{
    // Fills at most one cell per call, the first in scan order; callers loop until it returns
    // false.
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (FValues[Idx(x, y)] == 0 && FCandidateCounts[Idx(x, y)] == 1) {
                // The single set bit is the value: a set of 8 (bit 3) gives 3.
                SetValue(x, y, std::countr_zero(FCandidates[Idx(x, y)]));
                return true;
            }
    return false;
}

bool TSudokuField::ApplySingles()
{
    // With rules, the same steps run over the rules' houses.
    if (FRules)
        return HouseSingles();
    // Naked singles are filled until none is left; a contradiction (HasDeadCell after a fill) ends
    // the step with false before any hidden single is tried.
    while (FillNakedSingle())
        if (HasDeadCell())
            return false;

    bool result = false;
    // Hidden singles: for each value, a unit whose mask has exactly one bit has one place for it.
    // Each SetValue updates the masks at once, so later units in the same pass see the new state.
    for (int v = 1; v <= FSize; ++v) {
        // Columns (a cell with v alone in its column), X ascending.
        for (int x = 0; x < FSize; ++x) {
            const std::uint32_t m = FColumnMasks[v][x];
            // m & (m - 1) clears the lowest bit, so it is 0 only for a single bit; e.g. m = 0b100
            // gives 0, and the value goes to row 2.
            if (m && !(m & (m - 1))) {
                SetValue(x, std::countr_zero(m), v);
                result = true;
            }
        }
        // Rows, Y ascending.
        for (int y = 0; y < FSize; ++y) {
            const std::uint32_t m = FRowMasks[v][y];
            if (m && !(m & (m - 1))) {
                SetValue(std::countr_zero(m), y, v);
                result = true;
            }
        }
        // Boxes in number order.
        for (int k = 0; k < FSize; ++k) {
            const int x0 = BoxOriginX(k), y0 = BoxOriginY(k);
            const std::uint32_t rows = LineBits(y0, FBoxHeight);
            // Found counts places of V in the box: 1 for a column holding one row bit, 2 for a
            // column holding more, and the scan stops at 2. Only a single column with a single bit
            // leaves it at 1. Example: the box spans columns 3 ... 5, column 4 holds V at row 7
            // alone and the others not at all, so (4, 7) gets V.
            int found = 0, fx = 0;
            std::uint32_t fm = 0;
            for (int x = x0; x < x0 + FBoxWidth && found < 2; ++x)
                if (const std::uint32_t m = FColumnMasks[v][x] & rows) {
                    found += (m & (m - 1)) == 0 ? 1 : 2;
                    fx = x;
                    fm = m;
                }
            if (found == 1) {
                SetValue(fx, std::countr_zero(fm), v);
                result = true;
            }
        }
    }
    return result;
}

bool TSudokuField::ApplyLockedCandidates()
{
    if (FRules)
        return HouseLockedCandidates();
    bool result = false;
    for (int v = 1; v <= FSize; ++v) {
        // Columns: the cells with v all in the part of one box.
        for (int x = 0; x < FSize; ++x) {
            const std::uint32_t m = FColumnMasks[v][x];
            if (!m)
                continue;
            // Segment is the band of box rows holding the first place of V in the column; if every
            // place lies in that band, V is confined to one box. Example with 3 x 3 boxes: places
            // at rows 6 and 8 give segment 2, rows 6 ... 8, and V is struck from the box's other
            // two columns in those rows.
            const int segment = std::countr_zero(m) / FBoxHeight;
            const std::uint32_t rows = LineBits(segment * FBoxHeight, FBoxHeight);
            if (m & ~rows)
                continue;
            const int x0 = BoxStartX(x);
            for (int bx = x0; bx < x0 + FBoxWidth; ++bx)
                if (bx != x && StrikeInColumn(bx, rows, v))
                    result = true;
        }
        // Rows.
        for (int y = 0; y < FSize; ++y) {
            const std::uint32_t m = FRowMasks[v][y];
            if (!m)
                continue;
            // The same for a row, with bands of box columns.
            const int segment = std::countr_zero(m) / FBoxWidth;
            const std::uint32_t columns = LineBits(segment * FBoxWidth, FBoxWidth);
            if (m & ~columns)
                continue;
            const int y0 = BoxStartY(y);
            for (int by = y0; by < y0 + FBoxHeight; ++by)
                if (by != y && StrikeInRow(by, columns, v))
                    result = true;
        }
        // Boxes: pointing along a column, then along a row.
        for (int k = 0; k < FSize; ++k) {
            const int x0 = BoxOriginX(k), y0 = BoxOriginY(k);
            const std::uint32_t rows = LineBits(y0, FBoxHeight);
            // Column stays -1 when V has no place in the box, and Single turns false at a second
            // column; only a single column lets V be struck from the rest of that column outside
            // the box rows.
            int column = -1;
            bool single = true;
            for (int x = x0; x < x0 + FBoxWidth; ++x)
                if (FColumnMasks[v][x] & rows) {
                    if (column < 0)
                        column = x;
                    else
                        single = false;
                }
            if (column >= 0 && single && StrikeInColumn(column, LineBits(0, FSize) & ~rows, v))
                result = true;

            // Then the same test across the box's rows.
            const std::uint32_t columns = LineBits(x0, FBoxWidth);
            int row = -1;
            single = true;
            for (int y = y0; y < y0 + FBoxHeight; ++y)
                if (FRowMasks[v][y] & columns) {
                    if (row < 0)
                        row = y;
                    else
                        single = false;
                }
            if (row >= 0 && single && StrikeInRow(row, LineBits(0, FSize) & ~columns, v))
                result = true;
        }
    }
    return result;
}

bool TSudokuField::ApplyNakedPairs()
{
    if (FRules)
        return HouseNakedPairs();
    bool result = false;
    // Removes the pair's values from another cell that shares one of them.
    auto strikePair = [&](int x, int y, std::uint32_t pair) {
        if (StrikeBits(x, y, pair))
            result = true;
    };
    auto isPairCell = [&](int x, int y) {
        return FValues[Idx(x, y)] == 0 && FCandidateCounts[Idx(x, y)] == 2;
    };

    // Columns: partners looked for below the cell.
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            if (!isPairCell(x, y))
                continue;
            // A partner must have exactly the same set; filled cells have an empty set, so only
            // empty cells match.
            const std::uint32_t pair = FCandidates[Idx(x, y)];
            int partners = 0, partner = -1;
            // Partners are looked for only below the cell, so each column pair is acted on from
            // its upper cell; a second match stops the search and the cell is skipped.
            for (int y2 = y + 1; y2 < FSize && partners < 2; ++y2)
                if (FCandidates[Idx(x, y2)] == pair) {
                    ++partners;
                    partner = y2;
                }
            if (partners != 1)
                continue;
            // Every other cell of the column loses both values, as the two pair cells must take
            // them.
            for (int y2 = 0; y2 < FSize; ++y2)
                if (y2 != y && y2 != partner)
                    strikePair(x, y2, pair);
        }
    // Rows: partners looked for to the right.
    for (int y = 0; y < FSize; ++y)
        for (int x = 0; x < FSize; ++x) {
            if (!isPairCell(x, y))
                continue;
            const std::uint32_t pair = FCandidates[Idx(x, y)];
            int partners = 0, partner = -1;
            for (int x2 = x + 1; x2 < FSize && partners < 2; ++x2)
                if (FCandidates[Idx(x2, y)] == pair) {
                    ++partners;
                    partner = x2;
                }
            if (partners != 1)
                continue;
            for (int x2 = 0; x2 < FSize; ++x2)
                if (x2 != x && x2 != partner)
                    strikePair(x2, y, pair);
        }
    // Boxes: partners anywhere else in the box.
    for (int k = 0; k < FSize; ++k) {
        // In a box, partners may lie anywhere, so each pair is met from both its cells; the second
        // visit finds nothing left to strike.
        const int x0 = BoxOriginX(k), y0 = BoxOriginY(k);
        for (int x = x0; x < x0 + FBoxWidth; ++x)
            for (int y = y0; y < y0 + FBoxHeight; ++y) {
                if (!isPairCell(x, y))
                    continue;
                const std::uint32_t pair = FCandidates[Idx(x, y)];
                int partners = 0, px = -1, py = -1;
                for (int x2 = x0; x2 < x0 + FBoxWidth && partners < 2; ++x2)
                    for (int y2 = y0; y2 < y0 + FBoxHeight && partners < 2; ++y2)
                        if ((x2 != x || y2 != y) && FCandidates[Idx(x2, y2)] == pair) {
                            ++partners;
                            px = x2;
                            py = y2;
                        }
                if (partners != 1)
                    continue;
                for (int x2 = x0; x2 < x0 + FBoxWidth; ++x2)
                    for (int y2 = y0; y2 < y0 + FBoxHeight; ++y2)
                        if ((x2 != x || y2 != y) && (x2 != px || y2 != py))
                            strikePair(x2, y2, pair);
            }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Stream form and checks.

void TSudokuField::SaveToStream(std::ostream &stream) const
{
    // The buffer is sized for the largest grid. Each cell becomes four bytes, least significant
    // first, cells column by column; for N = 9 that is 324 bytes.
    char bytes[4 * Stride * Stride];
    int n = 0;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            const auto v = static_cast<std::uint32_t>(FValues[Idx(x, y)]);
            for (int b = 0; b < 4; ++b)
                bytes[n++] = static_cast<char>((v >> (8 * b)) & 0xFF);
        }
    stream.write(bytes, n);
}

bool TSudokuField::LoadFromStream(std::istream &stream)
{
    // Reads exactly 4 * N * N bytes; a short read returns false with the values untouched.
    const int n = 4 * FSize * FSize;
    unsigned char bytes[4 * Stride * Stride];
    if (!stream.read(reinterpret_cast<char *>(bytes), n))
        return false;
    // Each cell's four bytes are joined little-endian, e.g. 05 00 00 00 gives 5. Values are not
    // range-checked here; RecomputeCandidates leaves out-of-range values out of the candidate
    // bookkeeping.
    int i = 0;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y, i += 4)
            FValues[Idx(x, y)] =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[i]) |
                                          static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
                                          static_cast<std::uint32_t>(bytes[i + 2]) << 16 |
                                          static_cast<std::uint32_t>(bytes[i + 3]) << 24);
    // Candidates and counts follow from the new values; earlier deductions are gone.
    RecomputeCandidates();
    return true;
}

bool TSudokuField::SameValues(const TSudokuField &other) const
{
    // Only values are compared; candidates and rules play no part.
    if (other.FSize != FSize)
        return false;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (FValues[Idx(x, y)] != other.FValues[Idx(x, y)])
                return false;
    return true;
}

bool TSudokuField::IsConsistent() const
{
    if (FRules)
        return HouseConsistent();
    // Each filled cell is tested against its peers with IsAllowed, which skips the cell itself, so
    // a value repeated in a unit fails at both cells.
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            const int v = FValues[Idx(x, y)];
            if (v != 0 && !IsAllowed(x, y, v))
                return false;
        }
    return true;
}

// ---------------------------------------------------------------------------
// The same over the houses of other rules. Cells of a house are indexes
// X * 16 + Y, the grid's own index.

void TSudokuField::SetRules(std::shared_ptr<const TRules> rules)
{
    // Rules of another size are ignored without touching the grid. Classic rules are stored as
    // none, so a set FRules always means other houses and sends every step to the House versions.
    if (rules && rules->Size() != FSize)
        return;
    if (rules && rules->IsClassic())
        rules.reset();
    FRules = std::move(rules);
    // Candidates are rebuilt under the new houses; deductions made under the old ones are dropped.
    RecomputeCandidates();
}

bool TSudokuField::HouseIsAllowed(int x, int y, int v) const
{
    // HousesOf fills the houses of (X, Y) and returns how many. Cells of a house are grid indexes,
    // so FValues is read with them directly.
    std::array<std::uint8_t, 5> houses{};
    const int count = FRules->HousesOf(x, y, houses);
    const int self = Idx(x, y);
    for (int h = 0; h < count; ++h) {
        const auto &cells = FRules->HouseCells(houses[static_cast<std::size_t>(h)]);
        for (int i = 0; i < FSize; ++i) {
            const int c = cells[static_cast<std::size_t>(i)];
            if (c != self && FValues[c] == v)
                return false;
        }
    }
    return true;
}

void TSudokuField::HouseStrikePeers(int x, int y, int v)
{
    std::array<std::uint8_t, 5> houses{};
    const int count = FRules->HousesOf(x, y, houses);
    for (int h = 0; h < count; ++h) {
        const auto &cells = FRules->HouseCells(houses[static_cast<std::size_t>(h)]);
        // Every cell of each house is struck, the placed cell too, which has no candidates left; a
        // cell shared by two houses is struck twice, and the second strike finds nothing.
        for (int i = 0; i < FSize; ++i)
            StrikeBits(cells[static_cast<std::size_t>(i)] / Stride,
                       cells[static_cast<std::size_t>(i)] % Stride, 1u << v);
    }
}

void TSudokuField::HouseRecompute()
{
    // First pass: the values used by each house as bits. Second pass: each empty cell loses the
    // union over the houses it belongs to.
    std::uint32_t used[MaxHouses] = {};
    const int houseCount = FRules->HouseCount();
    for (int h = 0; h < houseCount; ++h) {
        const auto &cells = FRules->HouseCells(h);
        for (int i = 0; i < FSize; ++i) {
            const int v = FValues[cells[static_cast<std::size_t>(i)]];
            if (v >= 1 && v <= FSize)
                used[h] |= 1u << v;
        }
    }
    std::memset(FColumnMasks, 0, sizeof FColumnMasks);
    std::memset(FRowMasks, 0, sizeof FRowMasks);
    FEmptyCount = 0;
    FDeadCount = 0;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            const int i = Idx(x, y);
            std::uint32_t set = 0;
            if (FValues[i] == 0) {
                ++FEmptyCount;
                std::array<std::uint8_t, 5> houses{};
                const int count = FRules->HousesOf(x, y, houses);
                std::uint32_t taken = 0;
                for (int h = 0; h < count; ++h)
                    taken |= used[houses[static_cast<std::size_t>(h)]];
                set = FAll & ~taken;
                if (set == 0)
                    ++FDeadCount;
                for (std::uint32_t b = set; b; b &= b - 1) {
                    const int v = std::countr_zero(b);
                    FColumnMasks[v][x] |= static_cast<std::uint16_t>(1u << y);
                    FRowMasks[v][y] |= static_cast<std::uint16_t>(1u << x);
                }
            }
            FCandidates[i] = set;
            FCandidateCounts[i] = static_cast<std::uint8_t>(std::popcount(set));
        }
}

bool TSudokuField::HouseSingles()
{
    // As in ApplySingles: naked singles first, false on a contradiction.
    while (FillNakedSingle())
        if (HasDeadCell())
            return false;
    bool result = false;
    const int houseCount = FRules->HouseCount();
    for (int v = 1; v <= FSize; ++v)
        for (int h = 0; h < houseCount; ++h) {
            const auto &cells = FRules->HouseCells(h);
            int found = 0, at = -1;
            // Filled cells have no candidates and are never counted; the scan stops at a second
            // place.
            for (int i = 0; i < FSize && found < 2; ++i)
                if (FCandidates[cells[static_cast<std::size_t>(i)]] & (1u << v)) {
                    ++found;
                    at = cells[static_cast<std::size_t>(i)];
                }
            if (found == 1) {
                SetValue(at / Stride, at % Stride, v);
                result = true;
            }
        }
    return result;
}

bool TSudokuField::HouseLockedCandidates()
{
    // The places of V in a house all lie in another house as well: V
    // leaves the rest of that house.
    bool result = false;
    const int houseCount = FRules->HouseCount();
    for (int v = 1; v <= FSize; ++v)
        for (int h = 0; h < houseCount; ++h) {
            const auto &cells = FRules->HouseCells(h);
            // Places lists the grid indexes of the cells of house H that still hold V.
            int places[MaxSize];
            int count = 0;
            for (int i = 0; i < FSize; ++i)
                if (FCandidates[cells[static_cast<std::size_t>(i)]] & (1u << v))
                    places[count++] = cells[static_cast<std::size_t>(i)];
            // With fewer than two places nothing is locked: none or one place is a matter for
            // singles.
            if (count < 2)
                continue;
            std::array<std::uint8_t, 5> common{};
            // Any house holding every place must contain the first one, so only the houses of the
            // first place are tried.
            const int commonCount =
                FRules->HousesOf(places[0] / Stride, places[0] % Stride, common);
            for (int k = 0; k < commonCount; ++k) {
                const int other = common[static_cast<std::size_t>(k)];
                if (other == h)
                    continue;
                bool all = true;
                for (int p = 1; p < count && all; ++p) {
                    std::array<std::uint8_t, 5> theirs{};
                    const int n = FRules->HousesOf(places[p] / Stride, places[p] % Stride, theirs);
                    bool in = false;
                    for (int j = 0; j < n; ++j)
                        in = in || theirs[static_cast<std::size_t>(j)] == other;
                    all = in;
                }
                if (!all)
                    continue;
                // V must go to one of the places, which lie in both houses, so it leaves every
                // cell of the other house that is not in H. Example: all places of V in a row lie
                // in one block, so V leaves the block's cells outside that row.
                const auto &otherCells = FRules->HouseCells(other);
                for (int i = 0; i < FSize; ++i) {
                    const int c = otherCells[static_cast<std::size_t>(i)];
                    bool inHouse = false;
                    for (int j = 0; j < FSize && !inHouse; ++j)
                        inHouse = cells[static_cast<std::size_t>(j)] == c;
                    if (!inHouse && StrikeBits(c / Stride, c % Stride, 1u << v))
                        result = true;
                }
            }
        }
    return result;
}

bool TSudokuField::HouseNakedPairs()
{
    bool result = false;
    const int houseCount = FRules->HouseCount();
    for (int h = 0; h < houseCount; ++h) {
        const auto &cells = FRules->HouseCells(h);
        for (int i = 0; i < FSize; ++i) {
            const int a = cells[static_cast<std::size_t>(i)];
            if (FValues[a] != 0 || FCandidateCounts[a] != 2)
                continue;
            const std::uint32_t pair = FCandidates[a];
            int partners = 0, partner = -1;
            // Partners are searched in the whole house, so each pair is met from both its cells.
            for (int j = 0; j < FSize && partners < 2; ++j) {
                const int b = cells[static_cast<std::size_t>(j)];
                if (b != a && FCandidates[b] == pair) {
                    ++partners;
                    partner = b;
                }
            }
            if (partners != 1)
                continue;
            for (int j = 0; j < FSize; ++j) {
                const int b = cells[static_cast<std::size_t>(j)];
                if (b != a && b != partner && StrikeBits(b / Stride, b % Stride, pair))
                    result = true;
            }
        }
    }
    return result;
}

bool TSudokuField::HouseConsistent() const
{
    // Stride and MaxSize are both 16: the values are indexed as the rules'.
    static_assert(Stride == MaxSize);
    // IsConsistentGrid is given the grid's own value array.
    return FRules->IsConsistentGrid(FValues);
}
