// SPDX-License-Identifier: GPL-3.0-or-later
// Counting and making puzzles under any rule set (see VariantSupport.h).
#include "VariantSupport.h"

#include "ProcessHook.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <random>
#include <vector>

namespace
{

class TRuleSearch
{
  public:
    TRuleSearch(const TRules &rules, const std::atomic<bool> *cancel, long long nodeLimit,
                const TSudokuFeld *watched = nullptr)
        : FRules(rules), FN(rules.Size()), FCancel(cancel), FWatched(watched),
          FNodesLeft(nodeLimit), FHook(GetProcessHook())
    {
        FAll = ((1u << (FN + 1)) - 1u) & ~1u;
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y) {
                std::array<std::uint8_t, 5> houses{};
                const int count = rules.HousesOf(x, y, houses);
                auto &h = FHouses[static_cast<std::size_t>(x * MaxSize + y)];
                h.Count = count;
                h.Of = houses;
            }
    }

    // False when the values clash.
    bool Load(const TCellValues &values)
    {
        FValues = values;
        FUsed.fill(0);
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y) {
                const int v = FValues[static_cast<std::size_t>(x * MaxSize + y)];
                if (v == 0)
                    continue;
                if (v < 0 || v > FN || (Used(x * MaxSize + y) >> v) & 1u)
                    return false;
                Toggle(x * MaxSize + y, v);
            }
        return true;
    }

    // Counts to Stop completions; the first is kept. -1: stopped.
    int Count(int stop, std::mt19937_64 *random)
    {
        FFound = 0;
        FStop = stop;
        FRandom = random;
        const bool done = Solve();
        if (!done && FFound < FStop)
            return -1;
        return FFound;
    }

    const TCellValues &First() const { return FFirst; }

  private:
    struct TCellHouses {
        int Count = 0;
        std::array<std::uint8_t, 5> Of{};
    };

    std::uint32_t Used(int c) const
    {
        const auto &h = FHouses[static_cast<std::size_t>(c)];
        std::uint32_t used = 0;
        for (int i = 0; i < h.Count; ++i)
            used |= FUsed[h.Of[static_cast<std::size_t>(i)]];
        return used;
    }
    void Toggle(int c, int v)
    {
        const auto &h = FHouses[static_cast<std::size_t>(c)];
        for (int i = 0; i < h.Count; ++i)
            FUsed[h.Of[static_cast<std::size_t>(i)]] ^= 1u << v;
    }

    // True when the search ran to its end (or reached the stop); false when
    // stopped by the bound or the cancel flag.
    bool Solve()
    {
        if (--FNodesLeft < 0 || (FCancel && FCancel->load(std::memory_order_relaxed)) ||
            (FWatched && FWatched->Cancelled()))
            return false;
        if (FHook && (++FNodes & 4095) == 0)
            FHook();
        int best = -1;
        int bestCount = 99;
        std::uint32_t bestSet = 0;
        for (int x = 0; x < FN; ++x)
            for (int y = 0; y < FN; ++y) {
                const int c = x * MaxSize + y;
                if (FValues[static_cast<std::size_t>(c)] != 0)
                    continue;
                const std::uint32_t set = FAll & ~Used(c);
                const int count = std::popcount(set);
                if (count < bestCount) {
                    best = c;
                    bestCount = count;
                    bestSet = set;
                    if (count <= 1)
                        goto chosen;
                }
            }
    chosen:
        if (best < 0) {
            if (FFound++ == 0)
                FFirst = FValues;
            return true;
        }
        if (bestCount == 0)
            return true;
        std::array<int, MaxSize> order{};
        int k = 0;
        for (int v = 1; v <= FN; ++v)
            if ((bestSet >> v) & 1u)
                order[static_cast<std::size_t>(k++)] = v;
        if (FRandom)
            std::shuffle(order.begin(), order.begin() + k, *FRandom);
        for (int i = 0; i < k; ++i) {
            const int v = order[static_cast<std::size_t>(i)];
            FValues[static_cast<std::size_t>(best)] = static_cast<std::int8_t>(v);
            Toggle(best, v);
            const bool done = Solve();
            Toggle(best, v);
            FValues[static_cast<std::size_t>(best)] = 0;
            if (!done)
                return false;
            if (FFound >= FStop)
                return true;
        }
        return true;
    }

    const TRules &FRules;
    int FN;
    std::uint32_t FAll = 0;
    const std::atomic<bool> *FCancel;
    const TSudokuFeld *FWatched;
    long long FNodesLeft;
    TProcessHook FHook;
    long long FNodes = 0;
    std::array<TCellHouses, MaxSize * MaxSize> FHouses{};
    std::array<std::uint32_t, MaxHouses> FUsed{};
    TCellValues FValues{};
    TCellValues FFirst{};
    int FFound = 0;
    int FStop = 2;
    std::mt19937_64 *FRandom = nullptr;
};

