/*
 * Edits one despatch line at a time in a sheet and keeps the list of the draft's saved lines;
 * m_which picks the draft id, the API group and the defaults. Input goes into m_builder, from
 * which calculateTotalPrice works out the total, while the field texts are held beside it.
 * Whatever replaces the builder (a blank line, a picked stock, a saved line) must run
 * fillStockFields and fillPriceFields after it, or form and texts show the former line. submit
 * writes the form into the builder, saves, closes the sheet and reads the list again.
 */
#include "features/despatch/form/OutgoingDespatchItemViewModel.h"

#include "api/records/despatch/ApiResultListOfDespatchItemDto.h"
#include "api/rest/DespatchQueryApi.h"
#include "api/rest/IncomingDespatchApi.h"
#include "api/rest/OutgoingDespatchApi.h"
#include "features/definitions/DefinitionStore.h"
#include "features/despatch/DespatchFeature.h"
#include "features/despatch/DespatchPageRows.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/AmountInWords.h"
#include "ui_kit/format/LineTotal.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <cmath>
#include <utility>
#include <vector>

namespace brantel {

namespace {

const AmountFormat unitPriceFormat {.decimalDigits = 4};

QString outgoingDespatchItemText(const std::optional<std::string> &value)
{
    return QString::fromStdString(value.value_or(std::string()));
}

// The fields every line record shares, and whether its price includes VAT.
template<typename Target, typename Source> void copyItemFields(Target &to, Source &from)
{
    // Works for any two records with these getters and chained setters. It serves both the opening
    // of a saved line and its update, so a field left out here is lost on the way.
    to.setDespatchId(from.despatchId())
        .setStockId(from.stockId())
        .setStockPriceId(from.stockPriceId())
        .setName(from.name())
        .setMeasureUnitId(from.measureUnitId())
        .setWarehouseId(from.warehouseId())
        .setQuantity(from.quantity())
        .setUnitPrice(from.unitPrice())
        .setVatPercent(from.vatPercent())
        .setDiscountPercent(from.discountPercent())
        .setOtvPercent(from.otvPercent())
        .setTevkifatRatio(from.tevkifatRatio())
        .setTevkifatCode(from.tevkifatCode())
        .setOtvTaxCode(from.otvTaxCode())
        .setCode(from.code())
        .setVatExemptCode(from.vatExemptCode())
        .setOtvExemptCode(from.otvExemptCode())
        .setIsVatIncluded(from.isVatIncluded());
}

} // namespace

// Only the id and the measure unit are taken from the price, not its amount: the line starts with
// quantity 1 and unit price 0 even when a price is given.
api::DespatchItemCreateDtoBuilder
newDespatchItemFromStock(const api::StockDto &stock, const std::optional<api::StockPriceDto> &price)
{
    api::DespatchItemCreateDtoBuilder item;
    item.setStockId(stock.id())
        .setStockPriceId(price ? price->id() : std::nullopt)
        .setName(stock.name())
        .setMeasureUnitId(price ? price->measureUnitId() : std::nullopt)
        .setQuantity(1.0)
        .setUnitPrice(0.0)
        .setVatPercent(stock.vatPercent())
        .setOtvPercent(stock.otvPercent())
        .setCode(stock.code())
        .setIsVatIncluded(false);
    return item;
}

// A saved line is edited as a create record, so new and saved lines share the one m_builder; the
// line's own id stays behind in m_selected.
api::DespatchItemCreateDtoBuilder toDespatchItemCreateBuilder(const api::DespatchItemDto &item)
{
    api::DespatchItemCreateDtoBuilder copy;
    copyItemFields(copy, item);
    return copy;
}

api::DespatchItemUpdateDtoBuilder
toDespatchItemUpdateBuilder(api::DespatchItemCreateDtoBuilder &item)
{
    api::DespatchItemUpdateDtoBuilder update;
    copyItemFields(update, item);
    return update;
}

OutgoingDespatchItemViewModel::OutgoingDespatchItemViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
    DespatchStore &despatches, DefinitionStore &definitions, StockStore &stocks,
    QuickStockViewModel &quickStocks, QuickStockPriceViewModel &stockPrices, DespatchDraft which,
    QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_despatches(despatches)
    , m_definitions(definitions)
    , m_stocks(stocks)
    , m_quickStocks(quickStocks)
    , m_stockPrices(stockPrices)
    , m_which(which)
{
    // Loading the form can change its name too. The builder already holds that name by then, so
    // onNameEdited returns early and the stock stays tied.
    connect(&m_form, &forms::DespatchItemForm::nameChanged, this,
            &OutgoingDespatchItemViewModel::onNameEdited);
}

// The form's fields are written over first, so the caller gets what was typed; reading the builder
// this way changes it.
api::DespatchItemCreateDtoBuilder &OutgoingDespatchItemViewModel::despatchItemBuilder()
{
    m_form.writeTo(m_builder);
    return m_builder;
}

void OutgoingDespatchItemViewModel::onNameEdited()
{
    // A name typed over the stock's unties the line from it.
    const QString name = m_form.name();
    // An emptied field is passed over: the stock stays tied until a different name is typed.
    if (name.isEmpty() || name == outgoingDespatchItemText(m_builder.name()))
        return;
    m_builder.setName(name.toStdString()).setStockId(std::nullopt).setStockPriceId(std::nullopt);
    // Only the first differing keystroke finds a stock to drop, so the signal is not repeated for
    // the letters after it.
    if (m_stock) {
        m_stock.reset();
        emit selectionChanged();
    }
}

void OutgoingDespatchItemViewModel::initStore()
{
    m_builder = api::DespatchItemCreateDtoBuilder();
    // Noted before the resets below, which would otherwise hide that there was a selection to
    // announce.
    const bool selected = m_selected || m_stock || m_price;
    m_selected.reset();
    m_stock.reset();
    m_price.reset();
    m_form.load(m_builder);
    m_form.markClean();
    m_unitPriceText.clear();
    m_totalText.clear();
    m_totalPriceText.clear();
    m_total = 0;
    applyItemDefaults();
    // Both follow the defaults because they rebuild form and texts from the builder: a blank
    // outgoing line shows quantity 1 and price 0, a blank incoming one leaves both fields empty.
    fillStockFields();
    fillPriceFields();
    if (selected)
        emit selectionChanged();
    emit lineChanged();
}

void OutgoingDespatchItemViewModel::applyItemDefaults()
{
    if (m_which == DespatchDraft::Incoming) {
        // A new incoming line starts with the fixed 20 % VAT only: its unit, quantity and price
        // are what the user types.
        m_builder.setVatPercent(0.2);
        emit lineChanged();
        return;
    }
    // Rates are fractions, 0.2 for 20 %. The outgoing line takes this rate and the unit "Adet"
    // only when the loaded definitions hold them; with the lists still empty it gets no VAT and no
    // unit, which is why initStores has to finish first.
    std::optional<double> vat;
    for (const auto &rate : m_definitions.vatPercents())
        if (rate.rate() == 0.2) {
            vat = rate.rate();
            break;
        }
    std::optional<std::string> unit;
    for (const auto &each : m_definitions.measureUnits())
        if (each.name() == "Adet") {
            unit = each.id();
            break;
        }
    m_builder.setVatPercent(vat).setMeasureUnitId(unit).setQuantity(1.0).setUnitPrice(0.0);
    m_unitPriceText = formatAmount(0.0, unitPriceFormat);
    m_vatRemoved = false;
    emit lineChanged();
}

QCoro::Task<> OutgoingDespatchItemViewModel::initStores()
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_definitions.getVATPercents());
    loads.push_back(m_definitions.getMeasureUnits());
    loads.push_back(m_stocks.getStockPriceTypeList());
    co_await awaitAll(std::move(loads));
}

