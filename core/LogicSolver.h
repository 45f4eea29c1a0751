// SPDX-License-Identifier: GPL-3.0-or-later
// A logical solver that solves the way a person does: it looks for the
// easiest technique that makes progress, applies that one step, and starts
// again from the easiest. Every step says what it used and what it placed or
// struck, and can be told as a German sentence.
//
// Techniques come in tiers: 1 singles, 2 intersections, 3 subsets, 4 fish
// and wings, 5 chains. Generated levels use these five. Tier 6 is for the
// hardest puzzles from outside, for the hint and the rating only: fish with
// fins, large subsets, W-Wing and ALS-XZ, uniqueness patterns (only when the
// puzzle is known to have one solution) and, last, forcing chains of
// bounded depth. Beyond that the solver is stuck: the puzzle needs trial and
// error. Every technique only ever removes candidates (or places the value a
// cell is left with), so what tiers up to 5 can solve does not depend on the
// order of the steps.
//
// The rating of a grid (RateText) is the hardest tier it needs, the steps
// per technique and a level 0-4, or why there is none.
//
// A solver object is made once per size and reused: Load and Solve allocate
// nothing (bit masks and fixed arrays) up to tier 5. The object holds about 110 KB of
// search arrays: keep it on the heap or as a member rather than on a small
// thread stack.
#pragma once

#include "Rules.h"
#include "SudokuBasics.h"
#include "SudokuField.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Tiers: 1 singles, 2 intersections, 3 subsets, 4 fish and wings, 5 chains;
// the generated levels go up to MaxTier. ExtremeTier: the techniques for the
// hardest puzzles (hint and rating).
inline constexpr int MaxTier = 5;
inline constexpr int ExtremeTier = 6;

enum class TTechnique : std::uint8_t {
    // Tier 1
    FullHouse,
    HiddenSingleBox,
    HiddenSingleRow,
    HiddenSingleColumn,
    NakedSingle,
    // Tier 2
    Pointing,
    Claiming,
    // Tier 3
    NakedPair,
    NakedTriple,
    NakedQuad,
    HiddenPair,
    HiddenTriple,
    HiddenQuad,
    // Tier 4
    XWing,
    Swordfish,
    Jellyfish,
    XYWing,
    XYZWing,
    // Tier 5
    Skyscraper,
    TwoStringKite,
    SimpleColouring,
    XChain,
    XYChain,
    AIC,
    // Tier 6
    NakedSet,  // naked subset of five cells up to half a unit (12 x 12, 16 x 16)
    HiddenSet, // hidden subset of as many
    FinnedXWing,
    SashimiXWing,
    FinnedSwordfish,
    SashimiSwordfish,
    WWing,
    UniqueRectangle1,
    UniqueRectangle2,
    UniqueRectangle4,
    BugPlusOne,
    AlsXz,
    ContradictionChain,
    CellForcingChain,
    UnitForcingChain,
    // A contradiction reached with the easier techniques rather than
    // singles alone: up to tier 5, and at 9 x 9 also tier 6 but for the
    // nets (so nets nest one deep).
    ContradictionNet,
    // Cages of a Killer-Sudoku (LogicKiller.cpp).
    CageCombination,       // tier 1: the combinations of values that make the sum
    HouseCageIntersection, // tier 2: a house's places of a value all in one cage
    CageHouseInteraction,  // tier 2: a value a cage must hold, seen from outside
    HouseTotal,            // tier 2: "Regel der 45" in one house, innies and outies
    CageSubset,            // tier 4: a naked subset inside a cage
    HouseTotalRuns,        // tier 4: "Regel der 45" over a run of rows or columns
    Count
};
inline constexpr int TechniqueCount = static_cast<int>(TTechnique::Count);
// The techniques before the cages': in tier order (tiers never fall along
// the enumeration). The cages' techniques follow, in tier order among
// themselves; a technique's difficulty is its tier, not its place.
inline constexpr int ClassicTechniqueCount = static_cast<int>(TTechnique::CageCombination);

