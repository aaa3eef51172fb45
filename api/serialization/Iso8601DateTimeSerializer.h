#pragma once

#include "api/serialization/PrimitiveSerializer.h"

namespace brantel::api {

// Date-times as ISO 8601 text of a UTC value: 2024-01-31T21:00:00.000Z, with three more digits
// only when there are microseconds. Takes the place of the base set's "DateTime".
class Iso8601DateTimeSerializer final : public PrimitiveSerializer
{
public:
    static const Iso8601DateTimeSerializer &instance();

    std::string_view wireName() const override;
    std::vector<std::type_index> types() const override;
    // ArgumentError "dateTime" for a value not marked UTC.
    bool writeText(const Registry &registry, const std::any &value, const FullType &type,
                   std::string &out) const override;
    boost::json::value serialize(const Registry &registry, const std::any &value,
                                 const FullType &type) const override;
    // Text without a zone is local wall-clock time; the result is UTC.
    std::any deserialize(const Registry &registry, const boost::json::value &json,
                         const FullType &type) const override;
};

} // namespace brantel::api
