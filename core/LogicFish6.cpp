// SPDX-License-Identifier: GPL-3.0-or-later
// Tier 6 of the logical solver, first part: subsets of five cells up to half
// a unit (12 x 12 and 16 x 16), X-Wing and Swordfish with fins (finned and
// sashimi) and the W-Wing.
#include "LogicSolver.h"

#include "BitCount.h"

#include <bit>

namespace
{

// Fins of a fish at most: as many as fit the width of a box at 16 x 16.
constexpr int MaxFins = 4;

} // namespace

bool TLogicSolver::FindLargeSubset(bool hidden, TLogicStep &step)
{
    // A naked subset of K cells is a hidden one of the unit's other empty
    // cells; both up to half a unit find every subset there is.
    for (int k = 5; k <= FN / 2; ++k) {
        if (hidden ? FindHiddenSubset(k, step) : FindNakedSubset(k, step))
            return true;
        step.Technique = hidden ? TTechnique::HiddenSet : TTechnique::NakedSet;
    }
    return false;
}

bool TLogicSolver::FindFinnedFish(int k, bool sashimi, TLogicStep &step)
{
    // Base lines rows (cover columns) or columns (cover rows). Without its
    // fins (the base candidates outside the cover lines) the pattern is a
    // fish: the cover lines would lose V outside the base lines. With them,
    // either a fin holds V or the fish does; a candidate in a cover line,
    // off the base lines, that sees every fin goes either way.
    const int n = FN;
    for (int v = 1; v <= n; ++v)
        for (int orientation = 0; orientation < 2; ++orientation) {
            const int baseFirst = orientation == 0 ? 0 : n;
            const int coverFirst = orientation == 0 ? n : 0;
            int lines[MaxSize];
            std::uint32_t masks[MaxSize];
            int count = 0;
            for (int i = 0; i < n; ++i) {
                const std::uint32_t where = Where(baseFirst + i, v);
                // At most four fins: a base line has at most K + 4 places.
                if (where != 0 && AtMostBits(where, k + MaxFins)) {
                    masks[count] = where;
                    lines[count++] = i;
                }
            }
            if (count <= k)
                continue;
            int chosen[3] = {0, 1, 2};
            // Every choice of K base lines, then of K cover lines among the
            // places of their candidates.
            for (;;) {
                std::uint32_t all = 0;
                for (int j = 0; j < k; ++j)
                    all |= masks[chosen[j]];
                if (CountBits(all) > k) {
                    int places[MaxSize];
                    int placeCount = 0;
                    for (std::uint32_t b = all; b != 0; b &= b - 1)
                        places[placeCount++] = std::countr_zero(b);
                    int cover[3] = {0, 1, 2};
                    for (;;) {
                        std::uint32_t covers = 0;
                        for (int j = 0; j < k; ++j)
                            covers |= 1u << places[cover[j]];
                        // The fins, and whether a base line keeps one place
                        // or none in the cover lines (sashimi).
                        int fins[3 * MaxSize];
                        int finCount = 0;
                        bool thin = false;
                        for (int j = 0; j < k; ++j) {
                            const std::uint32_t m = masks[chosen[j]];
                            const int inCover = CountBits(m & covers);
                            thin = thin || inCover <= 1;
                            const auto &cells =
                                FUnitCells[static_cast<std::size_t>(baseFirst + lines[chosen[j]])];
                            for (std::uint32_t f = m & ~covers; f != 0; f &= f - 1)
                                fins[finCount++] =
                                    cells[static_cast<std::size_t>(std::countr_zero(f))];
                        }
                        if (thin == sashimi && finCount > 0 && finCount <= MaxFins) {
                            std::uint32_t bases = 0;
                            for (int j = 0; j < k; ++j)
                                bases |= 1u << lines[chosen[j]];
                            step.EliminationCount = 0;
                            for (std::uint32_t cv = covers; cv != 0; cv &= cv - 1) {
                                const int line = coverFirst + std::countr_zero(cv);
                                const auto &cells = FUnitCells[static_cast<std::size_t>(line)];
                                for (std::uint32_t w = Where(line, v) & ~bases; w != 0;
                                     w &= w - 1) {
                                    const int c =
                                        cells[static_cast<std::size_t>(std::countr_zero(w))];
                                    bool all = true;
                                    for (int f = 0; f < finCount && all; ++f)
                                        all = Sees(c, fins[f]);
                                    if (all)
                                        AddElimination(step, c, v);
                                }
                            }
                            if (step.EliminationCount > 0) {
                                step.Value = static_cast<std::uint8_t>(v);
                                for (int j = 0; j < k; ++j)
                                    step.Units[step.UnitCount++] =
                                        UnitRef(baseFirst + lines[chosen[j]]);
                                for (std::uint32_t cv = covers; cv != 0; cv &= cv - 1)
                                    step.Units[step.UnitCount++] =
                                        UnitRef(coverFirst + std::countr_zero(cv));
                                // The fins first (Split of them), then the body.
                                for (int f = 0; f < finCount && step.CellCount < MaxStepCells; ++f)
                                    step.Cells[step.CellCount++] = Ref(fins[f], v);
                                step.Split = step.CellCount;
                                for (int j = 0; j < k; ++j) {
                                    const auto &cells = FUnitCells[static_cast<std::size_t>(
                                        baseFirst + lines[chosen[j]])];
                                    for (std::uint32_t w = masks[chosen[j]] & covers; w != 0;
                                         w &= w - 1)
                                        if (step.CellCount < MaxStepCells)
                                            step.Cells[step.CellCount++] =
                                                Ref(cells[static_cast<std::size_t>(
                                                        std::countr_zero(w))],
                                                    v);
                                }
                                return true;
                            }
                        }
                        // Next choice of cover lines.
                        int j = k - 1;
                        while (j >= 0 && cover[j] == placeCount - k + j)
                            --j;
                        if (j < 0)
                            break;
                        ++cover[j];
                        for (int i = j + 1; i < k; ++i)
                            cover[i] = cover[i - 1] + 1;
                    }
                }
                int j = k - 1;
                while (j >= 0 && chosen[j] == count - k + j)
                    --j;
                if (j < 0)
                    break;
                ++chosen[j];
                for (int i = j + 1; i < k; ++i)
                    chosen[i] = chosen[i - 1] + 1;
            }
        }
    return false;
}

