// The item form's side of the line editor: the field handlers, the fillings from a stock, a
// price, a special price or a rate, the line total and the quantity check.
#include "features/invoices/OutgoingInvoiceItemViewModel.h"

#include "api/records/framework/CurrencyModel.h"
#include "api/records/framework/CurrencyRateModel.h"
#include "api/records/invoice/InvoiceItemDeliveryDetailCreateDto.h"
#include "api/records/invoice/VatRateModel.h"
#include "api/records/stock/MeasurementUnitModel.h"
#include "api/records/stock/SearchPriceListResultDto.h"
#include "api/records/stock/StockBalanceDto.h"
#include "api/records/stock/StockMeasurementConversionDto.h"
#include "api/records/stock/StockPriceTypeDto.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/OutgoingInvoiceItemRecords.h"
#include "features/invoices/OutgoingInvoiceLine.h"
#include "features/invoices/OutgoingInvoiceViewModel.h"
#include "features/invoices/QuickOtherTaxesViewModel.h"
#include "features/invoices/QuickTaxExemptsViewModel.h"
#include "features/invoices/QuickTevkifatViewModel.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockFormEditor.h"
#include "features/stock/StockStore.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/AmountInWords.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/LineTotal.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/forms/FieldRules.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <cmath>

namespace brantel {

using api::InvoiceScenarios;
using api::InvoiceTypes;

namespace {

// Prices in this currency never get an exchange rate of their own: showsExchangeRate hides the
// field and setExchangeRateForPrice clears the rate.
constexpr std::int64_t tryCurrencyId = 949;

const QString nameField = QStringLiteral("product_and_services_name");
const QString unitField = QStringLiteral("product_and_services_unit");
const QString vatField = QStringLiteral("product_and_services_kdv");
const QString quantityField = QStringLiteral("product_and_services_quantity");
const QString unitPriceField = QStringLiteral("product_and_services_unit_price");
const QString rateField = QStringLiteral("invoice_currex");

AmountFormat decimals(int digits)
{
    AmountFormat format;
    format.decimalDigits = digits;
    return format;
}

// Looked up in the service locator at each use, so nothing here keeps a reference to the other
// view models between calls.
OutgoingInvoiceViewModel &outgoing()
{
    return serviceLocator().get<OutgoingInvoiceViewModel>();
}

QuickStockPriceViewModel &quickPrices()
{
    return serviceLocator().get<QuickStockPriceViewModel>();
}

ModalStack &modals()
{
    return serviceLocator().get<ModalStack>();
}

} // namespace

// Copies the line's amounts into the calculator's input. Unset optionals that have a neutral value
// get it here: VAT not included, tevkifat ratio 0, rate 1. With withRate false the rate is fixed
// at 1, which leaves the total in the price's own currency. The builder comes by non-const
// reference because its getters are not const.
LineTotalInput lineTotalInputOf(api::InvoiceItemCreateDtoBuilder &line, bool withRate)
{
    LineTotalInput input;
    input.discountPercent = line.discountPercent();
    input.isVatIncluded = line.isVatIncluded().value_or(false);
    input.otvPercent = line.otvPercent();
    input.quantity = line.quantity();
    input.unitPrice = line.unitPrice();
    if (line.vatExemptCode())
        input.vatExemptCode = QString::fromStdString(*line.vatExemptCode());
    input.tevkifatRatio = line.tevkifatRatio().value_or(0);
    input.vatPercent = line.vatPercent();
    input.accommodationTaxPercent = line.accommodationTaxPercent();
    input.specialCommunicationTaxPercent = line.specialCommunicationTaxPercent();
    input.withholdingTaxPercent = line.withholdingTaxPercent();
    input.currencyExchangeRate = withRate ? line.currencyExchangeRate().value_or(1) : 1;
    return input;
}

// The cast only reads. A stock that is not in the store's current list gives none, the same as a
// line typed by hand; quantityError then skips the balance check and the price picker does not
// open.
std::optional<api::StockDto> OutgoingInvoiceItemViewModel::lineStock() const
{
    const auto stockId = const_cast<api::InvoiceItemCreateDtoBuilder &>(m_itemBuilder).stockId();
    if (!stockId)
        return std::nullopt;
    for (const auto &stock : m_services.stocks.stockList())
        if (stock.id() == stockId)
            return stock;
    return std::nullopt;
}

// The id is looked up first among the sale prices of the quick price view model, then among the
// line stock's own prices, so a price missing from the first list can still be found.
std::optional<api::StockPriceDto> OutgoingInvoiceItemViewModel::selectedPrice() const
{
    const auto priceId
        = const_cast<api::InvoiceItemCreateDtoBuilder &>(m_itemBuilder).stockPriceId();
    if (!priceId)
        return std::nullopt;
    for (const auto &price : quickPrices().saleStockPriceList())
        if (price.id() == priceId)
            return price;
    const auto stock = lineStock();
    if (stock && stock->prices())
        for (const auto &price : *stock->prices())
            if (price.id() == priceId)
                return price;
    return std::nullopt;
}

// Taken from the invoice draft, whereas showsExchangeRate and setExchangeRateForPrice ask the
// invoice store for its selected currency.
std::optional<std::int64_t> OutgoingInvoiceItemViewModel::invoiceCurrencyId() const
{
    return outgoing().outgoingInvoiceDraftBuilder().currencyId();
}

// None means either that no price is selected or that the selected price names no currency.
std::optional<std::int64_t> OutgoingInvoiceItemViewModel::priceCurrencyId() const
{
    const auto price = selectedPrice();
    return price ? price->currencyId() : std::nullopt;
}

// An unset rate counts as 1, so dividing by it leaves a total unchanged.
double OutgoingInvoiceItemViewModel::invoiceRate() const
{
    return outgoing().outgoingInvoiceDraftBuilder().currencyExchangeRate().value_or(1);
}

// True for a price whose currency is set, differs from the invoice's and is not tryCurrencyId.
// setExchangeRateText relies on this to decide whether the field may write to the line.
bool OutgoingInvoiceItemViewModel::showsExchangeRate() const
{
    const auto price = selectedPrice();
    return price && price->currencyId()
        && price->currencyId() != m_services.invoices.selectedInvoiceCurrencyId()
        && *price->currencyId() != tryCurrencyId;
}

namespace {

// An unset id returns early; otherwise it would match a currency that has no id itself.
std::optional<api::CurrencyModel> currencyOf(const DefinitionStore &definitions,
                                             std::optional<std::int64_t> id)
{
    if (!id)
        return std::nullopt;
    for (const auto &currency : definitions.currencies())
        if (currency.id() == id)
            return currency;
    return std::nullopt;
}

} // namespace

double OutgoingInvoiceItemViewModel::computeLineTotal()
{
    return calculateLineTotal(lineTotalInputOf(m_itemBuilder));
}

// The total in the price's currency, which totalBarText shows on the left of its conversion.
double OutgoingInvoiceItemViewModel::lineTotalWithoutRate()
{
    return calculateLineTotal(lineTotalInputOf(m_itemBuilder, false));
}

// Recomputes the shown total and its words from the builder; handlers call it after they have
// written their value there. For a stock line whose price currency differs from the invoice's, the
// total is divided by the invoice rate: a computed total of 600 at an invoice rate of 40 is shown
// as 15.
void OutgoingInvoiceItemViewModel::updateTotal()
{
    // Returns before formChanged too, so a caller that sets the flag must clear it and call this
    // again, as removeVatFromUnitPrice does.
    if (m_suppressTotal)
        return;
    double total = computeLineTotal();
    if (invoiceCurrencyId() != priceCurrencyId() && m_itemBuilder.stockId())
        total = total / invoiceRate();
    const auto currency = currencyOf(m_services.definitions, invoiceCurrencyId());
    m_amountInWords = currency ? amountInWordsTr(total, textOr(currency->symbolName()),
                                                 textOr(currency->symbolNameDecimal()))
                               : amountInWordsTr(total);
    m_totalText = formatAmount(total);
    // The member keeps the total before the division by the invoice rate; the text and the words
    // use the divided one.
    lineTotal = computeLineTotal();
    emit formChanged();
}

// Shows the total alone, or the conversion when a stock line's price is in another currency. With
// 20 in the price currency, a line rate of 30 and an invoice rate of 40, the factor is 30 / 40 =
// 0.75 and the bar reads 20 x 0.75 => 15, each with its symbol. The right side is the text stored
// by updateTotal, so that must run first; until then it is "0,00".
QString OutgoingInvoiceItemViewModel::totalBarText()
{
    const QString total = m_totalText.isEmpty() ? QStringLiteral("0,00") : m_totalText;
    const auto invoiceCurrency = currencyOf(m_services.definitions, invoiceCurrencyId());
    const QString invoiceSymbol = invoiceCurrency ? textOr(invoiceCurrency->symbol()) : QString();
    if (m_itemBuilder.stockId() && priceCurrencyId() != invoiceCurrencyId()) {
        const auto priceCurrency = currencyOf(m_services.definitions, priceCurrencyId());
        const double rate = m_itemBuilder.currencyExchangeRate().value_or(1) / invoiceRate();
        return formatAmount(lineTotalWithoutRate()) + u' '
            + (priceCurrency ? textOr(priceCurrency->symbol()) : QString()) + QStringLiteral(" x ")
            + formatAmount(rate, decimals(4)) + QStringLiteral(" => ") + total + u' '
            + invoiceSymbol;
    }
    return total + u' ' + invoiceSymbol;
}

// The fields' handlers.

void OutgoingInvoiceItemViewModel::setNameText(const QString &text)
{
    // A name that differs from the line's turns it into a free text line: stock, price and rate
    // are dropped, and so are the balances and price definitions loaded for that stock. The
    // comparison lets fillItemFromStock write the name field without losing the stock, since the
    // builder already holds the same name by then.
    if (std::optional(text.toStdString()) != m_itemBuilder.name()) {
        m_itemBuilder.setName(lineFieldText(text))
            .setStockId(std::nullopt)
            .setStockPriceId(std::nullopt)
            .setCurrencyExchangeRate(std::nullopt);
        m_services.stocks.setStockBalanceList({});
        m_services.stocks.setStockPriceDefinitionList({});
    }
    // The field is cleared even when the name is unchanged, so code that fills the form must write
    // the rate after the name.
    setField(rateField, QVariant());
    emit formChanged();
}

void OutgoingInvoiceItemViewModel::setCodeText(const QString &text)
{
    m_itemBuilder.setCode(lineFieldText(text));
}

// The index is a position in the store's unit list, and one outside it, such as -1 for no choice,
// is ignored. The unit is not an input of the line total, so formChanged is enough.
void OutgoingInvoiceItemViewModel::chooseUnit(int index)
{
    const auto &units = m_services.definitions.measureUnits();
    if (index < 0 || index >= int(units.size()))
        return;
    m_itemBuilder.setMeasureUnitId((units.begin() + index)->id());
    emit formChanged();
}

void OutgoingInvoiceItemViewModel::setQuantityText(const QVariant &value)
{
    // A value without text leaves the quantity as it was, while text that is no number unsets it.
    const auto text = typedFieldText(value);
    if (!text)
        return;
    m_itemBuilder.setQuantity(tryParseAmount(*text));
    updateTotal();
    // Validation comes after the builder is updated because quantityError measures the builder's
    // quantity, not the text it is given.
    m_form.validate();
}

void OutgoingInvoiceItemViewModel::increaseQuantity()
{
    // An unset quantity counts as 0, so the first press gives 1.
    const double quantity = m_itemBuilder.quantity().value_or(0) + 1;
    m_itemBuilder.setQuantity(quantity);
    setField(quantityField, formatQuantityWithDecimals(quantity));
    updateTotal();
}

void OutgoingInvoiceItemViewModel::decreaseQuantity()
{
    // A result of zero or less becomes 1: 3 gives 2, 1 stays 1 and an unset quantity also gives 1.
    const double lower = m_itemBuilder.quantity().value_or(0) - 1;
    const double quantity = lower > 0 ? lower : 1.0;
    m_itemBuilder.setQuantity(quantity);
    setField(quantityField, formatQuantityWithDecimals(quantity));
    updateTotal();
}

void OutgoingInvoiceItemViewModel::setGtipText(const QString &text)
{
    m_itemBuilder.setGtip(lineFieldText(text));
}

// The definition's rate is stored as it stands, because the list already holds fractions, unlike
// the typed percentage in setVatPercentText.
void OutgoingInvoiceItemViewModel::chooseVatRate(int index)
{
    const auto &rates = m_services.definitions.vatPercents();
    if (index < 0 || index >= int(rates.size()))
        return;
    m_itemBuilder.setVatPercent((rates.begin() + index)->rate());
    updateTotal();
}

// The line keeps VAT as a fraction: typing 20 stores 0.2. Missing or unreadable text stores 0, not
// an unset percent.
void OutgoingInvoiceItemViewModel::setVatPercentText(const QVariant &value)
{
    const auto text = typedFieldText(value);
    m_itemBuilder.setVatPercent((text ? tryParseAmount(*text).value_or(0) : 0) / 100);
    updateTotal();
}

void OutgoingInvoiceItemViewModel::setExchangeRateText(const QVariant &value)
{
    // Only the shown field speaks for the line's rate.
    if (!showsExchangeRate())
        return;
    const auto text = typedFieldText(value);
    // Blank or unreadable text means a rate of 1, so the total then equals the amount in the
    // price's currency.
    m_itemBuilder.setCurrencyExchangeRate(
        text && !text->trimmed().isEmpty() ? tryParseAmount(*text).value_or(1) : 1.0);
    updateTotal();
}

// Unlike the quantity, a value without text unsets the price.
void OutgoingInvoiceItemViewModel::setUnitPriceText(const QVariant &value)
{
    const auto text = typedFieldText(value);
    m_itemBuilder.setUnitPrice(text ? tryParseAmount(*text) : std::nullopt);
    updateTotal();
}

// Turns a price with VAT into one without it: 120 at a VAT of 0.2 becomes 120 / 1.2 = 100. If VAT,
// price or quantity is unset, or the quantity is 0, the price becomes 0.
void OutgoingInvoiceItemViewModel::removeVatFromUnitPrice()
{
    m_itemBuilder.setIsVatIncluded(false);
    // Writing the price field can run setUnitPriceText, which would compute a total halfway
    // through the change; the flag holds that back until the end.
    m_suppressTotal = true;
    const auto vat = m_itemBuilder.vatPercent();
    const auto price = m_itemBuilder.unitPrice();
    const auto quantity = m_itemBuilder.quantity();
    const double newPrice
        = (!vat || !price || !quantity || *quantity == 0) ? 0 : *price / (1 + *vat);
    m_itemBuilder.setUnitPrice(newPrice);
    setField(unitPriceField, formatQuantityTr(newPrice));
    // Set again because the field's handler may have replaced the exact price with the one parsed
    // from its formatted text, as with 100 / 1.2.
    m_itemBuilder.setUnitPrice(newPrice);
    m_suppressTotal = false;
    updateTotal();
}

// Fillings.

QCoro::Task<> OutgoingInvoiceItemViewModel::fillItemFromStock(api::StockDto stock)
{
    // The view model may be destroyed while the loads below are awaited, so no member may be
    // touched after the wait until this pointer is checked. The stock is taken by value so that it
    // lives across the wait.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    StockStore &stocks = m_services.stocks;
    const auto actId = outgoing().outgoingInvoiceDraftBuilder().actId();
    // The loads are collected and awaited together under one loading state. The price definitions
    // read further down come from the third of them.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(stocks.getSelectedStockConversions(stock.id()));
    loads.push_back(stocks.getSelectedStockBalances(stock.id()));
    loads.push_back(stocks.getStockPriceDefinitionList(actId, stock.id()));
    co_await withLoading(awaitAll(std::move(loads)));
    if (!self)
        co_return;

    const auto saleType = stocks.saleStockPriceType();
    const auto saleTypeId = saleType ? saleType->id() : std::nullopt;
    std::optional<api::StockPriceDto> price;
    // The default sale price wins, then the first sale price in the list. A stock without either
    // leaves price unset.
    if (stock.prices()) {
        for (const auto &candidate : *stock.prices())
            if (candidate.stockPriceTypeId() == saleTypeId
                && candidate.isDefault().value_or(false)) {
                price = candidate;
                break;
            }
        if (!price)
            for (const auto &candidate : *stock.prices())
                if (candidate.stockPriceTypeId() == saleTypeId) {
                    price = candidate;
                    break;
                }
    }
    // The old line is moved out whole because it still supplies the warehouse, the delivery detail
    // and, near the end, the tax choices. m_itemBuilder must not be read again until the new line
    // is moved in.
    api::InvoiceItemCreateDtoBuilder previous = std::move(m_itemBuilder);
    api::InvoiceItemCreateDtoBuilder line = newInvoiceItemFromStock(stock, price);
    line.setWarehouseId(previous.warehouseId());
    line.setInvoiceItemDeliveryDetail(previous.invoiceItemDeliveryDetail().build().toBuilder());
    const auto &definitions = stocks.stockPriceDefinitionList();
    // A single definition overrides the stock's own price; none or several leave it in place. A
    // definition price of 0 stands for the linked stock price: 0 with a unit price of 12.5 gives
    // 12.5, while an unset price stays unset.
    if (definitions.size() == 1 && definitions.front().item()) {
        const auto &item = *definitions.front().item();
        const auto stockPrice = item.stockPrice();
        line.setStockPriceId(item.stockPriceId())
            .setUnitPrice(item.price() == std::optional(0.0)
                              ? (stockPrice ? stockPrice->unitPrice() : std::nullopt)
                              : item.price())
            .setDiscountPercent(item.discountPercent());
    }
    // The new line must be in place before any field is written, since the field handlers compare
    // with this builder and write to it.
    m_itemBuilder = std::move(line);
    emit invoiceItemBuilderChanged();

    setField(nameField, textOr(m_itemBuilder.name()));
    QString unitName;
    for (const auto &unit : m_services.definitions.measureUnits())
        if (unit.id() == m_itemBuilder.measureUnitId()) {
            unitName = textOr(unit.name());
            break;
        }
    setField(unitField, unitName);
    QString vatName;
    // Rates are matched by exact equality, so a percent that is not among the definitions leaves
    // the name empty.
    for (const auto &rate : m_services.definitions.vatPercents())
        if (rate.rate() == m_itemBuilder.vatPercent()) {
            vatName = textOr(rate.name());
            break;
        }
    setField(vatField, vatName);
    // Copied before the fields are written, so the price shown does not depend on what their
    // handlers do to the builder.
    const auto unitPrice = m_itemBuilder.unitPrice();
    // A new stock starts again at quantity 1; the previous line's quantity is not carried over.
    setField(quantityField, QStringLiteral("1,00000"));
    m_itemBuilder.setQuantity(1.0);
    setField(unitPriceField, unitPrice ? QVariant(formatQuantityTr(*unitPrice)) : QVariant());
    setField(QStringLiteral("product_and_services_discount"), QVariant());
    setField(QStringLiteral("gtip"), textOr(m_itemBuilder.gtip()));
    copyItemTaxChoices(previous);
    // Comes after the name field, whose handler clears the rate field, and before updateTotal,
    // which needs the rate.
    setExchangeRateForPrice(price);
    updateTotal();
}

// Sets the rate in the builder and in its field together. No price, a price in the invoice's
// currency or one in tryCurrencyId clears both. Otherwise the first definition rate for the
// price's currency supplies its forexSelling; if there is none, the rate stays unset and the total
// counts it as 1.
void OutgoingInvoiceItemViewModel::setExchangeRateForPrice(
    const std::optional<api::StockPriceDto> &price)
{
    if (!price || price->currencyId() == m_services.invoices.selectedInvoiceCurrencyId()
        || price->currencyId() == std::optional<std::int64_t>(tryCurrencyId)) {
        m_itemBuilder.setCurrencyExchangeRate(std::nullopt);
        setField(rateField, QVariant());
        emit formChanged();
        return;
    }
    std::optional<double> selling;
    for (const auto &rate : m_services.definitions.currencyRates())
        if (rate.currencyId() == price->currencyId()) {
            selling = rate.forexSelling();
            break;
        }
    m_itemBuilder.setCurrencyExchangeRate(selling);
    emit formChanged();
    setField(rateField, selling ? QVariant(formatAmount(*selling, decimals(4))) : QVariant());
}

void OutgoingInvoiceItemViewModel::onStockPriceSelected(const api::StockPriceDto &price)
{
    // The id goes in first because selectedPrice finds the price by it, and so the currency checks
    // behind the rate field and the total depend on it.
    m_itemBuilder.setStockPriceId(price.id());
    setField(unitPriceField, formatQuantityTr(price.unitPrice().value_or(0)));
    // With the form mounted the field's own handler carries the price into the builder; without it
    // the price has to be set here.
    if (!m_form.isMounted())
        m_itemBuilder.setUnitPrice(price.unitPrice());
    m_itemBuilder.setCurrencyExchangeRate(std::nullopt);
    setField(rateField, QVariant());
    m_itemBuilder.setMeasureUnitId(price.measureUnitId());
    QString unitName;
    for (const auto &unit : m_services.definitions.measureUnits())
        if (unit.id() == price.measureUnitId())
            unitName = textOr(unit.name());
    setField(unitField, unitName);
    // The old rate was cleared above, and this sets the one for the new price's currency before
    // the total is computed.
    setExchangeRateForPrice(price);
    updateTotal();
}

// Takes the price, its discount and its stock price id from a price list entry; the line's unit
// and rate stay as they are. An entry price of 0 stands for the linked stock price, so 0 with a
// unit price of 8 gives 8; with no such price the result is 0.
void OutgoingInvoiceItemViewModel::onSpecialPriceSelected(const api::StockPriceListItemDto &entry)
{
    m_itemBuilder.setStockPriceId(entry.stockPriceId()).setDiscountPercent(entry.discountPercent());
    const auto stockPrice = entry.stockPrice();
    const double price = entry.price() == std::optional(0.0)
        ? (stockPrice ? stockPrice->unitPrice().value_or(0) : 0)
        : entry.price().value_or(0);
    setField(unitPriceField, formatAmount(price, decimals(4)));
    if (!m_form.isMounted())
        m_itemBuilder.setUnitPrice(price);
    updateTotal();
}

void OutgoingInvoiceItemViewModel::pickStock()
{
    // The sheet calls back after this method has returned, when the view model may be gone. The
    // filling then runs as an action of its own, reporting through the same message store.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    runAction(m_services.messages,
              serviceLocator().get<QuickStockViewModel>().showQuickStockSheet(
                  [self](api::StockDto stock) {
                      if (self)
                          runAction(self->m_services.messages,
                                    self->fillItemFromStock(std::move(stock)));
                  }));
}

