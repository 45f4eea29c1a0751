// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog: its opening step, the size rule, the board-puzzle check
// box, the level list and the job behind OK and Cancel.
#include "DruckenDlg.h"
#include "PrintTestSupport.h"

#include "ExtDlg.h"
#include "PressCounter.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace
{

class DialogTest : public ::testing::Test
{
  protected:
    TTempFolders Folders;
    TPrinter Printer{NoSystemPrinters()};
    TDlgDrucken Dlg{nullptr, &Printer};
    std::vector<std::pair<int, int>> Takes;
    QStringList Errors;
    int Chooser = 0;
    bool CancelFileDialog = false;

    void SetUp() override
    {
        Dlg.SetTakeForPrint([this](TSizeIndex size, int level) {
            Takes.emplace_back(size, level);
            return MakeTestFeld(size, "T" + std::to_string(Takes.size()));
        });
        Dlg.SetErrorHook([this](const QString &m) { Errors << m; });
        Dlg.SetPdfFileChooser([this](bool solutions) -> std::optional<TPdfFiles> {
            ++Chooser;
            if (CancelFileDialog)
                return std::nullopt;
            const QString p = Folders.Path("Blatt.pdf");
            return TPdfFiles{p, solutions ? SolutionsFileName(p) : QString()};
        });
    }

    // Chooses a size in CBGroesse as the user does.
    void ChooseSize(int sizeIndex)
    {
        Dlg.CBGroesse->SetItemIndex(sizeIndex);
        Dlg.CBGroesseChange();
    }
};

} // namespace

// Prepare fills the printer list and sets the size, level, digit-or-letter choice and board puzzle
// it is given. Controls the test set beforehand must keep their state, because Prepare does not
// reset them.
TEST_F(DialogTest, ExecuteSetsItsControlsAndLeavesTheOthers)
{
    auto board = MakeTestFeld(1, "");
    // setChecked alone does not run the click handler, so the handler is called by hand. Calling
    // it is what leaves PnTypeLevel disabled, which is checked further down.
    Dlg.CBAktSudoku->setChecked(true);
    Dlg.CBAktSudokuClick();
    Dlg.RBSudoku2->setChecked(true);
    Dlg.CBLoesungen->setChecked(true);
    Dlg.RBSudoku4->setEnabled(false);

    // Size index 1 shows as "12 × 12" and level item 3 is selected. Passing true for letters
    // checks RBChars.
    Dlg.Prepare(1, 3, true, board.get());
    ASSERT_EQ(Dlg.CBDrucker->Items().Count(), 1);
    EXPECT_EQ(Dlg.CBDrucker->Text(), QString("PDF-Datei"));
    EXPECT_EQ(Dlg.CBDrucker->ItemIndex(), 0);
    EXPECT_EQ(Dlg.CBGroesse->SelectedData(), 1);
    EXPECT_EQ(Dlg.CBGroesse->Text(), QString("12 × 12"));
    EXPECT_EQ(Dlg.CBArt->ItemIndex(), 3);
    EXPECT_EQ(Dlg.CBArt->ItemText(3), QString("43 Felder (Schwer)"));
    EXPECT_TRUE(Dlg.RBChars->isChecked());
    EXPECT_EQ(Dlg.FFeld, board.get());
    // Untouched by Execute.
    EXPECT_TRUE(Dlg.CBAktSudoku->isChecked());
    EXPECT_FALSE(Dlg.PnTypeLevel->Enabled());
    EXPECT_TRUE(Dlg.RBSudoku2->isChecked());
    EXPECT_TRUE(Dlg.CBLoesungen->isChecked());
    EXPECT_FALSE(Dlg.RBSudoku4->isEnabled());

    // A second Prepare with letters false switches to RBDigits and reads the level texts for size
    // 0. Its printer list must still hold a single entry.
    Dlg.Prepare(0, 0, false, board.get());
    EXPECT_TRUE(Dlg.RBDigits->isChecked());
    EXPECT_EQ(Dlg.CBArt->ItemText(0), QString("36 Felder (Sehr leicht)"));
    // A second opening does not add the printers again.
    EXPECT_EQ(Dlg.CBDrucker->Items().Count(), 1);
}

