// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the puzzle on the board (see GameRules.h).
#include "GameRules.h"

// The three checks run in this order and each one that applies replaces the text, so a cage beats
// a diagonal and a diagonal beats a block: a Puzzle-Sudoku cell with diagonals on the main
// diagonal reads "Hauptdiagonale", not "Block 4".
std::string RulePlaceText(const TRules &rules, int x, int y)
{
    std::string text;
    if (rules.HasIrregularBlocks())
        text = "Block " + std::to_string(rules.BlockOf(x, y) + 1);
    if (rules.HasDiagonals()) {
        const bool main = TRules::OnMainDiagonal(x, y);
        const bool anti = rules.OnAntiDiagonal(x, y);
        if (main && anti)
            text = "beide Diagonalen";
        else if (main)
            text = "Hauptdiagonale";
        else if (anti)
            text = "Nebendiagonale";
    }
    if (rules.HasCages()) {
        const int k = rules.CageOf(x, y);
        const int cells = rules.CageSize(k);
        text = "Käfig " + std::to_string(rules.CageSum(k)) + ", " + std::to_string(cells) +
               (cells == 1 ? " Feld" : " Felder");
    }
    return text;
}

std::string VariantCaption(const TRules &rules)
{
    // A classic puzzle returns before the name table is looked up, so it gets an empty caption.
    if (rules.IsClassic())
        return {};
    return VariantNames[static_cast<std::size_t>(rules.Variant())];
}
