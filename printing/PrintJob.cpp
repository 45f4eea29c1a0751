// SPDX-License-Identifier: GPL-3.0-or-later
// The print job.
#include "PrintJob.h"

#include "AppInfo.h"
#include "SudokuDraw.h"
#include "SudokuPool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <stdexcept>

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

void CheckPrintedFolder(const std::string &folder)
{
    const QString path = QString::fromStdString(folder);
    QDir().mkpath(path);
    // A file made and removed again, as the stored copies will be made.
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".Druckprobe-XXXXXX")));
    if (!probe.open())
        throw std::runtime_error("Im Ordner \"" + folder +
                                 "\" k\u00f6nnen keine Sudokus gespeichert werden. Es wurde "
                                 "nichts gedruckt.");
}

std::string NotStoredMessage(const std::vector<std::string> &ids, const std::string &folder)
{
    std::string list;
    for (const std::string &id : ids)
        list += (list.empty() ? "" : ", ") + id;
    if (ids.size() == 1)
        return "Das Sudoku mit der ID " + list + " wurde gedruckt, konnte aber nicht unter \"" +
               folder + "\" gespeichert werden.";
    return "Die Sudokus mit den IDs " + list + " wurden gedruckt, konnten aber nicht unter \"" +
           folder + "\" gespeichert werden.";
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

    const std::string folder = AppFolders().PrintedFolder;
    CheckPrintedFolder(folder);

    std::vector<std::string> ids;
    std::vector<std::string> notStored;
    // The stored copies of this job's puzzles, and whether their sheet is
    // done: a sheet that could not be made (a PDF on a full disk) takes its
    // copies with it, so that no ID names a puzzle never printed.
    std::vector<std::string> stored;
    bool puzzlesPrinted = false;
    const auto removeUnprinted = [&] {
        if (puzzlesPrinted)
            return;
        for (const std::string &id : stored)
            if (std::find(notStored.begin(), notStored.end(), id) == notStored.end())
                QFile::remove(QString::fromStdString(folder + id + ".qrt"));
    };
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
            // A copy that cannot be written does not stop the sheets: the
            // puzzle is printed with its ID and named at the end.
            if (!sudokus[0]->SaveAsPrinted())
                notStored.push_back(sudokus[0]->FID);
            stored.push_back(sudokus[0]->FID);
            size = sudokus[0]->FSizeIndex;
            first = 1;
        }
        for (int i = first; i < perPage; ++i) {
            try {
                sudokus[i] = take(size, level);
            } catch (const EPrintedNotStored &e) {
                if (!e.Puzzle)
                    throw;
                sudokus[i] = std::make_unique<TSudokuFeld>(*e.Puzzle);
                notStored.push_back(e.Puzzle->FID);
            }
            if (!sudokus[i])
                throw EPrinter(PrinterMessages::NotAvailable);
            stored.push_back(sudokus[i]->FID);
        }

        std::vector<QString> levelLines;
        if (options.Unique) {
            levelLines.resize(std::size_t(perPage));
            // The board's puzzle says its level when the solver rates it
            // (one solution, no trial and error); else it has no line.
            if (options.Current)
                levelLines[0] = RatedLevelLineText(*options.Current);
            for (int i = first; i < perPage; ++i)
                levelLines[std::size_t(i)] =
                    UniqueLevelLineText(sudokus[std::size_t(i)]->Givens().FilledCount(), level);
        }
        // A variant's square names its kind first.
        for (int i = 0; i < perPage; ++i) {
            const TRules &rules = sudokus[std::size_t(i)]->Rules();
            if (rules.IsClassic())
                continue;
            levelLines.resize(std::size_t(perPage));
            levelLines[std::size_t(i)] = VariantLevelLineText(rules, levelLines[std::size_t(i)]);
        }
        DrawPuzzlePage(p.DrawCanvas(), cr, sudokus, perPage, options.Letters, levelLines);

        EndPrintJob(p);
        puzzlesPrinted = true;
        if (options.Solutions) {
            if (toPdf)
                p.SetPdfOutputFile(pdf->Solutions);
            StartPrintJob(p);
            DrawSolutionPage(p.DrawCanvas(), ContentRect(p.PageRect()), sudokus, perPage,
                             options.Letters, levelLines);
            EndPrintJob(p);
        }
        for (const auto &feld : sudokus)
            ids.push_back(feld->FID);
        sudokus.clear();
    } catch (...) {
        EndAfterError(printer);
        removeUnprinted();
        throw;
    }
    if (!notStored.empty())
        throw std::runtime_error(NotStoredMessage(notStored, folder));
    return ids;
}
