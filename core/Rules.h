// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of a puzzle as data: which groups of N cells (houses) must hold
// every value once. Every kind has the N rows and the N columns; a classic
// Sudoku and an X-Sudoku have the rectangular boxes, a Puzzle-Sudoku has N
// irregular blocks of N connected cells instead; an X-Sudoku adds the two
// main diagonals. A Killer-Sudoku has the classic houses and, besides,
// cages: every cell lies in exactly one cage, a connected group of at most N
// cells whose values differ and add up to the cage's sum. Cages are no
// houses (a cage need not hold every value); they are data of their own
// that the counter, the solver and the checks read.
//
// Houses are numbered: rows 0 ... N-1 (house Y), columns N ... 2N-1
// (house N + X), blocks 2N ... 3N-1 (house 2N + K, the box or block K), then
// for an X-Sudoku the main diagonal (3N, top left to bottom right) and the
// anti-diagonal (3N + 1, top right to bottom left). Cells are numbered
// X * MaxSize + Y, as everywhere in the core.
//
// A rule set is a plain value (fixed arrays, no allocation), cheap to copy
// and compare. The classic rule set of a size is what a default-made puzzle
// has; every algorithm that reads houses gives exactly its former results on
// it.
#pragma once

#include "SudokuBasics.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class TVariant : std::uint8_t {
    Classic = 0, // rows, columns, boxes
    X = 1,       // rows, columns, boxes and both main diagonals
    Jigsaw = 2,  // rows, columns and N irregular blocks
    Killer = 3,  // rows, columns, boxes and cages with sums
};
inline constexpr int VariantCount = 4;

// "Klassisch", "X-Sudoku", "Puzzle-Sudoku", "Killer-Sudoku" (UTF-8), by
// variant.
extern const std::array<std::string, VariantCount> VariantNames;

inline constexpr int MaxHouses = 3 * MaxSize + 2;
// At most one cage per cell.
inline constexpr int MaxCages = MaxSize * MaxSize;

using TCageCells = std::array<std::uint8_t, MaxSize>;

class TRules
{
  public:
    // The classic rules of 9 x 9.
    TRules() : TRules(0) {}
    // The classic rules of a size.
    explicit TRules(TSizeIndex sizeIndex);

    static TRules Classic(TSizeIndex sizeIndex) { return TRules(sizeIndex); }
    static TRules XSudoku(TSizeIndex sizeIndex);
    // Blocks by cell, index X * MaxSize + Y, each 0 ... N-1. False (and Out
    // untouched) unless every block has exactly N cells and is one connected
    // piece (cells joined by a common side).
    static bool Jigsaw(TSizeIndex sizeIndex,
                       const std::array<std::uint8_t, MaxSize * MaxSize> &blocks, TRules &out);

    // Cages by cell, index X * MaxSize + Y, numbered 0 ... Count-1, and the
    // sum of each cage. False (and Out untouched) unless the cages cover the
    // grid (every number below Count has a cell), each is one connected
    // piece of at most N cells and its sum is reachable by as many distinct
    // values 1 ... N. Reason gets why, in German.
    static bool Killer(TSizeIndex sizeIndex,
                       const std::array<std::uint8_t, MaxSize * MaxSize> &cages,
                       const std::array<int, MaxCages> &sums, int cageCount, TRules &out,
                       std::string &reason);

    TVariant Variant() const { return FVariant; }
    TSizeIndex SizeIndex() const { return FSizeIndex; }
    int Size() const { return FSize; }
    bool IsClassic() const { return FVariant == TVariant::Classic; }
    bool HasDiagonals() const { return FVariant == TVariant::X; }
    bool HasIrregularBlocks() const { return FVariant == TVariant::Jigsaw; }
    bool HasCages() const { return FCageCount > 0; }

    // Cages (none unless HasCages): the cage of a cell, 0 ... CageCount-1;
    // its sum; its cells (index X * MaxSize + Y, in X-then-Y order) into
    // Cells, returning their count.
    int CageCount() const { return FCageCount; }
    int CageOf(int x, int y) const { return FCage[x * MaxSize + y]; }
    int CageSum(int k) const { return FCageSum[k]; }
    int CageSize(int k) const { return FCageSize[k]; }
    int CageCells(int k, TCageCells &cells) const;
    // The cell that carries the cage's sum label: its topmost cell (smallest
    // Y), of those the leftmost (smallest X). Index X * MaxSize + Y.
    int CageLabelCell(int k) const { return FCageLabel[k]; }

    // The box or block of a cell, 0 ... N-1 (boxes numbered left to right,
    // then top to bottom).
    int BlockOf(int x, int y) const { return FBlock[x * MaxSize + y]; }
    static bool OnMainDiagonal(int x, int y) { return x == y; }
    bool OnAntiDiagonal(int x, int y) const { return x + y == FSize - 1; }

