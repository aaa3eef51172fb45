/*
 * Converts between bytes and base64 text, three bytes to four characters, through a 24-bit group.
 * Decoding refuses text that encoding could not have produced, so each byte list has exactly one
 * accepted text.
 */
#include "api/serialization/ByteList.h"

#include <algorithm>

namespace brantel::api {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a character, or -1 for one outside the alphabet, which includes "=".
int sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::optional<ByteList> ByteList::fromBase64(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Padding counts as zero bits in the last group only; an "=" anywhere else reaches
            // sextet and is refused.
            const bool padded = last && j >= 4 - padding;
            const int value = padded ? 0 : sextet(text[i + j]);
            if (value < 0)
                return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        const std::size_t count = last ? 3 - padding : 3;
        // Bits that belong to no byte must be zero: "QQ==" gives the group 0x410000 and the byte
        // 0x41, while "QR==" gives 0x411000 and is refused.
        if (last && ((padding == 1 && (group & 0xff)) || (padding == 2 && (group & 0xffff))))
            return std::nullopt;
        for (std::size_t j = 0; j < count; ++j)
            bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * j)));
    }
    return ByteList(std::move(bytes));
}

std::string ByteList::toBase64() const
{
    std::string text;
    text.reserve((m_bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < m_bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, m_bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = (group << 8) | (j < count ? m_bytes[i + j] : 0u);
        // A group of count bytes fills count + 1 characters, so one leftover byte gives two
        // characters and "==".
        for (std::size_t j = 0; j < 4; ++j)
            text += j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 0x3f] : '=';
    }
    return text;
}

} // namespace brantel::api
