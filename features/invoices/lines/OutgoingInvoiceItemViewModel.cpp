/*
 * Keeps the stored lines of the draft invoice and sets up the form for a new line. Reads, writes
 * and restarts take their numbers from one counter, m_linesEvents, and m_linesSettledAt holds the
 * number of the one that last settled the list, so a late answer can be told from a current one.
 * m_itemsWanted is the invoice last asked for and m_itemsOf the one whose stored lines are held.
 * loadInvoiceItems drops stale answers, and storedLinesOf reads again until the lines held are
 * those of its invoice. The line being edited lives in the shared OutgoingInvoiceLine, which the
 * taxes view model also writes to.
 */
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"

#include "api/records/invoice/ApiResultListOfInvoiceItemDto.h"
#include "api/rest/InvoiceQueryApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/lines/OutgoingInvoiceItemDeliveryViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemTaxesViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceLine.h"
#include "features/invoices/lines/QuickOtherTaxesViewModel.h"
#include "features/invoices/lines/QuickTaxExemptsViewModel.h"
#include "features/invoices/lines/QuickTevkifatViewModel.h"
#include "features/stock/StockStore.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"

#include <QPointer>

namespace brantel {

using api::InvoiceTypes;

namespace {

// The reads of the lines one look at them makes at most, each overtaken by another.
constexpr int outgoingItemsMaxLineReads = 3;

} // namespace

OutgoingInvoiceItemViewModel::OutgoingInvoiceItemViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    connect(&m_services.line, &OutgoingInvoiceLine::storedLineChanged, this,
            &OutgoingInvoiceItemViewModel::invoiceItemUpdateDtoChanged);
    connect(&m_services.invoices, &InvoiceStore::selectedInvoiceChanged, this,
            &OutgoingInvoiceItemViewModel::totalsChanged);
    // The cards mark their amounts with the invoice's currency, which may come after the lines.
    connect(&m_services.invoices, &InvoiceStore::selectedInvoiceChanged, this,
            &OutgoingInvoiceItemViewModel::itemCardsChanged);
    connect(this, &OutgoingInvoiceItemViewModel::invoiceItemListChanged, this,
            &OutgoingInvoiceItemViewModel::itemCardsChanged);
    connect(&m_services.settings, &AppSettingsStore::collapseInvoiceDetailsChanged, this,
            &OutgoingInvoiceItemViewModel::totalsChanged);
    // This runs on through the links around it: new definitions raise invoiceItemListChanged,
    // which redraws the cards and has the line's form looked at again.
    connect(&m_services.definitions, &DefinitionStore::definitionsChanged, this,
            &OutgoingInvoiceItemViewModel::invoiceItemListChanged);
    // The balance check of the line counts the other stored lines.
    connect(this, &OutgoingInvoiceItemViewModel::invoiceItemListChanged, &m_services.line,
            &OutgoingInvoiceLine::formChanged);
}

api::InvoiceItemCreateDtoBuilder &OutgoingInvoiceItemViewModel::invoiceItemBuilder()
{
    return m_services.line.builder;
}

FormHelper *OutgoingInvoiceItemViewModel::productAndServicesFormModel()
{
    return m_services.line.fields();
}

const std::optional<api::InvoiceItemDto> &OutgoingInvoiceItemViewModel::invoiceItemUpdateDto() const
{
    return m_services.line.storedLine();
}

bool OutgoingInvoiceItemViewModel::isInvoiceItemUpdate() const
{
    return m_services.line.isUpdate();
}

// Takes lines the caller already has as the stored ones of the current draft. Raising both
// counters makes reads still under way stale: one sent as number 4 is dropped when this call
// settles the list as number 5.
void OutgoingInvoiceItemViewModel::setInvoiceItemList(api::List<api::InvoiceItemDto> list)
{
    m_linesSettledAt = ++m_linesEvents;
    m_itemsOf = m_services.invoices.outgoingInvoiceDraftId();
    setLinesUnread(false);
    showLines(std::move(list));
}

// The test for an id is needed because m_itemsOf is empty when the lines held are not known to be
// stored; two empty ids would otherwise compare equal and count as a match.
bool OutgoingInvoiceItemViewModel::holdsStoredLinesOf(
    const std::optional<std::string> &invoiceId) const
{
    return invoiceId && m_itemsOf == invoiceId;
}

void OutgoingInvoiceItemViewModel::setLinesUnread(bool unread)
{
    if (unread == m_linesUnread)
        return;
    m_linesUnread = unread;
    emit linesUnreadChanged();
    emit totalsChanged();
}

// Swaps the list and tells the views, nothing more. Callers set the counters and m_itemsOf first,
// so that whoever reacts to the signal finds them in step with the new list.
void OutgoingInvoiceItemViewModel::showLines(api::List<api::InvoiceItemDto> list)
{
    m_items = std::move(list);
    emit invoiceItemListChanged();
}

