// SPDX-License-Identifier: GPL-3.0-or-later
// The game on a variant board without a window: input refused under the
// diagonals and irregular blocks, the check of an own puzzle and of a full
// board under the rules, notes, highlighting, the hint (a Killer-Sudoku's
// too), undo and the screen reader's names of block, diagonal and cage.
#include "Game.h"
#include "GameRules.h"
#include "GameTestSupport.h"
#include "Random.h"
#include "SolutionCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// A variant puzzle of a level by technique under Rules, from a fixed seed.
std::unique_ptr<TSudokuFeld> VariantPuzzle(const TRules &rules, int level, std::uint64_t seed)
{
    SetRandomSeed(seed);
    auto doc = std::make_unique<TSudokuFeld>(rules.SizeIndex());
    doc->SetRules(rules);
    EXPECT_EQ(doc->GenerateByTechnique(level), srSolved);
    EXPECT_EQ(doc->Rules(), rules);
    ClearRandomSeed();
    return doc;
}

// Two cells of one irregular block that share no row, column or box.
bool CellsOnlyInOneBlock(const TRules &rules, int &x1, int &y1, int &x2, int &y2)
{
    const TRules classic(rules.SizeIndex());
    const int n = rules.Size();
    for (x1 = 0; x1 < n; ++x1)
        for (y1 = 0; y1 < n; ++y1)
            for (x2 = 0; x2 < n; ++x2)
                for (y2 = 0; y2 < n; ++y2)
                    if (rules.BlockOf(x1, y1) == rules.BlockOf(x2, y2) &&
                        !classic.SeeEachOther(x1, y1, x2, y2) && (x1 != x2 || y1 != y2))
                        return true;
    return false;
}

class VariantGameTest : public ::testing::Test
{
  protected:
    VariantGameTest()
    {
        Game.NowMs = [this] { return Now; };
        QObject::connect(&Game, &TGame::ValueRefused, [this] { ++Refusals; });
    }
    TGame Game;
    std::int64_t Now = 1000;
    int Refusals = 0;
};

} // namespace

TEST_F(VariantGameTest, InputRefusesAValueItsRulesForbid)
{
    // (0, 0) and (4, 4) share nothing but the main diagonal.
    Game.BeginInput(TRules::XSudoku(0));
    Game.ValueKey(0, 0, '5');
    Game.ValueKey(4, 4, '5');
    EXPECT_EQ(Game.Sudoku().GetValue(4, 4), 0);
    EXPECT_EQ(Refusals, 1);
    Game.ValueKey(6, 2, '5'); // the anti-diagonal held no 5
    EXPECT_EQ(Game.Sudoku().GetValue(6, 2), 5);
    Game.ValueKey(4, 4, '5'); // now both diagonals do
    EXPECT_EQ(Refusals, 2);

    // A classic board takes the same values.
    Game.BeginInput(TSizeIndex(0));
    Game.ValueKey(0, 0, '5');
    Game.ValueKey(4, 4, '5');
    EXPECT_EQ(Game.Sudoku().GetValue(4, 4), 5);

    const TRules jigsaw = RandomJigsaw(0, 7);
    int x1, y1, x2, y2;
    ASSERT_TRUE(CellsOnlyInOneBlock(jigsaw, x1, y1, x2, y2));
    Game.BeginInput(jigsaw);
    EXPECT_EQ(Game.Sudoku().Rules(), jigsaw);
    Game.ValueKey(x1, y1, '3');
    Game.ValueKey(x2, y2, '3');
    EXPECT_EQ(Game.Sudoku().GetValue(x2, y2), 0);
    EXPECT_EQ(Refusals, 3);
}

