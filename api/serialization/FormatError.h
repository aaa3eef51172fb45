#pragma once

#include "api/serialization/SerializationError.h"

namespace brantel::api {

// A text that does not parse (a date-time, a JSON document); never wrapped by the registry.
class FormatError : public SerializationError
{
public:
    using SerializationError::SerializationError;
};

} // namespace brantel::api
