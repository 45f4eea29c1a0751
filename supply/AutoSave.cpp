// SPDX-License-Identifier: GPL-3.0-or-later
// The autosave slots, their files and the background writer; see AutoSave.h.
#include "AutoSave.h"

#include "FileAccess.h"
#include "SudokuFeld.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <utility>

namespace
{

const QByteArray MagicLine = "QRT1-Spielstand=1";
// A side file is a few lines; anything larger is not ours.
constexpr std::size_t MaxInfoBytes = 4096;
// Ten years of solving time: more is no time this program measured.
constexpr std::int64_t MaxElapsedMs = 10LL * 366 * 24 * 3600 * 1000;

QString SlotBase(const QString &folder, int index)
{
    return folder +
           (index == 0 ? QStringLiteral("Spielstand") : QStringLiteral("Spielstand-%1").arg(index));
}

bool IsHash(const QByteArray &text)
{
    if (text.size() != 64)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// A whole number of the line, within Low .. High.
bool ParseNumber(const QByteArray &text, std::int64_t low, std::int64_t high, std::int64_t &value)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < low || v > high)
        return false;
    value = v;
    return true;
}

// Renames the temporary file Temp over Path (a link under that name is
// replaced, never written through) and clears the leftovers of killed saves.
bool PutInPlace(const std::string &temp, const QString &path)
{
    const std::string target = QFile::encodeName(path).toStdString();
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    RemoveStaleTemporaries(target);
    return true;
}

// Whether Path, when it is a link, leads to a file in Folder (the slot's
// own folder); a path that is no link passes.
bool StaysInFolder(const QString &path, const QString &folder)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return true;
    const QString target = info.canonicalFilePath();
    const QString home = QFileInfo(folder).canonicalFilePath();
    return !target.isEmpty() && !home.isEmpty() && QFileInfo(target).path() == home;
}

// Something under a slot's file name that is neither a file nor a link (a
// folder, a FIFO): removed when that can be done without losing anything
// (an empty folder, a FIFO or socket). False when it stays.
bool ClearForeign(const QString &path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path name(QFile::encodeName(path).toStdString());
    const fs::file_status status = fs::symlink_status(name, ec);
    if (ec || status.type() == fs::file_type::not_found ||
        status.type() == fs::file_type::regular || status.type() == fs::file_type::symlink)
        return true;
    if (status.type() == fs::file_type::directory)
        fs::remove(name, ec); // only an empty folder goes
    else if (status.type() == fs::file_type::fifo || status.type() == fs::file_type::socket)
        fs::remove(name, ec);
    return fs::symlink_status(name, ec).type() == fs::file_type::not_found;
}

// Whether the board holds a value or a note the player put there.
bool HasPlayerMarks(const TSudokuFeld &doc)
{
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y)
            if (doc.GetNotes(x, y) != 0 ||
                (doc.GetValue(x, y) != 0 && doc.Givens().GetValue(x, y) == 0))
                return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// The side file

QByteArray FormatAutoSaveInfo(const TAutoSaveInfo &info, const QByteArray &boardHash,
                              const QByteArray &previousHash)
{
    QByteArray out = MagicLine + '\n';
    out += "Groesse=" + QByteArray::number(info.SizeIndex) + '\n';
    out += "Stufe=" + QByteArray::number(info.Level) + '\n';
    out += QByteArray("Eindeutig=") + (info.Unique ? "1" : "0") + '\n';
    out += "Zeit=" + QByteArray::number(qlonglong(info.ElapsedMs)) + '\n';
    out += QByteArray("Uhr=") + (info.ClockRunning ? "1" : "0") + '\n';
    out += "Brett=" + boardHash + '\n';
    out += "Vorher=" + previousHash + '\n';
    return out;
}

bool ParseAutoSaveInfo(const QByteArray &bytes, TAutoSaveInfo &info, QByteArray &boardHash,
                       QByteArray &previousHash)
{
    if (bytes.size() > qsizetype(MaxInfoBytes) || bytes.contains('\0'))
        return false;
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.front().trimmed() != MagicLine)
        return false;
    TAutoSaveInfo staged;
    QByteArray board, previous;
    // Every field must be there exactly once; unknown lines are passed over.
    enum { fSize = 1, fLevel = 2, fUnique = 4, fTime = 8, fClock = 16, fBoard = 32, fPrev = 64 };
    int seen = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq);
        const QByteArray value = line.mid(eq + 1);
        std::int64_t n = 0;
        int field = 0;
        if (key == "Groesse") {
            field = fSize;
            if (!ParseNumber(value, 0, SizeCount - 1, n))
                return false;
            staged.SizeIndex = static_cast<TSizeIndex>(n);
        } else if (key == "Stufe") {
            field = fLevel;
            if (!ParseNumber(value, -1, LevelCount - 1, n))
                return false;
            staged.Level = static_cast<int>(n);
        } else if (key == "Eindeutig") {
            field = fUnique;
            if (!ParseNumber(value, 0, 1, n))
                return false;
            staged.Unique = n == 1;
        } else if (key == "Zeit") {
            field = fTime;
            if (!ParseNumber(value, 0, MaxElapsedMs, n))
                return false;
            staged.ElapsedMs = n;
        } else if (key == "Uhr") {
            field = fClock;
            if (!ParseNumber(value, 0, 1, n))
                return false;
            staged.ClockRunning = n == 1;
        } else if (key == "Brett") {
            field = fBoard;
            if (!IsHash(value))
                return false;
            board = value;
        } else if (key == "Vorher") {
            field = fPrev;
            if (!value.isEmpty() && !IsHash(value))
                return false;
            previous = value;
        } else {
            continue;
        }
        if (seen & field)
            return false;
        seen |= field;
    }
    if (seen != fSize + fLevel + fUnique + fTime + fClock + fBoard + fPrev)
        return false;
    info = staged;
    boardHash = board;
    previousHash = previous;
    return true;
}

