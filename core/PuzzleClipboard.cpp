// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles as clipboard text: writing the common line and reading it (and the
// program's own puzzle text) back.
#include "PuzzleClipboard.h"

#include "SudokuField.h"

#include <vector>

namespace
{

// A clipboard text longer than this is no puzzle (a 16 x 16 grid drawing
// with wide spacing takes a few kilobytes).
constexpr std::size_t MaxTextBytes = 64 * 1024;

// Characters of a grid drawing and of the space between cells.
bool IsSeparator(unsigned char c)
{
    // Only these ASCII characters count: '.', '0' and '_' are not among them because they are
    // empty cells. Since every byte from 0x80 counts, a multibyte UTF-8 character is skipped byte
    // by byte.
    switch (c) {
    case ' ':
    case '\t':
    case '\r':
    case '\n':
    case '\v':
    case '\f':
    case '|':
    case '-':
    case '+':
    case '=':
    case ':':
    case '#':
    case '*':
    case '/':
    case '\\':
    case ',':
    case ';':
        return true;
    default:
        // Beyond ASCII: the bytes of the box drawing characters, of
        // non-breaking spaces and the like.
        return c >= 0x80;
    }
}

// The value of a cell character of the common line: 0 for empty, -1 for a
// character that is none.
int RowCharValue(unsigned char c)
{
    // Nothing is checked against the size here: 'G' gives 16 even at 9 x 9, and the callers reject
    // values above N.
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'G')
        return 10 + (c - 'A');
    if (c >= 'a' && c <= 'g')
        return 10 + (c - 'a');
    if (c == '.' || c == '0' || c == '_')
        return 0;
    return -1;
}

// Indexes SizeNames directly; ParsePuzzleText checks SizeIndex against SizeCount before any reason
// is built.
std::string SizeText(TSizeIndex sizeIndex)
{
    return SizeNames[sizeIndex];
}

std::string CharText(unsigned char c)
{
    return std::string(1, static_cast<char>(c));
}

std::string NotOfSize(TSizeIndex sizeIndex)
{
    return " gehört nicht zu einem Sudoku der Größe " + SizeText(sizeIndex) + ".";
}

std::string CountReason(TSizeIndex sizeIndex, std::size_t cells)
{
    const int want = CellCounts[sizeIndex];
    return "Der Text enthält " + std::to_string(cells) + (cells == 1 ? " Feld" : " Felder") +
           ", ein Sudoku der Größe " + SizeText(sizeIndex) + " hat " + std::to_string(want) + ".";
}

// Scans all MaxSize * MaxSize slots; the arrays passed here are zero-initialised, so slots outside
// the grid never count as givens.
bool AnyGiven(const TClipValues &values)
{
    for (const auto v : values)
        if (v != 0)
            return true;
    return false;
}

} // namespace

// Rows are the outer loop and columns the inner one, so the text runs row by row while Values is
// column-major at X * MaxSize + Y. Values outside 1..N become '.'; 12 becomes 'A' + 2 = 'C'.
std::string PuzzleLine(TSizeIndex sizeIndex, const TClipValues &values)
{
    const int n = SizeOf(sizeIndex);
    std::string line;
    line.reserve(static_cast<std::size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int v = values[static_cast<std::size_t>(x * MaxSize + y)];
            if (v <= 0 || v > n)
                line += '.';
            else if (v <= 9)
                line += static_cast<char>('0' + v);
            else
                line += static_cast<char>('A' + v - 10);
        }
    return line;
}

