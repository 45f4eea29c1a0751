// SPDX-License-Identifier: GPL-3.0-or-later
// The cell grid and the deduction steps.
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(Field, NewAndClearedGrid)
{
    TSudokuField g(3, 3);
    EXPECT_EQ(g.FilledCount(), 0);
    EXPECT_FALSE(g.IsFull());
    EXPECT_TRUE(g.HasDeadCell());
    g.Clear();
    EXPECT_FALSE(g.HasDeadCell());
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            EXPECT_EQ(g.GetCandidateCount(x, y), 9);
}

TEST(Field, SetValueStrikesPeersAndCell)
{
    TSudokuField g(3, 3);
    g.Clear();
    g.SetValue(0, 0, 5);
    EXPECT_EQ(g.GetValue(0, 0), 5);
    EXPECT_EQ(g.FilledCount(), 1);
    int peers = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            if (x == 0 && y == 0)
                continue;
            const bool peer = x == 0 || y == 0 || (x < 3 && y < 3);
            peers += peer;
            EXPECT_EQ((g.GetCandidates(x, y) >> 5) & 1u, peer ? 0u : 1u) << x << "," << y;
            EXPECT_EQ(g.GetCandidateCount(x, y), peer ? 8 : 9);
        }
    EXPECT_EQ(peers, 20);
    EXPECT_EQ(g.GetCandidates(0, 0), 0u); // hidden for a filled cell
}

TEST(Field, SetZeroOnEmptyCellKeepsNarrowings)
{
    TSudokuField g(3, 3);
    g.Clear();
    g.RemoveCandidate(2, 2, 4);
    g.SetValue(2, 2, 0);
    EXPECT_EQ(g.GetCandidates(2, 2) & Bits({4}), 0u);
    EXPECT_EQ(g.GetCandidateCount(2, 2), 8);
    // RemoveCandidate of an absent bit or an out-of-range value changes nothing.
    g.RemoveCandidate(2, 2, 4);
    g.RemoveCandidate(2, 2, 40);
    g.RemoveCandidate(2, 2, -1);
    EXPECT_EQ(g.GetCandidateCount(2, 2), 8);
}

TEST(Field, ReplacingValueReenablesOldOne)
{
    TSudokuField g(3, 3);
    g.Clear();
    g.SetValue(0, 0, 5);
    g.SetValue(8, 1, 5); // row 1 also excludes 5 through this one
    g.SetValue(0, 0, 6);
    EXPECT_TRUE(g.GetCandidates(0, 5) & Bits({5}));
    EXPECT_FALSE(g.GetCandidates(0, 5) & Bits({6}));
    EXPECT_FALSE(g.GetCandidates(1, 1) & Bits({5})); // still excluded by (8, 1)
    EXPECT_TRUE(g.GetCandidates(1, 2) & Bits({5}));
}

TEST(Field, IsAllowed)
{
    TSudokuField g(3, 3);
    g.Clear();
    g.SetValue(4, 4, 7);
    EXPECT_FALSE(g.IsAllowed(0, 0, 0));
    EXPECT_FALSE(g.IsAllowed(0, 0, 10));
    EXPECT_TRUE(g.IsAllowed(4, 4, 7)); // its own value, no peer holds it
    EXPECT_FALSE(g.IsAllowed(0, 4, 7));
    EXPECT_FALSE(g.IsAllowed(4, 0, 7));
    EXPECT_FALSE(g.IsAllowed(3, 5, 7));
    EXPECT_TRUE(g.IsAllowed(3, 6, 7));
}