QByteArray AutoSaveHash(const std::string &puzzleFile)
{
    return QCryptographicHash::hash(QByteArrayView(puzzleFile.data(), qsizetype(puzzleFile.size())),
                                    QCryptographicHash::Sha256)
        .toHex();
}

bool WriteAutoSave(const QString &puzzlePath, const QString &infoPath,
                   const std::string &puzzleFile, const TAutoSaveInfo &info,
                   const QByteArray &previousHash)
{
    const QByteArray side = FormatAutoSaveInfo(info, AutoSaveHash(puzzleFile), previousHash);
    // Both files are complete on the disk before either takes its place:
    // a full disk leaves the last pair exactly as it was.
    std::string sideTemp, puzzleTemp;
    if (!WriteTemporaryFor(QFile::encodeName(infoPath).toStdString(),
                           std::string_view(side.constData(), std::size_t(side.size())), sideTemp))
        return false;
    if (!WriteTemporaryFor(QFile::encodeName(puzzlePath).toStdString(), puzzleFile, puzzleTemp)) {
        std::remove(sideTemp.c_str());
        return false;
    }
    if (!PutInPlace(sideTemp, infoPath)) {
        std::remove(puzzleTemp.c_str());
        return false;
    }
    return PutInPlace(puzzleTemp, puzzlePath);
}

// ---------------------------------------------------------------------------
// Slots

QString TAutoSaveSlot::PuzzlePath(const QString &folder, int index)
{
    return SlotBase(folder, index) + QStringLiteral(".qrt");
}

QString TAutoSaveSlot::InfoPath(const QString &folder, int index)
{
    return SlotBase(folder, index) + QStringLiteral(".ini");
}

QString TAutoSaveSlot::LockPath(const QString &folder, int index)
{
    return SlotBase(folder, index) + QStringLiteral(".lock");
}

TAutoSaveSlot::TAutoSaveSlot(const QString &folder, int index)
    : FFolder(folder), FIndex(index), FLock(LockPath(folder, index))
{
    // Only a dead owner makes a lock stale, never its age: a game may run
    // for hours.
    FLock.setStaleLockTime(0);
}

TAutoSaveSlot::~TAutoSaveSlot() = default;

std::unique_ptr<TAutoSaveSlot> TAutoSaveSlot::Take(const QString &folder, bool takeLeft,
                                                   QStringList *blocked)
{
    QDir().mkpath(folder);
    // Whatever cannot be cleared from under a slot's names blocks it.
    bool usable[AutoSaveSlotCount];
    for (int i = 0; i < AutoSaveSlotCount; ++i) {
        usable[i] = true;
        for (const QString &path : {PuzzlePath(folder, i), InfoPath(folder, i)})
            if (!ClearForeign(path)) {
                usable[i] = false;
                if (blocked)
                    blocked->append(path);
            }
    }
    // First pass: a game left behind; second pass: an empty slot. A slot
    // whose files appear while it is locked was left by an owner that died
    // just now; without TakeLeft it stays for a later start.
    for (const bool left : {true, false}) {
        if (left && !takeLeft)
            continue;
        for (int i = 0; i < AutoSaveSlotCount; ++i) {
            if (!usable[i])
                continue;
            const bool files =
                QFileInfo::exists(PuzzlePath(folder, i)) || QFileInfo::exists(InfoPath(folder, i));
            if (files != left)
                continue;
            std::unique_ptr<TAutoSaveSlot> slot(new TAutoSaveSlot(folder, i));
            if (!slot->FLock.tryLock(0))
                continue;
            if (slot->HasGame() != left)
                continue;
            return slot;
        }
    }
    return nullptr;
}

bool TAutoSaveSlot::HasGame() const
{
    return QFileInfo::exists(PuzzlePath()) || QFileInfo::exists(InfoPath());
}

