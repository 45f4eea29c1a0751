// SPDX-License-Identifier: GPL-3.0-or-later
// Help at the board, without a window: the hint (the next step the logical
// solver takes on the player's board, told as a German sentence), the cells
// that the highlighting options tint and mark, and the candidates that
// "Notizen ausfüllen" writes into the notes.
//
// The hint reasons from the values alone (givens and the player's values);
// notes are never taken as facts. They only tell which eliminations the
// player already has: a step whose every struck candidate is missing from
// the notes of its cells (or was struck by an earlier hint) is passed over,
// and the solver goes on to the next one.
//
// Cell sets are indexed X * MaxSize + Y.
#pragma once

#include "LogicSolver.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

using TCellSet = std::bitset<MaxSize * MaxSize>;

inline int CellIndex(int x, int y)
{
    return x * MaxSize + y;
}

// Per cell the candidates (bit v) that hints carried out without notes have
// struck; they count as known to the player.
using TStruckMasks = std::array<std::uint32_t, MaxSize * MaxSize>;

struct THint {
    enum class TKind : std::uint8_t {
        Step,       // the next logical step (Step)
        WrongValue, // a value of the player differs from the solution
        Solved,     // the board is complete and right
        Stuck,      // no technique of the solver makes progress
        // The givens have more than one solution and logic has no step left:
        // the value of the stored solution in one cell (Step's placement).
        SolutionValue,
        NoSolution, // the givens have no solution
        Unknown,    // whether the givens have one solution is not known
        NotPlaying, // an own puzzle is being entered
    };
    TKind Kind = TKind::NotPlaying;
    // The German sentence for the status bar and screen readers (UTF-8).
    std::string Text;
    TLogicStep Step;
    // The wrong value's cell.
    int WrongX = -1;
    int WrongY = -1;
    // What the board tints: the cells of the step's pattern, the cells it
    // changes (its placement and eliminations, or the wrong value) and the
    // cells of the units it rests on.
    TCellSet Pattern;
    TCellSet Targets;
    TCellSet Units;

    // A second request can carry it out.
    bool CanCarryOut() const
    {
        return Kind == TKind::Step || Kind == TKind::WrongValue || Kind == TKind::SolutionValue;
    }
    bool Names(int x, int y) const
    {
        const int i = CellIndex(x, y);
        return Pattern[i] || Targets[i] || Units[i];
    }
};

// Whether the givens of Doc have exactly one solution: counted to two at the
// counter's bound; when the count gives up, a complete logical solve still
// proves a single solution.
TUniqueness GivensUniqueness(const TSudokuFeld &doc);

// The hint for the current grid of Doc, whose givens have the uniqueness
// Givens. With several solutions, the hint gives the logical steps all the
// same (each holds in every solution), without the patterns that rest on
// one solution; when logic has nothing more, the stored solution's value in
// the empty cell with the fewest candidates. NotesShown: the player's notes are on the board.
// Letters: the board shows values as letters, and so does the hint's sentence.
THint FindHint(const TSudokuFeld &doc, TUniqueness givens, bool notesShown,
               const TStruckMasks &struck, bool letters = false);

// What the board tints for Step on Grid (its rules' houses and cages): the
// cells of the pattern, the cells it changes and the cells of the units it
// rests on, as a hint of the step shows them.
void StepTints(const TSudokuField &grid, const TLogicStep &step, TCellSet &pattern,
               TCellSet &targets, TCellSet &units);

// The first, short form of a step's hint: the technique and the house or
// region where it applies ("Es gibt einen Versteckten Einer in Block 5."),
// with only that region tinted (Units) and no cells of the pattern. Other
// kinds of hint have no short form: Full is returned as it is.
THint BriefHint(const TSudokuFeld &doc, const THint &full);

// The hint while an own puzzle is entered: there is none.
THint NotPlayingHint();

// What the highlighting options show for the selected cell (X, Y): the
// cells of its row, column and box (a variant's block and diagonals too; the
// cell itself not), the cells holding
// its value (itself not), and the empty cells with its value among their
// notes. An empty selected cell marks nothing.
struct THighlight {
    TCellSet Area;
    TCellSet SameValue;
    TCellSet SameNote;
};
THighlight HighlightFor(const TSudokuFeld &doc, int x, int y);

// The values that may still stand in empty cell (X, Y) (bit v), from the
// values of its row, column and box (and the other houses of a variant's
// rules); 0 for a filled cell.
std::uint32_t CandidatesOf(const TSudokuFeld &doc, int x, int y);
