/*
 * Loads purchase invoice items that may be tied to stock cards, gathers the user's decision for
 * each and posts them together. Page actions arrive with an item id, which itemOf resolves against
 * the loaded lists before m_match, the store of entries and picked cards, is changed. Signals then
 * lead to showRows, which rebuilds both row models from the lists and m_match. Opening a page
 * first clears the entries, the record of shown rows and the typed prices, then loads, then pushes
 * the route. Code that resumes after an awaited read checks that the object still exists, and the
 * reads also check that the company is the same, before touching members.
 */
#include "features/finance/invoicelists/ExpenseMatchViewModel.h"

#include "net/AcceptedAnswer.h"

#include "api/records/invoice/InvoiceItemsMatchesApplyDto.h"
#include "api/rest/InvoiceQueryApi.h"
#include "api/rest/StockMatchApi.h"
#include "features/company/CompanyStore.h"
#include "features/finance/invoicelists/ExpenseMatchRows.h"
#include "features/finance/invoicelists/ExpenseViewModel.h"
#include "features/finance/invoicelists/InvoiceListRows.h"
#include "features/stock/StockMatchPicker.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

namespace {

// An absent list and an empty one both give no rows, so an answer without data clears what was
// shown before.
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
    // A row mixes an item with its decision, so a change to either rebuilds the rows. rangeChanged
    // is left out, since the range is not part of a row.
    connect(this, &ExpenseMatchViewModel::selectionChanged, this, &ExpenseMatchViewModel::showRows);
    connect(this, &ExpenseMatchViewModel::unmatchedChanged, this, &ExpenseMatchViewModel::showRows);
    connect(this, &ExpenseMatchViewModel::rematchableChanged, this,
            &ExpenseMatchViewModel::showRows);
    connect(&m_companies, &CompanyStore::companyLeft, this,
            &ExpenseMatchViewModel::forgetCompanyData);
}

void ExpenseMatchViewModel::forgetCompanyData()
{
    // The last company's items, the invoice being matched again and every choice made on them
    // go; the range stays.
    m_match.reset();
    m_shownRows.clear();
    m_typedPrices.clear();
    m_rematchInvoice.reset();
    m_rematchItems.clear();
    m_unmatched.clear();
    m_rematchable.clear();
    // The signals come after all the clearing: showRows runs on each of them and the bound counts
    // are read again, so they must find the lists already empty.
    emit unmatchedChanged();
    emit rematchableChanged();
    emit selectionChanged();
}

void ExpenseMatchViewModel::showRows()
{
    auto rowOf = [this](const api::InvoiceItemMatchDto &item) {
        std::optional<api::InvoiceItemMatchApplyDto> decision;
        for (const auto &entry : m_match.entries())
            if (entry.invoiceItemId() == item.invoiceItemId())
                decision = entry;
        // The picked card is kept apart from the entry, under the item's id. An item without an id
        // cannot be looked up there and is shown without a card.
        std::optional<api::StockDto> stock;
        if (item.invoiceItemId())
            if (auto kept = m_match.stocks().find(*item.invoiceItemId());
                kept != m_match.stocks().end())
                stock = *kept;
        return expenseMatchRow(item, decision, stock);
    };
    QVariantList unmatched;
    for (const auto &group : unMatchedInvoiceItemsGroupByDocNo())
        for (const auto &item : group.second) {
            QVariantMap row = rowOf(item);
            // The first item of a document's group is known by its address, so both loops must go
            // by reference; a copied item would never equal front(). Groups of 2 and 1 items give
            // true, false, true.
            row.insert(QStringLiteral("groupStart"), &item == &group.second.front());
            unmatched.append(row);
        }
    m_unmatchedRows.showRows(unmatched);
    QVariantList rematchable;
    for (const auto &item : m_rematchable)
        rematchable.append(rowOf(item));
    m_rematchRows.showRows(rematchable);
}

