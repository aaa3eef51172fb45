// The items step's side of the line editor: the item check, storing, changing and deleting
// lines on the backend, the item sheet, the cards, the totals panel and what the form shows.
#include "features/invoices/OutgoingInvoiceItemViewModel.h"

#include "api/records/framework/CurrencyModel.h"
#include "api/records/invoice/VatRateModel.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/stock/SearchPriceListResultDto.h"
#include "api/records/stock/StockBalanceDto.h"
#include "api/records/stock/StockMeasurementConversionDto.h"
#include "api/rest/OutgoingInvoiceItemApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/OutgoingInvoiceItemRecords.h"
#include "features/invoices/OutgoingInvoiceViewModel.h"
#include "features/invoices/QuickOtherTaxesViewModel.h"
#include "features/invoices/QuickTaxExemptsViewModel.h"
#include "features/invoices/QuickTevkifatViewModel.h"
#include "features/stock/StockFormEditor.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/AmountInWords.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

namespace brantel {

using api::InvoiceScenarios;
using api::InvoiceTypes;

namespace {

ModalStack &modals()
{
    return serviceLocator().get<ModalStack>();
}

OutgoingInvoiceViewModel &outgoing()
{
    return serviceLocator().get<OutgoingInvoiceViewModel>();
}

// The item sheet while it is open.
QPointer<ModalRoute> &itemSheet()
{
    // A single pointer shared by the functions of this file that open, look up or close the sheet.
    // Because it is a QPointer, it also turns null by itself when the ModalRoute object is
    // destroyed.
    static QPointer<ModalRoute> sheet;
    return sheet;
}

// Takes the store as a pointer so that callers can fetch it before they wait and still use it when
// the view model may be gone. The hook is optional; when it is not set, the coroutine ends without
// doing anything.
QCoro::Task<> reloadSalesList(const InvoiceStore *invoices)
{
    if (invoices->listHooks().getOutgoingInvoices)
        co_await invoices->listHooks().getOutgoingInvoices();
}

} // namespace

// The item check.

bool OutgoingInvoiceItemViewModel::validateItem()
{
    // The checks run in a fixed order (quantity, unit price, tevkifat limit, energy unit) and stop
    // at the first failure, so one call shows at most one message.
    MessageStore &messages = m_services.messages;
    const auto quantity = m_itemBuilder.quantity();
    // Written as a negated "greater than" so that NaN is refused along with zero and negative
    // numbers; a plain "<= 0" would let NaN through.
    if (!quantity || !(*quantity > 0)) {
        messages.showError(translated("invalid_quantity"));
        return false;
    }
    const auto price = m_itemBuilder.unitPrice();
    if (!price || !(*price > 0)) {
        messages.showError(translated("invalid_unit_price"));
        return false;
    }
    const auto &invoice = m_services.invoices.selectedInvoice();
    const auto type = invoice ? invoice->type() : std::nullopt;
    const double limit = m_services.definitions.limitAmountForTevkifat();
    // Only Tevkifat is held to the limit, not TevkifatIade, and only once a code is chosen. The
    // comparison is strict: with a limit of 2000, a lineTotal of 1999.99 is refused and 2000
    // passes. lineTotal is read as the last calculation left it; nothing is recalculated here.
    if (type == InvoiceTypes::Tevkifat && m_itemBuilder.tevkifatCode() && lineTotal < limit) {
        QString message = translated("tevkifat_limit_error");
        // A real's default text form: 2000 reads 2000.0.
        QString limitText = QString::number(limit, 'g', QLocale::FloatingPointShortest);
        // The shortest form drops a whole number's decimals, so "2000" gains ".0" here, while
        // "1999.5" and a text with an exponent stay as they are.
        if (!limitText.contains(u'.') && !limitText.contains(u'e'))
            limitText += QStringLiteral(".0");
        messages.showError(message.replace(QStringLiteral("@LIMIT"), limitText));
        return false;
    }
    // Energy invoices accept one unit only, found by its exact name in the loaded definitions.
    if (type == InvoiceTypes::Charge || type == InvoiceTypes::InstantCharge) {
        std::optional<std::string> kwh;
        for (const auto &unit : m_services.definitions.measureUnits())
            if (unit.name() == std::optional<std::string>("Kilovat Saat")) {
                kwh = unit.id();
                break;
            }
        // The second half matters when the definitions hold no such unit: kwh is then empty, and a
        // line without a unit would compare equal to it and pass.
        if (m_itemBuilder.measureUnitId() != kwh || !kwh) {
            messages.showError(translated("measure_unit_error"));
            return false;
        }
    }
    return true;
}

// Storing lines.

QCoro::Task<> OutgoingInvoiceItemViewModel::addProductOrService()
{
    // These fields are filled in just before sending, for new and stored lines alike. The
    // invoice's selected warehouse replaces the default one that resetItemForm put in the builder,
    // and with no warehouse selected the id is cleared. VAT is marked as not included whatever the
    // builder held.
    const auto &warehouse = outgoing().selectedWarehouse();
    m_itemBuilder.setInvoiceId(m_services.invoices.outgoingInvoiceDraftId())
        .setWarehouseId(warehouse ? warehouse->id() : std::nullopt)
        .setIsVatIncluded(false);
    if (isInvoiceItemUpdate())
        co_await updateInvoiceItem();
    else
        co_await addInvoiceItem();
}

QCoro::Task<> OutgoingInvoiceItemViewModel::addInvoiceItem()
{
    // Fetched before the wait so that the code after it reads no member of this object, which may
    // have been destroyed while the request ran.
    const InvoiceStore *invoices = &m_services.invoices;
    // The record is built from m_itemBuilder before the coroutine first suspends, so typing during
    // the request does not change what is sent.
    co_await showOnFailure(
        m_services.messages,
        accepted(withLoading(
            m_services.api.group<OutgoingInvoiceItemApi>().createItem(m_itemBuilder.build()))));
    co_await reloadSalesList(invoices);
}

QCoro::Task<> OutgoingInvoiceItemViewModel::updateInvoiceItem()
{
    // Without the stored line there is no id to update, so nothing is sent and no message appears.
    if (!m_updateDto)
        co_return;
    // The form works on a create builder even for a stored line, so it is converted here. The id
    // is taken from the stored line kept in m_updateDto.
    api::InvoiceItemUpdateDtoBuilder update = toInvoiceItemUpdateDto(m_itemBuilder);
    update.setId(m_updateDto->id());
    const InvoiceStore *invoices = &m_services.invoices;
    co_await showOnFailure(
        m_services.messages,
        accepted(withLoading(
            m_services.api.group<OutgoingInvoiceItemApi>().updateItem(update.build()))));
    co_await reloadSalesList(invoices);
}

QCoro::Task<> OutgoingInvoiceItemViewModel::saveOutgoingInvoiceItem()
{
    if (!validateItem())
        co_return;
    // The order matters: check, send, close the sheet, then reload. The sheet's close handler
    // calls initItemForm, which drops m_updateDto and replaces the builder, so the line has to be
    // sent before the sheet is closed.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    const InvoiceStore *invoices = &m_services.invoices;
    co_await addProductOrService();
    // Looked up only after the request, because the user may have closed the sheet in the
    // meantime; the pointer is then null and there is nothing to close.
    if (QPointer<ModalRoute> sheet = itemSheet())
        modals().close(sheet);
    if (!self)
        co_return;
    co_await outgoing().reloadDraftItemsAndTotals(invoices->outgoingInvoiceDraftId());
}

void OutgoingInvoiceItemViewModel::save(bool formValid, bool fromPanel)
{
    // formValid alone decides whether the save goes ahead; m_overQuantity only picks the message.
    // The stock message needs both a save from the panel and the flag, and other refusals get the
    // general text about required fields.
    if (!formValid) {
        m_services.messages.showError(translated(
            fromPanel && m_overQuantity ? "stock_balance_not_enough" : "required_fields_error"));
        return;
    }
    runAction(m_services.messages, saveOutgoingInvoiceItem());
}

void OutgoingInvoiceItemViewModel::openOutgoingInvoiceItemSheet()
{
    // Sent before the check for an open sheet, so that choosing another line while the sheet is up
    // refreshes that sheet instead of stacking a second one on top.
    emit formChanged();
    if (itemSheet())
        return;
    ModalRoute *sheet = modals().showSheet(invoicesQmlUrl(InvoicesQml::OutgoingInvoiceItemSheet));
    itemSheet() = sheet;
    // However the sheet goes, it leaves a fresh line behind.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    sheet->setOnClosed([self] {
        // Cleared even when the view model is gone, since the pointer belongs to this file and not
        // to the object. A pointer left set would make the next call to
        // openOutgoingInvoiceItemSheet return early for as long as the old route lives.
        itemSheet() = nullptr;
        if (self)
            self->initItemForm();
    });
}

