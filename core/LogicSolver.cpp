// SPDX-License-Identifier: GPL-3.0-or-later
// The logical solver: grid state, the order of the techniques, singles and
// the whole solve. The intersections are in LogicIntersections.cpp, the
// rating in LogicRating.cpp, subsets, fish and wings in LogicSubsets.cpp,
// chains in LogicChains.cpp, tier 6 in LogicFish6.cpp, LogicUniqueness.cpp,
// LogicAls.cpp and LogicForcing.cpp, the cages in LogicKiller.cpp, the
// sentences in LogicText.cpp.
#include "LogicSolver.h"

#include <bit>
#include <iterator>

namespace
{

// One row of the technique table: the tier the rating counts the technique under, the key that
// names it in code and data, and the German name shown to the user.
struct TTechniqueInfo {
    int Tier;
    const char *Key;
    const char *Name;
};

// Indexed by the numeric value of TTechnique, so the entries must stay in the enum's order;
// TierOf, TechniqueKey and TechniqueName read an entry straight from the enum value. The last six
// entries are the cage techniques, which carry their own tiers (1, 2 or 4) even though they are
// listed after the tier-6 ones.
constexpr TTechniqueInfo Infos[TechniqueCount] = {
    {1, "FullHouse", "Letztes freies Feld"},
    {1, "HiddenSingleBox", "Versteckter Einer"},
    {1, "HiddenSingleRow", "Versteckter Einer"},
    {1, "HiddenSingleColumn", "Versteckter Einer"},
    {1, "NakedSingle", "Nackter Einer"},
    {2, "Pointing", "Block-Linien-Interaktion"},
    {2, "Claiming", "Linien-Block-Interaktion"},
    {3, "NakedPair", "Nacktes Paar"},
    {3, "NakedTriple", "Nackter Drilling"},
    {3, "NakedQuad", "Nackter Vierer"},
    {3, "HiddenPair", "Verstecktes Paar"},
    {3, "HiddenTriple", "Versteckter Drilling"},
    {3, "HiddenQuad", "Versteckter Vierer"},
    {4, "XWing", "X-Wing"},
    {4, "Swordfish", "Schwertfisch"},
    {4, "Jellyfish", "Qualle"},
    {4, "XYWing", "XY-Wing"},
    {4, "XYZWing", "XYZ-Wing"},
    {5, "Skyscraper", "Wolkenkratzer"},
    {5, "TwoStringKite", "Zweifacher Drachen"},
    {5, "SimpleColouring", "Einfaches Färben"},
    {5, "XChain", "X-Kette"},
    {5, "XYChain", "XY-Kette"},
    {5, "AIC", "Alternierende Kette"},
    {6, "NakedSet", "Nackte Gruppe"},
    {6, "HiddenSet", "Versteckte Gruppe"},
    {6, "FinnedXWing", "X-Wing mit Flosse"},
    {6, "SashimiXWing", "Sashimi-X-Wing"},
    {6, "FinnedSwordfish", "Schwertfisch mit Flosse"},
    {6, "SashimiSwordfish", "Sashimi-Schwertfisch"},
    {6, "WWing", "W-Wing"},
    {6, "UniqueRectangle1", "Eindeutiges Rechteck Typ 1"},
    {6, "UniqueRectangle2", "Eindeutiges Rechteck Typ 2"},
    {6, "UniqueRectangle4", "Eindeutiges Rechteck Typ 4"},
    {6, "BugPlusOne", "BUG+1"},
    {6, "AlsXz", "ALS-XZ"},
    {6, "ContradictionChain", "Widerspruchskette"},
    {6, "CellForcingChain", "Erzwingende Kette (Zelle)"},
    {6, "UnitForcingChain", "Erzwingende Kette (Einheit)"},
    {6, "ContradictionNet", "Widerspruchsnetz"},
    {1, "CageCombination", "Summenkombination"},
    {2, "HouseCageIntersection", "Einheit-Käfig-Interaktion"},
    {2, "CageHouseInteraction", "Käfig-Einheit-Interaktion"},
    {2, "HouseTotal", "Regel der 45"},
    {4, "CageSubset", "Nackte Gruppe im Käfig"},
    {4, "HouseTotalRuns", "Regel der 45 über mehrere Einheiten"},
};

// The order in which the solver tries the techniques: easiest first.
constexpr TTechnique SearchOrder[] = {
    TTechnique::FullHouse,
    TTechnique::HiddenSingleBox,
    TTechnique::HiddenSingleRow,
    TTechnique::HiddenSingleColumn,
    TTechnique::NakedSingle,
    TTechnique::Pointing,
    TTechnique::Claiming,
    TTechnique::NakedPair,
    TTechnique::HiddenPair,
    TTechnique::NakedTriple,
    TTechnique::HiddenTriple,
    TTechnique::NakedQuad,
    TTechnique::HiddenQuad,
    TTechnique::XWing,
    TTechnique::XYWing,
    TTechnique::XYZWing,
    TTechnique::Swordfish,
    TTechnique::Jellyfish,
    TTechnique::Skyscraper,
    TTechnique::TwoStringKite,
    TTechnique::SimpleColouring,
    TTechnique::XChain,
    TTechnique::XYChain,
    TTechnique::AIC,
    TTechnique::NakedSet,
    TTechnique::HiddenSet,
    TTechnique::FinnedXWing,
    TTechnique::SashimiXWing,
    TTechnique::FinnedSwordfish,
    TTechnique::SashimiSwordfish,
    TTechnique::WWing,
    TTechnique::UniqueRectangle1,
    TTechnique::UniqueRectangle2,
    TTechnique::UniqueRectangle4,
    TTechnique::BugPlusOne,
    TTechnique::AlsXz,
    TTechnique::ContradictionChain,
    TTechnique::CellForcingChain,
    TTechnique::UnitForcingChain,
    TTechnique::ContradictionNet,
};

// SearchOrder holds every technique except the six cage ones, which FindStep never walks through;
// a grid with cages is searched by FindKillerStep instead.
static_assert(std::size(SearchOrder) + 6 == TechniqueCount);

} // namespace

