#pragma once

#include "api/serialization/FormatError.h"
#include "api/serialization/JsonValue.h"
#include "api/serialization/ReadBudget.h"
#include "api/serialization/RestValues.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>
#include <boost/json/monotonic_resource.hpp>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace brantel::portal {

// A gateway answer that does not fit its record: a missing required key, a value of another
// JSON type, a body that is no JSON object. Not a transport failure: it reaches the caller as
// it is.
class PortalReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum FieldFlags : unsigned { Plain = 0, Required = 1, Secret = 2 };

// One field of a gateway record: its JSON key, its member and how it reads and prints.
template<typename R, typename T> struct PortalField
{
    const char *key;
    std::optional<T> R::*member;
    unsigned flags = Plain;
};

template<typename R, typename T>
constexpr PortalField<R, T> field(const char *key, std::optional<T> R::*member,
                                  unsigned flags = Plain)
{
    return {key, member, flags};
}

// A gateway record: a plain value with a name and a table of its fields in declared order.
template<typename R>
concept PortalRecordType = requires(const R &record)
{
    {
        R::portalName
        } -> std::convertible_to<const char *>;
    R::portalFields();
};

// A map of the gateway's, compared by its entries whatever their order.
using PortalMap = std::map<std::string, boost::json::value>;

template<typename T> struct PortalValue;

// JSON values as the portal records compare them: numbers by value (1 equals 1.0), objects by
// their entries whatever their order; the hash agrees.
inline bool portalJsonEqual(const boost::json::value &a, const boost::json::value &b)
{
    return api::jsonEquals(a, b);
}

inline size_t portalJsonHash(const boost::json::value &value)
{
    return api::jsonHash(value);
}

// A JSON value held to be written back: a number the JSON text cannot hold again (beyond a
// double's range) fails the read.
inline const boost::json::value &writableJson(const boost::json::value &value, const char *key)
{
    if (!api::jsonNumbersFinite(value))
        throw PortalReadError(std::string("A number out of range: ") + key);
    return value;
}

// A number in its ordinary decimal form, never with an exponent (1e21 prints all its digits):
// the shortest that reads back as the same number; a whole value keeps ".0".
inline QString portalNumberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    char buffer[400];
    const auto written
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, qsizetype(written.ptr - buffer));
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

// A JSON value as the text form shows a value: texts without quotes, numbers in decimal form,
// lists as [a, b] and objects as {key: value}.
inline QString portalJsonText(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        return QStringLiteral("null");
    case boost::json::kind::bool_:
        return value.get_bool() ? QStringLiteral("true") : QStringLiteral("false");
    case boost::json::kind::int64:
        return QString::number(value.get_int64());
    case boost::json::kind::uint64:
        return QString::number(value.get_uint64());
    case boost::json::kind::double_:
        return portalNumberText(value.get_double());
    case boost::json::kind::string: {
        const auto &text = value.get_string();
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    case boost::json::kind::array: {
        QStringList texts;
        for (const auto &element : value.get_array())
            texts.append(portalJsonText(element));
        return u'[' + texts.join(QStringLiteral(", ")) + u']';
    }
    case boost::json::kind::object: {
        QStringList texts;
        for (const auto &member : value.get_object()) {
            texts.append(QString::fromUtf8(member.key().data(), qsizetype(member.key().size()))
                         + QStringLiteral(": ") + portalJsonText(member.value()));
        }
        return u'{' + texts.join(QStringLiteral(", ")) + u'}';
    }
    }
    return {};
}