void OutgoingInvoiceItemViewModel::closeSheet()
{
    // Works on a copy because closing leads to the handler that sets the shared pointer to null.
    if (QPointer<ModalRoute> sheet = itemSheet())
        modals().close(sheet);
}

// Editing and deleting stored lines.

void OutgoingInvoiceItemViewModel::applyOtherTaxesOfItem(const api::InvoiceItemDto &item)
{
    // A line is shown with one other tax. If several codes are stored, the first one set wins, in
    // the order accommodation, withholding, special communication, and the percent is taken from
    // the same tax as the code.
    std::optional<std::string> code;
    std::optional<double> rate;
    if (item.accommodationTaxCode()) {
        code = item.accommodationTaxCode();
        rate = item.accommodationTaxPercent();
    } else if (item.withholdingTaxCode()) {
        code = item.withholdingTaxCode();
        rate = item.withholdingTaxPercent();
    } else if (item.specialCommunicationTaxCode()) {
        code = item.specialCommunicationTaxCode();
        rate = item.specialCommunicationTaxPercent();
    }
    if (!code)
        return;
    // Works on a local list that goes back through setOtherTaxesList once the choice is marked. If
    // no option matches, the function returns first and the choices stay as they were.
    auto list = m_services.otherTaxes.otherTaxesList();
    const OtherTaxChoice *found = nullptr;
    for (const auto &option : list) {
        // Wrapped in an optional that holds a value, so a code that is not set on the line can't
        // match any option.
        const auto optionCode = std::optional(option.taxCode.toStdString());
        if (optionCode == item.accommodationTaxCode() || optionCode == item.withholdingTaxCode()
            || optionCode == item.specialCommunicationTaxCode()) {
            found = &option;
            break;
        }
    }
    if (!found)
        return;
    // The name is copied out now because found points into list, which is about to be changed and
    // then moved away; found must not be used after this line.
    const QString name = found->taxName;
    for (auto &option : list)
        if (option.taxCode.toStdString() == *code) {
            // The percent stored with the line replaces the option's own. For example, a line
            // stored with 10 shows 10 even if the option offers another value; a line without a
            // percent clears it, and the text below then shows 0.
            option.isChosen = true;
            option.taxPercent = rate;
        }
    m_services.otherTaxes.setOtherTaxesList(std::move(list));
    m_services.otherTaxes.selectedOtherTaxText
        = name + QStringLiteral(" - %") + formatRatePercent(rate.value_or(0));
}

