// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rules.h"

#include <algorithm>
#include <random>
#include <vector>

// Indexed by the underlying value of TVariant (Classic 0, X 1, Jigsaw 2, Killer 3), so the order
// of these names has to follow the enum.
const std::array<std::string, VariantCount> VariantNames{"Klassisch", "X-Sudoku", "Puzzle-Sudoku",
                                                         "Killer-Sudoku"};

namespace
{

using TBlocks = std::array<std::uint8_t, MaxSize * MaxSize>;

// Whether the cells of group K (a block or a cage) form one piece; Count
// gets their number.
bool GroupConnected(const TBlocks &blocks, int n, int k, int &count)
{
    // The first pass counts the cells of group K and remembers the first one met, column by
    // column, as the start of a depth-first flood over side neighbours inside the N x N grid. The
    // group is one piece exactly when the flood reaches as many cells as were counted. Example:
    // cells (0, 0), (0, 1) and (2, 2) give Count 3 but a flood of 2, so false.
    int first = -1;
    count = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (blocks[x * MaxSize + y] == k) {
                if (first < 0)
                    first = x * MaxSize + y;
                ++count;
            }
    // An empty group counts as not connected, but Count is then 0, which lets a caller tell "no
    // cells" apart from "in pieces", as Killer does.
    if (count == 0)
        return false;
    // Seen is set when a cell is pushed, not when it is popped, so each cell enters the stack at
    // most once and MaxSize * MaxSize entries always suffice.
    std::array<bool, MaxSize * MaxSize> seen{};
    std::array<int, MaxSize * MaxSize> stack{};
    int top = 0;
    int reached = 0;
    stack[top++] = first;
    seen[first] = true;
    while (top > 0) {
        const int c = stack[--top];
        ++reached;
        const int x = c / MaxSize;
        const int y = c % MaxSize;
        const int dx[4] = {-1, 1, 0, 0};
        const int dy[4] = {0, 0, -1, 1};
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d];
            const int ny = y + dy[d];
            if (nx < 0 || ny < 0 || nx >= n || ny >= n)
                continue;
            const int nc = nx * MaxSize + ny;
            if (!seen[nc] && blocks[nc] == k) {
                seen[nc] = true;
                stack[top++] = nc;
            }
        }
    }
    return reached == count;
}

// Whether the N cells of block K form one piece (and there are N of them).
bool BlockConnected(const TBlocks &blocks, int n, int k)
{
    int count = 0;
    // The extra count test matters for blocks: a connected block of the wrong size must also be
    // rejected.
    return GroupConnected(blocks, n, k, count) && count == n;
}

// W is the box width along X and H its height along Y; Across is the number of boxes side by side.
// Example: with W = 3 and H = 2 on a 6 x 6 grid, Across = 2 and cell (4, 3) gets block (3 / 2) * 2
// + 4 / 3 = 3.
TBlocks BoxBlocks(TSizeIndex sizeIndex)
{
    TBlocks blocks{};
    const int n = SizeOf(sizeIndex);
    const int w = BoxWidths[sizeIndex];
    const int h = BoxHeights[sizeIndex];
    const int across = n / w;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            blocks[x * MaxSize + y] = static_cast<std::uint8_t>((y / h) * across + x / w);
    return blocks;
}

// A comma-separated list of numbers 0 ... 999 into Numbers; false at
// anything else (Bad gets the first piece that is no number).
bool ReadNumbers(std::string_view text, std::vector<int> &numbers, std::string &bad)
{
    numbers.clear();
    std::size_t start = 0;
    for (;;) {
        // For the last piece find returns npos, and min turns that into the end of the text, so
        // the last number needs no trailing comma.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        int value = 0;
        // An empty piece (as in "1,,2" or a trailing comma) and any piece longer than three
        // characters are rejected, which is what bounds the values to 0 ... 999; "3,12" gives 3
        // and 12.
        bool ok = !piece.empty() && piece.size() <= 3;
        for (const char c : piece)
            if (c >= '0' && c <= '9')
                value = value * 10 + (c - '0');
            else
                ok = false;
        if (!ok) {
            // Bad keeps at most 12 characters of the piece, so the German message stays short
            // however long the input is.
            bad = std::string(piece.substr(0, 12));
            return false;
        }
        numbers.push_back(value);
        if (end == text.size())
            return true;
        start = end + 1;
    }
}