TEST_F(DialogTest, SizeRuleForFourPerPage)
{
    // Prepare opens at size 2, yet four per page stays enabled. The four-per-page rule only runs
    // when the user changes the size.
    Dlg.Prepare(2, 0, false, nullptr);
    // Execute itself does not apply the rule.
    EXPECT_TRUE(Dlg.RBSudoku4->isEnabled());
    Dlg.RBSudoku4->setChecked(true);
    // Choosing size 2 while four per page is checked falls back to two per page and disables four.
    // Sizes 0 and 1 enable four again but leave two per page checked.
    ChooseSize(2);
    EXPECT_TRUE(Dlg.RBSudoku2->isChecked());
    EXPECT_FALSE(Dlg.RBSudoku4->isEnabled());
    EXPECT_EQ(Dlg.FSizeIndex, 2);
    EXPECT_EQ(Dlg.CBArt->ItemText(4), QString("67 Felder (Sehr schwer)"));
    ChooseSize(0);
    EXPECT_TRUE(Dlg.RBSudoku4->isEnabled());
    EXPECT_TRUE(Dlg.RBSudoku2->isChecked());
    ChooseSize(1);
    EXPECT_TRUE(Dlg.RBSudoku4->isEnabled());
}

TEST_F(DialogTest, BoardPuzzleCheckBoxDisablesSizeAndLevel)
{
    Dlg.Prepare(0, 0, false, nullptr);
    // A real mouse click inside the check box runs Qt's toggle and the dialog's handler, as a
    // user's click would. The second click undoes both.
    QTest::mouseClick(Dlg.CBAktSudoku, Qt::LeftButton, {}, QPoint(5, 8));
    ASSERT_TRUE(Dlg.CBAktSudoku->isChecked());
    EXPECT_FALSE(Dlg.PnTypeLevel->Enabled());
    EXPECT_FALSE(Dlg.CBGroesse->isEnabled());
    EXPECT_FALSE(Dlg.CBArt->isEnabled());
    EXPECT_FALSE(Dlg.Label2->isEnabled());
    EXPECT_FALSE(Dlg.Label3->isEnabled());
    QTest::mouseClick(Dlg.CBAktSudoku, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(Dlg.CBGroesse->isEnabled());
    EXPECT_TRUE(Dlg.CBArt->isEnabled());
}

// The level items: the text of the present size, 2 pixels in from the left
// on the given background, grey when the list is disabled.
TEST_F(DialogTest, LevelItemsArePaintedWithTheirSizeTexts)
{
    // At size 1 the level items carry that size's count captions. Index 5 lies past the five
    // levels and gives an empty text.
    Dlg.Prepare(1, 0, false, nullptr);
    EXPECT_EQ(Dlg.CBArtItemText(0), QString("63 Felder (Sehr leicht)"));
    EXPECT_EQ(Dlg.CBArtItemText(3), QString("43 Felder (Schwer)"));
    EXPECT_EQ(Dlg.CBArtItemText(5), QString());
    // Item 2 is painted into a red 177 × 15 image on white, and no red may survive, so the
    // background must fill the whole rect. Non-white pixels count as ink. The leftmost ink column
    // may lie up to two pixels past the 2-pixel indent.
    auto inkColours = [&](bool enabled) {
        QImage image(177, 15, QImage::Format_RGB32);
        image.fill(Qt::red);
        {
            QPainter p(&image);
            p.setFont(Dlg.CBArt->font());
            Dlg.CBArtDrawItem(p, 2, image.rect(), QBrush(Qt::white), QColor(Qt::black), enabled);
        }
        QSet<QRgb> ink;
        int left = image.width();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                EXPECT_NE(c, qRgb(255, 0, 0)) << "background not filled at " << x << "," << y;
                if (c != qRgb(255, 255, 255)) {
                    ink.insert(c);
                    left = std::min(left, x);
                }
            }
        EXPECT_GE(left, 2);
        EXPECT_LE(left, 4);
        return ink;
    };
    // Enabled, the item uses the given black. Disabled, it uses the palette's disabled text colour
    // and no pure black at all.
    EXPECT_TRUE(inkColours(true).contains(qRgb(0, 0, 0)));
    const QSet<QRgb> grey = inkColours(false);
    EXPECT_FALSE(grey.contains(qRgb(0, 0, 0)));
    EXPECT_TRUE(
        grey.contains(QApplication::palette().color(QPalette::Disabled, QPalette::Text).rgb()));
}

