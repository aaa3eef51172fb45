/*
 * Moves the user from a finished invoice to its list or to home. begin copies the store's selected
 * invoice and leave works from that copy, so begin must run first; without an invoice leave heads
 * for the outgoing list and opens no sheet.
 */
#include "features/invoices/InvoiceSuccessActions.h"

#include "features/invoices/InvoiceStore.h"
#include "platform/Navigator.h"

#include <QVariantMap>

namespace brantel {

namespace {

const QString homeRoute = QStringLiteral("/home");

} // namespace

InvoiceSuccessActions::InvoiceSuccessActions(InvoiceStore &invoices, Navigator &navigator,
                                             QObject *parent)
    : QObject(parent)
    , m_invoices(invoices)
    , m_navigator(navigator)
{
}

QString InvoiceSuccessActions::listRouteOf(const std::optional<api::InvoiceDto> &invoice)
{
    if (invoice && invoice->direction() == api::InvoiceDirection::Incoming)
        return QStringLiteral("/incoming-invoice-list");
    return QStringLiteral("/outgoing-invoice-list");
}

bool InvoiceSuccessActions::begin()
{
    m_invoice = m_invoices.selectedInvoice();
    return m_invoice.has_value();
}

bool InvoiceSuccessActions::edited() const
{
    return m_navigator.arguments().toMap().value(QStringLiteral("edited")).toBool();
}

void InvoiceSuccessActions::leave(bool withActions)
{
    const QString list = listRouteOf(m_invoice);
    // The list counts as known only when its path resolves to a route of that same name.
    const bool listKnown = m_navigator.resolve(list).name == list;
    const bool homeBelow = m_navigator.stackNames().contains(homeRoute);
    // Home must be in the stack before the calls below, since both remove pages until they meet
    // it.
    if (!homeBelow)
        m_navigator.pushNamedAndRemoveAll(homeRoute);
    if (listKnown)
        m_navigator.pushNamedAndRemoveUntil(list, homeRoute);
    else
        m_navigator.popUntil(homeRoute);
    // Opened after the move, so it lies over the page it belongs to.
    if (withActions && m_invoice)
        m_invoices.showActionSheet(*m_invoice);
}

} // namespace brantel
