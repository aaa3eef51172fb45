/*
 * Lists despatch items to be matched with stocks, either unmatched ones in a range of days or
 * those of one despatch matched again, and sends the choices in one request. Choices live in
 * m_match and price texts in m_priceTexts; opening a page clears both. Each of the two list reads
 * fills its list, pends the stocks proposed with it and then signals, in that order. Changes of
 * lists or choices all end in rowsChanged. A coroutine that touches members after a wait first
 * checks that the view model is still there.
 */
#include "features/despatch/match/IncomingDespatchMatchViewModel.h"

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
#include "shell/WriteAction.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

// The lambda given to m_match captures this, which is sound because m_match is a member and ends
// with the object.
IncomingDespatchMatchViewModel::IncomingDespatchMatchViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
    const DespatchStore &despatches, const CompanyStore &companies,
    const DefinitionStore &definitions, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_despatches(despatches)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_match(StockMatchRepeats::listedAgain, [this] { emit selectionChanged(); })
{
    // Rows are made from the lists and the choices together, so each of these signals also raises
    // rowsChanged and the code emitting them need not do so itself.
    connect(this, &IncomingDespatchMatchViewModel::selectionChanged, this,
            &IncomingDespatchMatchViewModel::rowsChanged);
    connect(this, &IncomingDespatchMatchViewModel::unmatchedChanged, this,
            &IncomingDespatchMatchViewModel::rowsChanged);
    connect(this, &IncomingDespatchMatchViewModel::rematchableChanged, this,
            &IncomingDespatchMatchViewModel::rowsChanged);
}

QList<std::pair<QString, QList<api::DespatchItemMatchDto>>>
IncomingDespatchMatchViewModel::unMatchedDespatchItemsGroupByDocNo() const
{
    return stockMatchGroupsByDocNo(m_unmatched);
}

// The old choices are cleared before the read, because the read itself pends proposed stocks; a
// reset afterwards would wipe those out. A failed read leaves by exception, so the page is not
// opened.
QCoro::Task<> IncomingDespatchMatchViewModel::openUnmatched()
{
    const ActionPage page(m_navigator);
    m_priceTexts.clear();
    m_match.reset();
    QPointer<IncomingDespatchMatchViewModel> self(this);
    co_await getUnmatchedStockList();
    if (self && page.isOnTop())
        pushOnce(m_navigator, QStringLiteral("/despatch_stock-unmatched"));
}

QCoro::Task<> IncomingDespatchMatchViewModel::openRematch(api::DespatchDto despatch)
{
    closeTopModal(m_modals);
    const ActionPage page(m_navigator);
    // Must be set before the list is read: getRematchStockList returns at once without a despatch.
    m_rematchDespatch = std::move(despatch);
    m_priceTexts.clear();
    m_match.reset();
    QPointer<IncomingDespatchMatchViewModel> self(this);
    co_await getRematchStockList();
    if (self && page.isOnTop())
        pushOnce(m_navigator, QStringLiteral("/despatch_stock-rematch"));
}

QCoro::Task<> IncomingDespatchMatchViewModel::getUnmatchedStockList(std::optional<QDateTime> start,
                                                                    std::optional<QDateTime> end)
{
    // The read sets the chip and the days it is for before it first waits.
    auto read = readUnmatchedStockList(std::move(start), std::move(end));
    return keepShownStockMatchRange(m_shownRange, this, m_rangeType, m_start, m_end,
                                    std::move(read), [this] { emit rangeChanged(); });
}

QCoro::Task<> IncomingDespatchMatchViewModel::readUnmatchedStockList(std::optional<QDateTime> start,
                                                                     std::optional<QDateTime> end)
{
    // Numbers the reads so that only the latest fills the list. If read 1 is still waiting when
    // read 2 starts, m_reads is 2 and the answer to read 1 is dropped, whichever of them arrives
    // first.
    const quint64 read = ++m_reads;
    const DespatchFilterModel &listFilter = m_despatches.incomingDespatchFilterModel();
    const StockMatchSpan span
        = stockMatchSpan(start, end, listFilter.startDate, listFilter.endDate,
                         m_despatches.incomingDespatchDateFilter(), QDateTime::currentDateTime());
    m_start = toApiUtcDate(span.start);
    m_end = toApiUtcDate(span.end);
    // A span without a type leaves the range type alone, so the one onChangeUnMathcedDateFilter
    // set just before the call stays.
    if (span.type)
        m_rangeType = *span.type;
    emit rangeChanged();
    QPointer<IncomingDespatchMatchViewModel> self(this);
    auto request = m_api.group<StockMatchApi>().unmatchedDespatchItems(
        m_companies.currentCompanyId(), despatchWireDate(*m_start), despatchWireDate(*m_end));
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    if (!self || read != m_reads)
        co_return;
    m_unmatched = despatchRowsOf(answer.data ? answer.data->data() : std::nullopt);
    // Done before the signal, so rows built in answer to it already show the proposed stocks.
    pendProposedStocks(m_unmatched);
    emit unmatchedChanged();
}