// The board's puzzle is included, with four per page, letters and solutions. This covers the mixed
// path, where one square comes from the board and the rest from the pool.
TEST_F(DialogTest, OkPrintsBoardPuzzleAndPoolPuzzles)
{
    auto board = MakeTestFeld(1, "");
    Dlg.Prepare(1, 2, false, board.get());
    Dlg.CBAktSudoku->setChecked(true);
    Dlg.RBSudoku4->setChecked(true);
    // Takes use size 1 and level 2, as given to Prepare. The size 0 chosen here and level item 4
    // do not apply while the board's puzzle is printed.
    ChooseSize(0); // ignored while the board's puzzle is printed
    Dlg.CBArt->SetItemIndex(4);
    Dlg.RBChars->setChecked(true);
    Dlg.CBLoesungen->setChecked(true);
    Dlg.BtnOKClick();

    EXPECT_TRUE(Errors.isEmpty()) << Errors.join("|").toStdString();
    // Four per page with the board's puzzle in one square leaves three squares, so there are three
    // takes.
    const std::vector<std::pair<int, int>> expected{{1, 2}, {1, 2}, {1, 2}};
    EXPECT_EQ(Takes, expected);
    EXPECT_EQ(Dlg.FPerPage, 4);
    EXPECT_TRUE(Dlg.FLetters);
    // Two documents are printed, the puzzles file and the solutions file beside it.
    EXPECT_EQ(Printer.DocumentCount(), 2);
    EXPECT_TRUE(QFile::exists(Folders.Path("Blatt.pdf")));
    EXPECT_TRUE(QFile::exists(Folders.Path("Blatt (Lösungen).pdf")));
    // The board's copy is stored under its ID and loads again.
    const QStringList stored = QDir(Folders.PrintedFolder()).entryList({"*.qrt"}, QDir::Files);
    ASSERT_EQ(stored.size(), 1);
    // The field starts at size 0; loading the stored file sets its size index to 1.
    TSudokuFeld loaded(0);
    ASSERT_TRUE(loaded.LoadFromFile((Folders.PrintedFolder() + stored[0]).toStdString()));
    EXPECT_EQ(loaded.FSizeIndex, 1);
    EXPECT_TRUE(loaded.Current().SameValues(board->Current()));
    EXPECT_EQ(Dlg.result(), mrOk);
}

TEST_F(DialogTest, OkWithPoolPuzzlesOnlyUsesTheLists)
{
    // Pool only, two per page, size 2, level item 3. This gives two takes of (2, 3) and a single
    // document, since solutions are off. FLetters follows the false passed to Prepare.
    Dlg.Prepare(0, 0, false, nullptr);
    Dlg.RBSudoku2->setChecked(true);
    ChooseSize(2);
    Dlg.CBArt->SetItemIndex(3);
    Dlg.BtnOKClick();
    const std::vector<std::pair<int, int>> expected{{2, 3}, {2, 3}};
    EXPECT_EQ(Takes, expected);
    EXPECT_EQ(Printer.DocumentCount(), 1);
    EXPECT_FALSE(Dlg.FLetters);
}

TEST_F(DialogTest, CancelledFileDialogTakesNothing)
{
    // The board's puzzle is included, and on cancel nothing is taken, printed or stored. So the
    // file choice is asked before any take.
    auto board = MakeTestFeld(0, "");
    Dlg.Prepare(0, 0, false, board.get());
    Dlg.CBAktSudoku->setChecked(true);
    CancelFileDialog = true;
    Dlg.BtnOKClick();
    EXPECT_EQ(Chooser, 1);
    EXPECT_TRUE(Takes.empty());
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Printer.DocumentCount(), 0);
    EXPECT_TRUE(QDir(Folders.PrintedFolder()).entryList({"*.qrt"}, QDir::Files).isEmpty());
}

