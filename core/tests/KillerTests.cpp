// SPDX-License-Identifier: GPL-3.0-or-later
// Killer-Sudoku: every level over several seeds gives a puzzle with one
// solution under the cages (checked by the plain counter, which reads a cage
// only as the cage of every cell and its sum), with valid cages, solved by
// the level's tiers and, from "Mittel" on, needing its level's tier and no
// givens; every solver step agrees with the solution; the counter agrees
// with the plain counter; layout texts and puzzle files keep the cages and
// refuse bad ones.
#include "LogicSolver.h"
#include "PlainCounter.h"
#include "Random.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"
#include "TechniqueGenerator.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace
{

#ifdef QRT_FEW_GENERATIONS
constexpr int Seeds = 2;
#else
constexpr int Seeds = 6;
#endif

// The cages checked here from CageOf and CageSum alone against a full grid:
// each in one piece of at most N cells, values distinct, the sum the grid's.
std::string CageFault(const TRules &rules, const TSudokuField &solution)
{
    const int n = rules.Size();
    for (int k = 0; k < rules.CageCount(); ++k) {
        std::vector<int> cells;
        int sum = 0;
        std::uint32_t seen = 0;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if (rules.CageOf(x, y) == k) {
                    cells.push_back(x * n + y);
                    const int v = solution.GetValue(x, y);
                    if (seen & (1u << v))
                        return "cage " + std::to_string(k) + " repeats " + std::to_string(v);
                    seen |= 1u << v;
                    sum += v;
                }
        if (cells.empty() || static_cast<int>(cells.size()) > n)
            return "cage " + std::to_string(k) + " has " + std::to_string(cells.size()) + " cells";
        if (sum != rules.CageSum(k))
            return "cage " + std::to_string(k) + " sum";
        std::vector<int> stack{cells[0]}, reached{cells[0]};
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            for (const int d : cells) {
                const bool side = (d / n == c / n && std::abs(d % n - c % n) == 1) ||
                                  (d % n == c % n && std::abs(d / n - c / n) == 1);
                if (side && std::find(reached.begin(), reached.end(), d) == reached.end()) {
                    reached.push_back(d);
                    stack.push_back(d);
                }
            }
        }
        if (reached.size() != cells.size())
            return "cage " + std::to_string(k) + " in pieces";
    }
    return {};
}

// Every step of a full solve (tier 6 included) agrees with the solution.
void ExpectSoundSteps(const TSudokuFeld &doc, const std::string &what)
{
    TLogicSolver solver(doc.Rules());
    const auto values = ValuesOf(doc.Givens());
    ASSERT_TRUE(solver.Load(values.data())) << what;
    TLogicStep step;
    while (solver.FindStep(ExtremeTier, step)) {
        for (int i = 0; i < step.PlacementCount; ++i) {
            const TCandidateRef &p = step.Placements[static_cast<std::size_t>(i)];
            ASSERT_EQ(doc.GetSolutionValue(p.X, p.Y), p.Value)
                << what << ": " << DescribeStep(doc.FSizeIndex, step);
        }
        for (int i = 0; i < step.EliminationCount; ++i) {
            const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(i)];
            ASSERT_NE(doc.GetSolutionValue(e.X, e.Y), e.Value)
                << what << ": " << DescribeStep(doc.FSizeIndex, step);
        }
        solver.Apply(step);
    }
    EXPECT_TRUE(solver.IsSolved()) << what;
}

// Cages as a magazine prints them: no single cell (its value would be a
// given in disguise), none of more than six; Small and Cages count on the
// cages of two to five cells and all of them (at least 80 % over a level's
// puzzles).
void ExpectPublishedCages(const TRules &rules, int level, const std::string &what, int &small,
                          int &cages)
{
    int singles = 0, large = 0;
    cages += rules.CageCount();
    for (int k = 0; k < rules.CageCount(); ++k) {
        const int size = rules.CageSize(k);
        singles += size == 1;
        small += size >= 2 && size <= 5;
        large += size > 6;
    }
    EXPECT_EQ(singles, 0) << what << " level " << level;
    EXPECT_EQ(large, 0) << what;
}

