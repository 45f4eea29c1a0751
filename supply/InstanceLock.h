// SPDX-License-Identifier: GPL-3.0-or-later
// Which running copy of the program owns the files in DataFolder.
//
// Two copies of the program may run at once for the same user. Only one of
// them may write the pool files, or the last to save would bring back
// puzzles the other has already handed out and drop the other's new ones.
// The first copy takes the lock file "QRT1.lock" in DataFolder (it holds the
// owner's process ID) and owns the pool files for its whole run. A copy that
// finds the lock held works from memory: its pools start empty, are filled by
// its own generator and are never written, so it neither deals a puzzle of
// the owner's pool nor touches the owner's files. A lock left by a copy that
// has ended (killed, crashed) is taken over at the next start.
//
// Whatever else a copy keeps in DataFolder for itself between runs should
// ask the same question (IsPrimaryInstance in Supply.h) before it writes.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

inline const char *const InstanceLockName = "QRT1.lock";

class TInstanceLock
{
  public:
    // Tries to take Folder + "QRT1.lock" at once, without waiting; Folder is
    // created when missing.
    explicit TInstanceLock(const QString &folder);
    // Gives the lock up when this copy held it.
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock &) = delete;
    TInstanceLock &operator=(const TInstanceLock &) = delete;

    // Whether this copy holds the lock and owns the files of the folder.
    bool IsPrimary() const { return FPrimary; }
    // Folder + "QRT1.lock".
    const QString &FileName() const { return FFileName; }

  private:
    QString FFileName;
    std::unique_ptr<QLockFile> FLock;
    bool FPrimary = false;
};
