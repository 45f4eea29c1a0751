// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles of the variants (X-Sudoku, Puzzle-Sudoku, Killer-Sudoku) as one
// line of text, the form in which their pools keep them: the givens as a
// puzzle text, a blank, the layout ("x", "j:" and the block letter of every
// cell, or "k:" with the cage of every cell and the sums, as qrt1-cli writes
// it).
#pragma once

#include "Rules.h"
#include "SudokuFeld.h"

#include <atomic>
#include <string>

// The line of a puzzle; a classic puzzle gives its text alone.
std::string VariantEntry(const TSudokuFeld &doc);
// Rebuilds a puzzle from such a line: rules, givens, the one solution. False
// when the line is malformed or the givens do not have exactly one solution
// under the rules (Doc is then unchanged).
bool FromVariantEntry(TSizeIndex sizeIndex, const std::string &entry, TSudokuFeld &doc);
// The same with one count only (the counter's completion is the solution),
// which Cancel, when set, ends early: false, Doc unchanged.
bool FromVariantEntry(TSizeIndex sizeIndex, const std::string &entry, TSudokuFeld &doc,
                      const std::atomic<bool> *cancel);
