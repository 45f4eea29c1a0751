// SPDX-License-Identifier: GPL-3.0-or-later
// Runs qrt1-cli as a child process and collects its exit code and stdout.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct TRun {
    int Exit;
    std::string Out;
};

// Env is put in front of the command, e.g. "HOME=/tmp/x". Stream names what
// is collected: stdout ("") or stderr ("2>&1 >/dev/null").
inline TRun Cli(const std::string &args, const std::string &env = "",
                const std::string &stream = "2>/dev/null")
{
    const std::string cmd = env + " " + std::string(QRT_CLI) + " " + args + " " + stream;
    TRun run{-1, {}};
    FILE *pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        run.Out.append(buf.data(), n);
    const int status = pclose(pipe);
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The same, collecting stderr instead of stdout.
inline TRun CliErr(const std::string &args, const std::string &env = "")
{
    return Cli(args, env, "2>&1 >/dev/null");
}
