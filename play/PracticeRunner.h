// SPDX-License-Identifier: GPL-3.0-or-later
// TPracticeRunner: makes a practice puzzle (PracticeGenerator.h) on a
// thread of its own and reports it on the window's thread. A newer request
// cancels an older one; the runner's end waits for its threads.
#pragma once

#include "PracticeGenerator.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class TPracticeRunner : public QObject
{
  public:
    explicit TPracticeRunner(QObject *parent = nullptr) : QObject(parent) {}
    ~TPracticeRunner() override
    {
        if (FCurrent)
            FCurrent->Cancel.store(true);
        for (std::thread &t : FThreads)
            if (t.joinable())
                t.join();
    }

    // Called on the window's thread with the puzzle made for the last
    // Start.
    std::function<void(const TPracticePuzzle &, TTechnique)> OnDone;
    bool Busy() const { return FCurrent != nullptr; }

    void Start(TVariant variant, TSizeIndex size, TTechnique t, int timeBoundMs)
    {
        if (FCurrent)
            FCurrent->Cancel.store(true);
        auto job = std::make_shared<TJob>();
        job->T = t;
        FCurrent = job;
        FThreads.emplace_back([this, job, variant, size, t, timeBoundMs] {
            TPracticeOptions options;
            options.TimeBoundMs = timeBoundMs;
            options.Cancel = &job->Cancel;
            job->Puzzle = GeneratePractice(variant, size, t, options);
            QMetaObject::invokeMethod(
                this,
                [this, job] {
                    if (job != FCurrent || job->Cancel.load())
                        return;
                    FCurrent = nullptr;
                    if (OnDone && !job->Puzzle.Givens.empty())
                        OnDone(job->Puzzle, job->T);
                },
                Qt::QueuedConnection);
        });
    }

  private:
    struct TJob {
        std::atomic<bool> Cancel{false};
        TTechnique T{};
        TPracticePuzzle Puzzle;
    };
    std::shared_ptr<TJob> FCurrent;
    std::vector<std::thread> FThreads;
};
