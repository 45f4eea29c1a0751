// SPDX-License-Identifier: GPL-3.0-or-later
// TSudokuFeld: one puzzle as the program handles it. It owns three grids
// (givens, the player's current grid, the solution), the player's notes, the
// printed-puzzle ID and the state of a running solution count.
//
// Also here: the solution search (CountSolutions), puzzle generation
// (Generate), and the three external forms of a puzzle: the puzzle text (one
// letter per cell), the document stream (givens, current, solution, notes as
// 32-bit little-endian words) and the puzzle file (a size byte followed by the
// stream). Every stored form lists the cells column by column.
#pragma once

#include "Rules.h"
#include "SudokuBasics.h"
#include "SudokuField.h"

#include <atomic>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct TTechniqueGeneration;
struct TTechniqueOptions;

// Outcome of a solution count.
enum TSearchResult : std::uint8_t {
    srNoSolution = 0, // the grid cannot be completed
    srSolved = 1,     // a completion is in FSolution (and in FCurrent)
    srAborted = 3,    // node limit reached or the document was cancelled
};

// Outcome of loading a puzzle file, for telling the user why a load failed.
enum class TPuzzleLoad {
    Ok,            // loaded as stored
    Repaired,      // loaded; its solution (or a given in its current grid) did
                   // not fit its givens and was made afresh from them
    NotPuzzleFile, // wrong length, size or values, or givens without a solution
    NotFound,      // no such file
    Folder,        // a folder, not a file
    NotRegular,    // a FIFO, device or socket
    TooLarge,      // longer than any puzzle file
    NoPermission,  // the user may not read it
    Unreadable,    // could not be opened or read
    UnknownKind,   // a puzzle file of a kind of Sudoku this program does not know
    BadRules,      // its blocks are not N blocks of N connected cells
    BadCages,      // its cages are not connected, too large, overlap or leave a
                   // cell out, or have a sum their cells cannot make
};

// Whether a load with that outcome put the puzzle into the document.
inline bool PuzzleLoaded(TPuzzleLoad outcome)
{
    return outcome == TPuzzleLoad::Ok || outcome == TPuzzleLoad::Repaired;
}

// Why a load failed, as one short German sentence (UTF-8); empty when it
// did not fail.
std::string PuzzleLoadProblem(TPuzzleLoad outcome);

class TSudokuFeld
{
  public:
    // An empty document; its grids have empty candidate sets until something
    // clears, fills or loads them.
    explicit TSudokuFeld(TSizeIndex sizeIndex);
    // Copies the three grids of Source; no notes, no ID.
    static TSudokuFeld CreateCopy(const TSudokuFeld &source);
    // Givens and current grid from a puzzle text; the solution found afresh.
    static TSudokuFeld CreateFromText(TSizeIndex sizeIndex, const std::string &text);
    // The same under Rules (of the size of the document it makes).
    static TSudokuFeld CreateFromText(const TRules &rules, const std::string &text);

    TSudokuFeld(const TSudokuFeld &source);
    TSudokuFeld &operator=(const TSudokuFeld &source);

    // Dimensions; read-only for users.
    TSizeIndex FSizeIndex = 0;
    int FBoxWidth = 0;
    int FBoxHeight = 0;
    int FBoxesAcross = 0;
    int FBoxesDown = 0;
    int FSize = 0;

    // Printed-puzzle ID; empty until SaveAsPrinted gives one.
    std::string FID;

    // The rules the puzzle is played by; the classic rules of its size
    // unless set otherwise. Setting rules of another size is ignored.
    // The three grids take the rules too (their candidates rebuilt).
    const TRules &Rules() const { return FRules; }
    void SetRules(const TRules &rules);

    const TSudokuField &Current() const { return FCurrent; }
    const TSudokuField &Givens() const { return FGivens; }
    const TSudokuField &Solution() const { return FSolution; }
    TSudokuField &Current() { return FCurrent; }
    TSudokuField &Givens() { return FGivens; }
    TSudokuField &Solution() { return FSolution; }

    // Every grid empty with all candidates, every note removed.
    void ClearAll();

    int GetValue(int x, int y) const { return FCurrent.GetValue(x, y); }
    int GetSolutionValue(int x, int y) const { return FSolution.GetValue(x, y); }
    bool IsGiven(int x, int y) const { return FGivens.GetValue(x, y) > 0; }
    int FilledCount() const { return FCurrent.FilledCount(); }
    bool IsAllowed(int x, int y, int v) const { return FCurrent.IsAllowed(x, y, v); }
    // The cell holds a value that differs from the solution.
    bool IsWrong(int x, int y) const;
    // Current grid and solution agree in every cell.
    bool IsSolved() const;