std::string PuzzleLine(const TSudokuField &grid)
{
    const int n = grid.Size();
    // 9 maps to index 0, 12 to 1 and any other size to 2.
    const TSizeIndex sizeIndex = n == 9 ? 0 : n == 12 ? 1 : 2;
    TClipValues values{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            values[static_cast<std::size_t>(x * MaxSize + y)] =
                static_cast<std::uint8_t>(grid.GetValue(x, y));
    return PuzzleLine(sizeIndex, values);
}

bool ParsePuzzleText(TSizeIndex sizeIndex, std::string_view text, TClipValues &values,
                     TClipForm &form, std::string &reason)
{
    if (sizeIndex >= SizeCount) {
        reason = "Unbekannte Größe.";
        return false;
    }
    const int n = SizeOf(sizeIndex);
    const auto cellCount = static_cast<std::size_t>(n * n);
    if (text.size() > MaxTextBytes) {
        reason = "Der Text ist zu lang für ein Sudoku.";
        return false;
    }

    // The cell characters, everything of the drawing and the spacing left
    // out; the first character that belongs to neither ends the reading.
    std::string cells;
    bool onlyOwnLetters = true; // capital letters and "_" only
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsSeparator(c))
            continue;
        // The last own letter is 'A' + N - 1: 'I' at 9 x 9, 'L' at 12 x 12, 'P' at 16 x 16.
        const bool ownLetter = (c >= 'A' && c <= 'A' + n - 1) || c == '_';
        // At 9 x 9, for example, 'H' passes only as an own letter; 'Z' fails with a reason naming
        // the letter, and a control byte fails with the control-character reason.
        if (RowCharValue(c) < 0 && !ownLetter) {
            reason = c >= 'A' && c <= 'Z'
                         ? "Der Buchstabe „" + CharText(c) + "“" + NotOfSize(sizeIndex)
                     : c < 0x20 || c == 0x7f
                         ? "Der Text enthält Steuerzeichen."
                         : "Das Zeichen „" + CharText(c) + "“" + NotOfSize(sizeIndex);
            return false;
        }
        // A single digit, '.' or lowercase letter clears it for the rest of the text, which rules
        // out the column form.
        onlyOwnLetters = onlyOwnLetters && ownLetter;
        cells += static_cast<char>(c);
    }
    if (cells.empty()) {
        reason = "Der Text enthält kein Sudoku.";
        return false;
    }

    TClipValues read{};
    // The program's own text: column by column, letters from "A" = 1.
    const bool anyLetter = cells.find_first_not_of('_') != std::string::npos;
    // Tried before the row form, so a text of capital letters and '_' of the right count is always
    // read column by column: there 'C' is 3, not 12. No AnyGiven check is needed, because
    // anyLetter already guarantees a given.
    if (onlyOwnLetters && anyLetter && cells.size() == cellCount) {
        for (std::size_t i = 0; i < cellCount; ++i) {
            // Column-major: at N = 9, i = 11 is column 1, row 2.
            const int x = static_cast<int>(i) / n, y = static_cast<int>(i) % n;
            const char c = cells[i];
            read[static_cast<std::size_t>(x * MaxSize + y)] =
                static_cast<std::uint8_t>(c == '_' ? 0 : c - 'A' + 1);
        }
        values = read;
        form = TClipForm::Columns;
        return true;
    }

    if (cells.size() == cellCount) {
        for (std::size_t i = 0; i < cellCount; ++i) {
            // Row-major: at N = 9, i = 11 is row 1, column 2.
            const int y = static_cast<int>(i) / n, x = static_cast<int>(i) % n;
            const auto c = static_cast<unsigned char>(cells[i]);
            const int v = RowCharValue(c);
            // A value of -1 here is an own letter beyond 'G', such as 'H' at 9 x 9; a value above
            // N is, for example, 'A' at 9 x 9, whose reason names the value 10.
            if (v < 0 || v > n) {
                reason = (v > n ? "Der Wert „" + CharText(c) + "“ (" + std::to_string(v) + ")"
                                : "Das Zeichen „" + CharText(c) + "“") +
                         NotOfSize(sizeIndex);
                return false;
            }
            read[static_cast<std::size_t>(x * MaxSize + y)] = static_cast<std::uint8_t>(v);
        }
        if (!AnyGiven(read)) {
            reason = "Der Text enthält kein vorgegebenes Feld.";
            return false;
        }
        values = read;
        form = TClipForm::Rows;
        return true;
    }

    // Numbers between separators (10 to 16 written as numbers): only where
    // values have two digits.
    if (n > 9) {
        std::vector<std::string> tokens;
        std::string token;
        for (const char ch : text) {
            if (IsSeparator(static_cast<unsigned char>(ch))) {
                if (!token.empty())
                    tokens.push_back(std::move(token));
                token.clear();
            } else {
                token += ch;
            }
        }
        if (!token.empty())
            tokens.push_back(std::move(token));
        if (tokens.size() == cellCount) {
            bool ok = true;
            for (std::size_t i = 0; i < cellCount && ok; ++i) {
                const std::string &t = tokens[i];
                int v = -1;
                // One character reads as in the common line; two characters read only as '1' and a
                // digit, 10 to 19. Example: '10 . 3 16' gives 10, 0, 3, 16, and '17' fails the v
                // <= n test at both 12 and 16.
                if (t.size() == 1)
                    v = RowCharValue(static_cast<unsigned char>(t[0]));
                else if (t.size() == 2 && t[0] == '1' && t[1] >= '0' && t[1] <= '9')
                    v = 10 + (t[1] - '0');
                ok = v >= 0 && v <= n;
                const int y = static_cast<int>(i) / n, x = static_cast<int>(i) % n;
                read[static_cast<std::size_t>(x * MaxSize + y)] =
                    static_cast<std::uint8_t>(ok ? v : 0);
            }
            if (ok && AnyGiven(read)) {
                values = read;
                form = TClipForm::Numbers;
                return true;
            }
        }
    }

    reason = CountReason(sizeIndex, cells.size());
    return false;
}

