// Generation of puzzles with exactly one solution.
//
// A pass starts as Generate does: random seed values, here completed by the
// counter (its first completion). From that full grid it takes givens away in
// random order, each only when the rest still has that grid as its only
// completion, until the wanted count stands or no given can go. A given whose
// value its peers already force (every other value stands among them) goes
// without a count; for any other the counter looks for a completion in which
// the cell holds another value, and the given stays when there is one.
//
// A pass that ends above the wanted count (the puzzle is minimal: every given
// is needed) is followed by another, up to a budget of passes and counter
// nodes by size; the generation keeps the puzzle with the fewest givens. The
// budget is counted, not timed, so a fixed seed gives the same puzzle on every
// machine.
#include "ProcessHook.h"
#include "Random.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"

#include <array>
#include <vector>

namespace
{

using TCells = std::array<std::int8_t, MaxSize * MaxSize>;

// Budget of one generation, by size index.
struct TUniqueBudget {
    int Passes;             // removal passes at most
    long long Nodes;        // counter nodes over all passes at most
    long long NodesPerFind; // bound of one look for another completion
};
constexpr TUniqueBudget UniqueBudgets[SizeCount] = {
    {12, 60000, 2000},
    {8, 100000, 3000},
    {4, 150000, 4000},
};

} // namespace

TSearchResult TSudokuFeld::GenerateUnique(int givenCount)
{
    const TUniqueBudget &budget = UniqueBudgets[FSizeIndex];
    const int n = FSize;
    TSolutionCounter counter(FSizeIndex);
    counter.SetCancelFlag(&FCancelled);
    counter.SetHook(GetProcessHook());
    ClearAll();

    TCells best{};
    TCells solution{};
    int bestCount = n * n + 1;
    long long nodes = 0;
    std::vector<int> order(static_cast<std::size_t>(n * n));
    for (int pass = 0; pass < budget.Passes && bestCount > givenCount; ++pass) {
        if (pass > 0 && nodes >= budget.Nodes)
            break;
        // A full grid from random seeds.
        counter.SetNodeLimit(0);
        for (;;) {
            if (Cancelled())
                return srAborted;
            Randomize();
            TCells seeds{};
            TSudokuField grid = FCurrent;
            grid.Clear();
            const int seedCount = 2 * n + 2;
            for (int placed = 0; placed < seedCount;) {
                const int x = Random(n);
                const int y = Random(n);
                const int v = Random(n) + 1;
                if (grid.GetValue(x, y) == 0 && grid.IsAllowed(x, y, v)) {
                    grid.SetValue(x, y, v);
                    seeds[static_cast<std::size_t>(x * MaxSize + y)] = static_cast<std::int8_t>(v);
                    ++placed;
                }
            }
            const TUniqueness u = counter.CountCells(seeds.data());
            nodes += counter.NodeCount();
            if (u == unOne || u == unSeveral)
                break;
        }
        TCells givens{};
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                givens[static_cast<std::size_t>(x * MaxSize + y)] =
                    static_cast<std::int8_t>(counter.FirstValue(x, y));
        const TCells full = givens;

        // Random order of the cells.
        for (int i = 0; i < n * n; ++i)
            order[static_cast<std::size_t>(i)] = (i / n) * MaxSize + i % n;
        for (int i = n * n; i > 1; --i)
            std::swap(order[static_cast<std::size_t>(i - 1)],
                      order[static_cast<std::size_t>(Random(i))]);

        // Value sets of the givens by row, column and box, for the forced
        // test.
        std::uint32_t rows[MaxSize] = {}, columns[MaxSize] = {}, boxes[MaxSize] = {};
        auto boxOf = [&](int x, int y) { return (y / FBoxHeight) * FBoxesAcross + x / FBoxWidth; };
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                const std::uint32_t bit = 1u << givens[static_cast<std::size_t>(x * MaxSize + y)];
                columns[x] |= bit;
                rows[y] |= bit;
                boxes[boxOf(x, y)] |= bit;
            }
        const std::uint32_t all = ((1u << (n + 1)) - 2u);

        counter.SetNodeLimit(budget.NodesPerFind);
        int count = n * n;
        for (const int cell : order) {
            if (count <= givenCount)
                break;
            const int x = cell / MaxSize, y = cell % MaxSize;
            const int v = givens[static_cast<std::size_t>(cell)];
            const std::uint32_t bit = 1u << v;
            columns[x] &= ~bit;
            rows[y] &= ~bit;
            boxes[boxOf(x, y)] &= ~bit;
            givens[static_cast<std::size_t>(cell)] = 0;
            // Forced by its peers: it can go without a count.
            const std::uint32_t seen = columns[x] | rows[y] | boxes[boxOf(x, y)];
            bool removable = (seen | bit) == all;
            if (!removable) {
                const TUniqueness r = counter.FindWithout(givens.data(), x, y, v);
                nodes += counter.NodeCount();
                if (r == unUnknown && Cancelled())
                    return srAborted;
                removable = r == unNone;
            }
            if (removable) {
                --count;
            } else {
                givens[static_cast<std::size_t>(cell)] = static_cast<std::int8_t>(v);
                columns[x] |= bit;
                rows[y] |= bit;
                boxes[boxOf(x, y)] |= bit;
            }
        }
        if (count < bestCount) {
            bestCount = count;
            best = givens;
            solution = full;
        }
    }
    if (Cancelled())
        return srAborted;

    FGivens.Clear();
    FSolution.Clear();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const std::size_t i = static_cast<std::size_t>(x * MaxSize + y);
            FSolution.SetValue(x, y, solution[i]);
            if (best[i])
                FGivens.SetValue(x, y, best[i]);
        }
    FGivens.RecomputeCandidates();
    FCurrent = FGivens;
    return srSolved;
}
