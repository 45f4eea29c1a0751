// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's commands: the buttons and keys forwarded to the game,
// the questions and messages, clocks, peek, status bar, files, help, closing
// and the uniqueness display.
#include "Main.h"

#include "AppInfo.h"
#include "BoardAccessible.h"
#include "CellPopup.h"
#include "DataComboBox.h"
#include "ExtDlg.h"
#include "GameAutoSave.h"
#include "GameRules.h"
#include "HelpWindow.h"
#include "Hint.h"
#include "KvlPanel.h"
#include "MainActions.h"
#include "PracticeRunner.h"
#include "ProcessHook.h"
#include "SolutionPathWindow.h"
#include "StatisticsWindow.h"
#include "StatusBar.h"
#include "SudokuGrid.h"
#include "UniquenessCheck.h"
#include "WindowWork.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace
{
const QString ClosingText = QStringLiteral("Programm wird beendet ...");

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

TFrmMain::TFrmMain(QWidget *parent) : TFrmMain(DefaultSeams(), parent) {}

TFrmMain::TFrmMain(const TSeams &seams, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Seams(seams)
{
    Init();
}

TFrmMain::~TFrmMain()
{
    // Work still running ends before anything it might need goes.
    delete FWork;
    FWork = nullptr;
    // The statistics window goes with the main window.
    FStatistics.reset();
    // So do the path window and a practice puzzle being made (their threads
    // end first).
    FPathWindow.reset();
    FPracticeRunner.reset();
    // Before the game goes: a change still waiting is written.
    delete FAutoSave;
}

// FormCreate.
void TFrmMain::Init()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setProperty("HelpContext", HelpContext);

    setWindowTitle(QString::fromStdString(AppTitle));
    FWork = new TWindowWork(this);
    FGame = new TGame(this);
    // The seam is read at every use: a test may replace it later.
    FGame->NowMs = [this] { return Seams.NowMs(); };
    CreateControls();
    connect(FGame, &TGame::ClockStarted, Timer1, [this] { Timer1->start(); });
    // The panel shows the time at which the clock stood still, the same time
    // that the congratulation reports.
    connect(FGame, &TGame::ClockStopped, Timer1, [this] {
        Timer1->stop();
        UpdateTimePanel();
    });
    connect(FGame, &TGame::ValueRefused, this, [this] {
        if (Seams.Beep)
            Seams.Beep();
    });
    CreateDialogs();
    CreateUniqueChoice();
    CreateVariantChoice();
    CreateAutoSaveDialogs();
    InitMouseRedoAndAccess();
    CreateBoardHelp();
    CreateClipboardAndStatistics();
    CreateMenus();

    TSizeList sizes;
    FillSizeList(sizes);
    for (const auto &[name, index] : sizes)
        CBGroesse->Items().Add(QString::fromStdString(name), index);
    CBGroesse->SetItemIndex(0);
    UpdateLevelCaptions();
    // The size the player gave the window last time, where it still fits.
    FStoredWindow = FSettings;
    const QSize kept(FSettings.WindowWidth, FSettings.WindowHeight);
    const QRect area = FreeArea();
    if (!kept.isEmpty() &&
        (area.isEmpty() || (kept.width() <= area.width() && kept.height() <= area.height())))
        FPlayerSize = kept;
    NewPuzzle();
    if (FSettings.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    FStarting = false;
    FGame->SetModified(true);
    FHelpFile = AppFolders().ShareFolder + "QRT1_Main.hlp";
    FocusBoard();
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
    } catch (const TWorkCancelled &) {
        // The window closed (or went) while the command waited for its
        // work: nothing of it is touched any more.
    } catch (const std::exception &e) {
        if (Seams.ShowError)
            Seams.ShowError(QString::fromUtf8(e.what()));
    }
}

template <typename F>
auto TFrmMain::Search(F &&work, const std::function<void()> &cancel, const QString &status)
{
    struct TGuard {
        QPointer<TFrmMain> Form;
        explicit TGuard(TFrmMain *form) : Form(form)
        {
            ++Form->FBusy;
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~TGuard()
        {
            QApplication::restoreOverrideCursor();
            if (Form)
                --Form->FBusy;
            // Input held back during the search is delivered at once.
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection);
        }
    } guard(this);
    // The first puzzle is taken while the window is being made: there is
    // nothing to paint yet.
    if (FStarting || !FWork)
        return work();
    std::optional<decltype(work())> result;
    FWork->Run([&result, &work] { result.emplace(work()); }, cancel, status);
    return std::move(*result);
}

std::unique_ptr<TSudokuFeld> TFrmMain::TakeWithHourglass(TSizeIndex size, int level)
{
    const QString status = QStringLiteral("Sudoku wird vorbereitet ...");
    const TVariant variant = ChosenVariant();
    std::unique_ptr<TSudokuFeld> doc;
    if (variant != TVariant::Classic && Seams.TakeVariantPuzzle)
        doc = Search([take = Seams.TakeVariantPuzzle, variant, size,
                      level] { return take(variant, size, level); },
                     {}, status);
    else {
        const auto &take = UniquePuzzles() && SymmetricGivens() && Seams.TakeSymmetricPuzzle
                               ? Seams.TakeSymmetricPuzzle
                           : UniquePuzzles() && Seams.TakeUniquePuzzle ? Seams.TakeUniquePuzzle
                                                                       : Seams.TakePuzzle;
        doc = Search([take, size, level] { return take(size, level); }, {}, status);
    }
    // A take ended early by the end of filling (the program ends).
    if (!doc)
        throw std::runtime_error("Es konnte kein Sudoku bereitgestellt werden.");
    return doc;
}

void TFrmMain::FocusBoard()
{
    SGField->setFocus(Qt::OtherFocusReason);
}

void TFrmMain::SetUndoButtons()
{
    BtnUndo->setEnabled(!UndoList().IsEmpty());
    BtnZurueck->setEnabled(UndoList().HasBookmarks());
}

void TFrmMain::NewPuzzle()
{
    FGame->SetInputMode(false);
    const auto size = static_cast<TSizeIndex>(CBGroesse->SelectedData());
    // What the puzzle is asked as, before the take.
    const int level = GetLevel();
    const bool uniqueLevels =
        (UniquePuzzles() && bool(Seams.TakeUniquePuzzle)) || ChosenVariant() != TVariant::Classic;
    // The board keeps its puzzle and history until the new puzzle is there,
    // so a failure to make one loses nothing.
    auto doc = TakeWithHourglass(size, level);
    // Also starts the clock.
    FGame->NewGame(std::move(doc), size, {level, uniqueLevels});
    SetUndoButtons();
    Timer2->stop();
    LayoutBoard();
    RefreshCells();
    SGField->SetSelection(0, 0);
    UpdateFilledPanel();
    CheckUniqueness();
}

void TFrmMain::RefreshCells()
{
    const TSudokuFeld &doc = Sudoku();
    const bool cages = doc.Rules().HasCages();
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y) {
            std::string text = doc.GetCellText(x, y);
            // The possible values of a Killer-Sudoku's cell: also by its cage.
            if (cages && text.size() > 2 && text[1] == '_') {
                std::string kept = text.substr(0, 2);
                for (std::size_t i = 2; i < text.size(); ++i)
                    if (CageAllows(doc, x, y, text[i] - 'A' + 1))
                        kept += text[i];
                text = kept;
            }
            SGField->SetCellText(x, y, text);
        }
    // A changed value changes what the highlighting marks.
    FollowHighlight();
    ShowKind();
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

QString TFrmMain::UniqueLevelCaption(int level)
{
    return QString::fromStdString(TechniqueLevelCaption(level));
}

void TFrmMain::UpdateLevelCaptions()
{
    if (UniqueLevels()) {
        QRadioButton *const buttons[] = {RBVeryEasy, RBEasy, RBMiddle, RBHard, RBVeryHard};
        // A Killer-Sudoku's levels name the techniques of its cages.
        const bool killer = ChosenVariant() == TVariant::Killer;
        for (int level = 0; level < LevelCount; ++level)
            buttons[level]->setText(killer ? QString::fromStdString(KillerLevelCaption(level))
                                           : UniqueLevelCaption(level));
        FitCaptions();
        return;
    }
    const int size = std::clamp(CBGroesse->SelectedData(), 0, SizeCount - 1);
    const auto &g = GivenCounts[size];
    RBVeryEasy->setText(QStringLiteral("%1 Felder (Sehr leicht)").arg(g[0]));
    RBEasy->setText(QStringLiteral("%1 Felder (Leicht)").arg(g[1]));
    RBMiddle->setText(QStringLiteral("%1 Felder (Mittel)").arg(g[2]));
    RBHard->setText(QStringLiteral("%1 Felder (Schwer)").arg(g[3]));
    RBVeryHard->setText(QStringLiteral("%1 Felder (Sehr schwer)").arg(g[4]));
    FitCaptions();
}

void TFrmMain::UpdateNotesLegend()
{
    const bool shown = NotesAllowed() && SizeIndex() > 0 && !Letters();
    PnNotizen12->setVisible(shown);
    if (shown)
        LbNotizen16->setVisible(SizeIndex() == 2);
}

void TFrmMain::UpdateFilledPanel()
{
    StatusBar1->SetText(3, QStringLiteral("%1/%2").arg(Sudoku().FilledCount()).arg(CellCount()));
}

QString TFrmMain::LongTimeText(std::int64_t elapsedMs)
{
    // Every hour counts: a game of more than a day shows 25:00:05, not the
    // time of day 01:00:05.
    const std::int64_t secs = std::max<std::int64_t>(elapsedMs, 0) / 1000;
    const qlonglong h = secs / 3600;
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
    const qlonglong h = secs / 3600;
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
    StatusBar1->SetText(1, LongTimeText(FGame->ElapsedMs()));
}

void TFrmMain::BtnErzeugenClick()
{
    if (ConfirmDiscard()) {
        NewPuzzle();
        FGame->SetModified(true);
        UpdateNotesLegend();
    }
    FocusBoard();
}

void TFrmMain::BtnEingabeClick()
{
    // A click that did not toggle the button changes no mode.
    if (BtnEingabe->Down() == InputMode())
        return;
    FGame->SetInputMode(BtnEingabe->Down());
    if (InputMode()) {
        if (!ConfirmDiscard()) {
            BtnEingabe->SetDown(false);
            FGame->SetInputMode(false);
            return;
        }
        FGame->BeginInput(InputRules(static_cast<TSizeIndex>(CBGroesse->SelectedData())));
        SetUndoButtons();
        Timer2->stop();
        LayoutBoard();
        RefreshCells();
        SGField->SetSelection(0, 0);
        FocusBoard();
        PnSudoku->SetEnabled(false);
        BtnEingabe->setEnabled(true);
        UpdateFilledPanel();
        CheckUniqueness();
        return;
    }

    // End of input: the entered values become givens, and the search decides
    // whether they can be completed. Givens and solution as they were, for
    // the answer "Nein".
    const TGame::TInputBackup before = FGame->InputBackup();
    // Checked on a copy: the board stays as it is while the check runs.
    auto checked = std::make_shared<TSudokuFeld>(Sudoku());
    const TSearchResult r =
        Search([checked] { return TGame::CheckInputOf(*checked); },
               [checked] { checked->Cancel(); }, QStringLiteral("Eingabe wird geprüft ..."));
    FGame->TakeCheckedInput(*checked);
    const bool accepted =
        r == srSolved ? AcceptSeveralSolutions() : DlgKeineLoesung->Execute() == mrYes;
    if (accepted) {
        PnSudoku->SetEnabled(true);
        // Also starts the clock.
        FGame->FinishInput(true, before);
        SetUndoButtons();
        RefreshCells();
        SGField->update();
        UpdateNotesLegend();
    } else {
        // "Nein": the input goes on with the entered values as they were,
        // changeable and not yet givens.
        FGame->FinishInput(false, before);
        BtnEingabe->SetDown(true);
        RefreshCells();
    }
    CheckUniqueness();
    // The search stopped at its bound: whether there is a solution is not
    // known, and the status bar says so until the count of the board
    // answers.
    if (r == srAborted)
        StatusBar1->SetText(UniquenessPanel, CheckBoundText());
    FocusBoard();
}

void TFrmMain::BtnLoesenClick()
{
    // Also stops the clock.
    FGame->ShowSolution();
    RefreshCells();
    UpdateFilledPanel();
    FocusBoard();
}

void TFrmMain::BtnRestartClick()
{
    if (DlgRestart->Execute() == mrYes) {
        FGame->Restart();
        SetUndoButtons();
        UpdateTimePanel();
        RefreshCells();
    }
    UpdateFilledPanel();
    FocusBoard();
}

void TFrmMain::BtnUndoClick()
{
    FGame->Undo();
    SetUndoButtons();
    RefreshCells();
    UpdateFilledPanel();
    SGField->update();
    if (InputMode())
        CheckUniqueness(false);
    FocusBoard();
}

void TFrmMain::BtnMerkenClick()
{
    FGame->AddBookmark();
    BtnZurueck->setEnabled(true);
    FocusBoard();
}

void TFrmMain::BtnZurueckClick()
{
    if (ConfirmDiscard()) {
        FGame->GoToBookmark();
        SetUndoButtons();
        RefreshCells();
        UpdateFilledPanel();
        SGField->update();
    }
    FocusBoard();
}

void TFrmMain::BtnSpingsenClick()
{
    // A full board has no cell to peek at.
    if (FGame->StartPeek()) {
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
    if (PeekCountdown() <= 0) {
        Timer2->stop();
        return;
    }
    if (!FGame->PeekStep()) {
        Timer2->stop();
        SGField->update();
        return;
    }
    FPeekDirect = true;
    SGField->RepaintCell(PeekCol(), PeekRow());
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
    FGame->SetNotesAllowed(CBShowRemarks->isChecked());
    UpdateNotesLegend();
    SGField->update();
    FocusBoard();
}

void TFrmMain::RBDigitsClick()
{
    FGame->SetLetters(false);
    UpdateNotesLegend();
    SGField->update();
    FocusBoard();
}

void TFrmMain::RBCharsClick()
{
    FGame->SetLetters(true);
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
    // Enabling the panel enabled "Eindeutig lösbar" too.
    FollowKindChoice();
}

// ---------------------------------------------------------------------------
// Keyboard

bool TFrmMain::SGFieldKeyDown(QKeyEvent &event)
{
    if (Busy() || FClosing)
        return true; // no key may change the puzzle while it is searched
    if (!FGame->NoteKey(SGField->Col(), SGField->Row(), QtKeyToCode(event),
                        event.modifiers() & Qt::ControlModifier))
        // The key of a command that cannot run now (Ctrl+Z with nothing to
        // take back) does nothing on the board either.
        return FActions && FActions->IsCommandKey(event);
    BtnUndo->setEnabled(true);
    SGField->update();
    FollowHighlight();
    return true;
}

bool TFrmMain::BoardTakesKey(const QKeyEvent &key) const
{
    if (!FGame || !FGame->HasPuzzle() || !(key.modifiers() & Qt::ControlModifier))
        return false;
    return FGame->TakesNoteKey(SGField->Col(), SGField->Row(), QtKeyToCode(key), true);
}

void TFrmMain::SGFieldKeyPress(char key)
{
    if (Busy() || FClosing)
        return;
    const TGame::TKeyResult r = FGame->ValueKey(SGField->Col(), SGField->Row(), key);
    if (!r.Recorded)
        return;
    BtnUndo->setEnabled(true);
    UpdateFilledPanel();
    RefreshCells();
    if (InputMode())
        CheckUniqueness(false);
    // Only the player's own entry finishes a game: a key that changes
    // nothing on a full board (after "Lösen" or a finished game) is no new
    // completion.
    if (r.Changed)
        CompletionCheck();
}

void TFrmMain::CompletionCheck()
{
    switch (FGame->CheckCompletion()) {
    case TGame::cpSolved:
        SGField->update();
        ShowSolvedMessage();
        break;
    case TGame::cpWrong:
        CBShowError->setChecked(true);
        CBShowErrorClick();
        FShowErrors = true;
        SGField->update();
        MsgSudokuError->Execute();
        break;
    case TGame::cpNone:
    case TGame::cpShown:
        break;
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
// Files, help and closing

// Asks Question ("Speichern" / "Verwerfen" / "Abbrechen") when the puzzle has
// unsaved progress; true when the caller may go on.
bool TFrmMain::ConfirmUnsaved(TExtDialog &question)
{
    if (!Modified())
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
    if (FGame->SaveFile(*name))
        return true;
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
    // A failed load leaves the document exactly as it was. The message
    // names the file and says why, below the general text.
    TPuzzleLoad outcome = TPuzzleLoad::Unreadable;
    // Read into a copy of the board on the work's thread: a file whose
    // solution has to be found afresh may take a while.
    auto loaded = std::make_shared<TSudokuFeld>(Sudoku());
    const bool read =
        Search([loaded, name, &outcome] { return loaded->LoadFromFile(name, outcome); },
               [loaded] { loaded->Cancel(); }, QStringLiteral("Sudoku wird geladen ..."));
    if (read)
        FGame->TakeLoaded(*loaded);
    if (!read) {
        const QStringList described = MsgLoadError->Info();
        QString file = QFileInfo(QFile::decodeName(QByteArray::fromStdString(name))).fileName();
        file.replace(QLatin1Char('&'), QStringLiteral("&&")); // no mnemonic
        MsgLoadError->SetInfo(described +
                              QStringList{QString(), QStringLiteral("Datei: %1").arg(file),
                                          QString::fromStdString(PuzzleLoadProblem(outcome))});
        MsgLoadError->Execute();
        MsgLoadError->SetInfo(described);
        return false;
    }
    ShowLoadedBoard();
    return true;
}

void TFrmMain::ShowLoadedBoard()
{
    SetUndoButtons();
    Timer2->stop();
    LayoutBoard();
    RefreshCells();
    SGField->SetSelection(0, 0);
    UpdateFilledPanel();
    UpdateNotesLegend();
    UpdateTimePanel();
    SGField->update();
    CheckUniqueness();
}

void TFrmMain::BtnDruckenClick()
{
    if (Seams.Print)
        Seams.Print(SizeIndex(), GetLevel(), Sudoku(), Letters());
    FocusBoard();
}

void TFrmMain::ShowHelp(int topic)
{
    if (!FHelp) {
        FHelp = std::make_unique<THelpWindow>();
        // The help's link to the statistics opens them.
        connect(FHelp.get(), &THelpWindow::CommandLink, this, [this](const QString &command) {
            if (command == QLatin1String("statistik"))
                Run([this] { StatistikClick(); });
            else if (command == QLatin1String("loesungsweg"))
                Run([this] { LoesungswegClick(); });
            else if (command == QLatin1String("ueben"))
                Run([this] { UebenClick(); });
        });
    }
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
    if (!ConfirmClose()) {
        event->ignore();
        return;
    }
    FClosing = true;
    // Work still running is cancelled; the command that waits for it ends
    // without touching the board.
    if (FWork)
        FWork->Cancel();
    // The game on the board ends with the program.
    FGame->Abandon();
    // Whatever the answer to the question was, the game is taken care of.
    EndAutoSave();
    if (FWindowSave && FWindowSave->isActive())
        SaveWindowSettings();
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
    if (FStatistics)
        FStatistics->close();
    if (FPathWindow)
        FPathWindow->close();
    event->accept();
    emit Closed();
}

// ---------------------------------------------------------------------------
// Puzzles with exactly one solution

bool TFrmMain::UniquePuzzles() const
{
    // With a variant chosen the box shows its one solution; the player's own
    // choice is the one kept for "Klassisch".
    if (ChosenVariant() != TVariant::Classic)
        return FSettings.UniquePuzzles;
    return CBEindeutig && CBEindeutig->isChecked();
}

// Counts the board's givens (in input mode the values entered so far) on the
// uniqueness thread; the result reaches ShowUniqueness. A new puzzle clears
// the old text at once; while values are entered it stays until the new one
// is there, so that typing does not make it flicker.
void TFrmMain::CheckUniqueness(bool newPuzzle)
{
    if (!FUniquenessCheck || !FGame || !FGame->HasPuzzle())
        return;
    if (newPuzzle) {
        StatusBar1->SetText(UniquenessPanel, QString());
        StatusBar1->SetDetail(UniquenessPanel, QString());
    }
    const TSudokuField &grid = InputMode() ? Sudoku().Current() : Sudoku().Givens();
    FUniqueness = unUnknown;
    FUniquenessCheck->SetRatingStepLimit(Seams.RatingStepLimit);
    FUniquenessPending = FUniquenessCheck->Check(Sudoku().Rules(), grid);
    FRatingPending = FUniquenessPending;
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
    // Only a board with one solution is rated; its former rating stays
    // until the new one is there.
    if (result != unOne) {
        FRatingPending = 0;
        StatusBar1->SetDetail(UniquenessPanel, QString());
    }
}

// The rating follows the uniqueness text after a dash, in the longest form
// the panel has room for: "Stufe: Schwer (X-Wing)", "Schwer (X-Wing)",
// "Stufe: Schwer".
void TFrmMain::ShowRating(int ticket, const TBoardRating &rating)
{
    if (ticket != FRatingPending)
        return;
    FRatingPending = 0;
    const QString lead = StatusBar1->Text(UniquenessPanel) + QStringLiteral(" – ");
    QString detail;
    for (const auto form : {TRatingForm::Full, TRatingForm::NoWord, TRatingForm::LevelOnly}) {
        detail = RatingText(rating, form);
        if (StatusBar1->Fits(UniquenessPanel, lead + detail))
            break;
    }
    StatusBar1->SetDetail(UniquenessPanel, detail);
}

void TFrmMain::CountGivensForHint()
{
    if (!FGame->HintNeedsCount())
        return;
    // Bounded by the counter's node limit (a killer of 16 x 16 may take a
    // second or two).
    FGame->SetGivensCount(Search([copy = Sudoku()] { return GivensUniqueness(copy); }, {},
                                 QStringLiteral("Sudoku wird geprüft ...")));
}

bool TFrmMain::AcceptSeveralSolutions()
{
    // Asked only by a player who chose puzzles with one solution, and of
    // every own variant (variants have one solution); otherwise any input
    // that can be completed is played without a question.
    if (!UniquePuzzles() && Sudoku().Rules().IsClassic())
        return true;
    // Bounded by the counter's node limit, on the work's thread.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    const TUniqueness u = Search(
        [rules = Sudoku().Rules(), givens = Sudoku().Givens(), cancel] {
            TSolutionCounter counter(rules);
            counter.SetCancelFlag(cancel.get());
            return counter.Count(givens);
        },
        [cancel] { cancel->store(true); }, QStringLiteral("Eindeutigkeit wird geprüft ..."));
    if (u != unSeveral)
        return true;
    return DlgMehrereLoesungen->Execute() == 1;
}