bool SolvedWithin(const TSudokuFeld &doc, int maxTier)
{
    TLogicSolver solver(doc.Rules());
    const auto values = ValuesOf(doc.Givens());
    return solver.Load(values.data()) && solver.Solve(maxTier).Solved;
}

// A killer of the level from a fixed seed.
TSudokuFeld Generated(int level, int seed, TTechniqueGeneration *info = nullptr)
{
    SetRandomSeed(static_cast<std::uint64_t>(seed * 31 + level * 1000));
    TSudokuFeld doc(0);
    EXPECT_EQ(doc.GenerateVariantByTechnique(TVariant::Killer, level, info), srSolved)
        << "level " << level << " seed " << seed;
    ClearRandomSeed();
    return doc;
}

} // namespace

TEST(Killer, EveryLevel9x9)
{
    for (int level = 0; level < LevelCount; ++level) {
        int small = 0, cages = 0;
        for (int seed = 1; seed <= Seeds; ++seed) {
            const std::string what =
                "level " + std::to_string(level) + " seed " + std::to_string(seed);
            const TSudokuFeld doc = Generated(level, seed);
            const TRules &rules = doc.Rules();
            ASSERT_EQ(rules.Variant(), TVariant::Killer) << what;
            EXPECT_EQ(CageFault(rules, doc.Solution()), "") << what;
            ExpectPublishedCages(rules, level, what, small, cages);
            EXPECT_EQ(PlainCount(rules, doc.Givens()), 1) << what;
            EXPECT_TRUE(SolvedWithin(doc, LevelTopTier(level))) << what;
            const int givens = doc.Givens().FilledCount();
            if (LevelLowTier(level) > 1) {
                EXPECT_FALSE(SolvedWithin(doc, LevelLowTier(level) - 1)) << what;
                EXPECT_EQ(givens, 0) << what;
            }
            if (level == 0) {
                EXPECT_GE(givens, KillerEasyGivens(0)) << what;
            }
            if (level == 1) {
                EXPECT_LT(givens, KillerEasyGivens(0)) << what;
            }
            const TRating rating = RateText(rules, doc.GetAsText());
            EXPECT_EQ(rating.Kind, TRating::TKind::Rated) << what;
            EXPECT_EQ(rating.Level, level) << what;
            ExpectSoundSteps(doc, what);
        }
        EXPECT_GE(small * 5, cages * 4) << "level " << level;
    }
}

// 12 x 12: the same generator; its cages are valid and every solver step
// agrees with the solution (the plain counter takes minutes there).
TEST(Killer, Steps12x12AreSound)
{
    for (const int level : {0, 2, 4}) {
#ifdef QRT_FEW_GENERATIONS
        if (level == 4)
            continue;
#endif
        SetRandomSeed(static_cast<std::uint64_t>(40 + level));
        TSudokuFeld doc(1);
        const std::string what = "12 x 12 level " + std::to_string(level);
        ASSERT_EQ(doc.GenerateVariantByTechnique(TVariant::Killer, level), srSolved) << what;
        ClearRandomSeed();
        EXPECT_EQ(CageFault(doc.Rules(), doc.Solution()), "") << what;
        EXPECT_EQ(RateText(doc.Rules(), doc.GetAsText()).Level, level) << what;
        ExpectSoundSteps(doc, what);
    }
}

