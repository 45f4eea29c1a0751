// SPDX-License-Identifier: GPL-3.0-or-later
// The logical solver's subsets (naked and hidden pairs, triples and quads),
// fish (X-Wing, Swordfish, Jellyfish) and wings (XY-Wing, XYZ-Wing).
#include "LogicSolver.h"

#include "BitCount.h"

#include <bit>

namespace
{

// Calls Visit for every choice of K of the Count items (indexes in Chosen)
// whose masks together hold at most K bits, until Visit returns true.
// Returns whether it did.
template <class TVisit>
bool ChooseSubsets(const std::uint32_t *masks, int count, int k, int start, int depth,
                   std::uint32_t unionMask, int *chosen, TVisit &visit)
{
    // When all K items are chosen the union holds at most K bits, because every step below skips
    // any choice that would exceed K; Visit itself decides whether fewer than K bits is
    // acceptable.
    if (depth == k)
        return visit(unionMask);
    if (depth == k - 1) {
        // The last choice without a further call. With K bits chosen
        // already, only masks within them fit.
        const bool full = CountBits(unionMask) == k;
        for (int i = start; i < count; ++i) {
            const std::uint32_t u = unionMask | masks[i];
            // With K of 2 and unionMask 0b0110 already full, a mask 0b0100 leaves u equal to
            // unionMask and fits, while 0b1000 would make three bits and is skipped.
            if (full ? u != unionMask : !AtMostBits(u, k))
                continue;
            chosen[depth] = i;
            if (visit(u))
                return true;
        }
        return false;
    }
    for (int i = start; i <= count - (k - depth); ++i) {
        const std::uint32_t u = unionMask | masks[i];
        // A union over K bits can only grow with further masks, so the whole branch is pruned
        // here.
        if (!AtMostBits(u, k))
            continue;
        chosen[depth] = i;
        // Items are taken in ascending index order, so each combination is tried once and
        // chosen[0..K-1] stays sorted.
        if (ChooseSubsets(masks, count, k, i + 1, depth + 1, u, chosen, visit))
            return true;
    }
    return false;
}

} // namespace

