// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles by technique: every level of every size over several seeds gives a
// puzzle with one solution (checked by the plain counter), solved by the
// tiers of its level and, from "Mittel" on, needing its level's tier; a
// fixed seed repeats the puzzle; a cancel ends the generation.
#include "LogicSolver.h"
#include "PlainCounter.h"
#include "ProcessHook.h"
#include "Random.h"
#include "TechniqueGenerator.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{

// Seeds per kind, by size index, and the sizes whose generations are
// repeated. The sanitizer tree runs fewer.
#ifdef QRT_FEW_GENERATIONS
constexpr int SeedsBySize[SizeCount] = {3, 1, 1};
constexpr int RepeatedSizes = 2;
#else
constexpr int SeedsBySize[SizeCount] = {25, 8, 2};
constexpr int RepeatedSizes = SizeCount;
#endif

std::vector<std::uint8_t> ValuesOf(const TSudokuField &grid)
{
    const int n = grid.Size();
    std::vector<std::uint8_t> values(static_cast<std::size_t>(n * n));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            values[static_cast<std::size_t>(x * n + y)] =
                static_cast<std::uint8_t>(grid.GetValue(x, y));
    return values;
}

// Whether tiers up to MaxTier solve the givens.
bool SolvedWithin(const TSudokuFeld &doc, int maxTier)
{
    TLogicSolver solver(doc.FSizeIndex);
    const auto values = ValuesOf(doc.Givens());
    return solver.Load(values.data()) && solver.Solve(maxTier).Solved;
}

void ExpectOfLevel(const TSudokuFeld &doc, int level, const std::string &what)
{
    const TSizeIndex s = doc.FSizeIndex;
    const int givens = doc.Givens().FilledCount();
    EXPECT_TRUE(doc.Current().SameValues(doc.Givens())) << what;
    EXPECT_TRUE(IsValidSolution(doc.Solution())) << what;
    EXPECT_FALSE(doc.HasNotes()) << what;
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y)
            if (const int g = doc.Givens().GetValue(x, y)) {
                EXPECT_EQ(doc.Solution().GetValue(x, y), g) << what;
            }
    EXPECT_EQ(PlainCount(s, doc.Givens()), 1) << what;
    EXPECT_TRUE(SolvedWithin(doc, LevelTopTier(level))) << what;
    if (LevelLowTier(level) > 1) {
        EXPECT_FALSE(SolvedWithin(doc, LevelLowTier(level) - 1)) << what;
    }
    if (level == 0) {
        EXPECT_GE(givens, UniqueGivenCounts[s][0]) << what;
    }
    if (level == 1) {
        EXPECT_LT(givens, UniqueGivenCounts[s][0]) << what;
    }
    const TRating rating = RateText(s, doc.GetAsText());
    EXPECT_EQ(rating.Kind, TRating::TKind::Rated) << what;
    EXPECT_EQ(rating.Level, level) << what;
}

} // namespace

TEST(GenerateByTechnique, LevelTiers)
{
    const int top[] = {1, 1, 3, 4, 5}, low[] = {1, 1, 2, 4, 5};
    for (int level = 0; level < LevelCount; ++level) {
        EXPECT_EQ(LevelTopTier(level), top[level]);
        EXPECT_EQ(LevelLowTier(level), low[level]);
    }
    EXPECT_EQ(LevelTopTier(-1), 0);
    EXPECT_EQ(LevelTopTier(LevelCount), 0);
    TSudokuFeld doc(0);
    EXPECT_EQ(doc.GenerateByTechnique(-1), srNoSolution);
    EXPECT_EQ(doc.GenerateByTechnique(LevelCount), srNoSolution);
}

namespace
{
void ExpectEveryLevelOverSeveralSeeds(TSizeIndex s)
{
    for (int level = 0; level < LevelCount; ++level)
        for (int seed = 0; seed < SeedsBySize[s]; ++seed) {
            const std::string what =
                SizeNames[s] + " level " + std::to_string(level) + " seed " + std::to_string(seed);
            SetRandomSeed(9100u * s + 100u * level + seed);
            TSudokuFeld doc(s);
            doc.ToggleNote(1, 1, 1);
            TTechniqueGeneration info;
            ASSERT_EQ(doc.GenerateByTechnique(level, &info), srSolved) << what;
            ExpectOfLevel(doc, level, what);
            EXPECT_EQ(info.Givens, doc.Givens().FilledCount()) << what;
            EXPECT_GE(info.HardestTier, LevelLowTier(level)) << what;
            EXPECT_LE(info.HardestTier, LevelTopTier(level)) << what;
        }
    ClearRandomSeed();
}
} // namespace

TEST(GenerateByTechnique, EveryLevelOverSeveralSeeds9x9)
{
    ExpectEveryLevelOverSeveralSeeds(0);
}

TEST(GenerateByTechnique, EveryLevelOverSeveralSeeds12x12)
{
    ExpectEveryLevelOverSeveralSeeds(1);
}

TEST(GenerateByTechnique, EveryLevelOverSeveralSeeds16x16)
{
    ExpectEveryLevelOverSeveralSeeds(2);
}

TEST(GenerateByTechnique, FixedSeedIsReproducible)
{
    for (TSizeIndex s = 0; s < RepeatedSizes; ++s) {
        std::string texts[2];
        for (auto &text : texts) {
            SetRandomSeed(77);
            for (int level : {1, 2}) {
                TSudokuFeld doc(s);
                ASSERT_EQ(doc.GenerateByTechnique(level), srSolved);
                text += doc.GetAsText();
                doc.ShowSolution();
                text += doc.GetAsText();
            }
        }
        EXPECT_EQ(texts[0], texts[1]) << SizeNames[s];
    }
    ClearRandomSeed();
}

namespace
{
TSudokuFeld *g_techniqueDoc = nullptr;
int g_techniqueHooks = 0;
void CancelAtFirstHook()
{
    ++g_techniqueHooks;
    g_techniqueDoc->Cancel();
}
} // namespace

TEST(GenerateByTechnique, CancelEndsGeneration)
{
    // Cancelled before: no puzzle.
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        TSudokuFeld doc(s);
        doc.Cancel();
        EXPECT_EQ(doc.GenerateByTechnique(LevelCount - 1), srAborted);
    }
    // Cancelled by the process hook (the counter or the solves call it).
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        SetRandomSeed(12);
        TSudokuFeld doc(s);
        g_techniqueDoc = &doc;
        g_techniqueHooks = 0;
        SetProcessHook(CancelAtFirstHook);
        EXPECT_EQ(doc.GenerateByTechnique(LevelCount - 1), srAborted);
        SetProcessHook(nullptr);
        EXPECT_GT(g_techniqueHooks, 0);
    }
    // Cancelled from another thread while it runs: it stops, or it was done
    // before the cancel came.
    for (int delay : {0, 2, 10}) {
        SetRandomSeed(31 + delay);
        TSudokuFeld doc(2);
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            doc.Cancel();
        });
        const TSearchResult r = doc.GenerateByTechnique(LevelCount - 1);
        stopper.join();
        if (r != srAborted) {
            ASSERT_EQ(r, srSolved);
            ExpectOfLevel(doc, LevelCount - 1, "before the cancel");
        }
    }
    ClearRandomSeed();
}
