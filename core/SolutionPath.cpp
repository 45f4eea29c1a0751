// SPDX-License-Identifier: GPL-3.0-or-later
// The solution path and the short hint.
#include "SolutionPath.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace
{

// Turns a zero-based index into the one-based text shown to the user, so 0 gives "1" and 8 gives
// "9".
std::string Num(int i)
{
    return std::to_string(i + 1);
}

// Fish steps list their base lines first in Units, which BriefUnits relies on when naming them;
// HasHouse also counts every fish as named by houses.
bool IsFish(TTechnique t)
{
    switch (t) {
    case TTechnique::XWing:
    case TTechnique::Swordfish:
    case TTechnique::Jellyfish:
    case TTechnique::FinnedXWing:
    case TTechnique::SashimiXWing:
    case TTechnique::FinnedSwordfish:
    case TTechnique::SashimiSwordfish:
        return true;
    default:
        return false;
    }
}

// Techniques named by a house of their own: singles, intersections,
// subsets and the cages' steps.
bool HasHouse(TTechnique t)
{
    switch (t) {
    case TTechnique::FullHouse:
    case TTechnique::HiddenSingleBox:
    case TTechnique::HiddenSingleRow:
    case TTechnique::HiddenSingleColumn:
    case TTechnique::Pointing:
    case TTechnique::Claiming:
    case TTechnique::NakedPair:
    case TTechnique::NakedTriple:
    case TTechnique::NakedQuad:
    case TTechnique::HiddenPair:
    case TTechnique::HiddenTriple:
    case TTechnique::HiddenQuad:
    case TTechnique::NakedSet:
    case TTechnique::HiddenSet:
    case TTechnique::CageCombination:
    case TTechnique::HouseCageIntersection:
    case TTechnique::HouseTotal:
    case TTechnique::HouseTotalRuns:
    case TTechnique::CageSubset:
        return true;
    default:
        return IsFish(t);
    }
}

// One noun phrase per technique for the brief hint; Gender picks "der", "die" or "das" when
// DescribeStepBrief adds a relative clause.
struct TObject {
    const char *Text;
    char Gender; // 'm', 'f' or 'n': the relative pronoun after it
};

// Indexed by the technique's enum value, so the entries follow the enumeration's order; the three
// hidden singles share one text.
constexpr TObject Objects[TechniqueCount] = {
    {"ein letztes freies Feld", 'n'},
    {"einen Versteckten Einer", 'm'},
    {"einen Versteckten Einer", 'm'},
    {"einen Versteckten Einer", 'm'},
    {"einen Nackten Einer", 'm'},
    {"eine Block-Linien-Interaktion", 'f'},
    {"eine Linien-Block-Interaktion", 'f'},
    {"ein Nacktes Paar", 'n'},
    {"einen Nackten Drilling", 'm'},
    {"einen Nackten Vierer", 'm'},
    {"ein Verstecktes Paar", 'n'},
    {"einen Versteckten Drilling", 'm'},
    {"einen Versteckten Vierer", 'm'},
    {"einen X-Wing", 'm'},
    {"einen Schwertfisch", 'm'},
    {"eine Qualle", 'f'},
    {"einen XY-Wing", 'm'},
    {"einen XYZ-Wing", 'm'},
    {"einen Wolkenkratzer", 'm'},
    {"einen Zweifachen Drachen", 'm'},
    {"ein Einfaches Färben", 'n'},
    {"eine X-Kette", 'f'},
    {"eine XY-Kette", 'f'},
    {"eine Alternierende Kette", 'f'},
    {"eine Nackte Gruppe", 'f'},
    {"eine Versteckte Gruppe", 'f'},
    {"einen X-Wing mit Flosse", 'm'},
    {"einen Sashimi-X-Wing", 'm'},
    {"einen Schwertfisch mit Flosse", 'm'},
    {"einen Sashimi-Schwertfisch", 'm'},
    {"einen W-Wing", 'm'},
    {"ein Eindeutiges Rechteck Typ 1", 'n'},
    {"ein Eindeutiges Rechteck Typ 2", 'n'},
    {"ein Eindeutiges Rechteck Typ 4", 'n'},
    {"ein BUG+1", 'n'},
    {"ein ALS-XZ", 'n'},
    {"eine Widerspruchskette", 'f'},
    {"eine Erzwingende Kette (Zelle)", 'f'},
    {"eine Erzwingende Kette (Einheit)", 'f'},
    {"ein Widerspruchsnetz", 'n'},
    {"eine Summenkombination", 'f'},
    {"eine Einheit-Käfig-Interaktion", 'f'},
    {"eine Käfig-Einheit-Interaktion", 'f'},
    {"eine Anwendung der Regel der 45", 'f'},
    {"eine Nackte Gruppe im Käfig", 'f'},
    {"eine Anwendung der Regel der 45 über mehrere Einheiten", 'f'},
};
// Every technique has its object (a missing one would be empty).
static_assert(Objects[TechniqueCount - 1].Text != nullptr);

// The first cell the step changes: its placement, else its first struck
// candidate, else its first cell.
TCandidateRef FirstChange(const TLogicStep &step)
{
    // A placement wins over strikes, so a step that both places and strikes is located at the cell
    // it fills.
    if (step.PlacementCount > 0)
        return step.Placements[0];
    if (step.EliminationCount > 0)
        return step.Eliminations[0];
    return step.Cells[0];
}

// A unit after "in": "Zeile 3", "Block 5", "der Hauptdiagonale", "dem
// Käfig 15 ab Z2S4".
std::string UnitPhrase(const TRules &rules, const TUnitRef &u)
{
    // Row, column and box indices are zero-based and shown one-based; diagonal index 0 is the main
    // diagonal and any other index the anti-diagonal.
    switch (u.Kind) {
    case TUnitKind::Row:
        return "Zeile " + Num(u.Index);
    case TUnitKind::Column:
        return "Spalte " + Num(u.Index);
    case TUnitKind::Diagonal:
        return u.Index == 0 ? "der Hauptdiagonale" : "der Nebendiagonale";
    case TUnitKind::Cage: {
        // A cage index beyond the rules' cages falls back to an unnamed cage instead of asking the
        // rules for its sum and label.
        if (u.Index >= rules.CageCount())
            return "einem Käfig";
        // The label cell is X * MaxSize + Y, so the row comes from the remainder and the column
        // from the quotient; a label with X 2 and Y 4 reads "ab Z5S3".
        const int label = rules.CageLabelCell(u.Index);
        return "dem Käfig " + std::to_string(rules.CageSum(u.Index)) + " ab Z" +
               Num(label % MaxSize) + "S" + Num(label / MaxSize);
    }
    // Box falls through to the shared return below, which also serves any kind not listed.
    case TUnitKind::Box:
        break;
    }
    return "Block " + Num(u.Index);
}

} // namespace

