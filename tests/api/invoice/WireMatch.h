#pragma once

#include "tests/api/TestJson.h"

#include <gtest/gtest.h>

#include <string>

namespace brantel::api::test {

// Equal as JSON values and, object by object, in key order; Boost.JSON objects alone compare
// without order, and its text form spells reals in exponent notation.
inline bool sameInOrder(const boost::json::value &a, const boost::json::value &b)
{
    if (a.is_object() && b.is_object()) {
        const auto &x = a.get_object();
        const auto &y = b.get_object();
        if (x.size() != y.size())
            return false;
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
            if (i->key() != j->key() || !sameInOrder(i->value(), j->value()))
                return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        const auto &x = a.get_array();
        const auto &y = b.get_array();
        if (x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!sameInOrder(x[i], y[i]))
                return false;
        }
        return true;
    }
    return a == b;
}

template<class R>::testing::AssertionResult writesAs(const R &record, const std::string &expected)
{
    const boost::json::value actual = serializers().writeValue(record, R::fullType());
    if (sameInOrder(actual, json(expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "written " << boost::json::serialize(actual) << "\n expected " << expected;
}

} // namespace brantel::api::test