QCoro::Task<> OutgoingDespatchItemViewModel::getDespatchItemList()
{
    // A copy of the id, so both reads below ask for the same draft even if the store turns to
    // another during the wait. Before the header is saved there is no draft, and the rows shown
    // stay as they are.
    const auto draftId = currentDraftId();
    if (!draftId)
        co_return;
    QPointer<OutgoingDespatchItemViewModel> self(this);
    const auto answer
        = co_await withLoading(m_api.group<DespatchQueryApi>().despatchItems(*draftId));
    if (!self)
        co_return;
    // An answer without data shows an empty list rather than keeping the old rows.
    QList<api::DespatchItemDto> items;
    if (answer.data && answer.data->data())
        for (const auto &each : *answer.data->data())
            items.append(each);
    showItems(std::move(items));
    co_await m_despatches.getDespatchById(draftId);
}

void OutgoingDespatchItemViewModel::forgetCompanyData()
{
    // A save still under way belongs to the company being left and must not hold up the next
    // one's.
    m_saving.reopen();
    m_builder = api::DespatchItemCreateDtoBuilder();
    m_selected.reset();
    m_stock.reset();
    m_price.reset();
    m_quantityText.clear();
    m_unitPriceText.clear();
    m_vatRemoved = false;
    m_unitName.clear();
    m_vatName.clear();
    m_totalText.clear();
    m_totalPriceText.clear();
    m_total = 0;
    showItems({});
    emit selectionChanged();
    emit lineChanged();
}