void OutgoingInvoiceItemViewModel::openStockPricePicker()
{
    // Prices belong to a stock, so a free text line opens nothing.
    const auto stock = lineStock();
    if (!stock)
        return;
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    runAction(m_services.messages,
              quickPrices().showSheetForStock(
                  *stock,
                  [self](api::StockPriceDto price) {
                      if (self)
                          self->onStockPriceSelected(price);
                  },
                  true));
}

// Rows for QML, whose map pickCurrencyRate takes back; the key forexSelling must stay the same in
// both.
QVariantList OutgoingInvoiceItemViewModel::currencyRates() const
{
    QVariantList rates;
    for (const auto &rate : m_services.definitions.currencyRates())
        rates.append(
            QVariantMap {{"currencyId", QVariant::fromValue(rate.currencyId().value_or(0))},
                         {"currencyCode", textOr(rate.currencyCode())},
                         {"forexSelling", rate.forexSelling().value_or(0)}});
    return rates;
}

void OutgoingInvoiceItemViewModel::pickCurrencyRate(const QVariantMap &rate)
{
    // A map without this key gives the line a rate of 1 and leaves the field empty.
    const QVariant selling = rate.value(QStringLiteral("forexSelling"));
    m_itemBuilder.setCurrencyExchangeRate(selling.isValid() ? selling.toDouble() : 1.0);
    setField(rateField,
             selling.isValid() ? QVariant(formatAmount(selling.toDouble(), decimals(4)))
                               : QVariant());
    updateTotal();
}

