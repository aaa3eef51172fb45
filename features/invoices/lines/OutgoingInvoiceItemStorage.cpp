// The items step's storing side: the item check, storing, changing and deleting lines on the
// backend, the item sheet, the cards and the totals panel.
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"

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
#include "features/invoices/lines/ExportLineRule.h"
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemRecords.h"
#include "features/invoices/lines/OutgoingInvoiceItemTaxesViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/lines/QuickTevkifatViewModel.h"
#include "features/stock/StockFormEditor.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/AmountInWords.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/forms/FieldRules.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/lists/RecordListEdits.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

using api::InvoiceScenarios;
using api::InvoiceTypes;

namespace {

// The item sheet while it is open.
QPointer<ModalRoute> &itemSheet()
{
    // One pointer for the whole program, not one for each view model. It becomes null by itself
    // when the route is destroyed, so null means that no item sheet is open. It is returned by
    // reference so that opening and closing can assign it.
    static QPointer<ModalRoute> sheet;
    return sheet;
}

// The coroutine holds a bare pointer, so the store has to outlive the wait. When nobody has set
// the hook there is no list to reload and the task ends at once.
QCoro::Task<> reloadSalesList(const InvoiceStore *invoices)
{
    if (invoices->listHooks().getOutgoingInvoices)
        co_await invoices->listHooks().getOutgoingInvoices();
}

} // namespace

// The item check.

const api::List<api::TaxExemptReasonModel> &OutgoingInvoiceItemViewModel::exemptReasons() const
{
    return m_services.taxExempts.everyTaxExemptReason();
}

ExportLineVerdict OutgoingInvoiceItemViewModel::exportVerdict() const
{
    // Judges the VAT rate and exemption code as they stand in the builder at the time of the call.
    // validateItem uses the refusal and addProductOrService the taxes, so an edit between the two
    // calls can change the answer.
    auto &line = m_services.line.builder;
    return exportLineVerdict(m_services.invoices.selectedInvoiceScenario(),
                             m_services.invoices.selectedInvoiceType(),
                             {line.vatPercent(), line.vatExemptCode()}, exemptReasons());
}

// The checks run in a fixed order and stop at the first failure, so one message is shown at a
// time. The line itself is not changed.
bool OutgoingInvoiceItemViewModel::validateItem()
{
    MessageStore &messages = m_services.messages;
    const auto quantity = m_services.line.builder.quantity();
    // Asking for not above 0, rather than for 0 or below, also refuses a value that is not a
    // number, since such a value fails each comparison.
    if (!quantity || !(*quantity > 0)) {
        messages.showError(translated("invalid_quantity"));
        return false;
    }
    const auto price = m_services.line.builder.unitPrice();
    if (!price || !(*price > 0)) {
        messages.showError(translated("invalid_unit_price"));
        return false;
    }
    const auto type = m_services.invoices.selectedInvoiceType();
    if (const auto verdict = exportVerdict(); verdict.refused) {
        messages.showError(exportLineRefusalMessage(verdict));
        return false;
    }
    // The limit concerns only a Tevkifat invoice whose line has a code. A total equal to the limit
    // passes: with a limit of 2000, 1999.99 is refused and 2000 is not.
    const double limit = m_services.definitions.limitAmountForTevkifat();
    if (type == InvoiceTypes::Tevkifat && m_services.line.builder.tevkifatCode()
        && m_services.line.lineTotal < limit) {
        QString message = translated("tevkifat_limit_error");
        // A real's default text form: 2000 reads 2000.0.
        QString limitText = QString::number(limit, 'g', QLocale::FloatingPointShortest);
        // A text in exponent form is left alone, because .0 after an exponent would no longer read
        // as a number.
        if (!limitText.contains(u'.') && !limitText.contains(u'e'))
            limitText += QStringLiteral(".0");
        messages.showError(message.replace(QStringLiteral("@LIMIT"), limitText));
        return false;
    }
    if (type == InvoiceTypes::Charge || type == InvoiceTypes::InstantCharge) {
        // The unit is looked up by its name, as the code holds no fixed id for it.
        std::optional<std::string> kwh;
        for (const auto &unit : m_services.definitions.measureUnits())
            if (unit.name() == std::optional<std::string>("Kilovat Saat")) {
                kwh = unit.id();
                break;
            }
        // The second test matters when the definitions lack the unit: the line's unit may be empty
        // as well, the two would compare equal, and the line would pass without a proper unit.
        if (m_services.line.builder.measureUnitId() != kwh || !kwh) {
            messages.showError(translated("measure_unit_error"));
            return false;
        }
    }
    return true;
}

