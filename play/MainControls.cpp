// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls, dialogs and layout, and the seams every new
// window starts with.
#include "Main.h"

#include "AppInfo.h"
#include "BoardAccessible.h"
#include "BoardColours.h"
#include "DataComboBox.h"
#include "ExtDlg.h"
#include "ImageButtons.h"
#include "KvlPanel.h"
#include "QtDialogs.h"
#include "Status.h"
#include "StatusBar.h"
#include "SudokuGrid.h"
#include "Supply.h"
#include "UniquenessCheck.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>

namespace
{
// Pictures of the buttons: pictures of the built-in strip (kind - 1).
int Picture(TImgButtonKind kind)
{
    return static_cast<int>(kind) - 1;
}

// A line along the top edge, as the bevel above the print and help buttons.
class TTopLine : public QFrame
{
  public:
    using QFrame::QFrame;

  protected:
    // Two one-pixel lines across the full width, the dark one on row 0 and the light one on row 1,
    // give a sunken edge. The end point is width() - 1 because pixel columns count from 0.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, 0, width() - 1, 0);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, 1, width() - 1, 1);
    }
};

// Tab reaches a group of radio buttons at its checked button, as in other
// programs: only that one takes the focus by Tab; the arrow keys move
// within the group.
void TabToCheckedButton(QButtonGroup *group)
{
    // Each button is reachable by Tab only while it is the checked one. While no button of the
    // group is checked, every button keeps TabFocus, so the group can still be reached.
    auto update = [group] {
        for (QAbstractButton *b : group->buttons())
            b->setFocusPolicy(b->isChecked() || !group->checkedButton() ? Qt::TabFocus
                                                                        : Qt::NoFocus);
    };
    update();
    // The rule is applied again on every toggle, so Tab follows the checked button. The group is
    // the context object, so the connection ends with the group.
    QObject::connect(group, &QButtonGroup::buttonToggled, group, update);
}

// The width a control needs for its whole caption in its style and font.
int NeededWidth(const QWidget *w)
{
    // The bounding box in a large rectangle with tabs expanded measures the widest line of a
    // caption with line breaks. Both content margins and the margin on both sides are added, so
    // the result is the whole room the label needs.
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        const QRect text = label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000),
                                                             Qt::TextExpandTabs, label->text());
        return text.width() + label->contentsMargins().left() + label->contentsMargins().right() +
               2 * label->margin();
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        // The room of the longest item beside the arrow, as the style draws it.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.rect = QRect(0, 0, combo->width(), combo->height());
        // The style's edit field is the part of the combo box that shows the text. The combo box's
        // width minus that field is the room the frame and the arrow take.
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                           QStyle::SC_ComboBoxEditField, combo);
        int longest = 0;
        for (int i = 0; i < combo->count(); ++i)
            longest = std::max(longest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
        // Example: a list 81 wide whose edit field is 60 has 21 for its arrow and frame. If its
        // longest item advances 70, it needs 21 + 70 + 4 = 95. The 4 is slack beyond the item's
        // advance.
        return combo->width() - field.width() + longest + 4;
    }
    // Any other control is measured by its size hint.
    return w->sizeHint().width();
}

// One step smaller: the font of W, one pixel or half a point less.
bool ShrinkFont(QWidget *w)
{
    QFont f = w->font();
    // A font is set either in pixels or in points, and the step is taken in the same unit. The
    // floors, 7 pixels or 5.5 points, make the function return false, which tells FitRow that this
    // control can shrink no further.
    if (f.pixelSize() > 0) {
        if (f.pixelSize() <= 7)
            return false;
        f.setPixelSize(f.pixelSize() - 1);
    } else {
        if (f.pointSizeF() <= 5.5)
            return false;
        f.setPointSizeF(f.pointSizeF() - 0.5);
    }
    w->setFont(f);
    return true;
}

