/*
 * Runs the entry form of an incoming invoice: it opens on a new or a stored draft, takes the
 * header and the supplier, stores the draft and then works on its lines through the item view
 * model. The header lives in one create builder that the setters change; a save first merges in
 * the typed fields and the supplier's names, then sends it. The draft id in the invoice store
 * decides between creating and updating, so storing a new draft turns later saves into updates.
 * Coroutines hold a QPointer to the view model and check it after a wait before touching members.
 * Cancelling, confirming and rejecting need only an invoice id and share one closing step.
 */
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/framework/IdNoteDto.h"
#include "api/records/invoice/IncomingInvoiceConfirmationDto.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/rest/ActQueryApi.h"
#include "api/rest/IncomingInvoiceApi.h"
#include "api/rest/InvoiceQueryApi.h"
#include "features/acts/ActAddressViewModel.h"
#include "features/acts/ActStore.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/AppSettingsPageModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/ActAddressRows.h"
#include "features/invoices/InvoiceNoteText.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/StepLeave.h"
#include "features/invoices/incoming/IncomingInvoiceItemViewModel.h"
#include "features/invoices/lines/OutgoingInvoiceItemRecords.h"
#include "features/stock/StockStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/Settled.h"
#include "shell/ShownFailure.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QTimeZone>

#include <algorithm>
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
    // The cast itself accepts any number, so the name lookup is the real test: a number without a
    // member has an empty name.
    const auto type = api::InvoiceTypes(wire);
    if (api::enumMemberName(type).empty())
        return std::nullopt;
    return type;
}

// Keeps the owner's flag up while the work runs, so that a second tap meanwhile starts nothing.
QCoro::Task<> holdingFlag(QPointer<IncomingInvoiceViewModel> owner,
                          bool IncomingInvoiceViewModel::*flag, QCoro::Task<> work)
{
    // The flag is lowered in a destructor, so it also falls when the work throws. The caller
    // raises it before this task is made. The owner is checked because the work may outlive it.
    struct Lower
    {
        QPointer<IncomingInvoiceViewModel> owner;
        bool IncomingInvoiceViewModel::*flag;
        ~Lower()
        {
            if (owner)
                (*owner).*flag = false;
        }
    } lower {owner, flag};
    co_await std::move(work);
}

// A missing rate shows as missing, never as a rate of 1 that the draft does not hold.
QString rateText(const std::optional<double> &rate)
{
    if (!rate)
        return {};
    // Only the text is cut to four decimals; the draft keeps the full number, so the two may
    // differ in the last digits.
    AmountFormat fourDecimals;
    fourDecimals.decimalDigits = 4;
    return formatAmount(*rate, fourDecimals);
}

const QString formRoute = QStringLiteral("/incoming-invoice-form");

} // namespace

IncomingInvoiceViewModel::IncomingInvoiceViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    // isUpdateMode also reads the draft id held by the invoice store, so a change there is passed
    // on as a change of mode.
    connect(&m_services.invoices, &InvoiceStore::draftIdsChanged, this,
            &IncomingInvoiceViewModel::modeChanged);
    // The type list follows the loaded types: they may come after the page is made.
    connect(&m_services.invoices, &InvoiceStore::validTypesForScenarioChanged, this,
            &IncomingInvoiceViewModel::typeChoicesChanged);
    // The item view model asks for the supplier at the moment it needs it instead of holding a
    // copy, so a later change of supplier is seen. The lambda holds a bare this, which is why the
    // destructor has to take it away again.
    m_services.items.setDraftActId([this] { return m_draft.actId(); });
}

IncomingInvoiceViewModel::~IncomingInvoiceViewModel()
{
    // The line editor is made before this and outlives it.
    m_services.items.setDraftActId({});
}

// Replaces the whole draft and brings what is kept beside it into line: the form's fields and the
// rate text. If the fields were not reloaded, the next save would write the earlier draft's values
// into the new one, since saveIncomingInvoiceDraftStep copies them over m_draft.
void IncomingInvoiceViewModel::setIncomingInvoiceDraftBuilder(
    api::IncomingInvoiceCreateDtoBuilder builder)
{
    m_draft = std::move(builder);
    m_form.load(m_draft);
    m_rateText = rateText(m_draft.currencyExchangeRate());
    emit incomingInvoiceDraftBuilderChanged();
    emit headerChanged();
}

// An equal invoice changes nothing and sends no signal. Otherwise modeChanged goes out as well,
// because isUpdateMode depends on this invoice being there.
void IncomingInvoiceViewModel::setUpdateInvoice(std::optional<api::InvoiceDto> invoice)
{
    if (invoice == m_updateInvoice)
        return;
    m_updateInvoice = std::move(invoice);
    emit updateInvoiceChanged();
    emit modeChanged();
}

void IncomingInvoiceViewModel::forgetCompanyData()
{
    // Raising the counter makes a load begun by an earlier openNewForm find itself outdated, so
    // that it does not fill the emptied form with defaults when it ends.
    ++m_opens;
    setIncomingInvoiceDraftBuilder(api::IncomingInvoiceCreateDtoBuilder());
    m_save = api::IncomingInvoiceSaveDtoBuilder();
    setUpdateInvoice(std::nullopt);
    m_buyer.clear();
    setBuyerText(QString());
}

// True for an invoice opened for editing, and also once a new draft has been stored, since
// createIncomingInvoiceDraft puts its id into the invoice store. Going back to the header and
// saving again then updates that draft instead of making a second one.
bool IncomingInvoiceViewModel::isUpdateMode() const
{
    return m_updateInvoice.has_value() || m_services.invoices.incomingInvoiceDraftId().has_value();
}

void IncomingInvoiceViewModel::setBuyerText(const QString &text)
{
    if (text == m_buyerText)
        return;
    m_buyerText = text;
    emit buyerTextChanged();
}

void IncomingInvoiceViewModel::setFormReady(bool ready)
{
    if (ready == m_formReady)
        return;
    m_formReady = ready;
    emit formReadyChanged();
}

