// SPDX-License-Identifier: GPL-3.0-or-later
// Bounded reads of regular files and replacing writes through a temporary
// file; see FileAccess.h.
#include "FileAccess.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

const std::string_view TemporaryInfix = ".~";
const std::string_view TemporarySuffix = ".tmp";

// A name part that no other save of this process, or of another one at the
// same moment, uses. It must not draw from the puzzle random source.
std::string UniqueSuffix()
{
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return std::to_string(now) + "-" + std::to_string(counter.fetch_add(1));
}

// Bytes that the writes may still put out before they fail as on a full disk;
// negative: no limit.
std::atomic<long long> gWriteBudget{-1};

// Writes Bytes to the open file Fd, piece by piece as the system takes them.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        std::size_t length = bytes.size();
        const long long budget = gWriteBudget.load();
        if (budget >= 0 && std::size_t(budget) < length) {
            if (budget == 0) {
                errno = ENOSPC;
                return false;
            }
            length = std::size_t(budget);
        }
        const ssize_t written = ::write(fd, bytes.data(), length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        if (budget >= 0)
            gWriteBudget.fetch_sub(written);
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

TFileRead ReadRegularFile(const std::string &fileName, std::size_t maxBytes, std::string &bytes)
{
    if (fileName.empty())
        return TFileRead::NotFound;
    // Looked at before opening: opening a FIFO for reading waits until some
    // process opens it for writing.
    std::error_code ec;
    const fs::file_status status = fs::status(fileName, ec);
    if (status.type() == fs::file_type::not_found)
        return TFileRead::NotFound;
    if (ec)
        return ec == std::errc::permission_denied ? TFileRead::NoPermission : TFileRead::Failed;
    if (status.type() != fs::file_type::regular)
        return TFileRead::NotRegular;
    const std::uintmax_t size = fs::file_size(fileName, ec);
    if (!ec && size > maxBytes)
        return TFileRead::TooLarge;

    // Unbuffered: the pieces go straight from the file into Content.
    std::ifstream in;
    in.rdbuf()->pubsetbuf(nullptr, 0);
    errno = 0;
    in.open(fileName, std::ios::binary);
    if (!in)
        return errno == EACCES || errno == EPERM ? TFileRead::NoPermission : TFileRead::Failed;
    // In pieces up to one byte more than allowed, so that a file that grew
    // since its size was taken is still caught and nothing is allocated in
    // advance for a size that may not be true.
    std::string content;
    // The first piece is the size the file reported, plus the byte that
    // shows whether it grew.
    std::size_t piece = ec ? 64 * 1024 : std::size_t(size) + 1;
    while (in && content.size() <= maxBytes) {
        const std::size_t at = content.size();
        content.resize(at + std::min(piece, maxBytes + 1 - at));
        piece = 64 * 1024;
        in.read(content.data() + at, static_cast<std::streamsize>(content.size() - at));
        content.resize(at + static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return TFileRead::Failed;
    if (content.size() > maxBytes)
        return TFileRead::TooLarge;
    bytes = std::move(content);
    return TFileRead::Ok;
}

void SetWriteBudgetForTests(long long budget)
{
    gWriteBudget.store(budget < 0 ? -1 : budget);
}

bool WriteTemporaryFor(const std::string &fileName, std::string_view bytes, std::string &tempName)
{
    const fs::path target(fileName);
    if (target.filename().empty())
        return false;
    fs::path temp = target;
    temp += std::string(TemporaryInfix) + UniqueSuffix() + std::string(TemporarySuffix);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // Every step checked: a full disk shows in a write, in fsync (delayed
    // allocation) or only in close (network file systems).
    bool ok = WriteAll(fd, bytes);
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    tempName = temp.string();
    return true;
}

TClaim ClaimNewFile(const std::string &fileName)
{
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? TClaim::Taken : TClaim::Failed;
    ::close(fd);
    return TClaim::Claimed;
}

bool WriteFileReplacing(const std::string &fileName, std::string_view bytes)
{
    std::string temp;
    if (!WriteTemporaryFor(fileName, bytes, temp))
        return false;
    // rename() replaces the target in one step: there is no moment without
    // a file under its name.
    std::error_code ec;
    fs::rename(temp, fs::path(fileName), ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    RemoveStaleTemporaries(fileName);
    return true;
}

bool IsTemporaryNameFor(std::string_view targetName, std::string_view candidate)
{
    // "<target>.~<digits>-<digits>.tmp"
    if (targetName.empty() ||
        candidate.size() < targetName.size() + TemporaryInfix.size() + 3 + TemporarySuffix.size())
        return false;
    if (candidate.substr(0, targetName.size()) != targetName)
        return false;
    candidate.remove_prefix(targetName.size());
    if (candidate.substr(0, TemporaryInfix.size()) != TemporaryInfix ||
        candidate.substr(candidate.size() - TemporarySuffix.size()) != TemporarySuffix)
        return false;
    candidate.remove_prefix(TemporaryInfix.size());
    candidate.remove_suffix(TemporarySuffix.size());
    const std::size_t dash = candidate.find('-');
    return dash != std::string_view::npos && AllDigits(candidate.substr(0, dash)) &&
           AllDigits(candidate.substr(dash + 1));
}

void RemoveStaleTemporaries(const std::string &fileName)
{
    const fs::path target(fileName);
    const std::string name = target.filename().string();
    if (name.empty())
        return;
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path &entry = it->path();
        if (!IsTemporaryNameFor(name, entry.filename().string()))
            continue;
        std::error_code ignored;
        if (fs::is_regular_file(fs::symlink_status(entry, ignored)))
            fs::remove(entry, ignored);
    }
}
