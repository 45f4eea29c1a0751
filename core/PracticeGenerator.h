// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles to practise one technique: one solution, and the hardest step of
// the solver's path through it is that technique.
//
// The hardest step of a path is the step of the highest tier; among steps
// of one tier the one the solver tries last (it tries the easier ones of a
// tier first: a hidden single before a naked single, an X-Wing before a
// Swordfish).
//
// A pass starts from a full grid (for a Puzzle-Sudoku or a Killer-Sudoku
// with a newly drawn layout) and takes givens away in random order while
// the solver, allowed the techniques up to the practised one, still solves
// the rest; that proves one solution. The solver's own path through the
// result then decides: its hardest step must be the technique. Passes are
// repeated until one is, or the time bound is spent; then the nearest
// puzzle found (hardest step of the same tier, else the first one) is
// given, and the result says so. While only easier puzzles were found, the
// passes go on for up to three times the bound.
#pragma once

#include "LogicSolver.h"
#include "Rules.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// The techniques that can be practised at this kind of puzzle, easiest
// first: tiers 1 to 5 (a Killer-Sudoku's cage techniques with them), not
// the techniques for the hardest puzzles, which no generated puzzle needs.
std::vector<TTechnique> PracticeTechniques(bool cages);
// Whether T can be practised (PracticeTechniques holds it).
bool IsPracticeTechnique(TTechnique t, bool cages);
// The technique of a key as the tool prints it ("XWing"); false when no
// technique has that key.
bool TechniqueFromKey(const std::string &key, TTechnique &t);
// The order of difficulty: tier, then the solver's order within the tier.
int TechniqueRank(TTechnique t);

struct TPracticeOptions {
    int TimeBoundMs = 3000;
    // Above 0: the bound counts passes instead of milliseconds (the same
    // puzzles on every machine, however fast).
    int PassBound = 0;
    const std::atomic<bool> *Cancel = nullptr;
};

struct TPracticePuzzle {
    bool Found = false;     // the hardest step is the technique
    bool Cancelled = false; // nothing usable: cancelled before a puzzle was made
    TTechnique Hardest = TTechnique::FullHouse; // the hardest step of the result
    int HardestTier = 0;
    TRules Rules; // with the drawn layout of a Puzzle-Sudoku or Killer-Sudoku
    // N * N values, column by column.
    std::vector<std::uint8_t> Givens;
    std::vector<std::uint8_t> Solution;
    int Passes = 0;
};

// A practice puzzle for T of a kind and size (the layout of a
// Puzzle-Sudoku or a Killer-Sudoku is drawn anew for every pass). Draws
// from Random.
TPracticePuzzle GeneratePractice(TVariant variant, TSizeIndex sizeIndex, TTechnique t,
                                 const TPracticeOptions &options = {});

// The hardest step of the solver's path from Values under Rules (the
// givens known to have one solution); false when the path does not solve
// them.
bool HardestStep(const TRules &rules, const std::uint8_t *values, TTechnique &hardest);