// Clears what an earlier open left and returns the number of this open. openNewForm keeps the
// number and compares it with m_opens after its wait: if the first open holds 4 and a second one
// has raised the counter to 5, the first leaves the form to the second.
int IncomingInvoiceViewModel::startForm()
{
    setIncomingInvoiceDraftBuilder(api::IncomingInvoiceCreateDtoBuilder());
    setUpdateInvoice(std::nullopt);
    // The fields of an earlier supplier would otherwise stay beside the new one's.
    m_buyer.clear();
    setBuyerText(QString());
    m_services.acts.initStore();
    m_services.invoices.clearInvoiceSelection();
    return ++m_opens;
}

// QCoro tasks start running when they are created, so the three loads go side by side and awaitAll
// only waits for their ends.
QCoro::Task<> IncomingInvoiceViewModel::loadFormLists()
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_services.companies.initForInvoice());
    loads.push_back(m_services.stocks.getStockPriceTypeList());
    loads.push_back(m_services.definitions.initForInvoice());
    co_await awaitAll(std::move(loads));
}

// Has to run after loadFormLists and, for a stored invoice, after setInvoiceForUpdate:
// initDraftDefaults reads the company's period, address and currency, and it can keep a stored
// date or type only when the draft already holds them.
void IncomingInvoiceViewModel::fillOpenedForm()
{
    // The lines' form is prepared beside the rest; its failure is shown there. The units came
    // with the form's lists.
    runAction(m_services.messages, m_services.items.initItemForm(true));
    initDraftDefaults();
    setFormReady(true);
}

// Without an id this is a new form, which openNewForm shows at once. With an id the order is the
// reverse: the invoice, its lines and its supplier are loaded first, and the page is pushed when
// they are in place.
QCoro::Task<> IncomingInvoiceViewModel::openForm(std::optional<std::string> invoiceId)
{
    if (!invoiceId) {
        co_await openNewForm();
        co_return;
    }
    const ActionPage page(m_services.navigator);
    QPointer<IncomingInvoiceViewModel> self(this);
    startForm();
    co_await loadFormLists();
    if (!self)
        co_return;
    co_await setInvoiceForUpdate(*invoiceId);
    if (!self)
        co_return;
    fillOpenedForm();
    // The form is pushed only while the page still reports being on top, so a user who has moved
    // on during the loads is not pulled into it.
    if (!page.isOnTop())
        co_return;
    m_services.navigator.pushNamed(formRoute);
    // setInvoiceForUpdate returns quietly when the answer holds no invoice or an invoice without a
    // supplier. If the store has no draft id either, the form is a new one and starts by asking
    // for the supplier.
    if (!isUpdateMode())
        pickSupplier();
    co_await initStore();
}

// Shows the page first and loads behind it. formReady stays false until fillOpenedForm has set the
// defaults, so the page can tell an unfilled form from a ready one. The supplier picker opens
// meanwhile, without waiting for the lists.
QCoro::Task<> IncomingInvoiceViewModel::openNewForm()
{
    QPointer<IncomingInvoiceViewModel> self(this);
    const int open = startForm();
    setFormReady(false);
    m_services.navigator.pushNamed(formRoute);
    // The form's own lists go out first: the client sends six requests at a time to one host.
    auto loads = settled(loadFormLists());
    // The picker opens while the lists are still loading, as choosing a supplier does not have to
    // wait for them.
    pickSupplier();
    // The types and the lines' fixed lists need nothing of the draft: they load beside.
    auto types = settled(initStore());
    // settled hands a failure back in the Outcome instead of throwing it, so failed lists neither
    // keep the form from being filled nor cut short the wait for the types.
    const Outcome lists = co_await std::move(loads);
    // On what did load when a list failed; its failure is shown. A later open owns the form.
    if (self && open == m_opens)
        fillOpenedForm();
    // From here on only locals are used, as the view model may be gone. When both loads failed,
    // the failure of the lists is the one passed on.
    const Outcome typed = co_await std::move(types);
    if (lists.failure)
        std::rethrow_exception(lists.failure);
    if (typed.failure)
        std::rethrow_exception(typed.failure);
}

// Opens the choice of a supplier and returns at once; the choice arrives later in the callback.
// The callback checks the QPointer because the picker may answer after the view model has gone.
void IncomingInvoiceViewModel::pickSupplier(std::optional<QString> searchText)
{
    QPointer<IncomingInvoiceViewModel> self(this);
    auto chosen = [self](api::ActDto act) {
        if (self)
            runAction(self->m_services.messages, self->selectBuyerAct(std::move(act)));
    };
    // When m_pickSupplier is set it takes the place of the usual picker and gets the same
    // callback, so the steps after a choice are the same either way.
    if (m_pickSupplier) {
        m_pickSupplier(std::move(chosen));
        return;
    }
    runAction(m_services.messages,
              openQuickActPicker(std::move(chosen),
                                 {api::ActTypes::Supplier, api::ActTypes::CustomerAndSupplier},
                                 true, std::nullopt, std::move(searchText)));
}

// Awaited when the form opens and again before the item sheet is shown, so that the sheet finds
// the fixed lists of a line loaded.
QCoro::Task<> IncomingInvoiceViewModel::initStore()
{
    // A hand-entered incoming invoice offers the types of the paper scenario.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(
        m_services.invoices.getInvoiceTypesBasedOnScenario(api::InvoiceScenarios::Paper));
    loads.push_back(m_services.definitions.initForInvoiceItem());
    co_await withLoading(awaitAll(std::move(loads)));
}

// Brings a stored invoice into the form in a fixed order: the header into the draft, the id into
// the invoice store, the lines into the item view model and last the supplier, whose fields are
// partly taken from the draft set before.
QCoro::Task<> IncomingInvoiceViewModel::setInvoiceForUpdate(std::string invoiceId)
{
    QPointer<IncomingInvoiceViewModel> self(this);
    // The earlier invoice goes before the request, so that a failed load does not leave it behind
    // as the one being edited.
    setUpdateInvoice(std::nullopt);
    const auto answer = co_await showOnFailure(
        self, m_services.messages,
        withLoading(m_services.api.group<InvoiceQueryApi>().getInvoiceById(invoiceId)));
    if (!self)
        co_return;
    const auto invoice = answer.data ? answer.data->data() : std::nullopt;
    // An invoice without a supplier is not taken over: the draft stays as startForm left it.
    if (!invoice || !invoice->actId())
        co_return;
    setUpdateInvoice(invoice);
    setIncomingInvoiceDraftBuilder(draftBuilderFromInvoice(*invoice));
    m_services.invoices.setIncomingInvoiceDraftId(invoice->id());
    // A failure here is passed on, so the supplier is not read when the lines could not be.
    co_await m_services.items.loadInvoiceItems(invoiceId);
    if (!self)
        co_return;
    co_await loadBuyerAct(m_draft.actId());
}

