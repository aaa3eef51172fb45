#pragma once

#include <any>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace brantel::api {

class FullType;
class Registry;

// One entry of the registry, found by its wire name and by each of its types.
class Serializer
{
public:
    enum class Kind { Primitive, Structured };

    virtual ~Serializer() = default;

    virtual Kind kind() const = 0;
    virtual std::string_view wireName() const = 0;
    virtual std::vector<std::type_index> types() const = 0;

    // Appends the value's JSON text, as serializing its JSON value would write it; false when
    // this serializer has no text form of its own and the registry goes through the value.
    virtual bool writeText(const Registry &registry, const std::any &value, const FullType &type,
                           std::string &out) const
    {
        (void)registry, (void)value, (void)type, (void)out;
        return false;
    }
};

} // namespace brantel::api
