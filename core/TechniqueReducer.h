// SPDX-License-Identifier: GPL-3.0-or-later
// What the generations by technique share (TechniqueGenerator.cpp for the
// classic and the house variants, KillerGenerator.cpp for the cages): the
// tiers of the levels, the solver of the thread and the reducer that takes
// givens away while the solver still solves the rest.
#pragma once

#include "LogicSolver.h"
#include "ProcessHook.h"
#include "SudokuBasics.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace TechniqueGeneration
{

inline constexpr int TopTiers[LevelCount] = {1, 1, 3, 4, 5};
inline constexpr int LowTiers[LevelCount] = {1, 1, 2, 4, 5};
// Cage layouts a Killer-Sudoku generation may draw, by size index.
inline constexpr int KillerLayoutBudgets[SizeCount] = {200, 100, 40};

using TValues = std::array<std::uint8_t, MaxSize * MaxSize>;

// One solver per size and thread, made at the first use and kept: a solver
// is large and every generation makes thousands of solves with it. It takes
// the rules of the generation when they differ from its own.
TLogicSolver &ThreadSolver(const TRules &rules);

// Takes givens away while the solver still solves the rest.
class TTechniqueReducer
{
  public:
    TTechniqueReducer(const TRules &rules, TLogicSolver &solver, const std::atomic<bool> &cancel)
        : FN(rules.Size()), FHouseCount(rules.HouseCount()), FSolver(solver), FCancel(cancel),
          FHook(GetProcessHook())
    {
        // Houses and cells in the solver's numbering (X * N + Y).
        for (int h = 0; h < FHouseCount; ++h)
            for (int i = 0; i < FN; ++i) {
                const int c = rules.HouseCells(h)[static_cast<std::size_t>(i)];
                const int cell = (c / MaxSize) * FN + c % MaxSize;
                FHouseCells[static_cast<std::size_t>(h)][static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(cell);
                auto &count = FCellHouseCount[static_cast<std::size_t>(cell)];
                FCellHouses[static_cast<std::size_t>(cell)][count++] = static_cast<std::uint8_t>(h);
            }
    }

    bool Stopped = false; // the document was cancelled
    int SolveCount = 0;

    // Whether tiers up to MaxTier solve Values; Hardest gets the hardest
    // tier used. Looks at the cancel flag before the solve and every few
    // steps, and calls the process hook every few solves.
    //
    // With Known (a cell index), Values is a solvable puzzle with the value
    // of Known taken away, and the answer is yes as soon as the solver has
    // placed it again: every given of the solvable puzzle is then placed,
    // with no more candidates left than that puzzle starts with, and tiers
    // up to 4 finish from there as from the puzzle. (Their steps only get
    // easier to see with fewer candidates, so what they solve does not
    // depend on the order of the steps. The chains of tier 5 are bounded in
    // length and links, and are solved to the end.) Hardest is then only
    // what the solve used so far.
    //
    // Known2, a second cell taken away with Known, must be placed again too.
    bool Solvable(const TValues &values, int maxTier, int &hardest, int known = -1, int known2 = -1)
    {
        hardest = 0;
        if ((++SolveCount & 7) == 0 && FHook)
            FHook();
        if (FCancel.load(std::memory_order_relaxed)) {
            Stopped = true;
            return false;
        }
        if (!FSolver.Load(values.data()))
            return false;
        int steps = 0;
        const bool stopEarly = known >= 0 && maxTier <= 4;
        while (FSolver.FindStep(maxTier, FStep)) {
            FSolver.Apply(FStep);
            hardest = std::max(hardest, TierOf(FStep.Technique));
            if (stopEarly && FSolver.Values()[known] != 0 &&
                (known2 < 0 || FSolver.Values()[known2] != 0))
                return true;
            if ((++steps & 15) == 0 && FCancel.load(std::memory_order_relaxed)) {
                Stopped = true;
                return false;
            }
        }
        return FSolver.IsSolved();
    }

    // Tries the givens of Order (cell indexes X * N + Y) one by one; none
    // goes once Count is down to Floor. Returns false when cancelled.
    bool Reduce(TValues &values, const std::vector<int> &order, int &count, int floor, int maxTier)
    {
        // Value sets of the givens by house (row, column, box or block,
        // diagonal).
        std::uint32_t used[MaxHouses] = {};
        for (int c = 0; c < FN * FN; ++c)
            if (const int v = values[static_cast<std::size_t>(c)])
                Toggle(used, c, 1u << v, true);
        const std::uint32_t all = (1u << (FN + 1)) - 2u;
        for (const int cell : order) {
            if (count <= floor)
                break;
            const auto c = static_cast<std::size_t>(cell);
            const int v = values[c];
            if (v == 0)
                continue;
            const std::uint32_t bit = 1u << v;
            Toggle(used, cell, bit, false);
            values[c] = 0;
            // Forced by its peers, or the only place of its value in a
            // house (a single at once): it goes without a solve, since the
            // solver places it first and is back at the puzzle it solved
            // before.
            bool removable = (Taken(used, cell) | bit) == all || OnlyPlace(values, cell, bit, used);
            if (!removable) {
                int hardest = 0;
                removable = Solvable(values, maxTier, hardest, cell);
                if (Stopped)
                    return false;
            }
            if (removable) {
                --count;
            } else {
                values[c] = static_cast<std::uint8_t>(v);
                Toggle(used, cell, bit, true);
            }
        }
        return true;
    }

    // Reduce for symmetric givens: Order holds one cell of each pair (the
    // lower index), and a given goes only together with its partner, so
    // that two givens go or none. The centre of an odd size goes alone.
    bool ReducePairs(TValues &values, const std::vector<int> &order, int &count, int floor,
                     int maxTier)
    {
        std::uint32_t used[MaxHouses] = {};
        for (int c = 0; c < FN * FN; ++c)
            if (const int v = values[static_cast<std::size_t>(c)])
                Toggle(used, c, 1u << v, true);
        const std::uint32_t all = (1u << (FN + 1)) - 2u;
        const auto take = [&](int cell, int v) {
            Toggle(used, cell, 1u << v, false);
            values[static_cast<std::size_t>(cell)] = 0;
        };
        const auto put = [&](int cell, int v) {
            Toggle(used, cell, 1u << v, true);
            values[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(v);
        };
        // The value of Cell (now empty) is a single beside the givens.
        const auto single = [&](int cell, int v) {
            const std::uint32_t bit = 1u << v;
            return (Taken(used, cell) | bit) == all || OnlyPlace(values, cell, bit, used);
        };
        for (const int cell : order) {
            if (count <= floor)
                break;
            const int partner = FN * FN - 1 - cell;
            const int v = values[static_cast<std::size_t>(cell)];
            const int w = values[static_cast<std::size_t>(partner)];
            if (v == 0 || w == 0)
                continue;
            const int taken = partner == cell ? 1 : 2;
            if (count - taken < floor)
                continue;
            take(cell, v);
            if (taken == 2)
                take(partner, w);
            // Both singles one after the other: the solver places them first
            // and is back at the puzzle it solved before.
            bool removable = single(cell, v);
            if (removable && taken == 2) {
                put(cell, v);
                removable = single(partner, w);
                take(cell, v);
            }
            if (!removable) {
                int hardest = 0;
                removable = Solvable(values, maxTier, hardest, cell, taken == 2 ? partner : -1);
                if (Stopped)
                    return false;
            }
            if (removable) {
                count -= taken;
            } else {
                put(cell, v);
                if (taken == 2)
                    put(partner, w);
            }
        }
        return true;
    }

  private:
    // Marks value Bit as given in the houses of Cell, or not.
    void Toggle(std::uint32_t *used, int cell, std::uint32_t bit, bool on) const
    {
        const auto c = static_cast<std::size_t>(cell);
        for (int i = 0; i < FCellHouseCount[c]; ++i) {
            std::uint32_t &set = used[FCellHouses[c][static_cast<std::size_t>(i)]];
            set = on ? set | bit : set & ~bit;
        }
    }

    // The values given in the houses of Cell.
    std::uint32_t Taken(const std::uint32_t *used, int cell) const
    {
        const auto c = static_cast<std::size_t>(cell);
        std::uint32_t taken = 0;
        for (int i = 0; i < FCellHouseCount[c]; ++i)
            taken |= used[FCellHouses[c][static_cast<std::size_t>(i)]];
        return taken;
    }

    // Whether Cell, just emptied, is the only cell of one of its houses
    // where value Bit may stand beside the givens.
    bool OnlyPlace(const TValues &values, int cell, std::uint32_t bit,
                   const std::uint32_t *used) const
    {
        const auto c = static_cast<std::size_t>(cell);
        for (int i = 0; i < FCellHouseCount[c]; ++i) {
            const auto &cells = FHouseCells[FCellHouses[c][static_cast<std::size_t>(i)]];
            bool other = false;
            for (int j = 0; j < FN && !other; ++j) {
                const int d = cells[static_cast<std::size_t>(j)];
                other = d != cell && values[static_cast<std::size_t>(d)] == 0 &&
                        !(Taken(used, d) & bit);
            }
            if (!other)
                return true;
        }
        return false;
    }

    int FN, FHouseCount;
    std::array<std::array<std::uint8_t, MaxSize>, MaxHouses> FHouseCells{};
    std::array<std::array<std::uint8_t, 5>, MaxSize * MaxSize> FCellHouses{};
    std::array<std::uint8_t, MaxSize * MaxSize> FCellHouseCount{};
    TLogicSolver &FSolver;
    const std::atomic<bool> &FCancel;
    TProcessHook FHook;
    TLogicStep FStep;
};

} // namespace TechniqueGeneration
