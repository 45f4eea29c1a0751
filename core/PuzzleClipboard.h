// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles as text for the clipboard, in the form players pass them around:
// one line, row by row (top row first, each left to right), one character a
// cell: "1" to "9", "A" to "G" for 10 to 16 (12 x 12 and 16 x 16, as other
// programs write them), "." for an empty cell.
//
// Reading is lenient about everything around the cells:
//   - "0" and "_" also mean an empty cell, "a" to "g" also 10 to 16;
//   - spaces, tabs, line breaks and a grid drawing around or between the
//     cells are skipped ("|", "-", "+", "=", ":", "#", "*" between lines,
//     "/", "\", ",", ";" and every character beyond ASCII, so the box
//     drawing characters too);
//   - at 12 x 12 and 16 x 16 the values may also be written as numbers
//     separated by spaces or the grid ("10 . 3 16 ...");
//   - the program's own puzzle text (column by column, "A" = 1 up to the
//     size's last letter, "_" for empty, as the pool files and qrt1-cli
//     write it) is read as well: capital letters and "_" only.
// Anything else (another letter, a character of no drawing, the wrong number
// of cells, a value beyond the size, no given at all) is no puzzle of that
// size, with a German reason.
//
// A puzzle of another kind than the classic one is copied as its line, a
// space and its layout as qrt1-cli writes it (TRules::LayoutText: "x",
// "j:..." or "k:.../..."); a text whose last word is such a layout is read
// as that kind, a text without one as a classic puzzle.
#pragma once

#include "Rules.h"
#include "SudokuBasics.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TSudokuField;

// Values by cell, index X * MaxSize + Y; 0 = empty.
using TClipValues = std::array<std::uint8_t, MaxSize * MaxSize>;

// Which form a read text had.
enum class TClipForm {
    Rows,    // the common line, row by row, one character a cell
    Numbers, // row by row, values as numbers between separators
    Columns, // the program's own puzzle text, column by column
};

// The line of a grid's values (its size is the grid's).
std::string PuzzleLine(const TSudokuField &grid);
// The same from values by cell.
std::string PuzzleLine(TSizeIndex sizeIndex, const TClipValues &values);

// Reads Text as a puzzle of the size. True with the values and the form
// found; false with a German sentence saying why it is none (Values and Form
// then untouched).
bool ParsePuzzleText(TSizeIndex sizeIndex, std::string_view text, TClipValues &values,
                     TClipForm &form, std::string &reason);

// The text of a grid for the clipboard under Rules: the line of its values,
// and for any kind but the classic one a space and the layout. A classic
// puzzle's text is its line alone.
std::string PuzzleClipText(const TSudokuField &grid, const TRules &rules);

// A puzzle read from the clipboard: its size, values, form and rules
// (classic when the text names no layout).
struct TClipPuzzle {
    TSizeIndex SizeIndex = 0;
    TClipValues Values{};
    TClipForm Form = TClipForm::Rows;
    TRules Rules;
};

// Reads Text as a puzzle of any size, Preferred (the board's) tried first:
// the cells as ParsePuzzleText reads them, optionally followed by a layout
// word. A line as "qrt1-cli generate" prints it (givens, solution, layout)
// is read by its givens. False with a German sentence saying why, Out then
// untouched but for its SizeIndex: the size the reason speaks of.
bool ParseClipPuzzle(TSizeIndex preferred, std::string_view text, TClipPuzzle &out,
                     std::string &reason);
