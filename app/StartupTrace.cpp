// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up trace of qrt1.
#include "StartupTrace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

bool Enabled = false;
std::chrono::steady_clock::time_point MainStart;
// Milliseconds from exec to main; negative when unknown.
double ExecToMain = -1;

// The process's start in the kernel's clock ticks since boot (field 22 of
// /proc/self/stat), against the boot clock now.
double MillisecondsSinceExec()
{
    std::ifstream in("/proc/self/stat");
    std::string stat;
    std::getline(in, stat);
    // The command name in field 2 may hold blanks: count from its ')'.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    const char *p = stat.c_str() + close + 1;
    for (int field = 3; field < 22 && *p; ++field) {
        while (*p == ' ')
            ++p;
        while (*p && *p != ' ')
            ++p;
    }
    const double ticks = std::strtod(p, nullptr);
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticks <= 0 || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - ticks / double(perSecond)) * 1000.0;
}

class TFirstPaint : public QObject
{
  public:
    TFirstPaint(QWidget *window, std::function<void()> then)
        : QObject(window), FThen(std::move(then))
    {
        // A window that is never painted (hidden at once, say) still gets
        // the rest of its start.
        QTimer::singleShot(FallbackMs, this, [this] { Done("kein Bild nach 1 s"); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent() && !FPainted) {
            FPainted = true;
            TraceStartup("erstes Bild");
            // After the paint, the flush to the screen and whatever else the
            // event loop had waiting.
            QTimer::singleShot(0, this, [this] { Done("erstes Bild fertig"); });
        }
        return false;
    }

  private:
    static constexpr int FallbackMs = 1000;

    void Done(const char *step)
    {
        if (FDone)
            return;
        FDone = true;
        parent()->removeEventFilter(this);
        TraceStartup(step);
        if (FThen)
            FThen();
        deleteLater();
    }

    std::function<void()> FThen;
    bool FPainted = false;
    bool FDone = false;
};

} // namespace

void StartupTraceBegin()
{
    MainStart = std::chrono::steady_clock::now();
    const char *value = std::getenv("QRT_TRACE_STARTUP");
    Enabled = value && std::string(value) == "1";
    if (Enabled)
        ExecToMain = MillisecondsSinceExec();
    TraceStartup("main");
}

void TraceStartup(const char *step)
{
    if (!Enabled)
        return;
    const double sinceMain =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - MainStart)
            .count();
    if (ExecToMain >= 0)
        std::fprintf(stderr, "qrt1 Start: %7.1f ms seit exec, %7.1f ms seit main: %s\n",
                     ExecToMain + sinceMain, sinceMain, step);
    else
        std::fprintf(stderr, "qrt1 Start: %7.1f ms seit main: %s\n", sinceMain, step);
}

void TraceFirstPaint(QWidget *window, std::function<void()> then)
{
    window->installEventFilter(new TFirstPaint(window, std::move(then)));
}
