/*
 * Lists the open marketplace orders of a date range, keeps the set of picked ones, and turns one
 * or all picked orders into draft invoices or exports their shipping templates. A read first loads
 * the marketplace connections, then asks for orders, and replaces the list, the count, the rows
 * and the picks together. Writes wait for a company period, send the request, take the invoiced
 * orders out of the local list, and only then read again. The parameterless and QString entry
 * points at the end start these coroutines without waiting for them. List, picks and count are
 * shared by overlapping coroutines, so reads are numbered and picks are looked up again after a
 * wait.
 */
#include "features/marketplace/QuickMarketplaceViewModel.h"

#include "api/records/marketplace/MarketplaceInvoiceResultModel.h"
#include "api/records/marketplace/MarketplaceOrderCreateDto.h"
#include "api/records/marketplace/MarketplaceOrderMultipleCreateDto.h"
#include "api/records/marketplace/ShippingTemplateExportDto.h"
#include "api/rest/MarketplaceOrderApi.h"
#include "api/rest/MarketplaceOrderInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "features/company/PublicLinks.h"
#include "features/marketplace/MarketplaceExports.h"
#include "features/marketplace/MarketplaceRows.h"
#include "features/marketplace/MarketplaceViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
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
#include <QScopeGuard>

#include <algorithm>

