// SPDX-License-Identifier: GPL-3.0-or-later
// Counting and making puzzles under any rule set, for the variants, until
// the core's own counter and generator read the rules (then these calls go
// to them). A plain search: a cell with the fewest allowed values first,
// used values kept per house, counting stops at two.
//
// Values by cell, index X * MaxSize + Y, 0 for an empty cell.
#pragma once

#include "Rules.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

using TCellValues = std::array<std::int8_t, MaxSize * MaxSize>;

// The values of a grid by cell.
TCellValues ValuesOf(const TSudokuField &grid);

// Counts the completions of Values under Rules, to two: unNone, unOne (the
// completion in Solution when given), unSeveral, or unUnknown past NodeLimit
// search nodes or when Cancel turns true. Values that clash have none.
TUniqueness CountUnderRules(const TRules &rules, const TCellValues &values,
                            TCellValues *solution = nullptr, long long nodeLimit = 2000000,
                            const std::atomic<bool> *cancel = nullptr);

// Makes a puzzle with exactly one solution under Rules into Doc (its rules
// are set, givens and current grid equal, the solution filled): a random
// full grid from Seed, then givens taken away one by one in random order as
// long as the puzzle keeps one solution, down to GivenTarget at most. False
// when Doc was cancelled meanwhile (its grids are then unchanged). Calls the
// thread's process hook every few thousand nodes, as the core's search does.
bool GenerateUnderRules(const TRules &rules, int givenTarget, std::uint64_t seed, TSudokuFeld &doc);

// The rules of a variant for a pool entry or a print: X-Sudoku, or a random
// block layout from Seed for a Puzzle-Sudoku; classic otherwise.
TRules VariantRules(TVariant variant, TSizeIndex sizeIndex, std::uint64_t seed);

// A variant puzzle as one line of text: its givens as a puzzle text, a
// blank, its layout ("x" or "j:" and a letter per cell). Classic: the text
// alone.
std::string VariantEntry(const TSudokuFeld &doc);
// Rebuilds a puzzle from such a line: rules, givens, the one solution. False
// when the line is malformed or the givens do not have one solution under
// the rules (Doc then unchanged).
bool FromVariantEntry(TSizeIndex sizeIndex, const std::string &entry, TSudokuFeld &doc);

// Givens of the variant puzzles a pool or a print makes by level, until the
// generator by technique reads any rules: by size, then level.
extern const int VariantGivenCounts[SizeCount][LevelCount];

// Solves the givens of Doc under its rules and makes the result its
// solution: true when they have exactly one solution.
bool SolveUnderRules(TSudokuFeld &doc);
