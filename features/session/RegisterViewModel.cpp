/*
 * Opens the three registration pages and sends what they collect: a user with a company, a user
 * with a code, or a user alone. Opening a page empties the builders it needs and loads its lists
 * or consents before the page is shown. Completing one builds the request, sends it, leaves the
 * page and reports success; the two kinds that ask for consents record them after the account
 * exists. Typed passwords are dropped from the form as soon as the request body is built. The
 * currency, country and city lists are read from a shared store, whose change signal is passed on.
 */
#include "features/session/RegisterViewModel.h"

#include "api/rest/UserRegistrationApi.h"
#include "features/definitions/DefinitionStore.h"
#include "features/session/KvkkViewModel.h"
#include "features/session/ProfileViewModel.h"
#include "features/session/SessionFeature.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/TransportError.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/PreferenceKeys.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include "api/records/act/AddressConversions.h"
#include "api/records/auth/UserAndCompanyCreateDto.h"
#include "api/records/framework/AddressWithContactCreateDto.h"

#include <chrono>
#include <exception>

namespace brantel {

namespace {

using namespace std::chrono_literals;

} // namespace

RegisterViewModel::RegisterViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                     Navigator &navigator, DefinitionStore &definitions,
                                     KvkkViewModel &kvkk, ProfileViewModel &profile,
                                     std::function<QVariant()> defaultCurrencyId, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_profile(profile)
    , m_definitions(definitions)
    , m_defaultCurrencyId(std::move(defaultCurrencyId))
    , m_kvkk(kvkk)
    , m_countryDetails(api::CountryWithCitiesModelBuilder().build())
{
    // The lists below keep no copy of their own, so the store's signal is what tells the page to
    // read them again.
    connect(&m_definitions, &DefinitionStore::definitionsChanged, this,
            &RegisterViewModel::definitionsChanged);
    writeEditsInto(m_userForm, m_userBuilder);
    // Has to stay ahead of the partner code handler below. Qt calls slots in the order they were
    // connected, so that handler can replace an empty text the wiring has just written.
    writeEditsInto(m_companyForm, m_companyBuilder);
    // An emptied partner code is none.
    connect(&m_companyForm, &forms::CompanyDetailsForm::partnerCodeChanged, this, [this] {
        if (m_companyForm.partnerCode().isEmpty())
            m_companyBuilder.setPartnerCode(std::nullopt);
    });
    writeEditsInto(m_addressForm, m_addressBuilder);
}

RegisterViewModel::~RegisterViewModel() = default;

void RegisterViewModel::setUserBuilder(api::UserCreateDtoBuilder builder)
{
    m_userBuilder = std::move(builder);
    // Assigning the builder does not reach the form, so each of these setters loads it too.
    m_userForm.load(m_userBuilder);
}

void RegisterViewModel::setCompanyBuilder(api::CompanyCreateDtoBuilder builder)
{
    m_companyBuilder = std::move(builder);
    m_companyForm.load(m_companyBuilder);
}

void RegisterViewModel::setAddressBuilder(api::AddressBaseDtoBuilder builder)
{
    m_addressBuilder = std::move(builder);
    m_addressForm.load(m_addressBuilder);
}

// The address is a plain member, so the signal is sent by hand. Leaving early on an equal value
// keeps a two-way binding from answering itself.
void RegisterViewModel::setEmail(std::optional<QString> email)
{
    if (email == m_email)
        return;
    m_email = std::move(email);
    emit emailChanged();
}

QVariant RegisterViewModel::emailValue() const
{
    return m_email ? QVariant(*m_email) : QVariant();
}

void RegisterViewModel::setEmailValue(const QVariant &value)
{
    // Undefined and null both mean no address, while an emptied field stays an empty string.
    setEmail(value.isValid() && !value.isNull() ? std::optional(value.toString()) : std::nullopt);
}

// Gathers the loads and waits for them together under one loading state. The default country's
// details are among them, so its cities can be offered before the user picks a country.
QCoro::Task<> RegisterViewModel::initStore()
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back(m_definitions.getCurrencies());
    loads.push_back(m_definitions.getCountries());
    loads.push_back(m_definitions.getCountryDetail(defaultCountryId));
    loads.push_back(m_kvkk.getAppConsents());
    co_await withLoading(awaitAll(std::move(loads)));
}

QCoro::Task<> RegisterViewModel::openRegister()
{
    closeTopModal(m_modals);
    // The page opens over the login page it was asked from, not over one opened meanwhile.
    const ActionPage page(m_navigator);
    // Emptied before the loads, so nothing from an earlier registration is left when the page
    // appears.
    setUserBuilder(api::UserCreateDtoBuilder());
    setCompanyBuilder(api::CompanyCreateDtoBuilder());
    setAddressBuilder(api::AddressBaseDtoBuilder());
    co_await initStore();
    if (page.isOnTop())
        m_navigator.pushNamed(QStringLiteral("/register"));
}