void PutCells(TSudokuField &grid, const TCellValues &values, int n)
{
    grid.Clear();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (const int v = values[static_cast<std::size_t>(x * MaxSize + y)])
                grid.SetValue(x, y, v);
}

} // namespace

TCellValues ValuesOf(const TSudokuField &grid)
{
    TCellValues values{};
    for (int x = 0; x < grid.Size(); ++x)
        for (int y = 0; y < grid.Size(); ++y)
            values[static_cast<std::size_t>(x * MaxSize + y)] =
                static_cast<std::int8_t>(grid.GetValue(x, y));
    return values;
}

TUniqueness CountUnderRules(const TRules &rules, const TCellValues &values, TCellValues *solution,
                            long long nodeLimit, const std::atomic<bool> *cancel)
{
    auto search = std::make_unique<TRuleSearch>(rules, cancel, nodeLimit);
    if (!search->Load(values))
        return unNone;
    const int found = search->Count(2, nullptr);
    if (found < 0)
        return unUnknown;
    if (found >= 1 && solution)
        *solution = search->First();
    return found == 0 ? unNone : found == 1 ? unOne : unSeveral;
}

bool GenerateUnderRules(const TRules &rules, int givenTarget, std::uint64_t seed, TSudokuFeld &doc)
{
    auto cancelled = [&doc] { return doc.Cancelled(); };
    const int n = rules.Size();
    std::mt19937_64 random(seed);
    TCellValues full{};
    // A random full grid; a fill that runs long starts again from another
    // random order.
    for (;;) {
        if (cancelled())
            return false;
        auto search = std::make_unique<TRuleSearch>(rules, nullptr, 200000, &doc);
        search->Load(TCellValues{});
        if (search->Count(1, &random) == 1) {
            full = search->First();
            break;
        }
    }
    TCellValues givens = full;
    std::vector<int> cells;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            cells.push_back(x * MaxSize + y);
    std::shuffle(cells.begin(), cells.end(), random);
    int count = n * n;
    // A count that gives up keeps the given: the puzzle stays proven.
    const long long bound = n == 9 ? 20000 : n == 12 ? 40000 : 60000;
    for (int c : cells) {
        if (count <= givenTarget)
            break;
        if (cancelled())
            return false;
        const auto i = static_cast<std::size_t>(c);
        const std::int8_t keep = givens[i];
        givens[i] = 0;
        auto search = std::make_unique<TRuleSearch>(rules, nullptr, bound, &doc);
        search->Load(givens);
        if (search->Count(2, nullptr) == 1)
            --count;
        else
            givens[i] = keep;
    }
    if (cancelled())
        return false;
    doc.ClearAll();
    doc.SetRules(rules);
    PutCells(doc.Givens(), givens, n);
    PutCells(doc.Solution(), full, n);
    doc.Current() = doc.Givens();
    return true;
}

bool SolveUnderRules(TSudokuFeld &doc)
{
    TCellValues solution{};
    if (CountUnderRules(doc.Rules(), ValuesOf(doc.Givens()), &solution) != unOne)
        return false;
    PutCells(doc.Solution(), solution, doc.FSize);
    return true;
}

// Givens of a level: the unique pool's least of "Sehr leicht" down to about
// a third of the cells.
const int VariantGivenCounts[SizeCount][LevelCount] = {
    {36, 32, 30, 28, 26},
    {70, 64, 60, 56, 52},
    {130, 120, 112, 106, 100},
};

TRules VariantRules(TVariant variant, TSizeIndex sizeIndex, std::uint64_t seed)
{
    switch (variant) {
    case TVariant::X:
        return TRules::XSudoku(sizeIndex);
    case TVariant::Jigsaw:
        return RandomJigsaw(sizeIndex, seed);
    case TVariant::Classic:
        break;
    }
    return TRules(sizeIndex);
}

std::string VariantEntry(const TSudokuFeld &doc)
{
    TSudokuFeld givens = TSudokuFeld::CreateCopy(doc);
    givens.Current() = doc.Givens();
    std::string entry = givens.GetAsText();
    if (!doc.Rules().IsClassic())
        entry += ' ' + doc.Rules().LayoutText();
    return entry;
}

bool FromVariantEntry(TSizeIndex sizeIndex, const std::string &entry, TSudokuFeld &doc)
{
    const auto blank = entry.find(' ');
    const std::string text = entry.substr(0, blank);
    TRules rules(sizeIndex);
    std::string reason;
    if (blank != std::string::npos &&
        !TRules::FromLayoutText(sizeIndex, entry.substr(blank + 1), rules, reason))
        return false;
    const int n = SizeOf(sizeIndex);
    if (int(text.size()) != n * n)
        return false;
    TSudokuFeld made(sizeIndex);
    made.ClearAll();
    made.SetRules(rules);
    made.SetFromText(text);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (made.GetValue(x, y) < 0 || made.GetValue(x, y) > n)
                return false;
    made.TakeCurrentAsGivens();
    if (!SolveUnderRules(made))
        return false;
    made.Current() = made.Givens();
    doc = made;
    return true;
}
