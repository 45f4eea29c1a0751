// SPDX-License-Identifier: GPL-3.0-or-later
// Page geometry and puzzle squares against the A4 sheet printable to its
// edges: CR = (50, 100, 2000, 2770) in 0.1 mm.
#include "PrintPages.h"

#include "AppInfo.h"
#include "Folders.h"
#include "PrintTestSupport.h"
#include "Random.h"
#include "SudokuDraw.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <gtest/gtest.h>

namespace
{

const TPageRect A4Full{0, 0, 2100, 2970};

void ExpectRect(const QRectF &r, double x, double y, double s)
{
    EXPECT_NEAR(r.x(), x, 1e-9);
    EXPECT_NEAR(r.y(), y, 1e-9);
    EXPECT_NEAR(r.width(), s, 1e-9);
    EXPECT_NEAR(r.height(), s, 1e-9);
}

// A white A4 image of 1 pixel per 0.1 mm, as a sheet to draw on.
QImage A4Image()
{
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    return image;
}

bool Dark(const QImage &image, double x, double y)
{
    return qGray(image.pixel(static_cast<int>(x), static_cast<int>(y))) < 128;
}

} // namespace

TEST(PageLayout, ContentRectAndAreas)
{
    const QRectF cr = ContentRect(A4Full);
    EXPECT_EQ(cr, QRectF(50, 100, 2000, 2770));
    EXPECT_EQ(PuzzleArea(cr, 1), QRectF(50, 250, 2000, 2320));
    EXPECT_EQ(PuzzleArea(cr, 2), QRectF(50, 250, 2000, 2270));
    EXPECT_EQ(PuzzleArea(cr, 4), QRectF(50, 250, 2000, 2270));
    // Unprintable margins of 4 mm move and shrink everything.
    EXPECT_EQ(ContentRect(TPageRect{40, 40, 2060, 2930}), QRectF(90, 140, 1920, 2690));
}

TEST(PageLayout, SquaresOfEveryLayout)
{
    const QRectF cr = ContentRect(A4Full);
    ExpectRect(PageSquares(cr, 1, 0)[0], 550, 910, 1000);
    ExpectRect(PageSquares(cr, 1, 1)[0], 350, 710, 1400);
    ExpectRect(PageSquares(cr, 1, 2)[0], 100, 460, 1900);
    ExpectRect(PageSquares(cr, 1, 7)[0], 550, 910, 1000); // unknown size: 100 mm

    for (int size = 0; size < SizeCount; ++size) {
        const auto two = PageSquares(cr, 2, size);
        ASSERT_EQ(two.size(), 2u);
        ExpectRect(two[0], 507.5, 250, 1085);
        ExpectRect(two[1], 507.5, 1435, 1085);
        // 10 mm between them.
        EXPECT_NEAR(two[1].top() - two[0].bottom(), 100, 1e-9);

        const auto four = PageSquares(cr, 4, size);
        ASSERT_EQ(four.size(), 4u);
        ExpectRect(four[0], 50, 250, 950);
        ExpectRect(four[1], 1100, 250, 950);
        ExpectRect(four[2], 50, 1570, 950);
        ExpectRect(four[3], 1100, 1570, 950);
    }
}

// Other sheets: the squares never overlap and never leave the puzzle area.
TEST(PageLayout, SquaresFitOnSmallerSheets)
{
    const TPageRect sheets[] = {{0, 0, 2159, 2794},   // Letter
                                {0, 0, 1480, 2100},   // A5
                                {40, 40, 2119, 2754}, // Letter with 4 mm margins
                                {0, 0, 2100, 2970}};
    for (const TPageRect &sheet : sheets) {
        const QRectF cr = ContentRect(sheet);
        for (int perPage : {1, 2, 4}) {
            for (int size = 0; size < SizeCount; ++size) {
                const QRectF a = PuzzleArea(cr, perPage);
                const auto squares = PageSquares(cr, perPage, size);
                for (size_t i = 0; i < squares.size(); ++i) {
                    EXPECT_TRUE(a.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(squares[i]))
                        << sheet.Right << " " << perPage << " " << size;
                    for (size_t j = i + 1; j < squares.size(); ++j)
                        EXPECT_FALSE(squares[i].intersects(squares[j]));
                }
            }
        }
    }
}

TEST(GridGeometry, CellSidesAndFonts)
{
    struct Case {
        double Side;
        int Size;
        double Cell;
    };
    const Case cases[] = {
        {1000, 0, 110.0},   {1400, 1, 115.8333333}, {1900, 2, 118.125}, {1085, 0, 119.444444},
        {1085, 2, 67.1875}, {950, 0, 104.444444},   {950, 2, 58.75},
    };
    for (const Case &c : cases) {
        const auto s = static_cast<TSizeIndex>(c.Size);
        const TGridGeometry g = ComputeGridGeometry(QRectF(0, 0, c.Side, c.Side), 1.0, SizeOf(s),
                                                    BoxWidths[s], BoxHeights[s]);
        EXPECT_NEAR(g.Cell, c.Cell, 1e-5) << c.Side << " " << c.Size;
        EXPECT_NEAR(g.ValueEmMm, 0.08 * c.Cell, 1e-5);
    }
}

