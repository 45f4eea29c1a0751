// SPDX-License-Identifier: GPL-3.0-or-later
// The uniqueness count on a thread of its own.
#include "UniquenessCheck.h"

#include <algorithm>
#include <array>
#include <memory>

TUniquenessCheck::TUniquenessCheck(QObject *parent) : QObject(parent)
{
    // Made here, on the owner's thread: the counting thread only emits, and
    // hands over nothing but the signal's two numbers. A queued call still
    // waiting when this object is released is dropped with it.
    connect(
        this, &TUniquenessCheck::Counted, this,
        [this](int ticket, int result) {
            if (ticket == FLatest)
                emit Finished(ticket, static_cast<TUniqueness>(result));
        },
        Qt::QueuedConnection);
    connect(
        this, &TUniquenessCheck::RatedOnThread, this,
        [this](int ticket, int kind, int level, int tier, int hardest) {
            if (ticket != FLatest)
                return;
            TBoardRating rating;
            rating.Kind = static_cast<TBoardRating::TKind>(kind);
            rating.Level = level;
            rating.Tier = tier;
            rating.Hardest = static_cast<TTechnique>(hardest);
            emit Rated(ticket, rating);
        },
        Qt::QueuedConnection);
    FThread = std::thread([this] { Run(); });
}

TUniquenessCheck::~TUniquenessCheck()
{
    {
        std::lock_guard lock(FLock);
        FStop = true;
        FCancel.store(true);
    }
    FWake.notify_all();
    FThread.join();
}

int TUniquenessCheck::Check(TSizeIndex size, const TSudokuField &grid)
{
    return Check(size < SizeCount ? TRules(size) : TRules(), grid, size);
}

int TUniquenessCheck::Check(const TRules &rules, const TSudokuField &grid)
{
    return Check(rules, grid, rules.SizeIndex());
}

int TUniquenessCheck::Check(const TRules &rules, const TSudokuField &grid, TSizeIndex size)
{
    const int ticket = ++FLatest;
    {
        std::lock_guard lock(FLock);
        FPending.emplace(TJob{ticket, size, grid, rules});
        // The count in progress, if any, is for an older grid.
        FCancel.store(true);
    }
    FWake.notify_all();
    return ticket;
}

void TUniquenessCheck::Run()
{
    // One counter and one solver per size, made when first needed and then
    // reused.
    std::array<std::unique_ptr<TSolutionCounter>, SizeCount> counters;
    std::array<std::unique_ptr<TLogicSolver>, SizeCount> solvers;
    TRules variantRules;
    std::unique_ptr<TSolutionCounter> variantCounter;
    std::unique_ptr<TLogicSolver> variantSolver;
    for (;;) {
        std::optional<TJob> job;
        {
            std::unique_lock lock(FLock);
            FWake.wait(lock, [this] { return FStop || FPending.has_value(); });
            if (FStop)
                return;
            job.swap(FPending);
            // Cleared under the lock: a later Check sets it again.
            FCancel.store(false);
        }
        if (job->Size >= SizeCount) {
            emit Counted(job->Ticket, int(unUnknown));
            continue;
        }
        // A variant's counter and solver: those of the last variant's rules,
        // made anew for other rules.
        const bool variant = !job->Rules.IsClassic();
        if (variant && (!variantCounter || variantRules != job->Rules)) {
            variantRules = job->Rules;
            variantCounter = std::make_unique<TSolutionCounter>(variantRules);
            variantCounter->SetCancelFlag(&FCancel);
            variantSolver = std::make_unique<TLogicSolver>(variantRules);
        }
        // The logical solve first: a grid it finishes has exactly one
        // solution (every step is forced), and is rated at once. Only a grid
        // it leaves unfinished is counted, which may give up at its bound.
        auto &solver = variant ? variantSolver : solvers[job->Size];
        if (!solver)
            solver = std::make_unique<TLogicSolver>(job->Size);
        TBoardRating rating = RateBoard(*solver, job->Grid, FRatingSteps.load(), &FCancel, false);
        // Work cut short for a newer grid is not reported.
        if (FCancel.load())
            continue;
        TUniqueness result = unOne;
        if (rating.Kind != TBoardRating::TKind::Rated) {
            auto &counter = variant ? variantCounter : counters[job->Size];
            if (!counter) {
                counter = std::make_unique<TSolutionCounter>(job->Size);
                counter->SetCancelFlag(&FCancel);
            }
            counter->SetNodeLimit(FNodeLimit.load());
            result = counter->Count(job->Grid);
            // One solution proved: the patterns that rest on it may go on
            // where the other techniques were stuck.
            if (result == unOne && rating.Kind == TBoardRating::TKind::Stuck && !FCancel.load())
                rating = RateBoard(*solver, job->Grid, FRatingSteps.load(), &FCancel, true);
        }
        // Reported only if no newer grid came meanwhile (see the constructor).
        emit Counted(job->Ticket, int(result));
        if (result != unOne || FCancel.load())
            continue;
        emit RatedOnThread(job->Ticket, int(rating.Kind), rating.Level, rating.Tier,
                           int(rating.Hardest));
    }
}

