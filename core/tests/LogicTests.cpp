// SPDX-License-Identifier: GPL-3.0-or-later
// The logical solver: every step of every technique agrees with the unique
// solution (found here by a plain backtracking search that shares no code
// with the solver), published puzzles on which each technique is needed, and
// the rating (order independence, levels, the kinds without a level).
#include "LogicSolver.h"
#include "Random.h"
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
    // Builds the 3·N units once as lists of cell indices (X·N + Y): units 0 to N-1 hold the cells
    // whose Y is the unit number, units N to 2N-1 the cells whose X is fixed, and the rest the
    // boxes. Solve walks these lists to find a value with few places.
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
                    // Box k starts at column (k % across)·FBw and row (k / across)·FBh, so boxes
                    // are numbered across first. Cell i runs along the box's width first. On 9 x
                    // 9, box 4 with i = 5 gives x = 3 + 2 = 5 and y = 3 + 1 = 4.
                    const int k = u - 2 * FN, across = FN / FBw;
                    x = k % across * FBw + i % FBw;
                    y = k / across * FBh + i / FBw;
                }
                // Every unit lists exactly FN cells, and Solve relies on that when it scans a
                // unit's places.
                FUnits[static_cast<std::size_t>(u)][static_cast<std::size_t>(i)] = x * FN + y;
            }
    }

    // 0, 1 or 2 (two or more completions).
    int Count(std::vector<int> cells)
    {
        // Count stores its own copy of the grid, so the caller's vector is never changed by the
        // search.
        FCells = std::move(cells);
        FFound = 0;
        // Each given is checked against the others before any search. It is cleared, Allowed is
        // asked whether its value is still free, and it is written back only if so. A repeated
        // value, or one above N (outside Allowed's mask), returns 0 at once.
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
        // At most 2, because every branching loop stops once two completions are known.
        return FFound;
    }
    // Holds a grid only after a Count that returned 1 or 2, since Count never clears it.
    const std::vector<int> &First() const { return FFirst; }

  private:
    // Gathers the values in the cell's column (same X), row (same Y) and box into a bit set, then
    // keeps bits 1 to N that are not in it. Empty cells set bit 0, which the mask drops: for N = 9
    // the mask is (1 << 10) - 2, which keeps bits 1 to 9. The cell itself is read too, so it must
    // be empty when asked.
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
    // Depth-first search on FCells. The first pass computes the candidates of every empty cell,
    // abandons the branch as soon as one cell has none, and marks the cell with the fewest
    // candidates as the default branch point.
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
        // No empty cell is left, so this is a completion. It is counted, and only the first one is
        // copied.
        if (best < 0) {
            if (++FFound == 1)
                FFirst = FCells;
            return;
        }
        // A value of a unit with fewer places than the best cell has values.
        int bestUnit = -1, bestValue = 0;
        // Looks for a missing value whose places in some unit are fewer than the best cell's
        // candidates. The scan stops once bestCount reaches 1, since no branch can be narrower
        // than that. Example: if the best cell has 3 candidates and a row's 7 fits only 2 cells,
        // the search branches over those 2 cells.
        for (int u = 0; u < 3 * FN && bestCount > 1; ++u) {
            std::uint32_t placed = 0;
            for (int c : FUnits[static_cast<std::size_t>(u)])
                placed |= 1u << FCells[static_cast<std::size_t>(c)];
            for (int v = 1; v <= FN; ++v) {
                // Values already in the unit need no place; bit 0 from empty cells is never
                // tested, because v starts at 1.
                if (placed >> v & 1u)
                    continue;
                int places = 0;
                for (int c : FUnits[static_cast<std::size_t>(u)])
                    places += FCells[static_cast<std::size_t>(c)] == 0 &&
                              (allowed[static_cast<std::size_t>(c)] >> v & 1u);
                // A value that the unit still lacks but cannot place anywhere makes the branch
                // dead.
                if (places == 0)
                    return;
                if (places < bestCount)
                    bestUnit = u, bestValue = v, bestCount = places;
            }
        }
        if (bestUnit >= 0) {
            // The value must go in one of these places, so trying each one covers every
            // completion. Each cell is emptied again after its branch.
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
        // Tries the cell's candidates from the lowest up: countr_zero picks the lowest set bit and
        // b &= b - 1 clears it. The cell is overwritten on each pass and emptied only after the
        // loop, so the caller gets the grid back unchanged.
        for (std::uint32_t b = allowed[static_cast<std::size_t>(best)]; b != 0 && FFound < 2;
             b &= b - 1) {
            FCells[static_cast<std::size_t>(best)] = std::countr_zero(b);
            Solve();
        }
        FCells[static_cast<std::size_t>(best)] = 0;
    }

    // FN is the side length; FBw is the box extent along X and FBh the extent along Y, as
    // Allowed's box corner uses them.
    int FN, FBw, FBh;
    // Sized for the largest grid; only the first 3·FN units and FN entries of each are filled and
    // read.
    std::array<std::array<int, MaxSize>, 3 * MaxSize> FUnits{};
    // FCells is the working grid with 0 for empty cells; FFirst is the copy of the first
    // completion.
    std::vector<int> FCells, FFirst;
    int FFound = 0;
};

