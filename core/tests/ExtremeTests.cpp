// SPDX-License-Identifier: GPL-3.0-or-later
// Tier 6 of the logical solver: every step on the hardest public sets is
// checked by the plain counter of the tests (a struck candidate placed leaves
// no completion, a placed value leaves one), published puzzles on which each
// new technique is found, the uniqueness patterns only on puzzles known to
// have one solution, and the puzzles that tiers 1-5 solved rated as before.
#include "LogicSolver.h"
#include "PlainCounter.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace
{

// Parses one puzzle line into a buffer sized for the largest grid and returns only its first n*n
// cells, so 81 for a 9x9 size. A parse failure marks the test failed without stopping it, and
// whatever the buffer then holds (zeros where nothing was written) is still returned.
std::vector<int> CellValues(TSizeIndex size, const std::string &text)
{
    const int n = SizeOf(size);
    std::array<std::uint8_t, MaxSize * MaxSize> values{};
    EXPECT_TRUE(ValuesFromText(size, text, values.data()));
    return std::vector<int>(values.begin(), values.begin() + n * n);
}

// The solver's values with (X, Y) set to V, counted by the plain counter.
int CountWith(TSizeIndex size, const TLogicSolver &solver, int x, int y, int v)
{
    const int n = SizeOf(size);
    // A new grid reports a dead cell until Clear gives every cell all candidates. So Clear has to
    // come before the values are set.
    TSudokuField grid(BoxWidths[size], BoxHeights[size]);
    grid.Clear();
    for (int cx = 0; cx < n; ++cx)
        for (int cy = 0; cy < n; ++cy)
            if (const int value = cx == x && cy == y ? v : solver.Value(cx, cy))
                grid.SetValue(cx, cy, value);
    // Empty cells (value zero) are skipped above, so only the solver's placed values and the one
    // tried value reach the counter.
    return PlainCount(size, grid);
}

// Every placement of Step leaves one completion, every struck candidate none.
void ExpectSound(TSizeIndex size, const TLogicSolver &solver, const TLogicStep &step,
                 const std::string &what)
{
    // The sentence is built once and attached to every failure below. It is also checked to begin
    // with the technique's name.
    const std::string sentence = DescribeStep(size, step);
    // A step that neither places nor strikes anything is counted as a failure.
    EXPECT_GT(step.PlacementCount + step.EliminationCount, 0) << what << ": " << sentence;
    for (int i = 0; i < step.PlacementCount; ++i) {
        const TCandidateRef &p = step.Placements[static_cast<std::size_t>(i)];
        // The puzzles have exactly one solution, so a correct placement must leave exactly one
        // completion.
        EXPECT_EQ(CountWith(size, solver, p.X, p.Y, p.Value), 1) << what << ": " << sentence;
    }
    for (int i = 0; i < step.EliminationCount; ++i) {
        const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(i)];
        // `>>` binds tighter than `&`, so this tests bit Value of the cell's candidate mask. A
        // struck value must still be a candidate when the step is found.
        EXPECT_TRUE(solver.Candidates(e.X, e.Y) >> e.Value & 1u) << what << ": " << sentence;
        // Placing a correctly struck value must leave no completion at all.
        EXPECT_EQ(CountWith(size, solver, e.X, e.Y, e.Value), 0) << what << ": " << sentence;
    }
    // `rfind` with position 0 only matches at the start, so a result of 0 means the sentence
    // begins with the technique's name.
    EXPECT_EQ(sentence.rfind(TechniqueName(step.Technique), 0), 0u) << sentence;
}

// Without optimisation and under the sanitizers the first few puzzles of
// each set; the Release tree runs them all.
#ifdef QRT_FEW_GENERATIONS
constexpr std::size_t Few(std::size_t count)
{
    // Caps the number of lines read, for example Few(95) is 3 and Few(2) stays 2.
    return count < 3 ? count : 3;
}
#else
constexpr std::size_t Few(std::size_t count)
{
    return count;
}
#endif

// Count is the number of lines read from File. Size is the index passed to the solver and counter,
// matching the grid size in the file names below.
struct TSet {
    TSizeIndex Size;
    const char *File;
    std::size_t Count;
};

