// SPDX-License-Identifier: GPL-3.0-or-later
// The status window: a small stay-on-top window without close box that
// tells the user that a long operation runs ("Gewünschtes Sudoku wird
// erzeugt ...", "Programm wird beendet ..."). It takes no input.
#pragma once

#include "KvlPanel.h"

#include <QDialog>

class TFrmStatus : public QDialog
{
    Q_OBJECT
  public:
    // Created hidden; the first instance becomes FrmStatus.
    explicit TFrmStatus(QWidget *parent = nullptr);
    ~TFrmStatus() override;

    // Shows the window with Msg and draws it before returning: pending
    // events are processed once without user input, and held-back input is
    // delivered later by the event loop.
    void ShowStatus(const QString &msg);
    void HideStatus();

    // Logical visibility: only ShowStatus makes the window visible; any
    // other show request is refused while it is logically hidden.
    bool LogicallyVisible() const { return FLogicalVisible; }
    QString Message() const { return PnStatus->Caption(); }

    void setVisible(bool visible) override;

    TKvlPanel *PnStatus;

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    bool FLogicalVisible = false;
};

// The program's status window; nullptr until it is created.
extern TFrmStatus *FrmStatus;

// Show / hide the status window; nothing happens while it does not exist.
void ShowStatus(const QString &msg);
void HideStatus();