// Converts one character per cell through TextToValue for the size, so the result has as many
// entries as the text has characters.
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
    {0, "9x9-hardest1106.txt", 25},
    {0, "9x9-17clue.txt", 20},
    {1, "12x12-solo-basic.txt", 10},
    {1, "12x12-solo-extreme.txt", 12},
    {1, "12x12-solo-unreasonable.txt", 12},
    {2, "16x16-solo-basic.txt", 5},
    {2, "16x16-solo-extreme.txt", 6},
    {2, "16x16-vu100.txt", 6},
};

// Unoptimised and sanitizer builds take an eighth of each sample (and one
// published puzzle per technique).
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
constexpr std::size_t SampleDivisor = 1;
#else
// With SampleSize, a count of 40 gives 5 puzzles and a count of 10 gives 2.
constexpr std::size_t SampleDivisor = 8;
#endif

std::size_t SampleSize(std::size_t count)
{
    // Never fewer than two puzzles: 10 / 8 = 1 is raised to 2.
    return std::max<std::size_t>(2, count / SampleDivisor);
}

// Runs the easiest-first solve step by step and checks every placement and
// elimination against Solution. Returns the steps per technique.
std::array<int, TechniqueCount> CheckSteps(TSizeIndex size, const std::string &text,
                                           const std::vector<int> &solution,
                                           const std::string &what)
{
    // Checks only soundness. A solve that gets stuck below tier 6 passes, but a wrong placement,
    // an elimination of the solution value, or a step that changes nothing fails.
    const auto solver = std::make_unique<TLogicSolver>(size);
    std::array<int, TechniqueCount> counts{};
    EXPECT_TRUE(solver->Load(ValuesOf(size, text).data())) << what;
    const int n = SizeOf(size);
    TLogicStep step;
    while (solver->FindStep(MaxTier, step)) {
        const std::string sentence = DescribeStep(size, step);
        // Cells are "Felder", as everywhere else in the program.
        EXPECT_EQ(sentence.find("Zelle"), std::string::npos) << sentence;
        // The counts are returned so callers can tell which techniques the easiest-first solve
        // actually used.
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
            // The eliminated candidate must still be present before Apply, so a step cannot claim
            // an elimination already made.
            EXPECT_TRUE(solver->Candidates(e.X, e.Y) >> e.Value & 1u) << what << ": " << sentence;
        }
        // Stops at the first failure, so the consequences of one wrong step do not flood the log.
        if (::testing::Test::HasFailure())
            break;
        solver->Apply(step);
    }
    EXPECT_FALSE(solver->Contradiction()) << what;
    // Every filled value, the givens included, must match the solution, whether the solve finished
    // or stalled.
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
        // Takes only the first SampleSize(Count) lines of each file. Every puzzle must have
        // exactly one solution by the plain search before its steps are checked.
        const auto lines = ReadLines(set.File, SampleSize(set.Count));
        ASSERT_FALSE(lines.empty()) << set.File;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string what = std::string(set.File) + ":" + std::to_string(i + 1);
            const auto solution = PlainSolution(set.Size, lines[i]);
            ASSERT_FALSE(solution.empty()) << what;
            CheckSteps(set.Size, lines[i], solution, what);
            // One failure ends the whole test rather than going on to further puzzles.
            if (HasFailure())
                return;
        }
    }
}

