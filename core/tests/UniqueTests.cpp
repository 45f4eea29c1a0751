// SPDX-License-Identifier: GPL-3.0-or-later
// Counting to two and puzzles with exactly one solution. Every answer is
// checked against the plain backtracking counter of PlainCounter.h, which
// shares no code with the counter under test.
#include "PlainCounter.h"
#include "ProcessHook.h"
#include "Random.h"
#include "SolutionCounter.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <thread>

namespace
{

TSudokuField GridFromText(TSizeIndex size, const std::string &text)
{
    TSudokuFeld doc(size);
    doc.SetFromText(text);
    return doc.Current();
}

// The completion of a finished count, as a grid.
TSudokuField Completion(const TSolutionCounter &c, int n, bool second)
{
    TSudokuField g(n == 9 ? 3 : 4, n == 16 ? 4 : 3);
    g.Clear();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            g.SetValue(x, y, second ? c.SecondValue(x, y) : c.FirstValue(x, y));
    return g;
}

bool Agrees(const TSudokuField &completion, const TSudokuField &givens)
{
    for (int x = 0; x < givens.Size(); ++x)
        for (int y = 0; y < givens.Size(); ++y)
            if (givens.GetValue(x, y) && completion.GetValue(x, y) != givens.GetValue(x, y))
                return false;
    return true;
}

// Checks one count against the plain counter and checks the completions it
// hands back. Returns false when the plain counter gave up at its node bound
// (the completions are checked all the same).
bool ExpectCount(TSolutionCounter &counter, TSizeIndex size, const TSudokuField &grid,
                 const std::string &what, long long plainBound = 1LL << 40)
{
    const TUniqueness u = counter.Count(grid);
    EXPECT_NE(u, unUnknown) << what;
    const int plain = PlainCount(size, grid, plainBound);
    if (plain >= 0) {
        EXPECT_EQ(int(u), plain) << what;
    }
    const int n = grid.Size();
    if (u == unOne || u == unSeveral) {
        const TSudokuField first = Completion(counter, n, false);
        EXPECT_TRUE(IsValidSolution(first)) << what;
        EXPECT_TRUE(Agrees(first, grid)) << what;
        if (u == unSeveral) {
            const TSudokuField second = Completion(counter, n, true);
            EXPECT_TRUE(IsValidSolution(second)) << what;
            EXPECT_TRUE(Agrees(second, grid)) << what;
            EXPECT_FALSE(first.SameValues(second)) << what;
        }
    }
    return plain >= 0;
}

} // namespace

// The public sets: each puzzle counted by both counters; a unique puzzle's
// completion is the one on record.
TEST(SolutionCounter, PublicSetsAgreeWithPlainCounter)
{
    struct Set {
        const char *name;
        TSizeIndex size;
        std::size_t limit;
        bool solutions;
    } sets[] = {
        {"9x9-17clue", 0, 300, true},
        {"9x9-top95", 0, 95, true},
        {"9x9-hardest1106", 0, 120, true},
        {"9x9-easy50", 0, 50, true},
        {"9x9-tdoku-nosolution", 0, 100, false},
        {"9x9-tdoku-multisolution", 0, 100, false},
        {"12x12-solo-extreme", 1, 40, true},
        {"12x12-solo-unreasonable", 1, 25, true},
        {"16x16-solo-basic", 2, 20, true},
        {"16x16-vu100", 2, 20, true},
    };
    for (const auto &set : sets) {
        const auto puzzles = ReadLines(std::string(set.name) + ".txt", set.limit);
        ASSERT_FALSE(puzzles.empty()) << set.name;
        const auto solutions = set.solutions
                                   ? ReadLines(std::string(set.name) + ".solutions.txt", set.limit)
                                   : std::vector<std::string>{};
        TSolutionCounter counter(set.size);
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            const TSudokuField grid = GridFromText(set.size, puzzles[i]);
            const std::string what = std::string(set.name) + " " + std::to_string(i);
            ExpectCount(counter, set.size, grid, what);
            if (set.solutions) {
                ASSERT_EQ(counter.Count(grid), unOne) << what;
                EXPECT_TRUE(Completion(counter, grid.Size(), false)
                                .SameValues(GridFromText(set.size, solutions[i])))
                    << what;
            }
        }
    }
}

