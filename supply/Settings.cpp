// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file.
#include "Settings.h"

#include "AppInfo.h"
#include "FileAccess.h"
#include "Rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <iterator>

namespace
{

const QByteArray UniqueKey = "Eindeutig";
const QByteArray UnitsKey = "Bereich";
const QByteArray SameValueKey = "GleicheWerte";
const QByteArray SymmetricKey = "Symmetrisch";
const QByteArray VariantKey = "Variante";
const QByteArray WindowKey = "Fenster";
const QByteArray MaximizedKey = "Maximiert";
const QByteArray MenuBarKey = "Menüleiste";
// The kinds by their word in the file; classic is never written.
const char *const VariantWords[] = {"", "x", "puzzle", "killer"};

// Sizes beyond these are no window size of ours.
constexpr int MinWindowSide = 100;
constexpr int MaxWindowSide = 100000;

bool IsOurKey(const QByteArray &key)
{
    return key == UniqueKey || key == UnitsKey || key == SameValueKey || key == WindowKey ||
           key == MaximizedKey || key == SymmetricKey || key == VariantKey || key == MenuBarKey;
}

// "1200x1000" into Width and Height; anything else leaves them alone.
void ReadWindowSize(const QByteArray &value, int &width, int &height)
{
    const QList<QByteArray> parts = value.split('x');
    if (parts.size() != 2)
        return;
    bool okW = false, okH = false;
    const int w = parts[0].trimmed().toInt(&okW);
    const int h = parts[1].trimmed().toInt(&okH);
    if (!okW || !okH || w < MinWindowSide || h < MinWindowSide || w > MaxWindowSide ||
        h > MaxWindowSide)
        return;
    width = w;
    height = h;
}

// "1" or "0" into Flag; anything else leaves it alone.
void ReadFlag(const QByteArray &value, bool &flag)
{
    if (value == "1")
        flag = true;
    else if (value == "0")
        flag = false;
}

// A settings file is a few bytes; anything larger is not ours.
constexpr qint64 MaxSettingsBytes = 16 * 1024;

// Whether Bytes can be a settings file at all: plain text of sane length.
bool LooksLikeText(const QByteArray &bytes)
{
    return bytes.size() <= MaxSettingsBytes && !bytes.contains('\0');
}

// Splits "Name=Wert" into trimmed halves; false for any other line.
bool SplitLine(const QByteArray &line, QByteArray &key, QByteArray &value)
{
    const qsizetype eq = line.indexOf('=');
    if (eq <= 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

} // namespace

QString SettingsFilePath()
{
    return QString::fromStdString(AppFolders().DataFolder) + QStringLiteral("Einstellungen.ini");
}

TSettings ParseSettings(const QByteArray &bytes)
{
    TSettings settings;
    if (!LooksLikeText(bytes))
        return settings;
    for (const QByteArray &raw : bytes.split('\n')) {
        QByteArray key, value;
        if (!SplitLine(raw.trimmed(), key, value))
            continue;
        if (key == UniqueKey)
            ReadFlag(value, settings.UniquePuzzles);
        else if (key == UnitsKey)
            ReadFlag(value, settings.HighlightUnits);
        else if (key == SameValueKey)
            ReadFlag(value, settings.MarkSameValue);
        else if (key == SymmetricKey)
            ReadFlag(value, settings.SymmetricGivens);
        else if (key == VariantKey) {
            for (int v = 1; v < int(std::size(VariantWords)); ++v)
                if (value.trimmed() == VariantWords[v])
                    settings.Variant = v;
        } else if (key == WindowKey)
            ReadWindowSize(value, settings.WindowWidth, settings.WindowHeight);
        else if (key == MaximizedKey)
            ReadFlag(value, settings.Maximized);
        else if (key == MenuBarKey)
            ReadFlag(value, settings.MenuBar);
    }
    return settings;
}

QByteArray FormatSettings(const TSettings &settings, const QByteArray &previous)
{
    QByteArray out = UniqueKey + '=' + (settings.UniquePuzzles ? "1" : "0") + '\n';
    if (settings.HighlightUnits)
        out += UnitsKey + "=1\n";
    if (settings.MarkSameValue)
        out += SameValueKey + "=1\n";
    if (settings.SymmetricGivens)
        out += SymmetricKey + "=1\n";
    if (settings.WindowWidth > 0 && settings.WindowHeight > 0)
        out += WindowKey + '=' + QByteArray::number(settings.WindowWidth) + 'x' +
               QByteArray::number(settings.WindowHeight) + '\n';
    if (settings.Maximized)
        out += MaximizedKey + "=1\n";
    if (settings.Variant > 0 && settings.Variant < int(std::size(VariantWords)))
        out += VariantKey + '=' + VariantWords[settings.Variant] + '\n';
    if (!settings.MenuBar)
        out += MenuBarKey + "=0\n";
    // Lines of a readable earlier file that are not ours stay as they were.
    if (!LooksLikeText(previous))
        return out;
    for (const QByteArray &raw : previous.split('\n')) {
        const QByteArray line = raw.trimmed();
        QByteArray key, value;
        if (line.isEmpty() || (SplitLine(line, key, value) && IsOurKey(key)))
            continue;
        out += line + '\n';
    }
    return out;
}

namespace
{

// The file's bytes, or nothing when it is missing, no plain file, or larger
// than a settings file can be.
QByteArray ReadSettingsFile()
{
    const QString path = SettingsFilePath();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(MaxSettingsBytes + 1);
    if (bytes.size() > MaxSettingsBytes)
        return {};
    return bytes;
}

} // namespace

TSettings LoadSettings()
{
    return ParseSettings(ReadSettingsFile());
}

bool SaveSettings(const TSettings &settings)
{
    QDir().mkpath(QString::fromStdString(AppFolders().DataFolder));
    const QByteArray bytes = FormatSettings(settings, ReadSettingsFile());
    // Every write, the flush to the disk and the close are checked before
    // the new file takes the old one's place: a full disk keeps the old file.
    return WriteFileReplacing(QFile::encodeName(SettingsFilePath()).toStdString(),
                              std::string_view(bytes.constData(), std::size_t(bytes.size())));
}
