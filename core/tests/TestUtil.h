// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the core tests.
#pragma once

#include "SudokuFeld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The values of a grid (N * N, column by column, 0 = empty), as the
// solver and the fault finder take them.
inline std::vector<std::uint8_t> ValuesOf(const TSudokuField &grid)
{
    const int n = grid.Size();
    std::vector<std::uint8_t> values(static_cast<std::size_t>(n * n));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            values[static_cast<std::size_t>(x * n + y)] =
                static_cast<std::uint8_t>(grid.GetValue(x, y));
    return values;
}

// Folder of the public puzzle sets (tests/data/puzzles).
inline std::string PuzzleDataFolder()
{
    return std::string(QRT_TEST_PUZZLE_DATA) + "/";
}

inline std::vector<std::string> ReadLines(const std::string &file, std::size_t limit = 1u << 30)
{
    std::vector<std::string> lines;
    std::ifstream in(PuzzleDataFolder() + file);
    std::string line;
    while (lines.size() < limit && std::getline(in, line))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// A grid filled from rows written top to bottom, '.' or '0' for empty,
// digits 1-9 (9 x 9 only).
inline void FillRows(TSudokuField &grid, const std::vector<std::string> &rows)
{
    grid.Clear();
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            if (c >= '1' && c <= '9')
                grid.SetValue(x, y, c - '0');
        }
}

// Valid complete grid: every row, column and box holds 1 ... N once.
inline bool IsValidSolution(const TSudokuField &g)
{
    return g.IsFull() && g.IsConsistent();
}

inline std::uint32_t Bits(std::initializer_list<int> values)
{
    std::uint32_t set = 0;
    for (int v : values)
        set |= 1u << v;
    return set;
}

// The document stream of a puzzle as bytes.
inline std::string StreamOf(const TSudokuFeld &doc)
{
    std::ostringstream s;
    doc.SaveToStream(s);
    return s.str();
}

// A test with a fresh, empty folder of its own, named after the test and
// removed afterwards.
class TTempDirTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              (std::string("qrt-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string File(const std::string &name) const { return (dir / name).string(); }
    static void Write(const std::string &name, const std::string &bytes)
    {
        std::ofstream(name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Read(const std::string &name)
    {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path dir;
};
