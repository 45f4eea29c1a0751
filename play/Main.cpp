// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: controls, play commands, keyboard, board painting, clocks,
// peek, status bar, files, help and closing.
#include "Main.h"

#include "AppInfo.h"
#include "BoardAccessible.h"
#include "CellPopup.h"
#include "DataComboBox.h"
#include "ExtDlg.h"
#include "HelpWindow.h"
#include "ImageButtons.h"
#include "KvlPanel.h"
#include "Placement.h"
#include "ProcessHook.h"
#include "QtDialogs.h"
#include "Random.h"
#include "Status.h"
#include "StatusBar.h"
#include "SudokuGrid.h"
#include "Supply.h"
#include "UniquenessCheck.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace
{
const QColor LineColour(255, 165, 0);
const QColor GivenColour(192, 220, 192);
const QColor WrongBackColour(255, 218, 185);
const QColor WrongColour(255, 0, 0);
const QColor PeekGreen(0, 128, 0);
const QColor PeekLime(0, 255, 0);
const QColor NoteSelectedColour(255, 255, 0);
const QColor NoteColour(0, 0, 255);
const QColor Silver(192, 192, 192);

const QString ClosingText = QStringLiteral("Programm wird beendet ...");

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
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, 0, width() - 1, 0);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, 1, width() - 1, 1);
    }
};

QFont ValueFont()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(20);
    return font;
}

// The small font of notes and possible values with its colour.
QFont SmallFont(TSizeIndex size, bool letters, QColor &colour)
{
    QFont font(QStringLiteral("Arial"));
    if (size > 0 && !letters) {
        font.setFamily(QStringLiteral("Arial Narrow"));
        font.setPointSize(6);
        colour = Qt::black;
    } else if (size == 2) {
        font.setPointSize(6);
        colour = Qt::black;
    } else {
        font.setPointSize(8);
        colour = Silver;
    }
    return font;
}

// The number of a value letter's place in the alphabet (A -> 1).
QString LetterNumber(char letter)
{
    return QString::number(letter - 'A' + 1);
}

// Asks before the save dialog's choice replaces an existing file.
bool ConfirmOverwrite(QWidget *parent, const QString &fileName)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Aktuelles Sudoku speichern ..."),
                    QStringLiteral("%1 ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?")
                        .arg(QFileInfo(fileName).fileName()),
                    QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

// The key code of the note handler, numbered as Windows' virtual keys, which
// its folding assumes: the main digits and letters are their characters, the
// keypad digits 96 to 105, the keypad operators * + - , / 106 to 111 and
// the function keys F1 to F24 112 to 135. The note handler folds 97 to 122
// to the letters, so keypad 1 to 9 note 1 to 9 and keypad * to F1 note 10
// to 16 ("J" to "P").
int QtKeyToCode(const QKeyEvent &event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period: // the decimal key, a comma on German keyboards
        case Qt::Key_Comma:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key == Qt::Key_Space)
        return ' ';
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    return -1; // the rest: no value
}
} // namespace

void InstallProgramFonts()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

TFrmMain::TSeams TFrmMain::DefaultSeams()
{
    TSeams seams;
    seams.TakePuzzle = [](TSizeIndex size, int level) -> std::unique_ptr<TSudokuFeld> {
        if (Pool)
            return Pool->Take(size, level);
        auto doc = std::make_unique<TSudokuFeld>(size);
        doc->Generate(GivenCounts[size][level]);
        return doc;
    };
    seams.NowMs = []() -> std::int64_t {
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
        while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            const QString name = dialog.selectedFiles().first();
            if (!QFileInfo::exists(name) || ConfirmOverwrite(&dialog, name))
                return name.toStdString();
        }
        return std::nullopt;
    };
    seams.Beep = [] { QApplication::beep(); };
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
        auto doc = std::make_unique<TSudokuFeld>(size);
        doc->GenerateUnique(UniqueGivenCounts[size][level]);
        return doc;
    };
    seams.LoadSettings = [] { return ::LoadSettings(); };
    seams.SaveSettings = [](const TSettings &settings) { return ::SaveSettings(settings); };
    return seams;
}

TFrmMain::TFrmMain(QWidget *parent) : TFrmMain(DefaultSeams(), parent) {}

TFrmMain::TFrmMain(const TSeams &seams, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Seams(seams)
{
    Init();
}

TFrmMain::~TFrmMain() = default;

// FormCreate.
void TFrmMain::Init()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setProperty("HelpContext", HelpContext);

    setWindowTitle(QString::fromStdString(AppTitle));
    FUndoList = std::make_unique<TUndoList>();
    CreateControls();
    CreateDialogs();
    CreateUniqueChoice();
    InitMouseRedoAndAccess();

    TSizeList sizes;
    FillSizeList(sizes);
    for (const auto &[name, index] : sizes)
        CBGroesse->Items().Add(QString::fromStdString(name), index);
    CBGroesse->SetItemIndex(0);
    UpdateLevelCaptions();
    NewPuzzle();
    FModified = true;
    FHelpFile = AppFolders().ShareFolder + "QRT1_Main.hlp";
    FocusBoard();
}

