// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-cli commands on the core: solve, solve-file, generate, count,
// count-file, show, qrt-read, printed-id.
#include "AppInfo.h"
#include "CliCommands.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"
#include "TechniqueGenerator.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

namespace
{

// The level is parsed with ParseCliNumber, which already throws ECliUsage for a text that is not a
// whole number; a number outside [0, LevelCount) is turned into a usage error here, so the command
// exits with 2 before anything is generated.
int ParseLevel(const std::string &text)
{
    const long long l = ParseCliNumber(text, "die Stufe");
    if (l < 0 || l >= LevelCount)
        throw ECliUsage{"Stufe muss 0 (Sehr leicht) bis 4 (Sehr schwer) sein: " + text};
    return static_cast<int>(l);
}

// Puzzle text of a grid: one letter per cell, column by column.
std::string GridText(const TSudokuField &grid, TSizeIndex sizeIndex)
{
    // Cells are written with x in the outer loop and y in the inner one, which is the
    // column-by-column order the help text gives for TEXT, so a printed solution can be given back
    // to solve or count.
    std::string text;
    for (int x = 0; x < grid.Size(); ++x)
        for (int y = 0; y < grid.Size(); ++y) {
            const std::string letter = ValueToText(sizeIndex, true, grid.GetValue(x, y));
            // A cell without a value gives an empty letter; it is written as '_' so that the cell
            // still takes one position in the text.
            text += letter.empty() ? "_" : letter;
        }
    return text;
}

// A grid drawn for people: rows top to bottom, box lines, '.' for empty.
std::string GridPicture(const TSudokuField &grid, TSizeIndex sizeIndex)
{
    // Sizes above 9 get two-character columns so that their values line up; 9 × 9 keeps one.
    const int n = grid.Size();
    const int width = n > 9 ? 2 : 1;
    // Each box takes BoxWidth cells of width+1 characters plus the blank after "| ". For example,
    // 9 × 9 with boxes three wide gives 3*2+1 = 7 dashes, matching the eight characters of "| 1 2
    // 3 " with the '+' that stands over the '|'.
    std::string rule = "+";
    for (int bx = 0; bx < grid.BoxesAcross(); ++bx)
        rule += std::string(static_cast<std::size_t>(grid.BoxWidth() * (width + 1) + 1), '-') + "+";
    std::ostringstream out;
    for (int y = 0; y < n; ++y) {
        // A rule comes before every row that starts a box; the closing rule after the loop ends
        // the last box.
        if (y % grid.BoxHeight() == 0)
            out << rule << "\n";
        for (int x = 0; x < n; ++x) {
            // A "| " opens each box's first column, and the "|" after the loop closes the row.
            if (x % grid.BoxWidth() == 0)
                out << "| ";
            // Here ValueToText gets false, where GridText passes true; an empty cell becomes '.'
            // in the picture rather than '_'.
            std::string t = ValueToText(sizeIndex, false, grid.GetValue(x, y));
            if (t.empty())
                t = ".";
            // Values are padded on the left to the column width, so one-character values sit
            // right-aligned under two-character ones.
            out << std::string(static_cast<std::size_t>(width) - t.size(), ' ') << t << ' ';
        }
        out << "|\n";
    }
    out << rule << "\n";
    return out.str();
}

// Outcome is the search result, Nodes the search steps the document counted, and Solution the
// solution's text, or one '_' per cell when there is none.
struct TSolveResult {
    TSearchResult Outcome;
    int Nodes;
    std::string Solution;
};

// What CreateFromText runs up to the count.
TSolveResult Solve(TSizeIndex sizeIndex, const std::string &text, const TRules *rules = nullptr)
{
    // The rules are set before the text is read, and the entered values become the givens before
    // the count. The solve therefore starts from them, as a puzzle created from text would.
    TSudokuFeld doc(sizeIndex);
    if (rules)
        doc.SetRules(*rules);
    doc.SetFromText(text);
    doc.TakeCurrentAsGivens();
    const TSearchResult outcome = doc.CountSolutions();
    // Only srSolved gives a solution text. Any other outcome gives CellCounts[sizeIndex]
    // underscores (81 for 9 × 9), so the solution field of the output always has the length of a
    // full grid.
    std::string solution = outcome == srSolved
                               ? GridText(doc.Solution(), sizeIndex)
                               : std::string(static_cast<std::size_t>(CellCounts[sizeIndex]), '_');
    return {outcome, doc.NodeCount(), solution};
}

// Calls Handle for every non-empty line of a text file (a CR before the line
// end dropped), with its line number counted from 1. False, with a message,
// when the file cannot be read.
bool ForEachTextLine(const std::string &fileName,
                     const std::function<void(const std::string &line, long number)> &handle)
{
    // CliOpenTextFile has already printed the reason when this fails, so the caller only returns
    // its exit code.
    std::ifstream in;
    if (!CliOpenTextFile(fileName, in))
        return false;
    std::string line;
    long number = 0;
    while (std::getline(in, line)) {
        // The number is counted before the empty-line check, so skipped blank lines still count
        // and warnings name the line as it stands in the file.
        ++number;
        // The file is opened in binary mode, so a CRLF file leaves a '\r' at each line's end; it
        // is removed so it is not read as an extra character of the puzzle.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            handle(line, number);
    }
    // getline stops on end of file as well as on a read error; only bad() marks the error. Lines
    // handled before the error have already been processed and printed, yet the result is still
    // false.
    if (in.bad()) {
        CliFileError(fileName, PuzzleLoadProblem(TPuzzleLoad::Unreadable));
        return false;
    }
    return true;
}

int CmdSolve(const TCliArgs &input)
{
    // CliTakeLayout removes the --layout option from the vector it gets, so it works on a copy of
    // the input.
    TCliArgs args = input;
    const std::string layout = CliTakeLayout(args);
    if (args.size() != 2)
        throw ECliUsage{"Falsche Zahl von Argumenten"};
    const TSizeIndex size = CliParseSize(args[0]);
    // The layout is checked against the size before the text is touched, so a bad layout exits
    // with 2 and prints no result.
    const TRules rules = CliParseLayout(size, layout);
    CliWarnTextLength(size, args[1]);
    CliWarnNonValues(size, args[1]);
    // The exit code is 0 whatever the outcome; "no solution" and "stopped" are reported only
    // through outcome=.
    const TSolveResult r = Solve(size, args[1], &rules);
    std::cout << "outcome=" << int(r.Outcome) << "\nnodes=" << r.Nodes
              << "\nsolution=" << r.Solution << "\n";
    return 0;
}

// Unlike solve, this command takes no --layout: Solve gets no rules, so every line is solved as a
// classic Sudoku.
int CmdSolveFile(const TCliArgs &args)
{
    if (args.size() != 2)
        throw ECliUsage{"Falsche Zahl von Argumenten"};
    const TSizeIndex size = CliParseSize(args[0]);
    // The clock starts before the file is opened, so the time on stderr includes the reading as
    // well as the solving.
    const auto start = std::chrono::steady_clock::now();
    long count = 0;
    if (!ForEachTextLine(args[1], [&](const std::string &line, long number) {
            CliWarnTextLength(size, line, number);
            CliWarnNonValues(size, line, number);
            const TSolveResult r = Solve(size, line);
            std::cout << int(r.Outcome) << ' ' << r.Nodes << ' ' << r.Solution << '\n';
            ++count;
        }))
        return 1;
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The secs > 0 check keeps the rate from being a division by zero for an empty file or a very
    // fast run.
    std::cerr << count << " Sudokus in " << secs << " s (" << (secs > 0 ? count / secs : 0.0)
              << " pro Sekunde)\n";
    return 0;
}

// Generations that generate tries for one puzzle before it gives up.
constexpr int GenerateAttempts = 5;

// The raw arguments are scanned for --technique, up to "--", before any option is declared.
// TCliOptions would reject the undeclared option, so the whole argument list goes to
// CmdGeneratePractice unchanged.
int CmdGenerate(const TCliArgs &args)
{
    // "--technique NAME": a puzzle to practise one technique (CliPractice.cpp).
    for (const std::string &a : args) {
        if (a == "--")
            break;
        if (a == "--technique" || a.rfind("--technique=", 0) == 0)
            return CmdGeneratePractice(args);
    }
    TCliOptions options;
    options.Value("count");
    options.Value("seed");
    options.Flag("show");
    options.Flag("unique");
    options.Value("variant");
    options.Flag("symmetric");
    // Exactly two positional arguments are allowed: SIZE and LEVEL.
    options.Parse(args, 2, 2);
    const TSizeIndex size = CliParseSize(options.Positional()[0]);
    const int level = ParseLevel(options.Positional()[1]);
    // The seed is applied here, before the first generation, so a given --seed repeats the whole
    // sequence of K puzzles; a count of 0 prints nothing and returns 0.
    const long long count = CliCountAndSeed(options);
    const bool show = options.IsSet("show");
    // A kind of Sudoku other than the classic one is always made with one
    // solution, by the techniques of its level.
    const TVariant variant =
        options.IsSet("variant") ? CliParseVariant(options.Text("variant")) : TVariant::Classic;
    const bool variantGiven = variant != TVariant::Classic;
    // A kind given by --variant switches on unique generation even without --unique. This is why
    // --symmetric is accepted with either option.
    const bool unique = options.IsSet("unique") || variantGiven;
    TTechniqueOptions technique;
    technique.Symmetric = options.IsSet("symmetric");
    // Both checks run before the loop, so a bad combination of options prints no puzzle and exits
    // with 2.
    if (technique.Symmetric && !unique)
        throw ECliUsage{"--symmetric gilt nur mit --unique oder --variant"};
    if (technique.Symmetric && variant == TVariant::Killer)
        throw ECliUsage{"--symmetric gilt nicht für Killer-Sudokus (sie haben ab Stufe 2 keine "
                        "Vorgaben)"};
    for (long long i = 0; i < count; ++i) {
        // Each puzzle gets a fresh document, so nothing of the previous one carries over into the
        // next attempt.
        TSudokuFeld doc(size);
        // A generation by technique that misses its level within its budget
        // leaves the nearest puzzle, of another level: it is never printed
        // as this one. Another generation is tried, a few at most.
        TSearchResult result = srNoSolution;
        // The loop stops at the first srSolved. The plain classic path does not generate by
        // technique; it asks Generate for the number of givens that GivenCounts lists for this
        // size and level.
        for (int attempt = 0; attempt < GenerateAttempts && result != srSolved; ++attempt) {
            if (variantGiven)
                result = doc.GenerateVariantByTechnique(variant, level, technique);
            else if (unique)
                result = doc.GenerateByTechnique(level, technique);
            else
                result = doc.Generate(GivenCounts[size][level]);
        }
        // Puzzles printed before this one stay on stdout; the command ends with 1 without trying
        // the rest of the count.
        if (result != srSolved) {
            std::cerr << "Fehler: Kein Sudoku der Stufe \"" << LevelNames[level] << "\" ("
                      << SizeNames[size] << ") in " << GenerateAttempts
                      << " Versuchen gefunden; es wird keines ausgegeben.\n";
            return 1;
        }
        // Kinds other than classic add the layout text as a third field, or, with --show, draw the
        // grids by their rules and end with the layout's caption.
        if (variantGiven) {
            const std::string layout = doc.Rules().LayoutText();
            if (show)
                std::cout << VariantNames[static_cast<std::size_t>(variant)] << " "
                          << SizeNames[size] << ", " << doc.Givens().FilledCount() << " Felder ("
                          << LevelNames[level] << ")\n"
                          << CliRulesPicture(doc.Givens(), doc.Rules()) << "\nLösung:\n"
                          << CliRulesPicture(doc.Solution(), doc.Rules())
                          << CliLayoutCaption(doc.Rules()) << layout << "\n";
            else
                std::cout << GridText(doc.Givens(), size) << ' ' << GridText(doc.Solution(), size)
                          << ' ' << layout << '\n';
            // The rest of the loop is for classic puzzles only.
            continue;
        }
        if (show) {
            // A unique puzzle's level is the techniques it needs: the
            // caption shows its true count of givens.
            const std::string caption = unique ? std::to_string(doc.Givens().FilledCount()) +
                                                     " Felder (" + LevelNames[level] + ")"
                                               : LevelCaption(size, level);
            std::cout << "Sudoku " << SizeNames[size] << ", " << caption << "\n"
                      << GridPicture(doc.Givens(), size) << "\nLösung:\n"
                      << GridPicture(doc.Solution(), size);
        } else {
            std::cout << GridText(doc.Givens(), size) << ' ' << GridText(doc.Solution(), size)
                      << '\n';
        }
    }
    return 0;
}

// Counting to two for the tool: the answer should be exact, so the bound is
// far above the program's (no real puzzle comes near it; it only keeps a
// pathological text from running for hours). Past it the answer is "?".
std::string CountText(TSolutionCounter &counter, TSizeIndex sizeIndex, const std::string &text)
{
    // The document is made for the size only; the counter supplies the rules. The text is read
    // into the current grid, which is what gets counted.
    TSudokuFeld doc(sizeIndex);
    doc.SetFromText(text);
    switch (counter.Count(doc.Current())) {
    case unNone:
        return "0";
    case unOne:
        return "1";
    // Counting stops at two, so "2" means two or more solutions.
    case unSeveral:
        return "2";
    // Any other result is one in which the counter hit its node limit. The count is unknown, and
    // the node count is given on stderr.
    default:
        std::cerr << "Zählung nach " << counter.NodeCount()
                  << " Knoten abgebrochen, Anzahl unbekannt\n";
        return "?";
    }
}

// This is the node limit set on the tool's counters, at 100 million steps.
constexpr long long CliCountNodeLimit = 100'000'000;

int CmdCount(const TCliArgs &input)
{
    TCliArgs args = input;
    const std::string layout = CliTakeLayout(args);
    if (args.size() != 2)
        throw ECliUsage{"Falsche Zahl von Argumenten"};
    const TSizeIndex size = CliParseSize(args[0]);
    // The counter is built from the parsed layout, so a puzzle of another kind is counted under
    // its rules. The node limit must be set before Count is called to have effect.
    TSolutionCounter counter(CliParseLayout(size, layout));
    counter.SetNodeLimit(CliCountNodeLimit);
    CliWarnTextLength(size, args[1]);
    CliWarnNonValues(size, args[1]);
    // The exit code is 0 even when the answer is "?".
    std::cout << "solutions=" << CountText(counter, size, args[1]) << "\n";
    return 0;
}

int CmdCountFile(const TCliArgs &args)
{
    if (args.size() != 2)
        throw ECliUsage{"Falsche Zahl von Argumenten"};
    const TSizeIndex size = CliParseSize(args[0]);
    // A single classic counter is built for the size and reused for every line of the file. Its
    // node limit is set once, before the first line.
    TSolutionCounter counter(size);
    counter.SetNodeLimit(CliCountNodeLimit);
    const bool read = ForEachTextLine(args[1], [&](const std::string &line, long number) {
        CliWarnTextLength(size, line, number);
        CliWarnNonValues(size, line, number);
        std::cout << CountText(counter, size, line) << '\n';
    });
    return read ? 0 : 1;
}

// Loads the puzzle file named by the command's one argument.
bool LoadPuzzleFile(const TCliArgs &args, TSudokuFeld &doc)
{
    // The argument count is checked first, so a wrong count exits with 2 before any file is
    // opened.
    if (args.size() != 1)
        throw ECliUsage{"Falsche Zahl von Argumenten"};
    const std::string &name = args[0];
    TPuzzleLoad outcome = TPuzzleLoad::Ok;
    // LoadFromFile sets outcome to the reason it failed, and PuzzleLoadProblem turns that reason
    // into the message.
    if (doc.LoadFromFile(name, outcome))
        return true;
    CliFileError(name, PuzzleLoadProblem(outcome));
    return false;
}

int CmdShow(const TCliArgs &args)
{
    // The document starts at size index 0; after the load FSizeIndex holds the file's own size,
    // and only then is it read.
    TSudokuFeld doc(0);
    if (!LoadPuzzleFile(args, doc))
        return 1;
    const TSizeIndex s = doc.FSizeIndex;
    // Puzzles of another kind are drawn with their blocks or cages and the layout. This path
    // prints no notes.
    if (!doc.Rules().IsClassic()) {
        const TRules &rules = doc.Rules();
        std::cout << "Art: " << VariantNames[static_cast<std::size_t>(rules.Variant())]
                  << "\nGröße: " << SizeNames[s] << "\n\nVorgaben (" << doc.Givens().FilledCount()
                  << " Felder):\n"
                  << CliRulesPicture(doc.Givens(), rules) << "\nAktueller Stand ("
                  << doc.Current().FilledCount() << " Felder):\n"
                  << CliRulesPicture(doc.Current(), rules) << "\nLösung:\n"
                  << CliRulesPicture(doc.Solution(), rules) << "\n"
                  << CliLayoutCaption(rules) << rules.LayoutText() << "\n";
        return 0;
    }
    std::cout << "Größe: " << SizeNames[s] << "\n\nVorgaben (" << doc.Givens().FilledCount()
              << " Felder):\n"
              << GridPicture(doc.Givens(), s) << "\nAktueller Stand ("
              << doc.Current().FilledCount() << " Felder):\n"
              << GridPicture(doc.Current(), s) << "\nLösung:\n"
              << GridPicture(doc.Solution(), s) << "\nNotizen:";
    bool any = false;
    // Notes are listed row by row, with y outer, and columns and rows are counted from 1 for
    // people.
    for (int y = 0; y < doc.FSize; ++y)
        for (int x = 0; x < doc.FSize; ++x) {
            if (doc.GetNotes(x, y) == 0)
                continue;
            std::cout << "\n  Spalte " << x + 1 << ", Zeile " << y + 1 << ": ";
            // The notes hold bit v for value v, so bit 0 is never tested. For example, notes for 1
            // and 3 form the mask 2 + 8 = 10, which prints as the values 1 and 3.
            for (int v = 1; v <= doc.FSize; ++v)
                if (doc.GetNotes(x, y) & (1u << v))
                    std::cout << ValueToText(s, false, v) << ' ';
            any = true;
        }
    // The empty case completes the "Notizen:" line as "Notizen: keine".
    std::cout << (any ? "\n" : " keine\n");
    return 0;
}

int CmdQrtRead(const TCliArgs &args)
{
    TSudokuFeld doc(0);
    if (!LoadPuzzleFile(args, doc))
        return 1;
    const TSizeIndex s = doc.FSizeIndex;
    // This form is for machines: the size index (0, 1 or 2), not the size's name.
    std::cout << "size=" << int(s);
    // Only a puzzle of another kind than the classic one has a layout line.
    if (!doc.Rules().IsClassic())
        std::cout << "\nlayout=" << doc.Rules().LayoutText();
    std::cout << "\ngivens=" << GridText(doc.Givens(), s)
              << "\ncurrent=" << GridText(doc.Current(), s)
              << "\nsolution=" << GridText(doc.Solution(), s) << "\nnotes=";
    // i counts the cells, so only the first one goes without a comma. The masks follow the
    // column-by-column order of the text fields, as raw numbers.
    for (int x = 0, i = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y, ++i)
            std::cout << (i ? "," : "") << doc.GetNotes(x, y);
    std::cout << "\n";
    return 0;
}

int CmdPrintedId(const TCliArgs &args)
{
    if (!args.empty())
        throw ECliUsage{"Keine Argumente erwartet"};
    // When no folder for printed Sudokus is configured, the default path under HOME is used, or
    // under "." when HOME is unset.
    std::string folder = AppFolders().PrintedFolder;
    if (folder.empty()) {
        const char *home = std::getenv("HOME");
        folder = std::string(home ? home : ".") + "/Documents/Sudokus/Gedruckte/";
    }
    std::cout << NewPrintedId(folder, LocalNow) << "\n";
    return 0;
}

// Each element registers its command while this file's statics are constructed, in the order of
// this array, so the commands exist before main looks them up.
const TCliRegistrar registrars[] = {
    TCliRegistrar({"solve", "solve SIZE TEXT", CmdSolve,
                   "Löst ein Sudoku und gibt aus:\n"
                   "  outcome=0 (keine Lösung), 1 (gelöst) oder 3 (abgebrochen: zu viele\n"
                   "          Suchschritte, ob es eine Lösung gibt, bleibt offen)\n"
                   "  nodes=die Zahl der Suchschritte\n"
                   "  solution=die Lösung in der Textform ('_' für jedes Feld ohne Lösung)\n"
                   "\n"
                   "TEXT ist die Textform des Sudokus: ein Zeichen je Feld, Spalte für Spalte,\n"
                   "\"A\" = 1 … \"P\" = 16 oder die Ziffern 1 bis 9, jedes andere Zeichen leer.\n"
                   "Hat TEXT nicht genau ein Zeichen je Feld (81, 144 oder 256), steht eine\n"
                   "Warnung auf der Standardfehlerausgabe: fehlende Felder bleiben leer,\n"
                   "überzählige Zeichen werden nicht gelesen. Buchstaben und Ziffern, die\n"
                   "keine Werte sind (etwa ein kleines \"a\"), werden leer gelesen; wie viele\n"
                   "es sind, sagt eine Warnung auf der Standardfehlerausgabe.\n"
                   "\n"
                   "  --layout LAYOUT  die Art des Sudokus: \"x\" für ein X-Sudoku, \"j:\" und\n"
                   "                   je Feld (Spalte für Spalte) der Buchstabe seines\n"
                   "                   Blocks für ein Puzzle-Sudoku, \"k:\", je Feld die\n"
                   "                   Nummer seines Käfigs (ab 1, mit Kommas), \"/\" und die\n"
                   "                   Summen der Käfige für ein Killer-Sudoku; ohne sie\n"
                   "                   klassisch"}),
    TCliRegistrar({"solve-file", "solve-file SIZE FILE", CmdSolveFile,
                   "Löst jedes Sudoku einer Textdatei (eine Textform je Zeile) und gibt je\n"
                   "Sudoku eine Zeile \"outcome nodes solution\" aus (wie solve); die Zeit\n"
                   "steht auf der Standardfehlerausgabe, ebenso eine Warnung mit der Nummer\n"
                   "jeder Zeile, deren Text nicht genau ein Zeichen je Feld hat."}),
    TCliRegistrar({"generate",
                   "generate SIZE LEVEL [--count K] [--seed S] [--show] [--unique] [--symmetric]",
                   CmdGenerate,
                   "Erzeugt Sudokus und gibt je Sudoku eine Zeile \"Vorgaben Lösung\" in der\n"
                   "Textform aus.\n"
                   "\n"
                   "  --count K  K Sudokus (sonst eins)\n"
                   "  --seed S   Startwert des Zufalls, für wiederholbare Ausgaben\n"
                   "  --show     Gitter zum Lesen statt der Textform\n"
                   "  --unique   Sudokus mit genau einer Lösung (eindeutig lösbar); die Stufe\n"
                   "             sagt, welche Techniken sie brauchen: 0 und 1 nur Einer (1 mit\n"
                   "             wenigen Vorgaben), 2 Kreuzungen oder Gruppen, 3 Fische oder\n"
                   "             Flügel, 4 Ketten\n"
                   "  --variant x|jigsaw  X-Sudokus (jeder Wert auch in beiden Diagonalen\n"
                   "             einmal) oder Puzzle-Sudokus (unregelmäßige Blöcke), stets mit\n"
                   "             genau einer Lösung und den Stufen von --unique; je Sudoku\n"
                   "             eine Zeile \"Vorgaben Lösung Blöcke\": Blöcke ist \"x\" oder\n"
                   "             \"j:\" und je Feld (Spalte für Spalte) der Buchstabe seines\n"
                   "             Blocks (\"A\" = erster Block)\n"
                   "  --variant killer  Killer-Sudokus (Käfige mit Summen; ab Stufe 2 ohne\n"
                   "             Vorgaben), stets mit genau einer Lösung; \"Vorgaben Lösung\n"
                   "             Käfige\": Käfige ist \"k:\", je Feld (Spalte für Spalte) die\n"
                   "             Nummer seines Käfigs (ab 1, mit Kommas), \"/\" und die Summen\n"
                   "             der Käfige 1, 2, ... (mit Kommas)\n"
                   "  --symmetric  mit --unique oder --variant: Vorgaben symmetrisch zur Mitte\n"
                   "             (eine halbe Drehung bringt jede Vorgabe auf eine Vorgabe), wie\n"
                   "             \"Symmetrische Vorgaben\" im Programm\n"
                   "\n"
                   "qrt1-cli generate SIZE --technique NAME [--variant V] [--count K]\n"
                   "                  [--seed S]\n"
                   "  --technique NAME  statt der Stufe: Sudokus zum Üben einer Technik, mit\n"
                   "             genau einer Lösung, deren schwerster Schritt diese Technik ist\n"
                   "             (NAME wie bei explain --steps, etwa XWing); je Sudoku eine\n"
                   "             Zeile \"Vorgaben Lösung [Blöcke|Käfige] TECHNIK\" mit dem\n"
                   "             schwersten Schritt. Findet sich keins in einigen Sekunden,\n"
                   "             kommt das nächste (eine Technik derselben Stufe) mit einem\n"
                   "             Hinweis auf der Standardfehlerausgabe. Ein unbekannter NAME\n"
                   "             endet mit 2 und der Liste der Techniken."}),
    TCliRegistrar({"count", "count SIZE TEXT", CmdCount,
                   "Zählt die Lösungen eines Sudokus bis zwei und gibt aus:\n"
                   "  solutions=0 (keine Lösung), 1 (genau eine) oder 2 (zwei oder mehr)\n"
                   "Nach sehr vielen Suchschritten steht \"?\" für eine unbekannte Anzahl.\n"
                   "Ein TEXT, der nicht genau ein Zeichen je Feld hat, bekommt eine Warnung\n"
                   "auf der Standardfehlerausgabe, ebenso einer mit Buchstaben oder Ziffern,\n"
                   "die keine Werte sind und leer gelesen werden (TEXT wie bei solve).\n"
                   "\n"
                   "  --layout LAYOUT  die Art des Sudokus, wie bei solve"}),
    TCliRegistrar({"count-file", "count-file SIZE FILE", CmdCountFile,
                   "Zählt die Lösungen jedes Sudokus einer Textdatei (eine Textform je Zeile)\n"
                   "bis zwei und gibt je Sudoku eine Zeile 0, 1 oder 2 aus (\"?\" für eine\n"
                   "unbekannte Anzahl). Leere Zeilen werden übersprungen; eine Zeile, die\n"
                   "nicht genau ein Zeichen je Feld hat, bekommt eine Warnung mit ihrer Nummer."}),
    TCliRegistrar({"show", "show FILE.qrt", CmdShow,
                   "Zeigt eine Sudoku-Datei lesbar an: Vorgaben, aktuellen Stand, Lösung und\n"
                   "Notizen."}),
    TCliRegistrar({"qrt-read", "qrt-read FILE", CmdQrtRead,
                   "Gibt eine Sudoku-Datei in Zeilen \"name=wert\" aus: size, givens, current,\n"
                   "solution (Textform) und notes (je Feld die Bitmenge der Notizen); bei einem\n"
                   "X-Sudoku oder Puzzle-Sudoku nach size die Zeile layout (die Blockangabe\n"
                   "wie bei solve --layout)."}),
    TCliRegistrar({"printed-id", "printed-id", CmdPrintedId,
                   "Gibt eine neue Kennung für ein gedrucktes Sudoku aus, die im Ordner der\n"
                   "gedruckten Sudokus noch frei ist."}),
};

} // namespace

