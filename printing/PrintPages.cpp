// SPDX-License-Identifier: GPL-3.0-or-later
// The one page of a print document.
#include "PrintPages.h"

#include "SudokuDraw.h"

#include "AppInfo.h"

#include <algorithm>
#include <stdexcept>

QRectF ContentRect(const TPageRect &pageRect)
{
    const QRectF printable(pageRect.Left, pageRect.Top, pageRect.Right - pageRect.Left,
                           pageRect.Bottom - pageRect.Top);
    // Negative amounts shrink each side: an A4 printable area from 0,0 to 2100,2970 gives 50,100
    // to 2050,2870, a content rectangle of 2000 by 2770.
    return InflateRectF(printable, -50, -100);
}

QRectF PuzzleArea(const QRectF &cr, int perPage)
{
    const double footer = perPage == 1 ? FooterBandOne : FooterBandMore;
    // The height loses only the footer band, so the area ends FooterBand minus HeaderBand above
    // the content's bottom: for that A4 content and one square it runs from 250 to 2570.
    return QRectF(cr.x(), cr.y() + HeaderBand, cr.width(), cr.height() - footer);
}

double SingleSquareSide(int sizeIndex)
{
    // Index 0 and any unknown index give the 100 mm square.
    switch (sizeIndex) {
    case 1:
        return 1400;
    case 2:
        return 1900;
    default:
        return 1000;
    }
}

std::vector<QRectF> PageSquares(const QRectF &cr, int perPage, int sizeIndex0)
{
    const QRectF a = PuzzleArea(cr, perPage);
    std::vector<QRectF> squares;
    if (perPage == 1) {
        // On a sheet smaller than A4 the square shrinks to what fits.
        const double s = std::min({SingleSquareSide(sizeIndex0), a.width(), a.height()});
        // Centred both ways: size index 2 on that A4 page gives min(1900, 2000, 2320), so it keeps
        // its 190 mm.
        squares.emplace_back(a.x() + (a.width() - s) / 2, a.y() + (a.height() - s) / 2, s, s);
    } else if (perPage == 2) {
        // Two squares one above the other with at least 10 mm between them, centred across; on A4
        // the height limits the side to (2270 - 100) / 2 = 1085.
        const double s = std::min((a.height() - 100) / 2, a.width());
        const double x = a.x() + (a.width() - s) / 2;
        squares.emplace_back(x, a.y(), s, s);
        squares.emplace_back(x, a.y() + a.height() - s, s, s);
    } else if (perPage == 4) {
        // On a sheet relatively higher than A4 (Letter) the width would make
        // the squares overlap; they then follow the height.
        const double s = std::min((a.width() - 100) / 2, (a.height() - 100) / 2);
        // The four squares sit in the area's corners, leaving at least 10 mm between neighbours;
        // on A4 the width sets the side to (2000 - 100) / 2 = 950.
        const double right = a.x() + a.width() - s;
        const double bottom = a.y() + a.height() - s;
        squares.emplace_back(a.x(), a.y(), s, s);
        squares.emplace_back(right, a.y(), s, s);
        squares.emplace_back(a.x(), bottom, s, s);
        squares.emplace_back(right, bottom, s, s);
    }
    // Any other count yields no squares; DrawPage rejects such counts before asking.
    return squares;
}

QString FooterText()
{
    return QString::fromStdString(AppCopyright) +
           QStringLiteral("\nSudokus in drei Gr\u00f6\u00dfen und f\u00fcnf Stufen. "
                          "Jedes gedruckte Sudoku ist unter seiner Sudoku-ID im Ordner "
                          "\u201eSudokus/Gedruckte\u201c gespeichert und l\u00e4sst sich mit "
                          "\u201eLaden ...\u201c wieder \u00f6ffnen.");
}

void DrawHeader(TGraphics &g, const QRectF &cr)
{
    const QFont font =
        CreateFont(g, QStringLiteral("Times New Roman"), 24, TFontStyle::Regular, TFontUnit::Point);
    // Centred at the top edge of the whole content rectangle.
    DrawTextInRect(g, QString::fromStdString(AppTitle), font, clBlack, cr, saCenter, saNear);
}

void DrawFooter(TGraphics &g, const QRectF &cr)
{
    const QFont font =
        CreateFont(g, QStringLiteral("Times New Roman"), 10, TFontStyle::Regular, TFontUnit::Point);
    // Aligned to the bottom edge of the whole content rectangle, not of the puzzle area.
    DrawTextInRect(g, FooterText(), font, clBlack, cr, saCenter, saFar);
}

namespace
{

void DrawPage(TGraphics &g, const QRectF &cr, const TSudokus &sudokus, int perPage, bool letters,
              bool solutions, const std::vector<QString> &levelLines)
{
    // Every precondition is checked before anything is drawn, so a rejected call leaves the page
    // untouched.
    if (perPage != 1 && perPage != 2 && perPage != 4)
        throw std::invalid_argument("perPage");
    if (sudokus.size() < static_cast<size_t>(perPage))
        throw std::invalid_argument("sudokus");
    for (int i = 0; i < perPage; ++i)
        if (!sudokus[i])
            throw std::invalid_argument("sudokus");
    DrawHeader(g, cr);
    DrawFooter(g, cr);
    // Entry 0 sets the size; with two or four squares per page the size index does not change the
    // squares.
    const std::vector<QRectF> squares = PageSquares(cr, perPage, sudokus[0]->FSizeIndex);
    for (int i = 0; i < perPage; ++i) {
        if (solutions)
            DrawSolution(*sudokus[i], g, squares[i], letters);
        else
            DrawPuzzle(*sudokus[i], g, squares[i], letters);
        // LevelLines may be shorter than the page or empty; the ID goes along so a long level line
        // can move below it.
        if (static_cast<size_t>(i) < levelLines.size() && !levelLines[i].isEmpty())
            DrawLevelLine(g, squares[i], levelLines[i], sudokus[i]->FID);
    }
}

} // namespace

void DrawPuzzlePage(TGraphics &g, const QRectF &cr, const TSudokus &sudokus, int perPage,
                    bool letters, const std::vector<QString> &levelLines)
{
    DrawPage(g, cr, sudokus, perPage, letters, false, levelLines);
}

void DrawSolutionPage(TGraphics &g, const QRectF &cr, const TSudokus &sudokus, int perPage,
                      bool letters, const std::vector<QString> &levelLines)
{
    DrawPage(g, cr, sudokus, perPage, letters, true, levelLines);
}
