/*
 * Keeps the marketplace order list with its filter, paging, export selection and the actions on a
 * single order. A read sends the filter, drops its answer if a newer read has started, and
 * otherwise merges the page into the orders from which the rows are built. Actions that change an
 * order first mark it in the loaded list and then reload, so the row is right even when the reload
 * fails. The methods called from the page mostly close the open sheet and start a coroutine
 * without waiting for it. Selection, totals and export all depend on the same loaded orders.
 */
#include "features/marketplace/MarketplaceOrderViewModel.h"

#include "api/records/marketplace/MarketplaceOrderCreateDto.h"
#include "api/records/marketplace/MarketplaceOrderSetInvoicedStatusDto.h"
#include "api/records/marketplace/ShippingTemplateExportDto.h"
#include "api/rest/MarketplaceOrderApi.h"
#include "api/rest/MarketplaceOrderInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "features/company/PublicLinks.h"
#include "features/invoices/InvoiceStore.h"
#include "features/marketplace/MarketplaceExports.h"
#include "features/marketplace/MarketplaceRows.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/documents/KnownFolders.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

// Cancelled orders can be neither part of "all selected" nor picked up by it. Each place that
// counts or selects all orders must use this same test, or the two numbers would never meet.
bool countsForExport(const api::MarketplaceOrderDto &order)
{
    return order.status() != api::MarketplaceOrderStatuses::Cancelled;
}

// Only an invoice the provider has taken has its document; every other one is previewed.
bool hasProviderDocument(const api::InvoiceDto &invoice)
{
    using S = api::InvoiceStatuses;
    // Sent, accepted and rejected invoices qualify in any scenario. A cancelled one does so only
    // in the Temel scenario; with any other scenario it is previewed.
    const auto status = invoice.status();
    if (status == S::Sent || status == S::Accepted || status == S::Rejected)
        return true;
    return status == S::Cancelled && invoice.scenario() == api::InvoiceScenarios::Temel;
}

} // namespace

MarketplaceOrderViewModel::MarketplaceOrderViewModel(ApiClient &api, MessageStore &messages,
                                                     ModalStack &modals, Navigator &navigator,
                                                     CompanyStore &companies, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
}

// Defined here, where KnownFolders is a complete type, because the owning pointer has to be able
// to delete it.
MarketplaceOrderViewModel::~MarketplaceOrderViewModel() = default;

void MarketplaceOrderViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    // Takes ownership and deletes the folders held before. The pointer must not be null, as the
    // export dereferences it without a test.
    m_folders = std::move(folders);
}

bool MarketplaceOrderViewModel::isAllSelectedForExport() const
{
    // Compares counts and not ids, over the loaded orders only. With 20 loaded and 2 of them
    // cancelled, 18 selected ids mean all. An empty list with nothing selected also counts as all,
    // since 0 equals 0.
    const auto selectable = std::count_if(m_orders.begin(), m_orders.end(), countsForExport);
    return m_selected.size() == selectable;
}

void MarketplaceOrderViewModel::setExportMode(bool value)
{
    // The early return keeps the signal to real changes, so the mode can be set again freely, as
    // each first-page read does.
    if (m_exportMode == value)
        return;
    m_exportMode = value;
    emit exportModeChanged();
}

QDateTime MarketplaceOrderViewModel::rangeBegin() const
{
    // A date in the filter wins; the chosen range only fills in for a missing one. Begin and end
    // are settled separately, so one may be typed and the other computed.
    return m_filter.beginDate.value_or(dateRangeStartDate(m_dateFilter));
}

QDateTime MarketplaceOrderViewModel::rangeEnd() const
{
    return m_filter.endDate.value_or(dateRangeEndDate(m_dateFilter));
}

QCoro::Task<> MarketplaceOrderViewModel::getOrders(bool loadMore)
{
    // A further page is read directly. A first page goes through the shown choice instead,
    // together with the range and filter it was asked with and a way to put an earlier choice
    // back.
    if (loadMore)
        return readOrders(true);
    return m_shownChoice.run(this, Choice {m_dateFilter, m_filter}, readOrders(false),
                             [this](const Choice &shown) {
                                 // If the search text has changed since that choice was shown,
                                 // nothing is put back, so text typed in the meantime is not
                                 // overwritten.
                                 if (shown.filter.searchText != m_filter.searchText)
                                     return;
                                 m_pager.backToShownLoad();
                                 m_dateFilter = shown.range;
                                 m_filter = shown.filter;
                                 emit filterChanged();
                             });
}