    // "_" for 0, otherwise the value's digits or letter.
    std::string ValueText(bool letters, int v) const;
    int TextToValue(std::string_view text) const { return ::TextToValue(FSizeIndex, text); }
    // Texts of the candidates of (X, Y) joined; empty for a filled cell.
    std::string GetPossibleText(bool letters, int x, int y) const;
    // "!" or "?", the value's letter or "_", then the candidate letters.
    std::string GetCellText(int x, int y) const;

    void SetValue(int x, int y, int v) { FCurrent.SetValue(x, y, v); }
    void TakeCurrentAsGivens() { FGivens = FCurrent; }
    void FinishInput();
    void Restart() { FCurrent = FGivens; }
    void ShowSolution() { FCurrent = FSolution; }
    // Makes a complete, rule-abiding current grid the document's solution.
    void TakeCurrentAsSolution() { FSolution = FCurrent; }

    // Notes: bit v of a cell's set means value v is noted.
    std::uint32_t GetNotes(int x, int y) const { return FNotes[x * MaxSize + y]; }
    void ToggleNote(int x, int y, int v);
    void RemoveNoteFromPeers(int x, int y, int v);
    std::string GetNotesText(int x, int y) const;
    void GetNotePosition(std::string_view text, int &column, int &row) const;
    bool HasNotes() const;
    void ClearNotes();

    // Deduction on FCurrent until nothing changes; false on a contradiction.
    bool Propagate();

    // Solution search on FCurrent; see SudokuFeld.cpp.
    TSearchResult CountSolutions();
    // May be called from another thread while a count runs.
    void Cancel() { FCancelled.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return FCancelled.load(std::memory_order_relaxed); }
    int NodeCount() const { return FNodeCount; }
    int NodeLimit() const { return FNodeLimit; }
    bool HasPrevSolution() const { return FPrevSolution.has_value(); }

    // Generation of a puzzle with GivenCount givens.
    TSearchResult Generate(int givenCount);
    TSearchResult Reduce(int givenCount);
    void AddRandomGiven();
    // Generation of a puzzle whose givens have exactly one completion, with
    // GivenCount givens where that can be reached within the generation's
    // budget, else the fewest reached (never fewer than GivenCount). Honours
    // Cancel (srAborted) and calls the process hook as the search does.
    // Leaves givens and current grid equal and the solution filled.
    TSearchResult GenerateUnique(int givenCount);
    // Generation of a puzzle with exactly one solution for a level defined
    // by the techniques it needs (TechniqueGenerator.h). srSolved: the
    // puzzle is of that level. srAborted: cancelled (the document is then in
    // an intermediate state). srNoSolution: a level outside 0 ... 4, or the
    // budget was spent before a puzzle of the level turned up; the document
    // then holds the nearest one found, a puzzle with one solution of an
    // easier level. Honours Cancel, calls the process hook every few solves
    // and leaves givens and current grid equal and the solution filled. Info,
    // when given, receives what was reached. Generates under the document's
    // rules (classic unless SetRules said otherwise).
    TSearchResult GenerateByTechnique(int level, TTechniqueGeneration *info = nullptr);
    // The same with options (TechniqueGenerator.h), such as symmetric givens.
    TSearchResult GenerateByTechnique(int level, const TTechniqueOptions &options,
                                      TTechniqueGeneration *info = nullptr);
    // The same for a kind of puzzle: the document takes the rules of
    // Variant at its size and generates under them. Classic is exactly
    // GenerateByTechnique. A Puzzle-Sudoku gets a block layout drawn from
    // the random source; a layout for which the budget finds no puzzle of
    // the level is dropped and another one drawn (the budget of the whole
    // generation is a few layouts; srNoSolution as above when it is spent).
    // A Killer-Sudoku gets cages drawn on a random full grid, with their
    // sums; levels 2 to 4 have no givens, levels 0 and 1 keep a few where
    // the cages alone need more than singles (KillerEasyGivens tells them
    // apart); a layout that is not of the level is dropped. Options are not
    // used for it.
    TSearchResult GenerateVariantByTechnique(TVariant variant, int level,
                                             TTechniqueGeneration *info = nullptr);
    TSearchResult GenerateVariantByTechnique(TVariant variant, int level,
                                             const TTechniqueOptions &options,
                                             TTechniqueGeneration *info = nullptr);

    // Puzzle text of FCurrent: one letter or "_" per cell.
    std::string GetAsText() const;
    void SetFromText(std::string_view text);

    // Document stream of this document's size (16 * N * N bytes).
    void SaveToStream(std::ostream &stream) const;
    // False on a short stream or out-of-range content; the document is then
    // unchanged.
    bool LoadFromStream(std::istream &stream);