void OutgoingInvoiceItemViewModel::openBalances()
{
    showStockBalanceSheet(modals(), m_services.stocks.stockBalanceDataSource());
}

// The quantity against the stock's balance.

double OutgoingInvoiceItemViewModel::remainingQuantity()
{
    // What would be left in the selected warehouse after this line and the invoice's other lines
    // of the same stock; below zero means too much. With a balance of 100, a unit of multiplier 12
    // and divider 1, a quantity of 2 here and 1 in another line of that unit, it is 100 - 24 - 12
    // = 64.
    const auto stockId = m_itemBuilder.stockId();
    const auto &warehouse = outgoing().selectedWarehouse();
    const auto warehouseId = warehouse ? warehouse->id() : std::nullopt;
    double balance = 0;
    // No matching entry leaves the balance at 0, so every positive quantity then exceeds it.
    // Without a selected warehouse, an entry matches only if it has no warehouse id either.
    for (const auto &entry : m_services.stocks.stockBalanceList())
        if (entry.stockId() == stockId && entry.warehouseId() == warehouseId) {
            balance = entry.rem().value_or(0);
            break;
        }
    std::optional<api::StockMeasurementConversionDto> conversion;
    for (const auto &entry : m_services.stocks.stockMeasurementConversionList())
        if (entry.stockId() == stockId && entry.measureUnitId() == m_itemBuilder.measureUnitId()) {
            conversion = entry;
            break;
        }
    double others = 0;
    for (const auto &item : m_items) {
        // The stored form of the line being edited is skipped, or it would count twice: changing 5
        // to 6 would take 11 from the balance.
        if (item.stockId() != stockId || (m_updateDto && item == *m_updateDto))
            continue;
        if (!conversion || conversion->measureUnitId() != item.measureUnitId())
            others += item.quantity().value_or(0);
        else
            others += item.quantity().value_or(0) * conversion->multiplier().value_or(0)
                / conversion->divider().value_or(1);
    }
    // Without a conversion for the line's unit the quantity counts one to one.
    const double multiplier = conversion ? conversion->multiplier().value_or(1) : 1;
    const double divider = conversion ? conversion->divider().value_or(1) : 1;
    return balance - m_itemBuilder.quantity().value_or(0) * multiplier / divider - others;
}

