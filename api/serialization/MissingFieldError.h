#pragma once

#include "api/serialization/SerializationError.h"

#include <string_view>

namespace brantel::api {

// A required field without a value at build time.
class MissingFieldError : public SerializationError
{
public:
    MissingFieldError(std::string_view wireName, std::string_view field);
};

} // namespace brantel::api