// A take generates on the spot where the pool is empty: it runs away from
// the window thread, whose timers and painting go on meanwhile; what it
// throws still reaches the error box.
TEST_F(DialogTest, TakesRunAwayFromTheWindowThread)
{
    // The hook records its thread, sleeps 200 ms and throws on its second call. So the first take
    // succeeds and the second fails.
    Dlg.Prepare(0, 0, false, nullptr);
    Dlg.RBSudoku2->setChecked(true);
    std::vector<std::thread::id> threads;
    Dlg.SetTakeForPrint([&](TSizeIndex size, int) -> std::unique_ptr<TSudokuFeld> {
        threads.push_back(std::this_thread::get_id());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (threads.size() == 2)
            throw EPrinter("Vorrat leer");
        return MakeTestFeld(size);
    });
    // A 10 ms timer counts ticks while BtnOKClick runs. Two 200 ms takes last about 400 ms, so at
    // least 10 ticks show the window thread's event loop kept running.
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    Dlg.BtnOKClick();
    // Both takes were attempted, and the first ran on another thread than the test's own.
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_GE(ticks, 10);
    // The thrown text reaches the error hook once, and the printer is not left printing.
    EXPECT_EQ(Errors, QStringList{"Vorrat leer"});
    EXPECT_FALSE(Printer.Printing());
}

TEST_F(DialogTest, AnErrorReachesTheErrorBoxAndTheDialogClosesWithOk)
{
    // Four per page, and the hook throws once one take is recorded. The error is reported once,
    // printing stops, and the result is still mrOk.
    Dlg.Prepare(0, 0, false, nullptr);
    Dlg.RBSudoku4->setChecked(true);
    Dlg.SetTakeForPrint([this](TSizeIndex size, int) -> std::unique_ptr<TSudokuFeld> {
        if (Takes.size() == 1)
            throw EPrinter("Vorrat leer");
        Takes.emplace_back(size, 0);
        return MakeTestFeld(size);
    });
    Dlg.BtnOKClick();
    EXPECT_EQ(Errors, QStringList{"Vorrat leer"});
    EXPECT_FALSE(Printer.Printing());
    EXPECT_EQ(Dlg.result(), mrOk);
}

TEST_F(DialogTest, ExecuteShowsTheDialogAndCancelPrintsNothing)
{
    // The help hook writes "Hilfe <topic>" into Errors, so the Help button and F1 can both be
    // counted.
    Dlg.SetHelpHook([this](int topic) { Errors << QString("Hilfe %1").arg(topic); });
    bool shown = false;
    // singleShot(0) runs only once Execute's modal loop is running, so the dialog is visible by
    // then. Escape closes it, and Execute returns false.
    QTimer::singleShot(0, [&] {
        shown = Dlg.isVisible();
        Dlg.BtnHelp->click();
        // F1 on a control of the dialog opens the same topic.
        QTest::keyClick(Dlg.CBArt, Qt::Key_F1);
        QTest::keyClick(&Dlg, Qt::Key_Escape);
    });
    EXPECT_FALSE(Dlg.Execute(0, 1, false, nullptr));
    EXPECT_TRUE(shown);
    // The button and F1 both open topic 20. Cancelling took nothing and opened no file choice.
    EXPECT_EQ(Errors, (QStringList{"Hilfe 20", "Hilfe 20"}));
    EXPECT_TRUE(Takes.empty());
    EXPECT_EQ(Chooser, 0);
    // When the variable is set, screenshots of the dialog are saved. The second one is taken with
    // the board's puzzle included.
    if (qEnvironmentVariableIsSet("QRT_SAVE_DIALOG")) {
        // For looking at: the dialog as opened, and with the board's puzzle
        // included (size and level lists greyed).
        const QString base = qEnvironmentVariable("QRT_SAVE_DIALOG");
        Dlg.grab().save(base + ".png");
        Dlg.CBAktSudoku->click();
        Dlg.grab().save(base + "-aktuell.png");
    }
}

// The system reports "Weg" as its default printer. Execute then returns false and reports that no
// default printer is chosen.
TEST_F(DialogTest, NoDefaultPrinterKeepsTheDialogClosed)
{
    TPrinterSystem system = NoSystemPrinters();
    system.DefaultPrinter = [] { return std::string("Weg"); };
    TPrinter printer(system);
    TDlgDrucken dlg(nullptr, &printer);
    QStringList errors;
    dlg.SetErrorHook([&](const QString &m) { errors << m; });
    EXPECT_FALSE(dlg.Execute(0, 0, false, nullptr));
    EXPECT_EQ(errors, QStringList{"Zur Zeit ist kein Standard-Drucker gewählt"});
}

