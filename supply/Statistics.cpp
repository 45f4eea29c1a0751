// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the games and their file.
#include "Statistics.h"

#include "AppInfo.h"
#include "FileAccess.h"
#include "Rules.h"
#include "SudokuBasics.h"

#include <QDate>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <vector>

namespace
{

// ParseStatistics takes the first line that is neither empty nor a "#" comment and rejects the
// file unless that line matches this exactly.
const std::string VersionLine = "Version=1";
// Far more than any real file (a line per kind, a few hundred kinds).
constexpr std::size_t MaxStatisticsBytes = 256 * 1024;

// The known variants first, in their order; others after them by name.
int VariantRank(const std::string &name)
{
    // An unknown name ranks VariantCount, so all unknown variants sort after the known ones;
    // operator< then orders them among themselves by name.
    for (int i = 0; i < VariantCount; ++i)
        if (VariantNames[static_cast<std::size_t>(i)] == name)
            return i;
    return VariantCount;
}

// Empty fields are kept, so "a;;b" gives three parts and an empty line gives one empty part;
// ParseLine relies on this to count eleven fields when the date is empty.
std::vector<std::string> Split(const std::string &line, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : line) {
        if (c == separator) {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(std::move(part));
    return parts;
}

// A decimal number without sign, at most MaxValue.
template <typename T> bool ReadNumber(const std::string &text, T &out, T maxValue)
{
    // from_chars reads a leading '-' for signed types, so "-5" converts and is then refused by the
    // value < 0 test; a "+" or trailing text fails on the end check.
    if (text.empty() || text.size() > 18)
        return false;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > maxValue)
        return false;
    out = value;
    return true;
}

bool IsDate(const std::string &text)
{
    // Only the shape YYYY-MM-DD is checked, so "2026-99-99" passes.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

bool IsVariantName(const std::string &name)
{
    // The name is written raw into a line that is split on ';' and '\n', so control characters and
    // ';' are refused to keep every written line readable again.
    if (name.empty() || name.size() > 64)
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == ';' || c == 0x7f)
            return false;
    return true;
}

// One line of a kind; false when it is not one.
bool ParseLine(const std::string &line, TStatKind &kind, TStatEntry &entry)
{
    const auto f = Split(line, ';');
    if (f.size() != 11)
        return false;
    constexpr int MaxCount = 1'000'000'000;
    constexpr std::int64_t MaxMs = std::int64_t(1) << 52;
    int size = 0, level = 0, unique = 0;
    if (!ReadNumber(f[0], size, SizeCount - 1) || !ReadNumber(f[2], unique, 1))
        return false;
    // ReadNumber takes no sign, so the level -1 of a puzzle without level is matched as text.
    if (f[1] == "-1")
        level = -1;
    else if (!ReadNumber(f[1], level, LevelCount - 1))
        return false;
    if (!IsVariantName(f[3]))
        return false;
    kind = {size, level, unique == 1, f[3]};
    if (!ReadNumber(f[4], entry.Begun, MaxCount) || !ReadNumber(f[5], entry.Solved, MaxCount) ||
        !ReadNumber(f[6], entry.Helped, MaxCount) || !ReadNumber(f[7], entry.BestMs, MaxMs) ||
        !ReadNumber(f[9], entry.TimedSumMs, MaxMs) || !ReadNumber(f[10], entry.Timed, MaxCount))
        return false;
    entry.BestDate = f[8];
    // The numbers must fit together.
    if (entry.Solved > entry.Begun || entry.Helped > entry.Solved ||
        entry.Timed > entry.Solved - entry.Helped)
        return false;
    // A best time, a valid date and a nonzero timed count come together or not at all, and the sum
    // of times includes the best, so it can never be below it.
    if ((entry.Timed > 0) != (entry.BestMs > 0) || (entry.Timed > 0) != IsDate(entry.BestDate))
        return false;
    if (entry.Timed == 0 && (!entry.BestDate.empty() || entry.TimedSumMs != 0))
        return false;
    return entry.Timed == 0 || entry.TimedSumMs >= entry.BestMs;
}

QString DataFile(const QString &name)
{
    return QString::fromStdString(AppFolders().DataFolder) + name;
}

std::string Native(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

// Sets a damaged file aside under the first free name; false when it could
// not be moved (it must then not be overwritten).
bool SetAside(const QString &path)
{
    // Names that already exist are skipped, so an earlier set-aside file is never overwritten;
    // after 999 tries the move fails.
    for (int n = 1; n < 1000; ++n) {
        const QString aside = DataFile(n == 1 ? QStringLiteral("Statistik-defekt.ini")
                                              : QStringLiteral("Statistik-defekt-%1.ini").arg(n));
        if (QFile::exists(aside))
            continue;
        return QFile::rename(path, aside);
    }
    return false;
}

// Reads the file: Missing, Ok (Stats filled) or Damaged.
TStatFile ReadFile(TStatistics &stats)
{
    // Clearing first means Missing and Damaged both leave Stats empty.
    stats.clear();
    std::string bytes;
    // Any outcome other than Ok and NotFound, such as a file that is too large or not a plain
    // file, counts as Damaged and is set aside by the next write.
    switch (ReadRegularFile(Native(StatisticsFilePath()), MaxStatisticsBytes, bytes)) {
    case TFileRead::Ok:
        break;
    case TFileRead::NotFound:
        return TStatFile::Missing;
    default:
        return TStatFile::Damaged;
    }
    return ParseStatistics(bytes, stats) ? TStatFile::Ok : TStatFile::Damaged;
}

// Writes Stats, a damaged file set aside first.
bool WriteFile(const TStatistics &stats, TStatFile state)
{
    const QString path = StatisticsFilePath();
    // The file is moved only when it is damaged and exists; if the move fails, nothing is written
    // and the unreadable data stays.
    if (state == TStatFile::Damaged && QFile::exists(path) && !SetAside(path))
        return false;
    QDir().mkpath(QString::fromStdString(AppFolders().DataFolder));
    return WriteFileReplacing(Native(path), FormatStatistics(stats));
}

} // namespace

bool TStatKind::operator<(const TStatKind &other) const
{
    const int rank = VariantRank(Variant), otherRank = VariantRank(other.Variant);
    return std::tie(SizeIndex, rank, Variant, Unique, Level) <
           std::tie(other.SizeIndex, otherRank, other.Variant, other.Unique, other.Level);
}

TStatUpdate AddGame(TStatistics &stats, const TGameEnd &end, const std::string &date)
{
    TStatUpdate update;
    // operator[] creates a zero entry the first time a kind ends a game.
    TStatEntry &entry = stats[end.Kind];
    update.Counted = true;
    // The previous best is taken before any count changes, so the caller can show it next to a new
    // best.
    update.HadBest = entry.Timed > 0;
    update.PreviousBestMs = entry.BestMs;
    ++entry.Begun;
    if (end.Outcome == TGameOutcome::Abandoned)
        return update;
    ++entry.Solved;
    if (end.Outcome == TGameOutcome::Shown || end.Helped) {
        ++entry.Helped;
        return update;
    }
    // The 1 ms floor keeps BestMs above 0 for every timed game, which ParseLine requires whenever
    // Timed > 0.
    const std::int64_t ms = std::max<std::int64_t>(end.ElapsedMs, 1);
    ++entry.Timed;
    entry.TimedSumMs += ms;
    // A time equal to the best keeps the older best and its date.
    if (!update.HadBest || ms < entry.BestMs) {
        entry.BestMs = ms;
        entry.BestDate = date;
        update.NewBest = true;
    }
    return update;
}

std::string FormatStatistics(const TStatistics &stats)
{
    std::string out = VersionLine + "\n";
    // The header starts with '#', so the parser skips it.
    out += "# Größe;Stufe;Eindeutig;Variante;Begonnen;Gelöst;davon mit Hilfe;"
           "Bestzeit (ms);Datum der Bestzeit;Summe der Zeiten (ms);Spiele in der Summe\n";
    // The map is iterated in operator< order, so the file lines are sorted by size, variant,
    // unique and level.
    for (const auto &[kind, e] : stats) {
        out += std::to_string(kind.SizeIndex) + ';' + std::to_string(kind.Level) + ';' +
               (kind.Unique ? "1" : "0") + ';' + kind.Variant + ';' + std::to_string(e.Begun) +
               ';' + std::to_string(e.Solved) + ';' + std::to_string(e.Helped) + ';' +
               std::to_string(e.BestMs) + ';' + e.BestDate + ';' + std::to_string(e.TimedSumMs) +
               ';' + std::to_string(e.Timed) + '\n';
    }
    return out;
}

bool ParseStatistics(const std::string &bytes, TStatistics &stats)
{
    stats.clear();
    if (bytes.size() > MaxStatisticsBytes || bytes.find('\0') != std::string::npos)
        return false;
    bool versionSeen = false;
    TStatistics read;
    // A trailing '\r' is dropped so that files with CRLF line ends read the same.
    for (std::string line : Split(bytes, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (!versionSeen) {
            if (line != VersionLine)
                return false;
            versionSeen = true;
            continue;
        }
        TStatKind kind;
        TStatEntry entry;
        // A malformed line or a duplicate kind rejects the whole file rather than merging the
        // data.
        if (!ParseLine(line, kind, entry) || read.count(kind))
            return false;
        read.emplace(std::move(kind), std::move(entry));
    }
    if (!versionSeen)
        return false;
    // Stats is replaced only after every line has parsed; on any failure it stays empty from the
    // clear above.
    stats = std::move(read);
    return true;
}

QString StatisticsFilePath()
{
    return DataFile(QStringLiteral("Statistik.ini"));
}

TStatistics LoadStatistics(TStatFile *state)
{
    TStatistics stats;
    const TStatFile s = ReadFile(stats);
    if (state)
        *state = s;
    return stats;
}

TStatUpdate RecordGame(const TGameEnd &end, const std::string &date)
{
    TStatistics stats;
    const TStatFile state = ReadFile(stats);
    TStatUpdate update = AddGame(stats, end, date);
    // The file is read afresh for each game, so counts written by another running copy are kept.
    update.Written = WriteFile(stats, state);
    return update;
}

bool ResetStatistics()
{
    TStatistics stats;
    const TStatFile state = ReadFile(stats);
    // With no file there is nothing to empty, and no file is created.
    if (state == TStatFile::Missing)
        return true;
    // An empty map is written as the version line and the header alone; a damaged file is set
    // aside first.
    return WriteFile({}, state);
}

std::string TodayText()
{
    // ISO form gives the local date as YYYY-MM-DD, the shape IsDate accepts.
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}
