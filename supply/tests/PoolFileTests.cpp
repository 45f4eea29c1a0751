// SPDX-License-Identifier: GPL-3.0-or-later
// The pool file image: exact bytes of every value form, and every way a
// damaged or foreign file is read.
#include "PoolFile.h"
#include "SupplyTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>

namespace
{

// Turns each int into one byte, so that test images can be written as exact byte values; values
// above 127 become negative chars, which QByteArray stores unchanged.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Builds the 11-byte file head: a 0x06 string tag with length 7, the seven magic characters, then
// the version as a one-byte integer (tag 0x02), which is 1 by default. Tests pass other version
// bytes to build foreign or newer heads.
QByteArray Header(std::initializer_list<int> version = {0x02, 0x01})
{
    return Bytes({0x06, 0x07}) + QByteArray("@@QRT@@") + Bytes(version);
}

// Header + fifteen groups; group Index holds the value bytes Group.
QByteArray WithGroup(int index, const QByteArray &group, const QByteArray &header = Header())
{
    // Every other group is 0x02 0x00, a one-byte count of zero, so any entry or decode error can
    // only come from Group.
    QByteArray out = header;
    for (int q = 0; q < PoolKindCount; ++q)
        out += q == index ? group : Bytes({0x02, 0x00});
    return out;
}

// Sums the entries over all kinds, for tests that only ask whether anything was read.
int TotalEntries(const TPoolQueues &queues)
{
    int total = 0;
    for (const auto &q : queues)
        total += int(q.size());
    return total;
}

} // namespace

TEST(PoolFile, EmptyPoolIsExactly41Bytes)
{
    QByteArray expected = Header();
    for (int q = 0; q < PoolKindCount; ++q)
        expected += Bytes({0x02, 0x00});
    const QByteArray image = EncodePool(TPoolQueues{});
    // Worked: 11 head bytes plus fifteen empty groups of two bytes each gives 11 + 15 × 2 = 41.
    EXPECT_EQ(image.size(), 41);
    EXPECT_EQ(image, expected);
}

TEST(PoolFile, EntriesOfEachSizeUseTheirTags)
{
    TPoolQueues queues;
    queues[0] = {FakeText(0)};
    queues[5] = {FakeText(1)};
    queues[14] = {FakeText(2, '_')};
    const QByteArray image = EncodePool(queues);

    // Each length prefix grows with its text. 81 and 144 characters fit the 0x06 tag with one
    // length byte, while 256 needs the 0x0C tag with a four-byte little-endian length (0x00 0x01
    // 0x00 0x00 = 256).
    QByteArray expected = Header();
    for (int q = 0; q < PoolKindCount; ++q) {
        if (q == 0)
            expected += Bytes({0x02, 0x01, 0x06, 0x51}) + QByteArray(81, 'A');
        else if (q == 5)
            expected += Bytes({0x02, 0x01, 0x06, 0x90}) + QByteArray(144, 'A');
        else if (q == 14)
            expected += Bytes({0x02, 0x01, 0x0C, 0x00, 0x01, 0x00, 0x00}) + QByteArray(256, '_');
        else
            expected += Bytes({0x02, 0x00});
    }
    EXPECT_EQ(image, expected);
    // Compared with the empty image, each of the three groups keeps its two count bytes (0 becomes
    // 1). So only the texts and their prefixes of 2, 2 and 5 bytes are added.
    EXPECT_EQ(image.size(), 41 + 81 + 144 + 256 + 2 + 2 + 5);
}

TEST(PoolFile, FullPoolTakes122541Bytes)
{
    TPoolQueues queues;
    for (int q = 0; q < PoolKindCount; ++q)
        queues[q].assign(50, FakeText(TSizeIndex(q / LevelCount)));
    // Worked: each kind has a 2-byte count of 50, and an entry takes 2 + 81, 2 + 144 or 5 + 256
    // bytes by size. That gives 5 × (2 + 50 × 83) + 5 × (2 + 50 × 146) + 5 × (2 + 50 × 261) + 11 =
    // 122541.
    EXPECT_EQ(EncodePool(queues).size(), 122541);
}