// Controls side by side on one line, each at least at its described left
// edge and after the one before it, the last ending at Right at most; the
// fonts of all of them shrink until they fit.
void FitRow(const std::vector<QWidget *> &row, const std::vector<int> &lefts, int right)
{
    // Each pass places every control at its current font, and the loop ends as soon as all of them
    // fit. Otherwise every font shrinks one step and the row is placed again. The loop also ends
    // when no font can shrink any more, which leaves the row clipped rather than looping forever.
    for (;;) {
        int x = 0;
        bool fits = true;
        for (std::size_t i = 0; i < row.size(); ++i) {
            QWidget *w = row[i];
            // A control starts at its described left edge, or after the needed width of the
            // control before it if that reaches further. Example with lefts 8, 59 and 114: if the
            // first control needs 60, the second starts at max(59, 68) = 68.
            x = std::max(lefts[i], x);
            const int needed = NeededWidth(w);
            // A control keeps any extra width it already has but is cut at Right. A control that
            // is cut counts as not fitting, which starts another pass with smaller fonts.
            const int width = std::min(std::max(w->width(), needed), right - x);
            w->setGeometry(x, w->y(), width, w->height());
            fits = fits && width >= needed;
            // The next control starts after the needed width, not the given one. A control cut at
            // Right therefore still pushes the next one to where it would fit.
            x += needed;
        }
        if (fits)
            return;
        bool shrunk = false;
        for (QWidget *w : row)
            shrunk = ShrinkFont(w) || shrunk;
        if (!shrunk)
            return;
    }
}

// Asks before the save dialog's choice replaces an existing file.
bool ConfirmOverwrite(QWidget *parent, const QString &fileName)
{
    // A message box is used here so that the title, the text and the Ja and Nein captions are in
    // German.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Aktuelles Sudoku speichern ..."),
                    QStringLiteral("%1 ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?")
                        .arg(QFileInfo(fileName).fileName()),
                    QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    // Nein is both the default and the escape button, so Enter or Escape never replace the file.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    // Any way of closing the box other than Ja returns false, and the file is not replaced.
    return box.clickedButton() == yes;
}
} // namespace

