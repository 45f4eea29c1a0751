// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-cli pool commands from outside, and the seed pool file of the build.
#include "CliRun.h"
#include "FileAccess.h"
#include "LogicSolver.h"
#include "PoolFile.h"
#include "SolutionCounter.h"
#include "SudokuFeld.h"
#include "TechniqueGenerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks a shipped seed file: at least ten puzzles of every kind, each of the
// size of its queue and passed to Check, and the file written as the pool
// writes it.
void CheckSeedFile(
    const QString &fileName,
    const std::function<void(TSizeIndex size, int level, const TSudokuFeld &document)> &check)
{
    TPoolQueues queues;
    // Reading must succeed before anything is checked; an ASSERT inside this void helper returns
    // from the helper only, not from the calling test.
    ASSERT_TRUE(ReadPoolFileInto(fileName, queues));
    for (int q = 0; q < PoolKindCount; ++q) {
        // Queues are laid out size first: queue q holds size q / LevelCount at level q %
        // LevelCount, the same split that gives the level passed to Check.
        const TSizeIndex size = TSizeIndex(q / LevelCount);
        ASSERT_GE(queues[q].size(), 10u) << q;
        for (const auto &entry : queues[q]) {
            // Every entry must hold one character per cell of its size, so a puzzle filed under
            // the wrong size fails here before it is parsed.
            ASSERT_EQ(int(entry.size()), CellCounts[size]);
            check(size, q % LevelCount, TSudokuFeld::CreateFromText(size, entry));
        }
    }
    // Byte equality with a fresh encoding of what was read means the file is in the exact form the
    // pool writes, not just one the reader accepts.
    EXPECT_EQ(ReadAll(fileName), EncodePool(queues));
}

} // namespace

TEST(SeedFile, HoldsTenRealPuzzlesOfEveryKind)
{
    CheckSeedFile(QStringLiteral(QRT_SEED_FILE),
                  [](TSizeIndex size, int level, const TSudokuFeld &document) {
                      // A seed puzzle must have exactly the number of givens the GivenCounts table
                      // sets for its size and level, and a full solution stored with it.
                      EXPECT_EQ(document.Givens().FilledCount(), GivenCounts[size][level]);
                      EXPECT_TRUE(document.Solution().IsFull());
                  });
}

TEST(SeedFile, UniqueSeedHoldsTenPuzzlesWithOneSolutionOfEveryKind)
{
    CheckSeedFile(QStringLiteral(QRT_UNIQUE_SEED_FILE),
                  [](TSizeIndex size, int level, const TSudokuFeld &document) {
                      // The level is streamed with each failure because the lambda sees one puzzle
                      // at a time and would not say which kind failed.
                      EXPECT_EQ(CountToTwo(size, document.Givens()), unOne) << level;
                      // Each rated at the level it is stocked as.
                      const TRating rating = RateText(size, document.GetAsText());
                      EXPECT_EQ(rating.Kind, TRating::TKind::Rated) << level;
                      EXPECT_EQ(rating.Level, level);
                  });
}

