/*
 * Helpers for tests in which the order of JSON keys matters. expectRoundTrip reads a record from a
 * sample and from the same sample with its top-level keys reversed, then writes both and compares
 * each result with the sample through sameJsonInOrder. That comparison descends through objects
 * and arrays and reports the path of the first difference.
 */
#pragma once

#include "tests/api/TestJson.h"

#include <boost/json/value.hpp>
#include <gtest/gtest.h>

#include <string>

namespace brantel::api::test {

// boost::json's equality ignores the order of object members; the wire form does not.
inline ::testing::AssertionResult sameJsonInOrder(const boost::json::value &actual,
                                                  const boost::json::value &expected,
                                                  const std::string &path = "$")
{
    // Members are compared in pairs by position, and the path grows on the way down, so a
    // difference deep inside is reported as, for example, $.data[1].id.
    if (actual.is_object() && expected.is_object()) {
        const auto &a = actual.get_object();
        const auto &e = expected.get_object();
        auto ai = a.begin();
        auto ei = e.begin();
        // Stops at the end of the shorter object. With one key against two, the shared key passes
        // here and the check after the loop reports 1 keys where 2 were expected.
        for (; ai != a.end() && ei != e.end(); ++ai, ++ei) {
            if (ai->key() != ei->key())
                return ::testing::AssertionFailure()
                    << path << ": key '" << std::string(ai->key()) << "' where '"
                    << std::string(ei->key()) << "' was expected";
            const auto inner
                = sameJsonInOrder(ai->value(), ei->value(), path + "." + std::string(ei->key()));
            // The inner failure is returned unchanged, as it already holds the full path.
            if (!inner)
                return inner;
        }
        if (ai != a.end() || ei != e.end())
            return ::testing::AssertionFailure()
                << path << ": " << a.size() << " keys where " << e.size() << " were expected";
        return ::testing::AssertionSuccess();
    }
    if (actual.is_array() && expected.is_array()) {
        const auto &a = actual.get_array();
        const auto &e = expected.get_array();
        // Checked before the loop, because the loop indexes both arrays up to the size of the
        // first.
        if (a.size() != e.size())
            return ::testing::AssertionFailure()
                << path << ": " << a.size() << " elements where " << e.size() << " were expected";
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto inner = sameJsonInOrder(a[i], e[i], path + "[" + std::to_string(i) + "]");
            if (!inner)
                return inner;
        }
        return ::testing::AssertionSuccess();
    }
    // Handles scalars and also values of different kinds, such as an object against an array,
    // which are unequal and get printed in full.
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << path << ": " << boost::json::serialize(actual) << " where "
        << boost::json::serialize(expected) << " was expected";
}

// The record's own keys in reverse order; nested values stay as they are.
inline boost::json::value withKeysReversed(const boost::json::value &value)
{
    boost::json::object reversed;
    const auto &object = value.get_object();
    // Steps back before reading, since end() points past the last member. An empty object skips
    // the loop, and the value passed in must be an object.
    for (auto it = object.end(); it != object.begin();) {
        --it;
        // The object keeps insertion order, so a, b, c goes in and comes out as c, b, a.
        reversed.emplace(it->key(), it->value());
    }
    return reversed;
}

// Reads the JSON of a record whose keys stand in declared order, from that order and from the
// reverse one, and checks that both records are equal and write the same JSON back.
template<class R> void expectRoundTrip(const std::string &text)
{
    // Adds the record's name to each failure below, which matters when one test runs several
    // records.
    SCOPED_TRACE(std::string(R::wireName()));
    const boost::json::value expected = json(text);
    const R record = readRecord<R>(text);
    EXPECT_TRUE(sameJsonInOrder(serializers().writeValue(record, R::fullType()), expected));

    // Reading must go by key name and not by position; a reader that relied on order would give a
    // different record or fail here.
    const R fromReversed = *serializers().readValue<R>(withKeysReversed(expected), R::fullType());
    EXPECT_EQ(fromReversed, record);
    EXPECT_EQ(fromReversed.hashCode(), record.hashCode());
    EXPECT_TRUE(sameJsonInOrder(serializers().writeValue(fromReversed, R::fullType()), expected))
        << "keys are written in declared order, whatever order they were read in";
}

} // namespace brantel::api::test