// The standard file choice of the PDF printer: a save dialog in the Sudokus
// folder with a name of date and time; the solutions file lies beside it.
TEST_F(DialogTest, PdfFileDialogSuggestsANameAndCanBeCancelled)
{
    // answer schedules a check for when the file dialog is modal. It records the suggested file,
    // then either accepts a name without extension or rejects.
    QString suggested;
    auto answer = [&](bool accept) {
        QTimer::singleShot(0, [&, accept] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            suggested = dialog->selectedFiles().value(0);
            if (accept) {
                dialog->selectFile(Folders.Path("docs/Sudokus/Mein Blatt"));
                static_cast<QDialog *>(dialog)->accept();
            } else {
                dialog->reject();
            }
        });
    };
    answer(false);
    // A rejected dialog gives nullopt. The suggestion lies in docs/Sudokus, starts with "Sudokus "
    // and ends in .pdf.
    EXPECT_FALSE(Dlg.ChoosePdfFiles(true).has_value());
    EXPECT_TRUE(suggested.startsWith(Folders.Path("docs/Sudokus/Sudokus ")))
        << suggested.toStdString();
    EXPECT_TRUE(suggested.endsWith(".pdf"));

    answer(true);
    // The accepted name "Mein Blatt" gets ".pdf", and the solutions file " (Lösungen).pdf" beside
    // it.
    const auto files = Dlg.ChoosePdfFiles(true);
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(files->Puzzles, Folders.Path("docs/Sudokus/Mein Blatt.pdf"));
    EXPECT_EQ(files->Solutions, Folders.Path("docs/Sudokus/Mein Blatt (Lösungen).pdf"));
}

// The setup button opens Qt's page setup on the chosen printer; a confirmed
// setup stays with the printer for the job.
TEST_F(DialogTest, PrinterSetupKeepsConfirmedSettings)
{
    // answer schedules accepting or rejecting the modal setup dialog that the setup button opens.
    Dlg.Prepare(0, 0, false, nullptr);
    auto answer = [&](bool accept) {
        QTimer::singleShot(0, [accept] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
    };
    // A rejected setup reports no error and leaves the page rect at full A4 in 0.1 mm, 2100 ×
    // 2970.
    answer(false);
    Dlg.ImgSpeedBtn1Click();
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Printer.PageRect(), (TPageRect{0, 0, 2100, 2970}));

    // Copies is set to 2 on the printer before an accepted setup. The setup keeps that value and
    // leaves the printer list on the printer's current index.
    TPrinterSettings s = *Printer.Settings();
    s.Copies = 2;
    Printer.SetSettings(s);
    answer(true);
    Dlg.ImgSpeedBtn1Click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join("|").toStdString();
    EXPECT_EQ(Dlg.CBDrucker->ItemIndex(), Printer.CurrentIndex());
    EXPECT_EQ(Printer.Settings()->Copies, 2);
    EXPECT_EQ(Printer.PageRect(), (TPageRect{0, 0, 2100, 2970}));
    // OK with the same printer keeps these settings.
    Dlg.BtnOKClick();
    EXPECT_EQ(Printer.Settings()->Copies, 2);
}

// The setup is Qt's print dialog in German, where the printer is chosen
// ("In PDF-Datei drucken" is the PDF printer); margins given there narrow
// the printable area the job lays its page out in.
TEST_F(DialogTest, PrinterSetupIsQtsGermanPrintDialogAndHonoursItsMargins)
{
    Dlg.Prepare(0, 0, false, nullptr);
    QString printerName, okText, cancelText;
    // Inside Qt's print dialog, the test reads the "printers" combo box and the button texts. It
    // then sets 30 mm side and 20 mm top and bottom margins and accepts.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
            printerName = printers->currentText();
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        okText = buttons->button(QDialogButtonBox::Ok)->text();
        cancelText = buttons->button(QDialogButtonBox::Cancel)->text();
        dialog->printer()->setPageMargins(QMarginsF(30, 20, 30, 20), QPageLayout::Millimeter);
        dialog->accept();
    });
    Dlg.ImgSpeedBtn1Click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join("|").toStdString();
    EXPECT_EQ(printerName, QString("In PDF-Datei drucken"));
    EXPECT_EQ(okText, QString("OK"));
    EXPECT_EQ(cancelText, QString("Abbrechen"));
    EXPECT_EQ(Dlg.CBDrucker->Text(), QString("PDF-Datei"));
    // The page rect is left, top, right, bottom: 2100 − 300 = 1800 and 2970 − 200 = 2770.
    // ContentRect lies a further 5 mm in at the sides and 10 mm at top and bottom. That gives x
    // 350, y 300, width 1800 − 300 − 100 = 1400 and height 2770 − 200 − 200 = 2370.
    EXPECT_EQ(Printer.PageRect(), (TPageRect{300, 200, 1800, 2770}));
    EXPECT_EQ(ContentRect(Printer.PageRect()), QRectF(350, 300, 1400, 2370));
}