template<> struct PortalValue<QString>
{
    static QString read(const boost::json::value &value, const char *key)
    {
        if (!value.is_string())
            throw PortalReadError(std::string("Not a text: ") + key);
        const auto &text = value.get_string();
        if (!text.empty())
            api::ReadBudget::charge(api::heapBlockBytes(2 * text.size() + 24));
        return QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    static boost::json::value write(const QString &value)
    {
        return boost::json::string(value.toStdString());
    }
    static QString text(const QString &value) { return value; }
    static size_t hash(const QString &value) { return qHash(value); }
    static bool equal(const QString &a, const QString &b) { return a == b; }
};

// Whole numbers only: a text or a number with a fraction fails the read.
template<> struct PortalValue<qint64>
{
    static qint64 read(const boost::json::value &value, const char *key)
    {
        if (value.is_int64())
            return value.get_int64();
        if (value.is_uint64() && value.get_uint64() <= quint64(INT64_MAX))
            return qint64(value.get_uint64());
        throw PortalReadError(std::string("Not a whole number: ") + key);
    }
    static boost::json::value write(qint64 value) { return value; }
    static QString text(qint64 value) { return QString::number(value); }
    static size_t hash(qint64 value) { return qHash(value); }
    static bool equal(qint64 a, qint64 b) { return a == b; }
};

// Any JSON number, whole or not; a text, or a number beyond a double's range, fails the read.
// It prints as the shortest decimal that reads back as the same number (1234.56, not
// 1234.5599999999999); a whole value with ".0".
template<> struct PortalValue<double>
{
    static double read(const boost::json::value &value, const char *key)
    {
        if (value.is_double())
            return writableJson(value, key).get_double();
        if (value.is_int64())
            return double(value.get_int64());
        if (value.is_uint64())
            return double(value.get_uint64());
        throw PortalReadError(std::string("Not a number: ") + key);
    }
    static boost::json::value write(double value) { return value; }
    static QString text(double value) { return portalNumberText(value); }
    static size_t hash(double value) { return qHash(value); }
    static bool equal(double a, double b) { return a == b; }
};

template<> struct PortalValue<bool>
{
    static bool read(const boost::json::value &value, const char *key)
    {
        if (!value.is_bool())
            throw PortalReadError(std::string("Not a truth value: ") + key);
        return value.get_bool();
    }
    static boost::json::value write(bool value) { return value; }
    static QString text(bool value)
    {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    }
    static size_t hash(bool value) { return qHash(value); }
    static bool equal(bool a, bool b) { return a == b; }
};

// Any JSON value, held as read.
template<> struct PortalValue<boost::json::value>
{
    static boost::json::value read(const boost::json::value &value, const char *key)
    {
        api::ReadBudget::charge(api::jsonHeapBytes(value));
        return writableJson(value, key);
    }
    static boost::json::value write(const boost::json::value &value) { return value; }
    static QString text(const boost::json::value &value) { return portalJsonText(value); }
    static size_t hash(const boost::json::value &value) { return portalJsonHash(value); }
    static bool equal(const boost::json::value &a, const boost::json::value &b)
    {
        return portalJsonEqual(a, b);
    }
};

template<> struct PortalValue<boost::json::object>
{
    static boost::json::object read(const boost::json::value &value, const char *key)
    {
        if (!value.is_object())
            throw PortalReadError(std::string("Not a JSON object: ") + key);
        api::ReadBudget::charge(api::jsonHeapBytes(value));
        return writableJson(value, key).get_object();
    }
    static boost::json::value write(const boost::json::object &value) { return value; }
    static QString text(const boost::json::object &value) { return portalJsonText(value); }
    static size_t hash(const boost::json::object &value) { return portalJsonHash(value); }
    static bool equal(const boost::json::object &a, const boost::json::object &b)
    {
        return portalJsonEqual(a, b);
    }
};

template<typename T> struct PortalValue<std::vector<T>>
{
    static std::vector<T> read(const boost::json::value &value, const char *key)
    {
        if (!value.is_array())
            throw PortalReadError(std::string("Not a list: ") + key);
        std::vector<T> items;
        api::ReadBudget::charge(api::heapBlockBytes(value.get_array().size() * sizeof(T)));
        items.reserve(value.get_array().size());
        for (const auto &item : value.get_array())
            items.push_back(PortalValue<T>::read(item, key));
        return items;
    }
    static boost::json::value write(const std::vector<T> &items)
    {
        boost::json::array array;
        for (const auto &item : items)
            array.push_back(PortalValue<T>::write(item));
        return array;
    }
    static QString text(const std::vector<T> &items)
    {
        QStringList texts;
        for (const auto &item : items)
            texts.append(PortalValue<T>::text(item));
        return u'[' + texts.join(QStringLiteral(", ")) + u']';
    }
    static size_t hash(const std::vector<T> &items)
    {
        size_t combined = 0;
        for (const auto &item : items)
            combined = qHashMulti(combined, PortalValue<T>::hash(item));
        return combined;
    }
    static bool equal(const std::vector<T> &a, const std::vector<T> &b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!PortalValue<T>::equal(a[i], b[i]))
                return false;
        }
        return true;
    }
};

