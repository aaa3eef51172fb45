/*
 * Manages the lines of the selected stock receipt: it lists them with their unit conversions, adds
 * a line from a picked stock, and edits or deletes lines through a sheet. A picked stock with a
 * matching price is saved as a line of quantity 1 first and then opened in the sheet; one without
 * a price opens the sheet unsaved. The sheet's fields write into m_builder, from which both create
 * and update bodies are made, while sheet() hands the page a snapshot of the state. Since waits
 * can overlap with a newly opened sheet, m_saving gives out an opening that late answers check
 * before they touch the form. Balance checks convert line quantities to the stock's base unit.
 */
#include "features/stock/StockReceiptItemViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/stock/ApiResultListOfStockMeasurementConversionDto.h"
#include "api/records/stock/ApiResultListOfStockReceiptItemDto.h"
#include "api/records/stock/ApiResultOfStockReceiptItemDto.h"
#include "api/records/stock/StockBalanceDto.h"
#include "api/records/stock/StockPriceTypeDto.h"
#include "api/records/stock/StockReceiptItemUpdateDto.h"
#include "api/rest/StockMeasurementConversionApi.h"
#include "api/rest/StockReceiptApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/QuickStockPriceViewModel.h"
#include "features/stock/QuickStockViewModel.h"
#include "features/stock/StockFeature.h"
#include "features/stock/StockReceiptViewModel.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "net/TransportError.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <cmath>

