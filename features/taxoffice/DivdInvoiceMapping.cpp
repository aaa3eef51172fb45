/*
 * Converts the gateway's incoming invoices for the backend, and splits date ranges and orders
 * lists around that. Mapping and ordering read dates through the same parser with different
 * tolerance: the mapping lets a read error out, while the ordering treats such a date as absent.
 * The functions work on their arguments alone and keep no state between calls.
 */
#include "features/taxoffice/DivdInvoiceMapping.h"

#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <set>
#include <utility>

namespace brantel::divd {

namespace {

std::optional<std::string> utf8(const std::optional<QString> &text)
{
    return text ? std::optional<std::string>(text->toStdString()) : std::nullopt;
}

std::optional<api::DateTime> apiDateOf(const std::optional<QString> &text)
{
    const auto date = parsePortalDate(text);
    return date ? std::optional<api::DateTime>(apiDate(*date)) : std::nullopt;
}

// The issue date for ordering; nothing when it does not read.
std::optional<QDate> issueDateOf(const portal::IncomingInvoiceDto &invoice)
{
    try {
        const auto date = parsePortalDate(invoice.duzenlenmeTarihi);
        return date ? std::optional<QDate>(date->date()) : std::nullopt;
    } catch (const portal::PortalReadError &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<QDateTime> parsePortalDate(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const QStringList parts = text->split(u'/');
    // "05.03.2024" has a single part and counts as no date, whereas "05/xx/2024" and "31/02/2024"
    // have three parts and raise.
    if (parts.size() != 3)
        return std::nullopt;
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            throw portal::PortalReadError("Not a gateway date: " + text->toStdString());
    }
    // The text runs day, month, year and QDate takes the reverse: "05/03/2024" gives QDate(2024,
    // 3, 5).
    const QDate date(numbers[2], numbers[1], numbers[0]);
    if (!date.isValid())
        throw portal::PortalReadError("Not a gateway date: " + text->toStdString());
    return QDateTime(date, QTime(0, 0));
}

api::AppDvDInvoiceCheckStatusDto toCheckStatusItem(const portal::IncomingInvoiceDto &invoice,
                                                   const api::List<api::CurrencyModel> &currencies)
{
    // Stays empty when the invoice names no currency or the list lacks its code; the first match
    // wins.
    std::optional<std::int64_t> currencyId;
    if (invoice.paraBirimi) {
        const std::string code = invoice.paraBirimi->toStdString();
        for (const auto &currency : currencies) {
            if (currency.code() == code) {
                currencyId = currency.id();
                break;
            }
        }
    }
    // An absent sending type, or a text other than "elektronik" in whatever case, counts as paper.
    const bool electronic
        = invoice.gonderimSekli && invoice.gonderimSekli->toLower() == QStringLiteral("elektronik");
    return api::AppDvDInvoiceCheckStatusDtoBuilder()
        .setDocNo(utf8(invoice.faturaNo))
        .setActVknTckn(utf8(invoice.tcknVkn))
        .setActName(utf8(invoice.unvan))
        .setCurrencyId(currencyId)
        .setInnstallmentNo(utf8(invoice.tesisatNumarasi))
        .setTotal(parseAmount(invoice.odenecekTutar.value_or(QStringLiteral("0"))))
        .setNetTotal(invoice.toplamTutar)
        .setTaxTotal(invoice.vergilerTutari)
        .setIssueDate(apiDateOf(invoice.duzenlenmeTarihi))
        .setRejectStatus(utf8(invoice.iptalItirazDurumu))
        .setRejectDate(apiDateOf(invoice.iptalItirazTarihi))
        .setSendingType(electronic ? api::InvoiceEArchiveSendingTypes::Electronic
                                   : api::InvoiceEArchiveSendingTypes::Paper)
        .build();
}

std::vector<DateWindow> dateWindows(QDate first, QDate last)
{
    // Seven dates span six days. A range that ends before it starts has a negative span and
    // returns here too; the loop below would give it no window at all.
    if (first.daysTo(last) <= 6)
        return {{first, last}};
    std::vector<DateWindow> windows;
    // The 1st to the 20th gives 1 to 7, 8 to 14 and 15 to 20, the last one cut by the minimum.
    for (QDate start = first; start <= last; start = start.addDays(7))
        windows.push_back({start, std::min(start.addDays(6), last)});
    return windows;
}

std::vector<portal::IncomingInvoiceDto>
orderedIncomingInvoices(std::vector<portal::IncomingInvoiceDto> invoices)
{
    std::vector<portal::IncomingInvoiceDto> unique;
    std::set<std::pair<QString, QString>> seen;
    for (auto &invoice : invoices) {
        // An invoice without a number has no key to compare and is kept; a missing seller counts
        // as an empty one.
        if (invoice.faturaNo
            && !seen.emplace(invoice.tcknVkn.value_or(QString()), *invoice.faturaNo).second)
            continue;
        unique.push_back(std::move(invoice));
    }
    std::stable_sort(unique.begin(), unique.end(), [](const auto &a, const auto &b) {
        const auto left = issueDateOf(a);
        const auto right = issueDateOf(b);
        // A readable date goes before an unreadable one. Two unreadable dates are equal in both
        // directions, as the sort's strict ordering requires, and the stable sort then keeps their
        // order.
        if (!left || !right)
            return left.has_value() && !right.has_value();
        return *left > *right;
    });
    return unique;
}

} // namespace brantel::divd