// The quantity against the stock's balance.

double OutgoingInvoiceItemViewModel::remainingQuantity()
{
    // What stays of the stock in the draft's warehouse once this line and the draft's other lines
    // of the same stock are taken off; below 0 means too much is asked. With a balance of 100, a
    // line of 5 at multiplier 12 and divider 1 takes 60, and another line counting 30 leaves 10.
    const auto stockId = m_services.line.builder.stockId();
    const auto &warehouse = m_services.draft.warehouse();
    const auto warehouseId = warehouse ? warehouse->id() : std::nullopt;
    // A stock with no entry for this warehouse counts as having 0 there.
    double balance = 0;
    for (const auto &entry : m_services.stocks.stockBalanceList())
        if (entry.stockId() == stockId && entry.warehouseId() == warehouseId) {
            balance = entry.rem().value_or(0);
            break;
        }
    // The conversion is the one for the unit of the line being edited. Another line is converted
    // with it only when it has that same unit.
    std::optional<api::StockMeasurementConversionDto> conversion;
    for (const auto &entry : m_services.stocks.stockMeasurementConversionList())
        if (entry.stockId() == stockId
            && entry.measureUnitId() == m_services.line.builder.measureUnitId()) {
            conversion = entry;
            break;
        }
    // The stored form of the line being edited is skipped, or its old quantity would count beside
    // the new one: changing 10 to 12 has to take 12, not 22. Records are compared, not ids, so the
    // stored line has to equal its entry in m_items.
    const auto &stored = m_services.line.storedLine();
    double others = 0;
    for (const auto &item : m_items) {
        if (item.stockId() != stockId || (stored && item == *stored))
            continue;
        if (!conversion || conversion->measureUnitId() != item.measureUnitId())
            others += item.quantity().value_or(0);
        else
            others += item.quantity().value_or(0) * conversion->multiplier().value_or(0)
                / conversion->divider().value_or(1);
    }
    const double multiplier = conversion ? conversion->multiplier().value_or(1) : 1;
    const double divider = conversion ? conversion->divider().value_or(1) : 1;
    return balance - m_services.line.builder.quantity().value_or(0) * multiplier / divider - others;
}

// Returns a message key, or an empty text when the quantity is fine. The text is used only for the
// empty test; the balance is worked out from the builder's quantity, so the builder has to hold
// the new value before this runs.
QString OutgoingInvoiceItemViewModel::quantityError(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("required_field");
    const auto stock = m_services.line.lineStock();
    if (stock && stock->stockQuantityControlEnabled().value_or(false) && remainingQuantity() < 0) {
        setFormHasOverQuantity(true);
        return QStringLiteral("stock_balance_not_enough");
    }
    setFormHasOverQuantity(false);
    return {};
}

QVariant OutgoingInvoiceItemViewModel::quantityRule()
{
    // The rule is handed out inside a QVariant and can outlive this object, hence the guarded
    // pointer. Once the object is gone the rule accepts any value. A null value is read as an
    // empty text and so gets the required-field message.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    FieldValidator rule = [self](const QVariant &value) -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        const QString key = self->quantityError(value.isNull() ? QString() : value.toString());
        if (key.isEmpty())
            return std::nullopt;
        return KitLocale::translate(key);
    };
    return QVariant::fromValue(std::move(rule));
}

// Storing lines.

QCoro::Task<> OutgoingInvoiceItemViewModel::addProductOrService()
{
    // Completes the line from the draft before it is sent. Both ways of storing read the builder,
    // so the invoice, the warehouse and the taxes have to be in it first.
    const auto &warehouse = m_services.draft.warehouse();
    m_services.line.builder.setInvoiceId(m_services.invoices.outgoingInvoiceDraftId())
        .setWarehouseId(warehouse ? warehouse->id() : std::nullopt)
        .setIsVatIncluded(false);
    // Taken as a whole before anything is set, because the verdict is worked out from the same two
    // fields that the next statement overwrites.
    const ExportLineTaxes taxes = exportVerdict().taxes;
    m_services.line.builder.setVatPercent(taxes.vatPercent).setVatExemptCode(taxes.vatExemptCode);
    if (isInvoiceItemUpdate())
        co_await updateInvoiceItem();
    else
        co_await addInvoiceItem();
}

