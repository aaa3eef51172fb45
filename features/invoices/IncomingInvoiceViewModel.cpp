/*
 * Runs the incoming invoice form from opening to a filled supplier section. Opening clears the
 * previous state, loads the shared data, optionally loads a stored invoice, applies defaults and
 * then shows the page, with the supplier picker on top for a new invoice. A picked supplier and
 * the supplier of a stored invoice both end in fillBuyerForm, which merges the act's details with
 * values kept in the draft. The draft builder is the shared state throughout, and its steps depend
 * on their order. Since the view model may go away during a wait, the coroutines check a QPointer
 * before using members again.
 */
#include "features/invoices/IncomingInvoiceViewModel.h"

#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/rest/ActQueryApi.h"
#include "api/rest/InvoiceQueryApi.h"
#include "features/acts/ActStore.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/IncomingInvoiceItemViewModel.h"
#include "features/invoices/InvoiceNoteText.h"
#include "features/invoices/InvoiceStore.h"
#include "features/stock/StockStore.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <vector>

namespace brantel {

namespace {

QString textOf(const std::optional<std::string> &text)
{
    return text ? QString::fromStdString(*text) : QString();
}

// The type with that wire number; none when no type has it.
std::optional<api::InvoiceTypes> invoiceTypeOfWire(qint64 wire)
{
    // The cast accepts any number, so the name lookup is what tells a real member from an unknown
    // one.
    const auto type = api::InvoiceTypes(wire);
    if (api::enumMemberName(type).empty())
        return std::nullopt;
    return type;
}

} // namespace

IncomingInvoiceViewModel::IncomingInvoiceViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // isUpdateMode also reads the draft id in the invoice store, so a change there has to be
    // passed on as a mode change.
    connect(&m_services.invoices, &InvoiceStore::draftIdsChanged, this,
            &IncomingInvoiceViewModel::modeChanged);
}

void IncomingInvoiceViewModel::setIncomingInvoiceDraftBuilder(
    api::IncomingInvoiceCreateDtoBuilder builder)
{
    // The draft is replaced before the form loads, because the form takes its fields from m_draft.
    m_draft = std::move(builder);
    m_form.load(m_draft);
    emit incomingInvoiceDraftBuilderChanged();
}

void IncomingInvoiceViewModel::setUpdateInvoice(std::optional<api::InvoiceDto> invoice)
{
    if (invoice == m_updateInvoice)
        return;
    m_updateInvoice = std::move(invoice);
    emit updateInvoiceChanged();
    // Sent on any change of the invoice, even when one invoice replaces another and the mode
    // itself stays the same.
    emit modeChanged();
}

bool IncomingInvoiceViewModel::isUpdateMode() const
{
    // Either sign is enough: a loaded invoice, or a draft id in the store without one.
    return m_updateInvoice.has_value() || m_services.invoices.incomingInvoiceDraftId().has_value();
}

void IncomingInvoiceViewModel::setBuyerText(const QString &text)
{
    if (text == m_buyerText)
        return;
    m_buyerText = text;
    emit buyerTextChanged();
}

QCoro::Task<> IncomingInvoiceViewModel::openForm(std::optional<std::string> invoiceId)
{
    QPointer<IncomingInvoiceViewModel> self(this);
    // The state of the previous opening is dropped before the first wait, so nothing of it shows
    // while the loads run.
    setIncomingInvoiceDraftBuilder(api::IncomingInvoiceCreateDtoBuilder());
    setUpdateInvoice(std::nullopt);
    // The fields of an earlier supplier would otherwise stay beside the new one's.
    m_buyer.clear();
    setBuyerText(QString());

    m_services.acts.initStore();
    m_services.invoices.clearInvoiceSelection();
    // The tasks start as they are created and run side by side. All of them must be done before
    // the defaults below, which read the company and the default notes. A failure thrown here ends
    // the opening before the page is pushed.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_services.companies.initForInvoice());
    loads.push_back(m_services.invoices.loadInvoiceNotes());
    loads.push_back(m_services.stocks.getStockPriceTypeList());
    loads.push_back(m_services.definitions.initForInvoice());
    co_await awaitAll(std::move(loads));
    if (!self)
        co_return;

    if (invoiceId) {
        // Comes before the lines' form and the defaults: it stores the draft id that initItemForm
        // reads and replaces the builder that initDraftDefaults then completes.
        co_await setInvoiceForUpdate(*invoiceId);
        if (!self)
            co_return;
    }
    // The lines' form is prepared beside the rest; its failure is shown there.
    runAction(m_services.messages, m_services.items.initItemForm());
    // Has to follow setInvoiceForUpdate, whose new builder would otherwise wipe the defaults out
    // again.
    initDraftDefaults();
    m_services.navigator.pushNamed(QStringLiteral("/incoming-invoice-form"));
    // A stored draft already names its supplier, so the picker opens for a new invoice alone, over
    // the page just pushed. It is not waited for; initStore goes on behind it.
    if (!isUpdateMode())
        pickSupplier();
    co_await initStore();
}

