// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the board and of the cell popup beside it. They are the
// same whatever the desktop's palette: a dark desktop theme must not turn
// the white cells dark under black values.
#pragma once

#include <QColor>
#include <QPalette>

namespace BoardColours
{
inline const QColor Line(255, 165, 0);
inline const QColor Given(192, 220, 192);
inline const QColor WrongBack(255, 218, 185);
inline const QColor Wrong(255, 0, 0);
inline const QColor PeekGreen(0, 128, 0);
inline const QColor PeekLime(0, 255, 0);
inline const QColor NoteSelected(255, 255, 0);
inline const QColor Note(0, 0, 255);
inline const QColor Silver(192, 192, 192);
inline const QColor Value(0, 0, 0);
// Help at the board: tints laid over a cell's own background, so that a
// given, a wrong value and a plain cell stay apart under every tint.
inline const QColor AreaTint(90, 130, 210);    // row, column and box of the selection
inline const QColor HintUnitTint(255, 215, 0); // the units a hint rests on
inline const QColor HintPatternTint(150, 90, 220);
inline const QColor HintTargetTint(40, 150, 255);
inline const QColor Mark(200, 0, 160);         // frame of a cell with the same value
inline const QColor MarkNoteBack(255, 215, 0); // behind a note of the same value
inline const QColor Struck(220, 0, 0);         // a candidate a hint strikes
// The two diagonals of an X-Sudoku, a light tint under the others.
inline const QColor DiagonalTint(140, 90, 200);
// The dashed outlines of a Killer-Sudoku's cages (dark, long dashes, plain
// to see beside the orange box lines); the cage of the selected cell
// stronger.
inline const QColor CageLine(40, 40, 40);
inline const QColor CageSelected(0, 80, 200);
inline const QColor HintBack(255, 250, 215); // behind the hint's sentence
// The buttons of the cell popup, drawn by the program itself, so that no
// desktop style turns them dark under the board's black and blue captions.
inline const QColor ButtonFace(0xef, 0xef, 0xef);
inline const QColor ButtonHover(0xdf, 0xe8, 0xf3);
inline const QColor ButtonDown(0xc8, 0xd4, 0xe3);
inline const QColor ButtonChecked(0xbf, 0xdc, 0xff);
inline const QColor ButtonBorder(0x9a, 0x9a, 0x9a);
inline const QColor ButtonCheckedBorder(0x30, 0x8c, 0xc6);
inline const QColor ButtonFocus(0x30, 0x8c, 0xc6);
inline const QColor DisabledText(0x8a, 0x8a, 0x8a);
} // namespace BoardColours

// The light palette of the board and its popup: white cells (Base), black
// text, the highlight of the selected cell with its white text, and light
// grey buttons.
QPalette BoardPalette();
