// SPDX-License-Identifier: GPL-3.0-or-later
// Reference transcription of the cell grid and the deduction steps.
//
// Loop orders matter: they decide which cell a step fills first and so which
// solution the search reaches first. Everything here scans X in the outer
// loop and Y in the inner loop unless a comment says otherwise.
#include "ReferenceField.h"

#include <bit>
#include <cstring>

// FAll keeps bits 1 ... N with bit 0 clear. For 3 x 3 boxes N is 9, (1 << 10) - 1 is 0x3FF, and
// clearing bit 0 leaves 0x3FE. FBoxesAcross is N / boxWidth, which equals boxHeight: with 3 x 2
// boxes N is 6, so two boxes stand across and three down.
TReferenceField::TReferenceField(int boxWidth, int boxHeight)
    : FSize(boxWidth * boxHeight), FBoxWidth(boxWidth), FBoxHeight(boxHeight),
      FBoxesAcross(boxHeight), FBoxesDown(boxWidth),
      FAll(((1u << (boxWidth * boxHeight + 1)) - 1u) & ~1u)
{
    // With zeroed sets, every empty cell has no candidate. HasDeadCell therefore reports true
    // until Clear, RecomputeCandidates or LoadFromStream fills the sets.
    std::memset(FValues, 0, sizeof FValues);
    std::memset(FCandidates, 0, sizeof FCandidates);
    std::memset(FCandidateCounts, 0, sizeof FCandidateCounts);
}

void TReferenceField::Clear()
{
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            FValues[Idx(x, y)] = 0;
            FCandidates[Idx(x, y)] = FAll;
            FCandidateCounts[Idx(x, y)] = static_cast<std::uint8_t>(FSize);
        }
}

int TReferenceField::FilledCount() const
{
    int count = 0;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (FValues[Idx(x, y)] > 0)
                ++count;
    return count;
}

bool TReferenceField::IsFull() const
{
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (FValues[Idx(x, y)] == 0)
                return false;
    return true;
}

bool TReferenceField::HasDeadCell() const
{
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (FValues[Idx(x, y)] == 0 && FCandidates[Idx(x, y)] == 0)
                return true;
    return false;
}

bool TReferenceField::IsAllowed(int x, int y, int v) const
{
    // The test works from values alone, so candidates struck by the deduction steps do not change
    // the answer. A value outside 1 ... N is never allowed.
    if (v <= 0 || v > FSize)
        return false;
    for (int i = 0; i < FSize; ++i) {
        // One loop covers both lines: i walks row Y as the X coordinate and column X as the Y
        // coordinate, skipping the cell itself.
        if (i != x && FValues[Idx(i, y)] == v)
            return false;
        if (i != y && FValues[Idx(x, i)] == v)
            return false;
    }
    const int x0 = BoxStartX(x), y0 = BoxStartY(y);
    // Box cells that share the row or column of (X, Y) were already checked above, so only cells
    // differing in both coordinates are tested here.
    for (int bx = x0; bx < x0 + FBoxWidth; ++bx)
        for (int by = y0; by < y0 + FBoxHeight; ++by)
            if (bx != x && by != y && FValues[Idx(bx, by)] == v)
                return false;
    return true;
}

