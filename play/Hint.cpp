// SPDX-License-Identifier: GPL-3.0-or-later
// The hint, the highlighting sets and the candidates of a cell.
#include "Hint.h"

#include "SolutionPath.h"

#include <bit>
#include <memory>

namespace
{
// The fixed sentences of the hints that carry no step or cell, UTF-8 like every hint text.
const char *const SolvedText = "Das Sudoku ist gelöst.";
const char *const StuckText = "Kein logischer Schritt gefunden";
const char *const NoSolutionText =
    "Das Sudoku hat keine Lösung; ein logischer Tipp ist nicht möglich.";
const char *const UnknownText = "Ob das Sudoku nur eine Lösung hat, ließ sich nicht feststellen; "
                                "ein logischer Tipp ist nicht möglich.";
const char *const InputText = "Während der Eingabe gibt es keinen Tipp.";

// Only kind and text are set; the cell sets stay empty, so such a hint tints nothing on the board.
THint Plain(THint::TKind kind, const char *text)
{
    THint hint;
    hint.Kind = kind;
    hint.Text = text;
    return hint;
}

// Every cell of a row, column, box, block or diagonal.
void AddUnit(const TSudokuField &grid, const TUnitRef &unit, TCellSet &cells)
{
    const int n = grid.Size();
    // A cage is handled before the bound check below because its index counts cages, not units of
    // size n; each of its cells is stored as x * MaxSize + y and split back with / and %. Without
    // rules the count is 0 and nothing is added.
    if (unit.Kind == TUnitKind::Cage) {
        // The cells of a Killer-Sudoku's cage.
        TCageCells cage{};
        const TRules *rules = grid.Rules();
        const int count = rules ? rules->CageCells(unit.Index, cage) : 0;
        for (int i = 0; i < count; ++i)
            cells.set(CellIndex(cage[static_cast<std::size_t>(i)] / MaxSize,
                                cage[static_cast<std::size_t>(i)] % MaxSize));
        return;
    }
    // Rows, columns, boxes and diagonals number fewer than n, so an index of n or more adds no
    // cells.
    if (unit.Index >= n)
        return;
    switch (unit.Kind) {
    // Cages have already returned above; this case only completes the switch.
    case TUnitKind::Cage:
        break;
    case TUnitKind::Row:
        for (int x = 0; x < n; ++x)
            cells.set(CellIndex(x, unit.Index));
        break;
    case TUnitKind::Column:
        for (int y = 0; y < n; ++y)
            cells.set(CellIndex(unit.Index, y));
        break;
    case TUnitKind::Box:
    case TUnitKind::Diagonal: {
        if (const TRules *rules = grid.Rules()) {
            // The rules number boxes or blocks from house 2n and diagonals from 3n: on a 9×9 board
            // box 4 is house 22 and diagonal 1 is house 28. A house at or past HouseCount adds
            // nothing.
            const int house = unit.Kind == TUnitKind::Box ? 2 * n + unit.Index : 3 * n + unit.Index;
            if (house >= rules->HouseCount())
                break;
            for (const int c : rules->HouseCells(house))
                cells.set(CellIndex(c / MaxSize, c % MaxSize));
            break;
        }
        // Without rules there are no diagonals; a box falls back to the grid's rectangle from its
        // origin.
        if (unit.Kind == TUnitKind::Diagonal)
            break;
        const int x0 = grid.BoxOriginX(unit.Index);
        const int y0 = grid.BoxOriginY(unit.Index);
        for (int x = x0; x < x0 + grid.BoxWidth(); ++x)
            for (int y = y0; y < y0 + grid.BoxHeight(); ++y)
                cells.set(CellIndex(x, y));
        break;
    }
    }
}

// The player has this elimination already: it was struck by a hint, or the
// cell has notes and this value is not among them.
bool Known(const TSudokuFeld &doc, const TCandidateRef &e, bool notesShown,
           const TStruckMasks &struck)
{
    if ((struck[static_cast<std::size_t>(CellIndex(e.X, e.Y))] >> e.Value) & 1u)
        return true;
    const std::uint32_t notes = doc.GetNotes(e.X, e.Y);
    // Notes count only when they are shown and the cell has any: with notes for 2 and 5, striking
    // 7 is known; an empty notes mask says nothing.
    return notesShown && notes != 0 && !((notes >> e.Value) & 1u);
}

// Strikes the candidates of Struck in the solver, in steps of at most the
// eliminations one step can hold.
void ApplyStruck(TLogicSolver &solver, const TStruckMasks &struck)
{
    // Only struck values that are still candidates of an empty cell in the solver go into a step;
    // the step is applied whenever it is full and once more at the end.
    const int n = solver.Size();
    TLogicStep step;
    auto flush = [&] {
        if (step.EliminationCount > 0)
            solver.Apply(step);
        // The same step object is reused for the next batch, so its count starts over.
        step.EliminationCount = 0;
    };
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int v = 1; v <= n; ++v) {
                if (!((struck[static_cast<std::size_t>(CellIndex(x, y))] >> v) & 1u) ||
                    solver.Value(x, y) != 0 || !((solver.Candidates(x, y) >> v) & 1u))
                    continue;
                if (step.EliminationCount == MaxStepEliminations)
                    flush();
                step.Eliminations[step.EliminationCount++] = {static_cast<std::uint8_t>(x),
                                                              static_cast<std::uint8_t>(y),
                                                              static_cast<std::uint8_t>(v)};
            }
    flush();
}
// The stored solution's value in the empty cell with the fewest candidates
// (row by row on a tie), to be entered by a second request.
THint SolutionValueHint(const TSudokuFeld &doc, const TLogicSolver &solver, bool letters)
{
    // Cells are scanned row by row with a strict comparison, so on a tie the first cell found
    // wins; fewest starts at n + 1, so any empty cell, even one with no candidates, can be chosen.
    const int n = doc.FSize;
    int bestX = -1;
    int bestY = -1;
    int fewest = n + 1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (solver.Value(x, y) != 0)
                continue;
            const int count = std::popcount(solver.Candidates(x, y));
            if (count < fewest) {
                fewest = count;
                bestX = x;
                bestY = y;
            }
        }
    // No empty cell in the solver: there is nothing to place.
    if (bestX < 0)
        return Plain(THint::TKind::Stuck, StuckText);
    // The value comes from the stored solution, not from the solver, which has no single answer
    // here.
    const int v = doc.Solution().GetValue(bestX, bestY);
    THint hint;
    hint.Kind = THint::TKind::SolutionValue;
    hint.Step.Value = static_cast<std::uint8_t>(v);
    hint.Step.CellCount = 1;
    hint.Step.Cells[0] = {static_cast<std::uint8_t>(bestX), static_cast<std::uint8_t>(bestY),
                          static_cast<std::uint8_t>(v)};
    hint.Step.PlacementCount = 1;
    // The placement is the same cell, so carrying the hint out enters this value.
    hint.Step.Placements[0] = hint.Step.Cells[0];
    hint.Targets.set(CellIndex(bestX, bestY));
    hint.Text = "Ab hier hat das Sudoku mehrere Lösungen. Die gespeicherte Lösung hat in Zeile " +
                std::to_string(bestY + 1) + ", Spalte " + std::to_string(bestX + 1) + " eine " +
                ValueToText(doc.FSizeIndex, letters, v) + ".";
    return hint;
}

} // namespace

