// SPDX-License-Identifier: GPL-3.0-or-later
// The logical solver's chains: skyscraper, two-string kite, simple colouring,
// X-chains, XY-chains and alternating inference chains.
//
// A chain is read as implications between candidates: along a strong link
// (the only two places of a value in a unit, or the only two values of a
// cell) "this one false" makes the other true; along a weak link (same value
// in cells that see each other, or two values of one cell) "this one true"
// makes the other false. A chain that starts with "A false" and reaches "B
// true" proves that A or B is true, so every candidate that sees both goes.
// The search runs breadth first over (candidate, true/false) from every
// start, up to a bounded number of links, on fixed arrays.
#include "LogicSolver.h"

#include "BitCount.h"

#include <bit>

namespace
{

// Links of a chain at most: keeps the search fast and the chains readable.
constexpr int MaxChainLinks = 15;

} // namespace

// Treats two parallel lines (units 0 to n-1 for one orientation, n to 2n-1 for the other) that
// each hold V in exactly two places and share exactly one place index. Read as a chain end, base,
// base, end, one of the two ends must hold V, so V goes from every cell that sees both ends.
bool TLogicSolver::FindSkyscraper(TLogicStep &step)
{
    const int n = FN;
    for (int v = 1; v <= n; ++v)
        for (int orientation = 0; orientation < 2; ++orientation) {
            // First is the unit index where the chosen orientation's lines begin.
            const int first = orientation == 0 ? 0 : n;
            for (int l1 = 0; l1 < n; ++l1) {
                const std::uint32_t w1 = Where(first + l1, v);
                if (!TwoBits(w1))
                    continue;
                for (int l2 = l1 + 1; l2 < n; ++l2) {
                    const std::uint32_t w2 = Where(first + l2, v);
                    // For example, w1 with places {2,7} and w2 with places {2,5} share bit 2, so
                    // base is 2, e1 is the first line's cell at 7 and e2 is the second line's cell
                    // at 5. When both places match, OneBit fails and the pair is skipped.
                    if (!TwoBits(w2) || !OneBit(w1 & w2))
                        continue;
                    const auto &c1 = FUnitCells[static_cast<std::size_t>(first + l1)];
                    const auto &c2 = FUnitCells[static_cast<std::size_t>(first + l2)];
                    const int base = std::countr_zero(w1 & w2);
                    const int e1 = c1[static_cast<std::size_t>(std::countr_zero(w1 & ~w2))];
                    const int e2 = c2[static_cast<std::size_t>(std::countr_zero(w2 & ~w1))];
                    const int ends[2] = {e1, e2};
                    // Cleared for each candidate pattern, so a pattern that removes nothing leaves
                    // no eliminations behind for the next one.
                    step.EliminationCount = 0;
                    EliminateSeenByAll(step, ends, 2, v);
                    if (step.EliminationCount == 0)
                        continue;
                    step.Value = static_cast<std::uint8_t>(v);
                    step.Units[step.UnitCount++] = UnitRef(first + l1);
                    step.Units[step.UnitCount++] = UnitRef(first + l2);
                    // The cells are listed in chain order: end, base, base, end.
                    step.Cells[step.CellCount++] = Ref(e1, v);
                    step.Cells[step.CellCount++] = Ref(c1[static_cast<std::size_t>(base)], v);
                    step.Cells[step.CellCount++] = Ref(c2[static_cast<std::size_t>(base)], v);
                    step.Cells[step.CellCount++] = Ref(e2, v);
                    return true;
                }
            }
        }
    return false;
}