// m_items and the rows are replaced together and in the same order, since editItem uses a row's
// index to find its record in m_items.
void OutgoingDespatchItemViewModel::showItems(QList<api::DespatchItemDto> items)
{
    m_items = std::move(items);
    QVariantList rows;
    for (const auto &item : m_items)
        rows.append(despatchItemRow(item, m_definitions.measureUnits()));
    m_rows.showRows(rows);
    emit despatchItemListChanged();
}

void OutgoingDespatchItemViewModel::reload()
{
    runAction(m_messages, getDespatchItemList());
}

// Reads the builder alone, never the field texts, so a setter has to write the builder before it
// calls this. A missing VAT flag counts as not included and a missing tevkifat ratio as 0. It
// emits lineChanged itself, last, when both total texts are ready.
void OutgoingDespatchItemViewModel::calculateTotalPrice()
{
    LineTotalInput line;
    line.quantity = m_builder.quantity();
    line.unitPrice = m_builder.unitPrice();
    line.discountPercent = m_builder.discountPercent();
    line.otvPercent = m_builder.otvPercent();
    line.vatPercent = m_builder.vatPercent();
    line.isVatIncluded = m_builder.isVatIncluded().value_or(false);
    if (m_builder.vatExemptCode())
        line.vatExemptCode = QString::fromStdString(*m_builder.vatExemptCode());
    line.tevkifatRatio = m_builder.tevkifatRatio().value_or(0);
    m_total = calculateLineTotal(line);
    m_totalPriceText = amountInWordsTr(m_total);
    m_totalText = formatAmount(m_total);
    emit lineChanged();
}

void OutgoingDespatchItemViewModel::onTotalPriceChanged()
{
    // The VAT comes out of the unit price: 120 at 20 % is 100, whatever the line's flag was.
    const auto quantity = m_builder.quantity();
    const auto unitPrice = m_builder.unitPrice();
    const auto vat = m_builder.vatPercent();
    // The quantity only decides whether there is a price to work on; it is not part of the
    // division. Each run divides again, 120 to 100 and then to 83.33 at 20 %, so m_vatRemoved is
    // set below to mark the price as done.
    const double net
        = !quantity || !unitPrice || !vat || *quantity == 0 ? 0.0 : *unitPrice / (1 + *vat);
    m_builder.setUnitPrice(net);
    m_unitPriceText = formatQuantityTr(net);
    m_vatRemoved = true;
    calculateTotalPrice();
}

void OutgoingDespatchItemViewModel::removeVat()
{
    if (!canRemoveVat())
        return;
    // Cleared before the price is changed, because onTotalPriceChanged ends by working out the
    // total: with the flag still set, the net price would be counted as one that includes VAT.
    m_builder.setIsVatIncluded(false);
    onTotalPriceChanged();
}

void OutgoingDespatchItemViewModel::onStockSelect(const api::StockDto &stock)
{
    m_stock = stock;
    // Needs m_stock, set just above. The builder is then replaced whole, so a quantity or discount
    // entered earlier is dropped, while m_selected is left alone and a saved line stays the one
    // being edited.
    m_price = pickDefaultStockPrice();
    m_builder = newDespatchItemFromStock(stock, m_price);
    fillStockFields();
    fillPriceFields();
    emit selectionChanged();
    calculateTotalPrice();
}