QCoro::Task<>
OutgoingInvoiceItemViewModel::loadItemDeliveryDetailForEdit(const api::InvoiceItemDto &item)
{
    // The stored delivery detail of an export line is loaded by the delivery view model.
    if (m_services.invoices.selectedInvoiceScenario() != InvoiceScenarios::Ihracat || !item.id())
        co_return;
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    auto &delivery = serviceLocator().get<OutgoingInvoiceItemDeliveryViewModel>();
    co_await delivery.loadInvoiceItemDeliveryDetail(item.id());
    // The detail goes into the line only if the delivery view model ends up in update mode;
    // otherwise the builder keeps what it already has. self is checked first because the load may
    // outlast this object.
    if (self && delivery.isUpdateMode())
        m_itemBuilder.setInvoiceItemDeliveryDetail(
            delivery.deliveryDetailBuilder().build().toBuilder());
}

// The line is taken by value on purpose. editItem passes an element of m_items, and that list can
// be replaced while the loads run.
QCoro::Task<> OutgoingInvoiceItemViewModel::editOutgoingInvoiceItem(api::InvoiceItemDto item)
{
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    setInvoiceItemUpdateDto(item);
    // Turns the stored line into the same kind of builder a new line uses, so the form has one
    // thing to edit; updateInvoiceItem converts it back when saving.
    setInvoiceItemBuilder(toInvoiceItemCreateBuilder(item));
    applyOtherTaxesOfItem(item);
    StockStore &stocks = m_services.stocks;
    std::vector<QCoro::Task<>> loads;
    // This load keeps only a reference to item. It stays valid because item lives in this
    // coroutine's frame, which waits for the loads below to finish.
    loads.push_back(loadItemDeliveryDetailForEdit(item));
    loads.push_back(stocks.getSelectedStockBalances(item.stockId()));
    loads.push_back(stocks.getSelectedStockConversions(item.stockId()));
    loads.push_back(stocks.getStockPriceDefinitionList(
        outgoing().outgoingInvoiceDraftBuilder().actId(), item.stockId()));
    // The sheet opens only after balances, conversions, prices and delivery detail have all been
    // waited for.
    co_await withLoading(awaitAll(std::move(loads)));
    if (self)
        openOutgoingInvoiceItemSheet();
}