QCoro::Task<> OutgoingInvoiceItemViewModel::addInvoiceItem()
{
    const InvoiceStore *invoices = &m_services.invoices;
    // Called before the request goes out, as in the change and the delete, so a new way of writing
    // lines should do the same.
    linesWriteBegins();
    co_await showOnFailure(
        m_services.messages,
        accepted(withLoading(m_services.api.group<OutgoingInvoiceItemApi>().createItem(
            m_services.line.builder.build()))));
    // The line is stored: the list's reload fails as itself.
    co_await refreshAfterWrite(m_services.messages, reloadSalesList(invoices));
}

QCoro::Task<> OutgoingInvoiceItemViewModel::updateInvoiceItem()
{
    // Without a stored line there is no id to send the change to, so nothing is sent. The
    // reference is used only before the first wait, as the stored line may be another one
    // afterwards.
    const auto &stored = m_services.line.storedLine();
    if (!stored)
        co_return;
    api::InvoiceItemUpdateDtoBuilder update = toInvoiceItemUpdateDto(m_services.line.builder);
    // The id has to be set here, since copyInvoiceLineFields does not carry it.
    update.setId(stored->id());
    const InvoiceStore *invoices = &m_services.invoices;
    linesWriteBegins();
    co_await showOnFailure(
        m_services.messages,
        accepted(withLoading(
            m_services.api.group<OutgoingInvoiceItemApi>().updateItem(update.build()))));
    co_await refreshAfterWrite(m_services.messages, reloadSalesList(invoices));
}

// A save takes the gate, remembers its sheet, reads the exemption reasons if the export rule needs
// them, checks the line, stores it, closes the sheet and then reloads the lines and totals. Each
// step relies on the one before it, above all the check, which judges by the reasons just read.
QCoro::Task<> OutgoingInvoiceItemViewModel::saveOutgoingInvoiceItem()
{
    // A second call while one save holds the gate gets an empty hold and ends here.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    // The sheet the line is saved from: one opened while the save waits holds another line.
    const ActionModal sheet(m_services.modals, itemSheet());
    // The line's reason is judged on the list as read under this company; a failed read is
    // shown and stores nothing.
    if (exportLineTakesReason(m_services.invoices.selectedInvoiceScenario(),
                              m_services.invoices.selectedInvoiceType())) {
        // While this waits, the sheet may be closed and its handler reopens the gate; this hold
        // then no longer owns the form. The view model may be gone too, so self is tested first.
        co_await readExemptReasons();
        // A sheet closed meanwhile left a fresh line behind, which nobody asked to store.
        if (!self || !saving.ownsForm())
            co_return;
    }
    if (!validateItem())
        co_return;
    const InvoiceStore *invoices = &m_services.invoices;
    co_await addProductOrService();
    // These two work on locals and come before the test of self, so the sheet of the stored line
    // is closed even when the view model is gone.
    saving.release();
    sheet.close();
    if (!self)
        co_return;
    co_await refreshAfterWrite(m_services.messages,
                               reloadDraftItemsAndTotals(invoices->outgoingInvoiceDraftId()));
}

void OutgoingInvoiceItemViewModel::save(bool formValid, bool fromPanel)
{
    // An invalid form stores nothing and gets one message. Only a save from the panel with
    // m_overQuantity set names the stock balance; the others speak of the required fields.
    if (!formValid) {
        m_services.messages.showError(translated(
            fromPanel && m_overQuantity ? "stock_balance_not_enough" : "required_fields_error"));
        return;
    }
    // One tap stores one line while the save runs.
    runAction(m_services.messages, saveOutgoingInvoiceItem());
}

