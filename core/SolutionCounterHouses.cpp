// SPDX-License-Identifier: GPL-3.0-or-later
// Counting to two over the houses of any rules (an X-Sudoku's diagonals, a
// Puzzle-Sudoku's irregular blocks).
//
// One bitboard per value over all N x N cells (cell X * N + Y, W 64-bit
// words): bit set where the value may still stand, the cell that holds it
// included. Every house is a mask. Deduction at every node: naked singles
// (bit sliced over the values), hidden singles in every house, and locked
// candidates between any two houses that share two or more cells (the
// places of a value in one house all inside the other: it leaves the rest
// of the other), for the values whose bitboards changed. The search
// branches on an empty cell with the fewest candidates and keeps one state
// per depth in a stack made once per counter.
//
// Cages of a Killer-Sudoku: the cells of a cage are peers (their values
// differ), and once the houses leave nothing to do, every sum group whose
// cells changed is looked at exactly: a candidate stays only when some
// filling of the group uses it (each cell one of its candidates, the values
// of cells that see each other distinct, the sum met). The groups are the
// cages and, by the house-total rule, the cells of a house or a run of rows
// or columns outside the cages wholly inside it (innies), and the cells of
// the cages reaching in that lie outside (outies), when they are few. A
// group without a filling is a dead end.
#include "SolutionCounterImpl.h"
#include "ValueMatching.h"

#include <bit>
#include <vector>

