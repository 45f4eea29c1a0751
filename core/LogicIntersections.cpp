// SPDX-License-Identifier: GPL-3.0-or-later
// The logical solver's intersections (tier 2): pointing from a box to a
// line, claiming from a line to a box, and the same for the further units
// (a block and a diagonal). Each remembers, by box or line and by value,
// where it last found nothing, and looks again only where candidates
// changed.
#include "LogicSolver.h"

#include <bit>

bool TLogicSolver::FindIntersection(TTechnique t, TLogicStep &step)
{
    const int n = FN;
    if (t == TTechnique::Pointing) {
        const std::uint32_t changed = ChangedValues(FPointingValueNone);
        // A box's candidates of V all in one line: V leaves the rest of the line.
        for (int k = 0; k < n; ++k) {
            const int box = 2 * n + k;
            const auto ks = static_cast<std::size_t>(k);
            std::uint64_t version = FUnitVersion[static_cast<std::size_t>(box)];
            for (int i = 0; i < FBoxLineCount[ks]; ++i)
                version += FUnitVersion[FBoxLines[ks][static_cast<std::size_t>(i)]];
            if (FPointingNone[ks] == version)
                continue;
            const auto &cells = FUnitCells[static_cast<std::size_t>(box)];
            // A placed value has no places left.
            for (std::uint32_t open = changed & ~FUnitPlaced[static_cast<std::size_t>(box)];
                 open != 0; open &= open - 1) {
                const int v = std::countr_zero(open);
                const std::uint32_t where = Where(box, v);
                if (where == 0)
                    continue;
                const int a = cells[static_cast<std::size_t>(std::countr_zero(where))];
                for (int kind = 0; kind < 2; ++kind) {
                    const int line = kind == 0 ? a % n : n + a / n;
                    const auto meet = static_cast<std::size_t>(k * 2 * MaxSize + line);
                    // Every place of V in the box on the line, and V somewhere
                    // else on the line.
                    if ((where & ~FMeetInBox[meet]) != 0 ||
                        (Where(line, v) & ~FMeetInLine[meet]) == 0)
                        continue;
                    const auto &lineCells = FUnitCells[static_cast<std::size_t>(line)];
                    step.EliminationCount = 0;
                    for (int i = 0; i < n; ++i) {
                        const int c = lineCells[static_cast<std::size_t>(i)];
                        if (FCellUnits[static_cast<std::size_t>(c)][2] != box)
                            AddElimination(step, c, v);
                    }
                    if (step.EliminationCount > 0) {
                        step.Value = static_cast<std::uint8_t>(v);
                        step.Units[step.UnitCount++] = UnitRef(box);
                        step.Units[step.UnitCount++] = UnitRef(line);
                        for (std::uint32_t w = where; w != 0; w &= w - 1)
                            step.Cells[step.CellCount++] =
                                Ref(cells[static_cast<std::size_t>(std::countr_zero(w))], v);
                        return true;
                    }
                }
            }
            FPointingNone[ks] = version;
        }
        MarkValuesNone(FPointingValueNone);
        return FindExtraIntersection(true, step);
    }
    // Claiming: a line's candidates of V all in one box: V leaves the rest
    // of the box.
    const std::uint32_t changed = ChangedValues(FClaimingValueNone);
    for (int line = 0; line < 2 * n; ++line) {
        const auto ls = static_cast<std::size_t>(line);
        std::uint64_t version = FUnitVersion[ls];
        for (int i = 0; i < FLineBoxCount[ls]; ++i)
            version += FUnitVersion[FLineBoxes[ls][static_cast<std::size_t>(i)]];
        if (FClaimingNone[ls] == version)
            continue;
        const auto &cells = FUnitCells[static_cast<std::size_t>(line)];
        for (std::uint32_t open = changed & ~FUnitPlaced[static_cast<std::size_t>(line)]; open != 0;
             open &= open - 1) {
            const int v = std::countr_zero(open);
            const std::uint32_t where = Where(line, v);
            if (where == 0)
                continue;
            const int box = FCellUnits[cells[static_cast<std::size_t>(std::countr_zero(where))]][2];
            const auto meet = static_cast<std::size_t>((box - 2 * n) * 2 * MaxSize + line);
            // Every place of V in the line in the box, and V somewhere else
            // in the box.
            if ((where & ~FMeetInLine[meet]) != 0 || (Where(box, v) & ~FMeetInBox[meet]) == 0)
                continue;
            const auto &boxCells = FUnitCells[static_cast<std::size_t>(box)];
            step.EliminationCount = 0;
            for (int i = 0; i < n; ++i) {
                const int c = boxCells[static_cast<std::size_t>(i)];
                const auto &units = FCellUnits[static_cast<std::size_t>(c)];
                if (units[0] != line && units[1] != line)
                    AddElimination(step, c, v);
            }
            if (step.EliminationCount > 0) {
                step.Value = static_cast<std::uint8_t>(v);
                step.Units[step.UnitCount++] = UnitRef(line);
                step.Units[step.UnitCount++] = UnitRef(box);
                for (std::uint32_t w = where; w != 0; w &= w - 1)
                    step.Cells[step.CellCount++] =
                        Ref(cells[static_cast<std::size_t>(std::countr_zero(w))], v);
                return true;
            }
        }
        FClaimingNone[ls] = version;
    }
    MarkValuesNone(FClaimingValueNone);
    return FindExtraIntersection(false, step);
}

// The further meets (a block and a diagonal): from a block (FromBlock) or to
// one, every place of V in the first unit common to both, V elsewhere in the
// second: it leaves the second unit outside the first.
bool TLogicSolver::FindExtraIntersection(bool fromBlock, TLogicStep &step)
{
    const int n = FN;
    for (int m = 0; m < FExtraMeetCount; ++m) {
        const TMeet &meet = FExtraMeets[static_cast<std::size_t>(m)];
        const bool isBlock = meet.From >= 2 * n && meet.From < 3 * n;
        if (isBlock != fromBlock)
            continue;
        const auto &cells = FUnitCells[meet.From];
        const auto &toCells = FUnitCells[meet.To];
        for (std::uint32_t open = FAll & ~FUnitPlaced[meet.From]; open != 0; open &= open - 1) {
            const int v = std::countr_zero(open);
            const std::uint32_t where = Where(meet.From, v);
            if (where == 0 || (where & ~meet.InFrom) != 0 || (Where(meet.To, v) & ~meet.InTo) == 0)
                continue;
            step.EliminationCount = 0;
            for (int i = 0; i < n; ++i)
                if (!(meet.InTo >> i & 1u))
                    AddElimination(step, toCells[static_cast<std::size_t>(i)], v);
            if (step.EliminationCount == 0)
                continue;
            step.Value = static_cast<std::uint8_t>(v);
            step.Units[step.UnitCount++] = UnitRef(meet.From);
            step.Units[step.UnitCount++] = UnitRef(meet.To);
            for (std::uint32_t w = where; w != 0; w &= w - 1)
                step.Cells[step.CellCount++] =
                    Ref(cells[static_cast<std::size_t>(std::countr_zero(w))], v);
            return true;
        }
    }
    return false;
}