// Copies the stored header into the builder the form works on. The supplier's name and tax office
// are only carried through: fillBuyerForm moves them into the visible fields and then clears them
// in the draft.
api::IncomingInvoiceCreateDtoBuilder
IncomingInvoiceViewModel::draftBuilderFromInvoice(const api::InvoiceDto &invoice)
{
    api::IncomingInvoiceCreateDtoBuilder draft;
    draft.setCompanyPeriodId(invoice.companyPeriodId())
        .setType(invoice.type())
        .setIssueDate(wallClockApiDate(invoice.issueDate()))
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
    // The period and the company's address come from the current company even for a stored draft,
    // over what the invoice carried. saveIncomingInvoiceDraftStep sets both once more before
    // sending.
    m_draft.setCompanyPeriodId(m_services.companies.currentCompanyPeriodId())
        .setCompanyAddressId(m_services.companies.currentCompanyInvoiceAddressId());
    // A stored draft opens with its own date and type; only what it lacks gets the default.
    const bool stored = isUpdateMode();
    if (!stored || !m_draft.type())
        m_draft.setType(invoiceTypeOfWire(m_services.settings.defaultInvoiceTypeValue()));
    if (!stored || !m_draft.issueDate())
        m_draft.setIssueDate(apiDate(now));
    // A new draft starts in the company's main currency, whose rate to itself is 1. Without a
    // loaded company the currency stays empty.
    if (!isUpdateMode()) {
        const auto &company = m_services.companies.currentCompany();
        // The company's default notes are what it writes on the invoices it sends; a
        // purchase invoice starts without them.
        m_draft.setCurrencyId(company ? company->mainCurrencyId() : std::nullopt)
            .setCurrencyExchangeRate(1.0);
    }
    // m_draft was changed in place here and not through setIncomingInvoiceDraftBuilder, so the
    // rate text and the signals have to follow by hand.
    m_rateText = rateText(m_draft.currencyExchangeRate());
    emit incomingInvoiceDraftBuilderChanged();
    emit headerChanged();
}

void IncomingInvoiceViewModel::appendInvoiceNote(const api::InvoiceNoteDto &note)
{
    // The note is held twice, in the draft and in the form's field. The text is extended on a
    // copy, and both places take it only when appendNoteText reports a change; otherwise they stay
    // as they were.
    std::optional<std::string> description = m_draft.description();
    if (!appendNoteText(description, note))
        return;
    m_draft.setDescription(description);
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
    // An answer without an act clears the selection, and the buyer's fields are then left alone.
    m_services.acts.setSelectedAct(answer.data ? answer.data->data() : std::nullopt);
    if (m_services.acts.selectedAct())
        co_await fillBuyerForm();
}

QCoro::Task<> IncomingInvoiceViewModel::selectBuyerAct(api::ActDto act)
{
    // The user list and the tax payer record are emptied before the details load, so that nothing
    // of a supplier picked earlier stays beside the new one.
    m_services.acts.setSelectedAct(std::move(act));
    m_services.acts.setGibUserList({});
    m_services.acts.setTaxPayer(std::nullopt);
    co_await fillBuyerForm();
}

// Carries the selected act into the buyer's fields and the draft, then loads the invoice types
// that go with it. It runs after a pick and also when a stored invoice is opened. In the second
// case the draft still holds the invoice's own name and tax office, and these win over the act's
// present ones.
QCoro::Task<> IncomingInvoiceViewModel::fillBuyerForm()
{
    QPointer<IncomingInvoiceViewModel> self(this);
    ActStore &acts = m_services.acts;
    bool loaded = true;
    try {
        co_await acts.loadSelectedActDetails();
    } catch (const TransportError &) {
        loaded = false;
    } catch (const ShownFailure &shown) {
        // A shown failure with no cause, or with a failed request as its cause, counts as an act
        // that could not be loaded. Another cause is passed on to the caller.
        if (shown.failure() && !isShownRequestFailure(shown))
            throw;
        loaded = false;
    }
    if (!self)
        co_return;
    // The selection can also have been cleared during the wait, and that is handled like a failed
    // load.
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
    // The chosen address is looked up by its id in the act's address list. When nothing matches,
    // chosenAddress stays empty and the act's full address is used further down.
    if (const auto address = acts.actAddress(); address && acts.actAddresses()) {
        for (const auto &entry : *acts.actAddresses())
            if (entry.id() == address->id()) {
                chosenAddress = entry;
                break;
            }
    }

    m_buyer.setVknTckn(textOf(details.vknTckn()));
    // The act's own; a stored draft's name then stands in for what it names (a company's title,
    // a person's names), and the rest stays as the act holds it.
    m_buyer.setTitle(textOf(details.title()));
    m_buyer.setName(textOf(details.actContact().firstName()));
    m_buyer.setSurname(textOf(details.actContact().lastName()));
    if (m_draft.actName()) {
        const QString stored = textOf(m_draft.actName());
        const auto number = details.vknTckn();
        // A Turkish personal identity number has 11 digits and a company's tax number has 10, so
        // the length tells a person from a company. A missing number counts as a company, and the
        // stored name then goes into the title.
        if (!number || number->size() != 11) {
            m_buyer.setTitle(stored);
        } else {
            // A person: the last word is the surname; a name of one word has none.
            const qsizetype blank = stored.lastIndexOf(u' ');
            // With "A B C" the last blank is at 3, which gives the name "A B" and the surname "C".
            // With "A" there is no blank, so the name is "A" and the surname is emptied rather
            // than left at the act's own.
            m_buyer.setName(blank < 0 ? stored : stored.left(blank));
            m_buyer.setSurname(blank < 0 ? QString() : stored.mid(blank + 1));
        }
        // Cleared once it has been taken over into the fields. fillDraftActFields may write it
        // anew, from the act builder, when the draft is saved.
        m_draft.setActName(std::nullopt);
    }
    if (!m_draft.actTaxOfficeName()) {
        m_buyer.setTaxOffice(textOf(details.taxOfficeName()));
    } else {
        m_buyer.setTaxOffice(textOf(m_draft.actTaxOfficeName()));
        m_draft.setActTaxOfficeName(std::nullopt);
    }
    // With a chosen address the draft takes its id, and the street is only shown. Without one the
    // draft takes the act's full address as text.
    if (!chosenAddress) {
        m_buyer.setReceiverAddressInfo(textOf(act.actFullAddress()));
        m_draft.setActFullAddress(act.actFullAddress());
    } else {
        m_buyer.setReceiverAddressInfo(textOf(chosenAddress->street()));
        m_draft.setActAddressId(chosenAddress->id());
    }
    m_buyer.setBuyerAddressInfo(textOf(details.address().street()));
    // Sent before the requests below, so that the page shows the supplier without waiting for the
    // types.
    emit incomingInvoiceDraftBuilderChanged();
    // The paper types come with the act's scenarios, which a fresh session has not read yet:
    // without them the required type list would offer nothing.
    if (const auto actId = act.id()) {
        InvoiceStore &invoices = m_services.invoices;
        try {
            co_await invoices.getInvoiceScenariosAndTypesBasedOnAct(*actId);
        } catch (const ShownFailure &) {
            // Shown; the act stays picked and the list keeps what it held.
            co_return;
        }
        // Has to follow the scenarios request, since the paper types are read from what that
        // request brought.
        co_await invoices.getInvoiceTypesBasedOnScenario(api::InvoiceScenarios::Paper);
    }
}

