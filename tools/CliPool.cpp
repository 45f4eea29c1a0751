// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-cli commands on the pool file: pool-read, pool, make-seed.
#include "CliCommands.h"
#include "FileAccess.h"
#include "Folders.h"
#include "PoolFile.h"
#include "Random.h"
#include "SudokuFeld.h"
#include "SudokuPool.h"
#include "VariantSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace
{

// An entry as one line of UTF-8 text: 8-bit characters are Latin-1, control
// characters would break the line and become '?'.
std::string EntryLine(const std::string &entry)
{
    std::string safe = entry;
    for (char &c : safe)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return QString::fromLatin1(safe.data(), qsizetype(safe.size())).toStdString();
}

// Width of a text in characters, for the table.
int TextWidth(const std::string &text)
{
    return int(QString::fromStdString(text).size());
}

std::string PadRight(const std::string &text, int width)
{
    return text + std::string(std::size_t(std::max(0, width - TextWidth(text))), ' ');
}

std::string PadLeft(const std::string &text, int width)
{
    return std::string(std::size_t(std::max(0, width - TextWidth(text))), ' ') + text;
}

// pool-read FILE: "ok" or "readerror", then "<index> <count>" for each queue
// followed by its entries. The reason of a read error goes to stderr.
int CmdPoolRead(const TCliArgs &args)
{
    if (args.size() != 1)
        throw ECliUsage{"Falsche Zahl von Argumenten"};
    TPoolQueues queues;
    // The name as given, byte for byte: it need not be UTF-8.
    const TPoolRead result = ReadPoolFromFile(args[0], queues);
    const bool ok = result == TPoolRead::Ok;
    if (!ok)
        std::cerr << "Fehler: " << PoolReadProblem(result).toStdString() << "\n";
    std::cout << (ok ? "ok" : "readerror") << "\n";
    for (int q = 0; q < PoolKindCount; ++q) {
        std::cout << q << " " << queues[q].size() << "\n";
        for (const auto &entry : queues[q])
            std::cout << EntryLine(entry) << "\n";
    }
    return ok ? 0 : 1;
}

// pool: the counts of the user's pool file, sizes down, levels across.
int CmdPool(const TCliArgs &args)
{
    if (!args.empty())
        throw ECliUsage{"Keine Argumente erwartet"};
    InitDataFolder();
    const QString fileName = TSudokuPool::PoolFilePath();
    std::cout << "Sudoku-Vorrat: " << fileName.toStdString() << "\n";
    if (!QFile::exists(fileName)) {
        std::cout << "Die Vorratsdatei gibt es noch nicht.\n";
        return 1;
    }
    TPoolQueues queues;
    const TPoolRead result = ReadPoolFromFile(QFile::encodeName(fileName).toStdString(), queues);
    const bool ok = result == TPoolRead::Ok;

    int first = 0;
    for (const auto &name : SizeNames)
        first = std::max(first, TextWidth(name));
    std::cout << "\n" << PadRight("", first);
    for (const auto &level : LevelNames)
        std::cout << "  " << level;
    std::cout << "  Summe\n";
    long long total = 0;
    for (int s = 0; s < SizeCount; ++s) {
        std::cout << PadRight(SizeNames[std::size_t(s)], first);
        long long row = 0;
        for (int l = 0; l < LevelCount; ++l) {
            const auto count = queues[std::size_t(s * LevelCount + l)].size();
            row += static_cast<long long>(count);
            std::cout << "  " << PadLeft(std::to_string(count), TextWidth(LevelNames[l]));
        }
        std::cout << "  " << PadLeft(std::to_string(row), 5) << "\n";
        total += row;
    }
    std::cout << "\nInsgesamt " << total << " Sudokus.\n";
    if (!ok) {
        std::cout << PoolReadProblem(result).toStdString() << "\n";
        return 1;
    }
    return 0;
}

// make-seed OUT [--per-kind K] [--seed S] [--unique | --variant
// x|jigsaw|killer]: a pool file with K generated puzzles of every kind,
// written exactly as the pool writes it; with --unique, puzzles with exactly
// one solution for the unique pool; with --variant, X-Sudokus,
// Puzzle-Sudokus or Killer-Sudokus for their pools.
int CmdMakeSeed(const TCliArgs &args)
{
    TCliOptions options;
    options.Value("per-kind");
    options.Value("seed");
    options.Flag("unique");
    options.Value("variant");
    options.Parse(args, 0, 1);
    if (options.Positional().empty())
        throw ECliUsage{"Die Ausgabedatei fehlt"};
    const std::string out = options.Positional()[0];
    long long perKind = 10;
    long long seed = 1;
    const TPoolFlavour *flavour = options.IsSet("unique") ? &UniquePoolFlavour : &PlainPoolFlavour;
    if (options.IsSet("variant")) {
        const std::string variant = options.Text("variant");
        if (variant == "x")
            flavour = &XPoolFlavour;
        else if (variant == "jigsaw")
            flavour = &JigsawPoolFlavour;
        else if (variant == "killer")
            flavour = &KillerPoolFlavour;
        else
            throw ECliUsage{"--variant muss x, jigsaw oder killer sein"};
        if (options.IsSet("unique"))
            throw ECliUsage{"--unique und --variant schließen einander aus"};
    }
    if (options.IsSet("per-kind"))
        perKind = ParseCliNumber(options.Text("per-kind"), "--per-kind");
    if (options.IsSet("seed"))
        seed = ParseCliNumber(options.Text("seed"), "--seed");
    if (perKind < 0 || perKind > PoolSeedMaxPerKind)
        throw ECliUsage{"--per-kind muss zwischen 0 und " + std::to_string(PoolSeedMaxPerKind) +
                        " liegen"};

    SetRandomSeed(static_cast<std::uint64_t>(seed));
    TPoolQueues queues;
    for (int s = 0; s < SizeCount; ++s)
        for (int l = 0; l < LevelCount; ++l) {
            auto &queue = queues[std::size_t(s * LevelCount + l)];
            // A generation by technique that misses its level within its
            // budget is not stocked; a kind that misses again and again
            // ends the run instead of running for ever.
            long long misses = 0;
            while (static_cast<long long>(queue.size()) < perKind) {
                TSudokuFeld document{TSizeIndex(s)};
                if (flavour->Generate(document, l) == srSolved)
                    queue.push_back(flavour->Variant == TVariant::Classic ? document.GetAsText()
                                                                          : VariantEntry(document));
                else if (++misses > 10 + perKind) {
                    std::cerr << "Fehler: Sudokus der Art " << SizeNames[std::size_t(s)] << ", "
                              << LevelNames[std::size_t(l)] << " konnten nicht erzeugt werden.\n";
                    return 1;
                }
            }
        }

    // Through a temporary file renamed over the target, so that an
    // interrupted run leaves the previous file whole. The name is used as
    // given, byte for byte.
    const QByteArray image = EncodePool(queues);
    if (!WriteFileReplacing(out, std::string_view(image.constData(), std::size_t(image.size())))) {
        std::cerr << "Fehler: \"" << out << "\" konnte nicht geschrieben werden.\n";
        return 1;
    }
    // Earlier versions wrote "OUT.tmp"; a run killed then left it behind.
    std::error_code ignored;
    const std::filesystem::path oldTemporary = out + ".tmp";
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(oldTemporary, ignored)))
        std::filesystem::remove(oldTemporary, ignored);
    return 0;
}

