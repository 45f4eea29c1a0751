// SPDX-License-Identifier: GPL-3.0-or-later
// Tier 6 of the logical solver, the last resort: forcing chains. A
// candidate is assumed and singles (naked and hidden) are followed from it
// on a copy of the candidates, up to a contradiction or until no single is
// left: at most one placement per cell, so the depth is bounded by the
// number of empty cells.
//
// - Contradiction chain: the assumption ends in a cell without candidates or
//   a value without a place in a unit, so the candidate goes.
// - Cell forcing chain: every candidate of one cell leads to the same
//   placement or strikes the same candidate, so that holds.
// - Unit forcing chain: the same for every place of a value in a unit.
//
// Each placement remembers why it was made (the assumption, a naked or a
// hidden single) and each struck candidate which placement struck it, so
// that the step lists only the placements the conclusion rests on.
#include "LogicSolver.h"

#include "BitCount.h"

#include <algorithm>
#include <bit>
#include <memory>

struct TLogicSolver::TPropagation {
    enum TKind : std::uint8_t { Assumed, Naked, Hidden };
    struct TEntry {
        std::uint8_t Cell;
        std::uint8_t Value;
        TKind Kind;
        std::uint8_t Unit;
    };
    std::array<std::uint32_t, MaxSize * MaxSize> Cand{};
    std::array<std::uint8_t, MaxSize * MaxSize> Value{};
    std::array<std::array<std::uint16_t, MaxSize + 1>, MaxHouses> Where{};
    std::array<std::uint32_t, MaxHouses> Placed{};
    // Per candidate struck here, the trail index + 1 of the placement that
    // struck it (read only where the solver has the candidate and Cand not).
    std::array<std::array<std::uint16_t, MaxSize + 1>, MaxSize * MaxSize> Remover{};
    std::array<TEntry, MaxSize * MaxSize> Trail{};
    int TrailCount = 0;
    std::array<TEntry, 16 * MaxSize * MaxSize> Queue{};
    int QueueHead = 0;
    int QueueTail = 0;
    bool Contradiction = false;
    int ConflictCell = -1;
    int ConflictUnit = -1;
    int ConflictValue = 0;
    // Where each cell was placed in the trail.
    std::array<std::int16_t, MaxSize * MaxSize> PlacedAt{};
};

namespace
{

// Steps of the solver's copies in one search for a contradiction net at most.
constexpr int MaxNetSteps = 20000;

using TNeeded = std::array<std::uint64_t, 4>;

void Mark(TNeeded &needed, int index)
{
    needed[static_cast<std::size_t>(index >> 6)] |= std::uint64_t(1) << (index & 63);
}

bool Marked(const TNeeded &needed, int index)
{
    return (needed[static_cast<std::size_t>(index >> 6)] >> (index & 63)) & 1u;
}

int CountMarked(const TNeeded &needed)
{
    int count = 0;
    for (const std::uint64_t w : needed)
        count += std::popcount(w);
    return count;
}

} // namespace