// Looks in each unit for K cells whose candidates together are exactly K values, then strikes
// those values from the unit's other cells; fills Step from the first such subset that strikes
// anything and returns true, otherwise false.
bool TLogicSolver::FindNakedSubset(int k, TLogicStep &step)
{
    const int n = FN;
    static constexpr TTechnique Kinds[5] = {TTechnique::NakedPair, TTechnique::NakedPair,
                                            TTechnique::NakedPair, TTechnique::NakedTriple,
                                            TTechnique::NakedQuad};
    // Kinds is indexed by K, so a K below 2 reads a pair entry and any K above 4 is reported as
    // NakedSet.
    step.Technique = k <= 4 ? Kinds[k] : TTechnique::NakedSet;
    for (int u = 0; u < FUnitCount; ++u) {
        const auto us = static_cast<std::size_t>(u);
        // FNakedNone keeps, per K and unit, the unit version at which this search last found
        // nothing, so an unchanged unit is not searched again.
        auto &none = FNakedNone[static_cast<std::size_t>(k)][us];
        if (none == FUnitVersion[us])
            continue;
        // A subset needs another empty cell to strike from.
        if (FUnitEmpty[us] <= k) {
            none = FUnitVersion[us];
            continue;
        }
        const auto &cells = FUnitCells[us];
        std::uint32_t masks[MaxSize];
        int where[MaxSize];
        int places[MaxSize];
        int count = 0;
        for (int i = 0; i < n; ++i) {
            // Filled cells have no candidates.
            const std::uint32_t cand =
                FCand[static_cast<std::size_t>(cells[static_cast<std::size_t>(i)])];
            // cand & (cand - 1) clears the lowest bit, so a nonzero result means at least two
            // candidates; single-candidate cells and cells with more than K candidates never join
            // a subset.
            if ((cand & (cand - 1u)) != 0 && AtMostBits(cand, k)) {
                masks[count] = cand;
                // places keeps the cell's position within the unit, the same bit order that Where
                // uses, while where keeps the cell index for eliminations and the step.
                places[count] = i;
                where[count++] = cells[static_cast<std::size_t>(i)];
            }
        }
        // Fewer than K usable cells cannot form a subset, so the unit is marked as having none at
        // this version.
        if (count < k) {
            none = FUnitVersion[us];
            continue;
        }
        int chosen[MaxSize] = {};
        auto visit = [&](std::uint32_t values) {
            if (CountBits(values) != k)
                return false;
            // Nothing to strike unless a value has a place outside the subset.
            std::uint32_t subset = 0;
            for (int j = 0; j < k; ++j)
                subset |= 1u << places[chosen[j]];
            bool strikes = false;
            for (std::uint32_t b = values; b != 0 && !strikes; b &= b - 1)
                strikes = (Where(u, std::countr_zero(b)) & ~subset) != 0;
            if (!strikes)
                return false;
            // For example, with K 2 and unit cells {3,7}, {3,7} and {3,5,7}, values holds 3 and 7,
            // and both are struck from the third cell.
            step.EliminationCount = 0;
            for (int i = 0; i < n; ++i) {
                const int c = cells[static_cast<std::size_t>(i)];
                bool inSubset = false;
                for (int j = 0; j < k; ++j)
                    inSubset = inSubset || where[chosen[j]] == c;
                if (inSubset)
                    continue;
                for (std::uint32_t b = values; b != 0; b &= b - 1)
                    AddElimination(step, c, std::countr_zero(b));
            }
            // Only a subset that actually strikes a candidate becomes a step; otherwise the
            // enumeration continues with the next subset.
            if (step.EliminationCount == 0)
                return false;
            step.Value = 0;
            step.ValueSet = values;
            step.Units[step.UnitCount++] = UnitRef(u);
            for (int j = 0; j < k; ++j)
                step.Cells[step.CellCount++] = Ref(where[chosen[j]]);
            return true;
        };
        // The search stops at the first productive subset; the unit's none mark is set only after
        // every subset in it has failed.
        if (ChooseSubsets(masks, count, k, 0, 0, 0, chosen, visit))
            return true;
        none = FUnitVersion[us];
    }
    return false;
}

// Looks in each unit for K open values whose places together are exactly K cells, then strikes
// every other candidate from those cells; the first subset that strikes anything fills Step.
bool TLogicSolver::FindHiddenSubset(int k, TLogicStep &step)
{
    static constexpr TTechnique Kinds[5] = {TTechnique::HiddenPair, TTechnique::HiddenPair,
                                            TTechnique::HiddenPair, TTechnique::HiddenTriple,
                                            TTechnique::HiddenQuad};
    step.Technique = k <= 4 ? Kinds[k] : TTechnique::HiddenSet;
    for (int u = 0; u < FUnitCount; ++u) {
        const auto us = static_cast<std::size_t>(u);
        auto &none = FHiddenNone[static_cast<std::size_t>(k)][us];
        if (none == FUnitVersion[us])
            continue;
        // The values still open in the unit are as many as its empty cells
        // (the solver stops at a value without a place); a subset needs
        // another one.
        if (FUnitEmpty[us] <= k) {
            none = FUnitVersion[us];
            continue;
        }
        const auto &cells = FUnitCells[us];
        std::uint32_t masks[MaxSize];
        int values[MaxSize];
        int count = 0;
        // Open values are those in FAll not yet placed in the unit; each value whose places number
        // at least two and at most K becomes one item, with its place mask as the item's mask.
        for (std::uint32_t open = FAll & ~FUnitPlaced[us]; open != 0; open &= open - 1) {
            const int v = std::countr_zero(open);
            const std::uint32_t where = Where(u, v);
            if ((where & (where - 1u)) != 0 && AtMostBits(where, k)) {
                masks[count] = where;
                values[count++] = v;
            }
        }
        if (count < k) {
            none = FUnitVersion[us];
            continue;
        }
        int chosen[MaxSize] = {};
        auto visit = [&](std::uint32_t positions) {
            if (CountBits(positions) != k)
                return false;
            // keep uses bit V for value V, the layout FCand uses, so FCand & ~keep is what a
            // subset cell holds besides the subset values. For instance, with values 2 and 6
            // confined to positions 0 and 4, a cell at position 0 holding {2,5,6} loses 5.
            std::uint32_t keep = 0;
            for (int j = 0; j < k; ++j)
                keep |= 1u << values[chosen[j]];
            step.EliminationCount = 0;
            for (std::uint32_t p = positions; p != 0; p &= p - 1) {
                const int c = cells[static_cast<std::size_t>(std::countr_zero(p))];
                for (std::uint32_t b = FCand[static_cast<std::size_t>(c)] & ~keep; b != 0;
                     b &= b - 1)
                    AddElimination(step, c, std::countr_zero(b));
            }
            // No positional precheck is done here, so a subset whose cells hold only its own
            // values is rejected by this count.
            if (step.EliminationCount == 0)
                return false;
            step.Value = 0;
            step.Units[step.UnitCount++] = UnitRef(u);
            for (std::uint32_t p = positions; p != 0; p &= p - 1)
                step.Cells[step.CellCount++] =
                    Ref(cells[static_cast<std::size_t>(std::countr_zero(p))]);
            step.ValueSet = keep;
            return true;
        };
        if (ChooseSubsets(masks, count, k, 0, 0, 0, chosen, visit))
            return true;
        none = FUnitVersion[us];
    }
    return false;
}