// generate --unique: the puzzles of the levels by technique, each with one
// solution and rated at its level; --show names the level and the count.
TEST(CliPool, GenerateUniqueGivesTheLevelsByTechnique)
{
    const struct {
        int Size, Level, Count;
    } kinds[] = {{0, 0, 2}, {0, 1, 2}, {0, 2, 2}, {0, 3, 2}, {0, 4, 2}, {1, 1, 1}, {2, 2, 1}};
    for (const auto &k : kinds) {
        const std::string what = std::to_string(k.Size) + " " + std::to_string(k.Level);
        const TRun r =
            Cli("generate " + what + " --unique --seed 5 --count " + std::to_string(k.Count));
        ASSERT_EQ(r.Exit, 0) << what;
        std::istringstream lines(r.Out);
        std::string givens, solution;
        int puzzles = 0;
        // The output holds whitespace-separated pairs of givens and solution; the loop stops at
        // the first incomplete pair, and the count of pairs is checked afterwards.
        while (lines >> givens >> solution) {
            ++puzzles;
            const TRating rating = RateText(TSizeIndex(k.Size), givens);
            EXPECT_EQ(rating.Kind, TRating::TKind::Rated) << what;
            EXPECT_EQ(rating.Level, k.Level) << what;
            EXPECT_EQ(CountToTwo(TSizeIndex(k.Size),
                                 TSudokuFeld::CreateFromText(TSizeIndex(k.Size), givens).Givens()),
                      unOne)
                << what;
        }
        EXPECT_EQ(puzzles, k.Count) << what;
    }
    const TRun shown = Cli("generate 0 3 --unique --seed 5 --show");
    ASSERT_EQ(shown.Exit, 0);
    const TRun line = Cli("generate 0 3 --unique --seed 5");
    // With the same seed the plain run gives the same puzzle as --show, so its first 81
    // characters, the 9 × 9 givens, give the count the header must name; level 3 is shown as
    // "Schwer".
    const std::string givens = line.Out.substr(0, 81);
    const int count =
        int(std::count_if(givens.begin(), givens.end(), [](char c) { return c != '_'; }));
    EXPECT_EQ(shown.Out.substr(0, shown.Out.find('\n')),
              "Sudoku 9 × 9, " + std::to_string(count) + " Felder (Schwer)");
}

// generate --unique --symmetric: the same levels with givens symmetric about
// the centre; --symmetric alone is a usage error.
TEST(CliPool, GenerateSymmetricGivesSymmetricGivens)
{
    // Sizes 0 and 1 at level 2, two puzzles each.
    for (const int size : {0, 1}) {
        const std::string what = std::to_string(size) + " 2";
        const TRun r = Cli("generate " + what + " --unique --symmetric --seed 3 --count 2");
        ASSERT_EQ(r.Exit, 0) << what;
        std::istringstream lines(r.Out);
        std::string givens, solution;
        int puzzles = 0;
        while (lines >> givens >> solution) {
            ++puzzles;
            const TSudokuFeld doc = TSudokuFeld::CreateFromText(TSizeIndex(size), givens);
            // Checked on the parsed givens, and each puzzle must also still rate at level 2.
            EXPECT_TRUE(HasSymmetricGivens(doc.Givens())) << givens;
            EXPECT_EQ(RateText(TSizeIndex(size), givens).Level, 2) << givens;
        }
        EXPECT_EQ(puzzles, 2);
    }
    // Without --unique the option is refused as a usage error.
    EXPECT_EQ(Cli("generate 0 2 --symmetric").Exit, 2);
}

