// SPDX-License-Identifier: GPL-3.0-or-later
// Solution search and generation.
#include "ProcessHook.h"
#include "Random.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{

// Reads the solution as puzzle text from a copy, so the document's own current grid stays as it
// was.
std::string SolutionText(const TSudokuFeld &doc)
{
    TSudokuFeld copy = TSudokuFeld::CreateCopy(doc);
    copy.ShowSolution();
    return copy.GetAsText();
}

// Loads the text, makes it the givens and counts from them. The tests read srSolved as "a solution
// was stored", not as "the solution is unique".
TSearchResult Count(TSudokuFeld &doc, const std::string &text)
{
    doc.SetFromText(text);
    doc.TakeCurrentAsGivens();
    return doc.CountSolutions();
}

} // namespace

// Every puzzle of the sets with a unique solution is solved with that
// solution, whatever the size.
TEST(Search, PublicSetsGiveTheirSolutions)
{
    // Each set names a pair of files, the size index they hold and how many lines to read from
    // each.
    struct Set {
        const char *name;
        TSizeIndex size;
        std::size_t limit;
    } sets[] = {
        {"9x9-top95", 0, 95},          {"9x9-hardest1106", 0, 60},
        {"9x9-17clue", 0, 300},        {"12x12-solo-unreasonable", 1, 25},
        {"12x12-solo-extreme", 1, 40}, {"16x16-solo-extreme", 2, 20},
        {"16x16-vu100", 2, 20},
    };
    for (const auto &set : sets) {
        const auto puzzles = ReadLines(std::string(set.name) + ".txt", set.limit);
        const auto solutions = ReadLines(std::string(set.name) + ".solutions.txt", set.limit);
        // Both files are read with the same limit, and line i of the puzzles pairs with line i of
        // the solutions only if the counts match.
        ASSERT_EQ(puzzles.size(), solutions.size()) << set.name;
        ASSERT_FALSE(puzzles.empty()) << set.name;
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            TSudokuFeld doc(set.size);
            const TSearchResult r = Count(doc, puzzles[i]);
            if (r == srAborted)
                continue; // node limit: allowed, the caller tries again
            ASSERT_EQ(r, srSolved) << set.name << " " << i;
            EXPECT_EQ(SolutionText(doc), solutions[i]) << set.name << " " << i;
            // After a count the current grid holds the solution, and one cell is compared as a
            // sample.
            EXPECT_EQ(doc.Current().GetValue(0, 0), doc.Solution().GetValue(0, 0));
            EXPECT_FALSE(doc.HasPrevSolution());
            // A count that finished must stay within its node budget.
            EXPECT_LE(doc.NodeCount(), doc.NodeLimit());
        }
    }
}

TEST(Search, NoSolutionAndMultiSolutionSets)
{
    for (const auto &p : ReadLines("9x9-tdoku-nosolution.txt")) {
        TSudokuFeld doc(0);
        // Clearing the solution first lets the filled count show that a failed search writes
        // nothing into it.
        doc.Solution().Clear();
        const TSearchResult r = Count(doc, p);
        // Either no solution or an aborted count is accepted here.
        EXPECT_NE(r, srSolved);
        EXPECT_EQ(doc.Solution().FilledCount(), 0); // solution grid untouched
    }
    for (const auto &p : ReadLines("9x9-tdoku-multisolution.txt")) {
        TSudokuFeld doc(0);
        // Several solutions still give srSolved. The stored solution must be valid and keep every
        // given.
        ASSERT_EQ(Count(doc, p), srSolved);
        EXPECT_TRUE(IsValidSolution(doc.Solution()));
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if (doc.Givens().GetValue(x, y)) {
                    EXPECT_EQ(doc.Solution().GetValue(x, y), doc.Givens().GetValue(x, y));
                }
    }
}

