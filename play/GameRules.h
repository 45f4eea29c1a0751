// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the puzzle on the board as a player names them: a cell's
// block and diagonal, the kind of the puzzle. (Which values may stand where
// the document's grids answer under its rules.) No widgets.
#pragma once

#include "SudokuFeld.h"

#include <string>

// Where a cell of a variant lies, as a screen reader says it and as the
// hint names its houses: "Block 3" for a Puzzle-Sudoku (blocks counted from
// 1 as the hint counts them), "Hauptdiagonale" (top left to bottom right),
// "Nebendiagonale" or "beide Diagonalen" for an X-Sudoku; empty for a
// classic puzzle and for a cell off the diagonals.
std::string RulePlaceText(const TRules &rules, int x, int y);

// The name of the kind of a puzzle, "X-Sudoku" or "Puzzle-Sudoku"; empty for
// a classic one.
std::string VariantCaption(const TRules &rules);