    // Puzzle file: size byte + document stream. A puzzle of other rules than
    // the classic ones is written as "V", size byte, kind byte (1 X-Sudoku,
    // 2 Puzzle-Sudoku, 3 Killer-Sudoku), for a Puzzle-Sudoku the block
    // (0 ... N-1) of every cell column by column, for a Killer-Sudoku the
    // cage of every cell, the number of cages (two bytes, little-endian) and
    // the sums (a byte each), then the document stream; a reader of classic
    // files refuses it by its first byte and its length. Written through a
    // temporary file; false on any failure, and an existing file then stays
    // as it was. FileImage gives the bytes that SaveToFile writes.
    std::string FileImage() const;
    bool SaveToFile(const std::string &fileName) const;
    // Reads and checks the whole file first; false leaves the document
    // exactly as it was. Only regular files are read: a FIFO or a device is
    // refused at once instead of waiting for a writer.
    //
    // The three grids must agree: the current grid keeps every given, and
    // the solution is a complete grid by the rules that holds the givens.
    // Where they do not, the givens are put back into the current grid and
    // the solution is found afresh from the givens; givens without any
    // solution make the file refused. A file that agrees loads exactly as
    // stored.
    bool LoadFromFile(const std::string &fileName);
    // The same, and why it failed (or whether it had to be repaired).
    bool LoadFromFile(const std::string &fileName, TPuzzleLoad &outcome);
    // The same for a file image already in memory (size byte + stream).
    bool LoadFromFileImage(const std::string &bytes);
    bool LoadFromFileImage(const std::string &bytes, TPuzzleLoad &outcome);
    // Gives the puzzle a new printed-puzzle ID and stores it under that name
    // in PrintedFolder. Returns whether the file was written.
    bool SaveAsPrinted();

  private:
    void SetSizeIndex(TSizeIndex sizeIndex);
    TSearchResult Search(int depth);
    // GenerateVariantByTechnique for a Killer-Sudoku: cage layouts drawn on
    // full grids until one is of the level (TechniqueGenerator.cpp).
    TSearchResult GenerateKillerByTechnique(int level, TTechniqueGeneration *info);
    // GenerateByTechnique with a budget of ReductionBudget reductions.
    TSearchResult GenerateByTechniqueWithin(int level, int reductionBudget,
                                            const TTechniqueOptions &options,
                                            TTechniqueGeneration *info);
    // Writes 2N + 2 (or Count) random values into empty cells of Grid, each
    // allowed where it stands: the start of every generation.
    void PlaceRandomSeeds(TSudokuField &grid, int count = -1) const;
    // Puts a generated puzzle on: givens and solution by cell, cell (X, Y) at
    // X * Stride + Y, 0 where there is no given. The player's grid starts as
    // the givens.
    template <class TCells>
    void SetGenerated(const TCells &givens, const TCells &solution, int stride);

    TRules FRules;
    TSudokuField FCurrent;
    TSudokuField FGivens;
    TSudokuField FSolution;
    std::optional<TSudokuField> FPrevSolution;
    std::uint32_t FNotes[MaxSize * MaxSize] = {};
    int FNodeCount = 0;
    int FNodeLimit = 0;
    std::atomic<bool> FCancelled{false};
    // Branch backups of the search, one per depth; reused across counts.
    std::vector<TSudokuField> FBackups;
};

template <class TCells>
void TSudokuFeld::SetGenerated(const TCells &givens, const TCells &solution, int stride)
{
    FGivens.Clear();
    FSolution.Clear();
    for (int x = 0; x < FSize; ++x)
        for (int y = 0; y < FSize; ++y) {
            const auto c = static_cast<std::size_t>(x * stride + y);
            FSolution.SetValue(x, y, solution[c]);
            if (givens[c])
                FGivens.SetValue(x, y, givens[c]);
        }
    FGivens.RecomputeCandidates();
    FCurrent = FGivens;
}

// Checks the form of a puzzle file image (size byte + stream: its length and
// the range of every value) without touching a document.
bool IsValidPuzzleFileImage(const std::string &bytes);

// The length of the largest puzzle file of any kind (a classic 16 x 16 or a
// variant with its header and rules): more is no puzzle file.
std::size_t MaxPuzzleFileBytes();

// How a puzzle file image loads: Ok (as stored, byte for byte), Repaired
// (its grids disagree and are mended as LoadFromFile says) or NotPuzzleFile.
TPuzzleLoad ClassifyPuzzleFileImage(const std::string &bytes);

// The values cell (X, Y) may take on the board now, as bits 1 ... N: those
// its houses leave and, in a Killer-Sudoku, those its cage leaves (no value
// twice in a cage, and the cage's other empty cells can still make up its
// sum with values that differ). The cell's own value is not counted.
std::uint32_t AllowedValues(const TSudokuFeld &doc, int x, int y);
// Whether the cage rules alone leave value V in cell (X, Y) (true without
// cages).
bool CageAllows(const TSudokuFeld &doc, int x, int y, int v);