// Puts the supplier's tax office and name into the draft from the act builder. leaveHeaderStep has
// copied the typed fields into that builder through takeTypedParty just before the save. For an
// act that is not locked the draft is left as it is.
void IncomingInvoiceViewModel::fillDraftActFields()
{
    ActStore &acts = m_services.acts;
    if (!acts.isSelectedActLocked())
        return;
    api::ActCreateDtoBuilder &details = acts.actBuilder();
    m_draft.setActTaxOfficeName(details.taxOfficeName());
    const auto &act = acts.selectedAct();
    const auto number = act ? act->vknTckn() : std::nullopt;
    // A person's names are joined by one blank, the form that fillBuyerForm later splits at the
    // last blank: "A B" and "C" are sent as "A B C". A missing first or last name counts as empty
    // text.
    if (number && number->size() == 11) {
        m_draft.setActName(details.actContact().firstName().value_or(std::string()) + ' '
                           + details.actContact().lastName().value_or(std::string()));
    } else {
        m_draft.setActName(details.title());
    }
}

// Copies the header into the type the update request takes. The id is not set here;
// updateIncomingInvoiceDraft adds it. A header field that is added to the create request has to be
// added here too, or it would be left out of every save after the first.
api::IncomingInvoiceUpdateDtoBuilder
IncomingInvoiceViewModel::toIncomingInvoiceUpdateDto(api::IncomingInvoiceCreateDtoBuilder &draft)
{
    api::IncomingInvoiceUpdateDtoBuilder update;
    update.setCompanyPeriodId(draft.companyPeriodId())
        .setType(draft.type())
        .setIssueDate(draft.issueDate())
        .setDescription(draft.description())
        .setActId(draft.actId())
        .setActName(draft.actName())
        .setActTaxOfficeName(draft.actTaxOfficeName())
        .setActFullAddress(draft.actFullAddress())
        .setCurrencyId(draft.currencyId())
        .setCurrencyExchangeRate(draft.currencyExchangeRate())
        .setPayeeIban(draft.payeeIban())
        .setPayeeVknTckn(draft.payeeVknTckn())
        .setPaymentMeanCodeId(draft.paymentMeanCodeId())
        .setCompanyAddressId(draft.companyAddressId())
        .setActAddressId(draft.actAddressId())
        .setDueDate(draft.dueDate())
        .setDocNo(draft.docNo());
    return update;
}

// Stores the header and answers whether the form may go on to the lines. The answer asks whether a
// draft exists, not whether this save went through: after a failed update the earlier draft still
// stands, so the form moves on to it.
QCoro::Task<bool> IncomingInvoiceViewModel::saveIncomingInvoiceDraftStep(const QObject *form)
{
    QPointer<IncomingInvoiceViewModel> self(this);
    const auto period = co_await m_services.companies.periodForWrite(formOr(form, this));
    if (!self || !period)
        co_return false;
    // What the header's fields hold goes with the draft.
    m_form.writeTo(m_draft);
    m_draft.setCompanyPeriodId(period).setCompanyAddressId(
        m_services.companies.currentCompanyInvoiceAddressId());
    // A foreign currency needs its rate: none goes out without one.
    const auto &company = m_services.companies.currentCompany();
    // The currency counts as foreign only when both it and the company's main currency are known
    // and differ. With either one missing the rate is not checked.
    const bool foreign = m_draft.currencyId() && company && company->mainCurrencyId()
        && *m_draft.currencyId() != *company->mainCurrencyId();
    // A missing rate is read as 0 and refused like a typed 0 or a negative number; 0.5 passes.
    if (foreign && m_draft.currencyExchangeRate().value_or(0) <= 0) {
        m_services.messages.showError(translated("invalid_currency_rate"));
        co_return false;
    }
    // The request is built from m_draft, so the typed header fields and the supplier's names must
    // be in it before this choice is made.
    fillDraftActFields();
    if (isUpdateMode())
        co_await updateIncomingInvoiceDraft();
    else
        co_await createIncomingInvoiceDraft();
    if (!self)
        co_return false;
    // A stored draft goes on to its lines even when reading it back fails.
    co_await refreshAfterWrite(
        m_services.messages,
        reloadIncomingInvoiceDraft(m_services.invoices.incomingInvoiceDraftId()));
    if (!self)
        co_return false;
    co_return m_services.invoices.isDraftSuccessfullyCreated();
}

