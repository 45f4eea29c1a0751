// SPDX-License-Identifier: GPL-3.0-or-later
// TCellPopup: the small window that a right-click, a double click or the
// context-menu key opens beside a cell of the board, for playing with the
// mouse alone.
//
// It offers the values of the puzzle's size (as digits or letters, as the
// board shows them) laid out like the notes in a cell, "Leeren", and, when
// notes may be entered, the same values once more as notes with "Notizen
// leeren". A choice is sent to the board as the matching key, so it goes
// through the board's own key handling: a value as its letter ("E" = 5, the
// one key that means the same value whatever the cell holds), "Leeren" as
// the space bar, a note as Ctrl + its letter, "Notizen leeren" as
// Ctrl + space bar. A value closes the popup; a note keeps it open and shows
// the notes as they are now, so several can be toggled in a row. Escape or a
// click outside closes it. It never covers its cell.
//
// Below the values, when the window asks for them, come the commands of
// help at the board ("Tipp", "Notizen ausfüllen", "Pause"), the two
// highlighting options, "Sudoku einfügen", "Statistik" and the option
// "Symmetrische Vorgaben"; while an own puzzle is entered only "Sudoku
// einfügen". A choice closes the popup and goes to OnCommand.
#pragma once

#include "SudokuBasics.h"

#include <QFrame>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

class QAbstractButton;

class TCellPopup : public QFrame
{
    Q_OBJECT
  public:
    struct TContent {
        TSizeIndex SizeIndex = 0;
        bool Letters = false;       // captions as letters
        bool Notes = false;         // notes may be entered
        int Value = 0;              // the cell's value, 0 = empty
        std::uint32_t NoteMask = 0; // bit v: note v is set
        bool Commands = false;      // the commands and options below
        bool HighlightUnits = false;
        bool MarkSameValue = false;
        bool CanPause = false;
        bool PasteOnly = false; // only "Sudoku einfügen" (input mode)
        bool SymmetricGivens = false;
        // The board's cells against their described size: the buttons of
        // values and notes grow with a larger board (never below 1).
        double Scale = 1.0;
    };
    enum class TCommand {
        Hint,
        FillNotes,
        Pause,
        HighlightUnits,
        MarkSameValue,
        Paste,
        Statistics,
        SymmetricGivens,
        Variant,
        SolutionPath,
        Practice,
    };

    // Target: the board, which receives the chosen keys.
    TCellPopup(const TContent &content, QWidget *target, QWidget *parent = nullptr);

    // Top-left corner for a popup of Size beside Cell (both in screen
    // coordinates), inside Screen where possible: right of the cell, else
    // left of it, else below, else above; never over the cell.
    static QPoint PlaceBeside(const QRect &cell, const QSize &size, const QRect &screen);
    // Shows the popup beside Cell (screen coordinates).
    void ShowBeside(const QRect &cell);

    // Read after a note was toggled: the cell's notes now.
    std::function<std::uint32_t()> ReadNotes;
    // A command or option chosen (after the popup has closed).
    std::function<void(TCommand)> OnCommand;

    QAbstractButton *ValueButton(int v) const;
    QAbstractButton *NoteButton(int v) const; // none without notes
    QAbstractButton *ClearButton() const { return FClear; }
    QAbstractButton *ClearNotesButton() const { return FClearNotes; }
    QAbstractButton *CommandButton(TCommand command) const;

  protected:
    void hideEvent(QHideEvent *event) override;

  private:
    void SendKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);
    void ChooseValue(int v);
    void ChooseNote(int v);
    void ShowNotes(std::uint32_t mask);
    void AddCommands(class QGridLayout *grid, int row, int columns);
    void Choose(TCommand command);

    TContent FContent;
    QPointer<QWidget> FTarget;
    std::vector<QAbstractButton *> FValues; // [v - 1]
    std::vector<QAbstractButton *> FNotes;  // [v - 1]
    QAbstractButton *FClear = nullptr;
    QAbstractButton *FClearNotes = nullptr;
    std::vector<QAbstractButton *> FCommands; // by TCommand; none where not shown
};
