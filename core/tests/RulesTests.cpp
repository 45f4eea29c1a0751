// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

TEST(Rules, ClassicHousesAreRowsColumnsAndBoxes)
{
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        const TRules rules(s);
        const int n = SizeOf(s);
        // Every size index is run. Each size needs n rows, n columns and n blocks, so 3 * n
        // houses, which is 27 on a 9-by-9 grid.
        ASSERT_EQ(rules.HouseCount(), 3 * n);
        EXPECT_TRUE(rules.IsClassic());
        EXPECT_EQ(rules.LayoutText(), "");
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                // Blocks are numbered band by band. y / BoxHeights picks the band, each band holds
                // n / BoxWidths blocks, and x / BoxWidths picks the block within it. With 3-by-3
                // boxes, cell (4, 7) gives 2 * 3 + 1 = 7.
                const int k = (y / BoxHeights[s]) * (n / BoxWidths[s]) + x / BoxWidths[s];
                EXPECT_EQ(rules.BlockOf(x, y), k);
            }
        // Every house has N different cells, every cell lies in three houses.
        std::array<int, MaxSize * MaxSize> memberships{};
        for (int h = 0; h < rules.HouseCount(); ++h) {
            // Only the first n entries of a house are read. The set drops repeats, so a size of n
            // proves the cells are distinct.
            std::set<int> cells(rules.HouseCells(h).begin(), rules.HouseCells(h).begin() + n);
            EXPECT_EQ(static_cast<int>(cells.size()), n);
            for (int c : cells)
                ++memberships[c];
        }
        // Cells are indexed as x * MaxSize + y, and HouseCells must use the same packing for these
        // counts to line up.
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                EXPECT_EQ(memberships[x * MaxSize + y], 3);
    }
}

TEST(Rules, XSudokuAddsBothDiagonals)
{
    const TRules rules = TRules::XSudoku(0);
    // The 27 classic houses plus the two diagonals.
    ASSERT_EQ(rules.HouseCount(), 29);
    // Five slots hold the most houses any cell can have: row, column, block and both diagonals.
    std::array<std::uint8_t, 5> houses{};
    EXPECT_EQ(rules.HousesOf(4, 4, houses), 5); // centre: both diagonals
    // (0, 8) lies only on the anti-diagonal, and (1, 0) lies on neither diagonal.
    EXPECT_EQ(rules.HousesOf(0, 8, houses), 4);
    EXPECT_EQ(rules.HousesOf(1, 0, houses), 3);
    EXPECT_TRUE(rules.SeeEachOther(0, 0, 8, 8));
    EXPECT_TRUE(rules.SeeEachOther(0, 8, 8, 0));
    EXPECT_FALSE(rules.SeeEachOther(0, 0, 8, 7));
    // Without the diagonal houses, opposite corners share no house.
    EXPECT_FALSE(TRules(0).SeeEachOther(0, 0, 8, 8));
    EXPECT_EQ(rules.LayoutText(), "x");
}

TEST(Rules, RandomJigsawIsConnectedAndRepeatable)
{
    for (TSizeIndex s = 0; s < SizeCount; ++s)
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            const TRules rules = RandomJigsaw(s, seed);
            ASSERT_TRUE(rules.HasIrregularBlocks());
            EXPECT_NE(rules.LayoutText(), "");
            // The layout depends only on size and seed, so a second call with the same seed gives
            // equal rules.
            EXPECT_TRUE(RandomJigsaw(s, seed) == rules);
            // Its text reads back (which checks size and connection).
            TRules back;
            std::string reason;
            ASSERT_TRUE(TRules::FromLayoutText(s, rules.LayoutText(), back, reason)) << reason;
            EXPECT_TRUE(back == rules);
            EXPECT_FALSE(back == TRules(s));
        }
}

TEST(Rules, LayoutTextErrorsAreNamed)
{
    TRules out;
    std::string reason;
    struct TCase {
        std::string text;
        std::string expected;
    };
    // Builds the regular 3-by-3 layout as text. After the "j:" prefix comes one letter per cell,
    // with cell (x, y) at position 2 + x * 9 + y and box k written as 'A' + k.
    std::string boxes = "j:";
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            boxes += static_cast<char>('A' + (y / 3) * 3 + x / 3);
    std::string unequal = boxes;
    unequal[2] = 'B'; // block A loses a cell, B gains one
    std::string apart = boxes;
    // Swap (0,0) of box A with (4,4) of box E: both keep 9 cells, A is torn.
    apart[2] = 'E';
    // Position 2 + 4 * 9 + 4 = 42 is cell (4, 4), which lies in box E.
    apart[2 + 4 * 9 + 4] = 'A';
    // Each text must be rejected for its own reason: an unknown prefix, a wrong length, a letter
    // past I (the last of nine blocks), unequal block sizes, or a torn block.
    const TCase cases[] = {
        {"q", "Unbekannte Form"},
        {"j:ABC", "3 Zeichen statt 81"},
        {"j:" + std::string(81, 'J'), "kein Block"},
        {unequal, "Block A hat 8 Felder statt 9."},
        {apart, "nicht zusammenhängend"},
    };
    for (const TCase &c : cases) {
        // Cleared so a message left from the case before cannot satisfy this one.
        reason.clear();
        EXPECT_FALSE(TRules::FromLayoutText(0, c.text, out, reason)) << c.text;
        EXPECT_NE(reason.find(c.expected), std::string::npos) << reason;
    }
    ASSERT_TRUE(TRules::FromLayoutText(0, boxes, out, reason));
    EXPECT_TRUE(out.HasIrregularBlocks()); // a layout given as blocks stays a Puzzle-Sudoku
}

TEST(Rules, GridChecksUseEveryHouse)
{
    // A classic solution whose main diagonal repeats values.
    std::int8_t values[MaxSize * MaxSize] = {};
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            values[x * MaxSize + y] = static_cast<std::int8_t>((x + 3 * (y % 3) + y / 3) % 9 + 1);
    EXPECT_TRUE(TRules(0).IsSolutionGrid(values));
    EXPECT_FALSE(TRules::XSudoku(0).IsSolutionGrid(values));
    // Emptying cell (0, 0) leaves the grid incomplete but without a repeat, so it is consistent
    // yet not a solution.
    values[0] = 0;
    EXPECT_FALSE(TRules(0).IsSolutionGrid(values));
    EXPECT_TRUE(TRules(0).IsConsistentGrid(values));
}

} // namespace
