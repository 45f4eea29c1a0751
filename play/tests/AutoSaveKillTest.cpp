// SPDX-License-Identifier: GPL-3.0-or-later
// The autosave against SIGKILL: the player program (AutoSaveDriver.cpp)
// types into a game and is killed at a random moment, again and again in
// the same folders. Every restart must offer the game back (when the player
// had put something on its board), and the files
// left by every kill, read by the same code as the offer, must hold a whole
// board of this game with every value typed up to about a second before the
// kill. Two players at once must take two slots.
#include "AutoSave.h"
#include "SudokuFeld.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int KillsPerTest = 20;
// A value typed this long before the kill must be in the saved board: the
// second of the coalescing timer plus the write, with room for a busy
// machine.
constexpr std::int64_t SavedWithinMs = 1300;

std::int64_t MonotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct TKey {
    std::int64_t Ms;
    int X, Y, V;
};

struct TRun {
    bool Offered = false;
    bool OtherDialog = false;
    int Slot = -1;
    std::int64_t StartElapsed = -1;
    std::string StartBoard;
    std::vector<TKey> Keys;
};

TRun Parse(const QByteArray &out)
{
    TRun run;
    const QList<QByteArray> lines = out.split('\n');
    // A last line cut by the kill is no line.
    const qsizetype whole = out.endsWith('\n') ? lines.size() : lines.size() - 1;
    for (qsizetype i = 0; i < whole; ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        if (f[0] == "OFFER")
            run.Offered = true;
        else if (f[0] == "DIALOG")
            run.OtherDialog = true;
        else if (f[0] == "SLOT" && f.size() == 2)
            run.Slot = f[1].toInt();
        else if (f[0] == "START" && f.size() == 3) {
            run.StartElapsed = f[1].toLongLong();
            run.StartBoard = f[2].toStdString();
        } else if (f[0] == "KEY" && f.size() == 5)
            run.Keys.push_back({f[1].toLongLong(), f[2].toInt(), f[3].toInt(), f[4].toInt()});
    }
    return run;
}

// Starts the player and waits for its START line.
bool StartPlayer(QProcess &p, const QString &root, int seed, QByteArray &out)
{
    p.start(QStringLiteral(QRT_AUTOSAVE_DRIVER), {root, QString::number(seed)});
    if (!p.waitForStarted(10000))
        return false;
    while (!out.contains("\nSTART ") || !out.endsWith('\n')) {
        if (p.state() != QProcess::Running && !p.waitForReadyRead(0))
            return false;
        p.waitForReadyRead(100);
        out += p.readAllStandardOutput();
    }
    return true;
}

// The saved game of the slot that Take finds, through the offer's code.
bool ReadLeft(const QString &folder, std::string &board, TAutoSaveInfo &info, bool &marks)
{
    auto slot = TAutoSaveSlot::Take(folder, true);
    if (!slot || !slot->HasGame())
        return false;
    TAutoSaveGame game;
    if (slot->Read(game) != TAutoSaveRead::Ok)
        return false;
    marks = game.PlayerMarks;
    TSudokuFeld doc(game.Info.SizeIndex);
    if (!doc.LoadFromFileImage(game.PuzzleFile))
        return false;
    board = doc.GetAsText();
    info = game.Info;
    return true;
}

class AutoSaveKillTest : public ::testing::TestWithParam<int>
{
};
} // namespace

