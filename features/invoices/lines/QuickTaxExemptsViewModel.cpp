#include "features/invoices/lines/QuickTaxExemptsViewModel.h"

#include "api/records/invoice/TaxExemptReasonCodeLists.h"
#include "api/rest/DefinitionsApi.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/lines/QuickTaxSearch.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"

#include <QPointer>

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
    QPointer<QuickTaxExemptsViewModel> self(this);
    MessageStore &messages = m_messages;
    const auto answer = co_await showOnFailure(
        messages, withLoading(m_api.group<DefinitionsApi>().getTaxExemptReasons()),
        KitLocale::translate(QStringLiteral("failed_to_get_tax_etempt_reasons")));
    if (!self)
        co_return;
    m_every = answer.data.value_or(api::List<api::TaxExemptReasonModel>());
    m_all = m_every;
    m_lastSearchKey = searchText.value_or(QString());
    if (!m_lastSearchKey.isEmpty())
        m_all = searchTaxEntries(m_all, m_lastSearchKey);
    std::vector<api::TaxExemptReasonModel> istisna, ozelMatrah, ihrac;
    for (const auto &reason : m_all) {
        if (!reason.code())
            continue;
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