// Reads the part after "k:": N x N cage numbers, 1-based and column by column as LayoutText writes
// them, then "/" and one sum per cage.
bool KillerFromText(TSizeIndex sizeIndex, std::string_view text, TRules &out, std::string &reason)
{
    const int n = SizeOf(sizeIndex);
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        reason = "Nach den Käfigen der Felder fehlt \"/\" mit den Summen.";
        return false;
    }
    std::vector<int> cells, sums;
    std::string bad;
    if (!ReadNumbers(text.substr(0, slash), cells, bad)) {
        reason = "\"" + bad + "\" ist keine Käfignummer.";
        return false;
    }
    if (cells.size() != static_cast<std::size_t>(n * n)) {
        reason = "Die Käfigangabe nennt " + std::to_string(cells.size()) + " Felder statt " +
                 std::to_string(n * n) + ".";
        return false;
    }
    if (!ReadNumbers(text.substr(slash + 1), sums, bad)) {
        reason = "\"" + bad + "\" ist keine Summe.";
        return false;
    }
    int cageCount = 0;
    TBlocks cages{};
    for (int x = 0, i = 0; x < n; ++x)
        for (int y = 0; y < n; ++y, ++i) {
            const int k = cells[static_cast<std::size_t>(i)];
            // Zero and numbers above N * N are refused here, so K - 1 is a valid cage index below
            // MaxCages.
            if (k < 1 || k > n * n) {
                reason = "Die Käfignummer " + std::to_string(k) + " in Spalte " +
                         std::to_string(x + 1) + ", Zeile " + std::to_string(y + 1) +
                         " liegt nicht zwischen 1 und " + std::to_string(n * n) + ".";
                return false;
            }
            cages[static_cast<std::size_t>(x * MaxSize + y)] = static_cast<std::uint8_t>(k - 1);
            // The cage count is the largest number used; a number skipped below it leaves an empty
            // cage, which Killer then reports as having no cell.
            cageCount = std::max(cageCount, k);
        }
    if (sums.size() != static_cast<std::size_t>(cageCount)) {
        reason = "Es gibt " + std::to_string(cageCount) + " Käfige, aber " +
                 std::to_string(sums.size()) + " Summen.";
        return false;
    }
    // CageCount is at most N * N, which is at most MaxCages, so every sum fits this array.
    std::array<int, MaxCages> sumArray{};
    for (int k = 0; k < cageCount; ++k)
        sumArray[static_cast<std::size_t>(k)] = sums[static_cast<std::size_t>(k)];
    return TRules::Killer(sizeIndex, cages, sumArray, cageCount, out, reason);
}

} // namespace

TRules::TRules(TSizeIndex sizeIndex)
    : FSizeIndex(sizeIndex), FSize(SizeOf(sizeIndex)), FBlock(BoxBlocks(sizeIndex))
{
    // FVariant keeps its default Classic here, so the houses built are rows, columns and
    // rectangular boxes.
    BuildHouses();
}

TRules TRules::XSudoku(TSizeIndex sizeIndex)
{
    TRules rules(sizeIndex);
    rules.FVariant = TVariant::X;
    // The rebuild is needed because HouseCount and the two diagonal houses depend on HasDiagonals,
    // which the constructor saw as false.
    rules.BuildHouses();
    return rules;
}

bool TRules::Jigsaw(TSizeIndex sizeIndex, const std::array<std::uint8_t, MaxSize * MaxSize> &blocks,
                    TRules &out)
{
    const int n = SizeOf(sizeIndex);
    // Only the N x N part is copied; cells outside the grid stay 0 in Clean.
    TBlocks clean{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const std::uint8_t k = blocks[x * MaxSize + y];
            if (k >= n)
                return false;
            clean[x * MaxSize + y] = k;
        }
    // With every number below N and every block of exactly N connected cells, the N blocks
    // together cover the N * N cells.
    for (int k = 0; k < n; ++k)
        if (!BlockConnected(clean, n, k))
            return false;
    TRules rules(sizeIndex);
    rules.FVariant = TVariant::Jigsaw;
    rules.FBlock = clean;
    // FBlock is replaced before BuildHouses, so the block houses follow the irregular layout
    // rather than the boxes.
    rules.BuildHouses();
    out = rules;
    return true;
}

