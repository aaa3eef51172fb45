/*
 * Keeps the drafts ticked for signing, feeds the two tabs' row models from the invoice store and
 * signs the ticked drafts one request at a time. The store owns the draft list; this class holds
 * only its own copies of the ticked records and a progress fraction. A change of the store's list
 * rebuilds the rows and re-announces the selection, and ticks go through one setter that emits the
 * same signal. Signing works on a snapshot, reports each success back to the store, then clears
 * the ticks and reloads.
 */
#include "features/invoices/batch/DraftInvoicesViewModel.h"

#include "api/records/invoice/IncomingInvoiceSaveDto.h"
#include "api/records/invoice/OutgoingInvoiceSaveDto.h"
#include "api/rest/IncomingInvoiceApi.h"
#include "api/rest/OutgoingInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceRows.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceWire.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

DraftInvoicesViewModel::DraftInvoicesViewModel(ApiClient &api, MessageStore &messages,
                                               Navigator &navigator, CompanyStore &companies,
                                               InvoiceStore &invoices, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_invoices(invoices)
{
    // The selection signal goes out although the ticks did not change: draftCount and
    // isAllDraftInvoicesSelected are computed from the store's list and have this signal as their
    // notifier. The rows are rebuilt first, so bindings that react to it already meet the new
    // rows.
    connect(&m_invoices, &InvoiceStore::draftInvoicesListChanged, this, [this] {
        showRows();
        emit selectedInvoicesToSignChanged();
    });
}

void DraftInvoicesViewModel::showRows()
{
    m_outgoingRows.showRows(
        m_outgoingRowCache.rows(m_invoices.outgoingDraftInvoiceList(), invoiceRow));
    m_incomingRows.showRows(
        m_incomingRowCache.rows(m_invoices.incomingDraftInvoiceList(), invoiceRow));
}

QString DraftInvoicesViewModel::progressText() const
{
    // Zero stands for no progress to show and gives an empty text. Otherwise the fraction becomes
    // a percentage with two decimals: 1 of 8 drafts is 0.125, which is passed on as 12.5.
    if (m_progress == 0)
        return {};
    return formatNumberTr(m_progress * 100, 2) + u'%';
}

QStringList DraftInvoicesViewModel::selectedIds() const
{
    // A draft without an id adds an empty string, so the list stays as long as the selection and
    // in the same order.
    QStringList ids;
    for (const auto &draft : m_selected)
        ids << QString::fromStdString(draft.id().value_or(std::string()));
    return ids;
}

int DraftInvoicesViewModel::draftCount() const
{
    return int(m_invoices.draftInvoicesList().size());
}

void DraftInvoicesViewModel::openActions(const QString &id)
{
    // The id is an optional, so a draft without one matches nothing, not even an empty wanted id.
    // An unknown id does nothing.
    const std::string wanted = id.toStdString();
    for (const auto &draft : m_invoices.draftInvoicesList()) {
        if (draft.id() == wanted) {
            m_invoices.showActionSheet(draft);
            return;
        }
    }
}

void DraftInvoicesViewModel::reload()
{
    runAction(m_messages, m_invoices.getDraftInvoices());
}

void DraftInvoicesViewModel::toggle(const QString &id)
{
    // Works on a copy and hands it to the setter, so the signal goes out once, with the finished
    // selection.
    std::vector<api::InvoiceDto> selection = m_selected;
    const std::string wanted = id.toStdString();
    // The selection is searched before the store, so a ticked draft can be unticked even after it
    // has left the store's list.
    const auto ticked = std::find_if(selection.begin(), selection.end(),
                                     [&wanted](const auto &draft) { return draft.id() == wanted; });
    if (ticked != selection.end()) {
        selection.erase(ticked);
    } else {
        const auto &drafts = m_invoices.draftInvoicesList();
        const auto draft = std::find_if(drafts.begin(), drafts.end(), [&wanted](const auto &entry) {
            return entry.id() == wanted;
        });
        // The draft may have left the list between drawing the row and the tap; then nothing
        // changes and no signal is sent.
        if (draft == drafts.end())
            return;
        selection.push_back(*draft);
    }
    setSelectedInvoicesToSign(std::move(selection));
}

void DraftInvoicesViewModel::toggleAll()
{
    if (isAllDraftInvoicesSelected())
        setSelectedInvoicesToSign({});
    else
        setSelectedInvoicesToSign(m_invoices.draftInvoicesList());
}

void DraftInvoicesViewModel::sign()
{
    // A second tap while the run goes on would sign the same drafts again.
    runOnce(m_signing, m_messages, [this] { return signSelectedInvoices(); });
}

void DraftInvoicesViewModel::setSelectedInvoicesToSign(std::vector<api::InvoiceDto> list)
{
    // The selection is replaced before the signal, since the bound properties read it back at
    // once.
    m_selected = std::move(list);
    emit selectedInvoicesToSignChanged();
}

void DraftInvoicesViewModel::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    emit progressChanged();
}

