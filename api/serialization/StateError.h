#pragma once

#include "api/serialization/SerializationError.h"

namespace brantel::api {

// The registry cannot serve the call: no serializer, no builder factory.
class StateError : public SerializationError
{
public:
    using SerializationError::SerializationError;
};

} // namespace brantel::api