// Among the stock's sale prices the one marked default wins, else the first in the list. With a
// default purchase price, sale A and default sale B the answer is B; were B not marked, it would
// be A. No sale price gives none.
std::optional<api::StockPriceDto> OutgoingDespatchItemViewModel::pickDefaultStockPrice() const
{
    if (!m_stock || !m_stock->prices())
        return std::nullopt;
    const auto sale = m_stocks.saleStockPriceType();
    // Without a known sale type this is empty, and only prices that have no type themselves match
    // below.
    const std::optional<std::string> saleId = sale ? sale->id() : std::nullopt;
    std::optional<api::StockPriceDto> first;
    for (const auto &price : *m_stock->prices()) {
        if (price.stockPriceTypeId() != saleId)
            continue;
        if (price.isDefault().value_or(false))
            return price;
        if (!first)
            first = price;
    }
    return first;
}

void OutgoingDespatchItemViewModel::onStockPriceSelected(const api::StockPriceDto &price)
{
    m_price = price;
    std::optional<std::string> unitId;
    m_unitName.clear();
    // A unit missing from the definitions leaves both the id and the name empty, so the line never
    // keeps the unit of the price picked before.
    for (const auto &unit : m_definitions.measureUnits())
        if (unit.id() == price.measureUnitId()) {
            unitId = unit.id();
            m_unitName = outgoingDespatchItemText(unit.name());
            break;
        }
    m_builder.setStockPriceId(price.id()).setMeasureUnitId(unitId);
    // The incoming form shows the price's amount; the line's unit price follows the field.
    if (m_which == DespatchDraft::Incoming) {
        m_unitPriceText = price.unitPrice() ? formatQuantityTr(*price.unitPrice()) : QString();
        // The newly picked price has had no VAT taken out yet.
        m_vatRemoved = false;
    }
    calculateTotalPrice();
}

void OutgoingDespatchItemViewModel::pickStock()
{
    QPointer<OutgoingDespatchItemViewModel> self(this);
    // The sheet may answer after this view model is gone, so the callback holds a guarded pointer
    // and not a bare this.
    runAction(m_messages, m_quickStocks.showQuickStockSheet([self](api::StockDto stock) {
        if (self)
            self->onStockSelect(stock);
    }));
}

QCoro::Task<> OutgoingDespatchItemViewModel::showStockPriceListScreen()
{
    QuickStockPriceViewModel &prices = m_stockPrices;
    std::optional<api::StockDto> stock;
    // Looked up by the line's stock id, not taken from m_stock; when the store's list does not
    // hold it, the sheet is opened without a stock.
    for (const auto &each : m_stocks.stockList())
        if (each.id() == m_builder.stockId()) {
            stock = each;
            break;
        }
    // A search left from an earlier opening would otherwise still narrow the prices.
    prices.setSearchText(QString());
    QPointer<OutgoingDespatchItemViewModel> self(this);
    // A named callback: a closure made inside the awaited call would be destroyed twice.
    QuickStockPriceViewModel::OnSelect onSelect = [self](api::StockPriceDto price) {
        if (self)
            self->onStockPriceSelected(price);
    };
    co_await prices.showSheetForStock(std::move(stock), std::move(onSelect), true);
}

void OutgoingDespatchItemViewModel::pickStockPrice()
{
    runAction(m_messages, showStockPriceListScreen());
}

// The line is taken by value because it is read again after the wait, when a reload may have
// replaced m_items.
QCoro::Task<> OutgoingDespatchItemViewModel::onDespatchItemSelect(api::DespatchItemDto item)
{
    m_selected = item;
    QPointer<OutgoingDespatchItemViewModel> self(this);
    const auto stock = co_await m_stocks.getStockById(item.stockId());
    if (!self)
        co_return;
    m_stock = stock;
    // A saved line brings only the id of its price, which goes into the builder with the rest. The
    // values come from the line as it was saved; the loaded stock changes none of them.
    m_price.reset();
    m_builder = toDespatchItemCreateBuilder(item);
    fillStockFields();
    fillPriceFields();
    emit selectionChanged();
    calculateTotalPrice();
}

