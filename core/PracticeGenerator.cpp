// SPDX-License-Identifier: GPL-3.0-or-later
// Practice puzzles for one technique (PracticeGenerator.h).
#include "PracticeGenerator.h"

#include "Random.h"
#include "SolutionCounter.h"
#include "SolutionPath.h"
#include "SudokuFeld.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace
{

// The solver's order of the techniques up to tier 5, the cages' among
// them, as it tries them (easiest first).
const std::vector<TTechnique> &PracticeOrder()
{
    static const std::vector<TTechnique> order = [] {
        std::vector<TTechnique> list;
        for (const TTechnique t : KillerSearchOrder())
            if (TierOf(t) <= 5)
                list.push_back(t);
        return list;
    }();
    return order;
}

bool IsCageTechnique(TTechnique t)
{
    return static_cast<int>(t) >= ClassicTechniqueCount;
}

using TClock = std::chrono::steady_clock;

// A full grid under Rules (classic or X-Sudoku): random values, each
// allowed where it stands, completed by the counter. False when cancelled.
bool FillGrid(const TRules &rules, TSolutionCounter &counter, std::vector<std::uint8_t> &solution,
              const std::atomic<bool> *cancel)
{
    const int n = rules.Size();
    for (;;) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return false;
        std::array<std::int8_t, MaxSize * MaxSize> cells{};
        for (int placed = 0, tries = 0; placed < 2 * n + 2 && tries < 50 * n; ++tries) {
            const int x = Random(n);
            const int y = Random(n);
            const int v = 1 + Random(n);
            if (cells[static_cast<std::size_t>(x * MaxSize + y)] != 0)
                continue;
            bool allowed = true;
            for (int cx = 0; cx < n && allowed; ++cx)
                for (int cy = 0; cy < n && allowed; ++cy)
                    allowed = cells[static_cast<std::size_t>(cx * MaxSize + cy)] != v ||
                              !rules.SeeEachOther(x, y, cx, cy);
            if (!allowed)
                continue;
            cells[static_cast<std::size_t>(x * MaxSize + y)] = static_cast<std::int8_t>(v);
            ++placed;
        }
        const TUniqueness found = counter.CountCells(cells.data());
        if (found != unOne && found != unSeveral)
            continue;
        solution.assign(static_cast<std::size_t>(n * n), 0);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                solution[static_cast<std::size_t>(x * n + y)] =
                    static_cast<std::uint8_t>(counter.FirstValue(x, y));
        return true;
    }
}

// Whether the tiers below T's and T solve Values; with Ordered, also the
// techniques of T's tier the solver tries before T, in its order. (Without
// them, a pass makes puzzles that need T rather than an easier technique
// of its tier, but T may then be passed over by the solver, which finds
// one of those first: a hidden triple is often a naked subset seen from
// the other cells. The passes take turns.)
class TPracticeSolver
{
  public:
    TPracticeSolver(const TRules &rules, TTechnique t) : FSolver(rules), FTier(TierOf(t))
    {
        const int rank = TechniqueRank(t);
        for (const TTechnique u : PracticeOrder())
            if (TierOf(u) == FTier && TechniqueRank(u) <= rank &&
                (rules.HasCages() || !IsCageTechnique(u)))
                FSameTier.push_back(u);
    }

    bool Ordered = true;

    // Known: a cell whose value was just taken from a solvable puzzle; up
    // to tier 4 the answer is yes once the solver has placed it again
    // (what those tiers solve does not depend on the order of the steps).
    bool Solvable(const std::uint8_t *values, int known)
    {
        if (!FSolver.Load(values))
            return false;
        for (;;) {
            if (FSolver.IsSolved())
                return true;
            if (known >= 0 && FTier <= 4 && FSolver.Values()[known] != 0)
                return true;
            if (FTier > 1 && FSolver.FindStep(FTier - 1, FStep)) {
                FSolver.Apply(FStep);
                continue;
            }
            if (FSolver.Contradiction())
                return false;
            bool found = false;
            for (std::size_t i = Ordered ? 0 : FSameTier.size() - 1; i < FSameTier.size(); ++i)
                if (FSolver.FindTechnique(FSameTier[i], FStep)) {
                    found = true;
                    break;
                }
            if (!found)
                return false;
            FSolver.Apply(FStep);
        }
    }

  private:
    TLogicSolver FSolver;
    int FTier;
    std::vector<TTechnique> FSameTier; // T last
    TLogicStep FStep;
};

} // namespace

int TechniqueRank(TTechnique t)
{
    const std::vector<TTechnique> &order = PracticeOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == t)
            return TierOf(t) * 64 + static_cast<int>(i);
    return TierOf(t) * 64 + static_cast<int>(t);
}

std::vector<TTechnique> PracticeTechniques(bool cages)
{
    std::vector<TTechnique> list;
    for (const TTechnique t : PracticeOrder())
        if (cages || !IsCageTechnique(t))
            list.push_back(t);
    std::stable_sort(list.begin(), list.end(), [](TTechnique a, TTechnique b) {
        return TechniqueRank(a) < TechniqueRank(b);
    });
    return list;
}

