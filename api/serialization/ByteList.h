#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brantel::api {

// Raw bytes; on the wire a base64 text (standard alphabet, with "=" padding).
class ByteList final
{
public:
    ByteList() = default;
    explicit ByteList(std::vector<std::uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {
    }

    // Strict: the length is a multiple of 4, padding only at the end, nothing outside the
    // alphabet, and no bits set in the unused part of the last character.
    static std::optional<ByteList> fromBase64(std::string_view text);
    std::string toBase64() const;

    const std::vector<std::uint8_t> &bytes() const { return m_bytes; }

    friend bool operator==(const ByteList &a, const ByteList &b) = default;

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace brantel::api