TEST_F(VariantGameTest, OwnPuzzleIsCheckedUnderItsRules)
{
    for (const TRules &rules : {TRules::XSudoku(0), RandomJigsaw(0, 11)}) {
        SCOPED_TRACE(rules.LayoutText());
        const auto made = VariantPuzzle(rules, 1, 5);
        Game.BeginInput(rules);
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if (made->IsGiven(x, y))
                    Game.ValueKey(x, y, static_cast<char>('0' + made->Givens().GetValue(x, y)));
        const auto before = Game.InputBackup();
        ASSERT_EQ(Game.CheckInput(), srSolved);
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                EXPECT_EQ(Game.Sudoku().GetSolutionValue(x, y), made->GetSolutionValue(x, y));
        Game.FinishInput(true, before);
        EXPECT_FALSE(Game.InputMode());
        EXPECT_EQ(Game.Sudoku().Rules(), rules);
    }
    // Givens that break only the diagonal (typed on a classic board, then
    // read by the X rules) have no solution.
    Game.BeginInput(TSizeIndex(0));
    Game.ValueKey(0, 0, '5');
    Game.ValueKey(8, 8, '5');
    auto doc = std::make_unique<TSudokuFeld>(Game.Sudoku());
    doc->SetRules(TRules::XSudoku(0));
    doc->TakeCurrentAsGivens();
    EXPECT_FALSE(doc->Givens().IsConsistent());
    EXPECT_EQ(CountToTwo(doc->Rules(), doc->Givens()), unNone);
}

TEST_F(VariantGameTest, AFullBoardIsRightOnlyUnderItsRules)
{
    // The solved grid of the tests repeats values on its main diagonal.
    auto doc = Puzzle({});
    EXPECT_TRUE(TGame::IsCorrectlyFilled(*doc));
    doc->SetRules(TRules::XSudoku(0));
    EXPECT_FALSE(TGame::IsCorrectlyFilled(*doc));

    // A generated X-Sudoku typed to its end is won.
    Game.NewGame(VariantPuzzle(TRules::XSudoku(0), 0, 3), 0, {2, true});
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (Game.Sudoku().GetValue(x, y) == 0)
                Game.ValueKey(x, y, static_cast<char>('0' + Game.Sudoku().GetSolutionValue(x, y)));
    EXPECT_EQ(Game.CheckCompletion(), TGame::cpSolved);
}

TEST_F(VariantGameTest, NotesHighlightingAndUndoFollowTheRules)
{
    for (const TRules &rules : {TRules::XSudoku(0), RandomJigsaw(0, 3)}) {
        SCOPED_TRACE(rules.LayoutText());
        Game.NewGame(VariantPuzzle(rules, 2, 9), 0, {1, true});
        ASSERT_TRUE(Game.FillNotes());
        const TSudokuFeld &doc = Game.Sudoku();
        // Every note is a value no cell that sees it holds, and every other
        // value is held by one.
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                if (doc.GetValue(x, y) != 0)
                    continue;
                std::uint32_t seen = 0;
                for (int cx = 0; cx < 9; ++cx)
                    for (int cy = 0; cy < 9; ++cy)
                        if (rules.SeeEachOther(x, y, cx, cy))
                            seen |= 1u << doc.GetValue(cx, cy);
                EXPECT_EQ(doc.GetNotes(x, y), 0x3FEu & ~seen) << x << "," << y;
                // The solution value is always among them.
                EXPECT_TRUE((doc.GetNotes(x, y) >> doc.GetSolutionValue(x, y)) & 1u);
            }
        // The selection's area is every cell that sees it.
        const THighlight h = HighlightFor(doc, 4, 4);
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                EXPECT_EQ(h.Area[CellIndex(x, y)], rules.SeeEachOther(4, 4, x, y)) << x << "," << y;
        // Undo brings the board back under the same rules.
        Game.Undo();
        EXPECT_EQ(Game.Sudoku().Rules(), rules);
        EXPECT_FALSE(Game.Sudoku().HasNotes());
    }
}