// Counts are signed little-endian integers in 1, 2 or 4 bytes. 127 is the largest one-byte value,
// 128 and 32767 take 0x03 with two bytes, and 32768 needs 0x04 with four.
TEST(PoolFile, CountsUseTheSmallestIntegerForm)
{
    struct TCase {
        int Count;
        QByteArray Prefix;
    };
    const TCase cases[] = {
        {127, Bytes({0x02, 0x7F})},
        {128, Bytes({0x03, 0x80, 0x00})},
        {32767, Bytes({0x03, 0xFF, 0x7F})},
        {32768, Bytes({0x04, 0x00, 0x80, 0x00, 0x00})},
    };
    for (const auto &c : cases) {
        TPoolQueues queues;
        queues[0].assign(std::size_t(c.Count), "");
        const QByteArray image = EncodePool(queues);
        // Offset 11 is the first byte after the head, that is, the count of kind 0. Empty entries
        // are used so that the case only varies the form of the count.
        EXPECT_EQ(image.mid(11, c.Prefix.size()), c.Prefix) << c.Count;
        TPoolQueues back;
        ASSERT_TRUE(DecodePool(image, back));
        EXPECT_EQ(back, queues) << c.Count;
    }
}

TEST(PoolFile, LongAndNonAsciiStringsRoundTrip)
{
    TPoolQueues queues;
    queues[3] = {std::string(255, 'B'), std::string(256, 'C'), "Gr\xFC\xDF"}; // Latin-1 "Grüß"
    const QByteArray image = EncodePool(queues);
    EXPECT_TRUE(image.contains(Bytes({0x06, 0xFF}) + QByteArray(255, 'B')));
    EXPECT_TRUE(image.contains(Bytes({0x0C, 0x00, 0x01, 0x00, 0x00}) + QByteArray(256, 'C')));
    // Text with characters above 127 is written under the 0x14 tag as UTF-8. The four Latin-1
    // characters therefore take 6 bytes, since ü and ß take two each, and the search literal is
    // that UTF-8 form.
    EXPECT_TRUE(image.contains(Bytes({0x14, 0x06, 0x00, 0x00, 0x00}) + QByteArray("Grüß")));
    TPoolQueues back;
    ASSERT_TRUE(DecodePool(image, back));
    EXPECT_EQ(back, queues);
}

// A foreign magic or a version above 1 is no error: DecodePool still returns true but reads no
// entries. Versions 1 and below, in any integer width, read normally; for example, 0x90 0xEE 0xFE
// 0xFF is 0xFFFEEE90, which is -70000.
TEST(PoolFile, ForeignMagicOrNewerVersionReadsAsEmpty)
{
    TPoolQueues queues;
    queues[0] = {"X"};
    // mid(11) drops the own head, so that every case can put its own head in front of the same
    // groups.
    const QByteArray groups = EncodePool(queues).mid(11);
    struct TCase {
        const char *Name;
        QByteArray Header;
        bool Entries;
    };
    const TCase cases[] = {
        {"own file", Header(), true},
        {"lower-case magic", Bytes({0x06, 0x07}) + "@@qrt@@" + Bytes({0x02, 0x01}), false},
        {"other magic", Bytes({0x06, 0x03}) + "QRT" + Bytes({0x02, 0x01}), false},
        {"version 2", Header({0x02, 0x02}), false},
        {"version 300", Header({0x03, 0x2C, 0x01}), false},
        {"version 0", Header({0x02, 0x00}), true},
        {"version -1", Header({0x02, 0xFF}), true},
        {"version 1 as 4 bytes", Header({0x04, 0x01, 0x00, 0x00, 0x00}), true},
        {"version -70000", Header({0x04, 0x90, 0xEE, 0xFE, 0xFF}), true},
    };
    for (const auto &c : cases) {
        TPoolQueues back;
        EXPECT_TRUE(DecodePool(c.Header + groups, back)) << c.Name;
        EXPECT_EQ(TotalEntries(back), c.Entries ? 1 : 0) << c.Name;
    }
}

TEST(PoolFile, EveryCutBeforeTheEndIsAReadError)
{
    TPoolQueues queues;
    queues[0] = {FakeText(0), FakeText(0, 'B')};
    queues[7] = {FakeText(1)};
    queues[14] = {FakeText(2)};
    const QByteArray image = EncodePool(queues);
    // Cuts at every length from 0 up to one byte short of the image, so that every tag, length and
    // text is cut somewhere.
    for (int length = 0; length < image.size(); ++length) {
        TPoolQueues back;
        EXPECT_FALSE(DecodePool(image.left(length), back)) << length;
        // Whatever came before the cut stays, in order.
        for (int q = 0; q < PoolKindCount; ++q) {
            ASSERT_LE(back[q].size(), queues[q].size());
            for (std::size_t i = 0; i < back[q].size(); ++i)
                EXPECT_EQ(back[q][i], queues[q][i]);
        }
    }
    TPoolQueues back;
    EXPECT_TRUE(DecodePool(image, back));
    EXPECT_EQ(back, queues);
}