// The dialog is modal to the main window only: a window of its own, as the
// help window, takes clicks while the dialog is open.
TEST_F(DialogTest, HelpWindowTakesInputWhileTheDialogIsOpen)
{
    // The press counters are installed as event filters on the native windows of the help widget
    // and the main window.
    TPressCounter helpPresses, mainPresses;
    QWidget mainWindow;
    mainWindow.resize(200, 200);
    mainWindow.show();
    QWidget help;
    TDlgDrucken dlg(&mainWindow, &Printer);
    dlg.SetHelpHook([&](int) {
        help.resize(200, 200);
        help.show();
    });
    // F1 shows the help window. A click on it must arrive, while a click on the main window is
    // held back by the dialog, so the counts are 1 and 0.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(&dlg, Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
        help.windowHandle()->installEventFilter(&helpPresses);
        mainWindow.windowHandle()->installEventFilter(&mainPresses);
        QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    dlg.Execute(0, 0, false, nullptr);
    EXPECT_EQ(helpPresses.Count, 1);
    EXPECT_EQ(mainPresses.Count, 0);
}

// An existing file is replaced only after a German question; "Nein" goes
// back to the file dialog.
TEST_F(DialogTest, PdfFileDialogAsksBeforeReplacing)
{
    // An empty file is created so the chosen name already exists.
    const QString name = Folders.Path("docs/Sudokus/Alt.pdf");
    QFile(name).open(QIODevice::WriteOnly);
    QStringList questions;
    // The first replace question is answered No, which returns to the file dialog. The second is
    // answered Yes.
    std::vector<int> answers{mrNo, mrYes};
    SetExtDialogAnswerHook([&](const QString &title, const QString &text) {
        questions << title + "|" + text;
        const int a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    int shown = 0;
    // accept selects the existing file and accepts. It reschedules itself once, so the reopened
    // file dialog is answered too; shown counts the openings.
    std::function<void()> accept = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ++shown;
        dialog->selectFile(name);
        static_cast<QDialog *>(dialog)->accept();
        if (shown < 2)
            QTimer::singleShot(0, accept);
    };
    QTimer::singleShot(0, accept);
    const auto files = Dlg.ChoosePdfFiles(false);
    // The hook is cleared before its captured locals go out of scope.
    SetExtDialogAnswerHook({});
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(files->Puzzles, name);
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(questions.size(), 2);
    // The question's title is "Drucken ..." and its text names the file in German quotes.
    EXPECT_TRUE(questions[0].startsWith("Drucken ...|")) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].contains("Die Datei \u201eAlt.pdf\u201c gibt es schon."))
        << questions[0].toStdString();
}

