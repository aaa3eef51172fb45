/*
 * Runs the line form of an incoming invoice draft and the list of lines already stored. One
 * builder holds the line being typed: the choose, pick, set and apply methods write to it, and
 * line() turns it into the texts the page shows. initItemForm() starts a fresh line and loads
 * units, stocks and stored lines; addProductOrService() then sends the builder as a new line or as
 * an update, depending on whether a stored line is being edited. VAT, discount and ÖTV are kept as
 * fractions, so 0.20 means 20 percent. Coroutines that touch this object after a wait check a
 * QPointer first, because the page may be gone by then.
 */
#include "features/invoices/incoming/IncomingInvoiceItemViewModel.h"

#include "api/records/framework/CurrencyRateModel.h"
#include "api/records/invoice/OtvTaxCodes.h"
#include "api/records/stock/SearchPriceListResultDto.h"
#include "api/records/stock/StockPriceTypeDto.h"
#include "api/rest/IncomingInvoiceApi.h"
#include "api/rest/InvoiceQueryApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/lines/OutgoingInvoiceItemRecords.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockFormEditor.h"
#include "features/stock/StockStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/AmountInWords.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/LineTotal.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/lists/RecordListEdits.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <vector>

namespace brantel {

namespace {

// A missing text and an empty one both come out as an empty string, so the page cannot tell them
// apart.
QString incomingInvoiceItemTextOr(const std::optional<std::string> &text)
{
    return text ? QString::fromStdString(*text) : QString();
}

// The ÖTV lists a line may name, in their wire order; None is no list.
constexpr api::OtvTaxCodes otvCodes[] = {
    api::OtvTaxCodes::Petrol,        api::OtvTaxCodes::GazozAlkolTutun,
    api::OtvTaxCodes::AlkolluIcecek, api::OtvTaxCodes::TutunMamulleri,
    api::OtvTaxCodes::KolaliGazoz,   api::OtvTaxCodes::DayanikliTuketim,
    api::OtvTaxCodes::MotorluTasit,
};

// showsRate() and applyPriceCurrencyRate() both treat a price in this currency as needing no rate
// of its own, even on an invoice in another currency. The two must go on testing the same id, or
// the line would hold a rate whose field is hidden.
constexpr std::int64_t incomingTryCurrencyId = 949;

// Rates taken from the rate list are passed through this text and parseAmount() before they are
// stored, so the four decimals here also set the precision of the line: 41.25004 is kept as 41.25.
QString rateText(double rate)
{
    AmountFormat format;
    format.decimalDigits = 4;
    return formatAmount(rate, format);
}

} // namespace

IncomingInvoiceItemViewModel::IncomingInvoiceItemViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_api(services.api)
    , m_messages(services.messages)
    , m_modals(services.modals)
    , m_definitions(services.definitions)
    , m_invoices(services.invoices)
    , m_settings(services.settings)
    , m_stocks(services.stocks)
    , m_quickStocks(services.quickStocks)
    , m_quickPrices(services.quickPrices)
{
    // A message shown after a refused save goes as soon as its field is typed.
    m_fields.setChecksWhileEditing(true);
    // The totals panel is built from the selected invoice and the collapse setting, so a change in
    // either one must announce it.
    connect(&m_invoices, &InvoiceStore::selectedInvoiceChanged, this,
            &IncomingInvoiceItemViewModel::totalsChanged);
    // The cards mark their amounts with the invoice's currency, which may come after the lines.
    connect(&m_invoices, &InvoiceStore::selectedInvoiceChanged, this,
            &IncomingInvoiceItemViewModel::itemCardsChanged);
    // Signals are connected to signals here, so setInvoiceItemList() need not announce the cards
    // itself.
    connect(this, &IncomingInvoiceItemViewModel::invoiceItemListChanged, this,
            &IncomingInvoiceItemViewModel::itemCardsChanged);
    // The line's currency and its special prices follow the draft and the stock's lists.
    connect(&m_invoices, &InvoiceStore::selectedInvoiceChanged, this,
            &IncomingInvoiceItemViewModel::invoiceItemBuilderChanged);
    // The count of special prices in line() is taken from this list, which can arrive after the
    // stock was chosen.
    connect(&m_stocks, &StockStore::stockPriceDefinitionListChanged, this,
            &IncomingInvoiceItemViewModel::invoiceItemBuilderChanged);
    connect(&m_settings, &AppSettingsStore::collapseInvoiceDetailsChanged, this,
            &IncomingInvoiceItemViewModel::totalsChanged);
}

// Announces the change even for an equal builder. Code that writes to m_builder directly has to
// emit the signal or call edited() itself.
void IncomingInvoiceItemViewModel::setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder builder)
{
    m_builder = std::move(builder);
    emit invoiceItemBuilderChanged();
}

