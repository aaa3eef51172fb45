/*
 * Loads the purchase invoice items that can be tied to stock cards, keeps the user's matches for
 * them and sends these in one request. Opening a page resets the matches, awaits its list and then
 * pushes the route, so a load that throws opens no page. Edits to a row go through m_match, which
 * reports changes back as selectionChanged. A QPointer taken before an await tells the resumed
 * coroutine whether the view model still exists.
 */
#include "features/finance/ExpenseMatchViewModel.h"

#include "api/records/invoice/InvoiceItemsMatchesApplyDto.h"
#include "api/rest/InvoiceQueryApi.h"
#include "api/rest/StockMatchApi.h"
#include "features/company/CompanyStore.h"
#include "features/finance/ExpenseViewModel.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

// An absent list gives no rows, so a reply without data empties the member it is assigned to
// instead of keeping the previous rows.
template<typename T> QList<T> rowsOf(const std::optional<api::List<T>> &list)
{
    QList<T> rows;
    if (list)
        for (const auto &row : *list)
            rows.append(row);
    return rows;
}

} // namespace

ExpenseMatchViewModel::ExpenseMatchViewModel(ApiClient &api, MessageStore &messages,
                                             ModalStack &modals, Navigator &navigator,
                                             const ExpenseViewModel &purchases,
                                             const CompanyStore &companies, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_purchases(purchases)
    , m_companies(companies)
    , m_match(StockMatchRepeats::listedOnce, [this] { emit selectionChanged(); })
{
}

QList<std::pair<QString, QList<api::InvoiceItemMatchDto>>>
ExpenseMatchViewModel::unMatchedInvoiceItemsGroupByDocNo() const
{
    QList<std::pair<QString, QList<api::InvoiceItemMatchDto>>> groups;
    // A linear search keeps the groups in first-come order, which a map would replace by key
    // order. Items numbered B, A, B give group B with two items, then group A with one.
    for (const auto &item : m_unmatched) {
        const QString docNo = QString::fromStdString(item.docNo().value_or(""));
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&docNo](const auto &entry) { return entry.first == docNo; });
        if (group == groups.end()) {
            groups.append({docNo, {}});
            // Appending may move the list's storage, so the iterator from the search no longer
            // holds and is taken again.
            group = std::prev(groups.end());
        }
        group->second.append(item);
    }
    return groups;
}

QCoro::Task<> ExpenseMatchViewModel::openStockUnmatchedPage()
{
    m_match.reset();
    QPointer<ExpenseMatchViewModel> self(this);
    co_await getUnmatchedStockList();
    if (self)
        pushOnce(m_navigator, QStringLiteral("/stock-unmatched"));
}

QCoro::Task<> ExpenseMatchViewModel::openStockRematchPage(api::InvoiceDto invoice)
{
    closeTopModal(m_modals);
    // Stored before the load, because getRematchStockList reads the invoice from this member and
    // returns at once when there is none.
    m_rematchInvoice = std::move(invoice);
    m_match.reset();
    QPointer<ExpenseMatchViewModel> self(this);
    co_await getRematchStockList();
    if (self)
        pushOnce(m_navigator, QStringLiteral("/stock-rematch"));
}

QCoro::Task<> ExpenseMatchViewModel::getUnmatchedStockList(std::optional<QDateTime> startDate,
                                                           std::optional<QDateTime> endDate)
{
    const ExpenseListFilter &listFilter = m_purchases.filter;
    const DateRangeFilterType listType = m_purchases.incomingDateFilter();
    const QDateTime now = m_purchases.now();
    // Each end falls back on its own: the given day, then the purchase list's day, then the
    // preset's. With a start on the 5th given and a list filter ending on the 20th, the span runs
    // from the start of the 5th to the end of the 20th.
    m_start = startDate        ? startOfDay(*startDate)
        : listFilter.startDate ? startOfDay(*listFilter.startDate)
                               : dateRangeStartDate(listType, now);
    m_end = endDate          ? endOfDay(*endDate)
        : listFilter.endDate ? endOfDay(*listFilter.endDate)
                             : dateRangeEndDate(listType, now);
    // With both ends given the type stays as the caller set it. Otherwise days in the purchase
    // list's filter make it "other", and a call without dates or such days takes over the list's
    // preset.
    if (!(startDate && endDate)) {
        if (listFilter.startDate || listFilter.endDate)
            m_rangeType = DateRangeFilterType::other;
        else if (!startDate && !endDate)
            m_rangeType = listType;
    }
    // Announced before the request, so the page shows the new span even while the load runs or
    // when it fails.
    emit rangeChanged();
    QPointer<ExpenseMatchViewModel> self(this);
    const auto answer = co_await withLoading(m_api.group<StockMatchApi>().getUnmatchedInvoiceItems(
        m_companies.currentCompanyId(), apiDate(*m_start), apiDate(*m_end)));
    if (!self)
        co_return;
    m_unmatched = rowsOf(answer.data ? answer.data->data() : std::nullopt);
    emit unmatchedChanged();
    // isAllSelected compares the selection with the size of m_unmatched, so a new list can change
    // it without a change in the selection.
    emit selectionChanged();
}

