#pragma once

#include "api/serialization/Serializers.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <string>

namespace brantel::api::test {

inline boost::json::value json(const std::string &text)
{
    return boost::json::parse(text);
}

// The JSON text without its layout, to compare with what a record writes.
inline std::string compact(const std::string &text)
{
    return boost::json::serialize(json(text));
}

// A record written through the app's registry, as compact JSON text. The text form, which
// request bodies take, must write the very same bytes.
template<class R> std::string written(const R &record)
{
    std::string text = boost::json::serialize(serializers().writeValue(record, R::fullType()));
    EXPECT_EQ(serializers().writeValueText(record, R::fullType()), text)
        << "the text form differs from the value form";
    return text;
}

template<class R> R readRecord(const std::string &text)
{
    return *serializers().readValue<R>(json(text), R::fullType());
}

} // namespace brantel::api::test