// An enum value outside the table gives tier 0, so callers that compare tiers treat it as easier
// than any real technique.
int TierOf(TTechnique technique)
{
    const int i = static_cast<int>(technique);
    return i >= 0 && i < TechniqueCount ? Infos[i].Tier : 0;
}

// Out-of-range values give the empty string rather than a null pointer, so the result can always
// be printed or compared.
const char *TechniqueKey(TTechnique technique)
{
    const int i = static_cast<int>(technique);
    return i >= 0 && i < TechniqueCount ? Infos[i].Key : "";
}

const char *TechniqueName(TTechnique technique)
{
    const int i = static_cast<int>(technique);
    return i >= 0 && i < TechniqueCount ? Infos[i].Name : "";
}

// Sorts the tier-6 techniques into five groups for the label of an extreme rating; every technique
// of a lower tier, and any cage technique, gets the empty string.
const char *ExtremeRatingName(TTechnique technique)
{
    switch (technique) {
    case TTechnique::NakedSet:
    case TTechnique::HiddenSet:
        return "extrem (große Gruppen)";
    case TTechnique::FinnedXWing:
    case TTechnique::SashimiXWing:
    case TTechnique::FinnedSwordfish:
    case TTechnique::SashimiSwordfish:
        return "extrem (Fische mit Flosse)";
    case TTechnique::WWing:
    case TTechnique::AlsXz:
        return "extrem (Wings und ALS)";
    case TTechnique::UniqueRectangle1:
    case TTechnique::UniqueRectangle2:
    case TTechnique::UniqueRectangle4:
    case TTechnique::BugPlusOne:
        return "extrem (Eindeutigkeit)";
    case TTechnique::ContradictionChain:
    case TTechnique::CellForcingChain:
    case TTechnique::UnitForcingChain:
    case TTechnique::ContradictionNet:
        return "extrem (Netze)";
    default:
        break;
    }
    return "";
}

// ---------------------------------------------------------------------------
// Grid state

TLogicSolver::TLogicSolver(TSizeIndex sizeIndex) : TLogicSolver(TRules(sizeIndex)) {}

// FAll sets bits 1 to N, one per value, leaving bit 0 unused: for N = 9 it is 0x3FE. Candidate
// sets throughout are tested with `>> v & 1u` against this layout.
TLogicSolver::TLogicSolver(const TRules &rules)
    : FRules(rules), FSizeIndex(rules.SizeIndex()), FN(rules.Size()),
      FUnitCount(rules.HouseCount()), FAll(((1u << FN) - 1u) << 1)
{
    // The tables depend only on the rules, so they are built once here and again only when
    // SetRules changes the rules.
    BuildTables();
}

// Rules of another size are ignored, because FN and FAll are fixed at construction. After a change
// of rules the solver is unloaded and Load must be called before any search or Apply.
void TLogicSolver::SetRules(const TRules &rules)
{
    if (rules.Size() != FN)
        return;
    FRules = rules;
    FSizeIndex = rules.SizeIndex();
    FUnitCount = rules.HouseCount();
    FLoaded = false;
    FContradiction = false;
    FEmpty = 0;
    BuildTables();
    // Bumping every version makes whatever the searches cached under the former units stale.
    for (auto &version : FUnitVersion)
        ++version;
    for (auto &version : FValueVersion)
        ++version;
}

