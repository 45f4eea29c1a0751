// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles and printers for the printing tests.
#pragma once

#include "KvlPrinters.h"

#include "SudokuFeld.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

// A complete rule-abiding solution of the size; the current grid holds every
// third cell of it as givens. Id is the printed-puzzle ID it carries.
std::unique_ptr<TSudokuFeld> MakeTestFeld(TSizeIndex size, const std::string &id = "ABC1230");

// A printer system without any installed printer (only "PDF-Datei" remains).
TPrinterSystem NoSystemPrinters();

// Points the program folders into a fresh temporary folder.
class TTempFolders
{
  public:
    TTempFolders();
    QString Path(const QString &name) const { return FDir.filePath(name); }
    QString PrintedFolder() const;

  private:
    QTemporaryDir FDir;
};