void TFrmMain::CreateControls()
{
    SGField = new TSudokuGrid(this);
    SGField->move(BoardLeft, BoardTop);
    SGField->OnDrawCell = [this](QPainter &p, int x, int y, const QRect &r) {
        SGFieldDrawCell(p, x, y, r);
    };
    SGField->OnKeyDown = [this](QKeyEvent &e) { return SGFieldKeyDown(e); };
    SGField->OnKeyPress = [this](char c) { SGFieldKeyPress(c); };

    PnSudoku = new TKvlPanel(this);
    PnSudoku->SetBevelOuter(bvNone);
    connect(PnSudoku, &TKvlPanel::OnChange, this, [this] { PnSudokuChange(); });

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
        if (Busy()) {
            // No command during a search: the click is taken back.
            BtnEingabe->SetDown(FInputMode);
            return;
        }
        Run([this] { BtnEingabeClick(); });
    });
    BtnLoesen =
        button(100, 36, QStringLiteral("Lösen"), QStringLiteral("Lösung finden\nund anzeigen."),
               bkChkMarkGreen, &TFrmMain::BtnLoesenClick);

    GBLevel = new TKvlGroupBox(QStringLiteral("Vorgaben:"), PnSudoku);
    GBLevel->setGeometry(8, 72, 177, 121);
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
    RBEasy->setChecked(true);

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
    auto *valueGroup = new QButtonGroup(PnSudoku);
    for (auto *rb : {RBDigits, RBChars}) {
        rb->setFocusPolicy(Qt::TabFocus);
        valueGroup->addButton(rb);
    }
    connect(RBDigits, &QRadioButton::clicked, this, [this] { Run([this] { RBDigitsClick(); }); });
    connect(RBChars, &QRadioButton::clicked, this, [this] { Run([this] { RBCharsClick(); }); });

    Bevel1 = new TTopLine(PnSudoku);
    Bevel1->setGeometry(4, 424, 185, 41);
    Bevel1->lower();
    BtnDrucken = button(8, 432, QStringLiteral("Drucken ..."), QString(), bkPrinter,
                        &TFrmMain::BtnDruckenClick);
    BtnHilfe =
        button(100, 432, QStringLiteral("Hilfe ..."), QString(), bkHelp, &TFrmMain::BtnHilfeClick);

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

    StatusBar1 = new TStatusPanels(this);
    // The status bar's own, slightly smaller font, so that its fixed-width
    // captions fit their panels.
    QFont barFont(QStringLiteral("MS Sans Serif"));
    barFont.setPixelSize(10);
    StatusBar1->setFont(barFont);
    using B = TStatusPanels::TBevel;
    StatusBar1->AddPanel(QStringLiteral("Lösungszeit:"), Qt::AlignRight, B::None, 64);
    StatusBar1->AddPanel(QString(), Qt::AlignLeft, B::Lowered, 50);
    StatusBar1->AddPanel(QStringLiteral("Felder:"), Qt::AlignRight, B::None, 40);
    StatusBar1->AddPanel(QString(), Qt::AlignLeft, B::Lowered, 50);
    StatusBar1->AddPanel(QStringLiteral("Viel Spaß beim Rätseln!"), Qt::AlignHCenter, B::None, 0);
    // Panels 5 and 6 name the maker's other programs and web address; the
    // program has neither, so they stay empty rather than mislead.
    StatusBar1->AddPanel(QString(), Qt::AlignLeft, B::None, 100);
    StatusBar1->AddPanel(QString(), Qt::AlignHCenter, B::Lowered, 80);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setInterval(500);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

