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
// differ), and once the houses leave nothing to do, every cage is checked
// against the combinations of distinct values that make its sum: those that
// hold the cage's placed values and whose other values fit its empty cells.
// No combination left is a dead end; the empty cells keep only the values of
// the combinations left, and a value that all of them need with one place
// left in the cage is placed.
#include "SolutionCounterImpl.h"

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

    // Cages: their cells (counter index) and the value sets (bit D for the
    // value D + 1) that make their sums, each cage a range of FCombos.
    struct TCage {
        int First = 0; // in FCageCells
        int Size = 0;
        int ComboFirst = 0;
        int ComboCount = 0;
    };
    std::vector<TCage> FCages;
    std::vector<int> FCageCells;
    std::vector<std::uint32_t> FCombos;

    std::vector<TState> FStack;
    bool FStop = false;
    int FFound = 0;
    int FWanted = 2;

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
    void BuildCages(const TRules &rules)
    {
        // Value sets by size and sum.
        std::vector<std::vector<std::uint32_t>> bySizeSum(
            static_cast<std::size_t>((N + 1) * (N * (N + 1) / 2 + 1)));
        const auto key = [](int size, int sum) {
            return static_cast<std::size_t>(size * (N * (N + 1) / 2 + 1) + sum);
        };
        for (std::uint32_t m = 1; m < (1u << N); ++m) {
            int sum = 0;
            for (std::uint32_t b = m; b; b &= b - 1)
                sum += std::countr_zero(b) + 1;
            bySizeSum[key(std::popcount(m), sum)].push_back(m);
        }
        for (int k = 0; k < rules.CageCount(); ++k) {
            TCageCells cells{};
            TCage cage;
            cage.Size = rules.CageCells(k, cells);
            cage.First = static_cast<int>(FCageCells.size());
            for (int i = 0; i < cage.Size; ++i) {
                const int c = cells[static_cast<std::size_t>(i)];
                FCageCells.push_back((c / MaxSize) * N + c % MaxSize);
            }
            for (int i = 0; i < cage.Size; ++i)
                for (int j = 0; j < cage.Size; ++j)
                    if (i != j)
                        Set(FPeers[FCageCells[static_cast<std::size_t>(cage.First + i)]],
                            FCageCells[static_cast<std::size_t>(cage.First + j)]);
            const auto &combos = bySizeSum[key(cage.Size, rules.CageSum(k))];
            cage.ComboFirst = static_cast<int>(FCombos.size());
            cage.ComboCount = static_cast<int>(combos.size());
            FCombos.insert(FCombos.end(), combos.begin(), combos.end());
            FCages.push_back(cage);
        }
    }

    // The cages' combinations (see above); false at a dead end, Changed
    // when a candidate went.
    bool LookAtCages(TState &s, bool &changed) const
    {
        for (const TCage &cage : FCages) {
            std::uint32_t placed = 0, open = 0;
            std::uint32_t cand[MaxSize];
            int cells[MaxSize];
            int empty = 0;
            for (int i = 0; i < cage.Size; ++i) {
                const int c = FCageCells[static_cast<std::size_t>(cage.First + i)];
                std::uint32_t m = 0;
                for (int d = 0; d < N; ++d)
                    if (Has(s.Board[d], c))
                        m |= 1u << d;
                if (!Has(s.Unsolved, c)) {
                    placed |= m;
                    continue;
                }
                cand[empty] = m;
                cells[empty++] = c;
                open |= m;
            }
            std::uint32_t allowed = 0, needed = ~0u;
            bool any = false;
            for (int i = 0; i < cage.ComboCount; ++i) {
                const std::uint32_t combo = FCombos[static_cast<std::size_t>(cage.ComboFirst + i)];
                if ((combo & placed) != placed)
                    continue;
                const std::uint32_t rest = combo & ~placed;
                if ((rest & ~open) != 0)
                    continue;
                bool fits = true;
                for (int e = 0; e < empty && fits; ++e)
                    fits = (cand[e] & rest) != 0;
                if (!fits)
                    continue;
                allowed |= rest;
                needed &= rest;
                any = true;
            }
            if (!any)
                return false;
            if (empty == 0)
                continue;
            for (int e = 0; e < empty; ++e) {
                const std::uint32_t gone = cand[e] & ~allowed;
                if (gone == 0)
                    continue;
                for (std::uint32_t b = gone; b; b &= b - 1) {
                    const int d = std::countr_zero(b);
                    Clear(s.Board[d], cells[e]);
                    s.Dirty |= 1u << d;
                }
                cand[e] &= allowed;
                if (cand[e] == 0)
                    return false;
                changed = true;
            }
            for (std::uint32_t b = needed; b; b &= b - 1) {
                const int d = std::countr_zero(b);
                int place = -1, places = 0;
                for (int e = 0; e < empty; ++e)
                    if ((cand[e] >> d) & 1u) {
                        place = cells[e];
                        ++places;
                    }
                if (places == 0)
                    return false;
                if (places == 1 && Has(s.Unsolved, place) && Has(s.Board[d], place)) {
                    Place(s, d, place);
                    changed = true;
                }
            }
            if (changed)
                return true;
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
        for (int w = 0; w < W; ++w)
            s.Board[d].Word[w] &= ~FPeers[c].Word[w];
        Set(s.Board[d], c);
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
            for (int w = 0; w < W; ++w)
                board.Word[w] &= ~meet.Rest.Word[w];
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
            if (FCages.empty())
                return true;
            if (!LookAtCages(s, changed))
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
