// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's copy and paste of puzzles, the statistics of the games
// with their window, and the choice "Symmetrische Vorgaben".
//
// Keys (actions of MainActions.cpp): Ctrl+C copies the givens as one line
// (PuzzleClipboard.h), a variant's with its layout, Ctrl+Shift+C the board
// as it stands, Ctrl+V reads a puzzle of any size and kind from the
// clipboard (a line without a layout is a classic one) and makes its values
// givens as the end of input does, with the same questions; F6 opens
// "Statistik". Ctrl+C is also the note 3 typed as its letter: where the
// selected cell takes that note the board keeps the key, everywhere else it
// copies; Ctrl+Insert always copies.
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
    // A variant's line carries its layout; a classic line stays alone.
    if (Seams.WriteClipboard)
        Seams.WriteClipboard(QString::fromStdString(PuzzleClipText(grid, Sudoku().Rules())));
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
    const QString text = Seams.ReadClipboard ? Seams.ReadClipboard() : QString();
    TClipPuzzle puzzle;
    puzzle.SizeIndex = SizeIndex();
    std::string reason;
    if (text.trimmed().isEmpty())
        reason = "Die Zwischenablage enthält keinen Text.";
    else
        ParseClipPuzzle(SizeIndex(), text.toUtf8().toStdString(), puzzle, reason);
    if (!reason.empty()) {
        // Nothing changes: not the board, not the mode, not the kind.
        // The reason may name a "%": it is no format.
        const QString why =
            QString::fromStdString(reason).replace(QLatin1Char('%'), QStringLiteral("%%"));
        const QStringList described = MsgEinfuegen->Info();
        MsgEinfuegen->SetInfo(described + QStringList{QString(), why});
        MsgEinfuegen->ExecuteFmt({QString::fromStdString(SizeNames[puzzle.SizeIndex])});
        MsgEinfuegen->SetInfo(described);
        FocusBoard();
        return;
    }
    const TSizeIndex size = puzzle.SizeIndex;
    if (!InputMode()) {
        // Input of an own puzzle of the text's size and kind, after the
        // question about unsaved progress; declined, the size list stays.
        const int shownSize = CBGroesse->ItemIndex();
        CBGroesse->SetItemIndex(size);
        UpdateLevelCaptions();
        FPasteRules = puzzle.Rules;
        BtnEingabe->SetDown(true);
        BtnEingabeClick();
        FPasteRules.reset();
        if (!InputMode()) {
            CBGroesse->SetItemIndex(shownSize);
            UpdateLevelCaptions();
            return;
        }
    } else if (Sudoku().FSizeIndex != size || Sudoku().Rules() != puzzle.Rules) {
        // The input so far gives way to the pasted puzzle, as its values
        // would.
        RestartInputWith(puzzle.Rules);
    }
    // The kind of the text becomes the chosen one: a line without a layout
    // is a classic puzzle.
    if (ChosenVariant() != puzzle.Rules.Variant())
        ChooseVariant(puzzle.Rules.Variant());
    FGame->PasteValues(puzzle.Values);
    SetUndoButtons();
    RefreshCells();
    UpdateFilledPanel();
    // The end of input: the values become givens, checked as typed ones are.
    BtnEingabe->SetDown(false);
    BtnEingabeClick();
}

void TFrmMain::RestartInputWith(const TRules &rules)
{
    FGame->BeginInput(rules);
    CBGroesse->SetItemIndex(rules.SizeIndex());
    UpdateLevelCaptions();
    SetUndoButtons();
    LayoutBoard();
    RefreshCells();
    SGField->SetSelection(0, 0);
    UpdateFilledPanel();
    CheckUniqueness();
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
