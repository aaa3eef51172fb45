#pragma once

#include "api/records/invoice/InvoiceDto.h"

#include <QObject>
#include <QString>

#include <optional>

namespace brantel {

class InvoiceStore;
class Navigator;

// The ways out of the page that ends an invoice form: the invoice's list with nothing above
// the home page, and its action sheet over that list when asked. Without the lists in the route
// table the home page takes their place, so nobody lands on the error page.
class InvoiceSuccessActions final : public QObject
{
    Q_OBJECT
public:
    InvoiceSuccessActions(InvoiceStore &invoices, Navigator &navigator, QObject *parent = nullptr);

    // "/incoming-invoice-list" for an incoming invoice, else "/outgoing-invoice-list".
    static QString listRouteOf(const std::optional<api::InvoiceDto> &invoice);

    // The page is built: it keeps the invoice the form finished. True when there is one.
    Q_INVOKABLE bool begin();
    // The form changed an invoice it was opened with ("edited" of the route's arguments),
    // rather than creating one.
    Q_INVOKABLE bool edited() const;
    // Opens the invoice's list above the home page, then its action sheet when asked for and
    // there is an invoice.
    Q_INVOKABLE void leave(bool withActions);

private:
    InvoiceStore &m_invoices;
    Navigator &m_navigator;
    std::optional<api::InvoiceDto> m_invoice;
};

} // namespace brantel
