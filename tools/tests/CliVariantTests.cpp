// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-cli and the kinds of Sudoku: generate --variant, --layout of solve,
// count, rate and explain, make-qrt and the layout line of qrt-read.
#include "CliRun.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Splits a line on whitespace by stream extraction, so repeated spaces and a trailing newline
// leave no empty words; "GIV SOL LAY" gives three words and an empty line gives none.
std::vector<std::string> Words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

} // namespace

// Every line is "GIVENS SOLUTION LAYOUT"; the layout's rules give the
// givens one solution (and the classic ones do not, for these puzzles).
TEST(CliVariant, GenerateLinesHaveTheirLayout)
{
    // Cells is the square of Size (9 gives 81, 12 gives 144), the length expected for the givens
    // string.
    struct TCase {
        const char *Size;
        int Cells;
        const char *Kind;
    };
    for (const TCase &c :
         {TCase{"9", 81, "x"}, TCase{"9", 81, "jigsaw"}, TCase{"12", 144, "jigsaw"}}) {
        // For the first case this builds "generate 9 3 --variant x --count 2 --seed 4", asking for
        // two puzzles at level 3.
        const std::string args =
            std::string("generate ") + c.Size + " 3 --variant " + c.Kind + " --count 2 --seed 4";
        const TRun r = Cli(args);
        ASSERT_EQ(r.Exit, 0) << args;
        // A second run with the same seed must print byte-identical output.
        EXPECT_EQ(Cli(args).Out, r.Out) << "a seed repeats the puzzles";
        std::istringstream lines(r.Out);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            const auto w = Words(line);
            ASSERT_EQ(w.size(), 3u) << line;
            EXPECT_EQ(w[0].size(), static_cast<std::size_t>(c.Cells));
            // The solution must have no '_', the character these tests use for an empty cell, so
            // every cell is filled.
            EXPECT_EQ(w[1].find('_'), std::string::npos);
            // An X layout is printed as the bare word "x"; a jigsaw layout is a two-character
            // prefix plus one character per cell, so 2 + 81 = 83 or 2 + 144 = 146 characters.
            if (std::string(c.Kind) == "x")
                EXPECT_EQ(w[2], "x");
            else
                EXPECT_EQ(w[2].size(), 2u + static_cast<std::size_t>(c.Cells));
            // Counting under the printed layout must find exactly one solution.
            EXPECT_EQ(Cli(std::string("count ") + c.Size + " " + w[0] + " --layout " + w[2]).Out,
                      "solutions=1\n");
            // This command passes the layout as "--layout=value", where the others use a separate
            // word, so both spellings are exercised.
            const TRun solved =
                Cli(std::string("solve ") + c.Size + " " + w[0] + " --layout=" + w[2]);
            EXPECT_NE(solved.Out.find("solution=" + w[1] + "\n"), std::string::npos);
            const TRun rated =
                Cli(std::string("rate ") + c.Size + " " + w[0] + " --layout " + w[2]);
            // rfind with position 0 returns 0 only when the output starts with the given prefix.
            EXPECT_EQ(rated.Out.rfind("level=3 tier=4 ", 0), 0u) << rated.Out;
            const TRun explained =
                Cli(std::string("explain ") + c.Size + " " + w[0] + " --layout " + w[2]);
            EXPECT_NE(explained.Out.find("Gelöst."), std::string::npos);
        }
        EXPECT_EQ(count, 2);
    }
    // Level 0 with --show prints a picture instead of a line; only its header prefix and the block
    // marker are checked.
    const TRun shown = Cli("generate 9 0 --variant jigsaw --seed 2 --show");
    ASSERT_EQ(shown.Exit, 0);
    EXPECT_EQ(shown.Out.rfind("Puzzle-Sudoku 9 × 9, ", 0), 0u) << shown.Out;
    EXPECT_NE(shown.Out.find("Blöcke: j:"), std::string::npos);
    // samurai is not accepted as a variant, and unaccepted arguments exit with 2.
    EXPECT_EQ(Cli("generate 9 0 --variant samurai").Exit, 2);
}