QCoro::Task<> MarketplaceOrderViewModel::readOrders(bool loadMore)
{
    // A first page replaces the list, so export mode ends here. This also makes the "all selected"
    // test below false for such a read.
    if (!loadMore)
        setExportMode(false);
    // Page position, query number and criteria are all taken before the first wait. Changes made
    // to the filter while this read is waiting do not alter what it asks for.
    const FirstPageHold firstPage = m_pager.startPage(loadMore);
    const int skip = m_pager.skip();
    const int pageQuery = m_pager.query();
    const auto [filter, range]
        = m_pager.criteria(loadMore, std::pair(m_filter, std::pair(rangeBegin(), rangeEnd())));
    // Both invoiced flags alike (both on or both off) restrict nothing.
    const std::optional<bool> isInvoiced = filter.isInvoiced == filter.isNotInvoiced
        ? std::nullopt
        : std::optional<bool>(filter.isInvoiced);
    // The orders of the company's period once it is there; a failed read of it is told as such.
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    std::optional<api::List<api::MarketplaceTypes>> types
        = api::List<api::MarketplaceTypes>(filter.marketplaceTypes);
    // Worked out before the new page is merged, as the test compares with the loaded orders. With
    // 18 of 18 selected and 20 more orders merged first, it would compare 18 with 38 and wrongly
    // say no.
    const bool allSelectedBefore = m_exportMode && isAllSelectedForExport();
    // Arguments are made before the wait: GCC 12 mishandles temporaries inside a co_await.
    const api::DateTime begin = apiDate(range.first);
    const api::DateTime end = apiDate(range.second);
    const std::optional<std::string> sorting = std::string("orderDate desc");
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<MarketplaceOrderApi>().getList(
            period, begin, end, std::nullopt, std::move(types), filter.searchText, isInvoiced,
            filter.invoicedByTheProvider, sorting, skip, 20)));
    // While this read waited, a newer one may have started. The late answer is dropped before it
    // touches the selection, totals or rows.
    if (!m_pager.isLatest(pageQuery))
        co_return;
    QList<api::MarketplaceOrderDto> page;
    if (answer.data && answer.data->items()) {
        for (const auto &order : *answer.data->items())
            page.append(order);
    }
    // Selecting every order also selects those of the pages loaded after.
    if (allSelectedBefore) {
        // Only the new page is added, because the ids of the earlier pages are already in the
        // selection. Cancelled orders are left out here too.
        for (const auto &order : page) {
            if (countsForExport(order))
                m_selected.append(QString::fromStdString(order.id().value_or(std::string())));
        }
        emit selectionChanged();
    }
    // The count and the amount are those the backend gives for the whole query, not sums over the
    // loaded pages. An answer without data sets both to 0.
    m_orderCount = answer.data ? int(answer.data->totalCount().value_or(0)) : 0;
    m_orderTotalPrice = answer.data ? answer.data->totalAmount().value_or(0.0) : 0.0;
    m_orders = m_pager.mergePage(loadMore, page, m_orders);
    m_rows.showRows(
        m_rowCache.rows(std::vector<api::MarketplaceOrderDto>(m_orders.begin(), m_orders.end()),
                        marketplaceOrderRow));
    emit ordersChanged();
    // Sent even if no id was added, because "all selected" and the selected count also depend on
    // the orders and their total, which have just changed.
    emit selectionChanged();
}

