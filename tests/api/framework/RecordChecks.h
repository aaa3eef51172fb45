#pragma once

#include "tests/api/TestJson.h"

#include "api/serialization/DeserializationError.h"

#include <string>

namespace brantel::api::test {

// The JSON text in the registry's own number spelling, keeping the member order given.
inline std::string canonical(const std::string &text)
{
    return boost::json::serialize(json(text));
}

// The message with which reading the text as R fails, wrapped once per level.
template<class R> std::string readError(const std::string &text)
{
    try {
        readRecord<R>(text);
    } catch (const DeserializationError &error) {
        return error.what();
    }
    return "read without error";
}

} // namespace brantel::api::test