// Killer-Sudoku: "GIVENS SOLUTION k:CAGES/SUMS" lines whose cages the other
// commands take; a file keeps them; a bad cage layout exits 2.
TEST(CliVariant, Killer)
{
    const std::string args = "generate 9 4 --variant killer --count 2 --seed 7";
    const TRun r = Cli(args);
    ASSERT_EQ(r.Exit, 0);
    EXPECT_EQ(Cli(args).Out, r.Out) << "a seed repeats the puzzles";
    std::istringstream lines(r.Out);
    std::vector<std::string> w;
    for (std::string line; std::getline(lines, line);) {
        w = Words(line);
        ASSERT_EQ(w.size(), 3u) << line;
        // At level 4 every cell of the givens string is '_'.
        EXPECT_EQ(w[0], std::string(81, '_')) << "no givens at level 4";
        ASSERT_EQ(w[2].rfind("k:", 0), 0u);
        const std::string layout = " --layout " + w[2];
        EXPECT_EQ(Cli("count 9 " + w[0] + layout).Out, "solutions=1\n");
        EXPECT_NE(Cli("solve 9 " + w[0] + layout).Out.find("solution=" + w[1] + "\n"),
                  std::string::npos);
        EXPECT_EQ(Cli("rate 9 " + w[0] + layout).Out.rfind("level=4 tier=5 givens=0", 0), 0u);
        const std::string steps = Cli("explain --steps 9 " + w[0] + layout).Out;
        EXPECT_NE(steps.find("CageCombination place="), std::string::npos);
        // The last seven characters must be "solved\n"; output shorter than seven characters makes
        // size() - 7 wrap around and substr throw, which fails the test.
        EXPECT_EQ(steps.substr(steps.size() - 7), "solved\n");
        EXPECT_NE(Cli("explain 9 " + w[0] + layout).Out.find("Summenkombination: Der Käfig "),
                  std::string::npos);
    }
    const fs::path dir = fs::temp_directory_path() / "qrt-cli-killer";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "k.qrt").string();
    ASSERT_EQ(Cli("make-qrt 9 " + w[0] + " --layout " + w[2] + " " + file).Exit, 0);
    const TRun read = Cli("qrt-read " + file);
    // The file keeps the cage layout, and it appears right after a leading "size=0" line.
    EXPECT_EQ(read.Out.rfind("size=0\nlayout=" + w[2] + "\n", 0), 0u) << read.Out;
    const std::string shown = Cli("show " + file).Out;
    EXPECT_NE(shown.find("Art: Killer-Sudoku"), std::string::npos);
    EXPECT_NE(shown.find("Käfige: k:"), std::string::npos);
    fs::remove_all(dir);
    // The picture: the sum in the top-left cell of its cage.
    const TRun picture = Cli("generate 9 2 --variant killer --seed 3 --show");
    ASSERT_EQ(picture.Exit, 0);
    EXPECT_EQ(picture.Out.rfind("Killer-Sudoku 9 × 9, 0 Felder (Mittel)\n+-----+", 0), 0u)
        << picture.Out;

    const std::string empty(81, '_');
    // Three broken cage layouts: one far too short, the real one with its last three characters
    // cut, and the real one with the two characters after "k:" dropped.
    for (const std::string &layout :
         {std::string("k:1,2"), w[2].substr(0, w[2].size() - 3), "k:" + w[2].substr(4)})
        for (const char *command : {"count", "rate", "explain", "solve"}) {
            const std::string bad = std::string(command) + " 9 " + empty + " --layout " + layout;
            EXPECT_EQ(Cli(bad).Exit, 2) << bad;
            EXPECT_NE(CliErr(bad).Out.find("Ungültige Käfigangabe: "), std::string::npos) << bad;
        }
    EXPECT_EQ(Cli("make-qrt 9 " + empty + " --layout k:1 " + (dir / "x.qrt").string()).Exit, 2);
    // --symmetric is rejected together with the killer variant.
    EXPECT_EQ(Cli("generate 9 2 --variant killer --symmetric").Exit, 2);
}