void IncomingInvoiceItemViewModel::setInvoiceItemList(api::List<api::InvoiceItemDto> items)
{
    m_items = std::move(items);
    emit invoiceItemListChanged();
}

// Whether a value is held here decides what addProductOrService() does: with one it updates that
// stored line, without one it creates a new line. It has to be emptied before a new line is
// started.
void IncomingInvoiceItemViewModel::setInvoiceItemUpdateDto(std::optional<api::InvoiceItemDto> item)
{
    if (item == m_updating)
        return;
    m_updating = std::move(item);
    emit invoiceItemUpdateDtoChanged();
}

// The unit is locked while the line comes from a stock: selectStock() passes false, and
// renameItem() and initItemForm() pass true again.
void IncomingInvoiceItemViewModel::setCanChangeMesaurementUnit(bool can)
{
    if (can == m_canChangeUnit)
        return;
    m_canChangeUnit = can;
    emit canChangeMesaurementUnitChanged();
}

// Only the reading of the discount field changes. The builder's discount stays a fraction in both
// modes, so switching does not alter the line's total.
void IncomingInvoiceItemViewModel::setCalculateDiscountOnPercent(bool onPercent)
{
    if (onPercent == m_discountOnPercent)
        return;
    m_discountOnPercent = onPercent;
    emit calculateDiscountOnPercentChanged();
}

// The stored line under edit goes together with the list it came from; if it stayed, the next save
// would update a line of the company that was left.
void IncomingInvoiceItemViewModel::forgetCompanyData()
{
    setInvoiceItemList({});
    setInvoiceItemUpdateDto(std::nullopt);
    setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder());
    m_fields.clearFields();
}

// Resets the form before anything is awaited, so the page shows an empty line with its defaults
// while the lists are still loading.
QCoro::Task<> IncomingInvoiceItemViewModel::initItemForm(bool unitsLoaded)
{
    setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder());
    m_stocks.setStockBalanceList({});
    setInvoiceItemUpdateDto(std::nullopt);

    // The units as they are now: before they were ever loaded the line starts without one.
    std::string unitId;
    // When no unit has the default name the id stays empty, and validateIncomingInvoiceItem()
    // refuses the line until a unit is chosen.
    for (const auto &unit : m_definitions.measureUnits()) {
        if (unit.name() == defaultUnitName) {
            unitId = unit.id().value_or(std::string());
            break;
        }
    }
    // These defaults are written straight to the builder, past setInvoiceItemBuilder(), which is
    // why the signal is emitted by hand after them.
    m_builder.setVatPercent(m_settings.defaultVatPercent())
        .setQuantity(1.0)
        .setMeasureUnitId(unitId);
    emit invoiceItemBuilderChanged();
    setCanChangeMesaurementUnit(true);

    // The loads are gathered and awaited together under one loading overlay. The stored lines are
    // asked for with the draft id as it is at this moment; without a draft, loadInvoiceItems()
    // just empties the list.
    std::vector<QCoro::Task<>> loads;
    if (!unitsLoaded)
        loads.push_back(m_definitions.getMeasureUnits());
    loads.push_back(m_stocks.getStockList());
    loads.push_back(loadInvoiceItems(m_invoices.incomingInvoiceDraftId()));
    co_await withLoading(awaitAll(std::move(loads)));
}

// The id is taken by value because the coroutine outlives the call that started it. When the read
// fails, the exception leaves before the list is replaced, so the lines shown until then stay.
QCoro::Task<> IncomingInvoiceItemViewModel::loadInvoiceItems(std::optional<std::string> invoiceId)
{
    if (!invoiceId) {
        // An already empty list is left alone, which spares the page a signal and a rebuild of its
        // cards.
        if (!m_items.empty())
            setInvoiceItemList({});
        co_return;
    }
    QPointer<IncomingInvoiceItemViewModel> self(this);
    const auto answer = co_await showOnFailure(
        self, m_messages, withLoading(m_api.group<InvoiceQueryApi>().getInvoiceItems(*invoiceId)));
    if (!self)
        co_return;
    // An answer without data counts as an invoice without lines, so old lines do not stay on the
    // page.
    setInvoiceItemList(answer.data && answer.data->data() ? *answer.data->data()
                                                          : api::List<api::InvoiceItemDto>());
}

