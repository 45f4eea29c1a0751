// SPDX-License-Identifier: GPL-3.0-or-later
// Printing variants: the heavy lines of a Puzzle-Sudoku's blocks, the
// shaded diagonals of an X-Sudoku and a Killer-Sudoku's cage outlines as
// plain values, the job on the PDF printer with the kind under each square,
// the stored copies that the ID finds again with their rules, and the kind
// list of the print dialog.
#include "DruckenDlg.h"
#include "PrintJob.h"
#include "PrintTestSupport.h"
#include "SudokuDraw.h"

#include "AppInfo.h"
#include "Random.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{

std::unique_ptr<TSudokuFeld> VariantFeld(TVariant variant, TSizeIndex size, int level,
                                         const std::string &id)
{
    auto feld = std::make_unique<TSudokuFeld>(size);
    EXPECT_EQ(feld->GenerateVariantByTechnique(variant, level), srSolved);
    feld->FID = id;
    return feld;
}

QString PdfText(const QString &pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForStarted() || !text.waitForFinished())
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

TEST(VariantDrawing, BlockLinesAreHeavyExactlyBetweenBlocks)
{
    const QRectF r(100, 200, 1000, 1000);
    for (TSizeIndex size : {TSizeIndex(0), TSizeIndex(1), TSizeIndex(2)}) {
        const TRules rules = RandomJigsaw(size, 17 + size);
        const TGridGeometry geo = ComputeRuleGeometry(r, PuzzleBaseWidth, rules);
        const int n = rules.Size();
        // Heavy length in cells, and the pairs of side neighbours in two blocks.
        double heavy = 0;
        double all = 0;
        for (const TGridLine &line : geo.Lines) {
            const double length = QLineF(line.From, line.To).length() / geo.Cell;
            all += length;
            if (line.Width > PuzzleBaseWidth)
                heavy += length;
        }
        int pairs = 0;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                pairs += x + 1 < n && rules.BlockOf(x, y) != rules.BlockOf(x + 1, y);
                pairs += y + 1 < n && rules.BlockOf(x, y) != rules.BlockOf(x, y + 1);
            }
        EXPECT_NEAR(heavy, pairs, 1e-6) << int(size);
        // Every inner line is drawn over its whole length, once.
        EXPECT_NEAR(all, 2.0 * (n - 1) * n, 1e-6) << int(size);
        // The same square and cells as a classic grid.
        const TGridGeometry classic =
            ComputeGridGeometry(r, PuzzleBaseWidth, n, BoxWidths[size], BoxHeights[size]);
        EXPECT_EQ(geo.Cell, classic.Cell);
        EXPECT_EQ(geo.Frame, classic.Frame);
        EXPECT_TRUE(DiagonalCells(geo, rules).empty());
    }
    // An X-Sudoku keeps the box lines and shades both diagonals.
    const TRules x = TRules::XSudoku(0);
    const TGridGeometry geo = ComputeRuleGeometry(r, PuzzleBaseWidth, x);
    const TGridGeometry classic = ComputeGridGeometry(r, PuzzleBaseWidth, 9, 3, 3);
    ASSERT_EQ(geo.Lines.size(), classic.Lines.size());
    for (std::size_t i = 0; i < geo.Lines.size(); ++i)
        EXPECT_EQ(geo.Lines[i].Width, classic.Lines[i].Width);
    EXPECT_EQ(DiagonalCells(geo, x).size(), 17u);
    EXPECT_EQ(
        DiagonalCells(ComputeRuleGeometry(r, 1, TRules::XSudoku(2)), TRules::XSudoku(2)).size(),
        32u);
    // A classic puzzle's line under the square stays as it is.
    EXPECT_EQ(VariantLevelLineText(TRules(0), "x"), "x");
    EXPECT_EQ(VariantLevelLineText(x, ""), "X-Sudoku");
    EXPECT_EQ(VariantLevelLineText(RandomJigsaw(0, 1), "26 Felder (Mittel), eindeutig lösbar"),
              "Puzzle-Sudoku, 26 Felder (Mittel), eindeutig lösbar");
    // A killer without givens gives its level alone.
    EXPECT_EQ(UniqueLevelLineText(0, 3), "Schwer, eindeutig lösbar");
    EXPECT_EQ(UniqueLevelLineText(26, 4), "26 Felder (Sehr schwer), eindeutig lösbar");
}

