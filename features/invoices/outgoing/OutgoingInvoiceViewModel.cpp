/*
 * Takes an outgoing invoice from its form to the provider: opens the form on a new, stored or
 * repeated invoice, then signs, sends, cancels or deletes it and reports the outcome. An opening
 * clears the form, loads the shared lists, fills the draft from the invoice, applies defaults and
 * then shows the page. It carries a number taken from m_openings, so a later opening or a change
 * of company makes the earlier one stop at its next check. Signing and sending both pass
 * checkEArchiveReceiver, which may put a dialog in place of the write. A successful write records
 * the invoice's new status in InvoiceStore before the refresh, so the rows are right even if the
 * refresh fails. A coroutine that uses the view model again after a wait holds a QPointer and
 * tests it first.
 */
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"

#include "api/records/company/CompanyInvoiceParamDto.h"
#include "api/records/framework/IdNoteDto.h"
#include "api/records/invoice/OutgoingInvoiceSaveDto.h"
#include "api/records/invoice/OutgoingInvoiceSaveResultDto.h"
#include "api/records/invoice/OutgoingInvoiceSendToProviderDto.h"
#include "api/rest/InvoiceQueryApi.h"
#include "api/rest/OutgoingInvoiceApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceActionSheets.h"
#include "features/invoices/InvoiceNoteText.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"
#include "features/invoices/outgoing/ReceiverRules.h"
#include "features/stock/StockStore.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "net/WorkGeneration.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

// openOutgoingInvoiceForm and pushFormUnlessShown compare the current route with this text, and
// the latter also pushes it, so one spelling decides whether a second form page goes up.
const QString outgoingFormRoute = QStringLiteral("/outgoing-invoice-form");

// A stored wall-clock date back in the form the app writes it, so an edit does not move it.
std::optional<api::DateTime> apiDateOf(const std::optional<api::DateTime> &value)
{
    return wallClockApiDate(value);
}

} // namespace

// showSignFailure looks for this sentence inside the failure text. It is not translated and must
// match letter for letter: with one changed character here the refusal shows as a plain error and
// the dialog about the issue date does not appear.
const QString OutgoingInvoiceViewModel::issueDateTooEarlySentence = QStringLiteral(
    "Fatura tarihinden sonra onaylanmış fatura bulunmakta. Fatura tarihini değiştirip tekrar "
    "deneyiniz.");

// homeTabIndex may be empty; deleteDraftInvoice then takes the tab to be 0. The draft is made here
// and later refilled through setBuilder, so m_draft is not null in the methods below.
OutgoingInvoiceViewModel::OutgoingInvoiceViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
    DefinitionStore &definitions, InvoiceStore &invoices, CompanyStore &companies,
    StockStore &stocks, WarehouseViewModel &warehouses, std::function<int()> homeTabIndex,
    QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_definitions(definitions)
    , m_invoices(invoices)
    , m_companies(companies)
    , m_stocks(stocks)
    , m_warehouses(warehouses)
    , m_homeTabIndex(std::move(homeTabIndex))
    , m_form(QStringLiteral("invoice_form"))
    , m_draft(std::make_unique<OutgoingInvoiceDraft>())
{
    // isUpdateMode also reads the draft id kept in InvoiceStore, so the mode can change without a
    // setter of this class being called.
    connect(&m_invoices, &InvoiceStore::draftIdsChanged, this,
            &OutgoingInvoiceViewModel::modeChanged);
}

// Defined here because the unique_ptr that holds the draft needs OutgoingInvoiceDraft as a
// complete type when it deletes it.
OutgoingInvoiceViewModel::~OutgoingInvoiceViewModel() = default;

// Swaps the builder inside the same draft object and announces it without comparing, unlike the
// setters below, which stay silent when the value is unchanged.
void OutgoingInvoiceViewModel::setOutgoingInvoiceDraftBuilder(
    api::OutgoingInvoiceCreateDtoBuilder builder)
{
    m_draft->setBuilder(std::move(builder));
    emit outgoingInvoiceDraftBuilderChanged();
}

// Emits modeChanged as well, since isUpdateMode depends on whether this invoice is set.
void OutgoingInvoiceViewModel::setUpdateInvoice(std::optional<api::InvoiceDto> invoice)
{
    if (invoice == m_updateInvoice)
        return;
    m_updateInvoice = std::move(invoice);
    emit updateInvoiceChanged();
    emit modeChanged();
}

// A repeat invoice overrides the update invoice in isUpdateMode, so setting or clearing it
// announces a mode change too.
void OutgoingInvoiceViewModel::setRepeatInvoice(std::optional<api::InvoiceDto> invoice)
{
    if (invoice == m_repeatInvoice)
        return;
    m_repeatInvoice = std::move(invoice);
    emit repeatInvoiceChanged();
    emit modeChanged();
}

void OutgoingInvoiceViewModel::setSelectedWarehouse(std::optional<api::WarehouseDto> warehouse)
{
    if (warehouse == m_warehouse)
        return;
    m_warehouse = std::move(warehouse);
    emit selectedWarehouseChanged();
}

// The template also decides minAllowedInvoiceDate, so a reader of that date has to follow this
// signal.
void OutgoingInvoiceViewModel::setSelectedDocNoTemplate(
    std::optional<api::CompanyDocNoTemplateDto> docNoTemplate)
{
    if (docNoTemplate == m_template)
        return;
    m_template = std::move(docNoTemplate);
    emit selectedDocNoTemplateChanged();
}

