// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the puzzle-file reader, on the file image in memory, through
// a real file as "Laden ..." reads it (a fixed share of the inputs), and
// through the document stream as the undo list reads it.
//
// Promises checked besides "no crash, no leak, no undefined behaviour":
// - a file is accepted exactly when it is a valid image (IsValidPuzzleFileImage),
//   and the file and the image in memory read the same way;
// - an accepted file reads back byte for byte, and saving it writes the same
//   bytes again; the printed-puzzle ID stays; candidates follow the values;
// - a refused file or stream leaves the document exactly as it was;
// - the stream reader takes its 16 * N * N bytes and no more.
#include "FuzzSupport.h"

#include <cstdint>

namespace
{

// Checks a document after LoadFromFile or LoadFromFileImage of Bytes.
void CheckLoaded(const TSudokuFeld &doc, bool loaded, TSizeIndex start, const std::string &bytes)
{
    FUZZ_REQUIRE(loaded == IsValidPuzzleFileImage(bytes));
    FUZZ_REQUIRE(doc.FID == "FUZZ");
    if (!loaded) {
        FUZZ_REQUIRE(fuzz::SameDocument(doc, fuzz::SampleDocument(start)));
        return;
    }
    FUZZ_REQUIRE(doc.FSize == SizeOf(doc.FSizeIndex));
    FUZZ_REQUIRE(fuzz::FileImage(doc) == bytes);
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
    const bool loaded = doc.LoadFromFileImage(bytes);
    CheckLoaded(doc, loaded, start, bytes);
    if (!throughFile)
        return;

    static const std::string file = (fuzz::ScratchFolder() / "input.qrt").string();
    static const std::string saved = (fuzz::ScratchFolder() / "saved.qrt").string();
    fuzz::WriteRaw(file, bytes);
    TSudokuFeld fromFile = fuzz::SampleDocument(start);
    FUZZ_REQUIRE(fromFile.LoadFromFile(file) == loaded);
    CheckLoaded(fromFile, loaded, start, bytes);
    if (loaded) {
        FUZZ_REQUIRE(fromFile.SaveToFile(saved));
        FUZZ_REQUIRE(fuzz::ReadRaw(saved) == bytes);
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
