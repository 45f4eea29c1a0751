// SPDX-License-Identifier: GPL-3.0-or-later
// The board for screen readers: a table of N x N cells whose names say what
// a seeing player finds there ("Zeile 3, Spalte 5: 7, vorgegeben",
// "Zeile 1, Spalte 2: leer, Notizen 2 4 9"; in a variant also the block or
// diagonal: "Zeile 2, Spalte 2, Hauptdiagonale: leer"), the selected cell as the table's
// current, focused cell, and events when the selection moves or a cell
// changes.
//
// Cells are counted row by row, as screen readers read a table: the child
// index of column X, row Y is Y * N + X (the program itself counts column
// first everywhere else).
#pragma once

#include <QString>

#include <functional>

class QAccessibleEvent;
class TSudokuFeld;

// Makes Qt ask this unit for the board's accessibility interface (once).
void InstallBoardAccessibility();

// The board's events (and those the status bar sends) go to Qt's
// accessibility, which passes them on only while a screen reader listens,
// and to this hook (tests read them here).
using TBoardAccessibleEventHook = std::function<void(QAccessibleEvent &event)>;
void SetBoardAccessibleEventHook(TBoardAccessibleEventHook hook);
void SendBoardAccessibleEvent(QAccessibleEvent &event);

// What the board shows besides values, as the painting decides it.
struct TCellSpeechView {
    bool Letters = false;  // values as letters
    bool Notes = false;    // the notes of empty cells are shown
    bool Possible = false; // the possible values of empty cells are shown
    bool Errors = false;   // wrong values are highlighted
};

// The spoken text of cell (X, Y).
QString CellSpeechText(const TSudokuFeld &doc, int x, int y, const TCellSpeechView &view);
