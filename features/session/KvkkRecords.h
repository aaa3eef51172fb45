#pragma once

#include <boost/json/value.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace brantel {

// An answer of the consent service that does not read as its records.
class KvkkFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The consent service's own records, read from and written to plain JSON
// objects whose keys are the field names, in this order. Reading needs every
// key, with its JSON type.

// A consent text in one language (HTML).
struct KvkkContent
{
    std::int64_t content_id = 0;
    std::string lang;
    std::string text;

    static KvkkContent fromJson(const boost::json::value &json);
    boost::json::object toJson() const;
    bool operator==(const KvkkContent &) const = default;
};

// The text of a kind of consent in one language.
struct KvkkTypeContent
{
    std::string text;
    std::int64_t type_content_id = 0;
    std::string lang;

    static KvkkTypeContent fromJson(const boost::json::value &json);
    boost::json::object toJson() const;
    bool operator==(const KvkkTypeContent &) const = default;
};

struct KvkkConsent
{
    // The kind of a consent; its id goes back when the consent is recorded.
    struct Type
    {
        std::string title;
        std::vector<KvkkTypeContent> type_contents;
        std::int64_t type_id = 0;

        static Type fromJson(const boost::json::value &json);
        boost::json::object toJson() const;
        bool operator==(const Type &) const = default;
    };

    Type type;
    std::int64_t consent_id = 0;
    std::string consent_key;
    std::string title;
    std::vector<KvkkContent> contents;

    static KvkkConsent fromJson(const boost::json::value &json);
    boost::json::object toJson() const;
    bool operator==(const KvkkConsent &) const = default;

    // The same consent with only its texts in the given language, in order.
    KvkkConsent inLanguage(const std::string &language) const;
    // The first content in the given language, or null.
    const KvkkContent *firstContent(const std::string &language) const;
};

} // namespace brantel
