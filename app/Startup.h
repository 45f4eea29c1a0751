// SPDX-License-Identifier: GPL-3.0-or-later
// What the program qrt1 does before and right after its window appears: its
// command line (an optional puzzle file, --help, --version), the program
// icon, and the start-up report that the install tests read.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class TFrmMain;

// The name under which the desktop knows the program: desktop entry,
// AppStream component and icon.
inline const QString DesktopId = QStringLiteral("de.kvell.qrt1");

// The application's name, which is also the class of its windows (WM_CLASS
// on X11) and the desktop entry's StartupWMClass: without a version, so
// that a launcher pinned to the task bar still finds the program after an
// update.
inline const QString WindowClass = QStringLiteral("Kvell's Sudoku-Generator");

// The outcome of the command line.
struct TStartArgs {
    // Set when the program ends here: help or version shown (0) or a usage
    // error (2). The texts have been written to Out or Err.
    std::optional<int> ExitCode;
    // The puzzle file to open at start; empty for none.
    QString File;
};

// The German help text of qrt1 --help.
QString StartHelpText();
// "qrt1 1.01".
QString StartVersionText();
// Parses Arguments (the first is the program), as given to the program,
// before QApplication has taken its own options; help, version and usage
// errors are written to Out and Err. Needs no application object.
TStartArgs ParseStartArgs(const QStringList &arguments, QString &out, QString &err);

// The name of the start file as the system spells it: the bytes of the
// argument in Argv (the first is the program) from which File was decoded.
// A name that is no valid text in the system's encoding (a Latin-1 name
// under UTF-8) cannot come back unchanged from its decoded form, so it is
// taken from the command line itself. The last matching argument wins (the
// file follows the options); when none matches, File encoded as a file name.
std::string StartFileName(int argc, const char *const *argv, const QString &file);

// The program icon drawn at Size × Size pixels.
QImage ProgramIconImage(int size);
// The program icon in the sizes a desktop asks for (needs a QGuiApplication).
QIcon ProgramIcon();

// After start-up, when QRT1_STARTUP_REPORT names a file: writes what the
// program found and what is on the board there (lines "key=value") and
// returns true; the caller then ends the program. For the install tests.
bool WriteStartupReport(const TFrmMain &frmMain);
