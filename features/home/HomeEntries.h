#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceStatusesAndCountsDto.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace brantel {

// What later features hand to home: the page of the act tab with the action of its "new act"
// button, the openers of menu entries whose page needs its data loaded before it opens, and
// what a tap on an invoice of the last transactions opens. An entry without an opener opens its
// route by name. The invoice feature also hands in its loads of what the dashboard shows of the
// invoices, tells home what it holds after each of them, and says when an invoice was made or
// changed elsewhere, so that home reads them again.
class HomeEntries final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void setActTab(QUrl page, std::function<void()> openNewAct);
    const QUrl &actListPage() const { return m_actListPage; }
    void openNewAct() const;

    void setOpener(const QString &route, std::function<void()> open);
    // False when no feature handed in an opener for the route.
    bool open(const QString &route) const;

    void setInvoiceOpener(std::function<void(const api::InvoiceDto &)> open);
    // False when no feature handed one in.
    bool openInvoice(const api::InvoiceDto &invoice) const;

    // The loads of the last outgoing invoices (with the counts and the balance) and of the counts
    // by status; their results come back through the two show calls.
    void setInvoiceLoads(std::function<QCoro::Task<>()> lastTransactions,
                         std::function<QCoro::Task<>()> counts);
    bool hasInvoiceLoads() const { return bool(m_loadLastTransactions); }
    QCoro::Task<> loadLastTransactions() const;
    QCoro::Task<> loadInvoiceCounts() const;
    void showLastTransactions(const std::vector<api::InvoiceDto> &invoices);
    void showInvoiceCounts(const std::vector<api::InvoiceStatusesAndCountsDto> &counts);
    // The translation key of an invoice status's label; empty until the feature hands it in.
    void setInvoiceStatusKey(std::function<QString(api::InvoiceStatuses)> key);
    QString invoiceStatusKey(api::InvoiceStatuses status) const;
    // The marketplace feature's load of its open orders, which gives the number of orders not
    // yet invoiced; home's dashboard runs it when no other was handed to the view model.
    void setMarketplaceOrdersLoad(std::function<QCoro::Task<int>()> load)
    {
        m_marketplaceLoad = std::move(load);
    }
    const std::function<QCoro::Task<int>()> &marketplaceOrdersLoad() const
    {
        return m_marketplaceLoad;
    }
    // An invoice was made, saved, signed or sent away from home's own loads.
    void markInvoicesChanged() { emit invoicesChanged(); }

signals:
    void lastTransactionsShown(const std::vector<api::InvoiceDto> &invoices);
    void invoiceCountsShown(const std::vector<api::InvoiceStatusesAndCountsDto> &counts);
    void invoicesChanged();

private:
    std::function<QCoro::Task<>()> m_loadLastTransactions;
    std::function<QCoro::Task<>()> m_loadCounts;
    std::function<QString(api::InvoiceStatuses)> m_statusKey;
    QUrl m_actListPage;
    std::function<void()> m_openNewAct;
    QHash<QString, std::function<void()>> m_openers;
    std::function<void(const api::InvoiceDto &)> m_openInvoice;
    std::function<QCoro::Task<int>()> m_marketplaceLoad;
};

} // namespace brantel