void TReferenceField::FindFewestCandidates(int &x, int &y) const
{
    // The strict < keeps the first cell in X-then-Y order on a tie, and the first cell with count
    // 0 beats all others. X and Y stay -1 when no cell is empty.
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

void TReferenceField::SetValue(int x, int y, int v)
{
    // Strikes cannot be undone one by one, so replacing or clearing a value rebuilds every
    // candidate set from the values. That rebuild also drops eliminations made by the deduction
    // steps. Placing into an empty cell only strikes, which is cheap.
    if (FValues[Idx(x, y)] != 0)
        ClearValue(x, y);
    if (v != 0)
        PlaceValue(x, y, v);
}

void TReferenceField::PlaceValue(int x, int y, int v)
{
    FValues[Idx(x, y)] = v;
    // RecomputeCandidates passes 0 for empty cells. The strikes then target bit 0, which no
    // candidate set ever holds, so only the 0 is written.
    if (v < 0 || v > 31)
        return; // strikes nothing
    // The strikes include (X, Y) itself, so the filled cell loses bit V three times over and its
    // count drops once. GetCandidates hides the bits the filled cell still holds.
    for (int i = 0; i < FSize; ++i)
        RemoveCandidate(i, y, v);
    for (int i = 0; i < FSize; ++i)
        RemoveCandidate(x, i, v);
    const int x0 = BoxStartX(x), y0 = BoxStartY(y);
    for (int bx = x0; bx < x0 + FBoxWidth; ++bx)
        for (int by = y0; by < y0 + FBoxHeight; ++by)
            RemoveCandidate(bx, by, v);
}

void TReferenceField::RemoveCandidate(int x, int y, int v)
{
    if (v < 0 || v > 31)
        return;
    // Testing the bit first keeps the count equal to the number of set bits when V is struck
    // repeatedly. PlaceValue does that for the placed cell, which its row, column and box all
    // share.
    const std::uint32_t bit = 1u << v;
    if (FCandidates[Idx(x, y)] & bit) {
        FCandidates[Idx(x, y)] &= ~bit;
        --FCandidateCounts[Idx(x, y)];
    }
}

void TReferenceField::ClearValue(int x, int y)
{
    FValues[Idx(x, y)] = 0;
    RecomputeCandidates();
}

void TReferenceField::RecomputeCandidates()
{
    // Two passes are needed: resetting and placing in one pass would give FAll back to cells that
    // earlier values had already struck.
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            FCandidates[Idx(x, y)] = FAll;
            FCandidateCounts[Idx(x, y)] = static_cast<std::uint8_t>(FSize);
        }
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            PlaceValue(x, y, FValues[Idx(x, y)]);
}

void TReferenceField::RecountCandidates(int x, int y)
{
    // Masking with FAll keeps bits outside 1 ... N out of the count.
    FCandidateCounts[Idx(x, y)] =
        static_cast<std::uint8_t>(std::popcount(FCandidates[Idx(x, y)] & FAll));
}

void TReferenceField::SetCandidates(int x, int y, std::uint32_t set)
{
    // Unlike RemoveCandidate, this may drop several bits at once, so the count is rebuilt from the
    // whole set.
    FCandidates[Idx(x, y)] = set;
    RecountCandidates(x, y);
}

// ---------------------------------------------------------------------------
// Deduction. A value is a candidate of a cell only when GetCandidates has it,
// which is never the case for a filled cell.

bool TReferenceField::FillNakedSingle()
{
    // Only the first naked single in X-then-Y order is filled before returning. The caller's loop
    // then rescans, so the strikes of one fill are seen before the next cell is chosen.
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (FValues[Idx(x, y)] == 0 && FCandidateCounts[Idx(x, y)] == 1) {
                const std::uint32_t set = FCandidates[Idx(x, y)] & FAll;
                // countr_zero gives the index of the single set bit, which is the value: a set of
                // 0x20 yields 5.
                SetValue(x, y, std::countr_zero(set));
                return true;
            }
    return false;
}

bool TReferenceField::ApplySingles()
{
    // Naked singles are filled until none remain. A dead cell ends the step with false, which
    // Propagate reads as no progress; its own HasDeadCell check then finds the cell.
    while (FillNakedSingle())
        if (HasDeadCell())
            return false;

    // result reports only the hidden singles found below; naked singles filled above do not set
    // it.
    bool result = false;
    for (int v = 1; v <= FSize; ++v) {
        const std::uint32_t bit = 1u << v;
        // Columns, Y ascending.
        for (int x = 0; x < FSize; ++x) {
            int found = 0, fy = 0;
            // Scanning stops at a second hit, since only exactly one candidate cell makes a hidden
            // single; found 0 leaves the column alone. Filled cells never match, because
            // GetCandidates returns 0 for them.
            for (int y = 0; y < FSize && found < 2; ++y)
                if (GetCandidates(x, y) & bit) {
                    ++found;
                    fy = y;
                }
            if (found == 1) {
                // Later columns, rows and boxes checked for the same V already see the strikes of
                // this fill.
                SetValue(x, fy, v);
                result = true;
            }
        }
        // Rows, X ascending.
        for (int y = 0; y < FSize; ++y) {
            int found = 0, fx = 0;
            for (int x = 0; x < FSize && found < 2; ++x)
                if (GetCandidates(x, y) & bit) {
                    ++found;
                    fx = x;
                }
            if (found == 1) {
                SetValue(fx, y, v);
                result = true;
            }
        }
        // Boxes, X outer and Y inner.
        for (int k = 0; k < FSize; ++k) {
            // For 3 x 2 boxes (N 6, two boxes across), box 3 starts at x 3, y 2.
            const int x0 = BoxOriginX(k), y0 = BoxOriginY(k);
            int found = 0, fx = 0, fy = 0;
            for (int x = x0; x < x0 + FBoxWidth && found < 2; ++x)
                for (int y = y0; y < y0 + FBoxHeight && found < 2; ++y)
                    if (GetCandidates(x, y) & bit) {
                        ++found;
                        fx = x;
                        fy = y;
                    }
            if (found == 1) {
                SetValue(fx, fy, v);
                result = true;
            }
        }
    }
    return result;
}