// DecodePool adds to the queues it is given instead of clearing them, so a caller that wants only
// the file's content must pass empty queues.
TEST(PoolFile, ReadAppendsToWhatIsThere)
{
    TPoolQueues queues;
    queues[2] = {"neu"};
    TPoolQueues back;
    back[2] = {"alt"};
    ASSERT_TRUE(DecodePool(EncodePool(queues), back));
    EXPECT_EQ(back[2], (std::vector<std::string>{"alt", "neu"}));
}

TEST(PoolFile, Utf16AndUtf8StringsAreConvertedTo8Bit)
{
    // "Ä_B" as UTF-16LE (0x12) and "ö€" as UTF-8 (0x14): € is not in Latin-1.
    const QByteArray group = Bytes({0x02, 0x02, 0x12, 0x03, 0x00, 0x00, 0x00, 0xC4, 0x00, 0x5F,
                                    0x00, 0x42, 0x00, 0x14, 0x05, 0x00, 0x00, 0x00}) +
                             QByteArray("ö€");
    TPoolQueues back;
    // 0x12 carries a count of UTF-16 code units (3 here, six bytes), while 0x14 carries a byte
    // length (5: two for ö, three for €). Both are reduced to 8-bit text, with a character that
    // does not fit becoming '?'.
    ASSERT_TRUE(DecodePool(WithGroup(4, group), back));
    ASSERT_EQ(back[4].size(), 2u);
    EXPECT_EQ(back[4][0], "\xC4_B");
    EXPECT_EQ(back[4][1], "\xF6?");
}

TEST(PoolFile, WideStringsAreAlsoAcceptedAsMagic)
{
    // The magic may also come as UTF-16LE: 0x12 with seven code units in fourteen bytes.
    const QByteArray header = Bytes({0x12, 0x07, 0x00, 0x00, 0x00}) +
                              QByteArray("@\0@\0Q\0R\0T\0@\0@\0", 14) + Bytes({0x02, 0x01});
    TPoolQueues back;
    ASSERT_TRUE(DecodePool(WithGroup(0, Bytes({0x02, 0x01, 0x06, 0x01, 'Z'}), header), back));
    EXPECT_EQ(back[0], std::vector<std::string>{"Z"});
}