QCoro::Task<> RegisterViewModel::openRegisterWithCode()
{
    const ActionPage page(m_navigator);
    // The request of this page is built from the user alone, so the company and address builders
    // are left as they are.
    setUserBuilder(api::UserCreateDtoBuilder());
    co_await initStore();
    if (page.isOnTop())
        m_navigator.pushNamed(QStringLiteral("/register-with-code"));
}

QCoro::Task<> RegisterViewModel::openRegisterWithoutCompany()
{
    const ActionPage page(m_navigator);
    setUserBuilder(api::UserCreateDtoBuilder());
    // This page collects no company, so the consents are loaded without the currencies and
    // countries.
    co_await m_kvkk.getAppConsents();
    if (page.isOnTop())
        m_navigator.pushNamed(QStringLiteral("/register-without-company"));
}

void RegisterViewModel::openResendMailForm()
{
    closeTopModal(m_modals);
    // The resend form works on the profile's e-mail property, which may still hold an address from
    // another page.
    m_profile.setEmail(std::nullopt);
    m_navigator.pushNamed(QStringLiteral("/resend-mail-form"));
}

void RegisterViewModel::showSignUpOptions()
{
    m_modals.showSheet(sessionQmlUrl(SessionQml::SignUpOptionsSheet));
}

// Stops at the first missing consent: with both missing, the user sees one message now and the
// other on the next try.
bool RegisterViewModel::consentsGiven()
{
    if (!m_kvkk.isKvkkApproved()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("kvkk_read_info")));
        return false;
    }
    if (!m_kvkk.isResponsibilityApproved()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("responsibility_read_info")));
        return false;
    }
    return true;
}

QCoro::Task<> RegisterViewModel::saveUserMail()
{
    // The consent service knows the new user by this address.
    savePreference(prefs::userMail, textOr(m_userBuilder.eMail()));
    co_return;
}

void RegisterViewModel::clearPasswords()
{
    m_userBuilder.setPassword(std::nullopt).setPasswordConfirm(std::nullopt);
    // The form keeps its own values, so the boxes would still show the passwords without this
    // load.
    m_userForm.load(m_userBuilder);
}

// The user as typed; the passwords are not kept once they are on their way.
api::UserCreateDto RegisterViewModel::userToSend()
{
    // The body is built before the clearing, or it would go out without passwords. After a refused
    // registration the user types them again, while the other fields are still there.
    const api::UserCreateDto user = m_userBuilder.build();
    clearPasswords();
    return user;
}

void RegisterViewModel::showRegistered()
{
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("register_success")), 10s);
}

// Checks the consents, puts the company, its two addresses and the user into one request, and
// sends it. The consent is recorded once the registration is accepted.
QCoro::Task<> RegisterViewModel::registerUserAndCompany()
{
    if (!consentsGiven())
        co_return;
    const ActionPage page(m_navigator);
    // The builder outlives a refused attempt. Without the clearing, a second try would send four
    // addresses instead of two.
    m_companyBuilder.addresses().clear();
    api::AddressWithContactCreateDtoBuilder address;
    address.setAddress(api::toAddressCreateDto(m_addressBuilder));
    api::ContactInfoBaseCreateDtoBuilder contact
        = api::toContactInfoBaseCreateDto(m_contactInfoBuilder);
    // The page's contact details take their name from the user, so it is set on the converted
    // contact and not on the builder behind the form.
    contact.setFirstName(m_userBuilder.firstName()).setLastName(m_userBuilder.lastName());
    address.setContact(std::move(contact));
    // One typed address is sent twice. The first build is made while the type is Invoice; the
    // builder is then switched to Contact and built again, giving two records that differ in type.
    address.address().setType(api::AddressTypes::Invoice);
    m_companyBuilder.addresses().add(address.build());
    address.address().setType(api::AddressTypes::Contact);
    m_companyBuilder.addresses().add(address.build());
    m_companyBuilder.setCreateDefaultDocNoTemplates(true);

    api::UserAndCompanyCreateDtoBuilder request;
    // Built and turned back into a builder, so the request gets its own copy and the form's
    // builder is kept for another try.
    request.setCompany(m_companyBuilder.build().toBuilder());
    request.setUserCreate(userToSend().toBuilder());
    const api::UserAndCompanyCreateDto body = request.build();
    // The address is still in the builder here, since userToSend() clears nothing but the
    // passwords.
    co_await saveUserMail();
    co_await accepted(withLoading(m_api.group<UserRegistrationApi>().registerUserAndCompany(body)));
    // Registered: a consent that fails after it is its own failure, and the registration is
    // still said. The consent's back step is the registration page's, which has gone: a page or
    // sheet the user opens meanwhile stays.
    page.leave();
    co_await refreshAfterWrite(
        m_messages, m_kvkk.acceptUserConsent(clarificationConsentId, ActionBackStep(page)));
    showRegistered();
}

