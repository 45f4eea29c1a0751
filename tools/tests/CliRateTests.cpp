// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-cli rate, rate-file and explain from outside.
#include "CliRun.h"
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace
{

std::string PuzzleLine(const std::string &file, int line = 1)
{
    std::ifstream in(std::string(QRT_TEST_PUZZLE_DATA) + "/" + file);
    std::string text;
    for (int i = 0; i < line; ++i)
        std::getline(in, text);
    return text;
}

int LineCount(const std::string &text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST(CliRate, RatePrintsLevelTierGivensAndSteps)
{
    // The second puzzle of top95 needs locked candidates (tier 2, level 2).
    const TRun r = Cli("rate 9 " + PuzzleLine("9x9-top95.txt", 2));
    ASSERT_EQ(r.Exit, 0);
    EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')), "level=2 tier=2 givens=17");
    EXPECT_NE(r.Out.find("\nPointing="), std::string::npos);
    EXPECT_NE(r.Out.find("\nHiddenSingleBox="), std::string::npos);
    EXPECT_EQ(r.Out.find("XWing"), std::string::npos);

    EXPECT_EQ(Cli("rate 9 " + PuzzleLine("9x9-tdoku-multisolution.txt")).Out,
              "level=none reason=several\n");
    EXPECT_EQ(Cli("rate 9 " + PuzzleLine("9x9-tdoku-nosolution.txt")).Out,
              "level=none reason=none\n");
    // The hardest puzzles: tier 6 at the highest level.
    const TRun hardest = Cli("rate 9 " + PuzzleLine("9x9-hardest1106.txt"));
    EXPECT_EQ(hardest.Out.rfind("level=4 tier=6 givens=", 0), 0u) << hardest.Out;
    EXPECT_NE(hardest.Out.find("\nContradictionNet="), std::string::npos);
    // 16 x 16 with the size given as its index.
    const TRun big = Cli("rate 2 " + PuzzleLine("16x16-solo-basic.txt"));
    EXPECT_EQ(big.Exit, 0);
    EXPECT_EQ(big.Out.rfind("level=", 0), 0u);

    const TRun bad = Cli("rate 9 ABC");
    EXPECT_EQ(bad.Exit, 1);
    EXPECT_EQ(bad.Out, "level=none reason=invalid\n");
    EXPECT_NE(CliErr("rate 9 ABC").Out.find("81 Zeichen"), std::string::npos);
    for (const char *args : {"rate", "rate 9", "rate 5 ABC", "rate-file 9", "explain x ABC"})
        EXPECT_EQ(Cli(args).Exit, 2) << args;
}

TEST(CliRate, RateFileWritesOneLinePerPuzzle)
{
    const fs::path dir = fs::temp_directory_path() / "qrt-cli-rate-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "puzzles.txt").string();
    {
        std::ofstream out(file);
        out << PuzzleLine("9x9-top95.txt", 2) << "\r\n\n"
            << PuzzleLine("9x9-tdoku-multisolution.txt") << "\n"
            << "ABC\n"
            << PuzzleLine("9x9-easy50.txt") << "\n";
    }
    const TRun r = Cli("rate-file 9 " + file);
    ASSERT_EQ(r.Exit, 0);
    ASSERT_EQ(LineCount(r.Out), 4) << r.Out;
    EXPECT_EQ(r.Out.rfind("level=2 tier=2 givens=17 ", 0), 0u);
    EXPECT_NE(r.Out.find(" Pointing="), std::string::npos);
    EXPECT_NE(r.Out.find("\nlevel=none reason=several\nlevel=none reason=invalid\nlevel="),
              std::string::npos);
    // Each line agrees with rate (its lines joined by blanks).
    std::string single = Cli("rate 9 " + PuzzleLine("9x9-easy50.txt")).Out;
    single.pop_back();
    std::replace(single.begin(), single.end(), '\n', ' ');
    EXPECT_NE(r.Out.find(single + "\n"), std::string::npos);
    EXPECT_EQ(Cli("rate-file 9 " + (dir / "missing.txt").string()).Exit, 1);
    fs::remove_all(dir);
}

TEST(CliRate, ExplainTellsEveryStepInGerman)
{
    const TRun r = Cli("explain 9 " + PuzzleLine("9x9-top95.txt", 2));
    ASSERT_EQ(r.Exit, 0);
    // One line per filled cell at least, and the last says it is solved.
    EXPECT_GE(LineCount(r.Out), 81 - 17);
    EXPECT_EQ(r.Out.substr(r.Out.size() - 10), "\nGelöst.\n");
    EXPECT_NE(r.Out.find("Versteckter Einer: In "), std::string::npos);
    EXPECT_NE(r.Out.find("Block-Linien-Interaktion: In Block "), std::string::npos);

    // Several solutions: logic comes to an end.
    const TRun stuck = Cli("explain 9 " + PuzzleLine("9x9-tdoku-multisolution.txt"));
    EXPECT_EQ(stuck.Exit, 0);
    EXPECT_NE(stuck.Out.find("Festgefahren: "), std::string::npos);
    EXPECT_NE(stuck.Out.find("unlösbar ohne Raten.\n"), std::string::npos);

    // Two givens that clash.
    std::string clash(81, '_');
    clash[0] = 'A';
    clash[1] = 'A';
    EXPECT_EQ(Cli("explain 9 " + clash).Out.rfind("Widerspruch: ", 0), 0u);
    EXPECT_EQ(Cli("explain 12 " + clash).Exit, 1);
}

// The logical solve comes before the count: a generated 16 x 16 puzzle with
// one solution, whose count gives up at its bound, is rated (it was
// "level=none reason=unknown" while the count came first).
TEST(CliRate, ASolvedPuzzleIsRatedWithoutCounting)
{
    // qrt1-cli generate 16 2 --unique --seed 483061
    const std::string text = "A__E____NKP_D_CO_PD__F__L_____AH_GKO__E______J__I_M_KLO_____G__EL___"
                             "FA__DJ__H___H_B___M__________AF_G_NOHI___B__O_IJ____GABL____"
                             "___PM_CJA_____H_M_L___AE_BD_K______________IM__PGFHI_P____K____J_____"
                             "KP___M__N_____BD___IP___G_K_____I_N_HF_L__A__N_______LD____";
    const TRun r = Cli("rate 16 " + text);
    ASSERT_EQ(r.Exit, 0);
    EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')), "level=2 tier=3 givens=92");
}

TEST(CliRate, ExplainStepsPrintsOneMachineLinePerStep)
{
    const TRun r = Cli("explain --steps 9 " + PuzzleLine("9x9-top95.txt", 2));
    ASSERT_EQ(r.Exit, 0);
    std::istringstream in(r.Out);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
        lines.push_back(line);
    ASSERT_GE(lines.size(), 81u - 17u + 1u);
    EXPECT_EQ(lines.back(), "solved");
    // "KEY place=C,R,V;... strike=C,R,V;..." with an empty field when none.
    const std::regex form("[A-Za-z]+ place=([0-9]+,[0-9]+,[0-9]+(;[0-9]+,[0-9]+,[0-9]+)*)? "
                          "strike=([0-9]+,[0-9]+,[0-9]+(;[0-9]+,[0-9]+,[0-9]+)*)?");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(std::regex_match(lines[i], form)) << lines[i];
    EXPECT_NE(r.Out.find("Pointing place= strike="), std::string::npos);

    // Column and row from 1: a hidden single in row 1 of a grid whose row 1
    // holds 1 ... 8 in columns 1 ... 8 puts the 9 into column 9, row 1.
    std::string text(81, '_');
    for (int x = 0; x < 8; ++x)
        text[static_cast<std::size_t>(x * 9)] = static_cast<char>('A' + x);
    const TRun one = Cli("explain --steps 9 " + text);
    EXPECT_EQ(one.Out.rfind("FullHouse place=9,1,9 strike=\n", 0), 0u) << one.Out;
    EXPECT_EQ(one.Out.substr(one.Out.size() - 6), "stuck\n");

    std::string clash(81, '_');
    clash[0] = 'A';
    clash[1] = 'A';
    EXPECT_EQ(Cli("explain --steps 9 " + clash).Out, "contradiction\n");
    EXPECT_EQ(Cli("explain --steps 9").Exit, 2);
}

TEST(CliRate, ContradictionsSayWhatTheyAre)
{
    // The 1 twice in column 1.
    std::string clash(81, '_');
    clash[0] = '1';
    clash[1] = '1';
    // Row 1 holds 1-8 and column 1 the 9: no value repeats, but Z1S1 has no
    // value left.
    std::string empty(81, '_');
    for (int x = 1; x <= 8; ++x)
        empty[static_cast<std::size_t>(x * 9)] = static_cast<char>('0' + x);
    empty[5] = '9';

    EXPECT_EQ(Cli("explain 9 " + clash).Out,
              "Widerspruch: Die Vorgaben verletzen die Regeln. Die 1 steht zweimal in Spalte 1 "
              "(Z1S1 und Z2S1). Das Sudoku hat keine Lösung.\n");
    const TRun cell = Cli("explain 9 " + empty);
    EXPECT_EQ(cell.Exit, 0);
    EXPECT_EQ(cell.Out, "Widerspruch: Für das Feld in Zeile 1, Spalte 1 bleibt kein Wert: jeder "
                        "steht schon in seiner Zeile, Spalte oder seinem Block. Das Sudoku hat "
                        "keine Lösung.\n");

    // rate: duplicate givens are no puzzle, givens without a completion are.
    const TRun invalid = Cli("rate 9 " + clash);
    EXPECT_EQ(invalid.Exit, 1);
    EXPECT_EQ(invalid.Out, "level=none reason=invalid\n");
    EXPECT_EQ(CliErr("rate 9 " + clash).Out,
              "Fehler: Die Vorgaben verletzen die Regeln. Die 1 steht zweimal in Spalte 1 (Z1S1 "
              "und Z2S1).\n");
    const TRun none = Cli("rate 9 " + empty);
    EXPECT_EQ(none.Exit, 0);
    EXPECT_EQ(none.Out, "level=none reason=none\n");
}