void OutgoingDespatchItemViewModel::fillStockFields()
{
    m_form.load(m_builder);
    // Values filled in by the code are not the user's edits, so the form starts clean.
    m_form.markClean();
    m_unitName.clear();
    for (const auto &unit : m_definitions.measureUnits())
        if (unit.id() == m_builder.measureUnitId()) {
            m_unitName = outgoingDespatchItemText(unit.name());
            break;
        }
    m_quantityText
        = m_builder.quantity() ? formatQuantityWithDecimals(*m_builder.quantity()) : QString();
    emit lineChanged();
}

void OutgoingDespatchItemViewModel::fillPriceFields()
{
    m_vatName.clear();
    // A line whose rate is not among the definitions keeps that rate in the builder and in the
    // total; only its name stays empty.
    for (const auto &rate : m_definitions.vatPercents())
        if (m_builder.vatPercent() && rate.rate() == *m_builder.vatPercent()) {
            m_vatName = outgoingDespatchItemText(rate.name());
            break;
        }
    m_unitPriceText
        = m_builder.unitPrice() ? formatAmount(*m_builder.unitPrice(), unitPriceFormat) : QString();
    m_vatRemoved = false;
    emit lineChanged();
}

void OutgoingDespatchItemViewModel::setUnitPriceText(const QString &typed)
{
    // The field echoes the net price the removal wrote: that is no new price.
    if (typed != m_unitPriceText)
        m_vatRemoved = false;
    // The text is kept as typed, not reformatted, so a half-written number is not changed under
    // the user. An empty field means no price, which submit refuses, while a price of 0 is
    // accepted.
    m_unitPriceText = typed;
    m_builder.setUnitPrice(typed.isEmpty() ? std::nullopt : tryParseAmount(typed));
    calculateTotalPrice();
}

void OutgoingDespatchItemViewModel::setQuantityText(const QString &typed)
{
    m_quantityText = typed;
    if (!typed.isEmpty()) {
        m_builder.setQuantity(tryParseAmount(typed));
        m_form.validate();
    }
    calculateTotalPrice();
}

// Unlike setQuantityText, this rewrites the field from the number, since the change does not come
// from typing.
void OutgoingDespatchItemViewModel::setQuantity(double quantity)
{
    m_builder.setQuantity(quantity);
    m_quantityText = formatQuantityWithDecimals(quantity);
    calculateTotalPrice();
}

void OutgoingDespatchItemViewModel::increaseQuantity()
{
    // A missing quantity counts as 0, so the first press gives 1.
    setQuantity(m_builder.quantity().value_or(0) + 1);
}

void OutgoingDespatchItemViewModel::decreaseQuantity()
{
    const double less = m_builder.quantity().value_or(0) - 1;
    // The result stays above 0: 3 becomes 2, 1 stays 1, 1.5 becomes 0.5, and 0.5 goes back up to
    // 1.
    setQuantity(less > 0 ? less : 1);
}

// Same order as the definitions, because chooseUnit takes the position in this list as its index;
// vatTexts and chooseVatRate are paired in the same way.
QVariantList OutgoingDespatchItemViewModel::unitTexts() const
{
    QVariantList texts;
    for (const auto &unit : m_definitions.measureUnits())
        texts.append(outgoingDespatchItemText(unit.name()));
    return texts;
}

QVariantList OutgoingDespatchItemViewModel::vatTexts() const
{
    QVariantList texts;
    for (const auto &rate : m_definitions.vatPercents())
        texts.append(outgoingDespatchItemText(rate.name()));
    return texts;
}

QString OutgoingDespatchItemViewModel::removeVatText()
{
    // The label names the rate to be taken out, so a line without VAT has none.
    const auto &vat = m_builder.vatPercent();
    if (!vat)
        return {};
    return formatVatPercent(*vat) + u' '
        + KitLocale::translate(QStringLiteral("invoice_remove_vat"));
}

void OutgoingDespatchItemViewModel::chooseVatRate(int index)
{
    const auto &rates = m_definitions.vatPercents();
    // An index outside the list is a choice of no VAT: the rate is cleared, not kept.
    if (index < 0 || index >= int(rates.size())) {
        m_builder.setVatPercent(std::nullopt);
        m_vatName.clear();
    } else {
        m_builder.setVatPercent(rates[index].rate());
        m_vatName = outgoingDespatchItemText(rates[index].name());
    }
    calculateTotalPrice();
}