bool TReferenceField::ApplyLockedCandidates()
{
    bool result = false;
    // Going through GetCandidates skips filled cells, and result turns true only when a bit is
    // really removed.
    auto strike = [&](int x, int y, int v) {
        if (GetCandidates(x, y) & (1u << v)) {
            RemoveCandidate(x, y, v);
            result = true;
        }
    };

    for (int v = 1; v <= FSize; ++v) {
        const std::uint32_t bit = 1u << v;
        // Columns: the cells with v all in the part of one box.
        for (int x = 0; x < FSize; ++x) {
            // segment is the band of box rows holding V, or -1 when V is a candidate nowhere in
            // the column. In a 9 x 9 grid, candidates at y 3 and y 5 give segment 1, so V leaves
            // rows 3 ... 5 of the other two columns of that box.
            int segment = -1;
            bool single = true;
            for (int y = 0; y < FSize; ++y)
                if (GetCandidates(x, y) & bit) {
                    const int s = y / FBoxHeight;
                    if (segment < 0)
                        segment = s;
                    else if (s != segment) {
                        single = false;
                        break;
                    }
                }
            if (segment < 0 || !single)
                continue;
            const int x0 = BoxStartX(x);
            for (int bx = x0; bx < x0 + FBoxWidth; ++bx) {
                if (bx == x)
                    continue;
                for (int y = segment * FBoxHeight; y < segment * FBoxHeight + FBoxHeight; ++y)
                    strike(bx, y, v);
            }
        }
        // Rows.
        for (int y = 0; y < FSize; ++y) {
            int segment = -1;
            bool single = true;
            for (int x = 0; x < FSize; ++x)
                if (GetCandidates(x, y) & bit) {
                    // Across a row, x / FBoxWidth names the band of box columns, and V leaves the
                    // other rows of that box within those columns.
                    const int s = x / FBoxWidth;
                    if (segment < 0)
                        segment = s;
                    else if (s != segment) {
                        single = false;
                        break;
                    }
                }
            if (segment < 0 || !single)
                continue;
            const int y0 = BoxStartY(y);
            for (int by = y0; by < y0 + FBoxHeight; ++by) {
                if (by == y)
                    continue;
                for (int x = segment * FBoxWidth; x < segment * FBoxWidth + FBoxWidth; ++x)
                    strike(x, by, v);
            }
        }
        // Boxes: pointing along a column, then along a row.
        for (int k = 0; k < FSize; ++k) {
            const int x0 = BoxOriginX(k), y0 = BoxOriginY(k);
            int column = -1;
            bool single = true;
            // There is no early exit here: the scan runs through the whole box even after a second
            // column turns up.
            for (int x = x0; x < x0 + FBoxWidth; ++x)
                for (int y = y0; y < y0 + FBoxHeight; ++y)
                    if (GetCandidates(x, y) & bit) {
                        if (column < 0)
                            column = x;
                        else if (x != column)
                            single = false;
                    }
            // Every cell with V in this box lies in one column, so V must go there within this box
            // and leaves that column outside the box.
            if (column >= 0 && single)
                for (int y = 0; y < FSize; ++y)
                    if (y < y0 || y >= y0 + FBoxHeight)
                        strike(column, y, v);

            // single is reset for the row test. Strikes made above lie outside this box, so they
            // do not change what this scan sees.
            int row = -1;
            single = true;
            for (int x = x0; x < x0 + FBoxWidth; ++x)
                for (int y = y0; y < y0 + FBoxHeight; ++y)
                    if (GetCandidates(x, y) & bit) {
                        if (row < 0)
                            row = y;
                        else if (y != row)
                            single = false;
                    }
            if (row >= 0 && single)
                for (int x = 0; x < FSize; ++x)
                    if (x < x0 || x >= x0 + FBoxWidth)
                        strike(x, row, v);
        }
    }
    return result;
}

