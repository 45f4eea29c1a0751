// Generation of puzzles with exactly one solution.
//
// A completed grid comes from the same start as Generate: random seeds,
// completed by the solution search. Givens are then taken from that
// completion until the count says one (a cell in which two completions differ
// is added each time), and taken away again in random order while the count
// stays at one, down to the wanted count.
#include "ProcessHook.h"
#include "Random.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"

#include <vector>

TSearchResult TSudokuFeld::GenerateUnique(int givenCount)
{
    TSolutionCounter counter(FSizeIndex);
    counter.SetCancelFlag(&FCancelled);
    counter.SetHook(GetProcessHook());
    for (;;) {
        if (Cancelled())
            return srAborted;
        ClearAll();
        Randomize();
        const int seeds = 2 * FSize + 2;
        for (int placed = 0; placed < seeds;) {
            const int x = Random(FSize);
            const int y = Random(FSize);
            const int v = Random(FSize) + 1;
            if (FCurrent.GetValue(x, y) == 0 && FCurrent.IsAllowed(x, y, v)) {
                FCurrent.SetValue(x, y, v);
                ++placed;
            }
        }
        FGivens = FCurrent;
        if (CountSolutions() != srSolved) {
            if (Cancelled())
                return srAborted;
            continue;
        }
        // Up to one solution: add cells where two completions differ.
        FGivens.Clear();
        while (FGivens.FilledCount() < givenCount)
            AddRandomGiven();
        TUniqueness u = counter.Count(FGivens);
        while (u == unSeveral) {
            std::vector<std::pair<int, int>> differing;
            for (int x = 0; x < FSize; ++x)
                for (int y = 0; y < FSize; ++y)
                    if (counter.FirstValue(x, y) != counter.SecondValue(x, y))
                        differing.emplace_back(x, y);
            const auto [x, y] =
                differing[static_cast<std::size_t>(Random(static_cast<int>(differing.size())))];
            FGivens.SetValue(x, y, FSolution.GetValue(x, y));
            u = counter.Count(FGivens);
        }
        if (u != unOne) {
            if (Cancelled())
                return srAborted;
            continue;
        }
        // Down again in random order while the solution stays unique.
        std::vector<std::pair<int, int>> cells;
        for (int x = 0; x < FSize; ++x)
            for (int y = 0; y < FSize; ++y)
                if (FGivens.GetValue(x, y) != 0)
                    cells.emplace_back(x, y);
        for (std::size_t i = cells.size(); i > 1; --i)
            std::swap(cells[i - 1], cells[static_cast<std::size_t>(Random(static_cast<int>(i)))]);
        for (const auto &[x, y] : cells) {
            if (FGivens.FilledCount() <= givenCount)
                break;
            const int v = FGivens.GetValue(x, y);
            FGivens.SetValue(x, y, 0);
            const TUniqueness r = counter.Count(FGivens);
            if (r == unUnknown && Cancelled())
                return srAborted;
            if (r != unOne)
                FGivens.SetValue(x, y, v);
        }
        break;
    }
    FGivens.RecomputeCandidates();
    FCurrent = FGivens;
    return srSolved;
}