namespace
{

using TWord = std::uint64_t;

template <int N> class THouseCounter final : public TSolutionCounter::TImpl
{
    static constexpr int Cells = N * N;
    static constexpr int W = (Cells + 63) / 64;

    struct TBits {
        TWord Word[W];
    };

    struct TState {
        TBits Board[N];
        TBits Unsolved;
        TBits Touched;       // cells that lost candidates since the sum groups were looked at
        std::uint32_t Dirty; // values whose bitboards changed since last looked at
    };

    // Two houses that share two or more cells: the common cells, and the
    // cells of the second house outside the first.
    struct TMeet {
        TBits Common;
        TBits Rest;
    };

    int FHouseCount = 0;
    TBits FHouse[MaxHouses];
    TBits FPeers[Cells];
    std::vector<TMeet> FMeets;
    std::vector<int> FMeetHouse; // the first house of each meet

    // Sum groups (see above): their cells (counter index) in FGroupCells,
    // and for each of those the cells of the group (bit by position) whose
    // values must differ from its own.
    struct TGroup {
        int First = 0;
        int Size = 0;
        int Sum = 0;
        bool Cage = false;
        // Groups of distinct values up to ComboCells cells: the value sets
        // (bit V for value V) of their size and sum in FCombos; -1 for
        // the others.
        int ComboFirst = 0;
        int ComboCount = -1;
        TBits Mask{};
    };
    static constexpr int ComboCells = 8;
    std::vector<TGroup> FGroups;
    std::vector<int> FGroupCells;
    std::vector<std::uint32_t> FGroupDiffer;
    std::vector<std::uint32_t> FCombos;
    // Value sets (bit V for value V) by count and sum, while building.
    std::vector<std::vector<std::uint32_t>> FBySizeSum;

    std::vector<TState> FStack;
    bool FStop = false;
    int FFound = 0;
    int FWanted = 2;

    // Bits of a value set, without relying on a popcount instruction.
    static int CountBits(std::uint32_t x)
    {
        x = x - ((x >> 1) & 0x55555555u);
        x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
        return static_cast<int>((((x + (x >> 4)) & 0x0f0f0f0fu) * 0x01010101u) >> 24);
    }
    static bool Has(const TBits &b, int c) { return (b.Word[c >> 6] >> (c & 63)) & 1u; }
    static void Set(TBits &b, int c) { b.Word[c >> 6] |= TWord(1) << (c & 63); }
    static void Clear(TBits &b, int c) { b.Word[c >> 6] &= ~(TWord(1) << (c & 63)); }
    static bool Empty(const TBits &b)
    {
        TWord any = 0;
        for (int w = 0; w < W; ++w)
            any |= b.Word[w];
        return any == 0;
    }
    // 0, 1 or 2 (two or more) bits.
    static int UpToTwo(const TBits &b)
    {
        int count = 0;
        for (int w = 0; w < W && count < 2; ++w)
            if (const TWord x = b.Word[w])
                count += (x & (x - 1)) == 0 ? 1 : 2;
        return count < 2 ? count : 2;
    }
    static int FirstBit(const TBits &b)
    {
        for (int w = 0; w < W; ++w)
            if (b.Word[w])
                return w * 64 + std::countr_zero(b.Word[w]);
        return -1;
    }
    static TBits And(const TBits &a, const TBits &b)
    {
        TBits r;
        for (int w = 0; w < W; ++w)
            r.Word[w] = a.Word[w] & b.Word[w];
        return r;
    }

  public:
    explicit THouseCounter(const TRules &rules)
    {
        FHouseCount = rules.HouseCount();
        for (int h = 0; h < FHouseCount; ++h) {
            FHouse[h] = TBits{};
            const auto &cells = rules.HouseCells(h);
            for (int i = 0; i < N; ++i) {
                const int x = cells[static_cast<std::size_t>(i)] / MaxSize;
                const int y = cells[static_cast<std::size_t>(i)] % MaxSize;
                Set(FHouse[h], x * N + y);
            }
        }
        for (int c = 0; c < Cells; ++c) {
            FPeers[c] = TBits{};
            for (int h = 0; h < FHouseCount; ++h)
                if (Has(FHouse[h], c))
                    for (int w = 0; w < W; ++w)
                        FPeers[c].Word[w] |= FHouse[h].Word[w];
            Clear(FPeers[c], c);
        }
        if (rules.HasCages())
            BuildCages(rules);
        for (int a = 0; a < FHouseCount; ++a)
            for (int b = 0; b < FHouseCount; ++b) {
                if (a == b)
                    continue;
                TMeet meet;
                meet.Common = And(FHouse[a], FHouse[b]);
                if (UpToTwo(meet.Common) < 2)
                    continue;
                for (int w = 0; w < W; ++w)
                    meet.Rest.Word[w] = FHouse[b].Word[w] & ~FHouse[a].Word[w];
                FMeets.push_back(meet);
                FMeetHouse.push_back(a);
            }
        FStack.resize(static_cast<std::size_t>(Cells + 2));
    }

    TUniqueness Count(const std::int8_t *values, int wanted, int excludeX, int excludeY,
                      int excludeValue) override
    {
        Nodes = 0;
        FFound = 0;
        FWanted = wanted;
        FStop = false;
        TState &s = FStack[0];
        TBits all{};
        for (int c = 0; c < Cells; ++c)
            Set(all, c);
        for (int d = 0; d < N; ++d)
            s.Board[d] = all;
        s.Unsolved = all;
        s.Touched = all;
        s.Dirty = (1u << N) - 1;
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < N; ++y) {
                const int v = values[x * MaxSize + y];
                if (v == 0)
                    continue;
                const int c = x * N + y;
                if (v < 0 || v > N || !Has(s.Board[v - 1], c))
                    return unNone;
                Place(s, v - 1, c);
            }
        if (excludeValue >= 1 && excludeValue <= N) {
            const int c = excludeX * N + excludeY;
            if (Has(s.Board[excludeValue - 1], c)) {
                Clear(s.Board[excludeValue - 1], c);
                s.Dirty |= 1u << (excludeValue - 1);
            }
        }
        Search(0);
        if (FFound == 2 || (wanted == 1 && FFound == 1))
            return unSeveral;
        if (FStop)
            return unUnknown;
        return FFound == 1 ? unOne : unNone;
    }

  private:
    // The largest group of the house-total rule.
    static constexpr int MaxTotalCells = 8;
    // ... when their values need not all differ.
    static constexpr int MaxMixedCells = 5;

