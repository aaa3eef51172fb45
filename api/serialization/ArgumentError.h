#pragma once

#include "api/serialization/SerializationError.h"

#include <utility>

namespace brantel::api {

// An argument refused by name: the non-UTC date-time, the absent record given to replace.
class ArgumentError : public SerializationError
{
public:
    ArgumentError(std::string name, const std::string &message)
        : SerializationError(message)
        , m_name(std::move(name))
    {
    }

    const std::string &name() const { return m_name; }

private:
    std::string m_name;
};

} // namespace brantel::api
