// SPDX-License-Identifier: GPL-3.0-or-later
// The choices the program keeps between runs, in the small text file
// "Einstellungen.ini" in DataFolder: one "Name=Wert" a line.
//
//   Eindeutig=1     "Erzeugen" makes puzzles with exactly one solution
//   Bereich=1       row, column and box of the selected cell are tinted
//   GleicheWerte=1  cells with the selected cell's value are marked
//   Symmetrisch=1   puzzles with one solution get givens symmetric about
//                   the centre ("Symmetrische Vorgaben")
//   Fenster=1200x1000  the size the player gave the window (inside its
//                   frame, in the desktop's pixels)
//   Maximiert=1     the window was maximized
//   Variante=x      "Erzeugen" makes X-Sudokus ("Variante=puzzle": Puzzle-Sudokus,
//                   "Variante=killer": Killer-Sudokus)
//   Menüleiste=0    the menu bar is hidden ("Ansicht → Menüleiste")
//
// The board options, "Symmetrisch", the kind (never "Klassisch"), the menu
// bar (only when hidden) and the window are written only when the player changed them, so a file of
// a player who never did stays as it was.
//
// A missing, unreadable or damaged file means the defaults; a line that is
// not understood counts as missing and is kept when the file is written
// again. The file is replaced as a whole (written to a temporary file, then
// renamed), so a crash while saving leaves the old file or the new one.
#pragma once

#include <QString>

struct TSettings {
    bool UniquePuzzles = false;
    bool HighlightUnits = false;
    bool MarkSameValue = false;
    bool SymmetricGivens = false;
    // The window's size chosen by the player; 0 x 0: the size the board
    // asks for.
    int WindowWidth = 0;
    int WindowHeight = 0;
    bool Maximized = false;
    // The kind "Erzeugen" makes: 0 "Klassisch", 1 "X-Sudoku", 2
    // "Puzzle-Sudoku", 3 "Killer-Sudoku" (TVariant).
    int Variant = 0;
    // The menu bar above the board and the panel is shown.
    bool MenuBar = true;

    bool operator==(const TSettings &) const = default;
};

// DataFolder + "Einstellungen.ini".
QString SettingsFilePath();

// The settings in the file, the defaults for whatever it does not hold.
TSettings LoadSettings();
// Writes Settings; false when the file could not be written (the old file
// then stays as it was).
bool SaveSettings(const TSettings &settings);

// The same on a file image (for tests and the two above).
TSettings ParseSettings(const QByteArray &bytes);
QByteArray FormatSettings(const TSettings &settings, const QByteArray &previous = {});