bool TReferenceField::ApplyNakedPairs()
{
    bool result = false;
    // Removes the pair's values from another cell that shares one of them.
    auto strikePair = [&](int x, int y, std::uint32_t pair) {
        const std::uint32_t set = GetCandidates(x, y);
        if (set & pair) {
            SetCandidates(x, y, set & ~pair);
            result = true;
        }
    };
    // Counts always match the set bits, so a count of 2 means the set holds exactly two values.
    auto isPairCell = [&](int x, int y) {
        return FValues[Idx(x, y)] == 0 && FCandidateCounts[Idx(x, y)] == 2;
    };

    // Columns: partners looked for below the cell.
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            if (!isPairCell(x, y))
                continue;
            // Partners must match the set exactly; a cell holding the pair plus a third value does
            // not count.
            const std::uint32_t pair = FCandidates[Idx(x, y)];
            int partners = 0, partner = -1;
            // Looking only below handles each column pair once, from its upper cell. A third
            // identical cell makes partners 2, and the pair is skipped.
            for (int y2 = y + 1; y2 < FSize && partners < 2; ++y2)
                if (GetCandidates(x, y2) == pair) {
                    ++partners;
                    partner = y2;
                }
            if (partners != 1)
                continue;
            // For example, if (2, 1) and (2, 6) are both {4, 7}, every other cell of column 2
            // loses 4 and 7. Cells changed here may become pair cells later in the same pass.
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
                if (GetCandidates(x2, y) == pair) {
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
        const int x0 = BoxOriginX(k), y0 = BoxOriginY(k);
        for (int x = x0; x < x0 + FBoxWidth; ++x)
            for (int y = y0; y < y0 + FBoxHeight; ++y) {
                if (!isPairCell(x, y))
                    continue;
                const std::uint32_t pair = FCandidates[Idx(x, y)];
                int partners = 0, px = -1, py = -1;
                // The box search looks in both directions, so each box pair is met from both of
                // its cells. The second visit finds nothing left to strike and leaves result
                // unchanged.
                for (int x2 = x0; x2 < x0 + FBoxWidth && partners < 2; ++x2)
                    for (int y2 = y0; y2 < y0 + FBoxHeight && partners < 2; ++y2)
                        if ((x2 != x || y2 != y) && GetCandidates(x2, y2) == pair) {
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

void TReferenceField::SaveToStream(std::ostream &stream) const
{
    // The buffer fits the largest grid the arrays hold, but only 4 * N * N bytes are written.
    // Negative values go out as two's complement through the unsigned cast.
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

bool TReferenceField::LoadFromStream(std::istream &stream)
{
    const int n = 4 * FSize * FSize;
    unsigned char bytes[4 * Stride * Stride];
    // On a short read, FValues is not touched and the rebuild is skipped.
    if (!stream.read(reinterpret_cast<char *>(bytes), n))
        return false;
    // Bytes are put back together in the order SaveToStream wrote them: 05 00 00 00 gives 5.
    int i = 0;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y, i += 4)
            FValues[Idx(x, y)] =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[i]) |
                                          static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
                                          static_cast<std::uint32_t>(bytes[i + 2]) << 16 |
                                          static_cast<std::uint32_t>(bytes[i + 3]) << 24);
    // Candidates come from the values alone, so any eliminations held before the load are gone.
    RecomputeCandidates();
    return true;
}

bool TReferenceField::SameValues(const TReferenceField &other) const
{
    // Only the size and the values are compared, not box shape or candidate sets, so a 2 x 3 and a
    // 3 x 2 grid with equal values match.
    if (other.FSize != FSize)
        return false;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (FValues[Idx(x, y)] != other.FValues[Idx(x, y)])
                return false;
    return true;
}

bool TReferenceField::IsConsistent() const
{
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            const int v = FValues[Idx(x, y)];
            // A value outside 1 ... N, such as LoadFromStream may read, also fails, because
            // IsAllowed rejects it.
            if (v != 0 && !IsAllowed(x, y, v))
                return false;
        }
    return true;
}
