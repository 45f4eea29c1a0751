// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the puzzle text, as the pool hands its entries to
// CreateFromText, with its bounded solution search.
//
// Input: the first byte picks the size (modulo 3), the rest is the text.
//
// The search is bounded by its node limit (10 * N * N), and a count near
// that limit costs up to a tenth of a second on a 16 x 16 puzzle. To keep
// the target fast enough to run millions of inputs, the search only gets the
// texts where it is quick: every 9 x 9 text, and larger ones with at most a
// few clues or with at least half of the cells given. Every text still goes
// through SetFromText and GetAsText.
//
// Promises checked besides "no crash, no leak, no undefined behaviour":
// - SetFromText reads one character per cell, column by column: a letter or
//   a digit of the size gives its value, anything else an empty cell;
//   characters past the last cell are ignored. GetAsText writes it back;
// - CreateFromText keeps the text as givens and as current grid;
// - its solution is either untouched (empty) or a complete grid that keeps
//   every given, and a valid Sudoku whenever the givens are free of repeats;
// - the search stays within its node limit;
// - the clipboard reader (PuzzleClipboard.h) takes the same text: refused
//   with a reason, or accepted with values of the size, at least one given,
//   and a line that it writes for them and reads back unchanged (unless
//   every cell holds 10 or more).
#include "FuzzSupport.h"
#include "PuzzleClipboard.h"

#include <algorithm>
#include <cstdint>

namespace
{

// Larger texts with up to this many clues still go to the search.
constexpr int SparseClues = 4;

// The expected puzzle text of Text for a puzzle of N x N cells.
std::string Normalised(std::string_view text, int n)
{
    std::string out;
    for (int p = 0; p < n * n; ++p) {
        const char c = p < int(text.size()) ? text[std::size_t(p)] : '_';
        if (c >= 'A' && c < 'A' + n)
            out += c;
        else if (c >= '1' && c <= '9' && c - '0' <= n)
            out += char('A' + (c - '1'));
        else
            out += '_';
    }
    return out;
}

bool AllValuesOk(const TSudokuField &grid)
{
    for (int x = 0; x < grid.Size(); ++x)
        for (int y = 0; y < grid.Size(); ++y)
            if (grid.GetValue(x, y) < 0 || grid.GetValue(x, y) > grid.Size())
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto sizeIndex = TSizeIndex(data[0] % SizeCount);
    const int n = SizeOf(sizeIndex);
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const std::string expected = Normalised(text, n);

    TClipValues values{};
    TClipForm form = TClipForm::Rows;
    std::string reason;
    if (ParsePuzzleText(sizeIndex, text, values, form, reason)) {
        FUZZ_REQUIRE(reason.empty());
        bool given = false;
        for (int x = 0; x < MaxSize; ++x)
            for (int y = 0; y < MaxSize; ++y) {
                const int v = values[std::size_t(x * MaxSize + y)];
                FUZZ_REQUIRE(v >= 0 && v <= n && (v == 0 || (x < n && y < n)));
                given = given || v != 0;
            }
        FUZZ_REQUIRE(given);
        // A line of letters alone (every cell 10 or more, which no Sudoku
        // has) reads as the program's own text instead.
        TClipValues again{};
        const std::string line = PuzzleLine(sizeIndex, values);
        FUZZ_REQUIRE(ParsePuzzleText(sizeIndex, line, again, form, reason));
        if (line.find_first_of(".123456789") != std::string::npos)
            FUZZ_REQUIRE(again == values && form == TClipForm::Rows);
    } else {
        FUZZ_REQUIRE(!reason.empty());
    }

    TSudokuFeld plain(sizeIndex);
    plain.SetFromText(text);
    FUZZ_REQUIRE(plain.GetAsText() == expected);

    const auto clues =
        std::count_if(expected.begin(), expected.end(), [](char c) { return c != '_'; });
    if (n != 9 && clues > SparseClues && 2 * clues < n * n)
        return 0;

    TSudokuFeld doc = TSudokuFeld::CreateFromText(sizeIndex, text);
    FUZZ_REQUIRE(doc.FSizeIndex == sizeIndex);
    FUZZ_REQUIRE(doc.GetAsText() == expected);
    FUZZ_REQUIRE(doc.Givens().SameValues(doc.Current()));
    FUZZ_REQUIRE(!doc.HasPrevSolution());
    FUZZ_REQUIRE(doc.NodeCount() <= doc.NodeLimit());

    const TSudokuField &solution = doc.Solution();
    FUZZ_REQUIRE(AllValuesOk(solution));
    if (solution.FilledCount() == 0)
        return 0;
    FUZZ_REQUIRE(solution.IsFull());
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int given = doc.Givens().GetValue(x, y);
            FUZZ_REQUIRE(given == 0 || solution.GetValue(x, y) == given);
        }
    if (doc.Givens().IsConsistent())
        FUZZ_REQUIRE(solution.IsConsistent());
    return 0;
}
