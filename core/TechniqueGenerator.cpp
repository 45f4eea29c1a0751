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
#include "TechniqueReducer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace
{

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
// A Puzzle-Sudoku's layout gets this share of the budget before the next
// layout is drawn.
constexpr int JigsawLayoutShares = 4;
// Under other rules: sets of seeds tried for a full grid, and the count's
// bound for each.
constexpr int VariantFills = 12;
constexpr long long VariantFillNodes = 3000;

} // namespace

namespace TechniqueGeneration
{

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

} // namespace TechniqueGeneration

using namespace TechniqueGeneration;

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