void OutgoingDespatchItemViewModel::chooseUnit(int index)
{
    const auto &units = m_definitions.measureUnits();
    if (index < 0 || index >= int(units.size())) {
        m_builder.setMeasureUnitId(std::nullopt);
        m_unitName.clear();
    } else {
        m_builder.setMeasureUnitId(units[index].id());
        m_unitName = outgoingDespatchItemText(units[index].name());
    }
    // The unit has no part in the total, so nothing is worked out again.
    emit lineChanged();
}

QCoro::Task<> OutgoingDespatchItemViewModel::submit()
{
    // A second save while one is under way ends here. The hold is handed on to afterSave, which
    // releases it once the line is saved.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    // Checked on the builder: the quantity must be above 0, while the price need only be there.
    const bool amounts = m_builder.quantity() && *m_builder.quantity() > 0 && m_builder.unitPrice();
    if (!m_form.validate() || !amounts) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        co_return;
    }
    m_form.writeTo(m_builder);
    // Set at the moment of saving, because a builder made from a stock or from the defaults
    // carries no draft id.
    m_builder.setDespatchId(currentDraftId());
    // The sheet the line is saved from: one opened while the save waits holds another line.
    const ActionModal sheet(m_modals, m_sheet);
    QPointer<OutgoingDespatchItemViewModel> self(this);
    if (isUpdateMode())
        co_await updateDespatchItem();
    else
        co_await createDespatchItem();
    // A refused save is passed on as a failure, so this is not reached and the sheet stays open
    // with what was typed.
    if (self)
        co_await afterSave(std::move(saving), sheet);
}

QCoro::Task<> OutgoingDespatchItemViewModel::afterSave(FormSaveGate::Hold saving, ActionModal sheet)
{
    // The line is saved: its sheet closes at once, then the list is read again.
    saving.release();
    sheet.close();
    // The line is already saved, so a failure to read the list is handled apart from the save.
    co_await refreshAfterWrite(m_messages, getDespatchItemList());
}

// The line must be in the builder before this is called: openNewItem resets it first and editItem
// waits for the saved line. While a sheet is open a further call does nothing.
void OutgoingDespatchItemViewModel::showItemForm()
{
    if (m_sheet)
        return;
    // Another line's sheet: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    // The incoming form's items share the sheet, told which view model it edits.
    QVariantMap properties;
    if (m_which == DespatchDraft::Incoming)
        properties.insert(QStringLiteral("viewModel"),
                          QVariant::fromValue(static_cast<QObject *>(this)));
    m_sheet = m_modals.showSheet(despatchQmlUrl(DespatchQml::OutgoingDespatchItemFormSheet),
                                 properties);
    // A closed sheet is deleted later: forget it at once, or the next line could not open one.
    m_sheet->setOnClosed([self = QPointer<OutgoingDespatchItemViewModel>(this)] {
        if (!self)
            return;
        // Runs however the sheet was closed, so edits that were not saved are dropped here and do
        // not reach the next line.
        self->m_sheet = nullptr;
        self->initStore();
    });
}

void OutgoingDespatchItemViewModel::openNewItem()
{
    // Reset here as well as on closing, because the defaults depend on the definitions loaded by
    // now.
    initStore();
    showItemForm();
}

// Asked from the store each time and not kept, so a draft created by the header step is seen at
// once.
std::optional<std::string> OutgoingDespatchItemViewModel::currentDraftId() const
{
    return m_which == DespatchDraft::Incoming ? m_despatches.incomingDespatchDraftId()
                                              : m_despatches.outgoingDespatchDraftId();
}

// Like updateItem and deleteItem below, this only picks the API group and returns the request
// unawaited; the caller adds the loading state and the check of the answer.
QCoro::Task<RestResponse<api::ApiResultOfIdModel>>
OutgoingDespatchItemViewModel::createItem(api::DespatchItemCreateDto body)
{
    if (m_which == DespatchDraft::Incoming)
        return m_api.group<IncomingDespatchApi>().createItem(std::move(body));
    return m_api.group<OutgoingDespatchApi>().createItem(std::move(body));
}

