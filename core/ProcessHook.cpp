// SPDX-License-Identifier: GPL-3.0-or-later
// Per-thread process hook of the solution search (see ProcessHook.h).
#include "ProcessHook.h"

namespace
{
thread_local TProcessHook t_hook = nullptr;
}

void SetProcessHook(TProcessHook hook)
{
    t_hook = hook;
}
TProcessHook GetProcessHook()
{
    return t_hook;
}
