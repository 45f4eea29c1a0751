// SPDX-License-Identifier: GPL-3.0-or-later
// Help at the board without a window: the hint (what it names, carrying it
// out, undo, a wrong value first, the texts when there is no step), the
// highlighting sets, "Notizen ausfüllen" and the pause of the clock.
#include "Hint.h"
#include "Game.h"
#include "GameTestSupport.h"
#include "SolutionPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::unique_ptr<TSudokuFeld> FromText(TSizeIndex size, const std::string &text)
{
    return std::make_unique<TSudokuFeld>(TSudokuFeld::CreateFromText(size, text));
}

// The document stream: values, givens, solution and notes.
std::string Stream(const TSudokuFeld &doc)
{
    std::ostringstream out(std::ios::binary);
    doc.SaveToStream(out);
    return std::move(out).str();
}

std::vector<std::string> ReadLines(const std::string &name)
{
    std::ifstream in(std::string(QRT_TEST_PUZZLE_DATA) + "/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

// A puzzle of the public sets by size: 9 x 9 from the easy set, 12 x 12 and
// 16 x 16 from the basic ones.
std::string SetPuzzle(TSizeIndex size)
{
    const char *files[] = {"9x9-easy50.txt", "12x12-solo-basic.txt", "16x16-solo-basic.txt"};
    const auto lines = ReadLines(files[size]);
    return lines.empty() ? std::string() : lines.front();
}

class HintTest : public ::testing::Test
{
  protected:
    HintTest()
    {
        Game.NowMs = [this] { return Now; };
    }

    const THint &Hint()
    {
        EXPECT_EQ(RequestFull(Game), TGame::THintResult::Shown);
        const THint *hint = Game.ShownHint();
        EXPECT_NE(hint, nullptr);
        return *hint;
    }

    TGame Game;
    std::int64_t Now = 1000;
};
} // namespace

TEST_F(HintTest, AStepNamesItsTechniqueAndCellsAndASecondRequestCarriesItOut)
{
    // One empty cell: the last one of its row, column and box.
    Game.NewGame(Puzzle({{4, 4}}), 0);
    const THint &hint = Hint();
    ASSERT_EQ(hint.Kind, THint::TKind::Step);
    EXPECT_EQ(hint.Step.Technique, TTechnique::FullHouse);
    EXPECT_EQ(hint.Text.rfind(TechniqueName(TTechnique::FullHouse), 0), 0u) << hint.Text;
    EXPECT_NE(hint.Text.find(std::to_string(Solved(4, 4))), std::string::npos) << hint.Text;
    EXPECT_TRUE(hint.Targets[CellIndex(4, 4)]);
    EXPECT_EQ(hint.Targets.count(), 1u);
    EXPECT_GE(hint.Units.count(), 9u); // the unit it rests on
    EXPECT_TRUE(hint.Names(4, 4));
    EXPECT_FALSE(Game.Modified());

    // The second request places the value as one step of the history.
    EXPECT_EQ(RequestFull(Game), TGame::THintResult::CarriedOut);
    EXPECT_EQ(Game.Sudoku().GetValue(4, 4), Solved(4, 4));
    EXPECT_EQ(Game.ShownHint(), nullptr);
    EXPECT_EQ(Game.UndoList().SnapshotCount(), 1);
    EXPECT_TRUE(Game.Modified());
    EXPECT_EQ(Game.CheckCompletion(), TGame::cpSolved);
    Game.Undo();
    EXPECT_EQ(Game.Sudoku().GetValue(4, 4), 0);
}

// The hint comes in three requests: the technique and its house, then the
// cells and the sentence, then the step carried out.
TEST_F(HintTest, TheFirstRequestNamesTechniqueAndHouseTheSecondTheCellsTheThirdCarriesItOut)
{
    // One empty cell: the last one of its row, column and box (box 5).
    Game.NewGame(Puzzle({{4, 4}}), 0);
    ASSERT_EQ(Game.RequestHint(), TGame::THintResult::Shown);
    ASSERT_EQ(Game.HintStage(), 1);
    const THint brief = *Game.ShownHint();
    EXPECT_EQ(brief.Kind, THint::TKind::Step);
    EXPECT_EQ(brief.Step.Technique, TTechnique::FullHouse);
    EXPECT_EQ(brief.Text.rfind("Es gibt ein letztes freies Feld in ", 0), 0u) << brief.Text;
    // Nothing that gives the answer away: no value, no cell of the pattern
    // and no target, only the house tinted.
    EXPECT_EQ(brief.Text.find(std::to_string(Solved(4, 4))), std::string::npos) << brief.Text;
    EXPECT_EQ(brief.Pattern.count(), 0u);
    EXPECT_EQ(brief.Targets.count(), 0u);
    EXPECT_EQ(brief.Step.PlacementCount + brief.Step.EliminationCount, 0);
    EXPECT_EQ(brief.Units.count(), 9u);
    EXPECT_TRUE(brief.Units[CellIndex(4, 4)]);
    EXPECT_TRUE(Game.UndoList().IsEmpty());

    ASSERT_EQ(Game.RequestHint(), TGame::THintResult::Shown);
    ASSERT_EQ(Game.HintStage(), 2);
    const THint full = *Game.ShownHint();
    EXPECT_EQ(full.Text.rfind(TechniqueName(TTechnique::FullHouse), 0), 0u) << full.Text;
    EXPECT_TRUE(full.Targets[CellIndex(4, 4)]);
    EXPECT_EQ(Game.Sudoku().GetValue(4, 4), 0);

    EXPECT_EQ(Game.RequestHint(), TGame::THintResult::CarriedOut);
    EXPECT_EQ(Game.Sudoku().GetValue(4, 4), Solved(4, 4));
    EXPECT_EQ(Game.HintStage(), 0);

    // A board changed after the first request starts again at the first.
    Game.NewGame(Puzzle({{0, 0}, {4, 4}}), 0);
    Game.RequestHint();
    ASSERT_EQ(Game.HintStage(), 1);
    const bool first = Game.ShownHint()->Units[CellIndex(0, 0)];
    const int other = first ? 4 : 0;
    Game.ValueKey(other, other, static_cast<char>('0' + Solved(other, other)));
    EXPECT_EQ(Game.RequestHint(), TGame::THintResult::Shown);
    EXPECT_EQ(Game.HintStage(), 1);

    // A wrong value has no short form: named at once, cleared by the next.
    Game.NewGame(Puzzle({{0, 0}, {5, 7}}), 0);
    Game.ValueKey(5, 7, static_cast<char>('0' + Solved(5, 7) % 9 + 1));
    ASSERT_EQ(Game.RequestHint(), TGame::THintResult::Shown);
    EXPECT_EQ(Game.HintStage(), 2);
    EXPECT_EQ(Game.ShownHint()->Kind, THint::TKind::WrongValue);
    EXPECT_EQ(Game.RequestHint(), TGame::THintResult::CarriedOut);
    EXPECT_EQ(Game.Sudoku().GetValue(5, 7), 0);
}

// The short form names the house of the technique (or the fish's base
// lines, or for patterns without a house of their own the block of the
// first changed cell).
TEST(BriefHintTest, NamesTheHouseAsAPlayerReadsIt)
{
    const TRules rules(0);
    TLogicStep step;
    step.Technique = TTechnique::HiddenSingleBox;
    step.UnitCount = 1;
    step.Units[0] = {TUnitKind::Box, 4};
    EXPECT_EQ(DescribeStepBrief(rules, step), "Es gibt einen Versteckten Einer in Block 5.");
    step.Technique = TTechnique::XWing;
    step.UnitCount = 4;
    step.Units[0] = {TUnitKind::Row, 1};
    step.Units[1] = {TUnitKind::Row, 6};
    step.Units[2] = {TUnitKind::Column, 2};
    step.Units[3] = {TUnitKind::Column, 4};
    EXPECT_EQ(DescribeStepBrief(rules, step), "Es gibt einen X-Wing in den Zeilen 2 und 7.");
    step.Technique = TTechnique::XChain;
    step.UnitCount = 0;
    step.EliminationCount = 1;
    step.Eliminations[0] = {7, 1, 5};
    EXPECT_EQ(DescribeStepBrief(rules, step),
              "Es gibt eine X-Kette, die in Block 3 etwas streicht.");
    step.Technique = TTechnique::NakedSingle;
    step.EliminationCount = 0;
    step.PlacementCount = 1;
    step.Placements[0] = {0, 8, 3};
    EXPECT_EQ(DescribeStepBrief(rules, step), "Es gibt einen Nackten Einer in Block 7.");
}

TEST_F(HintTest, AChangedBoardOrAClearedHintIsNotCarriedOut)
{
    Game.NewGame(Puzzle({{0, 0}, {4, 4}}), 0);
    Hint();
    Game.ClearHint();
    EXPECT_EQ(RequestFull(Game), TGame::THintResult::Shown);
    // A value typed meanwhile: the next request looks at the board afresh.
    const THint hint = *Game.ShownHint();
    const int other = hint.Targets[CellIndex(0, 0)] ? 4 : 0;
    Game.ValueKey(other, other, static_cast<char>('0' + Solved(other, other)));
    EXPECT_EQ(RequestFull(Game), TGame::THintResult::Shown);
    EXPECT_EQ(Game.Sudoku().FilledCount(), 80);
    // Any change of the board takes the hint away at once, undo included.
    Game.Undo();
    EXPECT_EQ(Game.ShownHint(), nullptr);
    EXPECT_EQ(Game.Sudoku().FilledCount(), 79);
}

TEST_F(HintTest, AWrongValueIsNamedBeforeAnyStep)
{
    Game.NewGame(Puzzle({{0, 0}, {1, 0}, {5, 7}}), 0);
    const int wrong = Solved(5, 7) % 9 + 1;
    Game.ValueKey(5, 7, static_cast<char>('0' + wrong));
    const THint &hint = Hint();
    ASSERT_EQ(hint.Kind, THint::TKind::WrongValue);
    EXPECT_EQ(hint.WrongX, 5);
    EXPECT_EQ(hint.WrongY, 7);
    EXPECT_TRUE(hint.Targets[CellIndex(5, 7)]);
    EXPECT_NE(hint.Text.find("Zeile 8, Spalte 6"), std::string::npos) << hint.Text;
    EXPECT_NE(hint.Text.find(std::to_string(wrong)), std::string::npos) << hint.Text;
    // Carried out, the wrong value goes; one undo brings it back.
    const int snapshots = Game.UndoList().SnapshotCount();
    EXPECT_EQ(RequestFull(Game), TGame::THintResult::CarriedOut);
    EXPECT_EQ(Game.Sudoku().GetValue(5, 7), 0);
    EXPECT_EQ(Game.UndoList().SnapshotCount(), snapshots + 1);
    Game.Undo();
    EXPECT_EQ(Game.Sudoku().GetValue(5, 7), wrong);
}

TEST_F(HintTest, SentencesWriteValuesAsTheBoardShowsThem)
{
    // Solved(4, 4) is 9, the letter "I"; a wrong 1 is an "A".
    Game.NewGame(Puzzle({{4, 4}, {5, 7}}), 0);
    ASSERT_EQ(Solved(4, 4), 9);
    ASSERT_NE(Solved(5, 7), 1);
    Game.ValueKey(5, 7, '1');
    Game.SetLetters(true);
    EXPECT_EQ(Hint().Text, "Fehler: Die A in Zeile 8, Spalte 6 passt nicht zur Lösung.");
    Game.ClearHint();
    Game.Undo();
    const THint &hint = Hint();
    ASSERT_EQ(hint.Kind, THint::TKind::Step);
    EXPECT_NE(hint.Text.find("die I"), std::string::npos) << hint.Text;
    EXPECT_EQ(hint.Text.find('9'), std::string::npos) << hint.Text;
}

TEST_F(HintTest, TextsWhenThereIsNoStep)
{
    struct TCase {
        const char *Name;
        std::unique_ptr<TSudokuFeld> Doc;
        THint::TKind Kind;
        std::string Text;
    };
    // Two equal givens in the first column: no solution.
    std::string clash(81, '.');
    clash[0] = clash[1] = '5';
    TCase cases[] = {
        {"none", FromText(0, clash), THint::TKind::NoSolution,
         "Das Sudoku hat keine Lösung; ein logischer Tipp ist nicht möglich."},
        {"solved", Puzzle({}), THint::TKind::Solved, "Das Sudoku ist gelöst."},
    };
    for (TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Game.NewGame(std::move(c.Doc), 0);
        const THint &hint = Hint();
        EXPECT_EQ(hint.Kind, c.Kind);
        EXPECT_EQ(hint.Text, c.Text);
        EXPECT_FALSE(hint.CanCarryOut());
        // A second request shows the same again and changes nothing.
        EXPECT_EQ(RequestFull(Game), TGame::THintResult::Shown);
        EXPECT_TRUE(Game.UndoList().IsEmpty());
    }
    Game.BeginInput(0);
    EXPECT_EQ(Hint().Kind, THint::TKind::NotPlaying);
}

// Several solutions: a wrong value against the stored solution is named
// first; logic steps are consistent with the stored solution.
TEST_F(HintTest, SeveralSolutionsNameAWrongValueFirstAndStepsAgreeWithTheSolution)
{
    const auto lines = ReadLines("9x9-tdoku-multisolution.txt");
    ASSERT_FALSE(lines.empty());
    auto doc = FromText(0, lines[0]);
    ASSERT_TRUE(doc->Solution().IsFull());
    int wx = -1, wy = -1;
    for (int x = 0; x < 9 && wx < 0; ++x)
        for (int y = 0; y < 9 && wx < 0; ++y)
            if (doc->GetValue(x, y) == 0)
                wx = x, wy = y;
    const int right = doc->Solution().GetValue(wx, wy);
    doc->SetValue(wx, wy, right % 9 + 1);
    Game.NewGame(std::move(doc), 0);
    EXPECT_EQ(Hint().Kind, THint::TKind::WrongValue);
    RequestFull(Game); // takes the wrong value out
    // Every other request shows a hint, the next carries it out.
    for (int i = 0; i < 400; ++i) {
        if (RequestFull(Game) != TGame::THintResult::Shown)
            continue;
        const THint *hint = Game.ShownHint();
        ASSERT_NE(hint, nullptr);
        if (!hint->CanCarryOut())
            break;
        const TLogicStep &step = hint->Step;
        EXPECT_NE(step.Technique, TTechnique::UniqueRectangle1);
        EXPECT_NE(step.Technique, TTechnique::UniqueRectangle2);
        EXPECT_NE(step.Technique, TTechnique::UniqueRectangle4);
        EXPECT_NE(step.Technique, TTechnique::BugPlusOne);
        for (int p = 0; p < step.PlacementCount; ++p) {
            const TCandidateRef &c = step.Placements[static_cast<std::size_t>(p)];
            EXPECT_EQ(c.Value, Game.Sudoku().Solution().GetValue(c.X, c.Y)) << hint->Text;
        }
        for (int e = 0; e < step.EliminationCount; ++e) {
            const TCandidateRef &c = step.Eliminations[static_cast<std::size_t>(e)];
            EXPECT_NE(c.Value, Game.Sudoku().Solution().GetValue(c.X, c.Y)) << hint->Text;
        }
    }
    EXPECT_TRUE(Game.Sudoku().Current().IsFull());
}

// A hard puzzle taken as far as tiers 1-5 go, with the notes holding their
// candidates: the hint goes on with tier 6.
TEST_F(HintTest, WhereTierFiveIsStuckTierSixGoesOn)
{
    const auto lines = ReadLines("9x9-hardest1106.txt");
    ASSERT_FALSE(lines.empty());
    bool found = false;
    for (const std::string &text : lines) {
        auto doc = FromText(0, text);
        TLogicSolver solver(0);
        ASSERT_TRUE(solver.Load(doc->Current()));
        if (!solver.Solve(MaxTier).Stuck)
            continue;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                if (solver.Value(x, y) != 0 && doc->GetValue(x, y) == 0)
                    doc->SetValue(x, y, solver.Value(x, y));
                for (int v = 1; v <= 9; ++v)
                    if ((solver.Candidates(x, y) >> v) & 1u)
                        doc->ToggleNote(x, y, v);
            }
        Game.NewGame(std::move(doc), 0);
        Game.SetNotesAllowed(true);
        const THint &hint = Hint();
        EXPECT_EQ(hint.Kind, THint::TKind::Step);
        EXPECT_EQ(TierOf(hint.Step.Technique), ExtremeTier) << hint.Text;
        EXPECT_TRUE(hint.CanCarryOut());
        EXPECT_TRUE(hint.Pattern.any());
        found = true;
        break;
    }
    EXPECT_TRUE(found) << "no puzzle of the set leaves the solver stuck";
}