// The units, peers and meets of the rules. The cells of a box or block are
// listed row by row (left to right within a row), the places the searches
// report first.
void TLogicSolver::BuildTables()
{
    const int n = FN;
    FCellExtraCount.fill(0);
    for (auto &bits : FPeerBits)
        bits.fill(0);
    FMeetInLine.fill(0);
    FMeetInBox.fill(0);
    // Next free position in each block, so the cells of block k get places 0, 1, 2 ... in the
    // order of the scan.
    std::array<int, MaxSize> filled{};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Cells are numbered column-major: x selects the group of N, y the cell within it, so
            // Ref turns cell 40 of a 9x9 grid back into (4, 4).
            const int c = x * n + y;
            const int k = FRules.BlockOf(x, y);
            // Units 0..N-1 are indexed by y and list their cells by x; units N..2N-1 are indexed
            // by x and list their cells by y; units 2N..3N-1 are the blocks.
            FUnitCells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(c);
            FUnitCells[static_cast<std::size_t>(n + x)][static_cast<std::size_t>(y)] =
                static_cast<std::uint8_t>(c);
            // The outer loop runs over y and the inner over x, so a block's cells are numbered
            // along y first and along x within it, which is the row-by-row listing the comment
            // above describes.
            const int inBox = filled[static_cast<std::size_t>(k)]++;
            FUnitCells[static_cast<std::size_t>(2 * n + k)][static_cast<std::size_t>(inBox)] =
                static_cast<std::uint8_t>(c);
            // Every cell belongs to exactly three of the base units, in this fixed order: the y
            // unit, the x unit and the block. Strike, Place and the meet tables rely on index 0
            // and 1 being the two lines.
            FCellUnits[static_cast<std::size_t>(c)] = {static_cast<std::uint8_t>(y),
                                                       static_cast<std::uint8_t>(n + x),
                                                       static_cast<std::uint8_t>(2 * n + k)};
            // The position of the cell inside each of its three units, matching FCellUnits entry
            // by entry; these are the bit numbers used in FWhere.
            FCellPlace[static_cast<std::size_t>(c)] = {static_cast<std::uint8_t>(x),
                                                       static_cast<std::uint8_t>(y),
                                                       static_cast<std::uint8_t>(inBox)};
        }
    // Units from 3N on come from the rules (the diagonals, by UnitRef). Each is also recorded per
    // cell, with the cell's position in it, so Strike and Place can update them like the base
    // units.
    for (int u = 3 * n; u < FUnitCount; ++u) {
        const auto &cells = FRules.HouseCells(u);
        for (int i = 0; i < n; ++i) {
            // HouseCells encodes a cell as x * MaxSize + y, independent of the grid size; it is
            // re-encoded here as x * n + y to match the solver's numbering.
            const int x = cells[static_cast<std::size_t>(i)] / MaxSize;
            const int y = cells[static_cast<std::size_t>(i)] % MaxSize;
            const auto c = static_cast<std::size_t>(x * n + y);
            FUnitCells[static_cast<std::size_t>(u)][static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(c);
            const int e = FCellExtraCount[c]++;
            FCellExtra[c][static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(u);
            FCellExtraPlace[c][static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(i);
        }
    }
    for (int c = 0; c < n * n; ++c) {
        auto &bits = FPeerBits[static_cast<std::size_t>(c)];
        const auto cs = static_cast<std::size_t>(c);
        // The three base units of the cell followed by its further units.
        int units[5];
        int unitCount = 0;
        for (int u : FCellUnits[cs])
            units[unitCount++] = u;
        for (int e = 0; e < FCellExtraCount[cs]; ++e)
            units[unitCount++] = FCellExtra[cs][static_cast<std::size_t>(e)];
        for (int j = 0; j < unitCount; ++j)
            for (int i = 0; i < n; ++i) {
                const int d =
                    FUnitCells[static_cast<std::size_t>(units[j])][static_cast<std::size_t>(i)];
                // A cell is not its own peer, and a cell met in two units sets the same bit twice,
                // so each peer appears once.
                if (d != c)
                    bits[static_cast<std::size_t>(d >> 6)] |= std::uint64_t(1) << (d & 63);
            }
        // The peers in ascending order, from the bits.
        int count = 0;
        for (std::size_t w = 0; w < bits.size(); ++w)
            for (std::uint64_t b = bits[w]; b != 0; b &= b - 1)
                FPeers[cs][static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(
                    w * 64 + static_cast<std::size_t>(std::countr_zero(b)));
        // The count of distinct peers, which FPeers is read up to.
        FPeerCount[cs] = static_cast<std::uint8_t>(count);
    }
    // For each block k and each line it crosses, two masks at index k * 2 * MaxSize + line: the
    // positions in the line that lie in the block, and the positions in the block that lie on the
    // line. For a 9x9 grid, the box in the top corner meets row 0 in line places 0, 1, 2.
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < n; ++i) {
            const int c =
                FUnitCells[static_cast<std::size_t>(2 * n + k)][static_cast<std::size_t>(i)];
            const auto &units = FCellUnits[static_cast<std::size_t>(c)];
            const auto &places = FCellPlace[static_cast<std::size_t>(c)];
            for (int kind = 0; kind < 2; ++kind) {
                // Kind 0 is the y unit and kind 1 the x unit, whose unit indices 0..2N-1 double as
                // line indices here.
                const auto meet = static_cast<std::size_t>(k * 2 * MaxSize + units[kind]);
                FMeetInLine[meet] =
                    static_cast<std::uint16_t>(FMeetInLine[meet] | 1u << places[kind]);
                FMeetInBox[meet] = static_cast<std::uint16_t>(FMeetInBox[meet] | 1u << i);
            }
        }
    FBoxLineCount.fill(0);
    FLineBoxCount.fill(0);
    // A nonzero box mask means the line and the block share at least one cell; the pair is then
    // listed both ways. FLineBoxes stores the block's unit index (2N + k), FBoxLines the line
    // index.
    for (int k = 0; k < n; ++k)
        for (int line = 0; line < 2 * n; ++line)
            if (FMeetInBox[static_cast<std::size_t>(k * 2 * MaxSize + line)] != 0) {
                const auto ks = static_cast<std::size_t>(k), ls = static_cast<std::size_t>(line);
                FBoxLines[ks][FBoxLineCount[ks]++] = static_cast<std::uint8_t>(line);
                FLineBoxes[ls][FLineBoxCount[ls]++] = static_cast<std::uint8_t>(2 * n + k);
            }
    // Versions only grow, but the sums are over other units now.
    FPointingNone.fill(~std::uint64_t(0));
    FClaimingNone.fill(~std::uint64_t(0));
    FPointingValueNone.fill(~std::uint64_t(0));
    FClaimingValueNone.fill(~std::uint64_t(0));
    FHouseCageValueNone.fill(~std::uint64_t(0));
    // Further meets: a unit beyond the boxes with any unit it shares two or
    // more cells with.
    FExtraMeetCount = 0;
    // Only units beyond the blocks are compared, against every other unit, including the base
    // units.
    for (int a = 3 * n; a < FUnitCount; ++a)
        for (int b = 0; b < FUnitCount; ++b) {
            if (a == b)
                continue;
            std::uint32_t inA = 0, inB = 0;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    if (FUnitCells[static_cast<std::size_t>(a)][static_cast<std::size_t>(i)] ==
                        FUnitCells[static_cast<std::size_t>(b)][static_cast<std::size_t>(j)]) {
                        inA |= 1u << i;
                        inB |= 1u << j;
                    }
            // A mask with at most one bit set means the two units share fewer than two cells and
            // so form no meet; a pair is also skipped when the table has no room for both of its
            // entries.
            if ((inA & (inA - 1u)) == 0 ||
                FExtraMeetCount + 2 > static_cast<int>(FExtraMeets.size()))
                continue;
            const auto a8 = static_cast<std::uint8_t>(a), b8 = static_cast<std::uint8_t>(b);
            const auto inA16 = static_cast<std::uint16_t>(inA),
                       inB16 = static_cast<std::uint16_t>(inB);
            // Each meet is stored in both directions, so a search can start from either unit and
            // find its partner with the places in each.
            FExtraMeets[static_cast<std::size_t>(FExtraMeetCount++)] = {a8, b8, inA16, inB16};
            FExtraMeets[static_cast<std::size_t>(FExtraMeetCount++)] = {b8, a8, inB16, inA16};
        }
    // The cage tables are built last, after the unit and peer tables are complete.
    BuildCageTables();
}

// Returns false when the values break the rules, leaving the solver unloaded with FContradiction
// set; every search and Apply then does nothing until a later Load succeeds.
bool TLogicSolver::Load(const std::uint8_t *values)
{
    // Whatever the searches remembered is of another grid now.
    for (auto &version : FUnitVersion)
        ++version;
    for (auto &version : FValueVersion)
        ++version;
    // Cage versions are bumped here too, so nothing remembered about the cages survives the new
    // grid.
    for (int k = 0; k < FCageCount; ++k)
        ++FCageVersion[static_cast<std::size_t>(k)];
    // Cages make cells peers that share no house: placed one by one.
    if (!FHasCages && LoadAtOnce(values))
        return true;
    // Values that break the rules: placed one by one up to the first fault,
    // as the state is then defined.
    const int cells = FN * FN;
    // From here the state is that of an empty grid: every cell holds every value and every value
    // can go in every place of every unit.
    FLoaded = false;
    FContradiction = false;
    FEmpty = cells;
    for (int c = 0; c < cells; ++c) {
        FValues[static_cast<std::size_t>(c)] = 0;
        FCand[static_cast<std::size_t>(c)] = FAll;
    }
    for (int u = 0; u < FUnitCount; ++u) {
        FUnitEmpty[static_cast<std::size_t>(u)] = static_cast<std::uint8_t>(FN);
        FUnitPlaced[static_cast<std::size_t>(u)] = 0;
        FUnitSingles[static_cast<std::size_t>(u)] = 0;
        // All N place bits set: no value has been ruled out of any place yet.
        for (int v = 1; v <= FN; ++v)
            FWhere[static_cast<std::size_t>(u)][static_cast<std::size_t>(v)] =
                static_cast<std::uint16_t>((1u << FN) - 1u);
    }
    FNakedCells.fill(0);
    FFullUnits = 0;
    FSingleUnits = 0;
    bool ok = true;
    for (int c = 0; c < cells; ++c) {
        const int v = values[c];
        if (v == 0)
            continue;
        // A value above N, including the 255 that Load(field) writes for a bad value, or a value
        // struck by an earlier given (a repeat in some unit) ends the loading at that cell.
        if (v > FN || !(FCand[static_cast<std::size_t>(c)] >> v & 1u)) {
            ok = false;
            break;
        }
        // Place strikes the value from the peers, so a later given that repeats it fails the
        // candidate test above.
        Place(c, v);
    }
    // Even with every given placed without a repeat, an empty cell whose candidates were all
    // struck makes the grid unloadable.
    for (int c = 0; ok && c < cells; ++c)
        if (FValues[static_cast<std::size_t>(c)] == 0 && FCand[static_cast<std::size_t>(c)] == 0)
            ok = false;
    // FEmpty is set to the cell count so nothing reads the grid as finished.
    if (!ok) {
        FContradiction = true;
        FEmpty = cells;
        return false;
    }
    // A value without a place in some unit: loaded, but at a contradiction.
    FLoaded = true;
    return true;
}

// The state that placing the values one by one gives, computed from the
// values at once. False (and nothing changed) when the values break the
// rules or leave a cell without a candidate.
bool TLogicSolver::LoadAtOnce(const std::uint8_t *values)
{
    const int n = FN;
    const int cells = n * n;
    // For each unit, a bit per value already placed in it, in the same layout as FAll.
    std::array<std::uint32_t, MaxHouses> placed{};
    for (int c = 0; c < cells; ++c) {
        const int v = values[c];
        if (v == 0)
            continue;
        // The next loop leaves the solver untouched; only after all checks pass is any state
        // written, so a false return lets Load fall back to the one-by-one path.
        if (v > n)
            return false;
        const std::uint32_t bit = 1u << v;
        for (const int u : FCellUnits[static_cast<std::size_t>(c)]) {
            // A value placed twice in one unit, base or further, breaks the rules.
            if (placed[static_cast<std::size_t>(u)] & bit)
                return false;
            placed[static_cast<std::size_t>(u)] |= bit;
        }
        for (int e = 0; e < FCellExtraCount[static_cast<std::size_t>(c)]; ++e) {
            const int u = FCellExtra[static_cast<std::size_t>(c)][static_cast<std::size_t>(e)];
            if (placed[static_cast<std::size_t>(u)] & bit)
                return false;
            placed[static_cast<std::size_t>(u)] |= bit;
        }
    }
    // Values taken by a cell's further units (none in classic grids).
    const auto extraPlaced = [&](std::size_t c) {
        std::uint32_t taken = 0;
        for (int e = 0; e < FCellExtraCount[c]; ++e)
            taken |= placed[FCellExtra[c][static_cast<std::size_t>(e)]];
        return taken;
    };
    // An empty cell whose units have taken every value has no candidate, which the one-by-one path
    // also rejects.
    for (int c = 0; c < cells; ++c) {
        if (values[c] != 0)
            continue;
        const auto &units = FCellUnits[static_cast<std::size_t>(c)];
        if ((FAll & ~(placed[units[0]] | placed[units[1]] | placed[units[2]] |
                      extraPlaced(static_cast<std::size_t>(c)))) == 0)
            return false;
    }
    // From here on the state is written; every counter starts at zero and is raised only for empty
    // cells.
    FLoaded = true;
    FContradiction = false;
    FEmpty = 0;
    FNakedCells.fill(0);
    FFullUnits = 0;
    FSingleUnits = 0;
    for (int u = 0; u < FUnitCount; ++u) {
        FUnitEmpty[static_cast<std::size_t>(u)] = 0;
        // FUnitPlaced takes the placed sets straight away, so Unplace and Place later see which
        // values a unit already holds.
        FUnitPlaced[static_cast<std::size_t>(u)] = placed[static_cast<std::size_t>(u)];
        FWhere[static_cast<std::size_t>(u)].fill(0);
    }
    for (int c = 0; c < cells; ++c) {
        const auto cs = static_cast<std::size_t>(c);
        const int v = values[c];
        FValues[cs] = static_cast<std::uint8_t>(v);
        if (v != 0) {
            FCand[cs] = 0;
            continue;
        }
        const auto &units = FCellUnits[cs];
        const auto &places = FCellPlace[cs];
        // The candidates are the values none of the cell's units holds: with a 9x9 grid and 1, 5
        // and 9 taken around it, 0x3FE & ~0x222 leaves 0x1DC, the values 2, 3, 4, 6, 7 and 8.
        const std::uint32_t cand =
            FAll & ~(placed[units[0]] | placed[units[1]] | placed[units[2]] | extraPlaced(cs));
        FCand[cs] = cand;
        ++FEmpty;
        // The check above guarantees cand is nonzero, so this test means exactly one candidate: a
        // naked single.
        if ((cand & (cand - 1u)) == 0)
            FNakedCells[cs >> 6] |= std::uint64_t(1) << (c & 63);
        auto &row = FWhere[units[0]];
        auto &column = FWhere[units[1]];
        auto &box = FWhere[units[2]];
        ++FUnitEmpty[units[0]];
        ++FUnitEmpty[units[1]];
        ++FUnitEmpty[units[2]];
        // The cell's positions inside its y unit, x unit and block, as bits for FWhere.
        const auto inRow = static_cast<std::uint16_t>(1u << places[0]);
        const auto inColumn = static_cast<std::uint16_t>(1u << places[1]);
        const auto inBox = static_cast<std::uint16_t>(1u << places[2]);
        // Each candidate value gains this cell as a place in all three base units.
        for (std::uint32_t b = cand; b != 0; b &= b - 1) {
            const auto v = static_cast<std::size_t>(std::countr_zero(b));
            row[v] |= inRow;
            column[v] |= inColumn;
            box[v] |= inBox;
        }
        // The further units are updated the same way, with the cell's position in each taken from
        // FCellExtraPlace.
        for (int e = 0; e < FCellExtraCount[cs]; ++e) {
            const auto u = FCellExtra[cs][static_cast<std::size_t>(e)];
            ++FUnitEmpty[u];
            const auto in =
                static_cast<std::uint16_t>(1u << FCellExtraPlace[cs][static_cast<std::size_t>(e)]);
            for (std::uint32_t b = cand; b != 0; b &= b - 1)
                FWhere[u][static_cast<std::size_t>(std::countr_zero(b))] |= in;
        }
    }
    // With FWhere complete, each unit's hidden singles are derived: only values not yet placed in
    // it are examined.
    for (int u = 0; u < FUnitCount; ++u) {
        const auto us = static_cast<std::size_t>(u);
        std::uint32_t singles = 0;
        // FAll & ~placed gives the values the unit still needs.
        for (std::uint32_t b = FAll & ~placed[us]; b != 0; b &= b - 1) {
            const int v = std::countr_zero(b);
            const std::uint32_t where = FWhere[us][static_cast<std::size_t>(v)];
            // The load still succeeds in this case: the solver is loaded but at a contradiction,
            // as the one-by-one path leaves it.
            if (where == 0)
                FContradiction = true; // V has no place left in the unit
            else if ((where & (where - 1u)) == 0)
                singles |= 1u << v;
        }
        FUnitSingles[us] = singles;
        if (singles != 0)
            FSingleUnits |= std::uint64_t(1) << u;
        // A unit with exactly one empty cell is a full house.
        if (FUnitEmpty[us] == 1)
            FFullUnits |= std::uint64_t(1) << u;
    }
    return true;
}

// Converts the field to the value layout of the other Load, indexed x * FN + y.
bool TLogicSolver::Load(const TSudokuField &field)
{
    std::array<std::uint8_t, MaxSize * MaxSize> values{};
    for (int x = 0; x < FN; ++x)
        for (int y = 0; y < FN; ++y) {
            // Out-of-range values become 255, which is above any size, so Load rejects the grid
            // instead of truncating the value.
            const int v = field.GetValue(x, y);
            values[static_cast<std::size_t>(x * FN + y)] =
                static_cast<std::uint8_t>(v < 0 || v > FN ? 255 : v);
        }
    return Load(values.data());
}

// Strikes candidate V (present) of the empty cell, keeping the counts of
// places, the hidden singles and the naked singles in step.
void TLogicSolver::Strike(int cell, int v)
{
    std::uint32_t &cand = FCand[static_cast<std::size_t>(cell)];
    cand &= ~(1u << v);
    // The cell leaves V's place list in each of its three base units and then in its further
    // units, which may record a hidden single or a contradiction.
    for (int i = 0; i < 3; ++i)
        Unplace(FCellUnits[static_cast<std::size_t>(cell)][static_cast<std::size_t>(i)],
                FCellPlace[static_cast<std::size_t>(cell)][static_cast<std::size_t>(i)], v);
    for (int e = 0; e < FCellExtraCount[static_cast<std::size_t>(cell)]; ++e)
        Unplace(FCellExtra[static_cast<std::size_t>(cell)][static_cast<std::size_t>(e)],
                FCellExtraPlace[static_cast<std::size_t>(cell)][static_cast<std::size_t>(e)], v);
    auto &naked = FNakedCells[static_cast<std::size_t>(cell >> 6)];
    const std::uint64_t bit = std::uint64_t(1) << (cell & 63);
    // The naked bit is set only for exactly one candidate left; it is cleared both for several and
    // for none.
    if (cand != 0 && (cand & (cand - 1u)) == 0)
        naked |= bit;
    else
        naked &= ~bit;
    // A cell with no candidate left can never be filled.
    if (cand == 0)
        FContradiction = true;
    // Any strike inside a cage makes that cage's cached results stale.
    if (FHasCages)
        ++FCageVersion[FCellCage[static_cast<std::size_t>(cell)]];
}

// V leaves place Place of Unit.
void TLogicSolver::Unplace(int unit, int place, int v)
{
    const auto u = static_cast<std::size_t>(unit);
    std::uint16_t &where = FWhere[u][static_cast<std::size_t>(v)];
    // Each change to a unit or a value makes the searches' results for that unit or value stale.
    ++FUnitVersion[u];
    ++FValueVersion[static_cast<std::size_t>(v)];
    where = static_cast<std::uint16_t>(where & ~(1u << place));
    // Bit tests rather than a count: the build targets processors without a
    // population count instruction.
    const bool placed = FUnitPlaced[u] >> v & 1u;
    // One place left for a value the unit still needs is a hidden single in that unit.
    if (where != 0 && (where & (where - 1u)) == 0 && !placed) {
        FUnitSingles[u] |= 1u << v;
        FSingleUnits |= std::uint64_t(1) << unit;
    } else if (where == 0) {
        FUnitSingles[u] &= ~(1u << v);
        if (FUnitSingles[u] == 0)
            FSingleUnits &= ~(std::uint64_t(1) << unit);
        // V has neither a placed cell nor a free place in the unit, so it can never be placed
        // there.
        if (!placed)
            FContradiction = true; // V has no place left in the unit
    }
}

// Writes V (a candidate of the empty cell) and strikes it from the peers.
void TLogicSolver::Place(int cell, int v)
{
    const auto cs = static_cast<std::size_t>(cell);
    FValues[cs] = static_cast<std::uint8_t>(v);
    --FEmpty;
    // Books the placed value into one unit: one less empty cell, V marked placed, and V no longer
    // a hidden single there.
    const auto enter = [&](int u) {
        const auto us = static_cast<std::size_t>(u);
        const std::uint64_t unitBit = std::uint64_t(1) << u;
        // With exactly one empty cell left the unit becomes a full house; otherwise any full-house
        // flag is cleared, including when the unit has just filled up.
        if (--FUnitEmpty[us] == 1)
            FFullUnits |= unitBit;
        else
            FFullUnits &= ~unitBit;
        FUnitPlaced[us] |= 1u << v;
        FUnitSingles[us] &= ~(1u << v);
        if (FUnitSingles[us] == 0)
            FSingleUnits &= ~unitBit;
    };
    // Every unit is entered before any Unplace, so when the cell's own place for V goes, Unplace
    // sees V as placed and records neither a hidden single nor a contradiction for it.
    for (int u : FCellUnits[cs])
        enter(u);
    const int extra = FCellExtraCount[cs];
    for (int e = 0; e < extra; ++e)
        enter(FCellExtra[cs][static_cast<std::size_t>(e)]);
    // The filled cell stops being a place for every value it could hold, V included, in each of
    // its units.
    for (std::uint32_t b = FCand[cs]; b != 0; b &= b - 1) {
        for (int i = 0; i < 3; ++i)
            Unplace(FCellUnits[cs][static_cast<std::size_t>(i)],
                    FCellPlace[cs][static_cast<std::size_t>(i)], std::countr_zero(b));
        for (int e = 0; e < extra; ++e)
            Unplace(FCellExtra[cs][static_cast<std::size_t>(e)],
                    FCellExtraPlace[cs][static_cast<std::size_t>(e)], std::countr_zero(b));
    }
    // Cleared only after the loop above, which reads the candidates from FCand.
    FCand[cs] = 0;
    FNakedCells[cs >> 6] &= ~(std::uint64_t(1) << (cell & 63));
    // The peers with candidate V, from the places of V in the cell's units
    // (a peer in two of them is struck once; the order of the strikes does
    // not change the state they leave).
    const auto strikeIn = [&](int u) {
        const auto &cells = FUnitCells[static_cast<std::size_t>(u)];
        // The cell itself has already left Where(u, v), so only other cells of the unit are
        // visited.
        for (std::uint32_t w = Where(u, v); w != 0; w &= w - 1) {
            const int d = cells[static_cast<std::size_t>(std::countr_zero(w))];
            if (FCand[static_cast<std::size_t>(d)] >> v & 1u)
                Strike(d, v);
        }
    };
    for (const int u : FCellUnits[cs])
        strikeIn(u);
    for (int e = 0; e < extra; ++e)
        strikeIn(FCellExtra[cs][static_cast<std::size_t>(e)]);
    // In a cage no value repeats, so V is also struck from the cage's other cells; the filled cell
    // itself has no candidates left and is skipped by the test.
    if (FHasCages) {
        const int k = FCellCage[cs];
        ++FCageVersion[static_cast<std::size_t>(k)];
        const auto &mates = FCageCells[static_cast<std::size_t>(k)];
        // A cage mate that also shares a house with the cell was struck above and fails the
        // candidate test here.
        for (int i = 0; i < FCageSize[static_cast<std::size_t>(k)]; ++i) {
            const int d = mates[static_cast<std::size_t>(i)];
            if (FCand[static_cast<std::size_t>(d)] >> v & 1u)
                Strike(d, v);
        }
    }
}

// Does nothing unless loaded. Placements go first and eliminations after; each is applied only
// while its cell is empty and still holds the value, so a candidate already struck by a placement
// of the same step, or listed twice, is skipped.
void TLogicSolver::Apply(const TLogicStep &step)
{
    if (!FLoaded)
        return;
    for (int i = 0; i < step.PlacementCount; ++i) {
        const TCandidateRef &p = step.Placements[static_cast<std::size_t>(i)];
        const int c = p.X * FN + p.Y;
        if (FValues[static_cast<std::size_t>(c)] == 0 &&
            (FCand[static_cast<std::size_t>(c)] >> p.Value & 1u))
            Place(c, p.Value);
    }
    for (int i = 0; i < step.EliminationCount; ++i) {
        const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(i)];
        const int c = e.X * FN + e.Y;
        if (FValues[static_cast<std::size_t>(c)] == 0 &&
            (FCand[static_cast<std::size_t>(c)] >> e.Value & 1u))
            Strike(c, e.Value);
    }
}

// Unit indices map to kinds by range: 0..N-1, N..2N-1, 2N..3N-1, and every unit from 3N on is
// reported as a diagonal numbered from 0.
TUnitRef TLogicSolver::UnitRef(int unit) const
{
    if (unit < FN)
        return {TUnitKind::Row, static_cast<std::uint8_t>(unit)};
    if (unit < 2 * FN)
        return {TUnitKind::Column, static_cast<std::uint8_t>(unit - FN)};
    if (unit < 3 * FN)
        return {TUnitKind::Box, static_cast<std::uint8_t>(unit - 2 * FN)};
    return {TUnitKind::Diagonal, static_cast<std::uint8_t>(unit - 3 * FN)};
}

// Splits the column-major cell number: X = cell / FN, Y = cell % FN.
TCandidateRef TLogicSolver::Ref(int cell, int v) const
{
    return {static_cast<std::uint8_t>(cell / FN), static_cast<std::uint8_t>(cell % FN),
            static_cast<std::uint8_t>(v)};
}

// A value the cell no longer holds is not added, and once the step holds MaxStepEliminations
// further eliminations are dropped.
void TLogicSolver::AddElimination(TLogicStep &step, int cell, int v) const
{
    if (!(FCand[static_cast<std::size_t>(cell)] >> v & 1u) ||
        step.EliminationCount >= MaxStepEliminations)
        return;
    // A linear scan keeps each candidate in the step once, however many patterns name it.
    for (int i = 0; i < step.EliminationCount; ++i) {
        const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(i)];
        if (e.X * FN + e.Y == cell && e.Value == v)
            return;
    }
    step.Eliminations[step.EliminationCount++] = Ref(cell, v);
}