// A layout that is no layout of the size exits 2 with the German reason.
TEST(CliVariant, BadLayoutsExitTwo)
{
    const std::string empty(81, '_');
    std::string disconnected = "j:";
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            disconnected += static_cast<char>('A' + x);
    // Index 2 is the first cell and index 82 the last, so each letter still covers nine cells and
    // only connectivity breaks.
    std::swap(disconnected[2], disconnected[2 + 80]); // A and I swap a cell far apart
    // Bad layouts: too short, an unknown kind "q", a disconnected region, and one region 'Z'
    // covering all 81 cells.
    for (const std::string &layout :
         {std::string("j:ABC"), std::string("q"), disconnected, "j:" + std::string(81, 'Z')})
        for (const char *command : {"count", "rate", "explain", "solve"}) {
            const std::string args = std::string(command) + " 9 " + empty + " --layout " + layout;
            EXPECT_EQ(Cli(args).Exit, 2) << args;
            EXPECT_NE(CliErr(args).Out.find("Ungültige Blockangabe"), std::string::npos) << args;
        }
    EXPECT_NE(CliErr("count 9 " + empty + " --layout " + disconnected).Out.find("zusammenhängend"),
              std::string::npos);
    // --layout as the last word, with no value after it, still exits 2.
    EXPECT_EQ(Cli("count 9 " + empty + " --layout").Exit, 2);
}

// make-qrt writes a file the program opens; qrt-read names its layout;
// givens with no or several solutions write nothing.
TEST(CliVariant, MakeQrtAndQrtRead)
{
    // The directory is wiped first so files left by an earlier run cannot satisfy the checks.
    const fs::path dir = fs::temp_directory_path() / "qrt-cli-variant";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto w = Words(Cli("generate 9 2 --variant jigsaw --seed 9").Out);
    // Words reads the whole output, so three words also prove that exactly one line was printed.
    ASSERT_EQ(w.size(), 3u);
    const std::string file = (dir / "j.qrt").string();
    ASSERT_EQ(Cli("make-qrt 9 " + w[0] + " --layout " + w[2] + " " + file).Exit, 0);
    const TRun read = Cli("qrt-read " + file);
    ASSERT_EQ(read.Exit, 0);
    // The first three lines of qrt-read must be size, layout and givens, in that order.
    EXPECT_EQ(read.Out.rfind("size=0\nlayout=" + w[2] + "\ngivens=" + w[0] + "\n", 0), 0u)
        << read.Out;
    EXPECT_NE(read.Out.find("\nsolution=" + w[1] + "\n"), std::string::npos);
    EXPECT_NE(Cli("show " + file).Out.find("Art: Puzzle-Sudoku"), std::string::npos);

    // Classic: no layout line.
    const auto c = Words(Cli("generate 9 2 --unique --seed 9").Out);
    // A classic puzzle is written without --layout, so qrt-read must print no layout line for it.
    const std::string classic = (dir / "c.qrt").string();
    ASSERT_EQ(Cli("make-qrt 9 " + c[0] + " " + classic).Exit, 0);
    EXPECT_EQ(Cli("qrt-read " + classic).Out.find("layout="), std::string::npos);

    const std::string none = (dir / "none.qrt").string();
    std::string clash(81, '_');
    // Two equal givens in the first two cells leave no solution, so make-qrt exits 1 with "keine
    // Lösung".
    clash[0] = 'A';
    clash[1] = 'A';
    EXPECT_EQ(Cli("make-qrt 9 " + clash + " " + none).Exit, 1);
    EXPECT_NE(CliErr("make-qrt 9 " + clash + " " + none).Out.find("keine Lösung"),
              std::string::npos);
    // An empty grid under the X layout has many solutions and also exits 1, like the classic empty
    // grid whose message mentions "mehrere".
    EXPECT_EQ(Cli("make-qrt 9 " + std::string(81, '_') + " --layout x " + none).Exit, 1);
    EXPECT_NE(CliErr("make-qrt 9 " + std::string(81, '_') + " " + none).Out.find("mehrere"),
              std::string::npos);
    // None of the failed make-qrt runs may leave the target file behind.
    EXPECT_FALSE(fs::exists(none));
    fs::remove_all(dir);
}
