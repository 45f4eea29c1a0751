// SPDX-License-Identifier: GPL-3.0-or-later
// X-Sudoku and Puzzle-Sudoku: every level of every size over several seeds
// gives a puzzle with one solution under its rules (checked by the plain
// counter, which reads the houses only as lists of cells), with blocks of N
// connected cells, solved by the tiers of its level and, from "Mittel" on,
// needing its level's tier; every solver step on such puzzles agrees with
// the solution; the counter and the document's search agree with the plain
// counter; the hint's sentences name diagonals and blocks.
#include "AppInfo.h"
#include "LogicSolver.h"
#include "PlainCounter.h"
#include "Random.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"
#include "TechniqueGenerator.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace
{

#ifdef QRT_FEW_GENERATIONS
constexpr int SeedsBySize[SizeCount] = {2, 1, 1};
#else
constexpr int SeedsBySize[SizeCount] = {12, 4, 1};
#endif

// Every block has N cells and is one piece, checked here from BlockOf alone.
bool BlocksConnected(const TRules &rules)
{
    const int n = rules.Size();
    for (int k = 0; k < n; ++k) {
        std::vector<int> cells;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if (rules.BlockOf(x, y) == k)
                    cells.push_back(x * n + y);
        if (static_cast<int>(cells.size()) != n)
            return false;
        std::vector<bool> reached(static_cast<std::size_t>(n * n), false);
        std::vector<int> todo{cells[0]};
        reached[static_cast<std::size_t>(cells[0])] = true;
        int count = 0;
        while (!todo.empty()) {
            const int c = todo.back();
            todo.pop_back();
            ++count;
            const int x = c / n, y = c % n;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto &p : next) {
                if (p[0] < 0 || p[1] < 0 || p[0] >= n || p[1] >= n)
                    continue;
                const int d = p[0] * n + p[1];
                if (!reached[static_cast<std::size_t>(d)] && rules.BlockOf(p[0], p[1]) == k) {
                    reached[static_cast<std::size_t>(d)] = true;
                    todo.push_back(d);
                }
            }
        }
        if (count != n)
            return false;
    }
    return true;
}

bool SolvedWithin(const TSudokuFeld &doc, int maxTier, TLogicResult *result = nullptr)
{
    TLogicSolver solver(doc.Rules());
    const auto values = ValuesOf(doc.Givens());
    if (!solver.Load(values.data()))
        return false;
    const TLogicResult r = solver.Solve(maxTier);
    if (result)
        *result = r;
    return r.Solved;
}

// Every step from the givens places the solution's value and strikes only
// values the solution does not have there.
void ExpectSoundSteps(const TSudokuFeld &doc, const std::string &what)
{
    TLogicSolver solver(doc.Rules());
    const auto values = ValuesOf(doc.Givens());
    ASSERT_TRUE(solver.Load(values.data())) << what;
    TLogicStep step;
    while (solver.FindStep(MaxTier, step)) {
        for (int i = 0; i < step.PlacementCount; ++i) {
            const TCandidateRef &p = step.Placements[static_cast<std::size_t>(i)];
            ASSERT_EQ(doc.Solution().GetValue(p.X, p.Y), p.Value)
                << what << ": " << DescribeStep(doc.FSizeIndex, step);
        }
        for (int i = 0; i < step.EliminationCount; ++i) {
            const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(i)];
            ASSERT_NE(doc.Solution().GetValue(e.X, e.Y), e.Value)
                << what << ": " << DescribeStep(doc.FSizeIndex, step);
        }
        solver.Apply(step);
    }
    EXPECT_TRUE(solver.IsSolved()) << what;
}

