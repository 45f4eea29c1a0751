// SPDX-License-Identifier: GPL-3.0-or-later
// Counting to two on bitboards.
//
// The grid is kept as one bitboard per value: bit set where the value may
// still stand, the cell that holds it included. A bitboard is one 64-bit word
// per band (a band is the box height's rows; its rows lie one after another,
// N bits each), so a row and a box are bit masks of one word and a column is
// the same mask in every word. Deduction at every node: naked singles (bit
// sliced over the values), hidden singles in rows, boxes and columns, and
// locked candidates both ways (a box's value confined to one line, a line's
// value confined to one box), for the values whose bitboards changed. The
// search branches on an empty cell with the fewest candidates and keeps one
// state per depth in a stack made once per counter.
#include "SolutionCounter.h"
#include "SolutionCounterImpl.h"

#include <array>
#include <bit>
#include <vector>

namespace
{

using TWord = std::uint64_t;

bool IsSingleBit(TWord w)
{
    return w != 0 && (w & (w - 1)) == 0;
}

} // namespace

namespace
{

template <int BW, int BH> class TCounter final : public TSolutionCounter::TImpl
{
    static constexpr int N = BW * BH;
    static constexpr int Bands = N / BH;       // boxes down
    static constexpr int BoxesInBand = N / BW; // boxes across
    static constexpr int BandBits = N * BH;
    static constexpr TWord Line = (TWord(1) << N) - 1;
    static constexpr TWord BandAll = BandBits == 64 ? ~TWord(0) : (TWord(1) << BandBits) - 1;

    struct TState {
        TWord Board[N][Bands];
        TWord Unsolved[Bands];
        std::uint32_t Dirty; // values whose bitboards changed since last looked at
    };

    // Masks within a band word.
    TWord FRow[BH];          // row r of the band
    TWord FBox[BoxesInBand]; // box k of the band
    TWord FColumn[N];        // column x of the band
    TWord FRowBox[BandBits]; // peers of a bit in its own band (row and box), not the bit
    TWord FAnchor = 0;       // first bit of every row segment (row r, box k)
    TWord FBoxAnchor[BoxesInBand];
    TWord FRowAnchor[BH];
    TWord FBoxColumns[BoxesInBand]; // the box's columns as an N-bit line

    std::vector<TState> FStack;
    bool FStop = false;
    int FFound = 0;
    int FWanted = 2;

  public:
    TCounter()
    {
        for (int r = 0; r < BH; ++r)
            FRow[r] = Line << (r * N);
        for (int k = 0; k < BoxesInBand; ++k) {
            FBox[k] = 0;
            FBoxAnchor[k] = 0;
            FBoxColumns[k] = ((TWord(1) << BW) - 1) << (k * BW);
            for (int r = 0; r < BH; ++r)
                FBox[k] |= FBoxColumns[k] << (r * N);
        }
        for (int x = 0; x < N; ++x) {
            FColumn[x] = 0;
            for (int r = 0; r < BH; ++r)
                FColumn[x] |= TWord(1) << (r * N + x);
        }
        for (int r = 0; r < BH; ++r)
            FRowAnchor[r] = 0;
        for (int r = 0; r < BH; ++r)
            for (int k = 0; k < BoxesInBand; ++k) {
                const TWord a = TWord(1) << (r * N + k * BW);
                FAnchor |= a;
                FBoxAnchor[k] |= a;
                FRowAnchor[r] |= a;
            }
        for (int i = 0; i < BandBits; ++i) {
            const int r = i / N, x = i % N;
            FRowBox[i] = (FRow[r] | FBox[x / BW]) & ~(TWord(1) << i);
        }
        FStack.resize(static_cast<std::size_t>(N * N + 2));
    }

    TUniqueness Count(const std::int8_t *values, int wanted, int excludeX, int excludeY,
                      int excludeValue) override
    {
        Nodes = 0;
        FFound = 0;
        FWanted = wanted;
        FStop = false;
        TState &s = FStack[0];
        for (int d = 0; d < N; ++d)
            for (int b = 0; b < Bands; ++b)
                s.Board[d][b] = BandAll;
        for (int b = 0; b < Bands; ++b)
            s.Unsolved[b] = BandAll;
        s.Dirty = (1u << N) - 1;
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < N; ++y) {
                const int v = values[x * MaxSize + y];
                if (v == 0)
                    continue;
                const int b = y / BH;
                const TWord bit = TWord(1) << ((y % BH) * N + x);
                // A value outside 1 ... N, or one its peers already exclude,
                // leaves no completion.
                if (v < 0 || v > N || !(s.Board[v - 1][b] & bit))
                    return unNone;
                Place(s, v - 1, b, bit);
            }
        if (excludeValue >= 1 && excludeValue <= N) {
            const TWord bit = TWord(1) << ((excludeY % BH) * N + excludeX);
            TWord &w = s.Board[excludeValue - 1][excludeY / BH];
            if (w & bit) {
                w &= ~bit;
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
    static int BitIndex(TWord bit) { return std::countr_zero(bit); }

    // Value D in the cell of Bit in band B; the bit must be a candidate.
    void Place(TState &s, int d, int b, TWord bit) const
    {
        for (int e = 0; e < N; ++e)
            if (s.Board[e][b] & bit) {
                s.Board[e][b] &= ~bit;
                s.Dirty |= 1u << e;
            }
        const int i = BitIndex(bit);
        s.Board[d][b] = (s.Board[d][b] & ~FRowBox[i]) | bit;
        const TWord column = FColumn[i % N];
        for (int c = 0; c < Bands; ++c)
            if (c != b)
                s.Board[d][c] &= ~column;
        s.Unsolved[b] &= ~bit;
        s.Dirty |= 1u << d;
    }

    // Naked singles until none is left; false on a contradiction. Sets
    // Placed when a value was placed.
    bool NakedSingles(TState &s, bool &placed) const
    {
        for (;;) {
            bool any = false;
            for (int b = 0; b < Bands; ++b) {
                if (!s.Unsolved[b])
                    continue;
                TWord ones = 0, twos = 0;
                for (int d = 0; d < N; ++d) {
                    const TWord w = s.Board[d][b];
                    twos |= ones & w;
                    ones |= w;
                }
                if (s.Unsolved[b] & ~ones)
                    return false;
                TWord singles = ones & ~twos & s.Unsolved[b];
                while (singles) {
                    const TWord bit = singles & (~singles + 1);
                    singles ^= bit;
                    int d = 0;
                    while (d < N && !(s.Board[d][b] & bit))
                        ++d;
                    if (d == N)
                        return false; // a placement just emptied the cell
                    Place(s, d, b, bit);
                    any = true;
                }
            }
            if (!any)
                return true;
            placed = true;
        }
    }

    // Hidden singles and locked candidates of value D; false on a
    // contradiction. Changed is set when anything was placed or struck.
    bool LookAtValue(TState &s, int d, bool &changed) const
    {
        TWord *board = s.Board[d];
        // Hidden singles in rows and boxes, band by band. A band where the
        // value stands in every row has nothing left to find.
        for (int b = 0; b < Bands; ++b) {
            if (!(board[b] & s.Unsolved[b])) {
                if (std::popcount(board[b]) != BH)
                    return false;
                continue;
            }
            for (int r = 0; r < BH; ++r) {
                const TWord m = board[b] & FRow[r];
                if (!m)
                    return false;
                if (IsSingleBit(m) && (m & s.Unsolved[b])) {
                    Place(s, d, b, m);
                    changed = true;
                }
            }
            for (int k = 0; k < BoxesInBand; ++k) {
                const TWord m = board[b] & FBox[k];
                if (!m)
                    return false;
                if (IsSingleBit(m) && (m & s.Unsolved[b])) {
                    Place(s, d, b, m);
                    changed = true;
                }
            }
        }
        // Columns: rows folded, counted to two over all rows.
        TWord ones = 0, twos = 0;
        for (int b = 0; b < Bands; ++b)
            for (int r = 0; r < BH; ++r) {
                const TWord l = (board[b] >> (r * N)) & Line;
                twos |= ones & l;
                ones |= l;
            }
        if (Line & ~ones)
            return false;
        TWord singles = ones & ~twos;
        while (singles) {
            const int x = std::countr_zero(singles);
            singles &= singles - 1;
            for (int b = 0; b < Bands; ++b)
                if (const TWord m = board[b] & FColumn[x]) {
                    if (m & s.Unsolved[b]) {
                        Place(s, d, b, m);
                        changed = true;
                    }
                    break;
                }
        }
        if (changed)
            return true;

        // Locked candidates along rows, inside each band: segment (row, box)
        // present where any of its BW bits is set.
        for (int b = 0; b < Bands; ++b) {
            const TWord w = board[b];
            if (!(w & s.Unsolved[b]))
                continue;
            TWord fold = w;
            for (int i = 1; i < BW; ++i)
                fold |= w >> i;
            const TWord seg = fold & FAnchor;
            TWord strike = 0;
            for (int k = 0; k < BoxesInBand; ++k) {
                const TWord rows = seg & FBoxAnchor[k];
                if (IsSingleBit(rows)) {
                    const int r = BitIndex(rows) / N;
                    strike |= FRow[r] & ~FBox[k];
                }
            }
            for (int r = 0; r < BH; ++r) {
                const TWord boxes = seg & FRowAnchor[r];
                if (IsSingleBit(boxes)) {
                    const int k = (BitIndex(boxes) % N) / BW;
                    strike |= FBox[k] & ~FRow[r];
                }
            }
            if (w & strike) {
                board[b] = w & ~strike;
                changed = true;
            }
        }
        // Locked candidates along columns: which columns each band holds.
        TWord present[Bands];
        TWord once = 0, more = 0;
        for (int b = 0; b < Bands; ++b) {
            TWord fold = 0;
            for (int r = 0; r < BH; ++r)
                fold |= board[b] >> (r * N);
            present[b] = fold & Line;
            more |= once & present[b];
            once |= present[b];
        }
        const TWord onlyOneBand = once & ~more;
        for (int b = 0; b < Bands; ++b) {
            TWord strike = 0;
            for (int k = 0; k < BoxesInBand; ++k) {
                const TWord cols = present[b] & FBoxColumns[k];
                if (IsSingleBit(cols)) {
                    // The box holds the value in one column only: not in
                    // that column of the other bands.
                    const TWord column = FColumn[BitIndex(cols)];
                    for (int c = 0; c < Bands; ++c)
                        if (c != b && (board[c] & column)) {
                            board[c] &= ~column;
                            changed = true;
                        }
                }
                // A column that has the value in this band only: not in the
                // box's other columns.
                TWord mine = cols & onlyOneBand;
                while (mine) {
                    const int x = std::countr_zero(mine);
                    mine &= mine - 1;
                    strike |= FBox[k] & ~FColumn[x];
                }
            }
            if (board[b] & strike) {
                board[b] &= ~strike;
                changed = true;
            }
        }
        if (changed)
            s.Dirty |= 1u << d;
        return true;
    }

    bool Propagate(TState &s) const
    {
        for (;;) {
            bool placed = false;
            if (!NakedSingles(s, placed))
                return false;
            if (!s.Dirty)
                return true;
            bool changed = false;
            while (s.Dirty && !changed) {
                const int d = std::countr_zero(s.Dirty);
                s.Dirty &= s.Dirty - 1;
                if (!LookAtValue(s, d, changed))
                    return false;
            }
            if (!changed && !s.Dirty)
                return true;
        }
    }

    bool Solved(const TState &s) const
    {
        TWord any = 0;
        for (int b = 0; b < Bands; ++b)
            any |= s.Unsolved[b];
        return any == 0;
    }

    void Record(const TState &s)
    {
        auto &target = FFound == 0 ? First : Second;
        for (int d = 0; d < N; ++d)
            for (int b = 0; b < Bands; ++b)
                for (TWord w = s.Board[d][b]; w; w &= w - 1) {
                    const int i = std::countr_zero(w);
                    target[(i % N) * MaxSize + b * BH + i / N] = static_cast<std::int8_t>(d + 1);
                }
        ++FFound;
    }

    // The empty cell with the fewest candidates: band and bit.
    void ChooseCell(const TState &s, int &band, TWord &cell) const
    {
        int best = N + 1;
        for (int b = 0; b < Bands; ++b) {
            if (!s.Unsolved[b])
                continue;
            TWord c1 = 0, c2 = 0, c3 = 0;
            for (int d = 0; d < N; ++d) {
                const TWord w = s.Board[d][b];
                c3 |= c2 & w;
                c2 |= c1 & w;
                c1 |= w;
            }
            const TWord two = c2 & ~c3 & s.Unsolved[b];
            if (two) {
                band = b;
                cell = two & (~two + 1);
                return;
            }
            if (best > 3) {
                for (TWord u = s.Unsolved[b]; u; u &= u - 1) {
                    const TWord bit = u & (~u + 1);
                    int count = 0;
                    for (int d = 0; d < N; ++d)
                        count += (s.Board[d][b] & bit) != 0;
                    if (count < best) {
                        best = count;
                        band = b;
                        cell = bit;
                    }
                }
            }
        }
    }

    // One node: deduction on Stack[Depth], then a branch. Returns at once
    // once two completions are found or the count is stopped.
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
            if (Solved(s)) {
                Record(s);
                return;
            }
            int b = 0;
            TWord cell = 0;
            ChooseCell(s, b, cell);
            std::uint32_t values = 0;
            for (int d = 0; d < N; ++d)
                if (s.Board[d][b] & cell)
                    values |= 1u << d;
            // Every value but the last on a copy; the last in place.
            while (values & (values - 1)) {
                const int d = std::countr_zero(values);
                values &= values - 1;
                TState &next = FStack[static_cast<std::size_t>(depth) + 1];
                next = s;
                Place(next, d, b, cell);
                Search(depth + 1);
                if (FStop || FFound == FWanted)
                    return;
            }
            Place(s, std::countr_zero(values), b, cell);
        }
    }
};

TSolutionCounter::TImpl *MakeCounter(TSizeIndex sizeIndex)
{
    switch (sizeIndex) {
    case 1:
        return new TCounter<4, 3>();
    case 2:
        return new TCounter<4, 4>();
    default:
        return new TCounter<3, 3>();
    }
}

} // namespace

