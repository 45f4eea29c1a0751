// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles and printers for the printing tests.
#include "PrintTestSupport.h"

#include "AppInfo.h"

#include <QDir>

std::unique_ptr<TSudokuFeld> MakeTestFeld(TSizeIndex size, const std::string &id)
{
    // The formula gives a complete grid: for a fixed y the x term makes n different values, and
    // for a fixed x the part (y % bh) * bw + y / bh runs through 0 .. n-1 once. With bw = bh = 3,
    // y = 0..8 gives 0, 3, 6, 1, 4, 7, 2, 5, 8.
    auto feld = std::make_unique<TSudokuFeld>(size);
    const int bw = BoxWidths[size];
    const int bh = BoxHeights[size];
    const int n = bw * bh;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const int v = ((y % bh) * bw + y / bh + x) % n + 1;
            feld->Solution().SetValue(x, y, v);
            // Cells whose x + y is a multiple of 3 become givens; they also go into Current, so
            // the current grid starts out equal to the givens.
            if ((x + y) % 3 == 0) {
                feld->Givens().SetValue(x, y, v);
                feld->Current().SetValue(x, y, v);
            }
        }
    }
    feld->FID = id;
    return feld;
}

TPrinterSystem NoSystemPrinters()
{
    TPrinterSystem system;
    // No printers, no default name and no settings for any device, so the printer's list holds
    // only its own PDF entry.
    system.Printers = [] { return std::vector<std::string>(); };
    system.DefaultPrinter = [] { return std::string(); };
    system.DefaultSettings = [](const std::string &) { return std::optional<TPrinterSettings>(); };
    return system;
}

TTempFolders::TTempFolders()
{
    // The trailing slash is there because callers join file names straight onto these folders. The
    // temporary folder is removed when the object goes.
    InitAppFolders(FDir.filePath("exe").toStdString() + "/",
                   FDir.filePath("docs").toStdString() + "/");
}

QString TTempFolders::PrintedFolder() const
{
    return QString::fromStdString(AppFolders().PrintedFolder);
}