// With no invoice wanted, a read still under way finds another id than its own when it answers and
// is dropped. Raising the counters also keeps its failure from marking the lines unread.
void OutgoingInvoiceItemViewModel::startWithoutLines()
{
    m_linesSettledAt = ++m_linesEvents;
    m_itemsWanted.reset();
    m_itemsOf.reset();
    setLinesUnread(false);
    showLines({});
}

// To be called before a write is sent. The lines stay on show, but they no longer count as stored,
// so storedLinesOf has to read them again, and answers to reads sent before the write are dropped.
void OutgoingInvoiceItemViewModel::linesWriteBegins()
{
    m_linesSettledAt = ++m_linesEvents;
    m_itemsOf.reset();
}

// Goes through startWithoutLines so that lines of the company left behind cannot arrive later from
// a read still under way.
void OutgoingInvoiceItemViewModel::forgetCompanyData()
{
    m_saving.reopen();
    startWithoutLines();
    setFormHasOverQuantity(false);
}

void OutgoingInvoiceItemViewModel::setFormHasOverQuantity(bool value)
{
    if (value == m_overQuantity)
        return;
    m_overQuantity = value;
    emit stateChanged();
}

QCoro::Task<> OutgoingInvoiceItemViewModel::loadInvoiceItems(std::optional<std::string> invoiceId)
{
    if (!invoiceId) {
        startWithoutLines();
        co_return;
    }
    m_itemsWanted = invoiceId;
    // Two reads of one invoice may answer in either order. If number 6 lands before number 5, then
    // 5 is below the settled number and is dropped; if 5 lands first it is shown, and 6 replaces
    // it.
    const std::uint64_t sent = ++m_linesEvents;
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    MessageStore &messages = m_services.messages;
    std::optional<RestResponse<api::ApiResultListOfInvoiceItemDto>> answer;
    try {
        answer = co_await showOnFailure(
            self, messages,
            withLoading(m_services.api.group<InvoiceQueryApi>().getInvoiceItems(*invoiceId)));
    } catch (...) {
        // The lines held are not known to be the stored ones any more, unless a later read
        // has told them since.
        if (self && sent > m_linesSettledAt) {
            m_itemsOf.reset();
            // Told only of the invoice still asked for.
            if (m_itemsWanted == invoiceId)
                setLinesUnread(true);
        }
        // Passed on so that those who wait, such as storedLinesOf and reloadDraftItemsAndTotals,
        // stop instead of going on with old lines.
        throw;
    }
    // The lines of an invoice the form has left since are not this one's, and an answer sent
    // before a later read landed, a line was written or the form started again is stale.
    if (!self || m_itemsWanted != invoiceId || sent < m_linesSettledAt)
        co_return;
    // Set to this read's own number and not to the latest one, so that a newer read still under
    // way can replace these lines.
    m_linesSettledAt = sent;
    m_itemsOf = invoiceId;
    setLinesUnread(false);
    // An answer without data counts as an invoice with no lines.
    showLines(answer->data && answer->data->data() ? *answer->data->data()
                                                   : api::List<api::InvoiceItemDto>());
}

QCoro::Task<api::List<api::InvoiceItemDto>>
OutgoingInvoiceItemViewModel::storedLinesOf(std::optional<std::string> invoiceId)
{
    // Lines already held as stored are returned without a read, and no id gives an empty list. The
    // id is taken by value because it must outlive the suspensions.
    if (!invoiceId)
        co_return api::List<api::InvoiceItemDto>();
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    // A read overtaken by a write or a later read of the same invoice is read again.
    for (int attempt = 0; m_itemsOf != invoiceId; ++attempt) {
        // Attempts 0, 1 and 2 each read once. If the lines are still not settled for this invoice
        // at attempt 3, the error is shown and thrown as one already told. A read that fails
        // leaves the loop at once through its own exception.
        if (attempt == outgoingItemsMaxLineReads) {
            const QString text = translated("error_message");
            m_services.messages.showError(text);
            throw ShownFailure(text);
        }
        co_await loadInvoiceItems(invoiceId);
        // Another invoice was started meanwhile: the one asked for is left, nothing to tell.
        if (!self || m_itemsWanted != invoiceId)
            throw ShownFailure(QString());
    }
    // A copy: co_return of a member lvalue would move it out.
    api::List<api::InvoiceItemDto> lines = m_items;
    co_return lines;
}

QCoro::Task<> OutgoingInvoiceItemViewModel::readExemptReasons()
{
    return m_services.taxExempts.readEveryTaxExemptReason();
}

QCoro::Task<>
OutgoingInvoiceItemViewModel::reloadDraftItemsAndTotals(std::optional<std::string> draftId)
{
    if (!draftId)
        co_return;
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    InvoiceStore *invoices = &m_services.invoices;
    // The lines come first, and a failed read of them throws, so the invoice with its totals is
    // not read after it.
    co_await loadInvoiceItems(draftId);
    // Lines dropped for an invoice left since: the invoice read after them is of that one too.
    if (!self || m_itemsWanted != draftId)
        throw ShownFailure(QString());
    co_await invoices->loadSelectedInvoice(draftId);
}

