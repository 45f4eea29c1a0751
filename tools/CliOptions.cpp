// SPDX-License-Identifier: GPL-3.0-or-later
// TCliOptions: a command's options through QCommandLineParser. Every byte of
// an argument becomes one Latin-1 character, so that names and values come
// back unchanged, whatever their encoding.
#include "CliCommands.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <vector>

namespace
{

QString Wide(const std::string &s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

std::string Narrow(const QString &s)
{
    return s.toLatin1().toStdString();
}

// A negative number ("-1") is an argument, not an option: the parser would
// take it for the option "1". It passes the parser with a mark in front and
// loses it afterwards; an argument that begins with the mark itself gets a
// second one, so that every argument comes back byte for byte.
constexpr char NumberMark = '\x01';

std::string Marked(const std::string &a)
{
    const bool negativeNumber =
        a.size() >= 2 && a[0] == '-' && a.find_first_not_of("0123456789", 1) == std::string::npos;
    return negativeNumber || (!a.empty() && a[0] == NumberMark) ? NumberMark + a : a;
}

std::string Unmarked(const std::string &a)
{
    return !a.empty() && a[0] == NumberMark ? a.substr(1) : a;
}

} // namespace

struct TCliOptions::TImpl {
    QCommandLineParser Parser;
    std::vector<std::string> Flags;
};

TCliOptions::TCliOptions() : FImpl(std::make_unique<TImpl>()) {}

TCliOptions::~TCliOptions() = default;

void TCliOptions::Value(const std::string &name)
{
    FImpl->Parser.addOption(QCommandLineOption(Wide(name), QString(), QStringLiteral("WERT")));
}

void TCliOptions::Flag(const std::string &name)
{
    FImpl->Parser.addOption(QCommandLineOption(Wide(name)));
    FImpl->Flags.push_back(name);
}

void TCliOptions::Parse(const TCliArgs &args, std::size_t minPositional, std::size_t maxPositional)
{
    QStringList list{QStringLiteral("qrt1-cli")};
    for (const std::string &a : args)
        list << Wide(Marked(a));
    QCommandLineParser &parser = FImpl->Parser;
    if (!parser.parse(list)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const std::string name = Narrow(unknown.constFirst());
            throw ECliUsage{"Unbekannte Option: " + std::string(name.size() == 1 ? "-" : "--") +
                            name};
        }
        // The other refusals: a flag with a value ("--show=1"), or an option
        // that takes a value came last.
        for (const std::string &a : args) {
            if (a == "--")
                break;
            for (const std::string &flag : FImpl->Flags)
                if (a.rfind("--" + flag + "=", 0) == 0)
                    throw ECliUsage{"--" + flag + " nimmt keinen Wert"};
        }
        for (auto it = args.rbegin(); it != args.rend(); ++it)
            if (it->rfind('-', 0) == 0)
                throw ECliUsage{"Wert fehlt nach " + *it};
        throw ECliUsage{"Falsche Angaben"};
    }
    FPositional.clear();
    for (const QString &p : parser.positionalArguments())
        FPositional.push_back(Unmarked(Narrow(p)));
    if (FPositional.size() < minPositional || FPositional.size() > maxPositional)
        throw ECliUsage{"Falsche Zahl von Argumenten"};
}

bool TCliOptions::IsSet(const std::string &name) const
{
    return FImpl->Parser.isSet(Wide(name));
}

std::string TCliOptions::Text(const std::string &name) const
{
    return Unmarked(Narrow(FImpl->Parser.value(Wide(name))));
}
