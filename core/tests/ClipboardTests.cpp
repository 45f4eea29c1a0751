// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles as clipboard text: every accepted form of every size reads to the
// same values, wrong texts are refused with a reason, and a written line
// reads back unchanged at all three sizes.
#include "PuzzleClipboard.h"
#include "Random.h"
#include "SudokuFeld.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

// A 9 x 9 puzzle, row by row.
const std::string Line9 =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// Values are stored column by column with a stride of MaxSize whatever the puzzle size, so cell x
// = 1, y = 0 is index MaxSize and not 9.
int At(const TClipValues &v, int x, int y)
{
    return v[static_cast<std::size_t>(x * MaxSize + y)];
}

// The same puzzle drawn as a grid: rows of cells with "|" between boxes
// and lines of "-" and "+" between bands.
std::string Drawn9(const std::string &line, const std::string &vertical,
                   const std::string &horizontal, char empty)
{
    // Starts with a horizontal line. Each row opens with the vertical mark, puts a space after
    // every cell and a vertical mark after every third cell. Every third row is followed by
    // another horizontal line. For example, the first row becomes "| 5 3 . | . 7 . | . . . | ".
    std::string out = horizontal + "\n";
    for (int y = 0; y < 9; ++y) {
        out += vertical + " ";
        for (int x = 0; x < 9; ++x) {
            // Line9 is read row by row (y * 9 + x), the reverse of the column order used by
            // TClipValues.
            const char c = line[static_cast<std::size_t>(y * 9 + x)];
            out += c == '.' ? empty : c;
            out += ' ';
            if (x % 3 == 2)
                out += vertical + " ";
        }
        out += "\n";
        if (y % 3 == 2)
            out += horizontal + "\n";
    }
    return out;
}

// The program's own text of values: column by column, "A" = 1, "_" empty.
std::string OwnText(TSizeIndex s, const TClipValues &v)
{
    // Walks x in the outer loop, so the text runs column by column. Value v becomes 'A' + v - 1,
    // so 1 is 'A', 9 is 'I' and 16 is 'P'.
    const int n = SizeOf(s);
    std::string text;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            text += At(v, x, y) ? static_cast<char>('A' + At(v, x, y) - 1) : '_';
    return text;
}

// Uses non-fatal checks, so a refused text still returns the values and the test goes on; the
// reason and the text are printed with the failure.
TClipValues MustParse(TSizeIndex s, const std::string &text, TClipForm wantForm)
{
    TClipValues v{};
    TClipForm form{};
    std::string reason;
    EXPECT_TRUE(ParsePuzzleText(s, text, v, form, reason)) << reason << "\n" << text;
    EXPECT_EQ(form, wantForm) << text;
    return v;
}

} // namespace

TEST(PuzzleClipboard, EveryAccepted9x9FormReadsTheSameValues)
{
    // The plain row line is the reference every other form must match. Its first row "53..7...."
    // gives (0,0) = 5, (1,0) = 3, (4,0) = 7 and 0 for the '.' at (2,0). The second row starts with
    // 6, and the last character 9 lands at (8,8).
    const TClipValues want = MustParse(0, Line9, TClipForm::Rows);
    EXPECT_EQ(At(want, 0, 0), 5);
    EXPECT_EQ(At(want, 1, 0), 3);
    EXPECT_EQ(At(want, 4, 0), 7);
    EXPECT_EQ(At(want, 0, 1), 6);
    EXPECT_EQ(At(want, 8, 8), 9);
    EXPECT_EQ(At(want, 2, 0), 0);

    // Each variant is derived from Line9: '.' swapped for '0' or '_', a space after every
    // character, or CRLF after every ninth character (i % 9 == 8), which ends each row.
    std::string zeros = Line9, underscores = Line9, spaced, broken;
    for (char &c : zeros)
        c = c == '.' ? '0' : c;
    for (char &c : underscores)
        c = c == '.' ? '_' : c;
    for (std::size_t i = 0; i < Line9.size(); ++i) {
        spaced += Line9.substr(i, 1) + " ";
        broken += Line9.substr(i, 1) + (i % 9 == 8 ? "\r\n" : "");
    }
    // Each case names its text and the form the reader must report. OwnText is in column order, so
    // its cases expect Columns rather than Rows.
    const struct {
        const char *What;
        std::string Text;
        TClipForm Form;
    } cases[] = {
        {"zeros", zeros, TClipForm::Rows},
        {"underscores", underscores, TClipForm::Rows},
        {"spaces", spaced, TClipForm::Rows},
        {"line breaks and blanks around", "\n  " + broken + "\n\t", TClipForm::Rows},
        {"ASCII grid", Drawn9(Line9, "|", "+-------+-------+-------+", '.'), TClipForm::Rows},
        {"grid with zeros", Drawn9(Line9, "|", "=========================", '0'), TClipForm::Rows},
        {"box drawing", Drawn9(Line9, "│", "├───────┼───────┼───────┤", '.'), TClipForm::Rows},
        {"own column text", OwnText(0, want), TClipForm::Columns},
        {"own text in a line", "  " + OwnText(0, want) + "\n", TClipForm::Columns},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(MustParse(0, c.Text, c.Form), want);
    }
}

