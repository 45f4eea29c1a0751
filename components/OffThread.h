// SPDX-License-Identifier: GPL-3.0-or-later
// Work that may take long, kept away from the window thread: while it runs
// on a thread of its own, the window thread's event loop goes on painting
// (input from the user waits until the work is done).
#pragma once

#include <functional>

// Runs Work on a thread of its own and returns when it is done; what Work
// throws is thrown here. Called on any thread but the application's (or
// without an application), it runs Work at once.
void RunOffWindowThread(const std::function<void()> &work);