    void AddGroup(const std::vector<int> &cells, int sum, bool distinct, bool cage)
    {
        TBits mask{};
        for (const int c : cells)
            Set(mask, c);
        for (const TGroup &g : FGroups) {
            bool same = true;
            for (int w = 0; w < W; ++w)
                same = same && g.Mask.Word[w] == mask.Word[w];
            if (same)
                return;
        }
        TGroup g;
        g.First = static_cast<int>(FGroupCells.size());
        g.Size = static_cast<int>(cells.size());
        g.Sum = sum;
        g.Cage = cage;
        g.Mask = mask;
        if (distinct && g.Size <= ComboCells) {
            const auto &combos =
                FBySizeSum[static_cast<std::size_t>(g.Size * (N * (N + 1) / 2 + 1) + sum)];
            g.ComboFirst = static_cast<int>(FCombos.size());
            g.ComboCount = static_cast<int>(combos.size());
            FCombos.insert(FCombos.end(), combos.begin(), combos.end());
        }
        for (int i = 0; i < g.Size; ++i) {
            std::uint32_t differ = 0;
            for (int j = 0; j < g.Size; ++j)
                if (i != j && (distinct || Has(FPeers[cells[static_cast<std::size_t>(i)]],
                                               cells[static_cast<std::size_t>(j)])))
                    differ |= 1u << j;
            FGroupCells.push_back(cells[static_cast<std::size_t>(i)]);
            FGroupDiffer.push_back(differ);
        }
        FGroups.push_back(g);
    }

    void BuildCages(const TRules &rules)
    {
        FBySizeSum.assign(static_cast<std::size_t>((N + 1) * (N * (N + 1) / 2 + 1)), {});
        for (std::uint32_t m = 1; m < (1u << N); ++m) {
            int sum = 0;
            for (std::uint32_t b = m; b; b &= b - 1)
                sum += std::countr_zero(b) + 1;
            FBySizeSum[static_cast<std::size_t>(std::popcount(m) * (N * (N + 1) / 2 + 1) + sum)]
                .push_back(m << 1);
        }
        const int cageCount = rules.CageCount();
        std::vector<int> cageOf(static_cast<std::size_t>(Cells));
        std::vector<std::vector<int>> cageCells(static_cast<std::size_t>(cageCount));
        for (int k = 0; k < cageCount; ++k) {
            TCageCells cells{};
            const int size = rules.CageCells(k, cells);
            for (int i = 0; i < size; ++i) {
                const int c = cells[static_cast<std::size_t>(i)];
                const int cell = (c / MaxSize) * N + c % MaxSize;
                cageOf[static_cast<std::size_t>(cell)] = k;
                cageCells[static_cast<std::size_t>(k)].push_back(cell);
            }
            for (const int a : cageCells[static_cast<std::size_t>(k)])
                for (const int b : cageCells[static_cast<std::size_t>(k)])
                    if (a != b)
                        Set(FPeers[a], b);
        }
        for (int k = 0; k < cageCount; ++k) {
            AddGroup(cageCells[static_cast<std::size_t>(k)], rules.CageSum(k), true, true);
            // A house and a cage that share two or more cells: the places of
            // a value in the house all inside the cage leave the rest of
            // the cage without it.
            TBits cage{};
            for (const int c : cageCells[static_cast<std::size_t>(k)])
                Set(cage, c);
            for (int h = 0; h < FHouseCount; ++h) {
                TMeet meet;
                meet.Common = And(FHouse[h], cage);
                if (UpToTwo(meet.Common) < 2)
                    continue;
                for (int w = 0; w < W; ++w)
                    meet.Rest.Word[w] = cage.Word[w] & ~FHouse[h].Word[w];
                if (Empty(meet.Rest))
                    continue;
                FMeets.push_back(meet);
                FMeetHouse.push_back(h);
            }
        }
        // House totals: N (N + 1) / 2 in every house.
        const auto addRegion = [&](const TBits &region, int houses) {
            std::vector<int> in(static_cast<std::size_t>(cageCount));
            for (int c = 0; c < Cells; ++c)
                if (Has(region, c))
                    ++in[static_cast<std::size_t>(cageOf[static_cast<std::size_t>(c)])];
            int inside = 0, reaching = 0;
            std::vector<int> innies, outies;
            for (int k = 0; k < cageCount; ++k) {
                const auto ks = static_cast<std::size_t>(k);
                if (in[ks] == 0)
                    continue;
                if (in[ks] == static_cast<int>(cageCells[ks].size())) {
                    inside += rules.CageSum(k);
                    continue;
                }
                reaching += rules.CageSum(k);
                for (const int c : cageCells[ks])
                    (Has(region, c) ? innies : outies).push_back(c);
            }
            const int total = houses * N * (N + 1) / 2;
            const auto fits = [](const std::vector<int> &cells, bool distinct) {
                return !cells.empty() &&
                       static_cast<int>(cells.size()) <= (distinct ? MaxTotalCells : MaxMixedCells);
            };
            if (fits(innies, houses == 1))
                AddGroup(innies, total - inside, houses == 1, false);
            if (fits(outies, false))
                AddGroup(outies, reaching - (total - inside), false, false);
        };
        for (int h = 0; h < FHouseCount; ++h)
            addRegion(FHouse[h], 1);
        // Runs of two or more columns, and of rows (not the whole grid).
        for (int length = 2; length < N; ++length)
            for (int first = 0; first + length <= N; ++first) {
                TBits columns{}, rows{};
                for (int a = first; a < first + length; ++a)
                    for (int b = 0; b < N; ++b) {
                        Set(columns, a * N + b);
                        Set(rows, b * N + a);
                    }
                addRegion(columns, length);
                addRegion(rows, length);
            }
    }