// Pairs a line from units 0 to n-1 with one from units n to 2n-1, each holding V in exactly two
// places. One place of each must share unit slot 2, the box according to the comment below. Then
// ea false makes a true, b false and eb true, so one of the free ends holds V.
bool TLogicSolver::FindTwoStringKite(TLogicStep &step)
{
    const int n = FN;
    for (int v = 1; v <= n; ++v)
        for (int row = 0; row < n; ++row) {
            const std::uint32_t wr = Where(row, v);
            if (!TwoBits(wr))
                continue;
            const auto &rc = FUnitCells[static_cast<std::size_t>(row)];
            // With exactly two bits set, the lowest and highest bits are both places of V in the
            // row.
            const int r[2] = {rc[static_cast<std::size_t>(std::countr_zero(wr))],
                              rc[static_cast<std::size_t>(31 - std::countl_zero(wr))]};
            for (int column = 0; column < n; ++column) {
                const std::uint32_t wc = Where(n + column, v);
                if (!TwoBits(wc))
                    continue;
                const auto &cc = FUnitCells[static_cast<std::size_t>(n + column)];
                const int c[2] = {cc[static_cast<std::size_t>(std::countr_zero(wc))],
                                  cc[static_cast<std::size_t>(31 - std::countl_zero(wc))]};
                // Tries all four ways of choosing one row place and one column place as the linked
                // pair.
                for (int i = 0; i < 2; ++i)
                    for (int j = 0; j < 2; ++j) {
                        // R[i] and C[j] share a box; the other ends are the chain's ends.
                        const int a = r[i], b = c[j], ea = r[1 - i], eb = c[1 - j];
                        // Skips cases where a linked cell is also an end or the two ends coincide.
                        // Such overlaps happen when row and column cross at a place of V, and no
                        // chain can be read from them.
                        if (a == b || ea == eb || a == eb || b == ea ||
                            FCellUnits[static_cast<std::size_t>(a)][2] !=
                                FCellUnits[static_cast<std::size_t>(b)][2])
                            continue;
                        const int ends[2] = {ea, eb};
                        step.EliminationCount = 0;
                        EliminateSeenByAll(step, ends, 2, v);
                        if (step.EliminationCount == 0)
                            continue;
                        step.Value = static_cast<std::uint8_t>(v);
                        step.Units[step.UnitCount++] = UnitRef(row);
                        step.Units[step.UnitCount++] = UnitRef(n + column);
                        // The shared box is recorded as the third unit, after the row and the
                        // column.
                        step.Units[step.UnitCount++] =
                            UnitRef(FCellUnits[static_cast<std::size_t>(a)][2]);
                        step.Cells[step.CellCount++] = Ref(ea, v);
                        step.Cells[step.CellCount++] = Ref(a, v);
                        step.Cells[step.CellCount++] = Ref(b, v);
                        step.Cells[step.CellCount++] = Ref(eb, v);
                        return true;
                    }
            }
        }
    return false;
}

