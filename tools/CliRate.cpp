// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-cli commands of the logical solver: rate, rate-file, explain.
#include "CliCommands.h"
#include "LogicSolver.h"
#include "SolutionCounter.h"

#include <array>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace
{

// Maps a kind without a level to its reason word; Invalid and Rated both leave the switch and
// yield "invalid", though RatingText never calls this for Rated.
const char *ReasonOf(TRating::TKind kind)
{
    switch (kind) {
    case TRating::TKind::Stuck:
        return "stuck";
    case TRating::TKind::NoSolution:
        return "none";
    case TRating::TKind::Several:
        return "several";
    case TRating::TKind::Unknown:
        return "unknown";
    case TRating::TKind::Invalid:
    case TRating::TKind::Rated:
        break;
    }
    return "invalid";
}

// The rating: "level=L tier=T givens=G", then one "KEY=COUNT" per technique
// used, each after Separator; or "level=none reason=R".
std::string RatingText(const TRating &r, char separator)
{
    // An unrated puzzle gives a single "level=none reason=R" part with no technique counts.
    if (r.Kind != TRating::TKind::Rated)
        return std::string("level=none reason=") + ReasonOf(r.Kind);
    std::string text = "level=" + std::to_string(r.Level) + " tier=" + std::to_string(r.Tier) +
                       " givens=" + std::to_string(r.Givens);
    // Counts are indexed by technique number and only techniques used at least once appear, in
    // that order; with '\n' as separator "level=2 tier=3 givens=25" is followed by one "KEY=COUNT"
    // line per technique, with ' ' it all stays on one line.
    for (int t = 0; t < TechniqueCount; ++t)
        if (r.Counts[static_cast<std::size_t>(t)] > 0)
            text += separator + std::string(TechniqueKey(static_cast<TTechnique>(t))) + "=" +
                    std::to_string(r.Counts[static_cast<std::size_t>(t)]);
    return text;
}

// The expected length is the square of the side, for example 81 characters for a 9 × 9 grid, and
// the highest letter is what ValueToText gives for the value N.
std::string TextLengthMessage(TSizeIndex size)
{
    const int n = SizeOf(size);
    return "Kein Sudoku der Größe " + SizeNames[size] + ": erwartet werden " +
           std::to_string(n * n) + " Zeichen, je Feld ein Wert (\"A\" bis \"" +
           ValueToText(size, true, n) + "\" oder Ziffern) oder \"_\" für ein leeres Feld.";
}

int CmdRate(const TCliArgs &input)
{
    // A copy, because CliTakeLayout removes the layout option from the list it is given.
    TCliArgs args = input;
    const std::string layout = CliTakeLayout(args);
    // After the layout option is removed, exactly SIZE and TEXT must remain.
    if (args.size() != 2)
        throw ECliUsage{"Falsche Zahl von Argumenten"};
    const TSizeIndex size = CliParseSize(args[0]);
    const TRules rules = CliParseLayout(size, layout);
    const TRating r = RateText(rules, args[1]);
    std::cout << RatingText(r, '\n') << "\n";
    // The rating line is printed first even for an invalid puzzle; the reason then goes to stderr:
    // a text ValuesFromText rejects gets the length message, readable givens get the rule they
    // break.
    if (r.Kind == TRating::TKind::Invalid) {
        std::array<std::uint8_t, MaxSize * MaxSize> values{};
        if (ValuesFromText(size, args[1], values.data()))
            std::cerr << "Fehler: Die Vorgaben verletzen die Regeln. "
                      << DescribeGridFault(size, FindGridFault(rules, values.data())) << "\n";
        else
            std::cerr << "Fehler: " << TextLengthMessage(size) << "\n";
        return CliExitFailed;
    }
    return 0;
}

// Unlike rate, takes no layout option: every line is rated as a classic puzzle of the given size.
int CmdRateFile(const TCliArgs &args)
{
    if (args.size() != 2)
        throw ECliUsage{"Falsche Zahl von Argumenten"};
    const TSizeIndex size = CliParseSize(args[0]);
    std::ifstream in;
    if (!CliOpenTextFile(args[1], in))
        return CliExitFailed;
    const auto start = std::chrono::steady_clock::now();
    // Puzzles by level 0-4, then stuck, several, none, invalid, unknown.
    std::array<long, 10> tally{};
    long count = 0;
    std::string line;
    long lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // A trailing carriage return from a file with Windows line ends is dropped so it is not
        // taken as a cell.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Empty lines are skipped but still counted, so warnings name the line number as it stands
        // in the file.
        if (line.empty())
            continue;
        // A wrong length only warns; the line is still rated and counted, normally as invalid.
        CliWarnTextLength(size, line, lineNumber);
        const TRating r = RateText(size, line);
        std::cout << RatingText(r, ' ') << '\n';
        ++count;
        switch (r.Kind) {
        case TRating::TKind::Rated:
            // Levels 0 to 4 index the first five slots; the other kinds fill slots 5 to 9 in the
            // order named above.
            ++tally[static_cast<std::size_t>(r.Level)];
            break;
        case TRating::TKind::Stuck:
            ++tally[5];
            break;
        case TRating::TKind::Several:
            ++tally[6];
            break;
        case TRating::TKind::NoSolution:
            ++tally[7];
            break;
        case TRating::TKind::Invalid:
            ++tally[8];
            break;
        case TRating::TKind::Unknown:
            ++tally[9];
            break;
        }
    }
    // bad() marks a read error, unlike the end of the file that ends the loop normally; lines
    // already rated have been printed by then.
    if (in.bad()) {
        CliFileError(args[1], "Die Datei kann nicht gelesen werden.");
        return CliExitFailed;
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The rate is printed as 0 when no time was measured, so the division never sees zero.
    std::cerr << count << " Sudokus in " << secs << " s (" << (secs > 0 ? count / secs : 0.0)
              << " pro Sekunde)\n";
    for (int level = 0; level < LevelCount; ++level)
        std::cerr << "Stufe " << level << " (" << LevelNames[static_cast<std::size_t>(level)]
                  << "): " << tally[static_cast<std::size_t>(level)] << "\n";
    std::cerr << "unlösbar ohne Raten: " << tally[5] << "\nmehrere Lösungen: " << tally[6]
              << "\nkeine Lösung: " << tally[7] << "\nkein Sudoku: " << tally[8]
              << "\nunbekannt: " << tally[9] << "\n";
    return 0;
}

// "C,R,V;C,R,V" of candidates (column and row from 1).
std::string CandidateList(const TCandidateRef *refs, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ';';
        text += std::to_string(refs[i].X + 1) + ',' + std::to_string(refs[i].Y + 1) + ',' +
                std::to_string(refs[i].Value);
    }
    return text;
}