// Raising m_openings ends an opening still waiting for its loads: begun as number 4, it finds 5
// and stops before it can fill the form with data of the company just left. Unlike resetForm, this
// also drops the document number template and the items' invoice type.
void OutgoingInvoiceViewModel::forgetCompanyData()
{
    ++m_openings;
    setOutgoingInvoiceDraftBuilder(api::OutgoingInvoiceCreateDtoBuilder());
    setUpdateInvoice(std::nullopt);
    setRepeatInvoice(std::nullopt);
    setSelectedWarehouse(std::nullopt);
    setSelectedDocNoTemplate(std::nullopt);
    itemsInvoiceType.reset();
}

// The repeat test has to come first. setInvoiceForRepeat stores the source invoice's id as the
// draft id, so repeating invoice "42" would otherwise read as an update of "42".
bool OutgoingInvoiceViewModel::isUpdateMode() const
{
    if (m_repeatInvoice)
        return false;
    return m_updateInvoice.has_value() || m_invoices.outgoingInvoiceDraftId().has_value();
}

// Comes from the selected document number template; with no template, or one without a last date,
// there is no lower limit.
std::optional<api::DateTime> OutgoingInvoiceViewModel::minAllowedInvoiceDate() const
{
    return m_template ? m_template->relatedLastDocDate() : std::nullopt;
}

QCoro::Task<> OutgoingInvoiceViewModel::refreshInvoice(std::optional<std::string> invoiceId)
{
    QPointer<OutgoingInvoiceViewModel> self(this);
    // The id is still needed for the hook below, so it is moved only into that last call.
    co_await m_invoices.refreshShownInvoice(invoiceId);
    // The finance lists fill the hook with their own rows.
    if (self && m_invoices.listHooks().refreshInvoice)
        co_await m_invoices.listHooks().refreshInvoice(std::move(invoiceId));
}

// Leaves the stored lines alone: both callers here follow it with loadInvoiceItems(std::nullopt),
// which empties them.
void OutgoingInvoiceViewModel::resetForm()
{
    setOutgoingInvoiceDraftBuilder(api::OutgoingInvoiceCreateDtoBuilder());
    steps().resetReceiver();
    setUpdateInvoice(std::nullopt);
    setRepeatInvoice(std::nullopt);
    setSelectedWarehouse(std::nullopt);
    steps().resetDocRefs();
    m_invoices.clearInvoiceSelection();
}

QCoro::Task<> OutgoingInvoiceViewModel::resetAndLoadForForm()
{
    resetForm();
    // A QCoro task starts running when it is called, not when it is awaited, so these loads go out
    // side by side and awaitAll waits for the slowest. The reset above must stay ahead of them, or
    // it would wipe what a load has already put in the form.
    std::vector<QCoro::Task<>> loads;
    // Without an id the lines empty at once: an invoice starts with its own lines, and those
    // of the last one still on their way land nowhere.
    loads.push_back(steps().loadInvoiceItems(std::nullopt));
    loads.push_back(m_companies.initForInvoice());
    loads.push_back(m_invoices.loadInvoiceNotes());
    loads.push_back(m_warehouses.getWarehouseList());
    loads.push_back(m_stocks.getStockPriceTypeList());
    loads.push_back(m_definitions.initForInvoice());
    // The items' fixed lists need nothing of the form: they go out with its first loads, and
    // initStore then finds them held.
    loads.push_back(m_definitions.initForInvoiceItem());
    // initDraftDefaults reads the company, the warehouses and the default notes, so the opening
    // must not go on before these loads are done.
    co_await awaitAll(std::move(loads));
}

// With the form already on screen nothing is pushed, and the page there takes the newly filled
// draft.
void OutgoingInvoiceViewModel::pushFormUnlessShown()
{
    if (m_navigator.currentRoute() != outgoingFormRoute) {
        markFormOpened();
        m_navigator.pushNamed(outgoingFormRoute);
    }
}

// Without an invoiceId neither branch below runs and the form opens on a new invoice; repeat
// matters only together with an id. The order is fixed: reset and shared loads, the invoice's own
// data, defaults, ready flag, page, and last the receiver step.
QCoro::Task<>
OutgoingInvoiceViewModel::openOutgoingInvoiceForm(std::optional<std::string> invoiceId, bool repeat,
                                                  bool inPlace)
{
    QPointer<OutgoingInvoiceViewModel> self(this);
    // Two quick openings get, say, 7 and 8. When the loads of 7 return, m_openings is 8, so 7
    // stops and leaves the form to 8.
    const std::uint64_t opening = ++m_openings;
    m_openingPage = m_navigator.topPageScope();
    // Remembers whether there was a page at the start. An empty m_openingPage can later mean that
    // there was none or that it has gone, and openingEnded must tell the two apart.
    m_openingOnPage = m_openingPage;
    // Begun on the form page itself, it fills that page wherever the user is.
    m_openingPushes = !inPlace && m_navigator.currentRoute() != outgoingFormRoute;
    co_await resetAndLoadForForm();
    if (!self || openingEnded(opening))
        co_return;

    if (invoiceId) {
        if (repeat)
            co_await setInvoiceForRepeat(*invoiceId);
        else
            co_await setInvoiceForUpdate(*invoiceId);
        // A later opening (or the company's end) owns the form now.
        if (!self || opening != m_openings)
            co_return;
    }
    if (!formShows(opening)) {
        // The page it began on has gone, or another was opened over it, which stays on top:
        // nothing of the invoice is left for the next form.
        resetForm();
        // resetForm does not touch the lines, so those loaded for the abandoned invoice are
        // emptied separately.
        co_await steps().loadInvoiceItems(std::nullopt);
        co_return;
    }
    itemsInvoiceType = m_draft->builder().type();
    // Must follow the update or repeat step, because the defaults depend on the mode and on the
    // first loaded line.
    initDraftDefaults();
    // Ready whichever way it shows: a start in place that was left never got here.
    setFormReady(true);
    if (!inPlace)
        pushFormUnlessShown();
    // Awaited after the push, so the form page does not have to wait for the receiver step.
    co_await initStore();
}

