#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace portal_client::host {

// Bounds-checked reading of little-endian wire data; a read past the end yields nothing and
// leaves the position unchanged.
class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes);

    std::optional<std::uint8_t> readByte();
    std::optional<std::uint32_t> readUint32();
    std::optional<std::uint64_t> readUint64();
    std::optional<std::span<const std::uint8_t>> readBytes(std::size_t count);

    std::size_t remaining() const;
    bool atEnd() const;

private:
    std::optional<std::uint64_t> readLittleEndian(std::size_t width);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

} // namespace portal_client::host