    // The values (bit V for value V) that some filling of group G gives each
    // of its empty cells; Cells and Cand receive those cells and their
    // candidates. False when there is no filling.
    bool GroupSupport(const TState &s, const TGroup &g, int &count, int *cells, std::uint32_t *cand,
                      std::uint32_t *support, std::uint32_t &required) const
    {
        int rest = g.Sum;
        std::uint32_t placed = 0;
        int position[MaxSize];
        count = 0;
        for (int i = 0; i < g.Size; ++i) {
            const int c = FGroupCells[static_cast<std::size_t>(g.First + i)];
            std::uint32_t m = 0;
            for (int d = 0; d < N; ++d)
                if (Has(s.Board[d], c))
                    m |= 2u << d;
            if (!Has(s.Unsolved, c)) {
                rest -= std::countr_zero(m);
                placed |= m;
                continue;
            }
            if (m == 0)
                return false;
            position[count] = i;
            cells[count] = c;
            cand[count++] = m;
        }
        required = 0;
        if (count == 0)
            return rest == 0;
        if (rest <= 0)
            return false;
        if (g.ComboCount >= 0)
            return ComboSupport(g, placed, count, cand, support, required);
        // Fewest candidates first.
        for (int i = 1; i < count; ++i)
            for (int j = i; j > 0 && CountBits(cand[j]) < CountBits(cand[j - 1]); --j) {
                std::swap(cand[j], cand[j - 1]);
                std::swap(cells[j], cells[j - 1]);
                std::swap(position[j], position[j - 1]);
            }
        std::uint32_t differ[MaxSize] = {};
        for (int i = 0; i < count; ++i) {
            const std::uint32_t d = FGroupDiffer[static_cast<std::size_t>(g.First + position[i])];
            for (int j = 0; j < i; ++j)
                if ((d >> position[j]) & 1u)
                    differ[i] |= 1u << j;
        }
        // The least and most the cells from I on can add up to.
        int low[MaxSize + 1], high[MaxSize + 1];
        low[count] = high[count] = 0;
        for (int i = count - 1; i >= 0; --i) {
            low[i] = low[i + 1] + std::countr_zero(cand[i]);
            high[i] = high[i + 1] + 31 - std::countl_zero(cand[i]);
        }
        if (rest < low[0] || rest > high[0])
            return false;
        const std::uint32_t all = (1u << count) - 1;
        std::uint32_t full = 0; // cells with every candidate used
        int value[MaxSize];
        bool any = false;
        for (int i = 0; i < count; ++i)
            support[i] = 0;
        // Depth first over the cells; a branch is left out once it can add
        // nothing: its values so far are known to be used and so is every
        // candidate of the cells after it.
        const auto visit = [&](const auto &self, int i, int left) -> void {
            if (i == count) {
                if (left != 0)
                    return;
                any = true;
                for (int j = 0; j < count; ++j) {
                    support[j] |= 1u << value[j];
                    if (support[j] == cand[j])
                        full |= 1u << j;
                }
                return;
            }
            for (std::uint32_t b = cand[i]; b; b &= b - 1) {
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
                if ((full | ((1u << (i + 1)) - 1)) == all) {
                    bool known = true;
                    for (int j = 0; j <= i && known; ++j)
                        known = (support[j] >> value[j]) & 1u;
                    if (known)
                        continue;
                }
                self(self, i + 1, after);
            }
        };
        visit(visit, 0, rest);
        return any;
    }