// Creates the draft and leaves its id in the invoice store, which is how the caller learns of
// success. Nothing is thrown for a shown request failure: the id is just not set, and the caller's
// closing question decides.
QCoro::Task<> IncomingInvoiceViewModel::createIncomingInvoiceDraft()
{
    QPointer<IncomingInvoiceViewModel> self(this);
    if (!m_draft.issueDate())
        m_draft.setIssueDate(apiDate(QDateTime::currentDateTime()));
    std::optional<std::string> id;
    try {
        const auto answer = co_await showOnFailure(
            self, m_services.messages,
            accepted(withLoading(
                m_services.api.group<IncomingInvoiceApi>().createDraft(m_draft.build()))));
        const auto data = answer.data ? answer.data->data() : std::nullopt;
        id = data ? data->id() : std::nullopt;
    } catch (const ShownFailure &) {
        // Shown; without a draft id the form stays on the header.
        co_return;
    }
    if (!self)
        co_return;
    if (!id || id->empty()) {
        // An answer without the new draft's id leaves nothing to add lines to.
        m_services.messages.showError(translated("error_message"));
        co_return;
    }
    m_services.invoices.setIncomingInvoiceDraftId(id);
    // The reload of the list is a hook that may be empty. The create waits for it, whereas
    // updateIncomingInvoiceDraft only starts it and goes on.
    if (const auto &reload = m_services.invoices.incomingListHooks().getIncomingInvoices) {
        try {
            co_await showOnFailure(self, m_services.messages, reload());
        } catch (const ShownFailure &) {
            // Shown; the draft is stored, so the form goes on to its lines.
        }
    }
}

QCoro::Task<> IncomingInvoiceViewModel::updateIncomingInvoiceDraft()
{
    QPointer<IncomingInvoiceViewModel> self(this);
    api::IncomingInvoiceUpdateDtoBuilder update = toIncomingInvoiceUpdateDto(m_draft);
    // An invoice opened for editing gives its own id. A draft created in this form has no
    // m_updateInvoice and is named by the id the store holds.
    update.setId(m_updateInvoice ? m_updateInvoice->id()
                                 : m_services.invoices.incomingInvoiceDraftId());
    try {
        co_await showOnFailure(
            self, m_services.messages,
            accepted(withLoading(
                m_services.api.group<IncomingInvoiceApi>().updateDraft(update.build()))));
    } catch (const ShownFailure &) {
        // Shown; the draft stands as it was and the form moves on to it.
        co_return;
    }
    if (!self)
        co_return;
    if (const auto &reload = m_services.invoices.incomingListHooks().getIncomingInvoices)
        runAction(m_services.messages, reload());
}

// Reads the lines back first and then the invoice itself. If the lines fail, that failure is
// passed on and the invoice is not read. Without a draft id there is nothing to read, and that is
// not an error.
QCoro::Task<>
IncomingInvoiceViewModel::reloadIncomingInvoiceDraft(std::optional<std::string> draftId)
{
    if (!draftId)
        co_return;
    QPointer<IncomingInvoiceViewModel> self(this);
    co_await m_services.items.loadInvoiceItems(draftId);
    if (!self)
        co_return;
    co_await m_services.invoices.loadSelectedInvoice(draftId);
}

// The common end of cancelling, confirming and rejecting, reached after the request has succeeded.
// The store is told the new status straight away, and the hook then reloads the invoice beside.
// successKey is held as a bare pointer, so callers must pass text that lives on, as the string
// literals here do.
QCoro::Task<> IncomingInvoiceViewModel::closeRefreshAndSay(std::string invoiceId,
                                                           const char *successKey,
                                                           api::InvoiceStatuses now)
{
    // The pointer is empty when no note sheet was opened or the sheet has already gone, and then
    // nothing is closed.
    if (m_noteSheet)
        m_services.modals.close(m_noteSheet);
    m_noteSheet.clear();
    m_services.invoices.showInvoiceWritten(invoiceId, api::InvoiceDirection::Incoming, now);
    if (const auto &refresh = m_services.invoices.incomingListHooks().refreshIncomingInvoice)
        runAction(m_services.messages, refresh(invoiceId));
    m_services.messages.showSuccess(translated(successKey));
    // Nothing is awaited in this method; the co_return makes it a coroutine, so that callers can
    // co_await it as the last step.
    co_return;
}

QCoro::Task<> IncomingInvoiceViewModel::cancelIncomingInvoice(std::string invoiceId, QString note)
{
    QPointer<IncomingInvoiceViewModel> self(this);
    api::IdNoteDtoBuilder body;
    body.setId(invoiceId).setNote(note.toStdString());
    // A failure is shown and thrown on, which skips the closing step: the sheet stays open with
    // the typed note.
    co_await showOnFailure(
        self, m_services.messages,
        accepted(
            withLoading(m_services.api.group<IncomingInvoiceApi>().cancelInvoice(body.build()))));
    if (self)
        co_await closeRefreshAndSay(invoiceId, "incoming_invoice_cancel_success",
                                    api::InvoiceStatuses::Cancelled);
}

QCoro::Task<> IncomingInvoiceViewModel::confirmOrRejectInvoice(std::string invoiceId, bool accepted,
                                                               QString note)
{
    QPointer<IncomingInvoiceViewModel> self(this);
    api::IncomingInvoiceConfirmationDtoBuilder body;
    body.setId(invoiceId).setNote(note.toStdString()).setAccepted(accepted);
    // The function needs its namespace here because the bool parameter accepted hides it.
    co_await showOnFailure(
        self, m_services.messages,
        brantel::accepted(
            withLoading(m_services.api.group<IncomingInvoiceApi>().confirmInvoice(body.build()))));
    if (!self)
        co_return;
    const char *said
        = accepted ? "incoming_invoice_confirm_success" : "incoming_invoice_reject_success";
    const auto status = accepted ? api::InvoiceStatuses::Accepted : api::InvoiceStatuses::Rejected;
    co_await closeRefreshAndSay(invoiceId, said, status);
}

// The header step.

QVariantMap IncomingInvoiceViewModel::header()
{
    QString type;
    if (m_draft.type())
        type = translated(invoiceTypeCode(*m_draft.type()).toUtf8().constData());
    QString currency;
    for (const auto &entry : m_services.definitions.currencies())
        if (m_draft.currencyId() && entry.id() == m_draft.currencyId()) {
            currency = textOf(entry.code()) + QStringLiteral(" - ") + textOf(entry.name());
            break;
        }
    // A draft without a date shows the present moment, which is not written into the draft.
    const QDateTime issued = issueDateValue();
    // The page gets plain values, so -1 stands for a missing currency. showsRate is false as long
    // as no currency is chosen.
    return {
        {"issueDate", formatDateTimeShort(issued)},
        {"type", type},
        {"currency", currency},
        {"rate", m_rateText},
        {"currencyId", int(m_draft.currencyId().value_or(-1))},
        {"showsRate",
         m_draft.currencyId() && *m_draft.currencyId() != m_services.settings.defaultCurrencyId()},
    };
}

