// SPDX-License-Identifier: GPL-3.0-or-later
// The one page of a print document: the title at the top, the footer at the
// bottom and one, two or four puzzle squares between them, either as puzzles
// or as their solutions. All values are in 0.1 mm from the sheet's top-left
// corner; the squares are computed without any painter so they can be checked
// on their own.
#pragma once

#include "GdiPStuff.h"

#include "SudokuFeld.h"

#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

// The puzzles of one print job, in page order (entry 0 upper or upper left).
// The job owns them; an entry not yet filled is null.
using TSudokus = std::vector<std::unique_ptr<TSudokuFeld>>;

// Bands inside the content rectangle: the title band and the footer band.
inline constexpr double HeaderBand = 150;
inline constexpr double FooterBandOne = 450;
inline constexpr double FooterBandMore = 500;

// The content rectangle: the printable area (left, top, right, bottom in
// 0.1 mm) narrowed by 5 mm left and right and by 10 mm at top and bottom.
QRectF ContentRect(const TPageRect &pageRect);
// The area between title band and footer band.
QRectF PuzzleArea(const QRectF &cr, int perPage);
// Side of a single square by size index: 100, 140 or 190 mm.
double SingleSquareSide(int sizeIndex);
// The squares of a page, in entry order. SizeIndex0 is the size of entry 0
// and only matters for one puzzle per page.
std::vector<QRectF> PageSquares(const QRectF &cr, int perPage, int sizeIndex0);

// The footer: the maker's copyright line, then the program's own short note
// on itself and on the stored copies of the printed puzzles.
QString FooterText();

void DrawHeader(TGraphics &g, const QRectF &cr);
void DrawFooter(TGraphics &g, const QRectF &cr);

// Header, footer, then the first PerPage puzzles (DrawPuzzle) or their
// solutions (DrawSolution). The first PerPage entries must be filled.
// LevelLines, where given, holds a text for the right end of each square's ID
// line (DrawLevelLine); an empty text draws nothing.
void DrawPuzzlePage(TGraphics &g, const QRectF &cr, const TSudokus &sudokus, int perPage,
                    bool letters, const std::vector<QString> &levelLines = {});
void DrawSolutionPage(TGraphics &g, const QRectF &cr, const TSudokus &sudokus, int perPage,
                      bool letters, const std::vector<QString> &levelLines = {});
