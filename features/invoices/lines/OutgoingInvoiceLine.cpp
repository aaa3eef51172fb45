// The line being edited: the item form's field handlers, the fillings from a stock, a price, a
// special price or a rate, the line total and what the form's line sections show.
#include "features/invoices/lines/OutgoingInvoiceLine.h"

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
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemRecords.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockFormEditor.h"
#include "features/stock/StockRows.h"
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
#include "ui_kit/forms/FormField.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <cmath>

namespace brantel {

using api::InvoiceScenarios;
using api::InvoiceTypes;

namespace {

// A price in this currency shows no exchange rate field (showsExchangeRate) and takes no rate into
// the line (setExchangeRateForPrice).
constexpr std::int64_t tryCurrencyId = 949;

AmountFormat decimals(int digits)
{
    AmountFormat format;
    format.decimalDigits = digits;
    return format;
}

QuickStockPriceViewModel &quickPrices()
{
    return serviceLocator().get<QuickStockPriceViewModel>();
}

} // namespace

// Copies the line's figures into the input of calculateLineTotal. Percentages the line lacks stay
// empty, while a missing withholding ratio counts as 0 and a missing rate as 1. With withRate
// false the rate is 1 whatever the line holds, which gives the total in the price's own currency.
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

OutgoingInvoiceLine::OutgoingInvoiceLine(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // A message shown after a refused save goes as soon as its field is typed or filled in.
    m_form.setChecksWhileEditing(true);
    // Everything the form map is built from here ends in the one signal formChanged: the line, its
    // stored item, the discount mode, the stock's balances and special prices, and the
    // definitions. A new source read by form() needs its own connection, or the form keeps showing
    // the old value.
    connect(this, &OutgoingInvoiceLine::changed, this, &OutgoingInvoiceLine::formChanged);
    connect(this, &OutgoingInvoiceLine::storedLineChanged, this, &OutgoingInvoiceLine::formChanged);
    connect(this, &OutgoingInvoiceLine::discountOnPercentChanged, this,
            &OutgoingInvoiceLine::formChanged);
    connect(&m_services.stocks, &StockStore::stockBalanceListChanged, this,
            &OutgoingInvoiceLine::formChanged);
    connect(&m_services.stocks, &StockStore::stockPriceDefinitionListChanged, this,
            &OutgoingInvoiceLine::formChanged);
    connect(&m_services.definitions, &DefinitionStore::definitionsChanged, this,
            &OutgoingInvoiceLine::formChanged);
}

// Replaces the whole line. The remembered field texts must go with the old one: a text typed for a
// quantity of 5 would otherwise show again on a new line whose quantity is also 5, because shownOr
// compares only the values.
void OutgoingInvoiceLine::reset(api::InvoiceItemCreateDtoBuilder line)
{
    builder = std::move(line);
    m_quantityShown.reset();
    m_exchangeRateShown.reset();
    m_unitPriceShown.reset();
    edited();
}

// The total and its texts are members of their own and not part of the builder, so they are
// cleared separately from the line.
void OutgoingInvoiceLine::forgetCompanyData()
{
    setStoredLine(std::nullopt);
    reset(api::InvoiceItemCreateDtoBuilder());
    clearTotal();
}

void OutgoingInvoiceLine::setStoredLine(std::optional<api::InvoiceItemDto> item)
{
    // Setting an equal item again emits nothing, so listeners run only on a real change.
    if (item == m_storedLine)
        return;
    m_storedLine = std::move(item);
    emit storedLineChanged();
}

void OutgoingInvoiceLine::setDiscountOnPercent(bool value)
{
    if (value == m_discountOnPercent)
        return;
    m_discountOnPercent = value;
    emit discountOnPercentChanged();
}

// Keeps a field's text as it was typed for as long as the line still holds the value it gave. If
// "7" was recorded with 7, it shows while the value is 7; once other code sets 8, the derived text
// takes over. Two empty values are equal too, so a text that gave no value also stays in its
// field.
QString OutgoingInvoiceLine::shownOr(const std::optional<ShownText> &shown,
                                     std::optional<double> value, QString derived)
{
    return shown && shown->value == value ? shown->text : derived;
}

// The fill methods pass a text through the field's own handler, as if it had been typed, but only
// while the form is mounted. Otherwise they do nothing, so a caller that must change the line in
// either case also sets the builder itself.
void OutgoingInvoiceLine::fillQuantityText(const QString &text)
{
    if (m_form.isMounted())
        setQuantityText(text);
}

void OutgoingInvoiceLine::fillUnitPriceText(const QVariant &text)
{
    if (m_form.isMounted())
        setUnitPriceText(text);
}

void OutgoingInvoiceLine::fillExchangeRateText(const QVariant &text)
{
    if (m_form.isMounted())
        setExchangeRateText(text);
}

QString OutgoingInvoiceLine::nameText()
{
    return textOr(builder.name());
}

QString OutgoingInvoiceLine::codeText()
{
    return textOr(builder.code());
}

QString OutgoingInvoiceLine::gtipText()
{
    return textOr(builder.gtip());
}

QString OutgoingInvoiceLine::quantityText()
{
    return shownOr(m_quantityShown, builder.quantity(),
                   formatNumberTr(builder.quantity().value_or(0), 5));
}

QString OutgoingInvoiceLine::exchangeRateText()
{
    // A line without a rate shows 1 with four decimals, the same value the total is computed with.
    return shownOr(m_exchangeRateShown, builder.currencyExchangeRate(),
                   formatNumberTr(builder.currencyExchangeRate().value_or(1), 4));
}

QString OutgoingInvoiceLine::unitPriceText()
{
    const auto price = builder.unitPrice();
    // An empty price shows as an empty field and not as 0, unlike the quantity.
    return shownOr(m_unitPriceShown, price, price ? formatQuantityTr(*price) : QString());
}

void OutgoingInvoiceLine::clearTotal()
{
    lineTotal = 0;
    m_totalText.clear();
    m_amountInWords.clear();
}

// Dropping the remembered text makes the field show the formatted price even when it equals the
// value typed before.
void OutgoingInvoiceLine::showUnitPrice(double price)
{
    builder.setUnitPrice(price);
    m_unitPriceShown.reset();
    updateTotal();
}

// Carries the tax choices of the replaced line over to the current one. Withholding wins: if the
// previous line had its code or its ratio, both are taken and the exemption code is not. If it had
// neither withholding nor exemption, the builder keeps what it already has.
void OutgoingInvoiceLine::keepTaxChoicesOf(api::InvoiceItemCreateDtoBuilder &previous)
{
    if (previous.tevkifatCode() || previous.tevkifatRatio()) {
        builder.setTevkifatCode(previous.tevkifatCode()).setTevkifatRatio(previous.tevkifatRatio());
        return;
    }
    if (previous.vatExemptCode())
        builder.setVatExemptCode(previous.vatExemptCode());
}

std::optional<api::StockDto> OutgoingInvoiceLine::lineStock() const
{
    // The builder's getters are not const, hence the cast; the line is only read here.
    return stockOfLine(m_services.stocks.stockList(),
                       const_cast<api::InvoiceItemCreateDtoBuilder &>(builder).stockId());
}

// Worked out anew from the line's price id, the sale price list and the line's stock at each call,
// so the price's currency and the rate field's visibility follow the builder without being stored.
std::optional<api::StockPriceDto> OutgoingInvoiceLine::selectedPrice() const
{
    return priceOfLine(const_cast<api::InvoiceItemCreateDtoBuilder &>(builder).stockPriceId(),
                       quickPrices().saleStockPriceList(), lineStock());
}

std::optional<std::int64_t> OutgoingInvoiceLine::invoiceCurrencyId() const
{
    return m_services.draft.currencyId();
}

// Empty both when the line has no selected price and when that price names no currency.
std::optional<std::int64_t> OutgoingInvoiceLine::priceCurrencyId() const
{
    const auto price = selectedPrice();
    return price ? price->currencyId() : std::nullopt;
}

double OutgoingInvoiceLine::invoiceRate() const
{
    return m_services.draft.exchangeRate();
}

// The rate field shows only for a selected price with a currency that is neither the invoice's nor
// 949. setExchangeRateText asks this too, so a hidden field cannot change the rate.
bool OutgoingInvoiceLine::showsExchangeRate() const
{
    const auto price = selectedPrice();
    return price && price->currencyId()
        && price->currencyId() != m_services.invoices.selectedInvoiceCurrencyId()
        && *price->currencyId() != tryCurrencyId;
}

// True for a line with an exemption code, for an export line of type Istisna or IhracatKayitli,
// and for an export line of type OzelMatrah. The last case is kept out of isExportExemptLine,
// which covers only the first two types.
bool OutgoingInvoiceLine::goesOutWithoutVat()
{
    if (builder.vatExemptCode() || isExportExemptLine())
        return true;
    return m_services.invoices.selectedInvoiceScenario() == InvoiceScenarios::Ihracat
        && m_services.invoices.selectedInvoiceType() == InvoiceTypes::OzelMatrah;
}

bool OutgoingInvoiceLine::isExportExemptLine() const
{
    const auto type = m_services.invoices.selectedInvoiceType();
    return m_services.invoices.selectedInvoiceScenario() == InvoiceScenarios::Ihracat
        && (type == InvoiceTypes::Istisna || type == InvoiceTypes::IhracatKayitli);
}

double OutgoingInvoiceLine::computeLineTotal()
{
    return lineTotalOf(true);
}

double OutgoingInvoiceLine::lineTotalWithoutRate()
{
    return lineTotalOf(false);
}

double OutgoingInvoiceLine::lineTotalOf(bool withRate)
{
    // Works on a copy, so zeroing the VAT below leaves the line's own percentage in the builder.
    // An empty percentage stays empty.
    LineTotalInput input = lineTotalInputOf(builder, withRate);
    // Shown as it will be stored: without the VAT the line leaves out.
    if (goesOutWithoutVat() && input.vatPercent)
        input.vatPercent = 0.0;
    return calculateLineTotal(input);
}

// Must run after each change to a figure of the line, because the total texts are stored here and
// form() only reads them back.
void OutgoingInvoiceLine::updateTotal()
{
    double total = computeLineTotal();
    // With a stock whose price is in another currency than the invoice, the shown total is divided
    // by the invoice's rate: a computed 3000 at an invoice rate of 30 shows as 100.
    if (invoiceCurrencyId() != priceCurrencyId() && builder.stockId())
        total = total / invoiceRate();
    const auto currency = m_services.definitions.currencyById(invoiceCurrencyId());
    // When the definitions hold no currency for the invoice, the words are written without
    // currency names.
    m_amountInWords = currency ? amountInWordsTr(total, textOr(currency->symbolName()),
                                                 textOr(currency->symbolNameDecimal()))
                               : amountInWordsTr(total);
    m_totalText = formatAmount(total);
    // lineTotal keeps the total before the division above, so in the example it is 3000 while the
    // text says 100.
    lineTotal = computeLineTotal();
    emit formChanged();
}

QString OutgoingInvoiceLine::totalBarText()
{
    // The text is empty until updateTotal has run, and again after clearTotal.
    const QString total = m_totalText.isEmpty() ? QStringLiteral("0,00") : m_totalText;
    const auto invoiceCurrency = m_services.definitions.currencyById(invoiceCurrencyId());
    const QString invoiceSymbol
        = invoiceCurrency ? textOr(invoiceCurrency->symbol()).trimmed() : QString();
    if (builder.stockId() && priceCurrencyId() != invoiceCurrencyId()) {
        const auto priceCurrency = m_services.definitions.currencyById(priceCurrencyId());
        // The factor leads from the price's currency to the invoice's: a line rate of 40 and an
        // invoice rate of 32 give 1,2500. The bar then reads as the total in the price's currency,
        // x the factor, => the invoice total.
        const double rate = builder.currencyExchangeRate().value_or(1) / invoiceRate();
        return formatAmount(lineTotalWithoutRate()) + u' '
            + (priceCurrency ? textOr(priceCurrency->symbol()).trimmed() : QString())
            + QStringLiteral(" x ") + formatAmount(rate, decimals(4)) + QStringLiteral(" => ")
            + total + u' ' + invoiceSymbol;
    }
    return total + u' ' + invoiceSymbol;
}

// The fields' handlers.

void OutgoingInvoiceLine::setNameText(const QString &text)
{
    // A name that differs from the held one makes this a free line: the stock, its price and the
    // rate go, and so do the balances and special prices that belonged to that stock. Setting the
    // same name again keeps the link. A line with no name yet counts an empty text as a change.
    if (std::optional(text.toStdString()) != builder.name()) {
        builder.setName(lineFieldText(text))
            .setStockId(std::nullopt)
            .setStockPriceId(std::nullopt)
            .setCurrencyExchangeRate(std::nullopt);
        m_services.stocks.setStockBalanceList({});
        m_services.stocks.setStockPriceDefinitionList({});
    }
    fillExchangeRateText(QVariant());
    emit formChanged();
}

void OutgoingInvoiceLine::setCodeText(const QString &text)
{
    // Unlike a new name, a new code leaves the stock link and the price alone.
    builder.setCode(lineFieldText(text));
}

void OutgoingInvoiceLine::chooseUnit(int index)
{
    const auto &units = m_services.definitions.measureUnits();
    // The index counts in the definitions' unit list, the same order form() gives the names in. An
    // index outside it, such as -1 for no choice, changes nothing.
    if (index < 0 || index >= int(units.size()))
        return;
    builder.setMeasureUnitId((units.begin() + index)->id());
    emit formChanged();
}

void OutgoingInvoiceLine::setQuantityText(const QVariant &value)
{
    // A value that carries no text leaves the quantity as it is, whereas setUnitPriceText empties
    // the price in that case.
    const auto text = typedFieldText(value);
    if (!text)
        return;
    builder.setQuantity(tryParseAmount(*text));
    // The text is kept beside the value it gave, so that the field is not reformatted while
    // someone is typing in it.
    m_quantityShown = ShownText {builder.quantity(), *text};
    updateTotal();
    // The quantity is checked against the stock's balance as it changes. The other fields keep
    // their messages until they are typed or the line is saved: a new line's quantity filled
    // in by its defaults would otherwise flag the price nobody has typed yet.
    if (FormField *quantity = m_form.field(QStringLiteral("product_and_services_quantity")))
        quantity->validate();
}

void OutgoingInvoiceLine::increaseQuantity()
{
    // A missing quantity counts as 0, so the first press gives 1. The builder is set directly
    // because the fill below does nothing while the form is not mounted; updateTotal at the end
    // covers that case too.
    const double quantity = builder.quantity().value_or(0) + 1;
    builder.setQuantity(quantity);
    fillQuantityText(formatQuantityWithDecimals(quantity));
    updateTotal();
}

void OutgoingInvoiceLine::decreaseQuantity()
{
    const double lower = builder.quantity().value_or(0) - 1;
    // A result of 0 or less becomes 1: 3 goes to 2, 1 stays 1 and 0.5 becomes 1. A fraction above
    // 0 is kept, so 1.5 goes to 0.5.
    const double quantity = lower > 0 ? lower : 1.0;
    builder.setQuantity(quantity);
    fillQuantityText(formatQuantityWithDecimals(quantity));
    updateTotal();
}

void OutgoingInvoiceLine::setGtipText(const QString &text)
{
    builder.setGtip(lineFieldText(text));
}

void OutgoingInvoiceLine::setExchangeRateText(const QVariant &value)
{
    // Only the shown field speaks for the line's rate.
    if (!showsExchangeRate())
        return;
    const auto text = typedFieldText(value);
    // The rate is never left empty here: a missing, blank or unreadable text counts as 1.
    builder.setCurrencyExchangeRate(
        text && !text->trimmed().isEmpty() ? tryParseAmount(*text).value_or(1) : 1.0);
    // An emptied field stays empty although the line now holds 1, because the empty text is
    // remembered together with that value. Without this the field would fill with 1,0000 as soon
    // as it was cleared.
    m_exchangeRateShown = ShownText {builder.currencyExchangeRate(), text.value_or(QString())};
    updateTotal();
}

void OutgoingInvoiceLine::setUnitPriceText(const QVariant &value)
{
    const auto text = typedFieldText(value);
    // No text, or one that cannot be read as an amount, leaves the line without a price instead of
    // at 0.
    builder.setUnitPrice(text ? tryParseAmount(*text) : std::nullopt);
    m_unitPriceShown = ShownText {builder.unitPrice(), text.value_or(QString())};
    updateTotal();
}

QString OutgoingInvoiceLine::deliveryText() const
{
    return serviceLocator().get<OutgoingInvoiceItemDeliveryViewModel>().deliverySummary();
}

// Fillings.

QCoro::Task<> OutgoingInvoiceLine::fillItemFromStock(api::StockDto stock)
{
    // The line may be destroyed while the loads are awaited, so it is watched and checked before
    // any member is used again. The stock is taken by value and lives as long as the coroutine.
    QPointer<OutgoingInvoiceLine> self(this);
    StockStore &stocks = m_services.stocks;
    const auto actId = m_services.draft.actId();
    // The conversions, balances and special prices are awaited together, before the line is
    // touched. If the await throws, nothing below runs and the line being edited stays as it was.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(stocks.getSelectedStockConversions(stock.id()));
    loads.push_back(stocks.getSelectedStockBalances(stock.id()));
    loads.push_back(stocks.getStockPriceDefinitionList(actId, stock.id()));
    co_await withLoading(awaitAll(std::move(loads)));
    if (!self)
        co_return;

    // The default price is looked up for the sale price type; it also decides the exchange rate
    // further down.
    const auto saleType = stocks.saleStockPriceType();
    const std::optional<api::StockPriceDto> price
        = defaultPriceOfType(stock, saleType ? saleType->id() : std::nullopt);
    // The old line is moved aside, since its warehouse, delivery detail and tax choices are still
    // needed. Everything else comes from the stock.
    api::InvoiceItemCreateDtoBuilder previous = std::move(builder);
    api::InvoiceItemCreateDtoBuilder line = newInvoiceItemFromStock(stock, price);
    line.setWarehouseId(previous.warehouseId());
    line.setInvoiceItemDeliveryDetail(previous.invoiceItemDeliveryDetail().build().toBuilder());
    // Reads the special prices loaded above, so it has to come after the await. It works on the
    // local line, which becomes the edited one only when complete.
    takeOnlySpecialPrice(line, stocks.stockPriceDefinitionList());
    builder = std::move(line);
    edited();

    // The name, unit, VAT and GTIP fields follow the line; the quantity and the price are taken
    // as shown.
    const auto unitPrice = builder.unitPrice();
    fillQuantityText(QStringLiteral("1,00000"));
    // A picked stock starts at quantity 1. The fill above goes through the field's handler and
    // only counts while the form is mounted; this line sets the same quantity when it is not.
    builder.setQuantity(1.0);
    fillUnitPriceText(unitPrice ? QVariant(formatQuantityTr(*unitPrice)) : QVariant());
    // Must follow the assignment of the new line: choices written to the builder earlier would be
    // overwritten by it.
    keepTaxChoicesOf(previous);
    // The rate comes before the total, which is computed with it.
    setExchangeRateForPrice(price);
    updateTotal();
}

void OutgoingInvoiceLine::setExchangeRateForPrice(const std::optional<api::StockPriceDto> &price)
{
    // No rate is needed without a price, for a price in the invoice's currency or for one in
    // currency 949: the line's rate is emptied, and the total then takes it as 1.
    if (!price || price->currencyId() == m_services.invoices.selectedInvoiceCurrencyId()
        || price->currencyId() == std::optional<std::int64_t>(tryCurrencyId)) {
        builder.setCurrencyExchangeRate(std::nullopt);
        fillExchangeRateText(QVariant());
        emit formChanged();
        return;
    }
    // The first listed rate of the price's currency supplies its selling rate. With none listed
    // the line's rate goes empty, and if the rate field is mounted and showing, the empty fill
    // below turns that into 1.
    std::optional<double> selling;
    for (const auto &rate : m_services.definitions.currencyRates())
        if (rate.currencyId() == price->currencyId()) {
            selling = rate.forexSelling();
            break;
        }
    builder.setCurrencyExchangeRate(selling);
    emit formChanged();
    fillExchangeRateText(selling ? QVariant(formatAmount(*selling, decimals(4))) : QVariant());
}

void OutgoingInvoiceLine::onStockPriceSelected(const api::StockPriceDto &price)
{
    // The price id goes in first, because showsExchangeRate and the price's currency are found
    // through it; the fills below would otherwise still be judged by the previous price.
    builder.setStockPriceId(price.id());
    fillUnitPriceText(formatQuantityTr(price.unitPrice().value_or(0)));
    // While the form is mounted, the fill above has already put the price into the line as the
    // field shows it. Without a form the price is set here unformatted.
    if (!m_form.isMounted())
        builder.setUnitPrice(price.unitPrice());
    builder.setCurrencyExchangeRate(std::nullopt);
    fillExchangeRateText(QVariant());
    // The unit field follows the line.
    builder.setMeasureUnitId(price.measureUnitId());
    setExchangeRateForPrice(price);
    updateTotal();
}

void OutgoingInvoiceLine::onSpecialPriceSelected(const api::StockPriceListItemDto &entry)
{
    // The entry's discount replaces the line's, also when the entry has none.
    builder.setStockPriceId(entry.stockPriceId()).setDiscountPercent(entry.discountPercent());
    const auto stockPrice = entry.stockPrice();
    // A special price of exactly 0 means the entry sets no price of its own, and the stock price's
    // unit price is taken: 0 with a stock price of 250 gives 250, while an entry price of 200
    // gives 200.
    const double price = entry.price() == std::optional(0.0)
        ? (stockPrice ? stockPrice->unitPrice().value_or(0) : 0)
        : entry.price().value_or(0);
    fillUnitPriceText(formatAmount(price, decimals(4)));
    if (!m_form.isMounted())
        builder.setUnitPrice(price);
    updateTotal();
}

void OutgoingInvoiceLine::pickStock()
{
    // The callback runs when a stock is picked, possibly after this line is gone, hence the
    // guarded pointer. It is a plain function that cannot await, so the filling runs as an action
    // of its own.
    QPointer<OutgoingInvoiceLine> self(this);
    runAction(m_services.messages,
              serviceLocator().get<QuickStockViewModel>().showQuickStockSheet(
                  [self](api::StockDto stock) {
                      if (self)
                          runAction(self->m_services.messages,
                                    self->fillItemFromStock(std::move(stock)));
                  }));
}

void OutgoingInvoiceLine::openStockPricePicker()
{
    const auto stock = lineStock();
    // Prices are offered per stock, so a free line opens no sheet.
    if (!stock)
        return;
    QPointer<OutgoingInvoiceLine> self(this);
    runAction(m_services.messages,
              quickPrices().showSheetForStock(
                  *stock,
                  [self](api::StockPriceDto price) {
                      if (self)
                          self->onStockPriceSelected(price);
                  },
                  true));
}

QVariantList OutgoingInvoiceLine::currencyRates() const
{
    return m_services.definitions.currencyRateRows();
}

void OutgoingInvoiceLine::pickCurrencyRate(const QVariantMap &rate)
{
    const QVariant selling = rate.value(QStringLiteral("forexSelling"));
    // A rate row without a selling rate sets 1. The builder is written directly, as the fill only
    // reaches it while the form is mounted and the rate field shows.
    builder.setCurrencyExchangeRate(selling.isValid() ? selling.toDouble() : 1.0);
    fillExchangeRateText(selling.isValid() ? QVariant(formatAmount(selling.toDouble(), decimals(4)))
                                           : QVariant());
    updateTotal();
}

void OutgoingInvoiceLine::openBalances()
{
    showStockBalanceSheet(m_services.modals, m_services.stocks.stockBalanceDataSource());
}

// A GTIP has exactly 12 characters. In the export scenario it is also required; elsewhere an empty
// one passes, but 11 characters are refused in both cases. The scenario is read when the rule is
// asked for, so a rule fetched earlier does not follow a later change of scenario.
QVariant OutgoingInvoiceLine::gtipRule() const
{
    const FieldValidator exact = composeValidators({rules::minLength(12), rules::maxLength(12)});
    if (m_services.invoices.selectedInvoiceScenario() == InvoiceScenarios::Ihracat)
        return QVariant::fromValue(
            FieldValidator(composeValidators({requiredTextValidator(), exact})));
    // The length rule is captured by value because the returned validator is used after this
    // method has ended.
    FieldValidator optional = [exact](const QVariant &value) -> std::optional<QString> {
        if (value.isNull() || value.toString().isEmpty())
            return std::nullopt;
        return exact(value);
    };
    return QVariant::fromValue(std::move(optional));
}

void OutgoingInvoiceLine::formOpened()
{
    // Values set before the form opened may not have gone through updateTotal, so the total and
    // its texts are brought up to date here.
    updateTotal();
}

// Special prices.

void OutgoingInvoiceLine::openSpecialPrices()
{
    m_services.modals.showSheet(invoicesQmlUrl(InvoicesQml::PriceDefinitionSheet));
}

QVariantList OutgoingInvoiceLine::specialPriceRows() const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    return brantel::specialPriceRows(m_services.stocks.stockPriceDefinitionList());
}

