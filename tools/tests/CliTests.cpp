// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-cli from outside: output forms, exit codes, damaged puzzle files.
#include "CliRun.h"
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Returns the first puzzle of the top95 file, or an empty string if the file cannot be read.
std::string Top95First()
{
    std::ifstream in(std::string(QRT_TEST_PUZZLE_DATA) + "/9x9-top95.txt");
    std::string line;
    std::getline(in, line);
    return line;
}

} // namespace

TEST(Cli, SolvePrintsOutcomeNodesSolution)
{
    // Size 0 is 9 × 9, and this puzzle is expected to be solved, outcome=1.
    const TRun r = Cli("solve 0 " + Top95First());
    ASSERT_EQ(r.Exit, 0);
    std::ifstream in(std::string(QRT_TEST_PUZZLE_DATA) + "/9x9-top95.solutions.txt");
    std::string solution;
    std::getline(in, solution);
    EXPECT_EQ(r.Out.substr(0, 10), "outcome=1\n");
    EXPECT_NE(r.Out.find("\nnodes="), std::string::npos);
    // The printed solution must equal the first line of the matching solutions file.
    EXPECT_NE(r.Out.find("solution=" + solution + "\n"), std::string::npos);

    // No solution: outcome 0 and a solution of underscores.
    std::string clash(81, '_');
    for (int x = 1; x <= 8; ++x)
        clash[static_cast<std::size_t>(x * 9)] = static_cast<char>('A' + x - 1);
    clash[5] = 'I';
    const TRun none = Cli("solve 0 " + clash);
    EXPECT_NE(none.Out.find("outcome=0\n"), std::string::npos);
    // With no solution, one underscore per cell is printed.
    EXPECT_NE(none.Out.find("solution=" + std::string(81, '_')), std::string::npos);
}

TEST(Cli, GenerateIsReproducibleWithSeed)
{
    const TRun a = Cli("generate 1 2 --count 2 --seed 5");
    const TRun b = Cli("generate 1 2 --count 2 --seed 5");
    ASSERT_EQ(a.Exit, 0);
    EXPECT_EQ(a.Out, b.Out);
    const auto line = a.Out.substr(0, a.Out.find('\n'));
    // Size 1 is 12 × 12, so the first line is 144 givens, a blank and 144 solution characters, 289
    // in all.
    ASSERT_EQ(line.size(), 144u * 2 + 1);
    // The givens part must hold exactly 47 filled cells, that is 97 underscores, for level 2.
    EXPECT_EQ(std::count(line.begin(), line.begin() + 144, '_'), 144 - 47);
}

TEST(Cli, BadArgumentsExitTwo)
{
    // An empty argument list, an unknown command, missing or bad sizes, level 5, a non-numeric
    // count and file commands without a file must each be usage errors.
    for (const char *args : {"", "nonsense", "solve", "solve 3 ABC", "solve x ABC", "generate 0 5",
                             "generate 0 1 --count x", "show", "qrt-read"})
        EXPECT_EQ(Cli(args).Exit, 2) << args;
}

TEST(Cli, DamagedPuzzleFilesExitOne)
{
    // The folder is cleared first so that files left by an earlier run cannot change the result.
    const fs::path dir = fs::temp_directory_path() / "qrt-cli-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string good = (dir / "good.qrt").string();
    // Make a valid file: size byte 0 and an empty 9 x 9 stream.
    {
        std::ofstream out(good, std::ios::binary);
        out.put('\0');
        out << std::string(1296, '\0');
    }
    const TRun ok = Cli("qrt-read " + good);
    ASSERT_EQ(ok.Exit, 0);
    EXPECT_EQ(ok.Out.substr(0, 7), "size=0\n");
    // The empty grid is expected to show its notes as zeros.
    EXPECT_NE(ok.Out.find("notes=0,0,"), std::string::npos);
    EXPECT_EQ(Cli("show " + good).Exit, 0);

    std::ifstream in(good, std::ios::binary);
    // The whole valid file is read back so that damaged variants can be built from its bytes.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string bad = (dir / "bad.qrt").string();
    // Each damaged form overwrites bad.qrt, and both qrt-read and show must fail on it with exit
    // 1.
    auto check = [&](const std::string &content, const std::string &what) {
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << content;
        EXPECT_EQ(Cli("qrt-read " + bad).Exit, 1) << what;
        EXPECT_EQ(Cli("show " + bad).Exit, 1) << what;
    };
    // Prefixes of 0, 97, 194 and so on bytes, each shorter than the whole file, test truncation at
    // many offsets.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 97)
        check(bytes.substr(0, cut), "cut " + std::to_string(cut));
    // Size byte 5 in place of 0, the rest unchanged.
    check(std::string(1, '\5') + bytes.substr(1), "size byte");
    std::string value = bytes;
    // The first value byte set to 10.
    value[1] = 10;
    check(value, "value 10");
    std::string note = bytes;
    note[1 + 12 * 81 + 1] = 4; // note bit 10
    check(note, "note bit");
    // A valid file followed by 100000 extra bytes must also be refused.
    check(bytes + std::string(100000, 'x'), "huge");
    // A missing file fails with exit 1 as well.
    EXPECT_EQ(Cli("qrt-read " + (dir / "missing.qrt").string()).Exit, 1);
    fs::remove_all(dir);
}