TEST(VariantDrawing, CageOutlinesAreClosedAndLieInsideTheCells)
{
    SetRandomSeed(5);
    const auto feld = VariantFeld(TVariant::Killer, 0, 2, "");
    ClearRandomSeed();
    const TRules &rules = feld->Rules();
    ASSERT_TRUE(rules.HasCages());
    const QRectF r(100, 200, 900, 900);
    const TGridGeometry geo = ComputeRuleGeometry(r, PuzzleBaseWidth, rules);
    const double d = CageInset(geo, PuzzleBaseWidth);
    // Clear of half a heavy line, well inside the cell.
    EXPECT_GT(d, 3.5 * PuzzleBaseWidth);
    EXPECT_LT(d, geo.Cell / 4);
    const std::vector<TGridLine> lines = CageLines(geo, rules, d);
    // Every corner of an outline ends one horizontal and one vertical run.
    std::map<std::pair<long long, long long>, int> ends;
    auto at = [](const QPointF &p) {
        return std::pair{std::llround(p.x() * 1000), std::llround(p.y() * 1000)};
    };
    double length = 0;
    for (const TGridLine &line : lines) {
        ++ends[at(line.From)];
        ++ends[at(line.To)];
        length += QLineF(line.From, line.To).length();
        EXPECT_TRUE(line.From.x() == line.To.x() || line.From.y() == line.To.y());
    }
    for (const auto &[point, count] : ends)
        EXPECT_EQ(count, 2) << point.first << "," << point.second;
    // Each cage (no cage has a hole) is its perimeter, shortened by the
    // inset at four corners more than it turns inwards: 8 insets a cage.
    int edges = 0;
    const int n = rules.Size();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int k = rules.CageOf(x, y);
            edges += x == 0 || rules.CageOf(x - 1, y) != k;
            edges += x == n - 1 || rules.CageOf(x + 1, y) != k;
            edges += y == 0 || rules.CageOf(x, y - 1) != k;
            edges += y == n - 1 || rules.CageOf(x, y + 1) != k;
        }
    EXPECT_NEAR(length, edges * geo.Cell - 8 * d * rules.CageCount(), 1e-6);
    // No cages, no outlines.
    EXPECT_TRUE(CageLines(geo, TRules(0), d).empty());
    EXPECT_TRUE(CageLines(geo, TRules::XSudoku(0), d).empty());
}

TEST(VariantPrintJob, KillerSheetsCarryTheCagesAndTheirIds)
{
    TTempFolders folders;
    TPrinter printer{NoSystemPrinters()};
    SetRandomSeed(44);
    std::vector<std::unique_ptr<TSudokuFeld>> made;
    TTakeForPrint take = [&](TSizeIndex size, int level) {
        auto feld = VariantFeld(TVariant::Killer, size, level, "");
        EXPECT_TRUE(feld->SaveAsPrinted());
        made.push_back(std::make_unique<TSudokuFeld>(TSudokuFeld::CreateCopy(*feld)));
        return feld;
    };
    for (const int perPage : {1, 2, 4}) {
        SCOPED_TRACE(perPage);
        made.clear();
        TPrintOptions options;
        options.PerPage = perPage;
        options.Level = 3;
        options.Unique = true;
        options.Solutions = true;
        const QString pdf = folders.Path(QStringLiteral("Killer-%1.pdf").arg(perPage));
        const TPdfFiles files{pdf, SolutionsFileName(pdf)};
        const std::vector<std::string> ids = RunPrintJob(printer, options, take, &files);
        ASSERT_EQ(ids.size(), std::size_t(perPage));
        ASSERT_EQ(made.size(), std::size_t(perPage));
        // Each ID loads the same killer: cages, sums and all.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            TSudokuFeld back(0);
            ASSERT_TRUE(back.LoadFromFile(AppFolders().PrintedFolder + ids[i] + ".qrt"));
            EXPECT_EQ(back.Rules(), made[i]->Rules());
            EXPECT_TRUE(back.Solution().SameValues(made[i]->Solution()));
        }
        const QString text = PdfText(pdf);
        if (text.isEmpty())
            continue;
        EXPECT_EQ(text.count("Killer-Sudoku, "), perPage) << text.toStdString();
        // The sums stand on the sheet.
        const TRules &rules = made[0]->Rules();
        for (int k = 0; k < rules.CageCount(); ++k)
            EXPECT_TRUE(text.contains(QString::number(rules.CageSum(k))));
        if (!qEnvironmentVariableIsEmpty("QRT_SHOT_DIR")) {
            // Pictures of the sheets for the eye.
            for (const QString &file : {pdf, files.Solutions})
                QProcess::execute(QStringLiteral("pdftoppm"),
                                  {QStringLiteral("-r"), QStringLiteral("80"),
                                   QStringLiteral("-png"), QStringLiteral("-singlefile"), file,
                                   qEnvironmentVariable("QRT_SHOT_DIR") +
                                       QStringLiteral("/killer-print-%1%2")
                                           .arg(perPage)
                                           .arg(file == pdf ? "" : "-loesung")});
        }
    }
    ClearRandomSeed();
}

