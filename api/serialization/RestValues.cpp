#include "api/serialization/RestValues.h"

#include "api/serialization/ArgumentError.h"
#include "api/serialization/FormatError.h"
#include "api/serialization/ReadBudget.h"
#include "api/serialization/ScalarCodec.h"
#include "api/serialization/Serializers.h"

#include <boost/json/error.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parser.hpp>
#include <boost/json/serialize.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

namespace brantel::api {

const Registry &standardSerializers()
{
    // Records already travel as JSON objects in declared key order and their readers skip null
    // members, so the JSON step adds nothing to the tables of serializers.
    static const Registry registry = serializers();
    return registry;
}

namespace rest {

namespace {

std::string doubleText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Shortest text that reads back as the same number; a whole number keeps ".0".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace

std::string queryText(const boost::json::value &json)
{
    switch (json.kind()) {
    case boost::json::kind::null:
        return {};
    case boost::json::kind::string:
        return std::string(json.get_string());
    case boost::json::kind::bool_:
        return json.get_bool() ? "true" : "false";
    case boost::json::kind::int64:
        return std::to_string(json.get_int64());
    case boost::json::kind::uint64:
        return std::to_string(json.get_uint64());
    case boost::json::kind::double_:
        return doubleText(json.get_double());
    default:
        return boost::json::serialize(json);
    }
}

std::string writeBody(const Registry &registry, const std::any &value, const FullType &type)
{
    std::string text;
    registry.writeText(value, type, text);
    return text;
}

std::size_t answerBudget(std::size_t answerBytes)
{
    return answerBytesFree + answerBytesPerByte * answerBytes;
}

boost::json::value parseAnswer(std::string_view bytes, boost::json::storage_ptr storage)
{
    boost::json::parse_options options;
    options.max_depth = answerDepthLimit;
    // The parser's stack holds every element of the longest array or object before it is made.
    boost::json::parser parser(boost::json::storage_ptr(ReadBudget::heap()), options);
    parser.reset(std::move(storage));
    boost::system::error_code error;
    parser.write(bytes.data(), bytes.size(), error);
    if (error == boost::json::error::too_deep)
        throw FormatError("The answer is nested deeper than " + std::to_string(answerDepthLimit)
                          + " levels");
    if (error)
        throw FormatError("The answer is not JSON: " + error.message());
    return parser.release();
}

std::any readAnswer(const Registry &registry, std::string_view bytes, const FullType &type)
{
    // The parsed value lives only while the records are read from it: an arena that goes in
    // one piece spares a heap block per string, array and object. Nothing read keeps a part
    // of it (raw JSON values copy theirs out).
    ReadBudget budget(answerBudget(bytes.size()));
    boost::json::monotonic_resource arena(1024, boost::json::storage_ptr(ReadBudget::heap()));
    const boost::json::value json = parseAnswer(bytes, &arena);
    return registry.read(json, type);
}

std::string encodeQueryParameter(const Registry &registry, const std::any &value,
                                 const FullType &type)
{
    if (!value.has_value())
        return {};
    if (const auto *text = std::any_cast<std::string>(&value))
        return *text;
    if (const auto *integer = std::any_cast<std::int64_t>(&value))
        return std::to_string(*integer);
    if (const auto *real = std::any_cast<double>(&value))
        return doubleText(*real);
    if (const auto *flag = std::any_cast<bool>(&value))
        return *flag ? "true" : "false";
    return queryText(registry.write(value, type));
}

std::vector<std::string> encodeCollectionQueryParameter(const Registry &registry,
                                                        const std::any &value, const FullType &type)
{
    const char *invalid = "Invalid value passed to encodeCollectionQueryParameter";
    if (type.root() != "List" || type.parameters().size() != 1 || !value.has_value())
        throw ArgumentError("value", invalid);
    boost::json::value json;
    try {
        json = registry.write(value, type);
    } catch (const TypeError &) {
        throw ArgumentError("value", invalid);
    }
    const auto *array = json.if_array();
    if (!array)
        throw ArgumentError("value", invalid);
    std::vector<std::string> values;
    values.reserve(array->size());
    for (const boost::json::value &element : *array)
        values.push_back(queryText(element));
    return values;
}

} // namespace rest

} // namespace brantel::api
