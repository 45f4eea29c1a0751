// SPDX-License-Identifier: GPL-3.0-or-later
// A plain counter of completions for the tests: backtracking written here,
// sharing no code with the program's counter or its logical solver.
#pragma once

#include "Rules.h"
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
// of a value missing from a unit (a choice of one is taken at once). Used
// values are kept per unit: columns, rows and boxes, or the houses of a rule
// set (its rows, columns, blocks and diagonals, read only as lists of
// cells). Stops at two completions.
class TPlainCounter
{
  public:
    TPlainCounter(TSizeIndex sizeIndex, std::vector<int> cells)
        : FN(SizeOf(sizeIndex)), FCells(std::move(cells))
    {
        const int bw = BoxWidths[sizeIndex], bh = BoxHeights[sizeIndex];
        // Units as lists of cell indexes: columns, rows, boxes.
        for (int a = 0; a < FN; ++a) {
            std::vector<int> column, row, box;
            for (int b = 0; b < FN; ++b) {
                column.push_back(a * FN + b);
                row.push_back(b * FN + a);
                const int x = (a % bh) * bw + b % bw, y = (a / bh) * bh + b / bw;
                box.push_back(x * FN + y);
            }
            FUnits.push_back(column);
            FUnits.push_back(row);
            FUnits.push_back(box);
        }
        Index();
    }

    // The houses of Rules as the units.
    TPlainCounter(const TRules &rules, std::vector<int> cells)
        : FN(rules.Size()), FCells(std::move(cells))
    {
        for (int h = 0; h < rules.HouseCount(); ++h) {
            std::vector<int> unit;
            for (int i = 0; i < FN; ++i) {
                const int c = rules.HouseCells(h)[static_cast<std::size_t>(i)];
                unit.push_back((c / MaxSize) * FN + c % MaxSize);
            }
            FUnits.push_back(unit);
        }
        Index();
    }

    // 0, 1 or 2 (two or more); -1 past a bound of nodes.
    int Count(long long nodeBound = 1LL << 40)
    {
        FNodesLeft = nodeBound;
        FUsed.assign(FUnits.size(), 0u);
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
    // The units of every cell.
    void Index()
    {
        FCellUnits.assign(static_cast<std::size_t>(FN * FN), {});
        for (std::size_t u = 0; u < FUnits.size(); ++u)
            for (int i : FUnits[u])
                FCellUnits[static_cast<std::size_t>(i)].push_back(static_cast<int>(u));
    }
    std::uint32_t Used(int i)
    {
        std::uint32_t used = 0;
        for (int u : FCellUnits[static_cast<std::size_t>(i)])
            used |= FUsed[static_cast<std::size_t>(u)];
        return used;
    }
    std::uint32_t Allowed(int i) { return ((1u << (FN + 1)) - 2u) & ~Used(i); }
    // Marks V as used in the units of cell I, or unmarks it.
    void Toggle(int i, int v)
    {
        for (int u : FCellUnits[static_cast<std::size_t>(i)])
            FUsed[static_cast<std::size_t>(u)] ^= 1u << v;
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
            const std::uint32_t used = FUsed[u];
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

    int FN;
    std::vector<int> FCells;
    std::vector<std::vector<int>> FUnits;
    std::vector<std::vector<int>> FCellUnits;
    std::vector<std::uint32_t> FUsed; // by unit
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

[[maybe_unused]] int PlainCount(TSizeIndex size, const TSudokuField &grid,
                                long long nodeBound = 1LL << 40)
{
    return TPlainCounter(size, CellsOf(grid)).Count(nodeBound);
}

[[maybe_unused]] int PlainCount(const TRules &rules, const TSudokuField &grid,
                                long long nodeBound = 1LL << 40)
{
    return TPlainCounter(rules, CellsOf(grid)).Count(nodeBound);
}

} // namespace
