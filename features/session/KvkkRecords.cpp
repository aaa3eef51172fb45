#include "features/session/KvkkRecords.h"

#include <boost/json.hpp>

#include <algorithm>

namespace brantel {

namespace {

const boost::json::value &member(const boost::json::value &json, const char *key,
                                 const char *record)
{
    if (!json.is_object())
        throw KvkkFormatError(std::string(record) + " is not a JSON object");
    const auto *value = json.get_object().if_contains(key);
    if (!value)
        throw KvkkFormatError(std::string(record) + " has no \"" + key + "\"");
    return *value;
}

std::string textOf(const boost::json::value &json, const char *key, const char *record)
{
    const auto &value = member(json, key, record);
    if (!value.is_string())
        throw KvkkFormatError(std::string(record) + ": \"" + key + "\" is not a text");
    return std::string(value.get_string());
}

std::int64_t integerOf(const boost::json::value &json, const char *key, const char *record)
{
    const auto &value = member(json, key, record);
    if (value.is_int64())
        return value.get_int64();
    if (value.is_uint64() && value.get_uint64() <= std::uint64_t(INT64_MAX))
        return std::int64_t(value.get_uint64());
    throw KvkkFormatError(std::string(record) + ": \"" + key + "\" is not an integer");
}

template<typename T>
std::vector<T> listOf(const boost::json::value &json, const char *key, const char *record)
{
    const auto &value = member(json, key, record);
    if (!value.is_array())
        throw KvkkFormatError(std::string(record) + ": \"" + key + "\" is not an array");
    std::vector<T> list;
    for (const auto &element : value.get_array())
        list.push_back(T::fromJson(element));
    return list;
}

template<typename T> boost::json::array arrayOf(const std::vector<T> &list)
{
    boost::json::array array;
    for (const T &element : list)
        array.push_back(element.toJson());
    return array;
}

} // namespace

KvkkContent KvkkContent::fromJson(const boost::json::value &json)
{
    constexpr const char *name = "KvkkContent";
    return {integerOf(json, "content_id", name), textOf(json, "lang", name),
            textOf(json, "text", name)};
}

boost::json::object KvkkContent::toJson() const
{
    return {{"content_id", content_id}, {"lang", lang}, {"text", text}};
}

KvkkTypeContent KvkkTypeContent::fromJson(const boost::json::value &json)
{
    constexpr const char *name = "KvkkTypeContent";
    return {textOf(json, "text", name), integerOf(json, "type_content_id", name),
            textOf(json, "lang", name)};
}

boost::json::object KvkkTypeContent::toJson() const
{
    return {{"text", text}, {"type_content_id", type_content_id}, {"lang", lang}};
}

KvkkConsent::Type KvkkConsent::Type::fromJson(const boost::json::value &json)
{
    constexpr const char *name = "Type";
    Type type;
    type.title = textOf(json, "title", name);
    type.type_contents = listOf<KvkkTypeContent>(json, "type_contents", name);
    type.type_id = integerOf(json, "type_id", name);
    return type;
}

boost::json::object KvkkConsent::Type::toJson() const
{
    return {{"title", title}, {"type_contents", arrayOf(type_contents)}, {"type_id", type_id}};
}

KvkkConsent KvkkConsent::fromJson(const boost::json::value &json)
{
    constexpr const char *name = "KvkkConsent";
    KvkkConsent consent;
    consent.type = Type::fromJson(member(json, "type", name));
    consent.consent_id = integerOf(json, "consent_id", name);
    consent.consent_key = textOf(json, "consent_key", name);
    consent.title = textOf(json, "title", name);
    consent.contents = listOf<KvkkContent>(json, "contents", name);
    return consent;
}

boost::json::object KvkkConsent::toJson() const
{
    return {{"type", type.toJson()},
            {"consent_id", consent_id},
            {"consent_key", consent_key},
            {"title", title},
            {"contents", arrayOf(contents)}};
}

KvkkConsent KvkkConsent::inLanguage(const std::string &language) const
{
    KvkkConsent reduced = *this;
    std::erase_if(reduced.contents, [&](const auto &content) { return content.lang != language; });
    std::erase_if(reduced.type.type_contents,
                  [&](const auto &content) { return content.lang != language; });
    return reduced;
}

const KvkkContent *KvkkConsent::firstContent(const std::string &language) const
{
    const auto found = std::find_if(contents.begin(), contents.end(),
                                    [&](const auto &content) { return content.lang == language; });
    return found == contents.end() ? nullptr : &*found;
}

} // namespace brantel
