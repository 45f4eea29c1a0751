// SPDX-License-Identifier: GPL-3.0-or-later
// The German sentence of a solver step. Rows, columns and boxes are counted
// from 1 as the player sees them; a cell in a list is written "Z3S5" (row 3,
// column 5).
#include "LogicSolver.h"

#include <bit>

namespace
{

// Converts a zero-based index into the one-based number the player sees, so Num(2) gives "3";
// every row, column, box and cage number in the sentences goes through here.
std::string Num(int i)
{
    return std::to_string(i + 1);
}

// Builds the German name of a unit as it is written after "In" or "in". The Box case breaks out of
// the switch and reaches the final return, so a box yields "Block" plus its number.
std::string UnitText(const TUnitRef &u)
{
    switch (u.Kind) {
    case TUnitKind::Row:
        return "Zeile " + Num(u.Index);
    case TUnitKind::Column:
        return "Spalte " + Num(u.Index);
    case TUnitKind::Diagonal:
        // Written after "In" / "in", as every unit is.
        return u.Index == 0 ? "der Hauptdiagonale" : "der Nebendiagonale";
    case TUnitKind::Cage:
        return "Käfig Nr. " + Num(u.Index);
    case TUnitKind::Box:
        break;
    }
    // Reached by the Box case and by any kind the switch does not list, so those all read as
    // "Block".
    return "Block " + Num(u.Index);
}

// "einem Feld", "zwei Feldern", ... (after "aus").
std::string FieldCount(int count)
{
    // Number words are indexed directly by count. Counts from 0 to 12 use this table; any other
    // count, such as 13 or a negative one, is written in digits, so 13 gives "13 Feldern".
    static const char *const Words[] = {"",       "einem", "zwei", "drei", "vier", "fünf", "sechs",
                                        "sieben", "acht",  "neun", "zehn", "elf",  "zwölf"};
    const std::string number = count >= 0 && count <= 12 ? Words[count] : std::to_string(count);
    // Only a count of exactly 1 takes the singular "Feld"; every other count takes the dative
    // plural "Feldern".
    return number + (count == 1 ? " Feld" : " Feldern");
}

// "Zeile 3", "den Zeilen 1 bis 3", "Block 5" (after "in").
std::string RegionText(const TUnitRef &first, const TUnitRef &last)
{
    // A region of one unit is named like any unit. Otherwise the plural noun is chosen by the
    // first unit only: Row gives "Zeilen" and every other kind gives "Spalten". Two neighbouring
    // indexes are joined with "und", wider spans with "bis". For example, rows 0 and 1 give "den
    // Zeilen 1 und 2", and rows 0 and 2 give "den Zeilen 1 bis 3".
    if (first.Kind == last.Kind && first.Index == last.Index)
        return UnitText(first);
    const std::string kind = first.Kind == TUnitKind::Row ? "den Zeilen " : "den Spalten ";
    return kind + Num(first.Index) + (last.Index == first.Index + 1 ? " und " : " bis ") +
           Num(last.Index);
}

// Y is the row and X the column, so a cell with X = 4 and Y = 2 reads "Z3S5".
std::string CellShort(const TCandidateRef &c)
{
    return "Z" + Num(c.Y) + "S" + Num(c.X);
}

std::string CellLong(const TCandidateRef &c)
{
    return "Zeile " + Num(c.Y) + ", Spalte " + Num(c.X);
}

// "a, b und c".
std::string Join(const std::string *parts, int count)
{
    // With no parts the result is empty, and one part is returned as it is. Every later part is
    // preceded by ", ", except the last, which gets " und ", so three parts give "a, b und c".
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += i == count - 1 ? " und " : ", ";
        text += parts[i];
    }
    return text;
}

// Formats the pieces of one solver step that DescribeStep puts together. It keeps only a reference
// to the step, so it must not outlive the TLogicStep it was built from.
class TSentence
{
  public:
    TSentence(TSizeIndex sizeIndex, const TLogicStep &step, bool letters)
        : FSizeIndex(sizeIndex), FStep(step), FLetters(letters)
    {
    }

