// qrt1-cli: puzzles without the window, and a way to check the core from
// outside. Usage: qrt1-cli COMMAND [ARGS...]
#include "CliCommands.h"

#include <algorithm>
#include <charconv>
#include <iostream>

std::vector<TCliCommand> &CliCommands()
{
    static std::vector<TCliCommand> commands;
    return commands;
}

long long ParseCliNumber(const std::string &text, const std::string &what)
{
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw ECliUsage{"Ungültige Zahl für " + what + ": \"" + text + "\""};
    return value;
}

static void PrintUsage()
{
    std::cerr << "Aufruf: qrt1-cli BEFEHL [ARGUMENTE]\n\nBefehle:\n";
    auto commands = CliCommands();
    std::sort(commands.begin(), commands.end(),
              [](const auto &a, const auto &b) { return a.Name < b.Name; });
    for (const auto &c : commands)
        std::cerr << "  qrt1-cli " << c.Usage << "\n";
}

int main(int argc, char **argv)
{
    std::ios::sync_with_stdio(false);
    if (argc < 2) {
        PrintUsage();
        return 1;
    }
    const std::string name = argv[1];
    TCliArgs args(argv + 2, argv + argc);
    for (const auto &c : CliCommands()) {
        if (c.Name != name)
            continue;
        try {
            return c.Handler(args);
        } catch (const ECliUsage &e) {
            std::cerr << "Fehler: " << e.Message << "\nAufruf: qrt1-cli " << c.Usage << "\n";
            return 1;
        } catch (const std::exception &e) {
            std::cerr << "Fehler: " << e.what() << "\n";
            return 1;
        }
    }
    std::cerr << "Unbekannter Befehl: " << name << "\n\n";
    PrintUsage();
    return 1;
}