// Replays the logic solver step by step, recording each step until the grid is solved, stuck,
// contradicted or cancelled. When logic runs out on a grid not known to be unique, it borrows one
// value from the stored solution and goes on.
TSolutionPath FindSolutionPath(const TRules &rules, const std::uint8_t *values, bool unique,
                               const std::uint8_t *solution, const std::atomic<bool> *cancel)
{
    TSolutionPath path;
    auto solver = std::make_unique<TLogicSolver>(rules);
    // A grid the solver will not load gives an empty path with End left at its default.
    if (!solver->Load(values))
        return path;
    solver->SetUniqueKnown(unique);
    const int n = rules.Size();
    TPathEntry entry;
    for (;;) {
        // Cancellation is polled once per step, so it takes effect between steps.
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            path.End = TSolutionPath::TEnd::Cancelled;
            return path;
        }
        // HardestTier keeps the highest tier among the found steps, and Counts tallies each
        // technique for PathSummary.
        if (solver->FindStep(ExtremeTier, entry.Step)) {
            entry.FromSolution = false;
            const int tier = TierOf(entry.Step.Technique);
            path.HardestTier = std::max(path.HardestTier, tier);
            ++path.Counts[static_cast<std::size_t>(entry.Step.Technique)];
        } else {
            if (solver->IsSolved()) {
                path.End = TSolutionPath::TEnd::Solved;
                return path;
            }
            // Borrowing from the solution needs uniqueness not to be claimed and a solution to be
            // given; otherwise running out of steps ends the path here.
            if (solver->Contradiction() || unique || !solution) {
                path.End = solver->Contradiction() ? TSolutionPath::TEnd::Contradiction
                                                   : TSolutionPath::TEnd::Stuck;
                return path;
            }
            // The empty cell with the fewest candidates, row by row on a
            // tie: the hint's choice.
            int best = -1;
            // Starts above the size of a full candidate set, so the first empty cell is taken and
            // a later one replaces it only with strictly fewer candidates, keeping the first in
            // row order on a tie.
            int fewest = n + 1;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    if (solver->Value(x, y) != 0)
                        continue;
                    const int count = std::popcount(solver->Candidates(x, y));
                    if (count < fewest) {
                        fewest = count;
                        // The solution is indexed as X * n + Y with n the board size, so best / n
                        // is X and best % n is Y below.
                        best = x * n + y;
                    }
                }
            // With no empty cell left, best stays -1, v is 0, and the path ends Stuck without
            // touching the board.
            const int v = best < 0 ? 0 : solution[best];
            // Bit v of the candidate mask stands for value v; a stored value the board has already
            // struck means the solution no longer fits.
            if (v == 0 || !((solver->Candidates(best / n, best % n) >> v) & 1u)) {
                // The stored solution does not fit the board.
                path.End = TSolutionPath::TEnd::Stuck;
                return path;
            }
            // entry is reused across iterations, so it is cleared before a solution step is built
            // in it.
            entry = {};
            entry.FromSolution = true;
            const TCandidateRef c{static_cast<std::uint8_t>(best / n),
                                  static_cast<std::uint8_t>(best % n),
                                  static_cast<std::uint8_t>(v)};
            entry.Step.Value = static_cast<std::uint8_t>(v);
            entry.Step.CellCount = 1;
            entry.Step.Cells[0] = c;
            entry.Step.PlacementCount = 1;
            entry.Step.Placements[0] = c;
            ++path.SolutionValues;
        }
        // The step is applied first and then stored, so Entries keep the step as it was found.
        solver->Apply(entry.Step);
        path.Entries.push_back(entry);
    }
}