TSolutionCounter::TSolutionCounter(TSizeIndex sizeIndex)
    : FImpl(MakeCounter(sizeIndex)), FSizeIndex(sizeIndex < SizeCount ? sizeIndex : 0)
{
    FNodeLimit = DefaultNodeLimit(FSizeIndex);
}

TSolutionCounter::TSolutionCounter(const TRules &rules)
    : FImpl(rules.IsClassic() ? MakeCounter(rules.SizeIndex()) : MakeHouseCounter(rules)),
      FSizeIndex(rules.SizeIndex())
{
    FNodeLimit = DefaultNodeLimit(FSizeIndex);
}

TSolutionCounter::~TSolutionCounter()
{
    delete FImpl;
}

long long TSolutionCounter::DefaultNodeLimit(TSizeIndex sizeIndex)
{
    static constexpr long long Limits[SizeCount] = {200000, 100000, 50000};
    return Limits[sizeIndex < SizeCount ? sizeIndex : 0];
}

void TSolutionCounter::SetNodeLimit(long long limit)
{
    FNodeLimit = limit > 0 ? limit : DefaultNodeLimit(FSizeIndex);
}

TUniqueness TSolutionCounter::Count(const TSudokuField &grid)
{
    std::array<std::int8_t, MaxSize * MaxSize> values{};
    const int n = SizeOf(FSizeIndex);
    if (grid.Size() != n) {
        FNodes = 0;
        return unNone;
    }
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            values[static_cast<std::size_t>(x * MaxSize + y)] =
                static_cast<std::int8_t>(grid.GetValue(x, y));
    return CountCells(values.data());
}