// Hint after hint solves a puzzle of each size, with and without notes;
// every value placed is the solution's, and no elimination strikes it.
// A 9 x 9 puzzle of the top95 set that the solver finishes only with
// techniques beyond singles.
std::string HardButSolvable()
{
    for (const std::string &text : ReadLines("9x9-top95.txt")) {
        TLogicSolver solver(0);
        auto doc = FromText(0, text);
        if (!solver.Load(doc->Current()))
            continue;
        const TLogicResult r = solver.Solve(MaxTier);
        if (r.Solved && r.HardestTier >= 4)
            return text;
    }
    return {};
}

TEST_F(HintTest, HintsSolveAPuzzleSoundlyAtEverySize)
{
    const std::pair<TSizeIndex, std::string> puzzles[] = {
        {0, SetPuzzle(0)}, {0, HardButSolvable()}, {1, SetPuzzle(1)}, {2, SetPuzzle(2)}};
    int eliminationSteps = 0;
    for (const auto &[size, text] : puzzles)
        for (const bool notes : {false, true}) {
            SCOPED_TRACE(testing::Message() << "size " << int(size) << " notes " << notes);
            ASSERT_FALSE(text.empty());
            Game.NewGame(FromText(size, text), size);
            Game.SetNotesAllowed(notes);
            if (notes) {
                ASSERT_TRUE(Game.FillNotes());
            }
            const TSudokuFeld &doc = Game.Sudoku();
            int requests = 0;
            const int limit = 20 * doc.FSize * doc.FSize;
            while (!doc.Current().IsFull() && requests < limit) {
                ++requests;
                // Without notes, carrying out an elimination shows the next
                // step at once.
                if (!Game.ShownHint()) {
                    ASSERT_EQ(RequestFull(Game), TGame::THintResult::Shown);
                }
                const THint hint = *Game.ShownHint();
                ASSERT_EQ(hint.Kind, THint::TKind::Step) << hint.Text;
                const TLogicStep step = hint.Step;
                eliminationSteps += step.EliminationCount > 0;
                for (int i = 0; i < step.PlacementCount; ++i)
                    EXPECT_EQ(step.Placements[i].Value,
                              doc.GetSolutionValue(step.Placements[i].X, step.Placements[i].Y));
                for (int i = 0; i < step.EliminationCount; ++i)
                    EXPECT_NE(step.Eliminations[i].Value,
                              doc.GetSolutionValue(step.Eliminations[i].X, step.Eliminations[i].Y));
                RequestFull(Game);
                // Notes keep the solution's value.
                for (int x = 0; notes && x < doc.FSize; ++x)
                    for (int y = 0; y < doc.FSize; ++y) {
                        if (doc.GetValue(x, y) == 0) {
                            ASSERT_TRUE((doc.GetNotes(x, y) >> doc.GetSolutionValue(x, y)) & 1u);
                        }
                    }
            }
            EXPECT_TRUE(doc.IsSolved());
            EXPECT_EQ(Game.CheckCompletion(), TGame::cpSolved);
        }
    EXPECT_GT(eliminationSteps, 0);
}

