// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's techniques for the cages of a Killer-Sudoku:
//
//   tier 1  Summenkombination: the sets of distinct values that make a
//           cage's sum, hold its placed values and whose other values its
//           empty cells can take one each; the empty cells keep only values
//           of those sets.
//   tier 2  Einheit-Käfig-Interaktion: the places of a value in a house all
//           lie in one cage, so the cage holds it there and nowhere else.
//   tier 2  Käfig-Einheit-Interaktion: a value every combination of a cage
//           holds leaves every cell that sees all its places in the cage
//           (the cage's form of the block-line interaction).
//   tier 2  Regel der 45 (innies and outies): a row, a column or a box adds
//           up to N(N+1)/2; the cages wholly inside it give their sums, so
//           the cells of the others inside (innies) add up to the rest, and
//           the cells of those cages outside (outies) to what they hold
//           beyond it.
//   tier 4  Nackte Gruppe im Käfig: K cells of a cage with K values between
//           them; the cage's other cells lose those values.
//   tier 4  Regel der 45 über mehrere Einheiten: the same over a run of two
//           or more rows or columns, whose innies and outies belong to
//           several cages.
//
// Cells of one cage are peers of each other in the solver's tables, so the
// singles, wings and chains already know that their values differ.
#include "LogicSolver.h"
#include "ValueMatching.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <unordered_set>

namespace
{

constexpr int Unsupported = -1;

using TCombos = std::vector<std::vector<std::uint32_t>>;

// The sets of distinct values (bit V for value V) by count and sum, index
// Count * (N(N+1)/2 + 1) + Sum; made once per size.
const TCombos &CombosBySizeSum(TSizeIndex sizeIndex)
{
    static const std::array<TCombos, SizeCount> tables = [] {
        std::array<TCombos, SizeCount> all;
        for (TSizeIndex size = 0; size < SizeCount; ++size) {
            const int n = SizeOf(size);
            const int maxSum = n * (n + 1) / 2;
            TCombos &table = all[size];
            table.resize(static_cast<std::size_t>((n + 1) * (maxSum + 1)));
            for (std::uint32_t m = 1; m < (1u << n); ++m) {
                int sum = 0;
                for (std::uint32_t b = m; b; b &= b - 1)
                    sum += std::countr_zero(b) + 1;
                table[static_cast<std::size_t>(std::popcount(m) * (maxSum + 1) + sum)].push_back(
                    m << 1);
            }
        }
        return all;
    }();
    return tables[sizeIndex];
}

// The same with the techniques of cages, each at the end of its tier.
constexpr TTechnique KillerOrder[] = {
    TTechnique::FullHouse,
    TTechnique::HiddenSingleBox,
    TTechnique::HiddenSingleRow,
    TTechnique::HiddenSingleColumn,
    TTechnique::NakedSingle,
    TTechnique::CageCombination,
    TTechnique::Pointing,
    TTechnique::Claiming,
    TTechnique::HouseCageIntersection,
    TTechnique::CageHouseInteraction,
    TTechnique::HouseTotal,
    TTechnique::NakedPair,
    TTechnique::HiddenPair,
    TTechnique::NakedTriple,
    TTechnique::HiddenTriple,
    TTechnique::NakedQuad,
    TTechnique::HiddenQuad,
    TTechnique::XWing,
    TTechnique::XYWing,
    TTechnique::XYZWing,
    TTechnique::Swordfish,
    TTechnique::Jellyfish,
    TTechnique::CageSubset,
    TTechnique::HouseTotalRuns,
    TTechnique::Skyscraper,
    TTechnique::TwoStringKite,
    TTechnique::SimpleColouring,
    TTechnique::XChain,
    TTechnique::XYChain,
    TTechnique::AIC,
    TTechnique::NakedSet,
    TTechnique::HiddenSet,
    TTechnique::FinnedXWing,
    TTechnique::SashimiXWing,
    TTechnique::FinnedSwordfish,
    TTechnique::SashimiSwordfish,
    TTechnique::WWing,
    TTechnique::AlsXz,
    TTechnique::ContradictionChain,
    TTechnique::CellForcingChain,
    TTechnique::UnitForcingChain,
    TTechnique::ContradictionNet,
};
static_assert(std::size(KillerOrder) + 4 == TechniqueCount); // no uniqueness patterns

} // namespace

