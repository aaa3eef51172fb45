#pragma once

#include "api/serialization/SerializationError.h"

namespace brantel::api {

// A read failure, wrapped with the full type that was being read.
class DeserializationError : public SerializationError
{
public:
    using SerializationError::SerializationError;
};

} // namespace brantel::api