// Candidates struck by hints belong to the board: undo takes them back with
// the notes, redo brings them again, and the next hint after an undo never
// rests on an elimination that was taken back.
TEST_F(HintTest, UndoAndRedoTakeStruckCandidatesBackAndBringThemAgain)
{
    for (const bool notes : {true, false}) {
        SCOPED_TRACE(notes ? "notes" : "no notes");
        Game.NewGame(FromText(0, HardButSolvable()), 0);
        if (notes) {
            ASSERT_TRUE(Game.FillNotes());
        }
        const TSudokuFeld &doc = Game.Sudoku();
        // Hint after hint up to the first elimination; before it, the
        // board's last change and the hint found then.
        std::string hintBeforeLastChange;
        std::string shown;
        for (int requests = 0; requests < 400; ++requests) {
            if (!Game.ShownHint())
                RequestFull(Game);
            ASSERT_EQ(Game.ShownHint()->Kind, THint::TKind::Step);
            if (Game.ShownHint()->Step.EliminationCount > 0) {
                shown = Game.ShownHint()->Text;
                break;
            }
            hintBeforeLastChange = Game.ShownHint()->Text;
            ASSERT_EQ(RequestFull(Game), TGame::THintResult::CarriedOut);
        }
        ASSERT_FALSE(shown.empty());
        const std::string boardBefore = Stream(doc);
        const TGame::THintResult carried = RequestFull(Game);
        if (notes) {
            // Struck from the notes, as one step of the history.
            ASSERT_EQ(carried, TGame::THintResult::CarriedOut);
            RequestFull(Game);
            const std::string next = Game.ShownHint()->Text;
            Game.ClearHint();
            Game.Undo();
            EXPECT_EQ(Stream(doc), boardBefore);
            RequestFull(Game);
            EXPECT_EQ(Game.ShownHint()->Text, shown);
            Game.ClearHint();
            ASSERT_TRUE(Game.Redo());
            RequestFull(Game);
            EXPECT_EQ(Game.ShownHint()->Text, next);
        } else {
            // Nothing on the board to strike: known at once, the next step
            // shown. Undo takes back the last value and what was struck
            // after it.
            ASSERT_EQ(carried, TGame::THintResult::Shown);
            ASSERT_NE(Game.ShownHint()->Text, shown);
            Game.ClearHint();
            ASSERT_FALSE(hintBeforeLastChange.empty());
            Game.Undo();
            RequestFull(Game);
            EXPECT_EQ(Game.ShownHint()->Text, hintBeforeLastChange);
            Game.ClearHint();
            ASSERT_TRUE(Game.Redo());
            RequestFull(Game);
            EXPECT_NE(Game.ShownHint()->Text, shown);
        }
    }
}

