/*
 * Opens the quick receiver form, saves what it holds and serves its fields and pickers. Both ways
 * of opening reset the builders, load the definitions, push a page, and only then set the defaults
 * and check the search text's number. A save runs from addAct through saveAct, which creates the
 * act with its invoice address, to createActDeliveryAddressAndContact, which sends the delivery
 * address as a second request. The created act's id is kept between the two, so a retry does not
 * create the act again. Pickers take a row index into the same lists that the shown texts come
 * from.
 */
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
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/ReceiverRules.h"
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
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

using api::ActTypes;

// The rows of the act type picker. actTypeKeys holds the translation key for the same index, so
// both arrays must keep one length and one order: row 2 is CustomerAndSupplier here and
// "customer_and_supplier" there.
const ActTypes actTypes[]
    = {ActTypes::Customer, ActTypes::Supplier, ActTypes::CustomerAndSupplier, ActTypes::Carrier};
const char *const actTypeKeys[] = {"customer", "supplier", "customer_and_supplier", "carrier"};

// A typed text as the builders take it: none for an empty field.
std::optional<std::string> typed(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
}

// No scenario gives an empty text, so a picker with nothing chosen shows blank.
QString scenarioName(std::optional<api::InvoiceScenarios> scenario)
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

// Turns a picker's row into a copy of the list's entry. A negative row, or one past the end, gives
// none: in a list of three, row 2 is the last entry and row 3 is none.
template<class T>
std::optional<T> outgoingInvoiceQuickReceiverAt(const api::List<T> &list, int index)
{
    if (index < 0 || index >= int(list.size()))
        return std::nullopt;
    return *std::next(list.begin(), index);
}

// An absent text and an empty one count alike, so a cleared name is as good as one never typed.
bool missing(const std::optional<std::string> &text)
{
    return !text || text->empty();
}

} // namespace