template<> struct PortalValue<PortalMap>
{
    static PortalMap read(const boost::json::value &value, const char *key)
    {
        if (!value.is_object())
            throw PortalReadError(std::string("Not a map: ") + key);
        writableJson(value, key);
        // A tree node a member, with its key and its value's copy.
        api::ReadBudget::charge(api::jsonHeapBytes(value)
                                + api::heapBlockBytes(sizeof(PortalMap::value_type) + 32)
                                    * value.get_object().size());
        PortalMap map;
        for (const auto &entry : value.get_object())
            map.emplace(std::string(entry.key()), entry.value());
        return map;
    }
    static boost::json::value write(const PortalMap &map)
    {
        boost::json::object object;
        for (const auto &[key, value] : map)
            object[key] = value;
        return object;
    }
    static QString text(const PortalMap &map)
    {
        QStringList texts;
        for (const auto &[key, value] : map)
            texts.append(QString::fromStdString(key) + QStringLiteral(": ")
                         + PortalValue<boost::json::value>::text(value));
        return u'{' + texts.join(QStringLiteral(", ")) + u'}';
    }
    static size_t hash(const PortalMap &map)
    {
        size_t combined = 0;
        for (const auto &[key, value] : map)
            combined = qHashMulti(combined, QByteArray::fromStdString(key),
                                  PortalValue<boost::json::value>::hash(value));
        return combined;
    }
    static bool equal(const PortalMap &a, const PortalMap &b)
    {
        if (a.size() != b.size())
            return false;
        for (const auto &[key, value] : a) {
            const auto match = b.find(key);
            if (match == b.end() || !portalJsonEqual(value, match->second))
                return false;
        }
        return true;
    }
};

template<PortalRecordType R> R readPortalRecord(const boost::json::object &object);
template<PortalRecordType R> boost::json::object writePortalRecord(const R &record);
template<PortalRecordType R> QString portalText(const R &record);
template<PortalRecordType R> size_t portalHash(const R &record);
template<PortalRecordType R> bool portalEqual(const R &a, const R &b);

// Defined in the class: clang does not take out-of-line members of a constrained
// specialization.
template<PortalRecordType R> struct PortalValue<R>
{
    static R read(const boost::json::value &value, const char *key)
    {
        if (!value.is_object())
            throw PortalReadError(std::string("Not a JSON object: ") + key);
        return readPortalRecord<R>(value.get_object());
    }
    static boost::json::value write(const R &record) { return writePortalRecord(record); }
    static QString text(const R &record) { return portalText(record); }
    static size_t hash(const R &record) { return portalHash(record); }
    static bool equal(const R &a, const R &b) { return portalEqual(a, b); }
};

// Reads a record from a JSON object by key: an absent or null key leaves the field absent (and
// fails the read for a required one), keys not listed are skipped.
template<PortalRecordType R> R readPortalRecord(const boost::json::object &object)
{
    R record;
    std::apply(
        [&](const auto &...fields) {
            (
                [&](const auto &f) {
                    const auto *value = object.if_contains(f.key);
                    if (!value || value->is_null()) {
                        if (f.flags & Required)
                            throw PortalReadError(std::string(R::portalName) + " lacks " + f.key);
                        return;
                    }
                    using T = typename std::decay_t<decltype(record.*(f.member))>::value_type;
                    record.*(f.member) = PortalValue<T>::read(*value, f.key);
                }(fields),
                ...);
        },
        R::portalFields());
    return record;
}

template<PortalRecordType R> R readPortalRecord(const boost::json::value &value)
{
    if (!value.is_object())
        throw PortalReadError(std::string(R::portalName) + " is not a JSON object");
    return readPortalRecord<R>(value.get_object());
}

