// The quick act form's side of QuickActViewModel: its defaults, the tax-number check, the
// scenario rules, the country and city picks, and the save with its delivery address.
#include "api/records/act/ActAddressCreateDto.h"
#include "api/records/act/AddressConversions.h"
#include "api/records/framework/AddressTypes.h"
#include "api/records/framework/IdNameModel.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/result/ApiResultOfIdNameModel.h"
#include "api/rest/ActAddressApi.h"
#include "api/rest/ActApi.h"
#include "features/acts/ActStore.h"
#include "features/acts/ActViewModel.h"
#include "features/acts/LookupFill.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/TransportError.h"
#include "net/UsableId.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/TranslatedMessages.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QVariantMap>

namespace brantel {

namespace {

const QString quickActFormRoute = QStringLiteral("/quick-act-form");

std::optional<std::string> quickActStdText(const std::optional<QString> &text)
{
    return text ? std::optional<std::string>(text->toStdString()) : std::nullopt;
}

QVariant shown(const std::optional<std::string> &text)
{
    return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

QString quickActScenarioText(std::optional<api::InvoiceScenarios> scenario)
{
    return scenario ? KitLocale::translate(ActViewModel::scenarioKey(qint64(*scenario)))
                    : QString();
}

} // namespace

void QuickActViewModel::showBuilder()
{
    const std::optional<std::string> name = m_actBuilder.name();
    const std::optional<std::string> surname = m_actBuilder.surname();
    m_actBuilder.setName(m_contactBuilder.firstName()).setSurname(m_contactBuilder.lastName());
    {
        const QScopedValueRollback showing(m_showingBuilder, true);
        m_form.load(m_actBuilder);
    }
    m_actBuilder.setName(name).setSurname(surname);
    emit formChanged();
}

void QuickActViewModel::takeFormEdit(Edited edited)
{
    if (m_showingBuilder)
        return;
    const std::optional<std::string> name = m_actBuilder.name();
    const std::optional<std::string> surname = m_actBuilder.surname();
    m_form.writeTo(m_actBuilder);
    // The act carries a person's names only for an 11-digit number; the contact always.
    const bool person = taxNumberLength() == 11;
    if (edited == Edited::Name)
        m_contactBuilder.setFirstName(m_actBuilder.name());
    if (edited == Edited::Surname)
        m_contactBuilder.setLastName(m_actBuilder.surname());
    if (edited != Edited::Name || !person)
        m_actBuilder.setName(name);
    if (edited != Edited::Surname || !person)
        m_actBuilder.setSurname(surname);
}

QCoro::Task<> QuickActViewModel::loadFormDefinitions()
{
    auto currencies = m_definitions.getCurrencies();
    auto countries = m_definitions.getCountries();
    auto cities = m_definitions.getCountryDetail(1);
    co_await std::move(currencies);
    co_await std::move(countries);
    co_await std::move(cities);
}

QCoro::Task<> QuickActViewModel::openForm(std::optional<api::ActTypes> type)
{
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    m_actBuilder = api::ActCreateDtoBuilder();
    m_addressBuilder = api::AddressBaseDtoBuilder();
    m_contactBuilder = api::ContactInfoBaseDtoBuilder();
    m_actBuilder.setType(type.value_or(api::ActTypes::CustomerAndSupplier));
    m_editable = false;
    m_savedNumber = std::nullopt;
    m_fill.forget();
    QPointer<QuickActViewModel> self(this);
    // The form opens over the page it was asked from, not over one opened meanwhile.
    const ActionPage page(m_navigator);
    co_await loadFormDefinitions();
    if (!self || !page.isOnTop())
        co_return;
    m_actBuilder.setCompanyId(m_companies.currentCompanyId())
        .setCountryId(1)
        .setMainCurrencyId(m_settings.defaultCurrencyId());
    m_addressBuilder.setCountryId(1);
    showBuilder();
    m_navigator.pushNamed(quickActFormRoute);
}

QString QuickActViewModel::districtOther()
{
    return shown(m_addressBuilder.districtOther()).toString();
}

void QuickActViewModel::setDistrictOther(const QString &text)
{
    if (m_showingBuilder)
        return;
    m_addressBuilder.setDistrictOther(text.toStdString());
}

QString QuickActViewModel::street()
{
    return shown(m_addressBuilder.street()).toString();
}

void QuickActViewModel::setStreet(const QString &text)
{
    if (m_showingBuilder)
        return;
    m_addressBuilder.setStreet(text.toStdString());
}

QString QuickActViewModel::email()
{
    return shown(m_contactBuilder.email()).toString();
}

void QuickActViewModel::setEmail(const QString &text)
{
    if (m_showingBuilder)
        return;
    m_contactBuilder.setEmail(text.toStdString());
}

QString QuickActViewModel::mainCellPhone()
{
    return shown(m_contactBuilder.mainCellPhone()).toString();
}

void QuickActViewModel::setMainCellPhone(const QString &text)
{
    if (m_showingBuilder)
        return;
    m_contactBuilder.setMainCellPhone(text.toStdString()).setCellPhone(text.toStdString());
}

QVariant QuickActViewModel::countryId()
{
    return m_actBuilder.countryId() ? QVariant(qint64(*m_actBuilder.countryId())) : QVariant();
}

QVariant QuickActViewModel::cityId()
{
    return m_actBuilder.cityId() ? QVariant(qint64(*m_actBuilder.cityId())) : QVariant();
}

int QuickActViewModel::taxNumberLength()
{
    return m_actBuilder.vknTckn() ? int(QString::fromStdString(*m_actBuilder.vknTckn()).size()) : 0;
}

bool QuickActViewModel::isAbroad()
{
    return m_actBuilder.isAbroadCustomer().value_or(false);
}

QVariantList QuickActViewModel::currencies() const
{
    return currencyItems(m_definitions);
}

QVariantList QuickActViewModel::countries() const
{
    QVariantList items;
    for (const auto &country : m_definitions.countries())
        items.append(QVariantMap {{"id", optionalId(country.id())},
                                  {"name", textOr(country.name())},
                                  {"nativeName", textOr(country.nativeName())}});
    return items;
}

QVariantList QuickActViewModel::cities() const
{
    QVariantList items;
    for (const auto &city : m_definitions.cities())
        items.append(QVariantMap {{"id", optionalId(city.id())}, {"name", textOr(city.name())}});
    return items;
}

QVariantList QuickActViewModel::scenarios() const
{
    QVariantList items;
    for (api::InvoiceScenarios scenario : m_definitions.invoiceScenarios())
        items.append(
            QVariantMap {{"value", qint64(scenario)}, {"text", quickActScenarioText(scenario)}});
    return items;
}

void QuickActViewModel::clearTaxPayerData()
{
    m_actBuilder.setTitle(std::nullopt)
        .setName(std::nullopt)
        .setSurname(std::nullopt)
        .setTaxOfficeName(std::nullopt)
        .setCityId(std::nullopt);
    m_contactBuilder.setTitle(std::nullopt).setFirstName(std::nullopt).setLastName(std::nullopt);
    m_addressBuilder.setStreet(std::nullopt).setDistrictOther(std::nullopt).setCityId(std::nullopt);
    m_editable = true;
    showBuilder();
}

void QuickActViewModel::checkTaxNumber(const QString &number)
{
    runAction(m_messages, quickActDuplicateCheck(number));
}

void QuickActViewModel::leaveTaxNumber()
{
    // A number checked or being checked is not looked up again: what the user typed since its
    // check stays.
    if (!m_fill.answers(m_actBuilder.vknTckn()))
        checkTypedTaxNumber();
}

void QuickActViewModel::checkTypedTaxNumber()
{
    runAction(m_messages,
              quickActDuplicateCheck(
                  shown(m_actBuilder.vknTckn()).isValid()
                      ? std::optional<QString>(QString::fromStdString(*m_actBuilder.vknTckn()))
                      : std::nullopt));
}

void QuickActViewModel::clearTaxNumber()
{
    m_actBuilder.setVknTckn(std::nullopt);
    m_contactBuilder.setVknTckn(std::nullopt);
    m_fill.forget();
    clearTaxPayerData();
}

LookupValues QuickActViewModel::lookupValues()
{
    return quickFormLookupValues(m_actBuilder, m_contactBuilder, m_addressBuilder);
}

void QuickActViewModel::showLookupValues(const LookupValues &values)
{
    showQuickFormLookupValues(values, m_actBuilder, m_contactBuilder, m_addressBuilder);
}

QCoro::Task<> QuickActViewModel::quickActDuplicateCheck(std::optional<QString> number)
{
    if (!number || number->size() < 10)
        co_return;
    const std::optional<std::string> taxNumber = number->toStdString();
    // The check is for the number the form holds: its answer fills the form only while it does.
    m_actBuilder.setVknTckn(taxNumber);
    m_contactBuilder.setVknTckn(taxNumber);
    // What a fill of another number put in goes; what the user typed stays.
    LookupValues values = lookupValues();
    const LookupFill::Check check = m_fill.begin(*taxNumber, values);
    showLookupValues(values);
    m_editable = true;
    showBuilder();
    const LookupFill::Running running(m_fill, check, this);
    QPointer<QuickActViewModel> self(this);
    const FormSaveGate::Opening opening = m_saving.opening();
    const std::optional<api::ActDto> existing
        = co_await m_acts.findActByTaxNumber(taxNumber, std::nullopt);
    if (!self || !checkStands(opening, taxNumber))
        co_return;
    if (existing) {
        offerExistingAct(*existing, check);
        co_return;
    }
    const bool latest = co_await m_acts.getTaxPayer(taxNumber);
    if (self && latest && checkStands(opening, taxNumber))
        fillFromTaxPayer(check);
}

void QuickActViewModel::offerExistingAct(const api::ActDto &existing, LookupFill::Check check)
{
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("quick_act_already_exists");
    options.contentKey = translateWith(QStringLiteral("quick_act_already_exists_message"),
                                       {{"ACT", textOr(existing.legalName())}});
    options.cancelKey = QStringLiteral("no");
    options.okKey = QStringLiteral("yes");
    QPointer<QuickActViewModel> self(this);
    options.callback = [self, check](bool confirmed) {
        if (!self)
            return;
        if (confirmed) {
            runAction(self->m_messages,
                      self->adoptExistingAct(QString::fromStdString(check.number)));
            return;
        }
        runAction(self->m_messages, self->loadFormDefinitions());
        // The user goes on without that act: the number counts as checked, and nothing the
        // user typed is cleared.
        if (self->m_actBuilder.vknTckn() == check.number) {
            LookupValues values = self->lookupValues();
            self->m_fill.fill(check, values, {});
        }
        self->m_editable = true;
        self->showBuilder();
    };
    m_modals.showConfirmDialog(std::move(options), false);
}

bool QuickActViewModel::checkStands(const FormSaveGate::Opening &opening,
                                    const std::optional<std::string> &checked)
{
    // Another form, or a number changed since, is the next check's to fill.
    return opening.isCurrent() && m_actBuilder.vknTckn() == checked;
}

QCoro::Task<> QuickActViewModel::adoptExistingAct(QString number)
{
    m_savedAct = number;
    setSearchText(number);
    QPointer<QuickActViewModel> self(this);
    co_await getActQueryBalanceList(number, false, std::nullopt);
    if (self)
        m_modals.backStep();
}

void QuickActViewModel::fillFromTaxPayer(const LookupFill::Check &check)
{
    LookupValues found;
    if (m_acts.isEitherGibUserOrTaxPayer()) {
        const auto size = QString::fromStdString(check.number).size();
        if (size == 10) {
            found.title = quickActStdText(m_acts.taxPayerOrGibTitle());
        } else if (size == 11) {
            found.name = quickActStdText(m_acts.taxPayerOrGibName());
            found.surname = quickActStdText(m_acts.taxPayerOrGibSurname());
        }
        m_editable = false;
    } else {
        m_editable = true;
    }
    const auto &offered = m_definitions.invoiceScenarios();
    if (!offered.empty())
        m_actBuilder.setScenario(offered.front());
    const auto &payer = m_acts.taxPayer();
    found.taxOffice = payer ? payer->taxOfficeName() : std::nullopt;
    if (m_acts.taxPayerAddress()) {
        const std::optional<std::int64_t> countryId = takeRegistryAddress(m_acts, found);
        m_actBuilder.setCountryId(countryId);
        m_addressBuilder.setCountryId(countryId);
    }
    // What was typed stays; only what the registry found goes in.
    LookupValues values = lookupValues();
    m_fill.fill(check, values, found);
    showLookupValues(values);
    applyScenarioRules();
}

void QuickActViewModel::applyScenarioRules()
{
    const auto scenario = m_actBuilder.scenario();
    if (scenario == api::InvoiceScenarios::Ihracat) {
        m_savedNumber = m_actBuilder.vknTckn();
        m_actBuilder.setIsAbroadCustomer(true).setIsCommunityCompany(false);
        m_actBuilder.setVknTckn(std::string(abroadTaxNumber));
        m_editable = true;
    } else if (scenario == api::InvoiceScenarios::Kamu) {
        m_actBuilder.setIsCommunityCompany(true).setIsAbroadCustomer(false);
        m_editable = false;
    } else {
        m_actBuilder.setIsAbroadCustomer(false).setIsCommunityCompany(false);
        m_editable = !m_acts.isEitherGibUserOrTaxPayer();
    }
    showBuilder();
}

void QuickActViewModel::pickScenario(const QVariant &value)
{
    const auto scenario = scenarioOf(value);
    if (scenario == api::InvoiceScenarios::Ihracat) {
        m_savedNumber = m_actBuilder.vknTckn();
    } else if (m_actBuilder.scenario() == api::InvoiceScenarios::Ihracat) {
        // Leaving the export scenario puts back the number typed before it.
        m_actBuilder.setVknTckn(m_savedNumber);
        m_contactBuilder.setVknTckn(m_savedNumber);
    } else {
        m_savedNumber = std::nullopt;
    }
    m_actBuilder.setScenario(scenario);
    applyScenarioRules();
    if (scenario == api::InvoiceScenarios::Ihracat) {
        // The abroad number is no one the registry filled the form for: that fill goes.
        LookupValues values = lookupValues();
        m_fill.replaceNumber(std::string(abroadTaxNumber), values);
        showLookupValues(values);
        showBuilder();
    }
}

void QuickActViewModel::pickType(const QVariant &value)
{
    for (api::ActTypes type : {api::ActTypes::Customer, api::ActTypes::Supplier,
                               api::ActTypes::CustomerAndSupplier, api::ActTypes::Carrier})
        if (qint64(type) == value.toLongLong()) {
            m_actBuilder.setType(type);
            showBuilder();
        }
}

void QuickActViewModel::pickCurrency(const QVariant &id)
{
    for (const auto &currency : m_definitions.currencies())
        if (currency.id() && qint64(*currency.id()) == id.toLongLong()) {
            m_actBuilder.setMainCurrencyId(currency.id());
            showBuilder();
        }
}

void QuickActViewModel::chooseCity(const api::CityModelWithDistricts &city)
{
    m_actBuilder.setCityId(city.id()).setTaxOfficeName(std::nullopt);
    m_addressBuilder.setCityId(city.id());
    showBuilder();
}

void QuickActViewModel::pickCity(const QVariant &id)
{
    for (const auto &city : m_definitions.cities())
        if (city.id() && qint64(*city.id()) == id.toLongLong())
            chooseCity(city);
}

QCoro::Task<> QuickActViewModel::chooseCountry(std::int64_t countryId)
{
    m_actBuilder.setCityId(std::nullopt).setCountryId(countryId);
    m_addressBuilder.setCityId(std::nullopt).setCountryId(countryId);
    showBuilder();
    QPointer<QuickActViewModel> self(this);
    co_await m_definitions.getCountryDetail(countryId);
    if (!self)
        co_return;
    const auto cities = m_definitions.cities();
    if (!cities.empty())
        chooseCity(cities[0]);
    showBuilder();
}

void QuickActViewModel::pickCountry(const QVariant &id)
{
    if (id.isValid() && !id.isNull())
        runAction(m_messages, chooseCountry(id.toLongLong()));
}

void QuickActViewModel::save()
{
    runAction(m_messages, addAct());
}

QCoro::Task<bool> QuickActViewModel::checkedForSave()
{
    const std::optional<std::string> number = m_actBuilder.vknTckn();
    if (!number || QString::fromStdString(*number).size() < 10 || number == m_fill.checkedNumber())
        co_return true;
    if (number == std::string(abroadTaxNumber)) {
        // The export scenario's number names nobody to look up: a fill of the number it
        // replaced goes, and the user types what it held.
        LookupValues values = lookupValues();
        m_fill.replaceNumber(*number, values);
        showLookupValues(values);
        m_editable = true;
        showBuilder();
        co_return true;
    }
    QPointer<QuickActViewModel> self(this);
    co_await quickActDuplicateCheck(QString::fromStdString(*number));
    if (!self)
        co_return false;
    const bool stands = m_fill.checkedNumber() == number && m_actBuilder.vknTckn() == number;
    co_return stands;
}

QCoro::Task<> QuickActViewModel::addAct()
{
    // A second tap of this opening sends nothing; a form opened since sends its own.
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    // The form's own page, when the save began on it.
    const std::optional<ActionPage> page = m_navigator.currentRoute() == quickActFormRoute
        ? std::optional(ActionPage(m_navigator))
        : std::nullopt;
    QPointer<QuickActViewModel> self(this);
    // A number the form has not checked is checked first, as leaving its field does; the
    // required rules then run on what the check left in the form.
    const bool checked = co_await checkedForSave();
    if (!self || !checked || !saving.ownsForm() || (page && !page->isOpen()))
        co_return;
    if (!m_fields.validate()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        co_return;
    }
    m_addressBuilder.setType(api::AddressTypes::Invoice);
    m_actBuilder.setAddress(toAddressCreateDto(m_addressBuilder));
    const bool withContact = m_contactBuilder.firstName() && !m_contactBuilder.firstName()->empty()
        && m_contactBuilder.lastName() && !m_contactBuilder.lastName()->empty();
    if (withContact) {
        m_actBuilder.setActContact(toContactInfoBaseCreateDto(m_contactBuilder));
        m_actBuilder.setAddressContact(toContactInfoBaseCreateDto(m_contactBuilder));
    } else {
        m_actBuilder.setActContact(std::nullopt);
        m_actBuilder.setAddressContact(std::nullopt);
    }
    m_actBuilder.setIsAbroadCustomer(m_actBuilder.vknTckn() == std::string(abroadTaxNumber));
    const api::ActCreateDto act = m_actBuilder.build();
    // What the delivery address and the list search take, as sent: the form opened again while
    // the act is made holds another act.
    api::AddressCreateDtoBuilder deliveryAddress = toAddressCreateDto(m_addressBuilder);
    deliveryAddress.setType(api::AddressTypes::Delivery);
    std::optional<api::ContactInfoBaseCreateDtoBuilder> contact;
    if (withContact)
        contact = toContactInfoBaseCreateDto(m_contactBuilder);
    const QString savedAct = shown(m_actBuilder.vknTckn()).toString();
    auto create = m_api.group<ActApi>().createAct(act);
    const auto created
        = co_await showOnFailure(m_messages, accepted(withLoading(std::move(create))));
    if (!self)
        co_return;
    const std::optional<std::string> newId
        = created.data && created.data->data() ? created.data->data()->id() : std::nullopt;
    if (!isUsableId(newId)) {
        // The act may exist, but without its id nothing can follow; the sheet keeps its values.
        m_messages.showError(KitLocale::translate(QStringLiteral("error_message")));
        co_return;
    }
    api::ActAddressCreateDtoBuilder delivery;
    delivery.setActId(newId).setAddress(std::move(deliveryAddress));
    if (contact)
        delivery.setContact(std::move(contact));
    const api::ActAddressCreateDto address = delivery.build();
    auto addressRequest = m_api.group<ActAddressApi>().createActAddress(address);
    try {
        co_await accepted(withLoading(std::move(addressRequest)));
    } catch (const TransportError &failure) {
        // The act stands; the missing delivery address is said and the save goes on.
        m_messages.showError(failure.text());
    }
    if (!self)
        co_return;
    // The picker's read after the write runs outside the gate.
    saving.release();
    m_savedAct = savedAct;
    setSearchText(m_savedAct.value_or(QString()));
    // The page itself goes: the kit's back step would only close the address failure's message
    // bar and leave the page open on an act that exists, for a second save to create it again.
    if (page)
        page->leave();
    // A form opened since holds another act: the success is not told over it.
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_add_success")));
    co_await refreshAfterWrite(m_messages, getActQueryBalanceList(m_savedAct, false, std::nullopt));
}

} // namespace brantel