QCoro::Task<> OutgoingInvoiceViewModel::initStore()
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back(steps().initReceiverStep());
    loads.push_back(m_definitions.initForInvoiceItem());
    co_await withLoading(awaitAll(std::move(loads)));
}

// Fills the form with a stored invoice for editing: the header goes to the draft first, then the
// lines and references load together, and the receiver comes last. Run by openOutgoingInvoiceForm
// after the reset, so whatever is not set here is still empty.
QCoro::Task<> OutgoingInvoiceViewModel::setInvoiceForUpdate(std::string invoiceId)
{
    QPointer<OutgoingInvoiceViewModel> self(this);
    // Reads the number without raising it: this is a part of the caller's opening, not a new one.
    // The caller has just checked the number and nothing was awaited since, so it is still the
    // caller's own.
    const std::uint64_t opening = m_openings;
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<InvoiceQueryApi>().getInvoiceById(invoiceId)));
    if (!self || openingEnded(opening))
        co_return;
    const auto invoice = answer.data ? answer.data->data() : std::nullopt;
    if (!invoice || !invoice->actId())
        co_return;
    setUpdateInvoice(invoice);
    setOutgoingInvoiceDraftBuilder(draftBuilderFromInvoice(*invoice));
    m_draft->setStoredReceiver(receiverEntriesOf(*invoice));
    m_invoices.setOutgoingInvoiceDraftId(invoice->id());

    const auto type = m_draft->builder().type();
    std::vector<QCoro::Task<>> loads;
    loads.push_back(steps().loadInvoiceItems(invoiceId));
    // The invoice type decides the two flags: Sgk gives true and false, Charge and InstantCharge
    // give false and true, other types give false twice. The return and despatch references load
    // in each case.
    loads.push_back(steps().loadDocRefs(invoiceId, type == api::InvoiceTypes::Sgk,
                                        type == api::InvoiceTypes::Charge
                                            || type == api::InvoiceTypes::InstantCharge));
    co_await awaitAll(std::move(loads));
    // formShows is stricter than openingEnded: it also fails when another page was opened over the
    // starting one. The caller is then about to clear the form, so no receiver is set for it.
    if (self && formShows(opening))
        steps().setReceiverForUpdateRepeat(m_draft->builder().actId());
}

// Fills the form with a copy of a stored invoice. It differs from an update in that the draft
// names its source as the original invoice, SGK and charge references are loaded whatever the
// type, and the draft takes these references over.
QCoro::Task<> OutgoingInvoiceViewModel::setInvoiceForRepeat(std::string invoiceId)
{
    QPointer<OutgoingInvoiceViewModel> self(this);
    const std::uint64_t opening = m_openings;
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<InvoiceQueryApi>().getInvoiceById(invoiceId)));
    if (!self || openingEnded(opening))
        co_return;
    const auto invoice = answer.data ? answer.data->data() : std::nullopt;
    if (!invoice || !invoice->actId())
        co_return;
    // The id stored here is the source's, which is why isUpdateMode tests for a repeat before it
    // looks at the draft id.
    m_invoices.setOutgoingInvoiceDraftId(invoiceId);
    setRepeatInvoice(invoice);
    auto draft = draftBuilderFromInvoice(*invoice);
    // Set before the builder is handed over, so the one change signal already shows a draft with
    // its original invoice id.
    draft.setOriginalInvoiceId(invoiceId);
    setOutgoingInvoiceDraftBuilder(std::move(draft));
    m_draft->setStoredReceiver(receiverEntriesOf(*invoice));

    std::vector<QCoro::Task<>> loads;
    loads.push_back(steps().loadInvoiceItems(invoiceId));
    loads.push_back(steps().loadDocRefs(invoiceId, true, true));
    co_await awaitAll(std::move(loads));
    if (!self || !formShows(opening))
        co_return;
    // Needs the references loaded above; attached earlier, the draft would be given empty ones.
    steps().attachDocRefsToDraft(*m_draft);
    steps().setReceiverForUpdateRepeat(m_draft->builder().actId());
}

// An opening ends in two ways: a newer number was handed out, or the page it began on has been
// destroyed. One begun with no page at all can end only by number.
bool OutgoingInvoiceViewModel::openingEnded(std::uint64_t opening) const
{
    return opening != m_openings || (m_openingOnPage && !m_openingPage);
}

// Tells whether the opening may still fill and show the form. One that will push a page needs its
// starting page still on top; one begun in place or on the form itself goes on even when another
// page covers it.
bool OutgoingInvoiceViewModel::formShows(std::uint64_t opening) const
{
    return !openingEnded(opening) && (!m_openingPushes || m_navigator.isTopPage(m_openingPage));
}

// Settles which company period the draft is written to, and returns false when the write should
// not go on. An updated or repeated invoice proposes the period it already has, a new one proposes
// none.
QCoro::Task<bool> OutgoingInvoiceViewModel::takePeriodForDraft(const QObject *form)
{
    QPointer<OutgoingInvoiceViewModel> self(this);
    const bool stored = isUpdateMode() || isRepeatMode();
    // Named before the wait: GCC 12 mishandles temporaries inside a co_await.
    const std::optional<std::string> own
        = stored ? m_draft->builder().companyPeriodId() : std::nullopt;
    const auto period = co_await m_companies.periodForWrite(own, formOr(form, this));
    // Without a period the draft keeps the one it had, so a caller that gets false finds the draft
    // unchanged.
    if (!self || !period)
        co_return false;
    m_draft->builder().setCompanyPeriodId(period);
    co_return true;
}