QString ExpenseMatchViewModel::rangeText() const
{
    if (!m_start || !m_end)
        return {};
    return m_start->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" - ")
        + m_end->toString(QStringLiteral("yyyy-MM-dd"));
}

QVariantMap ExpenseMatchViewModel::rematchInvoiceRow() const
{
    return m_rematchInvoice ? invoiceListRow(*m_rematchInvoice, api::InvoiceDirection::Incoming)
                            : QVariantMap();
}

QVariantList ExpenseMatchViewModel::invoiceItemRows() const
{
    QVariantList rows;
    for (const auto &line : m_rematchItems)
        rows.append(invoiceItemLineRow(line));
    return rows;
}

// Looks in the unmatched items first, then in the rematchable ones. It returns a copy, so a caller
// may go on using the item after a reload replaces the lists. An id found in neither gives
// nullopt, and the row actions then do nothing.
std::optional<api::InvoiceItemMatchDto> ExpenseMatchViewModel::itemOf(const QString &itemId) const
{
    const std::string id = itemId.toStdString();
    for (const auto *list : {&m_unmatched, &m_rematchable})
        for (const auto &item : *list)
            if (item.invoiceItemId() == id)
                return item;
    return std::nullopt;
}

void ExpenseMatchViewModel::openUnmatched()
{
    runAction(m_messages, openStockUnmatchedPage());
}

void ExpenseMatchViewModel::chooseDateRange(int type)
{
    runInBackground(onChangeUnMathcedDateFilter(DateRangeFilterType(type)));
}

void ExpenseMatchViewModel::rowShown(const QString &itemId)
{
    if (m_shownRows.contains(itemId))
        return;
    // Marked before the proposal is taken, so a further call for this row during the adoption
    // stops at the check above. An id that is not in the lists is marked as well.
    m_shownRows.insert(itemId);
    if (const auto item = itemOf(itemId))
        adoptAssignedStock(*item);
}

void ExpenseMatchViewModel::searchStock(const QString &itemId)
{
    const auto item = itemOf(itemId);
    if (!item)
        return;
    QPointer<ExpenseMatchViewModel> self(this);
    // The callback may run long after this call, so it holds a guarded pointer and the item's id,
    // and looks the item up afresh.
    runAction(m_messages,
              showStockMatchPicker(item->matchedStock(), item->assignedStock(),
                                   [self, itemId](api::StockDto stock) {
                                       // The list may have been loaded again meanwhile.
                                       if (!self)
                                           return;
                                       if (const auto picked = self->itemOf(itemId))
                                           self->pickStock(*picked, stock);
                                   }));
}

void ExpenseMatchViewModel::newStock(const QString &itemId)
{
    if (const auto item = itemOf(itemId))
        chooseNewStock(*item);
}

void ExpenseMatchViewModel::removeStock(const QString &itemId)
{
    if (const auto item = itemOf(itemId))
        clearStock(*item);
}

void ExpenseMatchViewModel::leaveNewStock(const QString &itemId)
{
    if (const auto item = itemOf(itemId))
        m_match.cancelNewStock(*item);
}

void ExpenseMatchViewModel::chooseStockType(const QString &itemId, int type)
{
    const auto item = itemOf(itemId);
    // The type comes in as a plain int, so it is compared with the two accepted kinds before the
    // cast; another number changes nothing.
    if (item && (type == int(api::StockTypes::Goods) || type == int(api::StockTypes::Services)))
        setStockType(*item, api::StockTypes(type));
}

void ExpenseMatchViewModel::typeSalePrice(const QString &itemId, const QString &text)
{
    if (const auto item = itemOf(itemId))
        setSalePriceText(*item, text);
}

QString ExpenseMatchViewModel::salePriceText(const QString &itemId) const
{
    const auto item = itemOf(itemId);
    if (!item)
        return {};
    // entryFor gives a new entry when none is kept, so an undecided item is handled here without a
    // case of its own.
    const auto price = m_match.entryFor(*item).salePrice();
    AmountFormat format;
    format.decimalDigits = 4;
    return price ? formatAmount(*price, format) : QString();
}