// Cells must hold at least one entry. A peer of the first cell counts only if it holds V, is none
// of the other cells and sees each of them; with one cell, every peer holding V qualifies.
void TLogicSolver::EliminateSeenByAll(TLogicStep &step, const int *cells, int count, int v) const
{
    // Peers of the first cell that see every other one.
    const int first = cells[0];
    const auto &peers = FPeers[static_cast<std::size_t>(first)];
    for (int i = 0; i < FPeerCount[static_cast<std::size_t>(first)]; ++i) {
        const int d = peers[static_cast<std::size_t>(i)];
        if (!(FCand[static_cast<std::size_t>(d)] >> v & 1u))
            continue;
        bool all = true;
        // Stops at the first cell the peer fails on.
        for (int j = 1; j < count && all; ++j)
            all = d != cells[j] && Sees(d, cells[j]);
        if (all)
            AddElimination(step, d, v);
    }
}

// ---------------------------------------------------------------------------
// Search order and the whole solve

bool TLogicSolver::Find(TTechnique t, TLogicStep &step)
{
    // Only the counts and scalars are reset: the arrays are read up to the
    // counts, and clearing them for every try would cost more than a try.
    step.Technique = t;
    step.Value = 0;
    step.ValueSet = 0;
    step.Split = 0;
    step.Wrap = false;
    step.BranchCount = 0;
    step.Shortened = 0;
    step.CellCount = 0;
    step.UnitCount = 0;
    step.PlacementCount = 0;
    step.EliminationCount = 0;
    step.Sum = 0;
    step.Total = 0;
    step.Inside = 0;
    step.Outies = false;
    // Each technique maps to the search of its family, with the size of the pattern or its variant
    // passed as an argument.
    switch (t) {
    case TTechnique::FullHouse:
    case TTechnique::HiddenSingleBox:
    case TTechnique::HiddenSingleRow:
    case TTechnique::HiddenSingleColumn:
    case TTechnique::NakedSingle:
        return FindSingles(t, step);
    case TTechnique::Pointing:
    case TTechnique::Claiming:
        return FindIntersection(t, step);
    case TTechnique::NakedPair:
        return FindNakedSubset(2, step);
    case TTechnique::NakedTriple:
        return FindNakedSubset(3, step);
    case TTechnique::NakedQuad:
        return FindNakedSubset(4, step);
    case TTechnique::HiddenPair:
        return FindHiddenSubset(2, step);
    case TTechnique::HiddenTriple:
        return FindHiddenSubset(3, step);
    case TTechnique::HiddenQuad:
        return FindHiddenSubset(4, step);
    case TTechnique::XWing:
        return FindFish(2, step);
    case TTechnique::Swordfish:
        return FindFish(3, step);
    case TTechnique::Jellyfish:
        return FindFish(4, step);
    case TTechnique::XYWing:
        return FindXYWing(step);
    case TTechnique::XYZWing:
        return FindXYZWing(step);
    case TTechnique::Skyscraper:
        return FindSkyscraper(step);
    case TTechnique::TwoStringKite:
        return FindTwoStringKite(step);
    case TTechnique::SimpleColouring:
        return FindSimpleColouring(step);
    case TTechnique::XChain:
    case TTechnique::XYChain:
    case TTechnique::AIC:
        return FindChain(t, step);
    case TTechnique::NakedSet:
        return FindLargeSubset(false, step);
    case TTechnique::HiddenSet:
        return FindLargeSubset(true, step);
    case TTechnique::FinnedXWing:
        return FindFinnedFish(2, false, step);
    case TTechnique::SashimiXWing:
        return FindFinnedFish(2, true, step);
    case TTechnique::FinnedSwordfish:
        return FindFinnedFish(3, false, step);
    case TTechnique::SashimiSwordfish:
        return FindFinnedFish(3, true, step);
    case TTechnique::WWing:
        return FindWWing(step);
    case TTechnique::UniqueRectangle1:
        return FindUniqueRectangle(1, step);
    case TTechnique::UniqueRectangle2:
        return FindUniqueRectangle(2, step);
    case TTechnique::UniqueRectangle4:
        return FindUniqueRectangle(4, step);
    case TTechnique::BugPlusOne:
        return FindBugPlusOne(step);
    case TTechnique::AlsXz:
        return FindAlsXz(step);
    case TTechnique::ContradictionChain:
    case TTechnique::CellForcingChain:
    case TTechnique::UnitForcingChain:
        return FindForcing(t, step);
    case TTechnique::ContradictionNet:
        return FindContradictionNet(step);
    case TTechnique::CageCombination:
        return FindCageCombination(step);
    case TTechnique::HouseCageIntersection:
        return FindHouseCageIntersection(step);
    case TTechnique::HouseTotal:
        return FindHouseTotal(step, false);
    case TTechnique::HouseTotalRuns:
        return FindHouseTotal(step, true);
    case TTechnique::CageSubset:
        return FindCageSubset(step);
    case TTechnique::CageHouseInteraction:
        return FindCageHouseInteraction(step);
    // Count is not a technique; it and any unlisted value find nothing.
    case TTechnique::Count:
        break;
    }
    return false;
}

