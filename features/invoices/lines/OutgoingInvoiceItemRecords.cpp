/*
 * Turns stock, price and invoice records into the line the editor works on and into the maps of
 * texts the pages show. A line starts from a stock or from a stored item, is edited as a create
 * builder, and becomes an update builder when a stored line is changed; the card, row and totals
 * functions only read records. Nothing is remembered between calls, so each result follows from
 * the arguments and the current translations. Missing values end as 0, an empty text or an empty
 * optional, depending on the function. A rate may be held as a fraction or as a percent, and each
 * path decides for itself whether to even that out.
 */
#include "features/invoices/lines/OutgoingInvoiceItemRecords.h"

#include "platform/KitLocale.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"

namespace brantel {

namespace {

// A rate above 1 is taken as a percent and divided, anything else as a fraction already: 18
// becomes 0.18, while 0.18 stays as it is. The comparison is strict, so exactly 1 stays 1 and
// counts as the whole. A missing rate becomes 0.
double asFraction(std::optional<double> rate)
{
    const double value = rate.value_or(0);
    return value > 1 ? value / 100 : value;
}

// Translates the key, puts each value in place of its @NAME mark and leads the text with a dash.
// The pairs are replaced one after the other over the whole text, so a name that is the beginning
// of another name has to come after the longer one, or it would eat into that mark.
QString filled(const char *key, std::initializer_list<std::pair<const char *, QString>> values)
{
    QString text = KitLocale::translate(QString::fromLatin1(key));
    // The names are read as UTF-8 because ÖİV below does not fit Latin-1; the keys are plain
    // ASCII.
    for (const auto &[name, value] : values)
        text.replace(u'@' + QString::fromUtf8(name), value);
    return QStringLiteral("- ") + text;
}

// Formats the rate as it is held, without the evening out that itemRecordsRateText does. A missing
// rate and one that formats to nothing both read 0.00, so the result is never empty.
QString rateText(const std::optional<double> &rate)
{
    if (!rate)
        return QStringLiteral("0.00");
    const QString text = formatRatePercent(*rate);
    return text.isEmpty() ? QStringLiteral("0.00") : text;
}

// Missing and 0 count alike here, so the card leaves out a tax in both cases. The incoming row has
// its own test, which tells the two apart.
bool present(const std::optional<double> &amount)
{
    return amount && *amount != 0;
}

} // namespace

// Without a price the price id, the unit and the unit price stay empty rather than 0. The ÖTV goes
// through asFraction, so 20 is kept as 0.2 and a missing one as 0, while the VAT is copied as the
// stock holds it. No quantity is set, so it must be filled in before the line can pass
// validateItem.
api::InvoiceItemCreateDtoBuilder
newInvoiceItemFromStock(const api::StockDto &stock, const std::optional<api::StockPriceDto> &price)
{
    api::InvoiceItemCreateDtoBuilder line;
    line.setStockId(stock.id())
        .setStockPriceId(price ? price->id() : std::nullopt)
        .setName(stock.name())
        .setMeasureUnitId(price ? price->measureUnitId() : std::nullopt)
        .setUnitPrice(price ? price->unitPrice() : std::nullopt)
        .setVatPercent(stock.vatPercent())
        .setOtvPercent(asFraction(stock.otvPercent()))
        .setOtvTaxCode(stock.otvTaxCode())
        .setGtip(stock.gtip())
        .setCode(stock.code())
        .setIsVatIncluded(false);
    return line;
}

api::InvoiceItemCreateDtoBuilder toInvoiceItemCreateBuilder(const api::InvoiceItemDto &item)
{
    // Only the fields of copyInvoiceLineFields cross over, and the item's own id is not among
    // them. Whoever stores the change has to take the id from the stored item.
    api::InvoiceItemCreateDtoBuilder line;
    copyInvoiceLineFields(item, line);
    return line;
}

api::InvoiceItemUpdateDtoBuilder toInvoiceItemUpdateDto(api::InvoiceItemCreateDtoBuilder &line)
{
    api::InvoiceItemUpdateDtoBuilder update;
    copyInvoiceLineFields(line, update);
    // Has to follow the copy, because it overwrites the two rates that were just copied as held. A
    // discount of 15 goes out as 0.15, one of 0.15 unchanged, and a missing one as 0.
    update.setDiscountPercent(asFraction(line.discountPercent()))
        .setOtvPercent(asFraction(line.otvPercent()));
    return update;
}

namespace {

// The line's unit, else "Adet" when the list has it.
QString itemRecordsUnitName(const api::InvoiceItemDto &item,
                            const api::List<api::MeasurementUnitModel> &units)
{
    // The list is walked in full for the item's own unit before the name is tried, so that an Adet
    // standing earlier in the list does not win over it.
    for (const auto &unit : units)
        if (unit.id() == item.measureUnitId())
            return textOr(unit.name());
    for (const auto &unit : units)
        if (unit.name() == std::optional<std::string>("Adet"))
            return textOr(unit.name());
    return {};
}

QString itemRecordsQuantityLine(const api::InvoiceItemDto &item,
                                const api::List<api::MeasurementUnitModel> &units)
{
    // The unit price carries the line's own currency symbol, which need not be the invoice's
    // symbol used for the tax amounts. A missing quantity or price is shown as 0.
    AmountFormat ownPrice;
    ownPrice.symbol = textOr(item.currencySymbol()).trimmed();
    ownPrice.withoutSymbol = false;
    return formatNumberTr(item.quantity().value_or(0), 5) + u' ' + itemRecordsUnitName(item, units)
        + QStringLiteral(" X ") + formatAmount(item.unitPrice().value_or(0), ownPrice) + u' ';
}

// A rate as a percent with the comma whether it is held as a fraction or as a percent: 0.05
// and 5 both read "5,00"; "0,00" without one.
QString itemRecordsRateText(const std::optional<double> &rate)
{
    return formatRatePercent(asFraction(rate));
}

} // namespace

// The VAT text is there for each item, the other taxes only when they are present and not 0. Rates
// go through rateText, so they are formatted as the record holds them.
QVariantMap invoiceItemCard(const api::InvoiceItemDto &item, const QString &invoiceSymbol,
                            const api::List<api::MeasurementUnitModel> &units)
{
    AmountFormat money;
    money.symbol = invoiceSymbol.trimmed();
    money.withoutSymbol = false;
    // Only a missing amount reads 0.00 without a symbol; a stored 0 is formatted with the symbol
    // like any other amount.
    auto amount = [&money](const std::optional<double> &value) {
        return value ? formatAmount(*value, money) : QStringLiteral("0.00");
    };
    const QString quantityLine = itemRecordsQuantityLine(item, units);

    // The VAT in the money form of the card's other amounts and of the totals panel, which
    // adds these: three decimals read as a figure the invoice does not carry.
    QStringList taxLines;
    // Without a VAT rate the place of the rate is left empty; calling rateText directly would put
    // 0.00 there and claim a rate the record does not give.
    taxLines << filled("vat",
                       {{"VAT", item.vatPercent() ? rateText(item.vatPercent()) : QString()},
                        {"PRICE", amount(item.vatPrice())}});
    if (present(item.discountPrice()))
        taxLines << filled("invoice_discount_percent",
                           {{"DISCOUNT", rateText(item.discountPercent())},
                            {"PRICE", amount(item.discountPrice())}});
    if (present(item.otvPrice()))
        taxLines << filled(
            "invoice_otv_percent",
            {{"OTV", rateText(item.otvPercent())}, {"PRICE", amount(item.otvPrice())}});
    if (present(item.tevkifatPrice()))
        taxLines << filled("invoice_tevkifat_percent",
                           {{"TEVKIFAT", textOr(item.tevkifatCode())},
                            {"PERCENT", rateText(item.tevkifatRatio())},
                            {"PRICE", amount(item.tevkifatPrice())}});
    QStringList otherLines;
    if (present(item.accommodationTaxPrice()))
        otherLines << filled("invoice_accomidation_percent",
                             {{"KONAKLAMA", rateText(item.accommodationTaxPercent())},
                              {"PRICE", amount(item.accommodationTaxPrice())}});
    // The line carries no amount of this tax, only its rate.
    if (present(item.specialCommunicationTaxPercent()))
        otherLines << filled(
            "invoice_special_communication_percent",
            {{"ÖİV", rateText(item.specialCommunicationTaxPercent())}, {"PRICE", QString()}});
    if (present(item.withholdingTaxPrice()))
        otherLines << filled("invoice_withholding_percent",
                             {{"GVS", rateText(item.withholdingTaxPercent())},
                              {"PRICE", amount(item.withholdingTaxPrice())}});
    // An item tied to at least one despatch cannot be deleted from its card; a missing list and an
    // empty one both mean no tie. The total goes out as a number, with the symbol beside it.
    return {
        {"id", textOr(item.id())},
        {"name", textOr(item.name())},
        {"quantityLine", quantityLine},
        {"taxLines", taxLines},
        {"otherLines", otherLines},
        {"total", item.total().value_or(0)},
        {"symbol", invoiceSymbol},
        {"deletable", !item.correlatedDespatchIds() || item.correlatedDespatchIds()->empty()},
    };
}

// Unlike invoiceItemCard, this evens out rates before formatting them and joins the optional parts
// into one text instead of a list.
QVariantMap incomingInvoiceItemRow(const api::InvoiceItemDto &item, const QString &currencyCode,
                                   const api::List<api::MeasurementUnitModel> &units)
{
    AmountFormat money;
    money.symbol = currencyCode;
    money.withoutSymbol = false;
    auto amount = [&money](const std::optional<double> &value) {
        return value ? formatAmount(*value, money) : QStringLiteral("0.00");
    };
    // In the money form of the row's other amounts, as on the outgoing card.
    const QString vatLine
        = filled("vat",
                 {{"VAT", item.vatPercent() ? itemRecordsRateText(item.vatPercent()) : QString()},
                  {"PRICE", amount(item.vatPrice())}});
    // Each of the three goes unless its amount is 0; one the record leaves out reads "0.00".
    const auto shown = [](const std::optional<double> &value) { return value != 0.0; };
    // The second and third parts bring their own leading blank. When the discount is left out the
    // text would begin with that blank, which the trim at the end removes.
    QString extraLine;
    if (shown(item.discountPrice()))
        extraLine += filled("invoice_discount_percent",
                            {{"DISCOUNT", itemRecordsRateText(item.discountPercent())},
                             {"PRICE", amount(item.discountPrice())}});
    if (shown(item.otvPrice()))
        extraLine += u' '
            + filled("invoice_otv_percent",
                     {{"OTV", itemRecordsRateText(item.otvPercent())},
                      {"PRICE", amount(item.otvPrice())}});
    if (shown(item.tevkifatPrice()))
        extraLine += u' '
            + filled("invoice_tevkifat_percent",
                     {{"TEVKIFAT", textOr(item.tevkifatCode())},
                      {"PERCENT", itemRecordsRateText(item.tevkifatRatio())},
                      {"PRICE", amount(item.tevkifatPrice())}});
    return {
        {"id", textOr(item.id())},
        {"name", textOr(item.name())},
        {"quantityLine", itemRecordsQuantityLine(item, units)},
        {"vatLine", vatLine},
        {"extraLine", extraLine.trimmed()},
        {"total", item.total().value_or(0)},
        {"code", currencyCode},
    };
}

// Without an invoice each figure is missing and counts as 0, so only the rows marked always
// remain.
QVariantList invoiceTotalsRows(const std::optional<api::InvoiceDto> &invoice)
{
    struct Row
    {
        const char *key;
        std::optional<double> value;
        bool always;
    };
    // Calls the given getter on the invoice, or gives an empty value without one. The pointer type
    // is exact: only a const getter that returns a reference to an optional double can be listed
    // below.
    auto field = [&invoice](const std::optional<double> &(api::InvoiceDto::*get)() const) {
        return invoice ? (*invoice.*get)() : std::nullopt;
    };
    using I = api::InvoiceDto;
    // The panel shows the rows in this order. A key changed here has to be changed in
    // incomingInvoiceTotalsRows as well, which picks its rows by key.
    const Row rows[] = {
        {"invoice_total_product_and_services_cost", field(&I::totalPriceSum), true},
        {"invoice_total_discount", field(&I::discountPriceSum), false},
        {"invoice_total_vat", field(&I::vatPriceSum), true},
        {"invoice_total_otv", field(&I::otvPriceSum), false},
        {"invoice_total_tevkifat", field(&I::tevkifatPriceSum), false},
        {"invoice_total_gv_stopaj", field(&I::withholdingPriceSum), false},
        {"invoice_insurance_price", field(&I::insurancePrice), false},
        {"invoice_shipping_price", field(&I::shippingPrice), false},
        {"invoice_total_accomidation", field(&I::accommodationPriceSum), false},
        {"invoice_total_special_communication", field(&I::specialCommunicationPriceSum), false},
        {"invoice_total_cost_with_taxes", field(&I::totalTaxesIncluded), true},
        {"invoice_total_cost", field(&I::total), true},
    };
    QVariantList out;
    for (const Row &row : rows) {
        const double value = row.value.value_or(0);
        // Only an exact 0 is dropped, so a negative figure keeps its row.
        if (!row.always && value == 0)
            continue;
        out.append(QVariantMap {{"key", QString::fromLatin1(row.key)},
                                {"amount", value},
                                {"text", formatAmount(value)},
                                {"always", row.always}});
    }
    return out;
}

QVariantList incomingInvoiceTotalsRows(const std::optional<api::InvoiceDto> &invoice)
{
    // This list only selects. The order comes from invoiceTotalsRows, and a discount, ÖTV or
    // withholding row of 0 is already gone before the keys are compared.
    static const QStringList kept {QStringLiteral("invoice_total_product_and_services_cost"),
                                   QStringLiteral("invoice_total_discount"),
                                   QStringLiteral("invoice_total_vat"),
                                   QStringLiteral("invoice_total_otv"),
                                   QStringLiteral("invoice_total_tevkifat"),
                                   QStringLiteral("invoice_total_cost_with_taxes"),
                                   QStringLiteral("invoice_total_cost")};
    QVariantList out;
    for (const QVariant &row : invoiceTotalsRows(invoice))
        if (kept.contains(row.toMap().value(QStringLiteral("key")).toString()))
            out.append(row);
    return out;
}

std::optional<api::StockDto> stockOfLine(const QList<api::StockDto> &stocks,
                                         const std::optional<std::string> &stockId)
{
    if (!stockId)
        return std::nullopt;
    for (const auto &stock : stocks)
        if (stock.id() == stockId)
            return stock;
    return std::nullopt;
}

std::optional<api::StockPriceDto> priceOfLine(const std::optional<std::string> &priceId,
                                              const QList<api::StockPriceDto> &picked,
                                              const std::optional<api::StockDto> &stock)
{
    // An empty id has to end the search here: two empty optionals compare equal, so a price
    // without an id would otherwise be taken for the line's.
    if (!priceId)
        return std::nullopt;
    for (const auto &price : picked)
        if (price.id() == priceId)
            return price;
    if (stock && stock->prices())
        for (const auto &price : *stock->prices())
            if (price.id() == priceId)
                return price;
    return std::nullopt;
}

std::optional<api::StockPriceDto> defaultPriceOfType(const api::StockDto &stock,
                                                     const std::optional<std::string> &typeId)
{
    if (!stock.prices())
        return std::nullopt;
    // A default price further down the list beats an earlier ordinary one, which is why the type
    // alone is tried only in a second pass. A missing default mark counts as not default.
    for (const auto &price : *stock.prices())
        if (price.stockPriceTypeId() == typeId && price.isDefault().value_or(false))
            return price;
    for (const auto &price : *stock.prices())
        if (price.stockPriceTypeId() == typeId)
            return price;
    return std::nullopt;
}

void takeOnlySpecialPrice(api::InvoiceItemCreateDtoBuilder &line,
                          const QList<api::SearchPriceListResultDto> &lists)
{
    // With no list or several the line stays untouched. The size is tested first because front
    // must not be called on an empty list.
    if (lists.size() != 1 || !lists.front().item())
        return;
    const auto &item = *lists.front().item();
    const auto stockPrice = item.stockPrice();
    // A list price of 9 is taken as 9; one of 0 gives way to the stock price, say 12.5. A missing
    // list price, or 0 without a stock price, leaves the line with no unit price. The line's
    // earlier discount is replaced even when the list has none.
    line.setStockPriceId(item.stockPriceId())
        .setUnitPrice(item.price() == std::optional(0.0)
                          ? (stockPrice ? stockPrice->unitPrice() : std::nullopt)
                          : item.price())
        .setDiscountPercent(item.discountPercent());
}

QVariantList specialPriceRows(const QList<api::SearchPriceListResultDto> &entries)
{
    QVariantList rows;
    for (const auto &entry : entries) {
        // An entry without an item yields a row with nothing but its name.
        QVariantMap row {{"name", textOr(entry.name())}};
        if (const auto &item = entry.item()) {
            const auto stockPrice = item->stockPrice();
            // Plain values: GCC's Release build warns falsely on an optional chosen by ?:.
            bool hasPrice = false;
            double price = 0;
            // The same choice as in takeOnlySpecialPrice: 9 shows 9, and 0 with a stock price of
            // 12.5 shows 12.5. A missing list price is not filled from the stock, so hasPrice
            // stays false and price 0.
            if (item->price() && *item->price() != 0) {
                hasPrice = true;
                price = *item->price();
            } else if (item->price() && stockPrice && stockPrice->unitPrice()) {
                hasPrice = true;
                price = *stockPrice->unitPrice();
            }
            row["stockName"] = textOr(item->stockName());
            row["hasPrice"] = hasPrice;
            row["price"] = price;
            row["currency"] = stockPrice ? textOr(stockPrice->currencyCode()) : QString();
            row["discount"] = item->discountPercent() ? translated("product_and_services_discount")
                    + QStringLiteral(": ") + formatRatePercent(*item->discountPercent())
                                                      : QString();
        }
        rows.append(row);
    }
    return rows;
}

} // namespace brantel
