// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's copy and paste of puzzles, the statistics of the games
// with their window, and the choice "Symmetrische Vorgaben".
//
// Keys (actions of MainActions.cpp): Ctrl+C copies the givens as one line
// (PuzzleClipboard.h), Ctrl+Shift+C the board as it stands, Ctrl+V reads a puzzle of the board's
// size from the clipboard and makes its values givens as the end of input does, with the same
// questions; F6 opens "Statistik". The notes of the board keep their letters: Ctrl+C on the
// keyboard copies, note 3 is Ctrl+3 (the popup toggles it as before, since it sends its keys to the
// board directly).
#include "Main.h"

#include "CellPopup.h"
#include "DataComboBox.h"
#include "ExtDlg.h"
#include "HelpWindow.h"
#include "ImageButtons.h"
#include "PuzzleClipboard.h"
#include "StatisticsWindow.h"
#include "SudokuGrid.h"
#include "SudokuPool.h"
#include "TechniqueGenerator.h"

#include <QApplication>
#include <QClipboard>

#include <utility>

TFrmMain::TSeams &TFrmMain::AddClipStatsSeams(TSeams &seams)
{
    seams.ReadClipboard = [] {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        return clipboard ? clipboard->text() : QString();
    };
    seams.WriteClipboard = [](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    seams.RecordGame = [](const TGameEnd &end) { return ::RecordGame(end, TodayText()); };
    seams.TakeSymmetricPuzzle = [](TSizeIndex size, int level) {
        TTechniqueOptions options;
        options.Symmetric = true;
        return GenerateByTechniqueNow(size, level, options);
    };
    return seams;
}

void TFrmMain::CreateClipboardAndStatistics()
{
    MsgEinfuegen = new TExtDialog(this);
    MsgEinfuegen->SetDialogType(mtWarning);
    MsgEinfuegen->SetTitle(QStringLiteral("Einfügen"));
    MsgEinfuegen->SetInfo({QStringLiteral("Der Text in der Zwischenablage ist kein Sudoku"),
                           QStringLiteral("der Größe %s.")});

    // Every game that counts goes into the statistics when it ends.
    connect(FGame, &TGame::GameEnded, this, [this](const TGameEnd &end) {
        FLastStat = Seams.RecordGame ? Seams.RecordGame(end) : TStatUpdate{};
        if (FStatistics && FStatistics->isVisible())
            FStatistics->Refresh();
    });
}

// ---------------------------------------------------------------------------
// Copy and paste

void TFrmMain::CopyPuzzle(bool board)
{
    // While a puzzle is entered, its values so far are its givens.
    const TSudokuField &grid = board || InputMode() ? Sudoku().Current() : Sudoku().Givens();
    if (Seams.WriteClipboard)
        Seams.WriteClipboard(QString::fromStdString(PuzzleLine(grid)));
}

bool TFrmMain::CopyKeyIsNote()
{
    // Ctrl+C is also the note 3 typed as a letter: where the notes take it,
    // it stays a note; Ctrl+Insert always copies.
    if (Busy() || FClosing || !FGame->NoteKey(SGField->Col(), SGField->Row(), 'C', true))
        return false;
    BtnUndo->setEnabled(true);
    SGField->update();
    FollowHighlight();
    return true;
}

void TFrmMain::CopyGivensKey()
{
    if (!CopyKeyIsNote())
        CopyPuzzle(false);
}

void TFrmMain::CopyBoardKey()
{
    if (!CopyKeyIsNote())
        CopyPuzzle(true);
}

void TFrmMain::CopyGivensClick()
{
    CopyPuzzle(false);
}

void TFrmMain::CopyBoardClick()
{
    CopyPuzzle(true);
}

void TFrmMain::PasteClick()
{
    const TSizeIndex size = SizeIndex();
    const QString text = Seams.ReadClipboard ? Seams.ReadClipboard() : QString();
    TClipValues values{};
    TClipForm form = TClipForm::Rows;
    std::string reason;
    if (text.trimmed().isEmpty())
        reason = "Die Zwischenablage enthält keinen Text.";
    else
        ParsePuzzleText(size, text.toUtf8().toStdString(), values, form, reason);
    if (!reason.empty()) {
        // Nothing changes: not the board, not the mode.
        // The reason may name a "%": it is no format.
        const QString why =
            QString::fromStdString(reason).replace(QLatin1Char('%'), QStringLiteral("%%"));
        const QStringList described = MsgEinfuegen->Info();
        MsgEinfuegen->SetInfo(described + QStringList{QString(), why});
        MsgEinfuegen->ExecuteFmt({QString::fromStdString(SizeNames[size])});
        MsgEinfuegen->SetInfo(described);
        FocusBoard();
        return;
    }
    if (!InputMode()) {
        // Input of an own puzzle of the board's size, after the question
        // about unsaved progress.
        CBGroesse->SetItemIndex(size);
        UpdateLevelCaptions();
        BtnEingabe->SetDown(true);
        BtnEingabeClick();
        if (!InputMode())
            return;
    }
    FGame->PasteValues(values);
    SetUndoButtons();
    RefreshCells();
    UpdateFilledPanel();
    // The end of input: the values become givens, checked as typed ones are.
    BtnEingabe->SetDown(false);
    BtnEingabeClick();
}

// ---------------------------------------------------------------------------
// Statistics

void TFrmMain::StatistikClick()
{
    if (!FStatistics)
        FStatistics = std::make_unique<TStatisticsWindow>();
    FStatistics->Refresh();
    FStatistics->show();
    FStatistics->raise();
    FStatistics->activateWindow();
}

TStatisticsWindow *TFrmMain::StatisticsWindow() const
{
    return FStatistics.get();
}

void TFrmMain::ShowSolvedMessage()
{
    const QString time = SolvedTimeText(FGame->ElapsedMs());
    // What the end of this game did, used once (a game won again after undo
    // is not counted again).
    const TStatUpdate stat = std::exchange(FLastStat, TStatUpdate{});
    // The first time of a kind beats nothing: the message stays as it was.
    if (!stat.NewBest || !stat.HadBest) {
        MsgSudokuOK->ExecuteFmt({time});
        return;
    }
    const TStatKind kind{SizeIndex(), FGame->Kind().Level, FGame->Kind().Unique,
                         VariantNames[static_cast<std::size_t>(Sudoku().Rules().Variant())]};
    const QStringList described = MsgSudokuOK->Info();
    QStringList lines{
        QString(), QStringLiteral("Das ist eine neue Bestzeit für „%1“!").arg(StatKindText(kind)),
        QStringLiteral("Die bisherige war %1.").arg(SolvedTimeText(stat.PreviousBestMs))};
    // These lines are no format.
    for (QString &line : lines)
        line.replace(QLatin1Char('%'), QStringLiteral("%%"));
    MsgSudokuOK->SetInfo(described + lines);
    MsgSudokuOK->ExecuteFmt({time});
    MsgSudokuOK->SetInfo(described);
}

// ---------------------------------------------------------------------------
// Symmetric givens

void TFrmMain::SetSymmetricGivens(bool on)
{
    FSettings.SymmetricGivens = on;
    // A choice that cannot be written is still used until the program ends.
    if (Seams.SaveSettings)
        Seams.SaveSettings(FSettings);
}
