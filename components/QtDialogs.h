// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs in this program: the file dialogs and the printer dialog
// come from Qt, not from the program. Here they get Qt's German texts
// whatever language the user's session speaks, and Qt is kept from writing
// a settings file of its own, because the program keeps no settings between
// runs.
#pragma once

#include <QString>

class QFileDialog;

// Loads Qt's German translations (qtbase_de from Qt's translations folder)
// and makes German (Germany) the default locale, so that Qt's dialogs speak
// German under any LANG. Returns false when the translations are not
// installed (Debian package qt6-translations-l10n); Qt's dialogs then stay
// English and nothing else changes. Needs the application object.
bool InstallGermanQtTexts();

// Qt's file dialog stores its history, the last folder and its column widths
// in Qt's own user settings file (~/.config/QtProject.conf) when it is
// destroyed. Qt's user settings are pointed at a place where no file can be
// made, so nothing is written and nothing of another program's history is
// read. Call before the first dialog.
void KeepQtSettingsUnwritten();

// Both of the above, at the start of the program and of its GUI tests.
void PrepareQtDialogs();

// A file dialog of Qt's own widgets (never the desktop's dialog, which
// follows the desktop's language and records the file among the recently
// used documents) with German labels, Accept as the text of its accept
// button, and columns that fit: name and date, the date wide enough for a
// German date and time.
void PrepareFileDialog(QFileDialog &dialog, const QString &accept);