// Checks the fields in a fixed order and shows only the first failure: a line with neither name
// nor price reports the name. A VAT rate of 0 passes, since only a missing rate is refused, while
// quantity and unit price must be above 0. addProductOrService() does not repeat these checks, so
// they have to run before it.
bool IncomingInvoiceItemViewModel::validateIncomingInvoiceItem()
{
    const char *failure = nullptr;
    if (!m_builder.name() || m_builder.name()->empty())
        failure = "invalid_name";
    else if (!m_builder.quantity() || *m_builder.quantity() <= 0)
        failure = "invalid_quantity";
    else if (!m_builder.measureUnitId() || m_builder.measureUnitId()->empty())
        failure = "invalid_measure_unit";
    else if (!m_builder.vatPercent())
        failure = "invalid_vat_percent";
    else if (!m_builder.unitPrice() || *m_builder.unitPrice() <= 0)
        failure = "invalid_unit_price";
    if (!failure)
        return true;
    m_messages.showError(translated(failure));
    return false;
}

// False comes back only when the write failed and its message has been shown, which tells the
// caller to keep the typed line. A failed reload of the list does not turn a stored line into a
// failure, as sending it again would store it twice.
QCoro::Task<bool> IncomingInvoiceItemViewModel::addProductOrService()
{
    const auto draftId = m_invoices.incomingInvoiceDraftId();
    if (!draftId) {
        m_messages.showError(translated("invalid_invoice"));
        co_return true;
    }
    // Taken before the first wait, so that it is already tracking this object if the page is
    // destroyed while the request runs.
    QPointer<IncomingInvoiceItemViewModel> self(this);
    // Set before the branch, so both the new line and the update carry the draft's id and a unit
    // price without VAT.
    m_builder.setInvoiceId(draftId).setIsVatIncluded(false);
    const auto &reload = m_invoices.incomingListHooks().getIncomingInvoices;
    try {
        if (!m_updating) {
            co_await showOnFailure(
                self, m_messages,
                accepted(
                    withLoading(m_api.group<IncomingInvoiceApi>().createItem(m_builder.build()))));
            // The line is stored: a failed list reload is the reload's own failure.
            if (self && reload)
                co_await refreshAfterWrite(m_messages, reload());
        } else {
            // The form fills the same builder for both cases. It holds no id of a stored line, so
            // the id is added from the line being edited; without it the update would name no
            // line.
            api::InvoiceItemUpdateDtoBuilder update = toInvoiceItemUpdateDto(m_builder);
            update.setId(m_updating->id());
            co_await showOnFailure(
                self, m_messages,
                accepted(
                    withLoading(m_api.group<IncomingInvoiceApi>().updateItem(update.build()))));
            // Unlike after a new line, the reload is started but not awaited, so the method
            // returns while the list may still be loading.
            if (self && reload)
                runAction(m_messages, reload());
        }
    } catch (const ShownFailure &) {
        // Shown; the typed line stays in its sheet.
        co_return false;
    }
    co_return true;
}

// A line without an id has nothing to delete on the server, so the call ends without a message. If
// the request fails, the exception skips the list change and the line stays visible.
QCoro::Task<> IncomingInvoiceItemViewModel::deleteItem(std::optional<std::string> itemId)
{
    if (!itemId)
        co_return;
    QPointer<IncomingInvoiceItemViewModel> self(this);
    co_await showOnFailure(
        m_messages,
        accepted(withLoading(m_api.group<IncomingInvoiceApi>().deleteDraftInvoiceItem(*itemId))));
    if (!self)
        co_return;
    // The deleted line leaves the list at once; the draft's read after it only refreshes.
    if (auto kept = withoutRecord(m_items, itemId))
        setInvoiceItemList(std::move(*kept));
}

// The item form.

double IncomingInvoiceItemViewModel::lineTotal()
{
    const double total = calculateLineTotal(lineTotalInputOf(m_builder));
    // Only a price of the stock in another currency is converted: a typed price (a stock
    // without a purchase price) is in the invoice's currency already. The figure shown is the
    // rounded one the invoice carries.
    const auto currency = priceCurrencyId();
    if (m_builder.stockId() && currency && *currency != m_invoices.selectedInvoiceCurrencyId())
        return round2(total / invoiceRate());
    return total;
}

// The total in the price's own currency, which line() puts to the left of the rate in the total
// bar.
double IncomingInvoiceItemViewModel::itemCurrencyTotal()
{
    return calculateLineTotal(lineTotalInputOf(m_builder, false));
}

// The cast is there because the builder's getters are not const while this method is. The result
// is empty for a line that was typed by hand, and openStockPricePicker() relies on that.
std::optional<api::StockDto> IncomingInvoiceItemViewModel::lineStock() const
{
    return stockOfLine(m_stocks.stockList(),
                       const_cast<api::InvoiceItemCreateDtoBuilder &>(m_builder).stockId());
}

