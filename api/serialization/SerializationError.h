#pragma once

#include <stdexcept>
#include <string>

namespace brantel::api {

// Base of every failure raised while records are built, read or written.
class SerializationError : public std::runtime_error
{
public:
    explicit SerializationError(const std::string &message)
        : std::runtime_error(message)
    {
    }
};

} // namespace brantel::api
