// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles for the tests of the game without a window: a solved 9 x 9 grid
// with chosen cells left empty.
#pragma once

#include "Game.h"
#include "SudokuFeld.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A solved 9 x 9 grid: value of column X, row Y.
inline int Solved(int x, int y)
{
    return (y * 3 + y / 3 + x) % 9 + 1;
}

// The solved grid with the cells Blanks left empty (texts column by column).
inline std::unique_ptr<TSudokuFeld> Puzzle(const std::vector<std::pair<int, int>> &blanks)
{
    std::string text;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            text += static_cast<char>('0' + Solved(x, y));
    for (const auto &[x, y] : blanks)
        text[static_cast<std::size_t>(x * 9 + y)] = '.';
    return std::make_unique<TSudokuFeld>(TSudokuFeld::CreateFromText(0, text));
}

// One request of the hint as a single F2 was before the hint came in
// stages: a step whose technique alone is shown (stage 1) is asked again,
// so that its cells and sentence are shown, or it is carried out.
inline TGame::THintResult RequestFull(TGame &game)
{
    TGame::THintResult r = game.RequestHint();
    if (r == TGame::THintResult::Shown && game.HintStage() == 1)
        r = game.RequestHint();
    return r;
}
