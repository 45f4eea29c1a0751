// SPDX-License-Identifier: GPL-3.0-or-later
// Where the parts of one board cell go: a Killer-Sudoku's cage outline and
// the sum on its patch, the room of the value, and the places of the notes
// (also of the possible values and of the candidates a hint strikes).
//
// A 9 x 9 cell without cages keeps its three by three sub-cells and the
// small font centred in them. Every other cell has a fixed grid of note
// places, one value each, as many across as a box is wide (3 x 3 for 9,
// 4 x 3 for 12, 4 x 4 for 16 values), with a gap between places and a
// larger one between rows; the font is the largest that fits the widest
// value text of the size into a place ("16" in Arial Narrow, a letter in
// Arial). Inside a cage the places keep clear of the outline, and in the
// cell that carries the cage's sum they lie below the sum's patch.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

// A cage's outline: dashes of Dash pixels with gaps of Gap, Width thick,
// Inset pixels inside the cell's edges (a pixel less where a cell holds
// twelve or sixteen notes, N > 9). The stronger outline of the selected
// cell's cage grows towards the cell's edge, so that its inner edge stays
// where the plain one's is.
struct TCageStyle {
    int Inset;
    int Width;
    int Dash;
    int Gap;
};
TCageStyle CageStyle(int cell, bool strong, int n);

// A width of Pixels at the described cell size (40), grown with larger
// cells; the same on smaller ones.
int ScaledPixels(int pixels, int cell);

// The bold font of the cages' sums: a third of the cell at 9 x 9, a little
// under a quarter at 12 x 12 and 16 x 16, never below 7 points.
QFont CageSumFont(int cell, int n);

struct TCellLayoutInput {
    QRect Rect;        // the cell's own area (without the separator lines)
    int CellSize = 40; // the board's cell size
    int N = 9;
    int BoxWidth = 3;
    int BoxHeight = 3;
    bool Cages = false; // a Killer-Sudoku
    bool Label = false; // the cell carries its cage's sum
    int Sum = 0;
    bool Letters = false;
};

struct TCellLayout {
    // Inside the cage outline with a gap; without cages the cell less a
    // pixel of air on each side.
    QRect Inner;
    // The sum's patch in the cell's top-left corner, over the outline's
    // corner (label cells only; else empty), its text's baseline origin,
    // font and ink.
    QRect SumPatch;
    QPointF SumOrigin;
    QFont SumFont;
    QString SumText;
    QRectF SumInk;
    // Where the value is centred: below the height of a sum's patch in every
    // cell of a Killer-Sudoku, so that values stand in line; the cell
    // otherwise.
    QRect ValueArea;
    // The area of the note places and the place of value v at v - 1.
    QRect Notes;
    std::vector<QRectF> Places;
    QFont NoteFont;
    // 9 x 9 without cages: the sub-cells as always, text centred with the
    // small font of the board.
    bool Described = false;
};

TCellLayout CellLayout(const TCellLayoutInput &in);

// The text of a note of value V: its letter, or its number.
QString NoteText(int v, bool letters);

// Where the note Text of value V is drawn in a fitted layout: the baseline
// origin; Ink, when given, gets the box its glyphs cover.
QPointF NoteOrigin(const TCellLayout &layout, int v, const QString &text, QRectF *ink = nullptr);