// Generated puzzles with one solution, of every size at the easiest and the
// hardest level.
TEST(LogicSolver, StepsOnGeneratedPuzzlesAgreeWithTheSolution)
{
    for (TSizeIndex size = 0; size < SizeCount; ++size)
        for (int level : {0, LevelCount - 1}) {
            // The 16 x 16 generation is too slow for unoptimised builds.
            if (SampleDivisor > 1 && size == 2)
                continue;
            // The seed 1600 + 10·size + level makes each size and level give the same puzzle on
            // every run.
            SetRandomSeed(1600u + 10u * size + static_cast<unsigned>(level));
            TSudokuFeld doc(size);
            // The number of givens comes from the level's entry in UniqueGivenCounts.
            ASSERT_EQ(doc.GenerateUnique(UniqueGivenCounts[size][level]), srSolved);
            const std::string text = doc.GetAsText();
            const std::string what =
                "generated " + SizeNames[size] + " level " + std::to_string(level);
            const auto solution = PlainSolution(size, text);
            ASSERT_FALSE(solution.empty()) << what;
            CheckSteps(size, text, solution, what);
        }
    ClearRandomSeed();
}

namespace
{

// One published puzzle, named by file and line, on which a technique is needed.
struct TExample {
    TTechnique Technique;
    TSizeIndex Size;
    const char *File;
    int Line; // from 1
};

// Published puzzles on which the easiest-first solve needs the technique.
const TExample Examples[] = {
    {TTechnique::Pointing, 0, "9x9-top95.txt", 1},
    {TTechnique::Pointing, 0, "9x9-easy50.txt", 6},
    {TTechnique::Claiming, 0, "9x9-top95.txt", 4},
    {TTechnique::Claiming, 0, "9x9-easy50.txt", 7},
    {TTechnique::NakedPair, 0, "9x9-top95.txt", 4},
    {TTechnique::NakedPair, 0, "9x9-easy50.txt", 7},
    {TTechnique::NakedTriple, 0, "9x9-top95.txt", 5},
    {TTechnique::NakedTriple, 1, "12x12-solo-extreme.txt", 1},
    {TTechnique::NakedQuad, 0, "9x9-top95.txt", 72},
    {TTechnique::NakedQuad, 1, "12x12-solo-extreme.txt", 13},
    {TTechnique::HiddenPair, 0, "9x9-top95.txt", 4},
    {TTechnique::HiddenPair, 0, "9x9-easy50.txt", 7},
    {TTechnique::HiddenTriple, 0, "9x9-top95.txt", 53},
    {TTechnique::HiddenTriple, 1, "12x12-solo-extreme.txt", 1},
    {TTechnique::HiddenQuad, 1, "12x12-solo-extreme.txt", 16},
    {TTechnique::HiddenQuad, 2, "16x16-solo-extreme.txt", 2},
    {TTechnique::XWing, 0, "9x9-top95.txt", 71},
    {TTechnique::XWing, 0, "9x9-easy50.txt", 7},
    {TTechnique::Swordfish, 0, "9x9-top95.txt", 29},
    {TTechnique::Swordfish, 1, "12x12-solo-extreme.txt", 2},
    {TTechnique::Jellyfish, 2, "16x16-solo-extreme.txt", 39},
    {TTechnique::Jellyfish, 2, "16x16-vu100.txt", 60},
    {TTechnique::XYWing, 0, "9x9-top95.txt", 4},
    {TTechnique::XYWing, 1, "12x12-solo-extreme.txt", 1},
    {TTechnique::XYZWing, 0, "9x9-top95.txt", 5},
    {TTechnique::XYZWing, 1, "12x12-solo-extreme.txt", 2},
    {TTechnique::Skyscraper, 0, "9x9-top95.txt", 13},
    {TTechnique::Skyscraper, 1, "12x12-solo-extreme.txt", 2},
    {TTechnique::TwoStringKite, 0, "9x9-top95.txt", 29},
    {TTechnique::TwoStringKite, 1, "12x12-solo-extreme.txt", 4},
    {TTechnique::SimpleColouring, 1, "12x12-solo-extreme.txt", 8},
    {TTechnique::SimpleColouring, 1, "12x12-solo-unreasonable.txt", 19},
    {TTechnique::XChain, 0, "9x9-top95.txt", 29},
    {TTechnique::XChain, 1, "12x12-solo-extreme.txt", 3},
    {TTechnique::XYChain, 0, "9x9-top95.txt", 4},
    {TTechnique::XYChain, 0, "9x9-top95.txt", 32},
    {TTechnique::AIC, 0, "9x9-top95.txt", 8},
    {TTechnique::AIC, 1, "12x12-solo-extreme.txt", 1},
};

std::string Line(const char *file, int line)
{
    // Reads the first `line` lines and returns the last. A file shorter than that gives an empty
    // string, which the caller's check reports with the example's name.
    const auto lines = ReadLines(file, static_cast<std::size_t>(line));
    return static_cast<int>(lines.size()) == line ? lines.back() : std::string();
}

} // namespace