TUniqueness GivensUniqueness(const TSudokuFeld &doc)
{
    // Counting comes first; only when it gives up does a full logical solve at MaxTier decide, and
    // a failed load or an unfinished solve leaves the answer unknown.
    const TUniqueness counted = CountToTwo(doc.FSizeIndex, doc.Givens());
    if (counted != unUnknown)
        return counted;
    auto solver = std::make_unique<TLogicSolver>(doc.Rules());
    if (solver->Load(doc.Givens()) && solver->Solve(MaxTier).Solved)
        return unOne;
    return unUnknown;
}

THint FindHint(const TSudokuFeld &doc, TUniqueness givens, bool notesShown,
               const TStruckMasks &struck, bool letters)
{
    // One solution and several solutions both go on to the hint; no solution and an unknown count
    // end here.
    switch (givens) {
    case unSeveral:
        break;
    case unNone:
        return Plain(THint::TKind::NoSolution, NoSolutionText);
    case unUnknown:
        return Plain(THint::TKind::Unknown, UnknownText);
    case unOne:
        break;
    }
    const TSudokuField &cur = doc.Current();
    const TSudokuField &solution = doc.Solution();
    const int n = doc.FSize;
    // Without a complete stored solution the player's values cannot be checked.
    if (!solution.IsFull())
        return Plain(THint::TKind::Unknown, UnknownText);

    // A wrong value first, row by row as the player reads the board.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int v = cur.GetValue(x, y);
            // Givens are skipped: only values the player entered are compared with the solution.
            if (v == 0 || doc.IsGiven(x, y) || v == solution.GetValue(x, y))
                continue;
            THint hint;
            hint.Kind = THint::TKind::WrongValue;
            hint.WrongX = x;
            hint.WrongY = y;
            hint.Targets.set(CellIndex(x, y));
            hint.Text = "Fehler: Die " + ValueToText(doc.FSizeIndex, letters, v) + " in Zeile " +
                        std::to_string(y + 1) + ", Spalte " + std::to_string(x + 1) +
                        " passt nicht zur Lösung.";
            return hint;
        }
    // All entered values matched the solution above, so a full board is solved.
    if (cur.IsFull())
        return Plain(THint::TKind::Solved, SolvedText);

    auto solver = std::make_unique<TLogicSolver>(doc.Rules());
    if (!solver->Load(cur))
        return Plain(THint::TKind::NoSolution, NoSolutionText);
    // The solver is told of a single solution only with unOne; with several solutions, steps that
    // rest on uniqueness stay out.
    solver->SetUniqueKnown(givens == unOne);
    // Eliminations from earlier hints are applied first, so they are not offered as a hint again.
    ApplyStruck(*solver, struck);
    THint hint;
    // Every step places a value or strikes a candidate, so the walk ends.
    while (solver->FindStep(ExtremeTier, hint.Step)) {
        const TLogicStep &step = hint.Step;
        // A step with a placement is never passed over; a step that only strikes is passed over
        // when every one of its eliminations is already known to the player.
        bool known = step.PlacementCount == 0;
        for (int i = 0; known && i < step.EliminationCount; ++i)
            known = Known(doc, step.Eliminations[static_cast<std::size_t>(i)], notesShown, struck);
        if (known) {
            // A passed-over step is still applied, so the next FindStep sees progress and does not
            // return the same step.
            solver->Apply(step);
            continue;
        }
        hint.Kind = THint::TKind::Step;
        hint.Text = DescribeStep(doc.FSizeIndex, step, letters);
        StepTints(cur, step, hint.Pattern, hint.Targets, hint.Units);
        return hint;
    }
    // With several solutions and no contradiction the stored solution gives one value; otherwise
    // logic is stuck.
    if (givens == unSeveral && !solver->Contradiction())
        return SolutionValueHint(doc, *solver, letters);
    return Plain(THint::TKind::Stuck, StuckText);
}