// Looks for the price by the id kept in the line, with the loaded purchase prices and the stock
// itself as sources. A line that lost its price id in renameItem() has to come out without a price
// here, so that its amount is taken to be in the invoice's currency.
std::optional<api::StockPriceDto> IncomingInvoiceItemViewModel::selectedPrice() const
{
    return priceOfLine(const_cast<api::InvoiceItemCreateDtoBuilder &>(m_builder).stockPriceId(),
                       m_quickPrices.purchaseStockPriceList(), lineStock());
}

std::optional<std::int64_t> IncomingInvoiceItemViewModel::priceCurrencyId() const
{
    const auto price = selectedPrice();
    return price ? price->currencyId() : std::nullopt;
}

// The rate field appears only for a price whose currency is known and differs both from the
// invoice's and from the fixed id above. setRateText() uses the same test, so a hidden field
// cannot change the rate.
bool IncomingInvoiceItemViewModel::showsRate() const
{
    const auto currency = priceCurrencyId();
    return currency && currency != m_invoices.selectedInvoiceCurrencyId()
        && *currency != incomingTryCurrencyId;
}

// No selected invoice and an invoice without a rate both give 1, so the callers can divide without
// checking.
double IncomingInvoiceItemViewModel::invoiceRate() const
{
    const auto &invoice = m_invoices.selectedInvoice();
    const double rate = invoice ? invoice->currencyExchangeRate().value_or(1) : 1;
    // A stored rate of 0 would divide the line into nothing shown.
    return rate > 0 ? rate : 1;
}

// The amount with VAT before any discount. It is the base on which a discount typed as an amount
// is turned into a fraction and back: a price of 100, a quantity of 2 and VAT of 0.20 give 240.
double IncomingInvoiceItemViewModel::lineGross()
{
    const double price = m_builder.unitPrice().value_or(0);
    const double quantity = m_builder.quantity().value_or(1);
    const double vat = m_builder.vatPercent().value_or(1);
    return round2(price * quantity * (1 + vat));
}

// Collects everything the line form shows in one map, rebuilt from the builder and the stores at
// each call. The keys are the names the page reads, so renaming one here breaks the page without a
// compile error.
QVariantMap IncomingInvoiceItemViewModel::line()
{
    QString unit;
    for (const auto &entry : m_definitions.measureUnits())
        if (m_builder.measureUnitId() && entry.id() == m_builder.measureUnitId()) {
            unit = incomingInvoiceItemTextOr(entry.name());
            break;
        }
    QString vat;
    // The rates are compared exactly, which works for a rate stored by chooseVat() because it is
    // the list's own number. A rate that is not in the list leaves the name empty, while vatRate
    // still shows its figure.
    for (const auto &entry : m_definitions.vatPercents())
        if (m_builder.vatPercent() && entry.rate() == m_builder.vatPercent()) {
            vat = incomingInvoiceItemTextOr(entry.name());
            break;
        }
    const auto currency = m_definitions.currencyById(m_invoices.selectedInvoiceCurrencyId());
    const double total = lineTotal();
    const QString totalText = formatAmount(total);
    const QString symbol
        = currency ? currencySign(incomingInvoiceItemTextOr(currency->symbol())) : QString();
    const bool hasStock = m_builder.stockId().has_value();
    const bool hasPrice = selectedPrice().has_value();
    const auto priceCurrency = m_definitions.currencyById(priceCurrencyId());
    // With a price the symbol is that of the price's currency, and it stays empty if that currency
    // is unknown; the invoice's symbol is used only when there is no price.
    const QString priceSymbol = hasPrice
        ? (priceCurrency ? currencySign(incomingInvoiceItemTextOr(priceCurrency->symbol()))
                         : QString())
        : symbol;
    QString totalBar = totalText + u' ' + symbol;
    // For a price in another currency the bar spells out the conversion: the total in the price's
    // currency, the factor, then the invoice total. The factor is the line's rate over the
    // invoice's, so 40 against 2 is shown as 20.
    if (hasStock && hasPrice && priceCurrencyId() != m_invoices.selectedInvoiceCurrencyId())
        totalBar = formatAmount(itemCurrencyTotal()) + u' '
            + (priceCurrency ? currencySign(incomingInvoiceItemTextOr(priceCurrency->symbol()))
                             : QString())
            + QStringLiteral(" x ")
            + rateText(m_builder.currencyExchangeRate().value_or(1) / invoiceRate())
            + QStringLiteral(" => ") + totalBar;
    int specialCount = 0;
    // The count uses the same filter as specialPriceRows() and pickSpecialPrice(): entries whose
    // item belongs to the line's stock. A line without a stock counts 0, even if the list still
    // holds entries.
    for (const auto &entry : m_stocks.stockPriceDefinitionList())
        if (hasStock && entry.item() && entry.item()->stockId() == m_builder.stockId())
            ++specialCount;
    const double discount = m_builder.discountPercent().value_or(0);
    const double otv = m_builder.otvPercent().value_or(0);
    // Missing numbers are given as empty texts, so the page can show a blank field instead of a 0.
    // A missing price currency becomes -1 in rateCurrencyId.
    return {
        {"name", incomingInvoiceItemTextOr(m_builder.name())},
        {"code", incomingInvoiceItemTextOr(m_builder.code())},
        {"unit", unit},
        {"quantity", m_builder.quantity() ? formatNumberTr(*m_builder.quantity(), 5) : QString()},
        {"vat", vat},
        {"vatRate", formatVatPercent(m_builder.vatPercent().value_or(0))},
        {"unitPrice", m_builder.unitPrice() ? formatQuantityTr(*m_builder.unitPrice()) : QString()},
        {"totalText", totalText},
        {"totalBar", totalBar},
        {"hasStock", hasStock},
        {"priceSymbol", priceSymbol},
        {"showsRate", showsRate()},
        {"rate",
         m_builder.currencyExchangeRate() ? rateText(*m_builder.currencyExchangeRate())
                                          : QString()},
        {"rateCurrencyId", QVariant::fromValue(priceCurrencyId().value_or(-1))},
        {"specialPricesCount", specialCount},
        {"specialPricesText",
         translated("special_prices") + QStringLiteral(" (") + QString::number(specialCount)
             + u')'},
        {"amountInWords",
         currency ? amountInWordsTr(total, incomingInvoiceItemTextOr(currency->symbolName()),
                                    incomingInvoiceItemTextOr(currency->symbolNameDecimal()))
                  : QString()},
        {"hasTaxes", discount > 0 || otv > 0},
        {"discountLine",
         discount > 0 ? QStringLiteral("* ") + translated("product_and_services_discount")
                 + QStringLiteral(" - %") + formatRatePercent(discount)
                      : QString()},
        {"otvLine",
         otv > 0 ? QStringLiteral("*  ") + otvTaxCodeLabel(m_builder.otvTaxCode()) + u' '
                 + translated("product_and_services_otv") + QStringLiteral(" - %")
                 + formatRatePercent(otv)
                 : QString()},
        {"discount", lineDiscountText()},
        {"otvRate", otvRateText()},
        {"otvCode", otvCodeText()},
    };
}

