// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the games: what solved, abandoned and shown games add,
// the file form and its checks, a damaged file set aside instead of
// overwritten, a failed write, the reset, and no file before a game ends.
#include "AppInfo.h"
#include "FileAccess.h"
#include "Statistics.h"
#include "SupplyTestSupport.h"

#include <QDir>
#include <QFile>

namespace
{

// Every game built here shares one kind unless the caller passes other values: size 0, level 1,
// unique, variant "Klassisch". That is why all six games of the first test end up in a single
// entry.
TGameEnd End(TGameOutcome outcome, std::int64_t ms = 0, bool helped = false, int level = 1,
             bool unique = true, int size = 0)
{
    TGameEnd end;
    // The aggregate takes size, level, unique, variant in that order, which differs from End's
    // parameter order. For example, End(Solved, 70000, false, 4, true, 2) gives size 2, level 4,
    // unique.
    end.Kind = {size, level, unique, "Klassisch"};
    end.Outcome = outcome;
    end.Helped = helped;
    end.ElapsedMs = ms;
    return end;
}

// This is plain string concatenation, so the name lands inside the data folder only when
// DataFolder ends with a separator.
QString DataFile(const QString &name)
{
    return QString::fromStdString(AppFolders().DataFolder) + name;
}

QStringList DataFiles()
{
    // Hidden files are listed too, and sorted by name. A leftover temporary or dot file in the
    // data folder would therefore make the list comparisons below fail.
    return QDir(QString::fromStdString(AppFolders().DataFolder))
        .entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(Statistics, SolvedAbandonedAndShownGamesAddUp)
{
    TStatistics stats;
    const TStatKind kind = End(TGameOutcome::Solved).Kind;
    // Each row holds one game and the totals the single kind must show after it. The totals are
    // cumulative, so a row depends on every row above it.
    const struct {
        TGameEnd Game;
        bool NewBest;
        int Begun, Solved, Helped, Timed;
        std::int64_t BestMs, SumMs;
    } steps[] = {
        {End(TGameOutcome::Abandoned, 5000), false, 1, 0, 0, 0, 0, 0},
        {End(TGameOutcome::Solved, 300000), true, 2, 1, 0, 1, 300000, 300000},
        {End(TGameOutcome::Solved, 400000), false, 3, 2, 0, 2, 300000, 700000},
        // "Lösen" and help count as solved, never for the times.
        {End(TGameOutcome::Shown, 10000), false, 4, 3, 1, 2, 300000, 700000},
        {End(TGameOutcome::Solved, 1000, true), false, 5, 4, 2, 2, 300000, 700000},
        {End(TGameOutcome::Solved, 200000), true, 6, 5, 2, 3, 200000, 900000},
    };
    // Each game gets its own date, from 2026-12-10 to 2026-12-15. The sixth game sets the 200000
    // ms best, so BestDate must be 2026-12-15.
    int day = 10;
    for (const auto &s : steps) {
        const std::string date = "2026-12-" + std::to_string(day++);
        const TStatUpdate u = AddGame(stats, s.Game, date);
        EXPECT_TRUE(u.Counted);
        EXPECT_EQ(u.NewBest, s.NewBest) << date;
        // The kind is taken from End's defaults, so it matches every game in the table.
        const TStatEntry &e = stats[kind];
        EXPECT_EQ(e.Begun, s.Begun) << date;
        EXPECT_EQ(e.Solved, s.Solved) << date;
        EXPECT_EQ(e.Helped, s.Helped) << date;
        EXPECT_EQ(e.Timed, s.Timed) << date;
        EXPECT_EQ(e.BestMs, s.BestMs) << date;
        EXPECT_EQ(e.TimedSumMs, s.SumMs) << date;
    }
    EXPECT_EQ(stats[kind].BestDate, "2026-12-15");
    // The first best time of a kind had none before it; the later one knew
    // the earlier.
    TStatistics fresh;
    // Separate statistics are used here, so the 9000 ms game is the first best of its kind and
    // HadBest stays false.
    TStatUpdate first = AddGame(fresh, End(TGameOutcome::Solved, 9000), "2026-01-01");
    EXPECT_TRUE(first.NewBest);
    EXPECT_FALSE(first.HadBest);
    TStatUpdate second = AddGame(fresh, End(TGameOutcome::Solved, 8000), "2026-01-02");
    EXPECT_TRUE(second.HadBest);
    EXPECT_EQ(second.PreviousBestMs, 9000);
    // All six games of the table went into one kind, so exactly one entry exists.
    EXPECT_EQ(stats.size(), 1u);
}

TEST(Statistics, KindsAreSortedAndReadBackFromTheFileForm)
{
    TStatistics stats;
    AddGame(stats, End(TGameOutcome::Solved, 70000, false, 4, true, 2), "2026-12-01");
    AddGame(stats, End(TGameOutcome::Abandoned, 0, false, -1, false, 0), "2026-12-01");
    AddGame(stats, End(TGameOutcome::Shown, 0, false, 0, false, 0), "2026-12-01");
    TGameEnd x = End(TGameOutcome::Solved, 65000, false, 2, true, 0);
    x.Kind.Variant = "X-Sudoku";
    AddGame(stats, x, "2026-12-02");
    TGameEnd future = End(TGameOutcome::Solved, 65000, false, 2, true, 0);
    future.Kind.Variant = "Killer-Sudoku"; // a variant the program does not know yet
    AddGame(stats, future, "2026-12-03");
    AddGame(stats, End(TGameOutcome::Solved, 61000, false, 2, true, 0), "2026-12-02");

    // Each kind becomes size, variant, p or u, and level. For example, size 2, Klassisch, unique,
    // level 4 reads "2Klassischu4".
    std::vector<std::string> order;
    for (const auto &[kind, e] : stats)
        order.push_back(std::to_string(kind.SizeIndex) + kind.Variant + (kind.Unique ? "u" : "p") +
                        std::to_string(kind.Level));
    // Size comes first. Killer-Sudoku follows X-Sudoku, so variants are not ordered by their text.
    const std::vector<std::string> want{"0Klassischp-1", "0Klassischp0",     "0Klassischu2",
                                        "0X-Sudokuu2",   "0Killer-Sudokuu2", "2Klassischu4"};
    EXPECT_EQ(order, want);

    const std::string file = FormatStatistics(stats);
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the version line.
    EXPECT_EQ(file.rfind("Version=1\n", 0), 0u);
    TStatistics back;
    ASSERT_TRUE(ParseStatistics(file, back));
    EXPECT_EQ(back, stats);
    // Windows line ends and comments are read too.
    std::string crlf;
    // This turns every LF into CRLF while keeping all other characters.
    for (const char c : file)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // A comment line and a blank line are put in front of the CRLF text; both must be skipped when
    // reading.
    ASSERT_TRUE(ParseStatistics("# Kommentar\n\n" + crlf, back));
    EXPECT_EQ(back, stats);
}

TEST(Statistics, DamagedFileFormsAreRefused)
{
    // Reading the cases below, the fields are: size, level, unique, variant, begun, solved,
    // helped, best ms, best date, time sum, and timed count. The sum equals the best because one
    // timed game was counted.
    const std::string good = "Version=1\n0;1;1;Klassisch;3;2;1;60000;2026-12-17;60000;1\n";
    TStatistics stats;
    ASSERT_TRUE(ParseStatistics(good, stats));
    ASSERT_EQ(stats.size(), 1u);
    const char *bad[] = {
        "",
        "0;1;1;Klassisch;3;2;1;60000;2026-12-17;60000;1\n",             // no version
        "Version=2\n",                                                  // another version
        "Version=1\n0;1;1;Klassisch;3;2;1;60000;2026-12-17;60000\n",    // a field short
        "Version=1\n3;1;1;Klassisch;3;2;1;60000;2026-12-17;60000;1\n",  // no such size
        "Version=1\n0;5;1;Klassisch;3;2;1;60000;2026-12-17;60000;1\n",  // no such level
        "Version=1\n0;1;2;Klassisch;3;2;1;60000;2026-12-17;60000;1\n",  // unique neither 0 nor 1
        "Version=1\n0;1;1;;3;2;1;60000;2026-12-17;60000;1\n",           // no variant
        "Version=1\n0;1;1;Klassisch;2;3;1;60000;2026-12-17;60000;1\n",  // more solved than begun
        "Version=1\n0;1;1;Klassisch;3;2;3;60000;2026-12-17;60000;1\n",  // more helped than solved
        "Version=1\n0;1;1;Klassisch;3;2;1;0;2026-12-17;60000;1\n",      // timed but no best
        "Version=1\n0;1;1;Klassisch;3;2;1;60000;17.12.2026;60000;1\n",  // date form
        "Version=1\n0;1;1;Klassisch;3;2;1;60000;2026-12-17;50000;1\n",  // sum below the best
        "Version=1\n0;1;1;Klassisch;-3;2;1;60000;2026-12-17;60000;1\n", // negative
        "Version=1\n0;1;1;Klassisch;3x;2;1;60000;2026-12-17;60000;1\n", // not a number
        "Version=1\n0;1;1;Klassisch;3;2;1;60000;2026-12-17;60000;1\n"
        "0;1;1;Klassisch;3;2;1;60000;2026-12-17;60000;1\n", // a kind twice
    };
    for (const char *text : bad) {
        // Each parse starts from a copy that holds the good entry. The empty check then shows that
        // a refused parse clears its target instead of keeping the old data.
        TStatistics s = stats;
        EXPECT_FALSE(ParseStatistics(text, s)) << text;
        EXPECT_TRUE(s.empty()) << text;
    }
    std::string withNul = good;
    // A std::string keeps the NUL at index 3, inside "Version", so the parser sees the full text
    // with a byte it must refuse.
    withNul[3] = '\0';
    EXPECT_FALSE(ParseStatistics(withNul, stats));
}

TEST(Statistics, TheFileIsWrittenOnlyWhenAGameEnds)
{
    TTempFolders folders;
    const QStringList before = DataFiles();
    TStatFile state = TStatFile::Ok;
    EXPECT_TRUE(LoadStatistics(&state).empty());
    EXPECT_EQ(state, TStatFile::Missing);
    // With no file present, a reset must not create one; the listing below proves it.
    EXPECT_TRUE(ResetStatistics()); // nothing to reset: still nothing written
    EXPECT_EQ(DataFiles(), before);

    TStatUpdate u = RecordGame(End(TGameOutcome::Solved, 90000), "2026-12-17");
    EXPECT_TRUE(u.Written);
    EXPECT_TRUE(u.NewBest);
    // An abandoned game is written as well. It counts toward Begun, giving 2 below, but leaves the
    // best date of the solved game.
    u = RecordGame(End(TGameOutcome::Abandoned), "2026-12-18");
    EXPECT_TRUE(u.Written);
    const TStatistics stats = LoadStatistics(&state);
    EXPECT_EQ(state, TStatFile::Ok);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats.begin()->second.Begun, 2);
    EXPECT_EQ(stats.begin()->second.BestDate, "2026-12-17");
    // The listing includes hidden files, so this also shows that no temporary file is left after
    // the writes.
    EXPECT_EQ(DataFiles(), QStringList{"Statistik.ini"});

    EXPECT_TRUE(ResetStatistics());
    EXPECT_TRUE(LoadStatistics(&state).empty());
    // The state is Ok, not Missing as before the first game, so the reset leaves a readable file
    // with no kinds.
    EXPECT_EQ(state, TStatFile::Ok);
}

TEST(Statistics, ADamagedFileIsSetAsideNotOverwritten)
{
    TTempFolders folders;
    // WriteAll asserts that the open succeeds, so the data folder must exist before the damaged
    // file is put there.
    QDir().mkpath(QString::fromStdString(AppFolders().DataFolder));
    const QByteArray damaged = "Version=1\n0;1;1;Klassisch;kaputt\n";
    WriteAll(StatisticsFilePath(), damaged);
    TStatFile state = TStatFile::Ok;
    EXPECT_TRUE(LoadStatistics(&state).empty());
    EXPECT_EQ(state, TStatFile::Damaged);
    // Reading leaves it alone.
    EXPECT_EQ(ReadAll(StatisticsFilePath()), damaged);

    // The next game starts empty statistics; the damaged file is kept.
    EXPECT_TRUE(RecordGame(End(TGameOutcome::Solved, 1000), "2026-12-17").Written);
    // The damaged bytes were moved, unchanged, to this name before the new statistics were
    // written.
    EXPECT_EQ(ReadAll(DataFile("Statistik-defekt.ini")), damaged);
    const TStatistics stats = LoadStatistics(&state);
    EXPECT_EQ(state, TStatFile::Ok);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats.begin()->second.Begun, 1);

