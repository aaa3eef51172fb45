/*
 * Keeps the quick receiver form and its act, contact and address builders in step, and fills them
 * from a tax number check. The user's edits arrive through takeFormEdit, and changes made in code
 * go back to the form through showBuilder. A check first looks for an existing act with the number
 * and offers it; without one it fills the fields from the taxpayer's data. The user can leave,
 * save or correct the number during each request, so a check tests after each one whether it still
 * stands. m_fill remembers which number was checked.
 */
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"

#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/rest/ActQueryApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/ReceiverRules.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>
#include <QScopedValueRollback>

namespace brantel {

using api::InvoiceScenarios;

namespace {

std::optional<std::string> stdText(const std::optional<QString> &text)
{
    return text ? std::optional(text->toStdString()) : std::nullopt;
}

} // namespace

OutgoingInvoiceReceiverFormViewModel::OutgoingInvoiceReceiverFormViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
    const CompanyStore &companies, DefinitionStore &definitions,
    OutgoingInvoiceReceiverViewModel &receiver, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_receiver(receiver)
    , m_fields(QStringLiteral("receiver_create"))
{
    using F = forms::ActForm;
    // The tax number has two connections, and Qt runs direct ones in the order they were made:
    // this one writes the act first, so listeners to the changed signal below find the new number
    // there. Name and surname have their own connections because takeFormEdit must know which was
    // edited.
    for (auto edited : {&F::typeChanged, &F::vknTcknChanged, &F::titleChanged,
                        &F::taxOfficeNameChanged, &F::mainCurrencyIdChanged, &F::scenarioChanged})
        connect(&m_form, edited, this, [this] { takeFormEdit(Edited::Other); });
    connect(&m_form, &F::nameChanged, this, [this] { takeFormEdit(Edited::Name); });
    connect(&m_form, &F::surnameChanged, this, [this] { takeFormEdit(Edited::Surname); });
    // The tax number's length says which identity fields show.
    connect(&m_form, &F::vknTcknChanged, this, &OutgoingInvoiceReceiverFormViewModel::changed);
    // What was typed for the last company's receiver is not the next one's.
    connect(&companies, &CompanyStore::companyLeft, this,
            &OutgoingInvoiceReceiverFormViewModel::newBuilders);
}

void OutgoingInvoiceReceiverFormViewModel::setIsEnabled(bool enabled)
{
    if (enabled == m_isEnabled)
        return;
    m_isEnabled = enabled;
    emit isEnabledChanged();
}

// Loads the builders into the form. The form's name fields show the contact's first and last name,
// so the act borrows those for the load and gets its own names back afterwards.
void OutgoingInvoiceReceiverFormViewModel::showBuilder()
{
    const std::optional<std::string> name = m_act.name();
    const std::optional<std::string> surname = m_act.surname();
    m_act.setName(m_contact.firstName()).setSurname(m_contact.lastName());
    {
        // Loading fires the form's change signals, and takeFormEdit ignores them while this is
        // set. The rollback resets it even if the load throws.
        const QScopedValueRollback showing(m_showingBuilder, true);
        m_form.load(m_act);
    }
    m_act.setName(name).setSurname(surname);
    emit changed();
}

void OutgoingInvoiceReceiverFormViewModel::takeFormEdit(Edited edited)
{
    if (m_showingBuilder)
        return;
    const std::optional<std::string> name = m_act.name();
    const std::optional<std::string> surname = m_act.surname();
    // Copies all the form's fields, including names that are really the contact's; that is why the
    // act's own names were saved above and are put back below.
    m_form.writeTo(m_act);
    // With an 11-character number an edited name goes to the contact and the act; with any other
    // length it goes to the contact alone. Typing "Ada" as the name for an 11-character number
    // sets both, while the act's surname is put back.
    const bool person = textOr(m_act.vknTckn()).size() == 11;
    if (edited == Edited::Name)
        m_contact.setFirstName(m_act.name());
    if (edited == Edited::Surname)
        m_contact.setLastName(m_act.surname());
    if (edited != Edited::Name || !person)
        m_act.setName(name);
    if (edited != Edited::Surname || !person)
        m_act.setSurname(surname);
}

// Returns the form to its starting state. It runs at each opening and whenever the company is
// left.
void OutgoingInvoiceReceiverFormViewModel::newBuilders()
{
    // Were the id kept, saving the next receiver would only send an address to the previous act.
    m_createdActId.reset();
    m_fill.forget();
    m_page.reset();
    m_act = api::ActCreateDtoBuilder();
    m_act.setType(api::ActTypes::CustomerAndSupplier);
    m_address = api::AddressBaseDtoBuilder();
    m_contact = api::ContactInfoBaseDtoBuilder();
    m_countryText.clear();
    showBuilder();
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::init()
{
    // The loads are collected and awaited together under one loading state. Country 1 is also the
    // default that setRequiredFields sets, so its cities are ready when the form opens.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_definitions.getCurrencies());
    loads.push_back(m_definitions.getCountries());
    loads.push_back(m_definitions.getCountryDetail(1));
    co_await withLoading(awaitAll(std::move(loads)));
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::setRequiredFields(QString searchText)
{
    // The defaults are in place before the number is looked up, so an empty search text or a check
    // that finds nothing still leaves a form with company, country and currency.
    m_act.setCompanyId(m_companies.currentCompanyId()).setCountryId(1).setMainCurrencyId(949);
    m_address.setCountryId(1);
    showBuilder();
    if (searchText.isEmpty())
        co_return;
    const std::optional<std::string> number = searchText.toStdString();
    co_await fetchAndSetAct(number);
}

QCoro::Task<>
OutgoingInvoiceReceiverFormViewModel::fetchAndSetAct(std::optional<std::string> taxNumber)
{
    // Nine characters are ignored here and ten go on to the check.
    if (!taxNumber || taxNumber->size() < 10)
        co_return;
    // The field left as the save is pressed: the act the save makes is no act to offer.
    if (m_saving || m_createdActId)
        co_return;
    // The form's own page, never the one under it: a form left asks nothing more.
    if (m_page && !m_page->isOpen())
        co_return;
    // With no page of its own the form falls back on the current one. onPage then records whether
    // there was a page at all, since without one "not open" would end every check.
    const ActionPage page = m_page.value_or(ActionPage(m_navigator));
    const std::uint64_t saves = m_saves;
    const bool onPage = page.scope() != nullptr;
    // Named locals: a temporary inside an awaited expression is not safe with this compiler.
    const std::string number = *taxNumber;
    // Holds a plain `this`, so it may be called only after the guard has shown that the view model
    // still exists; checkNumber keeps that order.
    std::function<bool()> ended
        = [this, saves, page, onPage] { return checkEnded(saves, page, onPage); };
    co_await checkNumber(number, page, std::move(ended));
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::checkNumber(std::string number, ActionPage page,
                                                                std::function<bool()> ended)
{
    // The number goes into both builders before anything is asked, as the check later compares the
    // act's number with the one it asked about.
    m_contact.setVknTckn(number);
    m_act.setVknTckn(number);
    // What a fill of another number put in goes; what the user typed stays.
    LookupValues values = lookupValues();
    const LookupFill::Check check = m_fill.begin(number, values);
    showLookupValues(values);
    // A different number unlocks the fields that an earlier result may have locked; checking the
    // same number again leaves them as they are.
    if (!check.sameNumber)
        setIsEnabled(true);
    showBuilder();
    // Lives across both requests and ends with the coroutine, whichever return is taken.
    const LookupFill::Running running(m_fill, check, this);
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    const std::optional<std::string> asked = number;
    // A number corrected since is the next check's to fill.
    const auto stands = [this, ended, asked] { return !ended() && m_act.vknTckn() == asked; };
    const auto existing = co_await checkIfVknTcknExists(asked);
    if (!self || !stands())
        co_return;
    // An existing act ends the check here: the taxpayer is not asked, and the dialog's answer
    // decides what follows.
    if (existing) {
        offerExistingAct(check, *existing, page);
        co_return;
    }
    const QObject *const scope = page.scope();
    co_await m_receiver.getTaxPayer(asked, scope);
    if (!self || !stands())
        co_return;
    // Filled first, because the fill chooses the scenario that applyScenarioFlags then reads.
    fillFromTaxPayer(check);
    applyScenarioFlags();
    emit changed();
}

void OutgoingInvoiceReceiverFormViewModel::offerExistingAct(const LookupFill::Check &check,
                                                            const api::ActDto &existing,
                                                            const ActionPage &page)
{
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("quick_act_already_exists");
    options.contentKey = translateWith(QStringLiteral("quick_act_already_exists_message"),
                                       {{"ACT", textOr(existing.legalName())}});
    options.okKey = QStringLiteral("yes");
    options.cancelKey = QStringLiteral("no");
    // The dialog is answered long after this method has returned, so the check and the page are
    // held as copies and the view model through a guard.
    options.callback = [self, check, page](bool confirmed) {
        if (!self)
            return;
        if (confirmed)
            runAction(self->m_messages, self->takeExistingAct(check.number, page));
        else
            runAction(self->m_messages, self->startOver(check));
    };
    // Kept together with its number so that leaveTaxNumber does not ask again while the dialog is
    // open.
    m_offer = m_modals.showConfirmDialog(std::move(options), false);
    m_offeredNumber = check.number;
}

// Tells whether the save may go on. An act already created, a short number or one already checked
// needs no request. After a request, the result is true only if the check completed for the number
// that is still on the form.
QCoro::Task<bool> OutgoingInvoiceReceiverFormViewModel::checkedForSave(ActionPage page)
{
    if (m_createdActId)
        co_return true;
    const std::optional<std::string> number = m_act.vknTckn();
    // A short number is the form's rules' to refuse.
    if (!number || number->size() < 10 || number == m_fill.checkedNumber())
        co_return true;
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    const bool onPage = page.scope() != nullptr;
    const std::string checked = *number;
    // checkEnded cannot serve here: m_saving is set for the whole save, so it would end this check
    // at once. Only leaving the page ends it.
    std::function<bool()> ended = [page, onPage] { return onPage && !page.isOpen(); };
    co_await checkNumber(checked, page, std::move(ended));
    if (!self)
        co_return false;
    const bool stands = m_fill.checkedNumber() == checked && m_act.vknTckn() == checked;
    co_return stands;
}

bool OutgoingInvoiceReceiverFormViewModel::requiredFieldsFilled()
{
    // Both rules run, so that every missing field shows.
    const bool fieldsFilled = m_fields.validate();
    const bool actValid = m_form.validate();
    if (fieldsFilled && actValid)
        return true;
    m_messages.showInfo(KitLocale::translate(QStringLiteral("required_fields_error")));
    return false;
}

bool OutgoingInvoiceReceiverFormViewModel::checkEnded(std::uint64_t saves, const ActionPage &page,
                                                      bool onPage) const
{
    // One reason is enough to end a check: a save pressed since it began, a save still running, an
    // act already created, or the page left.
    return saves != m_saves || m_saving || m_createdActId || (onPage && !page.isOpen());
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::takeExistingAct(std::string taxNumber,
                                                                    ActionPage checkPage)
{
    // Copied before the request, because m_page may be reset or replaced meanwhile. After the wait
    // only this copy is used, no member.
    const ActionPage form = m_page.value_or(checkPage);
    m_receiver.setSearchText(QString::fromStdString(taxNumber));
    co_await m_receiver.getActQueryBalanceList();
    form.leave();
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::startOver(LookupFill::Check check)
{
    // The user goes on without that act and types it: nothing she typed is cleared, and the
    // number counts as checked at once, so that leaving its field asks nothing again.
    setIsEnabled(true);
    if (m_act.vknTckn() == check.number) {
        LookupValues values = lookupValues();
        // An empty result puts nothing into the fields but still records the number as checked. If
        // the number was changed while the dialog was open, this is skipped.
        m_fill.fill(check, values, {});
        emit changed();
    }
    co_await init();
}

QCoro::Task<std::optional<api::ActDto>>
OutgoingInvoiceReceiverFormViewModel::checkIfVknTcknExists(std::optional<std::string> number)
{
    if (!number)
        co_return std::nullopt;
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    MessageStore &messages = m_messages;
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    const auto answer = co_await showOnFailure(
        self, messages,
        withLoading(m_api.group<ActQueryApi>().getActs(std::nullopt, number, companyId)));
    // An answer without data or items counts as no act found, and the check goes on to the
    // taxpayer.
    if (!answer.data || !answer.data->items())
        co_return std::nullopt;
    for (const auto &act : *answer.data->items()) {
        // Only an exact match of the number counts, and the first match decides: if it is locked,
        // from abroad or has no id, the result is none and later acts are not looked at. A flag
        // that is absent counts as not set.
        if (act.vknTckn() != number)
            continue;
        if (act.id() && act.isLocked() != true && act.isAbroadCustomer() != true)
            co_return act;
        co_return std::nullopt;
    }
    co_return std::nullopt;
}

void OutgoingInvoiceReceiverFormViewModel::fillFromTaxPayer(const LookupFill::Check &check)
{
    const OutgoingInvoiceReceiverViewModel &receiver = m_receiver;
    LookupValues found;
    if (receiver.isEitherGibUserOrTaxPayer()) {
        // A 10-character number takes a title, an 11-character one a name and surname. Other
        // lengths take neither, yet the fields are locked all the same.
        if (check.number.size() == 10) {
            found.title = stdText(receiver.taxPayerOrGibTitle());
        } else if (check.number.size() == 11) {
            found.name = stdText(receiver.taxPayerOrGibName());
            found.surname = stdText(receiver.taxPayerOrGibSurname());
        }
        setIsEnabled(false);
    } else {
        setIsEnabled(true);
    }
    // Read apart from the test above, so it depends only on whether there is a taxpayer record.
    found.taxOffice = receiver.taxPayer() ? receiver.taxPayer()->taxOfficeName() : std::nullopt;
    if (const auto address = receiver.taxPayerAddress()) {
        found.street = receiver.taxPayerAddressString().toStdString();
        found.district = address->district();
        const auto country = receiver.taxPayerAddressCountry();
        const auto countryId = country ? country->id() : std::nullopt;
        // The country goes straight into both builders; the other values wait in `found` and pass
        // through m_fill.
        m_act.setCountryId(countryId);
        m_address.setCountryId(countryId);
        const auto city = receiver.taxPayerAddressCity();
        found.cityId = city ? city->id() : std::nullopt;
    }
    // What was typed stays; only what the registry found goes in.
    LookupValues values = lookupValues();
    // The form's current values are read just before the fill, so it can tell typed values from
    // those it may set.
    m_fill.fill(check, values, found);
    showLookupValues(values);
    setScenarioFromDefinitions();
    showBuilder();
}

LookupValues OutgoingInvoiceReceiverFormViewModel::lookupValues()
{
    return quickFormLookupValues(m_act, m_contact, m_address);
}

void OutgoingInvoiceReceiverFormViewModel::showLookupValues(const LookupValues &values)
{
    showQuickFormLookupValues(values, m_act, m_contact, m_address);
}

void OutgoingInvoiceReceiverFormViewModel::setScenarioFromDefinitions()
{
    const auto &offered = m_definitions.invoiceScenarios();
    if (offered.empty())
        return;
    // The abroad number narrows the offered scenarios to Ihracat alone, so the picker has just
    // that row. Other numbers take the first scenario offered, which exists because an empty list
    // has already returned.
    if (m_act.vknTckn() == abroadCustomerTaxNumber) {
        m_definitions.setInvoiceScenarios({InvoiceScenarios::Ihracat});
        m_act.setScenario(InvoiceScenarios::Ihracat);
    } else {
        m_act.setScenario(offered.front());
    }
    showBuilder();
}

void OutgoingInvoiceReceiverFormViewModel::setAbroadCustomer()
{
    // Replaces the number on the act with the shared abroad one. The two flags exclude each other,
    // so setting one clears the other here and in setCommunityCompany.
    m_act.setIsAbroadCustomer(true).setIsCommunityCompany(false).setVknTckn(
        std::string(abroadCustomerTaxNumber));
    showBuilder();
    setIsEnabled(true);
}

void OutgoingInvoiceReceiverFormViewModel::setCommunityCompany()
{
    // Unlike the abroad case, the tax number stays and the fields are locked.
    m_act.setIsCommunityCompany(true).setIsAbroadCustomer(false);
    showBuilder();
    setIsEnabled(false);
}

void OutgoingInvoiceReceiverFormViewModel::applyScenarioFlags()
{
    const auto scenario = m_act.scenario();
    if (scenario == InvoiceScenarios::Ihracat) {
        setAbroadCustomer();
    } else if (scenario == InvoiceScenarios::Kamu) {
        setCommunityCompany();
    } else {
        m_act.setIsAbroadCustomer(false).setIsCommunityCompany(false);
        showBuilder();
        // A receiver that the lookup found keeps its fields locked, as fillFromTaxPayer left them;
        // only one it did not find is unlocked.
        if (!m_receiver.isEitherGibUserOrTaxPayer())
            setIsEnabled(true);
    }
}

void OutgoingInvoiceReceiverFormViewModel::clearReceiverFields()
{
    // Clears what describes one receiver, in all three builders. Company, type, country, currency
    // and scenario stay, and the tax number is left to the caller.
    m_act.setTitle(std::nullopt)
        .setName(std::nullopt)
        .setSurname(std::nullopt)
        .setTaxOfficeName(std::nullopt)
        .setCityId(std::nullopt);
    m_contact.setTitle(std::nullopt).setFirstName(std::nullopt).setLastName(std::nullopt);
    m_address.setStreet(std::nullopt).setDistrictOther(std::nullopt).setCityId(std::nullopt);
    showBuilder();
    setIsEnabled(true);
}

QString OutgoingInvoiceReceiverFormViewModel::toString() const
{
    return storeTextForm({{"isEnabled", textFormOf(m_isEnabled)}});
}

} // namespace brantel