// The cards carry the currency's code, whereas line() uses its sign. Until the currency is known
// the code is empty, and the cards are announced again when the selected invoice changes.
QVariantList IncomingInvoiceItemViewModel::itemCards() const
{
    const auto currency = m_definitions.currencyById(m_invoices.selectedInvoiceCurrencyId());
    const QString symbol = currency ? incomingInvoiceItemTextOr(currency->code()) : QString();
    QVariantList cards;
    for (const auto &item : m_items)
        cards.append(incomingInvoiceItemRow(item, symbol, m_definitions.measureUnits()));
    return cards;
}

QVariantMap IncomingInvoiceItemViewModel::totals() const
{
    // One preference folds every totals panel, the outgoing one too, so both read it alike.
    return {
        {"rows", incomingInvoiceTotalsRows(m_invoices.selectedInvoice())},
        {"collapsed", m_settings.collapseInvoiceDetails()},
    };
}

// The texts keep the order of the store's units, because chooseUnit() takes a position in this
// list.
QVariantList IncomingInvoiceItemViewModel::unitTexts() const
{
    QVariantList texts;
    for (const auto &unit : m_definitions.measureUnits())
        texts.append(incomingInvoiceItemTextOr(unit.name()));
    return texts;
}

QVariantList IncomingInvoiceItemViewModel::vatTexts() const
{
    QVariantList texts;
    for (const auto &vat : m_definitions.vatPercents())
        texts.append(incomingInvoiceItemTextOr(vat.name()));
    return texts;
}

// The early return matters: a field that writes back its unchanged text would otherwise cut the
// line loose from its stock. The price id and the rate go with the stock, and the unit price stays
// as a typed one.
void IncomingInvoiceItemViewModel::renameItem(const QString &name)
{
    const std::string text = name.toStdString();
    if (m_builder.name() == text)
        return;
    // The line is no longer tied to a stock.
    m_builder.setName(text)
        .setStockId(std::nullopt)
        .setStockPriceId(std::nullopt)
        .setCurrencyExchangeRate(std::nullopt);
    // Balances and special prices belong to the stock that was just dropped, so they go with it,
    // and the unit may be chosen freely again.
    m_stocks.setStockBalanceList({});
    m_stocks.setStockPriceDefinitionList({});
    setCanChangeMesaurementUnit(true);
    edited();
}

void IncomingInvoiceItemViewModel::setCodeText(const QString &code)
{
    m_builder.setCode(code.toStdString());
}