std::span<const TTechnique> KillerSearchOrder()
{
    return KillerOrder;
}

bool TLogicSolver::FindKillerStep(int maxTier, TLogicStep &step)
{
    for (TTechnique t : KillerOrder) {
        if (TierOf(t) > maxTier)
            break;
        if (Find(t, step))
            return true;
        if (FContradiction)
            return false;
    }
    return false;
}

void TLogicSolver::BuildCageTables()
{
    FHasCages = FRules.HasCages();
    FCageCount = FHasCages ? FRules.CageCount() : 0;
    FCombos.clear();
    FTotalGroups.clear();
    FCombosAt.fill(~std::uint64_t(0));
    if (!FHasCages)
        return;
    const int n = FN;
    // The cells of every cage in one pass (as CageCells lists them).
    std::array<TCageCells, MaxCages> cagesCells;
    std::array<int, MaxCages> cagesSizes{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int k = FRules.CageOf(x, y);
            auto &size = cagesSizes[static_cast<std::size_t>(k)];
            if (k < FCageCount && size < MaxSize)
                cagesCells[static_cast<std::size_t>(k)][static_cast<std::size_t>(size++)] =
                    static_cast<std::uint8_t>(x * MaxSize + y);
        }
    for (int k = 0; k < FCageCount; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        const TCageCells &cells = cagesCells[ks];
        const int size = cagesSizes[ks];
        FCageSize[ks] = static_cast<std::uint8_t>(size);
        FCageSum[ks] = static_cast<std::uint8_t>(FRules.CageSum(k));
        for (int i = 0; i < size; ++i) {
            const int c = cells[static_cast<std::size_t>(i)];
            const int cell = (c / MaxSize) * n + c % MaxSize;
            FCageCells[ks][static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(cell);
            FCellCage[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(k);
        }
        // Cells of a cage see each other.
        for (int i = 0; i < size; ++i) {
            const auto a = static_cast<std::size_t>(FCageCells[ks][static_cast<std::size_t>(i)]);
            for (int j = 0; j < size; ++j) {
                const int b = FCageCells[ks][static_cast<std::size_t>(j)];
                if (i == j || Sees(static_cast<int>(a), b))
                    continue;
                FPeerBits[a][static_cast<std::size_t>(b >> 6)] |= std::uint64_t(1) << (b & 63);
                FPeers[a][FPeerCount[a]++] = static_cast<std::uint8_t>(b);
            }
        }
    }
    // The value sets of each cage's size and sum (bit V for value V).
    const auto &bySizeSum = CombosBySizeSum(FSizeIndex);
    const int maxSum = n * (n + 1) / 2;
    for (int k = 0; k < FCageCount; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        const auto &combos =
            bySizeSum[static_cast<std::size_t>(FCageSize[ks] * (maxSum + 1) + FCageSum[ks])];
        FComboFirst[ks] = static_cast<std::uint32_t>(FCombos.size());
        FComboCount[ks] = static_cast<std::uint16_t>(combos.size());
        FCombos.insert(FCombos.end(), combos.begin(), combos.end());
    }
    // House totals: runs of rows, runs of columns (all but the whole grid)
    // and single boxes; their innies and outies of up to four cells.
    const int houseTotal = maxSum;
    std::unordered_set<std::uint32_t> keys;
    // By cage, its cells in the lines before line L (by Y, then by X), so
    // that a run's count is a difference.
    const auto cages = static_cast<std::size_t>(FCageCount);
    std::vector<int> before(2 * static_cast<std::size_t>(n + 1) * cages, 0);
    const auto beforeAt = [&](int byX, int line) {
        return before.data() + (static_cast<std::size_t>(byX * (n + 1) + line) * cages);
    };
    for (int line = 0; line < n; ++line)
        for (int byX = 0; byX < 2; ++byX) {
            int *next = beforeAt(byX, line + 1);
            std::copy(beforeAt(byX, line), beforeAt(byX, line) + cages, next);
            for (int i = 0; i < n; ++i)
                ++next[FCellCage[static_cast<std::size_t>(byX ? line * n + i : i * n + line)]];
        }
    std::array<int, MaxCages> in;
    const auto addRegion = [&](int firstUnit, int lastUnit, const auto &inside) {
        const int houses = firstUnit >= 2 * n ? 1 : lastUnit - firstUnit + 1;
        const int total = houses * houseTotal;
        // Only the first FCageCount entries are read.
        if (firstUnit < 2 * n) {
            const int byX = firstUnit >= n ? 1 : 0;
            const int first = firstUnit - byX * n, last = lastUnit - byX * n;
            const int *to = beforeAt(byX, last + 1), *from = beforeAt(byX, first);
            for (std::size_t k = 0; k < cages; ++k)
                in[k] = to[k] - from[k];
        } else {
            std::fill_n(in.begin(), cages, 0);
            for (int c = 0; c < n * n; ++c)
                if (inside(c))
                    ++in[FCellCage[static_cast<std::size_t>(c)]];
        }
        int insideSum = 0, touchSum = 0;
        TTotalGroup innies{}, outies{};
        innies.Count = outies.Count = 0;
        bool innieRoom = true, outieRoom = true;
        for (int k = 0; k < FCageCount; ++k) {
            const auto ks = static_cast<std::size_t>(k);
            if (in[ks] == 0)
                continue;
            if (in[ks] == FCageSize[ks]) {
                insideSum += FCageSum[ks];
                continue;
            }
            touchSum += FCageSum[ks];
            for (int i = 0; i < FCageSize[ks]; ++i) {
                const int c = FCageCells[ks][static_cast<std::size_t>(i)];
                TTotalGroup &group = inside(c) ? innies : outies;
                bool &room = inside(c) ? innieRoom : outieRoom;
                if (group.Count < 4)
                    group.Cells[group.Count++] = static_cast<std::uint8_t>(c);
                else
                    room = false;
            }
        }
        innies.Sum = static_cast<std::uint16_t>(total - insideSum);
        outies.Sum = static_cast<std::uint16_t>(insideSum + touchSum - total);
        for (TTotalGroup *group : {&innies, &outies}) {
            if (group->Count == 0 || !(group == &innies ? innieRoom : outieRoom))
                continue;
            group->FirstUnit = static_cast<std::uint8_t>(firstUnit);
            group->LastUnit = static_cast<std::uint8_t>(lastUnit);
            group->Outies = group == &outies;
            group->Total = static_cast<std::uint16_t>(total);
            group->Inside = static_cast<std::uint16_t>(insideSum);
            // In cell order (insertion; at most four cells).
            for (int i = 1; i < group->Count; ++i)
                for (int j = i; j > 0 && group->Cells[static_cast<std::size_t>(j - 1)] >
                                             group->Cells[static_cast<std::size_t>(j)];
                     --j)
                    std::swap(group->Cells[static_cast<std::size_t>(j - 1)],
                              group->Cells[static_cast<std::size_t>(j)]);
            // The same cells from a smaller region tell the same.
            std::uint32_t key = static_cast<std::uint32_t>(group->Count);
            for (int i = 0; i < group->Count; ++i)
                key = key * 257u + group->Cells[static_cast<std::size_t>(i)] + 1u;
            if (keys.insert(key).second)
                FTotalGroups.push_back(*group);
        }
    };
    for (int length = 1; length < n; ++length)
        for (int first = 0; first + length <= n; ++first) {
            const int last = first + length - 1;
            addRegion(first, last, [&](int c) { return c % n >= first && c % n <= last; });
            addRegion(n + first, n + last, [&](int c) { return c / n >= first && c / n <= last; });
        }
    for (int k = 0; k < n; ++k)
        addRegion(2 * n + k, 2 * n + k,
                  [&](int c) { return FCellUnits[static_cast<std::size_t>(c)][2] == 2 * n + k; });
    // No cell state is all ones: no group has found nothing yet.
    FTotalNone.assign(FTotalGroups.size(), TTotalState{~0u, ~0u, ~0u, ~0u});
}

bool TLogicSolver::SumSupport(const int *cells, int count, int sum, bool distinct,
                              std::uint32_t *support) const
{
    int empty[MaxSize];
    std::uint32_t cand[MaxSize];
    int emptyCount = 0;
    int rest = sum;
    for (int i = 0; i < count; ++i) {
        const auto c = static_cast<std::size_t>(cells[i]);
        support[i] = 0;
        if (FValues[c] != 0) {
            rest -= FValues[c];
            continue;
        }
        cand[emptyCount] = FCand[c];
        empty[emptyCount++] = i;
    }
    if (emptyCount == 0)
        return rest == 0;
    if (rest <= 0)
        return false;
    // The least and most the cells from I on can add up to.
    int low[MaxSize + 1], high[MaxSize + 1];
    low[emptyCount] = high[emptyCount] = 0;
    for (int i = emptyCount - 1; i >= 0; --i) {
        if (cand[i] == 0)
            return false;
        low[i] = low[i + 1] + std::countr_zero(cand[i]);
        high[i] = high[i + 1] + 31 - std::countl_zero(cand[i]);
    }
    // Whether two of the empty cells must differ.
    std::uint32_t differ[MaxSize] = {};
    for (int i = 0; i < emptyCount; ++i)
        for (int j = 0; j < i; ++j)
            if (distinct || Sees(cells[empty[i]], cells[empty[j]]))
                differ[i] |= 1u << j;
    int value[MaxSize];
    std::uint32_t found[MaxSize] = {};
    // Depth first over the empty cells, cell Fixed held at the value of
    // FixedBit, up to the first filling; its values are then known to be
    // used.
    int fixed = -1;
    std::uint32_t fixedBit = 0;
    const auto visit = [&](const auto &self, int i, int left) -> bool {
        if (i == emptyCount) {
            if (left != 0)
                return false;
            for (int j = 0; j < emptyCount; ++j)
                found[j] |= 1u << value[j];
            return true;
        }
        for (std::uint32_t b = i == fixed ? fixedBit : cand[i]; b; b &= b - 1) {
            const int v = std::countr_zero(b);
            const int after = left - v;
            if (after < low[i + 1])
                break;
            if (after > high[i + 1])
                continue;
            bool clash = false;
            for (std::uint32_t d = differ[i]; d && !clash; d &= d - 1)
                clash = value[std::countr_zero(d)] == v;
            if (clash)
                continue;
            value[i] = v;
            if (self(self, i + 1, after))
                return true;
        }
        return false;
    };
    // Any filling first; then one for each candidate that none found so far
    // holds.
    const bool any = visit(visit, 0, rest);
    for (int i = 0; any && i < emptyCount; ++i) {
        fixed = i;
        // The other cells' least and most.
        const int othersLow = low[0] - std::countr_zero(cand[i]);
        const int othersHigh = high[0] - (31 - std::countl_zero(cand[i]));
        for (std::uint32_t b = cand[i] & ~found[i]; b; b &= b - 1) {
            fixedBit = b & (0u - b);
            const int left = rest - std::countr_zero(b);
            if ((found[i] & fixedBit) || left < othersLow || left > othersHigh)
                continue;
            visit(visit, 0, rest);
        }
    }
    for (int i = 0; i < emptyCount; ++i)
        support[empty[i]] = found[i];
    return any;
}

bool TLogicSolver::CageCombos(int k, std::uint32_t &any, std::uint32_t &all) const
{
    const auto ks = static_cast<std::size_t>(k);
    if (FCombosAt[ks] == FCageVersion[ks]) {
        any = FCombosAny[ks];
        all = FCombosAll[ks];
        return any != 0;
    }
    std::uint32_t placed = 0, open = 0;
    std::uint32_t cand[MaxSize];
    int empty = 0;
    for (int i = 0; i < FCageSize[ks]; ++i) {
        const auto c = static_cast<std::size_t>(FCageCells[ks][static_cast<std::size_t>(i)]);
        if (FValues[c] != 0) {
            placed |= 1u << FValues[c];
        } else {
            cand[empty++] = FCand[c];
            open |= FCand[c];
        }
    }
    any = 0;
    all = ~0u;
    bool found = false;
    for (int i = 0; i < FComboCount[ks]; ++i) {
        const std::uint32_t combo = FCombos[static_cast<std::size_t>(FComboFirst[ks] + i)];
        if ((combo & placed) != placed || (combo & ~placed & ~open) != 0)
            continue;
        // A combination that adds no value to Any and keeps every value of
        // All tells nothing new: its matching is not needed.
        if (found && (combo & ~any) == 0 && (all & ~combo) == 0)
            continue;
        bool fits = true;
        for (int e = 0; e < empty && fits; ++e)
            fits = (cand[e] & combo & ~placed) != 0;
        if (!fits || !CellsTakeValues(cand, empty, combo & ~placed))
            continue;
        any |= combo;
        all &= combo;
        found = true;
    }
    if (!found)
        all = 0;
    FCombosAt[ks] = FCageVersion[ks];
    FCombosAny[ks] = any;
    FCombosAll[ks] = all;
    return found;
}

bool TLogicSolver::FindCageCombination(TLogicStep &step)
{
    if (!FHasCages)
        return false;
    for (int k = 0; k < FCageCount; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        if (FCageNone[ks] == FCageVersion[ks])
            continue;
        std::uint32_t any = 0, all = 0;
        if (!CageCombos(k, any, all)) {
            FContradiction = true;
            return false;
        }
        const int size = FCageSize[ks];
        for (int i = 0; i < size; ++i) {
            const int c = FCageCells[ks][static_cast<std::size_t>(i)];
            for (std::uint32_t b = FCand[static_cast<std::size_t>(c)] & ~any; b; b &= b - 1)
                AddElimination(step, c, std::countr_zero(b));
        }
        if (step.EliminationCount == 0) {
            FCageNone[ks] = FCageVersion[ks];
            continue;
        }
        step.Sum = FCageSum[ks];
        step.ValueSet = any;
        step.Units[step.UnitCount++] = {TUnitKind::Cage, static_cast<std::uint8_t>(k)};
        for (int i = 0; i < size; ++i) {
            const int c = FCageCells[ks][static_cast<std::size_t>(i)];
            step.Cells[step.CellCount++] = Ref(c, FValues[static_cast<std::size_t>(c)]);
        }
        return true;
    }
    return false;
}

bool TLogicSolver::FindHouseCageIntersection(TLogicStep &step)
{
    if (!FHasCages)
        return false;
    const std::uint32_t changed = ChangedValues(FHouseCageValueNone);
    for (int u = 0; u < FUnitCount; ++u) {
        const auto us = static_cast<std::size_t>(u);
        if (FHouseCageNone[us] == FUnitVersion[us])
            continue;
        const auto &cells = FUnitCells[us];
        for (std::uint32_t open = changed & ~FUnitPlaced[static_cast<std::size_t>(u)]; open != 0;
             open &= open - 1) {
            const int v = std::countr_zero(open);
            const std::uint32_t where = Where(u, v);
            if (where == 0)
                continue;
            int k = Unsupported;
            bool one = true;
            for (std::uint32_t w = where; w != 0 && one; w &= w - 1) {
                const int c = cells[static_cast<std::size_t>(std::countr_zero(w))];
                const int cage = FCellCage[static_cast<std::size_t>(c)];
                one = k == Unsupported || k == cage;
                k = cage;
            }
            if (!one)
                continue;
            const auto ks = static_cast<std::size_t>(k);
            step.EliminationCount = 0;
            for (int i = 0; i < FCageSize[ks]; ++i) {
                const int c = FCageCells[ks][static_cast<std::size_t>(i)];
                bool inHouse = false;
                for (const int h : FCellUnits[static_cast<std::size_t>(c)])
                    inHouse = inHouse || h == u;
                for (int e = 0; e < FCellExtraCount[static_cast<std::size_t>(c)]; ++e)
                    inHouse =
                        inHouse ||
                        FCellExtra[static_cast<std::size_t>(c)][static_cast<std::size_t>(e)] == u;
                if (!inHouse)
                    AddElimination(step, c, v);
            }
            if (step.EliminationCount == 0)
                continue;
            step.Value = static_cast<std::uint8_t>(v);
            step.Sum = FCageSum[ks];
            step.Units[step.UnitCount++] = UnitRef(u);
            step.Units[step.UnitCount++] = {TUnitKind::Cage, static_cast<std::uint8_t>(k)};
            for (std::uint32_t w = where; w != 0; w &= w - 1)
                step.Cells[step.CellCount++] =
                    Ref(cells[static_cast<std::size_t>(std::countr_zero(w))], v);
            return true;
        }
        FHouseCageNone[us] = FUnitVersion[us];
    }
    MarkValuesNone(FHouseCageValueNone);
    return false;
}

bool TLogicSolver::FindHouseTotal(TLogicStep &step, bool runs)
{
    if (!FHasCages)
        return false;
    for (std::size_t g = 0; g < FTotalGroups.size(); ++g) {
        const TTotalGroup &group = FTotalGroups[g];
        if ((group.FirstUnit != group.LastUnit) != runs)
            continue;
        int cells[4];
        std::uint32_t support[4];
        bool open = false;
        TTotalState state{};
        for (int i = 0; i < group.Count; ++i) {
            cells[i] = group.Cells[static_cast<std::size_t>(i)];
            const auto c = static_cast<std::size_t>(cells[i]);
            open = open || FValues[c] == 0;
            state[static_cast<std::size_t>(i)] =
                FValues[c] != 0 ? (1u << 31) | FValues[c] : FCand[c];
        }
        if (!open || FTotalNone[g] == state)
            continue;
        if (!SumSupport(cells, group.Count, group.Sum, false, support)) {
            FContradiction = true;
            return false;
        }
        step.EliminationCount = 0;
        int emptyCount = 0, lastEmpty = 0;
        for (int i = 0; i < group.Count; ++i) {
            const auto c = static_cast<std::size_t>(cells[i]);
            if (FValues[c] != 0)
                continue;
            ++emptyCount;
            lastEmpty = i;
            for (std::uint32_t b = FCand[c] & ~support[i]; b; b &= b - 1)
                AddElimination(step, cells[i], std::countr_zero(b));
        }
        if (step.EliminationCount == 0) {
            FTotalNone[g] = state;
            continue;
        }
        step.Sum = group.Sum;
        step.Total = group.Total;
        step.Inside = group.Inside;
        step.Outies = group.Outies;
        step.Units[step.UnitCount++] = UnitRef(group.FirstUnit);
        step.Units[step.UnitCount++] = UnitRef(group.LastUnit);
        for (int i = 0; i < group.Count; ++i)
            step.Cells[step.CellCount++] =
                Ref(cells[i], FValues[static_cast<std::size_t>(cells[i])]);
        // One empty cell whose value the sum fixes: placed at once.
        if (emptyCount == 1 && std::has_single_bit(support[lastEmpty])) {
            const int v = std::countr_zero(support[lastEmpty]);
            step.Value = static_cast<std::uint8_t>(v);
            step.EliminationCount = 0;
            step.Placements[step.PlacementCount++] = Ref(cells[lastEmpty], v);
        }
        return true;
    }
    return false;
}

bool TLogicSolver::FindCageSubset(TLogicStep &step)
{
    if (!FHasCages)
        return false;
    for (int k = 0; k < FCageCount; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        int empty[MaxSize];
        int count = 0;
        for (int i = 0; i < FCageSize[ks]; ++i) {
            const int c = FCageCells[ks][static_cast<std::size_t>(i)];
            if (FValues[static_cast<std::size_t>(c)] == 0)
                empty[count++] = c;
        }
        // Subsets of 2 ... 4 cells, as bit masks over the empty cells.
        for (std::uint32_t m = 1; m < (1u << count); ++m) {
            const int size = std::popcount(m);
            if (size < 2 || size > 4 || size >= count)
                continue;
            std::uint32_t values = 0;
            for (std::uint32_t b = m; b; b &= b - 1)
                values |= FCand[static_cast<std::size_t>(empty[std::countr_zero(b)])];
            if (std::popcount(values) != size)
                continue;
            step.EliminationCount = 0;
            for (int i = 0; i < count; ++i)
                if (!((m >> i) & 1u))
                    for (std::uint32_t b = FCand[static_cast<std::size_t>(empty[i])] & values; b;
                         b &= b - 1)
                        AddElimination(step, empty[i], std::countr_zero(b));
            if (step.EliminationCount == 0)
                continue;
            step.ValueSet = values;
            step.Sum = FCageSum[ks];
            step.Units[step.UnitCount++] = {TUnitKind::Cage, static_cast<std::uint8_t>(k)};
            for (std::uint32_t b = m; b; b &= b - 1)
                step.Cells[step.CellCount++] = Ref(empty[std::countr_zero(b)]);
            return true;
        }
    }
    return false;
}

bool TLogicSolver::FindCageHouseInteraction(TLogicStep &step)
{
    if (!FHasCages)
        return false;
    for (int k = 0; k < FCageCount; ++k) {
        const auto ks = static_cast<std::size_t>(k);
        if (FCageHouseNone[ks] == FCageVersion[ks])
            continue;
        std::uint32_t any = 0, all = 0;
        if (!CageCombos(k, any, all))
            continue; // the combinations report the dead end
        std::uint32_t placed = 0;
        for (int i = 0; i < FCageSize[ks]; ++i)
            placed |= 1u << FValues[FCageCells[ks][static_cast<std::size_t>(i)]];
        for (std::uint32_t b = all & ~placed & FAll; b; b &= b - 1) {
            const int v = std::countr_zero(b);
            int places[MaxSize];
            int count = 0;
            for (int i = 0; i < FCageSize[ks]; ++i) {
                const int c = FCageCells[ks][static_cast<std::size_t>(i)];
                if (FCand[static_cast<std::size_t>(c)] >> v & 1u)
                    places[count++] = c;
            }
            if (count == 0)
                continue;
            step.EliminationCount = 0;
            EliminateSeenByAll(step, places, count, v);
            if (step.EliminationCount == 0)
                continue;
            step.Value = static_cast<std::uint8_t>(v);
            step.Sum = FCageSum[ks];
            step.ValueSet = any;
            step.Units[step.UnitCount++] = {TUnitKind::Cage, static_cast<std::uint8_t>(k)};
            for (int i = 0; i < count; ++i)
                step.Cells[step.CellCount++] = Ref(places[i], v);
            return true;
        }
        FCageHouseNone[ks] = FCageVersion[ks];
    }
    return false;
}