// A size index outside the known sizes gives no warning; a text of the exact cell count gives none
// either. For example, 80 characters for 9 × 9 report 80 characters against 81 cells.
void CliWarnTextLength(int sizeIndex, const std::string &text, long lineNumber)
{
    if (sizeIndex < 0 || sizeIndex >= SizeCount)
        return;
    const std::size_t cells = static_cast<std::size_t>(CellCounts[sizeIndex]);
    if (text.size() == cells)
        return;
    std::cerr << "Warnung: ";
    if (lineNumber > 0)
        std::cerr << "Zeile " << lineNumber << ": ";
    std::cerr << "Der Sudoku-Text hat " << text.size() << " Zeichen, ein Sudoku "
              << SizeNames[sizeIndex] << " hat " << cells << " Felder.\n";
}

// Only the characters that are read as cells are checked, at most the size's cell count; extra
// characters have their own warning.
void CliWarnNonValues(int sizeIndex, const std::string &text, long lineNumber)
{
    if (sizeIndex < 0 || sizeIndex >= SizeCount)
        return;
    const auto size = static_cast<TSizeIndex>(sizeIndex);
    const std::size_t cells = std::min(text.size(), static_cast<std::size_t>(CellCounts[size]));
    long count = 0;
    char first = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        const char ch = text[i];
        // Only ASCII letters and the digits 1 to 9 are suspects. '0', '_', '.' and other marks are
        // taken as deliberate empty cells and not reported.
        const bool letterOrDigit =
            (ch >= '1' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        // TextToValue returns 0 for a letter that is no value of this size, such as "J" in 9 × 9.
        // The first such character is kept as the example for the message.
        if (letterOrDigit && TextToValue(size, std::string_view(&ch, 1)) == 0) {
            if (count++ == 0)
                first = ch;
        }
    }
    if (count == 0)
        return;
    std::cerr << "Warnung: ";
    if (lineNumber > 0)
        std::cerr << "Zeile " << lineNumber << ": ";
    if (count == 1)
        std::cerr << "1 Zeichen (\"" << first << "\") ist kein Wert eines Sudokus "
                  << SizeNames[size] << " und wurde als leeres Feld gelesen";
    else
        std::cerr << count << " Zeichen (etwa \"" << first << "\") sind keine Werte eines Sudokus "
                  << SizeNames[size] << " und wurden als leere Felder gelesen";
    // The letter of the largest value, SizeOf(size), names the last letter that is valid for the
    // size.
    std::cerr << "; Werte sind \"A\" bis \"" << ValueToText(size, true, SizeOf(size))
              << "\" und die Ziffern 1 bis 9.\n";
}

