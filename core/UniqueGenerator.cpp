// SPDX-License-Identifier: GPL-3.0-or-later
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
// A pass that ends above the wanted count leaves a minimal puzzle: every given
// is needed. Then a few cells of the solution are added back at random and
// the givens taken away again in a new random order; the result replaces the
// puzzle when it has no more givens. Such steps reach low counts far sooner
// than new passes from full grids. A new pass starts after a number of steps.
// The budget (passes, steps and counter nodes by size) is counted, not timed,
// so a fixed seed gives the same puzzle on every machine; when it is spent,
// the generation keeps the puzzle with the fewest givens it reached.
#include "ProcessHook.h"
#include "Random.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{

using TCells = std::array<std::int8_t, MaxSize * MaxSize>;

// Budget of one generation, by size index.
struct TUniqueBudget {
    int Passes;             // passes from a full grid at most
    int Steps;              // add-and-remove steps after each pass
    long long Nodes;        // counter nodes over the whole generation at most
    long long NodesPerFind; // bound of one look for another completion
};
constexpr TUniqueBudget UniqueBudgets[SizeCount] = {
    {4, 20, 60000, 300},
    {3, 20, 150000, 500},
    {2, 10, 300000, 500},
};

// Takes givens away while the solution stays unique.
class TReducer
{
  public:
    TReducer(const TSudokuFeld &doc, TSolutionCounter &counter)
        : FDoc(doc), FN(doc.FSize), FBoxWidth(doc.FBoxWidth), FBoxHeight(doc.FBoxHeight),
          FBoxesAcross(doc.FBoxesAcross), FCounter(counter),
          FWitnesses(static_cast<std::size_t>(MaxSize * MaxSize)),
          FHasWitness(static_cast<std::size_t>(MaxSize * MaxSize), false)
    {
    }

    // A new solution: the witnesses of the old one are void.
    void ForgetWitnesses() { std::fill(FHasWitness.begin(), FHasWitness.end(), false); }

    long long Nodes = 0;
    bool Stopped = false; // the document was cancelled

    // Tries the givens of Cells in Order (cell indexes X * MaxSize + Y);
    // Count is the number of givens, and none goes once Target stand.
    // Returns the new count.
    int Reduce(TCells &cells, const std::vector<int> &order, int count, int target)
    {
        // Value sets of the givens by column, row and box.
        std::uint32_t columns[MaxSize] = {}, rows[MaxSize] = {}, boxes[MaxSize] = {};
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y)
                if (const int v = cells[Index(x, y)]) {
                    columns[x] |= 1u << v;
                    rows[y] |= 1u << v;
                    boxes[Box(x, y)] |= 1u << v;
                }
        const std::uint32_t all = (1u << (FN + 1)) - 2u;
        for (const int cell : order) {
            if (count <= target)
                break;
            const int x = cell / MaxSize, y = cell % MaxSize;
            const int v = cells[static_cast<std::size_t>(cell)];
            if (v == 0)
                continue;
            const std::uint32_t bit = 1u << v;
            columns[x] &= ~bit;
            rows[y] &= ~bit;
            boxes[Box(x, y)] &= ~bit;
            cells[static_cast<std::size_t>(cell)] = 0;
            // Forced by its peers: it goes without a count. Needed while
            // the other completion found for it before still fits the
            // givens: it stays without a count.
            bool removable = (columns[x] | rows[y] | boxes[Box(x, y)] | bit) == all;
            if (!removable && !WitnessFits(cells, cell)) {
                const TUniqueness r = FCounter.FindWithout(cells.data(), x, y, v);
                Nodes += FCounter.NodeCount();
                if (r == unUnknown && FDoc.Cancelled()) {
                    Stopped = true;
                    return count;
                }
                removable = r == unNone;
                if (r == unOne)
                    KeepWitness(cell);
            }
            if (removable) {
                --count;
            } else {
                cells[static_cast<std::size_t>(cell)] = static_cast<std::int8_t>(v);
                columns[x] |= bit;
                rows[y] |= bit;
                boxes[Box(x, y)] |= bit;
            }
        }
        return count;
    }

    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(x * MaxSize + y); }

  private:
    // The completion found for Cell, without its given, agrees with every
    // given of Cells (Cell itself is empty there).
    bool WitnessFits(const TCells &cells, int cell) const
    {
        if (!FHasWitness[static_cast<std::size_t>(cell)])
            return false;
        const TCells &w = FWitnesses[static_cast<std::size_t>(cell)];
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y) {
                const std::int8_t g = cells[Index(x, y)];
                if (g != 0 && g != w[Index(x, y)])
                    return false;
            }
        return true;
    }

    void KeepWitness(int cell)
    {
        TCells &w = FWitnesses[static_cast<std::size_t>(cell)];
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y)
                w[Index(x, y)] = static_cast<std::int8_t>(FCounter.FirstValue(x, y));
        FHasWitness[static_cast<std::size_t>(cell)] = true;
    }

    int Box(int x, int y) const { return (y / FBoxHeight) * FBoxesAcross + x / FBoxWidth; }

    const TSudokuFeld &FDoc;
    int FN, FBoxWidth, FBoxHeight, FBoxesAcross;
    TSolutionCounter &FCounter;
    // By cell: a completion of the givens without that cell's given in which
    // the cell holds another value (found when the given had to stay).
    std::vector<TCells> FWitnesses;
    std::vector<bool> FHasWitness;
};

} // namespace