bool TLogicSolver::FindFish(int k, TLogicStep &step)
{
    const int n = FN;
    static constexpr TTechnique Kinds[5] = {TTechnique::XWing, TTechnique::XWing, TTechnique::XWing,
                                            TTechnique::Swordfish, TTechnique::Jellyfish};
    // Kinds maps K of 2, 3 and 4 to X-Wing, Swordfish and Jellyfish.
    step.Technique = Kinds[k];
    for (int v = 1; v <= n; ++v) {
        // The nothing-found cache is kept per K and value, keyed by the value's version, so it
        // covers both orientations together.
        auto &none = FFishNone[static_cast<std::size_t>(k)][static_cast<std::size_t>(v)];
        if (none == FValueVersion[static_cast<std::size_t>(v)])
            continue;
        for (int orientation = 0; orientation < 2; ++orientation) {
            // Base lines rows (cover columns) or columns (cover rows).
            const int baseFirst = orientation == 0 ? 0 : n;
            const int coverFirst = orientation == 0 ? n : 0;
            std::uint32_t masks[MaxSize];
            int lines[MaxSize];
            int count = 0;
            int open = 0;
            for (int i = 0; i < n; ++i) {
                const std::uint32_t where = Where(baseFirst + i, v);
                if (where == 0)
                    continue;
                // open counts the base lines that still hold V, including those with a single
                // place or more than K places, which cannot be bases.
                ++open;
                if ((where & (where - 1u)) != 0 && AtMostBits(where, k)) {
                    masks[count] = where;
                    lines[count++] = i;
                }
            }
            // With no more than K lines holding V, every such line sits in any fish, so the cover
            // lines hold V only on the bases and nothing could be struck.
            if (count < k || open <= k)
                continue;
            int chosen[MaxSize] = {};
            // For example, with K 2 and V only at columns 2 and 7 in rows 1 and 5, covers holds
            // bits 2 and 7, and V is struck from those columns in every row other than 1 and 5.
            auto visit = [&](std::uint32_t covers) {
                if (CountBits(covers) != k)
                    return false;
                std::uint32_t bases = 0;
                for (int j = 0; j < k; ++j)
                    bases |= 1u << lines[chosen[j]];
                // Nothing to strike unless a cover line has V off the bases.
                bool strikes = false;
                for (std::uint32_t cv = covers; cv != 0 && !strikes; cv &= cv - 1)
                    strikes = (Where(coverFirst + std::countr_zero(cv), v) & ~bases) != 0;
                if (!strikes)
                    return false;
                step.EliminationCount = 0;
                for (std::uint32_t cv = covers; cv != 0; cv &= cv - 1) {
                    const int cover = coverFirst + std::countr_zero(cv);
                    const auto &cells = FUnitCells[static_cast<std::size_t>(cover)];
                    // Position I in a cover line is the index of the base line.
                    for (int i = 0; i < n; ++i)
                        if (!(bases >> i & 1u))
                            AddElimination(step, cells[static_cast<std::size_t>(i)], v);
                }
                if (step.EliminationCount == 0)
                    return false;
                // The step lists the K base lines, then the K cover lines, then the base cells
                // holding V, with those cells capped at MaxStepCells.
                step.Value = static_cast<std::uint8_t>(v);
                for (int j = 0; j < k; ++j)
                    step.Units[step.UnitCount++] = UnitRef(baseFirst + lines[chosen[j]]);
                for (std::uint32_t cv = covers; cv != 0; cv &= cv - 1)
                    step.Units[step.UnitCount++] = UnitRef(coverFirst + std::countr_zero(cv));
                for (int j = 0; j < k; ++j) {
                    const auto &cells =
                        FUnitCells[static_cast<std::size_t>(baseFirst + lines[chosen[j]])];
                    for (std::uint32_t w = masks[chosen[j]]; w != 0; w &= w - 1)
                        if (step.CellCount < MaxStepCells)
                            step.Cells[step.CellCount++] =
                                Ref(cells[static_cast<std::size_t>(std::countr_zero(w))], v);
                }
                return true;
            };
            // When the rows yield nothing the columns are tried next; the value's none mark is set
            // only after both orientations fail.
            if (ChooseSubsets(masks, count, k, 0, 0, 0, chosen, visit))
                return true;
        }
        none = FValueVersion[static_cast<std::size_t>(v)];
    }
    return false;
}

