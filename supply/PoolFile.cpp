// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the tagged values of the pool file.
#include "PoolFile.h"

#include "FileAccess.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace
{

// Each value in the image starts with one of these tag bytes. The reader takes exactly these tags
// and fails on any other; tagWString is read but never written.
enum TTag : std::uint8_t {
    tagInt8 = 0x02,
    tagInt16 = 0x03,
    tagInt32 = 0x04,
    tagString = 0x06,
    tagLString = 0x0C,
    tagWString = 0x12,
    tagUtf8String = 0x14,
};

// Picks the smallest of three widths that holds the value, with the low byte first. For example,
// 300 lies outside -128..127 but inside int16, so it is written as 0x03, 0x2C, 0x01.
void PutInteger(QByteArray &out, std::int32_t value)
{
    if (value >= -128 && value <= 127) {
        out.append(char(tagInt8));
        out.append(char(std::int8_t(value)));
    } else if (value >= -32768 && value <= 32767) {
        out.append(char(tagInt16));
        // Casting through int16 and then uint16 keeps the two's-complement bits, so -200 becomes
        // 0xFF38 and is written as 0x38, 0xFF.
        const auto v = std::uint16_t(std::int16_t(value));
        out.append(char(v & 0xFF));
        out.append(char(v >> 8));
    } else {
        out.append(char(tagInt32));
        const auto v = std::uint32_t(value);
        for (int shift = 0; shift < 32; shift += 8)
            out.append(char((v >> shift) & 0xFF));
    }
}

void PutLength(QByteArray &out, std::uint32_t length)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((length >> shift) & 0xFF));
}

// Chooses the form by content. Any byte of 0x80 or above forces UTF-8 with a four-byte length.
// Plain ASCII of up to 255 bytes gets a one-byte length, and longer ASCII gets a four-byte length.
void PutString(QByteArray &out, const std::string &text)
{
    bool plain = true;
    for (unsigned char c : text)
        if (c >= 0x80)
            plain = false;
    if (!plain) {
        // 8-bit text (Latin-1) goes out as UTF-8.
        const QByteArray utf8 = QString::fromLatin1(text.data(), qsizetype(text.size())).toUtf8();
        out.append(char(tagUtf8String));
        PutLength(out, std::uint32_t(utf8.size()));
        out.append(utf8);
    } else if (text.size() <= 255) {
        out.append(char(tagString));
        out.append(char(std::uint8_t(text.size())));
        out.append(text.data(), qsizetype(text.size()));
    } else {
        out.append(char(tagLString));
        PutLength(out, std::uint32_t(text.size()));
        out.append(text.data(), qsizetype(text.size()));
    }
}

