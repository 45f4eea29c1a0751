// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the games played, by kind of puzzle, in the small text
// file "Statistik.ini" in DataFolder.
//
// A kind is the size, the level (none for an own, loaded or pasted puzzle),
// whether "Eindeutig lösbar" made it, and the variant by its name
// ("Klassisch" for the puzzles of rows, columns and boxes). For each kind:
// the games begun and solved, how many of the solved ones had help ("Lösen",
// "Spingsen" or "Tipp"), and over the games solved without help the best
// time with its date and the sum of the times (for the average).
//
// The file is written only when a game ends (and by a reset), so a player
// who never plays has none. Each end reads the file afresh, adds the game
// and replaces the file through the checked writer, so two running copies
// add up instead of overwriting each other. A file that cannot be read as
// statistics counts as empty and is set aside as "Statistik-defekt.ini"
// (or "Statistik-defekt-2.ini" and so on) before the next write; when it
// cannot be set aside, nothing is written.
//
// The file, one line a kind after a version line:
//
//   Version=1
//   0;1;1;Klassisch;12;9;2;183000;2026-12-17;1350000;7
//
// size index; level (-1: none); unique (0/1); variant; begun; solved; of
// them with help; best time in ms (0: none); its date (YYYY-MM-DD, or
// empty); sum of the times in ms; games in that sum. Lines beginning with
// "#" and empty lines are skipped.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct TStatKind {
    int SizeIndex = 0;
    int Level = -1; // 0 ... 4; -1: a puzzle without level
    bool Unique = false;
    std::string Variant = "Klassisch";

    // Sorted by size, then variant (the known ones in their order), then
    // "Eindeutig lösbar" off before on, then level (none first).
    bool operator<(const TStatKind &other) const;
    bool operator==(const TStatKind &other) const
    {
        return std::tie(SizeIndex, Level, Unique, Variant) ==
               std::tie(other.SizeIndex, other.Level, other.Unique, other.Variant);
    }
};

struct TStatEntry {
    int Begun = 0;
    int Solved = 0; // help included
    int Helped = 0; // solved with "Lösen", "Spingsen" or "Tipp"
    std::int64_t BestMs = 0;
    std::string BestDate; // YYYY-MM-DD
    std::int64_t TimedSumMs = 0;
    int Timed = 0; // solved without help: the games of best and average

    bool operator==(const TStatEntry &) const = default;
};

using TStatistics = std::map<TStatKind, TStatEntry>;

// How a game ended.
enum class TGameOutcome {
    Abandoned, // a new puzzle, input, loading or the end of the program
    Solved,    // the player completed the board correctly
    Shown,     // "Lösen" showed the solution
};

struct TGameEnd {
    TStatKind Kind;
    TGameOutcome Outcome = TGameOutcome::Abandoned;
    bool Helped = false; // "Spingsen" or "Tipp" were used
    std::int64_t ElapsedMs = 0;
};

// What adding a game did.
struct TStatUpdate {
    bool Counted = false; // the game went into the statistics
    bool NewBest = false; // its time is the kind's best now
    bool HadBest = false; // the kind had a best time before
    std::int64_t PreviousBestMs = 0;
    bool Written = false; // the file was written
};

// Adds a game that ended on Date (YYYY-MM-DD).
TStatUpdate AddGame(TStatistics &stats, const TGameEnd &end, const std::string &date);

// The file image of the statistics, and back. Parse: false for a file that
// is no statistics file (Stats then empty).
std::string FormatStatistics(const TStatistics &stats);
bool ParseStatistics(const std::string &bytes, TStatistics &stats);

// DataFolder + "Statistik.ini".
QString StatisticsFilePath();

enum class TStatFile { Missing, Ok, Damaged };
// The statistics in the file; empty when it is missing or damaged.
TStatistics LoadStatistics(TStatFile *state = nullptr);
// A game's end into the file (read, add, write), on Date (YYYY-MM-DD).
TStatUpdate RecordGame(const TGameEnd &end, const std::string &date);
// Empties the statistics: the file holds no kind afterwards. False when it
// could not be written.
bool ResetStatistics();
// Today as YYYY-MM-DD (local time).
std::string TodayText();