TAutoSaveRead TAutoSaveSlot::Read(TAutoSaveGame &game) const
{
    const bool puzzleThere = QFileInfo::exists(PuzzlePath());
    const bool infoThere = QFileInfo::exists(InfoPath());
    // Half a pair is what a kill during the first save of a game or during
    // a removal leaves: nothing worth offering.
    if (!puzzleThere || !infoThere)
        return TAutoSaveRead::Missing;
    // A link planted under a slot's name is not read through to a file
    // elsewhere.
    if (!StaysInFolder(PuzzlePath(), FFolder) || !StaysInFolder(InfoPath(), FFolder))
        return TAutoSaveRead::Damaged;
    std::string side;
    if (ReadRegularFile(QFile::encodeName(InfoPath()).toStdString(), MaxInfoBytes, side) !=
        TFileRead::Ok)
        return TAutoSaveRead::Damaged;
    TAutoSaveGame staged;
    QByteArray board, previous;
    if (!ParseAutoSaveInfo(QByteArray::fromStdString(side), staged.Info, board, previous))
        return TAutoSaveRead::Damaged;
    if (ReadRegularFile(QFile::encodeName(PuzzlePath()).toStdString(), MaxPuzzleFileBytes(),
                        staged.PuzzleFile) != TFileRead::Ok ||
        !IsValidPuzzleFileImage(staged.PuzzleFile))
        return TAutoSaveRead::Damaged;
    staged.PuzzleHash = AutoSaveHash(staged.PuzzleFile);
    if (staged.PuzzleHash != board && (previous.isEmpty() || staged.PuzzleHash != previous))
        return TAutoSaveRead::Damaged;
    // As resuming will load it: givens without a solution are no game.
    TSudokuFeld doc(staged.Info.SizeIndex);
    if (!doc.LoadFromFileImage(staged.PuzzleFile) || doc.FSizeIndex != staged.Info.SizeIndex)
        return TAutoSaveRead::Damaged;
    staged.PlayerMarks = HasPlayerMarks(doc);
    game = std::move(staged);
    return TAutoSaveRead::Ok;
}

bool TAutoSaveSlot::Remove() const
{
    QFile::remove(InfoPath());
    QFile::remove(PuzzlePath());
    return !HasGame();
}

// ---------------------------------------------------------------------------
// The writer

TAutoSaveWriter::TAutoSaveWriter(const QString &puzzlePath, const QString &infoPath,
                                 const QByteArray &previousHash)
    : FPuzzlePath(puzzlePath), FInfoPath(infoPath), FLastHash(previousHash),
      FThread([this] { Run(); })
{
}

TAutoSaveWriter::~TAutoSaveWriter()
{
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    FThread.join();
}

void TAutoSaveWriter::Write(std::string puzzleFile, const TAutoSaveInfo &info)
{
    {
        std::lock_guard lock(FMutex);
        FPendingWrite.emplace(std::move(puzzleFile), info);
    }
    FWake.notify_all();
}

void TAutoSaveWriter::Remove()
{
    {
        std::lock_guard lock(FMutex);
        FPendingWrite.reset();
        FPendingRemove = true;
    }
    FWake.notify_all();
}

void TAutoSaveWriter::SetResultHandler(std::function<void(bool)> handler)
{
    std::lock_guard lock(FMutex);
    FResultHandler = std::move(handler);
}

void TAutoSaveWriter::Flush()
{
    std::unique_lock lock(FMutex);
    FIdle.wait(lock, [this] { return !FWorking && !FPendingRemove && !FPendingWrite; });
}

int TAutoSaveWriter::Writes() const
{
    std::lock_guard lock(FMutex);
    return FWrites;
}

int TAutoSaveWriter::Failures() const
{
    std::lock_guard lock(FMutex);
    return FFailures;
}

std::int64_t TAutoSaveWriter::LastWriteMicros() const
{
    std::lock_guard lock(FMutex);
    return FLastMicros;
}

void TAutoSaveWriter::Run()
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FStop || FPendingRemove || FPendingWrite; });
        if (!FPendingRemove && !FPendingWrite)
            break; // stopped, and everything asked for is done
        const bool remove = std::exchange(FPendingRemove, false);
        auto write = std::move(FPendingWrite);
        FPendingWrite.reset();
        FWorking = true;
        lock.unlock();

        // FLastHash is this thread's alone once it runs.
        if (remove) {
            QFile::remove(FInfoPath);
            QFile::remove(FPuzzlePath);
            FLastHash.clear();
        }
        bool ok = true;
        std::int64_t micros = 0;
        if (write) {
            QElapsedTimer clock;
            clock.start();
            ok = WriteAutoSave(FPuzzlePath, FInfoPath, write->first, write->second, FLastHash);
            micros = clock.nsecsElapsed() / 1000;
            // After a failure the slot holds the old puzzle file, which the
            // next side file must name again.
            if (ok)
                FLastHash = AutoSaveHash(write->first);
        }

        if (write) {
            lock.lock();
            const auto handler = FResultHandler;
            lock.unlock();
            if (handler)
                handler(ok);
        }

        lock.lock();
        FWorking = false;
        if (write) {
            ++FWrites;
            FLastMicros = micros;
            if (!ok)
                ++FFailures;
        }
        FIdle.notify_all();
    }
}
