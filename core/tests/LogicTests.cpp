// SPDX-License-Identifier: GPL-3.0-or-later
// The logical solver: every step of every technique agrees with the unique
// solution (found here by a plain backtracking search that shares no code
// with the solver), published puzzles on which each technique is needed, and
// the rating (order independence, levels, the kinds without a level).
#include "LogicSolver.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <random>

namespace
{

// Plain search: values by cell (X * N + Y). It branches where the fewest
// choices are left: over the allowed values of an empty cell, or over the
// allowed cells of a value missing from a unit. Counts to two and keeps the
// first completion.
class TPlainSolver
{
  public:
    explicit TPlainSolver(TSizeIndex sizeIndex)
        : FN(SizeOf(sizeIndex)), FBw(BoxWidths[sizeIndex]), FBh(BoxHeights[sizeIndex])
    {
        for (int u = 0; u < 3 * FN; ++u)
            for (int i = 0; i < FN; ++i) {
                int x, y;
                if (u < FN)
                    x = i, y = u;
                else if (u < 2 * FN)
                    x = u - FN, y = i;
                else {
                    const int k = u - 2 * FN, across = FN / FBw;
                    x = k % across * FBw + i % FBw;
                    y = k / across * FBh + i / FBw;
                }
                FUnits[static_cast<std::size_t>(u)][static_cast<std::size_t>(i)] = x * FN + y;
            }
    }

    // 0, 1 or 2 (two or more completions).
    int Count(std::vector<int> cells)
    {
        FCells = std::move(cells);
        FFound = 0;
        for (int i = 0; i < FN * FN; ++i) {
            const int v = FCells[static_cast<std::size_t>(i)];
            if (v != 0) {
                FCells[static_cast<std::size_t>(i)] = 0;
                if (!(Allowed(i) >> v & 1u))
                    return 0;
                FCells[static_cast<std::size_t>(i)] = v;
            }
        }
        Solve();
        return FFound;
    }
    const std::vector<int> &First() const { return FFirst; }

  private:
    std::uint32_t Allowed(int i) const
    {
        const int x = i / FN, y = i % FN;
        std::uint32_t used = 0;
        for (int j = 0; j < FN; ++j) {
            used |= 1u << FCells[static_cast<std::size_t>(x * FN + j)];
            used |= 1u << FCells[static_cast<std::size_t>(j * FN + y)];
        }
        const int x0 = x / FBw * FBw, y0 = y / FBh * FBh;
        for (int a = x0; a < x0 + FBw; ++a)
            for (int b = y0; b < y0 + FBh; ++b)
                used |= 1u << FCells[static_cast<std::size_t>(a * FN + b)];
        return ((1u << (FN + 1)) - 2u) & ~used;
    }
    void Solve()
    {
        std::array<std::uint32_t, MaxSize * MaxSize> allowed{};
        int best = -1, bestCount = 99;
        for (int i = 0; i < FN * FN; ++i)
            if (FCells[static_cast<std::size_t>(i)] == 0) {
                allowed[static_cast<std::size_t>(i)] = Allowed(i);
                const int count = std::popcount(allowed[static_cast<std::size_t>(i)]);
                if (count == 0)
                    return;
                if (count < bestCount)
                    best = i, bestCount = count;
            }
        if (best < 0) {
            if (++FFound == 1)
                FFirst = FCells;
            return;
        }
        // A value of a unit with fewer places than the best cell has values.
        int bestUnit = -1, bestValue = 0;
        for (int u = 0; u < 3 * FN && bestCount > 1; ++u) {
            std::uint32_t placed = 0;
            for (int c : FUnits[static_cast<std::size_t>(u)])
                placed |= 1u << FCells[static_cast<std::size_t>(c)];
            for (int v = 1; v <= FN; ++v) {
                if (placed >> v & 1u)
                    continue;
                int places = 0;
                for (int c : FUnits[static_cast<std::size_t>(u)])
                    places += FCells[static_cast<std::size_t>(c)] == 0 &&
                              (allowed[static_cast<std::size_t>(c)] >> v & 1u);
                if (places == 0)
                    return;
                if (places < bestCount)
                    bestUnit = u, bestValue = v, bestCount = places;
            }
        }
        if (bestUnit >= 0) {
            for (int c : FUnits[static_cast<std::size_t>(bestUnit)]) {
                if (FFound >= 2)
                    break;
                if (FCells[static_cast<std::size_t>(c)] != 0 ||
                    !(allowed[static_cast<std::size_t>(c)] >> bestValue & 1u))
                    continue;
                FCells[static_cast<std::size_t>(c)] = bestValue;
                Solve();
                FCells[static_cast<std::size_t>(c)] = 0;
            }
            return;
        }
        for (std::uint32_t b = allowed[static_cast<std::size_t>(best)]; b != 0 && FFound < 2;
             b &= b - 1) {
            FCells[static_cast<std::size_t>(best)] = std::countr_zero(b);
            Solve();
        }
        FCells[static_cast<std::size_t>(best)] = 0;
    }

