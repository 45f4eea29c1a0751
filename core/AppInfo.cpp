// SPDX-License-Identifier: GPL-3.0-or-later
// Program-wide folders and printed-puzzle IDs.
#include "AppInfo.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace
{

TAppFolders &Folders()
{
    // Made on the first call; the setters and AppFolders all share this one object.
    static TAppFolders folders;
    return folders;
}

// Days since 1 January 1970 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d)
{
    // Shifts to a year that starts on 1 March, so January and February count to the year before
    // and a leap day falls at the year's end. Negative years subtract 399 so that the division
    // rounds down. Eras are 400 years of 146097 days, and 719468 moves the count from 1 March of
    // year 0 to 1 January 1970. Traced for 1970-01-01: y=1969, era=4, yoe=369, doy=306,
    // doe=135080, and 584388+135080-719468 gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

const TAppFolders &AppFolders()
{
    return Folders();
}

void InitAppFolders(const std::string &exeFolder, const std::string &documentsFolder)
{
    auto &f = Folders();
    f.ExeFolder = IncludeBackslash(exeFolder);
    f.ShareFolder = f.ExeFolder;
    f.DocumentsFolder = IncludeBackslash(documentsFolder);
    f.SudokusFolder = f.DocumentsFolder + "Sudokus/";
    f.PrintedFolder = f.SudokusFolder + "Gedruckte/";
    std::error_code ec;
    // The error_code overload keeps a failure from throwing.
    fs::create_directories(f.PrintedFolder, ec); // a failure shows when saving
}

void SetShareFolder(const std::string &folder)
{
    Folders().ShareFolder = IncludeBackslash(folder);
}

void SetDataFolder(const std::string &makerDataFolder, const std::string &subFolder)
{
    Folders().DataFolder = IncludeBackslash(makerDataFolder) + subFolder + "/";
}

TLocalDateTime LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string NewPrintedId(const std::string &folder, const TClock &clock)
{
    // Worked out once, on the first call.
    static const long long epochDays = DaysFromCivil(2006, 1, 1);
    for (;;) {
        const TLocalDateTime t = clock();
        const long long days = DaysFromCivil(t.Year, t.Month, t.Day) - epochDays;
        const long long secs = t.Hour * 3600LL + t.Minute * 60LL + t.Second;
        // Multiplying by 131072 shifts the days left by 17 bits, and at most 86399 seconds fit
        // below them. Example: 2 January 2006 at 00:00:01 gives 131073, printed as "0020001".
        const long long v = days * 131072 + secs;
        char base[32];
        std::snprintf(base, sizeof base, "%07llX", static_cast<unsigned long long>(v));
        // The digits 0 to F are tried in turn, and the first whose .qrt file does not exist is
        // returned. A failed check also counts as free.
        for (int d = 0; d < 16; ++d) {
            const std::string id = std::string(base) + "0123456789ABCDEF"[d];
            std::error_code ec;
            if (!fs::exists(folder + id + ".qrt", ec))
                return id;
        }
        // All sixteen names of this second are taken: wait for the next one.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string NewPrintedId()
{
    return NewPrintedId(AppFolders().PrintedFolder, LocalNow);
}

std::string IncludeBackslash(const std::string &s)
{
    // CharAt at the length gives the last character, so an empty text gives '\0' and becomes "/".
    return CharAt(s, static_cast<int>(s.size())) == '/' ? s : s + "/";
}

char CharAt(const std::string &s, int pos)
{
    return pos < 1 || pos > static_cast<int>(s.size()) ? '\0'
                                                       : s[static_cast<std::size_t>(pos - 1)];
}

std::string ZeroPad(int value, int width)
{
    std::string text = std::to_string(value);
    // A text already Width long or longer stays as it is.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}