bool IsPracticeTechnique(TTechnique t, bool cages)
{
    const auto list = PracticeTechniques(cages);
    return std::find(list.begin(), list.end(), t) != list.end();
}

bool TechniqueFromKey(const std::string &key, TTechnique &t)
{
    for (int i = 0; i < TechniqueCount; ++i)
        if (key == TechniqueKey(static_cast<TTechnique>(i))) {
            t = static_cast<TTechnique>(i);
            return true;
        }
    return false;
}

bool HardestStep(const TRules &rules, const std::uint8_t *values, TTechnique &hardest)
{
    const TSolutionPath path = FindSolutionPath(rules, values, true, nullptr);
    if (path.End != TSolutionPath::TEnd::Solved)
        return false;
    int best = -1;
    hardest = TTechnique::FullHouse;
    for (const TPathEntry &e : path.Entries) {
        const int rank = TechniqueRank(e.Step.Technique);
        if (rank > best) {
            best = rank;
            hardest = e.Step.Technique;
        }
    }
    return true;
}

TPracticePuzzle GeneratePractice(TVariant variant, TSizeIndex sizeIndex, TTechnique t,
                                 const TPracticeOptions &options)
{
    const TRules rules = variant == TVariant::X ? TRules::XSudoku(sizeIndex) : TRules(sizeIndex);
    TPracticePuzzle best;
    best.Rules = rules;
    bool haveBest = false;
    const int n = rules.Size();
    const bool drawn = variant == TVariant::Jigsaw || variant == TVariant::Killer;
    const auto start = TClock::now();
    // The bound; a puzzle of an easier tier than T's may take up to three
    // times as long to be bettered.
    const auto spent = [&](int pass) {
        const long long used =
            options.PassBound > 0
                ? pass
                : std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - start)
                      .count();
        const long long bound = options.PassBound > 0 ? options.PassBound : options.TimeBoundMs;
        return used >= bound && (TierOf(best.Hardest) == TierOf(t) || used >= 3 * bound);
    };
    const auto cancelled = [&] {
        return options.Cancel && options.Cancel->load(std::memory_order_relaxed);
    };
    TSolutionCounter counter(rules);
    counter.SetCancelFlag(options.Cancel);
    std::unique_ptr<TPracticeSolver> solver;
    if (!drawn)
        solver = std::make_unique<TPracticeSolver>(rules, t);
    std::vector<std::uint8_t> solution;
    for (int pass = 1;; ++pass) {
        if (cancelled()) {
            best.Cancelled = !haveBest;
            return best;
        }
        if (haveBest && spent(pass))
            return best;
        TRules passRules = rules;
        if (drawn) {
            // A new layout with a full grid: the solution of a puzzle
            // under it. A Killer-Sudoku's cages decide much of what it
            // needs: they come from a puzzle of the level of T's tier (the
            // cages of the easiest level need no more than their sums).
            TSudokuFeld doc(sizeIndex);
            const int tier = TierOf(t);
            const int level = variant != TVariant::Killer ? 0
                              : tier == 1                 ? 0
                              : tier <= 3                 ? 2
                                                          : tier - 1;
            if (doc.GenerateVariantByTechnique(variant, level) == srAborted)
                continue;
            passRules = doc.Rules();
            solution.assign(static_cast<std::size_t>(n * n), 0);
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y)
                    solution[static_cast<std::size_t>(x * n + y)] =
                        static_cast<std::uint8_t>(doc.Solution().GetValue(x, y));
            solver = std::make_unique<TPracticeSolver>(passRules, t);
        } else if (!FillGrid(rules, counter, solution, options.Cancel)) {
            continue;
        }
        solver->Ordered = pass % 2 == 1;
        std::vector<std::uint8_t> values = solution;
        std::vector<int> order(static_cast<std::size_t>(n * n));
        for (int i = 0; i < n * n; ++i)
            order[static_cast<std::size_t>(i)] = i;
        Shuffle(order);
        for (const int cell : order) {
            if (cancelled())
                break;
            const auto c = static_cast<std::size_t>(cell);
            const std::uint8_t v = values[c];
            values[c] = 0;
            if (!solver->Solvable(values.data(), cell))
                values[c] = v;
        }
        if (cancelled())
            continue;
        TTechnique hardest{};
        if (!HardestStep(passRules, values.data(), hardest))
            continue;
        const bool sameTier = TierOf(hardest) == TierOf(t);
        if (hardest == t || !haveBest || (sameTier && TierOf(best.Hardest) != TierOf(t))) {
            best.Found = hardest == t;
            best.Hardest = hardest;
            best.HardestTier = TierOf(hardest);
            best.Rules = passRules;
            best.Givens = values;
            best.Solution = solution;
            haveBest = true;
        }
        best.Passes = pass;
        if (best.Found)
            return best;
    }
}
