// SPDX-License-Identifier: GPL-3.0-or-later
// TStatisticsWindow: the window "Statistik". A table of the games by kind of
// puzzle (Statistics.h), sorted by kind: begun, solved, how many of them with
// help, the best time with its date and the average time, both over the
// games solved without help. "Zurücksetzen ..." empties the statistics after
// a question.
//
// The statistics come from Load and are emptied by Reset, which a test may
// replace; the question is a TExtDialog (answerable by tests).
#pragma once

#include "Statistics.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class TExtDialog;

// "9 × 9 Klassisch, Leicht, eindeutig lösbar": a kind as one phrase.
QString StatKindText(const TStatKind &kind);
// A solving time as "m:ss" or "h:mm:ss".
QString StatTimeText(std::int64_t ms);

class TStatisticsWindow : public QWidget
{
    Q_OBJECT
  public:
    explicit TStatisticsWindow(QWidget *parent = nullptr);

    std::function<TStatistics()> Load;
    std::function<bool()> Reset;

    // Reads the statistics and fills the table.
    void Refresh();
    // "Zurücksetzen ...": asks, then empties the statistics.
    void ResetClick();

    QTableWidget *Table() const { return FTable; }
    QPushButton *ResetButton() const { return FReset; }
    QLabel *EmptyNote() const { return FEmpty; }
    // "Statistik zurücksetzen?" (Yes / No, No the default) and the note that
    // the file could not be written.
    TExtDialog *DlgZuruecksetzen = nullptr;
    TExtDialog *MsgResetError = nullptr;

  private:
    void FitTable();
    QTableWidget *FTable;
    QLabel *FEmpty;
    QPushButton *FReset;
};
