// SPDX-License-Identifier: GPL-3.0-or-later
// The values a cell of a document may take under its cages (see
// SudokuFeld.h).
#include "SudokuFeld.h"

#include <array>
#include <bitset>

bool CageAllows(const TSudokuFeld &doc, int x, int y, int v)
{
    const TRules &rules = doc.Rules();
    if (!rules.HasCages())
        return true;
    const int n = rules.Size();
    if (v < 1 || v > n)
        return false;
    const int k = rules.CageOf(x, y);
    TCageCells cells{};
    const int count = rules.CageCells(k, cells);
    std::uint32_t used = 0;
    int sum = 0;
    int open = 0; // empty cells besides (X, Y)
    for (int i = 0; i < count; ++i) {
        const int cx = cells[static_cast<std::size_t>(i)] / MaxSize;
        const int cy = cells[static_cast<std::size_t>(i)] % MaxSize;
        if (cx == x && cy == y)
            continue;
        const int value = doc.GetValue(cx, cy);
        if (value == 0) {
            ++open;
            continue;
        }
        used |= 1u << value;
        sum += value;
    }
    if ((used >> v) & 1u)
        return false;
    const int rest = rules.CageSum(k) - sum - v;
    if (rest < 0)
        return false;
    // Can Open values that differ from each other and from the placed ones
    // make up Rest? Reach[c]: the sums of c such values.
    constexpr int MaxSum = MaxSize * (MaxSize + 1) / 2;
    std::array<std::bitset<MaxSum + 1>, MaxSize + 1> reach{};
    reach[0].set(0);
    for (int value = 1; value <= n; ++value) {
        if (value == v || ((used >> value) & 1u))
            continue;
        for (int c = open; c >= 1; --c)
            reach[static_cast<std::size_t>(c)] |= reach[static_cast<std::size_t>(c - 1)] << value;
    }
    return rest <= MaxSum &&
           reach[static_cast<std::size_t>(open)].test(static_cast<std::size_t>(rest));
}

std::uint32_t AllowedValues(const TSudokuFeld &doc, int x, int y)
{
    std::uint32_t set = 0;
    for (int v = 1; v <= doc.FSize; ++v)
        if (doc.IsAllowed(x, y, v) && CageAllows(doc, x, y, v))
            set |= 1u << v;
    return set;
}
