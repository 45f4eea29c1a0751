// qrt1-cli pool commands from outside, and the seed pool file of the build.
#include "CliRun.h"
#include "PoolFile.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace
{

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SeedFile, HoldsTenRealPuzzlesOfEveryKind)
{
    TPoolQueues queues;
    ASSERT_TRUE(ReadPoolFileInto(QStringLiteral(QRT_SEED_FILE), queues));
    for (int q = 0; q < PoolKindCount; ++q) {
        const TSizeIndex size = TSizeIndex(q / LevelCount);
        ASSERT_GE(queues[q].size(), 10u) << q;
        for (const auto &entry : queues[q]) {
            ASSERT_EQ(int(entry.size()), CellCounts[size]);
            const auto document = TSudokuFeld::CreateFromText(size, entry);
            EXPECT_EQ(document.Givens().FilledCount(), GivenCounts[size][q % LevelCount]);
            EXPECT_TRUE(document.Solution().IsFull());
        }
    }
    // Written as the pool writes it.
    EXPECT_EQ(ReadAll(QStringLiteral(QRT_SEED_FILE)), EncodePool(queues));
}

TEST(SeedFile, UniqueSeedHoldsTenPuzzlesWithOneSolutionOfEveryKind)
{
    TPoolQueues queues;
    ASSERT_TRUE(ReadPoolFileInto(QStringLiteral(QRT_UNIQUE_SEED_FILE), queues));
    for (int q = 0; q < PoolKindCount; ++q) {
        const TSizeIndex size = TSizeIndex(q / LevelCount);
        ASSERT_GE(queues[q].size(), 10u) << q;
        for (const auto &entry : queues[q]) {
            ASSERT_EQ(int(entry.size()), CellCounts[size]);
            const auto document = TSudokuFeld::CreateFromText(size, entry);
            EXPECT_GE(document.Givens().FilledCount(), UniqueGivenCounts[size][q % LevelCount]);
            EXPECT_EQ(CountToTwo(size, document.Givens()), unOne) << q;
        }
    }
    EXPECT_EQ(ReadAll(QStringLiteral(QRT_UNIQUE_SEED_FILE)), EncodePool(queues));
}

TEST(CliPool, MakeSeedIsReproducibleAndReadsBack)
{
    QTemporaryDir dir;
    const std::string a = dir.filePath("a.sgp").toStdString();
    const std::string b = dir.filePath("b.sgp").toStdString();
    ASSERT_EQ(Cli("make-seed '" + a + "' --per-kind 2 --seed 7").Exit, 0);
    ASSERT_EQ(Cli("make-seed '" + b + "' --seed 7 --per-kind 2").Exit, 0);
    EXPECT_EQ(ReadAll(QString::fromStdString(a)), ReadAll(QString::fromStdString(b)));

    const TRun read = Cli("pool-read '" + a + "'");
    EXPECT_EQ(read.Exit, 0);
    std::istringstream lines(read.Out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "ok");
    for (int q = 0; q < PoolKindCount; ++q) {
        std::getline(lines, line);
        EXPECT_EQ(line, std::to_string(q) + " 2");
        for (int i = 0; i < 2; ++i) {
            std::getline(lines, line);
            EXPECT_EQ(int(line.size()), CellCounts[q / LevelCount]);
        }
    }
    EXPECT_FALSE(std::getline(lines, line));

    ASSERT_EQ(Cli("make-seed '" + a + "' --per-kind 0").Exit, 0);
    EXPECT_EQ(ReadAll(QString::fromStdString(a)).size(), 41);

    // --unique: reproducible too, and different from the plain puzzles.
    const std::string c = dir.filePath("c.sgp").toStdString();
    ASSERT_EQ(Cli("make-seed '" + b + "' --per-kind 1 --seed 7 --unique").Exit, 0);
    ASSERT_EQ(Cli("make-seed '" + c + "' --unique --per-kind 1 --seed 7").Exit, 0);
    EXPECT_EQ(ReadAll(QString::fromStdString(b)), ReadAll(QString::fromStdString(c)));
    TPoolQueues unique;
    ASSERT_TRUE(ReadPoolFileInto(QString::fromStdString(c), unique));
    for (int q = 0; q < PoolKindCount; ++q) {
        ASSERT_EQ(unique[q].size(), 1u);
        EXPECT_EQ(
            CountToTwo(
                TSizeIndex(q / LevelCount),
                TSudokuFeld::CreateFromText(TSizeIndex(q / LevelCount), unique[q][0]).Givens()),
            unOne);
    }
}

TEST(CliPool, PoolReadOfADamagedFileSaysReaderror)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("cut.sgp");
    TPoolQueues queues;
    queues[0] = {"ABC"};
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(EncodePool(queues).chopped(1));
    out.close();
    const TRun run = Cli("pool-read '" + file.toStdString() + "'");
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Out.substr(0, 22), "readerror\n0 1\nABC\n1 0\n");
    EXPECT_EQ(Cli("pool-read '" + dir.filePath("fehlt.sgp").toStdString() + "'").Out.substr(0, 10),
              "readerror\n");
}

TEST(CliPool, PoolShowsTheCountsOfTheUsersPoolFile)
{
    QTemporaryDir home;
    const std::string env = "HOME='" + home.path().toStdString() + "' XDG_DATA_HOME=";
    EXPECT_EQ(Cli("pool", env).Exit, 1); // no pool file yet

    const QString data = home.path() + "/.local/share/K+T Kvell/QTR";
    ASSERT_TRUE(QDir().mkpath(data));
    TPoolQueues queues;
    queues[0].assign(5, "x");
    queues[14].assign(123, "y");
    QFile out(data + "/Sudokus.sgp");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(EncodePool(queues));
    out.close();
    const TRun run = Cli("pool", env);
    EXPECT_EQ(run.Exit, 0);
    EXPECT_NE(run.Out.find("Sehr leicht"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Insgesamt 128 Sudokus."), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("16 × 16"), std::string::npos) << run.Out;
}

TEST(CliPool, BadArgumentsAreRefused)
{
    for (const char *args :
         {"make-seed", "make-seed x.sgp --per-kind", "make-seed x.sgp --per-kind -1",
          "make-seed x.sgp --tempo 3", "pool-read", "pool extra"})
        EXPECT_EQ(Cli(args).Exit, 2) << args;
}

// "--" ends the options: an output file whose name begins with a dash.
TEST(CliPool, MakeSeedTakesAFileNameWithADash)
{
    QTemporaryDir dir;
    const std::string cd = "cd '" + dir.path().toStdString() + "' &&";
    ASSERT_EQ(Cli("make-seed --per-kind 0 -- -x.sgp", cd).Exit, 0);
    EXPECT_EQ(ReadAll(dir.filePath("-x.sgp")).size(), 41);
    EXPECT_EQ(Cli("make-seed -y.sgp --per-kind 0", cd).Exit, 2);
}