// The sets of the hardest puzzles; each must be solved to the end.
const TSet HardSets[] = {
    {0, "9x9-top95.txt", 95},          {0, "9x9-sudokuexchange-diabolical.txt", 160},
    {0, "9x9-qqwing-expert.txt", 200}, {0, "9x9-solo-unreasonable.txt", 200},
    {0, "9x9-hardest1106.txt", 4},     {1, "12x12-solo-unreasonable.txt", 25},
    {2, "16x16-solo-extreme.txt", 40},
};

} // namespace

TEST(LogicExtreme, EveryTierSixStepIsSoundAndTheHardSetsAreSolved)
{
    for (const TSet &set : HardSets) {
        // At most Few(Count) lines are read. An empty result stops the whole test at the next
        // line.
        const auto lines = ReadLines(set.File, Few(set.Count));
        ASSERT_FALSE(lines.empty()) << set.File;
        // One solver is reused for every puzzle of a set. Each puzzle is loaded afresh into it.
        auto solver = std::make_unique<TLogicSolver>(set.Size);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string what = std::string(set.File) + ":" + std::to_string(i + 1);
            const auto values = CellValues(set.Size, lines[i]);
            // The plain counter must prove a single solution before SetUniqueKnown is called, so
            // the uniqueness patterns are only ever tried on puzzles shown to have one.
            ASSERT_EQ(TPlainCounter(set.Size, values).Count(), 1) << what;
            // Load takes bytes, so the int values are narrowed back; every value is at most the
            // grid size.
            std::vector<std::uint8_t> bytes(values.begin(), values.end());
            ASSERT_TRUE(solver->Load(bytes.data())) << what;
            solver->SetUniqueKnown(true);
            TLogicStep step;
            // Steps of all tiers up to ExtremeTier drive the solve. Only tier-6 steps are checked
            // against the counter.
            while (solver->FindStep(ExtremeTier, step)) {
                if (TierOf(step.Technique) == ExtremeTier)
                    ExpectSound(set.Size, *solver, step, what);
                // Leaves the whole test at the first failure, before an unsound step is applied
                // and later steps pile up follow-on failures.
                if (::testing::Test::HasFailure())
                    return;
                // Applied only after the check, because CountWith reads the solver's state from
                // before the step.
                solver->Apply(step);
            }
            // Every puzzle of these sets must be finished by the logical steps alone.
            EXPECT_TRUE(solver->IsSolved()) << what;
        }
    }
}

namespace
{

struct TExample {
    TTechnique Technique;
    TSizeIndex Size;
    const char *File;
    // One-based line number of the puzzle within File.
    int Line;
};

// Published puzzles where, once tiers 1-4 have nothing more, the technique
// finds a step.
const TExample Examples[] = {
    {TTechnique::NakedSet, 2, "16x16-solo-extreme.txt", 30},
    {TTechnique::HiddenSet, 2, "16x16-solo-extreme.txt", 30},
    {TTechnique::FinnedXWing, 0, "9x9-top95.txt", 5},
    {TTechnique::SashimiXWing, 0, "9x9-top95.txt", 5},
    {TTechnique::FinnedSwordfish, 0, "9x9-top95.txt", 5},
    {TTechnique::SashimiSwordfish, 0, "9x9-top95.txt", 28},
    {TTechnique::WWing, 0, "9x9-top95.txt", 4},
    {TTechnique::UniqueRectangle1, 0, "9x9-top95.txt", 13},
    {TTechnique::UniqueRectangle2, 0, "9x9-top95.txt", 25},
    {TTechnique::UniqueRectangle4, 0, "9x9-top95.txt", 11},
    {TTechnique::BugPlusOne, 0, "9x9-sudokuexchange-diabolical.txt", 27},
    {TTechnique::AlsXz, 0, "9x9-top95.txt", 4},
    {TTechnique::ContradictionChain, 0, "9x9-top95.txt", 4},
    {TTechnique::CellForcingChain, 0, "9x9-top95.txt", 5},
    {TTechnique::UnitForcingChain, 0, "9x9-top95.txt", 4},
    {TTechnique::ContradictionNet, 0, "9x9-hardest1106.txt", 1},
};

std::string Line(const char *file, int line)
{
    // Reads the first `line` lines. The last one is returned only if the file really had that
    // many; otherwise the result is an empty string.
    const auto lines = ReadLines(file, static_cast<std::size_t>(line));
    return static_cast<int>(lines.size()) == line ? lines.back() : std::string();
}

} // namespace

