// SPDX-License-Identifier: GPL-3.0-or-later
// Practice puzzles: one solution by the plain counter of the tests, and the
// hardest step of the solver's path is the practised technique; where the
// generator fell back to another technique of the tier, the test records
// it and checks what the generator said about it.
#include "PlainCounter.h"
#include "PracticeGenerator.h"
#include "Random.h"
#include "SolutionPath.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{

TSudokuField Grid(const TRules &rules, const std::vector<std::uint8_t> &values)
{
    const int n = rules.Size();
    TSudokuField grid(BoxWidths[rules.SizeIndex()], BoxHeights[rules.SizeIndex()]);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            grid.SetValue(x, y, values[static_cast<std::size_t>(x * n + y)]);
    return grid;
}

struct TTally {
    int Found = 0;
    int FellBack = 0;
};

void Check(TVariant variant, TTechnique t, std::uint64_t seed, TTally &tally)
{
    SCOPED_TRACE(testing::Message()
                 << TechniqueKey(t) << " kind " << int(variant) << " seed " << seed);
    SetRandomSeed(seed);
    TPracticeOptions options;
    // Counted in passes: the same puzzles on every machine and under the
    // sanitizers.
    options.PassBound = 150;
    const TPracticePuzzle p = GeneratePractice(variant, 0, t, options);
    ClearRandomSeed();
    ASSERT_FALSE(p.Givens.empty());
    EXPECT_EQ(p.Rules.Variant(), variant);
    EXPECT_EQ(PlainCount(p.Rules, Grid(p.Rules, p.Givens)), 1);
    // The solution holds the givens.
    for (std::size_t i = 0; i < p.Givens.size(); ++i)
        if (p.Givens[i] != 0) {
            ASSERT_EQ(p.Givens[i], p.Solution[i]);
        }
    TTechnique hardest{};
    ASSERT_TRUE(HardestStep(p.Rules, p.Givens.data(), hardest));
    EXPECT_EQ(hardest, p.Hardest);
    EXPECT_EQ(p.Found, hardest == t);
    if (p.Found) {
        ++tally.Found;
        return;
    }
    // The fallback is said: the hardest step the puzzle has instead.
    ++tally.FellBack;
    std::cout << "  " << TechniqueKey(t) << " (kind " << int(variant) << ", seed " << seed
              << "): fell back to " << TechniqueKey(hardest) << "\n";
    EXPECT_LE(TierOf(hardest), TierOf(t));
}

} // namespace

TEST(PracticeTest, EveryTechniqueOfTheClassicGrid)
{
    TTally tally;
    for (const TTechnique t : PracticeTechniques(false))
        for (const std::uint64_t seed : {11u, 12u})
            Check(TVariant::Classic, t, seed, tally);
    std::cout << "  found " << tally.Found << ", fell back " << tally.FellBack << "\n";
    // Most techniques turn up within the bound.
    EXPECT_GT(tally.Found, 2 * tally.FellBack);
}

TEST(PracticeTest, OtherKindsAndTheCagesTechniques)
{
    TTally tally;
    for (const TTechnique t : {TTechnique::HiddenSingleBox, TTechnique::Pointing,
                               TTechnique::NakedPair, TTechnique::XWing, TTechnique::XChain})
        for (const TVariant v : {TVariant::X, TVariant::Jigsaw})
            Check(v, t, 5, tally);
    for (const TTechnique t : PracticeTechniques(true))
        if (static_cast<int>(t) >= ClassicTechniqueCount)
            Check(TVariant::Killer, t, 7, tally);
    std::cout << "  found " << tally.Found << ", fell back " << tally.FellBack << "\n";
}

TEST(PracticeTest, NamesAndTheTechniquesOffered)
{
    TTechnique t{};
    ASSERT_TRUE(TechniqueFromKey("XWing", t));
    EXPECT_EQ(t, TTechnique::XWing);
    EXPECT_FALSE(TechniqueFromKey("xwing", t));
    EXPECT_FALSE(TechniqueFromKey("", t));
    // Tiers 1 to 5 only, easiest first; the cages' techniques only with cages.
    const auto classic = PracticeTechniques(false);
    EXPECT_EQ(classic.size(), 24u);
    for (std::size_t i = 1; i < classic.size(); ++i)
        EXPECT_LT(TechniqueRank(classic[i - 1]), TechniqueRank(classic[i]));
    EXPECT_FALSE(IsPracticeTechnique(TTechnique::ContradictionNet, true));
    EXPECT_FALSE(IsPracticeTechnique(TTechnique::HouseTotal, false));
    EXPECT_TRUE(IsPracticeTechnique(TTechnique::HouseTotal, true));
    // A hidden single comes before a naked single, an X-Wing before a
    // Swordfish, as the solver tries them.
    EXPECT_LT(TechniqueRank(TTechnique::HiddenSingleRow), TechniqueRank(TTechnique::NakedSingle));
    EXPECT_LT(TechniqueRank(TTechnique::XWing), TechniqueRank(TTechnique::Swordfish));
    EXPECT_LT(TechniqueRank(TTechnique::Jellyfish), TechniqueRank(TTechnique::Skyscraper));
}