namespace brantel {

namespace {

// The fields a line's create builder shares with its update builder and its record.
template<typename To> void copyItemFields(api::StockReceiptItemCreateDtoBuilder &from, To &to)
{
    // The line's own id is not among these fields: a caller that needs one sets it on the target
    // afterwards, from the selected line for an update or from the answer after a create.
    to.setStockReceiptId(from.stockReceiptId())
        .setStockId(from.stockId())
        .setWarehouseId(from.warehouseId())
        .setQuantity(from.quantity())
        .setUnitPrice(from.unitPrice())
        .setStockPriceId(from.stockPriceId())
        .setCurrencyExchangeRate(from.currencyExchangeRate());
}

StockReceiptViewModel &receipts()
{
    return serviceLocator().get<StockReceiptViewModel>();
}

const std::optional<api::StockReceiptDto> &receipt()
{
    return receipts().selectedStockReceipt();
}

// Decides between sale and purchase prices and whether the balance limits a quantity. With no
// receipt selected the type passed on is empty.
bool outgoing()
{
    const auto &selected = receipt();
    return isOutgoingReceipt(selected ? selected->type() : std::nullopt);
}

// How many base units one unit of the conversion makes: multiplier 12 and divider 1 give 12,
// multiplier 1 and divider 4 give 0.25. A missing conversion, or a missing part of one, counts as
// 1, so the quantity then stands for base units already.
double worth(const std::optional<api::StockMeasurementConversionDto> &conversion)
{
    if (!conversion)
        return 1;
    return conversion->multiplier().value_or(1) / conversion->divider().value_or(1);
}

// Used for unit prices and exchange rates, so that their texts look the same whether they come
// from the builder, a picked price or a picked rate.
AmountFormat fourDecimals()
{
    AmountFormat format;
    format.decimalDigits = 4;
    return format;
}

} // namespace

StockReceiptItemViewModel::StockReceiptItemViewModel(ApiClient &api, MessageStore &messages,
                                                     ModalStack &modals,
                                                     const CompanyStore &companies,
                                                     DefinitionStore &definitions,
                                                     StockStore &stocks, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_stocks(stocks)
{
    // The balances live in the store, yet sheet() shows them and the quantity check counts with
    // them, so a change there has to refresh the form.
    connect(&m_stocks, &StockStore::stockBalanceListChanged, this,
            &StockReceiptItemViewModel::formChanged);
}

// Replaces the lines and builds the display rows from them. The conversion part of a chip is fixed
// as text here, so m_conversions has to be filled before this is called; a conversion that arrives
// later does not change rows already built.
void StockReceiptItemViewModel::setStockReceiptItemList(QList<api::StockReceiptItemDto> list)
{
    m_list = std::move(list);
    QVariantList rows;
    for (const auto &item : m_list) {
        QString chip = numberToDisplayText(item.quantity().value_or(0)) + u' '
            + textOr(item.measureUnitName());
        // A line of 2 in a unit with multiplier 12 and divider 1 gets its own quantity and unit,
        // then an arrow and 24 in the stock's base unit. Without a listed conversion the chip ends
        // after the first part.
        if (const auto conversion = listedConversion(item.stockId(), item.measureUnitName()))
            chip += QStringLiteral(" → %1 %2")
                        .arg(numberToDisplayText(item.quantity().value_or(0) * worth(conversion)),
                             textOr(item.stockMeasureUnitName()));
        rows.append(QVariantMap {
            {"id", textOr(item.id())},
            {"stockName", textOr(item.stockName())},
            {"hasPrice", item.unitPrice().has_value()},
            {"unitPrice", item.unitPrice().value_or(0)},
            {"currencyName", textOr(item.currencyName())},
            {"chip", chip},
        });
    }
    m_rows.setRows(rows);
    emit listChanged();
    // The form depends on the list as well: the lines of the same stock lower the balance that is
    // left for the one being edited.
    emit formChanged();
}

void StockReceiptItemViewModel::setSelectedStockReceiptItem(
    std::optional<api::StockReceiptItemDto> item)
{
    m_selected = std::move(item);
    emit formChanged();
}

void StockReceiptItemViewModel::setStockConversionList(
    QList<api::StockMeasurementConversionDto> list)
{
    m_conversions = std::move(list);
    emit formChanged();
}

void StockReceiptItemViewModel::setSelectedStockPriceConversion(
    std::optional<api::StockMeasurementConversionDto> conversion)
{
    m_selectedConversion = std::move(conversion);
    emit formChanged();
}

void StockReceiptItemViewModel::setFormHasOverQuantity(bool over)
{
    // The quantity check calls this each time it runs, so formChanged goes out just when the flag
    // really flips.
    if (over == m_overQuantity)
        return;
    m_overQuantity = over;
    emit formChanged();
}

// Lines are matched to conversions by stock id and unit name together, as the same unit name can
// have another factor for another stock. An empty result means the quantity is taken as it is.
std::optional<api::StockMeasurementConversionDto>
StockReceiptItemViewModel::listedConversion(const std::optional<std::string> &stockId,
                                            const std::optional<std::string> &unitName) const
{
    if (!stockId || !unitName)
        return std::nullopt;
    for (const auto &conversion : m_conversions)
        if (conversion.stockId() == stockId && conversion.measurementName() == unitName)
            return conversion;
    return std::nullopt;
}

// The line's quantity in the stock's base unit: 3 with multiplier 12 and divider 1 gives 36. A
// line without a quantity counts as 0.
double StockReceiptItemViewModel::baseQuantity(const api::StockReceiptItemDto &item) const
{
    const double quantity = item.quantity().value_or(0);
    if (const auto conversion = listedConversion(item.stockId(), item.measureUnitName()))
        return quantity * conversion->multiplier().value_or(0) / conversion->divider().value_or(1);
    return quantity;
}

void StockReceiptItemViewModel::forgetCompanyData()
{
    // A save or read still waiting belongs to the company being left; after this its opening is no
    // longer current, so its answer does not fill the emptied form.
    m_saving.reopen();
    m_builder = api::StockReceiptItemCreateDtoBuilder();
    m_selected.reset();
    m_formStock.reset();
    m_chosenPrice.reset();
    m_selectedConversion.reset();
    m_conversions.clear();
    m_exchangeRateText.clear();
    m_unitNameText.clear();
    m_unitPriceText.clear();
    m_quantityText.clear();
    m_overQuantity = false;
    // Comes last because it emits the change signals: whoever reads the form in answer to them
    // finds the other fields already cleared.
    setStockReceiptItemList({});
}

// Starts an empty draft for the selected receipt, with the receipt's id and warehouse when there
// is one. Nothing in here waits, so the draft is fresh as soon as the call is made; it is a
// coroutine so that it can be awaited and join a list of loads.
QCoro::Task<> StockReceiptItemViewModel::initStore()
{
    m_builder = api::StockReceiptItemCreateDtoBuilder();
    m_selected.reset();
    if (const auto &selected = receipt())
        m_builder.setStockReceiptId(selected->id()).setWarehouseId(selected->warehouseId());
    emit formChanged();
    co_return;
}

// Reads the lines, then the conversions of each line's stock, and sets the list at the end, so
// that the chips can be built with the conversions in place.
QCoro::Task<> StockReceiptItemViewModel::getStockReceiptItemList()
{
    // A copy, not a reference: another receipt can be selected while the reads wait.
    const auto selected = receipt();
    if (!selected)
        co_return;
    setStockConversionList({});
    QPointer<StockReceiptItemViewModel> self(this);
    const std::string receiptId = selected->id().value_or(std::string());
    const auto answer
        = co_await withLoading(m_api.group<StockReceiptApi>().getStockReceiptItemList(receiptId));
    if (!self)
        co_return;
    const QList<api::StockReceiptItemDto> items
        = toQList(answer.data ? answer.data->data() : std::nullopt);
    std::vector<QCoro::Task<>> loads;
    for (const auto &item : items) {
        // Without a unit name or a stock id there is nothing to match a conversion by.
        if (!item.measureUnitName() || !item.stockId())
            continue;
        // The lambda captures nothing and takes what it needs as parameters. Parameters live in
        // the coroutine's frame, while captures would go with the lambda object at the end of this
        // statement, long before the answer comes. Each task starts when it is pushed, so the
        // reads run side by side.
        loads.push_back([](QPointer<StockReceiptItemViewModel> self,
                           api::StockReceiptItemDto item) -> QCoro::Task<> {
            const auto found = co_await withLoading(
                self->m_api.group<StockMeasurementConversionApi>().getByStockId(*item.stockId()));
            if (!self)
                co_return;
            for (const auto &conversion : toQList(found.data ? found.data->data() : std::nullopt))
                if (conversion.measurementName() == item.measureUnitName()) {
                    // Two lines with the same stock and unit find the same conversion; it is kept
                    // once.
                    if (!self->m_conversions.contains(conversion))
                        self->m_conversions.append(conversion);
                    break;
                }
        }(self, item));
    }
    co_await awaitAll(std::move(loads));
    // The lines come from the local copy, so the list shown is the one the conversions were read
    // for.
    if (self)
        setStockReceiptItemList(items);
}

QCoro::Task<>
StockReceiptItemViewModel::getStockMeasurementConversion(std::optional<std::string> unitName,
                                                         std::optional<std::string> stockId)
{
    // With no stock given, the selected line's stock is used; with no line selected either, the
    // present conversion stays.
    if (!stockId) {
        if (!m_selected)
            co_return;
        stockId = m_selected->stockId();
    }
    QPointer<StockReceiptItemViewModel> self(this);
    const std::string id = stockId.value_or(std::string());
    const auto answer
        = co_await withLoading(m_api.group<StockMeasurementConversionApi>().getByStockId(id));
    if (!self)
        co_return;
    std::optional<api::StockMeasurementConversionDto> chosen;
    for (const auto &conversion : toQList(answer.data ? answer.data->data() : std::nullopt))
        if (unitName && conversion.measurementName() == unitName) {
            chosen = conversion;
            break;
        }
    // Set also when nothing matched, so that the conversion of a unit chosen earlier does not go
    // on multiplying the quantity.
    setSelectedStockPriceConversion(chosen);
}

QCoro::Task<> StockReceiptItemViewModel::getStockReceiptItemById(std::optional<std::string> id)
{
    if (!id)
        co_return;
    // A sheet opened while the read waits holds another line: the answer lands nowhere.
    const FormSaveGate::Opening opening = m_saving.opening();
    QPointer<StockReceiptItemViewModel> self(this);
    const auto answer
        = co_await withLoading(m_api.group<StockReceiptApi>().getStockReceiptItemById(*id));
    // An answer without the line keeps the line as saved.
    if (self && opening.isCurrent() && answer.data && answer.data->data())
        setSelectedStockReceiptItem(answer.data->data());
}

// Saves the draft as a new line, then reads it back. The opening is taken before the write, so
// both steps judge by the same sheet whether their answer still belongs to the form.
QCoro::Task<> StockReceiptItemViewModel::createStockReceiptItem()
{
    QPointer<StockReceiptItemViewModel> self(this);
    const FormSaveGate::Opening opening = m_saving.opening();
    const std::optional<std::string> id = co_await writeStockReceiptItem(opening);
    if (self)
        co_await refreshAfterWrite(m_messages, readSavedItem(id, opening));
}

QCoro::Task<std::optional<std::string>>
StockReceiptItemViewModel::writeStockReceiptItem(FormSaveGate::Opening opening)
{
    QPointer<StockReceiptItemViewModel> self(this);
    // What is sent, kept for the answer: a sheet opened since holds another line.
    const api::StockReceiptItemCreateDto body = m_builder.build();
    // Copied before the wait, since m_builder may hold another sheet's draft by the time the
    // answer is here. With the id from the answer it becomes the selected line.
    api::StockReceiptItemDtoBuilder saved;
    copyItemFields(m_builder, saved);
    const auto answer = co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<StockReceiptApi>().createStockReceiptItem(body))));
    const std::optional<std::string> id
        = answer.data && answer.data->data() ? answer.data->data()->id() : std::nullopt;
    // The id goes back to the caller in either case; just the form is left alone when it has moved
    // on to another line.
    if (!self || !opening.isCurrent())
        co_return id;
    // The line is saved: a retry from its form updates it, also when the reads after fail.
    setSelectedStockReceiptItem(saved.setId(id).build());
    co_return id;
}

