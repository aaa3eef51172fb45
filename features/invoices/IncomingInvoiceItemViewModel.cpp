/*
 * Holds the invoice lines already stored for the incoming draft and the builder of the line being
 * entered. Starting the form first resets the local state and announces it, then loads units,
 * stocks and the draft's lines side by side. Which lines are loaded depends on the draft id in the
 * invoice store, so that id has to be set before the form is started. The setters announce changes
 * to the bound views.
 */
#include "features/invoices/IncomingInvoiceItemViewModel.h"

#include "api/rest/InvoiceQueryApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/stock/StockStore.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"

#include <QPointer>

#include <vector>

namespace brantel {

IncomingInvoiceItemViewModel::IncomingInvoiceItemViewModel(ApiClient &api, MessageStore &messages,
                                                           DefinitionStore &definitions,
                                                           InvoiceStore &invoices,
                                                           const AppSettingsStore &settings,
                                                           StockStore &stocks, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_definitions(definitions)
    , m_invoices(invoices)
    , m_settings(settings)
    , m_stocks(stocks)
{
}

void IncomingInvoiceItemViewModel::setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder builder)
{
    // The signal goes out on every call, without comparing builders. The line property is notified
    // by it.
    m_builder = std::move(builder);
    emit invoiceItemBuilderChanged();
}

void IncomingInvoiceItemViewModel::setInvoiceItemList(api::List<api::InvoiceItemDto> items)
{
    m_items = std::move(items);
    emit invoiceItemListChanged();
}

void IncomingInvoiceItemViewModel::setInvoiceItemUpdateDto(std::optional<api::InvoiceItemDto> item)
{
    // An equal value ends here, so isInvoiceItemUpdate, which shares this signal, is not announced
    // without a change.
    if (item == m_updating)
        return;
    m_updating = std::move(item);
    emit invoiceItemUpdateDtoChanged();
}

void IncomingInvoiceItemViewModel::setCanChangeMesaurementUnit(bool can)
{
    if (can == m_canChangeUnit)
        return;
    m_canChangeUnit = can;
    emit canChangeMesaurementUnitChanged();
}

void IncomingInvoiceItemViewModel::setCalculateDiscountOnPercent(bool onPercent)
{
    if (onPercent == m_discountOnPercent)
        return;
    m_discountOnPercent = onPercent;
    emit calculateDiscountOnPercentChanged();
}

QCoro::Task<> IncomingInvoiceItemViewModel::initItemForm()
{
    // These resets and the defaults below run before the first suspension, so the caller finds a
    // fresh line as soon as the call returns its task.
    setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder());
    m_stocks.setStockBalanceList({});
    setInvoiceItemUpdateDto(std::nullopt);

    // The units as they are now: before they were ever loaded the line starts without one.
    std::string unitId;
    // The search goes by display name and stops at the first match; a match without an id leaves
    // unitId empty.
    for (const auto &unit : m_definitions.measureUnits()) {
        if (unit.name() == defaultUnitName) {
            unitId = unit.id().value_or(std::string());
            break;
        }
    }
    // Writing to m_builder directly bypasses setInvoiceItemBuilder, hence the second signal below;
    // without it the views would keep showing the line from before its defaults.
    m_builder.setVatPercent(m_settings.defaultVatPercent())
        .setQuantity(1.0)
        .setMeasureUnitId(unitId);
    emit invoiceItemBuilderChanged();
    setCanChangeMesaurementUnit(true);

    // A QCoro task starts running when it is called, so the three loads overlap instead of waiting
    // for each other. The draft id is read here, at the call, and later changes to it do not
    // affect this load.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_definitions.getMeasureUnits());
    loads.push_back(m_stocks.getStockList());
    loads.push_back(loadInvoiceItems(m_invoices.incomingInvoiceDraftId()));
    co_await withLoading(awaitAll(std::move(loads)));
}

QCoro::Task<> IncomingInvoiceItemViewModel::loadInvoiceItems(std::optional<std::string> invoiceId)
{
    if (!invoiceId) {
        // An already empty list is left alone, which spares the views a needless change signal.
        if (!m_items.empty())
            setInvoiceItemList({});
        co_return;
    }
    // The view model can be destroyed while the request is pending; the guard is tested before any
    // member is touched again.
    QPointer<IncomingInvoiceItemViewModel> self(this);
    const auto answer = co_await showOnFailure(
        self, m_messages, withLoading(m_api.group<InvoiceQueryApi>().getInvoiceItems(*invoiceId)));
    if (!self)
        co_return;
    // An answer without data empties the list, so lines of an earlier draft do not remain. A
    // failed request leaves through the exception instead and keeps the old list.
    setInvoiceItemList(answer.data && answer.data->data() ? *answer.data->data()
                                                          : api::List<api::InvoiceItemDto>());
}

QString IncomingInvoiceItemViewModel::toString() const
{
    QStringList items;
    for (const auto &item : m_items)
        items << QString::fromStdString(item.toString());
    // The builder appears by its type name alone, while the lines and the edited item are written
    // out with their contents.
    return storeTextForm({
        {"invoiceItemBuilder", QStringLiteral("InvoiceItemCreateDtoBuilder")},
        {"invoiceItemList", u'[' + items.join(QStringLiteral(", ")) + u']'},
        {"invoiceItemUpdateDto", recordTextForm(m_updating)},
        {"canChangeMesaurementUnit", textFormOf(m_canChangeUnit)},
        {"calculateDiscountOnPercent", textFormOf(m_discountOnPercent)},
    });
}

} // namespace brantel
