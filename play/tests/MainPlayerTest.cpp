// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a new player meets it: the clock after a wrong board,
// the keys Ctrl+Z, Escape and Ctrl+W, the colours of the board under a dark
// desktop palette, what a screen reader is told, and the reason shown when a
// file cannot be loaded.
#include "MainTestSupport.h"

#include "BoardColours.h"
#include "CellPopup.h"
#include "HelpWindow.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QTextBrowser>

#include <unistd.h>

#include <vector>

namespace
{
// A dark desktop palette, as a dark theme sets it.
QPalette DarkPalette()
{
    const QColor window(0x35, 0x35, 0x35);
    QPalette pal(QColor(0xee, 0xee, 0xee), window, window.lighter(150), window.darker(150),
                 window.darker(120), QColor(0xee, 0xee, 0xee), Qt::white, QColor(0x2a, 0x2a, 0x2a),
                 window);
    pal.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    return pal;
}

// Sets the application's palette for one test.
struct TAppPalette {
    explicit TAppPalette(const QPalette &pal) : Old(QApplication::palette())
    {
        QApplication::setPalette(pal);
    }
    ~TAppPalette() { QApplication::setPalette(Old); }
    QPalette Old;
};

// Answers the next modal dialog with the key Key (with Mods).
void PressInNextDialog(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTimer::singleShot(0, [key, mods] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog, key, mods);
    });
}
} // namespace

// A wrong full board stops the clock; the next change lets it run on from
// the same start, and the congratulation tells the time the panel shows.
TEST_F(MainWindowFixture, ClockRunsAgainAfterAWrongFullBoard)
{
    auto &f = Make();
    const auto start = Now;
    const auto [x, y] = FillAllButLast();
    const int v = f.Sudoku().GetSolutionValue(x, y);
    Select(x, y);
    Now = start + 600000;
    Type(QString::number(v == 9 ? 1 : v + 1));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Das Sudoku ist leider falsch!");
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.StatusBar1->Text(1), "00:10:00");
    // Clearing the cell: the game goes on, the clock runs again.
    Now += 30000;
    Type(" ");
    EXPECT_TRUE(f.Timer1->isActive());
    Now += 46000;
    f.Timer1Timer();
    EXPECT_EQ(f.StatusBar1->Text(1), "00:11:16");
    Shown.clear();
    Type(QString::number(v));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Sie haben das Sudoku in 11 Minuten und 16 Sekunden gelöst.");
    EXPECT_EQ(f.StatusBar1->Text(1), "00:11:16");
    EXPECT_FALSE(f.Timer1->isActive());
}

TEST_F(MainWindowFixture, CtrlZUndoesAsRueckgaenig)
{
    auto &f = Make();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    Type("5");
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 5);
    const int snapshots = f.UndoList().SnapshotCount();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 0);
    EXPECT_EQ(f.UndoList().SnapshotCount(), snapshots - 1);
    EXPECT_FALSE(f.BtnUndo->isEnabled());
    // With nothing to take back it does nothing, and records nothing.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 0);
    // Ctrl+Y brings the value back.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 5);
}

// Escape answers the discard and close questions with the button that keeps
// the puzzle (and the program) as it is.
TEST_F(MainWindowFixture, EscapeInTheQuestionsChangesNothing)
{
    auto &f = Make();
    SetExtDialogAnswerHook({}); // real dialog windows
    ASSERT_TRUE(f.Modified());
    const int takes = Takes;
    const std::string before = f.Sudoku().GetAsText();
    PressInNextDialog(Qt::Key_Escape);
    f.BtnErzeugen->click();
    EXPECT_EQ(Takes, takes);
    EXPECT_EQ(f.Sudoku().GetAsText(), before);
    EXPECT_TRUE(f.Modified());

    PressInNextDialog(Qt::Key_Escape);
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Stops, 0);

    // The same through the dialogs' own windows: the third button's result.
    for (TExtDialog *d : {f.DlgNeuesSudoku, f.DlgSchliessen}) {
        auto window = d->CreateDialogWindow(QStringLiteral("x\r\n"));
        PressInNextDialog(Qt::Key_Escape);
        EXPECT_EQ(window->exec(), 3) << d->Title().toStdString();
    }
}