// Opens the form for an invoice schema. `created` is kept until a save has gone through and is
// then called with the saved tax number.
QCoro::Task<>
OutgoingInvoiceReceiverFormViewModel::openForSchema(QString searchText, QObject *schemaForm,
                                                    std::function<QCoro::Task<>(QString)> created)
{
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    newBuilders();
    co_await init();
    // The view model may be destroyed while the definitions load, so no member is touched before
    // this test.
    if (!self)
        co_return;
    m_schemaForm = schemaForm;
    m_createdForSchema = std::move(created);
    m_navigator.pushNamed(QStringLiteral("/invoice-schema-receiver-create"));
    // Taken after the push, so that it stands for the form's own page; later checks and the offer
    // dialog use it to tell whether the form is still open.
    m_page.emplace(m_navigator);
    // The search text's number is checked on the form: an act offered shows over it.
    co_await setRequiredFields(std::move(searchText));
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::openForm(QString searchText)
{
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    // Both are cleared so that an earlier opening for a schema leaves nothing behind: save() reads
    // a null m_schemaForm as a save for the invoice form.
    m_schemaForm = nullptr;
    m_createdForSchema = nullptr;
    newBuilders();
    co_await init();
    if (!self)
        co_return;
    m_navigator.pushNamed(QStringLiteral("/outgoing-receiver-form"));
    m_page.emplace(m_navigator);
    // The search text's number is checked on the form: an act offered shows over it.
    co_await setRequiredFields(std::move(searchText));
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::addAct(bool forInvoiceForm)
{
    // A second press while a save is running does nothing, which keeps one act from being created
    // twice.
    if (m_saving)
        co_return;
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    // What the save was pressed on: the form's page, and the act search sheet under it.
    const ActionPage page(m_navigator);
    const ActionModal sheet(m_modals);
    m_saving = true;
    // Ends the number checks begun before this save, as each keeps the count it started with. A
    // check begun at 3 finds 4 and stops, even when m_saving is already false again.
    ++m_saves;
    try {
        // A number the form has not checked is checked first, as leaving its field does; the
        // required rules then run on what the check left in the form.
        const bool checked = co_await checkedForSave(page);
        if (checked && self && requiredFieldsFilled())
            co_await saveAct(forInvoiceForm, page, sheet);
    } catch (...) {
        // The flag is put back on a failure as well; left set, it would make every later save
        // return at once.
        if (self)
            m_saving = false;
        throw;
    }
    if (self)
        m_saving = false;
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::saveAct(bool forInvoiceForm, ActionPage page,
                                                            ActionModal sheet)
{
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    // One address builder serves both requests. Its type is set just before each copy is made:
    // Invoice here, Delivery for the second request.
    m_address.setType(api::AddressTypes::Invoice);
    m_act.setAddress(api::toAddressCreateDto(m_address));
    // A contact goes out only with both names. With a first name and no last name, neither request
    // carries a contact, and the flag takes that decision along to the second one.
    const bool contactLeftOut = missing(m_contact.firstName()) || missing(m_contact.lastName());
    if (contactLeftOut) {
        m_act.setActContact(std::nullopt).setAddressContact(std::nullopt);
    } else {
        m_act.setActContact(api::toContactInfoBaseCreateDto(m_contact))
            .setAddressContact(api::toContactInfoBaseCreateDto(m_contact));
    }
    // Worked out from the number at the moment of saving, so it replaces whatever flag the
    // scenario had set.
    m_act.setIsAbroadCustomer(m_act.vknTckn() == std::string(abroadCustomerTaxNumber));
    if (m_createdActId) {
        // The act went in on an earlier try: only its delivery address is left to send.
        m_form.setStatus(RecordForm::Status::Saving);
        co_await createActDeliveryAddressAndContact(m_createdActId, forInvoiceForm, contactLeftOut,
                                                    page, sheet);
        co_return;
    }
    const api::ActCreateDto body = m_act.build();
    m_form.setStatus(RecordForm::Status::Saving);
    std::optional<std::string> id;
    try {
        const auto answer = co_await withLoading(m_api.group<ActApi>().createAct(body));
        throwWhenRefused(answer);
        // The id is unwrapped level by level. An accepted answer without data leaves none, which
        // the next step turns into a failed status.
        const auto data = answer.data ? answer.data->data() : std::nullopt;
        id = data ? data->id() : std::nullopt;
    } catch (const TransportError &error) {
        // The form stays open with everything typed.
        if (self) {
            const QString text = error.text();
            m_form.setStatus(RecordForm::Status::Failed, text);
            m_messages.showError(text);
        }
        co_return;
    }
    if (!self)
        co_return;
    // Remembered before the second request starts, so that if that one fails, the next save skips
    // createAct. An empty id is not kept.
    if (id && !id->empty())
        m_createdActId = id;
    co_await createActDeliveryAddressAndContact(id, forInvoiceForm, contactLeftOut, page, sheet);
}

// Second half of the save. It is reached straight after createAct, or directly on a retry when the
// act already exists, and only its success marks the form as saved and leaves the page.
QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::createActDeliveryAddressAndContact(
    std::optional<std::string> actId, bool forInvoiceForm, bool contactLeftOut, ActionPage page,
    ActionModal sheet)
{
    // Without an id there is no act to attach the address to, so the form stays open with a failed
    // status.
    if (!actId) {
        m_form.setStatus(RecordForm::Status::Failed);
        co_return;
    }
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
    } catch (const TransportError &error) {
        if (self) {
            const QString text = error.text();
            m_form.setStatus(RecordForm::Status::Failed, text);
            m_messages.showError(text);
        }
        // m_createdActId is still set here, so pressing save again sends just this address.
        co_return;
    }
    if (!self)
        co_return;
    m_form.setStatus(RecordForm::Status::Saved);
    // Leaves the page the save was pressed on, which may not be the one on top by now.
    page.leave();
    if (!forInvoiceForm) {
        // The schema form gets the tax number through its callback and nothing is selected on the
        // invoice. The search text is cleared first, so the callback finds it empty.
        if (m_schemaForm) {
            m_receiver.setSearchText(QString());
            co_await m_createdForSchema(textOr(m_act.vknTckn()));
        }
        co_return;
    }
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_add_success")));
    m_receiver.setSearchText(QString());
    co_await m_receiver.selectActById(actId);
    // The second step back only closes the act search sheet when the form was opened from it,
    // so that the invoice form itself stays.
    if (self && m_receiver.selectedAct() && m_modals.count() > 0)
        sheet.close();
}

// Changes the country and brings the city along with it. The old city is dropped at once, because
// it belongs to the former country's list; the new list is then loaded and its first city chosen.
// No country changes nothing.
QCoro::Task<>
OutgoingInvoiceReceiverFormViewModel::onCountrySelect(std::optional<api::CountryModel> country)
{
    if (!country)
        co_return;
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    m_act.setCityId(std::nullopt);
    m_address.setCityId(std::nullopt);
    m_act.setCountryId(country->id());
    m_address.setCountryId(country->id());
    // Puts the native name before the other one, for example "Deutschland (Germany)".
    m_countryText
        = textOr(country->nativeName()) + QStringLiteral(" (") + textOr(country->name()) + u')';
    // Shows the new country without waiting for its cities; the second signal below follows once
    // they are loaded.
    emit changed();
    co_await m_definitions.getCountryDetail(country->id().value_or(1));
    if (!self)
        co_return;
    const auto &cities = m_definitions.cities();
    // An empty list passes none, which onCitySelect ignores, so the city stays cleared.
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
    // The tax office name went with the former city, so it does not survive a change of city.
    m_act.setTaxOfficeName(std::nullopt);
    showBuilder();
}

void OutgoingInvoiceReceiverFormViewModel::onScenarioSelect(
    std::optional<api::InvoiceScenarios> scenario)
{
    // Set before the flags are applied, because applyScenarioFlags reads the scenario from the
    // act. Choosing Ihracat there also replaces the tax number.
    m_act.setScenario(scenario);
    applyScenarioFlags();
    showBuilder();
}

QString OutgoingInvoiceReceiverFormViewModel::districtOther() const
{
    // The cast is there because this reader is const and works on the builder's own getter; it
    // only reads.
    return textOr(const_cast<api::AddressBaseDtoBuilder &>(m_address).districtOther());
}

void OutgoingInvoiceReceiverFormViewModel::setDistrictOther(const QString &text)
{
    // An emptied field is stored as none rather than as an empty text, as in the other setters
    // here.
    m_address.setDistrictOther(typed(text));
}

QString OutgoingInvoiceReceiverFormViewModel::street() const
{
    return textOr(const_cast<api::AddressBaseDtoBuilder &>(m_address).street());
}

void OutgoingInvoiceReceiverFormViewModel::setStreet(const QString &text)
{
    m_address.setStreet(typed(text));
}

QString OutgoingInvoiceReceiverFormViewModel::email() const
{
    return textOr(const_cast<api::ContactInfoBaseDtoBuilder &>(m_contact).email());
}

void OutgoingInvoiceReceiverFormViewModel::setEmail(const QString &text)
{
    m_contact.setEmail(typed(text));
}

QString OutgoingInvoiceReceiverFormViewModel::mainCellPhone() const
{
    return textOr(const_cast<api::ContactInfoBaseDtoBuilder &>(m_contact).mainCellPhone());
}

void OutgoingInvoiceReceiverFormViewModel::setMainCellPhone(const QString &text)
{
    // The form has one phone field, and it fills both phone values of the contact.
    m_contact.setMainCellPhone(typed(text)).setCellPhone(typed(text));
}

QString OutgoingInvoiceReceiverFormViewModel::countryText() const
{
    // A picked country shows with both names. Before a pick the text is empty, and the native name
    // is looked up by the act's country id.
    if (!m_countryText.isEmpty())
        return m_countryText;
    const auto id = const_cast<api::ActCreateDtoBuilder &>(m_act).countryId();
    for (const auto &country : m_definitions.countries())
        if (country.id() == id)
            return textOr(country.nativeName());
    return {};
}

QString OutgoingInvoiceReceiverFormViewModel::cityText() const
{
    const auto id = const_cast<api::ActCreateDtoBuilder &>(m_act).cityId();
    for (const auto &city : m_definitions.cities())
        if (city.id() == id)
            return textOr(city.name());
    return {};
}

QString OutgoingInvoiceReceiverFormViewModel::currencyText() const
{
    const auto id = const_cast<api::ActCreateDtoBuilder &>(m_act).mainCurrencyId();
    for (const auto &currency : m_definitions.currencies())
        if (currency.id() == id)
            return textOr(currency.name());
    return {};
}

QString OutgoingInvoiceReceiverFormViewModel::actTypeText() const
{
    const auto type = const_cast<api::ActCreateDtoBuilder &>(m_act).type();
    // The matching row gives the key. A type outside the four rows, or none, shows as empty text.
    for (size_t i = 0; i < std::size(actTypes); ++i)
        if (type == actTypes[i])
            return KitLocale::translate(QString::fromLatin1(actTypeKeys[i]));
    return {};
}

QString OutgoingInvoiceReceiverFormViewModel::scenarioText() const
{
    return scenarioName(const_cast<api::ActCreateDtoBuilder &>(m_act).scenario());
}

QStringList OutgoingInvoiceReceiverFormViewModel::countryTexts() const
{
    // The texts keep the list's order, since pickCountry takes the row as an index into that same
    // list; the other text lists pair with their pickers likewise.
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
    return textsOf(m_definitions.invoiceScenarios(), scenarioName);
}

bool OutgoingInvoiceReceiverFormViewModel::hasSeveralCountries() const
{
    return m_definitions.countries().size() > 1;
}

void OutgoingInvoiceReceiverFormViewModel::lookUp(const QString &taxNumber)
{
    // The guard and the number are passed as arguments, not captured: a coroutine's arguments live
    // in its own frame, while a lambda's captures would be gone with the temporary lambda after
    // the first suspension.
    runAction(m_messages,
              [](QPointer<OutgoingInvoiceReceiverFormViewModel> self,
                 std::optional<std::string> number) -> QCoro::Task<> {
                  co_await self->fetchAndSetAct(std::move(number));
                  if (self) {
                      emit self->changed();
                  }
              }(this, taxNumber.isEmpty() ? std::nullopt : std::optional(taxNumber.toStdString())));
}

// Asks about the number only if it has no answer yet. Leaving the field twice with the same
// checked number starts one lookup, and an open offer for that number starts none.
void OutgoingInvoiceReceiverFormViewModel::leaveTaxNumber()
{
    const std::optional<std::string> number = m_act.vknTckn();
    // The act offered for the number is its answer while that dialog is open.
    const bool offered = m_offer && !m_offer->isClosed() && number == m_offeredNumber;
    if (!offered && !m_fill.answers(number))
        lookUp(textOr(number));
}

void OutgoingInvoiceReceiverFormViewModel::clearTaxNumber()
{
    // Forgotten first, so that the same number typed again is checked afresh instead of counting
    // as answered.
    m_fill.forget();
    m_act.setVknTckn(std::nullopt);
    m_contact.setVknTckn(std::nullopt);
    clearReceiverFields();
}

void OutgoingInvoiceReceiverFormViewModel::pickCountry(int index)
{
    runAction(m_messages,
              onCountrySelect(outgoingInvoiceQuickReceiverAt(m_definitions.countries(), index)));
}

void OutgoingInvoiceReceiverFormViewModel::pickCity(int index)
{
    onCitySelect(outgoingInvoiceQuickReceiverAt(m_definitions.cities(), index));
}

void OutgoingInvoiceReceiverFormViewModel::pickCurrency(int index)
{
    const auto currency = outgoingInvoiceQuickReceiverAt(m_definitions.currencies(), index);
    if (!currency)
        return;
    // Goes through the form and not the act: the form's change signal carries it into the act by
    // way of takeFormEdit.
    m_form.setMainCurrencyId(QVariant::fromValue(currency->id().value_or(0)));
}

void OutgoingInvoiceReceiverFormViewModel::pickActType(int index)
{
    if (index < 0 || index >= int(std::size(actTypes)))
        return;
    m_form.setType(QVariant::fromValue(qint64(actTypes[index])));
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
    // Without a schema form the save is for the invoice form, which selects the new act
    // afterwards.
    runAction(m_messages, addAct(!m_schemaForm));
}

} // namespace brantel