TEST(LogicSolver, PublishedPuzzlesNeedEachTechnique)
{
    std::array<bool, TechniqueCount> covered{};
    for (const TExample &e : Examples) {
        // Reduced builds check only the first example of each technique.
        if (SampleDivisor > 1 && covered[static_cast<std::size_t>(e.Technique)])
            continue;
        const std::string what =
            std::string(TechniqueKey(e.Technique)) + " in " + e.File + ":" + std::to_string(e.Line);
        const std::string text = Line(e.File, e.Line);
        ASSERT_FALSE(text.empty()) << what;
        const auto solution = PlainSolution(e.Size, text);
        ASSERT_FALSE(solution.empty()) << what;
        const auto counts = CheckSteps(e.Size, text, solution, what);
        EXPECT_GT(counts[static_cast<std::size_t>(e.Technique)], 0) << what;
        // The closing loop starts at Pointing, so the singles need no entry. It stops at the first
        // technique whose tier exceeds MaxTier, which works only because tiers do not decrease
        // along the enum (TechniqueKeysAndTiers checks this).
        covered[static_cast<std::size_t>(e.Technique)] = true;
    }
    // Tier 6 has its own table (ExtremeTests.cpp).
    for (int t = static_cast<int>(TTechnique::Pointing);
         t < TechniqueCount && TierOf(static_cast<TTechnique>(t)) <= MaxTier; ++t)
        EXPECT_TRUE(covered[static_cast<std::size_t>(t)])
            << TechniqueKey(static_cast<TTechnique>(t));
}

TEST(LogicSolver, SinglesOnAHandMadeGrid)
{
    // Row 1 (Y = 0) holds 1 ... 8 in columns 1 ... 8: the 9 is a full house
    // in column 9; after it, hidden and naked singles follow.
    std::vector<std::uint8_t> values(81, 0);
    // Cell (x, 0) is index x·9 in X·N + Y order, so this fills row 1 across columns 1 to 8.
    for (int x = 0; x < 8; ++x)
        values[static_cast<std::size_t>(x * 9)] = static_cast<std::uint8_t>(x + 1);
    TLogicSolver solver(0);
    ASSERT_TRUE(solver.Load(values.data()));
    TLogicStep step;
    // With tier 1 only the singles may answer, and the full house must be the first step found.
    ASSERT_TRUE(solver.FindStep(1, step));
    EXPECT_EQ(step.Technique, TTechnique::FullHouse);
    ASSERT_EQ(step.PlacementCount, 1);
    EXPECT_EQ(step.Placements[0].X, 8);
    EXPECT_EQ(step.Placements[0].Y, 0);
    EXPECT_EQ(step.Placements[0].Value, 9);
    EXPECT_EQ(DescribeStep(0, step),
              "Letztes freies Feld: In Zeile 1 ist nur noch Spalte 9 frei; dort fehlt die 9.");

    // The same values from a grid.
    TSudokuField grid(3, 3);
    grid.Clear();
    for (int x = 0; x < 8; ++x)
        grid.SetValue(x, 0, x + 1);
    TLogicSolver fromGrid(0);
    // Load from a TSudokuField must give the same first step as loading the raw values.
    ASSERT_TRUE(fromGrid.Load(grid));
    TLogicStep same;
    ASSERT_TRUE(fromGrid.FindStep(1, same));
    EXPECT_EQ(DescribeStep(0, same), DescribeStep(0, step));
    const TLogicResult solved = fromGrid.Solve(MaxTier);
    EXPECT_FALSE(solved.Solved); // eight givens leave many solutions: stuck
    EXPECT_TRUE(solved.Stuck);

    // A clash or a value out of range: no load.
    values[1] = 1; // (0, 1) repeats the 1 of (0, 0)
    // After a failed Load the solver finds no step and does not report itself solved.
    EXPECT_FALSE(solver.Load(values.data()));
    EXPECT_FALSE(solver.FindStep(MaxTier, step));
    EXPECT_FALSE(solver.IsSolved());
    // 10 exceeds the largest value of a 9 x 9 grid.
    values[1] = 10;
    EXPECT_FALSE(solver.Load(values.data()));
}

