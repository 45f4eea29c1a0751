// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness count on its own thread: only the latest grid is reported,
// the bound gives "unknown", and releasing it ends a running count at once.
// These tests also run under ThreadSanitizer (label "thread").
#include "LogicSolver.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"
#include "UniquenessCheck.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

TEST(UniquenessCheck, ReportsOnlyTheLatestGrid)
{
    TSudokuFeld unique(0);
    ASSERT_EQ(unique.GenerateUnique(UniqueGivenCounts[0][2]), srSolved);
    TSudokuField several = unique.Givens();
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 3; ++y)
            several.SetValue(x, y, 0);
    TSudokuField clash = unique.Givens();
    clash.Clear();
    clash.SetValue(0, 0, 5);
    clash.SetValue(1, 0, 5);

    TUniquenessCheck check;
    QSignalSpy spy(&check, &TUniquenessCheck::Finished);
    struct TCase {
        const TSudokuField *Grid;
        TUniqueness Expected;
    };
    for (const TCase &c :
         {TCase{&unique.Givens(), unOne}, TCase{&several, unSeveral}, TCase{&clash, unNone}}) {
        spy.clear();
        const int ticket = check.Check(0, *c.Grid);
        ASSERT_TRUE(spy.wait(10000));
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy[0][0].toInt(), ticket);
        EXPECT_EQ(spy[0][1].value<TUniqueness>(), c.Expected);
    }

    // A burst of grids: only the last one is reported.
    spy.clear();
    check.Check(0, several);
    check.Check(0, clash);
    const int last = check.Check(0, unique.Givens());
    ASSERT_TRUE(spy.wait(10000));
    QTest::qWait(100);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), last);
    EXPECT_EQ(spy[0][1].value<TUniqueness>(), unOne);
}

TEST(UniquenessCheck, PastItsBoundTheAnswerIsUnknown)
{
    TUniquenessCheck check;
    check.SetNodeLimit(1);
    QSignalSpy spy(&check, &TUniquenessCheck::Finished);
    // An empty 16 x 16 grid with almost no nodes allowed cannot be decided
    // unless deduction alone finds two completions, which it cannot.
    TSudokuField hard(4, 4);
    hard.Clear();
    hard.SetValue(0, 0, 1);
    check.Check(2, hard);
    ASSERT_TRUE(spy.wait(10000));
    EXPECT_EQ(spy[0][1].value<TUniqueness>(), unUnknown);
    EXPECT_EQ(UniquenessText(unUnknown), QStringLiteral("Eindeutigkeit unbekannt"));
    EXPECT_EQ(UniquenessText(unOne), QStringLiteral("Eindeutig lösbar"));
    EXPECT_EQ(UniquenessText(unSeveral), QStringLiteral("Mehrere Lösungen"));
}

TEST(UniquenessCheck, ReleaseDuringALongCountReturnsPromptly)
{
    TSudokuField hard(4, 4);
    hard.Clear();
    QElapsedTimer timer;
    {
        TUniquenessCheck check;
        check.SetNodeLimit(1000000000);
        check.Check(2, hard);
        QThread::msleep(20);
        timer.start();
    }
    EXPECT_LT(timer.elapsed(), 1000);
}

namespace
{
TSudokuField GridOf(TSizeIndex size, const std::string &text)
{
    return TSudokuFeld::CreateFromText(size, text).Givens();
}
// Norvig's first easy50 puzzle (singles only) and one of the forum's
// hardest, which the techniques of this program cannot finish.
const std::string EasyText =
    "_I__G__H__________C_AH_FB_E_CHA_GFB_B_______A_EFB_HIC_F_DI_BE_C__________A__H__I_";
const std::string StuckText =
    "__E____CB____F_D___H___C_A____A_G____A__C__G___CI______I_C___H___D_H____B_____E__";
} // namespace

