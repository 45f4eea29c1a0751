// SPDX-License-Identifier: GPL-3.0-or-later
// The optimised grid and search against the plain transcription in
// reference/: every deduction step, candidate set, node count and solution
// must agree, on public puzzle sets, generated puzzles and random grids.
#include "Random.h"
#include "TestUtil.h"
#include "reference/ReferenceSearch.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

TReferenceField ReferenceFrom(const TSudokuField &g)
{
    // Copies only non-zero cells into a cleared reference of the same box shape, so the reference
    // builds its candidates itself through SetValue.
    TReferenceField r(g.BoxWidth(), g.BoxHeight());
    r.Clear();
    for (int x = 0; x < g.Size(); ++x)
        for (int y = 0; y < g.Size(); ++y)
            if (g.GetValue(x, y))
                r.SetValue(x, y, g.GetValue(x, y));
    return r;
}

// Values equal everywhere; candidates and counts equal in every empty cell.
::testing::AssertionResult SameGrid(const TSudokuField &g, const TReferenceField &r)
{
    // Compares values and candidate sets in every cell, but candidate counts only where the cell
    // is empty. It then compares fullness, dead cells and the filled count.
    for (int x = 0; x < g.Size(); ++x)
        for (int y = 0; y < g.Size(); ++y) {
            if (g.GetValue(x, y) != r.GetValue(x, y))
                return ::testing::AssertionFailure() << "value at " << x << "," << y;
            if (g.GetCandidates(x, y) != r.GetCandidates(x, y))
                return ::testing::AssertionFailure() << "candidates at " << x << "," << y;
            if (g.GetValue(x, y) == 0 && g.GetCandidateCount(x, y) != r.GetCandidateCount(x, y))
                return ::testing::AssertionFailure() << "count at " << x << "," << y;
        }
    if (g.IsFull() != r.IsFull() || g.HasDeadCell() != r.HasDeadCell() ||
        g.FilledCount() != r.FilledCount())
        return ::testing::AssertionFailure() << "summary differs";
    return ::testing::AssertionSuccess();
}

void CompareCount(TSizeIndex size, const std::string &text, const std::string &what)
{
    TSudokuFeld doc(size);
    // The text becomes both current and givens before the search, so both solvers start from the
    // same grid.
    doc.SetFromText(text);
    doc.TakeCurrentAsGivens();
    TReferenceSearch ref(ReferenceFrom(doc.Current()));
    // The cast requires the TSearchResult values to line up with the integers the reference
    // returns. Equal node counts mean both searches took the same branches.
    const TSearchResult r = doc.CountSolutions();
    const int expected = ref.CountSolutions();
    ASSERT_EQ(static_cast<int>(r), expected) << what;
    ASSERT_EQ(doc.NodeCount(), ref.NodeCount) << what;
    ASSERT_TRUE(SameGrid(doc.Current(), ref.Current)) << what;
    // The solutions are compared only when exactly one solution was found.
    if (r == srSolved) {
        ASSERT_TRUE(SameGrid(doc.Solution(), *ref.Solution)) << what;
    }
}

// Runs each deduction step on both grids, comparing results and grids.
void CompareSteps(TSudokuField g, const std::string &what)
{
    TReferenceField r = ReferenceFrom(g);
    for (int round = 0; round < 30; ++round) {
        ASSERT_EQ(g.ApplySingles(), r.ApplySingles()) << what << " singles " << round;
        ASSERT_TRUE(SameGrid(g, r)) << what << " singles " << round;
        ASSERT_EQ(g.ApplyLockedCandidates(), r.ApplyLockedCandidates()) << what;
        ASSERT_TRUE(SameGrid(g, r)) << what << " locked " << round;
        ASSERT_EQ(g.ApplyNakedPairs(), r.ApplyNakedPairs()) << what;
        ASSERT_TRUE(SameGrid(g, r)) << what << " pairs " << round;
    }
}

} // namespace

