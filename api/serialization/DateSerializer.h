#pragma once

#include "api/serialization/PrimitiveSerializer.h"

namespace brantel::api {

// Date as its text form yyyy-MM-dd; reads any ISO 8601 date or date-time text.
class DateSerializer final : public PrimitiveSerializer
{
public:
    static const DateSerializer &instance();

    std::string_view wireName() const override;
    std::vector<std::type_index> types() const override;
    boost::json::value serialize(const Registry &registry, const std::any &value,
                                 const FullType &type) const override;
    // A text with a zone gives the day of its UTC instant; one without, the day as written.
    std::any deserialize(const Registry &registry, const boost::json::value &json,
                         const FullType &type) const override;
};

} // namespace brantel::api
