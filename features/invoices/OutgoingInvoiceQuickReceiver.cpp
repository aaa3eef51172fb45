#include "api/records/act/ActAddressCreateDto.h"
#include "api/records/act/AddressConversions.h"
#include "api/records/framework/IdModel.h"
#include "api/records/framework/IdNameModel.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/result/ApiResultOfIdNameModel.h"
#include "api/rest/ActAddressApi.h"
#include "api/rest/ActApi.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/OutgoingInvoiceReceiverFormViewModel.h"
#include "features/invoices/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/ReceiverRules.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

namespace brantel {

namespace {

using api::ActTypes;

const ActTypes actTypes[]
    = {ActTypes::Customer, ActTypes::Supplier, ActTypes::CustomerAndSupplier, ActTypes::Carrier};
const char *const actTypeKeys[] = {"customer", "supplier", "customer_and_supplier", "carrier"};

std::optional<std::string> typed(const QVariant &value)
{
    const QString text = value.toString();
    return value.isNull() ? std::nullopt : std::optional(text.toStdString());
}

QString scenarioText(std::optional<api::InvoiceScenarios> scenario)
{
    return scenario ? KitLocale::translate(invoiceScenarioProfileCode(enumText(scenario)))
                    : QString();
}

// The shown text of every entry of a list, in its order.
template<class List, class Text> QStringList textsOf(const List &list, Text text)
{
    QStringList texts;
    for (const auto &entry : list)
        texts.append(text(entry));
    return texts;
}

template<class T> std::optional<T> at(const api::List<T> &list, int index)
{
    if (index < 0 || index >= int(list.size()))
        return std::nullopt;
    return *std::next(list.begin(), index);
}

bool missing(const std::optional<std::string> &text)
{
    return !text || text->empty();
}

} // namespace

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::openForm(QString searchText)
{
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    newBuilders();
    co_await init();
    if (!self)
        co_return;
    co_await setRequiredFields(std::move(searchText));
    if (self)
        m_navigator.pushNamed(QStringLiteral("/outgoing-receiver-form"));
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::addAct(bool forInvoiceForm)
{
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    m_address.setType(api::AddressTypes::Invoice);
    m_act.setAddress(api::toAddressCreateDto(m_address));
    const bool contactLeftOut = missing(m_contact.firstName()) || missing(m_contact.lastName());
    if (contactLeftOut) {
        m_act.setActContact(std::nullopt).setAddressContact(std::nullopt);
    } else {
        m_act.setActContact(api::toContactInfoBaseCreateDto(m_contact))
            .setAddressContact(api::toContactInfoBaseCreateDto(m_contact));
    }
    m_act.setIsAbroadCustomer(m_act.vknTckn() == std::string(abroadCustomerTaxNumber));
    const api::ActCreateDto body = m_act.build();
    std::optional<std::string> id;
    try {
        const auto answer = co_await withLoading(m_api.group<ActApi>().createAct(body));
        throwWhenRefused(answer);
        const auto data = answer.data ? answer.data->data() : std::nullopt;
        id = data ? data->id() : std::nullopt;
    } catch (...) {
        // The form stays open with everything typed.
        if (self)
            m_messages.showError(failureText(std::current_exception()));
        co_return;
    }
    if (self)
        co_await createActDeliveryAddressAndContact(id, forInvoiceForm, contactLeftOut);
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::createActDeliveryAddressAndContact(
    std::optional<std::string> actId, bool forInvoiceForm, bool contactLeftOut)
{
    if (!actId)
        co_return;
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    m_address.setType(api::AddressTypes::Delivery);
    api::ActAddressCreateDtoBuilder delivery;
    delivery.setActId(actId).setAddress(api::toAddressCreateDto(m_address));
    if (!contactLeftOut)
        delivery.setContact(api::toContactInfoBaseCreateDto(m_contact));
    const api::ActAddressCreateDto body = delivery.build();
    try {
        const auto answer
            = co_await withLoading(m_api.group<ActAddressApi>().createActAddress(body));
        throwWhenRefused(answer);
    } catch (...) {
        if (self)
            m_messages.showError(failureText(std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    m_navigator.pop();
    if (!forInvoiceForm)
        co_return;
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_add_success")));
    m_receiver.setSearchText(QString());
    co_await m_receiver.getActById(actId);
    if (!self || !m_receiver.selectedAct())
        co_return;
    co_await m_receiver.selectAct(*m_receiver.selectedAct());
    // The second step back only closes the act search sheet when the form was opened from it,
    // so that the invoice form itself stays.
    if (self && m_modals.count() > 0)
        m_modals.closeTop();
}

QCoro::Task<>
OutgoingInvoiceReceiverFormViewModel::onCountrySelect(std::optional<api::CountryModel> country)
{
    if (!country)
        co_return;
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    m_act.setCityId(std::nullopt);
    m_address.setCityId(std::nullopt);
    setField("city", {});
    m_act.setCountryId(country->id());
    m_address.setCountryId(country->id());
    setField("country",
             textOr(country->nativeName()) + QStringLiteral(" (") + textOr(country->name()) + u')');
    co_await m_definitions.getCountryDetail(country->id().value_or(1));
    if (!self)
        co_return;
    const auto &cities = m_definitions.cities();
    onCitySelect(cities.empty() ? std::nullopt : std::optional(*cities.begin()));
    emit changed();
}

void OutgoingInvoiceReceiverFormViewModel::onCitySelect(
    std::optional<api::CityModelWithDistricts> city)
{
    if (!city)
        return;
    m_act.setCityId(city->id());
    m_address.setCityId(city->id());
    m_act.setTaxOfficeName(std::nullopt);
    setField("city", textOr(city->name()));
    emit changed();
}

void OutgoingInvoiceReceiverFormViewModel::onScenarioSelect(
    std::optional<api::InvoiceScenarios> scenario)
{
    m_act.setScenario(scenario);
    setField("scenario", scenarioText(scenario));
    applyScenarioFlags();
    emit changed();
}

QVariantMap OutgoingInvoiceReceiverFormViewModel::texts()
{
    QVariantMap texts;
    texts["vkntckn"] = textOr(m_act.vknTckn());
    texts["title"] = textOr(m_act.title());
    texts["name"] = textOr(m_act.name());
    texts["surname"] = textOr(m_act.surname());
    texts["district"] = textOr(m_address.districtOther());
    texts["tax_office"] = textOr(m_act.taxOfficeName());
    texts["email"] = textOr(m_contact.email());
    texts["cellphone"] = textOr(m_contact.mainCellPhone());
    texts["open_address"] = textOr(m_address.street());
    for (const auto &country : m_definitions.countries())
        if (country.id() == m_act.countryId())
            texts["country"] = textOr(country.nativeName());
    for (const auto &city : m_definitions.cities())
        if (city.id() == m_act.cityId())
            texts["city"] = textOr(city.name());
    for (const auto &currency : m_definitions.currencies())
        if (currency.id() == m_act.mainCurrencyId())
            texts["currency"] = textOr(currency.name());
    for (size_t i = 0; i < std::size(actTypes); ++i)
        if (m_act.type() == actTypes[i])
            texts["act_type"] = KitLocale::translate(QString::fromLatin1(actTypeKeys[i]));
    texts["scenario"] = scenarioText(m_act.scenario());
    texts["taxNumberLength"] = int(textOr(m_act.vknTckn()).size());
    return texts;
}

QStringList OutgoingInvoiceReceiverFormViewModel::countryTexts() const
{
    return textsOf(m_definitions.countries(), [](const auto &c) { return textOr(c.nativeName()); });
}

QStringList OutgoingInvoiceReceiverFormViewModel::cityTexts() const
{
    return textsOf(m_definitions.cities(), [](const auto &c) { return textOr(c.name()); });
}

QStringList OutgoingInvoiceReceiverFormViewModel::currencyTexts() const
{
    return textsOf(m_definitions.currencies(), [](const auto &c) { return textOr(c.name()); });
}

QStringList OutgoingInvoiceReceiverFormViewModel::actTypeTexts() const
{
    return textsOf(actTypeKeys,
                   [](const char *key) { return KitLocale::translate(QString::fromLatin1(key)); });
}

QStringList OutgoingInvoiceReceiverFormViewModel::scenarioTexts() const
{
    return textsOf(m_definitions.invoiceScenarios(), scenarioText);
}

bool OutgoingInvoiceReceiverFormViewModel::hasSeveralCountries() const
{
    return m_definitions.countries().size() > 1;
}

void OutgoingInvoiceReceiverFormViewModel::write(const QString &field, const QVariant &value)
{
    const auto entered = typed(value);
    const bool person = textOr(m_act.vknTckn()).size() == 11;
    if (field == QLatin1String("vkntckn")) {
        m_act.setVknTckn(entered);
        emit changed();
    } else if (field == QLatin1String("title")) {
        m_act.setTitle(entered);
    } else if (field == QLatin1String("name")) {
        if (person)
            m_act.setName(entered);
        m_contact.setFirstName(entered);
    } else if (field == QLatin1String("surname")) {
        if (person)
            m_act.setSurname(entered);
        m_contact.setLastName(entered);
    } else if (field == QLatin1String("district")) {
        m_address.setDistrictOther(entered);
    } else if (field == QLatin1String("tax_office")) {
        m_act.setTaxOfficeName(entered);
    } else if (field == QLatin1String("email")) {
        m_contact.setEmail(entered);
    } else if (field == QLatin1String("cellphone")) {
        m_contact.setMainCellPhone(entered).setCellPhone(entered);
    } else if (field == QLatin1String("open_address")) {
        m_address.setStreet(entered);
    }
}

void OutgoingInvoiceReceiverFormViewModel::lookUp(const QString &taxNumber)
{
    runAction(m_messages,
              [](QPointer<OutgoingInvoiceReceiverFormViewModel> self,
                 std::optional<std::string> number) -> QCoro::Task<> {
                  co_await self->fetchAndSetAct(std::move(number));
                  if (self) {
                      emit self->changed();
                  }
              }(this, taxNumber.isEmpty() ? std::nullopt : std::optional(taxNumber.toStdString())));
}

void OutgoingInvoiceReceiverFormViewModel::clearTaxNumber()
{
    m_act.setVknTckn(std::nullopt);
    m_contact.setVknTckn(std::nullopt);
    setField("vkntckn", {});
    clearReceiverFields();
    emit changed();
}

void OutgoingInvoiceReceiverFormViewModel::pickCountry(int index)
{
    runAction(m_messages, onCountrySelect(at(m_definitions.countries(), index)));
}

void OutgoingInvoiceReceiverFormViewModel::pickCity(int index)
{
    onCitySelect(at(m_definitions.cities(), index));
}

void OutgoingInvoiceReceiverFormViewModel::pickCurrency(int index)
{
    const auto currency = at(m_definitions.currencies(), index);
    if (!currency)
        return;
    m_act.setMainCurrencyId(currency->id());
    setField("currency", textOr(currency->name()));
}

void OutgoingInvoiceReceiverFormViewModel::pickActType(int index)
{
    if (index < 0 || index >= int(std::size(actTypes)))
        return;
    m_act.setType(actTypes[index]);
    setField("act_type", KitLocale::translate(QString::fromLatin1(actTypeKeys[index])));
}

void OutgoingInvoiceReceiverFormViewModel::pickScenario(int index)
{
    const auto &scenarios = m_definitions.invoiceScenarios();
    if (index < 0 || index >= int(scenarios.size()))
        return;
    onScenarioSelect(scenarios[size_t(index)]);
}

void OutgoingInvoiceReceiverFormViewModel::save()
{
    runAction(m_messages, addAct(true));
}

} // namespace brantel
