// Counting to two with the grid's own deduction and a depth-first search.
#include "SolutionCounter.h"

#include <algorithm>
#include <array>
#include <vector>

struct TSolutionCounter::TImpl {
    explicit TImpl(TSizeIndex sizeIndex) : Work(BoxWidths[sizeIndex], BoxHeights[sizeIndex])
    {
        // One slot per possible depth: the search never allocates.
        Stack.assign(static_cast<std::size_t>(CellCounts[sizeIndex]) + 1, Work);
    }
    TSudokuField Work;
    std::vector<TSudokuField> Stack;
    std::array<std::int8_t, MaxSize * MaxSize> First{};
    std::array<std::int8_t, MaxSize * MaxSize> Second{};
    int Found = 0;
    bool Stopped = false;
};

namespace
{

bool Deduce(TSudokuField &grid)
{
    for (;;) {
        while (grid.ApplySingles())
            if (grid.HasDeadCell())
                return false;
        const bool changed = grid.ApplyLockedCandidates();
        if (grid.HasDeadCell())
            return false;
        if (!changed)
            return true;
    }
}

} // namespace

TSolutionCounter::TSolutionCounter(TSizeIndex sizeIndex)
    : FImpl(new TImpl(sizeIndex)), FSizeIndex(sizeIndex)
{
    FNodeLimit = DefaultNodeLimit(sizeIndex);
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
    TImpl &s = *FImpl;
    FNodes = 0;
    s.Found = 0;
    s.Stopped = false;
    if (!grid.IsConsistent())
        return unNone;
    const int n = grid.Size();
    s.Work.Clear();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (const int v = grid.GetValue(x, y))
                s.Work.SetValue(x, y, v);

    // Iterative depth-first search: Stack[d] is the grid before the branch at
    // depth d, Next[d] the candidates still to try there.
    struct TFrame {
        int X, Y;
        std::uint32_t Rest;
    };
    std::array<TFrame, MaxSize * MaxSize + 1> frames{};
    int depth = 0;
    bool descend = true;
    for (;;) {
        if (descend) {
            ++FNodes;
            if ((FCancel && FCancel->load(std::memory_order_relaxed)) || FNodes > FNodeLimit) {
                s.Stopped = true;
                break;
            }
            if (FHook && (FNodes & 1023) == 0)
                FHook();
            if (Deduce(s.Work)) {
                if (s.Work.IsFull()) {
                    auto &target = s.Found == 0 ? s.First : s.Second;
                    for (int x = 0; x < n; ++x)
                        for (int y = 0; y < n; ++y)
                            target[x * MaxSize + y] =
                                static_cast<std::int8_t>(s.Work.GetValue(x, y));
                    if (++s.Found == 2)
                        break;
                } else {
                    int x, y;
                    s.Work.FindFewestCandidates(x, y);
                    frames[depth] = {x, y, s.Work.GetCandidates(x, y)};
                    s.Stack[depth] = s.Work;
                    ++depth;
                }
            }
        }
        // Take the next untried candidate of the deepest open frame.
        descend = false;
        while (depth > 0 && frames[depth - 1].Rest == 0)
            --depth;
        if (depth == 0)
            break;
        TFrame &f = frames[depth - 1];
        const int v = __builtin_ctz(f.Rest);
        f.Rest &= f.Rest - 1;
        s.Work = s.Stack[depth - 1];
        s.Work.SetValue(f.X, f.Y, v);
        descend = true;
    }
    if (s.Found == 2)
        return unSeveral;
    if (s.Stopped)
        return unUnknown;
    return s.Found == 1 ? unOne : unNone;
}

int TSolutionCounter::FirstValue(int x, int y) const
{
    return FImpl->First[x * MaxSize + y];
}

int TSolutionCounter::SecondValue(int x, int y) const
{
    return FImpl->Second[x * MaxSize + y];
}

TUniqueness CountToTwo(TSizeIndex sizeIndex, const TSudokuField &grid)
{
    TSolutionCounter counter(sizeIndex);
    return counter.Count(grid);
}
