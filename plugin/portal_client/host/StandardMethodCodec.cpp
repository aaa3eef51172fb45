#include "host/StandardMethodCodec.h"

#include "host/ByteReader.h"

#include <bit>
#include <type_traits>

namespace portal_client::host {

namespace {

enum Tag : std::uint8_t {
    TagNull = 0,
    TagTrue = 1,
    TagFalse = 2,
    TagInt64 = 3,
    TagDouble = 4,
    TagText = 5,
    TagList = 6,
    TagMap = 7,
};

constexpr std::uint8_t SuccessEnvelope = 0;

// Deeper nesting is refused rather than followed, so hostile input cannot exhaust the stack.
constexpr int MaxNesting = 64;

std::optional<EncodableValue> readValue(ByteReader &reader, int depth);

std::optional<std::string> readText(ByteReader &reader)
{
    const auto size = reader.readUint32();
    if (!size)
        return std::nullopt;
    const auto bytes = reader.readBytes(*size);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Every element takes at least one byte, so a count beyond the remaining bytes is a lie that
// would otherwise only be found after a long loop.
std::optional<std::uint32_t> readCount(ByteReader &reader, std::size_t bytesPerElement)
{
    const auto count = reader.readUint32();
    if (!count || *count > reader.remaining() / bytesPerElement)
        return std::nullopt;
    return count;
}

std::optional<EncodableValue> readList(ByteReader &reader, int depth)
{
    const auto count = readCount(reader, 1);
    if (!count)
        return std::nullopt;
    EncodableList list;
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto element = readValue(reader, depth + 1);
        if (!element)
            return std::nullopt;
        list.push_back(std::move(*element));
    }
    return EncodableValue(std::move(list));
}

std::optional<EncodableValue> readMap(ByteReader &reader, int depth)
{
    const auto count = readCount(reader, 2);
    if (!count)
        return std::nullopt;
    EncodableMap map;
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto key = readValue(reader, depth + 1);
        if (!key)
            return std::nullopt;
        auto value = readValue(reader, depth + 1);
        if (!value)
            return std::nullopt;
        map.push_back({std::move(*key), std::move(*value)});
    }
    return EncodableValue(std::move(map));
}

std::optional<EncodableValue> readValue(ByteReader &reader, int depth)
{
    if (depth > MaxNesting)
        return std::nullopt;
    const auto tag = reader.readByte();
    if (!tag)
        return std::nullopt;
    switch (*tag) {
    case TagNull:
        return EncodableValue();
    case TagTrue:
        return EncodableValue(true);
    case TagFalse:
        return EncodableValue(false);
    case TagInt64: {
        const auto bits = reader.readUint64();
        if (!bits)
            return std::nullopt;
        return EncodableValue(static_cast<std::int64_t>(*bits));
    }
    case TagDouble: {
        const auto bits = reader.readUint64();
        if (!bits)
            return std::nullopt;
        return EncodableValue(std::bit_cast<double>(*bits));
    }
    case TagText: {
        auto text = readText(reader);
        if (!text)
            return std::nullopt;
        return EncodableValue(std::move(*text));
    }
    case TagList:
        return readList(reader, depth);
    case TagMap:
        return readMap(reader, depth);
    default:
        return std::nullopt;
    }
}

void writeLittleEndian(std::vector<std::uint8_t> &out, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void writeValue(std::vector<std::uint8_t> &out, const EncodableValue &value)
{
    std::visit(
        [&out](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out.push_back(TagNull);
            } else if constexpr (std::is_same_v<T, bool>) {
                out.push_back(v ? TagTrue : TagFalse);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                out.push_back(TagInt64);
                writeLittleEndian(out, static_cast<std::uint64_t>(v), 8);
            } else if constexpr (std::is_same_v<T, double>) {
                out.push_back(TagDouble);
                writeLittleEndian(out, std::bit_cast<std::uint64_t>(v), 8);
            } else if constexpr (std::is_same_v<T, std::string>) {
                out.push_back(TagText);
                writeLittleEndian(out, v.size(), 4);
                out.insert(out.end(), v.begin(), v.end());
            } else if constexpr (std::is_same_v<T, EncodableList>) {
                out.push_back(TagList);
                writeLittleEndian(out, v.size(), 4);
                for (const auto &element : v)
                    writeValue(out, element);
            } else {
                static_assert(std::is_same_v<T, EncodableMap>);
                out.push_back(TagMap);
                writeLittleEndian(out, v.size(), 4);
                for (const auto &entry : v) {
                    writeValue(out, entry.key);
                    writeValue(out, entry.value);
                }
            }
        },
        value.variant());
}

} // namespace

const StandardMethodCodec &StandardMethodCodec::instance()
{
    static const StandardMethodCodec codec;
    return codec;
}

std::optional<MethodCall>
StandardMethodCodec::decodeMethodCall(std::span<const std::uint8_t> message) const
{
    ByteReader reader(message);
    if (reader.readByte() != TagText)
        return std::nullopt;
    auto name = readText(reader);
    if (!name)
        return std::nullopt;
    auto arguments = readValue(reader, 0);
    if (!arguments || !reader.atEnd())
        return std::nullopt;
    return MethodCall(std::move(*name), std::move(*arguments));
}

std::vector<std::uint8_t>
StandardMethodCodec::encodeSuccessEnvelope(const EncodableValue &value) const
{
    std::vector<std::uint8_t> out {SuccessEnvelope};
    writeValue(out, value);
    return out;
}

} // namespace portal_client::host