TSearchResult TSudokuFeld::GenerateUnique(int givenCount)
{
    const TUniqueBudget &budget = UniqueBudgets[FSizeIndex];
    const int n = FSize;
    TSolutionCounter counter(FSizeIndex);
    counter.SetCancelFlag(&FCancelled);
    counter.SetHook(GetProcessHook());
    TReducer reducer(*this, counter);
    ClearAll();

    TCells best{};
    TCells bestSolution{};
    int bestCount = n * n + 1;
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(n * n));
    for (int pass = 0; pass < budget.Passes && bestCount > givenCount; ++pass) {
        if (pass > 0 && reducer.Nodes >= budget.Nodes)
            break;
        // A full grid from random seeds.
        counter.SetNodeLimit(0);
        for (;;) {
            if (Cancelled())
                return srAborted;
            Randomize();
            TSudokuField grid = FCurrent;
            grid.Clear();
            PlaceRandomSeeds(grid);
            TCells seeds{};
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y)
                    seeds[TReducer::Index(x, y)] = static_cast<std::int8_t>(grid.GetValue(x, y));
            const TUniqueness u = counter.CountCells(seeds.data());
            reducer.Nodes += counter.NodeCount();
            if (u == unOne || u == unSeveral)
                break;
        }
        TCells solution{};
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                solution[TReducer::Index(x, y)] =
                    static_cast<std::int8_t>(counter.FirstValue(x, y));

        // All cells in random order.
        reducer.ForgetWitnesses();
        counter.SetNodeLimit(budget.NodesPerFind);
        order.clear();
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                order.push_back(x * MaxSize + y);
        Shuffle(order);
        TCells puzzle = solution;
        int count = reducer.Reduce(puzzle, order, n * n, givenCount);
        if (reducer.Stopped)
            return srAborted;
        if (count < bestCount) {
            bestCount = count;
            best = puzzle;
            bestSolution = solution;
        }

        // Steps: a few cells back, then all givens tried again.
        for (int step = 0;
             step < budget.Steps && bestCount > givenCount && reducer.Nodes < budget.Nodes;
             ++step) {
            TCells next = puzzle;
            const int added = 1 + Random(3);
            for (int a = 0; a < added;) {
                const int x = Random(n), y = Random(n);
                if (next[TReducer::Index(x, y)] == 0) {
                    next[TReducer::Index(x, y)] = solution[TReducer::Index(x, y)];
                    ++a;
                }
            }
            order.clear();
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y)
                    if (next[TReducer::Index(x, y)])
                        order.push_back(x * MaxSize + y);
            Shuffle(order);
            const int nextCount = reducer.Reduce(next, order, count + added, givenCount);
            if (reducer.Stopped)
                return srAborted;
            if (nextCount <= count) {
                puzzle = next;
                count = nextCount;
            }
            if (count < bestCount) {
                bestCount = count;
                best = puzzle;
                bestSolution = solution;
            }
        }
    }
    if (Cancelled())
        return srAborted;

    SetGenerated(best, bestSolution, MaxSize);
    return srSolved;
}
