// SPDX-License-Identifier: GPL-3.0-or-later
// Bounded reads of regular files and replacing writes through a temporary
// file; see FileAccess.h.
#include "FileAccess.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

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
        return TFileRead::Failed;
    if (status.type() != fs::file_type::regular)
        return TFileRead::NotRegular;
    const std::uintmax_t size = fs::file_size(fileName, ec);
    if (!ec && size > maxBytes)
        return TFileRead::TooLarge;

    // Unbuffered: the pieces go straight from the file into Content.
    std::ifstream in;
    in.rdbuf()->pubsetbuf(nullptr, 0);
    in.open(fileName, std::ios::binary);
    if (!in)
        return TFileRead::Failed;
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

bool WriteFileReplacing(const std::string &fileName, std::string_view bytes)
{
    std::error_code ec;
    const fs::path target(fileName);
    if (target.filename().empty())
        return false;
    fs::path temp = target;
    temp += std::string(TemporaryInfix) + UniqueSuffix() + std::string(TemporarySuffix);
    {
        std::ofstream out;
        out.rdbuf()->pubsetbuf(nullptr, 0); // one write of the whole image
        out.open(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    // rename() replaces the target in one step: there is no moment without
    // a file under its name.
    fs::rename(temp, target, ec);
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
