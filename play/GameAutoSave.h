// SPDX-License-Identifier: GPL-3.0-or-later
// TGameAutoSave: decides when the game on the board is autosaved into its
// slot (AutoSave.h). While a game is in progress (TGame::InProgress), a
// change is written at once when the last write is a second or more ago,
// else when that second is over, so typing writes about once a second; every
// write carries the solving time, and a running clock is also written every
// ten seconds. A write that fails (a full disk) keeps the last good files;
// SavingChanged tells when saving stops working and when it works again,
// and the next change or tick tries again. A new game removes the
// previous game's files first (also the input of an own puzzle); a game
// that ends (solved, solution shown) removes them. The writing itself runs on the slot's writer
// thread: the user-interface thread only copies the board (a few
// microseconds).
#pragma once

#include "AutoSave.h"
#include "Game.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>

class QTimer;

class TGameAutoSave : public QObject
{
    Q_OBJECT
  public:
    // Coalescing interval and the clock's interval, in milliseconds.
    static constexpr int WriteIntervalMs = 1000;
    static constexpr int ClockIntervalMs = 10 * 1000;

    // Saves Game into Slot from now on; the game on the board is written at
    // once when it is in progress. PreviousHash: see TAutoSaveWriter.
    TGameAutoSave(TGame &game, std::unique_ptr<TAutoSaveSlot> slot,
                  const QByteArray &previousHash = {}, QObject *parent = nullptr);
    // Writes a change still waiting and releases the slot; its files stay
    // (an end that is no orderly one).
    ~TGameAutoSave() override;

    // The orderly end of the program: the files are removed, the slot is
    // released; nothing is written afterwards.
    void Discard();
    // Writes a change still waiting at once and waits until the files are
    // written.
    void Flush();

    int SlotIndex() const { return FSlot ? FSlot->Index() : -1; }
    // The last write failed: the slot holds an older state of the game.
    bool Failing() const { return FFailing; }
    // What the clock's timer does every ClockIntervalMs: writes the game
    // while its clock runs (or a write failed), unless a write waits anyway.
    void SaveClock();
    const TAutoSaveWriter &Writer() const { return *FWriter; }

  signals:
    // Saving stopped working (false) or works again (true); once for each
    // change, on the user-interface thread.
    void SavingChanged(bool working);

  private:
    void GameChanged();
    void WriteDone(bool ok);
    void WriteNow();

    QPointer<TGame> FGame;
    std::unique_ptr<TAutoSaveSlot> FSlot;
    std::unique_ptr<TAutoSaveWriter> FWriter;
    QTimer *FDelay = nullptr;
    QTimer *FClockSave = nullptr;
    QElapsedTimer FSinceWrite; // invalid: nothing written for this game
    int FGameNumber = 0;
    bool FSaved = false; // the slot holds this game
    bool FFailing = false;
};