void OutgoingInvoiceLine::pickSpecialPrice(int index)
{
    const auto &list = m_services.stocks.stockPriceDefinitionList();
    if (index < 0 || index >= list.size())
        return;
    // An entry without a price-list item has nothing to take into the line.
    const auto item = list.at(index).item();
    // The item was copied out above, so the line can take it after the sheet has closed. The sheet
    // also closes for an entry that has none.
    m_services.modals.closeTop();
    if (item)
        onSpecialPriceSelected(*item);
}

// What the form's line sections show.

QVariantMap OutgoingInvoiceLine::form()
{
    // The map is built anew at each call from the line, the stores and the draft. Only the total
    // text and the amount in words are taken as updateTotal last left them.
    QVariantMap form;
    const auto scenario = m_services.invoices.selectedInvoiceScenario();
    const auto type = m_services.invoices.selectedInvoiceType();
    const bool export_ = scenario == InvoiceScenarios::Ihracat;
    const bool hasStock = builder.stockId().has_value();
    const auto stock = lineStock();
    const auto &units = m_services.definitions.measureUnits();
    form["hasStock"] = hasStock;
    form["saveKey"] = isUpdate() ? QStringLiteral("update") : QStringLiteral("add");
    form["showBalances"] = !m_services.stocks.stockBalanceList().empty();

    // The balance lines of the invoice's warehouse.
    const auto &warehouse = m_services.draft.warehouse();
    const auto warehouseId = warehouse ? warehouse->id() : std::nullopt;
    QVariantList balanceLines;
    for (const auto &entry : m_services.stocks.stockBalanceList()) {
        // The second test matters when the invoice has no warehouse: a balance entry without a
        // warehouse id would otherwise match it, both being empty.
        if (entry.warehouseId() != warehouseId || !warehouseId)
            continue;
        // A missing balance counts as 0, and 0 is not marked positive.
        const double rem = entry.rem().value_or(0);
        balanceLines.append(
            QVariantMap {{"text",
                          QStringLiteral("* ") + (warehouse ? textOr(warehouse->name()) : QString())
                              + u' ' + translated("warehouse_stock_balance") + QStringLiteral(": ")
                              + formatNumberTr(rem) + u' ' + textOr(entry.measureUnitName())},
                         {"positive", rem > 0}});
    }
    form["balanceLines"] = balanceLines;
    // Shows the quantity in the chosen unit and in the stock's base unit. With multiplier 12 and
    // divider 1, a quantity of 3 reads as 3 → 36; a missing multiplier or divider counts as 1. The
    // first conversion for the line's stock and unit is used, and the text stays empty if there is
    // none.
    QString conversionLine;
    for (const auto &conversion : m_services.stocks.stockMeasurementConversionList())
        if (conversion.stockId() == builder.stockId()
            && conversion.measureUnitId() == builder.measureUnitId()) {
            const double quantity = builder.quantity().value_or(0);
            QString baseUnit;
            for (const auto &unit : units)
                if (stock && unit.id() == stock->measureUnitId())
                    baseUnit = textOr(unit.name());
            conversionLine = numberToDisplayText(quantity) + u' '
                + textOr(conversion.measurementName()) + QStringLiteral(" → ")
                + numberToDisplayText(quantity * conversion.multiplier().value_or(1)
                                      / conversion.divider().value_or(1))
                + u' ' + baseUnit;
            break;
        }
    form["conversionLine"] = conversionLine;

    QVariantList unitNames;
    int unitIndex = -1;
    std::optional<std::string> shownUnit = builder.measureUnitId();
    // A charge line without a unit shows kilowatt hours; a unit chosen or filled in shows.
    if (!shownUnit && (type == InvoiceTypes::Charge || type == InvoiceTypes::InstantCharge))
        for (const auto &unit : units)
            if (unit.code() == std::optional<std::string>("KWH")) {
                // Only what the form shows: the line itself keeps an empty unit until one is
                // chosen or filled in.
                shownUnit = unit.id();
                break;
            }
    int index = 0;
    for (const auto &unit : units) {
        unitNames.append(textOr(unit.name()));
        // The index stays -1 when the line has no unit or the definitions do not list it, and the
        // unit name is then empty.
        if (unitIndex < 0 && shownUnit && unit.id() == shownUnit)
            unitIndex = index;
        ++index;
    }
    form["unitNames"] = unitNames;
    form["unitIndex"] = unitIndex;
    form["unitName"] = unitIndex >= 0 ? unitNames.at(unitIndex).toString() : QString();
    // An Istisna invoice shows the GTIP field without requiring it; export requires it, in step
    // with gtipRule.
    form["showGtip"] = export_ || type == InvoiceTypes::Istisna;
    form["gtipRequired"] = export_;

    int specialCount = 0;
    for (const auto &entry : m_services.stocks.stockPriceDefinitionList())
        if (entry.item() && entry.item()->stockId() == builder.stockId() && hasStock)
            ++specialCount;
    form["specialPricesCount"] = specialCount;
    form["specialPricesText"] = translated("special_prices") + QStringLiteral(" (")
        + QString::number(specialCount) + u')';

    form["showExchangeRate"] = showsExchangeRate();
    // Until a price is selected, the symbol beside the price field is that of the invoice's
    // currency.
    const auto priceCurrency
        = selectedPrice() ? priceCurrencyId() : m_services.invoices.selectedInvoiceCurrencyId();
    QString priceSymbol;
    for (const auto &currency : m_services.definitions.currencies())
        if (priceCurrency && currency.id() == priceCurrency)
            priceSymbol = textOr(currency.symbol()).trimmed();
    form["priceSymbol"] = priceSymbol;
    // This id has no such fallback: -1 stands for a line whose price or price currency is not
    // known.
    form["priceCurrencyId"] = QVariant::fromValue(priceCurrencyId().value_or(-1));

    // A missing discount or OTV counts as 0 and gets no pricing line, so the extras section
    // appears only when there is something to list.
    const double discount = builder.discountPercent().value_or(0);
    const double otv = builder.otvPercent().value_or(0);
    const QString otherTaxes = m_services.otherTaxes.selectedOtherTaxText;
    QStringList pricingLines;
    if (discount > 0)
        pricingLines << QStringLiteral("* ") + translated("product_and_services_discount")
                + QStringLiteral(" - %") + formatRatePercent(discount);
    if (!otherTaxes.isEmpty())
        pricingLines << QStringLiteral("* ") + otherTaxes;
    if (otv > 0)
        pricingLines << QStringLiteral("*  ")
                + (builder.otvTaxCode() ? otvTaxCodeLabel(builder.otvTaxCode()) : QString()) + u' '
                + translated("product_and_services_otv") + QStringLiteral(" - %")
                + formatRatePercent(otv);
    form["hasPricingExtras"] = !pricingLines.isEmpty();
    form["pricingLines"] = pricingLines;

    form["showDelivery"] = export_;

    form["deliveryText"] = deliveryText();
    form["totalText"] = m_totalText;
    form["totalBar"] = totalBarText();
    form["amountInWords"] = m_amountInWords;
    return form;
}

} // namespace brantel