TEST_F(MainWindowFixture, HelpWindowClosesWithEscapeAndCtrlW)
{
    auto &f = Make();
    for (const auto &keys :
         {std::make_pair(Qt::Key_Escape, Qt::KeyboardModifiers()),
          std::make_pair(Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier))}) {
        f.BtnHilfe->click();
        THelpWindow *help = f.HelpWindow();
        ASSERT_NE(help, nullptr);
        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        EXPECT_TRUE(help->isVisible());
        QTest::keyClick(help->Browser(), keys.first, keys.second);
        EXPECT_FALSE(help->isVisible());
    }
}

// The board draws the described colours whatever the desktop's palette: with
// a dark palette it looks exactly as with the light one; the rest of the
// window follows the palette, light text on dark.
TEST_F(MainWindowFixture, BoardKeepsItsColoursUnderADarkPalette)
{
    auto play = [this](const QString &name) {
        auto &f = Make();
        f.CBShowRemarks->click();
        auto [x, y] = FirstEmpty();
        Select(x, y);
        Key(Qt::Key(Qt::Key_0 + AllowedValue(x, y)), Qt::ControlModifier);
        Select(x, y + 1 < 9 ? y + 1 : 0);
        Type(QString::number(AllowedValue(Grid().Col(), Grid().Row())));
        Select(0, 0);
        Now += 65000;
        f.Timer1Timer();
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.grab().save(ShotDir() + "/" + name + ".png"));
        return Grid().grab().toImage();
    };
    const QImage light = play(QStringLiteral("palette-light"));
    Form.reset();
    SetRandomSeed(4711);
    TAppPalette dark(DarkPalette());
    const QImage darkBoard = play(QStringLiteral("palette-dark"));
    EXPECT_EQ(darkBoard, light);
    // Givens on their green, the other cells white; pictures may be taken
    // at a scale factor.
    const qreal scale = darkBoard.devicePixelRatio();
    auto at = [scale](const QImage &image, QPoint p) {
        return image.pixelColor((QPointF(p) * scale).toPoint());
    };
    const QPoint inCell = Grid().CellRect(8, 8).topLeft() + QPoint(1, 1);
    EXPECT_EQ(at(darkBoard, inCell),
              Form->Sudoku().IsGiven(8, 8) ? BoardColours::Given : QColor(Qt::white));

    // The status bar: the palette's light text on its dark window colour.
    const QImage bar = Form->StatusBar1->grab().toImage();
    EXPECT_EQ(at(bar, QPoint(Form->StatusBar1->width() - 2, Form->StatusBar1->height() / 2)),
              DarkPalette().color(QPalette::Window));
    int lightPixels = 0;
    for (int x = 0; x < bar.width() / 8; ++x)
        for (int y = 0; y < bar.height(); ++y)
            lightPixels += bar.pixelColor(x, y).lightness() > 180;
    EXPECT_GT(lightPixels, 10);

    // The popup of a cell is as light as the board.
    auto [x, y] = FirstEmpty();
    Form->SGFieldCellPopup(x, y);
    ASSERT_NE(Form->CellPopup(), nullptr);
    EXPECT_EQ(Form->CellPopup()->palette().color(QPalette::Button),
              BoardPalette().color(QPalette::Button));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form->CellPopup()->grab().save(ShotDir() + "/palette-dark-popup.png"));
    Form->CellPopup()->close();
}

