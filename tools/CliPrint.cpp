// qrt1-cli print: the print job of the print dialog on the PDF printer,
// without a window. Pool puzzles are taken from the user's pool (the pool
// file is written back at the end), every printed puzzle is stored under its
// ID in the printed-puzzles folder, and the IDs are listed on stdout. With
// --unique they come from the pool of puzzles with exactly one solution.
#include "CliCommands.h"

#include "PrintJob.h"
#include "SudokuPool.h"

#include "Folders.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <iostream>
#include <memory>

namespace
{

struct TPrintArgs {
    TPrintOptions Options;
    bool SizeGiven = false;
    QString Out;
    std::string CurrentFile;
};

TSizeIndex ParseSize(const std::string &text)
{
    const long long v = ParseCliNumber(text, "--size");
    switch (v) {
    case 0:
    case 9:
        return 0;
    case 1:
    case 12:
        return 1;
    case 2:
    case 16:
        return 2;
    default:
        throw ECliUsage{"--size erwartet 0, 1, 2 (oder 9, 12, 16), nicht \"" + text + "\""};
    }
}

TPrintArgs ParsePrintArgs(const TCliArgs &args)
{
    TPrintArgs result;
    auto value = [&](size_t &i) -> const std::string & {
        if (i + 1 >= args.size())
            throw ECliUsage{args[i] + " ohne Wert"};
        return args[++i];
    };
    bool perPageGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--per-page") {
            const long long n = ParseCliNumber(value(i), "--per-page");
            if (n != 1 && n != 2 && n != 4)
                throw ECliUsage{"--per-page erwartet 1, 2 oder 4"};
            result.Options.PerPage = static_cast<int>(n);
            perPageGiven = true;
        } else if (a == "--size") {
            result.Options.SizeIndex = ParseSize(value(i));
            result.SizeGiven = true;
        } else if (a == "--level") {
            const long long l = ParseCliNumber(value(i), "--level");
            if (l < 0 || l >= LevelCount)
                throw ECliUsage{"--level erwartet 0 bis 4"};
            result.Options.Level = static_cast<int>(l);
        } else if (a == "--current") {
            result.CurrentFile = value(i);
        } else if (a == "--solutions") {
            result.Options.Solutions = true;
        } else if (a == "--letters") {
            result.Options.Letters = true;
        } else if (a == "--unique") {
            result.Options.Unique = true;
        } else if (a == "--out") {
            result.Out = QString::fromStdString(value(i));
        } else {
            throw ECliUsage{"Unbekannte Angabe: " + a};
        }
    }
    if (!perPageGiven)
        throw ECliUsage{"--per-page fehlt"};
    if (result.Out.isEmpty())
        throw ECliUsage{"--out fehlt"};
    return result;
}

int PrintCommand(const TCliArgs &args)
{
    TPrintArgs a = ParsePrintArgs(args);

    // Fonts and the PDF writer need a GUI application; no screen is needed.
    static int argc = 1;
    static char name[] = "qrt1-cli";
    static char *argv[] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }

    InitFolders();
    std::unique_ptr<TSudokuFeld> current;
    if (!a.CurrentFile.empty()) {
        current = std::make_unique<TSudokuFeld>(0);
        if (!current->LoadFromFile(a.CurrentFile)) {
            std::cerr << "Fehler: Die Datei \"" << a.CurrentFile
                      << "\" ist keine lesbare Sudoku-Datei.\n";
            return 1;
        }
        if (a.SizeGiven && a.Options.SizeIndex != current->FSizeIndex)
            std::cerr << "Hinweis: Die Sudokus aus dem Vorrat haben die Größe des Sudokus aus "
                         "--current.\n";
        a.Options.Current = current.get();
    }

    InitDataFolder();
    // --unique: puzzles with exactly one solution, from their own pool.
    TSudokuPool pool{a.Options.Unique ? UniquePoolFlavour : PlainPoolFlavour};
    TTakeForPrint take = [&pool](TSizeIndex size, int level) {
        return pool.TakeForPrint(size, level);
    };

    // Only the built-in PDF printer: no system printer is asked.
    TPrinter printer(TPrinterSystem{});
    const QString out = QFileInfo(a.Out).absoluteFilePath();
    const TPdfFiles files{out, SolutionsFileName(out)};
    const std::vector<std::string> ids = RunPrintJob(printer, a.Options, take, &files);

    std::cout << "Gedruckt: " << out.toStdString() << "\n";
    if (a.Options.Solutions)
        std::cout << "Lösungen: " << files.Solutions.toStdString() << "\n";
    for (const std::string &id : ids)
        std::cout << "Sudoku-ID: " << id << "\n";
    return 0;
}

const TCliRegistrar PrintRegistrar{
    {"print",
     "print --per-page 1|2|4 [--size S] [--level L] [--current FILE.qrt] [--solutions] "
     "[--letters] [--unique] --out FILE.pdf",
     PrintCommand}};

} // namespace