    // Every value in the sentences is written through ValueToText with the grid size and the
    // letters flag held here, so digits or letters stay consistent within one description.
    std::string V(int v) const { return ValueToText(FSizeIndex, FLetters, v); }

    // Lists the cells at the half-open index range [first, last) of FStep.Cells, for example
    // "Z1S1, Z1S4 und Z2S2". The fixed array means the range may span at most MaxStepCells
    // entries. With withValues set, each cell is followed by its value in parentheses.
    std::string Cells(int first, int last, bool withValues = false) const
    {
        std::string parts[MaxStepCells];
        int count = 0;
        for (int i = first; i < last; ++i) {
            const TCandidateRef &c = FStep.Cells[static_cast<std::size_t>(i)];
            parts[count++] = CellShort(c) + (withValues ? "(" + V(c.Value) + ")" : "");
        }
        return Join(parts, count);
    }

    // Walks the set bits from the lowest up, and clearing the lowest bit each round (b &= b - 1)
    // ends the loop. A bit's index is the value, so the set with bits 2, 5 and 7 lists values 2, 5
    // and 7. The leading "die " is stripped again by the unique-rectangle text.
    std::string Values(std::uint32_t set) const
    {
        std::string parts[MaxSize];
        int count = 0;
        for (std::uint32_t b = set; b != 0; b &= b - 1)
            parts[count++] = V(std::countr_zero(b));
        return "die " + Join(parts, count);
    }

    std::string Units(int first, int last) const
    {
        // "Zeile 2 und 6" when all are of one kind.
        std::string parts[MaxStepUnits];
        int count = 0;
        for (int i = first; i < last; ++i) {
            const TUnitRef &u = FStep.Units[static_cast<std::size_t>(i)];
            // Only the first unit gets its full name, and later ones add just their number, giving
            // "Zeile 2 und 6". The kind of the first unit therefore stands for all of them.
            parts[count] = count == 0 ? UnitText(u) : Num(u.Index);
            ++count;
        }
        return Join(parts, count);
    }

    // A chain: strong links "=", weak links "-".
    std::string Chain(bool withValues) const
    {
        // Links alternate, starting with a strong one: cell 1 is preceded by " = ", cell 2 by " –
        // ", cell 3 by " = ", and so on.
        std::string text;
        for (int i = 0; i < FStep.CellCount; ++i) {
            if (i > 0)
                text += i % 2 == 1 ? " = " : " – ";
            const TCandidateRef &c = FStep.Cells[static_cast<std::size_t>(i)];
            text += CellShort(c) + (withValues ? "(" + V(c.Value) + ")" : "");
        }
        return text;
    }

    // " Gestrichen: 7 in Z3S5, Z4S5; 8 in Z3S5."
    std::string Struck() const
    {
        // Eliminations are grouped by value in ascending order, and within one value the cells
        // keep their order in Eliminations. The full list is scanned once per value from 1 to
        // MaxSize, so a value outside that range is never printed.
        std::string text = " Gestrichen: ";
        bool firstValue = true;
        for (int v = 1; v <= MaxSize; ++v) {
            bool any = false;
            for (int i = 0; i < FStep.EliminationCount; ++i) {
                const TCandidateRef &e = FStep.Eliminations[static_cast<std::size_t>(i)];
                if (e.Value != v)
                    continue;
                if (!any) {
                    text += (firstValue ? "" : "; ") + V(v) + " in ";
                    firstValue = false;
                    any = true;
                } else {
                    text += ", ";
                }
                text += CellShort(e);
            }
        }
        return text + ".";
    }

