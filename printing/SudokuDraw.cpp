// SPDX-License-Identifier: GPL-3.0-or-later
// Printing one puzzle square.
#include "SudokuDraw.h"

#include "LogicSolver.h"

#include <algorithm>

TGridGeometry ComputeGridGeometry(const QRectF &r, double w, int n, int boxWidth, int boxHeight)
{
    TGridGeometry geo;
    geo.N = n;
    geo.Left = r.x() + 5 * w;
    geo.Top = r.y() + 5 * w;
    geo.Right = r.x() + r.width() - 5 * w;
    geo.Bottom = r.y() + r.height() - 5 * w;
    // Only the width enters: the square is always square.
    geo.Cell = (r.width() - 10 * w) / n;
    geo.ValueEmMm = 0.08 * geo.Cell;

    double x = geo.Left;
    for (int i = 1; i < n; ++i) {
        x += geo.Cell;
        geo.Lines.push_back({{x, geo.Top}, {x, geo.Bottom}, i % boxWidth == 0 ? 7 * w : w});
    }
    double y = geo.Top;
    for (int j = 1; j < n; ++j) {
        y += geo.Cell;
        geo.Lines.push_back({{geo.Left, y}, {geo.Right, y}, j % boxHeight == 0 ? 7 * w : w});
    }
    geo.Frame = r;
    geo.FrameWidth = 10 * w;
    geo.IdOrigin = QPointF(r.x(), r.y() + r.height() + 8);
    return geo;
}

TGridGeometry ComputeRuleGeometry(const QRectF &r, double w, const TRules &rules)
{
    const int n = rules.Size();
    TGridGeometry geo =
        ComputeGridGeometry(r, w, n, BoxWidths[rules.SizeIndex()], BoxHeights[rules.SizeIndex()]);
    if (!rules.HasIrregularBlocks())
        return geo;
    geo.Lines.clear();
    // Line I runs between cells I - 1 and I; along it, segment K lies beside
    // cell K. Neighbouring segments of one width make one line.
    for (int vertical = 1; vertical >= 0; --vertical)
        for (int i = 1; i < n; ++i) {
            int start = 0;
            for (int k = 1; k <= n; ++k) {
                auto heavy = [&](int at) {
                    return vertical ? rules.BlockOf(i - 1, at) != rules.BlockOf(i, at)
                                    : rules.BlockOf(at, i - 1) != rules.BlockOf(at, i);
                };
                if (k < n && heavy(k) == heavy(start))
                    continue;
                const double width = heavy(start) ? 7 * w : w;
                const double along0 = (vertical ? geo.Top : geo.Left) + start * geo.Cell;
                const double along1 = (vertical ? geo.Top : geo.Left) + k * geo.Cell;
                const double across = (vertical ? geo.Left : geo.Top) + i * geo.Cell;
                if (vertical)
                    geo.Lines.push_back({{across, along0}, {across, along1}, width});
                else
                    geo.Lines.push_back({{along0, across}, {along1, across}, width});
                start = k;
            }
        }
    return geo;
}

std::vector<QRectF> DiagonalCells(const TGridGeometry &geo, const TRules &rules)
{
    std::vector<QRectF> cells;
    if (!rules.HasDiagonals())
        return cells;
    for (int x = 0; x < geo.N; ++x)
        for (int y = 0; y < geo.N; ++y)
            if (TRules::OnMainDiagonal(x, y) || rules.OnAntiDiagonal(x, y))
                cells.push_back(geo.CellRect(x, y));
    return cells;
}

QString VariantLevelLineText(const TRules &rules, const QString &line)
{
    if (rules.IsClassic())
        return line;
    const QString name =
        QString::fromStdString(VariantNames[static_cast<std::size_t>(rules.Variant())]);
    return line.isEmpty() ? name : name + QStringLiteral(", ") + line;
}

double FittedValueEmMm(const TGraphics &g, const TGridGeometry &geo, double baseWidth,
                       TSizeIndex sizeIndex, bool letters)
{
    // Half a heavy line on each side plus 0.1 mm of air.
    const double free = geo.Cell - 7 * baseWidth - 2.0;
    auto widestAt = [&](double em) {
        const QFont font =
            CreateFont(g, QStringLiteral("Arial"), em, TFontStyle::Bold, TFontUnit::Millimeter);
        double widest = 0;
        for (int v = 1; v <= geo.N; ++v) {
            const QString text = QString::fromStdString(ValueToText(sizeIndex, letters, v));
            widest = std::max(widest, MeasureTextBounds(g, text, font).width());
        }
        return widest;
    };
    double em = geo.ValueEmMm;
    if (free <= 0)
        return em;
    // Text widths follow the size only roughly (glyph metrics are rounded),
    // so narrow in a few steps.
    for (int step = 0; step < 5; ++step) {
        const double widest = widestAt(em);
        if (widest <= free || widest <= 0)
            break;
        em *= free / widest * 0.995;
    }
    return em;
}

