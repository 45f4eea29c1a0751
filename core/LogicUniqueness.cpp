// SPDX-License-Identifier: GPL-3.0-or-later
// Tier 6 of the logical solver: the patterns that rest on the puzzle having
// one solution, unique rectangles (types 1, 2 and 4) and BUG+1. Four empty
// cells in two rows, two columns and two boxes that could all take only a
// and b would let a and b swap places: a second solution. So one of them
// must take another value. These are searched only when the solver was told
// that the puzzle has one solution.
#include "LogicSolver.h"

#include "BitCount.h"

#include <bit>

bool TLogicSolver::FindUniqueRectangle(int type, TLogicStep &step)
{
    // Cages: swapping values keeps the houses but not the sums.
    if (!FUniqueKnown || FHasCages)
        return false;
    const int n = FN;
    for (int y1 = 0; y1 < n; ++y1)
        for (int y2 = y1 + 1; y2 < n; ++y2)
            for (int x1 = 0; x1 < n; ++x1)
                for (int x2 = x1 + 1; x2 < n; ++x2) {
                    // Corners: 0 (x1, y1), 1 (x2, y1), 2 (x1, y2), 3 (x2, y2).
                    const int corner[4] = {x1 * n + y1, x2 * n + y1, x1 * n + y2, x2 * n + y2};
                    std::uint32_t common = FAll;
                    for (const int c : corner)
                        common &= FCand[static_cast<std::size_t>(c)];
                    if (CountBits(common) < 2)
                        continue;
                    const int boxes[4] = {FCellUnits[static_cast<std::size_t>(corner[0])][2],
                                          FCellUnits[static_cast<std::size_t>(corner[1])][2],
                                          FCellUnits[static_cast<std::size_t>(corner[2])][2],
                                          FCellUnits[static_cast<std::size_t>(corner[3])][2]};
                    int distinct = 1;
                    for (int i = 1; i < 4; ++i) {
                        bool seen = false;
                        for (int j = 0; j < i; ++j)
                            seen = seen || boxes[j] == boxes[i];
                        distinct += seen ? 0 : 1;
                    }
                    if (distinct != 2)
                        continue;
                    // A further house (a diagonal) with one or three of the
                    // corners would tell a from b: no deadly pattern then.
                    bool uneven = false;
                    for (int i = 0; i < 4 && !uneven; ++i) {
                        const auto ci = static_cast<std::size_t>(corner[i]);
                        for (int e = 0; e < FCellExtraCount[ci]; ++e) {
                            const int u = FCellExtra[ci][static_cast<std::size_t>(e)];
                            int inside = 0;
                            for (const int c : corner) {
                                const auto cs = static_cast<std::size_t>(c);
                                for (int f = 0; f < FCellExtraCount[cs]; ++f)
                                    inside += FCellExtra[cs][static_cast<std::size_t>(f)] == u;
                            }
                            uneven = uneven || inside % 2 != 0;
                        }
                    }
                    if (uneven)
                        continue;
                    // Every pair {a, b} of the common values.
                    for (std::uint32_t ba = common; ba != 0; ba &= ba - 1)
                        for (std::uint32_t bb = ba & (ba - 1); bb != 0; bb &= bb - 1) {
                            const std::uint32_t ab = (ba & -ba) | (bb & -bb);
                            int exact = 0;
                            int exactMask = 0;
                            for (int i = 0; i < 4; ++i)
                                if (FCand[static_cast<std::size_t>(corner[i])] == ab) {
                                    ++exact;
                                    exactMask |= 1 << i;
                                }
                            step.EliminationCount = 0;
                            step.UnitCount = 0;
                            if (type == 1) {
                                if (exact != 3)
                                    continue;
                                const int odd = corner[std::countr_zero(
                                    static_cast<unsigned>(~exactMask & 15))];
                                for (std::uint32_t b = ab; b != 0; b &= b - 1)
                                    AddElimination(step, odd, std::countr_zero(b));
                            } else {
                                // The two exact cells (the floor) share a row or a
                                // column; the other two (the roof) the other one.
                                if (exact != 2 || exactMask == 6 || exactMask == 9)
                                    continue;
                                int roof[2];
                                int r = 0;
                                for (int i = 0; i < 4; ++i)
                                    if (!(exactMask >> i & 1))
                                        roof[r++] = corner[i];
                                const std::uint32_t e0 =
                                    FCand[static_cast<std::size_t>(roof[0])] & ~ab;
                                const std::uint32_t e1 =
                                    FCand[static_cast<std::size_t>(roof[1])] & ~ab;
                                if (type == 2) {
                                    if (!OneBit(e0) || e0 != e1)
                                        continue;
                                    const int z = std::countr_zero(e0);
                                    EliminateSeenByAll(step, roof, 2, z);
                                    step.Value = static_cast<std::uint8_t>(z);
                                } else {
                                    // A unit in which a (or b) has only the two
                                    // roof cells: the roof takes it, so not the
                                    // other value.
                                    bool found = false;
                                    for (int s = 0; s < 3 && !found; ++s) {
                                        const int u = FCellUnits[static_cast<std::size_t>(roof[0])]
                                                                [static_cast<std::size_t>(s)];
                                        if (FCellUnits[static_cast<std::size_t>(roof[1])]
                                                      [static_cast<std::size_t>(s)] != u)
                                            continue;
                                        for (std::uint32_t b = ab; b != 0 && !found; b &= b - 1) {
                                            const int a = std::countr_zero(b);
                                            if (!TwoBits(Where(u, a)))
                                                continue;
                                            const int other = std::countr_zero(ab & ~(1u << a));
                                            AddElimination(step, roof[0], other);
                                            AddElimination(step, roof[1], other);
                                            step.Value = static_cast<std::uint8_t>(other);
                                            step.Units[step.UnitCount++] = UnitRef(u);
                                            found = true;
                                        }
                                    }
                                }
                            }
                            if (step.EliminationCount == 0)
                                continue;
                            step.ValueSet = ab;
                            for (const int c : corner)
                                step.Cells[step.CellCount++] = Ref(c);
                            return true;
                        }
                }
    return false;
}