    // Branch I of a forcing chain: "Z3S4(5) → Z3S7(2) → … → Z8S7(1)".
    std::string Branch(int i) const
    {
        // BranchEnds holds the exclusive end index in Cells of each branch, and a branch starts
        // where the previous one ends. For example, with BranchEnds = {3, 7}, branch 0 covers
        // cells 0 to 2 and branch 1 covers cells 3 to 6.
        const int first = i == 0 ? 0 : FStep.BranchEnds[static_cast<std::size_t>(i - 1)];
        const int last = FStep.BranchEnds[static_cast<std::size_t>(i)];
        std::string text;
        for (int j = first; j < last; ++j) {
            if (j > first)
                text += (j == last - 1 && (FStep.Shortened >> i & 1u)) ? " → … → " : " → ";
            const TCandidateRef &c = FStep.Cells[static_cast<std::size_t>(j)];
            text += CellShort(c) + "(" + V(c.Value) + ")";
        }
        return text;
    }

    std::string Branches() const
    {
        std::string text;
        // Branches are separated by "; " in the order of BranchEnds.
        for (int i = 0; i < FStep.BranchCount; ++i)
            text += (i > 0 ? "; " : "") + Branch(i);
        return text;
    }

    // "die 1, die 5 oder die 8" / "Z3S1, Z3S5 oder Z3S8": the starts of the
    // branches.
    std::string Starts(bool cells) const
    {
        std::string text;
        for (int i = 0; i < FStep.BranchCount; ++i) {
            // A branch's start is its first cell, found through BranchEnds in the same way as in
            // Branch. Starts are joined with ", " and with " oder " before the last one.
            const int first = i == 0 ? 0 : FStep.BranchEnds[static_cast<std::size_t>(i - 1)];
            const TCandidateRef &c = FStep.Cells[static_cast<std::size_t>(first)];
            if (i > 0)
                text += i == FStep.BranchCount - 1 ? " oder " : ", ";
            text += cells ? CellShort(c) : "die " + V(c.Value);
        }
        return text;
    }

    // What every branch of a forcing chain leads to.
    std::string Conclusion() const
    {
        // The first placement is preferred over the first elimination. A step with neither gives
        // an empty clause.
        if (FStep.PlacementCount > 0)
            return "in " + CellShort(FStep.Placements[0]) + " die " + V(FStep.Placements[0].Value) +
                   " steht";
        if (FStep.EliminationCount > 0)
            return "in " + CellShort(FStep.Eliminations[0]) + " die " +
                   V(FStep.Eliminations[0].Value) + " entfällt";
        return "";
    }

  private:
    TSizeIndex FSizeIndex;
    // This is a reference and not a copy, so the step must stay alive while the sentence is used.
    const TLogicStep &FStep;
    bool FLetters;
};

} // namespace

