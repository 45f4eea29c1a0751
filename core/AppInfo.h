// SPDX-License-Identifier: GPL-3.0-or-later
// Program-wide names: folders, version, title and the printed-puzzle IDs.
// The folder values are set once at start-up (the supply layer finds the
// platform folders) and read-only afterwards. Every folder ends in '/'.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

inline const std::string AppVersion = "1.01";
// "Kvell`s Sudoku-Generator 1.01" (a grave accent, not an apostrophe).
inline const std::string AppTitle = "Kvell`s Sudoku-Generator " + AppVersion;
// The maker: the per-user data folder is named after it, and the printed
// pages carry its copyright line (UTF-8).
inline const std::string AppMaker = "K+T Kvell";
inline const std::string AppCopyright = "Copyright \u00a9 " + AppMaker;

struct TAppFolders {
    std::string ExeFolder;       // folder of the program file
    std::string ShareFolder;     // the files shipped with the program: seed pool, help
    std::string DocumentsFolder; // the user's documents folder
    std::string SudokusFolder;   // DocumentsFolder + "Sudokus/"
    std::string PrintedFolder;   // SudokusFolder + "Gedruckte/"
    std::string DataFolder;      // the pool file's folder
};

// The folders of this run.
const TAppFolders &AppFolders();
// Sets ExeFolder and DocumentsFolder, derives ShareFolder (= ExeFolder),
// SudokusFolder and PrintedFolder and creates PrintedFolder with its parents (a failure is
// ignored).
void InitAppFolders(const std::string &exeFolder, const std::string &documentsFolder);
// ShareFolder := folder (with a trailing '/'). InitAppFolders sets it to
// ExeFolder; an installed program keeps its files elsewhere.
void SetShareFolder(const std::string &folder);
// DataFolder := makerDataFolder + subFolder + "/".
void SetDataFolder(const std::string &makerDataFolder, const std::string &subFolder);

// Local date and time, as the clock of NewPrintedId sees it.
struct TLocalDateTime {
    int Year, Month, Day, Hour, Minute, Second;
};
using TClock = std::function<TLocalDateTime()>;
TLocalDateTime LocalNow();

// A printed-puzzle ID not yet used in Folder: days since 1 January 2006
// shifted left by 17 bits plus the seconds since midnight, as upper-case
// hexadecimal of at least 7 digits, followed by one hexadecimal digit that
// tells apart up to 16 puzzles of the same second.
std::string NewPrintedId(const std::string &folder, const TClock &clock);
std::string NewPrintedId(); // PrintedFolder, local clock

// S with a trailing '/' (S unchanged when it already ends in one).
std::string IncludeBackslash(const std::string &s);
// Character at the 1-based Pos, or '\0' outside the text.
char CharAt(const std::string &s, int pos);
// Value in decimal, left-padded with '0' to Width; never cut.
std::string ZeroPad(int value, int width);