void OutgoingInvoiceItemViewModel::openOutgoingInvoiceItemSheet()
{
    // Runs before the test for an open sheet, so it also happens when the sheet is already showing
    // and no second one is opened.
    m_services.line.edited();
    if (itemSheet())
        return;
    // Another line's sheet: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    ModalRoute *sheet
        = m_services.modals.showSheet(invoicesQmlUrl(InvoicesQml::OutgoingInvoiceItemSheet));
    itemSheet() = sheet;
    // However the sheet goes, it leaves a fresh line behind.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    // Runs however the sheet is closed, after a save as well as after a cancel. The shared pointer
    // is cleared before self is tested, or a view model that is gone would leave it set and keep
    // the next sheet from opening.
    sheet->setOnClosed([self] {
        itemSheet() = nullptr;
        if (!self)
            return;
        // The line the sheet held is gone: a save of it still under way writes nothing more.
        self->m_saving.reopen();
        self->initItemForm();
    });
}

void OutgoingInvoiceItemViewModel::closeSheet()
{
    // A local copy is passed on, because the close handler clears the shared pointer.
    if (QPointer<ModalRoute> sheet = itemSheet())
        m_services.modals.close(sheet);
}

// Editing and deleting stored lines.

QCoro::Task<>
OutgoingInvoiceItemViewModel::loadItemDeliveryDetailForEdit(const api::InvoiceItemDto &item)
{
    // The stored delivery detail of an export line is loaded by the delivery view model.
    if (m_services.invoices.selectedInvoiceScenario() != InvoiceScenarios::Ihracat || !item.id())
        co_return;
    // The load can outlast this view model, so self is tested before the line is touched. Outside
    // update mode the line's delivery detail is left as it is.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    OutgoingInvoiceItemDeliveryViewModel &delivery = m_services.delivery;
    co_await delivery.loadInvoiceItemDeliveryDetail(item.id());
    if (self && delivery.isUpdateMode())
        m_services.line.builder.setInvoiceItemDeliveryDetail(
            delivery.deliveryDetailBuilder().build().toBuilder());
}

// The item is taken by value and so lives as long as the coroutine. The loads can refer to it
// while they wait, even if m_items is replaced meanwhile.
QCoro::Task<> OutgoingInvoiceItemViewModel::editOutgoingInvoiceItem(api::InvoiceItemDto item)
{
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    // The builder made below has no id, so the stored line has to be remembered: updateInvoiceItem
    // takes the id from it, and remainingQuantity uses it to skip the line's old quantity.
    m_services.line.setStoredLine(item);
    m_services.delivery.forgetSavedSummary();
    m_services.line.reset(toInvoiceItemCreateBuilder(item));
    m_services.taxes.applyOtherTaxesOfItem(item);
    StockStore &stocks = m_services.stocks;
    // The loads are awaited together, and the sheet opens only after them. The quantity check
    // works from balances and conversions, so these are asked for before the user can type.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(loadItemDeliveryDetailForEdit(item));
    loads.push_back(stocks.getSelectedStockBalances(item.stockId()));
    loads.push_back(stocks.getSelectedStockConversions(item.stockId()));
    loads.push_back(stocks.getStockPriceDefinitionList(m_services.draft.actId(), item.stockId()));
    co_await withLoading(awaitAll(std::move(loads)));
    if (self)
        openOutgoingInvoiceItemSheet();
}

QCoro::Task<>
OutgoingInvoiceItemViewModel::deleteDraftInvoiceItem(std::optional<std::string> itemId)
{
    if (!itemId)
        co_return;
    // Taken from m_services while this object surely exists. It may be gone after the wait, and
    // the sales list is still reloaded through these two.
    MessageStore *messages = &m_services.messages;
    const InvoiceStore *invoices = &m_services.invoices;
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    linesWriteBegins();
    co_await showOnFailure(
        *messages,
        accepted(withLoading(
            m_services.api.group<OutgoingInvoiceItemApi>().deleteDraftInvoiceItem(*itemId))));
    if (self) {
        // The deleted line leaves the list at once; the reload only refreshes the totals and
        // tells the stored lines.
        if (auto kept = withoutRecord(m_items, itemId))
            showLines(std::move(*kept));
        co_await refreshAfterWrite(*messages,
                                   reloadDraftItemsAndTotals(invoices->outgoingInvoiceDraftId()));
    }
    // Stands outside the test of self, because the sales list has changed even when this page is
    // gone. It is started on its own, so the delete does not wait for it.
    runAction(*messages, reloadSalesList(invoices));
}