// 12 x 12 and 16 x 16: the plain counter proves one solution, at 12 x 12 for
// every level, at 16 x 16 for the levels with givens (those without take it
// many minutes there); the cages are as published, and the program's
// counter finds the same solution.
TEST(Killer, PlainCounterProvesLargerKillers)
{
    struct TCase {
        TSizeIndex Size;
        int Level;
    };
    const TCase cases[] = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 0}, {2, 1}};
    for (const TCase &c : cases) {
#ifdef QRT_FEW_GENERATIONS
        // Half a minute of counting even in the optimised tree.
        if (c.Size == 1 && c.Level >= 2)
            continue;
#endif
        SetRandomSeed(static_cast<std::uint64_t>(70 + c.Size * 10 + c.Level));
        TSudokuFeld doc(c.Size);
        const std::string what = SizeNames[c.Size] + " level " + std::to_string(c.Level);
        ASSERT_EQ(doc.GenerateVariantByTechnique(TVariant::Killer, c.Level), srSolved) << what;
        ClearRandomSeed();
        EXPECT_EQ(CageFault(doc.Rules(), doc.Solution()), "") << what;
        int small = 0, cages = 0;
        ExpectPublishedCages(doc.Rules(), c.Level, what, small, cages);
        EXPECT_GE(small * 5, cages * 4) << what;
        EXPECT_EQ(PlainCount(doc.Rules(), doc.Givens()), 1) << what;
        // The program's counter agrees and finds the same solution.
        TSolutionCounter counter(doc.Rules());
        ASSERT_EQ(counter.Count(doc.Givens()), unOne) << what;
        for (int x = 0; x < doc.FSize; ++x)
            for (int y = 0; y < doc.FSize; ++y)
                ASSERT_EQ(counter.FirstValue(x, y), doc.GetSolutionValue(x, y)) << what;
    }
}

