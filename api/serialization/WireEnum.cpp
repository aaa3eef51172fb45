/*
 * Serves wire enums through one serializer class, driven by a member table and two function
 * pointers that convert between the enum in a std::any and its integer. Writing is strict and
 * throws for a value that is no member, while reading is lenient and falls back to the last
 * member. WireEnum creates the serializer and owns it.
 */
#include "api/serialization/WireEnum.h"

#include "api/serialization/JsonText.h"
#include "api/serialization/PrimitiveSerializer.h"
#include "api/serialization/TypeError.h"

#include <string>

namespace brantel::api {

namespace {

class EnumSerializer final : public PrimitiveSerializer
{
public:
    EnumSerializer(std::string_view wireName, std::type_index type,
                   std::span<const EnumMember> members, WireEnum::WireOf wireOf,
                   WireEnum::FromWire fromWire)
        : m_wireName(wireName)
        , m_type(type)
        , m_members(members)
        , m_wireOf(wireOf)
        , m_fromWire(fromWire)
    {
    }

    std::string_view wireName() const override { return m_wireName; }
    std::vector<std::type_index> types() const override { return {m_type}; }

    boost::json::value serialize(const Registry &, const std::any &value,
                                 const FullType &) const override
    {
        const std::optional<std::int64_t> wire = m_wireOf(value);
        if (!wire)
            throw TypeError("Expected a member of " + std::string(m_wireName));
        return *wire;
    }

    // Makes the same membership check as serialize, so both ways of writing refuse the same
    // values.
    bool writeText(const Registry &, const std::any &value, const FullType &,
                   std::string &out) const override
    {
        const std::optional<std::int64_t> wire = m_wireOf(value);
        if (!wire)
            throw TypeError("Expected a member of " + std::string(m_wireName));
        jsontext::appendInt(out, *wire);
        return true;
    }

    std::any deserialize(const Registry &, const boost::json::value &json,
                         const FullType &) const override
    {
        // Stays empty for an unknown integer and for other JSON kinds, so the name search below
        // then normally finds nothing.
        std::string_view name;
        // A uint64 or a real such as 2.0 is not compared with the wire integers and ends at the
        // fallback.
        if (json.is_int64()) {
            for (const EnumMember &member : m_members) {
                if (member.wire == json.get_int64())
                    return m_fromWire(member.wire);
            }
        } else if (json.is_string()) {
            name = json.get_string();
        }
        for (const EnumMember &member : m_members) {
            if (member.name == name)
                return m_fromWire(member.wire);
        }
        // Table order is therefore part of the behavior: with members 0, 1 and 2, the integer 7
        // reads as 2. The table must not be empty, as back() on an empty span is undefined.
        return m_fromWire(m_members.back().wire);
    }

private:
    // The name and the member table are views, so what they point to must outlive this serializer.
    std::string_view m_wireName;
    std::type_index m_type;
    std::span<const EnumMember> m_members;
    WireEnum::WireOf m_wireOf;
    WireEnum::FromWire m_fromWire;
};

} // namespace

WireEnum::WireEnum(std::string_view wireName, std::type_index type,
                   std::span<const EnumMember> members, WireOf wireOf, FromWire fromWire)
    : m_serializer(std::make_unique<EnumSerializer>(wireName, type, members, wireOf, fromWire))
{
}

// Defined here because the header only declares Serializer, and unique_ptr needs the complete type
// to delete it.
WireEnum::~WireEnum() = default;

} // namespace brantel::api