QCoro::Task<>
OutgoingInvoiceItemViewModel::deleteDraftInvoiceItem(std::optional<std::string> itemId)
{
    if (!itemId)
        co_return;
    // Both are fetched before the first wait, as the lines after it no longer check whether this
    // object still exists.
    MessageStore *messages = &m_services.messages;
    const InvoiceStore *invoices = &m_services.invoices;
    co_await showOnFailure(
        *messages,
        accepted(withLoading(
            m_services.api.group<OutgoingInvoiceItemApi>().deleteDraftInvoiceItem(*itemId))));
    co_await outgoing().reloadDraftItemsAndTotals(invoices->outgoingInvoiceDraftId());
    // Started on its own rather than awaited, so the delete ends once the draft is reloaded and
    // does not wait for the sales list. Failures of this refresh are handled by runAction.
    runAction(*messages, reloadSalesList(invoices));
}

void OutgoingInvoiceItemViewModel::reload()
{
    runAction(m_services.messages,
              withLoading(outgoing().reloadDraftItemsAndTotals(
                  m_services.invoices.outgoingInvoiceDraftId())));
}

void OutgoingInvoiceItemViewModel::editItem(const QString &id)
{
    // An id that is not among the loaded lines starts nothing.
    for (const auto &item : m_items)
        if (item.id() == std::optional(id.toStdString())) {
            runAction(m_services.messages, editOutgoingInvoiceItem(item));
            return;
        }
}

void OutgoingInvoiceItemViewModel::confirmDelete(const QString &id)
{
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("are_you_sure");
    options.contentKey = QStringLiteral("are_you_sure_invoice_item_message");
    // The answer can come long after this call, so the callback holds its own copy of the id and a
    // guarded pointer; if the view model is gone by then, a "yes" does nothing.
    options.callback = [self, id = idOf(id)](bool confirmed) {
        if (confirmed && self)
            runAction(self->m_services.messages, self->deleteDraftInvoiceItem(id));
    };
    modals().showConfirmDialog(std::move(options));
}

void OutgoingInvoiceItemViewModel::toggleDetails()
{
    serviceLocator().get<AppSettingsStore>().toggleCollapseInvoiceDetails();
}

// Special prices.

void OutgoingInvoiceItemViewModel::openSpecialPrices()
{
    modals().showSheet(invoicesQmlUrl(InvoicesQml::PriceDefinitionSheet));
}

QVariantList OutgoingInvoiceItemViewModel::specialPriceRows() const
{
    // Adds one row for each entry, even one without an item, which gets only a name. The row
    // number therefore equals the entry's place in the list, and pickSpecialPrice relies on that.
    QVariantList rows;
    for (const auto &entry : m_services.stocks.stockPriceDefinitionList()) {
        QVariantMap row {{"name", textOr(entry.name())}};
        if (const auto &item = entry.item()) {
            const auto stockPrice = item->stockPrice();
            // Plain values: GCC's Release build warns falsely on an optional chosen by ?:.
            bool hasPrice = false;
            double price = 0;
            // A price other than zero on the item wins. A price of zero means the stock's unit
            // price is shown if there is one: 0 with a stock price of 12.5 shows 12.5. A price
            // that is not set at all gives a row without a price, even if the stock has one.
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
            // The currency comes from the stock price even when the amount shown is the item's
            // own.
            row["currency"] = stockPrice ? textOr(stockPrice->currencyCode()) : QString();
            row["discount"] = item->discountPercent() ? translated("product_and_services_discount")
                    + QStringLiteral(": ") + formatRatePercent(*item->discountPercent())
                                                      : QString();
        }
        rows.append(row);
    }
    return rows;
}