TEST(LogicExtreme, PublishedPuzzlesShowEachNewTechnique)
{
    // Marks each technique that one example below has shown, indexed by its enumeration value.
    std::array<bool, TechniqueCount> covered{};
    for (const TExample &e : Examples) {
        const std::string what =
            std::string(TechniqueKey(e.Technique)) + " in " + e.File + ":" + std::to_string(e.Line);
        const auto values = CellValues(e.Size, Line(e.File, e.Line));
        std::vector<std::uint8_t> bytes(values.begin(), values.end());
        auto solver = std::make_unique<TLogicSolver>(e.Size);
        ASSERT_TRUE(solver->Load(bytes.data())) << what;
        solver->SetUniqueKnown(true);
        TLogicStep step;
        // All tiers up to ExtremeTier run until a step of this technique comes up. That step is
        // left unapplied, so the soundness check sees the state it was found in.
        if (e.Technique == TTechnique::ContradictionNet) {
            // Needed where every chain of singles fails: the whole solve
            // comes to one.
            bool found = false;
            while (!found && solver->FindStep(ExtremeTier, step)) {
                found = step.Technique == e.Technique;
                if (!found)
                    solver->Apply(step);
            }
            ASSERT_TRUE(found) << what;
        } else {
            // Exhausts tiers 1 to 4 first, so the technique is searched on the state the example
            // entry describes.
            while (solver->FindStep(4, step))
                solver->Apply(step);
            ASSERT_TRUE(solver->FindTechnique(e.Technique, step)) << what;
        }
        EXPECT_EQ(step.Technique, e.Technique) << what;
        ExpectSound(e.Size, *solver, step, what);
        covered[static_cast<std::size_t>(e.Technique)] = true;
    }
    // Every technique from NakedSet up to, but not including, ClassicTechniqueCount must appear in
    // Examples. The loop runs over the integer enumeration values.
    for (int t = static_cast<int>(TTechnique::NakedSet); t < ClassicTechniqueCount; ++t)
        EXPECT_TRUE(covered[static_cast<std::size_t>(t)])
            << TechniqueKey(static_cast<TTechnique>(t));
}

TEST(LogicExtreme, UniquenessPatternsOnlyOnPuzzlesKnownToHaveOneSolution)
{
    const auto values = CellValues(0, Line("9x9-top95.txt", 13));
    std::vector<std::uint8_t> bytes(values.begin(), values.end());
    auto solver = std::make_unique<TLogicSolver>(0);
    ASSERT_TRUE(solver->Load(bytes.data()));
    TLogicStep step;
    while (solver->FindStep(4, step))
        solver->Apply(step);
    // A freshly loaded solver does not assume a single solution, so the pattern must be refused
    // here and found only after the flag is set.
    EXPECT_FALSE(solver->UniqueKnown());
    EXPECT_FALSE(solver->FindTechnique(TTechnique::UniqueRectangle1, step));
    solver->SetUniqueKnown(true);
    EXPECT_TRUE(solver->FindTechnique(TTechnique::UniqueRectangle1, step));
    // Load keeps what the caller said.
    ASSERT_TRUE(solver->Load(bytes.data()));
    EXPECT_TRUE(solver->UniqueKnown());
}

