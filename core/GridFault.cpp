// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps values from being a grid the solver can start from: a value
// out of range, a value twice in a house or a cage, a cage's sum missed, or
// an empty cell without a candidate. Found in the order a player reads the board; the houses are
// those of the rules.
#include "LogicSolver.h"

#include <array>

TGridFault FindGridFault(const TRules &rules, const std::uint8_t *values)
{
    const int n = rules.Size();
    // Values is stored column by column at x*n+y, while the cells of houses and cages are coded as
    // x*MaxSize+y.
    auto value = [&](int x, int y) { return int(values[x * n + y]); };
    auto ref = [](int x, int y, int v) {
        return TCandidateRef{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                             static_cast<std::uint8_t>(v)};
    };
    TGridFault fault;
    // The range check comes first because the later steps use a value as an index into arrays of
    // MaxSize+1 entries and as a shift.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (value(x, y) > n) {
                fault.Kind = TGridFault::TKind::OutOfRange;
                fault.Cell = ref(x, y, value(x, y));
                return fault;
            }
    // The values placed in every house, and the first repeat.
    std::array<std::uint32_t, MaxHouses> placed{};
    // FirstAt keeps the house position of each value's first cell. A second cell with that value
    // reports both cells, the earlier one as Cell. Placed gathers the bits of the values in each
    // house for the candidate check further down.
    for (int h = 0; h < rules.HouseCount(); ++h) {
        std::array<int, MaxSize + 1> firstAt{};
        firstAt.fill(-1);
        const auto &cells = rules.HouseCells(h);
        for (int i = 0; i < n; ++i) {
            const int x = cells[static_cast<std::size_t>(i)] / MaxSize;
            const int y = cells[static_cast<std::size_t>(i)] % MaxSize;
            const int v = value(x, y);
            if (v == 0)
                continue;
            const int first = firstAt[static_cast<std::size_t>(v)];
            if (first >= 0) {
                const int c = cells[static_cast<std::size_t>(first)];
                fault.Kind = TGridFault::TKind::Repeated;
                fault.Cell = ref(c / MaxSize, c % MaxSize, v);
                fault.Other = ref(x, y, v);
                fault.House = h;
                return fault;
            }
            firstAt[static_cast<std::size_t>(v)] = i;
            placed[static_cast<std::size_t>(h)] |= 1u << v;
        }
    }
    // Cages get the same repeat check, but they report their sum instead of a house.
    for (int k = 0; k < rules.CageCount(); ++k) {
        TCageCells cells{};
        const int count = rules.CageCells(k, cells);
        std::array<int, MaxSize + 1> firstAt{};
        firstAt.fill(-1);
        int total = 0;
        int filled = 0;
        for (int i = 0; i < count; ++i) {
            const int c = cells[static_cast<std::size_t>(i)];
            const int v = value(c / MaxSize, c % MaxSize);
            if (v == 0)
                continue;
            const int first = firstAt[static_cast<std::size_t>(v)];
            if (first >= 0) {
                const int f = cells[static_cast<std::size_t>(first)];
                fault.Kind = TGridFault::TKind::Repeated;
                fault.Cell = ref(f / MaxSize, f % MaxSize, v);
                fault.Other = ref(c / MaxSize, c % MaxSize, v);
                fault.CageSum = rules.CageSum(k);
                return fault;
            }
            firstAt[static_cast<std::size_t>(v)] = i;
            total += v;
            ++filled;
        }
        // A sum fault is reported when the filled cells already exceed the cage's sum, or when the
        // cage is full and misses it. Example: a three-cell cage of sum 10 holding 4 and 7 has a
        // total of 11 and is not full.
        if (total > rules.CageSum(k) || (filled == count && total != rules.CageSum(k))) {
            const int label = rules.CageLabelCell(k);
            fault.Kind = TGridFault::TKind::CageSum;
            fault.Cell = ref(label / MaxSize, label % MaxSize, 0);
            fault.CageSum = rules.CageSum(k);
            fault.Total = total;
            fault.CageFull = filled == count;
            return fault;
        }
    }
    // Bits 1 to n; for n=9 this is 0x3FE.
    const std::uint32_t all = ((1u << n) - 1u) << 1;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (value(x, y) != 0)
                continue;
            std::array<std::uint8_t, 5> houses{};
            const int count = rules.HousesOf(x, y, houses);
            std::uint32_t seen = 0;
            for (int i = 0; i < count; ++i)
                seen |= placed[houses[static_cast<std::size_t>(i)]];
            // A cell has no candidate when every value 1 to n is already placed in one of its
            // houses. Cages are not taken into account here.
            if ((all & ~seen) == 0) {
                fault.Kind = TGridFault::TKind::NoCandidate;
                fault.Cell = ref(x, y, 0);
                // A cell that lies in more than three houses is reported as on a diagonal.
                fault.OnDiagonal = count > 3;
                return fault;
            }
        }
    // Reached only when nothing is found, with Kind left at its default.
    return fault;
}

TGridFault FindGridFault(TSizeIndex sizeIndex, const std::uint8_t *values)
{
    return FindGridFault(TRules(sizeIndex), values);
}
