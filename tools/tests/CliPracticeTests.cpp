// SPDX-License-Identifier: GPL-3.0-or-later
// "generate SIZE --technique NAME": puzzles to practise a technique, their
// line, the seed that repeats them, and the refusals.
#include "CliRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}
} // namespace

TEST(CliPractice, PuzzlesWithTheTechniqueAsTheirHardestStep)
{
    const TRun r = Cli("generate 9 --technique XYWing --count 2 --seed 3");
    ASSERT_EQ(r.Exit, 0);
    EXPECT_EQ(Cli("generate 9 --technique XYWing --count 2 --seed 3").Out, r.Out)
        << "a seed repeats the puzzles";
    std::istringstream lines(r.Out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        const auto w = Words(line);
        ASSERT_EQ(w.size(), 3u) << line;
        EXPECT_EQ(w[0].size(), 81u);
        EXPECT_EQ(w[2], "XYWing");
        // One solution, and the solver's path needs the technique.
        EXPECT_EQ(Cli("count 9 " + w[0]).Out, "solutions=1\n");
        const std::string steps = Cli("explain --steps 9 " + w[0]).Out;
        EXPECT_NE(steps.find("XYWing "), std::string::npos);
        EXPECT_NE(steps.find("solved"), std::string::npos);
    }
    EXPECT_EQ(count, 2);

    // A variant's line carries its layout before the technique.
    const auto x = Words(Cli("generate 9 --technique Pointing --variant x --seed 2").Out);
    ASSERT_EQ(x.size(), 4u);
    EXPECT_EQ(x[2], "x");
    EXPECT_EQ(Cli("count 9 " + x[0] + " --layout x").Out, "solutions=1\n");
}

TEST(CliPractice, UnknownNamesAndKindsAreRefused)
{
    const TRun unknown = CliErr("generate 9 --technique XWingg");
    EXPECT_EQ(unknown.Exit, 2);
    EXPECT_NE(unknown.Out.find("Unbekannte Technik zum Üben: XWingg"), std::string::npos);
    EXPECT_NE(unknown.Out.find("Stufe 4: XWing XYWing XYZWing Swordfish Jellyfish"),
              std::string::npos)
        << unknown.Out;
    // The techniques for the hardest puzzles, and the cages' outside a
    // Killer-Sudoku, are no practice.
    EXPECT_EQ(Cli("generate 9 --technique ContradictionNet").Exit, 2);
    EXPECT_EQ(Cli("generate 9 --technique HouseTotal").Exit, 2);
    EXPECT_EQ(Cli("generate 9 --technique XWing --variant samurai").Exit, 2);
    EXPECT_EQ(Cli("generate 9 --technique").Exit, 2);
    EXPECT_EQ(Cli("generate 9 3 --technique XWing").Exit, 2);
}
