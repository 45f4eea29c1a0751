// SPDX-License-Identifier: GPL-3.0-or-later
// The program's folders on this platform: where the program file lies, the
// user's documents folder and the per-user data folder of the pool file.
// The values themselves live in AppFolders() (AppInfo.h); this unit finds
// them with QStandardPaths and hands them over in the start-up order:
//   InitFolders()      ExeFolder, ShareFolder, DocumentsFolder,
//                      SudokusFolder and PrintedFolder (created with its
//                      parents)
//   InitDataFolder()   DataFolder = GetMakerDataFolder() + "QTR/"
// Every folder ends in '/'.
#pragma once

#include "AppInfo.h"

#include <string>

// 1 January 2006, 00:00:00 local time: day 0 of the printed-puzzle IDs.
inline constexpr TLocalDateTime IdEpoch{2006, 1, 1, 0, 0, 0};

// Sub-folder of the maker's data folder that holds this program's pool file.
inline const std::string DataSubFolder = "QTR";

// Folder of the running program file.
std::string GetExeFolder();
// Where the files shipped with the program lie: the program's own folder
// when the seed pool or the help file is there (the build tree), else the
// program's data folder of an installation (<prefix>/share/qrt1/ beside
// <prefix>/bin/) when it exists, else the program's own folder.
std::string FindShareFolder(const std::string &exeFolder);
// The user's documents folder; the home folder + "Eigene Dateien/" when the
// platform names none.
std::string GetDocumentsFolder();
// The user's data folder (normally ~/.local/share, moved by XDG_DATA_HOME or
// HOME) + "K+T Kvell/"; GetExeFolder() + "Data/" when there is none.
std::string GetMakerDataFolder();

// Start-up steps 1 and 2: program, shipped files, documents and
// printed-puzzle folders.
void InitFolders();
// Start-up step 3 (the pool's module): DataFolder.
void InitDataFolder();

// Points every folder below Root instead of the platform folders:
// Root/exe/, Root/docs/, Root/data/K+T Kvell/QTR/. For tests and tools that
// must not touch the user's real folders.
void InitFoldersForTest(const std::string &root);
