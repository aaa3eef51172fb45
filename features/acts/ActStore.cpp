/*
 * Holds the selected act with its addresses, contact and mailbox aliases, and looks up a tax
 * number among taxpayers and registered users. loadSelectedActDetails gathers the act's details
 * and copies them into m_actBuilder. Lookups by tax number share the counter m_lookups: starting
 * one raises it, and an answer whose number is no longer the current one is dropped. The name,
 * title and address getters derive their results from the stored answers on each call. Leaving the
 * company empties what was loaded for it.
 */
#include "features/acts/ActStore.h"

#include "api/records/act/AddressConversions.h"
#include "api/records/act/ApiResultListOfActAddressDto.h"
#include "api/records/act/ApiResultListOfActContactBaseDto.h"
#include "api/records/act/ApiResultOfTaxPayerModel.h"
#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/records/backoffice/ActivationTypes.h"
#include "api/records/framework/AddressTypes.h"
#include "api/records/invoice/ApiResultListOfGibUserAliasDto.h"
#include "api/records/invoice/ApiResultListOfGibUserDto.h"
#include "api/records/invoice/GibAliasTypes.h"
#include "api/rest/ActAddressApi.h"
#include "api/rest/ActContactApi.h"
#include "api/rest/ActQueryApi.h"
#include "api/rest/GibUserApi.h"
#include "api/rest/TurmobApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "net/ApiClient.h"
#include "net/ResultData.h"
#include "net/UsableId.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/format/SearchText.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