// The empty cells with two candidates, as a bit set of cell indexes.
std::array<std::uint64_t, 4> TLogicSolver::BivalueCells() const
{
    // Four 64-bit words hold up to 256 cells; cell C goes to word C >> 6, bit C & 63, so cell 70
    // lands in word 1, bit 6.
    std::array<std::uint64_t, 4> cells{};
    for (int c = 0; c < FN * FN; ++c)
        if (TwoBits(FCand[static_cast<std::size_t>(c)]))
            cells[static_cast<std::size_t>(c >> 6)] |= std::uint64_t(1) << (c & 63);
    return cells;
}

// Finds a bivalue pivot and two bivalue peers, each sharing one of its values and both holding a
// third value Z, then strikes Z from every cell that sees both wings.
bool TLogicSolver::FindXYWing(TLogicStep &step)
{
    // Only the words that hold cells are scanned; with N 9 the 81 cells need two words.
    const int words = (FN * FN + 63) / 64;
    const std::array<std::uint64_t, 4> bivalue = BivalueCells();
    std::array<std::uint64_t, 4> near{};
    // Pivot, wings and their order as a scan of the cells and of the
    // pivot's peers (ascending) gives them.
    for (int wp = 0; wp < words; ++wp)
        for (std::uint64_t bp = bivalue[static_cast<std::size_t>(wp)]; bp != 0; bp &= bp - 1) {
            const int p = wp * 64 + std::countr_zero(bp);
            const std::uint32_t pc = FCand[static_cast<std::size_t>(p)];
            // near holds the pivot's bivalue peers, the only cells that can serve as wings.
            for (int w = 0; w < words; ++w)
                near[static_cast<std::size_t>(w)] =
                    FPeerBits[static_cast<std::size_t>(p)][static_cast<std::size_t>(w)] &
                    bivalue[static_cast<std::size_t>(w)];
            for (int w1 = 0; w1 < words; ++w1)
                for (std::uint64_t b1 = near[static_cast<std::size_t>(w1)]; b1 != 0; b1 &= b1 - 1) {
                    const int q1 = w1 * 64 + std::countr_zero(b1);
                    const std::uint32_t c1 = FCand[static_cast<std::size_t>(q1)];
                    // Q1 = {a, z} with a in the pivot and z not.
                    if (!OneBit(c1 & pc))
                        continue;
                    // For example, a pivot {1,2} and Q1 {1,5} share 1, so Z is 5 and B is 2; Q2
                    // must then be exactly {2,5}, and 5 goes from cells seeing both Q1 and Q2.
                    const std::uint32_t z = c1 & ~pc;
                    const std::uint32_t b = pc & ~c1;
                    // Q2 is taken only after Q1, starting at the next bit when both lie in the
                    // same word. Because Q2 must equal {B, Z}, swapping the two wings gives the
                    // same Z, so no wing pair is missed.
                    for (int w2 = w1; w2 < words; ++w2)
                        for (std::uint64_t b2 = w2 == w1 ? b1 & (b1 - 1)
                                                         : near[static_cast<std::size_t>(w2)];
                             b2 != 0; b2 &= b2 - 1) {
                            const int q2 = w2 * 64 + std::countr_zero(b2);
                            if (FCand[static_cast<std::size_t>(q2)] != (b | z))
                                continue;
                            step.EliminationCount = 0;
                            const int v = std::countr_zero(z);
                            const int wing[2] = {q1, q2};
                            EliminateSeenByAll(step, wing, 2, v);
                            // A wing pair that strikes nothing does not end the search; the scan
                            // goes on to the next Q2.
                            if (step.EliminationCount == 0)
                                continue;
                            step.Value = static_cast<std::uint8_t>(v);
                            // The cells are recorded as pivot, then the first wing, then the
                            // second.
                            step.Cells[step.CellCount++] = Ref(p);
                            step.Cells[step.CellCount++] = Ref(q1);
                            step.Cells[step.CellCount++] = Ref(q2);
                            return true;
                        }
                }
        }
    return false;
}

