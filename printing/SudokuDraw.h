// SPDX-License-Identifier: GPL-3.0-or-later
// Printing one puzzle square: the grid with its values and the ID line under
// it. The geometry is computed as plain values in 0.1 mm (TGridGeometry) and
// then drawn through the operations of GdiPStuff.
#pragma once

#include "GdiPStuff.h"

#include "SudokuFeld.h"

#include <QPointF>
#include <QRectF>
#include <string>
#include <vector>

// Line widths of the puzzle page and of the solution page.
inline constexpr double PuzzleBaseWidth = 1.0;
inline constexpr double SolutionBaseWidth = 0.5;

struct TGridLine {
    QPointF From;
    QPointF To;
    double Width = 0;
};

// Everything DrawGrid puts on the sheet for a square R and base width w.
struct TGridGeometry {
    double Left = 0, Top = 0, Right = 0, Bottom = 0; // inner edges, 5w inside R
    double Cell = 0;                                 // cell side
    int N = 0;
    double ValueEmMm = 0;         // value font, em size in millimetres
    std::vector<TGridLine> Lines; // the N - 1 vertical, then N - 1 horizontal lines
    QRectF Frame;                 // R, outlined with FrameWidth centred on its edges
    double FrameWidth = 0;
    QPointF IdOrigin; // top-left corner of the ID line
    double IdEmMm = 3.0;

    QRectF CellRect(int x, int y) const
    {
        return QRectF(Left + x * Cell, Top + y * Cell, Cell, Cell);
    }
};

TGridGeometry ComputeGridGeometry(const QRectF &r, double baseWidth, int n, int boxWidth,
                                  int boxHeight);
// The same under the rules of a variant: a Puzzle-Sudoku's lines are heavy
// where two neighbouring cells lie in different blocks (each line split
// where its width changes, vertical lines first); classic and X-Sudoku
// rules give the lines of the boxes.
TGridGeometry ComputeRuleGeometry(const QRectF &r, double baseWidth, const TRules &rules);
// The cells an X-Sudoku shades on paper: both main diagonals.
std::vector<QRectF> DiagonalCells(const TGridGeometry &geo, const TRules &rules);
// A Killer-Sudoku's cage outlines: lines Inset inside the cell edges around
// every cage, each straight run of an outline one line (horizontal lines
// first, by Y then X; then vertical ones, by X then Y); Width is left 0.
// None without cages.
std::vector<TGridLine> CageLines(const TGridGeometry &geo, const TRules &rules, double inset);
// Inset of the cage outlines of a square: clear of half a heavy line.
double CageInset(const TGridGeometry &geo, double baseWidth);
// Em size in millimetres of the cage sums.
double CageSumEmMm(const TGridGeometry &geo);
// Grey of the diagonal cells.
inline constexpr TArgb DiagonalShade = 0xFFDCDCDC;
// The line under the square of a variant: its kind, then Line when given
// ("X-Sudoku, 26 Felder (Sehr schwer), eindeutig lösbar"); Line unchanged
// for a classic puzzle.
QString VariantLevelLineText(const TRules &rules, const QString &line);

// Em size in millimetres of the values of one grid: 80 % of the cell, made
// smaller only as far as the widest value text of the grid (e.g. "16") needs
// to stay clear of a heavy box line on either side.
double FittedValueEmMm(const TGraphics &g, const TGridGeometry &geo, double baseWidth,
                       TSizeIndex sizeIndex, bool letters);

// Em size in millimetres of the values of a grid drawn into R with
// BaseWidth. A puzzle and its solution print their values at one size: the
// fit of FittedValueEmMm is made for the puzzle page's heavier lines and
// holds for the solution page too; where nothing needs fitting each page
// keeps 80 % of its own cell.
double GridValueEmMm(const TGraphics &g, const QRectF &r, double baseWidth, int n, int boxWidth,
                     int boxHeight, TSizeIndex sizeIndex, bool letters);

// "Sudoku-ID: " followed by the ID.
QString IdLineText(const std::string &id);

// The level of a puzzle with exactly one solution as a sheet shows it, with
// its true number of givens: "26 Felder (Sehr schwer), eindeutig lösbar"
// ("Schwer, eindeutig lösbar" without givens).
QString UniqueLevelLineText(int givenCount, int level);
// The same for any puzzle from the rating of its givens under its rules by
// the techniques it needs; empty when it has no level (several or no
// solutions, or trial and error needed).
QString RatedLevelLineText(const TSudokuFeld &feld);
// Text at the right end of the ID line under square R, in the ID's font;
// one line lower where it would run into the ID line of Id.
void DrawLevelLine(TGraphics &g, const QRectF &r, const QString &text, const std::string &id = {});

// One square: lines, frame, the grid's values, the ID line.
// Rules, when given, draw the blocks, diagonals and cages of a variant.
void DrawGrid(const TSudokuField &grid, TGraphics &g, const QRectF &r, double baseWidth,
              TSizeIndex sizeIndex, bool letters, const std::string &id,
              const TRules *rules = nullptr);
// The current grid (givens and the player's entries) with base width 1.0.
void DrawPuzzle(const TSudokuFeld &feld, TGraphics &g, const QRectF &r, bool letters);
// The solution grid with base width 0.5.
void DrawSolution(const TSudokuFeld &feld, TGraphics &g, const QRectF &r, bool letters);
