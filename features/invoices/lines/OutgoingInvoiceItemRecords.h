#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/InvoiceItemUpdateDto.h"
#include "api/records/stock/MeasurementUnitModel.h"
#include "api/records/stock/SearchPriceListResultDto.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceListItemDto.h"
#include "api/serialization/List.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <string>

namespace brantel {

// The fields a stored line, a new line and a changed line share.
template<class From, class To> void copyInvoiceLineFields(From &from, To &to)
{
    to.setInvoiceId(from.invoiceId())
        .setStockId(from.stockId())
        .setStockPriceId(from.stockPriceId())
        .setName(from.name())
        .setMeasureUnitId(from.measureUnitId())
        .setWarehouseId(from.warehouseId())
        .setQuantity(from.quantity())
        .setUnitPrice(from.unitPrice())
        .setVatPercent(from.vatPercent())
        .setDiscountPercent(from.discountPercent())
        .setAccommodationTaxPercent(from.accommodationTaxPercent())
        .setSpecialCommunicationTaxPercent(from.specialCommunicationTaxPercent())
        .setWithholdingTaxPercent(from.withholdingTaxPercent())
        .setOtvPercent(from.otvPercent())
        .setTevkifatRatio(from.tevkifatRatio())
        .setTevkifatCode(from.tevkifatCode())
        .setOtvTaxCode(from.otvTaxCode())
        .setAccommodationTaxCode(from.accommodationTaxCode())
        .setWithholdingTaxCode(from.withholdingTaxCode())
        .setSpecialCommunicationTaxCode(from.specialCommunicationTaxCode())
        .setCode(from.code())
        .setVatExemptCode(from.vatExemptCode())
        .setOtvExemptCode(from.otvExemptCode())
        .setGtip(from.gtip())
        .setCurrencyExchangeRate(from.currencyExchangeRate())
        .setIsVatIncluded(from.isVatIncluded());
}

// A new line of a stock at one of its prices: its ids, name, code, GTIP, the price's unit and
// amount, the stock's VAT and ÖTV (a percent above 1 made a fraction); VAT not included.
api::InvoiceItemCreateDtoBuilder
newInvoiceItemFromStock(const api::StockDto &stock, const std::optional<api::StockPriceDto> &price);
// A stored line as the line editor's builder.
api::InvoiceItemCreateDtoBuilder toInvoiceItemCreateBuilder(const api::InvoiceItemDto &item);
// The change of a line: every field but the delivery detail, with the discount and the ÖTV made
// 0 when missing and fractions when given as percents.
api::InvoiceItemUpdateDtoBuilder toInvoiceItemUpdateDto(api::InvoiceItemCreateDtoBuilder &line);

// The texts of an item card: { id, name, quantityLine, taxLines, otherLines, total, symbol,
// deletable }, amounts marked with the invoice currency's symbol.
QVariantMap invoiceItemCard(const api::InvoiceItemDto &item, const QString &invoiceSymbol,
                            const api::List<api::MeasurementUnitModel> &units);

// The texts of an incoming invoice's item row: { id, name, quantityLine, vatLine, extraLine,
// total, code }, amounts marked with the invoice currency's code. The extra line holds the
// discount, ÖTV and withholding parts whose amounts are not 0.
QVariantMap incomingInvoiceItemRow(const api::InvoiceItemDto &item, const QString &currencyCode,
                                   const api::List<api::MeasurementUnitModel> &units);

// The totals panel's rows of an invoice, in their order: { key, amount, text, always }; rows of
// 0 that are not always shown are left out.
QVariantList invoiceTotalsRows(const std::optional<api::InvoiceDto> &invoice);
// The same for the incoming invoice's panel, which has no rows for the stoppage, insurance,
// shipping, accommodation and special communication figures.
QVariantList incomingInvoiceTotalsRows(const std::optional<api::InvoiceDto> &invoice);

// The stock of a line, when the list has it.
std::optional<api::StockDto> stockOfLine(const QList<api::StockDto> &stocks,
                                         const std::optional<std::string> &stockId);
// The price a line names: among the picker's prices of its kind, else among the stock's own.
std::optional<api::StockPriceDto> priceOfLine(const std::optional<std::string> &priceId,
                                              const QList<api::StockPriceDto> &picked,
                                              const std::optional<api::StockDto> &stock);
// A stock's default price of a price type, else its first of that type, else none.
std::optional<api::StockPriceDto> defaultPriceOfType(const api::StockDto &stock,
                                                     const std::optional<std::string> &typeId);
// The party's one price list of the stock, when there is just one, taken into the line: its
// price (the stock price's when the list's is 0), its stock price and its discount.
void takeOnlySpecialPrice(api::InvoiceItemCreateDtoBuilder &line,
                          const QList<api::SearchPriceListResultDto> &lists);

// The special-price sheet's rows of the party's price lists for the line's stock:
// { name, stockName, hasPrice, price, currency, discount }.
QVariantList specialPriceRows(const QList<api::SearchPriceListResultDto> &entries);

} // namespace brantel
