#pragma once

#include "api/serialization/SerializationError.h"

#include <string_view>

namespace brantel::api {

// A nested or collection builder that failed while its parent was built.
class NestedBuildError : public SerializationError
{
public:
    NestedBuildError(std::string_view wireName, std::string_view field, std::string_view cause);
};

} // namespace brantel::api