// The rows keep the order of the store's list, because selectCurrency takes a row's index straight
// into that list. Skipping or sorting entries here would make a tap choose another currency.
QVariantList IncomingInvoiceViewModel::currencyTexts() const
{
    QVariantList texts;
    for (const auto &entry : m_services.definitions.currencies())
        texts.append(textOf(entry.code()) + QStringLiteral(" - ") + textOf(entry.name()));
    return texts;
}

// Each row carries the type's number as its id, which the page hands back to pickTypeId.
QVariantList IncomingInvoiceViewModel::typeChoices() const
{
    QVariantList choices;
    for (const auto type : m_services.invoices.validTypesForScenario())
        choices.append(QVariantMap {
            {QStringLiteral("id"), int(type)},
            {QStringLiteral("text"), translated(invoiceTypeCode(type).toUtf8().constData())}});
    return choices;
}

void IncomingInvoiceViewModel::pickTypeId(int wire)
{
    // By the type itself, never by its place in a list that may have changed since.
    for (const auto type : m_services.invoices.validTypesForScenario())
        if (int(type) == wire) {
            m_draft.setType(type);
            emit headerChanged();
            return;
        }
}

void IncomingInvoiceViewModel::selectCurrency(int index)
{
    const auto &currencies = m_services.definitions.currencies();
    if (index < 0 || index >= int(currencies.size()))
        return;
    const auto &currency = currencies[size_t(index)];
    m_draft.setCurrencyId(currency.id());
    const auto &company = m_services.companies.currentCompany();
    // The check of currency.id() matters because two empty optionals compare equal: without it, a
    // currency and a company that both lack an id would count as a match and get the rate 1.
    if (company && currency.id() && company->mainCurrencyId() == currency.id()) {
        m_draft.setCurrencyExchangeRate(1.0);
        m_rateText = rateText(1.0);
    } else {
        std::optional<double> selling;
        // The first entry for the currency decides, and its selling rate may itself be missing.
        for (const auto &rate : m_services.definitions.currencyRates())
            if (rate.currencyId() == currency.id()) {
                selling = rate.forexSelling();
                break;
            }
        // Without the day's rate the field stays empty and the step asks for one.
        m_draft.setCurrencyExchangeRate(selling);
        m_rateText = rateText(selling);
    }
    emit headerChanged();
}

// The text is kept just as typed while the draft gets its number, so typing is not reformatted. An
// empty text clears the rate, and for a foreign currency saveIncomingInvoiceDraftStep then refuses
// to send the draft.
void IncomingInvoiceViewModel::setRateText(const QString &text)
{
    m_rateText = text;
    m_draft.setCurrencyExchangeRate(text.isEmpty() ? std::nullopt
                                                   : std::optional<double>(parseAmount(text)));
    // The page's field then follows a picked rate even when it is the one shown before.
    emit headerChanged();
}

void IncomingInvoiceViewModel::pickCurrencyRate(const QVariant &forexSelling)
{
    const std::optional<double> rate = forexSelling.isValid() && !forexSelling.isNull()
        ? std::optional<double>(forexSelling.toDouble())
        : std::nullopt;
    m_draft.setCurrencyExchangeRate(rate);
    m_rateText = rateText(rate);
    emit headerChanged();
}

QVariantList IncomingInvoiceViewModel::currencyRates() const
{
    return m_services.definitions.currencyRateRows();
}

QDateTime IncomingInvoiceViewModel::issueDateValue()
{
    const auto &issued = m_draft.issueDate();
    return issued ? wallClockOf(*issued) : QDateTime::currentDateTime();
}

QDateTime IncomingInvoiceViewModel::earliestIssueDate() const
{
    // The first of January two years back, at midnight: throughout 2031 this gives the first day
    // of 2029.
    return QDateTime(QDate(QDate::currentDate().year() - 2, 1, 1), QTime(0, 0));
}

void IncomingInvoiceViewModel::pickIssueDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    m_draft.setIssueDate(apiDate(date));
    emit headerChanged();
}

void IncomingInvoiceViewModel::appendPickedNote(const QString &note)
{
    // The note field writes the form only: the picked note goes after what is typed there.
    const QString typed = m_form.description();
    // The draft may hold an older text than the field, so the field's text is put in first. An
    // empty field counts as no description at all, and the picked note then does not follow a text
    // the user has deleted.
    m_draft.setDescription(typed.isEmpty() ? std::nullopt : std::optional(typed.toStdString()));
    appendInvoiceNote(api::InvoiceNoteDtoBuilder().setNote(note.toStdString()).build());
}

bool IncomingInvoiceViewModel::hasNote(const QString &note) const
{
    // An empty note is ruled out first, since every text contains the empty string. The match may
    // lie anywhere in the field, also inside a longer note: "Paid" is found in "Paid in cash".
    return !note.isEmpty() && m_form.description().contains(note);
}

// The party step.

bool IncomingInvoiceViewModel::partyLocked() const
{
    return m_services.acts.isSelectedActLocked();
}

void IncomingInvoiceViewModel::searchSupplier(const QString &text)
{
    setBuyerText(QString());
    pickSupplier(text);
}

// Opens the picker only while no supplier is selected, so a tap on the field does not set aside a
// supplier already chosen.
void IncomingInvoiceViewModel::tapSupplierTaxNumber()
{
    if (!m_services.acts.selectedAct())
        searchSupplier(QString());
}

// The supplier is held in three places: the buyer's fields, the act store and the draft. They have
// to be emptied together; if the draft kept its act id, the next save would still send the
// supplier that the page no longer shows.
void IncomingInvoiceViewModel::clearBuyer()
{
    m_buyer.clear();
    setBuyerText(QString());
    m_services.acts.setSelectedAct(std::nullopt);
    m_services.acts.actBuilder() = api::ActCreateDtoBuilder();
    m_draft.setActId(std::nullopt).setActFullAddress(std::nullopt).setActAddressId(std::nullopt);
    emit incomingInvoiceDraftBuilderChanged();
}

QVariantList IncomingInvoiceViewModel::supplierAddressRows() const
{
    const auto &addresses = m_services.acts.actAddresses();
    return addresses ? offeredAddressRows(*addresses) : QVariantList();
}