void StepTints(const TSudokuField &grid, const TLogicStep &step, TCellSet &pattern,
               TCellSet &targets, TCellSet &units)
{
    // The sets are only added to, never cleared; the caller passes them in empty or collects into
    // them.
    for (int i = 0; i < step.CellCount; ++i)
        pattern.set(CellIndex(step.Cells[static_cast<std::size_t>(i)].X,
                              step.Cells[static_cast<std::size_t>(i)].Y));
    for (int i = 0; i < step.PlacementCount; ++i)
        targets.set(CellIndex(step.Placements[static_cast<std::size_t>(i)].X,
                              step.Placements[static_cast<std::size_t>(i)].Y));
    for (int i = 0; i < step.EliminationCount; ++i)
        targets.set(CellIndex(step.Eliminations[static_cast<std::size_t>(i)].X,
                              step.Eliminations[static_cast<std::size_t>(i)].Y));
    for (int i = 0; i < step.UnitCount; ++i)
        AddUnit(grid, step.Units[static_cast<std::size_t>(i)], units);
}

THint BriefHint(const TSudokuFeld &doc, const THint &full)
{
    // Kinds other than Step have no short form and are returned unchanged.
    if (full.Kind != THint::TKind::Step)
        return full;
    THint brief;
    brief.Kind = THint::TKind::Step;
    // Only the technique is copied: no cells of the pattern or targets, so the short form tints
    // just the units named by BriefUnits, at most MaxStepUnits of them.
    brief.Step.Technique = full.Step.Technique;
    brief.Text = DescribeStepBrief(doc.Rules(), full.Step);
    std::array<TUnitRef, MaxStepUnits> units{};
    const int count = BriefUnits(doc.Rules(), full.Step, units.data(), MaxStepUnits);
    for (int i = 0; i < count; ++i)
        AddUnit(doc.Current(), units[static_cast<std::size_t>(i)], brief.Units);
    return brief;
}

THint NotPlayingHint()
{
    return Plain(THint::TKind::NotPlaying, InputText);
}

THighlight HighlightFor(const TSudokuFeld &doc, int x, int y)
{
    THighlight h;
    const TSudokuField &cur = doc.Current();
    const int n = doc.FSize;
    // A selection off the board marks nothing.
    if (x < 0 || y < 0 || x >= n || y >= n)
        return h;
    const int v = cur.GetValue(x, y);
    for (int cx = 0; cx < n; ++cx)
        for (int cy = 0; cy < n; ++cy) {
            if (cx == x && cy == y)
                continue;
            const int i = CellIndex(cx, cy);
            // Row, column and box or block, and a diagonal it lies on.
            if (doc.Rules().SeeEachOther(x, y, cx, cy))
                h.Area.set(i);
            if (v == 0)
                continue;
            const int other = cur.GetValue(cx, cy);
            // A note marks only an empty cell; notes of a filled cell are ignored.
            if (other == v)
                h.SameValue.set(i);
            else if (other == 0 && ((doc.GetNotes(cx, cy) >> v) & 1u))
                h.SameNote.set(i);
        }
    return h;
}

std::uint32_t CandidatesOf(const TSudokuFeld &doc, int x, int y)
{
    // A filled cell has no candidates.
    if (doc.GetValue(x, y) != 0)
        return 0;
    std::uint32_t set = 0;
    for (int v = 1; v <= doc.FSize; ++v)
        if (doc.IsAllowed(x, y, v))
            set |= 1u << v;
    return set;
}
