/*
 * Loads received despatch items for a date range or for one despatch, gathers the user's stock
 * choice for each as match entries, and sends those entries in one request. The two open methods
 * clear the selection, load their list and then push the route. Every row edit takes the item's
 * entry from entryFor, rebuilds it and hands it to sendChange, the one place that adds or removes
 * entries; price edits pass through sendPrice first. Because the object may be destroyed while a
 * request runs, the loads hold a QPointer to it and check it before touching members again.
 */
#include "features/despatch/IncomingDespatchMatchViewModel.h"

#include "api/records/despatch/DespatchItemsMatchesApplyDto.h"
#include "api/rest/DespatchQueryApi.h"
#include "api/rest/StockMatchApi.h"
#include "features/company/CompanyStore.h"
#include "features/despatch/DespatchRows.h"
#include "features/despatch/DespatchStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

// Entries and rows are linked by the despatch item id alone; the despatch id plays no part in the
// comparison.
bool sameItem(const api::DespatchItemMatchApplyDto &entry, const api::DespatchItemMatchDto &item)
{
    return entry.despatchItemId() == item.despatchItemId();
}

} // namespace

IncomingDespatchMatchViewModel::IncomingDespatchMatchViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
    const DespatchStore &despatches, const CompanyStore &companies, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_despatches(despatches)
    , m_companies(companies)
{
}

// Searches the groups built so far for each item, so no sorting takes place. Items numbered A, B,
// A give two groups: A with two items, then B with one.
QList<std::pair<QString, QList<api::DespatchItemMatchDto>>>
IncomingDespatchMatchViewModel::unMatchedDespatchItemsGroupByDocNo() const
{
    QList<std::pair<QString, QList<api::DespatchItemMatchDto>>> groups;
    for (const auto &item : m_unmatched) {
        // An item without a number gathers with the others that lack one.
        const QString docNo = QString::fromStdString(item.docNo().value_or(""));
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&docNo](const auto &entry) { return entry.first == docNo; });
        if (group == groups.end()) {
            groups.append({docNo, {}});
            // The append may move the list's storage and invalidate the iterator, so it is taken
            // afresh from the new end.
            group = std::prev(groups.end());
        }
        group->second.append(item);
    }
    return groups;
}

// Both screens share this selection, so each opening has to empty it or choices made on one would
// show up on the other. One signal covers all three containers.
void IncomingDespatchMatchViewModel::resetSelection()
{
    m_selected.clear();
    m_entries.clear();
    m_selectedStocks.clear();
    emit selectionChanged();
}

QCoro::Task<> IncomingDespatchMatchViewModel::openUnmatched()
{
    resetSelection();
    QPointer<IncomingDespatchMatchViewModel> self(this);
    co_await getUnmatchedStockList();
    // A failed load is passed on from the await above, so the route is pushed only after the list
    // has loaded and while this object still exists.
    if (self)
        pushOnce(m_navigator, QStringLiteral("/despatch_stock-unmatched"));
}

QCoro::Task<> IncomingDespatchMatchViewModel::openRematch(api::DespatchDto despatch)
{
    closeTopModal(m_modals);
    // Stored before the load, since getRematchStockList and getDespatchItemDetails read the
    // despatch from this member and return at once without it.
    m_rematchDespatch = std::move(despatch);
    resetSelection();
    QPointer<IncomingDespatchMatchViewModel> self(this);
    co_await getRematchStockList();
    if (self)
        pushOnce(m_navigator, QStringLiteral("/despatch_stock-rematch"));
}

QCoro::Task<> IncomingDespatchMatchViewModel::getUnmatchedStockList(std::optional<QDateTime> start,
                                                                    std::optional<QDateTime> end)
{
    // Each end of the range is settled separately: the argument first, then the list's own day,
    // then its date chip. With only a start given and an end day set in the list, the range runs
    // from the given day to the list's end day.
    const DespatchFilterModel &listFilter = m_despatches.incomingDespatchFilterModel();
    const DateRangeFilterType listType = m_despatches.incomingDespatchDateFilter();
    m_start = toApiUtcDate(start                      ? startOfDay(*start)
                               : listFilter.startDate ? startOfDay(*listFilter.startDate)
                                                      : dateRangeStartDate(listType));
    m_end = toApiUtcDate(end                      ? endOfDay(*end)
                             : listFilter.endDate ? endOfDay(*listFilter.endDate)
                                                  : dateRangeEndDate(listType));
    // With both ends given the range type stays as the caller left it. Otherwise days set in the
    // list make it other, and the list's chip is taken over only when neither end was given.
    if (!(start && end)) {
        if (listFilter.startDate || listFilter.endDate)
            m_rangeType = DateRangeFilterType::other;
        else if (!start && !end)
            m_rangeType = listType;
    }
    // Sent before the request, so the new range can be shown during the load and stays in place if
    // it fails.
    emit rangeChanged();
    QPointer<IncomingDespatchMatchViewModel> self(this);
    auto request = m_api.group<StockMatchApi>().unmatchedDespatchItems(
        m_companies.currentCompanyId(), despatchWireDate(*m_start), despatchWireDate(*m_end));
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    // The object may have gone while the request was suspended; nothing below may touch a member
    // then.
    if (!self)
        co_return;
    m_unmatched = despatchRowsOf(answer.data ? answer.data->data() : std::nullopt);
    emit unmatchedChanged();
}