int CmdExplain(const TCliArgs &input)
{
    TCliArgs args = input;
    const std::string layout = CliTakeLayout(args);
    // "--steps" is recognised only as the first argument left after the layout option is taken
    // out.
    const bool steps = !args.empty() && args[0] == "--steps";
    if (args.size() != (steps ? 3u : 2u))
        throw ECliUsage{"Falsche Zahl von Argumenten"};
    const TSizeIndex size = CliParseSize(args[steps ? 1 : 0]);
    const TRules rules = CliParseLayout(size, layout);
    const std::string &text = args[steps ? 2 : 1];
    std::array<std::uint8_t, MaxSize * MaxSize> values{};
    if (!ValuesFromText(size, text, values.data())) {
        std::cerr << "Fehler: " << TextLengthMessage(size) << "\n";
        return CliExitFailed;
    }
    const auto solver = std::make_unique<TLogicSolver>(rules);
    // Givens that break the rules are named even where the solver could
    // start from them (a cage's sum is no candidate of a cell).
    if (!solver->Load(values.data()) || FindGridFault(rules, values.data()).BreaksRules()) {
        if (steps) {
            std::cout << "contradiction\n";
            return 0;
        }
        // Givens that repeat a value break the rules; givens that only leave
        // a cell without a value are a contradiction of that cell.
        const TGridFault fault = FindGridFault(rules, values.data());
        std::cout << "Widerspruch: "
                  << (fault.Kind == TGridFault::TKind::NoCandidate
                          ? ""
                          : "Die Vorgaben verletzen die Regeln. ")
                  << DescribeGridFault(size, fault) << " Das Sudoku hat keine Lösung.\n";
        return 0;
    }
    // The uniqueness patterns only where the givens have one solution.
    {
        // The givens arrive packed as x * n + y; the counter reads them with a row stride of
        // MaxSize, so cell (2, 3) of a 9 × 9 grid moves from index 21 to 2 * MaxSize + 3.
        const int n = SizeOf(size);
        std::array<std::int8_t, MaxSize * MaxSize> byCell{};
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                byCell[static_cast<std::size_t>(x * MaxSize + y)] =
                    static_cast<std::int8_t>(values[static_cast<std::size_t>(x * n + y)]);
        TSolutionCounter counter(rules);
        // Only a count of exactly one solution allows the solver to use patterns that rely on
        // uniqueness; none, several or unknown all leave them off.
        solver->SetUniqueKnown(counter.CountCells(byCell.data()) == unOne);
    }
    TLogicStep step;
    // Each found step is applied before the next search, so every step starts from the grid the
    // steps before it left; the loop ends when no technique up to ExtremeTier finds anything.
    while (solver->FindStep(ExtremeTier, step)) {
        if (steps)
            std::cout << TechniqueKey(step.Technique)
                      << " place=" << CandidateList(step.Placements.data(), step.PlacementCount)
                      << " strike="
                      << CandidateList(step.Eliminations.data(), step.EliminationCount) << "\n";
        else
            std::cout << DescribeStep(size, step) << "\n";
        solver->Apply(step);
    }
    // Solved is checked before contradiction, so a grid that is full is reported as solved.
    if (steps)
        std::cout << (solver->IsSolved()        ? "solved"
                      : solver->Contradiction() ? "contradiction"
                                                : "stuck")
                  << "\n";
    else if (solver->IsSolved())
        std::cout << "Gelöst.\n";
    else if (solver->Contradiction())
        std::cout << "Widerspruch: Ein Feld oder ein Wert hat keinen Platz mehr; das Sudoku hat "
                     "keine Lösung.\n";
    else
        std::cout << "Festgefahren: Keine der Techniken hilft weiter; unlösbar ohne Raten.\n";
    return 0;
}

