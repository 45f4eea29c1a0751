// SPDX-License-Identifier: GPL-3.0-or-later
// Command registry of qrt1-cli. Each group of commands lives in its own file
// and registers itself with a static TCliRegistrar.
//
// Exit codes: 0 success, 1 a failed operation (a file that cannot be read or
// written, ...), 2 a usage error. A handler throws ECliUsage for a usage
// error; main prints the message with the command's usage line and exits
// with 2. "qrt1-cli NAME --help" prints Usage and Help without calling the
// handler.
#pragma once

#include "Rules.h"
#include "SudokuBasics.h"
#include "SudokuField.h"

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using TCliArgs = std::vector<std::string>;
// Returns the exit code. Messages for people go to stderr, in German.
using TCliHandler = std::function<int(const TCliArgs &args)>;

struct TCliCommand {
    std::string Name;
    std::string Usage; // one line: "solve SIZE TEXT"
    TCliHandler Handler;
    // German text for "qrt1-cli NAME --help": what the command does, its
    // arguments and options, one or more lines. May be empty.
    std::string Help = {};
};

std::vector<TCliCommand> &CliCommands();

struct TCliRegistrar {
    explicit TCliRegistrar(TCliCommand command) { CliCommands().push_back(std::move(command)); }
};

inline constexpr int CliExitFailed = 1;
inline constexpr int CliExitUsage = 2;

// Thrown by argument parsing; main prints the message and exits with 2.
struct ECliUsage {
    std::string Message;
};

// Parses a whole decimal number or throws ECliUsage with a German message.
long long ParseCliNumber(const std::string &text, const std::string &what);

// Puzzle texts from the command line or a file: a text whose length is not
// the number of cells of the size (81, 144, 256) gets a German warning on
// stderr, with its line number when LineNumber > 0 (the file forms). The
// command then goes on as with any other text: the result is that of the
// text as read (missing cells empty, extra characters ignored).
void CliWarnTextLength(int sizeIndex, const std::string &text, long lineNumber = 0);

// Letters and digits of a puzzle text that are no value of the size (a
// lower-case "a", a "J" in 9 × 9) are read as empty cells, as every other
// character that is no value; their number, when there are any, is said in
// a German warning on stderr (with the line number when LineNumber > 0).
void CliWarnNonValues(int sizeIndex, const std::string &text, long lineNumber = 0);

// Opens a text file of the file forms (solve-file, count-file, rate-file).
// False, after a German message on stderr that names the file and says why
// ("Die Datei gibt es nicht.", "Das ist ein Ordner.", ... as the window
// says), when it cannot be read. A pipe is read like a file.
bool CliOpenTextFile(const std::string &fileName, std::ifstream &in);
// The message of a file that cannot be read or loaded: "Fehler: "NAME":
// REASON" and a line end, on stderr.
void CliFileError(const std::string &fileName, const std::string &reason);

// The size index a number on the command line names: 0 or 9, 1 or 12, 2 or
// 16; -1 for any other number.
int CliSizeIndex(long long number);
// The size argument of a command (SIZE), or ECliUsage with a German message.
TSizeIndex CliParseSize(const std::string &text);
// The kind an option "--variant KIND" names: classic, x, jigsaw or killer;
// ECliUsage with a German message for any other text.
TVariant CliParseVariant(const std::string &kind);

// "generate SIZE --technique NAME ...": puzzles to practise a technique.
int CmdGeneratePractice(const TCliArgs &args);

// Takes "--layout LAYOUT" (or "--layout=LAYOUT", the last one counting) out
// of Args, before any "--", and returns its text; "" when there is none.
// ECliUsage when the option has no value.
std::string CliTakeLayout(TCliArgs &args);
// The rules a layout text names for a size ("" classic, "x" X-Sudoku, "j:"
// and N x N block letters a Puzzle-Sudoku, "k:" cages and sums a
// Killer-Sudoku), or ECliUsage with the German reason (exit 2).
TRules CliParseLayout(TSizeIndex sizeIndex, const std::string &layout);
// "Käfige: " for a Killer-Sudoku, else "Blöcke: ": the caption of a layout.
std::string CliLayoutCaption(const TRules &rules);
// A grid drawn for people: rows top to bottom, '.' for empty, a line between
// cells of different boxes or blocks (so an irregular block shows its
// shape); for a Killer-Sudoku between cells of different cages, with each
// cage's sum in its top-left cell before the value.
std::string CliRulesPicture(const TSudokuField &grid, const TRules &rules);

// A command's options, parsed with QCommandLineParser: "--name VALUE" (also
// "--name=VALUE") and "--flag" anywhere among the arguments; "--" ends the
// options, so that a file name may begin with a dash. The other arguments
// are the positional ones, in their order. Arguments keep their bytes
// exactly. Parse throws ECliUsage for an unknown option, a missing value or
// a number of positional arguments outside [MinPositional, MaxPositional].
//
//   TCliOptions options;
//   options.Value("count");
//   options.Flag("show");
//   options.Parse(args, 2, 2);
//   if (options.IsSet("count")) count = ParseCliNumber(options.Text("count"), "--count");
class TCliOptions
{
  public:
    TCliOptions();
    ~TCliOptions();
    TCliOptions(const TCliOptions &) = delete;
    TCliOptions &operator=(const TCliOptions &) = delete;

    void Value(const std::string &name);
    void Flag(const std::string &name);
    void Parse(const TCliArgs &args, std::size_t minPositional, std::size_t maxPositional);

    bool IsSet(const std::string &name) const;
    // The value of the option's last occurrence.
    std::string Text(const std::string &name) const;
    const TCliArgs &Positional() const { return FPositional; }

  private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    TCliArgs FPositional;
};

// The options "--count K" and "--seed S" of a command that makes puzzles
// (both declared as values): seeds the random source with S when given and
// returns K (1 when not given). ECliUsage for a negative count.
long long CliCountAndSeed(const TCliOptions &options);
