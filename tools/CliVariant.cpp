// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-cli and the kinds of Sudoku: the layout option of the commands, the
// picture of a grid with its blocks, and make-qrt (a puzzle file of a
// puzzle text).
#include "CliCommands.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"

#include <algorithm>
#include <iostream>
#include <sstream>

// Takes "--layout VALUE" or "--layout=VALUE" out of the arguments and returns VALUE, or an empty
// text without the option; {"9", "--layout", "x", "TEXT"} leaves {"9", "TEXT"} and returns "x",
// and a later layout option wins over an earlier one.
std::string CliTakeLayout(TCliArgs &args)
{
    std::string layout;
    TCliArgs rest;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // After "--" no more options are taken, but "--" itself stays in the arguments; make-qrt
        // removes it itself.
        if (options && a == "--")
            options = false;
        if (options && a == "--layout") {
            if (i + 1 >= args.size())
                throw ECliUsage{"--layout braucht eine Blockangabe"};
            layout = args[++i];
            continue;
        }
        if (options && a.rfind("--layout=", 0) == 0) {
            // Nine is the length of "--layout=", so the rest is the value, which may be empty.
            layout = a.substr(9);
            continue;
        }
        rest.push_back(a);
    }
    args = rest;
    return layout;
}

// Only the error message depends on the layout's first character: a text starting with k or K and
// at least two long is reported as a cage layout, anything else as a block layout.
TRules CliParseLayout(TSizeIndex sizeIndex, const std::string &layout)
{
    TRules rules(sizeIndex);
    std::string reason;
    if (!TRules::FromLayoutText(sizeIndex, layout, rules, reason)) {
        const bool cages = layout.size() >= 2 && (layout[0] == 'k' || layout[0] == 'K');
        throw ECliUsage{std::string(cages ? "Ungültige Käfigangabe: " : "Ungültige Blockangabe: ") +
                        reason};
    }
    return rules;
}

std::string CliLayoutCaption(const TRules &rules)
{
    return rules.HasCages() ? "Käfige: " : "Blöcke: ";
}

// Every cell takes width + 2 characters: the value right-aligned in width, a '*' or space for the
// diagonals, and '|' or space for the right wall, which matches the width + 1 dashes plus '+' of a
// rule line.
std::string CliRulesPicture(const TSudokuField &grid, const TRules &rules)
{
    const int n = grid.Size();
    const bool cages = rules.HasCages();
    // A Killer-Sudoku's cells are wide enough for a sum beside the value.
    const int valueWidth = n > 9 ? 2 : 1;
    const int sumWidth = n > 9 ? 3 : 2;
    // A 9 × 9 Killer grid gets width 2 + 1 + 1 = 4 (sum, space, value); a classic 9 × 9 grid gets
    // width 1.
    const int width = cages ? sumWidth + 1 + valueWidth : valueWidth;
    const auto cellWidth = static_cast<std::size_t>(width + 1);
    // Where a line runs: between (x, y) and (x + 1, y), or (x, y + 1): the
    // blocks' borders, or the cages'.
    const auto group = [&](int x, int y) {
        return cages ? rules.CageOf(x, y) : rules.BlockOf(x, y);
    };
    const auto wallRight = [&](int x, int y) {
        // Cells on the grid's edge always have a wall, so the frame is closed.
        return x < 0 || x + 1 >= n || group(x, y) != group(x + 1, y);
    };
    const auto wallBelow = [&](int x, int y) {
        return y < 0 || y + 1 >= n || group(x, y) != group(x, y + 1);
    };
    std::ostringstream out;
    // The line above row Y (Y = -1: the top edge; row N - 1 below: bottom).
    const auto rule = [&](int y) {
        std::string line = "+";
        for (int x = 0; x < n; ++x) {
            const bool wall = y < 0 || y >= n - 1 || wallBelow(x, y);
            line += std::string(cellWidth, wall ? '-' : ' ');
            line += "+";
        }
        return line;
    };
    out << rule(-1) << "\n";
    for (int y = 0; y < n; ++y) {
        out << "|";
        for (int x = 0; x < n; ++x) {
            // An empty cell is shown as "." so the columns stay aligned.
            std::string t = ValueToText(rules.SizeIndex(), false, grid.GetValue(x, y));
            if (t.empty())
                t = ".";
            if (cages) {
                // The sum in the cage's top-left cell, the value after it.
                const int k = rules.CageOf(x, y);
                // Only the cell CageLabelCell names, compared as x * MaxSize + y, shows the cage's
                // sum; the other cells of the cage get blanks in its place.
                std::string sum = rules.CageLabelCell(k) == x * MaxSize + y
                                      ? std::to_string(rules.CageSum(k))
                                      : std::string();
                const auto pad = [](std::string text, int to) {
                    return std::string(static_cast<std::size_t>(
                                           std::max(0, to - static_cast<int>(text.size()))),
                                       ' ') +
                           text;
                };
                // Cage sum 15 and value 7 give "15 7"; a cell without the sum gives "   7", both
                // exactly width 4 in a 9 × 9 grid.
                t = pad(sum, sumWidth) + " " + pad(t, valueWidth);
            }
            const bool diagonal = rules.HasDiagonals() &&
                                  (TRules::OnMainDiagonal(x, y) || rules.OnAntiDiagonal(x, y));
            out << std::string(static_cast<std::size_t>(width) - t.size(), ' ') << t
                << (diagonal ? '*' : ' ') << (wallRight(x, y) ? '|' : ' ');
        }
        out << "\n" << rule(y) << "\n";
    }
    return out.str();
}