bool TLogicSolver::FindWWing(TLogicStep &step)
{
    // Two cells with the same two values {a, b} that do not see each other,
    // and a unit in which a has only two places, one seeing each cell:
    // one of the two cells holds b, so b goes from the cells that see both.
    const int cells = FN * FN;
    for (int p = 0; p < cells; ++p) {
        const std::uint32_t pc = FCand[static_cast<std::size_t>(p)];
        if (!TwoBits(pc))
            continue;
        for (int q = p + 1; q < cells; ++q) {
            if (FCand[static_cast<std::size_t>(q)] != pc || Sees(p, q))
                continue;
            for (std::uint32_t ab = pc; ab != 0; ab &= ab - 1) {
                const int a = std::countr_zero(ab);
                const int b = std::countr_zero(pc & ~(1u << a));
                for (int u = 0; u < FUnitCount; ++u) {
                    const std::uint32_t where = Where(u, a);
                    if (!TwoBits(where))
                        continue;
                    const auto &unit = FUnitCells[static_cast<std::size_t>(u)];
                    const int l1 = unit[static_cast<std::size_t>(std::countr_zero(where))];
                    const int l2 = unit[static_cast<std::size_t>(31 - std::countl_zero(where))];
                    if (l1 == p || l1 == q || l2 == p || l2 == q)
                        continue;
                    int e1 = -1;
                    int e2 = -1;
                    if (Sees(l1, p) && Sees(l2, q))
                        e1 = l1, e2 = l2;
                    else if (Sees(l1, q) && Sees(l2, p))
                        e1 = l2, e2 = l1;
                    else
                        continue;
                    step.EliminationCount = 0;
                    const int ends[2] = {p, q};
                    EliminateSeenByAll(step, ends, 2, b);
                    if (step.EliminationCount == 0)
                        continue;
                    step.Value = static_cast<std::uint8_t>(b);
                    step.ValueSet = 1u << a;
                    step.Units[step.UnitCount++] = UnitRef(u);
                    step.Cells[step.CellCount++] = Ref(p, b);
                    step.Cells[step.CellCount++] = Ref(e1, a);
                    step.Cells[step.CellCount++] = Ref(e2, a);
                    step.Cells[step.CellCount++] = Ref(q, b);
                    return true;
                }
            }
        }
    }
    return false;
}
