/*
 * Turns a picked account, a saved draft party or typed fields into the party and delivery records
 * of a despatch. Builders hold the data and two forms hold what is typed, so partyBuilder() and
 * deliveryAddressBuilder() first write the form into its builder, and copying an address or a
 * saved party in loads the form again. Code that uses members after a network wait checks a
 * QPointer first, because the object may be gone by then. Selecting an address loads the country's
 * detail before the city is looked up. m_which swaps the roles of the company and the other side
 * for an incoming despatch.
 */
#include "features/despatch/form/OutgoingDespatchPartyViewModel.h"

#include "api/records/act/ApiResultListOfActAddressDto.h"
#include "api/records/act/ApiResultOfActDto.h"
#include "api/records/despatch/ApiResultListOfDespatchPartyDto.h"
#include "api/records/despatch/DespatchPartyUpdateDto.h"
#include "api/records/framework/AddressCreateDto.h"
#include "api/rest/ActAddressApi.h"
#include "api/rest/ActQueryApi.h"
#include "api/rest/DespatchPartyApi.h"
#include "features/acts/ActAddressViewModel.h"
#include "features/acts/ActStore.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/form/OutgoingDespatchParties.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

namespace brantel {

namespace {

// "Türkiye (Turkey)", as the country pickers show a country.
QString countryText(const api::CountryModel &country)
{
    // Both texts are put in by one arg call, so a "%2" inside the native name would not be taken
    // for a placeholder. A missing name leaves its place empty: with only the name "Turkey" the
    // result is " (Turkey)".
    return QStringLiteral("%1 (%2)").arg(
        QString::fromStdString(country.nativeName().value_or(std::string())),
        QString::fromStdString(country.name().value_or(std::string())));
}

// A city without a name gives an empty text rather than being left out, which keeps the rows of
// cityTexts() in step with the definitions.
QString cityText(const api::CityModelWithDistricts &city)
{
    return QString::fromStdString(city.name().value_or(std::string()));
}

// Finds the first entry with the given id. An empty id matches nothing; without that test it would
// equal an entry whose own id is empty. The result is a copy, so a caller can go on using it after
// a wait in which the list was replaced, and a found entry is sure to have an id.
template<typename List, typename Id> auto findById(const List &list, const Id &id)
{
    std::optional<typename List::value_type> found;
    for (const auto &each : list)
        if (id && each.id() == id) {
            found = each;
            break;
        }
    return found;
}

} // namespace

// The stores, the api client and the address form are kept by reference and must outlive this
// object. The direction is fixed here for the object's whole life.
OutgoingDespatchPartyViewModel::OutgoingDespatchPartyViewModel(
    ApiClient &api, MessageStore &messages, ActStore &acts, const CompanyStore &companies,
    const DespatchStore &despatches, DefinitionStore &definitions, ActAddressViewModel &addresses,
    DespatchDraft which, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_acts(acts)
    , m_companies(companies)
    , m_despatches(despatches)
    , m_definitions(definitions)
    , m_actAddresses(addresses)
    , m_which(which)
{
}

// Gives the builder itself, not a copy, after the form's fields are written into it, so a setter
// chained on the result changes m_party. Reading m_party directly would miss what was typed since
// the last call.
api::DespatchPartyCreateDtoBuilder &OutgoingDespatchPartyViewModel::partyBuilder()
{
    m_partyForm.writeTo(m_party);
    return m_party;
}

// The form covers the address part alone; the contact in m_delivery passes through untouched.
api::DespatchDeliveryAddressCreateDtoBuilder &
OutgoingDespatchPartyViewModel::deliveryAddressBuilder()
{
    m_deliveryForm.writeTo(m_delivery.address());
    return m_delivery;
}

void OutgoingDespatchPartyViewModel::setPartyBuilders(QList<api::DespatchPartyCreateDto> parties)
{
    m_partyBuilders = std::move(parties);
    emit partiesChanged();
}

// The carrier is kept apart from the party builders; partiesChanged is sent because carrierName
// and hasCarrier are notified by it.
void OutgoingDespatchPartyViewModel::setSelectedCarrierAct(std::optional<api::ActDto> act)
{
    m_carrier = std::move(act);
    emit partiesChanged();
}

// The opposite direction of partyBuilder(): the form takes the builder's values, and typed text
// not yet written to m_party is replaced. Marking it clean afterwards keeps loaded values from
// counting as the user's edits.
void OutgoingDespatchPartyViewModel::loadPartyForm()
{
    m_partyForm.load(m_party);
    m_partyForm.markClean();
}

// The carrier and the delivery address are not touched here.
void OutgoingDespatchPartyViewModel::init()
{
    m_party = api::DespatchPartyCreateDtoBuilder();
    m_seller = api::DespatchPartyCreateDtoBuilder();
    m_addresses.clear();
    // An address form still open for the earlier receiver may yet report a new address; with the
    // flag down that report is ignored.
    m_awaitingAddress = false;
    m_partyBuilders.clear();
    m_receiver.reset();
    // Without a selected saved party isUpdateMode() is false, so the next submit() creates records
    // instead of updating one.
    m_selectedSaved.reset();
    loadPartyForm();
    emit receiverChanged();
    emit partiesChanged();
}

// init() does not send placesChanged, so the emptied country and city texts are announced here.
void OutgoingDespatchPartyViewModel::clearSelectedAct()
{
    init();
    m_partyCountry.clear();
    m_partyCity.clear();
    emit placesChanged();
}

// Clears the old receiver first, then fills the party in two stages: number and names at once,
// address and aliases as the reads come back.
QCoro::Task<> OutgoingDespatchPartyViewModel::selectAct(api::ActDto act)
{
    clearSelectedAct();
    m_receiver = act;
    // The act is the coroutine's own copy, so its number can still be used after the waits below,
    // even if m_receiver has been replaced.
    const auto &taxNumber = act.vknTckn();
    // The length of the number picks the name fields: 11 characters fill the person's first and
    // last name, while 10 characters, or no number at all, put the legal name in the act name.
    m_party.setActId(act.id()).setActVknTckn(taxNumber).setActTaxOfficeName(act.taxOfficeName());
    // Eleven digits are a person's number.
    if (taxNumber && taxNumber->size() == 11)
        m_party.setPersonFirstName(act.name()).setPersonLastName(act.surname());
    else
        m_party.setActName(act.legalName());
    // The form shows the receiver before the first wait, so a failed read below still leaves the
    // names in place.
    loadPartyForm();
    emit receiverChanged();
    QPointer<OutgoingDespatchPartyViewModel> self(this);
    co_await getSelectedActAddresses();
    // The supplier of an incoming despatch needs no alias, and picks its address itself.
    if (!self || isIncoming())
        co_return;
    auto aliases = co_await m_acts.getGibUserPkAliasesByType(taxNumber);
    if (!self)
        co_return;
    m_aliases = QList<api::GibUserAliasDto>(aliases.begin(), aliases.end());
    emit receiverChanged();
    // The first invoice address becomes the party address. The break right after the wait matters:
    // m_addresses may be replaced during it, and the loop must not step on through the old list.
    for (const auto &address : m_addresses)
        if (address.type() == api::AddressTypes::Invoice) {
            co_await onActAddressSelected(address, false);
            break;
        }
}

// Reads the receiver's addresses anew. Without a receiver the list stays as it is.
QCoro::Task<> OutgoingDespatchPartyViewModel::getSelectedActAddresses()
{
    if (!m_receiver)
        co_return;
    QPointer<OutgoingDespatchPartyViewModel> self(this);
    const auto answer = co_await withLoading(
        m_api.group<ActAddressApi>().getActAddresses(m_receiver->id(), std::nullopt, std::nullopt));
    if (!self)
        co_return;
    // The old list is cleared after the answer has arrived, so a request that throws leaves it
    // usable. An answer without data empties it.
    m_addresses.clear();
    if (answer.data && answer.data->data())
        for (const auto &each : *answer.data->data())
            m_addresses.append(each);
    emit receiverChanged();
}

// Opens the address form with this object as the opener; the address comes back later through the
// addressMade signal and goes on to takeMadeAddress().
void OutgoingDespatchPartyViewModel::addActAddress(bool forDelivery)
{
    if (!m_receiver)
        return;
    ActAddressViewModel &addresses = m_actAddresses;
    // The signal is connected once, at the first use. A second connection would take the same new
    // address twice.
    if (!m_followsAddressForm) {
        m_followsAddressForm = true;
        // Only an address the form opened from here made is taken; another form's is not, nor
        // one made for the despatch before a new one (or another receiver) was started.
        connect(&addresses, &ActAddressViewModel::addressMade, this,
                [this](QObject *opener, const api::ActAddressDto &address) {
                    if (opener == this && m_awaitingAddress && m_receiver)
                        runAction(m_messages, takeMadeAddress(address));
                });
    }
    // Both flags are set before the form opens, as the signal handler and takeMadeAddress() read
    // them when the address arrives.
    m_awaitingAddress = true;
    m_addingForDelivery = forDelivery;
    runAction(m_messages,
              addresses.openFormForActAddress(m_receiver, false, api::AddressTypes::Invoice,
                                              std::nullopt, this));
}

QCoro::Task<> OutgoingDespatchPartyViewModel::takeMadeAddress(api::ActAddressDto address)
{
    // Lowered before the first wait, so a further signal is not taken for the same request. The
    // target is copied too, since another press of the add button during the wait could change
    // m_addingForDelivery.
    m_awaitingAddress = false;
    const bool forDelivery = m_addingForDelivery;
    QPointer<OutgoingDespatchPartyViewModel> self(this);
    // The failure is kept instead of handled in the catch block, where C++ allows no co_await, and
    // because the new address is to be picked all the same.
    std::exception_ptr readFailed;
    try {
        co_await getSelectedActAddresses();
    } catch (...) {
        readFailed = std::current_exception();
    }
    if (!self)
        co_return;
    const auto listed = std::find_if(m_addresses.begin(), m_addresses.end(),
                                     [&](const auto &each) { return each.id() == address.id(); });
    // The listed record replaces the posted one when the ids match. The other branch also covers a
    // read that succeeded but did not contain the new address.
    if (listed != m_addresses.end()) {
        address = *listed;
    } else {
        // The read failed: the address made is offered as posted until the next read.
        m_addresses.append(address);
        emit receiverChanged();
    }
    co_await onActAddressSelected(address, forDelivery);
    // Thrown last, so the caller learns of the failed read after the address has been picked.
    if (readFailed)
        std::rethrow_exception(readFailed);
}

// Copies nothing until both country and city are found, so an unknown city leaves the previous
// address whole instead of mixing it with the new one.
QCoro::Task<> OutgoingDespatchPartyViewModel::onActAddressSelected(api::ActAddressDto address,
                                                                   bool forDelivery)
{
    const auto country = findById(m_definitions.countries(), address.countryId());
    if (!country)
        co_return;
    QPointer<OutgoingDespatchPartyViewModel> self(this);
    // The country's detail comes first because the city is looked up in the definitions' list
    // right after it. The id can be dereferenced: findById() matches no entry without one.
    co_await m_definitions.getCountryDetail(*country->id());
    if (!self)
        co_return;
    const auto city = findById(m_definitions.cities(), address.cityId());
    if (!city)
        co_return;
    if (forDelivery) {
        // Taking the place through deliveryAddressBuilder() saves the typed fields that the copy
        // does not set. The form must then be loaded from it, or the next call would write the old
        // street and city back over the copy.
        api::AddressCreateDtoBuilder &place = deliveryAddressBuilder().address();
        place.setCountryId(address.countryId())
            .setCityId(address.cityId())
            .setDistrictOther(address.districtOther())
            .setPostalZone(address.postalZone())
            .setStreet(address.street());
        m_deliveryForm.load(place);
        m_deliveryCountry = countryText(*country);
        m_deliveryCity = cityText(*city);
    } else {
        // partyBuilder() collects the typed fields before loadPartyForm() overwrites the form, so
        // names entered by hand survive the choice of an address.
        partyBuilder()
            .setCityId(address.cityId())
            .setCountryId(address.countryId())
            .setDistrictOther(address.districtOther())
            .setPostalZone(address.postalZone())
            .setStreet(address.street());
        loadPartyForm();
        m_partyCountry = countryText(*country);
        m_partyCity = cityText(*city);
    }
    emit placesChanged();
}

// The index is a row of addressTexts(). The address goes into the coroutine by value, so the list
// may change while it waits.
void OutgoingDespatchPartyViewModel::chooseActAddress(int index, bool forDelivery)
{
    if (index < 0 || index >= m_addresses.size())
        return;
    runAction(m_messages, onActAddressSelected(m_addresses[index], forDelivery));
}

// The old city is dropped because it belonged to the previous country. Texts and signal come
// before the wait, so the choice shows at once; a country without an id asks for the detail of id
// 1. No member is used after the wait, hence no QPointer.
QCoro::Task<> OutgoingDespatchPartyViewModel::setPartyCountry(api::CountryModel country)
{
    partyBuilder().setCountryId(country.id()).setCityId(std::nullopt);
    m_partyCountry = countryText(country);
    m_partyCity.clear();
    emit placesChanged();
    co_await m_definitions.getCountryDetail(country.id().value_or(1));
}

void OutgoingDespatchPartyViewModel::setPartyCity(const api::CityModelWithDistricts &city)
{
    partyBuilder().setCityId(city.id());
    m_partyCity = cityText(city);
    emit placesChanged();
}

QCoro::Task<> OutgoingDespatchPartyViewModel::setDeliveryCountry(api::CountryModel country)
{
    // The typed fields are written into the place first, so loading the form from it below changes
    // the country and city and keeps the rest.
    api::AddressCreateDtoBuilder &place = deliveryAddressBuilder().address();
    place.setCountryId(country.id()).setCityId(std::nullopt);
    // The form holds the country and city too; it would write the old ones back.
    m_deliveryForm.load(place);
    m_deliveryCountry = countryText(country);
    m_deliveryCity.clear();
    emit placesChanged();
    co_await m_definitions.getCountryDetail(country.id().value_or(1));
}

void OutgoingDespatchPartyViewModel::setDeliveryCity(const api::CityModelWithDistricts &city)
{
    api::AddressCreateDtoBuilder &place = deliveryAddressBuilder().address();
    place.setCityId(city.id());
    // Needed for the same reason as in setDeliveryCountry(): the form would otherwise put the
    // earlier city back at the next deliveryAddressBuilder().
    m_deliveryForm.load(place);
    m_deliveryCity = cityText(city);
    emit placesChanged();
}

// No country is skipped, so row 3 here is index 3 in choosePartyCountry() and
// chooseDeliveryCountry().
QVariantList OutgoingDespatchPartyViewModel::countryTexts() const
{
    QVariantList texts;
    for (const auto &country : m_definitions.countries())
        texts.append(countryText(country));
    return texts;
}

QVariantList OutgoingDespatchPartyViewModel::cityTexts() const
{
    QVariantList texts;
    for (const auto &city : m_definitions.cities())
        texts.append(cityText(city));
    return texts;
}

// An index outside the list, such as -1 for no selection, is ignored.
void OutgoingDespatchPartyViewModel::choosePartyCountry(int index)
{
    const auto &countries = m_definitions.countries();
    if (index >= 0 && index < int(countries.size()))
        runAction(m_messages, setPartyCountry(countries[index]));
}

void OutgoingDespatchPartyViewModel::choosePartyCity(int index)
{
    const auto cities = m_definitions.cities();
    if (index >= 0 && index < int(cities.size()))
        setPartyCity(cities[index]);
}

void OutgoingDespatchPartyViewModel::chooseDeliveryCountry(int index)
{
    const auto &countries = m_definitions.countries();
    if (index >= 0 && index < int(countries.size()))
        runAction(m_messages, setDeliveryCountry(countries[index]));
}

// Reads the same list of cities as choosePartyCity(); the definitions hold one list for both
// sections.
void OutgoingDespatchPartyViewModel::chooseDeliveryCity(int index)
{
    const auto cities = m_definitions.cities();
    if (index >= 0 && index < int(cities.size()))
        setDeliveryCity(cities[index]);
}

// The delivery address is emptied in both directions, so switching on and off again does not bring
// back what was typed.
void OutgoingDespatchPartyViewModel::toggleUsePartyAddressAsDelivery()
{
    m_usePartyAddress = !m_usePartyAddress;
    setDeliveryAddressBuilder(std::nullopt);
    emit usePartyAddressAsDeliveryChanged();
}

// Replaces the whole delivery record, contact included, and marks the form clean.
void OutgoingDespatchPartyViewModel::setDeliveryAddressBuilder(
    std::optional<api::DespatchDeliveryAddressCreateDto> delivery)
{
    m_delivery = delivery ? delivery->toBuilder() : api::DespatchDeliveryAddressCreateDtoBuilder();
    m_deliveryForm.load(m_delivery.address());
    m_deliveryForm.markClean();
    // The texts come from definitions already loaded; nothing is requested here. A country or city
    // not found there shows as empty text, while its id stays in the builder.
    const auto country = findById(m_definitions.countries(), m_delivery.address().countryId());
    const auto city = findById(m_definitions.cities(), m_delivery.address().cityId());
    m_deliveryCountry = country ? countryText(*country) : QString();
    m_deliveryCity = city ? cityText(*city) : QString();
    emit placesChanged();
}

// Looks in the loaded definitions alone, so the caller loads the country's detail first if the
// city is to be found.
void OutgoingDespatchPartyViewModel::showPartyPlace()
{
    const auto country = findById(m_definitions.countries(), m_party.countryId());
    const auto city = findById(m_definitions.cities(), m_party.cityId());
    m_partyCountry = country ? countryText(*country) : QString();
    m_partyCity = city ? cityText(*city) : QString();
    emit placesChanged();
}

// Without a carrier id the current carrier stays; with one, an answer that holds no act clears it.
QCoro::Task<>
OutgoingDespatchPartyViewModel::getSelectedDespatchParties(std::optional<std::string> carrierId)
{
    QPointer<OutgoingDespatchPartyViewModel> self(this);
    const auto answer = co_await withLoading(
        m_api.group<DespatchPartyApi>().list(m_companies.currentCompanyId(), currentDraftId()));
    if (!self)
        co_return;
    m_saved.clear();
    if (answer.data && answer.data->data())
        for (const auto &each : *answer.data->data())
            m_saved.append(each);
    emit partiesChanged();
    if (!carrierId)
        co_return;
    const auto carrier
        = co_await withLoading(m_api.group<ActQueryApi>().getActById(std::move(*carrierId)));
    if (self)
        setSelectedCarrierAct(carrier.data ? carrier.data->data() : std::nullopt);
}

// Loads the draft's parties, then makes the one of the other side the edited party. If none has
// that type, m_party keeps its earlier content.
QCoro::Task<>
OutgoingDespatchPartyViewModel::prepareBuilderForUpdate(std::optional<std::string> carrierId)
{
    QPointer<OutgoingDespatchPartyViewModel> self(this);
    co_await getSelectedDespatchParties(std::move(carrierId));
    if (!self)
        co_return;
    // The loop waits for aliases inside its body, and m_saved could be replaced meanwhile, so it
    // walks its own copy.
    const QList<api::DespatchPartyDto> saved = m_saved;
    for (const auto &party : saved) {
        if (party.type() != otherPartyType())
            continue;
        // This switches the form to update mode. The loop does not stop at a match, so with two
        // parties of the type the last one is edited.
        m_selectedSaved = party;
        if (!isIncoming()) {
            auto aliases = co_await m_acts.getGibUserPkAliasesByType(party.actVknTckn());
            if (!self)
                co_return;
            m_aliases = QList<api::GibUserAliasDto>(aliases.begin(), aliases.end());
        }
        m_party = toDespatchPartyCreateBuilder(party);
    }
    loadPartyForm();
    emit partiesChanged();
    emit receiverChanged();
    // The country's detail is loaded before showPartyPlace(), which can then find the city's text.
    if (!m_saved.isEmpty() && m_party.countryId()) {
        co_await m_definitions.getCountryDetail(*m_party.countryId());
        if (!self)
            co_return;
    }
    showPartyPlace();
}

// Sends a request in one case: a saved party that is not being repeated. Otherwise the records are
// just left in partyBuilders() for the create request.
QCoro::Task<> OutgoingDespatchPartyViewModel::submit(bool isRepeatMode)
{
    if (isUpdateMode() && !isRepeatMode)
        co_await updateSelectedDespatchParty();
    else
        createDespatchParty();
}

// The sender is made first, then both records get their types: for an outgoing despatch
// DeliveryCustomer and SellerSupplier, for an incoming one the reverse.
void OutgoingDespatchPartyViewModel::createDespatchParty()
{
    setSellerSupplierParty();
    // The records of this save only: a retry after a refusal must not send them twice.
    QList<api::DespatchPartyCreateDto> parties;
    parties.append(partyBuilder().setType(otherPartyType()).build());
    parties.append(m_seller.setType(companyPartyType()).build());
    setPartyBuilders(std::move(parties));
}

// Uses the first of the company's invoice addresses. With no company or no such address, m_seller
// stays as it was, which after init() is an empty builder. For an incoming despatch the same
// record serves as the customer.
void OutgoingDespatchPartyViewModel::setSellerSupplierParty()
{
    const auto &company = m_companies.currentCompany();
    const auto &addresses = m_companies.companyInvoiceAddresses();
    if (company && !addresses.empty())
        m_seller = toSellerPartyBuilder(*company, *addresses.begin());
}

std::optional<std::string> OutgoingDespatchPartyViewModel::currentDraftId() const
{
    return isIncoming() ? m_despatches.incomingDespatchDraftId()
                        : m_despatches.outgoingDespatchDraftId();
}

api::DespatchPartyTypes OutgoingDespatchPartyViewModel::otherPartyType() const
{
    return isIncoming() ? api::DespatchPartyTypes::SellerSupplier
                        : api::DespatchPartyTypes::DeliveryCustomer;
}

// The mirror of otherPartyType(); change both together, or the two records of a despatch could get
// the same type.
api::DespatchPartyTypes OutgoingDespatchPartyViewModel::companyPartyType() const
{
    return isIncoming() ? api::DespatchPartyTypes::DeliveryCustomer
                        : api::DespatchPartyTypes::SellerSupplier;
}

QCoro::Task<> OutgoingDespatchPartyViewModel::updateSelectedDespatchParty()
{
    if (!m_selectedSaved)
        co_return;
    // partyBuilder() brings in the latest typed fields. The update made from it carries no id or
    // despatch, so both are set from the saved party and the current draft before sending.
    api::DespatchPartyUpdateDtoBuilder update = toDespatchPartyUpdateBuilder(partyBuilder());
    update.setId(m_selectedSaved->id()).setDespatchId(currentDraftId());
    co_await showOnFailure(this, m_messages,
                           accepted(withLoading(m_api.group<DespatchPartyApi>().update(
                               update.build(), m_companies.currentCompanyId()))));
}

// The labels are fixed words: for an incoming despatch "selectedDeliveryCustomerAct" shows the
// supplier.
QString OutgoingDespatchPartyViewModel::toString() const
{
    return storeTextForm({
        {"selectedDespatchParties", despatchListText(m_saved)},
        {"selectedDespatchParty", recordTextForm(m_selectedSaved)},
        {"partyBuilders", despatchListText(m_partyBuilders)},
        {"selectedDeliveryCustomerAct", recordTextForm(m_receiver)},
        {"selectedCarrierAct", recordTextForm(m_carrier)},
        {"selectedActAddresses", despatchListText(m_addresses)},
        {"selectedActGibUserAliases", despatchListText(m_aliases)},
        {"isUpdateMode", textFormOf(isUpdateMode())},
        {"isSelectedActEDespatchGibUser", textFormOf(isSelectedActEDespatchGibUser())},
    });
}

// An address without a street still gets an empty row, so the rows match the indexes
// chooseActAddress() expects.
QVariantList OutgoingDespatchPartyViewModel::addressTexts() const
{
    QVariantList texts;
    for (const auto &address : m_addresses)
        texts.append(QString::fromStdString(address.street().value_or(std::string())));
    return texts;
}

// A carrier without a legal name gives an empty text too, so hasCarrier() is the test for whether
// one is chosen.
QString OutgoingDespatchPartyViewModel::carrierName() const
{
    return m_carrier ? QString::fromStdString(m_carrier->legalName().value_or(std::string()))
                     : QString();
}

// The picker may answer after this object is gone, so the callback holds a QPointer and its own
// reference to the message store. An empty search text is passed as no text.
void OutgoingDespatchPartyViewModel::searchReceiver(const QString &text)
{
    QPointer<OutgoingDespatchPartyViewModel> self(this);
    MessageStore &messages = m_messages;
    QuickActViewModel::OnSelect onSelect = [self, &messages](api::ActDto act) {
        if (self)
            runAction(messages, self->selectAct(std::move(act)));
    };
    // An outgoing despatch goes to a customer, an incoming one comes from a supplier.
    std::vector<api::ActTypes> types {isIncoming() ? api::ActTypes::Supplier
                                                   : api::ActTypes::Customer,
                                      api::ActTypes::CustomerAndSupplier};
    runAction(m_messages,
              openQuickActPicker(std::move(onSelect), std::move(types), true, std::nullopt,
                                 text.isEmpty() ? std::nullopt : std::optional(text)));
}

void OutgoingDespatchPartyViewModel::pickCarrier()
{
    QPointer<OutgoingDespatchPartyViewModel> self(this);
    QuickActViewModel::OnSelect onSelect = [self](api::ActDto act) {
        if (self)
            self->setSelectedCarrierAct(std::move(act));
    };
    // Left empty until a carrier has been chosen; only the type for a newly made act depends on
    // it, the list shows carriers either way.
    std::optional<api::ActTypes> newActType;
    if (m_carrier)
        newActType = api::ActTypes::Carrier;
    runAction(m_messages,
              openQuickActPicker(std::move(onSelect), {api::ActTypes::Carrier}, true, newActType));
}

void OutgoingDespatchPartyViewModel::clearCarrier()
{
    setSelectedCarrierAct(std::nullopt);
}

} // namespace brantel