// The row of the address named in the draft; -1 when the supplier's addresses are not loaded.
int IncomingInvoiceViewModel::supplierAddressIndex()
{
    const auto &addresses = m_services.acts.actAddresses();
    return addresses ? offeredAddressIndex(*addresses, m_draft.actAddressId()) : -1;
}

void IncomingInvoiceViewModel::pickSupplierAddress(int index)
{
    const auto &addresses = m_services.acts.actAddresses();
    // The index counts the rows of offeredAddresses, not those of the act's own address list, so
    // the same selection has to be built again here before it is used.
    const auto rows = addresses ? offeredAddresses(*addresses) : std::vector<api::ActAddressDto>();
    if (partyLocked() || index < 0 || index >= int(rows.size()))
        return;
    m_draft.setActAddressId(rows[size_t(index)].id().value_or(std::string()));
    m_buyer.setReceiverAddressInfo(textOr(rows[size_t(index)].street()));
}

void IncomingInvoiceViewModel::openSupplierAddressForm()
{
    const auto &act = m_services.acts.selectedAct();
    if (!act)
        return;
    runAction(m_services.messages,
              serviceLocator().get<ActAddressViewModel>().openFormForActAddress(
                  act, true, api::AddressTypes::Invoice));
}

void IncomingInvoiceViewModel::typeAddress(const QString &text)
{
    m_buyer.setReceiverAddressInfo(text);
    const auto &addresses = m_services.acts.actAddresses();
    // The typed text becomes the draft's address only when the supplier has no stored address with
    // a street. Otherwise the field alone changes and the draft keeps the address it already
    // names.
    const bool hasAddresses = addresses
        && std::any_of(addresses->begin(), addresses->end(), [](const api::ActAddressDto &address) {
                                  return address.street() && !address.street()->empty();
                              });
    if (!hasAddresses)
        m_draft.setActFullAddress(text.toStdString());
}

// Copies the typed title, tax office and names into the act builder, from which fillDraftActFields
// reads them. It must run before the save, or the draft would go out with the act's loaded names.
// Both methods act only on a locked supplier.
void IncomingInvoiceViewModel::takeTypedParty()
{
    if (!partyLocked())
        return;
    api::ActCreateDtoBuilder &details = m_services.acts.actBuilder();
    details.setTitle(m_buyer.title().toStdString())
        .setTaxOfficeName(m_buyer.taxOffice().toStdString());
    details.actContact()
        .setFirstName(m_buyer.name().toStdString())
        .setLastName(m_buyer.surname().toStdString());
}

// The steps.

void IncomingInvoiceViewModel::leaveHeaderStep(const QJSValue &done, QObject *form)
{
    if (m_headerSaving) {
        // The first tap's save decides where the form goes.
        QJSValue answer = done;
        if (answer.isCallable())
            answer.call({QJSValue(false)});
        return;
    }
    takeTypedParty();
    // Raised before the save is made, because a coroutine runs up to its first wait as soon as it
    // is called. holdingFlag lowers it however the save ends.
    m_headerSaving = true;
    runAction(m_services.messages,
              holdingFlag(this, &IncomingInvoiceViewModel::m_headerSaving,
                          answerStepLeave(withLoading(saveIncomingInvoiceDraftStep(form)), done)));
}

void IncomingInvoiceViewModel::openItemSheetWhenEmpty()
{
    if (m_services.items.invoiceItemList().empty())
        openItemSheet();
}

QCoro::Task<> IncomingInvoiceViewModel::openIncomingInvoiceItemSheet()
{
    QPointer<IncomingInvoiceViewModel> self(this);
    co_await initStore();
    // Checked after the wait and not before: two quick taps can both be waiting in initStore, and
    // the second then finds the sheet of the first.
    if (!self || m_itemSheet)
        co_return;
    m_itemSheet
        = m_services.modals.showSheet(invoicesQmlUrl(InvoicesQml::IncomingInvoiceItemSheet));
}

QCoro::Task<> IncomingInvoiceViewModel::editIncomingInvoiceItem(api::InvoiceItemDto item)
{
    QPointer<IncomingInvoiceViewModel> self(this);
    IncomingInvoiceItemViewModel &items = m_services.items;
    // The edited line is named before the sheet opens. It is what makes addProductOrService change
    // that line instead of adding a new one.
    items.setInvoiceItemUpdateDto(item);
    items.setInvoiceItemBuilder(toInvoiceItemCreateBuilder(item));
    co_await m_services.stocks.getStockPriceDefinitionList(m_draft.actId(), item.stockId());
    if (self)
        co_await openIncomingInvoiceItemSheet();
}

QCoro::Task<> IncomingInvoiceViewModel::saveIncomingInvoiceItem()
{
    QPointer<IncomingInvoiceViewModel> self(this);
    IncomingInvoiceItemViewModel &items = m_services.items;
    if (!items.validateIncomingInvoiceItem())
        co_return;
    const bool stored = co_await items.addProductOrService();
    if (!self)
        co_return;
    // The draft is read back whether or not the line was stored, so that the page shows what the
    // server holds. The sheet closes only after a stored line; otherwise the user keeps what was
    // typed.
    co_await refreshAfterWrite(
        m_services.messages,
        reloadIncomingInvoiceDraft(m_services.invoices.incomingInvoiceDraftId()));
    if (self && stored)
        closeItemSheet();
}

QCoro::Task<> IncomingInvoiceViewModel::deleteIncomingInvoiceItem(std::optional<std::string> itemId)
{
    if (!itemId)
        co_return;
    QPointer<IncomingInvoiceViewModel> self(this);
    // A failed delete is passed on and ends the method, so neither the draft nor the invoice list
    // is read again.
    co_await m_services.items.deleteItem(itemId);
    if (!self)
        co_return;
    co_await refreshAfterWrite(
        m_services.messages,
        reloadIncomingInvoiceDraft(m_services.invoices.incomingInvoiceDraftId()));
    if (!self)
        co_return;
    if (const auto &reload = m_services.invoices.incomingListHooks().getIncomingInvoices)
        runAction(m_services.messages, reload());
}

void IncomingInvoiceViewModel::openItemSheet()
{
    runAction(m_services.messages, openIncomingInvoiceItemSheet());
}