bool CageSumReachable(int n, int k, int sum)
{
    // K distinct values reach every sum between the K smallest and the K
    // largest.
    if (k < 1 || k > n)
        return false;
    // Low is 1 + ... + K, High is (N-K+1) + ... + N. Example N = 9, K = 3: Low 6 and High 3 * 16 /
    // 2 = 24.
    const int low = k * (k + 1) / 2;
    const int high = k * (2 * n - k + 1) / 2;
    return sum >= low && sum <= high;
}

bool TRules::Killer(TSizeIndex sizeIndex, const std::array<std::uint8_t, MaxSize * MaxSize> &cages,
                    const std::array<int, MaxCages> &sums, int cageCount, TRules &out,
                    std::string &reason)
{
    const int n = SizeOf(sizeIndex);
    // The checks run in this order: cage count, a cage for every cell, then per cage: not empty,
    // connected, at most N cells, reachable sum. The first failure fills Reason and leaves Out
    // untouched.
    if (cageCount < 1 || cageCount > n * n) {
        reason = "Die Zahl der Käfige muss zwischen 1 und " + std::to_string(n * n) + " liegen.";
        return false;
    }
    TBlocks clean{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const std::uint8_t k = cages[x * MaxSize + y];
            if (k >= cageCount) {
                reason = "Das Feld in Spalte " + std::to_string(x + 1) + ", Zeile " +
                         std::to_string(y + 1) + " liegt in keinem der " +
                         std::to_string(cageCount) + " Käfige.";
                return false;
            }
            clean[x * MaxSize + y] = k;
        }
    for (int k = 0; k < cageCount; ++k) {
        const std::string name = "Käfig " + std::to_string(k + 1);
        int count = 0;
        const bool connected = GroupConnected(clean, n, k, count);
        if (count == 0) {
            reason = name + " hat kein Feld.";
            return false;
        }
        if (!connected) {
            reason = name + " ist nicht zusammenhängend.";
            return false;
        }
        // More than N cells would force a repeated value, since a cage's values have to differ.
        if (count > n) {
            reason = name + " hat " + std::to_string(count) + " Felder, mehr als " +
                     std::to_string(n) + ".";
            return false;
        }
        if (!CageSumReachable(n, count, sums[k])) {
            reason = name + " mit " + std::to_string(count) + (count == 1 ? " Feld" : " Feldern") +
                     " kann nicht die Summe " + std::to_string(sums[k]) + " haben.";
            return false;
        }
    }
    TRules rules(sizeIndex);
    // Blocks stay the classic boxes from the constructor; only the cage data is added, and
    // BuildCages must follow the assignment of FCage.
    rules.FVariant = TVariant::Killer;
    rules.FCageCount = cageCount;
    rules.FCage = clean;
    for (int k = 0; k < cageCount; ++k)
        rules.FCageSum[k] = static_cast<std::uint8_t>(sums[k]);
    rules.BuildCages();
    out = rules;
    return true;
}

void TRules::BuildCages()
{
    FCageSize.fill(0);
    FCageLabel.fill(0);
    // Column by column, so the first cell met in the topmost row of a cage
    // is its leftmost one there.
    std::array<int, MaxCages> top{};
    // MaxSize is larger than any Y, so the first cell met in each cage always sets its label;
    // later cells replace it only on a strictly smaller Y.
    top.fill(MaxSize);
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            const int k = CageOf(x, y);
            ++FCageSize[k];
            if (y < top[k]) {
                top[k] = y;
                FCageLabel[k] = static_cast<std::uint8_t>(x * MaxSize + y);
            }
        }
}

