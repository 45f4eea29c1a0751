// SPDX-License-Identifier: GPL-3.0-or-later
// A plain counter of completions for the tests: backtracking written here,
// sharing no code with the program's counter or its logical solver.
#pragma once

#include "SudokuBasics.h"
#include "SudokuField.h"

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace
{

// Plain counter: backtracking that branches where the fewest choices are
// left, over the allowed values of an empty cell or over the allowed cells
// of a value missing from a column, row or box (a choice of one is taken at
// once). Used values are kept per column, row and box. Stops at two
// completions.
class TPlainCounter
{
  public:
    TPlainCounter(TSizeIndex sizeIndex, std::vector<int> cells)
        : FN(SizeOf(sizeIndex)), FBw(BoxWidths[sizeIndex]), FBh(BoxHeights[sizeIndex]),
          FCells(std::move(cells))
    {
        // Units as lists of cell indexes: columns, rows, boxes.
        for (int a = 0; a < FN; ++a) {
            std::vector<int> column, row, box;
            for (int b = 0; b < FN; ++b) {
                column.push_back(a * FN + b);
                row.push_back(b * FN + a);
                const int x = (a % FBh) * FBw + b % FBw, y = (a / FBh) * FBh + b / FBw;
                box.push_back(x * FN + y);
            }
            FUnits.push_back(column);
            FUnits.push_back(row);
            FUnits.push_back(box);
        }
    }

    // 0, 1 or 2 (two or more); -1 past a bound of nodes.
    int Count(long long nodeBound = 1LL << 40)
    {
        FNodesLeft = nodeBound;
        FUsed.assign(static_cast<std::size_t>(3 * FN), 0u);
        for (int i = 0; i < FN * FN; ++i)
            if (const int v = FCells[i]) {
                if (v < 1 || v > FN || (Used(i) & (1u << v)))
                    return 0;
                Toggle(i, v);
            }
        FFound = 0;
        Solve();
        return FNodesLeft < 0 ? -1 : FFound;
    }

  private:
    // Cell index X * N + Y; units: column X, row Y, box.
    int Box(int i) const { return (i % FN) / FBh * FBh + (i / FN) / FBw; }
    std::uint32_t &UnitUsed(int kind, int i)
    {
        const int k = kind == 0 ? i / FN : kind == 1 ? i % FN : Box(i);
        return FUsed[static_cast<std::size_t>(kind * FN + k)];
    }
    std::uint32_t Used(int i) { return UnitUsed(0, i) | UnitUsed(1, i) | UnitUsed(2, i); }
    std::uint32_t Allowed(int i) { return ((1u << (FN + 1)) - 2u) & ~Used(i); }
    // Marks V as used in the units of cell I, or unmarks it.
    void Toggle(int i, int v)
    {
        for (int kind = 0; kind < 3; ++kind)
            UnitUsed(kind, i) ^= 1u << v;
    }
    void Set(int i, int v)
    {
        FCells[i] = v;
        Toggle(i, v);
    }
    void Unset(int i, int v)
    {
        FCells[i] = 0;
        Toggle(i, v);
    }

    void Solve()
    {
        if (--FNodesLeft < 0) {
            FFound = 2; // ends the search; Count reports -1
            return;
        }
        int bestCell = -1, bestCount = FN + 1;
        for (int i = 0; i < FN * FN && bestCount > 1; ++i) {
            if (FCells[i] != 0)
                continue;
            const int c = std::popcount(Allowed(i));
            if (c == 0)
                return;
            if (c < bestCount) {
                bestCell = i;
                bestCount = c;
            }
        }
        if (bestCell < 0) {
            ++FFound;
            return;
        }
        // A value of a unit with fewer places than the best cell has values.
        const std::vector<int> *bestUnit = nullptr;
        int bestValue = 0;
        for (std::size_t u = 0; u < FUnits.size() && bestCount > 1; ++u) {
            const auto &unit = FUnits[u];
            const std::uint32_t used = FUsed[(u % 3) * static_cast<std::size_t>(FN) + u / 3];
            int places[MaxSize + 1] = {};
            for (int i : unit)
                if (FCells[i] == 0)
                    for (std::uint32_t a = Allowed(i); a; a &= a - 1)
                        ++places[std::countr_zero(a)];
            for (int v = 1; v <= FN; ++v) {
                if (used & (1u << v))
                    continue;
                if (places[v] == 0)
                    return;
                if (places[v] < bestCount) {
                    bestCount = places[v];
                    bestUnit = &unit;
                    bestValue = v;
                }
            }
        }
        if (bestUnit) {
            for (int i : *bestUnit)
                if (FFound < 2 && FCells[i] == 0 && (Allowed(i) & (1u << bestValue))) {
                    Set(i, bestValue);
                    Solve();
                    Unset(i, bestValue);
                }
            return;
        }
        const std::uint32_t allowed = Allowed(bestCell);
        for (int v = 1; v <= FN && FFound < 2; ++v)
            if (allowed & (1u << v)) {
                Set(bestCell, v);
                Solve();
                Unset(bestCell, v);
            }
    }

    int FN, FBw, FBh;
    std::vector<int> FCells;
    std::vector<std::vector<int>> FUnits;
    std::vector<std::uint32_t> FUsed; // by unit kind (column, row, box), then unit
    int FFound = 0;
    long long FNodesLeft = 0;
};

std::vector<int> CellsOf(const TSudokuField &grid)
{
    const int n = grid.Size();
    std::vector<int> cells(static_cast<std::size_t>(n * n));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            cells[static_cast<std::size_t>(x * n + y)] = grid.GetValue(x, y);
    return cells;
}

int PlainCount(TSizeIndex size, const TSudokuField &grid, long long nodeBound = 1LL << 40)
{
    return TPlainCounter(size, CellsOf(grid)).Count(nodeBound);
}

} // namespace