TEST(GridGeometry, LinesFrameAndIdOfPuzzleAndSolution)
{
    for (double w : {PuzzleBaseWidth, SolutionBaseWidth}) {
        const QRectF r(550, 910, 1000, 1000);
        const TGridGeometry g = ComputeGridGeometry(r, w, 12, 4, 3);
        EXPECT_DOUBLE_EQ(g.Left, 550 + 5 * w);
        EXPECT_DOUBLE_EQ(g.Top, 910 + 5 * w);
        EXPECT_DOUBLE_EQ(g.Right, 1550 - 5 * w);
        EXPECT_DOUBLE_EQ(g.Bottom, 1910 - 5 * w);
        EXPECT_EQ(g.Frame, r);
        EXPECT_DOUBLE_EQ(g.FrameWidth, 10 * w);
        EXPECT_EQ(g.IdOrigin, QPointF(550, 1918));
        EXPECT_DOUBLE_EQ(g.IdEmMm, 3.0);

        // Interior lines only: 11 vertical, then 11 horizontal.
        ASSERT_EQ(g.Lines.size(), 22u);
        for (int i = 1; i <= 11; ++i) {
            const TGridLine &v = g.Lines[i - 1];
            EXPECT_NEAR(v.From.x(), g.Left + i * g.Cell, 1e-9);
            EXPECT_EQ(v.From.x(), v.To.x());
            EXPECT_EQ(v.From.y(), g.Top);
            EXPECT_EQ(v.To.y(), g.Bottom);
            // Boxes 4 wide: heavy after columns 4 and 8.
            EXPECT_DOUBLE_EQ(v.Width, i % 4 == 0 ? 7 * w : w) << i;

            const TGridLine &h = g.Lines[11 + i - 1];
            EXPECT_NEAR(h.From.y(), g.Top + i * g.Cell, 1e-9);
            EXPECT_EQ(h.From.x(), g.Left);
            EXPECT_EQ(h.To.x(), g.Right);
            // Boxes 3 high: heavy after rows 3, 6 and 9.
            EXPECT_DOUBLE_EQ(h.Width, i % 3 == 0 ? 7 * w : w) << i;
        }
        EXPECT_EQ(g.CellRect(11, 11).bottomRight(), QPointF(g.Right, g.Bottom));
    }
}

TEST(GdiPStuff, RectHelpersAndColours)
{
    EXPECT_EQ(InflateRectF(QRectF(0, 0, 2100, 2970), -50, -100), QRectF(50, 100, 2000, 2770));
    EXPECT_EQ(InflateRectF(QRectF(10, 10, 5, 5), 2, 1), QRectF(8, 9, 9, 7));
    EXPECT_EQ(OffsetRectF(QRectF(1, 2, 3, 4), 0.5, -2), QRectF(1.5, 0, 3, 4));
    EXPECT_EQ(ToArgbColor(clBlack), 0xFF000000u);
    EXPECT_EQ(ToArgbColor(0x0000FF), 0xFFFF0000u); // system colours are blue-green-red
    EXPECT_EQ(ToArgbColor(clInvisible), 0u);
    SetPenColor(0x00FF00, Qt::DashLine, 2.5);
    EXPECT_EQ(SharedPen().color(), QColor(0, 255, 0));
    EXPECT_EQ(SharedPen().style(), Qt::DashLine);
    EXPECT_EQ(SharedPen().capStyle(), Qt::FlatCap);
    EXPECT_DOUBLE_EQ(SharedPen().widthF(), 2.5);
}

// Font sizes are in drawing units whatever the device resolution: a font made
// for a 1200 dpi printer and for a 254 dpi image has the same em in 0.1 mm.
TEST(GdiPStuff, FontSizesInDrawingUnits)
{
    for (int dotsPerMeter : {10000, 47244}) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        QPainter g(&image);
        SetupSurface(g);
        const QFont value = CreateFont(g, "Arial", 8.8, TFontStyle::Bold, TFontUnit::Millimeter);
        EXPECT_NEAR(FontEmSize(g, value), 88.0, 1e-6);
        const QFont title =
            CreateFont(g, "Times New Roman", 24, TFontStyle::Regular, TFontUnit::Point);
        EXPECT_NEAR(FontEmSize(g, title), 24 * 254.0 / 72.0, 1e-6);
        EXPECT_GT(FontLineHeight(g, value), 88.0);
        EXPECT_LT(FontLineHeight(g, value), 88.0 * 1.3);
    }
}