// Returns a translation key, or an empty string when the quantity passes. The text serves for the
// empty check alone; the amount comes from the builder through remainingQuantity, so the builder
// must be updated before validation.
QString OutgoingInvoiceItemViewModel::quantityError(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("required_field");
    const auto stock = lineStock();
    // Stocks without quantity control pass whatever the balance. Using up the balance exactly
    // passes as well, since only a negative remainder fails.
    if (stock && stock->stockQuantityControlEnabled().value_or(false) && remainingQuantity() < 0) {
        setFormHasOverQuantity(true);
        return QStringLiteral("stock_balance_not_enough");
    }
    setFormHasOverQuantity(false);
    return {};
}

QVariant OutgoingInvoiceItemViewModel::quantityRule()
{
    // The rule is handed out by value and can outlive the view model; it then lets every value
    // pass.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    FieldValidator rule = [self](const QVariant &value) -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        const QString key = self->quantityError(value.isNull() ? QString() : value.toString());
        if (key.isEmpty())
            return std::nullopt;
        // Translated when the rule runs, not when it is made, so the message follows the language
        // in use at that moment.
        return KitLocale::translate(key);
    };
    return QVariant::fromValue(std::move(rule));
}

// Equal lower and upper limits make the length exactly 12. In the Ihracat scenario the field is
// also required; in the others an empty value passes, but 11 characters still fail. The scenario
// is read when the rule is made, so a change of scenario needs a new rule.
QVariant OutgoingInvoiceItemViewModel::gtipRule() const
{
    const FieldValidator exact = composeValidators({rules::minLength(12), rules::maxLength(12)});
    if (m_services.invoices.selectedInvoiceScenario() == InvoiceScenarios::Ihracat)
        return QVariant::fromValue(
            FieldValidator(composeValidators({requiredTextValidator(), exact})));
    FieldValidator optional = [exact](const QVariant &value) -> std::optional<QString> {
        if (value.isNull() || value.toString().isEmpty())
            return std::nullopt;
        return exact(value);
    };
    return QVariant::fromValue(std::move(optional));
}

