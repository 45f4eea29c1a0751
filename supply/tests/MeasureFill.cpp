// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the background fill (not a test): the time of one full fill
// (empty pool to 50 of every kind) and the processor share the idle-priority
// generator takes while the user-interface thread is busy.
//   qrt_measure_fill [SECONDS]
#include "Folders.h"
#include "Supply.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <ctime>
#include <sched.h>
#include <sys/resource.h>

namespace
{

double ThreadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double ProcessCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

int Total(const TSudokuPool &pool)
{
    int total = 0;
    for (int q = 0; q < PoolKindCount; ++q)
        total += pool.Count(q);
    return total;
}

// The user-interface thread busy for Seconds (foreground generations, as a
// stand-in for any work) while the generator fills Pool.
void BusyWhileFilling(double seconds, const char *what)
{
    TSudokuPool pool{TSudokuPool::TEmpty{}};
    const double processStart = ProcessCpu(), mainStart = ThreadCpu();
    QElapsedTimer wall;
    wall.start();
    StartGenerator(pool);
    int foreground = 0;
    while (wall.elapsed() < seconds * 1000) {
        TSudokuFeld document(1);
        document.Generate(GivenCounts[1][2]);
        ++foreground;
    }
    const double elapsed = double(wall.elapsed()) / 1000;
    const double mainCpu = ThreadCpu() - mainStart;
    const double generatorCpu = ProcessCpu() - processStart - mainCpu;
    pool.StopFilling();
    StopGenerator();
    QCoreApplication::processEvents();
    std::printf("%s: %.1f s wall, UI thread %.2f s CPU (%d puzzles), generator %.3f s CPU = "
                "%.2f %% of the wall time, %d puzzles filled\n",
                what, elapsed, mainCpu, foreground, generatorCpu, 100 * generatorCpu / elapsed,
                Total(pool));
    delete Generator.data();
    Generator = nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    QTemporaryDir dir;
    InitFoldersForTest(dir.path().toStdString());

    {
        // One full fill by the generator thread while this thread only waits.
        TSudokuPool pool{TSudokuPool::TEmpty{}};
        const double processStart = ProcessCpu(), mainStart = ThreadCpu();
        QElapsedTimer wall;
        wall.start();
        StartGenerator(pool);
        while (Generator) {
            QThread::msleep(50);
            QCoreApplication::processEvents();
        }
        const double generatorCpu = ProcessCpu() - processStart - (ThreadCpu() - mainStart);
        std::printf("full fill (idle priority, UI thread waiting): %.1f s wall, generator %.1f s "
                    "CPU, %d puzzles, %d saves\n",
                    double(wall.elapsed()) / 1000, generatorCpu, Total(pool), pool.SaveCount());
    }

    BusyWhileFilling(seconds, "busy UI thread, all processors");

    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    sched_setaffinity(0, sizeof one, &one); // this thread and the threads it starts
    BusyWhileFilling(seconds, "busy UI thread, same processor");
    return 0;
}