int TierOf(TTechnique technique);
// The order in which the solver tries the techniques on a board with
// cages: the classic ones in their own order, each cage technique at the
// end of its tier (no uniqueness patterns).
std::span<const TTechnique> KillerSearchOrder();
// Stable ASCII key for the command line, e.g. "NakedSingle".
const char *TechniqueKey(TTechnique technique);
// German name, e.g. "Versteckter Einer" (UTF-8).
const char *TechniqueName(TTechnique technique);
// For a tier-6 technique, the German name of its group as a rating says it,
// e.g. "extrem (Netze)"; "" for the others.
const char *ExtremeRatingName(TTechnique technique);

// A cell, or a candidate of a cell (Value 0 when only the cell is meant).
struct TCandidateRef {
    std::uint8_t X = 0;
    std::uint8_t Y = 0;
    std::uint8_t Value = 0;
};

enum class TUnitKind : std::uint8_t { Row, Column, Box, Diagonal, Cage };
// A row (Index = Y), a column (Index = X), a box or block (Index = K, boxes
// numbered left to right, then top to bottom), a main diagonal of an
// X-Sudoku (Index 0 from top left to bottom right, 1 from top right to
// bottom left), or a cage of a Killer-Sudoku (Index = its number in the
// rules).
struct TUnitRef {
    TUnitKind Kind = TUnitKind::Row;
    std::uint8_t Index = 0;
};

inline constexpr int MaxStepCells = 32;
inline constexpr int MaxStepUnits = 8;
inline constexpr int MaxStepPlacements = 1;
inline constexpr int MaxStepEliminations = 255;

// One step of the solver. Cells are the cells of the pattern (for a chain
// its nodes in order, with their values; links alternate strong, weak,
// strong, ... from the first node), Units the units it rests on (for a fish
// the base lines first, then the cover lines). A colouring with more than
// MaxStepCells cells lists the first of them.
struct TLogicStep {
    TTechnique Technique = TTechnique::FullHouse;
    // The value the pattern is about (singles, intersections, fish, single
    // value chains, the struck value of a wing); 0 when several are.
    std::uint8_t Value = 0;
    // The values of a subset (bit v for value v).
    std::uint32_t ValueSet = 0;
    // Simple colouring: the first Split cells have one colour, the rest the
    // other. Wrap: whether two cells of the first colour see each other (so
    // that colour is false everywhere) rather than cells seeing both colours.
    std::uint8_t Split = 0;
    bool Wrap = false;
    // Forcing chains: Cells holds BranchCount branches one after the other,
    // branch I ending before BranchEnds[I]; each starts with the candidate
    // assumed and lists what follows from it (with values) up to the
    // conclusion. Conflict: where a contradiction chain ends, a cell left
    // without candidates (Value 0) or a value without a place in
    // Units[0] (the cell is then unused). Shortened, bit I: branch I was
    // longer than the step can hold and lists its beginning and its end.
    std::uint8_t BranchCount = 0;
    std::uint32_t Shortened = 0;
    std::array<std::uint8_t, MaxSize> BranchEnds{};
    TCandidateRef Conflict{};
    // Cage steps: the sum of the cage (or of the cells of a house total),
    // for a house total the total of its houses, the sum of the cages wholly
    // inside them, and whether the cells are outies (outside the houses,
    // their cages reaching in) rather than innies. Units[0] and Units[1] of
    // a house total: its first and last house (rows or columns in a run, or
    // one box twice).
    std::uint16_t Sum = 0;
    std::uint16_t Total = 0;
    std::uint16_t Inside = 0;
    bool Outies = false;
    std::uint8_t CellCount = 0;
    std::uint8_t UnitCount = 0;
    std::uint8_t PlacementCount = 0;
    std::uint8_t EliminationCount = 0;
    std::array<TCandidateRef, MaxStepCells> Cells{};
    std::array<TUnitRef, MaxStepUnits> Units{};
    std::array<TCandidateRef, MaxStepPlacements> Placements{};
    std::array<TCandidateRef, MaxStepEliminations> Eliminations{};
};

// Outcome of a whole solve.
struct TLogicResult {
    bool Solved = false;        // every cell filled
    bool Stuck = false;         // no technique of the allowed tiers makes progress
    bool Contradiction = false; // the values break the rules, or a cell or a
                                // value has no place left
    int HardestTier = 0;        // 0 when no step was needed
    int Steps = 0;
    std::array<int, TechniqueCount> Counts{};
};