void OutgoingInvoiceItemViewModel::formOpened()
{
    // Fills the total and its words from the builder as it stands, before any field is edited.
    updateTotal();
}

// The tax pickers.

void OutgoingInvoiceItemViewModel::pickTevkifat()
{
    // The lambda is a coroutine and takes what it needs as parameters, which are copied into its
    // frame. Captures would live in the temporary lambda object, which is gone by the time the
    // load resumes. The sheet opens after the list has loaded.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    runAction(m_services.messages,
              [](QPointer<OutgoingInvoiceItemViewModel> self,
                 QuickTevkifatViewModel *ratios) -> QCoro::Task<> {
                  co_await ratios->getTevkifatRatios();
                  if (self)
                      modals().showSheet(invoicesQmlUrl(InvoicesQml::QuickTevkifatSheet));
              }(self, &m_services.tevkifat));
}

void OutgoingInvoiceItemViewModel::pickTaxExempt()
{
    // Built like pickTevkifat, with parameters instead of captures for the same reason.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    runAction(m_services.messages,
              [](QPointer<OutgoingInvoiceItemViewModel> self,
                 QuickTaxExemptsViewModel *reasons) -> QCoro::Task<> {
                  co_await reasons->getTaxEtemptReasons();
                  if (self)
                      modals().showSheet(invoicesQmlUrl(InvoicesQml::QuickTaxExemptsSheet));
              }(self, &m_services.taxExempts));
}

