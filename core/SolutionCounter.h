// SPDX-License-Identifier: GPL-3.0-or-later
// Counting to two: whether the values of a grid have no completion, exactly
// one, or more than one. This search is separate from the document's
// CountSolutions (whose outcomes and node counts stay as they are); it is the
// inner loop of the unique-puzzle generator and of the uniqueness display.
//
// A counter is made once per size and reused; a count allocates nothing.
// It polls its cancel flag at every node and stops at its node limit, and
// then answers unUnknown.
#pragma once

#include "Rules.h"
#include "SudokuBasics.h"
#include "SudokuField.h"

#include <atomic>
#include <cstdint>

enum TUniqueness : std::uint8_t {
    unNone = 0,    // no completion
    unOne = 1,     // exactly one completion (First)
    unSeveral = 2, // at least two completions (First and Second differ)
    unUnknown = 3, // node limit reached or cancelled
};

class TSolutionCounter
{
  public:
    // The classic rules of a size.
    explicit TSolutionCounter(TSizeIndex sizeIndex);
    // Any rules: the classic ones count as above (same nodes, same
    // completions), others over their houses.
    explicit TSolutionCounter(const TRules &rules);
    ~TSolutionCounter();
    TSolutionCounter(const TSolutionCounter &) = delete;
    TSolutionCounter &operator=(const TSolutionCounter &) = delete;

    // Default bound of one count, by size; no count runs for more than a
    // fraction of a second at this bound.
    static long long DefaultNodeLimit(TSizeIndex sizeIndex);

    // Polled at every node; may be null.
    void SetCancelFlag(const std::atomic<bool> *cancel) { FCancel = cancel; }
    // Nodes after which a count gives up with unUnknown; <= 0: the default.
    void SetNodeLimit(long long limit);
    // Called every 256 nodes, counted on across counts (for pause points and
    // keeping windows alive), the first time at the first node; may be null.
    void SetHook(void (*hook)()) { FHook = hook; }

    // Counts the completions of the values of Grid (candidates are ignored).
    // A grid whose values clash has none.
    TUniqueness Count(const TSudokuField &grid);
    // The same for values by cell, index X * MaxSize + Y (0 for empty). A
    // value outside 0 ... N leaves no completion.
    TUniqueness CountCells(const std::int8_t *values);
    // Looks for a completion of Values in which (X, Y) does not hold Value:
    // unNone when there is none (so a unique completion of Values holds
    // Value there), unOne when one was found (in First), unUnknown when
    // stopped. (X, Y) must be empty in Values.
    TUniqueness FindWithout(const std::int8_t *values, int x, int y, int value);

    // Values of the completions found by the last count: First is valid for
    // unOne and unSeveral, Second for unSeveral only.
    int FirstValue(int x, int y) const;
    int SecondValue(int x, int y) const;
    // Search nodes of the last count.
    long long NodeCount() const { return FNodes; }

    // The counter of one size; defined with the counting code.
    struct TImpl;

  private:
    TImpl *FImpl;
    TSizeIndex FSizeIndex;
    const std::atomic<bool> *FCancel = nullptr;
    void (*FHook)() = nullptr;
    long long FNodeLimit = 0;
    long long FNodes = 0;
};

// One count with a counter of its own, at the default bound, under the
// rules the grid carries (classic when it carries none).
TUniqueness CountToTwo(TSizeIndex sizeIndex, const TSudokuField &grid);
// The same under Rules.
TUniqueness CountToTwo(const TRules &rules, const TSudokuField &grid);