namespace
{

// make-qrt SIZE GIVENS [--layout LAYOUT] OUT.qrt
int CmdMakeQrt(const TCliArgs &input)
{
    TCliArgs args = input;
    const std::string layout = CliTakeLayout(args);
    // CliTakeLayout keeps "--", so a leading one is dropped here to leave exactly SIZE, GIVENS and
    // OUT.
    if (!args.empty() && args[0] == "--")
        args.erase(args.begin());
    if (args.size() != 3)
        throw ECliUsage{"Falsche Zahl von Argumenten"};
    const TSizeIndex size = CliParseSize(args[0]);
    const TRules rules = CliParseLayout(size, layout);
    // A wrong length only warns; the count below still decides whether a file is written.
    CliWarnTextLength(size, args[1]);
    TSudokuFeld doc(size);
    doc.SetRules(rules);
    // The grid is cleared, filled from the text and then the filled cells are made the givens, in
    // that order, so only values from the text become givens.
    doc.ClearAll();
    doc.SetFromText(args[1]);
    doc.TakeCurrentAsGivens();
    TSolutionCounter counter(rules);
    // Only a puzzle with exactly one solution is saved; no solution, several, or a count that gave
    // up all end without writing a file.
    switch (counter.Count(doc.Givens())) {
    case unNone:
        std::cerr << "Fehler: Das Sudoku hat keine Lösung.\n";
        return CliExitFailed;
    case unSeveral:
        std::cerr << "Fehler: Das Sudoku hat mehrere Lösungen.\n";
        return CliExitFailed;
    case unUnknown:
        std::cerr << "Fehler: Ob das Sudoku genau eine Lösung hat, ließ sich nicht "
                     "feststellen.\n";
        return CliExitFailed;
    case unOne:
        break;
    }
    // Because the count found exactly one solution, the counter's first solution is the puzzle's
    // solution and is stored cell by cell.
    doc.Solution().Clear();
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y)
            doc.Solution().SetValue(x, y, counter.FirstValue(x, y));
    doc.FinishInput();
    if (!doc.SaveToFile(args[2])) {
        std::cerr << "Fehler: Die Datei kann nicht geschrieben werden: " << args[2] << "\n";
        return CliExitFailed;
    }
    return 0;
}

const TCliRegistrar registrars[] = {
    TCliRegistrar({"make-qrt", "make-qrt SIZE GIVENS [--layout LAYOUT] OUT.qrt", CmdMakeQrt,
                   "Schreibt eine Sudoku-Datei (.qrt) aus der Textform der Vorgaben, die das\n"
                   "Programm löst; das Fenster öffnet sie mit \"Laden ...\".\n"
                   "\n"
                   "  --layout LAYOUT  die Art: \"x\" für ein X-Sudoku, \"j:\" und je Feld\n"
                   "                   (Spalte für Spalte) der Buchstabe seines Blocks\n"
                   "                   (\"A\" = erster Block) für ein Puzzle-Sudoku;\n"
                   "                   \"k:\", je Feld die Nummer seines Käfigs (ab 1, mit\n"
                   "                   Kommas), \"/\" und die Summen der Käfige 1, 2, ...\n"
                   "                   für ein Killer-Sudoku;\n"
                   "                   ohne die Angabe ein klassisches Sudoku\n"
                   "\n"
                   "Hat das Sudoku keine oder mehrere Lösungen, wird nichts geschrieben\n"
                   "(Rückgabewert 1, der Grund auf der Standardfehlerausgabe)."}),
};

} // namespace
