#include "host/ByteReader.h"

namespace portal_client::host {

ByteReader::ByteReader(std::span<const std::uint8_t> bytes)
    : m_bytes(bytes)
{
}

std::optional<std::uint8_t> ByteReader::readByte()
{
    if (atEnd())
        return std::nullopt;
    return m_bytes[m_position++];
}

std::optional<std::uint32_t> ByteReader::readUint32()
{
    const auto value = readLittleEndian(4);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::uint64_t> ByteReader::readUint64()
{
    return readLittleEndian(8);
}

std::optional<std::span<const std::uint8_t>> ByteReader::readBytes(std::size_t count)
{
    if (count > remaining())
        return std::nullopt;
    const auto bytes = m_bytes.subspan(m_position, count);
    m_position += count;
    return bytes;
}

std::size_t ByteReader::remaining() const
{
    return m_bytes.size() - m_position;
}

bool ByteReader::atEnd() const
{
    return remaining() == 0;
}

std::optional<std::uint64_t> ByteReader::readLittleEndian(std::size_t width)
{
    const auto bytes = readBytes(width);
    if (!bytes)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= std::uint64_t {(*bytes)[i]} << (8 * i);
    return value;
}

} // namespace portal_client::host
