// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the puzzle on the board (see GameRules.h).
#include "GameRules.h"

#include "VariantSupport.h"

bool RuleAllows(const TSudokuFeld &doc, int x, int y, int v)
{
    const TRules &rules = doc.Rules();
    if (rules.IsClassic())
        return doc.IsAllowed(x, y, v);
    if (v < 1 || v > doc.FSize)
        return false;
    std::array<std::uint8_t, 5> houses{};
    const int count = rules.HousesOf(x, y, houses);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < doc.FSize; ++k) {
            const int c =
                rules.HouseCells(houses[static_cast<std::size_t>(i)])[static_cast<std::size_t>(k)];
            const int cx = c / MaxSize;
            const int cy = c % MaxSize;
            if ((cx != x || cy != y) && doc.GetValue(cx, cy) == v)
                return false;
        }
    return true;
}

bool RuleConsistent(const TSudokuFeld &doc, const TSudokuField &grid)
{
    if (doc.Rules().IsClassic())
        return grid.IsConsistent();
    const TCellValues values = ValuesOf(grid);
    return doc.Rules().IsConsistentGrid(values.data());
}

bool RuleSeesEachOther(const TSudokuFeld &doc, int x1, int y1, int x2, int y2)
{
    return doc.Rules().SeeEachOther(x1, y1, x2, y2);
}

std::string RulePlaceText(const TRules &rules, int x, int y)
{
    std::string text;
    if (rules.HasIrregularBlocks())
        text = "Block " + std::string(1, static_cast<char>('A' + rules.BlockOf(x, y)));
    if (rules.HasDiagonals()) {
        const bool main = TRules::OnMainDiagonal(x, y);
        const bool anti = rules.OnAntiDiagonal(x, y);
        if (main && anti)
            text = "beide Diagonalen";
        else if (main)
            text = "Diagonale von links oben";
        else if (anti)
            text = "Diagonale von rechts oben";
    }
    return text;
}

std::string VariantCaption(const TRules &rules)
{
    if (rules.IsClassic())
        return {};
    return VariantNames[static_cast<std::size_t>(rules.Variant())];
}