// Lists counts such as "3 × name, 1 × name", grouped by tier from 1 to ExtremeTier, then the
// number of borrowed solution values.
std::string PathSummary(const TSolutionPath &path)
{
    // Techniques of one name (the three hidden singles) together, in the
    // order of their tiers and then of the enumeration.
    std::string text;
    std::array<bool, TechniqueCount> done{};
    for (int tier = 1; tier <= ExtremeTier; ++tier)
        for (int t = 0; t < TechniqueCount; ++t) {
            const auto tech = static_cast<TTechnique>(t);
            if (done[static_cast<std::size_t>(t)] || TierOf(tech) != tier)
                continue;
            int count = 0;
            const std::string name = TechniqueName(tech);
            // Scanning from t onward merges later techniques with the same name into this count
            // and marks them done. Three hidden singles counted 2, 1 and 0 give one "3 ×" entry.
            for (int u = t; u < TechniqueCount; ++u)
                if (name == TechniqueName(static_cast<TTechnique>(u))) {
                    count += path.Counts[static_cast<std::size_t>(u)];
                    done[static_cast<std::size_t>(u)] = true;
                }
            if (count > 0)
                text += (text.empty() ? "" : ", ") + std::to_string(count) + " × " + name;
        }
    // Values borrowed from the stored solution come last, after all techniques.
    if (path.SolutionValues > 0)
        text += (text.empty() ? "" : ", ") + std::to_string(path.SolutionValues) +
                " × Wert der gespeicherten Lösung";
    return text;
}

// Logic steps go to DescribeStep; a borrowed value is told as the stored solution's value at its
// row and column, spelled by ValueToText with letters passed through.
std::string DescribePathEntry(const TRules &rules, const TPathEntry &entry, bool letters)
{
    if (!entry.FromSolution)
        return DescribeStep(rules.SizeIndex(), entry.Step, letters);
    const TCandidateRef &c = entry.Step.Placements[0];
    return "Ab hier hat das Sudoku mehrere Lösungen. Die gespeicherte Lösung hat in Zeile " +
           Num(c.Y) + ", Spalte " + Num(c.X) + " eine " +
           ValueToText(rules.SizeIndex(), letters, c.Value) + ".";
}