// An index outside the list, such as -1 for no choice, changes nothing. It is read against the
// units as they are now, which must still be the ones unitTexts() listed.
void IncomingInvoiceItemViewModel::chooseUnit(int index)
{
    const auto &units = m_definitions.measureUnits();
    if (index < 0 || index >= int(units.size()))
        return;
    m_builder.setMeasureUnitId(units[size_t(index)].id());
    edited();
}

// The index follows the order of vatTexts(). What is stored is the rate itself, not the entry, so
// line() has to find the name again by that rate.
void IncomingInvoiceItemViewModel::chooseVat(int index)
{
    const auto &rates = m_definitions.vatPercents();
    if (index < 0 || index >= int(rates.size()))
        return;
    m_builder.setVatPercent(rates[size_t(index)].rate());
    edited();
}

void IncomingInvoiceItemViewModel::setQuantityText(const QString &text)
{
    m_builder.setQuantity(parseAmount(text));
    edited();
}

// A missing quantity counts as 0, so the first step gives 1.
void IncomingInvoiceItemViewModel::increaseQuantity()
{
    m_builder.setQuantity(m_builder.quantity().value_or(0) + 1);
    edited();
}

// The quantity stays above 0, as validation demands: 3 becomes 2 and 1.5 becomes 0.5, while 1
// would reach 0 and is set back to 1.
void IncomingInvoiceItemViewModel::decreaseQuantity()
{
    const double less = m_builder.quantity().value_or(0) - 1;
    m_builder.setQuantity(less > 0 ? less : 1);
    edited();
}

// An empty field means no price rather than 0, so the form shows it blank and validation refuses
// the line.
void IncomingInvoiceItemViewModel::setUnitPriceText(const QString &text)
{
    m_builder.setUnitPrice(text.isEmpty() ? std::nullopt
                                          : std::optional<double>(parseAmount(text)));
    edited();
}

// Treats the typed price as one that includes VAT and takes it out: 120 at a rate of 0.20 becomes
// 120 / 1.20 = 100. Each call divides again, so it must run once per typed price.
void IncomingInvoiceItemViewModel::removeVatFromUnitPrice()
{
    m_builder.setIsVatIncluded(false);
    const auto quantity = m_builder.quantity();
    const auto price = m_builder.unitPrice();
    const auto vat = m_builder.vatPercent();
    m_builder.setUnitPrice(quantity && price && vat && *quantity != 0 ? *price / (1 + *vat) : 0);
    edited();
}

// The inverse of setDiscountText(). In amount mode a discount of 0.10 on a gross of 240 reads 24;
// in percent mode a missing discount gives an empty text.
QString IncomingInvoiceItemViewModel::lineDiscountText()
{
    const double discount = m_builder.discountPercent().value_or(0);
    if (m_discountOnPercent)
        return m_builder.discountPercent() ? formatRatePercent(discount) : QString();
    return formatAmount(lineGross() * discount);
}

QString IncomingInvoiceItemViewModel::otvRateText()
{
    return m_builder.otvPercent() ? formatRatePercent(*m_builder.otvPercent(), true) : QString();
}

QString IncomingInvoiceItemViewModel::otvCodeText()
{
    return otvTaxCodeLabel(m_builder.otvTaxCode());
}

// Fills the discount field from the stored discount. The field keeps its own text after that, so
// it shows what was typed and not a figure recomputed from the fraction.
void IncomingInvoiceItemViewModel::startPricing()
{
    setDiscountFieldText(lineDiscountText());
}

void IncomingInvoiceItemViewModel::setDiscountFieldText(const QString &text)
{
    if (text == m_discountText)
        return;
    m_discountText = text;
    emit discountTextChanged();
}

// Stores the discount as a fraction in either mode: 10 typed as a percent gives 0.10, and 24 typed
// as an amount on a gross of 240 gives 0.10 too. An empty field counts as 0.
void IncomingInvoiceItemViewModel::setDiscountText(const QString &text)
{
    setDiscountFieldText(text);
    const double typed = text.isEmpty() ? 0 : parseAmount(text);
    if (m_discountOnPercent) {
        m_builder.setDiscountPercent(typed / 100);
    } else {
        // Against a gross of 0 the amount has no rate: the discount stays as it was.
        const double gross = lineGross();
        if (gross == 0)
            return;
        m_builder.setDiscountPercent(typed / gross);
    }
    edited();
}

void IncomingInvoiceItemViewModel::toggleDiscountMode()
{
    // The field of the other mode starts empty.
    setDiscountFieldText(QString());
    setCalculateDiscountOnPercent(!m_discountOnPercent);
}

QVariantList IncomingInvoiceItemViewModel::otvCodeTexts() const
{
    QVariantList texts;
    for (const auto code : otvCodes)
        texts.append(otvTaxCodeLabel(code));
    return texts;
}