// The solver reads its houses from a rule set: rows, columns and boxes (or
// irregular blocks), and an X-Sudoku's diagonals. A hidden single in a
// diagonal counts as HiddenSingleBox; an intersection of a block and a
// diagonal as Pointing (from the block) or Claiming (from the diagonal).
class TLogicSolver
{
  public:
    // The classic rules of a size.
    explicit TLogicSolver(TSizeIndex sizeIndex);
    explicit TLogicSolver(const TRules &rules);
    // Takes other rules (of any size the object was made for: N must
    // match); what was loaded is gone.
    void SetRules(const TRules &rules);
    const TRules &Rules() const { return FRules; }

    TSizeIndex SizeIndex() const { return FSizeIndex; }
    int Size() const { return FN; }

    // Values N * N, column by column (X outer, Y inner), 0 = empty. False
    // when the values break the rules (a value twice in a unit, a value out
    // of range) or a cell has no candidate; the solver then holds nothing
    // to solve (IsSolved false, FindStep false).
    bool Load(const std::uint8_t *values);
    // The same for the values of a grid (its candidates are ignored).
    bool Load(const TSudokuField &field);

    // The easiest step of tier <= MaxTier that makes progress; false when
    // solved, stuck or at a contradiction (see Contradiction()).
    bool FindStep(int maxTier, TLogicStep &step);
    // A step of technique T alone (whatever its tier); false when T finds
    // nothing that makes progress here.
    bool FindTechnique(TTechnique t, TLogicStep &step);
    void Apply(const TLogicStep &step);
    bool IsSolved() const { return FLoaded && FEmpty == 0; }
    // The grid (as narrowed so far) cannot be completed: an empty cell
    // without candidates or a value without a place in a unit.
    bool Contradiction() const { return FContradiction; }

    // Techniques that rest on the puzzle having one solution (unique
    // rectangles, BUG+1) are used only after this was set; Load keeps it.
    void SetUniqueKnown(bool known) { FUniqueKnown = known; }
    bool UniqueKnown() const { return FUniqueKnown; }

    // Whole solve with tiers <= MaxTier from the loaded state: the easiest
    // technique first, back to the easiest after each step.
    TLogicResult Solve(int maxTier);

    // Current values, column by column (N * N entries).
    const std::uint8_t *Values() const { return FValues.data(); }
    int Value(int x, int y) const { return FValues[static_cast<std::size_t>(x * FN + y)]; }
    // Candidates of (X, Y) as the solver has narrowed them (0 when filled).
    std::uint32_t Candidates(int x, int y) const
    {
        return FCand[static_cast<std::size_t>(x * FN + y)];
    }