QCoro::Task<> MarketplaceOrderViewModel::setInvoicedByProvider(std::string orderId)
{
    // An empty id sends no request and shows no message.
    if (orderId.empty())
        co_return;
    api::MarketplaceOrderSetInvoicedStatusDto body
        = api::MarketplaceOrderSetInvoicedStatusDtoBuilder().setMarketplaceOrderId(orderId).build();
    co_await showOnFailure(
        this, m_messages,
        accepted(withLoading(
            m_api.group<MarketplaceOrderInvoiceApi>().setInvoicedByProvider(std::move(body)))));
    // The backend flips the mark: the row reads it at once, and a failed reload keeps it so.
    markOrder(orderId, [](api::MarketplaceOrderDtoBuilder &order) {
        // A missing mark counts as false, so the first call turns it on and the next one off
        // again.
        order.setInvoicedByTheProvider(!order.invoicedByTheProvider().value_or(false));
    });
    m_messages.showSuccess(
        KitLocale::translate(QStringLiteral("marketplace_order_invoiced_by_provider")));
    co_await refreshAfterWrite(m_messages, getOrders());
}

void MarketplaceOrderViewModel::markOrder(
    const std::string &orderId,
    const std::function<void(api::MarketplaceOrderDtoBuilder &)> &change)
{
    // The records are changed by rebuilding them: each order with this id is copied to a builder,
    // changed and put back in place. If the id is not in the loaded list, no rows are rebuilt and
    // no signal is sent.
    bool changed = false;
    for (auto &order : m_orders) {
        if (order.id() != orderId)
            continue;
        api::MarketplaceOrderDtoBuilder builder = order.toBuilder();
        change(builder);
        order = builder.build();
        changed = true;
    }
    if (!changed)
        return;
    m_rows.showRows(
        m_rowCache.rows(std::vector<api::MarketplaceOrderDto>(m_orders.begin(), m_orders.end()),
                        marketplaceOrderRow));
    emit ordersChanged();
}

QCoro::Task<> MarketplaceOrderViewModel::createDraftInvoice(std::string orderId,
                                                            const QObject *form)
{
    const ActionModal sheet(m_modals);
    if (orderId.empty())
        co_return;
    // This object can be destroyed during the wait for the period. The guarded pointer is tested
    // right after it, before any member is used again.
    QPointer<MarketplaceOrderViewModel> self(this);
    const auto period = co_await m_companies.periodForWrite(formOr(form, this));
    if (!self || !period)
        co_return;
    api::MarketplaceOrderCreateDto body = api::MarketplaceOrderCreateDtoBuilder()
                                              .setCompanyPeriodId(period)
                                              .setMarketplaceOrderId(orderId)
                                              .build();
    co_await showOnFailure(
        this, m_messages,
        accepted(
            withLoading(m_api.group<MarketplaceOrderInvoiceApi>().draftInvoiceFromMarketplaceOrder(
                std::move(body)))));
    // The order has its invoice now: the row says so and offers no second one, whatever the
    // reload after it brings.
    markOrder(orderId, [](api::MarketplaceOrderDtoBuilder &order) { order.setIsInvoiced(true); });
    // Reached only if the request went through, since a failure throws above. The sheet is closed
    // before the reload, so the user does not wait for the list.
    sheet.close();
    m_messages.showSuccess(
        KitLocale::translate(QStringLiteral("marketplace_order_invoice_created")));
    co_await refreshAfterWrite(m_messages, getOrders());
}

QCoro::Task<> MarketplaceOrderViewModel::exportMultipleShippingTemplates()
{
    // Exports the chosen orders as one PDF request, either by date range or by ids, and ends
    // export mode only when the export reports success.
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    api::ShippingTemplateExportDtoBuilder builder;
    builder.setCompanyPeriodId(period).setType(api::DocumentFileOutputTypes::Pdf);
    // With all selected, the date range is sent in place of ids, because the selection holds only
    // orders from pages already loaded.
    if (isAllSelectedForExport()) {
        builder.setStartDate(apiDate(rangeBegin())).setEndDate(apiDate(rangeEnd()));
    } else {
        std::vector<std::string> ids;
        for (const QString &id : m_selected)
            ids.push_back(id.toStdString());
        builder.setOrderIds(api::ListBuilder<std::string>(api::List<std::string>(std::move(ids))));
    }
    api::ShippingTemplateExportDto body = builder.build();
    // When the export gives false, the selection and the mode stay as they are, so the same orders
    // can be exported again without ticking them anew.
    if (!co_await exportShippingTemplatesPdf(this, m_messages, m_navigator, *m_folders,
                                             std::move(body)))
        co_return;
    m_selected.clear();
    emit selectionChanged();
    setExportMode(false);
}