TEST(LogicExtreme, ForcingChainSentencesNameTheChain)
{
    const auto values = CellValues(0, Line("9x9-top95.txt", 4));
    std::vector<std::uint8_t> bytes(values.begin(), values.end());
    auto solver = std::make_unique<TLogicSolver>(0);
    ASSERT_TRUE(solver->Load(bytes.data()));
    TLogicStep step;
    while (solver->FindStep(4, step))
        solver->Apply(step);
    ASSERT_TRUE(solver->FindTechnique(TTechnique::ContradictionChain, step));
    const std::string chain = DescribeStep(0, step);
    // Cells[0] is the assumed candidate. The sentence names a cell by one-based row after Z and
    // column after S, so X 2 and Y 0 read "Z1S3".
    const TCandidateRef &start = step.Cells[0];
    const std::string assumed =
        "Z" + std::to_string(start.Y + 1) + "S" + std::to_string(start.X + 1);
    EXPECT_EQ(
        chain.rfind("Widerspruchskette: " + assumed + "(" + std::to_string(start.Value) + ")", 0),
        0u)
        << chain;
    EXPECT_NE(chain.find(" führt über Einer zu einem Widerspruch: dann "), std::string::npos)
        << chain;
    EXPECT_NE(chain.find("Also entfällt die " + std::to_string(start.Value) + " in " + assumed),
              std::string::npos)
        << chain;
    // A contradiction chain has a single branch, and that branch ends at the last recorded cell.
    EXPECT_EQ(step.BranchCount, 1);
    EXPECT_EQ(step.BranchEnds[0], step.CellCount);

    // Searched on the same state, after the contradiction chain was not applied.
    ASSERT_TRUE(solver->FindTechnique(TTechnique::UnitForcingChain, step));
    const std::string unit = DescribeStep(0, step, true);
    EXPECT_EQ(unit.rfind("Erzwingende Kette (Einheit): Ob die ", 0), 0u) << unit;
    EXPECT_NE(unit.find(" steht, stets folgt über Einer, dass in "), std::string::npos) << unit;
    // A unit forcing chain follows at least two branches, all starting in one unit.
    EXPECT_GE(step.BranchCount, 2);
    EXPECT_EQ(step.UnitCount, 1);
}

namespace
{

// A rating as "qrt1-cli rate-file" prints it.
std::string RatingLine(const TRating &r)
{
    // Every rating kind other than Rated prints only "level=none".
    if (r.Kind != TRating::TKind::Rated)
        return "level=none";
    std::string text = "level=" + std::to_string(r.Level) + " tier=" + std::to_string(r.Tier) +
                       " givens=" + std::to_string(r.Givens);
    // Only techniques used at least once are listed, each as key=count in enumeration order.
    for (int t = 0; t < TechniqueCount; ++t)
        if (r.Counts[static_cast<std::size_t>(t)] > 0)
            text += " " + std::string(TechniqueKey(static_cast<TTechnique>(t))) + "=" +
                    std::to_string(r.Counts[static_cast<std::size_t>(t)]);
    return text;
}

} // namespace

TEST(LogicExtreme, PuzzlesThatTiersOneToFiveSolvedAreRatedAsBefore)
{
    const TSet sets[] = {
        {0, "9x9-top95.txt", 95},
        {0, "9x9-top1465.txt", 1465},
        {0, "9x9-sudokuexchange-diabolical.txt", 160},
        {0, "9x9-easy50.txt", 50},
        {0, "9x9-17clue.txt", 300},
        {0, "9x9-qqwing-expert.txt", 200},
        {0, "9x9-solo-unreasonable.txt", 200},
        {1, "12x12-solo-basic.txt", 100},
        {1, "12x12-solo-extreme.txt", 100},
        {1, "12x12-solo-unreasonable.txt", 25},
        {1, "12x12-solo-unreasonable-200.txt", 200},
        {2, "16x16-solo-basic.txt", 40},
        {2, "16x16-solo-extreme.txt", 40},
        {2, "16x16-vu100.txt", 100},
    };
    int compared = 0;
    for (const TSet &set : sets) {
        const auto puzzles = ReadLines(set.File, Few(set.Count));
        // The reference ratings lie under rated-tier5/ with the same file name, one line per
        // puzzle in the same order.
        const auto before = ReadLines(std::string("rated-tier5/") + set.File, Few(set.Count));
        // The two files must line up line for line, or the comparison below would pair the wrong
        // puzzles.
        ASSERT_EQ(puzzles.size(), before.size()) << set.File;
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            // `rfind` at position 0 tests the prefix, so puzzles that had no rating are not
            // compared.
            if (before[i].rfind("level=none", 0) == 0)
                continue; // stuck, several or none before: nothing to keep
            // Each rated puzzle must now print exactly the same level, tier, givens and technique
            // counts as its reference line.
            EXPECT_EQ(RatingLine(RateText(set.Size, puzzles[i])), before[i])
                << set.File << ":" << i + 1;
            ++compared;
        }
    }
#ifdef QRT_FEW_GENERATIONS
    // Guards against a run that skips nearly everything, for example when the reference files hold
    // only unrated lines.
    EXPECT_GT(compared, 10);
#else
    EXPECT_GT(compared, 1500);
#endif
}