void OutgoingInvoiceItemViewModel::pickSpecialPrice(int index)
{
    // The index comes from the row tapped on the page, so it is checked against the list as it
    // stands now.
    const auto &list = m_services.stocks.stockPriceDefinitionList();
    if (index < 0 || index >= list.size())
        return;
    // An entry without a price-list item has nothing to take into the line.
    const auto item = list.at(index).item();
    // The sheet closes whether or not the entry has an item; the item was read beforehand, and the
    // price is applied to the line after closing.
    modals().closeTop();
    if (item)
        onSpecialPriceSelected(*item);
}

void OutgoingInvoiceItemViewModel::openItemDelivery()
{
    const auto actId = outgoing().outgoingInvoiceDraftBuilder().actId();
    if (!actId)
        return;
    // An empty text tells the delivery form that the line is not stored yet.
    const QString itemId = m_updateDto ? textOr(m_updateDto->id()) : QString();
    // The method is called by name, so a renamed method or changed parameter types would still
    // compile here and fail only at run time.
    QMetaObject::invokeMethod(
        &serviceLocator().get<OutgoingInvoiceItemDeliveryViewModel>(), "openItemDeliveryForm",
        Q_ARG(QString, QString::fromStdString(*actId)), Q_ARG(QString, itemId));
}

// What the pages show.

namespace {

std::optional<api::CurrencyModel> invoiceCurrency(const DefinitionStore &definitions,
                                                  const InvoiceStore &invoices)
{
    const auto &invoice = invoices.selectedInvoice();
    const auto id = invoice ? invoice->currencyId() : std::nullopt;
    // Gives nothing when no invoice is selected, when it has no currency, or when the definitions
    // don't hold that currency. Testing id first keeps an unset id from matching a currency that
    // has none.
    for (const auto &currency : definitions.currencies())
        if (id && currency.id() == id)
            return currency;
    return std::nullopt;
}

} // namespace

QVariantList OutgoingInvoiceItemViewModel::itemCards() const
{
    const auto currency = invoiceCurrency(m_services.definitions, m_services.invoices);
    const QString symbol = currency ? textOr(currency->symbol()) : QString();
    QVariantList cards;
    for (const auto &item : m_items)
        cards.append(invoiceItemCard(item, symbol, m_services.definitions.measureUnits()));
    return cards;
}

QVariantMap OutgoingInvoiceItemViewModel::totals() const
{
    const auto &invoice = m_services.invoices.selectedInvoice();
    const auto currency = invoiceCurrency(m_services.definitions, m_services.invoices);
    // Without an invoice, or with one that has no total yet, the amount in words is made for 0.
    // Without a known currency it is written without currency names.
    const double total = invoice ? invoice->total().value_or(0) : 0;
    return {
        {"rows", invoiceTotalsRows(invoice)},
        {"collapsed", m_services.settings.collapseInvoiceDetails()},
        {"amountInWords",
         currency ? amountInWordsTr(total, textOr(currency->symbolName()),
                                    textOr(currency->symbolNameDecimal()))
                  : amountInWordsTr(total)},
    };
}