// Random grids: givens taken from a completed grid (one or many
// solutions), the same with one given changed (often none), and random
// values that may clash.
TEST(SolutionCounter, RandomGridsAgreeWithPlainCounter)
{
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        const int n = SizeOf(s);
        const int cells = n * n;
        TSolutionCounter counter(s);
        SetRandomSeed(4242 + s);
        const int rounds = s == 2 ? 40 : 100;
        // The plain counter's bound: a grid it cannot decide within it is
        // left out of the comparison; nearly all are decided.
        const long long bound = s == 2 ? 3000 : 20000;
        int decided = 0, compared = 0;
        for (int round = 0; round < rounds; ++round) {
            TSudokuFeld doc(s);
            ASSERT_EQ(doc.Generate(GivenCounts[s][0]), srSolved);
            // From nearly full down to sparse.
            const int keep = cells * (25 + Random(70)) / 100;
            TSudokuField grid = doc.Solution();
            for (int removed = 0; removed < cells - keep;) {
                const int x = Random(n), y = Random(n);
                if (grid.GetValue(x, y)) {
                    grid.SetValue(x, y, 0);
                    ++removed;
                }
            }
            const std::string what = SizeNames[s] + " round " + std::to_string(round);
            decided += ExpectCount(counter, s, grid, "from a solution, " + what, bound);
            // One given changed to another value that its peers allow.
            for (int tries = 0; tries < 50; ++tries) {
                const int x = Random(n), y = Random(n), v = Random(n) + 1;
                if (grid.GetValue(x, y) && grid.GetValue(x, y) != v) {
                    TSudokuField changed = grid;
                    changed.SetValue(x, y, 0);
                    if (!changed.IsAllowed(x, y, v))
                        continue;
                    changed.SetValue(x, y, v);
                    decided += ExpectCount(counter, s, changed, "changed, " + what, bound);
                    ++compared;
                    break;
                }
            }
            // Random values, clashes allowed.
            TSudokuField wild(BoxWidths[s], BoxHeights[s]);
            wild.Clear();
            const int count = 2 + Random(n * 2);
            for (int i = 0; i < count; ++i)
                wild.SetValue(Random(n), Random(n), Random(n) + 1);
            decided += ExpectCount(counter, s, wild, "random, " + what, bound);
            compared += 2;
        }
        EXPECT_GE(decided * 10, compared * 9) << SizeNames[s];
        ClearRandomSeed();
    }
}

TEST(SolutionCounter, EmptyFullAndClashingGrids)
{
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        const int n = SizeOf(s);
        TSolutionCounter counter(s);
        TSudokuField empty(BoxWidths[s], BoxHeights[s]);
        empty.Clear();
        ExpectCount(counter, s, empty, "empty");
        EXPECT_EQ(counter.Count(empty), unSeveral);

        // A full valid grid: one completion, itself, found without a branch.
        const TSudokuField full = Completion(counter, n, false);
        EXPECT_EQ(counter.Count(full), unOne);
        EXPECT_EQ(counter.NodeCount(), 1);
        EXPECT_TRUE(Completion(counter, n, false).SameValues(full));

        // Two equal values in a column, in a row, in a box.
        for (const auto &[x2, y2] : {std::pair{0, 5}, std::pair{7, 0}, std::pair{1, 1}}) {
            TSudokuField clash = empty;
            clash.SetValue(0, 0, 3);
            clash.SetValue(x2, y2, 3);
            EXPECT_EQ(counter.Count(clash), unNone);
        }
        // A full grid with two cells swapped repeats values.
        TSudokuField swapped = full;
        const int a = full.GetValue(0, 0), b = full.GetValue(1, 0);
        swapped.SetValue(0, 0, b);
        swapped.SetValue(1, 0, a);
        EXPECT_EQ(counter.Count(swapped), unNone);
    }
}

namespace
{
int g_counterHookCalls = 0;
void CounterHook()
{
    ++g_counterHookCalls;
}
} // namespace