QCoro::Task<RestResponse<api::ApiResultOfIdModel>>
OutgoingDespatchItemViewModel::updateItem(api::DespatchItemUpdateDto body)
{
    if (m_which == DespatchDraft::Incoming)
        return m_api.group<IncomingDespatchApi>().updateItem(std::move(body));
    return m_api.group<OutgoingDespatchApi>().updateItem(std::move(body));
}

QCoro::Task<RestResponse<api::ApiResult>> OutgoingDespatchItemViewModel::deleteItem(std::string id)
{
    if (m_which == DespatchDraft::Incoming)
        return m_api.group<IncomingDespatchApi>().deleteItem(std::move(id));
    return m_api.group<OutgoingDespatchApi>().deleteItem(std::move(id));
}

QCoro::Task<> OutgoingDespatchItemViewModel::createDespatchItem()
{
    // Read from the inside out: the request runs under the loading state, accepted turns a refusal
    // into a failure, and showOnFailure shows it. The new id in the answer is not kept, as the
    // list read afterwards brings the line.
    co_await showOnFailure(this, m_messages, accepted(withLoading(createItem(m_builder.build()))));
}

QCoro::Task<> OutgoingDespatchItemViewModel::updateDespatchItem()
{
    api::DespatchItemUpdateDtoBuilder update = toDespatchItemUpdateBuilder(m_builder);
    // copyItemFields leaves the id out, so it is added here; without it the update would name no
    // line.
    update.setId(m_selected ? m_selected->id() : std::nullopt);
    co_await showOnFailure(this, m_messages, accepted(withLoading(updateItem(update.build()))));
}

void OutgoingDespatchItemViewModel::save()
{
    runAction(m_messages, submit());
}

QCoro::Task<> OutgoingDespatchItemViewModel::deleteDespatchItem(std::optional<std::string> id)
{
    if (!id)
        co_return;
    QPointer<OutgoingDespatchItemViewModel> self(this);
    // Copied before the request, which moves the text out of id.
    const std::string removed = *id;
    co_await showOnFailure(this, m_messages, accepted(withLoading(deleteItem(std::move(*id)))));
    if (!self)
        co_return;
    // The line leaves the shown list at once, so it is gone even if the read that follows fails.
    QList<api::DespatchItemDto> kept = m_items;
    kept.removeIf([&removed](const api::DespatchItemDto &item) { return item.id() == removed; });
    showItems(std::move(kept));
    co_await refreshAfterWrite(m_messages, getDespatchItemList());
}

void OutgoingDespatchItemViewModel::askToDelete(const QString &id)
{
    ConfirmDialogOptions question;
    question.titleKey = QStringLiteral("are_you_sure");
    question.contentKey = QStringLiteral("are_you_sure_invoice_item_message");
    // The answer can come after the view model is gone, hence the guarded pointer. runOnce with
    // m_deleting keeps a second confirmed deletion from starting beside one still running.
    question.callback = [self = QPointer<OutgoingDespatchItemViewModel>(this), id](bool confirmed) {
        if (confirmed && self && !id.isEmpty())
            runOnce(self->m_deleting, self->m_messages,
                    [self, id] { return self->deleteDespatchItem(id.toStdString()); });
    };
    m_modals.showConfirmDialog(std::move(question));
}

void OutgoingDespatchItemViewModel::editItem(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // The lambda captures nothing on purpose: it is a temporary, and captures would die with it
    // while the coroutine still waits. Parameters are kept in the coroutine's own frame, so self
    // and the copied item last until its end.
    runAction(m_messages,
              [](QPointer<OutgoingDespatchItemViewModel> self,
                 api::DespatchItemDto item) -> QCoro::Task<> {
                  co_await self->onDespatchItemSelect(std::move(item));
                  // A stock that cannot be loaded opens no sheet.
                  if (self)
                      self->showItemForm();
              }(this, m_items[index]));
}

QString OutgoingDespatchItemViewModel::toString() const
{
    return storeTextForm({
        {"despatchItemList", despatchListText(m_items)},
        {"selectedDespatchItem", recordTextForm(m_selected)},
        {"selectedStock", recordTextForm(m_stock)},
        {"selectedStockPrice", recordTextForm(m_price)},
        {"totalPriceText", m_totalPriceText},
        {"isUpdateMode", textFormOf(isUpdateMode())},
    });
}

} // namespace brantel