// Speaks for the first line only. The result is empty both when there are no lines and when that
// line has no warehouse.
std::optional<std::string> OutgoingInvoiceItemViewModel::firstItemWarehouseId() const
{
    if (m_items.empty())
        return std::nullopt;
    return m_items.begin()->warehouseId();
}

QString OutgoingInvoiceItemViewModel::toString() const
{
    const OutgoingInvoiceItemTaxesViewModel &taxes = m_services.taxes;
    return storeTextForm({
        {"invoiceItemBuilder", QStringLiteral("InvoiceItemCreateDtoBuilder")},
        {"invoiceItemUpdateDto", recordTextForm(m_services.line.storedLine())},
        {"invoiceItemList", rangeText(m_items)},
        {"formHasOverQuantity", textFormOf(m_overQuantity)},
        {"calculateDiscountOnPercent", textFormOf(m_services.line.discountOnPercent())},
        {"isInvoiceItemUpdate", textFormOf(isInvoiceItemUpdate())},
        {"isIstisna", textFormOf(taxes.isIstisna())},
        {"isIade", textFormOf(taxes.isIade())},
        {"showTevkifatRatios", textFormOf(taxes.showTevkifatRatios())},
        {"showTaxExemptReasons", textFormOf(taxes.showTaxExemptReasons())},
        {"taxExemptsFieldName", taxes.taxExemptsFieldName()},
    });
}

namespace {

// The name must match exactly, and the first such unit wins. Before the units have loaded nothing
// matches, and the caller gets an empty id.
std::optional<std::string> unitIdNamed(const DefinitionStore &definitions, const char *name)
{
    for (const auto &unit : definitions.measureUnits())
        if (unit.name() == std::optional<std::string>(name))
            return unit.id();
    return std::nullopt;
}

} // namespace

// Does not wait for the reset to end: the blank form is there at once, while the lists and
// defaults follow.
void OutgoingInvoiceItemViewModel::initItemForm()
{
    runAction(m_services.messages, resetItemForm());
}

// Works in two steps: a blank line is put into the form first, then the lists are loaded, and the
// defaults that depend on them are filled in last.
QCoro::Task<> OutgoingInvoiceItemViewModel::resetItemForm()
{
    m_services.line.setStoredLine(std::nullopt);
    api::InvoiceItemCreateDtoBuilder line;
    m_services.stocks.setStockBalanceList({});
    m_services.stocks.setStockPriceDefinitionList({});
    // The units held before the reload below.
    const auto adet = unitIdNamed(m_services.definitions, "Adet");
    const auto kwh = unitIdNamed(m_services.definitions, "Kilovat Saat");
    const auto type = m_services.invoices.selectedInvoiceType();
    const bool energy = type == InvoiceTypes::Charge || type == InvoiceTypes::InstantCharge;
    // A new line starts with quantity 1 and the default VAT. Charge and InstantCharge invoices are
    // counted in "Kilovat Saat", the others in "Adet"; an invoice of type Charge thus gets the id
    // found for kwh.
    line.setQuantity(1.0)
        .setMeasureUnitId(energy ? kwh : adet)
        .setVatPercent(m_services.settings.defaultVatPercent());
    m_services.delivery.forgetSavedSummary();
    m_services.line.reset(std::move(line));
    m_services.line.clearTotal();
    setFormHasOverQuantity(false);

    QPointer<OutgoingInvoiceItemViewModel> self(this);
    m_services.otherTaxes.resetOtherTaxes();
    // A QCoro task starts running when it is called, so these loads run side by side and are only
    // waited for together below.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_services.definitions.getMeasureUnits());
    loads.push_back(m_services.warehouses.getWarehouseList());
    loads.push_back(m_services.stocks.getStockList());
    loads.push_back(m_services.taxExempts.getTaxEtemptReasons());
    loads.push_back(m_services.tevkifat.getTevkifatRatios());
    // Without a draft yet, this just empties the list and sends no request.
    loads.push_back(loadInvoiceItems(m_services.invoices.outgoingInvoiceDraftId()));
    // The delivery detail of the line edited before would otherwise fill the new line's field.
    loads.push_back(m_services.delivery.initDeliveryForm(std::nullopt, std::nullopt));
    co_await withLoading(awaitAll(std::move(loads)));
    // The form may have been closed during the loads; from here on members are used again.
    if (!self)
        co_return;
    // Has to come after the wait, because the default withholding or reason is searched in the
    // lists just loaded.
    m_services.taxes.applyDefaultItemTaxes();
    // The first warehouse marked as default is taken. With none marked, the line's warehouse is
    // set to empty.
    std::optional<std::string> warehouseId;
    for (const auto &warehouse : m_services.warehouses.warehouseList())
        if (warehouse.isDefault().value_or(false)) {
            warehouseId = warehouse.id();
            break;
        }
    m_services.line.builder.setWarehouseId(warehouseId);
    // The builder was written to directly, which tells nobody, so the line is told here.
    m_services.line.edited();
}

} // namespace brantel