int TRules::CageCells(int k, TCageCells &cells) const
{
    int count = 0;
    // An unknown cage yields 0 and leaves Cells unchanged.
    if (k < 0 || k >= FCageCount)
        return 0;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (CageOf(x, y) == k && count < MaxSize)
                cells[count++] = static_cast<std::uint8_t>(x * MaxSize + y);
    return count;
}

void TRules::BuildHouses()
{
    const int n = FSize;
    FHouseCount = HasDiagonals() ? 3 * n + 2 : 3 * n;
    // Clearing first means a rebuild after the constructor leaves nothing of the earlier layout in
    // houses that are not refilled, such as the diagonals.
    for (auto &house : FHouseCells)
        house.fill(0);
    std::array<int, MaxSize> filled{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const auto cell = static_cast<std::uint8_t>(x * MaxSize + y);
            // Row Y gets its cells at position X and column N + X gets them at position Y, so both
            // are in X-then-Y order.
            FHouseCells[y][x] = cell;
            FHouseCells[n + x][y] = cell;
            const int k = FBlock[cell];
            // Filled counts the cells placed per block; every block has exactly N cells (boxes by
            // construction, irregular blocks by the checks), so it never passes N-1.
            FHouseCells[2 * n + k][filled[k]++] = cell;
        }
    if (HasDiagonals())
        for (int i = 0; i < n; ++i) {
            FHouseCells[3 * n][i] = static_cast<std::uint8_t>(i * MaxSize + i);
            // The anti-diagonal holds (i, N-1-i), listed by increasing X: from (0, N-1) at the
            // bottom left to (N-1, 0) at the top right.
            FHouseCells[3 * n + 1][i] = static_cast<std::uint8_t>(i * MaxSize + (n - 1 - i));
        }
}

int TRules::HousesOf(int x, int y, std::array<std::uint8_t, 5> &houses) const
{
    const int n = FSize;
    int count = 0;
    // Row, column and block come first, then the diagonals, so the numbers rise. Example: the
    // centre (4, 4) of a 9 x 9 X-Sudoku with 3 x 3 boxes gives 4, 13, 22, 27 and 28.
    houses[count++] = static_cast<std::uint8_t>(y);
    houses[count++] = static_cast<std::uint8_t>(n + x);
    houses[count++] = static_cast<std::uint8_t>(2 * n + BlockOf(x, y));
    if (HasDiagonals()) {
        if (OnMainDiagonal(x, y))
            houses[count++] = static_cast<std::uint8_t>(3 * n);
        if (OnAntiDiagonal(x, y))
            houses[count++] = static_cast<std::uint8_t>(3 * n + 1);
    }
    return count;
}

bool TRules::SeeEachOther(int x1, int y1, int x2, int y2) const
{
    // A cell shares every house with itself, so the equal case is excluded first.
    if (x1 == x2 && y1 == y2)
        return false;
    if (x1 == x2 || y1 == y2 || BlockOf(x1, y1) == BlockOf(x2, y2))
        return true;
    if (HasDiagonals()) {
        if (OnMainDiagonal(x1, y1) && OnMainDiagonal(x2, y2))
            return true;
        if (OnAntiDiagonal(x1, y1) && OnAntiDiagonal(x2, y2))
            return true;
    }
    return false;
}

bool TRules::IsSolutionGrid(const std::int8_t *values) const
{
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (values[x * MaxSize + y] <= 0)
                return false;
    return IsConsistentGrid(values);
}

std::string TRules::LayoutText() const
{
    switch (FVariant) {
    case TVariant::Classic:
        return std::string();
    case TVariant::X:
        return "x";
    case TVariant::Jigsaw:
        // A Puzzle-Sudoku leaves the switch to the letter encoding after it.
        break;
    case TVariant::Killer: {
        std::string text = "k:";
        for (int x = 0; x < FSize; ++x)
            for (int y = 0; y < FSize; ++y) {
                if (x > 0 || y > 0)
                    text += ',';
                // Cage numbers are written 1-based, as KillerFromText reads them back.
                text += std::to_string(CageOf(x, y) + 1);
            }
        text += '/';
        for (int k = 0; k < FCageCount; ++k) {
            if (k > 0)
                text += ',';
            text += std::to_string(CageSum(k));
        }
        return text;
    }
    }
    std::string text = "j:";
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            text += static_cast<char>('A' + BlockOf(x, y));
    return text;
}

