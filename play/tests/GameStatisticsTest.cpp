// SPDX-License-Identifier: GPL-3.0-or-later
// Which games end in the statistics, and how: a puzzle only looked at is no
// game; one played and left is abandoned; won, shown by "Lösen" or helped
// by a peek or a hint; input mode is none; a resumed game was played.
#include "Game.h"
#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace
{

class GameStatisticsTest : public ::testing::Test
{
  protected:
    GameStatisticsTest()
    {
        Game.NowMs = [this] { return Now; };
        QObject::connect(&Game, &TGame::GameEnded,
                         [this](const TGameEnd &e) { Ends.push_back(e); });
    }
    // The solved grid with (0, 0) and (1, 0) empty (solution 1 and 2), as a
    // puzzle of level 2 with one solution.
    void Start() { Game.NewGame(Puzzle({{0, 0}, {1, 0}}), 0, {2, true}); }
    void Win()
    {
        Game.ValueKey(0, 0, '1');
        Game.ValueKey(1, 0, '2');
        ASSERT_EQ(Game.CheckCompletion(), TGame::cpSolved);
    }

    TGame Game;
    std::int64_t Now = 1000;
    std::vector<TGameEnd> Ends;
};

} // namespace

TEST_F(GameStatisticsTest, APuzzleOnlyLookedAtIsNoGame)
{
    Start();
    Now += 60000;
    Start();
    Game.BeginInput(0);
    Game.Abandon();
    EXPECT_TRUE(Ends.empty());
}

TEST_F(GameStatisticsTest, WonGameWithItsKindAndTime)
{
    Start();
    Now += 125000;
    Win();
    ASSERT_EQ(Ends.size(), 1u);
    const TGameEnd &e = Ends[0];
    EXPECT_EQ(e.Outcome, TGameOutcome::Solved);
    EXPECT_EQ(e.ElapsedMs, 125000);
    EXPECT_FALSE(e.Helped);
    EXPECT_EQ(e.Kind.SizeIndex, 0);
    EXPECT_EQ(e.Kind.Level, 2);
    EXPECT_TRUE(e.Kind.Unique);
    EXPECT_EQ(e.Kind.Variant, "Klassisch");
    // Once ended, nothing more: not undo and winning again, not "Lösen", not
    // the next puzzle.
    Game.Undo();
    Game.ValueKey(1, 0, '2');
    Game.CheckCompletion();
    Game.ShowSolution();
    Start();
    EXPECT_EQ(Ends.size(), 1u);
}

TEST_F(GameStatisticsTest, PlayedAndLeftIsAbandoned)
{
    const struct {
        const char *What;
        std::function<void(TGame &)> Play;
        std::function<void(TGame &)> Leave;
    } cases[] = {
        {"a value, then a new puzzle", [](TGame &g) { g.ValueKey(0, 0, '5'); },
         [this](TGame &) { Start(); }},
        {"a note, then input",
         [](TGame &g) {
             g.SetNotesAllowed(true);
             ASSERT_TRUE(g.NoteKey(0, 0, '1', true));
         },
         [](TGame &g) { g.BeginInput(1); }},
        {"notes filled in, then the end", [](TGame &g) { ASSERT_TRUE(g.FillNotes()); },
         [](TGame &g) { g.Abandon(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Ends.clear();
        Start();
        c.Play(Game);
        c.Leave(Game);
        ASSERT_EQ(Ends.size(), 1u);
        EXPECT_EQ(Ends[0].Outcome, TGameOutcome::Abandoned);
        EXPECT_FALSE(Ends[0].Helped);
    }
}

TEST_F(GameStatisticsTest, LoesenPeekAndHintCountAsHelped)
{
    Start(); // "Lösen" on a puzzle untouched still ends a game
    Game.ShowSolution();
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Outcome, TGameOutcome::Shown);

    Start();
    ASSERT_TRUE(Game.StartPeek());
    Win();
    ASSERT_EQ(Ends.size(), 2u);
    EXPECT_EQ(Ends[1].Outcome, TGameOutcome::Solved);
    EXPECT_TRUE(Ends[1].Helped);

    Start();
    RequestFull(Game);
    Win();
    ASSERT_EQ(Ends.size(), 3u);
    EXPECT_TRUE(Ends[2].Helped);

    // The help belongs to its game only.
    Start();
    Win();
    ASSERT_EQ(Ends.size(), 4u);
    EXPECT_FALSE(Ends[3].Helped);
}

TEST_F(GameStatisticsTest, OwnAndResumedPuzzles)
{
    // An own puzzle: input is no game, the accepted puzzle is one without
    // level.
    Game.BeginInput(0);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (!(y == 0 && x < 2))
                Game.ValueKey(x, y, static_cast<char>('0' + Solved(x, y)));
    const TGame::TInputBackup before = Game.InputBackup();
    ASSERT_EQ(Game.CheckInput(), srSolved);
    Game.FinishInput(true, before);
    EXPECT_TRUE(Ends.empty());
    Win();
    ASSERT_EQ(Ends.size(), 1u);
    EXPECT_EQ(Ends[0].Kind.Level, -1);
    EXPECT_FALSE(Ends[0].Kind.Unique);

    // A resumed game was played before: leaving it counts.
    Game.ResumeGame(Puzzle({{0, 0}, {1, 0}}), 5000, true, {3, false});
    Start();
    ASSERT_EQ(Ends.size(), 2u);
    EXPECT_EQ(Ends[1].Outcome, TGameOutcome::Abandoned);
    EXPECT_EQ(Ends[1].Kind.Level, 3);
}

TEST_F(GameStatisticsTest, PasteInInputModeIsOneHistoryStep)
{
    Game.BeginInput(0);
    std::array<std::uint8_t, MaxSize * MaxSize> values{};
    values[0] = 5;
    values[1 * MaxSize + 0] = 3;
    Game.PasteValues(values);
    EXPECT_EQ(Game.Sudoku().GetValue(0, 0), 5);
    EXPECT_EQ(Game.Sudoku().GetValue(1, 0), 3);
    EXPECT_EQ(Game.Sudoku().FilledCount(), 2);
    Game.Undo();
    EXPECT_EQ(Game.Sudoku().FilledCount(), 0);
    // Outside input mode it does nothing.
    Start();
    const int filled = Game.Sudoku().FilledCount();
    Game.PasteValues(values);
    EXPECT_EQ(Game.Sudoku().FilledCount(), filled);
}
