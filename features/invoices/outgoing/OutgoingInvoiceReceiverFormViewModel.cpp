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
{
    using F = forms::ActForm;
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

void OutgoingInvoiceReceiverFormViewModel::showBuilder()
{
    const std::optional<std::string> name = m_act.name();
    const std::optional<std::string> surname = m_act.surname();
    m_act.setName(m_contact.firstName()).setSurname(m_contact.lastName());
    {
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
    m_form.writeTo(m_act);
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

void OutgoingInvoiceReceiverFormViewModel::newBuilders()
{
    m_createdActId.reset();
    m_checkedNumber.reset();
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
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_definitions.getCurrencies());
    loads.push_back(m_definitions.getCountries());
    loads.push_back(m_definitions.getCountryDetail(1));
    co_await withLoading(awaitAll(std::move(loads)));
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::setRequiredFields(QString searchText)
{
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
    if (!taxNumber || taxNumber->size() < 10)
        co_return;
    // The field left as the save is pressed: the act the save makes is no act to offer.
    if (m_saving || m_createdActId)
        co_return;
    const std::uint64_t saves = m_saves;
    const ActionPage page(m_navigator);
    const bool onPage = page.scope() != nullptr;
    // Named locals: a temporary inside an awaited expression is not safe with this compiler.
    const std::string number = *taxNumber;
    std::function<bool()> ended
        = [this, saves, page, onPage] { return checkEnded(saves, page, onPage); };
    co_await checkNumber(number, page, std::move(ended));
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::checkNumber(std::string number, ActionPage page,
                                                                std::function<bool()> ended)
{
    m_checkedNumber.reset();
    clearReceiverFields();
    m_contact.setVknTckn(number);
    m_act.setVknTckn(number);
    showBuilder();
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    const std::optional<std::string> asked = number;
    const auto existing = co_await checkIfVknTcknExists(asked);
    if (!self || ended())
        co_return;
    if (existing) {
        offerExistingAct(number, *existing, page);
        co_return;
    }
    const QObject *const scope = page.scope();
    co_await m_receiver.getTaxPayer(asked, scope);
    if (!self || ended())
        co_return;
    fillFromTaxPayer(number);
    applyScenarioFlags();
    m_checkedNumber = number;
    emit changed();
}

void OutgoingInvoiceReceiverFormViewModel::offerExistingAct(const std::string &number,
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
    options.callback = [self, number, page](bool confirmed) {
        if (!self)
            return;
        if (confirmed)
            runAction(self->m_messages, self->takeExistingAct(number, page));
        else
            runAction(self->m_messages, self->startOver(number));
    };
    m_modals.showConfirmDialog(std::move(options), false);
}

QCoro::Task<bool> OutgoingInvoiceReceiverFormViewModel::checkedForSave(ActionPage page)
{
    if (m_createdActId)
        co_return true;
    const std::optional<std::string> number = m_act.vknTckn();
    // The abroad number names no one to look up; a short one is the form's rules' to refuse.
    if (!number || number->size() < 10 || *number == std::string(abroadCustomerTaxNumber)
        || number == m_checkedNumber)
        co_return true;
    const bool onPage = page.scope() != nullptr;
    const std::string checked = *number;
    std::function<bool()> ended = [page, onPage] { return onPage && !page.isOpen(); };
    co_await checkNumber(checked, page, std::move(ended));
    co_return false;
}

bool OutgoingInvoiceReceiverFormViewModel::checkEnded(std::uint64_t saves, const ActionPage &page,
                                                      bool onPage) const
{
    return saves != m_saves || m_saving || m_createdActId || (onPage && !page.isOpen());
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::takeExistingAct(std::string taxNumber,
                                                                    ActionPage checkPage)
{
    const ActionPage form = m_page.value_or(checkPage);
    m_receiver.setSearchText(QString::fromStdString(taxNumber));
    co_await m_receiver.getActQueryBalanceList();
    form.leave();
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::startOver(std::string taxNumber)
{
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    co_await init();
    if (!self)
        co_return;
    clearReceiverFields();
    // The user has been told of the act under the number and goes on without it.
    if (m_act.vknTckn() == taxNumber) {
        m_checkedNumber = taxNumber;
        emit changed();
    }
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
    if (!answer.data || !answer.data->items())
        co_return std::nullopt;
    for (const auto &act : *answer.data->items()) {
        if (act.vknTckn() != number)
            continue;
        if (act.id() && act.isLocked() != true && act.isAbroadCustomer() != true)
            co_return act;
        co_return std::nullopt;
    }
    co_return std::nullopt;
}

void OutgoingInvoiceReceiverFormViewModel::fillFromTaxPayer(const std::string &taxNumber)
{
    const OutgoingInvoiceReceiverViewModel &receiver = m_receiver;
    if (receiver.isEitherGibUserOrTaxPayer()) {
        if (taxNumber.size() == 10) {
            const auto title = receiver.taxPayerOrGibTitle();
            m_act.setTitle(stdText(title));
        } else if (taxNumber.size() == 11) {
            const auto name = receiver.taxPayerOrGibName();
            const auto surname = receiver.taxPayerOrGibSurname();
            m_act.setName(stdText(name)).setSurname(stdText(surname));
            m_contact.setFirstName(stdText(name)).setLastName(stdText(surname));
        }
        if (receiver.taxPayer()) {
            m_act.setTaxOfficeName(receiver.taxPayer()->taxOfficeName());
        }
        setIsEnabled(false);
    } else {
        setIsEnabled(true);
    }
    setScenarioFromDefinitions();
    fillAddressFromTaxPayer();
    showBuilder();
}

void OutgoingInvoiceReceiverFormViewModel::fillAddressFromTaxPayer()
{
    const OutgoingInvoiceReceiverViewModel &receiver = m_receiver;
    const auto office = receiver.taxPayer() ? receiver.taxPayer()->taxOfficeName() : std::nullopt;
    m_act.setTaxOfficeName(office);
    const auto address = receiver.taxPayerAddress();
    if (!address) {
        m_address.setStreet(std::nullopt).setDistrictOther(std::nullopt);
        showBuilder();
        return;
    }
    const QString street = receiver.taxPayerAddressString();
    m_address.setStreet(street.toStdString());
    m_address.setDistrictOther(address->district());
    const auto country = receiver.taxPayerAddressCountry();
    const auto countryId = country ? country->id() : std::nullopt;
    m_act.setCountryId(countryId);
    m_address.setCountryId(countryId);
    const auto city = receiver.taxPayerAddressCity();
    const auto cityId = city ? city->id() : std::nullopt;
    m_act.setCityId(cityId);
    m_address.setCityId(cityId);
    showBuilder();
}

void OutgoingInvoiceReceiverFormViewModel::setScenarioFromDefinitions()
{
    const auto &offered = m_definitions.invoiceScenarios();
    if (offered.empty())
        return;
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
    m_act.setIsAbroadCustomer(true).setIsCommunityCompany(false).setVknTckn(
        std::string(abroadCustomerTaxNumber));
    showBuilder();
    setIsEnabled(true);
}

void OutgoingInvoiceReceiverFormViewModel::setCommunityCompany()
{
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
        if (!m_receiver.isEitherGibUserOrTaxPayer())
            setIsEnabled(true);
    }
}

void OutgoingInvoiceReceiverFormViewModel::clearReceiverFields()
{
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
