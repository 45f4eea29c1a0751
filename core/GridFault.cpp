// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps values from being a grid the solver can start from: a value
// out of range, a value twice in a unit, or an empty cell without a
// candidate. Found in the order a player reads the board.
#include "LogicSolver.h"

#include <array>

namespace
{

struct TGeometry {
    int N;
    int BoxWidth;
    int BoxHeight;
    int Value(const std::uint8_t *values, int x, int y) const { return values[x * N + y]; }
    // Cell I of unit U: rows 0 ... N-1, columns N ... 2N-1, boxes 2N ... 3N-1
    // (numbered left to right, then top to bottom; cells likewise).
    TCandidateRef Cell(int u, int i) const
    {
        int x = 0;
        int y = 0;
        if (u < N) {
            x = i;
            y = u;
        } else if (u < 2 * N) {
            x = u - N;
            y = i;
        } else {
            const int k = u - 2 * N;
            const int across = N / BoxWidth;
            x = (k % across) * BoxWidth + i % BoxWidth;
            y = (k / across) * BoxHeight + i / BoxWidth;
        }
        return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0};
    }
    TUnitRef Unit(int u) const
    {
        if (u < N)
            return {TUnitKind::Row, static_cast<std::uint8_t>(u)};
        if (u < 2 * N)
            return {TUnitKind::Column, static_cast<std::uint8_t>(u - N)};
        return {TUnitKind::Box, static_cast<std::uint8_t>(u - 2 * N)};
    }
};

} // namespace

TGridFault FindGridFault(TSizeIndex sizeIndex, const std::uint8_t *values)
{
    const TGeometry g{SizeOf(sizeIndex), BoxWidths[sizeIndex], BoxHeights[sizeIndex]};
    const int n = g.N;
    TGridFault fault;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (g.Value(values, x, y) > n) {
                fault.Kind = TGridFault::TKind::OutOfRange;
                fault.Cell = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                              static_cast<std::uint8_t>(g.Value(values, x, y))};
                return fault;
            }
    // The values placed in every unit, and the first repeat.
    std::array<std::uint32_t, 3 * MaxSize> placed{};
    for (int u = 0; u < 3 * n; ++u) {
        std::array<int, MaxSize + 1> firstAt{};
        firstAt.fill(-1);
        for (int i = 0; i < n; ++i) {
            const TCandidateRef c = g.Cell(u, i);
            const int v = g.Value(values, c.X, c.Y);
            if (v == 0)
                continue;
            if (firstAt[static_cast<std::size_t>(v)] >= 0) {
                fault.Kind = TGridFault::TKind::Repeated;
                fault.Cell = g.Cell(u, firstAt[static_cast<std::size_t>(v)]);
                fault.Cell.Value = static_cast<std::uint8_t>(v);
                fault.Other = c;
                fault.Other.Value = static_cast<std::uint8_t>(v);
                fault.Unit = g.Unit(u);
                return fault;
            }
            firstAt[static_cast<std::size_t>(v)] = i;
            placed[static_cast<std::size_t>(u)] |= 1u << v;
        }
    }
    const std::uint32_t all = ((1u << n) - 1u) << 1;
    const int across = n / g.BoxWidth;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (g.Value(values, x, y) != 0)
                continue;
            const int box = 2 * n + (y / g.BoxHeight) * across + x / g.BoxWidth;
            const std::uint32_t seen = placed[static_cast<std::size_t>(y)] |
                                       placed[static_cast<std::size_t>(n + x)] |
                                       placed[static_cast<std::size_t>(box)];
            if ((all & ~seen) == 0) {
                fault.Kind = TGridFault::TKind::NoCandidate;
                fault.Cell = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0};
                return fault;
            }
        }
    return fault;
}