  private:
    struct TScratch;
    // Finders, one per technique family; each fills Step and returns true
    // when it found a step of technique T that makes progress.
    bool FindSingles(TTechnique t, TLogicStep &step);
    bool FindIntersection(TTechnique t, TLogicStep &step);
    bool FindExtraIntersection(bool fromBlock, TLogicStep &step);
    bool FindNakedSubset(int k, TLogicStep &step);
    bool FindHiddenSubset(int k, TLogicStep &step);
    bool FindFish(int k, TLogicStep &step);
    std::array<std::uint64_t, 4> BivalueCells() const;
    bool FindXYWing(TLogicStep &step);
    bool FindXYZWing(TLogicStep &step);
    bool FindSkyscraper(TLogicStep &step);
    bool FindTwoStringKite(TLogicStep &step);
    bool FindSimpleColouring(TLogicStep &step);
    bool FindChain(TTechnique t, TLogicStep &step);
    // Tier 6 (LogicFish6.cpp, LogicUniqueness.cpp, LogicAls.cpp,
    // LogicForcing.cpp).
    bool FindLargeSubset(bool hidden, TLogicStep &step);
    bool FindFinnedFish(int k, bool sashimi, TLogicStep &step);
    bool FindWWing(TLogicStep &step);
    bool FindUniqueRectangle(int type, TLogicStep &step);
    bool FindBugPlusOne(TLogicStep &step);
    bool FindAlsXz(TLogicStep &step);
    bool FindForcing(TTechnique t, TLogicStep &step);
    bool FindContradictionNet(TLogicStep &step);
    // Cages (LogicKiller.cpp): FindStep's order with them.
    bool FindKillerStep(int maxTier, TLogicStep &step);
    bool FindCageCombination(TLogicStep &step);
    bool FindHouseCageIntersection(TLogicStep &step);
    // One house (Runs false) or a run of two or more rows or columns.
    bool FindHouseTotal(TLogicStep &step, bool runs);
    bool FindCageSubset(TLogicStep &step);
    bool FindCageHouseInteraction(TLogicStep &step);
    // The values each empty cell of Cells (Count of them, solver indexes) can
    // take in some filling of those cells that makes Sum with the values
    // already placed among them, where cells that see each other differ
    // (Distinct: all of them differ); Support gets them by cell. False when
    // there is no such filling.
    bool SumSupport(const int *cells, int count, int sum, bool distinct,
                    std::uint32_t *support) const;
    // The combinations of a cage left (values bit V): the value sets that
    // make its sum, hold its placed values and whose other values its empty
    // cells can take one each. Any gets their union, All the values every
    // one holds; false when none is left.
    bool CageCombos(int k, std::uint32_t &any, std::uint32_t &all) const;
    void BuildCageTables();
    struct TPropagation;
    bool Propagate(TPropagation &p, int cell, int v) const;
    void TraceBack(const TPropagation &p, int from, std::uint64_t *needed) const;
    void AddBranch(TLogicStep &step, const TPropagation &p, const std::uint64_t *needed,
                   int first) const;
    bool Find(TTechnique t, TLogicStep &step);

    // The values (bits) whose candidates changed since a search marked
    // them in None, and the mark after a search that found nothing.
    std::uint32_t ChangedValues(const std::array<std::uint64_t, MaxSize + 1> &none) const
    {
        std::uint32_t changed = 0;
        for (int v = 1; v <= FN; ++v)
            if (none[static_cast<std::size_t>(v)] != FValueVersion[static_cast<std::size_t>(v)])
                changed |= 1u << v;
        return changed;
    }
    void MarkValuesNone(std::array<std::uint64_t, MaxSize + 1> &none) const
    {
        for (int v = 1; v <= FN; ++v)
            none[static_cast<std::size_t>(v)] = FValueVersion[static_cast<std::size_t>(v)];
    }

    // Places (bit I = the unit's I-th cell) of candidate V in Unit.
    std::uint32_t Where(int unit, int v) const
    {
        return FWhere[static_cast<std::size_t>(unit)][static_cast<std::size_t>(v)];
    }
    bool Sees(int a, int b) const
    {
        return (FPeerBits[static_cast<std::size_t>(a)][static_cast<std::size_t>(b >> 6)] >>
                (b & 63)) &
               1u;
    }
    TUnitRef UnitRef(int unit) const;
    TCandidateRef Ref(int cell, int v = 0) const;
    // Adds the elimination of V from Cell when it is a candidate there.
    void AddElimination(TLogicStep &step, int cell, int v) const;
    // Adds every candidate V of the empty cells that see all of Cells
    // (Count of them), the cells themselves excepted.
    void EliminateSeenByAll(TLogicStep &step, const int *cells, int count, int v) const;
    bool LoadAtOnce(const std::uint8_t *values);
    void Place(int cell, int v);
    void Strike(int cell, int v);
    void Unplace(int unit, int place, int v);

    void BuildTables();