bool TLogicSolver::FindTechnique(TTechnique t, TLogicStep &step)
{
    // Only a loaded, unfinished grid without contradiction is searched, and only for a value below
    // TechniqueCount.
    if (!FLoaded || FContradiction || FEmpty == 0 || static_cast<int>(t) >= TechniqueCount)
        return false;
    return Find(t, step);
}

bool TLogicSolver::FindStep(int maxTier, TLogicStep &step)
{
    if (!FLoaded || FContradiction || FEmpty == 0)
        return false;
    // Cage grids use their own order, which includes the six cage techniques SearchOrder leaves
    // out.
    if (FHasCages)
        return FindKillerStep(maxTier, step);
    // The first technique in the order that finds a step wins, so easier techniques are always
    // preferred.
    for (TTechnique t : SearchOrder) {
        // The tiers in SearchOrder never decrease, so the first technique above maxTier ends the
        // scan.
        if (TierOf(t) > maxTier)
            break;
        if (Find(t, step))
            return true;
        // A search that leaves the grid at a contradiction ends the scan with no step.
        if (FContradiction)
            return false;
    }
    return false;
}

TLogicResult TLogicSolver::Solve(int maxTier)
{
    TLogicResult result;
    TLogicStep step;
    // The loop ends when no technique up to maxTier finds a step, the grid is solved or a
    // contradiction arises.
    while (FindStep(maxTier, step)) {
        Apply(step);
        // HardestTier is the highest tier of any step applied, and stays at its initial value when
        // no step was needed.
        const int tier = TierOf(step.Technique);
        if (tier > result.HardestTier)
            result.HardestTier = tier;
        ++result.Steps;
        // Counts is indexed by technique, one count per step of that kind.
        ++result.Counts[static_cast<std::size_t>(step.Technique)];
    }
    // Exactly one of Contradiction, Solved and Stuck ends up true; an unloaded solver counts as a
    // contradiction.
    result.Contradiction = FContradiction || !FLoaded;
    result.Solved = !result.Contradiction && IsSolved();
    result.Stuck = !result.Solved && !result.Contradiction;
    return result;
}