namespace brantel {

namespace {

using Status = api::MarketplaceOrderStatuses;

// Every status in its declared order but the four cancelled ones.
std::vector<Status> openStatuses()
{
    std::vector<Status> statuses;
    // Tries the 21 values 10, 20, ... 210, so a status outside that range or off the step of ten
    // is not asked for unless this loop is changed too.
    for (int value = 10; value <= 210; value += 10) {
        const auto status = Status(value);
        if (status != Status::Cancelled && status != Status::CancelledByCustomer
            && status != Status::CancelledByMerchant && status != Status::CancelledBySap)
            statuses.push_back(status);
    }
    return statuses;
}

// Gives one entry per order in the same sequence; an order without an id yields an empty string
// instead of being skipped.
std::vector<std::string> idsOf(const QList<api::MarketplaceOrderDto> &orders)
{
    std::vector<std::string> ids;
    for (const auto &order : orders)
        ids.push_back(order.id().value_or(std::string()));
    return ids;
}

} // namespace

QuickMarketplaceViewModel::QuickMarketplaceViewModel(QuickMarketplaceServices services,
                                                     QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_folders(std::make_unique<SystemKnownFolders>())
{
}

// Defined here because the unique_ptr needs KnownFolders to be a complete type when it deletes it.
QuickMarketplaceViewModel::~QuickMarketplaceViewModel() = default;

// Replaces the system folders set by the constructor. The export dereferences the pointer without
// a check, so it must not be null.
void QuickMarketplaceViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

QStringList QuickMarketplaceViewModel::selectedIds() const
{
    QStringList ids;
    for (const auto &order : m_selected)
        ids.append(QString::fromStdString(order.id().value_or(std::string())));
    return ids;
}

// Searches only the orders currently listed and returns a copy. An order without an id matches
// nothing, not even an empty orderId, since an empty optional is unequal to any string.
std::optional<api::MarketplaceOrderDto>
QuickMarketplaceViewModel::orderOf(const QString &orderId) const
{
    const std::string id = orderId.toStdString();
    for (const auto &order : m_orders) {
        if (order.id() == id)
            return order;
    }
    return std::nullopt;
}

void QuickMarketplaceViewModel::setSelected(QList<api::MarketplaceOrderDto> selected)
{
    m_selected = std::move(selected);
    emit selectionChanged();
}

// Empties list, picks, count and rows before the first signal, so a listener never sees one of
// them cleared and another still filled. The date range is kept.
void QuickMarketplaceViewModel::forgetCompanyData()
{
    m_orders.clear();
    m_selected.clear();
    m_orderCount = 0;
    m_rows.showRows({});
    emit ordersChanged();
    emit selectionChanged();
}

QCoro::Task<> QuickMarketplaceViewModel::getQuickMarketplaceOrders()
{
    // The callback sets the range directly instead of going through changeDateRange, which would
    // also clear the picks and start another read.
    return m_shownRange.run(this, m_dateRange, readQuickMarketplaceOrders(),
                            [this](const enums::DateRangeFilterType &shown) {
                                m_dateRange = shown;
                                emit dateRangeChanged();
                            });
}

QCoro::Task<> QuickMarketplaceViewModel::readQuickMarketplaceOrders()
{
    // Numbers this read so that only the newest may fill the page. Two quick reloads get 1 and 2;
    // when the first resumes it finds m_reads at 2 and returns without touching the list. After a
    // wait, self is tested first because m_reads is itself a member.
    const quint64 read = ++m_reads;
    QPointer<QuickMarketplaceViewModel> self(this);
    co_await m_services.marketplaces.loadCompanyMarketplaces();
    if (!self || read != m_reads)
        co_return;
    // Without a connection the page is emptied and no order request is sent.
    if (m_services.marketplaces.companyMarketplaceList().empty()) {
        forgetCompanyData();
        co_return;
    }
    // Arguments are made before the wait: GCC 12 mishandles temporaries inside a co_await.
    const std::optional<std::string> period = co_await m_services.companies.periodForRead(this);
    const api::DateTime begin = apiDate(dateRangeStartDate(m_dateRange));
    const api::DateTime end = apiDate(dateRangeEndDate(m_dateRange));
    std::optional<api::List<Status>> statuses = api::List<Status>(openStatuses());
    const std::optional<std::string> sorting = std::string("orderDate desc");
    const auto answer
        = co_await showOnFailure(this, m_services.messages,
                                 withLoading(m_services.api.group<MarketplaceOrderApi>().getList(
                                     period, begin, end, std::move(statuses), std::nullopt,
                                     std::nullopt, false, false, sorting, std::nullopt, 1000)));
    if (!self || read != m_reads)
        co_return;
    m_orders.clear();
    if (answer.data && answer.data->items()) {
        for (const auto &order : *answer.data->items())
            m_orders.append(order);
    }
    // The count is the total the answer reports, not the number of orders held, so the two can
    // differ; a missing answer or total gives 0.
    m_orderCount = answer.data ? int(answer.data->totalCount().value_or(0)) : 0;
    // A picked order that is no longer listed (invoiced meanwhile) is no longer picked.
    QList<api::MarketplaceOrderDto> stillPicked;
    // Runs after m_orders has been refilled, so orderOf finds the fresh records. The fresh copy is
    // kept because toggleOrderSelection looks for the listed order with ==; a stale copy might not
    // match, and a tap would then add the order twice instead of removing it.
    for (const auto &picked : m_selected) {
        if (const auto listed
            = orderOf(QString::fromStdString(picked.id().value_or(std::string()))))
            stillPicked.append(*listed);
    }
    m_selected = std::move(stillPicked);
    m_rows.showRows(
        m_rowCache.rows(std::vector<api::MarketplaceOrderDto>(m_orders.begin(), m_orders.end()),
                        marketplaceOrderRow));
    emit ordersChanged();
    emit selectionChanged();
}

// The id is taken by value because the coroutine uses it after its waits, when a caller's string
// could be gone.
QCoro::Task<> QuickMarketplaceViewModel::createDraftInvoice(std::string orderId,
                                                            const QObject *form)
{
    const ActionModal sheet(m_services.modals);
    if (orderId.empty())
        co_return;
    QPointer<QuickMarketplaceViewModel> self(this);
    // The wait belongs to the given form, or to this object when there is none. No period means
    // nothing is sent.
    const auto period = co_await m_services.companies.periodForWrite(formOr(form, this));
    if (!self || !period)
        co_return;
    api::MarketplaceOrderCreateDto body = api::MarketplaceOrderCreateDtoBuilder()
                                              .setMarketplaceOrderId(orderId)
                                              .setCompanyPeriodId(period)
                                              .build();
    co_await showOnFailure(
        this, m_services.messages,
        accepted(withLoading(m_services.api.group<MarketplaceOrderInvoiceApi>()
                                 .draftInvoiceFromMarketplaceOrder(std::move(body)))));
    // Invoiced now, the order is no open one: it leaves the page whatever the reload brings.
    dropOrders([&orderId](const api::MarketplaceOrderDto &order) { return order.id() == orderId; });
    sheet.close();
    m_services.messages.showSuccess(
        KitLocale::translate(QStringLiteral("marketplace_order_invoice_created")));
    co_await refreshAfterWrite(m_services.messages, getQuickMarketplaceOrders());
}

// Applies the same test to the list and the picks, so an order that leaves the page cannot stay
// picked. When no listed order matches, nothing changes and no signal is sent.
void QuickMarketplaceViewModel::dropOrders(
    const std::function<bool(const api::MarketplaceOrderDto &)> &invoiced)
{
    const qsizetype dropped = m_orders.removeIf(invoiced);
    if (dropped == 0)
        return;
    // A total of 12 with 3 dropped becomes 9. The floor matters when the answer carried no total:
    // the count is then 0 although orders are listed, and dropping 2 would give -2.
    m_orderCount = std::max(0, m_orderCount - int(dropped));
    m_selected.removeIf(invoiced);
    m_rows.showRows(
        m_rowCache.rows(std::vector<api::MarketplaceOrderDto>(m_orders.begin(), m_orders.end()),
                        marketplaceOrderRow));
    emit ordersChanged();
    emit selectionChanged();
}

QCoro::Task<> QuickMarketplaceViewModel::createMultipleDraftInvoices(const QObject *form)
{
    if (m_selected.isEmpty())
        co_return;
    QPointer<QuickMarketplaceViewModel> self(this);
    const auto period = co_await m_services.companies.periodForWrite(formOr(form, this));
    // The picks are tested again because they can change while the period is awaited; the body is
    // built from what is picked now, not when the action began.
    if (!self || !period || m_selected.isEmpty())
        co_return;
    api::MarketplaceOrderMultipleCreateDto body
        = api::MarketplaceOrderMultipleCreateDtoBuilder()
              .setCompanyPeriodId(period)
              .setMarketplaceOrderIds(
                  api::ListBuilder<std::string>(api::List<std::string>(idsOf(m_selected))))
              .build();
    // A refused request also lets the picked orders go.
    auto unpick = qScopeGuard([this] { setSelected({}); });
    const auto answer = co_await showOnFailure(
        this, m_services.messages,
        accepted(withLoading(m_services.api.group<MarketplaceOrderInvoiceApi>()
                                 .multipleDraftInvoicesFromMarketplaceOrder(std::move(body)))));
    // The guard lives until the coroutine ends. Left armed, it would fire after the reloads and
    // wipe whatever was picked in the meantime.
    unpick.dismiss();
    const std::optional<api::List<api::MarketplaceInvoiceResultModel>> results
        = answer.data ? answer.data->data() : std::nullopt;
    // The batch went through: its results are shown before the reloads, whose failure hides
    // none of them.
    setSelected({});
    // An answer without results counts as an empty list: no order is dropped, and the result sheet
    // still opens if one is set.
    const std::vector<api::MarketplaceInvoiceResultModel> list = results
        ? std::vector<api::MarketplaceInvoiceResultModel>(results->begin(), results->end())
        : std::vector<api::MarketplaceInvoiceResultModel>();
    // The orders the batch invoiced leave the page; those it could not stay to be tried again.
    dropOrders([&list](const api::MarketplaceOrderDto &order) {
        return std::any_of(
            list.cbegin(), list.cend(), [&order](const api::MarketplaceInvoiceResultModel &result) {
                if (!result.isSuccess().value_or(false))
                    return false;
                // The order number decides only when the result has no order id. A successful
                // result without an id but with number A1 removes the listed order numbered A1; a
                // result without a success flag counts as failed.
                return result.orderId() ? result.orderId() == order.id()
                                        : result.orderNumber() == order.orderNumber();
            });
    });
    if (!m_resultSheet.isEmpty())
        m_services.modals.showSheet(m_resultSheet,
                                    {{QStringLiteral("result"), quickMarketplaceResult(list)}});
    // A QCoro task starts running when it is created, so the home reload and this page's read
    // proceed side by side, and awaitAll waits for both.
    std::vector<QCoro::Task<>> reloads;
    if (m_homeReload)
        reloads.push_back(m_homeReload());
    reloads.push_back(getQuickMarketplaceOrders());
    co_await refreshAfterWrite(m_services.messages, awaitAll(std::move(reloads)));
}

// Takes the picked ids after the period wait and leaves the picks as they are, so the same orders
// can be exported or invoiced afterwards.
QCoro::Task<> QuickMarketplaceViewModel::exportMultipleShippingTemplates()
{
    const std::optional<std::string> period = co_await m_services.companies.periodForRead(this);
    api::ShippingTemplateExportDto body
        = api::ShippingTemplateExportDtoBuilder()
              .setCompanyPeriodId(period)
              .setType(api::DocumentFileOutputTypes::Pdf)
              .setOrderIds(api::ListBuilder<std::string>(api::List<std::string>(idsOf(m_selected))))
              .build();
    co_await exportShippingTemplatesPdf(this, m_services.messages, m_services.navigator, *m_folders,
                                        std::move(body));
}

void QuickMarketplaceViewModel::toggleSelectAll()
{
    // A partial selection is completed rather than cleared: only when everything is already picked
    // does the call empty it.
    setSelected(isAllInvoicesSelected() ? QList<api::MarketplaceOrderDto>() : m_orders);
}

void QuickMarketplaceViewModel::changeDateRange(int type)
{
    m_dateRange = enums::DateRangeFilterType(type);
    emit dateRangeChanged();
    // Cleared before the reload, which would otherwise carry over every pick that is also listed
    // in the new range.
    setSelected({});
    reload();
}

// Ids that are not listed are ignored, so a pick always starts as a copy of a listed order.
void QuickMarketplaceViewModel::toggleOrderSelection(const QString &orderId)
{
    const std::optional<api::MarketplaceOrderDto> order = orderOf(orderId);
    if (!order)
        return;
    QList<api::MarketplaceOrderDto> next = m_selected;
    if (const auto at = next.indexOf(*order); at >= 0)
        next.removeAt(at);
    else
        next.append(*order);
    setSelected(std::move(next));
}

void QuickMarketplaceViewModel::draftInvoice(const QString &orderId, QObject *form)
{
    // Passes a function rather than a task, because creating the task would already start the
    // request before runOnce could hold it back. Single drafts and batches use separate gates.
    runOnce(m_drafting, m_services.messages,
            [this, orderId, form] { return createDraftInvoice(orderId.toStdString(), form); });
}

void QuickMarketplaceViewModel::draftSelectedInvoices(QObject *form)
{
    runOnce(m_batching, m_services.messages,
            [this, form] { return createMultipleDraftInvoices(form); });
}

void QuickMarketplaceViewModel::confirmMultipleDraftInvoices(QObject *form)
{
    closeTopModal(m_services.modals);
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("are_you_sure");
    // Holds finished text, not a key, since the count has to be filled in: with 3 orders picked,
    // @COUNT becomes 3.
    options.contentKey
        = KitLocale::translate(QStringLiteral("marketplace_order_multiple_draft_invoice"))
              .replace(QStringLiteral("@COUNT"), QString::number(m_selected.size()));
    options.okKey = QStringLiteral("yes");
    // The given flag separates a form that was destroyed from one never passed, as the pointer is
    // null in both cases. A destroyed form stops the batch; without a form it goes ahead.
    options.callback
        = [self = QPointer(this), from = QPointer(form), given = form != nullptr](bool confirmed) {
              // The page it was asked from was left meanwhile: nothing is made.
              if (confirmed && self && (from || !given))
                  self->draftSelectedInvoices(from);
          };
    m_services.modals.showConfirmDialog(std::move(options));
}

void QuickMarketplaceViewModel::exportShippingTemplates()
{
    closeTopModal(m_services.modals);
    runAction(m_services.messages, exportMultipleShippingTemplates());
}

void QuickMarketplaceViewModel::openShippingTemplate(const QString &orderId)
{
    // Comes before the id test, so an empty id still closes the top modal.
    closeTopModal(m_services.modals);
    if (orderId.isEmpty())
        return;
    runAction(m_services.messages, sharePublicLink(orderId, api::PublicLinkType::ShippingTemplate));
}

void QuickMarketplaceViewModel::reload()
{
    runAction(m_services.messages, getQuickMarketplaceOrders());
}

} // namespace brantel
