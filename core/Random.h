// SPDX-License-Identifier: GPL-3.0-or-later
// The random source: one engine per thread. Random(N) is uniform in
// 0 ... N-1. Randomize reseeds from the high-resolution clock, unless the
// thread fixed a seed with SetRandomSeed: then every reseed takes the next
// value of a deterministic sequence, so a whole run is reproducible.
#pragma once

#include <cstdint>

int Random(int n);
void Randomize();
void SetRandomSeed(std::uint64_t seed);
// Back to clock seeding on this thread.
void ClearRandomSeed();