std::optional<QDateTime> dayFromText(const QString &text)
{
    // Surrounding spaces are ignored, but the text must be year, month and day in that form and a
    // real day: a 30th of February gives nothing. A valid day becomes its start in local time.
    const QDate day = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    return day.startOfDay();
}

void MarketplaceOrderViewModel::setMarketplaceDateFilter(enums::DateRangeFilterType filter)
{
    if (m_dateFilter == filter)
        return;
    m_dateFilter = filter;
    emit filterChanged();
}

int MarketplaceOrderViewModel::selectedCount() const
{
    // With all selected it shows the backend's total, not the loaded ones: 18 ids selected out of
    // 18 selectable, with a total of 57, shows 57.
    return isAllSelectedForExport() ? m_orderCount : int(m_selected.size());
}

bool MarketplaceOrderViewModel::allTicked() const
{
    // The extra test for an empty selection keeps the tick off an empty list, where the "all
    // selected" test alone would be true.
    return !m_selected.isEmpty() && isAllSelectedForExport();
}

QString MarketplaceOrderViewModel::filterSearchText() const
{
    return m_filter.searchText ? QString::fromStdString(*m_filter.searchText) : QString();
}

bool MarketplaceOrderViewModel::filterTrendyol() const
{
    return std::ranges::find(m_filter.marketplaceTypes, api::MarketplaceTypes::Trendyol)
        != m_filter.marketplaceTypes.end();
}

bool MarketplaceOrderViewModel::filterHepsiBurada() const
{
    return std::ranges::find(m_filter.marketplaceTypes, api::MarketplaceTypes::HepsiBurada)
        != m_filter.marketplaceTypes.end();
}

QString MarketplaceOrderViewModel::filterStartText() const
{
    // For a free range the field shows the typed date, or stays empty if there is none. For the
    // other ranges it shows the computed first day.
    if (m_dateFilter == enums::DateRangeFilterType::other)
        return m_filter.beginDate ? dateOnlyText(*m_filter.beginDate) : QString();
    return dateOnlyText(dateRangeStartDate(m_dateFilter));
}

QString MarketplaceOrderViewModel::filterEndText() const
{
    if (m_dateFilter == enums::DateRangeFilterType::other)
        return m_filter.endDate ? dateOnlyText(*m_filter.endDate) : QString();
    return dateOnlyText(dateRangeEndDate(m_dateFilter));
}

void MarketplaceOrderViewModel::toggleOrderSelection(const QString &orderId)
{
    if (m_selected.contains(orderId))
        m_selected.removeAll(orderId);
    else
        m_selected.append(orderId);
    // Unticking the last order leaves export mode. Ticking through toggleSelected has no such
    // effect.
    if (m_selected.isEmpty())
        setExportMode(false);
    emit selectionChanged();
}

void MarketplaceOrderViewModel::toggleSelectAllForExport()
{
    if (isAllSelectedForExport()) {
        m_selected.clear();
    } else {
        // Cleared first so that orders ticked one by one are not added twice; a double id would
        // upset the count that "all selected" relies on.
        m_selected.clear();
        for (const auto &order : m_orders) {
            if (countsForExport(order))
                m_selected.append(QString::fromStdString(order.id().value_or(std::string())));
        }
    }
    emit selectionChanged();
}

void MarketplaceOrderViewModel::forgetCompanyData()
{
    // Clears what belongs to the company: paging, selection, orders, totals and rows. The filter
    // and date range are kept and handed on as the choice to go on with.
    m_pager.reset();
    leaveExportMode();
    m_orders.clear();
    m_orderCount = 0;
    m_orderTotalPrice = 0;
    m_rows.showRows({});
    m_shownChoice.forget({m_dateFilter, m_filter});
    emit ordersChanged();
}

void MarketplaceOrderViewModel::leaveExportMode()
{
    m_selected.clear();
    emit selectionChanged();
    setExportMode(false);
}