TEST(PuzzleClipboard, LargeSizesTakeLettersAndNumbers)
{
    // Every other cell holds (x + 3y) mod N + 1, so that values from 10 on
    // occur.
    for (TSizeIndex s : {TSizeIndex(1), TSizeIndex(2)}) {
        SCOPED_TRACE(SizeNames[s]);
        const int n = SizeOf(s);
        // Only cells with x + y even get a value. For n = 12, x = 1, y = 3 gives (1 + 9) % 12 + 1
        // = 11, and x = 4, y = 4 gives 16 % 12 + 1 = 5.
        TClipValues want{};
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if ((x + y) % 2 == 0)
                    want[static_cast<std::size_t>(x * MaxSize + y)] =
                        static_cast<std::uint8_t>((x + y * 3) % n + 1);
        std::string upper, lower, numbers;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const int v = At(want, x, y);
                // In the row forms, 1 to 9 are digits and 10 upward are letters from 'A', so 11 is
                // 'B' in upper, 'b' in lower and "11 " in numbers. Empty cells are '.', and
                // numbers ends each row with a newline.
                const char c = v == 0 ? '.' : v <= 9 ? char('0' + v) : char('A' + v - 10);
                upper += c;
                lower += v >= 10 ? char('a' + v - 10) : c;
                numbers += (v == 0 ? std::string(".") : std::to_string(v)) + " ";
            }
            numbers += "\n";
        }
        // The writer must produce exactly the uppercase row text, so this line defines
        // PuzzleLine's format at the large sizes.
        EXPECT_EQ(PuzzleLine(s, want), upper);
        EXPECT_EQ(MustParse(s, upper, TClipForm::Rows), want);
        EXPECT_EQ(MustParse(s, lower, TClipForm::Rows), want);
        EXPECT_EQ(MustParse(s, numbers, TClipForm::Numbers), want);
        // In OwnText 'A' is 1, whereas in the upper line it is 10. Both texts must still read to
        // the same values, each reporting its own form.
        EXPECT_EQ(MustParse(s, OwnText(s, want), TClipForm::Columns), want);
    }
}