namespace {

// The profit dialog applies 0 for an empty percent: the sale price is then the unit price.
QString percentOrZero(const QString &percentText)
{
    return percentText.trimmed().isEmpty() ? QStringLiteral("0") : percentText;
}

} // namespace

QVariant ExpenseMatchViewModel::applyProfit(const QString &itemId, const QString &percentText)
{
    // addProfit does the storing and shows the error; this only works out the same number again
    // for the field. The two formulas must stay alike, or the field would show another price than
    // the one kept. A unit price of 200 with 15 percent gives 230, and an empty percent gives 200
    // back.
    const auto item = itemOf(itemId);
    if (!item || !addProfit(*item, percentText))
        return {};
    const double percent = parseAmount(percentOrZero(percentText));
    const double base = item->unitPrice().value_or(0);
    return base + base * percent / 100;
}

void ExpenseMatchViewModel::match()
{
    // The send is handed over as a callable, so its coroutine does not start until runOnce calls
    // it.
    runOnce(m_sending, m_messages, [this] { return matchStockItems(); });
}

void ExpenseMatchViewModel::refreshRematch()
{
    runAction(m_messages, getRematchStockList());
}

QList<std::pair<QString, QList<api::InvoiceItemMatchDto>>>
ExpenseMatchViewModel::unMatchedInvoiceItemsGroupByDocNo() const
{
    return stockMatchGroupsByDocNo(m_unmatched);
}

QCoro::Task<> ExpenseMatchViewModel::openStockUnmatchedPage()
{
    // Emptied before the load, so no decision from an earlier visit is sent with the new ones and
    // each row can take its proposal again. If the load throws, the push below is not reached and
    // the page does not open.
    m_match.reset();
    m_shownRows.clear();
    m_typedPrices.clear();
    QPointer<ExpenseMatchViewModel> self(this);
    co_await getUnmatchedStockList();
    if (self)
        pushOnce(m_navigator, QStringLiteral("/stock-unmatched"));
}

// The invoice is taken by value, so the coroutine owns it whatever becomes of the caller's. It
// must be stored before getRematchStockList is awaited, which returns at once when there is none.
QCoro::Task<> ExpenseMatchViewModel::openStockRematchPage(api::InvoiceDto invoice)
{
    closeTopModal(m_modals);
    m_rematchInvoice = std::move(invoice);
    m_match.reset();
    m_shownRows.clear();
    m_typedPrices.clear();
    QPointer<ExpenseMatchViewModel> self(this);
    co_await getRematchStockList();
    if (self)
        pushOnce(m_navigator, QStringLiteral("/stock-rematch"));
}

QCoro::Task<> ExpenseMatchViewModel::getUnmatchedStockList(std::optional<QDateTime> startDate,
                                                           std::optional<QDateTime> endDate)
{
    // The read sets the chip and the days it is for before it first waits.
    auto read = readUnmatchedStockList(std::move(startDate), std::move(endDate));
    return keepShownStockMatchRange(m_shownRange, this, m_rangeType, m_start, m_end,
                                    std::move(read), [this] { emit rangeChanged(); });
}

