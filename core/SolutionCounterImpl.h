// SPDX-License-Identifier: GPL-3.0-or-later
// The interface of the counters behind TSolutionCounter: one on bitboards of
// bands for the classic rules of each size (SolutionCounter.cpp), one over
// the houses of any rules (SolutionCounterHouses.cpp).
#pragma once

#include "Rules.h"
#include "SolutionCounter.h"

#include <array>
#include <atomic>
#include <cstdint>

struct TSolutionCounter::TImpl {
    virtual ~TImpl() = default;
    // Values by cell, index X * MaxSize + Y.
    // Stops at Wanted completions (1 or 2); Exclude* strike one candidate
    // before the search (ExcludeValue 0: none).
    virtual TUniqueness Count(const std::int8_t *values, int wanted, int excludeX, int excludeY,
                              int excludeValue) = 0;

    std::array<std::int8_t, MaxSize * MaxSize> First{};
    std::array<std::int8_t, MaxSize * MaxSize> Second{};
    const std::atomic<bool> *Cancel = nullptr;
    void (*Hook)() = nullptr;
    long long NodeLimit = 0;
    long long Nodes = 0;
    // Nodes until the next hook call; runs on across counts so that many
    // small counts call the hook as often as one large one.
    int HookCountdown = 0;
};

inline constexpr int CounterHookInterval = 256;

// A counter over the houses of Rules (any size and kind).
TSolutionCounter::TImpl *MakeHouseCounter(const TRules &rules);