TEST(Field, FindFewestCandidates)
{
    TSudokuField g(3, 3);
    g.Clear();
    int x, y;
    g.FindFewestCandidates(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    g.SetValue(0, 0, 1);
    g.FindFewestCandidates(x, y);
    EXPECT_EQ(x, 0); // first of the peers with 8, in X-then-Y order
    EXPECT_EQ(y, 1);
    g.RemoveCandidate(5, 7, 2);
    g.RemoveCandidate(5, 7, 3);
    g.FindFewestCandidates(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);

    TSudokuFeld full = TSudokuFeld::CreateFromText(0, std::string(81, '_'));
    full.ShowSolution();
    full.Current().FindFewestCandidates(x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST(Field, BoxGeometry12x12)
{
    TSudokuField g(4, 3);
    EXPECT_EQ(g.BoxStartX(5), 4);
    EXPECT_EQ(g.BoxStartY(7), 6);
    EXPECT_EQ(g.BoxOriginX(5), 8);
    EXPECT_EQ(g.BoxOriginY(5), 3);
    EXPECT_EQ(g.BoxesAcross(), 3);
    EXPECT_EQ(g.BoxesDown(), 4);
}

TEST(Field, StreamRoundTripRebuildsCandidates)
{
    for (auto [w, h] : {std::pair{3, 3}, {4, 3}, {4, 4}}) {
        TSudokuField g(w, h);
        g.Clear();
        g.SetValue(1, 2, 3);
        g.SetValue(w * h - 1, 0, w * h);
        g.RemoveCandidate(5, 5, 1); // a narrowing that must not survive
        std::stringstream s;
        g.SaveToStream(s);
        EXPECT_EQ(s.str().size(), static_cast<std::size_t>(4 * w * h * w * h));
        TSudokuField r(w, h);
        ASSERT_TRUE(r.LoadFromStream(s));
        EXPECT_TRUE(r.SameValues(g));
        EXPECT_TRUE(r.GetCandidates(5, 5) & Bits({1}));
        // Little-endian, column by column: value 3 at (1, 2) is word N + 2.
        EXPECT_EQ(s.str()[4 * (w * h + 2)], 3);
        // A short stream is refused and changes nothing.
        std::stringstream shortStream(s.str().substr(0, 10));
        EXPECT_FALSE(r.LoadFromStream(shortStream));
        EXPECT_TRUE(r.SameValues(g));
    }
}

// --- Deduction -------------------------------------------------------------

TEST(Deduction, NakedSinglesOnlyGiveFalse)
{
    // Row 0 misses only 9 at (8, 0); column 8 then misses only 8 at (8, 1)...
    TSudokuField g(3, 3);
    FillRows(g, {"12345678.", "45678912.", "78912345."});
    EXPECT_FALSE(g.ApplySingles());
    EXPECT_EQ(g.GetValue(8, 0), 9);
    EXPECT_EQ(g.GetValue(8, 1), 3);
    EXPECT_EQ(g.GetValue(8, 2), 6);
}

TEST(Deduction, NakedSingleTieTakesSmallestX)
{
    TSudokuField g(3, 3);
    g.Clear();
    for (int v = 2; v <= 9; ++v) { // leave only 1 in (4, 0) and (2, 8)
        g.RemoveCandidate(4, 0, v);
        g.RemoveCandidate(2, 8, v);
    }
    ASSERT_EQ(g.GetCandidateCount(4, 0), 1);
    ASSERT_EQ(g.GetCandidateCount(2, 8), 1);
    EXPECT_TRUE(g.FillNakedSingle());
    EXPECT_EQ(g.GetValue(2, 8), 1);
}

TEST(Deduction, HiddenSingleInColumn)
{
    TSudokuField g(3, 3);
    g.Clear();
    // 5 stands in columns 1 and 2 of the top box rows and in box 3: in
    // column 0 only rows 6..8 keep 5, and (0, 6) ... from row 7 and 8 holding 5.
    g.SetValue(1, 0, 5);
    g.SetValue(2, 3, 5);
    g.SetValue(4, 7, 5);
    g.SetValue(7, 8, 5);
    EXPECT_TRUE(g.ApplySingles());
    EXPECT_EQ(g.GetValue(0, 6), 5);
}

TEST(Deduction, LockedCandidatesInColumnAndRow)
{
    TSudokuField g(3, 3);
    g.Clear();
    for (int y : {0, 1, 2, 6, 7, 8})
        g.RemoveCandidate(0, y, 5); // column 0: 5 only in rows 3..5
    EXPECT_TRUE(g.ApplyLockedCandidates());
    for (int x : {1, 2})
        for (int y : {3, 4, 5})
            EXPECT_FALSE(g.GetCandidates(x, y) & Bits({5})) << x << "," << y;
    EXPECT_TRUE(g.GetCandidates(1, 2) & Bits({5}));

    TSudokuField r(3, 3);
    r.Clear();
    for (int x = 0; x < 6; ++x)
        r.RemoveCandidate(x, 4, 5); // row 4: 5 only in columns 6..8
    EXPECT_TRUE(r.ApplyLockedCandidates());
    for (int x : {6, 7, 8}) {
        EXPECT_FALSE(r.GetCandidates(x, 3) & Bits({5}));
        EXPECT_FALSE(r.GetCandidates(x, 5) & Bits({5}));
        EXPECT_TRUE(r.GetCandidates(x, 6) & Bits({5}));
    }
}

TEST(Deduction, LockedCandidatesRow12x12UsesFourWideSegments)
{
    TSudokuField g(4, 3);
    g.Clear();
    for (int x = 4; x < 12; ++x)
        g.RemoveCandidate(x, 4, 7); // row 4: 7 only in columns 0..3
    EXPECT_TRUE(g.ApplyLockedCandidates());
    for (int x = 0; x < 4; ++x) {
        EXPECT_FALSE(g.GetCandidates(x, 3) & Bits({7}));
        EXPECT_FALSE(g.GetCandidates(x, 5) & Bits({7}));
        EXPECT_TRUE(g.GetCandidates(x, 6) & Bits({7}));
        EXPECT_TRUE(g.GetCandidates(x, 4) & Bits({7}));
    }
    EXPECT_TRUE(g.GetCandidates(4, 3) & Bits({7}));
}

TEST(Deduction, PointingFromBox)
{
    TSudokuField g(3, 3);
    g.Clear();
    for (int x : {0, 2})
        for (int y : {0, 1, 2})
            g.RemoveCandidate(x, y, 7); // box 0: 7 only in column 1
    EXPECT_TRUE(g.ApplyLockedCandidates());
    for (int y = 3; y < 9; ++y)
        EXPECT_FALSE(g.GetCandidates(1, y) & Bits({7}));
    EXPECT_TRUE(g.GetCandidates(1, 0) & Bits({7}));
    EXPECT_TRUE(g.GetCandidates(0, 5) & Bits({7}));
}

// Column 0 with chosen candidate sets; other cells of the column keep 1..9
// minus the pair values only when stated.
static TSudokuField ColumnWithSets(const std::vector<std::pair<int, std::uint32_t>> &sets)
{
    TSudokuField g(3, 3);
    g.Clear();
    for (auto [y, set] : sets)
        for (int v = 1; v <= 9; ++v)
            if (!(set & (1u << v)))
                g.RemoveCandidate(0, y, v);
    return g;
}

TEST(Deduction, NakedPairInColumn)
{
    TSudokuField g = ColumnWithSets({{1, Bits({2, 6})}, {4, Bits({2, 6})}, {7, Bits({2, 6, 9})}});
    EXPECT_TRUE(g.ApplyNakedPairs());
    EXPECT_EQ(g.GetCandidates(0, 7), Bits({9}));
    EXPECT_EQ(g.GetCandidateCount(0, 7), 1);
    EXPECT_EQ(g.GetCandidates(0, 1), Bits({2, 6}));
    EXPECT_EQ(g.GetCandidates(0, 0) & Bits({2, 6}), 0u);
    g.ApplySingles();
    EXPECT_EQ(g.GetValue(0, 7), 9);
}

TEST(Deduction, NakedPairThreeCellsInColumn)
{
    // The first sees two partners below; the second sees one and strikes
    // the pair from the first, which becomes dead.
    TSudokuField g = ColumnWithSets({{0, Bits({2, 6})}, {4, Bits({2, 6})}, {8, Bits({2, 6})}});
    EXPECT_TRUE(g.ApplyNakedPairs());
    EXPECT_EQ(g.GetCandidates(0, 0), 0u);
    EXPECT_TRUE(g.HasDeadCell());

    // Three such cells in one box (not in one line) strike nothing.
    TSudokuField b(3, 3);
    b.Clear();
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {2, 2}})
        for (int v = 1; v <= 9; ++v)
            if (v != 2 && v != 6)
                b.RemoveCandidate(x, y, v);
    EXPECT_FALSE(b.ApplyNakedPairs());
}

TEST(Deduction, PropagateDeadCellAndSinglesOnlyPuzzle)
{
    TSudokuFeld dead(0);
    dead.ClearAll();
    for (int v = 1; v <= 9; ++v)
        dead.Current().RemoveCandidate(3, 3, v);
    EXPECT_FALSE(dead.Propagate());

    // An easy puzzle: singles alone finish it, and the count needs no node.
    const auto puzzles = ReadLines("9x9-easy50.txt", 1);
    ASSERT_FALSE(puzzles.empty());
    TSudokuFeld doc(0);
    doc.SetFromText(puzzles[0]);
    EXPECT_TRUE(doc.Propagate());
    EXPECT_TRUE(doc.Current().IsFull());
    doc.SetFromText(puzzles[0]);
    EXPECT_EQ(doc.CountSolutions(), srSolved);
    EXPECT_EQ(doc.NodeCount(), 0);
}
