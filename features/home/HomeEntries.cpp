/*
 * Keeps callbacks handed in through the setters and runs them on request, so a caller can open a
 * page or start a load without knowing who does it. Until a callback is set, its call is harmless:
 * the opens do nothing, the loads finish without waiting, the status key is empty. Invoices and
 * counts go out the other way, as signals.
 */
#include "features/home/HomeEntries.h"

namespace brantel {

void HomeEntries::setActTab(QUrl page, std::function<void()> openNewAct)
{
    m_actListPage = std::move(page);
    m_openNewAct = std::move(openNewAct);
}

void HomeEntries::openNewAct() const
{
    if (m_openNewAct)
        m_openNewAct();
}

void HomeEntries::setOpener(const QString &route, std::function<void()> open)
{
    m_openers.insert(route, std::move(open));
}

bool HomeEntries::open(const QString &route) const
{
    const auto opener = m_openers.constFind(route);
    // A route stored with an empty function counts as unknown too, since calling an empty
    // std::function throws.
    if (opener == m_openers.constEnd() || !*opener)
        return false;
    (*opener)();
    return true;
}

void HomeEntries::setInvoiceOpener(std::function<void(const api::InvoiceDto &)> open)
{
    m_openInvoice = std::move(open);
}

bool HomeEntries::openInvoice(const api::InvoiceDto &invoice) const
{
    if (!m_openInvoice)
        return false;
    m_openInvoice(invoice);
    return true;
}

void HomeEntries::setInvoiceLoads(std::function<QCoro::Task<>()> lastTransactions,
                                  std::function<QCoro::Task<>()> counts)
{
    m_loadLastTransactions = std::move(lastTransactions);
    m_loadCounts = std::move(counts);
}

QCoro::Task<> HomeEntries::loadLastTransactions() const
{
    // An exception from the loader passes through co_await to whoever awaits this task.
    if (m_loadLastTransactions)
        co_await m_loadLastTransactions();
}

QCoro::Task<> HomeEntries::loadInvoiceCounts() const
{
    if (m_loadCounts)
        co_await m_loadCounts();
}

void HomeEntries::setInvoiceStatusKey(std::function<QString(api::InvoiceStatuses)> key)
{
    m_statusKey = std::move(key);
}

QString HomeEntries::invoiceStatusKey(api::InvoiceStatuses status) const
{
    return m_statusKey ? m_statusKey(status) : QString();
}

void HomeEntries::showLastTransactions(const std::vector<api::InvoiceDto> &invoices)
{
    // The list is not kept here, so a receiver connected after this emit misses it.
    emit lastTransactionsShown(invoices);
}

void HomeEntries::showInvoiceCounts(const std::vector<api::InvoiceStatusesAndCountsDto> &counts)
{
    emit invoiceCountsShown(counts);
}

} // namespace brantel
