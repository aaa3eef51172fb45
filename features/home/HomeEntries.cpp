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

} // namespace brantel
