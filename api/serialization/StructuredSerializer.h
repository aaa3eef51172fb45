#pragma once

#include "api/serialization/Serializer.h"

#include <boost/json/object.hpp>

#include <any>

namespace brantel::api {

class FullType;
class RecordEntries;
class Registry;

// A record's serializer. Writing appends the record's keys and values in declared order to a
// JSON object, which keeps that order; reading takes the entries in their order, the registry
// having found the object or the array of keys and values they come from.
class StructuredSerializer : public Serializer
{
public:
    Kind kind() const final { return Kind::Structured; }

    virtual void serialize(const Registry &registry, const std::any &value, const FullType &type,
                           boost::json::object &out) const = 0;
    virtual std::any deserialize(const Registry &registry, const RecordEntries &entries,
                                 const FullType &type) const = 0;
};

} // namespace brantel::api
