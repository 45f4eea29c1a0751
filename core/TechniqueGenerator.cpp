// SPDX-License-Identifier: GPL-3.0-or-later
// Generation of puzzles with exactly one solution by the techniques they
// need (the levels of TechniqueGenerator.h).
//
// A pass starts from a full grid: random seed values completed by the
// counter, as GenerateUnique does. Givens are then taken away in random
// order, each only when the logical solver, limited to the level's tiers,
// still solves the rest; that also proves the rest has one solution. A
// given whose value its peers force goes without a solve (the solver would
// place it first). The result is minimal for those tiers: no further given
// can go. (Taking givens away with singles alone first, whose solves are
// cheaper, was measured slower: the puzzles it leaves need the level's tier
// far less often.)
//
// What tiers solve does not depend on the order of the steps, and fewer
// givens never make a puzzle easier. So once the minimal puzzle's hardest
// step is below the level's tier, no further removal helps: a new pass
// starts from a new grid. (Adding a few cells back and taking givens away
// again in a new order, from the same grid, was measured slower.) The
// budget is counted in reductions, not timed, so a fixed seed gives the
// same puzzle on every machine.
//
// "Leicht" (singles, few givens) makes such steps to go lower instead: a
// few cells of the solution back, the givens taken away again in a new
// order, kept when it ends with no more givens.
//
// Symmetric givens (TTechniqueOptions) take givens away in pairs, a cell and
// the one the half turn about the centre puts in its place, and bring cells
// back in pairs; the puzzle of the full grid is symmetric, so every puzzle
// of the generation is. Everything else, the level's test included, is the
// same; without the option not one random number is drawn differently.
#include "TechniqueGenerator.h"
#include "LogicSolver.h"
#include "ProcessHook.h"
#include "Random.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace
{

constexpr int TopTiers[LevelCount] = {1, 1, 3, 4, 5};
constexpr int LowTiers[LevelCount] = {1, 1, 2, 4, 5};

// Budget of one generation, by size index.
struct TTechniqueBudget {
    int Reductions; // passes and steps together, at most
    int EasySteps;  // steps of "Leicht" towards fewer givens
};
constexpr TTechniqueBudget TechniqueBudgets[SizeCount] = {
    {3000, 6},
    {2000, 4},
    {1000, 2},
};
// Cage layouts a Killer-Sudoku generation may draw, by size index.
constexpr int KillerLayoutBudgets[SizeCount] = {200, 60, 20};
// A Puzzle-Sudoku's layout gets this share of the budget before the next
// layout is drawn.
constexpr int JigsawLayoutShares = 4;
// Under other rules: sets of seeds tried for a full grid, and the count's
// bound for each.
constexpr int VariantFills = 12;
constexpr long long VariantFillNodes = 3000;

using TValues = std::array<std::uint8_t, MaxSize * MaxSize>;

// One solver per size and thread, made at the first use and kept: a solver
// is large and every generation makes thousands of solves with it. It takes
// the rules of the generation when they differ from its own.
TLogicSolver &ThreadSolver(const TRules &rules)
{
    thread_local std::array<std::unique_ptr<TLogicSolver>, SizeCount> solvers;
    auto &solver = solvers[rules.SizeIndex()];
    if (!solver)
        solver = std::make_unique<TLogicSolver>(rules);
    else if (solver->Rules() != rules)
        solver->SetRules(rules);
    return *solver;
}

// Takes givens away while the solver still solves the rest.
class TTechniqueReducer
{
  public:
    TTechniqueReducer(const TRules &rules, TLogicSolver &solver, const std::atomic<bool> &cancel)
        : FN(rules.Size()), FHouseCount(rules.HouseCount()), FSolver(solver), FCancel(cancel),
          FHook(GetProcessHook())
    {
        // Houses and cells in the solver's numbering (X * N + Y).
        for (int h = 0; h < FHouseCount; ++h)
            for (int i = 0; i < FN; ++i) {
                const int c = rules.HouseCells(h)[static_cast<std::size_t>(i)];
                const int cell = (c / MaxSize) * FN + c % MaxSize;
                FHouseCells[static_cast<std::size_t>(h)][static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(cell);
                auto &count = FCellHouseCount[static_cast<std::size_t>(cell)];
                FCellHouses[static_cast<std::size_t>(cell)][count++] = static_cast<std::uint8_t>(h);
            }
    }

    bool Stopped = false; // the document was cancelled
    int SolveCount = 0;

    // Whether tiers up to MaxTier solve Values; Hardest gets the hardest
    // tier used. Looks at the cancel flag before the solve and every few
    // steps, and calls the process hook every few solves.
    //
    // With Known (a cell index), Values is a solvable puzzle with the value
    // of Known taken away, and the answer is yes as soon as the solver has
    // placed it again: every given of the solvable puzzle is then placed,
    // with no more candidates left than that puzzle starts with, and tiers
    // up to 4 finish from there as from the puzzle. (Their steps only get
    // easier to see with fewer candidates, so what they solve does not
    // depend on the order of the steps. The chains of tier 5 are bounded in
    // length and links, and are solved to the end.) Hardest is then only
    // what the solve used so far.
    //
    // Known2, a second cell taken away with Known, must be placed again too.
    bool Solvable(const TValues &values, int maxTier, int &hardest, int known = -1, int known2 = -1)
    {
        hardest = 0;
        if ((++SolveCount & 7) == 0 && FHook)
            FHook();
        if (FCancel.load(std::memory_order_relaxed)) {
            Stopped = true;
            return false;
        }
        if (!FSolver.Load(values.data()))
            return false;
        int steps = 0;
        const bool stopEarly = known >= 0 && maxTier <= 4;
        while (FSolver.FindStep(maxTier, FStep)) {
            FSolver.Apply(FStep);
            hardest = std::max(hardest, TierOf(FStep.Technique));
            if (stopEarly && FSolver.Values()[known] != 0 &&
                (known2 < 0 || FSolver.Values()[known2] != 0))
                return true;
            if ((++steps & 15) == 0 && FCancel.load(std::memory_order_relaxed)) {
                Stopped = true;
                return false;
            }
        }
        return FSolver.IsSolved();
    }

    // Tries the givens of Order (cell indexes X * N + Y) one by one; none
    // goes once Count is down to Floor. Returns false when cancelled.
    bool Reduce(TValues &values, const std::vector<int> &order, int &count, int floor, int maxTier)
    {
        // Value sets of the givens by house (row, column, box or block,
        // diagonal).
        std::uint32_t used[MaxHouses] = {};
        for (int c = 0; c < FN * FN; ++c)
            if (const int v = values[static_cast<std::size_t>(c)])
                Toggle(used, c, 1u << v, true);
        const std::uint32_t all = (1u << (FN + 1)) - 2u;
        for (const int cell : order) {
            if (count <= floor)
                break;
            const auto c = static_cast<std::size_t>(cell);
            const int v = values[c];
            if (v == 0)
                continue;
            const std::uint32_t bit = 1u << v;
            Toggle(used, cell, bit, false);
            values[c] = 0;
            // Forced by its peers, or the only place of its value in a
            // house (a single at once): it goes without a solve, since the
            // solver places it first and is back at the puzzle it solved
            // before.
            bool removable = (Taken(used, cell) | bit) == all || OnlyPlace(values, cell, bit, used);
            if (!removable) {
                int hardest = 0;
                removable = Solvable(values, maxTier, hardest, cell);
                if (Stopped)
                    return false;
            }
            if (removable) {
                --count;
            } else {
                values[c] = static_cast<std::uint8_t>(v);
                Toggle(used, cell, bit, true);
            }
        }
        return true;
    }

    // Reduce for symmetric givens: Order holds one cell of each pair (the
    // lower index), and a given goes only together with its partner, so
    // that two givens go or none. The centre of an odd size goes alone.
    bool ReducePairs(TValues &values, const std::vector<int> &order, int &count, int floor,
                     int maxTier)
    {
        std::uint32_t used[MaxHouses] = {};
        for (int c = 0; c < FN * FN; ++c)
            if (const int v = values[static_cast<std::size_t>(c)])
                Toggle(used, c, 1u << v, true);
        const std::uint32_t all = (1u << (FN + 1)) - 2u;
        const auto take = [&](int cell, int v) {
            Toggle(used, cell, 1u << v, false);
            values[static_cast<std::size_t>(cell)] = 0;
        };
        const auto put = [&](int cell, int v) {
            Toggle(used, cell, 1u << v, true);
            values[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(v);
        };
        // The value of Cell (now empty) is a single beside the givens.
        const auto single = [&](int cell, int v) {
            const std::uint32_t bit = 1u << v;
            return (Taken(used, cell) | bit) == all || OnlyPlace(values, cell, bit, used);
        };
        for (const int cell : order) {
            if (count <= floor)
                break;
            const int partner = FN * FN - 1 - cell;
            const int v = values[static_cast<std::size_t>(cell)];
            const int w = values[static_cast<std::size_t>(partner)];
            if (v == 0 || w == 0)
                continue;
            const int taken = partner == cell ? 1 : 2;
            if (count - taken < floor)
                continue;
            take(cell, v);
            if (taken == 2)
                take(partner, w);
            // Both singles one after the other: the solver places them first
            // and is back at the puzzle it solved before.
            bool removable = single(cell, v);
            if (removable && taken == 2) {
                put(cell, v);
                removable = single(partner, w);
                take(cell, v);
            }
            if (!removable) {
                int hardest = 0;
                removable = Solvable(values, maxTier, hardest, cell, taken == 2 ? partner : -1);
                if (Stopped)
                    return false;
            }
            if (removable) {
                count -= taken;
            } else {
                put(cell, v);
                if (taken == 2)
                    put(partner, w);
            }
        }
        return true;
    }

  private:
    // Marks value Bit as given in the houses of Cell, or not.
    void Toggle(std::uint32_t *used, int cell, std::uint32_t bit, bool on) const
    {
        const auto c = static_cast<std::size_t>(cell);
        for (int i = 0; i < FCellHouseCount[c]; ++i) {
            std::uint32_t &set = used[FCellHouses[c][static_cast<std::size_t>(i)]];
            set = on ? set | bit : set & ~bit;
        }
    }

    // The values given in the houses of Cell.
    std::uint32_t Taken(const std::uint32_t *used, int cell) const
    {
        const auto c = static_cast<std::size_t>(cell);
        std::uint32_t taken = 0;
        for (int i = 0; i < FCellHouseCount[c]; ++i)
            taken |= used[FCellHouses[c][static_cast<std::size_t>(i)]];
        return taken;
    }

    // Whether Cell, just emptied, is the only cell of one of its houses
    // where value Bit may stand beside the givens.
    bool OnlyPlace(const TValues &values, int cell, std::uint32_t bit,
                   const std::uint32_t *used) const
    {
        const auto c = static_cast<std::size_t>(cell);
        for (int i = 0; i < FCellHouseCount[c]; ++i) {
            const auto &cells = FHouseCells[FCellHouses[c][static_cast<std::size_t>(i)]];
            bool other = false;
            for (int j = 0; j < FN && !other; ++j) {
                const int d = cells[static_cast<std::size_t>(j)];
                other = d != cell && values[static_cast<std::size_t>(d)] == 0 &&
                        !(Taken(used, d) & bit);
            }
            if (!other)
                return true;
        }
        return false;
    }

    int FN, FHouseCount;
    std::array<std::array<std::uint8_t, MaxSize>, MaxHouses> FHouseCells{};
    std::array<std::array<std::uint8_t, 5>, MaxSize * MaxSize> FCellHouses{};
    std::array<std::uint8_t, MaxSize * MaxSize> FCellHouseCount{};
    TLogicSolver &FSolver;
    const std::atomic<bool> &FCancel;
    TProcessHook FHook;
    TLogicStep FStep;
};

} // namespace

int KillerEasyGivens(TSizeIndex sizeIndex)
{
    return SizeOf(sizeIndex);
}

int LevelTopTier(int level)
{
    return level >= 0 && level < LevelCount ? TopTiers[level] : 0;
}

int LevelLowTier(int level)
{
    return level >= 0 && level < LevelCount ? LowTiers[level] : 0;
}

bool HasSymmetricGivens(const TSudokuField &grid)
{
    const int n = grid.Size();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if ((grid.GetValue(x, y) != 0) != (grid.GetValue(n - 1 - x, n - 1 - y) != 0))
                return false;
    return true;
}

TSearchResult TSudokuFeld::GenerateByTechnique(int level, TTechniqueGeneration *info)
{
    return GenerateByTechnique(level, TTechniqueOptions{}, info);
}

TSearchResult TSudokuFeld::GenerateByTechnique(int level, const TTechniqueOptions &options,
                                               TTechniqueGeneration *info)
{
    return GenerateByTechniqueWithin(level, TechniqueBudgets[FSizeIndex].Reductions, options, info);
}

TSearchResult TSudokuFeld::GenerateVariantByTechnique(TVariant variant, int level,
                                                      TTechniqueGeneration *info)
{
    return GenerateVariantByTechnique(variant, level, TTechniqueOptions{}, info);
}

TSearchResult TSudokuFeld::GenerateVariantByTechnique(TVariant variant, int level,
                                                      const TTechniqueOptions &options,
                                                      TTechniqueGeneration *info)
{
    switch (variant) {
    case TVariant::Classic:
        SetRules(TRules(FSizeIndex));
        return GenerateByTechnique(level, options, info);
    case TVariant::X:
        SetRules(TRules::XSudoku(FSizeIndex));
        return GenerateByTechnique(level, options, info);
    case TVariant::Jigsaw:
        break;
    case TVariant::Killer:
        return GenerateKillerByTechnique(level, info);
    }
    // Some layouts leave no puzzle of a hard level within reach: each gets
    // a share of the budget, and the next one is drawn when it is spent.
    const int reductions = TechniqueBudgets[FSizeIndex].Reductions;
    const int share = std::max(1, reductions / JigsawLayoutShares);
    TSearchResult result = srNoSolution;
    for (int layout = 0; layout < JigsawLayoutShares + 2; ++layout) {
        const auto seed = static_cast<std::uint64_t>(Random(1 << 30)) << 30 |
                          static_cast<std::uint64_t>(Random(1 << 30));
        SetRules(RandomJigsaw(FSizeIndex, seed));
        result = GenerateByTechniqueWithin(level, share, options, info);
        if (result != srNoSolution)
            return result;
    }
    return result;
}

TSearchResult TSudokuFeld::GenerateByTechniqueWithin(int level, int reductionBudget,
                                                     const TTechniqueOptions &options,
                                                     TTechniqueGeneration *info)
{
    if (info)
        *info = TTechniqueGeneration{};
    ClearAll();
    if (level < 0 || level >= LevelCount)
        return srNoSolution;
    const TTechniqueBudget &budget = TechniqueBudgets[FSizeIndex];
    const int n = FSize;
    const int cells = n * n;
    const int top = TopTiers[level];
    const int low = LowTiers[level];
    const int easyGivens = UniqueGivenCounts[FSizeIndex][0];
    const int floor = level == 0 ? easyGivens : 0;
    const bool classic = FRules.IsClassic();
    const bool symmetric = options.Symmetric;

    TSolutionCounter counter(FRules);
    counter.SetCancelFlag(&FCancelled);
    counter.SetHook(GetProcessHook());
    TTechniqueReducer reducer(FRules, ThreadSolver(FRules), FCancelled);

    // A puzzle is of the level when its hardest step lies in the level's
    // tiers; "Sehr leicht" and "Leicht" are told apart by their givens.
    const auto ofLevel = [&](int hardest, int count) {
        if (hardest > top || hardest < low)
            return false;
        return level == 0 ? count >= easyGivens : level == 1 ? count < easyGivens : true;
    };

    // The best puzzle so far: of the level first, then the hardest step
    // nearest the level's, then the fewest givens.
    TValues best{}, bestSolution{};
    int bestHardest = -1, bestCount = cells + 1;
    bool bestOfLevel = false;
    const auto consider = [&](const TValues &puzzle, const TValues &solution, int hardest,
                              int count) {
        const bool of = ofLevel(hardest, count);
        if (bestHardest >= 0) {
            if (bestOfLevel != of) {
                if (!of)
                    return;
            } else if (hardest != bestHardest) {
                if (hardest < bestHardest)
                    return;
            } else if (count >= bestCount) {
                return;
            }
        }
        best = puzzle;
        bestSolution = solution;
        bestHardest = hardest;
        bestCount = count;
        bestOfLevel = of;
    };

    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(cells));
    const auto givensInRandomOrder = [&](const TValues &puzzle) {
        order.clear();
        for (int c = 0; c < cells; ++c)
            if (puzzle[static_cast<std::size_t>(c)] && (!symmetric || c <= cells - 1 - c))
                order.push_back(c);
        Shuffle(order);
    };

    // All givens in random order, each tried once with the level's tiers.
    const auto reduce = [&](TValues &puzzle, int &count) {
        givensInRandomOrder(puzzle);
        if (symmetric)
            return reducer.ReducePairs(puzzle, order, count, floor, top);
        return reducer.Reduce(puzzle, order, count, floor, top);
    };

    int reductions = 0;
    bool done = false;
    while (!done && reductions < reductionBudget) {
        // A full grid from random seeds. Under other rules than the
        // classic ones fewer seeds, a bounded count for each set and a
        // bounded number of sets: some block layouts have no full grid at
        // all, or one that is hard to find, and are dropped.
        TValues solution{};
        bool filled = false;
        for (int fill = 0; classic || fill < VariantFills; ++fill) {
            if (Cancelled())
                return srAborted;
            Randomize();
            TSudokuField grid = FCurrent;
            grid.Clear();
            PlaceRandomSeeds(grid, classic ? 2 * n + 2 : n);
            std::array<std::int8_t, MaxSize * MaxSize> seeds{};
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y)
                    seeds[static_cast<std::size_t>(x * MaxSize + y)] =
                        static_cast<std::int8_t>(grid.GetValue(x, y));
            if (!classic)
                counter.SetNodeLimit(VariantFillNodes);
            const TUniqueness u = counter.CountCells(seeds.data());
            if (!classic)
                counter.SetNodeLimit(0);
            if (u == unOne || u == unSeveral) {
                filled = true;
                break;
            }
        }
        if (!filled)
            break;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                solution[static_cast<std::size_t>(x * n + y)] =
                    static_cast<std::uint8_t>(counter.FirstValue(x, y));

        TValues puzzle = solution;
        int count = cells;
        if (!reduce(puzzle, count))
            return srAborted;
        ++reductions;
        int hardest = 0;
        // The whole solve of what is left decides its level; a puzzle it
        // does not finish is of no level (the reduction's shortcuts rest on
        // the order of the steps not mattering).
        const bool solved = reducer.Solvable(puzzle, top, hardest);
        if (reducer.Stopped)
            return srAborted;
        if (solved)
            consider(puzzle, solution, hardest, count);

        // "Leicht": a few cells back, then the givens tried again.
        const int steps = level == 1 ? budget.EasySteps : 0;
        for (int step = 0; step < steps && reductions < reductionBudget; ++step) {
            TValues next = puzzle;
            const int added = 1 + Random(3);
            int nextCount = count + added;
            for (int a = 0; a < added;) {
                const auto c = static_cast<std::size_t>(Random(cells));
                if (next[c] == 0) {
                    next[c] = solution[c];
                    ++a;
                    // Symmetric givens come back in pairs.
                    const auto p = static_cast<std::size_t>(cells - 1) - c;
                    if (symmetric && next[p] == 0) {
                        next[p] = solution[p];
                        ++nextCount;
                    }
                }
            }
            if (!reduce(next, nextCount))
                return srAborted;
            ++reductions;
            int nextHardest = 0;
            const bool nextSolved = reducer.Solvable(next, top, nextHardest);
            if (reducer.Stopped)
                return srAborted;
            if (nextSolved)
                consider(next, solution, nextHardest, nextCount);
            if (nextSolved && nextCount <= count) {
                puzzle = next;
                count = nextCount;
            }
        }
        done = bestOfLevel;
    }
    if (Cancelled())
        return srAborted;
    if (bestHardest < 0) {
        // No full grid under these rules (never with the classic ones).
        ClearAll();
        return srNoSolution;
    }

    SetGenerated(best, bestSolution, n);
    if (info) {
        info->HardestTier = bestHardest;
        info->Givens = bestCount;
        info->Attempts = reductions;
        info->Solves = reducer.SolveCount;
    }
    return bestOfLevel ? srSolved : srNoSolution;
}