bool TRules::FromLayoutText(TSizeIndex sizeIndex, std::string_view text, TRules &out,
                            std::string &reason)
{
    const int n = SizeOf(sizeIndex);
    // Empty text and "classic" give the classic rules; Reason is left unchanged on every
    // successful path.
    if (text.empty() || text == "classic") {
        out = TRules(sizeIndex);
        return true;
    }
    if (text == "x" || text == "X") {
        out = XSudoku(sizeIndex);
        return true;
    }
    // The "k:" test comes first, so anything else that is not "j:" or "J:" ends in the error
    // below.
    if (text.size() >= 2 && (text[0] == 'k' || text[0] == 'K') && text[1] == ':')
        return KillerFromText(sizeIndex, text.substr(2), out, reason);
    if (text.size() < 2 || (text[0] != 'j' && text[0] != 'J') || text[1] != ':') {
        reason = "Unbekannte Form: \"x\" für X-Sudoku, \"j:\" mit den Blöcken aller Felder "
                 "oder \"k:\" mit den Käfigen und ihren Summen.";
        return false;
    }
    const std::string_view cells = text.substr(2);
    if (cells.size() != static_cast<std::size_t>(n * n)) {
        reason = "Die Blockangabe hat " + std::to_string(cells.size()) + " Zeichen statt " +
                 std::to_string(n * n) + ".";
        return false;
    }
    TBlocks blocks{};
    std::array<int, MaxSize> sizes{};
    std::size_t p = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y, ++p) {
            const char c = cells[p];
            // Upper- and lower-case letters name the same block; a letter beyond the N blocks is
            // refused with its column and row, counted from 1.
            const int k = (c >= 'A' && c <= 'Z') ? c - 'A' : (c >= 'a' && c <= 'z') ? c - 'a' : -1;
            if (k < 0 || k >= n) {
                reason = "Das Zeichen \"" + std::string(1, c) + "\" in Spalte " +
                         std::to_string(x + 1) + ", Zeile " + std::to_string(y + 1) +
                         " ist kein Block (A bis " + std::string(1, char('A' + n - 1)) + ").";
                return false;
            }
            blocks[x * MaxSize + y] = static_cast<std::uint8_t>(k);
            ++sizes[k];
        }
    // Jigsaw repeats these checks but gives no reason, so the specific German message for a block
    // comes from here.
    for (int k = 0; k < n; ++k) {
        const std::string name(1, char('A' + k));
        if (sizes[k] != n) {
            reason = "Block " + name + " hat " + std::to_string(sizes[k]) + " Felder statt " +
                     std::to_string(n) + ".";
            return false;
        }
        if (!BlockConnected(blocks, n, k)) {
            reason = "Block " + name + " ist nicht zusammenhängend.";
            return false;
        }
    }
    return Jigsaw(sizeIndex, blocks, out);
}

// Houses are not compared: they follow from variant, size and blocks. Only cells inside the N x N
// grid are looked at, for both cages and blocks.
bool TRules::operator==(const TRules &other) const
{
    if (FVariant != other.FVariant || FSizeIndex != other.FSizeIndex ||
        FCageCount != other.FCageCount)
        return false;
    for (int k = 0; k < FCageCount; ++k)
        if (FCageSum[k] != other.FCageSum[k])
            return false;
    if (FCageCount > 0)
        for (int x = 0; x < FSize; ++x)
            for (int y = 0; y < FSize; ++y)
                if (CageOf(x, y) != other.CageOf(x, y))
                    return false;
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y)
            if (BlockOf(x, y) != other.BlockOf(x, y))
                return false;
    return true;
}