TEST(Cli, PrintedIdHasTheIdForm)
{
    const TRun r = Cli("printed-id");
    ASSERT_EQ(r.Exit, 0);
    ASSERT_EQ(r.Out.size(), 10u); // eight hexadecimal digits and a newline today
    // The first character outside the upper-case hexadecimal digits must be the tenth, the
    // newline, so lower-case digits would fail.
    EXPECT_EQ(r.Out.find_first_not_of("0123456789ABCDEF"), 9u);
}

// Unique puzzles: the lines of generate, each counted again by count-file.
TEST(Cli, GenerateUniqueLinesHaveOneSolution)
{
    for (int size = 0; size < 3; ++size) {
        // Size index to edge length: 0 is 9, 1 is 12, 2 is 16; each is run at level 4 with three
        // puzzles.
        const int n = size == 0 ? 9 : size == 1 ? 12 : 16;
        const int cells = n * n;
        const std::string args =
            "generate " + std::to_string(size) + " 4 --unique --count 3 --seed 8";
        const TRun a = Cli(args);
        ASSERT_EQ(a.Exit, 0);
        EXPECT_EQ(a.Out, Cli(args).Out); // reproducible
        const fs::path file = fs::temp_directory_path() / "qrt-cli-unique.txt";
        std::ofstream out(file);
        std::size_t lines = 0;
        // Splits the output at newlines; each line must be the givens, a blank and the solution, 2
        // * cells + 1 characters.
        for (std::size_t p = 0; p < a.Out.size(); ++lines) {
            const std::size_t end = a.Out.find('\n', p);
            const std::string line = a.Out.substr(p, end - p);
            ASSERT_EQ(line.size(), static_cast<std::size_t>(2 * cells + 1)) << line;
            const std::string givens = line.substr(0, static_cast<std::size_t>(cells));
            const std::string solution = line.substr(static_cast<std::size_t>(cells) + 1);
            // Every given must equal the solution's value in the same cell.
            for (std::size_t i = 0; i < givens.size(); ++i)
                if (givens[i] != '_') {
                    EXPECT_EQ(givens[i], solution[i]);
                }
            EXPECT_EQ(Cli("count " + std::to_string(size) + " " + givens).Out, "solutions=1\n");
            // Only the givens are collected, for count-file to count them again.
            out << givens << "\n";
            p = end + 1;
        }
        out.close();
        EXPECT_EQ(lines, 3u);
        // count-file prints only the bare count, one line per puzzle.
        EXPECT_EQ(Cli("count-file " + std::to_string(size) + " " + file.string()).Out, "1\n1\n1\n");
        fs::remove(file);
    }
}