// Copies the header only: the lines and document references come through the steps, and the
// invoice's own id is left out, so the repeat adds it as the original id itself. The issue and
// delivery dates pass through apiDateOf, while the due date is taken as it is. Two fields change
// their name on the way: insuranceValueAmount becomes the insurance price and
// declaredForCarriageValueAmount the shipping price.
api::OutgoingInvoiceCreateDtoBuilder
OutgoingInvoiceViewModel::draftBuilderFromInvoice(const api::InvoiceDto &invoice)
{
    api::OutgoingInvoiceCreateDtoBuilder draft;
    draft.setDueDate(invoice.dueDate())
        .setCompanyPeriodId(invoice.companyPeriodId())
        .setScenario(invoice.scenario())
        .setType(invoice.type())
        .setIssueDate(apiDateOf(invoice.issueDate()))
        .setDescription(invoice.description())
        .setActId(invoice.actId())
        .setCurrencyId(invoice.currencyId())
        .setCurrencyExchangeRate(invoice.currencyExchangeRate())
        .setTemplateId(invoice.templateId())
        .setInvoiceItemNamePreference(invoice.invoiceItemNamePreference())
        .setActAddressId(invoice.actAddressId())
        .setActDeliveryAddressId(invoice.actDeliveryAddressId())
        .setCompanyAddressId(invoice.companyAddressId())
        .setCompanyContactAddressId(invoice.companyContactAddressId())
        .setReceiverPkAlias(invoice.receiverPkAlias())
        .setActName(invoice.actName())
        .setActTaxOfficeName(invoice.actTaxOfficeName())
        .setActFullAddress(invoice.actFullAddress())
        .setActCountryId(invoice.actCountryId())
        .setInvoiceDeliveryTermId(invoice.invoiceDeliveryTermId())
        .setDeliveryDate(apiDateOf(invoice.deliveryDate()))
        .setInsurancePrice(invoice.insuranceValueAmount())
        .setShippingPrice(invoice.declaredForCarriageValueAmount())
        .setPayeeIban(invoice.payeeIban())
        .setPayeeVknTckn(invoice.payeeVknTckn())
        .setEArchiveSendingType(invoice.eArchiveSendingType());
    return draft;
}

// Runs in each mode after the invoice, if there is one, is in the draft, so what is set here
// replaces what was copied from it.
void OutgoingInvoiceViewModel::initDraftDefaults(const QDateTime &now)
{
    m_draft->setCompany(m_companies.currentCompanyPeriodId(),
                        m_companies.currentCompanyInvoiceAddressId());
    // Without a contact address of the company's own, the one copied from the invoice stays.
    if (const auto contact = m_companies.currentCompanyContactAddressId())
        m_draft->setCompanyContactAddressId(contact);

    const auto &warehouses = m_warehouses.warehouseList();
    // Picks the first warehouse marked as default. A missing mark counts as no, and with none
    // marked the selection ends up empty.
    const auto defaultWarehouse = [&warehouses]() -> std::optional<api::WarehouseDto> {
        for (const auto &warehouse : warehouses)
            if (warehouse.isDefault().value_or(false))
                return warehouse;
        return std::nullopt;
    };
    if (isUpdateMode()) {
        // An edited invoice shows the warehouse of its first line. When that line names none, or
        // one that is no longer in the list, the default warehouse is taken.
        const auto wanted = steps().firstItemWarehouseId();
        std::optional<api::WarehouseDto> chosen;
        if (wanted) {
            for (const auto &warehouse : warehouses) {
                if (warehouse.id() == wanted) {
                    chosen = warehouse;
                    break;
                }
            }
        }
        setSelectedWarehouse(chosen ? chosen : defaultWarehouse());
    } else {
        // A repeat comes through here too: a source issued on 3 March and repeated on 10 June gets
        // 10 June for both dates, in place of those copied from it.
        m_draft->setIssueDate(apiDate(now));
        m_draft->setDeliveryDate(apiDate(now));
        setSelectedWarehouse(defaultWarehouse());
        // A repeat already carries the currency, rate and description of its source. Running this
        // for it would replace the currency and add the default notes to a description that may
        // already hold them.
        if (!isRepeatMode()) {
            const auto &company = m_companies.currentCompany();
            // The rate is 1.0 because the draft starts in the company's main currency. If no
            // company is loaded, the currency stays empty.
            m_draft->setCurrency(company ? company->mainCurrencyId() : std::nullopt, 1.0);
            for (const auto &note : m_invoices.defaultInvoiceNotes())
                appendInvoiceNote(note);
        }
    }
    // The calls above change the draft in place, not through setOutgoingInvoiceDraftBuilder, so
    // its signal is sent here once they are done.
    emit outgoingInvoiceDraftBuilderChanged();
}

void OutgoingInvoiceViewModel::appendInvoiceNote(const api::InvoiceNoteDto &note)
{
    std::optional<std::string> description = m_draft->builder().description();
    // Works on a copy of the description; when there is nothing to add, the draft is not written
    // at all.
    if (!appendNoteText(description, note))
        return;
    // The note's field follows the header's form, which reads the draft again.
    m_draft->setDescription(description);
}

