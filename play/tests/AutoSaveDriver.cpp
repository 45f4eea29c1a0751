// SPDX-License-Identifier: GPL-3.0-or-later
// A player for the kill test of the autosave: starts the main window in the
// folders below ROOT as the program starts it (the offer of a game left
// behind is answered "Fortsetzen"), then types a value or clears a cell
// every 40 ms, until it is killed. Every line on stdout is flushed:
//   OFFER                      the game left behind was offered
//   DIALOG <title>             any other message (none is expected)
//   SLOT <n>                   the autosave slot of this run
//   START <elapsed> <board>    the board (puzzle text) and solving time
//   KEY <ms> <x> <y> <v>       written before the key is typed (v 0 clears);
//                              ms of the system's monotonic clock
// A test program only; the shipped program has no such player.
//   qrt_autosave_driver ROOT SEED
#include "ExtDlg.h"
#include "Folders.h"
#include "GameAutoSave.h"
#include "Main.h"
#include "Random.h"
#include "SudokuGrid.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
void Line(const QString &text)
{
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("Aufruf: qrt_autosave_driver ROOT SEED\n", stderr);
        return 2;
    }
    InitFoldersForTest(argv[1]);
    InstallProgramFonts();
    SetRandomSeed(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    SetExtDialogAnswerHook([](const QString &title, const QString &) {
        if (title == QStringLiteral("Spiel fortsetzen?")) {
            Line(QStringLiteral("OFFER"));
            return 1;
        }
        Line(QStringLiteral("DIALOG ") + title);
        return 0;
    });

    TFrmMain form;
    form.show();
    form.StartAutoSave(true);
    const TSudokuFeld &doc = form.Sudoku();
    Line(QStringLiteral("SLOT %1").arg(form.AutoSave() ? form.AutoSave()->SlotIndex() : -1));
    Line(QStringLiteral("START %1 %2")
             .arg(form.Game().ElapsedMs())
             .arg(QString::fromStdString(doc.GetAsText())));

    // The cells that may be typed in: every cell that is no given but the
    // last one, which stays empty, so that the game never ends.
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y)
            if (!doc.IsGiven(x, y))
                cells.emplace_back(x, y);
    if (!cells.empty())
        cells.pop_back();

    QTimer typing;
    typing.setInterval(40);
    QObject::connect(&typing, &QTimer::timeout, [&] {
        if (cells.empty())
            return;
        const auto [x, y] = cells[Random(static_cast<int>(cells.size()))];
        const int v = Random(form.Sudoku().FSize + 1); // 0 clears
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        const char c = v == 0 ? ' ' : char('0' + v);
        Line(QStringLiteral("KEY %1 %2 %3 %4").arg(qint64(now.count())).arg(x).arg(y).arg(v));
        form.SGField->SetSelection(x, y);
        QTest::keyClick(form.SGField, c);
    });
    typing.start();
    return QApplication::exec();
}
