/*
 * Turns API records into plain QVariantMaps keyed by field name for views to read. Both functions
 * are pure: they keep no state, and showRows and invoiceItemRows in ExpenseMatchViewModel call
 * them once per item. Missing numbers become 0, and missing texts go through textOr.
 */
#include "features/finance/invoicelists/ExpenseMatchRows.h"

#include "api/records/stock/StockTypes.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"

namespace brantel {

QVariantMap expenseMatchRow(const api::InvoiceItemMatchDto &item,
                            const std::optional<api::InvoiceItemMatchApplyDto> &decision,
                            const std::optional<api::StockDto> &chosenStock)
{
    QString mode = QStringLiteral("none");
    // A picked card needs both the decision's stock id and the card itself. With an id but no kept
    // card the mode falls to "new" or "none", while matched stays true.
    if (chosenStock && decision && decision->stockId())
        mode = QStringLiteral("stock");
    else if (decision && decision->createNewStock().value_or(false))
        mode = QStringLiteral("new");
    const api::StockTypes type = decision ? decision->stockType().value_or(api::StockTypes::Goods)
                                          : api::StockTypes::Goods;
    // A missing unit price goes out as 0, and hasUnitPrice tells it from a real 0. chosenStock is
    // dereferenced for stockName only in mode "stock", which is set only when it holds a card.
    return {
        {QStringLiteral("id"), textOr(item.invoiceItemId())},
        {QStringLiteral("docNo"), textOr(item.docNo())},
        {QStringLiteral("name"), textOr(item.name())},
        {QStringLiteral("hasUnitPrice"), item.unitPrice().has_value()},
        {QStringLiteral("unitPrice"), item.unitPrice().value_or(0)},
        {QStringLiteral("unitText"),
         textOr(item.currencyCode()) + QStringLiteral(" - ") + textOr(item.measureUnitName())},
        {QStringLiteral("matched"), decision.has_value()},
        {QStringLiteral("mode"), mode},
        {QStringLiteral("stockName"), mode == u"stock" ? textOr(chosenStock->name()) : QString()},
        {QStringLiteral("stockType"), int(type)},
    };
}

QVariantMap invoiceItemLineRow(const api::InvoiceItemDto &line)
{
    // Only the quantity is turned into text here; unit price and total stay numbers.
    return {
        {QStringLiteral("id"), textOr(line.id())},
        {QStringLiteral("name"), textOr(line.name())},
        {QStringLiteral("quantityText"), formatQuantityTr(line.quantity().value_or(0))},
        {QStringLiteral("unitPrice"), line.unitPrice().value_or(0)},
        {QStringLiteral("currencyCode"), textOr(line.currencyCode())},
        {QStringLiteral("total"), line.total().value_or(0)},
    };
}

} // namespace brantel
