#pragma once

#include "api/serialization/SerializationError.h"

#include <exception>

namespace brantel::api {

// A read failure, wrapped with the full type that was being read; inner is the failure it
// wraps, itself wrapped once per level below.
class DeserializationError : public SerializationError
{
public:
    explicit DeserializationError(const std::string &message, std::exception_ptr inner = {})
        : SerializationError(message)
        , m_inner(std::move(inner))
    {
    }

    const std::exception_ptr &inner() const { return m_inner; }

private:
    std::exception_ptr m_inner;
};

} // namespace brantel::api
