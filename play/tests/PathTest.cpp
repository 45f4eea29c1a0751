// SPDX-License-Identifier: GPL-3.0-or-later
// The solution path against the hint: carried out step by step it reaches
// the stored solution, each step is the one the hint gives at that point
// (with what earlier steps struck known), and its counts add up.
#include "Hint.h"
#include "Random.h"
#include "SolutionPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{

std::string FirstLine(const std::string &name, int skip = 0)
{
    std::ifstream in(std::string(QRT_TEST_PUZZLE_DATA) + "/" + name);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#' && skip-- == 0)
            return line;
    return {};
}

std::vector<std::uint8_t> Values(const TSudokuField &grid)
{
    const int n = grid.Size();
    std::vector<std::uint8_t> values(static_cast<std::size_t>(n * n));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            values[static_cast<std::size_t>(x * n + y)] =
                static_cast<std::uint8_t>(grid.GetValue(x, y));
    return values;
}

bool SameRefs(const TCandidateRef *a, const TCandidateRef *b, int count)
{
    for (int i = 0; i < count; ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y || a[i].Value != b[i].Value)
            return false;
    return true;
}

// The path from the board of Doc, checked step by step against the hint.
void CheckPath(const TSudokuFeld &doc)
{
    const TUniqueness givens = GivensUniqueness(doc);
    ASSERT_TRUE(givens == unOne || givens == unSeveral);
    const auto solution = Values(doc.Solution());
    const TSolutionPath path = FindSolutionPath(doc.Rules(), Values(doc.Current()).data(),
                                                givens == unOne, solution.data());
    ASSERT_EQ(path.End, TSolutionPath::TEnd::Solved);
    ASSERT_FALSE(path.Entries.empty());

    // The counts add up, in the array and in the line at the top.
    int counted = path.SolutionValues;
    for (const int c : path.Counts)
        counted += c;
    EXPECT_EQ(counted, static_cast<int>(path.Entries.size()));
    const std::string summary = PathSummary(path);
    int listed = 0;
    for (std::size_t at = 0; at < summary.size();) {
        listed += std::stoi(summary.substr(at));
        const std::size_t next = summary.find(", ", at);
        at = next == std::string::npos ? summary.size() : next + 2;
    }
    EXPECT_EQ(listed, counted) << summary;

    TSudokuFeld state(doc);
    TStruckMasks struck{};
    int number = 0;
    for (const TPathEntry &e : path.Entries) {
        SCOPED_TRACE(testing::Message()
                     << "step " << ++number << ": " << DescribePathEntry(doc.Rules(), e));
        const THint hint = FindHint(state, givens, false, struck);
        if (e.FromSolution) {
            ASSERT_EQ(hint.Kind, THint::TKind::SolutionValue) << hint.Text;
            EXPECT_EQ(hint.Text, DescribePathEntry(doc.Rules(), e));
        } else {
            ASSERT_EQ(hint.Kind, THint::TKind::Step) << hint.Text;
            EXPECT_EQ(hint.Step.Technique, e.Step.Technique) << hint.Text;
            ASSERT_EQ(hint.Step.EliminationCount, e.Step.EliminationCount) << hint.Text;
            EXPECT_TRUE(SameRefs(hint.Step.Eliminations.data(), e.Step.Eliminations.data(),
                                 e.Step.EliminationCount))
                << hint.Text;
        }
        ASSERT_EQ(hint.Step.PlacementCount, e.Step.PlacementCount);
        ASSERT_TRUE(
            SameRefs(hint.Step.Placements.data(), e.Step.Placements.data(), e.Step.PlacementCount));
        for (int i = 0; i < e.Step.PlacementCount; ++i) {
            const TCandidateRef &p = e.Step.Placements[static_cast<std::size_t>(i)];
            EXPECT_EQ(p.Value, doc.Solution().GetValue(p.X, p.Y));
            state.SetValue(p.X, p.Y, p.Value);
        }
        for (int i = 0; i < e.Step.EliminationCount; ++i) {
            const TCandidateRef &c = e.Step.Eliminations[static_cast<std::size_t>(i)];
            EXPECT_NE(c.Value, doc.Solution().GetValue(c.X, c.Y));
            struck[static_cast<std::size_t>(CellIndex(c.X, c.Y))] |= 1u << c.Value;
        }
        if (::testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_EQ(Values(state.Current()), solution);
}

std::unique_ptr<TSudokuFeld> Generated(TVariant variant, int level, std::uint64_t seed)
{
    SetRandomSeed(seed);
    auto doc = std::make_unique<TSudokuFeld>(0);
    EXPECT_EQ(doc->GenerateVariantByTechnique(variant, level), srSolved);
    ClearRandomSeed();
    return doc;
}

} // namespace

TEST(SolutionPathTest, EveryKindReachesTheSolutionByTheHintsSteps)
{
    for (const TVariant variant :
         {TVariant::Classic, TVariant::X, TVariant::Jigsaw, TVariant::Killer})
        for (const std::uint64_t seed : {3u, 8u}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(variant) << " seed " << seed);
            auto doc = Generated(variant, 4 - static_cast<int>(seed % 2), seed);
            CheckPath(*doc);
            // From a state of the game: some values of the solution entered.
            for (int x = 0; x < 9; x += 2)
                doc->SetValue(x, (x * 5 + int(seed)) % 9,
                              doc->Solution().GetValue(x, (x * 5 + int(seed)) % 9));
            CheckPath(*doc);
        }
}

TEST(SolutionPathTest, SixteenBySixteenAndHardPuzzles)
{
    for (int skip : {0, 1}) {
        auto doc = std::make_unique<TSudokuFeld>(
            TSudokuFeld::CreateFromText(2, FirstLine("16x16-solo-basic.txt", skip)));
        CheckPath(*doc);
    }
    // The extreme techniques of the hint.
    auto hard = std::make_unique<TSudokuFeld>(
        TSudokuFeld::CreateFromText(0, FirstLine("9x9-top95.txt", 4)));
    CheckPath(*hard);
}

// Several solutions: logic first, then the stored solution's values where
// logic ends, each said in the list as the hint says it.
TEST(SolutionPathTest, SeveralSolutionsGoOnWithTheStoredSolution)
{
    auto doc = std::make_unique<TSudokuFeld>(
        TSudokuFeld::CreateFromText(0, FirstLine("9x9-tdoku-multisolution.txt")));
    ASSERT_EQ(GivensUniqueness(*doc), unSeveral);
    CheckPath(*doc);
    const auto values = Values(doc->Current());
    const auto solution = Values(doc->Solution());
    const TSolutionPath path =
        FindSolutionPath(doc->Rules(), values.data(), false, solution.data());
    EXPECT_GT(path.SolutionValues, 0);
    EXPECT_NE(PathSummary(path).find(" × Wert der gespeicherten Lösung"), std::string::npos);
    // Without a stored solution the path ends where logic ends.
    const TSolutionPath stuck = FindSolutionPath(doc->Rules(), values.data(), false, nullptr);
    EXPECT_EQ(stuck.End, TSolutionPath::TEnd::Stuck);
    EXPECT_EQ(stuck.SolutionValues, 0);
    // Values that break the rules: no path.
    auto clash = values;
    clash[0] = clash[1] = 5;
    EXPECT_EQ(FindSolutionPath(doc->Rules(), clash.data(), false, solution.data()).End,
              TSolutionPath::TEnd::Contradiction);
}
