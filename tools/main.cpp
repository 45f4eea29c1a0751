// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-cli: puzzles without the window, and a way to check the core from
// outside. Usage: qrt1-cli COMMAND [ARGS...], qrt1-cli COMMAND --help,
// qrt1-cli --help, qrt1-cli --version. The global options are parsed with
// QCommandLineParser; everything after the command belongs to the command.
#include "AppInfo.h"
#include "CliCommands.h"
#include "Random.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <iostream>

// A function-local static is built on its first use, so the list exists whenever it is first
// filled, even while other files' static objects are being initialised.
std::vector<TCliCommand> &CliCommands()
{
    static std::vector<TCliCommand> commands;
    return commands;
}

// The whole text must be a number: from_chars rejects leading spaces and '+', out-of-range values
// give an error code, and any rest is refused, so "12x" and "" both throw a usage error naming
// WHAT.
long long ParseCliNumber(const std::string &text, const std::string &what)
{
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        throw ECliUsage{"Ungültige Zahl für " + what + ": \"" + text + "\""};
    return value;
}

// Accepts either the size index or the side length, so 1 and 12 both mean 12 × 12; any other
// number gives -1.
int CliSizeIndex(long long number)
{
    switch (number) {
    case 0:
    case 9:
        return 0;
    case 1:
    case 12:
        return 1;
    case 2:
    case 16:
        return 2;
    default:
        return -1;
    }
}

TSizeIndex CliParseSize(const std::string &text)
{
    const int size = CliSizeIndex(ParseCliNumber(text, "die Größe"));
    if (size < 0)
        throw ECliUsage{"Größe muss 0 oder 9 (9 × 9), 1 oder 12 (12 × 12), 2 oder 16 (16 × 16) "
                        "sein: " +
                        text};
    return static_cast<TSizeIndex>(size);
}

// The seed is set here, before any puzzle is made, so the same seed repeats the same puzzles; a
// negative seed is cast to a large unsigned value rather than refused.
long long CliCountAndSeed(const TCliOptions &options)
{
    long long count = 1;
    if (options.IsSet("count")) {
        count = ParseCliNumber(options.Text("count"), "--count");
        if (count < 0)
            throw ECliUsage{"--count darf nicht negativ sein"};
    }
    if (options.IsSet("seed"))
        SetRandomSeed(static_cast<std::uint64_t>(ParseCliNumber(options.Text("seed"), "--seed")));
    return count;
}

TVariant CliParseVariant(const std::string &kind)
{
    if (kind == "classic")
        return TVariant::Classic;
    if (kind == "x")
        return TVariant::X;
    if (kind == "jigsaw")
        return TVariant::Jigsaw;
    if (kind == "killer")
        return TVariant::Killer;
    throw ECliUsage{"--variant muss x (X-Sudoku), jigsaw (Puzzle-Sudoku) oder killer "
                    "(Killer-Sudoku) sein: " +
                    kind};
}

