// SPDX-License-Identifier: GPL-3.0-or-later
// Counting the bits of the small masks of the solvers (candidates, places).
// The build targets processors without a population count instruction, where
// std::popcount becomes a library call; these stay inline.
#pragma once

#include <cstdint>

// Number of set bits of X.
constexpr int CountBits(std::uint32_t x)
{
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

// Whether X has exactly one set bit.
constexpr bool OneBit(std::uint32_t x)
{
    return x != 0 && (x & (x - 1u)) == 0;
}

// Whether X has exactly two set bits.
constexpr bool TwoBits(std::uint32_t x)
{
    return x != 0 && OneBit(x & (x - 1u));
}

static_assert(CountBits(0) == 0 && CountBits(0x1ffffu) == 17 && CountBits(0xffffffffu) == 32);
static_assert(!OneBit(0) && OneBit(0x10000u) && !OneBit(6));
static_assert(!TwoBits(0) && !TwoBits(8) && TwoBits(0x10001u) && !TwoBits(7));

// Whether X has at most K set bits (K small).
constexpr bool AtMostBits(std::uint32_t x, int k)
{
    return CountBits(x) <= k;
}

static_assert(AtMostBits(0, 0) && !AtMostBits(1, 0) && AtMostBits(0x10101u, 3) &&
              !AtMostBits(0x10101u, 2));