TEST(HighlightTest, AreaAndSameValueAtEverySize)
{
    for (TSizeIndex size = 0; size < SizeCount; ++size) {
        SCOPED_TRACE(int(size));
        const int n = SizeOf(size);
        const int bw = BoxWidths[size];
        const int bh = BoxHeights[size];
        const std::string text = SetPuzzle(size);
        ASSERT_FALSE(text.empty());
        TSudokuFeld doc = TSudokuFeld::CreateFromText(size, text);
        // A filled cell in the middle of the board.
        int sx = n / 2, sy = n / 2;
        while (doc.GetValue(sx, sy) == 0)
            sx = (sx + 1) % n;
        const int v = doc.GetValue(sx, sy);
        // An empty cell of another box carries v as a note.
        int nx = -1, ny = -1;
        for (int x = 0; x < n && nx < 0; ++x)
            for (int y = 0; y < n && nx < 0; ++y)
                if (doc.GetValue(x, y) == 0 && x / bw != sx / bw && y / bh != sy / bh) {
                    nx = x;
                    ny = y;
                }
        ASSERT_GE(nx, 0);
        doc.ToggleNote(nx, ny, v);

        const THighlight h = HighlightFor(doc, sx, sy);
        EXPECT_EQ(static_cast<int>(h.Area.count()), 3 * n - bw - bh - 1);
        EXPECT_FALSE(h.Area[CellIndex(sx, sy)]);
        EXPECT_TRUE(h.Area[CellIndex(sx, (sy + bh) % n)]);  // its column
        EXPECT_TRUE(h.Area[CellIndex((sx + bw) % n, sy)]);  // its row
        const int ox = (sx / bw) * bw + (sx % bw + 1) % bw; // its box,
        const int oy = (sy / bh) * bh + (sy % bh + 1) % bh; // another
        EXPECT_TRUE(h.Area[CellIndex(ox, oy)]);             // row and column
        EXPECT_FALSE(h.Area[CellIndex((sx + bw) % n, (sy + bh) % n)]);
        int same = 0;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                same += doc.GetValue(x, y) == v && !(x == sx && y == sy);
        EXPECT_EQ(static_cast<int>(h.SameValue.count()), same);
        EXPECT_FALSE(h.SameValue[CellIndex(sx, sy)]);
        EXPECT_TRUE(h.SameNote[CellIndex(nx, ny)]);
        EXPECT_EQ(h.SameNote.count(), 1u);

        // An empty selected cell marks nothing but still has its area.
        const THighlight e = HighlightFor(doc, nx, ny);
        EXPECT_EQ(e.SameValue.count() + e.SameNote.count(), 0u);
        EXPECT_EQ(static_cast<int>(e.Area.count()), 3 * n - bw - bh - 1);
    }
}