void IncomingInvoiceViewModel::editItem(const QString &itemId)
{
    // The line is handed on as a copy, so a reload that replaces the list during the edit does not
    // touch it. An id that is not in the list does nothing.
    for (const auto &item : m_services.items.invoiceItemList())
        if (item.id() == itemId.toStdString()) {
            runAction(m_services.messages, editIncomingInvoiceItem(item));
            return;
        }
}

void IncomingInvoiceViewModel::saveItem()
{
    // A second tap while the first save runs is dropped; it could otherwise add the same new line
    // twice.
    if (m_itemSaving)
        return;
    m_itemSaving = true;
    runAction(
        m_services.messages,
        holdingFlag(this, &IncomingInvoiceViewModel::m_itemSaving, saveIncomingInvoiceItem()));
}

void IncomingInvoiceViewModel::closeItemSheet()
{
    if (m_itemSheet)
        m_services.modals.close(m_itemSheet);
    m_itemSheet.clear();
    // Closing also prepares the next entry: the fields are emptied, and initItemForm then puts a
    // fresh line with its defaults in place.
    m_services.items.productAndServicesFormModel()->clearFields();
    runAction(m_services.messages, m_services.items.initItemForm());
}

void IncomingInvoiceViewModel::askDeleteItem(const QString &itemId)
{
    if (itemId.isEmpty())
        return;
    QPointer<IncomingInvoiceViewModel> self(this);
    // The dialog is answered later, so it keeps its own copy of the id and checks that the view
    // model still exists.
    m_services.modals.showAreYouSureDialog(
        [self, id = itemId.toStdString()] {
            if (self)
                runOnce(self->m_deletingItem, self->m_services.messages,
                        [self, id] { return self->deleteIncomingInvoiceItem(id); });
        },
        {}, QStringLiteral("are_you_sure_invoice_item_message"));
}

void IncomingInvoiceViewModel::refreshItems()
{
    // No write comes before this read, so it goes without refreshAfterWrite and a failure reaches
    // runAction directly.
    runAction(
        m_services.messages,
        withLoading(reloadIncomingInvoiceDraft(m_services.invoices.incomingInvoiceDraftId())));
}

void IncomingInvoiceViewModel::openPricingSheet()
{
    // Comes before the sheet opens, so that the sheet starts on the discount the line already has.
    m_services.items.startPricing();
    m_services.modals.showSheet(invoicesQmlUrl(InvoicesQml::IncomingInvoiceItemPricingSheet));
}

void IncomingInvoiceViewModel::finishForm()
{
    // m_updateInvoice is asked rather than isUpdateMode, which is also true for a draft created in
    // this form. So edited is true only when a stored invoice was opened.
    m_services.navigator.pushNamedAndRemoveAll(
        QStringLiteral("/invoice-success"),
        QVariantMap {{QStringLiteral("edited"), m_updateInvoice.has_value()}});
}

// The cancel and reject sheets.

void IncomingInvoiceViewModel::showNoteSheet(const QString &invoiceId, bool reject)
{
    if (invoiceId.isEmpty())
        return;
    // The sheet is remembered because closeRefreshAndSay closes it once the request has succeeded.
    m_noteSheet = m_services.modals.showSheet(
        invoicesQmlUrl(InvoicesQml::IncomingInvoiceNoteSheet),
        {{QStringLiteral("invoiceId"), invoiceId}, {QStringLiteral("reject"), reject}});
}

void IncomingInvoiceViewModel::showCancelSheet(const QString &invoiceId)
{
    showNoteSheet(invoiceId, false);
}

void IncomingInvoiceViewModel::showRejectSheet(const QString &invoiceId)
{
    showNoteSheet(invoiceId, true);
}

void IncomingInvoiceViewModel::confirmNote(const QString &invoiceId, const QString &note,
                                           bool reject)
{
    if (invoiceId.isEmpty())
        return;
    QPointer<IncomingInvoiceViewModel> self(this);
    m_services.modals.showAreYouSureDialog([self, id = invoiceId.toStdString(), note, reject] {
        if (!self)
            return;
        // Rejecting uses the confirm request with accepted set to false, while cancelling has a
        // request of its own. Both share the m_answering flag, so one cannot be started while the
        // other is running.
        runOnce(self->m_answering, self->m_services.messages, [self, id, note, reject] {
            return reject ? self->confirmOrRejectInvoice(id, false, note)
                          : self->cancelIncomingInvoice(id, note);
        });
    });
}

void IncomingInvoiceViewModel::confirmCancel(const QString &invoiceId, const QString &note)
{
    confirmNote(invoiceId, note, false);
}

void IncomingInvoiceViewModel::confirmReject(const QString &invoiceId, const QString &note)
{
    confirmNote(invoiceId, note, true);
}

// The provider import dialog.

void IncomingInvoiceViewModel::openProviderImport()
{
    m_services.modals.showSheet(invoicesQmlUrl(InvoicesQml::IncomingInvoiceImportDialog));
}

QVariantMap IncomingInvoiceViewModel::providerImportRange() const
{
    return providerImportRangeOf(QDate::currentDate());
}

QVariantMap IncomingInvoiceViewModel::providerImportRangeOf(QDate today)
{
    const QDate first(today.year(), today.month(), 1);
    const QString format = QStringLiteral("yyyy-MM-dd");
    // The last day is found by going one month on and one day back, which needs no table of month
    // lengths. For a day in February 2028 the range starts at 2028-02-01; a month on is 2028-03-01
    // and a day back is 2028-02-29.
    return {{"start", first.toString(format)},
            {"end", first.addMonths(1).addDays(-1).toString(format)}};
}

void IncomingInvoiceViewModel::applyProviderImport(const QString &start, const QString &end)
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    const QDate from = QDate::fromString(start, format);
    const QDate to = QDate::fromString(end, format);
    // fromString gives an invalid date for empty text as well as for text in another format, so
    // both end in the same message and the sheet stays open.
    if (!from.isValid() || !to.isValid()) {
        m_services.messages.showError(translated("required_fields_error"));
        return;
    }
    // The sheet goes first: the import belongs to the page under it, and ends with that page.
    m_services.modals.closeTop();
    if (const auto &import = m_services.invoices.incomingListHooks().importFromProvider)
        runAction(m_services.messages, import(from, to, m_services.navigator.topPageScope()));
}

QString IncomingInvoiceViewModel::toString() const
{
    // The two builders appear by their type names only, so the values in the draft are not part of
    // this text.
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