TBoardRating RateBoard(TLogicSolver &solver, const TSudokuField &grid, int stepLimit,
                       const std::atomic<bool> *cancel, bool uniqueKnown)
{
    TBoardRating rating;
    if (grid.Size() != solver.Size() || !solver.Load(grid))
        return rating; // the values break the rules: nothing to rate
    solver.SetUniqueKnown(uniqueKnown);
    const int limit = stepLimit > 0 ? stepLimit : DefaultRatingSteps;
    TLogicStep step;
    for (int steps = 0; !solver.IsSolved(); ++steps) {
        if (steps >= limit || (cancel && cancel->load()))
            return rating;
        if (!solver.FindStep(uniqueKnown ? ExtremeTier : MaxTier, step)) {
            // A contradiction cannot come from sound steps on a grid with a
            // solution; should one appear, nothing is claimed.
            if (!solver.Contradiction())
                rating.Kind = TBoardRating::TKind::Stuck;
            return rating;
        }
        const int tier = TierOf(step.Technique);
        // Within a tier, the later technique is the harder one.
        if (tier > rating.Tier || (tier == rating.Tier && step.Technique > rating.Hardest)) {
            rating.Tier = tier;
            rating.Hardest = step.Technique;
        }
        solver.Apply(step);
    }
    rating.Kind = TBoardRating::TKind::Rated;
    rating.Level = LevelOf(solver.SizeIndex(), rating.Tier, grid.FilledCount());
    return rating;
}

QString UniquenessText(TUniqueness result)
{
    switch (result) {
    case unOne:
        return QStringLiteral("Eindeutig lösbar");
    case unSeveral:
        return QStringLiteral("Mehrere Lösungen");
    case unNone:
        return QStringLiteral("Keine Lösung");
    default:
        return QStringLiteral("Eindeutigkeit unbekannt");
    }
}

QString UniquenessPendingText()
{
    return QStringLiteral("Prüfe Eindeutigkeit ...");
}

QString RatingText(const TBoardRating &rating, TRatingForm form)
{
    switch (rating.Kind) {
    case TBoardRating::TKind::Rated: {
        QString text =
            QString::fromStdString(LevelNames[std::clamp(rating.Level, 0, LevelCount - 1)]);
        if (form != TRatingForm::NoWord)
            text = QStringLiteral("Stufe: ") + text;
        // The hardest puzzles from outside: their group, e.g. "Sehr schwer,
        // extrem (Netze)".
        if (form != TRatingForm::LevelOnly && rating.Tier > MaxTier)
            text += QStringLiteral(", ") + QString::fromUtf8(ExtremeRatingName(rating.Hardest));
        else if (form != TRatingForm::LevelOnly && rating.Tier > 0)
            text += QStringLiteral(" (%1)").arg(QString::fromUtf8(TechniqueName(rating.Hardest)));
        return text;
    }
    case TBoardRating::TKind::Stuck:
        return QStringLiteral("unlösbar ohne Raten");
    default:
        return QStringLiteral("unbekannt");
    }
}
