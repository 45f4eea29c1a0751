// SPDX-License-Identifier: GPL-3.0-or-later
// TReferenceField: a plain, unoptimised transcription of the cell grid and its
// deduction steps, scanning cells exactly in the documented orders. The tests
// use it as the oracle for the optimised TSudokuField: every candidate set,
// fill, node count and solution must agree.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

class TReferenceField
{
  public:
    // Every cell empty, every candidate set empty, every count 0.
    TReferenceField(int boxWidth, int boxHeight);

    TReferenceField(const TReferenceField &) = default;
    TReferenceField &operator=(const TReferenceField &) = default;

    // Copies values, candidate sets and counts of a grid of the same size.
    void Assign(const TReferenceField &source) { *this = source; }

    int Size() const { return FSize; }
    int BoxWidth() const { return FBoxWidth; }
    int BoxHeight() const { return FBoxHeight; }
    int BoxesAcross() const { return FBoxesAcross; }
    int BoxesDown() const { return FBoxesDown; }

    int BoxStartX(int x) const { return (x / FBoxWidth) * FBoxWidth; }
    int BoxStartY(int y) const { return (y / FBoxHeight) * FBoxHeight; }
    // Boxes numbered 0 ... N-1 left to right, then top to bottom.
    int BoxOriginX(int k) const { return (k % FBoxesAcross) * FBoxWidth; }
    int BoxOriginY(int k) const { return (k / FBoxesAcross) * FBoxHeight; }

    // Every cell empty with candidates {1 ... N} and count N.
    void Clear();

    int GetValue(int x, int y) const { return FValues[Idx(x, y)]; }
    // Empty set for a filled cell.
    std::uint32_t GetCandidates(int x, int y) const
    {
        return FValues[Idx(x, y)] != 0 ? 0u : FCandidates[Idx(x, y)];
    }
    int GetCandidateCount(int x, int y) const { return FCandidateCounts[Idx(x, y)]; }

    int FilledCount() const;
    bool IsFull() const;
    // Some empty cell has no candidate left: a contradiction.
    bool HasDeadCell() const;
    // V may stand in (X, Y) without repeating a value of another cell.
    bool IsAllowed(int x, int y, int v) const;
    // Empty cell with the fewest candidates, first in X-then-Y order on a
    // tie; (-1, -1) when the grid is full.
    void FindFewestCandidates(int &x, int &y) const;

    // Every change of a value goes through here.
    void SetValue(int x, int y, int v);
    // Writes V and strikes it from the row, column and box (the cell included).
    void PlaceValue(int x, int y, int v);
    // Clears bit V and lowers the count, only when V is 0 ... 31 and the bit set.
    void RemoveCandidate(int x, int y, int v);
    void ClearValue(int x, int y);
    // Rebuilds all candidates from the values alone.
    void RecomputeCandidates();
    void RecountCandidates(int x, int y);

    // Deduction steps.
    bool FillNakedSingle();
    bool ApplySingles();
    bool ApplyLockedCandidates();
    bool ApplyNakedPairs();

    // N x N 32-bit little-endian values, X outer, Y inner.
    void SaveToStream(std::ostream &stream) const;
    // Reads N x N values and rebuilds the candidates. On a short stream it
    // returns false and leaves the grid unchanged.
    bool LoadFromStream(std::istream &stream);

    bool SameValues(const TReferenceField &other) const;
    // No value repeats in any row, column or box (empty cells ignored).
    bool IsConsistent() const;

  private:
    static constexpr int Stride = 16;
    static int Idx(int x, int y) { return x * Stride + y; }
    void SetCandidates(int x, int y, std::uint32_t set);

    int FSize;
    int FBoxWidth;
    int FBoxHeight;
    int FBoxesAcross;
    int FBoxesDown;
    std::uint32_t FAll; // bits 1 ... N
    std::int32_t FValues[Stride * Stride];
    std::uint32_t FCandidates[Stride * Stride];
    std::uint8_t FCandidateCounts[Stride * Stride];
};
