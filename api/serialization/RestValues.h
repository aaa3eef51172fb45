#pragma once

#include "api/serialization/FullType.h"
#include "api/serialization/Registry.h"

#include <boost/json/value.hpp>

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brantel::api {

// serializers with the JSON step of the REST calls: records travel as JSON objects keyed by field
// name, members holding null read as absent. Made on first use; every REST client shares it.
const Registry &standardSerializers();

// What a REST call does with a registry. Every failure is a SerializationError: the caller ends
// the call with it, and nothing is sent for a body that fails.
namespace rest {

// A request body as compact JSON text (UTF-8 bytes), written with its full type.
std::string writeBody(const Registry &registry, const std::any &value, const FullType &type);

template<class R> std::string writeBody(const Registry &registry, const R &record)
{
    return writeBody(registry, std::any(record), R::fullType());
}

// How deep an answer may be and what reading it may take. The depth keeps the recursive readers
// off the end of the stack. One bound covers the whole read: the parse's arena and stack, the
// records (which keep only the fields they are given), their lists, maps, texts and raw JSON.
// A read may take answerBytesPerByte times the answer's size and answerBytesFree more, and fails
// at that point, so that no body costs more than a small multiple of its bytes. Genuine answers
// take far less per byte at any length, whatever fields their rows leave out.
inline constexpr std::size_t answerDepthLimit = 512;
inline constexpr std::size_t answerBytesPerByte = 24;
inline constexpr std::size_t answerBytesFree = std::size_t(8) << 20;

// What reading an answer of that many bytes may take.
std::size_t answerBudget(std::size_t answerBytes);

// Parses an answer body within the depth above; FormatError names what was wrong. The one parse
// of every answer, a read's and a write's alike; within a ReadBudget its arena's upstream is
// ReadBudget::heap() and its stack is charged too.
boost::json::value parseAnswer(std::string_view bytes, boost::json::storage_ptr storage = {});

// An answer body read with the endpoint's result type; JSON null gives an empty value. A body
// that is not JSON, or one beyond the bounds above, fails with FormatError, in time and memory a
// small multiple of its size.
std::any readAnswer(const Registry &registry, std::string_view bytes, const FullType &type);

// TypeError when the registry reads a value of another type.
template<class T>
std::optional<T> readAnswerAs(const Registry &registry, std::string_view bytes,
                              const FullType &type)
{
    std::any value = readAnswer(registry, bytes, type);
    if (!value.has_value())
        return std::nullopt;
    if (T *typed = std::any_cast<T>(&value))
        return std::move(*typed);
    throw TypeError("Read a value of another type than " + type.text());
}

template<class R> std::optional<R> readAnswerAs(const Registry &registry, std::string_view bytes)
{
    return readAnswerAs<R>(registry, bytes, R::fullType());
}

// One query value as text: texts unchanged, integers and reals in their decimal form, Booleans
// as true and false; anything else is written through the registry with its full type, so a
// wire enum gives its integer, a date-time its ISO 8601 text and a record its JSON text. A null
// value or a value that is written as null gives the empty text.
std::string encodeQueryParameter(const Registry &registry, const std::any &value,
                                 const FullType &type);

// The text of one already written JSON value in a query string, by the same rules: reals in
// their shortest decimal form that reads back as the same number (0.18, 5.0).
std::string queryText(const boost::json::value &json);

// The values of a list query parameter, one per element in order, each sent under the repeated
// key. The value must be a List of the full type; anything else is an ArgumentError "Invalid
// value passed to encodeCollectionQueryParameter".
std::vector<std::string> encodeCollectionQueryParameter(const Registry &registry,
                                                        const std::any &value,
                                                        const FullType &type);

} // namespace rest

} // namespace brantel::api