TEST(Cli, CountAndCountFile)
{
    // No solution (a cell without candidates), one, several (empty grid).
    std::string clash(81, '_');
    // The same cell without candidates as in the solve test above.
    for (int x = 1; x <= 8; ++x)
        clash[static_cast<std::size_t>(x * 9)] = static_cast<char>('A' + x - 1);
    clash[5] = 'I';
    const std::string one = Top95First();
    const std::string many(81, '_');
    std::string repeat(81, '_'); // two equal values in a column
    repeat[0] = 'A';
    repeat[1] = 'A';
    const struct {
        std::string text, out;
    } cases[] = {{clash, "0"}, {one, "1"}, {many, "2"}, {repeat, "0"}};
    const fs::path file = fs::temp_directory_path() / "qrt-cli-count.txt";
    std::ofstream out(file);
    std::string expected;
    for (const auto &c : cases) {
        const TRun r = Cli("count 0 " + c.text);
        EXPECT_EQ(r.Exit, 0) << c.text;
        EXPECT_EQ(r.Out, "solutions=" + c.out + "\n") << c.text;
        out << c.text << "\r\n\n"; // CR LF and empty lines are skipped
        expected += c.out + "\n";
    }
    out.close();
    const TRun r = Cli("count-file 0 " + file.string());
    EXPECT_EQ(r.Exit, 0);
    // count-file prints one bare count per puzzle line, in file order, skipping the blank lines.
    EXPECT_EQ(r.Out, expected);
    fs::remove(file);

    // Missing arguments, a bad size and the misspelt --uniq are usage errors.
    for (const char *args : {"count", "count 0", "count 3 ABC", "count-file 0", "count-file x f",
                             "generate 0 1 --uniq"})
        EXPECT_EQ(Cli(args).Exit, 2) << args;
    // An unreadable file fails with exit 1.
    EXPECT_EQ(Cli("count-file 0 /nonexistent/qrt-file").Exit, 1);
}

TEST(Cli, HelpAndVersion)
{
    for (const char *help : {"--help", "-h"}) {
        const TRun r = Cli(help);
        EXPECT_EQ(r.Exit, 0);
        // Help goes to stdout starting with the usage line, and stderr must stay empty.
        EXPECT_EQ(r.Out.rfind("Aufruf: qrt1-cli BEFEHL [ARGUMENTE]\n", 0), 0u) << r.Out;
        EXPECT_NE(r.Out.find("  qrt1-cli solve SIZE TEXT\n"), std::string::npos);
        EXPECT_NE(r.Out.find("Rückgabewert"), std::string::npos);
        EXPECT_EQ(CliErr(help).Out, "");
    }
    for (const char *version : {"--version", "-v"}) {
        const TRun r = Cli(version);
        EXPECT_EQ(r.Exit, 0);
        EXPECT_EQ(r.Out, "qrt1-cli 1.01\n");
    }
    // Each command explains itself, and does nothing else.
    for (const char *usage :
         {"solve SIZE TEXT", "solve-file SIZE FILE", "show FILE.qrt", "qrt-read FILE", "printed-id",
          "generate SIZE LEVEL [--count K] [--seed S] [--show] [--unique] [--symmetric]",
          "count SIZE TEXT", "count-file SIZE FILE"}) {
        // The command name is the usage text up to its first blank.
        const std::string name = std::string(usage).substr(0, std::string(usage).find(' '));
        for (const char *help : {" --help", " -h"}) {
            const TRun r = Cli(name + help);
            EXPECT_EQ(r.Exit, 0) << name;
            // Each command's help must open with its own usage line and a blank line.
            EXPECT_EQ(r.Out.rfind("Aufruf: qrt1-cli " + std::string(usage) + "\n\n", 0), 0u)
                << r.Out;
            // More than 40 characters beyond the usage line count as a description.
            EXPECT_GT(r.Out.size(), std::string(usage).size() + 40) << "no description: " << name;
        }
    }
    // --help after other arguments still shows generate's help instead of running it.
    EXPECT_EQ(Cli("generate 0 1 --help").Out.rfind("Aufruf: qrt1-cli generate", 0), 0u);
}

TEST(Cli, UsageErrorsExitTwoFailedOperationsExitOne)
{
    struct TCase {
        const char *Args;
        int Exit;
    };
    // Usage errors exit 2 and failed file operations exit 1; each case is run once for the exit
    // code, once for stdout and once for stderr.
    for (const TCase &c :
         {TCase{"--foo", 2}, TCase{"-x solve", 2}, TCase{"generate 0 1 --count", 2},
          TCase{"generate 0 1 --bogus", 2}, TCase{"generate 0 1 extra", 2},
          TCase{"generate 0 1 --count -1", 2}, TCase{"generate 10 1", 2}, TCase{"solve 3 ABC", 2},
          TCase{"printed-id now", 2}, TCase{"qrt-read /nonexistent/x.qrt", 1},
          TCase{"solve-file 0 /nonexistent/x.txt", 1}}) {
        // Nothing on stdout, a German message on stderr.
        EXPECT_EQ(Cli(c.Args).Exit, c.Exit) << c.Args;
        // stdout stays empty in both kinds of failure.
        EXPECT_EQ(Cli(c.Args).Out, "") << c.Args;
        const TRun err = CliErr(c.Args);
        // Either form of message is accepted.
        EXPECT_TRUE(err.Out.find("Fehler: ") != std::string::npos ||
                    err.Out.find("Unbekannte Option") != std::string::npos)
            << c.Args << ": " << err.Out;
    }
    EXPECT_NE(CliErr("generate 0 1 --bogus").Out.find("Unbekannte Option: --bogus"),
              std::string::npos);
    EXPECT_NE(CliErr("generate 0 1 --count").Out.find("Wert fehlt nach --count"),
              std::string::npos);
    EXPECT_NE(CliErr("generate 0 1 --show=1").Out.find("--show nimmt keinen Wert"),
              std::string::npos);
}

