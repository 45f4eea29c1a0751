// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the fuzz targets: a check that stops the run with a message, the
// puzzle documents the targets start from, and a private scratch folder.
#pragma once

#include "SudokuFeld.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

// A broken promise of the reader: libFuzzer records the input that caused it.
#define FUZZ_REQUIRE(condition)                                                                    \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition);                   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz
{

// A puzzle of each size with values in all three grids, some notes and an
// ID, so that "nothing changed" means something. Built without the random
// source, so every run starts from the same documents.
inline const TSudokuFeld &SampleDocument(TSizeIndex size)
{
    static const std::vector<TSudokuFeld> samples = [] {
        std::vector<TSudokuFeld> list;
        for (int s = 0; s < SizeCount; ++s) {
            TSudokuFeld d = TSudokuFeld::CreateFromText(TSizeIndex(s), "ABC");
            d.SetValue(3, 3, d.GetSolutionValue(3, 3));
            d.ToggleNote(1, 1, 1);
            d.ToggleNote(2, 3, d.FSize);
            d.FID = "FUZZ";
            list.push_back(d);
        }
        return list;
    }();
    return samples[size];
}

// Whether this input also goes through a real file. Files cost several
// system calls; one input in Every takes that way, chosen by its bytes so
// that a run is repeatable.
inline bool ThroughFile(const std::uint8_t *data, std::size_t size, unsigned every = 16)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash % every == 0;
}

// An input stream over bytes that stay where they are (no copy per read).
class TBytesBuf : public std::streambuf
{
  public:
    TBytesBuf(const char *data, std::size_t size)
    {
        char *begin = const_cast<char *>(data);
        setg(begin, begin, begin + size);
    }

  protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override
    {
        if (dir != std::ios_base::cur || off != 0)
            return pos_type(off_type(-1));
        return pos_type(gptr() - eback());
    }
};

// Same size, grids, notes and ID; cheaper than comparing file images.
inline bool SameDocument(const TSudokuFeld &a, const TSudokuFeld &b)
{
    if (a.FSizeIndex != b.FSizeIndex || a.FSize != b.FSize || a.FID != b.FID ||
        !a.Givens().SameValues(b.Givens()) || !a.Current().SameValues(b.Current()) ||
        !a.Solution().SameValues(b.Solution()))
        return false;
    for (int x = 0; x < a.FSize; ++x)
        for (int y = 0; y < a.FSize; ++y)
            if (a.GetNotes(x, y) != b.GetNotes(x, y))
                return false;
    return true;
}

// Size byte followed by the document stream: the puzzle file image.
inline std::string FileImage(const TSudokuFeld &doc)
{
    std::ostringstream out;
    const TRules &rules = doc.Rules();
    if (!rules.IsClassic()) {
        // Other rules: 'V', the size, the kind and the blocks of a
        // Puzzle-Sudoku come first.
        out.put('V');
        out.put(static_cast<char>(doc.FSizeIndex));
        out.put(static_cast<char>(rules.Variant()));
        if (rules.HasIrregularBlocks())
            for (int x = 0; x < doc.FSize; ++x)
                for (int y = 0; y < doc.FSize; ++y)
                    out.put(static_cast<char>(rules.BlockOf(x, y)));
    } else {
        out.put(static_cast<char>(doc.FSizeIndex));
    }
    doc.SaveToStream(out);
    return out.str();
}

// A folder of this process only: below QRT_FUZZ_SCRATCH when set (scripts/fuzz
// sets it and removes it afterwards, since libFuzzer does not always run the
// exit handlers), else in /dev/shm or the temporary folder.
inline const std::filesystem::path &ScratchFolder()
{
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::path("/dev/shm");
        if (const char *given = std::getenv("QRT_FUZZ_SCRATCH"); given && *given)
            base = given;
        else if (!std::filesystem::is_directory(base, ec))
            base = std::filesystem::temp_directory_path();
        auto path = base / ("qrt-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return path;
    }();
    return folder;
}

inline void WriteRaw(const std::string &fileName, const std::string &bytes)
{
    std::ofstream out;
    out.rdbuf()->pubsetbuf(nullptr, 0);
    out.open(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    FUZZ_REQUIRE(out.good());
}

inline std::string ReadRaw(const std::string &fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace fuzz