void ExpectVariantOfLevel(const TSudokuFeld &doc, TVariant variant, int level,
                          const std::string &what)
{
    const TRules &rules = doc.Rules();
    EXPECT_EQ(rules.Variant(), variant) << what;
    EXPECT_EQ(rules.SizeIndex(), doc.FSizeIndex) << what;
    EXPECT_TRUE(BlocksConnected(rules)) << what;
    EXPECT_TRUE(doc.Current().SameValues(doc.Givens())) << what;
    std::vector<std::int8_t> solution(MaxSize * MaxSize, 0);
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y) {
            solution[static_cast<std::size_t>(x * MaxSize + y)] =
                static_cast<std::int8_t>(doc.Solution().GetValue(x, y));
            if (const int g = doc.Givens().GetValue(x, y)) {
                EXPECT_EQ(doc.Solution().GetValue(x, y), g) << what;
            }
        }
    EXPECT_TRUE(rules.IsSolutionGrid(solution.data())) << what;
    EXPECT_EQ(PlainCount(rules, doc.Givens()), 1) << what;
    TLogicResult result;
    EXPECT_TRUE(SolvedWithin(doc, LevelTopTier(level), &result)) << what;
    if (LevelLowTier(level) > 1) {
        EXPECT_FALSE(SolvedWithin(doc, LevelLowTier(level) - 1)) << what;
    }
    const int givens = doc.Givens().FilledCount();
    if (level == 0) {
        EXPECT_GE(givens, UniqueGivenCounts[doc.FSizeIndex][0]) << what;
    }
    if (level == 1) {
        EXPECT_LT(givens, UniqueGivenCounts[doc.FSizeIndex][0]) << what;
    }
    const TRating rating = RateText(rules, doc.GetAsText());
    EXPECT_EQ(rating.Kind, TRating::TKind::Rated) << what;
    EXPECT_EQ(rating.Level, level) << what;
    ExpectSoundSteps(doc, what);
}

void EveryLevel(TVariant variant, TSizeIndex size)
{
    for (int level = 0; level < LevelCount; ++level)
        for (int seed = 1; seed <= SeedsBySize[size]; ++seed) {
            SetRandomSeed(static_cast<std::uint64_t>(seed * 7 + level * 1000 + size * 100000));
            TSudokuFeld doc(size);
            TTechniqueGeneration info;
            const std::string what = VariantNames[static_cast<std::size_t>(variant)] + " " +
                                     SizeNames[size] + " level " + std::to_string(level) +
                                     " seed " + std::to_string(seed);
            ASSERT_EQ(doc.GenerateVariantByTechnique(variant, level, &info), srSolved) << what;
            ExpectVariantOfLevel(doc, variant, level, what);
        }
    ClearRandomSeed();
}

} // namespace

TEST(Variants, XSudokuEveryLevel9x9)
{
    EveryLevel(TVariant::X, 0);
}

TEST(Variants, JigsawEveryLevel9x9)
{
    EveryLevel(TVariant::Jigsaw, 0);
}

TEST(Variants, XSudokuEveryLevel12x12)
{
    EveryLevel(TVariant::X, 1);
}

TEST(Variants, JigsawEveryLevel12x12)
{
    EveryLevel(TVariant::Jigsaw, 1);
}

TEST(Variants, XSudokuEveryLevel16x16)
{
    EveryLevel(TVariant::X, 2);
}

TEST(Variants, JigsawEveryLevel16x16)
{
#ifdef QRT_FEW_GENERATIONS
    // About a minute and a half optimised (most of it the plain counter):
    // beyond the time of one test without optimisation. The Release tree
    // runs it.
    GTEST_SKIP() << "16 × 16 Puzzle-Sudoku only in an optimised build";
#endif
    EveryLevel(TVariant::Jigsaw, 2);
}