std::string ToLatin1(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Reader of tagged values from a file image in memory. Every read checks
// the bytes that remain before it reads or allocates anything.
class TPoolReader
{
  public:
    // Holds only a view, so the image must outlive the reader. Each successful read shortens FRest
    // from the front.
    explicit TPoolReader(std::string_view image) : FRest(image) {}

    // The tag picks the width, and the cast through the signed type of that width brings negatives
    // back. For example, tagInt8 followed by 0xFF gives -1, and tagInt16 followed by 0x38, 0xFF
    // gives -200.
    bool ReadInteger(std::int32_t &value)
    {
        std::uint8_t tag = 0;
        if (!ReadByte(tag))
            return false;
        std::uint32_t v = 0;
        switch (tag) {
        case tagInt8:
            if (!ReadLittleEndian(1, v))
                return false;
            value = std::int8_t(std::uint8_t(v));
            return true;
        case tagInt16:
            if (!ReadLittleEndian(2, v))
                return false;
            value = std::int16_t(std::uint16_t(v));
            return true;
        case tagInt32:
            if (!ReadLittleEndian(4, v))
                return false;
            value = std::int32_t(v);
            return true;
        default:
            return false;
        }
    }

    // After a failure some bytes may already be consumed. Callers treat any false as a damaged
    // image and stop reading.
    bool ReadString(std::string &text)
    {
        std::uint8_t tag = 0;
        if (!ReadByte(tag))
            return false;
        std::uint32_t length = 0;
        std::string_view raw;
        switch (tag) {
        case tagString:
            if (!ReadLittleEndian(1, length) || !ReadBytes(length, raw))
                return false;
            text.assign(raw);
            return true;
        case tagLString:
            if (!ReadLittleEndian(4, length) || !ReadBytes(length, raw))
                return false;
            text.assign(raw);
            return true;
        case tagUtf8String:
            if (!ReadLittleEndian(4, length) || !ReadBytes(length, raw))
                return false;
            // Converted back to single bytes, so text that PutString wrote from Latin-1 comes back
            // as the same bytes.
            text = ToLatin1(QString::fromUtf8(raw.data(), qsizetype(raw.size())));
            return true;
        case tagWString: {
            // The length counts UTF-16 units. The doubling is done in 64 bits, so a length of
            // 0xFFFFFFFF cannot wrap around before it is checked against the bytes that remain.
            if (!ReadLittleEndian(4, length) || !ReadBytes(std::uint64_t(length) * 2, raw))
                return false;
            auto toUtf16 = QStringDecoder(QStringDecoder::Utf16LE);
            text = ToLatin1(toUtf16(QByteArrayView(raw.data(), qsizetype(raw.size()))));
            return true;
        }
        default:
            return false;
        }
    }

  private:
    bool ReadByte(std::uint8_t &b)
    {
        if (FRest.empty())
            return false;
        b = std::uint8_t(FRest.front());
        FRest.remove_prefix(1);
        return true;
    }

    // Count is 1, 2 or 4 here, so the value fits in 32 bits. Nothing is consumed when too few
    // bytes remain.
    bool ReadLittleEndian(int count, std::uint32_t &value)
    {
        if (FRest.size() < std::size_t(count))
            return false;
        value = 0;
        for (int i = 0; i < count; ++i)
            value |= std::uint32_t(std::uint8_t(FRest[std::size_t(i)])) << (8 * i);
        FRest.remove_prefix(std::size_t(count));
        return true;
    }

    // The check comes before substr, so a huge length from a damaged file is refused without any
    // copy or allocation.
    bool ReadBytes(std::uint64_t count, std::string_view &out)
    {
        if (count > FRest.size())
            return false;
        out = FRest.substr(0, std::size_t(count));
        FRest.remove_prefix(std::size_t(count));
        return true;
    }

    std::string_view FRest;
};

// Failed and NoPermission both end up as the general TPoolRead::Failed.
TPoolRead FromFileRead(TFileRead result)
{
    switch (result) {
    case TFileRead::Ok:
        return TPoolRead::Ok;
    case TFileRead::NotFound:
        return TPoolRead::NotFound;
    case TFileRead::NotRegular:
        return TPoolRead::NotRegular;
    case TFileRead::TooLarge:
        return TPoolRead::TooLarge;
    case TFileRead::Failed:
    case TFileRead::NoPermission:
        break;
    }
    return TPoolRead::Failed;
}

} // namespace

// The image is the magic string and the version, then for each queue in order its count and that
// many strings. DecodePoolImage walks the queues in the same order.
QByteArray EncodePool(const TPoolQueues &queues)
{
    QByteArray out;
    PutString(out, PoolMagic);
    PutInteger(out, PoolFileVersion);
    for (const auto &queue : queues) {
        PutInteger(out, std::int32_t(queue.size()));
        for (const auto &entry : queue)
            PutString(out, entry);
    }
    return out;
}

QString PoolReadProblem(TPoolRead result)
{
    switch (result) {
    case TPoolRead::Ok:
        return {};
    case TPoolRead::NotFound:
        return QStringLiteral("Die Vorratsdatei gibt es nicht.");
    case TPoolRead::NotRegular:
        return QStringLiteral("Das ist keine gewöhnliche Datei.");
    case TPoolRead::TooLarge:
        return QStringLiteral("Die Datei ist größer als jeder Sudoku-Vorrat (höchstens %1 MiB).")
            .arg(PoolFileMaxBytes / (1024 * 1024));
    case TPoolRead::TooManyEntries:
        return QStringLiteral(
                   "Die Datei hat mehr Sudokus einer Art, als ein Vorrat je hält (höchstens %1).")
            .arg(PoolMaxEntriesPerKind);
    case TPoolRead::Damaged:
        return QStringLiteral(
            "Die Datei ist beschädigt: sie konnte nicht bis zum Ende gelesen werden.");
    case TPoolRead::Failed:
        break;
    }
    return QStringLiteral("Die Datei kann nicht gelesen werden.");
}