TEST(VariantPrintJob, SheetsNameTheKindAndTheIdFindsThePuzzleAgain)
{
    TTempFolders folders;
    TPrinter printer{NoSystemPrinters()};
    SetRandomSeed(31);
    auto board = VariantFeld(TVariant::X, 0, 2, "");
    int taken = 0;
    TTakeForPrint take = [&](TSizeIndex size, int level) {
        auto feld = VariantFeld(TVariant::Jigsaw, size, level, "");
        EXPECT_TRUE(feld->SaveAsPrinted());
        ++taken;
        return feld;
    };
    TPrintOptions options;
    options.PerPage = 2;
    options.Current = board.get();
    options.Level = 2;
    options.Unique = true;
    options.Solutions = true;
    const QString pdf = folders.Path("Blatt.pdf");
    const TPdfFiles files{pdf, SolutionsFileName(pdf)};
    const std::vector<std::string> ids = RunPrintJob(printer, options, take, &files);
    ClearRandomSeed();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_TRUE(QFileInfo(files.Solutions).size() > 0);

    // Each ID names a stored file that loads as the same puzzle, rules and all.
    const TVariant kinds[] = {TVariant::X, TVariant::Jigsaw};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        TSudokuFeld back(0);
        const std::string file = AppFolders().PrintedFolder + ids[i] + ".qrt";
        ASSERT_TRUE(back.LoadFromFile(file)) << file;
        EXPECT_EQ(back.Rules().Variant(), kinds[i]);
    }
    TSudokuFeld again(0);
    ASSERT_TRUE(again.LoadFromFile(AppFolders().PrintedFolder + ids[0] + ".qrt"));
    EXPECT_EQ(again.Rules(), board->Rules());
    EXPECT_TRUE(again.Givens().SameValues(board->Givens()));

    const QString text = PdfText(pdf);
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext fehlt";
    // The board's X-Sudoku is rated under its own rules.
    EXPECT_TRUE(text.contains("X-Sudoku, ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Puzzle-Sudoku, ")) << text.toStdString();
    for (const std::string &id : ids)
        EXPECT_TRUE(text.contains(QString::fromStdString(id)));
}

TEST(VariantPrintDialog, KindListTakesVariantPuzzles)
{
    TTempFolders folders;
    TPrinter printer{NoSystemPrinters()};
    TDlgDrucken dlg{nullptr, &printer};
    std::vector<std::pair<TVariant, int>> takes;
    int plain = 0;
    dlg.SetTakeForPrint([&](TSizeIndex size, int) {
        ++plain;
        return MakeTestFeld(size, "T");
    });
    dlg.SetTakeVariantForPrint([&](TVariant variant, TSizeIndex size, int level) {
        takes.emplace_back(variant, level);
        return VariantFeld(variant, size, level, "V" + std::to_string(takes.size()));
    });
    dlg.SetErrorHook([](const QString &m) { ADD_FAILURE() << m.toStdString(); });
    dlg.SetPdfFileChooser([&](bool) -> std::optional<TPdfFiles> {
        return TPdfFiles{folders.Path("Blatt.pdf"), QString()};
    });
    dlg.Prepare(0, 1, false, nullptr);
    ASSERT_EQ(dlg.CBVariante->count(), 4);
    EXPECT_EQ(dlg.CBVariante->itemText(0), "Klassisch");
    EXPECT_EQ(dlg.CBVariante->itemText(3), "Killer-Sudoku");
    EXPECT_EQ(dlg.Variant(), TVariant::Classic);
    EXPECT_EQ(dlg.CBArt->ItemText(1), QStringLiteral("30 Felder (Leicht)"));
    // The described tab order stays; the list is reached by Alt+T.
    EXPECT_EQ(dlg.CBVariante->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(dlg.LbVariante->buddy(), dlg.CBVariante);

    dlg.SetVariant(TVariant::Jigsaw);
    // A variant has one solution: the levels by technique.
    EXPECT_EQ(dlg.CBArt->ItemText(1), QStringLiteral("Leicht (Einer)"));
    dlg.CBAktSudoku->setChecked(false);
    dlg.RBSudoku4->setChecked(true);
    dlg.BtnOKClick();
    EXPECT_EQ(plain, 0);
    ASSERT_EQ(takes.size(), 4u);
    for (const auto &[variant, level] : takes) {
        EXPECT_EQ(variant, TVariant::Jigsaw);
        EXPECT_EQ(level, 1);
    }
    const QString text = PdfText(folders.Path("Blatt.pdf"));
    if (!text.isEmpty()) {
        EXPECT_EQ(text.count("Puzzle-Sudoku, "), 4) << text.toStdString();
    }
}
