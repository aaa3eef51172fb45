#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace boost::json {
class object;
class value;
} // namespace boost::json

namespace brantel::api {

class FullType;
class Registry;
class RecordTextForm;

// What the shared record code does with one field's storage, whatever its type. A slot is the
// field's member of a record's data: std::optional<T>, or T itself for a required field. One
// table per slot type serves every field of that type.
struct FieldOps
{
    bool (*present)(const void *slot);
    bool (*equal)(const void *a, const void *b);
    // The field's contribution to the record hash, absent included.
    std::int64_t (*hash)(const void *slot);
    // Present slots only.
    void (*text)(RecordTextForm &form, std::string_view name, const void *slot);
    void (*write)(const Registry &registry, const void *slot, const FullType &type,
                  std::string_view key, boost::json::object &out);
    // Present slots only: the value's JSON text appended to out.
    void (*writeText)(const Registry &registry, const void *slot, const FullType &type,
                      std::string &out);
    // A non-null JSON value; failures name the field's full type.
    void (*read)(const Registry &registry, const boost::json::value &json, const FullType &type,
                 void *slot);
    // The slot's storage, for records that keep only their present slots: its size and
    // alignment, a slot without a value made in raw storage of that size, a move into such
    // storage, and its end.
    std::size_t size;
    std::size_t align;
    void (*construct)(void *to);
    void (*moveInto)(void *from, void *to);
    void (*destroy)(void *slot);
    // A slot without a value, standing for a field that a record does not keep.
    const void *absent;
};

// The slots of the scalar field types, shared by all records.
namespace fieldops {

extern const FieldOps optionalBool;
extern const FieldOps optionalInt;
extern const FieldOps optionalDouble;
extern const FieldOps optionalString;
extern const FieldOps requiredString;
extern const FieldOps optionalDateTime;
extern const FieldOps optionalDate;
extern const FieldOps optionalJson;

} // namespace fieldops

} // namespace brantel::api