// Assumes V in Cell and follows singles. True when it ends in a
// contradiction.
bool TLogicSolver::Propagate(TPropagation &p, int cell, int v) const
{
    const int n = FN;
    const int cells = n * n;
    for (int c = 0; c < cells; ++c) {
        p.Cand[static_cast<std::size_t>(c)] = FCand[static_cast<std::size_t>(c)];
        p.Value[static_cast<std::size_t>(c)] = FValues[static_cast<std::size_t>(c)];
        p.PlacedAt[static_cast<std::size_t>(c)] = -1;
    }
    for (int u = 0; u < FUnitCount; ++u) {
        p.Where[static_cast<std::size_t>(u)] = FWhere[static_cast<std::size_t>(u)];
        p.Placed[static_cast<std::size_t>(u)] = FUnitPlaced[static_cast<std::size_t>(u)];
    }
    p.TrailCount = 0;
    p.QueueHead = 0;
    p.QueueTail = 0;
    p.Contradiction = false;
    p.ConflictCell = -1;
    p.ConflictUnit = -1;
    p.ConflictValue = 0;
    auto push = [&p](int c, int w, TPropagation::TKind kind, int unit) {
        if (p.QueueTail < static_cast<int>(p.Queue.size()))
            p.Queue[static_cast<std::size_t>(p.QueueTail++)] = {static_cast<std::uint8_t>(c),
                                                                static_cast<std::uint8_t>(w), kind,
                                                                static_cast<std::uint8_t>(unit)};
    };
    // Strikes W from D, struck by trail entry Index - 1.
    auto strike = [&](int d, int w, int index) {
        auto &cand = p.Cand[static_cast<std::size_t>(d)];
        cand &= ~(1u << w);
        p.Remover[static_cast<std::size_t>(d)][static_cast<std::size_t>(w)] =
            static_cast<std::uint16_t>(index);
        if (cand == 0 && p.Value[static_cast<std::size_t>(d)] == 0) {
            p.Contradiction = true;
            p.ConflictCell = d;
            return;
        }
        if (p.Value[static_cast<std::size_t>(d)] == 0 && OneBit(cand))
            push(d, std::countr_zero(cand), TPropagation::Naked, 0);
        const auto ds = static_cast<std::size_t>(d);
        for (int i = 0; i < 3 + FCellExtraCount[ds]; ++i) {
            const auto is = static_cast<std::size_t>(i < 3 ? i : i - 3);
            const int u = i < 3 ? FCellUnits[ds][is] : FCellExtra[ds][is];
            const int place = i < 3 ? FCellPlace[ds][is] : FCellExtraPlace[ds][is];
            auto &where = p.Where[static_cast<std::size_t>(u)][static_cast<std::size_t>(w)];
            where = static_cast<std::uint16_t>(where & ~(1u << place));
            if (p.Placed[static_cast<std::size_t>(u)] >> w & 1u)
                continue;
            if (where == 0) {
                p.Contradiction = true;
                p.ConflictUnit = u;
                p.ConflictValue = w;
                return;
            }
            if (OneBit(where))
                push(FUnitCells[static_cast<std::size_t>(u)]
                               [static_cast<std::size_t>(std::countr_zero(where))],
                     w, TPropagation::Hidden, u);
        }
    };
    push(cell, v, TPropagation::Assumed, 0);
    while (p.QueueHead < p.QueueTail && !p.Contradiction) {
        const TPropagation::TEntry e = p.Queue[static_cast<std::size_t>(p.QueueHead++)];
        const int c = e.Cell;
        const int w = e.Value;
        if (p.Value[static_cast<std::size_t>(c)] != 0 ||
            !(p.Cand[static_cast<std::size_t>(c)] >> w & 1u))
            continue; // placed already, or a contradiction shows elsewhere
        const int index = p.TrailCount + 1;
        p.Trail[static_cast<std::size_t>(p.TrailCount++)] = e;
        p.Value[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(w);
        p.PlacedAt[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(index - 1);
        const auto cs = static_cast<std::size_t>(c);
        for (int i = 0; i < 3; ++i)
            p.Placed[static_cast<std::size_t>(FCellUnits[cs][static_cast<std::size_t>(i)])] |= 1u
                                                                                               << w;
        for (int i = 0; i < FCellExtraCount[cs]; ++i)
            p.Placed[static_cast<std::size_t>(FCellExtra[cs][static_cast<std::size_t>(i)])] |= 1u
                                                                                               << w;
        for (std::uint32_t b = p.Cand[static_cast<std::size_t>(c)] & ~(1u << w);
             b != 0 && !p.Contradiction; b &= b - 1)
            strike(c, std::countr_zero(b), index);
        const auto &peers = FPeers[static_cast<std::size_t>(c)];
        for (int i = 0; i < FPeerCount[static_cast<std::size_t>(c)] && !p.Contradiction; ++i) {
            const int d = peers[static_cast<std::size_t>(i)];
            if (p.Cand[static_cast<std::size_t>(d)] >> w & 1u)
                strike(d, w, index);
        }
    }
    return p.Contradiction;
}

// Marks in Needed the trail entries that entry From (a trail index) rests
// on, From included; From -1: the contradiction.
void TLogicSolver::TraceBack(const TPropagation &p, int from, std::uint64_t *neededWords) const
{
    TNeeded needed{};
    auto removerOf = [&](int d, int w) {
        if ((FCand[static_cast<std::size_t>(d)] >> w & 1u) &&
            !(p.Cand[static_cast<std::size_t>(d)] >> w & 1u)) {
            const int r = p.Remover[static_cast<std::size_t>(d)][static_cast<std::size_t>(w)];
            if (r > 0)
                Mark(needed, r - 1);
        }
    };
    auto unitPlaces = [&](int u, int w, int except) {
        const auto &cells = FUnitCells[static_cast<std::size_t>(u)];
        for (int i = 0; i < FN; ++i) {
            const int d = cells[static_cast<std::size_t>(i)];
            if (d != except)
                removerOf(d, w);
        }
    };
    if (from < 0) {
        if (p.ConflictCell >= 0)
            for (std::uint32_t b = FCand[static_cast<std::size_t>(p.ConflictCell)]; b != 0;
                 b &= b - 1)
                removerOf(p.ConflictCell, std::countr_zero(b));
        else if (p.ConflictUnit >= 0)
            unitPlaces(p.ConflictUnit, p.ConflictValue, -1);
    } else {
        Mark(needed, from);
    }
    Mark(needed, 0);
    for (int i = p.TrailCount - 1; i > 0; --i) {
        if (!Marked(needed, i))
            continue;
        const TPropagation::TEntry &e = p.Trail[static_cast<std::size_t>(i)];
        if (e.Kind == TPropagation::Naked) {
            for (std::uint32_t b = FCand[e.Cell] & ~(1u << e.Value); b != 0; b &= b - 1)
                removerOf(e.Cell, std::countr_zero(b));
        } else if (e.Kind == TPropagation::Hidden) {
            unitPlaces(e.Unit, e.Value, e.Cell);
        }
    }
    for (std::size_t w = 0; w < 4; ++w)
        neededWords[w] = needed[w];
}

// Appends the needed entries of P as the next branch of Step, with at most
// its share of the step's cells: a longer branch keeps its beginning and its
// last entry.
void TLogicSolver::AddBranch(TLogicStep &step, const TPropagation &p,
                             const std::uint64_t *neededWords, int branches) const
{
    TNeeded needed{};
    for (std::size_t w = 0; w < 4; ++w)
        needed[w] = neededWords[w];
    const int share = std::max(2, MaxStepCells / std::max(1, branches));
    const int room = std::min(share, MaxStepCells - step.CellCount);
    int total = CountMarked(needed);
    int listed = 0;
    int last = -1;
    for (int i = 0; i < p.TrailCount; ++i)
        if (Marked(needed, i))
            last = i;
    for (int i = 0; i < p.TrailCount && room > 0; ++i) {
        if (!Marked(needed, i))
            continue;
        if (total > room && listed == room - 1 && i != last)
            continue; // only the last one still fits
        const TPropagation::TEntry &e = p.Trail[static_cast<std::size_t>(i)];
        step.Cells[step.CellCount++] = Ref(e.Cell, e.Value);
        ++listed;
    }
    if (total > listed)
        step.Shortened |= 1u << step.BranchCount;
    step.BranchEnds[step.BranchCount++] = step.CellCount;
}

bool TLogicSolver::FindForcing(TTechnique t, TLogicStep &step)
{
    const int n = FN;
    const int cells = n * n;
    auto p = std::make_unique<TPropagation>();
    std::uint64_t needed[4];
    if (t == TTechnique::ContradictionChain) {
        // The candidate whose contradiction rests on the fewest placements.
        int bestCell = -1;
        int bestValue = 0;
        int bestLength = 0;
        for (int c = 0; c < cells; ++c)
            for (std::uint32_t b = FCand[static_cast<std::size_t>(c)]; b != 0; b &= b - 1) {
                const int v = std::countr_zero(b);
                if (!Propagate(*p, c, v))
                    continue;
                if (bestCell >= 0 && p->TrailCount >= bestLength)
                    continue;
                TraceBack(*p, -1, needed);
                int length = 0;
                for (const std::uint64_t w : needed)
                    length += std::popcount(w);
                if (bestCell < 0 || length < bestLength) {
                    bestCell = c;
                    bestValue = v;
                    bestLength = length;
                }
            }
        if (bestCell < 0)
            return false;
        Propagate(*p, bestCell, bestValue);
        TraceBack(*p, -1, needed);
        AddBranch(step, *p, needed, 1);
        step.Value = static_cast<std::uint8_t>(bestValue);
        if (p->ConflictCell >= 0) {
            step.Conflict = Ref(p->ConflictCell);
        } else {
            step.Conflict =
                Ref(FUnitCells[static_cast<std::size_t>(p->ConflictUnit)][0], p->ConflictValue);
            step.Units[step.UnitCount++] = UnitRef(p->ConflictUnit);
        }
        AddElimination(step, bestCell, bestValue);
        return true;
    }

    // Forcing chains: the branches of a cell (its candidates) or of a value
    // in a unit (its places); what every branch places or strikes holds.
    std::array<int, MaxSize> branchCell{};
    std::array<int, MaxSize> branchValue{};
    std::array<std::uint8_t, MaxSize * MaxSize> placed{};
    std::array<std::uint32_t, MaxSize * MaxSize> struck{};
    auto tryBranches = [&](int count, int unit) {
        for (int i = 0; i < count; ++i) {
            if (Propagate(*p, branchCell[static_cast<std::size_t>(i)],
                          branchValue[static_cast<std::size_t>(i)]))
                return false; // a contradiction chain's case
            for (int c = 0; c < cells; ++c) {
                const auto cs = static_cast<std::size_t>(c);
                const int value = FValues[cs] == 0 ? p->Value[cs] : 0;
                const std::uint32_t gone =
                    value != 0 ? FCand[cs] & ~(1u << value) : FCand[cs] & ~p->Cand[cs];
                if (i == 0) {
                    placed[cs] = static_cast<std::uint8_t>(value);
                    struck[cs] = gone;
                } else {
                    if (placed[cs] != value)
                        placed[cs] = 0;
                    struck[cs] &= gone;
                }
            }
        }
        int target = -1;
        for (int c = 0; c < cells && target < 0; ++c)
            if (placed[static_cast<std::size_t>(c)] != 0)
                target = c;
        int firstStruck = -1;
        for (int c = 0; c < cells && target < 0 && firstStruck < 0; ++c)
            if (struck[static_cast<std::size_t>(c)] != 0)
                firstStruck = c;
        if (target < 0 && firstStruck < 0)
            return false;
        // The chains of each branch to the first conclusion.
        const int conclusion = target >= 0 ? target : firstStruck;
        const int value = target >= 0
                              ? placed[static_cast<std::size_t>(target)]
                              : std::countr_zero(struck[static_cast<std::size_t>(firstStruck)]);
        for (int i = 0; i < count; ++i) {
            Propagate(*p, branchCell[static_cast<std::size_t>(i)],
                      branchValue[static_cast<std::size_t>(i)]);
            int from = 0;
            const auto cs = static_cast<std::size_t>(conclusion);
            if (target >= 0)
                from = p->PlacedAt[cs];
            else if (p->Value[cs] != 0 && p->PlacedAt[cs] >= 0)
                from = p->PlacedAt[cs]; // the cell took another value
            else
                from = p->Remover[cs][static_cast<std::size_t>(value)] - 1;
            TraceBack(*p, std::max(0, from), needed);
            AddBranch(step, *p, needed, count);
        }
        step.Value = static_cast<std::uint8_t>(value);
        if (unit >= 0)
            step.Units[step.UnitCount++] = UnitRef(unit);
        if (target >= 0) {
            step.Placements[step.PlacementCount++] = Ref(target, value);
        } else {
            for (int c = 0; c < cells; ++c)
                for (std::uint32_t b = struck[static_cast<std::size_t>(c)]; b != 0; b &= b - 1)
                    AddElimination(step, c, std::countr_zero(b));
        }
        return true;
    };
    if (t == TTechnique::CellForcingChain) {
        // Cells with fewer candidates first: fewer branches to follow.
        for (int k = 2; k <= n; ++k)
            for (int c = 0; c < cells; ++c) {
                const std::uint32_t cand = FCand[static_cast<std::size_t>(c)];
                if (CountBits(cand) != k)
                    continue;
                int count = 0;
                for (std::uint32_t b = cand; b != 0; b &= b - 1) {
                    branchCell[static_cast<std::size_t>(count)] = c;
                    branchValue[static_cast<std::size_t>(count++)] = std::countr_zero(b);
                }
                if (tryBranches(count, -1))
                    return true;
            }
        return false;
    }
    for (int k = 2; k <= n; ++k)
        for (int u = 0; u < FUnitCount; ++u)
            for (std::uint32_t open = FAll & ~FUnitPlaced[static_cast<std::size_t>(u)]; open != 0;
                 open &= open - 1) {
                const int v = std::countr_zero(open);
                const std::uint32_t where = Where(u, v);
                if (CountBits(where) != k)
                    continue;
                int count = 0;
                for (std::uint32_t w = where; w != 0; w &= w - 1) {
                    branchCell[static_cast<std::size_t>(count)] =
                        FUnitCells[static_cast<std::size_t>(u)]
                                  [static_cast<std::size_t>(std::countr_zero(w))];
                    branchValue[static_cast<std::size_t>(count++)] = v;
                }
                if (tryBranches(count, u))
                    return true;
            }
    return false;
}

bool TLogicSolver::FindContradictionNet(TLogicStep &step)
{
    // On a copy of the solver, for every candidate: the assumption, then
    // the easier techniques, easiest first, until a contradiction or no
    // step is left (bounded: every step places or strikes). A contradiction
    // strikes the candidate.
    if (FInNet)
        return false;
    const int cells = FN * FN;
    const int netTier = FN == 9 ? ExtremeTier : MaxTier;
    auto copy = std::make_unique<TLogicSolver>(FRules);
    TLogicStep inner;
    // A bound on the work, counted in the copies' steps: a grid with few
    // values could otherwise keep the search busy for long.
    int budget = MaxNetSteps;
    for (int c = 0; c < cells && budget > 0; ++c)
        for (std::uint32_t b = FCand[static_cast<std::size_t>(c)]; b != 0 && budget > 0;
             b &= b - 1) {
            const int v = std::countr_zero(b);
            *copy = *this;
            copy->FInNet = true;
            copy->Place(c, v);
            step.CellCount = 0;
            step.Shortened = 0;
            step.Cells[step.CellCount++] = Ref(c, v);
            while (!copy->FContradiction && --budget > 0 && copy->FindStep(netTier, inner)) {
                for (int i = 0; i < inner.PlacementCount; ++i) {
                    if (step.CellCount < MaxStepCells)
                        step.Cells[step.CellCount++] =
                            inner.Placements[static_cast<std::size_t>(i)];
                    else
                        step.Shortened = 1;
                }
                copy->Apply(inner);
            }
            if (!copy->FContradiction)
                continue;
            step.BranchCount = 1;
            step.BranchEnds[0] = step.CellCount;
            step.Value = static_cast<std::uint8_t>(v);
            AddElimination(step, c, v);
            return true;
        }
    step.CellCount = 0;
    step.Shortened = 0;
    return false;
}
