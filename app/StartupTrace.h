// SPDX-License-Identifier: GPL-3.0-or-later
// Where the start-up time goes: with QRT_TRACE_STARTUP=1 in the
// environment, qrt1 writes one line per start-up step to stderr, with the
// milliseconds since the process was started (exec; the kernel counts in
// hundredths of a second) and since main:
//   qrt1 Start:   41.0 ms seit exec,   28.7 ms seit main: QApplication
// Without the variable nothing is written and the calls cost nothing.
#pragma once

#include <functional>

class QWidget;

// Notes the start of main; the later lines count from here.
void StartupTraceBegin();
// One line for Step.
void TraceStartup(const char *step);
// Lines for the first paint of Window: when its first paint event arrives
// ("erstes Bild") and when the event loop comes back after it ("erstes Bild
// fertig"); then Then is called once, also without the trace, and also when
// no paint has come within a second.
void TraceFirstPaint(QWidget *window, std::function<void()> then = {});
