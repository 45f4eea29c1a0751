// SPDX-License-Identifier: GPL-3.0-or-later
// A small file system of its own for tests of a full disk: a tmpfs of a few
// KiB mounted on a folder. It needs root and a working mount (as on the CI
// machines); elsewhere Mounted() is false and the test skips that part (the
// write-budget seam of FileAccess.h covers the same paths without root).
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class TSmallDisk
{
  public:
    TSmallDisk(const std::filesystem::path &folder, int kib) : FFolder(folder)
    {
        std::filesystem::create_directories(folder);
        if (::geteuid() != 0)
            return;
        const std::string options = "size=" + std::to_string(kib) + "k";
        FMounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TSmallDisk()
    {
        if (FMounted)
            ::umount2(FFolder.c_str(), MNT_DETACH);
    }
    TSmallDisk(const TSmallDisk &) = delete;
    TSmallDisk &operator=(const TSmallDisk &) = delete;

    bool Mounted() const { return FMounted; }

    // Fills the disk with a file "Fueller" until no byte more fits; true
    // when it is full.
    bool Fill() const
    {
        const std::string name = (FFolder / "Fueller").string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const std::string block(512, 'x');
        bool full = false;
        for (int i = 0; i < 100000 && !full; ++i)
            if (::write(fd, block.data(), block.size()) < 0)
                full = errno == ENOSPC;
        // The last bytes that still fit.
        while (full && ::write(fd, block.data(), 1) == 1) {
        }
        ::close(fd);
        return full;
    }

  private:
    std::filesystem::path FFolder;
    bool FMounted = false;
};
