// SPDX-License-Identifier: GPL-3.0-or-later
// The program folders on this platform, from the environment or a test root.
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Sets an environment variable for one test and puts the old value back.
class TEnvVar
{
  public:
    // Records whether the variable was set and its old value before changing it, so the destructor
    // can restore either state. A null value unsets the variable; an empty one would set it to "".
    TEnvVar(const char *name, const QByteArray &value)
        : FName(name), FHad(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~TEnvVar()
    {
        // FHad tells an unset variable apart from one that was set to an empty value, which FOld
        // alone would not.
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object.
    const char *FName;
    bool FHad;
    QByteArray FOld;
};

} // namespace

TEST(Folders, FollowHomeAndXdgDataHome)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const std::string root = home.path().toStdString();
    {
        TEnvVar h("HOME", home.path().toLocal8Bit());
        // With both XDG variables unset, every folder below derives from HOME alone.
        TEnvVar x("XDG_DATA_HOME", QByteArray());
        TEnvVar c("XDG_CONFIG_HOME", QByteArray());
        // With HOME at /tmp/h, for example, the maker folder is expected as
        // /tmp/h/.local/share/K+T Kvell/ with a trailing slash.
        EXPECT_EQ(GetMakerDataFolder(), root + "/.local/share/K+T Kvell/");
        EXPECT_EQ(GetDocumentsFolder(), root + "/Documents/");

        InitFolders();
        InitDataFolder();
        const TAppFolders &f = AppFolders();
        EXPECT_EQ(f.DataFolder, root + "/.local/share/K+T Kvell/QTR/");
        EXPECT_EQ(f.SudokusFolder, root + "/Documents/Sudokus/");
        EXPECT_EQ(f.PrintedFolder, root + "/Documents/Sudokus/Gedruckte/");
        // The printed folder must exist on disk after the two init calls, not just be named.
        EXPECT_TRUE(QDir(QString::fromStdString(f.PrintedFolder)).exists());
        EXPECT_EQ(f.ExeFolder,
                  QDir(QCoreApplication::applicationDirPath()).path().toStdString() + "/");
    }
    {
        // Here HOME is back to its old value, yet the expected path depends only on the XDG
        // folder.
        TEnvVar x("XDG_DATA_HOME", (home.path() + "/xdg").toLocal8Bit());
        EXPECT_EQ(GetMakerDataFolder(), root + "/xdg/K+T Kvell/");
    }
}

TEST(Folders, TestRootHoldsEveryFolder)
{
    QTemporaryDir root;
    // The test root replaces the environment, and each folder is a fixed subfolder of it: exe/,
    // docs/ and data/.
    InitFoldersForTest(root.path().toStdString());
    const std::string base = root.path().toStdString() + "/";
    const TAppFolders &f = AppFolders();
    EXPECT_EQ(f.ExeFolder, base + "exe/");
    EXPECT_EQ(f.DocumentsFolder, base + "docs/");
    EXPECT_EQ(f.PrintedFolder, base + "docs/Sudokus/Gedruckte/");
    EXPECT_EQ(f.DataFolder, base + "data/K+T Kvell/QTR/");
    EXPECT_TRUE(QDir(QString::fromStdString(f.PrintedFolder)).exists());
}

// The shipped files lie next to the program in the build tree and in
// <prefix>/share/qrt1/ when installed.
TEST(Folders, ShareFolderFollowsTheLayout)
{
    QTemporaryDir root;
    const QString base = root.path();
    const std::string bin = base.toStdString() + "/usr/bin/";
    QDir().mkpath(base + "/usr/bin");
    // Without a share/qrt1 folder beside bin, the program's own folder is returned unchanged.
    EXPECT_EQ(FindShareFolder(bin), bin) << "nothing installed";

    QDir().mkpath(base + "/usr/share/qrt1");
    EXPECT_EQ(FindShareFolder(bin), base.toStdString() + "/usr/share/qrt1/");
    // A bin path without a trailing slash still yields a result that ends in one.
    EXPECT_EQ(FindShareFolder(base.toStdString() + "/usr/bin"),
              base.toStdString() + "/usr/share/qrt1/");

    // A build tree keeps them beside the program, even with a share folder.
    for (const char *name : {"QRT1_Main.sgp", "QRT1_Main.hlp"}) {
        // Each of the two files alone marks a build tree. It is removed before the next name, so
        // both are tested one at a time.
        QFile file(base + "/usr/bin/" + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        EXPECT_EQ(FindShareFolder(bin), bin) << name;
        file.remove();
    }

    InitFoldersForTest(base.toStdString());
    // The test root has no share folder, so ShareFolder falls back to ExeFolder.
    EXPECT_EQ(AppFolders().ShareFolder, AppFolders().ExeFolder);
}