TPoolRead DecodePoolImage(std::string_view image, TPoolQueues &queues)
{
    if (image.size() > PoolFileMaxBytes)
        return TPoolRead::TooLarge;
    TPoolReader reader(image);
    std::string magic;
    std::int32_t version = 0;
    if (!reader.ReadString(magic) || !reader.ReadInteger(version))
        return TPoolRead::Damaged;
    // A file with another magic or a newer version reports Ok and leaves the queues as they were;
    // older versions go on to be read.
    if (magic != PoolMagic || version > PoolFileVersion)
        return TPoolRead::Ok; // a foreign file: counts as read, nothing taken from it
    for (auto &queue : queues) {
        std::int32_t count = 0;
        if (!reader.ReadInteger(count))
            return TPoolRead::Damaged;
        // A negative count skips the loop below, so that queue receives nothing.
        if (count > PoolMaxEntriesPerKind)
            return TPoolRead::TooManyEntries;
        // No reserve(count): the count is not trusted, every entry is read.
        for (std::int32_t i = 0; i < count; ++i) {
            std::string entry;
            if (!reader.ReadString(entry))
                return TPoolRead::Damaged;
            // Entries are appended, so entries already in a queue stay. A damaged file can leave
            // earlier queues filled and the current one partly filled before Damaged is returned.
            queue.push_back(std::move(entry));
        }
    }
    return TPoolRead::Ok;
}

// Reads at most PoolFileMaxBytes + 1 bytes, in pieces of up to 64 KiB, so an oversized device
// gives an image that DecodePoolImage rejects as TooLarge.
bool DecodePool(QIODevice &device, TPoolQueues &queues)
{
    // In pieces, so that nothing is allocated for bytes the device lacks.
    QByteArray bytes;
    constexpr qint64 piece = 64 * 1024;
    // Stops after one byte over the limit, or when a read returns nothing, which happens at the
    // end of the data and on an error.
    while (qint64(bytes.size()) <= qint64(PoolFileMaxBytes)) {
        const QByteArray part =
            device.read(std::min(piece, qint64(PoolFileMaxBytes) + 1 - qint64(bytes.size())));
        if (part.isEmpty())
            break;
        bytes += part;
    }
    return DecodePool(bytes, queues);
}

// Every result other than Ok, including TooLarge and TooManyEntries, becomes a plain false.
bool DecodePool(const QByteArray &bytes, TPoolQueues &queues)
{
    return DecodePoolImage(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                           queues) == TPoolRead::Ok;
}

TPoolRead ReadPoolFromFile(const std::string &fileName, TPoolQueues &queues)
{
    std::string image;
    const TFileRead read = ReadRegularFile(fileName, PoolFileMaxBytes, image);
    if (read != TFileRead::Ok)
        return FromFileRead(read);
    return DecodePoolImage(image, queues);
}

bool ReadPoolFileInto(const QString &fileName, TPoolQueues &queues)
{
    // encodeName gives the name in the byte form that the file system uses.
    return ReadPoolFromFile(QFile::encodeName(fileName).toStdString(), queues) == TPoolRead::Ok;
}

// Writes the whole image to a temporary file and returns that file's name; placing the file is
// left to the caller. A failed write throws EPoolWrite.
std::string WritePoolTemporary(const QString &fileName, const TPoolQueues &queues)
{
    const QByteArray image = EncodePool(queues);
    std::string temp;
    if (!WriteTemporaryFor(QFile::encodeName(fileName).toStdString(),
                           std::string_view(image.constData(), std::size_t(image.size())), temp))
        throw EPoolWrite("Die Sudoku-Vorratsdatei \"" + fileName.toStdString() +
                         "\" konnte nicht vollständig geschrieben werden.");
    return temp;
}

void WritePoolFile(const QString &fileName, const TPoolQueues &queues)
{
    const std::string temp = WritePoolTemporary(fileName, queues);
    const std::string target = QFile::encodeName(fileName).toStdString();
    // On failure the temporary file is removed before the throw, so only the old pool file stays
    // under the name.
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        throw EPoolWrite("Die Sudoku-Vorratsdatei \"" + fileName.toStdString() +
                         "\" konnte nicht angelegt werden.");
    }
}