// The list is always read again, since the new line belongs in it whatever sheet is open. The
// single line is read just while its sheet is still the current one.
QCoro::Task<> StockReceiptItemViewModel::readSavedItem(std::optional<std::string> id,
                                                       FormSaveGate::Opening opening)
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back(getStockReceiptItemList());
    if (opening.isCurrent())
        loads.push_back(getStockReceiptItemById(std::move(id)));
    co_await awaitAll(std::move(loads));
}

// A transport failure is shown here and turned into false, so that submit can leave the sheet open
// for another try. True says the write went through, not that this object still exists; the caller
// has to check that itself.
QCoro::Task<bool> StockReceiptItemViewModel::updateStockReceiptItem()
{
    api::StockReceiptItemUpdateDtoBuilder body;
    copyItemFields(m_builder, body);
    // The draft has no line id of its own, so the update is addressed by the selected line. It has
    // to be set from the time the form was opened until this point.
    body.setId(m_selected ? m_selected->id() : std::nullopt);
    QPointer<StockReceiptItemViewModel> self(this);
    try {
        co_await accepted(
            withLoading(m_api.group<StockReceiptApi>().updateStockReceiptItem(body.build())));
    } catch (const TransportError &) {
        if (self)
            m_messages.showError(failureText(std::current_exception()));
        co_return false;
    }
    co_return true;
}

