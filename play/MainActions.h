// SPDX-License-Identifier: GPL-3.0-or-later
// TMainActions: every command of the main window as one QAction, with its
// German text, its keys and its enabled and checked state. The menu bar
// (MainMenu.cpp), the keys of the window and the popup of a cell use these
// actions; the panel's buttons and check boxes are the same commands: an
// action bound to a control does what a click on it does, and is enabled and
// checked exactly when the control is.
//
// Keys the board takes as notes (Ctrl + a value letter, for example Ctrl+C
// for note 3 or Ctrl+N for note 14 on 16 x 16 with notes) stay the board's
// while the selected cell would take that note: the board claims such a key
// before any shortcut sees it (TFrmMain::BoardTakesKey). The keys of the
// zoom stay with the window's own key handling (the keypad's Ctrl
// combinations enter notes); the menu only shows them.
#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QAction;
class QActionGroup;
class QKeyEvent;
class QKeySequence;
class TFrmMain;

class TMainActions : public QObject
{
    Q_OBJECT
  public:
    explicit TMainActions(TFrmMain &form);

    // "Spiel".
    QAction *Erzeugen, *Eingabe, *Neustart, *Loesen, *Tipp, *NotizenAusfuellen, *Spingsen, *Pause,
        *Laden, *Speichern, *Drucken, *Statistik, *Beenden;
    // "Bearbeiten".
    QAction *Rueckgaengig, *Wiederholen, *Kopieren, *SpielstandKopieren, *Einfuegen, *Merken,
        *Zurueck;
    // Learning at the board: the window "Lösungsweg" and practising a
    // technique (in "Hilfe").
    QAction *Loesungsweg, *Ueben;
    // "Ansicht".
    QAction *NotizenAnzeigen, *MoeglicheWerte, *FehlerHervorheben, *Zahlen, *Buchstaben, *Bereich,
        *GleicheWerte, *Vergroessern, *Verkleinern, *Originalgroesse, *Vollbild, *Menueleiste;
    // "Art": the four kinds (the actions of the kind menu, one exclusive
    // group), "Eindeutig lösbar" and "Symmetrische Vorgaben".
    QList<QAction *> Arten;
    QAction *Eindeutig, *Symmetrisch;
    // "Hilfe".
    QAction *Hilfe, *HilfeSpielfeld, *Ueber;

    // Every action in the order of the menus.
    QList<QAction *> All() const;
    // The states that follow the game rather than a control: pause, redo,
    // the kinds, the options kept in the settings file, the menu bar and
    // full screen, and the key shown for copying.
    void Update();
    // Key is one of the actions' keys (enabled or not).
    bool IsCommandKey(const QKeyEvent &key) const;

  private:
    QAction *Make(const QString &text, const QList<QKeySequence> &keys = {});
    // Triggering Action clicks Button; Action is enabled and checked as
    // Button is.
    void Bind(QAction *action, QAbstractButton *button);
    // Triggering Action runs Command through the window (no command while a
    // search runs).
    void OnTrigger(QAction *action, void (TFrmMain::*command)());

    TFrmMain &FForm;
    QList<QAction *> FAll;
};
