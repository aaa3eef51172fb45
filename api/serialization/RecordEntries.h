#pragma once

#include "api/serialization/RangeError.h"
#include "api/serialization/TypeError.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brantel::api {

// The keys and values a record is read from: a JSON object's members, or a JSON array that
// holds them one after the other. The registry reads every record through it, and whatever
// looks into an answer before its records are read looks through it too, so that both take
// the same shapes. Holds the JSON by reference.
class RecordEntries final
{
public:
    explicit RecordEntries(const boost::json::object &members)
        : m_members(&members)
    {
    }
    explicit RecordEntries(const boost::json::array &sequence)
        : m_sequence(&sequence)
    {
    }

    // Empty for a value that no record is read from (a text, a number, a Boolean, null).
    static std::optional<RecordEntries> of(const boost::json::value &json)
    {
        if (const auto *members = json.if_object())
            return RecordEntries(*members);
        if (const auto *sequence = json.if_array())
            return RecordEntries(*sequence);
        return std::nullopt;
    }

    // An object's null member stands for a missing key. An array's null is a value given for
    // its key, which only a field that may be absent takes.
    bool nullIsAValue() const { return m_sequence != nullptr; }

    // visit(key, value) for each entry in order, nulls included. In an array a key that is not
    // a text fails with a TypeError and a last key without a value with a RangeError, where they
    // come.
    template<class Visit> void forEach(Visit &&visit) const
    {
        if (m_members) {
            for (const auto &member : *m_members)
                visit(member.key(), member.value());
            return;
        }
        const boost::json::array &sequence = *m_sequence;
        for (std::size_t i = 0; i < sequence.size(); i += 2) {
            const auto *key = sequence[i].if_string();
            if (!key)
                throw TypeError("Expected a text key at " + std::to_string(i)
                                + " of a record's array");
            if (i + 1 == sequence.size())
                throw RangeError("The key " + std::string(*key) + " at " + std::to_string(i)
                                 + " of a record's array has no value");
            visit(std::string_view(*key), sequence[i + 1]);
        }
    }

    // The value a key reads as: the last one given for it that is not null; null for none. Fails
    // as forEach does.
    const boost::json::value *find(std::string_view key) const
    {
        const boost::json::value *found = nullptr;
        forEach([&](std::string_view entry, const boost::json::value &value) {
            if (entry == key && !value.is_null())
                found = &value;
        });
        return found;
    }

private:
    const boost::json::object *m_members = nullptr;
    const boost::json::array *m_sequence = nullptr;
};

} // namespace brantel::api