TEST_F(VariantGameTest, HintsPlaceOnlySolutionValues)
{
    for (const TRules &rules : {TRules::XSudoku(0), RandomJigsaw(0, 21)}) {
        SCOPED_TRACE(rules.LayoutText());
        Game.NewGame(VariantPuzzle(rules, 3, 13), 0, {1, true});
        int placed = 0;
        // Each request shows a step or carries the shown one out; every step
        // is sound against the one solution.
        for (int guard = 0; guard < 2000 && !Game.Sudoku().Current().IsFull(); ++guard) {
            RequestFull(Game);
            const THint *hint = Game.ShownHint();
            if (!hint)
                continue;
            if (hint->Kind != THint::TKind::Step)
                break;
            const TLogicStep &step = hint->Step;
            for (int i = 0; i < step.PlacementCount; ++i) {
                const TCandidateRef p = step.Placements[std::size_t(i)];
                EXPECT_EQ(p.Value, Game.Sudoku().GetSolutionValue(p.X, p.Y)) << hint->Text;
                ++placed;
            }
            for (int i = 0; i < step.EliminationCount; ++i) {
                const TCandidateRef e = step.Eliminations[std::size_t(i)];
                EXPECT_NE(e.Value, Game.Sudoku().GetSolutionValue(e.X, e.Y)) << hint->Text;
            }
        }
        EXPECT_TRUE(Game.Sudoku().Current().IsFull());
        EXPECT_GT(placed, 0);
    }
    // A hint that rests on a block or a diagonal names it as a player would.
    for (const auto &[rules, kind, word] :
         {std::tuple{RandomJigsaw(0, 21), TUnitKind::Box, "Block"},
          std::tuple{TRules::XSudoku(0), TUnitKind::Diagonal, "diagonale"}}) {
        Game.NewGame(VariantPuzzle(rules, 2, 17), 0, {2, true});
        bool named = false;
        for (int guard = 0; guard < 200 && !named && !Game.Sudoku().Current().IsFull(); ++guard) {
            RequestFull(Game);
            const THint *hint = Game.ShownHint();
            if (hint->Kind != THint::TKind::Step)
                break;
            for (int u = 0; u < hint->Step.UnitCount; ++u)
                if (hint->Step.Units[std::size_t(u)].Kind == kind) {
                    EXPECT_NE(hint->Text.find(word), std::string::npos) << hint->Text;
                    named = true;
                }
            RequestFull(Game);
        }
        EXPECT_TRUE(named) << word;
    }
}

TEST_F(VariantGameTest, KillerHintsAreSoundAndNameTheirCages)
{
    SetRandomSeed(29);
    auto doc = std::make_unique<TSudokuFeld>(0);
    ASSERT_EQ(doc->GenerateVariantByTechnique(TVariant::Killer, 3), srSolved);
    ClearRandomSeed();
    Game.NewGame(std::move(doc), 0, {3, true});
    int placed = 0;
    bool cageNamed = false;
    for (int guard = 0; guard < 4000 && !Game.Sudoku().Current().IsFull(); ++guard) {
        RequestFull(Game);
        const THint *hint = Game.ShownHint();
        if (!hint)
            continue;
        ASSERT_EQ(hint->Kind, THint::TKind::Step) << hint->Text;
        const TLogicStep &step = hint->Step;
        for (int i = 0; i < step.PlacementCount; ++i) {
            const TCandidateRef p = step.Placements[std::size_t(i)];
            EXPECT_EQ(p.Value, Game.Sudoku().GetSolutionValue(p.X, p.Y)) << hint->Text;
            ++placed;
        }
        for (int i = 0; i < step.EliminationCount; ++i) {
            const TCandidateRef e = step.Eliminations[std::size_t(i)];
            EXPECT_NE(e.Value, Game.Sudoku().GetSolutionValue(e.X, e.Y)) << hint->Text;
        }
        for (int u = 0; u < step.UnitCount; ++u)
            if (step.Units[std::size_t(u)].Kind == TUnitKind::Cage) {
                EXPECT_NE(hint->Text.find("Käfig"), std::string::npos) << hint->Text;
                // The cage's cells are marked on the board.
                EXPECT_TRUE(hint->Units.any());
                cageNamed = true;
            }
    }
    EXPECT_TRUE(Game.Sudoku().Current().IsFull());
    EXPECT_EQ(placed, 81);
    EXPECT_TRUE(cageNamed);
}