TEST(SolutionCounter, CancelNodeLimitAndHook)
{
    const auto hard = ReadLines("9x9-hardest1106.txt", 20);
    TSolutionCounter counter(0);
    // Find a puzzle that needs branching.
    TSudokuField grid = GridFromText(0, hard[0]);
    for (const auto &p : hard) {
        grid = GridFromText(0, p);
        ASSERT_EQ(counter.Count(grid), unOne);
        if (counter.NodeCount() > 5)
            break;
    }
    const long long needed = counter.NodeCount();
    ASSERT_GT(needed, 5);

    counter.SetNodeLimit(3);
    EXPECT_EQ(counter.Count(grid), unUnknown);
    EXPECT_EQ(counter.NodeCount(), 4); // stops at the node past the limit
    counter.SetNodeLimit(needed);
    EXPECT_EQ(counter.Count(grid), unOne);
    counter.SetNodeLimit(0); // back to the default
    EXPECT_EQ(counter.Count(grid), unOne);

    std::atomic<bool> cancel{true};
    counter.SetCancelFlag(&cancel);
    EXPECT_EQ(counter.Count(grid), unUnknown);
    EXPECT_EQ(counter.NodeCount(), 1); // seen at the first node
    cancel = false;
    EXPECT_EQ(counter.Count(grid), unOne);
    counter.SetCancelFlag(nullptr);

    // The hook is called every so many nodes, counted across counts.
    g_counterHookCalls = 0;
    counter.SetHook(CounterHook);
    long long nodes = 0;
    for (const auto &p : hard) {
        counter.Count(GridFromText(0, p));
        nodes += counter.NodeCount();
    }
    EXPECT_GE(g_counterHookCalls, nodes / 256);
    EXPECT_LE(g_counterHookCalls, nodes / 256 + 1);
    counter.SetHook(nullptr);

    // The one-call form.
    EXPECT_EQ(CountToTwo(0, grid), unOne);
}

// A cancel that comes while a count runs (here from the hook, at a known
// node) stops it at the next node.
namespace
{
std::atomic<bool> g_cancelFromHook{false};
void CancellingHook()
{
    g_cancelFromHook = true;
}
} // namespace

TEST(SolutionCounter, CancelWhileCounting)
{
    TSolutionCounter counter(0);
    TSudokuField grid(3, 3);
    for (const auto &p : ReadLines("9x9-hardest1106.txt")) {
        grid = GridFromText(0, p);
        counter.Count(grid);
        if (counter.NodeCount() > 600)
            break;
    }
    ASSERT_GT(counter.NodeCount(), 600);
    TSolutionCounter fresh(0);
    g_cancelFromHook = false;
    fresh.SetCancelFlag(&g_cancelFromHook);
    fresh.SetHook(CancellingHook);
    EXPECT_EQ(fresh.Count(grid), unUnknown);
    EXPECT_EQ(fresh.NodeCount(), 2); // the hook runs at the first node
}

// --- Generation -----------------------------------------------------------

namespace
{

void ExpectUniquePuzzle(const TSudokuFeld &doc, int wanted, const std::string &what)
{
    const int n = doc.FSize;
    EXPECT_GE(doc.Givens().FilledCount(), wanted) << what;
    EXPECT_TRUE(doc.Current().SameValues(doc.Givens())) << what;
    EXPECT_TRUE(IsValidSolution(doc.Solution())) << what;
    EXPECT_FALSE(doc.HasNotes()) << what;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (const int g = doc.Givens().GetValue(x, y)) {
                EXPECT_EQ(doc.Solution().GetValue(x, y), g) << what;
            }
    EXPECT_EQ(PlainCount(doc.FSizeIndex, doc.Givens()), 1) << what;
}

} // namespace

TEST(GenerateUnique, OneSolutionOverManySeedsForEveryKind)
{
    for (TSizeIndex s = 0; s < SizeCount; ++s)
        for (int level = 0; level < LevelCount; ++level) {
            const int wanted = UniqueGivenCounts[s][level];
            const int seeds = s == 2 ? 4 : s == 1 ? 10 : 25;
            int exact = 0;
            for (int seed = 0; seed < seeds; ++seed) {
                SetRandomSeed(7000u * s + 100u * level + seed);
                TSudokuFeld doc(s);
                doc.ToggleNote(1, 1, 1);
                ASSERT_EQ(doc.GenerateUnique(wanted), srSolved);
                ExpectUniquePuzzle(doc, wanted,
                                   SizeNames[s] + " level " + std::to_string(level) + " seed " +
                                       std::to_string(seed));
                exact += doc.Givens().FilledCount() == wanted;
            }
            // The table's counts are reached in most generations.
            EXPECT_GE(exact * 2, seeds) << SizeNames[s] << " level " << level;
        }
    ClearRandomSeed();
}

TEST(GenerateUnique, FixedSeedIsReproducible)
{
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        std::string texts[2];
        for (auto &text : texts) {
            SetRandomSeed(99);
            for (int level : {0, LevelCount - 1}) {
                TSudokuFeld doc(s);
                ASSERT_EQ(doc.GenerateUnique(UniqueGivenCounts[s][level]), srSolved);
                text += doc.GetAsText();
                doc.ShowSolution();
                text += doc.GetAsText();
            }
        }
        EXPECT_EQ(texts[0], texts[1]);
    }
    ClearRandomSeed();
}