// ---------------------------------------------------------------------------
// Tier 1: singles

bool TLogicSolver::FindSingles(TTechnique t, TLogicStep &step)
{
    // The counts kept by Place and Strike give the first single in the
    // order of a scan: units (cells) by index, values ascending.
    const int n = FN;
    // FNakedCells has four 64-bit words, one bit per cell; the lowest set bit is the
    // lowest-numbered naked single.
    if (t == TTechnique::NakedSingle) {
        for (int w = 0; w < 4; ++w) {
            const std::uint64_t bits = FNakedCells[static_cast<std::size_t>(w)];
            if (bits == 0)
                continue;
            const int c = w * 64 + std::countr_zero(bits);
            // The cell has exactly one candidate, so its lowest bit is the value.
            const int v = std::countr_zero(FCand[static_cast<std::size_t>(c)]);
            step.Value = static_cast<std::uint8_t>(v);
            step.Cells[step.CellCount++] = Ref(c, v);
            step.Placements[step.PlacementCount++] = Ref(c, v);
            return true;
        }
        return false;
    }
    // A unit flagged as full has one empty cell, and the one value it has not placed must go
    // there.
    if (t == TTechnique::FullHouse) {
        for (std::uint64_t units = FFullUnits; units != 0; units &= units - 1) {
            const int u = std::countr_zero(units);
            const auto &cells = FUnitCells[static_cast<std::size_t>(u)];
            // FAll & ~placed leaves a single bit: for 9x9 with all values but 7 placed, the mask
            // is 0x080 and v is 7.
            const int v = std::countr_zero(FAll & ~FUnitPlaced[static_cast<std::size_t>(u)]);
            // The loop finds the unit's one empty cell.
            for (int i = 0; i < n; ++i) {
                const int c = cells[static_cast<std::size_t>(i)];
                if (FValues[static_cast<std::size_t>(c)] != 0)
                    continue;
                step.Value = static_cast<std::uint8_t>(v);
                step.Units[step.UnitCount++] = UnitRef(u);
                step.Cells[step.CellCount++] = Ref(c, v);
                step.Placements[step.PlacementCount++] = Ref(c, v);
                return true;
            }
        }
        return false;
    }
    // Boxes or blocks, and then the diagonals, count as HiddenSingleBox.
    int first = 0;
    // By default the range covers every unit; only the three hidden-single kinds narrow it.
    int last = FUnitCount;
    if (t == TTechnique::HiddenSingleRow)
        last = n;
    else if (t == TTechnique::HiddenSingleColumn)
        first = n, last = 2 * n;
    else if (t == TTechnique::HiddenSingleBox)
        first = 2 * n;
    // A mask of unit bits first..last-1: for 9x9 rows give 0x1FF, columns bits 9 to 17, and boxes
    // every unit from 18 up, diagonals included.
    const std::uint64_t range =
        ((std::uint64_t(1) << last) - 1) & ~((std::uint64_t(1) << first) - 1);
    // Units with a hidden single are visited by index, lowest first.
    for (std::uint64_t units = FSingleUnits & range; units != 0; units &= units - 1) {
        const int u = std::countr_zero(units);
        const std::uint32_t singles = FUnitSingles[static_cast<std::size_t>(u)];
        // The lowest value that is a hidden single in the unit.
        const int v = std::countr_zero(singles);
        const std::uint32_t where = Where(u, v);
        // A flagged value with no place left in the unit is passed over.
        if (where == 0)
            continue;
        const int c = FUnitCells[static_cast<std::size_t>(u)]
                                [static_cast<std::size_t>(std::countr_zero(where))];
        step.Value = static_cast<std::uint8_t>(v);
        step.Units[step.UnitCount++] = UnitRef(u);
        step.Cells[step.CellCount++] = Ref(c, v);
        step.Placements[step.PlacementCount++] = Ref(c, v);
        return true;
    }
    return false;
}
