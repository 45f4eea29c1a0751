// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a few cells can take a set of values, one value each: the test of
// a cage's value set against its cells' candidates, shared by the counter and
// the logical solver.
#pragma once

#include <bit>
#include <cstdint>

// Whether the cells (candidates Cand, Count of them) can take the values of
// Values, one each: a matching by augmenting paths.
inline bool CellsTakeValues(const std::uint32_t *cand, int count, std::uint32_t values)
{
    int holder[32];
    for (int &h : holder)
        h = -1;
    for (int e = 0; e < count; ++e) {
        std::uint32_t tried = 0;
        const auto augment = [&](const auto &self, int cell) -> bool {
            for (std::uint32_t b = cand[cell] & values & ~tried; b; b &= b - 1) {
                const int v = std::countr_zero(b);
                tried |= 1u << v;
                if (holder[v] < 0 || self(self, holder[v])) {
                    holder[v] = cell;
                    return true;
                }
            }
            return false;
        };
        if (!augment(augment, e))
            return false;
    }
    return true;
}