// The rating of a board step by step agrees with the solver's whole-grid
// rating, ends at its step bound, and reads as the status bar shows it.
TEST(UniquenessCheck, RatesBoardsStepByStep)
{
    TLogicSolver solver(0);
    const TSudokuField easy = GridOf(0, EasyText);
    const TBoardRating rated = RateBoard(solver, easy, 0);
    ASSERT_EQ(rated.Kind, TBoardRating::TKind::Rated);
    EXPECT_EQ(rated.Tier, 1);
    EXPECT_EQ(rated.Level, LevelOf(0, 1, easy.FilledCount()));
    const TRating whole = RateText(0, EasyText);
    ASSERT_EQ(whole.Kind, TRating::TKind::Rated);
    EXPECT_EQ(rated.Level, whole.Level);
    EXPECT_EQ(rated.Tier, whole.Tier);
    EXPECT_GT(whole.Counts[static_cast<int>(rated.Hardest)], 0);
    for (int t = static_cast<int>(rated.Hardest) + 1; t < TechniqueCount; ++t)
        EXPECT_EQ(whole.Counts[t], 0) << TechniqueKey(static_cast<TTechnique>(t));
    const QString level = QString::fromStdString(LevelNames[rated.Level]);
    const QString technique = QString::fromUtf8(TechniqueName(rated.Hardest));
    EXPECT_EQ(RatingText(rated), QStringLiteral("Stufe: %1 (%2)").arg(level, technique));
    EXPECT_EQ(RatingText(rated, TRatingForm::NoWord),
              QStringLiteral("%1 (%2)").arg(level, technique));
    EXPECT_EQ(RatingText(rated, TRatingForm::LevelOnly), QStringLiteral("Stufe: ") + level);

    // Stuck at tier 5: tier 6 rates it, at the highest level, with the
    // name of its group.
    const TBoardRating extreme = RateBoard(solver, GridOf(0, StuckText), 0);
    ASSERT_EQ(extreme.Kind, TBoardRating::TKind::Rated);
    EXPECT_EQ(extreme.Tier, ExtremeTier);
    EXPECT_EQ(extreme.Level, 4);
    const QString group = QString::fromUtf8(ExtremeRatingName(extreme.Hardest));
    EXPECT_TRUE(group.startsWith(QStringLiteral("extrem ("))) << group.toStdString();
    EXPECT_EQ(RatingText(extreme), QStringLiteral("Stufe: Sehr schwer, ") + group);
    EXPECT_EQ(RatingText(extreme, TRatingForm::NoWord), QStringLiteral("Sehr schwer, ") + group);
    EXPECT_EQ(RatingText(extreme, TRatingForm::LevelOnly), QStringLiteral("Stufe: Sehr schwer"));
    TBoardRating stuck;
    stuck.Kind = TBoardRating::TKind::Stuck;
    for (const auto form : {TRatingForm::Full, TRatingForm::NoWord, TRatingForm::LevelOnly})
        EXPECT_EQ(RatingText(stuck, form), QStringLiteral("unlösbar ohne Raten"));

    // Past the bound, cancelled, or not a grid of the solver's size:
    // nothing is claimed.
    const TBoardRating bounded = RateBoard(solver, easy, 1);
    EXPECT_EQ(bounded.Kind, TBoardRating::TKind::Unknown);
    EXPECT_EQ(RatingText(bounded), QStringLiteral("unbekannt"));
    std::atomic<bool> cancel{true};
    EXPECT_EQ(RateBoard(solver, easy, 0, &cancel).Kind, TBoardRating::TKind::Unknown);
    EXPECT_EQ(RateBoard(solver, TSudokuField(4, 4), 0).Kind, TBoardRating::TKind::Unknown);
    // A full board needs no step: the level alone.
    TSudokuFeld full(0);
    ASSERT_EQ(full.GenerateUnique(UniqueGivenCounts[0][0]), srSolved);
    full.ShowSolution();
    const TBoardRating none = RateBoard(solver, full.Current(), 0);
    ASSERT_EQ(none.Kind, TBoardRating::TKind::Rated);
    EXPECT_EQ(none.Tier, 0);
    EXPECT_EQ(RatingText(none), QStringLiteral("Stufe: Sehr leicht"));
    EXPECT_EQ(RatingText(none, TRatingForm::NoWord), QStringLiteral("Sehr leicht"));
}

