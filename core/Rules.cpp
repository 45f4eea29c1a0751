// SPDX-License-Identifier: GPL-3.0-or-later
#include "Rules.h"

#include <random>

const std::array<std::string, VariantCount> VariantNames{"Klassisch", "X-Sudoku", "Puzzle-Sudoku"};

namespace
{

using TBlocks = std::array<std::uint8_t, MaxSize * MaxSize>;

// Whether the N cells of block K form one piece (and there are N of them).
bool BlockConnected(const TBlocks &blocks, int n, int k)
{
    int first = -1;
    int count = 0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (blocks[x * MaxSize + y] == k) {
                if (first < 0)
                    first = x * MaxSize + y;
                ++count;
            }
    if (count != n)
        return false;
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
    return reached == n;
}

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

} // namespace

TRules::TRules(TSizeIndex sizeIndex)
    : FSizeIndex(sizeIndex), FSize(SizeOf(sizeIndex)), FBlock(BoxBlocks(sizeIndex))
{
    BuildHouses();
}

TRules TRules::XSudoku(TSizeIndex sizeIndex)
{
    TRules rules(sizeIndex);
    rules.FVariant = TVariant::X;
    rules.BuildHouses();
    return rules;
}

bool TRules::Jigsaw(TSizeIndex sizeIndex, const std::array<std::uint8_t, MaxSize * MaxSize> &blocks,
                    TRules &out)
{
    const int n = SizeOf(sizeIndex);
    TBlocks clean{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const std::uint8_t k = blocks[x * MaxSize + y];
            if (k >= n)
                return false;
            clean[x * MaxSize + y] = k;
        }
    for (int k = 0; k < n; ++k)
        if (!BlockConnected(clean, n, k))
            return false;
    TRules rules(sizeIndex);
    rules.FVariant = TVariant::Jigsaw;
    rules.FBlock = clean;
    rules.BuildHouses();
    out = rules;
    return true;
}

void TRules::BuildHouses()
{
    const int n = FSize;
    FHouseCount = HasDiagonals() ? 3 * n + 2 : 3 * n;
    for (auto &house : FHouseCells)
        house.fill(0);
    std::array<int, MaxSize> filled{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const auto cell = static_cast<std::uint8_t>(x * MaxSize + y);
            FHouseCells[y][x] = cell;
            FHouseCells[n + x][y] = cell;
            const int k = FBlock[cell];
            FHouseCells[2 * n + k][filled[k]++] = cell;
        }
    if (HasDiagonals())
        for (int i = 0; i < n; ++i) {
            FHouseCells[3 * n][i] = static_cast<std::uint8_t>(i * MaxSize + i);
            FHouseCells[3 * n + 1][i] = static_cast<std::uint8_t>(i * MaxSize + (n - 1 - i));
        }
}

int TRules::HousesOf(int x, int y, std::array<std::uint8_t, 5> &houses) const
{
    const int n = FSize;
    int count = 0;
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
        break;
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
    if (text.empty() || text == "classic") {
        out = TRules(sizeIndex);
        return true;
    }
    if (text == "x" || text == "X") {
        out = XSudoku(sizeIndex);
        return true;
    }
    if (text.size() < 2 || (text[0] != 'j' && text[0] != 'J') || text[1] != ':') {
        reason = "Unbekannte Form: \"x\" für X-Sudoku oder \"j:\" mit den Blöcken aller Felder.";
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

bool TRules::operator==(const TRules &other) const
{
    if (FVariant != other.FVariant || FSizeIndex != other.FSizeIndex)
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
        trial[x * MaxSize + y] = static_cast<std::uint8_t>(b);
        trial[back] = static_cast<std::uint8_t>(a);
        if (BlockConnected(trial, n, a) && BlockConnected(trial, n, b))
            blocks = trial;
    }
    TRules rules(sizeIndex);
    TRules::Jigsaw(sizeIndex, blocks, rules);
    return rules;
}