// The layout word is left out when the rules are classic or their size differs from the grid's, so
// the text then reads back as a classic puzzle.
std::string PuzzleClipText(const TSudokuField &grid, const TRules &rules)
{
    const std::string line = PuzzleLine(grid);
    if (rules.IsClassic() || rules.Size() != grid.Size())
        return line;
    return line + " " + rules.LayoutText();
}

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Whether Word is a layout as qrt1-cli writes it.
bool IsLayoutWord(std::string_view word)
{
    // Only the shape is checked: 'x' or 'X' alone, or j, J, k or K followed by ':'. What follows
    // the colon is left to TRules::FromLayoutText.
    if (word == "x" || word == "X")
        return true;
    return word.size() >= 2 && word[1] == ':' &&
           (word[0] == 'j' || word[0] == 'J' || word[0] == 'k' || word[0] == 'K');
}

// Returns views into Text, so Text must outlive them; runs of whitespace produce no empty words,
// and a blank text produces none.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

} // namespace

bool ParseClipPuzzle(TSizeIndex preferred, std::string_view text, TClipPuzzle &out,
                     std::string &reason)
{
    if (preferred >= SizeCount)
        preferred = 0;
    if (text.size() > MaxTextBytes) {
        out.SizeIndex = preferred;
        reason = "Der Text ist zu lang für ein Sudoku.";
        return false;
    }
    // The layout is the last word, when it is one.
    std::string_view cells = text;
    std::string_view layout;
    {
        // Skips trailing whitespace, then walks back to the start of the word; an empty or blank
        // text yields an empty word, which is no layout. When the word is a layout, Cells keeps
        // everything before it.
        std::size_t end = text.size();
        while (end > 0 && IsSpace(text[end - 1]))
            --end;
        std::size_t start = end;
        while (start > 0 && !IsSpace(text[start - 1]))
            --start;
        if (IsLayoutWord(text.substr(start, end - start))) {
            layout = text.substr(start, end - start);
            cells = text.substr(0, start);
        }
    }
    // "qrt1-cli generate": the givens, then the full solution of as many
    // characters.
    const std::vector<std::string_view> words = Words(cells);
    // Only lengths are compared: when both words have the same length and it matches some size's
    // cell count, the first word is kept (81 givens and an 81-character solution at 9 x 9, for
    // example). The second word is never read.
    if (words.size() == 2 && words[0].size() == words[1].size())
        for (TSizeIndex s = 0; s < SizeCount; ++s)
            if (words[0].size() == static_cast<std::size_t>(CellCounts[s]))
                cells = words[0];

    // Preferred comes first and the rest follow in ascending order: if SizeCount is 3 and
    // Preferred is 1, the order is 1, 0, 2.
    TSizeIndex order[SizeCount] = {preferred};
    for (TSizeIndex s = 0, i = 1; s < SizeCount; ++s)
        if (s != preferred)
            order[i++] = s;
    std::string firstReason;
    std::string layoutReason;
    TSizeIndex layoutSize = preferred;
    for (const TSizeIndex s : order) {
        TClipPuzzle read;
        read.SizeIndex = s;
        std::string why;
        if (!ParsePuzzleText(s, cells, read.Values, read.Form, why)) {
            // Only the first cell failure is kept, which is Preferred's whenever its cells fail.
            if (firstReason.empty())
                firstReason = why;
            continue;
        }
        read.Rules = TRules(s);
        if (!TRules::FromLayoutText(s, layout, read.Rules, why)) {
            if (layoutReason.empty()) {
                // The first letter of the layout word decides whether the reason speaks of cages
                // or of blocks; LayoutSize records the size whose cells did read.
                const bool cages = layout[0] == 'k' || layout[0] == 'K';
                layoutReason =
                    (cages ? "Ungültige Käfigangabe: " : "Ungültige Blockangabe: ") + why;
                layoutSize = s;
            }
            continue;
        }
        out = read;
        return true;
    }
    // A layout failure is reported ahead of any cell failure, because its cells fitted that size;
    // that size then goes to Out.
    if (!layoutReason.empty()) {
        out.SizeIndex = layoutSize;
        reason = layoutReason;
    } else {
        out.SizeIndex = preferred;
        reason = firstReason;
    }
    return false;
}