TUniqueness TSolutionCounter::CountCells(const std::int8_t *values)
{
    FImpl->Cancel = FCancel;
    FImpl->Hook = FHook;
    FImpl->NodeLimit = FNodeLimit;
    const TUniqueness result = FImpl->Count(values, 2, 0, 0, 0);
    FNodes = FImpl->Nodes;
    return result;
}

TUniqueness TSolutionCounter::FindWithout(const std::int8_t *values, int x, int y, int value)
{
    FImpl->Cancel = FCancel;
    FImpl->Hook = FHook;
    FImpl->NodeLimit = FNodeLimit;
    const int n = SizeOf(FSizeIndex);
    const bool inside = x >= 0 && x < n && y >= 0 && y < n;
    TUniqueness result =
        FImpl->Count(values, 1, inside ? x : 0, inside ? y : 0, inside ? value : 0);
    if (result == unSeveral)
        result = unOne;
    FNodes = FImpl->Nodes;
    return result;
}

int TSolutionCounter::FirstValue(int x, int y) const
{
    return FImpl->First[static_cast<std::size_t>(x * MaxSize + y)];
}

int TSolutionCounter::SecondValue(int x, int y) const
{
    return FImpl->Second[static_cast<std::size_t>(x * MaxSize + y)];
}

TUniqueness CountToTwo(TSizeIndex sizeIndex, const TSudokuField &grid)
{
    if (grid.Rules() && grid.Rules()->SizeIndex() == sizeIndex) {
        TSolutionCounter counter(*grid.Rules());
        return counter.Count(grid);
    }
    TSolutionCounter counter(sizeIndex);
    return counter.Count(grid);
}

TUniqueness CountToTwo(const TRules &rules, const TSudokuField &grid)
{
    TSolutionCounter counter(rules);
    return counter.Count(grid);
}