TEST(GenerateUnique, CancelEndsGeneration)
{
    // Cancelled before: no puzzle.
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        TSudokuFeld doc(s);
        doc.Cancel();
        EXPECT_EQ(doc.GenerateUnique(UniqueGivenCounts[s][LevelCount - 1]), srAborted);
    }
    // Cancelled while it runs, from another thread: the generation stops, or
    // it was done before the cancel came.
    for (int delay : {0, 1, 5}) {
        SetRandomSeed(31 + delay);
        TSudokuFeld doc(2);
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            doc.Cancel();
        });
        const TSearchResult r = doc.GenerateUnique(UniqueGivenCounts[2][LevelCount - 1]);
        stopper.join();
        if (r != srAborted) {
            ASSERT_EQ(r, srSolved);
            ExpectUniquePuzzle(doc, UniqueGivenCounts[2][LevelCount - 1], "before the cancel");
        }
    }
    ClearRandomSeed();
}

namespace
{
TSudokuFeld *g_docToCancel = nullptr;
int g_hooksBeforeCancel = 0;
void CancelDocumentHook()
{
    if (--g_hooksBeforeCancel == 0)
        g_docToCancel->Cancel();
}
} // namespace

// A cancel in the middle of a generation (from the process hook, which the
// counter calls every so many nodes) ends it with srAborted.
TEST(GenerateUnique, CancelInsideTheCountEndsIt)
{
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        SetRandomSeed(12);
        TSudokuFeld doc(s);
        g_docToCancel = &doc;
        g_hooksBeforeCancel = 1;
        SetProcessHook(CancelDocumentHook);
        EXPECT_EQ(doc.GenerateUnique(UniqueGivenCounts[s][LevelCount - 1]), srAborted);
        SetProcessHook(nullptr);
        EXPECT_LE(g_hooksBeforeCancel, 0);
    }
    ClearRandomSeed();
}

namespace
{
int g_generatorHookCalls = 0;
void GeneratorHook()
{
    ++g_generatorHookCalls;
}
} // namespace

TEST(GenerateUnique, CallsTheProcessHook)
{
    g_generatorHookCalls = 0;
    SetProcessHook(GeneratorHook);
    SetRandomSeed(5);
    TSudokuFeld doc(2);
    ASSERT_EQ(doc.GenerateUnique(UniqueGivenCounts[2][LevelCount - 1]), srSolved);
    EXPECT_GT(g_generatorHookCalls, 0);
    SetProcessHook(nullptr);
    ClearRandomSeed();
}

TEST(UniqueLevels, TableAndCaptions)
{
    for (TSizeIndex s = 0; s < SizeCount; ++s)
        for (int level = 0; level < LevelCount; ++level) {
            // Easy to hard: fewer givens, never below what the described
            // generator gives, and all below a full grid.
            EXPECT_GE(UniqueGivenCounts[s][level], GivenCounts[s][level]);
            EXPECT_LT(UniqueGivenCounts[s][level], CellCounts[s]);
            if (level > 0) {
                EXPECT_LT(UniqueGivenCounts[s][level], UniqueGivenCounts[s][level - 1]);
            }
            EXPECT_EQ(UniqueLevelCaption(s, level), std::to_string(UniqueGivenCounts[s][level]) +
                                                        " Felder (" + LevelNames[level] + ")");
        }
}

// The levels by technique: the level's name and what solving takes, the same
// at every size; a level outside 0 ... 4 counts as the nearest one.
TEST(UniqueLevels, TechniqueCaptions)
{
    const std::array<std::string, LevelCount> expected{
        "Sehr leicht (nur Einer)", "Leicht (Einer)", "Mittel (Paare, Blöcke)",
        "Schwer (Fische, Wings)", "Sehr schwer (Ketten)"};
    for (int level = 0; level < LevelCount; ++level) {
        EXPECT_EQ(TechniqueLevelCaption(level), expected[level]);
        EXPECT_EQ(TechniqueLevelCaption(level).rfind(LevelNames[level] + " (", 0), 0u);
    }
    EXPECT_EQ(TechniqueLevelCaption(-1), expected[0]);
    EXPECT_EQ(TechniqueLevelCaption(LevelCount), expected[LevelCount - 1]);
}
