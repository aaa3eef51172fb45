#pragma once

#include "api/records/framework/CurrencyModel.h"
#include "api/records/tax_office/AppDvDInvoiceCheckStatusDto.h"
#include "api/serialization/List.h"
#include "features/taxoffice/portal_client/PortalInvoiceRecords.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <vector>

// How the gateway's incoming e-archive invoices become the backend's status check items, and
// the date windows the gateway is asked for.
namespace brantel::divd {

// A gateway date "dd/MM/yyyy" at local 00:00. An empty or absent text, or one that is not three
// parts, gives nothing; a part that is not a whole number, or a date that does not exist,
// raises portal::PortalReadError.
std::optional<QDateTime> parsePortalDate(const std::optional<QString> &text);

api::AppDvDInvoiceCheckStatusDto toCheckStatusItem(const portal::IncomingInvoiceDto &invoice,
                                                   const api::List<api::CurrencyModel> &currencies);

struct DateWindow
{
    QDate first;
    QDate last;
    bool operator==(const DateWindow &) const = default;
};

// Windows of at most seven dates from first to last that do not share a date; a range of
// seven dates or fewer (or one that ends before it starts) is one window.
std::vector<DateWindow> dateWindows(QDate first, QDate last);

// Newest issue date first; invoices whose date does not read keep their order at the end. An
// invoice the gateway listed twice (same seller and number) is kept once.
std::vector<portal::IncomingInvoiceDto>
orderedIncomingInvoices(std::vector<portal::IncomingInvoiceDto> invoices);

} // namespace brantel::divd