// Returns true when the caller may go on with its write. False means stop: there is no invoice,
// the receiver act did not load, or a dialog has taken over and its answer decides what follows.
// Receivers without an e-invoice alias and invoices outside the e-archive scenario pass unchanged.
QCoro::Task<bool>
OutgoingInvoiceViewModel::checkEArchiveReceiver(std::optional<api::InvoiceDto> invoice,
                                                bool fromSend)
{
    if (!invoice)
        co_return false;
    QPointer<OutgoingInvoiceViewModel> self(this);
    co_await steps().loadReceiverAct(invoice->actId());
    if (!self)
        co_return false;
    if (!steps().hasReceiverAct())
        co_return false;
    if (!steps().receiverHasPkAlias())
        co_return true;
    if (invoice->scenario() != api::InvoiceScenarios::EArsiv)
        co_return true;
    // An e-archive invoice issued before the receiver was registered may stay one, even though the
    // receiver has an alias today.
    if (issuedBeforeRegistration(invoice->issueDate(), steps().receiverRegisteredAt()))
        co_return true;

    // From here on the answer is false: the receiver is a registered one, so the invoice cannot go
    // out as e-archive. The act is moved first, so a form opened from the dialog below finds it in
    // the basic scenario.
    co_await steps().moveReceiverToBasicScenario();
    if (!self)
        co_return false;
    const std::optional<std::string> invoiceId = invoice->id();
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("act_has_pk_on_earchive");
    if (fromSend) {
        options.contentKey = QStringLiteral("act_has_pk_on_earchive_provider_desc");
        // Sending offers no way back: there is one button, and closing the dialog counts as
        // pressing it. The callback therefore ignores its argument and cancels the invoice either
        // way.
        options.showCancel = false;
        options.confirmOnClose = true;
        // Closing reports as well: the cancel runs once.
        auto done = std::make_shared<bool>(false);
        // The flag is shared because copies of a std::function copy what it captured; a plain bool
        // would be a separate flag in each copy.
        options.callback = [this, self, invoiceId, done](bool) {
            if (*done || !self)
                return;
            *done = true;
            runWrite([this, invoiceId] { return cancelInvoiceBody(invoiceId); });
        };
    } else {
        options.contentKey = QStringLiteral("act_has_pk_on_earchive_sign_desc");
        // Signing leaves the choice to the user: confirming opens the form to edit this invoice,
        // declining leaves it as it is.
        options.callback = [this, self, invoiceId](bool confirmed) {
            if (confirmed && self)
                runAction(m_messages, openOutgoingInvoiceForm(invoiceId));
        };
    }
    m_modals.showConfirmDialog(std::move(options));
    co_return false;
}

// Shows why a signing failed. A refusal over the issue date gets a dialog whose confirmation
// leaves the page the signing began on; other failures show as an error message.
void OutgoingInvoiceViewModel::showSignFailure(const QString &text, const ActionPage &page)
{
    if (!text.contains(issueDateTooEarlySentence)) {
        m_messages.showError(text);
        return;
    }
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("invoice_issue_date_should_be_updated");
    options.contentKey = QStringLiteral("invoice_issue_date_should_be_updated_desc");
    options.showCancel = false;
    // The page is captured by copy, since the dialog is answered after this method and its caller
    // have returned.
    options.callback = [page](bool confirmed) {
        // The dialog has closed; the page the signing began on goes too.
        if (confirmed)
            page.leave();
    };
    m_modals.showConfirmDialog(std::move(options), false);
}

// Counts full periods of 24 hours, not calendar days. Issued on 2 June at 13:00 and checked on 10
// June at 12:00 gives 7; an hour later it gives 8. An invoice without an issue date counts as
// issued now and gives 0.
qint64 OutgoingInvoiceViewModel::wholeDaysSinceIssue(const api::InvoiceDto &invoice,
                                                     const QDateTime &now)
{
    const qint64 nowMicros = now.toMSecsSinceEpoch() * 1000;
    // The typed issue date names a local time, whichever form the backend answers it in.
    const qint64 issued = invoice.issueDate()
        ? wallClockInstant(*invoice.issueDate()).microsecondsSinceEpoch()
        : nowMicros;
    // The divisor is one day in microseconds. Integer division drops the fraction, so an issue
    // date less than a day ahead also gives 0.
    return (nowMicros - issued) / 86'400'000'000LL;
}

// Signs at once, or asks first when the total is high or the issue date is old. The total is
// tested first and returns, so an invoice that is both gets a single dialog, the one about the
// total.
void OutgoingInvoiceViewModel::confirmAndSignOutgoingInvoice(std::optional<api::InvoiceDto> invoice,
                                                             const QDateTime &now)
{
    if (!invoice)
        return;
    // The action sheet that asked goes first.
    if (m_modals.count() > 0)
        m_modals.closeTop();
    QPointer<OutgoingInvoiceViewModel> self(this);
    // Holds its own copy of the invoice, as a dialog may run it long after this method has
    // returned.
    auto sign = [self, invoice] {
        // The save shows its own failure.
        if (self)
            self->runWrite([self, invoice] { return self->saveOutgoingInvoiceDraft(invoice); });
    };
    const double total = invoice->total().value_or(0);
    // The limit itself passes: 100000 goes on to the date check, 100000.01 asks. A missing total
    // counts as 0.
    if (total > 100000) {
        AmountFormat withSymbol;
        withSymbol.withoutSymbol = false;
        const QString message
            = translated("max_invoice_total_limit_exceed")
                  .replace(QStringLiteral("@TOTAL"), formatAmount(total, withSymbol));
        m_modals.showCountdownConfirmDialog(QStringLiteral("are_you_sure"), message, 0,
                                            std::move(sign));
        return;
    }
    // Seven full days still sign without a question; from the eighth on the user has to confirm.
    if (wholeDaysSinceIssue(*invoice, now) >= 8) {
        m_modals.showCountdownConfirmDialog(QStringLiteral("are_you_sure"),
                                            translated("max_allowed_date_exceed"), 5,
                                            std::move(sign));
        return;
    }
    sign();
}