TEST_F(DialogTest, UniqueCheckBoxTakesPuzzlesWithOneSolutionAndSheetsShowTheirCount)
{
    std::vector<std::pair<int, int>> uniqueTakes;
    std::vector<int> givens;
    // The unique take generates a puzzle with the count from UniqueGivenCounts for its size and
    // level. It numbers the ID "E1", "E2" and so on, and records how many givens the puzzle really
    // has.
    Dlg.SetTakeUniqueForPrint([&](TSizeIndex size, int level) {
        uniqueTakes.emplace_back(size, level);
        auto feld = std::make_unique<TSudokuFeld>(size);
        EXPECT_EQ(feld->GenerateUnique(UniqueGivenCounts[size][level]), srSolved);
        feld->FID = "E" + std::to_string(uniqueTakes.size());
        givens.push_back(feld->Givens().FilledCount());
        return feld;
    });
    // Unchecked, the level items show count captions. Item 4 at size 0 is "21 Felder (Sehr
    // schwer)".
    Dlg.Prepare(0, 3, false, nullptr);
    EXPECT_FALSE(Dlg.CBEindeutig->isChecked());
    EXPECT_EQ(Dlg.CBArt->ItemText(4), QStringLiteral("21 Felder (Sehr schwer)"));
    Dlg.CBEindeutig->click();
    // Checked, a level names what solving takes, the same at every size and
    // as the main window says it.
    const QStringList techniqueCaptions{
        QStringLiteral("Sehr leicht (nur Einer)"), QStringLiteral("Leicht (Einer)"),
        QStringLiteral("Mittel (Paare, Blöcke)"), QStringLiteral("Schwer (Fische, Wings)"),
        QStringLiteral("Sehr schwer (Ketten)")};
    // After each size change, levels 0 to 4 show the technique captions, and index LevelCount is
    // empty.
    for (int size : {2, 1, 0}) {
        ChooseSize(size);
        for (int level = 0; level < LevelCount; ++level)
            EXPECT_EQ(Dlg.CBArt->ItemText(level), techniqueCaptions[level]) << size;
        EXPECT_EQ(Dlg.CBArt->ItemText(LevelCount), QString());
    }
    // Each fits the closed box's text field, as the count captions do.
    QStyleOptionComboBox option;
    // The edit field of the closed combo box is measured from its style. Each caption, and the
    // long count caption "113 Felder (Sehr leicht)", must fit its width.
    option.initFrom(Dlg.CBArt);
    const QRect field = Dlg.CBArt->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, Dlg.CBArt);
    const QFontMetrics metrics(Dlg.CBArt->font());
    for (const QString &caption : techniqueCaptions + QStringList{"113 Felder (Sehr leicht)"})
        EXPECT_LE(metrics.horizontalAdvance(caption), field.width()) << caption.toStdString();
    // The chosen level item 3 survives the size changes.
    EXPECT_EQ(Dlg.CBArt->ItemIndex(), 3);
    Dlg.RBSudoku2->setChecked(true);
    Dlg.CBLoesungen->setChecked(true);
    // Two per page with solutions gives two unique takes of (0, 3), and the plain take hook is
    // never called.
    Dlg.BtnOKClick();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join("|").toStdString();
    EXPECT_TRUE(Takes.empty());
    const std::vector<std::pair<int, int>> expected{{0, 3}, {0, 3}};
    EXPECT_EQ(uniqueTakes, expected);

    // Both sheets say, under each square, how many givens it really has.
    for (const QString &pdf : {Folders.Path("Blatt.pdf"), Folders.Path("Blatt (Lösungen).pdf")}) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (!text.waitForStarted())
            GTEST_SKIP() << "pdftotext fehlt";
        ASSERT_TRUE(text.waitForFinished());
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        for (int count : givens)
            EXPECT_TRUE(
                content.contains(QStringLiteral("%1 Felder (Schwer), eindeutig lösbar").arg(count)))
                << content.toStdString();
    }

    // Unchecked again: the plain pool and the plain counts.
    Dlg.SetUnique(false);
    EXPECT_EQ(Dlg.CBArt->ItemText(3), QStringLiteral("24 Felder (Schwer)"));
    Dlg.BtnOKClick();
    EXPECT_EQ(Takes.size(), 2u);
    EXPECT_EQ(uniqueTakes.size(), 2u);
}

