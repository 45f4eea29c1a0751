// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's play by mouse and for screen readers: the popup of a
// cell, whose commands are the window's actions (MainActions.h), redo, and
// what a cell says to a screen reader.
#include "Main.h"

#include "BoardAccessible.h"
#include "CellPopup.h"
#include "MainActions.h"
#include "SudokuGrid.h"

#include <QAction>

#include <algorithm>

TCellPopup *TFrmMain::CellPopup() const
{
    // Null until the first popup is opened.
    return FCellPopup;
}

void TFrmMain::SGFieldCellPopup(int x, int y)
{
    // Given cells open no popup.
    if (Sudoku().IsGiven(x, y))
        return;
    TCellPopup::TContent content;
    content.SizeIndex = SizeIndex();
    content.Letters = Letters();
    // In input mode there are no notes or commands, only paste.
    content.Notes = NotesAllowed() && !InputMode();
    content.Value = Sudoku().GetValue(x, y);
    content.NoteMask = Sudoku().GetNotes(x, y);
    content.Commands = !InputMode();
    content.HighlightUnits = HighlightUnits();
    content.MarkSameValue = MarkSameValue();
    // Updated first so that the pause state read next is current.
    FActions->Update();
    content.CanPause = FActions->Pause->isEnabled();
    content.PasteOnly = InputMode();
    content.SymmetricGivens = SymmetricGivens();
    // Larger cells, larger buttons; within reason, so that the popup still
    // finds room beside its cell.
    content.Scale = std::clamp(double(FCellSize) / CellSize, 1.0, 2.5);
    // Any earlier popup is closed, so one popup at most is open through FCellPopup.
    if (FCellPopup)
        FCellPopup->close();
    auto *popup = new TCellPopup(content, SGField, this);
    // Reads the notes from the document each time it is called, rather than keeping the mask given
    // in the content.
    popup->ReadNotes = [this, x, y] { return Sudoku().GetNotes(x, y); };
    // The popup's commands are the window's actions.
    popup->OnCommand = [this](TCellPopup::TCommand command) {
        const TMainActions &a = *FActions;
        switch (command) {
        case TCellPopup::TCommand::Hint:
            a.Tipp->trigger();
            break;
        case TCellPopup::TCommand::FillNotes:
            a.NotizenAusfuellen->trigger();
            break;
        case TCellPopup::TCommand::Pause:
            a.Pause->trigger();
            break;
        case TCellPopup::TCommand::HighlightUnits:
            a.Bereich->trigger();
            break;
        case TCellPopup::TCommand::MarkSameValue:
            a.GleicheWerte->trigger();
            break;
        case TCellPopup::TCommand::Paste:
            a.Einfuegen->trigger();
            break;
        case TCellPopup::TCommand::Statistics:
            a.Statistik->trigger();
            break;
        case TCellPopup::TCommand::SymmetricGivens:
            a.Symmetrisch->trigger();
            break;
        case TCellPopup::TCommand::Variant:
            // The variant choice has no action here; it opens the variant menu through Run.
            Run([this] { ShowVariantMenu(); });
            break;
        case TCellPopup::TCommand::SolutionPath:
            a.Loesungsweg->trigger();
            break;
        case TCellPopup::TCommand::Practice:
            a.Ueben->trigger();
            break;
        }
    };
    FCellPopup = popup;
    const QRect cell = SGField->CellRect(x, y);
    // CellRect is in board coordinates and is mapped to screen coordinates for placing the popup.
    popup->ShowBeside(QRect(SGField->mapToGlobal(cell.topLeft()), cell.size()));
}

void TFrmMain::Redo()
{
    // Buttons, cells and the filled panel are refreshed only when a step was redone; focus returns
    // to the board either way.
    if (FGame->Redo()) {
        SetUndoButtons();
        RefreshCells();
        UpdateFilledPanel();
        SGField->update();
    }
    FocusBoard();
}

QString TFrmMain::CellSpeech(int x, int y) const
{
    // Without a puzzle the cell says nothing.
    if (!FGame || !FGame->HasPuzzle())
        return QString();
    TCellSpeechView view;
    view.Letters = Letters();
    // Possible values and notes are spoken only outside input mode.
    view.Possible = FShowPossible && !InputMode();
    view.Notes = NotesAllowed() && !InputMode();
    view.Errors = FShowErrors;
    return CellSpeechText(Sudoku(), x, y, view);
}
