// SPDX-License-Identifier: GPL-3.0-or-later
// When the game on the board is autosaved; see GameAutoSave.h.
#include "GameAutoSave.h"

#include <QTimer>

TGameAutoSave::TGameAutoSave(TGame &game, std::unique_ptr<TAutoSaveSlot> slot,
                             const QByteArray &previousHash, QObject *parent)
    : QObject(parent), FGame(&game), FSlot(std::move(slot)),
      FWriter(
          std::make_unique<TAutoSaveWriter>(FSlot->PuzzlePath(), FSlot->InfoPath(), previousHash)),
      FGameNumber(game.GameNumber()), FSaved(FSlot->HasGame())
{
    // The result comes on the writer's thread; the notice is the window's.
    FWriter->SetResultHandler([this](bool ok) {
        QMetaObject::invokeMethod(
            this, [this, ok] { WriteDone(ok); }, Qt::QueuedConnection);
    });
    FDelay = new QTimer(this);
    FDelay->setSingleShot(true);
    connect(FDelay, &QTimer::timeout, this, [this] { WriteNow(); });
    FClockSave = new QTimer(this);
    FClockSave->setInterval(ClockIntervalMs);
    connect(FClockSave, &QTimer::timeout, this, [this] { SaveClock(); });
    FClockSave->start();
    connect(&game, &TGame::Changed, this, [this] { GameChanged(); });
    GameChanged();
}

void TGameAutoSave::SaveClock()
{
    // A failed write is tried again even while the clock stands.
    if (FWriter && FGame && FGame->InProgress() && (FGame->ClockRunning() || FFailing) &&
        !FDelay->isActive())
        WriteNow();
}

void TGameAutoSave::WriteDone(bool ok)
{
    if (!FWriter || ok != FFailing)
        return;
    FFailing = !ok;
    emit SavingChanged(ok);
}

TGameAutoSave::~TGameAutoSave()
{
    if (FWriter && FDelay->isActive())
        WriteNow();
    // The writer finishes what it was given before its thread ends.
    FWriter.reset();
}

void TGameAutoSave::Discard()
{
    if (!FWriter)
        return;
    FDelay->stop();
    FClockSave->stop();
    FWriter->Remove();
    FWriter.reset();
    FSlot.reset();
}

void TGameAutoSave::Flush()
{
    if (!FWriter)
        return;
    if (FDelay->isActive()) {
        FDelay->stop();
        WriteNow();
    }
    FWriter->Flush();
}

void TGameAutoSave::GameChanged()
{
    if (!FWriter || !FGame)
        return;
    if (FGame->GameNumber() != FGameNumber) {
        // Another game: the previous one's files go before its first save.
        FGameNumber = FGame->GameNumber();
        FDelay->stop();
        FSinceWrite.invalidate();
        if (FSaved)
            FWriter->Remove();
        FSaved = false;
    }
    if (!FGame->InProgress()) {
        FDelay->stop();
        // "Eingabe" switches input mode on before its discard question: the
        // game's files stay until the input really begins (another game,
        // above) or the question is refused.
        if (FGame->InputMode())
            return;
        if (FSaved)
            FWriter->Remove();
        FSaved = false;
        FSinceWrite.invalidate();
        return;
    }
    if (FDelay->isActive())
        return; // the waiting write will take this change along
    const qint64 since = FSinceWrite.isValid() ? FSinceWrite.elapsed() : WriteIntervalMs;
    if (since >= WriteIntervalMs)
        WriteNow();
    else
        FDelay->start(int(WriteIntervalMs - since));
}

void TGameAutoSave::WriteNow()
{
    if (!FWriter || !FGame || !FGame->InProgress())
        return;
    const TSudokuFeld &doc = FGame->Sudoku();
    TAutoSaveInfo info;
    info.SizeIndex = doc.FSizeIndex;
    info.Level = FGame->Kind().Level;
    info.Unique = FGame->Kind().Unique;
    info.ElapsedMs = std::max<std::int64_t>(FGame->ElapsedMs(), 0);
    info.ClockRunning = FGame->ClockRunning();
    FWriter->Write(doc.FileImage(), info);
    FSaved = true;
    FSinceWrite.start();
}
