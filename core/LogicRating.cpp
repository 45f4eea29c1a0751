// SPDX-License-Identifier: GPL-3.0-or-later
// The rating of a grid: the logical solve first, the count to two only where
// it is stuck, then the hardest tier once one solution is proved.
#include "LogicSolver.h"
#include "TechniqueGenerator.h"

#include "SolutionCounter.h"

#include <array>
#include <memory>

int LevelOf(TSizeIndex sizeIndex, int hardestTier, int givens)
{
    if (hardestTier <= 1)
        return givens >= UniqueGivenCounts[sizeIndex][0] ? 0 : 1;
    if (hardestTier <= 3)
        return 2;
    return hardestTier == 4 ? 3 : 4;
}

TRating RateValues(TSizeIndex sizeIndex, const std::uint8_t *values)
{
    return RateValues(TRules(sizeIndex), values);
}

namespace
{

// A Killer-Sudoku of singles and combinations tells "Sehr leicht" from
// "Leicht" by its own count of givens; its harder levels as any puzzle's.
int LevelUnder(const TRules &rules, int tier, int givens)
{
    if (rules.HasCages() && tier <= 1)
        return givens >= KillerEasyGivens(rules.SizeIndex()) ? 0 : 1;
    return LevelOf(rules.SizeIndex(), tier, givens);
}

} // namespace

TRating RateValues(const TRules &rules, const std::uint8_t *values)
{
    TRating rating;
    const TSizeIndex sizeIndex = rules.SizeIndex();
    const int n = SizeOf(sizeIndex);
    std::array<std::int8_t, MaxSize * MaxSize> byCell{};
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int v = values[x * n + y];
            if (v > n) {
                rating.Kind = TRating::TKind::Invalid;
                return rating;
            }
            byCell[static_cast<std::size_t>(x * MaxSize + y)] = static_cast<std::int8_t>(v);
            rating.Givens += v != 0;
        }
    // Givens that repeat a value or miss a cage's sum break the rules: no
    // puzzle at all, rather than one without a completion.
    if (FindGridFault(rules, values).BreaksRules()) {
        rating.Kind = TRating::TKind::Invalid;
        return rating;
    }
    // The logical solve first: every step it takes is forced by the givens,
    // so a grid it finishes has exactly one solution. Only a grid it leaves
    // unfinished is counted, and the count may give up at its bound.
    const auto solverObject = std::make_unique<TLogicSolver>(rules);
    TLogicSolver &solver = *solverObject;
    if (solver.Load(values)) {
        const TLogicResult result = solver.Solve(MaxTier);
        if (result.Solved) {
            rating.Kind = TRating::TKind::Rated;
            rating.Tier = result.HardestTier;
            rating.Counts = result.Counts;
            rating.Level = LevelUnder(rules, rating.Tier, rating.Givens);
            return rating;
        }
    }
    TSolutionCounter counter(rules);
    const TUniqueness count = counter.CountCells(byCell.data());
    switch (count) {
    case unNone:
        rating.Kind = TRating::TKind::NoSolution;
        return rating;
    case unSeveral:
        rating.Kind = TRating::TKind::Several;
        return rating;
    case unUnknown:
        rating.Kind = TRating::TKind::Unknown;
        break;
    case unOne:
        rating.Kind = TRating::TKind::Stuck;
        break;
    }
    // Beyond tier 5: the hardest techniques. The patterns that rest on a
    // single solution only when the count proved one; a grid the count gave
    // up on is rated only when the sound techniques finish it (which proves
    // one solution).
    if (!solver.Load(values))
        return rating;
    solver.SetUniqueKnown(count == unOne);
    const TLogicResult result = solver.Solve(ExtremeTier);
    if (!result.Solved)
        return rating;
    rating.Kind = TRating::TKind::Rated;
    rating.Tier = result.HardestTier;
    rating.Counts = result.Counts;
    rating.Level = LevelUnder(rules, rating.Tier, rating.Givens);
    return rating;
}

bool ValuesFromText(TSizeIndex sizeIndex, std::string_view text, std::uint8_t *values)
{
    const int n = SizeOf(sizeIndex);
    if (text.size() != static_cast<std::size_t>(n * n))
        return false;
    for (int i = 0; i < n * n; ++i) {
        const char ch = text[static_cast<std::size_t>(i)];
        const int v = TextToValue(sizeIndex, std::string_view(&ch, 1));
        const bool letterOrDigit =
            (ch >= '1' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (v == 0 && letterOrDigit)
            return false;
        values[i] = static_cast<std::uint8_t>(v);
    }
    return true;
}

TRating RateText(TSizeIndex sizeIndex, std::string_view text)
{
    return RateText(TRules(sizeIndex), text);
}

TRating RateText(const TRules &rules, std::string_view text)
{
    std::array<std::uint8_t, MaxSize * MaxSize> values{};
    if (!ValuesFromText(rules.SizeIndex(), text, values.data()))
        return TRating{};
    return RateValues(rules, values.data());
}
