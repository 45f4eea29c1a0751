// Reading and writing the tagged values of the pool file.
#include "PoolFile.h"

#include <QBuffer>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>

namespace
{

enum TTag : std::uint8_t {
    tagInt8 = 0x02,
    tagInt16 = 0x03,
    tagInt32 = 0x04,
    tagString = 0x06,
    tagLString = 0x0C,
    tagWString = 0x12,
    tagUtf8String = 0x14,
};

void PutInteger(QByteArray &out, std::int32_t value)
{
    if (value >= -128 && value <= 127) {
        out.append(char(tagInt8));
        out.append(char(std::int8_t(value)));
    } else if (value >= -32768 && value <= 32767) {
        out.append(char(tagInt16));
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

// Sequential reader of tagged values. Every read checks the bytes that remain
// before it reads or allocates anything.
class TPoolReader
{
  public:
    explicit TPoolReader(QIODevice &device) : FDevice(device) {}

    bool ReadInteger(std::int32_t &value)
    {
        std::uint8_t tag = 0;
        if (!ReadByte(tag))
            return false;
        switch (tag) {
        case tagInt8: {
            std::uint8_t b = 0;
            if (!ReadByte(b))
                return false;
            value = std::int8_t(b);
            return true;
        }
        case tagInt16: {
            std::uint32_t v = 0;
            if (!ReadLittleEndian(2, v))
                return false;
            value = std::int16_t(std::uint16_t(v));
            return true;
        }
        case tagInt32: {
            std::uint32_t v = 0;
            if (!ReadLittleEndian(4, v))
                return false;
            value = std::int32_t(v);
            return true;
        }
        default:
            return false;
        }
    }

    bool ReadString(std::string &text)
    {
        std::uint8_t tag = 0;
        if (!ReadByte(tag))
            return false;
        std::uint32_t length = 0;
        switch (tag) {
        case tagString: {
            std::uint8_t b = 0;
            if (!ReadByte(b))
                return false;
            return ReadBytes(b, text);
        }
        case tagLString:
            return ReadLittleEndian(4, length) && ReadBytes(length, text);
        case tagUtf8String: {
            std::string utf8;
            if (!ReadLittleEndian(4, length) || !ReadBytes(length, utf8))
                return false;
            text = ToLatin1(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
            return true;
        }
        case tagWString: {
            std::string raw;
            if (!ReadLittleEndian(4, length) || !ReadBytes(std::uint64_t(length) * 2, raw))
                return false;
            auto toUtf16 = QStringDecoder(QStringDecoder::Utf16LE);
            const QString decoded = toUtf16(QByteArrayView(raw.data(), qsizetype(raw.size())));
            text = ToLatin1(decoded);
            return true;
        }
        default:
            return false;
        }
    }

  private:
    std::int64_t Remaining() const
    {
        if (FDevice.isSequential())
            return FDevice.bytesAvailable();
        return FDevice.size() - FDevice.pos();
    }

    bool ReadByte(std::uint8_t &b)
    {
        char c = 0;
        if (!FDevice.getChar(&c))
            return false;
        b = std::uint8_t(c);
        return true;
    }

    bool ReadLittleEndian(int count, std::uint32_t &value)
    {
        value = 0;
        for (int i = 0; i < count; ++i) {
            std::uint8_t b = 0;
            if (!ReadByte(b))
                return false;
            value |= std::uint32_t(b) << (8 * i);
        }
        return true;
    }

    bool ReadBytes(std::uint64_t count, std::string &out)
    {
        if (count > std::uint64_t(std::max<std::int64_t>(Remaining(), 0)))
            return false;
        out.resize(std::size_t(count));
        if (count == 0)
            return true;
        return FDevice.read(out.data(), qint64(count)) == qint64(count);
    }

    QIODevice &FDevice;
};

} // namespace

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

bool DecodePool(QIODevice &device, TPoolQueues &queues)
{
    TPoolReader reader(device);
    std::string magic;
    std::int32_t version = 0;
    if (!reader.ReadString(magic) || !reader.ReadInteger(version))
        return false;
    if (magic != PoolMagic || version > PoolFileVersion)
        return true; // a foreign file: counts as read, nothing taken from it
    for (auto &queue : queues) {
        std::int32_t count = 0;
        if (!reader.ReadInteger(count))
            return false;
        // No reserve(count): the count is not trusted, every entry is read.
        for (std::int32_t i = 0; i < count; ++i) {
            std::string entry;
            if (!reader.ReadString(entry))
                return false;
            queue.push_back(std::move(entry));
        }
    }
    return true;
}

bool DecodePool(const QByteArray &bytes, TPoolQueues &queues)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    return DecodePool(buffer, queues);
}

bool ReadPoolFileInto(const QString &fileName, TPoolQueues &queues)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return DecodePool(file, queues);
}

void WritePoolFile(const QString &fileName, const TPoolQueues &queues)
{
    const QByteArray image = EncodePool(queues);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EPoolWrite("Die Sudoku-Vorratsdatei \"" + fileName.toStdString() +
                         "\" konnte nicht angelegt werden.");
    // In pieces, so that a full disk shows at the piece it happens in.
    constexpr qsizetype piece = 64 * 1024;
    bool written = true;
    for (qsizetype at = 0; written && at < image.size(); at += piece) {
        const qsizetype length = std::min(piece, image.size() - at);
        written = file.write(image.constData() + at, length) == length;
    }
    // No fsync: it would hold the pool lock for as long as the disk takes,
    // and a file cut short by a crash is caught by the backup anyway.
    written = written && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        throw EPoolWrite("Die Sudoku-Vorratsdatei \"" + fileName.toStdString() +
                         "\" konnte nicht vollständig geschrieben werden.");
}
