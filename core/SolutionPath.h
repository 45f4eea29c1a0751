// SPDX-License-Identifier: GPL-3.0-or-later
// The whole way of the logical solver through a puzzle, from a given state
// to the end: every step the hint would give one after the other, counted by
// technique. Where the givens have more than one solution and logic has
// nothing more, the path goes on with the stored solution's value in the
// empty cell with the fewest candidates, as the hint does.
//
// Also the first, short form of a hint: the technique and the house or
// region where it applies, without its cells ("Es gibt einen Versteckten
// Einer in Block 5.").
#pragma once

#include "LogicSolver.h"
#include "Rules.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct TPathEntry {
    TLogicStep Step;
    // The stored solution's value (the givens have several solutions and
    // logic found nothing more): Step holds the one placement.
    bool FromSolution = false;
};

struct TSolutionPath {
    enum class TEnd : std::uint8_t {
        Solved,        // every cell filled
        Stuck,         // no technique helps, and there is no stored solution to go on with
        Contradiction, // the values break the rules or cannot be completed
        Cancelled,
    };
    std::vector<TPathEntry> Entries;
    TEnd End = TEnd::Contradiction;
    int HardestTier = 0; // of the logical steps; 0 when none
    // Logical steps by technique, and the values taken from the solution.
    std::array<int, TechniqueCount> Counts{};
    int SolutionValues = 0;
};

// The path from Values (N * N, column by column, 0 = empty) under Rules.
// Unique: the givens are known to have one solution (the uniqueness
// patterns may be used). Solution: the stored solution (N * N, column by
// column) or null; without it the path ends stuck where logic ends. Cancel
// is polled between steps.
TSolutionPath FindSolutionPath(const TRules &rules, const std::uint8_t *values, bool unique,
                               const std::uint8_t *solution,
                               const std::atomic<bool> *cancel = nullptr);

// The counts as a line, easiest technique first and techniques of one
// German name together: "3 × Nackter Einer, 1 × X-Wing"; the solution's
// values last ("2 × Wert der gespeicherten Lösung"). Empty without steps.
std::string PathSummary(const TSolutionPath &path);

// The sentence of an entry, as the hint says it.
std::string DescribePathEntry(const TRules &rules, const TPathEntry &entry, bool letters = false);

// The German name of a technique with its indefinite article, as an
// object ("einen Versteckten Einer", "ein Nacktes Paar", "eine X-Kette").
const char *TechniqueObject(TTechnique technique);

// The houses or regions the short hint names for Step (at most Max): a
// subset's or single's house, a fish's base lines, a cage; for patterns
// without one house (wings, chains, colouring, forcing chains, uniqueness
// patterns) the block of the first cell the step changes. Returns the count.
int BriefUnits(const TRules &rules, const TLogicStep &step, TUnitRef *units, int max);

// "Es gibt einen Versteckten Einer in Block 5.", "Es gibt einen X-Wing in
// den Zeilen 2 und 7.", "Es gibt eine X-Kette, die in Block 3 etwas
// streicht."
std::string DescribeStepBrief(const TRules &rules, const TLogicStep &step);
