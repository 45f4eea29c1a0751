// SPDX-License-Identifier: GPL-3.0-or-later
// The levels of puzzles with exactly one solution, defined by the techniques
// a player needs (TSudokuFeld::GenerateByTechnique):
//
//   0 "Sehr leicht"  singles only, at least UniqueGivenCounts[size][0] givens
//   1 "Leicht"       singles only, as few givens as the budget reaches
//   2 "Mittel"       its hardest step is an intersection or a subset
//   3 "Schwer"       its hardest step is a fish or a wing
//   4 "Sehr schwer"  its hardest step is a chain
//
// No level ever needs trial and error: the logical solver limited to the
// level's tiers solves every puzzle, which also proves it has one solution.
#pragma once

#include "SudokuBasics.h"

class TSudokuField;

// The hardest tier a level allows (1, 1, 3, 4, 5) and the tier its hardest
// step must reach at least (1, 1, 2, 4, 5). Level outside 0 ... 4: 0.
int LevelTopTier(int level);
int LevelLowTier(int level);

// How GenerateByTechnique places its givens.
struct TTechniqueOptions {
    // Givens symmetric about the centre: the grid turned by 180 degrees has
    // its givens where it had them before. Givens are then taken away in
    // pairs (cell (X, Y) with (N-1-X, N-1-Y); the centre of 9 x 9 alone), and
    // the level's guarantees stay as they are. Off, the generation is the
    // same as without options, puzzle for puzzle from the same seed.
    bool Symmetric = false;
};

// Whether every value of Grid has its partner (N-1-X, N-1-Y) filled too.
bool HasSymmetricGivens(const TSudokuField &grid);

// A Killer-Sudoku of singles and plain combinations is "Sehr leicht" with at
// least this many givens, "Leicht" with fewer (mostly none).
int KillerEasyGivens(TSizeIndex sizeIndex);

// What the last GenerateByTechnique reached.
struct TTechniqueGeneration {
    int HardestTier = 0; // hardest tier the puzzle needs (0: no step at all)
    int Givens = 0;
    int Attempts = 0; // reductions tried (passes and steps together)
    int Solves = 0;   // logical solves made
};