QCoro::Task<> ExpenseMatchViewModel::readUnmatchedStockList(std::optional<QDateTime> startDate,
                                                            std::optional<QDateTime> endDate)
{
    // Numbers this read so that a late answer can be told from the latest. If read 4 answers after
    // read 5 has begun, m_reads is 5 and the answer to 4 is dropped.
    const quint64 read = ++m_reads;
    const ExpenseListFilter &listFilter = m_purchases.filter;
    const StockMatchSpan span
        = stockMatchSpan(startDate, endDate, listFilter.startDate, listFilter.endDate,
                         m_purchases.incomingDateFilter(), m_purchases.now());
    m_start = span.start;
    m_end = span.end;
    // A span without a type leaves the chip as it is, which keeps the preset that
    // onChangeUnMathcedDateFilter set just before.
    if (span.type)
        m_rangeType = *span.type;
    emit rangeChanged();
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    QPointer<ExpenseMatchViewModel> self(this);
    const auto answer = co_await withLoading(m_api.group<StockMatchApi>().getUnmatchedInvoiceItems(
        companyId, apiDate(*m_start), apiDate(*m_end)));
    if (!self || m_companies.currentCompanyId() != companyId || read != m_reads)
        co_return;
    m_unmatched = rowsOf(answer.data ? answer.data->data() : std::nullopt);
    emit unmatchedChanged();
    // isAllSelected compares the selection with the size of m_unmatched but is notified by
    // selectionChanged, so a new list has to emit this one too.
    emit selectionChanged();
}

QCoro::Task<> ExpenseMatchViewModel::onChangeUnMathcedDateFilter(DateRangeFilterType type)
{
    m_rangeType = type;
    // The clock is read once, so both ends of the range come from the same moment even around
    // midnight.
    const QDateTime now = m_purchases.now();
    co_await getUnmatchedStockList(dateRangeStartDate(type, now), dateRangeEndDate(type, now));
}

QCoro::Task<> ExpenseMatchViewModel::getInvoiceItemDetails()
{
    if (!m_rematchInvoice || !m_rematchInvoice->id())
        co_return;
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    QPointer<ExpenseMatchViewModel> self(this);
    const auto answer = co_await showOnFailure(
        this, m_messages,
        withLoading(m_api.group<InvoiceQueryApi>().getInvoiceItems(*m_rematchInvoice->id())));
    // No signal is sent from here. getRematchStockList emits rematchableChanged once its own read
    // is in, and invoiceItemRows is read again on that.
    if (self && m_companies.currentCompanyId() == companyId)
        m_rematchItems = rowsOf(answer.data ? answer.data->data() : std::nullopt);
}

QCoro::Task<> ExpenseMatchViewModel::getRematchStockList()
{
    if (!m_rematchInvoice)
        co_return;
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    QPointer<ExpenseMatchViewModel> self(this);
    co_await getInvoiceItemDetails();
    // The invoice is checked again because forgetCompanyData may have reset it during the wait,
    // and it is dereferenced just below.
    if (!self || !m_rematchInvoice || m_companies.currentCompanyId() != companyId)
        co_return;
    const auto answer
        = co_await showOnFailure(this, m_messages,
                                 withLoading(m_api.group<StockMatchApi>().getInvoiceItemsForRematch(
                                     companyId, m_rematchInvoice->id())));
    if (!self || m_companies.currentCompanyId() != companyId)
        co_return;
    m_rematchable = rowsOf(answer.data ? answer.data->data() : std::nullopt);
    emit rematchableChanged();
}

QCoro::Task<> ExpenseMatchViewModel::matchStockItems()
{
    api::ListBuilder<api::InvoiceItemMatchApplyDto> items;
    // The entries are copied into the body before the first wait, so a decision changed while the
    // send runs does not alter what is posted.
    items.replace(
        api::List<api::InvoiceItemMatchApplyDto>(std::vector<api::InvoiceItemMatchApplyDto>(
            m_match.entries().cbegin(), m_match.entries().cend())));
    api::InvoiceItemsMatchesApplyDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setItems(std::move(items));
    QPointer<ExpenseMatchViewModel> self(this);
    const ActionPage page(m_navigator);
    co_await showOnFailure(
        this, m_messages,
        accepted(withLoading(m_api.group<StockMatchApi>().applyInvoiceItemsMatches(body.build()))));
    if (!self)
        co_return;
    page.leave();
    m_messages.showSuccess(translated("stock_matched_successfully"));
    // Reached only after the send has gone through: a failure thrown by the await above leaves the
    // page open and the decisions in place for another try.
    m_match.clearSelected();
    // The matches are taken; a list that does not read again is that list's failure. The send
    // is over by then, so the next tap sends again.
    runAction(m_messages, refreshAfterWrite(m_messages, getUnmatchedStockList()));
}