// Steps store units and cells counted from 0, while sentences count from 1: row 2 becomes "Zeile
// 3" and X = 4 becomes "Spalte 5". A reference {X, Y, value} reads as Z(Y+1)S(X+1), so {6, 8, 5}
// is Z9S7.
TEST(LogicSolver, SentencesCountFromOne)
{
    TLogicStep step;
    step.Technique = TTechnique::HiddenSingleRow;
    step.Value = 7;
    step.UnitCount = 1;
    step.Units[0] = {TUnitKind::Row, 2};
    step.CellCount = 1;
    step.Cells[0] = {4, 2, 7};
    step.PlacementCount = 1;
    step.Placements[0] = {4, 2, 7};
    EXPECT_EQ(DescribeStep(0, step),
              "Versteckter Einer: In Zeile 3 kann die 7 nur in Spalte 5 stehen.");
    step.Technique = TTechnique::NakedSingle;
    step.Value = 12;
    // Size index 2 without the third argument writes the value 12 as a number.
    EXPECT_EQ(DescribeStep(2, step),
              "Nackter Einer: In Zeile 3, Spalte 5 ist nur noch die 12 möglich.");

    step = TLogicStep{};
    step.Technique = TTechnique::XWing;
    step.Value = 5;
    step.UnitCount = 4;
    step.Units[0] = {TUnitKind::Row, 1};
    step.Units[1] = {TUnitKind::Row, 5};
    step.Units[2] = {TUnitKind::Column, 2};
    step.Units[3] = {TUnitKind::Column, 6};
    step.EliminationCount = 2;
    step.Eliminations[0] = {2, 0, 5};
    step.Eliminations[1] = {6, 8, 5};
    EXPECT_EQ(DescribeStep(0, step), "X-Wing: In Zeile 2 und 6 steht die 5 nur in Spalte 3 und 7; "
                                     "dort entfällt sie sonst. Gestrichen: 5 in Z1S3, Z9S7.");
}

TEST(LogicSolver, SentencesWriteValuesAsTheBoardDoes)
{
    TLogicStep step;
    step.Technique = TTechnique::NakedSingle;
    step.Value = 12;
    step.CellCount = 1;
    step.Cells[0] = {4, 2, 12};
    step.PlacementCount = 1;
    step.Placements[0] = {4, 2, 12};
    // The third argument switches values to the board's symbols, as the expected sentence shows;
    // false gives the same text as leaving the argument out.
    EXPECT_EQ(DescribeStep(2, step, true),
              "Nackter Einer: In Zeile 3, Spalte 5 ist nur noch die L möglich.");
    EXPECT_EQ(DescribeStep(2, step, false), DescribeStep(2, step));

    // Values in a chain's cells and in the struck list as well.
    step = TLogicStep{};
    step.Technique = TTechnique::XYChain;
    step.CellCount = 4;
    step.Cells[0] = {0, 0, 16};
    step.Cells[1] = {0, 0, 1};
    step.Cells[2] = {5, 0, 1};
    step.Cells[3] = {5, 0, 16};
    step.EliminationCount = 1;
    step.Eliminations[0] = {3, 0, 16};
    EXPECT_EQ(DescribeStep(2, step, true),
              "XY-Kette: Z1S1(P) = Z1S1(A) – Z1S6(A) = Z1S6(P); der erste oder der letzte "
              "Kandidat ist richtig. Gestrichen: P in Z1S4.");
    EXPECT_EQ(DescribeStep(2, step),
              "XY-Kette: Z1S1(16) = Z1S1(1) – Z1S6(1) = Z1S6(16); der erste oder der letzte "
              "Kandidat ist richtig. Gestrichen: 16 in Z1S4.");
}