TEST(CliPool, MakeSeedIsReproducibleAndReadsBack)
{
    QTemporaryDir dir;
    const std::string a = dir.filePath("a.sgp").toStdString();
    const std::string b = dir.filePath("b.sgp").toStdString();
    // The same options in another order must give byte-identical files, so the output depends on
    // the seed and count and not on where the options stand.
    ASSERT_EQ(Cli("make-seed '" + a + "' --per-kind 2 --seed 7").Exit, 0);
    ASSERT_EQ(Cli("make-seed '" + b + "' --seed 7 --per-kind 2").Exit, 0);
    EXPECT_EQ(ReadAll(QString::fromStdString(a)), ReadAll(QString::fromStdString(b)));

    const TRun read = Cli("pool-read '" + a + "'");
    EXPECT_EQ(read.Exit, 0);
    std::istringstream lines(read.Out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "ok");
    // pool-read prints "ok", then for each kind a line with its queue index and count followed by
    // one line per puzzle with one character per cell, and nothing after the last kind.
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
    // With no puzzles the file is 41 bytes, the size of an encoded empty pool, as the kill test
    // below confirms against EncodePool.
    EXPECT_EQ(ReadAll(QString::fromStdString(a)).size(), 41);

    // --unique: reproducible too, and different from the plain puzzles.
    const std::string c = dir.filePath("c.sgp").toStdString();
    // b is overwritten with the unique seed so that it can be compared with c, made from the same
    // options in another order.
    ASSERT_EQ(Cli("make-seed '" + b + "' --per-kind 1 --seed 7 --unique").Exit, 0);
    ASSERT_EQ(Cli("make-seed '" + c + "' --unique --per-kind 1 --seed 7").Exit, 0);
    EXPECT_EQ(ReadAll(QString::fromStdString(b)), ReadAll(QString::fromStdString(c)));
    TPoolQueues unique;
    ASSERT_TRUE(ReadPoolFileInto(QString::fromStdString(c), unique));
    for (int q = 0; q < PoolKindCount; ++q) {
        ASSERT_EQ(unique[q].size(), 1u);
        // Each single stocked puzzle must have exactly one solution.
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
    // One short entry in queue 0 and every other queue empty keep the expected text small.
    queues[0] = {"ABC"};
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Dropping the last byte damages the file while everything before it stays readable.
    out.write(EncodePool(queues).chopped(1));
    out.close();
    const TRun run = Cli("pool-read '" + file.toStdString() + "'");
    // A damaged file exits 1 and prints "readerror", followed by what was read before the damage:
    // queue 0 with its one entry, then queue 1 with none.
    EXPECT_EQ(run.Exit, 1);
    EXPECT_EQ(run.Out.substr(0, 22), "readerror\n0 1\nABC\n1 0\n");
    // A missing file also gives "readerror".
    EXPECT_EQ(Cli("pool-read '" + dir.filePath("fehlt.sgp").toStdString() + "'").Out.substr(0, 10),
              "readerror\n");
}

TEST(CliPool, PoolShowsTheCountsOfTheUsersPoolFile)
{
    QTemporaryDir home;
    // HOME points to a fresh folder and XDG_DATA_HOME is empty, which by the XDG base directory
    // rules makes the data folder fall back to HOME/.local/share.
    const std::string env = "HOME='" + home.path().toStdString() + "' XDG_DATA_HOME=";
    EXPECT_EQ(Cli("pool", env).Exit, 1); // no pool file yet

    const QString data = home.path() + "/.local/share/K+T Kvell/QTR";
    ASSERT_TRUE(QDir().mkpath(data));
    TPoolQueues queues;
    // Five entries in queue 0 and 123 in queue 14 make the 128 the total must name; the entries
    // need not be puzzles, since only counts are shown.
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
    // Queue 14 belongs to a 16 × 16 kind, so that size must appear in the listing.
    EXPECT_NE(run.Out.find("16 × 16"), std::string::npos) << run.Out;
}

TEST(CliPool, BadArgumentsAreRefused)
{
    // A missing file name, a missing or negative --per-kind value, an unknown option and a stray
    // argument must each give exit 2.
    for (const char *args :
         {"make-seed", "make-seed x.sgp --per-kind", "make-seed x.sgp --per-kind -1",
          "make-seed x.sgp --tempo 3", "pool-read", "pool extra"})
        EXPECT_EQ(Cli(args).Exit, 2) << args;
}

// "--" ends the options: an output file whose name begins with a dash.
TEST(CliPool, MakeSeedTakesAFileNameWithADash)
{
    QTemporaryDir dir;
    // Cli puts its env text in front of the command, so this prefix runs the CLI inside the
    // temporary folder and the file names stay relative.
    const std::string cd = "cd '" + dir.path().toStdString() + "' &&";
    ASSERT_EQ(Cli("make-seed --per-kind 0 -- -x.sgp", cd).Exit, 0);
    EXPECT_EQ(ReadAll(dir.filePath("-x.sgp")).size(), 41);
    // Without "--" the name starting with a dash is read as an option and refused.
    EXPECT_EQ(Cli("make-seed -y.sgp --per-kind 0", cd).Exit, 2);
}

namespace
{

// Runs qrt1-cli and collects what it writes to stderr.
std::string CliErrors(const std::string &args)
{
    // Redirections apply left to right: stderr is first joined to the pipe, then stdout goes to
    // /dev/null, so only stderr is read.
    const std::string cmd = std::string(QRT_CLI) + " " + args + " 2>&1 >/dev/null";
    std::string out;
    FILE *pipe = popen(cmd.c_str(), "r");
    // If the pipe cannot be opened the result is empty, which fails any test that expects a
    // message.
    if (!pipe)
        return out;
    std::array<char, 4096> buf{};
    std::size_t n;
    // Reads 4096-byte blocks until fread returns 0 at the end of the stream; the exit status from
    // pclose is not used.
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), n);
    pclose(pipe);
    return out;
}