namespace
{

// The cages of a Killer-Sudoku in the making on a full grid: the cage of
// every cell (labels, not numbered in order), turned into rules on demand.
class TKillerLayout
{
  public:
    TKillerLayout(TSizeIndex sizeIndex, const std::int8_t *grid, const TRules &start)
        : FSizeIndex(sizeIndex), FN(SizeOf(sizeIndex)), FGrid(grid)
    {
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y)
                FCage[static_cast<std::size_t>(x * MaxSize + y)] =
                    static_cast<std::uint8_t>(start.CageOf(x, y));
        FNextLabel = start.CageCount();
    }

    TRules Rules() const
    {
        std::array<int, MaxCages> renumber{};
        renumber.fill(-1);
        std::array<std::uint8_t, MaxSize * MaxSize> cages{};
        std::array<int, MaxCages> sums{};
        int count = 0;
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y) {
                const auto c = static_cast<std::size_t>(x * MaxSize + y);
                int &k = renumber[FCage[c]];
                if (k < 0)
                    k = count++;
                cages[c] = static_cast<std::uint8_t>(k);
                sums[static_cast<std::size_t>(k)] += FGrid[c];
            }
        TRules rules(FSizeIndex);
        std::string reason;
        TRules::Killer(FSizeIndex, cages, sums, count, rules, reason);
        return rules;
    }

    int Label(int c) const { return FCage[static_cast<std::size_t>(c)]; }

    // Cells and values of the cage with label K.
    int Size(int k, std::uint32_t &values) const
    {
        int size = 0;
        values = 0;
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y)
                if (FCage[static_cast<std::size_t>(x * MaxSize + y)] == k) {
                    ++size;
                    values |= 1u << FGrid[x * MaxSize + y];
                }
        return size;
    }

    void Merge(int from, int into)
    {
        for (auto &k : FCage)
            if (k == from)
                k = static_cast<std::uint8_t>(into);
    }
    void Restore(const std::array<std::uint8_t, MaxSize * MaxSize> &cages) { FCage = cages; }

    // Neighbouring cells C and D become a cage of their own (under a label
    // no cell has).
    void Pair(int c, int d)
    {
        std::array<bool, 256> used{};
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y)
                used[FCage[static_cast<std::size_t>(x * MaxSize + y)]] = true;
        int label = 0;
        while (used[static_cast<std::size_t>(label)])
            ++label;
        FCage[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(label);
        FCage[static_cast<std::size_t>(d)] = static_cast<std::uint8_t>(label);
        FNextLabel = std::max(FNextLabel, label + 1);
    }

    // Cell C leaves its cage in a pair with a neighbour D of another cage of
    // three or more cells, whose other cells stay one piece, and with
    // another value (in Grid); what is left of C's cage falls apart into
    // its pieces. False, and nothing changed, when there is no such D.
    bool PairOff(int c, const std::int8_t *grid)
    {
        const int x = c / MaxSize, y = c % MaxSize;
        const int nx[4] = {x - 1, x + 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        for (int i = 0; i < 4; ++i) {
            if (nx[i] < 0 || ny[i] < 0 || nx[i] >= FN || ny[i] >= FN)
                continue;
            const int d = nx[i] * MaxSize + ny[i];
            const int label = Label(d);
            std::uint32_t values = 0;
            if (label == Label(c) || Size(label, values) < 3 || grid[d] == grid[c])
                continue;
            const auto before = FCage;
            const int own = Label(c);
            Pair(c, d);
            if (!Connected(label)) {
                FCage = before;
                continue;
            }
            // What is left of C's cage, in pieces.
            for (int e = 0; e < FN * MaxSize; ++e)
                if (e % MaxSize < FN && Label(e) == own) {
                    SplitPieces(own);
                    break;
                }
            return true;
        }
        return false;
    }

    // A single cell C joins its smallest neighbouring cage that stays at
    // most MaxCells cells and holds no value of C's.
    void JoinSingle(int c, int maxCells)
    {
        std::uint32_t held = 0;
        if (Size(Label(c), held) != 1)
            return;
        const int x = c / MaxSize, y = c % MaxSize;
        const int nx[4] = {x - 1, x + 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        int best = -1, bestSize = maxCells;
        for (int i = 0; i < 4; ++i) {
            if (nx[i] < 0 || ny[i] < 0 || nx[i] >= FN || ny[i] >= FN)
                continue;
            const int label = Label(nx[i] * MaxSize + ny[i]);
            std::uint32_t values = 0;
            const int size = Size(label, values);
            if (size < bestSize && (values & held) == 0) {
                best = label;
                bestSize = size;
            }
        }
        if (best >= 0)
            Merge(Label(c), best);
    }

    // Whether the cage with label K is one piece (false when it has no cell).
    bool Connected(int k) const
    {
        std::array<int, MaxSize * MaxSize> stack{};
        std::array<bool, MaxSize * MaxSize> seen{};
        int top = 0, cells = 0, reached = 0;
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y)
                if (Label(x * MaxSize + y) == k) {
                    if (cells++ == 0) {
                        stack[static_cast<std::size_t>(top++)] = x * MaxSize + y;
                        seen[static_cast<std::size_t>(x * MaxSize + y)] = true;
                    }
                }
        while (top > 0) {
            const int e = stack[static_cast<std::size_t>(--top)];
            ++reached;
            const int ex = e / MaxSize, ey = e % MaxSize;
            const int nx[4] = {ex - 1, ex + 1, ex, ex};
            const int ny[4] = {ey, ey, ey - 1, ey + 1};
            for (int i = 0; i < 4; ++i) {
                if (nx[i] < 0 || ny[i] < 0 || nx[i] >= FN || ny[i] >= FN)
                    continue;
                const int f = nx[i] * MaxSize + ny[i];
                if (Label(f) == k && !seen[static_cast<std::size_t>(f)]) {
                    seen[static_cast<std::size_t>(f)] = true;
                    stack[static_cast<std::size_t>(top++)] = f;
                }
            }
        }
        return cells > 0 && reached == cells;
    }
    const std::array<std::uint8_t, MaxSize * MaxSize> &Cages() const { return FCage; }

    // Cell C leaves its cage as a cage of its own; the rest of its cage
    // falls apart into its connected pieces, each a cage.
    void Split(int c)
    {
        const int k = Label(c);
        FCage[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(FNextLabel++);
        SplitPieces(k);
    }

    // The cells with label K, each connected piece under a fresh label.
    void SplitPieces(int k)
    {
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y) {
                const int d = x * MaxSize + y;
                if (Label(d) != k)
                    continue;
                // A fresh label for the piece of D.
                const auto label = static_cast<std::uint8_t>(FNextLabel++);
                std::array<int, MaxSize * MaxSize> stack{};
                int top = 0;
                stack[static_cast<std::size_t>(top++)] = d;
                FCage[static_cast<std::size_t>(d)] = label;
                while (top > 0) {
                    const int e = stack[static_cast<std::size_t>(--top)];
                    const int ex = e / MaxSize, ey = e % MaxSize;
                    const int nx[4] = {ex - 1, ex + 1, ex, ex};
                    const int ny[4] = {ey, ey, ey - 1, ey + 1};
                    for (int i = 0; i < 4; ++i) {
                        if (nx[i] < 0 || ny[i] < 0 || nx[i] >= FN || ny[i] >= FN)
                            continue;
                        const int f = nx[i] * MaxSize + ny[i];
                        if (Label(f) == k) {
                            FCage[static_cast<std::size_t>(f)] = label;
                            stack[static_cast<std::size_t>(top++)] = f;
                        }
                    }
                }
            }
        Compact();
    }

  private:
    // Labels renumbered below the number of cages, so fresh ones stay small.
    void Compact()
    {
        std::array<int, 2 * MaxCages> renumber{};
        renumber.fill(-1);
        int count = 0;
        for (auto &k : FCage) {
            int &r = renumber[k];
            if (r < 0)
                r = count++;
            k = static_cast<std::uint8_t>(r);
        }
        FNextLabel = count;
    }

    TSizeIndex FSizeIndex;
    int FN;
    const std::int8_t *FGrid;
    std::array<std::uint8_t, MaxSize * MaxSize> FCage{};
    int FNextLabel = 0;
};