const TCliRegistrar registrars[] = {
    TCliRegistrar({"pool-read", "pool-read FILE", CmdPoolRead,
                   "Liest eine Vorratsdatei und gibt \"ok\" oder \"readerror\" aus, dann für jede\n"
                   "der fünfzehn Warteschlangen \"Nummer Anzahl\" und ihre Einträge.\n"
                   "Rückgabewert 1, wenn die Datei nicht bis zum Ende gelesen werden konnte."}),
    TCliRegistrar({"pool", "pool", CmdPool,
                   "Zeigt, wie viele Sudokus jeder Größe und Stufe im Sudoku-Vorrat des\n"
                   "Benutzers liegen. Rückgabewert 1, wenn es die Vorratsdatei nicht gibt oder\n"
                   "sie beschädigt ist."}),
    TCliRegistrar(
        {"make-seed",
         "make-seed OUT [--per-kind K] [--seed S] [--unique | --variant x|jigsaw|killer]",
         CmdMakeSeed,
         "Schreibt eine Vorratsdatei OUT mit K erzeugten Sudokus jeder Art, so wie der\n"
         "Vorrat sie schreibt (der Grundvorrat des Programms entsteht so).\n"
         "\n"
         "  --per-kind K  0 bis " +
             std::to_string(PoolSeedMaxPerKind) +
             " Sudokus je Art (sonst 10)\n"
             "  --seed S      Startwert des Zufalls (sonst 1)\n"
             "  --unique      Sudokus mit genau einer Lösung, für den Vorrat eindeutig\n"
             "                lösbarer Sudokus\n"
             "  --variant V   X-Sudokus (x), Puzzle-Sudokus (jigsaw) oder Killer-Sudokus\n"
             "                (killer), für deren Vorrat"}),
};

} // namespace
