#pragma once

#include "api/serialization/Serializer.h"

#include <boost/json/value.hpp>

#include <any>

namespace brantel::api {

class FullType;
class Registry;

// Reads and writes one JSON value: scalars, wire enums, Date, date-times, collections.
class PrimitiveSerializer : public Serializer
{
public:
    Kind kind() const final { return Kind::Primitive; }

    virtual boost::json::value serialize(const Registry &registry, const std::any &value,
                                         const FullType &type) const = 0;
    virtual std::any deserialize(const Registry &registry, const boost::json::value &json,
                                 const FullType &type) const = 0;
};

} // namespace brantel::api