// Signs the draft at the backend. A failure is shown here and thrown on as ShownFailure, so
// whoever runs this learns that it failed without showing it a second time.
QCoro::Task<>
OutgoingInvoiceViewModel::saveOutgoingInvoiceDraft(std::optional<api::InvoiceDto> invoice)
{
    if (!invoice)
        co_return;
    api::OutgoingInvoiceSaveDtoBuilder body;
    // Company, invoice and registration are read before the first wait, so a change of company
    // during the receiver check does not alter what is sent.
    body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(invoice->id());
    if (const auto registration = m_companies.svcRegistration())
        body.setInvoiceSvcProviderRegistrationId(registration->id());
    // Taken before the first wait, while the page the user signed from is still the current one;
    // showSignFailure leaves that page.
    const ActionPage page(m_navigator);
    QPointer<OutgoingInvoiceViewModel> self(this);
    const bool receiverChecked = co_await checkEArchiveReceiver(invoice);
    if (!receiverChecked || !self)
        co_return;
    std::optional<api::ApiResultOfOutgoingInvoiceSaveResultDto> result;
    try {
        result = (co_await accepted(
                      withLoading(m_api.group<OutgoingInvoiceApi>().saveInvoice(body.build()))))
                     .data;
    } catch (const WorkEndedError &) {
        // Passes on untouched, ahead of the catch-all below, which would show ended work to the
        // user as a failed signing.
        throw;
    } catch (...) {
        // Shown its own way, a dialog for some; no one shows it again.
        const QString text = failureText(std::current_exception());
        if (self)
            showSignFailure(text, page);
        throw ShownFailure(text, std::current_exception());
    }
    if (self)
        onOutgoingInvoiceSaved(result, *invoice);
}

// Runs after a successful signing: marks the invoice as saved, refreshes its row and, if the
// backend asks for it, offers to send the invoice to the provider.
void OutgoingInvoiceViewModel::onOutgoingInvoiceSaved(
    const std::optional<api::ApiResultOfOutgoingInvoiceSaveResultDto> &answer,
    const api::InvoiceDto &invoice)
{
    // Signed: no draft any more, whatever the row's refresh below does.
    if (invoice.id())
        m_invoices.showInvoiceWritten(*invoice.id(), api::InvoiceDirection::Outgoing,
                                      api::InvoiceStatuses::Saved);
    // Started but not awaited, so the question about sending does not wait for the row.
    runAction(m_messages, refreshInvoice(invoice.id()));
    // A missing answer, missing data or an unset flag all count as no, and nothing is asked.
    if (!answer || !answer->data() || !answer->data()->shouldSendToProvider().value_or(false))
        return;
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("invoice_will_be_send_to_provider");
    options.contentKey = QStringLiteral("invoice_will_be_send_to_provider_desc");
    QPointer<OutgoingInvoiceViewModel> self(this);
    options.callback = [this, self, invoice](bool confirmed) {
        if (confirmed && self)
            runWrite([this, invoice] { return sendOutgoingInvoice(invoice); });
    };
    m_modals.showConfirmDialog(std::move(options));
}

// Sends a signed invoice to the provider. Unlike signing, a receiver who turns out to be
// registered leads to cancelling the invoice here, which the true passed to checkEArchiveReceiver
// selects.
QCoro::Task<> OutgoingInvoiceViewModel::sendOutgoingInvoice(std::optional<api::InvoiceDto> invoice)
{
    if (!invoice)
        co_return;
    api::OutgoingInvoiceSendToProviderDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(invoice->id());
    if (const auto registration = m_companies.svcRegistration())
        body.setInvoiceSvcProviderRegistrationId(registration->id());
    QPointer<OutgoingInvoiceViewModel> self(this);
    const bool receiverChecked = co_await checkEArchiveReceiver(invoice, true);
    if (!receiverChecked || !self)
        co_return;
    // C++ does not allow co_await inside a catch block, so the error text is carried out of it and
    // the refresh is awaited below. Errors other than TransportError are not caught and go to
    // whoever runs the write.
    std::optional<QString> failure;
    try {
        const auto answer
            = co_await withLoading(m_api.group<OutgoingInvoiceApi>().sendToProvider(body.build()));
        throwWhenRefused(answer);
    } catch (const TransportError &error) {
        failure = error.text();
    }
    if (!self)
        co_return;
    if (failure) {
        // The row may have changed all the same.
        co_await refreshInvoice(invoice->id());
        if (self)
            m_messages.showError(*failure);
        co_return;
    }
    // Sent: the row and an open sheet offer no second send, whatever the row's refresh brings.
    if (invoice->id())
        m_invoices.showInvoiceWritten(*invoice->id(), api::InvoiceDirection::Outgoing,
                                      api::InvoiceStatuses::Sent);
    m_messages.showSuccess(translated("outgoing_invoice_send_provider_success"));
    co_await refreshAfterWrite(m_messages, refreshInvoice(invoice->id()));
}

// The common end of both cancels and of setCancelledInvoiceAsSent. The status passed in is what
// the store shows for the invoice until the refresh brings the backend's own.
QCoro::Task<> OutgoingInvoiceViewModel::closeRefreshAndSayCancelled(ActionModal sheet,
                                                                    std::string invoiceId,
                                                                    api::InvoiceStatuses now)
{
    // The sheet that asked goes, not one opened over it meanwhile; the page under it stays.
    sheet.close();
    m_invoices.showInvoiceWritten(invoiceId, api::InvoiceDirection::Outgoing, now);
    m_messages.showSuccess(translated("outgoing_invoice_cancel_success"));
    co_await refreshAfterWrite(m_messages, refreshInvoice(invoiceId));
}

// Cancels without a note. It serves e-archive invoices from deleteOrReject, the dialog raised
// while sending, and the cancel entry of the invoice lists.
QCoro::Task<> OutgoingInvoiceViewModel::cancelInvoiceBody(std::optional<std::string> invoiceId)
{
    if (!invoiceId)
        co_return;
    // Remembers which sheet is on top before the request goes out; looked up afterwards, it could
    // be another one.
    const ActionModal sheet(m_modals);
    api::CompanyInvoiceParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(invoiceId);
    QPointer<OutgoingInvoiceViewModel> self(this);
    co_await showOnFailure(
        m_messages,
        withLoading([](ApiClient *api, api::CompanyInvoiceParamDto param) -> QCoro::Task<> {
            // The check runs inside the awaited lambda, so a refused cancel reaches showOnFailure
            // as an exception, just like a failed request, and the success steps below are
            // skipped. Client and body are parameters because a coroutine keeps those in its own
            // frame, while captures stay in the lambda object.
            throwWhenRefused(co_await api->group<OutgoingInvoiceApi>().cancelInvoice(param));
        }(&m_api, body.build())));
    if (self)
        co_await closeRefreshAndSayCancelled(sheet, *invoiceId, api::InvoiceStatuses::Cancelled);
}