TEST(GdiPStuff, MissingFamilyFallsBackToSansSerif)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter g(&image);
    const QFont font =
        CreateFont(g, "Keine Schrift XYZ", 10, TFontStyle::Regular, TFontUnit::Point);
    const QString family = QFontInfo(font).family();
    EXPECT_FALSE(family.isEmpty());
    EXPECT_NE(family, QString("Keine Schrift XYZ"));
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
}

// A 9 x 9 page drawn on a sheet of 1 pixel per 0.1 mm: the frame lies where
// the layout says, the margins stay white, and a value is about as high as
// the digits of an 8.8 mm font (not scaled twice, not left at screen size).
TEST(PageDrawing, NineByNinePageOnTheSheet)
{
    QImage image = A4Image();
    {
        QPainter g(&image);
        SetupSurface(g);
        TSudokus sudokus;
        sudokus.push_back(MakeTestFeld(0));
        DrawPuzzlePage(g, ContentRect(A4Full), sudokus, 1, false);
    }
    if (qEnvironmentVariableIsSet("QRT_SAVE_PAGE"))
        image.save(qEnvironmentVariable("QRT_SAVE_PAGE"));
    // Frame (550, 910, 1000, 1000), 1 mm wide centred on the edges.
    EXPECT_TRUE(Dark(image, 547, 1400));
    EXPECT_TRUE(Dark(image, 553, 1400));
    EXPECT_FALSE(Dark(image, 543, 1400));
    EXPECT_TRUE(Dark(image, 1000, 907));
    EXPECT_FALSE(Dark(image, 1000, 903));
    // Heavy box line after column 3: x = 555 + 330, 0.7 mm wide.
    EXPECT_TRUE(Dark(image, 885 - 3, 1200));
    EXPECT_TRUE(Dark(image, 885 + 2, 1200));
    EXPECT_FALSE(Dark(image, 885 + 6, 1200));
    // Nothing in the side margins of the content rectangle.
    for (int y = 0; y < 2970; y += 5)
        for (int x : {0, 10, 30, 2070, 2090})
            ASSERT_FALSE(Dark(image, x, y)) << x << "," << y;

    // Cell (0, 0) holds a given: ink height of its digit.
    int top = -1, bottom = -1;
    for (int y = 920; y < 1020; ++y)
        for (int x = 560; x < 660; ++x)
            if (Dark(image, x, y)) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    ASSERT_GE(top, 0);
    std::printf("digit ink rows %d ... %d\n", top, bottom);
    const int ink = bottom - top + 1;
    EXPECT_GT(ink, 55); // digits are about 0.72 em of 88 units
    EXPECT_LT(ink, 72);
    // Vertically about centred in its cell (915 ... 1025).
    EXPECT_NEAR((top + bottom) / 2.0, 970, 6);

    // The ID line starts 0.8 mm below the square.
    bool idInk = false;
    for (int y = 1918; y < 1960 && !idInk; ++y)
        for (int x = 550; x < 900; ++x)
            if (Dark(image, x, y))
                idInk = true;
    EXPECT_TRUE(idInk);
    for (int x = 550; x < 900; ++x)
        ASSERT_FALSE(Dark(image, x, 1916)) << x;
}

TEST(PageDrawing, RefusesIncompletePuzzleArrays)
{
    QImage image = A4Image();
    QPainter g(&image);
    SetupSurface(g);
    TSudokus two;
    two.push_back(MakeTestFeld(0));
    two.emplace_back();
    EXPECT_THROW(DrawPuzzlePage(g, ContentRect(A4Full), two, 2, false), std::invalid_argument);
    EXPECT_THROW(DrawSolutionPage(g, ContentRect(A4Full), two, 4, false), std::invalid_argument);
}