QCoro::Task<> IncomingDespatchMatchViewModel::onChangeUnMathcedDateFilter(DateRangeFilterType type)
{
    // Set before the call because getUnmatchedStockList does not change the type when it receives
    // both ends.
    m_rangeType = type;
    co_await getUnmatchedStockList(dateRangeStartDate(type), dateRangeEndDate(type));
}

QCoro::Task<> IncomingDespatchMatchViewModel::getDespatchItemDetails()
{
    // Without a despatch or its id there is nothing to ask for, and the items loaded earlier stay
    // as they are.
    if (!m_rematchDespatch || !m_rematchDespatch->id())
        co_return;
    QPointer<IncomingDespatchMatchViewModel> self(this);
    auto request = m_api.group<DespatchQueryApi>().despatchItems(*m_rematchDespatch->id());
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    if (self)
        m_rematchItems = despatchRowsOf(answer.data ? answer.data->data() : std::nullopt);
}

QCoro::Task<> IncomingDespatchMatchViewModel::getRematchStockList()
{
    if (!m_rematchDespatch)
        co_return;
    QPointer<IncomingDespatchMatchViewModel> self(this);
    // The despatch's own items come first, then the rows to match. A failure here is passed on, so
    // the second request is not made.
    co_await getDespatchItemDetails();
    if (!self)
        co_return;
    auto request = m_api.group<StockMatchApi>().despatchItemsForRematch(
        m_companies.currentCompanyId(), m_rematchDespatch->id());
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    if (!self)
        co_return;
    m_rematchable = despatchRowsOf(answer.data ? answer.data->data() : std::nullopt);
    emit rematchableChanged();
}

QCoro::Task<> IncomingDespatchMatchViewModel::matchStockItems()
{
    api::ListBuilder<api::DespatchItemMatchApplyDto> items;
    // The request carries a copy of the entries, not the selected rows, so edits made while it
    // runs do not alter what was sent.
    items.replace(api::List<api::DespatchItemMatchApplyDto>(
        std::vector<api::DespatchItemMatchApplyDto>(m_entries.cbegin(), m_entries.cend())));
    api::DespatchItemsMatchesApplyDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setItems(std::move(items));
    QPointer<IncomingDespatchMatchViewModel> self(this);
    // The reload after the match is shown in its place when it fails.
    co_await showOnFailure(
        m_messages,
        [](IncomingDespatchMatchViewModel *model,
           api::DespatchItemsMatchesApplyDto body) -> QCoro::Task<> {
            // The model and the body come in as parameters, not captures: parameters are copied
            // into the coroutine frame, while captures would live in the temporary closure and
            // could be gone after a suspension.
            co_await accepted(withLoading(
                model->m_api.group<StockMatchApi>().applyDespatchItemsMatches(std::move(body))));
            co_await model->getUnmatchedStockList();
        }(this, body.build()));
    if (!self)
        co_return;
    // Reached only when both the match and the reload went through; on failure the page stays open
    // with its selection.
    leavePage(m_navigator);
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("stock_matched_successfully")));
    m_selected.clear();
    emit selectionChanged();
}

// Returns a copy, so changing it has no effect on the kept list until it goes through sendChange.
// A new entry carries just the two ids.
api::DespatchItemMatchApplyDto
IncomingDespatchMatchViewModel::entryFor(const api::DespatchItemMatchDto &item) const
{
    for (const auto &entry : m_entries)
        if (sameItem(entry, item))
            return entry;
    return api::DespatchItemMatchApplyDtoBuilder()
        .setDespatchId(item.despatchId())
        .setDespatchItemId(item.despatchItemId())
        .build();
}