namespace brantel {

namespace {

// Tells the three timeouts from other transport failures; getTaxPayer shows no message for them.
bool timedOut(const TransportError &failure)
{
    switch (failure.kind()) {
    case TransportErrorKind::ConnectionTimeout:
    case TransportErrorKind::SendTimeout:
    case TransportErrorKind::ReceiveTimeout:
        return true;
    default:
        return false;
    }
}

// Both sides of the city comparison in taxPayerAddressCity go through this, so names are matched
// in their folded form.
QString lowerText(const std::optional<std::string> &text)
{
    return searchFolded(textOr(text));
}

} // namespace

// `definitions` is a function, so the definition store is fetched at each use and not while this
// store is being built.
ActStore::ActStore(ApiClient &api, MessageStore &messages, ModalStack &modals,
                   const CompanyStore &companies, std::function<DefinitionStore &()> definitions,
                   QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_definitions(std::move(definitions))
{
    connect(&companies, &CompanyStore::companyLeft, this, &ActStore::forgetCompanyData);
}

// The address lists go back to unset, which is not the same as the empty list that a load without
// results stores. The choice to show disabled acts is kept.
void ActStore::forgetCompanyData()
{
    setSelectedAct(std::nullopt);
    m_aliases = {};
    m_actBuilder = api::ActCreateDtoBuilder();
    m_actContact.reset();
    m_actList = {};
    m_actAddresses.reset();
    m_deliveryAddresses.reset();
    m_contactAddresses.reset();
    m_taxPayer.reset();
    m_gibUsers = {};
}

// Acts are compared by value, so selecting an equal act again signals nothing.
void ActStore::setSelectedAct(std::optional<api::ActDto> act)
{
    if (act == m_selectedAct)
        return;
    m_selectedAct = std::move(act);
    emit selectedActChanged();
}

void ActStore::setActShowDisabled(bool show)
{
    if (show == m_actShowDisabled)
        return;
    m_actShowDisabled = show;
    emit actShowDisabledChanged();
}

// No selection and a missing flag both count as not locked; isSelectedActAbroad treats its flag
// the same way.
bool ActStore::isSelectedActLocked() const
{
    return m_selectedAct && m_selectedAct->isLocked().value_or(false);
}

bool ActStore::isSelectedActAbroad() const
{
    return m_selectedAct && m_selectedAct->isAbroadCustomer().value_or(false);
}

namespace {
// An unset list (not loaded) and an empty one (nothing found) look the same to the callers: both
// give null.
std::optional<api::ActAddressDto> firstOf(const std::optional<api::List<api::ActAddressDto>> &list)
{
    if (!list || list->empty())
        return std::nullopt;
    return (*list)[0];
}
} // namespace

std::optional<api::ActAddressDto> ActStore::actAddress() const
{
    return firstOf(m_actAddresses);
}

std::optional<api::ActAddressDto> ActStore::actDeliveryAddress() const
{
    return firstOf(m_deliveryAddresses);
}

std::optional<api::ActAddressDto> ActStore::actContactAddress() const
{
    return firstOf(m_contactAddresses);
}

std::optional<api::List<api::TaxPayerAddressModel>> ActStore::taxPayerAddressList() const
{
    if (!m_taxPayer)
        return std::nullopt;
    return m_taxPayer->taxPayerAddress();
}

std::optional<api::TaxPayerAddressModel> ActStore::taxPayerAddress() const
{
    const auto list = taxPayerAddressList();
    if (!list || list->empty())
        return std::nullopt;
    return (*list)[0];
}

// The separators are put in whatever the parts hold. "Merkez", "Ata Sk", "5", "2", "Urla" and
// "Izmir" give "Merkez Ata Sk 5 2 Urla / Izmir"; without any address the result is still five
// blanks, a slash and a blank, so it cannot be tested for emptiness.
QString ActStore::taxPayerAddressString() const
{
    const auto address = taxPayerAddress();
    auto part = [&](auto field) { return address ? textOr(((*address).*field)()) : QString(); };
    using M = api::TaxPayerAddressModel;
    return part(&M::neighborhood) + QLatin1Char(' ') + part(&M::street) + QLatin1Char(' ')
        + part(&M::buildingNumber) + QLatin1Char(' ') + part(&M::doorNumber) + QLatin1Char(' ')
        + part(&M::district) + QStringLiteral(" / ") + part(&M::city);
}

std::optional<api::CityModelWithDistricts> ActStore::taxPayerAddressCity() const
{
    const auto address = taxPayerAddress();
    const QString wanted = address ? lowerText(address->city()) : QString();
    // The test for a city in the address keeps a missing one from matching a definition whose name
    // folds to the same empty text. The first match wins.
    for (const auto &city : m_definitions().cities())
        if (lowerText(city.name()) == wanted && address && address->city())
            return city;
    return std::nullopt;
}

// Does not look at the taxpayer's address: the result is the defined country with id 1, or null
// when the definitions hold none.
std::optional<api::CountryModel> ActStore::taxPayerAddressCountry() const
{
    for (const auto &country : m_definitions().countries())
        if (country.id() == 1)
            return country;
    return std::nullopt;
}

std::optional<api::GibUserDto> ActStore::gibUser() const
{
    if (m_gibUsers.empty())
        return std::nullopt;
    return m_gibUsers[0];
}

// An act from abroad passes without either record, so the getters behind this gate must still cope
// with having neither.
bool ActStore::isEitherGibUserOrTaxPayer() const
{
    return isGibUser() || isTaxPayer() || isSelectedActAbroad();
}

std::optional<QString> ActStore::taxPayerOrGibTitle() const
{
    if (!isEitherGibUserOrTaxPayer())
        return std::nullopt;
    // A taxpayer without a title falls through to the registered user's name. The name and surname
    // getters differ: once a taxpayer record exists, they never turn to the user.
    if (m_taxPayer && m_taxPayer->identityTitle())
        return textOr(m_taxPayer->identityTitle());
    if (const auto user = gibUser(); user && user->name())
        return textOr(user->name());
    return std::nullopt;
}

namespace {
// The registered user's name split at its last blank: the first part keeps that blank.
std::pair<QString, QString> splitGibName(const QString &name)
{
    // "AYSE NUR KAYA" becomes "AYSE NUR " and "KAYA"; a single word becomes an empty first part
    // and the word itself. The two parts joined always give the name back unchanged.
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return {QString(), name};
    return {name.left(blank + 1), name.mid(blank + 1)};
}
} // namespace

std::optional<QString> ActStore::taxPayerOrGibName() const
{
    if (!isEitherGibUserOrTaxPayer())
        return std::nullopt;
    // A taxpayer record decides alone: if its name is missing the result is null, even when a
    // registered user has one.
    if (m_taxPayer)
        return m_taxPayer->name() ? std::optional(textOr(m_taxPayer->name())) : std::nullopt;
    const auto user = gibUser();
    if (!user || !user->name())
        return std::nullopt;
    return splitGibName(textOr(user->name())).first;
}

// Follows the same order as taxPayerOrGibName. A registered name of one word comes out whole here,
// while the first name is then empty.
std::optional<QString> ActStore::taxPayerOrGibSurname() const
{
    if (!isEitherGibUserOrTaxPayer())
        return std::nullopt;
    if (m_taxPayer)
        return m_taxPayer->surname() ? std::optional(textOr(m_taxPayer->surname())) : std::nullopt;
    const auto user = gibUser();
    if (!user || !user->name())
        return std::nullopt;
    return splitGibName(textOr(user->name())).second;
}

std::optional<QString> ActStore::taxPayerOrGibFullName() const
{
    if (!isEitherGibUserOrTaxPayer())
        return std::nullopt;
    // The blank is added even when one half is missing, and the result is never null once there is
    // a taxpayer record. A registered user's name is returned unsplit.
    if (m_taxPayer)
        return textOr(m_taxPayer->name()) + QLatin1Char(' ') + textOr(m_taxPayer->surname());
    const auto user = gibUser();
    if (!user || !user->name())
        return std::nullopt;
    return textOr(user->name());
}

// Resets less than forgetCompanyData: only the selection and the create request start afresh.
void ActStore::initStore()
{
    setSelectedAct(std::nullopt);
    m_actBuilder = api::ActCreateDtoBuilder();
}

// Needs a selected act, which is dereferenced without a check. The callers test for it right
// before the call, with no wait in between.
QCoro::Task<std::optional<api::List<api::ActAddressDto>>>
ActStore::addressesOfType(api::AddressTypes type)
{
    const auto answer
        = co_await showOnFailure(m_messages,
                                 withLoading(m_api.group<ActAddressApi>().getActAddresses(
                                     m_selectedAct->id(), type, m_actAddressShowDisabled)));
    co_return dataOrEmpty(answer.data);
}

QCoro::Task<> ActStore::getActAddressDetail()
{
    if (!m_selectedAct)
        co_return;
    QPointer<ActStore> self(this);
    auto list = co_await addressesOfType(api::AddressTypes::Invoice);
    if (!self)
        co_return;
    m_actAddresses = list.value_or(api::List<api::ActAddressDto>());
    // Either an address record or the full address text on the act itself is enough; only when
    // both are missing is the user asked.
    if (!m_actAddresses->empty() || (m_selectedAct && m_selectedAct->actFullAddress()))
        co_return;
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("failed_to_get_act_invoice_address");
    options.contentKey = QStringLiteral("failed_to_get_act_invoice_address_desc");
    options.okKey = QStringLiteral("yes");
    // The dialog can outlive the store, hence the guarded pointer. The form opens for the act
    // selected when the user answers, and only if an opener has been set.
    options.callback = [self](bool confirmed) {
        if (confirmed && self && self->m_selectedAct && self->m_openAddressForm)
            self->m_openAddressForm(*self->m_selectedAct);
    };
    m_modals.showConfirmDialog(std::move(options));
    // The dialog already tells the user. The exception stops the caller: loadSelectedActDetails
    // then leaves the create request unfilled.
    throw ShownFailure(KitLocale::translate(QStringLiteral("failed_to_get_act_invoice_address")));
}

// Unlike the invoice address, a missing delivery address is no failure: an empty list is stored
// and nobody is asked. The contact address is handled alike.
QCoro::Task<> ActStore::getActDeliveryAddressDetail()
{
    if (!m_selectedAct)
        co_return;
    QPointer<ActStore> self(this);
    auto list = co_await addressesOfType(api::AddressTypes::Delivery);
    if (self)
        m_deliveryAddresses = list.value_or(api::List<api::ActAddressDto>());
}

QCoro::Task<> ActStore::getActContactAddressDetail()
{
    if (!m_selectedAct)
        co_return;
    QPointer<ActStore> self(this);
    auto list = co_await addressesOfType(api::AddressTypes::Contact);
    if (self)
        m_contactAddresses = list.value_or(api::List<api::ActAddressDto>());
}

QCoro::Task<> ActStore::getActContactDetail()
{
    // The id is dereferenced for the request below, so an act without a usable one is left out
    // here.
    if (!m_selectedAct || !isUsableId(m_selectedAct->id()))
        co_return;
    QPointer<ActStore> self(this);
    const auto answer = co_await showOnFailure(
        m_messages, withLoading(m_api.group<ActContactApi>().getActContacts(*m_selectedAct->id())));
    const auto contacts = dataOrEmpty(answer.data);
    if (self && !contacts.empty())
        m_actContact = contacts[0];
}

QCoro::Task<> ActStore::loadGibUserPkAliases()
{
    const std::optional<std::string> number
        = m_selectedAct ? m_selectedAct->vknTckn() : std::nullopt;
    QPointer<ActStore> self(this);
    const auto answer
        = co_await showOnFailure(m_messages,
                                 withLoading(m_api.group<GibUserApi>().getGibUserAlias(
                                     api::GibAliasTypes::Pk, number, m_actShowDisabled)));
    if (self)
        m_aliases = dataOrEmpty(answer.data);
}

QCoro::Task<> ActStore::loadSelectedActDetails()
{
    // All five start before any is awaited; the first failure ends the load after all ended.
    std::vector<QCoro::Task<>> loads;
    loads.push_back(getActAddressDetail());
    loads.push_back(getActDeliveryAddressDetail());
    loads.push_back(getActContactAddressDetail());
    loads.push_back(getActContactDetail());
    loads.push_back(loadGibUserPkAliases());
    std::exception_ptr failure;
    for (auto &load : loads) {
        // Catching inside the loop lets the remaining loads be awaited too. The failure kept is
        // the first in list order, not in time: if the second and the fourth fail, the second is
        // rethrown even when the fourth ended earlier.
        try {
            co_await std::move(load);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    // Reached only when all five loads succeeded. The selection may have been cleared during the
    // waits, so it is tested again for each field.
    m_actBuilder.setVknTckn(m_selectedAct ? m_selectedAct->vknTckn() : std::nullopt)
        .setTitle(m_selectedAct ? m_selectedAct->title() : std::nullopt)
        .setTaxOfficeName(m_selectedAct ? m_selectedAct->taxOfficeName() : std::nullopt);
    // Without an address, or below without a contact, the builder keeps what it already had for
    // that part.
    if (const auto address = actAddress()) {
        api::AddressBaseDtoBuilder base = api::toAddressBaseDto(*address);
        m_actBuilder.setAddress(api::toAddressCreateDto(base));
    }
    if (m_actContact) {
        api::ContactInfoBaseDtoBuilder contact = api::toContactInfoBaseDto(*m_actContact);
        m_actBuilder.setActContact(api::toContactInfoBaseCreateDto(contact));
    }
}

// Without a company the list is emptied and no request is made. The types are always sent as a
// list, even an empty one, whereas ActQueryStore sends no list when none is chosen.
QCoro::Task<> ActStore::getActList(std::vector<api::ActTypes> types)
{
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId) {
        m_actList = {};
        co_return;
    }
    QPointer<ActStore> self(this);
    const auto answer = co_await showOnFailure(
        m_messages,
        withLoading(m_api.group<ActQueryApi>().getActs(
            api::List<api::ActTypes>(std::move(types)), std::nullopt, companyId, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, m_actShowDisabled,
            std::string("legalName"))));
    if (self)
        m_actList = answer.data && answer.data->items() ? *answer.data->items()
                                                        : api::List<api::ActDto>();
}

// Stores nothing and shows nothing: the aliases go back to the caller, and so does a failure.
// Without a tax number the result is empty and no request is made.
QCoro::Task<api::List<api::GibUserAliasDto>>
ActStore::getGibUserPkAliasesByType(std::optional<std::string> taxNumber)
{
    if (!taxNumber)
        co_return api::List<api::GibUserAliasDto>();
    const auto answer = co_await m_api.group<GibUserApi>().getGibUserAlias(
        api::GibAliasTypes::Pk, taxNumber, std::nullopt, api::ActivationTypes::DespatchAdvice);
    co_return dataOrEmpty(answer.data);
}

// Looks up the taxpayer first, then the registered users under the same lookup number. True means
// that both steps ended while this was still the latest lookup; a missing number or a newer lookup
// gives false.
QCoro::Task<bool> ActStore::getTaxPayer(std::optional<std::string> taxNumber)
{
    if (!taxNumber)
        co_return false;
    // If lookup 5 starts while 4 is waiting, m_lookups is 5 when the answer to 4 arrives, so that
    // answer is dropped.
    const std::uint64_t lookup = ++m_lookups;
    // The old results go, and that is signalled, before the request, so the previous number's data
    // is not shown during the wait.
    m_taxPayer = std::nullopt;
    m_gibUsers = {};
    emit taxPayerChanged();
    QPointer<ActStore> self(this);
    try {
        const auto answer = co_await withLoading(m_api.group<TurmobApi>().getTaxPayer(*taxNumber));
        if (!self || lookup != m_lookups)
            co_return false;
        m_taxPayer = answer.data ? answer.data->data() : std::nullopt;
    } catch (const TransportError &failure) {
        if (!self || lookup != m_lookups)
            co_return false;
        if (!timedOut(failure) && *taxNumber != abroadTaxNumber)
            m_messages.showInfo(failure.text());
    }
    emit taxPayerChanged();
    const bool latest = co_await readGibUsers(*taxNumber, lookup);
    co_return latest;
}

// Takes a lookup number of its own, so a getTaxPayer still waiting is overtaken and returns false.
// A taxpayer already stored stays.
QCoro::Task<> ActStore::loadGibUsers(std::string taxNumber)
{
    co_await readGibUsers(std::move(taxNumber), ++m_lookups);
}

// Uses the number it is given instead of drawing a new one; otherwise getTaxPayer would overtake
// itself in its second step.
QCoro::Task<bool> ActStore::readGibUsers(std::string taxNumber, std::uint64_t lookup)
{
    QPointer<ActStore> self(this);
    const auto answer
        = co_await withLoading(m_api.group<GibUserApi>().searchUser(taxNumber, m_actShowDisabled));
    if (!self || lookup != m_lookups)
        co_return false;
    // Stored before the signal and before isGibUser() is asked, so that listeners and the scenario
    // load work with the new answer.
    m_gibUsers = dataOrEmpty(answer.data);
    emit taxPayerChanged();
    m_definitions().loadInvoiceScenarios(isGibUser());
    co_return true;
}

// Null covers no number, no match and an unsuitable match alike. No member is touched after the
// wait, so no guarded pointer is needed.
QCoro::Task<std::optional<api::ActDto>>
ActStore::findActByTaxNumber(std::optional<std::string> taxNumber,
                             std::optional<std::string> excludeId)
{
    if (!taxNumber)
        co_return std::nullopt;
    const auto answer
        = co_await showOnFailure(m_messages,
                                 withLoading(m_api.group<ActQueryApi>().getActs(
                                     std::nullopt, taxNumber, m_companies.currentCompanyId())));
    if (!answer.data || !answer.data->items() || answer.data->items()->empty())
        co_return std::nullopt;
    // Only the first match is considered: if it is the excluded act, locked or from abroad, the
    // result is null even when further matches follow.
    const api::ActDto act = (*answer.data->items())[0];
    if (act.id() == excludeId || act.isLocked().value_or(false)
        || act.isAbroadCustomer().value_or(false))
        co_return std::nullopt;
    co_return act;
}

} // namespace brantel