TEST(KillerRules, CagesLeaveValuesTheirSumsCanTake)
{
    // A 9 x 9 grid whose first column holds a cage of two cells with sum 3,
    // one of three with sum 24 and single cells; every other cell a cage of
    // its own.
    TSudokuFeld doc(0);
    std::string layout = "k:";
    std::vector<int> sums;
    // Column 0: cage 1 = (0,0),(0,1); cage 2 = (0,2),(0,3),(0,4).
    int next = 3;
    std::array<int, 81> cage{};
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            cage[std::size_t(x * 9 + y)] = x == 0 && y < 2 ? 1 : x == 0 && y < 5 ? 2 : next++;
    const int column[9] = {1, 2, 7, 8, 9, 3, 4, 5, 6};
    for (int i = 0; i < 81; ++i)
        layout += std::to_string(cage[std::size_t(i)]) + (i < 80 ? "," : "/");
    sums = {3, 24};
    for (int y = 5; y < 9; ++y)
        sums.push_back(column[y]);
    for (int x = 1; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            sums.push_back((y * 3 + y / 3 + x) % 9 + 1);
    for (std::size_t k = 0; k < sums.size(); ++k)
        layout += (k ? "," : "") + std::to_string(sums[k]);
    TRules rules(0);
    std::string reason;
    ASSERT_TRUE(TRules::FromLayoutText(0, layout, rules, reason)) << reason;
    doc.SetRules(rules);
    auto values = [&](int x, int y) {
        std::string text;
        const std::uint32_t set = AllowedValues(doc, x, y);
        for (int v = 1; v <= 9; ++v)
            if ((set >> v) & 1u)
                text += char('0' + v);
        return text;
    };
    EXPECT_EQ(values(0, 0), "12");
    EXPECT_EQ(values(0, 2), "789");
    EXPECT_EQ(values(0, 5), "3");
    doc.SetValue(0, 0, 2);
    EXPECT_EQ(values(0, 1), "1");
    // A cell's own value does not bar another one there.
    EXPECT_TRUE(CageAllows(doc, 0, 0, 1));
    doc.SetValue(0, 2, 9);
    EXPECT_EQ(values(0, 3), "78");
    doc.SetValue(0, 3, 8);
    EXPECT_EQ(values(0, 4), "7");
    EXPECT_FALSE(CageAllows(doc, 0, 4, 9));
    EXPECT_TRUE(CageAllows(doc, 0, 4, 7));
    // Without cages the houses decide alone.
    TSudokuFeld classic(0);
    EXPECT_TRUE(CageAllows(classic, 0, 0, 5));
    EXPECT_EQ(AllowedValues(classic, 0, 0), 0x3FEu);
}

TEST(VariantRules, PlaceTextsForScreenReaders)
{
    const TRules x = TRules::XSudoku(0);
    EXPECT_EQ(RulePlaceText(x, 0, 0), "Hauptdiagonale");
    EXPECT_EQ(RulePlaceText(x, 8, 0), "Nebendiagonale");
    EXPECT_EQ(RulePlaceText(x, 4, 4), "beide Diagonalen");
    EXPECT_EQ(RulePlaceText(x, 1, 0), "");
    EXPECT_EQ(RulePlaceText(TRules(0), 0, 0), "");
    const TRules j = RandomJigsaw(1, 5);
    EXPECT_EQ(RulePlaceText(j, 3, 2), "Block " + std::to_string(j.BlockOf(3, 2) + 1));
    EXPECT_EQ(VariantCaption(j), "Puzzle-Sudoku");
    EXPECT_EQ(VariantCaption(TRules(2)), "");
}
