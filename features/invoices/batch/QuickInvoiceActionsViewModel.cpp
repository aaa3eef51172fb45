/*
 * Derives the quick action figures from the invoice store's entries per status. Each getter
 * filters the store's current entries again and each count sums such a filtered list, so nothing
 * is cached and nothing can go stale. The store's change signal is passed on as this class's own,
 * which makes QML read the counts again.
 */
#include "features/invoices/batch/QuickInvoiceActionsViewModel.h"

#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "shell/StoreTextForm.h"

#include <functional>

namespace brantel {

using api::InvoiceDirection;
using api::InvoiceStatuses;
using Entry = api::InvoiceStatusesAndCountsDto;

namespace {

using Entries = QuickInvoiceActionsViewModel::Entries;

// Keeps two cases apart: no value means that the store has no counts, while an empty list means
// that there are counts but no entry matches. The order of the entries is kept.
std::optional<Entries> entriesWhere(const std::optional<Entries> &all,
                                    const std::function<bool(const Entry &)> &keep)
{
    if (!all)
        return std::nullopt;
    Entries kept;
    for (const auto &entry : *all)
        if (keep(entry))
            kept.push_back(entry);
    return kept;
}

// The sum of the counts of the entries in the direction; an entry without a count adds 0.
int countOf(const std::optional<Entries> &entries, std::optional<InvoiceDirection> direction)
{
    // Absent counts and an empty list both give 0 here; the difference shows only in the lists
    // themselves.
    if (!entries)
        return 0;
    // Without a direction all entries are summed. For outgoing 3, incoming 2 and an outgoing entry
    // without a count, the outgoing sum is 3 and the sum without a direction is 5. Adding up
    // happens in 64 bits, and the result is narrowed to int at the end.
    std::int64_t sum = 0;
    for (const auto &entry : *entries)
        if (!direction || entry.direction() == direction)
            sum += entry.count().value_or(0);
    return int(sum);
}

QString entriesText(const std::optional<Entries> &entries)
{
    return entries ? rangeText(*entries) : QStringLiteral("null");
}

} // namespace

QuickInvoiceActionsViewModel::QuickInvoiceActionsViewModel(const InvoiceStore &invoices,
                                                           QuickInvoiceQueryViewModel &query,
                                                           QObject *parent)
    : QObject(parent)
    , m_invoices(invoices)
    , m_query(query)
{
    // Signal to signal: the store's change is re-emitted as is, with no comparison, so
    // countsChanged can go out while the three exposed numbers stay the same.
    connect(&invoices, &InvoiceStore::invoiceStatusesAndCountsChanged, this,
            &QuickInvoiceActionsViewModel::countsChanged);
}

std::optional<Entries> QuickInvoiceActionsViewModel::invoiceStatusesAndCounts() const
{
    return m_invoices.invoiceStatusesAndCounts();
}

std::optional<Entries> QuickInvoiceActionsViewModel::draftInvoicesStatus() const
{
    // Drafts of both directions are kept, and draftInvoicesCount accordingly sums without a
    // direction.
    return entriesWhere(invoiceStatusesAndCounts(),
                        [](const Entry &e) { return e.status() == InvoiceStatuses::Draft; });
}

std::optional<Entries> QuickInvoiceActionsViewModel::savedInvoicesStatus() const
{
    // Paper invoices are left out, as are incoming ones.
    return entriesWhere(invoiceStatusesAndCounts(), [](const Entry &e) {
        return e.status() == InvoiceStatuses::Saved && e.scenario() != api::InvoiceScenarios::Paper
            && e.direction() == InvoiceDirection::Outgoing;
    });
}

std::optional<Entries> QuickInvoiceActionsViewModel::waitingImportInvoicesStatus() const
{
    // Filters by status alone. The matching count narrows to incoming entries, so this list can
    // hold entries that the count leaves out.
    return entriesWhere(invoiceStatusesAndCounts(), [](const Entry &e) {
        return e.status() == InvoiceStatuses::WaitingImport;
    });
}

std::optional<Entries> QuickInvoiceActionsViewModel::waitingConformationInvoicesStatus() const
{
    // As with the imports, the direction is applied in the count and not in this list.
    return entriesWhere(invoiceStatusesAndCounts(), [](const Entry &e) {
        return e.status() == InvoiceStatuses::WaitingConfirmation;
    });
}

std::optional<Entries> QuickInvoiceActionsViewModel::rejectedInvoicesStatus() const
{
    return entriesWhere(invoiceStatusesAndCounts(), [](const Entry &e) {
        return e.status() == InvoiceStatuses::Rejected
            && e.direction() == InvoiceDirection::Outgoing;
    });
}

int QuickInvoiceActionsViewModel::draftInvoicesCount() const
{
    return countOf(draftInvoicesStatus(), std::nullopt);
}

int QuickInvoiceActionsViewModel::savedInvoicesCount() const
{
    // The list is already limited to outgoing entries, so the direction given here takes nothing
    // further away.
    return countOf(savedInvoicesStatus(), InvoiceDirection::Outgoing);
}

int QuickInvoiceActionsViewModel::waitingImportInvoicesCount() const
{
    return countOf(waitingImportInvoicesStatus(), InvoiceDirection::Incoming);
}

int QuickInvoiceActionsViewModel::waitingConformationInvoicesCount() const
{
    return countOf(waitingConformationInvoicesStatus(), InvoiceDirection::Incoming);
}

int QuickInvoiceActionsViewModel::rejectedInvoicesCount() const
{
    return countOf(rejectedInvoicesStatus(), InvoiceDirection::Outgoing);
}

QString QuickInvoiceActionsViewModel::toString() const
{
    // Every line calls its getter, so the text shows the store's state at this moment; lists
    // without a value are written as "null", while their counts appear as 0.
    return storeTextForm({
        {"invoiceStatusesAndCounts", entriesText(invoiceStatusesAndCounts())},
        {"draftInvoicesStatus", entriesText(draftInvoicesStatus())},
        {"savedInvoicesStatus", entriesText(savedInvoicesStatus())},
        {"waitingImportInvoicesStatus", entriesText(waitingImportInvoicesStatus())},
        {"waitingConformationInvoicesStatus", entriesText(waitingConformationInvoicesStatus())},
        {"rejectedInvoicesStatus", entriesText(rejectedInvoicesStatus())},
        {"draftInvoicesCount", QString::number(draftInvoicesCount())},
        {"savedInvoicesCount", QString::number(savedInvoicesCount())},
        {"waitingImportInvoicesCount", QString::number(waitingImportInvoicesCount())},
        {"waitingConformationInvoicesCount", QString::number(waitingConformationInvoicesCount())},
        {"rejectedInvoicesCount", QString::number(rejectedInvoicesCount())},
        {"totalQuickInvoiceActionsCount", QString::number(totalQuickInvoiceActionsCount())},
    });
}

} // namespace brantel