namespace
{

// Sorts a copy by name, so the help lists commands alphabetically while the registry keeps its own
// order.
std::vector<TCliCommand> SortedCommands()
{
    auto commands = CliCommands();
    std::sort(commands.begin(), commands.end(),
              [](const auto &a, const auto &b) { return a.Name < b.Name; });
    return commands;
}

void PrintUsage(std::ostream &out)
{
    out << "Aufruf: qrt1-cli BEFEHL [ARGUMENTE]\n\nBefehle:\n";
    for (const auto &c : SortedCommands())
        out << "  qrt1-cli " << c.Usage << "\n";
}

void PrintHelp(std::ostream &out)
{
    out << "Aufruf: qrt1-cli BEFEHL [ARGUMENTE]\n"
           "       qrt1-cli BEFEHL --help\n"
           "       qrt1-cli --help | --version\n"
           "\n"
           "Sudokus von Kvell`s Sudoku-Generator ohne Fenster: lösen, erzeugen, zeigen,\n"
           "drucken, und der Sudoku-Vorrat.\n"
           "\n"
           "Befehle:\n";
    for (const auto &c : SortedCommands())
        out << "  qrt1-cli " << c.Usage << "\n";
    out << "\n"
           "SIZE ist 0 oder 9 (9 × 9), 1 oder 12 (12 × 12), 2 oder 16 (16 × 16);\n"
           "LEVEL ist 0 (Sehr leicht) bis 4 (Sehr schwer).\n"
           "\n"
           "Optionen:\n"
           "  -h, --help     diese Hilfe anzeigen; nach einem Befehl dessen Hilfe\n"
           "  -v, --version  die Versionsnummer anzeigen\n"
           "\n"
           "Rückgabewert: 0 bei Erfolg, 1 wenn ein Befehl scheitert, 2 bei einem\n"
           "falschen Aufruf. Meldungen stehen auf der Standardfehlerausgabe.\n";
}

void PrintCommandHelp(const TCliCommand &c)
{
    std::cout << "Aufruf: qrt1-cli " << c.Usage << "\n";
    // A newline is added only if the help text does not already end with one, so the output always
    // ends with one line break.
    if (!c.Help.empty())
        std::cout << "\n" << c.Help << (c.Help.back() == '\n' ? "" : "\n");
}

// A command's arguments ask for its help: "-h" or "--help" before any "--".
bool AsksForHelp(const TCliArgs &args)
{
    // Anything after "--" belongs to the command, so a "--help" there reaches the handler as an
    // argument.
    for (const std::string &a : args) {
        if (a == "--")
            return false;
        if (a == "-h" || a == "--help")
            return true;
    }
    return false;
}

int RunCommand(const std::string &name, const TCliArgs &args)
{
    // The first command with this name handles it; help is checked before the handler runs, so -h
    // never starts the command's work.
    for (const auto &c : CliCommands()) {
        if (c.Name != name)
            continue;
        if (AsksForHelp(args)) {
            PrintCommandHelp(c);
            return 0;
        }
        try {
            return c.Handler(args);
        } catch (const ECliUsage &e) {
            std::cerr << "Fehler: " << e.Message << "\nAufruf: qrt1-cli " << c.Usage << "\n";
            return CliExitUsage;
        } catch (const std::exception &e) {
            std::cerr << "Fehler: " << e.what() << "\n";
            return CliExitFailed;
        }
    }
    std::cerr << "Unbekannter Befehl: " << name << "\n\n";
    PrintUsage(std::cerr);
    return CliExitUsage;
}

// Qt's own lines ("QPainter::begin(): Returned false", "QStandardPaths:
// XDG_RUNTIME_DIR not set ...") are English notes for developers; the tool
// says in German what went wrong. They reach stderr only with
// QRT1_QT_MESSAGES=1. A fatal one still ends the program, as Qt does.
void QtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Without QRT1_QT_MESSAGES=1 every message except a fatal one is dropped.
    if (type != QtFatalMsg && qEnvironmentVariableIntValue("QRT1_QT_MESSAGES") != 1)
        return;
    std::cerr << message.toLocal8Bit().toStdString() << std::endl;
}

} // namespace

int main(int argc, char **argv)
{
    // Unsyncing with C stdio speeds up output such as rate-file's one line per puzzle.
    std::ios::sync_with_stdio(false);
    qInstallMessageHandler(QtMessages);
    // One Latin-1 character per byte: the command's arguments come back
    // exactly as they were given.
    QStringList arguments;
    // Each byte becomes one Latin-1 character and toLatin1 turns it back into the same byte, so
    // arguments in any encoding survive the trip through QString.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLatin1(argv[i]);

    QCommandLineParser parser;
    // The first argument that is no option is the command; the rest is its.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    const bool parsed = parser.parse(arguments);
    // Help and version are checked before the parse result, so they win even when another unknown
    // option was given.
    if (parser.isSet(help)) {
        PrintHelp(std::cout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::cout << "qrt1-cli " << AppVersion << "\n";
        return 0;
    }
    if (!parsed) {
        const QStringList unknown = parser.unknownOptionNames();
        const std::string option =
            unknown.isEmpty() ? std::string() : unknown.constFirst().toLatin1().toStdString();
        // A one-letter unknown option is shown with a single dash, a longer one with two.
        std::cerr << "Unbekannte Option: " << (option.size() == 1 ? "-" : "--") << option << "\n\n";
        PrintUsage(std::cerr);
        return CliExitUsage;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        PrintUsage(std::cerr);
        return CliExitUsage;
    }
    TCliArgs args;
    // The first positional argument is the command name; only the ones after it are passed to the
    // handler.
    for (qsizetype i = 1; i < positional.size(); ++i)
        args.push_back(positional[i].toLatin1().toStdString());
    return RunCommand(positional[0].toLatin1().toStdString(), args);
}