void DraftInvoicesViewModel::forgetCompanyData()
{
    // The ticks are copies of the left company's records, so they do not vanish with the store's
    // list and have to be cleared here.
    setSelectedInvoicesToSign({});
    setProgress(0);
}

bool DraftInvoicesViewModel::isAllDraftInvoicesSelected() const
{
    // Compares sizes, not ids. With no drafts and no ticks 0 equals 0, so the answer is true and
    // toggleAll sets an empty selection.
    return m_selected.size() == m_invoices.draftInvoicesList().size();
}

QStringList DraftInvoicesViewModel::tabLabels() const
{
    return {KitLocale::translate(QStringLiteral("incomes")),
            KitLocale::translate(QStringLiteral("expenses"))};
}

// The gate against a second run sits in sign(), not here, so a direct caller has to make sure that
// no other run is going on.
QCoro::Task<> DraftInvoicesViewModel::signSelectedInvoices()
{
    if (m_selected.empty())
        co_return;
    const ActionPage page(m_navigator);
    // The view model can be destroyed while a request is awaited. The pointer then turns null, and
    // members may be touched after a wait only once it has been tested.
    QPointer<DraftInvoicesViewModel> self(this);
    // Oldest first; a draft without a creation time goes first.
    std::stable_sort(m_selected.begin(), m_selected.end(), [](const auto &a, const auto &b) {
        // The smallest 64-bit value stands in for a missing time and so sorts before real times.
        // The stable sort keeps drafts with equal times in the order they were ticked.
        const auto at = a.createdOn() ? a.createdOn()->microsecondsSinceEpoch() : INT64_MIN;
        const auto bt = b.createdOn() ? b.createdOn()->microsecondsSinceEpoch() : INT64_MIN;
        return at < bt;
    });
    // The run works on the drafts ticked when it started, whatever is ticked meanwhile.
    const std::vector<api::InvoiceDto> run = m_selected;
    // Counts successes only, so it can end below the size of the run.
    std::size_t signedCount = 0;
    for (const api::InvoiceDto &draft : run) {
        // A draft that fails is said and the run goes on with the next.
        try {
            // A draft without a direction takes the incoming branch, which agrees with the
            // fallback used below when the store is told.
            if (draft.direction() == api::InvoiceDirection::Outgoing) {
                api::OutgoingInvoiceSaveDtoBuilder body;
                body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(draft.id());
                // The provider registration is sent only when the company has one; otherwise the
                // field stays unset in the request.
                if (const auto registration = m_companies.svcRegistration())
                    body.setInvoiceSvcProviderRegistrationId(registration->id());
                co_await showOnFailure(
                    self, m_messages,
                    accepted(
                        withLoading(m_api.group<OutgoingInvoiceApi>().saveInvoice(body.build()))));
            } else {
                api::IncomingInvoiceSaveDtoBuilder body;
                body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(draft.id());
                co_await showOnFailure(
                    self, m_messages,
                    accepted(
                        withLoading(m_api.group<IncomingInvoiceApi>().saveInvoice(body.build()))));
            }
        } catch (const ShownFailure &) {
            // The wait may have ended in a failure and with the view model gone, so the pointer is
            // tested here too before the loop touches members again.
            if (!self)
                co_return;
            continue;
        }
        if (!self)
            co_return;
        ++signedCount;
        // The divisor is the whole run, failed drafts included. With four drafts of which the
        // second fails, the values are 0.25, 0.5 and 0.75, and the run ends there.
        setProgress(double(signedCount) / double(run.size()));
        // Signed, the draft is no draft any more: it leaves the list whatever the reload does.
        if (draft.id())
            m_invoices.showInvoiceWritten(
                *draft.id(), draft.direction().value_or(api::InvoiceDirection::Incoming),
                api::InvoiceStatuses::Saved);
    }
    // Unticks failed drafts as well; they stay in the store's list and can be ticked again.
    setSelectedInvoicesToSign({});
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_invoices.getDraftInvoices());
    loads.push_back(m_invoices.getLastTransactions());
    // The drafts are signed: a failed reload is shown as itself.
    co_await refreshAfterWrite(m_messages, awaitAll(std::move(loads)));
    // The page is left, and success announced, only when the reloaded list is empty. If a draft
    // failed or was never ticked, the user stays on the page with what remains.
    if (!self || !m_invoices.draftInvoicesList().empty())
        co_return;
    page.leave();
    m_messages.showSuccess(
        KitLocale::translate(QStringLiteral("successfully_signed_all_invoices")));
}

QString DraftInvoicesViewModel::toString() const
{
    // Writes the ticked records in full, along with the raw progress fraction and not the
    // percentage text.
    QStringList parts;
    for (const auto &invoice : m_selected)
        parts << QString::fromStdString(invoice.toString());
    return storeTextForm({
        {"selectedInvoicesToSign", u'[' + parts.join(QStringLiteral(", ")) + u']'},
        {"progress", QString::number(m_progress)},
        {"selectedInvoicesToSignCount", QString::number(selectedInvoicesToSignCount())},
        {"isAllDraftInvoicesSelected", isAllDraftInvoicesSelected() ? "true" : "false"},
    });
}

} // namespace brantel
