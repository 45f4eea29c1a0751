// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the puzzle on the board, as the game asks them: may a value
// stand in a cell, does a grid break a rule, which cells see a cell, and how
// a player names a cell's block and diagonal. A classic puzzle is answered
// by its grid as always; a variant by the houses of its rule set
// (Rules.h). No widgets.
#pragma once

#include "SudokuFeld.h"

#include <string>

// V may stand in empty or filled cell (X, Y) of the current grid without
// repeating a value of a cell that shares a house with it.
bool RuleAllows(const TSudokuFeld &doc, int x, int y, int v);
// No value repeats in a house of Grid under the rules of Doc.
bool RuleConsistent(const TSudokuFeld &doc, const TSudokuField &grid);
// The two cells are different and share a house.
bool RuleSeesEachOther(const TSudokuFeld &doc, int x1, int y1, int x2, int y2);

// Where a cell of a variant lies, as a screen reader says it: "Block C" for
// a Puzzle-Sudoku, the box and "Diagonale von links oben" / "Diagonale von
// rechts oben" (or both) for an X-Sudoku; empty for a classic puzzle.
std::string RulePlaceText(const TRules &rules, int x, int y);

// The name of the kind of a puzzle, "X-Sudoku" or "Puzzle-Sudoku"; empty for
// a classic one.
std::string VariantCaption(const TRules &rules);
