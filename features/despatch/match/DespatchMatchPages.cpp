// What the stock match pages show of the match view model, and their rows' controls.
#include "features/definitions/DefinitionStore.h"
#include "features/despatch/DespatchPageRows.h"
#include "features/despatch/match/IncomingDespatchMatchViewModel.h"
#include "features/stock/StockMatchPicker.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"

#include <QPointer>

namespace brantel {

namespace {

// Missing and empty text come out the same. In unmatchedGroups, items without a document number
// therefore share one group.
QString despatchMatchText(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QString();
}

// Without a unit price the detail is empty, even if the unit is known. A price without a currency
// is shown in TRY, and a known unit follows after a dash.
QString itemDetail(const api::DespatchItemMatchDto &item)
{
    if (!item.unitPrice())
        return {};
    QString detail = formatMoney(*item.unitPrice(),
                                 item.currencyCode() ? despatchMatchText(item.currencyCode())
                                                     : QStringLiteral("TRY"));
    if (const QString unit = despatchMatchText(item.measureUnitName()); !unit.isEmpty())
        detail += QStringLiteral(" - ") + unit;
    return detail;
}

} // namespace

// Groups appear in the order their document number is first met, and hold positions in
// m_unmatched, not items. Numbers A, B, A give A with 0 and 2, and B with 1. The positions suit
// the methods taking an index, and hold only until the list is read again.
QVariantList IncomingDespatchMatchViewModel::unmatchedGroups() const
{
    QVariantList groups;
    QList<QString> order;
    // Runs parallel to order: the members of the document number at one position are at the same
    // position here.
    QList<QVariantList> members;
    for (int i = 0; i < m_unmatched.size(); ++i) {
        const QString docNo = despatchMatchText(m_unmatched[i].docNo());
        qsizetype at = order.indexOf(docNo);
        if (at < 0) {
            order.append(docNo);
            members.append(QVariantList());
            at = order.size() - 1;
        }
        members[at].append(i);
    }
    for (qsizetype i = 0; i < order.size(); ++i)
        groups.append(QVariantMap {{QStringLiteral("docNo"), order[i]},
                                   {QStringLiteral("items"), members[i]}});
    return groups;
}

// Rows keep the order of the items, so a row's position is the index that itemAt expects.
QVariantList
IncomingDespatchMatchViewModel::rowsOf(const QList<api::DespatchItemMatchDto> &items) const
{
    QVariantList rows;
    for (const auto &item : items) {
        const auto &id = item.despatchItemId();
        // entryFor also answers for an item that has no entry yet, so whether one is pending is
        // found by going through the entries themselves.
        bool pending = false;
        for (const auto &entry : m_match.entries())
            if (entry.despatchItemId() == id)
                pending = true;
        const api::DespatchItemMatchApplyDto entry = m_match.entryFor(item);
        const bool hasStock = entry.stockId().has_value();
        QString stockName;
        // Stocks are looked up by the despatch item's id, not by the stock's. If nothing is found
        // the name stays empty, although hasStock can still be true.
        if (const auto stock
            = id && hasStock ? m_match.stocks().find(*id) : m_match.stocks().cend();
            stock != m_match.stocks().cend())
            stockName = despatchMatchText(stock->name());
        // A named stock outranks the wish for a new one, so createsNew and hasStock are not true
        // together. The price text is what m_priceTexts keeps for the item, empty if it keeps
        // none.
        rows.append(QVariantMap {
            {QStringLiteral("name"), despatchMatchText(item.name())},
            {QStringLiteral("detail"), itemDetail(item)},
            {QStringLiteral("pending"), pending},
            {QStringLiteral("hasStock"), hasStock},
            {QStringLiteral("stockName"), stockName},
            {QStringLiteral("createsNew"), !hasStock && entry.createNewStock().value_or(false)},
            {QStringLiteral("isService"), entry.stockType() == api::StockTypes::Services},
            {QStringLiteral("salePriceText"), id ? m_priceTexts.value(*id) : QString()},
        });
    }
    return rows;
}

QVariantList IncomingDespatchMatchViewModel::unmatchedRows() const
{
    return rowsOf(m_unmatched);
}

QVariantList IncomingDespatchMatchViewModel::rematchRows() const
{
    return rowsOf(m_rematchable);
}

// An unset day leaves its side of the dash empty.
QString IncomingDespatchMatchViewModel::rangeText() const
{
    const auto day = [](const std::optional<QDateTime> &date) {
        return date ? dateOnlyText(*date) : QString();
    };
    return KitLocale::translate(QStringLiteral("date_between")) + QLatin1Char(' ') + day(m_start)
        + QStringLiteral(" - ") + day(m_end);
}

QVariantMap IncomingDespatchMatchViewModel::rematchDespatchRow() const
{
    return m_rematchDespatch ? despatchCardRow(*m_rematchDespatch) : QVariantMap();
}

QVariantList IncomingDespatchMatchViewModel::itemDetailRows() const
{
    const auto &units = m_definitions.measureUnits();
    QVariantList rows;
    for (const auto &item : m_rematchItems)
        rows.append(despatchItemRow(item, units));
    return rows;
}

// Turns the stocks that came assigned with the items into picks. An item with an entry already is
// passed over, even if that entry names no stock, so a reload does not replace a choice such as
// creating a new one.
void IncomingDespatchMatchViewModel::pendProposedStocks(
    const QList<api::DespatchItemMatchDto> &items)
{
    for (const auto &item : items) {
        const auto &proposed = item.assignedStock();
        if (!proposed || m_match.entryFor(item).stockId())
            continue;
        bool pending = false;
        for (const auto &entry : m_match.entries())
            if (entry.despatchItemId() == item.despatchItemId())
                pending = true;
        if (!pending)
            m_match.pickStock(item, *proposed);
    }
}

// Gives null for an index outside the list: with three items, -1 and 3 both do. The pointer leads
// into the list itself, so it must not be kept past a reload.
const api::DespatchItemMatchDto *IncomingDespatchMatchViewModel::itemAt(bool rematch,
                                                                        int index) const
{
    const auto &items = rematch ? m_rematchable : m_unmatched;
    return index >= 0 && index < items.size() ? &items[index] : nullptr;
}

// Called after a stock or a new stock is chosen, to put the text typed in that row on the entry.
// An item without an id or a typed text is left alone.
void IncomingDespatchMatchViewModel::keepTypedPrice(const api::DespatchItemMatchDto &item)
{
    const auto &id = item.despatchItemId();
    if (id && m_priceTexts.contains(*id))
        m_match.setSalePriceText(item, m_priceTexts.value(*id));
}

void IncomingDespatchMatchViewModel::openUnmatchedPage()
{
    runAction(m_messages, openUnmatched());
}

void IncomingDespatchMatchViewModel::chooseRange(int type)
{
    // The number is checked before the cast, so only values from 0 up to that of other become a
    // range type.
    if (type < 0 || type > int(DateRangeFilterType::other))
        return;
    runAction(m_messages, onChangeUnMathcedDateFilter(static_cast<DateRangeFilterType>(type)));
}

void IncomingDespatchMatchViewModel::reloadRematch()
{
    runAction(m_messages, getRematchStockList());
}

void IncomingDespatchMatchViewModel::searchStockAt(bool rematch, int index)
{
    const auto *item = itemAt(rematch, index);
    if (!item)
        return;
    QPointer<IncomingDespatchMatchViewModel> self(this);
    // The item is copied because the list may be read again while the picker is open, which would
    // leave the pointer dangling. The view model may be gone by then too, hence the guarded
    // pointer.
    auto onSelect = [self, item = *item](api::StockDto stock) {
        if (!self)
            return;
        self->pickStock(item, stock);
        self->keepTypedPrice(item);
    };
    runAction(
        m_messages,
        showStockMatchPicker(item->matchedStock(), item->assignedStock(), std::move(onSelect)));
}

void IncomingDespatchMatchViewModel::startNewStockAt(bool rematch, int index)
{
    if (const auto *item = itemAt(rematch, index)) {
        chooseNewStock(*item);
        keepTypedPrice(*item);
    }
}

void IncomingDespatchMatchViewModel::cancelNewStockAt(bool rematch, int index)
{
    if (const auto *item = itemAt(rematch, index))
        cancelNewStock(*item);
}

void IncomingDespatchMatchViewModel::clearStockAt(bool rematch, int index)
{
    if (const auto *item = itemAt(rematch, index))
        clearStock(*item);
}

// A number other than that of Services counts as Goods.
void IncomingDespatchMatchViewModel::chooseStockTypeAt(bool rematch, int index, int type)
{
    if (const auto *item = itemAt(rematch, index))
        setStockType(*item,
                     type == int(api::StockTypes::Services) ? api::StockTypes::Services
                                                            : api::StockTypes::Goods);
}

void IncomingDespatchMatchViewModel::typeSalePriceAt(bool rematch, int index, const QString &typed)
{
    const auto *item = itemAt(rematch, index);
    if (!item || !item->despatchItemId())
        return;
    // The text is kept as typed under the item's id, so the row can show it again unchanged and a
    // stock chosen later can still receive it.
    m_priceTexts.insert(*item->despatchItemId(), typed);
    setSalePriceText(*item, typed);
}

// Applies a profit percentage to the item's unit price. When addProfit refuses, the row's price
// text stays as it was.
bool IncomingDespatchMatchViewModel::applyProfitAt(bool rematch, int index,
                                                   const QString &percentText)
{
    const auto *item = itemAt(rematch, index);
    if (!item || !item->despatchItemId() || !addProfit(*item, percentText))
        return false;
    const double percent = tryParseAmount(percentText).value_or(0);
    const double base = item->unitPrice().value_or(0);
    // The row's text is worked out here from the unit price: 200 with 15 percent gives 200 + 200 *
    // 15 / 100 = 230. A missing unit price counts as 0.
    m_priceTexts.insert(*item->despatchItemId(),
                        formatAmount(base + base * percent / 100, {QString(), 4, true}));
    // The text was stored only after addProfit returned, so a signal sent during that call came
    // too early to show it.
    emit rowsChanged();
    return true;
}

void IncomingDespatchMatchViewModel::match()
{
    // Passed as a lambda because a task starts as soon as it is called: the request is made only
    // when runOnce decides to run it.
    runOnce(m_matching, m_messages, [this] { return matchStockItems(); });
}

} // namespace brantel
