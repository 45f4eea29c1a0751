// SPDX-License-Identifier: GPL-3.0-or-later
// The random source: one engine per thread. Random(N) is uniform in
// 0 ... N-1. Randomize reseeds from the high-resolution clock, unless the
// thread fixed a seed with SetRandomSeed: then every reseed takes the next
// value of a deterministic sequence, so a whole run is reproducible.
#pragma once

#include <cstdint>
#include <vector>

int Random(int n);
// Puts Order in a random order drawn from Random (Fisher-Yates).
void Shuffle(std::vector<int> &order);
void Randomize();
void SetRandomSeed(std::uint64_t seed);
// Back to clock seeding on this thread.
void ClearRandomSeed();
