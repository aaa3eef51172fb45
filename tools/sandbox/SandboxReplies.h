#pragma once

#include "tests/support/FakeBackend.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brantel::sandbox {

// One endpoint the sandbox serves: a path ending in "*" takes every path with that prefix.
// Every route but an open one takes only a request with a token of this run, and only from a
// user of the company it names.
struct Route
{
    QString method;
    QString path;
    test::FakeBackend::Handler handler;
    // Asked before anyone is signed in, or an outside service's, which checks its own keys.
    bool open = false;
};

// A collection a part keeps for the run, as the owner lookup walks it. A record's company is
// the one it names (its "companyId", or its "companyPeriodId"'s), else that of the record it
// belongs to (an "actId", "stockId", ...), else that of the key it is kept under. One of no
// company's records (definitions, a user's own, an outside service's) says why instead.
struct Collection
{
    // What the keys of a collection kept by key are.
    enum class Keys { Parent, Company };
    using Records
        = std::variant<std::monostate, const boost::json::array *, const boost::json::object *,
                       const std::map<std::string, boost::json::array> *,
                       const std::map<std::string, boost::json::object> *,
                       const std::vector<boost::json::object> *,
                       // A record's id to its company's.
                       const std::map<std::string, std::string> *>;

    // The member as the part's class names it.
    const char *name;
    Records records;
    Keys keys = Keys::Parent;
    const char *noRecordsBecause = nullptr;
};

// A collection of records; of no company's records, with why.
template<typename Container>
Collection collectionOf(const char *name, const Container &container,
                        Collection::Keys keys = Collection::Keys::Parent)
{
    return {name, &container, keys};
}
inline Collection noRecordsIn(const char *name, const char *because)
{
    return {name, std::monostate(), Collection::Keys::Parent, because};
}
using Collections = std::vector<Collection>;

} // namespace brantel::sandbox

// The answers and request readers the sandbox's parts share.
namespace brantel::sandbox::replies {

using Reply = test::FakeBackend::Reply;
using Request = test::FakeBackend::Request;

// A handler calling the owner's member function, const or not, with the request.
template<typename Owner, typename Method>
test::FakeBackend::Handler bound(Owner *owner, Method method)
{
    return [owner, method](const Request &request) { return (owner->*method)(request); };
}

inline Reply jsonReply(const boost::json::value &value, int status = 200)
{
    return test::FakeBackend::json(QByteArray::fromStdString(boost::json::serialize(value)),
                                   status);
}

inline boost::json::object okStatus()
{
    return {{"success", true}, {"message", nullptr}, {"code", nullptr}};
}

// The backend's envelope around the data of a success.
inline Reply result(boost::json::value data)
{
    return jsonReply(boost::json::object {{"status", okStatus()}, {"data", std::move(data)}});
}

// The list page of a paged query: the items of the page and how many there are in all.
inline Reply paged(boost::json::array items, std::size_t totalCount)
{
    return jsonReply(boost::json::object {
        {"status", okStatus()}, {"totalCount", totalCount}, {"items", std::move(items)}});
}

inline Reply idResult(const std::string &id)
{
    return result(boost::json::object {{"id", id}});
}

// A refusal in the envelope's status, with no data.
inline Reply failure(int status, const char *code, const char *message)
{
    boost::json::object answer;
    answer["status"] = {{"success", false}, {"message", message}, {"code", code}};
    answer["data"] = nullptr;
    return jsonReply(answer, status);
}

// A refusal in the backend's error envelope alone, which the app shows as it is.
inline Reply errorReply(int status, const char *message)
{
    return jsonReply(boost::json::object {{"error", {{"code", nullptr}, {"message", message}}}},
                     status);
}

// The answer to a method and path the sandbox does not serve.
inline Reply noRoute()
{
    return failure(404, "NoRoute", "The sandbox has no such endpoint.");
}

// A refusal with its message in the envelope's status and error, as the backend gives it.
inline Reply refusal(int status, const char *message)
{
    boost::json::object answer;
    answer["status"] = {{"success", false}, {"message", message}, {"code", "Refused"}};
    answer["error"] = {{"message", message}};
    answer["data"] = nullptr;
    return jsonReply(answer, status);
}

// The request's JSON object body, or none when it is not one.
inline std::optional<boost::json::object> bodyOf(const Request &request)
{
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(request.body.toStdString(), error);
    if (error || !value.is_object())
        return std::nullopt;
    return value.as_object();
}

// The text at the key, or empty when it is missing or not a text.
inline std::string textOf(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    return value && value->is_string() ? std::string(value->as_string()) : std::string();
}

// The number at the key, or the fallback when it is missing or not a number.
inline double numberOf(const boost::json::object &object, const char *key, double fallback = 0)
{
    const auto *value = object.if_contains(key);
    return value && value->is_number() ? value->to_number<double>() : fallback;
}

// The whole number at the key, or the fallback when it is missing or not a whole number.
inline std::int64_t intOf(const boost::json::object &object, const char *key,
                          std::int64_t fallback = 0)
{
    const auto *value = object.if_contains(key);
    return value && value->is_int64() ? value->as_int64() : fallback;
}

// The record at the key, an empty one when there is none.
inline boost::json::object objectAt(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    return value && value->is_object() ? value->as_object() : boost::json::object();
}

// The path's segment that many places before its last one, decoded as the client encodes it.
inline std::string segment(const QString &path, int fromEnd)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.size() > fromEnd
        ? QUrl::fromPercentEncoding(parts.at(parts.size() - 1 - fromEnd).toUtf8()).toStdString()
        : std::string();
}

