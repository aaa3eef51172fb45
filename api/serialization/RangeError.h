#pragma once

#include "api/serialization/SerializationError.h"

namespace brantel::api {

// An index past the end: the last key of a record's array that has no value after it.
class RangeError : public SerializationError
{
public:
    using SerializationError::SerializationError;
};

} // namespace brantel::api