double GridValueEmMm(const TGraphics &g, const QRectF &r, double baseWidth, int n, int boxWidth,
                     int boxHeight, TSizeIndex sizeIndex, bool letters)
{
    const TGridGeometry own = ComputeGridGeometry(r, baseWidth, n, boxWidth, boxHeight);
    const TGridGeometry puzzle = ComputeGridGeometry(r, PuzzleBaseWidth, n, boxWidth, boxHeight);
    const double fitted = FittedValueEmMm(g, puzzle, PuzzleBaseWidth, sizeIndex, letters);
    return fitted < puzzle.ValueEmMm ? fitted : own.ValueEmMm;
}

QString IdLineText(const std::string &id)
{
    return QStringLiteral("Sudoku-ID: ") + QString::fromStdString(id);
}

QString UniqueLevelLineText(int givenCount, int level)
{
    const QString name = level >= 0 && level < LevelCount
                             ? QString::fromStdString(LevelNames[std::size_t(level)])
                             : QString();
    return QStringLiteral("%1 Felder (%2), eindeutig lösbar").arg(givenCount).arg(name);
}

QString RatedLevelLineText(const TSudokuFeld &feld)
{
    TSudokuFeld givens = TSudokuFeld::CreateCopy(feld);
    givens.Restart();
    const TRating rating = RateText(feld.FSizeIndex, givens.GetAsText());
    if (rating.Kind != TRating::TKind::Rated)
        return QString();
    return UniqueLevelLineText(rating.Givens, rating.Level);
}

void DrawLevelLine(TGraphics &g, const QRectF &r, const QString &text)
{
    // Same font and line as the ID (0.8 mm below the square), flush with the
    // square's right edge.
    const QFont font = CreateFont(g, QStringLiteral("Arial"), TGridGeometry{}.IdEmMm,
                                  TFontStyle::Regular, TFontUnit::Millimeter);
    DrawTextAtPoint(g, text, font, clBlack, r.x() + r.width(), r.y() + r.height() + 8, saFar,
                    saNear);
}

void DrawGrid(const TSudokuField &grid, TGraphics &g, const QRectF &r, double baseWidth,
              TSizeIndex sizeIndex, bool letters, const std::string &id, const TRules *rules)
{
    const bool variant = rules && !rules->IsClassic() && rules->Size() == grid.Size();
    const TGridGeometry geo =
        variant ? ComputeRuleGeometry(r, baseWidth, *rules)
                : ComputeGridGeometry(r, baseWidth, grid.Size(), grid.BoxWidth(), grid.BoxHeight());

    // The diagonals of an X-Sudoku in grey, under the lines and values.
    if (variant)
        for (const QRectF &cell : DiagonalCells(geo, *rules))
            g.fillRect(cell, ArgbToQColor(DiagonalShade));

    SetBrushColor(0xFF000000);
    SetPen(0xFF000000, Qt::SolidLine, baseWidth);
    const Qt::PenCapStyle cap = SharedPen().capStyle();
    for (const TGridLine &line : geo.Lines) {
        SharedPen().setWidthF(line.Width);
        // The heavy pieces of a block's outline meet without a notch.
        if (variant && rules->HasIrregularBlocks())
            SharedPen().setCapStyle(line.Width > baseWidth ? Qt::SquareCap : Qt::FlatCap);
        DrawLine(g, line.From.x(), line.From.y(), line.To.x(), line.To.y());
    }
    SharedPen().setCapStyle(cap);
    SharedPen().setWidthF(geo.FrameWidth);
    DrawRectangle(g, geo.Frame);

    {
        // 80 % of the cell; smaller only where two-digit values would run
        // into a heavy box line of the puzzle page, then on both pages.
        const double em = GridValueEmMm(g, r, baseWidth, geo.N, grid.BoxWidth(), grid.BoxHeight(),
                                        sizeIndex, letters);
        const QFont valueFont =
            CreateFont(g, QStringLiteral("Arial"), em, TFontStyle::Bold, TFontUnit::Millimeter);
        for (int x = 0; x < geo.N; ++x) {
            for (int y = 0; y < geo.N; ++y) {
                const int v = grid.GetValue(x, y);
                if (v == 0)
                    continue;
                DrawTextCentredInRect(g, QString::fromStdString(ValueToText(sizeIndex, letters, v)),
                                      valueFont, clBlack, geo.CellRect(x, y), clNone);
            }
        }
    }

    const QFont idFont = CreateFont(g, QStringLiteral("Arial"), geo.IdEmMm, TFontStyle::Regular,
                                    TFontUnit::Millimeter);
    DrawTextAtPoint(g, IdLineText(id), idFont, clBlack, geo.IdOrigin.x(), geo.IdOrigin.y(), saNear,
                    saNear);
}

void DrawPuzzle(const TSudokuFeld &feld, TGraphics &g, const QRectF &r, bool letters)
{
    DrawGrid(feld.Current(), g, r, PuzzleBaseWidth, feld.FSizeIndex, letters, feld.FID,
             &feld.Rules());
}

void DrawSolution(const TSudokuFeld &feld, TGraphics &g, const QRectF &r, bool letters)
{
    DrawGrid(feld.Solution(), g, r, SolutionBaseWidth, feld.FSizeIndex, letters, feld.FID,
             &feld.Rules());
}