// Sizes as their edge length beside 0, 1, 2; options in any place and form.
TEST(Cli, SizesAndOptionForms)
{
    // The 12 × 12 reference that the other forms of the same command must reproduce.
    const std::string reference = Cli("generate 1 2 --count 2 --seed 5").Out;
    ASSERT_FALSE(reference.empty());
    // Edge length 12 in place of index 1, options before the positional arguments, the
    // --name=value form, and a repeated --count where the later value wins.
    for (const char *same :
         {"generate 12 2 --count 2 --seed 5", "generate --seed 5 1 2 --count 2",
          "generate 1 2 --count=2 --seed=5", "generate 1 2 --count 9 --count 2 --seed 5"})
        EXPECT_EQ(Cli(same).Out, reference) << same;
    EXPECT_EQ(Cli("generate 9 0 --seed 3").Out, Cli("generate 0 0 --seed 3").Out);
    EXPECT_EQ(Cli("generate 16 0 --seed 3").Out, Cli("generate 2 0 --seed 3").Out);
    EXPECT_EQ(Cli("solve 9 " + Top95First()).Out, Cli("solve 0 " + Top95First()).Out);
    // A count of 0 succeeds and prints nothing.
    EXPECT_EQ(Cli("generate 0 1 --count 0").Exit, 0);
    EXPECT_EQ(Cli("generate 0 1 --count 0").Out, "");
}

// A text of the wrong length is read as before (missing cells empty, extra
// characters ignored) and gets a German warning on stderr; one of the right
// length gets none. The file forms name the line.
TEST(Cli, TextOfTheWrongLengthIsWarnedAbout)
{
    const std::string text = Top95First();
    ASSERT_EQ(text.size(), 81u);
    // 80 and 84 characters; padded is the short text with an empty last cell added.
    const std::string shortText = text.substr(0, 80), longText = text + "ABC";
    const std::string padded = shortText + "_";
    for (const char *command : {"solve", "count"}) {
        const std::string c = std::string(command) + " 0 ";
        EXPECT_EQ(CliErr(c + text).Out, "") << command;
        EXPECT_EQ(CliErr(c + shortText).Out,
                  "Warnung: Der Sudoku-Text hat 80 Zeichen, ein Sudoku 9 × 9 hat 81 Felder.\n")
            << command;
        EXPECT_NE(CliErr(c + longText).Out.find("hat 84 Zeichen"), std::string::npos) << command;
        for (const std::string &odd : {shortText, longText}) {
            const TRun r = Cli(c + odd);
            EXPECT_EQ(r.Exit, 0) << command;
            // A short text must act like the padded one, and a long one like the 81 characters it
            // starts with.
            EXPECT_EQ(r.Out, Cli(c + (odd.size() < 81 ? padded : text)).Out) << command;
        }
    }

    const fs::path file = fs::temp_directory_path() / "qrt-cli-length.txt";
    std::ofstream(file) << text << "\n\n" << shortText << "\r\n" << text << "\n";
    for (const char *command : {"solve-file", "count-file"}) {
        const TRun err = CliErr(std::string(command) + " 0 " + file.string());
        EXPECT_EQ(err.Exit, 0) << command;
        EXPECT_NE(err.Out.find("Warnung: Zeile 3: Der Sudoku-Text hat 80 Zeichen"),
                  std::string::npos)
            << command << ": " << err.Out;
        EXPECT_EQ(err.Out.find("Zeile 1:"), std::string::npos) << command;
        EXPECT_EQ(err.Out.find("Zeile 4:"), std::string::npos) << command;
    }
    // substr(10) drops "solutions=", leaving the short puzzle's count and its newline to stand
    // between the two 1s that count-file prints.
    const std::string paddedCount = Cli("count 0 " + padded).Out.substr(10); // "solutions="
    EXPECT_EQ(Cli("count-file 0 " + file.string()).Out, "1\n" + paddedCount + "1\n");
    fs::remove(file);
    // Even a 10-character text is read, and the run exits 0.
    EXPECT_EQ(CliErr("solve 0 " + shortText.substr(0, 10)).Exit, 0);
}