QCoro::Task<> StockReceiptItemViewModel::deleteStockReceiptItem(std::optional<std::string> id)
{
    if (!id)
        co_return;
    // Held while the request runs, so that a second delete started meanwhile ends here without
    // sending anything.
    ActionGate::Hold hold = m_rowAction.enter();
    if (!hold)
        co_return;
    QPointer<StockReceiptItemViewModel> self(this);
    try {
        co_await accepted(withLoading(m_api.group<StockReceiptApi>().deleteStockReceiptItem(*id)));
    } catch (const TransportError &) {
        if (self)
            m_messages.showError(failureText(std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    // Deleted: the line leaves the list at once, so that a failed reload offers it no more.
    QList<api::StockReceiptItemDto> kept = m_list;
    // A line without an id never equals the deleted one and stays.
    kept.removeIf([&id](const api::StockReceiptItemDto &item) { return item.id() == *id; });
    setStockReceiptItemList(std::move(kept));
    // Let go before the reload: the write is done, and another line can be deleted while the list
    // is still being read.
    hold.release();
    co_await refreshAfterWrite(m_messages, getStockReceiptItemList());
}

// Saves the sheet as an update or a new line. In both cases the sheet closes and the gate opens
// once the write is through, before the list is read, so a slow or failed read neither keeps the
// sheet open nor blocks the next save.
QCoro::Task<> StockReceiptItemViewModel::submit()
{
    const ActionModal sheet(m_modals);
    // A second tap of this sheet sends nothing; another sheet's save goes out.
    FormSaveGate::Hold hold = m_saving.enter();
    if (!hold)
        co_return;
    QPointer<StockReceiptItemViewModel> self(this);
    if (isUpdateMode()) {
        const bool saved = co_await updateStockReceiptItem();
        // After a failed update the sheet stays open with what was typed, and leaving the function
        // gives the gate back.
        if (!saved || !self)
            co_return;
        sheet.close();
        hold.release();
        co_await refreshAfterWrite(m_messages, getStockReceiptItemList());
        co_return;
    }
    // The opening belongs to this sheet's save. If another sheet opens during the write, the new
    // line still reaches the list but does not become the selected one.
    const std::optional<std::string> id = co_await writeStockReceiptItem(hold.opening());
    if (!self)
        co_return;
    sheet.close();
    hold.release();
    co_await refreshAfterWrite(m_messages, readSavedItem(id, hold.opening()));
}

void StockReceiptItemViewModel::onStockPicked(api::StockDto stock)
{
    // One pick adds one line: a second pick while the first is saved sends nothing.
    if (m_picking.running())
        return;
    // A stock that does not say whether it is tracked counts as tracked. Just an explicit false
    // leads to the question below.
    if (stock.stockTrackingEnabled().value_or(true)) {
        runOnce(m_picking, m_messages, [this, &stock] { return addStockToReceipt(stock); });
        return;
    }
    QPointer<StockReceiptItemViewModel> self(this);
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("stock_has_no_tracking");
    options.contentKey = QStringLiteral("stock_has_no_tracking_desc");
    // The dialog is answered after this function has returned, so the callback owns a copy of the
    // stock and a guarded pointer to this object.
    options.callback = [self, stock](bool confirmed) {
        if (!confirmed || !self)
            return;
        runOnce(self->m_picking, self->m_messages, [&self, &stock] {
            // Guarded pointer and stock are handed over as parameters, which the coroutine keeps
            // in its own frame; the dialog's callback may be destroyed while the request waits.
            return
                [](QPointer<StockReceiptItemViewModel> self, api::StockDto stock) -> QCoro::Task<> {
                    co_await serviceLocator().get<QuickStockViewModel>().updateStockTracking(stock);
                    if (!self)
                        co_return;
                    // The stock list is refreshed on the side, without holding up the pick; adding
                    // the line works with the stock at hand.
                    runAction(self->m_messages, self->m_stocks.getStockList());
                    co_await self->addStockToReceipt(stock);
                }(self, stock);
        });
    };
    m_modals.showConfirmDialog(std::move(options));
}

// Turns a picked stock into a line: fresh draft, best price, balance check where it applies, save,
// then the sheet. The path ends early with a message when the balance is too small, and with an
// unsaved sheet when the stock has no price of the needed type.
QCoro::Task<> StockReceiptItemViewModel::addStockToReceipt(api::StockDto stock)
{
    // The pick starts the form afresh: a sheet's save still under way is that sheet's, and a
    // sheet opened while the pick waits is not replaced by the pick's.
    m_saving.reopen();
    const FormSaveGate::Opening opening = m_saving.opening();
    QPointer<StockReceiptItemViewModel> self(this);
    std::vector<QCoro::Task<>> loads;
    loads.push_back(initStore());
    loads.push_back(m_stocks.getSelectedStockBalances(stock.id()));
    co_await awaitAll(std::move(loads));
    if (!self)
        co_return;
    // Has to follow initStore, which replaces the whole draft. The balance check below finds its
    // stock through this id.
    m_builder.setStockId(stock.id());
    const bool out = outgoing();
    const auto type = out ? m_stocks.saleStockPriceType() : m_stocks.purchaseStockPriceType();
    std::optional<api::StockPriceDto> price;
    // A default price of the needed type wins wherever it stands in the list. With prices A and B
    // of that type and B the default, B is taken; if neither is the default, A is, being the
    // first.
    if (type && stock.prices()) {
        for (const auto &candidate : *stock.prices())
            if (candidate.stockPriceTypeId() == type->id()
                && candidate.isDefault().value_or(false)) {
                price = candidate;
                break;
            }
        if (!price)
            for (const auto &candidate : *stock.prices())
                if (candidate.stockPriceTypeId() == type->id()) {
                    price = candidate;
                    break;
                }
    }
    // Balance matters just for goods going out, and for stocks that ask for the control. A receipt
    // that brings goods in skips the check.
    if (stock.stockQuantityControlEnabled().value_or(false) && out) {
        std::optional<std::string> unitName;
        if (price)
            unitName = price->measureUnitName();
        const bool fits = co_await hasBalanceForOneMoreUnit(unitName, stock);
        if (!self)
            co_return;
        if (!fits) {
            m_messages.showInfo(KitLocale::translate(QStringLiteral("stock_balance_not_valid")));
            co_return;
        }
    }
    // With no price there is no unit price to save, so the sheet opens on the bare stock and
    // nothing is sent yet.
    if (!price) {
        co_await openItemForm(std::nullopt, stock.id());
        co_return;
    }
    applyStockPrice(*price);
    co_await createStockReceiptItem();
    // createStockReceiptItem has made the saved line the selected one, so the sheet opens on that.
    // If another sheet was opened during the save, m_selected may be that sheet's line and nothing
    // more is opened.
    if (self && opening.isCurrent())
        co_await openItemForm(m_selected);
}

// Tells whether one more unit of the given kind can leave the warehouse. The conversion read here
// goes into m_selectedConversion, whereas the factor is looked up among the conversions of the
// listed lines.
QCoro::Task<bool>
StockReceiptItemViewModel::hasBalanceForOneMoreUnit(std::optional<std::string> unitName,
                                                    api::StockDto stock)
{
    QPointer<StockReceiptItemViewModel> self(this);
    co_await getStockMeasurementConversion(unitName, stock.id());
    if (!self)
        co_return false;
    const double one = worth(listedConversion(m_builder.stockId(), unitName));
    // With 30 base units in the warehouse, 12 used by the lines and a unit worth 12, 30 - 12 - 12
    // leaves 6, which fits; with 20 in the warehouse it is -4, which does not.
    const double left = balanceLeftBy(std::nullopt) - one;
    // NaN compares false with everything, so it is asked for by name: a balance that cannot be
    // worked out, as from a conversion of 0 by 0, does not stop the pick.
    co_return std::isnan(left) || left >= 0;
}

// Fills the draft from a price with quantity 1. The warehouse, receipt and stock ids set before
// stay as they are.
void StockReceiptItemViewModel::applyStockPrice(const api::StockPriceDto &price)
{
    m_builder.setStockPriceId(price.id()).setUnitPrice(price.unitPrice()).setQuantity(1.0);
    applyExchangeRate(price);
}

// Sets the rate that belongs to the price's currency. With main currency 1, a price in currency 2
// whose selling rate is 34.5 gets 34.5, and a price in currency 1 gets 1. A currency without a
// listed rate, or a price without a currency, gets 1 as well.
void StockReceiptItemViewModel::applyExchangeRate(const api::StockPriceDto &price)
{
    const auto &company = m_companies.currentCompany();
    // Without a company every rate counts as foreign; -1 is no currency's id.
    const long mainCurrency
        = company && company->mainCurrencyId() ? *company->mainCurrencyId() : -1;
    double rate = 1;
    for (const auto &candidate : m_definitions.currencyRates())
        if (price.currencyId() && candidate.currencyId() == price.currencyId()) {
            if (candidate.currencyId().value_or(-1) != mainCurrency)
                rate = candidate.forexSelling().value_or(1);
            break;
        }
    m_builder.setCurrencyExchangeRate(rate);
}

// Opens the sheet on a saved line, or on a stock alone for a line not saved yet. The line is taken
// by value for a reason: a caller passes m_selected, which initStore resets before the line is
// used here.
QCoro::Task<> StockReceiptItemViewModel::openItemForm(std::optional<api::StockReceiptItemDto> item,
                                                      std::optional<std::string> stockId)
{
    // Another sheet: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    QPointer<StockReceiptItemViewModel> self(this);
    co_await initStore();
    if (!self)
        co_return;
    // Set after initStore, which clears the selection. An empty item leaves no line selected.
    setSelectedStockReceiptItem(item);
    m_builder.setStockId(stockId);
    if (item) {
        // A saved line replaces the draft completely, including the warehouse that initStore took
        // from the receipt, so that an update sends back the line's own values.
        m_builder = api::StockReceiptItemCreateDtoBuilder();
        m_builder.setStockReceiptId(item->stockReceiptId())
            .setStockId(item->stockId())
            .setWarehouseId(item->warehouseId())
            .setQuantity(item->quantity())
            .setUnitPrice(item->unitPrice())
            .setStockPriceId(item->stockPriceId())
            .setCurrencyExchangeRate(item->currencyExchangeRate());
        co_await getStockMeasurementConversion(item->measureUnitName(), item->stockId());
        if (!self)
            co_return;
    }
    runAction(m_messages, showItemFormSheet());
}

// Reads the stock and its balances, fills the texts and then shows the sheet. The draft and the
// selected line must be in place before, since the stock is found through the draft's stock id.
QCoro::Task<> StockReceiptItemViewModel::showItemFormSheet()
{
    QPointer<StockReceiptItemViewModel> self(this);
    const auto stock = co_await m_stocks.getStockById(m_builder.stockId());
    if (!self)
        co_return;
    // Named first: a conditional temporary inside co_await is destroyed twice by this compiler.
    std::optional<std::string> stockId;
    if (stock)
        stockId = stock->id();
    co_await m_stocks.getSelectedStockBalances(stockId);
    if (!self)
        co_return;
    m_formStock = stock;
    // Cleared before the search, so that a price that is no longer among the stock's prices leaves
    // none chosen, not the one of the sheet before.
    m_chosenPrice.reset();
    if (stock && stock->prices())
        for (const auto &price : *stock->prices())
            if (m_builder.stockPriceId() && price.id() == m_builder.stockPriceId()) {
                m_chosenPrice = price;
                break;
            }
    m_exchangeRateText = formatAmount(m_builder.currencyExchangeRate().value_or(1), fourDecimals());
    m_unitNameText = m_chosenPrice ? textOr(m_chosenPrice->measureUnitName()) : QString();
    m_unitPriceText
        = m_builder.unitPrice() ? formatAmount(*m_builder.unitPrice(), fourDecimals()) : QString();
    m_quantityText = formatQuantityWithDecimals(m_builder.quantity().value_or(1));
    m_overQuantity = false;
    // The signals go out before the sheet is shown, so its fields start with this line's texts.
    emit formChanged();
    emit fieldTextsChanged();
    m_modals.showSheet(stockQmlUrl(StockQml::StockReceiptItemFormSheet));
}

// Takes over a price picked for the open sheet. The quantity goes back to 1, in the draft and in
// the text, because the new price can be for another unit.
QCoro::Task<> StockReceiptItemViewModel::onStockPricePicked(api::StockPriceDto price)
{
    m_chosenPrice = price;
    m_builder.setStockPriceId(price.id()).setUnitPrice(price.unitPrice()).setQuantity(1.0);
    applyExchangeRate(price);
    m_exchangeRateText = formatAmount(m_builder.currencyExchangeRate().value_or(1), fourDecimals());
    m_unitPriceText
        = price.unitPrice() ? formatAmount(*price.unitPrice(), fourDecimals()) : QString();
    m_unitNameText = textOr(price.measureUnitName());
    m_quantityText = formatQuantityWithDecimals(1);
    emit fieldTextsChanged();
    // Sent where values are set by a pick or a button. The setters for typed text send just
    // fieldTextsChanged.
    emit fieldsPicked();
    QPointer<StockReceiptItemViewModel> self(this);
    std::optional<std::string> stockId;
    if (m_formStock)
        stockId = m_formStock->id();
    // The new price may come in another unit, so the factor for the quantity has to be read again
    // before the balance can be judged.
    co_await getStockMeasurementConversion(price.measureUnitName(), stockId);
    if (self)
        emit formChanged();
}

// The receipt warehouse's balance of the draft's stock, less what the listed lines of that stock
// use, in base units. A line given as leftOutId is not counted, which lets an edited line be
// replaced by its present quantity.
double StockReceiptItemViewModel::balanceLeftBy(const std::optional<std::string> &leftOutId) const
{
    const auto &selected = receipt();
    const auto warehouseId = selected ? selected->warehouseId() : std::nullopt;
    // Stays 0 when the warehouse has no balance for the stock, so every listed line then pushes
    // the result below zero.
    double rem = 0;
    for (const auto &balance : m_stocks.stockBalanceList())
        if (balance.stockId() == m_builder.stockId() && balance.warehouseId() == warehouseId) {
            rem = balance.rem().value_or(0);
            break;
        }
    double used = 0;
    for (const auto &item : m_list)
        if (item.stockId() == m_builder.stockId() && !(leftOutId && item.id() == leftOutId))
            used += baseQuantity(item);
    return rem - used;
}

// What would be left with the form's present quantity. With 30 in the warehouse, 12 used by other
// lines and 2 units worth 12 each in the form, 30 - 12 - 24 gives -6. The saved amount of the
// edited line is left out, or it would count twice.
double StockReceiptItemViewModel::remainingBalance() const
{
    const double own = m_builder.quantity().value_or(0) * worth(m_selectedConversion);
    return balanceLeftBy(m_selected ? m_selected->id() : std::nullopt) - own;
}

// Returns a message key, or an empty string when the quantity is fine. The text is checked just
// for being empty; the amount comes from m_builder, so setQuantityText has to have run for the
// same text before.
QString StockReceiptItemViewModel::quantityError(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("required_field");
    const bool control = m_formStock && m_formStock->stockQuantityControlEnabled().value_or(false);
    // Exactly 0 left is allowed: a line may empty the warehouse.
    if (outgoing() && control && remainingBalance() < 0) {
        setFormHasOverQuantity(true);
        return QStringLiteral("stock_balance_not_enough");
    }
    setFormHasOverQuantity(false);
    return {};
}

// Wraps the check as a validator that a form field can hold. The guarded pointer covers a field
// that outlives this object; the rule then reports no error.
QVariant StockReceiptItemViewModel::quantityRule()
{
    QPointer<StockReceiptItemViewModel> self(this);
    FieldValidator rule = [self](const QVariant &value) -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        const QString key = self->quantityError(value.toString());
        if (key.isEmpty())
            return std::nullopt;
        return KitLocale::translate(key);
    };
    return QVariant::fromValue(std::move(rule));
}

// True just for a price whose currency differs from the company's main one while that main one is
// 949. Without a company the main currency is -1, so the last condition fails and the rate stays
// hidden.
bool StockReceiptItemViewModel::showsExchangeRate() const
{
    const auto &company = m_companies.currentCompany();
    // -1 is no currency's id; plain values spare GCC's false uninitialised-optional warning.
    const long mainCurrency
        = company && company->mainCurrencyId() ? *company->mainCurrencyId() : -1;
    return m_chosenPrice && m_chosenPrice->currencyId()
        && *m_chosenPrice->currencyId() != mainCurrency && mainCurrency == 949;
}

// Builds the sheet's whole state anew on each call. The stock name, tax line, listed price and
// conversion chip are put in just when there is something to show, so the page has to cope with
// their keys being absent.
QVariantMap StockReceiptItemViewModel::sheet() const
{
    const auto &selected = receipt();
    const bool out = outgoing();
    QVariantMap state;
    const bool hasStock = m_formStock && m_formStock->id();
    state["hasStock"] = hasStock;
    state["priceChosen"] = m_chosenPrice.has_value();
    if (m_formStock) {
        state["stockName"] = textOr(m_formStock->name());
        state["vatLine"] = KitLocale::translate(QStringLiteral("vat_percent"))
            + QStringLiteral(": ") + formatVatPercent(m_formStock->vatPercent().value_or(0));
        const auto type = out ? m_stocks.saleStockPriceType() : m_stocks.purchaseStockPriceType();
        // The first price of the receipt's type is shown as the listed one. It belongs to the
        // stock and can differ from the unit price in the draft, which the user may have changed.
        if (type && m_formStock->prices())
            for (const auto &price : *m_formStock->prices())
                if (price.stockPriceTypeId() == type->id()) {
                    state["hasListedPrice"] = price.unitPrice().has_value();
                    state["listedPrice"] = price.unitPrice().value_or(0);
                    state["listedCurrency"] = textOr(price.currencyCode());
                    break;
                }
    }
    QVariantList lines;
    const auto warehouseId = selected ? selected->warehouseId() : std::nullopt;
    const QString warehouse = selected ? textOr(selected->warehouseName()) : QString();
    // Just the receipt's own warehouse is shown. Without a receipt or a warehouse id the list
    // stays empty.
    for (const auto &balance : m_stocks.stockBalanceList())
        if (warehouseId && balance.warehouseId() == warehouseId) {
            const double rem = balance.rem().value_or(0);
            lines.append(QVariantMap {
                {"text",
                 QStringLiteral("* %1 %2: %3 %4")
                     .arg(warehouse,
                          KitLocale::translate(QStringLiteral("warehouse_stock_balance")),
                          formatNumberTr(rem), textOr(balance.measureUnitName()))},
                {"positive", rem > 0},
            });
        }
    state["balanceLines"] = lines;
    if (m_selectedConversion) {
        const double quantity = m_builder.quantity().value_or(0);
        QString baseUnit;
        // The conversion leads to the stock's own unit, whose name is looked up by id. If the
        // definitions do not hold that unit, the chip ends without a name.
        for (const auto &unit : m_definitions.measureUnits())
            if (m_formStock && m_formStock->measureUnitId()
                && unit.id() == m_formStock->measureUnitId())
                baseUnit = textOr(unit.name());
        state["conversionChip"]
            = QStringLiteral("%1 %2 → %3 %4")
                  .arg(numberToDisplayText(quantity),
                       textOr(m_selectedConversion->measurementName()),
                       numberToDisplayText(quantity * worth(m_selectedConversion)), baseUnit);
    }
    state["unitName"] = m_chosenPrice ? textOr(m_chosenPrice->measureUnitName()) : QString();
    state["unitPriceText"]
        = m_builder.unitPrice() ? formatAmount(*m_builder.unitPrice(), fourDecimals()) : QString();
    state["quantityText"] = formatQuantityWithDecimals(m_builder.quantity().value_or(1));
    QString symbol;
    if (m_chosenPrice)
        for (const auto &currency : m_definitions.currencies())
            if (currency.id() == m_chosenPrice->currencyId())
                symbol = currencySign(textOr(currency.symbol()));
    state["currencySymbol"] = symbol;
    state["showsExchangeRate"] = showsExchangeRate();
    // The page gets a plain int; -1 stands for no price chosen or a price without a currency.
    state["currencyId"] = m_chosenPrice && m_chosenPrice->currencyId()
        ? QVariant::fromValue(int(*m_chosenPrice->currencyId()))
        : QVariant(-1);
    state["exchangeRateText"] = m_exchangeRateText;
    state["overQuantity"] = m_overQuantity;
    return state;
}

void StockReceiptItemViewModel::reload()
{
    runAction(m_messages, getStockReceiptItemList());
}

void StockReceiptItemViewModel::addStock()
{
    QPointer<StockReceiptItemViewModel> self(this);
    // The pick comes back whenever the user makes it, so the callback checks that this object
    // still exists.
    runAction(m_messages,
              serviceLocator().get<QuickStockViewModel>().showQuickStockSheet(
                  [self](api::StockDto stock) {
                      if (self)
                          self->onStockPicked(std::move(stock));
                  },
                  outgoing(), true));
}

void StockReceiptItemViewModel::openItem(const QString &id)
{
    // Rows hand back their id as text, so the line is searched by that text. An empty or unknown
    // id opens nothing. The line is copied into the coroutine, so the list may be replaced while
    // the sheet is being prepared.
    for (const auto &item : m_list)
        if (!id.isEmpty() && textOr(item.id()) == id) {
            runAction(m_messages, openItemForm(item));
            return;
        }
}

void StockReceiptItemViewModel::confirmDelete(const QString &id)
{
    if (id.isEmpty())
        return;
    QPointer<StockReceiptItemViewModel> self(this);
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("are_you_sure");
    options.contentKey = QStringLiteral("are_you_sure_delete");
    // The id is kept as the callback's own string, because the answer comes after the caller's
    // text may be gone.
    options.callback = [self, id = id.toStdString()](bool confirmed) {
        if (confirmed && self)
            runAction(self->m_messages, self->deleteStockReceiptItem(id));
    };
    m_modals.showConfirmDialog(std::move(options));
}

void StockReceiptItemViewModel::setUnitPriceText(const QString &text)
{
    m_unitPriceText = text;
    m_builder.setUnitPrice(tryParseAmount(text));
    // The field's echo: the texts stay as shown, and a later pick of the same text shows.
    emit fieldTextsChanged();
}

// Keeps the text as typed and the parsed amount side by side, so that typing is not reformatted
// under the user's hands.
void StockReceiptItemViewModel::setQuantityText(const QString &text)
{
    m_quantityText = text;
    emit fieldTextsChanged();
    const auto quantity = tryParseAmount(text);
    // Text that parses to the amount already held changes no totals, so formChanged is spared.
    // This also ends the round when a button has set the quantity and the field reports the same
    // value back.
    if (quantity == m_builder.quantity())
        return;
    m_builder.setQuantity(quantity);
    emit formChanged();
}

void StockReceiptItemViewModel::setExchangeRateText(const QString &text)
{
    m_exchangeRateText = text;
    m_builder.setCurrencyExchangeRate(tryParseAmount(text));
    emit fieldTextsChanged();
}

void StockReceiptItemViewModel::increaseQuantity()
{
    // A draft without a quantity counts as 0, so the first step gives 1. Fractions are kept: 1.5
    // becomes 2.5.
    m_builder.setQuantity(m_builder.quantity().value_or(0) + 1);
    m_quantityText = formatQuantityWithDecimals(*m_builder.quantity());
    emit fieldTextsChanged();
    emit fieldsPicked();
    emit formChanged();
}

void StockReceiptItemViewModel::decreaseQuantity()
{
    const double lowered = m_builder.quantity().value_or(0) - 1;
    // The button does not go to zero or below: 2.5 becomes 1.5, while 1 would become 0 and 0.5
    // would become -0.5, and both end at 1. NaN is passed on unchanged.
    m_builder.setQuantity(lowered > 0 || std::isnan(lowered) ? lowered : 1.0);
    m_quantityText = formatQuantityWithDecimals(*m_builder.quantity());
    emit fieldTextsChanged();
    emit fieldsPicked();
    emit formChanged();
}

void StockReceiptItemViewModel::pickStockPrice()
{
    if (!m_formStock || !m_formStock->id()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("stock_not_selected")));
        return;
    }
    // Loads the price picker for the form's stock, then shows it. The lambda takes a copy of the
    // stock as a parameter, so the coroutine keeps working with it when the form changes to
    // another one.
    runAction(
        m_messages,
        [](QPointer<StockReceiptItemViewModel> self, api::StockDto stock) -> QCoro::Task<> {
            QuickStockPriceViewModel &prices = serviceLocator().get<QuickStockPriceViewModel>();
            // The two reads below take no stock of their own, so it has to be set first.
            prices.setStock(stock);
            co_await prices.getSelectedStockMeasurementConversions();
            co_await prices.getStockPriceList();
            if (!self)
                co_return;
            prices.showQuickStockPriceSheet(
                [self](api::StockPriceDto price) {
                    if (self)
                        runAction(self->m_messages, self->onStockPricePicked(std::move(price)));
                },
                outgoing());
        }(this, *m_formStock));
}