api::InvoiceItemMatchApplyDto
ExpenseMatchViewModel::entryFor(const api::InvoiceItemMatchDto &item) const
{
    return m_match.entryFor(item);
}

// A card already in the entry wins over the proposal, and a proposal without an id is passed over.
// Going through pickStock also carries over a price typed earlier.
void ExpenseMatchViewModel::adoptAssignedStock(const api::InvoiceItemMatchDto &item)
{
    if (entryFor(item).stockId() || !item.assignedStock() || !item.assignedStock()->id())
        return;
    pickStock(item, *item.assignedStock());
}

void ExpenseMatchViewModel::pickStock(const api::InvoiceItemMatchDto &item,
                                      const api::StockDto &stock)
{
    m_match.pickStock(item, stock);
    keepTypedPrice(item);
}

void ExpenseMatchViewModel::chooseNewStock(const api::InvoiceItemMatchDto &item)
{
    m_match.chooseNewStock(item);
    keepTypedPrice(item);
}

// Called after each decision, because a price typed before it could not yet be kept in an entry.
// No record means that nothing was typed and the entry's own price stands; a record holding
// nullopt means the field was emptied or unreadable, and it clears the price. With 12.5 typed
// first and a card picked next, the entry gets 12.5 here.
void ExpenseMatchViewModel::keepTypedPrice(const api::InvoiceItemMatchDto &item)
{
    const auto typed = m_typedPrices.find(item.invoiceItemId().value_or(""));
    if (typed == m_typedPrices.end() || m_match.entryFor(item).salePrice() == typed->second)
        return;
    auto entry = m_match.entryFor(item).toBuilder();
    entry.setSalePrice(typed->second);
    m_match.changeIfNamed(item, std::move(entry));
}

// The shown-row mark and the typed price are left alone: rowShown does not bring the proposal
// back, and the price goes into the next decision.
void ExpenseMatchViewModel::clearStock(const api::InvoiceItemMatchDto &item)
{
    m_match.clearStock(item);
}

void ExpenseMatchViewModel::setStockType(const api::InvoiceItemMatchDto &item, api::StockTypes type)
{
    // The builder is changed apart from the kept entry, and changeIfNamed hands the result back to
    // m_match.
    auto entry = m_match.entryFor(item).toBuilder();
    entry.setStockType(type);
    m_match.changeIfNamed(item, std::move(entry));
}

void ExpenseMatchViewModel::setSalePriceText(const api::InvoiceItemMatchDto &item,
                                             const QString &text)
{
    // Recorded whether or not the item has been decided on, for keepTypedPrice to use later. Blank
    // text is stored as nullopt without being parsed.
    m_typedPrices[item.invoiceItemId().value_or("")]
        = text.trimmed().isEmpty() ? std::nullopt : tryParseAmount(text);
    m_match.setSalePriceText(item, text);
}

bool ExpenseMatchViewModel::addProfit(const api::InvoiceItemMatchDto &item,
                                      const QString &percentText)
{
    const QString percent = percentOrZero(percentText);
    // The raised price is recorded only when m_match accepts the percent, so a refusal leaves the
    // earlier typed price standing. A unit price of 80 with 25 percent records 100, which a later
    // pickStock or chooseNewStock puts into the entry again.
    if (m_match.addProfit(item, percent)) {
        const double unitPrice = item.unitPrice().value_or(0);
        m_typedPrices[item.invoiceItemId().value_or("")]
            = unitPrice + unitPrice * parseAmount(percent) / 100;
        return true;
    }
    m_messages.showError(translated("required_fields_error"));
    return false;
}

} // namespace brantel
