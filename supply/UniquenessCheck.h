// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the puzzle on the board has exactly one solution, counted on a
// thread of its own so that painting and typing never wait for it.
//
// Check hands over a copy of a grid and returns at once; a count still
// running for an earlier grid is cancelled. When the count of the latest grid
// ends, Finished is emitted on the thread that owns this object (the
// user-interface thread). A count stops at the counter's node limit and then
// answers unUnknown; results of superseded grids are never reported.
//
// The logical solver works through the grid first, step by step, easiest
// technique first: a grid it finishes has exactly one solution and is not
// counted at all. Only a grid it leaves unfinished is counted. A grid with
// exactly one solution is then rated: Rated tells the level, the hardest
// technique, that the solver got stuck (the puzzle needs trial and error),
// or that the step bound was reached.
#pragma once

#include "LogicSolver.h"
#include "Rules.h"
#include "SolutionCounter.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// What the logical solver made of a grid with one solution.
struct TBoardRating {
    enum class TKind : std::uint8_t {
        Rated,   // solved by logic; Level, Tier and Hardest tell how
        Stuck,   // no technique makes progress: trial and error
        Unknown, // the step bound was reached first (or the work was
                 // cancelled, or the values break the rules)
    };
    TKind Kind = TKind::Unknown;
    // 0-4 when Rated.
    int Level = -1;
    // The hardest tier used and its hardest technique; 0 when no step was
    // needed.
    int Tier = 0;
    TTechnique Hardest = TTechnique::FullHouse;
    friend bool operator==(const TBoardRating &, const TBoardRating &) = default;
};
Q_DECLARE_METATYPE(TBoardRating)

// Rates the values of Grid (of the solver's size) step by step, at most
// StepLimit steps (<= 0: DefaultRatingSteps). The hardest techniques
// (tier 6, the uniqueness patterns among them) are used only when
// UniqueKnown says the grid has one solution; before that the quick tiers
// alone decide whether counting is needed at all. Cancel, when
// set, ends the work early; the answer is then Unknown. The same Solver is
// reused from call to call.
TBoardRating RateBoard(TLogicSolver &solver, const TSudokuField &grid, int stepLimit,
                       const std::atomic<bool> *cancel = nullptr, bool uniqueKnown = true);
// Every step places a value or strikes at least one candidate, so no grid of
// 16 x 16 needs more steps than this.
inline constexpr int DefaultRatingSteps = MaxSize * MaxSize * MaxSize;

class TUniquenessCheck : public QObject
{
    Q_OBJECT
  public:
    explicit TUniquenessCheck(QObject *parent = nullptr);
    // Cancels a running count and waits for the thread.
    ~TUniquenessCheck() override;

    // Starts counting the values of Grid (a grid of size index Size) and
    // returns the ticket that Finished will carry.
    int Check(TSizeIndex size, const TSudokuField &grid);
    // The same under the rules of a variant: counted and rated over its
    // houses.
    int Check(const TRules &rules, const TSudokuField &grid);
    // The ticket of the latest Check; 0 before the first.
    int Latest() const { return FLatest; }
    // Nodes after which a count answers unUnknown; <= 0: the counter's
    // default bound.
    void SetNodeLimit(long long limit) { FNodeLimit.store(limit); }
    // Solver steps after which a rating answers Unknown; <= 0: the default.
    void SetRatingStepLimit(int steps) { FRatingSteps.store(steps); }

  signals:
    void Finished(int ticket, TUniqueness result);
    // Emitted by the counting thread; connected (queued) on the owner's
    // thread, where it becomes Finished for the latest grid only.
    void Counted(int ticket, int result);
    // After Finished with unOne: the rating of the same grid (latest grid
    // only). Not emitted for other results.
    void Rated(int ticket, const TBoardRating &rating);
    // Emitted by the counting thread, like Counted.
    void RatedOnThread(int ticket, int kind, int level, int tier, int hardest);

  private:
    struct TJob {
        int Ticket;
        TSizeIndex Size;
        TSudokuField Grid;
        TRules Rules;
    };
    void Run();
    int Check(const TRules &rules, const TSudokuField &grid, TSizeIndex size);

    std::mutex FLock;
    std::condition_variable FWake;
    std::optional<TJob> FPending; // guarded by FLock
    bool FStop = false;           // guarded by FLock
    std::atomic<bool> FCancel{false};
    std::atomic<long long> FNodeLimit{0};
    std::atomic<int> FRatingSteps{0};
    int FLatest = 0; // owner's thread only
    std::thread FThread;
};

// The status text of a result: "Eindeutig lösbar", "Mehrere Lösungen",
// "Keine Lösung", "Eindeutigkeit unbekannt"; "Prüfe Eindeutigkeit ..." while a count
// runs.
QString UniquenessText(TUniqueness result);
QString UniquenessPendingText();
// The forms of a rating's text, longest first: "Stufe: Schwer (X-Wing)",
// "Schwer (X-Wing)", "Stufe: Schwer". A rating without a level reads
// "unlösbar ohne Raten" or "unbekannt" in every form, and one that needed no
// step names no technique.
enum class TRatingForm { Full, NoWord, LevelOnly };
QString RatingText(const TBoardRating &rating, TRatingForm form = TRatingForm::Full);