// What a screen reader finds: the message of a dialog, the status bar's
// panels, Tab into a group of radio buttons, the board's focus frame.
TEST_F(MainWindowFixture, ScreenReadersGetMessagesPanelsAndTheCheckedButton)
{
    auto &f = Make();
    auto childNames = [](QAccessibleInterface *iface) {
        QStringList names;
        for (int i = 0; i < iface->childCount(); ++i)
            if (QAccessibleInterface *c = iface->child(i); c && !c->state().invisible)
                names << c->text(QAccessible::Name);
        return names;
    };
    struct TCase {
        TExtDialog *Dialog;
        QString Text;
    };
    const TCase dialogs[] = {
        {f.DlgNeuesSudoku,
         "Wollen Sie das aktuelle Sudoku verwerfen\noder soll es gespeichert werden?"},
        {f.MsgSudokuOK, "Sie haben das Sudoku in 1 Minuten und 5 Sekunden gelöst."},
    };
    for (const TCase &c : dialogs) {
        QString prepared = c.Text;
        prepared.replace("\n", "\r\n");
        auto window = c.Dialog->CreateDialogWindow(prepared + "\r\n");
        window->show();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window.get());
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Name), c.Dialog->Title());
        EXPECT_EQ(iface->text(QAccessible::Description), c.Text);
        EXPECT_TRUE(childNames(iface).contains(c.Text))
            << childNames(iface).join('|').toStdString();
        window->hide();
    }

    // The status bar's panels, caption and value together.
    Now += 252000;
    f.Timer1Timer();
    f.StatusBar1->SetText(TFrmMain::UniquenessPanel, QStringLiteral("Eindeutig lösbar"));
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(f.StatusBar1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(childNames(bar), (QStringList{"Lösungszeit 00:04:12", "Felder 30/81",
                                            "Eindeutig lösbar", "Klassisch"}));
    EXPECT_EQ(f.StatusBar1->SpokenTexts(), childNames(bar));
    Select(FirstEmpty().first, FirstEmpty().second);
    Type("1");
    EXPECT_EQ(childNames(bar)[1], "Felder 31/81");

    // Tab into a group lands on its checked button; Space there changes
    // nothing; the next Tab leaves the group.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.RBMiddle->click();
    f.CBEindeutig->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.RBMiddle);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(f.GetLevel(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.BtnErzeugen);
    // Backwards into the digits/letters choice: "Zahlen" is checked.
    f.BtnDrucken->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.RBDigits);
    // The arrow keys still move within the group.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(f.RBChars->isChecked());
    f.RBDigits->click();

    // The focus frame: drawn only while the board has the keyboard focus.
    Grid().setFocus();
    QCoreApplication::processEvents();
    const QImage focused = Grid().grab().toImage();
    f.BtnErzeugen->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(Grid().hasFocus());
    const QImage plain = Grid().grab().toImage();
    EXPECT_NE(focused, plain);
    // Only the frame differs: the cells inside look the same.
    const QRect inner = Grid().rect().adjusted(3, 3, -3, -3);
    EXPECT_EQ(focused.copy(inner), plain.copy(inner));
}

// A failed load keeps the described message and adds the file's name and
// the reason below it; the board stays as it was.
TEST_F(MainWindowFixture, LoadErrorNamesTheFileAndTheReason)
{
    auto &f = Make();
    const QString described =
        "Das Sudoku konnte nicht geladen werden.\n\n(Eventuell beinhaltet die Datei - trotz "
        "der Endung \".qrt\"\nkein durch diesen Programm gespeichertes Sudoku?)\n\n";
    auto write = [this](const QString &name, const QByteArray &bytes) {
        QFile out(Temp.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    struct TCase {
        QString Path;
        QString Shown; // the name in the message
        QString Reason;
    };
    std::vector<TCase> cases = {
        {write("text & more.qrt", "kein Sudoku"), "text & more.qrt",
         "Die Datei ist keine Sudoku-Datei."},
        {write("huge.qrt", QByteArray(4 << 20, 'x')), "huge.qrt", "Die Datei ist zu groß."},
        {Temp.filePath("gone.qrt"), "gone.qrt", "Die Datei gibt es nicht."},
    };
    QDir(Temp.path()).mkdir("folder.qrt");
    cases.push_back({Temp.filePath("folder.qrt"), "folder.qrt", "Das ist ein Ordner."});
    // Root reads every file: the permission case only for an ordinary user.
    if (geteuid() != 0) {
        const QString locked = write("locked.qrt", "x");
        QFile::setPermissions(locked, QFile::WriteOwner);
        cases.push_back({locked, "locked.qrt", "Keine Berechtigung zum Lesen."});
    }
    const std::string before = f.Sudoku().GetAsText();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Path.toStdString());
        Shown.clear();
        EXPECT_FALSE(f.LoadPuzzleFile(c.Path.toStdString()));
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_EQ(Shown[0].Title, "Fehler!");
        // "&" stands doubled for the dialog, which shows it once.
        QString name = c.Shown;
        name.replace("&", "&&");
        EXPECT_EQ(Shown[0].Text, described + "Datei: " + name + "\n" + c.Reason);
        EXPECT_EQ(f.Sudoku().GetAsText(), before);
    }
    // The message is the described one again for the next showing.
    EXPECT_EQ(f.MsgLoadError->Info().size(), 4);
}
