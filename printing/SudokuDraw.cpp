// SPDX-License-Identifier: GPL-3.0-or-later
// Printing one puzzle square.
#include "SudokuDraw.h"

#include "LogicSolver.h"

#include <algorithm>
#include <cmath>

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

std::vector<TGridLine> CageLines(const TGridGeometry &geo, const TRules &rules, double inset)
{
    std::vector<TGridLine> lines;
    if (!rules.HasCages() || rules.Size() != geo.N)
        return lines;
    const int n = geo.N;
    // Pieces per cell as on the screen, then runs joined.
    struct TPiece {
        long long Key; // the line it lies on, in hundredths of the unit
        double From;
        double To;
        double Across; // exactly
        bool operator<(const TPiece &other) const
        {
            return Key != other.Key ? Key < other.Key : From < other.From;
        }
    };
    std::vector<TPiece> horizontal;
    std::vector<TPiece> vertical;
    auto key = [](double v) { return static_cast<long long>(std::llround(v * 100)); };
    auto addH = [&](double x0, double x1, double y) { horizontal.push_back({key(y), x0, x1, y}); };
    auto addV = [&](double y0, double y1, double x) { vertical.push_back({key(x), y0, y1, x}); };
    const double d = inset;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int k = rules.CageOf(x, y);
            auto same = [&](int dx, int dy) {
                const int nx = x + dx;
                const int ny = y + dy;
                return nx >= 0 && ny >= 0 && nx < n && ny < n && rules.CageOf(nx, ny) == k;
            };
            const QRectF c = geo.CellRect(x, y);
            const double l = c.left();
            const double t = c.top();
            const double r = c.right();
            const double b = c.bottom();
            const bool up = same(0, -1);
            const bool down = same(0, 1);
            const bool left = same(-1, 0);
            const bool right = same(1, 0);
            const double x0 = left ? l : l + d;
            const double x1 = right ? r : r - d;
            const double y0 = up ? t : t + d;
            const double y1 = down ? b : b - d;
            if (!up)
                addH(x0, x1, t + d);
            if (!down)
                addH(x0, x1, b - d);
            if (!left)
                addV(y0, y1, l + d);
            if (!right)
                addV(y0, y1, r - d);
            // Inner corners: the outline turns around a cell of another cage.
            if (up && left && !same(-1, -1)) {
                addH(l, l + d, t + d);
                addV(t, t + d, l + d);
            }
            if (up && right && !same(1, -1)) {
                addH(r - d, r, t + d);
                addV(t, t + d, r - d);
            }
            if (down && left && !same(-1, 1)) {
                addH(l, l + d, b - d);
                addV(b - d, b, l + d);
            }
            if (down && right && !same(1, 1)) {
                addH(r - d, r, b - d);
                addV(b - d, b, r - d);
            }
        }
    auto join = [&](std::vector<TPiece> &pieces, bool isHorizontal) {
        std::sort(pieces.begin(), pieces.end());
        for (std::size_t i = 0; i < pieces.size();) {
            const TPiece &first = pieces[i];
            double to = first.To;
            std::size_t j = i + 1;
            while (j < pieces.size() && pieces[j].Key == first.Key && pieces[j].From <= to + 1e-6) {
                to = std::max(to, pieces[j].To);
                ++j;
            }
            if (isHorizontal)
                lines.push_back({{first.From, first.Across}, {to, first.Across}, 0});
            else
                lines.push_back({{first.Across, first.From}, {first.Across, to}, 0});
            i = j;
        }
    };
    join(horizontal, true);
    join(vertical, false);
    return lines;
}

double CageInset(const TGridGeometry &geo, double baseWidth)
{
    return std::max(0.09 * geo.Cell, 3.5 * baseWidth + 4.0);
}

double CageSumEmMm(const TGridGeometry &geo)
{
    // Nearly a third of the cell.
    return 0.03 * geo.Cell;
}