// The counter, the document's search and the plain counter agree on sparse
// grids of random values (none, one or several completions).
TEST(Variants, CountersAgreeWithPlainCounter)
{
    SetRandomSeed(99);
    for (TSizeIndex size = 0; size < 2; ++size)
        for (int kind = 0; kind < 2; ++kind) {
            const TRules rules = kind == 0 ? TRules::XSudoku(size) : RandomJigsaw(size, 17u + size);
            TSolutionCounter counter(rules);
            counter.SetNodeLimit(2000000);
            for (int trial = 0; trial < 16; ++trial) {
                TSudokuFeld doc(size);
                doc.SetRules(rules);
                doc.ClearAll();
                // A generated puzzle with a few givens taken away (several
                // completions), or with a given changed (mostly none).
                ASSERT_EQ(doc.GenerateByTechnique(2), srSolved);
                for (int i = 0; i < trial % 4; ++i)
                    doc.Current().SetValue(Random(doc.FSize), Random(doc.FSize), 0);
                if (trial % 2 == 1)
                    for (int tries = 0; tries < 100; ++tries) {
                        const int x = Random(doc.FSize), y = Random(doc.FSize);
                        const int v = 1 + Random(doc.FSize);
                        if (doc.Current().GetValue(x, y) != 0 &&
                            v != doc.Current().GetValue(x, y)) {
                            doc.Current().SetValue(x, y, 0);
                            if (doc.Current().IsAllowed(x, y, v)) {
                                doc.Current().SetValue(x, y, v);
                                break;
                            }
                        }
                    }
                const TSudokuField grid = doc.Current();
                const int plain = PlainCount(rules, grid, 300000);
                if (plain < 0)
                    continue;
                const TUniqueness counted = counter.Count(grid);
                ASSERT_NE(counted, unUnknown);
                EXPECT_EQ(static_cast<int>(counted), plain) << trial;
                if (counted == unOne || counted == unSeveral) {
                    std::vector<std::int8_t> first(MaxSize * MaxSize, 0);
                    for (int x = 0; x < doc.FSize; ++x)
                        for (int y = 0; y < doc.FSize; ++y)
                            first[static_cast<std::size_t>(x * MaxSize + y)] =
                                static_cast<std::int8_t>(counter.FirstValue(x, y));
                    EXPECT_TRUE(rules.IsSolutionGrid(first.data()));
                }
                // The document's search finds a completion exactly when
                // there is one.
                TSudokuFeld search(size);
                search.SetRules(rules);
                search.Current() = grid;
                const TSearchResult r = search.CountSolutions();
                if (r != srAborted) {
                    EXPECT_EQ(r == srSolved, plain > 0) << trial;
                }
                if (r == srSolved) {
                    EXPECT_TRUE(search.Solution().IsFull());
                    EXPECT_TRUE(search.Solution().IsConsistent());
                }
            }
        }
    ClearRandomSeed();
}

// A grid carries its rules: a value allowed by rows, columns and boxes but
// not by a diagonal or block is refused, and the classic check stays.
TEST(Variants, GridReadsItsRules)
{
    TSudokuFeld doc(0);
    doc.SetRules(TRules::XSudoku(0));
    doc.ClearAll();
    doc.Current().SetValue(0, 0, 5);
    EXPECT_FALSE(doc.Current().IsAllowed(8, 8, 5)); // main diagonal
    EXPECT_FALSE(doc.Current().IsAllowed(8, 0, 5)); // row
    EXPECT_TRUE(doc.Current().IsAllowed(4, 5, 5));
    EXPECT_EQ(doc.Current().GetCandidates(4, 4) & (1u << 5), 0u);
    doc.Current().SetValue(8, 8, 5);
    EXPECT_FALSE(doc.Current().IsConsistent());

    TSudokuFeld classic(0);
    classic.ClearAll();
    classic.Current().SetValue(0, 0, 5);
    EXPECT_TRUE(classic.Current().IsAllowed(8, 8, 5));
    EXPECT_EQ(classic.Current().Rules(), nullptr);

    // Notes leave the peers of a block of irregular shape.
    const TRules jigsaw = RandomJigsaw(0, 5);
    TSudokuFeld notes(0);
    notes.SetRules(jigsaw);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            notes.ToggleNote(x, y, 3);
    notes.RemoveNoteFromPeers(0, 0, 3);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            const bool peer = x == 0 || y == 0 || jigsaw.BlockOf(x, y) == jigsaw.BlockOf(0, 0);
            EXPECT_EQ((notes.GetNotes(x, y) >> 3) & 1u, peer ? 0u : 1u) << x << "," << y;
        }
}