    // GroupSupport for a group of distinct values by its value sets: each set
    // that holds the placed values, whose other values the empty cells can
    // take one each (in order of the values, the cells that took the first
    // J of them as a bit mask, forwards and backwards). Required gets the
    // values every such set holds.
    bool ComboSupport(const TGroup &g, std::uint32_t placed, int count, const std::uint32_t *cand,
                      std::uint32_t *support, std::uint32_t &required) const
    {
        std::uint32_t open = 0;
        for (int e = 0; e < count; ++e) {
            open |= cand[e];
            support[e] = 0;
        }
        const std::uint32_t all = (1u << count) - 1;
        std::uint8_t forward[1u << ComboCells], backward[1u << ComboCells];
        // Bits of the cell masks (no popcount instruction is assumed).
        std::uint8_t bits[1u << ComboCells];
        bits[0] = 0;
        for (std::uint32_t m = 1; m <= all; ++m)
            bits[m] = static_cast<std::uint8_t>(bits[m & (m - 1)] + 1);
        bool any = false;
        bool done = false; // every candidate used
        required = ~0u;
        for (int i = 0; i < g.ComboCount; ++i) {
            const std::uint32_t combo = FCombos[static_cast<std::size_t>(g.ComboFirst + i)];
            if ((combo & placed) != placed)
                continue;
            const std::uint32_t rest = combo & ~placed;
            if ((rest & ~open) != 0)
                continue;
            bool fits = true;
            for (int e = 0; e < count && fits; ++e)
                fits = (cand[e] & rest) != 0;
            if (!fits)
                continue;
            if (!CellsTakeValues(cand, count, rest))
                continue;
            any = true;
            required &= rest;
            bool open2 = false;
            for (int e = 0; e < count && !open2; ++e)
                open2 = (cand[e] & rest & ~support[e]) != 0;
            if (!open2) {
                // Nothing more to learn once every candidate is used and no
                // value is in every set.
                if (required == 0 && done)
                    break;
                continue;
            }
            int values[MaxSize];
            int j = 0;
            for (std::uint32_t b = rest; b; b &= b - 1)
                values[j++] = std::countr_zero(b);
            forward[0] = 1;
            for (std::uint32_t m = 1; m <= all; ++m) {
                const int v = values[bits[m] - 1];
                std::uint8_t ok = 0;
                for (std::uint32_t b = m; b && !ok; b &= b - 1) {
                    const int e = std::countr_zero(b);
                    ok = ((cand[e] >> v) & 1u) && forward[m & ~(1u << e)];
                }
                forward[m] = ok;
            }
            backward[all] = 1;
            for (std::uint32_t m = all; m-- > 0;) {
                const int v = values[bits[m]];
                std::uint8_t ok = 0;
                for (std::uint32_t b = all & ~m; b && !ok; b &= b - 1) {
                    const int e = std::countr_zero(b);
                    ok = ((cand[e] >> v) & 1u) && backward[m | (1u << e)];
                }
                backward[m] = ok;
            }
            for (std::uint32_t m = 0; m < all; ++m) {
                if (!forward[m])
                    continue;
                const int v = values[bits[m]];
                for (std::uint32_t b = all & ~m; b; b &= b - 1) {
                    const int e = std::countr_zero(b);
                    if (((cand[e] >> v) & 1u) && backward[m | (1u << e)])
                        support[e] |= 1u << v;
                }
            }
            done = true;
            for (int e = 0; e < count && done; ++e)
                done = support[e] == cand[e];
        }
        if (!any)
            required = 0;
        return any;
    }

