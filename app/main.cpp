// QRT1_Main: the program. Start-up order: folders and title, the pool and its
// generator, then the main window, the status window and the print dialog,
// then the event loop until the main window has closed.
#include "Main.h"
#include "AppInfo.h"
#include "Folders.h"
#include "ImageButtons.h"
#include "Placement.h"
#include "ProcessHook.h"
#include "QtDialogs.h"
#include "Status.h"
#include "Supply.h"
#ifdef QRT_HAVE_PRINTING
#include "DruckenDlg.h"
#endif

#include <QApplication>
#include <QFont>
#include <QMessageBox>

#include <exception>

namespace
{
// The solution search calls this at every node on this thread: painting and
// timers go on, user input waits until the search has ended.
void UiProcessHook()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The pool announces a puzzle generated on the spot in the status window.
class TStatusWindowSink : public IStatusSink
{
  public:
    void ShowStatus(const QString &message) override { ::ShowStatus(message); }
    void HideStatus() override { ::HideStatus(); }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Qt's own file and printer dialogs in German, without a settings file.
    PrepareQtDialogs();
    try {
        // Windows fonts of the program on this system: the Arial metrics
        // of Liberation Sans come closest to "MS Sans Serif".
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));

        InitFolders();
        InitSupply();

        // The title on the task bar; the window caption is AppTitle.
        QCoreApplication::setApplicationName(QStringLiteral("Kvell's Sudoku-Generator 1.00"));
        SetProcessHook(&UiProcessHook);
        SetPoolErrorReporter([](const QString &message) {
            QMessageBox::critical(nullptr, QString::fromStdString(AppTitle), message);
        });

        int result = 0;
        {
            TFrmMain frmMain;
            TFrmStatus frmStatus;
#ifdef QRT_HAVE_PRINTING
            TDlgDrucken dlgDrucken(&frmMain);
            dlgDrucken.SetHelpHook([&frmMain](int topic) { frmMain.ShowHelp(topic); });
            dlgDrucken.SetTakeForPrint([](TSizeIndex size, int level) {
                // A puzzle rebuilt or generated here is searched on this
                // thread; input held back meanwhile is delivered right after.
                struct TFlush {
                    ~TFlush()
                    {
                        QMetaObject::invokeMethod(
                            qApp, [] {}, Qt::QueuedConnection);
                    }
                } flush;
                return Pool->TakeForPrint(size, level);
            });
            frmMain.Seams.Print = [&dlgDrucken](TSizeIndex size, int level, const TSudokuFeld &feld,
                                                bool letters) {
                dlgDrucken.Execute(size, level, letters, &feld);
            };
#endif
            SetImgButtonHelpHandler([&frmMain](int topic) { frmMain.ShowHelp(topic); });
            TStatusWindowSink sink;
            SetStatusSink(&sink);
            SetApplicationMainWindow(&frmMain);
            // exit, not quit: quit asks every window to close first, and the
            // status window, which says "Programm wird beendet ...", refuses.
            QObject::connect(
                &frmMain, &TFrmMain::Closed, &app, [] { QCoreApplication::exit(0); },
                Qt::QueuedConnection);
            frmMain.show();
            result = QApplication::exec();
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
