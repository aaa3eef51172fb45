/*
 * Composes the messages of the two errors raised when a record cannot be built.
 */
#include "api/serialization/MissingFieldError.h"
#include "api/serialization/NestedBuildError.h"

namespace brantel::api {

namespace {

std::string quoted(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

} // namespace

// For class Act and field name the text reads: Tried to construct class "Act" with null for
// non-nullable field "name".
MissingFieldError::MissingFieldError(std::string_view wireName, std::string_view field)
    : SerializationError("Tried to construct class " + quoted(wireName)
                         + " with null for non-nullable field " + quoted(field) + ".")
{
}

// The cause is added unquoted at the end, so errors from nested builders chain up with the
// outermost class first.
NestedBuildError::NestedBuildError(std::string_view wireName, std::string_view field,
                                   std::string_view cause)
    : SerializationError("Tried to build class " + quoted(wireName)
                         + " but nested builder for field " + quoted(field)
                         + " threw: " + std::string(cause))
{
}

} // namespace brantel::api