void MarketplaceOrderViewModel::chooseDateRange(int type)
{
    // The range is locked in export mode, since an export of all orders is sent as this very range
    // and would otherwise cover other orders than those shown.
    if (m_exportMode)
        return;
    setMarketplaceDateFilter(enums::DateRangeFilterType(type));
    reload();
}

void MarketplaceOrderViewModel::clearFilter()
{
    // Also drops typed dates, so the list goes back to the current year and not to an earlier free
    // range.
    m_filter = MarketplaceOrderFilter();
    m_dateFilter = enums::DateRangeFilterType::thisYear;
    emit filterChanged();
    reload();
}

void MarketplaceOrderViewModel::setFilterSearchText(const QString &text)
{
    m_filter.searchText = text.toStdString();
    emit filterChanged();
}

void MarketplaceOrderViewModel::setFilterTrendyol(bool included)
{
    setFilterType(api::MarketplaceTypes::Trendyol, included);
}

void MarketplaceOrderViewModel::setFilterHepsiBurada(bool included)
{
    setFilterType(api::MarketplaceTypes::HepsiBurada, included);
}

void MarketplaceOrderViewModel::setFilterType(api::MarketplaceTypes marketplace, bool included)
{
    auto &types = m_filter.marketplaceTypes;
    const auto found = std::ranges::find(types, marketplace);
    // Both tests look at the present state first, so a marketplace is never listed twice and
    // removing one that is not there changes nothing.
    if (included && found == types.end())
        types.push_back(marketplace);
    else if (!included && found != types.end())
        types.erase(found);
    emit filterChanged();
}

void MarketplaceOrderViewModel::setFilterInvoiced(bool value)
{
    m_filter.isInvoiced = value;
    emit filterChanged();
}

void MarketplaceOrderViewModel::setFilterNotInvoiced(bool value)
{
    m_filter.isNotInvoiced = value;
    emit filterChanged();
}

void MarketplaceOrderViewModel::setFilterByProvider(bool value)
{
    m_filter.invoicedByTheProvider = value;
    emit filterChanged();
}

QCoro::Task<> MarketplaceOrderViewModel::applyFilter(QString startText, QString endText)
{
    // Set together with the dates, as the date fields show typed values only for this range type.
    // Text that is no valid day leaves that end unset, and the range methods then fall back to
    // their computed date.
    m_dateFilter = enums::DateRangeFilterType::other;
    m_filter.beginDate = dayFromText(startText);
    m_filter.endDate = dayFromText(endText);
    emit filterChanged();
    // Started without waiting, so the filter sheet closes at once and not when the orders arrive.
    runAction(m_messages, getOrders());
    closeTopModal(m_modals);
    co_return;
}

QCoro::Task<> MarketplaceOrderViewModel::importOrders(QString startText, QString endText,
                                                      const QObject *form)
{
    const ActionModal sheet(m_modals);
    const std::optional<QDateTime> begin = dayFromText(startText);
    const std::optional<QDateTime> end = dayFromText(endText);
    // A date that is none is said before the sheet closes, so nothing typed is lost.
    if (!begin || !end) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        co_return;
    }
    // The import goes out with the period of this moment, read once it is there.
    QPointer<MarketplaceOrderViewModel> self(this);
    // The period is awaited before the sheet closes, so the sheet is still open when none is
    // given. The form is only used to make this call and not touched after the wait.
    const auto period = co_await m_companies.periodForWrite(formOr(form, this));
    if (!self || !period)
        co_return;
    sheet.close();
    // The import itself is set from outside; without one the sheet closes and nothing is imported.
    if (m_importRun)
        co_await m_importRun(*begin, *end);
}

QCoro::Task<> MarketplaceOrderViewModel::showOrderInvoice(std::optional<std::string> invoiceId)
{
    // An order without an invoice, or a model that was given no invoice store, shows nothing and
    // raises no error.
    if (!invoiceId || !m_invoices)
        co_return;
    // The store shows a failed lookup and passes it on.
    const std::optional<api::InvoiceDto> invoice
        = co_await m_invoices->fetchInvoiceById(std::move(*invoiceId));
    if (!invoice)
        co_return;
    if (hasProviderDocument(*invoice))
        co_await m_invoices->downloadInvoiceDocument(invoice, api::DocumentFileOutputTypes::Pdf);
    else
        co_await m_invoices->previewDraftInvoice(invoice);
}