QCoro::Task<> ExpenseMatchViewModel::onChangeUnMathcedDateFilter(DateRangeFilterType type)
{
    // Set before the load: as both ends are passed on, getUnmatchedStockList leaves this type
    // alone.
    m_rangeType = type;
    const QDateTime now = m_purchases.now();
    co_await getUnmatchedStockList(dateRangeStartDate(type, now), dateRangeEndDate(type, now));
}

QCoro::Task<> ExpenseMatchViewModel::getInvoiceItemDetails()
{
    if (!m_rematchInvoice || !m_rematchInvoice->id())
        co_return;
    QPointer<ExpenseMatchViewModel> self(this);
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<InvoiceQueryApi>().getInvoiceItems(*m_rematchInvoice->id())));
    if (self)
        m_rematchItems = rowsOf(answer.data ? answer.data->data() : std::nullopt);
}

QCoro::Task<> ExpenseMatchViewModel::getRematchStockList()
{
    if (!m_rematchInvoice)
        co_return;
    QPointer<ExpenseMatchViewModel> self(this);
    // The invoice's own items come first; if that load throws, the rematchable items are not
    // requested and the old ones stay.
    co_await getInvoiceItemDetails();
    if (!self)
        co_return;
    const auto answer
        = co_await showOnFailure(this, m_messages,
                                 withLoading(m_api.group<StockMatchApi>().getInvoiceItemsForRematch(
                                     m_companies.currentCompanyId(), m_rematchInvoice->id())));
    if (!self)
        co_return;
    m_rematchable = rowsOf(answer.data ? answer.data->data() : std::nullopt);
    emit rematchableChanged();
}

QCoro::Task<> ExpenseMatchViewModel::matchStockItems()
{
    api::ListBuilder<api::InvoiceItemMatchApplyDto> items;
    items.replace(
        api::List<api::InvoiceItemMatchApplyDto>(std::vector<api::InvoiceItemMatchApplyDto>(
            m_match.entries().cbegin(), m_match.entries().cend())));
    api::InvoiceItemsMatchesApplyDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setItems(std::move(items));
    QPointer<ExpenseMatchViewModel> self(this);
    // The reload after the match shows its failure in the same place.
    co_await showOnFailure(
        this, m_messages,
        [](ExpenseMatchViewModel *model, api::InvoiceItemsMatchesApplyDto body) -> QCoro::Task<> {
            // The model and the body are parameters and not captures, so the coroutine's own frame
            // holds them while the request runs.
            co_await withLoading(
                model->m_api.group<StockMatchApi>().applyInvoiceItemsMatches(std::move(body)));
            // Called without dates, so a range picked through onChangeUnMathcedDateFilter gives
            // way to the purchase list's.
            co_await model->getUnmatchedStockList();
        }(this, body.build()));
    if (!self)
        co_return;
    // An exception from the match or the reload skips all of this, so the page stays open and the
    // selection is kept for another try.
    leavePage(m_navigator);
    m_messages.showSuccess(translated("stock_matched_successfully"));
    m_match.clearSelected();
}

api::InvoiceItemMatchApplyDto
ExpenseMatchViewModel::entryFor(const api::InvoiceItemMatchDto &item) const
{
    return m_match.entryFor(item);
}

void ExpenseMatchViewModel::adoptAssignedStock(const api::InvoiceItemMatchDto &item)
{
    // A card the entry already has wins over the proposal, so showing a row again does not
    // overwrite the user's pick. A proposal without an id is ignored.
    if (entryFor(item).stockId() || !item.assignedStock() || !item.assignedStock()->id())
        return;
    pickStock(item, *item.assignedStock());
}

void ExpenseMatchViewModel::pickStock(const api::InvoiceItemMatchDto &item,
                                      const api::StockDto &stock)
{
    m_match.pickStock(item, stock);
}

void ExpenseMatchViewModel::chooseNewStock(const api::InvoiceItemMatchDto &item)
{
    m_match.chooseNewStock(item);
}

void ExpenseMatchViewModel::clearStock(const api::InvoiceItemMatchDto &item)
{
    m_match.clearStock(item);
}

void ExpenseMatchViewModel::setStockType(const api::InvoiceItemMatchDto &item, api::StockTypes type)
{
    // Works on a builder copy of the item's entry, a new one if none is kept; the change takes
    // effect only through m_match.
    auto entry = m_match.entryFor(item).toBuilder();
    entry.setStockType(type);
    m_match.changeIfNamed(item, std::move(entry));
}

void ExpenseMatchViewModel::setSalePriceText(const api::InvoiceItemMatchDto &item,
                                             const QString &text)
{
    m_match.setSalePriceText(item, text);
}

bool ExpenseMatchViewModel::addProfit(const api::InvoiceItemMatchDto &item,
                                      const QString &percentText)
{
    if (m_match.addProfit(item, percentText))
        return true;
    m_messages.showError(translated("required_fields_error"));
    return false;
}

} // namespace brantel