// The counter decides uniqueness under cages as the plain counter does: on
// random layouts with none, a few or many givens, and with a sum broken.
TEST(Killer, CounterAgreesWithPlainCounter)
{
    SetRandomSeed(5);
    int seen[3] = {};
    for (int round = 0; round < 60; ++round) {
        TSudokuFeld full(0);
        full.SetValue(Random(9), Random(9), 1 + Random(9));
        ASSERT_EQ(full.CountSolutions(), srSolved);
        std::array<std::int8_t, MaxSize * MaxSize> grid{};
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                grid[static_cast<std::size_t>(x * MaxSize + y)] =
                    static_cast<std::int8_t>(full.GetSolutionValue(x, y));
        TRules rules = RandomKiller(0, grid.data(), 1000u + static_cast<unsigned>(round));
        if (round % 5 == 4) {
            // One sum one too high: no completion, unless another one fits.
            std::string text = rules.LayoutText();
            std::string reason;
            const std::size_t slash = text.find('/');
            const std::size_t comma = text.find(',', slash);
            const int sum = std::stoi(text.substr(slash + 1, comma - slash - 1));
            text = text.substr(0, slash + 1) + std::to_string(sum + 1) + text.substr(comma);
            if (!TRules::FromLayoutText(0, text, rules, reason))
                continue;
        }
        TSudokuField givens = full.Solution();
        givens.SetRules(std::make_shared<const TRules>(rules));
        const int keep = round % 3 == 0 ? 0 : round % 3 == 1 ? 4 : 30;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if (Random(81) >= keep)
                    givens.SetValue(x, y, 0);
        const int plain = PlainCount(rules, givens, 300000);
        if (plain < 0)
            continue;
        TSolutionCounter counter(rules);
        const TUniqueness count = counter.Count(givens);
        ASSERT_NE(count, unUnknown);
        EXPECT_EQ(static_cast<int>(count), plain) << rules.LayoutText();
        ++seen[plain];
        if (count != unNone) {
            // The first completion keeps the cages.
            std::array<std::int8_t, MaxSize * MaxSize> first{};
            for (int x = 0; x < 9; ++x)
                for (int y = 0; y < 9; ++y)
                    first[static_cast<std::size_t>(x * MaxSize + y)] =
                        static_cast<std::int8_t>(counter.FirstValue(x, y));
            EXPECT_TRUE(rules.IsSolutionGrid(first.data()));
        }
    }
    ClearRandomSeed();
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST(Killer, LayoutTextRoundTrip)
{
    const TSudokuFeld doc = Generated(2, 1);
    const std::string text = doc.Rules().LayoutText();
    ASSERT_EQ(text.substr(0, 2), "k:");
    TRules back;
    std::string reason;
    ASSERT_TRUE(TRules::FromLayoutText(0, text, back, reason)) << reason;
    EXPECT_TRUE(back == doc.Rules());
    EXPECT_EQ(back.LayoutText(), text);
    // A cage's label cell: its topmost cell, of those the leftmost.
    for (int k = 0; k < back.CageCount(); ++k) {
        TCageCells cells{};
        const int count = back.CageCells(k, cells);
        ASSERT_GT(count, 0);
        int best = cells[0];
        for (int i = 0; i < count; ++i) {
            const int c = cells[static_cast<std::size_t>(i)];
            if (c % MaxSize < best % MaxSize ||
                (c % MaxSize == best % MaxSize && c / MaxSize < best / MaxSize))
                best = c;
        }
        EXPECT_EQ(back.CageLabelCell(k), best);
        EXPECT_EQ(back.CageSize(k), count);
    }
    EXPECT_NE(back, TRules(0));
}

TEST(Killer, BadLayoutTexts)
{
    // Nine rows of nine single cells: cage I in cell I (column by column).
    const auto singles = [](const std::string &sums) {
        std::string text = "k:";
        for (int i = 1; i <= 81; ++i)
            text += (i > 1 ? "," : "") + std::to_string(i);
        return text + "/" + sums;
    };
    std::string nineSums;
    for (int i = 0; i < 81; ++i)
        nineSums += (i > 0 ? "," : "") + std::string("5");
    TRules rules;
    std::string reason;
    ASSERT_TRUE(TRules::FromLayoutText(0, singles(nineSums), rules, reason)) << reason;
    EXPECT_EQ(rules.CageCount(), 81);

    // Cells 1 and 2 (column 1, rows 1 and 2) in cage 1, the rest single.
    std::string pair = "k:1,1";
    for (int i = 3; i <= 81; ++i)
        pair += "," + std::to_string(i - 1);
    const std::string pairSums = nineSums.substr(2); // 80 sums
    struct TCase {
        std::string Text;
        std::string Expected; // a part of the German reason
    };
    const TCase cases[] = {
        {"k:1,2/3", "Felder statt 81"},
        {"k:1,2", "fehlt \"/\""},
        {"k:" + singles(nineSums).substr(2, 10), "fehlt"},
        {singles(nineSums.substr(2)), "81 Käfige, aber 80 Summen"},
        {singles(nineSums + ",5"), "81 Käfige, aber 82 Summen"},
        {singles("x" + nineSums.substr(1)), "keine Summe"},
        {"k:a" + singles(nineSums).substr(3), "keine Käfignummer"},
        {"k:0" + singles(nineSums).substr(3), "nicht zwischen 1 und 81"},
        {singles("10" + nineSums.substr(1)), "kann nicht die Summe 10"},
        {pair + "/2" + pairSums.substr(1), "kann nicht die Summe 2"},
        {pair + "/18" + pairSums.substr(1), "kann nicht die Summe 18"},
        // Cage 1 also in the last cell: not in one piece.
        {"k:1,1" + pair.substr(5, pair.rfind(',') - 5) + ",1/" + pairSums.substr(2),
         "nicht zusammenhängend"},
        // Cage 2 numbered nowhere.
        {[&] {
             std::string t = "k:1,1";
             for (int i = 3; i <= 81; ++i)
                 t += "," + std::to_string(i);
             return t + "/" + nineSums;
         }(),
         "Käfig 2 hat kein Feld"},
        // Ten cells in one cage: column 1 and the top of column 2.
        {[&] {
             std::string t = "k:";
             for (int i = 1; i <= 81; ++i)
                 t += (i > 1 ? "," : "") + std::to_string(i <= 10 ? 1 : i - 9);
             std::string sums = "45";
             for (int i = 11; i <= 81; ++i)
                 sums += ",5";
             return t + "/" + sums;
         }(),
         "mehr als 9"},
        {"q:1", "Unbekannte Form"},
    };
    for (const TCase &c : cases) {
        reason.clear();
        EXPECT_FALSE(TRules::FromLayoutText(0, c.Text, rules, reason)) << c.Text;
        EXPECT_NE(reason.find(c.Expected), std::string::npos)
            << c.Text.substr(0, 40) << " → " << reason;
    }
}

TEST(Killer, FileRoundTripAndDamagedCages)
{
    const TSudokuFeld doc = Generated(3, 2);
    const fs::path dir = fs::temp_directory_path() / "qrt-killer-file";
    fs::create_directories(dir);
    const std::string file = (dir / "k.qrt").string();
    ASSERT_TRUE(doc.SaveToFile(file));
    std::ifstream in(file, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int cages = doc.Rules().CageCount();
    ASSERT_EQ(good.size(), 3u + 81 + 2 + static_cast<std::size_t>(cages) + 16 * 81);
    EXPECT_EQ(good[0], 'V');
    EXPECT_EQ(good[2], 3);
    {
        TSudokuFeld back(0);
        TPuzzleLoad outcome = TPuzzleLoad::NotFound;
        ASSERT_TRUE(back.LoadFromFileImage(good, outcome));
        EXPECT_EQ(outcome, TPuzzleLoad::Ok);
        EXPECT_TRUE(back.Rules() == doc.Rules());
        EXPECT_TRUE(back.Solution().SameValues(doc.Solution()));
        ASSERT_TRUE(back.SaveToFile(file));
        std::ifstream again(file, std::ios::binary);
        EXPECT_EQ(
            std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
            good);
    }
    const auto outcomeOf = [](const std::string &image) {
        TSudokuFeld target(1);
        TPuzzleLoad outcome = TPuzzleLoad::Ok;
        EXPECT_FALSE(target.LoadFromFileImage(image, outcome));
        EXPECT_EQ(target.FSizeIndex, 1); // untouched
        return outcome;
    };
    const std::size_t countAt = 3 + 81, sumsAt = countAt + 2;
    struct TDamage {
        const char *What;
        std::size_t At;
        int Byte;
        TPuzzleLoad Expected;
    };
    // The first cell's cage moved to the last cage: two cages in pieces or
    // the first cage empty; a cage number beyond the count; a sum no cage
    // can reach; a count that leaves the length wrong.
    const TDamage damages[] = {
        {"cage beyond", 3, cages, TPuzzleLoad::BadCages},
        {"cell moved", 3, cages - 1, TPuzzleLoad::BadCages},
        {"sum zero", sumsAt, 0, TPuzzleLoad::BadCages},
        {"sum 200", sumsAt + 1, 200, TPuzzleLoad::BadCages},
        {"count", countAt, cages + 1, TPuzzleLoad::NotPuzzleFile},
    };
    for (const TDamage &d : damages) {
        std::string image = good;
        image[d.At] = static_cast<char>(d.Byte);
        EXPECT_EQ(outcomeOf(image), d.Expected) << d.What;
    }
    // Cages that hold together but whose sums the givens and the solution
    // do not make: the solution is looked for afresh, and there is none.
    std::string image = good;
    image[sumsAt] = static_cast<char>(image[sumsAt] == 3 ? 4 : 3);
    const TPuzzleLoad changed = ClassifyPuzzleFileImage(image);
    EXPECT_TRUE(changed == TPuzzleLoad::NotPuzzleFile || changed == TPuzzleLoad::BadCages ||
                changed == TPuzzleLoad::Repaired);
    EXPECT_NE(PuzzleLoadProblem(TPuzzleLoad::BadCages).find("Käfig"), std::string::npos);
    fs::remove_all(dir);
}

// The sentences of the cage techniques, and each technique is found on
// some generated killer.
TEST(Killer, TechniquesAndSentences)
{
    std::map<TTechnique, std::string> sentences;
    for (int seed = 1; seed <= 3 * Seeds; ++seed)
        for (int level = 2; level < LevelCount; ++level) {
            const TSudokuFeld doc = Generated(level, seed + 100);
            TLogicSolver solver(doc.Rules());
            const auto values = ValuesOf(doc.Givens());
            ASSERT_TRUE(solver.Load(values.data()));
            TLogicStep step;
            while (solver.FindStep(MaxTier, step)) {
                if (TierOf(step.Technique) >= 1 && !sentences.count(step.Technique))
                    sentences[step.Technique] = DescribeStep(0, step);
                solver.Apply(step);
            }
        }
    const std::pair<TTechnique, const char *> expected[] = {
        {TTechnique::CageCombination, "Summenkombination: Der Käfig "},
        {TTechnique::HouseTotal, "Regel der 45: Die Summe in "},
        {TTechnique::HouseCageIntersection, "Einheit-Käfig-Interaktion: In "},
    };
    for (const auto &[technique, start] : expected) {
        ASSERT_TRUE(sentences.count(technique)) << TechniqueKey(technique);
        EXPECT_EQ(sentences[technique].rfind(start, 0), 0u) << sentences[technique];
    }
    for (const auto &[technique, sentence] : sentences)
        std::cout << TechniqueKey(technique) << ": " << sentence << "\n";
}

// The examples of the technique table (ours): the killer that
// "qrt1-cli generate 9 LEVEL --variant killer --seed SEED" prints needs the
// technique in its easiest-first solve.
TEST(Killer, ExamplesOfTheTechniqueTable)
{
    struct TExample {
        TTechnique Technique;
        int Level;
        int Seed;
    };
    const TExample examples[] = {
        {TTechnique::CageCombination, 2, 1},      {TTechnique::HouseCageIntersection, 2, 1},
        {TTechnique::CageHouseInteraction, 2, 1}, {TTechnique::HouseTotal, 2, 1},
        {TTechnique::CageSubset, 4, 63},          {TTechnique::HouseTotalRuns, 3, 1},
    };
    for (const TExample &e : examples) {
        SetRandomSeed(static_cast<std::uint64_t>(e.Seed));
        TSudokuFeld doc(0);
        ASSERT_EQ(doc.GenerateVariantByTechnique(TVariant::Killer, e.Level), srSolved);
        ClearRandomSeed();
        TLogicSolver solver(doc.Rules());
        const auto values = ValuesOf(doc.Givens());
        ASSERT_TRUE(solver.Load(values.data()));
        EXPECT_GT(solver.Solve(MaxTier).Counts[static_cast<std::size_t>(e.Technique)], 0)
            << TechniqueKey(e.Technique);
    }
}

// The cages' techniques follow the classic ones, in tier order.
TEST(Killer, TechniqueKeysAndTiers)
{
    int previousTier = 1;
    for (int t = ClassicTechniqueCount; t < TechniqueCount; ++t) {
        const auto technique = static_cast<TTechnique>(t);
        EXPECT_GE(TierOf(technique), previousTier);
        previousTier = TierOf(technique);
        EXPECT_STRNE(TechniqueKey(technique), "");
    }
    EXPECT_EQ(TierOf(TTechnique::CageCombination), 1);
    EXPECT_EQ(TierOf(TTechnique::HouseTotal), 2);
    EXPECT_EQ(TierOf(TTechnique::CageHouseInteraction), 2);
    EXPECT_EQ(TierOf(TTechnique::CageSubset), 4);
    EXPECT_EQ(TierOf(TTechnique::HouseTotalRuns), 4);
    EXPECT_STREQ(TechniqueName(TTechnique::HouseTotal), "Regel der 45");
}

// The example of the combinations: a cage of two cells with the sum 17 can
// only hold 8 and 9 (constructed here).
TEST(Killer, CombinationOfSeventeen)
{
    // Columns 1 and 2 of row 1 (cells 0 and 9) form cage 1 with the sum 17;
    // every other cell is a cage of its own, its value given by its sum.
    std::string text = "k:1";
    std::string sums = "17";
    for (int c = 1; c < 81; ++c) {
        if (c == 9) {
            text += ",1";
            continue;
        }
        const int k = c < 9 ? c + 1 : c;
        text += "," + std::to_string(k);
        sums += ",5";
    }
    TRules rules;
    std::string reason;
    ASSERT_TRUE(TRules::FromLayoutText(0, text + "/" + sums, rules, reason)) << reason;
    TLogicSolver solver(rules);
    std::array<std::uint8_t, 81> empty{};
    ASSERT_TRUE(solver.Load(empty.data()));
    TLogicStep step;
    ASSERT_TRUE(solver.FindTechnique(TTechnique::CageCombination, step));
    const std::string sentence = DescribeStep(0, step);
    EXPECT_EQ(sentence.rfind("Summenkombination: Der Käfig 17 aus zwei Feldern kann nur 8 und 9 "
                             "enthalten.",
                             0),
              0u)
        << sentence;
    EXPECT_EQ(step.EliminationCount, 14);
}

TEST(Killer, GivensThatBreakACageAreNamed)
{
    // One cage of three cells across two boxes, (2,0), (3,0) and (3,1),
    // that share no house; every other cell a cage of its own.
    auto rulesWithSum = [](int sum) {
        std::string text = "k:";
        std::string sums = std::to_string(sum);
        for (int c = 0, k = 1; c < 81; ++c) {
            if (c > 0)
                text += ',';
            if (c == 18 || c == 27 || c == 28) {
                text += '1';
                continue;
            }
            text += std::to_string(++k);
            sums += ",5";
        }
        TRules rules;
        std::string reason;
        EXPECT_TRUE(TRules::FromLayoutText(0, text + "/" + sums, rules, reason)) << reason;
        return rules;
    };
    struct TCase {
        int Sum;
        int A, B, C; // values of (2,0), (3,0), (3,1); 0 = empty
        TGridFault::TKind Kind;
        const char *Text;
    } const cases[] = {
        {20, 4, 0, 4, TGridFault::TKind::Repeated,
         "Die 4 steht zweimal in dem Käfig 20 (Z1S3 und Z2S4)."},
        {10, 9, 8, 0, TGridFault::TKind::CageSum,
         "Die Werte im Käfig 10 ab Z1S3 ergeben 17, schon mehr als seine Summe."},
        {10, 1, 2, 3, TGridFault::TKind::CageSum,
         "Die Werte im Käfig 10 ab Z1S3 ergeben 6 statt 10."},
        {10, 1, 2, 7, TGridFault::TKind::None, ""},
        {10, 9, 0, 0, TGridFault::TKind::None, ""},
    };
    for (const TCase &c : cases) {
        const TRules rules = rulesWithSum(c.Sum);
        std::array<std::uint8_t, 81> values{};
        values[2 * 9 + 0] = static_cast<std::uint8_t>(c.A);
        values[3 * 9 + 0] = static_cast<std::uint8_t>(c.B);
        values[3 * 9 + 1] = static_cast<std::uint8_t>(c.C);
        const TGridFault fault = FindGridFault(rules, values.data());
        EXPECT_EQ(fault.Kind, c.Kind) << c.Text;
        EXPECT_EQ(DescribeGridFault(0, fault), c.Text);
        // Such givens are no puzzle at all.
        EXPECT_EQ(RateValues(rules, values.data()).Kind == TRating::TKind::Invalid,
                  fault.BreaksRules())
            << c.Text;
    }
}