// Replaces or removes the item's entry and updates the selected rows, then signals once. Picking a
// stock and then setting a price leaves one entry but two selected rows; clearing the stock
// afterwards removes the entry and both rows. On removal the entry argument is not used.
void IncomingDespatchMatchViewModel::sendChange(const api::DespatchItemMatchDto &item,
                                                const api::DespatchItemMatchApplyDto &entry,
                                                bool removal)
{
    QList<api::DespatchItemMatchDto> selected = m_selected;
    QList<api::DespatchItemMatchApplyDto> entries = m_entries;
    // Erasing the first match is enough, since an entry is appended only after the item's earlier
    // one was taken out. A changed entry therefore moves to the end.
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [&item](const auto &kept) { return sameItem(kept, item); });
    if (first != entries.end())
        entries.erase(first);
    if (removal)
        selected.removeIf([&item](const api::DespatchItemMatchDto &chosen) {
            return chosen.despatchItemId() == item.despatchItemId();
        });
    else {
        // An item changed twice is listed twice.
        selected.append(item);
        entries.append(entry);
    }
    m_selected = std::move(selected);
    m_entries = std::move(entries);
    emit selectionChanged();
}

void IncomingDespatchMatchViewModel::pickStock(const api::DespatchItemMatchDto &item,
                                               const api::StockDto &stock)
{
    if (item.despatchItemId())
        m_selectedStocks.insert(*item.despatchItemId(), stock);
    // A picked stock and a new stock exclude each other, so the flag is reset here just as
    // chooseNewStock empties the stock id. A price set earlier is kept.
    sendChange(item,
               entryFor(item).toBuilder().setStockId(stock.id()).setCreateNewStock(false).build(),
               false);
}

// The new stock starts out as Goods, even if another type was set before; setStockType can change
// it afterwards.
void IncomingDespatchMatchViewModel::chooseNewStock(const api::DespatchItemMatchDto &item)
{
    if (item.despatchItemId())
        m_selectedStocks.remove(*item.despatchItemId());
    sendChange(item,
               entryFor(item)
                   .toBuilder()
                   .setStockId(std::nullopt)
                   .setCreateNewStock(true)
                   .setStockType(api::StockTypes::Goods)
                   .build(),
               false);
}

void IncomingDespatchMatchViewModel::cancelNewStock(const api::DespatchItemMatchDto &item)
{
    // Removal drops the whole entry, its price and type included, so the next edit starts from a
    // new one.
    sendChange(item, entryFor(item).toBuilder().setCreateNewStock(false).build(), true);
}

void IncomingDespatchMatchViewModel::clearStock(const api::DespatchItemMatchDto &item)
{
    if (item.despatchItemId())
        m_selectedStocks.remove(*item.despatchItemId());
    sendChange(item,
               entryFor(item).toBuilder().setStockId(std::nullopt).setCreateNewStock(false).build(),
               true);
}

void IncomingDespatchMatchViewModel::setStockType(const api::DespatchItemMatchDto &item,
                                                  api::StockTypes type)
{
    sendChange(item, entryFor(item).toBuilder().setStockType(type).build(), false);
}

// A price on an entry that names neither a stock nor a new one is dropped without a signal. After
// clearStock, for example, typing a price changes nothing until a stock is chosen again.
void IncomingDespatchMatchViewModel::sendPrice(const api::DespatchItemMatchDto &item,
                                               api::DespatchItemMatchApplyDtoBuilder entry)
{
    const api::DespatchItemMatchApplyDto built = entry.build();
    if (built.stockId() || built.createNewStock().value_or(false))
        sendChange(item, built, false);
}

void IncomingDespatchMatchViewModel::setSalePriceText(const api::DespatchItemMatchDto &item,
                                                      const QString &text)
{
    // Emptying the field also clears a price kept earlier, because the unset value is written over
    // it.
    auto entry = entryFor(item).toBuilder();
    // What is no amount (yet) leaves the price unset.
    entry.setSalePrice(text.trimmed().isEmpty() ? std::nullopt : tryParseAmount(text));
    sendPrice(item, std::move(entry));
}

bool IncomingDespatchMatchViewModel::addProfit(const api::DespatchItemMatchDto &item,
                                               const QString &percentText)
{
    const std::optional<double> percent
        = percentText.trimmed().isEmpty() ? std::nullopt : tryParseAmount(percentText);
    if (!percent) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        return false;
    }
    // A missing unit price counts as 0, so the sale price becomes 0 whatever the percent.
    const double unitPrice = item.unitPrice().value_or(0);
    auto entry = entryFor(item).toBuilder();
    // The percent is a markup on the unit price: 40 with 25 percent gives 40 + 40 * 25 / 100 = 50.
    entry.setSalePrice(unitPrice + unitPrice * *percent / 100);
    sendPrice(item, std::move(entry));
    // True means the percent could be read; sendPrice still decides whether the price is kept.
    return true;
}

} // namespace brantel
