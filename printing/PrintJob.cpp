// The print job.
#include "PrintJob.h"

#include "SudokuDraw.h"

#include <QDir>

QString DefaultPdfFileName(const QString &folder, const QDateTime &when)
{
    QString name = QStringLiteral("Sudokus ") +
                   when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) + QStringLiteral(".pdf");
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString SolutionsFileName(const QString &puzzleFile)
{
    const QString suffix = QStringLiteral(" (L\u00f6sungen)");
    if (puzzleFile.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return puzzleFile.left(puzzleFile.size() - 4) + suffix + puzzleFile.right(4);
    return puzzleFile + suffix;
}

void StartPrintJob(TPrinter &printer)
{
    printer.SetDocTitle(PrintDocTitle);
    printer.SetPageOrientation(QPageLayout::Portrait);
    printer.BeginDocument();
    SetupSurface(printer.DrawCanvas());
}

void EndPrintJob(TPrinter &printer)
{
    printer.EndDocument();
}

namespace
{

// The guarantee's end: ends a document left open by an error; a further
// error from this is dropped, the first one is what the user sees.
void EndAfterError(TPrinter &printer)
{
    if (!printer.Printing())
        return;
    try {
        EndPrintJob(printer);
    } catch (...) {
    }
}

} // namespace

std::vector<std::string> RunPrintJob(TPrinter &printer, const TPrintOptions &options,
                                     const TTakeForPrint &take, const TPdfFiles *pdf)
{
    const int perPage = options.PerPage == 2 ? 2 : options.PerPage == 4 ? 4 : 1;
    const bool toPdf = printer.CurrentIsPdf();
    if (toPdf) {
        if (!pdf || pdf->Puzzles.isEmpty() || (options.Solutions && pdf->Solutions.isEmpty()))
            throw EPrinter(PrinterMessages::NoPdfFile);
        printer.SetPdfOutputFile(pdf->Puzzles);
    }

    std::vector<std::string> ids;
    StartPrintJob(printer);
    try {
        TPrinter &p = printer;
        const QRectF cr = ContentRect(p.PageRect());

        TSudokus sudokus(perPage);
        TSizeIndex size = options.SizeIndex;
        int level = options.Level;
        int first = 0;
        if (options.Current) {
            sudokus[0] = std::make_unique<TSudokuFeld>(TSudokuFeld::CreateCopy(*options.Current));
            // A file that cannot be written is not reported: the puzzle is
            // printed with its ID all the same.
            sudokus[0]->SaveAsPrinted();
            size = sudokus[0]->FSizeIndex;
            first = 1;
        }
        for (int i = first; i < perPage; ++i) {
            sudokus[i] = take(size, level);
            if (!sudokus[i])
                throw EPrinter(PrinterMessages::NotAvailable);
        }

        std::vector<QString> levelLines;
        if (options.Unique) {
            levelLines.resize(std::size_t(perPage));
            for (int i = first; i < perPage; ++i)
                levelLines[std::size_t(i)] =
                    UniqueLevelLineText(sudokus[std::size_t(i)]->Givens().FilledCount(), level);
        }
        DrawPuzzlePage(p.DrawCanvas(), cr, sudokus, perPage, options.Letters, levelLines);

        if (options.Solutions) {
            EndPrintJob(p);
            if (toPdf)
                p.SetPdfOutputFile(pdf->Solutions);
            StartPrintJob(p);
            DrawSolutionPage(p.DrawCanvas(), ContentRect(p.PageRect()), sudokus, perPage,
                             options.Letters, levelLines);
        }
        for (const auto &feld : sudokus)
            ids.push_back(feld->FID);
        sudokus.clear();
    } catch (...) {
        EndAfterError(printer);
        throw;
    }
    EndPrintJob(printer);
    return ids;
}
