// SPDX-License-Identifier: GPL-3.0-or-later
// TSudokuField: one N x N grid of values with the candidate set of every cell
// kept up to date, and the four deduction steps that work on it.
//
// Storage is fixed-size (N <= 16) and indexed [X][Y] with a stride of 16, so a
// grid is a plain value: copying it is one memberwise copy and nothing is ever
// allocated. Candidate sets are 32-bit words in which bit v stands for value v;
// only bits 1 ... N are ever set.
//
// Invariant kept by the value operations: an empty cell's set is {1 ... N}
// less every value among its peers (row, column, box), and its count is the
// number of bits in that set. Deduction narrows sets further until the next
// RecomputeCandidates. A filled cell has no candidates.
//
// Beside the per-cell sets the grid keeps the same information transposed:
// for every value v and column X the rows whose cell has candidate v, and for
// every value and row the columns. The deduction steps read a whole unit from
// these masks instead of scanning its cells; they give exactly the fills and
// strikes of a cell-by-cell scan in the documented orders.
//
// A grid may carry rules other than the classic ones (an X-Sudoku's
// diagonals, a Puzzle-Sudoku's irregular blocks): then every operation that
// reads houses (peers, candidates, deduction, the checks) takes them from
// those rules. A grid without such rules (the default, and what every copy
// of a classic grid carries) keeps the fast paths over rows, columns and
// boxes above.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

class TRules;

class TSudokuField
{
  public:
    // Every cell empty, every candidate set empty, every count 0.
    TSudokuField(int boxWidth, int boxHeight);

    TSudokuField(const TSudokuField &) = default;
    TSudokuField &operator=(const TSudokuField &) = default;

    // Copies values, candidate sets and counts of a grid of the same size.
    void Assign(const TSudokuField &source) { *this = source; }

    int Size() const { return FSize; }
    // The rules the grid is played by when they are not the classic ones of
    // its size; null for classic.
    const TRules *Rules() const { return FRules.get(); }
    // Takes Rules (null or classic rules: the classic ones) and rebuilds the
    // candidates from the values. Rules of another size are ignored.
    void SetRules(std::shared_ptr<const TRules> rules);
    const std::shared_ptr<const TRules> &SharedRules() const { return FRules; }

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
    std::uint32_t GetCandidates(int x, int y) const { return FCandidates[Idx(x, y)]; }
    int GetCandidateCount(int x, int y) const { return FCandidateCounts[Idx(x, y)]; }

    int FilledCount() const;
    bool IsFull() const { return FEmptyCount == 0; }
    // Some empty cell has no candidate left: a contradiction.
    bool HasDeadCell() const { return FDeadCount > 0; }
    // V may stand in (X, Y) without repeating a value of another cell.
    bool IsAllowed(int x, int y, int v) const;
    // Empty cell with the fewest candidates, first in X-then-Y order on a
    // tie; (-1, -1) when the grid is full.
    void FindFewestCandidates(int &x, int &y) const;

    // Every change of a value goes through here.
    void SetValue(int x, int y, int v);
    // Writes V and strikes it from the row, column and box (the cell included).
    // The cell must be empty (or hold V already).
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

    bool SameValues(const TSudokuField &other) const;
    // No value repeats in any row, column or box (empty cells ignored).
    bool IsConsistent() const;

  private:
    static constexpr int Stride = 16;
    static int Idx(int x, int y) { return x * Stride + y; }
    // Removes Bits from the candidates of empty cell (X, Y), keeping count and
    // masks in step; returns whether anything was removed.
    bool StrikeBits(int x, int y, std::uint32_t bits);
    // Strikes V from every cell of column X whose row is in Rows.
    bool StrikeInColumn(int x, std::uint32_t rows, int v);
    bool StrikeInRow(int y, std::uint32_t columns, int v);
    std::uint32_t LineBits(int first, int count) const { return ((1u << count) - 1u) << first; }
    // The same operations over the houses of FRules (not classic).
    bool HouseIsAllowed(int x, int y, int v) const;
    void HouseStrikePeers(int x, int y, int v);
    void HouseRecompute();
    bool HouseSingles();
    bool HouseLockedCandidates();
    bool HouseNakedPairs();
    bool HouseConsistent() const;

    std::shared_ptr<const TRules> FRules; // null: classic
    int FSize;
    int FBoxWidth;
    int FBoxHeight;
    int FBoxesAcross;
    int FBoxesDown;
    std::uint32_t FAll; // bits 1 ... N
    std::int32_t FValues[Stride * Stride];
    std::uint32_t FCandidates[Stride * Stride];
    std::uint8_t FCandidateCounts[Stride * Stride];
    int FEmptyCount; // cells with the value 0
    int FDeadCount;  // empty cells without candidates
    // [v][X]: bit Y set when empty cell (X, Y) has candidate v; [v][Y]: bit X.
    std::uint16_t FColumnMasks[Stride + 1][Stride];
    std::uint16_t FRowMasks[Stride + 1][Stride];
};