    TRules FRules;
    TSizeIndex FSizeIndex;
    int FN;
    int FUnitCount;     // houses: 3N, or 3N + 2 with diagonals
    std::uint32_t FAll; // bits 1 ... N
    bool FLoaded = false;
    bool FContradiction = false;
    bool FUniqueKnown = false;
    // A copy inside a net: no nets within nets.
    bool FInNet = false;
    // Cages: their cells (solver index), sums and the cage of every cell;
    // the combinations by cage (value sets, bit V, a range of FCombos); the
    // groups of innies and outies of the house totals, fixed by the layout.
    bool FHasCages = false;
    int FCageCount = 0;
    std::array<std::uint8_t, MaxSize * MaxSize> FCellCage{};
    std::array<std::array<std::uint8_t, MaxSize>, MaxCages> FCageCells{};
    std::array<std::uint8_t, MaxCages> FCageSize{};
    std::array<std::uint8_t, MaxCages> FCageSum{};
    std::array<std::uint32_t, MaxCages> FComboFirst{};
    std::array<std::uint16_t, MaxCages> FComboCount{};
    std::vector<std::uint32_t> FCombos;
    struct TTotalGroup {
        std::uint8_t FirstUnit, LastUnit;
        bool Outies;
        std::uint8_t Count;
        std::array<std::uint8_t, 4> Cells;
        std::uint16_t Sum, Total, Inside;
    };
    std::vector<TTotalGroup> FTotalGroups;
    // By group, the state of its cells (a placed value as bit 31 and the
    // value, else the candidates) when it last found nothing: what it finds
    // depends on nothing else.
    using TTotalState = std::array<std::uint32_t, 4>;
    std::vector<TTotalState> FTotalNone;
    // Versions of the candidates of each cage, and the version at which the
    // combinations found nothing there.
    std::array<std::uint64_t, MaxCages> FCageVersion{};
    std::array<std::uint64_t, MaxCages> FCageNone{};
    // ... and at which no value every combination holds struck a cell
    // outside (other cells only lose candidates).
    std::array<std::uint64_t, MaxCages> FCageHouseNone{};
    // By house, its version when no value's places in it lay in one cage
    // with more to strike (the cages' other cells only lose candidates).
    std::array<std::uint64_t, MaxHouses> FHouseCageNone{};
    // By cage, the last Any and All of CageCombos and the cage's version
    // then (the combinations and the cage-house interaction ask for the
    // same cage at the same version).
    mutable std::array<std::uint64_t, MaxCages> FCombosAt{};
    mutable std::array<std::uint32_t, MaxCages> FCombosAny{};
    mutable std::array<std::uint32_t, MaxCages> FCombosAll{};
    int FEmpty = 0;
    // Cell index X * N + Y.
    std::array<std::uint8_t, MaxSize * MaxSize> FValues{};
    std::array<std::uint32_t, MaxSize * MaxSize> FCand{};
    // Units 0 ... N-1 rows, N ... 2N-1 columns, 2N ... 3N-1 boxes or
    // blocks (their cells row by row), 3N and 3N + 1 the diagonals.
    std::array<std::array<std::uint8_t, MaxSize>, MaxHouses> FUnitCells{};
    std::array<std::array<std::uint8_t, 3>, MaxSize * MaxSize> FCellUnits{};
    // The further units of a cell (the diagonals it lies on) and its place
    // in them; none in a classic grid or a Puzzle-Sudoku.
    std::array<std::uint8_t, MaxSize * MaxSize> FCellExtraCount{};
    std::array<std::array<std::uint8_t, 2>, MaxSize * MaxSize> FCellExtra{};
    std::array<std::array<std::uint8_t, 2>, MaxSize * MaxSize> FCellExtraPlace{};
    std::array<std::array<std::uint64_t, 4>, MaxSize * MaxSize> FPeerBits{};
    std::array<std::array<std::uint8_t, 5 * MaxSize>, MaxSize * MaxSize> FPeers{};
    std::array<std::uint8_t, MaxSize * MaxSize> FPeerCount{};
    // Kept by Place and Strike: per unit its empty cells, its placed values,
    // the places of every value (bit I = the unit's I-th cell) and the values
    // with one place left; the empty cells with one candidate.
    std::array<std::uint8_t, MaxHouses> FUnitEmpty{};
    std::array<std::uint32_t, MaxHouses> FUnitPlaced{};
    std::array<std::array<std::uint16_t, MaxSize + 1>, MaxHouses> FWhere{};
    // The place of a cell in its row, column and box.
    std::array<std::array<std::uint8_t, 3>, MaxSize * MaxSize> FCellPlace{};
    std::array<std::uint32_t, MaxHouses> FUnitSingles{};
    std::array<std::uint64_t, 4> FNakedCells{};
    // Bit U: unit U has one empty cell left (a full house), or a value with
    // one place left (a hidden single).
    std::uint64_t FFullUnits = 0;
    std::uint64_t FSingleUnits = 0;
    // Per box and line through it, the places of their common cells: in the
    // line (bit I = the line's I-th cell) and in the box. Index: box * 2 *
    // MaxSize + line (rows 0 ... N-1, columns N ... 2N-1); 0 where the line
    // misses the box.
    std::array<std::uint16_t, MaxSize * 2 * MaxSize> FMeetInLine{};
    std::array<std::uint16_t, MaxSize * 2 * MaxSize> FMeetInBox{};
    // Further pairs of units that share two or more cells (a block and a
    // diagonal), both ways round: the places of the common cells in each.
    struct TMeet {
        std::uint8_t From; // the unit whose places of a value must all be common
        std::uint8_t To;   // the unit the value then leaves outside From
        std::uint16_t InFrom;
        std::uint16_t InTo;
    };
    std::array<TMeet, 4 * MaxSize> FExtraMeets{};
    int FExtraMeetCount = 0;
    // Versions of the candidates of every unit and of every value, counted
    // up at each change (and at each load). A subset search remembers per
    // unit, a fish search per value, the version at which it found nothing
    // there, and passes over it until it changes.
    std::array<std::uint64_t, MaxHouses> FUnitVersion{};
    std::array<std::uint64_t, MaxSize + 1> FValueVersion{};
    // Indexed by the subset's size (up to half of 16).
    std::array<std::array<std::uint64_t, MaxHouses>, MaxSize / 2 + 1> FNakedNone{};
    std::array<std::array<std::uint64_t, MaxHouses>, MaxSize / 2 + 1> FHiddenNone{};
    std::array<std::array<std::uint64_t, MaxSize + 1>, 5> FFishNone{};
    // By box the lines crossing it, by line the boxes it crosses; and the
    // sum of their versions and the box's (the line's) own at which the
    // pointing from the box (the claiming from the line) found nothing.
    std::array<std::array<std::uint8_t, 2 * MaxSize>, MaxSize> FBoxLines{};
    std::array<std::uint8_t, MaxSize> FBoxLineCount{};
    std::array<std::array<std::uint8_t, MaxSize>, 2 * MaxSize> FLineBoxes{};
    std::array<std::uint8_t, 2 * MaxSize> FLineBoxCount{};
    std::array<std::uint64_t, MaxSize> FPointingNone{};
    std::array<std::uint64_t, 2 * MaxSize> FClaimingNone{};
    // By value, its version when a whole search of pointing, of claiming,
    // of a house's places in one cage found nothing for it: these look at
    // the candidates of that value alone.
    std::array<std::uint64_t, MaxSize + 1> FPointingValueNone{};
    std::array<std::uint64_t, MaxSize + 1> FClaimingValueNone{};
    std::array<std::uint64_t, MaxSize + 1> FHouseCageValueNone{};

