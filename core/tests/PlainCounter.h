// SPDX-License-Identifier: GPL-3.0-or-later
// A plain counter of completions for the tests: backtracking written here,
// sharing no code with the program's counter or its logical solver.
#pragma once

#include "Rules.h"
#include "SudokuBasics.h"
#include "SudokuField.h"

#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{

// Plain counter: backtracking that branches where the fewest choices are
// left, over the allowed values of an empty cell or over the allowed cells
// of a value missing from a unit (a choice of one is taken at once). Used
// values are kept per unit: columns, rows and boxes, or the houses of a rule
// set (its rows, columns, blocks and diagonals, read only as lists of
// cells). A Killer-Sudoku's cages, read as the cage of every cell and the
// sums, are no units: at every node each cage's empty cells are filled in
// every way (distinct values the houses allow, not yet in the cage, adding
// up to what the sum still lacks), and a cell keeps the values some filling
// gives it. The same for the cells of a unit outside the cages wholly inside
// it (their values differ and add up to what those cages leave of the unit's
// total), when there are at most six. Stops at two completions.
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
        if (rules.HasCages()) {
            FCageOf.assign(static_cast<std::size_t>(FN * FN), 0);
            FCageSum.assign(static_cast<std::size_t>(rules.CageCount()), 0);
            FCageSize.assign(static_cast<std::size_t>(rules.CageCount()), 0);
            for (int x = 0; x < FN; ++x)
                for (int y = 0; y < FN; ++y) {
                    const int k = rules.CageOf(x, y);
                    FCageOf[static_cast<std::size_t>(x * FN + y)] = k;
                    ++FCageSize[static_cast<std::size_t>(k)];
                }
            for (int k = 0; k < rules.CageCount(); ++k) {
                FCageSum[static_cast<std::size_t>(k)] = rules.CageSum(k);
                std::vector<int> cells;
                for (int i = 0; i < FN * FN; ++i)
                    if (FCageOf[static_cast<std::size_t>(i)] == k)
                        cells.push_back(i);
                FGroups.push_back(cells);
                FGroupSum.push_back(rules.CageSum(k));
            }
            // A unit adds up to N (N + 1) / 2: the cells of it outside the
            // cages wholly inside add up to the rest, and their values
            // differ (one unit). Kept when they are few.
            for (const auto &unit : FUnits) {
                std::vector<int> inside(FCageSum.size(), 0);
                for (const int i : unit)
                    ++inside[static_cast<std::size_t>(FCageOf[static_cast<std::size_t>(i)])];
                int rest = FN * (FN + 1) / 2;
                for (std::size_t k = 0; k < inside.size(); ++k)
                    if (inside[k] == FCageSize[k])
                        rest -= FCageSum[k];
                std::vector<int> cells;
                for (const int i : unit) {
                    const auto k = static_cast<std::size_t>(FCageOf[static_cast<std::size_t>(i)]);
                    if (inside[k] != FCageSize[k])
                        cells.push_back(i);
                }
                if (!cells.empty() && cells.size() <= 6) {
                    FGroups.push_back(cells);
                    FGroupSum.push_back(rest);
                }
            }
        }
    }

    // 0, 1 or 2 (two or more); -1 past a bound of nodes.
    int Count(long long nodeBound = 1LL << 40)
    {
        FNodesLeft = nodeBound;
        FUsed.assign(FUnits.size(), 0u);
        FCageUsed.assign(FCageSum.size(), 0u);
        FCagePlaced.assign(FCageSum.size(), 0);
        FCageFilled.assign(FCageSum.size(), 0);
        for (int i = 0; i < FN * FN; ++i)
            if (const int v = FCells[i]) {
                if (v < 1 || v > FN || (Used(i) & (1u << v)))
                    return 0;
                Toggle(i, v);
            }
        // Givens that break a cage: no completion.
        for (std::size_t k = 0; k < FCageSum.size(); ++k) {
            int sum = 0, filled = 0;
            std::uint32_t seen = 0;
            for (int i = 0; i < FN * FN; ++i)
                if (FCageOf[static_cast<std::size_t>(i)] == static_cast<int>(k) && FCells[i]) {
                    if (seen & (1u << FCells[i]))
                        return 0;
                    seen |= 1u << FCells[i];
                    sum += FCells[i];
                    ++filled;
                }
            if (sum > FCageSum[k] || (filled == FCageSize[k] && sum != FCageSum[k]))
                return 0;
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
    // The values the houses and the cage's values leave cell I.
    std::uint32_t Allowed(int i)
    {
        std::uint32_t allowed = ((1u << (FN + 1)) - 2u) & ~Used(i);
        if (!FCageSum.empty())
            allowed &= ~FCageUsed[static_cast<std::size_t>(FCageOf[static_cast<std::size_t>(i)])];
        return allowed;
    }

    // The values of every empty cell: Allowed, and with cages only those
    // that some filling of the cage's empty cells (distinct values, each
    // allowed there) making the cage's sum uses. False when a cell is left
    // without one.
    bool Options(std::uint32_t *allow)
    {
        for (int i = 0; i < FN * FN; ++i)
            allow[i] = FCells[i] == 0 ? Allowed(i) : 0;
        for (std::size_t k = 0; k < FGroups.size(); ++k) {
            std::vector<int> empty;
            std::uint32_t taken = 0;
            int placed = 0;
            for (const int i : FGroups[k])
                if (FCells[i] == 0)
                    empty.push_back(i);
                else {
                    taken |= 1u << FCells[i];
                    placed += FCells[i];
                }
            if (empty.empty()) {
                if (placed != FGroupSum[k])
                    return false;
                continue;
            }
            // The same group in the same state as before: the same answer.
            std::string key(reinterpret_cast<const char *>(&k), sizeof k);
            for (const int i : empty)
                key.append(reinterpret_cast<const char *>(&allow[i]), sizeof allow[i]);
            key.append(reinterpret_cast<const char *>(&taken), sizeof taken);
            key.append(reinterpret_cast<const char *>(&placed), sizeof placed);
            if (const auto known = FFillings.find(key); known != FFillings.end()) {
                for (std::size_t j = 0; j < empty.size(); ++j)
                    allow[empty[j]] = known->second[j];
                continue;
            }
            std::vector<std::uint32_t> used(empty.size(), 0);
            std::vector<int> chosen(empty.size(), 0);
            // Every filling, by brute force over the empty cells in order;
            // a branch ends when the values left cannot make what is left
            // (the smallest free ones too many, the largest too few), and
            // the whole once every value of every cell is used.
            std::size_t open = empty.size();
            const auto fill = [&](const auto &self, std::size_t at, int left,
                                  std::uint32_t taken) -> bool {
                const int rest = static_cast<int>(empty.size() - at);
                int least = 0, most = 0;
                for (int v = 1, n = 0; v <= FN && n < rest; ++v)
                    if (!(taken & (1u << v)))
                        least += v, ++n;
                for (int v = FN, n = 0; v >= 1 && n < rest; --v)
                    if (!(taken & (1u << v)))
                        most += v, ++n;
                if (left < least || left > most)
                    return false;
                if (at == empty.size()) {
                    for (std::size_t j = 0; j < empty.size(); ++j) {
                        const bool was = used[j] == allow[empty[j]];
                        used[j] |= 1u << chosen[j];
                        open -= !was && used[j] == allow[empty[j]];
                    }
                    return open == 0;
                }
                for (int v = 1; v <= FN && v <= left; ++v)
                    if ((allow[empty[at]] & (1u << v)) && !(taken & (1u << v))) {
                        chosen[at] = v;
                        if (self(self, at + 1, left - v, taken | (1u << v)))
                            return true;
                    }
                return false;
            };
            fill(fill, 0, FGroupSum[k] - placed, taken);
            for (std::size_t j = 0; j < empty.size(); ++j)
                allow[empty[j]] = used[j];
            FFillings.emplace(std::move(key), std::move(used));
        }
        for (int i = 0; i < FN * FN; ++i)
            if (FCells[i] == 0 && allow[i] == 0)
                return false;
        return true;
    }
    // Marks V as used in the units of cell I, or unmarks it.
    void Toggle(int i, int v)
    {
        for (int u : FCellUnits[static_cast<std::size_t>(i)])
            FUsed[static_cast<std::size_t>(u)] ^= 1u << v;
        if (FCageSum.empty())
            return;
        const auto k = static_cast<std::size_t>(FCageOf[static_cast<std::size_t>(i)]);
        const bool on = !(FCageUsed[k] & (1u << v));
        FCageUsed[k] ^= 1u << v;
        FCagePlaced[k] += on ? v : -v;
        FCageFilled[k] += on ? 1 : -1;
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
        std::uint32_t allow[MaxSize * MaxSize];
        if (!Options(allow))
            return;
        int bestCell = -1, bestCount = FN + 1;
        for (int i = 0; i < FN * FN && bestCount > 1; ++i) {
            if (FCells[i] != 0)
                continue;
            const int c = std::popcount(allow[i]);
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
                    for (std::uint32_t a = allow[i]; a; a &= a - 1)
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
                if (FFound < 2 && FCells[i] == 0 && (allow[i] & (1u << bestValue))) {
                    Set(i, bestValue);
                    Solve();
                    Unset(i, bestValue);
                }
            return;
        }
        const std::uint32_t allowed = allow[bestCell];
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
    // Cages: by cell, and by cage the sum, the cells, the values placed,
    // their sum and how many.
    std::vector<int> FCageOf, FCageSum, FCageSize;
    // Sum groups: the cages, then the cells of a unit outside the cages
    // wholly inside it; their sums.
    std::vector<std::vector<int>> FGroups;
    std::vector<int> FGroupSum;
    std::vector<std::uint32_t> FCageUsed;
    std::vector<int> FCagePlaced, FCageFilled;
    std::unordered_map<std::string, std::vector<std::uint32_t>> FFillings;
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