// Sentences of steps on diagonals and blocks, and the classic ones unchanged.
TEST(Variants, StepSentencesNameDiagonalsAndBlocks)
{
    TLogicStep step;
    step.Technique = TTechnique::HiddenSingleBox;
    step.Value = 7;
    step.UnitCount = 1;
    step.Units[0] = {TUnitKind::Diagonal, 0};
    step.CellCount = 1;
    step.Cells[0] = {2, 2, 7};
    EXPECT_EQ(
        DescribeStep(0, step),
        "Versteckter Einer: In der Hauptdiagonale kann die 7 nur in Zeile 3, Spalte 3 stehen.");
    step.Units[0] = {TUnitKind::Box, 2};
    EXPECT_EQ(DescribeStep(0, step),
              "Versteckter Einer: In Block 3 kann die 7 nur in Zeile 3, Spalte 3 stehen.");

    TLogicStep pointing;
    pointing.Technique = TTechnique::Pointing;
    pointing.Value = 4;
    pointing.UnitCount = 2;
    pointing.Units[0] = {TUnitKind::Box, 0};
    pointing.Units[1] = {TUnitKind::Diagonal, 1};
    pointing.EliminationCount = 1;
    pointing.Eliminations[0] = {8, 0, 4};
    EXPECT_EQ(DescribeStep(0, pointing),
              "Block-Linien-Interaktion: In Block 1 steht die 4 nur in der Nebendiagonale; dort "
              "entfällt sie außerhalb des Blocks. Gestrichen: 4 in Z1S9.");
}

// An X-Sudoku's diagonals and a block's odd shape are used by the solver:
// a puzzle of the variant solved under classic rules has several
// completions, under its own one.
TEST(Variants, RulesMatterToSolverAndCounter)
{
    SetRandomSeed(5);
    for (const TVariant variant : {TVariant::X, TVariant::Jigsaw}) {
        TSudokuFeld doc(0);
        ASSERT_EQ(doc.GenerateVariantByTechnique(variant, 4), srSolved);
        EXPECT_EQ(CountToTwo(doc.Rules(), doc.Givens()), unOne);
        EXPECT_EQ(CountToTwo(doc.FSizeIndex, doc.Givens()), unOne); // the grid's own rules
        TSudokuField classicGrid(3, 3);
        classicGrid.Clear();
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if (const int v = doc.Givens().GetValue(x, y))
                    classicGrid.SetValue(x, y, v);
        const TUniqueness classic = CountToTwo(0, classicGrid);
        EXPECT_NE(classic, unOne) << VariantNames[static_cast<std::size_t>(variant)];
    }
    ClearRandomSeed();
}