// Writes the full German sentence for a step: the technique name, a colon, then wording chosen by
// technique. Most techniques then append Struck(). cell and unit are the step's first cell and
// first unit, or value-initialized defaults when the step has none, so cases that read them rely
// on the solver filling them in.
std::string DescribeStep(TSizeIndex sizeIndex, const TLogicStep &step, bool letters)
{
    const TSentence s(sizeIndex, step, letters);
    const std::string name = std::string(TechniqueName(step.Technique)) + ": ";
    const TCandidateRef cell = step.CellCount > 0 ? step.Cells[0] : TCandidateRef{};
    const TUnitRef unit = step.UnitCount > 0 ? step.Units[0] : TUnitRef{};
    const std::string value = s.V(step.Value);
    switch (step.Technique) {
    case TTechnique::FullHouse: {
        // In a row only the column of the free cell is new information, and in a column only the
        // row. Any other unit names the whole cell.
        const std::string where = unit.Kind == TUnitKind::Row      ? "Spalte " + Num(cell.X)
                                  : unit.Kind == TUnitKind::Column ? "Zeile " + Num(cell.Y)
                                                                   : CellLong(cell);
        return name + "In " + UnitText(unit) + " ist nur noch " + where + " frei; dort fehlt die " +
               value + ".";
    }
    case TTechnique::HiddenSingleRow:
        return name + "In " + UnitText(unit) + " kann die " + value + " nur in Spalte " +
               Num(cell.X) + " stehen.";
    case TTechnique::HiddenSingleColumn:
        return name + "In " + UnitText(unit) + " kann die " + value + " nur in Zeile " +
               Num(cell.Y) + " stehen.";
    case TTechnique::HiddenSingleBox:
        return name + "In " + UnitText(unit) + " kann die " + value + " nur in " + CellLong(cell) +
               " stehen.";
    case TTechnique::NakedSingle:
        return name + "In " + CellLong(cell) + " ist nur noch die " + value + " möglich.";
    case TTechnique::Pointing:
        // Reads Units[1] without checking UnitCount, so pointing and claiming steps must carry at
        // least two units.
        return name + "In " + UnitText(unit) + " steht die " + value + " nur in " +
               UnitText(step.Units[1]) + "; dort entfällt sie außerhalb des Blocks." + s.Struck();
    case TTechnique::Claiming:
        return name + "In " + UnitText(unit) + " steht die " + value + " nur in " +
               UnitText(step.Units[1]) + "; im Rest des Blocks entfällt sie." + s.Struck();
    case TTechnique::NakedPair:
    case TTechnique::NakedTriple:
    case TTechnique::NakedQuad:
    case TTechnique::NakedSet:
        // One wording serves all sizes of naked set; the size shows only through the number of
        // cells listed by Cells.
        return name + "In " + UnitText(unit) + " enthalten " + s.Cells(0, step.CellCount) +
               " nur " + s.Values(step.ValueSet) + "; in den anderen Feldern entfallen sie." +
               s.Struck();
    case TTechnique::HiddenPair:
    case TTechnique::HiddenTriple:
    case TTechnique::HiddenQuad:
    case TTechnique::HiddenSet:
        return name + "In " + UnitText(unit) + " können " + s.Values(step.ValueSet) + " nur in " +
               s.Cells(0, step.CellCount) + " stehen; andere Werte entfallen dort." + s.Struck();
    case TTechnique::XWing:
    case TTechnique::Swordfish:
    case TTechnique::Jellyfish: {
        // The first half of Units follows "In" and the second half follows "nur in". For an X-Wing
        // with four units, units 0 and 1 are the first group and units 2 and 3 the second.
        const int k = step.UnitCount / 2;
        return name + "In " + s.Units(0, k) + " steht die " + value + " nur in " +
               s.Units(k, step.UnitCount) + "; dort entfällt sie sonst." + s.Struck();
    }
    case TTechnique::XYWing:
        // Cells[0] is named as the Angelpunkt, and Cells[1] and Cells[2] as the Zangen; both wings
        // depend on this order.
        return name + "Angelpunkt " + s.Cells(0, 1) + " mit den Zangen " + s.Cells(1, 3) +
               "; eine der Zangen enthält die " + value + "." + s.Struck();
    case TTechnique::XYZWing:
        return name + "Angelpunkt " + s.Cells(0, 1) + " mit den Zangen " + s.Cells(1, 3) +
               "; eines der drei Felder enthält die " + value + "." + s.Struck();
    case TTechnique::SimpleColouring:
        // Split divides Cells into the two colour groups. With Wrap set, only the group before
        // Split is printed, as the cells sharing one colour.
        if (step.Wrap)
            return name + "Die Paare der " + value + " färben " + s.Cells(0, step.Split) +
                   " gleich, und zwei davon sehen einander; dort entfällt die " + value + "." +
                   s.Struck();
        return name + "Die Paare der " + value + " färben " + s.Cells(0, step.Split) +
               " in der einen und " + s.Cells(step.Split, step.CellCount) +
               " in der anderen Farbe; eine Farbe ist richtig." + s.Struck();
    case TTechnique::Skyscraper:
    case TTechnique::TwoStringKite:
    case TTechnique::XChain:
        // One value runs through the whole chain, so it is named once and the cells carry no
        // values.
        return name + "Kette der " + value + ": " + s.Chain(false) +
               "; am Anfang oder am Ende steht die " + value + "." + s.Struck();
    case TTechnique::XYChain:
    case TTechnique::AIC:
        return name + s.Chain(true) + "; der erste oder der letzte Kandidat ist richtig." +
               s.Struck();
    case TTechnique::FinnedXWing:
    case TTechnique::SashimiXWing:
    case TTechnique::FinnedSwordfish:
    case TTechnique::SashimiSwordfish: {
        // Cells before Split are the fins. Split == 1 switches both phrases to the singular.
        const int k = step.UnitCount / 2;
        const bool one = step.Split == 1;
        return name + "In " + s.Units(0, k) + " steht die " + value + " nur in " +
               s.Units(k, step.UnitCount) +
               (one ? " oder auf der Flosse " : " oder auf den Flossen ") + s.Cells(0, step.Split) +
               "; wo sie dort " + (one ? "die Flosse" : "alle Flossen") + " sieht, entfällt sie." +
               s.Struck();
    }
    case TTechnique::WWing:
        // The value shown first is the lowest bit of ValueSet. Cells[0] and Cells[3] are the two
        // end cells, and Cells[1] and Cells[2] are the cells in the unit that each see one of
        // them.
        return name + s.Cells(0, 1) + " und " + s.Cells(3, 4) + " enthalten nur die " +
               s.V(std::countr_zero(step.ValueSet)) + " und die " + value + "; in " +
               UnitText(unit) + " steht die " + s.V(std::countr_zero(step.ValueSet)) + " nur in " +
               s.Cells(1, 3) + ", die je eine davon sehen. Also steht in einer der beiden die " +
               value + "." + s.Struck();
    case TTechnique::UniqueRectangle1:
    case TTechnique::UniqueRectangle2:
    case TTechnique::UniqueRectangle4: {
        // substr(4) removes the "die " that Values puts first, leaving only the joined candidate
        // values.
        const std::string rect = name + s.Cells(0, 4) +
                                 " bilden ein Rechteck über zwei Blöcke mit den Kandidaten " +
                                 s.Values(step.ValueSet).substr(4) + "; ";
        const std::string two = " hätte das Sudoku zwei Lösungen.";
        if (step.Technique == TTechnique::UniqueRectangle1)
            return rect +
                   "drei davon haben nur diese Kandidaten. In der vierten muss ein anderer "
                   "Wert stehen, sonst" +
                   two + s.Struck();
        if (step.Technique == TTechnique::UniqueRectangle2)
            return rect + "in den beiden anderen Zellen kommt nur die " + value +
                   " hinzu, und eine davon muss sie enthalten, sonst" + two + s.Struck();
        // For type 4, FindUniqueRectangle sets Value to the eliminated value and records the unit
        // where the other value has only the two roof cells. That other value is recovered here as
        // the lowest bit of ValueSet besides Value. The roof cells are the two elimination
        // targets, and the index falls back to 0 when there is only one elimination.
        const int other = std::countr_zero(step.ValueSet & ~(1u << step.Value));
        return rect + "in " + UnitText(unit) + " kann die " + s.V(other) + " nur in " +
               CellShort(step.Eliminations[0]) + " und " +
               CellShort(step.Eliminations[step.EliminationCount > 1 ? 1 : 0]) +
               " stehen; stünde dort auch die " + value + ", so" + two + s.Struck();
    }
    case TTechnique::BugPlusOne:
        // Only a placement results, so no struck list follows.
        return name + "Bis auf " + CellShort(cell) +
               " haben alle freien Zellen genau zwei Kandidaten; ohne die " + value +
               " dort hätte das Sudoku zwei Lösungen. In " + CellLong(cell) + " steht die " +
               value + ".";
    case TTechnique::AlsXz: {
        const auto group = [&](int first, int last, const TUnitRef &u) {
            // The verb agrees with the group size: one cell takes "ist", more take "sind".
            return "in " + UnitText(u) + " " + (last - first == 1 ? "ist " : "sind ") +
                   s.Cells(first, last);
        };
        // Split separates the two groups of cells. The first lies in Units[0] and the second in
        // Units[1]. The linking value shown is the lowest bit of ValueSet.
        return name + "Fast gesperrt (ein Wert mehr als Zellen) " + group(0, step.Split, unit) +
               ", ebenso " + group(step.Split, step.CellCount, step.Units[1]) + "; die " +
               s.V(std::countr_zero(step.ValueSet)) +
               " steht höchstens in einer der beiden Gruppen, also steht die " + value +
               " in einer von beiden." + s.Struck();
    }
    case TTechnique::ContradictionChain: {
        // A step with units reports a value that lost every place in Units[0]. Without units, it
        // reports the cell in Conflict that ran out of candidates.
        const std::string conflict =
            step.UnitCount > 0 ? "hätte die " + s.V(step.Conflict.Value) + " in " + UnitText(unit) +
                                     " keinen Platz mehr"
                               : "bliebe " + CellShort(step.Conflict) + " ohne Kandidaten";
        return name + s.Branch(0) + " führt über Einer zu einem Widerspruch: dann " + conflict +
               ". Also entfällt die " + value + " in " + CellShort(cell) + "." + s.Struck();
    }
    case TTechnique::ContradictionNet:
        return name + s.Branch(0) +
               " führt mit den leichteren Techniken zu einem Widerspruch. Also entfällt die " +
               value + " in " + CellShort(cell) + "." + s.Struck();
    case TTechnique::CellForcingChain:
        // When the branches agree on a placement, the struck list is left out; it is appended only
        // for an agreed elimination.
        return name + "Ob in " + CellShort(cell) + " " + s.Starts(false) +
               " steht, stets folgt über Einer, dass " + s.Conclusion() + ": " + s.Branches() +
               "." + (step.PlacementCount > 0 ? std::string() : s.Struck());
    case TTechnique::UnitForcingChain:
        // The value whose possible places open the branches is taken from the first cell's value,
        // and the starts are listed as cells.
        return name + "Ob die " + s.V(cell.Value) + " in " + UnitText(unit) + " in " +
               s.Starts(true) + " steht, stets folgt über Einer, dass " + s.Conclusion() + ": " +
               s.Branches() + "." + (step.PlacementCount > 0 ? std::string() : s.Struck());
    case TTechnique::CageCombination: {
        std::string parts[MaxSize];
        int count = 0;
        // This is the same lowest-bit walk as Values, but without "die " so the list reads after
        // "kann nur".
        for (std::uint32_t b = step.ValueSet; b != 0; b &= b - 1)
            parts[count++] = s.V(std::countr_zero(b));
        return name + "Der Käfig " + std::to_string(step.Sum) + " aus " +
               FieldCount(step.CellCount) + " kann nur " + Join(parts, count) + " enthalten." +
               s.Struck();
    }
    case TTechnique::HouseCageIntersection:
        return name + "In " + UnitText(unit) + " steht die " + value + " nur in " +
               s.Cells(0, step.CellCount) + ", alle im Käfig " + std::to_string(step.Sum) +
               "; im Rest des Käfigs entfällt sie." + s.Struck();
    case TTechnique::HouseTotal:
    case TTechnique::HouseTotalRuns: {
        // Units[0] and Units[1] bound the region; both must exist even for a single house, where
        // they are equal.
        const std::string region = RegionText(step.Units[0], step.Units[1]);
        const bool one = step.CellCount == 1;
        std::string text = name + "Die Summe in " + region + " ist " + std::to_string(step.Total) +
                           ", die Käfige ganz darin ergeben " + std::to_string(step.Inside) + "; ";
        // Outies are cells outside the region that belong to the remaining cages, while the other
        // wording names the region's leftover cells. The singular is chosen when exactly one cell
        // is listed.
        if (step.Outies)
            text += std::string(one ? "das Feld " : "die Felder ") + s.Cells(0, step.CellCount) +
                    (one ? ", das" : ", die") + " außerhalb zu den übrigen Käfigen " +
                    (one ? "gehört, ergibt " : "gehören, ergeben ");
        else
            text += std::string(one ? "das übrige Feld " : "die übrigen Felder ") +
                    s.Cells(0, step.CellCount) + (one ? " ergibt " : " ergeben ");
        text += std::to_string(step.Sum);
        // A placement ends the sentence with the placed value, and the struck list is then
        // omitted.
        if (step.PlacementCount > 0)
            return text + "; also steht in " + CellShort(step.Placements[0]) + " die " + value +
                   ".";
        return text + "." + s.Struck();
    }
    case TTechnique::CageSubset:
        return name + "Im Käfig " + std::to_string(step.Sum) + " enthalten " +
               s.Cells(0, step.CellCount) + " nur " + s.Values(step.ValueSet) +
               "; in den anderen Feldern des Käfigs entfallen sie." + s.Struck();
    case TTechnique::CageHouseInteraction:
        return name + "Jede Summenkombination des Käfigs " + std::to_string(step.Sum) +
               " enthält die " + value + ", und sie kann dort nur in " +
               s.Cells(0, step.CellCount) + " stehen; in jedem Feld, das " +
               (step.CellCount == 1 ? "dieses" : "diese alle") + " sieht, entfällt sie." +
               s.Struck();
    case TTechnique::Count:
        break;
    }
    // Count, and any technique without a case, yields only the name and the colon.
    return name;
}

