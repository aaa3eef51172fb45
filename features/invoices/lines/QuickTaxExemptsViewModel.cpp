/*
 * Reads the tax exemption reasons from the definitions service and derives from them a searched
 * list and three lists by code list, from which the selected invoice type picks one. Each read
 * notes the work generation it was sent in, and the whole list counts as held only while that
 * generation is the current one. A check that needs the whole list joins a read already under way
 * in its generation instead of sending a second one.
 */
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"

#include "api/records/invoice/TaxExemptReasonCodeLists.h"
#include "api/rest/DefinitionsApi.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/lines/QuickTaxSearch.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/SignalWait.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace brantel {

QuickTaxExemptsViewModel::QuickTaxExemptsViewModel(ApiClient &api, MessageStore &messages,
                                                   const InvoiceStore &invoices, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_invoices(invoices)
{
}

// No selected type counts as Satis, which has no reasons here, so the result is empty.
api::List<api::TaxExemptReasonModel> QuickTaxExemptsViewModel::taxEtemptReasonsList() const
{
    switch (m_invoices.selectedInvoiceType().value_or(api::InvoiceTypes::Satis)) {
    case api::InvoiceTypes::Istisna:
        return m_istisna;
    case api::InvoiceTypes::OzelMatrah:
        return m_ozelMatrah;
    case api::InvoiceTypes::IhracatKayitli:
        return m_ihrac;
    default:
        return {};
    }
}

// Takes the same cases as taxEtemptReasonsList(); a type added to one switch needs its case in the
// other, or title and list disagree.
std::optional<QString> QuickTaxExemptsViewModel::listName() const
{
    switch (m_invoices.selectedInvoiceType().value_or(api::InvoiceTypes::Satis)) {
    case api::InvoiceTypes::Istisna:
        return QStringLiteral("select_istisna_reason");
    case api::InvoiceTypes::OzelMatrah:
        return QStringLiteral("select_ozel_matrah_reason");
    case api::InvoiceTypes::IhracatKayitli:
        return QStringLiteral("select_ihrac_reason");
    default:
        return std::nullopt;
    }
}

QCoro::Task<> QuickTaxExemptsViewModel::getTaxEtemptReasons(std::optional<QString> searchText,
                                                            std::optional<int>)
{
    // The view model may be destroyed while the request is awaited. After that only the locals are
    // used until self has been checked, which is why the message store and the generation are
    // taken beforehand.
    QPointer<QuickTaxExemptsViewModel> self(this);
    MessageStore &messages = m_messages;
    const QString failed = KitLocale::translate(QStringLiteral("failed_to_get_tax_etempt_reasons"));
    const WorkGeneration generation = currentWorkGeneration();
    m_readsUnderWay.push_back(generation);
    // Runs on every way out, exceptions included, so a waiter is woken after a failure too. It
    // removes one entry only: with two reads of generation 5 under way, the first to end leaves
    // the other's 5 in place. On success it runs after the lists are set, so a woken waiter finds
    // them.
    struct ReadEnd
    {
        QPointer<QuickTaxExemptsViewModel> self;
        WorkGeneration generation;
        ~ReadEnd()
        {
            if (!self)
                return;
            auto &reads = self->m_readsUnderWay;
            reads.erase(std::find(reads.begin(), reads.end(), generation));
            emit self->readEnded();
        }
    } readEnd {self, generation};
    const auto answer = co_await showOnFailure(
        messages, withLoading(m_api.group<DefinitionsApi>().getTaxExemptReasons()), failed);
    if (!self)
        co_return;
    // No list is no answer: taken for an empty one it would refuse every reason.
    if (!answer.data) {
        messages.showError(failed);
        throw ShownFailure(failed);
    }
    m_every = *answer.data;
    // The generation the read was sent in, not the one current now: an answer sent for in 4 that
    // arrives in 5 does not count as held.
    m_everyReadIn = generation;
    m_all = m_every;
    m_lastSearchKey = searchText.value_or(QString());
    if (!m_lastSearchKey.isEmpty())
        m_all = searchTaxEntries(m_all, m_lastSearchKey);
    std::vector<api::TaxExemptReasonModel> istisna, ozelMatrah, ihrac;
    for (const auto &reason : m_all) {
        // A reason without a code stays in the whole and the searched list but is offered for no
        // invoice type.
        if (!reason.code())
            continue;
        // A missing code list is treated as Otv, which falls to the default case and joins none of
        // the three.
        switch (reason.codeList().value_or(api::TaxExemptReasonCodeLists::Otv)) {
        case api::TaxExemptReasonCodeLists::Istisna:
            istisna.push_back(reason);
            break;
        case api::TaxExemptReasonCodeLists::OzelMatrah:
            ozelMatrah.push_back(reason);
            break;
        case api::TaxExemptReasonCodeLists::IhracatKayitli:
            ihrac.push_back(reason);
            break;
        default:
            break;
        }
    }
    // New list objects, so that every reader of the three lists sees the change.
    m_istisna = api::List<api::TaxExemptReasonModel>(std::move(istisna));
    m_ozelMatrah = api::List<api::TaxExemptReasonModel>(std::move(ozelMatrah));
    m_ihrac = api::List<api::TaxExemptReasonModel>(std::move(ihrac));
    emit listsChanged();
}

// Before the first successful read the stored generation is empty and equals no generation, so
// this is false.
bool QuickTaxExemptsViewModel::holdsEveryTaxExemptReason() const
{
    return m_everyReadIn == currentWorkGeneration();
}

QCoro::Task<> QuickTaxExemptsViewModel::readEveryTaxExemptReason()
{
    QPointer<QuickTaxExemptsViewModel> self(this);
    const WorkGeneration generation = currentWorkGeneration();
    const auto underWay = [&self, generation] {
        const auto &reads = self->m_readsUnderWay;
        return std::find(reads.begin(), reads.end(), generation) != reads.end();
    };
    // A read under way for this company brings the list, or its failure, which it has shown.
    if (!holdsEveryTaxExemptReason() && underWay()) {
        // The signal tells only that some read ended, perhaps one of another generation, so both
        // conditions are tested again after each wake. If one of two reads fails, the wait goes on
        // for the other.
        while (underWay() && !holdsEveryTaxExemptReason()) {
            co_await waitForSignal(self.data(), &QuickTaxExemptsViewModel::readEnded);
            if (!self)
                co_return;
            throwIfWorkEnded(generation);
        }
        // The read that failed has already shown its message; this only hands the failure to the
        // caller.
        if (!holdsEveryTaxExemptReason())
            throw ShownFailure(
                KitLocale::translate(QStringLiteral("failed_to_get_tax_etempt_reasons")));
        co_return;
    }
    if (holdsEveryTaxExemptReason())
        co_return;
    std::optional<QString> searchKey;
    if (!m_lastSearchKey.isEmpty())
        searchKey = m_lastSearchKey;
    // Passing the last search again keeps the picker's lists narrowed as the user left them, while
    // the whole list is stored unfiltered.
    co_await getTaxEtemptReasons(searchKey);
}

QString QuickTaxExemptsViewModel::toString() const
{
    return storeTextForm({
        {"allTaxEtemptReasonsList", rangeText(m_all)},
        {"istisnaTaxEtemptReasonsList", rangeText(m_istisna)},
        {"ozelMatrahTaxEtemptReasonsList", rangeText(m_ozelMatrah)},
        {"ihracTaxEtemptReasonsList", rangeText(m_ihrac)},
        {"lastSearchKey", m_lastSearchKey},
        {"taxEtemptReasonsList", rangeText(taxEtemptReasonsList())},
        {"listName", textFormOf(listName())},
    });
}

} // namespace brantel
