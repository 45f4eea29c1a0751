// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the puzzle-file reader, on the file image in memory, through
// a real file as "Laden ..." reads it (a fixed share of the inputs), and
// through the document stream as the undo list reads it.
//
// Promises checked besides "no crash, no leak, no undefined behaviour":
// - a file is accepted exactly when ClassifyPuzzleFileImage accepts it (a valid
//   image whose givens have a solution), with the outcome it names, and the
//   file and the image in memory read the same way;
// - a file whose grids agree reads back byte for byte, and saving it writes
//   the same bytes again; one whose grids disagree keeps its givens and
//   notes, its current grid holds every given, its solution is a complete
//   grid by the rules that holds the givens, and saved it reads back as it
//   is; the printed-puzzle ID stays; candidates follow the values;
// - a refused file or stream leaves the document exactly as it was;
// - the stream reader takes its 16 * N * N bytes and no more.
#include "FuzzSupport.h"

#include <cstdint>

namespace
{

// Word I of part Part (0 givens, 1 current, 2 solution, 3 notes) of an image.
std::uint32_t Word(const std::string &bytes, int n, int part, int i)
{
    // The header: the size byte, or 'V', size, kind and (for irregular
    // blocks, kind 2) the block of every cell.
    std::size_t header = 1;
    if (!bytes.empty() && bytes[0] == 'V')
        header = 3 + (bytes.size() > 2 && bytes[2] == 2 ? std::size_t(n * n) : 0);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + header +
                    4 * std::size_t(part * n * n + i);
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Checks a document after LoadFromFile or LoadFromFileImage of Bytes.
void CheckLoaded(const TSudokuFeld &doc, bool loaded, TPuzzleLoad outcome, TSizeIndex start,
                 const std::string &bytes)
{
    const TPuzzleLoad expected = ClassifyPuzzleFileImage(bytes);
    FUZZ_REQUIRE(outcome == expected);
    FUZZ_REQUIRE(loaded == PuzzleLoaded(expected));
    FUZZ_REQUIRE(!loaded || IsValidPuzzleFileImage(bytes));
    FUZZ_REQUIRE(doc.FID == "FUZZ");
    if (!loaded) {
        FUZZ_REQUIRE(fuzz::SameDocument(doc, fuzz::SampleDocument(start)));
        return;
    }
    FUZZ_REQUIRE(doc.FSize == SizeOf(doc.FSizeIndex));
    const std::string image = fuzz::FileImage(doc);
    if (outcome == TPuzzleLoad::Ok)
        FUZZ_REQUIRE(image == bytes);
    else {
        const int n = doc.FSize;
        for (int i = 0; i < n * n; ++i) {
            const std::uint32_t given = Word(bytes, n, 0, i);
            FUZZ_REQUIRE(Word(image, n, 0, i) == given);
            FUZZ_REQUIRE(Word(image, n, 3, i) == Word(bytes, n, 3, i));
            FUZZ_REQUIRE(Word(image, n, 1, i) == (given ? given : Word(bytes, n, 1, i)));
            FUZZ_REQUIRE(given == 0 || Word(image, n, 2, i) == given);
        }
        FUZZ_REQUIRE(doc.Solution().IsFull() && doc.Solution().IsConsistent());
        FUZZ_REQUIRE(ClassifyPuzzleFileImage(image) == TPuzzleLoad::Ok);
    }
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y)
            if (doc.GetValue(x, y) != 0)
                FUZZ_REQUIRE(doc.Current().GetCandidates(x, y) == 0);
}

void CheckFile(const std::string &bytes, bool throughFile)
{
    // Start from a document of another size than the file claims, so that a
    // load has to change the size.
    const auto start =
        TSizeIndex(bytes.empty() ? 0 : (static_cast<unsigned char>(bytes[0]) + 1) % SizeCount);
    TSudokuFeld doc = fuzz::SampleDocument(start);
    TPuzzleLoad outcome = TPuzzleLoad::Unreadable;
    const bool loaded = doc.LoadFromFileImage(bytes, outcome);
    CheckLoaded(doc, loaded, outcome, start, bytes);
    if (!throughFile)
        return;

    static const std::string file = (fuzz::ScratchFolder() / "input.qrt").string();
    static const std::string saved = (fuzz::ScratchFolder() / "saved.qrt").string();
    fuzz::WriteRaw(file, bytes);
    TSudokuFeld fromFile = fuzz::SampleDocument(start);
    TPuzzleLoad fileOutcome = TPuzzleLoad::Unreadable;
    FUZZ_REQUIRE(fromFile.LoadFromFile(file, fileOutcome) == loaded);
    FUZZ_REQUIRE(fileOutcome == outcome);
    CheckLoaded(fromFile, loaded, fileOutcome, start, bytes);
    if (loaded) {
        FUZZ_REQUIRE(fromFile.SaveToFile(saved));
        FUZZ_REQUIRE(fuzz::ReadRaw(saved) == fuzz::FileImage(fromFile));
        FUZZ_REQUIRE(outcome != TPuzzleLoad::Ok || fuzz::ReadRaw(saved) == bytes);
    }
}

void CheckStream(const std::string &bytes)
{
    for (int s = 0; s < SizeCount; ++s) {
        const auto size = TSizeIndex(s);
        const std::size_t length = 16 * std::size_t(CellCounts[size]);
        const std::string image =
            bytes.size() >= length ? std::string(1, char(s)) + bytes.substr(0, length) : "";
        const bool valid = !image.empty() && IsValidPuzzleFileImage(image);

        TSudokuFeld doc = fuzz::SampleDocument(size);
        fuzz::TBytesBuf buffer(bytes.data(), bytes.size());
        std::istream in(&buffer);
        const bool loaded = doc.LoadFromStream(in);
        FUZZ_REQUIRE(loaded == valid);
        FUZZ_REQUIRE(doc.FSizeIndex == size);
        if (!loaded) {
            FUZZ_REQUIRE(fuzz::SameDocument(doc, fuzz::SampleDocument(size)));
            continue;
        }
        FUZZ_REQUIRE(fuzz::FileImage(doc) == image);
        FUZZ_REQUIRE(in.tellg() == std::streampos(std::streamoff(length)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    CheckFile(bytes, fuzz::ThroughFile(data, size));
    CheckStream(bytes);
    return 0;
}
