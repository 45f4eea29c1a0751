// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the puzzle on the board as a player names them: a cell's
// block, diagonal and cage, the kind of the puzzle. (Which values may stand where
// the document answers under its rules: AllowedValues, CageAllows in
// SudokuFeld.h.) No widgets.
#pragma once

#include "SudokuFeld.h"

#include <string>

// Where a cell of a variant lies, as a screen reader says it and as the
// hint names its houses: "Block 3" for a Puzzle-Sudoku (blocks counted from
// 1 as the hint counts them), "Hauptdiagonale" (top left to bottom right),
// "Nebendiagonale" or "beide Diagonalen" for an X-Sudoku, the sum and size
// of its cage for a Killer-Sudoku ("Käfig 17, 3 Felder"); empty for a
// classic puzzle and for a cell off the diagonals.
std::string RulePlaceText(const TRules &rules, int x, int y);

// The name of the kind of a puzzle, "X-Sudoku", "Puzzle-Sudoku" or
// "Killer-Sudoku"; empty for a classic one.
std::string VariantCaption(const TRules &rules);
