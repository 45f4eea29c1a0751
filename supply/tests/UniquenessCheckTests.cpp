// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness count on its own thread: only the latest grid is reported,
// the bound gives "unknown", and releasing it ends a running count at once.
// These tests also run under ThreadSanitizer (label "thread").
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