TRules RandomJigsaw(TSizeIndex sizeIndex, std::uint64_t seed)
{
    const int n = SizeOf(sizeIndex);
    const TBlocks boxes = BoxBlocks(sizeIndex);
    TBlocks blocks = boxes;
    // A fixed Mersenne Twister from Seed makes the layout depend on the seed alone; Below maps its
    // output to 0 ... Bound-1 by remainder.
    std::mt19937_64 random(seed);
    auto below = [&random](int bound) {
        return static_cast<int>(random() % static_cast<std::uint64_t>(bound));
    };
    const int dx[4] = {-1, 1, 0, 0};
    const int dy[4] = {0, 0, -1, 1};
    // Trade cells between neighbouring blocks: a cell of block A at the
    // border of block B goes to B, a cell of B at the border of A goes to A,
    // kept only when both blocks stay in one piece.
    const int rounds = n * n * 12;
    // At least 12 * N * N rounds, and more for as long as the layout still equals the boxes, so
    // the result is never the rectangular boxes.
    for (int round = 0; round < rounds || blocks == boxes; ++round) {
        const int x = below(n);
        const int y = below(n);
        const int d = below(4);
        const int nx = x + dx[d];
        const int ny = y + dy[d];
        if (nx < 0 || ny < 0 || nx >= n || ny >= n)
            continue;
        const int a = blocks[x * MaxSize + y];
        const int b = blocks[nx * MaxSize + ny];
        if (a == b)
            continue;
        // A cell of B that touches A, other than (nx, ny) taking A's place.
        std::array<int, MaxSize * MaxSize> choices{};
        int choiceCount = 0;
        for (int cx = 0; cx < n; ++cx)
            for (int cy = 0; cy < n; ++cy) {
                if (blocks[cx * MaxSize + cy] != b)
                    continue;
                for (int e = 0; e < 4; ++e) {
                    const int ex = cx + dx[e];
                    const int ey = cy + dy[e];
                    // The neighbour in A must not be (x, y): that cell leaves A in this trade, so
                    // a cell of B touching A only through it would no longer touch A.
                    if (ex >= 0 && ey >= 0 && ex < n && ey < n && blocks[ex * MaxSize + ey] == a &&
                        !(ex == x && ey == y)) {
                        choices[choiceCount++] = cx * MaxSize + cy;
                        break;
                    }
                }
            }
        if (choiceCount == 0)
            continue;
        const int back = choices[below(choiceCount)];
        TBlocks trial = blocks;
        // (x, y) moves from A to B and Back from B to A, so both blocks keep N cells and only
        // their connection needs checking.
        trial[x * MaxSize + y] = static_cast<std::uint8_t>(b);
        trial[back] = static_cast<std::uint8_t>(a);
        if (BlockConnected(trial, n, a) && BlockConnected(trial, n, b))
            blocks = trial;
    }
    TRules rules(sizeIndex);
    // Every accepted trade keeps both changed blocks at N connected cells, starting from the
    // boxes, so the layout meets Jigsaw's checks.
    TRules::Jigsaw(sizeIndex, blocks, rules);
    return rules;
}