    // A second damaged file takes the next free name.
    WriteAll(StatisticsFilePath(), "Unsinn");
    // A reset sets a damaged file aside too. The first name is taken, so "-2" is added.
    EXPECT_TRUE(ResetStatistics());
    EXPECT_EQ(ReadAll(DataFile("Statistik-defekt.ini")), damaged);
    EXPECT_EQ(ReadAll(DataFile("Statistik-defekt-2.ini")), QByteArray("Unsinn"));
    EXPECT_TRUE(LoadStatistics(&state).empty());
    EXPECT_EQ(state, TStatFile::Ok);
}

TEST(Statistics, AFailedWriteKeepsTheOldFile)
{
    TTempFolders folders;
    ASSERT_TRUE(RecordGame(End(TGameOutcome::Solved, 50000), "2026-12-17").Written);
    const QByteArray before = ReadAll(StatisticsFilePath());
    SetWriteBudgetForTests(10);
    const TStatUpdate u = RecordGame(End(TGameOutcome::Solved, 40000), "2026-12-18");
    // The budget is set back before the checks, so it cannot reach any later write.
    SetWriteBudgetForTests(-1);
    EXPECT_FALSE(u.Written);
    // The earlier file must still hold the 50000 ms game's statistics.
    EXPECT_EQ(ReadAll(StatisticsFilePath()), before);
}
