// SPDX-License-Identifier: GPL-3.0-or-later
// QRT1_Main: the program. Start-up order: folders and title, the pool, then
// the main window, shown at once; after its first paint the status window,
// the print dialog, Qt's German texts, the pool of unique puzzles and the
// generator; the event loop runs until the main window has closed. A puzzle file named
// on the command line is loaded as "Laden ..." loads it, as the window
// appears; then the autosave starts (and offers a game left unfinished).
#include "Main.h"
#include "AppInfo.h"
#include "Folders.h"
#include "ImageButtons.h"
#include "Placement.h"
#include "ProcessHook.h"
#include "QtDialogs.h"
#include "Startup.h"
#include "StartupTrace.h"
#include "Status.h"
#include "Supply.h"
#ifdef QRT_HAVE_PRINTING
#include "DruckenDlg.h"
#endif

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

namespace
{
// The solution search calls this at every node on this thread: painting and
// timers go on, user input waits until the search has ended.
void UiProcessHook()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

#ifdef QRT_HAVE_PRINTING
// A puzzle rebuilt or generated for printing is searched on this thread;
// input held back meanwhile is delivered right after.
std::unique_ptr<TSudokuFeld> TakeForPrintFrom(TSudokuPool &pool, TSizeIndex size, int level)
{
    struct TFlush {
        ~TFlush()
        {
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection);
        }
    } flush;
    return pool.TakeForPrint(size, level);
}
#endif

// The pool announces a puzzle generated on the spot in the status window.
class TStatusWindowSink : public IStatusSink
{
  public:
    void ShowStatus(const QString &message) override { ::ShowStatus(message); }
    void HideStatus() override { ::HideStatus(); }
};

// Writes the texts of the command line and returns its exit code, if any.
std::optional<int> HandleStartArgs(const QStringList &arguments, QString &file)
{
    QString out, err;
    const TStartArgs args = ParseStartArgs(arguments, out, err);
    std::fputs(out.toLocal8Bit().constData(), stdout);
    std::fputs(err.toLocal8Bit().constData(), stderr);
    file = args.File;
    return args.ExitCode;
}
} // namespace

int main(int argc, char **argv)
{
    StartupTraceBegin();
    // The command line is checked first: help, version and usage errors
    // need no window system.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString startFile;
    if (const auto exitCode = HandleStartArgs(arguments, startFile))
        return *exitCode;

    QApplication app(argc, argv);
    TraceStartup("QApplication");
    QApplication::setWindowIcon(ProgramIcon());
    QGuiApplication::setDesktopFileName(DesktopId);
    TraceStartup("Programmsymbol");
    // Qt's own file and printer dialogs without a settings file; their
    // German texts are loaded once the window is on the screen.
    KeepQtSettingsUnwritten();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    try {
        // Windows fonts of the program on this system: the Arial metrics
        // of Liberation Sans come closest to "MS Sans Serif".
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));

        InitFolders();
        TraceStartup("Ordner");
        // The pool of unique puzzles (unless chosen) and the generator wait
        // for the first paint.
        InitSupply(TSupplyStart::AfterFirstPaint);
        TraceStartup("Vorrat");

        // The name on the task bar and the windows' class; the window
        // caption is AppTitle.
        QCoreApplication::setApplicationName(WindowClass);
        SetProcessHook(&UiProcessHook);
        SetPoolErrorReporter([](const QString &message) {
            QMessageBox::critical(nullptr, QString::fromStdString(AppTitle), message);
        });

        int result = 0;
        {
            TFrmMain frmMain;
            TraceStartup("Hauptfenster erzeugt");
            // The status window and the print dialog are made right after
            // the first paint (the print dialog also on its first use, should
            // that come earlier); neither is visible before.
            std::unique_ptr<TFrmStatus> frmStatus;
            TStatusWindowSink sink;
#ifdef QRT_HAVE_PRINTING
            std::unique_ptr<TDlgDrucken> dlgDrucken;
            auto printDialog = [&dlgDrucken, &frmMain]() -> TDlgDrucken & {
                if (dlgDrucken)
                    return *dlgDrucken;
                dlgDrucken = std::make_unique<TDlgDrucken>(&frmMain);
                dlgDrucken->SetHelpHook([&frmMain](int topic) { frmMain.ShowHelp(topic); });
                dlgDrucken->SetTakeForPrint([](TSizeIndex size, int level) {
                    return TakeForPrintFrom(*Pool, size, level);
                });
                dlgDrucken->SetTakeUniqueForPrint([](TSizeIndex size, int level) {
                    return TakeForPrintFrom(*UniquePool, size, level);
                });
                return *dlgDrucken;
            };
            frmMain.Seams.Print = [printDialog, &frmMain](TSizeIndex size, int level,
                                                          const TSudokuFeld &feld, bool letters) {
                TDlgDrucken &dialog = printDialog();
                // The dialog starts from the main window's choice of puzzles.
                dialog.SetUnique(frmMain.UniquePuzzles());
                dialog.Execute(size, level, letters, &feld);
            };
#endif
            SetImgButtonHelpHandler([&frmMain](int topic) { frmMain.ShowHelp(topic); });
            SetApplicationMainWindow(&frmMain);
            // exit, not quit: quit asks every window to close first, and the
            // status window, which says "Programm wird beendet ...", refuses.
            QObject::connect(
                &frmMain, &TFrmMain::Closed, &app, [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
            TraceFirstPaint(&frmMain, [&] {
                frmStatus = std::make_unique<TFrmStatus>();
                SetStatusSink(&sink);
#ifdef QRT_HAVE_PRINTING
                printDialog();
#endif
                TraceStartup("Statusfenster und Druckdialog");
                InstallGermanQtTexts();
                TraceStartup("Qt-Dialoge auf Deutsch");
                CompleteSupplyStart();
                TraceStartup("Vorrat der eindeutigen Sudokus, Erzeuger");
            });
            frmMain.show();
            TraceStartup("show");
            // Before the first paint, so that the start puzzle never shows.
            if (!startFile.isEmpty())
                frmMain.LoadPuzzleFile(StartFileName(argc, argv, startFile));
            // A game that a killed or crashed run left is offered back; a
            // start with a file keeps it for the next start without one.
            frmMain.StartAutoSave(startFile.isEmpty());
            QTimer::singleShot(0, &frmMain, [&frmMain] {
                if (WriteStartupReport(frmMain))
                    QCoreApplication::exit(0);
            });
            result = QApplication::exec();
            // Every orderly end removes the autosave, also one without the
            // close question (the start-up report).
            frmMain.EndAutoSave();
            SetStatusSink(nullptr);
            SetImgButtonHelpHandler({});
        }
        DoneSupply();
        SetProcessHook(nullptr);
        return result;
    } catch (const std::exception &e) {
        QMessageBox::critical(nullptr, QString::fromStdString(AppTitle),
                              QString::fromUtf8(e.what()));
        return 1;
    }
}