TEST(PuzzleClipboard, WrongTextsAreRefusedWithAReason)
{
    // A conflict between givens is left for later checks; the reader must accept this text.
    std::string conflict = Line9;
    conflict[1] = '5'; // two 5 in the first row: still a puzzle text
    // ReasonPart is searched for as a substring of the reason, not compared whole.
    const struct {
        const char *What;
        TSizeIndex Size;
        std::string Text;
        std::string ReasonPart; // empty: accepted
    } cases[] = {
        {"80 cells", 0, Line9.substr(1), "80 Felder"},
        {"82 cells", 0, Line9 + "1", "82 Felder"},
        {"a 9 x 9 puzzle for 16 x 16", 2, Line9, "81 Felder"},
        {"a value beyond 9", 0, "A" + Line9.substr(1), "„A“ (10)"},
        {"a value beyond 12", 1, "G" + std::string(143, '.'), "„G“ (16)"},
        {"another letter", 0, "H" + Line9.substr(1), "„H“"},
        {"prose", 0, "Das ist kein Sudoku.", "gehört nicht"},
        {"no given", 0, std::string(81, '.'), "kein vorgegebenes Feld"},
        {"only drawing", 0, "+---+\n|   |\n+---+", "kein Sudoku"},
        {"control characters", 0, Line9.substr(0, 40) + "\x01" + Line9.substr(40), "Steuerzeichen"},
        {"a bracket", 0, "(" + Line9 + ")", "„(“"},
        {"too long", 0, std::string(70000, ' ') + Line9, "zu lang"},
        {"conflicting givens pass the reader", 0, conflict, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TClipValues v{};
        // The 42 and the Numbers form act as markers: a refused text must leave both output
        // parameters exactly as they were.
        v[0] = 42;
        TClipForm form = TClipForm::Numbers;
        std::string reason;
        const bool ok = ParsePuzzleText(c.Size, c.Text, v, form, reason);
        // Acceptance is expected exactly when ReasonPart is empty; the reason is printed either
        // way to explain a mismatch.
        EXPECT_EQ(ok, c.ReasonPart.empty()) << reason;
        if (!ok) {
            EXPECT_NE(reason.find(c.ReasonPart), std::string::npos) << reason;
            EXPECT_EQ(v[0], 42); // untouched
            EXPECT_EQ(form, TClipForm::Numbers);
        }
    }
}

TEST(PuzzleClipboard, RoundTripAtEverySize)
{
    // A fixed seed makes Generate repeatable. It is paired with ClearRandomSeed at the end of the
    // test.
    SetRandomSeed(5);
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        SCOPED_TRACE(SizeNames[s]);
        TSudokuFeld doc(s);
        // ASSERT ends this test if generation does not report srSolved, since the checks below
        // need a solved board.
        ASSERT_EQ(doc.Generate(GivenCounts[s][2]), srSolved);
        // The one-argument PuzzleLine works on a field; its length must equal the cell count of
        // the size.
        const std::string line = PuzzleLine(doc.Givens());
        ASSERT_EQ(line.size(), static_cast<std::size_t>(CellCounts[s]));
        const TClipValues v = MustParse(s, line, TClipForm::Rows);
        for (int x = 0; x < doc.FSize; ++x)
            for (int y = 0; y < doc.FSize; ++y)
                EXPECT_EQ(At(v, x, y), doc.Givens().GetValue(x, y));
        // The full board too.
        const std::string full = PuzzleLine(doc.Solution());
        // The solution line has no empty cell, so it covers every value at that size. Reading it
        // and writing it again must give the same text.
        EXPECT_EQ(full.find('.'), std::string::npos);
        EXPECT_EQ(PuzzleLine(s, MustParse(s, full, TClipForm::Rows)), full);
    }
    ClearRandomSeed();
}

namespace
{

// The rules of every kind at a size; a killer's cages are drawn on Solution.
std::vector<TRules> EveryKind(TSizeIndex s, const TSudokuField &solution)
{
    // Copies the solution column by column with stride MaxSize into signed bytes, the form
    // RandomKiller takes for its values.
    std::array<std::int8_t, MaxSize * MaxSize> values{};
    for (int x = 0; x < solution.Size(); ++x)
        for (int y = 0; y < solution.Size(); ++y)
            values[static_cast<std::size_t>(x * MaxSize + y)] =
                static_cast<std::int8_t>(solution.GetValue(x, y));
    // Returns four rule sets: classic, X, a random jigsaw and a random killer whose cages are
    // drawn on the solution.
    return {TRules(s), TRules::XSudoku(s), RandomJigsaw(s, 7), RandomKiller(s, values.data(), 7)};
}

} // namespace

