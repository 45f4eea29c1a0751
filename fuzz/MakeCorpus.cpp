// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpus of the fuzz targets with the program's own writers:
// puzzle files as "Speichern" saves them (classic and the other kinds), puzzle texts as the pool stocks
// them, and pool files as the pool saves them. Fixed random seed, so the
// corpus is the same on every run.
//
// Usage: qrt_fuzz_make_corpus FOLDER  (makes FOLDER/puzzle_file,
// FOLDER/puzzle_text and FOLDER/pool_file)
#include "PoolFile.h"
#include "Random.h"
#include "SudokuFeld.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace
{

void Write(const fs::path &file, const std::string &bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A generated puzzle of that kind, partly played, with notes.
TSudokuFeld PlayedPuzzle(TSizeIndex size, int level)
{
    TSudokuFeld doc(size);
    doc.Generate(GivenCounts[size][level]);
    for (int x = 0; x < doc.FSize; x += 2)
        if (!doc.IsGiven(x, x))
            doc.SetValue(x, x, doc.GetSolutionValue(x, x));
    doc.ToggleNote(0, doc.FSize - 1, 1);
    doc.ToggleNote(doc.FSize - 1, 0, doc.FSize);
    return doc;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "Aufruf: qrt_fuzz_make_corpus ORDNER\n";
        return 1;
    }
    const fs::path root(argv[1]);
    for (const char *target : {"puzzle_file", "puzzle_text", "pool_file"})
        fs::create_directories(root / target);
    SetRandomSeed(20061216);

    TPoolQueues pool;
    for (int s = 0; s < SizeCount; ++s) {
        const auto size = TSizeIndex(s);
        const std::string name = std::to_string(SizeOf(size));

        // Puzzle files: a played puzzle and an empty document of each size.
        PlayedPuzzle(size, 2).SaveToFile((root / "puzzle_file" / (name + "-played.qrt")).string());
        TSudokuFeld(size).SaveToFile((root / "puzzle_file" / (name + "-empty.qrt")).string());

        for (int level = 0; level < LevelCount; ++level) {
            TSudokuFeld doc(size);
            doc.Generate(GivenCounts[size][level]);
            const std::string text = doc.GetAsText();
            // Puzzle texts: the size byte, then the text as the pool keeps it.
            if (level == 0 || level == LevelCount - 1)
                Write(root / "puzzle_text" / (name + "-" + std::to_string(level) + ".txt"),
                      std::string(1, char(s)) + text);
            pool[std::size_t(s * LevelCount + level)].push_back(text);
        }
    }
    // Pool files: one puzzle of every kind, an empty pool, and one with the
    // long and the UTF-8 string forms.
    Write(root / "pool_file" / "one-of-every-kind.sgp", EncodePool(pool).toStdString());
    Write(root / "pool_file" / "empty.sgp", EncodePool(TPoolQueues{}).toStdString());
    TPoolQueues odd;
    odd[3] = {std::string(300, '_'), "\xC4pfel", ""};
    Write(root / "pool_file" / "string-forms.sgp", EncodePool(odd).toStdString());
    // Puzzle files of the other kinds: an X-Sudoku and a Puzzle-Sudoku with
    // its blocks, each partly played.
    for (const TVariant variant : {TVariant::X, TVariant::Jigsaw}) {
        TSudokuFeld doc(0);
        doc.GenerateVariantByTechnique(variant, 2);
        doc.SetValue(4, 4, doc.GetSolutionValue(4, 4));
        doc.ToggleNote(0, 8, 3);
        doc.SaveToFile((root / "puzzle_file" /
                        (variant == TVariant::X ? "9-x-played.qrt" : "9-jigsaw-played.qrt"))
                           .string());
    }
    return 0;
}