TEST_F(HintTest, FillNotesWritesTheCandidatesAndOneUndoTakesThemBack)
{
    for (TSizeIndex size = 0; size < SizeCount; ++size) {
        SCOPED_TRACE(int(size));
        Game.NewGame(FromText(size, SetPuzzle(size)), size);
        Game.SetNotesAllowed(false);
        const TSudokuFeld &doc = Game.Sudoku();
        // A note of the player that is no candidate goes, one that is stays.
        int ex = 0, ey = 0;
        while (doc.GetValue(ex, ey) != 0)
            if (++ey == doc.FSize) {
                ey = 0;
                ++ex;
            }
        Game.SetNotesAllowed(true);
        const std::uint32_t candidates = CandidatesOf(doc, ex, ey);
        int cand = 1;
        while (!((candidates >> cand) & 1u))
            ++cand;
        ASSERT_TRUE(Game.NoteKey(ex, ey, "ABCDEFGHIJKLMNOP"[cand - 1], true));
        Game.SetNotesAllowed(false);
        const int snapshots = Game.UndoList().SnapshotCount();

        ASSERT_TRUE(Game.FillNotes());
        EXPECT_TRUE(Game.NotesAllowed());
        EXPECT_EQ(Game.UndoList().SnapshotCount(), snapshots + 1);
        for (int x = 0; x < doc.FSize; ++x)
            for (int y = 0; y < doc.FSize; ++y) {
                std::uint32_t want = 0;
                if (doc.GetValue(x, y) == 0)
                    for (int v = 1; v <= doc.FSize; ++v)
                        if (doc.IsAllowed(x, y, v))
                            want |= 1u << v;
                ASSERT_EQ(doc.GetNotes(x, y), want) << x << "," << y;
            }
        Game.Undo();
        for (int x = 0; x < doc.FSize; ++x)
            for (int y = 0; y < doc.FSize; ++y)
                ASSERT_EQ(doc.GetNotes(x, y), x == ex && y == ey ? 1u << cand : 0u);
    }
    // Nothing to fill: a full board and input mode record nothing.
    Game.NewGame(Puzzle({}), 0);
    EXPECT_FALSE(Game.FillNotes());
    Game.BeginInput(0);
    EXPECT_FALSE(Game.FillNotes());
    EXPECT_TRUE(Game.UndoList().IsEmpty());
}