// solve names every outcome it can print.
TEST(Cli, SolveHelpListsEveryOutcome)
{
    const std::string help = Cli("solve --help").Out;
    for (const char *outcome : {"outcome=0 (", "1 (gelöst)", "3 (abgebrochen"})
        EXPECT_NE(help.find(outcome), std::string::npos) << outcome << "\n" << help;
}

// Odd input gets the reading described in the help, and says so; a file
// that cannot be read is named with the window's reason.
TEST(Cli, OddInputIsNamed)
{
    // Lower-case letters are no values: every other cell is an empty one.
    std::string lower;
    // Even indices get a lower-case letter a to i and odd ones '_'; indices 0 to 80 hold 41 even
    // ones, the 41 the warning names.
    for (int i = 0; i < 81; ++i)
        lower += i % 2 == 0 ? static_cast<char>('a' + i % 9) : '_';
    const std::string warning = "Warnung: 41 Zeichen (etwa \"a\") sind keine Werte eines "
                                "Sudokus 9 × 9 und wurden als leere Felder gelesen; Werte sind "
                                "\"A\" bis \"I\" und die Ziffern 1 bis 9.\n";
    // All those cells are read as empty, so the grid is empty and counts as 2.
    EXPECT_EQ(Cli("count 9 " + lower).Out, "solutions=2\n");
    EXPECT_EQ(Cli("count 9 " + lower).Exit, 0);
    EXPECT_EQ(CliErr("count 9 " + lower).Out, warning);
    EXPECT_EQ(Cli("solve 9 " + lower).Exit, 0);
    EXPECT_EQ(CliErr("solve 9 " + lower).Out, warning);
    // One "J" in a 9 x 9 text; a 16 x 16 text reads it.
    EXPECT_EQ(CliErr("count 9 J" + std::string(80, '_')).Out,
              "Warnung: 1 Zeichen (\"J\") ist kein Wert eines Sudokus 9 × 9 und wurde als "
              "leeres Feld gelesen; Werte sind \"A\" bis \"I\" und die Ziffern 1 bis 9.\n");
    // J is a value of 16 × 16, so that text gets no warning.
    EXPECT_EQ(CliErr("count 16 J" + std::string(255, '_')).Out, "");
    EXPECT_EQ(CliErr("count 9 " + Top95First()).Out, "");

    const fs::path dir = fs::temp_directory_path() / "qrt-cli-odd";
    fs::remove_all(dir);
    // A folder named like a text file, so the refusal must come from its kind and not from its
    // name.
    fs::create_directories(dir / "Ordner.txt");
    const std::string folder = (dir / "Ordner.txt").string();
    const std::string missing = (dir / "fehlt.txt").string();
    {
        std::ofstream(dir / "lower.txt") << lower << "\n\n" << Top95First() << "\n";
        // A file with the .qrt ending whose content is plain text.
        std::ofstream(dir / "kein.qrt") << "kein Sudoku";
    }
    const std::string noPuzzle = (dir / "kein.qrt").string();
    const struct {
        std::string Args, Reason;
    } files[] = {
        {"solve-file 9 " + folder, folder + "\": Das ist ein Ordner."},
        {"count-file 9 " + folder, folder + "\": Das ist ein Ordner."},
        {"rate-file 9 " + folder, folder + "\": Das ist ein Ordner."},
        {"solve-file 9 " + missing, missing + "\": Die Datei gibt es nicht."},
        {"count-file 9 " + missing, missing + "\": Die Datei gibt es nicht."},
        {"show " + folder, folder + "\": Das ist ein Ordner."},
        {"qrt-read " + folder, folder + "\": Das ist ein Ordner."},
        {"show " + missing, missing + "\": Die Datei gibt es nicht."},
        {"qrt-read " + noPuzzle, noPuzzle + "\": Die Datei ist keine Sudoku-Datei."},
    };
    for (const auto &f : files) {
        EXPECT_EQ(Cli(f.Args).Exit, 1) << f.Args;
        // Each message is "Fehler: ", the quoted path and the reason, on one line.
        EXPECT_EQ(CliErr(f.Args).Out, "Fehler: \"" + f.Reason + "\n") << f.Args;
    }
    // The file forms warn with the line number.
    const TRun counted = Cli("count-file 9 " + (dir / "lower.txt").string());
    // The lower-case line counts 2, the empty line is skipped and the top95 puzzle counts 1.
    EXPECT_EQ(counted.Out, "2\n1\n");
    // The same warning, with the line number put after "Warnung: ".
    EXPECT_EQ(CliErr("count-file 9 " + (dir / "lower.txt").string()).Out,
              "Warnung: Zeile 1: " + warning.substr(std::string("Warnung: ").size()));
    // A pipe is read like a file.
    const TRun piped = Cli("count-file 9 /dev/stdin", "echo " + Top95First() + " |");
    EXPECT_EQ(piped.Exit, 0);
    EXPECT_EQ(piped.Out, "1\n");

    // A negative number is an argument, and gets the argument's message.
    EXPECT_EQ(Cli("generate 9 -1").Exit, 2);
    EXPECT_EQ(
        CliErr("generate 9 -1")
            .Out.rfind("Fehler: Stufe muss 0 (Sehr leicht) bis 4 (Sehr schwer) sein: -1\n", 0),
        0u);
    // A negative size gets the size message in the same way.
    EXPECT_EQ(CliErr("generate -16 1").Out.rfind("Fehler: Größe muss 0 oder 9", 0), 0u);
    EXPECT_EQ(
        CliErr("generate 9 1 --count -1").Out.rfind("Fehler: --count darf nicht negativ sein\n", 0),
        0u);
    fs::remove_all(dir);
}