// The pointer points into the loaded list and is valid only until that list changes, so it must
// not be kept across a wait. An order without an id matches no text, not even an empty one.
const api::MarketplaceOrderDto *MarketplaceOrderViewModel::orderOf(const QString &orderId) const
{
    const std::string id = orderId.toStdString();
    for (const auto &order : m_orders) {
        if (order.id() == id)
            return &order;
    }
    return nullptr;
}

void MarketplaceOrderViewModel::applyFilterSheet(const QString &startText, const QString &endText)
{
    runAction(m_messages, applyFilter(startText, endText));
}

void MarketplaceOrderViewModel::importSheet(const QString &startText, const QString &endText,
                                            QObject *form)
{
    runAction(m_messages, importOrders(startText, endText, form));
}

void MarketplaceOrderViewModel::previewInvoice(const QString &orderId)
{
    const api::MarketplaceOrderDto *order = orderOf(orderId);
    closeTopModal(m_modals);
    // The invoice id is copied out before the coroutine starts, so the pointer into the list is no
    // longer needed once it waits.
    if (order)
        runAction(m_messages, showOrderInvoice(order->invoiceId()));
}

void MarketplaceOrderViewModel::openShippingTemplate(const QString &orderId)
{
    closeTopModal(m_modals);
    if (orderId.isEmpty())
        return;
    runAction(m_messages, sharePublicLink(orderId, api::PublicLinkType::ShippingTemplate));
}

void MarketplaceOrderViewModel::confirmDraftInvoice(const QString &orderId, QObject *form)
{
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("are_you_sure");
    options.contentKey = QStringLiteral("marketplace_order_draft_invoice");
    options.okKey = QStringLiteral("yes");
    // The callback may run long after this method, so both objects are held as guarded pointers.
    // The separate flag is needed because a null pointer alone cannot tell a form that has closed
    // from one that was never given; only the first case stops the draft.
    options.callback = [self = QPointer(this), orderId, from = QPointer(form),
                        given = form != nullptr](bool confirmed) {
        // The sheet it was asked from closed meanwhile: nothing is made.
        if (confirmed && self && (from || !given))
            self->draftInvoice(orderId, from);
    };
    m_modals.showConfirmDialog(std::move(options));
}

void MarketplaceOrderViewModel::exportShippingTemplates()
{
    runAction(m_messages, exportMultipleShippingTemplates());
}

void MarketplaceOrderViewModel::loadPage(bool more)
{
    if (!more) {
        runAction(m_messages, getOrders(false));
        return;
    }
    // The end of the list reached again while its next page loads asks for nothing: a page is
    // never taken twice.
    m_nextPages.loadMore(m_pager, m_messages, [this] { return getOrders(true); });
}

void MarketplaceOrderViewModel::enterExportMode()
{
    closeTopModal(m_modals);
    setExportMode(true);
}

void MarketplaceOrderViewModel::toggleSelected(const QString &orderId, bool selected)
{
    // Setting the state an order already has does nothing. That keeps ids unique in the selection,
    // which the counting of "all selected" needs.
    if (selected == m_selected.contains(orderId))
        return;
    if (selected)
        m_selected.append(orderId);
    else
        m_selected.removeAll(orderId);
    emit selectionChanged();
}

void MarketplaceOrderViewModel::markInvoicedByProvider(const QString &orderId)
{
    closeTopModal(m_modals);
    // The marking request is wrapped in a function that copies the id, so creating the task is
    // left to runOnce and the caller's string need not live on.
    runOnce(m_marking, m_messages,
            [this, orderId] { return setInvoicedByProvider(orderId.toStdString()); });
}

void MarketplaceOrderViewModel::draftInvoice(const QString &orderId, QObject *form)
{
    // Drafting has a guard of its own, apart from the one for marking, so the two actions do not
    // hold each other up.
    runOnce(m_drafting, m_messages,
            [this, orderId, form] { return createDraftInvoice(orderId.toStdString(), form); });
}

} // namespace brantel
