/*
 * Declares a read-only view over the invoice store's status counts for QML. It stores no numbers
 * of its own: the getters compute them on demand, and one signal announces a change of any of
 * them.
 */
#pragma once

#include "api/records/invoice/InvoiceStatusesAndCountsDto.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace brantel {

class InvoiceStore;
class QuickInvoiceQueryViewModel;

// What waits for a quick action, counted from the invoice store's counts per status: drafts
// to sign and send, incoming invoices to import (and, for diagnostics, saved, waiting and
// rejected ones).
class QuickInvoiceActionsViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int draftInvoicesCount READ draftInvoicesCount NOTIFY countsChanged)
    Q_PROPERTY(int waitingImportInvoicesCount READ waitingImportInvoicesCount NOTIFY countsChanged)
    Q_PROPERTY(
        int totalQuickInvoiceActionsCount READ totalQuickInvoiceActionsCount NOTIFY countsChanged)
public:
    using Entries = std::vector<api::InvoiceStatusesAndCountsDto>;

    // Both references are kept and neither object is owned, so the store and the query view model
    // have to outlive this one.
    QuickInvoiceActionsViewModel(const InvoiceStore &invoices, QuickInvoiceQueryViewModel &query,
                                 QObject *parent = nullptr);

    QuickInvoiceQueryViewModel &quickInvoiceQuery() { return m_query; }

    // No value means that the store has no counts yet to filter, which differs from an empty list;
    // the filtered lists below keep that difference.
    std::optional<Entries> invoiceStatusesAndCounts() const;
    std::optional<Entries> draftInvoicesStatus() const;
    std::optional<Entries> savedInvoicesStatus() const;
    std::optional<Entries> waitingImportInvoicesStatus() const;
    std::optional<Entries> waitingConformationInvoicesStatus() const;
    std::optional<Entries> rejectedInvoicesStatus() const;
    int draftInvoicesCount() const;
    int savedInvoicesCount() const;
    int waitingImportInvoicesCount() const;
    int waitingConformationInvoicesCount() const;
    int rejectedInvoicesCount() const;
    // Adds only what QML offers as quick actions: 4 imports and 3 drafts give 7, whatever the
    // saved, waiting for confirmation and rejected counts are.
    int totalQuickInvoiceActionsCount() const
    {
        return waitingImportInvoicesCount() + draftInvoicesCount();
    }

    QString toString() const;

signals:
    // Notifies all three properties, so one change of the store makes QML read each of them again.
    void countsChanged();

private:
    const InvoiceStore &m_invoices;
    QuickInvoiceQueryViewModel &m_query;
};

} // namespace brantel