// Every kind at every size: the copied text is the line and the layout as
// qrt1-cli writes it (the classic line alone, byte for byte), and it reads
// back as that kind and size whatever size the board has; so does a line
// as "qrt1-cli generate" prints it.
TEST(PuzzleClipboard, EveryKindKeepsItsLayoutAcrossSizes)
{
    SetRandomSeed(11);
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        TSudokuFeld doc(s);
        ASSERT_EQ(doc.Generate(GivenCounts[s][1]), srSolved);
        for (const TRules &rules : EveryKind(s, doc.Solution())) {
            SCOPED_TRACE(std::string(SizeNames[s]) + " " +
                         VariantNames[static_cast<std::size_t>(rules.Variant())]);
            // For classic rules the clip text is the line alone; for every other kind it is the
            // line, a space and the layout text.
            const std::string text = PuzzleClipText(doc.Givens(), rules);
            const std::string line = PuzzleLine(doc.Givens());
            if (rules.IsClassic())
                EXPECT_EQ(text, line);
            else
                EXPECT_EQ(text, line + " " + rules.LayoutText());
            // The copy is restarted so its text holds only the givens. The generated text then has
            // the form givens, solution, layout, separated by spaces.
            TSudokuFeld givens = TSudokuFeld::CreateCopy(doc);
            givens.Restart();
            const std::string generated =
                givens.GetAsText() + " " + PuzzleLine(doc.Solution()) + " " + rules.LayoutText();
            // Each text is read with every board size as the current board. Size, rules and values
            // must always come from the text, never from the board.
            for (const std::string &pasted : {text, text + "\r\n", generated})
                for (TSizeIndex board = 0; board < SizeCount; ++board) {
                    TClipPuzzle read;
                    std::string reason;
                    ASSERT_TRUE(ParseClipPuzzle(board, pasted, read, reason)) << reason;
                    EXPECT_EQ(read.SizeIndex, s);
                    EXPECT_TRUE(read.Rules == rules);
                    EXPECT_EQ(PuzzleLine(s, read.Values), line);
                }
        }
    }
    ClearRandomSeed();
}

TEST(PuzzleClipboard, BadLayoutsAreRefusedWithTheirReason)
{
    // Puts all 81 cells in block A, so the reader must refuse a block holding 81 cells.
    const std::string jigsaw = "j:" + std::string(81, 'A');
    // Builds 81 entries, a slash, then 81 entries of 1 except the sixth, which is 12. The reader
    // must refuse this as a cage layout.
    std::string killer = "k:";
    for (int i = 0; i < 81; ++i)
        killer += (i ? "," : "") + std::to_string(i + 1);
    killer += "/";
    for (int i = 0; i < 81; ++i)
        killer += (i ? "," : "") + std::string(i == 5 ? "12" : "1");
    const struct {
        const char *What;
        std::string Text;
        TSizeIndex Size;
        std::string ReasonPart;
    } cases[] = {
        {"blocks of the wrong number of cells", Line9 + " " + jigsaw, 0,
         "Ungültige Blockangabe: Block A hat 81 Felder"},
        {"blocks of another size", Line9 + " j:ABC", 0, "Ungültige Blockangabe: Die Blockangabe"},
        {"a cage whose sum one cell cannot make", Line9 + " " + killer, 0,
         "Ungültige Käfigangabe: "},
        {"an empty cage layout", Line9 + " k:", 0, "Ungültige Käfigangabe: "},
        {"a layout without a puzzle", "x", 0, "kein Sudoku"},
        {"a 16 x 16 line with a bad layout", std::string(255, '.') + "1 k:1/2", 2,
         "Ungültige Käfigangabe: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        TClipPuzzle read;
        // The 42 checks that a refused text leaves Values untouched.
        read.Values[0] = 42;
        std::string reason;
        // The board size given is always 0, yet the 16 x 16 case expects SizeIndex 2. The size is
        // therefore recorded even when the layout is refused, while Values and Rules stay as they
        // were.
        EXPECT_FALSE(ParseClipPuzzle(0, c.Text, read, reason));
        EXPECT_NE(reason.find(c.ReasonPart), std::string::npos) << reason;
        EXPECT_EQ(read.SizeIndex, c.Size);
        EXPECT_EQ(read.Values[0], 42);
        EXPECT_TRUE(read.Rules.IsClassic());
    }
}
