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
// Only size indices below this count are run in the repeat and hash tests.
constexpr int RepeatedSizes = 2;
#else
constexpr int SeedsBySize[SizeCount] = {25, 8, 2};
constexpr int RepeatedSizes = SizeCount;
#endif

// Whether tiers up to MaxTier solve the givens.
bool SolvedWithin(const TSudokuFeld &doc, int maxTier)
{
    // A solver for the document's size loads the givens, and a failed load counts as not solved.
    // Solve uses only tiers up to maxTier.
    TLogicSolver solver(doc.FSizeIndex);
    const auto values = ValuesOf(doc.Givens());
    return solver.Load(values.data()) && solver.Solve(maxTier).Solved;
}

// Checks a generated document against everything a puzzle of the given level must meet; what
// labels each failure.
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
    // The plain counter confirms exactly one solution, apart from the generator's own checks.
    EXPECT_EQ(PlainCount(s, doc.Givens()), 1) << what;
    EXPECT_TRUE(SolvedWithin(doc, LevelTopTier(level))) << what;
    // This is the lower bound: when a level's lowest tier is above 1, the tiers below it must not
    // solve the puzzle. Level 2, whose low tier is 2, must fail with tier 1, while levels 0 and 1
    // skip this check.
    if (LevelLowTier(level) > 1) {
        EXPECT_FALSE(SolvedWithin(doc, LevelLowTier(level) - 1)) << what;
    }
    // Levels 0 and 1 share tier 1, so the number of givens separates them: level 0 has at least
    // UniqueGivenCounts[s][0] givens and level 1 has fewer.
    if (level == 0) {
        EXPECT_GE(givens, UniqueGivenCounts[s][0]) << what;
    }
    if (level == 1) {
        EXPECT_LT(givens, UniqueGivenCounts[s][0]) << what;
    }
    // Rating the text from scratch must give back the same level.
    const TRating rating = RateText(s, doc.GetAsText());
    EXPECT_EQ(rating.Kind, TRating::TKind::Rated) << what;
    EXPECT_EQ(rating.Level, level) << what;
}

} // namespace

TEST(GenerateByTechnique, LevelTiers)
{
    // Expected top and low tier per level. Only level 2 spans two tiers, 2 to 3.
    const int top[] = {1, 1, 3, 4, 5}, low[] = {1, 1, 2, 4, 5};
    for (int level = 0; level < LevelCount; ++level) {
        EXPECT_EQ(LevelTopTier(level), top[level]);
        EXPECT_EQ(LevelLowTier(level), low[level]);
    }
    // Levels outside 0 to LevelCount - 1 have top tier 0, and generating at such a level returns
    // srNoSolution.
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
            // Seeds stay below 100 and levels below LevelCount, so 9100 * s + 100 * level + seed
            // keeps every run apart.
            SetRandomSeed(9100u * s + 100u * level + seed);
            TSudokuFeld doc(s);
            // A note set before generating; ExpectOfLevel requires it to be cleared.
            doc.ToggleNote(1, 1, 1);
            TTechniqueGeneration info;
            ASSERT_EQ(doc.GenerateByTechnique(level, &info), srSolved) << what;
            ExpectOfLevel(doc, level, what);
            // The reported info must agree with the puzzle: the given count matches, and the
            // hardest tier lies within the level's range.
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
            // The seed is set once per run, so level 2 draws from where level 1 left the stream.
            // Both runs must match across both puzzles and both solutions.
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
// Globals, because the hook is a plain function that takes no arguments.
TSudokuFeld *g_techniqueDoc = nullptr;
int g_techniqueHooks = 0;
void CancelAtFirstHook()
{
    ++g_techniqueHooks;
    // Cancels the document being generated on the first call, and later calls only count.
    g_techniqueDoc->Cancel();
}
} // namespace

TEST(GenerateByTechnique, CancelEndsGeneration)
{
    // Cancelled before: no puzzle.
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        TSudokuFeld doc(s);
        doc.Cancel();
        // Cancelled beforehand, the hardest level aborts for every size.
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
        // Removed right after generation, while doc still exists.
        SetProcessHook(nullptr);
        // The hook must have run at least once, so the cancel came from inside generation.
        EXPECT_GT(g_techniqueHooks, 0);
    }
    // Cancelled from another thread while it runs: it stops, or it was done
    // before the cancel came.
    for (int delay : {0, 2, 10}) {
        SetRandomSeed(31 + delay);
        TSudokuFeld doc(2);
        // Cancels after 0, 2 or 10 ms while the main thread is generating.
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            doc.Cancel();
        });
        const TSearchResult r = doc.GenerateByTechnique(LevelCount - 1);
        // Joined before the document goes out of scope, because the thread holds a reference to
        // it.
        stopper.join();
        // A run that finished before the cancel arrived must still give a full, valid puzzle of
        // its level.
        if (r != srAborted) {
            ASSERT_EQ(r, srSolved);
            ExpectOfLevel(doc, LevelCount - 1, "before the cancel");
        }
    }
    ClearRandomSeed();
}

// ---------------------------------------------------------------------------
// Symmetric givens

