#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <typeindex>

namespace brantel::api {

class Serializer;

struct EnumMember
{
    std::string_view name;
    std::int64_t wire;
};

// A wire enum described by its member table; its serializer is shared code. A member travels as
// its integer, which is also the C++ enumerator's value. Reading takes the integer, else a text
// as the member's name; anything unknown gives the last member.
class WireEnum final
{
public:
    // The member's integer of a value held in a std::any, or nothing for another value.
    using WireOf = std::optional<std::int64_t> (*)(const std::any &value);
    using FromWire = std::any (*)(std::int64_t wire);

    WireEnum(std::string_view wireName, std::type_index type, std::span<const EnumMember> members,
             WireOf wireOf, FromWire fromWire);
    ~WireEnum();
    WireEnum(const WireEnum &) = delete;
    WireEnum &operator=(const WireEnum &) = delete;

    const Serializer &serializer() const { return *m_serializer; }

private:
    std::unique_ptr<const Serializer> m_serializer;
};

} // namespace brantel::api