// Values keep 80 % of the cell unless the widest value text would run into
// a heavy line; then the whole grid's values get one smaller size.
TEST(GridGeometry, TwoDigitValuesStayInsideTheirCells)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.setDotsPerMeterX(47244);
    image.setDotsPerMeterY(47244);
    QPainter g(&image);
    SetupSurface(g);
    struct Case {
        double Side;
        int Size;
        bool Letters;
        double Width;
        bool Shrinks;
    };
    const Case cases[] = {
        {1000, 0, false, 1.0, false}, {1900, 2, false, 1.0, false}, {1400, 1, false, 1.0, false},
        {950, 2, true, 1.0, false},   {950, 2, false, 1.0, true},   {1085, 2, false, 1.0, true},
        {950, 2, false, 0.5, false},
    };
    for (const Case &c : cases) {
        const auto s = static_cast<TSizeIndex>(c.Size);
        const TGridGeometry geo = ComputeGridGeometry(QRectF(0, 0, c.Side, c.Side), c.Width,
                                                      SizeOf(s), BoxWidths[s], BoxHeights[s]);
        const double em = FittedValueEmMm(g, geo, c.Width, s, c.Letters);
        if (!c.Shrinks) {
            EXPECT_DOUBLE_EQ(em, geo.ValueEmMm) << c.Side << " " << c.Size;
            continue;
        }
        EXPECT_LT(em, geo.ValueEmMm);
        EXPECT_GT(em, 0.85 * geo.ValueEmMm);
        const QFont font = CreateFont(g, "Arial", em, TFontStyle::Bold, TFontUnit::Millimeter);
        for (int v = 10; v <= 16; ++v)
            EXPECT_LE(MeasureTextBounds(g, QString::number(v), font).width(),
                      geo.Cell - 7 * c.Width - 2.0 + 1e-6);
    }
}

// A puzzle and its solution print their values at one size: where two-digit
// values need a smaller font on the puzzle page, the solution page takes the
// same; otherwise each page keeps 80 % of its own cell.
TEST(GridGeometry, PuzzleAndSolutionValuesShareOneSize)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.setDotsPerMeterX(47244);
    image.setDotsPerMeterY(47244);
    QPainter g(&image);
    SetupSurface(g);
    struct Case {
        double Side;
        int Size;
        bool Letters;
        bool Shrinks;
    };
    const Case cases[] = {{950, 2, false, true},
                          {1085, 2, false, true},
                          {1085, 1, false, false},
                          {950, 2, true, false},
                          {1000, 0, false, false}};
    for (const Case &c : cases) {
        const auto s = static_cast<TSizeIndex>(c.Size);
        const QRectF r(0, 0, c.Side, c.Side);
        const int n = SizeOf(s);
        const double puzzle =
            GridValueEmMm(g, r, PuzzleBaseWidth, n, BoxWidths[s], BoxHeights[s], s, c.Letters);
        const double solution =
            GridValueEmMm(g, r, SolutionBaseWidth, n, BoxWidths[s], BoxHeights[s], s, c.Letters);
        const TGridGeometry puzzleGeo =
            ComputeGridGeometry(r, PuzzleBaseWidth, n, BoxWidths[s], BoxHeights[s]);
        const TGridGeometry solutionGeo =
            ComputeGridGeometry(r, SolutionBaseWidth, n, BoxWidths[s], BoxHeights[s]);
        SCOPED_TRACE(std::to_string(c.Side) + " " + std::to_string(c.Size));
        EXPECT_DOUBLE_EQ(puzzle, FittedValueEmMm(g, puzzleGeo, PuzzleBaseWidth, s, c.Letters));
        if (c.Shrinks) {
            EXPECT_LT(puzzle, puzzleGeo.ValueEmMm);
            EXPECT_DOUBLE_EQ(solution, puzzle);
        } else {
            EXPECT_DOUBLE_EQ(puzzle, puzzleGeo.ValueEmMm);
            EXPECT_DOUBLE_EQ(solution, solutionGeo.ValueEmMm);
        }
    }
}

// The footer begins with the copyright line of the maker whose name the
// program's data folder carries; the title stays in the header alone.
TEST(PageLayout, FooterBeginsWithTheMakersCopyright)
{
    const QString footer = FooterText();
    EXPECT_TRUE(footer.startsWith(QString::fromUtf8("Copyright \u00a9 K+T Kvell\n")))
        << footer.toStdString();
    EXPECT_FALSE(footer.contains(QString::fromStdString(AppTitle)));
    EXPECT_TRUE(QString::fromStdString(GetMakerDataFolder()).endsWith("/K+T Kvell/"));
}

// The level line of a puzzle from its rating: level and true givens for a
// puzzle with one solution that needs no guessing, nothing otherwise; the
// player's entries do not count.
TEST(LevelLine, FromTheRatingOfTheGivens)
{
    SetRandomSeed(3);
    TSudokuFeld feld(0);
    ASSERT_EQ(feld.GenerateByTechnique(3), srSolved);
    ClearRandomSeed();
    const int givens = feld.Givens().FilledCount();
    // One cell filled in by the player.
    int cell = 0;
    while (feld.IsGiven(cell / 9, cell % 9))
        ++cell;
    feld.SetValue(cell / 9, cell % 9, feld.GetSolutionValue(cell / 9, cell % 9));
    EXPECT_EQ(RatedLevelLineText(feld),
              QStringLiteral("%1 Felder (Schwer), eindeutig lösbar").arg(givens));

    TSudokuFeld several(1);
    several.ClearAll();
    EXPECT_EQ(RatedLevelLineText(several), QString());
}
