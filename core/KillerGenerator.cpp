// SPDX-License-Identifier: GPL-3.0-or-later
// Generation of Killer-Sudokus by the techniques they need (the levels of
// TechniqueGenerator.h): cages drawn on a full grid, split and merged while
// the logical solver, limited to the level's tiers, still solves them.
#include "LogicSolver.h"
#include "ProcessHook.h"
#include "Random.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"
#include "TechniqueGenerator.h"
#include "TechniqueReducer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using namespace TechniqueGeneration;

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
        for (const int d : Neighbours(c)) {
            if (d < 0)
                continue;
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

    // Cell C (in a cage of two or more cells) leaves its cage in a pair
    // without a new single cell: a pair with a neighbour of its own cage or
    // of another (of another value in Grid), every cage left over falling
    // apart into its pieces; where that leaves one piece of a single cell,
    // that cell pairs with a neighbour of its own. One of those moves at
    // random; false, and nothing changed, when there is none.
    bool CutClean(int c, const std::int8_t *grid)
    {
        const auto before = FCage;
        const int nextBefore = FNextLabel;
        const int singles = Singles(nullptr);
        // Moves as up to two pairs of cells (-1: none).
        std::array<std::array<int, 4>, 16> moves{};
        int count = 0;
        const auto undo = [&] {
            FCage = before;
            FNextLabel = nextBefore;
        };
        for (const int d : Neighbours(c)) {
            if (d < 0 || grid[d] == grid[c])
                continue;
            Pair(c, d);
            Repiece();
            int single = -1;
            const int now = Singles(&single);
            if (now == singles && count < static_cast<int>(moves.size()))
                moves[static_cast<std::size_t>(count++)] = {c, d, -1, -1};
            if (now == singles + 1)
                for (const int f : Neighbours(single)) {
                    if (f < 0 || f == c || f == d || grid[f] == grid[single])
                        continue;
                    const auto paired = FCage;
                    Pair(single, f);
                    Repiece();
                    if (Singles(nullptr) == singles && count < static_cast<int>(moves.size()))
                        moves[static_cast<std::size_t>(count++)] = {c, d, single, f};
                    FCage = paired;
                }
            undo();
        }
        if (count == 0)
            return false;
        const auto &move = moves[static_cast<std::size_t>(Random(count))];
        Pair(move[0], move[1]);
        if (move[2] >= 0)
            Pair(move[2], move[3]);
        Repiece();
        return true;
    }

    // The four neighbours of cell C (-1 beyond the edge).
    std::array<int, 4> Neighbours(int c) const
    {
        const int x = c / MaxSize, y = c % MaxSize;
        return {x > 0 ? c - MaxSize : -1, x + 1 < FN ? c + MaxSize : -1, y > 0 ? c - 1 : -1,
                y + 1 < FN ? c + 1 : -1};
    }

    // The number of cages of a single cell, and one of them in Single.
    int Singles(int *single) const
    {
        std::array<int, 256> size{};
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y)
                ++size[FCage[static_cast<std::size_t>(x * MaxSize + y)]];
        int count = 0;
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y)
                if (size[FCage[static_cast<std::size_t>(x * MaxSize + y)]] == 1) {
                    ++count;
                    if (single)
                        *single = x * MaxSize + y;
                }
        return count;
    }

    // Every cage that lies in several pieces falls apart into them.
    void Repiece()
    {
        std::array<std::uint8_t, MaxSize * MaxSize> pieces{};
        std::array<bool, MaxSize * MaxSize> done{};
        std::array<int, MaxSize * MaxSize> stack{};
        int label = 0;
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y) {
                const int d = x * MaxSize + y;
                if (done[static_cast<std::size_t>(d)])
                    continue;
                const int k = Label(d);
                int top = 0;
                stack[static_cast<std::size_t>(top++)] = d;
                done[static_cast<std::size_t>(d)] = true;
                while (top > 0) {
                    const int e = stack[static_cast<std::size_t>(--top)];
                    pieces[static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(label);
                    for (const int f : Neighbours(e))
                        if (f >= 0 && !done[static_cast<std::size_t>(f)] && Label(f) == k) {
                            done[static_cast<std::size_t>(f)] = true;
                            stack[static_cast<std::size_t>(top++)] = f;
                        }
                }
                ++label;
            }
        FCage = pieces;
        FNextLabel = label;
    }

    // A single cell C joins its smallest neighbouring cage that stays at
    // most MaxCells cells and holds no value of C's.
    void JoinSingle(int c, int maxCells)
    {
        std::uint32_t held = 0;
        if (Size(Label(c), held) != 1)
            return;
        int best = -1, bestSize = maxCells;
        for (const int d : Neighbours(c)) {
            if (d < 0)
                continue;
            const int label = Label(d);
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
            for (const int f : Neighbours(e)) {
                if (f >= 0 && Label(f) == k && !seen[static_cast<std::size_t>(f)]) {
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
                    for (const int f : Neighbours(e)) {
                        if (f >= 0 && Label(f) == k) {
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
// a cell it left open leaves its cage until it solves them: from level 2 on
// in a pair that leaves no single cell behind (CutClean) where there is one,
// else in a pair with a neighbour of a larger cage, else alone (the rest of
// its cage falling apart into its pieces). A layout still unsolved after
// N * N / 4 cuts is dropped: they are cheap, and the layouts the pairs
// solve are the harder ones. Then neighbouring cages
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
        // Whether the level's tiers solve the layout as it stands now (its
        // rules made anew); Aborted when the document was cancelled.
        bool aborted = false;
        const auto solvesLayout = [&] {
            rules = layout.Rules();
            TTechniqueReducer trial(rules, ThreadSolver(rules), FCancelled);
            const bool solved = solves_(trial);
            solves += trial.SolveCount;
            aborted = trial.Stopped;
            return solved;
        };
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
                // Rather a cut that leaves no single cell, else a pair with a
                // neighbour of a cage of three or more cells, than a single
                // cell.
                if ((level < 2 || !layout.CutClean(cut, grid.data())) &&
                    !layout.PairOff(cut, grid.data()))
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
                const std::array<int, 4> neighbours = layout.Neighbours(x * MaxSize + y);
                std::array<std::pair<int, int>, 4> near{}; // size, label
                int nearCount = 0;
                for (const int a : neighbours) {
                    if (a < 0)
                        continue;
                    const int label = layout.Label(a);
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
                    merged = solvesLayout();
                    if (aborted)
                        return srAborted;
                    if (!merged)
                        layout.Restore(before);
                }
                // Else a pair with a neighbour taken from a cage of three or
                // more cells that stays in one piece.
                for (const int a : neighbours) {
                    if (merged)
                        break;
                    if (a < 0)
                        continue;
                    const int label = layout.Label(a);
                    std::uint32_t values = 0;
                    if (layout.Size(label, values) < 3 ||
                        grid[static_cast<std::size_t>(a)] ==
                            grid[static_cast<std::size_t>(x * MaxSize + y)])
                        continue;
                    const auto before = layout.Cages();
                    layout.Pair(x * MaxSize + y, a);
                    if (layout.Connected(label)) {
                        merged = solvesLayout();
                        if (aborted)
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
        solved = solvesLayout();
        if (aborted)
            return srAborted;
        if (!solved)
            continue;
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
            const bool still = solvesLayout();
            if (aborted)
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