// The index follows otvCodes, the same array otvCodeTexts() lists, so the order of that array
// binds both methods.
void IncomingInvoiceItemViewModel::pickOtvCode(int index)
{
    if (index < 0 || index >= int(std::size(otvCodes)))
        return;
    m_builder.setOtvTaxCode(otvCodes[index]);
    edited();
}

void IncomingInvoiceItemViewModel::clearOtvCode()
{
    m_builder.setOtvTaxCode(std::nullopt);
    edited();
}

// The field holds a percent and the builder a fraction, so 25 is stored as 0.25. An empty text
// stores 0, which differs from clearOtvRate(): that one leaves no rate at all.
void IncomingInvoiceItemViewModel::setOtvRateText(const QString &text)
{
    m_builder.setOtvPercent((text.isEmpty() ? 0 : parseAmount(text)) / 100);
    edited();
}

void IncomingInvoiceItemViewModel::clearOtvRate()
{
    m_builder.setOtvPercent(std::nullopt);
    edited();
}

void IncomingInvoiceItemViewModel::toggleDetails()
{
    m_settings.toggleCollapseInvoiceDetails();
}

// The stock of the line.

void IncomingInvoiceItemViewModel::setDraftActId(std::function<std::optional<std::string>()> actId)
{
    m_draftActId = std::move(actId);
}

// Loads the stock's balances and special prices first and replaces the line only after both have
// arrived. A failed load leaves as an exception, so the line typed before stays untouched. The
// stock is taken by value because it is needed again after the waits.
QCoro::Task<> IncomingInvoiceItemViewModel::selectStock(api::StockDto stock)
{
    QPointer<IncomingInvoiceItemViewModel> self(this);
    const auto actId = m_draftActId ? m_draftActId() : std::nullopt;
    co_await showOnFailure(self, m_messages,
                           withLoading(m_stocks.getSelectedStockBalances(stock.id())));
    if (!self)
        co_return;
    co_await showOnFailure(self, m_messages,
                           withLoading(m_stocks.getStockPriceDefinitionList(actId, stock.id())));
    if (!self)
        co_return;

    const auto purchaseType = m_stocks.purchaseStockPriceType();
    const std::optional<api::StockPriceDto> price
        = defaultPriceOfType(stock, purchaseType ? purchaseType->id() : std::nullopt);
    api::InvoiceItemCreateDtoBuilder line = newInvoiceItemFromStock(stock, price);
    // The special prices must be loaded by now, as this step reads them to fill the new line.
    takeOnlySpecialPrice(line, m_stocks.stockPriceDefinitionList());
    line.setQuantity(1.0);
    // The new line has to be in place before applyPriceCurrencyRate(), which writes the rate to
    // m_builder; the other way round the rate would be lost with the old line.
    m_builder = std::move(line);
    setCanChangeMesaurementUnit(false);
    applyPriceCurrencyRate(price);
    edited();
}

// Looks up the selling rate of the price's currency, under the same conditions as showsRate(). If
// no rate is needed or none is listed, the line's rate is emptied, so the rate of an earlier price
// does not linger.
void IncomingInvoiceItemViewModel::applyPriceCurrencyRate(
    const std::optional<api::StockPriceDto> &price)
{
    std::optional<double> selling;
    if (price && price->currencyId()
        && price->currencyId() != m_invoices.selectedInvoiceCurrencyId()
        && *price->currencyId() != incomingTryCurrencyId)
        for (const auto &rate : m_definitions.currencyRates())
            if (rate.currencyId() == price->currencyId()) {
                selling = rate.forexSelling();
                break;
            }
    // The line keeps the rate as its four-decimal field shows it.
    m_builder.setCurrencyExchangeRate(selling ? std::optional(parseAmount(rateText(*selling)))
                                              : std::nullopt);
    edited();
}

// A price brings its own unit and currency, so both are taken over with it. Only the price, its
// id, the unit and the rate change; quantity, VAT and discount stay.
void IncomingInvoiceItemViewModel::applyStockPrice(const api::StockPriceDto &price)
{
    m_builder.setStockPriceId(price.id())
        .setUnitPrice(price.unitPrice())
        .setCurrencyExchangeRate(std::nullopt)
        .setMeasureUnitId(price.measureUnitId());
    applyPriceCurrencyRate(price);
}

// A special price that is missing or 0 means that only its discount counts, and the unit price
// then comes from the stock price behind it. An entry of 0 with a stock price of 50 gives 50, and
// an entry of 19.999 gives 20.00.
void IncomingInvoiceItemViewModel::applySpecialPrice(const api::StockPriceListItemDto &entry)
{
    const auto stockPrice = entry.stockPrice();
    const double price = entry.price().value_or(0) == 0
        ? (stockPrice ? stockPrice->unitPrice().value_or(0) : 0)
        : round2(*entry.price());
    m_builder.setStockPriceId(entry.stockPriceId())
        .setDiscountPercent(entry.discountPercent())
        .setUnitPrice(price);
    edited();
}