    // The sum groups with a cell that lost candidates; false at a dead end,
    // Changed when a candidate went.
    bool LookAtGroups(TState &s, bool &changed) const
    {
        const TBits touched = s.Touched;
        s.Touched = TBits{};
        for (const TGroup &g : FGroups) {
            bool hit = false;
            for (int w = 0; w < W && !hit; ++w)
                hit = (g.Mask.Word[w] & touched.Word[w]) != 0;
            if (!hit)
                continue;
            int count = 0;
            int cells[MaxSize];
            std::uint32_t cand[MaxSize], support[MaxSize];
            std::uint32_t required = 0;
            if (!GroupSupport(s, g, count, cells, cand, support, required))
                return false;
            for (int e = 0; e < count; ++e) {
                const std::uint32_t gone = cand[e] & ~support[e];
                if (gone == 0)
                    continue;
                for (std::uint32_t b = gone; b; b &= b - 1) {
                    const int d = std::countr_zero(b) - 1;
                    Clear(s.Board[d], cells[e]);
                    s.Dirty |= 1u << d;
                }
                Set(s.Touched, cells[e]);
                changed = true;
            }
            if (!g.Cage)
                continue;
            // A value every filling of the cage holds leaves every cell that
            // sees all its places in the cage.
            for (std::uint32_t b = required; b; b &= b - 1) {
                const int d = std::countr_zero(b) - 1;
                TBits seen;
                for (int w = 0; w < W; ++w)
                    seen.Word[w] = s.Board[d].Word[w];
                for (int e = 0; e < count; ++e)
                    if ((support[e] >> (d + 1)) & 1u)
                        for (int w = 0; w < W; ++w)
                            seen.Word[w] &= FPeers[cells[e]].Word[w];
                if (Empty(seen))
                    continue;
                for (int w = 0; w < W; ++w) {
                    s.Touched.Word[w] |= seen.Word[w];
                    s.Board[d].Word[w] &= ~seen.Word[w];
                }
                s.Dirty |= 1u << d;
                changed = true;
            }
        }
        return true;
    }

    void Place(TState &s, int d, int c) const
    {
        for (int e = 0; e < N; ++e)
            if (Has(s.Board[e], c)) {
                Clear(s.Board[e], c);
                s.Dirty |= 1u << e;
            }
        for (int w = 0; w < W; ++w) {
            s.Touched.Word[w] |= s.Board[d].Word[w] & FPeers[c].Word[w];
            s.Board[d].Word[w] &= ~FPeers[c].Word[w];
        }
        Set(s.Board[d], c);
        Set(s.Touched, c);
        Clear(s.Unsolved, c);
        s.Dirty |= 1u << d;
    }

    bool NakedSingles(TState &s) const
    {
        for (;;) {
            bool any = false;
            for (int w = 0; w < W; ++w) {
                if (!s.Unsolved.Word[w])
                    continue;
                TWord ones = 0, twos = 0;
                for (int d = 0; d < N; ++d) {
                    const TWord b = s.Board[d].Word[w];
                    twos |= ones & b;
                    ones |= b;
                }
                if (s.Unsolved.Word[w] & ~ones)
                    return false;
                TWord singles = ones & ~twos & s.Unsolved.Word[w];
                while (singles) {
                    const int bit = std::countr_zero(singles);
                    singles &= singles - 1;
                    const int c = w * 64 + bit;
                    int d = 0;
                    while (d < N && !Has(s.Board[d], c))
                        ++d;
                    if (d == N)
                        return false; // a placement just emptied the cell
                    if (!Has(s.Unsolved, c))
                        continue;
                    Place(s, d, c);
                    any = true;
                }
            }
            if (!any)
                return true;
        }
    }

    bool LookAtValue(TState &s, int d, bool &changed) const
    {
        TBits &board = s.Board[d];
        for (int h = 0; h < FHouseCount; ++h) {
            const TBits m = And(board, FHouse[h]);
            const int count = UpToTwo(m);
            if (count == 0)
                return false;
            if (count == 1) {
                const int c = FirstBit(m);
                if (Has(s.Unsolved, c)) {
                    Place(s, d, c);
                    changed = true;
                }
            }
        }
        if (changed)
            return true;
        for (std::size_t i = 0; i < FMeets.size(); ++i) {
            const TMeet &meet = FMeets[i];
            const TBits &house = FHouse[FMeetHouse[i]];
            bool inside = true;
            bool strikes = false;
            for (int w = 0; w < W && inside; ++w) {
                const TWord m = board.Word[w] & house.Word[w];
                inside = (m & ~meet.Common.Word[w]) == 0;
                strikes = strikes || (board.Word[w] & meet.Rest.Word[w]) != 0;
            }
            if (!inside || !strikes)
                continue;
            for (int w = 0; w < W; ++w) {
                s.Touched.Word[w] |= board.Word[w] & meet.Rest.Word[w];
                board.Word[w] &= ~meet.Rest.Word[w];
            }
            changed = true;
        }
        if (changed)
            s.Dirty |= 1u << d;
        return true;
    }

