// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reading and replacing writes: non-regular files refused without
// waiting, bounded reads, leftovers of killed saves removed, names kept byte
// for byte.
#include "FileAccess.h"
#include "SmallDisk.h"
#include "SudokuFeld.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

class FileAccess : public TTempDirTest
{
};

// Runs Load on another thread; when it still waits after a few seconds, a
// writer is opened on the FIFO to set it free, and the test fails.
template <typename TLoad> auto WithoutBlocking(const std::string &fifo, TLoad load)
{
    auto result = std::async(std::launch::async, load);
    if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the read waited for a writer on the FIFO";
        // A writer that comes and goes lets the open return and the read
        // end at once.
        ::close(::open(fifo.c_str(), O_RDWR));
        result.wait();
    }
    return result.get();
}

} // namespace

TEST_F(FileAccess, NonRegularFilesAreRefusedWithoutWaiting)
{
    const std::string fifo = File("pipe.qrt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    std::string bytes = "unchanged";
    EXPECT_EQ(WithoutBlocking(fifo, [&] { return ReadRegularFile(fifo, 100, bytes); }),
              TFileRead::NotRegular);
    EXPECT_EQ(bytes, "unchanged");
    EXPECT_EQ(ReadRegularFile(dir.string(), 100, bytes), TFileRead::NotRegular);
    EXPECT_EQ(ReadRegularFile(File("missing"), 100, bytes), TFileRead::NotFound);
    EXPECT_EQ(ReadRegularFile("", 100, bytes), TFileRead::NotFound);

    // "Laden ..." goes through LoadFromFile: refused, the document unchanged.
    TSudokuFeld doc = TSudokuFeld::CreateFromText(1, "ABC");
    doc.ToggleNote(4, 4, 2);
    const std::string before = StreamOf(doc);
    EXPECT_FALSE(WithoutBlocking(fifo, [&] { return doc.LoadFromFile(fifo); }));
    EXPECT_EQ(doc.FSizeIndex, 1);
    EXPECT_EQ(StreamOf(doc), before);
}

TEST_F(FileAccess, ReadsAreBounded)
{
    std::string bytes;
    Write(File("ten"), "0123456789");
    EXPECT_EQ(ReadRegularFile(File("ten"), 10, bytes), TFileRead::Ok);
    EXPECT_EQ(bytes, "0123456789");
    bytes = "before";
    EXPECT_EQ(ReadRegularFile(File("ten"), 9, bytes), TFileRead::TooLarge);
    EXPECT_EQ(bytes, "before");
    Write(File("empty"), "");
    EXPECT_EQ(ReadRegularFile(File("empty"), 9, bytes), TFileRead::Ok);
    EXPECT_EQ(bytes, "");
}

TEST_F(FileAccess, TemporaryNamesOfASave)
{
    struct TCase {
        const char *Candidate;
        bool Ours;
    };
    const TCase cases[] = {
        {"a.qrt.~123-0.tmp", true}, {"a.qrt.~98765432101234-17.tmp", true},
        {"a.qrt.tmp", false},                                  // the name make-seed used before
        {"a.qrt.~-1.tmp", false},                              // no ticks
        {"a.qrt.~12-.tmp", false},                             // no counter
        {"a.qrt.~1x-2.tmp", false},                            // not a number
        {"a.qrt.~1-2.tmpx", false}, {"b.qrt.~1-2.tmp", false}, // another target
        {"xa.qrt.~1-2.tmp", false}, {"a.qrt", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsTemporaryNameFor("a.qrt", c.Candidate), c.Ours) << c.Candidate;
    EXPECT_FALSE(IsTemporaryNameFor("", ".~1-2.tmp"));
}

TEST_F(FileAccess, LeftoversOfKilledSavesGoWithTheNextSave)
{
    // What killed saves of a.qrt left behind, and files that only look alike.
    for (const char *name : {"a.qrt.~123-0.tmp", "a.qrt.~456-3.tmp", "b.qrt.~123-0.tmp",
                             "a.qrt.tmp", "a.qrt.~notes.tmp"})
        Write(File(name), "x");
    fs::create_directories(dir / "a.qrt.~789-1.tmp"); // a folder is never removed

    TSudokuFeld doc = TSudokuFeld::CreateFromText(0, "ABC");
    // A failed save removes nothing.
    EXPECT_FALSE(doc.SaveToFile(File("no-such-folder/a.qrt")));
    EXPECT_EQ(Names().size(), 6u);

    ASSERT_TRUE(doc.SaveToFile(File("a.qrt")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.qrt", "a.qrt.tmp", "a.qrt.~789-1.tmp",
                                                 "a.qrt.~notes.tmp", "b.qrt.~123-0.tmp"}));
}

TEST_F(FileAccess, NamesThatAreNoUtf8AreKeptByteForByte)
{
    const std::string name = File("R\xE4tsel-\xFF.qrt"); // Latin-1, not UTF-8
    TSudokuFeld doc = TSudokuFeld::CreateFromText(2, "ABC");
    doc.ToggleNote(0, 5, 16);
    ASSERT_TRUE(doc.SaveToFile(name));
    EXPECT_EQ(Names(), std::vector<std::string>{"R\xE4tsel-\xFF.qrt"});
    TSudokuFeld back(0);
    ASSERT_TRUE(back.LoadFromFile(name));
    EXPECT_EQ(StreamOf(back), StreamOf(doc));
}

TEST_F(FileAccess, AFullDiskKeepsTheOldFile)
{
    const std::string target = File("a.qrt");
    const std::string old(3000, 'o'), image(5000, 'n');
    ASSERT_TRUE(WriteFileReplacing(target, old));

    // Injected: the disk fills at once, after some bytes, one byte short.
    for (long long budget : {0LL, 1LL, 4096LL, 4999LL}) {
        SetWriteBudgetForTests(budget);
        EXPECT_FALSE(WriteFileReplacing(target, image)) << budget;
        SetWriteBudgetForTests(-1);
        EXPECT_EQ(Read(target), old) << budget;
        EXPECT_EQ(Names(), std::vector<std::string>{"a.qrt"}) << budget;
    }
    SetWriteBudgetForTests(image.size());
    EXPECT_TRUE(WriteFileReplacing(target, image));
    SetWriteBudgetForTests(-1);
    EXPECT_EQ(Read(target), image);

    // A real file system of 64 KiB, filled to the last byte.
    TSmallDisk disk(dir / "klein", 64);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs (needs root and mount)";
    const std::string onDisk = (dir / "klein" / "a.qrt").string();
    ASSERT_TRUE(WriteFileReplacing(onDisk, old));
    ASSERT_TRUE(disk.Fill());
    EXPECT_FALSE(WriteFileReplacing(onDisk, image));
    EXPECT_FALSE(TSudokuFeld::CreateFromText(2, "ABC").SaveToFile(onDisk));
    EXPECT_EQ(Read(onDisk), old);
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir / "klein"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Fueller", "a.qrt"}));
}

TEST_F(FileAccess, ANewFileIsClaimedOnlyOnce)
{
    // Two copies of the program that print in the same second both ask for
    // the same printed-puzzle name: only one gets it.
    EXPECT_EQ(ClaimNewFile(File("1234ABC0.qrt")), TClaim::Claimed);
    EXPECT_EQ(ClaimNewFile(File("1234ABC0.qrt")), TClaim::Taken);
    EXPECT_EQ(Read(File("1234ABC0.qrt")), "");
    EXPECT_EQ(ClaimNewFile(File("fehlt/1234ABC0.qrt")), TClaim::Failed);
}
