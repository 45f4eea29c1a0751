// SPDX-License-Identifier: GPL-3.0-or-later
// Platform folders of the program, found with QStandardPaths.
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{

// Turns native separators into '/' before IncludeBackslash adds the ending, so every folder that
// this unit returns uses '/'.
std::string WithSlash(const QString &path)
{
    return IncludeBackslash(QDir::fromNativeSeparators(path).toStdString());
}

} // namespace

std::string GetExeFolder()
{
    // With an application object Qt gives the program's folder directly. Tools that run without
    // one fall back to the link that the kernel keeps to the running program file.
    if (QCoreApplication::instance())
        return WithSlash(QCoreApplication::applicationDirPath());
    // Tools without an application object: the kernel knows the program file.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    // canonicalPath resolves the link and yields the folder that holds the program file. It is
    // empty when the link cannot be resolved, and then the current folder is used.
    const QString path = self.canonicalPath();
    return path.isEmpty() ? WithSlash(QDir::currentPath()) : WithSlash(path);
}

std::string FindShareFolder(const std::string &exeFolder)
{
    const QString exe = QString::fromStdString(IncludeBackslash(exeFolder));
    // Either shipped file beside the program marks a build tree, and the program folder is
    // returned with its ending added.
    if (QFileInfo::exists(exe + QStringLiteral("QRT1_Main.sgp")) ||
        QFileInfo::exists(exe + QStringLiteral("QRT1_Main.hlp")))
        return IncludeBackslash(exeFolder);
    // QRT_SHARE_FROM_BIN is the installed data folder relative to the
    // installed programs, "../share/qrt1" in the standard layout.
    const QString installed = QDir::cleanPath(exe + QStringLiteral(QRT_SHARE_FROM_BIN));
    // Only a folder that exists counts; otherwise the program's own folder is returned.
    if (QFileInfo(installed).isDir())
        return WithSlash(installed);
    return IncludeBackslash(exeFolder);
}

std::string GetDocumentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation gives an empty text when the platform names no documents folder.
    if (!docs.isEmpty())
        return WithSlash(docs);
    return WithSlash(QDir::homePath()) + "Eigene Dateien/";
}

std::string GetMakerDataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a writable data location the pool goes below the program folder. For example,
    // "/opt/q/" gives "/opt/q/Data/"; GetExeFolder already ends in '/'.
    if (data.isEmpty())
        return GetExeFolder() + "Data/";
    return WithSlash(data) + AppMaker + "/";
}

void InitFolders()
{
    // The program folder is found once here and used for both the application folders and the
    // search for the shipped files.
    const std::string exe = GetExeFolder();
    InitAppFolders(exe, GetDocumentsFolder());
    SetShareFolder(FindShareFolder(exe));
}

void InitDataFolder()
{
    SetDataFolder(GetMakerDataFolder(), DataSubFolder);
}

void InitFoldersForTest(const std::string &root)
{
    // Only Root/exe is created here; whether the docs and data folders exist is left to the Init
    // and Set calls.
    const std::string base = IncludeBackslash(root);
    QDir().mkpath(QString::fromStdString(base + "exe"));
    InitAppFolders(base + "exe/", base + "docs/");
    SetDataFolder(base + "data/" + AppMaker + "/", DataSubFolder);
}