void OutgoingInvoiceItemViewModel::clearTevkifat()
{
    // Code and ratio go together: the ratio enters the line total, so leaving it behind would keep
    // lowering or changing the amount without a code.
    m_itemBuilder.setTevkifatCode(std::nullopt).setTevkifatRatio(std::nullopt);
    setField(QStringLiteral("product_and_services_tevkifat"), QVariant());
    updateTotal();
}

void OutgoingInvoiceItemViewModel::clearTaxExempt()
{
    // The exempt code is an input of the line total, hence the recalculation below.
    m_itemBuilder.setVatExemptCode(std::nullopt);
    setField(QStringLiteral("product_and_services_tax_exempts"), QVariant());
    updateTotal();
}

// The rows keep the list's order because chooseTevkifat takes a row's index as a position in that
// list; sorting or filtering here would pick the wrong ratio.
QVariantList OutgoingInvoiceItemViewModel::tevkifatRows() const
{
    QVariantList rows;
    for (const auto &ratio : m_services.tevkifat.tevkifatRatioList())
        rows.append(QVariantMap {
            {"title", textOr(ratio.code()) + QStringLiteral(" - ") + textOr(ratio.name())},
            {"rate", ratio.ratio() ? formatRatePercent(*ratio.ratio()) : QString()}});
    return rows;
}