std::vector<std::string> NamesIn(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted so that comparisons do not depend on the order the directory lists its entries in.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(CliPool, MakeSeedKilledAtTheRenameKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string seed = folder + "/seed.sgp";
    // One puzzle per kind gives a file larger than the 41-byte empty pool, so the content of the
    // killed run would differ from it.
    ASSERT_EQ(Cli("make-seed '" + seed + "' --per-kind 1 --seed 3").Exit, 0);
    const QByteArray before = ReadAll(QString::fromStdString(seed));
    ASSERT_GT(before.size(), 41);

    // Killed the moment it puts the new file in place: the old one is whole.
    // (The shell reports the kill as 128 + 9.)
    const int killed = Cli("make-seed '" + seed + "' --per-kind 0",
                           "LD_PRELOAD='" + std::string(QRT_STOP_AT_RENAME) + "'")
                           .Exit;
    // Cli reports a child that did not end by exit as -1, so both ways the kill can reach the test
    // are accepted.
    EXPECT_TRUE(killed == -1 || killed == 128 + SIGKILL) << killed;
    EXPECT_EQ(ReadAll(QString::fromStdString(seed)), before);
    const auto left = NamesIn(folder);
    // Beside the untouched seed.sgp only the temporary file of the killed run remains, and the
    // test expects it to sort second.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(IsTemporaryNameFor("seed.sgp", left[1])) << left[1];

    // The next run replaces the file and clears what the killed ones left,
    // also the "OUT.tmp" of earlier versions.
    std::ofstream(folder + "/seed.sgp.tmp") << "alt";
    ASSERT_EQ(Cli("make-seed '" + seed + "' --per-kind 0").Exit, 0);
    // Afterwards seed.sgp is the only name, so neither the killed run's temporary file nor the
    // planted seed.sgp.tmp survives.
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"seed.sgp"});
    // The new file is the encoding of empty queues, as --per-kind 0 asks.
    EXPECT_EQ(ReadAll(QString::fromStdString(seed)), EncodePool(TPoolQueues{}));
}

TEST(CliPool, NamesThatAreNoUtf8ArePassedThrough)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string name = "Vorrat-\xE4\xFF.sgp"; // Latin-1 bytes, no UTF-8
    ASSERT_EQ(Cli("make-seed '" + folder + "/" + name + "' --per-kind 0").Exit, 0);
    // The name on disk keeps the exact bytes, and pool-read must open the file by those same
    // bytes.
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{name});
    const TRun read = Cli("pool-read '" + folder + "/" + name + "'");
    EXPECT_EQ(read.Exit, 0);
    EXPECT_EQ(read.Out.substr(0, 3), "ok\n");
    std::filesystem::remove(folder + "/" + name); // Qt cannot name it to clean up
}

TEST(CliPool, AFifoIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const std::string fifo = dir.filePath("pipe").toStdString();
    // A FIFO without a writer blocks any reader that opens it, so a command that opened it would
    // wait until timeout ends it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // timeout ends a command that waits (exit 124).
    for (const char *command : {"pool-read", "qrt-read", "show"})
        EXPECT_EQ(Cli(std::string(command) + " '" + fifo + "'", "timeout 20").Exit, 1) << command;
    EXPECT_EQ(Cli("pool-read '" + fifo + "'", "timeout 20").Out.substr(0, 10), "readerror\n");
    // stderr must carry exactly one line naming the reason.
    EXPECT_EQ(CliErrors("pool-read '" + fifo + "'"), "Fehler: Das ist keine gewöhnliche Datei.\n");
}

TEST(CliPool, PoolReadOfNoNameSaysOnlyItsOwnMessage)
{
    // An empty name is treated as a missing pool file, and stderr holds only that one message.
    EXPECT_EQ(Cli("pool-read ''").Out.substr(0, 10), "readerror\n");
    EXPECT_EQ(CliErrors("pool-read ''"), "Fehler: Die Vorratsdatei gibt es nicht.\n");
}
