// SPDX-License-Identifier: GPL-3.0-or-later
// The random source: one engine per thread. Random(N) is uniform in
// 0 ... N-1. Randomize reseeds from the high-resolution clock, unless the
// thread fixed a seed with SetRandomSeed: then every reseed takes the next
// value of a deterministic sequence, so a whole run is reproducible.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

int Random(int n);
// Puts Order in a random order drawn from Random (Fisher-Yates).
void Shuffle(std::vector<int> &order);
void Randomize();
void SetRandomSeed(std::uint64_t seed);
// Back to clock seeding on this thread.
void ClearRandomSeed();

// The random source of this thread as a value, and this thread's source set
// from one: work moved to another thread continues the sequence of the
// thread that handed it over (and hands the sequence back when it ends), so
// a run with a fixed seed draws the same numbers wherever its work runs.
struct TRandomCarry {
    std::string Engine;
    bool Fixed = false;
    std::uint64_t Sequence = 0;
};
TRandomCarry SaveRandomState();
void RestoreRandomState(const TRandomCarry &carry);