    // Chain search state, reused across searches.
    static constexpr int MaxNodes = MaxSize * MaxSize * MaxSize;
    std::array<std::int16_t, MaxSize * MaxSize *(MaxSize + 1)> FNodeOf{};
    std::array<std::uint16_t, MaxNodes> FNodeCand{}; // cell * 32 + value
    // A candidate has at most one strong link per unit and one in its cell.
    static constexpr int MaxStrong = 6;
    std::array<std::array<std::uint16_t, MaxStrong>, MaxNodes> FStrong{};
    std::array<std::uint8_t, MaxNodes> FStrongCount{};
    std::array<std::int16_t, 2 * MaxNodes> FPrev{};
    std::array<std::uint8_t, 2 * MaxNodes> FDepth{};
    std::array<std::uint16_t, 2 * MaxNodes> FQueue{};
    int FNodeCount = 0;
};

// German sentence of a step, e.g. "Versteckter Einer: In Zeile 3 kann die 7
// nur in Spalte 5 stehen." Rows, columns and boxes are counted from 1;
// values are written as digits, or as the board's letters ("die G") with
// Letters.
std::string DescribeStep(TSizeIndex sizeIndex, const TLogicStep &step, bool letters = false);

// Why values cannot be loaded into a solver (Load false), as a player would
// name it: a value outside 1 ... N, a value that stands twice in a house
// (row, column, block, or a diagonal of an X-Sudoku), or (no value repeats)
// an empty cell left without a candidate, because each value already stands
// in one of its houses.
struct TGridFault {
    enum class TKind : std::uint8_t { None, OutOfRange, Repeated, NoCandidate, CageSum };
    TKind Kind = TKind::None;
    // The cell, with its value for OutOfRange; for Repeated the first of the
    // two cells, with the value.
    TCandidateRef Cell{};
    // Repeated: the second cell, and the house both lie in, numbered as the
    // rules number them (rows, columns, blocks, then the diagonals).
    TCandidateRef Other{};
    int House = -1;
    // NoCandidate: the cell lies on a diagonal that holds values too.
    bool OnDiagonal = false;
    // Repeated in a cage (House -1), CageSum: the cage's sum; CageSum: the
    // cage's label cell (Cell), the total of its values and whether every
    // cell of the cage holds one (then the total is not the sum; else it
    // is already beyond it).
    int CageSum = 0;
    int Total = 0;
    bool CageFull = false;
    // Whether the values break the rules (a value twice in a house or a
    // cage, or a cage's sum missed), as against a grid merely without a
    // completion.
    bool BreaksRules() const { return Kind == TKind::Repeated || Kind == TKind::CageSum; }
};
// The first fault of the values (N * N, column by column, 0 = empty) under
// the rules, found as a player reads the board: values out of range row by
// row from the top left, then repeats house by house, then in a
// Killer-Sudoku repeats and missed sums cage by cage, then cells without a
// candidate row by row. Kind None when nothing is wrong.
TGridFault FindGridFault(const TRules &rules, const std::uint8_t *values);
// The same under the classic rules of the size.
TGridFault FindGridFault(TSizeIndex sizeIndex, const std::uint8_t *values);
// German sentence of a fault, e.g. "Die 5 steht zweimal in Zeile 3 (Z3S1 und
// Z3S7)." or "Für das Feld in Zeile 4, Spalte 5 bleibt kein Wert: jeder steht
// schon in seiner Zeile, Spalte oder seinem Block."; empty for None.
std::string DescribeGridFault(TSizeIndex sizeIndex, const TGridFault &fault, bool letters = false);

