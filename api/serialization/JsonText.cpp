#include "api/serialization/JsonText.h"

#include <boost/json/serializer.hpp>
#include <boost/json/value.hpp>

#include <array>
#include <charconv>
#include <cstddef>

namespace brantel::api::jsontext {

namespace {

// What follows a backslash for each byte below 0x80, or 0 when the byte goes as it is; 'u'
// writes the \u00XX form.
constexpr char escapeOf(unsigned char byte)
{
    switch (byte) {
    case '"':
        return '"';
    case '\\':
        return '\\';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return byte < 0x20 ? 'u' : 0;
    }
}

// escapeOf for every byte, looked up once a byte rather than worked out.
constexpr auto escapes = [] {
    std::array<char, 256> table {};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = escapeOf(static_cast<unsigned char>(byte));
    return table;
}();

} // namespace

void appendString(std::string &out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char escape = escapes[static_cast<unsigned char>(text[i])];
        if (!escape)
            continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        out += '\\';
        out += escape;
        if (escape == 'u') {
            const auto byte = static_cast<unsigned char>(text[i]);
            out += "00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

void appendInt(std::string &out, std::int64_t value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void appendBool(std::string &out, bool value)
{
    out += value ? "true" : "false";
}

void appendValue(std::string &out, const boost::json::value &value)
{
    // One serializer a thread: its buffers are reused from call to call.
    thread_local boost::json::serializer serializer;
    serializer.reset(&value);
    char buffer[256];
    while (!serializer.done())
        out += serializer.read(buffer, sizeof buffer);
}

} // namespace brantel::api::jsontext