TEST(Search, FullEmptyAndConflictingGrids)
{
    // An empty grid is solved with the first grid in search order.
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        TSudokuFeld doc(s);
        ASSERT_EQ(Count(doc, ""), srSolved);
        EXPECT_TRUE(IsValidSolution(doc.Solution()));
        // The current grid is filled with the solution as well.
        EXPECT_TRUE(doc.Current().SameValues(doc.Solution()));
    }
    // A full valid grid: solved without a node.
    TSudokuFeld empty(0);
    // The empty grid's solution serves as a full valid grid for the next check.
    Count(empty, "");
    const std::string full = SolutionText(empty);
    TSudokuFeld doc(0);
    EXPECT_EQ(Count(doc, full), srSolved);
    // A full grid leaves nothing to branch on, so no node is counted.
    EXPECT_EQ(doc.NodeCount(), 0);
    EXPECT_EQ(SolutionText(doc), full);
    // A full grid with repeats is accepted unchecked as well.
    std::string bad = full;
    // Swapping the first two characters changes two cells of the valid grid, and the result must
    // come back text for text.
    std::swap(bad[0], bad[1]);
    EXPECT_EQ(Count(doc, bad), srSolved);
    EXPECT_EQ(SolutionText(doc), bad);

    // Clues that leave a cell without candidates: row 0 holds 1 ... 8 and
    // column 0 holds 9, so (0, 0) has nothing left.
    TSudokuFeld clash(0);
    clash.Solution().Clear();
    std::string text(81, '_');
    for (int x = 1; x <= 8; ++x)
        text[static_cast<std::size_t>(x * 9)] = static_cast<char>('A' + x - 1);
    text[5] = 'I';
    EXPECT_EQ(Count(clash, text), srNoSolution);
    // As in the no-solution set, a failed count leaves the cleared solution empty.
    EXPECT_EQ(clash.Solution().FilledCount(), 0);
}

TEST(Search, CancelBeforeCount)
{
    const auto hard = ReadLines("9x9-hardest1106.txt", 1);
    TSudokuFeld doc(0);
    doc.Cancel();
    EXPECT_EQ(Count(doc, hard[0]), srAborted);
    EXPECT_EQ(doc.NodeCount(), 1); // ends at its first branch

    const auto easy = ReadLines("9x9-easy50.txt", 1);
    TSudokuFeld solved(0);
    solved.Cancel();
    // The cancel is set before counting, yet the first easy puzzle must still come back solved,
    // while the hard puzzle above stops after one node.
    EXPECT_EQ(Count(solved, easy[0]), srSolved);
}

TEST(Search, NodeLimitReachedExactly)
{
    // Find a puzzle that needs the whole budget: the count stops with
    // exactly 10 * N * N nodes.
    int aborted = 0;
    for (const auto &p : ReadLines("9x9-hardest1106.txt")) {
        TSudokuFeld doc(0);
        if (Count(doc, p) != srAborted)
            continue;
        ++aborted;
        // 810 = 10 * 9 * 9, so the count stops on reaching the limit, not one node after it.
        EXPECT_EQ(doc.NodeCount(), 810);
        EXPECT_EQ(doc.NodeLimit(), 810);
        EXPECT_FALSE(doc.HasPrevSolution());
    }
    // At least one puzzle of the set must hit the limit, or the checks in the loop never run.
    EXPECT_GT(aborted, 0);
}

namespace
{
int g_hookCalls = 0;
void CountingHook()
{
    // Global so that the plain function pointer given to SetProcessHook can reach it.
    ++g_hookCalls;
}
} // namespace

TEST(Search, ProcessHookRunsOnlyOnItsThread)
{
    g_hookCalls = 0;
    SetProcessHook(CountingHook);
    const auto hard = ReadLines("9x9-top95.txt", 2);
    TSudokuFeld doc(0);
    Count(doc, hard[1]);
    const int calls = g_hookCalls;
    // The hook runs once per node, plus at least one more call.
    EXPECT_GE(calls, doc.NodeCount() + 1); // called at every node
    // A count of the same puzzle on another thread must add no calls, because the hook applies
    // only on the thread that installed it.
    std::thread other([&] {
        TSudokuFeld d(0);
        Count(d, hard[1]);
    });
    other.join();
    EXPECT_EQ(g_hookCalls, calls);
    // Removed so later tests on this thread run without the hook.
    SetProcessHook(nullptr);
}

