/*
 * Feeds the details sheet of one invoice from two sources: status and scenario come from the
 * invoice copy taken at construction, while the audit rows and the provider's text are read from
 * the store's brief on each call. The store's invoiceBriefsChanged is forwarded as changed, so
 * bindings read both again after a refresh. The store and the message store are held by reference
 * and must outlive the model.
 */
#include "features/invoices/InvoiceDetailsModel.h"

#include "features/invoices/InvoiceLabels.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "shell/ActionRunner.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

InvoiceDetailsModel::InvoiceDetailsModel(InvoiceStore &store, MessageStore &messages,
                                         api::InvoiceDto invoice, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_messages(messages)
    , m_invoice(std::move(invoice))
{
    connect(&m_store, &InvoiceStore::invoiceBriefsChanged, this, &InvoiceDetailsModel::changed);
}

QVariantList InvoiceDetailsModel::rows() const
{
    const auto &brief = m_store.invoiceBriefs();
    return brief ? briefAuditRows(*brief) : QVariantList();
}

QString InvoiceDetailsModel::description() const
{
    const auto &brief = m_store.invoiceBriefs();
    return brief ? QString::fromStdString(brief->integratorStatusDescription().value_or(""))
                 : QString();
}

bool InvoiceDetailsModel::showRefresh() const
{
    // Read from the copy made on opening, so the answer stays fixed as the CONSTANT property
    // requires. An invoice without a status passes the first test, and one without a scenario
    // counts as not paper.
    const auto &status = m_invoice.status();
    if (status == api::InvoiceStatuses::Saved || status == api::InvoiceStatuses::Draft)
        return false;
    return m_invoice.scenario() != api::InvoiceScenarios::Paper;
}

QColor InvoiceDetailsModel::statusColor() const
{
    return invoiceStatusColor(m_invoice.status().value_or(api::InvoiceStatuses::Discarded));
}

void InvoiceDetailsModel::refresh()
{
    runAction(m_messages, m_store.refreshInvoiceCurrentStatus(m_invoice));
}

ModalRoute *showInvoiceDetailsSheet(ModalStack &modals, InvoiceStore &store, MessageStore &messages,
                                    const api::InvoiceDto &invoice)
{
    auto *model = new InvoiceDetailsModel(store, messages, invoice);
    ModalRoute *route = modals.showSheet(invoicesQmlUrl(InvoicesQml::InvoiceDetailsSheet),
                                         {{QStringLiteral("model"), QVariant::fromValue(model)}});
    // The sheet needs the model before the route exists, so ownership is handed over only here;
    // the model then dies with its route.
    model->setParent(route);
    return route;
}

} // namespace brantel
