// SPDX-License-Identifier: GPL-3.0-or-later
// The hook the solution search calls at every node so that a search on the
// user-interface thread keeps the windows alive. It is per thread: only the
// thread that installed it ever calls it, so a search on the generator thread
// never does.
#pragma once

using TProcessHook = void (*)();

// Installs (or with nullptr removes) the hook of the calling thread.
void SetProcessHook(TProcessHook hook);
TProcessHook GetProcessHook();