// An invoice as the backend answers it: flagged a draft exactly while its status is draft (10),
// whatever the stored record carries.
inline boost::json::object answeredInvoice(boost::json::object invoice)
{
    const auto *status = invoice.if_contains("status");
    invoice["isDraft"] = status && status->is_int64() && status->as_int64() == 10;
    return invoice;
}

inline QString queryValue(const Request &request, const char *key)
{
    return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

enum class Nulls { Keep, Erase };

// Copies the keys' values from one record onto another; a key `from` lacks, or has null when
// nulls erase, is taken off `to`.
inline void copyKeys(const boost::json::object &from, boost::json::object &to,
                     std::initializer_list<const char *> keys, Nulls nulls = Nulls::Keep)
{
    for (const char *key : keys) {
        const auto *value = from.if_contains(key);
        if (value && !(nulls == Nulls::Erase && value->is_null()))
            to[key] = *value;
        else
            to.erase(key);
    }
}

// Whether the record's value at the key is true; missing or not a Boolean is false.
inline bool flagOf(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    return value && value->is_bool() && value->as_bool();
}

// An amount of money as the books hold it, in kuruş: two decimals, halves away from zero, read
// from the amount's first 15 digits, so that a product held as 12497.77499… books as 12497.78.
inline double money(double value)
{
    if (!std::isfinite(value))
        return value;
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", std::fabs(value)); // "d.dddddddddddddde+XX"
    long long digits = 0;
    const char *at = text;
    for (; *at && *at != 'e'; ++at)
        if (*at != '.')
            digits = digits * 10 + (*at - '0');
    // value = digits * 10^(exponent - 14), so kuruş = digits * 10^(exponent - 12).
    const int shift = *at ? std::atoi(at + 1) - 12 : 0;
    if (shift > 3)
        return value; // far beyond any balance: a whole number already
    long long kurus = 0;
    if (shift >= 0) {
        kurus = digits;
        for (int i = 0; i < shift; ++i)
            kurus *= 10;
    } else if (shift > -16) {
        long long power = 1;
        for (int i = 0; i < -shift; ++i)
            power *= 10;
        kurus = digits / power + ((digits % power) * 2 >= power ? 1 : 0);
    }
    if (kurus == 0)
        return 0.0;
    return value < 0 ? -double(kurus) / 100 : double(kurus) / 100;
}

// The number after the highest one of the series among the records' numbers at the key: the
// prefix followed by nine digits.
inline std::string nextNumber(const boost::json::array &records, const char *key,
                              const std::string &prefix)
{
    long long highest = 0;
    for (const auto &entry : records) {
        const std::string number = entry.is_object() ? textOf(entry.as_object(), key) : "";
        if (number.rfind(prefix, 0) == 0)
            highest = std::max(highest,
                               QString::fromStdString(number.substr(prefix.size())).toLongLong());
    }
    const std::string next = std::to_string(highest + 1);
    return prefix + std::string(next.size() < 9 ? 9 - next.size() : 0, '0') + next;
}

// The document numbers of receipts: "<series><year>-NNN", each after the last of its series, as
// the act statements show them.
class ReceiptNumbers
{
public:
    // The numbers of the series that sample statements show: a series goes on after them. The
    // lines of the sample receipts themselves carry the numbers these receipts are given.
    void goOnAfter(const boost::json::object &statements,
                   std::initializer_list<const char *> series)
    {
        for (const auto &[act, lines] : statements) {
            if (!lines.is_array())
                continue;
            for (const auto &line : lines.as_array()) {
                if (!line.is_object() || line.as_object().contains("paymentReceiptId")
                    || line.as_object().contains("turnOverReceiptId"))
                    continue;
                const QString number
                    = QString::fromStdString(textOf(line.as_object(), "documentNo"));
                for (const char *prefix : series)
                    if (number.startsWith(QLatin1StringView(prefix))) {
                        long long &last = m_last[number.section(u'-', 0, 1).toStdString() + "-"];
                        last = std::max(last, number.section(u'-', 2).toLongLong());
                    }
            }
        }
    }
    // Numbers the receipt in the series of its transaction date's year.
    void give(const boost::json::object &receipt, const std::string &series)
    {
        std::string year = textOf(receipt, "transactionDate").substr(0, 4);
        if (year.size() < 4)
            year = std::to_string(QDate::currentDate().year());
        const std::string prefix = series + year + "-";
        const std::string next = std::to_string(++m_last[prefix]);
        m_numbers[textOf(receipt, "id")]
            = prefix + std::string(next.size() < 3 ? 3 - next.size() : 0, '0') + next;
    }
    // Numbers the receipts by their transaction dates, each in the series it names.
    template<typename SeriesOf>
    void giveInDateOrder(const boost::json::array &receipts, SeriesOf seriesOf)
    {
        std::vector<const boost::json::object *> byDate;
        for (const auto &receipt : receipts)
            byDate.push_back(&receipt.as_object());
        std::stable_sort(byDate.begin(), byDate.end(), [](const auto *a, const auto *b) {
            return textOf(*a, "transactionDate") < textOf(*b, "transactionDate");
        });
        for (const auto *receipt : byDate)
            give(*receipt, seriesOf(*receipt));
    }
    // The receipt's number, empty for one never numbered.
    std::string of(const std::string &id) const
    {
        const auto found = m_numbers.find(id);
        return found == m_numbers.end() ? std::string() : found->second;
    }

private:
    std::map<std::string, std::string> m_numbers; // receipt id -> number
    std::map<std::string, long long> m_last; // series and year -> its last number
};

// The wall-clock fields of a date the app wrote ("…Z": its local time marked UTC) or of one
// without a zone, as they read, marked UTC; invalid for a text that is no date.
inline QDateTime wallClockFields(const QString &text)
{
    QString fields = text;
    if (fields.endsWith(u'Z') || fields.endsWith(u'z'))
        fields.chop(1);
    QDateTime read = QDateTime::fromString(fields, Qt::ISODateWithMs);
    if (!read.isValid())
        return read;
    // A text with an offset names an instant: its wall clock is this machine's.
    if (read.timeSpec() != Qt::LocalTime && read.offsetFromUtc() != 0)
        read = read.toLocalTime();
    return QDateTime(read.date(), read.time(), QTimeZone::utc());
}

// The dates the app's users type or pick, as the hosted service answers them: the wall-clock
// time without a zone. The times this sandbox stamps itself are instants and keep their "Z".
inline bool isWallClockKey(std::string_view key)
{
    static constexpr std::string_view keys[]
        = {"issueDate", "transactionDate", "deliveryDate",      "actualDespatchDate",
           "dueDate",   "startDate",       "endDate",           "periodStart",
           "periodEnd", "rootDocDate",     "relatedLastDocDate"};
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

inline void answerWallClockDates(boost::json::value &value)
{
    if (auto *array = value.if_array()) {
        for (auto &element : *array)
            answerWallClockDates(element);
        return;
    }
    auto *object = value.if_object();
    if (!object)
        return;
    for (auto &[key, member] : *object) {
        if (member.is_string() && isWallClockKey(key)) {
            const QDateTime fields = wallClockFields(QString::fromUtf8(member.as_string().c_str()));
            if (fields.isValid()) {
                const QString format = fields.time().msec()
                    ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                    : QStringLiteral("yyyy-MM-ddTHH:mm:ss");
                member = fields.toString(format).toStdString();
            }
        } else {
            answerWallClockDates(member);
        }
    }
}

// Now, as the service stamps the times of its own records.
inline std::string stampNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// Now as a date the user would type: this machine's wall clock, in the form the app writes it.
inline std::string wallClockNow()
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), QTimeZone::utc())
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

