// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-cli print: the print job of the print dialog on the PDF printer,
// without a window. Pool puzzles are taken from the user's pool (the pool
// file is written back at the end), every printed puzzle is stored under its
// ID in the printed-puzzles folder, and the IDs are listed on stdout. With
// --unique they come from the pool of puzzles with exactly one solution, with
// --variant x|jigsaw|killer from the pool of X-Sudokus, Puzzle-Sudokus or
// Killer-Sudokus.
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
    TVariant Variant = TVariant::Classic;
};

TSizeIndex ParseSize(const std::string &text)
{
    const int size = CliSizeIndex(ParseCliNumber(text, "--size"));
    if (size < 0)
        throw ECliUsage{"--size erwartet 0, 1, 2 (oder 9, 12, 16), nicht \"" + text + "\""};
    return static_cast<TSizeIndex>(size);
}

TPrintArgs ParsePrintArgs(const TCliArgs &args)
{
    TCliOptions options;
    for (const char *name : {"per-page", "size", "level", "current", "out", "variant"})
        options.Value(name);
    options.Flag("solutions");
    options.Flag("letters");
    options.Flag("unique");
    options.Parse(args, 0, 0);

    TPrintArgs result;
    if (!options.IsSet("per-page"))
        throw ECliUsage{"--per-page fehlt"};
    const long long n = ParseCliNumber(options.Text("per-page"), "--per-page");
    if (n != 1 && n != 2 && n != 4)
        throw ECliUsage{"--per-page erwartet 1, 2 oder 4"};
    result.Options.PerPage = static_cast<int>(n);
    if (options.IsSet("size")) {
        result.Options.SizeIndex = ParseSize(options.Text("size"));
        result.SizeGiven = true;
    }
    if (options.IsSet("level")) {
        const long long l = ParseCliNumber(options.Text("level"), "--level");
        if (l < 0 || l >= LevelCount)
            throw ECliUsage{"--level erwartet 0 bis 4"};
        result.Options.Level = static_cast<int>(l);
    }
    if (options.IsSet("current"))
        result.CurrentFile = options.Text("current");
    result.Options.Solutions = options.IsSet("solutions");
    result.Options.Letters = options.IsSet("letters");
    result.Options.Unique = options.IsSet("unique");
    if (options.IsSet("variant")) {
        const std::string variant = options.Text("variant");
        if (variant == "x")
            result.Variant = TVariant::X;
        else if (variant == "jigsaw")
            result.Variant = TVariant::Jigsaw;
        else if (variant == "killer")
            result.Variant = TVariant::Killer;
        else if (variant != "classic")
            throw ECliUsage{"--variant erwartet x, jigsaw oder killer, nicht \"" + variant + "\""};
        // A variant has one solution: its squares say their level.
        if (result.Variant != TVariant::Classic)
            result.Options.Unique = true;
    }
    result.Out = QString::fromStdString(options.Text("out"));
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
    // --unique: puzzles with exactly one solution, from their own pool; a
    // variant from the pool of its kind.
    const TPoolFlavour *variantFlavour = VariantPoolFlavour(a.Variant);
    TSudokuPool pool{variantFlavour     ? *variantFlavour
                     : a.Options.Unique ? UniquePoolFlavour
                                        : PlainPoolFlavour};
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
     "[--letters] [--unique] [--variant x|jigsaw|killer] --out FILE.pdf",
     PrintCommand,
     "Druckt Sudokus aus dem Vorrat des Benutzers in eine PDF-Datei, so wie der\n"
     "Druckdialog es tut; jedes gedruckte Sudoku wird unter seiner Kennung gespeichert,\n"
     "die Kennungen stehen in der Ausgabe.\n"
     "\n"
     "  --per-page N        1, 2 oder 4 Sudokus je Seite\n"
     "  --size S            Größe 0 oder 9, 1 oder 12, 2 oder 16 (sonst 9 × 9)\n"
     "  --level L           Stufe 0 bis 4\n"
     "  --current FILE.qrt  dieses Sudoku zuerst drucken\n"
     "  --solutions         dazu eine Datei mit den Lösungen\n"
     "  --letters           Buchstaben statt Ziffern\n"
     "  --unique            Sudokus mit genau einer Lösung (eindeutig lösbar)\n"
     "  --variant x|jigsaw|killer\n"
     "                      X-Sudokus (auch die Diagonalen), Puzzle-Sudokus\n"
     "                      (unregelmäßige Blöcke) oder Killer-Sudokus (Käfige mit\n"
     "                      Summen), stets eindeutig lösbar\n"
     "  --out FILE.pdf      die PDF-Datei"}};

} // namespace