// Works value by value. It colours each connected group of conjugate pairs with two alternating
// colours, exactly one of which is true, then looks for a wrap (one colour clashes with itself) or
// a trap (an outside cell sees both colours).
bool TLogicSolver::FindSimpleColouring(TLogicStep &step)
{
    const int n = FN;
    const int cells = n * n;
    // Colour per cell: 0 none, else component * 2 + (0 or 1) + 1.
    std::array<std::uint16_t, MaxSize * MaxSize> colour{};
    std::array<std::uint8_t, MaxSize * MaxSize> queue{};
    for (int v = 1; v <= n; ++v) {
        // Conjugate pairs: units with exactly two places for V.
        std::array<std::uint8_t, MaxHouses> pairA{}, pairB{};
        int pairs = 0;
        for (int u = 0; u < FUnitCount; ++u) {
            const std::uint32_t w = Where(u, v);
            if (!TwoBits(w))
                continue;
            const auto &uc = FUnitCells[static_cast<std::size_t>(u)];
            pairA[static_cast<std::size_t>(pairs)] =
                uc[static_cast<std::size_t>(std::countr_zero(w))];
            pairB[static_cast<std::size_t>(pairs)] =
                uc[static_cast<std::size_t>(31 - std::countl_zero(w))];
            ++pairs;
        }
        // With fewer than two conjugate pairs, no group can have more than two cells.
        if (pairs < 2)
            continue;
        // Cleared once per value, so every group of one value shares the array and keeps distinct
        // colours.
        colour.fill(0);
        int component = 0;
        for (int p = 0; p < pairs; ++p) {
            const int start = pairA[static_cast<std::size_t>(p)];
            // A start that is already coloured belongs to a group that has been handled.
            if (colour[static_cast<std::size_t>(start)] != 0)
                continue;
            // Group k uses colours 2k+1 and 2k+2. For example, the third group (k = 2) gets 5 and
            // 6, and base is always the first of its pair.
            const int base = component * 2 + 1;
            ++component;
            // Colours the component of Start breadth first.
            int head = 0, tail = 0;
            colour[static_cast<std::size_t>(start)] = static_cast<std::uint16_t>(base);
            queue[static_cast<std::size_t>(tail++)] = static_cast<std::uint8_t>(start);
            // Each pass scans every pair for one that contains C, so each dequeue costs one linear
            // pass over the pairs.
            while (head < tail) {
                const int c = queue[static_cast<std::size_t>(head++)];
                const int other = colour[static_cast<std::size_t>(c)] == base ? base + 1 : base;
                for (int q = 0; q < pairs; ++q) {
                    int d = -1;
                    if (pairA[static_cast<std::size_t>(q)] == c)
                        d = pairB[static_cast<std::size_t>(q)];
                    else if (pairB[static_cast<std::size_t>(q)] == c)
                        d = pairA[static_cast<std::size_t>(q)];
                    // Only uncoloured cells are enqueued, so each cell is queued once. The queue
                    // ends up holding exactly the group in breadth-first order, and tail holds the
                    // group's size.
                    if (d >= 0 && colour[static_cast<std::size_t>(d)] == 0) {
                        colour[static_cast<std::size_t>(d)] = static_cast<std::uint16_t>(other);
                        queue[static_cast<std::size_t>(tail++)] = static_cast<std::uint8_t>(d);
                    }
                }
            }
            // Groups of fewer than three cells are skipped.
            if (tail < 3)
                continue;
            // Wrap: two cells of one colour see each other, so that colour is
            // false everywhere.
            int wrong = 0;
            // Stops at the first same-coloured pair that see each other.
            for (int i = 0; i < tail && wrong == 0; ++i)
                for (int j = i + 1; j < tail && wrong == 0; ++j) {
                    const int a = queue[static_cast<std::size_t>(i)];
                    const int b = queue[static_cast<std::size_t>(j)];
                    if (colour[static_cast<std::size_t>(a)] ==
                            colour[static_cast<std::size_t>(b)] &&
                        Sees(a, b))
                        wrong = colour[static_cast<std::size_t>(a)];
                }
            step.EliminationCount = 0;
            if (wrong != 0) {
                for (int i = 0; i < tail; ++i)
                    if (colour[queue[static_cast<std::size_t>(i)]] == wrong)
                        AddElimination(step, queue[static_cast<std::size_t>(i)], v);
            } else {
                // Trap: a cell outside the component that sees both colours.
                for (int c = 0; c < cells; ++c) {
                    // The cell must still hold V and be uncoloured. The zero test also excludes
                    // cells of groups coloured earlier for this value, while groups not reached
                    // yet are still zero.
                    if (!(FCand[static_cast<std::size_t>(c)] >> v & 1u) ||
                        colour[static_cast<std::size_t>(c)] != 0)
                        continue;
                    bool seesA = false, seesB = false;
                    for (int i = 0; i < tail; ++i) {
                        const int d = queue[static_cast<std::size_t>(i)];
                        // In this group, any colour other than base is base + 1.
                        if (Sees(c, d))
                            (colour[static_cast<std::size_t>(d)] == base ? seesA : seesB) = true;
                    }
                    // One colour is wholly true, so a cell that sees both colours sees a true V
                    // and loses it.
                    if (seesA && seesB)
                        AddElimination(step, c, v);
                }
            }
            if (step.EliminationCount == 0)
                continue;
            step.Value = static_cast<std::uint8_t>(v);
            step.Wrap = wrong != 0;
            // The first colour listed is the false one for a wrap.
            const int firstColour = wrong != 0 ? wrong : base;
            // Pass 0 lists the first colour and pass 1 lists the other. Split marks the boundary,
            // and the list stops at MaxStepCells.
            for (int pass = 0; pass < 2; ++pass) {
                for (int i = 0; i < tail && step.CellCount < MaxStepCells; ++i) {
                    const int d = queue[static_cast<std::size_t>(i)];
                    if ((colour[static_cast<std::size_t>(d)] == firstColour) == (pass == 0))
                        step.Cells[step.CellCount++] = Ref(d, v);
                }
                if (pass == 0)
                    step.Split = step.CellCount;
            }
            return true;
        }
    }
    return false;
}