// The same steps as cancelInvoiceBody, with the user's note sent along as the second argument of
// cancelInvoice.
QCoro::Task<> OutgoingInvoiceViewModel::cancelInvoiceWithNote(std::string invoiceId, QString note)
{
    const ActionModal sheet(m_modals);
    api::CompanyInvoiceParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(invoiceId);
    QPointer<OutgoingInvoiceViewModel> self(this);
    co_await showOnFailure(
        m_messages,
        withLoading([](ApiClient *api, api::CompanyInvoiceParamDto param,
                       std::string text) -> QCoro::Task<> {
            throwWhenRefused(co_await api->group<OutgoingInvoiceApi>().cancelInvoice(param, text));
        }(&m_api, body.build(), note.toStdString())));
    if (self)
        co_await closeRefreshAndSayCancelled(sheet, invoiceId, api::InvoiceStatuses::Cancelled);
}

QCoro::Task<> OutgoingInvoiceViewModel::setCancelledInvoiceAsSent(std::string invoiceId)
{
    // The sheet it was asked from: without the overlay the user may open another meanwhile.
    const ActionModal sheet(m_modals);
    api::CompanyInvoiceParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(invoiceId);
    QPointer<OutgoingInvoiceViewModel> self(this);
    // Without the overlay.
    co_await showOnFailure(
        self, m_messages,
        accepted(m_api.group<OutgoingInvoiceApi>().setCancelledInvoiceAsSent(body.build())));
    if (self)
        co_await closeRefreshAndSayCancelled(sheet, invoiceId, api::InvoiceStatuses::Sent);
}

// Turns a saved invoice back into a draft and opens the form on it. Without a current company
// nothing is sent.
QCoro::Task<> OutgoingInvoiceViewModel::setSavedInvoiceAsDraft(std::string invoiceId)
{
    if (!m_companies.currentCompanyId())
        co_return;
    api::CompanyInvoiceParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(invoiceId);
    QPointer<OutgoingInvoiceViewModel> self(this);
    try {
        co_await showOnFailure(
            self, m_messages,
            accepted(withLoading(
                m_api.group<OutgoingInvoiceApi>().setSavedInvoiceAsDraft(body.build()))));
    } catch (const WorkEndedError &) {
        throw;
    } catch (...) {
        // The row is read again even after a failure, as the backend may have changed it. It is
        // started with runAction because a catch block cannot await, and the error is then thrown
        // on.
        if (self)
            runAction(m_messages, refreshInvoice(invoiceId));
        throw;
    }
    if (!self)
        co_return;
    // A draft again, whatever the reads below bring: its rows offer no second return.
    m_invoices.showInvoiceWritten(invoiceId, api::InvoiceDirection::Outgoing,
                                  api::InvoiceStatuses::Draft);
    // Refreshes just the shown invoice, not the lists' hook that refreshInvoice would also call,
    // because the outgoing list is reloaded as a whole right below.
    runAction(m_messages, m_invoices.refreshShownInvoice(invoiceId));
    // The invoice is a draft again: the form opens on it whatever the list's reload does.
    if (m_invoices.listHooks().getOutgoingInvoices)
        co_await refreshAfterWrite(m_messages, m_invoices.listHooks().getOutgoingInvoices());
    if (self)
        runAction(m_messages, openOutgoingInvoiceForm(invoiceId));
}

// Deletes a draft and then reloads the list behind the current home tab.
QCoro::Task<> OutgoingInvoiceViewModel::deleteDraftInvoice(std::string invoiceId)
{
    QPointer<OutgoingInvoiceViewModel> self(this);
    co_await showOnFailure(
        m_messages, withLoading([](ApiClient *api, std::string id) -> QCoro::Task<> {
            throwWhenRefused(co_await api->group<OutgoingInvoiceApi>().deleteDraftInvoice(id));
        }(&m_api, invoiceId)));
    if (!self)
        co_return;
    m_messages.showSuccess(translated("invoice_draft_delete_success"));
    // No status is passed because the invoice no longer exists.
    m_invoices.showInvoiceWritten(invoiceId, api::InvoiceDirection::Outgoing, std::nullopt);
    // Tab 0 reloads the last transactions. On other tabs the outgoing list is reloaded, provided
    // that list has registered its hook.
    const int tab = m_homeTabIndex ? m_homeTabIndex() : 0;
    if (tab != 0) {
        if (m_invoices.listHooks().getOutgoingInvoices)
            co_await refreshAfterWrite(m_messages, m_invoices.listHooks().getOutgoingInvoices());
    } else {
        co_await refreshAfterWrite(m_messages, m_invoices.getLastTransactions());
    }
}

// Gives the note stored with a rejection, or nothing when the answer has none. A failed request is
// shown and then thrown, which deleteOrReject counts on.
QCoro::Task<std::optional<QString>> OutgoingInvoiceViewModel::getRejectReason(std::string invoiceId)
{
    api::CompanyInvoiceParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setInvoiceId(invoiceId);
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<OutgoingInvoiceApi>().getRejectReason(body.build())));
    if (answer.data && answer.data->data() && answer.data->data()->note())
        co_return QString::fromStdString(*answer.data->data()->note());
    co_return std::nullopt;
}