    bool Propagate(TState &s) const
    {
        for (;;) {
            if (!NakedSingles(s))
                return false;
            bool changed = false;
            while (s.Dirty && !changed) {
                const int d = std::countr_zero(s.Dirty);
                s.Dirty &= s.Dirty - 1;
                if (!LookAtValue(s, d, changed))
                    return false;
            }
            if (changed)
                continue;
            if (FGroups.empty())
                return true;
            if (!LookAtGroups(s, changed))
                return false;
            if (!changed)
                return true;
        }
    }

    void Record(const TState &s)
    {
        auto &target = FFound == 0 ? First : Second;
        for (int d = 0; d < N; ++d)
            for (int w = 0; w < W; ++w)
                for (TWord b = s.Board[d].Word[w]; b; b &= b - 1) {
                    const int c = w * 64 + std::countr_zero(b);
                    target[static_cast<std::size_t>((c / N) * MaxSize + c % N)] =
                        static_cast<std::int8_t>(d + 1);
                }
        ++FFound;
    }

    // The empty cell with the fewest candidates; -1 when none is empty.
    int ChooseCell(const TState &s) const
    {
        int best = N + 1, cell = -1;
        for (int w = 0; w < W; ++w) {
            if (!s.Unsolved.Word[w])
                continue;
            TWord c1 = 0, c2 = 0, c3 = 0;
            for (int d = 0; d < N; ++d) {
                const TWord b = s.Board[d].Word[w];
                c3 |= c2 & b;
                c2 |= c1 & b;
                c1 |= b;
            }
            const TWord two = c2 & ~c3 & s.Unsolved.Word[w];
            if (two)
                return w * 64 + std::countr_zero(two);
            if (best > 3)
                for (TWord u = s.Unsolved.Word[w]; u; u &= u - 1) {
                    const int c = w * 64 + std::countr_zero(u);
                    int count = 0;
                    for (int d = 0; d < N; ++d)
                        count += Has(s.Board[d], c);
                    if (count < best) {
                        best = count;
                        cell = c;
                    }
                }
        }
        return cell;
    }

    void Search(int depth)
    {
        for (;;) {
            ++Nodes;
            if ((Cancel && Cancel->load(std::memory_order_relaxed)) || Nodes > NodeLimit) {
                FStop = true;
                return;
            }
            if (Hook && --HookCountdown <= 0) {
                HookCountdown = CounterHookInterval;
                Hook();
            }
            TState &s = FStack[static_cast<std::size_t>(depth)];
            if (!Propagate(s))
                return;
            const int c = ChooseCell(s);
            if (c < 0) {
                Record(s);
                return;
            }
            std::uint32_t values = 0;
            for (int d = 0; d < N; ++d)
                if (Has(s.Board[d], c))
                    values |= 1u << d;
            if (values == 0)
                return;
            while (values & (values - 1)) {
                const int d = std::countr_zero(values);
                values &= values - 1;
                TState &next = FStack[static_cast<std::size_t>(depth) + 1];
                next = s;
                Place(next, d, c);
                Search(depth + 1);
                if (FStop || FFound == FWanted)
                    return;
            }
            Place(s, std::countr_zero(values), c);
        }
    }
};

} // namespace

TSolutionCounter::TImpl *MakeHouseCounter(const TRules &rules)
{
    switch (rules.Size()) {
    case 12:
        return new THouseCounter<12>(rules);
    case 16:
        return new THouseCounter<16>(rules);
    default:
        return new THouseCounter<9>(rules);
    }
}