QVariantMap OutgoingInvoiceItemViewModel::form()
{
    // Puts together everything the line form shows in one map, read afresh from the builder and
    // the stores on each call. Lists get an index next to them, where -1 means nothing is chosen.
    QVariantMap form;
    const auto scenario = m_services.invoices.selectedInvoiceScenario();
    const auto type = m_services.invoices.selectedInvoiceType();
    const bool export_ = scenario == InvoiceScenarios::Ihracat;
    const bool hasStock = m_itemBuilder.stockId().has_value();
    const auto stock = lineStock();
    const auto &units = m_services.definitions.measureUnits();
    form["hasStock"] = hasStock;
    form["saveKey"] = isInvoiceItemUpdate() ? QStringLiteral("update") : QStringLiteral("add");
    form["showBalances"] = !m_services.stocks.stockBalanceList().empty();

    // The balance lines of the invoice's warehouse.
    const auto &warehouse = outgoing().selectedWarehouse();
    const auto warehouseId = warehouse ? warehouse->id() : std::nullopt;
    QVariantList balanceLines;
    for (const auto &entry : m_services.stocks.stockBalanceList()) {
        // Without the second test, an invoice with no warehouse would list the balances that have
        // no warehouse either.
        if (entry.warehouseId() != warehouseId || !warehouseId)
            continue;
        // An unset balance counts as 0, and 0 is not marked positive.
        const double rem = entry.rem().value_or(0);
        balanceLines.append(
            QVariantMap {{"text",
                          QStringLiteral("* ") + (warehouse ? textOr(warehouse->name()) : QString())
                              + u' ' + translated("warehouse_stock_balance") + QStringLiteral(": ")
                              + formatNumberTr(rem) + u' ' + textOr(entry.measureUnitName())},
                         {"positive", rem > 0}});
    }
    form["balanceLines"] = balanceLines;
    QString conversionLine;
    // Shows the quantity in the stock's base unit as quantity * multiplier / divider, using the
    // first conversion for this stock and unit. With quantity 3, multiplier 12 and divider 1 the
    // line reads 3 on the left and 36 on the right. An unset multiplier or divider counts as 1.
    for (const auto &conversion : m_services.stocks.stockMeasurementConversionList())
        if (conversion.stockId() == m_itemBuilder.stockId()
            && conversion.measureUnitId() == m_itemBuilder.measureUnitId()) {
            const double quantity = m_itemBuilder.quantity().value_or(0);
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
    // Nothing from this call goes into the map; it is made for its effect, which is also why
    // form() is not const.
    remainingQuantity();

    QVariantList unitNames;
    int unitIndex = -1;
    std::optional<std::string> shownUnit = m_itemBuilder.measureUnitId();
    // Energy invoices show the kilowatt-hour unit whatever the builder holds; the builder itself
    // is not changed. The unit is found by its code here, but by its name in validateItem and
    // resetItemForm, so both fields of that definition matter.
    if (type == InvoiceTypes::Charge || type == InvoiceTypes::InstantCharge)
        for (const auto &unit : units)
            if (unit.code() == std::optional<std::string>("KWH")) {
                shownUnit = unit.id();
                break;
            }
    int index = 0;
    for (const auto &unit : units) {
        unitNames.append(textOr(unit.name()));
        // The first match is kept. With three units and the second one's id on the line, unitIndex
        // becomes 1; with no unit on the line it stays -1 and the name is empty.
        if (unitIndex < 0 && shownUnit && unit.id() == shownUnit)
            unitIndex = index;
        ++index;
    }
    form["unitNames"] = unitNames;
    form["unitIndex"] = unitIndex;
    form["unitName"] = unitIndex >= 0 ? unitNames.at(unitIndex).toString() : QString();
    form["showGtip"] = export_ || type == InvoiceTypes::Istisna;
    form["gtipRequired"] = export_;

    int specialCount = 0;
    // Counts only prices for the stock on this line, while specialPriceRows lists every entry, so
    // the two numbers can differ. hasStock keeps a line without a stock from matching items that
    // have none.
    for (const auto &entry : m_services.stocks.stockPriceDefinitionList())
        if (entry.item() && entry.item()->stockId() == m_itemBuilder.stockId() && hasStock)
            ++specialCount;
    form["specialPricesCount"] = specialCount;
    form["specialPricesText"] = translated("special_prices") + QStringLiteral(" (")
        + QString::number(specialCount) + u')';

    const bool iade = type == InvoiceTypes::Iade;
    // A return invoice takes its percent as typed input, even in the export scenario, because that
    // type is tested first. Other export invoices show no VAT field, and the rest pick from the
    // list.
    form["vatMode"] = iade ? QStringLiteral("percent")
                           : (export_ ? QStringLiteral("none") : QStringLiteral("select"));
    QVariantList vatNames;
    int vatIndex = -1;
    index = 0;
    for (const auto &rate : m_services.definitions.vatPercents()) {
        vatNames.append(textOr(rate.name()));
        // The percent has to equal a listed rate exactly. One outside the list leaves vatIndex at
        // -1 and the name empty, though vatPercentText still shows it.
        if (vatIndex < 0 && rate.rate() == m_itemBuilder.vatPercent())
            vatIndex = index;
        ++index;
    }
    form["vatNames"] = vatNames;
    form["vatIndex"] = vatIndex;
    form["vatName"] = vatIndex >= 0 ? vatNames.at(vatIndex).toString() : QString();
    const double vat = m_itemBuilder.vatPercent().value_or(0);
    form["vatPercentText"] = formatRatePercent(vat);
    form["showExchangeRate"] = showsExchangeRate();
    form["exchangeRateText"] = formatNumberTr(m_itemBuilder.currencyExchangeRate().value_or(1), 4);
    // An unset price gives an empty field, whereas an unset quantity reads as 0 and an unset
    // exchange rate as 1.
    form["unitPriceText"]
        = m_itemBuilder.unitPrice() ? formatQuantityTr(*m_itemBuilder.unitPrice()) : QString();
    form["quantityText"] = formatNumberTr(m_itemBuilder.quantity().value_or(0), 5);
    form["name"] = textOr(m_itemBuilder.name());
    form["code"] = textOr(m_itemBuilder.code());
    form["gtip"] = textOr(m_itemBuilder.gtip());
    form["showRemoveVat"] = vat > 0;
    form["removeVatText"]
        = QStringLiteral("% ") + formatRatePercent(vat) + u' ' + translated("invoice_remove_vat");
    // A price picked for the line brings its own currency; without one, the symbol is that of the
    // invoice's currency.
    const auto priceCurrency
        = selectedPrice() ? priceCurrencyId() : m_services.invoices.selectedInvoiceCurrencyId();
    QString priceSymbol;
    for (const auto &currency : m_services.definitions.currencies())
        if (priceCurrency && currency.id() == priceCurrency)
            priceSymbol = textOr(currency.symbol());
    form["priceSymbol"] = priceSymbol;
    // -1 stands for no price currency. Unlike the symbol, this value does not fall back to the
    // invoice's currency.
    form["priceCurrencyId"] = QVariant::fromValue(priceCurrencyId().value_or(-1));

    const double discount = m_itemBuilder.discountPercent().value_or(0);
    const double otv = m_itemBuilder.otvPercent().value_or(0);
    const QString otherTaxes = m_services.otherTaxes.selectedOtherTaxText;
    // Lists only the extras that are in force: a discount or ÖTV of zero, or an empty other-tax
    // text, adds no line, and with no lines at all hasPricingExtras is false.
    QStringList pricingLines;
    if (discount > 0)
        pricingLines << QStringLiteral("* ") + translated("product_and_services_discount")
                + QStringLiteral(" - %") + formatRatePercent(discount);
    if (!otherTaxes.isEmpty())
        pricingLines << QStringLiteral("* ") + otherTaxes;
    if (otv > 0)
        pricingLines << QStringLiteral("*  ")
                + (m_itemBuilder.otvTaxCode() ? otvTaxCodeLabel(m_itemBuilder.otvTaxCode())
                                              : QString())
                + u' ' + translated("product_and_services_otv") + QStringLiteral(" - %")
                + formatRatePercent(otv);
    form["hasPricingExtras"] = !pricingLines.isEmpty();
    form["pricingLines"] = pricingLines;

    form["showDelivery"] = export_;
    const auto delivery = serviceLocator()
                              .get<OutgoingInvoiceItemDeliveryViewModel>()
                              .selectedInvoiceItemDeliveryDetailString();
    form["deliveryText"] = delivery.value_or(QString());

    form["showTevkifat"] = showTevkifatRatios();
    form["showExempts"] = showTaxExemptReasons();
    form["showTaxes"] = showTevkifatRatios() || showTaxExemptReasons();
    form["exemptsHint"] = taxExemptsFieldName();
    QString exemptText;
    // The line stores only the code, so the name is looked up in the loaded reasons. The text
    // stays empty while the code is not in that list; the tevkifat text below works the same way.
    for (const auto &reason : m_services.taxExempts.taxEtemptReasonsList())
        if (m_itemBuilder.vatExemptCode() && reason.code() == m_itemBuilder.vatExemptCode()) {
            exemptText = textOr(reason.code()) + QStringLiteral(" - ") + textOr(reason.name());
            break;
        }
    form["exemptText"] = exemptText;
    QString tevkifatText;
    for (const auto &ratio : m_services.tevkifat.tevkifatRatioList())
        if (m_itemBuilder.tevkifatCode() && ratio.code() == m_itemBuilder.tevkifatCode()) {
            tevkifatText = textOr(ratio.code()) + QStringLiteral(" -  %")
                + formatRatePercent(ratio.ratio().value_or(0)) + QStringLiteral(" - ")
                + textOr(ratio.name());
            break;
        }
    form["tevkifatText"] = tevkifatText;

    // Copied as last calculated, not worked out here; resetItemForm empties both texts for a new
    // line.
    form["totalText"] = m_totalText;
    form["totalBar"] = totalBarText();
    form["amountInWords"] = m_amountInWords;
    return form;
}

} // namespace brantel