namespace
{

// Dashed cage outlines and, in each cage's label cell, its sum in bold on
// white over the outline's corner, so that no line runs through a digit.
void DrawCages(TGraphics &g, const TGridGeometry &geo, const TRules &rules, double baseWidth)
{
    const double inset = CageInset(geo, baseWidth);
    // At least 0.2 mm, long dashes with short gaps: plain to see, and still
    // apart from the solid grid lines.
    const double width = std::max(2.0, 0.016 * geo.Cell);
    SetPen(0xFF000000, Qt::CustomDashLine, width);
    // Dashes of 6 % of the cell, in widths of the pen.
    const double dash = 0.06 * geo.Cell / width;
    SharedPen().setDashPattern({dash, dash * 0.5});
    for (const TGridLine &line : CageLines(geo, rules, inset))
        DrawLine(g, line.From.x(), line.From.y(), line.To.x(), line.To.y());
    SetPen(0xFF000000, Qt::SolidLine, baseWidth);
    const QFont font = CreateFont(g, QStringLiteral("Arial"), CageSumEmMm(geo), TFontStyle::Bold,
                                  TFontUnit::Millimeter);
    // Clear of half a heavy line and of the frame.
    const double margin = 3.5 * baseWidth + 1.0;
    for (int k = 0; k < rules.CageCount(); ++k) {
        const int cell = rules.CageLabelCell(k);
        const QRectF c = geo.CellRect(cell / MaxSize, cell % MaxSize);
        DrawTextAtPointFilled(g, QString::number(rules.CageSum(k)), font, clBlack, clWhite,
                              c.left() + margin, c.top() + margin, saNear, saNear);
    }
}

} // namespace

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
    // A Killer-Sudoku may have no givens at all: then its level alone.
    if (givenCount == 0)
        return QStringLiteral("%1, eindeutig lösbar").arg(name);
    return QStringLiteral("%1 Felder (%2), eindeutig lösbar").arg(givenCount).arg(name);
}

QString RatedLevelLineText(const TSudokuFeld &feld)
{
    TSudokuFeld givens = TSudokuFeld::CreateCopy(feld);
    givens.Restart();
    const TRating rating = RateText(feld.Rules(), givens.GetAsText());
    if (rating.Kind != TRating::TKind::Rated)
        return QString();
    return UniqueLevelLineText(rating.Givens, rating.Level);
}

void DrawLevelLine(TGraphics &g, const QRectF &r, const QString &text, const std::string &id)
{
    // Same font and line as the ID (0.8 mm below the square), flush with the
    // square's right edge.
    const QFont font = CreateFont(g, QStringLiteral("Arial"), TGridGeometry{}.IdEmMm,
                                  TFontStyle::Regular, TFontUnit::Millimeter);
    double y = r.y() + r.height() + 8;
    // A long line (a variant's kind before the level, four squares a page)
    // goes below the ID rather than over it.
    if (!id.empty()) {
        const double gap = 2 * MeasureTextBounds(g, QStringLiteral(" "), font).width();
        const double used = MeasureTextBounds(g, IdLineText(id), font).width() + gap +
                            MeasureTextBounds(g, text, font).width();
        if (used > r.width())
            y += FontLineHeight(g, font);
    }
    DrawTextAtPoint(g, text, font, clBlack, r.x() + r.width(), y, saFar, saNear);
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
    if (variant && rules->HasCages())
        DrawCages(g, geo, *rules, baseWidth);

    {
        // 80 % of the cell; smaller only where two-digit values would run
        // into a heavy box line of the puzzle page, then on both pages.
        // In a Killer-Sudoku smaller and lower, below the line of the sums.
        const bool cages = variant && rules->HasCages();
        const double em = GridValueEmMm(g, r, baseWidth, geo.N, grid.BoxWidth(), grid.BoxHeight(),
                                        sizeIndex, letters) *
                          (cages ? 0.7 : 1.0);
        const QFont valueFont =
            CreateFont(g, QStringLiteral("Arial"), em, TFontStyle::Bold, TFontUnit::Millimeter);
        for (int x = 0; x < geo.N; ++x) {
            for (int y = 0; y < geo.N; ++y) {
                const int v = grid.GetValue(x, y);
                if (v == 0)
                    continue;
                const QRectF cell = geo.CellRect(x, y);
                DrawTextCentredInRect(
                    g, QString::fromStdString(ValueToText(sizeIndex, letters, v)), valueFont,
                    clBlack, cages ? cell.adjusted(0, 0.24 * geo.Cell, 0, 0) : cell, clNone);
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