bool TLogicSolver::FindBugPlusOne(TLogicStep &step)
{
    // Every empty cell with two candidates but one with three, and every
    // value open in a unit with two places, but in the three units of that
    // cell one value with three: without it there, the grid would be a
    // deadly pattern (two solutions). So that cell takes that value.
    // Cages: swapping values keeps the houses but not the sums.
    if (!FUniqueKnown || FHasCages)
        return false;
    int odd = -1;
    for (int c = 0; c < FN * FN; ++c) {
        const std::uint32_t cand = FCand[static_cast<std::size_t>(c)];
        if (FValues[static_cast<std::size_t>(c)] != 0 || TwoBits(cand))
            continue;
        if (odd >= 0 || CountBits(cand) != 3)
            return false;
        odd = c;
    }
    if (odd < 0)
        return false;
    const auto &units = FCellUnits[static_cast<std::size_t>(odd)];
    int value = 0;
    for (std::uint32_t b = FCand[static_cast<std::size_t>(odd)]; b != 0; b &= b - 1) {
        const int v = std::countr_zero(b);
        if (CountBits(Where(units[0], v)) == 3) {
            if (value != 0)
                return false;
            value = v;
        }
    }
    if (value == 0)
        return false;
    const auto oddCell = static_cast<std::size_t>(odd);
    for (int u = 0; u < FUnitCount; ++u) {
        bool mine = u == units[0] || u == units[1] || u == units[2];
        for (int e = 0; e < FCellExtraCount[oddCell]; ++e)
            mine = mine || u == FCellExtra[oddCell][static_cast<std::size_t>(e)];
        for (std::uint32_t open = FAll & ~FUnitPlaced[static_cast<std::size_t>(u)]; open != 0;
             open &= open - 1) {
            const int v = std::countr_zero(open);
            const int places = CountBits(Where(u, v)) - (mine && v == value ? 1 : 0);
            if (places != 2)
                return false;
        }
    }
    step.Value = static_cast<std::uint8_t>(value);
    step.Cells[step.CellCount++] = Ref(odd, value);
    step.Placements[step.PlacementCount++] = Ref(odd, value);
    return true;
}