void InstallProgramFonts()
{
    // A font that asks for the family "MS Sans Serif", as the status bar's font does, is drawn
    // with Liberation Sans where the first is not installed.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

TFrmMain::TSeams TFrmMain::DefaultSeams()
{
    TSeams seams;
    // A generated puzzle comes from Pool when there is one. Without one, the puzzle is made at
    // once on the calling thread, with the number of givens that GivenCounts lists for the size
    // and the level.
    seams.TakePuzzle = [](TSizeIndex size, int level) -> std::unique_ptr<TSudokuFeld> {
        if (Pool)
            return Pool->Take(size, level);
        auto doc = std::make_unique<TSudokuFeld>(size);
        doc->Generate(GivenCounts[size][level]);
        return doc;
    };
    seams.NowMs = []() -> std::int64_t {
        // The static timer starts on the first call, so the times are milliseconds since then.
        // Being an elapsed timer, it does not jump when the system clock is set.
        static QElapsedTimer clock = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return clock.elapsed();
    };
    seams.ChooseOpenFile = [](const std::string &folder) -> std::optional<std::string> {
        QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Sudoku laden ..."),
                           QString::fromStdString(folder), QStringLiteral("Sudokus (*.qrt)"));
        PrepareFileDialog(dialog, QStringLiteral("Ö&ffnen"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("qrt"));
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        // A dialog that is cancelled, or one that returns no file, gives nullopt, and the caller
        // loads nothing.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
    };
    seams.ChooseSaveFile = [](const std::string &folder) -> std::optional<std::string> {
        QFileDialog dialog(QApplication::activeWindow(),
                           QStringLiteral("Aktuelles Sudoku speichern ..."),
                           QString::fromStdString(folder), QStringLiteral("Sudokus (*.qrt)"));
        PrepareFileDialog(dialog, QStringLiteral("&Speichern"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("qrt"));
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        // The question before overwriting is our own, in German.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // After Nein to the question about overwriting, the dialog opens again so another name can
        // be chosen. Only a cancelled dialog ends the loop with nullopt.
        while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            const QString name = dialog.selectedFiles().first();
            // A name that does not exist yet is returned without a question.
            if (!QFileInfo::exists(name) || ConfirmOverwrite(&dialog, name))
                return name.toStdString();
        }
        return std::nullopt;
    };
    seams.Beep = [] { QApplication::beep(); };
    // The background supply is stopped only when Pool exists.
    seams.StopBackground = [] {
        if (Pool)
            StopSupply();
    };
    seams.ShowStatus = [](const QString &msg) { ::ShowStatus(msg); };
    seams.ShowError = [](const QString &message) {
        QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(AppTitle),
                              message);
    };
    seams.TakeUniquePuzzle = [](TSizeIndex size, int level) -> std::unique_ptr<TSudokuFeld> {
        if (UniquePool)
            return UniquePool->Take(size, level);
        // Without a pool the level is made here, by the techniques it needs;
        // never one of another level.
        auto doc = std::make_unique<TSudokuFeld>(size);
        // The same document is tried up to ForegroundAttempts times, and any result other than
        // srNoSolution is taken. If every attempt fails, ELevelMissed is thrown, so the caller
        // gets a puzzle of the asked level or an exception.
        for (int attempt = 0; attempt < ForegroundAttempts; ++attempt)
            if (doc->GenerateByTechnique(level) != srNoSolution)
                return doc;
        throw ELevelMissed(size, level);
    };
    seams.TakeVariantPuzzle = [](TVariant variant, TSizeIndex size,
                                 int level) -> std::unique_ptr<TSudokuFeld> {
        // A variant with a pool takes its puzzle from that pool. Otherwise the same attempts as
        // for unique puzzles run with the variant's generator.
        if (TSudokuPool *pool = VariantPool(variant))
            return pool->Take(size, level);
        // Without a pool the puzzle is made here; never one of another
        // level.
        auto doc = std::make_unique<TSudokuFeld>(size);
        for (int attempt = 0; attempt < ForegroundAttempts; ++attempt)
            if (doc->GenerateVariantByTechnique(variant, level) != srNoSolution)
                return doc;
        throw ELevelMissed(size, level);
    };
    seams.ChooseLayoutFile = [](const std::string &folder,
                                TVariant variant) -> std::optional<std::string> {
        // Only the titles and filters differ between the two kinds: Killer asks for cages and any
        // other variant for blocks. Both accept .qrt and .txt files, and neither sets a default
        // suffix.
        const bool killer = variant == TVariant::Killer;
        QFileDialog dialog(QApplication::activeWindow(),
                           killer ? QStringLiteral("Käfige des Killer-Sudokus laden ...")
                                  : QStringLiteral("Blöcke des Puzzle-Sudokus laden ..."),
                           QString::fromStdString(folder),
                           killer ? QStringLiteral("Killer-Sudokus (*.qrt *.txt)")
                                  : QStringLiteral("Puzzle-Sudokus (*.qrt *.txt)"));
        PrepareFileDialog(dialog, QStringLiteral("Ö&ffnen"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first().toStdString();
    };
    seams.LoadSettings = [] { return ::LoadSettings(); };
    seams.SaveSettings = [](const TSettings &settings) { return ::SaveSettings(settings); };
    seams.ScreenArea = [](const QWidget &window) {
        // The screen the window is on is used, or the primary screen if the window has none yet.
        // An empty rectangle is returned when there is no screen at all.
        QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    };
    // The clipboard, statistics and symmetric generator seams are added to the same object before
    // it is returned.
    return AddClipStatsSeams(seams);
}

void TFrmMain::CreateControls()
{
    // The described window lies below the menu bar (MainMenu.cpp).
    FClient = new QWidget(this);
    SGField = new TSudokuGrid(FClient);
    SGField->move(BoardLeft, BoardTop);
    SGField->setPalette(BoardPalette());
    // The board's drawing, keys and typed characters all go to the window's handlers.
    SGField->OnDrawCell = [this](QPainter &p, int x, int y, const QRect &r) {
        SGFieldDrawCell(p, x, y, r);
    };
    SGField->OnKeyDown = [this](QKeyEvent &e) { return SGFieldKeyDown(e); };
    SGField->OnKeyPress = [this](char c) { SGFieldKeyPress(c); };
    // While a search runs, the board claims no key, so the key goes on to the shortcuts and the
    // window.
    SGField->OnClaimKey = [this](const QKeyEvent &e) { return !Busy() && BoardTakesKey(e); };

    // The panel of controls keeps its layout at every window size; when the
    // window is too low for it, it scrolls.
    FPanelArea = new QScrollArea(FClient);
    FPanelArea->setFrameShape(QFrame::NoFrame);
    FPanelArea->setFocusPolicy(Qt::NoFocus);
    FPanelArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FPanelArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The panel keeps the size it sets for itself. The scroll area does not stretch it, so the
    // fixed geometry of its controls holds.
    FPanelArea->setWidgetResizable(false);
    PnSudoku = new TKvlPanel;
    FPanelArea->setWidget(PnSudoku);
    PnSudoku->SetBevelOuter(bvNone);
    connect(PnSudoku, &TKvlPanel::OnChange, this, [this] { PnSudokuChange(); });

    // Every button made here is 85 by 25 at the given place and takes focus only by Tab. Its click
    // runs its handler through Run, like every other command of the panel.
    auto button = [this](int x, int y, const QString &caption, const QString &hint,
                         TImgButtonKind picture, void (TFrmMain::*handler)()) {
        auto *b = new TImgButton(PnSudoku);
        b->SetCaption(caption);
        b->SetDefaultImages(true);
        b->SetEnabledIndex(Picture(picture));
        b->setGeometry(x, y, 85, 25);
        b->setFocusPolicy(Qt::TabFocus);
        if (!hint.isEmpty())
            b->setToolTip(hint);
        connect(b, &QPushButton::clicked, this,
                [this, handler] { Run([this, handler] { (this->*handler)(); }); });
        return b;
    };

    Label7 = new QLabel(QStringLiteral("Größe des Sudoku: "), PnSudoku);
    Label7->move(8, 12);
    Label7->adjustSize();
    CBGroesse = new TDataComboBox(PnSudoku);
    CBGroesse->setGeometry(104, 8, 81, 21);
    CBGroesse->setToolTip(QStringLiteral("Eine Änderung wirkt sich\nerst nach Klick auf "
                                         "\"Eingabe\"\noder \"Erzeugen\" aus ..."));
    connect(CBGroesse, &TMyComboBox::OnChange, this,
            [this] { Run([this] { CBGroesseChange(); }); });
    // A size chosen with the mouse leaves the keyboard with the board, so
    // the arrow keys go on moving on the board; Tab still reaches the list.
    CBGroesse->setFocusPolicy(Qt::TabFocus);

    BtnEingabe = new TImgSpeedBtn(PnSudoku);
    BtnEingabe->SetCaption(QStringLiteral("Eingabe"));
    BtnEingabe->SetDefaultImages(true);
    BtnEingabe->SetEnabledIndex(Picture(bkEdit));
    BtnEingabe->SetGroupIndex(1);
    BtnEingabe->SetAllowAllUp(true);
    BtnEingabe->setGeometry(8, 36, 85, 25);
    connect(BtnEingabe, &TImgSpeedBtn::OnClick, this, [this] {
        // The speed button has already changed state when OnClick arrives. Setting it back to
        // InputMode() undoes the click without running the command.
        if (Busy()) {
            // No command during a search: the click is taken back.
            BtnEingabe->SetDown(InputMode());
            return;
        }
        Run([this] { BtnEingabeClick(); });
    });
    BtnLoesen =
        button(100, 36, QStringLiteral("Lösen"), QStringLiteral("Lösung finden\nund anzeigen."),
               bkChkMarkGreen, &TFrmMain::BtnLoesenClick);

    GBLevel = new TKvlGroupBox(QStringLiteral("Vorgaben:"), PnSudoku);
    GBLevel->setGeometry(8, 72, 177, 121);
    // The pointers to the fields let the loop create the five level buttons in order. Level i lies
    // at y = 16 + 20 i, so the last one is at 96, inside the group's height of 121.
    QRadioButton **levels[] = {&RBVeryEasy, &RBEasy, &RBMiddle, &RBHard, &RBVeryHard};
    for (int i = 0; i < LevelCount; ++i) {
        *levels[i] = new QRadioButton(GBLevel);
        (*levels[i])->setGeometry(8, 16 + 20 * i, 153, 17);
    }
    // Two separate choices: Qt would otherwise make all radio buttons below
    // the panel one exclusive set.
    auto *levelGroup = new QButtonGroup(GBLevel);
    for (auto *rb : {RBVeryEasy, RBEasy, RBMiddle, RBHard, RBVeryHard}) {
        levelGroup->addButton(rb);
        // A click leaves the keyboard with the board, as with the buttons.
        rb->setFocusPolicy(Qt::TabFocus);
    }
    // One level is checked before TabToCheckedButton runs, so from the start only that button
    // takes Tab.
    RBEasy->setChecked(true);
    TabToCheckedButton(levelGroup);

    BtnErzeugen =
        button(8, 200, QStringLiteral("Erzeugen"), QStringLiteral("Erzeugt ein\nneues Sudoku."),
               bkNew, &TFrmMain::BtnErzeugenClick);
    BtnRestart = button(100, 200, QStringLiteral("Neustart"),
                        QStringLiteral("Mit dem angezeigten Sudoku\nnoch einmal neu beginnen."),
                        bkRetry, &TFrmMain::BtnRestartClick);
    BtnUndo =
        button(8, 232, QStringLiteral("Rückgänig"), QStringLiteral("Letzte Aktion\nzurücknehmen."),
               bkUndo, &TFrmMain::BtnUndoClick);
    BtnSpingsen = button(100, 232, QStringLiteral("Spingsen"),
                         QStringLiteral("Zeigt kurz die Lösung in einem\nzufälligen, freien Feld."),
                         bkQuestion, &TFrmMain::BtnSpingsenClick);
    BtnMerken =
        button(8, 264, QStringLiteral("Merken"),
               QStringLiteral("Die aktuellen Stand des Sudokus (mit allen\nNotizen) wird in "
                              "einer Merkliste gespeichert."),
               bkChkMarkYellow, &TFrmMain::BtnMerkenClick);
    BtnZurueck =
        button(100, 264, QStringLiteral("Zurück"),
               QStringLiteral("Zeigt den letzen gemerken Zustand an\nund entfernt diesen aus "
                              "der Merkliste.\n"),
               bkBack, &TFrmMain::BtnZurueckClick);
    BtnLaden = button(8, 296, QStringLiteral("Laden ..."),
                      QStringLiteral("Lädt ein gespeichertes oder\nausgedrucktes Sudoku."),
                      bkFileOpen, &TFrmMain::BtnLadenClick);
    BtnSpeichern = button(100, 296, QStringLiteral("Speichern"),
                          QStringLiteral("Speichert das angezeigte\nSudoku (mit allen Notizen)."),
                          bkFileSave, &TFrmMain::BtnSpeichernClick);

    // Check boxes are connected through clicked, which a click or a key press emits but setChecked
    // from code does not. Code can therefore set a box without running its command.
    auto checkBox = [this](int y, const QString &caption, const QString &hint,
                           void (TFrmMain::*handler)()) {
        auto *c = new QCheckBox(caption, PnSudoku);
        c->setGeometry(8, y, 177, 17);
        c->setToolTip(hint);
        c->setFocusPolicy(Qt::TabFocus);
        connect(c, &QCheckBox::clicked, this,
                [this, handler] { Run([this, handler] { (this->*handler)(); }); });
        return c;
    };
    CBShowRemarks =
        checkBox(328, QStringLiteral("Notizen erlauben / anzeigen"),
                 QStringLiteral("Mit <Strg-><Ziffer/Buchstabe> können in leeren Felder\ndie "
                                "enventuell möglichen Werte notiert werden."),
                 &TFrmMain::CBShowRemarksClick);
    CBShowHelp = checkBox(
        352, QStringLiteral("Mögliche Werte anzeigen"),
        QStringLiteral("In leeren Feldern werden die dort\nnoch erlaubten Werte angezeigt."),
        &TFrmMain::CBShowHelpClick);
    CBShowError = checkBox(376, QStringLiteral("Fehlerhafte Werte hervorheben"),
                           QStringLiteral("Es werden fehlerhafte\nEingabe in rot angezeigt"),
                           &TFrmMain::CBShowErrorClick);

    Label2 = new QLabel(QStringLiteral("Werte als:"), PnSudoku);
    Label2->move(8, 400);
    Label2->adjustSize();
    RBDigits = new QRadioButton(QStringLiteral("Zahlen"), PnSudoku);
    RBDigits->setGeometry(59, 400, 57, 17);
    RBDigits->setChecked(true);
    RBChars = new QRadioButton(QStringLiteral("Buchstaben"), PnSudoku);
    RBChars->setGeometry(114, 400, 77, 17);
    // Qt would otherwise make these two one exclusive set with the other radio buttons of the
    // panel. Here they form their own group.
    auto *valueGroup = new QButtonGroup(PnSudoku);
    for (auto *rb : {RBDigits, RBChars}) {
        rb->setFocusPolicy(Qt::TabFocus);
        valueGroup->addButton(rb);
    }
    TabToCheckedButton(valueGroup);
    // The command runs on clicked, so checking the box from code does not run it.
    connect(RBDigits, &QRadioButton::clicked, this, [this] { Run([this] { RBDigitsClick(); }); });
    connect(RBChars, &QRadioButton::clicked, this, [this] { Run([this] { RBCharsClick(); }); });

    // The line's frame reaches down behind the print and help buttons at y 432. Lowering it keeps
    // those buttons above it.
    Bevel1 = new TTopLine(PnSudoku);
    Bevel1->setGeometry(4, 424, 185, 41);
    Bevel1->lower();
    BtnDrucken = button(8, 432, QStringLiteral("Drucken ..."), QString(), bkPrinter,
                        &TFrmMain::BtnDruckenClick);
    BtnHilfe =
        button(100, 432, QStringLiteral("Hilfe ..."), QString(), bkHelp, &TFrmMain::BtnHilfeClick);

    // The legend of the note letters above 9 starts hidden.
    PnNotizen12 = new TKvlPanel(PnSudoku);
    PnNotizen12->SetBevelInner(bvRaised);
    PnNotizen12->SetBevelOuter(bvLowered);
    PnNotizen12->SetBevelEdges(beTop);
    PnNotizen12->setGeometry(8, 464, 185, 73);
    Label3 = new QLabel(QStringLiteral("Bei Eingabe der Notizen:"), PnNotizen12);
    Label3->move(8, 8);
    Label3->adjustSize();
    QFont legendFont(QStringLiteral("Arial"));
    legendFont.setPixelSize(12);
    LbNotizen12 = new QLabel(QStringLiteral("10 = 'J'   11 = 'K'   12 = 'L'"), PnNotizen12);
    LbNotizen12->setFont(legendFont);
    LbNotizen12->move(8, 24);
    LbNotizen12->adjustSize();
    LbNotizen16 = new QLabel(QStringLiteral("13 = 'M'  14 = 'N'\n15 = 'O'  16 = 'P'"), PnNotizen12);
    LbNotizen16->setFont(legendFont);
    LbNotizen16->move(8, 40);
    LbNotizen16->adjustSize();
    PnNotizen12->hide();

    StatusBar1 = new TStatusPanels(FClient);
    // The status bar's own, slightly smaller font, so that its fixed-width
    // captions fit their panels.
    QFont barFont(QStringLiteral("MS Sans Serif"));
    barFont.setPixelSize(10);
    StatusBar1->setFont(barFont);
    using B = TStatusPanels::TBevel;
    // Seven panels are added, indices 0 to 6. Panel 1 holds the clock's text, and panel 4 is given
    // width 0 here because FormResize gives it whatever width the others leave.
    StatusBar1->AddPanel(QStringLiteral("Lösungszeit:"), Qt::AlignRight, B::None, 64);
    StatusBar1->AddPanel(QString(), Qt::AlignLeft, B::Lowered, 50);
    StatusBar1->AddPanel(QStringLiteral("Felder:"), Qt::AlignRight, B::None, 40);
    StatusBar1->AddPanel(QString(), Qt::AlignLeft, B::Lowered, 50);
    StatusBar1->AddPanel(QStringLiteral("Viel Spaß beim Rätseln!"), Qt::AlignHCenter, B::None, 0);
    // Panels 5 and 6 name the maker's other programs and web address; the
    // program has neither, so they stay empty rather than mislead.
    StatusBar1->AddPanel(QString(), Qt::AlignLeft, B::None, 100);
    StatusBar1->AddPanel(QString(), Qt::AlignHCenter, B::Lowered, 80);
    // The clock changes every second: screen readers read it when asked.
    StatusBar1->SetQuiet(1, true);

    // The timers are only set up here; neither is started.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setInterval(500);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

void TFrmMain::CreateDialogs()
{
    // Each dialog starts with a type, a title and its lines of text. Lines with %s are filled in
    // where the dialog is executed.
    auto make = [this](TMsgDlgType type, const QString &title, const QStringList &lines) {
        auto *d = new TExtDialog(this);
        d->SetDialogType(type);
        d->SetTitle(title);
        d->SetInfo(lines);
        return d;
    };
    DlgKeineLoesung = make(mtWarning, QStringLiteral("Keine Lösung!"),
                           {QStringLiteral("Mit den angegebenen Werten"),
                            QStringLiteral("ist keine Lösung des Sudokus möglich!"), QString(),
                            QStringLiteral("Soll die Eingabe dennoch beendet werden?")});
    DlgKeineLoesung->SetBtnSystem({mbYes, mbNo});
    DlgRestart = make(mtConfirmation, QStringLiteral("Neustart?"),
                      {QStringLiteral("Soll der derzeitige Stand des Sudokus verworfen"),
                       QStringLiteral("und noch einmal neu begonnen werden?")});
    DlgRestart->SetBtnSystem({mbYes, mbNo});
    DlgRestart->SetBtnDefault(2);
    MsgSudokuOK = make(mtInformation, QStringLiteral("Herzlichen Glückwunsch!"),
                       {QStringLiteral("Sie haben das Sudoku in %s gelöst.")});
    MsgSudokuError =
        make(mtError, QStringLiteral("Fehler!"), {QStringLiteral("Das Sudoku ist leider falsch!")});

    const QStringList discardLines{QStringLiteral("Wollen Sie das aktuelle Sudoku verwerfen"),
                                   QStringLiteral("oder soll es gespeichert werden?")};
    // Both questions share the text and the Speichern and Verwerfen buttons. Only the third
    // button's caption differs, and that button also answers Escape.
    auto question = [&](const QString &title, const QString &third) {
        auto *d = make(mtConfirmation, title, discardLines);
        d->AddDlgButton(QStringLiteral("&Speichern")).EnabledIndex = Picture(bkFileSave);
        d->AddDlgButton(QStringLiteral("&Verwerfen")).EnabledIndex = Picture(bkErase);
        auto &keep = d->AddDlgButton(third);
        keep.EnabledIndex = Picture(bkCancel);
        // Escape keeps the puzzle, as this button does.
        keep.Cancel = true;
        d->SetBtnSystem({});
        return d;
    };
    DlgNeuesSudoku = question(QStringLiteral("Neues Sudoku?"), QStringLiteral("&Abbrechen"));
    DlgSchliessen = question(QStringLiteral("Programm beenden?"), QStringLiteral("&Nicht beenden"));
    MsgSaveError = make(mtError, QStringLiteral("Fehler!"),
                        {QStringLiteral("Beim Speichern des Sudoku trat ein Fehler auf!")});
    MsgLoadError =
        make(mtError, QStringLiteral("Fehler!"),
             {QStringLiteral("Das Sudoku konnte nicht geladen werden."), QString(),
              QStringLiteral("(Eventuell beinhaltet die Datei - trotz der Endung \".qrt\""),
              QStringLiteral("kein durch diesen Programm gespeichertes Sudoku?)")});
}

void TFrmMain::FormResize()
{
    // Panel 4 takes the width the other panels leave. Example: a bar 700 wide with the others at
    // 64 + 50 + 40 + 50 + 100 + 80 = 384 leaves 316 for panel 4.
    int others = 0;
    for (int i = 0; i < StatusBar1->Count(); ++i)
        if (i != 4)
            others += StatusBar1->Panel(i).Width;
    StatusBar1->SetWidth(4, StatusBar1->width() - others);
    PlacePracticeLine();
    // The hint is placed again only while it is shown.
    if (LbTipp && LbTipp->isVisible())
        PlaceHint();
}

void TFrmMain::InitMouseRedoAndAccess()
{
    // The popup of a cell runs through Run like the other commands. The board asks the window for
    // the text a screen reader speaks for a cell.
    SGField->OnCellPopup = [this](int x, int y) { Run([this, x, y] { SGFieldCellPopup(x, y); }); };
    SGField->OnCellSpeech = [this](int x, int y) { return CellSpeech(x, y); };
    // The highlighting follows the selection.
    SGField->OnSelectionChanged = [this] { FollowHighlight(); };
    SGField->setAccessibleName(QStringLiteral("Spielfeld"));
    // Screen readers name the size list by its label.
    Label7->setBuddy(CBGroesse);
    // "Eingabe" is reached by Tab like the other buttons and pressed with the
    // space bar.
    BtnEingabe->setFocusPolicy(Qt::TabFocus);
}

void TFrmMain::FitCaptions()
{
    // CBEindeutig is created after the other controls. Until it exists the captions are not
    // fitted, since the last step places that box.
    if (!CBEindeutig)
        return;
    const int panelRight = PanelWidth - 2;
    // The size label must end before the size list starts, so the list's left edge minus 1 is its
    // right limit.
    FitRow({Label7}, {8}, CBGroesse->x() - 1);
    FitRow({CBGroesse}, {104}, panelRight);
    for (QRadioButton *rb : {RBVeryEasy, RBEasy, RBMiddle, RBHard, RBVeryHard})
        FitRow({rb}, {8}, GBLevel->width() - 4);
    for (QCheckBox *cb : {CBShowRemarks, CBShowHelp, CBShowError})
        FitRow({cb}, {8}, panelRight);
    // The label and both value buttons shrink together, so their fonts stay the same size along
    // the line.
    FitRow({Label2, RBDigits, RBChars}, {8, 59, 114}, PanelWidth);
    FitRow({Label3}, {8}, PnNotizen12->width() - 2);
    FitRow({LbNotizen12}, {8}, PnNotizen12->width() - 2);
    FitRow({LbNotizen16}, {8}, PnNotizen12->width() - 2);
    // "Eindeutig lösbar" sits at the right end of the level group's caption
    // line.
    CBEindeutig->resize(NeededWidth(CBEindeutig), CBEindeutig->height());
    // The box is moved only after it has been sized, so its right edge stays 6 pixels inside the
    // group at the new width.
    CBEindeutig->move(GBLevel->width() - CBEindeutig->width() - 6, 0);
}

void TFrmMain::CreateUniqueChoice()
{
    // At the right end of the level group's caption line, clear of the
    // caption and of the first level button below it.
    CBEindeutig = new QCheckBox(QStringLiteral("Eindeutig lösbar"), GBLevel);
    CBEindeutig->setToolTip(
        QStringLiteral("Erzeugt nur Sudokus mit genau einer Lösung.\nEine Änderung wirkt sich "
                       "erst nach Klick\nauf \"Erzeugen\" aus ..."));
    CBEindeutig->setFocusPolicy(Qt::TabFocus);
    // Tab reaches it in reading order: the caption line before the levels.
    setTabOrder(BtnLoesen, CBEindeutig);
    // The filled background keeps the group box's frame line from showing through the box.
    CBEindeutig->setAutoFillBackground(true);
    CBEindeutig->adjustSize();
    // The height of 14 keeps the box on the caption line, above the first level button at y 16.
    CBEindeutig->setGeometry(GBLevel->width() - CBEindeutig->width() - 6, 0, CBEindeutig->width(),
                             14);
    connect(CBEindeutig, &QCheckBox::clicked, this,
            [this] { Run([this] { CBEindeutigClick(); }); });
    // The settings are loaded here, before the box is set from them. Without a loader seam the
    // defaults of TSettings apply.
    FSettings = Seams.LoadSettings ? Seams.LoadSettings() : TSettings{};
    CBEindeutig->setChecked(FSettings.UniquePuzzles);

    DlgMehrereLoesungen = new TExtDialog(this);
    DlgMehrereLoesungen->SetDialogType(mtConfirmation);
    DlgMehrereLoesungen->SetTitle(QStringLiteral("Mehrere Lösungen!"));
    DlgMehrereLoesungen->SetInfo({QStringLiteral("Mit den angegebenen Werten"),
                                  QStringLiteral("hat das Sudoku mehr als eine Lösung."), QString(),
                                  QStringLiteral("Soll es dennoch gespielt werden?")});
    DlgMehrereLoesungen->AddDlgButton(QStringLiteral("&Spielen")).EnabledIndex =
        Picture(bkChkMarkGreen);
    DlgMehrereLoesungen->AddDlgButton(QStringLiteral("&Weiter eingeben")).EnabledIndex =
        Picture(bkEdit);
    DlgMehrereLoesungen->SetBtnSystem({});

    // Each result comes with the ticket of its request, which its handler can compare against the
    // request it is waiting for.
    FUniquenessCheck = new TUniquenessCheck(this);
    connect(FUniquenessCheck, &TUniquenessCheck::Finished, this,
            [this](int ticket, TUniqueness result) { ShowUniqueness(ticket, result); });
    connect(FUniquenessCheck, &TUniquenessCheck::Rated, this,
            [this](int ticket, const TBoardRating &rating) { ShowRating(ticket, rating); });
    // A count that takes a moment is announced; a quick one shows at once
    // without a flicker in between.
    FUniquenessWait = new QTimer(this);
    FUniquenessWait->setSingleShot(true);
    FUniquenessWait->setInterval(300);
    connect(FUniquenessWait, &QTimer::timeout, this, [this] {
        // The pending text is shown only while a count is still out, shown by FUniquenessPending
        // being non-zero. A result that arrives within the 300 ms leaves this step with nothing to
        // do.
        if (FUniquenessPending != 0) {
            StatusBar1->SetText(UniquenessPanel, UniquenessPendingText());
            StatusBar1->SetDetail(UniquenessPanel, QString());
        }
    });
}