// Cages grow from start cells in shuffled order. Held has bit V set when value V of the solution
// is already in cage K, so a cage never takes a value twice.
TRules RandomKiller(TSizeIndex sizeIndex, const std::int8_t *solution, std::uint64_t seed,
                    int maxCage)
{
    const int n = SizeOf(sizeIndex);
    std::mt19937_64 random(seed);
    auto below = [&random](int bound) {
        return static_cast<int>(random() % static_cast<std::uint64_t>(bound));
    };
    const int dx[4] = {-1, 1, 0, 0};
    const int dy[4] = {0, 0, -1, 1};
    constexpr std::uint8_t Free = 255;
    TBlocks cages{};
    cages.fill(Free);
    std::array<std::uint32_t, MaxCages> held{};
    std::array<int, MaxCages> size{};
    int cageCount = 0;
    std::vector<int> order;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            order.push_back(x * MaxSize + y);
    std::shuffle(order.begin(), order.end(), random);
    const auto valueOf = [&](int c) { return static_cast<int>(solution[c]); };
    // Sizes as published killers have them: mostly 2 to 5 cells.
    const auto drawSize = [&]() {
        const int r = below(100);
        // Of 100 draws, sizes 1 to 6 take 4, 24, 30, 22, 13 and 7.
        return r < 4 ? 1 : r < 28 ? 2 : r < 58 ? 3 : r < 80 ? 4 : r < 93 ? 5 : 6;
    };
    std::array<int, MaxSize> members{};
    for (const int start : order) {
        if (cages[static_cast<std::size_t>(start)] != Free)
            continue;
        const int k = cageCount++;
        // The drawn size is capped by N and by MaxCage, with MaxCage below 1 treated as 1.
        const int target = std::min({drawSize(), n, std::max(1, maxCage)});
        cages[static_cast<std::size_t>(start)] = static_cast<std::uint8_t>(k);
        held[static_cast<std::size_t>(k)] = 1u << valueOf(start);
        members[0] = start;
        int count = 1;
        while (count < target) {
            // A free neighbour of the cage whose value the cage lacks.
            std::array<int, 4 * MaxSize> choices{};
            int choiceCount = 0;
            for (int i = 0; i < count; ++i) {
                const int x = members[static_cast<std::size_t>(i)] / MaxSize;
                const int y = members[static_cast<std::size_t>(i)] % MaxSize;
                for (int d = 0; d < 4; ++d) {
                    const int nx = x + dx[d], ny = y + dy[d];
                    if (nx < 0 || ny < 0 || nx >= n || ny >= n)
                        continue;
                    const int c = nx * MaxSize + ny;
                    if (cages[static_cast<std::size_t>(c)] == Free &&
                        !((held[static_cast<std::size_t>(k)] >> valueOf(c)) & 1u))
                        choices[static_cast<std::size_t>(choiceCount++)] = c;
                }
            }
            // No free neighbour with a missing value: the cage stays below its target.
            if (choiceCount == 0)
                break;
            const int c = choices[static_cast<std::size_t>(below(choiceCount))];
            cages[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(k);
            held[static_cast<std::size_t>(k)] |= 1u << valueOf(c);
            members[static_cast<std::size_t>(count++)] = c;
        }
        size[static_cast<std::size_t>(k)] = count;
    }
    // Cages of one cell that were meant to be larger join a neighbouring
    // cage that lacks their value and has room, where there is one.
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int c = x * MaxSize + y;
            const int k = cages[static_cast<std::size_t>(c)];
            // Each one-cell cage, skipped one time in four, tries its neighbours from a random
            // direction and joins the first cage with fewer than min(5, MaxCage) cells that lacks
            // its value; its old cage is left with size 0.
            if (size[static_cast<std::size_t>(k)] != 1 || below(4) == 0)
                continue;
            for (int d0 = below(4), d = 0; d < 4; ++d) {
                const int e = (d0 + d) % 4;
                const int nx = x + dx[e], ny = y + dy[e];
                if (nx < 0 || ny < 0 || nx >= n || ny >= n)
                    continue;
                const int j = cages[static_cast<std::size_t>(nx * MaxSize + ny)];
                if (j == k || size[static_cast<std::size_t>(j)] >= std::min(5, maxCage) ||
                    ((held[static_cast<std::size_t>(j)] >> valueOf(c)) & 1u))
                    continue;
                cages[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(j);
                held[static_cast<std::size_t>(j)] |= 1u << valueOf(c);
                ++size[static_cast<std::size_t>(j)];
                size[static_cast<std::size_t>(k)] = 0;
                break;
            }
        }
    // Numbered afresh without the emptied ones, in column-by-column order.
    std::array<int, MaxCages> renumber{};
    renumber.fill(-1);
    int count = 0;
    std::array<int, MaxCages> sums{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const auto c = static_cast<std::size_t>(x * MaxSize + y);
            // Old numbers get new ones in the order first met, column by column, so emptied cages
            // get none and the cages are numbered 0 ... Count-1 without gaps.
            int &k = renumber[cages[c]];
            if (k < 0)
                k = count++;
            cages[c] = static_cast<std::uint8_t>(k);
            // Each cage's sum is the sum of the solution values of its cells.
            sums[static_cast<std::size_t>(k)] += solution[c];
        }
    TRules rules(sizeIndex);
    std::string reason;
    // If Killer refuses the cages, Rules stays the classic rules of the size, since Out is left
    // untouched then.
    TRules::Killer(sizeIndex, cages, sums, count, rules, reason);
    return rules;
}