    // 3N, or 3N + 2 with diagonals.
    int HouseCount() const { return FHouseCount; }
    // The N cells of house H (index X * MaxSize + Y), in X-then-Y order.
    const std::array<std::uint8_t, MaxSize> &HouseCells(int h) const { return FHouseCells[h]; }
    // Houses a cell belongs to: 3, 4 (one diagonal) or 5 (the centre of an
    // odd X-Sudoku). Returns the count; Houses gets them in house order.
    int HousesOf(int x, int y, std::array<std::uint8_t, 5> &houses) const;
    // Whether two different cells share a house.
    bool SeeEachOther(int x1, int y1, int x2, int y2) const;

    // Whether every house of a full grid (values by cell, index
    // X * MaxSize + Y) holds every value 1 ... N once.
    bool IsSolutionGrid(const std::int8_t *values) const;
    // Whether no value repeats in a house (empty cells, 0, ignored); values
    // by cell, index X * MaxSize + Y, of any integer type. With cages also
    // none in a cage, whose values add up to no more than its sum, and to
    // its sum once it is full.
    template <class TValue> bool IsConsistentGrid(const TValue *values) const
    {
        if (FCageCount > 0 && !CagesConsistent(values))
            return false;
        for (int h = 0; h < FHouseCount; ++h) {
            std::uint32_t seen = 0;
            for (int i = 0; i < FSize; ++i) {
                const int v = values[FHouseCells[h][i]];
                if (v == 0)
                    continue;
                if (v < 0 || v > FSize || (seen & (1u << v)) != 0)
                    return false;
                seen |= 1u << v;
            }
        }
        return true;
    }

    // The layout as qrt1-cli writes it: "" for classic, "x" for X-Sudoku,
    // "j:" and N x N capital letters for a Puzzle-Sudoku, one per cell in
    // column-by-column order, naming its block ("A" = block 0); for a
    // Killer-Sudoku "k:", the cage of every cell (numbered from 1, comma
    // separated, column by column), "/" and the sums of cages 1, 2, ...
    // (comma separated).
    std::string LayoutText() const;
    // Reads a layout text of a size (the forms above; "" and "classic" mean
    // classic). False with a German reason when it is malformed: wrong
    // length, a letter beyond the N blocks, a block without N cells or not
    // in one piece; a cage number or sum that is no number, a cage without
    // cells, not in one piece, larger than N cells or with a sum its cells
    // cannot reach, sums missing or too many.
    static bool FromLayoutText(TSizeIndex sizeIndex, std::string_view text, TRules &out,
                               std::string &reason);

    bool operator==(const TRules &other) const;
    bool operator!=(const TRules &other) const { return !(*this == other); }

  private:
    void BuildHouses();
    void BuildCages();
    template <class TValue> bool CagesConsistent(const TValue *values) const
    {
        std::array<int, MaxCages> sum{};
        std::array<int, MaxCages> filled{};
        std::array<std::uint32_t, MaxCages> seen{};
        for (int x = 0; x < FSize; ++x)
            for (int y = 0; y < FSize; ++y) {
                const int v = values[x * MaxSize + y];
                if (v <= 0 || v > FSize)
                    continue; // the houses' check names it
                const int k = FCage[x * MaxSize + y];
                if ((seen[k] >> v) & 1u)
                    return false;
                seen[k] |= 1u << v;
                sum[k] += v;
                ++filled[k];
            }
        for (int k = 0; k < FCageCount; ++k)
            if (sum[k] > FCageSum[k] || (filled[k] == FCageSize[k] && sum[k] != FCageSum[k]))
                return false;
        return true;
    }

    TVariant FVariant = TVariant::Classic;
    TSizeIndex FSizeIndex = 0;
    int FSize = 9;
    int FHouseCount = 27;
    std::array<std::uint8_t, MaxSize * MaxSize> FBlock{};
    std::array<std::array<std::uint8_t, MaxSize>, MaxHouses> FHouseCells{};
    int FCageCount = 0;
    std::array<std::uint8_t, MaxSize * MaxSize> FCage{};
    std::array<std::uint8_t, MaxCages> FCageSum{};
    std::array<std::uint8_t, MaxCages> FCageSize{};
    std::array<std::uint8_t, MaxCages> FCageLabel{};
};

// A random layout of N connected blocks of N cells for a size, from Seed
// (the same seed gives the same layout). Never the rectangular boxes.
TRules RandomJigsaw(TSizeIndex sizeIndex, std::uint64_t seed);
// Cages for a full grid (values by cell, index X * MaxSize + Y): drawn from
// Seed, each connected, no value twice in one; sizes mostly 2 to 5 cells,
// some single cells and a few of 6 (MaxCage: none larger than that). The
// sums are the grid's.
TRules RandomKiller(TSizeIndex sizeIndex, const std::int8_t *solution, std::uint64_t seed,
                    int maxCage = 6);
// Whether K distinct values of 1 ... N can add up to Sum.
bool CageSumReachable(int n, int k, int sum);
