// SPDX-License-Identifier: GPL-3.0-or-later
// Reference transcription of the deduction loop and the solution search on
// TReferenceField, the oracle for TSudokuFeld::CountSolutions.
#pragma once

#include "ReferenceField.h"

#include <optional>

struct TReferenceSearch {
    TReferenceField Current;
    std::optional<TReferenceField> Solution;
    int NodeCount = 0;
    int NodeLimit = 0;

    explicit TReferenceSearch(const TReferenceField &start) : Current(start) {}

    // Singles run until they stop, then locked candidates; naked pairs run only when locked
    // candidates changed nothing. The loop repeats while either step changes something, returning
    // false at the first dead cell and true only after a dead-cell check has passed.
    bool Propagate()
    {
        for (;;) {
            while (Current.ApplySingles())
                if (Current.HasDeadCell())
                    return false;
            bool r = Current.ApplyLockedCandidates();
            if (Current.HasDeadCell())
                return false;
            if (!r) {
                r = Current.ApplyNakedPairs();
                if (Current.HasDeadCell())
                    return false;
            }
            if (!r)
                return true;
        }
    }

    // Returns 1 at the first full grid, which is kept in Solution; 3 once NodeCount reaches
    // NodeLimit; and 0 when every branch dies.
    int Search()
    {
        if (!Propagate())
            return 0;
        if (Current.IsFull()) {
            Solution = Current;
            return 1;
        }
        if (++NodeCount >= NodeLimit)
            return 3;
        int x, y;
        Current.FindFewestCandidates(x, y);
        const auto set = Current.GetCandidates(x, y);
        for (int v = 1; v <= Current.Size(); ++v) {
            if (!(set & (1u << v)))
                continue;
            // A full copy is restored because the propagation inside Search changes other cells as
            // well.
            const TReferenceField backup = Current;
            Current.SetValue(x, y, v);
            const int r = Search();
            if (r != 0)
                return r;
            Current = backup;
        }
        return 0;
    }

    int CountSolutions()
    {
        Current.RecomputeCandidates();
        NodeCount = 0;
        // A 9 x 9 grid gets a limit of 810 nodes.
        NodeLimit = 10 * Current.Size() * Current.Size();
        return Search();
    }
};