void TFrmMain::CreateDialogs()
{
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
    auto question = [&](const QString &title, const QString &third) {
        auto *d = make(mtConfirmation, title, discardLines);
        d->AddDlgButton(QStringLiteral("&Speichern")).EnabledIndex = Picture(bkFileSave);
        d->AddDlgButton(QStringLiteral("&Verwerfen")).EnabledIndex = Picture(bkErase);
        d->AddDlgButton(third).EnabledIndex = Picture(bkCancel);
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

// ---------------------------------------------------------------------------
// Commands and state

void TFrmMain::Run(const std::function<void()> &command)
{
    // No command starts while a solution search runs on this thread.
    if (Busy() || FClosing)
        return;
    try {
        command();
    } catch (const std::exception &e) {
        if (Seams.ShowError)
            Seams.ShowError(QString::fromUtf8(e.what()));
    }
}

template <typename F> auto TFrmMain::Search(F &&work)
{
    struct TGuard {
        TFrmMain *Form;
        explicit TGuard(TFrmMain *form) : Form(form)
        {
            ++Form->FBusy;
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~TGuard()
        {
            QApplication::restoreOverrideCursor();
            --Form->FBusy;
            // Input held back during the search is delivered at once.
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection);
        }
    } guard(this);
    return work();
}

std::unique_ptr<TSudokuFeld> TFrmMain::TakeWithHourglass(TSizeIndex size, int level)
{
    const auto &take =
        UniquePuzzles() && Seams.TakeUniquePuzzle ? Seams.TakeUniquePuzzle : Seams.TakePuzzle;
    return Search([&] { return take(size, level); });
}

void TFrmMain::FocusBoard()
{
    SGField->setFocus(Qt::OtherFocusReason);
}

void TFrmMain::SetUndoButtons()
{
    BtnUndo->setEnabled(!FUndoList->IsEmpty());
    BtnZurueck->setEnabled(FUndoList->HasBookmarks());
}

void TFrmMain::StartClock()
{
    FStartTime = Seams.NowMs();
    Timer1->start();
}

void TFrmMain::StopClock()
{
    Timer1->stop();
}

void TFrmMain::NewPuzzle()
{
    FInputMode = false;
    const auto size = static_cast<TSizeIndex>(CBGroesse->SelectedData());
    // The board keeps its puzzle and history until the new puzzle is there,
    // so a failure to make one loses nothing.
    auto doc = TakeWithHourglass(size, GetLevel());
    FUndoList->Clear();
    SetUndoButtons();
    FSizeIndex = size;
    FSudoku = std::move(doc);
    FSolutionShown = false;
    FPeekCountdown = 0;
    Timer2->stop();
    LayoutBoard();
    RefreshCells();
    SGField->SetSelection(0, 0);
    FCellCount = CellCounts[FSizeIndex];
    UpdateFilledPanel();
    StartClock();
    CheckUniqueness();
}

void TFrmMain::RefreshCells()
{
    for (int x = 0; x < FSudoku->FSize; ++x)
        for (int y = 0; y < FSudoku->FSize; ++y)
            SGField->SetCellText(x, y, FSudoku->GetCellText(x, y));
}

int TFrmMain::GetLevel() const
{
    if (RBVeryEasy->isChecked())
        return 0;
    if (RBEasy->isChecked())
        return 1;
    if (RBMiddle->isChecked())
        return 2;
    if (RBHard->isChecked())
        return 3;
    return 4;
}

void TFrmMain::UpdateLevelCaptions()
{
    const int size = std::clamp(CBGroesse->SelectedData(), 0, SizeCount - 1);
    const auto &g = UniquePuzzles() ? UniqueGivenCounts[size] : GivenCounts[size];
    RBVeryEasy->setText(QStringLiteral("%1 Felder (Sehr leicht)").arg(g[0]));
    RBEasy->setText(QStringLiteral("%1 Felder (Leicht)").arg(g[1]));
    RBMiddle->setText(QStringLiteral("%1 Felder (Mittel)").arg(g[2]));
    RBHard->setText(QStringLiteral("%1 Felder (Schwer)").arg(g[3]));
    RBVeryHard->setText(QStringLiteral("%1 Felder (Sehr schwer)").arg(g[4]));
}

void TFrmMain::UpdateNotesLegend()
{
    const bool shown = FNotesAllowed && FSizeIndex > 0 && !FLetters;
    PnNotizen12->setVisible(shown);
    if (shown)
        LbNotizen16->setVisible(FSizeIndex == 2);
}

void TFrmMain::SetClientSize(int width, int height)
{
    setFixedSize(width, height);
    PnSudoku->setGeometry(width - PanelWidth, 0, PanelWidth, height - StatusBarHeight);
    StatusBar1->setGeometry(0, height - StatusBarHeight, width, StatusBarHeight);
    FormResize();
}

void TFrmMain::LayoutBoard()
{
    const auto &doc = *FSudoku;
    SGField->SetDimensions(doc.FSize, doc.FSize, 40);
    for (int i = 1; i <= doc.FBoxesAcross; ++i)
        SGField->SetColWidth(i * doc.FBoxWidth - 1, 42);
    for (int j = 1; j <= doc.FBoxesDown; ++j)
        SGField->SetRowHeight(j * doc.FBoxHeight - 1, 42);
    SGField->move(BoardLeft, BoardTop);
    const int width = BoardLeft + SGField->BoardWidth() + PanelWidth + 4;
    const int height =
        std::max(MinClientHeight, BoardTop + SGField->BoardHeight() + StatusBarHeight + 4);
    if (size() != QSize(width, height) || PnSudoku->width() != PanelWidth) {
        SetClientSize(width, height);
        CenterMainWindow(this);
    }
}

void TFrmMain::UpdateFilledPanel()
{
    StatusBar1->SetText(3, QStringLiteral("%1/%2").arg(FSudoku->FilledCount()).arg(FCellCount));
}

QString TFrmMain::LongTimeText(std::int64_t elapsedMs)
{
    const std::int64_t secs = std::max<std::int64_t>(elapsedMs, 0) / 1000;
    const int h = static_cast<int>((secs / 3600) % 24);
    const int m = static_cast<int>((secs / 60) % 60);
    const int s = static_cast<int>(secs % 60);
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QString TFrmMain::SolvedTimeText(std::int64_t elapsedMs)
{
    const std::int64_t secs = std::max<std::int64_t>(elapsedMs, 0) / 1000;
    const int h = static_cast<int>((secs / 3600) % 24);
    const int m = static_cast<int>((secs / 60) % 60);
    const int s = static_cast<int>(secs % 60);
    if (h > 0)
        return QStringLiteral("%1 Stunden %2 Minuten und %3 Sekunden").arg(h).arg(m).arg(s);
    if (m > 0)
        return QStringLiteral("%1 Minuten und %2 Sekunden").arg(m).arg(s);
    return QStringLiteral("%1 Sekunden").arg(s);
}

void TFrmMain::UpdateTimePanel()
{
    StatusBar1->SetText(1, LongTimeText(Seams.NowMs() - FStartTime));
}

void TFrmMain::FormResize()
{
    int others = 0;
    for (int i = 0; i < StatusBar1->Count(); ++i)
        if (i != 4)
            others += StatusBar1->Panel(i).Width;
    StatusBar1->SetWidth(4, StatusBar1->width() - others);
}

bool TFrmMain::IsCorrectlyFilled(const TSudokuFeld &doc)
{
    const auto &cur = doc.Current();
    if (!cur.IsFull() || !cur.IsConsistent())
        return false;
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y)
            if (doc.IsGiven(x, y) && doc.Givens().GetValue(x, y) != cur.GetValue(x, y))
                return false;
    return true;
}

void TFrmMain::BtnErzeugenClick()
{
    if (ConfirmDiscard()) {
        NewPuzzle();
        FModified = true;
        UpdateNotesLegend();
    }
    FocusBoard();
}

void TFrmMain::BtnEingabeClick()
{
    // A click that did not toggle the button changes no mode.
    if (BtnEingabe->Down() == FInputMode)
        return;
    FInputMode = BtnEingabe->Down();
    if (FInputMode) {
        if (!ConfirmDiscard()) {
            BtnEingabe->SetDown(false);
            FInputMode = false;
            return;
        }
        FUndoList->Clear();
        SetUndoButtons();
        FSizeIndex = static_cast<TSizeIndex>(CBGroesse->SelectedData());
        FSudoku = std::make_unique<TSudokuFeld>(FSizeIndex);
        FSudoku->ClearAll();
        FSolutionShown = false;
        FPeekCountdown = 0;
        Timer2->stop();
        LayoutBoard();
        RefreshCells();
        SGField->SetSelection(0, 0);
        FocusBoard();
        PnSudoku->SetEnabled(false);
        BtnEingabe->setEnabled(true);
        FCellCount = CellCounts[FSizeIndex];
        UpdateFilledPanel();
        CheckUniqueness();
        return;
    }

    // End of input: the entered values become givens, and the search decides
    // whether they can be completed. Givens that repeat a value in a row,
    // column or box have no solution, whatever the search would say. Givens
    // and solution as they were, for the answer "Nein".
    const TSudokuField givensBefore = FSudoku->Givens();
    const TSudokuField solutionBefore = FSudoku->Solution();
    const TSearchResult r = Search([this] {
        FSudoku->TakeCurrentAsGivens();
        if (!FSudoku->Givens().IsConsistent())
            return srNoSolution;
        return FSudoku->CountSolutions();
    });
    const bool accepted =
        r == srSolved ? AcceptSeveralSolutions() : DlgKeineLoesung->Execute() == mrYes;
    FSudoku->FinishInput();
    if (accepted) {
        PnSudoku->SetEnabled(true);
        FUndoList->Clear();
        SetUndoButtons();
        StartClock();
        RefreshCells();
        SGField->update();
        FModified = true;
        UpdateNotesLegend();
    } else {
        // "Nein": the input goes on with the entered values as they were,
        // changeable and not yet givens.
        FSudoku->Givens() = givensBefore;
        FSudoku->Solution() = solutionBefore;
        BtnEingabe->SetDown(true);
        FInputMode = true;
        RefreshCells();
    }
    CheckUniqueness();
    FocusBoard();
}

void TFrmMain::BtnLoesenClick()
{
    FSolutionShown = true;
    StopClock();
    FUndoList->ClearRedo(); // the board changed: nothing to bring back
    FSudoku->ShowSolution();
    RefreshCells();
    UpdateFilledPanel();
    FocusBoard();
    FModified = false;
}

void TFrmMain::BtnRestartClick()
{
    if (DlgRestart->Execute() == mrYes) {
        FSudoku->Restart();
        FUndoList->Clear();
        SetUndoButtons();
        FStartTime = Seams.NowMs();
        UpdateTimePanel();
        RefreshCells();
    }
    UpdateFilledPanel();
    FocusBoard();
}

void TFrmMain::BtnUndoClick()
{
    FUndoList->Undo(*FSudoku);
    SetUndoButtons();
    RefreshCells();
    UpdateFilledPanel();
    SGField->update();
    if (FInputMode)
        CheckUniqueness(false);
    FocusBoard();
}

void TFrmMain::BtnMerkenClick()
{
    FUndoList->AddBookmark();
    BtnZurueck->setEnabled(true);
    FocusBoard();
}

void TFrmMain::BtnZurueckClick()
{
    if (ConfirmDiscard()) {
        FUndoList->GoToBookmark(*FSudoku);
        SetUndoButtons();
        RefreshCells();
        UpdateFilledPanel();
        SGField->update();
    }
    FocusBoard();
}

void TFrmMain::BtnSpingsenClick()
{
    bool anyEmpty = false;
    for (int x = 0; x < FSudoku->FSize && !anyEmpty; ++x)
        for (int y = 0; y < FSudoku->FSize && !anyEmpty; ++y)
            anyEmpty = FSudoku->GetValue(x, y) == 0;
    // A full board has no cell to peek at.
    if (anyEmpty) {
        int col = 0;
        int row = 0;
        do {
            col = Random(FSudoku->FSize);
            row = Random(FSudoku->FSize);
        } while (FSudoku->GetValue(col, row) != 0);
        FPeekCol = col;
        FPeekRow = row;
        FPeekValue = FSudoku->GetSolutionValue(col, row);
        FPeekCountdown = 7;
        SGField->update();
        Timer2->start();
    }
    FocusBoard();
}

void TFrmMain::Timer1Timer()
{
    UpdateTimePanel();
}

void TFrmMain::Timer2Timer()
{
    if (FPeekCountdown <= 0) {
        Timer2->stop();
        return;
    }
    --FPeekCountdown;
    if (FPeekCountdown == 0) {
        Timer2->stop();
        SGField->update();
        return;
    }
    FPeekDirect = true;
    SGField->RepaintCell(FPeekCol, FPeekRow);
    FPeekDirect = false;
}

void TFrmMain::CBShowErrorClick()
{
    FShowErrors = CBShowError->isChecked();
    SGField->update();
    FocusBoard();
}

void TFrmMain::CBShowHelpClick()
{
    FShowPossible = CBShowHelp->isChecked();
    SGField->update();
    FocusBoard();
}

void TFrmMain::CBShowRemarksClick()
{
    FNotesAllowed = CBShowRemarks->isChecked();
    UpdateNotesLegend();
    SGField->update();
    FocusBoard();
}

void TFrmMain::RBDigitsClick()
{
    FLetters = false;
    UpdateNotesLegend();
    SGField->update();
    FocusBoard();
}

void TFrmMain::RBCharsClick()
{
    FLetters = true;
    UpdateNotesLegend();
    SGField->update();
    FocusBoard();
}

void TFrmMain::CBGroesseChange()
{
    UpdateLevelCaptions();
}

void TFrmMain::CBEindeutigClick()
{
    FSettings.UniquePuzzles = CBEindeutig->isChecked();
    // A choice that cannot be written is still used until the program ends.
    if (Seams.SaveSettings)
        Seams.SaveSettings(FSettings);
    UpdateLevelCaptions();
    FocusBoard();
}

void TFrmMain::PnSudokuChange()
{
    RBDigits->setEnabled(true);
    RBChars->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Keyboard

bool TFrmMain::SGFieldKeyDown(QKeyEvent &event)
{
    if (Busy() || FClosing)
        return true; // no key may change the puzzle while it is searched
    const int code = QtKeyToCode(event);
    if (FInputMode || code < 32 || !FNotesAllowed)
        return false;
    const int x = SGField->Col();
    const int y = SGField->Row();
    if (FSudoku->IsGiven(x, y))
        return false;
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    int c = code & 0xFF;
    if (c >= 97 && c <= 122)
        c -= 32;
    const std::string text(1, static_cast<char>(c));
    if (c != ' ' && FSudoku->TextToValue(text) <= 0)
        return false;
    const int v = c == ' ' ? 0 : FSudoku->TextToValue(text);
    if (v != 0 && !FSudoku->IsAllowed(x, y, v))
        return false;
    FUndoList->SaveState(*FSudoku);
    BtnUndo->setEnabled(true);
    FSudoku->ToggleNote(x, y, v);
    SGField->update();
    return true;
}

void TFrmMain::SGFieldKeyPress(char key)
{
    if (Busy() || FClosing)
        return;
    const int x = SGField->Col();
    const int y = SGField->Row();
    if (FSudoku->IsGiven(x, y))
        return;
    // Every character is recorded, also in input mode, where "Rückgänig"
    // then takes back the last entered given.
    FUndoList->SaveState(*FSudoku);
    BtnUndo->setEnabled(true);
    const int before = FSudoku->GetValue(x, y);
    if (key == ' ') {
        FSudoku->SetValue(x, y, 0);
        UpdateFilledPanel();
    } else {
        auto c = static_cast<unsigned char>(key);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 32);
        const std::string text(1, static_cast<char>(c));
        int v = 0;
        const bool secondDigit = !FLetters && FSizeIndex > 0 && FSudoku->GetValue(x, y) == 1 &&
                                 c >= '0' && c <= (FSizeIndex == 1 ? '2' : '6');
        if (secondDigit)
            v = FSudoku->TextToValue("1" + text);
        else
            v = FSudoku->TextToValue(text);
        if (v > 0 && FInputMode) {
            if ((FSizeIndex > 0 && !FLetters && v == 1) || FSudoku->IsAllowed(x, y, v)) {
                FSudoku->SetValue(x, y, v);
                UpdateFilledPanel();
            } else if (Seams.Beep) {
                Seams.Beep();
            }
        } else if (v > 0) {
            FSudoku->SetValue(x, y, v);
            FSudoku->RemoveNoteFromPeers(x, y, v);
            UpdateFilledPanel();
            FModified = true;
        }
    }
    RefreshCells();
    if (FInputMode)
        CheckUniqueness(false);
    // Only the player's own entry finishes a game: a key that changes
    // nothing on a full board (after "Lösen" or a finished game) is no new
    // completion.
    if (FSudoku->GetValue(x, y) != before)
        CompletionCheck();
}

void TFrmMain::CompletionCheck()
{
    // Filling every cell while entering an own puzzle is no finished game.
    if (FInputMode || FSudoku->FilledCount() != FCellCount)
        return;
    StopClock();
    FModified = false;
    // The generated puzzles may have more than one solution: any full board
    // that breaks no rule and keeps the givens is solved, and becomes the
    // solution that error highlighting compares with. A puzzle whose
    // solution "Lösen" has shown is not congratulated.
    if (IsCorrectlyFilled(*FSudoku)) {
        if (FSolutionShown)
            return;
        FSudoku->TakeCurrentAsSolution();
        SGField->update();
        MsgSudokuOK->ExecuteFmt({SolvedTimeText(Seams.NowMs() - FStartTime)});
    } else {
        CBShowError->setChecked(true);
        CBShowErrorClick();
        FShowErrors = true;
        SGField->update();
        MsgSudokuError->Execute();
    }
}

void TFrmMain::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp(HelpContext);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Board painting

void TFrmMain::PaintPeekText(QPainter &painter, const QRect &rect)
{
    painter.setFont(ValueFont());
    painter.setPen(FPeekCountdown % 2 == 1 ? PeekGreen : PeekLime);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(FSudoku->ValueText(FLetters, FPeekValue)));
}

void TFrmMain::SGFieldDrawCell(QPainter &painter, int x, int y, const QRect &cell)
{
    if (!FSudoku)
        return;
    const int n = FSudoku->FSize;
    const int bw = FSudoku->FBoxWidth;
    const int bh = FSudoku->FBoxHeight;
    // Edges as the grid gives them: right and bottom exclusive.
    const int left = cell.left();
    const int top = cell.top();
    int right = left + cell.width();
    int bottom = top + cell.height();

    // Separator lines: 3 pixels where a box ends, else the 1-pixel gap.
    const int fullBottom = bottom + 1; // down to and including the gap below
    if (x != n - 1 && x % bw == bw - 1) {
        right -= 2;
        painter.fillRect(QRect(right, top, 3, fullBottom - top), LineColour);
    } else {
        painter.fillRect(QRect(right, top, 1, fullBottom - top), LineColour);
    }
    if (y != n - 1 && y % bh == bh - 1) {
        bottom -= 2;
        painter.fillRect(QRect(left, bottom, right - left + 1, 3), LineColour);
    } else {
        painter.fillRect(QRect(left, bottom, right - left + 1, 1), LineColour);
    }
    const QRect rect(left, top, right - left, bottom - top);

    const bool selected = x == SGField->Col() && y == SGField->Row();
    const QPalette &pal = SGField->palette();
    const bool isPeekCell = FPeekCountdown > 0 && x == FPeekCol && y == FPeekRow;
    if (FPeekDirect && isPeekCell) {
        // The peek step: white cell, the solution value at the top.
        painter.fillRect(rect, Qt::white);
        PaintPeekText(painter, rect);
        return;
    }

    const bool wrong = FShowErrors && FSudoku->IsWrong(x, y);
    const std::string &t = SGField->CellText(x, y);
    QColor back = pal.color(QPalette::Active, QPalette::Base);
    if (selected)
        back = pal.color(QPalette::Active, QPalette::Highlight);
    else if (!t.empty() && t[0] == '!')
        back = GivenColour;
    else if (wrong)
        back = WrongBackColour;
    painter.fillRect(rect, back);
    if (t.size() < 2)
        return;

    if (t[1] == '_') {
        if (isPeekCell) {
            PaintPeekText(painter, rect);
            return;
        }
        if (FInputMode || (!FShowPossible && !FNotesAllowed))
            return;
        const int w = rect.width() / bw;
        const int h = rect.height() / bh;
        QColor colour;
        QFont font = SmallFont(FSizeIndex, FLetters, colour);
        std::string letters;
        if (FShowPossible) {
            letters = t.substr(2);
        } else {
            letters = FSudoku->GetNotesText(x, y);
            if (letters.empty())
                return;
            colour = selected ? NoteSelectedColour : NoteColour;
        }
        painter.setFont(font);
        painter.setPen(colour);
        for (char l : letters) {
            int c = 0;
            int r = 0;
            FSudoku->GetNotePosition(std::string(1, l), c, r);
            const QRect sub(rect.left() + c * w, rect.top() + r * h, w, h);
            const QString text = FLetters ? QString(QLatin1Char(l)) : LetterNumber(l);
            painter.drawText(sub, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
        }
        return;
    }

    painter.setFont(ValueFont());
    if (wrong)
        painter.setPen(WrongColour);
    else if (selected)
        painter.setPen(pal.color(QPalette::Active, QPalette::HighlightedText));
    else
        painter.setPen(Qt::black);
    const QString text = FLetters ? QString(QLatin1Char(t[1])) : LetterNumber(t[1]);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// ---------------------------------------------------------------------------
// Mouse play, redo and screen readers

void TFrmMain::InitMouseRedoAndAccess()
{
    SGField->OnCellPopup = [this](int x, int y) { Run([this, x, y] { SGFieldCellPopup(x, y); }); };
    SGField->OnCellSpeech = [this](int x, int y) { return CellSpeech(x, y); };
    SGField->setAccessibleName(QStringLiteral("Spielfeld"));
    // Screen readers name the size list by its label.
    Label7->setBuddy(CBGroesse);
    // "Eingabe" is reached by Tab like the other buttons and pressed with the
    // space bar.
    BtnEingabe->setFocusPolicy(Qt::TabFocus);
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { Run([this] { Redo(); }); });
    }
}

TCellPopup *TFrmMain::CellPopup() const
{
    return FCellPopup;
}

void TFrmMain::SGFieldCellPopup(int x, int y)
{
    if (FSudoku->IsGiven(x, y))
        return;
    TCellPopup::TContent content;
    content.SizeIndex = FSizeIndex;
    content.Letters = FLetters;
    content.Notes = FNotesAllowed && !FInputMode;
    content.Value = FSudoku->GetValue(x, y);
    content.NoteMask = FSudoku->GetNotes(x, y);
    if (FCellPopup)
        FCellPopup->close();
    auto *popup = new TCellPopup(content, SGField, this);
    popup->ReadNotes = [this, x, y] { return FSudoku->GetNotes(x, y); };
    FCellPopup = popup;
    const QRect cell = SGField->CellRect(x, y);
    popup->ShowBeside(QRect(SGField->mapToGlobal(cell.topLeft()), cell.size()));
}

void TFrmMain::Redo()
{
    if (FUndoList->Redo(*FSudoku)) {
        SetUndoButtons();
        RefreshCells();
        UpdateFilledPanel();
        SGField->update();
    }
    FocusBoard();
}

QString TFrmMain::CellSpeech(int x, int y) const
{
    if (!FSudoku)
        return QString();
    TCellSpeechView view;
    view.Letters = FLetters;
    view.Possible = FShowPossible && !FInputMode;
    view.Notes = FNotesAllowed && !FInputMode;
    view.Errors = FShowErrors;
    return CellSpeechText(*FSudoku, x, y, view);
}

// ---------------------------------------------------------------------------
// Files, help and closing

// Asks Question ("Speichern" / "Verwerfen" / "Abbrechen") when the puzzle has
// unsaved progress; true when the caller may go on.
bool TFrmMain::ConfirmUnsaved(TExtDialog &question)
{
    if (!FModified)
        return true;
    switch (question.Execute()) {
    case 1:
        return SavePuzzleAs();
    case 2:
        return true;
    default:
        return false;
    }
}

bool TFrmMain::ConfirmDiscard()
{
    return ConfirmUnsaved(*DlgNeuesSudoku);
}

bool TFrmMain::ConfirmClose()
{
    return ConfirmUnsaved(*DlgSchliessen);
}

bool TFrmMain::SavePuzzleAs()
{
    if (FSaveFolder.empty())
        FSaveFolder = AppFolders().SudokusFolder;
    if (!Seams.ChooseSaveFile)
        return false;
    const auto name = Seams.ChooseSaveFile(FSaveFolder);
    if (!name)
        return false;
    if (FSudoku->SaveToFile(*name)) {
        FModified = false;
        return true;
    }
    MsgSaveError->Execute();
    return false;
}

void TFrmMain::BtnSpeichernClick()
{
    SavePuzzleAs();
    FocusBoard();
}

void TFrmMain::BtnLadenClick()
{
    if (!ConfirmDiscard()) {
        FocusBoard();
        return;
    }
    if (FOpenFolder.empty())
        FOpenFolder = AppFolders().SudokusFolder;
    const auto name = Seams.ChooseOpenFile ? Seams.ChooseOpenFile(FOpenFolder) : std::nullopt;
    if (!name) {
        FocusBoard();
        return;
    }
    LoadPuzzleFile(*name);
    FocusBoard();
}

bool TFrmMain::LoadPuzzleFile(const std::string &name)
{
    // A failed load leaves the document exactly as it was.
    if (!FSudoku->LoadFromFile(name)) {
        MsgLoadError->Execute();
        return false;
    }
    FSizeIndex = FSudoku->FSizeIndex;
    FSolutionShown = false;
    FUndoList->Clear();
    SetUndoButtons();
    FModified = false;
    FPeekCountdown = 0;
    Timer2->stop();
    LayoutBoard();
    RefreshCells();
    SGField->SetSelection(0, 0);
    FCellCount = CellCounts[FSizeIndex];
    UpdateFilledPanel();
    UpdateNotesLegend();
    FStartTime = Seams.NowMs();
    UpdateTimePanel();
    SGField->update();
    CheckUniqueness();
    return true;
}

void TFrmMain::BtnDruckenClick()
{
    if (Seams.Print)
        Seams.Print(FSizeIndex, GetLevel(), *FSudoku, FLetters);
    FocusBoard();
}

void TFrmMain::ShowHelp(int topic)
{
    if (!FHelp)
        FHelp = std::make_unique<THelpWindow>();
    FHelp->ShowTopic(FHelpFile, topic);
}

void TFrmMain::BtnHilfeClick()
{
    ShowHelp(0);
    FocusBoard();
}

// FormCloseQuery.
void TFrmMain::closeEvent(QCloseEvent *event)
{
    if (FClosing) {
        event->accept();
        return;
    }
    // A search on this thread must end before the window may close.
    if (Busy() || !ConfirmClose()) {
        event->ignore();
        return;
    }
    FClosing = true;
    if (Seams.ShowStatus)
        Seams.ShowStatus(ClosingText);
    Timer1->stop();
    Timer2->stop();
    try {
        if (Seams.StopBackground)
            Seams.StopBackground();
    } catch (...) {
        // Stopping the background fill may fail; the program ends anyway.
    }
    if (FHelp)
        FHelp->close();
    event->accept();
    emit Closed();
}

// ---------------------------------------------------------------------------
// Puzzles with exactly one solution

bool TFrmMain::UniquePuzzles() const
{
    return CBEindeutig && CBEindeutig->isChecked();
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
    CBEindeutig->setAutoFillBackground(true);
    CBEindeutig->adjustSize();
    CBEindeutig->setGeometry(GBLevel->width() - CBEindeutig->width() - 6, 0, CBEindeutig->width(),
                             14);
    connect(CBEindeutig, &QCheckBox::clicked, this,
            [this] { Run([this] { CBEindeutigClick(); }); });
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

    FUniquenessCheck = new TUniquenessCheck(this);
    connect(FUniquenessCheck, &TUniquenessCheck::Finished, this,
            [this](int ticket, TUniqueness result) { ShowUniqueness(ticket, result); });
    // A count that takes a moment is announced; a quick one shows at once
    // without a flicker in between.
    FUniquenessWait = new QTimer(this);
    FUniquenessWait->setSingleShot(true);
    FUniquenessWait->setInterval(300);
    connect(FUniquenessWait, &QTimer::timeout, this, [this] {
        if (FUniquenessPending != 0)
            StatusBar1->SetText(UniquenessPanel, UniquenessPendingText());
    });
}

// Counts the board's givens (in input mode the values entered so far) on the
// uniqueness thread; the result reaches ShowUniqueness. A new puzzle clears
// the old text at once; while values are entered it stays until the new one
// is there, so that typing does not make it flicker.
void TFrmMain::CheckUniqueness(bool newPuzzle)
{
    if (!FUniquenessCheck || !FSudoku)
        return;
    if (newPuzzle)
        StatusBar1->SetText(UniquenessPanel, QString());
    const TSudokuField &grid = FInputMode ? FSudoku->Current() : FSudoku->Givens();
    FUniqueness = unUnknown;
    FUniquenessPending = FUniquenessCheck->Check(FSudoku->FSizeIndex, grid);
    FUniquenessWait->start();
}

void TFrmMain::ShowUniqueness(int ticket, TUniqueness result)
{
    if (ticket != FUniquenessPending)
        return;
    FUniquenessPending = 0;
    FUniquenessWait->stop();
    FUniqueness = result;
    StatusBar1->SetText(UniquenessPanel, UniquenessText(result));
}

bool TFrmMain::AcceptSeveralSolutions()
{
    // Asked only by a player who chose puzzles with one solution; otherwise
    // any input that can be completed is played without a question.
    if (!UniquePuzzles())
        return true;
    // Bounded by the counter's node limit; windows stay alive meanwhile.
    const TUniqueness u = Search([this] {
        TSolutionCounter counter(FSudoku->FSizeIndex);
        counter.SetHook(GetProcessHook());
        return counter.Count(FSudoku->Givens());
    });
    if (u != unSeveral)
        return true;
    return DlgMehrereLoesungen->Execute() == 1;
}