// The sheet keeps the callback after this method returns, so it holds a QPointer and a choice made
// after the page is gone does nothing.
void IncomingInvoiceItemViewModel::pickStock()
{
    QPointer<IncomingInvoiceItemViewModel> self(this);
    runAction(m_messages,
              m_quickStocks.showQuickStockSheet(
                  [self](api::StockDto stock) {
                      if (self)
                          runAction(self->m_messages, self->selectStock(std::move(stock)));
                  },
                  false));
}

// Works only for a line tied to a known stock. The search text is emptied first, so that an
// earlier search does not narrow this stock's prices.
void IncomingInvoiceItemViewModel::openStockPricePicker()
{
    const auto stock = lineStock();
    if (!stock)
        return;
    m_quickPrices.setSearchText(QString());
    QPointer<IncomingInvoiceItemViewModel> self(this);
    runAction(m_messages,
              withLoading(m_quickPrices.showSheetForStock(
                  *stock,
                  [self](api::StockPriceDto price) {
                      if (self)
                          self->applyStockPrice(price);
                  },
                  false)));
}

// The sheet gets this object as its line, so it can read specialPriceRows() and call
// pickSpecialPrice() on it directly.
void IncomingInvoiceItemViewModel::openSpecialPrices()
{
    m_modals.showSheet(invoicesQmlUrl(InvoicesQml::PriceDefinitionSheet),
                       {{QStringLiteral("line"), QVariant::fromValue<QObject *>(this)}});
}

// The list may hold prices of other stocks, so only entries of the line's stock are handed on.
// Their order counts, because a pick comes back as a position.
QVariantList IncomingInvoiceItemViewModel::specialPriceRows() const
{
    const auto stockId = const_cast<api::InvoiceItemCreateDtoBuilder &>(m_builder).stockId();
    QList<api::SearchPriceListResultDto> ofStock;
    for (const auto &entry : m_stocks.stockPriceDefinitionList())
        if (stockId && entry.item() && entry.item()->stockId() == stockId)
            ofStock.append(entry);
    return brantel::specialPriceRows(ofStock);
}

// Filters again exactly as specialPriceRows() does, so the index names the row the user saw; a
// change to one filter has to be made in both. The entries are copied, so the chosen one stays
// valid after the sheet is closed.
void IncomingInvoiceItemViewModel::pickSpecialPrice(int index)
{
    QList<api::StockPriceListItemDto> items;
    for (const auto &entry : m_stocks.stockPriceDefinitionList())
        if (m_builder.stockId() && entry.item() && entry.item()->stockId() == m_builder.stockId())
            items.append(*entry.item());
    if (index < 0 || index >= items.size())
        return;
    m_modals.closeTop();
    applySpecialPrice(items.at(index));
}

// A blank text removes the rate, after which line() reckons with 1 for the factor in its total
// bar.
void IncomingInvoiceItemViewModel::setRateText(const QString &text)
{
    // Only the shown field speaks for the line's rate.
    if (!showsRate())
        return;
    m_builder.setCurrencyExchangeRate(
        text.trimmed().isEmpty() ? std::nullopt : std::optional<double>(parseAmount(text)));
    edited();
}

QVariantList IncomingInvoiceItemViewModel::currencyRates() const
{
    return m_definitions.currencyRateRows();
}

// The picked rate takes the same way through the four-decimal text as one found by
// applyPriceCurrencyRate(), so both give the line the same number. An empty choice leaves the rate
// as it was.
void IncomingInvoiceItemViewModel::pickCurrencyRate(const QVariant &forexSelling)
{
    if (!forexSelling.isValid() || forexSelling.isNull())
        return;
    m_builder.setCurrencyExchangeRate(parseAmount(rateText(forexSelling.toDouble())));
    edited();
}

QString IncomingInvoiceItemViewModel::toString() const
{
    QStringList items;
    for (const auto &item : m_items)
        items << QString::fromStdString(item.toString());
    return storeTextForm({
        {"invoiceItemBuilder", QStringLiteral("InvoiceItemCreateDtoBuilder")},
        {"invoiceItemList", u'[' + items.join(QStringLiteral(", ")) + u']'},
        {"invoiceItemUpdateDto", recordTextForm(m_updating)},
        {"canChangeMesaurementUnit", textFormOf(m_canChangeUnit)},
        {"calculateDiscountOnPercent", textFormOf(m_discountOnPercent)},
    });
}

} // namespace brantel
