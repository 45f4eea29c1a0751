// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, icon and start-up report.
#include "Startup.h"

#include "AppInfo.h"
#include "FileAccess.h"
#include "Main.h"
#include "PoolFile.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace
{

const QString IconResource = QStringLiteral(":/qrt1/qrt1.svg");

// An option's name as it is written: "-x", "--name".
QString OptionText(const QString &name)
{
    // Qt reports unknown option names without their dashes; one letter gets one dash and longer
    // names get two, so "x" becomes "-x" and "bogus" becomes "--bogus".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

QString StartHelpText()
{
    return QStringLiteral(
        "Aufruf: qrt1 [OPTION] [DATEI.qrt]\n"
        "\n"
        "Kvell`s Sudoku-Generator: Sudokus in 9 × 9, 12 × 12 und 16 × 16 erzeugen,\n"
        "spielen, speichern und drucken.\n"
        "\n"
        "Argument:\n"
        "  DATEI.qrt      ein gespeichertes Sudoku, das gleich beim Start geladen wird\n"
        "\n"
        "Optionen:\n"
        "  -h, --help     diese Hilfe anzeigen\n"
        "  -v, --version  die Versionsnummer anzeigen\n");
}

QString StartVersionText()
{
    return QStringLiteral("qrt1 %1\n").arg(QString::fromStdString(AppVersion));
}

TStartArgs ParseStartArgs(const QStringList &arguments, QString &out, QString &err)
{
    // parse() is used rather than process(), so the parser neither prints nor exits on its own and
    // needs no application object; every outcome is decided below.
    QCommandLineParser parser;
    // "-platform offscreen" and the like: Qt's own options, one dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("diese Hilfe anzeigen"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("die Versionsnummer anzeigen"));
    parser.addOption(help);
    parser.addOption(version);
    // The options that QApplication takes for itself are accepted here, so
    // that the line is checked before there is a window system to ask.
    for (const char *name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "geometry", "qwindowicon", "icon", "qwindowtitle", "title", "display", "name", "style",
          "stylesheet", "session", "qmljsdebugger"}) {
        // These Qt options take a value, so in "-platform offscreen a.qrt" the word "offscreen" is
        // consumed here and only "a.qrt" is left as the positional file.
        QCommandLineOption qt(QString::fromLatin1(name), QString(), QStringLiteral("WERT"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    // These Qt options are plain switches with no value.
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    parser.addPositionalArgument(QStringLiteral("DATEI.qrt"), QStringLiteral("ein Sudoku"));

    TStartArgs result;
    // A failed parse still records the options it did recognise, so help and version below are
    // seen even on a line with an unknown option, for example "--bogus --help".
    const bool parsed = parser.parse(arguments);
    // Help and version win over everything else on the line.
    if (parser.isSet(help)) {
        out += StartHelpText();
        result.ExitCode = 0;
        return result;
    }
    if (parser.isSet(version)) {
        out += StartVersionText();
        result.ExitCode = 0;
        return result;
    }
    QString problem;
    // A failure with no unknown option means a known option is missing its value, as in "a.qrt
    // -style" where nothing follows -style.
    if (!parsed)
        problem = parser.unknownOptionNames().isEmpty()
                      ? QStringLiteral("Zu dieser Option fehlt ihr Wert.")
                      : QStringLiteral("Unbekannte Option: %1")
                            .arg(OptionText(parser.unknownOptionNames().constFirst()));
    else if (parser.positionalArguments().size() > 1)
        problem = QStringLiteral("Nur eine Sudoku-Datei kann geöffnet werden.");
    // Usage errors end with exit code 2 and write only to err, leaving out empty.
    if (!problem.isEmpty()) {
        err += QStringLiteral("qrt1: %1\nMehr mit: qrt1 --help\n").arg(problem);
        result.ExitCode = 2;
        return result;
    }
    // At most one positional argument can reach this point; with none, File stays empty and no
    // puzzle is opened at start.
    if (!parser.positionalArguments().isEmpty())
        result.File = parser.positionalArguments().constFirst();
    return result;
}

std::string StartFileName(int argc, const char *const *argv, const QString &file)
{
    // The search stops before argv[0], the program itself, and skips null entries. Each argument
    // is decoded with fromLocal8Bit, as main decoded it, and the raw bytes of the first match from
    // the end are returned.
    for (int i = argc - 1; i >= 1; --i)
        if (argv[i] && QString::fromLocal8Bit(argv[i]) == file)
            return std::string(argv[i]);
    // Example of the fallback: "/tmp/Rätsel.qrt" under a UTF-8 locale gives the bytes
    // "/tmp/R\xc3\xa4tsel.qrt".
    return QFile::encodeName(file).toStdString();
}

QImage ProgramIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The image starts fully transparent, so any pixel the SVG leaves undrawn keeps alpha 0, as in
    // the corners of the icon.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(IconResource);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The renderer scales the SVG to the whole image, so the one resource serves every size.
    renderer.render(&painter);
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    // One pixmap per size lets the desktop pick an exact size instead of scaling one image.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

bool WriteStartupReport(const TFrmMain &frmMain)
{
    const QString target = qEnvironmentVariable("QRT1_STARTUP_REPORT");
    // If the variable is unset or empty, no report is written and start-up goes on normally.
    if (target.isEmpty())
        return false;
    const TAppFolders &folders = AppFolders();
    const std::string share = folders.ShareFolder;
    auto exists = [](const std::string &path) {
        return QFileInfo::exists(QString::fromStdString(path)) ? "1" : "0";
    };
    const TSudokuFeld &doc = frmMain.Sudoku();
    std::string report;
    // The file names below are appended to share as they stand, with no separator added.
    report += "share=" + share + "\n";
    report += std::string("seed=") + exists(share + PoolSeedName) + "\n";
    report += std::string("help=") + exists(share + "QRT1_Main.hlp") + "\n";
    report += std::string("icon=") + (frmMain.windowIcon().isNull() ? "0" : "1") + "\n";
    report += "size=" + std::to_string(frmMain.SizeIndex()) + "\n";
    // The board's text form, which the tests compare with the text of the puzzle they saved.
    report += "current=" + doc.GetAsText() + "\n";
    report += std::string("modified=") + (frmMain.Modified() ? "1" : "0") + "\n";
    // Through the checked writer: a report cut short on a full disk is no
    // report (the old one, if any, stays).
    WriteFileReplacing(QFile::encodeName(target).toStdString(), report);
    // True means only that a report was asked for; main then ends the event loop.
    return true;
}
