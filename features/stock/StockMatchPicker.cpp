/*
 * Lets the user pick a stock for an item and hands the choice to a callback.
 * showStockMatchPicker() loads the store, takes the current match out of its list and opens the
 * sheet; the picker then mirrors the store's list into its rows. Both ways of picking end in
 * hand(), which closes the sheet before it calls back.
 */
#include "features/stock/StockMatchPicker.h"

#include "features/stock/PriceDefinitionRows.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "shell/AwaitAll.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

QVariantMap stockMatchRow(const api::StockDto &stock, const StockStore &stocks)
{
    const std::optional<api::StockPriceDto> price
        = preferredStockPrice(stock, stocks.saleStockPriceType(), stocks.purchaseStockPriceType());
    QVariantMap row = stockTypeChip(stock);
    row.insert(QStringLiteral("id"), textOr(stock.id()));
    row.insert(QStringLiteral("name"), textOr(stock.name()));
    row.insert(QStringLiteral("balanceLine"),
               QStringLiteral("%1: %2 %3")
                   .arg(KitLocale::translate(QStringLiteral("acc_balance")),
                        numberToDisplayText(double(stock.amountInWarehouse().value_or(0))),
                        textOr(stock.measurementUnitName())));
    // Tells a missing price from a price of zero, since amount is 0 in both cases.
    row.insert(QStringLiteral("hasPrice"), price.has_value());
    row.insert(QStringLiteral("amount"), price ? price->unitPrice().value_or(0) : 0.0);
    row.insert(QStringLiteral("currencyCode"), price ? textOr(price->currencyCode()) : QString());
    return row;
}

StockMatchPicker::StockMatchPicker(StockStore &stocks, ModalStack &modals,
                                   std::optional<api::StockDto> currentMatch, OnSelect onSelect,
                                   QObject *parent)
    : QObject(parent)
    , m_stocks(stocks)
    , m_modals(modals)
    , m_current(std::move(currentMatch))
    , m_onSelect(std::move(onSelect))
{
    // Built once, as the property is CONSTANT: later changes to the price types rebuild the other
    // rows but not this one.
    if (m_current)
        m_currentRow = stockMatchRow(*m_current, stocks);
    connect(&stocks, &StockStore::stockListChanged, this, &StockMatchPicker::showRows);
    // Each row's price is chosen by the store's sale and purchase price types, so the rows are
    // rebuilt when those change as well.
    connect(&stocks, &StockStore::stockPriceTypeListChanged, this, &StockMatchPicker::showRows);
    showRows();
}

void StockMatchPicker::showRows()
{
    QVariantList rows;
    // Needed although the match was taken out of the store's list before opening: a reload during
    // the sheet's life can bring it back.
    for (const auto &stock : m_stocks.stockList())
        if (!m_current || stock.id() != m_current->id())
            rows.append(stockMatchRow(stock, m_stocks));
    m_rows.showRows(rows);
}

// The stock is taken by value because pick() passes an element of the store's list, which may
// change while the sheet closes or the callback runs.
void StockMatchPicker::hand(api::StockDto stock)
{
    // The callback may outlive this picker, which goes with its sheet.
    OnSelect onSelect = m_onSelect;
    // Closes whatever is on top, so it has to come before the callback, which may open a modal of
    // its own.
    closeTopModal(m_modals);
    if (onSelect)
        onSelect(std::move(stock));
}

void StockMatchPicker::pick(const QString &id)
{
    for (const auto &stock : m_stocks.stockList())
        if (textOr(stock.id()) == id) {
            // The loop must end here, as the callback may have replaced the list it walks over.
            hand(stock);
            return;
        }
}

void StockMatchPicker::pickCurrentMatch()
{
    if (m_current)
        hand(*m_current);
}

QCoro::Task<> showStockMatchPicker(std::optional<api::StockDto> matchedStock,
                                   std::optional<api::StockDto> assignedStock,
                                   StockMatchPicker::OnSelect onSelect)
{
    StockStore &stocks = serviceLocator().get<StockStore>();
    ModalStack &modals = serviceLocator().get<ModalStack>();
    std::vector<QCoro::Task<>> loads;
    loads.push_back(stocks.getStockList());
    loads.push_back(stocks.getStockPriceTypeList());
    // Both loads must be done before the list is trimmed below, or the answer would put the
    // current match back.
    co_await awaitAll(std::move(loads));
    std::optional<api::StockDto> current = matchedStock ? matchedStock : assignedStock;
    if (current) {
        // The current match stays out of the store's list until it is loaded again.
        QList<api::StockDto> rest = stocks.stockList();
        rest.removeIf([&](const api::StockDto &stock) { return stock.id() == current->id(); });
        stocks.setStockList(std::move(rest));
    }
    // Created without a parent: it is deleted below if no route opens, and otherwise when the
    // route closes.
    auto *picker = new StockMatchPicker(stocks, modals, current, std::move(onSelect));
    ModalRoute *route = modals.showSheet(stockQmlUrl(StockQml::StockMatchPickerSheet),
                                         {{QStringLiteral("picker"), QVariant::fromValue(picker)}});
    if (!route) {
        delete picker;
        co_return;
    }
    // Becomes null if the picker is destroyed some other way first, so the close handler cannot
    // delete it twice. The handler uses deleteLater() because the closing may have been started
    // from the picker's own hand().
    QPointer<StockMatchPicker> owned(picker);
    route->setOnClosed([owned] {
        if (owned)
            owned->deleteLater();
        // As the quick stock sheet leaves it: the next list starts unfiltered.
        serviceLocator().get<QuickStockViewModel>().sheetClosed();
    });
}

} // namespace brantel
