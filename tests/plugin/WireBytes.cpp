#include "WireBytes.h"

#include <bit>

namespace wire {

namespace {

void appendLittleEndian(Bytes &out, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void append(Bytes &out, const Bytes &more)
{
    // Room first: without it GCC 12 takes the insert into a one-byte vector for an overflow.
    out.reserve(out.size() + more.size());
    out.insert(out.end(), more.begin(), more.end());
}

} // namespace

Bytes null()
{
    return {0x00};
}

Bytes boolean(bool value)
{
    return {static_cast<std::uint8_t>(value ? 0x01 : 0x02)};
}

Bytes int64(std::int64_t value)
{
    Bytes out {0x03};
    appendLittleEndian(out, static_cast<std::uint64_t>(value), 8);
    return out;
}

Bytes float64(double value)
{
    Bytes out {0x04};
    appendLittleEndian(out, std::bit_cast<std::uint64_t>(value), 8);
    return out;
}

Bytes text(std::string_view value)
{
    Bytes out {0x05};
    appendLittleEndian(out, value.size(), 4);
    out.insert(out.end(), value.begin(), value.end());
    return out;
}

Bytes list(std::initializer_list<Bytes> elements)
{
    Bytes out {0x06};
    appendLittleEndian(out, elements.size(), 4);
    for (const auto &element : elements)
        append(out, element);
    return out;
}

Bytes map(std::initializer_list<std::pair<Bytes, Bytes>> entries)
{
    Bytes out {0x07};
    appendLittleEndian(out, entries.size(), 4);
    for (const auto &[key, value] : entries) {
        append(out, key);
        append(out, value);
    }
    return out;
}

Bytes methodCall(std::string_view name, const Bytes &arguments)
{
    Bytes out = text(name);
    append(out, arguments);
    return out;
}

Bytes success(const Bytes &value)
{
    Bytes out {0x00};
    append(out, value);
    return out;
}

} // namespace wire
