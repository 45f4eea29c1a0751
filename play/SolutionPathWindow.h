// SPDX-License-Identifier: GPL-3.0-or-later
// TSolutionPathWindow: "Lösungsweg", a tool window beside the board. For
// the puzzle on the board, from its current values, it lists every step the
// logical solver takes to the end (number, technique, the sentence of the
// hint with its cells, placements and strikes), counted by technique at the
// top, with the puzzle's level. Choosing a step shows a picture of the
// board as it stands before that step, tinted as the hint tints it (the
// board itself is not changed); "Schritt ausführen" carries out the steps
// up to the chosen one on the board (OnCarryOut), as one step of the
// history.
//
// The path is computed on a thread of its own; the window shows that it is
// being computed meanwhile, and a newer board replaces an older one.
#pragma once

#include "Rules.h"
#include "SolutionPath.h"
#include "SudokuFeld.h"

#include <QWidget>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class TPathBoardPicture;

// Values by cell, index X * MaxSize + Y.
using TPathCells = std::array<std::uint8_t, MaxSize * MaxSize>;

class TSolutionPathWindow : public QWidget
{
    Q_OBJECT
  public:
    explicit TSolutionPathWindow(QWidget *parent = nullptr);
    ~TSolutionPathWindow() override;

    // Starts the path for the board of Doc (its current values, givens,
    // solution and rules). Letters: values are shown as letters.
    void ShowBoard(const TSudokuFeld &doc, bool letters);
    // A message instead of a path (no puzzle to follow).
    void ShowMessage(const QString &text);
    // A path is being computed.
    bool Busy() const { return FBusy; }

    // The path shown and the board's values it is for (those of the last
    // ShowBoard, also while it is computed).
    const std::vector<TPathEntry> &Entries() const { return FPath.Entries; }
    const TPathCells &From() const { return FFrom; }
    // The chosen step (0-based), -1 when none.
    int ChosenStep() const;
    void ChooseStep(int index);
    void CarryOut();

    QListWidget *List() const { return FList; }
    QPushButton *CarryOutButton() const { return FCarryOut; }
    QLabel *LevelLabel() const { return FLevel; }
    QLabel *SummaryLabel() const { return FSummary; }
    QLabel *NoteLabel() const { return FNote; }
    QWidget *BoardPicture() const;

    // Carries out the first Count entries of Path on the board whose
    // values are From; false when the board has changed since.
    std::function<bool(const std::vector<TPathEntry> &path, int count, const TPathCells &from)>
        OnCarryOut;

    // A computation (SolutionPathWindow.cpp).
    struct TJob;

  signals:
    // A path was computed and is shown.
    void PathShown();

  private:
    void Finish(const std::shared_ptr<TJob> &job);
    void ShowChosen();

    QLabel *FLevel;
    QLabel *FSummary;
    QLabel *FNote;
    QListWidget *FList;
    TPathBoardPicture *FPicture;
    QPushButton *FCarryOut;
    QPushButton *FClose;

    bool FBusy = false;
    std::shared_ptr<TJob> FCurrent;
    std::vector<std::thread> FThreads;
    std::vector<std::shared_ptr<TJob>> FJobs; // by thread
    TRules FRules;
    TSolutionPath FPath;
    TPathCells FFrom{};
    TPathCells FStart{};
    TPathCells FGivens{};
    bool FLetters = false;
};