// Qt's own English notes stay off the terminal: a PDF that cannot be
// written, without XDG_RUNTIME_DIR.
TEST(Cli, QtNotesStayOffTheTerminal)
{
    const fs::path dir = fs::temp_directory_path() / "qrt-cli-qt-notes";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // env -u removes XDG_RUNTIME_DIR and QT_QPA_PLATFORM from the CLI's environment, and HOME
    // points to the fresh folder.
    const std::string env = "env -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM HOME=" + dir.string();
    // The folder "fehlt" does not exist, so the PDF cannot be written.
    const std::string args = "print --per-page 1 --out " + (dir / "fehlt" / "blatt.pdf").string();
    const std::string err = CliErr(args, env).Out;
    EXPECT_EQ(err.find("QPainter"), std::string::npos) << err;
    EXPECT_EQ(err.find("XDG_RUNTIME_DIR"), std::string::npos) << err;
    // With Qt's notes filtered out, the run must still report its failure through the exit code.
    EXPECT_NE(Cli(args, env).Exit, 0);
    // With QRT1_QT_MESSAGES=1 Qt's messages pass through, so the QPainter note seen here shows
    // that the first check filters a message that really occurs.
    EXPECT_NE(CliErr(args, env + " QRT1_QT_MESSAGES=1").Out.find("QPainter"), std::string::npos);
    fs::remove_all(dir);
}

// Killer-Sudoku sheets from their own pool (made on the spot in an empty
// data folder), each stored under its ID; an unknown kind is refused.
TEST(Cli, PrintsKillerSheets)
{
    const fs::path dir = fs::temp_directory_path() / "qrt-cli-killer-print";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The offscreen platform and fresh data and config folders make the killer pool start out
    // empty.
    const std::string env = "QT_QPA_PLATFORM=offscreen HOME=" + dir.string() +
                            " XDG_DATA_HOME=" + (dir / "data").string() +
                            " XDG_CONFIG_HOME=" + (dir / "config").string();
    const fs::path pdf = dir / "killer.pdf";
    const TRun run =
        Cli("print --per-page 2 --level 2 --variant killer --out " + pdf.string(), env);
    EXPECT_EQ(run.Exit, 0) << run.Out;
    std::size_t ids = 0;
    // Counts each "Sudoku-ID: " on stdout; two sheets on one page give two IDs.
    for (std::size_t at = run.Out.find("Sudoku-ID: "); at != std::string::npos;
         at = run.Out.find("Sudoku-ID: ", at + 1))
        ++ids;
    EXPECT_EQ(ids, 2u) << run.Out;
    EXPECT_GT(fs::file_size(pdf), 0u);
    // The samurai variant is refused as a usage error, both for printing and for making a seed.
    EXPECT_EQ(Cli("print --per-page 1 --variant samurai --out " + pdf.string(), env).Exit, 2);
    EXPECT_EQ(Cli("make-seed " + (dir / "x.sgp").string() + " --variant samurai", env).Exit, 2);
    fs::remove_all(dir);
}