TEST(LogicSolver, TechniqueKeysAndTiers)
{
    // Classic techniques must come in non-decreasing tier order, each with a key and a name. The
    // coverage loop in PublishedPuzzlesNeedEachTechnique depends on this order.
    int previousTier = 1;
    for (int t = 0; t < ClassicTechniqueCount; ++t) {
        const auto technique = static_cast<TTechnique>(t);
        EXPECT_GE(TierOf(technique), previousTier);
        previousTier = TierOf(technique);
        EXPECT_STRNE(TechniqueKey(technique), "");
        EXPECT_STRNE(TechniqueName(technique), "");
    }
    EXPECT_EQ(TierOf(TTechnique::NakedSingle), 1);
    EXPECT_EQ(TierOf(TTechnique::Claiming), 2);
    EXPECT_EQ(TierOf(TTechnique::HiddenQuad), 3);
    EXPECT_EQ(TierOf(TTechnique::XYZWing), 4);
    EXPECT_EQ(TierOf(TTechnique::AIC), 5);
    EXPECT_STREQ(TechniqueKey(TTechnique::NakedSingle), "NakedSingle");
    EXPECT_STREQ(TechniqueName(TTechnique::Jellyfish), "Qualle");
}

// ---------------------------------------------------------------------------
// Rating

TEST(LogicRating, LevelsFollowTheHardestTier)
{
    for (TSizeIndex size = 0; size < SizeCount; ++size) {
        // LevelOf(size, tier, givens) as pinned here: tiers 0 and 1 give level 0 with the level-0
        // given count but level 1 with one given fewer. Tiers 2 and 3 both give level 2, tier 4
        // gives level 3 and tier 5 gives level 4, at the given counts used.
        const int many = UniqueGivenCounts[size][0];
        EXPECT_EQ(LevelOf(size, 0, many), 0);
        EXPECT_EQ(LevelOf(size, 1, many), 0);
        EXPECT_EQ(LevelOf(size, 1, many - 1), 1);
        EXPECT_EQ(LevelOf(size, 2, many), 2);
        EXPECT_EQ(LevelOf(size, 3, 20), 2);
        EXPECT_EQ(LevelOf(size, 4, 20), 3);
        EXPECT_EQ(LevelOf(size, 5, 90), 4);
    }
}

TEST(LogicRating, KindsWithoutALevel)
{
    // Only the first line of each file is used; .at(0) throws if a file yields no line.
    const std::string several = ReadLines("9x9-tdoku-multisolution.txt", 1).at(0);
    const std::string none = ReadLines("9x9-tdoku-nosolution.txt", 1).at(0);
    const std::string hardest = ReadLines("9x9-hardest1106.txt", 1).at(0);
    EXPECT_EQ(RateText(0, several).Kind, TRating::TKind::Several);
    EXPECT_EQ(RateText(0, none).Kind, TRating::TKind::NoSolution);
    // Stuck at tier 5, rated by tier 6 at the highest level.
    const TRating r = RateText(0, hardest);
    EXPECT_EQ(r.Kind, TRating::TKind::Rated);
    EXPECT_EQ(r.Tier, ExtremeTier);
    EXPECT_EQ(r.Level, 4);
    EXPECT_GT(r.Counts[static_cast<std::size_t>(TTechnique::ContradictionNet)], 0);
    // 81 blanks form an empty 9 x 9 grid, hence several solutions. 80 characters do not fill 9 x
    // 9, "J" is no 9 x 9 value, and 81 characters do not fill 12 x 12; each of these is Invalid
    // rather than unsolvable.
    EXPECT_EQ(RateText(0, std::string(81, '_')).Kind, TRating::TKind::Several);
    EXPECT_EQ(RateText(0, std::string(80, '_')).Kind, TRating::TKind::Invalid);
    EXPECT_EQ(RateText(0, "J" + std::string(80, '_')).Kind, TRating::TKind::Invalid);
    EXPECT_EQ(RateText(1, std::string(81, '_')).Kind, TRating::TKind::Invalid);

    // A complete grid needs no step: tier 0, level 0.
    const std::string full = ReadLines("9x9-easy50.solutions.txt", 1).at(0);
    const TRating done = RateText(0, full);
    EXPECT_EQ(done.Kind, TRating::TKind::Rated);
    EXPECT_EQ(done.Tier, 0);
    EXPECT_EQ(done.Level, 0);
    EXPECT_EQ(done.Givens, 81);
}

TEST(LogicRating, RatedPuzzleCountsItsSteps)
{
    const std::string text = ReadLines("9x9-easy50.txt", 1).at(0);
    // Tier and level must come from the steps the rating counted, not from a separate estimate.
    const TRating r = RateText(0, text);
    ASSERT_EQ(r.Kind, TRating::TKind::Rated);
    // Givens are the cells not written as "_".
    EXPECT_EQ(r.Givens, static_cast<int>(81 - std::count(text.begin(), text.end(), '_')));
    int steps = 0;
    for (int c : r.Counts)
        steps += c;
    // Every step of tier 1 fills one cell.
    if (r.Tier == 1) {
        EXPECT_EQ(steps, 81 - r.Givens);
    }
    // The level must be exactly what LevelOf gives for the rated tier and given count.
    EXPECT_EQ(r.Level, LevelOf(0, r.Tier, r.Givens));
}