// Writes the German message for a fault found in a filled-in grid. Kind None falls through to the
// empty string at the end.
std::string DescribeGridFault(TSizeIndex sizeIndex, const TGridFault &fault, bool letters)
{
    switch (fault.Kind) {
    case TGridFault::TKind::None:
        break;
    case TGridFault::TKind::OutOfRange:
        return "In " + CellLong(fault.Cell) + " steht ein Wert, den es im Sudoku " +
               SizeNames[sizeIndex] + " nicht gibt.";
    case TGridFault::TKind::Repeated: {
        // Houses as the rules number them: rows, columns, blocks, diagonals;
        // none for a cage.
        const int n = SizeOf(sizeIndex);
        const int h = fault.House;
        const std::string house =
            h < 0        ? "dem Käfig " + std::to_string(fault.CageSum)
            : h < n      ? "Zeile " + Num(h)
            : h < 2 * n  ? "Spalte " + Num(h - n)
            : h < 3 * n  ? "Block " + Num(h - 2 * n)
            : h == 3 * n ? std::string("der Diagonale von links oben nach rechts unten")
                         : std::string("der Diagonale von rechts oben nach links unten");
        return "Die " + ValueToText(sizeIndex, letters, fault.Cell.Value) + " steht zweimal in " +
               house + " (" + CellShort(fault.Cell) + " und " + CellShort(fault.Other) + ").";
    }
    case TGridFault::TKind::CageSum:
        // A full cage reports its total against the required sum. A cage that is not yet full is
        // reported because its values already exceed the sum.
        return "Die Werte im Käfig " + std::to_string(fault.CageSum) + " ab " +
               CellShort(fault.Cell) + " ergeben " + std::to_string(fault.Total) +
               (fault.CageFull ? " statt " + std::to_string(fault.CageSum) + "."
                               : ", schon mehr als seine Summe.");
    case TGridFault::TKind::NoCandidate:
        // The diagonal is named only when the cell lies on one.
        return "Für das Feld in " + CellLong(fault.Cell) + " bleibt kein Wert: jeder steht schon " +
               (fault.OnDiagonal
                    ? "in seiner Zeile, Spalte, seinem Block oder auf seiner Diagonale."
                    : "in seiner Zeile, Spalte oder seinem Block.");
    }
    return {};
}