// Each entry couples a command name, its usage line, its handler and its help text; RunCommand in
// main.cpp finds a command by name, prints the help for -h or --help and the usage line after a
// usage error.
const TCliRegistrar registrars[] = {
    TCliRegistrar(
        {"rate", "rate SIZE TEXT", CmdRate,
         "Bewertet ein Sudoku nach den Techniken, die es zum Lösen braucht, und gibt aus:\n"
         "  level=L tier=T givens=G\n"
         "  KEY=COUNT  je benutzter Technik eine Zeile (Schritte dieser Technik)\n"
         "oder, wenn es keine Stufe hat:\n"
         "  level=none reason=several|none|stuck\n"
         "(mehrere Lösungen, keine Lösung, unlösbar ohne Raten; \"invalid\" für einen\n"
         "Text falscher Länge oder Vorgaben, in denen ein Wert zweimal in einer Zeile,\n"
         "Spalte oder einem Block steht, mit Rückgabewert 1 und dem Grund auf der\n"
         "Standardfehlerausgabe; \"unknown\", wenn das Zählen der Lösungen an seiner\n"
         "Grenze aufgibt).\n"
         "\n"
         "T ist die schwerste Stufe der Techniken: 1 Einer, 2 Block-Linien-Interaktion,\n"
         "3 Paare bis Vierer, 4 Fische und Wings, 5 Ketten, 6 extreme Techniken\n"
         "(Fische mit Flosse, große Gruppen, W-Wing, ALS-XZ, eindeutige Rechtecke,\n"
         "BUG+1, erzwingende Ketten und Widerspruchsketten); 0 wenn nichts fehlt.\n"
         "L ist die Stufe 0 (Sehr leicht) bis 4 (Sehr schwer).\n"
         "TEXT ist die Textform: ein Zeichen je Feld, Spalte für Spalte, \"A\" = 1 …\n"
         "\"P\" = 16 oder Ziffern, \"_\" für ein leeres Feld.\n"
         "\n"
         "  --layout LAYOUT  die Art des Sudokus: \"x\" für ein X-Sudoku, \"j:\" und je\n"
         "                   Feld (Spalte für Spalte) der Buchstabe seines Blocks für\n"
         "                   ein Puzzle-Sudoku, \"k:\", je Feld die Nummer seines Käfigs\n"
         "                   (ab 1, mit Kommas), \"/\" und die Summen der Käfige für ein\n"
         "                   Killer-Sudoku; ohne sie klassisch"}),
    TCliRegistrar({"rate-file", "rate-file SIZE FILE", CmdRateFile,
                   "Bewertet jedes Sudoku einer Textdatei (eine Textform je Zeile) und gibt je\n"
                   "Sudoku eine Zeile aus, die Angaben von \"rate\" durch Leerzeichen getrennt:\n"
                   "  level=L tier=T givens=G KEY=COUNT ...\n"
                   "  level=none reason=several|none|stuck|invalid|unknown\n"
                   "Leere Zeilen werden übersprungen. Zeit und Zahl je Stufe stehen auf der\n"
                   "Standardfehlerausgabe."}),
    TCliRegistrar({"explain", "explain [--steps] SIZE TEXT", CmdExplain,
                   "Löst ein Sudoku Schritt für Schritt wie ein Mensch, immer mit der leichtesten\n"
                   "Technik, die weiterhilft, und gibt jeden Schritt als Satz aus. Die letzte\n"
                   "Zeile sagt, ob das Sudoku gelöst ist oder ob es ohne Raten nicht weitergeht.\n"
                   "\n"
                   "Mit --steps je Schritt eine Zeile zum Weiterverarbeiten:\n"
                   "  TECHNIK place=S,Z,W;... strike=S,Z,W;...\n"
                   "(S Spalte und Z Zeile ab 1, W der Wert als Zahl; leer, wenn es keine gibt)\n"
                   "und als letzte Zeile solved, stuck oder contradiction.\n"
                   "\n"
                   "  --layout LAYOUT  die Art des Sudokus, wie bei rate"}),
};

} // namespace