// "Solvable with tiers <= T" does not depend on the order of the steps: with
// the techniques tried in random orders, tiers up to the rated tier solve
// every sample, and the tiers below it get stuck.
TEST(LogicRating, OrderOfStepsDoesNotMatter)
{
    // A fixed seed keeps the shuffled orders the same on every run, so a failure can be repeated.
    std::mt19937 random(20261216);
    const TSet sets[] = {
        {0, "9x9-top95.txt", 30}, {1, "12x12-solo-extreme.txt", 6}, {2, "16x16-vu100.txt", 3}};
    for (const TSet &set : sets) {
        // One solver serves every puzzle of the set and is loaded afresh for each try.
        auto s = std::make_unique<TLogicSolver>(set.Size);
        const auto lines = ReadLines(set.File, SampleSize(set.Count));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string what = std::string(set.File) + ":" + std::to_string(i + 1);
            const TRating rating = RateText(set.Size, lines[i]);
            // Puzzles with no solution, several solutions or invalid text have no tier to test.
            if (rating.Kind != TRating::TKind::Rated && rating.Kind != TRating::TKind::Stuck)
                continue;
            // A stuck puzzle is tried at MaxTier and at MaxTier - 1 and must stay unsolved at
            // both.
            const int tier = rating.Kind == TRating::TKind::Rated ? rating.Tier : MaxTier;
            for (int maxTier : {tier, tier - 1}) {
                // A rated tier of 1 leaves no lower tier to try, and a tier of 0 (a full grid)
                // leaves none at all.
                if (maxTier < 1)
                    continue;
                ASSERT_TRUE(s->Load(ValuesOf(set.Size, lines[i]).data()));
                std::vector<TTechnique> order;
                for (int t = 0; t < TechniqueCount; ++t)
                    if (TierOf(static_cast<TTechnique>(t)) <= maxTier)
                        order.push_back(static_cast<TTechnique>(t));
                TLogicStep step;
                // Each round reshuffles the allowed techniques and applies the first step any of
                // them finds, so the order differs from the rating's easiest-first one. Rounds end
                // when no technique finds anything.
                for (bool progress = true; progress;) {
                    std::shuffle(order.begin(), order.end(), random);
                    progress = false;
                    for (TTechnique t : order)
                        if (s->FindTechnique(t, step)) {
                            s->Apply(step);
                            progress = true;
                            break;
                        }
                }
                // Solved only at the rated tier: one tier lower must get stuck whatever the order.
                const bool shouldSolve = rating.Kind == TRating::TKind::Rated && maxTier == tier;
                EXPECT_EQ(s->IsSolved(), shouldSolve) << what << " tiers <= " << maxTier;
                EXPECT_FALSE(s->Contradiction()) << what;
            }
        }
    }
}

