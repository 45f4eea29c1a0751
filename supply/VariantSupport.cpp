// SPDX-License-Identifier: GPL-3.0-or-later
// Variant puzzles as lines of text (see VariantSupport.h).
#include "VariantSupport.h"

#include "SolutionCounter.h"

std::string VariantEntry(const TSudokuFeld &doc)
{
    // The copy takes the Restart, so the caller's document keeps its state; only the copy's text
    // goes into the line.
    TSudokuFeld givens = TSudokuFeld::CreateCopy(doc);
    givens.Restart();
    std::string entry = givens.GetAsText();
    if (!doc.Rules().IsClassic())
        entry += ' ' + doc.Rules().LayoutText();
    return entry;
}

bool FromVariantEntry(TSizeIndex sizeIndex, const std::string &entry, TSudokuFeld &doc)
{
    // A null cancel flag: the count runs to its end or its bound.
    return FromVariantEntry(sizeIndex, entry, doc, nullptr);
}

bool FromVariantEntry(TSizeIndex sizeIndex, const std::string &entry, TSudokuFeld &doc,
                      const std::atomic<bool> *cancel)
{
    if (sizeIndex >= SizeCount)
        return false;
    // With no blank, find gives npos, substr takes the whole entry, and the rules stay classic for
    // this size.
    const auto blank = entry.find(' ');
    const std::string text = entry.substr(0, blank);
    TRules rules(sizeIndex);
    std::string reason;
    if (blank != std::string::npos &&
        !TRules::FromLayoutText(sizeIndex, entry.substr(blank + 1), rules, reason))
        return false;
    const int n = SizeOf(sizeIndex);
    // The text needs one character per cell, e.g. 81 characters when n is 9.
    if (int(text.size()) != n * n)
        return false;
    TSudokuFeld made(sizeIndex);
    made.SetRules(rules);
    made.SetFromText(text);
    made.TakeCurrentAsGivens();
    // Exactly one solution under the rules; the counter's completion is it
    // (one search, not a second one for the solution).
    TSolutionCounter counter(rules);
    counter.SetCancelFlag(cancel);
    if (counter.Count(made.Givens()) != unOne)
        return false;
    // Every cell of the copied givens is then overwritten with the value the counter found.
    made.Solution() = made.Givens();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            made.Solution().SetValue(x, y, counter.FirstValue(x, y));
    // Doc is assigned only here, so every false return above leaves it unchanged.
    doc = made;
    return true;
}
