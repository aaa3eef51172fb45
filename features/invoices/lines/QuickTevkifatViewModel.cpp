/*
 * Fetches the whole ratio list from the definitions API, narrows it in memory by the search text,
 * and publishes list and key together through one signal. Each search asks the server again, so a
 * shorter key brings back entries that a longer one had dropped.
 */
#include "features/invoices/lines/QuickTevkifatViewModel.h"

#include "api/rest/DefinitionsApi.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/lines/QuickTaxSearch.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

QuickTevkifatViewModel::QuickTevkifatViewModel(ApiClient &api, MessageStore &messages,
                                               QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
{
}

QCoro::Task<> QuickTevkifatViewModel::getTevkifatRatios(std::optional<QString> searchText)
{
    QPointer<QuickTevkifatViewModel> self(this);
    MessageStore &messages = m_messages;
    const auto answer = co_await showOnFailure(
        messages, withLoading(m_api.group<DefinitionsApi>().getTevkifatRatios()),
        KitLocale::translate(QStringLiteral("failed_to_get_tevkifat_ratios")));
    // The view model can be destroyed while the answer is awaited, so its members are touched only
    // after this check.
    if (!self)
        co_return;
    api::List<api::TevkifatRatioModel> list
        = answer.data.value_or(api::List<api::TevkifatRatioModel>());
    // Missing and empty text are the same here: the key becomes empty and the whole list stays.
    m_lastSearchKey = searchText.value_or(QString());
    if (!m_lastSearchKey.isEmpty())
        list = searchTaxEntries(list, m_lastSearchKey);
    m_list = std::move(list);
    emit tevkifatRatioListChanged();
}

QString QuickTevkifatViewModel::toString() const
{
    return storeTextForm({
        {"tevkifatRatioList", rangeText(m_list)},
        {"lastSearchKey", m_lastSearchKey},
    });
}

} // namespace brantel