// Finds a pivot with three candidates and two bivalue peers inside them whose common value Z is
// struck from every cell that sees the pivot and both wings.
bool TLogicSolver::FindXYZWing(TLogicStep &step)
{
    const int n = FN;
    const int words = (n * n + 63) / 64;
    const std::array<std::uint64_t, 4> bivalue = BivalueCells();
    std::array<std::uint64_t, 4> near{};
    for (int p = 0; p < n * n; ++p) {
        const std::uint32_t pc = FCand[static_cast<std::size_t>(p)];
        // The pivot is any cell with exactly three candidates, so it is found by scanning all
        // cells rather than the bivalue set.
        if (CountBits(pc) != 3)
            continue;
        for (int w = 0; w < words; ++w)
            near[static_cast<std::size_t>(w)] =
                FPeerBits[static_cast<std::size_t>(p)][static_cast<std::size_t>(w)] &
                bivalue[static_cast<std::size_t>(w)];
        for (int w1 = 0; w1 < words; ++w1)
            for (std::uint64_t b1 = near[static_cast<std::size_t>(w1)]; b1 != 0; b1 &= b1 - 1) {
                const int q1 = w1 * 64 + std::countr_zero(b1);
                const std::uint32_t c1 = FCand[static_cast<std::size_t>(q1)];
                // Each wing's two candidates must lie within the pivot's three.
                if ((c1 & ~pc) != 0)
                    continue;
                for (int w2 = w1; w2 < words; ++w2)
                    for (std::uint64_t b2 = w2 == w1 ? b1 & (b1 - 1)
                                                     : near[static_cast<std::size_t>(w2)];
                         b2 != 0; b2 &= b2 - 1) {
                        const int q2 = w2 * 64 + std::countr_zero(b2);
                        const std::uint32_t c2 = FCand[static_cast<std::size_t>(q2)];
                        // Two two-value wings whose union is the pivot's three values share
                        // exactly one value; for example, pivot {1,2,3} with wings {1,3} and {2,3}
                        // gives Z 3.
                        if ((c2 & ~pc) != 0 || (c1 | c2) != pc)
                            continue;
                        const std::uint32_t z = c1 & c2;
                        if (!OneBit(z))
                            continue;
                        step.EliminationCount = 0;
                        const int v = std::countr_zero(z);
                        // The pivot also holds Z, so a cell loses Z only if it sees the pivot as
                        // well as both wings.
                        const int wing[3] = {p, q1, q2};
                        EliminateSeenByAll(step, wing, 3, v);
                        if (step.EliminationCount == 0)
                            continue;
                        step.Value = static_cast<std::uint8_t>(v);
                        step.Cells[step.CellCount++] = Ref(p);
                        step.Cells[step.CellCount++] = Ref(q1);
                        step.Cells[step.CellCount++] = Ref(q2);
                        return true;
                    }
            }
    }
    return false;
}
