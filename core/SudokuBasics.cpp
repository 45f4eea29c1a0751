// SPDX-License-Identifier: GPL-3.0-or-later
// Sizes, levels and value texts.
#include "SudokuBasics.h"

#include <algorithm>
#include <cstdio>

const std::array<std::string, SizeCount> SizeNames{"9 \u00d7 9", "12 \u00d7 12", "16 \u00d7 16"};

const std::array<std::string, LevelCount> LevelNames{"Sehr leicht", "Leicht", "Mittel", "Schwer",
                                                     "Sehr schwer"};

namespace
{

// Digit and letter texts of every value, by size index; entry 0 is unused.
struct TValueTexts {
    // Indexed [size index][value]; the constructor fills only slots 1 ... N of each size, so slot
    // 0 and the slots above a smaller size's N are never set.
    std::array<std::array<std::string, MaxSize + 1>, SizeCount> Digits;
    std::array<std::array<std::string, MaxSize + 1>, SizeCount> Letters;

    TValueTexts()
    {
        for (int s = 0; s < SizeCount; ++s)
            BuildValueTexts(s, SizeOf(static_cast<TSizeIndex>(s)));
    }

    void BuildValueTexts(int sizeIndex, int n)
    {
        for (int v = 1; v <= n; ++v) {
            Digits[sizeIndex][v] = std::to_string(v);
            // In ASCII, 64 + v gives 'A' for 1 and 'P' for 16, the largest N.
            Letters[sizeIndex][v] = std::string(1, static_cast<char>(64 + v));
        }
    }
};

// The function-local static is built once, on the first call, so every size's texts exist before
// any lookup reads them.
const TValueTexts &ValueTexts()
{
    static const TValueTexts texts;
    return texts;
}

} // namespace

std::string LevelCaption(TSizeIndex sizeIndex, int level)
{
    return std::to_string(GivenCounts[sizeIndex][level]) + " Felder (" + LevelNames[level] + ")";
}

std::string UniqueLevelCaption(TSizeIndex sizeIndex, int level)
{
    return std::to_string(UniqueGivenCounts[sizeIndex][level]) + " Felder (" + LevelNames[level] +
           ")";
}

std::string TechniqueLevelCaption(int level)
{
    static const std::array<std::string, LevelCount> captions{
        "Sehr leicht (nur Einer)", "Leicht (Einer)", "Mittel (Paare, Blöcke)",
        "Schwer (Fische, Wings)", "Sehr schwer (Ketten)"};
    // The clamp maps, say, -1 to level 0 and 7 to level 4 before the array is indexed.
    return captions[static_cast<std::size_t>(std::clamp(level, 0, LevelCount - 1))];
}

std::string KillerLevelCaption(int level)
{
    static const std::array<std::string, LevelCount> captions{
        "Sehr leicht (Einer, Summen)", "Leicht (Summenkombination)", "Mittel (Regel der 45, Paare)",
        "Schwer (Käfiggruppen, Wings)", "Sehr schwer (Ketten)"};
    return captions[static_cast<std::size_t>(std::clamp(level, 0, LevelCount - 1))];
}

std::string ValueToText(TSizeIndex sizeIndex, bool letters, int value)
{
    // The range check comes before the table is read: size index 0 with value 10 gives an empty
    // text, because 9 × 9 stops at 9.
    if (sizeIndex >= SizeCount || value < 1 || value > SizeOf(sizeIndex))
        return {};
    const auto &texts = ValueTexts();
    return letters ? texts.Letters[sizeIndex][value] : texts.Digits[sizeIndex][value];
}

int TextToValue(TSizeIndex sizeIndex, std::string_view text)
{
    if (sizeIndex >= SizeCount)
        return 0;
    const auto &texts = ValueTexts();
    // Only the first character picks the list. "1A" is then compared with the digit texts, matches
    // none and gives 0.
    const bool digits = !text.empty() && text[0] >= '0' && text[0] <= '9';
    const auto &list = digits ? texts.Digits[sizeIndex] : texts.Letters[sizeIndex];
    const int n = SizeOf(sizeIndex);
    // The scan is linear over at most 16 entries with exact equality, so "01" or " 1" give 0.
    for (int v = 1; v <= n; ++v)
        if (list[v] == text)
            return v;
    return 0;
}

void FillSizeList(TSizeList &list)
{
    list.clear();
    for (int s = 0; s < SizeCount; ++s)
        list.emplace_back(SizeNames[s], s);
}