// What read makes of an answer's bytes, parsed and read within the REST answers' bound: what
// the parse, the records, their lists and texts take together stays a small multiple of the
// bytes. read gets null for a body that is no JSON or would cost more than the bound to parse;
// records beyond the bound fail as a PortalReadError.
template<class Read> auto withPortalAnswer(std::string_view bytes, Read read)
{
    api::ReadBudget budget(api::rest::answerBudget(bytes.size()));
    boost::json::monotonic_resource arena(1024, boost::json::storage_ptr(api::ReadBudget::heap()));
    boost::json::value body;
    try {
        body = api::rest::parseAnswer(bytes, &arena);
    } catch (const api::FormatError &) {
        body = nullptr;
    }
    try {
        return read(std::as_const(body));
    } catch (const api::FormatError &tooCostly) {
        throw PortalReadError(tooCostly.what());
    }
}

template<PortalRecordType R> R portalRecordFromJsonText(std::string_view text)
{
    return withPortalAnswer(text, [](const boost::json::value &body) {
        if (body.is_null())
            throw PortalReadError(std::string(R::portalName) + " is not JSON text");
        return readPortalRecord<R>(body);
    });
}

// All keys in declared order, absent fields as null.
template<PortalRecordType R> boost::json::object writePortalRecord(const R &record)
{
    boost::json::object object;
    std::apply(
        [&](const auto &...fields) {
            (
                [&](const auto &f) {
                    const auto &value = record.*(f.member);
                    using T = typename std::decay_t<decltype(value)>::value_type;
                    object[f.key] = value ? PortalValue<T>::write(*value) : boost::json::value();
                }(fields),
                ...);
        },
        R::portalFields());
    return object;
}

template<PortalRecordType R> std::string portalRecordJsonText(const R &record)
{
    return boost::json::serialize(writePortalRecord(record));
}

inline const QString portalSecretMask = QStringLiteral("***");

// "Name(field: value, ...)"; absent fields print as null, secrets as the mask.
template<PortalRecordType R> QString portalText(const R &record)
{
    QStringList texts;
    std::apply(
        [&](const auto &...fields) {
            (
                [&](const auto &f) {
                    const auto &value = record.*(f.member);
                    using T = typename std::decay_t<decltype(value)>::value_type;
                    QString shown = QStringLiteral("null");
                    if (f.flags & Secret)
                        shown = portalSecretMask;
                    else if (value)
                        shown = PortalValue<T>::text(*value);
                    texts.append(QString::fromLatin1(f.key) + QStringLiteral(": ") + shown);
                }(fields),
                ...);
        },
        R::portalFields());
    return QString::fromLatin1(R::portalName) + u'(' + texts.join(QStringLiteral(", ")) + u')';
}

// The exclusive or of the fields' hashes; an absent field gives a fixed value.
template<PortalRecordType R> size_t portalHash(const R &record)
{
    constexpr size_t absent = 0x9e3779b9u;
    size_t combined = 0;
    std::apply(
        [&](const auto &...fields) {
            (
                [&](const auto &f) {
                    const auto &value = record.*(f.member);
                    using T = typename std::decay_t<decltype(value)>::value_type;
                    combined ^= value ? PortalValue<T>::hash(*value) : absent;
                }(fields),
                ...);
        },
        R::portalFields());
    return combined;
}

// Field by field in declared order: absent equals absent only, present values by their own
// equality (JSON by value, see portalJsonEqual).
template<PortalRecordType R> bool portalEqual(const R &a, const R &b)
{
    if (&a == &b)
        return true;
    bool equal = true;
    std::apply(
        [&](const auto &...fields) {
            (
                [&](const auto &f) {
                    if (!equal)
                        return;
                    const auto &one = a.*(f.member);
                    const auto &other = b.*(f.member);
                    using T = typename std::decay_t<decltype(one)>::value_type;
                    if (one.has_value() != other.has_value())
                        equal = false;
                    else if (one)
                        equal = PortalValue<T>::equal(*one, *other);
                }(fields),
                ...);
        },
        R::portalFields());
    return equal;
}

} // namespace brantel::portal