TEST(Differential, PublicSets)
{
    struct Set {
        const char *name;
        TSizeIndex size;
    } sets[] = {{"9x9-top95.txt", 0},
                {"9x9-hardest1106.txt", 0},
                {"9x9-17clue.txt", 0},
                {"9x9-tdoku-nosolution.txt", 0},
                {"9x9-tdoku-multisolution.txt", 0},
                {"12x12-solo-unreasonable.txt", 1},
                {"12x12-solo-extreme.txt", 1},
                {"16x16-solo-extreme.txt", 2},
                {"16x16-vu100.txt", 2}};
    for (const auto &set : sets) {
        const auto lines = ReadLines(set.name, 120);
        // An empty list would make the set pass without testing anything, so it stops the test
        // instead.
        ASSERT_FALSE(lines.empty()) << set.name;
        for (std::size_t i = 0; i < lines.size(); ++i)
            CompareCount(set.size, lines[i], std::string(set.name) + " " + std::to_string(i));
    }
}

// Sparse random givens (legal and not) reach every branch of the search:
// contradictions, node limits, several solutions.
TEST(Differential, RandomGivens)
{
    // A fixed seed keeps the random cases the same on every run.
    std::mt19937 rng(12345);
    for (TSizeIndex size = 0; size < SizeCount; ++size) {
        const int n = SizeOf(size);
        // 16 x 16 gets 12 rounds instead of 80.
        const int rounds = size == 2 ? 12 : 80;
        for (int round = 0; round < rounds; ++round) {
            std::string text(static_cast<std::size_t>(n * n), '_');
            // Draws the number of tries from 0 to n * n / 3 - 1, so 0 to 26 at 9 x 9.
            const int clues = static_cast<int>(rng() % static_cast<unsigned>(n * n / 3));
            // Every third round skips the IsAllowed check, so clashing givens occur and the search
            // meets contradictions.
            const bool legal = round % 3 != 0;
            TSudokuField g(BoxWidths[size], BoxHeights[size]);
            g.Clear();
            for (int c = 0; c < clues; ++c) {
                const int x = static_cast<int>(rng() % static_cast<unsigned>(n));
                const int y = static_cast<int>(rng() % static_cast<unsigned>(n));
                const int v = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
                // Occupied cells are skipped, so fewer givens than clues can be placed.
                if (g.GetValue(x, y) || (legal && !g.IsAllowed(x, y, v)))
                    continue;
                g.SetValue(x, y, v);
                // The text is column by column (x * n + y), with 'A' for 1 and '_' for empty.
                text[static_cast<std::size_t>(x * n + y)] = static_cast<char>('A' + v - 1);
            }
            CompareCount(size, text,
                         "random " + std::to_string(size) + "/" + std::to_string(round));
            CompareSteps(g, "steps " + std::to_string(size) + "/" + std::to_string(round));
        }
    }
}

TEST(Differential, GeneratedPuzzlesAndValueChanges)
{
    SetRandomSeed(777);
    std::mt19937 rng(99);
    for (TSizeIndex size = 0; size < SizeCount; ++size)
        for (int level = 0; level < LevelCount; ++level) {
            TSudokuFeld doc(size);
            // The result of Generate is not checked; any grid it leaves is still compared.
            doc.Generate(GivenCounts[size][level]);
            CompareCount(size, doc.GetAsText(), "generated");
            // Random edits (fill, replace, clear) keep both grids in step.
            TSudokuField g = doc.Current();
            TReferenceField r = ReferenceFrom(g);
            const int n = doc.FSize;
            for (int step = 0; step < 60; ++step) {
                const int x = static_cast<int>(rng() % static_cast<unsigned>(n));
                const int y = static_cast<int>(rng() % static_cast<unsigned>(n));
                // v ranges over 0 to n; 0 clears the cell, so edits fill, replace and clear.
                const int v = static_cast<int>(rng() % static_cast<unsigned>(n + 1));
                g.SetValue(x, y, v);
                r.SetValue(x, y, v);
                ASSERT_TRUE(SameGrid(g, r)) << "edit " << step;
            }
            CompareSteps(g, "after edits");
        }
    ClearRandomSeed();
}
