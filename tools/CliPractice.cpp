// SPDX-License-Identifier: GPL-3.0-or-later
// "generate SIZE --technique NAME": puzzles to practise one technique.
#include "CliCommands.h"

#include "PracticeGenerator.h"
#include "SudokuBasics.h"
#include "SudokuFeld.h"

#include <iostream>

namespace
{

// Values column by column as a puzzle text: a letter per cell, "_" empty.
std::string ValuesText(TSizeIndex sizeIndex, const std::vector<std::uint8_t> &values)
{
    // Each value becomes ValueToText's letter form; where it gives no text the cell is written as
    // "_", so the result always has one character per value only if every non-empty letter is a
    // single character.
    std::string text;
    for (const std::uint8_t v : values) {
        const std::string letter = ValueToText(sizeIndex, true, v);
        text += letter.empty() ? "_" : letter;
    }
    return text;
}

std::string TechniqueList(bool cages)
{
    std::string text;
    // A heading "Stufe T:" is written whenever a technique's tier differs from the one before it,
    // starting from 0, so techniques of one tier share a heading only while PracticeTechniques
    // lists them side by side.
    int tier = 0;
    for (const TTechnique t : PracticeTechniques(cages)) {
        if (TierOf(t) != tier) {
            tier = TierOf(t);
            text += "\n  Stufe " + std::to_string(tier) + ":";
        }
        text += std::string(" ") + TechniqueKey(t);
    }
    return text;
}

} // namespace

// Writes one line per puzzle on stdout: givens, solution, the layout text for a non-classic
// variant, and the key of the hardest technique the puzzle needs.
int CmdGeneratePractice(const TCliArgs &args)
{
    TCliOptions options;
    options.Value("technique");
    options.Value("count");
    options.Value("seed");
    options.Value("variant");
    options.Parse(args, 1, 1);
    const TSizeIndex size = CliParseSize(options.Positional()[0]);
    const TVariant variant =
        CliParseVariant(options.IsSet("variant") ? options.Text("variant") : "classic");
    // Only Killer counts as caged; this choice decides which techniques are accepted and which are
    // shown in the error list.
    const bool cages = variant == TVariant::Killer;
    const std::string key = options.Text("technique");
    TTechnique technique{};
    // Both an unknown key and a technique not offered for this variant end as a usage error that
    // lists the techniques of the chosen variant, grouped by tier.
    if (!TechniqueFromKey(key, technique) || !IsPracticeTechnique(technique, cages))
        throw ECliUsage{"Unbekannte Technik zum Üben: " + key +
                        "\nTechniken:" + TechniqueList(cages)};
    // Count is 1 without --count; with --count 0 the loop never runs, nothing is printed and the
    // command still returns 0.
    const long long count = CliCountAndSeed(options);
    TPracticeOptions practice;
    for (long long i = 0; i < count; ++i) {
        const TPracticePuzzle puzzle = GeneratePractice(variant, size, technique, practice);
        // Empty givens mean generation failed; the command stops at once, so puzzles asked for
        // after this one are not made.
        if (puzzle.Givens.empty()) {
            std::cerr << "Fehler: Kein Sudoku erzeugt.\n";
            return CliExitFailed;
        }
        // A puzzle whose hardest step is another technique is still printed; only the note on
        // stderr tells the two cases apart.
        if (!puzzle.Found)
            std::cerr << "Hinweis: In der Zeit fand sich kein Sudoku, dessen schwerster Schritt "
                      << TechniqueName(technique) << " ist; dieses braucht als schwersten Schritt "
                      << TechniqueName(puzzle.Hardest) << " (Stufe " << puzzle.HardestTier
                      << ").\n";
        std::cout << ValuesText(size, puzzle.Givens) << ' ' << ValuesText(size, puzzle.Solution);
        if (!puzzle.Rules.IsClassic())
            std::cout << ' ' << puzzle.Rules.LayoutText();
        std::cout << ' ' << TechniqueKey(puzzle.Hardest) << '\n';
    }
    return 0;
}
