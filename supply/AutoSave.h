// SPDX-License-Identifier: GPL-3.0-or-later
// The game in progress, kept in the program's data folder so that a run that
// is killed, crashes or loses its session loses at most the last second of
// play. Which moments are saved is the game's decision (GameAutoSave.h);
// this unit names, writes, reads and checks the files.
//
// Every running copy of the program has a slot of its own, held with a lock
// file (QLockFile) for as long as it runs; slot 0 is
//   Spielstand.qrt    the board as a puzzle file, as "Speichern" writes it
//                     ("Laden ..." and qrt1-cli qrt-read read it)
//   Spielstand.ini    what a puzzle file cannot hold, one "Name=Wert" a line:
//                       QRT1-Spielstand=1   the format and its version
//                       Groesse=0..2        size index, as in the puzzle file
//                       Stufe=-1..4         level of a made puzzle, -1 unknown
//                       Eindeutig=0|1       made with exactly one solution
//                       Zeit=<ms>           solving time so far
//                       Uhr=0|1             the solving clock was running
//                       Brett=<hex>         SHA-256 of the puzzle file written
//                                           with this side file
//                       Vorher=<hex>        SHA-256 of the puzzle file it
//                                           replaces, or empty
//   Spielstand.lock   the lock
// and slot n > 0 the same with "Spielstand-n". A slot whose lock is free but
// whose files are there was left by a run that did not end normally.
//
// Both files are written to temporary files with the checked writer of
// FileAccess.h (every write, the sync to the disk and the close checked),
// and only when both are complete renamed into place, the side file first.
// A full disk therefore keeps the last good pair as it was, and a link
// planted under either name is replaced, never written through. A kill
// between the two renames leaves a puzzle file one save older than the side
// file; the reader accepts it through "Vorher", so every kill leaves a
// complete board of this game. A new game removes the files before its first
// save, so "Vorher" never names another game's board.
#pragma once

#include "SudokuBasics.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// What the side file holds.
struct TAutoSaveInfo {
    TSizeIndex SizeIndex = 0;
    int Level = -1; // -1: an own or loaded puzzle
    bool Unique = false;
    std::int64_t ElapsedMs = 0;
    bool ClockRunning = true;

    bool operator==(const TAutoSaveInfo &) const = default;
};

// A game read back from a slot.
struct TAutoSaveGame {
    std::string PuzzleFile; // size byte + document stream, checked
    TAutoSaveInfo Info;
    QByteArray PuzzleHash; // of PuzzleFile
    // The board holds a value or a note that the player put there.
    bool PlayerMarks = false;
};

enum class TAutoSaveRead {
    Ok,
    Missing, // no game, or only half of the first save of one
    Damaged, // the files are there but do not form a game of this program
};

// The side file's image; Parse checks every field (false: damaged).
QByteArray FormatAutoSaveInfo(const TAutoSaveInfo &info, const QByteArray &boardHash,
                              const QByteArray &previousHash);
bool ParseAutoSaveInfo(const QByteArray &bytes, TAutoSaveInfo &info, QByteArray &boardHash,
                       QByteArray &previousHash);
// SHA-256 of a puzzle file image, as hexadecimal text.
QByteArray AutoSaveHash(const std::string &puzzleFile);

// Number of slots: more copies of the program than this run without autosave.
inline constexpr int AutoSaveSlotCount = 16;

class TAutoSaveSlot
{
  public:
    // File names of slot Index in Folder (ending in '/').
    static QString PuzzlePath(const QString &folder, int index);
    static QString InfoPath(const QString &folder, int index);
    static QString LockPath(const QString &folder, int index);

    // Locks a slot in Folder that no running copy holds, creating the folder
    // when needed. With TakeLeft the first slot holding a game left behind
    // is preferred (HasGame() is then true); otherwise, and when there is
    // none, the first slot without files. Nothing when every slot is held.
    // Something else under a slot's file names (a folder, a FIFO) is
    // removed when it can be (an empty folder); a slot where that fails is
    // passed over, and its blocked names go to Blocked.
    static std::unique_ptr<TAutoSaveSlot> Take(const QString &folder, bool takeLeft,
                                               QStringList *blocked = nullptr);

    ~TAutoSaveSlot(); // releases the lock; the files stay

    int Index() const { return FIndex; }
    QString PuzzlePath() const { return PuzzlePath(FFolder, FIndex); }
    QString InfoPath() const { return InfoPath(FFolder, FIndex); }
    // Either file is there.
    bool HasGame() const;
    // Reads and checks the game as completely as resuming it will: the
    // side file, the puzzle file that it names, and that the board loads
    // (its givens have a solution). Links are followed only to files in the
    // slot's own folder; one that leads out of it makes the game damaged.
    TAutoSaveRead Read(TAutoSaveGame &game) const;
    // Removes both files (side file first); false when one stays.
    bool Remove() const;

  private:
    TAutoSaveSlot(const QString &folder, int index);

    QString FFolder;
    int FIndex;
    QLockFile FLock;
};

// Writes one game's file pair: both to temporary files that are complete
// on the disk, then the side file renamed into place, then the puzzle file.
// False on any failure; the files then are the old pair, or (a rename that
// failed between the two) the old puzzle file with the new side file, which
// the reader accepts.
bool WriteAutoSave(const QString &puzzlePath, const QString &infoPath,
                   const std::string &puzzleFile, const TAutoSaveInfo &info,
                   const QByteArray &previousHash);

// The background writer of one slot: the user-interface thread hands over
// the newest state, a thread of its own writes it. A state not yet written
// when a newer one arrives is dropped; a removal is never dropped, and
// writes requested after it follow it.
class TAutoSaveWriter
{
  public:
    // PreviousHash: the hash of the puzzle file that lies in the slot and
    // belongs to the game that goes on (a resumed game), else empty.
    TAutoSaveWriter(const QString &puzzlePath, const QString &infoPath,
                    const QByteArray &previousHash);
    // Writes what is still pending, then ends the thread.
    ~TAutoSaveWriter();

    void Write(std::string puzzleFile, const TAutoSaveInfo &info);
    void Remove();
    // Called on the writer's thread after every write with whether it went
    // through (false: the slot keeps the pair of the last good write).
    void SetResultHandler(std::function<void(bool ok)> handler);
    // Waits until everything requested is done.
    void Flush();

    // Figures of the writes so far (for the report and the tests).
    int Writes() const;
    int Failures() const;
    std::int64_t LastWriteMicros() const;

  private:
    void Run();

    const QString FPuzzlePath;
    const QString FInfoPath;
    mutable std::mutex FMutex;
    std::condition_variable FWake;
    std::condition_variable FIdle;
    std::optional<std::pair<std::string, TAutoSaveInfo>> FPendingWrite;
    bool FPendingRemove = false;
    bool FWorking = false;
    bool FStop = false;
    QByteArray FLastHash; // of the puzzle file in the slot (this game's)
    int FWrites = 0;
    int FFailures = 0;
    std::int64_t FLastMicros = 0;
    std::function<void(bool)> FResultHandler;
    std::thread FThread; // last: starts when everything above is ready
};
