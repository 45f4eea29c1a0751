// SPDX-License-Identifier: GPL-3.0-or-later
// The lock file of the copy that owns DataFolder.
#include "InstanceLock.h"

#include <QDir>
#include <QLockFile>

TInstanceLock::TInstanceLock(const QString &folder)
    : FFileName(QDir(folder).filePath(QString::fromLatin1(InstanceLockName))),
      FLock(std::make_unique<QLockFile>(FFileName))
{
    QDir().mkpath(folder);
    // A lock is stale only when its owner no longer runs, however old it is:
    // a copy may run for days.
    FLock->setStaleLockTime(0);
    FPrimary = FLock->tryLock(0);
}

TInstanceLock::~TInstanceLock()
{
    if (FPrimary)
        FLock->unlock();
}