// Sends the user alone. This way neither checks the consents nor records them, and it does not
// save the address for the consent service.
QCoro::Task<> RegisterViewModel::registerUserWithCode()
{
    const ActionPage page(m_navigator);
    const api::UserCreateDto body = userToSend();
    co_await accepted(withLoading(m_api.group<UserRegistrationApi>().registerUser(body)));
    page.leave();
    showRegistered();
}

// Sends the same kind of request as the code registration, but asks for the consents first and
// records both of them afterwards.
QCoro::Task<> RegisterViewModel::registerUserWithoutCompany()
{
    if (!consentsGiven())
        co_return;
    const ActionPage page(m_navigator);
    co_await saveUserMail();
    const api::UserCreateDto body = userToSend();
    co_await accepted(withLoading(m_api.group<UserRegistrationApi>().registerUser(body)));
    page.leave();
    // The account exists by now, so a consent that fails is reported separately and the success
    // message still follows.
    co_await refreshAfterWrite(m_messages, acceptRegistrationConsents(page));
    showRegistered();
}

// The page is taken by value, so the coroutine has its own copy across the waits. The consents go
// one after the other; if the first throws, the second is not sent.
QCoro::Task<> RegisterViewModel::acceptRegistrationConsents(ActionPage page)
{
    co_await m_kvkk.acceptUserConsent(clarificationConsentId, ActionBackStep(page));
    co_await m_kvkk.acceptUserConsent(responsibilityConsentId, ActionBackStep(page));
}

void RegisterViewModel::startRegister()
{
    runAction(m_messages, openRegister());
}

void RegisterViewModel::startRegisterWithCode()
{
    runAction(m_messages, openRegisterWithCode());
}

void RegisterViewModel::startRegisterWithoutCompany()
{
    runAction(m_messages, openRegisterWithoutCompany());
}

void RegisterViewModel::completeRegisterUserAndCompany()
{
    // The three completing actions share this gate, so none of them starts while another
    // registration is still running.
    runOnce(m_registering, m_messages, [this] { return registerUserAndCompany(); });
}

void RegisterViewModel::completeRegisterUserWithCode()
{
    runOnce(m_registering, m_messages, [this] { return registerUserWithCode(); });
}

void RegisterViewModel::completeRegisterUserWithoutCompany()
{
    runOnce(m_registering, m_messages, [this] { return registerUserWithoutCompany(); });
}

void RegisterViewModel::loadCountry(qint64 countryId)
{
    // The result goes into the store that cities() reads, so the caller has nothing to wait for.
    runInBackground(m_definitions.getCountryDetail(countryId));
}

// Built anew at each call, as plain maps that QML can read by key. The country and city lists are
// made the same way.
QVariantList RegisterViewModel::currencies() const
{
    QVariantList items;
    for (const auto &currency : m_definitions.currencies())
        items.append(
            QVariantMap {{"id", optionalId(currency.id())}, {"name", textOr(currency.name())}});
    return items;
}

QVariantList RegisterViewModel::countries() const
{
    QVariantList items;
    for (const auto &country : m_definitions.countries())
        items.append(QVariantMap {{"id", optionalId(country.id())},
                                  {"name", textOr(country.name())},
                                  {"nativeName", textOr(country.nativeName())}});
    return items;
}

QVariantList RegisterViewModel::cities() const
{
    QVariantList items;
    for (const auto &city : m_definitions.cities())
        items.append(QVariantMap {{"id", optionalId(city.id())}, {"name", textOr(city.name())}});
    return items;
}

QVariant RegisterViewModel::defaultCurrencyId() const
{
    // The function may not have been given, and calling an empty std::function throws; the page
    // then gets an invalid value, meaning no default.
    return m_defaultCurrencyId ? m_defaultCurrencyId() : QVariant();
}

QString RegisterViewModel::toString() const
{
    // The builders appear by type name alone, so neither passwords nor other typed fields get into
    // the text, apart from the separate e-mail property.
    return storeTextForm({
        {"countryDetails", QString::fromStdString(m_countryDetails.toString())},
        {"userBuilder", QStringLiteral("UserCreateDtoBuilder")},
        {"companyBuilder", QStringLiteral("CompanyCreateDtoBuilder")},
        {"addressBuilder", QStringLiteral("AddressBaseDtoBuilder")},
        {"contactInfoBuilder", QStringLiteral("ContactInfoBaseDtoBuilder")},
        {"email", textFormOf(m_email)},
    });
}

} // namespace brantel