// Values that cannot be loaded: the fault a player would name, found in
// reading order, and the rating that follows from it.
TEST(LogicRating, GridFaultsNameTheirCause)
{
    struct TCase {
        const char *Name;
        TSizeIndex Size;
        std::vector<std::array<int, 3>> Values; // X, Y, value
        TGridFault::TKind Kind;
        std::string Sentence;
        TRating::TKind Rating;
    };
    // The fault is looked for in reading order, and the rating kind follows from it: a repeat
    // makes the values Invalid, a cell without a candidate means NoSolution, and sound but sparse
    // givens are Several.
    const std::vector<TCase> cases = {
        {"row",
         0,
         {{1, 2, 5}, {7, 2, 5}},
         TGridFault::TKind::Repeated,
         "Die 5 steht zweimal in Zeile 3 (Z3S2 und Z3S8).",
         TRating::TKind::Invalid},
        {"column",
         0,
         {{4, 1, 9}, {4, 8, 9}},
         TGridFault::TKind::Repeated,
         "Die 9 steht zweimal in Spalte 5 (Z2S5 und Z9S5).",
         TRating::TKind::Invalid},
        // Box 5 of 12 x 12 (boxes 4 wide, 3 high): columns 5-8, rows 4-6.
        {"box 12",
         1,
         {{4, 3, 12}, {7, 5, 12}},
         TGridFault::TKind::Repeated,
         "Die 12 steht zweimal in Block 5 (Z4S5 und Z6S8).",
         TRating::TKind::Invalid},
        // Row 1 holds 1-8, column 1 the 9: Z1S1 has no value left, and no
        // value repeats.
        {"no candidate",
         0,
         {{1, 0, 1},
          {2, 0, 2},
          {3, 0, 3},
          {4, 0, 4},
          {5, 0, 5},
          {6, 0, 6},
          {7, 0, 7},
          {8, 0, 8},
          {0, 5, 9}},
         TGridFault::TKind::NoCandidate,
         "Für das Feld in Zeile 1, Spalte 1 bleibt kein Wert: jeder steht schon in seiner "
         "Zeile, Spalte oder seinem Block.",
         TRating::TKind::NoSolution},
        {"sound", 0, {{0, 0, 1}, {8, 8, 1}}, TGridFault::TKind::None, "", TRating::TKind::Several},
    };
    for (const TCase &c : cases) {
        const int n = SizeOf(c.Size);
        std::array<std::uint8_t, MaxSize * MaxSize> values{};
        // Values are placed at X·N + Y, matching the X and Y named in each case.
        for (const auto &[x, y, v] : c.Values)
            values[static_cast<std::size_t>(x * n + y)] = static_cast<std::uint8_t>(v);
        const TGridFault fault = FindGridFault(c.Size, values.data());
        EXPECT_EQ(fault.Kind, c.Kind) << c.Name;
        EXPECT_EQ(DescribeGridFault(c.Size, fault), c.Sentence) << c.Name;
        // Plain rules of the size must find the same fault as the size alone.
        EXPECT_EQ(FindGridFault(TRules(c.Size), values.data()).Kind, c.Kind) << c.Name;
        EXPECT_EQ(RateValues(c.Size, values.data()).Kind, c.Rating) << c.Name;
        const auto solver = std::make_unique<TLogicSolver>(c.Size);
        // Load must accept exactly the values that have no fault.
        EXPECT_EQ(solver->Load(values.data()), c.Kind == TGridFault::TKind::None) << c.Name;
    }
}

// The houses are those of the rules: on an X-Sudoku a value twice on a
// diagonal is a repeat, and a diagonal takes values from a cell.
TEST(LogicRating, GridFaultsReadTheHousesOfTheRules)
{
    std::array<std::uint8_t, MaxSize * MaxSize> values{};
    // (0, 0) and (4, 4) share no row, column or box, only the main diagonal, so only the X-Sudoku
    // rules see a repeat.
    values[0 * 9 + 0] = 7; // Z1S1
    values[4 * 9 + 4] = 7; // Z5S5
    EXPECT_EQ(FindGridFault(0, values.data()).Kind, TGridFault::TKind::None);
    const TGridFault diagonal = FindGridFault(TRules::XSudoku(0), values.data());
    EXPECT_EQ(diagonal.Kind, TGridFault::TKind::Repeated);
    EXPECT_EQ(DescribeGridFault(0, diagonal),
              "Die 7 steht zweimal in der Diagonale von links oben nach rechts unten (Z1S1 und "
              "Z5S5).");

    // Z9S1 (on the anti-diagonal) sees 1-8 in its row and the 9 on the
    // anti-diagonal only.
    values = {};
    // Cell (x, 8) is row 9, column x + 1, so the loop fills columns 2 to 9 of row 9 with 1 to 8.
    // The 9 at the centre lies on both diagonals but outside Z9S1's row, column and box.
    for (int x = 1; x <= 8; ++x)
        values[static_cast<std::size_t>(x * 9 + 8)] = static_cast<std::uint8_t>(x);
    values[4 * 9 + 4] = 9;
    EXPECT_EQ(FindGridFault(0, values.data()).Kind, TGridFault::TKind::None);
    const TGridFault cell = FindGridFault(TRules::XSudoku(0), values.data());
    EXPECT_EQ(cell.Kind, TGridFault::TKind::NoCandidate);
    EXPECT_EQ(DescribeGridFault(0, cell),
              "Für das Feld in Zeile 9, Spalte 1 bleibt kein Wert: jeder steht schon in seiner "
              "Zeile, Spalte, seinem Block oder auf seiner Diagonale.");
}