TEST(PoolFile, DamagedValuesAreReadErrors)
{
    struct TCase {
        const char *Name;
        QByteArray Group;
    };
    // Each group is well formed up to its one flaw. The flaws are a wrong tag where a count or
    // entry belongs, a length or count that runs past the image end or is negative as a signed
    // 32-bit value (0x80000000), or a count with nothing after it.
    const TCase cases[] = {
        {"string tag as count", Bytes({0x06, 0x01, '1'})},
        {"float tag as count", Bytes({0x05, 0x00})},
        {"integer as entry", Bytes({0x02, 0x01, 0x02, 0x05})},
        {"unknown string tag", Bytes({0x02, 0x01, 0x07, 0x01, 'A'})},
        {"0C length past the end", Bytes({0x02, 0x01, 0x0C, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"0C length 2^31", Bytes({0x02, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x80})},
        {"14 length past the end", Bytes({0x02, 0x01, 0x14, 0x00, 0x00, 0x00, 0x40})},
        {"12 count past the end", Bytes({0x02, 0x01, 0x12, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"12 count of twice the rest", Bytes({0x02, 0x01, 0x12, 0x40, 0x00, 0x00, 0x00})},
        {"06 length past the end", Bytes({0x02, 0x01, 0x06, 0xFF, 'A'})},
        {"huge count, no entries", Bytes({0x04, 0xFF, 0xFF, 0xFF, 0x7F})},
    };
    for (const auto &c : cases) {
        TPoolQueues back;
        EXPECT_FALSE(DecodePool(WithGroup(6, c.Group), back)) << c.Name;
    }
}

// Zero, -1 (0xFF) and the most negative four-byte count all read as an empty kind without error,
// unlike a negative string length.
TEST(PoolFile, NegativeOrZeroCountReadsNoEntries)
{
    for (const QByteArray &count :
         {Bytes({0x02, 0x00}), Bytes({0x02, 0xFF}), Bytes({0x04, 0x00, 0x00, 0x00, 0x80})}) {
        TPoolQueues back;
        EXPECT_TRUE(DecodePool(WithGroup(9, count), back));
        EXPECT_EQ(TotalEntries(back), 0);
    }
}

// A path that cannot be opened gives false, not an empty pool.
TEST(PoolFile, MissingFileIsAReadError)
{
    TPoolQueues back;
    EXPECT_FALSE(ReadPoolFileInto(QStringLiteral("/nonexistent/Sudokus.sgp"), back));
}

TEST(PoolFile, NoPoolLargerThanAnyThePoolWritesIsRead)
{
    // A kind may hold PoolMaxEntriesPerKind entries, not one more; what came
    // before the refused count stays.
    const auto countOf = [](int n) {
        // Writes n in the four-byte 0x04 form whatever its size, so the count can reach
        // PoolMaxEntriesPerKind and one more.
        return Bytes({0x04, n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF, (n >> 24) & 0xFF});
    };
    QByteArray most = countOf(PoolMaxEntriesPerKind);
    for (int i = 0; i < PoolMaxEntriesPerKind; ++i)
        most += Bytes({0x06, 0x00});
    TPoolQueues back;
    // DecodePoolImage names the reason as a TPoolRead, where DecodePool only gives true or false.
    EXPECT_EQ(DecodePoolImage(WithGroup(3, most).toStdString(), back), TPoolRead::Ok);
    EXPECT_EQ(back[3].size(), std::size_t(PoolMaxEntriesPerKind));

    QByteArray image = Header() + Bytes({0x02, 0x01, 0x06, 0x01, 'Z'}) +
                       countOf(PoolMaxEntriesPerKind + 1) + Bytes({0x06, 0x00});
    back = {};
    EXPECT_EQ(DecodePoolImage(image.toStdString(), back), TPoolRead::TooManyEntries);
    EXPECT_EQ(back[0], std::vector<std::string>{"Z"});
    EXPECT_EQ(TotalEntries(back), 1);

    // A file above the limit is refused unread (a sparse file: no disk used).
    QTemporaryDir dir;
    const QString big = dir.filePath("big.sgp");
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(EncodePool(FullQueues(1)));
    // The file holds a valid image and is then extended past PoolFileMaxBytes, so the refusal can
    // only come from the size.
    ASSERT_TRUE(file.resize(qint64(PoolFileMaxBytes) + 1));
    file.close();
    back = {};
    EXPECT_EQ(ReadPoolFromFile(QFile::encodeName(big).toStdString(), back), TPoolRead::TooLarge);
    EXPECT_EQ(TotalEntries(back), 0);
    // The same limit holds for an image in memory.
    EXPECT_EQ(DecodePoolImage(std::string(PoolFileMaxBytes + 1, '\0'), back), TPoolRead::TooLarge);

    // Every refusal has its reason.
    EXPECT_TRUE(PoolReadProblem(TPoolRead::Ok).isEmpty());
    for (TPoolRead r : {TPoolRead::NotFound, TPoolRead::NotRegular, TPoolRead::TooLarge,
                        TPoolRead::TooManyEntries, TPoolRead::Damaged, TPoolRead::Failed})
        EXPECT_FALSE(PoolReadProblem(r).isEmpty());
    // The TooLarge message must state the limit in the form the test looks for.
    EXPECT_TRUE(PoolReadProblem(TPoolRead::TooLarge).contains(QStringLiteral("32 MiB")));
}

TEST(PoolFile, AFifoOrAFolderIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const std::string fifo = QFile::encodeName(dir.filePath("Sudokus.sgp")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The read runs on another thread with a five-second wait, so a read that blocks in open on
    // the FIFO fails the test instead of hanging it. Opening the FIFO read-write gives the blocked
    // reader a writer and lets it return.
    auto read = std::async(std::launch::async, [&] {
        TPoolQueues back;
        return ReadPoolFromFile(fifo, back);
    });
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the read waited for a writer on the FIFO";
        ::close(::open(fifo.c_str(), O_RDWR)); // sets it free
    }
    EXPECT_EQ(read.get(), TPoolRead::NotRegular);
    TPoolQueues back;
    EXPECT_EQ(ReadPoolFromFile(QFile::encodeName(dir.path()).toStdString(), back),
              TPoolRead::NotRegular);
    // An empty path counts as NotFound, not NotRegular, and ReadPoolFileInto of a null string
    // fails.
    EXPECT_EQ(ReadPoolFromFile("", back), TPoolRead::NotFound);
    EXPECT_FALSE(ReadPoolFileInto(QString(), back));
}

TEST(PoolFile, NamesThatAreNoUtf8AreReadByteForByte)
{
    QTemporaryDir dir;
    // 0xFF is not valid UTF-8, so the name is passed as raw bytes; std::ofstream creates the file
    // without any name conversion.
    const std::string name = QFile::encodeName(dir.path()).toStdString() + "/Vorrat-\xFF.sgp";
    TPoolQueues queues;
    queues[5] = {FakeText(1)};
    const QByteArray image = EncodePool(queues);
    std::ofstream(name, std::ios::binary).write(image.constData(), image.size());
    TPoolQueues back;
    EXPECT_EQ(ReadPoolFromFile(name, back), TPoolRead::Ok);
    EXPECT_EQ(back, queues);
    std::remove(name.c_str()); // Qt cannot name it to clean up
}