namespace
{

std::string ImageOf(const TSudokuFeld &doc, const std::string &file)
{
    if (!doc.SaveToFile(file))
        return {};
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string StreamText(const TSudokuFeld &doc)
{
    std::ostringstream out;
    doc.SaveToStream(out);
    return out.str();
}

} // namespace

// A variant puzzle file keeps its rules, its grids and notes; a classic
// reader refuses it by its first byte and its length; a printed ID finds
// the same variant puzzle again.
TEST(VariantFiles, RoundTripAndPrintedId)
{
    const fs::path dir = fs::temp_directory_path() / "qrt-variant-files";
    fs::remove_all(dir);
    fs::create_directories(dir);
    SetRandomSeed(11);
    for (const TVariant variant : {TVariant::X, TVariant::Jigsaw})
        for (TSizeIndex size = 0; size < SizeCount; size += 2) {
            TSudokuFeld doc(size);
            ASSERT_EQ(doc.GenerateVariantByTechnique(variant, 1), srSolved);
            doc.SetValue(3, 4, doc.GetSolutionValue(3, 4));
            doc.ToggleNote(0, 1, 2);
            const std::string file = (dir / "v.qrt").string();
            const std::string image = ImageOf(doc, file);
            const int n = doc.FSize;
            const std::size_t expected = 3 + (variant == TVariant::Jigsaw ? n * n : 0) +
                                         16 * static_cast<std::size_t>(n * n);
            ASSERT_EQ(image.size(), expected);
            EXPECT_EQ(image[0], 'V');
            EXPECT_EQ(image[1], static_cast<char>(size));
            EXPECT_EQ(image[2], static_cast<char>(variant));
            for (std::size_t classicLength : {1297u, 2305u, 4097u})
                EXPECT_NE(image.size(), classicLength);

            TSudokuFeld back(1);
            TPuzzleLoad outcome = TPuzzleLoad::Unreadable;
            ASSERT_TRUE(back.LoadFromFile(file, outcome));
            EXPECT_EQ(outcome, TPuzzleLoad::Ok);
            EXPECT_EQ(back.FSizeIndex, size);
            EXPECT_TRUE(back.Rules() == doc.Rules());
            EXPECT_EQ(StreamText(back), StreamText(doc));
            EXPECT_EQ(back.Current().Rules() != nullptr, true);
            EXPECT_EQ(ClassifyPuzzleFileImage(image), TPuzzleLoad::Ok);
            EXPECT_TRUE(IsValidPuzzleFileImage(image));

            InitAppFolders(dir.string(), dir.string());
            ASSERT_TRUE(doc.SaveAsPrinted());
            TSudokuFeld printed(0);
            ASSERT_TRUE(printed.LoadFromFile(AppFolders().PrintedFolder + doc.FID + ".qrt"));
            EXPECT_TRUE(printed.Rules() == doc.Rules());
            EXPECT_TRUE(printed.Givens().SameValues(doc.Givens()));
        }
    ClearRandomSeed();
    fs::remove_all(dir);
}

// Damaged variant files are refused with their reason; a file whose
// solution does not fit its rules is mended under those rules.
TEST(VariantFiles, BadFilesAreRefused)
{
    SetRandomSeed(12);
    TSudokuFeld doc(0);
    ASSERT_EQ(doc.GenerateVariantByTechnique(TVariant::Jigsaw, 2), srSolved);
    const fs::path dir = fs::temp_directory_path() / "qrt-variant-bad";
    fs::create_directories(dir);
    const std::string good = ImageOf(doc, (dir / "j.qrt").string());
    ASSERT_FALSE(good.empty());
    const auto outcomeOf = [](const std::string &image) {
        TSudokuFeld target(2);
        TPuzzleLoad outcome = TPuzzleLoad::Ok;
        const bool loaded = target.LoadFromFileImage(image, outcome);
        EXPECT_EQ(loaded, PuzzleLoaded(outcome));
        if (!loaded) {
            EXPECT_EQ(target.FSizeIndex, 2); // untouched
        }
        return outcome;
    };
    std::string image = good;
    image[2] = 7; // no such kind
    EXPECT_EQ(outcomeOf(image), TPuzzleLoad::UnknownKind);
    EXPECT_FALSE(PuzzleLoadProblem(TPuzzleLoad::UnknownKind).empty());
    image = good;
    image[3] = 9; // a block beyond the nine
    EXPECT_EQ(outcomeOf(image), TPuzzleLoad::BadRules);
    // Two cells of two blocks swapped far apart: both blocks in pieces.
    image = good;
    std::size_t far = 3 + 80;
    while (image[far] == image[3])
        --far;
    std::swap(image[3], image[far]);
    EXPECT_EQ(outcomeOf(image), TPuzzleLoad::BadRules);
    EXPECT_NE(PuzzleLoadProblem(TPuzzleLoad::BadRules).find("Block"), std::string::npos);
    image = good.substr(0, good.size() - 1);
    EXPECT_EQ(outcomeOf(image), TPuzzleLoad::NotPuzzleFile);
    image = good;
    image[1] = 3; // no such size
    EXPECT_EQ(outcomeOf(image), TPuzzleLoad::NotPuzzleFile);
    EXPECT_EQ(outcomeOf(std::string("V")), TPuzzleLoad::NotPuzzleFile);
    // The solution of another layout: mended from the givens.
    image = good;
    const std::size_t solutionAt = 3 + 81 + 8 * 81;
    std::swap(image[solutionAt], image[solutionAt + 4]);
    if (image != good) {
        TSudokuFeld mended(0);
        TPuzzleLoad outcome = TPuzzleLoad::Ok;
        ASSERT_TRUE(mended.LoadFromFileImage(image, outcome));
        EXPECT_EQ(outcome, TPuzzleLoad::Repaired);
        EXPECT_TRUE(mended.Solution().SameValues(doc.Solution()));
    }
    ClearRandomSeed();
    fs::remove_all(dir);
}