// Out-of-range technique values give an empty string rather than reading past Objects.
const char *TechniqueObject(TTechnique technique)
{
    const int t = static_cast<int>(technique);
    return t >= 0 && t < TechniqueCount ? Objects[t].Text : "";
}

// Fills units with up to max houses to name in a brief hint and returns how many; 0 means no house
// is named.
int BriefUnits(const TRules &rules, const TLogicStep &step, TUnitRef *units, int max)
{
    if (max <= 0)
        return 0;
    const TTechnique t = step.Technique;
    if (HasHouse(t) && step.UnitCount > 0) {
        // Two different units in a house-total step are read as the first and last of a run of the
        // first unit's kind. Units[0] 2 and Units[1] 4 list indices 2, 3 and 4, capped at max.
        if ((t == TTechnique::HouseTotal || t == TTechnique::HouseTotalRuns) &&
            step.UnitCount > 1 &&
            (step.Units[1].Kind != step.Units[0].Kind ||
             step.Units[1].Index != step.Units[0].Index)) {
            // A run of rows or columns: all of them.
            int count = 0;
            for (int i = step.Units[0].Index; i <= step.Units[1].Index && count < max; ++i)
                units[count++] = {step.Units[0].Kind, static_cast<std::uint8_t>(i)};
            return count;
        }
        if (!IsFish(t)) {
            units[0] = step.Units[0];
            return 1;
        }
        // A fish: its base lines, which come first.
        int count = 0;
        // Copies the leading units that share the first unit's kind and stops at the first unit of
        // another kind.
        while (count < step.UnitCount && count < max &&
               step.Units[static_cast<std::size_t>(count)].Kind == step.Units[0].Kind)
            units[count] = step.Units[static_cast<std::size_t>(count)], ++count;
        return count;
    }
    // Steps without a house of their own are placed in the box of the first cell they change; a
    // cell off the board yields no unit.
    const TCandidateRef c = FirstChange(step);
    if (c.X >= rules.Size() || c.Y >= rules.Size())
        return 0;
    units[0] = {TUnitKind::Box, static_cast<std::uint8_t>(rules.BlockOf(c.X, c.Y))};
    return 1;
}

// Builds one "Es gibt …" sentence naming the technique and, where BriefUnits finds one, the houses
// it is in; out-of-range techniques give an empty string.
std::string DescribeStepBrief(const TRules &rules, const TLogicStep &step)
{
    const int t = static_cast<int>(step.Technique);
    if (t < 0 || t >= TechniqueCount)
        return {};
    const TObject &object = Objects[t];
    std::array<TUnitRef, MaxStepUnits> units{};
    const int count = BriefUnits(rules, step, units.data(), MaxStepUnits);
    std::string where;
    if (count == 1) {
        where = UnitPhrase(rules, units[0]);
    } else if (count > 1) {
        where = units[0].Kind == TUnitKind::Row ? "den Zeilen " : "den Spalten ";
        // Joins the indices as "2, 5 und 7", with commas between them and "und" before the last.
        for (int i = 0; i < count; ++i)
            where += (i == 0           ? ""
                      : i == count - 1 ? " und "
                                       : ", ") +
                     Num(units[static_cast<std::size_t>(i)].Index);
    }
    std::string text = std::string("Es gibt ") + object.Text;
    if (where.empty())
        return text + ".";
    // House techniques and naked singles read "in <unit>"; other steps get a relative clause
    // saying whether they place a value or strike candidates.
    if (HasHouse(step.Technique) || step.Technique == TTechnique::NakedSingle)
        return text + " in " + where + ".";
    const char *pronoun = object.Gender == 'm' ? "der" : object.Gender == 'f' ? "die" : "das";
    return text + ", " + pronoun + " in " + where +
           (step.PlacementCount > 0 ? " einen Wert festlegt." : " etwas streicht.");
}