// The instant at which a wall-clock date was typed on this machine, as the service stamps its
// times ("…Z"); now for a text that is no date.
inline std::string stampOfWallClock(const std::string &wallClock)
{
    const QDateTime fields = wallClockFields(QString::fromStdString(wallClock));
    const QDateTime local = fields.isValid()
        ? QDateTime(fields.date(), fields.time(), Qt::LocalTime)
        : QDateTime::currentDateTime();
    return local.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Whether the wall-clock date lies between the query's two dates at those keys, each end
// counting when given; the app writes both as wall-clock times, so they compare as they read.
// A text that is no date lies in every range.
inline bool inDays(const Request &request, const char *startKey, const char *endKey,
                   const std::string &wallClock)
{
    const QDateTime at = wallClockFields(QString::fromStdString(wallClock));
    if (!at.isValid())
        return true;
    const QDateTime start = wallClockFields(queryValue(request, startKey));
    const QDateTime end = wallClockFields(queryValue(request, endKey));
    return !(start.isValid() && at < start) && !(end.isValid() && at > end);
}

// Whether the period is one of the company's: a period of the run is "p-<year>-<company id>",
// a sample period "p-<year>-<first eight digits of the company's GUID>". The match is whole, so
// the period of "sandbox-company-1" is not one of "sandbox-company-10".
inline bool isPeriodOf(const std::string &periodId, const std::string &companyId)
{
    const std::string company = QString::fromStdString(periodId).section(u'-', 2).toStdString();
    if (company.empty())
        return false;
    const bool sampleForm
        = company.size() == 8 && companyId.size() == 36 && companyId.rfind(company + '-', 0) == 0;
    return company == companyId || sampleForm;
}

// Whether the query's value at the key is "true".
inline bool queryFlag(const Request &request, const char *key)
{
    return queryValue(request, key) == u"true";
}

// A one-page PDF that shows the title.
inline QByteArray pdfOf(const std::string &title)
{
    const QByteArray text
        = "BT /F1 18 Tf 40 760 Td (" + QByteArray::fromStdString(title) + ") Tj ET";
    QList<QByteArray> objects {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1)
        + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

inline Reply bytes(const QByteArray &body, const QByteArray &type)
{
    Reply reply;
    reply.body = body;
    reply.contentType = type;
    return reply;
}

// The page of the records that the request's SkipCount and MaxResultCount ask for, each as
// `shown` answers it, with the count of them all and the sum of their numbers at `amountKey`.
// `amountOf` gives a record's amount in the list's currency.
template<typename Amount, typename Shown>
Reply pagedWithTotalOf(const std::vector<boost::json::object> &records, const Request &request,
                       Amount amountOf, Shown shown)
{
    double total = 0;
    for (const auto &record : records)
        total = money(total + amountOf(record));
    const qsizetype skip = queryValue(request, "SkipCount").toLongLong();
    const QString max = queryValue(request, "MaxResultCount");
    boost::json::array items;
    for (qsizetype i = skip; i < qsizetype(records.size()); ++i) {
        if (!max.isEmpty() && items.size() >= std::size_t(max.toLongLong()))
            break;
        items.push_back(shown(records[std::size_t(i)]));
    }
    return jsonReply(boost::json::object {{"status", okStatus()},
                                          {"totalCount", records.size()},
                                          {"totalAmount", total},
                                          {"items", std::move(items)}});
}

template<typename Shown>
Reply pagedWithTotal(const std::vector<boost::json::object> &records, const Request &request,
                     const char *amountKey, Shown shown)
{
    return pagedWithTotalOf(
        records, request,
        [amountKey](const boost::json::object &record) { return numberOf(record, amountKey); },
        std::move(shown));
}

} // namespace brantel::sandbox::replies