// One entry for several endings, chosen by status first and scenario second: a draft is deleted,
// an e-archive invoice is cancelled, a rejected one gets the form for a cancel note. Other
// invoices are left as they are.
QCoro::Task<> OutgoingInvoiceViewModel::deleteOrReject(std::optional<api::InvoiceDto> invoice)
{
    if (!invoice)
        co_return;
    QPointer<OutgoingInvoiceViewModel> self(this);
    const std::optional<std::string> invoiceId = invoice->id();
    // Tested before the scenario, so an e-archive draft is deleted and not cancelled.
    if (invoice->status() == api::InvoiceStatuses::Draft) {
        m_modals.showAreYouSureDialog([this, self, invoiceId] {
            if (!self || !invoiceId)
                return;
            m_modals.closeTop();
            runWrite([this, id = *invoiceId] { return deleteDraftInvoice(id); });
        });
        co_return;
    }
    if (invoice->scenario() == api::InvoiceScenarios::EArsiv) {
        m_modals.showAreYouSureDialog([this, self, invoiceId] {
            if (self)
                runWrite([this, invoiceId] { return cancelInvoiceBody(invoiceId); });
        });
        co_return;
    }
    // Outside e-archive, an invoice can be cancelled here only after it was rejected, and the
    // steps below need its id.
    if (invoice->status() != api::InvoiceStatuses::Rejected || !invoiceId)
        co_return;
    m_modals.closeTop();
    std::optional<QString> reason;
    try {
        reason = co_await getRejectReason(*invoiceId);
    } catch (const ShownFailure &shown) {
        // Shown already; the sheet opens without a reason.
        if (shown.failure() && !isShownRequestFailure(shown))
            throw;
    }
    // The reason is optional: when its request failed, the cancel form still opens, just without
    // it. Failures of another kind were thrown on above and do not get here.
    if (self)
        showOutgoingInvoiceCancelForm(*invoice, reason);
}

// Asks once more and then cancels with the note. Id and note are captured by copy, since the
// answer comes after the caller's strings may be gone. An empty id does nothing.
void OutgoingInvoiceViewModel::confirmCancelWithNote(const QString &invoiceId, const QString &note)
{
    if (invoiceId.isEmpty())
        return;
    QPointer<OutgoingInvoiceViewModel> self(this);
    m_modals.showAreYouSureDialog([this, self, invoiceId, note] {
        if (self)
            runWrite([this, id = invoiceId.toStdString(), note] {
                return cancelInvoiceWithNote(id, note);
            });
    });
}

// Writes the state as named text values. Dates and records come as text too: the lowest allowed
// date in microseconds since the epoch, or "null" when there is none.
QString OutgoingInvoiceViewModel::toString() const
{
    const auto minDate = minAllowedInvoiceDate();
    return storeTextForm({
        {"outgoingInvoiceDraftBuilder",
         QString::fromStdString(m_draft->builder().build().toString())},
        {"updateInvoice", recordTextForm(m_updateInvoice)},
        {"repeatInvoice", recordTextForm(m_repeatInvoice)},
        {"selectedWarehouse", recordTextForm(m_warehouse)},
        {"selectedDocNoTemplate", recordTextForm(m_template)},
        {"isUpdateMode", textFormOf(isUpdateMode())},
        {"isRepeatMode", textFormOf(isRepeatMode())},
        {"minAllowedInvoiceDate",
         minDate ? QString::number(minDate->microsecondsSinceEpoch()) : QStringLiteral("null")},
    });
}

// Steps set in m_steps win over the form service, which is then not even looked up.
OutgoingInvoiceSteps &OutgoingInvoiceViewModel::steps()
{
    if (m_steps)
        return *m_steps;
    // The form is made on first need: it stands on this view model and its steps.
    return serviceLocator().get<OutgoingInvoiceFormService>();
}

// Emits only on a real change, so marking a ready form ready again, as a second opening does,
// causes no signal.
void OutgoingInvoiceViewModel::setFormReady(bool ready)
{
    if (ready == m_formReady)
        return;
    m_formReady = ready;
    emit formReadyChanged();
}

// Bundles the actions an invoice row or sheet offers, without tying it to this class. The view
// model is asked for when an action runs, not when the bundle is built, so it need not exist
// before then.
OutgoingInvoiceEntryWork
outgoingInvoiceEntryWork(std::function<OutgoingInvoiceViewModel &()> outgoing)
{
    // The entries are matched to the struct's members by position. The last three take the same id
    // argument, so swapping two of them would still compile and, for example, cancel an invoice
    // that was to become a draft.
    return {
        [outgoing](const api::InvoiceDto &invoice) { return outgoing().deleteOrReject(invoice); },
        [outgoing](const api::InvoiceDto &invoice) {
            outgoing().confirmAndSignOutgoingInvoice(invoice);
        },
        [outgoing](const api::InvoiceDto &invoice) {
            // vm is a reference, so capturing it by reference refers to the view model itself and
            // not to this local name, which is gone once the lambda returns.
            OutgoingInvoiceViewModel &vm = outgoing();
            vm.runWrite([&vm, invoice] { return vm.sendOutgoingInvoice(invoice); });
        },
        [outgoing](const std::string &id, bool repeat) {
            return outgoing().openOutgoingInvoiceForm(id, repeat);
        },
        [outgoing](const std::string &id) {
            OutgoingInvoiceViewModel &vm = outgoing();
            vm.runWrite([&vm, id] { return vm.setSavedInvoiceAsDraft(id); });
        },
        [outgoing](const std::string &id) {
            OutgoingInvoiceViewModel &vm = outgoing();
            vm.runWrite([&vm, id] { return vm.cancelInvoiceBody(id); });
        },
        [outgoing](const std::string &id) {
            OutgoingInvoiceViewModel &vm = outgoing();
            vm.runWrite([&vm, id] { return vm.setCancelledInvoiceAsSent(id); });
        },
    };
}

} // namespace brantel
