// Command registry of qrt1-cli. Each group of commands lives in its own file
// and registers itself with a static TCliRegistrar.
#pragma once

#include <functional>
#include <string>
#include <vector>

using TCliArgs = std::vector<std::string>;
// Returns the exit code. Messages for people go to stderr, in German.
using TCliHandler = std::function<int(const TCliArgs &args)>;

struct TCliCommand {
    std::string Name;
    std::string Usage; // one line: "solve SIZE TEXT"
    TCliHandler Handler;
};

std::vector<TCliCommand> &CliCommands();

struct TCliRegistrar {
    explicit TCliRegistrar(TCliCommand command) { CliCommands().push_back(std::move(command)); }
};

// Thrown by argument parsing; main prints the message and exits with 1.
struct ECliUsage {
    std::string Message;
};

// Parses a whole decimal number or throws ECliUsage with a German message.
long long ParseCliNumber(const std::string &text, const std::string &what);