// The largest cage the merges make.
constexpr int KillerMaxCage = 6;
// Rounds of splits and of single cells joining their neighbours for one
// layout (from level 2 on no single cell may stay).
constexpr int KillerRounds = 4;

} // namespace

// A Killer-Sudoku: a random full grid and small cages on it (mostly two
// cells, some single cells and threes), with the grid's sums. Where the
// logical solver, limited to the level's tiers, is stuck on the cages alone,
// a cell it left open becomes a cage of its own (and the rest of its cage
// falls apart into its pieces) until it solves them. Then neighbouring cages
// are merged in random order, each merge kept only when the solver still
// solves the cages (which proves one solution: every step is sound), and
// never into a cage with a value twice or of more than six cells. What
// remains is minimal for those tiers; its hardest step decides whether it is
// of the level, else the next grid is drawn. Levels 0 and 1 need singles and
// combinations only; level 0 then gets givens of the grid back, at least
// KillerEasyGivens of them.
TSearchResult TSudokuFeld::GenerateKillerByTechnique(int level, TTechniqueGeneration *info)
{
    if (info)
        *info = TTechniqueGeneration{};
    ClearAll();
    if (level < 0 || level >= LevelCount)
        return srNoSolution;
    const int n = FSize;
    const int cells = n * n;
    const int top = TopTiers[level];
    const int low = LowTiers[level];
    const int easyGivens = KillerEasyGivens(FSizeIndex);
    const int layouts = KillerLayoutBudgets[FSizeIndex];

    TSolutionCounter counter(FSizeIndex);
    counter.SetCancelFlag(&FCancelled);
    counter.SetHook(GetProcessHook());
    std::array<std::int8_t, MaxSize * MaxSize> grid{};
    TValues solution{};
    TValues best{}, bestSolution{};
    TRules bestRules(FSizeIndex);
    int bestHardest = -1, bestCount = cells + 1, solves = 0;
    bool bestOfLevel = false;
    int attempt = 0;
    std::vector<int> order;
    for (; attempt < layouts && !bestOfLevel; ++attempt) {
        if (Cancelled())
            return srAborted;
        Randomize();
        TSudokuField seeds = FCurrent;
        seeds.Clear();
        PlaceRandomSeeds(seeds);
        std::array<std::int8_t, MaxSize * MaxSize> start{};
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                start[static_cast<std::size_t>(x * MaxSize + y)] =
                    static_cast<std::int8_t>(seeds.GetValue(x, y));
        const TUniqueness u = counter.CountCells(start.data());
        if (u == unUnknown && Cancelled())
            return srAborted;
        if (u != unOne && u != unSeveral)
            continue;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                const int v = counter.FirstValue(x, y);
                grid[static_cast<std::size_t>(x * MaxSize + y)] = static_cast<std::int8_t>(v);
                solution[static_cast<std::size_t>(x * n + y)] = static_cast<std::uint8_t>(v);
            }
        const auto seed = static_cast<std::uint64_t>(Random(1 << 30)) << 30 |
                          static_cast<std::uint64_t>(Random(1 << 30));
        TKillerLayout layout(FSizeIndex, grid.data(),
                             RandomKiller(FSizeIndex, grid.data(), seed, 3));
        // Givens that stand for single cells at levels 0 and 1 (none at
        // first).
        TValues base{};
        int baseCount = 0;
        int hardest = 0;
        // Whether the level's tiers solve the cages (and those givens).
        const auto solves_ = [&](TTechniqueReducer &reducer) {
            const bool solved = reducer.Solvable(base, top, hardest);
            return solved;
        };
        // The drawn single cells join a neighbouring cage where they can.
        for (int c = 0; c < cells; ++c)
            layout.JoinSingle((c / n) * MaxSize + c % n, std::min(KillerMaxCage, n));
        TRules rules = layout.Rules();
        bool solved = false, singleLeft = false;
        for (int round = 0; round < KillerRounds; ++round) {
            std::unique_ptr<TTechniqueReducer> reducer =
                std::make_unique<TTechniqueReducer>(rules, ThreadSolver(rules), FCancelled);
            solved = solves_(*reducer);
            for (int split = 0; !solved && split < cells / 4; ++split) {
                if (reducer->Stopped)
                    return srAborted;
                // A cell the solver left open, in a cage of more than one cell.
                const std::uint8_t *values = ThreadSolver(rules).Values();
                order.clear();
                for (int c = 0; c < cells; ++c) {
                    const int x = c / n, y = c % n;
                    std::uint32_t held = 0;
                    if (values[c] == 0 && layout.Size(layout.Label(x * MaxSize + y), held) > 1)
                        order.push_back(x * MaxSize + y);
                }
                if (order.empty())
                    break;
                const int cut =
                    order[static_cast<std::size_t>(Random(static_cast<int>(order.size())))];
                // Rather a pair with a neighbour of a cage of three or more cells
                // than a single cell.
                if (!layout.PairOff(cut, grid.data()))
                    layout.Split(cut);
                solves += reducer->SolveCount;
                rules = layout.Rules();
                reducer =
                    std::make_unique<TTechniqueReducer>(rules, ThreadSolver(rules), FCancelled);
                solved = solves_(*reducer);
            }
            solves += reducer->SolveCount;
            if (reducer->Stopped)
                return srAborted;
            if (!solved)
                break;
            // Single cells: each merged into a neighbouring cage (the smallest
            // first) while the solver still solves; at levels 0 and 1 one that
            // no merge keeps solved becomes a given, in the neighbouring cage.
            // From level 2 on a layout that keeps a single cell is dropped.
            singleLeft = false;
            for (int c = 0; c < cells; ++c) {
                const int x = c / n, y = c % n;
                std::uint32_t held = 0;
                if (layout.Size(layout.Label(x * MaxSize + y), held) != 1)
                    continue;
                const int nx[4] = {x - 1, x + 1, x, x};
                const int ny[4] = {y, y, y - 1, y + 1};
                std::array<std::pair<int, int>, 4> near{}; // size, label
                int nearCount = 0;
                for (int i = 0; i < 4; ++i) {
                    if (nx[i] < 0 || ny[i] < 0 || nx[i] >= n || ny[i] >= n)
                        continue;
                    const int label = layout.Label(nx[i] * MaxSize + ny[i]);
                    std::uint32_t values = 0;
                    const int size = layout.Size(label, values);
                    if (size + 1 > std::min(KillerMaxCage, n) || (values & held) != 0)
                        continue;
                    near[static_cast<std::size_t>(nearCount++)] = {size, label};
                }
                for (int i = 1; i < nearCount; ++i)
                    for (int j = i; j > 0 && near[static_cast<std::size_t>(j)] <
                                                 near[static_cast<std::size_t>(j - 1)];
                         --j)
                        std::swap(near[static_cast<std::size_t>(j)],
                                  near[static_cast<std::size_t>(j - 1)]);
                bool merged = false;
                for (int i = 0; i < nearCount && !merged; ++i) {
                    const auto before = layout.Cages();
                    layout.Merge(layout.Label(x * MaxSize + y),
                                 near[static_cast<std::size_t>(i)].second);
                    rules = layout.Rules();
                    TTechniqueReducer trial(rules, ThreadSolver(rules), FCancelled);
                    merged = solves_(trial);
                    solves += trial.SolveCount;
                    if (trial.Stopped)
                        return srAborted;
                    if (!merged)
                        layout.Restore(before);
                }
                // Else a pair with a neighbour taken from a cage of three or
                // more cells that stays in one piece.
                for (int i = 0; i < 4 && !merged; ++i) {
                    if (nx[i] < 0 || ny[i] < 0 || nx[i] >= n || ny[i] >= n)
                        continue;
                    const int a = nx[i] * MaxSize + ny[i];
                    const int label = layout.Label(a);
                    std::uint32_t values = 0;
                    if (layout.Size(label, values) < 3 ||
                        grid[static_cast<std::size_t>(a)] ==
                            grid[static_cast<std::size_t>(x * MaxSize + y)])
                        continue;
                    const auto before = layout.Cages();
                    layout.Pair(x * MaxSize + y, a);
                    if (layout.Connected(label)) {
                        rules = layout.Rules();
                        TTechniqueReducer trial(rules, ThreadSolver(rules), FCancelled);
                        merged = solves_(trial);
                        solves += trial.SolveCount;
                        if (trial.Stopped)
                            return srAborted;
                    }
                    if (!merged)
                        layout.Restore(before);
                }
                if (merged)
                    continue;
                if (level > 1 || nearCount == 0) {
                    singleLeft = level > 1;
                    // In the last round a single cell left drops the layout:
                    // the other single cells need no more solves.
                    if (singleLeft && round + 1 == KillerRounds)
                        break;
                    continue;
                }
                base[static_cast<std::size_t>(c)] = solution[static_cast<std::size_t>(c)];
                ++baseCount;
                layout.Merge(layout.Label(x * MaxSize + y), near[0].second);
            }
            if (!singleLeft)
                break;
            // The single cells that no move keeps solved join a neighbouring
            // cage anyway, and the splits start again.
            for (int c = 0; c < cells; ++c)
                layout.JoinSingle((c / n) * MaxSize + c % n, std::min(KillerMaxCage, n));
            rules = layout.Rules();
        }
        if (!solved || singleLeft)
            continue;
        rules = layout.Rules();
        {
            TTechniqueReducer check(rules, ThreadSolver(rules), FCancelled);
            solved = solves_(check);
            solves += check.SolveCount;
            if (check.Stopped)
                return srAborted;
            if (!solved)
                continue;
        }
        // Merges of neighbouring cages, each tried once in random order.
        order.clear();
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                const int c = x * MaxSize + y;
                if (x + 1 < n)
                    order.push_back(c * 2);
                if (y + 1 < n)
                    order.push_back(c * 2 + 1);
            }
        Shuffle(order);
        int lastHardest = hardest;
        for (const int pair : order) {
            const int c = pair / 2;
            const int d = pair % 2 == 0 ? c + MaxSize : c + 1;
            const int a = layout.Label(c), b = layout.Label(d);
            if (a == b)
                continue;
            std::uint32_t va = 0, vb = 0;
            const int sa = layout.Size(a, va), sb = layout.Size(b, vb);
            if (sa + sb > std::min(KillerMaxCage, n) || (va & vb) != 0)
                continue;
            const auto before = layout.Cages();
            layout.Merge(b, a);
            rules = layout.Rules();
            TTechniqueReducer trial(rules, ThreadSolver(rules), FCancelled);
            const bool still = solves_(trial);
            solves += trial.SolveCount;
            if (trial.Stopped)
                return srAborted;
            if (still)
                lastHardest = hardest;
            else
                layout.Restore(before);
        }
        rules = layout.Rules();
        hardest = lastHardest;
        TValues puzzle = base;
        int count = baseCount;
        if (level == 0) {
            // Givens of the grid back: taken away while singles and
            // combinations still solve the rest, down to the floor.
            TTechniqueReducer givens(rules, ThreadSolver(rules), FCancelled);
            puzzle = solution;
            count = cells;
            order.clear();
            for (int c = 0; c < cells; ++c)
                order.push_back(c);
            Shuffle(order);
            if (!givens.Reduce(puzzle, order, count, easyGivens, top))
                return srAborted;
            if (!givens.Solvable(puzzle, top, hardest))
                continue;
            solves += givens.SolveCount;
        }
        const bool of = hardest >= low && hardest <= top &&
                        (level == 0   ? count >= easyGivens
                         : level == 1 ? count < easyGivens
                                      : true);
        // The nearest so far: of the level, else the hardest step nearest.
        if (bestHardest < 0 || (of && !bestOfLevel) ||
            (of == bestOfLevel &&
             (hardest > bestHardest || (hardest == bestHardest && count < bestCount)))) {
            best = puzzle;
            bestSolution = solution;
            bestRules = rules;
            bestHardest = hardest;
            bestCount = count;
            bestOfLevel = of;
        }
    }
    if (Cancelled())
        return srAborted;
    if (bestHardest < 0) {
        ClearAll();
        return srNoSolution;
    }
    SetRules(bestRules);
    SetGenerated(best, bestSolution, n);
    if (info) {
        info->HardestTier = bestHardest;
        info->Givens = bestCount;
        info->Attempts = attempt;
        info->Solves = solves;
    }
    return bestOfLevel ? srSolved : srNoSolution;
}