void OutgoingInvoiceItemViewModel::reload()
{
    runAction(m_services.messages,
              withLoading(reloadDraftItemsAndTotals(m_services.invoices.outgoingInvoiceDraftId())));
}

void OutgoingInvoiceItemViewModel::editItem(const QString &id)
{
    // An id that none of the lines has is ignored.
    for (const auto &item : m_items)
        if (item.id() == std::optional(id.toStdString())) {
            runAction(m_services.messages, editOutgoingInvoiceItem(item));
            return;
        }
}

void OutgoingInvoiceItemViewModel::confirmDelete(const QString &id)
{
    // The dialog is answered later, perhaps when this object is gone, hence the guarded pointer.
    // The id is converted and captured by value because the parameter is only a reference.
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("are_you_sure");
    options.contentKey = QStringLiteral("are_you_sure_invoice_item_message");
    options.callback = [self, id = idOf(id)](bool confirmed) {
        if (confirmed && self)
            runOnce(self->m_deleting, self->m_services.messages,
                    [self, id] { return self->deleteDraftInvoiceItem(id); });
    };
    m_services.modals.showConfirmDialog(std::move(options));
}

void OutgoingInvoiceItemViewModel::toggleDetails()
{
    m_services.settings.toggleCollapseInvoiceDetails();
}

void OutgoingInvoiceItemViewModel::openItemDelivery()
{
    // The form is opened for the draft's actId, so without one nothing happens. A line that is not
    // stored yet passes an empty item id.
    const auto actId = m_services.draft.actId();
    if (!actId)
        return;
    const auto &stored = m_services.line.storedLine();
    m_services.delivery.openItemDeliveryForm(QString::fromStdString(*actId),
                                             stored ? textOr(stored->id()) : QString());
}

// What the pages show.

namespace {

std::optional<api::CurrencyModel> invoiceCurrency(const DefinitionStore &definitions,
                                                  const InvoiceStore &invoices)
{
    // An empty result means that no currency is chosen or that the definitions do not have it. The
    // id is tested first so that an empty choice cannot match a currency without an id.
    const auto id = invoices.selectedInvoiceCurrencyId();
    for (const auto &currency : definitions.currencies())
        if (id && currency.id() == id)
            return currency;
    return std::nullopt;
}

} // namespace

QVariantList OutgoingInvoiceItemViewModel::itemCards() const
{
    // Looked up once for all cards. With an unknown currency the symbol is empty and the cards are
    // still built.
    const auto currency = invoiceCurrency(m_services.definitions, m_services.invoices);
    const QString symbol = currency ? textOr(currency->symbol()) : QString();
    QVariantList cards;
    for (const auto &item : m_items)
        cards.append(invoiceItemCard(item, symbol, m_services.definitions.measureUnits()));
    return cards;
}

QVariantMap OutgoingInvoiceItemViewModel::totals() const
{
    // Figures read before lines that could not be read are not the draft's: only the total's
    // row stays, saying so.
    if (m_linesUnread)
        return {
            {"rows",
             QVariantList {QVariantMap {{"key", QStringLiteral("invoice_total_cost")},
                                        {"text", translated("invoice_totals_unread")}}}},
            {"collapsed", m_services.settings.collapseInvoiceDetails()},
            {"amountInWords", QString()},
            {"unread", true},
        };
    // Without an invoice the fixed rows still appear at 0, and the words are those of 0.
    const auto &invoice = m_services.invoices.selectedInvoice();
    const auto currency = invoiceCurrency(m_services.definitions, m_services.invoices);
    const double total = invoice ? invoice->total().value_or(0) : 0;
    // With a known currency the words use its main and decimal unit names; otherwise
    // amountInWordsTr is left to its defaults. Only the map returned above for unread lines has
    // the unread entry, so a reader has to take its absence as false.
    return {
        {"rows", invoiceTotalsRows(invoice)},
        {"collapsed", m_services.settings.collapseInvoiceDetails()},
        {"amountInWords",
         currency ? amountInWordsTr(total, textOr(currency->symbolName()),
                                    textOr(currency->symbolNameDecimal()))
                  : amountInWordsTr(total)},
    };
}

} // namespace brantel
