// SPDX-License-Identifier: GPL-3.0-or-later
// The print job: one page of one, two or four puzzles, optionally followed by
// a second print document with their solutions. Shared by the print dialog
// and by "qrt1-cli print".
//
// Guarantees: an error in beginning the first document ends the job before
// any puzzle is taken; after that the open document is always ended, every
// puzzle taken is released, and the first error is passed on.
#pragma once

#include "KvlPrinters.h"
#include "PrintPages.h"

#include "SudokuFeld.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Title of every print document (a grave accent, no version).
inline const std::string PrintDocTitle = "Kvell`s Sudoku-Generator";

// Takes a puzzle of a kind for printing: it comes with its printed-puzzle ID
// and is already stored under it (the pool's TakeForPrint).
using TTakeForPrint = std::function<std::unique_ptr<TSudokuFeld>(TSizeIndex size, int level)>;

struct TPrintOptions {
    int PerPage = 1; // 1, 2 or 4
    bool Letters = false;
    bool Solutions = false;
    // The puzzle on the board, printed first from its current grid; none when
    // only pool puzzles are printed.
    const TSudokuFeld *Current = nullptr;
    // Kind of the pool puzzles.
    TSizeIndex SizeIndex = 0;
    int Level = 0;
    // The pool puzzles have exactly one solution (the take function hands
    // out such puzzles): each of their squares says so, with its level and
    // its true number of givens. The board's puzzle gets that line from its
    // rating when it has a level.
    bool Unique = false;
};

// Files of the PDF printer: the puzzle page and, beside it, the solutions.
struct TPdfFiles {
    QString Puzzles;
    QString Solutions;
};

// "Sudokus 2026-03-15 14-30-05.pdf" in Folder.
QString DefaultPdfFileName(const QString &folder, const QDateTime &when);
// "x.pdf" gives "x (Lösungen).pdf".
QString SolutionsFileName(const QString &puzzleFile);

// Begins one print document: title, portrait, the page, a painter in 0.1 mm.
void StartPrintJob(TPrinter &printer);
// Ends the print document; the painter's output is complete afterwards.
void EndPrintJob(TPrinter &printer);

// Checks that puzzles can be stored in Folder (made when missing): raises
// the German message of a job that prints nothing when they cannot.
void CheckPrintedFolder(const std::string &folder);
// "Das Sudoku mit der ID ... wurde gedruckt, konnte aber nicht unter ...
// gespeichert werden." for one or more IDs.
std::string NotStoredMessage(const std::vector<std::string> &ids, const std::string &folder);

// The whole job on the current printer. Pdf names the files when the
// current printer is the PDF printer (it must then be given). Before the
// first document begins, PrintedFolder must take files (CheckPrintedFolder),
// so a job that could not store its puzzles takes, prints and stores
// nothing. Raises the first error after cleaning up. A puzzle whose copy
// cannot be stored in the middle of the job (EPrintedNotStored of the pool)
// is printed all the same; when the sheets are finished, one error names
// every ID not stored. Returns the IDs of the printed puzzles in page order.
std::vector<std::string> RunPrintJob(TPrinter &printer, const TPrintOptions &options,
                                     const TTakeForPrint &take, const TPdfFiles *pdf);