void IncomingInvoiceViewModel::pickSupplier()
{
    QPointer<IncomingInvoiceViewModel> self(this);
    // The picker may answer after this view model is gone, so the callback holds a guarded pointer
    // rather than this.
    auto chosen = [self](api::ActDto act) {
        if (self)
            runAction(self->m_services.messages, self->selectBuyerAct(std::move(act)));
    };
    // A picker set through setSupplierPicker takes the place of the quick act picker and gets the
    // same callback.
    if (m_pickSupplier) {
        m_pickSupplier(std::move(chosen));
        return;
    }
    runAction(m_services.messages,
              openQuickActPicker(std::move(chosen),
                                 {api::ActTypes::Supplier, api::ActTypes::CustomerAndSupplier}));
}

QCoro::Task<> IncomingInvoiceViewModel::initStore()
{
    // A hand-entered incoming invoice offers the types of the paper scenario.
    std::vector<QCoro::Task<>> loads;
    // Both loads are started before the wait and share one loading state.
    loads.push_back(
        m_services.invoices.getInvoiceTypesBasedOnScenario(api::InvoiceScenarios::Paper));
    loads.push_back(m_services.definitions.initForInvoiceItem());
    co_await withLoading(awaitAll(std::move(loads)));
}

QCoro::Task<> IncomingInvoiceViewModel::setInvoiceForUpdate(std::string invoiceId)
{
    QPointer<IncomingInvoiceViewModel> self(this);
    // Cleared before the request, so a failed or empty answer does not leave the earlier invoice
    // in place.
    setUpdateInvoice(std::nullopt);
    const auto answer = co_await showOnFailure(
        self, m_services.messages,
        withLoading(m_services.api.group<InvoiceQueryApi>().getInvoiceById(invoiceId)));
    if (!self)
        co_return;
    const auto invoice = answer.data ? answer.data->data() : std::nullopt;
    // An invoice without an act is not taken over: the draft, the update invoice and the stored
    // draft id keep their present values.
    if (!invoice || !invoice->actId())
        co_return;
    setUpdateInvoice(invoice);
    // The builder must be in place before loadBuyerAct below, which takes the act id from it, and
    // before fillBuyerForm, which reads the stored name and tax office.
    setIncomingInvoiceDraftBuilder(draftBuilderFromInvoice(*invoice));
    m_services.invoices.setIncomingInvoiceDraftId(invoice->id());
    co_await m_services.items.loadInvoiceItems(invoiceId);
    if (!self)
        co_return;
    co_await loadBuyerAct(m_draft.actId());
}

api::IncomingInvoiceCreateDtoBuilder
IncomingInvoiceViewModel::draftBuilderFromInvoice(const api::InvoiceDto &invoice)
{
    // Header fields are copied here; the invoice's own id and its lines are not. The id goes to
    // the invoice store, and the lines are loaded by the items view model.
    api::IncomingInvoiceCreateDtoBuilder draft;
    draft.setCompanyPeriodId(invoice.companyPeriodId())
        .setType(invoice.type())
        .setIssueDate(invoice.issueDate())
        .setDescription(invoice.description())
        .setActId(invoice.actId())
        .setActName(invoice.actName())
        .setActTaxOfficeName(invoice.actTaxOfficeName())
        .setActFullAddress(invoice.actFullAddress())
        .setCurrencyId(invoice.currencyId())
        .setCurrencyExchangeRate(invoice.currencyExchangeRate())
        .setPayeeIban(invoice.payeeIban())
        .setPayeeVknTckn(invoice.payeeVknTckn())
        .setCompanyAddressId(invoice.companyAddressId())
        .setActAddressId(invoice.actAddressId())
        .setDueDate(invoice.dueDate())
        .setDocNo(invoice.docNo());
    return draft;
}

void IncomingInvoiceViewModel::initDraftDefaults(const QDateTime &now)
{
    // Also a stored draft gets today's date and the default type.
    m_draft.setCompanyPeriodId(m_services.companies.currentCompanyPeriodId())
        .setCompanyAddressId(m_services.companies.currentCompanyInvoiceAddressId())
        .setType(invoiceTypeOfWire(m_services.settings.defaultInvoiceTypeValue()))
        .setIssueDate(apiDate(now));
    // A stored draft keeps its currency, rate and description. A new one starts in the company's
    // main currency, hence the rate of 1.0, or without a currency when no company is loaded.
    if (!isUpdateMode()) {
        const auto &company = m_services.companies.currentCompany();
        m_draft.setCurrencyId(company ? company->mainCurrencyId() : std::nullopt)
            .setCurrencyExchangeRate(1.0);
        for (const auto &note : m_services.invoices.defaultInvoiceNotes())
            appendInvoiceNote(note);
    }
    // One signal covers all the changes above, since appendInvoiceNote sends none itself.
    emit incomingInvoiceDraftBuilderChanged();
}

void IncomingInvoiceViewModel::appendInvoiceNote(const api::InvoiceNoteDto &note)
{
    // The text is extended on a copy, so the draft and the form stay untouched when appendNoteText
    // reports that nothing was added.
    std::optional<std::string> description = m_draft.description();
    if (!appendNoteText(description, note))
        return;
    m_draft.setDescription(description);
    // The form holds its own description, so it is updated along with the draft to keep the two
    // equal.
    m_form.setDescription(textOf(description));
}

