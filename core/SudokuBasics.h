// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle vocabulary shared by every layer: the three sizes with their box
// shapes and names, the given-cell counts that define the five levels, and the
// two ways a value is written (digits or capital letters).
//
// Coordinates are (X, Y), both from 0: X is the column a cell is shown in, Y
// its row. A box is box width cells along X and box height cells along Y.
// Texts are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Size index: 0 = 9 x 9, 1 = 12 x 12, 2 = 16 x 16.
using TSizeIndex = std::uint8_t;

inline constexpr int SizeCount = 3;
inline constexpr int LevelCount = 5;
inline constexpr int MaxSize = 16; // largest N

inline constexpr std::array<int, SizeCount> CellCounts{81, 144, 256};

// Number of givens of a generated puzzle, by size index then level index.
inline constexpr int GivenCounts[SizeCount][LevelCount] = {
    {36, 30, 27, 24, 21},
    {63, 53, 47, 43, 38},
    {113, 95, 85, 77, 67},
};

// Number of givens of a puzzle with exactly one solution, by size index then
// level index. Such puzzles cannot go as low as the counts above at the hard
// end (a puzzle from which no given can be taken without a second solution
// holds about 24, 47 and 92 givens). The hardest counts are set so that a
// generation takes a median of at most 5, 30 and 200 ms on one core
// (BM_GenerateUnique, CPU time on a loaded two-core machine: 9 x 9 at 22
// givens about 1.5 ms, 12 x 12 at 43 about 26 ms, 16 x 16 at 90 about 135 ms;
// one given fewer costs 8, 60 and 190 ms). A generation that cannot reach
// its count within its budget keeps the fewest givens it reached, so these
// are lower bounds.
inline constexpr int UniqueGivenCounts[SizeCount][LevelCount] = {
    {36, 32, 28, 25, 22},
    {63, 58, 53, 48, 43},
    {113, 107, 101, 95, 90},
};

// Box shape by size index: width along X, height along Y.
inline constexpr std::array<int, SizeCount> BoxWidths{3, 4, 4};
inline constexpr std::array<int, SizeCount> BoxHeights{3, 3, 4};

// N, the cells of one line, for a size index.
constexpr int SizeOf(TSizeIndex sizeIndex)
{
    return BoxWidths[sizeIndex] * BoxHeights[sizeIndex];
}

// "9 × 9", "12 × 12", "16 × 16" (multiplication sign with a blank each side).
extern const std::array<std::string, SizeCount> SizeNames;

// "Sehr leicht" ... "Sehr schwer".
extern const std::array<std::string, LevelCount> LevelNames;

// Caption of a level as the size and level lists show it, e.g.
// "27 Felder (Mittel)".
std::string LevelCaption(TSizeIndex sizeIndex, int level);
// The same with the count of a puzzle with exactly one solution.
std::string UniqueLevelCaption(TSizeIndex sizeIndex, int level);
// Caption of a level of puzzles with exactly one solution, as the window
// and the print dialog show it: the level and the techniques solving it
// takes, e.g. "Sehr schwer (Ketten)" (UTF-8). The number of givens is
// whatever such a puzzle ends with. A level outside 0 ... 4 counts as the
// nearest one.
std::string TechniqueLevelCaption(int level);
// The same for a Killer-Sudoku: the level and the techniques of its cages
// (tier 1 "Summenkombination", tier 2 "Regel der 45" and "Einheit-Käfig",
// tier 3 the groups inside a cage, tier 4 "Käfig-Einheit").
std::string KillerLevelCaption(int level);

// Text of Value: a capital letter ("A" = 1) when Letters is set, else its
// decimal digits. Empty for any value outside 1 ... N.
std::string ValueToText(TSizeIndex sizeIndex, bool letters, int value);

// Value written as Text, or 0. A leading decimal digit selects the digit
// texts, anything else the letter texts; the comparison is exact and
// case-sensitive ("a" is no value).
int TextToValue(TSizeIndex sizeIndex, std::string_view text);

// The three size names in size-index order, each with its size index as data.
using TSizeList = std::vector<std::pair<std::string, int>>;
void FillSizeList(TSizeList &list);
