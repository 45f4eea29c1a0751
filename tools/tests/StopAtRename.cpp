// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into qrt1-cli by the kill-window test (LD_PRELOAD): the process
// is killed at the moment it renames a file, the worst moment for a kill.
// Deliberately without <cstdio>, whose declarations of these differ.
#include <csignal>
#include <unistd.h>

namespace
{

int KillSelf()
{
    ::kill(::getpid(), SIGKILL);
    return -1;
}

} // namespace

extern "C" int rename(const char *, const char *)
{
    return KillSelf();
}

extern "C" int renameat(int, const char *, int, const char *)
{
    return KillSelf();
}

extern "C" int renameat2(int, const char *, int, const char *, unsigned int)
{
    return KillSelf();
}