void StockReceiptItemViewModel::openBalances()
{
    showStockBalanceSheet(m_modals, m_stocks.stockBalanceDataSource());
}

QVariantList StockReceiptItemViewModel::currencyRates() const
{
    return m_definitions.currencyRateRows();
}

// Takes over a rate from a currency row. A row without a selling rate leaves the draft without
// one, and the text falls back to 1.
void StockReceiptItemViewModel::pickExchangeRate(const QVariantMap &rate)
{
    const QVariant selling = rate.value(QStringLiteral("forexSelling"));
    m_builder.setCurrencyExchangeRate(selling.isValid() ? std::optional(selling.toDouble())
                                                        : std::nullopt);
    m_exchangeRateText = formatAmount(m_builder.currencyExchangeRate().value_or(1), fourDecimals());
    emit fieldTextsChanged();
    emit fieldsPicked();
}

void StockReceiptItemViewModel::apply(bool formValid)
{
    if (formValid) {
        runAction(m_messages, submit());
        return;
    }
    // m_overQuantity was set by the quantity check when the form was validated, so the message can
    // name the balance as the cause; otherwise a general one is shown.
    m_messages.showError(KitLocale::translate(m_overQuantity
                                                  ? QStringLiteral("stock_balance_not_enough")
                                                  : QStringLiteral("required_fields_error")));
}

} // namespace brantel