// Builds a graph of candidates joined by strong links, with technique T choosing the link kinds.
// It then runs a breadth-first search from each node's false state, alternating strong and weak
// links, until it reaches a true state whose pairing with the start yields eliminations. The node
// tables (FNodeOf, FNodeCand, FStrong, FStrongCount) are filled first and are read by the search,
// so their order matters.
bool TLogicSolver::FindChain(TTechnique t, TLogicStep &step)
{
    const int n = FN;
    const int cells = n * n;
    // XChain uses only unit links, and XYChain uses only bivalue cells. AIC and any other
    // technique use both kinds, and only AIC adds weak links inside one cell.
    const bool cellLinks = t != TTechnique::XChain;  // bivalue cells are strong links
    const bool unitLinks = t != TTechnique::XYChain; // conjugate pairs are strong links
    const bool cellWeak = t == TTechnique::AIC;      // two values of one cell, weak
    // Nodes: the candidates with at least one strong link.
    FNodeCount = 0;
    // Clears the node map for every cell and every value slot from 0 to n before any node is made.
    for (int c = 0; c < cells; ++c)
        for (int v = 0; v <= n; ++v)
            FNodeOf[static_cast<std::size_t>(c * (MaxSize + 1) + v)] = -1;
    // Gives a candidate the next node id on first use. FNodeCand packs it as cell * 32 + value:
    // cell 40 with value 7 becomes 1287, which decodes as 1287 / 32 = 40 and 1287 % 32 = 7.
    auto node = [&](int c, int v) -> int {
        std::int16_t &id = FNodeOf[static_cast<std::size_t>(c * (MaxSize + 1) + v)];
        if (id < 0) {
            id = static_cast<std::int16_t>(FNodeCount);
            FNodeCand[static_cast<std::size_t>(FNodeCount)] =
                static_cast<std::uint16_t>(c * 32 + v);
            FStrongCount[static_cast<std::size_t>(FNodeCount)] = 0;
            ++FNodeCount;
        }
        return id;
    };
    auto link = [&](int a, int b) {
        auto &count = FStrongCount[static_cast<std::size_t>(a)];
        // Once a node has MaxStrong partners, any further link from it is dropped.
        if (count < MaxStrong)
            FStrong[static_cast<std::size_t>(a)][count++] = static_cast<std::uint16_t>(b);
    };
    if (cellLinks)
        for (int c = 0; c < cells; ++c) {
            const std::uint32_t cand = FCand[static_cast<std::size_t>(c)];
            if (!TwoBits(cand))
                continue;
            const int a = node(c, std::countr_zero(cand));
            const int b = node(c, 31 - std::countl_zero(cand));
            link(a, b);
            link(b, a);
        }
    if (unitLinks)
        for (int u = 0; u < FUnitCount; ++u)
            for (int v = 1; v <= n; ++v) {
                const std::uint32_t w = Where(u, v);
                if (!TwoBits(w))
                    continue;
                const auto &uc = FUnitCells[static_cast<std::size_t>(u)];
                const int ca = uc[static_cast<std::size_t>(std::countr_zero(w))];
                const int cb = uc[static_cast<std::size_t>(31 - std::countl_zero(w))];
                // A pair in a line that lies in one box is found twice.
                const int a = node(ca, v), b = node(cb, v);
                // Checks only A's partner list to detect the repeat, and links both directions
                // only once.
                bool known = false;
                for (int i = 0; i < FStrongCount[static_cast<std::size_t>(a)]; ++i)
                    known = known ||
                            FStrong[static_cast<std::size_t>(a)][static_cast<std::size_t>(i)] == b;
                if (!known) {
                    link(a, b);
                    link(b, a);
                }
            }
    // Breadth first from every start: state S * 2 + 1 is "node S true",
    // S * 2 "node S false".
    for (int s = 0; s < FNodeCount; ++s) {
        const int sc = FNodeCand[static_cast<std::size_t>(s)] / 32;
        const int sv = FNodeCand[static_cast<std::size_t>(s)] % 32;
        // Cleared for each start: -2 marks an unreached state and -1 marks the root.
        for (int i = 0; i < 2 * FNodeCount; ++i)
            FPrev[static_cast<std::size_t>(i)] = -2;
        int head = 0, tail = 0;
        // Every search starts from "S false", so any true state reached proves "S or A".
        FPrev[static_cast<std::size_t>(2 * s)] = -1;
        FDepth[static_cast<std::size_t>(2 * s)] = 0;
        FQueue[static_cast<std::size_t>(tail++)] = static_cast<std::uint16_t>(2 * s);
        while (head < tail) {
            const int state = FQueue[static_cast<std::size_t>(head++)];
            const int a = state / 2;
            const int depth = FDepth[static_cast<std::size_t>(state)];
            // A true state of another node closes a chain. A false state, or the start's own true
            // state, only extends it.
            if (state % 2 == 1 && a != s) {
                // S false implies A true: S or A is true.
                const int ec = FNodeCand[static_cast<std::size_t>(a)] / 32;
                const int ev = FNodeCand[static_cast<std::size_t>(a)] % 32;
                step.EliminationCount = 0;
                // With the same value, one of the two cells holds sv, so every cell that sees both
                // ends loses it.
                if (ev == sv) {
                    const int ends[2] = {sc, ec};
                    EliminateSeenByAll(step, ends, 2, sv);
                } else if (ec == sc) {
                    // Within the same cell, that cell holds sv or ev, so every other candidate of
                    // it goes.
                    for (std::uint32_t b =
                             FCand[static_cast<std::size_t>(sc)] & ~(1u << sv) & ~(1u << ev);
                         b != 0; b &= b - 1)
                        AddElimination(step, sc, std::countr_zero(b));
                } else if (Sees(sc, ec)) {
                    // If sc held ev, then ec could not hold it, so A would be false and S true,
                    // which is a contradiction. So sc loses ev and, in the same way, ec loses sv.
                    AddElimination(step, sc, ev);
                    AddElimination(step, ec, sv);
                }
                // Strong links lead from false to true and weak links from true to false, so true
                // states sit at odd depths. Depth 3 is the shortest accepted form: strong, weak,
                // strong.
                if (step.EliminationCount > 0 && depth >= 3) {
                    // The chain, from S to A.
                    int length = 0;
                    // Counts the states back to the root, which is the one whose FPrev is -1.
                    for (int p = state; p >= 0; p = FPrev[static_cast<std::size_t>(p)])
                        ++length;
                    step.CellCount = static_cast<std::uint8_t>(length);
                    int i = length;
                    // Filled from the end, so Cells[0] is the start and the last entry is A.
                    for (int p = state; p >= 0; p = FPrev[static_cast<std::size_t>(p)]) {
                        const int cand = FNodeCand[static_cast<std::size_t>(p / 2)];
                        step.Cells[static_cast<std::size_t>(--i)] = Ref(cand / 32, cand % 32);
                    }
                    // Only an X-chain has a single value to report.
                    step.Value = t == TTechnique::XChain ? static_cast<std::uint8_t>(sv) : 0;
                    return true;
                }
                // Clears eliminations from a chain that was rejected as too short, so they are not
                // carried into later steps.
                step.EliminationCount = 0;
            }
            // States at the link limit are still checked above, but they are not expanded.
            if (depth >= MaxChainLinks)
                continue;
            auto visit = [&](int next) {
                // The first visit wins. Because the search is breadth first, each state keeps its
                // shortest chain from the start.
                if (FPrev[static_cast<std::size_t>(next)] != -2)
                    return;
                FPrev[static_cast<std::size_t>(next)] = static_cast<std::int16_t>(state);
                FDepth[static_cast<std::size_t>(next)] = static_cast<std::uint8_t>(depth + 1);
                FQueue[static_cast<std::size_t>(tail++)] = static_cast<std::uint16_t>(next);
            };
            if (state % 2 == 0) {
                // A false: its strong partners are true.
                for (int i = 0; i < FStrongCount[static_cast<std::size_t>(a)]; ++i)
                    visit(2 * FStrong[static_cast<std::size_t>(a)][static_cast<std::size_t>(i)] +
                          1);
            } else {
                // A true: the same value in its peers is false, and with
                // AIC the cell's other values.
                const int ac = FNodeCand[static_cast<std::size_t>(a)] / 32;
                const int av = FNodeCand[static_cast<std::size_t>(a)] % 32;
                const auto &peers = FPeers[static_cast<std::size_t>(ac)];
                for (int i = 0; i < FPeerCount[static_cast<std::size_t>(ac)]; ++i) {
                    // Peers with this value that have no strong link are not nodes (-1) and are
                    // skipped. From false, such a peer could not carry the chain any further.
                    const int b = FNodeOf[static_cast<std::size_t>(
                        peers[static_cast<std::size_t>(i)] * (MaxSize + 1) + av)];
                    if (b >= 0)
                        visit(2 * b);
                }
                if (cellWeak)
                    for (std::uint32_t w = FCand[static_cast<std::size_t>(ac)] & ~(1u << av);
                         w != 0; w &= w - 1) {
                        // With AIC, the cell's other values are the weak-linked candidates, again
                        // only those that are nodes.
                        const int b = FNodeOf[static_cast<std::size_t>(ac * (MaxSize + 1) +
                                                                       std::countr_zero(w))];
                        if (b >= 0)
                            visit(2 * b);
                    }
            }
        }
    }
    // No start led to a chain long enough that also removes a candidate.
    return false;
}