namespace
{
// FNV-1a of a text.
std::uint64_t Fnv(const std::string &text)
{
    // The 64-bit FNV-1a offset basis and prime: each byte is XORed in, then the hash is
    // multiplied.
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Using unsigned char keeps bytes above 127 from being sign-extended into the XOR.
    for (const unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// What "qrt1-cli generate SIZE LEVEL --unique --seed SEED --count COUNT"
// prints: givens and solution as puzzle texts, one puzzle a line.
std::string GeneratedLines(TSizeIndex s, int level, std::uint64_t seed, int count,
                           const TTechniqueOptions &options)
{
    // Seeded once, so the count puzzles come from one continuing random stream.
    SetRandomSeed(seed);
    std::string out;
    for (int i = 0; i < count; ++i) {
        TSudokuFeld doc(s);
        doc.GenerateByTechnique(level, options);
        // One line per puzzle: the givens text, a space, then the solution text.
        out += doc.GetAsText() + ' ';
        doc.ShowSolution();
        out += doc.GetAsText() + '\n';
    }
    ClearRandomSeed();
    return out;
}
} // namespace

// Without symmetry the generator makes the very puzzles it made before the
// option came (hashes of its output before the change).
TEST(GenerateByTechnique, WithoutSymmetryTheSamePuzzlesAsBefore)
{
    // Expected hashes by size index and level. Any change in the generator's draws or output order
    // changes them.
    constexpr std::uint64_t before[SizeCount][LevelCount] = {
        {0xb13b0ba6e072e302ull, 0x731312f5eade7277ull, 0xe8e33458d206bc22ull, 0xdde98f8a958457b5ull,
         0xccf0e2c36040dfbbull},
        {0x71de827a89e2d57full, 0x9c54e2a8429aa12cull, 0x021a480aa686355bull, 0xc7b3eea7869ae238ull,
         0x84c96cd20853f776ull},
        {0xacef5c1c995f307full, 0xda2afb44fbad48b4ull, 0x8cf7ae60b48b4659ull, 0x7b145c6400070886ull,
         0xad42acbe5bda1c7cull},
    };
    for (TSizeIndex s = 0; s < RepeatedSizes; ++s)
        for (int level = 0; level < LevelCount; ++level) {
            // Puzzles per run: 3 for size index 0, 2 for size index 1 and 1 for size index 2.
            const int count = s == 2 ? 1 : 3 - s;
            // Default options, so symmetry stays off.
            const std::string lines =
                GeneratedLines(s, level, 500u + 10u * s + level, count, TTechniqueOptions{});
            EXPECT_EQ(Fnv(lines), before[s][level]) << SizeNames[s] << " level " << level;
        }
}

TEST(GenerateByTechnique, SymmetricGivensOverManySeeds)
{
#ifdef QRT_FEW_GENERATIONS
    constexpr int Seeds[SizeCount] = {3, 1, 1};
#else
    constexpr int Seeds[SizeCount] = {30, 6, 2};
#endif
    TTechniqueOptions options;
    // Every generated puzzle must have symmetric givens and still pass all the level checks.
    options.Symmetric = true;
    for (TSizeIndex s = 0; s < SizeCount; ++s)
        for (int level = 0; level < LevelCount; ++level)
            for (int seed = 0; seed < Seeds[s]; ++seed) {
                const std::string what = SizeNames[s] + " level " + std::to_string(level) +
                                         " seed " + std::to_string(seed);
                SetRandomSeed(7300u * s + 100u * level + seed);
                TSudokuFeld doc(s);
                TTechniqueGeneration info;
                ASSERT_EQ(doc.GenerateByTechnique(level, options, &info), srSolved) << what;
                EXPECT_TRUE(HasSymmetricGivens(doc.Givens())) << what;
                ExpectOfLevel(doc, level, what);
                EXPECT_EQ(info.Givens, doc.Givens().FilledCount()) << what;
            }
    ClearRandomSeed();
}

TEST(GenerateByTechnique, SymmetryOfGivens)
{
    // A 9-by-9 field with 3-by-3 boxes. With no givens it counts as symmetric.
    TSudokuField grid(3, 3);
    EXPECT_TRUE(HasSymmetricGivens(grid));
    grid.SetValue(4, 4, 5); // the centre is its own partner
    EXPECT_TRUE(HasSymmetricGivens(grid));
    // The partner of (x, y) is (n - 1 - x, n - 1 - y), so (0, 1) pairs with (8, 7), which is still
    // empty.
    grid.SetValue(0, 1, 3);
    EXPECT_FALSE(HasSymmetricGivens(grid));
    // Only positions count: the values 3 and 9 differ, yet the pair is complete.
    grid.SetValue(8, 7, 9);
    EXPECT_TRUE(HasSymmetricGivens(grid));
    TSudokuField big(4, 4);
    big.SetValue(0, 0, 1);
    big.SetValue(15, 15, 2);
    // On 16 by 16, (0, 0) pairs with (15, 15), and (7, 8) pairs with (8, 7), which stays empty
    // until the next line.
    big.SetValue(7, 8, 3);
    EXPECT_FALSE(HasSymmetricGivens(big));
    big.SetValue(8, 7, 4);
    EXPECT_TRUE(HasSymmetricGivens(big));
}