TEST_F(HintTest, APauseDoesNotCountTowardsTheSolvingTime)
{
    std::vector<bool> changes;
    QObject::connect(&Game, &TGame::PauseChanged, [&](bool p) { changes.push_back(p); });
    Game.NewGame(Puzzle({{0, 0}}), 0);
    Now += 10000;
    ASSERT_TRUE(Game.Pause());
    EXPECT_TRUE(Game.Paused());
    EXPECT_FALSE(Game.Pause()); // already
    Now += 100000;
    EXPECT_EQ(Game.ElapsedMs(), 10000); // stands still
    Game.Resume();
    EXPECT_FALSE(Game.Paused());
    Now += 5000;
    EXPECT_EQ(Game.ElapsedMs(), 15000);
    Game.ValueKey(0, 0, static_cast<char>('0' + Solved(0, 0)));
    EXPECT_EQ(Game.CheckCompletion(), TGame::cpSolved);
    // What the completion message reports: now less the clock's start.
    EXPECT_EQ(Now - Game.StartTimeMs(), 15000);
    EXPECT_EQ(Game.ElapsedMs(), 15000);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    // No pause without a running clock, nor while entering a puzzle.
    EXPECT_FALSE(Game.Pause());
    Game.BeginInput(0);
    EXPECT_FALSE(Game.Pause());
    // A new game ends a pause.
    Game.NewGame(Puzzle({{0, 0}}), 0);
    ASSERT_TRUE(Game.Pause());
    Game.NewGame(Puzzle({{0, 0}}), 0);
    EXPECT_FALSE(Game.Paused());
    EXPECT_TRUE(Game.ClockRunning());
}