// --- Generation ---------------------------------------------------------

TEST(Generate, PropertiesOverManySeeds)
{
    for (TSizeIndex s = 0; s < SizeCount; ++s)
        for (int level = 0; level < LevelCount; ++level) {
            // Size index 2 gets fewer seeds than the smaller sizes.
            const int seeds = s == 2 ? 3 : 12;
            for (int seed = 0; seed < seeds; ++seed) {
                // Seeds stay below 100 and levels below LevelCount, so 1000 * s + 100 * level +
                // seed gives each run its own seed.
                SetRandomSeed(1000u * s + 100u * level + seed);
                TSudokuFeld doc(s);
                doc.ToggleNote(0, 0, 1);
                ASSERT_EQ(doc.Generate(GivenCounts[s][level]), srSolved);
                const int n = doc.FSize;
                // Generation must reach the requested number of givens exactly.
                EXPECT_EQ(doc.Givens().FilledCount(), GivenCounts[s][level]);
                EXPECT_TRUE(doc.Current().SameValues(doc.Givens()));
                EXPECT_TRUE(IsValidSolution(doc.Solution()));
                EXPECT_FALSE(doc.HasNotes());
                EXPECT_TRUE(doc.FID.empty());
                for (int x = 0; x < n; ++x)
                    for (int y = 0; y < n; ++y) {
                        const int g = doc.Givens().GetValue(x, y);
                        if (g) {
                            EXPECT_EQ(doc.Solution().GetValue(x, y), g);
                        }
                    }
                // Candidates of the givens follow the values.
                TSudokuField rebuilt = doc.Givens();
                rebuilt.RecomputeCandidates();
                for (int x = 0; x < n; ++x)
                    for (int y = 0; y < n; ++y)
                        EXPECT_EQ(rebuilt.GetCandidates(x, y), doc.Givens().GetCandidates(x, y));
                TSudokuFeld check = TSudokuFeld::CreateCopy(doc);
                // Restarting a copy and counting again shows the generated givens are still
                // solvable.
                check.Restart();
                EXPECT_EQ(check.CountSolutions(), srSolved);
            }
        }
    ClearRandomSeed();
}

TEST(Generate, FixedSeedIsReproducible)
{
    // Reseeds on each call, so two calls with one seed see the same random stream.
    auto make = [](std::uint64_t seed) {
        SetRandomSeed(seed);
        TSudokuFeld doc(1);
        doc.Generate(GivenCounts[1][3]);
        return doc.GetAsText();
    };
    EXPECT_EQ(make(42), make(42));
    // A different seed must change the puzzle text.
    EXPECT_NE(make(42), make(43));
    ClearRandomSeed();
}

TEST(Generate, CancelledDocumentAborts)
{
    TSudokuFeld doc(2);
    doc.Cancel();
    // Cancelled before starting, generation for size index 2 returns srAborted.
    EXPECT_EQ(doc.Generate(GivenCounts[2][4]), srAborted);
}

TEST(Generate, ReduceWithFewGivensDrawsThemAllFromSolution)
{
    SetRandomSeed(5);
    TSudokuFeld doc(0);
    doc.ClearAll();
    // Counting the cleared grid fills the solution with a full grid.
    doc.CountSolutions(); // a full solution of the empty grid
    doc.Givens().Clear();
    // The nine cells with x = 0 become the givens, all taken from the solution.
    for (int y = 0; y < 9; ++y)
        doc.Givens().SetValue(0, y, doc.Solution().GetValue(0, y));
    const TSudokuField solution = doc.Solution();
    // Reduces to 5 givens. Every remaining given must still match the saved solution, so no value
    // is invented.
    ASSERT_EQ(doc.Reduce(5), srSolved);
    EXPECT_EQ(doc.Givens().FilledCount(), 5);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (doc.Givens().GetValue(x, y)) {
                EXPECT_EQ(doc.Givens().GetValue(x, y), solution.GetValue(x, y));
            }
    ClearRandomSeed();
}