// The thread rates a grid with one solution after its count, and only that.
TEST(UniquenessCheck, RatesOnlyGridsWithOneSolution)
{
    TUniquenessCheck check;
    QSignalSpy counted(&check, &TUniquenessCheck::Finished);
    QSignalSpy rated(&check, &TUniquenessCheck::Rated);
    const TSudokuField easy = GridOf(0, EasyText);
    const int ticket = check.Check(0, easy);
    ASSERT_TRUE(rated.wait(10000));
    ASSERT_EQ(counted.count(), 1);
    ASSERT_EQ(rated.count(), 1);
    EXPECT_EQ(rated[0][0].toInt(), ticket);
    TLogicSolver solver(0);
    EXPECT_EQ(rated[0][1].value<TBoardRating>(), RateBoard(solver, easy, 0));

    // Several solutions: counted, not rated.
    TSudokuField several(3, 3);
    several.Clear();
    for (int y = 0; y < 9; ++y)
        several.SetValue(0, y, easy.GetValue(0, y));
    counted.clear();
    rated.clear();
    check.Check(0, several);
    ASSERT_TRUE(counted.wait(10000));
    EXPECT_EQ(counted[0][1].value<TUniqueness>(), unSeveral);
    QTest::qWait(100);
    EXPECT_EQ(rated.count(), 0);

    // The step bound.
    check.SetRatingStepLimit(1);
    rated.clear();
    check.Check(0, easy);
    ASSERT_TRUE(rated.wait(10000));
    EXPECT_EQ(rated[0][1].value<TBoardRating>().Kind, TBoardRating::TKind::Unknown);
}

// The logical solve comes first: a grid that the solver finishes has one
// solution, also where the count gives up at its bound (a generated 16 x 16
// puzzle, "Eindeutigkeit unbekannt" while the count came first).
TEST(UniquenessCheck, AGridTheSolverFinishesIsUniqueWithoutCounting)
{
    // qrt1-cli generate 16 2 --unique --seed 483061
    const std::string Generated16Text = "A__E____NKP_D_CO_PD__F__L_____AH_GKO__E______J__I_M_KLO___"
                                        "__G__EL___FA__DJ__H___H_B___M_______"
                                        "___AF_G_NOHI___B__O_IJ____GABL____"
                                        "___PM_CJA_____H_M_L___AE_BD_K______________IM__PGFHI_P____"
                                        "K____J_____KP___M__N_____BD___IP___"
                                        "G_K_____I_N_HF_L__A__N_______LD____";
    TUniquenessCheck check;
    QSignalSpy counted(&check, &TUniquenessCheck::Finished);
    QSignalSpy rated(&check, &TUniquenessCheck::Rated);
    check.Check(2, GridOf(2, Generated16Text));
    ASSERT_TRUE(rated.wait(10000));
    ASSERT_EQ(counted.count(), 1);
    EXPECT_EQ(counted[0][1].value<TUniqueness>(), unOne);
    EXPECT_EQ(rated[0][1].value<TBoardRating>().Kind, TBoardRating::TKind::Rated);
    EXPECT_EQ(rated[0][1].value<TBoardRating>().Level, 2);
    // One the solver cannot finish (an empty grid) is still counted, and
    // the bound holds.
    check.SetNodeLimit(1);
    counted.clear();
    check.Check(0, GridOf(0, std::string(81, '_')));
    ASSERT_TRUE(counted.wait(10000));
    EXPECT_EQ(counted[0][1].value<TUniqueness>(), unUnknown);
}