// Without a mouse: Tab visits every control in reading order (the setup
// button after the printer list), the space bar opens the printer setup,
// accelerators choose, Enter prints and Escape closes.
TEST_F(DialogTest, KeyboardAloneReachesEveryControlAndPrints)
{
    QList<QWidget *> order;
    int setups = 0;
    // Once the dialog is active, focus starts on the printer list and 14 Tabs are pressed,
    // recording the focus widget before each.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dlg));
        Dlg.CBDrucker->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 14; ++i) {
            order << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // The printer setup is modal: close it as soon as it shows.
        auto *closer = new QTimer(&Dlg);
        QObject::connect(closer, &QTimer::timeout, [&, closer] {
            auto *setup = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (setup && setup != &Dlg) {
                ++setups;
                setup->reject();
                closer->deleteLater();
            }
        });
        closer->start(10);
        Dlg.ImgSpeedBtn1->setFocus(Qt::TabFocusReason);
        // Space on the focused setup button opens the printer setup.
        QTest::keyClick(Dlg.ImgSpeedBtn1, Qt::Key_Space);
        // The offscreen platform does not hand the activation back by itself.
        Dlg.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Dlg));
        // An accelerator clicks its button after a short animation.
        QTest::keyClick(Dlg.focusWidget(), Qt::Key_2, Qt::AltModifier);
        QTest::keyClick(Dlg.focusWidget(), Qt::Key_L, Qt::AltModifier);
        QTest::qWait(300);
        QTest::keyClick(Dlg.focusWidget(), Qt::Key_Return);
        if (Dlg.isVisible())
            Dlg.reject(); // only when the keys failed
    });
    // Execute returns true after OK. Two per page gives two takes and one file choice. The first
    // 13 focus stops must follow reading order and wrap back to the printer list.
    EXPECT_TRUE(Dlg.Execute(0, 1, false, nullptr));
    const QList<QWidget *> expected{
        Dlg.CBDrucker, Dlg.ImgSpeedBtn1, Dlg.CBAktSudoku, Dlg.CBEindeutig, Dlg.CBGroesse,
        Dlg.CBArt,     Dlg.RBDigits,     Dlg.RBSudoku1,   Dlg.CBLoesungen, Dlg.BtnOK,
        Dlg.BtnCancel, Dlg.BtnHelp,      Dlg.CBDrucker};
    EXPECT_EQ(order.mid(0, expected.size()), expected);
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(Dlg.RBSudoku2->isChecked());
    EXPECT_TRUE(Dlg.CBLoesungen->isChecked());
    EXPECT_EQ(Takes.size(), 2u);
    EXPECT_EQ(Chooser, 1);

    // A second opening closed with Escape returns false.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dlg));
        QTest::keyClick(Dlg.focusWidget(), Qt::Key_Escape);
    });
    EXPECT_FALSE(Dlg.Execute(0, 1, false, nullptr));
}

TEST_F(DialogTest, EveryButtonHasAGermanAccessibleName)
{
    // Every button, including the TImgSpeedBtn setup button, needs a non-empty accessible name.
    // The setup button must also report the Button role and its German name.
    for (QWidget *w : Dlg.findChildren<QWidget *>()) {
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<TImgSpeedBtn *>(w))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
    }
    QAccessibleInterface *setup = QAccessible::queryAccessibleInterface(Dlg.ImgSpeedBtn1);
    EXPECT_EQ(setup->role(), QAccessible::Button);
    EXPECT_EQ(setup->text(QAccessible::Name), "Drucker einrichten");
}

// Every text of the dialog whole in every style Qt offers here and in a
// style with large indicators; in the style whose texts fit, the described
// size.
TEST(DialogStyleTest, EveryTextIsWholeInEveryStyle)
{
    // For each available style, a fresh dialog is shown, and processEvents lets its layout settle
    // before measuring.
    TTempFolders folders;
    TPrinter printer{NoSystemPrinters()};
    const QString before = QApplication::style()->name();
    QStringList styles = QStyleFactory::keys();
    for (const QString &style : styles) {
        SCOPED_TRACE(style.toStdString());
        QApplication::setStyle(QStyleFactory::create(style));
        TDlgDrucken dlg{nullptr, &printer};
        dlg.show();
        QCoreApplication::processEvents();
        const QString shots = qEnvironmentVariable("QRT_SHOT_DIR");
        if (!shots.isEmpty())
            dlg.grab().save(shots + QStringLiteral("/drucken-%1.png").arg(style));
        // Visible buttons and labels, but not windows, must be at least as wide as their size hint
        // and end inside their parent's width.
        for (QWidget *w : dlg.findChildren<QWidget *>()) {
            if (!w->isVisible() || w->isWindow())
                continue;
            const auto *button = qobject_cast<QAbstractButton *>(w);
            const auto *label = qobject_cast<QLabel *>(w);
            if (!button && !label)
                continue;
            const QString text = button ? button->text() : label->text();
            SCOPED_TRACE(text.toStdString());
            EXPECT_GE(w->width(), w->sizeHint().width());
            // Inside its parent and the dialog.
            EXPECT_LE(w->geometry().right(), w->parentWidget()->width() - 1);
        }
        // Fusion alone is checked for exact geometry, while the height of 295 must hold in every
        // style.
        if (style == QStringLiteral("Fusion")) {
            EXPECT_EQ(dlg.width(), 374);
            EXPECT_EQ(dlg.CBEindeutig->geometry(), QRect(232, 16, 125, 17));
            EXPECT_EQ(dlg.BtnOK->geometry(), QRect(17, 263, 105, 25));
        }
        EXPECT_EQ(dlg.height(), 295);
    }
    // The previous style is restored so the tests after this one run unchanged.
    QApplication::setStyle(QStyleFactory::create(before));
}