QCoro::Task<> IncomingInvoiceViewModel::loadBuyerAct(std::optional<std::string> actId)
{
    if (!actId)
        co_return;
    QPointer<IncomingInvoiceViewModel> self(this);
    const auto answer = co_await showOnFailure(
        self, m_services.messages,
        withLoading(m_services.api.group<ActQueryApi>().getActById(*actId)));
    if (!self)
        co_return;
    // An answer without data clears the selection, and the buyer fields are then left as they are.
    m_services.acts.setSelectedAct(answer.data ? answer.data->data() : std::nullopt);
    if (m_services.acts.selectedAct())
        co_await fillBuyerForm();
}

QCoro::Task<> IncomingInvoiceViewModel::selectBuyerAct(api::ActDto act)
{
    // The act is selected first because fillBuyerForm works on the store's selection. The user
    // list and tax payer of the previous act are cleared so that they are not taken for the new
    // one's.
    m_services.acts.setSelectedAct(std::move(act));
    m_services.acts.setGibUserList({});
    m_services.acts.setTaxPayer(std::nullopt);
    co_await fillBuyerForm();
}

QCoro::Task<> IncomingInvoiceViewModel::fillBuyerForm()
{
    QPointer<IncomingInvoiceViewModel> self(this);
    ActStore &acts = m_services.acts;
    // The flag carries a failure out of the handler, so that a failed load and a missing selection
    // share one way out below.
    bool loaded = true;
    try {
        co_await acts.loadSelectedActDetails();
    } catch (...) {
        loaded = false;
    }
    if (!self)
        co_return;
    if (!loaded || !acts.selectedAct()) {
        // Not shown: the form steps back and forgets the act.
        m_services.modals.backStep();
        m_buyer.clear();
        setBuyerText(QString());
        acts.setSelectedAct(std::nullopt);
        co_return;
    }
    const api::ActDto act = *acts.selectedAct();
    api::ActCreateDtoBuilder &details = acts.actBuilder();
    m_draft.setActId(act.id());

    std::optional<api::ActAddressDto> chosenAddress;
    // The chosen address is looked up by id in the act's list, and the list's entry is what gets
    // used. Without a match the act's full address serves instead.
    if (const auto address = acts.actAddress(); address && acts.actAddresses()) {
        for (const auto &entry : *acts.actAddresses())
            if (entry.id() == address->id()) {
                chosenAddress = entry;
                break;
            }
    }

    m_buyer.setVknTckn(textOf(details.vknTckn()));
    // A name stored in the draft takes precedence over the act's own title and contact name.
    if (!m_draft.actName()) {
        m_buyer.setTitle(textOf(details.title()));
        m_buyer.setName(textOf(details.actContact().firstName()));
        m_buyer.setSurname(textOf(details.actContact().lastName()));
    } else {
        const QString stored = textOf(m_draft.actName());
        const auto number = details.vknTckn();
        // A number of 11 characters marks a person, whose name is split; any other number, or
        // none, puts the stored name into the title.
        if (!number || number->size() != 11) {
            m_buyer.setTitle(stored);
        } else {
            // A person: the last word is the surname; a name of one word has none.
            const qsizetype blank = stored.lastIndexOf(u' ');
            m_buyer.setName(blank < 0 ? stored : stored.left(blank));
            m_buyer.setSurname(blank < 0 ? QString() : stored.mid(blank + 1));
        }
        // The stored name is used up here: if another supplier is picked later, this method finds
        // none and fills in that act's own name. The tax office below works the same way.
        m_draft.setActName(std::nullopt);
    }
    if (!m_draft.actTaxOfficeName()) {
        m_buyer.setTaxOffice(textOf(details.taxOfficeName()));
    } else {
        m_buyer.setTaxOffice(textOf(m_draft.actTaxOfficeName()));
        m_draft.setActTaxOfficeName(std::nullopt);
    }
    if (!chosenAddress) {
        m_buyer.setReceiverAddressInfo(textOf(act.actFullAddress()));
        m_draft.setActFullAddress(act.actFullAddress());
    } else {
        m_buyer.setReceiverAddressInfo(textOf(chosenAddress->street()));
        m_draft.setActAddressId(chosenAddress->id());
    }
    m_buyer.setBuyerAddressInfo(textOf(details.address().street()));
    emit incomingInvoiceDraftBuilderChanged();
}

QString IncomingInvoiceViewModel::toString() const
{
    // The two builders appear by type name alone; the other entries show current values.
    return storeTextForm({
        {"buyerFormModel", m_buyer.toString()},
        {"invoiceFormModel", m_form.description()},
        {"incomingInvoiceDraftBuilder", QStringLiteral("IncomingInvoiceCreateDtoBuilder")},
        {"incomingInvoiceSaveDtoBuilder", QStringLiteral("IncomingInvoiceSaveDtoBuilder")},
        {"updateInvoice", recordTextForm(m_updateInvoice)},
        {"isUpdateMode", textFormOf(isUpdateMode())},
    });
}

} // namespace brantel
