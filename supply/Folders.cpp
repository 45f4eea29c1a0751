// Platform folders of the program, found with QStandardPaths.
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{

std::string WithSlash(const QString &path)
{
    return IncludeBackslash(QDir::fromNativeSeparators(path).toStdString());
}

} // namespace

std::string GetExeFolder()
{
    if (QCoreApplication::instance())
        return WithSlash(QCoreApplication::applicationDirPath());
    // Tools without an application object: the kernel knows the program file.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString path = self.canonicalPath();
    return path.isEmpty() ? WithSlash(QDir::currentPath()) : WithSlash(path);
}

std::string GetDocumentsFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty())
        return WithSlash(docs);
    return WithSlash(QDir::homePath()) + "Eigene Dateien/";
}

std::string GetMakerDataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return GetExeFolder() + "Data/";
    return WithSlash(data) + AppMaker + "/";
}

void InitFolders()
{
    InitAppFolders(GetExeFolder(), GetDocumentsFolder());
}

void InitDataFolder()
{
    SetDataFolder(GetMakerDataFolder(), DataSubFolder);
}

void InitFoldersForTest(const std::string &root)
{
    const std::string base = IncludeBackslash(root);
    QDir().mkpath(QString::fromStdString(base + "exe"));
    InitAppFolders(base + "exe/", base + "docs/");
    SetDataFolder(base + "data/" + AppMaker + "/", DataSubFolder);
}
