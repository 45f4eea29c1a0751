// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs as the program prepares them (the test main does what the
// program's start does): German texts under any LANG, no settings file of
// Qt's, and the file dialog's columns.
#include "QtDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace
{
bool GermanTranslationsInstalled()
{
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                             QStringLiteral("/qtbase_de.qm"));
}
} // namespace

TEST(QtDialogs, FileDialogSpeaksGermanAndShowsNameAndDate)
{
    if (!GermanTranslationsInstalled())
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("eins.qrt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("Sudoku laden ..."), dir.path(),
                       QStringLiteral("Sudokus (*.qrt)"));
    PrepareFileDialog(dialog, QStringLiteral("Ö&ffnen"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(tree, nullptr);
    const QStringList expected{"Name", "Größe", "Typ", "Änderungsdatum"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(tree->model()->headerData(column, Qt::Horizontal).toString(), expected[column]);
    EXPECT_FALSE(tree->isColumnHidden(0));
    EXPECT_TRUE(tree->isColumnHidden(1));
    EXPECT_TRUE(tree->isColumnHidden(2));
    EXPECT_FALSE(tree->isColumnHidden(3));
    EXPECT_FALSE(dialog.findChild<QWidget *>(QStringLiteral("sidebar"))->isVisible());

    // The file-type label shows no ampersand; Cancel is Qt's own, translated.
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("fileTypeLabel"))->text(),
              QStringLiteral("Dateityp:"));
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("Abbrechen"));

    // The date column has the program's German date (the screenshot of
    // app/tools/xvfb-dialogs.sh shows it).
    EXPECT_NE(tree->itemDelegateForColumn(3), nullptr);
}

// A file dialog's life ends with Qt writing its history and columns to Qt's
// user settings; those point where no file or folder can be made.
TEST(QtDialogs, QtWritesNoSettingsFile)
{
    const QString conf = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    EXPECT_TRUE(conf.startsWith(QStringLiteral("/dev/null/"))) << conf.toStdString();
    {
        QFileDialog dialog(nullptr, QStringLiteral("Sudoku laden ..."), QDir::tempPath());
        PrepareFileDialog(dialog, QStringLiteral("Ö&ffnen"));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.setValue(QStringLiteral("Probe"), 1);
    settings.sync();
    EXPECT_EQ(settings.status(), QSettings::AccessError);
    EXPECT_FALSE(QFileInfo::exists(conf));
}