// Same order as the reasons list, on which the index given to chooseTaxExempt depends.
QVariantList OutgoingInvoiceItemViewModel::taxExemptRows() const
{
    QVariantList rows;
    for (const auto &reason : m_services.taxExempts.taxEtemptReasonsList())
        rows.append(QVariantMap {
            {"title", textOr(reason.code()) + QStringLiteral(" - ") + textOr(reason.name())}});
    return rows;
}

QString OutgoingInvoiceItemViewModel::taxExemptTitle() const
{
    const auto key = m_services.taxExempts.listName();
    return key ? KitLocale::translate(*key) : QString();
}

// Empty text is passed as no search text at all, not as an empty one.
void OutgoingInvoiceItemViewModel::searchTevkifat(const QString &text)
{
    runAction(
        m_services.messages,
        m_services.tevkifat.getTevkifatRatios(text.isEmpty() ? std::nullopt : std::optional(text)));
}

void OutgoingInvoiceItemViewModel::searchTaxExempts(const QString &text)
{
    runAction(m_services.messages,
              m_services.taxExempts.getTaxEtemptReasons(text.isEmpty() ? std::nullopt
                                                                       : std::optional(text)));
}

void OutgoingInvoiceItemViewModel::chooseTevkifat(int index)
{
    const auto &list = m_services.tevkifat.tevkifatRatioList();
    if (index < 0 || index >= int(list.size()))
        return;
    // Copied out of the list before the sheet closes, so the choice no longer depends on the list.
    // An index out of range has returned above and leaves the sheet open.
    const auto ratio = *(list.begin() + index);
    modals().closeTop();
    setTevkifatRatio(ratio);
    updateTotal();
}

void OutgoingInvoiceItemViewModel::chooseTaxExempt(int index)
{
    // The whole list is copied here, so the index check and the access see the same rows.
    const auto list = m_services.taxExempts.taxEtemptReasonsList();
    if (index < 0 || index >= int(list.size()))
        return;
    const auto reason = *(list.begin() + index);
    modals().closeTop();
    setTaxExemptReason(reason);
    updateTotal();
}

} // namespace brantel