// Lists and choices are emptied before the first signal. Each of the three leads to rowsChanged,
// and rows read in between would otherwise mix cleared and old data.
void IncomingDespatchMatchViewModel::forgetCompanyData()
{
    m_match.reset();
    m_rematchDespatch.reset();
    m_rematchItems.clear();
    m_unmatched.clear();
    m_rematchable.clear();
    emit unmatchedChanged();
    emit rematchableChanged();
    emit selectionChanged();
}

QCoro::Task<> IncomingDespatchMatchViewModel::onChangeUnMathcedDateFilter(DateRangeFilterType type)
{
    m_rangeType = type;
    co_await getUnmatchedStockList(dateRangeStartDate(type), dateRangeEndDate(type));
}

// Without a despatch or its id the earlier details stay. No signal is sent from here;
// getRematchStockList, which awaits this, sends rematchableChanged after its own read.
QCoro::Task<> IncomingDespatchMatchViewModel::getDespatchItemDetails()
{
    if (!m_rematchDespatch || !m_rematchDespatch->id())
        co_return;
    QPointer<IncomingDespatchMatchViewModel> self(this);
    auto request = m_api.group<DespatchQueryApi>().despatchItems(*m_rematchDespatch->id());
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    if (self)
        m_rematchItems = despatchRowsOf(answer.data ? answer.data->data() : std::nullopt);
}

// The despatch's item details are read first and the items to match after them, so a failure of
// the first read ends the call before the second request is made.
QCoro::Task<> IncomingDespatchMatchViewModel::getRematchStockList()
{
    if (!m_rematchDespatch)
        co_return;
    QPointer<IncomingDespatchMatchViewModel> self(this);
    co_await getDespatchItemDetails();
    if (!self)
        co_return;
    auto request = m_api.group<StockMatchApi>().despatchItemsForRematch(
        m_companies.currentCompanyId(), m_rematchDespatch->id());
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    if (!self)
        co_return;
    m_rematchable = despatchRowsOf(answer.data ? answer.data->data() : std::nullopt);
    pendProposedStocks(m_rematchable);
    emit rematchableChanged();
}

QCoro::Task<> IncomingDespatchMatchViewModel::matchStockItems()
{
    // The entries are copied into the request, so a choice changed while it is under way does not
    // alter what is sent.
    api::ListBuilder<api::DespatchItemMatchApplyDto> items;
    items.replace(
        api::List<api::DespatchItemMatchApplyDto>(std::vector<api::DespatchItemMatchApplyDto>(
            m_match.entries().cbegin(), m_match.entries().cend())));
    api::DespatchItemsMatchesApplyDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setItems(std::move(items));
    const ActionPage page(m_navigator);
    QPointer<IncomingDespatchMatchViewModel> self(this);
    // A refused request leaves by exception here, so the page stays open and the choices are kept
    // for another try.
    co_await showOnFailure(
        m_messages,
        accepted(
            withLoading(m_api.group<StockMatchApi>().applyDespatchItemsMatches(body.build()))));
    if (!self)
        co_return;
    page.leave();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("stock_matched_successfully")));
    // The sent choices go before the list is read again; left in place, they would count as
    // pending in the fresh list and go out with the next request.
    m_match.clearSelected();
    // The matches are already applied at this point, so the reading of the list is run as a
    // follow-up to the write and not as part of it.
    co_await refreshAfterWrite(m_messages, getUnmatchedStockList());
}

api::DespatchItemMatchApplyDto
IncomingDespatchMatchViewModel::entryFor(const api::DespatchItemMatchDto &item) const
{
    return m_match.entryFor(item);
}

void IncomingDespatchMatchViewModel::pickStock(const api::DespatchItemMatchDto &item,
                                               const api::StockDto &stock)
{
    m_match.pickStock(item, stock);
}

void IncomingDespatchMatchViewModel::chooseNewStock(const api::DespatchItemMatchDto &item)
{
    m_match.chooseNewStock(item);
}

void IncomingDespatchMatchViewModel::cancelNewStock(const api::DespatchItemMatchDto &item)
{
    m_match.cancelNewStock(item);
}

void IncomingDespatchMatchViewModel::clearStock(const api::DespatchItemMatchDto &item)
{
    m_match.clearStock(item);
}

// Rebuilds the item's present entry with only the type changed, so a stock or price already in it
// is kept.
void IncomingDespatchMatchViewModel::setStockType(const api::DespatchItemMatchDto &item,
                                                  api::StockTypes type)
{
    // A type is kept even before the entry names a stock.
    m_match.change(item, m_match.entryFor(item).toBuilder().setStockType(type).build(), true);
}

void IncomingDespatchMatchViewModel::setSalePriceText(const api::DespatchItemMatchDto &item,
                                                      const QString &text)
{
    m_match.setSalePriceText(item, text);
}

// The result tells applyProfitAt whether to write the new price text; on false the error has
// already been shown.
bool IncomingDespatchMatchViewModel::addProfit(const api::DespatchItemMatchDto &item,
                                               const QString &percentText)
{
    if (m_match.addProfit(item, percentText))
        return true;
    m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
    return false;
}

} // namespace brantel
