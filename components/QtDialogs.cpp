// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs: German texts, no settings file of Qt's.
#include "QtDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStyledItemDelegate>
#include <QTranslator>
#include <QTreeView>

namespace
{

// Columns of the file dialog's detail view.
constexpr int NameColumn = 0;
constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
constexpr int DateColumn = 3;

// Qt writes the date column in the session's system locale ("16 Dec 2026
// 17:08:56" under LANG=C); the program writes German dates.
class TGermanDateDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const auto *model = qobject_cast<const QFileSystemModel *>(index.model()))
            option->text =
                QLocale(QLocale::German, QLocale::Germany)
                    .toString(model->lastModified(index), QStringLiteral("dd.MM.yyyy HH:mm"));
    }
};

} // namespace

bool InstallGermanQtTexts()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    // Loaded by name, not by the session's locale: the program is German.
    auto *translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void KeepQtSettingsUnwritten()
{
    // A folder below /dev/null can never be made, so every write of Qt's
    // user settings fails quietly before any file or folder is created.
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

void PrepareQtDialogs()
{
    KeepQtSettingsUnwritten();
    InstallGermanQtTexts();
}

void PrepareFileDialog(QFileDialog &dialog, const QString &accept)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Datei&name:"));
    // This label has no buddy in Qt's dialog: an ampersand would be shown.
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dialog.setViewMode(QFileDialog::Detail);

    // No places bar, as in the program's own description of its dialogs.
    if (auto *sidebar = dialog.findChild<QWidget *>(QStringLiteral("sidebar")))
        sidebar->hide();
    // Name and date only: every file here has the same type and about the
    // same size. The name takes the room the date leaves.
    if (auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        tree->setItemDelegateForColumn(DateColumn, new TGermanDateDelegate(tree));
        tree->setColumnHidden(SizeColumn, true);
        tree->setColumnHidden(TypeColumn, true);
        QHeaderView *header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
        header->setSectionResizeMode(DateColumn, QHeaderView::ResizeToContents);
    }
}
