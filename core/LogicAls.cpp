// SPDX-License-Identifier: GPL-3.0-or-later
// Tier 6 of the logical solver: ALS-XZ. An almost locked set (ALS) is a set
// of K empty cells of one unit with K + 1 candidates together: were one of
// its values gone, the rest would fill it. Two of them, A and B, share a
// value x whose places in A all see those in B (x is "restricted": at most
// one of A and B takes it), so one of them loses x and becomes locked. If
// they share another value z, z stands in A or in B, and every cell that
// sees all places of z in both loses it.
#include "LogicSolver.h"

#include "BitCount.h"

#include <bit>
#include <vector>

namespace
{

struct TAls {
    std::array<std::uint64_t, 4> Cells{};
    std::uint32_t Candidates = 0;
    int Unit = 0;
    int Count = 0;
    std::array<std::uint8_t, 8> List{};
};

// Sets of this many cells at most, and this many sets: enough for the
// patterns players find, and bounded in time.
constexpr int MaxAlsCells = 5;
constexpr std::size_t MaxAlsSets = 3000;

bool Disjoint(const std::array<std::uint64_t, 4> &a, const std::array<std::uint64_t, 4> &b)
{
    return ((a[0] & b[0]) | (a[1] & b[1]) | (a[2] & b[2]) | (a[3] & b[3])) == 0;
}

bool SameCells(const std::array<std::uint64_t, 4> &a, const std::array<std::uint64_t, 4> &b)
{
    return a == b;
}

} // namespace

bool TLogicSolver::FindAlsXz(TLogicStep &step)
{
    const int n = FN;
    const int maxCells = n == 16 ? 4 : MaxAlsCells;
    std::vector<TAls> sets;
    sets.reserve(512);
    for (int u = 0; u < FUnitCount && sets.size() < MaxAlsSets; ++u) {
        int empty[MaxSize];
        int count = 0;
        for (int i = 0; i < n; ++i) {
            const int c = FUnitCells[static_cast<std::size_t>(u)][static_cast<std::size_t>(i)];
            if (FValues[static_cast<std::size_t>(c)] == 0)
                empty[count++] = c;
        }
        // Every subset of up to MaxCells of them, in lexicographic order.
        int chosen[MaxAlsCells + 1];
        std::uint32_t unions[MaxAlsCells + 1];
        int depth = 0;
        chosen[0] = -1;
        unions[0] = 0;
        while (depth >= 0 && sets.size() < MaxAlsSets) {
            ++chosen[depth];
            if (chosen[depth] >= count) {
                --depth;
                continue;
            }
            const std::uint32_t un =
                unions[depth] | FCand[static_cast<std::size_t>(empty[chosen[depth]])];
            const int size = depth + 1;
            if (CountBits(un) > size + 1 + (maxCells - size))
                continue; // too many values to come back to K + 1
            if (CountBits(un) == size + 1 && size < count) {
                TAls als;
                als.Candidates = un;
                als.Unit = u;
                als.Count = size;
                for (int j = 0; j < size; ++j) {
                    const int c = empty[chosen[j]];
                    als.Cells[static_cast<std::size_t>(c >> 6)] |= std::uint64_t(1) << (c & 63);
                    als.List[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(c);
                }
                bool known = false;
                for (const TAls &other : sets)
                    known = known || (other.Count == size && SameCells(other.Cells, als.Cells));
                if (!known)
                    sets.push_back(als);
            }
            if (size < maxCells) {
                unions[depth + 1] = un;
                chosen[depth + 1] = chosen[depth];
                ++depth;
            }
        }
    }
    const int words = (n * n + 63) / 64;
    for (std::size_t i = 0; i < sets.size(); ++i)
        for (std::size_t j = i + 1; j < sets.size(); ++j) {
            const TAls &a = sets[i];
            const TAls &b = sets[j];
            const std::uint32_t common = a.Candidates & b.Candidates;
            if (CountBits(common) < 2)
                continue;
            if (!Disjoint(a.Cells, b.Cells))
                continue;
            for (std::uint32_t bx = common; bx != 0; bx &= bx - 1) {
                const int x = std::countr_zero(bx);
                bool restricted = true;
                for (int p = 0; p < a.Count && restricted; ++p) {
                    const int ca = a.List[static_cast<std::size_t>(p)];
                    if (!(FCand[static_cast<std::size_t>(ca)] >> x & 1u))
                        continue;
                    for (int q = 0; q < b.Count && restricted; ++q) {
                        const int cb = b.List[static_cast<std::size_t>(q)];
                        if (FCand[static_cast<std::size_t>(cb)] >> x & 1u)
                            restricted = Sees(ca, cb);
                    }
                }
                if (!restricted)
                    continue;
                for (std::uint32_t bz = common & ~(1u << x); bz != 0; bz &= bz - 1) {
                    const int z = std::countr_zero(bz);
                    // The cells that see every place of z in A and B.
                    std::array<std::uint64_t, 4> seen{~0ull, ~0ull, ~0ull, ~0ull};
                    for (const TAls *s : {&a, &b})
                        for (int p = 0; p < s->Count; ++p) {
                            const int c = s->List[static_cast<std::size_t>(p)];
                            if (!(FCand[static_cast<std::size_t>(c)] >> z & 1u))
                                continue;
                            for (int w = 0; w < words; ++w)
                                seen[static_cast<std::size_t>(w)] &=
                                    FPeerBits[static_cast<std::size_t>(c)]
                                             [static_cast<std::size_t>(w)];
                        }
                    step.EliminationCount = 0;
                    for (int w = 0; w < words; ++w)
                        for (std::uint64_t bits = seen[static_cast<std::size_t>(w)] &
                                                  ~a.Cells[static_cast<std::size_t>(w)] &
                                                  ~b.Cells[static_cast<std::size_t>(w)];
                             bits != 0; bits &= bits - 1) {
                            const int c = w * 64 + std::countr_zero(bits);
                            if (c < n * n)
                                AddElimination(step, c, z);
                        }
                    if (step.EliminationCount == 0)
                        continue;
                    step.Value = static_cast<std::uint8_t>(z);
                    step.ValueSet = 1u << x;
                    step.Units[step.UnitCount++] = UnitRef(a.Unit);
                    step.Units[step.UnitCount++] = UnitRef(b.Unit);
                    for (int p = 0; p < a.Count; ++p)
                        step.Cells[step.CellCount++] = Ref(a.List[static_cast<std::size_t>(p)]);
                    step.Split = static_cast<std::uint8_t>(a.Count);
                    for (int p = 0; p < b.Count; ++p)
                        step.Cells[step.CellCount++] = Ref(b.List[static_cast<std::size_t>(p)]);
                    return true;
                }
            }
        }
    return false;
}
