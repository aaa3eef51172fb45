#pragma once

#include "api/serialization/SerializationError.h"

namespace brantel::api {

// A value of the wrong kind: a JSON text where a number is expected, a record of another kind.
class TypeError : public SerializationError
{
public:
    using SerializationError::SerializationError;
};

} // namespace brantel::api