TEST_P(AutoSaveKillTest, EveryRestartOffersTheGameTypedUpToASecondBeforeTheKill)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QStringLiteral("/data/K+T Kvell/QTR/");
    std::mt19937 rng(4711u + unsigned(GetParam()));
    std::string left; // the board the last kill left
    std::int64_t leftElapsed = 0;
    bool leftMarks = false;         // it holds a value or note of the player
    std::int64_t oldestMissing = 0; // age at the kill of the oldest key not saved
    for (int kill = 0; kill < KillsPerTest; ++kill) {
        SCOPED_TRACE(kill);
        QProcess p;
        QByteArray out = "\n";
        ASSERT_TRUE(StartPlayer(p, root.path(), int(rng() % 100000), out));
        const int waitMs = 150 + int(rng() % 1250);
        const std::int64_t until = MonotonicMs() + waitMs;
        while (MonotonicMs() < until) {
            p.waitForReadyRead(int(std::max<std::int64_t>(1, until - MonotonicMs())));
            out += p.readAllStandardOutput();
        }
        const std::int64_t killedAt = MonotonicMs();
        p.kill(); // SIGKILL
        ASSERT_TRUE(p.waitForFinished(10000));
        out += p.readAllStandardOutput();
        const TRun run = Parse(out);

        EXPECT_FALSE(run.OtherDialog);
        EXPECT_EQ(run.Slot, 0);
        // Only a game with something of the player's on it is offered; one
        // without starts a new game.
        if (kill > 0 && leftMarks) {
            EXPECT_TRUE(run.Offered);
            EXPECT_EQ(run.StartBoard, left);
            EXPECT_GE(run.StartElapsed, leftElapsed);
        } else {
            EXPECT_FALSE(run.Offered);
            leftElapsed = 0;
        }

        TAutoSaveInfo info;
        ASSERT_TRUE(ReadLeft(folder, left, info, leftMarks));
        // The saved board is the board after some number of keys, and no
        // fewer than those typed up to SavedWithinMs before the kill.
        std::string state = run.StartBoard;
        std::size_t mustHave = 0;
        for (std::size_t k = 0; k < run.Keys.size(); ++k)
            if (run.Keys[k].Ms <= killedAt - SavedWithinMs)
                mustHave = k + 1;
        bool found = false;
        for (std::size_t k = 0; k <= run.Keys.size() && !found; ++k) {
            if (k > 0) {
                const TKey &key = run.Keys[k - 1];
                state[std::size_t(key.X * 9 + key.Y)] = key.V == 0 ? '_' : char('A' + key.V - 1);
            }
            if (k >= mustHave && state == left) {
                found = true;
                if (k < run.Keys.size())
                    oldestMissing = std::max(oldestMissing, killedAt - run.Keys[k].Ms);
            }
        }
        EXPECT_TRUE(found) << "keys " << run.Keys.size() << ", must have " << mustHave;
        EXPECT_GE(info.ElapsedMs, leftElapsed);
        leftElapsed = info.ElapsedMs;
    }
    std::cout << KillsPerTest << " kills; oldest value not yet saved at a kill: " << oldestMissing
              << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Rounds, AutoSaveKillTest, ::testing::Range(0, 5));

// Two players in one data folder: two slots, and both games are left.
TEST(AutoSaveTwoPlayers, TakeTwoSlotsAndBothGamesSurviveTheKill)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QStringLiteral("/data/K+T Kvell/QTR/");
    QProcess a, b;
    QByteArray outA = "\n", outB = "\n";
    ASSERT_TRUE(StartPlayer(a, root.path(), 1, outA));
    ASSERT_TRUE(StartPlayer(b, root.path(), 2, outB));
    EXPECT_EQ(Parse(outA).Slot, 0);
    EXPECT_EQ(Parse(outB).Slot, 1);
    QThread::msleep(400); // both have written their games
    a.kill();
    b.kill();
    ASSERT_TRUE(a.waitForFinished(10000) && b.waitForFinished(10000));
    std::vector<std::unique_ptr<TAutoSaveSlot>> taken; // locked until the end
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        taken.push_back(TAutoSaveSlot::Take(folder, true));
        ASSERT_NE(taken.back(), nullptr);
        EXPECT_EQ(taken.back()->Index(), slot);
        TAutoSaveGame game;
        EXPECT_EQ(taken.back()->Read(game), TAutoSaveRead::Ok);
    }
}