void CliFileError(const std::string &fileName, const std::string &reason)
{
    std::cerr << "Fehler: \"" << fileName << "\": " << reason << "\n";
}

bool CliOpenTextFile(const std::string &fileName, std::ifstream &in)
{
    namespace fs = std::filesystem;
    // The error_code form of status does not throw; a path that does not exist shows up as
    // not_found.
    std::error_code error;
    const fs::file_status status = fs::status(fileName, error);
    TPuzzleLoad problem = TPuzzleLoad::Ok;
    // An empty name counts as not found. Any type other than a directory, a pipe included, goes on
    // to the open.
    if (fileName.empty() || status.type() == fs::file_type::not_found)
        problem = TPuzzleLoad::NotFound;
    else if (status.type() == fs::file_type::directory)
        problem = TPuzzleLoad::Folder;
    else {
        // errno is cleared before the open, so a value left over from an earlier call cannot be
        // taken for the reason this open failed.
        errno = 0;
        // Binary mode keeps every byte; ForEachTextLine strips the CR of CRLF lines itself.
        in.open(fileName, std::ios::binary);
        if (!in)
            problem = errno == EACCES ? TPuzzleLoad::NoPermission : TPuzzleLoad::Unreadable;
    }
    if (problem == TPuzzleLoad::Ok)
        return true;
    CliFileError(fileName, PuzzleLoadProblem(problem));
    return false;
}