// Rating of a grid given as a puzzle text (one letter or "_" per cell,
// column by column, as the pool and the puzzle files write it).
struct TRating {
    enum class TKind : std::uint8_t {
        Rated,      // unique, solved by the tiers up to Tier
        Stuck,      // unique, but the solver is stuck: trial and error
        NoSolution, // the values have no completion
        Several,    // more than one completion
        Invalid,    // not a puzzle text of this size (length, characters), or
                    // values out of range or repeated in a unit
        Unknown,    // the count gave up at its bound
    };
    TKind Kind = TKind::Invalid;
    int Level = -1; // 0-4 when Rated, else -1
    int Tier = 0;   // hardest tier needed when Rated; 0 when no step was
    int Givens = 0;
    std::array<int, TechniqueCount> Counts{};
};
TRating RateText(TSizeIndex sizeIndex, std::string_view text);
// The same under Rules (their size).
TRating RateText(const TRules &rules, std::string_view text);
// Values (column by column) of a puzzle text of this size, read as the
// puzzle document reads it: a value's letter or digit, anything else
// ("_", ".", "0") empty. False for a text of another length or with a
// letter or digit that is no value of this size.
bool ValuesFromText(TSizeIndex sizeIndex, std::string_view text, std::uint8_t *values);
// The same for values column by column (N * N, 0 = empty).
TRating RateValues(TSizeIndex sizeIndex, const std::uint8_t *values);
TRating RateValues(const TRules &rules, const std::uint8_t *values);

// Level of a rated puzzle: tier 1 (or no step) -> level 0 when givens >=
// UniqueGivenCounts[size][0], else 1; tier 2 or 3 -> 2; tier 4 -> 3; tier 5
// or 6 -> 4.
int LevelOf(TSizeIndex sizeIndex, int hardestTier, int givens);