    int FN, FBw, FBh;
    std::array<std::array<int, MaxSize>, 3 * MaxSize> FUnits{};
    std::vector<int> FCells, FFirst;
    int FFound = 0;
};

std::vector<std::uint8_t> ValuesOf(TSizeIndex size, const std::string &text)
{
    std::vector<std::uint8_t> values(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        values[i] = static_cast<std::uint8_t>(TextToValue(size, text.substr(i, 1)));
    return values;
}

// The unique solution of a puzzle text by the plain search; empty when the
// puzzle has none or several.
std::vector<int> PlainSolution(TSizeIndex size, const std::string &text)
{
    const auto values = ValuesOf(size, text);
    TPlainSolver plain(size);
    if (plain.Count(std::vector<int>(values.begin(), values.end())) != 1)
        return {};
    return plain.First();
}

struct TSet {
    TSizeIndex Size;
    const char *File;
    std::size_t Count; // puzzles taken from the start of the file
};

// Samples of the public sets, small enough to keep the test quick under the
// sanitizers too.
const TSet SoundnessSets[] = {
    {0, "9x9-easy50.txt", 10},
    {0, "9x9-top95.txt", 40},
    {0, "9x9-hardest1106.txt", 40},
    {0, "9x9-17clue.txt", 20},
    {1, "12x12-solo-basic.txt", 10},
    {1, "12x12-solo-extreme.txt", 12},
    {1, "12x12-solo-unreasonable.txt", 12},
    {2, "16x16-solo-basic.txt", 5},
    {2, "16x16-solo-extreme.txt", 6},
    {2, "16x16-vu100.txt", 6},
};

// Runs the easiest-first solve step by step and checks every placement and
// elimination against Solution. Returns the steps per technique.
std::array<int, TechniqueCount> CheckSteps(TSizeIndex size, const std::string &text,
                                           const std::vector<int> &solution,
                                           const std::string &what)
{
    const auto solver = std::make_unique<TLogicSolver>(size);
    std::array<int, TechniqueCount> counts{};
    EXPECT_TRUE(solver->Load(ValuesOf(size, text).data())) << what;
    const int n = SizeOf(size);
    TLogicStep step;
    while (solver->FindStep(MaxTier, step)) {
        const std::string sentence = DescribeStep(size, step);
        ++counts[static_cast<std::size_t>(step.Technique)];
        EXPECT_GT(step.PlacementCount + step.EliminationCount, 0) << what << ": " << sentence;
        for (int i = 0; i < step.PlacementCount; ++i) {
            const TCandidateRef &p = step.Placements[static_cast<std::size_t>(i)];
            EXPECT_EQ(p.Value, solution[static_cast<std::size_t>(p.X * n + p.Y)])
                << what << ": " << sentence;
        }
        for (int i = 0; i < step.EliminationCount; ++i) {
            const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(i)];
            EXPECT_NE(e.Value, solution[static_cast<std::size_t>(e.X * n + e.Y)])
                << what << ": " << sentence;
            EXPECT_TRUE(solver->Candidates(e.X, e.Y) >> e.Value & 1u) << what << ": " << sentence;
        }
        if (::testing::Test::HasFailure())
            break;
        solver->Apply(step);
    }
    EXPECT_FALSE(solver->Contradiction()) << what;
    for (int c = 0; c < n * n; ++c) {
        if (solver->Values()[c] != 0) {
            EXPECT_EQ(solver->Values()[c], solution[static_cast<std::size_t>(c)]) << what;
        }
    }
    return counts;
}

} // namespace

TEST(LogicSolver, EveryStepAgreesWithTheSolution)
{
    for (const TSet &set : SoundnessSets) {
        const auto lines = ReadLines(set.File, set.Count);
        ASSERT_FALSE(lines.empty()) << set.File;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string what = std::string(set.File) + ":" + std::to_string(i + 1);
            const auto solution = PlainSolution(set.Size, lines[i]);
            ASSERT_FALSE(solution.empty()) << what;
            CheckSteps(set.Size, lines[i], solution, what);
            if (HasFailure())
                return;
        }
    }
}
