// SPDX-License-Identifier: GPL-3.0-or-later
// Per-thread random source (see Random.h).
#include "Random.h"

#include <chrono>
#include <random>
#include <sstream>
#include <utility>

namespace
{

// Adds a fixed increment to State and mixes the result, so a given starting State always yields
// the same series of outputs; SetRandomSeed and Randomize take engine seeds from it.
std::uint64_t SplitMix64(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct TRandomState {
    std::mt19937_64 Engine{SeedFromClock()};
    bool Fixed = false;
    std::uint64_t Sequence = 0; // next reseed value while a seed is fixed

    static std::uint64_t SeedFromClock()
    {
        return static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
    }
};

TRandomState &State()
{
    thread_local TRandomState state;
    return state;
}

} // namespace

int Random(int n)
{
    // A range of one value or none returns 0 without drawing, so the engine does not advance.
    if (n <= 1)
        return 0;
    std::uniform_int_distribution<int> dist(0, n - 1);
    return dist(State().Engine);
}

void Shuffle(std::vector<int> &order)
{
    // Fisher–Yates from the back: slot i - 1 swaps with a random slot in 0..i - 1; vectors of zero
    // or one element stay unchanged.
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(Random(static_cast<int>(i)))]);
}

void Randomize()
{
    auto &s = State();
    // While a seed is fixed, each call takes the next value of the sequence, so after
    // SetRandomSeed(s) the same series of calls reseeds the engine identically every run.
    s.Engine.seed(s.Fixed ? SplitMix64(s.Sequence) : TRandomState::SeedFromClock());
}

void SetRandomSeed(std::uint64_t seed)
{
    auto &s = State();
    s.Fixed = true;
    s.Sequence = seed;
    s.Engine.seed(SplitMix64(s.Sequence));
}

void ClearRandomSeed()
{
    State().Fixed = false;
}

TRandomCarry SaveRandomState()
{
    const auto &s = State();
    std::ostringstream engine;
    engine << s.Engine;
    return {engine.str(), s.Fixed, s.Sequence};
}

void RestoreRandomState(const TRandomCarry &carry)
{
    auto &s = State();
    std::istringstream engine(carry.Engine);
    engine >> s.Engine;
    s.Fixed = carry.Fixed;
    s.Sequence = carry.Sequence;
}
