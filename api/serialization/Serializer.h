#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

namespace brantel::api {

// One entry of the registry, found by its wire name and by each of its types.
class Serializer
{
public:
    enum class Kind { Primitive, Structured };

    virtual ~Serializer() = default;

    virtual Kind kind() const = 0;
    virtual std::string_view wireName() const = 0;
    virtual std::vector<std::type_index> types() const = 0;
};

} // namespace brantel::api
